// The drawing-attribute tables: Drawinfo for a sheet of the project and Defcolor for the program's defaults.
#include "drawing/DefaultAttributes.h"
#include "sheets/DrawAttributes.h"
#include "platform/Text.h"
#include "drawing/Pens.h"
#include "plot/forms/PlotForms.h"
#include "shell/Prompts.h"
#include "tables/forms/InputTableWidget.h"
#include "tests/forms/mainwindow_support.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using drawing::AttributeTable;
using shell::LoadFormPrompts;

using namespace mwt;

namespace {

void Key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

// A program folder and a project folder with two sheets, PLAN and SECTIONS. The order matters:
// constructing ProgramFolder resets the project state and clears the prompts, so the project path
// and both prompt lists are set afterwards, in the constructor body.
struct AttributeFolders {
    ProgramFolder program;
    testsupport::TempFolder project;
    AttributeFolders()
    {
        fs::create_directories(program.path("GENERAL"));
        drawing::LoadPenTable();
        state::Project.Path = project.path();
        project.write("PLAN.Sht", std::string(847, '\0'));
        project.write("SECTIONS.Sht", std::string(847, '\0'));
        state::Prompts.Global = LoadFormPrompts("GLBLPRM", 49, 120);
        state::Prompts.Graphics = LoadFormPrompts("GLBLPRM", 2, 40);
    }
    // Runs before the members are destroyed, so the program state stops naming the project folder
    // before that folder goes away.
    ~AttributeFolders() { state::Project.Path.clear(); }
};

// Closes a pen picker that should never have opened, so a fault fails the test instead of hanging it.
void FailIfPickerOpens(QObject* context, bool& opened)
{
    // An open picker holds the mouse click in its own modal loop. This timer fires inside that
    // loop, records the fault and rejects the dialog so the click can return. Tying the timer to
    // the context object drops it if the form is destroyed first.
    QTimer::singleShot(1500, context, [&opened] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->objectName() == "PenClrW") {
            opened = true;
            d->reject();
        }
    });
}

} // namespace

