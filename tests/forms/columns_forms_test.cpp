// The columns table, the loads-down dialog and the column group picker with their real widgets on a temporary
// project, and the columns part of the engineer's road from the main window's menus.
#include "tests/forms/mainwindow_support.h"
#include "support/TestHost.h"
#include "tests/forms/walk_columns.h"
#include "tests/forms/window_checks.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "columns/ColumnTexts.h"
#include "columns/forms/Columns.h"
#include "columns/forms/DlCiels.h"
#include "columns/forms/SlcClGrp.h"
#include "plot/PlotterFile.h"
#include "plot/forms/PlotForms.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/WindowState.h"
#include "app/forms/MdiQEZ.h"
#include "structure/SlabRecord.h"
#include "tables/forms/ReferenceTableForm.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

using app::AddNewSlabRecord;
using app::NewSlabResult;

using namespace mwt;
using columns::ColumnRecord;

namespace {

// Runs the column windows without a main window: SetUp points the global project state at a
// temporary folder and writes the slab file by hand. Tests add the column files they need and read
// them back after a save.
class ColumnForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
                 fs::copy_options::recursive);
        fs::create_directories(program.path("GENERAL"));
        state::Project.Path = projects.path() + "/TOWER.prj";
        fs::create_directories(state::Project.Path);
        int16_t erri = 0;
        // Indexes 0 to 120 must exist before the prompts are read, because the reader fills
        // entries 49 to 120. The picker's caption test looks up 96 and 98 there.
        state::Prompts.Global.assign(121, std::string());
        shell::ReadPrompts(state::Settings.LanguageName, "GLBLPRM", 49, 120, state::Prompts.Global, erri);
        // A slab's number is its place in this file, so GROUND is 1 and FIRST is 2, and their
        // columns are in COLUMNS.1 and COLUMNS.2.
        writeSlabs({"GROUND", "FIRST"});
        state::Project.SlabName = "GROUND";
        state::Project.SlabNo = 1;
    }
    void TearDown() override
    {
        // Files still open are closed before the temporary folders are removed, and the global
        // path is emptied so that it does not point into a deleted folder.
        platform::CloseAll();
        state::Project.Path.clear();
    }
    // Replaces the slab file with one record per name. The floor height 310 differs from the 300
    // that Column() uses, so a length taken from the slab can be told from one taken from a
    // column.
    void writeSlabs(const std::vector<std::string>& names)
    {
        std::string bytes;
        for (const std::string& n : names) {
            structure::SlabRecord s;
            s.Flag = '1';
            s.Name = n;
            s.Description = "Floor " + n;
            s.FloorHeight = 310;
            s.Repetitions = 1;
            const platform::Record r = s.toRecord();
            const auto& b = r.bytes();
            bytes.append(b.begin(), b.end());
        }
        std::ofstream(state::Project.Path + "/CIELS.DAT", std::ios::binary) << bytes;
    }
    // Builds a live column of length 300. The beams' load is passed apart from Nd, so a test can
    // give the two different values and see which of them a step uses.
    static ColumnRecord Column(const std::string& name, int16_t shape, float a, float b, float nd, float beamsLoad = 0)
    {
        ColumnRecord c;
        c.Flag = "1";
        c.ColumnName = name;
        c.Shape = shape;
        c.Length = 300;
        c.DimA = a;
        c.DimB = b;
        c.Nd = nd;
        c.BeamsLoad = beamsLoad;
        return c;
    }
    std::string columnsPath(int n) const { return state::Project.Path + "/COLUMNS." + std::to_string(n); }
    // Replaces the whole file with the records back to back; their order is the row order of the
    // grid.
    void writeColumns(const std::string& path, const std::vector<ColumnRecord>& cols)
    {
        std::string bytes;
        for (const auto& c : cols) {
            const platform::Record r = c.toRecord();
            const auto& b = r.bytes();
            bytes.append(b.begin(), b.end());
        }
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Reads the file as raw bytes for before and after comparisons. A file that cannot be opened
    // gives an empty string.
    static std::string fileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Types the characters into whatever the widget holds; a test that wants the old text gone
    // selects it first or relies on the grid's editor to do so.
    static void Keys(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
    static void Key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

    ProgramFolder program;
    testsupport::TempFolder projects;
};

// Takes one file through three saves: fewer rows than stored, a refused save with an unfinished
// row, and the same row completed. The beam data of C1 has to come through although the test types
// none of it.
TEST_F(ColumnForms, GridShowsFewerOrMoreRowsAndSavesKeepingTheBeamFields)
{
    ColumnRecord c1 = Column("C1", 1, 40, 30, 55, 50);
    c1.BeamCount = 1;
    c1.BeamLoads[0] = 50;
    c1.BeamNumbers[0] = 4;
    writeColumns(columnsPath(1), {c1, Column("C2", 2, 35, 0, 20), Column("C3", 1, 40, 40, 70)});
    columns::forms::Columns form;
    // The argument 0 asks for the columns of the current slab; 1 asks for the necks.
    ASSERT_TRUE(form.prepare(0));
    form.show();
    EXPECT_TRUE(form.startPanel()->isVisible());
    EXPECT_EQ(form.countBox()->text(), "3");
    // The actions go with the panel shown: copy and delete belong to the start panel and save to
    // the grid, so COPY and SAVE swap once okm() opens the grid.
    EXPECT_TRUE(form.action("COPY")->isEnabled());
    EXPECT_TRUE(form.action("CDELETE")->isEnabled());
    EXPECT_FALSE(form.action("SAVE")->isEnabled());

    // Fewer rows than the file: two rows; the save drops the third column.
    form.countBox()->setText("2");
    form.okm();
    ASSERT_TRUE(form.gridShown());
    EXPECT_FALSE(form.action("COPY")->isEnabled());
    EXPECT_TRUE(form.action("SAVE")->isEnabled());
    EXPECT_EQ(form.state().RowCount, 2);
    EXPECT_EQ(form.state().cell(1, 1).toText(), "C1");
    // Cells count from 1 as row, column. Column 1 is the name, 2 the shape, 3 the length, 4 Nd, 5
    // the moment and 6 the dimension a, so this is the 35 of C2.
    EXPECT_FLOAT_EQ(form.state().cell(2, 6).toNumber(), 35);
    EXPECT_EQ(form.shapeTabs()->currentIndex(), 0);
    qft::Shot(&form, "columns_grid");

    // Type a new load into row 1 (name, shape, length, then Nd).
    QLineEdit* editor = form.grid().editor();
    Key(editor, Qt::Key_Tab);
    Key(editor, Qt::Key_Tab);
    Key(editor, Qt::Key_Tab);
    // The typed 66 takes the place of the 55 in the cell and does not join it; the file must hold
    // 66.
    Keys(editor, "66");
    Key(editor, Qt::Key_Return);
    // Return stores the text in the cell and marks the table as changed.
    EXPECT_EQ(form.state().Modified, 1);
    ASSERT_TRUE(form.Save());
    auto cols = columns::ReadColumns(columnsPath(1));
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_FLOAT_EQ(cols[0].Nd, 66);
    // The load from beams, the count and the beam number were not typed. They have to be carried
    // over from the stored record of C1 when the row is written back.
    EXPECT_FLOAT_EQ(cols[0].BeamsLoad, 50);
    EXPECT_EQ(cols[0].BeamCount, 1);
    EXPECT_EQ(cols[0].BeamNumbers[0], 4);

    // Back to the start panel, and more rows than the file: the new row has no dimensions, so the save is refused.
    form.Selection();
    EXPECT_TRUE(form.startPanel()->isVisible());
    EXPECT_FALSE(form.gridShown());
    form.countBox()->setText("3");
    form.okm();
    ASSERT_EQ(form.state().RowCount, 3);
    // An added row is given its row number as name, so it starts as "3" and not with the name of
    // the C3 that was dropped.
    EXPECT_EQ(form.state().cell(3, 1).toText(), "3");
    EXPECT_FLOAT_EQ(form.state().cell(3, 3).toNumber(), 310);   // the floor height
    // The bytes are kept to show that a refused save leaves the file as it was, not shortened or
    // half written.
    const std::string before = fileBytes(columnsPath(1));
    {
        // The collector lives in this block, so it counts the messages of this one save.
        Messages messages;
        EXPECT_FALSE(form.Save());
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains("incomplete dimensions")) << messages.texts[0].toStdString();
    }
    EXPECT_EQ(fileBytes(columnsPath(1)), before);

    // A shape tab sets the shape of the current row.
    form.state().CurRow = 3;
    form.clickShapeTab(2);
    EXPECT_FLOAT_EQ(form.state().cell(3, 2).toNumber(), 2);
    // With shape 2 the dimension a is enough: the save that was refused before goes through now
    // with 45 in column 6 and no b.
    form.state().cell(3, 6) = tables::CellValue::Sng(45);
    ASSERT_TRUE(form.Save());
    cols = columns::ReadColumns(columnsPath(1));
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[2].Shape, 2);
    EXPECT_FLOAT_EQ(cols[2].DimA, 45);
    EXPECT_FLOAT_EQ(cols[2].BeamsLoad, 0);
    form.exitm();
}

