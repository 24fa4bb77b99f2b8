#pragma once
// Project data the detail benchmarks draw from: slab S1, designed beams in BEAMS.1 with a bar file each (a bar at
// every position, laid out along the whole beam so elevations draw it too), column groups of the four shapes in
// the slab's group file, and footing groups (isolated, combined, pile cap) in FootsGRP.Dat.
#include "beams/BarRecord.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "foundations/FootingGroupRecord.h"
#include "platform/Record.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/BeamRecord.h"
#include "structure/ColumnSettings.h"
#include "structure/SlabRecord.h"

#include <QFile>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace benchfix {

inline void Write(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline void Append(std::string& file, const platform::Record& r) { file.append(r.bytes().begin(), r.bytes().end()); }

// Two spans of 600 on three supports 30 wide; section type 1 or 4 (rectangles), 2, 3, 5 (T, L, rib), 7 (strip).
inline structure::BeamRecord MakeBeam(const std::string& name, int16_t type, int16_t junction)
{
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = name;
    b.Kind = type >= 5 ? 2 : 1;
    b.JointCount = 3;
    b.SteelStrength(1) = 4200;
    b.SteelStrength(2) = 2400;
    for (auto& c : b.Settings.Cover) c = {2.5f, 2.5f, 3.5f, 3.5f};
    for (int j = 1; j <= 3; ++j) {
        b.JointCoords(j, 1) = 100.0f + 600.0f * static_cast<float>(j - 1);
        b.JointKind(j) = structure::JointSupport;
        b.SupportWidth(j) = 30;
        b.JointName(j) = " A" + std::to_string(j);
    }
    const std::array<float, 5> dims = type == 7 ? std::array<float, 5>{0, 0, 100, 0, 20}
                                      : type == 2 || type == 3 || type == 5 ? std::array<float, 5>{0, 60, 30, 70, 15}
                                                                             : std::array<float, 5>{0, 0, 30, 0, 60};
    for (int s = 1; s <= 2; ++s) {
        b.SpanLength(s) = 600;
        b.SectionType(s) = type;
        for (int i = 1; i <= 4; ++i) b.SectionDims(s, i) = dims[static_cast<std::size_t>(i)];
        b.RectShape(s) = junction;
        b.RectOffset(s) = 10;
        for (int k = 1; k <= 2; ++k) {
            b.StirrupGroups(s, k) = static_cast<int16_t>(type == 4 ? 2 : 1);
            b.StirrupDiameter(s, k) = 8;
            b.StirrupSpacing(s, k) = 15;
            b.StirrupLength(s, k) = 172;
            b.StirrupCount(s, k) = static_cast<int16_t>(10 + k);
            b.StirrupLegs(s, k) = 24;
        }
    }
    b.DetailFrame = {40, 10, 50, 50, 1, 9.3f};
    return b;
}

// A straight bar from 1 to 25 on the elevation's layout (50 cm a unit), one layout height per position.
inline beams::BarRecord MakeBar(int16_t mark, int16_t position, int16_t count)
{
    beams::BarRecord r;
    r.Flag = '1';
    r.BarClass = 2;
    r.BarNumber = mark;
    r.BarCount = count;
    r.BarDiameter = 16;
    r.Position = position;
    r.Origin = beams::OriginDetailing;
    r.PointCount = 2;
    r.PointX(1) = 1;
    r.PointX(2) = 25;
    r.PointY(1) = r.PointY(2) = 9.2f - 0.15f * static_cast<float>(position - 1);
    r.PointCodes(1) = 3;
    r.PointValues(1, 1) = 24 * 50;
    r.PointValues(1, 2) = 2;
    r.BarLength = 24 * 50;
    return r;
}

// Slab S1, ribbed: 25 thick with a 6 cm topping over 40 cm blocks, ribs 20 wide of 1200 cm in all, main bars
// 600 long (2 T12 top, 3 T14 bottom, steel 4200), type-1 stirrups T8 at 20 (steel 2400), and a welded mesh of
// three sheets T8 at 20 / 25 over 300 x 500.
inline structure::SlabRecord RibbedSlab()
{
    structure::SlabRecord s;
    s.Flag = '1';
    s.Name = "S1";
    s.Thickness = 25;
    s.SteelStrengths = {0, 4200, 2400};
    s.FillingDescription = "BLOCK";
    s.FillingW = 40;
    s.FillingH = 19;
    s.FillingL = 25;
    s.RibB = 20;
    s.CoverHc = 6;
    s.RibTotalLength = 1200;
    s.RibWidth = 20;
    s.RibStirrupType = 1;
    s.TopBarCount = 2;
    s.TopBarDiameter = 12;
    s.BottomBarCount = 3;
    s.BottomBarDiameter = 14;
    s.MainBarLength = 600;
    s.RibStirrupDiameter = 8;
    s.RibStirrupSpacing = 20;
    s.MeshCount = 3;
    s.MeshDiameter = 8;
    s.MeshSpacingX = 20;
    s.MeshSpacingY = 25;
    s.MeshWidth = 300;
    s.MeshLength = 500;
    s.MeshWelded = 1;
    return s;
}

// Slab S1 with a filling, so rib sections draw their blocks and mesh.
inline void WriteSlab()
{
    structure::SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    slab.Thickness = 15;
    slab.FillingDescription = "BLOCK";
    slab.FillingW = 40;
    slab.FillingH = 20;
    slab.FillingL = 25;
    slab.CoverHc = 6;
    slab.MeshDiameter = 8;
    slab.MeshSpacingX = slab.MeshSpacingY = 20;
    slab.MeshWelded = 1;
    slab.MeshCount = 3;
    std::string file;
    Append(file, slab.toRecord());
    Write(state::Project.Path + "/CIELS.DAT", file);
}

// Beams B1, B2, ... of the given (section type, slab junction) pairs in BEAMS.1, each with its bar file: one bar
// at every position 1..7, two at positions 2 and 6 when twoGroups. Returns the names.
inline std::vector<std::string> WriteBeams(const std::vector<std::pair<int16_t, int16_t>>& kinds, bool twoGroups)
{
    std::vector<std::string> names;
    std::string beamsFile;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = "B" + std::to_string(i + 1);
        names.push_back(name);
        platform::Record rec(structure::BeamRecordLength);
        MakeBeam(name, kinds[i].first, kinds[i].second).encode(rec);
        Append(beamsFile, rec);
        std::string bars;
        int16_t mark = 1;
        for (int16_t p = 1; p <= 7; ++p)
            for (int16_t g = 1; g <= (twoGroups && (p == 2 || p == 6) ? 2 : 1); ++g)
                Append(bars, MakeBar(mark++, p, static_cast<int16_t>(1 + (p + g) % 3)).toRecord());
        Write(state::Project.Path + "/I_" + name + ".1", bars);
    }
    Write(state::Project.Path + "/BEAMS.1", beamsFile);
    return names;
}

