#pragma once
// The scratch files of a multi-case analysis in the project folder: LdCases.dat (one beam record per load case),
// CasesT1.dat (moments, CaseMomentRecord), CasesT2.dat (shears) and CasesT3.dat (deflections, CaseCurveRecord).
// Record n of every file belongs to case n; cases start at 2; record 1 holds the picked case or the envelope.
#include "beams/Ordinates.h"
#include "platform/Record.h"

#include <array>
#include <string>

namespace beams {

constexpr int CaseMomentRecordLength = 19895;
constexpr int CaseCurveRecordLength = 19522;

// One curve of up to 610 points with 8 columns (the station table layout). The moment record also has a flag
// and a reserved joint block (31 x 3), kept as read.
struct CaseCurve {
    std::string Flag = " ";   // moment record only: "1" once written
    int16_t Count = 0;
    std::vector<std::array<float, 8>> Points = std::vector<std::array<float, 8>>(MaxStations); // 610 rows
    std::array<float, 93> JointBlock{};                                                       // moment record only

    float& at(int p, int c) { return Points[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(c - 1)]; }
    float at(int p, int c) const { return Points[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(c - 1)]; }
    // The first Count points as a station table (Count limited to 0..610).
    StationTable table() const;
    // Sets the count and points 1..n from a table (at most 610 rows); the rows above stay as they were.
    void setTable(const StationTable& t);

    static CaseCurve decodeMoment(const platform::Record& rec);
    static CaseCurve decodeCurve(const platform::Record& rec);
    platform::Record encodeMoment() const;
    platform::Record encodeCurve() const;
};

enum class CaseFile { Loads, Moments, Shears, Deflections };

std::string CaseFilePath(const std::string& projectPath, CaseFile f);
// Deletes the four files when they exist (what a new multi-case run and the closing of the beam window do).
void DeleteCaseFiles(const std::string& projectPath);

// Record reads by case number; each opens and closes its file (for a look at one record; a run of cases writes
// through CaseFileSet). A missing record reads as empty.
structure::BeamRecord ReadCaseBeam(const std::string& projectPath, int caseNo);
CaseCurve ReadCaseCurve(const std::string& projectPath, CaseFile f, int caseNo);

// The four case files of one command, each opened once (created when missing, emptied when not: what deleting
// them before the run did) and closed together, also when the command fails part way. Records come as bytes
// already encoded; each file's consecutive records reach it in one write, all of them by the close (the
// destructor writes what is left, quietly, as a command that stops part way leaves its cases so far).
class CaseFileSet {
public:
    explicit CaseFileSet(const std::string& projectPath);
    ~CaseFileSet();
    CaseFileSet(const CaseFileSet&) = delete;
    CaseFileSet& operator=(const CaseFileSet&) = delete;

    void write(CaseFile f, int caseNo, const platform::Record& encoded);
    // A station table's record (as EncodeCaseTable gives it), encoded in its place.
    void writeTable(CaseFile f, int caseNo, const StationTable& t);
    // Closes the four files; a failure to close is raised (the destructor closes quietly).
    void close();

private:
    void flush(std::size_t file);
    char* place(CaseFile f, int caseNo); // the zeroed bytes of the record in its file's run

    std::array<int, 4> numbers_{};
    // Each file's run of records from firstPending_ on, gathered and written in one go: at the close, or when a
    // record outside the run comes (a run of cases writes cases 2, 3, ... and then record 1).
    std::array<std::string, 4> pending_{};
    std::array<long, 4> firstPending_{};
};

// The record of a case's station table as its file stores it: the moment record flagged written, the others
// with their count and points; rows above the table are zero.
platform::Record EncodeCaseTable(CaseFile f, const StationTable& t);

} // namespace beams
