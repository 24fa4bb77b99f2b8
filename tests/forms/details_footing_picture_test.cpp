// The isolated footing's detail stroked on a sheet picture with the shipped vector font and saved for a look:
// a footing with its own rectangular column and legged bars, and one with closed loops and a circular column.
#include "../engine/TestSupport.h"

#include "columns/ColumnGroupRecord.h"
#include "details/FootingSection.h"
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
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "sheets/EditorState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/SlabRecord.h"

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>

// Draws four footings from one group file, two to a picture: F1 and F2 as records 1 and 2, then C1
// and P1 as records 3 and 4. The later three are copies of F1 with some fields changed, so a
// change to F1 reaches them too. In both loops the counter is the record number, and it also picks
// the name, label and place on the sheet. Font, hook, attribute rows and view are set once and
// serve both pictures.
TEST(FootingDetailPicture, TwoIsolatedFootingsOnASheetPicture)
{
    testsupport::TempFolder program, project;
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
    // The unnamed stream is closed when the statement ends, so the font can be loaded straight
    // afterwards.
    std::ofstream(state::Program.DriversPath() + "/QEZFONT.SHX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    // Hooks left by an earlier test are dropped first, so the text hook below is the one in force.
    drawing::Hooks() = drawing::DrawingHooks{};
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& r) {
        int16_t slot = r.fontSlot;
        drawing::fonts::DrawShxText(r.text, r.x, r.y, r.fontName, r.height, r.width, r.rotation, r.oblique, r.pen, 0, slot,
                           r.strokeWidth, r.surface, r.listed);
    };

    // Rows of the footing drawing: pens 1..7 in turn, texts 0.2 x 0.25.
    const drawing::AttributeTable keep = drawing::Drawing.attributes;
    for (int r = 33; r <= 46; ++r) {
        drawing::Drawing.attributes[r][1] = 1;
        // The value cycles through 1 to 6: row 33 gets 4, row 35 gets 6 and row 36 starts again at
        // 1.
        drawing::Drawing.attributes[r][2] = static_cast<float>(r % 6 + 1);
        drawing::Drawing.attributes[r][3] = 0.25f;
        drawing::Drawing.attributes[r][4] = 0;
        drawing::Drawing.attributes[r][6] = 7;
        drawing::Drawing.attributes[r][7] = 0.18f;
        drawing::Drawing.attributes[r][8] = 0.2f;
        drawing::Drawing.attributes[r][9] = 0.25f;
    }
    structure::SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/CIELS.DAT", structure::SlabRecord::Length);
    platform::PutRecord(f, 1, slab.toRecord());
    platform::Close(f);
    foundations::FootingGroupRecord g;
    g.UsedFlag = "1";
    g.FootingType = 1;
    g.GroupName = "F1";
    g.FootingDF = 100;
    g.FootingH = 60;
    g.FootingA = 180;
    g.FootingB = 200;
    g.Footingd = 10;
    g.LoadType = 1;
    // The column is described in the footing itself, 50 x 30, so this test needs no neck group
    // file.
    g.ColumnShapes[0] = 1;
    g.ColumnDimA[0] = 50;
    g.ColumnDimB[0] = 30;
    g.BarCounts = {11, 9, 0};
    g.BarDiameters = {12, 14, 0};
    // With legs of 20 and cover 7, side 200 gives 200 - 14 + 40 = 226 and side 180 gives 206.
    g.BarLengths = {226, 206, 0};
    g.BarSpacings = {20, 25, 0};
    g.BarMarkNos = {3, 4, 0};
    g.Settings.SettingsFlag = "1";
    g.Settings.SteelCover = 7;
    g.Settings.AnchorLength = {30, 20};
    g.Settings.SteelFy = {4200, 2400};
    g.Settings.BarShape = {1, 1, 1, 1, 1};
    foundations::FootingGroupRecord loops = g;
    loops.GroupName = "F2";
    // Shape 2 stands for closed loops. Just the first bar set changes; the second keeps its legs.
    loops.Settings.BarShape[0] = 2;
    // F1 leaves the column position unset under type 1. Here it is given: 80 along the 200 side
    // and 100 along the 180 side, so 20 and 10 away from the middle.
    loops.LoadType = 2;
    loops.Cx1 = 80;
    loops.Cy1 = 100;
    // A circular column is sized by ColumnDimA alone; the 30 copied into ColumnDimB is left over
    // from the rectangle.
    loops.ColumnShapes[0] = 2;
    loops.ColumnDimA[0] = 40;
    f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/FootsGRP.Dat", foundations::FootingGroupLength);
    platform::PutRecord(f, 1, g.toRecord());
    // The record number has to agree with the index handed to the section drawing, so F2 goes to
    // 2.
    platform::PutRecord(f, 2, loops.toRecord());
    platform::Close(f);

    platform::SetTwipsPerPixel(15, 15);
    // 60 x 40 units on 1500 x 1000 pixels come to 25 pixels per unit in both directions.
    drawing::SheetView.window.sheet = drawing::SheetView.window.view = {0, 0, 60, 40};
    drawing::SheetView.viewport = {0, 0, 1500 * 15.0f, 1000 * 15.0f};
    drawing::CalcViewScale();
    drawing::PainterSurface picture(QSize(1500, 1000));
    drawing::SheetPictureSurface screen(&picture);   // the picture as the details reach it
    // Kept from before the loop, so the later comparison fails if nothing at all was stroked.
    const QImage blank = picture.image();
    for (int16_t k : {1, 2}) {
        details::SectionArgs a;
        // The second detail starts at 31, just past half of the 60-wide sheet, and both hang from
        // 39, one unit below the top edge.
        a.originX = k == 1 ? 2 : 31;
        a.originY = 39;
        a.slabName = "S1";
        a.elementName = k == 1 ? "F1" : "F2";
        a.index = k;
        a.label = k == 1 ? "FOOTING F1" : "FOOTING F2";
        a.scale = 20;
        a.fontSlot = 1;
        details::DrawFootingSection(drawing::EditorValuesOn(screen), a);
    }
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    picture.image().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/footing_details.png");
    EXPECT_NE(picture.image(), blank);

    // A combined footing with its own columns and a pile cap, on a second picture.
    foundations::FootingGroupRecord combined = g;
    combined.FootingType = 2;
    combined.GroupName = "C1";
    combined.FootingB = 400;
    // The column centres lie at 80 and 300 along the 400 side, 220 apart.
    combined.Cx1 = 80;
    combined.Cy1 = 90;
    combined.Cx2 = 300;
    combined.Cy2 = 100;
    // One column of each shape: the first rectangular at 50 x 30, the second circular at 40, with
    // no second dimension.
    combined.ColumnShapes = {1, 2};
    combined.ColumnDimA = {50, 40};
    combined.ColumnDimB = {30, 0};
    combined.BarCounts = {21, 9, 5};
    combined.BarLengths = {440, 190, 240};
    combined.BarMarkNos = {3, 4, 5};
    // Copied from F1 and not from the combined footing, so the pile cap has one rectangular column
    // and load type 1.
    foundations::FootingGroupRecord pile = g;
    pile.FootingType = 3;
    pile.GroupName = "P1";
    pile.FootingH = 80;
    pile.FootingA = 1000;
    pile.FootingB = 160;
    pile.Footingd = 60;
    pile.BarCounts = {9, 9, 8};
    pile.BarLengths = {520, 170, 1090};
    pile.BarMarkNos = {3, 4, 5};
    pile.TieMarkNo = 6;
    pile.TieDiameter = 10;
    pile.TieLength = 149;
    pile.TieSpacing = 15;
    // Pile cap settings go in by number through the setter, and before toRecord, which puts the
    // settings into the stored record.
    pile.Settings.setPileCap(1, 1);
    pile.Settings.setPileCap(7, 10);
    pile.Settings.setPileCap(8, 2);
    f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/FootsGRP.Dat", foundations::FootingGroupLength);
    // Numbers 3 and 4 keep these clear of F1 and F2, which stay in the same file.
    platform::PutRecord(f, 3, combined.toRecord());
    platform::PutRecord(f, 4, pile.toRecord());
    platform::Close(f);
    drawing::PainterSurface second(QSize(1500, 1000));
    drawing::SheetPictureSurface onSecond(&second);   // the second picture as the details reach it
    // The second picture gets its own blank, so its check does not lean on the first.
    const QImage empty = second.image();
    for (int16_t k : {3, 4}) {
        details::SectionArgs a;
        // At scale 25 the 400 side takes 16 units from x = 2, well short of the pile cap's start
        // at 36.
        a.originX = k == 3 ? 2 : 36;
        a.originY = 39;
        a.slabName = "S1";
        a.elementName = k == 3 ? "C1" : "P1";
        a.index = k;
        a.label = k == 3 ? "COMBINED C1" : "PILE P1";
        a.scale = k == 3 ? 25 : 20;
        a.fontSlot = 1;
        details::DrawFootingSection(drawing::EditorValuesOn(onSecond), a);
    }
    second.image().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/combined_pile_footing_details.png");
    EXPECT_NE(second.image(), empty);
    // The hook table and the attributes are global, so both are returned before the next test.
    drawing::Hooks() = drawing::DrawingHooks{};
    drawing::Drawing.attributes = keep;
    platform::CloseAll();
}
