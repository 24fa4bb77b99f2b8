// Title blocks: the one reading rule of a .TIT file on the screen and in a plot, the title command (place,
// replace, corner snap, move, delete) and the title-block editor (a new block, lines with vertex and foot snap,
// project fields with the cell snap, taking a field off); notes placed, moved, deleted, and written in mode 5.
#include "sheets_general_fixture.h"
#include "plot_test_support.h"
#include "shell/Prompts.h"

#include <cmath>

using namespace sheets;
using drawing::PointW;
using sheets::records::TitleBlockElement;

namespace {

TitleBlockElement Element(int16_t type, std::vector<PointW> pts, const std::string& text = "")
{
    TitleBlockElement e;
    e.flag = '1';
    e.type = type;
    e.pen = 4;
    e.width = 0.3f;
    e.a2 = 0.4f;
    e.a3 = 0.6f;
    e.text = text;
    e.pointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        e.x[i + 1] = static_cast<float>(pts[i].x);
        e.y[i + 1] = static_cast<float>(pts[i].y);
    }
    return e;
}

TitleBlockElement Slot(bool placed, float x = 0, float y = 0)
{
    TitleBlockElement e = Element(2, {});
    e.pointCount = placed ? 1 : 0;
    e.x[1] = x;
    e.y[1] = y;
    return e;
}

void WriteTitle(const std::string& name, const std::vector<TitleBlockElement>& elements)
{
    std::string bytes;
    for (const auto& e : elements) {
        platform::Record rec(sheets::records::TitleBlockRecordLength);
        sheets::records::EncodeTitleBlockElement(e, rec);
        bytes.append(rec.bytes().begin(), rec.bytes().end());
    }
    ASSERT_TRUE(platform::WriteFileAtomic(state::Program.Path + "/GENERAL/" + name + ".TIT", bytes));
}

std::vector<TitleBlockElement> ReadTitle(const std::string& name)
{
    std::string bytes;
    std::vector<TitleBlockElement> out;
    if (!platform::ReadWholeFile(state::Program.Path + "/GENERAL/" + name + ".TIT", bytes)) return out;
    for (std::size_t at = 0; at + sheets::records::TitleBlockRecordLength <= bytes.size(); at += sheets::records::TitleBlockRecordLength) {
        platform::Record rec(sheets::records::TitleBlockRecordLength);
        std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + sheets::records::TitleBlockRecordLength,
                  rec.bytes().begin());
        out.push_back(sheets::records::DecodeTitleBlockElement(rec));
    }
    return out;
}

const std::vector<PointW> Frame = {{3, 4}, {21, 4}, {21, 9}, {3, 9}, {3, 4}};

} // namespace

// --- the reading rule ------------------------------------------------------------------------------------------

class TitleReadingRule : public GeneralCommandTest {};

TEST_F(TitleReadingRule, FieldsKeepTheirSlotsAndTextsAreSlanted)
{
    struct Case {
        const char* what;
        std::vector<TitleBlockElement> elements;
        std::vector<std::string> expected;
        float textSizeFactor = 1;
    };
    std::vector<TitleBlockElement> all{Element(1, Frame)}, gap{Element(1, Frame)};
    std::vector<std::string> allTexts;
    const std::vector<std::string> fieldText = {"",   "ACME", "ADDR", "TEL", "T1", "T2", "T3", "T4", "T5", "D1",
                                                "D2", "T6",   "T7",   "T8",  "H1", "H2", "H3", "S1", "S2", "S3"};
    for (int k = 1; k <= 30; ++k) {
        all.push_back(Slot(true, 4, 4 + 0.1f * k));
        if (k <= 19) allTexts.push_back(fieldText[static_cast<std::size_t>(k)]);
    }
    gap.push_back(Slot(false));
    gap.push_back(Slot(true, 5, 5));
    gap.push_back(Slot(false));
    gap.push_back(Slot(true, 6, 6));
    TitleBlockElement deleted = Slot(true, 7, 7);
    deleted.flag = '0';   // neither drawn nor counted
    gap.push_back(deleted);
    gap.push_back(Slot(true, 8, 8));
    TitleBlockElement slanted = Element(6, {{10, 5}}, "SLANT");
    slanted.a4 = 15;
    slanted.pointCount = 5;
    const std::vector<Case> cases = {
        {"all slots placed", all, allTexts},
        {"slot 1 taken off", gap, {"ADDR", "T1", "T2"}},
        {"slanted text at twice the size", {Element(1, Frame), slanted}, {"SLANT"}, 2},
    };
    for (const Case& c : cases) {
        WriteTitle("RULE", c.elements);
        drawing::Drawing.textSizeFactor = c.textSizeFactor;
        texts.clear();
        sheets::redraw::TitleFields fields;
        sheets::redraw::FillTitleFields(fields);
        sheets::redraw::DrawTitleBlock(PictureContext(), "RULE", 103, 24, fields);
        std::vector<std::string> got;
        for (const auto& t : texts) got.push_back(t.text);
        EXPECT_EQ(got, c.expected) << c.what;
        if (std::string(c.what) == "slot 1 taken off") {
            ASSERT_EQ(texts.size(), 3u);
            EXPECT_FLOAT_EQ(texts[0].x, 105);   // slot 2 at (5, 5) moved by (100, 20)
            EXPECT_FLOAT_EQ(texts[0].y, 25);
        }
        if (std::string(c.what).rfind("slanted", 0) == 0) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_FLOAT_EQ(texts[0].oblique, 15);
            EXPECT_FLOAT_EQ(texts[0].rotation, 0);
            EXPECT_FLOAT_EQ(texts[0].height, 1.2f);
            EXPECT_FLOAT_EQ(texts[0].width, 0.8f);
        }
    }
    drawing::Drawing.textSizeFactor = 1;
}

