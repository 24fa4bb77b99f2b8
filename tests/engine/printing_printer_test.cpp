// The printer object on the recording back end. That back end measures every font as fixed pitch: a character
// is 0.6 of the size wide and a line 1.2 times the size high, so at 10 points a column is 120 twips and a line
// 240 twips; the expected positions below follow from that alone.
#include "platform/Printer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Col(int n, double size) { return (n - 1) * 12.0 * size; } // left edge of tab column n
double LineH(double size) { return 24.0 * size; }

platform::PrinterFont Font(const std::string& name, double size, bool b = false, bool i = false, bool u = false)
{
    platform::PrinterFont f;
    f.name = name;
    f.size = size;
    f.bold = b;
    f.italic = i;
    f.underline = u;
    return f;
}

TEST(PrinterObject, SemicolonContinuesTheLineAndALineEndReturnsToTheLeftEdge)
{
    platform::RecordingPrinter p;
    p.setFontSize(10);
    p.print("AB");
    p.print("C");
    p.endLine();
    p.print("D");
    const auto runs = p.texts();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_DOUBLE_EQ(runs[0].x, 0);
    EXPECT_DOUBLE_EQ(runs[1].x, 2 * 120);
    EXPECT_DOUBLE_EQ(runs[1].y, 0);
    EXPECT_DOUBLE_EQ(runs[2].x, 0);
    EXPECT_DOUBLE_EQ(runs[2].y, 240);
    EXPECT_DOUBLE_EQ(p.xTwips(), 120);
}

TEST(PrinterObject, LineBreaksInsideATextStartNewLines)
{
    platform::RecordingPrinter p;
    p.setFontSize(10);
    p.print("one\r\ntwo\nthree");
    const auto runs = p.texts();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].text, "three");
    EXPECT_DOUBLE_EQ(runs[1].y, 240);
    EXPECT_DOUBLE_EQ(runs[2].y, 480);
    EXPECT_DOUBLE_EQ(p.textHeight("a\r\nb\nc"), 3 * 240);
    EXPECT_DOUBLE_EQ(p.textWidth("ab\r\nwider"), 5 * 120);
}

TEST(PrinterObject, TabMovesToTheColumnOrToTheNextLineWhenPastIt)
{
    struct Case {
        const char* before;
        int column;
        double x;
        double y;
    };
    const Case cases[] = {
        {"ABC", 5, Col(5, 10), 0},       // ahead: same line
        {"ABCD", 5, Col(5, 10), 0},      // exactly on the column: stays
        {"ABCDEFGH", 5, Col(5, 10), 240}, // past it: next line
        {"", 0, 0, 0},                   // columns below 1 count as 1
        {"", 1, 0, 0},
    };
    for (const Case& c : cases) {
        platform::RecordingPrinter p;
        p.setFontSize(10);
        p.print(c.before);
        p.tab(c.column);
        p.print("X");
        const auto runs = p.texts();
        EXPECT_DOUBLE_EQ(runs.back().x, c.x) << c.before << " tab " << c.column;
        EXPECT_DOUBLE_EQ(runs.back().y, c.y) << c.before << " tab " << c.column;
    }
}

TEST(PrinterObject, TabAndZonesAreMeasuredInTheCurrentFont)
{
    platform::RecordingPrinter p;
    p.setFontSize(10);
    p.print("A");
    p.setFontSize(20);
    p.tab(11);
    EXPECT_DOUBLE_EQ(p.xTwips(), Col(11, 20));

    platform::RecordingPrinter z;
    z.setFontSize(10);
    z.zone(); // from the left edge: the second zone
    EXPECT_DOUBLE_EQ(z.xTwips(), 14 * 120);
    z.print("ABC");
    z.zone();
    EXPECT_DOUBLE_EQ(z.xTwips(), 28 * 120);
    z.setFontSize(5);
    z.zone(); // zones of 5-point columns: 14 * 60 twips
    EXPECT_DOUBLE_EQ(z.xTwips(), 5 * 14 * 60);
    z.spc(3);
    EXPECT_DOUBLE_EQ(z.xTwips(), 5 * 14 * 60 + 3 * 60);
}

