// The dialog library's rules that need no window: field templates, tagged report lines, the viewers' moves,
// picker layouts, the shared state helpers, symbol headers and project folders.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/FieldTemplate.h"
#include "FORMSDLL/PickerLayout.h"
#include "FORMSDLL/ProjectFolders.h"
#include "FORMSDLL/ReportLines.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Record.h"
#include "platform/Text.h"

#include <QDir>
#include "tests/engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"
#include "state/Prompts.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace formsdll;
namespace fs = std::filesystem;

// Runs each template through ParseFieldTemplate and compares all five settings. The input length
// is the digits before the point plus, if there are decimals, one for the point and the decimals
// themselves: 09.2 gives 9 + 1 + 2 = 12, while 04.0 stays 4.
TEST(QezFormsFieldTemplate, ParsesKindLengthDecimalsAndLimits)
{
    struct Case { const char* tpl; int kind; int length; int decimals; float min; float max; };
    const Case cases[] = {
        {"1,04.1,@1:0,@2:9999.9", 1, 6, 1, 0.0f, 9999.9f},
        {"1,02.2,@1:0,@2:99.99", 1, 5, 2, 0.0f, 99.99f},
        {"1,09.2,@1:.1,@2:10000000000", 1, 12, 2, 0.1f, 1e10f},
        {"1,05.5,@1:.00001,@2:99999.99999", 1, 11, 5, 0.00001f, static_cast<float>(99999.99999)},
        {"1,03.3,@1:-999.999,@2:999.999", 1, 7, 3, -999.999f, 999.999f},
        {"1,07.2,@1:01,@2:9999999", 1, 10, 2, 1.0f, 9999999.0f},
        {"1,04.0,@1:1,@2:9999", 1, 4, 0, 1.0f, 9999.0f},
        {"0,30.0,@1:0,@2:0", 0, 30, 0, 0.0f, 0.0f},
        {"2,04.0,@1:5,@2:9", 2, 4, 0, 5.0f, 9.0f},
        // One tag missing: both limits keep their defaults.
        {"1,03.2,@1:5", 1, 6, 2, 0.0f, 1e36f},
        // An empty limit keeps that limit's default.
        {"1,04.1,@1:,@2:50", 1, 6, 1, 0.0f, 50.0f},
        // No width part: length 10 and no decimals.
        {"1", 1, 10, 0, 0.0f, 1e36f},
    };
    for (const Case& c : cases) {
        // A new object for each case, because parsing can leave the previous kind in place and one
        // case would then colour the next.
        FieldSettings s;
        ParseFieldTemplate(c.tpl, s);
        EXPECT_EQ(s.kind, c.kind) << c.tpl;
        EXPECT_EQ(s.inputLength, c.length) << c.tpl;
        EXPECT_EQ(s.decimals, c.decimals) << c.tpl;
        EXPECT_FLOAT_EQ(s.minimum, c.min) << c.tpl;
        EXPECT_FLOAT_EQ(s.maximum, c.max) << c.tpl;
    }
    // An empty template keeps the kind of the field parsed before it.
    FieldSettings s;
    ParseFieldTemplate("2,05.2,@1:1,@2:3", s);
    // Only the kind survives this second call. The length goes from 5 + 1 + 2 = 8 to the default
    // 10, the decimals from 2 to 0 and the maximum from 3 to 1e36.
    ParseFieldTemplate("", s);
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(s.inputLength, 10);
    EXPECT_EQ(s.decimals, 0);
    EXPECT_FLOAT_EQ(s.maximum, 1e36f);
}

