/*
 * Draws a beam's moment, shear and deflection diagrams, its reaction strip and the two envelopes
 * from a station table. Each drawing works on a Frame, whose open() clears the picture and turns
 * the editor's view into the diagram window; stations are then mapped through that view and labels
 * placed around earlier ones. The view is shared with the structure picture: it must hold that
 * picture's mapping before open(), and the Frame's destructor hands it back. Table column 1 is the
 * position, 2 the value, 8 the second envelope value, 5 the span, 7 the figure written along the
 * base line; 3, 4 and 6 are row flags.
 */
#include "beams/Diagrams.h"

#include "beams/BeamEngine.h"
#include "drawing/LabelPlacer.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace beams {

using structure::BeamRecord;

namespace {

constexpr platform::Color DarkBlue = platform::RGB(0, 0, 128);
constexpr platform::Color Magenta = platform::RGB(128, 0, 128);
constexpr platform::Color Black = platform::RGB(0, 0, 0);
constexpr platform::Color LightBlue = platform::RGB(0, 0, 255);
constexpr platform::Color Olive = platform::RGB(128, 128, 0);
constexpr platform::Color DarkCyan = platform::RGB(0, 128, 128);
constexpr platform::Color DarkRed = platform::RGB(128, 0, 0);
constexpr platform::Color DarkGreen = platform::RGB(0, 128, 0);

// Numbers as the pictures print them: the platform's number text (a leading blank when not negative), no -0.
std::string Number(double v) { return platform::Str(v == 0 ? 0.0 : v); }
// Half a thousandth is added before cutting to hundredths, so 12.346 gives 12.34, while
// RoundDeflection below adds half a hundredth and gives 12.35.
double RoundForce(double v) { return platform::Int((v + 0.0005) * 100) / 100; }
double RoundDeflection(double v) { return platform::Int((v + 0.005) * 100) / 100; }

// The clamp keeps loops over the spans inside the beam's tables and turns a beam without joints
// into 0 spans instead of -1.
int SpanCountOf(const BeamRecord& b) { return std::clamp<int>(b.JointCount - 1, 0, structure::MaxBeamSpans); }

double TotalLengthOf(const BeamRecord& b)
{
    float total = 0;
    for (int i = 1; i <= SpanCountOf(b); ++i) total += b.SpanLength(i);
    return total;
}

// x of each span's middle from the first joint (element s - 1).
std::vector<double> SpanMidXOf(const BeamRecord& b)
{
    std::vector<double> mid;
    double f = 0;
    for (int i = 1; i <= SpanCountOf(b); ++i) {
        // f is the start of span i, moved on by the length of the span before it: spans of 400 and
        // 600 give the middles 200 and 700.
        if (i > 1) f += b.SpanLength(i - 1);
        mid.push_back(f + b.SpanLength(i) / 2.0);
    }
    return mid;
}

// One diagram being drawn: the picture, the borrowed view and the label unit.
class Frame {
public:
    // View, beam and table are held by reference and must outlive the Frame. Without a surface H
    // and gap stay 0 and open() refuses to start.
    Frame(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& pic)
        : v(view), beam(beam), t(t), s(pic.surface), font(pic.font), height(pic.height)
    {
        n = t.count();
        total = TotalLengthOf(beam);
        spans = SpanCountOf(beam);
        if (s) {
            H = s->textExtent("1234ACFDET", font).height();
            gap = s->textExtent(" ", font).width();
        }
        // Labels stay inside the picture: as wide as the structure picture above it.
        const double w = v.PictureWidth > 0 ? v.PictureWidth : 1e9;
        if (height > 0) labels.setPicture({0, 0, w, height});
    }
    // A Frame that was not opened, like the strip's in ShearDiagram, leaves the view alone.
    ~Frame()
    {
        if (borrowed) v.setNormal();   // the structure picture gets its view back
    }

