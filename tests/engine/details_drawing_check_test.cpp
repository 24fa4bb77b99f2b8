// Every detail kind drawn as a sheet shows it, and read as an engineer reads it: within one detail no two texts
// print over each other, no text covers a bar mark's ring, and every text lies inside the frame the detail was
// placed with (the frame Locate measured round the placing point).
// The designs are the benchmark's beams, columns and footings, and besides them a three-span beam with bent bars
// and a beam with a cantilever as the bar detailing lays them out, a combined footing with more than 50 bars in a
// row, and two sections of one span.
#include "bars_fixture.h"
#include "details_drawing_check.h"
#include "details_footing_fixture.h"
#include "fonts_test_support.h"
#include "outside_tools.h"
#include "plot_test_support.h"

#include "details/LocatedDetailPlot.h"
#include "beams/BarDetailing.h"
#include "beams/BarEditor.h"
#include "details/BeamElevation.h"
#include "details/DetailText.h"
#include "drawing/AttributeRows.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/MeasuringSurface.h"
#include "sheets/locate/LocateServices.h"
#include "located_calls.h"
#include "beams/BarRecord.h"
#include "columns/ColumnGroupRecord.h"
#include "foundations/FootingGroupRecord.h"
#include "sheets/records/SheetIndexRecord.h"
#include "sheets/records/SheetItemFile.h"
#include "shell/Openers.h"
#include "structure/BeamRecord.h"
#include "structure/SlabRecord.h"
#include "platform/Text.h"
#include "state/Prompts.h"
#include "tools/bench/located_fixtures.h"

#include <QRegularExpression>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using drawing::AttributeTable;
using drawing::Extents;

