#pragma once
// Analysis and flexural design of one continuous beam or rib stored in a slab's BEAMS.<n> file, without any
// window. The beam editor's analysis command and design button, and the beam report (off screen), drive it:
//
//   beams::BeamJob job;                         // where the beam is, texts, code, and the user's answers
//   job.beamsFileNo = openBeamsFile; job.beamNo = state::Project.BeamNo; job.projectPath = state::Project.Path;
//   job.slabName = state::Project.SlabName; job.calculationCode = CalculationCode;
//   job.prompts = beams::LoadBeamPrompts();     // GNRL lines 504..643 as prompts 1..140
//   job.hooks.message = ...; job.hooks.chooseCase = ...; job.hooks.pickOption = ...;
//   beams::BeamEngine engine(job);
//   engine.analyse();   // the analysis command; designs at once when the user picks a case
//   engine.design();    // the design button
//   engine.close();     // when the window closes: deletes the case files of a multi-case beam
//
// Each command reads the beam record, works on it in memory and writes it once at its end, so a failure part way
// leaves the stored record as it was. The case files (LdCases.dat, CasesT1..3.dat) are opened once per command and
// written case by case; the calculation sheets (TMPDIR/<slab>_<beam>.Analy1 / .Analy) once per command (the
// analysis sheet of a multi-case run is the one of its last solved case).
#include "beams/CaseFiles.h"
#include "beams/Ordinates.h"
#include "beams/SectionDesign.h"
#include "beams/Stiffness.h"
#include "shell/Slot.h"
#include "state/Prompts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beams {

// Answers of the user (or of a test). Missing hooks: every case goes on, options cancel; a message is not dropped:
// the missing box is told (once per engine) and the text goes to the message channel (shell::TellUser).
struct BeamHooks {
    shell::Slot<void(const std::string& text)> message{"beamMessage"};  // an OK-only message box
    // After each generated load case: 1 "&Next case", 2 "&Design this case", 3 "&Finish all cases".
    std::function<int(int caseNumber)> chooseCase;
    // After each generated load case is solved, before chooseCase (also when no dialog is asked): the case's
    // record; momentTable(), shearTable() and deflectionTable() then hold the case.
    std::function<void(int caseNumber, const structure::BeamRecord& caseBeam)> caseSolved;
    // The option dialog: returns the option chosen (1-based), 0 when cancelled.
    std::function<int(const std::string& text, const std::vector<std::string>& options, int defaultOption)> pickOption;
};

struct BeamJob {
    int beamsFileNo = 0;          // the slab's open BEAMS.<n>
    long beamNo = 0;              // record of the beam
    std::string projectPath;      // case files here; sheets in projectPath/state::Program.TmpDirName
    std::string slabName;         // as stored (the analysis sheet prints it untrimmed)
    int calculationCode = 1;
    state::PromptArray prompts;          // prompts 1..140 = GNRL lines 504..643
    BeamHooks hooks;
};

// GNRL lines 504..643 of the current language.
state::PromptArray LoadBeamPrompts();

// The case dialog's title for generated load case caseNumber (2, 3, ...) of a beam of spanCount spans: the case
// number and where the live load stands, e.g. "Load case 4: live load on span 2".
std::string LoadCaseTitle(int caseNumber, int spanCount, const state::PromptArray& prompts);

// GNRL lines the analysis reads beyond the window's prompt list.
namespace analysis_prompts {
constexpr int TooManyStations = 1634;   // the beam needs more 5 cm result points than a case record keeps (%1, %2)
} // namespace analysis_prompts

enum class AnalysisStatus {
    NoJoints,          // nothing done
    TooFewRestraints,  // prompt 94, record unchanged
    BadSpanData,       // prompts 95/96, stored not analysed
    TooManyStations,   // GNRL line analysis_prompts::TooManyStations, the beam is too long for the case records;
                       // stored not analysed
    NoLoads,           // prompt 97, stored not analysed
    FileError,         // a file could not be written; the beam record is unchanged
    Analysed,
};

enum class DesignStatus { NotRun, NotAnalysed, BackToEditor, Cancelled, Designed, FileError };

// How a design treats a section over its capacity: Interactive tells the user and asks (back to the editor, or
// compression steel); OffScreen (the beam report) asks nothing and designs plainly.
enum class DesignMode { Interactive, OffScreen };

struct DesignOutcome {
    DesignStatus status = DesignStatus::NotRun;
    // Set when the user went back to the editor from the capacity check: false, the long-time deflection check
    // is no longer due. Empty leaves the analysis's answer standing.
    std::optional<bool> longDeflectionDue;
    bool withCompressionSteel = false;
    std::vector<int> failingSpans, failingJoints;  // over capacity (the check)
    std::vector<std::string> sectionsThatFail;      // no steel can be computed ("span 2", "joint 3")
    // What the design pictures show: element k - 1 belongs to span k (1..n) or joint k (1..n + 1). Filled once
    // the capacities are known (also when the user goes back to the editor); empty before.
    std::vector<double> jointMoment;                 // design moment of each joint, kg.cm, hogging positive
    std::vector<double> spanCapacity, jointCapacity; // MCD, t.m
    std::vector<int> spanPass, jointPass;            // 1 within the capacity, 0 over it
    std::vector<double> spanAs, spanAsComp, jointAs, jointAsComp;  // cm2 of the designed sections
    std::vector<int> spanDesigned, jointDesigned;    // 1 where steel was designed
};