TEST(QezFormsFieldTemplate, ShowsNumbersRightAlignedWithCutDecimalsAndNeverCutsAWideValue)
{
    // The settings are filled by hand here instead of parsed, so a failure points to
    // FieldDisplayText alone. Numbers are padded on the left up to length, and a value between 0
    // and 1 has no zero before its point: 0.5 with two decimals in five places is ".50" behind two
    // blanks.
    struct Case { int kind; int length; float value; int decimals; const char* shown; };
    const Case cases[] = {
        {1, 6, 12.0f, 1, "  12.0"},
        {1, 6, 2.56f, 1, "   2.5"},       // decimals are cut, not rounded
        {1, 5, 0.5f, 2, "  .50"},
        {1, 4, 7.9f, 0, "   7"},
        {1, 6, -5.0f, 1, "  -5.0"},
        {1, 6, 12345.0f, 1, "12345.0"},    // wider than the field: shown whole
        {1, 6, 123456.0f, 0, "123456"},
        {1, 7, 0.00005f, 3, "5E-05.000"},  // exponent form kept whole, so it reads back as the same number
    };
    for (const Case& c : cases) {
        FieldSettings s;
        s.kind = c.kind;
        s.inputLength = c.length;
        s.decimals = c.decimals;
        const std::string shown = FieldDisplayText(s, c.value, "");
        EXPECT_EQ(shown, c.shown) << c.value;
    }
    // The shown text must read back as the value it came from, which is the reason wide values are
    // not shortened: the last six characters of "12345.0" would read back as 2345.
    EXPECT_FLOAT_EQ(static_cast<float>(platform::Val("12345.0")), 12345.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(platform::Val("5E-05.000")), 0.00005f);
    // Texts (kinds 0 and 2) are shown as given, blanks included.
    FieldSettings t;
    // For text kinds the number passed along is ignored, and so is the length: the thirteen digits
    // below come back whole.
    t.kind = 0;
    EXPECT_EQ(FieldDisplayText(t, 1.0f, " a b "), " a b ");
    t.kind = 2;
    EXPECT_EQ(FieldDisplayText(t, 1.0f, "0123456789012"), "0123456789012");
}

TEST(QezFormsFieldTemplate, KeyFilterTakesOnePointOneSignAndNoMoreThanTheDecimals)
{
    // Four fields for the filter: a number with one decimal, a number without decimals, a text of
    // digits (kind 2) and a free text (kind 0).
    FieldSettings num;
    ParseFieldTemplate("1,04.1,@1:0,@2:9999.9", num);
    FieldSettings whole;
    ParseFieldTemplate("1,04.0,@1:0,@2:9999", whole);
    FieldSettings digits;
    ParseFieldTemplate("2,04.0,@1:0,@2:0", digits);
    FieldSettings text;
    ParseFieldTemplate("0,30.0,@1:0,@2:0", text);
    // cur is the text already in the field and c the key pressed. The filter is given no caret
    // position, so it judges by content alone: a minus is accepted after "1", but refused after
    // "12.5", where the one decimal is already used.
    struct Case { const FieldSettings* s; const char* cur; char c; bool ok; };
    const Case cases[] = {
        {&num, "12", '.', true},   {&num, "12.", '5', true},  {&num, "12.5", '3', false},
        {&num, "12.5", '-', false}, {&num, "1.2", '.', false}, {&num, "-1", '-', false},
        {&num, "+1", '+', false},  {&num, "1", '-', true},    {&num, "", 'a', false},
        {&whole, "12", '.', false}, {&whole, "12", '7', true},
        {&digits, "", 'x', false},  {&digits, "1", '2', true},
        {&text, "abc", '.', true},  {&text, "", '@', true},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldAcceptsChar(*c.s, c.cur, c.c), c.ok) << c.cur << " + " << c.c;

    // The result adds 1 for a value below the minimum and 2 for one above the maximum; 0 means
    // within both.
    EXPECT_EQ(FieldLimitBreaches(num, -5.0f), 1);
    EXPECT_EQ(FieldLimitBreaches(num, 10000.0f), 2);
    EXPECT_EQ(FieldLimitBreaches(num, 5.0f), 0);
    FieldSettings crossed;
    ParseFieldTemplate("1,04.0,@1:10,@2:5", crossed);
    // With the limits crossed, 7 is below the minimum 10 and above the maximum 5 at once, so both
    // parts add up: 1 + 2 = 3.
    EXPECT_EQ(FieldLimitBreaches(crossed, 7.0f), 3);
}

