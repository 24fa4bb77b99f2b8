#pragma once
// The one drawing interface of the suite. Everything that draws (sheet items, title blocks, notes, symbols,
// detail drawings, diagrams, vector-text strokes, plots, printed schedules) talks to a DrawSurface:
//
//   surface                        implementation                    handed down or held by
//   ------------------------------ --------------------------------- ------------------------------------------
//   measuring                      MeasuringSurface                  the caller that measures, of its own
//   the sheet editor's picture     PainterSurface on a QImage        SheetPictureWidget (drawing/forms), held
//                                                                    by the editor's session, which its
//                                                                    commands and redraws hand on
//   the plot device                plot::PlotDeviceSurface (HP-GL,    the plot pass, in the context it hands
//                                  DXF and the simulation picture)   everything it plots (no registration)
//   the bar editor's picture       PainterSurface on a QImage        the bar editor, to its elevation and texts
//   the printer page               the bar sketch's page surface     the bar sketch, to its outline and texts
//   tests                          RecordingSurface                  a test, handed or in the session
//
// What draws is handed the surface it draws on, in a DrawContext (drawing/DrawContext.h) or as a surface: the
// detail drawings, and the kernel's primitives, texts, symbols, title blocks and notes in their forms with a
// context. For the sheet editor's picture a detail gets a SheetPictureSurface (the editor's picture through
// the kernel's primitives, so the display list and zoom-to-all see it), in a plot pass the pass's
// plot::PlotDetailSurface, to measure a MeasuringSurface of the caller's own box. The editor hands its own calls
// its context on its picture (drawing::EditorPictureContext).
//
// Coordinates. Every geometric call takes WORLD coordinates: sheet units in cm, x to the right, y upwards.
// A PainterSurface maps them to its device through its DeviceMapping (the sheet editor's view window and
// viewport, or a paper scale for a paint device); the plot surface uses the plot device's own scale, the
// printer surfaces their page's, and measuring needs none. The few calls named "...Screen" take SCREEN units
// instead: twips of a picture (1/1440 inch, y downwards); they serve markers and rubber bands on screen
// pictures, and non-screen targets may ignore them.
//
// State. Like a picture box, a surface keeps its drawing state between calls: the pen (number, colour, width,
// line type, raster mode), the fill colour, and the current position of moveTo/lineTo. Every drawing call
// uses the state as it stands; callers set what they need first.
//
// Pens are numbered 1..255 (clamped by the caller, see ChkColorIndex); the colour travels with the number so a
// raster target needs no pen table, while a plotter or DXF writer uses the number. Widths are in mm; a screen
// picture turns them into 1 or 2 pixels, a printer into device pixels of that many mm.
//
// Raster modes: Copy paints; NotXor and Xor invert what lies below, so drawing the same figure twice restores
// every pixel (rubber bands). Raster targets draw without antialiasing at whole device pixels so this is exact.
//
// Text: text() draws in the surface's own font (a screen or printer font); vectorText() hands a text of the
// vector fonts to the surface, which by default has the vector-text module stroke it onto itself (one path() a
// text) while a DXF plot writes it as a text entity and measuring takes the box of its strokes.
//
// Detail drawings (beam, rib, column and footing sections, elevations) draw only through their surface: lines,
// the ticks of their dimension chains, the rings of bar marks and the dots of cut bars, break lines, vector texts,
// and what a plotter must be told besides geometry (the pen of an attribute row, the row's layer). Each of these
// calls has a default that every surface honours; a measuring surface gives each of them room (the whole box of
// a text, a ring or a dot), so a detail's measured frame holds all of it.
#include "platform/Units.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

struct Extents;   // drawing/DrawingGlobals.h

struct ShxTextRequest;   // drawing/DrawingHooks.h

struct PointW {
    double x = 0;
    double y = 0;
};

// One step of a run of strokes: a move (down false) or a line (down true) from the current position to p.
struct PathStep {
    PointW p;
    bool down = false;
};

// The ticks of a dimension chain: "/", "\", a "V" with its point on the spot, an upright and a level stroke.
enum class Tick { Slash, Backslash, Vee, Vertical, Horizontal };
// The point-marker style a picture draws a tick in (18, 21, 23, 20, 19), and that marker's strokes about a
// screen point (twips).
int16_t TickMarkerStyle(Tick tick);
std::vector<QPointF> TickFigure(Tick tick, double X, double Y);

enum class RasterMode { Copy, NotXor, Xor };

