// The end-to-end walk: the real main window on a fresh program folder, a new user's road through every enabled
// menu item. Each step is a function of its area (tests/forms/walk_<area>.h); a new area adds its step below,
// before the last one. At the end no enabled menu item may be left that no step went through.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_shell.h"
#include "tests/forms/walk_support.h"

#include "shell/forms/MdiQEZ.h"

using namespace mwt;

TEST(Walk, ANewUserGoesThroughEveryEnabledMenuItem)
{
    ProgramFolder program;
    program.closeProjectData.timer.stop();   // the walk works the forms itself
    testsupport::TempFolder projects;
    walk::AnswerMessages messages;
    walk::WalkedItems().clear();

    MdiQEZ main;
    main.show();
    QApplication::processEvents();
    ASSERT_TRUE(ProjectPath.empty());

    const QString project = walk::WalkNewProject(main, QString::fromStdString(projects.path()));
    ASSERT_FALSE(project.isEmpty());
    walk::WalkProjectMenu(main, project);
    walk::WalkSlabs(main, project);
    walk::WalkBeams(main, project);
    walk::WalkDesignSettings(main, project);
    walk::WalkSettingsMenu(main, project);
    walk::WalkHelp(main, project);
    // Steps of further areas go here.
    walk::WalkProjectData(main, project);

    // Every enabled menu item was gone through (Exit comes last).
    QStringList missing = walk::ItemsNotWalked(main);
    missing.removeAll(QStringLiteral("Menu1(10) %1").arg(main.menuItem("Menu1", 10)->text()));
    EXPECT_TRUE(missing.isEmpty()) << "enabled menu items no step went through: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
    walk::WalkExit(main, project);

    // Only the messages the walk called for were shown on the way: the delete question and the refused slab name.
    const QStringList& texts = walk::Messages().texts;
    EXPECT_EQ(texts.size(), 2) << texts.join(QStringLiteral(" | ")).toStdString();
}
