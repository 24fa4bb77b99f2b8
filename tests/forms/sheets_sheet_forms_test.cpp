// The sheet data form with its paper picker, the sheet picker and the Sheet menu's copy and delete.
#include "platform/Text.h"
#include "plot/PlotterFile.h"
#include "sheets/SheetOperations.h"
#include "sheets/forms/SheetForms.h"
#include "shell/Prompts.h"
#include "drawing/DrawingGlobals.h"
#include "shell/forms/FormServices.h"
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/window_checks.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>

using namespace mwt;

namespace {

// Gives a test its own temporary program and project folders and points the global state at them.
// The destructor body runs before the two folder members are destroyed, so the project path and
// sheet name are emptied first and the next test does not start on a folder of this one.
struct SheetFolders {
    ProgramFolder program;
    testsupport::TempFolder project;
    SheetFolders()
    {
        fs::create_directories(program.path("GENERAL"));
        state::Project.Path = project.path();
        state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
        // The tests find this sheet in the index as entry 1, and its file is Plan.Sht in the
        // project folder.
        state::Project.SheetName = "Plan";
    }
    ~SheetFolders()
    {
        state::Project.Path.clear();
        state::Project.SheetName.clear();
    }
};

// Replaces the whole content of a line edit found by object name. QLineEdit::setText bypasses any
// validator, so texts such as "." or "0.00" reach the save check exactly as given; it emits
// textChanged but not textEdited.
void SetBox(QDialog* d, const char* name, const char* text)
{
    auto* box = qft::Child<QLineEdit>(d, name);
    box->selectAll();
    box->setText(QString::fromLatin1(text));
}

} // namespace

// The dialog handler is registered before OpenSheetData, because that call returns after the form
// has closed. Values needed later are copied into locals of the test, as the form's widgets cannot
// be read by then.
TEST(SheetDataForm, NewSheetUprightThenReopenedAsTyped)
{
    SheetFolders f;
    std::vector<QString> shown;
    bool lying = false;
    qft::OnDialog("shtdata", [&](QDialog* d) {
        // The six boxes are read before anything is typed, so these are the values offered for a
        // sheet that has no entry yet.
        for (int i = 0; i < 6; ++i) shown.push_back(qft::Child<QLineEdit>(d, QStringLiteral("TxtSHT%1").arg(i).toLatin1().constData())->text());
        lying = qft::Child<QRadioButton>(d, "OrientOpt2")->isChecked();
        SetBox(d, "TxtSHT0", "29.7");
        qft::Child<QRadioButton>(d, "OrientOpt1")->click();
        SetBox(d, "TxtTIT0", "S-01");
        qft::Shot(d, "plot_sheet_data");
        QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
    });
    EXPECT_TRUE(sheets::forms::OpenSheetData(nullptr)) << "a new entry always counts as a change";
    // Box order: the two sizes first, then the four margins. The expected 29.5 x 21 differs from
    // the 29.7 typed later, so a value that was not taken over would show.
    EXPECT_EQ(shown, (std::vector<QString>{"29.5", "21", "1", "1", "1", "1"}));
    EXPECT_TRUE(lying);
    sheets::records::SheetIndexRecord e;
    // The entry was saved as "Plan" and is looked up as "PLAN": the search ignores case and
    // answers 1 for the first entry.
    ASSERT_EQ(sheets::FindSheetEntry(state::Project.Path, "PLAN", &e), 1);
    // Upright exchanges the two sizes on saving: box 0 holds 29.7 and box 1 holds 21, and the
    // record gets length 21 and width 29.7. The reopening below must turn this round again, so
    // that the boxes show 29.7 and 21 as typed.
    EXPECT_FLOAT_EQ(e.SheetLength, 21.0f) << "upright: L is the Width box";
    EXPECT_FLOAT_EQ(e.SheetWidth, 29.7f);
    EXPECT_EQ(e.Orientation, 1);
    // Saving also updates the sheet view in memory, not just the index on disk.
    EXPECT_FLOAT_EQ(drawing::SheetView.sheetSize.width, 29.7f);
    // Title boxes count from 0 and the title texts from 1, so TxtTIT0 lands in element 1.
    EXPECT_EQ(platform::Trim(state::Project.SheetTitleTexts[1]), "S-01");

    // Reopened: the boxes as typed; a title alone is no change of the sheet's size.
    qft::OnDialog("shtdata", [&](QDialog* d) {
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT0")->text(), "29.7");
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT1")->text(), "21");
        EXPECT_TRUE(qft::Child<QRadioButton>(d, "OrientOpt1")->isChecked());
        SetBox(d, "TxtTIT1", "Ground floor");
        QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
    });
    // False although the form was saved: the result reports a new entry or a changed size, not
    // that Save was pressed.
    EXPECT_FALSE(sheets::forms::OpenSheetData(nullptr));
    // The index still has the length of one entry. A second save that appended instead of
    // rewriting the entry would make it longer.
    EXPECT_EQ(f.project.read("Sheets.dat").size(), 267u);
}

