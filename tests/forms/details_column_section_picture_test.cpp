// The four column sections (rectangle, circle, Tee, L) drawn on a sheet picture with the shipped vector font and
// saved for a look as column_sections.png among the artifacts.
#include "../engine/TestSupport.h"

#include "columns/ColumnFiles.h"
#include "details/ColumnSection.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/PainterSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "sheets/EditorState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/SlabRecord.h"

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {


// Builds one column group record in which only the shape, the five dimensions and the bar text
// vary; cover, steel values, main bars and two kinds of stirrup are the same for each shape. The
// shape counts from 1 while Bars counts from 0, so shape 3 stores its text in Bars[2], and a shape
// of 0 would index out of range. The name comes from the shape too: shape 3 gives "G3", the name
// the drawing loop asks for.
columns::ColumnGroupRecord Group(int shape, float a, float b, float c, float d, float e, const std::string& bars)
{
    columns::ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = "G" + std::to_string(shape);
    g.Shape = int16_t(shape);
    g.DimA = a;
    g.DimB = b;
    g.DimC = c;
    g.DimD = d;
    g.DimE = e;
    g.GroupSettings.StlCover = 2.5f;
    g.GroupSettings.Fy = {4200, 2400};
    g.GroupSettings.WidthLnk.fill(60);
    g.GroupSettings.Bars[std::size_t(shape - 1)] = bars;
    g.MainBarNo = 5;
    g.MainBarCount = 6;
    g.MainBarDiameter = 16;
    g.MainBarLength = 350;
    g.StirrupKinds = 2;
    g.StirrupBarNo = {6, 7, 0};
    g.StirrupDiameter = {8, 8, 0};
    g.StirrupSpacing = {15, 15, 0};
    g.StirrupLength = {120, 140, 0};
    return g;
}

// Writes the raw bytes of the records one after another, with no header or separator, so a
// record's place in the file is its place in the vector. An existing file is replaced.
void Write(const std::string& path, const std::vector<platform::Record>& records)
{
    std::ofstream out(path, std::ios::binary);
    for (const platform::Record& r : records)
        out.write(reinterpret_cast<const char*>(r.bytes().data()), std::streamsize(r.bytes().size()));
}

} // namespace

TEST(ColumnSectionPicture, FourShapesDrawWithTheirTexts)
{
    testsupport::TempFolder program, project;
    // Both paths are set before any folder or data file is made, because the names below are built
    // from them.
    state::Program.Path = program.path();
    state::Project.Path = project.path();
    state::Project.UnitSystem = 1;
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    platform::MakeFolder(state::Program.DriversPath());
    ASSERT_TRUE(drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
    drawing::fonts::FontDesign design;
    std::string message;
    ASSERT_TRUE(drawing::fonts::BuildFontDesign("QEZFONT", drawing::fonts::DefaultHersheyFolder(), design, message)) << message;
    const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(design);
    // The stream is a temporary that closes at the end of this statement, so the font file is
    // complete on disk before LoadVectorFonts runs.
    std::ofstream(state::Program.DriversPath() + "/QEZFONT.SHX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Slot 1 is the slot the sections request through fontSlot.
    drawing::Fonts.slotNames[1] = "QEZFONT";
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& r) {
        int16_t slot = r.fontSlot;
        drawing::fonts::DrawShxText(r.text, r.x, r.y, r.fontName, r.height, r.width, r.rotation, r.oblique, r.pen,
                           r.rasterMode, slot, r.strokeWidth, r.surface, r.listed);
    };

    structure::SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    Write(state::Project.Path + "/CIELS.DAT", {slab.toRecord()});
    // The groups are written in shape order, so the record at place i is named "G" plus i, in step
    // with the index and elementName passed for each drawing.
    columns::ColumnGroupRecord rect = Group(1, 60, 30, 0, 0, 0, "3,2,3");
    Write(columns::GroupsFilePath(state::Project.Path, {1, false}),
          {rect.toRecord(), Group(2, 40, 0, 0, 0, 0, "").toRecord(), Group(3, 40, 15, 10, 25, 20, "2,4,4").toRecord(),
           Group(4, 50, 40, 20, 25, 0, "2,5,2").toRecord()});

    // The attribute table is global, so a copy is kept here and put back after the drawing.
    const drawing::AttributeTable keep = drawing::Drawing.attributes;
    for (int r = 33; r <= 38; ++r) {
        drawing::Drawing.attributes[r][1] = 1;
        // Row 33 gets pen 1 and row 38 gets pen 6.
        drawing::Drawing.attributes[r][2] = static_cast<float>(r - 32);   // pens 1..6
        drawing::Drawing.attributes[r][3] = 0.25f;
        drawing::Drawing.attributes[r][4] = 0;
        drawing::Drawing.attributes[r][6] = static_cast<float>(r - 32);
        drawing::Drawing.attributes[r][7] = 0.18f;
        drawing::Drawing.attributes[r][8] = 0.15f;
        drawing::Drawing.attributes[r][9] = 0.2f;
    }
    // Has to follow the loop, which would otherwise set row 34 back to 0.15 and 0.2.
    drawing::Drawing.attributes[34][8] = 0.25f;
    drawing::Drawing.attributes[34][9] = 0.35f;

    platform::SetTwipsPerPixel(15, 15);
    // The 32 by 12 window fills 1600 by 600 pixels, which is 50 pixels per unit both ways, so
    // shapes are not stretched. The viewport is in twips, 15 to the pixel, and all of these values
    // must be in place before CalcViewScale.
    drawing::SheetView.window.sheet = drawing::SheetView.window.view = {0, 0, 32, 12};
    drawing::SheetView.viewport = {0, 0, 1600 * 15.0f, 600 * 15.0f};
    drawing::CalcViewScale();
    drawing::PainterSurface picture(QSize(1600, 600));
    drawing::SheetPictureSurface screen(&picture);   // the picture as the details reach it
    const QImage blank = picture.image();
    for (int i = 1; i <= 4; ++i) {
        details::ColumnSectionArgs a;
        // Each section gets a strip 8 units wide: the origins are 0.5, 8.5, 16.5 and 24.5, which
        // keeps the fourth inside the 32-unit window.
        a.originX = 0.5f + 8.0f * float(i - 1);
        a.originY = 11.5f;
        a.slabName = "S1";
        a.elementName = "G" + std::to_string(i);
        a.index = int16_t(i);
        a.label = "COLUMN C" + std::to_string(i);
        a.scale = 20;
        a.fontSlot = 1;
        details::DrawColumnSection(drawing::EditorValuesOn(screen), a);
    }
    const QImage drawn = picture.image();
    // Shows only that something was painted; the layout is left to the eye. Being an EXPECT, a
    // failure still lets the picture be saved and the globals be reset.
    EXPECT_NE(drawn, blank);
    // QImage::save does not create missing folders.
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    EXPECT_TRUE(drawn.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/column_sections.png"));
    drawing::Hooks() = drawing::DrawingHooks{};
    drawing::Drawing.attributes = keep;
    drawing::fonts::ShutDownVectorFonts();
    drawing::fonts::ResetFontCaches();
}
