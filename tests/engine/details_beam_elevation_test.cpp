// The beam elevation on the plot (target 2, the recording device) and on the sheet editor's picture (target 1,
// the recording surface). Expected positions are worked by hand from the beam's data: with the reference point
// (ox, oy) the beam's top-left corner stands at (ox + 0.5, oy - 1), and a layout point (x, y) goes to
// (ox + 0.5 + x - xl, oy - 1 + y - T), xl being the outer face of the first support and T the top.
#include "details_beam_fixture.h"

#include "beams/SteelCollectors.h"
#include "details/BeamElevation.h"
#include "drawing/AttributeRows.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingHooks.h"
#include "drawing/GraphicsServices.h"
#include "platform/Paths.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

using detailtest::Polyline;

namespace {

constexpr int OutlinePen = 60;   // row 16 of the default set

class BeamElevationTest : public BeamSectionTest {
protected:
    void SetUp() override
    {
        BeamSectionTest::SetUp();
        // Rows 13..19 on with their own pens (line 100 + r, text 120 + r); rows 20..25 from the fixture.
        for (int r = 13; r <= 19; ++r) {
            drawing::Drawing.attributes[r][1] = 1;
            drawing::Drawing.attributes[r][2] = static_cast<float>(100 + r);
            drawing::Drawing.attributes[r][3] = 0.3f;
            drawing::Drawing.attributes[r][4] = 0;
            drawing::Drawing.attributes[r][6] = static_cast<float>(120 + r);
            drawing::Drawing.attributes[r][7] = 0.18f;
            drawing::Drawing.attributes[r][8] = 0.2f;
            drawing::Drawing.attributes[r][9] = 0.25f;
        }
        drawing::AttributeTable defaults{};
        drawing::LoadDefaultDrawAttributes(defaults);
        defaults[16][2] = OutlinePen;
        defaults[16][3] = 0.5f;
        drawing::SaveDefaultDrawAttributes(defaults);
        keepPrompts = state::Prompts;
        state::Prompts.Global.assign(120, "");
        state::Prompts.Graphics.assign(41, "");
        state::Prompts.Global[93] = "Beam";
        state::Prompts.Global[94] = "Rib";
        state::Prompts.Global[98] = "Scale";
        state::Prompts.Global[105] = "Solid slab";
        state::Prompts.Graphics[30] = " Sec. ";
        state::Prompts.Graphics[31] = "T-Sec.";
        state::Prompts.Graphics[32] = "L-Sec.";
    }
    void TearDown() override
    {
        state::Prompts = keepPrompts;
        BeamSectionTest::TearDown();
    }

    // Spans of the given lengths on supported joints of the given widths (a width < 0: a free joint of width
    // 0); span i of type 1, 25 wide and depths[i] deep. Frame: height 10, scales 50, first axis 1, top 9.3.
    static structure::BeamRecord Elevated(const std::string& name, std::vector<float> spans, std::vector<float> widths,
                                          std::vector<float> depths)
    {
        structure::BeamRecord b = Beam(name, 1, {0, 0, 25, 0, 50});
        b.JointCount = static_cast<int16_t>(spans.size() + 1);
        for (int j = 1; j <= b.JointCount; ++j) {
            const float w = widths[static_cast<std::size_t>(j - 1)];
            b.JointKind(j) = w < 0 ? structure::JointFree : structure::JointSupport;
            b.SupportWidth(j) = w < 0 ? 0 : w;
            b.JointName(j) = " A" + std::to_string(j) + "  ";
        }
        for (int i = 1; i <= static_cast<int>(spans.size()); ++i) {
            b.SpanLength(i) = spans[static_cast<std::size_t>(i - 1)];
            b.SectionType(i) = 1;
            b.SectionDims(i, 2) = 25;
            b.SectionDims(i, 4) = depths[static_cast<std::size_t>(i - 1)];
            b.StirrupLegs(i, 1) = 24;
            b.StirrupGroups(i, 1) = 2;
            b.StirrupLegs(i, 2) = 0;
        }
        b.DetailFrame = {40, 10, 50, 50, 1, 9.3f};
        return b;
    }
    // A straight bar at layout height y from x1 to x2, a figure of the length on its first point.
    static beams::BarRecord Straight(int16_t mark, float x1, float x2, float y, int16_t code = 3)
    {
        beams::BarRecord r = detailtest::Bar(mark, 2, 4, 16, {x1, x2}, {code, 0});
        r.PointY(1) = r.PointY(2) = y;
        r.PointValues(1, 1) = (x2 - x1) * 50;
        r.PointValues(1, 2) = 2;
        r.BarLength = (x2 - x1) * 50;
        return r;
    }
    void setUp(const structure::BeamRecord& b, const std::vector<beams::BarRecord>& bars)
    {
        writeBeams({b});
        writeBars(b.Name, bars);
    }
    // The device's polylines of one pen.
    static std::vector<Polyline> PenLines(const detailtest::RecordingPlot& plot, int32_t pen)
    {
        std::vector<Polyline> out;
        bool open = false;
        for (const plot::DeviceVertex& v : plot.vertices) {
            if (v.pen != pen) {
                open = false;
                continue;
            }
            const bool same = open && !out.empty() && out.back().back().x == v.x && out.back().back().y == v.y;
            if (same) continue;   // a pen-up onto the last point goes on with the same line
            if (v.penDown == 0 || !open) {
                out.push_back({{v.x, v.y}});
                open = true;
            } else {
                out.back().push_back({v.x, v.y});
            }
        }
        std::vector<Polyline> lines;
        for (auto& l : out)
            if (l.size() > 1) lines.push_back(l);
        return lines;
    }
    void plotElevation(const std::string& beam, float ox, float oy, int16_t slot = 1)
    {
        details::ElevationCall c{ox, oy, "S1", beam, 0, slot};
        details::DrawBeamElevationPlot(drawing::EditorValuesOn(On(SurfaceKind::PlotDevice)), c);
    }
    // The screen's elevation of E2 of S1 at (10, 30), font slot 1, for an item's scale.
    void drawOnScreen(float scale)
    {
        details::ElevationCall c{10, 30, "S1", "E2", scale, 1};
        details::DrawBeamElevation(drawing::EditorValuesOn(On(SurfaceKind::SheetPicture)), c);
    }
    state::PromptTexts keepPrompts;
};

void ExpectLines(const std::vector<Polyline>& got, const std::vector<Polyline>& want)
{
    ASSERT_GE(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(detailtest::SamePolyline(got[i], want[i], 2e-4));
        if (!detailtest::SamePolyline(got[i], want[i], 2e-4))
            for (const auto& p : got[i]) ADD_FAILURE() << "got " << p.x << ", " << p.y;
    }
}

} // namespace