TEST_F(TitleReadingRule, APointCountAboveTheRecordIsBounded)
{
    TitleBlockElement frame = Element(1, Frame);
    frame.pointCount = 32000;
    WriteTitle("BIG", {frame, Slot(true, 4, 5)});
    sheets::redraw::TitleFields fields;
    sheets::redraw::FillTitleFields(fields);
    sheets::redraw::DrawTitleBlock(PictureContext(), "BIG", 3, 4, fields);
    const auto calls = recorder.drawCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].points.size(), 70u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ACME");
}

class TitlePlotTest : public PlotTest {};

TEST_F(TitlePlotTest, TheScreenAndThePlotReadATitleBlockAlike)
{
    std::vector<drawing::ShxTextRequest> seen;
    drawing::Hooks().drawShxText = [&seen](drawing::ShxTextRequest& t) { seen.push_back(t); };
    drawing::Hooks().titleFieldTexts = [](const std::vector<std::string>&) {
        drawing::TitleFieldTexts t;
        t.companyName = "ACME";
        t.companyAddress = "ADDR";
        return t;
    };
    TitleBlockElement slanted = Element(6, {{10, 5}}, "SLANT");
    slanted.a4 = 12;
    slanted.pointCount = 5;
    WriteTitle("STD", {Element(1, Frame), Slot(false), Slot(true, 5, 5), slanted});
    sheets::records::SheetItemRecord it;
    it.flag = '1';
    it.kind = sheets::records::KindTitleBlock;
    it.name1 = "STD";
    it.pointCount = 5;
    for (int i = 0; i < 5; ++i) {
        it.x[i + 1] = static_cast<float>(Frame[static_cast<std::size_t>(i)].x) + 2;
        it.y[i + 1] = static_cast<float>(Frame[static_cast<std::size_t>(i)].y) - 2;
    }
    MakeSheet({it}, {3});
    sheets::redraw::RedrawTitleItems(sheets::Editor.picture, 1);
    const std::vector<drawing::ShxTextRequest> screen = seen;
    seen.clear();
    ScriptedPlotUi ui;
    ui.picks = {1};
    drawing::RecordingSurface picture;
    ui.picture = &picture;
    int kind = plot::PlotSimulation;
    ASSERT_TRUE(plot::PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
    ASSERT_EQ(screen.size(), 2u);
    ASSERT_EQ(seen.size(), screen.size());
    EXPECT_EQ(screen[0].text, "ADDR");   // slot 2 shows field 2 though slot 1 is off the block
    for (std::size_t i = 0; i < screen.size(); ++i) {
        EXPECT_EQ(seen[i].text, screen[i].text);
        EXPECT_FLOAT_EQ(seen[i].x, screen[i].x);
        EXPECT_FLOAT_EQ(seen[i].y, screen[i].y);
        EXPECT_FLOAT_EQ(seen[i].oblique, screen[i].oblique);
        EXPECT_FLOAT_EQ(seen[i].rotation, screen[i].rotation);
    }
    EXPECT_FLOAT_EQ(screen[0].x, 7);
    EXPECT_FLOAT_EQ(screen[1].oblique, 12);
}

// --- the title command -----------------------------------------------------------------------------------------

class TitleCommandTest : public GeneralCommandTest {
protected:
    void Run(InputMode mode)
    {
        sheets::Editor.drawingScale = 2.5f;
        TitleCommand(mode);
        EXPECT_FLOAT_EQ(sheets::Editor.drawingScale, 2.5f);
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
    }
};

TEST_F(TitleCommandTest, PlaceReplaceWithCornerSnapMoveAndDelete)
{
    WriteTitle("STD", {Element(1, Frame), Slot(true, 4, 5)});
    drawing::Fonts.defaultSlot = 3;
    listAnswers = {1};
    script.post(Typed(50, 25));
    texts.clear();
    Run(InputMode::Draw);
    // The placed block shows its field at once, not only after the next redraw.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ACME");
    EXPECT_FLOAT_EQ(texts[0].x, 51);
    EXPECT_FLOAT_EQ(texts[0].y, 26);
    auto items = Live(sheets::records::KindTitleBlock);
    ASSERT_EQ(items.size(), 1u);
    sheets::records::SheetItemRecord t = items[0].second;
    EXPECT_EQ(platform::Trim(t.name1), "STD");
    EXPECT_EQ(t.pointCount, 5);
    EXPECT_FLOAT_EQ(t.x[1], 50);
    EXPECT_FLOAT_EQ(t.x[3], 68);
    EXPECT_FLOAT_EQ(t.y[3], 30);
    EXPECT_EQ(t.subtype, 0);
    EXPECT_EQ(t.pen, 4);
    std::string sheetBytes;
    ASSERT_TRUE(platform::ReadWholeFile(state::Project.Path + "/Sheet1.Sht", sheetBytes));
    EXPECT_EQ(sheetBytes.at(847 + 17), 3);   // the font slot of the command's start
    EXPECT_EQ(lists[0], "Title block: ");
    EXPECT_EQ(listOptions[0], std::vector<std::string>{"STD"});

    // The same block again, snapped to the upper-right corner of the view: the item keeps its record.
    sheets::Editor.snap.pick = sheets::PointPick::NearestPoint;
    listAnswers = {1};
    script.post(Typed(97, 49));
    Run(InputMode::Draw);
    items = Live(sheets::records::KindTitleBlock);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, 2);
    EXPECT_FLOAT_EQ(items[0].second.x[1], 100 - 18);
    EXPECT_FLOAT_EQ(items[0].second.y[1], 50 - 5);

    // Move: Esc while moving leaves it, a new point moves it.
    sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
    script.post(Typed(80, 44));
    script.post(Ev(EvCancel));
    script.post(Typed(80, 44));
    script.post(Typed(10, 12));
    texts.clear();
    Run(InputMode::Change);
    // The moved block's field shows at its new place.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "ACME");
    EXPECT_FLOAT_EQ(texts.back().x, 11);
    EXPECT_FLOAT_EQ(texts.back().y, 13);
    items = Live(sheets::records::KindTitleBlock);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].second.x[1], 10);
    EXPECT_FLOAT_EQ(items[0].second.y[5], 12);
    // The kernel draws the block there with its field.
    texts.clear();
    recorder.reset();
    sheets::redraw::RedrawTitleItems(sheets::Editor.picture, 1);
    // The item's outline is the block's frame: drawn once, not again from the file (a plot would carry it twice).
    const auto lines = recorder.drawCalls();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 5u);
    EXPECT_NEAR(lines[0].points[0].x, 10, 1e-5);
    EXPECT_NEAR(lines[0].points[4].y, 12, 1e-5);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ACME");
    EXPECT_FLOAT_EQ(texts[0].x, 11);
    EXPECT_FLOAT_EQ(texts[0].y, 13);

    // Moved again with the corner snap: near the lower-right corner of the view it lies against it.
    sheets::Editor.snap.pick = sheets::PointPick::NearestPoint;
    script.post(Typed(10, 12));
    script.post(Typed(99, 1));
    Run(InputMode::Change);
    sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
    items = Live(sheets::records::KindTitleBlock);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, 2);
    EXPECT_FLOAT_EQ(items[0].second.x[1], 100 - 18);
    EXPECT_FLOAT_EQ(items[0].second.y[1], 0);

    // Delete, bring back, delete all.
    script.post(Typed(83, 1));
    script.post(Tool(7));
    Run(InputMode::Delete);
    EXPECT_EQ(Live(sheets::records::KindTitleBlock).size(), 1u);
    script.post(Typed(83, 1));
    Run(InputMode::Delete);
    EXPECT_TRUE(Live(sheets::records::KindTitleBlock).empty());
    script.post(Tool(45));
    Run(InputMode::Delete);
    EXPECT_EQ(Records(), 1);
}

