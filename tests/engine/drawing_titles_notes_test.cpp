// Title blocks and notes on a sheet, and the small graphics services (bar labels, PROJSET.DAT).
#include "drawing_test_support.h"

#include "drawing/GraphicsServices.h"
#include "sheets/redraw/Notes.h"
#include "sheets/redraw/TitleBlocks.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <vector>

using drawing::ProjSet;

using namespace drawing;
using namespace sheets::records;
using namespace sheets::redraw;
using Op = RecordingSurface::Op;

namespace {

// Writes title block and note files into the fixture's temporary folders, draws them and compares
// the result with worked coordinates. Lines and frames end up in the fixture's recorder, while
// texts go through a hook into a vector, so the two are checked apart. The last two tests leave
// sheets aside: one formats bar labels from the prompt table, the other reads PROJSET.DAT with and
// without a file.
TitleBlockElement Element(int16_t type, std::vector<PointW> pts, const std::string& text = "", int16_t pen = 4)
{
    TitleBlockElement e;
    e.flag = '1';
    e.type = type;
    e.pen = pen;
    e.width = 0.3f;
    e.a2 = 0.4f;
    e.a3 = 0.6f;
    e.text = text;
    e.pointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The record's arrays count from 1: pts[0] goes to x[1], and slot 0 is not filled.
        e.x[i + 1] = static_cast<float>(pts[i].x);
        e.y[i + 1] = static_cast<float>(pts[i].y);
    }
    return e;
}

void WriteTitle(const std::string& name, const std::vector<TitleBlockElement>& elements)
{
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Program.Path + "/GENERAL/" + name + ".TIT", TitleBlockRecordLength);
    // Records are numbered from 1 in the order given. That order matters to the tests, because a
    // leading polyline decides whether the block is shifted.
    long r = 1;
    for (const auto& e : elements) {
        platform::Record rec(TitleBlockRecordLength);
        EncodeTitleBlockElement(e, rec);
        platform::PutRecord(f, r++, rec);
    }
    platform::Close(f);
}

} // namespace

class TitleNoteTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it replaces the hooks with an empty set and would wipe
        // out those installed below.
        DrawingTest::SetUp();
        // The request is copied before its font name is changed, so texts keeps the font that was
        // asked for while the caller gets "USED" back and makes it the current font.
        Hooks().drawShxText = [this](ShxTextRequest& t) {
            texts.push_back(t);
            t.fontName = "USED";
        };
        Hooks().titleFieldTexts = [](const std::vector<std::string>&) {
            TitleFieldTexts t;
            t.companyName = "ACME";
            t.companyAddress = "ADDR";
            t.companyTelFax = "TEL";
            // Title lines are used from index 1, and the empty first entries in the lists below
            // likewise fill slot 0.
            for (int i = 1; i <= 8; ++i) t.titleLines[static_cast<std::size_t>(i)] = "T" + std::to_string(i);
            t.dates = {"", "D1", "D2"};
            t.headerLines = {"", "H1", "H2", "H3"};
            t.sheetTitles = {"", "  S1  ", "S2", "S3"};
            return t;
        };
    }
    std::vector<ShxTextRequest> texts;
};

TEST_F(TitleNoteTest, TitleBlockIsShiftedOntoItsPlacementPoint)
{
    // Flag '0' marks a deleted record, so "GONE" must not show up among the texts.
    TitleBlockElement deleted = Element(6, {{0, 0}}, "GONE");
    deleted.flag = '0';
    // The polyline's first point (10, 5) is moved to the placement point (100, 40), a shift of
    // +90, +35. Its third point (30, 15) so becomes (120, 50), and the text at (12, 6) becomes
    // (102, 41).
    std::vector<TitleBlockElement> elems = {Element(1, {{10, 5}, {30, 5}, {30, 15}}), Element(6, {{12, 6}}, "ABCDEFGHIJ"),
                                            deleted, Element(6, {{12, 7}}, "ABCDEFGHIJ")};
    // For a text element the point count is the number of characters shown, not a number of
    // points.
    elems[1].pointCount = 4;   // shows ABCD
    elems[3].pointCount = 0;   // shows the whole field
    for (int k = 1; k <= 20; ++k) elems.push_back(Element(2, {{11.0 + k, 9}}));
    WriteTitle("STD", elems);
    TitleFields fields;
    FillTitleFields(fields);
    DrawTitleBlock(PictureContext(), "STD", 100, 40, fields);

    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0].points[0].x, 100);
    EXPECT_DOUBLE_EQ(calls[0].points[2].y, 50);
    EXPECT_EQ(calls[0].pen.number, 4);
    // Two fixed texts, then nineteen from the twenty field elements: 3 company values, 8 title
    // lines, 2 dates, 3 header lines and 3 sheet titles. The remaining element gives no text.
    ASSERT_EQ(texts.size(), 2u + 19u);
    EXPECT_EQ(texts[0].text, "ABCD");
    EXPECT_FLOAT_EQ(texts[0].x, 102);
    EXPECT_FLOAT_EQ(texts[0].y, 41);
    EXPECT_FLOAT_EQ(texts[0].height, 0.6f);
    EXPECT_EQ(texts[1].text, "ABCDEFGHIJ");
    EXPECT_EQ(texts[2].text, "ACME");
    EXPECT_EQ(texts[2 + 4].text, "T2");    // fifth field
    EXPECT_EQ(texts[2 + 8].text, "D1");
    EXPECT_EQ(texts[2 + 16].text, "S1");   // seventeenth field, trimmed
    EXPECT_EQ(drawing::Fonts.currentName, "USED");
}

