// A line of every shipped font and the shipped north arrows, stroked on a sheet picture and saved for a look.
#include "../engine/TestSupport.h"

#include "drawing/DrawContext.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "state/Program.h"

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>

// Builds each shipped font design into a .SHX file inside a temporary program folder, loads them
// through three font slots, then strokes sample lines and two symbols onto an in-memory picture.
// The order matters: program paths and folders come first, then the font files, the slot names and
// the load, and the view scale before any drawing. The checks only prove that something was drawn;
// the saved PNG is there to be judged by eye.
TEST(VectorFontPicture, EveryFontDrawsALine)
{
    testsupport::TempFolder program;
    state::Program.Path = program.path();
    state::Program.SymbolsPath = std::string(VELQO_SOURCE_DIR) + "/data/Symbols";
    platform::MakeFolder(state::Program.Path + "/GENERAL");
    // std::ofstream creates no folders, so this one has to exist before the font files are written
    // into it.
    platform::MakeFolder(state::Program.DriversPath());
    ASSERT_TRUE(drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
    for (const std::string& name : drawing::fonts::ShippedFontNames()) {
        drawing::fonts::FontDesign d;
        std::string message;
        ASSERT_TRUE(drawing::fonts::BuildFontDesign(name, drawing::fonts::DefaultHersheyFolder(), d, message)) << message;
        const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(d);
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the fonts are loaded. Binary mode keeps the bytes from newline translation.
        std::ofstream(state::Program.DriversPath() + "/" + name + ".SHX", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[2] = "NASEK1";
    drawing::Fonts.slotNames[3] = "COMPLEX";
    ASSERT_TRUE(drawing::fonts::LoadVectorFonts());

    platform::SetTwipsPerPixel(15, 15);
    // Sheet and view are the same rectangle, so the whole sheet shows. At 15 twips per pixel the
    // viewport is 1400 x 700 pixels for 140 x 70 units: 10 pixels per unit, so a text height of 3
    // is about 30 pixels.
    drawing::SheetView.window.sheet = drawing::SheetView.window.view = {0, 0, 140, 70};
    drawing::SheetView.viewport = {0, 0, 1400 * 15.0f, 700 * 15.0f};
    drawing::CalcViewScale();
    drawing::PainterSurface picture(QSize(1400, 700));
    const QImage blank = picture.image();

    auto line = [&picture](const std::string& text, float x, float y, int16_t slot, float h, int32_t pen, float oblique = 0) {
        std::string font;
        drawing::fonts::DrawShxText(text, x, y, font, h, h, 0, oblique, pen, 0, slot, 0.25f, &picture, true);
    };
    std::string hebrew;
    // Codes 224 to 250 are the 27 Hebrew letters of code page 1255, final forms included.
    for (int c = 224; c <= 250; ++c) hebrew += static_cast<char>(c);
    // The space after each hex escape ends it; digits written directly behind would be read as
    // part of the escape.
    line("QEZFONT  The quick brown fox jumps over 0123456789 " + std::string("\xb5 12  \xb6 16"), 4, 60, 1, 3, 1);
    line("COMPLEX  The quick brown fox jumps over 0123456789 " + std::string("\xb5 12  \xb6 16"), 4, 52, 3, 3, 4);
    line("Hebrew: " + hebrew + " 123", 4, 44, 1, 3, 2);
    line("Oblique 20 and slot 3", 4, 36, 3, 3, 5, 20);
    // Arabic: alef lam beh yeh, a space, the digits 2.5 and a bar sign, right to left from x = 130.
    line(std::string("\xc7\xe1\xc8\xed \xd3\xe1\xc7\xe3 2.5 \xb5 16 \xe4\xdf\xe5\xd9\xce\xd5\xca"), 130, 26, 2, 4, 3);
    std::string dummy;
    float bx = 0, by = 0;
    std::string n1 = "NORTH1", n2 = "NORTH2";
    ASSERT_TRUE(drawing::fonts::CheckSymbolHeader(state::Program.SymbolsPath, n1, bx, by));
    drawing::fonts::DrawSymbolAt(drawing::EditorPictureContext(&picture), 0, 0, 1, n1, 20, 10, bx, by, 1, 0, 1, 1, 0);
    // bx and by are filled again here, because the draw call below needs the values of this
    // symbol.
    ASSERT_TRUE(drawing::fonts::CheckSymbolHeader(state::Program.SymbolsPath, n2, bx, by));
    drawing::fonts::DrawSymbolAt(drawing::EditorPictureContext(&picture), 0, 0, 1, n2, 40, 10, bx, by, 1, 30, 1, 1, 0);

    const QImage drawn = picture.image();
    EXPECT_NE(drawn, blank);
    // QImage::save does not create missing folders.
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    EXPECT_TRUE(drawn.save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/vector_fonts.png"));
    drawing::fonts::ShutDownVectorFonts();
    drawing::fonts::ResetFontCaches();
}
