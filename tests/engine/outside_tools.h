#pragma once
// Runs a program that is not ours (hp2xx, python3 with ezdxf, unrtf ...) on a file the test wrote. The test
// script installs them; a missing one fails the test that needs it rather than skipping it.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace outside {

struct ToolRun {
    int code = -1;   // -1: not found, or did not finish in time
    QString out;     // standard output and error together
};

inline ToolRun RunProgram(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    ToolRun r;
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " is not installed (the test script installs it)";
    if (path.isEmpty()) return r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAll());
    return r;
}

} // namespace outside