// A column count of 0 opens no table: the message says what the box takes and the box keeps the focus.
TEST_F(ColumnForms, ANoughtColumnCountSaysWhatTheBoxTakes)
{
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 30, 55)});
    columns::forms::Columns form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    // The three texts all amount to no rows: a nought, an empty box and several noughts. A new
    // collector in each round makes the expected one message count for that text alone.
    for (const char* typed : {"0", "", "000"}) {
        Messages messages;
        form.countBox()->setText(QString::fromLatin1(typed));
        form.okm();
        EXPECT_FALSE(form.gridShown()) << typed;
        ASSERT_EQ(messages.texts.size(), 1) << typed;
        EXPECT_EQ(messages.texts[0], QStringLiteral("Please enter a whole number in the range 1 - 999.")) << typed;
        EXPECT_TRUE(form.startPanel()->isVisible()) << typed;
    }
    // The refusals leave the panel usable: a valid count opens the grid without a message.
    form.countBox()->setText("1");
    Messages messages;
    form.okm();
    EXPECT_TRUE(form.gridShown());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ColumnForms, ASaveThatFailsAtTheRenameSaysSoAndKeepsTheOldFile)
{
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 30, 55)});
    const std::string before = fileBytes(columnsPath(1));
    columns::forms::Columns form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    form.okm();
    // A cell is changed first, so a save that did reach the file would alter its bytes.
    form.state().cell(1, 4) = tables::CellValue::Sng(99);
    // The renamer is a replaceable function shared by the process. This one reports failure
    // without touching a file, so the save gets as far as its last step and stops there.
    columns::ColumnFileRenamer() = [](const std::string&, const std::string&) { return false; };
    Messages messages;
    bool saved = form.Save();
    // The real renamer is put back before the first check, because a failing ASSERT leaves the
    // test and later tests would then still save through the failing one.
    columns::ColumnFileRenamer() = [](const std::string& a, const std::string& b) { return platform::RenameFile(a, b); };
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0].toStdString(), columns::ColumnText(columns::TxtSaveFailed));
    EXPECT_EQ(fileBytes(columnsPath(1)), before);
    form.exitm();
}