TEST(QezFormsReportLines, SplitsTaggedCellsAsTheViewerShowsThem)
{
    struct Case { std::string line; std::string shown; };
    std::string sixty;
    std::string fiftyShown;
    // Builds one line with the cells 0 to 60, each holding one letter, and beside it the text
    // expected from the cells 0 to 50. Cell 50 is thus the last one shown; the letters restart at
    // "a" after 26 cells.
    for (int n = 0; n <= 60; ++n) {
        sixty += "@" + std::to_string(n) + ":" + static_cast<char>('a' + n % 26);
        if (n <= 50) fiftyShown += static_cast<char>('a' + n % 26);
    }
    const Case cases[] = {
        {"@0:A@1:B@2:C", "ABC"},
        {"@0:A@1:B@2:", "AB"},                       // closed by the next number's tag
        {"@0:x@2:y", "x@2:y"},                       // a missing tag: cell 0 runs to the end
        {"@0:x@1:y@1:z", "xy@1:z"},                  // a repeated tag counts at its first place
        {"@1:b@0:a", "b@0:a"},                       // out of order: the empty cell shows nothing
        {"@0:  12.5@1: 3.00 @2:", "  12.5 3.00"},    // cells shown exactly as written
        {"   Title", " Title"},                      // untagged: from the third character
        {"Heading", "ading"},
        {"", ""},
        {sixty, fiftyShown},                         // cells above 50 are not shown
        {"a@b:c@0:d", "d"},                          // an "@" that is no tag is plain text
    };
    for (const Case& c : cases) {
        // Lines reach the splitter as fixed-length records, so each case is padded first. The
        // padding ends up in the last cell, which is why the result is trimmed on the right before
        // comparing; blanks at the front still count.
        const std::string record = platform::FixedWidth(c.line, LineRecordLength);
        EXPECT_EQ(platform::RTrim(CellsOfTaggedLine(record)), c.shown) << c.line;
    }
    // A 500-character record shows through its last character.
    std::string longLine = "@0:" + std::string(496, 'x') + "Z";
    ASSERT_EQ(longLine.size(), 500u);
    const std::string shown = CellsOfTaggedLine(longLine);
    // Only the three characters of the "@0:" tag are dropped: 500 - 3 = 497. The closing Z would
    // be missing if the last character of a full record were lost.
    EXPECT_EQ(shown.size(), 497u);
    EXPECT_EQ(shown.back(), 'Z');
}

TEST(QezFormsReportLines, CopiesTheReportIntoTheLineFileAndRemovesItAfter)
{
    testsupport::TempFolder dir;
    // Four lines, each with its own edge: a tagged one, an empty one, one longer than a record and
    // a last one without a line end, which must still be counted.
    std::string report = "@0:head@1:\r\n\r\n" + std::string(600, 'w') + "\r\nlast";
    dir.write("REPORT.TXT", report);
    // A leftover line file must be replaced, not appended to; the size check of exactly four
    // records further down would catch its bytes.
    dir.write("TMP.REC", "left behind by an earlier viewing");
    // The blanks around the file name are deliberate: the copy has to open the file in spite of
    // them.
    ReportCopy copy = CopyReportToLineFile(dir.path(), " " + dir.file("REPORT.TXT") + " ");
    EXPECT_EQ(copy.lineCount, 4);
    // The longest line is measured before the cut to record length, so it reports 600 although the
    // stored record holds 500 characters.
    EXPECT_EQ(copy.longestLine, 600);
    ASSERT_EQ(copy.lines.size(), 4u);
    EXPECT_EQ(copy.lines[2], std::string(500, 'w'));
    EXPECT_EQ(platform::RTrim(copy.lines[0]), "@0:head@1:");
    EXPECT_EQ(copy.lines[1], std::string(500, ' '));
    // The records stand back to back without line ends, 4 * 500 = 2000 bytes.
    EXPECT_EQ(platform::FileLen(dir.file("TMP.REC")), 4 * 500);
    CloseReportCopy(copy);
    EXPECT_FALSE(platform::FileExists(dir.file("TMP.REC")));

    // An empty, a blank and an unknown name give the same result: no lines, and no line file on
    // disk, even though no CloseReportCopy follows.
    for (const std::string& name : {std::string(), std::string("   "), dir.file("MISSING.TXT")}) {
        ReportCopy none = CopyReportToLineFile(dir.path(), name);
        EXPECT_EQ(none.lineCount, 0);
        EXPECT_FALSE(platform::FileExists(dir.file("TMP.REC")));
    }
    dir.write("EMPTY.TXT", "");
    // Here the report exists but has no content. The count is 0 as for a missing one, but the copy
    // is closed before checking that no line file remains.
    ReportCopy empty = CopyReportToLineFile(dir.path(), dir.file("EMPTY.TXT"));
    EXPECT_EQ(empty.lineCount, 0);
    CloseReportCopy(empty);
    EXPECT_FALSE(platform::FileExists(dir.file("TMP.REC")));
}

