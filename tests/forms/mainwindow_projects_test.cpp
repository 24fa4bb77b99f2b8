// The Project menu driven through its real dialogs: projects folder, new, open, delete and exit.
#include "platform/Text.h"
#include "app/GnSubs.h"
#include "app/ProjectCommands.h"
#include "platform/Paths.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "quantities/SteelQuantities.h"
#include "tests/forms/mainwindow_support.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <fstream>

using app::forms::MdiQEZ;

using namespace mwt;

namespace {

void AnswerInput(const char* text) { AnswerInputs({text}); }

// Answers the next project dialog by choosing the entry of that name, or cancels it (nullptr).
void AnswerProjectList(const char* name, QStringList* shown = nullptr)
{
    qft::OnDialog("OpenProj", [name, shown](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "DIRLIST");
        if (shown)
            for (int i = 0; i < list->count(); ++i) *shown << list->item(i)->text();
        if (!name) {
            QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
            return;
        }
        auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
}

struct Session {
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string a;
    Session()
    {
        a = program.makeProject(projects.path(), "A.prj", "GROUND", 2, "Tower A");
        program.writeLastProject(projects.path(), "A.prj");
    }
};

// Stores rows in the current project's steel quantities, one commit, as a placement does.
void StoreQuantityRows(int count)
{
    quantities::IronStore store(state::Project.Path);
    ASSERT_TRUE(store.ok() && store.begin());
    for (int bar = 1; bar <= count; ++bar) {
        quantities::SteelRow r;
        r.MainKey = quantities::IronMainKey(1, 1, 1, bar, 1);
        r.SubBuildNo = 1;
        r.CielIndex = 1;
        r.BeamIndex = 1;
        r.IronIndex = bar;
        r.Quantity = 2;
        r.Diameter = 12;
        r.Length = 300;
        r.ShtIndx = 1;
        ASSERT_TRUE(store.upsert(r));
    }
    ASSERT_TRUE(store.commit());
}

// How a store file rests: its journal form from the header (1 the rollback journal, 2 the write-ahead log), what
// lies beside it, and its rows as a reader outside the program counts them.
std::string StoreAtRest(const std::string& folder)
{
    const std::string path = folder + "/Iron.MDB";
    std::ifstream in(path, std::ios::binary);
    std::string head(20, '\0');
    if (!in.read(head.data(), 20)) return "no store";
    std::string out = "form " + std::to_string(head[18]);
    for (const char* beside : {"-wal", "-shm", "-journal"})
        if (fs::exists(path + beside)) out += std::string(", ") + beside;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "store_at_rest");
        db.setDatabaseName(QString::fromStdString(path));
        QSqlQuery q(db);
        if (db.open() && q.exec("SELECT COUNT(*) FROM SteelQntTable") && q.next())
            out += ", " + std::to_string(q.value(0).toInt()) + " rows";
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("store_at_rest");
    return out;
}

} // namespace

