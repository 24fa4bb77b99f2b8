// A placed detail reaches the screen (the sheet's redraw) and the plot by one reading of its item: both hand the
// drawing the same call, even for stored values that are odd (an index beyond a 16-bit whole number or no number
// at all, halves, names padded with blanks), and both outline it with the same points.
#include "details_test_support.h"

#include "details/LocatedDetailPlot.h"
#include "details/LocatedItems.h"
#include "drawing/AttributeRows.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "sheets/redraw/SheetRedraw.h"
#include "located_calls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

std::string Written(const details::SectionArgs& c, int16_t neckFlag)
{
    std::ostringstream o;
    o << c.originX << " " << c.originY << " [" << c.slabName << "] [" << c.elementName << "] " << c.index << " ["
      << c.label << "] " << c.cutPosition << " " << c.outHeight << " " << c.outWidth << " " << c.scale << " "
      << c.fontSlot << " " << neckFlag;
    return o.str();
}

std::string Written(const details::ElevationCall& c)
{
    std::ostringstream o;
    o << c.x << " " << c.y << " [" << c.slab << "] [" << c.beam << "] " << c.scale << " " << c.fontSlot;
    return o.str();
}

std::string Written(const details::MainRibCall& c)
{
    std::ostringstream o;
    o << c.x << " " << c.y << " [" << c.slab << "] [" << c.label << "] " << c.height << " " << c.width << " " << c.scale
      << " " << c.fontSlot << " " << c.topBarMark << " " << c.bottomBarMark << " " << c.stirrupMark << " " << c.meshMark;
    return o.str();
}

std::string Written(const details::LocatedCall& c)
{
    if (c.kind == 10) return Written(c.elevation);
    if (c.kind == 14) return Written(c.mainRib);
    return Written(*details::SectionOf(c), c.kind == 16 || c.kind == 18 ? c.column.neckFlag : 0);
}

class LocatedItemsTest : public DetailTest {
protected:
    static void Redraw(int16_t kind)
    {
        sheets::redraw::RedrawLocatedItems(sheets::Editor.picture, static_cast<sheets::records::ItemKind>(kind), 3);
    }
    static sheets::records::SheetItemRecord Placed(int16_t kind, std::vector<float> fields)
    {
        sheets::records::SheetItemRecord it = Item(kind, {{10, 20}, {30, 20}, {30, 5}, {10, 5}, {10, 20}});
        it.name1 = "  B1      ";
        it.name2 = " S1   ";
        it.name3 = "A-A        ";
        it.fontSlot = 2;
        for (std::size_t i = 0; i < fields.size(); ++i) it.x[6 + i] = fields[i];
        return it;
    }
    // The same calls on two surfaces: what they drew, where, in which pen, with which text.
    static void ExpectSameDrawing(const std::vector<drawing::RecordingSurface::Call>& a,
                                  const std::vector<drawing::RecordingSurface::Call>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].op, b[i].op);
            EXPECT_EQ(a[i].pen.number, b[i].pen.number);
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_DOUBLE_EQ(a[i].radius, b[i].radius);
            ASSERT_EQ(a[i].points.size(), b[i].points.size());
            for (std::size_t k = 0; k < a[i].points.size(); ++k) EXPECT_TRUE(detailtest::Near(a[i].points[k], b[i].points[k]));
        }
    }
};

