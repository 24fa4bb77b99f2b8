// The project data form driven through its real widgets on a temporary program folder and project.
#include "app/forms/Projdata.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "app/GnSubs.h"
#include "app/ProjectRecord.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using app::ProjectData;
using app::forms::Projdata;

namespace {

using tables::CellValue;

// Renders the widget as it stands into a PNG named after name. The result of save() is not looked
// at, so a picture that cannot be written does not fail the test, and a second shot under the same
// name replaces the first.
void Shot(QWidget& w, const char* name)
{
    // QPixmap::save() makes no folders of its own, so the folder has to be there first; mkpath()
    // also succeeds when it already exists.
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name + ".png");
}

// Gives the file's raw content. The tests take it before and after a refused or cancelled action
// and compare the two, which also catches a change in bytes that no field check would look at.
std::string ReadBytes(const std::string& path)
{
    std::string b;
    platform::ReadWholeFile(path, b);
    return b;
}

// Turns the calls of a print run into a flat list of strings, one entry for each head, line, page
// start and end, so that a test can check both content and order. The list belongs to the test,
// because the printer itself is handed over to the form in a unique_ptr.
class RecordingPrinter : public app::ProjectDataPrinter {
public:
    // Only a reference is kept, so the vector must outlive the printer.
    explicit RecordingPrinter(std::vector<std::string>& out) : out_(out) {}
    // Only the title and the caption go into the entry, as in "HEAD Stored title|PROJECT DATA";
    // the other arguments are dropped, and the returned 6 is the same for any head.
    int PrintPageHeader(int, const std::string& title, const std::string&, const std::string&, const std::string&,
                        const std::string& caption, int) override
    {
        out_.push_back("HEAD " + title + "|" + caption);
        return 6;
    }
    // Leaves no entry, so that a change of font does not shift the positions the print test reads
    // from the list.
    void SetPrinterFontStyle(int) override {}
    void PrintLine(const std::string& text) override { out_.push_back(text); }
    void StartPrinterPage() override { out_.push_back("PAGE"); }
    void EndPrinterDoc() override { out_.push_back("END"); }
    // Enough for the form's 21 lines on one page: the print test counts on a list without a "PAGE"
    // entry.
    int LinesPerPage() const override { return 50; }
private:
    std::vector<std::string>& out_;
};

