#pragma once
// The engineer's road through the steel quantity reports, driven from the main window's menus with real widgets:
// Quantities > steel print opens the report window; the detailed schedule of the project's extra items and the
// summary of the first slab are written to text files of the project (shown in the report viewer, then closed),
// and the files are checked. Call with a project open that has at least one slab and a bar catalogue in the
// program's settings folder (projectFolder is ProjectPath).
#include <QString>

class MdiQEZ;

void WalkQuantityReports(MdiQEZ& main, const QString& projectFolder);