TEST(AttributeForms, DrawinfoEditsASheetsSetWithThePenPickerAndForcesTheLockedRows)
{
    AttributeFolders f;
    // The stored set of PLAN has the locked row 27 switched off and pen 9 in row 7.
    AttributeTable stored{};
    sheets::AttributeStartValues(stored);
    // Row 27 is a locked row. The form has to show this 0 as stored, while a save has to turn it
    // into 1; both are checked below.
    stored[27][1] = 0;
    stored[7][2] = 9;
    std::string name = "PLAN";
    ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, name, stored, sheets::GeneralValues{0, 1, 2, 3, 4}));

    plot::forms::AttributeTableForm form(true);
    form.SetUpAttributeTable("PLAN");
    form.show();
    QApplication::setActiveWindow(&form);
    tables::InputTableState& s = form.state();
    EXPECT_NE(s.TableTitle.find("--PLAN"), std::string::npos);
    // Grid rows and stored rows are numbered apart because the spare rows 5 and 6 are not shown.
    // Cells below them are therefore reached through shownRow, while row 4 has the same number in
    // both.
    const int row7 = form.shownRow(7), row27 = form.shownRow(27);
    EXPECT_FLOAT_EQ(static_cast<float>(s.cell(row7, 2).toNumber()), 9);
    EXPECT_FLOAT_EQ(static_cast<float>(s.cell(row27, 1).toNumber()), 0);
    tables::InputTable& t = form.grid().engine();
    // A cell flag of 1 means the cell can be edited, 0 that it is locked. In row 1 only the first
    // column is open.
    EXPECT_EQ(t.GetCellFlag(1, 1), 1) << "the plot rotation can be typed";
    for (int c = 2; c <= 9; ++c) EXPECT_EQ(t.GetCellFlag(1, c), 0) << c;
    EXPECT_EQ(t.GetCellFlag(row27, 1), 0) << "locked draw flag";
    EXPECT_EQ(t.GetCellFlag(row27, 2), 1);
    EXPECT_FLOAT_EQ(t.GetColumnLimits(3, 2).maximum, 256);
    EXPECT_FLOAT_EQ(t.GetColumnLimits(3, 6).maximum, 255);

    // Row 4, the pen cell: a click opens the picker on the cell's pen; pen 3 and 0.5 mm come back into the pair.
    QLineEdit* editor = form.grid().editor();
    // The cursor starts in row 1, column 1, so three Downs reach row 4 and one Tab reaches column
    // 2, the pen.
    for (int i = 0; i < 3; ++i) Key(editor, Qt::Key_Down);
    Key(editor, Qt::Key_Tab);
    ASSERT_EQ(s.CurRow, 4);
    ASSERT_EQ(s.CurCol, 2);
    EXPECT_TRUE(form.penCellMarked()) << "the frame turns red on a pen cell";
    int openedOn = 0;
    // The handler has to be in place before the click on the editor, since that click does not
    // return until the modal picker has closed.
    qft::OnDialog("PenClrW", [&](QDialog* d) {
        // The list counts its rows from 0 and pens count from 1, so list row 0 is pen 1.
        openedOn = qft::Child<QListWidget>(d, "List1")->currentRow() + 1;
        // The x position is 13 * 2 + 6 = 32. With colour fields 13 wide, the third covers 26 to
        // 38, so the click picks pen 3.
        QTest::mouseClick(qft::Child<QWidget>(d, "Frm1"), Qt::LeftButton, {}, QPoint(13 * 2 + 6, 5));
        qft::Child<QLineEdit>(d, "TxtPenpw")->setText("0.5");
        QTest::mouseClick(qft::Child<QPushButton>(d, "Save"), Qt::LeftButton);
    });
    QTest::mouseClick(editor, Qt::LeftButton);
    EXPECT_EQ(openedOn, 1) << "the default set's pen 1";
    // The picker fills two neighbouring cells: the pen number goes into column 2 and the width
    // into column 3.
    EXPECT_FLOAT_EQ(static_cast<float>(s.cell(4, 2).toNumber()), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(s.cell(4, 3).toNumber()), 0.5f);
    EXPECT_EQ(s.Modified, 1);
    qft::Shot(&form, "plot_drawinfo");

    // Column 4 (line type) opens no picker.
    Key(editor, Qt::Key_Tab);
    Key(editor, Qt::Key_Tab);
    ASSERT_EQ(s.CurCol, 4);
    EXPECT_FALSE(form.penCellMarked());
    bool opened = false;
    FailIfPickerOpens(&form, opened);
    QTest::mouseClick(editor, Qt::LeftButton);
    EXPECT_FALSE(opened);

    ASSERT_TRUE(form.Save());
    // PLAN already had a record before the form opened, so this is the third write for the same
    // sheet. The file must still have the length of one record, which shows that a save replaces
    // the sheet's record and does not append another.
    ASSERT_TRUE(form.Save());
    EXPECT_EQ(f.project.read("DrwPlot.INF").size(), 4227u) << "saving twice keeps one record";
    AttributeTable back{};
    sheets::GeneralValues g{};
    // Starts at 1 so that the 0 expected after the read can only come from the read itself.
    int16_t notFound = 1;
    name = "plan";
    // The record was saved as PLAN and is looked up as plan, so finding it also shows that the
    // case of the sheet name does not matter.
    sheets::ReadDrawAttributes(state::Project.Path, name, notFound, back, g);
    ASSERT_EQ(notFound, 0);
    EXPECT_FLOAT_EQ(back[4][2], 3);
    EXPECT_FLOAT_EQ(back[4][3], 0.5f);
    EXPECT_FLOAT_EQ(back[27][1], 1) << "locked rows are stored as 1";
    EXPECT_FLOAT_EQ(g[4], 4) << "the stored general values are kept";
}

TEST(AttributeForms, DrawinfoChoosesASheetAndANewSetStartsFromTheDefaults)
{
    AttributeFolders f;
    {
        // The project path points to a folder without sheets for this block only. It is set back
        // before the block ends, because the temporary folder is removed there.
        testsupport::TempFolder empty;
        state::Project.Path = empty.path();
        Messages messages;
        plot::forms::OpenDrawinfo(nullptr);
        EXPECT_EQ(messages.texts.size(), 1) << "no sheet: a message and no form";
        state::Project.Path = f.project.path();
    }
    std::string title;
    // Starts at a value the check below rejects, so the test fails if the form never opens and the
    // handler never fills it in.
    float drawFlag = -1;
    // One call to OpenDrawinfo leads through two modal dialogs: the sheet chooser, then the table.
    // The second handler is registered from inside the first, and both write into the locals of
    // the test, which stay alive until OpenDrawinfo returns.
    qft::OnDialog("GRP_UT07", [&](QDialog* d) {
        qft::Child<QRadioButton>(d, "OPT1")->click();
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
        qft::OnDialog("Drawinfo", [&](QDialog* form) {
            auto* a = static_cast<plot::forms::AttributeTableForm*>(form);
            title = a->state().TableTitle;
            drawFlag = static_cast<float>(a->state().cell(a->shownRow(7), 1).toNumber());
            // Escape leaves the form without saving, so the check on DrwPlot.INF below sees what
            // merely opening a new set does to the disk.
            QTest::keyClick(a->grid().editor(), Qt::Key_Escape);
        });
    });
    plot::forms::OpenDrawinfo(nullptr);
    EXPECT_NE(title.find("--SECTIONS"), std::string::npos);
    EXPECT_FLOAT_EQ(drawFlag, 1) << "text items are drawn in a new set";
    // Passes when the file is missing and also when it exists but is empty; only stored content
    // counts as a write.
    EXPECT_FALSE(platform::FileExists(f.project.file("DrwPlot.INF")) && f.project.read("DrwPlot.INF").size() > 0)
        << "nothing is written until a save";
}

