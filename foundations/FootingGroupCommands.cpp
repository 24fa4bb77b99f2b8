/*
 * Commands here take a project folder and mostly a 1-based record number, read the group into a
 * local record, check or change that copy and write it back, so a return before the write leaves
 * the file as it was. Deleting and preparing change the group file first and then clear the
 * quantity rows and the placed sections, which keeps those in place when the file step fails.
 * Saving quantities checks the whole range, then builds each group's sketches, writes the record
 * and hands its number to the quantity store, which reads the record again from the file.
 */
#include "foundations/FootingGroupCommands.h"

#include "sheets/records/PlacedItemRecords.h"
#include "sheets/records/SheetRecords.h"
#include "foundations/FootingDriver.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "foundations/FootingGroupQuantities.h"
#include "quantities/SteelQuantities.h"
#include "shell/Prompts.h"
#include "columns/ColumnFiles.h"
#include "structure/SlabFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace foundations {

std::vector<FootingGroupEntry> ListLiveFootingGroups(const std::string& projectFolder)
{
    // Deleted records are skipped but still hold their place in the file, so recordNo can run
    // ahead of the position in the list: with record 2 of 3 deleted the entries are 1 and 3. The
    // first unreadable record ends the list.
    std::vector<FootingGroupEntry> list;
    const int n = FootingGroupCount(projectFolder);
    for (int i = 1; i <= n; ++i) {
        FootingGroupRecord g;
        if (!ReadFootingGroup(projectFolder, i, g)) break;
        if (g.isLive()) list.push_back({i, g.GroupName});
    }
    return list;
}

std::string ProposedFootingGroupName(const std::vector<FootingGroupEntry>& list)
{
    // The number comes from the last live record and not from the list size: live records 1 and 3
    // propose Gr-Ft4. The name may already be in use by a typed group; NewFootingGroup tests that.
    return "Gr-Ft" + std::to_string(list.empty() ? 1 : list.back().recordNo + 1);
}

std::string StoredFootingGroupName(const std::string& typed)
{
    std::string s = platform::Trim(typed);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // letters beyond ASCII can have in a plain char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.size() > 20) s.resize(20);
    // The cut at 20 characters can leave a blank at the end, for example when the 20th character
    // was a space between two words.
    return platform::Trim(s);
}

namespace {
bool SameName(const std::string& a, const std::string& b)
{
    // Both sides are trimmed because names from the list carry the padding of the record field,
    // while a stored or typed name does not.
    return structure::SameElementName(platform::Trim(a), platform::Trim(b));
}
} // namespace

NewFootingResult NewFootingGroup(const std::string& projectFolder, const std::string& generalFolder,
                                 const std::string& typed, int type)
{
    NewFootingResult r;
    r.name = StoredFootingGroupName(typed);
    if (r.name.empty()) {
        r.status = NewFootingStatus::Empty;
        return r;
    }
    // The name also goes into the file name of the group's calculation sheet, so characters that
    // Windows forbids in file names are refused here as well.
    if (!IsSafeFootingGroupName(r.name) || r.name.find_first_of("*?\"<>|") != std::string::npos) {
        r.status = NewFootingStatus::BadName;
        return r;
    }
    // The comparison runs over live groups, so the name of a deleted group can be used again.
    for (const FootingGroupEntry& e : ListLiveFootingGroups(projectFolder))
        if (SameName(e.name, r.name)) {
            r.status = NewFootingStatus::Duplicate;
            return r;
        }
    if (type < 1 || type > 3) type = IsolatedFooting;
    const FootingCreateResult c = CreateFootingGroup(projectFolder, generalFolder, r.name, type);
    r.recordNo = c.recordNo;
    r.status = c.status == FootingCreateStatus::Created   ? NewFootingStatus::Created
               : c.status == FootingCreateStatus::BadName ? NewFootingStatus::BadName
                                                          : NewFootingStatus::WriteFailed;
    return r;
}

