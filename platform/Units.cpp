/*
 * Converts between twips and pixels with a separate scale for each axis, and looks up colours by
 * index. The scale is shared state: SetTwipsPerPixel affects later conversions, and 15 applies
 * until then.
 */
#include "platform/Units.h"
#include <cmath>

namespace platform {

namespace {
int g_tppX = 15;
int g_tppY = 15;
}

void SetTwipsPerPixel(int x, int y)
{
    // Zero or a negative value falls back to 15, so the conversions never divide by zero.
    g_tppX = x > 0 ? x : 15;
    g_tppY = y > 0 ? y : 15;
}
int TwipsPerPixelX() { return g_tppX; }
int TwipsPerPixelY() { return g_tppY; }
// lround takes halves away from zero: at 15, 22.5 twips give 2.
int TwipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / g_tppX)); }
int TwipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / g_tppY)); }
double PixelsToTwipsX(double pixels) { return pixels * g_tppX; }
double PixelsToTwipsY(double pixels) { return pixels * g_tppY; }

Color QBColor(int index)
{
    static const Color table[16] = {
        RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
        RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
        RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
    };
    // The mask wraps the index into the table: 16 reads entry 0.
    return table[index & 15];
}

} // namespace platform
