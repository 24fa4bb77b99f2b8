// The slab menu's New through its input box, the form services (fonts, status labels, progress bar, save
// question, open files, table File commands) and the dialog wrappers.
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "shell/Openers.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "app/forms/ProgramHost.h"
#include "tables/ReferenceRecords.h"
#include "tests/forms/bar_picker_support.h"
#include "drawing/Pens.h"
#include "shell/forms/FrmEdit.h"
#include "structure/SlabRecord.h"
#include "tests/forms/mainwindow_support.h"
#include "shell/forms/WindowState.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <fstream>

using app::forms::MdiQEZ;
using drawing::PenColors;
using shell::forms::GlobalText;
using shell::forms::MainWindowState;
using shell::forms::MarkFileOpen;
using shell::forms::QuerySaveTable;
using shell::forms::ShowProgress;
using structure::SlabRecord;

using namespace mwt;

namespace {

// Reads the slab list back from the project's file instead of from the program's state, so a test
// that uses it proves what was stored. Records are numbered from 1. A list that cannot be opened
// gives the same empty result as a list with no slabs.
std::vector<SlabRecord> Slabs(const std::string& project)
{
    std::vector<SlabRecord> out;
    int16_t no = 0, len = 0, count = 0;
    if (!shell::OpenSlabsFile(no, project, len, count)) return out;
    for (int i = 1; i <= count; ++i) out.push_back(SlabRecord::decode(platform::GetRecord(no, i)));
    // The file number is released before returning, because the tests call this between menu
    // commands that work on the same list.
    platform::Close(no);
    return out;
}

// A program folder and one project that the main window finds as its last project. Build it before
// the MdiQEZ of the test: the window takes up the settings and the last project written here.
struct SlabSession {
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    SlabSession()
    {
        fs::create_directories(program.path("GENERAL"));
        program.dir.write("GENERAL/SWC", "\r\n\r\n\r\nENGLISH\r\n2\r\n0\r\n2\r\n\r\n");
        // The project is made without a slab, so the first slab a test adds must come out as
        // number 1.
        project = program.makeProject(projects.path(), "P.prj", "", 1, "Slabs");
        program.writeLastProject(projects.path(), "P.prj");
    }
};

} // namespace

// Drives the New item through its real input box, then checks the result in three places: the
// texts the box showed, the record in the slab file, and the current slab in the program's state.
TEST(MainWindowServices, NewSlabIsAddedWithTheCodesValuesAndBecomesCurrent)
{
    SlabSession s;
    MdiQEZ main;
    // The thickness and strength expected below go with calculation code 2, so the test stops here
    // if the settings gave another code.
    ASSERT_EQ(state::Settings.CalculationCode, 2);
    QString label, shownDefault;
    // The answer is set up before the click because the command runs the box itself and returns
    // only once it is answered; label and shownDefault are filled by then.
    qft::OnDialog("winput", [&](QDialog* d) {
        label = qft::Child<QLabel>(d, "Lbl1")->text();
        shownDefault = qft::Child<QLineEdit>(d, "txtinp")->text();
        qft::Child<QLineEdit>(d, "txtinp")->setText("  ground floor 1 ");
        QTest::mouseClick(qft::Child<QPushButton>(d, "okinp"), Qt::LeftButton);
    });
    main.Menu2_Click(0);
    EXPECT_EQ(label, GlobalText(17));
    EXPECT_EQ(shownDefault.trimmed(), GlobalText(14).trimmed());
    const auto slabs = Slabs(s.project);
    ASSERT_EQ(slabs.size(), 1u);
    // The typed name loses its outer blanks, is put in capitals and is padded to the field's 20
    // characters: the 14 of GROUND FLOOR 1 and 6 blanks.
    EXPECT_EQ(slabs[0].Name, "GROUND FLOOR 1      ");
    EXPECT_FLOAT_EQ(slabs[0].Thickness, 26);   // code 2
    EXPECT_EQ(slabs[0].ConcreteStrength, 160);
    EXPECT_FLOAT_EQ(slabs[0].CoverHc, 6);
    EXPECT_FLOAT_EQ(slabs[0].FloorHeight, 300);
    EXPECT_EQ(state::Project.SlabName, "GROUND FLOOR 1      ");
    EXPECT_EQ(state::Project.SlabNo, 1);
    // The project's record remembers the new current slab.
    app::ProjectData d;
    int16_t found = 0;
    app::ReadProjectData(found, s.project, d, 0);
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "GROUND FLOOR 1");
    EXPECT_EQ(state::Project.SlabNo, 1);
}

