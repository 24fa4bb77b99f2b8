// The column and column-group records: every field read from and written to its byte offset, bytes no change
// touches kept, and the reset of a group.
#include "columns/ColumnGroupRecord.h"
#include "columns/ColumnRecord.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace columns;

namespace {

// A record whose bytes follow a pattern without zeros (a zero byte of a text reads as a blank): a field read
// or written at a wrong offset shows at once.
platform::Record Patterned(std::size_t length)
{
    // The values run from 1 to 255 and repeat only after 255 bytes, as 7 and 255 share no factor.
    // A shift by any smaller distance therefore lands on a different value.
    platform::Record r(length);
    for (std::size_t i = 0; i < length; ++i) r.bytes()[i] = static_cast<uint8_t>((i * 7 + 3) % 255 + 1); // never 0
    return r;
}

} // namespace

TEST(ColumnRecordLayout, FieldsSitAtTheirOffsets)
{
    platform::Record r(165);
    r.setText(0, 1, "1");
    r.setText(1, 10, "c12");
    r.setI16(13, 3);
    r.setF32(15, 310.5f);
    r.setF32(39, 40);
    r.setF32(43, 10);
    r.setF32(47, 15);
    r.setF32(51, 30);
    r.setF32(55, 10);
    r.setF32(67, 55.25f);
    r.setF32(71, 3.5f);
    r.setI16(99, 2);
    // Loads take 4 bytes each from 101 and beam numbers 2 bytes each from 141. Ten of each fill
    // the space exactly: 101 + 40 = 141, and 141 + 20 = 161, where Nd starts.
    r.setF32(101, 20.5f);
    r.setF32(105, 34.75f);
    r.setI16(141, 4);
    r.setI16(143, 9);
    r.setF32(161, 80);
    ColumnRecord c = ColumnRecord::decode(r);
    EXPECT_TRUE(c.isLive());
    // The name keeps its case and its padding to ten characters, while key() drops the blanks and
    // raises the case, so names typed differently can match.
    EXPECT_EQ(c.ColumnName, "c12       ");
    EXPECT_EQ(c.key(), "C12");
    EXPECT_EQ(c.Shape, 3);
    EXPECT_FLOAT_EQ(c.Length, 310.5f);
    EXPECT_FLOAT_EQ(c.DimA, 40);
    EXPECT_FLOAT_EQ(c.DimB, 10);
    EXPECT_FLOAT_EQ(c.DimC, 15);
    EXPECT_FLOAT_EQ(c.DimD, 30);
    EXPECT_FLOAT_EQ(c.DimE, 10);
    EXPECT_FLOAT_EQ(c.BeamsLoad, 55.25f);
    EXPECT_FLOAT_EQ(c.Moment, 3.5f);
    EXPECT_EQ(c.BeamCount, 2);
    EXPECT_FLOAT_EQ(c.BeamLoads[0], 20.5f);
    EXPECT_FLOAT_EQ(c.BeamLoads[1], 34.75f);
    EXPECT_EQ(c.BeamNumbers[0], 4);
    EXPECT_EQ(c.BeamNumbers[1], 9);
    EXPECT_FLOAT_EQ(c.Nd, 80);
    // A round trip writes the same bytes back.
    EXPECT_EQ(c.toRecord().bytes(), r.bytes());
}