TEST(QezFormsReportLines, ColumnViewerKeysMoveByTheirRules)
{
    ColumnView v;
    v.N = 100, v.L = 200, v.C = 80, v.P = 20;
    // T starts at 77, so a move by P = 20 would give 97; the key has to stop at 100 - 20 = 80.
    // apply returns true only if the key changed the position, even when the move was cut short.
    v.T = v.N - v.P - 3;
    EXPECT_TRUE(v.apply(ViewerKey::PageDown));
    EXPECT_EQ(v.T, 80);                          // not beyond N - P
    EXPECT_FALSE(v.apply(ViewerKey::Down));      // the bottom is in view
    EXPECT_FALSE(v.apply(ViewerKey::End));
    // A full page back from 80 is 80 - 20 = 60.
    EXPECT_TRUE(v.apply(ViewerKey::PageUp));
    EXPECT_EQ(v.T, 60);
    EXPECT_TRUE(v.apply(ViewerKey::Home));
    EXPECT_EQ(v.T, 0);
    EXPECT_FALSE(v.apply(ViewerKey::Up));
    // U starts at 200 - 80 - 4 = 116, closer to its end of 120 than one step, so the first Right
    // is shortened and the second has no effect.
    v.U = v.L - v.C - 4;
    EXPECT_TRUE(v.apply(ViewerKey::Right));
    EXPECT_EQ(v.U, 120);                         // stops at L - C
    EXPECT_FALSE(v.apply(ViewerKey::Right));
    // Less than one step from the start: Left ends at 0, not at a negative value.
    v.U = 5;
    EXPECT_TRUE(v.apply(ViewerKey::Left));
    EXPECT_EQ(v.U, 0);
    ColumnView narrow;
    // N equals P and L is smaller than C, so L - C is negative. No key may move the view, and the
    // negative difference must not be taken as a position.
    narrow.N = 5, narrow.P = 5, narrow.L = 40, narrow.C = 80;
    for (ViewerKey k : {ViewerKey::Down, ViewerKey::PageDown, ViewerKey::End, ViewerKey::Left, ViewerKey::Right})
        EXPECT_FALSE(narrow.apply(k));
}

TEST(QezFormsReportLines, PlainViewerMovesOneLineOrTenColumnsAtATime)
{
    PlainView v;
    // Positions count from 1 here, not from 0 as in ColumnView, so the last one is N - P + 1 = 40
    // - 16 + 1 = 25. Both PageDown and End stop there from 20.
    v.N = 40, v.P = 16, v.L = 79, v.T = 20;
    EXPECT_TRUE(v.apply(ViewerKey::PageDown));
    EXPECT_EQ(v.T, 25);
    v.T = 20;
    EXPECT_TRUE(v.apply(ViewerKey::End));
    EXPECT_EQ(v.T, 25);
    EXPECT_TRUE(v.apply(ViewerKey::Home));
    EXPECT_EQ(v.T, 1);
    EXPECT_TRUE(v.apply(ViewerKey::Right));
    EXPECT_EQ(v.U, 2);                           // 79 - 77
    EXPECT_FALSE(v.apply(ViewerKey::Right));
    // A scroll bar's value only gives a direction; a value equal to T counts as downwards, equal to U as leftwards.
    EXPECT_TRUE(v.stepVertical(v.T));
    EXPECT_EQ(v.T, 2);
    // The 40 is not taken as a position: T moves by one, from 2 to 3.
    EXPECT_TRUE(v.stepVertical(40));
    EXPECT_EQ(v.T, 3);
    EXPECT_TRUE(v.stepHorizontal(v.U));
    EXPECT_EQ(v.U, 1);
    PlainView shortView;
    // Both ends fall on the starting position 1: 10 - 10 + 1 vertically and 78 - 77 horizontally.
    // That leaves neither key anywhere to go.
    shortView.N = 10, shortView.P = 10, shortView.L = 78;
    EXPECT_FALSE(shortView.apply(ViewerKey::Down));
    EXPECT_FALSE(shortView.apply(ViewerKey::Right));
}

