/*
 * Takes a bar's stored outline out of fixed-length binary records and strokes it beside a schedule
 * line on the printer. FileSketchSource::open loads one element's records and draw looks the bar
 * up in them by iron index, so open has to come first, with the same mode and filter. The record
 * becomes a SketchShape, DrawShapeSketch fits it into a SketchPage, and a surface sends the points
 * through that page as printer lines. The surface holds the page by reference, so switching
 * noScale changes how the next points are mapped.
 */
#include "quantities/report/BarSketch.h"

#include "BASEDLL/BaseCls.h"
#include "beams/BarEditor.h"
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quantities::report {

float FitScale(float vx1, float vy1, float vx2, float vy2, float wx1, float wy1, float wx2, float wy2)
{
    // The bar editor's fit: the larger of the two scales.
    beams::bareditor::View v;
    v.x1 = vx1;
    v.y1 = vy1;
    v.x2 = vx2;
    v.y2 = vy2;
    v.xmin = wx1;
    v.ymin = wy1;
    v.xmax = wx2;
    v.ymax = wy2;
    v.fitScale = 0;
    beams::bareditor::CalcFitScale(v);
    return v.fitScale;
}

// Page y grows downwards, so taking half a text height off both edges lifts the 5 by 1 cm box. The
// margin widens the world window, not the box: with kind 1 a shape 200 by 50 from (0, 0) gets the
// window (-20, -5) to (220, 55). That is 240 by 60, scales 48 and 60, and the larger is taken so
// that both directions fit.
void SketchPage::setBox(float X, float Y, float xmin, float ymin, float xmax, float ymax, float w, float h,
                        int marginKind, float textHeight)
{
    const float m = marginKind == 1 ? 0.1f : marginKind == 2 ? 0.25f : 0.0f;
    vx1 = X;
    vy1 = Y - textHeight * 0.5f;
    vx2 = X + 5;
    vy2 = (Y + 1) - textHeight * 0.5f;
    wx1 = xmin - m * w;
    wy1 = ymin - m * h;
    wx2 = xmax + m * w;
    wy2 = ymax + m * h;
    // A shape lying below its own height gets a higher window top: for y from -50 to 0 with kind 1
    // the top would be 5, less than h = 50, and becomes 55.
    if (wy2 < h) wy2 = h + m * h;
    scale = FitScale(vx1, vy1, vx2, vy2, wx1, wy1, wx2, wy2);
}

// The window's left edge falls on the box's left edge, so a narrow shape starts there and is not
// centred. With noScale the value already is a page position and passes unchanged.
float SketchPage::XcmToPixl(float x) const
{
    if (noScale) return x;
    return scale > 0 ? vx1 + (x - wx1) / scale : vx1;
}

// World y grows upwards, so heights are measured from the lower edge vy2. With noScale the point
// is mirrored about baseY, because text strokes rise with growing y: with baseY 10 a stroke at
// 10.2 lands at 9.8, higher on the page.
float SketchPage::YcmToPixl(float y) const
{
    if (noScale) return 2 * baseY - y;
    return scale > 0 ? vy2 - (y - wy1) / scale : vy2;
}

namespace {

// The printer page as a drawing target: world points go through the sketch page's conversions; a move only
// moves the current point.
class SketchPageSurface : public drawing::DrawSurface {
public:
    SketchPageSurface(platform::Printer& printer, const SketchPage& page) : printer_(printer), page_(page) {}
    // The current point is kept already mapped, so a change of noScale affects the new end of a
    // line and not the old one.
    void moveTo(drawing::PointW p) override { cur_ = map(p); }
    void lineTo(drawing::PointW p) override
    {
        const QPointF q = map(p);
        printer_.setForeColor(pen().color);
        printer_.line(cur_.x(), cur_.y(), q.x(), q.y());
        cur_ = q;
    }
    void polyline(const std::vector<drawing::PointW>& points) override
    {
        if (points.empty()) return;
        moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
    }
    void circle(drawing::PointW, double, bool) override {}
    void fillPolygon(const std::vector<drawing::PointW>&) override {}
    void pixel(drawing::PointW p) override { cur_ = map(p); }
    void text(drawing::PointW, std::string_view, const drawing::SurfaceFont&) override {}
    void clear() override {}

private:
    QPointF map(drawing::PointW p) const
    {
        return {page_.XcmToPixl(static_cast<float>(p.x)), page_.YcmToPixl(static_cast<float>(p.y))};
    }
    platform::Printer& printer_;
    const SketchPage& page_;
    QPointF cur_;
};

basedll::BaseCls& Base()
{
    static std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
    return *base;
}

float Direction(float x1, float y1, float x2, float y2)
{
    float d = 0;
    Base().CalcAngleForHatchig(x1, y1, x2, y2, 3.14159265359, d);
    return d;
}

// Finds where the strokes start, then strokes the text with the page in noScale. For footing
// groups the anchor goes to page cm first and the text size counts there. For the other families
// the origin is worked out in world cm and then converted, so its offset from the anchor shrinks
// with the scale: 0.6 at scale 60 becomes 0.01 cm on the page.
void DrawSketchText(drawing::DrawSurface& surface, platform::Printer& printer, SketchPage& page, SketchFamily family, float ax,
                    float ay, float rotation, int lo, const std::string& text, int pen, float width, float height)
{
    if (text.empty() || width <= 0 || height <= 0) return;
    double nx = 0, ny = 0;
    float px = 0, py = 0;
    if (family == SketchFamily::FootingGroup) {
        const double cx = page.XcmToPixl(ax), cy = page.YcmToPixl(ay);
        Base().LabelOriginLO(static_cast<int16_t>(lo), cx, cy, nx, ny, rotation, text, width, height, 0, 0);
        px = static_cast<float>(nx);
        py = static_cast<float>(ny);
    } else {
        Base().LabelOriginLO(static_cast<int16_t>(lo), ax, ay, nx, ny, rotation, text, width, height, 0, 0);
        px = page.XcmToPixl(static_cast<float>(nx));
        py = page.YcmToPixl(static_cast<float>(ny));
    }
    // The conversions above need noScale still off, and baseY must be set before the strokes are
    // mirrored about it. The flag has to be off again before the next anchor is converted.
    page.baseY = py;
    page.noScale = true;
    std::string fontName;
    int16_t slot = 1;
    drawing::fonts::DrawShxText(text, px, py, fontName, height, width, rotation, 0, pen, 0, slot, 0.1f, &surface);
    page.noScale = false;
    (void)printer;
}

std::string ValueText(float v) { return platform::Trim(platform::Str(v)); }

// Fields lie at odd offsets, so the bytes are copied instead of read through a typed pointer. A
// field past the end of the record reads as 0.
int16_t I16(const std::string& r, std::size_t off)
{
    int16_t v = 0;
    if (off + 2 <= r.size()) std::memcpy(&v, r.data() + off, 2);
    return v;
}
float F32(const std::string& r, std::size_t off)
{
    float v = 0;
    if (off + 4 <= r.size()) std::memcpy(&v, r.data() + off, 4);
    // An infinite value or one that is not a number would spoil the extents and the scale of the
    // whole shape, so it counts as 0.
    return std::isfinite(v) ? v : 0.0f;
}
bool Live(const std::string& r) { return !r.empty() && r[0] == '1'; }

// A stored shape: count at countOff (bounded by capacity), x then y of `capacity` Singles at pointsOff, codes of
// `capacity` Integers at codesOff, values 1 then values 2 of `valueRows` Singles at valuesOff.
SketchShape ReadShape(const std::string& r, std::size_t countOff, int capacity, std::size_t pointsOff,
                      std::size_t codesOff, std::size_t valuesOff, int valueRows)
{
    SketchShape s;
    // The stored arrays keep their full length however many points are used, so y begins after
    // `capacity` x values. A beam record with 15 places has x from 37, y from 97, codes from 157
    // and values from 187.
    const int n = std::clamp<int>(I16(r, countOff), 0, capacity);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        s.x.push_back(F32(r, pointsOff + 4 * k));
        s.y.push_back(F32(r, pointsOff + 4 * (static_cast<std::size_t>(capacity) + k)));
        s.code.push_back(I16(r, codesOff + 2 * k));
        if (i < valueRows) {
            s.value1.push_back(F32(r, valuesOff + 4 * k));
            s.value2.push_back(F32(r, valuesOff + 4 * (static_cast<std::size_t>(valueRows) + k)));
        } else {
            // Longer shapes store values for their first points only; 0 means that no text is
            // written at the point.
            s.value1.push_back(0);
            s.value2.push_back(0);
        }
    }
    return s;
}

} // namespace