TEST(MainWindowProjects, NewProjectTakesThePreviousProjectsValuesWithNoSlab)
{
    Session s;
    MdiQEZ main;
    ASSERT_EQ(state::Project.Path, s.a);
    AnswerInput("  Beta  ");
    main.Menu1_Click(5);
    const std::string beta = s.projects.path() + "/Beta  .prj";   // leading blanks dropped, trailing kept
    ASSERT_TRUE(fs::is_directory(beta));
    EXPECT_EQ(state::Project.Path, beta);
    EXPECT_EQ(state::Project.FolderName, "Beta  .prj");
    EXPECT_EQ(state::Settings.PreviousProjectPath, s.a);
    EXPECT_EQ(state::Settings.ProjectChoice, s.a);
    EXPECT_TRUE(state::Project.SlabName.empty());
    EXPECT_EQ(state::Project.SlabNo, 0);
    EXPECT_TRUE(fs::is_directory(beta + "/TMPDIR"));
    EXPECT_EQ(main.statusLabel("Project")->text(), QString::fromStdString(beta));
    EXPECT_EQ(main.statusLabel("CLbl")->text(), "");
    // Its general record holds the values of the project that was current: the title and the unit system.
    app::ProjectData d;
    int16_t found = 0;
    app::ReadProjectData(found, beta, d, 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(d.ProjectTitleLines[1], "Tower A");
    EXPECT_EQ(d.UnitSystem, 2);
    // The last-projects file names the new project.
    EXPECT_EQ(Lines(s.program.dir.read("GENERAL/PRJNO"))[0], "\"" + s.projects.path() + "/\",\"" + beta + "\"");
}

TEST(MainWindowProjects, NewProjectRefusesNamesThatLeaveTheFolderOrExistAlready)
{
    Session s;
    MdiQEZ main;
    Messages messages;
    struct Case {
        const char* typed;
        int prompt;   // 0: asked again without a message
    };
    for (const Case c : {Case{"../Outside", 110}, Case{"A", 111}, Case{"a", 111}, Case{"x/y", 110},
                         Case{"c:d", 110}, Case{"   ", 0}}) {
        messages.texts.clear();
        // A refused name is asked again; the second box is cancelled, which ends the command.
        AnswerInputs({c.typed, nullptr});
        main.Menu1_Click(5);
        if (c.prompt) {
            ASSERT_EQ(messages.texts.size(), 1) << c.typed;
            EXPECT_EQ(messages.texts[0], shell::forms::GlobalText(c.prompt)) << c.typed;
        } else {
            EXPECT_TRUE(messages.texts.isEmpty()) << c.typed;
        }
        EXPECT_EQ(state::Project.Path, s.a) << c.typed;
    }
    EXPECT_FALSE(fs::exists(s.projects.path() + "/../Outside.prj"));
    int folders = 0;
    for (const auto& e : fs::directory_iterator(s.projects.path())) folders += e.is_directory();
    EXPECT_EQ(folders, 1);
}

// A new project whose general record cannot be written (a full disk) is not made: its folder goes again, the project current
// before stays, and the user is told which file could not be written.
TEST(MainWindowProjects, ANewProjectWhoseRecordCannotBeWrittenIsNotMade)
{
    Session s;
    MdiQEZ main;
    const std::string slab = state::Project.SlabName;
    const std::string prjno = s.program.dir.read("GENERAL/PRJNO");
    Messages messages;
    {
        testsupport::FileSizeLimit full(100);   // the record is 611 bytes
        AnswerInput("Beta");
        main.Menu1_Click(5);
    }
    const std::string beta = s.projects.path() + "/Beta.prj";
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], shell::forms::GnrlText(1665) + "\n" + QString::fromStdString(platform::NativePath(beta + "/GEN.CST")));
    EXPECT_FALSE(fs::exists(beta));
    EXPECT_EQ(state::Project.Path, s.a);
    EXPECT_EQ(state::Project.FolderName, "A.prj");
    EXPECT_EQ(state::Project.SlabName, slab);
    EXPECT_EQ(main.statusLabel("Project")->text(), QString::fromStdString(s.a));
    EXPECT_EQ(s.program.dir.read("GENERAL/PRJNO"), prjno);
}

// A last-projects file that cannot be saved is told when a project is opened or made, and when the program closes.
TEST(MainWindowProjects, ALastProjectsFileThatCannotBeSavedIsTold)
{
    Session s;
    const std::string b = s.program.makeProject(s.projects.path(), "B.prj", "ROOF", 1, "Tower B");
    auto* main = new MdiQEZ;
    main->show();
    QApplication::processEvents();
    Messages messages;
    const QString prjno = QString::fromStdString(platform::NativePath(app::LastProjectsFile()));
    platform::SetWriteFaultForTests([](const std::string& p) { return fs::path(p).filename().string().rfind("PRJNO", 0) == 0; });

    AnswerProjectList("B");
    main->Menu1_Click(6);
    EXPECT_EQ(state::Project.Path, b);
    EXPECT_EQ(messages.texts, QStringList{shell::forms::GnrlText(1513) + "\n" + prjno});

    messages.texts.clear();
    AnswerInput("Gamma");
    main->Menu1_Click(5);
    EXPECT_EQ(state::Project.Path, s.projects.path() + "/Gamma.prj");
    EXPECT_EQ(messages.texts, QStringList{shell::forms::GnrlText(1513) + "\n" + prjno});

    messages.texts.clear();
    main->Menu1_Click(10);
    EXPECT_EQ(messages.texts, QStringList{shell::forms::GnrlText(1668) + "\n" + prjno});
    platform::SetWriteFaultForTests(nullptr);
    delete main;
}

