#pragma once
// The arithmetic behind the sheet editor's coordinate boxes: the read-out of the point under the cursor (X, Y,
// length and angle from the reference point, area of the rubber band), the typed coordinates (X and Y, or a
// length and angle from the last point), the two status lines and the tool-button lists of the commands.
#include <string>
#include <vector>

namespace sheets {

// A number's standard text with exactly `decimals` digits after the point: digits past them are cut, never
// rounded; missing ones are filled with zeros. The leading blank of a non-negative number stays.
std::string FixedDecimals(float value, int decimals);
std::string FixedDecimals(double value, int decimals);

struct PolygonPoint {
    float x = 0, y = 0;
};

struct ReadoutInput {
    float x = 0, y = 0;          // the current world point
    float refX = 0, refY = 0;    // the reference point
    int rubberBandMode = 0;
    // Mode 1: the polygon entered so far; the current point closes it.
    const std::vector<PolygonPoint>* polygon = nullptr;
};

struct Readout {
    std::string x, y, length, angle, area;   // the texts of LBX, LBY, LBL, LBANG and LBAREA
    double currentAngle = 0;                 // degrees, 0 to below 360
    double currentLength = 0;                // shown units
};

// Uses the editor's unit factors (sheets::Editor.units) and the plot simulation's scale.
Readout ComputeReadout(const ReadoutInput& in);

// Typed X and Y (box texts) as a world point.
void TypedXY(const std::string& xText, const std::string& yText, float& worldX, float& worldY);
// The world point at a typed length (shown units) and angle (degrees) from (lastX, lastY); also sets the
// length in world units and the angle that were typed.
void TypedLengthAngle(const std::string& lengthText, const std::string& angleText, float lastX, float lastY,
                      float& worldX, float& worldY, double& worldLength, double& angle);

// A status line of 79 characters: the text left-aligned, or right-aligned for right-to-left languages.
std::string StatusLineText(const std::string& text, int rightAligned = 0);

// The tool codes of a list like "20,25,07,38,71,": one per three characters, their count rounded half to even.
std::vector<int> ToolCodeList(const std::string& codeList);
// True when a pick-kind code (8, 9, 10) is in a list like "08,09,".
bool PickCodeAllowed(const std::string& allowed, int code);

} // namespace sheets
