// The slots that windows and later start-up steps fill: one left empty tells the user which part is missing, the
// caller gets the answer of a cancelled step, and nothing is passed over in silence.
#include "drawing_test_support.h"

#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "plot/PlotSheet.h"
#include "platform/Messages.h"
#include "sheets/EditorUi.h"
#include "sheets/GeneralCommands.h"
#include "sheets/locate/LocateServices.h"
#include "shell/Slot.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the user is told while one lives.
struct ToldUser {
    ToldUser()
    {
        previous = rt::SetUserMessageHandler([this](const std::string& t) { texts.push_back(t); });
    }
    ~ToldUser() { rt::SetUserMessageHandler(previous); }
    bool names(const std::string& slot) const
    {
        for (const std::string& t : texts)
            if (t.size() >= slot.size() && t.compare(t.size() - slot.size(), slot.size(), slot) == 0) return true;
        return false;
    }
    std::vector<std::string> texts;
    rt::UserMessageHandler previous;
};

} // namespace

class SlotReport : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        keepUi = sheets::Ui();
        keepServices = sheets::locate::LocateServices();
        sheets::Ui() = sheets::EditorUi{};
    }
    void TearDown() override
    {
        sheets::Ui() = keepUi;
        sheets::locate::LocateServices() = keepServices;
        DrawingTest::TearDown();
    }
    sheets::EditorUi keepUi;
    sheets::locate::Services keepServices;
};

// Each kind of slot, empty, through the routine that calls it: the user is told the slot's name, and the caller
// gets what a cancelled or missing step gives.
TEST_F(SlotReport, AnEmptySlotTellsTheUserWhichPartIsMissing)
{
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> slotNames;
    };
    const std::vector<Case> cases = {
        {"a vector text", [] {
             drw::ShxTextRequest t;
             t.text = "A";
             t.height = t.width = 1;
             drw::DrawKernelText(t);
         },
         {"drawShxText"}},
        {"a zoom", [] {
             drw::Redraw.refresh = drw::RefreshRequest::ZoomWindow;
             drw::RefreshDrawing();
             drw::Redraw.refresh = drw::RefreshRequest::None;
         },
         {"zoomAndRedraw"}},
        {"the editor's dialogs", [] {
             std::string text = "kept";
             EXPECT_FALSE(sheets::InputText("t", "l", text, sheets::TextInput(10)));
             EXPECT_EQ(text, "kept");
             int16_t answer = 9;
             sheets::ConfirmYesNo(answer);
             EXPECT_EQ(answer, 0);   // as No
             float width = 0.3f;
             int32_t pen = 5;
             EXPECT_FALSE(sheets::PickPenColor(3, width, pen));
             EXPECT_EQ(pen, 5);
         },
         {"inputText", "confirmYesNo", "pickPenColor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToldUser told;
        c.call();
        for (const std::string& slot : c.slotNames) EXPECT_TRUE(told.names(slot)) << slot;
    }
}

// Filled, a slot says nothing; empty, it tells once and not once per item, until it is filled or emptied again.
// The text is the prompt line that says a part is missing, then the slot's name.
TEST_F(SlotReport, AnEmptySlotTellsOnceUntilItIsSetAgain)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    svc::Slot<int(int)> twice{"twice"};
    ToldUser told;
    EXPECT_EQ(twice(4), 0);
    EXPECT_EQ(twice(5), 0);
    EXPECT_FALSE(twice.ready());
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0],
              "A part of the program this step needs is not installed, so nothing was drawn or stored here: twice");
    twice = [](int v) { return 2 * v; };
    EXPECT_TRUE(twice.ready());
    EXPECT_EQ(twice(4), 8);
    EXPECT_EQ(told.texts.size(), 1u);
    twice = nullptr;
    EXPECT_EQ(twice(4), 0);
    EXPECT_EQ(told.texts.size(), 2u);
}

// Delete all of the General commands (Symbols, texts, notes, titles, the north arrow) packs the sheet by a plain
// call: with nothing installed the items of the kind and the deleted items leave the file, the others stay in
// their order, and nobody is told of a missing part.
TEST_F(SlotReport, DeleteAllPacksTheSheetWithNothingInstalled)
{
    drw::SheetItem gone = Item(4, {{5, 5}});
    gone.flag = '0';
    WriteSheet({Item(6, {{1, 1}}), Item(3, {{2, 2}}), gone, Item(6, {{3, 3}}), Item(5, {{4, 4}})});
    ToldUser told;
    EXPECT_TRUE(sheets::PackCurrentSheet(6));
    EXPECT_TRUE(told.texts.empty());
    EXPECT_EQ(rt::FileLen(state::Project.Path + "/Sheet1.Sht"), 3LL * drw::SheetItemRecordLength);
    std::vector<int16_t> kinds;
    for (const drw::SheetItem& it : drw::ReadSheetItems("Sheet1"))
        if (it.isLive()) kinds.push_back(it.kind);
    EXPECT_EQ(kinds, (std::vector<int16_t>{3, 5}));
}
