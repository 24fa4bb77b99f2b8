// The detail drawings of every located kind, pinned as they reach each output: the sheet editor's picture (every
// call it received, in order, and the display list the redraw stored), the measured frames the Locate commands
// store, and the HP-GL, DXF, simulation and printer output of a plot. The expected figures were taken from the
// program before the details drew through surfaces (those of the combined footings and the rib sections again
// once their labels gave the bar count and a redraw stopped storing the mesh row); a change of any call, pen
// command or byte shows here as the key that moved. Set VELQO_DUMP_DIR to a folder to get every dump written there for a diff.
#include "details_footing_fixture.h"
#include "fonts_test_support.h"
#include "plot_test_support.h"

#include "details/FootingSection.h"
#include "columns/ColumnFiles.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/View.h"
#include "sheets/locate/LocateServices.h"
#include "located_calls.h"
#include "state/Prompts.h"
#include "tools/bench/located_fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

using drawing::AttributeTable;
using drawing::Extents;
using drawing::SheetSizeData;

namespace {

using Rec = drawing::RecordingSurface;

const char* OpName(Rec::Op op)
{
    switch (op) {
    case Rec::Op::MoveTo: return "M";
    case Rec::Op::LineTo: return "L";
    case Rec::Op::Polyline: return "P";
    case Rec::Op::Circle: return "C";
    case Rec::Op::FillPolygon: return "F";
    case Rec::Op::Pixel: return "X";
    case Rec::Op::Text: return "T";
    case Rec::Op::PolylineScreen: return "PS";
    case Rec::Op::CircleScreen: return "CS";
    case Rec::Op::DotScreen: return "DS";
    case Rec::Op::Clear: return "clear";
    case Rec::Op::Refresh: return "refresh";
    case Rec::Op::Blit: return "blit";
    case Rec::Op::Tick: return "tick";
    case Rec::Op::MarkCircle: return "ring";
    case Rec::Op::BreakLine: return "break";
    case Rec::Op::VectorText: return "vtext";
    }
    return "?";
}

std::string Num(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

// Every call of a recording surface, one a line: the operation, the pen (number, colour, width, line type,
// mode), the fill, then its points.
std::string DumpCalls(const Rec& s)
{
    std::ostringstream out;
    for (const Rec::Call& c : s.calls()) {
        out << OpName(c.op) << " p" << c.pen.number << "/" << c.pen.color << "/" << Num(c.pen.widthMm) << "/"
            << c.pen.lineType << "/" << static_cast<int>(c.pen.mode) << " f" << c.fill << "/"
            << static_cast<int>(c.pattern);
        for (const drawing::PointW& p : c.points) out << " " << Num(p.x) << "," << Num(p.y);
        for (const QPointF& p : c.screen) out << " s" << Num(p.x()) << "," << Num(p.y());
        if (c.op == Rec::Op::Circle || c.op == Rec::Op::CircleScreen) out << " r" << Num(c.radius) << (c.filled ? " filled" : "");
        if (c.op == Rec::Op::Text) out << " '" << c.text << "'";
        out << "\n";
    }
    return out.str();
}

std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

std::string Hash(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha1)
        .toHex()
        .left(16)
        .toStdString();
}

// One located item on its own sheet.
struct Case {
    std::string sheet;
    int16_t kind;
    std::string element;   // name1
    float x6, x7, x8, x9, x10;
    int16_t fontSlot = 1;
    float x11 = 0, x12 = 0;
};

// Elevations of a rectangle and a T; sections of the ten beams (rectangles with several slab junctions and two
// stirrups, a T, an L, both ribs, a strip); the main rib; the four column shapes; the isolated, combined and
// pile-cap footings, each once without and once on a neck group; a column neck.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"E1", 10, "B1", 50, 0, 0, 0, 0},          {"E5", 10, "B5", 40, 0, 0, 0, 0, 2},
        {"S01", 11, "B1", 1, 0, 8, 8, 20},         {"S02", 11, "B2", 1, 0, 8, 8, 20},
        {"S03", 11, "B3", 1, 0, 8, 8, 20},         {"S04", 11, "B4", 2, 150, 8, 8, 25},
        {"S05", 11, "B5", 1, 0, 8, 8, 20},         {"S06", 11, "B6", 1, 0, 8, 8, 20, 2},
        {"S07", 11, "B7", 1, 0, 8, 8, 20},         {"S08", 11, "B8", 1, 0, 8, 8, 20},
        {"S09", 11, "B9", 1, 0, 8, 8, 20},         {"S10", 11, "B10", 1, 0, 8, 8, 20},
        {"R1", 14, "", 8, 8, 20, 11, 12, 1, 13, 14},
        {"C1", 16, "G1", 1, 0, 8, 8, 20},          {"C2", 16, "G2", 2, 0, 8, 8, 20},
        {"C3", 16, "G3", 3, 0, 8, 8, 20},          {"C4", 16, "G4", 4, 0, 8, 8, 25, 2},
        {"F1", 17, "F1", 1, 0, 8, 8, 20},          {"F2", 17, "F2", 2, 0, 8, 8, 40},
        {"F3", 17, "F3", 3, 0, 8, 8, 50},          {"F4", 17, "F4", 4, 0, 8, 8, 20},
        {"F5", 17, "F5", 5, 0, 8, 8, 40, 2},       {"F6", 17, "F6", 6, 0, 8, 8, 50},
        {"N1", 18, "N1", 1, 0, 8, 8, 20},
    };
    return cases;
}

