/*
 * Holds the data side of the columns table: loading and saving its rows, copying columns between
 * slabs, making columns or necks from beam reactions, and adding up loads over several slabs. The
 * level worked on comes from the current slab in state::Project and from ForFootsCols1, where a
 * value other than 0 means the necks. CurrentColumnsPath turns both into a file path, and an empty
 * path tells its callers that the slab is not known. Row and record numbers count from 1 and stand
 * for positions in the file, so records that are not live keep their places.
 */
#include "columns/ColumnsTable.h"

#include "columns/Grouping.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "structure/ElementLists.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "structure/FootingSettings.h"
#include "structure/SlabRecord.h"

using structure::SlabRecord;

namespace columns {

namespace {

// Records that are not live are returned too, so entry k always holds record k + 1; TakeLoadsDown
// indexes the list on that basis. A slab file that cannot be opened gives an empty list.
std::vector<std::pair<int, SlabRecord>> SlabRecords()
{
    std::vector<std::pair<int, SlabRecord>> out;
    int16_t f = 0, len = 0, count = 0;
    if (!shell::OpenSlabsFile(f, state::Project.Path, len, count)) return out;
    // The guard closes the file if reading or decoding a record throws.
    platform::ScopedFile file(f);
    for (int i = 1; i <= count; ++i) out.emplace_back(i, SlabRecord::decode(platform::GetRecord(f, i)));
    file.close();
    return out;
}

// The number is looked up by name; the stored SlabNo only tells whether a slab is chosen at all.
// The search gets a copy, so the project's own name stays unchanged.
int CurrentSlabRecordNo()
{
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) return 0;
    std::string name = state::Project.SlabName;
    return shell::FindSlabNo(name);
}

} // namespace

std::string ListNumber(double v, std::size_t width) { return platform::FixedWidth(platform::Str(v), width); }

// Necks take their length from the footing settings, or 200 when these cannot be read. Slab
// columns take the slab's height, or 0 when its data are not found, and FirstIncompleteRow then
// reports the row until a length is entered.
float DefaultColumnLength(int16_t ForFootsCols1)
{
    if (ForFootsCols1 != 0) {
        structure::FootingSettingsRecord s;
        if (!structure::ReadProgramFootingSettings(state::Program.GeneralPath(), s)) return 200.0f;
        return structure::UsedNeckLength(s);
    }
    std::string name = state::Project.SlabName;
    int16_t fc = 0, fy = 0, fys = 0, reps = 0, err = 0;
    float thickness = 0, height = 0;
    structure::GetSlabMaterials(name, fc, fy, fys, thickness, height, reps, err);
    return err == 0 ? height : 0.0f;
}

std::string CurrentColumnsPath(int16_t ForFootsCols1)
{
    int n = CurrentSlabRecordNo();
    if (n == 0) return {};
    return ColumnsFilePath(state::Project.Path, ColumnLevel{n, ForFootsCols1 != 0});
}

// Row i always shows record i + 1. Rows without a live record keep their number as name and the
// default length, and records beyond the requested count are not shown. A count below 1 still
// gives one row.
std::vector<ColumnRow> LoadColumnRows(const std::string& path, int count, float defaultLength)
{
    std::vector<ColumnRow> rows(static_cast<std::size_t>(count < 1 ? 1 : count));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = std::to_string(i + 1);
        rows[i].length = defaultLength;
    }
    std::vector<ColumnRecord> cols = ReadColumns(path);
    for (std::size_t i = 0; i < rows.size() && i < cols.size(); ++i) {
        const ColumnRecord& c = cols[i];
        if (!c.isLive()) continue;
        ColumnRow& r = rows[i];
        r.name = platform::RTrim(c.ColumnName);
        r.shape = c.Shape;
        r.length = c.Length;
        r.nd = c.Nd;
        r.moment = c.Moment;
        for (int k = 1; k <= 5; ++k) r.dims[static_cast<std::size_t>(k - 1)] = c.dim(k);
    }
    return rows;
}

int FirstIncompleteRow(const std::vector<ColumnRow>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ColumnRow& r = rows[i];
        int16_t kind = static_cast<int16_t>(r.shape);
        // The check reads its dimensions from index 1, so index 0 is only a filler.
        std::array<float, 6> dims{0, r.dims[0], r.dims[1], r.dims[2], r.dims[3], r.dims[4]};
        // Starts as an error, so a row passes only when the check itself sets the value to 0.
        int16_t err = 1;
        ChkSectionDims(kind, dims, err);
        if (platform::Trim(r.name).empty() || kind == 0 || r.length == 0 || err != 0) return static_cast<int>(i + 1);
    }
    return 0;
}