TEST(ColumnRecordLayout, ReadModifyWriteKeepsSparesAndAShortRecordReadsAsEmpty)
{
    platform::Record r = Patterned(165);
    ColumnRecord c = ColumnRecord::decode(r);
    c.Nd = 12.5f;
    c.ColumnName = "C1";
    // Encoding goes into a copy of the original record, since bytes that belong to no field keep
    // whatever the target already holds.
    platform::Record out = r;
    c.encode(out);
    for (std::size_t i = 0; i < 165; ++i) {
        // Only the four bytes of Nd and the ten of the name may differ; a field encoded at a wrong
        // offset would disturb a byte outside these ranges.
        bool changed = (i >= 161 && i < 165) || (i >= 1 && i < 11);
        if (!changed) {
            EXPECT_EQ(out.bytes()[i], r.bytes()[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(out.text(1, 10), "C1");
    EXPECT_FLOAT_EQ(out.f32(161), 12.5f);

    // 20 bytes end long before most fields begin, so decoding must give empty values instead of
    // reading past the end.
    ColumnRecord empty = ColumnRecord::decode(platform::Record(20));
    EXPECT_FALSE(empty.isLive());
    EXPECT_EQ(empty.BeamCount, 0);
}

TEST(ColumnGroupRecordLayout, FieldsSitAtTheirOffsets)
{
    platform::Record r(2857);
    r.setText(0, 1, "1");
    r.setText(1, 20, "Gr-C3");
    r.setI16(51, 4);
    r.setI16(53, -1);
    r.setF32(55, 300);
    r.setI16(59, 2);
    // Members count from 1 in the note but from 0 in the offset, so number 50 sits at 157. Its two
    // bytes end at 159, where the member names start.
    r.setI16(59 + 2 * 49, 77);            // member 50
    // A text left as zero bytes would be read as blanks and written back as blanks, so the texts
    // are set here to let the byte comparison below hold.
    r.setText(21, 30, "");
    r.setText(159, 300, "C1,C4");
    r.setText(463, 20, "");
    r.setText(2451 + 301, 105, "");       // the settings copy's seven bar texts
    r.setI16(483, 2);
    r.setF32(485, 40);
    r.setF32(513, 120.5f);
    r.setF32(517, 4.25f);
    r.setI16(537, 3);
    r.setF32(539 + 4 * 19, 0.5f);         // DiagramPn(20)
    // Points are stored axis by axis: the five x values first, then the five y values. The fifth x
    // is therefore at 893 + 16 and the first y right after it at 893 + 20.
    r.setF32(893 + 4 * 4, 1.0f);          // MainShapePoints(5, x)
    r.setF32(893 + 4 * 5, 2.0f);          // MainShapePoints(1, y)
    r.setI16(987 + 4, 6);                 // StirrupBarNo(3)
    r.setF32(1043 + 4 * 50, 9.0f);        // Stirrup1ShapePoints(1, y)
    // The same column order applies to 20 rows of 2 values: row 20 of the second column is index
    // 39, the last. The block ends at 2267 + 160 = 2427, where Spare4 starts.
    r.setF32(2267 + 4 * 39, 5.5f);        // Stirrup3ShapeValues(20, 2)
    r.setF32(2427 + 4 * 5, 8.0f);         // Spare4(6)
    r.setText(2451, 1, "1");
    // Offsets inside the settings copy count from its own start at 2451, so this field is at 2460
    // of the group record.
    r.setF32(2451 + 9, 25.0f);            // the settings copy's load step
    ColumnGroupRecord g = ColumnGroupRecord::decode(r);
    EXPECT_EQ(platform::Record(g.toRecord()).bytes(), r.bytes());
    EXPECT_EQ(g.GroupName.substr(0, 5), "Gr-C3");
    EXPECT_EQ(g.ColumnCount, 4);
    EXPECT_EQ(g.Designed, -1);
    EXPECT_FLOAT_EQ(g.Length, 300);
    EXPECT_EQ(g.MemberRecords[0], 2);
    EXPECT_EQ(g.MemberRecords[49], 77);
    EXPECT_EQ(g.MemberNames.substr(0, 5), "C1,C4");
    EXPECT_EQ(g.Shape, 2);
    EXPECT_FLOAT_EQ(g.DimA, 40);
    EXPECT_FLOAT_EQ(g.Pu, 120.5f);
    EXPECT_FLOAT_EQ(g.MuxMax, 4.25f);
    EXPECT_EQ(g.DiagramCount, 3);
    EXPECT_FLOAT_EQ(g.DiagramPn[19], 0.5f);
    // In memory the point comes first and the axis second, the reverse of the order in the file.
    EXPECT_FLOAT_EQ(g.MainShapePoints[4][0], 1.0f);
    EXPECT_FLOAT_EQ(g.MainShapePoints[0][1], 2.0f);
    EXPECT_EQ(g.StirrupBarNo[2], 6);
    EXPECT_FLOAT_EQ(g.Stirrup1ShapePoints[0][1], 9.0f);
    EXPECT_FLOAT_EQ(g.Stirrup3ShapeValues[19][1], 5.5f);
    EXPECT_FLOAT_EQ(g.Spare4[5], 8.0f);
    EXPECT_EQ(g.GroupSettings.Flag, "1");
    EXPECT_FLOAT_EQ(g.GroupSettings.LoadIncr, 25.0f);
}

TEST(ColumnGroupRecordLayout, EveryByteSurvivesADecodeAndEncode)
{
    platform::Record r = Patterned(2857);
    platform::Record out(2857);
    // The target is a fresh record, not a copy of the source, so a byte that no field carries
    // would be lost and fail the comparison. Any spare space must therefore have a field of its
    // own.
    ColumnGroupRecord::decode(r).encode(out);
    EXPECT_EQ(out.bytes(), r.bytes());
}

TEST(ColumnGroupRecordLayout, ResetEmptiesAllButIdentityAndSettings)
{
    // Starting from the pattern fills the fields with nonzero bytes, so one that the reset forgets
    // shows up below.
    ColumnGroupRecord g = ColumnGroupRecord::decode(Patterned(2857));
    g.Flag = "1";
    g.GroupName = "KEEP";
    structure::ColumnSettingsRecord settings = g.GroupSettings;
    ResetGroupRecord(g);
    EXPECT_EQ(g.Flag, "1");
    EXPECT_EQ(g.GroupName, "KEEP");
    EXPECT_EQ(g.GroupSettings.toRecord().bytes(), settings.toRecord().bytes());
    EXPECT_EQ(g.ColumnCount, 1);
    EXPECT_EQ(g.Shape, 1);
    EXPECT_EQ(g.CurvatureOption, 1);
    platform::Record out = g.toRecord();
    // Everything between the name and the settings is zero but the three ones and the blank texts.
    for (std::size_t i = 21; i < 2451; ++i) {
        uint8_t b = out.bytes()[i];
        bool blankText = (i >= 21 && i < 51) || (i >= 159 && i < 459) || (i >= 463 && i < 483);
        // The ones are 16-bit numbers stored low byte first: byte 51 is 1 and byte 52 is 0. The
        // three are the column count, the shape at 483 and the curvature option at 533.
        uint8_t expected = blankText ? ' ' : (i == 51 || i == 483 || i == 533) ? 1 : 0;
        EXPECT_EQ(b, expected) << "byte " << i;
    }
}

#include "columns/ColumnShapes.h"
#include "columns/SectionDimensions.h"
#include "state/Program.h"

#include <QGuiApplication>

TEST(ColumnShapePictures, EveryKindIsDrawnWithTheLettersOfItsDimensions)
{
    auto drawings = ReadShapeDrawings(std::string(VELQO_SOURCE_DIR) + "/data/Pictures/ColumnShapes.txt");
    // Has to stop the test, because the loop below indexes seven drawings.
    ASSERT_EQ(drawings.size(), 7u);
    for (int kind = 1; kind <= 7; ++kind) {
        const ShapeDrawing& d = drawings[static_cast<std::size_t>(kind - 1)];
        EXPECT_EQ(d.kind, kind);
        std::string letters = d.letters();
        std::sort(letters.begin(), letters.end());
        // The letters must be the first ones of the alphabet with no gap or repeat: a kind with
        // two dimensions has to give exactly "ab".
        EXPECT_EQ(letters, std::string("abcde").substr(0, static_cast<std::size_t>(SectionDimCounts[static_cast<std::size_t>(kind)])))
            << "kind " << kind;
    }
    // Qt needs an application object before text can be drawn. One that already exists is kept, as
    // there may be only one at a time.
    if (!QCoreApplication::instance()) {
        // Static because Qt keeps referring to argc and argv for as long as the application object
        // lives, which is beyond this test.
        static int argc = 1;
        static char name[] = "velqo_engine_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    // The path is global state shared with other tests. Use only EXPECT until it is restored,
    // since a failing ASSERT would return early and leave it changed.
    const std::string saved = state::Program.Path;
    state::Program.Path = std::string(VELQO_SOURCE_DIR) + "/data";
    for (int kind = 0; kind <= 7; ++kind) {
        QImage img = ColumnShapePicture(kind, QSize(120, 120));
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
        // More than 300 of the 14400 pixels must differ from white, enough to tell a drawing from
        // an empty picture. Kind 0 must draw something too.
        EXPECT_GT(inked, 300) << "kind " << kind;
    }
    // A kind outside the range gives a valid picture that is white at its centre.
    EXPECT_EQ(ColumnShapePicture(9, QSize(50, 50)).pixel(25, 25), qRgb(255, 255, 255));
    state::Program.Path = saved;
}