TEST(QezFormsLayout, ColumnPickersSizeThemselvesFromTheirCaptions)
{
    // The text measures are given as 120 for each character, so expected widths can be worked out
    // by hand: w36 is 4320 and w10 is 1200.
    const double w36 = 36 * 120, w10 = 10 * 120, h10 = 240;
    ColumnLayout chk = LayOutColumn(3, true, 10, w36, w10, h10, 1000);
    // The first three tops are 300 apart and the last follows after 500. The buttons come 500
    // below that, the frame ends another 500 lower and the window adds 200: 1300, 1800, 2300,
    // 2500.
    EXPECT_EQ(chk.boxTops, (std::vector<double>{200, 500, 800, 1300}));
    EXPECT_EQ(chk.buttonTop, 1800);
    EXPECT_EQ(chk.frameHeight, 2300);
    EXPECT_EQ(chk.windowHeight, 2500);
    EXPECT_EQ(chk.windowTop, 2200);
    // The longest caption has 10 characters, so the frame is 1200 + 1500 = 2700 wide; OK then
    // stands at 2700 / 6 = 450 and Cancel at 1450.
    EXPECT_EQ(chk.frameWidth, 10 * 120 + 1500);
    EXPECT_EQ(chk.okLeft, chk.frameWidth / 6);
    EXPECT_EQ(chk.cancelLeft, chk.okLeft + 1000);

    ColumnLayout opt = LayOutColumn(5, false, 0, w36, w10, h10, 1000);
    // Empty captions still get room for three characters, 3 * 120 = 360.
    EXPECT_EQ(opt.boxWidth, 3 * w36 / 36);       // all captions empty
    // The captions would ask for 1500 only: the frame takes the two buttons of 1000 and their margins, 2300, and
    // the buttons stand within the window (the frame and 200 more): OK 100 from its left edge, Cancel ending 200
    // before its right one.
    EXPECT_EQ(opt.frameWidth, 2300);
    EXPECT_EQ(opt.okLeft, 100);
    EXPECT_EQ(opt.cancelLeft, opt.okLeft + 1200);
    EXPECT_EQ(opt.windowWidth - (opt.cancelLeft + 1000), 200);
    // The window keeps its top at 2200 up to ten choices. From eleven on it moves up to leave room
    // for the longer column, to 1500, or to 1800 when the second argument is true.
    EXPECT_EQ(LayOutColumn(10, false, 4, w36, w10, h10, 1000).windowTop, 2200);
    EXPECT_EQ(LayOutColumn(11, false, 4, w36, w10, h10, 1000).windowTop, 1500);
    EXPECT_EQ(LayOutColumn(11, true, 4, w36, w10, h10, 1000).windowTop, 1800);
    EXPECT_THROW(LayOutColumn(3, false, 4, w36, w10, h10, 32000), platform::RuntimeError);
}

