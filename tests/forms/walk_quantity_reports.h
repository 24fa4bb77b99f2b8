#pragma once
// The engineer's road through the steel quantity reports, driven from the main window's menus with real widgets:
// Quantities > steel print opens the report window; the detailed schedule of the project's extra items and the
// summary of the first slab's general items are written to text files of the project (shown in the report viewer,
// then closed), and the files are checked. Call with a project open that has at least one slab, rows of both kinds
// in its steel quantities and a bar catalogue in the program's settings folder (projectFolder is state::Project.Path).
#include <QString>
#include <QStringList>

namespace app::forms {
class MdiQEZ;
}

// What the reports must show, worked out by hand from the rows the project holds: texts each file must contain,
// and texts the summary must not (lengths it rounds away).
struct QuantityReportLines {
    QStringList extra;
    QStringList summary;
    QStringList notInSummary;
};

void WalkQuantityReports(app::forms::MdiQEZ& main, const QString& projectFolder, const QuantityReportLines& expected);
