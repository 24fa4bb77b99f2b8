#pragma once
// The hatch command and its scratch file Stm: the command lets the user give a boundary and a pattern and leaves
// the pattern's points (dot mode) or segments (line mode) in Stm in the project folder; the command that called
// it reads the records, makes its items and deletes the file.
#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

// One 25-byte record of Stm (little-endian, no gaps): flag at 0 ("1" live), source code at 1, hatch mode at 3
// (0 dot, 1 line), 4 reserved bytes at 5 (written 0), then X1, Y1, X2, Y2 as Singles at 9, 13, 17, 21.
struct HatchScratchRecord {
    bool live = true;
    int16_t sourceCode = 1;
    int16_t hatchMode = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr int HatchScratchRecordLength = 25;

// The path of Stm in the project folder.
std::string HatchScratchPath(const std::string& projectPath);
// Every whole record of Stm in file order (the count is the length divided by 25); a missing file gives none.
std::vector<HatchScratchRecord> ReadHatchScratch(const std::string& projectPath);
// Writes record n (from 1) of an open Stm.
void PutHatchScratchRecord(int fileNo, long n, const HatchScratchRecord& r);
// Deletes Stm; a missing file is no fault.
void DeleteHatchScratch(const std::string& projectPath);

// The hatch command (mode 0 dot, 1 line; sourceCode stored in every record; pen of the boundary and the marks).
// On return the caller checks drawing::Redraw.stopRequest: above 0 it leaves Stm alone.
void HatchCommand(int16_t mode, int16_t sourceCode, int32_t pen);

} // namespace sheets
