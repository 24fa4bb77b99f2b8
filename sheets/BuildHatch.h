#pragma once
// Hatch generation: the parallel lines (line mode) or the lattice of dots (dot mode) of one closed boundary,
// cut to its inside, as the records of the text file TmpHatch that the hatch command copies into Stm.
//
// The generator is a pure function: it returns the records and tells a sink what to draw (a segment, a dot)
// and asks it, after every scanline and every dot position, whether the user stopped the run. The command
// draws through the sheet picture and writes TmpHatch with WriteTmpHatch.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sheets {

struct HatchPoint {
    float x = 0, y = 0;
};

// One line of TmpHatch. Dot records use x1, y1; segment records also x2, y2 (kept in double precision, as
// they are written with 15 digits).
struct HatchRecord {
    int16_t line = 1;
    int32_t group = 1;
    float x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
};

struct HatchSink {
    std::function<void(double sx, double sy, double ex, double ey)> segment;   // line mode: one segment drawn
    std::function<void(float x, float y)> dot;                                 // dot mode: one dot set
    std::function<bool()> stopRequested;                                       // true: the run ends here
    std::function<void(float x, float y, bool inside)> dotTested;             // dot mode: one position tested
};

struct HatchResult {
    // False when nothing is to be written: fewer than 3 distinct boundary points, or a spacing that cannot
    // advance the scan (0 or less).
    bool built = false;
    bool stopped = false;   // the sink's stop request ended the run; the records hold what was made so far
    std::vector<HatchRecord> records;
};

// Most distinct corners of a boundary (its closing point comes on top) and most crossings of one scanline the
// generator takes; a longer boundary is cut after its 200th corner and closed, a scanline with more crossings
// keeps the first ones found.
constexpr int MaxHatchBoundaryPoints = 200;
constexpr int MaxHatchCrossings = 200;

// boundary: closed (the last point repeats the first); angles in degrees; spacings in world units; outputMode
// 1 lines, 0 dots; drawingScale chooses the scan offset (0.05 above 1, else 0.01).
HatchResult BuildHatch(const std::vector<HatchPoint>& boundary, float hatchAngle, float alignAngle, float dotSpacing,
                       float lineSpacing, int16_t outputMode, float drawingScale, const HatchSink& sink = {});

// TmpHatch in the project folder.
std::string TmpHatchPath(const std::string& projectPath);
// Writes the records as TmpHatch lines: "L,G,1,X,Y,0" (dots) or "L,G,1,X1,Y1,X2,Y2,0" (segments), CR LF ended.
// The file is replaced through a temporary file; false when it could not be written (the old file, if any, stays).
bool WriteTmpHatch(const std::string& path, const std::vector<HatchRecord>& records, int16_t outputMode);
// The coordinates of TmpHatch back, one record a line (x2, y2 are 0 for dots); a missing file gives none. Lines
// that are not whole records are skipped.
std::vector<HatchRecord> ReadTmpHatch(const std::string& path, int16_t outputMode);

} // namespace sheets
