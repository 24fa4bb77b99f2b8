// The picture the sheet editor keeps (DRAW.BMP) is trusted on opening only while it shows the sheet as its file
// stands: the case after the program was stopped (an item placed after the picture was kept), a picture of
// another sheet, and a picture older than the sheet file.
#include "drawing_test_support.h"

#include "platform/Paths.h"
#include "sheets/KeptPicture.h"

#include <chrono>
#include <filesystem>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) { ASSERT_TRUE(platform::WriteFileAtomic(path, bytes, false)); }

void AppendItem(const std::string& sheet)
{
    std::string bytes;
    platform::ReadWholeFile(state::Project.Path + "/" + sheet + ".Sht", bytes);
    bytes.append(static_cast<std::size_t>(sheets::records::SheetItemRecordLength), '1');
    WriteBytes(state::Project.Path + "/" + sheet + ".Sht", bytes);
}

class KeptPicture : public DrawingTest {};

} // namespace

TEST_F(KeptPicture, ShownOnlyWhileItShowsTheSheetAsItsFileStands)
{
    namespace fs = std::filesystem;
    state::Project.SheetName = "Sheet1";
    const std::string bmp = project.path() + "/DRAW.BMP";
    const std::string record1(static_cast<std::size_t>(sheets::records::SheetItemRecordLength), ' ');
    WriteBytes(project.path() + "/Sheet1.Sht", record1);
    WriteBytes(project.path() + "/Sheet2.Sht", record1);
    AppendItem("Sheet1");

    // No note beside the picture: it was kept by nobody who knew what it shows.
    WriteBytes(bmp, "BM");
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    // Kept and noted: shown.
    sheets::NoteKeptPicture();
    EXPECT_TRUE(sheets::KeptPictureShowsSheet(bmp));
    // An item placed after the picture was kept, and then the program stopped: drawn afresh.
    AppendItem("Sheet1");
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    // Noted again without the picture being kept again: it is still older than the sheet file.
    sheets::NoteKeptPicture();
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    // Kept again, as the editor keeps it: shown.
    WriteBytes(bmp, "BM");
    sheets::NoteKeptPicture();
    ASSERT_TRUE(sheets::KeptPictureShowsSheet(bmp));
    // Another sheet current (its file older than the picture): the picture shows other items.
    state::Project.SheetName = "Sheet2";
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    state::Project.SheetName = "Sheet1";
    // A picture older than the sheet file, however it came to be noted: drawn afresh.
    const auto sheetTime = fs::last_write_time(project.path() + "/Sheet1.Sht");
    fs::last_write_time(bmp, sheetTime - std::chrono::seconds(5));
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    fs::last_write_time(bmp, sheetTime + std::chrono::seconds(5));
    EXPECT_TRUE(sheets::KeptPictureShowsSheet(bmp));
    // No picture at all, or the note forgotten.
    sheets::ForgetKeptPicture();
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(project.path() + "/NONE.BMP"));
}