TEST_F(TitleCommandTest, WithNoTitleBlockDefinedTheCommandSaysSo)
{
    Run(InputMode::Draw);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], shell::PromptLine("GNRL", 1530));
    EXPECT_NE(messages[0].find(".TIT"), std::string::npos);
    EXPECT_TRUE(lists.empty());   // no empty list to choose from
    EXPECT_EQ(Records(), 1);
}

// --- the title-block editor ------------------------------------------------------------------------------------

class TitleEditorTest : public GeneralCommandTest {
protected:
    void Run()
    {
        sheets::Editor.drawingScale = 3;
        sheets::Editor.sheetTextScale = 2;
        const drawing::ViewWindows window = drawing::SheetView.window;
        sheets::InputMode mode = sheets::InputMode::Library;
        TitleCommandMode5(mode);
        EXPECT_FLOAT_EQ(sheets::Editor.drawingScale, 3);
        EXPECT_FLOAT_EQ(sheets::Editor.sheetTextScale, 2);
        EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, window.view.xmax);
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
    }
};

TEST_F(TitleEditorTest, ANewBlockLinesWithSnapsAndProjectFieldsInTheirCells)
{
    textAnswers = {std::string("NEW"), std::nullopt};
    // The frame: a diagonal below 1 is refused, then (0, 0) and (18, 5).
    script.post(Typed(2, 2));
    script.post(Typed(2.5f, 2.6f));
    script.post(Typed(0, 0));
    script.post(Typed(18, 5));
    // Lines: (0, 2)-(18, 2); then one from the frame's corner to the foot on its bottom edge.
    listAnswers = {1, 1, 3, 0};
    script.post(Typed(0, 2));
    script.post(Typed(18, 2));
    script.post(Click(0, 0, 13));
    script.post(Ev(EvCancel));
    script.post(Tool(9));
    script.post(Typed(17.2f, 4.6f));
    script.post(Tool(10));
    script.post(Typed(9, 0.4f));
    script.post(Click(0, 0, 13));
    script.post(Ev(EvCancel));
    // Project fields with the cell snap: field 1 placed, field 2 left out, field 3 placed, then Esc.
    script.post(Tool(9));   // nearest point: the cell snap
    script.post(Typed(0.4f, 0.3f));
    script.post(Click(0, 0, 13));
    script.post(Typed(17.5f, 2.4f));
    script.post(Ev(EvCancel));
    Run();
    sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
    EXPECT_EQ(script.remaining(), 0u);
    const auto tit = ReadTitle("NEW");
    ASSERT_EQ(tit.size(), 33u);
    EXPECT_EQ(platform::FileLen(state::Program.Path + "/GENERAL/NEW.TIT"), 33 * 605);
    EXPECT_EQ(tit[0].type, 1);
    EXPECT_EQ(tit[0].pointCount, 5);
    EXPECT_FLOAT_EQ(tit[0].x[3], 18);
    EXPECT_FLOAT_EQ(tit[0].y[3], 5);
    EXPECT_FLOAT_EQ(tit[0].x[5], 0);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(tit[static_cast<std::size_t>(k)].type, 2) << k;
        EXPECT_TRUE(tit[static_cast<std::size_t>(k)].isLive()) << k;
        EXPECT_EQ(tit[static_cast<std::size_t>(k)].pointCount, k == 1 || k == 3 ? 1 : 0) << k;
    }
    EXPECT_NEAR(tit[1].x[1], 0.3, 1e-6);
    EXPECT_NEAR(tit[1].y[1], 0.89, 1e-6);
    EXPECT_FLOAT_EQ(tit[1].a2, 0.14f);
    EXPECT_FLOAT_EQ(tit[1].a3, 0.22f);
    EXPECT_NEAR(tit[3].x[1], 18.3, 1e-5);
    EXPECT_NEAR(tit[3].y[1], 3.39, 1e-5);
    EXPECT_EQ(tit[31].type, 3);
    ASSERT_EQ(tit[31].pointCount, 2);
    EXPECT_FLOAT_EQ(tit[31].y[2], 2);
    EXPECT_EQ(tit[32].type, 3);
    ASSERT_EQ(tit[32].pointCount, 2);
    EXPECT_FLOAT_EQ(tit[32].x[1], 18);   // vertex snap
    EXPECT_FLOAT_EQ(tit[32].y[1], 5);
    EXPECT_FLOAT_EQ(tit[32].x[2], 9);    // foot on the bottom edge
    EXPECT_FLOAT_EQ(tit[32].y[2], 0);
    EXPECT_EQ(asked[0], "Name of the title block (up to 8 characters):|");

    // Drawn as a block: field 3 shows field 3's text although field 2 is off the block.
    texts.clear();
    sheets::redraw::TitleFields fields;
    sheets::redraw::FillTitleFields(fields);
    sheets::redraw::DrawTitleBlock(PictureContext(), "NEW", 0, 0, fields);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ACME");
    EXPECT_EQ(texts[1].text, "TEL");
}

