// A plot stopped on its way, a plot killed on its way and the simulation viewer left on its way: a stopped plot
// file is whole (a DXF reader reads it, a plotter's file ends as a plotter expects) and holds the items plotted
// until the stop, the temporaries a killed plot left go at the project's next opening, the viewer gives the
// editor its view back however it ends, and a typed name is the name of the file written.
#include "plot_test_support.h"
#include "outside_tools.h"
#include "TestSupport.h"

#include "app/ProjectCommands.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "shell/Host.h"
#include "shell/Prompts.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace plot;
namespace fs = std::filesystem;

namespace {

// The stop key, pressed while the plot lets window events through for the n-th time (every 200 items).
class StopAtEvents : public shell::Host {
public:
    explicit StopAtEvents(int n) : n_(n), previous_(shell::InstallHost(this)) {}
    ~StopAtEvents() override { shell::InstallHost(previous_); }
    void processEvents() override
    {
        if (++seen_ == n_) drawing::Redraw.stopRequest = 2;
    }

private:
    int n_, seen_ = 0;
    shell::Host* previous_;
};

class PlotStops : public PlotTest {
protected:
    // n short polylines of three points in the images' row, each its own stroke.
    void MakeStrokes(int n)
    {
        // A sheet written anew over a longer one would keep its records beyond.
        fs::remove(state::Project.Path + "/Sheet1.Sht");
        std::vector<sheets::records::SheetItemRecord> items;
        for (int i = 0; i < n; ++i) {
            const double y = 2 + (i % 400) * 0.04, x = 2 + (i / 400) * 1.1;
            items.push_back(Polyline({{x, y}, {x + 0.9, y}, {x + 0.9, y + 0.03}}, 1 + i % 7));
        }
        MakeSheet(items, {9});
    }
    // The plot command on Sheet1 into its default file (no port for HP-GL, text mode 1 for DXF).
    static ScriptedPlotUi Plot(int kind, PlotResult* result = nullptr)
    {
        ScriptedPlotUi ui;
        ui.picks = {1, kind == PlotHpgl ? 5 : 1};
        const PlotResult r = PlotSheet(sheets::InputMode::Draw, kind, ui);
        if (result) *result = r;
        return ui;
    }
    static std::size_t Occurrences(const std::string& text, const std::string& what)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }
};

// The stop key heard at the third look (item 600 of 1,000): items 1..599 are plotted, the file is the same as a
// whole plot of those 599 items, with its end, and the user is told the file holds what was plotted until then.
// ezdxf reads the DXF whole, with one polyline for each of the 599 strokes; the HP-GL puts its pen away and ends.
TEST_F(PlotStops, AStoppedPlotIsAWholeFileOfTheItemsPlottedUntilTheStopAndIsTold)
{
    for (int kind : {PlotHpgl, PlotDxf}) {
        SCOPED_TRACE(kind == PlotHpgl ? "HP-GL" : "DXF");
        const std::string path = state::Project.Path + (kind == PlotHpgl ? "/Sheet1.PLT" : "/Sheet1.DXF");
        MakeStrokes(599);
        ASSERT_TRUE(Plot(kind).messages.empty());
        const std::string whole599 = ReadAll(path);
        fs::remove(path);

        MakeStrokes(1000);
        ScriptedPlotUi ui;
        PlotResult result;
        {
            StopAtEvents stop(3);
            ui = Plot(kind, &result);
        }
        EXPECT_TRUE(result.plotted);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], platform::Trim(shell::PromptLine("GNRL", 1655)) + " " + path);
        const std::string stopped = ReadAll(path);
        EXPECT_TRUE(stopped == whole599) << stopped.size() << " bytes, a whole plot of 599 items " << whole599.size();
        if (kind == PlotDxf) {
            EXPECT_EQ(stopped.substr(stopped.size() - DxfFileEnd.size()), DxfFileEnd);
            const outside::ToolRun r = outside::EzdxfAuditAndCounts(QString::fromStdString(path));
            ASSERT_EQ(r.code, 0) << r.out.toStdString();
            const std::string out = r.out.toStdString();
            EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
            PlotContext names;
            std::array<std::string, 51> prompts;
            for (int row = 2; row <= 46; ++row) prompts[row] = shell::LoadFormPrompts("GRPPLTR", row + 124, 1)[1];
            FillDxfLayerNames(names, prompts);
            EXPECT_NE(out.find("count " + names.DxfLayerNames[9] + " POLYLINE 599"), std::string::npos) << out;
        } else {
            // Each stroke starts with the pen lifted and put down; the last item's separator and the level-1
            // trailer end the file.
            EXPECT_EQ(Occurrences(stopped, "PD;"), 599u);
            const std::string end = "LO;LT;DI;PU;SP0;LO;LT;DI;PU;SP0;NR;";
            ASSERT_GE(stopped.size(), end.size());
            EXPECT_EQ(stopped.substr(stopped.size() - end.size()), end);
        }
        drawing::Redraw.stopRequest = 0;
    }
}