    // Steps 3 and 4 of the frame: clears the picture and sets the diagram window over the stations with margin m.
    // envelope: the values are columns 2 and 8 together. False when there is nothing to draw into.
    bool open(double m, bool envelope, float viewportHeight = -1)
    {
        if (!s || beam.JointCount < 1 || beam.JointCount > structure::MaxBeamJoints) return false;
        s->clear();
        float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        if (envelope) {
            const EnvelopeExtremes e = GetEnvelopeExtremes(n, t);
            xmin = e.minX, xmax = e.maxX, ymin = e.minV, ymax = e.maxV;
        } else if (n >= 1) {
            xmin = xmax = t.at(1, 1);
            ymin = ymax = t.at(1, 2);
            for (int j = 2; j <= n; ++j) {
                xmin = std::min(xmin, t.at(j, 1));
                xmax = std::max(xmax, t.at(j, 1));
                ymin = std::min(ymin, t.at(j, 2));
                ymax = std::max(ymax, t.at(j, 2));
            }
        }
        // An empty table gets a window as long as the beam with the value 0, which is enough to
        // draw the base line.
        if (n < 1) xmin = 0, xmax = static_cast<float>(total), ymin = ymax = 0;
        // Zero values throughout would leave a window without height, so the top is raised to 1,
        // and allZero keeps the curve from being drawn.
        allZero = ymin == 0 && ymax == 0;
        if (allZero) ymax = 1;
        // Values from -200 to 300 with m = 0.3 have a spread of 500, so the window runs from -350
        // to 450.
        const float spread = std::abs(ymin) + ymax;
        float y0 = static_cast<float>(ymin - m * spread), y1 = static_cast<float>(ymax + m * spread);
        // No extent along or across the beam (one station, one negative value everywhere): one unit.
        if (!(xmax > xmin)) xmax = xmin + 1;
        if (!(y1 > y0)) y1 = y0 + 1;
        yTop = ymax;
        // The viewport under the beam: from the first to the last joint as the structure picture shows them.
        const float left = v.BeamXToScreen(beam.JointCoords(1, 1));
        // Both ends are read through the view as the structure picture set it, so these lines must
        // stay ahead of setView, which replaces that mapping.
        const float right = (beam.JointCoords(beam.JointCount, 1) - v.ViewWorldX0) / v.ViewScaleX;
        const float h = viewportHeight >= 0 ? viewportHeight : height;
        borrowed = true;
        v.setView(left, 0, right, h, xmin, y0, xmax, y1);
        v.NormalWorldX0 = xmin, v.NormalWorldY0 = y0, v.NormalWorldX1 = xmax, v.NormalWorldY1 = y1;
        // Read through the new window: the screen height of the value 0, by which labels judge
        // which way to move.
        baseY = v.BeamYToScreen(0);
        // A single station, zero values or a scale that is not finite leave this false. open()
        // still returns true then, so that the caller can draw the base line and refresh the
        // picture.
        drawable = n >= 2 && !allZero && h > 0 && right > left && std::isfinite(v.ViewScaleX) &&
                   std::isfinite(v.ViewScaleY);
        return true;
    }

    double X(double x) const { return v.BeamXToScreen(static_cast<float>(x)); }
    double Y(double y) const { return v.BeamYToScreen(static_cast<float>(y)); }
    double px(int j) const { return X(t.at(j, 1)); }
    // Gives 0 outside rows 1..n, so StartsSpan may look one row past the end.
    double col(int j, int c) const { return j >= 1 && j <= n ? t.at(j, c) : 0.0; }

