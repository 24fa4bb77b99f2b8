// RTF writer and reader: a document that uses every feature survives a round trip, the bytes are what
// word processors expect, and the reader copes with what other programs write.
#include "shell/rtf/RtfDocument.h"
#include "shell/rtf/RtfReader.h"
#include "shell/rtf/RtfWriter.h"

#include "platform/Text.h"
#include "tests/engine/TestSupport.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

using namespace shell::rtf;
using TextRun = shell::rtf::Run;  // the test fixture has a Run() of its own

namespace {

// Draws one red pixel per column on white, in row x % h, and marks the top left corner blue. A
// swap of the colour channels, a mirrored image or lost rows then shows when single pixels are
// checked. The height must not be zero, as it is the divisor.
QImage TestImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The remainder keeps the row inside the image when it is wider than high: in the 40 x 20
    // picture column 25 gets its red pixel in row 5.
    for (int x = 0; x < w; ++x) img.setPixelColor(x, x % h, QColor(200, 30, 30));
    // Set after the loop, since column 0 has just painted this pixel red.
    img.setPixelColor(0, 0, QColor(0, 0, 255));
    return img;
}

// The four flags are positional: bold, italic, underline, strike. A call that wants only a later
// one has to spell out the false values before it.
CharFormat Fmt(const QString& font, double size, bool b = false, bool i = false, bool u = false, bool s = false,
               platform::Color c = AutoColor)
{
    CharFormat f;
    f.fontName = font;
    f.pointSize = size;
    f.bold = b;
    f.italic = i;
    f.underline = u;
    f.strike = s;
    f.color = c;
    return f;
}

// The mark format belongs to the paragraph end, apart from the runs. In a paragraph without runs
// it is the only place that holds a font and size, so it is a required argument.
Paragraph Para(std::vector<TextRun> runs, CharFormat mark, ParagraphFormat pf = {})
{
    Paragraph p;
    p.runs = std::move(runs);
    p.markFormat = mark;
    p.format = pf;
    return p;
}

