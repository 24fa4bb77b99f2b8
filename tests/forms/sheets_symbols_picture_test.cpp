// Symbols placed on a sheet by the Symbols command, drawn by the sheet's redraw with the shipped library and a
// vector font for their texts, saved for a look.
#include "../engine/TestSupport.h"

#include "drawing/DefaultAttributes.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "sheets/records/SheetRecords.h"
#include "drawing/Targets.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "drawing/fonts/Symbols.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>

TEST(SymbolsOnASheet, TheShippedMarksDrawWhereTheyWerePlaced)
{
    testsupport::TempFolder program, project;
    state::Program.Path = program.path();
    state::Project.Path = project.path();
    state::Project.SheetName = "Sheet1";
    state::Program.SymbolsPath = std::string(VELQO_SOURCE_DIR) + "/data/Symbols";
    rt::MakeFolder(state::Program.Path + "/GENERAL");
    rt::MakeFolder(state::Program.DriversPath());
    ASSERT_TRUE(drw::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
    vfont::FontDesign d;
    std::string message;
    ASSERT_TRUE(vfont::BuildFontDesign("QEZFONT", vfont::DefaultHersheyFolder(), d, message)) << message;
    const std::vector<uint8_t> bytes = vfont::CompileShx(d);
    std::ofstream(state::Program.DriversPath() + "/QEZFONT.SHX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    drw::Fonts.slotNames[1] = "QEZFONT";
    ASSERT_TRUE(vfont::LoadVectorFonts());

    rt::SetTwipsPerPixel(15, 15);
    drw::SheetView.window.sheet = drw::SheetView.window.view = {0, 0, 60, 25};
    drw::SheetView.viewport = {0, 0, 1200 * 15.0f, 500 * 15.0f};
    drw::CalcViewScale();
    drw::Drawing.textSizeFactor = drw::Drawing.drawScaleFactor = 1;
    drw::Drawing.attributes[8][2] = 0;   // each symbol in its own pens

    // Items as the Symbols command writes them: kind 6, anchor 1, scales, angle and the insertion point.
    const struct {
        const char* name;
        float x, y, scale, angle;
    } placed[] = {{"SECTION", 8, 12, 2, 0}, {"GRID", 22, 8, 2, 0}, {"LEVELTX", 36, 12, 2, 0},
                  {"LEVEL", 48, 6, 1.5f, 0}, {"NORTH1", 52, 14, 1, 30}};
    const int f = rt::FreeFile();
    rt::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", drw::SheetItemRecordLength);
    rt::PutRecord(f, 1, rt::Record(drw::SheetItemRecordLength));
    long r = 2;
    for (const auto& p : placed) {
        drw::SheetItem it;
        it.flag = '1';
        it.kind = drw::KindSymbol;
        it.subtype = 1;
        it.pen = 7;
        it.width = 0.25f;
        it.lineType = 1;
        it.value[1] = it.value[2] = p.scale;
        it.value[4] = p.angle;
        it.x[1] = p.x;
        it.y[1] = p.y;
        it.name1 = p.name;
        rt::Record rec(drw::SheetItemRecordLength);
        drw::EncodeSheetItem(it, rec);
        rt::PutRecord(f, r++, rec);
    }
    rt::Close(f);

    drw::PainterSurface picture(QSize(1200, 500));
    drw::SetSheetPicture(&picture);
    const QImage blank = picture.image();
    std::string last;
    sym::RedrawSymbolItems(last);
    const QImage drawn = picture.image();
    drw::SetSheetPicture(nullptr);
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    drawn.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_symbols_placed.png");
    EXPECT_EQ(last, "NORTH1");

    // Something is drawn about every insertion point (the marks are a few cm wide at these scales).
    for (const auto& p : placed) {
        const int cx = static_cast<int>(drw::WorldToScreenX(p.x) / 15), cy = static_cast<int>(drw::WorldToScreenY(p.y) / 15);
        int changed = 0;
        for (int y = std::max(0, cy - 60); y < std::min(500, cy + 60); ++y)
            for (int x = std::max(0, cx - 80); x < std::min(1200, cx + 80); ++x) changed += drawn.pixel(x, y) != blank.pixel(x, y);
        EXPECT_GT(changed, 40) << p.name;
    }
}