// Follows the copy panel from the refused choice to a finished copy, then deletes the result. The
// copied columns replace those of the level: OLD is gone afterwards and F1 and F3 remain.
TEST_F(ColumnForms, CopyPanelTakesTheChosenColumnsOfAnotherSlabAndDeleteEmptiesTheLevel)
{
    writeColumns(columnsPath(2), {Column("F1", 1, 50, 40, 10, 10), Column("F2", 1, 45, 40, 12, 12), Column("F3", 2, 40, 0, 8, 8)});
    writeColumns(columnsPath(1), {Column("OLD", 1, 40, 30, 5)});
    columns::forms::Columns form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    form.Copy();
    ASSERT_TRUE(form.copyPanel()->isVisible());
    EXPECT_FALSE(form.startPanel()->isVisible());
    ASSERT_EQ(form.slabList()->count(), 2);
    // The current slab first: copying into itself is refused.
    {
        Messages messages;
        // All columns are chosen first, so the refusal comes from the slab being the current one
        // and not from an empty choice.
        form.setAllColumns(true);
        form.okCopy();
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0], "Copying from same slab not allowed");
    }
    // Row 1 of the list is the second slab, FIRST; choosing it fills the column list with the
    // three columns of COLUMNS.2.
    form.slabList()->setCurrentRow(1);
    ASSERT_EQ(form.columnList()->count(), 3);
    EXPECT_TRUE(form.columnList()->item(0)->text().startsWith("F1"));
    form.columnList()->item(0)->setCheckState(Qt::Checked);
    // F2 is left unticked between the two. The choice of all columns made above must not carry
    // over to this slab, or the count would be 3 and not 2.
    form.columnList()->item(2)->setCheckState(Qt::Checked);
    qft::Shot(&form, "columns_copy_panel");
    form.okCopy();
    EXPECT_TRUE(form.startPanel()->isVisible());
    EXPECT_EQ(form.countBox()->text(), "2");
    auto cols = columns::ReadColumns(columnsPath(1));
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].key(), "F1");
    EXPECT_EQ(cols[1].key(), "F3");

    Messages messages;
    // The collector also answers questions. With No the file must stay; with Yes the same call
    // removes it and the count box drops to 0.
    messages.answer = platform::ui::AnsNo;
    form.Delete();
    EXPECT_TRUE(platform::FileExists(columnsPath(1)));
    messages.answer = platform::ui::AnsYes;
    form.Delete();
    EXPECT_FALSE(platform::FileExists(columnsPath(1)));
    EXPECT_EQ(form.countBox()->text(), "0");
    form.exitm();
}

// A copy that cannot be written (a folder stands where the scratch file goes) is told, and the panel stays with
// the columns as they were.
TEST_F(ColumnForms, ACopyThatCannotBeWrittenIsToldAndKeepsTheColumns)
{
    writeColumns(columnsPath(2), {Column("F1", 1, 50, 40, 10, 10)});
    writeColumns(columnsPath(1), {Column("OLD", 1, 40, 30, 5)});
    const std::string before = fileBytes(columnsPath(1));
    // The inner folder keeps TMPFIL from being empty, so a plain remove cannot clear the way for
    // the scratch file and the copy really fails.
    fs::create_directories(fs::path(state::Project.Path) / "TMPFIL" / "KEEP");
    columns::forms::Columns form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    form.Copy();
    form.slabList()->setCurrentRow(1);
    form.setAllColumns(true);
    Messages messages;
    form.okCopy();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "The chosen columns could not be copied. The columns and groups of this level are unchanged.");
    EXPECT_TRUE(form.copyPanel()->isVisible());
    // The count still matches the untouched file, which holds OLD alone; a count taken from the
    // intended copy would be 1 as well, so the byte comparison below settles it.
    EXPECT_EQ(form.countBox()->text(), "1");
    EXPECT_EQ(fileBytes(columnsPath(1)), before);
    // The panel is still open after the failure, so it is left by its own cancel before the window
    // is closed.
    form.cancelCopy();
    form.exitm();
}

TEST_F(ColumnForms, NecksStartFromTheSlabsColumnsAndRefusalsShowNoWindow)
{
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 30, 55, 50)});
    {
        columns::forms::Columns form;
        ASSERT_TRUE(form.prepare(1));
        form.show();
        EXPECT_FALSE(form.findChild<QRadioButton*>("MOpt_1")->isVisible());
        EXPECT_EQ(form.countBox()->text(), "1");
        // No save has happened yet: prepare(1) itself made the neck file as a byte for byte copy
        // of the slab's columns.
        EXPECT_EQ(fileBytes(state::Project.Path + "/FCOLUMNS.DAT"), fileBytes(columnsPath(1)));
        form.exitm();
    }
    Messages messages;
    // A name of blanks counts as no slab chosen, so the window must be refused just as with an
    // empty one.
    state::Project.SlabName = "  ";
    columns::forms::Columns noSlab;
    EXPECT_FALSE(noSlab.prepare(0));
    // ROOF is not in the slab file, which holds two slabs. The refusal must come before a column
    // file is made for number 3, as the last check shows.
    state::Project.SlabName = "ROOF";
    state::Project.SlabNo = 3;
    columns::forms::Columns unknown;
    EXPECT_FALSE(unknown.prepare(0));
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1].toStdString(), columns::ColumnText(columns::TxtSlabNotInProject));
    EXPECT_FALSE(platform::FileExists(state::Project.Path + "/COLUMNS.3"));
}

