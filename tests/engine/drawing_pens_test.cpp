// The pen table Pens.dat with its default palette and palette cells, and the default drawing attributes
// DefClr.dat, as a fresh installation writes and reads them.
#include "drawing_test_support.h"

#include "drawing/DrawAttributesRecord.h"
#include "state/Program.h"

using drawing::AttributeTable;
using drawing::PenColors;
using drawing::PenWidths;

using namespace drawing;

// Checks palette arithmetic and cell lookup as plain functions, then the two default files through
// the DrawingTest fixture. The fixture tests share global tables (PenColors, PenWidths, PenRGB,
// Drawing.attributes), so those that reload pens act on the same arrays the assertions read. The
// usual path is to change a file on disk, call the loader, then compare the tables with the bytes.
// Pens, record numbers and attribute rows all count from 1.
TEST(DrawingPens, DefaultPaletteFollowsTheHueRule)
{
    // From pen 10 on, the tens digit steps the hue by 15 degrees and the last digit picks the
    // shade; an odd digit lifts the lowest component to half the highest. Pen 25 has hue 15 and
    // high value 153, so low is 76.5 and the middle is 76.5 + 76.5 * 15/60 = 95.6; fractions are
    // cut, giving 153, 95, 76.
    const auto c = drawing::DefaultPalette();
    struct {
        int pen, r, g, b;
    } rows[] = {{1, 255, 0, 0},     {7, 0, 0, 0},       {9, 192, 192, 192}, {10, 255, 0, 0},  {11, 255, 127, 127},
                {12, 204, 0, 0},    {13, 204, 102, 102}, {16, 127, 0, 0},   {17, 127, 63, 63}, {18, 76, 0, 0},
                {19, 76, 38, 38},   {20, 255, 63, 0},   {21, 255, 159, 127}, {25, 153, 95, 76}, {45, 153, 133, 76},
                {60, 191, 255, 0},  {90, 0, 255, 0},    {100, 0, 255, 127}, {101, 127, 255, 159},
                {110, 0, 255, 127}, {130, 0, 255, 255}, {170, 0, 0, 255},   {210, 255, 0, 255}, {249, 76, 38, 47},
                {250, 51, 51, 51},  {255, 255, 255, 255}};
    for (const auto& row : rows) EXPECT_EQ(c[row.pen], platform::RGB(row.r, row.g, row.b)) << row.pen;
}

TEST(DrawingPens, PaletteCellsAndPens)
{
    struct {
        float x, y;
        // Columns are 13 units wide, so x 305 falls in column 23, the pens 240 to 249. A point in
        // the top strip past its last cell gives pen 7, and one below the grid gives pen 1.
        int pen;
    } hits[] = {{6, 5, 1}, {123, 5, 250}, {6, 60, 10}, {305, 115, 249}, {250, 5, 7}, {0, 0, 1}, {6, 130, 0 + 1}};
    for (const auto& h : hits) EXPECT_EQ(drawing::ColourIndexFromCell(h.x, h.y), h.pen) << h.x << "," << h.y;
    struct {
        int16_t in, out;
        float x, y;
    } cells[] = {{100, 100, 117, 55}, {0, 1, 0, 0}, {300, 255, 182, 0}, {249, 249, 299, 110}};
    for (const auto& c : cells) {
        int16_t pen = c.in;
        // Starting at -1 makes an output that is never written fail, since 0 is a valid expected
        // coordinate.
        float x = -1, y = -1;
        // The pen is passed by reference and comes back clamped to 1..255: 0 becomes 1 and 300
        // becomes 255. Pen 100 sits in column 100/10 - 1 = 9, hence x = 9 * 13 = 117.
        drawing::CellFromColourIndex(pen, x, y);
        EXPECT_EQ(pen, c.out);
        EXPECT_FLOAT_EQ(x, c.x) << c.in;
        EXPECT_FLOAT_EQ(y, c.y) << c.in;
    }
}

TEST_F(DrawingTest, FirstStartWritesThePenTableAndReadsItBack)
{
    const std::string pens = state::Program.Path + "/GENERAL/Pens.dat";
    EXPECT_EQ(platform::FileLen(pens), 255 * 15);
    EXPECT_EQ(PenColors[3], platform::RGB(0, 255, 0));
    EXPECT_FLOAT_EQ(PenWidths[200], 0.254f);
    // PenRGB is one flat array with a block of 255 entries per colour component, so index 255 + 8
    // is the second component of pen 8.
    EXPECT_EQ(drawing::PenRGB[255 + 8], 128);

    // A pen edited in the file is what the next start uses.
    const int f = platform::FreeFile();
    platform::OpenRandom(f, pens, 15);
    drawing::PenRecord p = drawing::DecodePenRecord(platform::GetRecord(f, 42));
    // Confirms that record 42 holds pen 42 before it is overwritten.
    EXPECT_EQ(p.color, PenColors[42]);
    p.flag = '1';
    p.color = platform::RGB(1, 2, 3);
    p.width = 0.7f;
    p.red = 1;
    platform::PutRecord(f, 42, drawing::EncodePenRecord(p));
    platform::Close(f);
    drawing::LoadPenTable();
    EXPECT_EQ(PenColors[42], platform::RGB(1, 2, 3));
    EXPECT_FLOAT_EQ(PenWidths[42], 0.7f);
    EXPECT_EQ(drawing::PenRGB[42], 1);
}

