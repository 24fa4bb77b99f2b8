#pragma once
// The bars a section drawing stores as drawn on a sheet (origin 2) in the element's bar file, kept apart from
// the bars of the detailing and the bar editor (origin 1): the stirrups of a beam section (and the strip
// section's bar line) in I_<beam>.<n>, the main rib's stirrup in IMRip.<n>, both in the project folder given.
// Also the lookup of a beam by name in an open beams file. Every routine opens and closes its file itself; a slab that is not in the project names
// no file and nothing is done. Records are read before they change, so every byte not named stays as it was.
// The store steps return true when the file holds what they were given; a file that cannot be opened or written
// (or a slab not in the project) is told, naming the file, and false comes back.
#include <cstdint>
#include <string>
#include <vector>

namespace details {

// One sheet-drawn bar: up to 15 points (sheet units), their codes and their two values.
struct DrawnBar {
    std::vector<float> x, y;
    std::vector<int16_t> codes;
    std::vector<float> value1, value2;
    int count() const { return static_cast<int>(x.size()); }
};

// Writes one bar of a beam section: the live origin-2 record of the same drawing id (bar mark), else the first
// free record, else a new one at the end. Sets the points 1..n (n at most 15), the drawing id, origin 2, the
// extra value (the bar part code), class 2, the key (span) and the live flag.
bool SaveBeamSectionBars(const std::string& projectFolder, std::string slabName, std::string beamName, int16_t key,
                         int16_t extraValue, int16_t drawingId, const DrawnBar& bar);
// Writes the given record (0, or any number while the file is empty, becomes 1 and is written back) of the
// slab's main-rib bar file: points, codes, value 2 as given and value 1 rounded up from .4; drawing id, extra
// value, origin 2, length and the live flag; class and key stay.
bool SaveMainRipSectionBars(const std::string& projectFolder, std::string slabName, int16_t& recordNo,
                            int16_t extraValue, float length, int16_t drawingId, const DrawnBar& bar);
// Frees that record (0 becomes 1) when the file has records.
bool ClearMainRipSectionBars(const std::string& projectFolder, std::string slabName, int16_t& recordNo);

// The record number (from 1) of the first live beam in the open beams file whose trimmed name equals the beam
// name letter case aside (the caller reads the record); 0 for an empty name or file. Both names come back trimmed.
void FindBeamByName(int fileNo, long recordCount, std::string& slabName, std::string& beamName, int16_t& recordNo);

} // namespace details
