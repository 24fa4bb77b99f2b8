/*
 * Draws one beam as symbols on a picture, through a mapping from world to picture coordinates.
 * SetDrawWindow has to come first, because SetDrawPicture takes the limits for the texts from the
 * stored window. DrawBeamSystem then sets picture, beam, base line and font in the shared state
 * and runs the layers, which turn record values into calls of DrawStructuralSymbol. That function
 * draws lines through the polyline routines and sends its texts through PlaceCaptions, so that
 * later texts give way to earlier ones.
 */
#include "beams/StDraw.h"

#include "beams/StructurePicture.h"
#include "drawing/Pens.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace beams::stdraw {

using structure::BeamRecord;

DrawWindowState& DrawWindow()
{
    static DrawWindowState w;
    return w;
}

SystemState& System()
{
    static SystemState s;
    return s;
}

void SetDrawWindow(float left, float top, float right, float bottom, float ex0, float ey0, float ex1, float ey1,
                   float wx0, float wy0, float wx1, float wy1, float& callerScale, float& callerScaleX,
                   float& callerScaleY)
{
    (void)callerScale;
    (void)callerScaleX;
    (void)callerScaleY;
    // The edges are stored before ComputeDrawScales runs, since it reads them from the shared
    // state and takes no arguments.
    DrawWindowState& w = DrawWindow();
    w.PictureLeft = left;
    w.PictureTop = top;
    w.PictureRight = right;
    w.PictureBottom = bottom;
    w.DrawnExtents = {ex0, ey0, ex1, ey1};
    w.WorldLeft = wx0;
    w.WorldBottom = wy0;
    w.WorldRight = wx1;
    w.WorldTop = wy1;
    ComputeDrawScales();
}

void SetDrawWindow(float left, float top, float right, float bottom, float wx0, float wy0, float wx1, float wy1)
{
    float a = 0, b = 0, c = 0;
    SetDrawWindow(left, top, right, bottom, wx0, wy0, wx1, wy1, wx0, wy0, wx1, wy1, a, b, c);
}

void ComputeDrawScales()
{
    DrawWindowState& w = DrawWindow();
    // Picture extents are taken without sign, so the sign of a scale comes from the world window
    // alone. A picture 400 wide showing world -50 to 750 gives 800 / 400 = 2 world units per
    // pixel.
    float dx = std::abs(w.PictureRight - w.PictureLeft), dy = std::abs(w.PictureBottom - w.PictureTop);
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    w.DrawScaleX = (w.WorldRight - w.WorldLeft) / dx;
    w.DrawScaleY = (w.WorldTop - w.WorldBottom) / dy;
}

namespace {

// A scale of 0 (no window yet, an empty world window) maps as 1.
double Scale(float s) { return s == 0 ? 1.0 : double(s); }

} // namespace

float WorldToPictureX(double x)
{
    const DrawWindowState& w = DrawWindow();
    return static_cast<float>(w.PictureLeft + (x - w.WorldLeft) / Scale(w.DrawScaleX));
}

float WorldToPictureY(double y)
{
    const DrawWindowState& w = DrawWindow();
    // World y grows upwards and picture y downwards, so the distance is taken off the bottom edge.
    // With bottom 200, world bottom 0 and scale 1.5, y = 150 lands at 200 - 100 = 100.
    return static_cast<float>(w.PictureBottom - (y - w.WorldBottom) / Scale(w.DrawScaleY));
}

float PictureToWorldX(double px)
{
    const DrawWindowState& w = DrawWindow();
    // The stored scale is used as it is, without the replacement for 0: at scale 0 each px gives
    // WorldLeft.
    return static_cast<float>(w.WorldLeft + (px - w.PictureLeft) * w.DrawScaleX);
}

float PictureToWorldY(double py)
{
    const DrawWindowState& w = DrawWindow();
    return static_cast<float>(w.WorldBottom + (w.PictureBottom - py) * w.DrawScaleY);
}

double& PointList::at(int k, int c)
{
    // Checked before the 1-based indexes are shifted to 0-based. During DrawBeamSystem the
    // exception ends the drawing and turns into its false result.
    if (k < 1 || k > static_cast<int>(rows.size()) || c < 1 || c > 2) throw std::out_of_range("point list");
    return rows[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)];
}