    void pen(platform::Color c)
    {
        drawing::Pen p = s->pen();
        p.color = c;
        p.number = 7;
        p.lineType = 1;
        p.widthMm = 0.254f;
        p.mode = drawing::RasterMode::Copy;
        s->setPen(p);
    }
    void line(double x1, double y1, double x2, double y2, platform::Color c)
    {
        pen(c);
        s->polyline({{x1, y1}, {x2, y2}});
    }
    // x is in pixels already, while a and b are diagram values and go through Y.
    void vertical(double x, double a, double b, platform::Color c) { line(x, Y(a), x, Y(b), c); }
    void baseLine()
    {
        line(X(0), Y(0), X(total), Y(0), DarkBlue);
    }
    // A polyline through the stations of one column: a single point at the first, a line to each next one.
    void curve(int column, platform::Color c)
    {
        pen(c);
        std::vector<drawing::PointW> pts;
        for (int j = 1; j <= n; ++j) pts.push_back({px(j), Y(t.at(j, column))});
        if (pts.empty()) return;
        // A lone station makes no polyline, so the first point is set as a pixel of its own.
        s->pixel(pts.front());
        if (pts.size() >= 2) s->polyline(pts);
    }
    double width(const std::string& text) const { return s->textExtent(text, font).width(); }
    double textHeight(const std::string& text) const { return s->textExtent(text, font).height(); }
    // Where a label asked for at p goes: where it prints over no label drawn before it, inside the picture. A
    // label moves away from the base line first; the same text at the same place prints once.
    drawing::PointW free(const std::string& text, drawing::PointW p, const drawing::SurfaceFont& f)
    {
        const drawing::LabelBox box = drawing::TextBox(*s, p, text, f);
        drawing::LabelRule rule;
        rule.turned = f.angleDegrees != 0;
        // A label whose middle is at or below the base line moves down, one above it moves up.
        // Turned labels get 1 wherever they stand.
        rule.side = rule.turned || (box.top + box.bottom) / 2 >= baseY ? 1 : -1;
        rule.gap = gap;
        const drawing::LabelOffset o = labels.place({box}, rule, text);
        return {p.x + o.dx, p.y + o.dy};
    }
    // Printed text: trimmed, its top-left corner at (x, y).
    void print(const std::string& text, double x, double y, platform::Color c, double size = 0)
    {
        pen(c);
        drawing::SurfaceFont f = font;
        if (size > 0) f.sizePoints = size;
        const std::string trimmed = platform::Trim(text);
        s->text(free(trimmed, {x, y}, f), trimmed, f);
    }
    // Printed text centred on x by the width of its trimmed text.
    void centred(const std::string& text, double x, double y, platform::Color c)
    {
        // Number leaves a blank before a figure that is not negative; measured with it, the text
        // would sit off centre by half of that blank.
        const std::string trimmed = platform::Trim(text);
        print(trimmed, x - width(trimmed) / 2, y, c);
    }
    // Rotated text: untrimmed, 9-pixel cells, dark blue, reading upwards from (x, y).
    void upright(const std::string& text, double x, double y)
    {
        pen(DarkBlue);
        drawing::SurfaceFont f = font;
        // 9 pixels at 96 to the inch are 6.75 points.
        f.sizePoints = 9 * 72.0 / 96.0;
        f.bold = false;
        f.angleDegrees = 90;
        s->text(free(text, {x, y}, f), text, f);
    }
    void finish() { s->refresh(); }

