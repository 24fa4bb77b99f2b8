// The beam editor's panel visibility by tab, mode and kind, the load position presets, the box values, and the
// two design pictures drawn through a recording surface.
#include "beams/DesignPictures.h"
#include "beams/EditorPanels.h"
#include "beams/StructurePicture.h"
#include "drawing/RecordingSurface.h"
#include "state/Prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using beams::LengthBoxPlace;
using beams::PanelFocus;
using structure::BeamRecord;

TEST(EditorPanels, VisibilityByTabModeAndKind)
{
    struct Row {
        beams::PanelInputs in;
        bool sup, values, second, all, change, spanLength;
        int section;
        LengthBoxPlace place;
        int unitLine;
        PanelFocus focus;
    };
    using L = LengthBoxPlace;
    using F = PanelFocus;
    const Row rows[] = {
        // Joints: a support in add mode shows its data with the length box inside; no check, no change.
        {{1, 1, 2, 1, 2, 1}, true, false, false, false, false, false, 0, L::SupportPanel, 0, F::JointName},
        // Delete mode offers only the apply-to-all check, without a change command.
        {{1, 2, 2, 1, 2, 1}, false, false, false, true, false, false, 0, L::SupportPanel, 0, F::None},
        {{1, 3, 2, 1, 2, 1}, true, false, false, true, true, false, 0, L::SupportPanel, 0, F::JointName},
        // A free joint: the length box in the joint panel; change mode offers nothing to change.
        {{1, 3, 1, 1, 2, 1}, false, false, false, false, false, false, 0, L::JointPanel, 0, F::LengthBox},
        {{1, 2, 1, 1, 2, 1}, false, false, false, true, false, false, 0, L::JointPanel, 0, F::None},
        // Spans: the clear length, its tick and the change command only in change mode.
        {{2, 1, 2, 2, 2, 1}, false, false, false, true, false, false, 2, L::Unchanged, 0, F::SectionFirstBox},
        {{2, 3, 2, 3, 2, 1}, false, false, false, true, true, true, 3, L::Unchanged, 0, F::SectionFirstBox},
        {{2, 2, 2, 4, 2, 1}, false, false, false, true, false, false, 0, L::Unchanged, 0, F::None},
        // Loads: a uniform load leaves the length box where it was; units t/m (prompt 59) or t (prompt 60).
        {{3, 1, 2, 1, 2, 1}, false, true, false, true, false, false, 0, L::Unchanged, 503 + 59, F::LoadValue},
        // Dead and live loads apart: the second value box; a point load takes the length box.
        {{3, 1, 2, 1, 1, 2}, false, true, true, false, false, false, 0, L::LoadPanel, 503 + 60, F::LoadValue},
        {{3, 2, 2, 1, 1, 3}, false, false, false, true, false, false, 0, L::LoadPanel, 0, F::None},
        {{3, 3, 2, 1, 3, 1}, false, true, false, false, true, false, 0, L::LoadPanel, 503 + 60, F::LoadValue},
        {{3, 3, 2, 1, 2, 2}, false, true, true, true, true, false, 0, L::Unchanged, 503 + 59, F::LoadValue},
    };
    for (const Row& r : rows) {
        const beams::PanelVisibility v = beams::PanelsFor(r.in);
        SCOPED_TRACE(testing::Message() << "tab " << r.in.tab << " mode " << r.in.mode << " joint " << r.in.jointKind
                                        << " shape " << r.in.spanShape << " load " << r.in.loadKind << " cases "
                                        << r.in.loadModeCopy);
        EXPECT_EQ(v.jointPanel, r.in.tab == 1);
        EXPECT_EQ(v.spanPanel, r.in.tab == 2);
        EXPECT_EQ(v.loadPanel, r.in.tab == 3);
        EXPECT_EQ(v.supportPanel, r.sup);
        EXPECT_EQ(v.loadValues, r.values);
        EXPECT_EQ(v.secondLoadValue, r.second);
        EXPECT_EQ(v.allCheck, r.all);
        EXPECT_EQ(v.changeButton, r.change);
        EXPECT_EQ(v.spanLength, r.spanLength);
        EXPECT_EQ(v.sectionPanel, r.section);
        EXPECT_EQ(v.lengthBox, r.place);
        EXPECT_EQ(v.unitLine, r.unitLine);
        EXPECT_EQ(v.focus, r.focus);
    }
}

