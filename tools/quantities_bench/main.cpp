// Fills a steel quantities store with the bars of 50 slabs of 40 beams each through the beam collector and
// reports the rows stored per second. Each slab's beams are placed on a sheet of their own (bar marks per
// sheet). Not a test: run it by hand, e.g. build/tools/velqo-quantities-bench.
#include "beams/BarRecord.h"
#include "platform/Files.h"
#include "beams/SteelCollectors.h"
#include "quantities/SteelQuantities.h"
#include "state/Program.h"
#include "state/Project.h"
#include "app/NewSlab.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int slabs = 50, beamsPerSlab = 40, barsPerBeam = 8;
    QTemporaryDir program, projects;
    state::Program.Path = program.path().toStdString();
    QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
    state::Project.Path = projects.path().toStdString() + "/BENCH.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));
    state::Project.BarMarkNumbering = 2;

    std::printf("Preparing %d slabs of %d beams with %d bars and two stirrup kinds each...\n", slabs, beamsPerSlab,
                barsPerBeam);
    for (int s = 1; s <= slabs; ++s) {
        const std::string slab = "S" + std::to_string(s);
        if (AddNewSlabRecord(slab) != NewSlabResult::Added) return 1;
        for (int b = 1; b <= beamsPerSlab; ++b) {
            const std::string name = "B" + std::to_string(b);
            structure::BeamRecord rec = structure::NewStructureRecord(name, structure::SlabMaterials{250, 4200, 2400},
                                                                      structure::SettingsForNewBeam(state::Program.GeneralPath(), 1));
            rec.JointCount = 3;
            for (int span = 1; span <= 2; ++span) {
                rec.SectionType(span) = static_cast<int16_t>(span);   // types 1 and 2: two stirrup kinds or more
                rec.SectionDims(span, 2) = 25;
                rec.SectionDims(span, 4) = 50;
                rec.StirrupLegs(span, 1) = 12;
                rec.StirrupDiameter(span, 1) = 8;
                rec.StirrupLength(span, 1) = 140;
            }
            if (!structure::WriteStructure(state::Project.Path, s, b, rec)) return 1;
            std::ofstream out(state::Project.Path + "/I_" + name + "." + std::to_string(s), std::ios::binary);
            for (int k = 1; k <= barsPerBeam; ++k) {
                beams::BarRecord bar;
                bar.Flag = '1';
                bar.Origin = 1;
                bar.PointCount = 2;
                bar.BarCount = static_cast<int16_t>(2 + k % 3);
                bar.BarDiameter = 12.0f + 2.0f * (k % 4);
                bar.BarLength = 300.0f + 10.5f * k;
                bar.BarShape = 1;
                const rt::Record r = bar.toRecord();
                out.write(reinterpret_cast<const char*>(r.bytes().data()), static_cast<std::streamsize>(r.size()));
            }
        }
    }

    const bool batch = argc > 1 && std::string(argv[1]) == "--batch";
    const auto start = std::chrono::steady_clock::now();
    quantities::IronStore outer(state::Project.Path);
    if (batch) outer.begin();
    int failures = 0;
    for (int s = 1; s <= slabs; ++s) {
        state::Project.SheetNo = static_cast<int16_t>(s);
        for (int b = 1; b <= beamsPerSlab; ++b) {
            std::string slab = "S" + std::to_string(s), beam = "B" + std::to_string(b);
            int16_t result = 1;
            quantities::SaveBeamIronQnt(state::Project.Path, slab, beam, result);
            failures += result;
        }
    }
    if (batch && !outer.commit()) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long rows = outer.rowCount();
    std::printf("%lld rows from %d beams in %.3f s: %.0f rows/s (%d beams not stored)\n", rows, slabs * beamsPerSlab,
                seconds, seconds > 0 ? rows / seconds : 0.0, failures);
    return failures == 0 ? 0 : 1;
}
