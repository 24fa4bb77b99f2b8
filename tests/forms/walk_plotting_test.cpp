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

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>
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

TEST(PlotPortTransfer, AParallelPortDeviceGetsTheWholeFileAndAFailureIsReported)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder work;
    std::filesystem::create_directories(program.path("GENERAL"));
    const std::string device = work.file("lp0");
    {
        QFile s(QString::fromStdString(program.general("PORTS.DAT")));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(("LPT1:=" + device + "\nLPT2:=" + work.file("missing/folder/lp1") + "\n").c_str());
    }
    const std::string file = work.file("Sheet1.PLT");
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'P'));
    }
    bool done = false;
    QString error = "not called";
    plotforms::SendPlotFile(file, "LPT1:", [&](const QString& e) {
        done = true;
        error = e;
    });
    QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(QFileInfo(QString::fromStdString(device)).size(), 200000);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file))) << "the plot file is kept";

    done = false;
    plotforms::SendPlotFile(file, "LPT2:", [&](const QString& e) {
        done = true;
        error = e;
    });
    deadline = QDeadlineTimer(10000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
    EXPECT_FALSE(error.isEmpty());
    done = false;
    plotforms::SendPlotFile(file, "COM9:", [&](const QString& e) {
        done = true;
        error = e;
    });
    deadline = QDeadlineTimer(10000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
    EXPECT_FALSE(error.isEmpty()) << "no serial device /dev/ttyS8 here";
}
