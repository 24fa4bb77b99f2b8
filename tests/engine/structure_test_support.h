#pragma once
// A drawing-sheet item placed from an element of a slab, for the tests that free placed items.
#include "sheets/records/SheetRecords.h"

#include <string>

inline platform::Record PlacedItem(int16_t kind, const std::string& element, const std::string& slab)
{
    sheets::records::SheetItemRecord item;
    item.flag = '1';
    item.kind = kind;
    item.name1 = element;
    item.name2 = slab;
    platform::Record rec(sheets::records::SheetItemRecordLength);
    sheets::records::EncodeSheetItem(item, rec);
    return rec;
}
