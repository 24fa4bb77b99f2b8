#include "beams/CaseFiles.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace beams {

namespace {

constexpr std::size_t MomentPointsOffset = 3;
constexpr std::size_t CurvePointsOffset = 2;
constexpr std::size_t JointBlockOffset = 19523;

// A points table as the records hold it: column after column of MaxStations little-endian IEEE floats. Row by
// row, so the table in memory is walked once, in order.
constexpr std::size_t ColumnBytes = 4 * static_cast<std::size_t>(MaxStations);

void PutColumns(uint8_t* columns, const std::array<float, 8>* rows, int n)
{
    for (int p = 0; p < n; ++p)
        for (std::size_t col = 0; col < 8; ++col) {
            uint32_t u;
            std::memcpy(&u, &rows[p][col], 4);
            if constexpr (std::endian::native != std::endian::little) u = __builtin_bswap32(u);
            std::memcpy(columns + col * ColumnBytes + 4 * static_cast<std::size_t>(p), &u, 4);
        }
}

void GetColumns(const uint8_t* columns, std::array<float, 8>* rows, int n)
{
    for (int p = 0; p < n; ++p)
        for (std::size_t col = 0; col < 8; ++col) {
            uint32_t u;
            std::memcpy(&u, columns + col * ColumnBytes + 4 * static_cast<std::size_t>(p), 4);
            if constexpr (std::endian::native != std::endian::little) u = __builtin_bswap32(u);
            std::memcpy(&rows[p][col], &u, 4);
        }
}

// The records are read and written whole (resized to their length), so the columns always fit.
void readPoints(const platform::Record& rec, std::size_t base, CaseCurve& c)
{
    GetColumns(rec.bytes().data() + base, c.Points.data(), MaxStations);
}

void writePoints(platform::Record& rec, std::size_t base, const CaseCurve& c)
{
    PutColumns(rec.bytes().data() + base, c.Points.data(), MaxStations);
}

int recordLength(CaseFile f)
{
    switch (f) {
    case CaseFile::Loads: return structure::BeamRecordLength;
    case CaseFile::Moments: return CaseMomentRecordLength;
    default: return CaseCurveRecordLength;
    }
}

platform::Record readRecord(const std::string& path, int length, int recordNo)
{
    const int no = platform::FreeFile();
    platform::ScopedFile file(no);
    platform::OpenRandom(no, path, length);
    platform::Record rec = platform::GetRecord(no, recordNo);
    file.close();
    rec.resize(static_cast<std::size_t>(length));
    return rec;
}

} // namespace

StationTable CaseCurve::table() const
{
    StationTable t;
    const int n = std::clamp<int>(Count, 0, MaxStations);
    t.rows.assign(Points.begin(), Points.begin() + n);
    return t;
}

void CaseCurve::setTable(const StationTable& t)
{
    const int n = std::min(t.count(), MaxStations);
    Count = static_cast<int16_t>(n);
    std::copy(t.rows.begin(), t.rows.begin() + n, Points.begin());
}

CaseCurve CaseCurve::decodeMoment(const platform::Record& rec)
{
    platform::Record r = rec;
    r.resize(CaseMomentRecordLength);
    CaseCurve c;
    c.Flag = r.rawText(0, 1);
    c.Count = r.i16(1);
    readPoints(r, MomentPointsOffset, c);
    for (std::size_t k = 0; k < c.JointBlock.size(); ++k) c.JointBlock[k] = r.f32(JointBlockOffset + 4 * k);
    return c;
}

CaseCurve CaseCurve::decodeCurve(const platform::Record& rec)
{
    platform::Record r = rec;
    r.resize(CaseCurveRecordLength);
    CaseCurve c;
    c.Count = r.i16(0);
    readPoints(r, CurvePointsOffset, c);
    return c;
}

platform::Record CaseCurve::encodeMoment() const
{
    platform::Record r(CaseMomentRecordLength);
    r.setText(0, 1, Flag);
    r.setI16(1, Count);
    writePoints(r, MomentPointsOffset, *this);
    for (std::size_t k = 0; k < JointBlock.size(); ++k) r.setF32(JointBlockOffset + 4 * k, JointBlock[k]);
    return r;
}

platform::Record CaseCurve::encodeCurve() const
{
    platform::Record r(CaseCurveRecordLength);
    r.setI16(0, Count);
    writePoints(r, CurvePointsOffset, *this);
    return r;
}

std::string CaseFilePath(const std::string& projectPath, CaseFile f)
{
    static const char* names[] = {"LdCases.dat", "CasesT1.dat", "CasesT2.dat", "CasesT3.dat"};
    return platform::JoinPath(projectPath, names[static_cast<int>(f)]);
}

void DeleteCaseFiles(const std::string& projectPath)
{
    for (CaseFile f : {CaseFile::Loads, CaseFile::Moments, CaseFile::Shears, CaseFile::Deflections}) {
        platform::RemoveFile(CaseFilePath(projectPath, f)); // only a file, when there is one
    }
}

structure::BeamRecord ReadCaseBeam(const std::string& projectPath, int caseNo)
{
    return structure::BeamRecord::decode(
        readRecord(CaseFilePath(projectPath, CaseFile::Loads), structure::BeamRecordLength, caseNo));
}