// One document with every feature the reports and the editor use, in Hebrew's code page.
Document Fixture()
{
    // The order of the paragraphs matters: the round trip test takes its pictures from paragraphs
    // 8 and 9, counted from 0. A paragraph added before them moves both.
    Document d;
    d.codePage = 1255;
    d.defaultFormat = Fmt("Courier New", 11, true);
    // A4 paper in twips (567 to the centimetre). The four margins all differ, so mixing up two of
    // them on the way out or in breaks the comparison.
    d.page = PageSetup{11906, 16838, 1000, 900, 800, 700};

    const CharFormat base = d.defaultFormat;
    // The braces in the text are RTF group marks and must be escaped in the header too. The run is
    // italic and its paragraph mark is not, so the two formats have to be kept apart.
    d.header.push_back(Para({TextRun{"Project: Tower {A}", Fmt("Arial", 9, false, true), {}}}, Fmt("Arial", 9),
                            ParagraphFormat{0, 0, 0, Align::Right, {}, false}));

    // The negative value makes the round trip cover signed numbers as well.
    ParagraphFormat indented{851, -200, 300, Align::Left, {}, false};
    // Each run differs in format from the one before it, so the run boundaries can be found again
    // from the file. The size 10.5 checks half points: RTF counts font sizes in halves, which
    // makes it 21.
    d.paragraphs.push_back(Para({TextRun{"Plain ", base, {}}, TextRun{"bold", Fmt("Courier New", 14, true), {}},
                                 TextRun{" italic", Fmt("Courier New", 14, false, true), {}},
                                 TextRun{" under", Fmt("Courier New", 14, false, false, true), {}},
                                 TextRun{" struck", Fmt("Courier New", 14, false, false, false, true), {}},
                                 TextRun{" red", Fmt("Arial", 10.5, false, false, false, false, platform::RGB(255, 0, 0)), {}},
                                 TextRun{" blue", Fmt("Times New Roman", 8, true, true, false, false, platform::RGB(0, 0, 255)), {}}},
                                base, indented));
    // U+2028 stands for a line break inside the paragraph. It must come back as that character and
    // not split the paragraph in two.
    d.paragraphs.push_back(Para({TextRun{"Escapes \\ { } and a tab\there, a line\u2028break", base, {}}}, base,
                                ParagraphFormat{0, 0, 0, Align::Center, {}, false}));
    d.paragraphs.push_back(Para({TextRun{QString::fromUtf8("עברית: שלום עולם 123"), Fmt("Courier New", 12), {}}},
                                Fmt("Courier New", 12), ParagraphFormat{0, 0, 0, Align::Right, {}, false}));
    // Mixes characters that code page 1255 has, such as the euro sign, with some it lacks, the
    // Chinese and the é, so both ways of writing a character meet in one run.
    d.paragraphs.push_back(Para({TextRun{QString::fromUtf8("Outside the code page: 中文 € é"), base, {}}}, base,
                                ParagraphFormat{0, 0, 0, Align::Justify, {}, false}));
    // A table of tabbed text.
    std::vector<TabStop> stops{{2000, TabKind::Left}, {4000, TabKind::Right}, {6000, TabKind::Center},
                               {8000, TabKind::Decimal}};
    d.paragraphs.push_back(Para({TextRun{"Bar\tCount\tLength\tWeight", base, {}}}, base,
                                ParagraphFormat{283, 0, 0, Align::Left, stops, false}));
    d.paragraphs.push_back(Para({TextRun{"T12\t4\t3.50\t12.43", Fmt("Courier New", 11), {}}}, Fmt("Courier New", 11),
                                ParagraphFormat{283, 0, 0, Align::Left, stops, false}));
    // An empty paragraph keeps its height.
    d.paragraphs.push_back(Para({}, Fmt("Courier New", 15, true)));
    // A page break, then pictures: one alone, one after blanks in a line.
    ParagraphFormat broken;
    // The break is a property of the paragraph that follows it, not a character in the text or a
    // paragraph of its own.
    broken.pageBreakBefore = true;
    d.paragraphs.push_back(Para({TextRun{"After the break", base, {}}}, base, broken));
    TextRun png;
    png.format = base;
    png.picture = Picture::FromImage(TestImage(40, 20));
    d.paragraphs.push_back(Para({png}, base, ParagraphFormat{851, 0, 0, Align::Left, {}, false}));
    TextRun dib;
    dib.format = Fmt("Courier New", 11);
    dib.picture = Picture::FromImage(TestImage(7, 5), Picture::Kind::Dib);
    // 1500 x 900 is not in the 7 : 5 proportion of the pixels, so the shown size has to be stored
    // for itself and cannot be worked out from the image.
    dib.picture->goalWidth = 1500;   // shown larger than its pixels
    dib.picture->goalHeight = 900;
    d.paragraphs.push_back(Para({TextRun{"     ", Fmt("Courier New", 11), {}}, dib}, Fmt("Courier New", 11)));
    // An empty last paragraph checks that the end of the file neither swallows a paragraph nor
    // adds one.
    d.paragraphs.push_back(Para({}, base));
    return d;
}

// Compares piece by piece instead of whole documents, so that a failure names the paragraph and
// run. The sizes are asserted before each loop because the loop indexes both sides with the same
// counter. It returns void, as gtest's ASSERT macros require.
void ExpectSameDocument(const Document& a, const Document& b)
{
    EXPECT_EQ(a.codePage, b.codePage);
    EXPECT_EQ(a.defaultFormat, b.defaultFormat);
    EXPECT_EQ(a.page, b.page);
    ASSERT_EQ(a.header.size(), b.header.size());
    for (size_t i = 0; i < a.header.size(); ++i) EXPECT_EQ(a.header[i], b.header[i]) << "header " << i;
    ASSERT_EQ(a.paragraphs.size(), b.paragraphs.size());
    for (size_t i = 0; i < a.paragraphs.size(); ++i) {
        const Paragraph& p = a.paragraphs[i];
        const Paragraph& q = b.paragraphs[i];
        EXPECT_EQ(p.format, q.format) << "paragraph " << i;
        EXPECT_EQ(p.markFormat, q.markFormat) << "paragraph " << i;
        ASSERT_EQ(p.runs.size(), q.runs.size()) << "paragraph " << i;
        for (size_t k = 0; k < p.runs.size(); ++k) {
            EXPECT_EQ(p.runs[k].text, q.runs[k].text) << "paragraph " << i << " run " << k;
            EXPECT_EQ(p.runs[k].format, q.runs[k].format) << "paragraph " << i << " run " << k;
            EXPECT_EQ(p.runs[k].picture, q.runs[k].picture) << "paragraph " << i << " run " << k;
        }
    }
}

} // namespace