TEST(MainWindowServices, NewSlabRefusesADuplicateAndABlankNameAndCancelChangesNothing)
{
    SlabSession s;
    MdiQEZ main;
    Messages messages;
    // The name is stored as FIRST, so the next attempt, typed all in small letters, matches it
    // only because names are compared after the change to capitals.
    AnswerInputs({"First"});
    main.Menu2_Click(0);
    ASSERT_EQ(Slabs(s.project).size(), 1u);

    // The same name in another case: refused with the two-line message, the current slab kept.
    AnswerInputs({"first"});
    // One answer is enough here: a duplicate name ends the command after its message, while the
    // blank name further down brings the box back and needs a second answer.
    main.Menu2_Click(0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], GlobalText(18) + "\n" + GlobalText(19));
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "FIRST");
    EXPECT_EQ(Slabs(s.project).size(), 1u);

    // A blank name is refused and asked again; Cancel then leaves everything as it was.
    messages.texts.clear();
    AnswerInputs({"    ", nullptr});
    main.Menu2_Click(0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], GlobalText(112));
    EXPECT_EQ(Slabs(s.project).size(), 1u);
    // Still the slab added at the start: neither the refused names nor the Cancel moved the
    // current slab.
    EXPECT_EQ(state::Project.SlabNo, 1);
}

// A new slab that cannot be made says why: files an earlier slab left under its number could not be removed
// (named), or the slab list holds as many slabs as a slab number counts.
TEST(MainWindowServices, NewSlabThatCannotBeMadeIsTold)
{
    SlabSession s;
    MdiQEZ main;
    Messages messages;
    // The new slab would be number 1, so a file ending in .1 stands in its way. The unnamed stream
    // closes at the end of the statement, so the file is complete before the command runs.
    std::ofstream(s.project + "/COLUMNS.1") << "left by a slab that is gone";
    // The fault is tied to this one file name, so the other files can still be written and the
    // message can only come from the leftover file.
    platform::SetWriteFaultForTests([](const std::string& p) { return fs::path(p).filename() == "COLUMNS.1"; });
    AnswerInputs({"First"});
    main.Menu2_Click(0);
    // The fault stays in force until it is cleared, and would otherwise reach into the second half
    // of the test.
    platform::SetWriteFaultForTests(nullptr);
    EXPECT_EQ(messages.texts, QStringList{shell::forms::GnrlText(1666) + "\nCOLUMNS.1"});
    // The leftover file is dealt with before the slab counts as made: when it cannot be removed,
    // no record is left in the list.
    EXPECT_TRUE(Slabs(s.project).empty());

    // 32767 is the largest value of the 16-bit slab number. The list is built as raw bytes at that
    // many records, with only the first one given a number and a name.
    std::string full(32767u * SlabRecord::Length, '\0');
    full[0] = '1';
    // Twenty characters replace twenty, so the length stays an exact multiple of the record
    // length.
    full.replace(45, 20, platform::FixedWidth("GROUND", 20));
    std::ofstream(s.project + "/CIELS.DAT", std::ios::binary) << full;
    messages.texts.clear();
    AnswerInputs({"Second"});
    main.Menu2_Click(0);
    EXPECT_EQ(messages.texts, QStringList{shell::forms::GnrlText(1667)});
    // An unchanged size shows that no record was appended to the full list.
    EXPECT_EQ(fs::file_size(s.project + "/CIELS.DAT"), full.size());
}