sheets::records::SheetItemRecord ItemOf(const Case& c, float x, float y)
{
    sheets::records::SheetItemRecord it;
    it.flag = '1';
    it.kind = c.kind;
    it.pen = 3;
    it.width = 0.25f;
    it.lineType = 1;
    it.fontSlot = c.fontSlot;
    it.pointCount = 5;
    const float w = 30, h = 20;
    const float xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y - h, y - h, y};
    for (int i = 0; i < 5; ++i) {
        it.x[i + 1] = xs[i];
        it.y[i + 1] = ys[i];
    }
    it.x[6] = c.x6;
    it.x[7] = c.x7;
    it.x[8] = c.x8;
    it.x[9] = c.x9;
    it.x[10] = c.x10;
    it.x[11] = c.x11;
    it.x[12] = c.x12;
    it.name1 = c.element;
    it.name2 = "S1";
    it.name3 = "DETAIL " + c.sheet;
    return it;
}

// The figures a run produced, by key: a byte count and a hash for dumps and files, the numbers themselves for
// measured frames.
struct Figures {
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> dumps;
    void bytes(const std::string& key, const std::string& data)
    {
        values[key] = std::to_string(data.size()) + " " + Hash(data);
        dumps[key] = data;
    }
    std::string text() const
    {
        std::string out;
        for (const auto& [k, v] : values) out += k + " " + v + "\n";
        return out;
    }
};

