// Benchmark of hatch generation: a concave boundary of 200 vertices (a star of 100 points) hatched at a spacing
// that gives about 5,000 scanlines, in line mode (segments written to TmpHatch) and in dot mode (dot positions
// tested against the boundary). Targets: at least 1,000,000 segments a second to TmpHatch, at least 2,000,000
// dots a second tested. Run: build-test/tools/velqo-hatch-bench
#include "sheets/BuildHatch.h"

#include <QElapsedTimer>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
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
    // The project folder: a folder in memory when there is one, so the figures measure the program, not the disk.
    QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/velqo-hatch-XXXXXX") : QString());
    const std::string path = sheets::TmpHatchPath(dir.path().toStdString());

    // Each mode runs three times; the fastest run counts (the machine may be busy with other work).
    QElapsedTimer t;
    double lineSeconds = 1e30, buildSeconds = 0;
    std::size_t segments = 0;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        const sheets::HatchResult lines = sheets::BuildHatch(star, 0, 90, 10, 1, 1, 1);
        const double built = t.nsecsElapsed() / 1e9;
        sheets::WriteTmpHatch(path, lines.records, 1);
        const double total = t.nsecsElapsed() / 1e9;
        if (total < lineSeconds) {
            lineSeconds = total;
            buildSeconds = built;
        }
        segments = lines.records.size();
    }
    const double segmentsPerSecond = segments / lineSeconds;

    double dotSeconds = 1e30;
    long long tested = 0;
    std::size_t inside = 0;
    for (int run = 0; run < 3; ++run) {
        long long count = 0;
        sheets::HatchSink sink;
        sink.dotTested = [&count](float, float, bool) { ++count; };
        t.restart();
        const sheets::HatchResult dots = sheets::BuildHatch(star, 0, 90, 5, 1, 0, 1, sink);
        const double seconds = t.nsecsElapsed() / 1e9;
        if (run == 0) sheets::WriteTmpHatch(path, dots.records, 0);
        dotSeconds = std::min(dotSeconds, seconds);
        tested = count;
        inside = dots.records.size();
    }
    const double dotsPerSecond = tested / dotSeconds;

    std::printf("line mode: %zu segments in %.3f s (generation %.3f s, TmpHatch %.3f s): %.0f segments/s (target "
                "1000000) %s\n",
                segments, lineSeconds, buildSeconds, lineSeconds - buildSeconds, segmentsPerSecond,
                segmentsPerSecond >= 1e6 ? "ok" : "BELOW TARGET");
    std::printf("dot mode: %lld dots tested (%zu inside) in %.3f s: %.0f dots/s (target 2000000) %s\n", tested, inside,
                dotSeconds, dotsPerSecond, dotsPerSecond >= 2e6 ? "ok" : "BELOW TARGET");
    return 0;
}
