/*
 * Turns beam support reactions into column loads and checks or measures column sections. The
 * transfer runs in one direction: it validates the slab, loads beams and columns into memory,
 * clears the old loads, adds up the new ones, and only then opens the column file for writing, so
 * an early return leaves that file untouched. Its outcome travels in a TransferResult, which
 * TransferMessage turns into text. The section routines at the end are independent of the transfer
 * and share no state with it.
 */
#include "columns/ColumnLoads.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnRecord.h"
#include "columns/ColumnTexts.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/ElementLists.h"
#include "columns/SectionDimensions.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Openers.h"
#include "structure/BeamRecord.h"
#include "structure/FootingSettings.h"

#include <algorithm>
#include <cmath>

namespace columns {

using columns::ColumnRecord;

namespace {

// An index outside the loaded prompts gives an empty text, which OrDefault then replaces with its
// built-in wording.
std::string PromptText(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)] : std::string();
}

std::string OrDefault(const std::string& prompt, const std::string& fallback)
{
    return platform::Trim(prompt).empty() ? fallback : prompt;
}

// Only the first settings record is consulted, and a stored depth of 0 counts as not given.
float NeckLengthSetting()
{
    int16_t f = 0, len = 0, count = 0;
    std::string path;
    platform::ScopedFile close;
    shell::OpenFootingSettingsFile(f, path, len, count);
    close.reset(f);
    float depth = 0;
    if (count > 0) depth = structure::FootingSettingsRecord::decode(platform::GetRecord(f, 1)).FoundationDepth;
    return depth == 0 ? 200.0f : depth;
}

// Removes inner blanks and NUL characters too, so "c 1" and "C1" give the same key. ColumnKey
// trims only the ends, so the two are not interchangeable.
std::string NoBlanksUpper(const std::string& s)
{
    std::string out;
    for (char ch : s)
        if (ch != ' ' && ch != '\0') out += ch;
    return platform::UCase(out);
}

bool IsRectangle(int16_t shape) { return shape == 1 || shape == 0; }

} // namespace