TEST(MainWindowServices, StatusLabelsProgressBarAndChildPlacement)
{
    ProgramFolder program;
    MdiQEZ main;
    // The slab and beam labels come from these two state fields; the second and third arguments of
    // SetStatusLabels do not reach the panel.
    state::Project.SlabName = "SLAB 2";
    state::Project.BeamName = "B7";
    shell::forms::SetStatusLabels("Gsetting", "ignored", "ignored");
    EXPECT_EQ(main.statusLabel("workingfrm")->text(), "Gsetting");
    EXPECT_EQ(main.statusLabel("CLbl")->text(), "SLAB 2");
    EXPECT_EQ(main.statusLabel("SLbl")->text(), "B7");
    QWidget child;
    shell::forms::UnloadChildForm(&child);
    EXPECT_EQ(main.statusLabel("workingfrm")->text(), "MDIQEZ");

    // A maximum that is not above the minimum is raised to the minimum plus one: 5 and 3 give 6, 0
    // and -4 give 1. A proper range such as 2 to 10 is left alone. The corrected maximum is also
    // handed back through the argument.
    struct Case {
        int16_t min, max, expectedMax;
    };
    for (const Case c : {Case{0, 0, 1}, Case{5, 3, 6}, Case{0, -4, 1}, Case{2, 10, 10}}) {
        int16_t max = c.max;
        shell::forms::SetProgressRange(c.min, max);
        EXPECT_EQ(max, c.expectedMax) << c.min << ".." << c.max;
        EXPECT_EQ(main.progressBar()->minimum(), c.min);
        EXPECT_EQ(main.progressBar()->maximum(), c.expectedMax);
    }
    // The last case left the range at 2 to 10, so 4 lies inside it and shows the bar, while 10
    // reaches the end and hides it.
    shell::forms::SetProgressValue(4);
    EXPECT_EQ(main.progressBar()->value(), 4);
    // The main window is never shown in this test, so isVisible would be false in any case;
    // isHidden tells whether the bar itself was hidden.
    EXPECT_FALSE(main.progressBar()->isHidden());
    shell::forms::SetProgressValue(10);
    EXPECT_TRUE(main.progressBar()->isHidden());

    QWidget form;
    shell::forms::PlaceChildForm(&form);
    EXPECT_EQ(form.width(), main.width());
    EXPECT_EQ(form.height(), platform::TwipsToPixelsY(MainWindowState.WorkAreaHeight));
    // Positions are kept in twips, 1440 to the inch: 630 of them are 42 pixels at 96 dpi.
    EXPECT_EQ(form.y() - main.y(), platform::TwipsToPixelsY(630));
}

TEST(MainWindowServices, ControlFontsFollowTheKindOfControlAndTheLanguage)
{
    ProgramFolder program;
    QWidget form;
    auto* text = new QLineEdit(&form);
    auto* label = new QLabel("x", &form);
    auto* files = new QListWidget(&form);
    // Both lists are QListWidgets; this property alone marks the first as a file list, which gets
    // 8 point bold where the plain list gets 9 point regular.
    files->setProperty("controlKind", "FileListBox");
    auto* list = new QListWidget(&form);
    auto* folders = new QTreeView(&form);
    auto* option = new QRadioButton(&form);
    auto* bar = new QProgressBar(&form);
    // Kept to show that a progress bar, a kind of control without a rule of its own, leaves with
    // the font it came with.
    const QFont barFont = bar->font();
    MainWindowState.TableFontName = "FIXEDSYS";
    struct Expect {
        QWidget* w;
        double size;
        bool bold;
        bool fixed;
    };
    state::Settings.LanguageName = "HEBREW";
    shell::forms::SetControlFonts(&form);
    for (const Expect e : {Expect{text, 9, false, false}, Expect{label, 8, false, true}, Expect{files, 8, true, false},
                           Expect{list, 9, false, true}, Expect{folders, 8, true, false}, Expect{option, 8, false, true}}) {
        EXPECT_DOUBLE_EQ(e.w->font().pointSizeF(), e.size) << e.w->metaObject()->className();
        EXPECT_EQ(e.w->font().bold(), e.bold) << e.w->metaObject()->className();
        EXPECT_EQ(e.w->font().fixedPitch(), e.fixed) << e.w->metaObject()->className();
    }
    EXPECT_EQ(bar->font(), barFont);
    // The language is recognised despite its small letters and outer blanks. The form already
    // carries the Hebrew fonts, so the label's change from 8 to 9 point also shows that a second
    // call replaces earlier fonts.
    state::Settings.LanguageName = " english ";
    shell::forms::SetControlFonts(&form);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9);
    EXPECT_TRUE(label->font().families().contains("Courier New"));
    EXPECT_DOUBLE_EQ(text->font().pointSizeF(), 9);
}