// The new size is saved in the sheet list, but the sheet's file cannot take the new window: the user hears that
// the sheet is kept as it was.
TEST(SheetDataForm, ASheetFileThatCannotTakeTheNewSizeIsTold)
{
    SheetFolders f;
    // A read-only attribute of the kernel, which no one may open for writing, stands in for the sheet's file.
    const char* unwritable = "/sys/devices/system/cpu/online";
    // Mode r+b neither creates nor truncates a file, so the probe changes nothing. If the open
    // succeeds, the file is no use for this test, which is then skipped.
    if (FILE* probe = std::fopen(unwritable, "r+b")) {
        std::fclose(probe);
        GTEST_SKIP() << "no file here that cannot be opened for writing";
    }
    // The open above also fails when the path does not exist. This check tells a missing file from
    // one that exists but refuses writing.
    if (!fs::is_regular_file(unwritable)) GTEST_SKIP() << "no file here that cannot be opened for writing";
    // The link bears the name of the current sheet's file, so opening Plan.Sht for writing ends at
    // the unwritable target and fails there.
    fs::create_symlink(unwritable, state::Project.Path + "/Plan.Sht");
    qft::OnDialog("shtdata", [](QDialog* d) {
        qft::Child<QRadioButton>(d, "OrientOpt1")->click();
        QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
    });
    platform::ui::ScopedMessageAnswers ok;
    // Still true: the result follows the index, where the new entry was stored, even though the
    // sheet's file could not be changed.
    EXPECT_TRUE(sheets::forms::OpenSheetData(nullptr));
    ASSERT_EQ(ok.texts().size(), 1);
    // Guards the next comparison: if the prompt line were missing, two empty texts would compare
    // equal.
    EXPECT_FALSE(shell::forms::GnrlText(1425).isEmpty());
    EXPECT_EQ(ok.texts()[0], shell::forms::GnrlText(1425));
    EXPECT_EQ(sheets::FindSheetEntry(state::Project.Path, "Plan"), 1);
}

