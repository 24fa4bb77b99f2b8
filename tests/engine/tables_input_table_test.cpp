// The input table engine, driven through a headless host: formats, drawing, keys, typing, limits, mouse,
// scroll bars and the copy and fill commands.
#include "tables_fake_view.h"

#include "state/Prompts.h"

#include <gtest/gtest.h>

using namespace tables;
using tablestest::FakeView;

namespace {

struct Grid {
    InputTableState s;
    FakeView v;
    InputTable t{s, v};

    // Key down (and the move it answers for), then key up, as the editor delivers them.
    void press(int key, int shift = 0)
    {
        int k = key;
        if (t.CheckEditorKey(k, shift)) {
            int sh = shift;
            t.MoveInTable(k, sh);
        }
        t.HandleEditorKeyUp(k, shift);
    }
    void type(const std::string& text)
    {
        for (char c : text) v.type(t, c);
    }
    double num(int r, int c) const { return s.cell(r, c).toNumber(); }
};

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A table of numbers: rows x cols, with visibleRows and visibleCols shown, cells r * 100 + c, limits 0..9999.
void MakeNumbers(Grid& g, int rows, int cols, int visibleRows, int visibleCols, int curRow = 1)
{
    InputTableState& s = g.s;
    g.t.DimTableArrays(rows, cols);
    s.ColCount = static_cast<int16_t>(cols);
    s.RowCount = static_cast<int16_t>(rows);
    s.VisibleRows = static_cast<int16_t>(visibleRows);
    s.VisibleCols = static_cast<int16_t>(visibleCols);
    s.FirstDataLine = 5;
    s.LastDataLine = static_cast<int16_t>(5 + visibleRows - 1);
    s.LabelX = 0;
    s.CellsX = 4;
    s.CursorX = 4;
    s.TitleLineCount = 1;
    s.TitleLines[1] = "@0:No";
    std::string limits;
    for (int c = 1; c <= cols; ++c) {
        s.ColWidths[static_cast<std::size_t>(c)] = 7;
        s.ColLengths[static_cast<std::size_t>(c)] = 6;
        s.ColEnabled[static_cast<std::size_t>(c)] = 1;
        limits += "@" + std::to_string(2 * c - 1) + ":0@" + std::to_string(2 * c) + ":9999";
        s.TitleLines[1] += "@" + std::to_string(c) + ":C" + std::to_string(c);
    }
    s.TitleLines[1] += "@" + std::to_string(cols + 1) + ":";
    s.RowFormats[1] = Repeat("1", 2 * cols) + Repeat("04.2,", cols);
    s.RowLimits[1] = limits + "@" + std::to_string(2 * cols + 1) + ":";
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) s.cell(r, c) = CellValue::Num(r * 100 + c);
    s.CurRow = static_cast<int16_t>(curRow);
    g.t.InitInputTable();
}

struct PromptsFixture : ::testing::Test {
    void SetUp() override
    {
        saved = state::Prompts.Global;
        state::Prompts.Global.assign(121, std::string());
        state::Prompts.Global[28] = "Below minimum:";
        state::Prompts.Global[29] = "Above maximum:";
    }
    void TearDown() override { state::Prompts.Global = saved; }
    state::PromptArray saved;
};

} // namespace

TEST(InputTableFormats, RowFormatStrings)
{
    struct Case {
        std::string format;
        int n, col;
        int flag, kind, width, decimals;
    };
    const Case cases[] = {
        {"111111111111111111111103.0,03.2,03.2,03.2,03.2,03.2,03.2,03.2,03.2,03.2,03.2", 11, 1, 1, 1, 3, 0},
        {"111111111111111111111103.0,03.2,03.2,03.2,03.2,03.2,03.2,03.2,03.2,03.2,03.2", 11, 11, 1, 1, 6, 2},
        {"111110111130.0,05.2,03.2,03.2,03.2", 5, 1, 1, 0, 30, 0},
        {"111110111130.0,05.2,03.2,03.2,03.2", 5, 2, 1, 1, 8, 2},
        {"10000000011111111103.1,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,", 9, 1, 1, 1, 5, 1},
        {"10000000011111111103.1,03.0,02.2,01.0,01.0,03.0,02.2,01.2,01.2,", 9, 2, 0, 1, 3, 0},
        {"1103.2,", 1, 1, 1, 1, 6, 2},
        {"", 3, 2, 1, 1, 9, 0},          // nothing given: flag and kind 1, the default length
        {"2", 2, 2, 1, 1, 9, 0},         // too short: the missing digits read as 1
        {"1203.2,", 1, 1, 1, 2, 6, 2},   // a marker-coloured text
        {"1100007", 1, 1, 1, 1, 7, 0},   // a width without a point: its digits, no decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " col " + std::to_string(c.col));
        EXPECT_EQ(FlagOfFormat(c.format, c.n, c.col), c.flag);
        EXPECT_EQ(KindOfFormat(c.format, c.n, c.col), c.kind);
        ColumnFormat f = WidthOfFormat(c.format, c.n, c.col, 9);
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.decimals, c.decimals);
    }
}