TEST(AttributeForms, DefcolorSavesTheDefaultsAndTheScreenTakesThemAfterClosing)
{
    AttributeFolders f;
    plot::forms::AttributeTableForm form(false);
    form.SetUpAttributeTable();
    form.show();
    QApplication::setActiveWindow(&form);
    tables::InputTable& t = form.grid().engine();
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(t.GetCellFlag(1, c), 0) << "row 1 of the defaults is never edited";
    QLineEdit* editor = form.grid().editor();
    ASSERT_EQ(form.state().CurRow, 2) << "the cursor leaves the locked row";
    Key(editor, Qt::Key_Tab);
    Key(editor, Qt::Key_Tab);
    ASSERT_EQ(form.state().CurCol, 3);
    // Selecting the old text first makes the typed digits replace it. The Tab that follows leaves
    // the cell, so the save does not start in the middle of an edit.
    editor->selectAll();
    QTest::keyClicks(editor, "0.7");
    Key(editor, Qt::Key_Tab);
    // Taken before the save to tell two steps apart: Save leaves the values in use alone, and Exit
    // puts the new ones into drawing::Drawing.
    const float before = drawing::Drawing.attributes[2][3];
    ASSERT_TRUE(form.Save());
    EXPECT_FLOAT_EQ(drawing::Drawing.attributes[2][3], before) << "while the form is open the old values hold";
    form.Exit();
    EXPECT_FLOAT_EQ(drawing::Drawing.attributes[2][3], 0.7f);
    // Loaded into a fresh table, so this checks the stored defaults and not just the values in
    // memory.
    AttributeTable back{};
    drawing::LoadDefaultDrawAttributes(back);
    EXPECT_FLOAT_EQ(back[2][3], 0.7f);
}