namespace {

using drawcheck::Rec;

// One detail as a sheet item would hold it.
struct Detail {
    std::string name;      // for the messages
    int16_t kind;          // 10 elevation, 11 beam section, 14 main rib, 16 column, 17 footing
    std::string element;   // beam or group name
    int16_t index = 1;     // span, or the group's record
    float cut = 0;         // a section's place along its span (0: mid-span)
    float scale = 20;
    // A known fault waiting for its fix elsewhere: the check of this detail is expected to fail in that way.
    std::string knownFault = {};
    // A section that labels every dot it draws with one leader (a rib draws its second rib's bars and the mesh
    // unlabelled).
    bool oneLeaderEach = true;
};

const std::vector<Detail>& Details()
{
    static const std::vector<Detail> details = {
        {"elevation B1", 10, "B1", 1, 0, 50},
        {"elevation B5 (T)", 10, "B5", 1, 0, 50},
        {"elevation B11 (bent bars)", 10, "B11", 1, 0, 50},
        {"elevation B12 (cantilever)", 10, "B12", 1, 0, 50},
        {"elevation B13 (the walk's beam)", 10, "B13", 1, 0, 50},
        {"elevation B14 (four spans and a cantilever, bent-ups)", 10, "B14", 1, 0, 50},
        {"elevation B16 (a cantilever of 165 before spans of 420, 680, 240 and 500)", 10, "B16", 1, 0, 50},
        {"section B1/1", 11, "B1"},
        {"section B2/1", 11, "B2"},
        {"section B3/1", 11, "B3"},
        {"section B4/2", 11, "B4", 2, 150, 25},
        {"section B5/1 (T)", 11, "B5", 1, 0, 20},
        {"section B6/1 (L)", 11, "B6", 1, 0, 20},
        {"section B7/1 (rib)", 11, "B7", 1, 0, 20, {}, false},
        {"section B8/1 (rib)", 11, "B8", 1, 0, 20, {}, false},
        {"section B9/1 (strip)", 11, "B9", 1, 0, 20},
        // The building's beam 30 cm from support D, on either side: its top row crowded by the support's bars.
        {"section B14/3 30 cm from D", 11, "B14", 3, 470},
        {"section B14/4 30 cm from D", 11, "B14", 4, 30},
        {"section B10/1", 11, "B10", 1, 0, 20},
        {"section B11/1 at 100", 11, "B11", 1, 100},
        {"section B11/1 at 500", 11, "B11", 1, 500},
        {"section B12/2 (cantilever)", 11, "B12", 2},
        // The 20 x 60 beam of a new user's walk: 15 cm into B's support (the bottom bars of spans 2 and 3 side by
        // side), 20 cm from C (the top bars of spans 3 and 4 lapping over it), and over B at 1:50.
        {"section B15/3 at B's support", 11, "B15", 3, 2},
        {"section B15/4 20 cm from C", 11, "B15", 4, 20},
        {"section B15/3 at B's support at 1:50", 11, "B15", 3, 2, 50},
        {"main rib", 14, ""},
        {"column G1 (rectangle)", 16, "G1", 1},
        {"column G2 (circle)", 16, "G2", 2},
        {"column G3 (T)", 16, "G3", 3},
        {"column G4 (L)", 16, "G4", 4, 0, 25},
        {"footing F1 (isolated)", 17, "F1", 1, 0, 40},
        {"footing F2 (combined)", 17, "F2", 2, 0, 50},
        {"footing F3 (pile cap)", 17, "F3", 3, 0, 50},
        {"footing F4 (isolated, neck)", 17, "F4", 4, 0, 40},
        {"footing F5 (combined, neck)", 17, "F5", 5, 0, 50},
        {"footing F6 (pile cap, neck)", 17, "F6", 6, 0, 50},
        {"footing F7 (combined, 81 bars a row)", 17, "F7", 7, 0, 75},
        {"footing F8 (isolated, its neck set to 120 after linking)", 17, "F8", 8, 0, 40},
        {"footing F9 (combined, two layers of 97 across)", 17, "F9", 9, 0, 100},
        {"footing F10 (combined, both on the 40 x 40 neck, narrow at 1:75)", 17, "F10", 10, 0, 75},
        // A small footing's plan holds the column's chains, its position figures and the tie detail close
        // together: Cx 55 beside the column's 30, Cy 40 beside its 50.
        {"footing F11 (isolated 110 x 80 on a 50 x 30 neck of 150)", 17, "F11", 11, 0, 50},
        {"footing F11 at 1:25", 17, "F11", 11, 0, 25},
        // Lengthened to reach column 2: the two columns' chains and tie details at either end of a long plan.
        {"footing F12 (combined 420 x 100 on necks of 150)", 17, "F12", 12, 0, 50},
        {"footing F12 at 1:40", 17, "F12", 12, 0, 40},
        {"footing F13 (isolated 90 x 80 on a 30 x 30 neck, ties @17 L=116)", 17, "F13", 13, 0, 40},
        {"footing F13 at 1:50", 17, "F13", 13, 0, 50},
        {"footing F13 at 1:25", 17, "F13", 13, 0, 25},
    };
    return details;
}

// The walk's beam: two spans of 400 on supports 30 wide, 25 x 60, 2 t/m on both; 4.83 cm2 at mid-span and over
// the middle support, 1.18 at the ends; the moment changes sign 3/4 of a span from an end support (wL/2 x - wx2/2
// = wL2/8 at x = 3L/4 - the cantilever moment of the two-span beam); half the bottom steel bent up.
structure::BeamRecord WalkBeam()
{
    structure::BeamRecord b = bartest::Beam({400, 400}, 25, 60);
    for (std::size_t t = 0; t < 7; ++t) b.Settings.NegativeSteelPercent[t] = 50;
    b.SpanSteelRequired(1, 1) = 4.83f;
    b.SpanSteelRequired(2, 1) = 4.83f;
    b.JointSteelRequired(1, 1) = 1.18f;
    b.JointSteelRequired(2, 1) = 4.83f;
    b.JointSteelRequired(3, 1) = 1.18f;
    b.MomentSignPoints(1, 2) = 300;
    b.MomentSignPoints(2, 1) = 100;
    return b;
}

// Four spans and a cantilever of 150, 25 x 60, half the bottom steel bent up: the inclined legs of the bent-ups
// stand near the marks of the bars above them, and the laps of the middle spans' bent-ups run over the joints.
structure::BeamRecord BuildingBeam()
{
    structure::BeamRecord b = bartest::Beam({500, 450, 500, 400, 150}, 25, 60);
    b.JointKind(6) = structure::JointFree;
    for (std::size_t t = 0; t < 7; ++t) b.Settings.NegativeSteelPercent[t] = 50;
    const float span[] = {6.2f, 4.1f, 5.6f, 3.9f, 0};
    for (int i = 1; i <= 4; ++i) b.SpanSteelRequired(i, 1) = span[i - 1];
    const float joint[] = {1.2f, 7.4f, 6.1f, 6.8f, 4.2f};
    for (int j = 1; j <= 5; ++j) b.JointSteelRequired(j, 1) = joint[j - 1];
    for (int i = 1; i <= 4; ++i) {
        if (i > 1) b.MomentSignPoints(i, 1) = b.SpanLength(i) / 5;
        b.MomentSignPoints(i, 2) = b.SpanLength(i) * 4 / 5;
    }
    return b;
}

// A 20 x 60 web: a cantilever of 165 before spans of 420, 680, 240 and 500 on supports 30 wide (D 2.8 and
// L 1.3 t/m). Its stirrups as the shear design counts them, int(clear / s) + 1 over each clear span: the
// cantilever's 150 at 20 takes 8, the last span's 470 at 14.5 takes 33.
structure::BeamRecord CantileverFirstBeam()
{
    structure::BeamRecord b = bartest::Beam({165, 420, 680, 240, 500}, 20, 60);
    b.JointKind(1) = structure::JointFree;
    b.SupportWidth(1) = 0;
    const float span[] = {0, 4.1f, 8.6f, 0.9f, 6.2f};
    for (int i = 1; i <= 5; ++i) b.SpanSteelRequired(i, 1) = span[i - 1];
    const float joint[] = {0, 3.4f, 9.1f, 7.6f, 6.0f, 1.2f};
    for (int j = 1; j <= 6; ++j) b.JointSteelRequired(j, 1) = joint[j - 1];
    b.MomentSignPoints(2, 1) = 60;
    b.MomentSignPoints(2, 2) = 340;
    b.MomentSignPoints(3, 1) = 130;
    b.MomentSignPoints(3, 2) = 540;
    b.MomentSignPoints(4, 1) = 60;
    b.MomentSignPoints(4, 2) = 180;
    b.MomentSignPoints(5, 1) = 100;
    return b;
}

// The room between two texts of an elevation or a footing, and between a text and a ring, in sheet cm: a sixth
// of the factory text height (0.25 cm) and below the 0.075 cm (0.15 of the height each side) both keep.
constexpr double TextRoom = 0.04;

// Stirrups of two sets in every span, as the design leaves them.
void GiveStirrups(structure::BeamRecord& b)
{
    for (int s = 1; s < b.JointCount; ++s)
        for (int k = 1; k <= 2; ++k) {
            b.StirrupGroups(s, k) = 1;
            b.StirrupDiameter(s, k) = 8;
            b.StirrupSpacing(s, k) = 15;
            b.StirrupLength(s, k) = 172;
            b.StirrupCount(s, k) = static_cast<int16_t>(10 + k);
            b.StirrupLegs(s, k) = 24;
        }
}

class DrawingCheck : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        keepTable = drawing::Drawing.attributes;
        keepGlobal = state::Prompts.Global;
        keepGraphics = state::Prompts.Graphics;
        drawing::fonts::ShutDownVectorFonts();
        drawing::fonts::ResetFontCaches();
        fonttest::InstallShippedFonts();
        ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
        drawing::fonts::InstallDrawingHooks();
        state::Prompts.Global.assign(121, "");
        state::Prompts.Graphics.assign(41, "");
        state::Prompts.Global[93] = "Beam";
        state::Prompts.Global[94] = "Rib";
        state::Prompts.Global[98] = "Scale";
        state::Prompts.Global[105] = "Solid slab";
        state::Prompts.Graphics[30] = " Sec. ";
        state::Prompts.Graphics[31] = " T ";
        state::Prompts.Graphics[32] = " L ";
        state::Project.SlabName = "S1";
        // The program's own attribute set: every row as a new installation draws it.
        AttributeTable t{};
        drawing::FactoryDrawAttributes(t);
        drawing::Drawing.attributes = t;
        drawing::Drawing.textSizeFactor = 1;
        writeProject();
    }
    void TearDown() override
    {
        drawing::Drawing.attributes = keepTable;
        state::Prompts.Global = keepGlobal;
        state::Prompts.Graphics = keepGraphics;
        drawing::fonts::ShutDownVectorFonts();
        drawing::fonts::ResetFontCaches();
        PlotTest::TearDown();
    }

    void writeProject()
    {
        structure::SlabRecord s = benchfix::RibbedSlab();
        std::string slab;
        benchfix::Append(slab, s.toRecord());
        benchfix::Write(state::Project.Path + "/CIELS.DAT", slab);
        benchfix::WriteBeams({{1, 0}, {4, 1}, {1, 2}, {4, 3}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 2}, {1, 5}}, true);

        // B11 and B12 as the bar detailing lays them out, with the frame it stores.
        std::string beams = FileBytes(state::Project.Path + "/BEAMS.1");
        structure::BeamRecord bent = bartest::ThreeSpanBentBeam();
        structure::BeamRecord cantilever = bartest::Beam({400, 150});
        cantilever.JointKind(3) = structure::JointFree;
        cantilever.SpanSteelRequired(1, 1) = 5.0f;
        cantilever.JointSteelRequired(2, 1) = 6.0f;
        cantilever.MomentSignPoints(1, 2) = 320;
        structure::BeamRecord walk = WalkBeam(), building = BuildingBeam(), twenty = bartest::TwentyBySixtyBeam(),
                              cantileverFirst = CantileverFirstBeam();
        for (std::size_t t = 0; t < 7; ++t) {
            twenty.Settings.MinBarGap[t] = 2.5f;
            twenty.Settings.NegativeSteelPercent[t] = 0;
            twenty.Settings.MaxFillDiameter[t] = 20;
        }
        int n = 11;
        for (structure::BeamRecord* b : {&bent, &cantilever, &walk, &building, &twenty, &cantileverFirst}) {
            b->Name = "B" + std::to_string(n++);
            b->SteelStrength(1) = 4200;
            b->SteelStrength(2) = 2400;
            if (b != &twenty)
                for (int j = 1; j <= b->JointCount; ++j) b->JointName(j) = " A" + std::to_string(j);
            GiveStirrups(*b);
            if (b == &cantileverFirst) {
                const float spacing[] = {20, 20, 12.5f, 20, 14.5f};
                const int16_t marks[] = {30, 31, 32, 33, 34};
                for (int i = 1; i <= 5; ++i) {
                    const float clear = b->SpanLength(i) - b->SupportWidth(i) / 2 - b->SupportWidth(i + 1) / 2;
                    b->StirrupGroups(i, 1) = 1;
                    b->StirrupSpacing(i, 1) = spacing[i - 1];
                    b->StirrupLegs(i, 1) = static_cast<int16_t>(std::floor(clear / spacing[i - 1]) + 1);
                    b->StirrupCount(i, 1) = marks[i - 1];
                    b->StirrupLegs(i, 2) = 0;
                }
            }
            const beams::DetailingResult r =
                beams::DetailBeamFitted(*b, b == &twenty ? bartest::FullCatalogue() : bartest::Catalogue(), 5);
            b->DetailFrame = r.frame;
            if (b == &twenty) beams::SumProvidedSteel(*b, r.bars);   // its figures as the bar editor shows them
            platform::Record rec(structure::BeamRecordLength);
            b->encode(rec);
            benchfix::Append(beams, rec);
            std::string bars;
            int16_t mark = 0;
            for (beams::BarRecord bar : r.bars) {
                // As placed on a sheet: 1, 2, ...
                if (b == &walk || b == &building || b == &twenty || b == &cantileverFirst) bar.BarNumber = ++mark;
                benchfix::Append(bars, bar.toRecord());
            }
            benchfix::Write(state::Project.Path + "/I_" + b->Name + ".1", bars);
        }
        benchfix::Write(state::Project.Path + "/BEAMS.1", beams);
        benchfix::WriteColumnGroups();

        std::string footings;
        auto linked = [](foundations::FootingGroupRecord g, const char* name) {
            g.GroupName = name;
            g.NeckGroupNos[0] = 1;
            return g;
        };
        // A combined footing 8 m long: 81 bars of 12 at 10 across it.
        foundations::FootingGroupRecord wide = benchfix::CombinedFooting();
        wide.GroupName = "F7";
        wide.FootingB = 800;
        wide.Cx2 = 700;
        wide.BarCounts = {81, 9, 0};
        wide.BarSpacings = {10, 25, 0};
        wide.BarLengths = {226, 806, 0};
        // An isolated footing on a 40 x 40 neck whose length became 120 after the footing took DF 200, with
        // short bars at 17 (the report's "@17 L=151" sketch).
        foundations::FootingGroupRecord onNeck = linked(benchfix::IsolatedFooting(), "F8");
        onNeck.NeckGroupNos[0] = 2;
        onNeck.FootingDF = 200;
        onNeck.FootingH = 25;
        onNeck.FootingA = onNeck.FootingB = 143;
        onNeck.BarCounts = {8, 8, 0};
        onNeck.BarSpacings = {18, 18, 0};
        onNeck.BarLengths = {151, 151, 0};
        // A combined footing 1,550 long: 97 bars a layer across at 16 (1,536 / 96), stored 194 for two layers.
        foundations::FootingGroupRecord layered = benchfix::CombinedFooting();
        layered.GroupName = "F9";
        layered.FootingB = 1550;
        layered.Cx1 = 300;
        layered.Cx2 = 1200;
        layered.BarCounts = {22, 194, 0};
        layered.BarSpacings = {16, 16, 0};
        layered.BarLengths = {1576, 206, 0};
        foundations::FootingGroupRecord narrow = layered;
        narrow.GroupName = "F10";
        narrow.NeckGroupNos = {2, 2};
        foundations::FootingGroupRecord small = benchfix::IsolatedFooting();
        small.GroupName = "F11";
        small.NeckGroupNos[0] = 3;
        small.FootingB = 110;
        small.FootingA = 80;
        small.FootingH = 50;
        small.FootingDF = 150;
        foundations::FootingGroupRecord lengthened = benchfix::CombinedFooting();
        lengthened.GroupName = "F12";
        lengthened.NeckGroupNos = {4, 3};
        lengthened.FootingB = 420;
        lengthened.FootingA = 100;
        lengthened.FootingDF = 150;
        lengthened.Cx1 = 40;
        lengthened.Cx2 = 380;
        lengthened.Cy1 = lengthened.Cy2 = 50;
        lengthened.BarCounts = {6, 21, 3};
        lengthened.BarLengths = {498, 178, 320};
        foundations::FootingGroupRecord square = benchfix::IsolatedFooting();
        square.GroupName = "F13";
        square.NeckGroupNos[0] = 5;
        square.FootingB = 90;
        square.FootingA = 80;
        square.BarCounts = {5, 5, 0};
        square.BarDiameters = {12, 12, 0};
        square.BarSpacings = {17, 17, 0};
        square.BarLengths = {96, 86, 0};
        square.FootingH = 40;
        square.FootingDF = 150;
        square.ColumnDimA[0] = square.ColumnDimB[0] = 30;
        for (const auto& g : {benchfix::IsolatedFooting(), benchfix::CombinedFooting(), benchfix::PileCap(),
                              linked(benchfix::IsolatedFooting(), "F4"), linked(benchfix::CombinedFooting(), "F5"),
                              linked(benchfix::PileCap(), "F6"), wide, onNeck, layered, narrow, small, lengthened, square})
            benchfix::Append(footings, g.toRecord());
        benchfix::Write(state::Project.Path + "/FootsGRP.Dat", footings);
        FootingDetailTest::writeColumnSettings(60);
        columns::ColumnGroupRecord neck = FootingDetailTest::Neck(1, 50, 30);
        neck.GroupSettings.StlCover = 2.5f;
        neck.GroupSettings.Fy = {4200, 2400};
        neck.GroupSettings.Bars[0] = "3,2,3";
        neck.StirrupKinds = 1;
        neck.StirrupBarNo = {9, 0, 0};
        neck.StirrupDiameter = {8, 0, 0};
        neck.StirrupSpacing = {15, 0, 0};
        neck.StirrupLength = {150, 0, 0};
        columns::ColumnGroupRecord short40 = neck;
        short40.GroupName = "N2";
        short40.DimA = short40.DimB = 40;
        short40.Length = 120;
        short40.GroupSettings.UpperDevLen = 100;
        short40.MainBarCount = 8;
        short40.MainBarDiameter = 14;
        short40.MainBarLength = 250;
        short40.StirrupSpacing = {17, 0, 0};
        short40.StirrupLength = {151, 0, 0};
        // Necks of 150 with their ties as the column design gives them: 50 x 30 (L=146) and 40 x 30 (L=126).
        columns::ColumnGroupRecord n50 = neck;
        n50.GroupName = "N3";
        n50.Length = 150;
        n50.StirrupSpacing = {20, 0, 0};
        n50.StirrupLength = {146, 0, 0};
        columns::ColumnGroupRecord n40 = n50;
        n40.GroupName = "N4";
        n40.DimA = 40;
        n40.StirrupLength = {126, 0, 0};
        // A 30 x 30 neck whose ties, 23 x 23 inside a cover of 3.5, are 116 long at 17.
        columns::ColumnGroupRecord n30 = n50;
        n30.GroupName = "N5";
        n30.DimA = n30.DimB = 30;
        n30.GroupSettings.StlCover = 3.5f;
        n30.StirrupSpacing = {17, 0, 0};
        n30.StirrupLength = {116, 0, 0};
        FootingDetailTest::writeNecks({neck, short40, n50, n40, n30});
    }

    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