int FreePlacedFootingSections(const std::string& projectFolder, const std::string& groupName)
{
    const std::string name = platform::Trim(groupName);
    int freed = 0;
    // Each sheet is opened and closed on its own. An error in one is told to the user and the loop
    // goes on with the next, so the returned number can cover part of the sheets.
    for (const std::string& sheet : platform::ListFiles(projectFolder, "*.Sht")) {
        const int no = platform::FreeFile();
        try {
            platform::OpenRandom(no, platform::JoinPath(projectFolder, sheet), sheets::records::SheetItemRecordLength);
            sheets::records::FreeMatchingItems(
                no,
                [&](const sheets::records::ItemRecordHead& item) {
                    // An empty name matches the footing sections of every group, which the
                    // commands that replace or delete all groups rely on.
                    return item.kind == sheets::records::KindFootingSection && (name.empty() || SameName(item.name1, name));
                },
                freed);
        } catch (const platform::RuntimeError&) {
            // The sheet keeps sections of the group marked as placed.
            platform::TellUser(shell::PromptLine("GNRL", 1405) + " " + platform::JoinPath(projectFolder, sheet));
        }
        // Placed after the handler so that the file number is released on both paths before the
        // next sheet asks for one.
        platform::Close(no);
    }
    return freed;
}

bool DeleteFootingGroupAt(const std::string& projectFolder, int recordNo)
{
    if (recordNo < 1 || recordNo > FootingGroupCount(projectFolder)) return false;
    FootingGroupRecord g;
    if (!ReadFootingGroup(projectFolder, recordNo, g) || !g.isLive()) return false;
    const std::string name = g.name();
    // The record is marked and stays in the file, so the groups after it keep the record numbers
    // that their quantity rows are keyed by.
    g.UsedFlag = "0";
    if (!WriteFootingGroup(projectFolder, recordNo, g)) return false;
    quantities::DelFootsGrpIronQnt(projectFolder, static_cast<int16_t>(recordNo));
    // Without the test, a group with a blank name would free the placed sections of all other
    // groups too.
    if (!name.empty()) FreePlacedFootingSections(projectFolder, name);
    return true;
}

bool DeleteAllFootingGroups(const std::string& projectFolder)
{
    std::error_code ec;
    const std::string path = FootingGroupsPath(projectFolder);
    // A project without a group file is no failure: leftover rows and sections are still cleared.
    // A file that cannot be removed stops the command before they are touched.
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::remove(path, ec);
        if (ec) return false;
    }
    foundations::DelAllFootsIronQnt(projectFolder);
    FreePlacedFootingSections(projectFolder, "");
    return true;
}

FootingPrepareResult PrepareFootingGroups(const std::string& projectFolder, const std::string& generalFolder, int type)
{
    const std::vector<columns::ColumnGroupRecord> necks =
        columns::ReadGroups(columns::GroupsFilePath(projectFolder, columns::ColumnLevel{0, true}));
    if (necks.empty()) return {};
    if (type < 1 || type > 3) type = IsolatedFooting;
    FootingPrepareResult r = PrepareFootingGroupsFromNecks(projectFolder, generalFolder, type);
    if (!r.ok) return r;   // the old groups stay, and so do their rows and sections
    foundations::DelAllFootsIronQnt(projectFolder);
    FreePlacedFootingSections(projectFolder, "");
    return r;
}

ColumnSection ReadColumnShape(const std::string& projectFolder, const FootingGroupRecord& g, int k)
{
    if (k < 1 || k > 2) k = 1;
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A linked neck goes through ReadFootingColumn, which also loads the neck group into
    // columns::CurrentColumnGroup and reads shape 0 as 1. The group's own section below keeps its
    // shape 0, and ColumnExtents then reports no extents.
    if (g.NeckGroupNos[i] > 0) return ReadFootingColumn(projectFolder, g, k);
    ColumnSection c;
    c.shape = g.ColumnShapes[i];
    c.dims = {g.ColumnDimA[i], g.ColumnDimB[i], g.ColumnDimC[i], g.ColumnDimD[i], g.ColumnDimE[i]};
    return c;
}