TEST_F(ColumnForms, LoadsDownDialogAddsTheChosenSlabsBeamLoads)
{
    // The 999 is a stale load that must be replaced, not added to. C1 gets its own beams' load
    // plus that of the slab FIRST, 10 + 25 = 35; C2 has no column of its name there and gets 4.
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 30, 999, 10), Column("C2", 1, 40, 30, 999, 4)});
    // The small c is deliberate: columns of different slabs are matched by name without regard to
    // case.
    writeColumns(columnsPath(2), {Column("c1", 1, 40, 30, 0, 25)});
    columns::forms::DlCiels dialog;
    ASSERT_TRUE(dialog.prepare());
    dialog.show();
    // The current slab is not offered as a source, so of the two slabs FIRST alone is listed.
    ASSERT_EQ(dialog.list()->count(), 1);
    EXPECT_TRUE(dialog.list()->item(0)->text().startsWith("FIRST"));
    dialog.ok();   // nothing chosen: nothing changes, nothing said done
    EXPECT_FLOAT_EQ(columns::ReadColumns(columnsPath(1))[0].Nd, 999);
    // The label does not exist until loads have been taken down, so a missing child is the sign
    // that nothing was reported as done.
    EXPECT_EQ(dialog.findChild<QLabel*>("DoneLbl"), nullptr);
    dialog.setAllSlabs(true);
    EXPECT_FALSE(dialog.list()->isEnabled());
    qft::Shot(&dialog, "columns_loads_down");
    dialog.ok();
    auto cols = columns::ReadColumns(columnsPath(1));
    EXPECT_FLOAT_EQ(cols[0].Nd, 35);
    EXPECT_FLOAT_EQ(cols[1].Nd, 4);
    // The dialog stays open and says the loads were taken down.
    auto* done = dialog.findChild<QLabel*>("DoneLbl");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), QStringLiteral("The loads are taken down to the columns of this slab."));
    // One slab only: refused with a message.
    writeSlabs({"GROUND"});
    Messages messages;
    columns::forms::DlCiels single;
    EXPECT_FALSE(single.prepare());
    EXPECT_EQ(messages.texts.size(), 1);
}

// Adds a file of three groups to the project and keeps it open under fileNo, the way the picker's
// caller hands it over. The groups differ in shape, title and member names so that switching
// between them changes each part of the display.
class GroupPicker : public ColumnForms {
protected:
    void SetUp() override
    {
        // The base setup comes first because it creates the project folder and path used for the
        // group file.
        ColumnForms::SetUp();
        std::vector<columns::ColumnGroupRecord> groups(3);
        groups[0].GroupName = "Gr-C1";
        groups[0].Shape = 3;
        groups[0].DimA = 40; groups[0].DimB = 10; groups[0].DimC = 15; groups[0].DimD = 30; groups[0].DimE = 10;
        groups[0].MemberNames = "C1,C2";
        groups[0].SectionTitle = "TEE COLUMNS";
        groups[0].Located = 1;
        groups[0].SheetName = "SHEET-A";
        groups[1].GroupName = "Gr-C2";
        // Shape 0 stands for a rectangle as well: the picker must show this group as kind 1, with
        // a and b.
        groups[1].Shape = 0;
        groups[1].DimA = 60; groups[1].DimB = 30;
        // These fifteen names do not fit one line of the display. The break is expected after C19
        // and its comma, that is after 40 characters, and C20 to C24 go on the second line.
        groups[1].MemberNames = "C10,C11,C12,C13,C14,C15,C16,C17,C18,C19,C20,C21,C22,C23,C24";
        groups[2].GroupName = "Gr-C3";
        groups[2].Shape = 2;
        groups[2].DimA = 45;
        for (auto& g : groups) g.Flag = "1";
        std::string bytes;
        for (const auto& g : groups) {
            const platform::Record r = g.toRecord();
            const auto& b = r.bytes();
            bytes.append(b.begin(), b.end());
        }
        std::ofstream(state::Project.Path + "/COLSGRP.1", std::ios::binary) << bytes;
        // The stream above was closed at the end of its statement, so the records are on disk
        // before the file is opened again for random access.
        fileNo = static_cast<int16_t>(platform::FreeFile());
        platform::OpenRandom(fileNo, state::Project.Path + "/COLSGRP.1", columns::ColumnGroupRecordLength);
    }
    int16_t fileNo = 0;
};

