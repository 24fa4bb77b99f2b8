// The reference table forms and the bar-diameter picker, driven through their real widgets.
#include "shell/forms/Opndiams.h"
#include "support/TestHost.h"
#include "tables/forms/ReferenceTableForm.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tables;
using namespace tables::forms;
using namespace shell::forms;

namespace {

// Renders the widget to a PNG in the artifact folder. The results of mkpath and save are not
// looked at, so a picture is a by-product and does not decide whether a test passes.
void Shot(QWidget& w, const char* name)
{
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name + ".png");
}

// Every test runs against its own temporary folder, which plays the program folder with a project
// path beneath it. The forms and the picker find their tables, prompts and print hooks through
// process-wide state, so SetUp points that state at the folder and TearDown puts the prompts and
// paths back. The language name in the settings is not covered here: a test that changes it
// restores it itself.
class TablesForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPrompts = state::Prompts.Global;
        savedProgram = state::Program.Path;
        savedProject = state::Project.Path;
        // Set before the project path, which is built from it.
        state::Program.Path = dir.path().toStdString();
        state::Project.Path = state::Program.Path + "/P1.prj";
        platform::MakeFolders(state::Program.GeneralPath());
        platform::MakeFolders(state::Project.Path);
        // Indexes 0 to 120 become valid and empty, so a text check can only meet the wordings
        // filled in below.
        state::Prompts.Global.assign(121, std::string());
        // The blanks at both ends matter: the picker test expects the window title without them.
        state::Prompts.Global[3] = " Bar diameter ";
        state::Prompts.Global[4] = "No bar catalogue";
        state::Prompts.Global[28] = "Below minimum:";
        // Limit messages are this prompt followed by the limit, as in "Above maximum: 999.99".
        state::Prompts.Global[29] = "Above maximum:";
        state::Prompts.Global[32] = "Leave table";
        state::Prompts.Global[33] = "Save the changes?";
        PrintServices() = TablePrintServices();
    }
    void TearDown() override
    {
        state::Prompts.Global = savedPrompts;
        state::Program.Path = savedProgram;
        state::Project.Path = savedProject;
        // Drops hooks a test installed. Some capture that test's local variables by reference and
        // must not be called once the test has returned.
        PrintServices() = TablePrintServices();
    }
    static void Keys(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
    static void Key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

    // Created anew with each fixture and removed with it, so a test starts without table files
    // unless it writes them itself.
    QTemporaryDir dir;
    state::PromptArray savedPrompts;
    std::string savedProgram, savedProject;
};

// Stands in for a real printer and turns each call into one entry, so a test can check both the
// text and the order of calls. The entries go to a vector owned by the test, because the printer
// itself is handed over in a unique_ptr and may be gone when the test looks.
class RecordingPrinter : public TablePrinter {
public:
    explicit RecordingPrinter(std::vector<std::string>& out) : out_(out) {}
    int PrintPageHeader(const std::string& title) override
    {
        out_.push_back("HEAD " + title);
        return 7;
    }
    // Font changes leave no entry, so the recorded lines hold text and page events only.
    void SetPrinterFontStyle(int) override {}
    void PrintLine(const std::string& text) override { out_.push_back(text); }
    void StartPrinterPage() override { out_.push_back("PAGE"); }
    void EndPrinterDoc() override { out_.push_back("END"); }
    int LinesPerPage() const override { return 50; }
private:
    std::vector<std::string>& out_;
};

} // namespace

