// The plotting walk from a fresh main window, and the plot menu's other outputs: the printer into a PDF file
// that is not blank, the simulation viewer's replay, and a transfer to a port device.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_plotting.h"
#include "tests/forms/walk_sheets.h"

#include "platform/PainterPrinter.h"
#include "platform/ui/SystemPrinter.h"
#include "plot/forms/PlotOutput.h"
#include "app/forms/MdiQEZ.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "sheets/EditorState.h"
#include "sheets/forms/Graphics.h"
#include "tests/forms/qezforms_support.h"
#include "state/Project.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/FormServices.h"
#include "tests/engine/TestSupport.h"
#include "tests/engine/outside_tools.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using app::forms::MdiQEZ;

TEST(WalkPlotting, HpglDxfAndSimulationFromTheEditorMenu)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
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
        s.write(("LPT1:=" + device + "\nLPT2:=" + work.file("missing/folder/lp1") + "\nCOM9:=" +
                 work.file("missing/folder/com9") + "\nCOM8:=/dev/velqo-no-such-port\nCOM7:=" + work.file("com7") + "\n")
                    .c_str());
    }
    const std::string file = work.file("Sheet1.PLT");
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'P'));
    }
    bool done = false;
    QString error = "not called";
    plot::forms::SendPlotFile(file, "LPT1:", [&](const QString& e) {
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
    plot::forms::SendPlotFile(file, "LPT2:", [&](const QString& e) {
        done = true;
        error = e;
    });
    deadline = QDeadlineTimer(10000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
    EXPECT_FALSE(error.isEmpty());
    // A serial port mapped to a plain file gets the plot as it is (no serial settings, no port opened); one
    // mapped to a missing device under /dev, or into a missing folder, is reported and nothing is made.
    struct PortCase {
        const char* port;
        std::string target;
        bool delivered;
    };
    for (const PortCase& c : {PortCase{"COM7:", work.file("com7"), true},
                              PortCase{"COM8:", "/dev/velqo-no-such-port", false},
                              PortCase{"COM9:", work.file("missing/folder/com9"), false}}) {
        done = false;
        error = "not called";
        plot::forms::SendPlotFile(file, c.port, [&](const QString& e) {
            done = true;
            error = e;
        });
        deadline = QDeadlineTimer(10000);
        while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(done) << c.port;
        EXPECT_EQ(error.isEmpty(), c.delivered) << c.port << " " << error.toStdString();
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(c.target)), c.delivered) << c.target;
        if (c.delivered) { EXPECT_EQ(QFileInfo(QString::fromStdString(c.target)).size(), 200000) << c.port; }
    }
}