TEST_F(GroupPicker, ShowsTheGroupAndReturnsTheChoiceInBothModes)
{
    // Mode 2 over records 3 and 1 and 2, starting at position 2 (record 1).
    int16_t mode = 2, pos = 2, wfont = 1, items = 3;
    std::string title = "given";
    float scale = 25;
    // The list counts from 1 and slot 0 is a filler. Position 1 is record 3, position 2 is record
    // 1 and position 3 is record 2, so the starting position 2 shows Gr-C1.
    std::vector<int16_t> offered{0, 3, 1, 2};
    qft::OnDialog("SlcClGrp", [&](QDialog* d) {
        auto* p = static_cast<columns::forms::SlcClGrp*>(d);
        EXPECT_TRUE(p->nameFrame()->isVisible());
        EXPECT_EQ(p->list()->item(0)->text(), "Gr-C3");
        EXPECT_EQ(p->titleBox()->text(), "TEE COLUMNS");
        EXPECT_TRUE(p->locatedBox()->isChecked());
        EXPECT_EQ(p->sheetLabel()->text(), "SHEET-A");
        EXPECT_EQ(p->memberLine(0)->text(), "C1,C2");
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(p->letterLabel(k)->isVisible()) << k;
        // The fifth value is the dimension e of the tee, 10; the five letters are visible because
        // this shape uses five dimensions.
        EXPECT_EQ(p->valueLabel(5)->text(), "10");
        qft::Shot(p, "columns_group_picker");
        // Another group: rectangle (shape 0) with a and b only, the default title by list position.
        p->list()->setCurrentRow(2);
        EXPECT_EQ(p->shownKind(), 1);
        EXPECT_TRUE(p->letterLabel(2)->isVisible());
        EXPECT_FALSE(p->letterLabel(3)->isVisible());
        // The group has no stored title. The 3 in the default comes from the list position, not
        // from the name, since the group shown is Gr-C2.
        EXPECT_EQ(p->titleBox()->text(), "Columns CR.S/Gr-C3");
        EXPECT_EQ(p->memberLine(0)->text(), "C10,C11,C12,C13,C14,C15,C16,C17,C18,C19,");
        EXPECT_EQ(p->memberLine(1)->text(), "C20,C21,C22,C23,C24");
        p->titleBox()->setText("  MY TITLE  ");
        // Return in the title box accepts the picker like OK. The blanks around the typed title
        // must be gone in the string handed back.
        QTest::keyClick(p->titleBox(), Qt::Key_Return);
    });
    // Position and title are handed back through the caller's variables, and the result tells
    // whether the choice was accepted.
    EXPECT_TRUE(columns::forms::SlcClGrp::START(mode, fileNo, pos, title, scale, wfont, items, offered));
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(title, "MY TITLE");
    EXPECT_FLOAT_EQ(scale, 25);

    // Mode 1: no title frame; Cancel after another click keeps the new position and answers false.
    mode = 1;
    pos = 1;
    qft::OnDialog("SlcClGrp", [&](QDialog* d) {
        auto* p = static_cast<columns::forms::SlcClGrp*>(d);
        EXPECT_FALSE(p->nameFrame()->isVisible());
        // Position 1 is record 3, a circle, so the letter a is enough and b must be hidden.
        EXPECT_EQ(p->shownKind(), 2);
        EXPECT_FALSE(p->letterLabel(2)->isVisible());
        qft::Shot(p, "columns_group_picker_mode1");
        p->list()->setCurrentRow(1);
        QTest::mouseClick(qft::Child<QPushButton>(p, "CMD_CNCL"), Qt::LeftButton);
    });
    EXPECT_FALSE(columns::forms::SlcClGrp::START(mode, fileNo, pos, title, scale, wfont, items, offered));
    EXPECT_EQ(pos, 2);
    // The title follows the newly shown group too: row 1 is position 2, record 1, whose stored
    // title replaces MY TITLE even though mode 1 shows no title box and the picker was cancelled.
    EXPECT_EQ(title, "TEE COLUMNS");

    // No items: nothing shown, nothing changed, not accepted.
    int16_t none = 0;
    // The position 7 lies outside the list on purpose. With no items it must come back as it was,
    // neither corrected nor used as an index.
    pos = 7;
    EXPECT_FALSE(columns::forms::SlcClGrp::START(mode, fileNo, pos, title, scale, wfont, none, offered));
    EXPECT_EQ(pos, 7);
    platform::Close(fileNo);
}

// Caption against field in mode 2: Title labels the box of the section's title, which shows the group's stored
// title and hands back what is typed; Scale labels the box of the command's scale. The picker fits a 1280 x 800
// work area.
TEST_F(GroupPicker, Mode2CaptionsNameTheFieldsTheirBoxesSetAndThePickerFits)
{
    int16_t mode = 2, pos = 2, wfont = 1, items = 3;
    std::string title = "given";
    float scale = 35;
    std::vector<int16_t> offered{0, 3, 1, 2};
    qft::OnDialog("SlcClGrp", [&](QDialog* d) {
        auto* p = static_cast<columns::forms::SlcClGrp*>(d);
        // One row for each caption: the label's name, the box it should belong to, the number of
        // its prompt and the text the box should show. Swapped captions or swapped boxes would
        // both fail.
        const struct {
            const char* caption;
            QLineEdit* box;
            int global;
            const char* shown;
        } rows[] = {{"Lbl_1", p->titleBox(), 96, "TEE COLUMNS"}, {"Lbl_2", p->scaleBox(), 98, "35"}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.caption);
            // The expected wording is taken from the loaded prompts and trimmed, so the check
            // follows the language file and not a text fixed here.
            wincheck::ExpectCaptionOf(p, qft::Child<QLabel>(p, r.caption), r.box,
                                      QString::fromStdString(platform::Trim(state::Prompts.Global[static_cast<std::size_t>(r.global)])));
            EXPECT_EQ(r.box->text(), QLatin1String(r.shown)) << "the box shows another field";
        }
        wincheck::ExpectFitsWorkArea(p);
        qft::Shot(p, "columns_group_picker_captions");
        p->titleBox()->setText("SECTION T");
        QTest::mouseClick(qft::Child<QPushButton>(p, "CMD_OK"), Qt::LeftButton);
    });
    EXPECT_TRUE(columns::forms::SlcClGrp::START(mode, fileNo, pos, title, scale, wfont, items, offered));
    // The typed title comes back while the scale, which nobody touched, stays 35; a mix-up of the
    // two boxes would show in one of these checks.
    EXPECT_EQ(title, "SECTION T");
    EXPECT_FLOAT_EQ(scale, 35);
    platform::Close(fileNo);
}