class DetailSurfaces : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        keepTable = drawing::Drawing.attributes;
        keepGlobal = state::Prompts.Global;
        keepGraphics = state::Prompts.Graphics;
        drawing::fonts::ShutDownVectorFonts();
        drawing::fonts::ResetFontCaches();
        fonttest::InstallShippedFonts();
        ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
        drawing::fonts::InstallDrawingHooks();
        state::Prompts.Global.assign(121, "");
        state::Prompts.Graphics.assign(41, "");
        state::Prompts.Global[93] = "Beam";
        state::Prompts.Global[94] = "Rib";
        state::Prompts.Global[98] = "Scale";
        state::Prompts.Graphics[30] = " Sec. ";
        state::Prompts.Graphics[31] = " T ";
        state::Prompts.Graphics[32] = " L ";
        state::Project.SlabName = "S1";
        writeProject();
        // Every row the details draw in: its own pen, a width of 0.25 or 0.5, the five line types in turn, its
        // own text pen and sizes.
        table = AttributeTable{};
        for (int r = 2; r <= 46; ++r) {
            table[r][1] = 1;
            table[r][2] = static_cast<float>(r % 9 + 1);
            table[r][3] = r % 2 == 0 ? 0.25f : 0.5f;
            table[r][4] = static_cast<float>(r % 5 + 1);
            table[r][5] = 1;
            table[r][6] = static_cast<float>((r + 4) % 9 + 1);
            table[r][7] = 0.18f;
            table[r][8] = 0.2f + 0.01f * static_cast<float>(r % 3);
            table[r][9] = 0.25f;
        }
        drawing::Drawing.attributes = table;
        drawing::Drawing.textSizeFactor = 1.5f;
        for (const Case& c : Cases()) WriteSheet({ItemOf(c, 5, 45)}, c.sheet);
        std::vector<sheets::records::SheetItemRecord> all;
        for (std::size_t i = 0; i < Cases().size(); ++i)
            all.push_back(ItemOf(Cases()[i], 5.0f + static_cast<float>(i % 8) * 45, 240.0f - static_cast<float>(i / 8) * 40));
        WriteSheet(all, "ALL");
    }
    void TearDown() override
    {
        drawing::Drawing.attributes = keepTable;
        state::Prompts.Global = keepGlobal;
        state::Prompts.Graphics = keepGraphics;
        drawing::fonts::ShutDownVectorFonts();
        drawing::fonts::ResetFontCaches();
        PlotTest::TearDown();
    }

    // Slab S1, ribbed, with its filling, mesh and rib steel; the benchmark's ten beams with their bar files,
    // column groups G1..G4 and footings F1..F3; F4..F6 the same three footings standing on neck group N1.
    void writeProject()
    {
        structure::SlabRecord s = benchfix::RibbedSlab();
        std::string slab;
        benchfix::Append(slab, s.toRecord());
        benchfix::Write(state::Project.Path + "/CIELS.DAT", slab);
        benchfix::WriteBeams({{1, 0}, {4, 1}, {1, 2}, {4, 3}, {2, 2}, {3, 2}, {5, 2}, {6, 2}, {7, 2}, {1, 5}}, true);
        benchfix::WriteColumnGroups();
        std::string footings;
        auto linked = [](foundations::FootingGroupRecord g, const char* name) {
            g.GroupName = name;
            g.NeckGroupNos[0] = 1;
            return g;
        };
        for (const auto& g : {benchfix::IsolatedFooting(), benchfix::CombinedFooting(), benchfix::PileCap(),
                              linked(benchfix::IsolatedFooting(), "F4"), linked(benchfix::CombinedFooting(), "F5"),
                              linked(benchfix::PileCap(), "F6")})
            benchfix::Append(footings, g.toRecord());
        benchfix::Write(state::Project.Path + "/FootsGRP.Dat", footings);
        FootingDetailTest::writeColumnSettings(60);
        columns::ColumnGroupRecord neck = FootingDetailTest::Neck(1, 50, 30);
        neck.GroupSettings.StlCover = 2.5f;
        neck.GroupSettings.Fy = {4200, 2400};
        neck.GroupSettings.Bars[0] = "3,2,3";
        neck.StirrupKinds = 1;
        neck.StirrupBarNo = {9, 0, 0};
        neck.StirrupDiameter = {8, 0, 0};
        neck.StirrupSpacing = {15, 0, 0};
        neck.StirrupLength = {150, 0, 0};
        FootingDetailTest::writeNecks({neck});
    }

    // The sheet editor's picture after a full redraw of a sheet: every call, and the display list's bytes.
    void redraw(const std::string& sheet, std::string& calls, std::string& displayList)
    {
        state::Project.SheetName = sheet;
        drawing::SheetView.sheetSize = SheetSizeData{400, 250, 2, 1, 1, 1, 1};
        drawing::SheetView.frame = {1, 1, 399, 249};
        SetView(0, 0, 60, 50, 1200, 1000);
        recorder.reset();
        sheets::redraw::RedrawAll(sheets::Editor.picture);
        calls = DumpCalls(recorder);
        drawing::KeepDisplayList();   // as the editor's close writes it
        displayList = ReadFile(state::Project.Path + "/DRAW.DAT");
    }

    // The calls the redraw makes of a located item (the main rib's and a section's).
    static details::MainRibCall RibCallOf(const sheets::records::SheetItemRecord& it)
    {
        details::MainRibCall m;
        m.x = it.x[1];
        m.y = it.y[1];
        m.slab = "S1";
        m.label = it.name3;
        m.height = 10;
        m.width = 10;
        m.scale = it.x[8];
        m.fontSlot = it.fontSlot;
        m.topBarMark = details::ItemWholeNumber(it.x[9]);
        m.bottomBarMark = details::ItemWholeNumber(it.x[10]);
        m.stirrupMark = details::ItemWholeNumber(it.x[11]);
        m.meshMark = static_cast<int32_t>(it.x[12]);
        return m;
    }
    static details::LocatedCall SectionCallOf(const Case& c, const sheets::records::SheetItemRecord& it)
    {
        return SectionCall(c.kind, SectionArgsOf(it.x[1], it.y[1], "S1", c.element, static_cast<int16_t>(c.x6), it.name3,
                                                 c.x7, 10, 10, c.x10, c.fontSlot));
    }

    // Draws a located item's detail as the redraw does, on a surface: the sizes it reports (the measured ones on
    // a measuring surface).
    std::pair<float, float> drawOn(const Case& c, drawing::DrawSurface& surface)
    {
        const sheets::records::SheetItemRecord it = ItemOf(c, 5, 45);
        if (c.kind == 10) {
            details::ElevationCall e{it.x[1], it.y[1] - details::ElevationOffsetY, "S1", c.element, c.x6, c.fontSlot};
            details::DrawBeamElevation(drawing::EditorValuesOn(surface), e);
            return {0, 0};
        }
        if (c.kind == 14) {
            details::MainRibCall m = RibCallOf(it);
            details::DrawMainRipSection(drawing::EditorValuesOn(surface), m);
            return {m.height, m.width};
        }
        details::LocatedCall sc = SectionCallOf(c, it);
        DrawLocated(drawing::EditorValuesOn(surface), sc);
        return {details::SectionOf(sc)->outHeight, details::SectionOf(sc)->outWidth};
    }

    // The measured frame of a located item, as the Locate commands measure it before placing: the call's sizes
    // and the outline's box about the placing point (left, bottom, right, top).
    std::string measure(const Case& c)
    {
        const sheets::records::SheetItemRecord it = ItemOf(c, 5, 45);
        std::vector<drawing::PointW> outline;
        char b[240];
        if (c.kind == 14) {
            details::MainRibCall m = RibCallOf(it);
            outline = sheets::locate::MeasuredMainRibOutline(m);
            std::snprintf(b, sizeof b, "%.9g %.9g %.9g", m.height, m.width, m.scale);
        } else {
            details::LocatedCall call = SectionCallOf(c, it);
            outline = sheets::locate::MeasuredSectionOutline(call);
            const details::SectionArgs& s = *details::SectionOf(call);
            std::snprintf(b, sizeof b, "%.9g %.9g %.9g %.9g", s.outHeight, s.outWidth, s.cutPosition, s.scale);
        }
        Extents box;
        for (const drawing::PointW& p : outline) box.extend(static_cast<float>(p.x), static_cast<float>(p.y));
        char o[160];
        std::snprintf(o, sizeof o, " | %.4f %.4f %.4f %.4f", box.xmin, box.ymin, box.xmax, box.ymax);
        return std::string(b) + o;
    }

    // One plot pass of a sheet onto a fresh device of a kind (HP-GL at a level, DXF in a text mode, the
    // simulation, the printer): the file's bytes (HP-GL and DXF written as the plot command writes them), and for
    // the simulation and the printer the calls their surfaces received.
    std::string plot(const std::string& sheet, int kind, int level, int dxfMode, std::string* surfaceCalls = nullptr,
                     const std::function<void(const plot::DeviceVertex&)>& onVertex = {})
    {
        plot::PlotContext c;
        c.PlotKind = kind;
        c.DeviceUnitsPerCm = kind == plot::PlotDxf ? 1 : 400;
        c.PlotScale = c.DeviceUnitsPerCm;
        c.HpglLevel = level;
        c.HpglPenCount = level == 1 ? 8 : 0;
        c.DxfTextMode = dxfMode;
        c.PlotP1 = {1 * c.PlotScale, 1 * c.PlotScale};
        c.PlotP2 = {399 * c.PlotScale, 249 * c.PlotScale};
        c.PlotFrameOffset = {1 * c.PlotScale, 1 * c.PlotScale};
        c.PlotWindow = {c.PlotP1.x, c.PlotP1.y, c.PlotP2.x, c.PlotP2.y};
        plot::FillDxfLineTypeNames(c);
        std::array<std::string, 51> names;
        for (int r = 2; r <= 46; ++r) names[r] = "ROW" + std::to_string(r);
        plot::FillDxfLayerNames(c, names);
        drawing::SheetView.sheetSize = SheetSizeData{400, 250, 2, 1, 1, 1, 1};
        drawing::SheetView.frame = {1, 1, 399, 249};
        plot::PlotDevice d(c);
        d.recorder = onVertex;
        Rec surface;
        if (kind == plot::PlotSimulation) d.setSimulationPicture(&surface);
        if (kind == plot::PlotPrinter) d.setPrinterPage(&surface);
        // The files as the plot command writes them, in blocks as they are made.
        if (kind == plot::PlotHpgl || kind == plot::PlotDxf) {
            const std::string path = state::Project.Path + "/" + sheet + (kind == plot::PlotHpgl ? ".PLT" : ".DXF");
            EXPECT_TRUE(plot::WritePlotFile(d, path, table, plot::ReadDxfDef(), [&] { plot::PlotSheetItems(d, sheet, table); }));
            // Written once: a DXF file's head, written before the entities, named the styles they took.
            EXPECT_TRUE(d.fileStartKept()) << sheet << " " << kind << " " << dxfMode;
            return ReadFile(path);
        }
        plot::PlotSheetItems(d, sheet, table);
        if (surfaceCalls) *surfaceCalls = DumpCalls(surface);
        if (kind == plot::PlotSimulation) return plot::PrpFileText(c.PlotScale, 400, 250, d.prpBlocks());
        return std::to_string(d.vertexCount());
    }

    // A sheet plotted to every output: HP-GL at both levels, DXF in both text modes, the simulation (its file
    // and its picture) and the printer's page.
    void plotEveryOutput(Figures& f, const std::string& sheet)
    {
        f.bytes(sheet + ".hpgl1", plot(sheet, plot::PlotHpgl, 1, 1));
        f.bytes(sheet + ".hpgl2", plot(sheet, plot::PlotHpgl, 2, 1));
        f.bytes(sheet + ".dxf1", plot(sheet, plot::PlotDxf, 1, 1));
        f.bytes(sheet + ".dxf2", plot(sheet, plot::PlotDxf, 1, 2));
        std::string picture, page;
        f.bytes(sheet + ".prp", plot(sheet, plot::PlotSimulation, 1, 1, &picture));
        f.bytes(sheet + ".simulation", picture);
        plot(sheet, plot::PlotPrinter, 1, 1, &page);
        f.bytes(sheet + ".printer", page);
    }

    AttributeTable table{}, keepTable{};
    state::PromptArray keepGlobal, keepGraphics;
};

