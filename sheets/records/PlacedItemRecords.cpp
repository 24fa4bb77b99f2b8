#include "sheets/records/PlacedItemRecords.h"

#include "platform/Files.h"

namespace drw {

namespace {
constexpr std::size_t KindOffset = 1, Name1Offset = 605, Name2Offset = 685, NameWidth = 80;
}

ItemRecordHead ItemRecordHeadOf(const rt::Record& rec)
{
    return {rec.i16(KindOffset), rec.text(Name1Offset, NameWidth), rec.text(Name2Offset, NameWidth)};
}

void FreeItemRecord(rt::Record& rec) { rec.setFlag('0'); }

void FreeMatchingItems(int fileNo, const std::function<bool(const ItemRecordHead&)>& match, int& freed)
{
    const long count = rt::WholeRecordCount(fileNo);
    for (long i = 2; i <= count; ++i) {
        rt::Record rec = rt::GetRecord(fileNo, i);
        if (!rec.isLive() || !match(ItemRecordHeadOf(rec))) continue;
        FreeItemRecord(rec);
        rt::CutPartialRecord(fileNo);
        rt::PutRecord(fileNo, i, rec);
        ++freed;
    }
}

} // namespace drw
