// Beam and rib cross-sections: outlines by slab junction and section type, stirrups and their write-back, the
// bars the cut crosses, texts, measuring, and the same drawing on the picture and the plot.
#include "details_beam_fixture.h"

#include "platform/Text.h"

#include <thread>

using namespace detailtest;
using details::SectionArgs;

namespace {

// Section type 1, b 30, h 60 at (10, 30), 1:20: L 12, T 27.5, R 13.5, B 24.5; slab 0.75, drop 0.5, stub 0.3.
constexpr float L = 12, T = 27.5f, R = 13.5f, Bt = 24.5f, ts = 0.75f, ds = 0.5f, u = 0.3f;

std::string Sign(int code) { return std::string(1, static_cast<char>(code)); }

} // namespace

TEST_F(BeamSectionTest, OutlineAndBreakMarksFollowTheSlabJunctionCode)
{
    struct Case {
        int16_t code;
        std::vector<Polyline> outline;
        std::vector<std::array<float, 3>> breaks;
    };
    const std::vector<Case> cases = {
        {0, {{{L, T}, {R, T}, {R, Bt}, {L, Bt}, {L, T}}}, {}},
        {1, {{{L, T}, {R, T}, {R, Bt}, {L, Bt}, {L, T}}}, {}},
        {2, {{{L, T}, {R, T}, {R + u, T}}, {{L, T}, {L, Bt}, {R, Bt}, {R, T - ts}, {R + u, T - ts}}}, {{R + u, T, T - ts}}},
        {3, {{{L - u, T}, {L, T}, {R, T}, {R, Bt}, {L, Bt}, {L, T - ts}, {L - u, T - ts}}}, {{L - u, T, T - ts}}},
        {4, {{{R + u, Bt}, {R, Bt}, {L, Bt}, {L, T}, {R, T}, {R, Bt + ts}, {R + u, Bt + ts}}}, {{R + u, Bt + ts, Bt}}},
        {5, {{{L - u, Bt + ts}, {L, Bt + ts}, {L, T}, {R, T}, {R, Bt}, {L, Bt}, {L - u, Bt}}}, {{L - u, Bt + ts, Bt}}},
        {6,
         {{{L - u, Bt + ts}, {L, Bt + ts}, {L, T}, {R, T}, {R, Bt + ts}, {R + u, Bt + ts}},
          {{L - u, Bt}, {L, Bt}, {R, Bt}, {R + u, Bt}}},
         {{L - u, Bt + ts, Bt}, {R + u, Bt + ts, Bt}}},
        {7,
         {{{L - u, T}, {L, T}, {R, T}, {R + u, T}},
          {{L - u, T - ts}, {L, T - ts}, {L, Bt}, {R, Bt}, {R, T - ts}, {R + u, T - ts}}},
         {{L - u, T, T - ts}, {R + u, T, T - ts}}},
        {8,
         {{{R + u, T - ds - ts}, {R, T - ds - ts}, {R, Bt}, {L, Bt}, {L, T}, {R, T}, {R, T - ds}, {R + u, T - ds}}},
         {{R + u, T - ds, T - ds - ts}}},
        {9,
         {{{L - u, T - ds}, {L, T - ds}, {L, T}, {R, T}, {R, Bt}, {L, Bt}, {L, T - ds - ts}, {L - u, T - ds - ts}}},
         {{L - u, T - ds, T - ds - ts}}},
        {10,
         {{{L - u, T - ds}, {L, T - ds}, {L, T}, {R, T}, {R, T - ds}, {R + u, T - ds}},
          {{L - u, T - ds - ts}, {L, T - ds - ts}, {L, Bt}, {R, Bt}, {R, T - ds - ts}, {R + u, T - ds - ts}}},
         {{L - u, T - ds, T - ds - ts}, {R + u, T - ds, T - ds - ts}}},
        {11, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}, c.code)});
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto outline = Lines(8, 0.25f);
        ASSERT_EQ(outline.size(), c.outline.size());
        for (std::size_t i = 0; i < outline.size(); ++i) EXPECT_TRUE(SamePolyline(outline[i], c.outline[i], 1e-5)) << i;
        const auto breaks = Lines(8, 0.254f);
        ASSERT_EQ(breaks.size(), c.breaks.size());
        for (std::size_t i = 0; i < breaks.size(); ++i)
            EXPECT_TRUE(SamePolyline(breaks[i], details::BreakMarkPoints(c.breaks[i][0], c.breaks[i][1], c.breaks[i][2]), 1e-5));
    }
}