// One handler walks the form through a refused save, the paper picker and Exit. This works because
// a refused save leaves the form open with its boxes still usable.
TEST(SheetDataForm, ABoxWithoutANumberIsRefusedAndThePaperPickerFillsTheMargins)
{
    SheetFolders f;
    ASSERT_TRUE(plot::EnsurePlotterFile(f.program.path("GENERAL")));
    Messages messages;
    qft::OnDialog("shtdata", [&](QDialog* d) {
        SetBox(d, "TxtSHT3", ".");
        QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        // Accepts an index that is absent or empty; what must not exist is a stored entry.
        EXPECT_FALSE(platform::FileExists(f.project.file("Sheets.dat")) && f.project.read("Sheets.dat").size() > 0);
        // The paper picker: row 5 (A4 of table A: 21 x 29.7, margins 3.9, 1.5, 1.5).
        QString rowText;
        // Registered inside the form's handler and before the Shtselect click, since that click
        // opens the list and comes back once the list is closed. The boxes can therefore be
        // checked right after it.
        qft::OnDialog("LISTForm", [&](QDialog* list) {
            auto* l = qft::Child<QListWidget>(list, "ListIN");
            rowText = l->item(4)->text();
            l->setCurrentRow(4);
            QTest::mouseClick(qft::Child<QPushButton>(list, "OKLISTIN"), Qt::LeftButton);
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "Shtselect"), Qt::LeftButton);
        // Splitting at blanks gives one part per column here because the name "A4" has no blank in
        // it; a name like "ANSI A (Letter)" would fall into three parts.
        EXPECT_EQ(rowText.split(QLatin1Char(' '), Qt::SkipEmptyParts), QStringList({"A4", "21", "29.7", "3.9", "1.5", "1.5"}));
        // The picked 21 x 29.7 and the margins differ from the values the form opened with (29.5,
        // 21 and 1), so these checks fail if the picker leaves a box untouched.
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT0")->text(), "21");
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT1")->text(), "29.7");
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT2")->text(), "3.9");
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT4")->text(), "1.5");
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TxtSHT5")->text(), "1.5") << "top and bottom both";
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    EXPECT_FALSE(sheets::forms::OpenSheetData(nullptr));
    // The single message is the one for "."; picking the paper and leaving with Exit add none.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("number"));
}

// A sheet of no length or no width is refused with the range message and nothing is stored; margins may be 0.
TEST(SheetDataForm, ANoughtLengthOrWidthIsRefused)
{
    SheetFolders f;
    ASSERT_TRUE(plot::EnsurePlotterFile(f.program.path("GENERAL")));
    struct Refusal {
        const char* box;
        const char* typed;
    };
    // "0.00" stands beside "0" to show that the value is judged and not the spelling.
    for (const Refusal r : {Refusal{"TxtSHT0", "0"}, Refusal{"TxtSHT1", "0"}, Refusal{"TxtSHT0", "0.00"}}) {
        // Made anew in each round, so the count of one below belongs to this refusal alone.
        Messages messages;
        qft::OnDialog("shtdata", [&](QDialog* d) {
            SetBox(d, r.box, r.typed);
            QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()) << r.box;
            // Focus must return to the box at fault. It is checked before the Exit click, while
            // the form is still open.
            EXPECT_TRUE(qft::Child<QLineEdit>(d, r.box)->hasFocus()) << r.box;
            QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
        });
        EXPECT_FALSE(sheets::forms::OpenSheetData(nullptr)) << r.box;
        ASSERT_EQ(messages.texts.size(), 1) << r.box;
        EXPECT_EQ(messages.texts[0], QStringLiteral("Please enter a number in the range 0.01 - 99999.")) << r.box;
        EXPECT_FALSE(platform::FileExists(f.project.file("Sheets.dat")) && f.project.read("Sheets.dat").size() > 0) << r.box;
    }
}

// Runs the commands in sequence on one project, each step building on the sheets the previous one
// left: two entries, then a copy as the third, then a failed and a successful delete of Plan.
TEST(SheetCommands, PickerCopyAndDeleteFromTheSheetMenu)
{
    SheetFolders f;
    {
        Messages messages;
        EXPECT_EQ(sheets::forms::SelectSheet(), "");
        ASSERT_EQ(messages.texts.size(), 1) << "no index: a message";
    }
    sheets::SaveSheetEntry(state::Project.Path, "Plan", sheets::SheetFormValues{});
    sheets::SaveSheetEntry(state::Project.Path, "Sections", sheets::SheetFormValues{});
    // Plan alone gets a sheet file. Its uniform content lets the copy, and the file after the
    // failed delete, be compared byte for byte.
    f.project.write("Plan.Sht", std::string(847, 'P'));
    // Lower case on purpose: the picker must still match it to the entry "Sections" in row 1.
    state::Project.SheetName = "sections";
    int preselected = -1;
    qft::OnDialog("LISTForm", [&](QDialog* d) {
        preselected = qft::Child<QListWidget>(d, "ListIN")->currentRow();
        // clearSelection unmarks the row but leaves it current. The picker answers "Plan" and not
        // "Sections", so it goes by the marked row and falls back to the first one.
        qft::Child<QListWidget>(d, "ListIN")->clearSelection();
        QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
    });
    EXPECT_EQ(sheets::forms::SelectSheet(), "Plan") << "accepted with no row marked: the first sheet";
    EXPECT_EQ(preselected, 1) << "the current sheet is preselected";

    // Copy Plan to a name that leaves the folder: refused with a message, nothing written.
    Messages messages;
    qft::OnDialog("LISTForm", [&](QDialog* d) {
        qft::Child<QListWidget>(d, "ListIN")->setCurrentRow(0);
        QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
        // The name is asked for after the list has been accepted, so the answers are prepared
        // here. A nullptr stands for cancelling the prompt, which ends the asking after the
        // refused name.
        AnswerInputs({"../Escape", nullptr});   // refused, asked again, then cancelled
    });
    EXPECT_EQ(sheets::forms::CopySheetCommand(nullptr), "");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_FALSE(platform::FileExists(f.project.path() + "/../Escape.Sht"));
    EXPECT_EQ(sheets::LiveSheetNames(state::Project.Path).size(), 2u);

    qft::OnDialog("LISTForm", [&](QDialog* d) {
        qft::Child<QListWidget>(d, "ListIN")->setCurrentRow(0);
        QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
        AnswerInputs({"Plan copy"});
    });
    EXPECT_EQ(sheets::forms::CopySheetCommand(nullptr), "Plan copy");
    EXPECT_EQ(f.project.read("Plan copy.Sht"), std::string(847, 'P'));

    // Delete after Yes; a sheet file that cannot be removed keeps the sheet and says so.
    messages.answer = platform::ui::AnsYes;
    // Prepares one pick of row 0, which is Plan, and has to be called again before each delete.
    const auto pickPlan = [] {
        qft::OnDialog("LISTForm", [&](QDialog* d) {
            qft::Child<QListWidget>(d, "ListIN")->setCurrentRow(0);
            QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
        });
    };
    const std::string sheetFile = platform::ResolvePath(f.project.file("Plan.Sht"));
    // Matches by prefix, so a path that continues after Plan.Sht fails as well, while "Plan
    // copy.Sht" is not affected.
    platform::SetWriteFaultForTests([&](const std::string& p) { return p.rfind(sheetFile, 0) == 0; });
    pickPlan();
    // Drops the refusal of "../Escape", so that index 1 below is the failure message.
    messages.texts.clear();
    EXPECT_EQ(sheets::forms::DeleteSheetCommand(nullptr), "");
    // Lifted before the ASSERT that follows: a failing ASSERT leaves the test, and the fault
    // refers to the local sheetFile. The second delete also needs it gone.
    platform::SetWriteFaultForTests(nullptr);
    ASSERT_EQ(messages.texts.size(), 2) << "the question, then the failure";
    EXPECT_FALSE(shell::forms::GnrlText(1691).isEmpty());
    EXPECT_EQ(messages.texts[1], shell::forms::GnrlText(1691));
    EXPECT_EQ(f.project.read("Plan.Sht"), std::string(847, 'P'));
    EXPECT_EQ(sheets::LiveSheetNames(state::Project.Path).size(), 3u);
    pickPlan();
    EXPECT_EQ(sheets::forms::DeleteSheetCommand(nullptr), "Plan");
    EXPECT_FALSE(platform::FileExists(f.project.file("Plan.Sht")));
    // The remaining entries keep their order, with the copy at the end.
    EXPECT_EQ(sheets::LiveSheetNames(state::Project.Path), (std::vector<std::string>{"Sections", "Plan copy"}));
}

// The paper list heads its columns with the page table's two head lines, in the rows' fixed-pitch font: every
// head is whole, stands over its own column's values (the names and numbers start where their head starts) and
// is narrower than its column, so no head runs into the next; no name is cut. The list fits a 1280 x 800 work area.
TEST(SheetDataForm, ThePaperListHeadsEachColumnInFullOverItsValues)
{
    SheetFolders f;
    ASSERT_TRUE(plot::EnsurePlotterFile(f.program.path("GENERAL")));
    // The head cells as the prompt file gives them: the texts after the markers @0: .. @5:.
    auto cellsOf = [](int gnrlLine) {
        const QString text = QString::fromStdString(shell::PromptLine("GNRL", gnrlLine));
        QStringList cells;
        for (int c = 0; c < 6; ++c) {
            // The 3 skips the marker itself, which is an at sign, one digit and a colon.
            const int from = text.indexOf(QStringLiteral("@%1:").arg(c)) + 3;
            // When no further marker follows the last cell, indexOf gives -1 and the negative
            // length makes mid take the rest of the line.
            const int to = text.indexOf(QStringLiteral("@%1:").arg(c + 1));
            cells << text.mid(from, to - from).trimmed();
        }
        return cells;
    };
    const QStringList top = cellsOf(200), bottom = cellsOf(201);
    // Stops the test if the prompt lines were not found: empty cells would match at any place and
    // pass the checks below.
    ASSERT_EQ(top.first(), "Paper");
    QStringList head, rows;
    QString headFont, listFont;
    // Both hold the largest excess over the room available, not a width. A 400 pixel line in a 380
    // pixel label gives 20; 0 means that everything fits.
    int headWidth = 0, viewportWidth = 0;
    bool headAbove = false;
    qft::OnDialog("shtdata", [&](QDialog* d) {
        qft::OnDialog("LISTForm", [&](QDialog* list) {
            auto* label = qft::Child<QLabel>(list, "ListHead");
            auto* l = qft::Child<QListWidget>(list, "ListIN");
            head = label->text().split(QLatin1Char('\n'));
            for (int i = 0; i < l->count(); ++i) rows << l->item(i)->text();
            headFont = label->font().family();
            listFont = l->font().family();
            const QFontMetrics fm(label->font());
            for (const QString& line : head) headWidth = std::max(headWidth, fm.horizontalAdvance(line) - label->contentsRect().width());
            const QFontMetrics lm(l->font());
            for (const QString& row : rows) viewportWidth = std::max(viewportWidth, lm.horizontalAdvance(row) - l->viewport()->width());
            headAbove = wincheck::InWindow(label, list).bottom() <= wincheck::InWindow(l, list).top();
            // The heads' own widths against the room of their columns, in the pixels of the font shown.
            const QString& first = head.value(0);
            QList<int> starts;
            // A column starts at a non-blank after two blanks, so a single blank inside a head
            // does not split it. In "  Paper size  Length" the starts are 2 and 14.
            for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("(?<=  )\\S")).globalMatch(first))
                starts << static_cast<int>(m.capturedStart());
            ASSERT_EQ(starts.size(), 6) << first.toStdString();
            // A seventh start closes the last column, so that starts[c + 1] exists for c = 5.
            starts << static_cast<int>(std::max(first.size(), head.value(1).size())) + 2;
            for (int c = 0; c < 6; ++c) {
                SCOPED_TRACE(c);
                const int room = fm.horizontalAdvance(first.left(starts[c + 1])) - fm.horizontalAdvance(first.left(starts[c]));
                for (int h = 0; h < 2; ++h) {
                    const QString cell = (h == 0 ? top : bottom)[c];
                    // The starts come from the first head line and are applied to the second line
                    // and to the rows as character positions, which line up on screen because the
                    // font is fixed-pitch.
                    EXPECT_EQ(head.value(h).mid(starts[c], cell.size()), cell) << "the head stands over its column";
                    EXPECT_LT(fm.horizontalAdvance(cell), room) << cell.toStdString() << " runs into the next column";
                }
                for (const QString& row : rows) {
                    // A value begins exactly at the column start with a blank before it, so it is
                    // left-aligned and the value of the previous column does not run into it.
                    EXPECT_NE(row.at(starts[c]), QLatin1Char(' ')) << row.toStdString();
                    EXPECT_EQ(row.at(starts[c] - 1), QLatin1Char(' ')) << row.toStdString();
                }
            }
            wincheck::ExpectFitsWorkArea(list);
            qft::Shot(list, "plot_paper_list");
            QTest::mouseClick(qft::Child<QPushButton>(list, "EXLISTIN"), Qt::LeftButton);
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "Shtselect"), Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    sheets::forms::OpenSheetData(nullptr);
    // Also shows that the list was opened at all: without it the two excess values would still be
    // 0 and pass.
    ASSERT_EQ(head.size(), 2);
    EXPECT_EQ(headFont, listFont) << "the heads in the rows' font";
    EXPECT_LE(headWidth, 0) << "a head line is cut";
    EXPECT_LE(viewportWidth, 0) << "a row is cut";
    EXPECT_TRUE(headAbove);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_TRUE(rows[0].contains(QString::fromStdString(platform::Trim(shell::PromptLine("GNRL", 204))))) << "the whole paper name";
    EXPECT_TRUE(rows[0].trimmed().startsWith(QLatin1String("ANSI A (Letter)")));
}