// The outline: end faces or cantilever ends, soffits between the support faces down to the stub level B =
// T - (deepest + 1), in the default set's row-16 pen, the beam's top-left corner at (ox + 0.5, oy - 1).
TEST_F(BeamElevationTest, PlotOutlineAnchoredWithStubsAndCantileverEnds)
{
    struct Case {
        const char* name;
        std::vector<float> spans, widths, depths;
        float left, top;   // the stored frame (they cancel out)
        std::vector<std::vector<std::array<float, 2>>> shapes;   // layout points
        float xl;
    };
    // Joints at x = 1, 13, 25 (600 cm spans at 1:50). Depths 50 and 60 cm: 1.0 and 1.2; B = 9.3 - 2.2 = 7.1.
    const std::vector<Case> cases = {
        {"E2", {600, 600}, {30, 40, 30}, {50, 60}, 1, 9.3f,
         {{{0.7f, 9.3f}, {25.3f, 9.3f}},
          {{0.7f, 9.3f}, {0.7f, 7.1f}},
          {{1.3f, 7.1f}, {1.3f, 8.3f}, {12.6f, 8.3f}, {12.6f, 7.1f}},
          {{25.3f, 9.3f}, {25.3f, 7.1f}},
          {{13.4f, 7.1f}, {13.4f, 8.1f}, {24.7f, 8.1f}, {24.7f, 7.1f}}},
         0.7f},
        // A free first joint: the left cantilever runs from the tip down to the soffit and on to the
        // first support's face; the top line starts at the tip.
        {"C2", {600, 600}, {-1, 40, 30}, {50, 60}, 3, 12,
         {{{1, 9.3f}, {25.3f, 9.3f}},
          {{1, 9.3f}, {1, 8.3f}, {12.6f, 8.3f}, {12.6f, 7.1f}},
          {{25.3f, 9.3f}, {25.3f, 7.1f}},
          {{13.4f, 7.1f}, {13.4f, 8.1f}, {24.7f, 8.1f}, {24.7f, 7.1f}}},
         1},
        // Three spans, the last joint free: right cantilever; a middle joint without support (width 0).
        {"C3", {600, 300, 400}, {30, -1, 40, -1}, {50, 50, 40}, 1, 9.3f,
         {{{0.7f, 9.3f}, {27, 9.3f}},
          {{0.7f, 9.3f}, {0.7f, 7.3f}},
          {{1.3f, 7.3f}, {1.3f, 8.3f}, {13, 8.3f}, {13, 7.3f}},
          {{13, 7.3f}, {13, 8.3f}, {18.6f, 8.3f}, {18.6f, 7.3f}},
          {{27, 9.3f}, {27, 8.5f}, {19.4f, 8.5f}, {19.4f, 7.3f}}},
         0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        structure::BeamRecord b = Elevated(c.name, c.spans, c.widths, c.depths);
        b.DetailFrame[4] = c.left;
        b.DetailFrame[5] = c.top;
        // Stored bars are in the stored frame: shift them with it.
        setUp(b, {Straight(1, c.left, c.left + 10, c.top - 0.5f)});
        detailtest::RecordingPlot plot;
        plotElevation(c.name, 10, 30);
        std::vector<Polyline> want;
        for (const auto& s : c.shapes) {
            Polyline p;
            for (const auto& q : s) p.push_back({10 + 0.5f + (q[0] - c.xl), 30 - 1.0f + (q[1] - 9.3f)});
            // Shapes that touch reach the device as one line.
            if (!want.empty() && detailtest::Near(want.back().back(), p.front())) want.back().insert(want.back().end(), p.begin() + 1, p.end());
            else want.push_back(p);
        }
        const auto got = PenLines(plot, OutlinePen);
        EXPECT_EQ(got.size(), want.size());
        ExpectLines(got, want);
    }
}

// Axes from A = T - (deepest + 1.2) to the frame level F - T, faces at the support faces; names of supported
// joints, trimmed in parentheses, at the top. F - T does not cancel: it depends on the stored top.
TEST_F(BeamElevationTest, PlotAxesFacesAndJointNames)
{
    setUp(Elevated("E2", {600, 600}, {30, -1, 30}, {50, 60}), {Straight(1, 1, 11, 8.8f)});
    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("E2", 10, 30);
    // xl = 0.7, T = 9.3: layout (x, y) -> (x + 9.8, y + 19.7). A = 9.3 - 2.4 = 6.9 -> 26.6; F - T = 0.7 -> 20.4.
    const auto axes = PenLines(plot, 118);
    // Joint 1: axis, two faces; joint 2 (free): axis; joint 3: axis, two faces.
    ASSERT_EQ(axes.size(), 7u);
    const std::vector<float> xs = {1, 0.7f, 1.3f, 13, 25, 24.7f, 25.3f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(detailtest::SamePolyline(axes[i], {{xs[i] + 9.8f, 26.6f}, {xs[i] + 9.8f, 20.4f}}, 2e-4));
    }
    const auto names = log.find("(A1)");
    ASSERT_EQ(names.size(), 1u);
    const auto name = detailtest::AnchoredAt(names[0], 10.8f, 29.0f);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->originCode, 14);
    EXPECT_EQ(names[0].pen, 14);
    EXPECT_TRUE(log.find("(A2)").empty()) << "a free joint has no name";
    EXPECT_EQ(log.find("(A3)").size(), 1u);

    // Rows 18 and 24 off: no axes, faces or names; the outline stays.
    drawing::Drawing.attributes[18][1] = 0;
    drawing::Drawing.attributes[24][1] = 0;
    detailtest::TextLog log2;
    detailtest::RecordingPlot plot2;
    plotElevation("E2", 10, 30);
    EXPECT_TRUE(PenLines(plot2, 118).empty());
    EXPECT_TRUE(log2.find("(A1)").empty());
    EXPECT_FALSE(PenLines(plot2, OutlinePen).empty());
}

