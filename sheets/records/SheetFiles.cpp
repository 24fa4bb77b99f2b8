#include "sheets/records/SheetFiles.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/PictureFiles.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Project.h"

#include <algorithm>

namespace drw {

namespace {

// The program's name rule, as where the names are made (no wildcard, no character a file name cannot hold, no "."
// at either end); length is the making area's own affair.
void RequireUsableName(const std::string& name)
{
    if (!rt::IsUsableName(name, std::string::npos)) throw rt::RuntimeError(rt::ErrBadFileName, "Bad file name: " + name);
}

bool NoProject() { return rt::Trim(state::Project.Path).empty(); }

} // namespace

long OpenSheetFile(int& fileNo, const std::string& folder, std::string& sheetName, std::string& fullPath, int& len)
{
    sheetName = rt::Trim(sheetName);
    if (sheetName.empty()) sheetName = "Sheet1";
    RequireUsableName(sheetName);
    fullPath = DrawingFilePath(folder, sheetName + ".Sht");
    OpenDrawingFile(fileNo, fullPath, SheetItemRecordLength, len);
    // An item append cut short leaves less than a record at the end: it is no item.
    return rt::WholeRecordCount(fileNo);
}

namespace {

std::vector<SheetItem> ReadItems(const std::string& sheetName, bool liveOnly, bool imageNames)
{
    std::vector<SheetItem> items;
    if (NoProject()) return items;
    std::string name = rt::Trim(sheetName);
    if (name.empty()) name = "Sheet1";
    RequireUsableName(name);
    // Reading makes no file: a sheet that is not there has no items.
    if (!rt::FileExists(rt::ResolvePath(state::Project.Path + "/" + name + ".Sht"))) return items;
    int fileNo = 0, len = 0;
    std::string path;
    const long count = OpenSheetFile(fileNo, state::Project.Path, name, path, len);
    rt::ScopedFile closer(fileNo);
    if (count < 2) return items;
    // The records in runs through one buffer that stays in the processor's cache, each run one read and decoded
    // from memory.
    const std::size_t length = static_cast<std::size_t>(SheetItemRecordLength);
    const std::size_t n = static_cast<std::size_t>(count - 1);
    constexpr std::size_t Run = 64;
    std::vector<uint8_t> buffer(Run * length);
    items.reserve(n);
    for (std::size_t first = 0; first < n; first += Run) {
        const std::size_t k = std::min(Run, n - first);
        rt::GetRecordBlock(fileNo, static_cast<long>(first) + 2, k, buffer.data());
        for (std::size_t i = 0; i < k; ++i) {
            const uint8_t* rec = buffer.data() + i * length;
            if (liveOnly && rec[0] != '1') continue;
            const bool image = (rec[1] | (rec[2] << 8)) == KindImage;
            items.push_back(DecodeSheetItem(rec, imageNames || !image));
        }
    }
    return items;
}

} // namespace

std::vector<SheetItem> ReadSheetItems(const std::string& sheetName, bool imageNames)
{
    return ReadItems(sheetName, false, imageNames);
}

std::vector<SheetItem> ReadLiveSheetItems(const std::string& sheetName, bool imageNames)
{
    return ReadItems(sheetName, true, imageNames);
}

std::string TitleFilePath(const std::string& folderName, const std::string& titleName)
{
    return state::Program.Path + "/" + folderName + "/" + titleName + ".TIT";
}

long OpenTitleFile(int& fileNo, const std::string& folderName, int& len, const std::string& titleName)
{
    RequireUsableName(titleName);
    return OpenDrawingFile(fileNo, TitleFilePath(folderName, titleName), TitleBlockRecordLength, len);
}

void SetSheetDefaults()
{
    if (drw::SheetView.sheetSize.length == 0) drw::SheetView.sheetSize.length = 200;
    if (drw::SheetView.sheetSize.width == 0) drw::SheetView.sheetSize.width = 100;
    drw::SheetView.frame.left = drw::SheetView.sheetSize.marginA;
    drw::SheetView.frame.right = drw::SheetView.sheetSize.length - drw::SheetView.sheetSize.marginB;
    drw::SheetView.frame.top = drw::SheetView.sheetSize.width - drw::SheetView.sheetSize.marginC;
    drw::SheetView.frame.bottom = drw::SheetView.sheetSize.marginD;
    drw::SheetView.window.sheet = {0, 0, drw::SheetView.sheetSize.length, drw::SheetView.sheetSize.width};
    drw::SheetView.window.view = drw::SheetView.window.sheet;
}

void SaveSheetWindow(std::string& sheetName, std::string& fullPath)
{
    if (NoProject()) return;
    int fileNo = 0, len = 0;
    OpenSheetFile(fileNo, state::Project.Path, sheetName, fullPath, len);
    rt::ScopedFile closer(fileNo);
    rt::Record rec = rt::GetRecord(fileNo, 1);
    rt::CutPartialRecord(fileNo);
    SetSheetItemPoint(rec, 1, drw::SheetView.window.sheet.xmin, drw::SheetView.window.sheet.ymin);
    SetSheetItemPoint(rec, 2, drw::SheetView.window.sheet.xmax, drw::SheetView.window.sheet.ymax);
    SetSheetItemPoint(rec, 3, drw::SheetView.window.view.xmin, drw::SheetView.window.view.ymin);
    SetSheetItemPoint(rec, 4, drw::SheetView.window.view.xmax, drw::SheetView.window.view.ymax);
    rt::PutRecord(fileNo, 1, rec);
}

void LoadSheetWindow(std::string& sheetName, std::string& fullPath)
{
    int fileNo = 0, len = 0;
    const long count = NoProject() ? 0 : OpenSheetFile(fileNo, state::Project.Path, sheetName, fullPath, len);
    rt::ScopedFile closer(fileNo);
    if (count < 1) {
        drw::SheetView.window.sheet = {0, 0, 60, 40};
        drw::SheetView.window.view = drw::SheetView.window.sheet;
        return;
    }
    const SheetItem item = DecodeSheetItem(rt::GetRecord(fileNo, 1));
    drw::SheetView.window.sheet = {item.x[1], item.y[1], item.x[2], item.y[2]};
    drw::SheetView.window.view = {item.x[3], item.y[3], item.x[4], item.y[4]};
}

} // namespace drw
