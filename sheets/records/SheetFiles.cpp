/*
 * Opens sheet and title files and moves their contents to and from memory. Record 1 of a sheet
 * file holds the sheet and view windows, which SaveSheetWindow and LoadSheetWindow exchange with
 * the shared drawing::SheetView; the items start at record 2. The item readers all go through
 * ForEachItemRecord, which hands over raw record bytes, and differ in whether freed records are
 * skipped and in the container they fill. Without a project path the readers give no items, saving
 * does nothing and loading sets a default window.
 */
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

namespace sheets::records {

namespace {

// The program's name rule, as where the names are made (no wildcard, no character a file name cannot hold, no "."
// at either end); length is the making area's own affair.
void RequireUsableName(const std::string& name)
{
    if (!platform::IsUsableName(name, std::string::npos)) throw platform::RuntimeError(platform::ErrBadFileName, "Bad file name: " + name);
}

bool NoProject() { return platform::Trim(state::Project.Path).empty(); }

} // namespace

// Gives sheetName back trimmed, or as "Sheet1" if blank, along with the full path. An unusable
// name throws before anything is opened. On return the file is open and is the caller's to close;
// the result counts whole records, the window record included.
long OpenSheetFile(int& fileNo, const std::string& folder, std::string& sheetName, std::string& fullPath, int& len)
{
    sheetName = platform::Trim(sheetName);
    if (sheetName.empty()) sheetName = "Sheet1";
    RequireUsableName(sheetName);
    fullPath = drawing::DrawingFilePath(folder, sheetName + ".Sht");
    drawing::OpenDrawingFile(fileNo, fullPath, SheetItemRecordLength, len);
    // An item append cut short leaves less than a record at the end: it is no item.
    return platform::WholeRecordCount(fileNo);
}

namespace {

// Calls take(bytes) for each of records 2.. of the sheet (live ones only when liveOnly), in file order, after
// expect(records) with their number.
template <class Expect, class Take>
void ForEachItemRecord(const std::string& sheetName, bool liveOnly, Expect&& expect, Take&& take)
{
    if (NoProject()) return;
    // The same trimming and default as in OpenSheetFile, repeated here because the existence test
    // below needs the final name before the file is opened.
    std::string name = platform::Trim(sheetName);
    if (name.empty()) name = "Sheet1";
    RequireUsableName(name);
    // Reading makes no file: a sheet that is not there has no items.
    if (!platform::FileExists(platform::ResolvePath(state::Project.Path + "/" + name + ".Sht"))) return;
    int fileNo = 0, len = 0;
    std::string path;
    const long count = OpenSheetFile(fileNo, state::Project.Path, name, path, len);
    platform::ScopedFile closer(fileNo);
    // With fewer than two records there are no items, and expect is not called either.
    if (count < 2) return;
    // The records in runs through one buffer that stays in the processor's cache, each run one read and decoded
    // from memory.
    const std::size_t length = static_cast<std::size_t>(SheetItemRecordLength);
    // Record 1 is left out. A count of 130 gives 129 items, read in runs of 64, 64 and 1 that
    // start at records 2, 66 and 130.
    const std::size_t n = static_cast<std::size_t>(count - 1);
    constexpr std::size_t Run = 64;
    std::vector<uint8_t> buffer(Run * length);
    // The number includes freed records, so for a live-only reading it is an upper limit, good for
    // reserving but not as a count.
    expect(n);
    for (std::size_t first = 0; first < n; first += Run) {
        const std::size_t k = std::min(Run, n - first);
        platform::GetRecordBlock(fileNo, static_cast<long>(first) + 2, k, buffer.data());
        for (std::size_t i = 0; i < k; ++i) {
            // Points into the buffer that the next run overwrites, so take must decode or copy the
            // bytes before it returns.
            const uint8_t* rec = buffer.data() + i * length;
            if (liveOnly && rec[0] != '1') continue;
            take(rec);
        }
    }
}

// The kind follows the flag byte as two bytes, low one first: 5 and 1 make 5 + 256 = 261.
bool IsImageRecord(const uint8_t* rec) { return (rec[1] | (rec[2] << 8)) == KindImage; }

std::vector<SheetItemRecord> ReadItems(const std::string& sheetName, bool liveOnly, bool imageNames)
{
    std::vector<SheetItemRecord> items;
    ForEachItemRecord(sheetName, liveOnly, [&](std::size_t n) { items.reserve(n); }, [&](const uint8_t* rec) {
        // The flag is false only for an image record when imageNames is off; records of other
        // kinds are decoded with true either way.
        items.push_back(DecodeSheetItem(rec, imageNames || !IsImageRecord(rec)));
    });
    return items;
}

} // namespace

// Freed records are kept, so element i of the result is record i + 2 of the file. The live-only
// variant gives up that correspondence.
std::vector<SheetItemRecord> ReadSheetItems(const std::string& sheetName, bool imageNames)
{
    return ReadItems(sheetName, false, imageNames);
}

std::vector<SheetItemRecord> ReadLiveSheetItems(const std::string& sheetName, bool imageNames)
{
    return ReadItems(sheetName, true, imageNames);
}

namespace {

void ReadPacked(const std::string& sheetName, bool liveOnly, PackedSheetItems& into)
{
    // Cleared before any early return can happen, so a missing sheet leaves the container empty
    // instead of holding the items of an earlier one.
    into.clear();
    ForEachItemRecord(sheetName, liveOnly, [&](std::size_t n) { into.reserve(n); },
                      [&](const uint8_t* rec) { into.add(rec, !IsImageRecord(rec)); });
}

} // namespace

void ReadSheetItems(const std::string& sheetName, PackedSheetItems& into) { ReadPacked(sheetName, false, into); }

void ReadLiveSheetItems(const std::string& sheetName, PackedSheetItems& into) { ReadPacked(sheetName, true, into); }

std::string TitleFilePath(const std::string& folderName, const std::string& titleName)
{
    return state::Program.Path + "/" + folderName + "/" + titleName + ".TIT";
}

long OpenTitleFile(int& fileNo, const std::string& folderName, int& len, const std::string& titleName)
{
    // Unlike a sheet's name, a title's is neither trimmed nor given a default here.
    RequireUsableName(titleName);
    return drawing::OpenDrawingFile(fileNo, TitleFilePath(folderName, titleName), TitleBlockRecordLength, len);
}

void SetSheetDefaults() { SetSheetDefaults(drawing::SheetView.sheetSize, drawing::SheetView.frame, drawing::SheetView.window); }

void SetSheetDefaults(drawing::SheetSizeData& size, drawing::SheetFrameRect& frame, drawing::ViewWindows& window)
{
    // Only a zero size is replaced, and this must precede the frame, which is measured from it.
    // Heights grow upwards: a 200 by 100 sheet with all margins 5 gets left 5, right 195, top 95
    // and bottom 5.
    if (size.length == 0) size.length = 200;
    if (size.width == 0) size.width = 100;
    frame.left = size.marginA;
    frame.right = size.length - size.marginB;
    frame.top = size.width - size.marginC;
    frame.bottom = size.marginD;
    window.sheet = {0, 0, size.length, size.width};
    window.view = window.sheet;
}

void SaveSheetWindow(std::string& sheetName, std::string& fullPath)
{
    if (NoProject()) return;
    int fileNo = 0, len = 0;
    OpenSheetFile(fileNo, state::Project.Path, sheetName, fullPath, len);
    platform::ScopedFile closer(fileNo);
    // Read first so that only the four points change and the record's other bytes are written back
    // as they were.
    platform::Record rec = platform::GetRecord(fileNo, 1);
    platform::CutPartialRecord(fileNo);
    SetSheetItemPoint(rec, 1, drawing::SheetView.window.sheet.xmin, drawing::SheetView.window.sheet.ymin);
    SetSheetItemPoint(rec, 2, drawing::SheetView.window.sheet.xmax, drawing::SheetView.window.sheet.ymax);
    SetSheetItemPoint(rec, 3, drawing::SheetView.window.view.xmin, drawing::SheetView.window.view.ymin);
    SetSheetItemPoint(rec, 4, drawing::SheetView.window.view.xmax, drawing::SheetView.window.view.ymax);
    platform::PutRecord(fileNo, 1, rec);
}

void LoadSheetWindow(std::string& sheetName, std::string& fullPath)
{
    int fileNo = 0, len = 0;
    const long count = NoProject() ? 0 : OpenSheetFile(fileNo, state::Project.Path, sheetName, fullPath, len);
    platform::ScopedFile closer(fileNo);
    // No project or no whole record yet: both windows get 60 by 40, not the 200 by 100 of
    // SetSheetDefaults.
    if (count < 1) {
        drawing::SheetView.window.sheet = {0, 0, 60, 40};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        return;
    }
    const SheetItemRecord item = DecodeSheetItem(platform::GetRecord(fileNo, 1));
    // Points 1 and 2 are the sheet's corners, 3 and 4 the view's, minimum before maximum.
    // SaveSheetWindow writes the same order, so the two must change together.
    drawing::SheetView.window.sheet = {item.x[1], item.y[1], item.x[2], item.y[2]};
    drawing::SheetView.window.view = {item.x[3], item.y[3], item.x[4], item.y[4]};
}

} // namespace sheets::records
