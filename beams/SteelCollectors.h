#pragma once
// The collectors that give an element's bars their rows in the steel quantities store and their bar numbers:
// a beam's bars and stirrup kinds, a slab's ribs and a slab's mesh. Each runs in one transaction; the bar
// numbers reach the bar file and the beam record only after the rows are committed, so a failure leaves the
// store, the bar file and the beam record as they were. Names are trimmed in place.
#include <cstdint>
#include <string>
#include <vector>

namespace beams {

struct BarRecord;

// Whether a bar of a beam's bar file counts steel: its count, diameter and length (rounded as its row stores it) all
// above 0. Only such a bar gets a row and a mark; the drawings on a sheet leave the others out, so that no sheet
// shows a bar the schedule does not hold.
bool BarCountsSteel(const BarRecord& bar);

// The rows of one beam (kind 1): one per live bar of origin 1 with points in I_<beam>.<n> that counts steel (a
// bar of no count, diameter or length has no row and bar number 0), numbered on from the
// highest bar number in use, then one per stirrup kind found along the spans
// (section, set, diameter and length: stirrups of two diameters never share a row or a mark; a span's set without
// stirrups has neither, its bar number is 0). The numbers are written into the
// bar file and the beam record (structure::CurrentBeam holds it as written). Result 0 when written; 1 when the beam has nothing
// to count (a record that does not mark it detailed, an unknown slab or beam, no bar and no stirrup that counts steel; a
// detailed beam with no bar still counts its stirrups); 2 when its rows could not be
// stored (the store did not open, a row was refused or failed, the numbers could not be written back: told, and
// nothing is left written).
void SaveBeamIronQnt(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName, int16_t& Result);

// The same for a beam shown on several sheets (their numbers; the current one when none is given), and for a
// beam numbered before: the beam's earlier rows are replaced, one row a bar on each of the sheets, so that each
// sheet's schedule lists what it shows (the reports count a bar once). A bar whose row is one the beam had keeps
// its mark; any other bar is numbered after the marks in use on those sheets (over the project when marks are
// numbered over it) and the beam's earlier marks, so that no mark names two bars on a sheet and none takes a mark
// that named another bar. The rows, the bar file (written whole, aside, then put in place) and the record's
// stirrup marks change together: a step that fails leaves all three as they were.
void SaveBeamIronQntOn(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName,
                       const std::vector<int16_t>& sheets, int16_t& Result);

// Whether the beam's rows in the quantities are the rows its bars and stirrups give under the marks they carry
// now: every counted bar and stirrup kind carries a mark above 0 of its own, and the rows are exactly theirs
// (mark, count, steel kind, diameter, length and shape; a beam with nothing to count has none). False after the
// beam was detailed again, its bars edited or its stirrups designed again, until its rows are stored anew.
// marksOnly: only the marks are held against the rows' (a row changed by hand in the row editor stays in step).
// Each sheet that holds rows of the beam holds all of them; given the sheets that show the beam (their numbers),
// those are the sheets that hold its rows.
bool BeamRowsInStep(const std::string& ProjectFolder, const std::string& SlabName, const std::string& BeamName,
                    bool marksOnly = false, const std::vector<int16_t>& sheets = {});

// The three rib rows of a ribbed slab (kind 5): top bars, bottom bars and stirrups, with their bar numbers.
// Result 0 when written; 1 for a blank or unknown slab name, or when none of the three counts steel; 2 when the
// rows could not be stored (told; nothing written). The numbers are 0 unless written: one that counts no steel
// (no diameter, no bar length, no stirrup drawn) has no row and number 0.
void SaveRipIronQnt(const std::string& ProjectFolder, std::string& SlabName, int32_t& TopBarNo, int32_t& BottomBarNo,
                    int32_t& StirrupBarNo, int16_t& Result);

// The one mesh row of a slab (kind 4, element 0): made from the slab's mesh the first time, returned unchanged
// afterwards from any sheet. Result 0 when a row was found or written; 1 when the slab has no mesh to count (a
// blank name, an unknown slab or loose bars without spacing are told, never divided by; a mesh that counts no
// steel, such as a welded mesh of no sheets, is only a label and gets no row); 2 when the store could not
// be read or take the row (told). Bar number 0 unless 0.
void SaveCielBarQnt(const std::string& ProjectFolder, std::string& SlabName, int32_t& BarNo, float& Quantity,
                    float& Diameter, float& Length, int16_t& Sheet, std::string& Description, int16_t& Result);

// The mesh row of a slab as SaveCielBarQnt would return it, only read: nothing is written and no store is made
// (a project without one has no row). Result 0 with the row's bar number when there is one; 1 with 0 otherwise.
void FindCielBarQnt(const std::string& ProjectFolder, std::string& SlabName, int32_t& BarNo, int16_t& Result);

// Every row of one beam structure (kind 1) of a slab, on every sheet; names are trimmed in place.
void DelBeamIronQnt(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName);
// The same for a beam left with nothing to count; a placed beam being changed (its bar file and records waiting
// aside) has them put in place with the rows' removal, the removal committed last (beams/BeamChange.h). False,
// told, when that could not be done: the rows and the files in place are as they were.
bool DelBeamIronQntWithFiles(const std::string& ProjectFolder, std::string& SlabName, std::string& BeamName);

} // namespace beams
