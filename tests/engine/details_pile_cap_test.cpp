// Pile-cap details: the outlines of both pile types, the chains, the pile plan with its stirrup and bars, the cap's
// loop and dot rows with their leaders, the starter bars, the pile's bars and stirrup series, the lower-cover
// dimension and the stored pile stirrup.
//
// The reference pile cap (worked by hand) at origin (10, 40), scale 20: DF 100, cap depth 80, pile length 1000, cap
// width 160, pile diameter 60, cover 8, lower cover 10, a rectangular column a 50 by b 40. On the sheet: X0 12,
// Y0 37.5; the stub from x 15 to 17 down to 33.5; the cap from x 12 to 20, y 33.5 down to 29.5; the pile from
// x 14.5 to 17.5, broken at 25 and 24.8, its bottom at 15.8; the plan's centre (16, 12.3) with radius 1.5.
#include "details_footing_fixture.h"

#include "details/DetailText.h"
#include "foundations/FootingDesign.h"
#include "platform/Text.h"

#include <QFile>
#include <cmath>

using namespace detailtest;
using details::SectionArgs;

namespace {

bool Has(const std::vector<Polyline>& lines, const Polyline& expected, double tol = 1e-4)
{
    for (const Polyline& l : lines)
        if (SamePolyline(l, expected, tol)) return true;
    return false;
}

std::optional<detailtest::AnchoredText> TextAt(const detailtest::TextLog& log, const std::string& text, float x, float y)
{
    return log.at(text, x, y);
}

std::string FileBytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The polylines drawn in one pen (row r has line pen r - 18 in the fixture).
std::vector<Polyline> InPen(const drawing::RecordingSurface& s, int pen)
{
    std::vector<Polyline> out;
    for (const auto& c : s.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.pen.number == pen) out.push_back(c.points);
    return out;
}

std::vector<drawing::PointW> Dots(const drawing::RecordingSurface& s)
{
    std::vector<drawing::PointW> out;
    for (const auto& c : s.drawCalls())
        if (c.op == drawing::RecordingSurface::Op::Circle && c.filled) out.push_back(c.points[0]);
    return out;
}

// A horizontal line of the stirrup width at y (14.9 .. 17.1 on the reference pile).
Polyline Stirrup(double y) { return {{14.9, y}, {17.1, y}}; }

} // namespace

class PileCapDetailTest : public FootingDetailTest {
public:
    static foundations::FootingGroupRecord PileCap()
    {
        foundations::FootingGroupRecord g = Isolated();
        g.FootingType = 3;
        g.GroupName = "P1";
        g.FootingDF = 100;
        g.FootingH = 80;
        g.FootingA = 1000;
        g.FootingB = 160;
        g.Footingd = 60;
        g.ColumnShapes[0] = 1;
        g.ColumnDimA[0] = 50;
        g.ColumnDimB[0] = 40;
        g.BarCounts = {9, 9, 8};
        g.BarDiameters = {14, 14, 16};
        g.BarLengths = {520, 170, 1090};
        g.BarSpacings = {18, 18, 0};
        g.BarMarkNos = {3, 4, 5};
        g.TieMarkNo = 6;
        g.TieDiameter = 10;
        g.TieLength = 140;
        g.TieSpacing = 15.5f;
        g.Settings.SteelCover = 8;
        g.Settings.AnchorLength = {30, 20};
        g.Settings.SteelFy = {4200, 2400};
        g.Settings.setPileCap(1, 1);
        g.Settings.setPileCap(7, 10);
        g.Settings.setPileCap(8, 1);
        return g;
    }
    static std::string GroupsPath() { return state::Project.Path + "/FootsGRP.Dat"; }
    static foundations::FootingGroupRecord ReadBack(long record = 1)
    {
        const int n = platform::FreeFile();
        platform::OpenRandom(n, GroupsPath(), foundations::FootingGroupLength);
        foundations::FootingGroupRecord g = foundations::FootingGroupRecord::decode(platform::GetRecord(n, record));
        platform::Close(n);
        return g;
    }
};

// --- outlines and chains -------------------------------------------------------------------------------------------