TEST(InputTableFormats, LimitStrings)
{
    struct Case {
        std::string limits;
        int col;
        float min, max;
    };
    const float big = static_cast<float>(DefaultMaximum);
    const Case cases[] = {
        {"@1:0@2:999@3:0@4:999.99@5:0@6:999.99", 1, 0, 999},
        {"@1:0@2:999@3:0@4:999.99@5:0@6:999.99", 3, 0, 999.99f},
        {"@1:0@2:999@3:0@4:999.99@5:0@6:999.99", 4, 0, big},  // no tags for column 4
        {"@1:0@2:0@3:", 1, 0, 0},
        {"@1:0@2:0@3:", 2, 0, big},                            // "@4:" missing: both defaults
        {"@1:@2:5", 1, 0, 5},                                  // an empty value keeps its default
        {"@1:-3@2:", 1, -3, big},
        {"@1:.1,@2:10000000000", 1, 0.1f, 1e10f},
        {"", 1, 0, big},
        {"@2:7", 1, 0, big},                                   // only one of the two tags
        {"@1:0@2:99.9@3:0@4:9999.99@33:", 2, 0, 9999.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits + " col " + std::to_string(c.col));
        ColumnLimits l = LimitsOfString(c.limits, c.col);
        EXPECT_FLOAT_EQ(l.minimum, c.min);
        EXPECT_FLOAT_EQ(l.maximum, c.max);
    }
}