TEST_F(ColumnForms, PrintGoesToTheProjectsPrintFileWithTaggedCells)
{
    ColumnRecord c1 = Column("C1", 1, 40, 30, 55.5f);
    writeColumns(columnsPath(1), {c1, Column("C2", 2, 35, 0, 20)});
    tables::forms::TablePrintServices& services = tables::forms::PrintServices();
    // This is a copy, not a second reference, so it keeps the original services while the test
    // changes the shared ones.
    const tables::forms::TablePrintServices saved = services;
    std::string shown;
    int heads = 0;
    // Answers the output question without a dialog and names COLPRINT, which ends up as a file in
    // the project folder.
    services.chooseOutput = [](tables::forms::PrintChoice& c) {
        c = {2, 2, "COLPRINT"};
        return true;
    };
    TestHost host;
    // Catches the finished print file instead of showing it, together with the number of head
    // lines.
    host.onShowPrintFile = [&](const std::string& path, int headLines) {
        shown = path;
        heads = headLines;
    };
    columns::forms::Columns form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    form.okm();
    form.state().cell(1, 4) = tables::CellValue::Sng(99);   // unsaved: the printout comes from the file
    form.Print();
    // The shared services are put back straight after printing, before the checks on the result
    // can end the test.
    services = saved;
    ASSERT_EQ(shown, state::Project.Path + "/COLPRINT");
    // The six head lines are lines[0] to lines[5], so the first column's row is lines[6].
    EXPECT_EQ(heads, 6);
    std::vector<std::string> lines = Lines(fileBytes(shown));
    ASSERT_EQ(lines.size(), 8u);   // empty, title, empty, three head lines, two rows
    EXPECT_EQ(lines[1], std::string(30, ' ') + "COLUMNS");
    EXPECT_EQ(lines[3].substr(0, 12), "@0:No @1:Nam");
    // A cell begins with @ and its column number, counted from 0, then a colon. Column 0 is the
    // row number, so the name, column 1 in the grid, is @1 here too.
    EXPECT_EQ(lines[6].substr(0, 35), "@0: 1 @1:C1     @2:1 @3: 300.0 @4: ");
    // 55.50 is the stored load; the 99 set in the grid was not saved and must not show up.
    EXPECT_NE(lines[6].find("@4:   55.50 "), std::string::npos);
    EXPECT_EQ(lines[7].substr(0, 20), "@0: 2 @1:C2     @2:2");
    form.exitm();
}

// The print buttons of the columns table and of the plotter's page table reach the print services the main window
// installs. With one missing, the button prints nothing and says which service is missing: once, until the services
// are set again.
TEST_F(ColumnForms, PrintButtonsSayWhichPrintServiceIsMissing)
{
    writeColumns(columnsPath(1), {Column("C1", 1, 40, 30, 55.5f)});
    // The plotter's page table works on its own file in the GENERAL folder, which must exist
    // before that window starts.
    ASSERT_TRUE(plot::EnsurePlotterFile(program.path("GENERAL")));
    tables::forms::TablePrintServices& services = tables::forms::PrintServices();
    const tables::forms::TablePrintServices saved = services;
    // Chooses the printer, so printing gets past the output question and meets the missing
    // openPrinter.
    const auto toPrinter = [](tables::forms::PrintChoice& c) {
        c.target = 1;
        return true;
    };
    struct Case {
        const char* window;
        bool chooser;           // the output chooser installed (choosing the printer)
        const char* missing;
    };
    // Two windows times two gaps: without a chooser the first step is missing, and with one the
    // next step, the printer, is.
    for (const Case& c : {Case{"Columns", false, "chooseOutput"}, Case{"Columns", true, "openPrinter"},
                          Case{"Plotdata", false, "chooseOutput"}, Case{"Plotdata", true, "openPrinter"}}) {
        SCOPED_TRACE(std::string(c.window) + " " + c.missing);
        // Starts the round with no services at all, so the one installed on the next line is the
        // only difference between the cases.
        services = tables::forms::TablePrintServices();
        if (c.chooser) services.chooseOutput = toPrinter;
        TestHost host;
        int shown = 0;
        host.onShowPrintFile = [&](const std::string&, int) { ++shown; };
        // Held as a plain dialog so that the print steps below are the same for both windows.
        std::unique_ptr<QDialog> form;
        if (std::string(c.window) == "Columns") {
            auto columnsForm = std::make_unique<columns::forms::Columns>();
            ASSERT_TRUE(columnsForm->prepare(0));
            columnsForm->show();
            // Opens the grid, since the columns window is tested with its table showing.
            columnsForm->okm();
            form = std::move(columnsForm);
        } else {
            auto pageTable = std::make_unique<plot::forms::Plotdata>();
            int16_t mode = 2;
            pageTable->START(mode);
            pageTable->show();
            form = std::move(pageTable);
        }
        QAction* print = form->findChild<QAction*>("cprint");
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->isEnabled());
        // Triggered twice in a row: the count of one below shows that the second press does not
        // repeat the message.
        print->trigger();
        print->trigger();
        EXPECT_EQ(std::count_if(host.told.begin(), host.told.end(),
                                [&](const std::string& t) { return t.ends_with(std::string(": ") + c.missing); }),
                  1);
        // Together with the count above this rules out a second message of another kind, for
        // instance about the service that comes after the missing one.
        EXPECT_EQ(host.told.size(), 1u);
        EXPECT_EQ(shown, 0);
        // The columns window is left through its own exit; for the page table the cast gives null
        // and nothing is called.
        if (auto* columnsForm = dynamic_cast<columns::forms::Columns*>(form.get())) columnsForm->exitm();
    }
    services = saved;
}