TEST_F(PileCapDetailTest, CapAndPileOutlinesAndTheirChainsStandWhereTheDimensionsPutThem)
{
    for (int pileType : {0, 1}) {
        SCOPED_TRACE(pileType);
        foundations::FootingGroupRecord g = PileCap();
        g.Settings.setPileCap(1, static_cast<float>(pileType));   // 0 is read as 1
        writeGroups({g});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto outline = InPen(recorder, 22);   // row 40
        const std::vector<Polyline> expected = {
            {{15, 37.5}, {15, 33.5}},
            {{17, 37.5}, {17, 33.5}},
            {{12, 29.5}, {12, 33.5}, {20, 33.5}, {20, 29.5}, {12, 29.5}},
            {{14.5, 29.5}, {14.5, 25}},
            {{17.5, 29.5}, {17.5, 25}},
            {{14.2, 25}, {17.8, 25}},
            {{14.2, 24.8}, {17.8, 24.8}},
            {{14.5, 24.8}, {14.5, 15.8}, {17.5, 15.8}, {17.5, 24.8}},
        };
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Has(outline, expected[i])) << i;
        const auto dims = InPen(recorder, 26);   // row 44
        EXPECT_TRUE(Has(dims, {{11.2, 15.8}, {11.2, 29.5}, {11.2, 33.5}, {11.2, 37.5}}));
        EXPECT_TRUE(Has(dims, {{12, 14.8}, {14.5, 14.8}, {17.5, 14.8}, {20, 14.8}}));
        EXPECT_TRUE(Has(dims, {{14.5, 9.8}, {17.5, 9.8}}));             // the pile's diameter under the plan
        EXPECT_TRUE(Has(dims, {{14.1, 15.8}, {14.1, 16.3}}));           // the lower cover

        struct Expected {
            const char* text;
            float x, y, angle;
        };
        for (const Expected& t : {Expected{"1000", 11.2f, 22.65f, 90}, Expected{"80", 11.2f, 31.5f, 90},
                                  Expected{"100", 11.2f, 35.5f, 90}, Expected{"50", 13.25f, 14.8f, 0},
                                  Expected{"60", 16, 14.8f, 0}, Expected{"50", 18.75f, 14.8f, 0},
                                  Expected{"60", 16, 9.8f, 0}, Expected{"10", 14.1f, 16.05f, 90}}) {
            const auto e = TextAt(log, t.text, t.x, t.y);
            ASSERT_TRUE(e) << t.text << " at " << t.x << ", " << t.y;
            EXPECT_FLOAT_EQ(e->angle, t.angle);
            EXPECT_EQ(e->originCode, 14);
            EXPECT_EQ(e->row, 44);
        }
        EXPECT_TRUE(TextAt(log, "F-1", 11, 39.4f));
    }
}