public:
    // A section's call as Locate makes it at (x, y); label "SECTION <name>".
    static details::LocatedCall SectionCallOf(const Detail& d, float x, float y)
    {
        return SectionCall(d.kind, SectionArgsOf(x, y, "S1", d.element, d.index, "SECTION " + d.element, d.cut, 10, 10,
                                                 d.scale, Slot));
    }
    static details::MainRibCall RibCallOf(float x, float y)
    {
        details::MainRibCall m;
        m.x = x;
        m.y = y;
        m.slab = "S1";
        m.label = "MAIN RIB";
        m.height = 10;
        m.width = 10;
        m.scale = 20;
        m.fontSlot = Slot;
        m.topBarMark = 11;
        m.bottomBarMark = 12;
        m.stirrupMark = 13;
        m.meshMark = 14;
        return m;
    }

    // The frame a detail is placed with at (x, y), its placing point: the outline Locate measures, round that
    // point. Left, bottom, right, top.
    static drawing::LabelBox FrameOf(const Detail& d, float x, float y)
    {
        std::vector<drawing::PointW> outline;
        if (d.kind == 10) {
            outline = sheets::locate::MeasuredElevationOutline(
                {x, y - details::ElevationOffsetY, "S1", d.element, d.scale, Slot});
        } else if (d.kind == 14) {
            details::MainRibCall m = RibCallOf(x, y);
            outline = sheets::locate::MeasuredMainRibOutline(m);
        } else {
            details::LocatedCall c = SectionCallOf(d, x, y);
            outline = sheets::locate::MeasuredSectionOutline(c);
        }
        drawing::LabelBox f{x, y, x, y};
        for (const drawing::PointW& p : outline) {
            f.left = std::min(f.left, x + p.x);
            f.right = std::max(f.right, x + p.x);
            f.top = std::min(f.top, y + p.y);
            f.bottom = std::max(f.bottom, y + p.y);
        }
        return f;
    }

    // Draws a detail at (x, y) as a redraw does, after measuring it as Locate does.
    static void Draw(const Detail& d, float x, float y, const drawing::LabelBox& frame, drawing::DrawSurface& s)
    {
        if (d.kind == 10) {
            details::ElevationCall e{x, y - details::ElevationOffsetY, "S1", d.element, d.scale, Slot};
            details::DrawBeamElevation(drawing::EditorValuesOn(s), e);
        } else if (d.kind == 14) {
            details::MainRibCall m = RibCallOf(x, y);
            m.height = static_cast<float>(frame.height());
            m.width = static_cast<float>(frame.width());
            details::DrawMainRipSection(drawing::EditorValuesOn(s), m);
        } else {
            details::LocatedCall c = SectionCallOf(d, x, y);
            details::SectionOf(c)->outHeight = static_cast<float>(frame.height());
            details::SectionOf(c)->outWidth = static_cast<float>(frame.width());
            DrawLocated(drawing::EditorValuesOn(s), c);
        }
    }

    // The sheet item of a detail placed at (x, y) in its frame.
    static sheets::records::SheetItemRecord ItemOf(const Detail& d, float x, float y, const drawing::LabelBox& f)
    {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = d.kind;
        it.pen = 3;
        it.width = 0.25f;
        it.lineType = 1;
        it.fontSlot = Slot;
        it.pointCount = 5;
        const float w = static_cast<float>(f.width()), h = static_cast<float>(f.height());
        const float xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y - h, y - h, y};
        for (int i = 0; i < 5; ++i) {
            it.x[i + 1] = xs[i];
            it.y[i + 1] = ys[i];
        }
        it.name1 = d.element;
        it.name2 = "S1";
        if (d.kind == 10) {
            it.x[6] = d.scale;
        } else if (d.kind == 14) {
            const details::MainRibCall m = RibCallOf(x, y);
            it.x[6] = h;
            it.x[7] = w;
            it.x[8] = m.scale;
            it.x[9] = static_cast<float>(m.topBarMark);
            it.x[10] = static_cast<float>(m.bottomBarMark);
            it.x[11] = static_cast<float>(m.stirrupMark);
            it.x[12] = static_cast<float>(m.meshMark);
            it.name3 = m.label;
        } else {
            const details::LocatedCall call = SectionCallOf(d, x, y);
            const details::SectionArgs& c = *details::SectionOf(call);
            it.x[6] = c.index;
            it.x[7] = c.cutPosition;
            it.x[8] = h;
            it.x[9] = w;
            it.x[10] = c.scale;
            it.name3 = c.label;
        }
        return it;
    }

    // What a reader finds wrong in a detail as drawn in its frame: texts over texts or rings or outside the frame,
    // crossing leaders, and in a beam section dots without a leader of their own.
    static std::vector<std::string> FaultsOf(const Detail& d, const std::vector<Rec::Call>& calls,
                                             const drawing::LabelBox& frame)
    {
        // An elevation's figures and labels stand close along the bars, a footing's figures and chains close
        // in its plan: there they must not even touch.
        std::vector<std::string> faults = drawcheck::CheckTexts(calls, frame, d.kind == 10 || d.kind == 17 ? TextRoom : 0);
        for (std::string& f : drawcheck::CheckLeaders(calls)) faults.push_back(std::move(f));
        if (d.kind == 11)
            for (std::string& f : drawcheck::CheckDots(calls, true, d.oneLeaderEach)) faults.push_back(std::move(f));
        return faults;
    }

    AttributeTable keepTable{};
    state::PromptArray keepGlobal, keepGraphics;
    // The font slot the details are placed with (an item's, a call's).
    static inline int16_t Slot = 1;
};