TEST(PlotMenu, PrinterItemPrintsThePageAndTheViewerReplaysTheSimulation)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    MdiQEZ main;
    program.closeProjectData.timer.stop();
    // The walk leaves .PLT, .DXF and .PRP files of the sheet behind, and the sheet plottable.
    WalkPlotting(main, QString::fromStdString(a));

    main.MenuClick(QStringLiteral("menu0"), 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    const std::string pdf = projects.file("plot.pdf");
    // The printer takes the paper the sheet asks for (as a PDF does): the sheet prints whole at full size.
    platform::ui::ReportPrinterRequest asked;
    platform::ui::SetPrinterResponder([&](const platform::ui::ReportPrinterRequest& r) -> std::unique_ptr<platform::Printer> {
        asked = r;
        const QSizeF s = r.pageSizeMm;
        return std::make_unique<platform::PdfPrinter>(
            pdf, QPageSize(QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height())), QPageSize::Millimeter),
            QMarginsF(0, 0, 0, 0));
    });
    std::vector<std::string> told;
    platform::ui::SetMessageResponder([&told](const platform::ui::MessageRequest& r) {
        told.push_back(r.text.toStdString());
        return platform::ui::AnsOk;
    });
    qft::OnDialog("GRP_UT07", [](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton); });
    g->menuAction(QStringLiteral("Menu6_7"))->trigger();
    QApplication::processEvents();
    platform::ui::SetPrinterResponder(nullptr);
    platform::ui::SetMessageResponder(nullptr);
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_NEAR(asked.pageSizeMm.width(), drawing::SheetView.sheetSize.length * 10, 0.5);
    EXPECT_NEAR(asked.pageSizeMm.height(), drawing::SheetView.sheetSize.width * 10, 0.5);
    EXPECT_TRUE(asked.pdfFileName.endsWith(QStringLiteral(".pdf"))) << asked.pdfFileName.toStdString();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    const QString png = QString::fromStdString(projects.file("printed"));
    const outside::ToolRun p =
        outside::RunProgram(QStringLiteral("pdftoppm"), {"-png", "-r", "30", "-singlefile", QString::fromStdString(pdf), png});
    ASSERT_EQ(p.code, 0) << p.out.toStdString();
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    long ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) ++ink;
    EXPECT_GT(ink, 50) << "the printed page is blank";
    EXPECT_GT(page.width(), page.height()) << "a lying sheet on a lying page";

    // Zoom into the simulation: the file list, the replay, then Escape ends the zoom and the list comes back.
    const drawing::ViewWindows before = drawing::SheetView.window;
    bool replayed = false;
    qft::OnDialog("GRP_UT07", [&](QDialog* d) {
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
        // After the replay the zoom waits for a point: Escape; then the list again: cancelled.
        qft::OnDialog("GRP_UT07", [&](QDialog* d2) {
            replayed = true;
            QTest::mouseClick(qft::Child<QPushButton>(d2, "CExit"), Qt::LeftButton);
        });
    });
    sheetwalk::WaitingDriver driver({[g] { QTest::keyClick(g->picture(), Qt::Key_Escape); }});
    g->menuAction(QStringLiteral("Menu6_3"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(replayed);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, before.view.xmax) << "the editor's view is back";
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    g->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Answers the next option pickers in order: option numbers from 1 (the pre-chosen one when 0).
void PickOptions(std::vector<int> options)
{
    if (options.empty()) return;
    const int option = options.front();
    options.erase(options.begin());
    qft::OnDialog("GRP_UT07", [option, options](QDialog* d) {
        if (option > 0)
            if (auto* b = d->findChild<QRadioButton*>(QStringLiteral("OPT%1").arg(option - 1))) b->setChecked(true);
        PickOptions(options);
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
    });
}

} // namespace

// A project that cannot be written (a CD, a read-only share) is plotted only where the user picks: no box offers a
// name in the project; the file chooser opens on a folder that can be written, headed by the reason, and the file
// is written where the user chose. The test runs as root: testsupport::ReadOnlyFolder takes the project's write
// bits and the thread's right to override them.
TEST(PlotMenu, AReadOnlyProjectPlotsOnlyWhereTheUserPicksInTheChooser)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects, elsewhere;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    MdiQEZ main;
    program.closeProjectData.timer.stop();
    WalkPlotting(main, QString::fromStdString(a));   // the sheet is plottable
    main.MenuClick(QStringLiteral("menu0"), 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    const std::string chosen = elsewhere.file("TOWER.PLT");
    std::vector<platform::ui::FileRequest> asked;
    platform::ui::SetFileResponder([&](const platform::ui::FileRequest& r) {
        asked.push_back(r);
        return QString::fromStdString(chosen);
    });
    bool boxOffered = false;
    platform::ui::SetInputResponder([&](const platform::ui::InputRequest& r, bool& ok) {
        boxOffered = true;
        ok = true;
        return r.defaultText;
    });
    platform::ui::ScopedMessageAnswers answers(platform::ui::AnsYes);
    {
        testsupport::ReadOnlyFolder readOnly(a);
        PickOptions({0, 5});   // the sheet, then "file only"
        g->menuAction(QStringLiteral("Menu6_5"))->trigger();
        QApplication::processEvents();
    }
    platform::ui::SetFileResponder(nullptr);
    platform::ui::SetInputResponder(nullptr);
    EXPECT_FALSE(boxOffered);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_TRUE(asked[0].title.contains(shell::forms::GnrlText(1498))) << asked[0].title.toStdString();
    EXPECT_TRUE(asked[0].title.contains(QString::fromStdString(a))) << asked[0].title.toStdString();
    EXPECT_FALSE(asked[0].startFolder.startsWith(QString::fromStdString(a))) << asked[0].startFolder.toStdString();
    EXPECT_TRUE(asked[0].startFolder.endsWith(QStringLiteral(".PLT"))) << asked[0].startFolder.toStdString();
    EXPECT_GT(QFileInfo(QString::fromStdString(chosen)).size(), 100);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    g->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
