/*
 * Turns world coordinates into the texts of the read-out boxes, and typed texts back into world
 * coordinates. Both directions rest on the editor's coordinate factor, which SetUnitFactors
 * computes: the read-out multiplies by it and the typed input divides by it. While a plot
 * simulation with a positive scale is active, the read-out texts are divided by that scale too.
 * The last functions lay out status lines and read lists of two-digit codes.
 */
#include "sheets/Readout.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "sheets/EditorState.h"

#include <cmath>

namespace sheets {

void SetUnitFactors(UnitFactors& units, int16_t unitSystem, float lengthUnitFactor)
{
    // A zero factor counts as 1, since it is divided by below.
    const float f = lengthUnitFactor == 0 ? 1.0f : lengthUnitFactor;
    units.coordinate = 0.01f / f;
    if (unitSystem == 1) units.coordinate = 1.0f / f;
    if (unitSystem == 2) units.coordinate = 0.12f / f;
    if (unitSystem == 1) units.area = 1.0f;
    else if (unitSystem == 2) units.area = 2.54f * 2.54f;
}

namespace {

std::string Fix(std::string t, int decimals)
{
    const std::size_t dot = t.find('.');
    // Cutting an exponent form at a fixed digit could drop its exponent and change the value by
    // powers of ten.
    if (t.find('E') != std::string::npos) return t;   // exponent forms stay as they are
    if (dot == std::string::npos) return t + "." + std::string(static_cast<std::size_t>(decimals), '0');
    std::string frac = t.substr(dot + 1);
    if (static_cast<int>(frac.size()) > decimals) frac.resize(static_cast<std::size_t>(decimals));
    while (static_cast<int>(frac.size()) < decimals) frac += '0';
    return t.substr(0, dot + 1) + frac;
}

// The scale is tested here because the callers divide by it.
bool Simulating() { return sheets::Editor.plotSimulation.active && sheets::Editor.plotSimulation.scale > 0; }

} // namespace

std::string FixedDecimals(float value, int decimals) { return Fix(platform::Str(value), decimals); }
std::string FixedDecimals(double value, int decimals) { return Fix(platform::Str(value), decimals); }

Readout ComputeReadout(const ReadoutInput& in)
{
    Readout r;
    float vx = sheets::Editor.units.coordinate * in.x, vy = sheets::Editor.units.coordinate * in.y;
    if (Simulating()) {
        vx /= sheets::Editor.plotSimulation.scale;
        vy /= sheets::Editor.plotSimulation.scale;
    }
    r.x = FixedDecimals(vx, 3);
    r.y = FixedDecimals(vy, 3);
    const int m = in.rubberBandMode;
    // Without a rubber band only x and y are filled; the other texts stay empty and the numbers 0.
    if (m == 0) return r;

    const double dx = static_cast<double>(in.x) - in.refX, dy = static_cast<double>(in.y) - in.refY;
    double a = 0;
    if (dx != 0) a = std::atan(dy / dx) * 180.0 / 3.14159265359;
    else a = 90.0 * platform::Sgn(dy);
    // atan covers only -90 to 90 degrees, so the quadrant is put right here: (-1, 1) gives -45 +
    // 180 = 135, (-1, -1) gives 45 + 180 = 225, and the next line makes (1, -1) -45 + 360 = 315.
    if (dx < 0) a += 180;
    if (dy < 0 && dx >= 0) a += 360;
    r.currentAngle = a;
    r.angle = FixedDecimals(std::floor(a * 100) / 100, 1);

    r.currentLength = std::sqrt(dx * dx + dy * dy) * sheets::Editor.units.coordinate;
    // The small addition keeps a length just under a step from losing a hundredth: 2.4999 shows as
    // 2.50, not 2.49. currentLength stays without it.
    float s = static_cast<float>(std::floor((r.currentLength + 0.001) * 100) / 100);
    if (Simulating()) s /= sheets::Editor.plotSimulation.scale;
    r.length = FixedDecimals(s, 2);

    double area = 0;
    if (m == 1 && in.polygon && !in.polygon->empty()) {
        // Works on a copy, so the cursor point never enters the caller's polygon.
        std::vector<PolygonPoint> p = *in.polygon;
        p.push_back({in.x, in.y});
        const std::size_t n = p.size();
        for (std::size_t i = 0; i + 1 < n; ++i)
            area += (static_cast<double>(p[i].x) + p[i + 1].x) * (static_cast<double>(p[i].y) - p[i + 1].y) * 0.5;
        // The closing edge back to the first point. For (0,0), (4,0) and the cursor at (4,3) the
        // edges give 0 - 12 + 6 = -6; the sign only tells the direction of travel and fabs drops
        // it.
        area += (static_cast<double>(p[n - 1].x) + p[0].x) * (static_cast<double>(p[n - 1].y) - p[0].y) * 0.5;
    } else if (m == 2) {
        area = dx * dy;
    }
    area = std::fabs(area / sheets::Editor.units.area);
    if (Simulating()) area = std::fabs(area / sheets::Editor.plotSimulation.scale);
    r.area = platform::NumText(static_cast<float>(std::floor(area * 10000) / 10000));
    return r;
}

void TypedXY(const std::string& xText, const std::string& yText, float& worldX, float& worldY)
{
    // A factor of 0 would divide by zero, so it counts as 1. With 0.01 a typed 2.5 becomes 250.
    const double f = sheets::Editor.units.coordinate == 0 ? 1.0 : sheets::Editor.units.coordinate;
    worldX = static_cast<float>(platform::Val(xText) / f);
    worldY = static_cast<float>(platform::Val(yText) / f);
}

void TypedLengthAngle(const std::string& lengthText, const std::string& angleText, float lastX, float lastY,
                      float& worldX, float& worldY, double& worldLength, double& angle)
{
    const double f = sheets::Editor.units.coordinate == 0 ? 1.0 : sheets::Editor.units.coordinate;
    worldLength = platform::Val(lengthText) / f;
    angle = platform::Val(angleText);
    // sin and cos need radians. With a factor of 0.01, length 2 at 90 degrees from (100, 50) is
    // 200 world units and ends at (100, 250).
    const double r = 3.14159265359 / 180.0 * angle;
    worldY = static_cast<float>(lastY + std::sin(r) * worldLength);
    worldX = static_cast<float>(lastX + std::cos(r) * worldLength);
}

std::string StatusLineText(const std::string& text, int rightAligned)
{
    // Padding first and cutting afterwards gives 79 characters for any text: a longer one loses
    // its end here and its start when right-aligned.
    if (rightAligned == 0) return platform::Left(text + std::string(79, ' '), 79);
    return platform::Right(std::string(79, ' ') + text, 79);
}

std::vector<int> ToolCodeList(const std::string& codeList)
{
    std::vector<int> codes;
    // Rounding keeps a last code without its comma: 8 characters give 2.67, so 3 codes. Mid counts
    // from 1, so the codes start at 1, 4, 7.
    const long n = static_cast<long>(platform::RoundHalfEven(codeList.size() / 3.0));
    for (long e = 1; e <= n; ++e) codes.push_back(static_cast<int>(platform::Val(platform::Mid(codeList, 3 * e - 2, 3))));
    return codes;
}

bool PickCodeAllowed(const std::string& allowed, int code)
{
    if (allowed.empty()) return false;
    // The leading zero matches the list's two-digit form: 8 is sought as 08, and so is not found
    // inside 18.
    const std::string key = (code < 10 ? "0" : "") + std::to_string(code) + ",";
    return allowed.find(key) != std::string::npos;
}

} // namespace sheets