TEST_F(DrawingCheck, TheTextsOfEveryDetailAreApartOffTheMarksAndInsideTheirFrameAndLeadersDoNotCross)
{
    constexpr float X = 20, Y = 200;
    for (const Detail& d : Details()) {
        SCOPED_TRACE(d.name);
        const drawing::LabelBox frame = FrameOf(d, X, Y);
        ASSERT_GT(frame.width(), 0);
        ASSERT_GT(frame.height(), 0);
        // As the sheet editor's redraw draws it, and as a plot draws it.
        Rec drawn, plotted;
        Draw(d, X, Y, frame, drawn);
        details::PlotLocatedDetail(ItemOf(d, X, Y, frame), drawing::EditorValuesOn(plotted));
        for (const Rec* r : {&drawn, &plotted}) {
            const std::string where = d.name + (r == &drawn ? " on the screen" : " on the plot");
            const std::vector<drawcheck::PlacedText> texts = drawcheck::TextsOf(r->calls());
            EXPECT_GE(texts.size(), 3u) << where << ": the detail draws its texts";
            const std::vector<std::string> faults = FaultsOf(d, r->calls(), frame);
            std::string all;
            for (const std::string& f : faults) all += "\n  " + f;
            if (d.knownFault.empty()) {
                EXPECT_TRUE(faults.empty()) << where << ":" << all;
            } else {
                EXPECT_FALSE(faults.empty()) << where << ": " << d.knownFault << " is mended: take it off the list";
                for (const std::string& f : faults)
                    EXPECT_EQ(f.rfind(d.knownFault, 0), 0u) << where << ": " << f;
            }
        }
    }
}

// The elevation's labels by themselves, as a drawing places them: a ring of mark 7 (radius 0.25 at (10, 5)), its
// number, then an inclined figure "62" of another bar asked for with its middle in that ring; and a figure "430"
// with a mark and its label "4%%c12 L=878 (Top)" asked for right after it on the same line.
TEST_F(DrawingCheck, AFigureKeepsOffAnotherBarsRingAndNoTextTouchesTheOneBeforeIt)
{
    using drawcheck::InkSurface;
    auto ink = [](const std::string& t, double x, double y, double angle) {
        Extents box;
        InkSurface s(&box);
        drawing::ShxTextRequest r;
        r.text = t;
        r.x = static_cast<float>(x);
        r.y = static_cast<float>(y);
        r.height = 0.25f;
        r.width = 0.2f;
        r.rotation = static_cast<float>(angle);
        r.fontSlot = 1;
        s.vectorText(r);
        return drawing::LabelBox{box.xmin, box.ymin, box.xmax, box.ymax};
    };
    {
        const auto labels = std::make_shared<details::DetailLabels>();
        labels->ring(10, 5, 0.25f);
        // The number, centred in its own ring, stays.
        const drawing::LabelOffset number = labels->place("7", 9.9f, 4.875f, 0.25f, 0.2f, 0, 1);
        EXPECT_EQ(number.dx, 0);
        EXPECT_EQ(number.dy, 0);
        // "62" turned by 60 degrees, its middle 0.05 from the ring's centre: it used to pass for the mark's number
        // and stay on the ring.
        const drawing::LabelBox asked = ink("62", 9.9, 4.85, 60);
        const double mx = (asked.left + asked.right) / 2, my = (asked.top + asked.bottom) / 2;
        ASSERT_LT(std::hypot(mx - 10, my - 5), 0.25);
        const drawing::LabelOffset o = labels->place("62", 9.9f, 4.85f, 0.25f, 0.2f, 60, 1);
        const drawing::LabelBox placed = asked.moved(o.dx, o.dy);
        EXPECT_GE(drawcheck::Distance(placed, {10, 5}), 0.25 - drawcheck::Slack)
            << "the figure stands off the ring: moved by " << o.dx << ", " << o.dy;
    }
    {
        const auto labels = std::make_shared<details::DetailLabels>();
        labels->keepClear(0.15f);
        const drawing::LabelBox figure = ink("430", 0, 0, 0);
        const drawing::LabelOffset f = labels->place("430", 0, 0, 0.25f, 0.2f, 0, 1);
        EXPECT_EQ(f.dx, 0);
        EXPECT_EQ(f.dy, 0);
        // The mark's ring (radius 0.25) and label asked for right at the figure's end: they move off it, and keep
        // 2 x 0.15 x 0.25 = 0.075 from it (less a hair for the placer's step).
        const std::string label = "4%%c12 L=878 (Top)";
        const float ringX = static_cast<float>(figure.right) + 0.25f, ringY = 0.125f;
        const drawing::LabelBox text = ink(label, ringX + 0.4, 0, 0);
        const drawing::LabelOffset m = labels->mark(ringX, ringY, 0.25f, label, ringX + 0.4f, 0, 0.25f, 0.2f, 1);
        const drawing::LabelBox ring{ringX - 0.25 + m.dx, ringY - 0.25 + m.dy, ringX + 0.25 + m.dx, ringY + 0.25 + m.dy};
        for (const drawing::LabelBox& b : {ring, text.moved(m.dx, m.dy)}) {
            const double gapX = std::max(b.left - figure.right, figure.left - b.right);
            const double gapY = std::max(b.top - figure.bottom, figure.top - b.bottom);
            EXPECT_GE(std::max(gapX, gapY), 0.075 - 1e-3) << "moved by " << m.dx << ", " << m.dy;
        }
    }
}

// The stirrups of each span of the cantilever beam read as the design spaced them, and the count and spacing
// they print cover the clear span they stand in (by hand: 8 x 20 = 160 >= 150, 20 x 20 = 400 >= 390,
// 53 x 12.5 = 662.5 >= 650, 11 x 20 = 220 >= 210, 33 x 14.5 = 478.5 >= 470; cut to 14, 33 x 14 = 462 fell
// short of 470). The scale stands on the label's line, a text height and more clear of the first span's
// stirrups.
TEST_F(DrawingCheck, StirrupsPrintTheirDesignedSpacingAndTheScaleStandsClearOfThem)
{
    const Detail d{"B16", 10, "B16", 1, 0, 50};
    const drawing::LabelBox frame = FrameOf(d, 20, 200);
    Rec plotted;
    details::PlotLocatedDetail(ItemOf(d, 20, 200, frame), drawing::EditorValuesOn(plotted));
    const std::vector<drawcheck::PlacedText> texts = drawcheck::TextsOf(plotted.calls());
    struct Span {
        int mark, count;
        const char* spacing;
        double clear;
    };
    const Span spans[] = {{30, 8, "20", 150}, {31, 20, "20", 390}, {32, 53, "12.5", 650}, {33, 11, "20", 210},
                          {34, 33, "14.5", 470}};
    const std::regex stirrups(R"(^\((\d+)\) (\d+)\D8@([0-9.]+)$)");
    std::vector<drawing::LabelBox> stirrupBoxes;
    for (const Span& span : spans) {
        SCOPED_TRACE(span.mark);
        int found = 0;
        for (const drawcheck::PlacedText& t : texts) {
            std::smatch m;
            if (!std::regex_match(t.text, m, stirrups) || std::stoi(m[1]) != span.mark) continue;
            ++found;
            stirrupBoxes.push_back(t.box);
            EXPECT_EQ(std::stoi(m[2]), span.count) << t.text;
            EXPECT_EQ(m[3].str(), span.spacing) << t.text;
            EXPECT_GE(std::stoi(m[2]) * std::stod(m[3]), span.clear) << t.text;
        }
        EXPECT_EQ(found, 1);
    }
    const drawcheck::PlacedText* scale = nullptr;
    const drawcheck::PlacedText* label = nullptr;
    for (const drawcheck::PlacedText& t : texts) {
        if (t.text == "1:50") scale = &t;
        if (t.text == "Scale") label = &t;
    }
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(scale->at.y, label->at.y, 1e-4) << "on the label's line";
    EXPECT_GT(scale->box.left, label->box.right) << "after the label";
    for (const drawing::LabelBox& b : stirrupBoxes) EXPECT_GE(drawcheck::Gap(scale->box, b), 0.25);
}

