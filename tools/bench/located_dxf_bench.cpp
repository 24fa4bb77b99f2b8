// Benchmark of the DXF plot of large located sheets: the located sheet (blocks of 220 details: elevations, beam
// and rib sections, column and footing sections, drawn from real project data) at 55, 110, 220, 440, 880, 1,760,
// 3,520 and 10,000 details, each plotted to a DXF file as the plot command writes it, in a process of its own so
// that its peak memory is its own; the sheet's warm redraw beside it up to 3,520 details. With a largest count of
// 35,200 or more the sheet of 35,200 details is plotted too.
//
// Figures and goals (processor time; on the optimised build the program exits 1 when one is missed):
// - linear: the DXF plot of 880 details at most 2.2 x that of 440 (twice the work, and a tenth for the spread of a
//   shared machine: a doubling measured against a goal of exactly 2 fails as often as it passes), and at most 2 x the
//   redraw of the 880;
// - 10,000 details in at most 10 s, the process at most 300 MB at its peak;
// - the DXF of 10,000 details written on a file system of its own with 1.2 x the file's size free (a private tmpfs
//   in a mount namespace of the child; where the machine allows no such mount the check is told as not made);
// - 35,200 details (when asked for) with the process at most 500 MB at its peak.
// Run: build/tools/velqo-located-dxf-bench [largest]; "--dxf N" and "--redraw N" run one sheet alone, "--small-fs N
// bytes" plots N details onto a file system of that many bytes.
#include "bench_goals.h"
#include "bench_program.h"
#include "plot/PlotDevice.h"
#include "plot/PlotSheet.h"
#include "sheets/redraw/SheetRedraw.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using benchgoal::Goal;

// The located sheet of so many details in fresh program and project folders; false when it cannot be made.
struct Sheet {
    QTemporaryDir program, project;
    drawing::AttributeTable table{};
    float length = 0, width = 0;
    bool make(int details)
    {
        state::Program.Path = program.path().toStdString();
        state::Project.Path = project.path().toStdString();
        std::vector<std::string> names;
        if (!benchfix::SetUpLocatedProject(table, names)) return false;
        benchfix::WriteLocatedSheet(names, details);
        benchfix::AgeProjectFiles();
        benchfix::LocatedSheetSize(details, length, width);
        drawing::SheetView.sheetSize = drawing::SheetSizeData{length, width, 2, 1, 1, 1, 1};
        drawing::SheetView.frame = {1, 1, length - 1, width - 1};
        return true;
    }
};

// A folder on a tmpfs of so many bytes, mounted in a mount namespace of this process alone (made before any thread,
// as a new user namespace wants), so that nothing outside the process sees it and it goes with the process; empty
// when the machine allows no such mount, with why in `why`.
std::string SmallFileSystem(long long bytes, std::string& why)
{
    auto writeFile = [](const char* path, const std::string& text) {
        const int fd = ::open(path, O_WRONLY);
        if (fd < 0) return false;
        const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return ok;
    };
    if (::unshare(CLONE_NEWNS) != 0) {
        // Without the right to mount here: as root of a user namespace of its own.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            why = std::string("no mount namespace: ") + std::strerror(errno);
            return {};
        }
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            why = "no user namespace mapping";
            return {};
        }
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("mounts not private: ") + std::strerror(errno);
        return {};
    }
    char folder[] = "/tmp/velqo-small-fs-XXXXXX";
    if (!::mkdtemp(folder)) {
        why = std::string("no folder: ") + std::strerror(errno);
        return {};
    }
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder, "tmpfs", 0, options.c_str()) != 0) {
        why = std::string("no tmpfs: ") + std::strerror(errno);
        ::rmdir(folder);
        return {};
    }
    return folder;
}

