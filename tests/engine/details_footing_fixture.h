#pragma once
// A project for the footing details: slab S1 in CIELS.DAT, footing groups written through the group codec into
// FootsGRP.Dat, neck groups into FCOLSGRP.DAT and the program's column settings (COLSSET.DAT).
//
// The reference footing (worked by hand in the tests) at origin (10, 40) and scale 20: DF 100, H 60, A 180, B 200,
// blinding 12, cover 7, starter foot 30, leg 20, a rectangular column a 50 (along Y) by b 30 (along X), centred,
// an upper development length of 60. On the sheet: FootOrigin (12, 37.5); the footing from x 12 to 22, its bottom
// at y 29.5 (37.5 - 5 - 3) and its top at 32.5; the neck from x 16.25 to 17.75 up to 37.5; the blinding 0.6
// thick; the plan from x 12 to 22 and y 27 down to 18; the column's centre at (17, 22.5).
#include "details_test_support.h"

#include "columns/ColumnGroupRecord.h"
#include "details/ColumnSection.h"
#include "details/FootingSection.h"
#include "drawing/AttributeRows.h"
#include "foundations/FootingGroupRecord.h"
#include "shell/Openers.h"
#include "state/Settings.h"
#include "structure/ColumnSettings.h"
#include "structure/SlabRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

class FootingDetailTest : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        keepUnits = state::Project.UnitSystem;
        keepLanguage = state::Settings.NonEnglishLanguage;
        state::Project.UnitSystem = 1;
        state::Settings.NonEnglishLanguage = 0;
        writeSlab();
        writeColumnSettings(60);
    }
    void TearDown() override
    {
        state::Project.UnitSystem = keepUnits;
        state::Settings.NonEnglishLanguage = keepLanguage;
        DetailTest::TearDown();
    }