TransferResult TransferBeamReactionsToColumns(int16_t NecksFlag)
{
    TransferResult result;
    // 1. A current slab.
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        result.status = TransferStatus::NoCurrentSlab;
        return result;
    }
    // 2. Its floor height (and repetitions); 4. the slabs file; 5. the slab itself.
    {
        int16_t f = 0, len = 0, count = 0;
        platform::ScopedFile close;
        shell::OpenSlabsFile(f, state::Project.Path, len, count);
        close.reset(f);
        if (count == 0) {
            result.status = TransferStatus::NoSlabs;
            return result;
        }
    }
    std::string slabName = state::Project.SlabName;
    int16_t fc = 0, fy = 0, fys = 0, reps = 0, err = 0;
    float thickness = 0, floorHeight = 0;
    structure::GetSlabMaterials(slabName, fc, fy, fys, thickness, floorHeight, reps, err);
    int16_t slabNo = shell::FindSlabNo(slabName);
    if (err != 0 || slabNo == 0) {
        result.status = TransferStatus::SlabNotFound;
        return result;
    }
    // 3. The length of new necks.
    float neckLength = NecksFlag == 1 ? NeckLengthSetting() : 0.0f;
    float repetitions = reps == 0 ? 1.0f : static_cast<float>(reps);

    // 6. The beams.
    std::vector<structure::BeamRecord> beams;
    {
        int16_t f = 0, len = 0, count = 0;
        platform::ScopedFile close;
        std::string name = slabName;
        shell::OpenBeamsFile(f, state::Project.Path, name, len, count);
        close.reset(f);
        // Deleted beams are loaded as well, because the position in this list plus 1 is stored
        // later as the beam's record number.
        for (int i = 1; i <= count; ++i) beams.push_back(structure::BeamRecord::decode(platform::GetRecord(f, i)));
    }
    if (beams.empty()) {
        result.status = TransferStatus::NoBeams;
        return result;
    }

    // 7. The column file, all in memory.
    columns::ColumnLevel level{slabNo, NecksFlag != 0};
    const std::string path = columns::ColumnsFilePath(state::Project.Path, level);
    std::vector<ColumnRecord> cols = columns::ReadColumns(path);
    // Separates columns that already have a record from those appended below; the final write
    // treats the two differently.
    const std::size_t oldCount = cols.size();

    // 8. Clear the previous transfer.
    for (ColumnRecord& c : cols) {
        // Only the beam-derived fields are cleared, so running the transfer again replaces the
        // loads rather than doubling them. Moment, dimensions and length survive.
        if (!c.isLive()) continue;
        c.BeamsLoad = 0;
        c.Nd = 0;
        c.BeamCount = 0;
        c.BeamLoads.fill(0);
        c.BeamNumbers.fill(0);
    }

    // 9. Every supported, named joint of every live, analysed beam.
    for (std::size_t bi = 0; bi < beams.size(); ++bi) {
        const structure::BeamRecord& b = beams[bi];
        if (!b.isLive() || b.Kind != 1 || b.Analysed == 0 || b.JointCount == 0) continue;
        int joints = std::min<int>(b.JointCount, structure::MaxBeamJoints);
        for (int j = 1; j <= joints; ++j) {
            if (b.JointKind(j) == 1) continue;
            std::string name = NoBlanksUpper(b.JointName(j));
            // A joint whose name is blank or contains an underscore passes no load to any column.
            if (name.empty() || name.find('_') != std::string::npos) continue;
            // The shears on both sides of the joint count by magnitude. With -12000 and 8000 and 3
            // repetitions, the load is (12000 + 8000) / 1000 * 3 = 60 t.
            float load = (std::fabs(b.SupportShears(j, 1)) + std::fabs(b.SupportShears(j, 2))) / 1000.0f * repetitions;
            ColumnRecord* col = nullptr;
            // The search also covers columns appended during this run, so a later joint with the
            // same name adds to the new column. The first live match wins when names repeat.
            for (ColumnRecord& c : cols) {
                std::string key = NoBlanksUpper(c.ColumnName);
                if (c.isLive() && !key.empty() && key == name) {
                    col = &c;
                    break;
                }
            }
            float width = b.SupportWidth(j);
            if (col) {
                // Dimensions already entered are kept; the support width only fills those that are
                // 0.
                if (col->DimA == 0) col->DimA = width;
                if (col->DimB == 0) col->DimB = width;
            } else {
                ColumnRecord c;
                c.Flag.assign(1, '1');
                c.Shape = 1;
                // DimB stays 0 here, and the completion step below sets it to 20 unless a later
                // joint of this column supplies its width first.
                c.DimA = width;
                c.ColumnName = name.substr(0, columns::ColumnNameWidth);
                c.Length = NecksFlag == 1 ? neckLength : floorHeight;
                cols.push_back(c);
                // Taken after push_back, which may move the whole vector. The pointer is used only
                // within this pass, before another column can be added.
                col = &cols.back();
                ++result.columnsAdded;
            }
            col->BeamsLoad = col->BeamsLoad + load;
            col->Nd = col->BeamsLoad;
            // The total above includes each load even when the list is full; only the per-beam
            // entries stop at the limit. The column's name is then reported once, however many
            // further supports it has.
            if (col->BeamCount < columns::MaxColumnBeams) {
                col->BeamCount = static_cast<int16_t>(col->BeamCount + 1);
                col->BeamLoads[static_cast<std::size_t>(col->BeamCount - 1)] = load;
                col->BeamNumbers[static_cast<std::size_t>(col->BeamCount - 1)] = static_cast<int16_t>(bi + 1);
            } else if (std::find(result.overfullColumns.begin(), result.overfullColumns.end(), name) ==
                       result.overfullColumns.end()) {
                result.overfullColumns.push_back(name);
            }
        }
    }

    // 11. Complete the rectangles' dimensions, a ≥ b.
    for (ColumnRecord& c : cols) {
        // A rectangle with neither dimension is left alone, as there is nothing to complete. A
        // lone width of 30 becomes 30 x 20, while a lone 15 becomes 15 x 20 and is then swapped to
        // 20 x 15.
        if (!c.isLive() || !IsRectangle(c.Shape) || (c.DimA == 0 && c.DimB == 0)) continue;
        if (c.DimA == 0) c.DimA = 20;
        if (c.DimB == 0) c.DimB = 20;
        if (c.DimB > c.DimA) std::swap(c.DimA, c.DimB);
    }

    // Written record by record at their numbers: the live ones changed, the new ones appended.
    int16_t f = 0, len = 0, count = 0;
    platform::ScopedFile close;
    std::string name = slabName;
    shell::OpenColumnsFile(f, state::Project.Path, name, len, count, NecksFlag);
    close.reset(f);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        // Deleted records are not rewritten, but they keep their place in the list so that index i
        // still matches record i + 1. Live columns without any beam are written too, which is how
        // their cleared loads reach the disk.
        if (i < oldCount && !cols[i].isLive()) continue;
        platform::Record rec = platform::GetRecord(f, static_cast<long>(i + 1));
        cols[i].encode(rec);
        platform::PutRecord(f, static_cast<long>(i + 1), rec);
    }
    result.status = TransferStatus::Done;
    return result;
}

