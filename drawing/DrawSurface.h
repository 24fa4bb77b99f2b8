#pragma once
// The one drawing interface of the suite. Everything that draws (sheet items, title blocks, notes, symbols,
// detail drawings, diagrams, vector-text strokes, plots, printed schedules) talks to a DrawSurface, whatever
// the target is:
//
//   target                         implementation                    registered by
//   ------------------------------ --------------------------------- ------------------------------------------
//   0 measuring                    MeasuringSurface                  always present: TargetSurface(0)
//   1 the sheet editor's picture   PainterSurface on a QImage        SheetPictureWidget (drawing/forms); during
//                                                                    a plot pass, the plot's PlotDeviceSurface
//   2 the plot device              plt::PlotDeviceSurface (HP-GL,    the plot pass, for each item it plots
//                                  DXF and the simulation picture)
//   3 the bar editor's picture     PainterSurface on a QImage        the bar editor, SetTargetSurface(3, ...)
//   4 the printer page             the bar sketch's page surface     the quantity report's bar sketches
//   tests                          RecordingSurface                  a test, installed like any other target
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
// Text: text() draws in the surface's own font (a screen or printer font); vector text is stroked by the
// vector-text module into polylines and needs nothing more from a surface.
#include "platform/Units.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <string>
#include <string_view>
#include <vector>

namespace drw {

struct PointW {
    double x = 0;
    double y = 0;
};

enum class RasterMode { Copy, NotXor, Xor };

// Dash styles of a picture: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
enum class DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// Line types as stored in records: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, anything else solid.
DashStyle DashStyleForLineType(int lineType);
// Line width of a pen on a screen picture: 1 pixel below 0.5 mm, 2 pixels from 0.5 mm on.
int ScreenLineWidth(float widthMm);

struct Pen {
    int number = 7;            // 1..255
    rt::Color color = 0;       // red + 256 green + 65536 blue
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
    virtual void setFillColor(rt::Color c) { fill_ = c; }
    rt::Color fillColor() const { return fill_; }
    virtual void setFillPattern(FillPattern p) { pattern_ = p; }
    FillPattern fillPattern() const { return pattern_; }
    // Colour of an empty surface; clear() paints it.
    virtual void setBackColor(rt::Color c) { back_ = c; }
    rt::Color backColor() const { return back_; }

    // --- world geometry (cm, y up) -------------------------------------------------------------------------
    virtual void moveTo(PointW p) = 0;               // current position, draws nothing
    virtual void lineTo(PointW p) = 0;               // line from the current position; moves it
    virtual void polyline(const std::vector<PointW>& points) = 0;  // one stroke through all points
    virtual void circle(PointW centre, double radius, bool filled) = 0;  // outline in the pen; filled: fill inside
    virtual void fillPolygon(const std::vector<PointW>& points) = 0;    // region fill in the fill colour
    virtual void pixel(PointW p) = 0;                // one device pixel (one dot on a plotter)
    virtual void text(PointW p, std::string_view bytes, const SurfaceFont& font) = 0; // top-left at p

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
    // Limits drawing to a world rectangle (the plot window of a plotter, the frame of a printed page).
    virtual void setClip(PointW corner1, PointW corner2) { (void)corner1; (void)corner2; }
    virtual void clearClip() {}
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
    rt::Color fill_ = 0;
    FillPattern pattern_ = FillPattern::Solid;
    rt::Color back_ = rt::RGB(255, 255, 255);
};

// World units that are the device's own pixels (x right, y down): pictures laid out in pixels.
class PixelMapping : public DeviceMapping {
public:
    QPointF worldToDevice(double x, double y) const override { return {x, y}; }
    double worldLengthToDevice(double length) const override { return length; }
    QPointF screenToDevice(double X, double Y) const override { return {X, Y}; }
    double screenLengthToDevice(double length) const override { return length; }
};

} // namespace drw