struct AnalysisOutcome {
    AnalysisStatus status = AnalysisStatus::NoJoints;
    int chosenCase = 0;   // record number of the picked case, 0 none
    int lastCase = 0;
    int shownCase = 0;    // chosen, else last
    bool designed = false;
    DesignOutcome design;
    // Whether the shear design's OK goes on to the long-time deflection check: true when a multi-case run found
    // spans under the minimum depth, false once a case was solved otherwise (or the design that followed went
    // back to the editor). Empty when the run stopped before solving any case: the earlier answer stands.
    std::optional<bool> longDeflectionDue;
};

class BeamEngine {
public:
    explicit BeamEngine(BeamJob job);

    AnalysisOutcome analyse();
    DesignOutcome design(DesignMode mode = DesignMode::Interactive);
    // What the window does as it closes: the case files of a multi-case beam are deleted.
    void close();

    // Results of the last run for the diagrams: the station tables of the last solved case (moments, shears,
    // deflections), of the picked case or of the envelope after a multi-case run.
    const StationTable& momentTable() const { return moments_; }
    const StationTable& shearTable() const { return shears_; }
    const StationTable& deflectionTable() const { return deflections_; }
    const std::vector<float>& spanMidX() const { return spanMidX_; }
    const BeamModel& model() const { return model_; }
    const CaseSolution& lastSolution() const { return solution_; }
    int chosenCase() const { return chosenCase_; }
    int lastCase() const { return lastCase_; }
    int shownCase() const { return chosenCase_ ? chosenCase_ : lastCase_; }
    // The path of the last analysis sheet written.
    const std::string& analysisSheetPath() const { return sheetPath_; }

private:
    struct CaseRun;
    std::string prompt(int k) const;
    void message(const std::string& text) const;
    // Reads the beam record once per command; writeBeam encodes onto the bytes read (keeping what no field names)
    // and writes them in place.
    structure::BeamRecord readBeam();
    void writeBeam(const structure::BeamRecord& rec);
    AnalysisOutcome analyseStored(structure::BeamRecord& rec);
    // Solves one case; a case of a multi-case run (files given) has its four records encoded once, in their
    // places in the open case files, and its analysis sheet left to the end of the run.
    bool solveCase(structure::BeamRecord& rec, int caseNumber, int loadMode, CaseFileSet* files = nullptr);
    void runCases(structure::BeamRecord& base, AnalysisOutcome& out);
    void depthCheck(structure::BeamRecord& rec, const StationTable& deflections, bool runCheck, bool raiseFlag);
    DesignOutcome designStored(structure::BeamRecord& rec, DesignMode mode);

    BeamJob job_;
    BeamModel model_;
    CaseSolution solution_;
    StationTable moments_, shears_, deflections_;
    std::vector<float> spanMidX_;
    int chosenCase_ = 0, lastCase_ = 0;
    int loadMode_ = 1;
    // The long-time deflection answer of the command in progress (see AnalysisOutcome::longDeflectionDue).
    std::optional<bool> longDeflection_;
    std::string sheetPath_;
    // The analysis sheet as last written (and where), for the design's calculation sheet without reading it back.
    void keepSheet(std::string text);
    std::string sheetText_, sheetTextPath_;
    platform::Record storedBytes_;                 // the beam record as read by the command
    platform::Record caseLoads_; // the loads record of the last case written
};

// Record-level steps the engine is made of, usable on their own.
// Moment results of a solved case: clears the moment result fields, stores the extreme moment of each span with
// its position, the zero points and the joint moments (JointMoments 1..3, the minimum end moment at a hinged
// end support with the hogging sign).
StationTable StoreCaseMoments(structure::BeamRecord& rec, const CaseSolution& sol, std::vector<float>* spanMidX);
// Shear results: SpanShears (design shears at the critical sections) and SupportShears (either side of each joint).
StationTable StoreCaseShears(structure::BeamRecord& rec, const CaseSolution& sol, int calculationCode);
// Marks of a moment table stored into the record: extreme moments of the spans and the zero points.
void StoreMomentMarks(structure::BeamRecord& rec, const StationTable& t);
// Marks of a deflection table stored into the record: peak position and value, zero point.
void StoreDeflectionMarks(structure::BeamRecord& rec, const StationTable& t);
// Spans shallower than the minimum depth of their end conditions: the message lines, empty when none.
std::vector<std::string> ShallowSpans(const structure::BeamRecord& rec, const StationTable& deflections);
// The message that lists them ("Depth less than code requirement in span(s)" ... "Check long time deflection !").
std::string DepthMessage(const std::vector<std::string>& shallowSpanLines);

// Rebuilds the markers of an envelope record (zero points, span extremes, span ends and the span columns);
// returns the local x of each span's smallest value when it is not a span end (-1 otherwise).
std::vector<float> MarkEnvelope(CaseCurve& env, const structure::BeamRecord& rec);
// What the moment envelope stores: extreme sagging and hogging moments at each span's peak, the zero points of
// both envelopes.
void StoreEnvelopeMarks(structure::BeamRecord& rec, const StationTable& env);

} // namespace beams