// Dash styles of a picture: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
enum class DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// Line types as stored in records: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, anything else solid.
DashStyle DashStyleForLineType(int lineType);
// Line width of a pen on a screen picture: 1 pixel below 0.5 mm, 2 pixels from 0.5 mm on.
int ScreenLineWidth(float widthMm);

struct Pen {
    int number = 7;            // 1..255
    platform::Color color = 0;       // red + 256 green + 65536 blue
    float widthMm = 0.254f;    // pen width in mm as asked
    int lineType = 1;          // as stored; dash() derives the style
    RasterMode mode = RasterMode::Copy;
    DashStyle dash() const { return DashStyleForLineType(lineType); }
};

// How a surface places world and screen units on its device (pixels of an image or printer page, plotter
// units...). Raster mappings return whole pixels.
class DeviceMapping {
public:
    virtual ~DeviceMapping() = default;
    virtual QPointF worldToDevice(double x, double y) const = 0;
    virtual double worldLengthToDevice(double length) const = 0;
    // Screen units (twips); mappings without a screen meaning return the world mapping of the same point.
    virtual QPointF screenToDevice(double X, double Y) const = 0;
    virtual double screenLengthToDevice(double length) const = 0;
    // True when worldToDevice gives whole device pixels already.
    virtual bool givesWholePixels() const { return false; }
    // The points of a run of strokes or of a polyline, each as worldToDevice maps it (a mapping may do it faster
    // in one go).
    virtual void mapSteps(const std::vector<PathStep>& steps, std::vector<QPointF>& out) const
    {
        out.resize(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) out[i] = worldToDevice(steps[i].p.x, steps[i].p.y);
    }
    virtual void mapPoints(const std::vector<PointW>& points, std::vector<QPointF>& out) const
    {
        out.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) out[i] = worldToDevice(points[i].x, points[i].y);
    }
};

// Fill of filled circles and polygons: solid, or one of the hatch brushes of the hatch command.
enum class FillPattern { Solid, Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

// Font of text drawn in a surface's own font.
struct SurfaceFont {
    std::string name = "Arial";
    double sizePoints = 8;
    bool bold = false;
    bool italic = false;
    int codePage = 0;   // 0: the current code page
    // Turned counterclockwise by this many degrees about the text's top-left corner (90: reads upwards).
    double angleDegrees = 0;
};

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    // --- state --------------------------------------------------------------------------------------------
    virtual void setPen(const Pen& pen) { pen_ = pen; }
    const Pen& pen() const { return pen_; }
    // Fill colour of filled circles and polygons (a picture keeps it between calls).
    virtual void setFillColor(platform::Color c) { fill_ = c; }
    platform::Color fillColor() const { return fill_; }
    virtual void setFillPattern(FillPattern p) { pattern_ = p; }
    FillPattern fillPattern() const { return pattern_; }
    // Colour of an empty surface; clear() paints it.
    virtual void setBackColor(platform::Color c) { back_ = c; }
    platform::Color backColor() const { return back_; }

    // --- world geometry (cm, y up) -------------------------------------------------------------------------
    virtual void moveTo(PointW p) = 0;               // current position, draws nothing
    virtual void lineTo(PointW p) = 0;               // line from the current position; moves it
    virtual void polyline(const std::vector<PointW>& points) = 0;  // one stroke through all points
    virtual void circle(PointW centre, double radius, bool filled) = 0;  // outline in the pen; filled: fill inside
    virtual void fillPolygon(const std::vector<PointW>& points) = 0;    // region fill in the fill colour
    virtual void pixel(PointW p) = 0;                // one device pixel (one dot on a plotter)
    virtual void text(PointW p, std::string_view bytes, const SurfaceFont& font) = 0; // top-left at p
    // A run of strokes in the current pen, as moveTo and lineTo one after the other would draw it (a picture
    // maps them in one go and draws each distinct line once).
    virtual void path(const std::vector<PathStep>& steps);
    // The box path() only widens, for a surface that does nothing else with a run of strokes (a measuring surface,
    // not one made from it that looks at them): a run whose box is known widens it by that box. Null by default.
    virtual Extents* pathBox() { return nullptr; }

