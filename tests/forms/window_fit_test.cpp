// The windows opened from the main window's menus fit a 1280 x 800 work area with each of their panels shown, and
// each leaves a screenshot among the artifacts. Every window any form test shows is checked as well, as it shows
// and as it is pictured (form_test_main.cpp); the walk names the windows it saw and requires the large ones.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/window_checks.h"

#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "shell/forms/WindowState.h"
#include "state/Project.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

using shell::forms::MainWindowState;

using namespace mwt;

TEST(WindowFit, MenuWindowsFitA1280By800WorkArea)
{
    ProgramFolder program{ProgramFolder::AllShipped{}};
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    ASSERT_EQ(app::AddNewSlabRecord("FIRST"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    std::ofstream(state::Project.Path + "/COLUMNS.1", std::ios::binary) << std::string(165 * 10, '\0');

    struct Case {
        const char* menu;
        int index;
        const char* form;
        const char* shot;
    };
    for (const Case& c : {Case{"Menu2", 2, "Cieldata", "fit_slab_data"}, Case{"Menu4", 1, "Columns", "fit_columns"},
                          Case{"Menu4", 2, "DlCiels", "fit_loads_down"}, Case{"Menu4", 3, "ClGroups", "fit_column_groups"},
                          Case{"Menu7", 0, "Gsetting", "fit_software_settings"}}) {
        bool seen = false;
        qft::OnDialog(c.form, [&](QDialog* d) {
            seen = true;
            // The columns window at its grid of ten rows.
            if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("okm")); ok && QLatin1String(c.form) == "Columns")
                QTest::mouseClick(ok, Qt::LeftButton);
            // Every tab in turn: each must fit (the frame takes some room of the work area too).
            if (auto* tabs = d->findChild<QTabWidget*>()) {
                for (int t = 0; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    QApplication::processEvents();
                    EXPECT_EQ(wincheck::FitProblem(d), QString()) << c.form << " tab " << t;
                    qft::Shot(d, QStringLiteral("%1_tab%2").arg(c.shot).arg(t));
                }
                tabs->setCurrentIndex(0);
            }
            QApplication::processEvents();
            EXPECT_EQ(wincheck::FitProblem(d), QString()) << c.form;
            qft::Shot(d, QString::fromLatin1(c.shot));
            d->done(0);
        });
        main.MenuClick(QString::fromLatin1(c.menu), c.index);
        QApplication::processEvents();
        EXPECT_TRUE(seen) << c.form;
    }
}

// The report viewers, the schedules' among them, with a report longer and wider than the screen: each spans the
// work area and scrolls, and fits.
TEST(WindowFit, ReportViewersFitWithAReportLargerThanTheScreen)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    main.show();
    program.closeProjectData.timer.stop();
    std::string report;
    for (int i = 1; i <= 300; ++i) {
        report += "@0:" + std::string(6 - std::to_string(i).size(), ' ') + std::to_string(i);
        for (int c = 1; c <= 12; ++c) report += "@" + std::to_string(c) + ":" + std::string(15, char('A' + c));
        report += "@13:\r\n";
    }
    std::ofstream(a + "/WIDE.TXT", std::ios::binary) << report;
    struct Case {
        const char* form;
        int kind;   // 0 columns, 1 whole lines with head lines, 2 plain
    };
    for (const Case& c : {Case{"FILASHWF", 0}, Case{"FILESHWF", 1}, Case{"Fileshow", 2}}) {
        bool seen = false;
        qft::OnDialog(QString::fromLatin1(c.form), [&](QDialog* d) {
            seen = true;
            EXPECT_EQ(wincheck::FitProblem(d), QString()) << c.form;
            qft::Shot(d, QStringLiteral("fit_viewer_%1").arg(QString::fromLatin1(c.form)));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        std::string folder = a, file = a + "/WIDE.TXT";
        int16_t head = 3, reserve = MainWindowState.WorkAreaReserve, height = MainWindowState.WorkAreaHeight;
        int32_t colour = MainWindowState.BackColor;
        if (c.kind == 0) MainWindowState.Forms->fileAshwfascii(folder, file, head, reserve, height, colour);
        else if (c.kind == 1) MainWindowState.Forms->fileshwfascii(folder, file, head, reserve, height, colour);
        else MainWindowState.Forms->fileshowascii(folder, file, reserve, height, colour);
        QApplication::processEvents();
        EXPECT_TRUE(seen) << c.form;
    }
    main.close();
}
