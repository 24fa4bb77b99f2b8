#pragma once
#include "drawing/RecordingSurface.h"
#include "drawing/DrawingGlobals.h"
#include <cmath>
#include <utility>
// Ground for the tests of the detail drawings: the drawing fixture (the sheet picture is a RecordingSurface, which
// the details reach through `screen`, a SheetPictureSurface made with it), a measuring surface, and a
// recording plot device with the identity mapping (device units = sheet cm) whose detail surface a detail is
// drawn on as a plot pass draws it, plus helpers that turn what either side received back into polylines.
#include "drawing_test_support.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "details/DetailContext.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/SheetPictureSurface.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "sheets/EditorState.h"
#include "structure/SlabRecord.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace detailtest {

using Polyline = std::vector<drawing::PointW>;

// --- the texts a detail drew -----------------------------------------------------------------------------------------

// One text a detail handed a surface, as the surface got it: the text (trimmed), its insertion point (moved by
// its origin code, and off the texts drawn before it), angle, sizes, pen and font slot, and the attribute row the
// surface was told before it.
struct DrawnText {
    std::string text;
    float x = 0, y = 0;
    float angle = 0;
    float width = 0, height = 0;
    int32_t pen = 0;
    int16_t fontSlot = 1;
    int16_t row = 0;
};

// Where the anchor of a drawn text stood had it been placed by origin code `code` (details::MoveByOriginCode):
// the point that code moves onto its insertion point.
inline drawing::PointW AnchorOf(const DrawnText& t, int16_t code)
{
    float dx = 0, dy = 0;
    details::MoveByOriginCode(code, 0, 0, t.angle, t.text, t.width, t.height, t.fontSlot, dx, dy);
    return {static_cast<double>(t.x) - dx, static_cast<double>(t.y) - dy};
}
// Whether a drawn text stands where its anchor (x, y) and origin code put it.
inline bool PlacedAt(const DrawnText& t, double x, double y, int16_t code, double tol = 1e-4)
{
    const drawing::PointW a = AnchorOf(t, code);
    return std::fabs(a.x - x) <= tol && std::fabs(a.y - y) <= tol;
}

// A drawn text with the anchor it was asked for at and the origin code that moved it from there.
struct AnchoredText : DrawnText {
    int16_t originCode = 0;
    double anchorX = 0, anchorY = 0;
};
// The drawn text as asked for at (x, y): the first origin code (1..19) that puts its insertion point where that
// anchor goes (of two codes that place alike, 1 and 10, 5 and 15, the lower); none when no code does.
inline std::optional<AnchoredText> AnchoredAt(const DrawnText& t, double x, double y, double tol = 1e-4)
{
    for (int16_t code = 1; code <= 19; ++code)
        if (PlacedAt(t, x, y, code, tol)) {
            AnchoredText a;
            static_cast<DrawnText&>(a) = t;
            a.originCode = code;
            a.anchorX = x;
            a.anchorY = y;
            return a;
        }
    return std::nullopt;
}