// Follows one row from the keyboard to the file, then tries a second row with a value over its
// limit. The second save must fail as a whole and leave the file with the first row alone.
TEST_F(TablesForms, FillingTableIsTypedSavedAndRefusesValuesOutsideTheLimits)
{
    ReferenceTableForm form(ReferenceTableKind::Filling);
    form.show();
    QLineEdit* editor = form.grid().editor();
    EXPECT_TRUE(form.action("SAVE")->isEnabled());
    EXPECT_FALSE(form.action("COPY")->isEnabled());
    EXPECT_TRUE(form.action("cdelete")->isEnabled());

    Keys(editor, "Hollow block");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "12.5");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "40");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "20");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "25");
    // Return in the fifth and last column goes on to the next row; rows count from 1, hence CurRow
    // 2.
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(form.state().CurRow, 2);
    EXPECT_EQ(form.state().Modified, 1);
    Shot(form, "tables_filling_form");

    form.action("SAVE")->trigger();
    std::vector<FillingRecord> saved = ReadFillingFile(state::Program.GeneralPath());
    ASSERT_EQ(saved.size(), 1u);
    // The description is stored at a fixed width of 30: 12 typed characters and 18 blanks.
    EXPECT_EQ(saved[0].Description, "Hollow block" + std::string(18, ' '));
    EXPECT_FLOAT_EQ(saved[0].Weight, 12.5f);
    EXPECT_FLOAT_EQ(saved[0].BlockWidth, 40);
    EXPECT_FLOAT_EQ(saved[0].BlockLength, 25);
    // A successful save clears the mark that the earlier typing had set.
    EXPECT_EQ(form.state().Modified, 0);

    // Row 2: a width above its maximum typed and saved at once from the menu: refused, nothing saved.
    Keys(editor, "Small");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "10");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "1000");
    // Collects the text of each message box and answers it while in scope, so no modal box holds
    // up the test.
    platform::ui::ScopedMessageAnswers answers;
    // The width is still being edited, since no key has left the cell. Saving therefore has to
    // check the pending text itself.
    form.action("SAVE")->trigger();
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_EQ(answers.texts().last(), "Above maximum: 999.99");
    EXPECT_NE(form.state().cell(2, 3).toNumber(), 1000);
    EXPECT_EQ(ReadFillingFile(state::Program.GeneralPath()).size(), 1u);
    // The refused 1000 is replaced in the editor by the nearest allowed value, the maximum.
    EXPECT_EQ(editor->text(), "999.99");
}

TEST_F(TablesForms, BarTableTakesNoTypingNorDeleteAndLeavesWithoutAsking)
{
    ASSERT_TRUE(EnsureReferenceTables(state::Program.GeneralPath()));
    // Keeps the file's bytes so that the comparison at the end shows any change, even one the
    // form's own state would not reveal.
    const std::string before = [&] {
        std::string b;
        platform::ReadWholeFile(state::Program.GeneralPath() + "/ROUNDBAR.DAT", b);
        return b;
    }();
    ReferenceTableForm form(ReferenceTableKind::RoundBar);
    form.setWindowTitle("Bar diameters");
    form.show();
    QLineEdit* editor = form.grid().editor();
    EXPECT_EQ(editor->text(), "5");
    EXPECT_FALSE(form.action("SAVE")->isEnabled());
    EXPECT_TRUE(form.action("CPRINT")->isEnabled());
    Shot(form, "tables_roundbar_form");

    Keys(editor, "9");
    EXPECT_EQ(editor->text(), "5");
    EXPECT_EQ(form.state().Modified, 0);

    // Delete changes a shown value no more than typing does.
    Key(editor, Qt::Key_Left, Qt::AltModifier);  // caret to the start
    // With the caret in front of the 5, Delete would have a character to remove if the cell
    // allowed editing.
    Key(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "5");
    EXPECT_EQ(form.state().Modified, 0);

    {
        // Nothing changed: leaving by the frame asks nothing.
        platform::ui::ScopedMessageAnswers cancel(platform::ui::AnsCancel);
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(cancel.texts().isEmpty());
    }
    std::string after;
    platform::ReadWholeFile(state::Program.GeneralPath() + "/ROUNDBAR.DAT", after);
    EXPECT_EQ(after, before);
}

// Passing through the one-bar area is enough to recompute the row and mark the table, even though
// nothing is typed. Leaving must then offer to save, unlike in the untouched table.
TEST_F(TablesForms, BarAreaHookAndSaveOnLeaving)
{
    ReferenceTableForm form(ReferenceTableKind::RoundBar);  // no file: the factory table
    form.show();
    QLineEdit* editor = form.grid().editor();
    // Into the one-bar area of row 6 (12 mm) and out again: the row is recomputed and the table marked.
    for (int i = 0; i < 5; ++i) Key(editor, Qt::Key_Down);
    // Two tabs lead to column 3, which holds Area[0], the area of one bar. A 12 mm bar has 1.131
    // cm2, shown as 1.13.
    Key(editor, Qt::Key_Tab);
    Key(editor, Qt::Key_Tab);
    EXPECT_EQ(editor->text(), "1.13");
    Key(editor, Qt::Key_Tab);
    EXPECT_EQ(form.state().Modified, 1);
    // Column 11 holds nine bars. The row is computed from the rounded one-bar area: 9 x 1.13 =
    // 10.17, where the unrounded area would give 10.18.
    EXPECT_DOUBLE_EQ(form.state().cell(6, 11).toNumber(), 10.17);
    platform::ui::ScopedMessageAnswers yes(platform::ui::AnsYes);
    form.action("CEXIT")->trigger();
    EXPECT_FALSE(form.isVisible());
    std::vector<RoundBarRecord> bars = ReadRoundBarFile(state::Program.GeneralPath());
    ASSERT_EQ(bars.size(), 16u);
    // Indexes in the file count from 0: bars[5] is row 6 and Area[8] is column 11.
    EXPECT_FLOAT_EQ(bars[5].Area[8], 10.17f);
}