TEST_F(TitleEditorTest, EnterTakesAFieldOffAnExistingBlockAndBadNamesAreRefused)
{
    std::vector<TitleBlockElement> elements{Element(1, {{0, 0}, {18, 0}, {18, 5}, {0, 5}, {0, 0}})};
    for (int k = 1; k <= 30; ++k) elements.push_back(Slot(k <= 2, 1, k * 0.2f));
    WriteTitle("OLD", elements);
    textAnswers = {std::string("../OLD"), std::string("A:B"), std::string("OLD"), std::nullopt};
    listAnswers = {3, 0};
    script.post(Click(0, 0, 13));   // field 1 taken off
    script.post(Ev(EvCancel));
    Run();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("cannot be used"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(state::Program.Path + "/OLD.TIT"));
    const auto tit = ReadTitle("OLD");
    ASSERT_EQ(tit.size(), 31u);
    EXPECT_EQ(tit[1].pointCount, 0);
    EXPECT_EQ(tit[2].pointCount, 1);
    // The field's name in the status line: its number, its name and the end of the line.
    bool named = false;
    for (const std::string& s : statuses) named = named || s.rfind(" 1 Company name", 0) == 0;
    EXPECT_TRUE(named);
}

TEST_F(TitleEditorTest, EscAtTheFirstCornerLeavesAnEmptyFileTakenAsNewNextTime)
{
    textAnswers = {std::string("EMPTY"), std::nullopt};
    script.post(Ev(EvCancel));
    Run();
    EXPECT_EQ(platform::FileLen(state::Program.Path + "/GENERAL/EMPTY.TIT"), 0);
    textAnswers = {std::string("EMPTY"), std::nullopt};
    script.post(Typed(0, 0));
    script.post(Typed(10, 4));
    Run();
    EXPECT_EQ(ReadTitle("EMPTY").size(), 31u);
}