// The vector texts a recording surface got from the moment the log is made, in order; by default those of every
// surface that keeps its texts for the tests (KeepsTexts: the fixture's picture and measuring surfaces, a recording
// plot's detail surface).
drawing::RecordingSurface& KeptTexts();
class TextLog {
public:
    TextLog() : TextLog(KeptTexts()) {}
    explicit TextLog(const drawing::RecordingSurface& s) : s_(&s), from_(s.calls().size()) {}
    // Every text the recording holds.
    static TextLog Whole(const drawing::RecordingSurface& s)
    {
        TextLog log(s);
        log.from_ = 0;
        return log;
    }
    std::vector<DrawnText> entries() const
    {
        std::vector<DrawnText> out;
        const auto& calls = s_->calls();
        for (std::size_t i = std::min(from_, calls.size()); i < std::min(until_, calls.size()); ++i) {
            const drawing::RecordingSurface::Call& c = calls[i];
            if (c.op != drawing::RecordingSurface::Op::VectorText) continue;
            out.push_back({c.text, static_cast<float>(c.points[0].x), static_cast<float>(c.points[0].y), c.angle,
                           c.width, c.height, c.textPen, c.fontSlot, c.row});
        }
        return out;
    }
    // The entries whose text is s.
    std::vector<DrawnText> find(const std::string& s) const
    {
        std::vector<DrawnText> out;
        for (DrawnText& t : entries())
            if (t.text == s) out.push_back(std::move(t));
        return out;
    }
    // The first entry with this text asked for at (x, y), with the origin code that placed it.
    std::optional<AnchoredText> at(const std::string& text, double x, double y) const
    {
        for (const DrawnText& t : entries())
            if (t.text == text)
                if (std::optional<AnchoredText> a = AnchoredAt(t, x, y)) return a;
        return std::nullopt;
    }
    // Forgets what came so far.
    void clear() { from_ = s_->calls().size(); }
    // Takes no text from now on (another log takes what comes).
    void close() { until_ = s_->calls().size(); }

private:
    const drawing::RecordingSurface* s_;
    std::size_t from_;
    std::size_t until_ = static_cast<std::size_t>(-1);
};

// A surface of a test that keeps every vector text it is handed, and the attribute row it is told, in KeptTexts()
// before it does what it does with them.
template <class Surface>
class KeepsTexts : public Surface {
public:
    using Surface::Surface;
    void vectorText(drawing::ShxTextRequest& request) override
    {
        KeptTexts().vectorText(request);
        Surface::vectorText(request);
    }
    void setAttributeRow(int16_t row) override
    {
        KeptTexts().setAttributeRow(row);
        Surface::setAttributeRow(row);
    }
};
inline drawing::RecordingSurface& KeptTexts()
{
    static drawing::RecordingSurface kept;
    return kept;
}

// A plot device of the given kind whose device units are sheet cm, clipping nothing, bound to target 2 while it
// lives; details draw on `details`.
struct RecordingPlot {
    explicit RecordingPlot(int kind = plot::PlotHpgl)
    {
        context.PlotKind = kind;
        context.PlotScale = 1;
        context.DeviceUnitsPerCm = 1;
        context.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
        plot::FillDxfLineTypeNames(context);
        std::array<std::string, 51> names;
        for (int r = 2; r <= 46; ++r) names[r] = "ROW" + std::to_string(r);
        plot::FillDxfLayerNames(context, names);
        device = std::make_unique<plot::PlotDevice>(context);
        device->recorder = [this](const plot::DeviceVertex& v) { vertices.push_back(v); };
        previous = current;
        current = this;
        surface = std::make_unique<plot::PlotDeviceSurface>(*device);
        details = std::make_unique<KeepsTexts<plot::PlotDetailSurface>>(*device, *surface);
    }
    ~RecordingPlot() { current = previous; }
    RecordingPlot(const RecordingPlot&) = delete;
    RecordingPlot& operator=(const RecordingPlot&) = delete;
    // The plot that lives now (the last made), or null.
    static RecordingPlot* Current() { return current; }
    // The polylines as the device drew them: a pen-up to a new point starts one.
    std::vector<Polyline> polylines() const
    {
        std::vector<Polyline> out;
        bool haveLast = false;
        drawing::PointW last;
        for (const plot::DeviceVertex& v : vertices) {
            const drawing::PointW p{v.x, v.y};
            if (v.penDown == 0) {
                if (!(haveLast && p.x == last.x && p.y == last.y)) out.push_back({p});
            } else {
                if (out.empty()) out.push_back({});
                out.back().push_back(p);
            }
            last = p;
            haveLast = true;
        }
        return out;
    }
    plot::PlotContext context;
    std::unique_ptr<plot::PlotDevice> device;
    std::unique_ptr<plot::PlotDeviceSurface> surface;
    std::unique_ptr<plot::PlotDetailSurface> details;
    std::vector<plot::DeviceVertex> vertices;

private:
    static inline RecordingPlot* current = nullptr;
    RecordingPlot* previous = nullptr;
};

