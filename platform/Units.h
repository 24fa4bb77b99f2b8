#pragma once
// Screen units and colours as the forms and drawings measure them: twips (1/1440 inch, 15 to a pixel on a
// normal screen) and colours as a 32-bit value red + 256 * green + 65536 * blue.
#include <cstdint>

namespace platform {

void SetTwipsPerPixel(int x, int y);
int TwipsPerPixelX();
int TwipsPerPixelY();
int TwipsToPixelsX(double twips);  // rounded to the nearest pixel
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double pixels);
double PixelsToTwipsY(double pixels);

using Color = int32_t;
constexpr Color RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int ColorRed(Color c) { return c & 0xFF; }
constexpr int ColorGreen(Color c) { return (c >> 8) & 0xFF; }
constexpr int ColorBlue(Color c) { return (c >> 16) & 0xFF; }

// The 16 colours of QBColor 0..15: 0 black, 1..6 dark blue to dark yellow, 7 light grey, 8 dark grey, 9..15
// bright blue to white.
Color QBColor(int index);

} // namespace platform