TEST_F(TablesForms, SpacingTablePrintsToAFileAndToThePrinter)
{
    ASSERT_TRUE(EnsureReferenceTables(state::Program.GeneralPath()));
    std::string shownPath;
    int shownHead = 0;
    // Takes the place of the output dialog: target 2 sends the print to a file, target 1 further
    // down to the printer. Returning true confirms the choice.
    PrintServices().chooseOutput = [](PrintChoice& c) {
        c.target = 2;
        c.fileName = "SPC";
        c.fileMode = 2;
        return true;
    };
    TestHost host;
    // The form passes the finished file to the host for showing; here only the path and the head
    // count are kept.
    host.onShowPrintFile = [&](const std::string& path, int head) {
        shownPath = path;
        shownHead = head;
    };
    ReferenceTableForm form(ReferenceTableKind::Spacing);
    form.show();
    Shot(form, "tables_spacing_form");
    form.action("cprint")->trigger();
    EXPECT_EQ(shownHead, 6);
    ASSERT_FALSE(shownPath.empty());
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(shownPath, text));
    // Rows start at 7.0 cm and step by 0.5, so row 24 is 7 + 23 x 0.5 = 18.5 cm. Column 2 is the 6
    // mm bar: 0.283 cm2 x 100 / 18.5 = 1.53 cm2 per metre.
    EXPECT_NE(text.find("@0: 24  @1:18.5   @2:   1.53 "), std::string::npos);
    // Column 10 is the 20 mm bar in the same row: 3.142 x 100 / 18.5 = 16.98.
    EXPECT_NE(text.find("@10:  16.98 "), std::string::npos);

    std::vector<std::string> printed;
    PrintServices().chooseOutput = [](PrintChoice& c) {
        c.target = 1;
        return true;
    };
    PrintServices().openPrinter = [&] { return std::make_unique<RecordingPrinter>(printed); };
    // The same action as "cprint" above: names are found in either case.
    form.action("CPRINT")->trigger();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "END");
    auto starting = [&](const char* prefix) {
        // rfind with position 0 can match only at the start of the line, so this counts lines
        // beginning with the prefix.
        return std::count_if(printed.begin(), printed.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(starting(" 1    7.0   "), 1);
    EXPECT_EQ(starting(" 27  20.0   "), 1);

    // Cancelling the choice prints nothing.
    printed.clear();
    // The recording printer is still installed, so anything printed despite the cancel would show
    // up in the cleared vector.
    PrintServices().chooseOutput = [](PrintChoice&) { return false; };
    form.action("CPRINT")->trigger();
    EXPECT_TRUE(printed.empty());
}

namespace {

// The text of a head line's cell between its tag and the next, blanks trimmed.
std::string HeadCell(const std::string& line, int col)
{
    // The colon belongs to the tag; without it, column 1 would also match "@10" to "@16".
    const std::string tag = "@" + std::to_string(col) + ":";
    std::size_t from = line.find(tag);
    // A missing column gives "?", which keeps it apart from a column that is present but blank.
    if (from == std::string::npos) return "?";
    from += tag.size();
    // The last column has no following tag, and its text then runs to the end of the line.
    std::size_t to = line.find("@" + std::to_string(col + 1) + ":", from);
    return platform::Trim(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
}

// Writes the records back to back, Length bytes each, with no header or separator. Binary mode
// keeps bytes that look like line ends from being converted.
template <class Rec> void WriteTable(const std::string& path, const std::vector<Rec>& records)
{
    std::ofstream out(path, std::ios::binary);
    for (const Rec& r : records) out.write(reinterpret_cast<const char*>(r.Encode().bytes().data()), Rec::Length);
}

} // namespace

// The area columns are headed by the catalogue diameters of the bars whose areas they hold, whatever the
// catalogue's order; a column whose bar the catalogue lacks, or an empty column, keeps the prompt's head.
TEST_F(TablesForms, SpacingColumnsAreHeadedByTheCatalogueDiameters)
{
    // The language files must be in the temporary program folder before a form is built, as the
    // column heads come from them.
    std::filesystem::copy(std::filesystem::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH",
                          std::filesystem::path(state::Program.Path) / "ENGLISH", std::filesystem::copy_options::recursive);
    const std::string savedLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "ENGLISH";
    std::vector<RoundBarRecord> bars;
    // Unsorted, and without 7 and 14 mm: columns 3 and 7, which hold those bars, therefore keep
    // "Dia.2" and "Dia.6". The number in a prompt head is the column less one.
    for (float d : {8.0f, 6.0f, 12.0f, 10.0f, 25.0f}) {
        RoundBarRecord b;
        b.Diameter = d;
        bars.push_back(b);
    }
    WriteTable(state::Program.GeneralPath() + "/ROUNDBAR.DAT", bars);
    {
        // No spacing file: the factory columns hold 6, 7, 8, 10, 12, 14 ... 20 mm bars, columns 11 to 16 nothing.
        ReferenceTableForm form(ReferenceTableKind::Spacing);
        const std::string& line = form.state().TitleLines[1];
        const std::vector<std::pair<int, std::string>> heads = {
            {2, "6 mm"}, {3, "Dia.2"}, {4, "8 mm"}, {5, "10 mm"}, {6, "12 mm"}, {7, "Dia.6"}, {11, "Dia.10"}, {16, "Dia.15"}};
        for (const auto& [col, head] : heads) EXPECT_EQ(HeadCell(line, col), head) << "column " << col;
        EXPECT_EQ(HeadCell(line, 1), "Spacing");
        Shot(form, "tables_spacing_diameter_heads");
    }
    // A stored table at 10 cm: 49.09 cm2/m is a 25 mm bar (4.909 cm2 x 10 per metre), 11.31 a 12 mm bar.
    SpacingRecord r;
    r.Spacing = 10;
    // Areas[0] appears in column 2 and Areas[1] in column 3. Column 4 gets no area here and so
    // keeps its prompt head.
    r.Areas[0] = 49.09f;
    r.Areas[1] = 11.31f;
    WriteTable(state::Program.GeneralPath() + "/spacing.dat", std::vector<SpacingRecord>{r});
    ReferenceTableForm form(ReferenceTableKind::Spacing);
    const std::string& line = form.state().TitleLines[1];
    EXPECT_EQ(HeadCell(line, 2), "25 mm");
    EXPECT_EQ(HeadCell(line, 3), "12 mm");
    EXPECT_EQ(HeadCell(line, 4), "Dia.3");
    state::Settings.LanguageName = savedLanguage;
}

TEST_F(TablesForms, MeshTableShowsItsFooter)
{
    ReferenceTableForm form(ReferenceTableKind::NetIron);
    form.show();
    QLineEdit* editor = form.grid().editor();
    Keys(editor, "8");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "15");
    Key(editor, Qt::Key_Tab);
    Keys(editor, "15");
    for (int i = 0; i < 3; ++i) Key(editor, Qt::Key_Tab);
    Keys(editor, "5");            // one character: "01.0" holds one
    EXPECT_EQ(editor->text(), "5");
    Keys(editor, "7");            // a one-character field keeps its text selected: the next key replaces it
    EXPECT_EQ(editor->text(), "7");
    Shot(form, "tables_netiron_form");
    platform::ui::ScopedMessageAnswers answers;
    Key(editor, Qt::Key_Return);  // 5 is above the welded maximum of 1
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_EQ(answers.texts().last(), "Above maximum: 1");
    form.action("SAVE")->trigger();
    std::vector<NetIronRecord> saved = ReadNetIronFile(state::Program.GeneralPath());
    ASSERT_EQ(saved.size(), 1u);
    // The refused value gave way to the limit, 1, and that is what the save stores.
    EXPECT_FLOAT_EQ(saved[0].Welded, 1);
}

// The picker needs a catalogue file: without one it shows a message and returns unaccepted,
// whereas the bar table form falls back on its factory table.
TEST_F(TablesForms, PickerOffersTheCatalogueAndReturnsTheChoice)
{
    {
        platform::ui::ScopedMessageAnswers answers;
        BarDiameterChoice none = PickBarDiameter(12, nullptr);
        EXPECT_FALSE(none.accepted);
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_EQ(answers.texts()[0], "No bar catalogue");
    }
    ASSERT_TRUE(EnsureReferenceTables(state::Program.GeneralPath()));
    QString selected;
    // PickBarDiameter does not return until its dialog closes, so the keystrokes are queued first
    // and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* picker = dynamic_cast<Opndiams*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "Bar diameter");
        EXPECT_EQ(picker->list()->count(), 16);
        // Read before Return is sent: it shows that the diameter passed in, 12, was already the
        // current item.
        if (picker->list()->currentItem()) selected = picker->list()->currentItem()->text();
        Shot(*picker, "tables_bar_picker");
        QTest::keyClick(picker->list(), Qt::Key_Return);
    });
    BarDiameterChoice chosen = PickBarDiameter(12, nullptr);
    EXPECT_EQ(selected, "12");
    EXPECT_TRUE(chosen.accepted);
    EXPECT_FLOAT_EQ(chosen.diameter, 12);

    // Escape closes the picker, and the choice comes back as not accepted.
    QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(PickBarDiameter(7.5f, nullptr).accepted);
}