// Every bar the detailing lays for the drawn beams carries one figure on each straight run: two parts that follow
// each other along one line would print two figures that a fixer reads as two bars. The parts of a bent-up bar add
// up to its length (the three-span beam's middle bent-up by hand: 270 = 150 lap + 120 to the bend, then 62 + 297 +
// 62 + 270: 961).
TEST_F(DrawingCheck, EveryStraightRunOfABarCarriesOneFigure)
{
    std::map<std::string, int> bent;
    for (const std::string name : {"B11", "B12", "B13", "B14"}) {
        std::ifstream in(state::Project.Path + "/I_" + name + ".1", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(bytes.size(), 0u) << name;
        for (std::size_t at = 0; at + beams::BarRecordLength <= bytes.size(); at += beams::BarRecordLength) {
            const beams::BarRecord bar = beams::BarRecord::decode(platform::Record(std::vector<uint8_t>(
                bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + beams::BarRecordLength))));
            const std::string what = name + " bar at " + std::to_string(at / beams::BarRecordLength + 1);
            // The figured parts from the first point, each to a later one.
            std::vector<std::pair<int, int>> parts;
            float sum = 0;
            bool whole = true;
            for (int k = 1; k < bar.PointCount;) {
                const int to = static_cast<int>(std::lround(bar.PointValues(k, 2)));
                if (bar.PointValues(k, 1) <= 0 || to <= k || to > bar.PointCount) {
                    whole = false;
                    break;
                }
                parts.push_back({k, to});
                sum += bar.PointValues(k, 1);
                k = to;
            }
            if (!whole) continue;
            auto direction = [&](int a, int b) {
                const double dx = bar.PointX(b) - bar.PointX(a), dy = bar.PointY(b) - bar.PointY(a);
                return std::atan2(dy, dx);
            };
            for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
                // The last segment of a part and the first of the next.
                const double a = direction(parts[i].second - 1, parts[i].second);
                const double b = direction(parts[i + 1].first, parts[i + 1].first + 1);
                EXPECT_GT(std::fabs(std::remainder(a - b, 2 * M_PI)), 1e-3)
                    << what << ": parts from points " << parts[i].first << " and " << parts[i + 1].first
                    << " lie on one straight line";
            }
            if (bar.Position == 4) {
                EXPECT_EQ(sum, bar.BarLength) << what;
                ++bent[name];
            }
        }
    }
    EXPECT_EQ(bent["B11"], 3);   // a bent-up bar in each span
    EXPECT_GE(bent["B14"], 4);
}

// The bar editor's own picture of a beam placed on a sheet (its bars in rings with their marks), its texts stroked
// as the window strokes them (DrawLabel: the justification's origin, the row's sizes, the title in the default
// slot); the rings as mark rings, so that the check knows them.
std::vector<Rec::Call> BarEditorPicture(const std::string& beamName)
{
    std::vector<beams::BarRecord> bars;
    structure::BeamRecord beam;
    {
        std::ifstream in(state::Project.Path + "/BEAMS.1", std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        for (std::size_t at = 0; at + structure::BeamRecordLength <= all.size(); at += structure::BeamRecordLength) {
            const structure::BeamRecord b = structure::BeamRecord::decode(platform::Record(std::vector<uint8_t>(
                all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + structure::BeamRecordLength))));
            if (platform::Trim(b.Name) == beamName) beam = b;
        }
        std::ifstream barsIn(state::Project.Path + "/I_" + beamName + ".1", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(barsIn)), {});
        for (std::size_t at = 0; at + beams::BarRecordLength <= bytes.size(); at += beams::BarRecordLength)
            bars.push_back(beams::BarRecord::decode(platform::Record(std::vector<uint8_t>(
                bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + beams::BarRecordLength)))));
    }
    beam.Located = -1;
    const beams::bareditor::AttributeRows& at = drawing::Drawing.attributes;
    Rec picture;
    auto stroke = [&](const beams::bareditor::Label& l) {
        const float w = at[static_cast<std::size_t>(l.row)][8] * drawing::Drawing.textSizeFactor;
        const float h = at[static_cast<std::size_t>(l.row)][9] * drawing::Drawing.textSizeFactor;
        if (w <= 0 || h <= 0) return;
        const QPointF o = beams::bareditor::LabelOrigin(l.justification, l.x, l.y, l.rotation, l.text, w, h);
        drawing::ShxTextRequest r;
        r.text = l.text;
        r.x = static_cast<float>(o.x());
        r.y = static_cast<float>(o.y());
        r.height = h;
        r.width = w;
        r.rotation = l.rotation;
        r.pen = l.pen;
        r.fontSlot = static_cast<int16_t>(l.row == 15 ? std::max<int>(1, drawing::Fonts.defaultSlot) : 1);
        r.strokeWidth = 0.1f;
        picture.vectorText(r);
    };
    beams::bareditor::DrawBeamIron(picture, beam, bars, at, {}, stroke, {}, drawing::Fonts.defaultSlot);
    std::vector<Rec::Call> calls = picture.calls();
    for (Rec::Call& c : calls)
        if (c.op == Rec::Op::Circle) c.op = Rec::Op::MarkCircle;
    return calls;
}

TEST_F(DrawingCheck, TheBarEditorsPictureShowsNoTextOverAnotherOrOverAMarkRingOrTouchingOne)
{
    for (const std::string name : {"B11", "B12", "B13", "B14"}) {
        SCOPED_TRACE(name);
        const std::vector<Rec::Call> calls = BarEditorPicture(name);
        int rings = 0;
        for (const Rec::Call& c : calls) rings += c.op == Rec::Op::MarkCircle;
        EXPECT_GE(rings, 3) << "the bars are marked";
        EXPECT_GE(drawcheck::TextsOf(calls).size(), 10u);
        const std::vector<std::string> faults = drawcheck::CheckTexts(calls, {-1e6, -1e6, 1e6, 1e6}, TextRoom);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << all;
    }
}


// Writes the calls of a picture to a PNG among the test artifacts, for a look: lines, rings and text strokes.
class StrokeSurface : public drawing::MeasuringSurface {
public:
    explicit StrokeSurface(QPainter& p, std::function<QPointF(drawing::PointW)> map) : p_(p), map_(std::move(map)) {}
    void path(const std::vector<drawing::PathStep>& steps) override
    {
        QPointF last;
        for (const drawing::PathStep& s : steps) {
            const QPointF q = map_(s.p);
            if (s.down) p_.drawLine(last, q);
            last = q;
        }
    }
    // Strokes as a path, not straight into a box.
    Extents* pathBox() override { return nullptr; }
    void vectorText(drawing::ShxTextRequest& r) override { drawing::DrawSurface::vectorText(r); }
    QPainter& p_;
    std::function<QPointF(drawing::PointW)> map_;
};

bool SavePicture(const std::vector<Rec::Call>& calls, const std::string& name)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Rec::Call& c : calls)
        for (const drawing::PointW& p : c.points) {
            x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
        }
    const double k = 2400.0 / std::max(1e-6, x1 - x0);
    QImage img(2440, static_cast<int>((y1 - y0) * k) + 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    auto map = [&](drawing::PointW q) { return QPointF(20 + (q.x - x0) * k, 20 + (y1 - q.y) * k); };
    StrokeSurface s(p, map);
    for (const Rec::Call& c : calls) {
        p.setPen(QPen(c.op == Rec::Op::VectorText ? Qt::red : Qt::black, 1));
        if (c.op == Rec::Op::Polyline)
            for (std::size_t i = 1; i < c.points.size(); ++i) p.drawLine(map(c.points[i - 1]), map(c.points[i]));
        else if ((c.op == Rec::Op::MarkCircle || c.op == Rec::Op::Circle) && !c.points.empty())
            p.drawEllipse(map(c.points[0]), c.radius * k, c.radius * k);
        else if (c.op == Rec::Op::VectorText) {
            drawing::ShxTextRequest r;
            r.text = c.text; r.x = static_cast<float>(c.points[0].x); r.y = static_cast<float>(c.points[0].y);
            r.height = c.height; r.width = c.width; r.rotation = c.angle; r.fontSlot = c.fontSlot;
            s.vectorText(r);
        }
    }
    p.end();
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    return img.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + QString::fromStdString(name) + ".png");
}

// The walk's beam, the four-span beam and the two 20 x 60 beams as a plot draws them and as the bar editor shows
// them, and the isolated footing F11 and the combined footing F12 as a plot draws them, saved among the test
// artifacts for a look (elevation_B13.png, bar_editor_picture_B13.png, footing_F11.png, ...).
TEST_F(DrawingCheck, TheElevationsTheBarEditorsAndTheFootingsPicturesAreSavedForALook)
{
    for (const char* n : {"B13", "B14", "B15", "B16"}) {
        Detail d{n, 10, n, 1, 0, 50};
        const drawing::LabelBox frame = FrameOf(d, 20, 200);
        Rec plotted;
        details::PlotLocatedDetail(ItemOf(d, 20, 200, frame), drawing::EditorValuesOn(plotted));
        EXPECT_TRUE(SavePicture(plotted.calls(), std::string("elevation_") + n));
        EXPECT_TRUE(SavePicture(BarEditorPicture(n), std::string("bar_editor_picture_") + n));
    }
    for (const auto& [n, record] : {std::pair<const char*, int16_t>{"F11", 11}, {"F12", 12}}) {
        Detail d{n, 17, n, record, 0, 50};
        const drawing::LabelBox frame = FrameOf(d, 20, 200);
        Rec plotted;
        details::PlotLocatedDetail(ItemOf(d, 20, 200, frame), drawing::EditorValuesOn(plotted));
        EXPECT_TRUE(SavePicture(plotted.calls(), std::string("footing_") + n));
    }
}