    EditorView& v;
    const BeamRecord& beam;
    const StationTable& t;
    drawing::DrawSurface* s;
    drawing::SurfaceFont font;
    float height;
    int n = 0, spans = 0;
    double total = 0, H = 0, gap = 0, baseY = 0;
    drawing::LabelPlacer labels;
    float yTop = 1;
    bool allZero = false, drawable = false, borrowed = false;
};

// The single-case curve: verticals at both ends.
void CaseCurve(Frame& f)
{
    const int n = f.n;
    f.vertical(f.px(1), 0, f.t.at(1, 2), Magenta);
    f.curve(2, Magenta);
    f.vertical(f.px(n), 0, f.t.at(n, 2), Magenta);
}

// Span number s over the span's middle (a quarter of the span for a beam of one span).
void SpanNumber(Frame& f, int s, const std::vector<double>& mid)
{
    // A span number without an entry in mid is dropped. For a single span of 400 the middle is
    // 200, and the number goes to 100.
    if (s < 1 || s > static_cast<int>(mid.size())) return;
    const double x = f.spans == 1 ? mid[0] / 2 : mid[static_cast<std::size_t>(s - 1)];
    f.print(Number(s), f.X(x), f.Y(f.yTop) - f.H, LightBlue);
}

void MomentDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& pic)
{
    Frame f(view, beam, t, pic);
    if (!f.open(SpanCountOf(beam) == 1 ? 0.5 : 0.3, false)) return;
    f.baseLine();
    if (f.drawable) {
        CaseCurve(f);
        const std::vector<double> mid = SpanMidXOf(beam);
        for (int j = 1; j <= f.n; ++j) {
            const double px = f.px(j), v = t.at(j, 2);
            const double c3 = t.at(j, 3), c4 = t.at(j, 4), c5 = t.at(j, 5), c6 = t.at(j, 6), c7 = t.at(j, 7);
            // A span is over when column 5 changes, so its number is drawn on reaching the first
            // row of the next one. The last span has no such row; the line below draws its number
            // at row n.
            if (j > 1 && c5 != t.at(j - 1, 5)) SpanNumber(f, static_cast<int>(t.at(j - 1, 5)), mid);
            if (j > 1 && j == f.n && c5 == f.spans) SpanNumber(f, f.spans, mid);
            if (c3 == 1 && c6 != 1) f.upright(Number(c7), px - f.H / 3, f.Y(0) - f.H / 3);
            if (c4 == 1 && c6 != 1 && j > 2 && j != f.n) f.upright(Number(c7), px - f.H / 2, f.Y(0) - f.H / 3);
            if (c3 == 1 && c6 != 1) {
                f.vertical(px, 0, v, Black);
                // The value is divided by 100000 for the label, and inside a span the magnitude
                // alone is shown: 1234567 prints as 12.34.
                f.centred(Number(std::abs(RoundForce(v / 100000.0))), px, f.Y(v), Black);
            }
            // Rows with column 6 set print the opposite sign: 1500000 becomes -15, and Number
            // turns the -0 of a zero value into 0. The label stands over the point when the value
            // is not negative, otherwise it starts at the point and runs down.
            if (c6 == 1) {
                // The first station already has its vertical from CaseCurve.
                if (j != 1) f.vertical(px, 0, v, Black);
                f.centred(Number(-RoundForce(v / 100000.0)), px, v >= 0 ? f.Y(v) - f.H : f.Y(v), Black);
            }
        }
    }
    f.finish();
}

// Rows that start a span: column 6 is 1 and the next row's is not (the last row too).
bool StartsSpan(const Frame& f, int j) { return f.col(j, 6) == 1 && f.col(j + 1, 6) != 1; }

