#include "structure/PlacedItems.h"

#include "drawing/DisplayList.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/SlabFiles.h"

#include <algorithm>

namespace structure {

namespace {
constexpr std::size_t KindOffset = 1;
constexpr std::size_t FirstNameOffset = 605;
constexpr std::size_t SecondNameOffset = 685;
constexpr std::size_t NameWidth = 80;

} // namespace

int FreePlacedItems(const std::string& projectFolder, const std::string& slabName, const std::string& elementName,
                    std::initializer_list<int16_t> kinds)
{
    if (rt::Trim(slabName).empty()) return 0;
    int freed = 0;
    for (const std::string& sheet : rt::ListFiles(projectFolder, "*.Sht")) {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), rt::JoinPath(projectFolder, sheet), drw::SheetItemRecordLength);
        const long count = rt::WholeRecordCount(f.no());
        for (long i = 2; i <= count; ++i) {
            rt::Record rec = rt::GetRecord(f.no(), i);
            if (!rec.isLive()) continue;
            if (std::find(kinds.begin(), kinds.end(), rec.i16(KindOffset)) == kinds.end()) continue;
            if (!SameElementName(rec.text(SecondNameOffset, NameWidth), slabName)) continue;
            if (!rt::Trim(elementName).empty() && !SameElementName(rec.text(FirstNameOffset, NameWidth), elementName))
                continue;
            rec.setFlag('0');
            rt::CutPartialRecord(f.no());
            rt::PutRecord(f.no(), i, rec);
            ++freed;
        }
    }
    // The kept picture still shows what was freed: the sheet editor draws the sheet again when it opens.
    if (freed > 0) drw::MarkPictureStale(projectFolder);
    return freed;
}

std::vector<PlacedItemRef> FindPlacedItems(const std::string& projectFolder, const std::string& slabName,
                                           const std::string& elementName, std::initializer_list<int16_t> kinds)
{
    std::vector<PlacedItemRef> found;
    if (rt::Trim(slabName).empty() || rt::Trim(elementName).empty()) return found;
    for (const std::string& sheet : rt::ListFiles(projectFolder, "*.Sht")) {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), rt::JoinPath(projectFolder, sheet), drw::SheetItemRecordLength);
        const long count = rt::WholeRecordCount(f.no());
        for (long i = 2; i <= count; ++i) {
            const rt::Record rec = rt::GetRecord(f.no(), i);
            if (!rec.isLive()) continue;
            const int16_t kind = rec.i16(KindOffset);
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
            if (!SameElementName(rec.text(SecondNameOffset, NameWidth), slabName)) continue;
            if (!SameElementName(rec.text(FirstNameOffset, NameWidth), elementName)) continue;
            const std::string stem = sheet.size() > 4 ? sheet.substr(0, sheet.size() - 4) : sheet;
            const drw::SheetItem item = drw::DecodeSheetItem(rec);
            found.push_back({stem, i, kind, drw::SectionView(item).index(), drw::SectionView(item).location()});
        }
    }
    return found;
}

int FreeStructureItems(const std::string& projectFolder, const std::string& slabName, const std::string& structureName)
{
    if (rt::Trim(structureName).empty()) return 0;
    return FreePlacedItems(projectFolder, slabName, structureName, {drw::KindBeamElevation, drw::KindBeamSection});
}

} // namespace structure