std::map<std::string, std::string> ReadExpected(const std::string& path)
{
    std::map<std::string, std::string> out;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const auto sp = line.find(' ');
        if (sp != std::string::npos) out[line.substr(0, sp)] = line.substr(sp + 1);
    }
    return out;
}

void Compare(const Figures& f, const std::string& name = "detail_surfaces.txt")
{
    const std::string path = std::string(VELQO_SOURCE_DIR) + "/tests/engine/expected/" + name;
    const std::map<std::string, std::string> expected = ReadExpected(path);
    if (const char* dir = std::getenv("VELQO_DUMP_DIR")) {
        QDir().mkpath(dir);
        for (const auto& [k, v] : f.dumps) {
            QFile out(QString::fromStdString(std::string(dir) + "/" + k));
            if (out.open(QIODevice::WriteOnly)) out.write(v.data(), static_cast<qsizetype>(v.size()));
        }
        QFile out(QString::fromStdString(std::string(dir) + "/" + name));
        if (out.open(QIODevice::WriteOnly)) out.write(f.text().c_str());
    }
    ASSERT_FALSE(expected.empty()) << path;
    for (const auto& [k, v] : expected) {
        const auto it = f.values.find(k);
        EXPECT_TRUE(it != f.values.end() && it->second == v)
            << k << ": expected " << v << ", got " << (it == f.values.end() ? "nothing" : it->second);
    }
    EXPECT_EQ(f.values.size(), expected.size());
}

TEST_F(DetailSurfaces, EveryKindReachesPictureMeasurePlotterDxfSimulationAndPrinterAsBefore)
{
    Figures f;
    for (const Case& c : Cases()) {
        std::string calls, displayList;
        redraw(c.sheet, calls, displayList);
        f.bytes(c.sheet + ".screen", calls);
        f.bytes(c.sheet + ".drawdat", displayList);
        // An elevation's frame is the item's, and no command places a neck on its own: neither is measured.
        if (c.kind != 10 && c.kind != 18) f.values[c.sheet + ".measure"] = measure(c);
        f.bytes(c.sheet + ".hpgl2", plot(c.sheet, plot::PlotHpgl, 2, 1));
        f.bytes(c.sheet + ".dxf1", plot(c.sheet, plot::PlotDxf, 1, 1));
    }
    plotEveryOutput(f, "ALL");
    Compare(f);
}


// Hands every call a recording surface received to another surface, in order, with the pen each was made in.
// The vector text a recorded call stands for, as its detail handed it over.
drawing::ShxTextRequest TextRequestOf(const Rec::Call& c)
{
    drawing::ShxTextRequest r;
    r.text = c.text;
    r.x = static_cast<float>(c.points[0].x);
    r.y = static_cast<float>(c.points[0].y);
    r.height = c.height;
    r.width = c.width;
    r.rotation = c.angle;
    r.pen = c.textPen;
    r.fontSlot = c.fontSlot;
    r.strokeWidth = c.strokeWidth;
    r.takesRoom = c.takesRoom;
    return r;
}

