/*
 * Each host callback is replaced by a lambda that logs what the command asked and replies from a
 * queue or flag the test filled beforehand. A dialog whose queue is empty is cancelled, so a test
 * lists only the answers it wants given. SetUp prepares the prompt folder, drawing state and hooks
 * before the test body runs, and TearDown puts back globals that would otherwise leak into the
 * next test. The static readers go back to the sheet file, so a test can compare what was stored
 * with what was drawn.
 */
#pragma once
// The General commands of the sheet editor under test: the sheet-editor fixture with the shipped prompt files,
// a symbol library of one arrow, the vector text caught by its hook and the placed symbols seen on the picture, and
// scripted answers for every dialog the commands ask (text boxes, field pages, lists, yes/no, the symbol picker).
#include "sheets_test_support.h"

#include "drawing/DrawingHooks.h"
#include "drawing/fonts/Symbols.h"
#include "sheets/redraw/Notes.h"
#include "sheets/redraw/TitleBlocks.h"
#include "sheets/SheetOperations.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/GeneralCommands.h"
#include "sheets/ItemGeometry.h"
#include "sheets/SymbolsCommand.h"
#include "sheets/records/SheetItemFile.h"
#include "state/Settings.h"

#include <deque>
#include <filesystem>
#include <optional>

class GeneralCommandTest : public SheetsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use state::Program.Path and
        // host, which this class does not set itself.
        SheetsTest::SetUp();
        keepLanguage = state::Settings.LanguageName;
        state::Settings.LanguageName = "English";
        namespace fs = std::filesystem;
        // copy_file does not create folders, so the target must exist first; create_directories
        // accepts one that is already there.
        fs::create_directories(state::Program.Path + "/ENGLISH");
        for (const char* f : {"EGRPGNRL.TXT", "EGNRL.TXT", "EGLBLPRM.TXT"})
            fs::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/" + f, state::Program.Path + "/ENGLISH/" + f,
                          fs::copy_options::overwrite_existing);
        state::Prompts.Graphics[3] = "Choose one:";
        state::Prompts.Graphics[5] = "No symbols";
        state::Prompts.Graphics[6] = "No notes";
        sheets::Editor.sheetTextScale = 1;
        drawing::Fonts.defaultSlot = 1;
        for (auto& a : drawing::Drawing.attributes) a.fill(0);
        SaveWindows(0, 0, 100, 50);

        drawing::Hooks().drawShxText = [this](drawing::ShxTextRequest& t) { texts.push_back(t); };
        drawing::Hooks().titleFieldTexts = [](const std::vector<std::string>&) {
            drawing::TitleFieldTexts t;
            t.companyName = "ACME";
            t.companyAddress = "ADDR";
            t.companyTelFax = "TEL";
            // The title arrays are read from index 1: titleLines[1] is "T1" and titleLines[8] is
            // "T8". The lists below start with an empty string for the same reason, so that
            // dates[1] is "D1".
            for (int i = 1; i <= 8; ++i) t.titleLines[static_cast<std::size_t>(i)] = "T" + std::to_string(i);
            t.dates = {"", "D1", "D2"};
            t.headerLines = {"", "H1", "H2", "H3"};
            t.sheetTitles = {"", "S1", "S2", "S3"};
            return t;
        };

        TestHost& ui = host;
        ui.onInputText = [this](const std::string&, const std::string& label, std::string& text, const sheets::InputFormat& format) {
            EXPECT_GE(format.length, 1) << "a box with no room for its answer";
            // Logged before text is overwritten, so the part after the bar is the default the
            // command offered, even when the box is then cancelled.
            asked.push_back(label + "|" + text);
            // A queued nullopt is used up and cancels one box; an empty queue cancels every
            // further one. With {"A", nullopt} the first box gets "A" and the second is cancelled,
            // as is a third.
            if (textAnswers.empty() || !textAnswers.front()) {
                if (!textAnswers.empty()) textAnswers.pop_front();
                return false;
            }
            text = *textAnswers.front();
            textAnswers.pop_front();
            return true;
        };
        ui.onFieldInput = [this](int16_t& accepted, int16_t& count, state::PromptArray& labels, std::vector<float>& values,
                               state::PromptArray&, state::PromptArray& templates, state::PromptArray&) {
            // Slot 0 of the prompt arrays is skipped: a count of 2 copies elements 1 and 2.
            fieldPages.push_back({labels.begin() + 1, labels.begin() + 1 + count});
            fieldTemplates.push_back({templates.begin() + 1, templates.begin() + 1 + count});
            // Cleared first, so both early returns below leave the page cancelled: no answer
            // queued, or an empty vector queued to cancel just this page.
            accepted = 0;
            if (fieldAnswers.empty()) return;
            const std::vector<float> a = fieldAnswers.front();
            fieldAnswers.pop_front();
            if (a.empty()) return;
            // An answer {5, 7} lands in values[1] and values[2]. It may be shorter than the page,
            // which keeps the remaining defaults, but values must have a slot for each number
            // given.
            for (std::size_t i = 0; i < a.size(); ++i) values[i + 1] = a[i];
            accepted = 1;
        };
        ui.onConfirmYesNo = [this](int16_t& answer) { answer = confirmAnswer ? 1 : 0; };
        ui.onShowMessage = [this](const std::string& t) { messages.push_back(t); };
        ui.onPickFromPopupList = [this](int16_t& result, int16_t& index, int16_t count,
                                      const std::vector<std::string>& options, const std::string& caption) {
            lists.push_back(caption);
            listOptions.push_back(std::vector<std::string>(options.begin() + 1, options.begin() + 1 + count));
            // A queued 0 cancels one list and is used up. Cancelling reports 27 and leaves index
            // alone; a pick reports 0 and gives the 1-based position in options.
            if (listAnswers.empty() || listAnswers.front() == 0) {
                if (!listAnswers.empty()) listAnswers.pop_front();
                result = 27;
                return;
            }
            index = static_cast<int16_t>(listAnswers.front());
            listAnswers.pop_front();
            result = 0;
        };
        ui.onPickFromItemMenu = [this](const std::array<std::string, 16>&, int& selection, int& cancelled) {
            // fontAnswer is not used up: the same choice is given at each menu until the test
            // changes it, and its default of 0 cancels.
            cancelled = fontAnswer > 0 ? 0 : 1;
            if (fontAnswer > 0) selection = fontAnswer;
        };
        ui.onEditTextFile = [this](const std::string& path) { edited.push_back(path); };
        host.onShowStatusLines = [this](const std::string& a, const std::string& b, int) { statuses.push_back(a + "|" + b); };
    }
    void TearDown() override
    {
        state::Settings.LanguageName = keepLanguage;
        sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
        // The base goes last, mirroring SetUp, after this class has put back the globals it or its
        // tests changed.
        SheetsTest::TearDown();
    }

    // A symbol "NORTH" whose base point is its origin, and a picker that answers with it.
    void ArrowLibrary(float scale = 2, float rotation = 0)
    {
        std::string bytes;
        // Coordinates start at index 1, so the first element runs (-1, -1), (1, 1), (0, 0) and the
        // second (0, 0), (0, 1). Only the second may have two points, since ArrowStrokes finds the
        // arrow by that count.
        for (int i = 0; i < 2; ++i) {
            drawing::fonts::SymbolElement e;
            e.flag = '1';
            e.kind = 1;
            e.pen = 3;
            e.pointCount = i == 0 ? 3 : 2;
            if (i == 0) {
                e.x = {0, -1, 1, 0};
                e.y = {0, -1, 1, 0};
            } else {
                e.x = {0, 0, 0};
                e.y = {0, 0, 1};
            }
            platform::Record rec(drawing::fonts::SymbolRecordLength);
            drawing::fonts::EncodeSymbolElement(e, rec);
            bytes.append(rec.bytes().begin(), rec.bytes().end());
        }
        platform::MakeFolder(state::Program.SymbolsPath);
        // A failed ASSERT leaves only this method: the picker below is then not installed, while
        // the test body goes on.
        ASSERT_TRUE(platform::WriteFileAtomic(state::Program.SymbolsPath + "/NORTH.Sym", bytes));
        // scale and rotation are captured by value because the picker runs after this method has
        // returned.
        host.onPickSymbol = [this, scale, rotation](drawing::fonts::SymbolPickRequest& r) {
            ++picks;
            // Cancelled calls count in picks too: with pickerCancels at 2, the third call is the
            // first to answer and picks is then 3.
            if (pickerCancels > 0) {
                --pickerCancels;
                return false;
            }
            r.name = "NORTH";
            r.scaleX = scale;
            r.scaleY = scale;
            r.rotation = rotation;
            return true;
        };
    }

    // The live items of a kind with their record numbers.
    static std::vector<std::pair<long, sheets::records::SheetItemRecord>> Live(int16_t kind)
    {
        std::vector<std::pair<long, sheets::records::SheetItemRecord>> out;
        // Items are numbered from record 2, and r advances past dead items and other kinds as
        // well. If the first item is dead and the second matches, the second is returned as record
        // 3.
        long r = 2;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName)) {
            if (it.isLive() && it.kind == kind) out.emplace_back(r, it);
            ++r;
        }
        return out;
    }
    // The strokes of the arrow placed on the picture since it was last reset: the library's arrow draws one line,
    // (0, 0) to (0, 1) from its base point, scaled and turned as placed; no other item here draws a line of two
    // points.
    std::vector<drawing::RecordingSurface::Call> ArrowStrokes() const
    {
        std::vector<drawing::RecordingSurface::Call> out;
        for (const auto& c : recorder.drawCalls())
            if (c.op == drawing::RecordingSurface::Op::Polyline && c.points.size() == 2) out.push_back(c);
        return out;
    }
    // The number of the last record, not a count of items: three items occupy records 2 to 4, so
    // this gives 4, and an empty sheet gives 1.
    static long Records() { return static_cast<long>(sheets::records::ReadSheetItems(state::Project.SheetName).size()) + 1; }

    std::vector<drawing::ShxTextRequest> texts;
    std::deque<std::optional<std::string>> textAnswers;
    std::deque<std::vector<float>> fieldAnswers;
    std::vector<std::vector<std::string>> fieldPages, fieldTemplates;
    std::deque<int> listAnswers;
    std::vector<std::string> lists, messages, asked, edited, statuses;
    std::vector<std::vector<std::string>> listOptions;
    bool confirmAnswer = true;
    int fontAnswer = 0;
    int picks = 0, pickerCancels = 0;
    std::string keepLanguage;
};