TEST_F(LocatedItemsTest, TheScreenAndThePlotHandEveryKindsDrawingTheSameCall)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int16_t kind;
        std::vector<float> fields;   // X(6) onward
        std::string call;            // what both routes hand the drawing
    };
    // Worked by hand: names trimmed; an index beyond 32767 or no number names no span or group (0), a half goes
    // to the even number; an elevation's point lies 1.5 below the item's first point.
    for (const Case& c : {
             Case{"elevation", 10, {50}, "10 18.5 [S1] [B1] 50 2"},
             Case{"section, plain", 11, {2, 150, 12, 18, 25}, "10 20 [S1] [B1] 2 [A-A] 150 12 18 25 2 0"},
             Case{"section, index out of range", 11, {40000, 0, 12, 18, 25}, "10 20 [S1] [B1] 0 [A-A] 0 12 18 25 2 0"},
             Case{"column, index no number", 16, {nan, 0, 12, 18, 20}, "10 20 [S1] [B1] 0 [A-A] 0 12 18 20 2 0"},
             Case{"column, group 2", 16, {2, 0, 12, 18, 20}, "10 20 [S1] [B1] 2 [A-A] 0 12 18 20 2 0"},
             Case{"footing, index a half", 17, {2.5f, 0, 12, 18, 40}, "10 20 [S1] [B1] 2 [A-A] 0 12 18 40 2 0"},
             Case{"main rib, marks halves", 14, {12, 18, 20, 2.5f, 3.5f, 7, 4.5f},
                  "10 20 [S1] [A-A] 12 18 20 2 2 4 7 4"},
         }) {
        SCOPED_TRACE(c.what);
        const sheets::records::SheetItemRecord item = Placed(c.kind, c.fields);
        // The one reading both routes take.
        EXPECT_EQ(Written(details::LocatedCallOf(item)), c.call);
    }
    // Both routes draw what the kind's drawing draws for that call: a column of group 2 of slab S1, which has
    // something to draw (group 1 is another size).
    detailtest::WriteColumnGroups("S1", {detailtest::RectangularGroup("C1", 30, 30), detailtest::RectangularGroup("C2", 60, 30)}, {});
    const sheets::records::SheetItemRecord column = Placed(16, {2, 0, 12, 18, 20});
    details::ColumnSectionArgs byHand;
    static_cast<details::SectionArgs&>(byHand) = SectionArgsOf(10, 20, "S1", "B1", 2, "A-A", 0, 12, 18, 20, 2);

    // The screen: the redraw's outline, then the drawing as the editor's redraw draws it.
    WriteSheet({column});
    recorder.reset();
    {
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext redraw = drawing::EditorContextOn(picture);
        redraw.purpose = drawing::DetailPurpose::SheetRedraw;
        details::ColumnSectionArgs call = byHand;
        details::DrawColumnSection(redraw, call);
    }
    const auto expectedOnScreen = recorder.drawCalls();
    ASSERT_FALSE(expectedOnScreen.empty());
    recorder.reset();
    Redraw(16);
    auto onScreen = recorder.drawCalls();
    ASSERT_FALSE(onScreen.empty());
    EXPECT_EQ(onScreen.front().points.size(), 5u);   // the outline
    onScreen.erase(onScreen.begin());
    ExpectSameDrawing(onScreen, expectedOnScreen);

    // The plot, its outline row off: the drawing for the plot purpose on the pass's detail surface.
    detailtest::RecordingPlot expected;
    expected.details->setAttributeRow(drawing::AttrRow::ColumnOutline);
    drawing::DrawContext forPlot = drawing::EditorValuesOn(*expected.details);
    forPlot.purpose = drawing::DetailPurpose::Plot;
    details::ColumnSectionArgs call = byHand;
    details::DrawColumnSection(forPlot, call);
    ASSERT_FALSE(expected.vertices.empty());
    drawing::Drawing.attributes[drawing::AttrRow::ColumnOutline][1] = 0;
    detailtest::RecordingPlot plotter;
    details::PlotLocatedDetail(column, drawing::EditorValuesOn(*plotter.details));
    EXPECT_TRUE(detailtest::SameVertices(plotter.vertices, expected.vertices));
}