// Gives each test a program folder of its own under a temporary directory and points the global
// state into it. The form reads and writes those globals, so SetUp saves them and TearDown puts
// them back. A test that needs a stored record or a template writes it itself; SetUp leaves both
// folders without one.
class ProjdataForm : public ::testing::Test {
protected:
    // The order matters: the globals are saved before the first one is changed, the program path
    // is set before the paths built on it, and the folders are made before files are copied into
    // them.
    void SetUp() override
    {
        platform::CloseAll();
        // The whole project and settings are given back: a test here types values (the soil's bearing capacity,
        // the mark numbering) that a project made after it in the same process would take over.
        savedProject = state::Project;
        savedSettings = state::Settings;
        savedProgramPath = state::Program.Path;
        savedPrompts = state::Prompts.Global;
        // Comes before the project path, which is built from it; the other way round, the test
        // would write into the program folder that was set before.
        state::Program.Path = dir.path().toStdString();
        state::Project.Path = state::Program.Path + "/Projects/P1.prj";
        platform::MakeFolders(state::Project.Path);
        platform::MakeFolders(state::Program.DefaultProjectPath());
        platform::MakeFolders(state::Program.GeneralPath());
        platform::MakeFolders(state::Program.Path + "/ENGLISH");
        // The real prompt files of the source tree are used, so the tests check the wording the
        // user sees, such as "01-Owner" or "No printer is installed.".
        for (const char* f : {"EGNRL.TXT", "EGLBLPRM.TXT"})
            platform::CopyFileTo(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/" + f, state::Program.Path + "/ENGLISH/" + f);
        state::Settings.LanguageName = "English";
        int16_t erri = 0;
        // Fills the prompts from the folder just made, so it has to follow both the copying and
        // the new program path.
        shell::ReadPrompts(state::Settings.LanguageName, "GLBLPRM", 49, 120, state::Prompts.Global, erri);
        state::Project.SlabName = "SLAB A";
        state::Project.SlabNo = 3;
        state::Project.SheetName = "Sheet1";
        // This value and the bearing capacity of 9 differ on purpose from the form's defaults of 2
        // and 2.5, so that a test can tell whether opening the form has replaced them.
        state::Project.BarMarkNumbering = 1;
        state::Project.SoilBearingCapacity = 9;
        // A starting point only: the print tests set their own target, mode and file name in the
        // chooseOutput service.
        state::Settings.PrintTarget = 1;
        state::Settings.PrintFileMode = 2;
        state::Settings.PrintFileName = "USER";
        // The services are shared by all forms of the class, so they are set back to their
        // defaults here; a test then replaces only the ones it needs.
        Projdata::services() = Projdata::Services();
    }
    // Runs after the test body has ended. Services set there may hold references to its local
    // variables, which are gone by now, so they are dropped before anything else.
    void TearDown() override
    {
        Projdata::services() = Projdata::Services();
        // The temporary folder is removed when the fixture is destroyed, after this method. Files
        // are closed first because some systems refuse to delete a file that is still open.
        platform::CloseAll();
        state::Program.Path = savedProgramPath;
        state::Project = savedProject;
        state::Settings = savedSettings;
        state::Prompts.Global = savedPrompts;
    }

    // Serves the project, the template and any other project alike, since the record has the same
    // name in each folder.
    std::string record(const std::string& folder) const { return folder + "/GEN.CST"; }

    // A live record in folder; the current slab and sheet it holds are given.
    static void WriteRecord(const std::string& folder, const ProjectData& d, const std::string& slab, int16_t slabNo)
    {
        // The slab is not passed to WriteProjectData, which takes it from the current project. It
        // is therefore swapped in for the one call and then put back, so that a record can hold
        // "FOREIGN" and 42 while the test goes on with "SLAB A" and 3.
        std::string keepName = state::Project.SlabName;
        int16_t keepNo = state::Project.SlabNo;
        state::Project.SlabName = slab;
        state::Project.SlabNo = slabNo;
        // A gtest ASSERT needs a function that returns void, which is why success is checked here
        // and not handed back to the caller.
        ASSERT_TRUE(app::WriteProjectData(folder, d));
        state::Project.SlabName = keepName;
        state::Project.SlabNo = keepNo;
    }
    // Reads the record back from disk, so a test sees what was really stored and not what the form
    // holds in its table. The function returns a value, so it can use EXPECT but not ASSERT:
    // without a record the test is marked as failed and goes on with the data as it is.
    static ProjectData Stored(const std::string& folder)
    {
        ProjectData d;
        int16_t found = 0;
        app::ReadProjectData(found, folder, d, 1);
        EXPECT_EQ(found, 1);
        return d;
    }
    // A record whose values differ from the form's defaults: report number 7 against 1, bearing
    // capacity 3.25 against 2.5, mark numbering 1 against 2, and a fixed date against today. A
    // cell that shows one of these must have got it from the file. The line and date arrays are
    // filled from index 1.
    static ProjectData Sample(const std::string& title)
    {
        ProjectData d;
        d.ProjectCurrency = "EUR";
        d.ProjectTitleLines[1] = title;
        d.ProjectTitleLines[2] = "Second line";
        d.ProjectDates[1] = "01-02-2020";
        // Left empty to show that the form displays today's date for it while the file keeps it
        // empty until a save.
        d.ProjectDates[2] = "";
        d.ProjectHeaderLines[1] = "Head";
        d.BarMarkNumbering = 1;
        d.ProjectReportNumber = 7;
        d.ProjectReportNote = "as built";
        d.SoilBearingCapacity = 3.25f;
        // Like the currency, this value has no row in the table, so it shows whether a save
        // carries over what the user cannot see.
        d.ViewWindow[5] = 12.5f;
        return d;
    }

    // Sends one key event for each character, so the form's change handler runs after every key,
    // as it does for a user, and not once for the whole text.
    static void Keys(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
    static void Key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    // Counts from the current row: a form opens on row 1, so 16 steps lead to row 17. Each step
    // also leaves a row, which takes over what was typed there.
    static void Down(QWidget* w, int n)
    {
        for (int i = 0; i < n; ++i) Key(w, Qt::Key_Down);
    }

    QTemporaryDir dir;
    state::CurrentProject savedProject;
    state::SoftwareSettings savedSettings;
    std::string savedProgramPath;
    state::PromptArray savedPrompts;
};

} // namespace

// Neither the project nor the template folder holds a record here, so all that the table shows
// comes from the form's own defaults.
TEST_F(ProjdataForm, NewProjectWithoutTemplateShowsTheDefaults)
{
    Projdata form;
    form.setWindowTitle("Project data");
    form.show();
    auto& s = form.state();
    const std::string today = app::TodayText();
    for (int r : {1, 8, 11, 14, 18, 20}) EXPECT_EQ(s.cell(r, 1).toText(), "") << r;
    EXPECT_EQ(s.cell(9, 1).toText(), today);
    EXPECT_EQ(s.cell(10, 1).toText(), today);
    // Compared as paths and not as strings, because one folder can be spelled in more than one
    // way.
    EXPECT_TRUE(app::SamePath(s.cell(16, 1).toText(), state::Program.DefaultProjectPath()));
    EXPECT_EQ(s.cell(17, 1).toNumber(), 2);
    EXPECT_EQ(s.cell(19, 1).toNumber(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(s.cell(21, 1).toNumber()), 2.5f);
    // The label is filled up with dots to 43 characters: 8 for "01-Owner" and 35 dots.
    EXPECT_EQ(s.RowLabels[1], "01-Owner" + std::string(35, '.'));
    // Showing the form is enough to put the defaults into the current project, over the 1 and 9
    // from SetUp; no save has taken place yet.
    EXPECT_EQ(state::Project.BarMarkNumbering, 2);
    EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 2.5f);
    EXPECT_LE(platform::FileLen(record(state::Project.Path)), 0);   // no record: no file, or an empty one
    EXPECT_TRUE(form.action("SAVE")->isEnabled());
    EXPECT_EQ(form.grid().editor()->text(), "");
    Shot(form, "projdata_new_project");

    // Leaving without typing asks nothing and writes nothing; the defaults stay program-wide.
    platform::ui::ScopedMessageAnswers none(platform::ui::AnsCancel);
    // If a question were asked it would be answered with Cancel and the form would stay open. The
    // closed form and the empty list of texts thus both show that nothing was asked.
    form.action("CEXIT")->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(none.texts().isEmpty());
    EXPECT_LE(platform::FileLen(record(state::Project.Path)), 0);   // no record: no file, or an empty one
    EXPECT_EQ(state::Project.BarMarkNumbering, 2);
}

// The project folder has no record but the template folder has one: opening the form copies it in
// at once, without a save, yet the slab name and number stored in the template must not become
// current.
TEST_F(ProjdataForm, TemplateIsCopiedIntoAProjectWithoutARecordKeepingTheCurrentSlab)
{
    WriteRecord(state::Program.DefaultProjectPath(), Sample("Template title"), "FOREIGN", 42);
    Projdata form;
    form.show();
    EXPECT_EQ(form.state().cell(1, 1).toText(), "Template title");
    EXPECT_EQ(form.state().cell(9, 1).toText(), "01-02-2020");
    EXPECT_EQ(form.state().cell(10, 1).toText(), app::TodayText()); // empty stored date shown as today
    EXPECT_EQ(form.state().cell(19, 1).toNumber(), 7);
    ProjectData copied = Stored(state::Project.Path);
    EXPECT_EQ(copied.ProjectTitleLines[1], "Template title");
    EXPECT_EQ(copied.ProjectDates[2], "");   // the file keeps the empty date until a save
    EXPECT_EQ(state::Project.SlabName, "SLAB A");   // a foreign slab number would point into another CIELS.DAT
    EXPECT_EQ(state::Project.SlabNo, 3);
    // The copied values also reach the current project: 3.25 replaces the 9 from SetUp.
    EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 3.25f);
    EXPECT_EQ(state::Project.BarMarkNumbering, 1);
    platform::ui::ScopedMessageAnswers none;
    form.Exit();
}