TEST(EditorPanels, PageDownPresetsCycleThroughTheSpan)
{
    // Span 1 of length 600 between 40 cm supports.
    BeamRecord b;
    b.JointCount = 2;
    b.JointCoords(1, 1) = 100;
    b.JointCoords(2, 1) = 700;
    b.SpanLength(1) = 600;
    b.SupportWidth(1) = 40;
    b.SupportWidth(2) = 40;
    struct Row {
        int kind;
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        // Concentrated: 1, (600 - 20) / 2 = 290, 600 - 20 - 20 = 560, then 1 again.
        {1, {"1", "290", "560", "1"}},
        // Triangle: the left joint's centre -20, 290, the right joint's centre 600 - 20 = 580.
        {3, {"-20", "290", "580", "-20"}},
    };
    for (const Row& r : rows) {
        int counter = 0;
        for (const std::string& want : r.texts) EXPECT_EQ(beams::LoadPositionPreset(b, 1, r.kind, counter), want);
    }
    int counter = 0;
    EXPECT_EQ(beams::LoadPositionPreset(b, 1, 2, counter), "");   // uniform: no preset
    EXPECT_EQ(beams::LoadPositionPreset(b, 0, 1, counter), "");   // no span selected
    EXPECT_EQ(counter, 0);
}

TEST(EditorPanels, BoxValues)
{
    EXPECT_FLOAT_EQ(beams::BoxValue("25.5"), 25.5f);
    EXPECT_FLOAT_EQ(beams::BoxValue("1.2.3"), 1.2f);
    EXPECT_FLOAT_EQ(beams::BoxValue("5-"), 5.0f);
    EXPECT_FLOAT_EQ(beams::BoxValue(""), 0.0f);
}

namespace {

// Two spans of 400 from x0 = 100: joint 1 as given, joint 2 a 30 cm support, joint 3 as given.
BeamRecord TwoSpans(int firstKind, int lastKind)
{
    BeamRecord b;
    b.JointCount = 3;
    for (int j = 1; j <= 3; ++j) {
        b.JointCoords(j, 1) = 100 + 400.0f * (j - 1);
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
    }
    b.JointKind(1) = static_cast<int16_t>(firstKind);
    b.JointKind(3) = static_cast<int16_t>(lastKind);
    if (firstKind == structure::JointFree) b.SupportWidth(1) = 0;
    if (lastKind == structure::JointFree) b.SupportWidth(3) = 0;
    for (int i = 1; i <= 2; ++i) {
        b.SpanLength(i) = 400;
        b.SpanMoments(i, 1) = 160;        // the extreme 160 cm from the left joint
        b.SpanMoments(i, 2) = -450000;    // 4.5 t.m sagging
        b.JointDesignData(i, 2) = 0.0123f;
        b.JointDesignData2(i, 2) = 7.25f;
    }
    b.MinSteelRatio = 0.0035f;
    b.MaxSteelRatio = 0.0160f;
    return b;
}

beams::DesignOutcome Outcome(int spanTwoPass)
{
    beams::DesignOutcome o;
    o.status = beams::DesignStatus::Designed;
    o.jointMoment = {100000, 800000, 200000};
    o.spanCapacity = {12.34, 3.21};
    o.jointCapacity = {11.0, 22.0, 33.0};
    o.spanPass = {1, spanTwoPass};
    o.jointPass = {1, 1, 1};
    o.spanAs = {4.5, 5.5};
    o.spanAsComp = {0, 0};
    o.jointAs = {1.25, 6.75, 2.0};
    o.jointAsComp = {0, 0, 0};
    o.spanDesigned = {1, 1};
    o.jointDesigned = {1, 1, 1};
    return o;
}

state::PromptArray Prompts()
{
    state::PromptArray p(141);
    for (int k = 1; k <= 140; ++k) p[static_cast<std::size_t>(k)] = "P" + std::to_string(k);
    return p;
}

// The picture is laid out so that one user unit is one pixel: width L + x0 + 200 = 1100, height 100.
beams::DesignPictureFrame Frame(drawing::RecordingSurface& s) { return {&s, 1100, 100}; }

std::vector<drawing::RecordingSurface::Call> Texts(const drawing::RecordingSurface& s, const std::string& t)
{
    std::vector<drawing::RecordingSurface::Call> out;
    for (const auto& c : s.calls())
        if (c.op == drawing::RecordingSurface::Op::Text && c.text == t) out.push_back(c);
    return out;
}

// The vertical lines drawn at x (a tick or a support face).
int LinesAt(const drawing::RecordingSurface& s, double x)
{
    int n = 0;
    for (const auto& c : s.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.points.size() == 2 && std::abs(c.points[0].x - x) < 1e-6 &&
            std::abs(c.points[1].x - x) < 1e-6)
            ++n;
    return n;
}

} // namespace

