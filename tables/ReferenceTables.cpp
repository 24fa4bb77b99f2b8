// The four reference tables on the grid: layout, reading, saving and printing.
#include "tables/ReferenceTables.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace tables {

namespace {

// One entry per ReferenceTableKind, in the enum's order, because InfoOf uses the enum value as the
// index. A new kind or a changed order must be made in both places, or a table gets another
// table's file name and record length.
const ReferenceTableInfo kInfos[] = {
    {ReferenceTableKind::RoundBar, "roundbar", RoundBarFileName, RoundBarRecord::Length, 361, 15, 20, 11, 20, 16, 5, 17,
     false, true, 64, 84},
    {ReferenceTableKind::Spacing, "spacing", SpacingFileName, SpacingRecord::Length, 370, 20, 27, 16, 27, 27, 6, 17, false,
     true, 65, 85},
    {ReferenceTableKind::Filling, "Filling", FillingFileName, FillingRecord::Length, 386, 20, 15, 5, 15, 15, 6, 17, true,
     false, 66, 86},
    {ReferenceTableKind::NetIron, "Netiron", NetIronFileName, NetIronRecord::Length, 402, 20, 20, 6, 20, 20, 6, 9, true,
     false, 67, 87},
};

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// "@1:min@2:max@3:min@4:max ..." closed by the next empty tag.
std::string LimitString(const std::vector<std::pair<std::string, std::string>>& ranges)
{
    // Column c takes tag 2c-1 for its minimum and tag 2c for its maximum. The pairs {0, 999} and
    // {0, 999.99} give "@1:0@2:999@3:0@4:999.99@5:".
    std::string out;
    int tag = 1;
    for (const auto& [mn, mx] : ranges) {
        out += "@" + std::to_string(tag++) + ":" + mn;
        out += "@" + std::to_string(tag++) + ":" + mx;
    }
    return out + "@" + std::to_string(tag) + ":";
}

// Columns count from 1. Each column of a layout needs this call, since it is the only place here
// that sets ColEnabled.
void SetColumn(InputTableState& s, int c, int width, int length)
{
    s.ColWidths[static_cast<std::size_t>(c)] = static_cast<int16_t>(width);
    s.ColLengths[static_cast<std::size_t>(c)] = static_cast<int16_t>(length);
    s.ColEnabled[static_cast<std::size_t>(c)] = 1;
}

std::string Prompt(const std::vector<std::string>& p, int k, const char* fallback)
{
    // Element 0 is never used, so a wanted k below 1 or past the end takes the fallback. Trim
    // serves only the test for blanks; the prompt is returned untrimmed because blanks inside head
    // texts line up the columns.
    if (k >= 1 && k < static_cast<int>(p.size()) && !platform::Trim(p[static_cast<std::size_t>(k)]).empty())
        return p[static_cast<std::size_t>(k)];
    return fallback;
}

} // namespace

const ReferenceTableInfo& InfoOf(ReferenceTableKind kind) { return kInfos[static_cast<int>(kind)]; }