TEST(QezFormsLayout, ListPickerWidensNarrowListsButKeepsItsPlace)
{
    ListLayout wide = LayOutList(3, 40, 200, 1440, 1000, 12000);
    // The list is five characters wider than its longest entry, 40 + 5 = 45. The 1440 is the width
    // of 15 characters, so one takes 96 and the list 4320.
    const double listWidth = 45 * 1440 / 15.0;
    EXPECT_EQ(wide.listWidth, listWidth);
    EXPECT_EQ(wide.frameWidth, listWidth + 600);
    EXPECT_EQ(wide.listHeight, 600);
    EXPECT_EQ(wide.windowTop, 1800);
    // The height stops growing at ten rows; 25 entries get the same list as 10.
    EXPECT_EQ(LayOutList(25, 25, 200, 1440, 1000, 12000).listHeight, LayOutList(10, 25, 200, 1440, 1000, 12000).listHeight);
    // Entries shorter than 15 characters are treated as 15 long, so 3 and 15 give the same width.
    EXPECT_EQ(LayOutList(2, 3, 200, 1440, 0, 0).listWidth, LayOutList(2, 15, 200, 1440, 0, 0).listWidth);

    // A list 2400 wide: 20 columns of 120 twips.
    ListLayout narrow = LayOutList(2, 15, 200, 15 * 120, 0, 9000);
    ASSERT_EQ(narrow.listWidth, 2400);
    // The usual margin of 600 would make the frame 3000 wide. A list this narrow gets 1000
    // instead, hence 3400, and the window is 300 wider than that.
    EXPECT_EQ(narrow.frameWidth, 3400);
    EXPECT_EQ(narrow.windowWidth, 3700);
    EXPECT_EQ(narrow.okLeft, 500);
    EXPECT_EQ(narrow.cancelLeft, 1700);
    // Centring still uses the 3000 from before the widening: (9000 - 3000) / 2 = 3000. With the
    // real window width of 3700 it would be 2650.
    EXPECT_EQ(narrow.windowLeft, (9000 - 3000) / 2.0);
    ListLayout none = LayOutList(0, 0, 200, 1440, 0, 0);
    EXPECT_EQ(none.listHeight, 0);
    EXPECT_THROW(LayOutList(1, 1, 200, 1440, 31968, 0), platform::RuntimeError);
}

TEST(QezFormsLibrary, PromptCopyKeepsHigherElementsAndRefusesOversizedArrays)
{
    state::PromptArray full = qft::Prompts();
    // Fills the library's shared prompts completely first, so that the elements above the shorter
    // array have known contents.
    CopyPromptArray(full, Lib().DialogPrompts);
    // 101 elements cover the indexes 0 to 100. Element 100 is therefore the last one overwritten,
    // and 101 keeps its earlier text.
    state::PromptArray shorter(101, "new");
    CopyPromptArray(shorter, Lib().DialogPrompts);
    EXPECT_EQ(Lib().DialogPrompts[100], "new");
    EXPECT_EQ(Lib().DialogPrompts[101], "P101");
    state::PromptArray tooLong(122, "x");
    EXPECT_THROW(CopyPromptArray(tooLong, Lib().DialogPrompts), platform::RuntimeError);
    // The prompts belong to the shared library object, not to this test, so the full set is put
    // back for whatever uses them next.
    CopyPromptArray(full, Lib().DialogPrompts);

    // Both kinds of separator are understood whatever the platform. A file directly under the root
    // keeps "/" as its parent, while a bare name has none.
    EXPECT_EQ(ParentFolder("C:\\PROJECTS\\A.prj"), "C:\\PROJECTS");
    EXPECT_EQ(ParentFolder("/home/u/projects/A.prj"), "/home/u/projects");
    EXPECT_EQ(ParentFolder("/A.prj"), "/");
    EXPECT_EQ(ParentFolder("A.prj"), "");
    EXPECT_EQ(ParentFolder(""), "");
    // The two ends are handled differently: anything below 1 becomes 1, but a number above 255
    // becomes 250, not 255. The limits themselves pass unchanged.
    for (auto [in, out] : {std::pair{0, 1}, {255, 255}, {256, 250}, {-7, 1}, {17, 17}}) {
        int32_t pen = in;
        ClampPenNumber(pen);
        EXPECT_EQ(pen, out) << in;
    }
    float w = 0;
    // The step lies exactly at 0.5: just below it the draw width is 1, from it on 2.
    PenWidthToDrawWidth(0.49f, w);
    EXPECT_EQ(w, 1.0f);
    PenWidthToDrawWidth(0.5f, w);
    EXPECT_EQ(w, 2.0f);
}

namespace {
// Writes a symbol file of two identical 687-byte records. The point count is at offset 15, the x
// values start at 45 and the y values at 325, four bytes each, so 70 points fit before x would run
// into y. Point i gets 10 * (i + 1) and -(i + 1), so each coordinate is recognisable by its value.
// ASSERT_TRUE requires the function to return void.
void WriteSymbol(const std::string& path, char flag, int points)
{
    platform::Record rec(687);
    rec.setFlag(flag);
    rec.setI16(1, 1);
    rec.setI16(15, static_cast<int16_t>(points));
    for (int i = 0; i < points; ++i) {
        rec.setF32(45 + 4 * i, 10.0f * (i + 1));
        rec.setF32(325 + 4 * i, -1.0f * (i + 1));
    }
    std::string bytes(rec.bytes().begin(), rec.bytes().end());
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes + bytes));
}
} // namespace

