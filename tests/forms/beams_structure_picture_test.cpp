// The beam editor's structure picture rendered on an image (the picture the editor window will show), saved as an
// artifact to look at.
#include "beams/BeamEditor.h"
#include "beams/StructurePicture.h"
#include "drawing/PainterSurface.h"
#include "tests/engine/beams_fixture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Three supports (fixed, hinged, column) and a free end, T and rectangle sections, every kind of load.
structure::BeamRecord SampleBeam()
{
    structure::BeamRecord b = beamtest::MakeBeam({400, 350, 150});
    const float widths[] = {30, 40, 30, 0};
    for (int j = 1; j <= 4; ++j) {
        b.JointCoords(j, 2) = 150;
        b.SupportWidth(j) = widths[j - 1];
    }
    b.SupportFixity(1) = structure::FixityFixed;
    b.JointKind(3) = structure::JointSpring;
    b.JointKind(4) = structure::JointFree;
    b.SupportFixity(4) = 0;
    b.JointName(4) = "";
    for (int s = 1; s <= 3; ++s) beams::SpanFaces(b, s, b.SpanLine(s, 1), b.SpanLine(s, 3));
    b.SectionType(2) = 2;
    b.SectionDims(2, 1) = 80;
    b.SectionDims(2, 2) = 25;
    b.SectionDims(2, 3) = 60;
    b.SectionDims(2, 4) = 12;
    beamtest::AddUniform(b, 1, 25);
    beamtest::AddPoint(b, 2, 1, 4000, 120);
    b.SpanLoadKinds(2, 4) = structure::LoadTriangle;
    b.SpanLoads(2, 4, structure::LoadTotal) = 15;
    b.SpanLoadPositions(2, 4) = 250;
    b.JointLoadKind(4) = 1;
    b.JointLoad(4) = 2000;
    return b;
}

} // namespace

TEST(BeamStructurePicture, RendersABeamOnAnImage)
{
    const structure::BeamRecord b = SampleBeam();
    beams::EditorView v;
    v.WorldLength = 1100;
    v.setFullWindow();
    v.setPictureSize(880, 300);
    v.setNormal();
    drawing::PainterSurface image(QSize(880, 300), std::make_shared<drawing::PixelMapping>());
    beams::StructurePicture pic(image, v, b, 1);
    EXPECT_EQ(pic.RedrawStructure(5), 3);
    // A measured font: the height of the label unit lies between 8 and 20 pixels.
    const float h = pic.TextHeight("1234ACFDET");
    EXPECT_GT(h, 8);
    EXPECT_LT(h, 20);

    const QImage img = image.image();
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    ASSERT_TRUE(img.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/beam_structure_picture.png"));

    // The background is white; the dimension line of span 1 runs blue along the axis (y 150 -> pixel 150)
    // between the faces 115 and 480 (pixels 92 .. 384 at 1.25 cm a pixel).
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(255, 255, 255));
    const int axis = static_cast<int>(v.BeamYToScreen(150));
    EXPECT_EQ(axis, 150);
    EXPECT_EQ(QColor(img.pixel(static_cast<int>(v.BeamXToScreen(300)), axis)), QColor(0, 0, 128));
    // The uniform block's top (25 cm high on y + 10) is dark red at the middle of span 1.
    const int top = static_cast<int>(v.BeamYToScreen(150 + 10 + 25));
    EXPECT_EQ(QColor(img.pixel(static_cast<int>(v.BeamXToScreen(300)), top)), QColor(128, 0, 0));
    // The hinged support's triangle hangs below joint 2: its base 8 pixels under the axis.
    const int x2 = static_cast<int>(v.BeamXToScreen(500));
    EXPECT_EQ(QColor(img.pixel(x2, axis + 8)), QColor(0, 0, 0));
}