CaseCurve ReadCaseCurve(const std::string& projectPath, CaseFile f, int caseNo)
{
    const platform::Record r = readRecord(CaseFilePath(projectPath, f), recordLength(f), caseNo);
    return f == CaseFile::Moments ? CaseCurve::decodeMoment(r) : CaseCurve::decodeCurve(r);
}

namespace {
// The gathering buffers of the runs, kept from one run to the next: a run's few megabytes are not asked of the
// system (and touched page by page) again at every command.
std::array<std::string, 4>& GatheringBuffers()
{
    static thread_local std::array<std::string, 4> buffers;
    return buffers;
}
} // namespace

CaseFileSet::CaseFileSet(const std::string& projectPath)
{
    pending_.swap(GatheringBuffers());
    for (std::string& b : pending_) b.clear();
    // A file that fails closes those opened before it.
    std::array<platform::ScopedFile, 4> opened;
    for (CaseFile f : {CaseFile::Loads, CaseFile::Moments, CaseFile::Shears, CaseFile::Deflections}) {
        const int no = platform::FreeFile();
        opened[static_cast<std::size_t>(f)].reset(no);
        platform::OpenRandom(no, CaseFilePath(projectPath, f), recordLength(f));
        numbers_[static_cast<std::size_t>(f)] = no;
        // A new run starts from empty files. A file that is empty already is left alone: cutting it would
        // still make some file systems write the whole run out to disk as the file closes.
        if (platform::Lof(no) > 0) platform::TruncateRecords(no, 0);
    }
    for (platform::ScopedFile& file : opened) file.release();
}

CaseFileSet::~CaseFileSet()
{
    for (std::size_t k = 0; k < numbers_.size(); ++k) {
        try {
            flush(k);
        } catch (...) {
            // Only a command that stopped part way gets here (a finished run calls close()); its own error is
            // the one reported, and a destructor must not raise.
        }
        try {
            if (numbers_[k]) platform::Close(numbers_[k]);
        } catch (...) {
            // The same path: the file is closed either way.
        }
    }
    for (std::string& b : pending_) b.clear();
    pending_.swap(GatheringBuffers());
}

void CaseFileSet::flush(std::size_t file)
{
    std::string& block = pending_[file];
    if (block.empty() || !numbers_[file]) return;
    struct Emptied {
        std::string& b;
        ~Emptied() { b.clear(); } // written or failed, the records are not written again
    } emptied{block};
    platform::PutRecordBlock(numbers_[file], firstPending_[file], block);
}

void CaseFileSet::write(CaseFile f, int caseNo, const platform::Record& encoded)
{
    if (caseNo < 1) return platform::PutRecord(numbers_[static_cast<std::size_t>(f)], caseNo, encoded); // refused there
    // As PutRecord writes it: cut to the file's record length or completed with zeros.
    const auto length = static_cast<std::size_t>(recordLength(f));
    std::memcpy(place(f, caseNo), encoded.bytes().data(), std::min(length, encoded.size()));
}

char* CaseFileSet::place(CaseFile f, int caseNo)
{
    const auto k = static_cast<std::size_t>(f);
    const auto length = static_cast<std::size_t>(recordLength(f));
    std::string& block = pending_[k];
    if (!block.empty() && caseNo != firstPending_[k] + static_cast<long>(block.size() / length)) flush(k);
    if (block.empty()) firstPending_[k] = caseNo;
    const std::size_t at = block.size();
    block.resize(at + length, '\0');
    return block.data() + at;
}

void CaseFileSet::close()
{
    for (std::size_t k = 0; k < numbers_.size(); ++k) flush(k);
    for (int& no : numbers_) {
        const int n = no;
        no = 0;
        if (n) platform::Close(n);
    }
}

namespace {

// A station table's record into zeroed bytes of the record's length.
void EncodeCaseTableInto(CaseFile f, const StationTable& t, uint8_t* out)
{
    const bool moment = f == CaseFile::Moments;
    const int n = std::min(t.count(), MaxStations);
    const std::size_t base = moment ? MomentPointsOffset : CurvePointsOffset;
    if (moment) out[0] = '1';
    const auto count = static_cast<uint16_t>(static_cast<int16_t>(n));
    out[moment ? 1 : 0] = static_cast<uint8_t>(count & 0xFF);
    out[moment ? 2 : 1] = static_cast<uint8_t>(count >> 8);
    PutColumns(out + base, t.rows.data(), n);
}

} // namespace

platform::Record EncodeCaseTable(CaseFile f, const StationTable& t)
{
    platform::Record r(static_cast<std::size_t>(f == CaseFile::Moments ? CaseMomentRecordLength : CaseCurveRecordLength));
    EncodeCaseTableInto(f, t, r.bytes().data());
    return r;
}

void CaseFileSet::writeTable(CaseFile f, int caseNo, const StationTable& t)
{
    if (caseNo < 1) return write(f, caseNo, EncodeCaseTable(f, t)); // refused there
    EncodeCaseTableInto(f, t, reinterpret_cast<uint8_t*>(place(f, caseNo)));
}

} // namespace beams