bool ColumnExtents(const ColumnSection& c, float& alongA, float& alongB)
{
    // Shape 3 adds two dimensions along A: dims 30, 20, 0, 15 give 35 along A and 30 along B.
    // Shape 4 takes its second dimension along A and its first along B, the reverse of shape 1.
    // Both extents are set to 0 when false is returned.
    const auto& d = c.dims;
    switch (c.shape) {
    case 1: alongA = d[0]; alongB = d[1]; return true;
    case 2: alongA = d[0]; alongB = d[0]; return true;
    case 3: alongA = static_cast<float>(d[1] + d[3]); alongB = d[0]; return true;
    case 4: alongA = d[1]; alongB = d[0]; return true;
    default: alongA = alongB = 0; return false;
    }
}

int CheckIsoFootingFitsColumn(const ColumnSection& c1, float A, float B, float H)
{
    float a = 0, b = 0;
    if (!ColumnExtents(c1, a, b)) return 0;
    // The footing must reach H/2 beyond the column on each side: a 40 by 60 column with H 50 needs
    // A of at least 90 and B of at least 110. The sums are brought back to float so that equality
    // is judged in the precision of the inputs.
    return static_cast<float>(a + H) <= A && static_cast<float>(b + H) <= B ? 0 : 1;
}

int CheckCombFootingFitsColumns(const ColumnSection& c1, const ColumnSection& c2, float A, float B, float H, float Cx2)
{
    float y1 = 0, x1 = 0, y2 = 0, x2 = 0;
    // In both tests y is the extent along A and x the one along B. A column without extents skips
    // its own test and leaves zeros for the last one.
    if (ColumnExtents(c1, y1, x1) && (static_cast<float>(y1 + H) > A || static_cast<float>(x1 + H) > B)) return 1;
    if (ColumnExtents(c2, y2, x2) && (static_cast<float>(y2 + H) > A || static_cast<float>(x2 + H) > B)) return 1;
    // The far edge of column 2 must stay within B: an extent of 40 centred at Cx2 300 needs B of
    // at least 320. Without extents the test is still Cx2 <= B.
    return A >= std::max(y1, y2) && static_cast<float>(x2 / 2 + Cx2) <= B ? 0 : 1;
}

int CheckPileCapFitsColumn(const ColumnSection& c1, int pileType, float d, float B)
{
    float v = 0;
    // Type 1 compares both extents with B, type 2 with d; other pile types have no size to compare
    // and count as fitting.
    if (pileType == 1) v = B;
    else if (pileType == 2) v = d;
    else return 0;
    float a = 0, b = 0;
    if (!ColumnExtents(c1, a, b)) return 0;
    return a <= v && b <= v ? 0 : 1;
}

int PileTypeOf(const FootingGroupRecord& g)
{
    // Rounded within the 16-bit range the other readers of the pile type use: no cast of a damaged value.
    const int q = platform::CIntClamped(g.Settings.pileCap(1));
    return q == 0 ? 1 : q;
}