bool DrawShapeSketch(platform::Printer& printer, const SketchShape& shape, SketchFamily family, int marginKind, float X,
                     float Y, bool withTexts, const FootingLabel& label, float roundup, SketchPage* pageOut)
{
    const int n = shape.count();
    if (n < 2) return false;
    const double keepX = printer.currentX(), keepY = printer.currentY();
    float xmin = shape.x[0], xmax = shape.x[0], ymin = shape.y[0], ymax = shape.y[0];
    for (int i = 1; i < n; ++i) {
        xmin = std::min(xmin, shape.x[static_cast<std::size_t>(i)]);
        xmax = std::max(xmax, shape.x[static_cast<std::size_t>(i)]);
        ymin = std::min(ymin, shape.y[static_cast<std::size_t>(i)]);
        ymax = std::max(ymax, shape.y[static_cast<std::size_t>(i)]);
    }
    const float w = std::fabs(xmax - xmin), h = std::fabs(ymax - ymin);
    SketchPage page;
    page.setBox(X, Y, xmin, ymin, xmax, ymax, w, h, marginKind, static_cast<float>(printer.textHeight("ADSAD")));
    // The page is handed out before the scale is tested, so the caller has the box even when
    // nothing is drawn. The negated test below also catches a scale that is not a number.
    if (pageOut) *pageOut = page;
    if (!(page.scale > 0) || !std::isfinite(page.scale)) return false;

    SketchPageSurface surface(printer, page);
    const int keepStyle = printer.drawStyle();
    printer.setDrawStyle(0);

    // The outline, pen 5.
    drawing::Pen pen5;
    pen5.number = 5;
    surface.setPen(pen5);
    surface.moveTo({shape.x[0], shape.y[0]});
    for (int i = 1; i < n; ++i) surface.lineTo({shape.x[static_cast<std::size_t>(i)], shape.y[static_cast<std::size_t>(i)]});

    const float tw = withTexts ? 0.16f * drawing::Drawing.textSizeFactor : 0.0f;
    const float th = withTexts ? 0.22f * drawing::Drawing.textSizeFactor : 0.0f;
    if (withTexts) {
        for (int i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            const float v1 = shape.value1[k];
            if (v1 == 0) continue;
            // The partner point; a number outside the shape is ignored (the point itself is taken).
            int q = static_cast<int>(std::lround(shape.value2[k])) - 1;
            if (q < 0 || q >= n) q = i;
            const float px = shape.x[k], py = shape.y[k];
            const float qx = shape.x[static_cast<std::size_t>(q)], qy = shape.y[static_cast<std::size_t>(q)];
            const float mx = (px + qx) / 2, my = (py + qy) / 2;
            const std::string text = ValueText(v1);
            const int code = shape.code[k];
            float ax = mx, ay = my, rot = 0;
            int lo = 14, pen = 1;
            // The code decides where the number stands and how it is turned. Without a change it
            // stands unturned midway between the point and its partner; code 1 moves it to the
            // point, code 2 to the partner, both turned by 90. A code not listed writes nothing,
            // as `continue` goes on to the next point.
            switch (code) {
            case 1: ax = px; ay = py; rot = 90; break;
            case 2: ax = qx; ay = qy; rot = 90; break;
            case 3: case 23: break;
            case 4: case 6:
                rot = Direction(px, py, qx, qy);
                if (family != SketchFamily::BeamBar) { ax = px; ay = py; lo = 11; }
                break;
            case 5: case 13: case 111: case 112: lo = 16; pen = 6; break;
            case 7: break;
            case 8: case 28: rot = 90; lo = 16; break;
            // Code 33 takes the next point's value 1 as the x of its text, so on the last point
            // there is nothing to read and no text is drawn.
            case 33:
                if (i + 1 >= n) continue;
                ax = shape.value1[k + 1];
                ay = py;
                lo = 9;
                break;
            default: continue;
            }
            DrawSketchText(surface, printer, page, family, ax, ay, rot, lo, text, pen, tw, th);
        }
    }
    if (label.present && withTexts) {
        // The label goes to the middle x of the longest stretch, leaving out stretches whose first
        // point has code 23 or 28. Of equal lengths the first is kept; if none is left, sx stays
        // 0.
        float best = -1, sx = 0;
        for (int k = 0; k + 1 < n; ++k) {
            const int c = shape.code[static_cast<std::size_t>(k)];
            if (c == 23 || c == 28) continue;
            const float dx = shape.x[static_cast<std::size_t>(k) + 1] - shape.x[static_cast<std::size_t>(k)];
            const float dy = shape.y[static_cast<std::size_t>(k) + 1] - shape.y[static_cast<std::size_t>(k)];
            const float len = std::sqrt(dx * dx + dy * dy);
            if (len > best) {
                best = len;
                sx = (shape.x[static_cast<std::size_t>(k)] + shape.x[static_cast<std::size_t>(k) + 1]) / 2;
            }
        }
        std::string text;
        drawing::FormatBarLabel(static_cast<int16_t>(label.count), label.diameter, 0, shell::RoundUpToStep(roundup, label.length), 0,
                            "", text, 0, static_cast<int16_t>(label.yieldStress), label.spacing);
        DrawSketchText(surface, printer, page, family, sx, ymax / 2, 0, 14, text, 7, tw, th);
    }
    printer.setDrawStyle(keepStyle);
    printer.setCurrentX(keepX);
    printer.setCurrentY(keepY);
    return true;
}