TEST(DesignPictures, TicksPositionsAndCapacityColours)
{
    drawing::RecordingSurface s;
    const BeamRecord b = TwoSpans(structure::JointSupport, structure::JointSupport);
    const std::string caption = beams::DrawMomentPicture(Frame(s), b, Outcome(0), Prompts());
    EXPECT_EQ(caption, "P13");
    // Support faces at x -/+ w/2 of every joint; red extreme ticks at x(i) + 160.
    for (double x : {85.0, 115.0, 485.0, 515.0, 885.0, 915.0}) EXPECT_EQ(LinesAt(s, x), 1) << x;
    for (double x : {260.0, 660.0}) EXPECT_EQ(LinesAt(s, x), 1) << x;
    EXPECT_EQ(LinesAt(s, 100), 0);
    // The blue axis from x0 to x0 + L at half height.
    bool axis = false;
    for (const auto& c : s.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline && c.points.size() == 2 && c.points[0].x == 100 &&
            c.points[1].x == 900 && c.points[0].y == 50)
            axis = c.pen.color == beams::PaletteColor(1);
    EXPECT_TRUE(axis);
    // Sagging 4.5 t.m printed below the axis; the support moment 8 t.m of joint 2 above it.
    ASSERT_EQ(Texts(s, "4.5").size(), 2u);
    EXPECT_GT(Texts(s, "4.5")[0].points[0].y, 50);
    ASSERT_EQ(Texts(s, "8").size(), 1u);
    EXPECT_LT(Texts(s, "8")[0].points[0].y, 50);
    // Within the capacity: blue; over it: light red.
    ASSERT_EQ(Texts(s, "12.34").size(), 1u);
    EXPECT_EQ(Texts(s, "12.34")[0].pen.color, beams::PaletteColor(1));
    ASSERT_EQ(Texts(s, "3.21").size(), 1u);
    EXPECT_EQ(Texts(s, "3.21")[0].pen.color, beams::PaletteColor(12));
    // Pinned end joints: no capacity text; the interior joint has one.
    EXPECT_TRUE(Texts(s, "11").empty());
    EXPECT_TRUE(Texts(s, "33").empty());
    EXPECT_EQ(Texts(s, "22").size(), 1u);
    // The pinned ends keep their moment texts (1 and 2 t.m).
    EXPECT_EQ(Texts(s, "1").size(), 1u);
    EXPECT_EQ(Texts(s, "2").size(), 1u);
}

TEST(DesignPictures, FreeEndsHaveOneTickAndNoTextsAndCodeTwoDrawsOnlyTheMinimumRatio)
{
    drawing::RecordingSurface s;
    // A cantilever on the left: joint 1 free.
    BeamRecord b = TwoSpans(structure::JointFree, structure::JointSupport);
    beams::DrawMomentPicture(Frame(s), b, Outcome(1), Prompts());
    EXPECT_EQ(LinesAt(s, 100), 1);   // a single tick at the free end
    EXPECT_TRUE(Texts(s, "1").empty()) << "no moment text at the free end";
    EXPECT_TRUE(Texts(s, "12.34").empty()) << "no capacity of the cantilever span";

    for (int code : {1, 2}) {
        drawing::RecordingSurface t;
        beams::DrawSteelPicture(Frame(t), TwoSpans(structure::JointSupport, structure::JointSupport), Outcome(1),
                                Prompts(), code);
        bool minLine = false, maxLine = false;
        for (const auto& c : t.calls()) {
            if (c.op != drawing::RecordingSurface::Op::Text) continue;
            if (c.text.rfind("P19", 0) == 0) minLine = c.text.find(".35") != std::string::npos;
            if (c.text.rfind("P20", 0) == 0) maxLine = true;
        }
        EXPECT_TRUE(minLine) << code;
        EXPECT_EQ(maxLine, code == 1) << code;
        // Span ratios 1.23 % (blue) and depths 7.2 (green) at mid-span; pinned ends carry no support ratios.
        ASSERT_EQ(Texts(t, "1.23").size(), 2u);
        EXPECT_EQ(Texts(t, "1.23")[0].pen.color, beams::PaletteColor(1));
        ASSERT_EQ(Texts(t, "7.2").size(), 2u);
        EXPECT_EQ(Texts(t, "7.2")[0].pen.color, beams::PaletteColor(2));
        // The steel areas: spans below the axis (sagging), joints above it (a = 100 / 3).
        ASSERT_EQ(Texts(t, "6.75").size(), 1u);
        EXPECT_LT(Texts(t, "6.75")[0].points[0].y, 100.0 / 3);
        ASSERT_EQ(Texts(t, "4.5").size(), 1u);
        EXPECT_GT(Texts(t, "4.5")[0].points[0].y, 100.0 / 3);
    }
}

TEST(DesignPictures, NumberTexts)
{
    EXPECT_EQ(beams::DesignMomentText(-1012500), "10.13");   // Int((-10.125 + .0005) * 100) / 100 = -10.13
    EXPECT_EQ(beams::DesignMomentText(450000), "4.5");
    EXPECT_EQ(beams::DesignCapacityText(3.216), "3.21");
    EXPECT_EQ(beams::DesignSteelText(4.496), "4.5");
    EXPECT_EQ(beams::DesignRatioText(0.0123), "1.23");
    EXPECT_EQ(beams::DesignDepthText(7.25), "7.2");          // the mask cuts, never rounds
}