MainSaveStatus SaveFootingMainData(const std::string& projectFolder, int recordNo, const FootingMainData& in)
{
    FootingGroupRecord g;
    if (recordNo < 1 || recordNo > FootingGroupCount(projectFolder) || !ReadFootingGroup(projectFolder, recordNo, g))
        return MainSaveStatus::Failed;
    const int p = g.type();
    // These tests come before any fit check, so a page lacking its required value reports
    // Incomplete even if the column would not fit either.
    if ((p == 1 || p == 2) && in.DF == 0) return MainSaveStatus::Incomplete;
    if (p == 3 && in.repetitions == 0) return MainSaveStatus::Incomplete;
    // Halves go to the even number and the range is that of the 16-bit field: 2.5 is stored as 2
    // and 40000 as 32767.
    const auto reps = static_cast<int16_t>(std::clamp(platform::RoundHalfEven(in.repetitions), 0.0, 32767.0));
    g.Settings.BearingCapacity = in.bearing;
    if (p == 1) {
        // A size of 0 skips the fit check, and so do sizes the page does not show; they are still
        // stored as given.
        if (in.A != 0 && in.B != 0 && in.dimsShown &&
            CheckIsoFootingFitsColumn(ReadColumnShape(projectFolder, g, 1), in.A, in.B, in.H) == 1)
            return MainSaveStatus::NotSuitable;
        g.Repetitions = reps;
        g.Pu = in.Pu;
        g.FootingDF = in.DF;
        g.FootingH = in.H;
        g.FootingA = in.A;
        g.FootingB = in.B;
        g.Footingd = in.d;
        g.Cx1 = in.Cx1;
        g.Cy1 = in.Cy1;
        g.MuxPu2 = in.MuxPu2;
        g.Muy = in.Muy;
        g.LoadType = in.eccentric ? 2 : 1;
    } else if (p == 2) {
        if (in.A != 0 && in.B != 0 && in.dimsShown &&
            CheckCombFootingFitsColumns(ReadColumnShape(projectFolder, g, 1), ReadColumnShape(projectFolder, g, 2),
                                        in.A, in.B, in.H, in.Cx2) == 1)
            return MainSaveStatus::NotSuitable;
        // Equal distances are refused too, since column 1 must lie before column 2. A column that
        // does not fit is reported ahead of this.
        if (in.Cx1 >= in.Cx2) return MainSaveStatus::Cx1NotBelowCx2;
        g.Repetitions = reps;
        g.Pu = in.Pu;
        g.MuxPu2 = in.MuxPu2;
        g.FootingDF = in.DF;
        g.FootingH = in.H;
        g.FootingA = in.A;
        g.FootingB = in.B;
        g.Footingd = in.d;
        g.Cx1 = in.Cx1;
        g.Cx2 = in.Cx2;
        g.Cy1 = in.Cy1;
        g.Cy2 = in.Cy2;
    } else if (p == 3) {
        const int q = PileTypeOf(g);
        const ColumnSection c1 = ReadColumnShape(projectFolder, g, 1);
        if (q == 1) {
            if (in.B != 0 && in.dimsShown && CheckPileCapFitsColumn(c1, 1, in.d, in.B) == 1)
                return MainSaveStatus::NotSuitable;
        } else if (in.d != 0 && CheckPileCapFitsColumn(c1, q, in.d, 0) == 1) {
            return MainSaveStatus::NotSuitable;
        }
        g.Repetitions = reps;
        g.Pu = in.Pu;
        g.Settings.SurfaceFriction = in.friction;
        g.FootingDF = in.DF;
        g.Footingd = in.d;
        g.FootingA = in.A;
        if (q == 1) {
            g.FootingH = in.H;
            g.FootingB = in.B;
            // Returning after the assignments is harmless to the file, because g is a local copy
            // that is written at the end of the function.
            if (in.d > in.B && in.A != 0) return MainSaveStatus::Incomplete;
        } else {
            // Pile types other than 1 have no H and B on the page, so both are stored as 0
            // whatever the input holds.
            g.FootingH = 0;
            g.FootingB = 0;
        }
    }
    return WriteFootingGroup(projectFolder, recordNo, g) ? MainSaveStatus::Saved : MainSaveStatus::Failed;
}