// The strip is drawn in the same pass as the diagram because it needs the diagram's x positions; a
// null strip, or one without a surface, is left out.
void ShearDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& pic,
                  const DiagramPicture* strip)
{
    Frame f(view, beam, t, pic);
    if (!f.open(0.3, false)) return;
    f.baseLine();
    // The reaction strip of the case, drawn with the x positions of the shear diagram.
    drawing::DrawSurface* rs = strip ? strip->surface : nullptr;
    Frame* sf = nullptr;
    std::optional<Frame> stripFrame;
    if (rs) {
        // This Frame is not opened, since a second open() would replace the view that f draws
        // through. It lends its pen, lines and label placer, and is given pixel coordinates
        // directly.
        stripFrame.emplace(view, beam, t, *strip);
        sf = &*stripFrame;
        rs->clear();
        sf->line(f.X(0), strip->height / 3, f.X(f.total), strip->height / 3, DarkBlue);
    }
    if (f.drawable) {
        CaseCurve(f);
        const std::vector<float> reactions = ReactionsFromShears(t, f.spans);
        const double v1 = t.at(1, 2);
        f.print(Number(RoundForce(v1 / 1000)), f.px(1), f.Y(v1), Black);
        if (sf) {
            sf->print(Number(RoundForce(v1 / 1000)), f.px(1), 10, Black);
            sf->line(f.px(1), 8, f.px(1), 12, DarkBlue);
        }
        for (int j = 1; j <= f.n; ++j) {
            const double px = f.px(j), v = t.at(j, 2);
            if (t.at(j, 4) == 1 && t.at(j, 6) == 0 && j != f.n) {
                const std::string text = Number(t.at(j, 7));
                f.upright(text, px - f.textHeight(text) / 2, f.Y(0) - f.H / 3);
            }
            if (StartsSpan(f, j)) {
                // The figure is this row's value but stands at the next row's point, one line
                // above it. Row n has no next row and is left out.
                if (j != 1 && j != f.n) f.centred(Number(RoundForce(v / 1000)), f.px(j + 1), f.Y(f.col(j + 1, 2)) - f.H, Black);
                if (sf) sf->line(px, 8, px, 12, Black);
            }
            if (t.at(j, 3) == 1) {
                f.centred(Number(RoundForce(v / 1000)), px, f.Y(v), Black);
                // Column 5 is the span, so the joint at its right end is one more: the flagged row
                // of span 2 gives the reaction of joint 3.
                const int joint = static_cast<int>(t.at(j, 5)) + 1;
                if (sf && joint >= 1 && joint <= static_cast<int>(reactions.size())) {
                    const std::string text = Number(RoundForce(reactions[static_cast<std::size_t>(joint - 1)] / 1000.0));
                    sf->print(text, px - sf->width(text) / 2, 10, Black);
                }
            }
        }
    }
    f.finish();
    if (rs) rs->refresh();
}

void DeflectionDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& pic,
                       const DiagramMessage& message, bool runCheck)
{
    Frame f(view, beam, t, pic);
    if (!f.open(0.5, false)) return;
    f.baseLine();
    if (f.drawable) {
        f.curve(2, Magenta);
        for (int j = 1; j <= f.n; ++j) {
            const double px = f.px(j), v = t.at(j, 2);
            const double c3 = t.at(j, 3), c4 = t.at(j, 4), c6 = t.at(j, 6), c7 = t.at(j, 7);
            if (c3 == 1 && c6 != 1) f.upright(Number(c7), px - f.H / 2, f.Y(0));
            if (c4 == 1 && c6 != 1 && c7 > 5 && j != f.n) f.upright(Number(c7), px - f.H / 2, f.Y(0) - f.H / 8);
            if (c3 == 1 && c6 != 1) {
                f.vertical(px, 0, v, Black);
                // Deflections are labelled in the table's own unit, without a divisor, and rounded
                // by RoundDeflection instead of RoundForce.
                f.centred(Number(std::abs(RoundDeflection(v))), px, f.Y(v), Black);
            }
            if (c6 == 1) {
                if (j != 1) f.vertical(px, 0, v, Black);
                f.centred(Number(-RoundDeflection(v)), px, v >= 0 ? f.Y(v) - f.H : f.Y(v), Black);
            }
        }
    }
    f.finish();
    // Comes after finish(), so the picture is complete when a message is raised; an empty message
    // function skips the check.
    if (runCheck && message) {
        // A Kind outside 1..3 uses the setting of kind 1, which keeps the index within 0..2.
        const int kind = beam.Kind >= 1 && beam.Kind <= 3 ? beam.Kind : 1;
        const std::vector<std::string> lines = ShallowSpans(beam, t);
        if (!lines.empty() && platform::CIntClamped(beam.Settings.CheckMinThickness[static_cast<std::size_t>(kind - 1)]) == 1)
            message(DepthMessage(lines));
    }
}

} // namespace

// v must already be in the unit to be shown, as nothing is divided here. The rounding is the
// diagrams' own, so a label made elsewhere agrees with the picture.
std::string ForceLabel(double v) { return platform::Trim(Number(RoundForce(v))); }
std::string DeflectionLabel(double v) { return platform::Trim(Number(RoundDeflection(v))); }

