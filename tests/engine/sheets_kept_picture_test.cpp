// The picture the sheet editor keeps (DRAW.BMP) is trusted on opening only while it shows the sheet as its file
// stands: the case after the program was stopped (an item placed after the picture was kept), a picture of
// another sheet, and a picture older than the sheet file.
#include "drawing_test_support.h"

#include "platform/Paths.h"
#include "quantities/SteelQuantities.h"
#include "sheets/KeptPicture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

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

// What the placed items draw from changes under a kept picture: a beam detailed again (its bar file, its record),
// a group designed again, the marks' rows renumbered. Each makes the picture one to draw afresh; what the items do
// not read (a plot file written beside the sheet), and the store taken and let go with its rows as they were, do
// not.
TEST_F(KeptPicture, DrawnAfreshWhenWhatThePlacedItemsDrawFromChanged)
{
    const std::string bmp = project.path() + "/DRAW.BMP";
    const std::string record1(static_cast<std::size_t>(sheets::records::SheetItemRecordLength), ' ');
    WriteBytes(project.path() + "/Sheet1.Sht", record1);
    AppendItem("Sheet1");
    WriteBytes(project.path() + "/I_B1.1", std::string(100, 'a'));
    WriteBytes(project.path() + "/BEAMS.1", std::string(100, 'b'));
    WriteBytes(project.path() + "/FootsGRP.Dat", std::string(100, 'f'));
    auto addRow = [](int32_t mark, float quantity) {
        quantities::IronStore store(state::Project.Path);
        ASSERT_TRUE(store.ok());
        quantities::SteelRow row;
        row.MainKey = quantities::IronMainKey(1, 1, 1, mark, 1);
        row.SubBuildNo = 1;
        row.CielIndex = 1;
        row.BeamIndex = 1;
        row.IronIndex = mark;
        row.Quantity = quantity;
        row.Diameter = 16;
        row.Length = 300;
        row.ShtIndx = 1;
        ASSERT_TRUE(store.upsert(row));
    };
    addRow(1, 4);
    // A file written again later, as the clock would have it (its time a few seconds on).
    auto rewrite = [](const std::string& name, const std::string& bytes) {
        namespace fs = std::filesystem;
        const std::string path = state::Project.Path + "/" + name;
        std::error_code ec;
        const auto was = fs::last_write_time(path, ec);
        WriteBytes(path, bytes);
        if (!ec) fs::last_write_time(path, was + std::chrono::seconds(2));
    };
    auto keep = [&] {
        WriteBytes(bmp, "BM");
        sheets::NoteKeptPicture();
        ASSERT_TRUE(sheets::KeptPictureShowsSheet(bmp));
    };

    struct Change {
        const char* what;
        std::function<void()> make;
        bool drawnAfresh;
    };
    const std::vector<Change> changes = {
        {"the bar file rewritten, same length", [&] { rewrite("I_B1.1", std::string(100, 'c')); }, true},
        {"the beam record", [&] { rewrite("BEAMS.1", std::string(120, 'b')); }, true},
        {"the footing groups", [&] { rewrite("FootsGRP.Dat", std::string(90, 'f')); }, true},
        {"a new main rib's bar file", [&] { rewrite("IMRip.1", std::string(10, 'r')); }, true},
        {"a row renumbered", [&] {
             quantities::IronStore store(state::Project.Path);
             ASSERT_TRUE(store.deleteByKey(quantities::IronMainKey(1, 1, 1, 1, 1)));
             addRow(2, 4);
         }, true},
        {"a row's count", [&] { addRow(2, 5); }, true},
        {"a plot file beside the sheet", [&] { rewrite("Sheet1.DXF", "0\r\nEOF\r\n"); }, false},
        {"the store let go and taken again", [] {
             quantities::CloseIronMdb();
             quantities::IronStore store(state::Project.Path);
             ASSERT_TRUE(store.ok());
         }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        keep();
        c.make();
        EXPECT_EQ(sheets::KeptPictureShowsSheet(bmp), !c.drawnAfresh);
    }
    // The sources the picture was drawn from are what is noted, not those of the moment of the note: a picture
    // kept after its sources changed, noted with the ones it was drawn from, is drawn afresh.
    const std::string drawnFrom = sheets::PlacedItemSources();
    rewrite("I_B1.1", std::string(101, 'd'));
    WriteBytes(bmp, "BM");
    sheets::NoteKeptPicture(drawnFrom);
    EXPECT_FALSE(sheets::KeptPictureShowsSheet(bmp));
    quantities::CloseIronMdb();
}