// The viewer on a project with a good simulation file, one without vertex blocks and one that cannot be read: the
// two bad ones are named, the good one shown; a stop at the list, a stop while zoomed and Escape all leave the
// editor's view as it was.
TEST_F(PlotStops, TheSimulationViewerPutsTheViewBackOnEveryWayOutAndNamesTheFilesItCannotRead)
{
    MakeStrokes(10);
    {
        ScriptedPlotUi ui;
        ui.picks = {1};
        int kind = PlotSimulation;
        ASSERT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    }
    ASSERT_TRUE(fs::exists(state::Project.Path + "/Sheet1.PRP"));
    project.write("Empty.PRP", std::string(10, 'x'));
    project.write("Locked.PRP", ReadAll(state::Project.Path + "/Sheet1.PRP"));

    // The list is sorted by name: 1 Empty, 2 Locked, 3 Sheet1.
    struct ViewerUi : ScriptedPlotUi {
        enum Stop { None, AtList, WhileZoomed } stop = None;
        int zooms = 0;
        int pickFromList(const std::string& caption, const std::vector<std::string>& items, int start) override
        {
            const int p = ScriptedPlotUi::pickFromList(caption, items, start);
            if (stop == AtList && p == 0) drawing::Redraw.stopRequest = 2;
            return p;
        }
        bool zoomWindow(int16_t& key) override
        {
            ++zooms;
            drawing::SheetView.window.view = {1, 2, 3, 4};
            if (stop == WhileZoomed) drawing::Redraw.stopRequest = 2;
            key = 27;
            return true;
        }
    };
    for (ViewerUi::Stop stop : {ViewerUi::None, ViewerUi::AtList, ViewerUi::WhileZoomed}) {
        SCOPED_TRACE(static_cast<int>(stop));
        SetView(5, 6, 55, 31, 1000, 500);
        const drawing::ViewWindows before = drawing::SheetView.window;
        const float scaleBefore = drawing::SheetView.scale;
        ViewerUi ui;
        ui.stop = stop;
        ui.picks = {1, 2, 3, 0};
        {
            testsupport::UnreadableFile locked(state::Project.Path + "/Locked.PRP");
            ZoomPlotSimulation(sheets::InputMode::Draw, ui);
        }
        drawing::Redraw.stopRequest = 0;
        const std::string told = platform::Trim(shell::PromptLine("GNRL", 1656)) + " ";
        ASSERT_GE(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0], told + state::Project.Path + "/Empty.PRP");
        EXPECT_EQ(ui.messages[1], told + state::Project.Path + "/Locked.PRP");
        EXPECT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.zooms, 1);
        for (auto [got, want] : {std::pair{drawing::SheetView.window.sheet, before.sheet},
                                 std::pair{drawing::SheetView.window.view, before.view}}) {
            EXPECT_EQ(got.xmin, want.xmin);
            EXPECT_EQ(got.ymin, want.ymin);
            EXPECT_EQ(got.xmax, want.xmax);
            EXPECT_EQ(got.ymax, want.ymax);
        }
        EXPECT_EQ(drawing::SheetView.scale, scaleBefore);
    }
}

// A typed name with backslashes ("..\Out.DXF") names one file: it is written in the project's parent folder, and
// the name told and returned is that file's, with no backslash.
TEST_F(PlotStops, ATypedNameWithBackslashesIsTheFileWrittenAndTheFileTold)
{
    const std::string parent = project.path();
    state::Project.Path = parent + "/P.prj";
    fs::create_directory(state::Project.Path);
    MakeStrokes(3);
    for (int kind : {PlotHpgl, PlotDxf}) {
        const std::string name = kind == PlotHpgl ? "Out.PLT" : "Out.DXF";
        for (bool again : {false, true}) {
            SCOPED_TRACE(name + (again ? " over the first" : ""));
            ScriptedPlotUi ui;
            ui.picks = {1, kind == PlotHpgl ? 5 : 1};
            ui.texts = {"..\\" + name};
            int k = kind;
            const PlotResult r = PlotSheet(sheets::InputMode::Draw, k, ui);
            ASSERT_TRUE(r.plotted);
            EXPECT_EQ(r.file.find('\\'), std::string::npos) << r.file;
            ASSERT_TRUE(fs::exists(r.file)) << r.file;
            EXPECT_EQ(r.file, parent + "/" + name);
            // Written over: the file asked about is the same file.
            ASSERT_EQ(ui.confirms.size(), again ? 1u : 0u);
            if (again) {
                EXPECT_EQ(ui.confirms[0], r.file);
            }
        }
        EXPECT_FALSE(fs::exists(state::Project.Path + "/..\\" + name));
    }
}

// The plot temporaries a killed plot left (its process gone) go when the project is opened, those of a plot running
// now stay, and so does a file that only looks like one; the TMP.DAT an older sheet pack went through goes too.
TEST_F(PlotStops, OpeningAProjectRemovesTheTemporariesOfKilledPlotsAndKeepsARunningOnes)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_FALSE(platform::ProcessRunning(child));
    const std::string dead = std::to_string(child), live = std::to_string(::getpid());

    const std::vector<std::string> gone = {"Sheet1.PLT.~tmp" + dead, "Sheet1.DXF.~tmp" + dead, "plan.dxf.~tmp" + dead,
                                           "Sheet1.DXF.~tmp" + dead + ".~tmp" + dead, "TMP.DAT"};
    const std::vector<std::string> kept = {"Sheet1.PLT.~tmp" + live, "Sheet1.DXF.~tmp" + live, "Sheet1.DXF.~tmpx",
                                           "Sheet1.DXF", "Notes.TXT.~tmp" + dead};
    for (const std::string& n : gone) project.write(n, "left by a plot");
    for (const std::string& n : kept) project.write(n, "kept");
    {
        const std::string keepProjects = state::Settings.ProjectsPath;
        const fs::path folder(state::Project.Path);
        state::Settings.ProjectsPath = folder.parent_path().string();
        app::OpenProject(folder.filename().string(), {});
        state::Settings.ProjectsPath = keepProjects;
    }
    for (const std::string& n : gone) EXPECT_FALSE(fs::exists(project.file(n))) << n;
    for (const std::string& n : kept) EXPECT_EQ(project.read(n), "kept") << n;
}

} // namespace