TEST(QezFormsLibrary, SymbolHeaderGivesWindowAndInsertionPoint)
{
    testsupport::TempFolder dir;
    auto forms = formsdll::CreateFORMSClS();
    std::string folder = dir.path();
    // The start values are ones that no file written here produces, so an output the call left
    // untouched shows up in the checks.
    float xmi = -9, ymi = -9, w1 = -9, w2 = -9, w3 = -9, w4 = -9;
    int16_t erri = -1;

    WriteSymbol(dir.file("TABLE.Sym"), '1', 3);
    std::string name = "  TABLE ";
    forms->CHekSymboleBefDrawing(folder, name, xmi, ymi, w1, w2, w3, w4, erri);
    // The trimmed name is written back to the caller's variable, not only used for the file
    // lookup.
    EXPECT_EQ(name, "TABLE");
    EXPECT_EQ(erri, 1);
    EXPECT_EQ(Lib().DialogSymbolsFolder, folder);
    // The first two points become the window's corners, (10, -1) and (20, -2), and the third the
    // insertion point, (30, -3).
    EXPECT_FLOAT_EQ(w1, 10);
    EXPECT_FLOAT_EQ(w2, -1);
    EXPECT_FLOAT_EQ(w3, 20);
    EXPECT_FLOAT_EQ(w4, -2);
    EXPECT_FLOAT_EQ(xmi, 30);
    EXPECT_FLOAT_EQ(ymi, -3);

    WriteSymbol(dir.file("TWO.Sym"), '1', 2);
    name = "TWO";
    forms->CHekSymboleBefDrawing(folder, name, xmi, ymi, w1, w2, w3, w4, erri);
    EXPECT_EQ(erri, 1);
    // With only two points there is no insertion point and the call sets it to 0. The variables
    // still held 30 and -3 from the call before, so a skipped assignment would be seen.
    EXPECT_FLOAT_EQ(xmi, 0);
    EXPECT_FLOAT_EQ(ymi, 0);

    WriteSymbol(dir.file("DEAD.Sym"), '0', 3);
    name = "DEAD";
    forms->CHekSymboleBefDrawing(folder, name, xmi, ymi, w1, w2, w3, w4, erri);
    // The header's flag '0' alone makes the symbol unusable, its points being the same as TABLE's.
    // The file itself is kept.
    EXPECT_EQ(erri, 0);
    EXPECT_TRUE(platform::FileExists(dir.file("DEAD.Sym")));

    dir.write("EMPTY.Sym", "");
    name = "EMPTY";
    forms->CHekSymboleBefDrawing(folder, name, xmi, ymi, w1, w2, w3, w4, erri);
    EXPECT_EQ(erri, 0);
    // A symbol file of zero length is deleted by the check, unlike the other files it rejects.
    EXPECT_FALSE(platform::FileExists(dir.file("EMPTY.Sym")));

    // A short, damaged file is no empty file: it stays.
    dir.write("SHORT.Sym", std::string(100, 'x'));
    name = "SHORT";
    forms->CHekSymboleBefDrawing(folder, name, xmi, ymi, w1, w2, w3, w4, erri);
    EXPECT_EQ(erri, 0);
    EXPECT_TRUE(platform::FileExists(dir.file("SHORT.Sym")));

    // A name that leads out of the symbols folder names no symbol, and nothing is made or deleted there.
    fs::create_directory(dir.file("sub"));
    std::string inner = dir.file("sub");
    // The bait is an empty file on purpose: had the name been followed out of the folder, the rule
    // for empty files would have deleted it.
    dir.write("OUT.Sym", "");
    name = "../OUT";
    forms->CHekSymboleBefDrawing(inner, name, xmi, ymi, w1, w2, w3, w4, erri);
    EXPECT_EQ(erri, 0);
    EXPECT_TRUE(platform::FileExists(dir.file("OUT.Sym")));
    name = "MISSING";
    forms->CHekSymboleBefDrawing(folder, name, xmi, ymi, w1, w2, w3, w4, erri);
    EXPECT_EQ(erri, 0);
    // Looking for a symbol that does not exist must not create its file as a side effect.
    EXPECT_FALSE(platform::FileExists(dir.file("MISSING.Sym")));
}

