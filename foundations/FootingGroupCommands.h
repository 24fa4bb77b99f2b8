#pragma once
// The commands of the footing groups window without the window: listing, naming and creating groups, deleting
// one or all of them with their quantity rows and their placed sections on every sheet, preparing one group per
// neck group, the save rules of the main data with the fit checks, the save of corrected results, the bar
// sketches the quantities store and the check that every group of a range is designed.
#include "foundations/FootingDesign.h"
#include "foundations/FootingGroups.h"

#include <string>
#include <vector>

namespace foundations {

struct FootingGroupEntry {
    int recordNo = 0;
    std::string name;   // the 20 characters as stored
};
// The live groups in record order.
std::vector<FootingGroupEntry> ListLiveFootingGroups(const std::string& projectFolder);

// "Gr-Ft1" for an empty list, else "Gr-Ft" and the last entry's record number + 1.
std::string ProposedFootingGroupName(const std::vector<FootingGroupEntry>& list);
// A typed name as the record stores it: trimmed, upper case, cut to 20 characters, trimmed again.
std::string StoredFootingGroupName(const std::string& typed);

enum class NewFootingStatus { Created, Empty, Duplicate, BadName, WriteFailed };
struct NewFootingResult {
    NewFootingStatus status = NewFootingStatus::WriteFailed;
    int recordNo = 0;
    std::string name;   // as stored
};
// A new group appended at record count + 1. The name is compared with the live groups as it will be stored; a
// type outside 1..3 (none ticked) is taken as the isolated type.
NewFootingResult NewFootingGroup(const std::string& projectFolder, const std::string& generalFolder,
                                 const std::string& typed, int type);

// Frees the placed footing sections (kind 17) on every sheet of the project whose first name is the group name
// (trimmed, letter case aside); an empty name frees every footing section. Returns the number freed.
int FreePlacedFootingSections(const std::string& projectFolder, const std::string& groupName);

// One group deleted: its live flag "0", its quantity rows and its placed sections on every sheet. False when
// the record could not be written (rows and sheets are then left alone).
bool DeleteFootingGroupAt(const std::string& projectFolder, int recordNo);
// Every group: the file, every footing-group quantity row and every placed footing section.
bool DeleteAllFootingGroups(const std::string& projectFolder);
// The groups replaced by one per live neck group: rows and placed sections of the old groups go when the new
// file is in place. count 0 with ok false when no neck group exists (nothing changed then).
FootingPrepareResult PrepareFootingGroups(const std::string& projectFolder, const std::string& generalFolder, int type);

// The section of column k as the fit checks read it: the linked neck group's, or the group's own (a shape of 0
// stays 0: such a section always fits).
ColumnSection ReadColumnShape(const std::string& projectFolder, const FootingGroupRecord& g, int k);
// Extents of a section along A and along B; false for shapes without extents (0, 5, 6, 7 and others).
bool ColumnExtents(const ColumnSection& c, float& alongA, float& alongB);
// 0 fits, 1 does not (equality fits).
int CheckIsoFootingFitsColumn(const ColumnSection& c1, float A, float B, float H);
int CheckCombFootingFitsColumns(const ColumnSection& c1, const ColumnSection& c2, float A, float B, float H, float Cx2);
int CheckPileCapFitsColumn(const ColumnSection& c1, int pileType, float d, float B);
// The pile type of a group's settings copy: element (3, 1) rounded, halves to even, kept within -32768..32767
// (no number reads as 0), 0 read as 1.
int PileTypeOf(const FootingGroupRecord& g);

// The values of the main data page of a group as typed (a box's leading number).
struct FootingMainData {
    float repetitions = 0, Pu = 0, MuxPu2 = 0, Muy = 0, DF = 0, H = 0, A = 0, B = 0, d = 0;
    float Cx1 = 0, Cy1 = 0, Cx2 = 0, Cy2 = 0, bearing = 0, friction = 0;
    bool eccentric = false;   // isolated: LoadType 2
    bool dimsShown = false;   // isolated and combined: A, B, d shown; pile: L non-zero (H and B shown for type 1)
};
enum class MainSaveStatus { Saved, Incomplete, NotSuitable, Cx1NotBelowCx2, Failed };
// The group's main data saved by the rules of its page (page = footing type, 0 read as 1): completeness, fit
// checks, Cx1 < Cx2, pile d <= B; nothing written unless Saved. Repetitions are kept within 0..32767.
MainSaveStatus SaveFootingMainData(const std::string& projectFolder, int recordNo, const FootingMainData& in);

// The bar table of the results page as typed: per column s (sets 1..3, then the ties) count, diameter, length,
// steel kind and spacing.
struct FootingResultBars {
    std::array<float, 4> count{}, diameter{}, length{}, steel{}, spacing{};
};
// Stores the bar table into the group (no check, no recomputation). Isolated: sets 1 and 2 and the steel kind of
// column 1; combined: sets 1..3 and the steel kind of column 1; pile: sets 1..3, the ties, the steel kind of the
// pile column (3) for the bars and of column 4 for the ties. A count is that of one layer: a set laid in two
// layers (FootingBarLayers) stores twice the count given.
bool SaveFootingResults(const std::string& projectFolder, int recordNo, const FootingResultBars& in);

// The sketches of the three bar sets from the stored design (U-bar, closed loop, straight bar).
void BuildFootingBarSketches(FootingGroupRecord& g, float barEndExtension = 5.0f);
// The first live record of first..last that is not designed; 0 when all are.
int FirstUndesignedFootingGroup(const std::string& projectFolder, int first, int last);

enum class FootingQuantitiesStatus { Saved, NothingToDo, NotDesigned, Failed };
struct FootingQuantitiesResult {
    FootingQuantitiesStatus status = FootingQuantitiesStatus::NothingToDo;
    int group = 0;   // the undesigned or failed record
};
// The quantities button: records first..last checked designed (else nothing stored), then for each live one the
// sketches built, written, and its rows stored through the quantities store.
FootingQuantitiesResult SaveFootingGroupsQuantities(const std::string& projectFolder, int first, int last);

} // namespace foundations