// Drawing label, scale and title: the parts in reading order, reversed for a right-to-left language; the slab
// part only with row 13 on; the underline centred on the title point 0.2 / scale below it.
TEST_F(BeamElevationTest, PlotTitleOrderAndSlabPart)
{
    structure::BeamRecord b = Elevated("B7", {600, 600}, {30, 40, 30}, {50, 60});
    b.Repetitions = 3;
    setUp(b, {Straight(1, 1, 11, 8.8f)});
    struct Case {
        int16_t nonEnglish;
        float row13;
        const char* title;
    } cases[] = {{0, 1, "Beam-B7 X 3/S1"}, {1, 1, "S1/3 X B7-Beam"}, {0, 0, "Beam-B7 X 3"}, {1, -1, "3 X B7-Beam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        state::Settings.NonEnglishLanguage = c.nonEnglish;
        drawing::Drawing.attributes[13][1] = c.row13;
        detailtest::TextLog log;
        detailtest::RecordingPlot plot;
        plotElevation("B7", 10, 30);
        const auto t = log.find(c.title);
        ASSERT_EQ(t.size(), 1u);
        // ((X1 + X3) / 2, T + 1.7) = (13, 11) -> (22.8, 30.7).
        const auto title = detailtest::AnchoredAt(t[0], 22.8f, 30.7f);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->originCode, 14);
        EXPECT_EQ(t[0].pen, 135);
        const float half = 0.2f * static_cast<float>(std::string(c.title).size()) / 2;
        const auto under = PenLines(plot, 115);
        ASSERT_EQ(under.size(), 1u);
        EXPECT_TRUE(detailtest::SamePolyline(under[0], {{22.8f - half, 30.7f - 0.004f}, {22.8f + half, 30.7f - 0.004f}}, 2e-4));
        const auto label = log.find("Scale");
        ASSERT_EQ(label.size(), 1u);
        const auto drawingLabel = detailtest::AnchoredAt(label[0], 10.8f, 31.0f);
        ASSERT_TRUE(drawingLabel);
        EXPECT_EQ(drawingLabel->originCode, 1);
        // The scale follows the label on its line, a character after it (under it, it stood against the first
        // span's stirrup figures): 10.8 + 6 characters of the row.
        const float w = drawing::Drawing.attributes[drawing::AttrRow::ElevationLabel][8];
        ASSERT_GT(w, 0);
        const auto scale = log.find("1:50");
        ASSERT_EQ(scale.size(), 1u);
        const auto caption = detailtest::AnchoredAt(scale[0], 10.8f + 6 * w, 31.0f);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->originCode, 1);
    }
    state::Settings.NonEnglishLanguage = 0;
    drawing::Drawing.attributes[13][1] = 1;
    // Font slot 3: no kind word, so the title begins with the separator.
    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("B7", 10, 30, 3);
    EXPECT_EQ(log.find("-B7 X 3/S1").size(), 1u);
}

// The chain: clear spans (L - W1/2 - W2/2) at mid-span, support widths at the axes, two ticks at a support's
// faces and one at a free joint; masks by the unit system; the section labels under it.
TEST_F(BeamElevationTest, PlotDimensionChainMasksAndSectionLabels)
{
    setUp(Elevated("E2", {600, 500}, {30, 120, -1}, {50, 60}), {Straight(1, 1, 11, 8.8f)});
    struct Case {
        int16_t units;
        const char* clear1;
        const char* clear2;
    } cases[] = {{1, "525", "440"}, {2, "525.0", "440.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        state::Project.UnitSystem = c.units;
        detailtest::TextLog log;
        detailtest::RecordingPlot plot;
        plotElevation("E2", 10, 30);
        // YD = T - (2/3 + 1.2) -> 30 - 1 - 1.8667.
        const float yd = 29 - (2.0f / 3.0f + 1.2f);
        const auto c1 = log.find(c.clear1);
        ASSERT_EQ(c1.size(), 1u);
        const auto clear = detailtest::AnchoredAt(c1[0], 7 + 9.8f, yd);
        ASSERT_TRUE(clear);
        EXPECT_EQ(log.find(c.clear2).size(), 1u);
        EXPECT_EQ(log.find("30").size(), 1u);
        EXPECT_EQ(log.find("120").size(), 1u) << "a width over 99 keeps its third digit";
        const auto sec = log.find("Sec.(25/50)");
        ASSERT_EQ(sec.size(), 1u);
        EXPECT_EQ(sec[0].row, 25);
        // Under the clear span's figure, by code 16.
        EXPECT_NEAR(detailtest::AnchorOf(sec[0], 16).x, clear->anchorX, 1e-4);
    }
    // Row 16 off drops the chain and the section labels even with row 25 on.
    drawing::Drawing.attributes[16][1] = 0;
    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("E2", 10, 30);
    EXPECT_TRUE(log.find("Sec.(25/50)").empty());
    EXPECT_TRUE(log.find("120").empty());
    EXPECT_TRUE(PenLines(plot, 116).empty());
}

// Cut marks only for spans whose section is placed, through the deepest soffit; the stirrup line 1.2 above the
// top with the set texts above (set 1) and below (set 2, of a T span, which counts two sets) at mid-span.
TEST_F(BeamElevationTest, PlotCutMarksAndStirrupLine)
{
    structure::BeamRecord b = Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60});
    b.SectionType(1) = 2;
    b.SectionDims(1, 1) = 60;
    b.SectionDims(1, 3) = 50;
    b.SectionDims(1, 4) = 12;
    b.StirrupLength(1, 1) = 150;
    b.StirrupLength(1, 2) = 120;
    b.SectionSheetNo(2) = 4;
    b.SectionLabel(2) = " B-B ";
    b.StirrupCount(1, 1) = 3;   // the mark
    b.StirrupSpacing(1, 1) = 12.9f;
    b.StirrupDiameter(1, 1) = 8;
    b.StirrupLegs(1, 2) = 10;
    b.StirrupGroups(1, 2) = 0;
    b.StirrupCount(1, 2) = 4;
    b.StirrupDiameter(1, 2) = 10;
    b.StirrupSpacing(1, 2) = 20;
    setUp(b, {Straight(1, 1, 11, 8.8f)});
    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("E2", 10, 30, 2);
    // Span 2's middle: x 19 -> 28.8; the cut from T + 0.2 to T - 1.2 - 0.2.
    const auto cut = PenLines(plot, 117);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(detailtest::SamePolyline(cut[0], {{29.1f, 29.2f}, {28.8f, 29.2f}, {28.8f, 27.6f}, {29.1f, 27.6f}}, 2e-4));
    const auto name = log.find("B-B");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].fontSlot, 2);
    // The stirrup line from xl to xr at T + 1.2 -> 30.2.
    const auto lines = PenLines(plot, 119);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_TRUE(detailtest::SamePolyline(lines[0], {{10.5f, 30.2f}, {35.1f, 30.2f}}, 2e-4));
    const std::string sign(1, static_cast<char>(drawing::GetBarSymbolChar(2400)));
    const auto set1 = log.find("(3) 2X24" + sign + "8@12.9");
    ASSERT_EQ(set1.size(), 1u);
    const auto above = detailtest::AnchoredAt(set1[0], 16.8f, 30.2f);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->originCode, 14);
    const auto set2 = log.find("(4) 10" + sign + "10@20");
    ASSERT_EQ(set2.size(), 1u);
    const auto below = detailtest::AnchoredAt(set2[0], 16.8f, 30.2f);   // the same point, below the line
    ASSERT_TRUE(below);
    EXPECT_EQ(below->originCode, 16);
    // Span 2's set 2 has no stirrups: nothing written for it.
    EXPECT_EQ(log.find("(8) 24" + sign + "10@20").size(), 0u);
}