TEST(ColumnsMenus, ItemsOpenTheTableAndTheDialogWithTheirCaptionsAndHelp)
{
    ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
    ASSERT_EQ(AddNewSlabRecord("FIRST"), NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    std::ofstream(state::Project.Path + "/COLUMNS.1", std::ios::binary) << std::string(165, '\0');
    struct Case {
        const char* menu;
        int index;
        const char* form;
        int globalPrompt;
        int help;
    };
    // The rows give menu, item, expected window, the prompt that begins its caption, and the help
    // number. The table of columns appears twice, once for columns and once for necks, with
    // different captions and help.
    for (const Case& c : {Case{"Menu4", 1, "Columns", 102, 42}, Case{"Menu4", 2, "DlCiels", 102, 43},
                          Case{"Menu5", 1, "Columns", 22, 52}}) {
        QString title, status;
        int help = 0;
        // Title, help and status are copied while the window is open, because done(0) closes it
        // and the status panel then goes back to the main window's text.
        qft::OnDialog(c.form, [&](QDialog* d) {
            title = d->windowTitle();
            help = d->property("helpContext").toInt();
            QApplication::processEvents();
            status = main.statusLabel("workingfrm")->text();
            d->done(0);
        });
        main.MenuClick(QString::fromLatin1(c.menu), c.index);
        QApplication::processEvents();
        // The ampersand marks the shortcut letter in the menu and is not part of the caption.
        // Prompt 102 with item 2 of Menu4 gives "Columns: Loads down from slabs".
        QString item = main.menuItem(c.menu, c.index)->text().remove('&');
        EXPECT_EQ(title, (shell::forms::GlobalText(c.globalPrompt) + item).trimmed()) << c.menu << c.index;
        EXPECT_EQ(help, c.help) << c.menu << c.index;
        // The status panel names the window while it is open, and the main window's again after.
        EXPECT_FALSE(status.trimmed().isEmpty()) << c.menu << c.index;
        EXPECT_NE(status.toStdString(), shell::forms::MainWindowState.Tag) << c.menu << c.index;
        EXPECT_EQ(main.statusLabel("workingfrm")->text().toStdString(), shell::forms::MainWindowState.Tag);
    }
    // The loads-down dialog of the Columns menu is captioned for columns, not for a slab.
    EXPECT_EQ(shell::forms::MenuFormCaption(102, main.menuItem("Menu4", 2)->text()), QStringLiteral("Columns: Loads down from slabs"));
}

TEST(ColumnsWalk, ColumnsDataAndLoadsDownFromTheMainWindowMenus)
{
    ProgramFolder program;
    fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
             fs::copy_options::recursive);
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    // Noted before the main window is built, since the window opens this project while it is being
    // made.
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    Messages messages;
    // Stopped so that it cannot fire in the middle of the walk.
    program.closeProjectData.timer.stop();
    ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
    ASSERT_EQ(AddNewSlabRecord("FIRST"), NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    WalkColumns(main, QString::fromStdString(a));
}

} // namespace