void Replay(const Rec& from, drawing::DrawSurface& to)
{
    for (const Rec::Call& c : from.calls()) {
        to.setPen(c.pen);
        to.setFillColor(c.fill);
        to.setFillPattern(c.pattern);
        switch (c.op) {
        case Rec::Op::MoveTo: to.moveTo(c.points[0]); break;
        case Rec::Op::LineTo: to.lineTo(c.points[0]); break;
        case Rec::Op::Polyline: to.polyline(c.points); break;
        case Rec::Op::Circle: to.circle(c.points[0], c.radius, c.filled); break;
        case Rec::Op::MarkCircle: to.markCircle(c.points[0], c.radius, c.filled); break;
        case Rec::Op::Tick: to.tick(c.points[0], c.tick); break;
        case Rec::Op::BreakLine: to.breakLine(c.points); break;
        case Rec::Op::VectorText: {
            drawing::ShxTextRequest r = TextRequestOf(c);
            to.vectorText(r);
            break;
        }
        default: ADD_FAILURE() << "a detail drew " << OpName(c.op); break;
        }
    }
}

std::size_t CountOf(const Rec& s, Rec::Op op)
{
    std::size_t n = 0;
    for (const Rec::Call& c : s.calls()) n += c.op == op;
    return n;
}

// The box a measuring surface makes of the calls: everything drawn, whole. Every point of lines and break lines,
// the box of circles, mark rings and dots, a tick's reach as a plotter strokes it (sized by drawing::Drawing.textSizeFactor), and a
// text's characters (its width a character by its height, turned about its insertion point).
Extents MeasuredBoxOf(const std::vector<Rec::Call>& calls)
{
    Extents box;
    auto widen = [&](double x, double y) { box.extend(static_cast<float>(x), static_cast<float>(y)); };
    auto round = [&](const drawing::PointW& c, double r) {
        widen(c.x - r, c.y - r);
        widen(c.x + r, c.y + r);
    };
    for (const Rec::Call& c : calls) {
        switch (c.op) {
        case Rec::Op::MoveTo:
        case Rec::Op::LineTo:
        case Rec::Op::Polyline:
        case Rec::Op::BreakLine:
            for (const drawing::PointW& p : c.points) widen(p.x, p.y);
            break;
        case Rec::Op::Circle:
        case Rec::Op::MarkCircle: round(c.points[0], c.radius); break;
        case Rec::Op::Tick:
            round(c.points[0], (c.tick == drawing::Tick::Horizontal ? 34.0 : 21.0) * drawing::Drawing.textSizeFactor / 400.0);   // 20 x 1.7, 10 x 2.1
            break;
        case Rec::Op::VectorText: {
            // The text whole: every stroke the vector-text module hands a surface for it, recorded.
            drawing::ShxTextRequest r = TextRequestOf(c);
            Rec strokes;
            strokes.drawing::DrawSurface::vectorText(r);
            if (c.text.find_first_not_of(' ') != std::string::npos) {
                EXPECT_GT(CountOf(strokes, Rec::Op::LineTo), 0u) << c.text;
            }
            const Extents t = MeasuredBoxOf(strokes.calls());
            if (!t.isEmpty()) {
                widen(t.xmin, t.ymin);
                widen(t.xmax, t.ymax);
            }
            break;
        }
        default: break;
        }
    }
    return box;
}
Extents MeasuredBoxOf(const Rec& s) { return MeasuredBoxOf(s.calls()); }

// The first line where two dumps differ, both sides; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(ia, la)), moreB = static_cast<bool>(std::getline(ib, lb));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ": " + (moreA ? la : "(end)") + " | " + (moreB ? lb : "(end)");
    }
}


// A detail draws one way whatever it draws on: what it hands a recording surface, handed on to the sheet
// editor's picture, is what the picture gets when the detail draws there itself (and that is the picture
// pinned above). Its measured frame is the box of those same calls, every one of them whole (a text as far as
// its strokes reach), plus the kind's margins; a footing's column is part of the footing's detail and frame.
TEST_F(DetailSurfaces, EachKindDrawsOneWayOnEverySurfaceAndMeasuresTheWholeBoxOfWhatItDraws)
{
    drawing::SheetPictureSurface screen(&recorder);
    // The picture as it starts: no calls, the default pen and fill.
    auto fresh = [this] {
        recorder.reset();
        recorder.setPen(drawing::Pen{});
        recorder.setFillColor(0);
        recorder.setFillPattern(drawing::FillPattern::Solid);
    };
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.sheet);
        Rec direct;
        drawOn(c, direct);
        fresh();
        drawOn(c, screen);
        const std::string onScreen = DumpCalls(recorder);
        fresh();
        Replay(direct, screen);
        EXPECT_EQ(FirstDifference(DumpCalls(recorder), onScreen), "");
        EXPECT_GT(CountOf(direct, Rec::Op::Polyline), 0u);
        EXPECT_GT(CountOf(direct, Rec::Op::VectorText), 0u);
        EXPECT_GT(CountOf(direct, Rec::Op::Tick), 0u);
        if (c.kind == 10) continue;   // an elevation's frame is the item's, never measured

        // A footing's linked column is drawn inside it, by the column section (the footing tests find it whole
        // where the footing hands it on), and it counts in the footing's box.
        Rec whole;
        drawOn(c, whole);
        const bool linkedFooting = c.kind == 17 && (c.element == "F4" || c.element == "F5" || c.element == "F6");
        if (c.kind == 17) { EXPECT_EQ(FootingDetailTest::DrawsAColumnSection(whole), linkedFooting) << "the footing's column"; }
        Extents measuredBox;
        drawing::MeasuringSurface measuring(&measuredBox);
        const auto [height, width] = drawOn(c, measuring);
        // A footing measures at text size factor 1 (and leaves the factor as it was): its box is taken at 1.
        const float keepTextSize = drawing::Drawing.textSizeFactor;
        if (c.kind == 17) drawing::Drawing.textSizeFactor = 1;
        const Extents box = MeasuredBoxOf(whole);
        drawing::Drawing.textSizeFactor = keepTextSize;
        ASSERT_FALSE(box.isEmpty());
        const float marginH = c.kind == 14 ? 2.5f : 3.5f;
        const float marginW = c.kind == 14 ? 2.5f : c.kind == 11 ? 3.5f : 5.0f;
        EXPECT_FLOAT_EQ(height, box.ymax - box.ymin + marginH);
        EXPECT_FLOAT_EQ(width, box.xmax - box.xmin + marginW);
    }
}