// Must run before the grid is filled or saved: ReadTableFile writes straight into the cells sized
// here, and SaveTableFile and SpacingColumnDiameters take their row range from RowCount.
void DefineTableColumns(ReferenceTableKind kind, InputTable& table, InputTableState& s)
{
    const ReferenceTableInfo& info = InfoOf(kind);
    // Cells has an unused row 0, hence the + 1. The test reads s while the resize goes through
    // table, so the two must belong together. Cells of the right row count are left as they are.
    if (static_cast<int>(s.Cells.size()) != info.maxRows + 1) table.DimTableArrays(info.maxRows, info.colCount);
    s.ColCount = static_cast<int16_t>(info.colCount);
    s.LinesPerRow = 1;
    s.RowLabelMode = -1;
    s.ShowTitles = 1;
    s.TitleLineCount = 3;
    s.WidthFormatCount = s.FlagFormatCount = 1;
    s.CurRow = 1;
    std::vector<std::pair<std::string, std::string>> ranges;
    switch (kind) {
    case ReferenceTableKind::RoundBar:
        // RowCount is smaller than maxRows here, 16 against 20. ReadTableFile repeats the row
        // counts of these cases as plain loop limits, so both must change together.
        s.RowCount = 16, s.VisibleRows = 16, s.FirstDataLine = 5, s.VisibleCols = 11;
        s.LabelX = 0, s.CellsX = 4, s.CellIndent = 0, s.TitleIndent = 0;
        SetColumn(s, 1, 4, 3);
        for (int c = 2; c <= 10; ++c) SetColumn(s, c, 7, 6);
        SetColumn(s, 11, 6, 6);
        // The format starts with two flag digits per column, 22 for 11 columns, followed by one
        // width.decimals entry per column. The entries agree with the lengths set above: 03.2 is
        // three digits, the point and two decimals, which makes length 6.
        s.RowFormats[1] = Repeat("1", 22) + "03.0," + Repeat("03.2,", 9) + "03.2";
        ranges.assign(1, {"0", "999"});
        ranges.insert(ranges.end(), 10, {"0", "999.99"});
        break;
    case ReferenceTableKind::Spacing:
        s.RowCount = 27, s.VisibleRows = 16, s.FirstDataLine = 5, s.VisibleCols = 8;
        s.LabelX = 0, s.CellsX = 4, s.CellIndent = 1, s.TitleIndent = 1;
        SetColumn(s, 1, 7, 4);
        // Sixteen columns are defined but eight are visible at a time, and 16 of the 27 rows, so
        // this table scrolls both ways.
        for (int c = 2; c <= 16; ++c) SetColumn(s, c, 9, 7);
        s.RowFormats[1] = Repeat("1", 32) + "02.1," + Repeat("04.2,", 15);
        ranges.assign(1, {"0", "99.9"});
        ranges.insert(ranges.end(), 15, {"0", "9999.99"});
        break;
    case ReferenceTableKind::Filling:
        s.RowCount = 15, s.VisibleRows = 10, s.FirstDataLine = 6, s.VisibleCols = 5;
        s.LabelX = 6, s.CellsX = 11, s.CellIndent = 0, s.TitleIndent = 0;
        SetColumn(s, 1, 31, 30);
        SetColumn(s, 2, 9, 8);
        for (int c = 3; c <= 5; ++c) SetColumn(s, c, 7, 6);
        // Ten flag digits for the five columns come first; the entry after them is 30.0, the 30
        // characters of the description, and not 130.0.
        s.RowFormats[1] = "111110111130.0,05.2,03.2,03.2,03.2";
        // The description needs a pair too, although it holds text. Without it the tags of the
        // four number columns would move down by two and each would get its neighbour's limits.
        ranges = {{"0", "0"}, {"0", "99999.99"}, {"0", "999.99"}, {"0", "999.99"}, {"0", "999.99"}};
        break;
    case ReferenceTableKind::NetIron:
        s.RowCount = 20, s.VisibleRows = 13, s.FirstDataLine = 6, s.VisibleCols = 6;
        s.LabelX = 15, s.CellsX = 20, s.CellIndent = 1, s.TitleIndent = 1;
        SetColumn(s, 1, 7, 4);
        for (int c = 2; c <= 5; ++c) SetColumn(s, c, 7, 5);
        SetColumn(s, 6, 6, 1);
        s.RowFormats[1] = "11111111111102.1,03.1,03.1,02.2,02.2,01.0";
        ranges = {{"0", "99.9"}, {"0", "999.9"}, {"0", "999.9"}, {"0", "99.99"}, {"0", "99.99"}, {"0", "1"}};
        break;
    }
    // The same order as the columns is required, one pair for each. The bar table's 11 pairs use
    // tags 1 to 22 and close with "@23:".
    s.RowLimits[1] = LimitString(ranges);
    // For the bar table this gives 5 + (16 - 1) * 1 = 20, for the filling table 6 + (10 - 1) * 1 =
    // 15. It needs the values set in the switch.
    s.LastDataLine = static_cast<int16_t>(s.FirstDataLine + (s.VisibleRows - 1) * s.LinesPerRow);
    s.CursorX = s.CellsX;
    s.CurLine = s.FirstDataLine;
}

