#pragma once
// The outside readers the report window tests check their RTF and PDF files with (unrtf, LibreOffice, pdftotext,
// pdfimages).
#include "tests/engine/outside_tools.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace reporttools {

// Runs an outside program with a home of its own, in a folder of its own (unrtf writes the pictures it finds
// where it runs); its output, empty when it does not finish in three minutes. Without a folder it runs in its
// temporary home, removed afterwards with whatever the program left there.
inline QString RunTool(const QString& program, const QStringList& args, const QString& folder = {})
{
    return outside::OutputOf(program, args, folder);
}

// The installed program of that name; a missing one fails the check.
inline QString Tool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is not installed";
    return path;
}

} // namespace reporttools