public:
    static void writeSlab()
    {
        structure::SlabRecord s;
        s.Flag = '1';
        s.Name = "S1";
        const int n = platform::FreeFile();
        platform::OpenRandom(n, state::Project.Path + "/CIELS.DAT", structure::SlabRecord::Length);
        platform::PutRecord(n, 1, s.toRecord());
        platform::Close(n);
    }
    static foundations::FootingGroupRecord Isolated()
    {
        foundations::FootingGroupRecord g;
        g.UsedFlag = "1";
        g.FootingType = 1;
        g.GroupName = "F1";
        g.FootingDF = 100;
        g.FootingH = 60;
        g.FootingA = 180;
        g.FootingB = 200;
        g.Footingd = 12;
        g.Cx1 = 40;   // not read with load type 1
        g.Cy1 = 30;
        g.LoadType = 1;
        g.ColumnShapes[0] = 1;
        g.ColumnDimA[0] = 50;
        g.ColumnDimB[0] = 30;
        g.BarCounts = {11, 9, 0};
        g.BarDiameters = {12, 14, 0};
        g.BarLengths = {226, 206, 0};
        g.BarSpacings = {20, 25, 0};
        g.BarMarkNos = {3, 14, 0};
        g.Settings.SettingsFlag = "1";
        g.Settings.SteelCover = 7;
        g.Settings.AnchorLength = {30, 20};
        g.Settings.SteelFy = {4200, 2400};
        g.Settings.BarShape = {1, 1, 1, 1, 1};
        return g;
    }
    // A combined footing (C1) with one column linked to neck group 1 and one of its own, a circle.
    static foundations::FootingGroupRecord Combined()
    {
        foundations::FootingGroupRecord g = Isolated();
        g.FootingType = 2;
        g.GroupName = "C1";
        g.FootingB = 400;
        g.Cx1 = 80;
        g.Cy1 = 90;
        g.Cx2 = 300;
        g.Cy2 = 100;
        g.NeckGroupNos = {1, 0};
        g.ColumnShapes = {1, 2};
        g.ColumnDimA = {50, 40};
        g.ColumnDimB = {30, 0};
        g.BarLengths = {440, 190, 240};
        return g;
    }
    // A pile cap (P1) of pile type `pileType`, 10 cm piles two in a row.
    static foundations::FootingGroupRecord PileCap(int pileType = 1)
    {
        foundations::FootingGroupRecord g = Isolated();
        g.FootingType = 3;
        g.GroupName = "P1";
        g.FootingH = 80;
        g.FootingA = 1000;
        g.FootingB = 160;
        g.Footingd = 60;
        g.BarCounts = {9, 9, 8};
        g.TieDiameter = 10;
        g.TieSpacing = 15;
        g.Settings.setPileCap(1, static_cast<float>(pileType));
        g.Settings.setPileCap(7, 10);
        g.Settings.setPileCap(8, 2);
        return g;
    }
    static void writeGroups(const std::vector<foundations::FootingGroupRecord>& groups)
    {
        const std::string path = state::Project.Path + "/FootsGRP.Dat";
        std::remove(path.c_str());
        const int n = platform::FreeFile();
        platform::OpenRandom(n, path, foundations::FootingGroupLength);
        long r = 1;
        for (const auto& g : groups) platform::PutRecord(n, r++, g.toRecord());
        platform::Close(n);
    }
    static columns::ColumnGroupRecord Neck(int16_t shape, float a, float b, float d = 0)
    {
        columns::ColumnGroupRecord c;
        c.Flag = "1";
        c.GroupName = "N1";
        c.Shape = shape;
        c.DimA = a;
        c.DimB = b;
        c.DimD = d;
        c.MainBarNo = 7;
        c.MainBarCount = 8;
        c.MainBarDiameter = 16;
        c.MainBarLength = 250;
        c.GroupSettings.Flag = "1";
        c.GroupSettings.UpperDevLen = 80;
        return c;
    }
    static void writeNecks(const std::vector<columns::ColumnGroupRecord>& necks)
    {
        const std::string path = state::Project.Path + "/FCOLSGRP.DAT";
        std::remove(path.c_str());
        const int n = platform::FreeFile();
        platform::OpenRandom(n, path, columns::ColumnGroupRecordLength);
        long r = 1;
        for (const auto& c : necks) platform::PutRecord(n, r++, c.toRecord());
        platform::Close(n);
    }
    static void writeColumnSettings(float upperDev)
    {
        structure::ColumnSettingsRecord s;
        s.Flag = "1";
        s.UpperDevLen = upperDev;
        structure::WriteProgramColumnSettings(state::Program.GeneralPath(), s);
    }
    static details::SectionArgs Args(int16_t index = 1, float scale = 20)
    {
        details::SectionArgs a;
        a.originX = 10;
        a.originY = 40;
        a.slabName = "S1";
        a.elementName = "F1";
        a.index = index;
        a.label = "F-1";
        a.scale = scale;
        a.fontSlot = 1;
        return a;
    }

    // The column a footing hands the column sections for a linked neck group (details::DrawFootingColumn): group
    // `link` of the necks' file with its box's top-left corner at (x, y), the footing's slab, title, scale and font
    // slot (as the footing's drawing left them), the cut position given and the offsets of its tie detail.
    static details::ColumnSectionArgs NeckColumn(const details::SectionArgs& footing, int16_t link, float x, float y,
                                                 float tieDX, float tieDY, float cut = 0)
    {
        details::ColumnSectionArgs c;
        c.originX = x;
        c.originY = y;
        c.slabName = footing.slabName;
        c.index = link;
        c.label = footing.label;
        c.cutPosition = cut;
        c.scale = footing.scale;
        c.fontSlot = footing.fontSlot;
        c.neckFlag = 1;
        c.tieDetailDX = tieDX;
        c.tieDetailDY = tieDY;
        return c;
    }
    // Whether a recording holds a column section's drawing: its ties' row is the column section's own (a footing
    // draws its own column's outline in the column rows 33 and 37, never its ties).
    static bool DrawsAColumnSection(const drawing::RecordingSurface& drawn)
    {
        for (const auto& c : drawn.drawCalls())
            if (c.row == drawing::AttrRow::ColumnTies) return true;
        return false;
    }

    // What the column sections draw on the screen for the columns a footing hands on (NeckColumn): their
    // polylines and texts, each call drawn on its own. The screen's recording is emptied (and a text log made
    // before sees the columns' texts too: take the footing's texts first).
    struct ColumnDrawing {
        std::vector<detailtest::Polyline> lines;
        std::vector<detailtest::DrawnText> texts;
    };
    ColumnDrawing drawColumns(const std::vector<details::ColumnSectionArgs>& calls)
    {
        ColumnDrawing out;
        for (details::ColumnSectionArgs c : calls) {
            recorder.reset();
            detailtest::TextLog log;
            details::DrawColumnSection(drawing::EditorValuesOn(screen), c);
            for (const auto& l : detailtest::PolylinesOf(recorder)) out.lines.push_back(l);
            for (const auto& e : log.entries()) out.texts.push_back(e);
        }
        recorder.reset();
        return out;
    }
    // The box of the polylines and text insertion points of a drawing less those of its columns (each taken away
    // once); false in `all` when a column's polyline or text is not in the drawing.
    static drawing::Extents BoxWithout(std::vector<detailtest::Polyline> lines, std::vector<detailtest::DrawnText> texts,
                              const ColumnDrawing& columns, bool* all = nullptr)
    {
        if (all) *all = true;
        for (const auto& l : columns.lines) {
            auto it = std::find_if(lines.begin(), lines.end(),
                                   [&](const detailtest::Polyline& m) { return detailtest::SamePolyline(m, l); });
            if (it != lines.end()) lines.erase(it);
            else if (all) *all = false;
        }
        for (const auto& t : columns.texts) {
            auto it = std::find_if(texts.begin(), texts.end(), [&](const detailtest::DrawnText& m) {
                return m.text == t.text && std::fabs(m.x - t.x) < 1e-4 && std::fabs(m.y - t.y) < 1e-4;
            });
            if (it != texts.end()) texts.erase(it);
            else if (all) *all = false;
        }
        drawing::Extents box;
        for (const auto& l : lines)
            for (const auto& p : l) box.extend(static_cast<float>(p.x), static_cast<float>(p.y));
        // A text whole: its characters' widths by its height, turned about its insertion point.
        for (const auto& e : texts) {
            const double w = e.width * static_cast<double>(e.text.size()), h = e.height;
            const double a = e.angle * 3.14159265358979 / 180.0;
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{w, h}, std::pair{0.0, h}})
                box.extend(static_cast<float>(e.x + u * std::cos(a) - v * std::sin(a)),
                           static_cast<float>(e.y + u * std::sin(a) + v * std::cos(a)));
        }
        return box;
    }

    int16_t keepUnits = 1, keepLanguage = 0;
};