// Follows typed values from the editor through the cells into the record, and checks that fields
// without a row survive the save.
TEST_F(ProjdataForm, TypedValuesAreSavedAndTheRestOfTheRecordIsKept)
{
    WriteRecord(state::Project.Path, Sample("Old title"), "SLAB A", 3);
    Projdata form;
    form.show();
    // The grid has one editor that moves with the current cell, so this pointer stays good for all
    // rows while its text changes with each move.
    QLineEdit* editor = form.grid().editor();
    EXPECT_EQ(editor->text(), "Old title");
    Keys(editor, "Tower A");          // the first key empties the cell
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(form.state().CurRow, 2);
    // Return has moved the cursor to row 2, so 17 steps lead to row 19.
    Down(editor, 17);                  // row 19, the report number
    EXPECT_EQ(form.state().CurRow, 19);
    Keys(editor, "150");
    Key(editor, Qt::Key_Down);
    Key(editor, Qt::Key_Down);         // row 21, the soil bearing capacity
    Keys(editor, "1.5");
    // The number is in the cell although the row has not been left: the change handler passes it
    // on with each key.
    EXPECT_FLOAT_EQ(static_cast<float>(form.state().cell(21, 1).toNumber()), 1.5f);
    EXPECT_EQ(form.state().Modified, 1);
    Shot(form, "projdata_edited");

    // Called with the cursor still on row 21 and no Enter pressed; the value being typed must be
    // saved too.
    ASSERT_TRUE(form.Save());
    EXPECT_EQ(form.state().Modified, 0);
    ProjectData d = Stored(state::Project.Path);
    EXPECT_EQ(d.ProjectTitleLines[1], "Tower A");
    EXPECT_EQ(d.ProjectTitleLines[2], "Second line");
    EXPECT_EQ(d.ProjectReportNumber, 150);
    EXPECT_FLOAT_EQ(d.SoilBearingCapacity, 1.5f);
    EXPECT_EQ(d.ProjectCurrency, "EUR");             // not shown, written back as read
    EXPECT_FLOAT_EQ(d.ViewWindow[5], 12.5f);
    // The stored date was empty and the table showed today in its place, so the save writes the
    // date that was shown.
    EXPECT_EQ(d.ProjectDates[2], app::TodayText());
    EXPECT_FLOAT_EQ(state::Project.SoilBearingCapacity, 1.5f);

    // Editing in place: back on row 21, Right moves into the text instead of replacing it; "1.5", Backspace
    // and "25" give 1.25.
    Key(editor, Qt::Key_Up);
    Key(editor, Qt::Key_Down);
    EXPECT_EQ(editor->text(), "1.5");
    // Three steps bring the caret to the end of the three characters. Backspace then leaves "1."
    // and the two digits make "1.25".
    for (int i = 0; i < 3; ++i) Key(editor, Qt::Key_Right);
    Key(editor, Qt::Key_Backspace);
    Keys(editor, "25");
    EXPECT_EQ(editor->text(), "1.25");
    ASSERT_TRUE(form.Save());
    EXPECT_FLOAT_EQ(Stored(state::Project.Path).SoilBearingCapacity, 1.25f);
    form.Exit();
}

