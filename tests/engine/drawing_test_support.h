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
#include "drawing/Targets.h"
#include "PictureScope.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Units.h"
#include "drawing/Pens.h"
#include "state/Program.h"
#include "state/Project.h"

#include <gtest/gtest.h>

#include <ostream>

// Which of a test's surfaces a drawing is handed (details_test_support.h: DetailFixture::On), and what a stand-in
// drawing was handed (locate_test_support.h): a measuring surface, the sheet editor's picture, a plot's, the bar
// editor's picture or a printer page.
enum class SurfaceKind : int16_t { Measure = 0, SheetPicture = 1, PlotDevice = 2, BarEditor = 3, PrinterPage = 4 };
inline std::ostream& operator<<(std::ostream& o, SurfaceKind t) { return o << static_cast<int>(t); }

namespace drw {
// The drawing state's enums by their numbers in failure messages and traces.
inline std::ostream& operator<<(std::ostream& o, DetailPurpose p) { return o << static_cast<int>(p); }
inline std::ostream& operator<<(std::ostream& o, RefreshRequest r) { return o << static_cast<int>(r); }
inline std::ostream& operator<<(std::ostream& o, RedrawPhase r) { return o << static_cast<int>(r); }
} // namespace drw

class DrawingTest : public ::testing::Test {
protected:
    // The surface the test hands its drawings now (DetailFixture::On).
    SurfaceKind surfaceKind = SurfaceKind::SheetPicture;
    void SetUp() override
    {
        state::Program.Path = program.path();
        state::Project.Path = project.path();
        state::Program.SymbolsPath = state::Program.Path + "/Symbols";
        rt::MakeFolder(state::Program.Path + "/GENERAL");
        rt::SetTwipsPerPixel(15, 15);
        ASSERT_TRUE(drw::EnsureDrawingDefaults(state::Program.Path + "/GENERAL"));
        SetView(0, 0, 100, 50, 1000, 500);
        drw::Drawing.recordExtents = 0;
        drw::Drawing.drawnExtents.reset();
        drw::Redraw.stopRequest = 0;
        drw::Redraw.state = drw::RedrawPhase::Idle;
        drw::Drawing.textSizeFactor = drw::Drawing.drawScaleFactor = 1;
        state::Project.SheetName = "Sheet1";
        drw::Fonts.currentName.clear();
        drw::Hooks() = drw::DrawingHooks{};
        sym::StandInSymbols() = {};
        drw::SetSheetPicture(&recorder);
    }
    void TearDown() override
    {
        drw::SetSheetPicture(nullptr);
        drw::Hooks() = drw::DrawingHooks{};
        sym::StandInSymbols() = {};
        if (drw::IsDisplayListRecording()) drw::EndDisplayListRecording();
        rt::CloseAll();
    }

    static void SetView(float xmin, float ymin, float xmax, float ymax, int pixelsWide, int pixelsHigh)
    {
        drw::SheetView.window.sheet = {xmin, ymin, xmax, ymax};
        drw::SheetView.window.view = drw::SheetView.window.sheet;
        drw::SheetView.viewport = {0, 0, pixelsWide * 15.0f, pixelsHigh * 15.0f};
        drw::CalcViewScale();
    }

    // Writes a sheet file: record 1 the windows, then the items from record 2.
    void WriteSheet(const std::vector<drw::SheetItem>& items, const std::string& name = "Sheet1") const
    {
        const int f = rt::FreeFile();
        rt::OpenRandom(f, state::Project.Path + "/" + name + ".Sht", drw::SheetItemRecordLength);
        rt::Record head(drw::SheetItemRecordLength);
        head.setFlag('1');
        rt::PutRecord(f, 1, head);
        long r = 2;
        for (const drw::SheetItem& it : items) {
            rt::Record rec(drw::SheetItemRecordLength);
            drw::EncodeSheetItem(it, rec);
            rt::PutRecord(f, r++, rec);
        }
        rt::Close(f);
    }

    static drw::SheetItem Item(int16_t kind, std::vector<drw::PointW> pts, int32_t pen = 3, int16_t subtype = 0)
    {
        drw::SheetItem it;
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
    drw::RecordingSurface recorder;
};