// --- notes -----------------------------------------------------------------------------------------------------

class NotesCommandTest : public GeneralCommandTest {
protected:
    void SetUp() override
    {
        GeneralCommandTest::SetUp();
        ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/N1.NOT", "FIRST LINE\r\nTWO\r\n"));
    }
    void Run(InputMode mode)
    {
        NotesCommand(mode);
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = 0;
    }
};

TEST_F(NotesCommandTest, PlaceMoveDeleteAndWriteANoteFile)
{
    listAnswers = {1, 1};
    script.post(Typed(20, 30));
    script.post(Typed(40, 30));
    Run(InputMode::Draw);
    auto notes = Live(sheets::records::KindNote);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(platform::Trim(notes[0].second.name1), "N1");
    EXPECT_EQ(notes[0].second.lastValue, 1);
    EXPECT_FLOAT_EQ(notes[0].second.x[6], 20);
    EXPECT_FLOAT_EQ(notes[1].second.x[6], 40);
    EXPECT_FLOAT_EQ(notes[0].second.x[8], 1);
    EXPECT_FLOAT_EQ(notes[0].second.value[2], 0.14f);
    EXPECT_EQ(lists[0], "Take the notes from");
    EXPECT_EQ(lists[1], "Note files");

    // Move the first one; the kernel draws its lines from the new corner down.
    script.post(Typed(21, 31));
    script.post(Typed(5, 45));
    Run(InputMode::Change);
    notes = Live(sheets::records::KindNote);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].first, 2);
    EXPECT_FLOAT_EQ(notes[0].second.x[6], 5);
    EXPECT_FLOAT_EQ(notes[0].second.y[6], 45);
    texts.clear();
    sheets::redraw::RedrawNoteItems(sheets::Editor.picture);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "FIRST LINE");
    EXPECT_FLOAT_EQ(texts[0].x, 5);
    EXPECT_FLOAT_EQ(texts[0].y, 45 - 0.14f);

    // Delete one, bring it back; delete all.
    script.post(Typed(39, 29));
    script.post(Tool(7));
    Run(InputMode::Delete);
    EXPECT_EQ(Live(sheets::records::KindNote).size(), 2u);
    script.post(Tool(45));
    Run(InputMode::Delete);
    EXPECT_TRUE(Live(sheets::records::KindNote).empty());

    // Mode 5: a refused name, then the text editor on GENERAL/NOTE2.NOT.
    listAnswers = {2};
    textAnswers = {std::string("..\\X"), std::string("NOTE2")};
    Run(InputMode::Library);
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], state::Program.Path + "/GENERAL/NOTE2.NOT");
}