TEST_F(BeamSectionTest, OneStirrupInPlaceAndAsADetailWithItsFiguresAndLabel)
{
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}, 0)});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("B1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    // Covers 2, 3, 4, 5 cm at 1:20; hooks of 5 cm at 45 degrees, 0.5 cm from the corner.
    const double x0 = L + 0.1, xr = R - 0.15, yt = T - 0.2, yb = Bt + 0.25, e = 5 / (std::sqrt(2.0) * 20), g = 0.025;
    const Polyline inPlace{{x0 + e, yt - g - e}, {x0, yt - g}, {x0, yt}, {xr, yt}, {xr, yb},
                           {x0, yb},         {x0, yt},     {x0 + g, yt}, {x0 + g + e, yt - e}};
    const auto stirrups = Lines(11);
    ASSERT_EQ(stirrups.size(), 2u);
    EXPECT_TRUE(SamePolyline(stirrups[0], inPlace, 1e-5));
    // The detail: half the width plus the gap of code 0 (3.0) to the right.
    Polyline detail = inPlace;
    for (auto& p : detail) p.x += 0.75 + 3.0;
    EXPECT_TRUE(SamePolyline(stirrups[1], detail, 1e-5));
    // Inner width 30 - 5 and height 60 - 9; the label with count, sign (stirrup steel below 3500), diameter,
    // designed spacing, length.
    const auto w = log.find("25");
    ASSERT_EQ(w.size(), 1u);
    // Code 16 centres it under the middle of the detail's bottom leg.
    EXPECT_NEAR(AnchorOf(w[0], 16).x, (detail[4].x + detail[5].x) / 2, 1e-5);
    ASSERT_EQ(log.find("51").size(), 1u);
    EXPECT_EQ(log.find("51")[0].angle, 90);
    const std::string label = "1" + Sign(182) + "8@15.9 L=172";
    ASSERT_EQ(log.find(label).size(), 1u);
    EXPECT_EQ(log.find(label)[0].row, 28);
    ASSERT_EQ(log.find("7").size(), 1u);   // the stirrups' mark in its circle
    // Width and depth dimensions: 30 under the section, 60 left of it.
    const auto b = log.find("30");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_TRUE(PlacedAt(b[0], (L + R) / 2, Bt - 1.0, 14, 1e-5));   // the figures stand by code 14
    const auto h = log.find("60");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(AnchorOf(h[0], 14).x, L - 1.5, 1e-5);
    // Title at SecLeft - 1 and 0.6 below the origin, the scale caption 0.5 after its underline.
    const auto title = log.find("A-A");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].x, L - 1.0, 1e-5);
    EXPECT_NEAR(title[0].y, 29.4, 1e-5);
    const auto caption = log.find("1:20");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].x, L - 1.0 + 3 * 0.2 + 0.5, 1e-5);
    const auto underline = Lines(9);
    ASSERT_EQ(underline.size(), 1u);
    EXPECT_TRUE(SamePolyline(underline[0], {{L - 1.0, 29.2}, {L - 1.0 + 0.6, 29.2}}, 1e-5));
}

TEST_F(BeamSectionTest, TwoStirrupsOverlapAThirdApartAndTheDetailShowsTheDrawnStirrupsClearWidth)
{
    structure::BeamRecord b = Beam("B1", 1, {0, 0, 30, 0, 60}, 0);
    b.StirrupGroups(1, 1) = 2;
    writeBeams({b});
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs a = Args("B1");
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    const auto stirrups = Lines(11);
    ASSERT_EQ(stirrups.size(), 4u);
    // First: L + cover to R - width/3 - cover; second: L + width/3 + cover to R - cover.
    EXPECT_NEAR(stirrups[0][2].x, L + 0.1, 1e-5);
    EXPECT_NEAR(stirrups[0][3].x, R - 0.5 - 0.15, 1e-5);
    EXPECT_NEAR(stirrups[1][2].x, L + 0.5 + 0.1, 1e-5);
    EXPECT_NEAR(stirrups[1][3].x, R - 0.15, 1e-5);
    // The second detail stands half the section's height higher.
    EXPECT_NEAR(stirrups[3][2].x, stirrups[1][2].x + 3.75, 1e-5);
    EXPECT_NEAR(stirrups[3][2].y, stirrups[1][2].y + 1.5, 1e-5);
    // Each stirrup is 2/3 x 30 - 2 - 3 = 15 cm wide inside.
    EXPECT_EQ(log.find("15").size(), 1u);
    EXPECT_EQ(log.find("16").size(), 0u);   // not two thirds of the whole clear width (16.7)
    EXPECT_EQ(log.find("2" + Sign(182) + "8@15.9 L=172").size(), 1u);
}