EnvelopeExtremes GetEnvelopeExtremes(int count, const StationTable& a)
{
    EnvelopeExtremes e;
    // The count is limited to the table's rows, so a larger one cannot read past the end. With no
    // rows the struct's initial values come back.
    count = std::min(count, a.count());
    for (int i = 1; i <= count; ++i) {
        if (a.at(i, 1) < e.minX) e.minX = a.at(i, 1);
        if (a.at(i, 1) > e.maxX) e.maxX = a.at(i, 1);
        for (int c : {2, 8}) {
            if (a.at(i, c) < e.minV) e.minV = a.at(i, c);
            if (a.at(i, c) > e.maxV) e.maxV = a.at(i, c);
        }
    }
    return e;
}

void DrawCaseMomentDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& pic)
{
    MomentDiagram(view, beam, t, pic);
}

void DrawChosenMomentDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t,
                             const DiagramPicture& pic)
{
    MomentDiagram(view, beam, t, pic);
}

void DrawCaseShearDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& pic,
                          const DiagramPicture& reactions)
{
    ShearDiagram(view, beam, t, pic, reactions.surface ? &reactions : nullptr);
}

void DrawChosenShearDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t,
                            const DiagramPicture& pic)
{
    ShearDiagram(view, beam, t, pic, nullptr);
}

void DrawCaseDeflectionDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t,
                               const DiagramPicture& pic, const DiagramMessage& message)
{
    // Here the depth check is kept to load modes up to 1; the chosen diagram below asks for it
    // whatever the mode.
    DeflectionDiagram(view, beam, t, pic, message, beam.LoadMode <= 1);
}

void DrawChosenDeflectionDiagram(EditorView& view, const BeamRecord& beam, const StationTable& t,
                                 const DiagramPicture& pic, const DiagramMessage& message)
{
    DeflectionDiagram(view, beam, t, pic, message, true);
}

// Returns 26 for the strip with two rows, 24 for the one-row strip of kinds 1 to 3, and 0 for
// other kinds or when open() refuses.
int DrawCaseReactions(EditorView& view, const BeamRecord& beam, const StationTable& t, const DiagramPicture& strip,
                      float shearPictureHeight)
{
    Frame f(view, beam, t, strip);
    // The window takes the shear picture's height instead of the strip's; rows, ticks and base
    // line are placed in the strip's own pixels further down.
    if (!f.open(0.3, false, shearPictureHeight)) return 0;
    const double fd = beam.Settings.DeadLoadFactor[1], fl = beam.Settings.LiveLoadFactor[1];
    // The split needs both factors; with one of them 0 the strip shows the totals.
    const bool split = (beam.Kind == 2 || beam.Kind == 3) && fd != 0 && fl != 0;
    const double h = strip.height;
    const double tickTop = split ? 4 : 8, tickBottom = split ? 6 : 12;
    // A rib's two rows, the dead-load parts over the live-load parts, stand 8 pixels apart, less than a line of
    // the picture's font. The live-load row goes down as far as frees it and no further than the strip's
    // bottom, so that the base line and the ticks just over the dead-load row stay clear of its figures; only
    // what is still missing moves the dead-load row up.
    double deadY = 4, liveY = 12;
    if (split) {
        // With H = 14 and h = 30 the live-load row wants 18 but stops at 16; the 2 pixels still
        // missing move the dead-load row from 4 to 2. With h = 40 the 18 fits and the dead-load
        // row stays at 4.
        liveY = std::min(std::max(liveY, deadY + f.H), h - f.H);
        const double still = deadY + f.H - liveY;
        if (still > 0) deadY = std::max(0.0, deadY - still);
    }
    f.line(f.X(0), split ? h / 8 : h / 3, f.X(f.total), split ? h / 8 : h / 3, DarkBlue);
    // drawable is not asked for, so a beam whose shears are zero still gets its reaction figures;
    // a finite x scale is enough.
    if (f.n >= 1 && std::isfinite(f.v.ViewScaleX)) {
        const std::vector<float> R = ReactionsFromShears(t, f.spans);
        auto total = [&](int J) { return J >= 1 && J <= static_cast<int>(R.size()) ? R[static_cast<std::size_t>(J - 1)] / 1000.0 : 0.0; };
        auto dead = [&](int J) {
            if (J < 1 || J > structure::MaxBeamJoints) return 0.0;
            return (double(beam.CaseSupportShears(J, 2)) - beam.CaseSupportShears(J, 1)) / 1000.0;
        };
        auto text = [](double v) { return Number(RoundForce(v)); };
        const double px1 = f.px(1), w = f.width("-");
        // Joint 1 is printed ahead of the loop, because the loop prints the joint at the right end
        // of a span, column 5 plus 1.
        if (!split) {
            f.print(text(total(1)), px1, 10, Black);
        } else {
            // Dividing takes the load factors out again: with fd = 1.2, fl = 1.6, a total of 20
            // and a dead-load part of 12, the live-load row shows 8 / 1.6 = 5 and the dead-load
            // row 12 / 1.2 = 10.
            f.print(text((total(1) - dead(1)) / fl), px1 + w, liveY, DarkRed);
            f.print("L.L", 0, liveY, DarkRed);
        }
        f.line(px1, tickTop, px1, tickBottom, DarkBlue);
        if (split) {
            f.print(text(dead(1) / fd), f.X(0) + w, deadY, DarkGreen);
            f.print("D.L", 0, deadY, DarkGreen);
        }
        for (int j = 1; j <= f.n; ++j) {
            const double px = f.px(j);
            if (StartsSpan(f, j)) f.line(px, tickTop, px, tickBottom, Black);
            if (t.at(j, 3) == 1) {
                const int J = static_cast<int>(t.at(j, 5)) + 1;
                if (!split) {
                    const std::string s = text(total(J));
                    f.print(s, px - f.width(s) / 2, 10, Black);
                } else {
                    const std::string live = text((total(J) - dead(J)) / fl), d = text(dead(J) / fd);
                    f.print(live, px - f.width(live) / 2, liveY, DarkRed);
                    f.print(d, px - f.width(d) / 2, deadY, DarkGreen);
                }
            }
        }
    }
    f.finish();
    if (split) return 26;
    return beam.Kind >= 1 && beam.Kind <= 3 ? 24 : 0;
}