// In the head lines "@k:" opens the cell of column k, with 0 for the row number, and the tag after
// the last column closes the line. Translated prompts must keep these tags, since
// HeadSpacingColumns and UntaggedHeadLine find the cells by them. The unit system matters for the
// bar table only.
void SetTableTexts(ReferenceTableKind kind, InputTableState& s, const std::vector<std::string>& p, int unitSystem)
{
    s.TableFooter.clear();
    switch (kind) {
    case ReferenceTableKind::RoundBar:
        s.TableTitle = Prompt(p, 1, "BAR DIAMETERS");
        s.TitleLines[1] = Prompt(p, 3, "@0:No.@1:Dia@2:Weight@3:Area of n bars (cm2)@4:@5:@6:@7:@8:@9:@10:@11:@12:");
        // Unit system 1 takes prompt 4 and any other takes prompt 5. Both have the same built-in
        // text, so the choice shows only when the prompts are filled.
        s.TitleLines[2] = unitSystem == 1
            ? Prompt(p, 4, "@0:@1: mm@2:  kg/m@3:  n=1@4:  n=2@5:  n=3@6:  n=4@7:  n=5@8:  n=6@9:  n=7@10:  n=8@11:  n=9@12:")
            : Prompt(p, 5, "@0:@1: mm@2:  kg/m@3:  n=1@4:  n=2@5:  n=3@6:  n=4@7:  n=5@8:  n=6@9:  n=7@10:  n=8@11:  n=9@12:");
        // An empty third line is normal; both print routines leave out empty head lines.
        s.TitleLines[3] = Prompt(p, 6, "");
        break;
    case ReferenceTableKind::Spacing:
        s.TableTitle = Prompt(p, 1, "BAR AREAS PER METRE (cm2/m)");
        s.TitleLines[1] = Prompt(p, 2, "@0:No.@1:Spac.@2:  Bar diameter (mm)@3:@4:@5:@6:@7:@8:@9:@10:@11:@12:@13:@14:@15:@16:@17:");
        s.TitleLines[2] = Prompt(p, 3, "@0:@1:  cm@2:    6@3:    7@4:    8@5:   10@6:   12@7:   14@8:   16@9:   18@10:   20@11:@12:@13:@14:@15:@16:@17:");
        s.TitleLines[3] = Prompt(p, 4, "");
        break;
    case ReferenceTableKind::Filling:
        s.TableTitle = Prompt(p, 1, "FILLING BLOCKS");
        s.TitleLines[1] = Prompt(p, 2, "@0:No.@1:Description@2:  Weight@3:     w@4:     h@5:     L@6:");
        s.TitleLines[2] = Prompt(p, 3, "@0:@1:@2:   kg@3:    cm@4:    cm@5:    cm@6:");
        s.TitleLines[3] = Prompt(p, 4, "");
        break;
    case ReferenceTableKind::NetIron:
        s.TableTitle = Prompt(p, 1, "WELDED MESHES");
        s.TitleLines[1] = Prompt(p, 2, "@0:No.@1:Dia@2:Spac.x@3:Spac.y@4: Width@5:Length@6:Weld@7:");
        s.TitleLines[2] = Prompt(p, 3, "@0:@1: mm@2:   cm@3:   cm@4:    m@5:     m@6: 1/0@7:");
        s.TitleLines[3] = Prompt(p, 4, "");
        break;
    }
}

std::vector<float> SpacingColumnDiameters(const InputTableState& s, const std::vector<float>& catalogue)
{
    constexpr double Pi = 3.14159265358979;
    const int areaColumns = InfoOf(ReferenceTableKind::Spacing).colCount - 1;
    std::vector<float> out(static_cast<std::size_t>(areaColumns), 0.0f);
    for (int k = 0; k < areaColumns; ++k) {
        // Only the first row with both values decides. The break below also ends the search when
        // no diameter matches, so later rows are not tried.
        for (int row = 1; row <= s.RowCount; ++row) {
            double spacing = s.cell(row, 1).toNumber(), area = s.cell(row, k + 2).toNumber();
            // Written as a negated comparison so that a value that is not a number is skipped as
            // well as zero and negative ones.
            if (!(spacing > 0) || !(area > 0)) continue;
            // One metre holds 100 / s bars of area pi d^2 / 4, solved for d in cm and turned into
            // mm. A spacing of 10 and an area of 7.85 give about 9.997, which matches a catalogue
            // diameter of 10.
            double d = std::sqrt(4.0 * area * spacing / (100.0 * Pi)) * 10.0; // mm
            float best = 0;
            // A best of 0 means that nothing is chosen yet, so catalogue entries of zero or less
            // must be passed over. On a tie the earlier entry stays.
            for (float c : catalogue)
                if (c > 0 && (best == 0 || std::fabs(c - d) < std::fabs(best - d))) best = c;
            // The tolerance is taken from the catalogue value: for 10 mm the computed diameter may
            // differ by up to 0.2 mm. Beyond that the column keeps 0 and HeadSpacingColumns leaves
            // its head alone.
            if (best > 0 && std::fabs(best - d) <= 0.02 * best) out[static_cast<std::size_t>(k)] = best;
            break;
        }
    }
    return out;
}