// The spare rows of a set are not shown: no grid row reads "Spare row", the rows around them keep their captions
// and values, and a save after an edit leaves the spare rows' stored bytes and every other row in its place.
TEST(AttributeForms, SpareRowsAreHiddenAndSavedAsStored)
{
    AttributeFolders f;
    AttributeTable stored{};
    sheets::AttributeStartValues(stored);
    // Every row its own pen, so a row that moved shows; the spare rows hold values no form would write.
    for (int r = 2; r <= sheets::AttributeTableRows; ++r) stored[static_cast<std::size_t>(r)][2] = static_cast<float>(r);
    // Index 0 is not a column: the columns run from 1 to 9, so here 0.5 is the draw flag and 77
    // the pen. This replaces the pen numbers given to rows 5 and 6 by the loop above.
    stored[5] = {0, 0.5f, 77, 1.75f, 3, 1, 78, 0.35f, 2.5f, 3.5f};
    stored[6] = {0, 1, 79, 0.125f, 5, 0, 80, 0.7f, 1.25f, 4.75f};
    // A save writes the draw flag of locked rows as 1. Setting them to 1 beforehand keeps that
    // from showing up as a difference in the byte comparison below.
    for (int r = 1; r <= sheets::AttributeTableRows; ++r)
        if (sheets::IsLockedAttributeRow(r)) stored[static_cast<std::size_t>(r)][1] = 1;
    std::string name = "PLAN";
    const sheets::GeneralValues general{0, 1, 2, 3, 4};
    ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, name, stored, general));
    const std::string before = f.project.read("DrwPlot.INF");

    plot::forms::AttributeTableForm form(true);
    form.SetUpAttributeTable("PLAN");
    form.show();
    QApplication::setActiveWindow(&form);
    tables::InputTableState& s = form.state();
    EXPECT_EQ(s.RowCount, sheets::AttributeTableRows - 2);
    // A shown row of 0 means that the stored row has no place in the grid, since grid rows count
    // from 1.
    EXPECT_EQ(form.shownRow(5), 0);
    EXPECT_EQ(form.shownRow(6), 0);
    for (int g = 1; g <= s.RowCount; ++g)
        EXPECT_EQ(s.RowLabels[static_cast<std::size_t>(g)].find("Spare row"), std::string::npos) << g;
    // Each shown row carries its own stored row's caption and pen.
    for (int r = 2; r <= sheets::AttributeTableRows; ++r) {
        const int g = form.shownRow(r);
        if (sheets::IsSpareAttributeRow(r)) continue;
        ASSERT_GT(g, 0) << r;
        // The caption of stored row r is prompt r + 11, so row 7 reads prompt 18. It is cut to 20
        // characters and compared with the start of the label only, which may hold more text after
        // it.
        const std::string caption = platform::Trim(LoadFormPrompts("GRPPLTR", r + 11, 1)[1]).substr(0, 20);
        EXPECT_EQ(s.RowLabels[static_cast<std::size_t>(g)].substr(0, caption.size()), caption) << r;
        EXPECT_FLOAT_EQ(static_cast<float>(s.cell(g, 2).toNumber()), static_cast<float>(r)) << r;
    }
    // Scrolled through, the grid's picture never shows the spare rows' caption.
    QLineEdit* editor = form.grid().editor();
    for (int i = 0; i < 8; ++i) Key(editor, Qt::Key_Down);
    qft::Shot(&form, "plot_drawinfo_without_spare_rows");

    // Row 7's pen typed as 12, then saved.
    const int row7 = form.shownRow(7);
    while (s.CurRow > row7) Key(editor, Qt::Key_Up);
    while (s.CurRow < row7) Key(editor, Qt::Key_Down);
    while (s.CurCol < 4) Key(editor, Qt::Key_Tab);
    ASSERT_EQ(s.CurRow, row7);
    ASSERT_EQ(s.CurCol, 4);
    editor->selectAll();
    // Column 4 is the line type, so 6 becomes the line type of row 7.
    QTest::keyClicks(editor, "6");
    Key(editor, Qt::Key_Tab);
    ASSERT_TRUE(form.Save());
    const std::string after = f.project.read("DrwPlot.INF");
    // Equal lengths are required first, because the loop below uses one index for both strings.
    ASSERT_EQ(after.size(), before.size());
    // Only the bytes of one stored value differ: row 7's line type.
    std::size_t first = std::string::npos, last = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            // The search starts from npos, the largest possible value, so the first difference
            // always replaces it; later ones only move the end.
            first = std::min(first, i);
            last = i;
        }
    ASSERT_NE(first, std::string::npos) << "the edit was saved";
    // A float takes four bytes, so changes within one value lie at most 3 apart: bytes 100 and 103
    // would pass, 100 and 104 would not.
    EXPECT_LT(last - first, 4u) << "one stored value changed, nothing else moved";

    AttributeTable back{};
    sheets::GeneralValues g{};
    int16_t notFound = 1;
    name = "PLAN";
    sheets::ReadDrawAttributes(state::Project.Path, name, notFound, back, g);
    ASSERT_EQ(notFound, 0);
    EXPECT_FLOAT_EQ(back[7][4], 6);
    for (int r : {5, 6})
        for (int c = 1; c <= 9; ++c)
            EXPECT_EQ(back[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                      stored[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) << r << "/" << c;
    // The pens equal to their row numbers show that no row has shifted over the hidden ones during
    // the save.
    for (int r = 2; r <= sheets::AttributeTableRows; ++r)
        if (!sheets::IsSpareAttributeRow(r)) { EXPECT_FLOAT_EQ(back[static_cast<std::size_t>(r)][2], static_cast<float>(r)) << r; }
}

// The column heads of the drawing table stand apart: in every head line each column's head is narrower than its
// column (a blank before the next head), so no two heads run together.
TEST(AttributeForms, EveryColumnHeadFitsItsColumn)
{
    AttributeFolders f;
    for (bool perSheet : {false, true}) {
        plot::forms::AttributeTableForm form(perSheet);
        form.SetUpAttributeTable(perSheet ? "PLAN" : "");
        const tables::InputTableState& s = form.state();
        for (int line = 1; line <= 3; ++line) {
            const std::string text = s.TitleLines[static_cast<std::size_t>(line)];
            for (int c = 1; c <= 9; ++c) {
                // The colon is part of the marker, so the search for column 1 cannot stop at the
                // marker of column 10.
                const std::string marker = "@" + std::to_string(c) + ":", next = "@" + std::to_string(c + 1) + ":";
                const std::size_t at = text.find(marker);
                ASSERT_NE(at, std::string::npos) << line << "/" << c;
                // The last column may have no marker after it. The end is then npos, and the very
                // large length passed to substr simply takes the rest of the line.
                const std::size_t from = at + marker.size(), to = text.find(next, from);
                const std::string head = platform::Trim(text.substr(from, to - from));
                // The comparison is strict to leave room for a blank: a head of 8 characters needs
                // a column at least 9 wide.
                EXPECT_LT(static_cast<int>(head.size()), s.ColWidths[static_cast<std::size_t>(c)])
                    << "head \"" << head << "\" of column " << c << " in line " << line << (perSheet ? " (sheet)" : "");
            }
        }
    }
}