// A set the design gave no stirrups (a rib's span needing none, a T's web set left empty) has no row and no mark
// in the schedule, so the section labels it not at all rather than with mark 0; the set that has stirrups keeps
// its label.
TEST_F(BeamSectionTest, AStirrupSetWithoutStirrupsGetsNoLabel)
{
    struct Case {
        int16_t type;
        std::array<float, 5> dims;
        int emptySet;
        std::vector<std::string> labels;   // the stirrup labels left
    };
    const std::vector<Case> cases = {
        {1, {0, 0, 30, 0, 60}, 1, {}},
        {2, {0, 60, 30, 70, 15}, 2, {Sign(182) + "8@15.9 L=172"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        structure::BeamRecord b = Beam("B1", c.type, c.dims, 0);
        for (int s = 1; s <= 2; ++s) b.StirrupLegs(s, c.emptySet) = 0;
        writeBeams({b});
        detailtest::TextLog log;
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        std::vector<std::string> labels;
        for (const auto& e : log.entries())
            if (e.text.find('@') != std::string::npos) labels.push_back(e.text);
        EXPECT_EQ(labels, c.labels);
        EXPECT_TRUE(log.find(c.emptySet == 1 ? "7" : "8").empty());   // no ring with the empty set's mark
    }
}

TEST_F(BeamSectionTest, DimensionFiguresAreCutToTheMaskOfTheUnitSystem)
{
    for (auto [units, width, depth] :
         std::vector<std::tuple<int16_t, std::string, std::string>>{{1, "30", "60"}, {2, "30.7", "60.0"}}) {
        state::Project.UnitSystem = units;
        writeBeams({Beam("B1", 1, {0, 0, 30.75f, 0, 60}, 0)});
        detailtest::TextLog log;
        surfaceKind = SurfaceKind::Measure;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_EQ(log.find(width).size(), 1u) << units;
        EXPECT_EQ(log.find(depth).size(), 1u) << units;
    }
}

TEST_F(BeamSectionTest, DefaultsAreWrittenBackAndMeasuringGivesTheBoxOfLinesAndTextPointsPlusAMargin)
{
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}, 7)});
    writeBars("B1", {Bar(1, 2, 3, 16, {1, 13}), Bar(2, 6, 2, 20, {1.5f, 12.5f}), Bar(3, 1, 2, 12, {2, 9})});
    drawing::Fonts.defaultSlot = 3;
    SectionArgs a = Args("  b1 ", 1, 0);
    a.scale = 0;
    a.fontSlot = 0;
    a.slabName = " s1";
    detailtest::TextLog log;
    surfaceKind = SurfaceKind::Measure;
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
    EXPECT_EQ(a.scale, 20);
    EXPECT_EQ(a.fontSlot, 3);
    EXPECT_EQ(a.cutPosition, 300);
    EXPECT_EQ(a.elementName, "b1");
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
    // The same call on the picture: the box of every polyline and every text insertion point.
    drawing::Extents box;
    for (const auto& c : recorder.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && std::fabs(c.pen.widthMm - 0.254f) > 1e-4)
            for (const auto& p : c.points) box.extend(static_cast<float>(p.x), static_cast<float>(p.y));
    EXPECT_TRUE(box.isEmpty());   // nothing drawn while measuring
    std::vector<detailtest::DrawnText> texts = log.entries();
    log.clear();
    surfaceKind = SurfaceKind::SheetPicture;
    SectionArgs b = a;
    details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), b);
    // Measured: the whole of what the same call hands a surface, plus the margin.
    drawing::RecordingSurface direct;   // keeps its texts to itself: the log holds the picture's
    SectionArgs c = a;
    details::DrawBeamSection(drawing::EditorValuesOn(direct), c);
    const drawing::Extents whole = detailtest::WholeBox(direct);
    EXPECT_NEAR(a.outWidth, whole.xmax - whole.xmin + 3.5, 1e-4);
    EXPECT_NEAR(a.outHeight, whole.ymax - whole.ymin + 3.5, 1e-4);
    // The texts were the same on both targets.
    ASSERT_EQ(texts.size(), log.entries().size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].text, log.entries()[i].text);
}