bool BeamBarShape(const std::vector<std::string>& records, int ironIndex, SketchShape& shape, int& origin)
{
    for (const std::string& r : records) {
        if (!Live(r) || I16(r, 307) != ironIndex) continue;
        origin = I16(r, 331);
        shape = ReadShape(r, 35, 15, 37, 157, 187, 15);
        return true;
    }
    return false;
}

// The main bars are compared before the tie sets, so an index found in both gives the main bars.
// The first tie set has room for 50 points but values for 20, so its points from the 21st on carry
// no number.
bool ColumnGroupShape(const std::vector<std::string>& records, int ironIndex, SketchShape& shape, bool& mainBars)
{
    for (const std::string& r : records) {
        if (!Live(r)) continue;
        if (I16(r, 875) == ironIndex) {
            mainBars = true;
            shape = ReadShape(r, 891, 5, 893, 933, 943, 5);
            return true;
        }
        const int sets = std::clamp<int>(I16(r, 983), 0, 3);
        for (int s = 0; s < sets; ++s) {
            if (I16(r, 987 + 2 * static_cast<std::size_t>(s)) != ironIndex) continue;
            mainBars = false;
            if (s == 0) shape = ReadShape(r, 1041, 50, 1043, 1443, 1543, 20);
            else if (s == 1) shape = ReadShape(r, 1703, 20, 1705, 1865, 1905, 20);
            else shape = ReadShape(r, 2065, 20, 2067, 2227, 2267, 20);
            return true;
        }
    }
    return false;
}