inline columns::ColumnGroupRecord MakeColumnGroup(int shape, float a, float b, float c, float d, float e,
                                                  const std::string& bars)
{
    columns::ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = "G" + std::to_string(shape);
    g.Shape = static_cast<int16_t>(shape);
    g.DimA = a;
    g.DimB = b;
    g.DimC = c;
    g.DimD = d;
    g.DimE = e;
    g.GroupSettings.StlCover = 2.5f;
    g.GroupSettings.Fy = {4200, 2400};
    g.GroupSettings.WidthLnk.fill(60);
    g.GroupSettings.Bars[static_cast<std::size_t>(shape - 1)] = bars;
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

// Groups G1..G4 of slab 1: a rectangle of 3,2,3 bars, a circle of 6, a tee of 2,4,4 and an L of 2,5,2.
inline void WriteColumnGroups()
{
    std::string file;
    for (const auto& g : {MakeColumnGroup(1, 60, 30, 0, 0, 0, "3,2,3"), MakeColumnGroup(2, 40, 0, 0, 0, 0, ""),
                          MakeColumnGroup(3, 40, 15, 10, 25, 20, "2,4,4"), MakeColumnGroup(4, 50, 40, 20, 25, 0, "2,5,2")})
        Append(file, g.toRecord());
    Write(columns::GroupsFilePath(state::Project.Path, {1, false}), file);
}

inline foundations::FootingGroupRecord IsolatedFooting()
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

inline foundations::FootingGroupRecord CombinedFooting()
{
    foundations::FootingGroupRecord g = IsolatedFooting();
    g.FootingType = 2;
    g.GroupName = "F2";
    g.FootingB = 400;
    g.Footingd = 10;
    g.Cx1 = 80;
    g.Cy1 = 90;
    g.Cx2 = 300;
    g.Cy2 = 100;
    g.ColumnShapes = {1, 1};
    g.ColumnDimA = {50, 40};
    g.ColumnDimB = {40, 60};
    return g;
}

inline foundations::FootingGroupRecord PileCap()
{
    foundations::FootingGroupRecord g = IsolatedFooting();
    g.FootingType = 3;
    g.GroupName = "F3";
    g.FootingH = 80;
    g.FootingA = 1000;
    g.FootingB = 160;
    g.Footingd = 60;
    g.ColumnDimA[0] = 50;
    g.ColumnDimB[0] = 40;
    g.BarCounts = {9, 9, 8};
    g.BarDiameters = {14, 14, 16};
    g.BarLengths = {520, 170, 1090};
    g.BarSpacings = {18, 18, 0};
    g.BarMarkNos = {3, 4, 5};
    g.TieMarkNo = 6;
    g.TieDiameter = 10;
    g.TieLength = 140;
    g.TieSpacing = 15.5f;
    g.Settings.SteelCover = 8;
    g.Settings.setPileCap(1, 1);
    g.Settings.setPileCap(7, 10);
    g.Settings.setPileCap(8, 1);
    return g;
}

// Records 1..3 of FootsGRP.Dat: isolated F1, combined F2, pile cap F3; and the program's column settings the
// footings' starter bars read.
inline void WriteFootingGroups()
{
    std::string file;
    for (const auto& g : {IsolatedFooting(), CombinedFooting(), PileCap()}) Append(file, g.toRecord());
    Write(state::Project.Path + "/FootsGRP.Dat", file);
    structure::ColumnSettingsRecord s;
    s.Flag = "1";
    s.UpperDevLen = 60;
    structure::WriteProgramColumnSettings(state::Program.GeneralPath(), s);
}

} // namespace benchfix
