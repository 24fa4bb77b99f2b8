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
#include <memory>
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

// Every entry of the host, and every registration a window fills, in one table. With nothing installed behind it
// each tells the user which window or part is missing (the prompt line and the entry's name, once until a host is
// installed or the registration filled again) and answers as a cancelled window: nothing chosen, nothing changed.
// Every entry of the host is also passed on, as it was asked, by each host made over another (a bare covering
// host, a window's ScopedMessages, the tests' host covering the program's) to the host it covers, and its answer
// comes back; the tests' host, covering nothing, answers as cancelled and reports nothing. Reached the way the
// engine reaches it where there is such a way. The registrations the windows keep among themselves (the print
// buttons' services, the beam manager's beam editor) are tested with their windows.
TEST_F(SlotReport, EveryHostEntryIsPassedOnAndEveryEntryAndRegistrationReportsWhenEmpty)
{
    std::filesystem::create_directories(program.file("ENGLISH"));
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT", program.file("ENGLISH/EGNRL.TXT"));
    const std::string missing = "A part of the program this step needs is not installed, so nothing was drawn or stored here: ";
    // No window has filled the registrations: an empty command table, no waiter and no view of the point input.
    sheets::EditorCommands() = sheets::CommandRegistry{};
    sheets::Input().setWaiter(nullptr);
    sheets::Input().setView(nullptr);
    // The entries the host below answered, each checking that it was asked as the engine asked.
    std::vector<std::string> heard;
    auto hear = [&heard](const char* entry) { heard.emplace_back(entry); };
    struct Case {
        const char* entry;
        // Asks the entry; answered: whether the host below gives the answer `answer` sets, else a cancelled one.
        std::function<void(bool answered)> ask;
        // Sets the answer of the host below (a test host); none for a registration, which no host passes on.
        std::function<void(TestHost& below)> answer;
        bool reports = true;                      // with nothing installed: told that it is missing
        std::vector<std::string> toldEachTime{};  // with nothing installed: told on every call besides
    };
    const std::vector<Case> cases = {
        // ---- messages ----
        {"tellUser", [](bool) { shell::TellUser("The file could not be read"); },
         [&](TestHost& h) {
             h.onTellUser = [&](const std::string& t) {
                 hear("tellUser");
                 EXPECT_EQ(t, "The file could not be read");
             };
         },
         false, {"The file could not be read"}},
        // The graphics message box, missing, still hands its text on to the message channel.
        {"showMessage", [](bool) { sheets::ShowMessage("The sheet is full"); },
         [&](TestHost& h) {
             h.onShowMessage = [&](const std::string& t) {
                 hear("showMessage");
                 EXPECT_EQ(t, "The sheet is full");
             };
         },
         true, {"The sheet is full"}},
        {"askYesNo", [](bool answered) {
             int16_t answer = 9;
             sheets::AskYesNo("Delete?", answer);
             EXPECT_EQ(answer, answered ? 1 : 0);   // else as No
         },
         [&](TestHost& h) {
             h.onAskYesNo = [&](const std::string& t, int16_t& answer) {
                 hear("askYesNo");
                 EXPECT_EQ(t, "Delete?");
                 answer = 1;
             };
         }},
        {"confirmYesNo", [](bool answered) {
             int16_t answer = 9;
             sheets::ConfirmYesNo(answer);
             EXPECT_EQ(answer, answered ? 1 : 0);
         },
         [&](TestHost& h) {
             h.onConfirmYesNo = [&](int16_t& answer) {
                 hear("confirmYesNo");
                 answer = 1;
             };
         }},
        {"showPrintFile", [](bool) { shell::TheMessages().showPrintFile("REPORT.TXT", 3); },
         [&](TestHost& h) {
             h.onShowPrintFile = [&](const std::string& path, int headLines) {
                 hear("showPrintFile");
                 EXPECT_EQ(path, "REPORT.TXT");
                 EXPECT_EQ(headLines, 3);
             };
         }},
        // ---- pickers: nothing chosen ----
        {"pickSymbol", [](bool answered) {
             const std::string list = std::string("ARROW") + '\x01' + "NORTH" + '\x01';
             int16_t position = 2, result = 9;
             std::string name = "NORTH";
             float sx = 2, sy = 3, rot = 45;
             drawing::fonts::PickSymbolFromList(position, 2, list, name, result, sx, sy, rot);
             EXPECT_EQ(result, answered ? 0 : 27);   // else as Cancel
             EXPECT_EQ(name, answered ? "ARROW" : "NORTH");
             EXPECT_EQ(position, answered ? 1 : 2);
             EXPECT_FLOAT_EQ(sx, answered ? 4 : 2);
             EXPECT_FLOAT_EQ(rot, answered ? 90 : 45);
         },
         [&](TestHost& h) {
             h.onPickSymbol = [&](shell::SymbolPickRequest& r) {
                 hear("pickSymbol");
                 EXPECT_EQ(r.position, 2);
                 EXPECT_EQ(r.names, (std::vector<std::string>{"", "ARROW", "NORTH"}));
                 r.name = "ARROW";
                 r.scaleX = 4;
                 r.rotation = 90;
                 return true;
             };
         }},
        {"pickBarDiameter", [](bool answered) {
             float picked = 14;
             EXPECT_EQ(shell::ThePickers().pickBarDiameter(12, picked), answered);
             EXPECT_FLOAT_EQ(picked, answered ? 16 : 14);
         },
         [&](TestHost& h) {
             h.onPickBarDiameter = [&](float current, float& picked) {
                 hear("pickBarDiameter");
                 EXPECT_FLOAT_EQ(current, 12);
                 picked = 16;
                 return true;
             };
         }},
        // The Locate commands' pickers.
        {"pickBeam", [](bool answered) {
             shell::BeamPick p;
             p.position = 2;
             EXPECT_EQ(shell::ThePickers().pickBeam(p), answered);
             EXPECT_EQ(p.position, answered ? 3 : 2);
         },
         [&](TestHost& h) {
             h.onPickBeam = [&](shell::BeamPick& p) {
                 hear("pickBeam");
                 EXPECT_EQ(p.position, 2);
                 p.position = 3;
                 return true;
             };
         }},
        {"pickColumnGroup", [](bool answered) {
             shell::GroupPick p;
             p.label = "C1";
             EXPECT_EQ(shell::ThePickers().pickColumnGroup(p), answered);
             EXPECT_EQ(p.position, answered ? 4 : 0);
         },
         [&](TestHost& h) {
             h.onPickColumnGroup = [&](shell::GroupPick& p) {
                 hear("pickColumnGroup");
                 EXPECT_EQ(p.label, "C1");
                 p.position = 4;
                 return true;
             };
         }},
        {"pickFootingGroup", [](bool answered) {
             shell::GroupPick p;
             p.label = "F1";
             EXPECT_EQ(shell::ThePickers().pickFootingGroup(p), answered);
             EXPECT_EQ(p.position, answered ? 5 : 0);
         },
         [&](TestHost& h) {
             h.onPickFootingGroup = [&](shell::GroupPick& p) {
                 hear("pickFootingGroup");
                 EXPECT_EQ(p.label, "F1");
                 p.position = 5;
                 return true;
             };
         }},
        // ---- the sheet editor's window, the way its commands ask it: Cancel, No, nothing changed ----
        {"fieldInput", [](bool answered) {
             int16_t accepted = 1, count = 1;
             state::PromptArray labels(2), texts(2), templates(2), extra(2);
             labels[1] = "Height";
             std::vector<float> values{0, 7};
             sheets::FieldInput(accepted, count, labels, values, texts, templates, extra);
             EXPECT_EQ(accepted, answered ? 1 : 0);
             EXPECT_FLOAT_EQ(values[1], answered ? 8 : 7);
         },
         [&](TestHost& h) {
             h.onFieldInput = [&](int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                                  state::PromptArray&, state::PromptArray&, state::PromptArray&) {
                 hear("fieldInput");
                 EXPECT_EQ(count, 1);
                 EXPECT_EQ(labels[1], "Height");
                 values[1] = 8;
                 accepted = 1;
             };
         }},
        {"pickPenColor", [](bool answered) {
             float width = 0.3f;
             int32_t pen = 5;
             EXPECT_EQ(sheets::PickPenColor(3, width, pen), answered);
             EXPECT_EQ(pen, answered ? 9 : 5);
             EXPECT_FLOAT_EQ(width, answered ? 0.5f : 0.3f);
         },
         [&](TestHost& h) {
             h.onPickPenColor = [&](int16_t mode, float& width, int32_t& pen) {
                 hear("pickPenColor");
                 EXPECT_EQ(mode, 3);
                 width = 0.5f;
                 pen = 9;
                 return true;
             };
         }},
        {"pickLineType", [](bool answered) {
             int16_t type = 3;
             sheets::PickLineType(type);
             EXPECT_EQ(type, answered ? 4 : 3);
         },
         [&](TestHost& h) {
             h.onPickLineType = [&](int16_t& type) {
                 hear("pickLineType");
                 EXPECT_EQ(type, 3);
                 type = 4;
             };
         }},
        {"pickFromPopupList", [](bool answered) {
             int16_t result = 9, index = 2;
             sheets::PickFromPopupList(result, index, 2, {"", "A", "B"}, "Choose");
             EXPECT_EQ(result, answered ? 0 : 27);
             EXPECT_EQ(index, answered ? 1 : 2);
         },
         [&](TestHost& h) {
             h.onPickFromPopupList = [&](int16_t& result, int16_t& index, int16_t count,
                                         const std::vector<std::string>& options, const std::string& caption) {
                 hear("pickFromPopupList");
                 EXPECT_EQ(count, 2);
                 EXPECT_EQ(options, (std::vector<std::string>{"", "A", "B"}));
                 EXPECT_EQ(caption, "Choose");
                 result = 0;
                 index = 1;
             };
         }},
        {"pickFromItemMenu", [](bool answered) {
             std::array<std::string, 16> items{};
             items[1] = "ROMAN";
             int selection = 0, cancelled = 0;
             sheets::PickFromItemMenu(items, selection, cancelled);
             EXPECT_EQ(cancelled, answered ? 0 : 1);
             EXPECT_EQ(selection, answered ? 1 : 0);
         },
         [&](TestHost& h) {
             h.onPickFromItemMenu = [&](const std::array<std::string, 16>& items, int& selection, int&) {
                 hear("pickFromItemMenu");
                 EXPECT_EQ(items[1], "ROMAN");
                 selection = 1;
             };
         }},
        {"inputText", [](bool answered) {
             std::string text = "kept";
             EXPECT_EQ(sheets::InputText("t", "l", text, sheets::TextInput(10)), answered);
             EXPECT_EQ(text, answered ? "typed" : "kept");
         },
         [&](TestHost& h) {
             h.onInputText = [&](const std::string& title, const std::string& label, std::string& text,
                                 const shell::InputFormat& format) {
                 hear("inputText");
                 EXPECT_EQ(title + label + text, "tlkept");
                 EXPECT_EQ(format.length, 10);
                 text = "typed";
                 return true;
             };
         }},
        {"editTextFile", [](bool) { sheets::EditTextFile("NOTES.TXT"); },
         [&](TestHost& h) {
             h.onEditTextFile = [&](const std::string& path) {
                 hear("editTextFile");
                 EXPECT_EQ(path, "NOTES.TXT");
             };
         }},
        // The zoom of a redraw: the picture is left as it is.
        {"zoomAndRedraw", [](bool) {
             drawing::Redraw.refresh = drawing::RefreshRequest::ZoomWindow;
             sheets::redraw::RefreshDrawing(sheets::Editor.picture);
             drawing::Redraw.refresh = drawing::RefreshRequest::None;
         },
         [&](TestHost& h) {
             h.onZoomAndRedraw = [&](int16_t mode, int16_t&) {
                 hear("zoomAndRedraw");
                 EXPECT_EQ(mode, 1);
             };
         }},
        // Letting window events through asks for no window: with none there are no events, and nothing is told.
        {"processEvents", [](bool) { shell::TheSheetEditor().processEvents(); },
         [&](TestHost& h) { h.onProcessEvents = [&] { hear("processEvents"); }; }, false},
        {"showStatusLines", [](bool) { sheets::ShowStatusLines("one", "two", 1); },
         [&](TestHost& h) {
             h.onShowStatusLines = [&](const std::string& line1, const std::string& line2, int rightAligned) {
                 hear("showStatusLines");
                 EXPECT_EQ(line1 + "|" + line2, "one|two");
                 EXPECT_EQ(rightAligned, 1);
             };
         }},
        {"showToolButtons", [](bool) { sheets::ShowToolButtons("20,25,"); },
         [&](TestHost& h) {
             h.onShowToolButtons = [&](const std::string& codes) {
                 hear("showToolButtons");
                 EXPECT_EQ(codes, "20,25,");
             };
         }},
        {"showPrintLabel", [](bool) { sheets::ShowPrintLabel("ARROW"); },
         [&](TestHost& h) {
             h.onShowPrintLabel = [&](const std::string& text) {
                 hear("showPrintLabel");
                 EXPECT_EQ(text, "ARROW");
             };
         }},
        {"setToolButtonState", [](bool) { sheets::SetToolButtonState(20, 1); },
         [&](TestHost& h) {
             h.onSetToolButtonState = [&](int code, int state) {
                 hear("setToolButtonState");
                 EXPECT_EQ(code * 10 + state, 201);
             };
         }},
        {"sheetChanged", [](bool) { shell::TheSheetEditor().sheetChanged(); },
         [&](TestHost& h) { h.onSheetChanged = [&] { hear("sheetChanged"); }; }},
        // ---- the design windows: the beam's way on to the bars ----
        {"reopenBeamEditor", [](bool) { shell::TheDesignWindows().reopenBeamEditor(); },
         [&](TestHost& h) { h.onReopenBeamEditor = [&] { hear("reopenBeamEditor"); }; }},
        {"openBarEditor", [](bool answered) { EXPECT_EQ(shell::TheDesignWindows().openBarEditor(), answered); },
         [&](TestHost& h) {
             h.onOpenBarEditor = [&] {
                 hear("openBarEditor");
                 return true;
             };
         }},
        {"openShearDesign", [](bool) { shell::TheDesignWindows().openShearDesign(true); },
         [&](TestHost& h) {
             h.onOpenShearDesign = [&](bool longDeflectionDue) {
                 hear("openShearDesign");
                 EXPECT_TRUE(longDeflectionDue);
             };
         }},
        // ---- the registrations ----
        // The editor's loop started on an empty command table; a choice whose command is not there runs nothing.
        {"EditorCommands", [](bool) {
             sheets::LoopHost window;
             sheets::CommandLoop loop(window);
             loop.setStarted(true);
         },
         nullptr},
        {"EditorCommands 3.2", [](bool) {
             sheets::InputMode mode = sheets::InputMode::Draw;
             sheets::CommandContext context{mode};
             EXPECT_FALSE(sheets::EditorCommands().run(3, 2, context));
         },
         nullptr},
        // A point asked for with no waiter: answered at once as an interruption.
        {"pointInputWaiter", [](bool) {
             sheets::PointRequest q;
             sheets::GetGraphicPoint(q);
             EXPECT_EQ(q.result, -1);
             EXPECT_EQ(q.keyCode, 27);
         },
         nullptr},
        // With a waiter and no view: the point is still taken, with nothing shown.
        {"pointInputView", [](bool) {
             sheets::ScriptedWaiter script;
             sheets::InputEvent click;
             click.kind = sheets::EvPoint;
             click.keyCode = 32;
             script.post(click);
             sheets::ScopedWaiter waiting(&script);
             sheets::PointRequest q;
             sheets::GetGraphicPoint(q);
             EXPECT_EQ(q.result, 1);
         },
         nullptr},
    };
    // The hosts made over another, each over the test host below; the messages a window shows over itself.
    std::vector<std::string> overWindow;
    struct Cover {
        const char* what;
        std::function<std::unique_ptr<shell::Host>()> make;
        bool keepsMessages;   // the message channel ends at it
    };
    const std::vector<Cover> covers = {
        {"a covering host", [] { return std::make_unique<shell::CoveringHost>(); }, false},
        {"ScopedMessages", [&] {
             return std::make_unique<shell::ScopedMessages>([&](const std::string& t) { overWindow.push_back(t); });
         },
         true},
        {"TestHost::Covering", [] { return std::make_unique<TestHost>(TestHost::Covering); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        {
            // Nothing installed but the message channel: reported once, not once per call, and cancelled.
            ToldUser told;
            std::vector<std::string> expected;
            if (c.reports) expected.push_back(missing + c.entry);
            for (int call = 0; call < 2; ++call) {
                c.ask(false);
                expected.insert(expected.end(), c.toldEachTime.begin(), c.toldEachTime.end());
                EXPECT_EQ(told.texts, expected);
            }
        }
        if (!c.answer) continue;
        {
            // The tests' host answering nothing: cancelled, and no missing window told.
            TestHost quiet;
            c.ask(false);
            EXPECT_EQ(quiet.told, c.entry == std::string("tellUser") ? c.toldEachTime : std::vector<std::string>{});
        }
        for (const Cover& cover : covers) {
            if (cover.keepsMessages && c.entry == std::string("tellUser")) continue;
            SCOPED_TRACE(cover.what);
            TestHost below;
            c.answer(below);
            const std::unique_ptr<shell::Host> over = cover.make();
            heard.clear();
            c.ask(true);
            EXPECT_EQ(heard, std::vector<std::string>{c.entry});
            EXPECT_TRUE(below.told.empty() || c.entry == std::string("tellUser"));
        }
    }
    // The message channel ends at a window that shows the messages over itself and at the tests' host.
    {
        TestHost below;
        {
            shell::ScopedMessages scoped([&](const std::string& t) { overWindow.push_back(t); });
            shell::TellUser("over the window");
        }
        {
            TestHost covering(TestHost::Covering);
            shell::TellUser("kept by the test");
            EXPECT_EQ(covering.told, std::vector<std::string>{"kept by the test"});
        }
        EXPECT_TRUE(below.told.empty());
        EXPECT_EQ(overWindow, std::vector<std::string>{"over the window"});
    }
    // The beam design's message box, missing, hands its text on to the message channel, here with the message of
    // a beam file that cannot be read.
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
