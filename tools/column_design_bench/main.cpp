// Designs every group of a slab of 50 column groups (rectangles with moments, some long, circles, tees and L
// sections under axial load), calculation sheets and tie details included, through the design run over the
// group file, and reports the groups designed per second. Not a test: run it by hand, e.g.
// build/tools/velqo-column-design-bench.
#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "structure/ColumnSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir projects;
    const std::string project = projects.path().toStdString() + "/BENCH.prj";
    QDir().mkpath(QString::fromStdString(project));
    const int groups = 50, runs = 20;

    std::vector<platform::Record> records;
    for (int i = 0; i < groups; ++i) {
        columns::ColumnGroupRecord g;
        g.Flag = "1";
        g.GroupName = "GR-C" + std::to_string(i + 1);
        columns::ResetGroupRecord(g);
        g.GroupSettings = structure::ColumnFactoryDefaults(1);
        g.ColumnCount = 2;
        g.Length = i % 5 == 0 ? 600 : 300;
        const int kind = i % 4;
        g.Shape = int16_t(kind == 0 || kind == 3 ? 1 : (kind == 1 ? 2 : 3));
        g.DimA = 40 + float(i % 3) * 10;
        g.DimB = 30;
        if (g.Shape == 3) {   // a tee with a = 2c + e
            g.DimC = 15;
            g.DimD = 15;
            g.DimE = g.DimA - 30;
        }
        g.Pu = 40 + float(i) * 3;
        g.MuxMax = g.Shape == 1 ? 2 + float(i % 7) : 0;
        g.MuxMin = g.MuxMax / 2;
        records.push_back(g.toRecord());
    }
    columns::DesignRun run;
    run.projectFolder = project;
    run.groupsPath = project + "/COLSGRP.1";
    run.slabName = "GROUND";
    for (float d : {10.f, 12.f, 14.f, 16.f, 18.f, 20.f, 22.f, 25.f, 28.f, 32.f}) {
        run.ctx.bars.diameters.push_back(d);
        run.ctx.bars.areas.push_back(float(3.14159265 * d * d / 400));
    }
    int told = 0;
    run.ctx.message = [&](const std::string&) { ++told; };

    int designed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < runs; ++r) {
        if (!columns::ReplaceRecordFile(run.groupsPath, project + "/TMPFIL", records)) return 1;
        designed += columns::DesignColumnGroups(run, true, 0).designed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d groups designed in %d runs of %d groups (%d messages) in %.3f s: %.0f groups/s\n", designed, runs,
                groups, told, seconds, designed / seconds);
    return designed == groups * runs ? 0 : 2;
}
