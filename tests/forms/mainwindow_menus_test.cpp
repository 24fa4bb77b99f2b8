// The menu items reach their forms: each click opens the form the item names, on the current project and slab.
#include "tests/forms/mainwindow_support.h"

#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "state/Project.h"

#include <QDialog>

using namespace mwt;

namespace {

// Clicks an item and returns the name of the modal form it opened (closed at once), empty when none opened.
QString FormOpenedBy(app::forms::MdiQEZ& main, const char* menu, int index, const QString& expected)
{
    QString seen;
    qft::OnDialog(expected, [&seen](QDialog* d) {
        seen = d->objectName();
        d->done(0);
    });
    main.MenuClick(QString::fromLatin1(menu), index);
    QApplication::processEvents();
    return seen;
}

} // namespace

TEST(MainWindowMenus, SlabAndBeamItemsOpenTheirForms)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    Messages messages;
    program.closeProjectData.timer.stop(); // this test closes the forms itself
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);

    EXPECT_EQ(FormOpenedBy(main, "Menu1", 2, "Projdata"), "Projdata");
    EXPECT_EQ(FormOpenedBy(main, "Menu2", 1, "ciel"), "ciel");
    EXPECT_EQ(FormOpenedBy(main, "Menu2", 2, "Cieldata"), "Cieldata");
    EXPECT_EQ(FormOpenedBy(main, "Menu7", 4, "roundbar"), "roundbar");

    // The beam structure manager opens on the slab, where its structures are listed and new ones made.
    EXPECT_EQ(FormOpenedBy(main, "Menu3", 4, "STDESIGN"), "STDESIGN");
}
