#pragma once
// Runs a program that is not ours (hp2xx, python3 with ezdxf, unrtf ...) on a file the test wrote. The test
// script installs them; a missing one fails the test that needs it rather than skipping it. Each run has a home
// folder of its own, removed after it: what such a program keeps between runs (LibreCAD's and LibreOffice's
// settings, dconf's cache, fontconfig's caches) never reaches the user's home folder or the system's caches.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace outside {

// The environment as it is, with the home, XDG and temporary folders in `home`: whatever the program keeps
// between runs or leaves behind (settings, caches, dconf's database, lock and temporary files) stays there.
inline QProcessEnvironment OwnHomeEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString runtime = home + "/.runtime", tmp = home + "/.tmp";
    for (const QString& f : {home + "/.config", home + "/.cache", home + "/.local/share", home + "/.local/state", runtime, tmp})
        QDir().mkpath(f);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_STATE_HOME", home + "/.local/state");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("TMPDIR", tmp);
    env.insert("TMP", tmp);
    env.insert("TEMP", tmp);
    // fontconfig writes a missing font folder's cache to the first cache folder it may write, and for root that is
    // the system's (/var/cache/fontconfig): LibreOffice's own font folders have none there until it first runs. The
    // program's cache folder comes first, so it writes there and still reads the system's caches.
    const QString fontsConf = home + "/.config/own-fonts.conf";
    QFile conf(fontsConf);
    if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig>\n  <cachedir>%1/.cache/fontconfig</cachedir>\n"
                                  "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n")
                       .arg(home.toHtmlEscaped())
                       .toUtf8());
        conf.close();
        env.insert("FONTCONFIG_FILE", fontsConf);
    }
    return env;
}

struct ToolRun {
    int code = -1;   // -1: not found, crashed, or did not finish in time
    QString out;     // standard output (and error, when merged)
    QString err;     // standard error, when not merged
};

struct RunOptions {
    int timeoutMs = 120000;
    QString folder;        // working folder; the program's own home when empty
    bool merged = true;    // standard error into `out`
};

// An outside program started in the background (a pseudo-terminal pair, say), with a home folder of its own
// that lives as long as it does.
class OutsideProcess {
public:
    bool start(const QString& program, const QStringList& args, const QString& folder = {})
    {
        process.setProcessEnvironment(OwnHomeEnvironment(home.path()));
        process.setWorkingDirectory(folder.isEmpty() ? home.path() : folder);
        process.start(program, args);
        return process.waitForStarted(10000);
    }
    QTemporaryDir home;
    QProcess process;
};

// Every outside program a test runs goes through here: a missing one fails the test that needs it.
inline ToolRun Run(const QString& program, const QStringList& args, const RunOptions& o = {})
{
    ToolRun r;
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " is not installed (the test script installs it)";
    if (path.isEmpty()) return r;
    OutsideProcess run;
    run.process.setProcessChannelMode(o.merged ? QProcess::MergedChannels : QProcess::SeparateChannels);
    QStringList given = args;
    // LibreOffice run as root writes its shared extension cache (/var/spool/libreoffice): it keeps one of its own.
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1String("soffice")) || name.startsWith(QLatin1String("libreoffice")))
        given.prepend("-env:UNO_SHARED_PACKAGES_CACHE=file://" + run.home.path() + "/.uno-shared-cache");
    run.start(path, given, o.folder);
    if (!run.process.waitForFinished(o.timeoutMs)) {
        run.process.kill();
        run.process.waitForFinished();
        return r;
    }
    r.code = run.process.exitStatus() == QProcess::NormalExit ? run.process.exitCode() : -1;
    r.out = QString::fromLocal8Bit(run.process.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(run.process.readAllStandardError());
    return r;
}

// Standard output and error together.
inline ToolRun RunProgram(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    RunOptions o;
    o.timeoutMs = timeoutMs;
    return Run(program, args, o);
}

// Standard output alone, empty when the program did not finish.
inline QString OutputOf(const QString& program, const QStringList& args, const QString& folder = {},
                        int timeoutMs = 180000)
{
    RunOptions o;
    o.timeoutMs = timeoutMs;
    o.folder = folder;
    o.merged = false;
    return Run(program, args, o).out;
}

// ezdxf's strict reader and audit on a DXF file. Prints "errors N" (the audit's errors), "count LAYER TYPE N"
// for the model-space entities of each layer and type, and the names of the layers, line types and text styles
// ("layers ...", "linetypes ...", "styles ...").
inline ToolRun EzdxfAuditAndCounts(const QString& dxf)
{
    static const char* script = R"PY(
import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
counts = collections.Counter()
for e in doc.modelspace():
    counts[(e.dxf.layer, e.dxftype())] += 1
for (layer, kind), n in sorted(counts.items()):
    print("count", layer, kind, n)
print("layers", " ".join(sorted(l.dxf.name for l in doc.layers)))
print("linetypes", " ".join(sorted(l.dxf.name.upper() for l in doc.linetypes)))
print("styles", " ".join(sorted(s.dxf.name for s in doc.styles)))
)PY";
    return RunProgram("/usr/bin/python3", {"-c", script, dxf});
}

// The share of a picture's pixels that carry ink (any channel darker than light grey).
inline double InkShare(const QImage& img)
{
    if (img.isNull() || img.width() == 0 || img.height() == 0) return 0;
    long ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < 200 || c.green() < 200 || c.blue() < 200) ++ink;
        }
    return static_cast<double>(ink) / (static_cast<double>(img.width()) * img.height());
}

// LibreCAD renders a DXF file to a PDF beside it (it takes the drawing's own name, whatever -o says),
// pdftoppm makes a picture of its page in a folder, and the share of inked pixels comes back; -1 when a step
// fails (the step's output is reported).
inline double RenderedDxfInkShare(const QString& dxf, const QString& folder)
{
    const QFileInfo drawing(dxf);
    const QString pdf = drawing.path() + "/" + drawing.completeBaseName() + ".pdf";
    const ToolRun r = RunProgram("librecad", {"dxf2pdf", "-o", pdf, dxf}, 180000);
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf)) << r.out.toStdString();
    if (r.code != 0 || !QFileInfo::exists(pdf)) return -1;
    const QString prefix = folder + "/page";
    const ToolRun p = RunProgram("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, prefix});
    EXPECT_EQ(p.code, 0) << p.out.toStdString();
    if (p.code != 0) return -1;
    return InkShare(QImage(prefix + ".png"));
}

} // namespace outside