// The outline of a placed note stands the way the font of its slot writes: left of the corner where the slot
// holds the Arabic font, right of it where it holds a left-to-right font (the Arabic font in slot 2).
TEST_F(NotesCommandTest, ThePlacedNotesOutlineRunsTheWayItsSlotsFontWrites)
{
    const std::array<std::string, 16> fonts = drawing::Fonts.slotNames;
    const struct {
        const char *one, *two;
        float x;
        bool toLeft;
    } cases[] = {{"NASEK1", "QEZFONT", 20, true}, {"QEZFONT", "NASEK1", 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.one);
        drawing::Fonts.slotNames[1] = c.one;
        drawing::Fonts.slotNames[2] = c.two;
        recorder.reset();
        listAnswers = {1, 1};
        script.post(Typed(c.x, 30));
        Run(InputMode::Draw);
        int outlines = 0;
        for (const auto& call : recorder.drawCalls()) {
            if (call.op != drawing::RecordingSurface::Op::Polyline || call.points.size() != 5 || call.points[0].x != c.x || call.points[0].y != 30) continue;
            ++outlines;
            EXPECT_EQ(call.points[1].x < c.x, c.toLeft) << call.points[1].x;
            EXPECT_NE(call.points[1].x, c.x);
        }
        EXPECT_GT(outlines, 0);
    }
    drawing::Fonts.slotNames = fonts;
}

TEST_F(NotesCommandTest, ANoteThatCannotBeReadIsNotPlaced)
{
    ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/EMPTY.NOT", ""));
    listAnswers = {1, 1};   // EMPTY comes first in the sorted list
    script.post(Typed(20, 30));
    Run(InputMode::Draw);
    EXPECT_EQ(messages, std::vector<std::string>{"The note file cannot be read or holds no text."});
    EXPECT_TRUE(Live(sheets::records::KindNote).empty());
}

TEST_F(TitleCommandTest, AnItemClaimingMorePointsThanItsRecordIsMovedWithSeventy)
{
    WriteTitle("STD", {Element(1, Frame), Slot(true, 4, 5)});
    std::vector<PointW> outline;
    for (int i = 0; i < 70; ++i) outline.push_back({10.0 + i * 0.1, 10});
    sheets::records::SheetItemRecord big = Item(sheets::records::KindTitleBlock, outline);
    big.pointCount = 32000;
    big.name1 = "STD";
    WriteSheet({big});
    script.post(Typed(10, 10));
    script.post(Typed(20, 30));
    Run(InputMode::Change);
    const auto items = Live(sheets::records::KindTitleBlock);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].second.pointCount, 70);
    EXPECT_FLOAT_EQ(items[0].second.x[1], 20);
    EXPECT_FLOAT_EQ(items[0].second.x[70], static_cast<float>(20 + 69 * 0.1));
    EXPECT_FLOAT_EQ(items[0].second.y[70], 30);
}

