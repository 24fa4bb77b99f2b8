// Fills a steel quantities store with the bars of 50 slabs of 40 beams each through the beam collector and
// reports the beams placed per second (target: at least 2,000 beams a second on one core, so that a whole project
// is counted again within a second; the rows they store per second beside it), the close that follows counted in:
// while the program holds the store its
// commits go to a log, and closing it (at exit or when another project is opened or made) copies that log into
// the file, up to 16 MB. Then a program killed while it holds a log as long: the first opening after it replays
// the log and puts the file back in its rollback journal, timed against its goal. Each slab's beams are placed on
// a sheet of their own (bar marks per sheet). The beams are what the beam editor leaves: analysed, with their
// required steel, and detailed by the bar generation itself, which writes their bar files and marks their
// records. Not a test: run it by hand, e.g. build/tools/velqo-quantities-bench; it exits with 1 when it misses a
// target or a goal (or a beam is not stored, or a committed row is lost).
#include "beams/BarDetailing.h"
#include "beams/BarRecord.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "beams/SteelCollectors.h"
#include "quantities/SteelQuantities.h"
#include "state/Program.h"
#include "state/Project.h"
#include "app/NewSlab.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "tables/ReferenceRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
// Under callgrind (valgrind --tool=callgrind --instr-atstart=no) only the stored placements are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int slabs = 50, beamsPerSlab = 40;
    QTemporaryDir program, projects;
    state::Program.Path = program.path().toStdString();
    QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
    state::Project.Path = projects.path().toStdString() + "/BENCH.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));
    state::Project.BarMarkNumbering = 2;

    if (!tables::EnsureReferenceTables(state::Program.GeneralPath())) return 1;

    std::printf("Preparing %d slabs of %d beams, detailed by the bar generation, with two stirrup kinds each...\n", slabs,
                beamsPerSlab);
    std::string message;
    beams::DetailingHooks hooks;
    hooks.message = [&message](const std::string& text) { message = text; };
    for (int s = 1; s <= slabs; ++s) {
        const std::string slab = "S" + std::to_string(s);
        if (app::AddNewSlabRecord(slab) != app::NewSlabResult::Added) return 1;
        for (int b = 1; b <= beamsPerSlab; ++b) {
            const std::string name = "B" + std::to_string(b);
            structure::BeamRecord rec = structure::NewStructureRecord(name, structure::SlabMaterials{250, 4200, 2400},
                                                                      structure::SettingsForNewBeam(state::Program.GeneralPath(), 1));
            // Two spans of 500 between 30 cm supports, 25 x 50, as the design leaves them: the steel each span and
            // the middle support need, and where the span moments change sign.
            rec.JointCount = 3;
            rec.Analysed = -1;
            for (int j = 1; j <= 3; ++j) {
                rec.JointCoords(j, 1) = 100 + 500.0f * (j - 1);
                rec.JointKind(j) = structure::JointSupport;
                rec.SupportWidth(j) = 30;
            }
            for (int span = 1; span <= 2; ++span) {
                rec.SpanLength(span) = 500;
                rec.SectionType(span) = static_cast<int16_t>(span);   // types 1 and 2: two stirrup kinds or more
                rec.SectionDims(span, 2) = 25;
                rec.SectionDims(span, 4) = 50;
                rec.SpanSteelRequired(span, 1) = 4.0f + 0.25f * static_cast<float>(b % 8);
                rec.StirrupLegs(span, 1) = 12;
                rec.StirrupDiameter(span, 1) = 8;
                rec.StirrupLength(span, 1) = 140;
            }
            rec.JointSteelRequired(2, 1) = 6.0f + 0.25f * static_cast<float>(b % 8);
            rec.MomentSignPoints(1, 2) = 400;
            rec.MomentSignPoints(2, 1) = 100;
            rec.MomentSignPoints(2, 2) = 500;
            if (!structure::WriteStructure(state::Project.Path, s, b, rec)) return 1;
            state::Project.SlabName = slab;
            state::Project.BeamNo = static_cast<int16_t>(b);
            state::Project.BeamName = name;
            if (beams::GenerateBeamIron(hooks) != 0) {
                std::printf("the bar generation refused %s of %s: %s\n", name.c_str(), slab.c_str(), message.c_str());
                return 1;
            }
        }
    }

    const bool batch = argc > 1 && std::string(argv[1]) == "--batch";
    const std::string store = state::Project.Path + "/Iron.MDB";
    // Places every beam of every slab, slab s on sheet firstSheet + s; the number of beams not stored.
    const auto placeAll = [&](int firstSheet) {
        int failures = 0;
        for (int s = 1; s <= slabs; ++s) {
            state::Project.SheetNo = static_cast<int16_t>(firstSheet + s);
            for (int b = 1; b <= beamsPerSlab; ++b) {
                std::string slab = "S" + std::to_string(s), beam = "B" + std::to_string(b);
                int16_t result = 1;
                beams::SaveBeamIronQnt(state::Project.Path, slab, beam, result);
                failures += result;
            }
        }
        return failures;
    };
    const auto megabytes = [](long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };

    CALLGRIND_START_INSTRUMENTATION;
    const auto start = std::chrono::steady_clock::now();
    timespec cpuStart{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    long long rows = 0;
    int failures = 0;
    {
        quantities::IronStore outer(state::Project.Path);
        if (batch) outer.begin();
        failures = placeAll(0);
        if (batch && !outer.commit()) return 1;
        rows = outer.rowCount();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timespec cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    const double cpuSeconds = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                              static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
    const double placingRate = seconds > 0 ? static_cast<double>(rows) / seconds : 0.0;
    std::printf("%lld rows from %d beams in %.3f s: %.0f rows/s placing (%d beams not stored)\n", rows,
                slabs * beamsPerSlab, seconds, placingRate, failures);
    // On a shared machine the disk's waits vary most: the processor time beside the wall time.
    std::printf("%.3f s of processor time: %.0f rows per processor second; %s\n", cpuSeconds,
                cpuSeconds > 0 ? static_cast<double>(rows) / cpuSeconds : 0.0,
                batch ? "one transaction for every placement" : "one durable transaction per placement, as placing does");
    if (rows == 0) std::printf("no row was stored: nothing was measured\n");

    // What the program's exit (or the next project) does with the store: its log written into the file, timed,
    // and counted in the rate; then the file as it rests.
    const long long logBytes = platform::FileLen(store + "-wal");
    const auto closing = std::chrono::steady_clock::now();
    quantities::CloseIronMdb();
    const double closeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    const bool logLeft = platform::FileExists(store + "-wal") || platform::FileExists(store + "-shm");
    constexpr double target = 2000, closeGoal = 1.0, reopenGoal = 1.0;
    const double rate = seconds + closeSeconds > 0 ? slabs * beamsPerSlab / (seconds + closeSeconds) : 0.0;
    std::printf("closing the store: its log of %.1f MB written into the file in %.3f s (goal %.1f s) %s; Iron.MDB "
                "%lld bytes at rest%s\n",
                megabytes(logBytes), closeSeconds, closeGoal, closeSeconds <= closeGoal ? "ok" : "MISSED",
                static_cast<long long>(platform::FileLen(store)), logLeft ? ", WITH A LOG LEFT BESIDE IT" : "");
    std::printf("placing and closing: %.0f beams/s (target %.0f) %s, %.0f rows/s\n", rate, target,
                rate >= target ? "ok" : "BELOW TARGET", static_cast<double>(rows) / (seconds + closeSeconds));

    // A program killed while it holds a log as long as the run's: every beam placed again on other sheets, each
    // placement committed, and the process killed before it lets the store go.
    const pid_t child = ::fork();
    if (child == 0) {
        const int lost = placeAll(100);
        quantities::IronStore held(state::Project.Path);
        if (lost == 0 && held.rowCount() == 2 * rows) ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    const bool killed = ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const long long killedLog = platform::FileLen(store + "-wal");
    const auto reopening = std::chrono::steady_clock::now();
    long long rowsAfterKill = 0;
    {
        quantities::IronStore first(state::Project.Path);
        rowsAfterKill = first.ok() ? first.rowCount() : -1;
    }
    const double reopenSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - reopening).count();
    const auto closingAgain = std::chrono::steady_clock::now();
    quantities::CloseIronMdb();
    const double closeAgainSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - closingAgain).count();
    const bool restedAfterKill = !platform::FileExists(store + "-wal") && !platform::FileExists(store + "-shm");
    const bool whole = killed && rowsAfterKill == 2 * rows;
    std::printf("first opening after a kill: a log of %.1f MB replayed in %.3f s (goal %.1f s) %s, letting the store "
                "go %.3f s; %lld of %lld rows%s%s\n",
                megabytes(killedLog), reopenSeconds, reopenGoal, reopenSeconds <= reopenGoal ? "ok" : "MISSED",
                closeAgainSeconds, rowsAfterKill, 2 * rows, whole ? "" : ", NOT WHOLE",
                restedAfterKill ? "" : ", A LOG LEFT BESIDE IT");

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %ld KB\n", usage.ru_maxrss);
    return failures == 0 && rows > 0 && rate >= target && !logLeft && closeSeconds <= closeGoal && whole &&
                   restedAfterKill && reopenSeconds <= reopenGoal
               ? 0
               : 1;
}
