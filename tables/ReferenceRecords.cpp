// The records of the reference tables, their readers and the factory tables.
#include "tables/ReferenceRecords.h"

#include "platform/Files.h"
#include "platform/Paths.h"

namespace tables {

namespace {
// Converts fixed-length binary records to and from structs, reads whole table files and supplies
// starting contents for two of them. Byte 0 of a record is its flag and the fields follow at fixed
// offsets, so each Decode and its EncodeInto must use the same offsets. ReadTableRecords cuts a
// file into raw records, the typed readers decode them, and LoadBarDiameterList filters the bars
// for the picker. EnsureReferenceTables goes the other way, encoding the factory rows into files
// that hold no record yet.
char FlagOf(const platform::Record& r) { return r.flag(); }

// Starts from a blank record of the type's length. To change a record already read, call
// EncodeInto on it instead, which overwrites only the named fields.
template <class T> platform::Record EncodeNew(const T& t)
{
    platform::Record r(T::Length);
    t.EncodeInto(r);
    return r;
}
} // namespace

RoundBarRecord RoundBarRecord::Decode(const platform::Record& r)
{
    RoundBarRecord b;
    b.Flag = FlagOf(r);
    b.Diameter = r.f32(1);
    b.Weight = r.f32(5);
    // Offsets count from 0. The nine areas start at 9, 13 and so on to 41, and the last ends at
    // byte 44, which fills the 45 bytes of Length.
    for (std::size_t n = 0; n < b.Area.size(); ++n) b.Area[n] = r.f32(9 + 4 * n);
    return b;
}

void RoundBarRecord::EncodeInto(platform::Record& r) const
{
    // Gives the record its full length before the setters write at fixed offsets, whatever size
    // the caller passed.
    r.resize(Length);
    r.setU8(0, static_cast<uint8_t>(Flag));
    r.setF32(1, Diameter);
    r.setF32(5, Weight);
    for (std::size_t n = 0; n < Area.size(); ++n) r.setF32(9 + 4 * n, Area[n]);
}

platform::Record RoundBarRecord::Encode() const { return EncodeNew(*this); }

SpacingRecord SpacingRecord::Decode(const platform::Record& r)
{
    SpacingRecord s;
    s.Flag = FlagOf(r);
    s.Spacing = r.f32(1);
    // Twenty floats from offset 5 to 81, ending at byte 84 of the 85.
    for (std::size_t k = 0; k < s.Areas.size(); ++k) s.Areas[k] = r.f32(5 + 4 * k);
    return s;
}

void SpacingRecord::EncodeInto(platform::Record& r) const
{
    r.resize(Length);
    r.setU8(0, static_cast<uint8_t>(Flag));
    r.setF32(1, Spacing);
    for (std::size_t k = 0; k < Areas.size(); ++k) r.setF32(5 + 4 * k, Areas[k]);
}

platform::Record SpacingRecord::Encode() const { return EncodeNew(*this); }

FillingRecord FillingRecord::Decode(const platform::Record& r)
{
    FillingRecord f;
    f.Flag = FlagOf(r);
    // The text takes bytes 1 to 30, which is why the first float sits at 31. A change of
    // DescriptionWidth would shift every later offset and Length.
    f.Description = r.rawText(1, DescriptionWidth);
    f.Weight = r.f32(31);
    f.BlockWidth = r.f32(35);
    f.BlockHeight = r.f32(39);
    f.BlockLength = r.f32(43);
    f.RibWidth = r.f32(47);
    f.ToppingThickness = r.f32(51);
    return f;
}

void FillingRecord::EncodeInto(platform::Record& r) const
{
    r.resize(Length);
    r.setU8(0, static_cast<uint8_t>(Flag));
    r.setText(1, DescriptionWidth, Description);
    r.setF32(31, Weight);
    r.setF32(35, BlockWidth);
    r.setF32(39, BlockHeight);
    r.setF32(43, BlockLength);
    r.setF32(47, RibWidth);
    // The last float covers bytes 51 to 54, the end of the 55-byte record.
    r.setF32(51, ToppingThickness);
}

platform::Record FillingRecord::Encode() const { return EncodeNew(*this); }

NetIronRecord NetIronRecord::Decode(const platform::Record& r)
{
    NetIronRecord m;
    m.Flag = FlagOf(r);
    m.Diameter = r.f32(1);
    m.SpacingX = r.f32(5);
    m.SpacingY = r.f32(9);
    m.SheetWidth = r.f32(13);
    m.SheetLength = r.f32(17);
    // Stored as a float like the other fields, at bytes 21 to 24.
    m.Welded = r.f32(21);
    return m;
}

void NetIronRecord::EncodeInto(platform::Record& r) const
{
    r.resize(Length);
    r.setU8(0, static_cast<uint8_t>(Flag));
    r.setF32(1, Diameter);
    r.setF32(5, SpacingX);
    r.setF32(9, SpacingY);
    r.setF32(13, SheetWidth);
    r.setF32(17, SheetLength);
    r.setF32(21, Welded);
}

platform::Record NetIronRecord::Encode() const { return EncodeNew(*this); }

// Loads the whole file and cuts it by position alone, as the records have no separators; a wrong
// recordLength would therefore misplace every field after the first record.
std::vector<platform::Record> ReadTableRecords(const std::string& generalFolder, const std::string& fileName, int recordLength)
{
    std::vector<platform::Record> out;
    std::string bytes;
    // A length of 0 or less gives no records and the file is not read.
    if (recordLength <= 0 || !platform::ReadWholeFile(platform::JoinPath(generalFolder, fileName), bytes)) return out;
    long count = platform::RecordCountOf(static_cast<long long>(bytes.size()), recordLength);
    for (long i = 0; i < count; ++i) {
        platform::Record r(static_cast<std::size_t>(recordLength));
        auto from = static_cast<std::size_t>(i) * static_cast<std::size_t>(recordLength);
        // The second test stops at the end of the file. With 100 bytes and a length of 45, the
        // third record gets the 10 bytes from offset 90 and its other 35 stay zero.
        for (std::size_t k = 0; k < static_cast<std::size_t>(recordLength) && from + k < bytes.size(); ++k)
            r.bytes()[k] = static_cast<uint8_t>(bytes[from + k]);
        out.push_back(std::move(r));
    }
    return out;
}

namespace {
// Works for any type with a Length and a static Decode. Records that are not live are kept, so an
// index in the result is the record's place in the file, and callers must test isLive themselves.
template <class T> std::vector<T> ReadAll(const std::string& folder, const char* name)
{
    std::vector<T> out;
    for (const platform::Record& r : ReadTableRecords(folder, name, T::Length)) out.push_back(T::Decode(r));
    return out;
}
} // namespace

std::vector<RoundBarRecord> ReadRoundBarFile(const std::string& f) { return ReadAll<RoundBarRecord>(f, RoundBarFileName); }
std::vector<SpacingRecord> ReadSpacingFile(const std::string& f) { return ReadAll<SpacingRecord>(f, SpacingFileName); }
std::vector<FillingRecord> ReadFillingFile(const std::string& f) { return ReadAll<FillingRecord>(f, FillingFileName); }
std::vector<NetIronRecord> ReadNetIronFile(const std::string& f) { return ReadAll<NetIronRecord>(f, NetIronFileName); }

BarDiameterList LoadBarDiameterList(const std::string& generalFolder)
{
    BarDiameterList list;
    std::vector<RoundBarRecord> bars = ReadRoundBarFile(generalFolder);
    // Taken before the filter below: a file with only dead records gives an empty diameter list
    // but is not reported as an empty catalogue.
    list.catalogueEmpty = bars.empty();
    for (const RoundBarRecord& b : bars) {
        // Written as a negated comparison so that a NaN diameter is skipped too; a test for <= 0
        // would let it through.
        if (!b.isLive() || !(b.Diameter > 0)) continue;
        // Checked after the filter, so skipped records do not count towards the limit.
        if (static_cast<int>(list.diameters.size()) >= MaxBarDiameters) break;
        list.diameters.push_back(b.Diameter);
    }
    return list;
}

std::vector<RoundBarRecord> FactoryRoundBars()
{
    struct Row {
        float d, kg, a1;
    };
    // The loop reads this table and oneBar with the same index, so a bar added here needs its area
    // at the same place there.
    static const Row rows[] = {
        {5, 0.15f, 0.2f},   {6, 0.22f, 0.28f},  {7, 0.3f, 0.38f},   {8, 0.4f, 0.5f},
        {10, 0.62f, 0.79f}, {12, 0.89f, 1.13f}, {14, 1.21f, 1.54f}, {16, 1.58f, 2.01f},
        {18, 2.0f, 2.54f},  {20, 2.47f, 3.14f}, {22, 2.98f, 3.8f},  {24, 3.55f, 4.52f},
        {26, 4.17f, 5.31f}, {28, 4.83f, 6.16f}, {30, 5.55f, 7.07f}, {32, 6.31f, 8.04f},
    };
    // Written through doubles as the table's cells hold them: n times the area of one bar, unrounded.
    static const double oneBar[] = {0.2, 0.28, 0.38, 0.5, 0.79, 1.13, 1.54, 2.01, 2.54, 3.14, 3.8, 4.52, 5.31, 6.16, 7.07, 8.04};
    std::vector<RoundBarRecord> out;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        RoundBarRecord b;
        b.Diameter = rows[i].d;
        b.Weight = rows[i].kg;
        // Multiplied as doubles and rounded to float once: for the 10 mm bar, nine bars give 0.79
        // * 9 = 7.11. The flag keeps its default '1', so the records are live.
        for (int n = 1; n <= 9; ++n) b.Area[static_cast<std::size_t>(n - 1)] = static_cast<float>(oneBar[i] * n);
        out.push_back(b);
    }
    return out;
}

