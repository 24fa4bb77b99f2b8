#pragma once
// One entry of a project's sheet index Sheets.dat: 267 bytes, little-endian, no padding. Only live entries
// ("1") with a non-blank name count; names are compared trimmed and without regard to letter case.
// Texts are kept as stored (blank-padded); encode() writes each field at its offset onto the given record.
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <string>

namespace sheets::records {

struct SheetIndexRecord {
    static constexpr int Length = 267;

    char Flag = '\0';             // "1" live, "0" deleted
    std::string Name;             // 30
    float SheetLength = 0.0f;     // L: horizontal size, cm
    float SheetWidth = 0.0f;      // W: vertical size, cm
    float MarginA = 0.0f;         // left
    float MarginB = 0.0f;         // right
    float MarginC = 0.0f;         // top
    float MarginD = 0.0f;         // bottom
    int16_t Orientation = 0;      // 1 upright, 2 lying
    std::array<std::string, 8> Titles; // titles 1..7 (30 each); element 0 unused

    bool isLive() const { return Flag == '1'; }
    static SheetIndexRecord decode(const platform::Record& rec);
    void encode(platform::Record& rec) const;
    platform::Record toRecord() const;
};

// The index entry of the current sheet, as last read or written.
inline SheetIndexRecord CurrentSheetEntry;

} // namespace sheets::records