bool SaveFootingResults(const std::string& projectFolder, int recordNo, const FootingResultBars& in)
{
    FootingGroupRecord g;
    if (recordNo < 1 || recordNo > FootingGroupCount(projectFolder) || !ReadFootingGroup(projectFolder, recordNo, g))
        return false;
    const int t = g.type();
    const auto toInt = [](float v) { return static_cast<int16_t>(std::clamp(platform::RoundHalfEven(v), -32768.0, 32767.0)); };
    const int sets = t == 1 ? 2 : 3;
    // A type outside 1..3 has no bar table, so nothing is written and the call still counts as
    // successful.
    if (t < 1 || t > 3) return true;
    for (int s = 0; s < sets; ++s) {
        // The layers are applied before rounding: 10.4 bars in two layers give 20.8, stored as 21.
        // FootingBarLayers numbers the sets from 1, hence s + 1.
        g.BarCounts[s] = toInt(in.count[s] * FootingBarLayers(g, s + 1));
        g.BarDiameters[s] = in.diameter[s];
        g.BarLengths[s] = in.length[s];
        g.BarSpacings[s] = in.spacing[s];
    }
    // For piles the bar steel kind comes from the third column, not the first, and the tie count
    // is taken without a layer factor.
    if (t == 3) {
        g.BarSteelKind = toInt(in.steel[2]);
        g.TieCount = in.count[3];
        g.TieDiameter = in.diameter[3];
        g.TieLength = in.length[3];
        g.TieSteelKind = toInt(in.steel[3]);
        g.TieSpacing = in.spacing[3];
    } else {
        g.BarSteelKind = toInt(in.steel[0]);
    }
    return WriteFootingGroup(projectFolder, recordNo, g);
}

namespace {

// Points into the arrays of one group record, so it must not outlive that record. Passing it by
// value is enough for the helpers below to write into the group.
struct Sketch {
    Points20* points;
    std::array<int16_t, 20>* codes;
    Points20* labels;
};

// Points are numbered from 1 to 20 here and shifted to the array index. Each call overwrites the
// point, its code and its label pair together, with zeros for the values left out.
void SetPoint(Sketch s, int i, float x, float y, int16_t code = 0, float label = 0, float labelCode = 0)
{
    (*s.points)[static_cast<std::size_t>(i - 1)] = {x, y};
    (*s.codes)[static_cast<std::size_t>(i - 1)] = code;
    (*s.labels)[static_cast<std::size_t>(i - 1)] = {label, labelCode};
}

void UBar(Sketch s, float L, float A)
{
    // L is the whole bar with both upturned ends: L 300 and A 20 leave a run of 260.
    const float run = static_cast<float>(L - 2 * A);
    SetPoint(s, 1, 0, A, 2, A, 2);
    SetPoint(s, 2, 0, 0, 3, run, 3);
    SetPoint(s, 3, run, 0, 8);
    SetPoint(s, 4, run, A, 10);
}

void ClosedLoop(Sketch s, float width, float H, float c, float X)
{
    // The end hooks lie at 45 degrees, so a hook of length X spans X divided by the root of 2 each
    // way, about 3.54 for X 5. The nine points run from one hook end round the rectangle, back to
    // the starting corner and out to the other hook end.
    const float h = static_cast<float>(X / std::sqrt(2.0));
    // The height loses the cover at top and bottom, H 50 with cover 5 giving 40. The width arrives
    // already reduced by the caller.
    const float depth = static_cast<float>(H - 2 * c);
    SetPoint(s, 1, h, static_cast<float>(-5 - h));
    SetPoint(s, 2, 0, -5);
    SetPoint(s, 3, 0, 0);
    SetPoint(s, 4, width, 0);
    SetPoint(s, 5, width, -depth, 8, depth, 4);
    SetPoint(s, 6, 0, -depth, 5, width, 5);
    SetPoint(s, 7, 0, 0);
    SetPoint(s, 8, 5, 0, 4, X, 9);
    SetPoint(s, 9, static_cast<float>(5 + h), -h);
}

void Straight(Sketch s, float L)
{
    SetPoint(s, 1, 0, 0, 3, L, 2);
    SetPoint(s, 2, L, 0, 8);
}

} // namespace