TEST_F(PileCapDetailTest, PileWithoutCapDrawsTheStubOnTheBrokenPileOnly)
{
    foundations::FootingGroupRecord g = PileCap();
    g.Settings.setPileCap(1, 2);
    writeGroups({g});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto lines = PolylinesOf(recorder);
    // Title underline, stub faces, upper pile, two break lines, lower pile: nothing else.
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<Polyline> expected = {
        {{12.5, 37.5}, {12.5, 33.5}},
        {{14.5, 37.5}, {14.5, 33.5}},
        {{12, 33.5}, {15, 33.5}, {15, 29}, {12, 29}, {12, 33.5}},
        {{11.7, 29}, {15.3, 29}},
        {{11.7, 28.8}, {15.3, 28.8}},
        {{12, 28.8}, {12, 19.8}, {15, 19.8}, {15, 28.8}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Has(lines, expected[i])) << i;
    EXPECT_TRUE(Dots(recorder).empty());
    EXPECT_EQ(log.entries().size(), 2u);   // title and scale
}

// --- bars, stirrups and labels -------------------------------------------------------------------------------------

TEST_F(PileCapDetailTest, CapDotRowsPileBarsAndLeadersFollowTheBarSets)
{
    writeGroups({PileCap()});
    detailtest::TextLog log;
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto dots = Dots(recorder);
    // Set 3 around the plan first (8 on a radius of 1.1 - 0.075), then set 2 in a top and a bottom row of 9:
    // 0.9 apart from 12.5, the last at 19.5.
    ASSERT_EQ(dots.size(), 8u + 9u + 9u);
    const double r = 1.1 - 0.075;
    for (int k = 0; k < 8; ++k) {
        const double t = k * 2 * M_PI / 8;
        EXPECT_TRUE(Near(dots[static_cast<std::size_t>(k)], {16 + r * std::cos(t), 12.3 + r * std::sin(t)}, 1e-4)) << k;
    }
    for (int row = 0; row < 2; ++row) {
        const double y = row == 0 ? 33.0 : 30.0;
        for (int k = 0; k < 8; ++k) EXPECT_TRUE(Near(dots[8u + 9u * row + k], {12.5 + 0.9 * k, y})) << row << k;
        EXPECT_TRUE(Near(dots[8u + 9u * row + 8], {19.5, y}));
    }

    const auto leaders = InPen(recorder, 27);   // row 45
    const double c45 = 16 + r * std::cos(M_PI / 4), s45 = 12.3 + r * std::sin(M_PI / 4);
    // The circle generator walks chords of the step's arc length: the second stored ring point lies 1.1 * pi / 6
    // from the rightmost one, at 105 degrees (the first chord's direction, half a step past the tangent).
    const double chord = 1.1 * M_PI / 6;
    const double ringX = 17.1 + chord * std::cos(105 * M_PI / 180), ringY = 12.3 + chord * std::sin(105 * M_PI / 180);
    const std::vector<Polyline> expected = {
        {{18.2, ringY}, {ringX, ringY}},   // stirrup: from right of the plan to the second stored ring point
        {{c45, s45}, {18.2, 13.8}},        // set 3 from its nearest dot
        {{19.5, 30}, {20, 29}},            // set 2 from the nearest bottom-row dot
        {{19.2, 30}, {19.5, 28.3}},        // set 1 from 0.3 left of it
    };
    ASSERT_EQ(leaders.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(SamePolyline(leaders[i], expected[i])) << i;

    const auto bars = InPen(recorder, 25);   // row 43
    const double h = 5 / std::sqrt(2.0) / 20, leg = 0.25;
    // The cap loop at the cover: x 12.4 .. 19.6, y 33.1 .. 29.9, both hooks at the top left.
    EXPECT_TRUE(Has(bars, {{12.4 + h, 33.1 - leg - h}, {12.4, 33.1 - leg}, {12.4, 33.1}, {19.6, 33.1}, {19.6, 29.9},
                           {12.4, 29.9}, {12.4, 33.1}, {12.4 + leg, 33.1}, {12.4 + leg + h, 33.1 - h}}));
    // The pile's bars at the cover, cut at the break and stopping 0.5 above the bottom.
    for (const Polyline& p : {Polyline{{14.9, 33.1}, {14.9, 25}}, Polyline{{17.1, 33.1}, {17.1, 25}},
                              Polyline{{14.9, 24.8}, {14.9, 16.3}}, Polyline{{17.1, 24.8}, {17.1, 16.3}}})
        EXPECT_TRUE(Has(bars, p));
    // Unlinked column: the two outer starter bars only, feet inwards, from 30.0 up to 37.1; three column stirrups.
    EXPECT_TRUE(Has(bars, {{16.9, 30}, {15.4, 30}, {15.4, 37.1}}));
    EXPECT_TRUE(Has(bars, {{15.1, 30}, {16.6, 30}, {16.6, 37.1}}));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Has(bars, {{15.4, 33.9 + k}, {16.6, 33.9 + k}})) << k;
    // The sketches beside the cap: the starter bar (without texts) and the pile bar with its length.
    EXPECT_TRUE(Has(bars, {{20.8, 30}, {22.3, 30}, {22.3, 37.1}}));
    EXPECT_TRUE(Has(bars, {{23.2, 33.1}, {23.2, 33.1}, {23.2, 16.3}}));
    EXPECT_TRUE(log.find("160").empty());
    EXPECT_FALSE(log.find("1090").empty());

    // Label texts: the stirrup with the stirrup steel's sign, its diameter, the designed spacing (never cut to a
    // whole centimetre, which would promise more ties than the cap holds) and stored length.
    const std::string stirrupSign(1, static_cast<char>(182));
    EXPECT_EQ(log.find(stirrupSign + "10@15.5 L=140").size(), 1u);
}

TEST_F(PileCapDetailTest, LinkedNeckPutsTheInnerStarterBarsByHalfTheQuantityRoundedUp)
{
    struct Case {
        float quantity;
        std::vector<double> inner;   // x of the inner bars; the face runs from 15.4 to 16.6
    };
    for (const Case& c : {Case{8, {15.8, 16.2}}, Case{7, {15.8, 16.2}}, Case{5, {16.0}}, Case{4, {}}, Case{3, {}}}) {
        SCOPED_TRACE(c.quantity);
        foundations::FootingGroupRecord g = PileCap();
        g.NeckGroupNos[0] = 1;
        writeGroups({g});
        columns::ColumnGroupRecord n = Neck(1, 50, 40);
        n.MainBarCount = c.quantity;
        writeNecks({n});
        recorder.reset();
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        int upright = 0;
        for (const Polyline& l : InPen(recorder, 25))
            if (l.size() == 2 && std::fabs(l[0].y - 30) < 1e-4 && std::fabs(l[1].y - 37.1) < 1e-4) ++upright;
        EXPECT_EQ(upright, static_cast<int>(c.inner.size()));
        for (double x : c.inner) EXPECT_TRUE(Has(InPen(recorder, 25), {{x, 30}, {x, 37.1}})) << x;
        // The linked sketch carries the anchor and DF plus the neck's development length.
        EXPECT_EQ(log.find("30").size(), 1u);
        EXPECT_EQ(log.find("180").size(), 1u);
    }
}

TEST_F(PileCapDetailTest, PileStirrupSeriesAtScaleTwentyAndTheLargeScalesThatRoundTheStepToNothing)
{
    // Scale 20, type 1: five in the upper piece 1 apart from 29.1; in the lower piece 8.5 rounds to 8, so 9
    // stirrups from 24.7 down, the ninth on the lower cover line at 16.3.
    writeGroups({PileCap()});
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    auto bars = InPen(recorder, 25);
    for (double y : {29.1, 28.1, 27.1, 26.1, 25.1}) EXPECT_TRUE(Has(bars, Stirrup(y))) << y;
    EXPECT_FALSE(Has(bars, Stirrup(24.1)));
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(Has(bars, Stirrup(24.7 - k))) << k;
    EXPECT_TRUE(Has(bars, Stirrup(16.3)));
    EXPECT_FALSE(Has(bars, Stirrup(16.7)));

    // Type 2: inclined 15 degrees over the 2.2 width; a lower cover of 30 (1.5 on the sheet, 7.5 rounds to 8)
    // keeps 9 stirrups in the lower piece.
    foundations::FootingGroupRecord g = PileCap();
    g.Settings.setPileCap(8, 2);
    g.Settings.setPileCap(7, 30);
    writeGroups({g});
    recorder.reset();
    a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    bars = InPen(recorder, 25);
    const double rise = 2.2 * std::tan(15 * M_PI / 180);
    for (double y : {29.1, 28.1, 27.1, 26.1}) EXPECT_TRUE(Has(bars, {{14.9, y - rise}, {17.1, y}})) << y;
    EXPECT_FALSE(Has(bars, {{14.9, 25.1 - rise}, {17.1, 25.1}}));   // its low end would pass the break
    EXPECT_TRUE(Has(bars, {{14.9, 24.7 - rise}, {17.1, 24.7}}));
    EXPECT_TRUE(Has(bars, {{14.9, 18.7 - rise}, {17.1, 18.7}}));
    // The stirrup before last at 17.7 would reach below the lower cover line at 17.3: it is cut where it meets it,
    // at x = 17.1 - 2.2 * 0.4 / rise; the last lies on that line.
    const double cutX = 17.1 - 2.2 * (17.7 - 17.3) / rise;
    ASSERT_GT(cutX, 14.9);
    EXPECT_TRUE(Has(bars, {{cutX, 17.3}, {17.1, 17.7}}));
    EXPECT_TRUE(Has(bars, Stirrup(17.3)));
    EXPECT_TRUE(Has(bars, {{14.9, 24.8}, {14.9, 17.3}}));

    // Type 3 draws none.
    g.Settings.setPileCap(8, 3);
    writeGroups({g});
    recorder.reset();
    a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    for (const Polyline& l : InPen(recorder, 25)) EXPECT_FALSE(l.size() == 2 && std::fabs(l[0].x - 14.9) < 1e-4 && std::fabs(l[1].x - 17.1) < 1e-4);

    // Scales 40 and 50 round the sheet step to 0; the count step stays 1 and the stirrups stay 20 cm apart.
    for (float scale : {40.0f, 50.0f}) {
        SCOPED_TRACE(scale);
        writeGroups({PileCap()});
        recorder.reset();
        SectionArgs s = Args(1, scale);
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), s);
        const double c = 8 / scale, gap = 20 / scale;
        const double yC = 37.5 - 4 - 80 / scale;
        const double xl = 12 + 50 / scale + c, xr = 12 + 50 / scale + 60 / scale - c;
        bars = InPen(recorder, 25);
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(Has(bars, {{xl, yC - c - k * gap}, {xr, yC - c - k * gap}})) << k;
        EXPECT_FALSE(Has(bars, {{xl, yC - c - 5 * gap}, {xr, yC - c - 5 * gap}}));
    }
}

