#pragma once
// The sections that the shear design and the long-time deflection check add to a beam's calculation sheet
// <slab>_<beam>.Analy: a section starts with its marker line ("^" shear, "^ ^" long-time deflection); a run
// keeps every line before the first line that, trimmed, equals its marker, byte for byte, and puts its own
// section after them. A shear run therefore drops a long-time deflection section that followed it.
//
// The section is built whole in memory and the sheet is replaced through its scratch copy (.Analy0), which is
// given the sheet's name only when complete: a failure at any step leaves the sheet as it was.
#include <functional>
#include <string>
#include <vector>

namespace beams {

inline constexpr const char* ShearSectionMarker = "^";
inline constexpr const char* DeflectionSectionMarker = "^ ^";

// The file steps of a replacement; tests replace them to make one fail. Defaults: the platform's.
struct SheetFileOps {
    std::function<bool(const std::string& from, const std::string& to)> rename;
};
SheetFileOps& SheetFileServices();

// True when the line, blanks cut at both ends, is the marker.
bool IsSectionMarker(const std::string& line, const std::string& marker);

// Whether the sheet at sheetPath holds a line that is the marker (false when it cannot be read).
bool SheetHasSection(const std::string& sheetPath, const std::string& marker);

// Replaces the section of `marker` of the sheet at sheetPath (its scratch copy: the same name ending ".Analy0")
// with `section` (its lines without line ends; the marker line is the caller's first line). A missing sheet
// gives a sheet holding the section alone. False when the sheet could not be read or replaced: it is then
// unchanged and the scratch copy is removed.
bool ReplaceSheetSection(const std::string& sheetPath, const std::string& marker,
                         const std::vector<std::string>& section);

// Puts a note of the design part of the sheet before its first section: `heading`, the lines, a blank line. A
// note of the same heading written before goes (with nothing in its place when `lines` is empty). False when
// the sheet could not be read or replaced: it is then unchanged.
bool PutSheetNote(const std::string& sheetPath, const std::string& heading, const std::vector<std::string>& lines);

} // namespace beams