// The kernel's own figures on the same outputs: image polylines, circles, arcs and points in every line type and
// two widths, and texts in the three fonts at several angles, with signs DXF spells its own way.
std::vector<sheets::records::SheetItemRecord> KernelItems()
{
    std::vector<sheets::records::SheetItemRecord> items;
    for (int i = 0; i < 40; ++i) {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindImage;
        it.pen = 1 + i % 12;
        it.width = i % 2 == 0 ? 0.25f : 0.6f;
        it.lineType = static_cast<int16_t>(1 + i % 5);
        const float x = 10.0f + static_cast<float>(i % 8) * 45, y = 220.0f - static_cast<float>(i / 8) * 40;
        switch (i % 4) {
        case 0:
            it.subtype = 1;
            it.pointCount = 4;
            for (int p = 1; p <= 4; ++p) {
                it.x[p] = x + static_cast<float>(p) * 7;
                it.y[p] = y + static_cast<float>((p * 37) % 11);
            }
            break;
        case 1:
            it.subtype = 3;
            it.x[1] = 3 + static_cast<float>(i % 5);
            it.x[2] = x;
            it.y[2] = y;
            break;
        case 2:
            it.subtype = 5;
            it.x[1] = x;
            it.y[1] = y;
            it.x[2] = x + 8;
            it.y[2] = y + 6;
            it.x[3] = x + 16;
            it.y[3] = y;
            break;
        default:
            it.subtype = 6;
            it.x[1] = x;
            it.y[1] = y;
            break;
        }
        items.push_back(it);
    }
    const std::vector<std::string> texts = {"PLAN 1:50", std::string("\xb5") + "12@20 50%", "A-A",
                                            std::string("\xe0\xe1\xe2 12.5"), "+3.20", "B12"};
    for (std::size_t i = 0; i < texts.size() * 2; ++i) {
        sheets::records::SheetItemRecord it;
        it.flag = '1';
        it.kind = sheets::records::KindText;
        it.pen = 2 + static_cast<int32_t>(i);
        it.width = i % 2 == 0 ? 0 : 0.35f;
        it.name1 = texts[i % texts.size()];
        it.x[7] = static_cast<float>(it.name1.size());
        it.x[8] = static_cast<float>(1 + i % 3);
        it.x[6] = 20.0f + static_cast<float>(i) * 30;
        it.y[6] = 30.0f + static_cast<float>(i % 4) * 10;
        it.value[1] = 0.3f + 0.05f * static_cast<float>(i % 3);
        it.value[2] = 0.4f;
        it.value[3] = i % 5 == 0 ? 15.0f : 0.0f;
        it.value[4] = static_cast<float>((i * 30) % 120);
        items.push_back(it);
    }
    return items;
}

TEST_F(DetailSurfaces, TheKernelsFiguresReachEveryPlotOutputAsBefore)
{
    WriteSheet(KernelItems(), "KERNEL");
    Figures f;
    std::string calls, displayList;
    redraw("KERNEL", calls, displayList);
    f.bytes("KERNEL.screen", calls);
    f.bytes("KERNEL.drawdat", displayList);
    plotEveryOutput(f, "KERNEL");
    Compare(f, "kernel_plots.txt");
}

// Zoom to the whole drawing measures every figure the redraw draws, those drawn after a located detail too: a
// detail leaves the measuring of the redraw as it found it.
TEST_F(DetailSurfaces, FindFrameTakesTheFiguresDrawnAfterALocatedDetail)
{
    std::vector<sheets::records::SheetItemRecord> items = {ItemOf(Cases()[2], 5, 45), ItemOf(Cases()[13], 50, 45),
                                         ItemOf(Cases()[17], 100, 45), ItemOf(Cases()[12], 150, 45)};
    sheets::records::SheetItemRecord far;
    far.flag = '1';
    far.kind = sheets::records::KindImage;
    far.subtype = 1;
    far.pen = 3;
    far.width = 0.25f;
    far.lineType = 1;
    far.pointCount = 2;
    far.x[1] = 450;
    far.y[1] = 100;
    far.x[2] = 520;
    far.y[2] = 300;
    items.push_back(far);
    WriteSheet(items, "FRAME");
    state::Project.SheetName = "FRAME";
    drawing::SheetView.sheetSize = SheetSizeData{400, 250, 2, 1, 1, 1, 1};
    sheets::FindFrame();
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.xmax, 520);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.sheet.ymax, 300);
    EXPECT_EQ(drawing::Drawing.recordExtents, 0);
}

// --- what each output shows ------------------------------------------------------------------------------------

// What one output shows of a detail, in sheet cm: its texts with their insertion points, its strokes as segments,
// its rings and dots as circles, and where its ticks stand.
struct Shown {
    struct Text {
        std::string text;
        double x, y;
    };
    struct Circle {
        drawing::PointW centre;
        double radius;
        bool filled;
    };
    std::vector<Text> texts;
    std::vector<std::pair<drawing::PointW, drawing::PointW>> segments;
    std::vector<Circle> circles;
    std::vector<drawing::PointW> ticks;
};