TEST(MainWindowProjects, OpenMakesTheChosenProjectCurrentWithItsSlabAndSweepsItsFiles)
{
    Session s;
    const std::string b = s.program.makeProject(s.projects.path(), "B.prj", "ROOF", 1, "Tower B");
    s.projects.write("B.prj/DRAW.DAT", "display list");
    s.projects.write("B.prj/DRAW.BMP", "picture");
    s.projects.write("B.prj/EMPTY.TXT", "");
    MdiQEZ main;
    QStringList shown;
    AnswerProjectList("B", &shown);
    main.Menu1_Click(6);
    EXPECT_EQ(shown, (QStringList{"A", "B"}));
    EXPECT_EQ(state::Project.Path, b);
    EXPECT_EQ(state::Project.FolderName, "B.prj");
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "ROOF");
    EXPECT_EQ(state::Project.TitleLines[1], "Tower B");
    EXPECT_EQ(state::Project.UnitSystem, 1);
    EXPECT_EQ(main.statusLabel("PrjUnt")->text(), "m");
    EXPECT_EQ(main.statusLabel("CLbl")->text(), "ROOF");
    for (const char* gone : {"DRAW.DAT", "DRAW.BMP", "EMPTY.TXT"}) EXPECT_FALSE(fs::exists(b + "/" + gone)) << gone;
    EXPECT_TRUE(fs::exists(b + "/Sheet1.Sht"));   // the project's own sheet window is stored
    EXPECT_TRUE(fs::is_directory(b + "/TMPDIR"));

    // Cancel changes nothing.
    AnswerProjectList(nullptr);
    main.Menu1_Click(6);
    EXPECT_EQ(state::Project.Path, b);
}

TEST(MainWindowProjects, OpeningAFolderWithoutARecordKeepsNoForeignSlabOrSheetWindow)
{
    Session s;
    fs::create_directories(s.projects.path() + "/BARE.prj");
    MdiQEZ main;
    ASSERT_EQ(platform::Trim(state::Project.SlabName), "GROUND");
    AnswerProjectList("BARE");
    main.Menu1_Click(6);
    EXPECT_EQ(state::Project.Path, s.projects.path() + "/BARE.prj");
    EXPECT_TRUE(state::Project.SlabName.empty());
    EXPECT_EQ(state::Project.SlabNo, 0);
    EXPECT_EQ(state::Project.SheetName, "Sheet1");
    EXPECT_FALSE(fs::exists(s.projects.path() + "/BARE.prj/Sheet1.Sht"));
}

TEST(MainWindowProjects, DeleteRemovesAnotherProjectAndRefusesTheCurrentOne)
{
    Session s;
    const std::string b = s.program.makeProject(s.projects.path(), "B.prj", "", 1, "Tower B");
    MdiQEZ main;
    Messages messages;
    messages.answer = platform::ui::AnsYes;
    qft::OnDialog("OpenProj", [](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "DIRLIST");
        auto* ok = qft::Child<QPushButton>(d, "ok");
        list->setCurrentRow(0);   // A, the current project: refused
        QTest::mouseClick(ok, Qt::LeftButton);
        list->setCurrentRow(1);   // B: asked, answered Yes, deleted
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    main.Menu1_Click(8);
    EXPECT_TRUE(fs::exists(s.a + "/GEN.CST"));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(state::Project.Path, s.a);
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[0], shell::forms::GlobalText(12));
}

