// Benchmark of the beam editor window run off screen on a beam of 30 spans of 80 cm with a uniform and a
// concentrated load on every span: the analysis and the design from the window, then the full-view command,
// which redraws the structure picture and the four diagrams. The target is a redraw of all pictures within a
// 60 Hz frame (16 ms); an optimised build that misses it exits non-zero. Run: build/tools/velqo-beam-editor-bench
// [redraws]
#include "beams/forms/BmDesign.h"
#include "platform/Files.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "structure/SlabRecord.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
// The processor time of this process: on a machine shared with other work it is what the redraw itself costs.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int redraws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    QTemporaryDir dir;
    state::Project.Path = dir.path().toStdString();
    state::Program.TmpDirName = "TMPDIR";
    QDir(dir.path()).mkpath(QStringLiteral("TMPDIR"));

    structure::SlabRecord slab;
    slab.Flag = '1';
    slab.Name = "S1";
    const int n = platform::FreeFile();
    platform::OpenRandom(n, state::Project.Path + "/CIELS.DAT", structure::SlabRecord::Length);
    platform::PutRecord(n, 1, slab.toRecord());
    platform::Close(n);
    state::Project.SlabName = "S1";
    state::Project.SlabNo = 1;
    state::Project.BeamNo = 1;

    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = "B30";
    b.Kind = 1;
    b.LoadMode = 1;
    b.ConcreteStrength = 250;
    b.SteelStrength(1) = 3600;
    b.SteelStrength(2) = 2400;
    b.Settings = structure::BeamFactoryDefaults(1);
    b.JointCount = 31;
    for (int j = 1; j <= 31; ++j) {
        b.JointCoords(j, 1) = 50 + 80.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 20;
        b.JointName(j) = "C-" + std::to_string(j);
    }
    for (int i = 1; i <= 30; ++i) {
        b.SpanLength(i) = 80;
        b.SpanLine(i, 1) = b.JointCoords(i, 1) + 10;
        b.SpanLine(i, 3) = b.JointCoords(i + 1, 1) - 10;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 50;
        b.SpanLoadKinds(i, structure::SlotUniform) = structure::LoadUniform;
        b.SpanLoads(i, structure::SlotUniform, structure::LoadTotal) = 20;
        b.SpanLoadKinds(i, 1) = structure::LoadPoint;
        b.SpanLoads(i, 1, structure::LoadTotal) = 1000;
        b.SpanLoadPositions(i, 1) = 40;
    }
    if (!structure::WriteStructure(state::Project.Path, 1, 1, b)) {
        std::fprintf(stderr, "could not write the beam\n");
        return 1;
    }

    beams::forms::BmDesign w;
    if (!w.START()) {
        std::fprintf(stderr, "the window did not start\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    w.Connect();
    const double analyse = t.nsecsElapsed() / 1e6;
    t.restart();
    w.cont_ast_Click();
    const double design = t.nsecsElapsed() / 1e6;
    t.restart();
    double cpu = CpuMs();
    for (int k = 0; k < redraws; ++k) w.Command3D1_Click();
    const double redraw = t.nsecsElapsed() / 1e6 / redraws;
    const double redrawCpu = (CpuMs() - cpu) / redraws;
    t.restart();
    for (int k = 0; k < redraws; ++k) w.editor()->RedrawStructure(5);
    const double structureOnly = t.nsecsElapsed() / 1e6 / redraws;
    std::printf("analysed: %s, designed: %s\n", w.beam().Analysed == -1 ? "yes" : "no",
                w.lastDesign().status == beams::DesignStatus::Designed ? "yes" : "no");
    std::printf("analysis %.1f ms, design %.1f ms, redraw of the structure and four diagrams %.2f ms (%.2f ms CPU; "
                "target 16), of the structure alone %.2f ms\n",
                analyse, design, redraw, redrawCpu, structureOnly);
    const bool met = redraw < 16;
    std::printf("redraw goal under 16 ms: %s\n", met ? "met" : "MISSED");
#if defined(__OPTIMIZE__)
    return met ? 0 : 1;
#else
    std::printf("not an optimised build: the goal is not checked\n");
    return 0;
#endif
}
