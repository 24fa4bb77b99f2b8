#include "structure/PlacedItems.h"

#include "drawing/DisplayList.h"
#include "sheets/records/PlacedItemRecords.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/SlabFiles.h"

#include <algorithm>
#include <exception>

namespace structure {

int FreePlacedItems(const std::string& projectFolder, const std::string& slabName, const std::string& elementName,
                    std::initializer_list<int16_t> kinds, std::vector<std::string>* keptOn)
{
    if (platform::Trim(slabName).empty()) return 0;
    int freed = 0;
    std::exception_ptr firstFault;
    std::vector<std::string> files = platform::ListFiles(projectFolder, "*.Sht");
    std::sort(files.begin(), files.end());
    for (const std::string& sheet : files) {
        // One sheet that cannot be written must not leave the others drawing what is gone.
        try {
            platform::ScopedFile f{platform::FreeFile()};
            platform::OpenRandom(f.no(), platform::JoinPath(projectFolder, sheet), sheets::records::SheetItemRecordLength);
            sheets::records::FreeMatchingItems(
                f.no(),
                [&](const sheets::records::ItemRecordHead& item) {
                    return std::find(kinds.begin(), kinds.end(), item.kind) != kinds.end() &&
                           SameElementName(item.name2, slabName) &&
                           (platform::Trim(elementName).empty() || SameElementName(item.name1, elementName));
                },
                freed);
            f.close();   // what is still buffered is written now, so a fault there counts too
        } catch (const platform::RuntimeError&) {
            if (keptOn) keptOn->push_back(sheet.size() > 4 ? sheet.substr(0, sheet.size() - 4) : sheet);
            else if (!firstFault) firstFault = std::current_exception();
        }
    }
    // The kept picture still shows what was freed: the sheet editor draws the sheet again when it opens.
    if (freed > 0) drawing::MarkPictureStale(projectFolder);
    if (firstFault) std::rethrow_exception(firstFault);
    return freed;
}

std::vector<PlacedItemRef> FindPlacedItems(const std::string& projectFolder, const std::string& slabName,
                                           const std::string& elementName, std::initializer_list<int16_t> kinds)
{
    std::vector<PlacedItemRef> found;
    if (platform::Trim(slabName).empty() || platform::Trim(elementName).empty()) return found;
    // The sheets in the order of their names, not as the folder happens to list them: the questions that name
    // them, and the choice among an element's items, are the same wherever the project lies.
    std::vector<std::string> files = platform::ListFiles(projectFolder, "*.Sht");
    std::sort(files.begin(), files.end());
    for (const std::string& sheet : files) {
        platform::ScopedFile f{platform::FreeFile()};
        platform::OpenRandom(f.no(), platform::JoinPath(projectFolder, sheet), sheets::records::SheetItemRecordLength);
        const long count = platform::WholeRecordCount(f.no());
        for (long i = 2; i <= count; ++i) {
            const platform::Record rec = platform::GetRecord(f.no(), i);
            if (!rec.isLive()) continue;
            const sheets::records::ItemRecordHead head = sheets::records::ItemRecordHeadOf(rec);
            const int16_t kind = head.kind;
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
            if (!SameElementName(head.name2, slabName)) continue;
            if (!SameElementName(head.name1, elementName)) continue;
            const std::string stem = sheet.size() > 4 ? sheet.substr(0, sheet.size() - 4) : sheet;
            const sheets::records::SheetItemRecord item = sheets::records::DecodeSheetItem(rec);
            found.push_back({stem, i, kind, sheets::records::SectionView(item).index(), sheets::records::SectionView(item).location()});
        }
    }
    return found;
}

int FreeStructureItems(const std::string& projectFolder, const std::string& slabName, const std::string& structureName,
                       std::vector<std::string>* keptOn)
{
    if (platform::Trim(structureName).empty()) return 0;
    return FreePlacedItems(projectFolder, slabName, structureName, {sheets::records::KindBeamElevation, sheets::records::KindBeamSection},
                           keptOn);
}

} // namespace structure