// Writes the rows over the old records byte for byte, so that what the table does not show, such
// as BeamsLoad, survives an edit. The new file has exactly as many records as there are rows: with
// 8 old records and 5 rows, the last three are dropped. Every saved row becomes live.
bool SaveColumnRows(const std::string& path, const std::vector<ColumnRow>& rows)
{
    if (path.empty() || rows.empty()) return false;
    std::vector<platform::Record> old;
    {
        std::vector<ColumnRecord> unused;
        std::string bytes;
        if (platform::FileExists(path) && platform::ReadWholeFile(path, bytes)) {
            long count = platform::RecordCountOf(static_cast<long long>(bytes.size()), ColumnRecordLength);
            for (long i = 0; i < count; ++i) {
                platform::Record r(ColumnRecordLength);
                for (std::size_t k = 0; k < static_cast<std::size_t>(ColumnRecordLength); ++k) {
                    std::size_t at = static_cast<std::size_t>(i) * ColumnRecordLength + k;
                    // The bound covers a file whose last record is cut short; the bytes it lacks
                    // stay as a new record has them.
                    if (at < bytes.size()) r.bytes()[k] = static_cast<uint8_t>(bytes[at]);
                }
                old.push_back(std::move(r));
            }
        }
    }
    std::vector<platform::Record> out;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // A row beyond the old file starts from a new record.
        platform::Record rec = j < old.size() ? old[j] : platform::Record(ColumnRecordLength);
        ColumnRecord c = ColumnRecord::decode(rec);
        const ColumnRow& r = rows[j];
        c.Flag = "1";
        c.ColumnName = platform::FixedWidth(r.name, ColumnNameWidth);
        c.Shape = static_cast<int16_t>(r.shape);
        c.Length = r.length;
        c.Nd = r.nd;
        c.Moment = r.moment;
        for (int k = 1; k <= 5; ++k) c.setDim(k, r.dims[static_cast<std::size_t>(k - 1)]);
        // Encodes into the old record instead of a new one, which is what keeps the remaining
        // bytes.
        c.encode(rec);
        out.push_back(std::move(rec));
    }
    return ReplaceRecordFile(path, ColumnsScratchPath(state::Project.Path), out);
}

void DeleteLevelColumns(int16_t ForFootsCols1)
{
    std::string cols = CurrentColumnsPath(ForFootsCols1);
    // Without a path the level is unknown, so its groups are left alone too.
    if (cols.empty()) return;
    if (platform::FileExists(cols)) platform::RemoveFile(cols);
    DiscardLevelGroups(ForFootsCols1, true);
}

// The old columns and their groups go first, so the transfer does not meet the former file.
TransferResult PrepareColumnsFromBeams()
{
    DeleteLevelColumns(0);
    return TransferBeamReactionsToColumns(0);
}

// Necks are a copy of the slab's columns when there are any; otherwise they are made from the beam
// reactions. The old necks file is removed only on the copying path, after the slab's file is
// known to hold records.
TransferResult NecksFromCurrentSlab()
{
    std::string slab = CurrentColumnsPath(0);
    std::string necks = CurrentColumnsPath(1);
    TransferResult r;
    if (slab.empty()) {
        r.status = TransferStatus::SlabNotFound;
        return r;
    }
    if (ColumnRecordCount(slab) == 0) return TransferBeamReactionsToColumns(1);
    if (platform::FileExists(necks)) platform::RemoveFile(necks);
    CopyWhenNotEmpty(slab, necks);
    return r;
}

std::vector<SlabListItem> CopyPanelSlabs()
{
    std::vector<SlabListItem> out;
    for (const auto& [no, s] : SlabRecords()) {
        if (!s.isLive()) continue;
        std::string name = platform::FixedWidth(s.Name, 20);
        out.push_back({no, name + "   " + platform::FixedWidth(s.Description, 30) + "   " + ListNumber(s.FloorHeight, 8), name});
    }
    return out;
}

// Each record gives a line, live or not, so the position of a line is the record number that
// CopyColumnsFromSlab expects in its chosen list.
std::vector<std::string> CopyPanelColumnLines(int slabRecordNo)
{
    std::vector<std::string> out;
    if (slabRecordNo < 1) return out;
    for (const ColumnRecord& c : ReadColumns(ColumnsFilePath(state::Project.Path, ColumnLevel{slabRecordNo, false}))) {
        std::string line = platform::FixedWidth(c.ColumnName, 8) + " " + ListNumber(c.Shape, 3) + " " + ListNumber(c.Length, 5) +
                           " " + ListNumber(c.BeamsLoad, 6);
        for (int k = 1; k <= 5; ++k) line += " " + ListNumber(c.dim(k), 4);
        out.push_back(line);
    }
    return out;
}