// A designed column group: a rectangle width x depth with 8 bars (3, 2, 3) and two stirrup kinds.
inline columns::ColumnGroupRecord RectangularGroup(const std::string& name, float width, float depth)
{
    columns::ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = name;
    g.Shape = 1;
    g.DimA = width;
    g.DimB = depth;
    g.GroupSettings.StlCover = 2.5f;
    g.GroupSettings.Fy = {4200, 2400};
    g.GroupSettings.WidthLnk.fill(60);
    g.GroupSettings.Bars[0] = "3,2,3";
    g.MainBarNo = 5;
    g.MainBarCount = 8;
    g.MainBarDiameter = 16;
    g.MainBarLength = 350;
    g.StirrupKinds = 2;
    g.StirrupBarNo = {6, 7, 0};
    g.StirrupDiameter = {8, 8, 0};
    g.StirrupSpacing = {15, 15, 0};
    g.StirrupLength = {120, 140, 0};
    return g;
}

// The project's slabs' file with one slab, and its column groups' file and the column necks' groups' file with
// the given groups from record 1: what a located column section or neck draws.
inline void WriteColumnGroups(const std::string& slab, const std::vector<columns::ColumnGroupRecord>& columnGroups,
                              const std::vector<columns::ColumnGroupRecord>& neckGroups)
{
    structure::SlabRecord s;
    s.Flag = '1';
    s.Name = slab;
    s.Thickness = 15;
    const platform::Record slabRecord = s.toRecord();
    ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/CIELS.DAT",
                                    std::string(slabRecord.bytes().begin(), slabRecord.bytes().end())));
    for (const bool necks : {false, true}) {
        std::string bytes;
        for (const auto& g : necks ? neckGroups : columnGroups) {
            const platform::Record r = g.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        ASSERT_TRUE(platform::WriteFileAtomic(columns::GroupsFilePath(state::Project.Path, {1, necks}), bytes));
    }
}

// The same vertices, in the same order, on two plots.
inline bool SameVertices(const std::vector<plot::DeviceVertex>& a, const std::vector<plot::DeviceVertex>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].penDown != b[i].penDown || a[i].x != b[i].x || a[i].y != b[i].y || a[i].pen != b[i].pen ||
            a[i].lineType != b[i].lineType || a[i].width != b[i].width)
            return false;
    return true;
}

inline bool Near(const drawing::PointW& a, const drawing::PointW& b, double tol = 1e-4)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
inline bool SamePolyline(const Polyline& a, const Polyline& b, double tol = 1e-4)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i], b[i], tol)) return false;
    return true;
}

// The polylines a RecordingSurface received (polyline calls only).
inline std::vector<Polyline> PolylinesOf(const drawing::RecordingSurface& s)
{
    std::vector<Polyline> out;
    for (const auto& c : s.calls())
        if (c.op == drawing::RecordingSurface::Op::Polyline) out.push_back(c.points);
    return out;
}

// The box of everything a detail hands a surface, whole, as a frame must hold it: lines and break lines, rings and
// dots, a tick's plotted reach (10 x 2.1 units, a level one 20 x 1.7, by drawing::Drawing.textSizeFactor at 400 a cm), texts with
// their characters (width a character by height, turned about the insertion point).
inline drawing::Extents WholeBox(const drawing::RecordingSurface& s)
{
    drawing::Extents box;
    auto add = [&](double x, double y) { box.extend(static_cast<float>(x), static_cast<float>(y)); };
    for (const auto& c : s.calls()) {
        using Op = drawing::RecordingSurface::Op;
        if (c.op == Op::Circle || c.op == Op::MarkCircle || c.op == Op::Tick) {
            const double r = c.op != Op::Tick ? c.radius
                                              : (c.tick == drawing::Tick::Horizontal ? 34.0 : 21.0) * drawing::Drawing.textSizeFactor / 400.0;
            add(c.points[0].x - r, c.points[0].y - r);
            add(c.points[0].x + r, c.points[0].y + r);
        } else if (c.op == Op::VectorText) {
            const double w = c.width * static_cast<double>(c.text.size()), h = c.height;
            const double a = c.angle * 3.14159265358979 / 180.0;
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{w, h}, std::pair{0.0, h}})
                add(c.points[0].x + u * std::cos(a) - v * std::sin(a), c.points[0].y + u * std::sin(a) + v * std::cos(a));
        } else {
            for (const auto& p : c.points) add(p.x, p.y);
        }
    }
    return box;
}

} // namespace detailtest