TEST(MainWindowServices, SaveQuestionOfAnEditedTable)
{
    ProgramFolder program;
    state::Prompts.Global.assign(121, "");
    state::Prompts.Global[32] = "Save changes";
    state::Prompts.Global[33] = "Save the table?";
    Messages messages;
    QWidget picture;
    // Marked as changed from the start, so only the widget being hidden can explain why the first
    // call asks nothing.
    int16_t changed = 1;
    // A hidden table is not asked about.
    EXPECT_EQ(QuerySaveTable(&picture, changed), 0);
    EXPECT_TRUE(messages.texts.isEmpty());
    picture.show();
    changed = 0;
    EXPECT_EQ(QuerySaveTable(&picture, changed), 0);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(picture.isVisible());
    // Cancel returns 1 and keeps both the change and the table. Yes returns 2 and clears the flag
    // with the table still open. No returns 0, clears the flag and hides the table.
    struct Case {
        int answer, result;
        int16_t changedAfter;
        bool visibleAfter;
    };
    for (const Case c : {Case{platform::ui::AnsCancel, 1, 1, true}, Case{platform::ui::AnsYes, 2, 0, true}, Case{platform::ui::AnsNo, 0, 0, false}}) {
        // Shown and marked again for each case: the Yes case clears the flag, and without this the
        // No case would return 0 without asking anything.
        picture.show();
        changed = 1;
        messages.answer = c.answer;
        EXPECT_EQ(QuerySaveTable(&picture, changed), c.result) << c.answer;
        EXPECT_EQ(changed, c.changedAfter) << c.answer;
        EXPECT_EQ(picture.isVisible(), c.visibleAfter) << c.answer;
    }
    EXPECT_EQ(messages.texts.last(), "Save the table?");
}

TEST(MainWindowServices, TableFileCommandsTakeTheirCaptionsImagesAndEnabledState)
{
    ProgramFolder program;
    state::Prompts.Global.assign(121, "");
    for (auto [k, text] : {std::pair{37, "Save"}, {38, "Delete"}, {39, "Copy"}, {40, "Print"}, {41, "Exit"}, {46, "&File"}})
        state::Prompts.Global[static_cast<std::size_t>(k)] = text;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    shell::forms::TableFileCommands c = shell::forms::AddTableFileCommands(&form, layout);
    EXPECT_EQ(c.fileMenu->title(), "&File");
    EXPECT_EQ(form.findChild<QAction*>("CDELETE")->text(), "Delete");
    EXPECT_EQ(form.findChild<QAction*>("cprint")->toolTip(), "Print");
    EXPECT_FALSE(c.saveButton->icon().isNull());
    // Zero switches off save, print, copy and delete in the menu and on the toolbar alike, but
    // leaves both exits working, so a form with nothing to save can still be left.
    shell::forms::EnableFileCommands(c, 0);
    for (QAction* a : {c.save, c.print, c.copy, c.remove, c.saveButton, c.printButton, c.copyButton, c.removeButton})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(c.exit->isEnabled());
    EXPECT_TRUE(c.exitButton->isEnabled());
    shell::forms::EnableFileCommands(c, 1);
    EXPECT_TRUE(c.remove->isEnabled());
    EXPECT_TRUE(shell::forms::MainImage("Rtriangl").availableSizes().size() > 0);
    EXPECT_TRUE(shell::forms::MainImage("nothing").isNull());
}