// A stored prompt takes precedence over the English fallback. A finished transfer yields text only
// when some column has more supports than its list can hold.
std::string TransferMessage(const TransferResult& r)
{
    switch (r.status) {
    case TransferStatus::NoCurrentSlab: return OrDefault(PromptText(78), "No slab is chosen. Choose a slab first.");
    case TransferStatus::NoSlabs: return OrDefault(PromptText(70), "There are not enough slabs in this project for this command.");
    case TransferStatus::SlabNotFound:
        return columns::ColumnText(columns::TxtSlabNotInProject);
    case TransferStatus::NoBeams: return {};
    case TransferStatus::Done: break;
    }
    if (r.overfullColumns.empty()) return {};
    std::string names;
    for (const std::string& n : r.overfullColumns) names += (names.empty() ? "" : ", ") + n;
    return columns::ColumnText(columns::TxtOverfullColumns) + " " + names;
}

void ChkSectionDims(int16_t Kind, const std::array<float, 6>& Dims, int16_t& Err)
{
    // Starts as failed and is cleared only at the end, so each early return reports an error.
    Err = 1;
    if (Kind < 1 || Kind > 7) return;
    int n = SectionDimCounts[static_cast<std::size_t>(Kind)];
    for (int i = 1; i <= n; ++i)
        if (Dims[static_cast<std::size_t>(i)] == 0) return;
    // The sum is narrowed to float before the exact comparison, so it is rounded like the stored
    // value. For example, c = 20 and e = 40 require a = 80.
    if (Kind == 3 && static_cast<float>(2.0f * Dims[3] + Dims[5]) != Dims[1]) return;
    if (Kind == 4 && !(Dims[1] > Dims[3])) return;
    Err = 0;
}

// Works in double and narrows only the results. The dimensions are used as given, so
// ChkSectionDims has to be called separately where they may be incomplete.
void GetSectionAreaAndMinDim(int16_t Kind, float a, float b, float c, float d, float e, float& Area, float& MinDim)
{
    const double pi = 3.14159265359;
    auto mn = [](double x, double y) { return x <= y ? x : y; };
    double area = 0, minDim = 0;
    switch (Kind) {
    case 1: area = double(a) * b; minDim = mn(a, b); break;
    case 2: area = double(a) * a * pi / 4; minDim = a; break;
    case 3: area = double(a) * b + double(d) * e; minDim = mn(b, e); break;
    case 4:
        // Two rectangles without overlap: a = b = 50 and c = d = 20 give 50 * 30 + 20 * 20 = 1900,
        // with least dimension min(30, 20) = 20.
        area = double(a) * (double(b) - d) + double(c) * d;
        minDim = mn(double(b) - d, c);
        // When b equals d the first rectangle vanishes, and its zero thickness must not become the
        // least dimension.
        if (minDim == 0) minDim = c;
        break;
    // The sloping part's length is the hypotenuse of b and d: a = 30, b = 30, d = 40 and c = 20
    // give (30 + 50) * 20 = 1600.
    case 5: area = (a + std::sqrt(double(b) * b + double(d) * d)) * c; minDim = c; break;
    case 6: area = (b + std::sqrt(double(c) * c + double(d) * d) + e) * a; minDim = a; break;
    case 7: area = a * (double(b) + d + (double(c) - a / 2.0) * pi / 4); minDim = a; break;
    default: break;
    }
    Area = static_cast<float>(area);
    MinDim = static_cast<float>(minDim);
}

} // namespace columns