// Typing and saving guard the limit separately: the handler keeps the too large number out of the
// cell, and the save refuses while the editor still shows it. The record is compared byte for byte
// to show that nothing was written.
TEST_F(ProjdataForm, AValueOutsideItsLimitsNeverReachesTheFile)
{
    WriteRecord(state::Project.Path, Sample("Kept"), "SLAB A", 3);
    const std::string before = ReadBytes(record(state::Project.Path));
    Projdata form;
    form.show();
    QLineEdit* editor = form.grid().editor();
    Down(editor, 18);                  // row 19: 1 to 199
    Keys(editor, "500");
    // The change handler takes "5" and "50" as typed but keeps "500" out of the cell.
    EXPECT_EQ(form.state().cell(19, 1).toNumber(), 50);
    {
        platform::ui::ScopedMessageAnswers ok;
        EXPECT_FALSE(form.Save());
        ASSERT_EQ(ok.texts().size(), 1);
        EXPECT_EQ(ok.texts()[0], "The value may not be more than 199");
    }
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), before);
    EXPECT_EQ(form.state().cell(19, 1).toNumber(), 50);
    // Editor and cell differ at this point: the editor offers 199 while the cell still holds the
    // 50 it last accepted.
    EXPECT_EQ(form.grid().editor()->text(), "199"); // the limit is offered in its place
    // The accepted 50 counts as a change, so leaving asks; No drops it and lets the form close.
    platform::ui::ScopedMessageAnswers no(platform::ui::AnsNo);
    form.Exit();
}

// Here the limit is checked on leaving the row with Enter, without a save.
TEST_F(ProjdataForm, ALimitFailureKeepsTheCellAndTheCurrentRow)
{
    WriteRecord(state::Project.Path, Sample("Kept"), "SLAB A", 3);
    Projdata form;
    form.show();
    QLineEdit* editor = form.grid().editor();
    // Row 17 takes 1 or 2: "3" and Enter is refused, the cell keeps 1 and the cursor stays on the row.
    Down(editor, 16);
    EXPECT_EQ(form.state().CurRow, 17);
    {
        platform::ui::ScopedMessageAnswers ok;
        Keys(editor, "3");
        Key(editor, Qt::Key_Return);
        ASSERT_EQ(ok.texts().size(), 1);
        EXPECT_EQ(ok.texts()[0], "The value may not be more than 2");
    }
    EXPECT_EQ(form.state().CurRow, 17);
    // Unlike "500" on row 19, where "5" and "50" are valid on the way, "3" is out of range from
    // its first key, so the cell never leaves the stored 1.
    EXPECT_EQ(form.state().cell(17, 1).toNumber(), 1);
    platform::ui::ScopedMessageAnswers none(platform::ui::AnsNo);
    form.Exit();
}

// The bad number comes from the file and nothing is typed, so the save has to check the rows
// itself and cannot rely on the checks made while typing.
TEST_F(ProjdataForm, AStoredValueOutsideItsLimitsIsHeldAtTheSave)
{
    ProjectData bad = Sample("Kept");
    bad.ProjectReportNumber = 250;
    WriteRecord(state::Project.Path, bad, "SLAB A", 3);
    const std::string badBytes = ReadBytes(record(state::Project.Path));
    platform::ui::ScopedMessageAnswers ok;
    Projdata form;
    form.show();
    EXPECT_FALSE(form.Save());
    // Only the last message is examined, so the test does not fix how many come before it; the
    // list must not be empty, or last() would have nothing to return.
    ASSERT_FALSE(ok.texts().isEmpty());
    EXPECT_TRUE(ok.texts().last().contains("199"));
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), badBytes);
    form.Exit();
}

// Ctrl+End copies the current cell down the column. From row 16 the text goes into the text rows
// 18 and 20, while the number rows 17, 19 and 21 between them keep 1, 7 and 3.25.
TEST_F(ProjdataForm, CtrlEndFromATextRowLeavesTheNumberRowsAlone)
{
    WriteRecord(state::Project.Path, Sample("T"), "SLAB A", 3);
    Projdata form;
    form.show();
    QLineEdit* editor = form.grid().editor();
    Down(editor, 15);                  // row 16, the data source
    EXPECT_EQ(form.state().CurRow, 16);
    Keys(editor, "C:/SOMEWHERE");
    Key(editor, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.state().cell(18, 1).toText(), "C:/SOMEWHERE");
    EXPECT_EQ(form.state().cell(20, 1).toText(), "C:/SOMEWHERE");
    EXPECT_EQ(form.state().cell(17, 1).toNumber(), 1);
    EXPECT_EQ(form.state().cell(19, 1).toNumber(), 7);
    EXPECT_FLOAT_EQ(static_cast<float>(form.state().cell(21, 1).toNumber()), 3.25f);
    platform::ui::ScopedMessageAnswers none;
    ASSERT_TRUE(form.Save());
    ProjectData d = Stored(state::Project.Path);
    EXPECT_EQ(d.BarMarkNumbering, 1);
    EXPECT_EQ(d.ProjectReportNumber, 7);
    // The note was "as built" before, so the copied text has reached the record and not just the
    // table.
    EXPECT_EQ(d.ProjectReportNote, "C:/SOMEWHERE");
    form.Exit();
}