// A section's cut mark stands where the section cuts its span, measured from the span's first support: span 2
// runs from x 22.8 to 34.8 on the plot (600 cm at 50 a unit), so a cut 590 cm in (10 cm before support 3) stands at
// 22.8 + 11.8 = 34.6. A cut of 0 or one off the span keeps the middle, 28.8. Of two sections of the span (one
// replaced on another sheet), the one on the sheet the beam names for the span counts.
TEST_F(BeamElevationTest, CutMarkStandsAtTheSectionsCut)
{
    struct Placed {
        const char* sheet;
        float span, location;
    };
    struct Case {
        const char* name;
        std::vector<Placed> sections;
        const char* namedSheet;
        float x;
    };
    for (const Case& c : {Case{"10 cm before support 3", {{"Sheet1", 2, 590}}, "Sheet1", 34.6f},
                          Case{"10 cm after support 2", {{"Sheet1", 2, 10}}, "Sheet1", 23.0f},
                          Case{"cut 0: the middle", {{"Sheet1", 2, 0}}, "Sheet1", 28.8f},
                          Case{"off the span: the middle", {{"Sheet1", 2, 700}}, "Sheet1", 28.8f},
                          Case{"only another span's section", {{"Sheet1", 1, 100}}, "Sheet1", 28.8f},
                          Case{"the named sheet's section", {{"Sheet2", 2, 590}, {"Sheet1", 2, 150}}, "Sheet1", 25.8f},
                          Case{"the named sheet's section, found first", {{"Sheet1", 2, 150}, {"Sheet2", 2, 590}}, "Sheet2", 34.6f}}) {
        SCOPED_TRACE(c.name);
        for (const char* sheet : {"Sheet1", "Sheet2"}) std::filesystem::remove(project.file(std::string(sheet) + ".Sht"));
        std::map<std::string, std::vector<sheets::records::SheetItemRecord>> sheets;
        for (const Placed& p : c.sections) {
            sheets::records::SheetItemRecord it = Item(11, {{5, 40}, {10, 40}, {10, 35}, {5, 35}, {5, 40}});
            it.name1 = "E2";
            it.name2 = "S1";
            it.x[6] = p.span;
            it.x[7] = p.location;
            it.x[10] = 20;
            sheets[p.sheet].push_back(it);
        }
        for (const auto& [sheet, items] : sheets) WriteSheet(items, sheet);
        structure::BeamRecord b = Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60});
        b.SectionSheetNo(2) = 4;
        b.SectionSheetName(2) = c.namedSheet;
        b.SectionLabel(2) = "B-B";
        setUp(b, {Straight(1, 1, 11, 8.8f)});
        detailtest::RecordingPlot plot;
        plotElevation("E2", 10, 30, 2);
        const auto cut = PenLines(plot, 117);
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_NEAR(cut[0][1].x, c.x, 2e-4);
        EXPECT_NEAR(cut[0][2].x, c.x, 2e-4);
    }
}

// Segment figures by point code on a bar from P = (2, 4) to Q = (10, 4) (or the given Q).
TEST(BeamElevationFigures, FigurePlacementByPointCode)
{
    struct Case {
        int16_t code;
        int16_t qCode;
        bool endLeg;
        float qx, qy, value2;
        bool drawn;
        float x, y, angle;
        int16_t origin;
    };
    const double dir = std::atan2(2.0, -8.0) * 180.0 / 3.14159265358979;   // from (10, 4) to (2, 6)
    const std::vector<Case> cases = {
        {1, 0, false, 10, 4, 2, true, 2, 4, 90, 14},
        {2, 0, false, 10, 4, 2, true, 10, 4, 90, 14},
        {3, 0, false, 10, 4, 2, true, 6, 4, 0, 14},
        {23, 8, true, 10, 4, 2, true, 6, 4, 0, 16},
        {3, 8, false, 10, 4, 2, false, 0, 0, 0, 0},
        {5, 0, false, 10, 4, 2, true, 6, 4, 0, 16},
        {13, 0, false, 10, 4, 2, true, 6, 4, 0, 16},
        {7, 0, false, 10, 4, 2, true, 6, 4, 0, 14},
        {8, 0, false, 10, 4, 2, true, 6, 4, 90, 16},
        {28, 0, false, 10, 4, 2, true, 6, 4, 90, 16},
        {111, 0, false, 10, 4, 2, true, 6, 4, 0, 16},
        {9, 0, false, 10, 4, 2, false, 0, 0, 0, 0},
        {12, 0, false, 10, 4, 2, false, 0, 0, 0, 0},
        {3, 0, false, 10, 4, 7, false, 0, 0, 0, 0},    // value 2 names no point of the bar
        {3, 0, false, 10, 4, 0, false, 0, 0, 0, 0},
        {3, 0, false, 10, 4, 40, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " v2 " + std::to_string(c.value2));
        beams::BarRecord bar = detailtest::Bar(1, 2, 2, 12, {2, c.qx}, {c.code, c.qCode});
        bar.PointY(1) = 4;
        bar.PointY(2) = c.qy;
        bar.PointValues(1, 1) = 412.5f;
        bar.PointValues(1, 2) = c.value2;
        if (c.endLeg) {
            bar.PointCount = 3;
            bar.PointX(3) = c.qx;
            bar.PointY(3) = 8;
            bar.PointCodes(3) = 10;
        }
        const auto f = details::BarSegmentFigures(bar);
        if (!c.drawn) {
            EXPECT_TRUE(f.empty());
            continue;
        }
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].text, "412.5");
        EXPECT_NEAR(f[0].x, c.x, 1e-5);
        EXPECT_NEAR(f[0].y, c.y, 1e-5);
        EXPECT_NEAR(f[0].angle, c.angle, 1e-3);
        EXPECT_EQ(f[0].originCode, c.origin);
    }
    // Codes 4 and 6 follow the segment: right to left upwards gives an angle between 90 and 270.
    for (int16_t code : {4, 6}) {
        beams::BarRecord bar = detailtest::Bar(1, 2, 2, 12, {10, 2}, {code, 0});
        bar.PointY(1) = 4;
        bar.PointY(2) = 6;
        bar.PointValues(1, 1) = 300;
        bar.PointValues(1, 2) = 2;
        const auto f = details::BarSegmentFigures(bar);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_NEAR(f[0].angle, dir, 1e-2);
        EXPECT_NEAR(f[0].x, 6, 1e-5);
        EXPECT_NEAR(f[0].y, 5, 1e-5);
    }
}