void BuildFootingBarSketches(FootingGroupRecord& g, float X)
{
    g.BarShapePointCounts = {4, 4, 2};
    Sketch sets[3] = {{&g.Bar1ShapePoints, &g.Bar1ShapeCodes, &g.Bar1ShapeLabels},
                      {&g.Bar2ShapePoints, &g.Bar2ShapeCodes, &g.Bar2ShapeLabels},
                      {&g.Bar3ShapePoints, &g.Bar3ShapeCodes, &g.Bar3ShapeLabels}};
    // Cleared first because a shape may use fewer points than the one stored before, whose
    // remaining points would otherwise stay in the record.
    for (Sketch& s : sets) {
        *s.points = {};
        *s.codes = {};
        *s.labels = {};
    }
    const int t = g.type();
    // Piles keep this value and so get closed loops for sets 1 and 2; their shape is not read from
    // the settings.
    int shape = 2;
    if (t == 1 || t == 2) {
        shape = g.Settings.BarShape[static_cast<std::size_t>(t - 1)];
        if (shape == 0) shape = 1;   // the settings read an unset shape as open bars
    }
    const float c = g.Settings.SteelCover, A = g.Settings.AnchorLength[1], H = g.FootingH;
    // Set 1 spans B and set 2 spans A, except for piles, where both loops take B.
    const float W1 = g.FootingB, W2 = t == 3 ? g.FootingB : g.FootingA;
    if (shape == 1) {
        UBar(sets[0], g.BarLengths[0], A);
        UBar(sets[1], g.BarLengths[1], A);
    } else if (shape == 2 || shape == 3) {
        ClosedLoop(sets[0], static_cast<float>(W1 - 2 * c), H, c, X);
        ClosedLoop(sets[1], static_cast<float>(W2 - 2 * c), H, c, X);
        g.BarShapePointCounts[0] = g.BarShapePointCounts[1] = 9;
    }
    if (t == 3) {
        Straight(sets[2], g.BarLengths[2]);
    } else if (t == 2) {
        if (shape == 1) {
            Straight(sets[2], g.BarLengths[2]);
        } else if (shape == 2 || shape == 3) {
            // This loop takes its width from the stored bar length, less an end extension at both
            // ends: length 210 with X 5 gives 200. The first two sets use the footing size less
            // cover instead.
            ClosedLoop(sets[2], static_cast<float>(g.BarLengths[2] - 2 * X), H, c, X);
            g.BarShapePointCounts[2] = 9;
        }
    }
}

int FirstUndesignedFootingGroup(const std::string& projectFolder, int first, int last)
{
    // An unreadable record counts as undesigned, while a deleted one is passed over. The upper end
    // is not limited here; SaveFootingGroupsQuantities cuts it to the record count before calling.
    for (int i = std::max(first, 1); i <= last; ++i) {
        FootingGroupRecord g;
        if (!ReadFootingGroup(projectFolder, i, g)) return i;
        if (g.isLive() && g.DesignedFlag != -1) return i;
    }
    return 0;
}

FootingQuantitiesResult SaveFootingGroupsQuantities(const std::string& projectFolder, int first, int last)
{
    FootingQuantitiesResult r;
    const int count = FootingGroupCount(projectFolder);
    first = std::max(first, 1);
    last = std::min(last, count);
    if (count == 0 || first > last) return r;
    // The whole range is checked before the first write, so one undesigned group leaves every
    // group's rows and sketches as they were.
    if (const int u = FirstUndesignedFootingGroup(projectFolder, first, last); u != 0) {
        r.status = FootingQuantitiesStatus::NotDesigned;
        r.group = u;
        return r;
    }
    for (int i = first; i <= last; ++i) {
        FootingGroupRecord g;
        if (!ReadFootingGroup(projectFolder, i, g) || !g.isLive()) continue;
        BuildFootingBarSketches(g);
        // Starts as failed so that a record that could not be written is reported the same way as
        // rows that could not be stored.
        int16_t result = 1;
        // The write must come first: the quantity store reads the group from the file and writes
        // it back with its bar marks, so sketches held just in g would be missing from the record.
        if (WriteFootingGroup(projectFolder, i, g)) foundations::SaveFootsGrpIronQnt(projectFolder, static_cast<int16_t>(i), result);
        if (result != 0) {
            r.status = FootingQuantitiesStatus::Failed;
            r.group = i;
            // Groups handled before this one keep their new rows; the run is not undone as a
            // whole.
            return r;
        }
        // Set once a live group has been stored, so a range holding nothing but deleted records
        // ends as NothingToDo.
        r.status = FootingQuantitiesStatus::Saved;
    }
    return r;
}

} // namespace foundations
