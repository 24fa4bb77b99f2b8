// Writes the detailed bar schedule and the summary by diameter of a project of 50 slabs with 60,000 rows of
// steel quantities to a text file and reports the rows per second. Not a test: run it by hand, e.g.
// build/tools/velqo-report-bench.
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "quantities/report/SteelReport.h"
#include "state/Project.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

// Fills a temporary project's store with generated steel rows, then reopens it and runs the
// detailed schedule for every slab, followed by the summary for every slab, all into one text
// file. Only the reporting half is timed, per form and overall. Returns 1 when the store cannot be
// opened or written.
int main(int argc, char** argv)
{
    using namespace quantities;
    using namespace quantities::report;
    QCoreApplication app(argc, argv);
    const int slabs = 50, rowsPerSlab = 1200;
    // Declared before the stores so that it is destroyed after them; its destructor deletes the
    // directory, so the report text does not outlive the run.
    QTemporaryDir projects;
    state::Project.Path = projects.path().toStdString() + "/BENCH.prj";
    QDir().mkpath(QString::fromStdString(state::Project.Path));

    std::printf("Preparing %d slabs of %d rows...\n", slabs, rowsPerSlab);
    {
        // The inner scope destroys this store before a second one opens the same path. All upserts
        // share one begin/commit pair.
        IronStore store(state::Project.Path);
        if (!store.ok() || !store.begin()) return 1;
        static const float diameters[] = {8, 10, 12, 14, 16, 18, 20, 25};
        for (int s = 1; s <= slabs; ++s) {
            for (int b = 1; b <= rowsPerSlab; ++b) {
                SteelRow r;
                // Each pair of s and b occurs once, so no two rows are given the same key
                // arguments.
                r.MainKey = IronMainKey(0, s, 0, b, 0);
                r.SubBuildNo = 0;
                r.CielIndex = static_cast<int16_t>(s);
                r.IronIndex = b;
                r.General = 2;
                r.Quantity = static_cast<float>(1 + b % 12);
                r.IronType = static_cast<int16_t>(1 + b % 2);
                // The index stays within 0 to 7, giving 150 rows per diameter in each slab. Since
                // b also sets IronType, odd b pairs type 2 with 10, 14, 18 and 25 only.
                r.Diameter = diameters[b % 8];
                // Lengths run from 100 to 999: b = 1 gives 107, and b = 129 wraps (903 % 900 = 3)
                // to 103.
                r.Length = static_cast<float>(100 + (b * 7) % 900);
                r.Description = "BENCH";
                if (!store.upsert(r)) return 1;
            }
        }
        if (!store.commit()) return 1;
    }
    DiameterTable catalogue;
    // Holds an entry for each of the eight diameters generated above; keep the two lists in step.
    catalogue.rows = {{8, 0.503f, 0.395f},  {10, 0.785f, 0.617f}, {12, 1.131f, 0.888f}, {14, 1.539f, 1.21f},
                      {16, 2.011f, 1.58f},  {18, 2.545f, 2.0f},   {20, 3.142f, 2.47f},  {25, 4.909f, 3.85f}};
    ReportContext cx;
    cx.prompts.assign(75, std::string("TEXT"));
    cx.notWeighedText = "Not weighed:";

    IronStore store(state::Project.Path);
    if (!store.ok()) return 1;
    const std::string path = state::Project.Path + "/BENCH.TXT";
    const int fileNo = platform::FreeFile();
    platform::OpenOutput(fileNo, path);
    long long rows = 0;
    // Started after the data is prepared and the output opened, and read after Close, so closing
    // the file counts towards the total.
    const auto t0 = std::chrono::steady_clock::now();
    {
        // Scoped so that the output object is gone before its file number is closed.
        ReportOutput out(fileNo);
        for (int form : {DetailedSchedule, Summary}) {
            const auto f0 = std::chrono::steady_clock::now();
            for (int s = 1; s <= slabs; ++s) {
                ReportRequest rq;
                rq.mode = SlabLevel;
                rq.form = form;
                rq.slabNo = s;
                rq.slabName = "S" + std::to_string(s);
                rq.filters[1] = 1;
                rq.roundup = 5;
                const ReportResult r = RunQuantityReport(store, catalogue, rq, cx, out);
                // Schedules add the count the report returns, while summaries add a fixed 1200 per
                // slab, 60,000 in total.
                if (form == DetailedSchedule) rows += r.rows;
                else rows += rowsPerSlab;   // every row read and merged
            }
            std::printf("%s: %.3f s\n", form == DetailedSchedule ? "detailed schedules" : "summaries",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count());
        }
    }
    platform::Close(fileNo);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The target is only printed; a slower run still returns 0.
    std::printf("%lld rows read and reported (schedule and summary) in %.3f s: %.0f rows/s (target 50000)\n", rows,
                seconds, rows / seconds);
    return 0;
}