// Every designed bar is drawn, however many: 70 around the pile, 61 in each of the cap's two rows.
TEST_F(PileCapDetailTest, MoreThanFiftyBarsInARowAreAllDrawn)
{
    foundations::FootingGroupRecord g = PileCap();
    g.BarCounts = {9, 61, 70};
    writeGroups({g});
    SectionArgs a = Args();
    details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    EXPECT_EQ(Dots(recorder).size(), 70u + 61u + 61u);
}

// --- the stored stirrup --------------------------------------------------------------------------------------------

TEST_F(PileCapDetailTest, PlacingStoresTheStirrupWithHooksLikeTheColumnHoopAndNothingElse)
{
    foundations::FootingGroupRecord other = PileCap();
    other.GroupName = "P2";
    writeGroups({PileCap(), other});
    const std::string before = FileBytes(GroupsPath());

    // Drawing for any purpose leaves the file alone.
    for (drawing::DetailPurpose purpose : {drawing::DetailPurpose::None, drawing::DetailPurpose::Place, drawing::DetailPurpose::SheetRedraw,
                                       drawing::DetailPurpose::Plot, drawing::DetailPurpose::PlaceBeamSections}) {
        for (SurfaceKind target : {SurfaceKind::Measure, SurfaceKind::SheetPicture}) {
            surfaceKind = target;
            SectionArgs a = Args();
            drawing::DrawContext c = drawing::EditorValuesOn(On(surfaceKind));
            c.purpose = purpose;
            details::DrawFootingSection(c, a);
            EXPECT_EQ(FileBytes(GroupsPath()), before) << static_cast<int>(purpose) << " " << target;
        }
    }
    surfaceKind = SurfaceKind::SheetPicture;

    // Placing stores it.
    details::StoreFootingSectionRecords(Args());
    const std::string after = FileBytes(GroupsPath());
    ASSERT_EQ(after.size(), before.size());
    const std::size_t L = foundations::FootingGroupLength;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        const std::size_t off = i % L;
        EXPECT_LT(i, L) << "only record 1 changes";
        EXPECT_TRUE((off >= 1401 && off < 1405) || (off >= 1409 && off < 2071)) << "byte " << off;
    }

    // The stirrup: 12 chords of a 30-degree step on the ring of radius 30 - 8 = 22, each as long as its arc (the
    // circle generator's rule), and two hook strokes, each from the ring's first point back 5/sqrt2 along one
    // axis and 5/sqrt2 + 0.5 along the other. Its stored length is the design's, whatever the drawn hooks
    // measure: the hoop pi (60 - 2 x 8) = 138.23 and two 5 cm ends, 148.23, rounded as every bar length (Int(x +
    // 0.6)) to 148.
    const double h = 5 / std::sqrt(2.0);
    const foundations::FootingGroupRecord g = ReadBack();
    EXPECT_EQ(g.TieLength, 148);
    EXPECT_EQ(g.TieLength, foundations::PileTieLength(60, 8));
    ASSERT_EQ(g.TieShapePointCount, 15);
    const double x0 = 16 + 1.1, y0 = 12.3;
    EXPECT_NEAR(g.TieShapePoints[0][0], x0 - h / 20, 1e-4);
    EXPECT_NEAR(g.TieShapePoints[0][1], y0 - h / 20 - 0.025, 1e-4);
    EXPECT_NEAR(g.TieShapePoints[1][0], x0, 1e-4);
    EXPECT_NEAR(g.TieShapePoints[13][0], x0, 1e-4);
    EXPECT_NEAR(g.TieShapePoints[14][0], x0 - h / 20 - 0.025, 1e-4);
    EXPECT_NEAR(g.TieShapePoints[14][1], y0 - h / 20, 1e-4);
    EXPECT_EQ(g.TieShapeCodes[0], 3);
    EXPECT_EQ(g.TieShapeCodes[1], 33);
    for (int i = 2; i < 15; ++i) EXPECT_EQ(g.TieShapeCodes[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_FLOAT_EQ(g.TieShapeLabels[0][0], 5);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[0][1], 2);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[1][0], 60);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[1][1], 2);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[2][0], 16);
    EXPECT_FLOAT_EQ(g.TieShapeLabels[2][1], 3);

    // A far origin stores the same length.
    SectionArgs far = Args();
    far.originX = 900;
    far.originY = 700;
    details::StoreFootingSectionRecords(far);
    EXPECT_EQ(ReadBack().TieLength, g.TieLength);
    EXPECT_EQ(ReadBack(2).TieLength, 140);
}

