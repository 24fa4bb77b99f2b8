// Benchmark of the beam engine (a program of its own, not a test). Beams are generated into a temporary project
// and run through the engine as the beam editor window runs them (analysis command, design button, closing).
// Per beam kind it prints:
//   solve     the in-memory work alone: model, factoring, fixed-end forces, solution and the three station tables
//             (for the pattern run: of all its cases);
//   command   one analysis and design command of a single load case, with its files;
//   pattern   the dead/live pattern run with the envelope (no case dialog), with its files;
//   sheets    the command's two calculation sheets alone, made and checked against their files (30 spans);
// each with its ratio to the in-memory solve, and then a whole project (50 slabs x 40 beams of 2-12 spans, mixed
// load modes) analysed and designed beam by beam. Targets on one core, Release build: command within 3x solve,
// 30-span pattern within 10x solve, project under 2 s. Last, the detailing (arrangement search and bars laid) of a
// beam designed under its loads and under 2.5 and 10 times them, where the search tries the most arrangements: a
// figure to hold, with no target.
// Run: build/tools/velqo-beam-engine-bench [repeats]
#include "beams/BarDetailing.h"
#include "beams/BarUtils.h"
#include "beams/BeamEngine.h"
#include "beams/CalcSheets.h"
#include "beams/SheetFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "structure/BeamSettings.h"
#include "tables/ReferenceRecords.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using structure::BeamRecord;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A beam of n spans of length L (cm), 25 x 60, hinged supports of 20 cm, dead and live uniform loads on every
// span and a point load on every other span; loadMode 1 uses the total part only.
BeamRecord MakeBeam(int n, float L, int loadMode, unsigned serial = 1)
{
    BeamRecord b;
    b.Flag = "1";
    b.Name = "B" + std::to_string(serial);
    b.Kind = 1;
    b.LoadMode = static_cast<int16_t>(loadMode);
    b.ConcreteStrength = 250;
    b.SteelStrength(1) = 3600;
    b.SteelStrength(2) = 2400;
    b.Settings = structure::BeamFactoryDefaults(1);
    b.JointCount = static_cast<int16_t>(n + 1);
    float x = 50;
    for (int j = 1; j <= n + 1; ++j) {
        b.JointCoords(j, 1) = x;
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 20;
        b.JointName(j) = "C-" + std::to_string(j);
        if (j <= n) {
            b.SpanLength(j) = L;
            b.SectionType(j) = 1;
            b.SectionDims(j, 2) = 25;
            b.SectionDims(j, 4) = 60;
            x += L;
        }
    }
    for (int s = 1; s <= n; ++s) {
        const float w = 15.0f + static_cast<float>((serial * 7 + static_cast<unsigned>(s) * 3) % 20);
        b.SpanLoadKinds(s, structure::SlotUniform) = structure::LoadUniform;
        if (loadMode == 1) {
            b.SpanLoads(s, structure::SlotUniform, structure::LoadTotal) = w;
        } else {
            b.SpanLoads(s, structure::SlotUniform, structure::LoadDead) = w;
            b.SpanLoads(s, structure::SlotUniform, structure::LoadLive) = w / 2;
        }
        if (s % 2 == 0) {
            b.SpanLoadKinds(s, structure::SlotPoint1) = structure::LoadPoint;
            b.SpanLoadPositions(s, structure::SlotPoint1) = L / 3;
            if (loadMode == 1) {
                b.SpanLoads(s, structure::SlotPoint1, structure::LoadTotal) = 1500;
            } else {
                b.SpanLoads(s, structure::SlotPoint1, structure::LoadDead) = 1000;
                b.SpanLoads(s, structure::SlotPoint1, structure::LoadLive) = 500;
            }
        }
    }
    return b;
}

// The longest span (whole 5 cm steps) for which n spans keep within the 610 result points of a case record.
float LongestSpan(int n) { return 5.0f * static_cast<float>(610 / n - 1); }

