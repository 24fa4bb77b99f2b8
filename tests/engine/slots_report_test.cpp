// The slots that windows and later start-up steps fill: one left empty tells the user which part is missing, the
// caller gets the answer of a cancelled step, and nothing is passed over in silence.
#include "drawing_test_support.h"

#include "details/LocatedDetailPlot.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "plot/PlotSheet.h"
#include "platform/Messages.h"
#include "beams/BeamEngine.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/GeneralCommands.h"
#include "sheets/locate/LocateServices.h"
#include "shell/CoveringHost.h"
#include "shell/Slot.h"
#include "drawing/fonts/Symbols.h"
#include "support/TestHost.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the user is told while one lives: a host that fills the message channel alone, so that every other entry
// is the reporting default.
struct ToldUser : shell::Host {
    ToldUser() : previous(shell::InstallHost(this)) {}
    ~ToldUser() override { shell::InstallHost(previous); }
    void tellUser(const std::string& t) override { texts.push_back(t); }
    bool names(const std::string& slot) const
    {
        for (const std::string& t : texts)
            if (t.size() >= slot.size() && t.compare(t.size() - slot.size(), slot.size(), slot) == 0) return true;
        return false;
    }
    std::vector<std::string> texts;
    shell::Host* previous = nullptr;
};

} // namespace

class SlotReport : public DrawingTest {};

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
             drawing::ShxTextRequest t;
             t.text = "A";
             t.height = t.width = 1;
             drawing::DrawKernelText(t);
         },
         {"drawShxText"}},
        {"a zoom", [] {
             drawing::Redraw.refresh = drawing::RefreshRequest::ZoomWindow;
             sheets::redraw::RefreshDrawing(sheets::Editor.picture);
             drawing::Redraw.refresh = drawing::RefreshRequest::None;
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
    shell::Slot<int(int)> twice{"twice"};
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
    sheets::records::SheetItemRecord gone = Item(4, {{5, 5}});
    gone.flag = '0';
    WriteSheet({Item(6, {{1, 1}}), Item(3, {{2, 2}}), gone, Item(6, {{3, 3}}), Item(5, {{4, 4}})});
    ToldUser told;
    EXPECT_TRUE(sheets::PackCurrentSheet(6));
    EXPECT_TRUE(told.texts.empty());
    EXPECT_EQ(platform::FileLen(state::Project.Path + "/Sheet1.Sht"), 3LL * sheets::records::SheetItemRecordLength);
    std::vector<int16_t> kinds;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems("Sheet1"))
        if (it.isLive()) kinds.push_back(it.kind);
    EXPECT_EQ(kinds, (std::vector<int16_t>{3, 5}));
}

