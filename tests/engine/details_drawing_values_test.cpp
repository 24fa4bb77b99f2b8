// A detail drawing leaves the program's drawing values as it found them: measuring a footing (as placing one
// does) draws at text-size and scale factors of 1 for its own measure, and what is drawn after it keeps its size.
#include "details_footing_fixture.h"

#include "details/DevicePrimitives.h"
#include "details/FootingSection.h"
#include "drawing/FontSlots.h"
#include "drawing/MeasuringSurface.h"

namespace {

class DrawingValuesTest : public FootingDetailTest {
protected:
    void SetUp() override
    {
        FootingDetailTest::SetUp();
        keepTextSize = drawing::Drawing.textSizeFactor;
        keepDrawScale = drawing::Drawing.drawScaleFactor;
        keepDefaultSlot = drawing::Fonts.defaultSlot;
        writeGroups({Isolated()});
    }
    void TearDown() override
    {
        drawing::Drawing.textSizeFactor = keepTextSize;
        drawing::Drawing.drawScaleFactor = keepDrawScale;
        drawing::Fonts.defaultSlot = keepDefaultSlot;
        FootingDetailTest::TearDown();
    }
    // The size of a dimension tick on the plot, whose strokes follow the text-size factor.
    static float PlottedTickSize()
    {
        detailtest::RecordingPlot plot;
        details::DrawSlashMark(*plot.details, 50, 50);
        drawing::Extents box;
        for (const auto& line : plot.polylines())
            for (const auto& p : line) box.extend(static_cast<float>(p.x), static_cast<float>(p.y));
        return box.isEmpty() ? 0.0f : box.xmax - box.xmin;
    }
    static details::SectionArgs Measured(details::SectionArgs a)
    {
        drawing::Extents box;
        drawing::MeasuringSurface measuring(&box);
        details::DrawFootingSection(drawing::EditorValuesOn(measuring), a);
        return a;
    }
    float keepTextSize = 1, keepDrawScale = 1;
    int16_t keepDefaultSlot = 1;
};

TEST_F(DrawingValuesTest, MeasuringAFootingLeavesTheSizeOfTheTicksAndTextsDrawnAfterIt)
{
    // A plot at twice the text size, on a sheet whose texts are drawn at 1.5.
    drawing::Drawing.textSizeFactor = 2;
    drawing::Drawing.drawScaleFactor = 1.5f;
    const float before = PlottedTickSize();
    ASSERT_GT(before, 0);

    const details::SectionArgs a = Measured(Args());
    EXPECT_GT(a.outWidth, 0) << "the footing was measured";

    EXPECT_FLOAT_EQ(PlottedTickSize(), before);
    EXPECT_FLOAT_EQ(drawing::Drawing.textSizeFactor, 2);
    EXPECT_FLOAT_EQ(drawing::Drawing.drawScaleFactor, 1.5f);
}

TEST_F(DrawingValuesTest, AFootingIsMeasuredAtFactorOneWhateverTheFactorsAround)
{
    // The measured frame is the same under any factors: it is the footing's, not the plot's or the sheet's.
    drawing::Drawing.textSizeFactor = 1;
    drawing::Drawing.drawScaleFactor = 1;
    const details::SectionArgs plain = Measured(Args());
    drawing::Drawing.textSizeFactor = 3;
    drawing::Drawing.drawScaleFactor = 0.5f;
    const details::SectionArgs scaled = Measured(Args());
    EXPECT_FLOAT_EQ(scaled.outWidth, plain.outWidth);
    EXPECT_FLOAT_EQ(scaled.outHeight, plain.outHeight);

    // Without a default font slot the measure takes slot 1 for itself and hands it back; the setting is left.
    drawing::Fonts.defaultSlot = 0;
    details::SectionArgs noSlot = Args();
    noSlot.fontSlot = 0;
    EXPECT_EQ(Measured(noSlot).fontSlot, 1);
    EXPECT_EQ(drawing::Fonts.defaultSlot, 0);
}

} // namespace