// A column neck (kind 18), which the plot has always drawn, is drawn on the screen as the plot draws it: the
// sheet's redraw of the item and the plot's drawing of it, handed the same kind of picture, put the same calls on
// it (the neck group of the necks' file, in its neck form), and the full redraw outlines it with the rest.
TEST_F(LocatedItemsTest, AColumnNeckIsDrawnOnTheScreenAsThePlotDrawsIt)
{
    detailtest::WriteColumnGroups("S1", {}, {detailtest::RectangularGroup("N1", 40, 30), detailtest::RectangularGroup("N2", 60, 30)});
    const sheets::records::SheetItemRecord neck = Placed(18, {2, 0, 12, 18, 20});
    WriteSheet({neck});

    drawing::RecordingSurface byTheRedraw;
    sheets::redraw::RedrawLocatedItems(&byTheRedraw, sheets::records::KindNeckSection, 3);
    auto onScreen = byTheRedraw.drawCalls();
    ASSERT_FALSE(onScreen.empty());
    EXPECT_EQ(onScreen.front().points.size(), 5u);   // the outline, in the item's pen
    EXPECT_EQ(onScreen.front().pen.number, 3);
    onScreen.erase(onScreen.begin());

    // The plot's drawing of the item, its outline row off, on a picture of its own.
    drawing::Drawing.attributes[drawing::AttrRow::ColumnOutline][1] = 0;
    drawing::RecordingSurface byThePlot;
    {
        drawing::SheetPictureSurface picture(&byThePlot);
        details::PlotLocatedDetail(neck, drawing::EditorContextOn(picture));
    }
    const auto plotted = byThePlot.drawCalls();
    // A neck of the necks' file in its neck form: its outline starts at the item's point, unshifted.
    const auto lines = detailtest::PolylinesOf(byThePlot);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(detailtest::Near(lines[0][0], {10, 20}));
    EXPECT_GT(plotted.size(), 10u);
    ExpectSameDrawing(onScreen, plotted);

    // The sheet's full redraw draws it with the other located kinds.
    drawing::Drawing.attributes[drawing::AttrRow::ColumnOutline][1] = 1;
    recorder.reset();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    const auto whole = recorder.drawCalls();
    const auto same = [](const drawing::RecordingSurface::Call& a, const drawing::RecordingSurface::Call& b) {
        if (a.op != b.op || a.pen.number != b.pen.number || a.text != b.text || a.points.size() != b.points.size())
            return false;
        for (std::size_t k = 0; k < a.points.size(); ++k)
            if (!detailtest::Near(a.points[k], b.points[k])) return false;
        return true;
    };
    EXPECT_NE(std::search(whole.begin(), whole.end(), plotted.begin(), plotted.end(), same), whole.end());
}

TEST_F(LocatedItemsTest, TheScreenAndThePlotOutlineAnItemThroughTheSamePoints)
{
    // Each kind's outline row on: the plot draws the outline in that row's pen, the screen in the item's.
    for (int16_t kind : {10, 11, 14, 16, 17, 18}) {
        SCOPED_TRACE(kind);
        const details::LocatedKind* entry = details::LocatedKindOf(kind);
        ASSERT_NE(entry, nullptr);
        ASSERT_GT(drawing::Drawing.attributes[entry->outlineRow][1], 0);
        const sheets::records::SheetItemRecord item = Placed(kind, {1, 0, 12, 18, 20});
        WriteSheet({item});
        recorder.reset();
        Redraw(kind);
        const auto onScreen = detailtest::PolylinesOf(recorder);
        detailtest::RecordingPlot plotter;
        details::PlotLocatedDetail(item, drawing::EditorValuesOn(*plotter.details));
        const auto onPlot = plotter.polylines();
        ASSERT_EQ(onScreen.size(), 1u);
        ASSERT_EQ(onPlot.size(), 1u);
        ASSERT_EQ(onScreen[0].size(), 5u);
        ASSERT_EQ(onPlot[0].size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(onScreen[0][i].x, onPlot[0][i].x, 1e-4);
            EXPECT_NEAR(onScreen[0][i].y, onPlot[0][i].y, 1e-4);
        }
    }
    // The table holds the located kinds the sheet file names, and no other.
    for (int16_t kind = 0; kind <= 20; ++kind)
        EXPECT_EQ(details::LocatedKindOf(kind) != nullptr, sheets::records::IsLocatedDetailKind(kind)) << kind;
}

} // namespace