// The drawing fixture with the detail drawings' rows 26..32 given distinct pens and sizes in the default set.
class DetailTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        keepTable = drawing::Drawing.attributes;
        drawing::Drawing.attributes = drawing::AttributeTable{};
        for (int r = 20; r <= 46; ++r) {
            drawing::Drawing.attributes[r][1] = 1;
            drawing::Drawing.attributes[r][2] = static_cast<float>(r - 18);    // line pen
            drawing::Drawing.attributes[r][3] = 0.25f;
            drawing::Drawing.attributes[r][4] = 0;
            drawing::Drawing.attributes[r][5] = 1;
            drawing::Drawing.attributes[r][6] = static_cast<float>(r - 10);    // text pen
            drawing::Drawing.attributes[r][7] = 0.18f;
            drawing::Drawing.attributes[r][8] = 0.2f;                          // character width
            drawing::Drawing.attributes[r][9] = 0.25f;                         // character height
        }
        drawing::Fonts.currentSlot = 1;
        drawing::Fonts.defaultSlot = 1;
        // The slots as a fresh installation fills them: slot 2 holds the font that writes right to left.
        keepSlots = drawing::Fonts.slotNames;
        for (std::string& s : drawing::Fonts.slotNames) s.clear();
        drawing::Fonts.slotNames[1] = "QEZFONT";
        drawing::Fonts.slotNames[2] = "NASEK1";
        drawing::Fonts.slotNames[3] = "COMPLEX";
    }
    void TearDown() override
    {
        drawing::Fonts.slotNames = keepSlots;
        drawing::Drawing.attributes = keepTable;
        surfaceKind = SurfaceKind::SheetPicture;
        drawing::Drawing.recordExtents = 0;
        DrawingTest::TearDown();
    }
    drawing::AttributeTable keepTable{};
    std::array<std::string, 16> keepSlots;
    // The surface a detail draws on where a drawing target was named before: 0 a measuring surface that widens
    // drawing::Drawing.drawnExtents (record false: a box of its own), 1 the sheet editor's picture, 2 the detail surface of the
    // recording plot that lives (a surface of its own when none does), 3 and 4 a surface of their own.
    drawing::DrawSurface& On(SurfaceKind target, bool record = true)
    {
        switch (target) {
        case SurfaceKind::Measure: return record ? static_cast<drawing::DrawSurface&>(drawnExtents) : measuring;
        case SurfaceKind::SheetPicture: return screen;
        case SurfaceKind::PlotDevice:
            if (detailtest::RecordingPlot* p = detailtest::RecordingPlot::Current()) return *p->details;
            return elsewhere;
        default: return elsewhere;
        }
    }
    // The sheet editor's picture as the details reach it, and measuring surfaces: one of its own box, one that
    // widens drawing::Drawing.drawnExtents; each keeps the texts it is handed (detailtest::TextLog).
    detailtest::KeepsTexts<drawing::SheetPictureSurface> screen{&recorder};
    drawing::Extents measuredBox;
    detailtest::KeepsTexts<drawing::MeasuringSurface> measuring{&measuredBox};
    detailtest::KeepsTexts<drawing::MeasuringSurface> drawnExtents;
    detailtest::KeepsTexts<drawing::RecordingSurface> elsewhere;
};