TEST_F(DrawingTest, ShortPenTableKeepsDefaultsForMissingPens)
{
    const std::string pens = state::Program.Path + "/GENERAL/Pens.dat";
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(pens, bytes));
    // Keeps ten whole records, so pen 5 still comes from the file while pen 170 has to come from
    // the defaults.
    platform::WriteFileAtomic(pens, bytes.substr(0, 15 * 10));
    // Clears colours left by the fixture's start, which would otherwise satisfy the checks without
    // a load.
    PenColors.fill(0);
    drawing::LoadPenTable();
    EXPECT_EQ(PenColors[5], platform::RGB(0, 0, 255));
    EXPECT_EQ(PenColors[170], platform::RGB(0, 0, 255));
    EXPECT_FLOAT_EQ(PenWidths[170], 0.254f);
}

TEST_F(DrawingTest, FirstStartWritesTheDefaultAttributes)
{
    const std::string path = state::Program.Path + "/GENERAL/DefClr.dat";
    EXPECT_EQ(platform::FileLen(path), 4227);
    for (int r = 1; r <= 46; ++r) {
        const bool hidden = r == 18 || r == 23 || r == 24 || r == 32 || r == 39 || r == 46;
        EXPECT_FLOAT_EQ(drawing::Drawing.attributes[r][1], hidden ? 0.0f : 1.0f) << r;
        EXPECT_FLOAT_EQ(drawing::Drawing.attributes[r][3], 0.35f);
        EXPECT_FLOAT_EQ(drawing::Drawing.attributes[r][9], 0.2f);
    }
    EXPECT_FLOAT_EQ(drawing::Drawing.attributes[47][1], 0);
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    const drawing::DrawAttributesRecord rec{platform::Record(std::vector<uint8_t>(bytes.begin(), bytes.end()))};
    EXPECT_EQ(rec.value(23, 1), 0);
    // The file stores each field as a column over the rows, not row by row, so the next row's line
    // type lies just 2 bytes further on.
    EXPECT_EQ(rec.record().i32(427), 1);       // pen of row 1, a 4-byte integer
    EXPECT_EQ(rec.record().i16(1227 + 2), 1);  // line type of row 2, a 2-byte integer
}

TEST_F(DrawingTest, SavedAttributesRoundPensAndKeepOtherFields)
{
    const std::string path = state::Program.Path + "/GENERAL/DefClr.dat";
    // Someone else's fields in the record: the set name, a general value, a row name and row 60.
    {
        const int f = platform::FreeFile();
        platform::OpenRandom(f, path, 4227);
        drawing::DrawAttributesRecord rec(platform::GetRecord(f, 1));
        rec.setSetName("DEFAULTS");
        rec.setGeneral(2, 7.5f);
        rec.setValue(60, 3, 9.25f);
        // Copied after the setters so that it carries their changes; this copy is what gets
        // written.
        platform::Record raw = rec.record();
        raw.setText(1427 + 8 * 4, 8, "ROWFIVE");
        platform::PutRecord(f, 1, raw);
        platform::Close(f);
    }
    AttributeTable t = drawing::Drawing.attributes;
    // Halves go to the even neighbour in the whole-number columns 2, 4 and 6: 12.5 gives 12 but
    // 13.5 gives 14. Column 8 keeps its fraction.
    t[4][2] = 12.5f;
    t[5][2] = 13.5f;
    t[6][6] = 2.5f;
    t[7][4] = 3.5f;
    t[8][8] = 0.33f;
    SaveDefaultDrawAttributes(t);
    AttributeTable back{};
    LoadDefaultDrawAttributes(back);
    EXPECT_FLOAT_EQ(back[4][2], 12);
    EXPECT_FLOAT_EQ(back[5][2], 14);
    EXPECT_FLOAT_EQ(back[6][6], 2);
    EXPECT_FLOAT_EQ(back[7][4], 4);
    EXPECT_FLOAT_EQ(back[8][8], 0.33f);
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    const drawing::DrawAttributesRecord rec{platform::Record(std::vector<uint8_t>(bytes.begin(), bytes.end()))};
    EXPECT_EQ(rec.setName(), "DEFAULTS");
    EXPECT_FLOAT_EQ(rec.general(2), 7.5f);
    EXPECT_FLOAT_EQ(rec.value(60, 3), 9.25f);
    // The seven letters come back padded with a blank to the fixed width of 8.
    EXPECT_EQ(rec.rowName(5), "ROWFIVE ");
    EXPECT_EQ(bytes.size(), 4227u);
}

TEST_F(DrawingTest, EmptyOrShortAttributeFileIsRewrittenWithDefaults)
{
    const std::string path = state::Program.Path + "/GENERAL/DefClr.dat";
    for (std::size_t size : {std::size_t(0), std::size_t(2000)}) {
        // The zero-filled 2000 bytes must not be taken as data: row 1 would then get pen 0 instead
        // of 1.
        platform::WriteFileAtomic(path, std::string(size, '\0'));
        AttributeTable t{};
        LoadDefaultDrawAttributes(t);
        EXPECT_FLOAT_EQ(t[1][2], 1) << size;
        EXPECT_FLOAT_EQ(t[32][1], 0);
        EXPECT_EQ(platform::FileLen(path), 4227) << size;
    }
}

TEST(DrawingDefaults, UnwritableFolderStillGivesTablesToDrawWith)
{
    testsupport::TempFolder tmp;
    PenColors.fill(0);
    // The parent folder does not exist, so writing fails and the result is false, yet the tables
    // must still be filled.
    EXPECT_FALSE(EnsureDrawingDefaults(tmp.path() + "/missing/GENERAL"));
    EXPECT_EQ(PenColors[1], platform::RGB(255, 0, 0));
    EXPECT_FLOAT_EQ(drawing::Drawing.attributes[3][3], 0.35f);
}
