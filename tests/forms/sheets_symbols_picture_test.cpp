// Symbols placed on a sheet by the Symbols command, drawn by the sheet's redraw with the shipped library and a
// vector font for their texts, saved for a look.
#include "../engine/TestSupport.h"

#include "drawing/DefaultAttributes.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "sheets/records/SheetRecords.h"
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

// Writes a sheet file record by record, lets the redraw paint it on an empty picture and compares
// the pixels round each insertion point before and after. Nothing is checked about the shape of a
// mark; the saved picture is there for that.
TEST(SymbolsOnASheet, TheShippedMarksDrawWhereTheyWerePlaced)
{
    testsupport::TempFolder program, project;
    state::Program.Path = program.path();
    state::Project.Path = project.path();
    state::Project.SheetName = "Sheet1";
    state::Program.SymbolsPath = std::string(VELQO_SOURCE_DIR) + "/data/Symbols";
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    platform::MakeFolder(state::Program.DriversPath());
    ASSERT_TRUE(drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
    drawing::fonts::FontDesign d;
    std::string message;
    ASSERT_TRUE(drawing::fonts::BuildFontDesign("QEZFONT", drawing::fonts::DefaultHersheyFolder(), d, message)) << message;
    const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(d);
    // The stream is a temporary, closed at the end of the statement, so the font file is complete
    // before LoadVectorFonts runs. The drivers folder had to be made earlier, as an ofstream
    // creates no folders.
    std::ofstream(state::Program.DriversPath() + "/QEZFONT.SHX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The slot must carry the font's name before the fonts are loaded.
    drawing::Fonts.slotNames[1] = "QEZFONT";
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());

    platform::SetTwipsPerPixel(15, 15);
    drawing::SheetView.window.sheet = drawing::SheetView.window.view = {0, 0, 60, 25};
    // The viewport is in twips, 15 to a pixel: 18000 x 7500 for a window of 60 x 25. Both
    // directions give 300 twips, or 20 pixels, per unit, so the marks are not distorted.
    // CalcViewScale has to follow both settings.
    drawing::SheetView.viewport = {0, 0, 1200 * 15.0f, 500 * 15.0f};
    drawing::CalcViewScale();
    drawing::Drawing.textSizeFactor = drawing::Drawing.drawScaleFactor = 1;
    drawing::Drawing.attributes[8][2] = 0;   // each symbol in its own pens

    // Items as the Symbols command writes them: kind 6, anchor 1, scales, angle and the insertion point.
    const struct {
        const char* name;
        float x, y, scale, angle;
    } placed[] = {{"SECTION", 8, 12, 2, 0}, {"GRID", 22, 8, 2, 0}, {"LEVELTX", 36, 12, 2, 0},
                  {"LEVEL", 48, 6, 1.5f, 0}, {"NORTH1", 52, 14, 1, 30}};
    const int f = platform::FreeFile();
    platform::OpenRandom(f, state::Project.Path + "/Sheet1.Sht", sheets::records::SheetItemRecordLength);
    // Record 1 is written blank and the symbols start at record 2.
    platform::PutRecord(f, 1, platform::Record(sheets::records::SheetItemRecordLength));
    long r = 2;
    for (const auto& p : placed) {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindSymbol;
        it.subtype = 1;
        it.pen = 7;
        it.width = 0.25f;
        it.lineType = 1;
        it.value[1] = it.value[2] = p.scale;
        it.value[4] = p.angle;
        it.x[1] = p.x;
        it.y[1] = p.y;
        it.name1 = p.name;
        platform::Record rec(sheets::records::SheetItemRecordLength);
        sheets::records::EncodeSheetItem(it, rec);
        platform::PutRecord(f, r++, rec);
    }
    // Closed before the redraw, which finds the sheet through the project path and sheet name set
    // above.
    platform::Close(f);

    drawing::PainterSurface picture(QSize(1200, 500));
    // Taken before the redraw as the reference for the pixel comparison.
    const QImage blank = picture.image();
    std::string last;
    sheets::redraw::RedrawSymbolItems(&picture, last);
    const QImage drawn = picture.image();
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    drawn.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_symbols_placed.png");
    // The name from the last record, so the redraw got through to the end of the file.
    EXPECT_EQ(last, "NORTH1");

    // Something is drawn about every insertion point (the marks are a few cm wide at these scales).
    for (const auto& p : placed) {
        // Screen positions come in twips and are divided by 15 to give pixels: SECTION at x = 8
        // lies 160 pixels from the left edge.
        const int cx = static_cast<int>(drawing::WorldToScreenX(p.x) / 15), cy = static_cast<int>(drawing::WorldToScreenY(p.y) / 15);
        int changed = 0;
        // The box reaches 80 pixels sideways and 60 up and down, clipped to the picture. LEVEL and
        // NORTH1 are closest in x, but their y values 6 and 14 lie 160 pixels apart, so their
        // boxes do not overlap and one cannot pass for the other.
        for (int y = std::max(0, cy - 60); y < std::min(500, cy + 60); ++y)
            for (int x = std::max(0, cx - 80); x < std::min(1200, cx + 80); ++x) changed += drawn.pixel(x, y) != blank.pixel(x, y);
        EXPECT_GT(changed, 40) << p.name;
    }
}