void DrawMomentEnvelope(EditorView& view, const BeamRecord& beam, const StationTable& a, const DiagramPicture& pic)
{
    Frame f(view, beam, a, pic);
    if (!f.open(SpanCountOf(beam) == 1 ? 0.5 : 0.3, true)) return;
    f.baseLine();
    f.drawable = f.n >= 2 && !f.allZero && f.v.ViewRight > f.v.ViewLeft && pic.height > 0;
    if (f.drawable) {
        f.curve(8, Olive);
        f.curve(2, Olive);
        const std::vector<double> mid = SpanMidXOf(beam);
        const double TH0 = f.H;
        for (int i = 1; i <= f.n; ++i) {
            const double x = f.px(i), lo = a.at(i, 2), hi = a.at(i, 8), c7 = a.at(i, 7);
            const bool peak = a.at(i, 3) == 1 && a.at(i, 6) != 1;
            if (i > 1 && a.at(i, 5) != a.at(i - 1, 5)) SpanNumber(f, static_cast<int>(a.at(i - 1, 5)), mid);   // M1
            if (i > 1 && i == f.n && a.at(i, 5) == f.spans) SpanNumber(f, f.spans, mid);                       // M2
            if (peak) {                                                                                       // M3
                const std::string s = Number(c7);
                f.upright(s, x - f.textHeight(s) / 3, f.Y(0) - TH0 / 3);
            }
            if (a.at(i, 4) == 1 && a.at(i, 6) != 1 && i > 2 && i != f.n && c7 > 0) {                         // M4
                const std::string s = Number(c7);
                f.upright(s, x - f.textHeight(s) / 2, f.Y(0) - TH0 / 3);
            }
            if (peak) {                                                                                       // M5
                f.vertical(x, 0, lo, Black);
                const std::string s = platform::Trim(Number(std::abs(RoundForce(lo / 100000.0))));
                f.print(s, x - f.width(s) / 2, f.Y(lo), Black);
            }
            // The column 8 value of the same row is labelled at the base line and in a smaller
            // size, which sets it apart from the column 2 figure at its point.
            if (peak && hi != 0) {                                                                            // M6
                f.vertical(x, 0, hi, DarkCyan);
                const std::string s = platform::Trim(Number(std::abs(RoundForce(hi / 100000.0))));
                drawing::SurfaceFont small = f.font;
                small.sizePoints = 8;
                // The width is measured in the 8 point font that print is told to use; f.width
                // would measure the picture's font and shift the label.
                f.print(s, x - f.s->textExtent(s, small).width() / 2, f.Y(0), DarkCyan, 8);
            }
            if (a.at(i, 6) == 1) {                                                                            // M7
                if (i != 1) f.vertical(x, 0, hi, Black);
                const std::string s = platform::Trim(Number(-RoundForce(hi / 100000.0)));
                f.print(s, x - f.width(s) / 2, hi >= 0 ? f.Y(hi) - TH0 : f.Y(hi), Black);
            }
            // M8 (the zeros of the hogging envelope) is stored by the engine; nothing is drawn for it.
        }
    }
    f.finish();
}

