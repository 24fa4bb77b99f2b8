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

std::vector<SheetItem> ReadSheetItems(const std::string& sheetName)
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
    items.reserve(static_cast<std::size_t>(count - 1));
    // A run of records a read: few calls, and no copy of the whole file held at once.
    constexpr long Run = 128;
    for (long first = 2; first <= count; first += Run)
        for (const rt::Record& rec : rt::GetRecords(fileNo, first, std::min(count, first + Run - 1)))
            items.push_back(DecodeSheetItem(rec));
    return items;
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
    if (SheetSize.length == 0) SheetSize.length = 200;
    if (SheetSize.width == 0) SheetSize.width = 100;
    SheetFrame.left = SheetSize.marginA;
    SheetFrame.right = SheetSize.length - SheetSize.marginB;
    SheetFrame.top = SheetSize.width - SheetSize.marginC;
    SheetFrame.bottom = SheetSize.marginD;
    ViewWindow.sheet = {0, 0, SheetSize.length, SheetSize.width};
    ViewWindow.view = ViewWindow.sheet;
}

void SaveSheetWindow(std::string& sheetName, std::string& fullPath)
{
    if (NoProject()) return;
    int fileNo = 0, len = 0;
    OpenSheetFile(fileNo, state::Project.Path, sheetName, fullPath, len);
    rt::ScopedFile closer(fileNo);
    rt::Record rec = rt::GetRecord(fileNo, 1);
    rt::CutPartialRecord(fileNo);
    SetSheetItemPoint(rec, 1, ViewWindow.sheet.xmin, ViewWindow.sheet.ymin);
    SetSheetItemPoint(rec, 2, ViewWindow.sheet.xmax, ViewWindow.sheet.ymax);
    SetSheetItemPoint(rec, 3, ViewWindow.view.xmin, ViewWindow.view.ymin);
    SetSheetItemPoint(rec, 4, ViewWindow.view.xmax, ViewWindow.view.ymax);
    rt::PutRecord(fileNo, 1, rec);
}

void LoadSheetWindow(std::string& sheetName, std::string& fullPath)
{
    int fileNo = 0, len = 0;
    const long count = NoProject() ? 0 : OpenSheetFile(fileNo, state::Project.Path, sheetName, fullPath, len);
    rt::ScopedFile closer(fileNo);
    if (count < 1) {
        ViewWindow.sheet = {0, 0, 60, 40};
        ViewWindow.view = ViewWindow.sheet;
        return;
    }
    const SheetItem item = DecodeSheetItem(rt::GetRecord(fileNo, 1));
    ViewWindow.sheet = {item.x[1], item.y[1], item.x[2], item.y[2]};
    ViewWindow.view = {item.x[3], item.y[3], item.x[4], item.y[4]};
}

} // namespace drw
