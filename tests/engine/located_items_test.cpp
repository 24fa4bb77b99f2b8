// A placed detail reaches the screen (the sheet's redraw) and the plot by one reading of its item: both hand the
// drawing the same call, even for stored values that are odd (an index beyond a 16-bit whole number or no number
// at all, halves, names padded with blanks), and both outline it with the same points.
#include "details_test_support.h"

#include "details/LocatedDetailPlot.h"
#include "details/LocatedItems.h"
#include "drawing/AttributeRows.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/LocatedRedraw.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace {

std::string Written(const details::SectionCall& c)
{
    std::ostringstream o;
    o << c.x << " " << c.y << " [" << c.slab << "] [" << c.element << "] " << c.index << " [" << c.label << "] "
      << c.cut << " " << c.height << " " << c.width << " " << c.scale << " " << c.fontSlot << " " << c.neckFlag;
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
    o << c.x << " " << c.y << " [" << c.slab << "] [" << c.label << "] " << c.p1 << " " << c.p2 << " " << c.p3 << " "
      << c.fontSlot << " " << details::ItemWholeNumber(c.w1) << " " << details::ItemWholeNumber(c.w2) << " "
      << details::ItemWholeNumber(c.w3) << " " << c.w4;
    return o.str();
}

std::string Written(const details::LocatedCall& c)
{
    return c.kind == 10 ? Written(c.elevation) : c.kind == 14 ? Written(c.mainRib) : Written(c.section);
}

class LocatedItemsTest : public DetailTest {
protected:
    static void Redraw(int16_t kind)
    {
        switch (kind) {
        case 10: sheets::redraw::RedrawBeamElevations(sheets::Editor.picture, 3); break;
        case 11: sheets::redraw::RedrawBeamSections(sheets::Editor.picture, 3); break;
        case 14: sheets::redraw::RedrawMainRipSections(sheets::Editor.picture, 1, 3); break;
        case 16: sheets::redraw::RedrawColumnSections(sheets::Editor.picture, 3); break;
        default: sheets::redraw::RedrawFootingSections(sheets::Editor.picture, 3); break;
        }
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
    details::SectionCall byHand;
    byHand.x = 10;
    byHand.y = 20;
    byHand.slab = "S1";
    byHand.element = "B1";
    byHand.index = 2;
    byHand.label = "A-A";
    byHand.height = 12;
    byHand.width = 18;
    byHand.scale = 20;
    byHand.fontSlot = 2;

    // The screen: the redraw's outline, then the drawing as the editor's redraw draws it.
    WriteSheet({column});
    recorder.reset();
    {
        drawing::SheetPictureSurface picture(sheets::Editor.picture);
        drawing::DrawContext redraw(picture);
        redraw.purpose = drawing::DetailPurpose::SheetRedraw;
        details::SectionCall call = byHand;
        details::DrawColumnSectionCall(redraw, call);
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
    drawing::DrawContext forPlot(*expected.details);
    forPlot.purpose = drawing::DetailPurpose::Plot;
    details::SectionCall call = byHand;
    details::DrawColumnSectionCall(forPlot, call);
    ASSERT_FALSE(expected.vertices.empty());
    drawing::Drawing.attributes[drawing::AttrRow::ColumnOutline][1] = 0;
    detailtest::RecordingPlot plotter;
    details::PlotLocatedDetail(column, 0, *plotter.details);
    EXPECT_TRUE(detailtest::SameVertices(plotter.vertices, expected.vertices));
}

TEST_F(LocatedItemsTest, TheScreenAndThePlotOutlineAnItemThroughTheSamePoints)
{
    // Each kind's outline row on: the plot draws the outline in that row's pen, the screen in the item's.
    for (int16_t kind : {10, 11, 14, 16, 17}) {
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
        details::PlotLocatedDetail(item, 0, *plotter.details);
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
