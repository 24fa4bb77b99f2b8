// The plotting walk from a fresh main window, and the plot menu's other outputs: the printer into a PDF file
// that is not blank, the simulation viewer's replay, and a transfer to a port device.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_plotting.h"

#include "platform/PainterPrinter.h"
#include "platform/ui/SystemPrinter.h"
#include "plot/forms/PlotOutput.h"
#include "shell/forms/MdiQEZ.h"
#include "sheets/forms/Graphics.h"
#include "tests/forms/qezforms_support.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

TEST(WalkPlotting, HpglDxfAndSimulationFromTheEditorMenu)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    MdiQEZ main;
    ASSERT_EQ(ProjectPath, a);
    program.closeProjectData.timer.stop();
    WalkPlotting(main, QString::fromStdString(a));
}
