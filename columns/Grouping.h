#pragma once
// Automatic column grouping: the columns of the current slab (or the column necks) gathered into groups of one
// section and one load band, each designed once for the largest load and moment of its members. The run checks
// the settings and the columns first, forms every group in memory and only then discards the level's old groups
// (their file, their steel-quantity rows and their placed cross-sections on every sheet) and writes the new
// group file in one piece. Before grouping, an empty columns file is filled: on a slab from the beams' support
// reactions, at the foundation from the current slab's columns with the beam loads of all floors added up.
#include "columns/ColumnFiles.h"
#include "columns/ColumnRecord.h"
#include "columns/ColumnLoads.h"
#include "sheets/records/SheetRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace columns {

constexpr int MaxGroups = 50;
constexpr float DefaultLoadStep = 20.0f;     // t
// The sheet item kinds of a group's placed section: plain columns, and necks grouped for the footings.
constexpr sheets::records::ItemKind SheetKindColumnSection = sheets::records::KindColumnSection;
constexpr sheets::records::ItemKind SheetKindNeckSection = sheets::records::KindNeckSection;
// No column carries a load beyond this (t); a stored Nd past it (or no number) is damage, not a load.
constexpr float MaxColumnLoad = 1.0e6f;
constexpr int LoadOutOfRangeLine = 1400;   // GNRL: grouping refused, a column's Nd is out of range (name follows)

// Round to the nearest whole number, an exact half to the even one.
long RoundHalfEven(double x);

// The load band of a column load among the live columns of its kind, whose loads run from minNd to maxNd, with
// the load step (t): 1 for the smallest load, else the first j with min + (j-1)·step < nd ≤ min + j·step
// (bounds in single precision), j up to round(max) \ round(step) + 1 (at most the largest int); 0 when none fits.
// A step that rounds to 0 is taken as 20. The band is found in a few dozen steps whatever the loads.
int LoadBand(float nd, float minNd, float maxNd, float step);

// The group key of a column: its kind, every dimension the kind uses (SectionDimCounts, each as its decimal
// text of at most seven significant digits) and its band. Columns share a group exactly when their keys are equal.
std::string GroupKey(const ColumnRecord& c, int band);

enum class GroupingStatus {
    Done,
    NoCurrentSlab,     // state::Prompts.Global 78
    SlabNotFound,      // the current slab is not in CIELS.DAT
    NoSettings,        // COLSSET.DAT has no record: the literal message
    NoColumns,         // still no column after the preparation: prompt 38 of the groups window
    TooManyGroups,     // a 51st group: nothing discarded, the old groups stay
    TooManyMembers,    // a 51st member of a group: as above
    WriteFailed,       // the new group file could not be written: the old one stays
    LoadOutOfRange,    // a live column's Nd is no number or beyond MaxColumnLoad: nothing changed
};

struct GroupingResult {
    GroupingStatus status = GroupingStatus::Done;
    int groupCount = 0;
    bool prepared = false;          // the columns were prepared first (from the beams or the slab)
    TransferResult transfer;        // the transfer from the beams, when one ran
    std::string failedName;         // the group or column named in a stop
    bool folderReadOnly = false;    // WriteFailed because the project folder cannot be written
};

// The groups of a list of columns (records 1..n in order), as the run forms them: every live column, kinds never
// mixed. The settings copy of each new group comes from `settings` with its first character "1". Status
// TooManyGroups or TooManyMembers when the tables would overflow; the groups are then incomplete. Status
// LoadOutOfRange (no group, failedName the column) when a live column's Nd is out of any real range.
GroupingStatus FormGroups(const std::vector<ColumnRecord>& cols, float loadStep,
                          const structure::ColumnSettingsRecord& settings, std::vector<ColumnGroupRecord>& groups,
                          std::string& failedName);

// Fills an empty columns file of the level (ForFootsCols1 0 the current slab, 1 the necks). Slab: from the beams.
// Necks: a copy of the current slab's columns (from its beams when it has none), then, with more than one slab,
// each named live neck's Nd := its own BeamsLoad + the BeamsLoad of the first live column of that name on every
// other slab.
TransferResult PrepareColumnLoads(int16_t ForFootsCols1);

// Copies the current slab's COLUMNS.<n> over FCOLUMNS.DAT and its COLSGRP.<n> over FCOLSGRP.DAT, each when
// it exists and is not empty.
void CopySlabColumnsToNecks();

// Removes what hangs on the level's groups: their steel-quantity rows and their placed cross-sections (kind 16,
// or 18 for the necks) on every sheet of the project. deleteGroupFile also deletes the group file.
void DiscardLevelGroups(int16_t ForFootsCols1, bool deleteGroupFile);

// The regrouping of the groups window on the current slab (ForFootsCols1 0) or the necks (1).
GroupingResult RegroupColumns(int16_t ForFootsCols1);

// The message of a result (empty for Done), with the transfer's own message when it has one.
std::string GroupingMessage(const GroupingResult& r);

} // namespace columns