// The cases of a pattern run of n spans: dead, each span, each adjacent pair (3 spans and more), all.
int PatternCases(int n) { return 1 + n + (n >= 3 ? n - 1 : 0) + 1; }

// The in-memory work of `cases` load cases of the beam (the loads as stored; the work does not depend on them).
double SolveSeconds(const BeamRecord& stored, int cases, int repeats)
{
    BeamRecord rec = stored;
    if (rec.LoadMode != 1)
        for (int s = 1; s <= rec.spanCount(); ++s)
            for (int k = 1; k <= 4; ++k)
                rec.SpanLoads(s, k, structure::LoadTotal) =
                    rec.SpanLoads(s, k, structure::LoadDead) + rec.SpanLoads(s, k, structure::LoadLive);
    double best = 1e9;
    std::size_t sink = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = Clock::now();
        beams::BeamModel m = beams::BuildBeamModel(rec);
        beams::AssembleAndFactor(m);
        for (int c = 0; c < cases; ++c) {
            beams::CaseSolution s;
            beams::ComputeFixedEndForces(rec, m, s);
            beams::SolveCase(m, s);
            sink += static_cast<std::size_t>(beams::CalcMomentOrdinates(rec, s).count());
            sink += static_cast<std::size_t>(beams::CalcShearOrdinates(rec, s).count());
            sink += static_cast<std::size_t>(beams::CalcDeflectionOrdinates(rec, m, s).count());
        }
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    if (sink == 1) std::puts("");
    return best;
}

struct Project {
    QTemporaryDir dir;
    int beamsFile = 0;
    Project()
    {
        state::Project.Path = dir.path().toStdString();
        state::Program.TmpDirName = "TMPDIR";
        QDir(dir.path()).mkpath(QStringLiteral("TMPDIR"));
    }
    ~Project() { platform::CloseAll(); }
    void openSlab(int slab)
    {
        if (beamsFile) platform::Close(beamsFile);
        beamsFile = platform::FreeFile();
        platform::OpenRandom(beamsFile, state::Project.Path + "/BEAMS." + std::to_string(slab), BeamRecord::Length);
    }
};

// The window's job for a beam: every case goes on, the capacity check designs with compression steel.
beams::BeamJob WindowJob(const Project& p, long beamNo, const std::string& slab, const state::PromptArray& prompts)
{
    beams::BeamJob job;
    job.beamsFileNo = p.beamsFile;
    job.beamNo = beamNo;
    job.projectPath = state::Project.Path;
    job.slabName = slab;
    job.calculationCode = 1;
    job.prompts = prompts;
    job.hooks.message = [](const std::string&) {};
    job.hooks.chooseCase = [](int) { return 3; };
    job.hooks.caseSolved = [](int, const BeamRecord&) {};
    job.hooks.pickOption = [](const std::string&, const std::vector<std::string>&, int) { return 2; };
    return job;
}

// One command as the window runs it: analyse, design, close (which deletes the case files of a pattern run).
double CommandSeconds(Project& p, const BeamRecord& beam, const state::PromptArray& prompts, int repeats, bool& ok)
{
    p.openSlab(1);
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
        platform::PutRecord(p.beamsFile, 1, beam.toRecord());
        const auto t0 = Clock::now();
        beams::BeamEngine engine(WindowJob(p, 1, "S1", prompts));
        const auto a = engine.analyse();
        const auto d = engine.design();
        engine.close();
        best = std::min(best, Seconds(t0, Clock::now()));
        ok = ok && a.status == beams::AnalysisStatus::Analysed && d.status == beams::DesignStatus::Designed;
    }
    return best;
}

