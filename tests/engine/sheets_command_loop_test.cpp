// The sheet editor's command loop with fake commands and a script in place of the user: a menu choice while a
// command waits ends it and runs the choice once, F2 ends it without another choice, a close while a command
// waits or a redraw runs keeps the window open, and neither the loop nor the point input is ever re-entered.
#include "sheets_test_support.h"

#include "sheets/View.h"
#include "state/Project.h"

#include <algorithm>

using namespace sheets;

namespace {

// The window side of the loop: counts what the loop asked of it.
struct FakeHost : LoopHost {
    int exits = 0, idle = 0;
    std::vector<std::string> statusLines;
    void showStatusLines(const std::string& l1, const std::string&) override { statusLines.push_back(l1); }
    void printProj() override { ++idle; }
    void exitEditor() override { ++exits; }
};

} // namespace

class CommandLoopTest : public SheetsTest {
protected:
    void SetUp() override
    {
        SheetsTest::SetUp();
        loop.setStarted(true);
        // A command in the pattern of every sheet command: active, asks points until the user stops it.
        auto command = [this](const char* name) {
            return [this, name](CommandContext&) {
                runs.push_back(name);
                sheets::Editor.commandActive = 1;
                drawing::Redraw.stopRequest = 0;
                for (;;) {
                    PointRequest q;
                    GetGraphicPoint(q);
                    if (drawing::Redraw.stopRequest > 0 || q.keyCode == 27) break;
                    points.push_back(name);
                }
            };
        };
        EditorCommands().add(3, 2, command("images"));
        EditorCommands().add(3, 3, command("text"));
        EditorCommands().add(-1, 1, [this](CommandContext&) { runs.push_back("slab list"); });
    }
    void TearDown() override
    {
        sheets::Editor.commandActive = 0;
        drawing::Redraw.stopRequest = 0;
        SheetsTest::TearDown();
    }
    FakeHost host;
    CommandLoop loop{host};
    std::vector<std::string> runs, points;
};

TEST_F(CommandLoopTest, AMenuChoiceWhileACommandWaitsEndsItAndRunsOnce)
{
    script.post(Click(10, 10));                   // a point for the images command
    script.add([this] { loop.menuClick(3, 2); }); // General / text while images waits
    script.post(Click(20, 20));                   // a point for the text command
    script.post(Ev(EvCancel));                    // the stop button ends the text command
    loop.menuClick(3, 1);                         // General / images
    EXPECT_EQ(runs, (std::vector<std::string>{"images", "text"}));
    EXPECT_EQ(points, (std::vector<std::string>{"images", "text"}));
    EXPECT_EQ(sheets::Editor.menu.group, sheets::EditorMenu::General);
    EXPECT_EQ(sheets::Editor.menu.item, 3);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    EXPECT_EQ(drawing::Redraw.stopRequest, 0);
    EXPECT_EQ(host.idle, 1);   // back to idle once, after the text command
    EXPECT_FALSE(loop.running());
}

TEST_F(CommandLoopTest, SelectSlabWhileACommandWaitsOpensItOnce)
{
    script.add([this] { loop.menuClick(-1, 0); });
    loop.menuClick(3, 1);
    EXPECT_EQ(runs, (std::vector<std::string>{"images", "slab list"}));
    EXPECT_EQ(host.idle, 1);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
}

TEST_F(CommandLoopTest, F2EndsTheCommandAndNothingElseRuns)
{
    script.add([this] { loop.stopKey(); });
    loop.menuClick(3, 1);
    EXPECT_EQ(runs, (std::vector<std::string>{"images"}));
    EXPECT_EQ(drawing::Redraw.stopRequest, 0);
    EXPECT_EQ(host.idle, 1);
}