// The cast only reuses the range check; the value is returned as a copy, so a const list stays
// unchanged.
double PointList::at(int k, int c) const { return const_cast<PointList*>(this)->at(k, c); }

// Keeps a bare pointer to the picture, so the picture must outlive any later call of a layer or
// symbol. The beam is copied, and later changes to the caller's record do not show.
void SetDrawPicture(drawing::DrawSurface* picture, const BeamRecord& beam)
{
    SystemState& s = System();
    s.labels.clear();   // a drawing of its own: no text of an earlier one to give way to
    const DrawWindowState& w = DrawWindow();
    // Edges are sorted because the window may be given with right before left or bottom above top;
    // a rectangle without area sets no limits for the texts.
    const drawing::LabelBox window{std::min(w.PictureLeft, w.PictureRight), std::min(w.PictureTop, w.PictureBottom),
                               std::max(w.PictureLeft, w.PictureRight), std::max(w.PictureTop, w.PictureBottom)};
    if (window.width() > 0 && window.height() > 0) s.labels.setPicture(window);
    else s.labels.setNoPicture();
    s.picture = picture;
    s.SystemBeam = beam;
    // A record with no joints gives -1 here, and the span loops then run zero times.
    s.spanCount = beam.JointCount - 1;
    s.loadMode = beam.LoadMode;
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing routines

namespace {

drawing::DrawSurface* Picture() { return System().picture; }

platform::Color ColourOf(int32_t pen) { return drawing::PenColors[static_cast<std::size_t>(std::clamp(pen, 1, 255))]; }

// Pixel coordinates of a polyline vertex: whole numbers (halves to even) within the 16-bit range.
double Whole(double v) { return std::clamp(platform::RoundHalfEven(v), -32768.0, 32767.0); }

// The pen's colour on the picture with the mode and line type as SetPenStyle left them.
void UseColour(platform::Color colour, int number)
{
    drawing::DrawSurface* pic = Picture();
    if (!pic) return;
    // The pen is read, changed and set back as a whole, so mode, line type and width survive.
    drawing::Pen p = pic->pen();
    p.number = number;
    p.color = colour;
    pic->setPen(p);
}

void UsePen(int32_t& pen, int mode, int lineType)
{
    // Comes first because it corrects the caller's variable, and both the colour lookup and the
    // pen number below use the corrected value.
    drawing::ChkColorIndex(pen);
    SetPenStyle(mode, lineType);
    UseColour(ColourOf(pen), pen);
}

// A text with its top-left corner at a picture point, in a colour; the picture's colour comes back afterwards.
void PrintAt(double tx, double ty, const std::string& text, platform::Color colour)
{
    drawing::DrawSurface* pic = Picture();
    if (!pic) return;
    const drawing::Pen before = pic->pen();
    drawing::Pen p = before;
    p.color = colour;
    pic->setPen(p);
    pic->text({tx, ty}, text, System().font);
    pic->setPen(before);
}

struct Caption {
    double x, y;
    std::string text;
    platform::Color colour;
};

// Where the texts of one symbol go (with the boxes of what moves with them): the offset that puts them over no
// text drawn before, away from the beam's base line first.
drawing::LabelOffset PlaceCaptions(const std::vector<Caption>& captions, const std::vector<drawing::LabelBox>& with = {})
{
    drawing::DrawSurface* pic = Picture();
    SystemState& s = System();
    if (!pic) return {};
    // The boxes in `with` are not printed here; they take up room in the placement, and the caller
    // has to move their drawing by the returned offset.
    std::vector<drawing::LabelBox> boxes = with;
    std::string key;
    for (const Caption& c : captions) {
        boxes.push_back(drawing::TextBox(*pic, {c.x, c.y}, c.text, s.font));
        key += c.text + '\n';
    }
    double top = boxes.front().top, bottom = boxes.front().bottom;
    for (const drawing::LabelBox& b : boxes) top = std::min(top, b.top), bottom = std::max(bottom, b.bottom);
    drawing::LabelRule rule;
    // Picture y grows downwards, so 1 stands for a group whose middle is on or below the base line
    // and -1 for one above it.
    rule.side = (top + bottom) / 2 >= s.BaseLineY ? 1 : -1;
    rule.gap = pic->textExtent(" ", s.font).width();
    return s.labels.place(boxes, rule, key);
}

void PrintCaptions(const std::vector<Caption>& captions)
{
    const drawing::LabelOffset o = PlaceCaptions(captions);
    for (const Caption& c : captions) PrintAt(c.x + o.dx, c.y + o.dy, c.text, c.colour);
}

// The offsets are pixels from the anchor, so symbols drawn this way keep their size whatever the
// world scale is.
void PicturePolyline(double px, double py, const std::vector<std::array<double, 2>>& offsets, int mode, int32_t& pen,
                     int lineType)
{
    PointList P(static_cast<int>(offsets.size()));
    for (std::size_t k = 0; k < offsets.size(); ++k) P.rows[k] = {px + offsets[k][0], py + offsets[k][1]};
    DrawPicturePolyline(static_cast<int>(offsets.size()), P, mode, pen, lineType);
}

void WorldLine(double x1, double y1, double x2, double y2, int mode, int32_t& pen, int lineType)
{
    PointList P(2);
    P.rows = {{x1, y1}, {x2, y2}};
    DrawWorldPolyline(2, P, mode, pen, lineType);
}

void DrawPolylineAt(const std::vector<drawing::PointW>& pts)
{
    drawing::DrawSurface* pic = Picture();
    if (!pic || pts.size() < 2) return;
    pic->pixel(pts.front());
    pic->polyline(pts);
}

} // namespace

void SetPenStyle(int mode, int lineType)
{
    drawing::DrawSurface* pic = Picture();
    if (!pic) return;
    drawing::Pen p = pic->pen();
    // Any mode but 0 is XOR, where drawing the same shape a second time brings back the pixels
    // under it.
    p.mode = mode == 0 ? drawing::RasterMode::Copy : drawing::RasterMode::Xor;
    p.lineType = PictureLineType(lineType);
    p.widthMm = 0.254f;
    pic->setPen(p);
}

void DrawSymbolCircle(int mode, int32_t& pen, int lineType, double x, double y, double radius)
{
    UsePen(pen, mode, lineType);
    // Only the centre goes through the mapping; the radius is passed on in picture units.
    if (Picture()) Picture()->circle({WorldToPictureX(x), WorldToPictureY(y)}, radius, false);
}

void PlotSymbolPoint(int mode, int32_t& pen, int lineType, double x, double y)
{
    UsePen(pen, mode, lineType);
    if (Picture()) Picture()->pixel({WorldToPictureX(x), WorldToPictureY(y)});
}

// n is the number of rows drawn and may be smaller than the list: the dimension symbol draws two
// rows of a list of three. A larger n makes PointList::at throw.
void DrawWorldPolyline(int n, const PointList& P, int mode, int32_t& pen, int lineType)
{
    if (n < 2) return;
    UsePen(pen, mode, lineType);
    std::vector<drawing::PointW> pts;
    for (int k = 1; k <= n; ++k) pts.push_back({Whole(WorldToPictureX(P.at(k, 1))), Whole(WorldToPictureY(P.at(k, 2)))});
    DrawPolylineAt(pts);
}

void DrawPicturePolyline(int n, const PointList& P, int mode, int32_t& pen, int lineType)
{
    if (n < 2) return;
    UsePen(pen, mode, lineType);
    std::vector<drawing::PointW> pts;
    for (int k = 1; k <= n; ++k) pts.push_back({Whole(P.at(k, 1)), Whole(P.at(k, 2))});
    DrawPolylineAt(pts);
}

std::string FormatLoadValue(double w)
{
    // 3.456 gives 345.6 + 0.5 = 346.1, cut to 346 and printed as 3.46. The step to float keeps the
    // binary tail of the division out of the text.
    const double r = platform::Int(w * 100 + 0.5) / 100;
    return platform::Trim(platform::Str(static_cast<float>(r)));
}

// ---------------------------------------------------------------------------------------------------------------
// The symbol engine

namespace {

std::string LocaleNumber(double v) { return platform::CStr(static_cast<float>(v)); }

// The width and the joint's name under a support: world offsets from the anchor.
void SupportTexts(const std::string& text, double x, double y, int32_t pen, const PointList& P)
{
    // The character count serves as a small shift to the left in world units, not as a measured
    // text width.
    const double c = static_cast<double>(text.size());
    const platform::Color colour = ColourOf(pen);
    PrintCaptions({{WorldToPictureX(x - c / 3), WorldToPictureY(y - 50), text, colour}});
    // P carries the joint's number here, not a coordinate; DrawJointsAndSupports puts it in row 1.
    const int j = static_cast<int>(platform::RoundHalfEven(P.at(1, 1)));
    std::string name = platform::Trim(System().SystemBeam.JointName(j));
    // Names are padded or cut to ten characters, so the box reserved for the name covers the
    // trailing blanks too.
    name.resize(10, ' ');
    PrintCaptions({{WorldToPictureX(x - c / 2), WorldToPictureY(y - 100), name, colour}});
}

void SectionIcon(int kind, std::string& text, double px, double py, int mode, int32_t& pen, int lineType,
                 const PointList& P)
{
    struct Label {
        // `row` picks the row of P whose value is printed, while dx and dy are pixels from the
        // anchor. The order of the labels matters because the last one stays in `text`.
        int row;
        double dx, dy;
    };
    std::vector<std::array<double, 2>> outline;
    std::vector<Label> labels;
    switch (kind) {
    case SymRectangle:
        outline = {{0, 0}, {16, 0}, {16, 6}, {0, 6}, {0, 0}};
        labels = {{1, 1, 7}, {2, 19, -3}};
        break;
    case SymTee:
        outline = {{0, 0}, {20, 0}, {20, 4}, {14, 4}, {14, 12}, {6, 12}, {6, 4}, {0, 4}, {0, 0}};
        labels = {{1, 2, -12}, {4, 22, -4}, {3, 6, 11}, {2, -12, -2}};
        break;
    case SymEll:
        outline = {{0, 0}, {20, 0}, {20, 6}, {10, 6}, {10, 12}, {0, 12}, {0, 0}};
        labels = {{1, 2, -12}, {4, 22, -4}, {3, 0, 11}, {2, -12, -2}};
        break;
    default: // SymNarrow
        outline = {{0, -4}, {10, -4}, {10, 12}, {0, 12}, {0, -4}};
        labels = {{1, 0, 11}, {2, 12, -2}};
        break;
    }
    // The icon and its dimensions are one label: they move together.
    std::vector<Caption> captions;
    for (const Label& l : labels) {
        text = LocaleNumber(P.at(l.row, 1));
        captions.push_back({px + l.dx, py + l.dy, text, ColourOf(pen)});
    }
    // The box starts as the anchor point and grows over the outline. For SymNarrow it runs from py
    // - 4 to py + 12, as that outline starts above the anchor.
    drawing::LabelBox icon{px, py, px, py};
    for (const auto& p : outline) {
        icon.left = std::min(icon.left, px + p[0]), icon.right = std::max(icon.right, px + p[0]);
        icon.top = std::min(icon.top, py + p[1]), icon.bottom = std::max(icon.bottom, py + p[1]);
    }
    // The place is found before anything is drawn, because icon and numbers must be shifted by the
    // same offset.
    const drawing::LabelOffset o = PlaceCaptions(captions, {icon});
    PicturePolyline(px + o.dx, py + o.dy, outline, mode, pen, lineType);
    for (const Caption& c : captions) PrintAt(c.x + o.dx, c.y + o.dy, c.text, c.colour);
}

// The numeric value of a load text: its leading number, 0 when there is none.
double LeadingValue(const std::string& text) { return platform::Val(text); }

} // namespace

void DrawStructuralSymbol(int kind, std::string& text, double x, double y, int32_t& pen, int mode, int lineType,
                          PointList& P, const std::string& secondText)
{
    drawing::ChkColorIndex(pen);
    const platform::Color colour = ColourOf(pen);
    const double px = WorldToPictureX(x), py = WorldToPictureY(y);
    const double c = static_cast<double>(text.size());
    switch (kind) {
    case SymJoint:
        DrawSymbolCircle(mode, pen, lineType, x, y, 1);
        // The centre point is drawn in copy mode even when the circle is drawn with XOR.
        PlotSymbolPoint(0, pen, 0, x, y);
        break;
    case SymHinged:
        // The tip of the triangle is the joint itself and its base lies 8 pixels lower. Supports
        // use mode 0 and line type 0 whatever the caller passes.
        PicturePolyline(px, py, {{0, 0}, {-8, 8}, {8, 8}, {0, 0}}, 0, pen, 0);
        SupportTexts(text, x, y, pen, P);
        break;
    case SymFixedLeft:
    case SymFixedRight: {
        // The sign mirrors the x offsets: the strokes run to the left of a left support and to the
        // right of a right one.
        const double s = kind == SymFixedLeft ? 1 : -1;
        std::vector<std::array<double, 2>> pts;
        const double xs[10] = {-4, 0, 0, -4, 0, 0, -4, 0, 0, -4};
        const double ys[10] = {-7, -9, -3, -1, -3, 3, 5, 3, 9, 11};
        for (int k = 0; k < 10; ++k) pts.push_back({s * xs[k], ys[k]});
        PicturePolyline(px, py, pts, 0, pen, 0);
        SupportTexts(text, x, y, pen, P);
        break;
    }
    case SymSpring:
        PicturePolyline(px, py, {{0, 0}, {8, 4}, {0, 8}, {8, 12}, {0, 16}, {0, 22}}, mode, pen, lineType);
        break;
    case SymRectangle:
    case SymTee:
    case SymEll:
    case SymNarrow:
        SectionIcon(kind, text, px, py, mode, pen, lineType, P);
        break;
    case SymDimension: {
        // For this kind x is already a picture coordinate, as the caller centres the text by its
        // measured width, while y and the points in P are world values. The px computed above does
        // not apply here.
        DrawWorldPolyline(2, P, mode, pen, lineType);
        for (int k = 1; k <= 2; ++k)
            WorldLine(P.at(k, 1), P.at(k, 2) - 10, P.at(k, 1), P.at(k, 2) + 10, mode, pen, lineType);
        PrintCaptions({{x, WorldToPictureY(y - 10), text, colour}});
        break;
    }
    case SymPointLoad: {
        const double ty = WorldToPictureY(y + 150), tx = px - c;
        std::vector<Caption> captions = {{tx, ty, text, colour}, {tx - 6, ty + 14, "P", colour}};
        // secondText is printed in load mode 2 alone, although DrawBeamLoads fills it in mode 3 as
        // well.
        if (System().loadMode == 2) captions.push_back({tx + 5, ty + 14, secondText, ColourOf(2)});
        PrintCaptions(captions);
        // One stroke draws the whole arrow: the shaft ends 20 pixels above the anchor, and the
        // line returns to that tip between the two sides of the head.
        PicturePolyline(px, py, {{0, -34}, {0, -20}, {0, -20}, {-4, -24}, {0, -20}, {4, -24}}, mode, pen, lineType);
        break;
    }
    case SymJointForce:
        PrintCaptions({{px - c, WorldToPictureY(y + 150), text, colour}});
        // The same arrow as for a point load, 6 pixels higher.
        PicturePolyline(px, py, {{0, -40}, {0, -26}, {0, -26}, {-4, -30}, {0, -26}, {4, -30}}, mode, pen, lineType);
        break;
    case SymJointMoment: {
        // Drawn with the mode and line style the picture has; only the colour is the pen's.
        const double cx = WorldToPictureX(x - c / 2), cy = WorldToPictureY(y + 70);
        UseColour(colour, pen);
        // Counterclockwise on the screen: the picture's y grows downwards, so the y semi-axis is negative.
        if (Picture()) Picture()->ellipticArc({cx + 8, cy}, 7.5, -15, std::numbers::pi / 6, double(float(std::numbers::pi)), true);
        if (Picture()) {
            // Both strokes end at (cx + 6, cy + 2), which makes the head of the arc's arrow.
            Picture()->polyline({{cx + 5, cy - 3}, {cx + 6, cy + 2}});
            Picture()->polyline({{cx + 12, cy - 1}, {cx + 6, cy + 2}});
        }
        PrintCaptions({{px, WorldToPictureY(y + 150), text, colour}});
        break;
    }
    case SymUniform: {
        // The height comes from the printed text, so it follows the rounded value: "2.5" gives 25
        // world units. A text without a leading number gives a flat load.
        const double L = P.at(1, 1), h = 10 * LeadingValue(text);
        PointList Q(4);
        // Three sides only, left open at the bottom and set in by 5 at both ends, so loads of
        // neighbouring spans do not touch.
        Q.rows = {{x + 5, y + 10}, {x + 5, y + 10 + h}, {x + L - 5, y + 10 + h}, {x + L - 5, y + 10}};
        DrawWorldPolyline(4, Q, mode, pen, lineType);
        for (int k = 1; k <= 3; ++k) {
            // The ticks stand at quarters of the span moved right by 20: for L = 400 at x + 120, x
            // + 220 and x + 320.
            const double tx = x + 20 + k * L / 4;
            WorldLine(tx, y + 10 + h, tx, y + h, mode, pen, lineType);
        }
        PrintCaptions({{WorldToPictureX(x + L / 6), WorldToPictureY(y + 10 + h), text, colour}});
        break;
    }
    case SymTriangle: {
        // P holds the span length in row 1 and the distance of the peak from the left end in row
        // 2.
        const double L = P.at(1, 1), a = P.at(2, 1), h = 10 * LeadingValue(text);
        PointList Q(4);
        Q.rows = {{x, y + 10}, {x + a, y + 10 + h}, {x + L, y + 10}, {x, y + 10}};
        DrawWorldPolyline(4, Q, mode, pen, lineType);
        const double ty = WorldToPictureY(y + 40);
        // The text stands 5 pixels right of the peak, unless the peak is within 30 world units of
        // the right end. With L = 400 and a = 380, 380 > 370 holds and the text starts 10 pixels
        // left of the end.
        const double tx = a > L - 30 ? WorldToPictureX(x + L) - 10.0 : WorldToPictureX(x + a) + 5.0;
        PrintCaptions({{tx, ty, text, colour}});
        break;
    }
    default:
        break;
    }
    if (Picture()) Picture()->refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// The static system

void DrawSectionLabel(int span, int sectionType, double x, double y)
{
    const BeamRecord& b = System().SystemBeam;
    PointList P(4);
    int kind = SymNoIcon;
    switch (sectionType) {
    case 1:
        kind = SymRectangle;
        P.at(1, 1) = b.SectionDims(span, 2);
        P.at(2, 1) = b.SectionDims(span, 4);
        break;
    case 2:
    case 5:
    case 3:
        kind = sectionType == 3 ? SymEll : SymTee;
        P.at(1, 1) = b.SectionDims(span, 1);
        // Columns 2 and 3 of the record change places for these shapes: row 2 takes column 3 and
        // row 3 takes column 2. SectionIcon places the numbers by row, so the order must match its
        // label tables.
        P.at(2, 1) = b.SectionDims(span, 3);
        P.at(3, 1) = b.SectionDims(span, 2);
        P.at(4, 1) = b.SectionDims(span, 4);
        break;
    case 4:
    case 6:
        kind = SymNarrow;
        P.at(1, 1) = b.SectionDims(span, 2);
        P.at(2, 1) = b.SectionDims(span, 4);
        break;
    default:
        // Other types keep SymNoIcon, for which the symbol engine draws nothing and only refreshes
        // the picture.
        break;
    }
    std::string text;
    int32_t pen = 5;
    DrawStructuralSymbol(kind, text, x, y, pen, 0, 0, P);
}

namespace {
// Keeps a damaged joint count from leading the loops past the joints a record can hold.
int JointsDrawn(const BeamRecord& b) { return std::clamp<int>(b.JointCount, 0, structure::MaxBeamJoints); }
} // namespace

void DrawJointsAndSupports()
{
    SystemState& s = System();
    // Wipes the picture and the remembered texts together, so this layer has to run before the
    // others when they share a picture.
    if (s.picture) s.picture->clear();
    s.labels.clear();
    const BeamRecord& b = s.SystemBeam;
    const int n = JointsDrawn(b);
    for (int j = 1; j <= n; ++j) {
        const double x = b.JointCoords(j, 1), y = b.JointCoords(j, 2);
        PointList P(1);
        std::string none;
        int32_t pen = 5;
        DrawStructuralSymbol(SymJoint, none, x, y, pen, 0, 0, P);
        if (b.JointKind(j) == structure::JointSupport) {
            // The joint number travels to SupportTexts in row 1, which looks the name up with it.
            P.at(1, 1) = j;
            std::string text = platform::Trim(platform::CStr(b.SupportWidth(j)));
            int kind = 0;
            if (b.SupportFixity(j) == structure::FixityFixed) {
                // A fixed support has a symbol only at the ends of the beam; at an inner joint
                // kind stays 0 and just the circle is drawn. For a beam of one joint the second
                // test wins.
                if (j == 1) kind = SymFixedLeft;
                if (j == b.JointCount) kind = SymFixedRight;
            } else if (b.SupportFixity(j) == structure::FixityHinged) {
                kind = SymHinged;
            }
            if (kind != 0) {
                pen = 7;
                DrawStructuralSymbol(kind, text, x, y, pen, 0, 0, P);
            }
        } else if (b.JointKind(j) == structure::JointSpring) {
            std::string text = platform::Trim(platform::CStr(b.SupportWidth(j)));
            pen = 7;
            DrawStructuralSymbol(SymSpring, text, x, y, pen, 0, 0, P);
        }
    }
}

void DrawSpanDimensions()
{
    SystemState& s = System();
    const BeamRecord& b = s.SystemBeam;
    // BaseLineY is a picture value and the symbols take world y, so it is turned back through the
    // window first.
    const double yb = PictureToWorldY(s.BaseLineY);
    const int spans = std::min(s.spanCount, structure::MaxBeamSpans);
    for (int i = 1; i <= spans; ++i) {
        if (b.SpanLength(i) == 0) continue;
        const double x1 = b.SpanLine(i, 1), x2 = b.SpanLine(i, 3), d = x2 - x1;
        std::string text = FormatLoadValue(d);
        const double w = s.picture ? s.picture->textExtent(text, s.font).width() : 0;
        // Text width is in pixels, so the middle is mapped before half the width comes off. With a
        // middle at world 200, WorldLeft -50, PictureLeft 0 and scale 2 it falls at 125, and a
        // text 20 wide starts at 115.
        const double labelX = WorldToPictureX(x1 + d / 2) - w / 2;
        PointList P(3);
        P.at(1, 1) = x1;
        P.at(1, 2) = yb;
        P.at(2, 1) = x2;
        P.at(2, 2) = yb;
        int32_t pen = 5;
        DrawStructuralSymbol(SymDimension, text, labelX, yb, pen, 0, 0, P);
    }
}

void DrawBeamLoads()
{
    SystemState& s = System();
    const BeamRecord& b = s.SystemBeam;
    const double yb = PictureToWorldY(s.BaseLineY);
    if (b.JointCount <= 1) return;
    const int n = JointsDrawn(b);
    // In these modes dead and live parts are drawn apart; otherwise the total stands for both.
    const bool separate = s.loadMode == 2 || s.loadMode == 3;
    for (int j = 1; j <= n; ++j) {
        const int kind = b.JointLoadKind(j);
        if (kind != 1 && kind != 2) continue;
        std::string text = FormatLoadValue(b.JointLoad(j) / 1000.0);
        PointList P(3);
        int32_t pen = 7;
        DrawStructuralSymbol(kind == 1 ? SymJointForce : SymJointMoment, text, b.JointCoords(j, 1), yb, pen, 0, 0, P);
    }
    for (int i = 1; i <= n - 1; ++i) {
        const double x0 = b.JointCoords(i, 1);
        // Declared for each span and captured by reference, so the stack starts at the base line
        // again in the next span while uniform and triangular loads share it within one.
        double y = yb;
        // A distributed load of one slot: stacked one over the other from the base level.
        auto distributed = [&](int slot, int symbol) {
            PointList P(3);
            P.at(1, 1) = b.SpanLength(i);
            if (symbol == SymTriangle) P.at(2, 1) = b.SpanLoadPositions(i, slot);
            auto one = [&](int part, int32_t pen, bool evenZero) {
                const double w = b.SpanLoads(i, slot, part) / 10.0;
                // A total of 0 is still drawn, so the load remains visible on the picture; a dead
                // or live part of 0 is left out.
                if (!evenZero && w == 0) return;
                std::string text = FormatLoadValue(w);
                DrawStructuralSymbol(symbol, text, x0, y, pen, 0, 0, P);
                // Raises the next load by the height just drawn: a stored 25 gives w = 2.5 and a
                // step of 25, which matches the 10 units per load unit used by the symbol.
                y += 10 * w;
            };
            if (!separate) {
                one(structure::LoadTotal, 1, true);
            } else {
                // Dead comes before live, so it lies nearest to the beam.
                one(structure::LoadDead, 3, false);
                one(structure::LoadLive, 1, false);
            }
        };
        if (b.SpanLoadKinds(i, structure::SlotUniform) > 0) distributed(structure::SlotUniform, SymUniform);
        if (b.SpanLoadKinds(i, structure::SlotTriangle) > 0) distributed(structure::SlotTriangle, SymTriangle);
        for (int c = structure::SlotPoint1; c <= structure::SlotPoint2; ++c) {
            if (b.SpanLoadKinds(i, c) <= 0) continue;
            // The position is counted from the span's left joint. Point loads start from yb and
            // not from y, so they are not lifted by the distributed loads.
            const double x = x0 + b.SpanLoadPositions(i, c);
            std::string text, second;
            if (!separate) {
                text = FormatLoadValue(b.SpanLoads(i, c, structure::LoadTotal) / 1000.0);
            } else {
                text = FormatLoadValue(b.SpanLoads(i, c, structure::LoadLive) / 1000.0);
                second = FormatLoadValue(b.SpanLoads(i, c, structure::LoadDead) / 1000.0);
            }
            PointList P(3);
            int32_t pen = 7;
            DrawStructuralSymbol(SymPointLoad, text, x, yb, pen, 0, 0, P, second);
        }
    }
}

bool DrawBeamSystem(int kind, float baseLineY, drawing::DrawSurface& picture, const BeamRecord& beam,
                    const drawing::SurfaceFont& font)
{
    // Comes before the layers because they read the beam from the shared state and not from the
    // parameter. Clearing the remembered texts here also lets kinds 2 and 3 start fresh, although
    // they leave the picture's contents in place.
    SetDrawPicture(&picture, beam);
    SystemState& s = System();
    s.BaseLineY = baseLineY;
    s.font = font;
    try {
        switch (kind) {
        case 1: DrawJointsAndSupports(); break;
        case 2: DrawSpanDimensions(); break;
        case 3: DrawBeamLoads(); break;
        case 5:
            // Joints come first, because that layer clears the picture and would wipe the
            // dimensions and loads.
            DrawJointsAndSupports();
            DrawSpanDimensions();
            DrawBeamLoads();
            break;
        default: break;
        }
        const int spans = std::min(s.spanCount, structure::MaxBeamSpans);
        // Icons come last, a third of the way along the span at world height 68, so they give way
        // to the texts of the layers before them.
        for (int i = 1; i <= spans; ++i)
            if (beam.SectionType(i) != 0)
                DrawSectionLabel(i, beam.SectionType(i), beam.JointCoords(i, 1) + beam.SpanLength(i) / 3.0, 68);
    } catch (const std::exception&) {
        // What was drawn before the failure stays on the picture.
        return false;
    }
    return true;
}

} // namespace beams::stdraw