// Changes the first head line in place, so SetTableTexts must come first; calling that again puts
// the prompt's heads back.
void HeadSpacingColumns(InputTableState& s, const std::vector<float>& diameters, const std::string& pattern)
{
    std::string& line = s.TitleLines[1];
    for (std::size_t k = 0; k < diameters.size(); ++k) {
        if (!(diameters[k] > 0)) continue;
        // Index 0 belongs to column 2, because column 1 holds the spacing.
        const int col = static_cast<int>(k) + 2;
        // The colon is part of the search text, so that "@1:" cannot be found inside "@12:".
        const std::string tag = "@" + std::to_string(col) + ":";
        std::size_t from = line.find(tag);
        if (from == std::string::npos) continue;
        from += tag.size();
        std::size_t to = line.find("@" + std::to_string(col + 1) + ":", from);
        // Without a following tag the cell reaches to the end of the line.
        if (to == std::string::npos) to = line.size();
        std::string head = pattern;
        std::size_t hash = head.find('#');
        std::string number = platform::CStr(diameters[k]);
        // A pattern without '#' is dropped and the bare number becomes the head. Only the first
        // '#' is replaced.
        if (hash == std::string::npos) head = number;
        else head.replace(hash, 1, number);
        // Shorter heads are padded, but longer ones are not cut: they lengthen the line and push
        // the later cells to the right.
        if (head.size() < to - from) head.resize(to - from, ' '); // the cell keeps its width in the print head
        line.replace(from, to - from, head);
    }
}

// Factory values come in only when the file yields no record at all. One stored record is enough
// to make the rows past the end show as empty instead.
void ReadTableFile(ReferenceTableKind kind, InputTableState& s, const std::string& folder)
{
    const ReferenceTableInfo& info = InfoOf(kind);
    std::vector<platform::Record> records = ReadTableRecords(folder, info.fileName, info.recordLength);
    auto recordAt = [&](int i) { // record i (from 1), zeros past the end
        return i <= static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i - 1)]
                                                     : platform::Record(static_cast<std::size_t>(info.recordLength));
    };
    switch (kind) {
    case ReferenceTableKind::RoundBar: {
        std::vector<RoundBarRecord> bars;
        if (records.empty()) bars = FactoryRoundBars();
        for (int row = 1; row <= 16; ++row) {
            RoundBarRecord b;
            if (!records.empty()) {
                b = RoundBarRecord::Decode(recordAt(row));
                // A record that is not live shows as an empty row here and in the spacing table,
                // whereas the filling and mesh tables show its values.
                if (!b.isLive()) b = RoundBarRecord();
            } else if (row <= static_cast<int>(bars.size())) {
                b = bars[static_cast<std::size_t>(row - 1)];
            }
            s.cell(row, 1) = CellValue::Sng(b.Diameter);
            s.cell(row, 2) = CellValue::Sng(b.Weight);
            for (int n = 1; n <= 9; ++n) s.cell(row, n + 2) = CellValue::Sng(b.Area[static_cast<std::size_t>(n - 1)]);
        }
        break;
    }
    case ReferenceTableKind::Spacing: {
        std::vector<SpacingRecord> factory;
        if (records.empty()) factory = FactorySpacings();
        for (int row = 1; row <= 27; ++row) {
            if (records.empty()) {
                // Indexed without a check, so FactorySpacings must supply at least 27 records.
                const SpacingRecord& f = factory[static_cast<std::size_t>(row - 1)];
                s.cell(row, 1) = CellValue::Sng(f.Spacing);
                // The factory table fills nine area columns, 2 to 10, matching the nine diameters
                // in the built-in head. Columns 11 to 16 get a default cell rather than a number.
                for (int k = 1; k <= 15; ++k)
                    s.cell(row, k + 1) = k <= 9 ? CellValue::Sng(f.Areas[static_cast<std::size_t>(k - 1)]) : CellValue();
                continue;
            }
            SpacingRecord r = SpacingRecord::Decode(recordAt(row));
            if (!r.isLive()) r = SpacingRecord();
            s.cell(row, 1) = CellValue::Sng(r.Spacing);
            for (int k = 1; k <= 15; ++k) s.cell(row, k + 1) = CellValue::Sng(r.Areas[static_cast<std::size_t>(k - 1)]);
        }
        break;
    }
    case ReferenceTableKind::Filling:
        for (int row = 1; row <= 15; ++row) {
            // The live flag is not tested. Such a record appears in the grid, and SaveTableFile
            // keeps its flag as long as the user leaves the row alone.
            if (row <= static_cast<int>(records.size())) {
                FillingRecord f = FillingRecord::Decode(recordAt(row));
                s.cell(row, 1) = CellValue::Txt(f.Description);
                s.cell(row, 2) = CellValue::Sng(f.Weight);
                s.cell(row, 3) = CellValue::Sng(f.BlockWidth);
                s.cell(row, 4) = CellValue::Sng(f.BlockHeight);
                s.cell(row, 5) = CellValue::Sng(f.BlockLength);
            } else {
                s.cell(row, 1) = CellValue::Txt("");
                for (int c = 2; c <= 5; ++c) s.cell(row, c) = CellValue::Num(0);
            }
        }
        break;
    case ReferenceTableKind::NetIron:
        for (int row = 1; row <= 20; ++row) {
            NetIronRecord m;
            if (row <= static_cast<int>(records.size())) m = NetIronRecord::Decode(recordAt(row));
            // The order must be the column order, the same one SaveTableFile uses when it reads
            // columns 1 to 6 back.
            const float values[] = {m.Diameter, m.SpacingX, m.SpacingY, m.SheetWidth, m.SheetLength, m.Welded};
            for (int c = 1; c <= 6; ++c) s.cell(row, c) = CellValue::Sng(values[c - 1]);
        }
        break;
    }
}