// The button, Esc and the window frame must all lead to the same question. Cancel keeps the form
// and its edits, No leaves the record alone, and Yes saves before closing.
TEST_F(ProjdataForm, LeavingAfterTypingAsksByExitEscAndTheWindowFrame)
{
    WriteRecord(state::Project.Path, Sample("Before"), "SLAB A", 3);
    const std::string before = ReadBytes(record(state::Project.Path));
    Projdata form;
    form.show();
    QLineEdit* editor = form.grid().editor();
    Keys(editor, "After");
    // Set to something other than the stored 1, so that the check after leaving can see the value
    // being put back.
    state::Project.BarMarkNumbering = 2;               // the form restores the stored values as it goes
    {
        platform::ui::ScopedMessageAnswers cancel(platform::ui::AnsCancel);
        form.action("CEXIT")->trigger();
        EXPECT_TRUE(form.isVisible());
        Key(editor, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        form.close();
        EXPECT_TRUE(form.isVisible());
        // One question for each of the three ways out; a way that asked twice or not at all would
        // change the count.
        ASSERT_EQ(cancel.texts().size(), 3);
        EXPECT_EQ(cancel.texts()[2], "The table has changed. Do you want to save the changes?");
    }
    EXPECT_EQ(editor->text(), "After");  // the edits are still there
    {
        platform::ui::ScopedMessageAnswers no(platform::ui::AnsNo);
        form.close();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), before);
    EXPECT_EQ(state::Project.BarMarkNumbering, 1);

    // Yes saves, then leaves.
    Projdata again;
    again.show();
    Keys(again.grid().editor(), "Saved on leaving");
    platform::ui::ScopedMessageAnswers yes(platform::ui::AnsYes);
    Key(again.grid().editor(), Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(Stored(state::Project.Path).ProjectTitleLines[1], "Saved on leaving");
}

// Goes through the answers a user can give when choosing the source: none, a project without a
// record, the project itself and a real other project. Only the last may change the record.
TEST_F(ProjdataForm, CopyTakesAnotherProjectsRecordAndCancelChangesNothing)
{
    WriteRecord(state::Project.Path, Sample("Mine"), "SLAB A", 3);
    const std::string other = state::Program.Path + "/Projects/P2.prj";
    platform::MakeFolders(other);
    WriteRecord(other, Sample("Theirs"), "THEIR SLAB", 9);
    const std::string mine = ReadBytes(record(state::Project.Path));

    Projdata form;
    form.show();
    std::string answer;
    std::string askedBeside;
    // The answer is captured by reference, so each later assignment to it decides what the next
    // Copy() gets.
    Projdata::services().chooseSourceProject = [&](const std::string& folder) {
        askedBeside = folder;
        return answer;
    };
    // The answer is still an empty string here, which the form takes as a cancelled choice.
    form.Copy();                                       // cancelled
    EXPECT_EQ(askedBeside, state::Project.Path);
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), mine);
    answer = state::Program.Path + "/Projects/Empty.prj";        // no record there
    platform::MakeFolders(answer);
    form.Copy();
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), mine);
    answer = state::Project.Path;                               // itself: refilled, nothing copied
    form.Copy();
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), mine);
    EXPECT_EQ(form.state().cell(1, 1).toText(), "Mine");

    answer = other;
    form.Copy();
    EXPECT_EQ(state::Settings.ProjectChoice, other);
    EXPECT_EQ(form.state().cell(1, 1).toText(), "Theirs");
    EXPECT_EQ(Stored(state::Project.Path).ProjectTitleLines[1], "Theirs");
    // The copied record holds "THEIR SLAB" and 9, but as with the template, the slab of the
    // current project stays.
    EXPECT_EQ(state::Project.SlabName, "SLAB A");
    EXPECT_EQ(state::Project.SlabNo, 3);
    platform::ui::ScopedMessageAnswers none;
    form.Exit();
}