TEST(RtfCodec, EveryFeatureSurvivesARoundTrip)
{
    const Document original = Fixture();
    const std::string bytes = Write(original);
    Document back;
    ReadResult r = Read(bytes, back);
    ASSERT_TRUE(r.ok) << r.error;
    ExpectSameDocument(original, back);
    // Written again, the document gives the same bytes.
    EXPECT_EQ(Write(back), bytes);
    // The pictures decode to the images they were made from.
    QImage img = back.paragraphs[8].runs[0].picture->toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(40, 20));
    // The blue corner proves that the rows and columns start where they did in the source image;
    // red and blue swapped would turn it red.
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 255));
    QImage small = back.paragraphs[9].runs[1].picture->toImage();
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.size(), QSize(7, 5));
    EXPECT_EQ(small.pixelColor(0, 0), QColor(0, 0, 255));
    // Column 3 of the 7 x 5 image has its red pixel in row 3 % 5 = 3. Turned upside down it would
    // lie in row 1 and this one would be white.
    EXPECT_EQ(small.pixelColor(3, 3), QColor(200, 30, 30));
}

TEST(RtfCodec, BytesAreSevenBitWithCodePageEscapes)
{
    const std::string bytes = Write(Fixture());
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
    // the cast.
    for (char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    // With start position 0, rfind can match only at the very beginning, so this is a "starts
    // with" check.
    EXPECT_EQ(bytes.rfind("{\\rtf1\\ansi\\ansicpg1255", 0), 0u);
    EXPECT_NE(bytes.find("\\fcharset177"), std::string::npos);
    // Hebrew letters as bytes of code page 1255: shin lamed vav final-mem.
    EXPECT_NE(bytes.find("\\'f9\\'ec\\'e5\\'ed"), std::string::npos);
    // The euro sign has a byte in 1255; Chinese has none and goes as Unicode with a fallback.
    EXPECT_NE(bytes.find("\\'80"), std::string::npos);
    // 20013 is the decimal value of U+4E2D, the first of the two Chinese characters. The question
    // mark is what a reader without Unicode support shows instead.
    EXPECT_NE(bytes.find("\\u20013?"), std::string::npos);
    // In the file this reads \tab and a blank, then "here". The blank only ends the control word
    // and is not part of the text; without it the word would run on into "tabhere".
    EXPECT_NE(bytes.find("Escapes \\\\ \\{ \\} and a tab\\tab here, a line\\line break"), std::string::npos);
    // The kind of a tab stop is written before the position it applies to. A left stop has no kind
    // word, which is why the match begins after the first stop, at 2000.
    EXPECT_NE(bytes.find("\\tqr\\tx4000\\tqc\\tx6000\\tqdec\\tx8000"), std::string::npos);
    EXPECT_NE(bytes.find("\\pngblip"), std::string::npos);
    EXPECT_NE(bytes.find("\\dibitmap0"), std::string::npos);
    EXPECT_NE(bytes.find("{\\header "), std::string::npos);
    EXPECT_NE(bytes.find("\\page"), std::string::npos);
    // The empty entry before the first semicolon is the automatic colour, number 0. Red is
    // therefore colour 1 and blue colour 2.
    EXPECT_NE(bytes.find("\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"), std::string::npos);
}

// The same byte means different letters in different code pages: e9 is é in 1252 but a Hebrew
// letter in 1255. So the escapes, the font's charset and the declared code page have to agree for
// the text to come back.
TEST(RtfCodec, ArabicAndEnglishCodePages)
{
    struct Case {
        int codePage;
        const char* text;
        const char* escaped;
        const char* charset;
    } cases[] = {
        {1256, "مرحبا", "\\'e3\\'d1\\'cd\\'c8\\'c7", "\\fcharset178"},
        {1252, "café", "caf\\'e9", "\\fcharset0"},
        {1255, "א", "\\'e0", "\\fcharset177"},
    };
    for (const Case& c : cases) {
        Document d;
        d.codePage = c.codePage;
        d.paragraphs.push_back(Para({TextRun{QString::fromUtf8(c.text), d.defaultFormat, {}}}, d.defaultFormat));
        std::string bytes = Write(d);
        EXPECT_NE(bytes.find(c.escaped), std::string::npos) << c.codePage;
        EXPECT_NE(bytes.find(c.charset), std::string::npos) << c.codePage;
        EXPECT_NE(bytes.find("\\ansicpg" + std::to_string(c.codePage)), std::string::npos);
        Document back;
        ASSERT_TRUE(Read(bytes, back).ok);
        EXPECT_EQ(back.plainText(), QString::fromUtf8(c.text)) << c.codePage;
    }
}

// The line writer of the reports: indent, size and bold per piece; a piece without a line end continues the
// paragraph; a picture followed by two paragraph ends stands in a paragraph of its own, then one empty line.
TEST(RtfBuilder, AppendsLinesTheWayTheReportsWriteThem)
{
    // The current code page is shared by the whole process. It has to be set before the builder
    // runs, because the document takes it over and appendBytes decodes with it; it is set to 1252
    // once the building is done.
    platform::SetCurrentCodePage(1255);
    Document d;
    Builder b(d);
    // Leaves a paragraph behind so that the check after reset proves the document is really
    // emptied.
    b.append("stale", 0, 9, false, true);
    b.reset("Courier New", 11, true);
    EXPECT_TRUE(d.paragraphs.empty());
    EXPECT_EQ(d.codePage, 1255);

    // The last argument tells whether the piece ends its paragraph. With false, as in "Stirrups: "
    // below, the next piece joins the same paragraph.
    b.append(" ", 0, 14, true, true);
    b.appendBytes("\xf9\xec\xe5\xed", 850.5, 15, true, true);  // Hebrew in the current code page
    b.append("", 850.5, 15, true, true);
    b.append("Stirrups: ", 850.5, 11, true, false);
    b.append("T8@20", 1701, 11, true, true);  // the last indent given holds for the paragraph
    b.append("     ", 850.5, 11, true, false);
    // The image joins the open paragraph, after the blanks. The first endParagraph closes that
    // paragraph and the second, with nothing open, adds an empty one.
    b.appendImage(TestImage(10, 10));
    b.endParagraph();
    b.endParagraph();
    b.appendTabbedRow({"a", "b"}, {{1000, TabKind::Right}}, 850.5, 11, true);
    platform::SetCurrentCodePage(1252);

    // Paragraph 0 is the blank, 1 the Hebrew word, 2 the empty line, 3 the joined stirrup text, 4
    // the blanks with the image, 5 the empty line after it and 6 the tabbed row.
    ASSERT_EQ(d.paragraphs.size(), 7u);
    EXPECT_EQ(d.paragraphs[0].plainText(), " ");
    EXPECT_EQ(d.paragraphs[0].runs[0].format.pointSize, 14);
    EXPECT_EQ(d.paragraphs[1].plainText(), QString::fromUtf8("שלום"));
    EXPECT_DOUBLE_EQ(d.paragraphs[1].format.leftIndent, 850.5);
    EXPECT_TRUE(d.paragraphs[2].runs.empty());
    EXPECT_EQ(d.paragraphs[2].markFormat.pointSize, 15);
    EXPECT_EQ(d.paragraphs[3].plainText(), "Stirrups: T8@20");
    EXPECT_EQ(d.paragraphs[3].runs.size(), 1u);  // same format: one run
    EXPECT_DOUBLE_EQ(d.paragraphs[3].format.leftIndent, 1701);
    ASSERT_EQ(d.paragraphs[4].runs.size(), 2u);
    EXPECT_TRUE(d.paragraphs[4].runs[1].isPicture());
    EXPECT_TRUE(d.paragraphs[5].runs.empty());
    EXPECT_EQ(d.paragraphs[6].plainText(), "a\tb");
    EXPECT_EQ(d.paragraphs[6].format.tabs.size(), 1u);
    for (const Paragraph& p : d.paragraphs)
        for (const TextRun& r : p.runs) EXPECT_EQ(r.format.fontName, "Courier New");

    // Indents in twips are whole in the file: 850.5 is written as 851.
    std::string bytes = Write(d);
    EXPECT_NE(bytes.find("\\li851"), std::string::npos);
    Document back;
    ASSERT_TRUE(Read(bytes, back).ok);
    // Only text and paragraph count are compared here: the indent 850.5 comes back as a whole
    // number, so the formats would not be equal.
    EXPECT_EQ(back.plainText(), d.plainText());
    EXPECT_EQ(back.paragraphs.size(), d.paragraphs.size());
}

TEST(RtfBuilder, PageBreakAndHeader)
{
    Document d;
    Builder b(d);
    b.reset("Arial", 10, false);
    b.addHeaderLine("Report head", b.baseFormat(), Align::Center);
    b.append("page one", 0, 10, false, false);
    // The piece before it did not end its paragraph. The break closes that paragraph and marks the
    // next one, so two paragraphs result, not three.
    b.pageBreak();
    b.append("page two", 0, 10, false, true);
    ASSERT_EQ(d.paragraphs.size(), 2u);
    EXPECT_FALSE(d.paragraphs[0].format.pageBreakBefore);
    EXPECT_TRUE(d.paragraphs[1].format.pageBreakBefore);
    Document back;
    ASSERT_TRUE(Read(Write(d), back).ok);
    ASSERT_EQ(back.header.size(), 1u);
    EXPECT_EQ(back.header[0].plainText(), "Report head");
    EXPECT_EQ(back.header[0].format.align, Align::Center);
    ASSERT_EQ(back.paragraphs.size(), 2u);
    EXPECT_TRUE(back.paragraphs[1].format.pageBreakBefore);
}

TEST(RtfReader, ReadsWhatOtherProgramsWrite)
{
    struct Case {
        const char* name;
        // A std::string and not a C string, because the binary picture case holds a zero byte. Its
        // four raw bytes include braces and a backslash, which must be skipped by count and not
        // read as RTF.
        std::string rtf;
        // The expected plain text: paragraphs are joined by a newline, a picture counts as U+FFFC,
        // and a closing \par adds no empty line at the end.
        QString text;
    } cases[] = {
        {"word-like prologue",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman{\\*\\panose 02020603}"
         ";}{\\f1\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title Secret}{\\author X}}{\\*\\generator Writer;}\\pard\\plain\\f1\\fs20 Hello\\par}",
         "Hello"},
        {"unicode with fallback", "{\\rtf1\\uc1 A\\u1488?B\\uc2\\u1489xyC}", QString::fromUtf8("AאBבC")},
        {"unicode without fallback", "{\\rtf1\\uc0\\u8364 x}", QString::fromUtf8("€x")},
        {"fallback as escaped byte", "{\\rtf1\\ansicpg1255 \\u1488\\'e0 z}", QString::fromUtf8("א z")},
        {"field shows its result",
         "{\\rtf1 Go {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt here}} now}", "Go here now"},
        {"unknown ignorable destination", "{\\rtf1 a{\\*\\foo secret}b}", "ab"},
        {"table cells become tabs", "{\\rtf1\\trowd\\cellx1000\\cellx2000 \\intbl A\\cell B\\cell\\row C\\par}",
         "A\tB\nC"},
        {"special characters", "{\\rtf1 a\\emdash b\\~c\\'e9\\lquote\\-d}", QString::fromUtf8("a—b\u00a0cé‘d")},
        {"backslash and newline ends paragraph", "{\\rtf1 one\\\ntwo}", "one\ntwo"},
        {"missing closing braces", "{\\rtf1{\\b bold", "bold"},
        {"stray closing braces", "{\\rtf1 x}}}} y", "x"},
        {"cut inside an escape", "{\\rtf1 ab\\'4", "ab"},
        {"huge numbers", "{\\rtf1\\fs99999999999999999 \\li-99999999999999 big\\u99999999999 }", "big"},
        {"hebrew font charset over ansi", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset177 David;}}\\f0 \\'e0\\'e1}",
         QString::fromUtf8("אב")},
        {"binary picture data",
         std::string("{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10\\bin4 ") + std::string("\x00}{\\", 4) + "}b}",
         QString::fromUtf8("a\uFFFCb")},
    };
    for (const Case& c : cases) {
        Document d;
        ReadResult r = Read(c.rtf, d);
        // Damaged input must succeed as well: with missing braces or a half escape the reader
        // keeps the text it has got so far.
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(d.plainText(), c.text) << c.name;
    }
}