// The anchor segment: the longest not starting at a point coded 23 or 28, the first of equal ones; none when
// every segment starts at such a point.
TEST(BeamElevationFigures, LongestLabelSegment)
{
    beams::BarRecord bar = detailtest::Bar(1, 2, 2, 12, {0, 0, 8, 8, 16}, {0, 23, 0, 0, 0});
    bar.PointY(1) = 0;
    bar.PointY(2) = 2;
    bar.PointY(3) = 2;   // 2 -> 3 is 8 long but starts at a code-23 point
    bar.PointY(4) = 6;
    bar.PointY(5) = 6;   // 4 -> 5 is 8 long
    drawing::PointW a, b;
    ASSERT_TRUE(details::LongestLabelSegment(bar, a, b));
    EXPECT_NEAR(a.x, 8, 1e-6);
    EXPECT_NEAR(a.y, 6, 1e-6);
    EXPECT_NEAR(b.x, 16, 1e-6);
    beams::BarRecord only = detailtest::Bar(1, 2, 2, 12, {0, 8}, {28, 0});
    EXPECT_FALSE(details::LongestLabelSegment(only, a, b));
    beams::BarRecord equal = detailtest::Bar(1, 2, 2, 12, {0, 4, 8}, {0, 0, 0});
    ASSERT_TRUE(details::LongestLabelSegment(equal, a, b));
    EXPECT_NEAR(a.x, 0, 1e-6);
}

// Bars: the line in row 22, figures in row 20, the mark circle's radius from the row-21 sizes and the mark and
// description beside it; a bar without an anchor segment of its own gets no mark; deleted and sheet-drawn
// records are not drawn.
TEST_F(BeamElevationTest, PlotBarsFiguresAndMarks)
{
    beams::BarRecord first = Straight(7, 1, 11, 8.8f);
    beams::BarRecord noAnchor = Straight(12, 2, 6, 8.6f, 23);
    beams::BarRecord deleted = Straight(30, 1, 3, 8.4f);
    deleted.Flag = '0';
    beams::BarRecord sheetDrawn = Straight(31, 1, 3, 8.4f);
    sheetDrawn.Origin = beams::OriginSection;
    beams::BarRecord twelve = Straight(12, 14, 22, 8.8f);
    setUp(Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60}), {first, noAnchor, deleted, sheetDrawn, twelve});
    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("E2", 10, 30);
    const auto bars = PenLines(plot, 4);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_TRUE(detailtest::SamePolyline(bars[0], {{10.8f, 28.5f}, {20.8f, 28.5f}}, 2e-4));
    // The figure of the first bar: 500 at its middle, above (code 3 -> 14), row 20.
    const auto fig = log.find("500");
    ASSERT_EQ(fig.size(), 1u);
    EXPECT_NEAR(detailtest::AnchorOf(fig[0], 14).x, 15.8f, 1e-4);
    EXPECT_EQ(fig[0].row, 20);
    // Mark 7: radius = the larger size 0.25; the label origin is the code-14 point of the description over the
    // middle (15.8, 28.5): raised by half the height; the circle stands on it, the description 0.3 right.
    const auto seven = log.find("7");
    ASSERT_EQ(seven.size(), 1u);
    // The mark centred on its ring's centre (code 5), the description 0.3 right of the ring's foot (code 11).
    const drawing::PointW ring7 = detailtest::AnchorOf(seven[0], 5);
    EXPECT_NEAR(ring7.y, 28.5f + 0.125f + 0.25f, 1e-4);
    std::vector<detailtest::DrawnText> descriptions;
    for (const auto& e : log.entries())
        if (e.row == 21 && e.text.find_first_not_of("0123456789") != std::string::npos) descriptions.push_back(e);
    ASSERT_EQ(descriptions.size(), 2u) << "the bar without an anchor segment has no mark";
    EXPECT_TRUE(detailtest::PlacedAt(descriptions[0], ring7.x + 0.3f, 28.5f + 0.125f, 11));
    // Mark 12 (two digits): radius 2 x 0.25 / 2 + 0.2 x 0.25 = 0.3.
    const auto twelveMark = log.find("12");
    ASSERT_EQ(twelveMark.size(), 1u);
    const drawing::PointW ring12 = detailtest::AnchorOf(twelveMark[0], 5);
    EXPECT_NEAR(ring12.y, 28.5f + 0.125f + 0.3f, 1e-4);
    EXPECT_NEAR(ring12.x, detailtest::AnchorOf(descriptions[1], 11).x - 0.3f, 1e-4);
}

// What is missing draws nothing: an empty name, bar records without a beam, an unknown beam or slab, a beam never
// detailed (no bar in its bar file, no detail frame in its record) and a detailed beam without its bar file. A
// detailed beam whose bar file holds no bar (detailed with no longitudinal bar) is drawn: its stirrups are steel. The
// font slot 0 comes back as the default slot only when the beam is drawn.
TEST_F(BeamElevationTest, NothingForMissingDataAndFontSlotWrittenBack)
{
    structure::BeamRecord undetailed = Elevated("ND", {600}, {30, 30}, {50});
    undetailed.DetailFrame = {};
    writeBeams({Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60}), undetailed, Elevated("EB", {600}, {30, 30}, {50}),
                Elevated("NF", {600}, {30, 30}, {50})});
    writeBars("E2", {Straight(1, 1, 11, 8.8f)});
    writeBars("NB", {});
    writeBars("ND", {});
    writeBars("EB", {});
    drawing::Fonts.defaultSlot = 4;
    for (const char* beam : {"", "NB", "XX", "ND", "NF", "e2", "EB"}) {
        SCOPED_TRACE(beam);
        detailtest::RecordingPlot plot;
        details::ElevationCall c{10, 30, "S1", beam, 0, 0};
        details::DrawBeamElevationPlot(drawing::EditorValuesOn(On(SurfaceKind::PlotDevice)), c);
        const bool drawn = std::string(beam) == "e2" || std::string(beam) == "EB";
        EXPECT_EQ(plot.vertices.empty(), !drawn) << "the name is found whatever its letter case";
        EXPECT_EQ(c.fontSlot, drawn ? 4 : 0);
    }
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/I_NF.1")) << "drawing creates no bar file";
    detailtest::RecordingPlot plot;
    details::ElevationCall noSlab{10, 30, "NOSLAB", "E2", 0, 1};
    details::DrawBeamElevationPlot(drawing::EditorValuesOn(On(SurfaceKind::PlotDevice)), noSlab);
    EXPECT_TRUE(plot.vertices.empty());
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/I_XX.1")) << "drawing creates no bar file";
}

