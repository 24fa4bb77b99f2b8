// The beam and rib cross-sections of every section type, stroked with the shipped vector fonts on a sheet
// picture and saved for a look (beam_sections.png among the test artifacts).
#include "../engine/details_beam_fixture.h"

#include "drawing/PainterSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Paths.h"

#include <QDir>
#include <fstream>

// Draws one beam for each section type from 1 to 7 on a single picture. The font files are
// compiled into the drivers folder, loaded and hooked up first; the fixture's helpers then write
// the beams and bars, and each section is drawn by its beam's name. The closing calls release the
// font state, which would otherwise outlive the test.
TEST_F(BeamSectionTest, EverySectionTypeDrawsOnTheSheetPictureWithItsTexts)
{
    state::Program.GeneralDirName = "GENERAL";
    platform::MakeFolder(state::Program.DriversPath());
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
    // The program's own hooks are installed here, so texts take the same route as in normal
    // drawing. The fonts are loaded before that.
    drawing::fonts::InstallDrawingHooks();

    // The second argument is the section type, and the names carry the same number where they have
    // one: R5 is type 5.
    writeBeams({Beam("B1", 1, {0, 0, 30, 0, 60}, 10), Beam("T1", 2, {0, 80, 30, 70, 15}), Beam("L1", 3, {0, 60, 30, 70, 15}),
                Beam("B4", 4, {0, 0, 40, 0, 60}, 6), Beam("R5", 5, {0, 52, 12, 30, 6}, 0, 2),
                Beam("R6", 6, {0, 0, 12, 0, 30}, 0, 2), Beam("S7", 7, {0, 0, 100, 0, 20})});
    // The beams share the same five bars, so differences between the sections come from their
    // shapes.
    for (const char* name : {"B1", "T1", "L1", "B4", "R5", "R6", "S7"})
        writeBars(name, {detailtest::Bar(1, 2, 2, 16, {1, 13}), detailtest::Bar(2, 3, 1, 12, {1, 13}),
                         detailtest::Bar(3, 1, 2, 12, {1, 13}), detailtest::Bar(4, 6, 3, 20, {1, 13}),
                         detailtest::Bar(5, 5, 2, 14, {1, 13})});
    // 72 x 40 units on 1800 x 1000 pixels give 25 pixels per unit both ways.
    SetView(0, 0, 72, 40, 1800, 1000);
    drawing::PainterSurface picture(QSize(1800, 1000));
    drawing::SheetPictureSurface screen(&picture);   // the picture as the details reach it
    const QImage blank = picture.image();
    // Two rows: four sections hang from y = 38 and three from y = 19. A name here must match a
    // beam written above.
    const std::vector<std::tuple<std::string, float, float>> places = {
        {"B1", 2, 38}, {"T1", 20, 38}, {"L1", 40, 38}, {"B4", 56, 38}, {"R5", 2, 19}, {"R6", 24, 19}, {"S7", 48, 19}};
    for (const auto& [name, x, y] : places) {
        // The arguments start afresh for each beam, so nothing carries over from the section
        // before.
        details::SectionArgs a = Args(name);
        a.originX = x;
        a.originY = y;
        a.scale = 10;
        a.label = "SECTION " + name;
        details::DrawBeamSection(drawing::EditorValuesOn(screen), a);
    }
    const QImage drawn = picture.image();
    EXPECT_NE(drawn, blank);
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    EXPECT_TRUE(drawn.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/beam_sections.png"));
    drawing::fonts::ShutDownVectorFonts();
    drawing::fonts::ResetFontCaches();
}
