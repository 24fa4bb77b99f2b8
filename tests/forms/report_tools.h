#pragma once
// The outside readers the report window tests check their RTF and PDF files with (unrtf, LibreOffice, pdftotext,
// pdfimages).
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace reporttools {

// Runs an outside program in a folder of its own (unrtf writes the pictures it finds where it runs); its output,
// empty when it does not finish in three minutes. Without a folder it runs in a temporary one, removed afterwards
// with whatever the program left there.
inline QString RunTool(const QString& program, const QStringList& args, const QString& folder = {})
{
    QTemporaryDir scratch;
    QProcess p;
    p.setWorkingDirectory(folder.isEmpty() ? scratch.path() : folder);
    p.start(program, args);
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The installed program of that name; a missing one fails the check.
inline QString Tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is not installed";
    return path;
}

} // namespace reporttools