    // --- what the detail drawings draw besides lines (see the top) ----------------------------------------------
    // A tick centred on a world point, sized for its reader rather than by the drawing's scale: by default the
    // point marker of the tick's style in screen units, in the current pen's number, colour and line type, one
    // pixel wide; a plotter strokes it in the pen its marks follow, sized by the text size factor.
    virtual void tick(PointW at, Tick kind);
    // The ring round a bar mark or, filled, the dot of a bar a section cuts: circle() in the current pen, filled
    // in the pen's colour (the fill colour and pattern come back as they were); a plotter draws its own chords.
    virtual void markCircle(PointW centre, double radius, bool filled);
    // The line where a section is cut off, in the current pen.
    virtual void breakLine(const std::vector<PointW>& points) { polyline(points); }
    // A text of the vector fonts in the request's pen and stroke width: by default stroked onto this surface by
    // the vector-text module (the font name it used is written back).
    virtual void vectorText(ShxTextRequest& request);
    // The box a measuring surface widens; null for every surface that draws.
    virtual Extents* measuredBox() { return nullptr; }
    // The text-size factor a surface that sizes ticks itself sizes them by (a measuring surface gives them that
    // room, a plot's detail surface strokes them at that size: the plot pass sets its sheet's); until one is set,
    // the editor's drawing::Drawing.textSizeFactor.
    void setTickSizeFactor(float factor) { tickSize_ = factor; }
    float tickSizeFactor() const;

    // --- plotter state (a plot device's surface; every other surface ignores these) ----------------------------
    // A plotter holds one pen and line type and is told a change by a command of its file. The kernel's figures
    // leave that to the surface, which commands what changed when it next draws; a detail drawing commands the
    // pen of an attribute row itself, drawn with or not, and keeps its marks' pen and its layer up to date.
    // The attribute row whose layer what follows goes on.
    virtual void setAttributeRow(int16_t row) { (void)row; }
    // The pen and line type marks and mark circles are stroked in, and (when above 0) the row.
    virtual void setPlotterState(int32_t pen, int16_t lineType, int16_t row) { (void)pen; (void)lineType; (void)row; }
    // Only the pen marks and mark circles are stroked in.
    virtual void setPlotterPen(int32_t pen) { (void)pen; }
    // Commands pen, line type (the plotter's own number) and width now.
    virtual void commandPen(int16_t plotterLineType, int32_t pen, float width)
    {
        (void)plotterLineType;
        (void)pen;
        (void)width;
    }
    // A stored line type as the plotter numbers its patterns; other surfaces keep the stored one.
    virtual int16_t plotterLineType(int16_t lineType) const { return lineType; }

    // --- screen units (twips of a picture, y down); ignored by non-screen targets --------------------------
    virtual void polylineScreen(const std::vector<QPointF>& points) { (void)points; }
    virtual void circleScreen(QPointF centre, double radius, bool filled) { (void)centre; (void)radius; (void)filled; }
    virtual void dotScreen(QPointF p) { (void)p; }   // one dot of the current line width

    // --- the surface as a whole ----------------------------------------------------------------------------
    virtual void clear() = 0;         // back to the background (picture or back colour)
    virtual void refresh() {}         // show what was drawn (a widget repaints)
    // Raster targets only: the drawn image, a background picture kept apart from the drawn layer.
    virtual bool isRaster() const { return false; }
    virtual QImage image() const { return {}; }
    virtual void setBackgroundPicture(const QImage& picture) { (void)picture; }
    virtual void removeBackgroundPicture() {}
    // Copies an image onto the surface with its top-left corner at a device pixel (a BitBlt).
    virtual void blit(const QImage& source, QPoint at) { (void)source; (void)at; }

    // --- text metrics, elliptical arcs and a plain pixel mapping (the beam editor's pictures) -------------
    // Width and height of a text in a font, in device units (pixels of a picture). The base gives a nominal
    // size (0.5 em a character, 1.25 em a line, em = the point size at 96 dpi); raster surfaces measure.
    virtual QSizeF textExtent(std::string_view bytes, const SurfaceFont& font) const;
    // Arc of the ellipse with semi-axes rx and ry about centre (world units) from angle a0 to a1 (radians,
    // counter-clockwise in world coordinates, 0 along +x), as one polyline in the pen; with radiusLine the
    // stroke starts at the centre, so a straight line joins it to the a0 end.
    virtual void ellipticArc(PointW centre, double rx, double ry, double a0, double a1, bool radiusLine);

protected:
    Pen pen_;
    platform::Color fill_ = 0;
    FillPattern pattern_ = FillPattern::Solid;
    platform::Color back_ = platform::RGB(255, 255, 255);
    float tickSize_ = -1;
};

// World units that are the device's own pixels (x right, y down): pictures laid out in pixels.
class PixelMapping : public DeviceMapping {
public:
    QPointF worldToDevice(double x, double y) const override { return {x, y}; }
    double worldLengthToDevice(double length) const override { return length; }
    QPointF screenToDevice(double X, double Y) const override { return {X, Y}; }
    double screenLengthToDevice(double length) const override { return length; }
};

} // namespace drawing
