#pragma once
// A drawing fixture: a temporary program folder (with GENERAL) and project folder, the default pens and
// attributes, a view of a 100 x 50 cm window on a 1000 x 500 pixel picture (15 twips a pixel), and the
// program-wide drawing state put back after each test.
#include "TestSupport.h"

#include "drawing/DefaultAttributes.h"
#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/RecordingSurface.h"
#include "sheets/records/SheetRecords.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "drawing/Pens.h"
#include "state/Program.h"
#include "sheets/EditorState.h"
#include "state/Project.h"

#include <gtest/gtest.h>

#include <ostream>

// Which of a test's surfaces a drawing is handed (details_test_support.h: DetailFixture::On): a measuring surface,
// the sheet editor's picture, a plot's, the bar editor's picture or a printer page.
enum class SurfaceKind : int16_t { Measure = 0, SheetPicture = 1, PlotDevice = 2, BarEditor = 3, PrinterPage = 4 };
inline std::ostream& operator<<(std::ostream& o, SurfaceKind t) { return o << static_cast<int>(t); }

namespace drawing {
// The drawing state's enums by their numbers in failure messages and traces.
inline std::ostream& operator<<(std::ostream& o, DetailPurpose p) { return o << static_cast<int>(p); }
inline std::ostream& operator<<(std::ostream& o, RefreshRequest r) { return o << static_cast<int>(r); }
inline std::ostream& operator<<(std::ostream& o, RedrawPhase r) { return o << static_cast<int>(r); }
} // namespace drawing

// The editor's context on the picture its session holds (a DrawingTest's recorder unless the test hands the
// session another), as the editor's commands and redraws hand it to the kernel.
inline drawing::DrawContext PictureContext() { return drawing::EditorPictureContext(sheets::Editor.picture); }

class DrawingTest : public ::testing::Test {
protected:
    // The surface the test hands its drawings now (DetailFixture::On).
    SurfaceKind surfaceKind = SurfaceKind::SheetPicture;
    void SetUp() override
    {
        state::Program.Path = program.path();
        state::Project.Path = project.path();
        state::Program.SymbolsPath = state::Program.Path + "/Symbols";
        platform::MakeFolder(state::Program.Path + "/GENERAL");
        platform::SetTwipsPerPixel(15, 15);
        ASSERT_TRUE(drawing::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
        SetView(0, 0, 100, 50, 1000, 500);
        drawing::Drawing.recordExtents = 0;
        drawing::Drawing.drawnExtents.reset();
        drawing::Redraw.stopRequest = 0;
        drawing::Redraw.state = drawing::RedrawPhase::Idle;
        drawing::Drawing.textSizeFactor = drawing::Drawing.drawScaleFactor = 1;
        state::Project.SheetName = "Sheet1";
        drawing::Fonts.currentName.clear();
        drawing::Hooks() = drawing::DrawingHooks{};
        sheets::Editor.picture = &recorder;
    }
    void TearDown() override
    {
        sheets::Editor.picture = nullptr;
        drawing::Hooks() = drawing::DrawingHooks{};
        if (drawing::IsDisplayListRecording()) drawing::EndDisplayListRecording();
        platform::CloseAll();
    }

    static void SetView(float xmin, float ymin, float xmax, float ymax, int pixelsWide, int pixelsHigh)
    {
        drawing::SheetView.window.sheet = {xmin, ymin, xmax, ymax};
        drawing::SheetView.window.view = drawing::SheetView.window.sheet;
        drawing::SheetView.viewport = {0, 0, pixelsWide * 15.0f, pixelsHigh * 15.0f};
        drawing::CalcViewScale();
    }

    // Writes a sheet file: record 1 the windows, then the items from record 2.
    void WriteSheet(const std::vector<sheets::records::SheetItemRecord>& items, const std::string& name = "Sheet1") const
    {
        const int f = platform::FreeFile();
        platform::OpenRandom(f, state::Project.Path + "/" + name + ".Sht", sheets::records::SheetItemRecordLength);
        platform::Record head(sheets::records::SheetItemRecordLength);
        head.setFlag('1');
        platform::PutRecord(f, 1, head);
        long r = 2;
        for (const sheets::records::SheetItemRecord& it : items) {
            platform::Record rec(sheets::records::SheetItemRecordLength);
            sheets::records::EncodeSheetItem(it, rec);
            platform::PutRecord(f, r++, rec);
        }
        platform::Close(f);
    }

    // Writes <name>.Sym in the program's symbol folder: its head (not drawn) puts the base point at the origin, then
    // one line from the origin to `to` in `pen`. Placed, the line starts at the insertion point.
    static void WriteLineSymbol(const std::string& name, drawing::PointW to = {0, 1}, int32_t pen = 1)
    {
        drawing::fonts::SymbolElement head;
        head.flag = '1';
        head.kind = 1;
        head.pointCount = 3;   // its third point is the base point
        drawing::fonts::SymbolElement line = head;
        line.pen = pen;
        line.pointCount = 2;
        line.x[2] = static_cast<float>(to.x);
        line.y[2] = static_cast<float>(to.y);
        std::string bytes;
        for (const drawing::fonts::SymbolElement& e : {head, line}) {
            platform::Record rec(drawing::fonts::SymbolRecordLength);
            drawing::fonts::EncodeSymbolElement(e, rec);
            bytes.append(rec.bytes().begin(), rec.bytes().end());
        }
        platform::MakeFolder(state::Program.SymbolsPath);
        ASSERT_TRUE(platform::WriteFileAtomic(state::Program.SymbolsPath + "/" + name + ".Sym", bytes));
    }

    static sheets::records::SheetItemRecord Item(int16_t kind, std::vector<drawing::PointW> pts, int32_t pen = 3, int16_t subtype = 0)
    {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = kind;
        it.subtype = subtype;
        it.pen = pen;
        it.width = 0.25f;
        it.lineType = 1;
        it.pointCount = static_cast<int16_t>(pts.size());
        for (std::size_t i = 0; i < pts.size() && i < 70; ++i) {
            it.x[i + 1] = static_cast<float>(pts[i].x);
            it.y[i + 1] = static_cast<float>(pts[i].y);
        }
        return it;
    }

    testsupport::TempFolder program, project;
    // The sheet editor's picture: the editor's session holds it for the commands the tests drive.
    drawing::RecordingSurface recorder;
};