// A cell entered by key shows its value selected and typing replaces it; Home and End move within the cell. Ctrl+A
// asks before it fills every number cell, naming the value and the cells that lose theirs: No keeps the table.
TEST_F(TablesForms, TypingOverACellReplacesItAndFillingTheTableAsksFirst)
{
    std::filesystem::copy(std::filesystem::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH",
                          std::filesystem::path(state::Program.Path) / "ENGLISH", std::filesystem::copy_options::recursive);
    const std::string savedLanguage = state::Settings.LanguageName;
    state::Settings.LanguageName = "ENGLISH";
    platform::ui::ScopedMessageAnswers answers(platform::ui::AnsNo);
    ReferenceTableForm form(ReferenceTableKind::Filling);
    form.show();
    QLineEdit* editor = form.grid().editor();
    const char* rows[2][5] = {{"Block", "35", "40", "20", "25"}, {"Other", "12", "30", "15", "20"}};
    for (const auto& row : rows) {
        for (int c = 0; c < 5; ++c) {
            Keys(editor, row[c]);
            Key(editor, c < 4 ? Qt::Key_Tab : Qt::Key_Return);
        }
    }
    ASSERT_EQ(form.state().CurRow, 3);
    // Return left the cursor in the first column of row 3; two rows up and one tab reach the
    // weight of row 1.
    Key(editor, Qt::Key_Up);
    Key(editor, Qt::Key_Up);
    Key(editor, Qt::Key_Tab);
    ASSERT_EQ(form.state().CurRow, 1);
    ASSERT_EQ(form.state().CurCol, 2);
    EXPECT_EQ(editor->selectedText(), editor->text());
    Keys(editor, "30");
    EXPECT_EQ(editor->text(), "30");
    Key(editor, Qt::Key_Tab);
    Key(editor, Qt::Key_Left, Qt::ControlModifier);   // back by key to the weight of row 1
    EXPECT_FLOAT_EQ(float(form.state().cell(1, 2).toNumber()), 30);
    ASSERT_EQ(form.state().CurCol, 2);
    Keys(editor, "31");                               // replaced, not "3031" nor "3310"
    EXPECT_EQ(editor->text(), "31");
    // Home drops the selection, so typing inserts instead of replacing: 31 becomes 131, and a 5
    // after End makes 1315.
    Key(editor, Qt::Key_Home);
    Keys(editor, "1");
    Key(editor, Qt::Key_End);
    Keys(editor, "5");
    EXPECT_EQ(editor->text(), "1315");
    EXPECT_EQ(form.state().CurRow, 1);
    EXPECT_EQ(form.state().CurCol, 2);
    // Puts 30 back before the cell is left, so 1315 is never entered into the table.
    editor->selectAll();
    Keys(editor, "30");
    Key(editor, Qt::Key_Tab);                         // on the width of row 1: 40
    ASSERT_EQ(form.state().CurCol, 3);
    // No message so far, so the counts below are those of the fill question alone.
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join("|").toStdString();

    // Reads columns 2 to 5 of both rows, row by row; column 1 is the text column and is checked
    // separately.
    auto numbers = [&] {
        std::vector<double> v;
        for (int r = 1; r <= 2; ++r)
            for (int c = 2; c <= 5; ++c) v.push_back(form.state().cell(r, c).toNumber());
        return v;
    };
    const std::vector<double> before = numbers();
    EXPECT_EQ(before, (std::vector<double>{30, 40, 20, 25, 12, 30, 15, 20}));
    // The fill value comes from the current cell, the width 40 of row 1.
    Key(editor, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(answers.texts().size(), 1);
    const QString question = answers.texts().last();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Fill the table with the value 40?"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("cells that hold other values will be overwritten")))
        << question.toStdString();
    EXPECT_EQ(numbers(), before) << "No leaves the table as it was";
    EXPECT_EQ(form.state().cell(1, 1).toText(), "Block");
    // The same collector stays in use, so the second question brings its count to 2.
    answers.setAnswer(platform::ui::AnsYes);
    Key(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(answers.texts().size(), 2);
    for (double x : numbers()) EXPECT_EQ(x, 40);
    EXPECT_EQ(form.state().cell(2, 1).toText(), "Other") << "a text column is not a number cell";
    state::Settings.LanguageName = savedLanguage;
}
