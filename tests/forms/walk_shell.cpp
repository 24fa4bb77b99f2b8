#include "tests/forms/walk_shell.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "app/forms/MdiQEZ.h"
#include "app/forms/Projdata.h"
#include "app/ProjectRecord.h"
#include "structure/BeamStructures.h"
#include "structure/Slabs.h"
#include "tests/forms/walk_support.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <filesystem>

using app::forms::MdiQEZ;

namespace walk {

namespace {

// Types a text into the program's input box and presses OK.
void AnswerInputBox(const QString& text)
{
    WhenOpen(QStringLiteral("winput"), [text](QDialog* d) {
        qft::Child<QLineEdit>(d, "txtinp")->setText(text);
        Shot(d, QStringLiteral("input_box"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "okinp"), Qt::LeftButton);
    });
}

// Clicks tab i of a tab bar where the user clicks it.
void ClickTab(QTabBar* bar, int i)
{
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    QApplication::processEvents();
}

// The project data form: shown, and left with Exit (nothing typed, nothing asked).
void UseProjectData(QDialog* d, const QString& shot)
{
    auto* form = dynamic_cast<app::forms::Projdata*>(d);
    ASSERT_NE(form, nullptr);
    // Its toolbar is there with the File menu.
    auto* toolbar = d->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->isVisible());
    Shot(d, shot);
    form->action("CEXIT")->trigger();
}

} // namespace

