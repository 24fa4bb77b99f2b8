/*
 * Reads the kind and names of an item record, and walks a sheet file to free the live items a
 * caller's test accepts, rewriting each under its own record number.
 */
#include "sheets/records/PlacedItemRecords.h"

#include "platform/Files.h"
#include "sheets/records/SheetRecords.h"

namespace sheets::records {

ItemRecordHead ItemRecordHeadOf(const platform::Record& rec)
{
    namespace f = ItemField;
    return {rec.i16(f::Kind), rec.text(f::Name1, f::NameWidth), rec.text(f::Name2, f::NameWidth)};
}

void FreeItemRecord(platform::Record& rec) { rec.setFlag('0'); }

void FreeMatchingItems(int fileNo, const std::function<bool(const ItemRecordHead&)>& match, int& freed)
{
    const long count = platform::WholeRecordCount(fileNo);
    for (long i = 2; i <= count; ++i) {
        platform::Record rec = platform::GetRecord(fileNo, i);
        // The live test comes first, so match never sees a freed record and freed cannot count one
        // twice.
        if (!rec.isLive() || !match(ItemRecordHeadOf(rec))) continue;
        FreeItemRecord(rec);
        platform::CutPartialRecord(fileNo);
        platform::PutRecord(fileNo, i, rec);
        ++freed;
    }
}

} // namespace sheets::records
