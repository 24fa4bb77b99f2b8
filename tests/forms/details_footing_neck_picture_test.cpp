// An isolated footing on a neck group whose length was set to 120 after the footing took DF 200, stroked with the
// program's own attributes and the shipped vector font and saved for a look: the neck 120 high, the starter
// sketch 30 + 220 under its label L=250, the neck's ties beside the plan; and the neck placed on a sheet on its
// own, as the sheet's redraw draws it.
#include "../engine/TestSupport.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "details/DetailText.h"
#include "details/FootingSection.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/PainterSurface.h"
#include "drawing/RecordingSurface.h"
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
#include "sheets/records/SheetRecords.h"
#include "sheets/redraw/LocatedRedraw.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/SlabRecord.h"

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>

// Writes a slab, a footing group and a neck group as records in a temporary project, then has the
// section drawing read them back by name and number. The first detail is drawn twice, once on a
// picture for the eye and once on a recording whose texts are counted. A combined footing follows
// as record 2 of the same file, and last a sheet file holding one neck item goes through the sheet
// redraw. Paths, font, text hook, attributes and view are global state, so they are set before the
// first drawing; the hooks and attributes are put back at the end.
TEST(FootingDetailPicture, AnIsolatedFootingOnANeckSetShorterAfterLinking)
{
    testsupport::TempFolder program, project;
    state::Program.Path = program.path();
    state::Project.Path = project.path();
    state::Project.UnitSystem = 1;
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    platform::MakeFolder(state::Program.DriversPath());
    // The GENERAL folder has to exist first, since the drawing defaults are placed in it.
    ASSERT_TRUE(drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
    drawing::fonts::FontDesign design;
    std::string message;
    ASSERT_TRUE(drawing::fonts::BuildFontDesign("QEZFONT", drawing::fonts::DefaultHersheyFolder(), design, message)) << message;
    const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(design);
    // The stream is a temporary, so it closes at the end of this statement and the font file is
    // complete on disk before LoadVectorFonts runs.
    std::ofstream(state::Program.DriversPath() + "/QEZFONT.SHX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // With the slots emptied, slot 1 is the one slot that names a font, and the section arguments
    // below ask for slot 1.
    for (auto& f : drawing::Fonts.slotNames) f.clear();
    drawing::Fonts.slotNames[1] = "QEZFONT";
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    drawing::Hooks() = drawing::DrawingHooks{};
    drawing::Hooks().drawShxText = [](drawing::ShxTextRequest& r) {
        // The slot goes in through a local copy, so the request's own fontSlot stays as the caller
        // set it.
        int16_t slot = r.fontSlot;
        drawing::fonts::DrawShxText(r.text, r.x, r.y, r.fontName, r.height, r.width, r.rotation, r.oblique, r.pen, 0, slot,
                           r.strokeWidth, r.surface, r.listed);
    };
    // The attribute table is shared by the whole program; this copy is what the last lines put
    // back.
    const drawing::AttributeTable keep = drawing::Drawing.attributes;
    drawing::AttributeTable t{};
    drawing::FactoryDrawAttributes(t);
    drawing::Drawing.attributes = t;
    structure::SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/CIELS.DAT", structure::SlabRecord::Length);
    platform::PutRecord(f, 1, slab.toRecord());
    platform::Close(f);
    // DF 200 less H 47 leaves 153, which differs from the 120 stored in the neck group, so the
    // drawing shows which of the two it follows.
    foundations::FootingGroupRecord g;
    g.UsedFlag = "1";
    g.FootingType = 1;
    g.GroupName = "F1";
    g.FootingDF = 200;
    g.FootingH = 47;
    g.FootingA = 170;
    g.FootingB = 170;
    g.Footingd = 10;
    g.LoadType = 1;
    // This is a record number in FCOLSGRP.DAT: the neck N1 written below as record 1.
    g.NeckGroupNos[0] = 1;
    g.BarCounts = {10, 10, 0};
    g.BarDiameters = {12, 12, 0};
    // The lengths belong to legged bars: 170 less twice the cover 7, plus two legs of 20, gives
    // 196. Change the side, cover or leg and this number has to follow.
    g.BarLengths = {196, 196, 0};
    g.BarSpacings = {17, 17, 0};
    g.BarMarkNos = {3, 4, 0};
    g.Settings.SettingsFlag = "1";
    g.Settings.SteelCover = 7;
    g.Settings.AnchorLength = {30, 20};
    g.Settings.SteelFy = {4200, 2400};
    g.Settings.BarShape = {1, 1, 1, 1, 1};
    f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/FootsGRP.Dat", foundations::FootingGroupLength);
    platform::PutRecord(f, 1, g.toRecord());
    platform::Close(f);
    columns::ColumnGroupRecord c;
    c.Flag = "1";
    c.GroupName = "N1";
    c.Shape = 1;
    c.DimA = 40;
    c.DimB = 40;
    c.Length = 120;
    c.MainBarNo = 7;
    c.MainBarCount = 8;
    c.MainBarDiameter = 14;
    c.MainBarLength = 250;
    c.GroupSettings.Flag = "1";
    c.GroupSettings.UpperDevLen = 100;
    c.GroupSettings.StlCover = 2.5f;
    c.GroupSettings.Fy = {4200, 2400};
    // The groups 3, 2 and 3 add up to the 8 of MainBarCount.
    c.GroupSettings.Bars[0] = "3,2,3";
    c.StirrupKinds = 1;
    c.StirrupBarNo = {9, 0, 0};
    c.StirrupDiameter = {8, 0, 0};
    c.StirrupSpacing = {17, 0, 0};
    c.StirrupLength = {151, 0, 0};
    f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/FCOLSGRP.DAT", columns::ColumnGroupRecordLength);
    platform::PutRecord(f, 1, c.toRecord());
    platform::Close(f);

    platform::SetTwipsPerPixel(15, 15);
    // The 30 x 20 window on 1500 x 1000 pixels gives 50 pixels per unit both ways, so shapes are
    // not stretched. CalcViewScale comes after both the window and the viewport because it works
    // from them.
    drawing::SheetView.window.sheet = drawing::SheetView.window.view = {0, 0, 30, 20};
    drawing::SheetView.viewport = {0, 0, 1500 * 15.0f, 1000 * 15.0f};
    drawing::CalcViewScale();
    drawing::PainterSurface picture(QSize(1500, 1000));
    // The details draw through this wrapper, while the pixels are read back from the picture
    // beneath it.
    drawing::SheetPictureSurface screen(&picture);
    details::SectionArgs a;
    a.originX = 2;
    a.originY = 19.5;
    a.slabName = "S1";
    a.elementName = "F1";
    // The index is the footing's record number in FootsGRP.Dat, and it goes together with the
    // element name.
    a.index = 1;
    a.label = "FOOTING F1";
    a.scale = 40;
    a.fontSlot = 1;
    const QImage blank = picture.image();
    details::DrawFootingSection(drawing::EditorValuesOn(screen), a);
    {
        // The same detail on a recording: its texts as the picture got them.
        drawing::RecordingSurface recorded;
        details::SectionArgs again = a;
        details::DrawFootingSection(drawing::EditorValuesOn(recorded), again);
        std::size_t starter = 0, whole = 0;
        // The comparison is on the whole text, so a label such as L=250 is not counted; each match
        // adds one.
        for (const auto& c : recorded.calls())
            if (c.op == drawing::RecordingSurface::Op::VectorText) {
                starter += c.text == "220";
                whole += c.text == "300";
            }
        EXPECT_EQ(starter, 1u);   // 120 + 100 beside the foot 30: 250 in all
        // A starter still measured from DF would come to 200 + 100 = 300, so that text must not
        // appear.
        EXPECT_EQ(whole, 0u);
    }
    EXPECT_NE(picture.image(), blank);
    // Saving an image does not create folders, so the artifact folder is made first.
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    picture.image().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/footing_on_shorter_neck.png");

    // A combined footing designed with legged bars in two layers (97 across at 16, stored 194) whose settings
    // now hold closed loops: two rows of 97, the note under the title.
    foundations::FootingGroupRecord combined = g;
    combined.FootingType = 2;
    combined.GroupName = "C1";
    combined.FootingB = 1550;
    combined.FootingA = 180;
    // Cx runs along FootingB, the 1550 side, and Cy across the 180 side, where 90 is the middle.
    combined.Cx1 = 300;
    combined.Cy1 = 90;
    combined.Cx2 = 1200;
    combined.Cy2 = 90;
    // Both columns stand on the same neck group, record 1.
    combined.NeckGroupNos = {1, 1};
    // Along the 1550 side, less a cover of 7 at both ends, 1536 / 16 gives 96 gaps and so 97 bars;
    // two layers make 194.
    combined.BarCounts = {22, 194, 0};
    combined.BarSpacings = {16, 16, 0};
    combined.BarLengths = {1576, 206, 0};
    // The shape alone changes. The stored count 194 and length 206 still describe legged bars, and
    // that mismatch is what this drawing is about.
    combined.Settings.BarShape[1] = 2;
    f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/FootsGRP.Dat", foundations::FootingGroupLength);
    platform::PutRecord(f, 2, combined.toRecord());
    platform::Close(f);
    drawing::PainterSurface second(QSize(1500, 1000));
    drawing::SheetPictureSurface onSecond(&second);   // the second picture as the details reach it
    a.elementName = "C1";
    a.index = 2;
    a.label = "COMBINED C1";
    // The origin, slab and font slot stay from the first detail. At 75 the 1550 length takes about
    // 20.7 of the 30-wide window; at 40 it would take 38.75.
    a.scale = 75;
    details::DrawFootingSection(drawing::EditorValuesOn(onSecond), a);
    second.image().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/combined_footing_shape_changed.png");

    // The neck placed on a sheet on its own (kind 18), as the sheet's redraw draws it: its outline, then the
    // neck group in its neck form, as a plot draws it.
    sheets::records::SheetItemRecord neck;
    neck.flag = '1';
    neck.kind = sheets::records::KindNeckSection;
    neck.pen = 3;
    neck.lineType = 1;
    neck.fontSlot = 1;
    // The outline has four corners, and its fifth point repeats the first to close it.
    neck.pointCount = 5;
    const float xs[5] = {4, 14, 14, 4, 4}, ys[5] = {16, 16, 8, 8, 16};
    for (int i = 0; i < 5; ++i) {
        // Points are stored from index 1, so the outline fills 1 to 5.
        neck.x[i + 1] = xs[i];
        neck.y[i + 1] = ys[i];
    }
    // Entries 6 and 10 lie past the five outline points and carry other values of the item;
    // pointCount stays 5, so they are not taken for corners.
    neck.x[6] = 1;
    neck.x[10] = 20;
    neck.name2 = "S1";
    neck.name3 = "NECK";
    // The redraw is given no file name, so this has to match the Sheet1.Sht written below.
    state::Project.SheetName = "Sheet1";
    f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
    // Record 1 is the sheet's head, here with nothing but its flag; items start at record 2.
    platform::Record head(sheets::records::SheetItemRecordLength);
    head.setFlag('1');
    platform::PutRecord(f, 1, head);
    platform::Record item(sheets::records::SheetItemRecordLength);
    sheets::records::EncodeSheetItem(neck, item);
    platform::PutRecord(f, 2, item);
    platform::Close(f);
    drawing::PainterSurface third(QSize(1500, 1000));
    const QImage empty = third.image();
    sheets::redraw::RedrawLocatedItems(&third, sheets::records::KindNeckSection, 1);
    EXPECT_NE(third.image(), empty);
    third.image().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/neck_item_on_the_sheet.png");
    // Hooks and attributes outlive the test, so they are reset for the tests after it. Files are
    // closed before the temporary folders go at the end of the body.
    drawing::Hooks() = drawing::DrawingHooks{};
    drawing::Drawing.attributes = keep;
    platform::CloseAll();
}