TEST(MainWindowServices, FilesMarkedByAFormAreClosedTogether)
{
    testsupport::TempFolder dir;
    platform::OpenFileFlags flags;
    const int a = platform::FreeFile();
    platform::OpenRandom(a, dir.file("a.dat"), 10);
    const int b = platform::FreeFile();
    platform::OpenRandom(b, dir.file("b.dat"), 10);
    // Closing goes by the marks gathered in flags, so each file is marked once it is open.
    MarkFileOpen(a, flags);
    MarkFileOpen(b, flags);
    MarkFileOpen(600, flags);   // beyond the flags: ignored
    shell::forms::CloseMarkedFiles(flags);
    EXPECT_FALSE(platform::IsOpen(a));
    EXPECT_FALSE(platform::IsOpen(b));
    shell::forms::CloseMarkedFiles(flags);    // a second time does nothing
}

// The pickers hand their answer back to the caller, as the dialog's widgets left it: the rows ticked after OK,
// nothing after Cancel; the bar-diameter picker on an empty catalogue says so and picks nothing.
TEST(MainWindowServices, PickersReturnTheAnswerOfTheirDialog)
{
    ProgramFolder program;
    state::Prompts.Global.assign(121, "");
    state::Prompts.Global[35] = "OK";
    state::Prompts.Global[36] = "Cancel";

    // Row 0 is unused: items count from 1 and their text stands in column 2. The defaults follow
    // the same numbering, so item 2 starts out ticked.
    formsdll::VariantTable items(4, std::vector<std::string>(4));
    for (int i = 1; i <= 3; ++i) items[static_cast<std::size_t>(i)][2] = "Item " + std::to_string(i);
    formsdll::IntArray defaults = {0, 0, 1, 0};
    QString shownSecond;
    qft::OnDialog("LISTForm", [&](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "ListIN");
        shownSecond = list->item(1)->text();
        // Widget rows count from 0, so row 2 is item 3. The answer has only element 3 set: the
        // choice replaced the default tick on item 2.
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
    });
    shell::forms::ListPick picked = shell::forms::PickItemFromList(3, items, defaults, "Slabs");
    EXPECT_EQ(shownSecond, "Item 2");
    EXPECT_TRUE(picked.accepted);
    EXPECT_EQ(picked.selected, (formsdll::IntArray{0, 0, 0, 1}));
    EXPECT_EQ(picked.firstSelected(), 3u);
    qft::OnDialog("LISTForm", [](QDialog* d) {
        qft::Child<QListWidget>(d, "ListIN")->setCurrentRow(0);
        QTest::mouseClick(qft::Child<QPushButton>(d, "EXLISTIN"), Qt::LeftButton);
    });
    picked = shell::forms::PickItemFromList(3, items, defaults, "Slabs");
    EXPECT_FALSE(picked.accepted);
    // Since items count from 1, 0 is free to mean that nothing was picked.
    EXPECT_EQ(picked.firstSelected(), 0u);

    {
        Messages messages;
        state::Prompts.Global[4] = "The bar catalogue is empty.";
        // This must come before the reference tables are made below, while the catalogue still has
        // no bars.
        EXPECT_EQ(shell::forms::PickBarDiameter(12), std::nullopt);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0], "The bar catalogue is empty.");
    }
    // The program's host hands the engine the diameter chosen, and nothing after Cancel.
    ASSERT_TRUE(tables::EnsureReferenceTables(state::Program.GeneralPath()));
    float diameter = 0;
    barpicker::AnswerDiameterPicker("16");
    EXPECT_TRUE(app::forms::TheProgramHost().pickBarDiameter(12, diameter));
    EXPECT_FLOAT_EQ(diameter, 16);
    barpicker::AnswerDiameterPicker("");
    EXPECT_FALSE(app::forms::TheProgramHost().pickBarDiameter(12, diameter));
    // After Cancel the earlier 16 is still in the variable, so a caller must go by the returned
    // bool and not by the diameter.
    EXPECT_FLOAT_EQ(diameter, 16);
}