void DrawShearEnvelope(EditorView& view, const BeamRecord& beam, const StationTable& a, const DiagramPicture& pic)
{
    Frame f(view, beam, a, pic);
    if (!f.open(0.3, true)) return;
    f.baseLine();
    f.drawable = f.n >= 2 && !f.allZero && f.v.ViewRight > f.v.ViewLeft && pic.height > 0;
    if (f.drawable) {
        f.curve(8, Olive);
        f.curve(2, Olive);
        const double TH0 = f.H;
        const int n = f.n;
        f.print(Number(RoundForce(a.at(1, 8) / 1000.0)), f.px(1), f.Y(a.at(1, 8)), Black);
        for (int i = 1; i <= n; ++i) {
            const double x = f.px(i), lo = a.at(i, 2), hi = a.at(i, 8);
            if (i == 1) {                                                                                     // S1
                f.vertical(x, 0, hi, Magenta);
                // The column 2 value of the first station is marked by a single pixel, while
                // column 8 gets a full vertical.
                f.s->pixel({x, f.Y(lo)});
            }
            if (i == n && n > 1) f.vertical(x, 0, hi, Magenta);                                              // S2
            if (a.at(i, 4) == 1 && a.at(i, 6) != 1 && i != n) {                                              // S3
                const std::string s = Number(a.at(i, 7));
                f.upright(s, x - f.textHeight(s) / 2, f.Y(0) - TH0 / 3);
            }
            // The last row of a run with column 6 set is the one taken, so a support with several
            // such rows gets one label.
            if (i > 1 && i < n && a.at(i, 6) == 1 && a.at(i + 1, 6) != 1) {                                  // S4
                const std::string s = platform::Trim(Number(RoundForce(hi / 1000.0)));
                f.print(s, x - f.width(s) / 2, f.Y(hi) - TH0, Black);
            }
            if (a.at(i, 3) == 1) {                                                                            // S5
                const std::string s = platform::Trim(Number(RoundForce(lo / 1000.0)));
                f.print(s, x - f.width(s) / 2, f.Y(lo), Black);
            }
            // Marks where column 8 reaches or leaves 0: of the values 300, 0, 0, 0, -200 the first
            // and last zero get a figure, the middle one none. The tests on i come first, so both
            // neighbours exist when they are read.
            if (i > 1 && i < n && a.at(i, 6) != 1 && hi == 0 && (a.at(i - 1, 8) != 0 || a.at(i + 1, 8) != 0)) { // S6
                const std::string s = Number(a.at(i, 7));
                f.upright(s, x - f.textHeight(s) / 2, f.Y(0) - TH0 / 3);
            }
        }
    }
    f.finish();
}

} // namespace beams
