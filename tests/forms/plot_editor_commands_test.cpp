// The plot settings reached from the sheet editor's menus: Sheet / data, Select / sheet, plot / attributes and
// Util / default attributes.
#include "platform/Paths.h"
#include "sheets/DrawAttributes.h"
#include "plot/forms/PlotForms.h"
#include "sheets/SheetOperations.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "sheets/CommandLoop.h"
#include "sheets/forms/Graphics.h"
#include "tests/forms/mainwindow_support.h"
#include "state/Project.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace mwt;

namespace {

// Builds a program folder and a project on disk, notes that project as the last one used, and only
// then constructs the main window over them. Members are destroyed in reverse order, so the window
// goes before the temporary folders it may still be working in.
struct EditorOnProject {
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    EditorOnProject()
    {
        project = program.makeProject(projects.path(), "P.prj", "", 1, "Plot");
        program.writeLastProject(projects.path(), "P.prj");
        main = std::make_unique<app::forms::MdiQEZ>();
    }
    ~EditorOnProject()
    {
        // The destructor body runs while the main window still exists. Closing the editor may only
        // post its deletion, and processEvents() does not deliver DeferredDelete events, so they
        // are sent explicitly; otherwise an editor waiting for deletion could outlive the folders
        // and be found by the next test.
        if (auto* g = sheets::forms::Graphics::Loaded()) g->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(PlotEditorCommands, SheetDataSelectSheetAndAttributesFromTheEditorMenus)
{
    EditorOnProject e;
    e.main->MenuClick(QStringLiteral("menu0"), 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    ASSERT_EQ(state::Project.SheetName, "Sheet1");
    // The menus are not popped up here, so aboutToShow is emitted by hand to run whatever sets the
    // enabled state at that moment, before the items are checked.
    for (QMenu* m : g->findChildren<QMenu*>()) emit m->aboutToShow();
    for (const char* item : {"Menu1_0", "Menu1_2", "Menu1_3", "Menu1_4", "SMenu0_1", "Menu6_0", "Menu6_1", "Menu2_14"})
        EXPECT_TRUE(g->menuAction(item)->isEnabled()) << item;

    // Sheet / data: the current sheet made upright.
    qft::OnDialog("shtdata", [](QDialog* d) {
        qft::Child<QRadioButton>(d, "OrientOpt1")->click();
        QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
    });
    // The handler has to be registered before this call: the dialog is answered while trigger()
    // runs, and the stored entry is read straight afterwards.
    g->menuAction("Menu1_0")->trigger();
    sheets::records::SheetIndexRecord entry;
    // ASSERT rather than EXPECT, because without a found entry the orientation below would be read
    // from a record nobody filled.
    ASSERT_NE(sheets::FindSheetEntry(state::Project.Path, "Sheet1", &entry), 0);
    EXPECT_EQ(entry.Orientation, 1);

    // Select / sheet: another sheet of the index becomes current, with its file.
    sheets::SaveSheetEntry(state::Project.Path, "Second", sheets::SheetFormValues{});
    qft::OnDialog("LISTForm", [](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "ListIN");
        const auto found = list->findItems("Second", Qt::MatchExactly);
        // An ASSERT inside a handler returns from the lambda only, so the test itself goes on
        // after a failure here.
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
    });
    g->menuAction("SMenu0_1")->trigger();
    EXPECT_EQ(state::Project.SheetName, "Second");
    EXPECT_TRUE(platform::FileExists(platform::ResolvePath(state::Project.Path + "/Second.Sht")));

    // plot / attributes: the sheet is chosen, the table saved once, then left.
    bool saved = false;
    qft::OnDialog("GRP_UT07", [&](QDialog* d) {
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
        // Registered from inside the first handler, after OK is clicked: Drawinfo is expected only
        // once the sheet choice has closed, so its handler is still in time.
        qft::OnDialog("Drawinfo", [&](QDialog* form) {
            auto* a = static_cast<plot::forms::AttributeTableForm*>(form);
            saved = a->Save();
            a->Exit();
        });
    });
    g->menuAction("Menu6_1")->trigger();
    EXPECT_TRUE(saved);
    drawing::AttributeTable t{};
    sheets::GeneralValues gv{};
    // Starts at 1, so a set counts as present only when the read itself puts 0 here. The project
    // holds at least Sheet1 and Second by now, and exactly one of them may have a set.
    int16_t notFound = 1;
    std::vector<std::string> sheetsWithSets;
    for (std::string n : sheets::LiveSheetNames(state::Project.Path)) {
        sheets::ReadDrawAttributes(state::Project.Path, n, notFound, t, gv);
        if (notFound == 0) sheetsWithSets.push_back(n);
    }
    EXPECT_EQ(sheetsWithSets.size(), 1u) << "the first sheet of the list has its set now";

    // Util / default attributes opens the default table; Esc leaves it.
    bool shown = false;
    qft::OnDialog("Defcolor", [&](QDialog* d) {
        shown = true;
        d->reject();
    });
    g->menuAction("Menu2_14")->trigger();
    EXPECT_TRUE(shown);
}

// A sheet chosen in the editor whose file cannot be opened is not passed over in silence: the user hears which.
TEST(PlotEditorCommands, ASheetWhoseFileCannotBeOpenedIsTold)
{
    EditorOnProject e;
    e.main->MenuClick(QStringLiteral("menu0"), 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    sheets::SaveSheetEntry(state::Project.Path, "Second", sheets::SheetFormValues{});
    // Made after the index entry and before the choice. The path then exists, but a directory
    // cannot be opened as a sheet file, which forces the failure without touching permissions.
    std::filesystem::create_directories(state::Project.Path + "/Second.Sht");   // a folder where the sheet file would be

    // Has to exist before the trigger, since it collects the messages shown from here on.
    Messages shown;
    qft::OnDialog("LISTForm", [](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "ListIN");
        const auto found = list->findItems("Second", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
    });
    g->menuAction("SMenu0_1")->trigger();
    ASSERT_EQ(shown.texts.size(), 1) << shown.texts.join(" / ").toStdString();
    // startsWith() is true for an empty prefix, so a missing prompt 1405 would let the next check
    // pass whatever the message said. This line rules that out.
    EXPECT_FALSE(shell::forms::GnrlText(1405).isEmpty());
    EXPECT_TRUE(shown.texts[0].startsWith(shell::forms::GnrlText(1405))) << shown.texts[0].toStdString();
    EXPECT_TRUE(shown.texts[0].endsWith(QStringLiteral("Second"))) << shown.texts[0].toStdString();
}