// The calculation sheets of the command just run, alone: the analysis sheet made and checked against its file,
// the design sheet made and the calculation sheet checked, as the command does when nothing changed.
double SheetSeconds(const Project& p, const state::PromptArray& prompts, int repeats, bool& same)
{
    const BeamRecord rec = BeamRecord::decode(platform::GetRecord(p.beamsFile, 1));
    beams::BeamModel m = beams::BuildBeamModel(rec);
    beams::AssembleAndFactor(m);
    beams::CaseSolution s;
    beams::ComputeFixedEndForces(rec, m, s);
    beams::SolveCase(m, s);
    const std::string analy1 = beams::CalculationSheetPath(state::Project.Path, "S1", rec.Name, ".Analy1");
    const std::string analy = beams::CalculationSheetPath(state::Project.Path, "S1", rec.Name, ".Analy");
    std::string before, after;
    platform::ReadWholeFile(analy1, before);
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = Clock::now();
        const std::string text = beams::WriteAnalysisSheet(analy1, "S1", rec, m, s, prompts);
        beams::WriteCalculationSheetAfter(analy, text, beams::DesignSheetText(rec, prompts));
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    // The same sheet as the command's: what was timed is the command's own check of an unchanged file.
    same = platform::ReadWholeFile(analy1, after) && after == before;
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    state::PromptArray prompts(141);
    for (int k = 1; k <= 140; ++k) prompts[static_cast<std::size_t>(k)] = "Prompt " + std::to_string(k);
    Project project;
    bool ok = true;

    std::printf("Beam engine benchmark (best of %d runs; times in ms)\n", repeats);
    std::printf("%-28s %6s %10s %10s %7s %10s %10s %7s\n", "beam", "cases", "solve 1", "command", "x", "solve all",
                "pattern", "x");
    struct Kind {
        const char* name;
        int spans;
        float L;
    };
    // 30 spans of 80 cm hold 510 stations, near the 610 a case record keeps.
    const Kind kinds[] = {{"2 spans of 500 cm", 2, 500}, {"6 spans of 450 cm", 6, 450},
                          {"12 spans of 240 cm", 12, 240}, {"30 spans of 80 cm", 30, 80}};
    double pattern30 = 0, solve30 = 0, command30 = 0, solve30one = 0, sheets30 = 0;
    bool sheetsSame = false;
    for (const Kind& k : kinds) {
        const BeamRecord single = MakeBeam(k.spans, k.L, 1);
        const BeamRecord pattern = MakeBeam(k.spans, k.L, 3);
        const int cases = PatternCases(k.spans);
        const double s1 = SolveSeconds(single, 1, repeats * 5);
        const double c1 = CommandSeconds(project, single, prompts, repeats, ok);
        const double sAll = SolveSeconds(pattern, cases, repeats);
        const double cAll = CommandSeconds(project, pattern, prompts, repeats, ok);
        std::printf("%-28s %6d %10.3f %10.3f %7.1f %10.3f %10.3f %7.1f\n", k.name, cases, s1 * 1e3, c1 * 1e3, c1 / s1,
                    sAll * 1e3, cAll * 1e3, cAll / sAll);
        if (k.spans == 30) {
            CommandSeconds(project, single, prompts, 1, ok); // the single case's sheets and record again
            sheets30 = SheetSeconds(project, prompts, repeats * 5, sheetsSame);
            solve30one = s1;
            command30 = c1;
            solve30 = sAll;
            pattern30 = cAll;
        }
    }

    // A whole project: 50 slabs of 40 beams of 2..12 spans, load modes 1, 2 and 3 in turn.
    const int slabs = 50, beamsPerSlab = 40;
    std::vector<std::vector<BeamRecord>> beams(slabs);
    for (int s = 0; s < slabs; ++s)
        for (int b = 0; b < beamsPerSlab; ++b) {
            const unsigned serial = static_cast<unsigned>(s * beamsPerSlab + b + 1);
            const int n = 2 + static_cast<int>(serial % 11);
            const float L = std::min(250.0f + 50.0f * static_cast<float>(serial % 7), LongestSpan(n));
            beams[static_cast<std::size_t>(s)].push_back(MakeBeam(n, L, 1 + static_cast<int>(serial % 3), serial));
        }
    for (int s = 0; s < slabs; ++s) {
        project.openSlab(s + 1);
        for (int b = 0; b < beamsPerSlab; ++b)
            platform::PutRecord(project.beamsFile, b + 1, beams[static_cast<std::size_t>(s)][static_cast<std::size_t>(b)].toRecord());
    }
    // The first pass makes every beam's sheets; the second is the engineer's re-analysis of the whole project.
    int analysed = 0, designed = 0;
    auto runProject = [&] {
        analysed = designed = 0;
        const auto t0 = Clock::now();
        for (int s = 0; s < slabs; ++s) {
            project.openSlab(s + 1);
            const std::string slabName = "S" + std::to_string(s + 1);
            for (int b = 0; b < beamsPerSlab; ++b) {
                beams::BeamEngine engine(WindowJob(project, b + 1, slabName, prompts));
                analysed += engine.analyse().status == beams::AnalysisStatus::Analysed;
                designed += engine.design().status == beams::DesignStatus::Designed;
                engine.close();
            }
        }
        return Seconds(t0, Clock::now());
    };
    const double firstSeconds = runProject();
    std::printf("\nproject: %d slabs x %d beams, first analysis (every sheet made): %d analysed, %d designed in %.3f s\n",
                slabs, beamsPerSlab, analysed, designed, firstSeconds);
    // Best of three, as the times above are best of several runs.
    double projectSeconds = 1e9;
    for (int r = 0; r < 3; ++r) projectSeconds = std::min(projectSeconds, runProject());
    std::printf("project: re-analysis (best of 3): %d analysed, %d designed in %.3f s\n", analysed, designed,
                projectSeconds);

    // The detailing of 4 spans of 600 cm, as designed under their loads and under heavier ones.
    const std::string general = state::Project.Path + "/GENERAL";
    QDir().mkpath(QString::fromStdString(general));
    tables::EnsureReferenceTables(general);
    beams::BarList catalogue;
    beams::ReadRoundBars(general, catalogue);
    std::printf("\ndetailing of 4 spans of 600 cm, 25 x 60 (best of 3):");
    for (const float factor : {1.0f, 2.5f, 10.0f}) {
        BeamRecord heavy = MakeBeam(4, 600, 1);
        for (int sp = 1; sp <= 4; ++sp)
            for (int slot = 1; slot <= 4; ++slot)
                for (int part = 1; part <= 3; ++part) heavy.SpanLoads(sp, slot, part) *= factor;
        CommandSeconds(project, heavy, prompts, 1, ok);
        const BeamRecord designed = BeamRecord::decode(platform::GetRecord(project.beamsFile, 1));
        double best = 1e9;
        std::size_t bars = 0;
        for (int r = 0; r < 3; ++r) {
            const auto t0 = Clock::now();
            bars = beams::DetailBeamFitted(designed, catalogue, 0, 1).bars.size();
            best = std::min(best, Seconds(t0, Clock::now()));
        }
        std::printf("  loads x %.1f: %.3f s (%zu bars)", static_cast<double>(factor), best, bars);
    }
    std::printf("\n");

    std::printf("\ntargets:\n");
    std::printf("  single-case command of 30 spans within 3x its solve:   %6.2fx  %s\n", command30 / solve30one,
                command30 <= 3 * solve30one ? "met" : "NOT MET");
    std::printf("    of that, its two calculation sheets alone:             %6.2fx  (%.3f ms%s)\n", sheets30 / solve30one,
                sheets30 * 1e3, sheetsSame ? "" : ", not the command's own sheet");
    std::printf("    the command without its sheets:                       %6.2fx\n", (command30 - sheets30) / solve30one);
    std::printf("  30-span pattern run within 10x its cases' solve:       %6.2fx  %s\n", pattern30 / solve30,
                pattern30 <= 10 * solve30 ? "met" : "NOT MET");
    std::printf("  2,000-beam project re-analysed under 2 s:              %6.3f s %s\n", projectSeconds,
                projectSeconds < 2 ? "met" : "NOT MET");
    if (!ok || analysed != slabs * beamsPerSlab) std::printf("\nsome runs did not end analysed and designed\n");
    return ok ? 0 : 1;
}