TEST_F(TitleEditorTest, FixedTextsKeepTenCharactersAndTheirLengthAndSymbolsTheirScales)
{
    std::vector<TitleBlockElement> elements{Element(1, {{0, 0}, {18, 0}, {18, 5}, {0, 5}, {0, 0}})};
    for (int k = 1; k <= 30; ++k) elements.push_back(Slot(k == 2, 1, 1));
    WriteTitle("OLD", elements);
    ArrowLibrary(1.5f, 20);
    textAnswers = {std::string("OLD"), std::string("FIFTEEN LETTERS"), std::string("ABC  "), std::nullopt, std::nullopt};
    listAnswers = {2, 4, 0};
    // Texts: two placed, the third box cancelled; symbols: one placed, Enter back to the menu.
    script.post(Typed(1, 4));
    script.post(Typed(1, 3));
    script.post(Typed(10, 2));
    script.post(Click(0, 0, 13));
    Run();
    const auto tit = ReadTitle("OLD");
    ASSERT_EQ(tit.size(), 34u);
    EXPECT_EQ(tit[31].type, 6);
    EXPECT_EQ(tit[31].pointCount, 10);   // the ten characters a fixed text keeps, and no more counted
    EXPECT_EQ(tit[31].text, "FIFTEEN LE");
    EXPECT_EQ(tit[32].pointCount, 5);
    EXPECT_EQ(tit[32].text, "ABC       ");
    EXPECT_EQ(tit[33].type, 5);
    EXPECT_EQ(platform::Trim(tit[33].text), "NORTH");
    EXPECT_FLOAT_EQ(tit[33].a2, 1.5f);
    EXPECT_FLOAT_EQ(tit[33].a4, 20);
    EXPECT_FLOAT_EQ(tit[33].x[1], 10);
    // The block was shown with its placed field as a run of 25 dashes.
    bool dashes = false;
    for (const auto& t : texts) dashes = dashes || t.text == std::string(25, '-');
    EXPECT_TRUE(dashes);
    // Drawn as a block: the texts with their typed lengths (the blanks too), the symbol scaled and turned.
    texts.clear();
    recorder.reset();
    sheets::redraw::TitleFields fields;
    sheets::redraw::FillTitleFields(fields);
    sheets::redraw::DrawTitleBlock(PictureContext(), "OLD", 0, 0, fields);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "FIFTEEN LE");
    EXPECT_EQ(texts[2].text, "ABC  ");
    // The arrow's line of 1 cm, 1.5 times as long and turned 20 degrees counterclockwise from straight up:
    // (-1.5 sin 20°, 1.5 cos 20°) = (-0.51303, 1.40954) from where it starts.
    const auto arrow = ArrowStrokes();
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0].points[1].x - arrow[0].points[0].x, -0.51303, 1e-4);
    EXPECT_NEAR(arrow[0].points[1].y - arrow[0].points[0].y, 1.40954, 1e-4);
}

TEST_F(NotesCommandTest, PickingANoteWhoseFileIsGoneShowsTheMessageAndKeepsIt)
{
    listAnswers = {1, 1};
    script.post(Typed(20, 30));
    Run(InputMode::Draw);
    ASSERT_EQ(Live(sheets::records::KindNote).size(), 1u);
    platform::RemoveFile(state::Project.Path + "/N1.NOT");
    script.post(Typed(20, 30));
    Run(InputMode::Delete);
    EXPECT_EQ(messages, std::vector<std::string>{"The note file cannot be read or holds no text."});
    EXPECT_EQ(Live(sheets::records::KindNote).size(), 1u);
}

TEST_F(TitleEditorTest, ANameTheFileSystemRefusesGetsAMessageAndNoFile)
{
    // The general folder is a plain file here, so no title-block file can be made in it.
    const std::string general = state::Program.Path + "/GENERAL";
    ASSERT_TRUE(platform::RemoveFolderTree(general));
    ASSERT_TRUE(platform::WriteFileAtomic(general, "not a folder"));
    textAnswers = {std::string("NEW"), std::nullopt};
    script.post(Typed(0, 0));
    Run();
    EXPECT_EQ(messages, std::vector<std::string>{"The title block file cannot be opened."});
    EXPECT_EQ(script.remaining(), 1u);   // no frame was asked for
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(general, bytes));
    EXPECT_EQ(bytes, "not a folder");
}
