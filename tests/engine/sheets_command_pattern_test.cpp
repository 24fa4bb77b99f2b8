// The pattern of every sheet command: the sheet file open for the whole command and closed at its end, each
// click stored as a new item, a view change carried out with the command's own items drawn again, and the
// command ended by a stop request.
#include "sheets_test_support.h"

#include "sheets/CommandPattern.h"
#include "sheets/View.h"

using namespace sheets;
using namespace sheets::records;

class CommandPatternTest : public SheetsTest {};

TEST_F(CommandPatternTest, AHandMadeCommandStoresPointsAndEndsCleanly)
{
    SaveWindows(0, 0, 100, 50);
    std::vector<std::string> tools;
    host.onShowToolButtons = [&](const std::string& list) { tools.push_back(list); };
    int redrawsOfOwnItems = 0, fileNo = 0;
    script.post(Typed(10, 20));
    script.add([] { EXPECT_TRUE(PostRefreshRequest(drawing::RefreshRequest::Clear)); });   // Util / clear screen while the command waits
    script.post(Typed(30, 40));
    script.post(Ev(EvStopKey));
    {
        SheetCommand cmd(187, 55);
        fileNo = cmd.file().fileNo();
        EXPECT_TRUE(platform::IsOpen(fileNo));
        EXPECT_EQ(sheets::Editor.commandActive, 1);
        for (;;) {
            PointRequest q;
            if (!cmd.ask(q, "07,45,", cmd.prompt(239))) break;
            if (q.keyCode == 27) break;
            if (q.toolCode != 0) {
                if (!cmd.viewRequest([&] { ++redrawsOfOwnItems; })) break;
                continue;
            }
            NewSheetItem();
            SheetItem.kind = sheets::records::KindImage;
            SheetItem.subtype = 6;
            SheetItem.pointCount = 1;
            SheetItem.x[1] = q.pointX;
            SheetItem.y[1] = q.pointY;
            cmd.file().append();
        }
    }
    EXPECT_FALSE(platform::IsOpen(fileNo));
    EXPECT_EQ(drawing::Redraw.stopRequest, 2);
    EXPECT_EQ(redrawsOfOwnItems, 1);
    EXPECT_EQ(tools.back(), "07,45,");
    std::vector<std::pair<float, float>> stored;
    sheets::redraw::ForEachSheetItem(sheets::records::KindImage, [&](const sheets::records::SheetItemRecord& it) {
        stored.emplace_back(it.x[1], it.y[1]);
        return true;
    });
    EXPECT_EQ(stored, (std::vector<std::pair<float, float>>{{10, 20}, {30, 40}}));
    drawing::Redraw.stopRequest = 0;
    sheets::Editor.commandActive = 0;
}