CopyResult CopyColumnsFromSlab(const std::string& sourceSlabName, int sourceSlabNo, const std::vector<int>& chosen,
                               int16_t ForFootsCols1, int& written)
{
    written = 0;
    std::string source = platform::UCase(platform::Trim(sourceSlabName));
    if (source.empty() || sourceSlabNo < 1) return CopyResult::NoSlab;
    // Names are compared without regard to case and outer blanks. Necks may be copied from their
    // own slab, because the source is always the slab's columns file and the target is then the
    // necks file.
    if (ForFootsCols1 == 0 && source == platform::UCase(platform::Trim(state::Project.SlabName))) return CopyResult::SameSlab;
    if (chosen.empty()) return CopyResult::NothingChosen;
    std::string target = CurrentColumnsPath(ForFootsCols1);
    if (target.empty()) return CopyResult::NoSlab;
    std::vector<ColumnRecord> from = ReadColumns(ColumnsFilePath(state::Project.Path, ColumnLevel{sourceSlabNo, false}));
    std::vector<ColumnRecord> copied;
    // Numbers outside the source are skipped, the order of choice becomes the order in the new
    // file, and a number given twice is copied twice.
    for (int n : chosen)
        if (n >= 1 && static_cast<std::size_t>(n) <= from.size()) {
            ColumnRecord c = from[static_cast<std::size_t>(n - 1)];
            c.Flag = "1";
            copied.push_back(c);
        }
    if (copied.empty()) return CopyResult::NothingChosen;
    // The copy goes in place over the old file first: a copy that cannot be written leaves the level's columns,
    // groups, quantity rows and placed sections as they were.
    if (!ReplaceColumnsFile(target, ColumnsScratchPath(state::Project.Path), copied)) return CopyResult::WriteFailed;
    DiscardLevelGroups(ForFootsCols1, true);
    written = static_cast<int>(copied.size());
    return CopyResult::Copied;
}

// Sets the Nd of each live, named column to its own BeamsLoad plus that of the column with the
// same key in every chosen slab. With 12 here and 30 and 25 in two chosen slabs, Nd becomes 67. Nd
// is computed afresh and not added to, so a second run gives the same result. The return value
// counts the records written, whether or not Nd differs.
int TakeLoadsDown(const std::vector<int>& chosenSlabs)
{
    if (chosenSlabs.empty()) return 0;
    std::string path = CurrentColumnsPath(0);
    if (path.empty()) return 0;
    auto slabs = SlabRecords();
    std::vector<std::vector<ColumnRecord>> others;
    for (int no : chosenSlabs) {
        if (no < 1 || static_cast<std::size_t>(no) > slabs.size()) continue;
        if (platform::Trim(slabs[static_cast<std::size_t>(no - 1)].second.Name).empty()) continue;
        others.push_back(ReadColumns(ColumnsFilePath(state::Project.Path, ColumnLevel{no, false})));
    }
    std::vector<ColumnRecord> cols = ReadColumns(path);
    int changed = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        ColumnRecord& c = cols[i];
        // Columns without a key are left out, since they would otherwise match each other.
        if (!c.isLive() || c.key().empty()) continue;
        float sum = 0;
        for (const auto& list : others)
            for (const ColumnRecord& o : list)
                if (o.isLive() && o.key() == c.key()) {
                    sum += o.BeamsLoad;
                    // Only the first match in a slab counts; a repeated name there adds nothing.
                    break;
                }
        c.Nd = sum + c.BeamsLoad;
        PutColumn(path, static_cast<int>(i + 1), c);
        ++changed;
    }
    return changed;
}

std::vector<SlabListItem> LoadsDownSlabs()
{
    std::vector<SlabListItem> out;
    int current = state::Project.SlabNo;
    for (const auto& [no, s] : SlabRecords()) {
        // The current slab is not offered, because TakeLoadsDown already adds its own loads and
        // would count them twice.
        if (!s.isLive() || no == current) continue;
        std::string name = platform::FixedWidth(s.Name, 20);
        out.push_back({no,
                       name + "  " + platform::FixedWidth(s.Description, 20) + "  " + ListNumber(s.FloorHeight, 8) + "  " +
                           ListNumber(s.Repetitions, 8),
                       name});
    }
    return out;
}

} // namespace columns