TEST_F(BeamSectionTest, ASectionThatCannotBeDrawnMeasuresZeroAndLeavesRecordingOff)
{
    structure::BeamRecord odd = Beam("B2", 9, {0, 0, 30, 0, 60});
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}), odd});
    struct Case {
        const char* slab;
        const char* beam;
        int16_t span;
    };
    for (const Case& c : {Case{"S1", "B2", 1}, Case{"S1", "NONE", 1}, Case{"S9", "B1", 1}, Case{"", "B1", 1},
                          Case{"S1", "B1", 0}, Case{"S1", "B1", 31}}) {
        SCOPED_TRACE(std::string(c.slab) + "/" + c.beam);
        surfaceKind = SurfaceKind::Measure;
        SectionArgs a = Args(c.beam, c.span);
        a.slabName = c.slab;
        a.outHeight = a.outWidth = 99;
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        EXPECT_EQ(a.outHeight, 0);
        EXPECT_EQ(a.outWidth, 0);
        EXPECT_EQ(drawing::Drawing.recordExtents, 0);
    }
}

TEST_F(BeamSectionTest, TheSameSectionOnThePictureAndOnAnIdentityPlotHasTheSameLines)
{
    for (int16_t type : {1, 2, 3, 5, 6, 7}) {
        SCOPED_TRACE(type);
        writeBeams({Beam("B1", type, {0, 60, 30, 70, 15}, 2, type >= 5 ? 2 : 1)});
        writeBars("B1", {Bar(1, 2, 3, 16, {1, 13}), Bar(2, 6, 2, 20, {1.5f, 12.5f}), Bar(3, 5, 2, 12, {2, 9})});
        recorder.reset();
        surfaceKind = SurfaceKind::SheetPicture;
        SectionArgs a = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        const auto onPicture = PolylinesOf(recorder);
        RecordingPlot plot;
        surfaceKind = SurfaceKind::PlotDevice;
        SectionArgs b = Args("B1");
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), b);
        // The plot also has the circles (41-point polylines and spokes) and marks; the picture's polylines come
        // first within the same order on the plot once those are left out.
        std::vector<Polyline> onPlot;
        for (const auto& p : plot.polylines())
            if (p.size() != 41) onPlot.push_back(p);
        std::size_t j = 0;
        for (const auto& p : onPicture) {
            while (j < onPlot.size() && !SamePolyline(onPlot[j], p, 1e-4)) ++j;
            EXPECT_LT(j, onPlot.size()) << "picture polyline not on the plot, first point " << p[0].x << "," << p[0].y;
            ++j;
        }
        EXPECT_FALSE(onPicture.empty());
    }
}

// A detail's labels are handed on, emptied, to the detail drawn after it: a crowded section drawn after another
// crowded one puts every text and leader where it puts them as the first detail drawn in a thread of its own.
TEST_F(BeamSectionTest, ASectionDrawnAfterAnotherPlacesItsLabelsAsTheFirstDetailDrawnDoes)
{
    writeBeams({Beam("B1", 1, {0, 60, 30, 70, 15}, 2), Beam("B2", 5, {0, 60, 30, 70, 15}, 2, 2)});
    for (const char* name : {"B1", "B2"})
        writeBars(name, {Bar(1, 2, 3, 16, {1, 13}), Bar(2, 6, 2, 20, {1.5f, 12.5f}), Bar(3, 5, 2, 12, {2, 9}),
                         Bar(4, 1, 4, 14, {1, 13}), Bar(5, 2, 2, 10, {3, 11})});
    surfaceKind = SurfaceKind::SheetPicture;
    struct Drawn {
        std::vector<Polyline> lines;
        std::vector<DrawnText> texts;
    };
    const auto draw = [&](const char* name) {
        recorder.reset();
        TextLog log;
        SectionArgs a = Args(name);
        details::DrawBeamSection(drawing::EditorValuesOn(On(surfaceKind)), a);
        return Drawn{PolylinesOf(recorder), log.entries()};
    };
    Drawn first;
    std::thread([&] { first = draw("B1"); }).join();
    draw("B2");
    const Drawn after = draw("B1");
    ASSERT_FALSE(first.texts.empty());
    ASSERT_EQ(after.texts.size(), first.texts.size());
    for (std::size_t i = 0; i < first.texts.size(); ++i) {
        EXPECT_EQ(after.texts[i].text, first.texts[i].text) << i;
        EXPECT_EQ(after.texts[i].x, first.texts[i].x) << first.texts[i].text;
        EXPECT_EQ(after.texts[i].y, first.texts[i].y) << first.texts[i].text;
    }
    ASSERT_EQ(after.lines.size(), first.lines.size());
    for (std::size_t i = 0; i < first.lines.size(); ++i) EXPECT_TRUE(SamePolyline(after.lines[i], first.lines[i], 0)) << i;
}
