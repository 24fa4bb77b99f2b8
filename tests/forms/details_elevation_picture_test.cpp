// A beam elevation and a main-rib section stroked with the shipped vector fonts on a sheet picture and saved for
// a look (beam_elevation.png among the test artifacts).
#include "../engine/details_beam_fixture.h"

#include "details/BeamElevation.h"
#include "details/MainRibSection.h"
#include "drawing/PainterSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Paths.h"
#include "state/Prompts.h"

#include <QDir>
#include <fstream>

// Compiles the fonts, fills the prompts and attributes, writes slab, beam and bar data through the
// fixture, then draws the elevation and the rib section on one picture. The names "S1" and "E2"
// tie the drawing calls to that data.
TEST_F(BeamSectionTest, ElevationAndMainRibDrawOnTheSheetPicture)
{
    state::Program.GeneralDirName = "GENERAL";
    platform::MakeFolder(state::Program.DriversPath());
    // Each shipped font is compiled to a file bearing its own name, so the two names put in the
    // slots below have matching files before the fonts are loaded.
    for (const std::string& name : drawing::fonts::ShippedFontNames()) {
        drawing::fonts::FontDesign d;
        std::string message;
        ASSERT_TRUE(drawing::fonts::BuildFontDesign(name, drawing::fonts::DefaultHersheyFolder(), d, message)) << message;
        const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(d);
        std::ofstream(state::Program.DriversPath() + "/" + name + ".SHX", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[2] = "NASEK1";
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    drawing::fonts::InstallDrawingHooks();
    const state::PromptTexts keep = state::Prompts;
    // The lists are sized with blank texts first, so that indexes up to 119 and 40 are valid; then
    // only three entries receive words.
    state::Prompts.Global.assign(120, "");
    state::Prompts.Graphics.assign(41, "");
    state::Prompts.Global[93] = "Beam";
    state::Prompts.Global[98] = "Scale";
    state::Prompts.Graphics[30] = "Sec.";
    for (int r = 13; r <= 19; ++r) {
        drawing::Drawing.attributes[r][1] = 1;
        // Row 13 gets 3 here and 5 in column 6; row 19 gets 9 and 11.
        drawing::Drawing.attributes[r][2] = static_cast<float>(r - 10);
        drawing::Drawing.attributes[r][3] = 0.25f;
        drawing::Drawing.attributes[r][6] = static_cast<float>(r - 8);
        drawing::Drawing.attributes[r][8] = 0.2f;
        drawing::Drawing.attributes[r][9] = 0.25f;
    }
    slab.Thickness = 25;
    slab.RibWidth = 20;
    slab.RibStirrupType = 1;
    slab.TopBarCount = 2;
    slab.TopBarDiameter = 12;
    slab.BottomBarCount = 2;
    slab.BottomBarDiameter = 14;
    slab.RibStirrupDiameter = 8;
    slab.RibStirrupSpacing = 20;
    writeSlab();

    structure::BeamRecord b = Beam("E2", 1, {0, 0, 25, 0, 50});
    b.SectionDims(2, 4) = 60;
    b.JointName(1) = "A";
    b.JointName(2) = "B";
    b.JointName(3) = "C";
    b.SectionSheetNo(1) = 1;
    b.SectionLabel(1) = "A-A";
    for (int i = 1; i <= 2; ++i) b.StirrupLegs(i, 1) = 38;
    writeBeams({b});
    // Four points trace a bar with bent ends: up from 8.6 to 9.15 at x 0.8, across to x 25.2, and
    // down again. At scale 50 the straight part is 24.4 * 50 = 1220, and with an end of 27 on each
    // side the length is 27 + 1220 + 27 = 1274. The values are entered by hand, so a change to the
    // points needs a change to these as well.
    beams::BarRecord top = detailtest::Bar(1, 2, 2, 16, {0.8f, 0.8f, 25.2f, 25.2f}, {1, 3, 0, 2});
    top.PointY(1) = top.PointY(4) = 8.6f;
    top.PointY(2) = top.PointY(3) = 9.15f;
    top.PointValues(1, 1) = 27;
    top.PointValues(1, 2) = 2;
    top.PointValues(2, 1) = 1220;
    top.PointValues(2, 2) = 3;
    top.BarLength = 1274;
    // A straight bar of two points at one height: (12.8 - 1.2) * 50 = 580, which is both its
    // segment value and its whole length.
    beams::BarRecord bottom = detailtest::Bar(2, 6, 3, 20, {1.2f, 12.8f}, {3, 0});
    bottom.PointY(1) = bottom.PointY(2) = 8.45f;
    bottom.PointValues(1, 1) = 580;
    bottom.PointValues(1, 2) = 2;
    bottom.BarLength = 580;
    writeBars("E2", {top, bottom});

    // 44 by 22 units on 1800 by 900 pixels gives about 40.9 pixels per unit both ways; the picture
    // below must have the same pixel size.
    SetView(0, 0, 44, 22, 1800, 900);
    drawing::PainterSurface picture(QSize(1800, 900));
    drawing::SheetPictureSurface screen(&picture);   // the picture as the details reach it
    const QImage blank = picture.image();
    details::ElevationCall elevation{1, 19, "S1", "E2", 50, 1};
    details::DrawBeamElevation(drawing::EditorValuesOn(screen), elevation);
    details::MainRibCall rib;
    // Placed at x 30, past the bars' last x of 25.2, on the same 44-unit sheet.
    rib.x = 30;
    rib.y = 12;
    rib.slab = "S1";
    rib.label = "MAIN RIB";
    rib.scale = 20;
    rib.fontSlot = 1;
    rib.topBarMark = 1;
    rib.bottomBarMark = 2;
    rib.stirrupMark = 3;
    rib.meshMark = 4;
    details::DrawMainRipSection(drawing::EditorValuesOn(screen), rib);
    const QImage drawn = picture.image();
    // One comparison covers both drawings together, since the blank image was taken before the
    // first and this one after the second.
    EXPECT_NE(drawn, blank);
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    EXPECT_TRUE(drawn.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/beam_elevation.png"));
    drawing::fonts::ShutDownVectorFonts();
    drawing::fonts::ResetFontCaches();
    // The prompts are global, so the texts saved before the test replaced them are put back.
    state::Prompts = keep;
}