TEST(PrinterObject, FontChangesInTheMiddleOfALineReachEachRun)
{
    platform::RecordingPrinter p;
    p.setFont(Font("Courier", 12, true));
    p.print("a");
    p.setFontSize(10);
    p.print("b");
    p.setFontItalic(true);
    p.setFontUnderline(true);
    p.setFontBold(false);
    p.setFontName("Times New Roman");
    p.print("c");
    const auto runs = p.texts();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, Font("Courier", 12, true));
    EXPECT_EQ(runs[1].font, Font("Courier", 10, true));
    EXPECT_EQ(runs[2].font, Font("Times New Roman", 10, false, true, true));
    EXPECT_DOUBLE_EQ(runs[1].x, 144);       // one 12-point character
    EXPECT_DOUBLE_EQ(runs[2].x, 144 + 120); // and one 10-point character
    // The line ends at the height of the font current at its end.
    p.endLine();
    EXPECT_DOUBLE_EQ(p.yTwips(), LineH(10));
}

TEST(PrinterObject, FontSizesOutOfRangeAreKeptUsable)
{
    platform::RecordingPrinter p;
    p.setFontSize(0);
    EXPECT_DOUBLE_EQ(p.font().size, 1);
    p.setFontSize(-5);
    EXPECT_DOUBLE_EQ(p.font().size, 1);
    p.setFontSize(9);
    p.setFontSize(std::nan(""));
    EXPECT_DOUBLE_EQ(p.font().size, 9);
    p.setFontSize(1e9);
    EXPECT_DOUBLE_EQ(p.font().size, 1638);
}

TEST(PrinterObject, NumbersPrintAsThePrintStatementShowsThem)
{
    platform::RecordingPrinter p;
    p.printNumber(5.0);
    p.printNumber(-2.5);
    p.printNumber(0.25f);
    const auto runs = p.texts();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, " 5 ");
    EXPECT_EQ(runs[1].text, "-2.5 ");
    EXPECT_EQ(runs[2].text, " .25 ");
}

TEST(PrinterObject, PagesAndDocuments)
{
    platform::RecordingPrinter p;
    // Nothing printed: no document at all.
    p.newPage();
    p.endDoc();
    EXPECT_EQ(p.documentsEnded(), 0);
    EXPECT_EQ(p.page(), 1);

    p.printLine("page one");
    EXPECT_EQ(p.page(), 1);
    p.newPage();
    EXPECT_EQ(p.page(), 2);
    EXPECT_DOUBLE_EQ(p.yTwips(), 0);
    p.print("page two");
    p.newPage(); // nothing follows: no blank last page
    p.endDoc();
    EXPECT_EQ(p.documentsEnded(), 1);
    EXPECT_EQ(p.pagesInDocument(1), 2);
    ASSERT_EQ(p.textsOnPage(2).size(), 1u);
    EXPECT_EQ(p.textsOnPage(2)[0].text, "page two");
    EXPECT_EQ(p.page(), 1);

    // A page asked for twice in a row stays in the document as an empty page.
    p.print("a");
    p.newPage();
    p.newPage();
    p.print("c");
    p.killDoc();
    EXPECT_EQ(p.documentsAbandoned(), 1);
    EXPECT_EQ(p.pagesInDocument(2), 3);
    EXPECT_EQ(p.textsOnPage(3, 2).at(0).text, "c");
    EXPECT_FALSE(p.documentStarted());
}

