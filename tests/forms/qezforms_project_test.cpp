// The project dialogs driven through their widgets on a temporary projects folder.
#include "FORMSDLL/FORMSClS.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "tests/engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"
#include "app/ProjectCommands.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using formsdll::CreateFORMSClS;

namespace fs = std::filesystem;

namespace {

// The project dialogs are run against a temporary folder, and the tests compare the returned name
// or path, the flag and what is left on disk. As with the pickers, the handler is armed before the
// blocking call and acts while the dialog is open. `bfrom` ends as 1 when something was chosen and
// 0 when the dialog was left, and leaving also empties `copff`. List contents are copied out as
// strings in display order, because the widgets cannot be relied on once the call has returned.
QStringList Entries(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Builds the folder the tests share in form but not in state: each test makes its own, so a
// deletion in one does not affect another.
struct Projects {
    testsupport::TempFolder dir;
    Projects()
    {
        // The extension is spelled in three ways, and all three folders must be listed, as A, b
        // and C.
        for (const char* d : {"A.PRJ", "b.prj", "C.Prj"}) fs::create_directory(dir.file(d));
        // A plain file with a project's extension: it must not appear in the list, and it must
        // still exist after the delete test.
        dir.write("D.PRJ", "a file");
        dir.write("C.Prj/GENERAL.DAT", "data");
        // The sub-folder with its own file means that deleting this project has to remove a whole
        // tree, not just an empty folder.
        fs::create_directories(dir.file("C.Prj/SLABS"));
        dir.write("C.Prj/SLABS/S1.DAT", "slab");
    }
};

} // namespace

TEST(QezFormsProjectDialogs, OpenListsProjectFoldersAndReturnsTheChosenOne)
{
    Projects p;
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    // "b.PRJ" differs in case from the folder "b.prj", and must still be matched as the current
    // project and selected.
    std::string mt = p.dir.path(), copff = "b.PRJ";
    int16_t bfrom = -1, mode = 1;
    QStringList shown;
    QString selected, caption;
    qft::OnDialog("OpenProj", [&](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "DIRLIST");
        shown = Entries(list);
        selected = list->currentItem()->text();
        caption = d->windowTitle();
        qft::Shot(d, "OpenProj");
        // Row 2 is the third entry, C, whose folder on disk is "C.Prj".
        list->setCurrentRow(2);
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->OPENPROJECT(mt, copff, bfrom, prompts, mode);
    EXPECT_EQ(shown, (QStringList{"A", "b", "C"}));
    EXPECT_EQ(selected, "b");
    EXPECT_EQ(caption, "P42");
    EXPECT_EQ(copff, "C.prj");   // the extension in lower case whatever the folder's case
    EXPECT_EQ(bfrom, 1);

    // No current project among them: the first is selected; Cancel gives nothing.
    copff = "ZZ.prj";
    qft::OnDialog("OpenProj", [&](QDialog* d) {
        selected = qft::Child<QListWidget>(d, "DIRLIST")->currentItem()->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->OPENPROJECT(mt, copff, bfrom, prompts, mode);
    EXPECT_EQ(selected, "A");
    EXPECT_EQ(copff, "");
    EXPECT_EQ(bfrom, 0);
}

TEST(QezFormsProjectDialogs, OpenWithNoProjectsCannotReturnABareExtension)
{
    testsupport::TempFolder empty;
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string mt = empty.path(), copff = "";
    int16_t bfrom = -1, mode = 1;
    // Starts as true, so the false expected later can only come from the button itself.
    bool okEnabled = true;
    qft::OnDialog("OpenProj", [&](QDialog* d) {
        auto* ok = qft::Child<QPushButton>(d, "ok");
        okEnabled = ok->isEnabled();
        // A disabled button ignores the click, so the dialog stays open and `cmdExit` on the next
        // line is what ends it.
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    forms->OPENPROJECT(mt, copff, bfrom, prompts, mode);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(copff, "");
    EXPECT_EQ(bfrom, 0);
}

// Mode 2 turns the same dialog into the delete dialog. One handler goes through refusal, No and
// Yes in a single session, since the dialog stays open after each, and the messages are recorded
// in order for checking afterwards.
TEST(QezFormsProjectDialogs, DeleteAsksRefusesTheCurrentProjectAndRemovesTheFolder)
{
    Projects p;
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string mt = p.dir.path(), copff = "A.prj";
    int16_t bfrom = -1, mode = 2;
    std::vector<platform::ui::MessageRequest> asked;
    int answer = platform::ui::AnsNo;
    // Stands in for the user at message boxes: it records each request and returns the current
    // `answer`. The variable is captured by reference, so changing it inside the handler changes
    // the reply to the next question.
    platform::ui::SetMessageResponder([&](const platform::ui::MessageRequest& r) {
        asked.push_back(r);
        return answer;
    });
    QStringList afterNo, afterYes;
    QString caption, selectedAfter;
    qft::OnDialog("OpenProj", [&](QDialog* d) {
        caption = d->windowTitle();
        auto* list = qft::Child<QListWidget>(d, "DIRLIST");
        auto* ok = qft::Child<QPushButton>(d, "ok");
        // The current project: refused, nothing deleted.
        list->setCurrentRow(0);
        QTest::mouseClick(ok, Qt::LeftButton);
        // Another project, answered No: nothing happens.
        list->setCurrentRow(2);
        QTest::mouseClick(ok, Qt::LeftButton);
        afterNo = Entries(list);
        // Yes: the folder goes with its files and sub-folders; the dialog stays open.
        answer = platform::ui::AnsYes;
        // Nothing was removed after No, so row 2 is still C.
        list->setCurrentRow(2);
        QTest::mouseClick(ok, Qt::LeftButton);
        afterYes = Entries(list);
        // The current item may be null after a removal, so it is tested before its text is read.
        selectedAfter = list->currentItem() ? list->currentItem()->text() : QString();
        qft::Shot(d, "OpenProj-delete");
        QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    forms->OPENPROJECT(mt, copff, bfrom, prompts, mode);
    // The responder refers to `asked` and `answer`, which are locals, so it must be removed before
    // the test ends.
    platform::ui::SetMessageResponder(nullptr);
    EXPECT_EQ(caption, "P43");
    // Three messages are expected: the refusal, the question answered No and the question answered
    // Yes. A wrong count stops the test here, before the elements are indexed.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "This is the open project");
    EXPECT_EQ(asked[1].text, "Delete the project?");
    // The title joins the project name, with its extension in lower case, to prompt 80.
    EXPECT_EQ(asked[1].title, "C.prj: P80");
    EXPECT_EQ(asked[1].buttons, platform::ui::YesNo | platform::ui::Question);
    EXPECT_EQ(afterNo, (QStringList{"A", "b", "C"}));
    EXPECT_EQ(afterYes, (QStringList{"A", "b"}));
    EXPECT_EQ(selectedAfter, "A");
    EXPECT_TRUE(fs::exists(p.dir.file("A.PRJ")));
    EXPECT_FALSE(fs::exists(p.dir.file("C.Prj")));
    EXPECT_TRUE(fs::exists(p.dir.file("D.PRJ")));
    // Leaving the dialog clears the name even though a project was open and others remain.
    EXPECT_EQ(copff, "");
    EXPECT_EQ(bfrom, 0);
}

// The path passed in names a project, and the dialog starts in the folder that holds it, so a
// plain OK returns the parent of "A.PRJ". The result is a full path, not a bare name as in the
// open dialog.
TEST(QezFormsProjectDialogs, CopyFromStartsBesideTheProjectAndReturnsTheFolder)
{
    Projects p;
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string mt = p.dir.file("A.PRJ"), copff = "unchanged";
    int16_t bfrom = -1;
    QString caption;
    qft::OnDialog("copyfdir", [&](QDialog* d) {
        caption = d->windowTitle();
        qft::Shot(d, "copyfdir");
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->copyfdirPROJECT(mt, copff, bfrom, prompts);
    EXPECT_EQ(caption, "P34");
    EXPECT_EQ(copff, p.dir.path());
    EXPECT_EQ(bfrom, 1);

    // Double-clicking a folder opens it; OK returns it. The file list shows its files.
    QStringList files;
    qft::OnDialog("copyfdir", [&](QDialog* d) {
        auto* folders = qft::Child<QListWidget>(d, "dirList");
        // The entry is searched for by its trimmed text instead of a fixed row. The count is read
        // again on each pass, as activating an entry can refill the list.
        for (int i = 0; i < folders->count(); ++i)
            if (folders->item(i)->text().trimmed() == "C.Prj") {
                folders->setCurrentRow(i);
                // The signal is emitted directly because which mouse action activates an item
                // depends on the desktop settings.
                emit folders->itemActivated(folders->item(i));
            }
        files = Entries(qft::Child<QListWidget>(d, "filList"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->copyfdirPROJECT(mt, copff, bfrom, prompts);
    // Only "GENERAL.DAT" is a file in that folder; the sub-folder "SLABS" must not be among the
    // files.
    EXPECT_EQ(files, QStringList{"GENERAL.DAT"});
    EXPECT_EQ(copff, p.dir.file("C.Prj"));
    EXPECT_EQ(bfrom, 1);

    qft::OnDialog("copyfdir", [&](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton); });
    forms->copyfdirPROJECT(mt, copff, bfrom, prompts);
    EXPECT_EQ(copff, "");
    EXPECT_EQ(bfrom, 0);
}

// The key filter drops the blank, the point and the slash, so "a b.c/d" becomes "abcd"; Backspace
// leaves "abc" and the last key makes "abcx".
TEST(QezFormsProjectDialogs, NewProjectFiltersTheNameAndRefusesOneThatLeavesTheFolder)
{
    Projects p;
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string mt = p.dir.file("A.PRJ"), copff;
    int16_t bfrom = -1;
    platform::ui::ScopedMessageAnswers answers;
    QString typed, pathShown;
    qft::OnDialog("NEWPROJ", [&](QDialog* d) {
        auto* name = qft::Child<QLineEdit>(d, "PRJText");
        name->setFocus();
        QTest::keyClicks(name, "a b.c/d");
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, "x");
        typed = name->text();
        pathShown = qft::Child<QLabel>(d, "Label1")->text();
        qft::Shot(d, "NEWPROJ");
        // Pasted text passes the key filter; OK still refuses it.
        name->setText("../evil");
        // The refusal shows one message and keeps the dialog open, which lets the handler try a
        // second name.
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
        // The blanks around the name are trimmed, and the returned path ends in "/Tower" with no
        // extension added.
        name->setText("  Tower  ");
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->NEWPROJECT(mt, copff, bfrom, prompts);
    EXPECT_EQ(typed, "abcx");
    EXPECT_EQ(pathShown, QString::fromStdString(p.dir.path()));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts()[0].contains(".."));
    EXPECT_EQ(copff, p.dir.path() + "/Tower");
    EXPECT_EQ(bfrom, 1);
}

// The name box holds no more than a project name may have: typing or pasting past it stops at the width, and the
// name handed back is the whole of what the box shows, which the new-project check takes as it is.
TEST(QezFormsProjectDialogs, NewProjectNameBoxHoldsTheProjectNameWidth)
{
    Projects p;
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string mt = p.dir.file("A.PRJ"), copff;
    int16_t bfrom = -1;
    // Four characters longer than the width, so both typing and setting the text must lose the
    // tail.
    const QString longName = QString(state::ProjectNameWidth, QLatin1Char('k')) + QStringLiteral("TAIL");
    QString typed, pasted, shown;
    int maxLength = 0;
    qft::OnDialog("NEWPROJ", [&](QDialog* d) {
        auto* name = qft::Child<QLineEdit>(d, "PRJText");
        maxLength = name->maxLength();
        name->setFocus();
        QTest::keyClicks(name, longName);
        typed = name->text();
        // The extra first letter makes this text differ from the typed one, so the length check
        // cannot pass on what was already in the box.
        name->setText(QStringLiteral("p") + longName);
        pasted = name->text();
        // Exactly the full width, the longest name that should come back uncut.
        name->setText(longName.left(state::ProjectNameWidth));
        shown = name->text();
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    forms->NEWPROJECT(mt, copff, bfrom, prompts);
    EXPECT_EQ(maxLength, state::ProjectNameWidth);
    EXPECT_EQ(typed, longName.left(state::ProjectNameWidth)) << "keys past the width are not taken";
    EXPECT_EQ(pasted.size(), state::ProjectNameWidth);
    // Without an accepted dialog there is no returned name to examine, so the test stops here.
    ASSERT_EQ(bfrom, 1);
    const std::string returned = fs::path(copff).filename().string();
    EXPECT_EQ(QString::fromStdString(returned), shown) << "what the box shows comes back whole";
    // `Settings` is shared by the whole program, so the projects path is saved, pointed at the
    // temporary folder for the check and put back. The checks in between are EXPECT ones, which do
    // not return early and so cannot skip the restore.
    const std::string keep = state::Settings.ProjectsPath;
    state::Settings.ProjectsPath = p.dir.path();
    std::string folder;
    EXPECT_EQ(app::CheckNewProjectName(returned, folder), app::NewProjectName::Ok);
    // The check supplies the extension that the dialog leaves off.
    EXPECT_EQ(folder, returned + ".prj");
    state::Settings.ProjectsPath = keep;
}