TEST(QezFormsProjectFolders, ListsProjectFoldersAndDeletesOnlyInsideTheProjectsFolder)
{
    testsupport::TempFolder projects, outside;
    for (const char* d : {"A.PRJ", "b.prj", "C.Prj", "notes"}) fs::create_directory(projects.file(d));
    projects.write("D.PRJ", "a file, not a project");
    // The extension counts in any case, while a plain folder and a file named like a project are
    // left out. The order ignores case too: by character codes "C.Prj" would come before "b.prj".
    EXPECT_EQ(ListProjectFolders(projects.path()), (std::vector<std::string>{"A.PRJ", "b.prj", "C.Prj"}));

    // A project holding files, a sub-folder two levels deep and a link to a folder outside.
    outside.write("keep.txt", "not the project's");
    projects.write("b.prj/GENERAL.DAT", "x");
    fs::create_directories(projects.file("b.prj/SLABS/DEEP"));
    projects.write("b.prj/SLABS/DEEP/S1.DAT", "x");
    // The link is the critical entry: deleting recursively through it would empty the outside
    // folder, which the check on keep.txt would show.
    fs::create_directory_symlink(outside.path(), projects.file("b.prj/LINK"));
    EXPECT_EQ(DeleteProjectFolderSafely(projects.path(), "b.prj"), DeleteResult::Deleted);
    EXPECT_FALSE(fs::exists(fs::symlink_status(projects.file("b.prj"))));
    EXPECT_TRUE(platform::FileExists(outside.file("keep.txt")));

    // A project folder that is itself a link loses the link only.
    fs::create_directory_symlink(outside.path(), projects.file("L.prj"));
    EXPECT_EQ(DeleteProjectFolderSafely(projects.path(), "L.prj"), DeleteResult::Deleted);
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // folder it leads to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(projects.file("L.prj"))));
    EXPECT_TRUE(platform::FileExists(outside.file("keep.txt")));

    // Names with a separator of either kind, the parent folder and the empty name are refused by
    // their form alone, before any question of what is on disk.
    for (const char* bad : {"../x.prj", "a/b.prj", "..", "", "a\\b.prj"})
        EXPECT_EQ(DeleteProjectFolderSafely(projects.path(), bad), DeleteResult::UnsafeName) << bad;
    // The name is well formed but belongs to a file, not a folder, so the refusal has its own
    // result and the file stays.
    EXPECT_EQ(DeleteProjectFolderSafely(projects.path(), "D.PRJ"), DeleteResult::NotAChild);
    EXPECT_TRUE(platform::FileExists(projects.file("D.PRJ")));
    EXPECT_EQ(DeleteProjectFolderSafely(projects.path(), "a.prj"), DeleteResult::Deleted);   // any case
    EXPECT_FALSE(fs::exists(projects.file("A.PRJ")));
}

// The library's own notes come from the program's prompt files, so a translation reaches them too.
TEST(QezFormsLibraryTexts, NotesComeFromThePromptFiles)
{
    testsupport::TempFolder program;
    std::string lines;
    for (int line = 1; line <= 1180; ++line) lines += "L" + std::to_string(line) + "\r\n";
    QDir().mkpath(QString::fromStdString(program.path() + "/ENGLISH"));
    program.write("ENGLISH/EGNRL.TXT", lines);
    // The override applies to the whole program and lasts until the next call, so the test must
    // not end with one of its own paths still set.
    platform::SetProgramFolderOverride(program.path());
    EXPECT_EQ(formsdll::UnsafeNameMessage(), "L1169");
    // Without the prompt files the English texts stand.
    platform::SetProgramFolderOverride(program.path() + "/missing");
    // The same call now gives another text, so the note is looked up each time and not kept from
    // the first reading.
    EXPECT_TRUE(formsdll::UnsafeNameMessage().startsWith("The name may not contain"));
    platform::SetProgramFolderOverride("");
}