// A footing group's bar set 1..3 or its pile bars (set 4), with the data of its label.
bool FootingGroupShape(const std::vector<std::string>& records, int ironIndex, SketchShape& shape, FootingLabel& label)
{
    // Indexed by set - 1. The record holds the sets in the order 1, 3, 2, so set 2 has larger
    // offsets than set 3; sorting these numbers would swap the two shapes.
    static const std::size_t points[3] = {309, 709, 509}, codes[3] = {469, 869, 669}, values[3] = {909, 1229, 1069};
    for (const std::string& r : records) {
        if (!Live(r)) continue;
        int set = 0;
        for (int s = 0; s < 3 && set == 0; ++s)
            if (I16(r, 297 + 2 * static_cast<std::size_t>(s)) == ironIndex) set = s + 1;
        if (I16(r, 1391) == ironIndex) set = 4;
        if (set == 0) continue;
        label.present = true;
        label.yieldStress = I16(r, 2138);
        if (set == 4) {
            shape = ReadShape(r, 1409, 50, 1411, 1811, 1911, 20);
            // A damaged count past what a label's count holds is held to it, as the footing report reads it.
            label.count = platform::CIntClamped(F32(r, 1393));
            label.diameter = F32(r, 1397);
            label.length = F32(r, 1401);
            label.spacing = F32(r, 1405);
        } else {
            const std::size_t k = static_cast<std::size_t>(set - 1);
            shape = ReadShape(r, 303 + 2 * k, 20, points[k], codes[k], values[k], 20);
            label.count = I16(r, 253 + 2 * k);
            label.diameter = F32(r, 259 + 4 * k);
            label.length = F32(r, 271 + 4 * k);
            label.spacing = set == 3 ? 0.0f : F32(r, 283 + 4 * k);
        }
        return true;
    }
    return false;
}