// The program-wide drawing values (drawing/DrawingGlobals.h) written out, to compare. The drawn extents are left
// out: drawing widens them when asked to, which is what they are for.
std::string DrawingValues()
{
    std::ostringstream o;
    const drawing::DrawingContext& d = drawing::Drawing;
    o << "recording "
      << d.recordExtents << " text size " << d.textSizeFactor << " draw scale " << d.drawScaleFactor << "\n";
    for (std::size_t r = 1; r < d.attributes.size(); ++r)
        for (std::size_t c = 1; c < d.attributes[r].size(); ++c) o << d.attributes[r][c] << (c + 1 < 10 ? " " : "\n");
    const drawing::SheetViewState& v = drawing::SheetView;
    for (const drawing::WorldRect& w : {v.window.sheet, v.window.view}) o << w.xmin << " " << w.ymin << " " << w.xmax << " " << w.ymax << "\n";
    o << "viewport " << v.viewport.left << " " << v.viewport.top << " " << v.viewport.right << " " << v.viewport.bottom
      << " scale " << v.scale << " size " << v.sheetSize.length << " " << v.sheetSize.width << " "
      << v.sheetSize.orientation << " frame " << v.frame.left << " " << v.frame.bottom << " " << v.frame.right << " "
      << v.frame.top << " back " << v.backPen << "\n";
    o << "redraw " << static_cast<int>(drawing::Redraw.state) << " " << drawing::Redraw.stopRequest << " "
      << static_cast<int>(drawing::Redraw.refresh) << "\n";
    const drawing::FontSet& f = drawing::Fonts;
    for (const std::string& n : f.slotNames) o << n << ",";
    o << " default " << f.defaultSlot << " current " << f.currentSlot << " general " << f.generalTextSizes[1] << " "
      << f.generalTextSizes[2] << " font " << f.currentName << "\n";
    return o.str();
}

// The program's record buffers byte by byte, and every field of the current project and of the settings, written
// out to compare.
std::string RecordValues()
{
    std::ostringstream o;
    auto bytes = [&o](const char* name, const platform::Record& r) {
        o << name << " ";
        for (const uint8_t b : r.bytes()) o << static_cast<int>(b) << ",";
        o << "\n";
    };
    bytes("bar", beams::CurrentBar.toRecord());
    bytes("beam", structure::CurrentBeam.toRecord());
    bytes("slab", structure::CurrentSlab.toRecord());
    bytes("column group", columns::CurrentColumnGroup.toRecord());
    bytes("footing group", foundations::CurrentFootingGroup.toRecord());
    bytes("sheet entry", sheets::records::CurrentSheetEntry.toRecord());
    platform::Record defParam(shell::DefParamRecord::Length);
    shell::CurrentDefParam.encode(defParam);
    bytes("parameters", defParam);
    platform::Record item(sheets::records::SheetItemRecordLength);
    sheets::records::EncodeSheetItem(sheets::records::SheetItem, item);
    bytes("sheet item", item);

    const state::CurrentProject& p = state::Project;
    o << "project " << p.Path << "|" << p.FolderName << "|" << p.DataSourcePath << "|" << p.FormPath << "|"
      << p.SlabName << "|" << p.SlabNo << "|" << p.BeamNo << "|" << p.BeamName << "|" << p.SheetName << "|"
      << p.SheetNo << "|" << p.Currency << "|" << p.DataSource << "|" << p.BarMarkNumbering << "|" << p.ReportLine
      << "|" << p.ReportNumber << "|" << p.ReportNote << "|" << p.UnitSystem << "|" << p.LengthUnitFactor << "|"
      << p.SoilBearingCapacity << "\n";
    for (const std::string& t : p.SheetTitleTexts) o << t << "|";
    for (const std::string& t : p.TitleLines) o << t << "|";
    for (const std::string& t : p.Dates) o << t << "|";
    for (const std::string& t : p.HeaderLines) o << t << "|";
    for (const std::string& t : p.ShortTexts) o << t << "|";
    const state::SoftwareSettings& s = state::Settings;
    o << "\nsettings " << s.ProjectsPath << "|" << s.CompanyName << "|" << s.CompanyAddress << "|" << s.CompanyTelFax
      << "|" << s.LogoPicturePath << "|" << s.LanguageName << "|" << s.CalculationCode << "|" << s.RoundSteelLength
      << "|" << s.AccuracySetting << "|" << s.NonEnglishLanguage << "|" << s.DateOrder << "|" << s.ProjectChoice << "|"
      << s.ProjectChoiceAccepted << "|" << s.PreviousProjectPath << "|" << s.ProjectListReserved[0] << ","
      << s.ProjectListReserved[1] << "," << s.ProjectListReserved[2] << "|" << s.PrintFileName << "|" << s.PrintTarget
      << "|" << s.PrintFileMode << "|" << s.PointPickMode << "|" << s.BeamSnapSpacing << "|" << s.BeamSnapOn << "\n";
    return o.str();
}

TEST_F(DrawingCheck, NoDetailMeasuredDrawnOrPlottedChangesAProgramWideDrawingValue)
{
    // Values a sheet editor may hold when it redraws or places: none of them 1, the default a drawing might reset to.
    drawing::Drawing.textSizeFactor = 1.25f;
    drawing::Drawing.drawScaleFactor = 2;
    drawing::Drawing.recordExtents = 1;
    drawing::Fonts.currentSlot = 3;
    drawing::Fonts.currentName = "EDITOR";
    // Record buffers holding what another window read last: none of the records the details draw.
    beams::CurrentBar.BarNumber = 77;
    structure::CurrentBeam.Name = "HELD BEAM";
    structure::CurrentSlab.Name = "HELD SLAB";
    columns::CurrentColumnGroup.GroupName = "HELD GROUP";
    foundations::CurrentFootingGroup.GroupName = "HELD FOOTING";
    sheets::records::CurrentSheetEntry.Name = "HELD SHEET";
    shell::CurrentDefParam.Flag = '1';
    sheets::records::SheetItem.kind = 99;
    const state::CurrentProject keptProject = state::Project;
    state::Project.SlabNo = 7;
    state::Project.BeamName = "HELD";
    state::Project.SheetName = "HELD SHEET";
    const std::string before = DrawingValues(), records = RecordValues();
    constexpr float X = 20, Y = 200;
    for (const Detail& d : Details()) {
        SCOPED_TRACE(d.name);
        const drawing::LabelBox frame = FrameOf(d, X, Y);
        EXPECT_EQ(DrawingValues(), before) << "measured";
        EXPECT_EQ(RecordValues(), records) << "measured";
        Rec drawn;
        Draw(d, X, Y, frame, drawn);
        EXPECT_EQ(DrawingValues(), before) << "drawn";
        EXPECT_EQ(RecordValues(), records) << "drawn";
        {
            detailtest::RecordingPlot plot;   // the plot pass's own target while it lives
            details::PlotLocatedDetail(ItemOf(d, X, Y, frame), drawing::EditorValuesOn(*plot.details));
        }
        EXPECT_EQ(DrawingValues(), before) << "plotted";
        EXPECT_EQ(RecordValues(), records) << "plotted";
    }
    beams::CurrentBar = {};
    structure::CurrentBeam = {};
    structure::CurrentSlab = {};
    columns::CurrentColumnGroup = {};
    foundations::CurrentFootingGroup = {};
    sheets::records::CurrentSheetEntry = {};
    shell::CurrentDefParam = {};
    sheets::records::SheetItem = {};
    state::Project = keptProject;
    drawing::Drawing.textSizeFactor = 1;
    drawing::Drawing.recordExtents = 0;
    drawing::Drawing.drawScaleFactor = 1;
    drawing::Fonts.currentSlot = 1;
    drawing::Fonts.currentName.clear();
}

// A detail writes its figures in the units and the direction of the project its context was made for: the
// program-wide values changed after the context was made draw nothing different, and a context made for a
// project in metres with one decimal draws its lengths with it.
TEST_F(DrawingCheck, ADetailTakesTheProjectsUnitsAndLanguageFromItsContext)
{
    // The texts with where they stand: a language read right to left moves the titles.
    auto texts = [](const Rec& r) {
        std::vector<std::string> out;
        for (const Rec::Call& c : r.calls())
            if (c.op == Rec::Op::VectorText)
                out.push_back(c.text + " @" + std::to_string(c.points[0].x) + "," + std::to_string(c.points[0].y));
        return out;
    };
    constexpr float X = 20, Y = 200;
    for (const Detail& d : Details()) {
        if (d.kind != 11 && d.kind != 16 && d.kind != 17) continue;
        SCOPED_TRACE(d.name);
        Rec plain, held, decimal;
        details::LocatedCall call = SectionCallOf(d, X, Y);
        DrawLocated(drawing::EditorValuesOn(plain), call);
        ASSERT_FALSE(texts(plain).empty());

        const drawing::DrawContext made = drawing::EditorValuesOn(held);
        const state::CurrentProject keptProject = state::Project;
        const int16_t keptLanguage = state::Settings.NonEnglishLanguage;
        state::Project.UnitSystem = 2;
        state::Settings.NonEnglishLanguage = 1;
        call = SectionCallOf(d, X, Y);
        DrawLocated(made, call);
        drawing::DrawContext metric = drawing::EditorValuesOn(decimal);
        state::Project = keptProject;
        state::Settings.NonEnglishLanguage = keptLanguage;
        EXPECT_EQ(texts(held), texts(plain));

        ASSERT_EQ(metric.project.unitSystem, 2);
        metric.project.nonEnglishLanguage = 0;
        call = SectionCallOf(d, X, Y);
        DrawLocated(metric, call);
        if (d.kind != 17) {   // a footing's figures are whole either way: only their room differs
            const std::vector<std::string> t = texts(decimal);
            EXPECT_TRUE(std::any_of(t.begin(), t.end(),
                                    [](const std::string& s) { return s.find(".0 @") != std::string::npos; }))
                << "no figure with a decimal";
        }
    }
}