// Covers refusal, deletion with a template to fall back on, and deletion without one.
TEST_F(ProjdataForm, DeleteAsksAndResetsFromTheTemplate)
{
    WriteRecord(state::Project.Path, Sample("Mine"), "SLAB A", 3);
    const std::string mine = ReadBytes(record(state::Project.Path));
    Projdata form;
    form.show();
    {
        platform::ui::MessageRequest asked;
        // A responder of its own is used because the buttons are checked as well as the text. It
        // refers to a local variable, so it is taken away again before that variable goes out of
        // scope.
        platform::ui::SetMessageResponder([&](const platform::ui::MessageRequest& r) {
            asked = r;
            return platform::ui::AnsNo;
        });
        form.Delete();
        platform::ui::SetMessageResponder(nullptr);
        // The question names the project.
        const QString project = QString::fromStdString(platform::Trim(state::Project.FolderName));
        // The second line is expected only when the folder name is not blank; otherwise the
        // question stands alone, without a trailing line break.
        EXPECT_EQ(asked.text, "Are you sure you want to delete it?" + (project.isEmpty() ? QString() : "\n" + project));
        EXPECT_EQ(asked.buttons, platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2);
        EXPECT_EQ(ReadBytes(record(state::Project.Path)), mine);
    }
    // Written only after the refused deletion, so the new title in the table can only come from
    // the second Delete().
    WriteRecord(state::Program.DefaultProjectPath(), Sample("From the template"), "X", 1);
    {
        platform::ui::ScopedMessageAnswers yes(platform::ui::AnsYes);
        form.Delete();
    }
    EXPECT_EQ(form.state().cell(1, 1).toText(), "From the template");
    EXPECT_EQ(Stored(state::Project.Path).ProjectTitleLines[1], "From the template");
    EXPECT_TRUE(app::SamePath(state::Project.DataSourcePath, state::Program.DefaultProjectPath()));

    // Without a template the project is left without a record and the table shows the defaults.
    platform::RemoveFile(record(state::Program.DefaultProjectPath()));
    {
        platform::ui::ScopedMessageAnswers yes(platform::ui::AnsYes);
        form.Delete();
    }
    EXPECT_LE(platform::FileLen(record(state::Project.Path)), 0);   // no record: no file, or an empty one
    EXPECT_EQ(form.state().cell(1, 1).toText(), "");
    EXPECT_EQ(form.state().cell(17, 1).toNumber(), 2);
    platform::ui::ScopedMessageAnswers none;
    form.Exit();
}

// Printing works from the stored record, not from the table: the unsaved title typed below must
// not appear in any output. The test then changes the services step by step to go through file,
// refused file name, missing printer, printer and cancel.
TEST_F(ProjdataForm, PrintShowsTheStoredValuesOnFileAndPrinter)
{
    WriteRecord(state::Project.Path, Sample("Stored title"), "SLAB A", 3);
    Projdata form;
    form.show();
    Keys(form.grid().editor(), "Unsaved title");

    std::string shown;
    // Stands for the output dialog: it leaves the user's choice in the settings, here target 2 for
    // a file, and returns true for confirmed.
    Projdata::services().chooseOutput = [] {
        state::Settings.PrintTarget = 2;
        state::Settings.PrintFileMode = 2;
        state::Settings.PrintFileName = "PDATA.TXT";
        return true;
    };
    Projdata::services().showReport = [&](const std::string& path) { shown = path; };
    std::vector<int> progress;
    Projdata::services().progress = [&](int, int max, int v) {
        EXPECT_EQ(max, 6);
        progress.push_back(v);
    };
    form.Print();
    // The path is also the proof that the viewer was called, since only showReport sets it; the
    // text is read only when it is right.
    ASSERT_EQ(shown, state::Project.Path + "/PDATA.TXT");
    std::string text = ReadBytes(shown);
    EXPECT_NE(text.find("@0:   01-Owner"), std::string::npos);
    EXPECT_NE(text.find("@1:Stored title"), std::string::npos);
    EXPECT_EQ(text.find("Unsaved"), std::string::npos);
    EXPECT_NE(text.find("@1: 7   @2:"), std::string::npos);
    // The exact steps are expected: 4 is left out, and the closing 0 comes after the maximum of 6.
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3, 5, 6, 0}));

    // A file name that would leave the project folder is refused.
    Projdata::services().chooseOutput = [] {
        state::Settings.PrintTarget = 2;
        // Seen from the project folder P1.prj this name would land in Projects, which is where the
        // last check of this step looks for it.
        state::Settings.PrintFileName = "../OUT.TXT";
        return true;
    };
    // Emptied so that the path of the earlier report is not taken for a new one.
    shown.clear();
    {
        platform::ui::ScopedMessageAnswers ok;
        form.Print();
        EXPECT_EQ(ok.texts().size(), 1);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(platform::FileExists(state::Program.Path + "/Projects/OUT.TXT"));

    // The printer: no printer installed says so; a printer gets the head and 21 lines.
    Projdata::services().chooseOutput = [] {
        state::Settings.PrintTarget = 1;
        return true;
    };
    {
        // No openPrinter service has been set so far, and the form treats that as having no
        // printer.
        platform::ui::ScopedMessageAnswers ok;
        form.Print();
        ASSERT_EQ(ok.texts().size(), 1);
        EXPECT_EQ(ok.texts()[0], "No printer is installed.");
    }
    std::vector<std::string> lines;
    // Each print gets a new printer, but all of them write into the same list.
    Projdata::services().openPrinter = [&] { return std::make_unique<RecordingPrinter>(lines); };
    form.Print();
    // One head, 21 lines and the end make 23.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "HEAD Stored title|PROJECT DATA");
    // The label takes 45 characters: 3 spaces, 8 for "01-Owner" and 34 dots. The 12 after it are
    // the length of "Stored title", so what follows the value is not compared.
    EXPECT_EQ(lines[1].substr(0, 45 + 12), "   01-Owner" + std::string(34, '.') + "Stored title");
    EXPECT_EQ(lines.back(), "END");

    // Cancelled: nothing printed.
    Projdata::services().chooseOutput = [] { return false; };
    lines.clear();
    form.Print();
    EXPECT_TRUE(lines.empty());
    // The typed title was never saved, so leaving still asks.
    platform::ui::ScopedMessageAnswers no(platform::ui::AnsNo);
    form.Exit();
}