constexpr double Near = 0.003;   // cm

bool Same(const drawing::PointW& a, const drawing::PointW& b, double tol = Near)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
bool SameSegment(const std::pair<drawing::PointW, drawing::PointW>& a, const std::pair<drawing::PointW, drawing::PointW>& b)
{
    return (Same(a.first, b.first) && Same(a.second, b.second)) || (Same(a.first, b.second) && Same(a.second, b.first));
}
double Distance(const drawing::PointW& a, const drawing::PointW& b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool OnCircle(const drawing::PointW& p, const Shown::Circle& c)
{
    return std::fabs(Distance(p, c.centre) - c.radius) <= std::max(Near, 0.01 * c.radius);
}
std::string Where(const drawing::PointW& p)
{
    char b[64];
    std::snprintf(b, sizeof b, "(%.3f, %.3f)", p.x, p.y);
    return b;
}

// The screen's share: every call a detail hands the sheet editor's picture (a recording of the same calls, see
// above), texts as they were asked rather than stroked.
Shown ShownByCalls(const Rec& s)
{
    Shown out;
    auto run = [&](const std::vector<drawing::PointW>& pts) {
        for (std::size_t i = 1; i < pts.size(); ++i) out.segments.push_back({pts[i - 1], pts[i]});
    };
    drawing::PointW at;
    for (const Rec::Call& c : s.calls()) {
        switch (c.op) {
        case Rec::Op::Polyline:
        case Rec::Op::BreakLine: run(c.points); break;
        case Rec::Op::MoveTo: at = c.points[0]; break;
        case Rec::Op::LineTo:
            out.segments.push_back({at, c.points[0]});
            at = c.points[0];
            break;
        case Rec::Op::Pixel: out.segments.push_back({c.points[0], c.points[0]}); break;
        case Rec::Op::Circle:
        case Rec::Op::MarkCircle: out.circles.push_back({c.points[0], c.radius, c.filled}); break;
        case Rec::Op::Tick: out.ticks.push_back(c.points[0]); break;
        case Rec::Op::VectorText: out.texts.push_back({c.text, c.points[0].x, c.points[0].y}); break;
        default: ADD_FAILURE() << "a detail drew " << OpName(c.op); break;
        }
    }
    return out;
}

// Texts of a DXF body: each TEXT entity's string and insertion point.
std::vector<Shown::Text> DxfTexts(const std::string& dxf)
{
    std::vector<Shown::Text> out;
    std::istringstream in(dxf);
    std::string code, value;
    bool inText = false;
    Shown::Text t{};
    auto flush = [&] {
        if (inText) out.push_back(t);
        inText = false;
    };
    while (std::getline(in, code) && std::getline(in, value)) {
        auto trim = [](std::string v) {
            while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.pop_back();
            while (!v.empty() && v.front() == ' ') v.erase(v.begin());
            return v;
        };
        code = trim(code);
        value = trim(value);
        if (code == "0") {
            flush();
            if (value == "TEXT") {
                inText = true;
                t = Shown::Text{};
            }
        } else if (inText && code == "1") {
            t.text = value;
        } else if (inText && code == "10") {
            t.x = std::stod(value);
        } else if (inText && code == "20") {
            t.y = std::stod(value);
        }
    }
    flush();
    return out;
}

// The plot's own frame and the company's name at its corner belong to no detail.
bool OnSheetFrame(const drawing::PointW& p)
{
    const drawing::SheetFrameRect& f = drawing::SheetView.frame;
    return std::fabs(p.x - f.left) <= Near || std::fabs(p.x - f.right) <= Near || std::fabs(p.y - f.bottom) <= Near ||
           std::fabs(p.y - f.top) <= Near;
}

// Differences between what the screen shows and what a plot shows of one detail; empty when they agree. The item's
// outline and the sheet's frame may show on a plot (the screen draws them apart from the detail); DXF rings are
// circle entities, known here by their diameter.
std::vector<std::string> Differences(const Shown& screen, const Shown& plotted, bool dxf,
                                     const std::vector<drawing::PointW>& outline)
{
    std::vector<std::string> out;
    auto shown = [&](const std::pair<drawing::PointW, drawing::PointW>& s) {
        for (const auto& p : plotted.segments)
            if (SameSegment(s, p)) return true;
        return false;
    };
    for (const auto& s : screen.segments)
        if (!shown(s)) out.push_back("stroke only on the screen " + Where(s.first) + "-" + Where(s.second));
    for (const Shown::Circle& c : screen.circles) {
        int chords = 0;
        bool entity = false;
        for (const auto& [a, b] : plotted.segments) {
            chords += OnCircle(a, c) && OnCircle(b, c);
            entity = entity || (std::fabs(a.y - c.centre.y) <= Near && std::fabs(b.y - c.centre.y) <= Near &&
                                std::fabs((a.x + b.x) / 2 - c.centre.x) <= Near &&
                                std::fabs(std::fabs(b.x - a.x) / 2 - c.radius) <= Near);
        }
        if (!(dxf ? entity || chords >= 40 : chords >= 40))
            out.push_back("circle only on the screen at " + Where(c.centre) + " r " + std::to_string(c.radius));
    }
    auto explained = [&](const std::pair<drawing::PointW, drawing::PointW>& s) {
        for (const auto& e : screen.segments)
            if (SameSegment(s, e)) return true;
        for (const Shown::Circle& c : screen.circles) {
            if (OnCircle(s.first, c) && OnCircle(s.second, c)) return true;   // a chord
            if (c.filled && (Same(s.first, c.centre) || Same(s.second, c.centre))) return true;   // a spoke
            if (dxf && std::fabs(s.first.y - c.centre.y) <= Near && std::fabs(s.second.y - c.centre.y) <= Near &&
                std::fabs((s.first.x + s.second.x) / 2 - c.centre.x) <= Near)
                return true;   // a ring entity or the disc inside it
        }
        const drawing::PointW mid{(s.first.x + s.second.x) / 2, (s.first.y + s.second.y) / 2};
        for (const drawing::PointW& t : screen.ticks)
            if (Distance(s.first, s.second) < 0.3 && (Distance(mid, t) < 0.15 || Distance(s.first, t) < 0.15 ||
                                                     Distance(s.second, t) < 0.15))
                return true;
        for (std::size_t i = 1; i < outline.size(); ++i)
            if (SameSegment(s, {outline[i - 1], outline[i]})) return true;
        return OnSheetFrame(s.first) && OnSheetFrame(s.second);
    };
    for (const auto& s : plotted.segments)
        if (!explained(s)) out.push_back("stroke only on the plot " + Where(s.first) + "-" + Where(s.second));
    // Texts: the same texts at the same points (a DXF file spells some signs its own way: there the points).
    std::vector<bool> used(plotted.texts.size(), false);
    for (const Shown::Text& t : screen.texts) {
        bool found = false;
        for (std::size_t i = 0; i < plotted.texts.size() && !found; ++i) {
            const Shown::Text& p = plotted.texts[i];
            if (used[i] || !Same({t.x, t.y}, {p.x, p.y}, 0.005) || (!dxf && p.text != t.text)) continue;
            used[i] = found = true;
        }
        if (!found) out.push_back("text only on the screen '" + t.text + "' at " + Where({t.x, t.y}));
    }
    for (std::size_t i = 0; i < plotted.texts.size(); ++i)
        if (!used[i] && !OnSheetFrame({plotted.texts[i].x, plotted.texts[i].y}))
            out.push_back("text only on the plot '" + plotted.texts[i].text + "' at " +
                          Where({plotted.texts[i].x, plotted.texts[i].y}));
    return out;
}

// While one lives, the vector texts of a pass are kept rather than stroked: a plot's strokes are then its figures
// alone, and its texts are what it was asked to write.
struct TextCatcher {
    explicit TextCatcher(std::vector<Shown::Text>& into) : keep(drawing::Hooks().drawShxText)
    {
        drawing::Hooks().drawShxText = [&into](drawing::ShxTextRequest& r) { into.push_back({r.text, r.x, r.y}); };
    }
    ~TextCatcher() { drawing::Hooks().drawShxText = keep; }
    shell::Slot<void(drawing::ShxTextRequest&)> keep;
};

// Every located kind, on the sheet editor's picture and plotted to HP-GL, DXF, the simulation and the printer: each
// output shows the same texts at the same points and the same strokes, rings and dots. Once with every row on, once
// with the rows a fresh installation starts hidden switched off (joint axes and names, the item outlines) and the
// elevation's span labels off: what one output leaves out, all leave out.
TEST_F(DetailSurfaces, EveryOutputShowsWhatTheScreenShows)
{
    const AttributeTable allOn = table;
    AttributeTable someOff = table;
    for (int r : {18, 23, 24, 25, 32, 39, 46}) someOff[r][1] = 0;
    for (const AttributeTable& rows : {allOn, someOff}) {
        table = rows;
        drawing::Drawing.attributes = rows;
        for (const Case& c : Cases()) {
            SCOPED_TRACE(c.sheet + (rows[25][1] == 0 ? " (rows off)" : ""));
            Rec direct;
            {
                drawOn(c, direct);
            }
            const Shown screen = ShownByCalls(direct);
            ASSERT_FALSE(screen.texts.empty());
            const sheets::records::SheetItemRecord it = ItemOf(c, 5, 45);
            std::vector<drawing::PointW> outline;
            for (int i = 1; i <= it.pointCount; ++i) outline.push_back({it.x[i], it.y[i]});
            struct Output {
                const char* name;
                int kind, level;
                double unitsPerCm;
            };
            for (const Output o : {Output{"HP-GL", plot::PlotHpgl, 2, 400}, Output{"DXF", plot::PlotDxf, 1, 1},
                                   Output{"simulation", plot::PlotSimulation, 1, 400},
                                   Output{"printer", plot::PlotPrinter, 1, 400}}) {
                SCOPED_TRACE(o.name);
                Shown plotted;
                bool open = false;
                drawing::PointW start;
                auto onVertex = [&](const plot::DeviceVertex& v) {
                    const drawing::PointW p{v.x / o.unitsPerCm, v.y / o.unitsPerCm};
                    if (v.penDown == 0) {
                        start = p;
                        open = true;
                    } else if (v.penDown == 1 && open) {
                        plotted.segments.push_back({start, p});
                        open = false;
                    }
                };
                std::string file;
                {
                    TextCatcher texts(plotted.texts);
                    file = plot(c.sheet, o.kind, o.level, 1, nullptr, onVertex);
                }
                if (o.kind == plot::PlotDxf) plotted.texts = DxfTexts(file);
                const std::vector<std::string> diff = Differences(screen, plotted, o.kind == plot::PlotDxf, outline);
                std::string listed;
                for (std::size_t i = 0; i < diff.size() && i < 12; ++i) listed += "\n  " + diff[i];
                EXPECT_TRUE(diff.empty()) << diff.size() << " differences:" << listed;
            }
        }
    }
}

} // namespace