TEST(MainWindowProjects, ProjectsFolderWithoutProjectsGoesOnToANewProject)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    fs::create_directories(projects.path() + "/Jobs");
    MdiQEZ main;
    ASSERT_TRUE(state::Project.Path.empty());
    bool newChecked = false;
    qft::OnDialog("Openlib", [&](QDialog* d) {
        qft::Shot(d, "Openlib");
        auto* box = qft::Child<QCheckBox>(d, "ChkLIB");
        auto* text = qft::Child<QLineEdit>(d, "TXTLIB");
        EXPECT_FALSE(text->isEnabled());
        box->setChecked(true);
        newChecked = text->isEnabled();
        // An emptied box does nothing: the form stays open.
        text->clear();
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        // A folder typed with its letter case kept.
        text->setText(QString::fromStdString(projects.path() + "/Jobs/New Work"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    AnswerInput("First");
    main.Menu1_Click(0);
    EXPECT_TRUE(newChecked);
    EXPECT_EQ(state::Settings.ProjectsPath, projects.path() + "/Jobs/New Work/");
    EXPECT_EQ(state::Project.Path, projects.path() + "/Jobs/New Work/First.prj");
    EXPECT_TRUE(fs::exists(state::Project.Path + "/GEN.CST"));
}

// A projects folder of more than 50 characters is taken whole: as the folder list shows it when NEW is ticked
// and the box is left as it is, and typed as a new folder; the last-projects file keeps it whole.
TEST(MainWindowProjects, ALongProjectsFolderIsTakenWhole)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string listed = projects.path() + "/Structural projects of the year two thousand and twenty six";
    const std::string typed = listed + "/Second folder with a name that is longer than fifty letters";
    ASSERT_GT(listed.size(), 50u);
    fs::create_directories(listed);
    MdiQEZ main;
    state::Settings.ProjectsPath = listed + "/";   // the projects folder chosen before: the form's list starts there
    struct Step {
        std::string text;   // typed into the box; empty: the box as the folder list filled it
        std::string folder;
        const char* project;
    };
    const Step steps[] = {{"", listed, "First"}, {typed, typed, "Second"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.folder);
        QString shown;
        qft::OnDialog("Openlib", [&](QDialog* d) {
            qft::Child<QCheckBox>(d, "ChkLIB")->setChecked(true);
            auto* text = qft::Child<QLineEdit>(d, "TXTLIB");
            shown = text->text();
            if (!step.text.empty()) text->setText(QString::fromStdString(step.text));
            QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
        });
        AnswerInput(step.project);
        main.Menu1_Click(0);
        EXPECT_EQ(shown.toStdString(), listed) << "the box shows the list's whole path";
        EXPECT_EQ(state::Settings.ProjectsPath, step.folder + "/");
        EXPECT_EQ(state::Project.Path, step.folder + "/" + step.project + ".prj");
        EXPECT_TRUE(fs::exists(state::Project.Path + "/GEN.CST"));
        EXPECT_EQ(Lines(program.dir.read("GENERAL/PRJNO"))[0], "\"" + step.folder + "/\",\"" + state::Project.Path + "\"");
    }
}

TEST(MainWindowProjects, NewWithoutAProjectsFolderAsksForOneFirst)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    MdiQEZ main;
    ASSERT_TRUE(state::Settings.ProjectsPath.empty());
    qft::OnDialog("Openlib", [&](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "dirList");
        ASSERT_NE(list, nullptr);
        // Typed as a new folder: the program never makes projects outside a chosen projects folder.
        qft::Child<QCheckBox>(d, "ChkLIB")->setChecked(true);
        qft::Child<QLineEdit>(d, "TXTLIB")->setText(QString::fromStdString(projects.path()));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    AnswerInput("Solo");
    main.Menu1_Click(5);
    EXPECT_EQ(state::Project.Path, projects.path() + "/Solo.prj");
    EXPECT_TRUE(fs::is_directory(state::Project.Path));
}

TEST(MainWindowProjects, ExitRunsTheSameShutDownAsClosingTheWindow)
{
    Session s;
    auto* main = new MdiQEZ;
    main->show();
    s.projects.write("A.prj/EMPTY.TXT", "");
    fs::remove(s.program.general("PRJNO"));
    main->Menu1_Click(10);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(fs::exists(s.program.general("PRJNO")));
    EXPECT_FALSE(fs::exists(s.a + "/EMPTY.TXT"));
    EXPECT_EQ(state::Program.Geometry, nullptr);
    EXPECT_EQ(shell::forms::MainWindowState.Forms, nullptr);
    delete main;
}

// The steel quantities store keeps a log beside it while the program holds it; opening another project and
// leaving the program put it back in its rollback journal, the log written into it, nothing left beside it.
// Opening another project, making a new one and leaving the program each put the store of the project left
// behind at rest: in its rollback journal, its log written in, nothing beside it.
TEST(MainWindowProjects, OpeningAnotherProjectAndExitLeaveEachQuantitiesStoreAtRest)
{
    Session s;
    const std::string b = s.program.makeProject(s.projects.path(), "B.prj", "ROOF", 1, "Tower B");
    auto* main = new MdiQEZ;
    main->show();
    ASSERT_EQ(state::Project.Path, s.a);
    StoreQuantityRows(7);
    EXPECT_TRUE(fs::exists(s.a + "/Iron.MDB-wal"));   // held: its commits are in the log

    AnswerProjectList("B");
    main->Menu1_Click(6);
    ASSERT_EQ(state::Project.Path, b);
    EXPECT_EQ(StoreAtRest(s.a), "form 1, 7 rows");
    StoreQuantityRows(3);
    EXPECT_TRUE(fs::exists(b + "/Iron.MDB-wal"));

    AnswerInput("Gamma");   // New project
    main->Menu1_Click(5);
    const std::string gamma = s.projects.path() + "/Gamma.prj";
    ASSERT_EQ(state::Project.Path, gamma);
    EXPECT_EQ(StoreAtRest(b), "form 1, 3 rows");
    StoreQuantityRows(5);
    EXPECT_TRUE(fs::exists(gamma + "/Iron.MDB-wal"));

    main->Menu1_Click(10);   // Exit
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(StoreAtRest(gamma), "form 1, 5 rows");
    EXPECT_EQ(StoreAtRest(b), "form 1, 3 rows");
    EXPECT_EQ(StoreAtRest(s.a), "form 1, 7 rows");
    delete main;
}