TEST(RtfReader, FormatsOfForeignFiles)
{
    // The braces around the title limit its character formats to it, while \pard and \plain reset
    // the paragraph and character formats for the second line. \fs28 counts half points, hence 14.
    const std::string rtf =
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red0\\green128\\blue0;}\n"
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\n"
        "\\pard\\li720\\qc{\\b\\i\\ul\\cf1\\fs28 Title}\\par\n"
        "\\pard\\plain x\\b y\\b0 z\\par}";
    Document d;
    ASSERT_TRUE(Read(rtf, d).ok);
    ASSERT_EQ(d.paragraphs.size(), 2u);
    const Paragraph& t = d.paragraphs[0];
    EXPECT_EQ(t.format.leftIndent, 720);
    EXPECT_EQ(t.format.align, Align::Center);
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_TRUE(t.runs[0].format.bold && t.runs[0].format.italic && t.runs[0].format.underline);
    EXPECT_EQ(t.runs[0].format.color, platform::RGB(0, 128, 0));
    EXPECT_EQ(t.runs[0].format.pointSize, 14);
    EXPECT_EQ(t.runs[0].format.fontName, "Courier New");  // \deff1 without \f
    // Bold goes on and off within the line, giving the runs x, y and z. The blank after each
    // control word is its delimiter, not text.
    ASSERT_EQ(d.paragraphs[1].runs.size(), 3u);
    EXPECT_FALSE(d.paragraphs[1].runs[0].format.bold);
    EXPECT_TRUE(d.paragraphs[1].runs[1].format.bold);
    EXPECT_EQ(d.paragraphs[1].runs[0].format.pointSize, 12);  // the RTF default size
    ASSERT_TRUE(d.page.has_value());
    EXPECT_EQ(d.page->paperWidth, 12240);
    // 1134 twips are 2 cm. The file sets only the side margins, so the top one is filled in.
    EXPECT_EQ(d.page->marginTop, 1134);  // not given: our default
}

