#include "sheets/records/PlacedItemRecords.h"

#include "platform/Files.h"

namespace sheets::records {

namespace {
constexpr std::size_t KindOffset = 1, Name1Offset = 605, Name2Offset = 685, NameWidth = 80;
}

ItemRecordHead ItemRecordHeadOf(const platform::Record& rec)
{
    return {rec.i16(KindOffset), rec.text(Name1Offset, NameWidth), rec.text(Name2Offset, NameWidth)};
}

void FreeItemRecord(platform::Record& rec) { rec.setFlag('0'); }

void FreeMatchingItems(int fileNo, const std::function<bool(const ItemRecordHead&)>& match, int& freed)
{
    const long count = platform::WholeRecordCount(fileNo);
    for (long i = 2; i <= count; ++i) {
        platform::Record rec = platform::GetRecord(fileNo, i);
        if (!rec.isLive() || !match(ItemRecordHeadOf(rec))) continue;
        FreeItemRecord(rec);
        platform::CutPartialRecord(fileNo);
        platform::PutRecord(fileNo, i, rec);
        ++freed;
    }
}

} // namespace sheets::records