// After Save from the File menu the column grid and the neck grid show what they hold: the grid is read again
// from the file just written, the editor stands on row 1's name and shows that name (not the text last typed
// elsewhere), and every cell the user typed is the file's.
TEST_F(ColumnForms, AfterSaveBothGridsShowWhatTheFileHolds)
{
    for (const int16_t necks : {0, 1}) {
        SCOPED_TRACE(necks ? "necks" : "columns");
        // Written anew in each round. The columns round, which comes first, saves changed names
        // and lengths into this very file, and the necks are made from it.
        writeColumns(columnsPath(1), {Column("C-1", 1, 40, 30, 55, 50), Column("C-2", 1, 40, 30, 55, 50),
                                      Column("C-3", 1, 40, 30, 55, 50)});
        // Without a neck file, prepare(1) makes one from the columns just written, so both rounds
        // start from the same three rows.
        if (necks) std::remove((state::Project.Path + "/FCOLUMNS.DAT").c_str());
        Messages messages;
        columns::forms::Columns form;
        ASSERT_TRUE(form.prepare(necks));
        form.show();
        form.okm();
        ASSERT_TRUE(form.gridShown());
        QLineEdit* editor = form.grid().editor();
        // Row 1 renamed, every row's length typed, the last row's name typed and left in the editor.
        const char* names[3] = {"N-1", "", "N-3"};
        for (int r = 0; r < 3; ++r) {
            if (*names[r]) {
                // The old name is selected first so that the typed one replaces it.
                editor->selectAll();
                Keys(editor, names[r]);
            }
            // The two Returns lead from the name over the shape to the length, columns 1 to 3.
            Key(editor, Qt::Key_Return);
            Key(editor, Qt::Key_Return);
            editor->selectAll();
            Keys(editor, necks ? "120" : "320");
            // Eight Returns go through columns 3 to 10 and on to the name of the next row, where
            // the loop starts again.
            for (int c = 3; c <= 10; ++c) Key(editor, Qt::Key_Return);
        }
        Key(editor, Qt::Key_Up);
        Key(editor, Qt::Key_Up);
        auto* bar = form.findChild<QMenuBar*>();
        auto* menu = form.findChild<QMenu*>("SBMENU");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(menu, nullptr);
        // The save is made with the mouse through the menu and not by calling Save(), so the
        // editor meets the same events as under a user's hand. The menu has to be open before an
        // item in it can be clicked.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.action("SAVE")).center());
        QApplication::processEvents();
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
        qft::Shot(&form, necks ? "necks_grid_after_save" : "columns_grid_after_save");

        const auto stored = columns::ReadColumns(necks ? state::Project.Path + "/FCOLUMNS.DAT" : columnsPath(1));
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_EQ(stored[0].key(), "N-1");
        EXPECT_EQ(stored[1].key(), "C-2");
        EXPECT_EQ(stored[2].key(), "N-3");
        EXPECT_EQ(form.state().Modified, 0);
        // The table is filled again after the save, so the place is row 1, column 1, wherever the
        // typing ended.
        EXPECT_EQ(form.state().CurRow, 1);
        EXPECT_EQ(form.state().CurCol, 1);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text().toStdString(), "N-1");
        for (int r = 1; r <= 3; ++r) {
            // Grid and file are compared row by row, which catches text that landed in the wrong
            // cell as well as a value that was not written.
            EXPECT_EQ(form.state().cell(r, 1).toText(), stored[static_cast<std::size_t>(r - 1)].key());
            EXPECT_FLOAT_EQ(static_cast<float>(form.state().cell(r, 3).toNumber()), stored[static_cast<std::size_t>(r - 1)].Length);
        }
        // 120 and 320 both differ from the 300 in the starting file and the floor height 310, so
        // the value can only come from the typing.
        EXPECT_FLOAT_EQ(stored[0].Length, necks ? 120 : 320);
        form.exitm();
    }
}

// Save while the editor holds the focus on a cell of another row, with a value typed there (the moment of row 2):
// the table filled again hides that editor, and the text it held goes to no cell. Row 1's name editor shows row
// 1's name, the grid holds what the file holds, and nothing is left to save.
TEST_F(ColumnForms, SaveWithTheEditorFocusedOnAnotherCellLeavesNoTypedTextInRowOne)
{
    for (const int16_t necks : {1, 0}) {
        SCOPED_TRACE(necks ? "necks" : "columns");
        writeColumns(columnsPath(1), {Column("C-1", 1, 40, 30, 55, 50), Column("C-2", 1, 40, 30, 55, 50)});
        if (necks) std::remove((state::Project.Path + "/FCOLUMNS.DAT").c_str());
        Messages messages;
        columns::forms::Columns form;
        ASSERT_TRUE(form.prepare(necks));
        form.show();
        form.okm();
        ASSERT_TRUE(form.gridShown());
        // A widget reports focus only while its window is the active one, so the window is
        // activated before the editor is given the focus.
        QApplication::setActiveWindow(&form);
        QLineEdit* editor = form.grid().editor();
        editor->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(editor->hasFocus());
        // Row 2's moment (column 5) typed over and left in the editor.
        Key(editor, Qt::Key_Down);
        // Four Returns take the editor from column 1 to column 5 of row 2.
        for (int c = 1; c < 5; ++c) Key(editor, Qt::Key_Return);
        ASSERT_EQ(form.state().CurRow, 2);
        ASSERT_EQ(form.state().CurCol, 5);
        editor->selectAll();
        // No Return follows, so 27.13 is still text in the editor when the menu is opened; the
        // save has to take it into its cell first.
        Keys(editor, "27.13");
        ASSERT_TRUE(editor->hasFocus());
        auto* bar = form.findChild<QMenuBar*>();
        auto* menu = form.findChild<QMenu*>("SBMENU");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.action("SAVE")).center());
        QApplication::processEvents();
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();

        const auto stored = columns::ReadColumns(necks ? state::Project.Path + "/FCOLUMNS.DAT" : columnsPath(1));
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored[0].key(), "C-1");
        // The typed value belongs to row 2, column 5. The comparison allows a small difference
        // because 27.13 has no exact form in single precision.
        EXPECT_NEAR(form.state().cell(2, 5).toNumber(), 27.13, 1e-4);
        EXPECT_EQ(form.state().CurRow, 1);
        EXPECT_EQ(form.state().CurCol, 1);
        // The editor has moved to row 1's name; if it kept its old text it would show 27.13 here.
        EXPECT_EQ(editor->text().toStdString(), "C-1");
        EXPECT_EQ(form.state().cell(1, 1).toText(), "C-1");
        EXPECT_EQ(form.state().Modified, 0);
        // Leaving the cell now stores nothing new either.
        Key(editor, Qt::Key_Return);
        // Leaving a cell stores the editor's text, so this Return would turn leftover text into
        // the name of row 1. The name must still be C-1 and the table unchanged.
        EXPECT_EQ(form.state().cell(1, 1).toText(), "C-1");
        EXPECT_EQ(form.state().Modified, 0);
        form.exitm();
    }
}
