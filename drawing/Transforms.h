#pragma once
// The sheet editor's mapping between world units (cm, y up), screen units (twips of the drawing picture,
// y down) and pixels, from drawing::SheetView.window, drawing::SheetView.viewport and drawing::SheetView.scale. The view is anchored at the bottom left of
// the picture: a window that is narrower than the picture leaves room on the right or at the top.
#include "drawing/DrawSurface.h"
#include "drawing/DrawingGlobals.h"

namespace drawing {

float WorldToScreenX(float x);
float WorldToScreenY(float y);
float ScreenToWorldX(float X);
float ScreenToWorldY(float Y);
float WorldToPixels(float length);   // a world length in screen units
// The larger of the window-to-picture ratios, so the whole window fits the picture with one scale.
void CalcViewScale(float xmin, float ymin, float xmax, float ymax, float& scale);
void CalcViewScale();                // for the view window into drawing::SheetView.scale

// Whole numbers by rounding to the nearest, an exact half to the even number.
long RoundEven(double v);
// Screen units to whole pixels of the picture.
long TwipsToPixelX(double twips);
long TwipsToPixelY(double twips);

// The mapping of the sheet editor's picture. A world point is rounded to whole screen units and then to
// whole pixels; a screen point is rounded to whole pixels. It reads the globals at every call, so a zoom
// takes effect at once.
class SheetViewMapping : public DeviceMapping {
public:
    QPointF worldToDevice(double x, double y) const override;
    double worldLengthToDevice(double length) const override;
    QPointF screenToDevice(double X, double Y) const override;
    double screenLengthToDevice(double length) const override;
    // The same rounding, with the view read once for the run.
    void mapSteps(const std::vector<PathStep>& steps, std::vector<QPointF>& out) const override;
    void mapPoints(const std::vector<PointW>& points, std::vector<QPointF>& out) const override;
    bool givesWholePixels() const override { return true; }
};

// A linear mapping of world cm onto a device of a given resolution: the world point (originX, originY) lands
// on device pixel (offsetX, offsetY) (y grows downwards on the device), scale is paper cm per world cm.
// Used for printer pages and pictures with their own scale; screen units are twips on the device.
class PaperMapping : public DeviceMapping {
public:
    PaperMapping(double dotsPerInchX, double dotsPerInchY, double originX, double originY, double scale = 1.0,
                 double offsetX = 0, double offsetY = 0);
    QPointF worldToDevice(double x, double y) const override;
    double worldLengthToDevice(double length) const override;
    QPointF screenToDevice(double X, double Y) const override;
    double screenLengthToDevice(double length) const override;

private:
    double dpcX_, dpcY_, originX_, originY_, scale_, offsetX_, offsetY_, dpiX_, dpiY_;
};

} // namespace drawing