// Every entry of the host, with nothing installed behind it, tells the user which window is missing (the prompt line
// and the entry's name, once until a host is installed again) and answers as a cancelled window: nothing chosen,
// nothing changed. So does every registration a window fills (the editor's command table, the point input's waiter
// and view, the beam design's message box): once until it is filled again. Reached the way the engine reaches it
// where there is such a way. The registrations the windows keep among themselves (the print buttons' services,
// the beam manager's beam editor) are tested with their windows.
TEST_F(SlotReport, EveryHostEntryAndRegistrationReportsWhenNothingIsInstalled)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    const std::string missing = "A part of the program this step needs is not installed, so nothing was drawn or stored here: ";
    // No window has filled the registrations: an empty command table, no waiter and no view of the point input.
    sheets::EditorCommands() = sheets::CommandRegistry{};
    sheets::Input().setWaiter(nullptr);
    sheets::Input().setView(nullptr);
    struct Case {
        const char* entry;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"pickSymbol", [] {
             const std::string list = std::string("ARROW") + '\x01' + "NORTH" + '\x01';
             int16_t position = 2, result = 0;
             std::string name = "NORTH";
             float sx = 2, sy = 3, rot = 45;
             drawing::fonts::PickSymbolFromList(position, 2, list, name, result, sx, sy, rot);
             EXPECT_EQ(result, 27);   // as Cancel
             EXPECT_EQ(name, "NORTH");
             EXPECT_FLOAT_EQ(sx, 2);
             EXPECT_FLOAT_EQ(rot, 45);
         }},
        {"pickBarDiameter", [] {
             float picked = 14;
             EXPECT_FALSE(shell::ThePickers().pickBarDiameter(12, picked));
             EXPECT_FLOAT_EQ(picked, 14);
         }},
        {"showPrintFile", [] { shell::TheMessages().showPrintFile("REPORT.TXT", 3); }},
        {"showStatusLines", [] { sheets::ShowStatusLines("one", "two"); }},
        {"showToolButtons", [] { sheets::ShowToolButtons("20,25,"); }},
        {"showPrintLabel", [] { sheets::ShowPrintLabel("ARROW"); }},
        {"setToolButtonState", [] { sheets::SetToolButtonState(20, 1); }},
        {"sheetChanged", [] { shell::TheSheetEditor().sheetChanged(); }},
        // The Locate commands' pickers: nothing chosen.
        {"pickBeam", [] {
             shell::BeamPick p;
             p.position = 2;
             EXPECT_FALSE(shell::ThePickers().pickBeam(p));
             EXPECT_EQ(p.position, 2);
         }},
        {"pickColumnGroup", [] {
             shell::GroupPick p;
             EXPECT_FALSE(shell::ThePickers().pickColumnGroup(p));
         }},
        {"pickFootingGroup", [] {
             shell::GroupPick p;
             EXPECT_FALSE(shell::ThePickers().pickFootingGroup(p));
         }},
        // The sheet editor's dialogs and questions, the way its commands ask them: Cancel, No, nothing changed.
        {"fieldInput", [] {
             int16_t accepted = 1, count = 1;
             PromptArray labels(2), texts(2), templates(2), extra(2);
             std::vector<float> values{0, 7};
             sheets::FieldInput(accepted, count, labels, values, texts, templates, extra);
             EXPECT_EQ(accepted, 0);
             EXPECT_FLOAT_EQ(values[1], 7);
         }},
        {"pickPenColor", [] {
             float width = 0.3f;
             int32_t pen = 5;
             EXPECT_FALSE(sheets::PickPenColor(3, width, pen));
             EXPECT_EQ(pen, 5);
             EXPECT_FLOAT_EQ(width, 0.3f);
         }},
        {"pickLineType", [] {
             int16_t type = 3;
             sheets::PickLineType(type);
             EXPECT_EQ(type, 3);
         }},
        {"confirmYesNo", [] {
             int16_t answer = 9;
             sheets::ConfirmYesNo(answer);
             EXPECT_EQ(answer, 0);
         }},
        {"askYesNo", [] {
             int16_t answer = 9;
             sheets::AskYesNo("Delete?", answer);
             EXPECT_EQ(answer, 0);
         }},
        {"pickFromPopupList", [] {
             int16_t result = 0, index = 2;
             sheets::PickFromPopupList(result, index, 2, {"", "A", "B"}, "Choose");
             EXPECT_EQ(result, 27);
             EXPECT_EQ(index, 2);
         }},
        {"pickFromItemMenu", [] {
             std::array<std::string, 16> items{};
             items[1] = "ROMAN";
             int selection = 0, cancelled = 0;
             sheets::PickFromItemMenu(items, selection, cancelled);
             EXPECT_EQ(cancelled, 1);
         }},
        {"inputText", [] {
             std::string text = "kept";
             EXPECT_FALSE(sheets::InputText("t", "l", text, sheets::TextInput(10)));
             EXPECT_EQ(text, "kept");
         }},
        {"editTextFile", [] { sheets::EditTextFile("NOTES.TXT"); }},
        // The zoom of a redraw: the picture is left as it is.
        {"zoomAndRedraw", [] {
             drawing::Redraw.refresh = drawing::RefreshRequest::ZoomWindow;
             sheets::redraw::RefreshDrawing(sheets::Editor.picture);
             drawing::Redraw.refresh = drawing::RefreshRequest::None;
         }},
        // The beam's way on to the bars.
        {"reopenBeamEditor", [] { shell::TheDesignWindows().reopenBeamEditor(); }},
        {"openBarEditor", [] { EXPECT_FALSE(shell::TheDesignWindows().openBarEditor()); }},
        {"openShearDesign", [] { shell::TheDesignWindows().openShearDesign(true); }},
        // The registrations. The editor's loop started on an empty command table; a choice whose command is not
        // there runs nothing.
        {"EditorCommands", [] {
             sheets::LoopHost window;
             sheets::CommandLoop loop(window);
             loop.setStarted(true);
         }},
        {"EditorCommands 3.2", [] {
             sheets::InputMode mode = sheets::InputMode::Draw;
             sheets::CommandContext context{mode};
             EXPECT_FALSE(sheets::EditorCommands().run(3, 2, context));
         }},
        // A point asked for with no waiter: answered at once as an interruption.
        {"pointInputWaiter", [] {
             sheets::PointRequest q;
             sheets::GetGraphicPoint(q);
             EXPECT_EQ(q.result, -1);
             EXPECT_EQ(q.keyCode, 27);
         }},
        // With a waiter and no view: the point is still taken, with nothing shown.
        {"pointInputView", [] {
             sheets::ScriptedWaiter script;
             sheets::InputEvent click;
             click.kind = sheets::EvPoint;
             click.keyCode = 32;
             script.post(click);
             sheets::ScopedWaiter waiting(&script);
             sheets::PointRequest q;
             sheets::GetGraphicPoint(q);
             EXPECT_EQ(q.result, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ToldUser told;
        c.call();
        c.call();   // told once, not once per call
        ASSERT_EQ(told.texts.size(), 1u);
        EXPECT_EQ(told.texts[0], missing + c.entry);
    }
    // The graphics message box, missing, still hands its text on to the message channel; so does the beam
    // design's, here with the message of a beam file that cannot be read.
    {
        ToldUser told;
        sheets::ShowMessage("The sheet is full");
        EXPECT_EQ(told.texts, (std::vector<std::string>{missing + "showMessage", "The sheet is full"}));
    }
    {
        ToldUser told;
        beams::BeamEngine engine(beams::BeamJob{});   // no file open, no hooks
        EXPECT_EQ(engine.analyse().status, beams::AnalysisStatus::FileError);
        ASSERT_EQ(told.texts.size(), 2u);
        EXPECT_EQ(told.texts[0], missing + "beamMessage");
        EXPECT_FALSE(told.texts[1].empty());
        EXPECT_EQ(engine.analyse().status, beams::AnalysisStatus::FileError);
        EXPECT_EQ(told.texts, (std::vector<std::string>{told.texts[0], told.texts[1], told.texts[1]}));
    }
    // Letting window events through asks for no window: with none there are no events, and nothing is told.
    {
        ToldUser told;
        shell::TheSheetEditor().processEvents();
        EXPECT_TRUE(told.texts.empty());
    }
    // A host installed again arms the report anew.
    {
        ToldUser told;
        shell::TheSheetEditor().sheetChanged();
        EXPECT_EQ(told.texts, std::vector<std::string>{missing + "sheetChanged"});
    }
}

// The one message channel: the runtime's messages, the steel store's and the vector fonts' all reach the host's
// tellUser; with no host at all a message, and a missing window, go to the log (standard error) as they stand.
TEST_F(SlotReport, TheRuntimesMessagesReachTheHostAndWithoutOneTheLog)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    {
        TestHost host;
        platform::TellUser("from the runtime");
        shell::TellUser("from the engine");
        EXPECT_EQ(host.told, (std::vector<std::string>{"from the runtime", "from the engine"}));
        // A window that shows the messages over itself for a while, and hands the rest on.
        std::vector<std::string> overWindow;
        {
            shell::ScopedMessages scoped([&](const std::string& t) { overWindow.push_back(t); });
            platform::TellUser("while open");
            float picked = 0;
            host.onPickBarDiameter = [](float, float& p) {
                p = 20;
                return true;
            };
            EXPECT_TRUE(shell::ThePickers().pickBarDiameter(12, picked));
            EXPECT_FLOAT_EQ(picked, 20);
        }
        platform::TellUser("after");
        EXPECT_EQ(overWindow, std::vector<std::string>{"while open"});
        EXPECT_EQ(host.told.back(), "after");
        EXPECT_EQ(host.told.size(), 3u);
    }
    // Nothing is installed any more: the reporting default answers.
    ASSERT_EQ(shell::InstallHost(nullptr), nullptr);
    testing::internal::CaptureStderr();
    platform::TellUser("to the log");
    shell::TheSheetEditor().showToolButtons("20,");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "to the log\nA part of the program this step needs is not installed, so nothing was drawn or stored "
                   "here: showToolButtons\n");
}