std::vector<std::string> ReadRecordFile(const std::string& folder, const std::string& name, int recordLength)
{
    std::vector<std::string> out;
    if (name.empty() || recordLength <= 0) return out;
    const std::string path = platform::ResolvePath(platform::JoinPath(folder, name));
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With 335-byte records, 1000 bytes give 2.99, so 3 records and 5 added zero bytes; 700 bytes
    // give 2.09, so 2 records, and the last 30 bytes are dropped.
    const long long count = static_cast<long long>(std::llround(static_cast<double>(bytes.size()) / recordLength));
    bytes.resize(static_cast<std::size_t>(count * recordLength), '\0');
    for (long long i = 0; i < count; ++i)
        out.push_back(bytes.substr(static_cast<std::size_t>(i * recordLength), static_cast<std::size_t>(recordLength)));
    return out;
}

// The former element's records are dropped first, so a missing file leaves nothing old to draw
// from. A mode and filter without a branch here have no sketches and give false.
bool FileSketchSource::open(int mode, int filter, int slabNo, const std::string& elementName)
{
    records_.clear();
    const std::string n = std::to_string(slabNo);
    if (mode == SlabLevel && filter == 2) {
        // The beam's name becomes part of a file name. A separator or ".." in it would lead out of
        // the project folder, so such a name opens nothing.
        const std::string beam = platform::Trim(elementName);
        if (beam.empty() || beam.find_first_of("/\\") != std::string::npos || beam.find("..") != std::string::npos)
            return false;
        records_ = ReadRecordFile(folder_, "I_" + beam + "." + n, 335);
    } else if (mode == SlabLevel && filter == 3) {
        records_ = ReadRecordFile(folder_, "IMRip." + n, 335);
    } else if (mode == SlabLevel && filter == 4) {
        records_ = ReadRecordFile(folder_, "COLSGRP." + n, 2857);
    } else if (mode == FoundationLevel && filter == 2) {
        records_ = ReadRecordFile(folder_, "FOOTSGRP.DAT", 2502);
    } else if (mode == FoundationLevel && filter == 3) {
        records_ = ReadRecordFile(folder_, "FCOLSGRP.DAT", 2857);
    }
    return !records_.empty();
}

bool FileSketchSource::draw(platform::Printer& printer, int mode, int filter, float x, float y, int shape, int ironIndex,
                            float roundup)
{
    (void)shape;
    SketchShape s;
    if (mode == SlabLevel && (filter == 2 || filter == 3)) {
        int origin = 0;
        if (!BeamBarShape(records_, ironIndex, s, origin)) return false;
        // Origin 1 or 2 serves directly as the margin kind and brings the texts with it; any other
        // origin is drawn as a bare outline without a margin.
        const bool texts = origin == 1 || origin == 2;
        return DrawShapeSketch(printer, s, SketchFamily::BeamBar, texts ? origin : 0, x, y, texts);
    }
    if ((mode == SlabLevel && filter == 4) || (mode == FoundationLevel && filter == 3)) {
        bool main = false;
        if (!ColumnGroupShape(records_, ironIndex, s, main)) return false;
        return DrawShapeSketch(printer, s, SketchFamily::ColumnGroup, main ? 1 : 2, x, y, true);
    }
    if (mode == FoundationLevel && filter == 2) {
        FootingLabel label;
        if (!FootingGroupShape(records_, ironIndex, s, label)) return false;
        return DrawShapeSketch(printer, s, SketchFamily::FootingGroup, 1, x, y, true, label, roundup);
    }
    return false;
}

} // namespace quantities::report
