// Benchmark of hatch generation: a concave boundary of 200 vertices (a star of 100 points) hatched at a spacing
// that gives about 5,000 scanlines, in line mode (segments written to TmpHatch) and in dot mode (dot positions
// tested against the boundary). Targets: at least 1,000,000 segments a second to TmpHatch, at least 2,000,000
// dots a second tested. Run: build-test/tools/velqo-hatch-bench
#include "sheets/BuildHatch.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

int main()
{
    std::vector<sheets::HatchPoint> star;
    const int points = 100;
    const double radius = 2500;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.55, a = i * M_PI / points + 0.0123;
        star.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    star.push_back(star.front());
    QTemporaryDir dir;
    const std::string path = sheets::TmpHatchPath(dir.path().toStdString());

    QElapsedTimer t;
    t.start();
    const sheets::HatchResult lines = sheets::BuildHatch(star, 0, 90, 10, 1, 1, 1);
    sheets::WriteTmpHatch(path, lines.records, 1);
    const double lineSeconds = t.nsecsElapsed() / 1e9;
    const double segmentsPerSecond = lines.records.size() / lineSeconds;

    long long tested = 0;
    sheets::HatchSink sink;
    sink.dotTested = [&tested] { ++tested; };
    t.restart();
    const sheets::HatchResult dots = sheets::BuildHatch(star, 0, 90, 5, 1, 0, 1, sink);
    sheets::WriteTmpHatch(path, dots.records, 0);
    const double dotSeconds = t.nsecsElapsed() / 1e9;
    const double dotsPerSecond = tested / dotSeconds;

    std::printf("line mode: %zu segments in %.3f s: %.0f segments/s (target 1000000) %s\n", lines.records.size(),
                lineSeconds, segmentsPerSecond, segmentsPerSecond >= 1e6 ? "ok" : "BELOW TARGET");
    std::printf("dot mode: %lld dots tested (%zu inside) in %.3f s: %.0f dots/s (target 2000000) %s\n", tested,
                dots.records.size(), dotSeconds, dotsPerSecond, dotsPerSecond >= 2e6 ? "ok" : "BELOW TARGET");
    return 0;
}