// Screen against plot: at the layout's scale the picture gets the same outline, axes and bars.
TEST_F(BeamElevationTest, ScreenMatchesPlotAtTheLayoutScale)
{
    beams::BarRecord bent = detailtest::Bar(5, 6, 2, 20, {1, 1, 12, 12}, {1, 3, 0, 0});
    bent.PointY(1) = 9.0f;
    bent.PointY(2) = 8.4f;
    bent.PointY(3) = 8.4f;
    bent.PointY(4) = 9.0f;
    bent.PointValues(1, 1) = 30;
    bent.PointValues(1, 2) = 2;
    bent.PointValues(2, 1) = 550;
    bent.PointValues(2, 2) = 3;
    setUp(Elevated("E2", {600, 600}, {30, 40, -1}, {50, 60}), {Straight(1, 1, 11, 8.8f), bent});
    drawing::Drawing.attributes[16][2] = OutlinePen;   // the screen takes the outline pen from its own row 16
    drawing::Drawing.attributes[16][3] = 0.5f;
    std::vector<std::vector<Polyline>> plotted;
    detailtest::TextLog plotLog;
    {
        detailtest::RecordingPlot plot;
        plotElevation("E2", 10, 30);
        for (int pen : {OutlinePen, 118, 4}) plotted.push_back(PenLines(plot, pen));
    }
    plotLog.close();
    surfaceKind = SurfaceKind::SheetPicture;
    detailtest::TextLog screenLog;
    std::vector<drawing::ShxTextRequest> strokes;
    const auto keepText = drawing::Hooks().drawShxText;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& r) { strokes.push_back(r); };
    drawOnScreen(50);
    drawing::Hooks().drawShxText = keepText;
    for (std::size_t k = 0; k < 3; ++k) {
        const int pen = k == 0 ? OutlinePen : (k == 1 ? 118 : 4);
        SCOPED_TRACE(pen);
        std::vector<Polyline> screen;
        for (const auto& c : recorder.calls())
            if (c.op == drawing::RecordingSurface::Op::Polyline && c.pen.number == pen) screen.push_back(c.points);
        // The plot's ticks share the chain's pen; on the screen they are markers.
        if (pen == OutlinePen) ASSERT_GE(plotted[k].size(), 6u);
        else ASSERT_EQ(screen.size(), plotted[k].size());
        ASSERT_GE(screen.size(), 1u);
        for (std::size_t i = 0; i < screen.size() && i < plotted[k].size(); ++i) EXPECT_TRUE(detailtest::SamePolyline(screen[i], plotted[k][i], 2e-4));
    }
    // The same figures and marks stand at the same points.
    for (const char* t : {"30", "550", "5", "1"}) {
        SCOPED_TRACE(t);
        const auto a = plotLog.find(t), b = screenLog.find(t);
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        EXPECT_NEAR(a.back().x, b.back().x, 1e-4);
        EXPECT_NEAR(a.back().y, b.back().y, 1e-4);
        EXPECT_EQ(a.back().angle, b.back().angle);
    }
    // The screen writes joint names in row 24's line pen (the plot in its text pen).
    int names = 0;
    for (const auto& r : strokes)
        if (r.text == "(A1)") {
            ++names;
            EXPECT_EQ(r.pen, 6);
        }
    EXPECT_EQ(names, 1);
    EXPECT_EQ(plotLog.find("(A1)").at(0).pen, 14);
    // The bars are stored at the layout scale: an item's scale of 1:100 draws the beam as long as the plot does,
    // with its bars on it.
    recorder.reset();
    drawOnScreen(100);
    std::vector<Polyline> whole;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.pen.number == OutlinePen) whole.push_back(c.points);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(detailtest::SamePolyline(whole[0], {{10.5f, 29}, {10.5f + 24.3f, 29}}, 2e-4));
}

// A row whose text size is 0 (row 14: the drawing label and the scale) leaves its texts out; the elevation is
// still drawn whole on the plot and on the screen, its other rows' texts with it.
TEST_F(BeamElevationTest, ARowOfZeroTextSizeLeavesOnlyItsTextsOut)
{
    setUp(Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60}), {Straight(1, 1, 11, 8.8f)});
    drawing::Drawing.attributes[14][8] = 0;
    drawing::Drawing.attributes[14][9] = 0;
    detailtest::TextLog plotLog;
    detailtest::RecordingPlot plot;
    ASSERT_NO_THROW(plotElevation("E2", 10, 30));
    EXPECT_FALSE(PenLines(plot, OutlinePen).empty());
    plotLog.close();
    surfaceKind = SurfaceKind::SheetPicture;
    detailtest::TextLog screenLog;
    std::vector<std::string> screenTexts;
    const auto keepText = drawing::Hooks().drawShxText;
    drawing::Hooks().drawShxText = [&](drawing::ShxTextRequest& r) { screenTexts.push_back(r.text); };
    EXPECT_NO_THROW(drawOnScreen(50));
    drawing::Hooks().drawShxText = keepText;
    for (const detailtest::TextLog* log : {&plotLog, &screenLog}) {
        EXPECT_FALSE(log->entries().empty());
        for (const detailtest::DrawnText& e : log->entries()) EXPECT_NE(e.row, 14) << e.text;
    }
    EXPECT_EQ(plotLog.find("(A1)").size(), 1u);
    EXPECT_EQ(std::count(screenTexts.begin(), screenTexts.end(), "(A1)"), 1);
    EXPECT_EQ(std::count(screenTexts.begin(), screenTexts.end(), "1:50"), 0);
}