// The print file is written but the viewer cannot show it: the user hears which file.
TEST_F(ProjdataForm, APrintFileTheViewerCannotShowIsTold)
{
    WriteRecord(state::Project.Path, Sample("Stored title"), "SLAB A", 3);
    Projdata form;
    form.show();
    // Only the output choice is replaced. showReport stays at its default, so the form's own
    // viewer runs and can meet the obstacle made below.
    Projdata::services().chooseOutput = [] {
        state::Settings.PrintTarget = 2;
        state::Settings.PrintFileMode = 2;
        state::Settings.PrintFileName = "PDATA.TXT";
        return true;
    };
    platform::MakeFolders(state::Project.Path + "/TMP.REC");   // a folder where the viewer makes its line file
    platform::ui::ScopedMessageAnswers ok;
    form.Print();
    ASSERT_EQ(ok.texts().size(), 1);
    // Checked first because two empty texts would also be equal, and the comparison after it would
    // then say little about the message.
    EXPECT_FALSE(shell::forms::GnrlText(1408).isEmpty());
    EXPECT_EQ(ok.texts()[0], shell::forms::GnrlText(1408) + " " + QString::fromStdString(state::Project.Path + "/PDATA.TXT"));
    EXPECT_TRUE(platform::FileExists(state::Project.Path + "/PDATA.TXT"));
}

// The failure is made in the file system and not in the data: the values are valid, so the save
// gets as far as opening the file.
TEST_F(ProjdataForm, AFailedWriteIsReportedAndTheTableStaysChanged)
{
    WriteRecord(state::Project.Path, Sample("T"), "SLAB A", 3);
    Projdata form;
    form.show();
    Keys(form.grid().editor(), "New");
    // The record file can no longer be opened: a folder now stands in its place.
    platform::RemoveFile(record(state::Project.Path));
    platform::MakeFolder(record(state::Project.Path));
    {
        platform::ui::ScopedMessageAnswers ok;
        EXPECT_FALSE(form.Save());
        ASSERT_EQ(ok.texts().size(), 1);
        EXPECT_TRUE(ok.texts()[0].contains("could not be saved"));
    }
    // The table still counts as changed, so the user can try again and is asked before the edits
    // are lost.
    EXPECT_EQ(form.state().Modified, 1);
    platform::ui::ScopedMessageAnswers no(platform::ui::AnsNo);
    form.Exit();
    EXPECT_FALSE(form.isVisible());
}

// Opening must cope with a record of any content; the limits are applied when saving, and each bad
// number can then be corrected in the table.
TEST_F(ProjdataForm, ARecordOfGarbageOpensAndItsNumbersAreHeldAtTheSave)
{
    // A live flag followed by bytes of no meaning: -1 in the whole numbers, not-a-number in the real.
    std::string bytes(611, '\xFF');
    bytes[0] = '1';
    ASSERT_TRUE(platform::WriteFileAtomic(record(state::Project.Path), bytes));
    Projdata form;
    form.show();
    EXPECT_EQ(form.state().cell(17, 1).toNumber(), -1);
    Shot(form, "projdata_garbage_record");
    {
        platform::ui::ScopedMessageAnswers ok;
        EXPECT_FALSE(form.Save());
        // Three rows are out of range, yet there is one message: the save stops at the first bad
        // value.
        EXPECT_EQ(ok.texts().size(), 1);
    }
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), bytes);
    // Fixed one by one, the record saves.
    QLineEdit* editor = form.grid().editor();
    // From row 1 to row 17; the two moves of 2 after it lead to rows 19 and 21, the other number
    // rows.
    Down(editor, 16);
    Keys(editor, "2");
    Down(editor, 2);
    Keys(editor, "5");
    Down(editor, 2);
    Keys(editor, "1.75");
    // Leaves row 21 so that 1.75 is taken over as a finished entry before the save.
    Key(editor, Qt::Key_Up);
    platform::ui::ScopedMessageAnswers ok;
    ASSERT_TRUE(form.Save());
    EXPECT_TRUE(ok.texts().isEmpty());
    ProjectData d = Stored(state::Project.Path);
    EXPECT_EQ(d.BarMarkNumbering, 2);
    EXPECT_EQ(d.ProjectReportNumber, 5);
    EXPECT_FLOAT_EQ(d.SoilBearingCapacity, 1.75f);
    form.Exit();
}

// With an empty project path START returns 0 instead of opening the form, so the test does not
// wait for a window to be closed.
TEST_F(ProjdataForm, StartShowsNothingWithoutAProject)
{
    state::Project.Path.clear();
    EXPECT_EQ(Projdata::START(), 0);
}