QString WalkNewProject(MdiQEZ& main, const QString& projectsFolder)
{
    Shot(&main, QStringLiteral("main_window_start"));
    // The window and its title bar lie within the screen's work area.
    const QRect work = main.screen()->availableGeometry();
    EXPECT_GE(main.frameGeometry().top(), work.top());
    EXPECT_LE(main.frameGeometry().bottom(), work.bottom());
    // No projects folder yet: Project > projects folder, a new folder typed into the form.
    WhenOpen(QStringLiteral("Openlib"), [projectsFolder](QDialog* d) {
        qft::Child<QCheckBox>(d, "ChkLIB")->setChecked(true);
        qft::Child<QLineEdit>(d, "TXTLIB")->setText(projectsFolder + "/Jobs");
        Shot(d, QStringLiteral("projects_folder"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    // The folder holds no project: the program asks for a new one's name, then opens its project data.
    AnswerInputBox(QStringLiteral("Walk"));
    bool projectData = false;
    WhenOpen(QStringLiteral("Projdata"), [&projectData](QDialog* d) {
        projectData = true;
        UseProjectData(d, QStringLiteral("project_data_new"));
    });
    Click(main, "Menu1", 0);
    EXPECT_TRUE(projectData);
    const QString project = QString::fromStdString(state::Project.Path);
    EXPECT_EQ(project.toStdString(), (projectsFolder + "/Jobs/Walk.prj").toStdString());
    EXPECT_TRUE(std::filesystem::is_directory(state::Project.Path));
    EXPECT_EQ(main.statusLabel("Project")->text().toStdString(), state::Project.Path);
    return project;
}

void WalkProjectMenu(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    const QString projects = QString::fromStdString(state::Settings.ProjectsPath);
    // New project: its name, then its project data.
    AnswerInputBox(QStringLiteral("Second"));
    WhenOpen(QStringLiteral("Projdata"), [](QDialog* d) { UseProjectData(d, QStringLiteral("project_data_second")); });
    Click(main, "Menu1", 5);
    const QString second = QString::fromStdString(state::Project.Path);
    EXPECT_TRUE(second.endsWith("/Second.prj")) << second.toStdString();

    // Open project: the first one again.
    ClickAndUse(main, "Menu1", 6, QStringLiteral("OpenProj"), [](QDialog* d) {
        // Wide enough for its caption.
        EXPECT_GE(d->width(), QFontMetrics(QApplication::font()).horizontalAdvance(d->windowTitle()));
        auto* list = qft::Child<QListWidget>(d, "DIRLIST");
        const auto found = list->findItems(QStringLiteral("Walk"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        Shot(d, QStringLiteral("open_project"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    EXPECT_EQ(state::Project.Path, projectFolder.toStdString());

    // Delete project: the second one, asked and answered Yes.
    {
        AnswerWith yes(platform::ui::AnsYes);
        ClickAndUse(main, "Menu1", 8, QStringLiteral("OpenProj"), [](QDialog* d) {
            auto* list = qft::Child<QListWidget>(d, "DIRLIST");
            const auto found = list->findItems(QStringLiteral("Second"), Qt::MatchStartsWith);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found[0]);
            Shot(d, QStringLiteral("delete_project"));
            QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
            if (d->isVisible()) QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
        });
    }
    EXPECT_FALSE(std::filesystem::exists(second.toStdString()));
    EXPECT_EQ(state::Project.Path, projectFolder.toStdString());
    EXPECT_EQ(state::Settings.ProjectsPath, projects.toStdString());
}

void WalkSlabs(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    // New slab: a name the slab list would refuse is refused here too, then a good one; its data open.
    WhenOpen(QStringLiteral("winput"), [](QDialog* d) {
        qft::Child<QLineEdit>(d, "txtinp")->setText(QStringLiteral("../GF"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "okinp"), Qt::LeftButton);
        AnswerInputBox(QStringLiteral("Ground"));
    });
    bool slabData = false;
    WhenOpen(QStringLiteral("Cieldata"), [&slabData](QDialog* d) {
        slabData = true;
        Shot(d, QStringLiteral("slab_data_new"));
        d->reject();
    });
    Click(main, "Menu2", 0);
    EXPECT_TRUE(slabData);
    const auto slabs = structure::ReadSlabs(state::Project.Path);
    ASSERT_EQ(slabs.size(), 1u);
    EXPECT_EQ(platform::Trim(slabs[0].Name), "GROUND");
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "GROUND");
    EXPECT_EQ(main.statusLabel("CLbl")->text().trimmed().toStdString(), "GROUND");

    // The slab list: the slab is there and Select keeps it current.
    ClickAndUse(main, "Menu2", 1, QStringLiteral("ciel"), [](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "ciel_List1");
        EXPECT_EQ(list->count(), 1);
        // Column heads never run into each other: each fits its own column.
        for (QLabel* head : d->findChildren<QLabel*>())
            if (head->maximumWidth() == head->minimumWidth() && !head->text().isEmpty() && head->width() < 400) {
                EXPECT_LE(head->fontMetrics().horizontalAdvance(head->text()), head->width()) << head->text().toStdString();
            }
        Shot(d, QStringLiteral("slab_list"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "OKCIEL"), Qt::LeftButton);
    });
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "GROUND");

    // The slab data from the menu: every tab shown.
    ClickAndUse(main, "Menu2", 2, QStringLiteral("Cieldata"), [&main](QDialog* d) {
        // The caption names the slab being edited; the filling tab has its block and T-section sketch.
        EXPECT_TRUE(d->windowTitle().endsWith("GROUND")) << d->windowTitle().toStdString();
        EXPECT_NE(d->findChild<QWidget*>("FillingSketch"), nullptr);
        EXPECT_EQ(main.statusLabel("CLbl")->text().trimmed().toStdString(), "GROUND");
        auto* tabs = qft::Child<QTabWidget>(d, "SSTab1");
        for (int t = 0; tabs && t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            Shot(d, QStringLiteral("slab_data_tab%1").arg(t + 1));
        }
        d->reject();
    });
}

void WalkBeams(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    // The program-wide beam settings: each kind page, the window on the screen, Exit.
    ClickAndUse(main, "Menu3", 0, QStringLiteral("BMSETING"), [](QDialog* d) {
        auto* kinds = qft::Child<QTabBar>(d, "MTabStrip");
        const QRect screen = d->screen()->availableGeometry();
        for (int page = 0; kinds && page < kinds->count(); ++page) {
            ClickTab(kinds, page);
            EXPECT_TRUE(screen.contains(d->frameGeometry())) << "beam settings page " << page + 1;
            Shot(d, QStringLiteral("beam_settings_page%1").arg(page + 1));
        }
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    EXPECT_TRUE(platform::FileExists(state::Program.GeneralPath() + "/BMSETING.DAT"));

    // The beam structure manager: a new structure, its own settings (saved), and back in the manager.
    bool settingsShown = false, cameBack = false;
    ClickAndUse(main, "Menu3", 4, QStringLiteral("STDESIGN"), [&](QDialog* d) {
        Shot(d, QStringLiteral("beam_manager_empty"));
        auto* name = qft::Child<QLineEdit>(d, "nstname");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("B1"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(qft::Child<QListWidget>(d, "struc_List")->count(), 1);
        qft::ClickBox(qft::Child<QRadioButton>(d, "Opm_1"));
        WhenOpen(QStringLiteral("BMSETING"), [&settingsShown](QDialog* s) {
            settingsShown = true;
            Shot(s, QStringLiteral("beam_settings_of_B1"));
            QTest::mouseClick(qft::Child<QPushButton>(s, "savebmseting"), Qt::LeftButton);
        });
        WhenOpen(QStringLiteral("STDESIGN"), [&cameBack](QDialog* again) {
            cameBack = true;
            Shot(again, QStringLiteral("beam_manager_back"));
            QTest::mouseClick(qft::Child<QPushButton>(again, "exitm"), Qt::LeftButton);
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "okm"), Qt::LeftButton);
    });
    EXPECT_TRUE(settingsShown);
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(structure::FindStructure(state::Project.Path, state::Project.SlabNo, "B1"), 1);
}

void WalkDesignSettings(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    ClickAndUse(main, "Menu4", 0, QStringLiteral("Clseting"), [](QDialog* d) {
        auto* tabs = qft::Child<QTabBar>(d, "MTabStrip");
        for (int t = 0; tabs && t < tabs->count(); ++t) {
            ClickTab(tabs, t);
            Shot(d, QStringLiteral("column_settings_tab%1").arg(t + 1));
        }
        QTest::mouseClick(qft::Child<QPushButton>(d, "saveClseting"), Qt::LeftButton);
    });
    EXPECT_TRUE(platform::FileExists(state::Program.GeneralPath() + "/COLSSET.DAT"));
    ClickAndUse(main, "Menu5", 0, QStringLiteral("FtSeting"), [](QDialog* d) {
        auto* tabs = qft::Child<QTabWidget>(d, "SSTab1");
        for (int t = 0; tabs && t < tabs->count(); ++t) {
            if (!tabs->isTabVisible(t) || tabs->tabText(t).isEmpty()) continue;
            tabs->setCurrentIndex(t);
            Shot(d, QStringLiteral("foundation_settings_tab%1").arg(t + 1));
        }
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
}

void WalkSettingsMenu(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    ClickAndUse(main, "Menu7", 0, QStringLiteral("Gsetting"), [](QDialog* d) {
        Shot(d, QStringLiteral("software_settings"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    const struct {
        int item;
        const char* form;
    } tables[] = {{4, "roundbar"}, {5, "spacing"}, {6, "Filling"}, {7, "Netiron"}};
    for (const auto& t : tables) {
        ClickAndUse(main, "Menu7", t.item, QString::fromLatin1(t.form), [&t](QDialog* d) {
            Shot(d, QStringLiteral("table_%1").arg(QString::fromLatin1(t.form)));
            d->reject();   // the table's Exit: nothing was changed, nothing is asked
        });
    }
}

void WalkHelp(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    QList<QUrl> opened;
    app::forms::SetHelpOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    Click(main, "Menu9", 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("help-docs/index.html"));
    // F1 in a form opens the help at that form's context.
    ClickAndUse(main, "Menu4", 0, QStringLiteral("Clseting"), [](QDialog* d) {
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].fragment().toStdString(), "context-41");
    app::forms::SetHelpOpener(nullptr);
}

void WalkProjectData(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    ClickAndUse(main, "Menu1", 2, QStringLiteral("Projdata"),
                [](QDialog* d) { UseProjectData(d, QStringLiteral("project_data")); });
    // The project's description typed in, longer than its field of 30, at speed (every key queued before the
    // form sees the first): the form's note line tells the full field, no box takes the keys typed after it (a
    // space among them would answer one), and the field's 30 are what Save keeps.
    const QString description = QStringLiteral("Two-storey office block over depot, grid A-F");
    ClickAndUse(main, "Menu1", 2, QStringLiteral("Projdata"), [&description](QDialog* d) {
        auto* form = dynamic_cast<app::forms::Projdata*>(d);
        ASSERT_NE(form, nullptr);
        QLineEdit* editor = form->grid().editor();
        auto* note = qft::Child<QLabel>(d, "fieldFull");
        for (int i = 0; i < 2; ++i) QTest::keyClick(editor, Qt::Key_Down);
        ASSERT_EQ(form->state().CurRow, 3);
        EXPECT_TRUE(note->text().isEmpty());
        // The walk's own answers are gone after the plot's step: a box shown now would be answered and kept.
        platform::ui::ScopedMessageAnswers told;
        for (const QChar c : description) {
            const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
            QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(told.texts().isEmpty()) << told.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(note->text(), QStringLiteral("03-Description:\nThe field is full: what is typed beyond it is not "
                                               "taken. Characters the field holds: 30"));
        EXPECT_TRUE(note->isVisible());
        Shot(d, QStringLiteral("project_data_field_full"));
        EXPECT_EQ(editor->text(), description.left(30));
        // Typing on is refused with the note still up; room made in the field takes the next character and
        // clears it.
        QTest::keyClicks(editor, QStringLiteral(" x"));
        EXPECT_EQ(editor->text(), description.left(30));
        EXPECT_FALSE(note->text().isEmpty());
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("r"));
        EXPECT_EQ(editor->text(), description.left(29) + QLatin1Char('r'));
        EXPECT_TRUE(note->text().isEmpty());
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, description.mid(29, 1));
        EXPECT_EQ(editor->text(), description.left(30));
        QTest::keyClick(editor, Qt::Key_Return);
        form->action("SAVE")->trigger();
        Shot(d, QStringLiteral("project_data_description"));
        form->action("CEXIT")->trigger();
    });
    app::ProjectData stored;
    int16_t found = 0;
    app::ReadProjectData(found, state::Project.Path, stored, 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(platform::RTrim(stored.ProjectTitleLines[3]), description.left(30).toStdString());
}

void WalkExit(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(state::Project.Path, projectFolder.toStdString());
    Shot(&main, QStringLiteral("main_window_end"));
    Click(main, "Menu1", 10);
    EXPECT_FALSE(main.isVisible());
}

} // namespace walk