// Builds the complete new file in memory from the grid rows and the old records, then replaces the
// file in one step. The old records are therefore read before anything is written.
SaveResult SaveTableFile(ReferenceTableKind kind, const InputTableState& s, const std::string& folder)
{
    const ReferenceTableInfo& info = InfoOf(kind);
    const std::string path = platform::JoinPath(folder, info.fileName);
    std::vector<platform::Record> old = ReadTableRecords(folder, info.fileName, info.recordLength);
    auto num = [&](int row, int col) { return static_cast<float>(s.cell(row, col).toNumber()); };
    std::string bytes;
    SaveResult result;
    // Only the rows the table shows are taken from it; records stored beyond them are kept as they are.
    const int shownRows = std::min(info.saveCount, static_cast<int>(s.RowCount));
    for (int j = 1; j <= shownRows; ++j) {
        const bool stored = j <= static_cast<int>(old.size());
        // Starting from the old bytes of the same row number preserves fields that have no column
        // in the grid.
        platform::Record rec = stored ? old[static_cast<std::size_t>(j - 1)]
                                : platform::Record(static_cast<std::size_t>(info.recordLength));
        switch (kind) {
        case ReferenceTableKind::RoundBar: {
            // This continue acts on the row loop, not on the switch, so the row is dropped and
            // later rows move up: with rows 1 and 3 filled, row 3 becomes record 2.
            if (num(j, 1) == 0) continue;
            RoundBarRecord b = RoundBarRecord::Decode(rec);
            b.Flag = '1';
            b.Diameter = num(j, 1);
            b.Weight = num(j, 2);
            for (int n = 1; n <= 9; ++n) b.Area[static_cast<std::size_t>(n - 1)] = num(j, n + 2);
            b.EncodeInto(rec);
            break;
        }
        case ReferenceTableKind::Spacing: {
            if (num(j, 1) == 0) continue;
            SpacingRecord r = SpacingRecord::Decode(rec);
            r.Flag = '1';
            r.Spacing = num(j, 1);
            for (int k = 1; k <= 15; ++k) r.Areas[static_cast<std::size_t>(k - 1)] = num(j, k + 1);
            r.EncodeInto(rec);
            break;
        }
        case ReferenceTableKind::Filling: {
            // The description does not count. A row with a text but four zero numbers is not
            // saved.
            if (num(j, 2) == 0 && num(j, 3) == 0 && num(j, 4) == 0 && num(j, 5) == 0) continue;
            FillingRecord f = FillingRecord::Decode(rec);
            const FillingRecord before = f;
            // Brought to the stored width first, as the comparison with the old description below
            // would otherwise see a difference in the padding alone.
            f.Description = platform::FixedWidth(s.cell(j, 1).toText(), FillingRecord::DescriptionWidth);
            f.Weight = num(j, 2);
            f.BlockWidth = num(j, 3);
            f.BlockHeight = num(j, 4);
            f.BlockLength = num(j, 5);
            // A record marked not live stays so unless the user changed it.
            const bool unchanged = stored && f.Description == before.Description && f.Weight == before.Weight &&
                                   f.BlockWidth == before.BlockWidth && f.BlockHeight == before.BlockHeight &&
                                   f.BlockLength == before.BlockLength;
            // A row without an old record never counts as unchanged, so new rows are always marked
            // live.
            if (!unchanged) f.Flag = '1';
            f.EncodeInto(rec);
            break;
        }
        case ReferenceTableKind::NetIron: {
            // A mesh row is kept when either the diameter or the x spacing is given; the other
            // columns alone do not save it.
            if (num(j, 1) == 0 && num(j, 2) == 0) continue;
            NetIronRecord m = stored ? NetIronRecord::Decode(rec) : NetIronRecord();
            const NetIronRecord before = m;
            m.Diameter = num(j, 1);
            m.SpacingX = num(j, 2);
            m.SpacingY = num(j, 3);
            m.SheetWidth = num(j, 4);
            m.SheetLength = num(j, 5);
            m.Welded = num(j, 6);
            // A record marked not live stays so unless the user changed it.
            const bool unchanged = stored && m.Diameter == before.Diameter && m.SpacingX == before.SpacingX &&
                                   m.SpacingY == before.SpacingY && m.SheetWidth == before.SheetWidth &&
                                   m.SheetLength == before.SheetLength && m.Welded == before.Welded;
            if (!unchanged) m.Flag = '1';
            // Here the record is built anew from m instead of being written over the old bytes, so
            // only what NetIronRecord holds survives a save.
            rec = m.Encode();
            break;
        }
        }
        // Records follow each other without separators. A reader finds them by length alone, so
        // each must have exactly recordLength bytes.
        bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
        ++result.written;
    }
    // The max keeps a negative row count from turning into a huge unsigned index.
    for (std::size_t k = static_cast<std::size_t>(std::max(shownRows, 0)); k < old.size(); ++k) {
        platform::Record rec = old[k];
        // Brings a carried-over record to the full length, otherwise all records behind it would
        // be read from shifted positions.
        rec.resize(static_cast<std::size_t>(info.recordLength));
        bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
        ++result.written;
    }
    // No file to begin with also counts as success. After the deletion ReadTableFile shows the
    // factory values again for the bar and spacing tables.
    if (result.written == 0) {
        result.ok = !platform::FileExists(path) || platform::RemoveFile(path);
        return result;
    }
    // A temporary file beside the table, renamed over it once complete: a failure leaves the old table whole.
    result.ok = platform::WriteFileAtomic(path, bytes);
    // Nothing new reached the disk, so the count must not report rows as saved.
    if (!result.ok) result.written = 0;
    return result;
}

