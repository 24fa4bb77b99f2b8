// Plot files written as the plot makes them: the HP-GL and DXF text reaches a temporary file beside the plot file in
// blocks (a DXF file's entities a scratch file first), and replaces the file only when whole. (That the bytes are
// those of the text held whole shows in the kept plots of every detail kind, which are written so.)
#include "plot_test_support.h"

#include "drawing/DrawingHooks.h"
#include "drawing/Primitives.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "shell/Prompts.h"

#include <filesystem>

using namespace plot;

namespace {

class PlotFileTest : public PlotTest {
protected:
    // A sheet of many polylines and some texts (stroked by a stand-in of the vector font): its HP-GL and DXF files
    // span several blocks.
    void MakeLargeSheet()
    {
        drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& t) {
            drawing::ApplyPen(*t.surface, t.pen, 0, 1, t.strokeWidth);
            t.surface->path({{{t.x, t.y}, false}, {{t.x + t.width, t.y + t.height}, true}});
        };
        std::vector<sheets::records::SheetItemRecord> items;
        for (int i = 0; i < 8000; ++i) {
            const double y = 2 + (i % 400) * 0.04, x = 2 + (i / 400) * 1.1;
            items.push_back(Polyline({{x, y}, {x + 0.9, y}, {x + 0.9, y + 0.03}}, 1 + i % 7));
            if (i % 30 == 0) items.push_back(Text("T" + std::to_string(i), static_cast<float>(x), static_cast<float>(y)));
        }
        MakeSheet(items, {7, 9});
    }
    // The plot command on Sheet1 into its default file: no port for HP-GL, text mode 1 for DXF.
    static ScriptedPlotUi Plot(int kind)
    {
        ScriptedPlotUi ui;
        ui.picks = {1, kind == PlotHpgl ? 5 : 1};
        PlotSheet(sheets::InputMode::Draw, kind, ui);
        return ui;
    }
    // What lies in the project folder under a name that starts with the plot file's, the file itself left out.
    static std::vector<std::string> LeftBeside(const std::string& file)
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(state::Project.Path)) {
            const std::string name = e.path().filename().string();
            if (name != file && name.rfind(file, 0) == 0) out.push_back(name);
        }
        return out;
    }
};

// A full disk at any byte of the file (no file may grow past it: the DXF's scratch file of entities nor the file
// itself): the user is told the file could not be written, the file of that name is the old one, and nothing is
// left beside it. With room for exactly every byte the file is whole and the same as with any room.
TEST_F(PlotFileTest, AWriteThatFailsAtAnyByteIsToldAndLeavesTheOldFileAndNothingBeside)
{
    MakeLargeSheet();
    for (int kind : {PlotHpgl, PlotDxf}) {
        SCOPED_TRACE(kind == PlotHpgl ? "HP-GL" : "DXF");
        const std::string name = kind == PlotHpgl ? "Sheet1.PLT" : "Sheet1.DXF", path = state::Project.Path + "/" + name;
        ASSERT_TRUE(Plot(kind).messages.empty());
        const std::string whole = ReadAll(path);
        const std::size_t size = whole.size();
        ASSERT_GT(size, 2 * ZoneText::Block);
        if (kind == PlotDxf) {
            EXPECT_EQ(whole.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
            EXPECT_EQ(whole.substr(size - DxfFileEnd.size()), DxfFileEnd);
        } else {
            EXPECT_EQ(whole.rfind("IN;", 0), 0u);
            EXPECT_NE(whole.find("SP0;", size - 40), std::string::npos);
        }
        const std::string told = platform::Trim(shell::PromptLine("GRPPLTR", 532)) + " " + path;
        const std::string old = "the plot before\r\n";
        for (std::size_t failAt : {std::size_t{1}, std::size_t{100}, ZoneText::Block - 1, ZoneText::Block,
                                   ZoneText::Block + 1, size / 2, size - DxfFileEnd.size(), size - 1}) {
            SCOPED_TRACE(failAt);
            std::filesystem::remove(path);
            {
                std::ofstream(path, std::ios::binary) << old;
            }
            ScriptedPlotUi ui;
            {
                testsupport::FileSizeLimit fullDisk(static_cast<long long>(failAt));
                ui = Plot(kind);
            }
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(platform::Trim(ui.messages[0]), told);
            EXPECT_EQ(ReadAll(path), old);
            EXPECT_TRUE(LeftBeside(name).empty());
        }
        {
            testsupport::FileSizeLimit roomForAll(static_cast<long long>(size));
            EXPECT_TRUE(Plot(kind).messages.empty());
        }
        EXPECT_EQ(ReadAll(path), whole);
        EXPECT_TRUE(LeftBeside(name).empty());
    }
}

// A folder in the plot file's place: the file cannot be made, the user is told, and the folder stays.
TEST_F(PlotFileTest, AFolderInTheFilesPlaceIsToldAndStays)
{
    MakeSheet({Polyline({{2, 2}, {10, 2}})}, {9});
    for (int kind : {PlotHpgl, PlotDxf}) {
        const std::string path = state::Project.Path + (kind == PlotHpgl ? "/Sheet1.PLT" : "/Sheet1.DXF");
        std::filesystem::create_directory(path);
        const ScriptedPlotUi ui = Plot(kind);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(platform::Trim(ui.messages[0]), platform::Trim(shell::PromptLine("GRPPLTR", 532)) + " " + path);
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

} // namespace