// The check itself catches each fault it is for, on a fixture small enough to see.
TEST_F(DrawingCheck, TheCheckFindsOverlapsCoveredRingsAndTextsOutsideTheFrame)
{
    auto text = [](Rec& s, const std::string& t, float x, float y, float angle = 0) {
        drawing::ShxTextRequest r;
        r.text = t;
        r.x = x;
        r.y = y;
        r.height = 0.25f;
        r.width = 0.25f;
        r.rotation = angle;
        r.fontSlot = 1;
        s.vectorText(r);
    };
    const drawing::LabelBox frame{0, 0, 10, 10};
    {
        Rec s;   // apart, a number in its ring, a label beside it
        text(s, "SECTION 1-1", 1, 8);
        text(s, "3 12", 1, 7.5f);
        s.markCircle({5, 5}, 0.3, false);
        text(s, "7", 4.92f, 4.88f);
        text(s, "2 16 L=450", 5.5f, 4.8f);
        text(s, "60", 0.5f, 2, 90);
        EXPECT_TRUE(drawcheck::CheckTexts(s.calls(), frame).empty());
    }
    {
        Rec s;   // the second line a tenth too low, on the first
        text(s, "SECTION 1-1", 1, 8);
        text(s, "3 12", 1.2f, 7.9f);
        const auto f = drawcheck::CheckTexts(s.calls(), frame);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].rfind("overlap: \"SECTION 1-1\"", 0), 0u) << f[0];
    }
    {
        Rec s;   // a label over a ring it does not belong to
        s.markCircle({5, 5}, 0.3, false);
        text(s, "L=450", 4.6f, 4.6f);
        const auto f = drawcheck::CheckTexts(s.calls(), frame);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].rfind("ring: \"L=450\"", 0), 0u) << f[0];
    }
    {
        Rec s;   // begins inside, runs out past the right edge; a turned one below the bottom
        text(s, "Scale 1:50", 9, 5);
        text(s, "120", 5, 0.2f, 270);
        const auto f = drawcheck::CheckTexts(s.calls(), frame);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0].rfind("frame: \"Scale 1:50\"", 0), 0u) << f[0];
        EXPECT_EQ(f[1].rfind("frame: \"120\"", 0), 0u) << f[1];
    }
}

// A sheet holding every detail kind, plotted to DXF and to HP-GL as the plot pass writes them (one device unit a
// sheet cm), and read by readers that are not ours: ezdxf reads the DXF strictly, its audit finds nothing, and
// each detail's texts stand where the drawing check found them; hp2xx reads the HP-GL with no unexpected event.
class DrawingCheckReaders : public DrawingCheck {
protected:
    struct Placed {
        const Detail* detail;
        float x, y;
        drawing::LabelBox frame;
    };

    // The details laid out in rows on a sheet of 600 x 400, each in its frame, and the sheet's items.
    std::vector<Placed> layout(std::vector<sheets::records::SheetItemRecord>& items)
    {
        std::vector<Placed> placed;
        float x = 5, y = 395, rowHeight = 0;
        for (const Detail& d : Details()) {
            drawing::LabelBox f = FrameOf(d, 0, 0);
            if (x + f.width() > 595) {
                x = 5;
                y -= rowHeight + 5;
                rowHeight = 0;
            }
            f = FrameOf(d, x, y);
            placed.push_back({&d, x, y, f});
            items.push_back(ItemOf(d, x, y, f));
            x += static_cast<float>(f.width()) + 5;
            rowHeight = std::max(rowHeight, static_cast<float>(f.height()));
        }
        EXPECT_GT(y - rowHeight, 5) << "the details fit the sheet";
        return placed;
    }

    // One plot pass of the sheet: the file's text.
    std::string plot(const std::string& sheet, int kind)
    {
        plot::PlotContext c;
        c.PlotKind = kind;
        c.DeviceUnitsPerCm = kind == plot::PlotDxf ? 1 : 400;
        c.PlotScale = c.DeviceUnitsPerCm;
        c.HpglLevel = 2;
        c.DxfTextMode = 1;
        c.PlotP1 = {1 * c.PlotScale, 1 * c.PlotScale};
        c.PlotP2 = {599 * c.PlotScale, 399 * c.PlotScale};
        c.PlotFrameOffset = {1 * c.PlotScale, 1 * c.PlotScale};
        c.PlotWindow = {c.PlotP1.x, c.PlotP1.y, c.PlotP2.x, c.PlotP2.y};
        plot::FillDxfLineTypeNames(c);
        std::array<std::string, 51> names;
        for (int r = 2; r <= 46; ++r) names[r] = "ROW" + std::to_string(r);
        plot::FillDxfLayerNames(c, names);
        drawing::SheetView.sheetSize = drawing::SheetSizeData{600, 400, 2, 1, 1, 1, 1};
        drawing::SheetView.frame = {1, 1, 599, 399};
        plot::PlotDevice d(c);
        if (kind == plot::PlotHpgl) {
            plot::WriteHpglStart(d.hpgl(), 2);
            d.ItemSeparator();
        }
        plot::PlotSheetItems(d, sheet, drawing::Drawing.attributes);
        if (kind == plot::PlotHpgl) {
            d.ItemSeparator(true);
            plot::WriteHpglTrailer(d.hpgl(), 2);
            return d.hpgl().text();
        }
        return plot::DxfFileHead(c, drawing::Drawing.attributes, plot::ReadDxfDef(), d.dxfStyles()) + d.dxfEntities() +
               std::string(plot::DxfFileEnd);
    }