TEST_F(CommandLoopTest, CloseWhileACommandWaitsOrARedrawRunsKeepsTheWindow)
{
    bool closed = true;
    script.add([&] { closed = loop.queryClose(); });
    loop.menuClick(3, 1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(runs, (std::vector<std::string>{"images"}));   // the close is a choice without action
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    EXPECT_EQ(host.exits, 0);
    EXPECT_FALSE(SheetsTest::host.toldEndingWith("EditorCommands 1.8")) << "the close has no command to miss";

    sheets::Editor.drawingInProgress = 1;
    EXPECT_FALSE(loop.queryClose());
    EXPECT_EQ(drawing::Redraw.stopRequest, 2);
    sheets::Editor.drawingInProgress = 0;
    drawing::Redraw.stopRequest = 0;
    EXPECT_TRUE(loop.queryClose());   // idle: the window may close
}

// A choice whose command is not registered runs nothing and says which command is missing: once, until the table
// changes.
TEST_F(CommandLoopTest, TheLoopIsNeverReEnteredAndUnregisteredChoicesAreTold)
{
    int nested = -1;
    EditorCommands().add(1, 1, [&](CommandContext&) {
        const int before = loop.dispatchCount;
        loop.runFunction();   // from inside an action: refused
        nested = loop.dispatchCount - before;
        loop.menuClick(1, 2); // a choice while a non-command action runs: refused, not recorded
    });
    loop.menuClick(1, 0);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(sheets::Editor.menu.item, 1);
    EXPECT_EQ(loop.dispatchCount, 1);

    const auto toldMissing = [this] {
        return std::count_if(SheetsTest::host.told.begin(), SheetsTest::host.told.end(), [](const std::string& t) {
            return t.ends_with("EditorCommands 4.3");
        });
    };
    loop.menuClick(4, 2);   // Locate / beam section: not registered
    EXPECT_EQ(loop.dispatchCount, 2);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    EXPECT_EQ(toldMissing(), 1);
    loop.menuClick(4, 2);
    EXPECT_EQ(toldMissing(), 1);
    EditorCommands().add(4, 6, [](CommandContext&) {});
    loop.menuClick(4, 2);
    EXPECT_EQ(toldMissing(), 2);
}

TEST_F(CommandLoopTest, AMenuClickRecordsItsMenuItemAndSubItem)
{
    // The window passes the menu's number and index; the loop records them for the commands and the menu label.
    struct Case {
        int group, index;
        EditorMenu menu;
        int item, subItem;   // subItem 9: left as it was
    };
    const Case cases[] = {
        {-1, 2, EditorMenu::Select, 3, 9}, {1, 0, EditorMenu::Sheet, 1, 9},  {2, 4, EditorMenu::Util, 5, 9},
        {3, 4, EditorMenu::General, 5, 1}, {4, 2, EditorMenu::Locate, 3, 3}, {5, 6, EditorMenu::Draw, 1, 7},
        {6, 1, EditorMenu::Plot, 2, 2},
    };
    loop.setStarted(false);   // recorded only, not performed
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.index));
        sheets::Editor.menu.subItem = 9;
        loop.menuClick(c.group, c.index);
        EXPECT_EQ(static_cast<int>(sheets::Editor.menu.group), c.group);
        EXPECT_TRUE(sheets::Editor.menu.group == c.menu);
        EXPECT_EQ(sheets::Editor.menu.item, c.item);
        EXPECT_EQ(sheets::Editor.menu.subItem, c.subItem);
    }
    EXPECT_EQ(loop.dispatchCount, 0);
}

TEST_F(CommandLoopTest, ExitLeavesAtOnceAndTheLoopStops)
{
    loop.menuClick(-1, 3);
    EXPECT_EQ(host.exits, 1);
    EXPECT_EQ(host.idle, 0);
    EXPECT_FALSE(loop.started());
    loop.menuClick(3, 1);   // a stopped loop performs nothing
    EXPECT_TRUE(runs.empty());
}

TEST_F(CommandLoopTest, NewSheetCancelledLeavesWithoutTheFinishingStep)
{
    EditorCommands().add(1, 3, [](CommandContext& c) { c.leaveRunFunction = true; });
    state::Project.SheetName.clear();
    loop.startSheet();
    EXPECT_EQ(host.idle, 0);
    state::Project.SheetName = "Sheet1";
    loop.startSheet();   // a current sheet: nothing happens
    EXPECT_EQ(loop.dispatchCount, 1);
}

TEST_F(CommandLoopTest, AUtilRedrawWhileACommandWaitsBecomesItsRefreshRequest)
{
    int refreshes = 0;
    EditorCommands().add(3, 2, [&](CommandContext&) {
        sheets::Editor.commandActive = 1;
        for (;;) {
            PointRequest q;
            GetGraphicPoint(q);
            if (q.toolCode == -1 && drawing::Redraw.refresh == drawing::RefreshRequest::RedrawAll) {
                ++refreshes;
                continue;
            }
            break;
        }
    });
    script.add([] { EXPECT_TRUE(PostRefreshRequest(drawing::RefreshRequest::RedrawAll)); });
    script.post(Ev(EvCancel));
    loop.menuClick(3, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(PostRefreshRequest(drawing::RefreshRequest::RedrawAll));   // idle: nothing to post to
    drawing::Redraw.refresh = drawing::RefreshRequest::None;
}