TEST(InputTableFormats, HeadsAndNumberTexts)
{
    const std::string head = "@0:No@1:Dia@2: kg/m @3:";
    EXPECT_EQ(HeadOfColumn(head, 0), "No");
    EXPECT_EQ(HeadOfColumn(head, 2), " kg/m ");
    EXPECT_EQ(HeadOfColumn(head, 3), "");  // no tag after it
    EXPECT_EQ(HeadOfColumn("@1:x", 1), ""); // the closing tag is missing

    struct Case {
        std::string text;
        int w, d;
        std::string shown;
    };
    const Case cases[] = {
        {"12", 6, 2, " 12.00"},  {"12.345", 6, 2, " 12.34"}, {".5", 6, 2, "   .50"}, {"7.9", 3, 0, "  7"},
        {"1234.5", 6, 2, "234.50"}, {"-.5", 6, 2, "  -.50"}, {"0", 3, 0, "  0"},    {"2.999", 6, 2, "  2.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCellNumber(c.text, c.w, c.d), c.shown) << c.text;

    EXPECT_EQ(CellNumberText(CellValue::Sng(0.2f), 2), ".2");
    EXPECT_EQ(CellNumberText(CellValue::Num(12.5), 2), "12.5");
    EXPECT_EQ(CellNumberText(CellValue::Num(-0.5), 2), "-.5");
    EXPECT_EQ(CellNumberText(CellValue(), 2), "0");
    EXPECT_EQ(CellNumberText(CellValue::Num(1.23456789), 5), "1.234567");
    EXPECT_EQ(CellNumberText(CellValue::Num(1.0 / 3.0), 2), ".333333333333333");
}

TEST(InputTableDrawing, SetUpDrawsTitleHeadsRowsAndScrollBars)
{
    Grid g;
    g.s.TableTitle = std::string(20, 'T');
    g.s.TableFooter = "footer";
    MakeNumbers(g, 27, 16, 16, 8);
    auto& surf = g.v.surf;
    EXPECT_EQ(surf.at(0, 29, 20), std::string(20, 'T'));        // 39 - 20/2
    EXPECT_EQ(surf.at(4, 0, 2), "No");                          // the label head, drawn once
    EXPECT_EQ(surf.at(4, 4, 2), "C1");
    EXPECT_EQ(surf.at(5, 0, 2), " 1");                          // row label " 1"
    EXPECT_EQ(surf.at(5, 4, 7), " 101.00");                     // "04.2" is 7 characters
    EXPECT_EQ(surf.at(20, 4, 14), "1601.00" "1602.00");                    // row 16 on the last line
    EXPECT_EQ(surf.at(23, 0, 6), "footer");                     // VisibleRows + FirstDataLine + 2
    EXPECT_EQ(surf.colorsAt[5][0], colors::Label);
    EXPECT_EQ(surf.colorsAt[5][5], colors::Plain);
    EXPECT_TRUE(g.v.h.visible);
    EXPECT_TRUE(g.v.vbar.visible);
    EXPECT_EQ(g.v.vbar.max, 27);
    // Not all columns shown: the vertical bar stands 400 twips left of the picture's right edge.
    EXPECT_DOUBLE_EQ(g.v.vbar.x, g.v.surf.width() - platform::TwipsToPixelsX(400));
    // The editor on the first cell, unformatted.
    EXPECT_EQ(g.v.text, "101");
    EXPECT_TRUE(g.v.edVisible);
    EXPECT_EQ(g.s.EditorMaxLength, 7);

    Grid one;
    one.s.TableTitle = std::string(80, 'x');
    MakeNumbers(one, 4, 1, 4, 1);
    EXPECT_EQ(one.v.surf.at(0, 0, 2), " x");  // a long title starts at character 1
    EXPECT_FALSE(one.v.h.visible);             // one column: no horizontal bar
    EXPECT_FALSE(one.v.vbar.visible);          // all rows shown: no vertical bar
}

TEST(InputTableDrawing, UnusedCellsAreBlankAndLabelsFollowTheMode)
{
    Grid g;
    MakeNumbers(g, 8, 3, 8, 3);
    g.s.RowFormats[1] = "100111" + Repeat("03.0,", 3);
    g.s.RowLabelMode = -1;
    g.s.CurRow = 7;
    g.t.InitInputTable();
    EXPECT_EQ(g.v.surf.at(11, 0, 3), " 7 ");
    EXPECT_EQ(g.v.surf.at(11, 4, 3), "701");
    EXPECT_EQ(g.v.surf.at(11, 11, 7), "       "); // flag 0: blank whatever the cell holds
}

namespace {
struct NavCase {
    const char* name;
    int rows, cols, visibleRows, visibleCols, startRow;
    std::vector<std::pair<int, int>> keys; // (key, shift), pressed in order
    int row, col, topRow, line;
};
} // namespace

TEST(InputTableNavigation, KeysMoveAndPageAsSpecified)
{
    using namespace keys;
    const int C = CtrlMask;
    const NavCase cases[] = {
        {"Enter on the last column goes to the next row", 5, 3, 5, 3, 2, {{Tab, 0}, {Tab, 0}, {Enter, 0}}, 3, 1, 1, 7},
        {"Enter on the last row's last column stays in the row", 5, 3, 5, 3, 5, {{Tab, 0}, {Tab, 0}, {Enter, 0}}, 5, 1, 1, 9},
        {"Shift+Tab moves forward", 5, 3, 5, 3, 1, {{Tab, 1}}, 1, 2, 1, 5},
        {"Ctrl+Left at column 1 goes to the last shown column of the same row", 8, 3, 8, 3, 5, {{Left, C}}, 5, 3, 1, 9},
        {"Ctrl+Left at row 1 column 1 does nothing", 8, 3, 8, 3, 1, {{Left, C}}, 1, 1, 1, 5},
        {"Up from row 1 stays", 8, 3, 8, 3, 1, {{Up, 0}}, 1, 1, 1, 5},
        {"Down from the last row stays", 8, 3, 8, 3, 8, {{Down, 0}}, 8, 1, 1, 12},
        {"PgUp from row 20 of 27 with 16 shown", 27, 16, 16, 8, 20, {{PgUp, 0}}, 4, 1, 4, 5},
        {"PgDn from row 1 goes to the page's last row", 27, 16, 16, 8, 1, {{PgDn, 0}}, 16, 1, 1, 20},
        {"PgDn twice reaches the last row", 27, 16, 16, 8, 1, {{PgDn, 0}, {PgDn, 0}}, 27, 1, 12, 20},
        {"PgDn on the last row does nothing", 27, 16, 16, 8, 27, {{PgDn, 0}}, 27, 1, 12, 20},
        {"Ctrl+PgDn with 6 rows and 10 lines shown", 6, 3, 10, 3, 1, {{PgDn, C}}, 6, 1, 1, 10},
        {"Ctrl+PgDn with more rows than shown", 27, 16, 16, 8, 1, {{PgDn, C}}, 27, 1, 12, 20},
        {"Ctrl+PgUp from the last row", 27, 16, 16, 8, 27, {{PgUp, C}}, 1, 1, 1, 5},
        {"Home and End stay in the cell", 27, 16, 16, 8, 20, {{Home, 0}, {End, 0}, {Home, 1}, {End, 1}}, 20, 1, 5, 20},
        {"Down past the page scrolls one row", 27, 16, 16, 8, 16, {{Down, 0}}, 17, 1, 2, 20},
        {"Up at the top line scrolls one row", 27, 16, 16, 8, 20, {{PgUp, C}, {PgDn, 0}, {PgDn, 0}, {PgUp, C}}, 1, 1, 1, 5},
        {"Ctrl+Right past the shown columns scrolls", 27, 16, 16, 8, 1, {{Right, C}, {Right, C}, {Right, C}, {Right, C}, {Right, C}, {Right, C}, {Right, C}, {Right, C}}, 1, 9, 1, 5},
        {"Tab wraps to the first shown column without scrolling back", 3, 10, 3, 8, 1,
         {{Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}, {Tab, 0}}, 2, 3, 1, 6},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        MakeNumbers(g, c.rows, c.cols, c.visibleRows, c.visibleCols, c.startRow);
        for (auto [k, sh] : c.keys) g.press(k, sh);
        EXPECT_EQ(g.s.CurRow, c.row);
        EXPECT_EQ(g.s.CurCol, c.col);
        EXPECT_EQ(g.s.TopRow, c.topRow);
        EXPECT_EQ(g.s.CurLine, c.line);
        // The editor stands on the current cell's line and shows its value.
        EXPECT_DOUBLE_EQ(g.v.edY, c.line * tablestest::TextSurface::LineH);
        EXPECT_EQ(g.v.text, std::to_string(c.row * 100 + c.col));
    }
}

TEST(InputTableNavigation, PagesShowTheRightRows)
{
    Grid g;
    MakeNumbers(g, 27, 16, 16, 8, 20);
    g.press(keys::PgUp);
    EXPECT_EQ(g.v.surf.at(5, 0, 3), " 4 ");
    EXPECT_EQ(g.v.surf.at(20, 0, 3), " 19");
    // Scrolled sideways: the heads and cells start at the new first column, the label head stays.
    for (int i = 0; i < 8; ++i) g.press(keys::Right, keys::CtrlMask);
    EXPECT_EQ(g.s.FirstVisibleCol, 2);
    EXPECT_EQ(g.v.surf.at(4, 0, 2), "No");
    EXPECT_EQ(g.v.surf.at(4, 4, 2), "C2");
    EXPECT_EQ(g.v.surf.at(5, 4, 7), " 402.00");
}

TEST(InputTableNavigation, UpSkipsUnusedCellsDownStopsOnThem)
{
    Grid g;
    MakeNumbers(g, 5, 1, 5, 1);
    g.s.FlagFormatCount = g.s.WidthFormatCount = 5;
    for (int r = 1; r <= 5; ++r) g.s.RowFormats[static_cast<std::size_t>(r)] = (r == 3 ? "01" : "11") + std::string("04.0,");
    for (int r = 1; r <= 5; ++r) g.s.RowLimits[static_cast<std::size_t>(r)] = "@1:0@2:9999@3:";
    g.t.InitInputTable();
    g.press(keys::Down);
    g.press(keys::Down);
    EXPECT_EQ(g.s.CurRow, 3); // Down stops on the unused cell
    EXPECT_EQ(g.s.EditorMaxLength, 0);
    EXPECT_EQ(g.v.text, "");
    g.press(keys::Down);
    g.press(keys::Up);
    EXPECT_EQ(g.s.CurRow, 2); // Up passes over it
}

TEST(InputTableNavigation, MouseAndScrollBars)
{
    Grid g;
    MakeNumbers(g, 40, 3, 16, 3, 40);
    EXPECT_EQ(g.s.TopRow, 25);
    const double lh = tablestest::TextSurface::LineH, cw = tablestest::TextSurface::CharW;
    // A click in the label column selects column 1 of the clicked row.
    g.t.SelectCellAtPoint(1 * cw, (5 + 2) * lh + 3);
    EXPECT_EQ(g.s.CurRow, 27);
    EXPECT_EQ(g.s.CurCol, 1);
    // A click on column 2's text; a click on the boundary between columns 1 and 2 goes left.
    g.t.SelectCellAtPoint((4 + 7 + 2) * cw, 6 * lh);
    EXPECT_EQ(g.s.CurRow, 26);
    EXPECT_EQ(g.s.CurCol, 2);
    g.t.SelectCellAtPoint((4 + 7 - 1) * cw, 6 * lh);
    EXPECT_EQ(g.s.CurCol, 1);

    // The thumb dragged far up shows the page ending on the target and makes its top row current.
    g.press(keys::PgDn, keys::CtrlMask);
    g.v.vbar.value = 20;
    g.t.ScrollTableRows();
    EXPECT_EQ(g.s.TopRow, 5);
    EXPECT_EQ(g.s.CurRow, 5);
    EXPECT_EQ(g.v.vbar.value, 5);
    EXPECT_EQ(g.v.surf.at(5, 0, 3), " 5 ");
    // Dragged onto the shown page: that row, the page stays.
    g.v.vbar.value = 12;
    g.t.ScrollTableRows();
    EXPECT_EQ(g.s.CurRow, 12);
    EXPECT_EQ(g.s.TopRow, 5);
    // One step of the bar moves one row.
    g.v.vbar.value = 13;
    g.t.ScrollTableRows();
    EXPECT_EQ(g.s.CurRow, 13);
    // The horizontal bar steps columns.
    g.v.h.value = 3;
    g.t.ScrollTableColumns();
    EXPECT_EQ(g.s.CurCol, 3);
    // While the engine places the editor the bars are not acted on.
    g.s.ScrollReady = 0;
    g.v.vbar.value = 1;
    g.t.ScrollTableRows();
    EXPECT_EQ(g.s.CurRow, 13);
}

TEST_F(PromptsFixture, TypingReplacesOrEditsInPlace)
{
    Grid g;
    MakeNumbers(g, 3, 2, 3, 2);
    g.s.cell(1, 1) = CellValue::Num(12);
    g.t.InitInputTable();
    EXPECT_EQ(g.v.surf.at(5, 4, 7), "  12.00");
    EXPECT_EQ(g.v.text, "12");
    g.type("1.5");
    EXPECT_EQ(g.v.text, "1.5");
    EXPECT_EQ(g.s.Modified, 1);
    g.press(keys::Enter);
    EXPECT_DOUBLE_EQ(g.num(1, 1), 1.5);
    EXPECT_EQ(g.v.surf.at(5, 4, 7), "   1.50");

    Grid h;
    MakeNumbers(h, 3, 2, 3, 2);
    h.s.cell(1, 1) = CellValue::Num(12);
    h.t.InitInputTable();
    h.press(keys::Right, keys::AltMask);
    h.type("1.5");
    EXPECT_EQ(h.v.text, "121.5");

    // One point, one "-", one "+"; letters are dropped; a second sign still marks the table changed.
    Grid k;
    MakeNumbers(k, 3, 2, 3, 2);
    k.type("-1-a.2.+3+");
    EXPECT_EQ(k.v.text, "-1.2+3");
    // Typing stops at the field width ("04.2" is 7 characters).
    Grid w;
    MakeNumbers(w, 3, 2, 3, 2);
    w.type("123456789");
    EXPECT_EQ(w.v.text, "1234567");
}

TEST_F(PromptsFixture, TextCellsReplaceOnTheFirstKeyButNotOnEnter)
{
    Grid g;
    MakeNumbers(g, 3, 2, 3, 2);
    g.s.RowFormats[1] = "1100" + Repeat("05.0,", 2);
    g.s.cell(1, 1) = CellValue::Txt("old");
    g.t.InitInputTable();
    g.t.FilterTableKeyPress(keys::Enter); // the Enter of a move arriving on a text cell
    EXPECT_EQ(g.v.text, "old");
    EXPECT_EQ(g.s.EditInPlace, 1);
    EXPECT_EQ(g.s.Modified, 0);

    Grid h;
    MakeNumbers(h, 3, 2, 3, 2);
    h.s.RowFormats[1] = "1100" + Repeat("05.0,", 2);
    h.s.cell(1, 1) = CellValue::Txt("old");
    h.t.InitInputTable();
    h.type("ab");
    EXPECT_EQ(h.v.text, "ab");
    h.press(keys::Tab);
    EXPECT_EQ(h.s.cell(1, 1).text, "ab");
}

TEST_F(PromptsFixture, LimitFailureKeepsTheValueAndSwallowsTheNextKey)
{
    Grid g;
    MakeNumbers(g, 4, 2, 4, 2);
    g.s.RowLimits[1] = "@1:0@2:999@3:5@4:9999@5:";
    g.t.InitInputTable();
    g.type("1000");
    g.press(keys::Enter);
    ASSERT_EQ(g.v.messages.size(), 1u);
    EXPECT_EQ(g.v.messages[0], "Above maximum: 999");
    EXPECT_EQ(g.v.text, "999");          // the limit in the editor
    EXPECT_DOUBLE_EQ(g.num(1, 1), 101);  // the cell keeps its old value
    EXPECT_EQ(g.s.CurRow, 1);
    EXPECT_EQ(g.s.CurCol, 1);
    EXPECT_EQ(g.s.Modified, 1);
    EXPECT_EQ(g.s.SkipNextKey, 0);       // the Enter's own move used up the skip
    g.press(keys::Down);
    EXPECT_EQ(g.s.CurRow, 2);
    EXPECT_DOUBLE_EQ(g.num(1, 1), 999);  // the limit, committed when leaving

    // A failure on a mouse click (or on losing the focus) swallows the user's next key.
    g.type("2000");
    EXPECT_FALSE(g.t.StoreCellText());
    g.press(keys::Down);
    EXPECT_EQ(g.s.CurRow, 2);
    g.press(keys::Down);
    EXPECT_EQ(g.s.CurRow, 3);

    // Equal to the limit passes; below the minimum gives the minimum message.
    Grid h;
    MakeNumbers(h, 4, 2, 4, 2);
    h.s.RowLimits[1] = "@1:0@2:999@3:5@4:9999@5:";
    h.t.InitInputTable();
    h.type("999");
    h.press(keys::Tab);
    EXPECT_TRUE(h.v.messages.empty());
    EXPECT_DOUBLE_EQ(h.num(1, 1), 999);
    h.type("4");
    EXPECT_FALSE(h.t.StoreCellText());
    EXPECT_EQ(h.v.messages.back(), "Below minimum: 5");
    EXPECT_DOUBLE_EQ(h.num(1, 2), 102);
    // The change handler's check refuses the same text.
    CellValue value;
    EXPECT_FALSE(h.t.EditorValueFits("4", value));
    EXPECT_TRUE(h.t.EditorValueFits("6", value));
}

TEST_F(PromptsFixture, ShownOnlyCellsAreNotOverwritten)
{
    Grid g;
    MakeNumbers(g, 3, 2, 3, 2);
    g.s.RowFormats[1] = "2111" + Repeat("04.2,", 2);
    g.t.InitInputTable();
    EXPECT_EQ(g.s.CurCol, 2); // set-up passes over the shown-only cell
    g.press(keys::Left, keys::CtrlMask);
    EXPECT_EQ(g.s.CurCol, 1);
    EXPECT_EQ(g.v.text, "");
    EXPECT_EQ(g.v.type(g.t, '5'), 0);
    g.press(keys::Tab);
    EXPECT_DOUBLE_EQ(g.num(1, 1), 101);
}

namespace {
// One column of fields, each row its own kind, width and limits: texts in rows 1-3 and 5, numbers in 4 (0..10)
// and 6 (0..1000).
void MakeFields(Grid& g)
{
    InputTableState& s = g.s;
    g.t.DimTableArrays(6, 1);
    s.ColCount = 1;
    s.RowCount = 6;
    s.VisibleRows = 6;
    s.FirstDataLine = 2;
    s.LastDataLine = 7;
    s.LabelX = 0;
    s.CellsX = 20;
    s.RowLabelMode = 1;
    s.ColWidths[1] = 12;
    s.ColLengths[1] = 10;
    s.ColEnabled[1] = 1;
    s.FlagFormatCount = s.WidthFormatCount = 6;
    const char* formats[] = {"", "1010.0,", "1010.0,", "1010.0,", "1104.1,", "1010.0,", "1104.1,"};
    const char* limits[] = {"", "", "", "", "@1:0@2:10@3:", "", "@1:0@2:1000@3:"};
    for (int r = 1; r <= 6; ++r) {
        s.RowFormats[static_cast<std::size_t>(r)] = formats[r];
        s.RowLimits[static_cast<std::size_t>(r)] = limits[r];
        s.RowLabels[static_cast<std::size_t>(r)] = "field " + std::to_string(r);
    }
    s.cell(1, 1) = CellValue::Txt("Tower");
    s.cell(2, 1) = CellValue::Txt("Owner");
    s.cell(3, 1) = CellValue::Txt("abc");
    s.cell(4, 1) = CellValue::Num(5);
    s.cell(5, 1) = CellValue::Txt("x");
    s.cell(6, 1) = CellValue::Num(500);
}
} // namespace

TEST(InputTableFill, FillsNeverPutTextsOrOutOfRangeNumbersIntoNumberFields)
{
    Grid g;
    MakeFields(g);
    g.s.CurRow = 3;
    g.t.InitInputTable();
    EXPECT_EQ(g.v.surf.at(4, 0, 7), "field 3");
    g.press(keys::End, keys::CtrlMask);  // fill the text of row 3 down
    EXPECT_EQ(g.s.cell(5, 1).text, "abc");
    EXPECT_DOUBLE_EQ(g.num(4, 1), 5);
    EXPECT_TRUE(g.s.cell(4, 1).isNumber());
    EXPECT_DOUBLE_EQ(g.num(6, 1), 500);
    EXPECT_EQ(g.s.Modified, 1);

    g.press(keys::Down);
    g.press(keys::Down);
    g.press(keys::Down);
    ASSERT_EQ(g.s.CurRow, 6);
    g.press(keys::Home, keys::CtrlMask);  // 500 is above row 4's maximum of 10
    EXPECT_DOUBLE_EQ(g.num(4, 1), 5);
    EXPECT_EQ(g.s.cell(3, 1).text, "500"); // texts take a number as text
    EXPECT_EQ(g.s.cell(1, 1).text, "500");

    g.press(keys::Up);
    g.press(keys::Up);
    ASSERT_EQ(g.s.CurRow, 4);
    g.press('D', keys::CtrlMask);         // the text above is not copied into a number field
    EXPECT_DOUBLE_EQ(g.num(4, 1), 5);
}

TEST(InputTableFill, CommandsOnANumberTable)
{
    Grid g;
    MakeNumbers(g, 5, 4, 5, 4, 3);
    g.press(keys::Tab);                   // (3, 2)
    g.press('E', keys::CtrlMask);         // row 3 over rows 3..5
    EXPECT_DOUBLE_EQ(g.num(2, 1), 201);
    EXPECT_DOUBLE_EQ(g.num(5, 1), 301);
    EXPECT_DOUBLE_EQ(g.num(5, 4), 304);
    g.press('S', keys::CtrlMask);         // (3,2) down to column 1
    EXPECT_DOUBLE_EQ(g.num(3, 1), 302);
    EXPECT_DOUBLE_EQ(g.num(3, 3), 303);
    g.press('R', keys::CtrlMask);         // each row's column 2 across to the last column
    EXPECT_DOUBLE_EQ(g.num(1, 4), 102);
    EXPECT_DOUBLE_EQ(g.num(1, 1), 101);
    g.press('A', keys::CtrlMask);
    ASSERT_EQ(g.v.questions.size(), 1u);   // asked first
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(g.num(r, c), 302);
    EXPECT_EQ(g.v.surf.at(5, 4, 7), " 302.00");  // the page was redrawn

    Grid h;
    MakeNumbers(h, 5, 4, 5, 4, 1);
    h.s.Modified = 0;
    h.press(keys::Home, keys::CtrlMask);  // nothing on row 1
    h.press('D', keys::CtrlMask);
    EXPECT_DOUBLE_EQ(h.num(1, 1), 101);
    h.press(keys::Down);
    h.press('L', keys::CtrlMask);         // row 1 over row 2
    EXPECT_DOUBLE_EQ(h.num(2, 4), 104);
    EXPECT_EQ(h.s.EditInPlace, 1);
}

// Ctrl+A asks first, naming the value and how many cells lose theirs; No leaves every cell as it was, and a table
// where nothing would change is filled without a question.
TEST(InputTableFill, FillingEveryCellAsksFirst)
{
    Grid g;
    MakeNumbers(g, 5, 4, 5, 4, 3);
    g.press(keys::Tab);                   // (3, 2) holds 302
    g.s.Modified = 0;
    g.v.answer = false;
    g.press('A', keys::CtrlMask);
    ASSERT_EQ(g.v.questions.size(), 1u);
    EXPECT_NE(g.v.questions[0].find(" 302?"), std::string::npos) << g.v.questions[0];
    EXPECT_NE(g.v.questions[0].find("\n19 "), std::string::npos) << g.v.questions[0];   // 20 cells but its own
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(g.num(r, c), r * 100 + c);
    EXPECT_EQ(g.s.Modified, 0);
    EXPECT_EQ(g.s.CurRow, 3);
    EXPECT_EQ(g.s.CurCol, 2);

    // A cell outside its limits would keep its value: it is not counted (column 4 takes at most 100).
    g.s.RowLimits[1] = "@1:0@2:9999@3:0@4:9999@5:0@6:9999@7:0@8:100@9:";
    g.v.answer = true;
    g.press('A', keys::CtrlMask);
    ASSERT_EQ(g.v.questions.size(), 2u);
    EXPECT_NE(g.v.questions[1].find("\n14 "), std::string::npos) << g.v.questions[1];
    EXPECT_DOUBLE_EQ(g.num(1, 1), 302);
    EXPECT_DOUBLE_EQ(g.num(5, 4), 504);

    g.press('A', keys::CtrlMask);   // nothing left to overwrite
    EXPECT_EQ(g.v.questions.size(), 2u);
}

// Entering a cell by key selects its value, so typing replaces it, also after editing the cell before; Home and
// End move the caret within the cell being edited.
TEST_F(PromptsFixture, TypingOverACellEnteredByKeyReplacesIt)
{
    Grid g;
    MakeNumbers(g, 3, 3, 3, 3);
    g.type("35");
    g.press(keys::Left);                 // editing in place
    g.press(keys::Tab);
    EXPECT_DOUBLE_EQ(g.num(1, 1), 35);
    struct Move {
        const char* what;
        int key, shift;
    };
    const Move moves[] = {{"Tab", keys::Tab, 0},
                          {"Down", keys::Down, 0},
                          {"Ctrl+Left", keys::Left, keys::CtrlMask},
                          {"Up", keys::Up, 0},
                          {"Enter", keys::Enter, 0}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        g.press(m.key, m.shift);
        EXPECT_EQ(g.v.selLen, static_cast<int>(g.v.text.size()));
        g.type("30");
        EXPECT_EQ(g.v.text, "30");
        g.press(keys::Left);             // the caret moved: the next entry must select again
    }
    // Home and End: the caret goes to the cell's start or end, the table stays on the cell.
    g.press(keys::Tab);
    const int row = g.s.CurRow, col = g.s.CurCol;
    g.press(keys::End);
    g.type("5");
    g.press(keys::Home);
    g.type("1");
    EXPECT_EQ(g.v.text, std::to_string(row * 100 + col).insert(0, "1") + "5");
    EXPECT_EQ(g.s.CurRow, row);
    EXPECT_EQ(g.s.CurCol, col);
}