    void write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

// Texts of letters, digits and the plain signs, which DXF keeps as they are.
bool Plain(const std::string& s)
{
    for (unsigned char ch : s)
        if (ch < 32 || ch > 126 || ch == '%' || ch == '\\' || ch == '^') return false;
    return !s.empty();
}

TEST_F(DrawingCheckReaders, EzdxfReadsTheSheetCleanAndFindsEveryDetailsTextsWhereTheCheckFoundThem)
{
    std::vector<sheets::records::SheetItemRecord> items;
    const std::vector<Placed> placed = layout(items);
    WriteSheet(items, "CHECK");
    const std::string dxf = state::Project.Path + "/CHECK.DXF";
    write(dxf, plot("CHECK", plot::PlotDxf));
    static const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for e in doc.modelspace().query("TEXT"):
    p = e.dxf.insert
    print("T %.4f %.4f %s" % (p[0], p[1], e.dxf.text))
)PY";
    const outside::ToolRun r = outside::RunProgram("/usr/bin/python3", {"-c", script, QString::fromStdString(dxf)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    const std::string out = r.out.toStdString();
    EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out.substr(0, 2000);
    std::multimap<std::string, drawing::PointW> found;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("T ", 0) != 0) continue;
        std::istringstream l(line.substr(2));
        drawing::PointW p;
        l >> p.x >> p.y;
        std::string text;
        std::getline(l, text);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        found.insert({text, p});
    }
    for (const Placed& pl : placed) {
        SCOPED_TRACE(pl.detail->name);
        Rec drawn;
        details::PlotLocatedDetail(ItemOf(*pl.detail, pl.x, pl.y, pl.frame), drawing::EditorValuesOn(drawn));
        int checked = 0;
        for (const Rec::Call& c : drawn.calls()) {
            if (c.op != Rec::Op::VectorText || !Plain(c.text)) continue;
            bool there = false;
            const auto [from, to] = found.equal_range(c.text);
            for (auto it = from; it != to; ++it)
                there |= std::fabs(it->second.x - c.points[0].x) < 0.01 && std::fabs(it->second.y - c.points[0].y) < 0.01;
            std::string nearest;
            double best = 1e9;
            for (auto it = from; it != to; ++it) {
                const double dist = std::hypot(it->second.x - c.points[0].x, it->second.y - c.points[0].y);
                if (dist < best) {
                    best = dist;
                    nearest = std::to_string(it->second.x) + ", " + std::to_string(it->second.y);
                }
            }
            EXPECT_TRUE(there) << "\"" << c.text << "\" at (" << c.points[0].x << ", " << c.points[0].y
                               << "), in the DXF nearest at (" << nearest << ")";
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

TEST_F(DrawingCheckReaders, Hp2xxReadsTheSheetWithoutUnexpectedEvents)
{
    std::vector<sheets::records::SheetItemRecord> items;
    layout(items);
    WriteSheet(items, "CHECK");
    const std::string file = state::Project.Path + "/CHECK.PLT";
    const std::string text = plot("CHECK", plot::PlotHpgl);
    EXPECT_GT(std::count(text.begin(), text.end(), ';'), 2000);
    write(file, text);
    const QString png = QString::fromStdString(state::Project.Path + "/check.png");
    const outside::ToolRun r = outside::RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
}

// The sheet editor's values as a plot may meet them: every field of its current sheet (name, number, titles, index
// entry) and of the program-wide drawing state, the font it drew last included, and its picture.
std::string EditorValues()
{
    std::ostringstream o;
    o << DrawingValues() << "sheet " << state::Project.SheetName << " " << state::Project.SheetNo << " titles";
    for (const std::string& t : state::Project.SheetTitleTexts) o << " [" << t << "]";
    const sheets::records::SheetIndexRecord& e = sheets::records::CurrentSheetEntry;
    o << "\nentry " << e.Flag << " " << e.Name << " " << e.SheetLength << " " << e.SheetWidth << " " << e.MarginA << " "
      << e.MarginB << " " << e.MarginC << " " << e.MarginD << " " << e.Orientation;
    for (const std::string& t : e.Titles) o << " [" << t << "]";
    o << "\npicture " << sheets::Editor.picture;
    return o.str();
}

// The plot command answered as a user would: the sheet CHECK from the list, the plot file offered, no port, the
// DXF text mode 1.
struct CheckSheetUi : ScriptedPlotUi {
    int pickFromList(const std::string& caption, const std::vector<std::string>& items, int start) override
    {
        const auto at = std::find(items.begin(), items.end(), "CHECK");
        if (at != items.end()) return static_cast<int>(at - items.begin()) + 1;
        if (items.size() == 5) return 5;   // the ports: none
        if (items.size() == 2) return 1;   // the DXF text mode
        return ScriptedPlotUi::pickFromList(caption, items, start);
    }
};

// A plot runs inside the sheet editor, on a sheet other than the editor's: the command reads that sheet's size,
// frame and titles for itself, and every value of the editor (its sheet, size, frame, view, factors, attribute
// table, every font value, a default slot outside the fifteen slots included, the drawn extents and its picture)
// is as it was when the plot ends, whatever the output; nothing of the plot goes onto the editor's picture.
TEST_F(DrawingCheckReaders, APlotLeavesEveryValueOfTheEditorAsItWas)
{
    std::vector<sheets::records::SheetItemRecord> items;
    layout(items);
    WriteSheet(items, "CHECK");
    sheets::LoadSheetRecord("CHECK");   // its index entry, which the plot reads
    ASSERT_TRUE(SetSheetSize("CHECK", 600, 400));
    std::string name = "CHECK";
    ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, name, drawing::Drawing.attributes, sheets::GeneralValues{}));
    const AttributeTable table = drawing::Drawing.attributes;
    // The editor's values this test sets, put back for the tests after it.
    const drawing::SheetViewState keptView = drawing::SheetView;
    const state::CurrentProject keptProject = state::Project;
    const sheets::records::SheetIndexRecord keptEntry = sheets::records::CurrentSheetEntry;

    // The editor on a sheet of its own, none of its values the plotted sheet's or what a plot would set.
    auto editorValues = [&](int16_t defaultSlot) {
        state::Project.SheetName = "EDITED";
        state::Project.SheetNo = 9;
        state::Project.SheetTitleTexts = {"", "E1", "E2", "E3", "", "", "", ""};
        sheets::records::CurrentSheetEntry = sheets::records::SheetIndexRecord{};
        sheets::records::CurrentSheetEntry.Flag = '1';
        sheets::records::CurrentSheetEntry.Name = "EDITED";
        sheets::records::CurrentSheetEntry.SheetLength = 84.1f;
        sheets::records::CurrentSheetEntry.SheetWidth = 59.4f;
        sheets::records::CurrentSheetEntry.Titles[1] = "E1";
        drawing::SheetView.sheetSize = drawing::SheetSizeData{84.1f, 59.4f, 1, 2, 3, 4, 5};
        drawing::SheetView.frame = {2, 5, 81.1f, 56.4f};
        drawing::SheetView.window.sheet = {0, 0, 84.1f, 59.4f};
        drawing::SheetView.window.view = {10, 10, 40, 30};
        drawing::SheetView.viewport = {0, 0, 15000, 9000};
        drawing::SheetView.scale = 0.01f;
        drawing::SheetView.backPen = 7;
        drawing::Drawing.textSizeFactor = 1.25f;
        drawing::Drawing.drawScaleFactor = 2;
        drawing::Drawing.recordExtents = 1;
        drawing::Drawing.attributes = table;
        drawing::Drawing.attributes[drawing::AttrRow::FootingConcrete][2] = 9;
        drawing::Fonts.slotNames[4] = "EDITORS";
        drawing::Fonts.currentName = "EDITOR";
        drawing::Fonts.defaultSlot = defaultSlot;
        drawing::Fonts.currentSlot = 3;
        drawing::Fonts.generalTextSizes = {0, 0.2f, 0.3f};
        drawing::Redraw.stopRequest = 0;   // the command starts by hearing no stop
    };
    Rec picture;
    sheets::Editor.picture = &picture;
    for (int16_t defaultSlot : {int16_t{0}, int16_t{20}, int16_t{4}})
        for (int kind : {plot::PlotSimulation, plot::PlotHpgl, plot::PlotDxf}) {
            SCOPED_TRACE("default slot " + std::to_string(defaultSlot) + ", kind " + std::to_string(kind));
            editorValues(defaultSlot);
            const std::string before = EditorValues();
            const Extents extentsBefore = drawing::Drawing.drawnExtents;
            CheckSheetUi ui;
            int asked = kind;
            const plot::PlotResult r = plot::PlotSheet(sheets::InputMode::Draw, asked, ui);
            ASSERT_TRUE(r.plotted) << (ui.messages.empty() ? "" : ui.messages[0]);
            EXPECT_EQ(EditorValues(), before);
            EXPECT_EQ(std::memcmp(&drawing::Drawing.drawnExtents, &extentsBefore, sizeof(Extents)), 0)
                << "a plot widens none of the editor's drawn extents";
            EXPECT_TRUE(picture.calls().empty()) << "nothing of the plot on the editor's picture";
            // The plotted sheet's own size: the simulation's page is 600 x 400 cm at 400 units a cm.
            if (kind == plot::PlotSimulation) {
                const std::string prp = ReadAll(r.file);
                ASSERT_GE(prp.size(), plot::PointBlockLength);
                const plot::PointBlock head = plot::DecodePointBlock(prp.substr(0, plot::PointBlockLength));
                EXPECT_FLOAT_EQ(head.x[3], 600 * 400);
                EXPECT_FLOAT_EQ(head.y[3], 400 * 400);
            }
        }
    sheets::Editor.picture = nullptr;
    drawing::Drawing.textSizeFactor = 1;
    drawing::Drawing.drawScaleFactor = 1;
    drawing::Drawing.recordExtents = 0;
    drawing::Drawing.attributes = table;
    drawing::Fonts.defaultSlot = 1;
    drawing::Fonts.currentSlot = 1;
    drawing::Fonts.slotNames[4].clear();
    drawing::Fonts.currentName.clear();
    drawing::Fonts.generalTextSizes = {0, 0.12f, 0.15f};
    drawing::SheetView = keptView;
    state::Project = keptProject;
    sheets::records::CurrentSheetEntry = keptEntry;
}

} // namespace

// Every font the program offers, put in the slot the labels are drawn in (1) or in the right-to-left one (2), the
// details placed in that slot: every detail kind keeps its texts apart, off the marks and inside its frame on the
// screen and on the plot alike. The Arabic font writes from a text's start to the left: in slot 1 every bar label
// ("5%%c12 @17 L=86") used to start right of its ring as a left-to-right text does and run back over its mark.
// The footing F13 of each case is saved among the test artifacts for a look (footing_F13_NASEK1_in_1.png, ...).
TEST_F(DrawingCheck, EveryOfferedFontInTheLabelsOrTheRightToLeftSlotKeepsEveryDetailReadable)
{
    constexpr float X = 20, Y = 200;
    struct Restore {
        std::array<std::string, 16> names = drawing::Fonts.slotNames;
        ~Restore()
        {
            drawing::Fonts.slotNames = names;
            Slot = 1;
        }
    } restore;
    for (const int16_t slot : {int16_t{1}, int16_t{2}})
        for (const std::string& font : drawing::fonts::ShippedFontNames()) {
            const std::string name = font + " in slot " + std::to_string(slot);
            SCOPED_TRACE(name);
            drawing::Fonts.slotNames = restore.names;
            drawing::Fonts.slotNames[static_cast<std::size_t>(slot)] = font;
            Slot = slot;
            EXPECT_EQ(drawing::fonts::SlotRunsRightToLeft(slot), font == "NASEK1");
            for (const Detail& d : Details()) {
                if (!d.knownFault.empty()) continue;
                const drawing::LabelBox frame = FrameOf(d, X, Y);
                ASSERT_GT(frame.width(), 0) << d.name;
                Rec drawn, plotted;
                Draw(d, X, Y, frame, drawn);
                details::PlotLocatedDetail(ItemOf(d, X, Y, frame), drawing::EditorValuesOn(plotted));
                for (const Rec* r : {&drawn, &plotted}) {
                    const std::vector<std::string> faults = FaultsOf(d, r->calls(), frame);
                    std::string all;
                    for (std::size_t i = 0; i < faults.size() && i < 6; ++i) all += "\n  " + faults[i];
                    EXPECT_TRUE(faults.empty()) << d.name << (r == &drawn ? " on the screen" : " on the plot") << ", "
                                                << faults.size() << " faults:" << all;
                }
                if (d.name == "footing F13 at 1:25") {
                    EXPECT_TRUE(SavePicture(plotted.calls(), "footing_F13_" + font + "_in_" + std::to_string(slot)));
                }
            }
        }
}