TEST_F(PileCapDetailTest, APileNoWiderThanTwoCoversHasNoStirrupToDrawOrStore)
{
    foundations::FootingGroupRecord g = PileCap();
    g.Footingd = 16;
    writeGroups({g});
    const std::string before = FileBytes(GroupsPath());
    details::StoreFootingSectionRecords(Args());
    EXPECT_EQ(FileBytes(GroupsPath()), before);
}

TEST_F(PileCapDetailTest, MeasureEqualsDrawWithALinkedColumnInsideTheBox)
{
    for (int16_t link : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(link);
        foundations::FootingGroupRecord g = PileCap();
        g.NeckGroupNos[0] = link;
        writeGroups({g});
        writeNecks({Neck(1, 50, 40)});
        // The column is drawn inside the footing's detail: its drawing counts. Linked, it is neck group 1 with its
        // box at (17 + 2 + 1, 37.5), its tie detail 1 + 2.8 to the right, at no cut.
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        detailtest::TextLog log;
        SectionArgs a = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        drawing::RecordingSurface rows;
        SectionArgs r = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(rows), r);
        ASSERT_EQ(DrawsAColumnSection(rows), link != 0);
        std::vector<details::ColumnSectionArgs> columns;
        if (link != 0) columns.push_back(NeckColumn(a, link, 17 + 2 + 1, 37.5f, 1 + 2.8f, 0));
        bool whole = false;
        const auto lines = PolylinesOf(recorder);
        const auto texts = log.entries();
        BoxWithout(lines, texts, drawColumns(columns), &whole);
        EXPECT_TRUE(whole);
        const drawing::Extents box = BoxWithout(lines, texts, {});
        surfaceKind = SurfaceKind::Measure;
        SectionArgs m = Args();
        details::DrawFootingSection(drawing::EditorValuesOn(On(surfaceKind)), m);
        // Measured, the column counts as drawn: the box above holds it. The picture's ticks are screen markers,
        // left out of the box here: measured, each reaches as far as its plotted strokes (10 x 2.1 units at factor
        // 1, 400 a cm) past the lines it stands on.
        constexpr double tick = 2 * 21.0 / 400;
        EXPECT_GE(m.outWidth, box.xmax - box.xmin + 5 - 1e-4);
        EXPECT_LE(m.outWidth, box.xmax - box.xmin + 5 + tick + 1e-4);
        EXPECT_GE(m.outHeight, box.ymax - box.ymin + 3.5 - 1e-4);
        EXPECT_LE(m.outHeight, box.ymax - box.ymin + 3.5 + tick + 1e-4);
        surfaceKind = SurfaceKind::SheetPicture;
    }
}