// ---- the bar table's one-bar area hook ----

void RoundBarAreas::RecomputeBarAreas(InputTable& table, InputTableState& s)
{
    // The hook works from the current cell and returns at once in any other column.
    if (s.CurCol != 3) return;
    // Added entries start at 0, so an area of 0 in a row not seen before counts as unchanged.
    if (static_cast<int>(LastBarArea.size()) <= s.CurRow) LastBarArea.resize(static_cast<std::size_t>(s.CurRow) + 1, 0.0);
    double area = s.cell(s.CurRow, 3).toNumber();
    double& last = LastBarArea[static_cast<std::size_t>(s.CurRow)];
    if (area == last) return;
    // Each value comes from the one-bar area itself, so rounding errors do not add up. For 0.503
    // and n = 3: 150.9 + 0.5 = 151.4, cut to 151, gives 1.51.
    for (int n = 2; n <= 9; ++n) s.cell(s.CurRow, n + 2) = CellValue::Num(platform::Int(area * n * 100 + 0.5) / 100);
    if (!BatchRecompute) {
        // The column is put back after the redraw so that the editor opens on the area cell again.
        int16_t keep = s.CurCol;
        table.DrawTableRow();
        s.CurCol = keep;
        table.ShowCellEditor();
        s.Modified = 1;
    }
    // Here last is a reference into LastBarArea, so nothing called since it was taken may resize
    // that vector.
    last = area;
}

