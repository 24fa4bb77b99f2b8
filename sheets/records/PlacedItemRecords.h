#pragma once
// What the lower layers (structure, foundations) do with the placed items of a sheet file: find the live items
// of an element by their kind and names, and free them. The record layout stays here, with the rest of the
// sheet file's records; freeing writes the item's flag alone.
#include "platform/Record.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sheets::records {

// An item record's kind and its first two names (blanks and zero bytes trimmed), read without decoding the
// rest of the item.
struct ItemRecordHead {
    int16_t kind = 0;
    std::string name1;   // the element: beam, structure or group
    std::string name2;   // the slab
};
ItemRecordHead ItemRecordHeadOf(const platform::Record& rec);

// Marks an item record freed (flag "0"); no other byte changes.
void FreeItemRecord(platform::Record& rec);

// Frees every live item, from record 2 of the sheet file open on fileNo (records of sheets::records::SheetItemRecordLength),
// that `match` accepts, each written back in its place (a partial record at the file's end is cut first).
// freed counts each item as it is written, so a read or write fault partway leaves the count of those written.
void FreeMatchingItems(int fileNo, const std::function<bool(const ItemRecordHead&)>& match, int& freed);

} // namespace sheets::records