TEST_F(TitleNoteTest, TitleBlockWithoutALeadingPolylineStaysWhereItIs)
{
    // The text comes first here, so there is no reference point to shift from and the placement
    // (100, 40) has no effect, even though a polyline follows.
    WriteTitle("TXT", {Element(6, {{12, 6}}, "FIXED"), Element(1, {{0, 0}, {1, 1}})});
    TitleFields fields;
    DrawTitleBlock(PictureContext(), "TXT", 100, 40, fields);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].x, 12);
    EXPECT_DOUBLE_EQ(recorder.drawCalls()[0].points[1].x, 1);
    texts.clear();
    DrawTitleBlock(PictureContext(), "MISSING", 0, 0, fields);
    // This path would lead to the TXT block that does exist, so drawing nothing shows that a name
    // with folder parts is not accepted.
    DrawTitleBlock(PictureContext(), "../GENERAL/TXT", 0, 0, fields);
    EXPECT_TRUE(texts.empty());
    // Looking for a missing block must not leave an empty file behind.
    EXPECT_FALSE(platform::FileExists(state::Program.Path + "/GENERAL/MISSING.TIT"));
}

TEST_F(TitleNoteTest, TitleItemOutlineUsesCallerPenAndDefaultWidth)
{
    WriteTitle("STD", {Element(1, {{0, 0}, {5, 0}})});
    SheetItemRecord item = Item(KindTitleBlock, {{100, 40}, {120, 40}, {120, 50}}, 0);
    item.width = 0;
    item.name1 = "  STD  ";
    SheetItemRecord empty = Item(KindTitleBlock, {}, 0);
    empty.name1 = "STD";
    WriteSheet({item, empty});
    // The item's own width is 0 and so is this default, which leaves the outline at 0.254 mm.
    drawing::Drawing.attributes[3][3] = 0;
    RedrawTitleItems(sheets::Editor.picture, 6);
    // The attribute table is program-wide, so the changed entry is set again for later tests.
    drawing::Drawing.attributes[3][3] = 0.35f;
    const auto calls = recorder.drawCalls();
    ASSERT_EQ(calls.size(), 2u);   // the outline and the block's polyline; the empty item is skipped
    EXPECT_EQ(calls[0].pen.number, 6);
    EXPECT_FLOAT_EQ(calls[0].pen.widthMm, 0.254f);
    // The block is placed at the item's first point (100, 40), so its point at x = 5 lands on 105.
    // The blanks around the item's name did not keep the file from being found.
    EXPECT_DOUBLE_EQ(calls[1].points[1].x, 105);
}