// Walks the rows by moving CurRow and lets RecomputeBarAreas do the work. CurCol is not changed,
// so it must already be 3 for any row to be recomputed. Modified is left to the caller.
void RoundBarAreas::RecomputeAllRows(InputTable& table, InputTableState& s)
{
    BatchRecompute = true;
    int16_t keepRow = s.CurRow, keepLine = s.CurLine;
    for (int r = 1; r <= s.RowCount; ++r) {
        s.CurRow = static_cast<int16_t>(r);
        RecomputeBarAreas(table, s);
    }
    s.CurRow = keepRow;
    s.DrawFromRow = static_cast<int16_t>(std::max(1, s.CurRow + s.FirstDataLine - s.CurLine));
    table.DrawTableRows();
    // Set again after the redraw, together with the line, so that the cursor ends where it was
    // whatever the drawing did to them.
    s.CurRow = keepRow;
    s.CurLine = keepLine;
    BatchRecompute = false;
}

// ---- printing ----

std::vector<std::vector<std::string>> PrintCells(ReferenceTableKind kind, const std::string& folder, int* recordCount)
{
    const ReferenceTableInfo& info = InfoOf(kind);
    std::vector<platform::Record> records = ReadTableRecords(folder, info.fileName, info.recordLength);
    // Counts all records, live or not, and equals the number of lines returned.
    if (recordCount) *recordCount = static_cast<int>(records.size());
    std::vector<std::vector<std::string>> lines;
    int t = 0;
    for (const platform::Record& rec : records) {
        ++t;
        if (!rec.isLive()) {
            lines.emplace_back(); // a record that is not live still counts a line
            continue;
        }
        std::vector<std::string> cells;
        // The printed number is the position in the file, so records that are not live leave gaps
        // in the numbering.
        std::string number = platform::Str(static_cast<double>(t));
        switch (kind) {
        case ReferenceTableKind::RoundBar: {
            RoundBarRecord b = RoundBarRecord::Decode(rec);
            // The row number is always cell 0, which makes the index of every further cell equal
            // to its grid column. PrintTableToFile relies on this for its tags. The blanks in the
            // masks separate the columns, so the last mask has none at its end.
            cells = {FormatTextInField(number, "\\ \\"), FormatNumberByMask(b.Diameter, "### "),
                     FormatNumberByMask(b.Weight, " ###.## ")};
            for (int n = 0; n < 8; ++n) cells.push_back(FormatNumberByMask(b.Area[static_cast<std::size_t>(n)], "###.## "));
            cells.push_back(FormatNumberByMask(b.Area[8], "###.##"));
            break;
        }
        case ReferenceTableKind::Spacing: {
            SpacingRecord r = SpacingRecord::Decode(rec);
            cells = {FormatTextInField(number, "\\ \\  "), FormatNumberByMask(r.Spacing, "##.#   ")};
            for (int k = 0; k < 14; ++k) cells.push_back(FormatNumberByMask(r.Areas[static_cast<std::size_t>(k)], "####.## "));
            cells.push_back(FormatNumberByMask(r.Areas[14], "####.##"));
            break;
        }
        case ReferenceTableKind::Filling: {
            FillingRecord f = FillingRecord::Decode(rec);
            // Two backslashes around 28 blanks make a field of 30 characters, the length of the
            // description column.
            cells = {FormatTextInField(number, "\\ \\  "), FormatTextInField(f.Description, "\\" + platform::Space(28) + "\\ "),
                     FormatNumberByMask(f.Weight, "#####.## "), FormatNumberByMask(f.BlockWidth, "###.## "),
                     FormatNumberByMask(f.BlockHeight, "###.## "), FormatNumberByMask(f.BlockLength, "###.## ")};
            break;
        }
        case ReferenceTableKind::NetIron: {
            NetIronRecord m = NetIronRecord::Decode(rec);
            cells = {FormatTextInField(number, "\\ \\ "),       FormatNumberByMask(m.Diameter, "##.# "),
                     FormatNumberByMask(m.SpacingX, "###.# "),    FormatNumberByMask(m.SpacingY, "###.# "),
                     FormatNumberByMask(m.SheetWidth, "##.## "),  FormatNumberByMask(m.SheetLength, "##.## "),
                     FormatNumberByMask(m.Welded, "  #")};
            break;
        }
        }
        lines.push_back(std::move(cells));
    }
    return lines;
}

namespace {
// The 1-based position of the next cell tag "@<digits>:" from position from, 0 when none.
long NextTag(const std::string& line, long from)
{
    for (auto i = static_cast<std::size_t>(from - 1); i < line.size(); ++i) {
        if (line[i] != '@') continue;
        std::size_t j = i + 1;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
        // At least one digit and a closing colon are required, so a plain '@' in a head text is
        // not taken for a tag.
        if (j > i + 1 && j < line.size() && line[j] == ':') return static_cast<long>(i) + 1;
    }
    return 0;
}
} // namespace