// A description longer than its field of 30 characters is told on the form's note line when the 31st character
// is typed (no box, which would take the keys typed after it), and the field keeps the 30 it holds.
TEST_F(ProjdataForm, ATextLongerThanItsFieldIsTold)
{
    WriteRecord(state::Project.Path, Sample("Old title"), "SLAB A", 3);
    QStringList told;
    // Collects whatever would have come up as a message box; the list has to stay empty, because
    // the limit is told on the note line.
    platform::ui::SetMessageResponder([&told](const platform::ui::MessageRequest& r) {
        told << r.text;
        return platform::ui::AnsOk;
    });
    Projdata form;
    form.show();
    QLineEdit* editor = form.grid().editor();
    Down(editor, 2);   // row 3, the description
    ASSERT_EQ(form.state().CurRow, 3);
    Keys(editor, "Offices and shops, eight floors, car park");   // 41 characters
    platform::ui::SetMessageResponder(nullptr);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    // The label is found by its object name, so renaming it in the form makes this lookup return
    // null.
    const QString note = form.findChild<QLabel*>(QStringLiteral("fieldFull"))->text();
    EXPECT_TRUE(note.startsWith(QStringLiteral("03-Description:\n"))) << note.toStdString();
    // The note ends with the limit itself, so the user sees how many characters fit.
    EXPECT_TRUE(note.endsWith(QStringLiteral(" 30"))) << note.toStdString();
    // The first 30 characters of the 41 typed: the text stops inside "floors," and the later keys
    // add nothing.
    EXPECT_EQ(editor->text(), QStringLiteral("Offices and shops, eight floor"));
    Key(editor, Qt::Key_Return);
    ASSERT_TRUE(form.Save());
    EXPECT_EQ(Stored(state::Project.Path).ProjectTitleLines[3], "Offices and shops, eight floor");
    form.Exit();
}

// The description "Two-storey office block over depot, grid A-F" (44 characters) in a field of 30: typed, the
// 31st character is told on the note line and the cell keeps the 30 the user sees; committed whole by an input
// method, it is told the same way and goes in no further; and a text longer than the record keeps that reached
// the table by another road stops the save, told in a box, with the record as it was. Nothing is cut in silence.
TEST_F(ProjdataForm, ADescriptionLongerThanItsFieldIsToldAndNeverCutSilently)
{
    const QString description = QStringLiteral("Two-storey office block over depot, grid A-F");
    // The cases below rest on this length: it must be above 30 for the limit to be met.
    ASSERT_EQ(description.size(), 44);
    // Ends inside a word, at "Two-storey office block over d".
    const QString held = description.left(30);
    WriteRecord(state::Project.Path, Sample("Old title"), "SLAB A", 3);
    QStringList told;
    platform::ui::SetMessageResponder([&told](const platform::ui::MessageRequest& r) {
        told << r.text;
        return platform::ui::AnsOk;
    });
    // One way of entering the description, with a name for the failure trace; the same checks run
    // for each.
    struct Way {
        const char* name;
        std::function<void(QLineEdit*)> enter;
    };
    const Way ways[] = {
        {"typed", [&](QLineEdit* e) { Keys(e, description.toLatin1().constData()); }},
        {"by an input method",
         [&](QLineEdit* e) {
             // The first key replaces the old content of the cell. The remaining 43 characters
             // then arrive in one piece, so the limit is met in the middle of a single change and
             // not at one key.
             Keys(e, "T");
             QInputMethodEvent commit;
             commit.setCommitString(description.mid(1));
             // sendEvent() handles the event before it returns and does not take ownership, so the
             // event can live on the stack.
             QApplication::sendEvent(e, &commit);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The responder stays in place for both ways, so messages of one round must not count in
        // the next.
        told.clear();
        Projdata form;
        form.show();
        QLineEdit* editor = form.grid().editor();
        Down(editor, 2);   // row 3, the description
        ASSERT_EQ(form.state().CurRow, 3);
        way.enter(editor);
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        const QString note = form.findChild<QLabel*>(QStringLiteral("fieldFull"))->text();
        EXPECT_TRUE(note.startsWith(QStringLiteral("03-Description:\n"))) << note.toStdString();
        EXPECT_TRUE(note.endsWith(QStringLiteral(" 30"))) << note.toStdString();
        EXPECT_EQ(editor->text(), held);
        Key(editor, Qt::Key_Return);
        ASSERT_TRUE(form.Save());
        EXPECT_EQ(Stored(state::Project.Path).ProjectTitleLines[3], held.toStdString());
        form.Exit();
    }

    told.clear();
    const std::string before = ReadBytes(record(state::Project.Path));
    Projdata form;
    form.show();
    // Put straight into the table, past the editor and its length limit, so only the check in
    // Save() is left to notice it.
    form.state().cell(3, 1) = tables::CellValue::Txt(description.toStdString());
    EXPECT_FALSE(form.Save());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("03-Description:\n"))) << told[0].toStdString();
    EXPECT_EQ(ReadBytes(record(state::Project.Path)), before);
    // The refused text stays in the cell at its full 44 characters, so the user can shorten it.
    EXPECT_EQ(form.state().cell(3, 1).toText(), description.toStdString());
    platform::ui::SetMessageResponder(nullptr);
    // The responder is gone, so a question on leaving would get no answer from the test; marking
    // the table as unchanged keeps Exit() from asking.
    form.state().Modified = 0;
    form.Exit();
}