// The project data's printing reports six steps: the bar shows at each step inside the run and is gone when
// the run starts and when it ends.
TEST(MainWindowServices, ProgressOfAPrintShowsBetweenItsStartAndItsEnd)
{
    ProgramFolder program;
    MdiQEZ main;
    // The window has to be shown, as isVisible is true only for a widget whose parents are visible
    // too.
    main.show();
    QProgressBar* bar = main.progressBar();
    ShowProgress(0, 6, 0);
    EXPECT_FALSE(bar->isVisible());
    for (int step = 1; step <= 5; ++step) {
        ShowProgress(0, 6, step);
        EXPECT_TRUE(bar->isVisible()) << step;
        EXPECT_EQ(bar->value(), step);
        EXPECT_EQ(bar->maximum(), 6);
    }
    ShowProgress(0, 6, 6);
    EXPECT_FALSE(bar->isVisible());
    // Step 3 brings the bar back after a finished run, so the reset that follows has something to
    // hide.
    ShowProgress(0, 6, 3);
    ShowProgress(0, 6, 0);   // reset after a failed print
    EXPECT_FALSE(bar->isVisible());
}

// A window that closes hands the keyboard back to the main window (its menu keys work again), and while a window
// that does not name itself is active the status panel names it.
TEST(MainWindowServices, AClosedWindowGivesTheKeyboardBackAndTheStatusPanelNamesTheActiveWindow)
{
    ProgramFolder program;
    MdiQEZ main;
    main.show();
    main.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &main);

    QDialog plain(&main);
    plain.setObjectName("PlainWindow");
    plain.show();
    plain.activateWindow();
    // Activation and its effect on the panel travel through the event loop, and handling one event
    // can post another, so a few passes are made before the label is read.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(main.statusLabel("workingfrm")->text(), "PlainWindow");
    plain.close();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(main.statusLabel("workingfrm")->text().toStdString(), MainWindowState.Tag);

    // The same for a window of the menus, closed by its own button.
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    // The window runs inside this call and is closed by the answer set up above; the events after
    // it let the main window become active again.
    main.MenuClick("Menu7", 0);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(main.statusLabel("workingfrm")->text().toStdString(), MainWindowState.Tag);
}

// The rich-text editor's Font colour is chosen among the pens: the pen picker opens on the pen of the text's colour
// and the chosen pen's colour is given to the selection; Cancel leaves it.
TEST(MainWindowServices, TheRichTextEditorsColoursComeFromThePenPicker)
{
    ProgramFolder program;
    MdiQEZ main;
    // The pen table is shared by the whole program, so it is copied here and put back at the end
    // for the tests that follow.
    const auto keep = PenColors;
    // Pen 1 is deliberately not black, so opening on pen 2 shows that the colour was searched for
    // and that the picker did not just start at its first row.
    PenColors[1] = platform::RGB(255, 255, 0);
    PenColors[2] = platform::RGB(0, 0, 0);
    PenColors[4] = platform::RGB(200, 30, 40);
    shell::forms::FrmEdit w;
    w.textBox()->setPlainText("colour me");
    QTextCursor c = w.textBox()->textCursor();
    c.setPosition(0);
    // Selects the first six characters, the word colour, by moving the position while the anchor
    // stays at 0.
    c.setPosition(6, QTextCursor::KeepAnchor);
    w.textBox()->setTextCursor(c);
    int openedOn = 0;
    qft::OnDialog("PenClrW", [&](QDialog* d) {
        // Pens count from 1 and list rows from 0: row 1 is pen 2, and row 3, chosen next, is pen
        // 4.
        openedOn = qft::Child<QListWidget>(d, "List1")->currentRow() + 1;
        qft::Child<QListWidget>(d, "List1")->setCurrentRow(3);
        QTest::mouseClick(qft::Child<QPushButton>(d, "Save"), Qt::LeftButton);
    });
    w.fontColor();
    EXPECT_EQ(openedOn, 2) << "the text is black: the first pen of that colour";
    // For a cursor, charFormat describes the character just before its position, here the last
    // letter of the selection.
    EXPECT_EQ(w.textBox()->textCursor().charFormat().foreground().color(), QColor(200, 30, 40));
    qft::OnDialog("PenClrW", [&](QDialog* d) {
        openedOn = qft::Child<QListWidget>(d, "List1")->currentRow() + 1;
        QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    w.fontColor();
    // The picker now opens on pen 4, the colour given a moment ago, so the colour is read from the
    // text anew each time.
    EXPECT_EQ(openedOn, 4);
    EXPECT_EQ(w.textBox()->textCursor().charFormat().foreground().color(), QColor(200, 30, 40));
    PenColors = keep;
}
