#pragma once
// Openers of the sheet file and the title-block definitions, the sheet's items read in one pass, and the sheet
// window kept in record 1 of a sheet file. Every opener opens as drawing::OpenDrawingFile does (drawing/PictureFiles.h)
// and returns the record count. Names given by users or read from files follow the name rule they were made
// under (platform::IsUsableName, whatever their length): one with a path separator, "..", a wildcard, a character a file name cannot hold or a "." at either end raises ErrBadFileName,
// so nothing is ever opened or created that could not have been made. The folder is the open project's: with no
// project open (an empty folder) an opener raises ErrPathNotFound and the sheet-window and item readers below
// find no sheet, so no drawing file is ever made at the root of the file system or in the working folder.
#include "drawing/DrawingGlobals.h"
#include "sheets/records/SheetRecords.h"

#include <string>
#include <vector>

namespace sheets::records {

// The sheet name is trimmed and an empty one becomes "Sheet1", written back; fullPath is the file opened.
long OpenSheetFile(int& fileNo, const std::string& folder, std::string& sheetName, std::string& fullPath,
                   int& recordLength);
// Records 2.. of a sheet file in state::Project.Path as items, deleted ones too, in file order, read in one pass; the
// file is closed again, also on an error. The name is taken as OpenSheetFile takes it; a missing sheet has no items
// and is not made. None without a project. Without imageNames, image items come with empty names (no image has
// one; a sheet is mostly images, and three names a record are three strings made for nothing).
std::vector<SheetItemRecord> ReadSheetItems(const std::string& sheetName, bool imageNames = true);
// The same, live items only (what a redraw draws).
std::vector<SheetItemRecord> ReadLiveSheetItems(const std::string& sheetName, bool imageNames = true);
// Both packed into a store (emptied first), image items without their names.
void ReadSheetItems(const std::string& sheetName, PackedSheetItems& into);
void ReadLiveSheetItems(const std::string& sheetName, PackedSheetItems& into);
// <state::Program.Path>/<folderName>/<titleName>.TIT
long OpenTitleFile(int& fileNo, const std::string& folderName, int& recordLength, const std::string& titleName);
std::string TitleFilePath(const std::string& folderName, const std::string& titleName);

// Default sheet size (200 x 100 when unset), the frame inside the margins, and both windows on the sheet: of the
// editor's sheet (drawing::SheetView), or of a sheet value of the caller's.
void SetSheetDefaults();
void SetSheetDefaults(drawing::SheetSizeData& size, drawing::SheetFrameRect& frame, drawing::ViewWindows& window);
// The eight drawing::SheetView.window values into / from points 1..4 of record 1 of the sheet file in state::Project.Path. Without
// a project nothing is saved and the window read is the one of an empty sheet file.
void SaveSheetWindow(std::string& sheetName, std::string& fullPath);
void LoadSheetWindow(std::string& sheetName, std::string& fullPath);

} // namespace sheets::records