// The areas agree with the area of one bar times the bars in a metre: 6 mm bars at 10 cm are 10
// bars of 0.283 cm2, or 2.83.
std::vector<SpacingRecord> FactorySpacings()
{
    // Spacing (cm), then the area per metre (cm2/m) of 6, 7, 8, 10, 12, 14, 16, 18 and 20 mm bars.
    static const float rows[27][10] = {
    {7.0f, 4.04f, 5.50f, 7.18f, 11.22f, 16.16f, 21.99f, 28.73f, 36.36f, 44.87f},
    {7.5f, 3.77f, 5.13f, 6.70f, 10.47f, 15.08f, 20.52f, 26.81f, 33.93f, 41.88f},
    {8.0f, 3.53f, 4.81f, 6.28f, 9.82f, 14.14f, 19.24f, 25.14f, 31.81f, 39.26f},
    {8.5f, 3.33f, 4.53f, 5.91f, 9.24f, 13.31f, 18.11f, 23.66f, 29.94f, 36.95f},
    {9.0f, 3.14f, 4.28f, 5.59f, 8.73f, 12.57f, 17.10f, 22.34f, 28.28f, 34.90f},
    {9.5f, 2.98f, 4.05f, 5.29f, 8.27f, 11.90f, 16.20f, 21.17f, 26.79f, 33.06f},
    {10.0f, 2.83f, 3.85f, 5.03f, 7.85f, 11.31f, 15.39f, 20.11f, 25.45f, 31.41f},
    {10.5f, 2.69f, 3.67f, 4.79f, 7.48f, 10.77f, 14.66f, 19.15f, 24.24f, 29.91f},
    {11.0f, 2.57f, 3.50f, 4.57f, 7.14f, 10.28f, 13.99f, 18.28f, 23.14f, 28.55f},
    {11.5f, 2.46f, 3.35f, 4.37f, 6.83f, 9.84f, 13.39f, 17.49f, 22.13f, 27.31f},
    {12.0f, 2.36f, 3.21f, 4.19f, 6.54f, 9.42f, 12.83f, 16.76f, 21.21f, 26.17f},
    {12.5f, 2.26f, 3.08f, 4.02f, 6.28f, 9.05f, 12.32f, 16.09f, 20.36f, 25.13f},
    {13.0f, 2.17f, 2.96f, 3.87f, 6.04f, 8.70f, 11.84f, 15.47f, 19.58f, 24.16f},
    {13.5f, 2.09f, 2.85f, 3.72f, 5.82f, 8.38f, 11.40f, 14.90f, 18.85f, 23.27f},
    {14.0f, 2.02f, 2.75f, 3.59f, 5.61f, 8.08f, 11.00f, 14.36f, 18.18f, 22.44f},
    {14.5f, 1.95f, 2.65f, 3.47f, 5.42f, 7.80f, 10.62f, 13.87f, 17.55f, 21.66f},
    {15.0f, 1.89f, 2.57f, 3.35f, 5.24f, 7.54f, 10.26f, 13.41f, 16.97f, 20.94f},
    {15.5f, 1.82f, 2.48f, 3.24f, 5.07f, 7.30f, 9.93f, 12.97f, 16.42f, 20.27f},
    {16.0f, 1.77f, 2.41f, 3.14f, 4.91f, 7.07f, 9.62f, 12.57f, 15.90f, 19.64f},
    {16.5f, 1.71f, 2.33f, 3.05f, 4.76f, 6.85f, 9.33f, 12.19f, 15.42f, 19.04f},
    {17.0f, 1.66f, 2.26f, 2.96f, 4.62f, 6.65f, 9.05f, 11.83f, 14.97f, 18.48f},
    {17.5f, 1.62f, 2.20f, 2.87f, 4.49f, 6.46f, 8.79f, 11.49f, 14.54f, 17.95f},
    {18.0f, 1.57f, 2.14f, 2.79f, 4.36f, 6.28f, 8.55f, 11.17f, 14.14f, 17.46f},
    {18.5f, 1.53f, 2.08f, 2.72f, 4.25f, 6.11f, 8.32f, 10.87f, 13.76f, 16.98f},
    {19.0f, 1.49f, 2.03f, 2.65f, 4.13f, 5.95f, 8.10f, 10.58f, 13.39f, 16.54f},
    {19.5f, 1.45f, 1.97f, 2.58f, 4.03f, 5.80f, 7.89f, 10.31f, 13.05f, 16.11f},
    {20.0f, 1.41f, 1.92f, 2.51f, 3.93f, 5.65f, 7.69f, 10.05f, 12.72f, 15.72f},
    };
    std::vector<SpacingRecord> out;
    for (const auto& row : rows) {
        SpacingRecord s;
        s.Spacing = row[0];
        // Column 0 of a row is the spacing, hence k + 1. Only the first nine of the 20 areas are
        // filled, in the order of FactorySpacingDiameters; the other eleven stay 0.
        for (std::size_t k = 0; k < 9; ++k) s.Areas[k] = row[k + 1];
        out.push_back(s);
    }
    return out;
}