TEST(PrinterObject, ALineThatWouldPassTheFootOfThePaperGoesOnANewPage)
{
    platform::RecordingPrinter p(10000, 1000); // room for four 10-point lines (4 * 240 = 960)
    p.setFontSize(10);
    for (int i = 1; i <= 6; ++i) p.printLine("line " + std::to_string(i));
    const auto runs = p.texts();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[3].page, 1);
    EXPECT_DOUBLE_EQ(runs[3].y, 720);
    EXPECT_EQ(runs[4].page, 2);
    EXPECT_DOUBLE_EQ(runs[4].y, 0);
    EXPECT_EQ(p.page(), 2);

    // A line taller than the page is still printed, at the top of a page, not ejected without end.
    platform::RecordingPrinter small(10000, 100);
    small.setFontSize(10);
    small.printLine("tall");
    small.printLine("tall");
    EXPECT_EQ(small.texts().size(), 2u);
    EXPECT_EQ(small.texts()[1].page, 2);
}

TEST(PrinterObject, ScaleModesConvertPositionsAndSizes)
{
    platform::RecordingPrinter p(14400, 28800); // 10 by 20 inches
    p.setScaleMode(platform::PrinterScale::Centimeters);
    p.setCurrentX(2.54);
    p.setCurrentY(5.08);
    EXPECT_DOUBLE_EQ(p.xTwips(), 1440);
    EXPECT_DOUBLE_EQ(p.yTwips(), 2880);
    EXPECT_NEAR(p.scaleWidth(), 25.4, 1e-9);
    p.setFontSize(10);
    EXPECT_NEAR(p.textWidth("ABCDEFGHIJKL"), 12 * 120 / 1440.0 * 2.54, 1e-9);

    p.setScaleMode(platform::PrinterScale::Millimeters);
    EXPECT_NEAR(p.currentX(), 25.4, 1e-9);
    p.setScaleMode(platform::PrinterScale::Points);
    EXPECT_NEAR(p.currentY(), 144, 1e-9);
    p.setScaleMode(platform::PrinterScale::Pixels); // 600 dots per inch
    EXPECT_NEAR(p.currentX(), 600, 1e-9);

    // A scale of one's own, upside down: y runs from 50 at the top to 0 at the bottom.
    p.setScale(0, 50, 100, 0);
    p.setCurrentX(50);
    p.setCurrentY(50);
    EXPECT_DOUBLE_EQ(p.xTwips(), 7200);
    EXPECT_DOUBLE_EQ(p.yTwips(), 0);
    p.line(0, 0, 100, 50);
    const auto& line = p.items().back();
    EXPECT_EQ(line.kind, platform::PrintedItem::Line);
    EXPECT_DOUBLE_EQ(line.y, 28800);
    EXPECT_DOUBLE_EQ(line.x2, 14400);
    EXPECT_DOUBLE_EQ(line.y2, 0);
    EXPECT_DOUBLE_EQ(p.currentX(), 100); // a line leaves the position at its end
    // A scale without extent is refused.
    p.setScale(0, 0, 0, 10);
    EXPECT_DOUBLE_EQ(p.scaleWidth(), 100);
}

TEST(PrinterObject, PicturesTakeTheirOwnSizeOrTheSizeGiven)
{
    platform::RecordingPrinter p;
    QImage img(96, 48, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780); // 96 dots per inch
    img.setDotsPerMeterY(3780);
    p.setScaleMode(platform::PrinterScale::Centimeters);
    p.paintPicture(img, 1, 2);
    auto pic = p.items().back();
    EXPECT_EQ(pic.kind, platform::PrintedItem::Picture);
    EXPECT_NEAR(pic.x, 1440 / 2.54, 1e-6);
    EXPECT_NEAR(pic.x2 - pic.x, 96 * 1440 / (3780 * 0.0254), 1e-6); // one inch
    EXPECT_NEAR(pic.y2 - pic.y, 48 * 1440 / (3780 * 0.0254), 1e-6);
    p.paintPicture(img, 0, 0, 2.54, 1.27);
    pic = p.items().back();
    EXPECT_NEAR(pic.x2 - pic.x, 1440, 1e-6);
    EXPECT_NEAR(pic.y2 - pic.y, 720, 1e-6);
    p.paintPicture(QImage(), 0, 0); // nothing to paint
    EXPECT_EQ(p.items().size(), 2u);
}

} // namespace