// Through the dispatcher: a kind-10 item is plotted with its reference point 1.5 below its first point, where
// the sheet editor redraws it.
TEST_F(BeamElevationTest, LocatedElevationPlotsAtTheRedrawOffset)
{
    setUp(Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60}), {Straight(1, 1, 11, 8.8f)});
    sheets::records::SheetItemRecord it = Item(10, {{5, 40}, {40, 40}, {40, 30}, {5, 30}, {5, 40}}, 3);
    it.name1 = "E2";
    it.name2 = "S1";
    it.fontSlot = 1;
    drawing::Drawing.attributes[23][1] = 0;
    detailtest::RecordingPlot plot;
    details::PlotLocatedDetail(it, drawing::EditorValuesOn(*plot.details));
    const auto outline = PenLines(plot, OutlinePen);
    ASSERT_FALSE(outline.empty());
    EXPECT_TRUE(detailtest::Near(outline[0][0], {5.5, 40 - 1.5 - 1.0}, 2e-4));
}

// A beam of 30 spans has 31 joints: every one gets its axis, faces and name, the last one included.
TEST_F(BeamElevationTest, ThirtySpansDrawAllThirtyOneJoints)
{
    const std::vector<float> spans(30, 100.0f), widths(31, 20.0f), depths(30, 40.0f);
    setUp(Elevated("L30", spans, widths, depths), {Straight(1, 1, 11, 8.8f)});
    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("L30", 10, 30);
    EXPECT_EQ(PenLines(plot, 118).size(), 93u);   // 31 axes and 62 faces
    const auto last = log.find("(A31)");
    ASSERT_EQ(last.size(), 1u);
    // Joint 31 at 1 + 30 x 2 = 61 in the layout, xl = 0.8: 61 - 0.8 + 10.5.
    EXPECT_NEAR(detailtest::AnchorOf(last[0], 14).x, 70.7f, 1e-3);
}

// The stirrups in the quantities are the stirrups the elevation shows. Three spans of 600 cm on 30 cm supports
// (clear 570 cm), 25/50 each: spans 1 and 3 of 8 mm at 15 (Int(570 / 15) + 1 = 39 each), span 2 of 10 mm at 12
// (Int(570 / 12) + 1 = 48), as the shear design counts them. One mark and one row per diameter; the row's count is
// what the labels of its mark add up to, and the steel weighs what the hand count gives, 0.00617 d² kg per m:
// 78 x 1.42 m x 0.39488 = 43.737 kg of 8 mm and 48 x 1.44 m x 0.617 = 42.647 kg of 10 mm, 86.384 kg in all
// (one 8 mm row for all 126 would weigh 70.65 kg).
TEST_F(BeamElevationTest, StirrupRowsAndMarksFollowTheElevationDiameterByDiameter)
{
    structure::BeamRecord b = Elevated("Q3", {600, 600, 600}, {30, 30, 30, 30}, {50, 50, 50});
    const float diameters[3] = {8, 10, 8}, spacings[3] = {15, 12, 15}, lengths[3] = {142, 144, 142};
    for (int i = 1; i <= 3; ++i) {
        b.StirrupGroups(i, 1) = 1;
        b.StirrupDiameter(i, 1) = diameters[i - 1];
        b.StirrupSpacing(i, 1) = spacings[i - 1];
        b.StirrupLength(i, 1) = lengths[i - 1];
        b.StirrupLegs(i, 1) = static_cast<int16_t>(std::floor(570 / spacings[i - 1]) + 1);
    }
    setUp(b, {Straight(1, 1, 11, 8.8f)});
    std::string slab = "S1", beam = "Q3";
    int16_t result = 1;
    beams::SaveBeamIronQnt(state::Project.Path, slab, beam, result);
    ASSERT_EQ(result, 0);

    detailtest::TextLog log;
    detailtest::RecordingPlot plot;
    plotElevation("Q3", 10, 30);
    // "(mark) count<sign>diameter@spacing" on the stirrup line.
    const std::regex label(R"(^\((\d+)\) (\d+)\D(\d+)@(\d+)$)");
    std::map<int, std::set<int>> diametersOfMark;
    std::map<int, int> countOfMark;
    for (const auto& e : log.entries()) {
        std::smatch m;
        if (e.row != 19 || !std::regex_match(e.text, m, label)) continue;
        diametersOfMark[std::stoi(m[1])].insert(std::stoi(m[3]));
        countOfMark[std::stoi(m[1])] += std::stoi(m[2]);
    }
    ASSERT_EQ(diametersOfMark.size(), 2u);
    for (const auto& [mark, ds] : diametersOfMark) EXPECT_EQ(ds.size(), 1u) << "mark " << mark;

    quantities::IronStore store(state::Project.Path);
    std::vector<quantities::SteelRow> stirrups;
    for (const auto& r : store.allRows())
        if (r.Shape == 3) stirrups.push_back(r);
    ASSERT_EQ(stirrups.size(), 2u);
    double kg = 0;
    for (const auto& r : stirrups) {
        SCOPED_TRACE(r.MainKey);
        ASSERT_EQ(diametersOfMark.count(r.IronIndex), 1u);
        EXPECT_EQ(*diametersOfMark[r.IronIndex].begin(), static_cast<int>(r.Diameter));
        EXPECT_EQ(countOfMark[r.IronIndex], static_cast<int>(r.Quantity));
        kg += r.Quantity * r.Length / 100.0 * 0.00617 * r.Diameter * r.Diameter;
    }
    EXPECT_EQ(stirrups[0].Quantity, 78);
    EXPECT_EQ(stirrups[1].Quantity, 48);
    EXPECT_NEAR(kg, 86.384, 0.005);
}