TEST_F(TitleNoteTest, NoteFieldCodes)
{
    // Bracket positions count from 1, and 0 means not found. Each bracket is found on its own:
    // "a}b{c" gives 4 and 2 and changes nothing else. In {FSIMPLEX} the pen becomes 1 and the
    // width 0.2, as if the P and S of the font name were codes without a number.
    struct Case {
        std::string line;
        int open, close;
        int32_t pen;
        float w, h, oblique;
        std::string font;
    } cases[] = {
        {"{P3,S0.5,0.7}TITLE", 1, 13, 3, 0.5f, 0.7f, 0, ""},
        {"xx{S0.5,0.7}Hello", 3, 12, 9, 0.5f, 0.7f, 0, ""},
        {"{S-1,0}Hello", 1, 7, 9, 0.2f, 0.3f, 0, ""},
        {"{R15}", 1, 5, 9, 1, 1, 15, ""},
        {"{FSIMPLEX}", 1, 10, 1, 0.2f, 1, 0, "SIMPLEX"},
        {"{P2", 1, 0, 9, 1, 1, 0, ""},
        {"{}text", 1, 2, 9, 1, 1, 0, ""},
        {"[p0]x", 1, 4, 1, 1, 1, 0, ""},        // a pen of 0 gives pen 1
        {"[P12,R-5]x", 1, 9, 12, 1, 1, -5, ""},
        {"a}b{c", 4, 2, 9, 1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        std::string code, font;
        int open = -1, close = -1;
        // These starting values must survive wherever a line holds no matching code, as with the
        // unclosed "{P2", which keeps pen 9. The 0.2 and 0.3 passed below replace sizes that are
        // not positive.
        int32_t pen = 9;
        float w = 1, h = 1, oblique = 0;
        ParseNoteField(c.line, code, open, close, pen, w, h, oblique, 0.2f, 0.3f, font);
        EXPECT_EQ(open, c.open) << c.line;
        EXPECT_EQ(close, c.close) << c.line;
        EXPECT_EQ(pen, c.pen) << c.line;
        EXPECT_FLOAT_EQ(w, c.w) << c.line;
        EXPECT_FLOAT_EQ(h, c.h) << c.line;
        EXPECT_FLOAT_EQ(oblique, c.oblique) << c.line;
        EXPECT_EQ(font, c.font) << c.line;
    }
}

TEST_F(TitleNoteTest, NoteBlockSizeAndFrame)
{
    // Three of the four lines take room, at 1.5 times the 0.3 text height each: 3 x 0.45 = 1.35.
    // The widest line, BCD, gives 3 x 0.2 = 0.6. The slant set by {R10} carries over to the line
    // after it.
    platform::WriteFileAtomic(state::Project.Path + "/N1.NOT", "A\r\n\r\n{R10}\r\nBCD\r\n");
    for (const std::string font : {"SIMPLEX", "NASEK1"}) {
        recorder.reset();
        texts.clear();
        drawing::Fonts.currentName = font;
        int16_t result = 0;
        float bw = 0, bh = 0;
        std::string name = " N1 ", fontArg;
        DrawNoteItem(PictureContext(), result, 10, 20, 0.2f, 0.3f, 1, name, 0, fontArg, bw, bh, 5);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(name, "N1");
        EXPECT_FLOAT_EQ(bw, 0.6f);
        EXPECT_FLOAT_EQ(bh, 1.35f);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_FLOAT_EQ(texts[0].y, 19.7f);
        EXPECT_FLOAT_EQ(texts[1].y, 19.7f - 0.9f);   // the empty line took room, the code line none
        EXPECT_FLOAT_EQ(texts[1].oblique, 10);
        const auto calls = recorder.drawCalls();
        ASSERT_EQ(calls.size(), 1u);
        const auto& f = calls[0].points;
        // The frame stands 0.1 outside the block: the top at 20 + 0.1, the bottom at 20 - 1.35 -
        // 0.1.
        EXPECT_NEAR(f[0].y, 20.1, 1e-5);
        EXPECT_NEAR(f[2].y, 20 - 1.45, 1e-5);
        if (font == "NASEK1") {
            // With NASEK1 the block runs leftward from the insertion point, so the frame is
            // mirrored: from 10 + 0.1 to 10 - 0.6 - 0.1.
            EXPECT_NEAR(f[0].x, 10.1, 1e-5);
            EXPECT_NEAR(f[1].x, 9.3, 1e-5);
        } else {
            EXPECT_NEAR(f[0].x, 9.9, 1e-5);
            EXPECT_NEAR(f[1].x, 10.7, 1e-5);
        }
    }
    // Measuring gives the same block and draws nothing.
    recorder.reset();
    texts.clear();
    int16_t result = 0;
    float bw = 0, bh = 0;
    std::string name = "N1", fontArg;
    DrawNoteItem(PictureContext(), result, 10, 20, 0.2f, 0.3f, 1, name, 1, fontArg, bw, bh, 5);
    EXPECT_EQ(result, 1);
    EXPECT_FLOAT_EQ(bw, 0.6f);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(recorder.drawCalls().empty());
    // A missing note or one of codes only.
    platform::WriteFileAtomic(state::Project.Path + "/CODES.NOT", "{P2}\r\n\r\n");
    for (std::string n : {"NONE", "CODES", "../x"}) {
        DrawNoteItem(PictureContext(), result, 0, 0, 0.2f, 0.3f, 1, n, 0, fontArg, bw, bh, 5);
        // The result still held 1 from the measuring call, so the first pass also proves that a
        // failed note resets it.
        EXPECT_EQ(result, 0) << n;
    }
    EXPECT_TRUE(recorder.drawCalls().empty());
}

TEST_F(TitleNoteTest, NoteItemsUseTheNotesTextPenAndTheirFontSlot)
{
    platform::WriteFileAtomic(state::Program.Path + "/GENERAL/G.NOT", "{FROMANS}HI\r\nTHERE\r\n");
    // Slot 3 is the one the note names in x[8], but the {FROMANS} code in its text takes
    // precedence over COMPLEX.
    drawing::Fonts.slotNames[3] = "COMPLEX";
    SheetItemRecord note = Item(KindNote, {});
    note.name1 = "G";
    note.x[6] = 5;
    note.y[6] = 5;
    note.x[8] = 3;
    note.value[1] = 0.2f;
    note.value[2] = 0.2f;
    note.lastValue = 0;   // settings folder
    WriteSheet({note});
    drawing::Drawing.attributes[11][6] = 8;
    RedrawNoteItems(sheets::Editor.picture);
    drawing::Drawing.attributes[11][6] = 1;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "HI");
    EXPECT_EQ(texts[0].fontName, "ROMANS");
    // The pen comes from attributes[11][6], not from the item, whose own pen is 3.
    EXPECT_EQ(texts[0].pen, 8);
    EXPECT_EQ(recorder.drawCalls().at(0).pen.number, 8);
}

