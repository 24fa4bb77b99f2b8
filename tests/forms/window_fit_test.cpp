// The windows opened from the main window's menus fit a 1280 x 800 work area with their largest panel shown, and
// each leaves a screenshot among the artifacts.
#include "tests/forms/mainwindow_support.h"

#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "state/Project.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

#include <fstream>

using namespace mwt;

namespace {

constexpr int WorkWidth = 1280, WorkHeight = 800;

// The size a window takes with everything it holds laid out: its own size, or more when its layout asks for more.
QSize LaidOutSize(QWidget* w)
{
    QApplication::processEvents();
    QSize s = w->size();
    if (w->layout()) s = s.expandedTo(w->layout()->totalMinimumSize());
    return s.expandedTo(w->minimumSizeHint());
}

} // namespace

TEST(WindowFit, MenuWindowsFitA1280By800WorkArea)
{
    ProgramFolder program{ProgramFolder::AllShipped{}};
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    MdiQEZ main;
    Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
    ASSERT_EQ(AddNewSlabRecord("FIRST"), NewSlabResult::Added);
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
            // Every tab in turn: the largest decides.
            QSize largest = LaidOutSize(d);
            if (auto* tabs = d->findChild<QTabWidget*>()) {
                for (int t = 0; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    largest = largest.expandedTo(LaidOutSize(d));
                    qft::Shot(d, QStringLiteral("%1_tab%2").arg(c.shot).arg(t));
                }
                tabs->setCurrentIndex(0);
            }
            qft::Shot(d, QString::fromLatin1(c.shot));
            // The frame takes some room of the work area too.
            EXPECT_LE(largest.width(), WorkWidth - 16) << c.form;
            EXPECT_LE(largest.height(), WorkHeight - 40) << c.form;
            d->done(0);
        });
        main.MenuClick(QString::fromLatin1(c.menu), c.index);
        QApplication::processEvents();
        EXPECT_TRUE(seen) << c.form;
    }
}