TEST(RtfReader, RefusesTextThatIsNotRtfAndKeepsTheDocument)
{
    Document d = Fixture();
    // Nothing at all, text without a signature, a signature cut short, and one without its opening
    // brace.
    for (std::string bad : {std::string(), std::string("plain text"), std::string("{\\rt"), std::string("\\rtf1 {}")}) {
        ReadResult r = Read(bad, d);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_FALSE(r.error.empty());
    }
    // The same document went through all the failed reads, so a change made by any one of them
    // would show here.
    EXPECT_EQ(d, Fixture());
    // Leading blanks and a byte-order mark are allowed.
    EXPECT_TRUE(Read("\xEF\xBB\xBF  \r\n{\\rtf1 x}", d).ok);
}

TEST(RtfReader, DeepNestingDoesNotOverflow)
{
    // 200000 open groups would exhaust the stack of a reader that calls itself once per group.
    std::string rtf = "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(200000, '}') + "}";
    Document d;
    ASSERT_TRUE(Read(rtf, d).ok);
    EXPECT_EQ(d.plainText(), "deep");
}

TEST(RtfFiles, SaveAndLoad)
{
    testsupport::TempFolder tmp;
    const std::string path = tmp.file("report.rtf");
    ASSERT_TRUE(SaveFile(path, Fixture()));
    Document d;
    std::string error;
    ASSERT_TRUE(LoadFile(path, d, &error)) << error;
    ExpectSameDocument(Fixture(), d);
    EXPECT_FALSE(LoadFile(tmp.file("missing.rtf"), d, &error));
    EXPECT_FALSE(error.empty());
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(SaveFile(tmp.file("no/such/folder/x.rtf"), d));
}
