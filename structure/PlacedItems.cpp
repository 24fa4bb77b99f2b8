#include "structure/PlacedItems.h"

#include "drawing/DisplayList.h"
#include "sheets/records/PlacedItemRecords.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/SlabFiles.h"

#include <algorithm>

namespace structure {

int FreePlacedItems(const std::string& projectFolder, const std::string& slabName, const std::string& elementName,
                    std::initializer_list<int16_t> kinds)
{
    if (rt::Trim(slabName).empty()) return 0;
    int freed = 0;
    for (const std::string& sheet : rt::ListFiles(projectFolder, "*.Sht")) {
        rt::ScopedFile f{rt::FreeFile()};
        rt::OpenRandom(f.no(), rt::JoinPath(projectFolder, sheet), drw::SheetItemRecordLength);
        drw::FreeMatchingItems(
            f.no(),
            [&](const drw::ItemRecordHead& item) {
                return std::find(kinds.begin(), kinds.end(), item.kind) != kinds.end() &&
                       SameElementName(item.name2, slabName) &&
                       (rt::Trim(elementName).empty() || SameElementName(item.name1, elementName));
            },
            freed);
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
            const drw::ItemRecordHead head = drw::ItemRecordHeadOf(rec);
            const int16_t kind = head.kind;
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
            if (!SameElementName(head.name2, slabName)) continue;
            if (!SameElementName(head.name1, elementName)) continue;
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