// A bar file of 1,600 bars at one position (a hand-edited file, or one run of the detailing many times over): the
// position shows as many of the bars that lie over each other as their marks have room for in the elevation's
// height, the first in the file where the file puts them, each with its figure and mark, and tells the rest beside
// its right end; bars of the same position elsewhere along the beam, and bars of another position, are drawn as
// ever. The plot and the screen alike.
// The room: the frame is 10 high; a mark of two digits in row 21 (0.2 wide, 0.25 high) has a ring of radius
// 2 x 0.25 / 2 + 0.2 x 0.25 = 0.3, 0.6 across and 0.69 with the clearance of 0.15 kept round texts: 10 / 0.69
// holds 14 of them.
TEST_F(BeamElevationTest, BarsAtOnePositionBeyondWhatItShowsAreToldBesideIt)
{
    std::vector<beams::BarRecord> bars;
    for (int16_t k = 1; k <= 1600; ++k) bars.push_back(Straight(k, 1, 11, 8.8f));
    // Position 2 in the second span, and position 5 over the first: apart from the crowd.
    for (int16_t k = 0; k < 3; ++k) bars.push_back(Straight(static_cast<int16_t>(2001 + k), 14, 22, 8.8f));
    beams::BarRecord bottom = Straight(3001, 1, 11, 7.9f);
    bottom.Position = 5;
    bars.push_back(bottom);
    setUp(Elevated("E2", {600, 600}, {30, 40, 30}, {50, 60}), bars);
    // The note is the shipped prompt line, read from the program folder's language files.
    const std::string keepLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "English";
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                               state::Program.Path + "/ENGLISH/EGNRL.TXT", std::filesystem::copy_options::overwrite_existing);
    struct KeepLanguage {
        std::string name;
        ~KeepLanguage() { state::Settings.LanguageName = name; }
    } keep{keepLanguage};
    const std::string told = "Bars at this position not drawn (more than the elevation's height shows): 1586";
    auto check = [&](const detailtest::TextLog& log) {
        EXPECT_EQ(log.find("500").size(), 15u);   // the figures of the 14 shown and of the bottom bar
        EXPECT_EQ(log.find("400").size(), 3u);    // those of the second span
        for (int k : {1, 14, 2001, 2003, 3001}) EXPECT_EQ(log.find(std::to_string(k)).size(), 1u) << k;
        for (int k : {15, 1600}) EXPECT_TRUE(log.find(std::to_string(k)).empty()) << k;
        const auto note = log.find(told);
        ASSERT_EQ(note.size(), 1u);
        // Beside the right end of the crowd (layout x 11 at 8.8, placed by the plot's shift to 20.8, 28.5), to its
        // right in the bar labels' row.
        EXPECT_EQ(note[0].row, 21);
        EXPECT_TRUE(detailtest::PlacedAt(note[0], 20.8 + 0.3, 28.5, 11));
    };
    {
        detailtest::TextLog log;
        detailtest::RecordingPlot plot;
        plotElevation("E2", 10, 30);
        const auto lines = PenLines(plot, 4);
        ASSERT_EQ(lines.size(), 18u);
        for (std::size_t i = 0; i < 14; ++i)
            EXPECT_TRUE(detailtest::SamePolyline(lines[i], {{10.8f, 28.5f}, {20.8f, 28.5f}}, 2e-4)) << i;
        check(log);
    }
    surfaceKind = SurfaceKind::SheetPicture;
    detailtest::TextLog log;
    drawOnScreen(50);
    check(log);
}

// A damaged bar file whose every bar has a position of its own: what the elevation draws is bounded by the room the
// drawing has, not by the positions. Marks of row 21 take 0.69 across (see above), so the frame of 10 holds 14 rows of
// them and the seven positions abreast 7 x 14 = 98 over one stretch; a drawing 4.6 long (two spans of 100 at scale 50
// between half supports of 0.3) holds 4.6 / 0.69 = 6 columns of those, 588 marks, however few bars lie over each
// point. The rest are told beside where they lie.
TEST_F(BeamElevationTest, BarsOfDistinctPositionsDrawNoMoreThanTheDrawingHasRoomFor)
{
    struct Case {
        const char* what;
        std::vector<float> spans;
        bool apart;        // short bars one after another along the beam, else all over the first span
        int bars;
        std::size_t drawn;
        std::size_t notes;
    };
    const std::vector<Case> cases = {
        {"each 0.1 long, 0.004 after the last: 25 over each point", {100, 100}, true, 1000, 588, 1},
        {"all over one stretch", {600, 600}, false, 1000, 98, 1},
    };
    const std::string keepLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "English";
    std::filesystem::create_directories(state::Program.Path + "/ENGLISH");
    std::filesystem::copy_file(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGNRL.TXT",
                               state::Program.Path + "/ENGLISH/EGNRL.TXT", std::filesystem::copy_options::overwrite_existing);
    struct KeepLanguage {
        std::string name;
        ~KeepLanguage() { state::Settings.LanguageName = name; }
    } keep{keepLanguage};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<beams::BarRecord> bars;
        for (int k = 1; k <= c.bars; ++k) {
            const float x = c.apart ? 1 + 0.004f * static_cast<float>(k) : 1;
            beams::BarRecord b = Straight(static_cast<int16_t>(k), x, c.apart ? x + 0.1f : 11, 8.8f);
            b.Position = static_cast<int16_t>(k);
            bars.push_back(b);
        }
        std::vector<float> widths(c.spans.size() + 1, 30);
        std::vector<float> depths(c.spans.size(), 50);
        setUp(Elevated("E9", c.spans, widths, depths), bars);
        detailtest::TextLog log;
        detailtest::RecordingPlot plot;
        plotElevation("E9", 10, 30);
        EXPECT_EQ(PenLines(plot, 4).size(), c.drawn);
        const std::regex note(R"(^Bars at this position not drawn \(more than the elevation's height shows\): (\d+)$)");
        std::size_t notes = 0, told = 0;
        for (const auto& e : log.entries()) {
            std::smatch m;
            if (!std::regex_match(e.text, m, note)) continue;
            ++notes;
            told += std::stoul(m[1]);
        }
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(told, static_cast<std::size_t>(c.bars) - c.drawn);
    }
}

// A stirrup set is labelled only when the quantities count it: its stirrups, diameter and length all above 0, and a
// second set only in a T or L span (the section types that count two). Any other set has no row and so no mark.
TEST(StirrupSetLabels, OnlySetsTheQuantitiesCountAreLabelled)
{
    struct Case {
        const char* what;
        int16_t type;
        int set;
        int16_t legs;
        float diameter, length;
        bool labelled;
    };
    const Case cases[] = {
        {"a counted set", 1, 1, 24, 8, 150, true},        {"no length", 1, 1, 24, 8, 0, false},
        {"no diameter", 1, 1, 24, 0, 150, false},         {"no stirrups", 1, 1, 0, 8, 150, false},
        {"set 2 of a rectangle", 1, 2, 24, 8, 150, false}, {"set 2 of a T", 2, 2, 24, 8, 150, true},
        {"set 2 of an L", 3, 2, 24, 8, 150, true},         {"set 2 of a rib", 5, 2, 24, 8, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        structure::BeamRecord b;
        b.SectionType(1) = c.type;
        b.StirrupLegs(1, c.set) = c.legs;
        b.StirrupDiameter(1, c.set) = c.diameter;
        b.StirrupLength(1, c.set) = c.length;
        b.StirrupSpacing(1, c.set) = 15;
        b.StirrupCount(1, c.set) = 7;
        const std::string text = details::StirrupSetText(b, 1, c.set, '#');
        EXPECT_EQ(!text.empty(), c.labelled) << text;
        if (c.labelled) { EXPECT_EQ(text.rfind("(7) ", 0), 0u) << text; }
    }
}
