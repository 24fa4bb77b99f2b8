/*
 * Builds project file paths and opens them through one shared routine, each named opener fixing
 * its file name and record length. An empty path carries the "no project" case from
 * DrawingFilePath to OpenDrawingFile, which raises the error.
 */
#include "drawing/PictureFiles.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace drawing {

std::string DrawingFilePath(const std::string& folder, const std::string& name)
{
    // A folder of blanks counts as empty, but otherwise the path uses the folder untrimmed.
    return platform::Trim(folder).empty() ? std::string() : folder + "/" + name;
}

long OpenDrawingFile(int& fileNo, const std::string& path, int length, int& recordLength)
{
    // Checked first, so a refused call leaves fileNo and whatever it has open untouched.
    if (path.empty()) throw platform::RuntimeError(platform::ErrPathNotFound, "No project is open");
    if (fileNo <= 0) fileNo = platform::FreeFile();
    platform::Close(fileNo);
    platform::OpenRandom(fileNo, path, length);
    recordLength = length;
    return platform::RecordCount(fileNo);
}

long OpenImgCircles(int& fileNo, const std::string& folder, int& len) { return OpenDrawingFile(fileNo, DrawingFilePath(folder, "IMG.CIR"), 77, len); }
long OpenImgLines(int& fileNo, const std::string& folder, int& len) { return OpenDrawingFile(fileNo, DrawingFilePath(folder, "IMG.lin"), 581, len); }
long OpenImgPoints(int& fileNo, const std::string& folder, int& len) { return OpenDrawingFile(fileNo, DrawingFilePath(folder, "IMG.PNT"), 29, len); }
void OpenDisplayList(int& fileNo, const std::string& folder, int& len) { OpenDrawingFile(fileNo, DrawingFilePath(folder, "DRAW.DAT"), 1302, len); }
void OpenSymbolImage(int& fileNo, const std::string& folder, int& len) { OpenDrawingFile(fileNo, DrawingFilePath(folder, "SYM.INT"), 2002, len); }

} // namespace drawing