// With colCount 1 the line "@0:No.@1:Dia@2:" becomes "No.Dia". The texts are joined as they stand,
// so the blanks within the cells alone keep the heads above their columns.
std::string UntaggedHeadLine(const std::string& headLine, int colCount)
{
    std::string out;
    for (int k = 0; k <= colCount; ++k) {
        std::string tag = "@" + std::to_string(k) + ":";
        long p = platform::InStr(headLine, tag);
        if (p == 0) continue;
        long from = p + static_cast<long>(tag.size());
        long q = platform::InStr(from, headLine, "@" + std::to_string(k + 1) + ":");
        if (q == 0) q = NextTag(headLine, from); // the next cell's tag is missing: up to any later tag
        // With no later tag at all the cell takes the rest of the line.
        out += q == 0 ? platform::Mid(headLine, from) : platform::Mid(headLine, from, q - from);
    }
    return out;
}

void PrintTableToPrinter(ReferenceTableKind kind, const InputTableState& s, const std::string& folder, TablePrinter& printer)
{
    const int colCount = InfoOf(kind).colCount;
    // Used for the first page and again after each page change, so that every page carries the
    // title and heads. It leaves font style 8 set for the rows that follow.
    auto head = [&] {
        int lines = printer.PrintPageHeader(s.TableTitle);
        printer.SetPrinterFontStyle(7);
        printer.PrintLine("");
        for (int i = 1; i <= 3; ++i)
            if (!s.TitleLines[static_cast<std::size_t>(i)].empty())
                printer.PrintLine(UntaggedHeadLine(s.TitleLines[static_cast<std::size_t>(i)], colCount));
        printer.SetPrinterFontStyle(8);
        return lines;
    };
    int count = head();
    std::vector<std::vector<std::string>> lines = PrintCells(kind, folder);
    for (std::size_t t = 0; t < lines.size(); ++t) {
        if (!lines[t].empty()) {
            std::string text;
            for (const std::string& cell : lines[t]) text += cell;
            printer.PrintLine(text);
        }
        // A record that is not live prints nothing but still uses up a line of the page.
        ++count;
        // The second condition prevents a last page that has a head but no rows.
        if (count >= printer.LinesPerPage() && t + 1 < lines.size()) {
            printer.StartPrinterPage();
            count = head();
        }
    }
    printer.EndPrinterDoc();
}

std::string PrintTableToFile(ReferenceTableKind kind, const InputTableState& s, const std::string& folder,
                             const std::string& projectFolder, const std::string& printFileName, bool append)
{
    // The name comes from settings a user can edit: it must stay inside the project folder.
    if (!platform::IsUsableName(printFileName, std::string::npos) || projectFolder.empty()) return {};
    const ReferenceTableInfo& info = InfoOf(kind);
    const std::string path = platform::JoinPath(projectFolder, printFileName);
    // Stays 0 until a file number is obtained, which tells the handler below whether there is
    // anything to close.
    int f = 0;
    try {
        f = platform::FreeFile();
        if (append) platform::OpenAppend(f, path);
        else platform::OpenOutput(f, path);
        if (info.viewerHeadLines == 6) platform::PrintLine(f, "");
        platform::PrintLine(f, platform::Space(info.titleBlanks) + s.TableTitle);
        platform::PrintLine(f, "");
        // The head lines keep their tags here, unlike on the printer, because the rows below are
        // tagged in the same way.
        for (int i = 1; i <= 3; ++i)
            if (!s.TitleLines[static_cast<std::size_t>(i)].empty()) platform::PrintLine(f, s.TitleLines[static_cast<std::size_t>(i)]);
        for (const auto& cells : PrintCells(kind, folder)) {
            if (cells.empty()) continue;
            std::string line;
            for (std::size_t k = 0; k < cells.size(); ++k) line += "@" + std::to_string(k) + ":" + cells[k];
            // The closing tag carries the number after the last cell: the bar table has cells 0 to
            // 11 and ends with "@12:", just as its built-in head lines do.
            line += "@" + std::to_string(cells.size()) + ":";
            platform::PrintLine(f, line);
        }
        // Closed inside the try block, so an error reported on closing also returns an empty path.
        platform::Close(f);
    } catch (const platform::RuntimeError&) {
        // Lines written before the error are not taken back, so the print file may remain in part.
        if (f > 0) platform::Close(f);
        return {};
    }
    return path;
}

} // namespace tables