TEST(DrawingServices, BarLabels)
{
    // This test runs without the fixture, so it fills the prompt table itself, with blanks
    // wherever a label should find no word.
    state::Prompts.Graphics.assign(40, "");
    state::Prompts.Graphics[33] = "TOP";
    state::Prompts.Graphics[34] = " - ";
    state::Prompts.Graphics[36] = "M";
    // The sign before the diameter follows the steel value: 181 for 4200 and 182 for 3000. A
    // spacing above 0 shows 1 in place of the count and adds the "@20" part.
    const std::string s181(1, static_cast<char>(181)), s182(1, static_cast<char>(182));
    struct Case {
        int16_t count;
        float dia;
        int16_t groups;
        float length;
        int16_t mark, position, fy;
        float spacing;
        int16_t rtl;
        std::string expected;
    } cases[] = {
        {3, 12, 1, 350, 0, 0, 4200, 0, 0, "3" + s181 + "12 L=350"},
        {3, 12, 1, 350, 0, 0, 3000, 20, 0, "1" + s182 + "12 @20  L=350"},
        {3, 12, 2, 350, 0, 0, 4200, 0, 0, "2X(3" + s181 + "12) L=350"},
        {2, 16, 1, 412.5f, 7, 1, 4200, 0, 0, "2" + s181 + "16 L=412.5 (M7) (TOP)"},
        {2, 16, 1, 400, 0, 2, 4200, 0, 0, "2" + s181 + "16 L=400"},       // "-" counts as no text
        {2, 16, 1, 400, 7, 1, 4200, 0, 1, "2" + s181 + "16 L=400 (TOP 7M)"},
        {2, 16, 1, 400, 7, 0, 4200, 0, 1, "2" + s181 + "16 L=400 ( 7M)"},
        {2, 16, 1, 400, 0, 0, 4200, 0, 1, "2" + s181 + "16 L=400"},
        {2, 16, 1, 400, 0, 4, 4200, 0, 0, "2" + s181 + "16 L=400 (BF)"},
    };
    for (const Case& c : cases) {
        // With this setting on, the mark's number goes before its letter and shares one bracket
        // with the position: "(TOP 7M)" instead of "(M7) (TOP)".
        state::Settings.NonEnglishLanguage = c.rtl;
        std::string label;
        FormatBarLabel(c.count, c.dia, c.groups, c.length, c.mark, "", label, c.position, c.fy, c.spacing);
        EXPECT_EQ(label, c.expected);
    }
    state::Settings.NonEnglishLanguage = 0;
}

TEST_F(DrawingTest, ProjSetReadsAsFarAsTheFileGoes)
{
    // There is no PROJSET.DAT yet, so this first read gives the defaults.
    ReadProjSet();
    EXPECT_EQ(ProjSet.inputMode, 2);
    EXPECT_FLOAT_EQ(ProjSet.generalTextSizes[1], 0.12f);
    // Eight lines, with blanks around the first number and a fourth that is no number. The bad
    // line costs only its own value, as those after it are still read in their places.
    platform::WriteFileAtomic(state::Project.Path + "/PROJSET.DAT", " 3 \r\n0.5\r\n0.25\r\nabc\r\n0.1\r\n1\r\n0\r\n4\r\n");
    ReadProjSet();
    EXPECT_EQ(ProjSet.inputMode, 3);
    EXPECT_FLOAT_EQ(ProjSet.generalTextSizes[2], 0.25f);
    EXPECT_FLOAT_EQ(ProjSet.furtherSizes[1], 0.2f);   // not a number: the default
    EXPECT_EQ(ProjSet.snapToggle, 1);
    EXPECT_EQ(ProjSet.defaultFontSlot, 4);
    // The file ends before these values, so they come out as their defaults.
    EXPECT_DOUBLE_EQ(ProjSet.pointInput[1], 0);
    EXPECT_EQ(ProjSet.furtherIntegers[1], 5);
    EXPECT_EQ(ProjSet.furtherIntegers[2], 4);
}