namespace {
// Never replaces a table that already holds a record, so a user's own entries survive repeated
// calls. The result is true both when nothing had to be written and when the write succeeded.
template <class T> bool WriteIfEmpty(const std::string& folder, const char* name, const std::vector<T>& records)
{
    std::string path = platform::JoinPath(folder, name);
    if (platform::RecordCountOf(platform::FileLen(path), T::Length) > 0) return true; // holds at least one record
    std::string bytes;
    for (const T& t : records) {
        platform::Record r = t.Encode();
        // Records are joined without separators, the layout ReadTableRecords expects: 16 bars of
        // 45 bytes make a file of 720 bytes, 27 spacings of 85 bytes one of 2295.
        bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size());
    }
    return platform::WriteFileAtomic(path, bytes);
}
} // namespace

bool EnsureReferenceTables(const std::string& generalFolder)
{
    // Without the folder neither file can be written, so a failure to create it ends here.
    if (!platform::FolderExists(generalFolder) && !platform::MakeFolders(generalFolder)) return false;
    bool ok = WriteIfEmpty(generalFolder, RoundBarFileName, FactoryRoundBars());
    // The call stands before "&& ok" so that the spacing table is still attempted when the bar
    // catalogue failed; the other order would skip it.
    ok = WriteIfEmpty(generalFolder, SpacingFileName, FactorySpacings()) && ok;
    return ok;
}

} // namespace tables