// The DXF plot of the sheet into bench.DXF (in `folder`, else the project's), as the plot command writes it:
// processor and wall time (medians), the file's size, and the process's peak memory afterwards.
int PlotDxf(int details, const std::string& folder = {})
{
    Sheet sheet;
    if (!sheet.make(details)) return 2;
    const double before = benchfix::PeakMegabytes();
    plot::PlotContext c;
    c.PlotKind = plot::PlotDxf;
    c.DeviceUnitsPerCm = 1;
    c.PlotScale = 1;
    c.PlotP1 = {1, 1};
    c.PlotP2 = {sheet.length - 1, sheet.width - 1};
    c.PlotFrameOffset = {1, 1};
    c.PlotWindow = {1, 1, sheet.length - 1, sheet.width - 1};
    plot::FillDxfLineTypeNames(c);
    std::array<std::string, 51> layerNames;
    plot::FillDxfLayerNames(c, layerNames);
    const std::string path = (folder.empty() ? state::Project.Path : folder) + "/bench.DXF";
    // The median of three plots up to 3,520 details; one above.
    std::vector<double> cpu, wall;
    bool written = true;
    for (int round = 0; round < (details <= 3520 ? 3 : 1); ++round) {
        QElapsedTimer t;
        t.start();
        const double c0 = benchfix::CpuMs();
        plot::PlotDevice d(c);
        written = plot::WritePlotFile(d, path, sheet.table, plot::ReadDxfDef(),
                                      [&] { plot::PlotSheetItems(d, "Sheet1", sheet.table); }) &&
                  written;
        cpu.push_back(benchfix::CpuMs() - c0);
        wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("dxf %d %.1f %.1f %lld %.1f %.1f %d\n", details, benchfix::Median(cpu), benchfix::Median(wall),
                platform::FileLen(path), benchfix::PeakMegabytes(), before, written ? 1 : 0);
    return written ? 0 : 3;
}

// The sheet's warm redraw on the editor's picture over the whole sheet: the median of three after the first.
int Redraw(int details)
{
    Sheet sheet;
    if (!sheet.make(details)) return 2;
    drawing::PainterSurface picture(QSize(1600, 1000));
    benchfix::ShowSheet(picture, sheet.length, sheet.width);
    sheets::redraw::RedrawAll(sheets::Editor.picture);
    std::vector<double> cpu, wall;
    QElapsedTimer t;
    for (int i = 0; i < 3; ++i) {
        t.restart();
        const double c0 = benchfix::CpuMs();
        sheets::redraw::RedrawAll(sheets::Editor.picture);
        cpu.push_back(benchfix::CpuMs() - c0);
        wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    sheets::Editor.picture = nullptr;
    std::printf("redraw %d %.1f %.1f\n", details, benchfix::Median(cpu), benchfix::Median(wall));
    return 0;
}

// A child run of this program: the figures of its one line, empty when it did not finish.
std::vector<double> Child(const char* mode, int details, int fields)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {mode, QString::number(details)});
    if (!p.waitForFinished(1800000) || p.exitCode() != 0) {
        std::printf("  %s %d did not finish: %s\n", mode, details,
                    QString::fromLocal8Bit(p.readAllStandardError()).toLocal8Bit().constData());
        return {};
    }
    const std::string out = QString::fromLocal8Bit(p.readAllStandardOutput()).toStdString();
    std::vector<double> v;
    const char* s = out.c_str();
    while (*s && *s != ' ') ++s;
    char* end = nullptr;
    for (double x = std::strtod(s, &end); end != s; x = std::strtod(s, &end)) {
        v.push_back(x);
        s = end;
    }
    if (static_cast<int>(v.size()) < fields) return {};
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    std::string smallFs, smallFsWhy;
    if (argc > 3 && std::string(argv[1]) == "--small-fs") {
        smallFs = SmallFileSystem(std::atoll(argv[3]), smallFsWhy);
        if (smallFs.empty()) {
            std::printf("small-fs none %s\n", smallFsWhy.c_str());
            return 0;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!smallFs.empty()) {
        const int rc = PlotDxf(std::max(1, std::atoi(argv[2])), smallFs);
        ::umount(smallFs.c_str());
        ::rmdir(smallFs.c_str());
        return rc;
    }
    if (argc > 2 && std::string(argv[1]) == "--dxf") return PlotDxf(std::max(1, std::atoi(argv[2])));
    if (argc > 2 && std::string(argv[1]) == "--redraw") return Redraw(std::max(1, std::atoi(argv[2])));
    const int largest = argc > 1 ? std::max(55, std::atoi(argv[1])) : 10000;
    std::vector<int> counts;
    for (int n : {55, 110, 220, 440, 880, 1760, 3520, 10000, 35200})
        if (n <= largest) counts.push_back(n);

    std::printf("%8s %12s %12s %10s %12s %10s %10s\n", "details", "redraw CPU", "DXF CPU", "DXF wall", "DXF/redraw",
                "file MB", "peak MB");
    std::map<int, double> dxfCpu, redrawCpu, peak, fileBytes;
    for (int n : counts) {
        const std::vector<double> d = Child("--dxf", n, 6);
        const std::vector<double> r = n <= 3520 ? Child("--redraw", n, 2) : std::vector<double>{};
        if (d.empty()) continue;
        dxfCpu[n] = d[1];
        peak[n] = d[4];
        fileBytes[n] = d[3];
        if (!r.empty()) redrawCpu[n] = r[1];
        char ratio[32] = "-";
        if (!r.empty()) std::snprintf(ratio, sizeof ratio, "%.2f x", d[1] / r[1]);
        std::printf("%8d %9.1f ms %9.1f ms %7.0f ms %12s %10.1f %10.1f\n", n, r.empty() ? 0.0 : r[1], d[1], d[2], ratio,
                    d[3] / 1048576.0, d[4]);
    }
    auto have = [](const std::map<int, double>& m, int n) { return m.count(n) > 0; };
    if (largest >= 880) {
        // Twice more, in turn, so that a busy moment of the machine does not decide the ratio: the medians of three.
        std::map<int, std::vector<double>> runs;
        for (int n : {440, 880})
            if (have(dxfCpu, n)) runs[n].push_back(dxfCpu[n]);
        for (int round = 0; round < 2; ++round)
            for (int n : {440, 880})
                if (const std::vector<double> d = Child("--dxf", n, 6); !d.empty()) runs[n].push_back(d[1]);
        for (int n : {440, 880})
            if (!runs[n].empty()) dxfCpu[n] = benchfix::Median(runs[n]);
        const bool both = have(dxfCpu, 440) && have(dxfCpu, 880) && have(redrawCpu, 880);
        std::printf("DXF of 880 details (medians of three runs in turn): %.2f x that of 440 (goal at most 2.2), %.2f x "
                    "its redraw (goal at most 2)\n",
                    both ? dxfCpu[880] / dxfCpu[440] : 0.0, both ? dxfCpu[880] / redrawCpu[880] : 0.0);
        Goal(both && dxfCpu[880] <= 2.2 * dxfCpu[440], "880 details at most 2.2 x 440");
        Goal(both && dxfCpu[880] <= 2 * redrawCpu[880], "880 details at most 2 x their redraw");
    }
    if (largest >= 10000) {
        std::printf("DXF of 10,000 details: %.1f s of processor time (goal at most 10), %.0f MB at the peak (goal at "
                    "most 300)\n",
                    have(dxfCpu, 10000) ? dxfCpu[10000] / 1000 : 0.0, have(peak, 10000) ? peak[10000] : 0.0);
        Goal(have(dxfCpu, 10000) && dxfCpu[10000] <= 10000, "10,000 details in at most 10 s");
        Goal(have(peak, 10000) && peak[10000] <= 300, "10,000 details in at most 300 MB");
        if (have(fileBytes, 10000)) {
            // Room for the file and a fifth more, on a file system of its own: a plot that wrote its body first and
            // its head after it into a second file would need twice its size.
            const auto room = static_cast<long long>(fileBytes[10000] * 1.2);
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {"--small-fs", "10000", QString::number(room)});
            const bool finished = p.waitForFinished(1800000);
            const std::string out = QString::fromLocal8Bit(p.readAllStandardOutput()).toStdString();
            if (const std::string none = "small-fs none "; finished && out.rfind(none, 0) == 0) {
                const std::string why = out.substr(none.size(), out.find('\n') - none.size());
                std::printf("DXF of 10,000 details on a file system with 1.2 x its size free: not checked here (%s)\n",
                            why.c_str());
            } else {
                // "dxf <details> <cpu> <wall> <bytes> <peak> <before> <written>"
                long long bytes = -1;
                int written = 0;
                double ignored = 0;
                const bool read = std::sscanf(out.c_str(), "dxf %*d %lf %lf %lld %lf %lf %d", &ignored, &ignored, &bytes,
                                              &ignored, &ignored, &written) == 6;
                const bool whole = finished && p.exitCode() == 0 && read && written == 1 &&
                                   bytes == static_cast<long long>(fileBytes[10000]);
                std::printf("DXF of 10,000 details on a file system of %.1f MB (1.2 x its %.1f MB): %s\n",
                            static_cast<double>(room) / 1048576.0, fileBytes[10000] / 1048576.0,
                            whole ? "written whole" : "NOT written");
                Goal(whole, "10,000 details written with 1.2 x their size free");
            }
        }
    }
    if (largest >= 35200) {
        std::printf("DXF of 35,200 details: %.0f MB at the peak (goal at most 500)\n", have(peak, 35200) ? peak[35200] : 0.0);
        Goal(have(peak, 35200) && peak[35200] <= 500, "35,200 details in at most 500 MB");
    }
    return benchgoal::ExitCode();
}
