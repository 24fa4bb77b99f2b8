// The quantity row editor driven through its widgets on a temporary project with the program's English texts:
// the element panel, the list with its fixed columns, update without change, new rows, delete, delete all, the
// list position kept between sessions, a store that cannot be opened; and the walk from the main window's menu.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_quantities.h"
#include "tests/forms/bar_picker_support.h"

#include "platform/Text.h"
#include "quantities/RowEditor.h"
#include "quantities/SteelQuantities.h"
#include "quantities/forms/SteelUpd.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "tables/ReferenceRecords.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

using shell::forms::GlobalText;

using namespace quantities;
using quantities::forms::SteelUpd;

namespace {

// Each test starts from the same four stored rows: bars 3, 7 and 9 of element 01.002.002 (beam B2)
// and bar 4 of element 01.002.001 (beam B1). The row of B1 is there so that a list or a delete
// reaching past its element shows up in the keys.
class SteelUpdForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CloseIronMdb takes no project argument, so it is called before Project.Path moves to
        // this test's folder.
        platform::CloseAll();
        CloseIronMdb();
        state::Project.Path = projects.path() + "/HOUSE.prj";
        std::filesystem::create_directories(state::Project.Path);
        std::filesystem::create_directories(state::Program.GeneralPath());
        state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
        state::Project.SlabName.clear();
        state::Project.SlabNo = 0;
        // A new row is expected to open with this sheet number, and two of B2's three rows lie on
        // it.
        state::Project.SheetNo = 2;
        state::Project.BarMarkNumbering = 2;
        // FIRST is added second, so it is slab 2: 002 in the second part of the row keys and slab
        // number 2 for the beams created below.
        for (const char* s : {"GROUND", "FIRST"}) ASSERT_EQ(app::AddNewSlabRecord(s), app::NewSlabResult::Added);
        for (const char* b : {"B1", "B2"})
            ASSERT_TRUE(structure::CreateStructure(state::Project.Path, 2, b, structure::SlabMaterials{250, 4100, 2400},
                                                   structure::SettingsForNewBeam(state::Program.GeneralPath(), 1))
                            .written);
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        // The list has room for two decimals only, so 12.345 and 1234.567 cannot survive a save
        // that reads the list text back. That makes this the row to edit without change.
        SteelRow r = row(1, 2, 2, 7, 2);
        r.Quantity = 2.5f;
        r.Diameter = 12.345f;
        r.Length = 1234.567f;
        r.Description = "B2";
        ASSERT_TRUE(s.upsert(r));
        // The rows go in as bars 7, 3 and 9, so the order 3, 7, 9 expected in the list cannot come
        // from the order of insertion.
        ASSERT_TRUE(s.upsert(row(1, 2, 2, 3, 1)));
        ASSERT_TRUE(s.upsert(row(1, 2, 2, 9, 2)));
        ASSERT_TRUE(s.upsert(row(1, 2, 1, 4, 2)));   // beam B1: another element
    }
    void TearDown() override
    {
        CloseIronMdb();
        platform::CloseAll();
    }
    // The key and the separate number fields are filled from the same arguments and so cannot
    // disagree: row(1, 2, 2, 7, 2) has the key 01.002.002.0007.002. The other fields get fixed
    // values that a test overwrites where it needs to.
    static SteelRow row(int kind, int slab, int element, int bar, int sheet)
    {
        SteelRow r;
        r.MainKey = IronMainKey(kind, slab, element, bar, sheet);
        r.SubBuildNo = static_cast<int16_t>(kind);
        r.CielIndex = static_cast<int16_t>(slab);
        r.BeamIndex = static_cast<int16_t>(element);
        r.IronIndex = bar;
        r.General = 2;
        r.Quantity = 3;
        r.IronType = 2;
        r.Diameter = 10;
        r.Length = 200;
        r.Shape = 1;
        r.ShtIndx = static_cast<int16_t>(sheet);
        r.Description = "ROW";
        return r;
    }
    // Beam B2 of slab FIRST on the slab tab.
    void openBeamB2(SteelUpd& f)
    {
        f.chooseTab(1);
        // The choices count from 0 and the key parts from 1, so slab choice 1 is 002, and row 1 of
        // StrucList below is likewise element 002.
        f.chooseSlab(1);
        f.chooseOption(2);
        f.chooseListRow(f.findChild<QListWidget*>("StrucList"), 1);
        f.mainOk();
    }
    template <class T> static T* child(SteelUpd& f, const char* name) { return qft::Child<T>(&f, name); }

    // Both folders are built before SetUp runs, which needs their paths, and are removed after
    // TearDown, which has closed the store by then.
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
};

TEST_F(SteelUpdForm, ListsAnElementsRowsAndSavesAnUnchangedRowAsItWas)
{
    SteelUpd f;
    ASSERT_TRUE(f.prepare());
    f.show();
    qft::Shot(&f, "steel_update_elements");
    openBeamB2(f);
    ASSERT_TRUE(child<QWidget>(f, "QNTFRAME")->isVisible());
    EXPECT_FALSE(child<QWidget>(f, "MainPnl")->isVisible());
    // The keys come in bar order, and 01.002.001.0004.002 of beam B1 is absent.
    EXPECT_EQ(f.rowKeys(), (std::vector<std::string>{"01.002.002.0003.001", "01.002.002.0007.002",
                                                     "01.002.002.0009.002"}));
    QListWidget* list = f.itemsList();
    ASSERT_EQ(list->count(), 3);
    // Values are cut to the column, not rounded: 1234.567 reads 1234.56, where rounding would give
    // 1234.57.
    EXPECT_EQ(list->item(1)->text().toStdString(),
              "   2 01.002.002.0007.002   2       2   12.34  1234.56  2  1   B2                       ");
    qft::Shot(&f, "steel_update_list");
    // The headings read whole ("Quantity", not "Quanti"), and no two on the same line overlap.
    std::vector<QLabel*> heads;
    for (int i = 1; i <= 13; ++i) {
        auto* head = f.findChild<QLabel*>(QStringLiteral("Lbl1_%1").arg(i));
        ASSERT_NE(head, nullptr) << i;
        // The tool tip serves as the full wording, so a heading shortened to fit its column would
        // differ from it.
        EXPECT_EQ(head->text(), head->toolTip()) << i;
        EXPECT_GE(head->width(), head->fontMetrics().horizontalAdvance(head->text())) << i;
        heads.push_back(head);
    }
    // The vector counts from 0 and the label names from 1, so heads[7] is Lbl1_8.
    EXPECT_EQ(heads[7]->text(), QStringLiteral("Quantity"));
    // The headings alternate between two lines, so the next one on the same line is two places on.
    // Thirteen headings give eleven pairs, and writing the bound as i + 2 keeps the unsigned index
    // from wrapping.
    for (std::size_t i = 0; i + 2 < heads.size(); ++i)
        EXPECT_LE(heads[i]->x() + heads[i]->fontMetrics().horizontalAdvance(heads[i]->text()), heads[i + 2]->x()) << i;

    // Update shows the row's own values, not the list's cut columns; Save without a change keeps them.
    list->setCurrentRow(1);
    QTest::mouseClick(child<QPushButton>(f, "UPD"), Qt::LeftButton);
    ASSERT_TRUE(child<QWidget>(f, "FRM1")->isVisible());
    EXPECT_EQ(child<QLineEdit>(f, "QNTTXT_0")->text(), "2.5");
    EXPECT_EQ(child<QLineEdit>(f, "DiamTxt")->text(), "12.345");
    EXPECT_EQ(child<QLineEdit>(f, "QNTTXT_1")->text(), "1234.567");
    // The sheet is the last part of the row's key, so it is locked while a stored row is edited;
    // on a new row the same box can be typed in.
    EXPECT_FALSE(child<QLineEdit>(f, "ShpTxt")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "SheetTxt")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(f, "IrnTypeOpt_2")->isChecked());
    qft::Shot(&f, "steel_update_fields");
    QTest::mouseClick(child<QPushButton>(f, "SV"), Qt::LeftButton);
    ASSERT_TRUE(child<QWidget>(f, "QNTFRAME")->isVisible());
    {
        IronStore s(state::Project.Path);
        const SteelRow r = *s.rowByKey("01.002.002.0007.002");
        // The floats are compared exactly on purpose: the text in the box must parse back to the
        // very value that was stored.
        EXPECT_EQ(r.Quantity, 2.5f);
        EXPECT_EQ(r.Diameter, 12.345f);
        EXPECT_EQ(r.Length, 1234.567f);
    }

    // Enter moves from box to box in the field panel's order.
    list->setCurrentRow(1);
    f.update();
    QLineEdit* quantity = child<QLineEdit>(f, "QNTTXT_0");
    // QApplication::focusWidget() reports a widget of the active window only, so the form is made
    // active before the focus is followed.
    QApplication::setActiveWindow(&f);
    quantity->setFocus();
    QTest::keyClick(quantity, Qt::Key_Return);
    // Among the bar type options the focus lands on the checked one; the row has IronType 2.
    EXPECT_EQ(QApplication::focusWidget(), child<QRadioButton>(f, "IrnTypeOpt_2"));
    f.leaveFields();
}

TEST_F(SteelUpdForm, NewRowsDeleteAndDeleteAllKeepToTheElement)
{
    SteelUpd f;
    ASSERT_TRUE(f.prepare());
    f.show();
    openBeamB2(f);

    // New: the current sheet by default; the number follows sheet 2's highest (9).
    QTest::mouseClick(child<QPushButton>(f, "TNEW"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(f, "SheetTxt")->text(), "2");
    EXPECT_TRUE(child<QLineEdit>(f, "SheetTxt")->isEnabled());
    // As it opens (quantity 0, length 0) the row counts no steel: refused with a message, the field panel stays.
    {
        // While this object lives, message boxes are answered and their texts recorded, so save()
        // returns without a user.
        platform::ui::ScopedMessageAnswers answers;
        f.save();
        EXPECT_EQ(answers.texts(), QStringList{QString::fromStdString(QuantityPrompt(MsgNothingCounted))});
    }
    EXPECT_TRUE(child<QWidget>(f, "FRM1")->isVisible());
    // Still the three rows of the fixture: the refused save has written nothing.
    EXPECT_EQ(f.rowKeys().size(), 3u);
    child<QLineEdit>(f, "QNTTXT_0")->setText("4");
    child<QLineEdit>(f, "QNTTXT_1")->setText("250");
    child<QLineEdit>(f, "DescTxt")->setText("");
    f.save();
    ASSERT_EQ(f.rowKeys().size(), 4u);
    // The highest bar on sheet 2 is 9, so the new one is 10; padded to four digits it sorts behind
    // 0009.
    EXPECT_EQ(f.rowKeys().back(), "01.002.002.0010.002");
    {
        IronStore s(state::Project.Path);
        const SteelRow r = *s.rowByKey("01.002.002.0010.002");
        EXPECT_EQ(r.Quantity, 4.0f);
        // The diameter was not typed: 8 is what a new row opens with.
        EXPECT_EQ(r.Diameter, 8.0f);
        EXPECT_EQ(r.Length, 250.0f);
        // The box was emptied, and an empty description is stored as one space.
        EXPECT_EQ(r.Description, " ");
        EXPECT_EQ(r.General, 2);
    }
    // A box without a number is refused with a message and the field panel stays.
    f.newRow();
    // A lone point can be the start of a number such as .5 but is none itself.
    child<QLineEdit>(f, "QNTTXT_1")->setText(".");
    {
        platform::ui::ScopedMessageAnswers answers;
        f.save();
        EXPECT_EQ(answers.texts(), QStringList{"Type a number."});
    }
    EXPECT_TRUE(child<QWidget>(f, "FRM1")->isVisible());
    f.leaveFields();

    // Delete removes the current row only.
    f.itemsList()->setCurrentRow(0);
    QTest::mouseClick(child<QPushButton>(f, "delqnt"), Qt::LeftButton);
    // Four rows less one: the count also shows that the row refused above was not stored. Bar 3
    // was the first row, so bar 7 now leads.
    EXPECT_EQ(f.rowKeys().size(), 3u);
    EXPECT_EQ(f.rowKeys().front(), "01.002.002.0007.002");

    // Delete all asks first; No keeps everything, Yes removes exactly the listed rows.
    {
        platform::ui::ScopedMessageAnswers answers(platform::ui::AnsNo);
        f.deleteAll();
        EXPECT_EQ(answers.texts(), QStringList{GlobalText(31)});
    }
    EXPECT_EQ(f.rowKeys().size(), 3u);
    {
        platform::ui::ScopedMessageAnswers answers(platform::ui::AnsYes);
        f.deleteAll();
    }
    // With no rows left to list, the form goes back to the element panel.
    EXPECT_TRUE(child<QWidget>(f, "MainPnl")->isVisible());
    IronStore s(state::Project.Path);
    EXPECT_TRUE(s.rowsOfElement("01.002.002").empty());
    // Beam B1 on the same slab keeps its one row.
    EXPECT_EQ(s.rowsOfElement("01.002.001").size(), 1u);
    // Opening the emptied element again shows the buttons for a list without rows: nothing to
    // update or delete, but a new row can be made.
    openBeamB2(f);
    EXPECT_FALSE(child<QPushButton>(f, "UPD")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "QntDelall")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "TNEW")->isEnabled());
}

TEST_F(SteelUpdForm, DoubleClickOnTheDiameterOpensTheBarPicker)
{
    SteelUpd f;
    ASSERT_TRUE(f.prepare());
    f.show();
    openBeamB2(f);
    f.newRow();
    // Without a bar catalogue the picker says so and the box keeps its value.
    {
        platform::ui::ScopedMessageAnswers answers;
        QTest::mouseDClick(child<QLineEdit>(f, "DiamTxt"), Qt::LeftButton);
        EXPECT_EQ(answers.texts(), QStringList{GlobalText(4)});
        EXPECT_EQ(child<QLineEdit>(f, "DiamTxt")->text(), "8");
    }
    // With one, the diameter chosen fills the box; Cancel leaves it.
    ASSERT_TRUE(tables::EnsureReferenceTables(state::Program.GeneralPath()));
    // The answer is arranged before the double-click because the picker opens and closes inside
    // that call.
    barpicker::AnswerDiameterPicker("14");
    QTest::mouseDClick(child<QLineEdit>(f, "DiamTxt"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(f, "DiamTxt")->text(), "14");
    // The box holds 14 by now, so a cancel that put back the opening value 8 would be noticed.
    barpicker::AnswerDiameterPicker("");
    QTest::mouseDClick(child<QLineEdit>(f, "DiamTxt"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(f, "DiamTxt")->text(), "14");
}

// A column group needs no slab and no list row: on tab 0 the option number itself becomes the
// element, which gives 00.000.002. The sheet is fixed at 0 although the project's current sheet is
// 2, and with no row on sheet 0 the bars start at 1.
TEST_F(SteelUpdForm, ColumnGroupRowsAreMadeOnSheetZero)
{
    SteelUpd f;
    ASSERT_TRUE(f.prepare());
    f.chooseTab(0);
    f.chooseOption(2);
    f.mainOk();
    f.newRow();
    EXPECT_EQ(child<QLineEdit>(f, "SheetTxt")->text(), "0");
    EXPECT_FALSE(child<QLineEdit>(f, "SheetTxt")->isEnabled());
    child<QLineEdit>(f, "QNTTXT_0")->setText("4");
    child<QLineEdit>(f, "QNTTXT_1")->setText("120");
    f.save();
    EXPECT_EQ(f.rowKeys(), (std::vector<std::string>{"00.000.002.0001.000"}));
}

// Bar numbers run on per sheet across elements: a row of another element with bar 9999 on sheet 2
// makes the next number 10000, which does not fit the four digits of the key.
TEST_F(SteelUpdForm, ABarNumberPastTheKeyIsRefusedInABox)
{
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.upsert(row(0, 0, 0, 9999, 2)));
    }
    SteelUpd f;
    ASSERT_TRUE(f.prepare());
    f.show();
    openBeamB2(f);
    f.newRow();
    child<QLineEdit>(f, "QNTTXT_0")->setText("4");
    child<QLineEdit>(f, "QNTTXT_1")->setText("250");
    platform::ui::ScopedMessageAnswers answers;
    f.save();
    ASSERT_EQ(answers.texts().size(), 1);
    // Only the opening words are compared, so the rest of the message may change.
    EXPECT_TRUE(answers.texts()[0].startsWith("A bar number above 9999")) << answers.texts()[0].toStdString();
    EXPECT_TRUE(child<QWidget>(f, "FRM1")->isVisible());
    EXPECT_EQ(f.rowKeys().size(), 3u);
}

TEST_F(SteelUpdForm, ListPositionIsKeptBetweenSessions)
{
    {
        SteelUpd f;
        ASSERT_TRUE(f.prepare());
        openBeamB2(f);
        EXPECT_EQ(f.itemsList()->currentRow(), 0);
        f.itemsList()->setCurrentRow(1);
        // Closing the form is what stores the list position, read back directly below and then
        // through a second form.
        f.reject();
    }
    EXPECT_EQ(ReadListPosition(state::Project.Path), 1);
    {
        SteelUpd f;
        ASSERT_TRUE(f.prepare());
        openBeamB2(f);
        EXPECT_EQ(f.itemsList()->currentRow(), 1);
        f.reject();
    }
    // A saved position past the end opens on the first row.
    WriteListPosition(state::Project.Path, 5);
    SteelUpd f;
    ASSERT_TRUE(f.prepare());
    openBeamB2(f);
    // The three rows have positions 0 to 2, so 5 points at none of them.
    EXPECT_EQ(f.itemsList()->currentRow(), 0);
}

TEST_F(SteelUpdForm, AStoreThatCannotBeOpenedKeepsTheWindowShut)
{
    // SetUp has already used the store, so it is closed before its file is replaced.
    CloseIronMdb();
    const std::string path = state::Project.Path + "/Iron.MDB";
    std::filesystem::remove(path);
    {
        // The block ends the stream, so the text is on disk before the form tries to open the
        // file.
        std::ofstream out(path, std::ios::binary);
        // The file exists but holds only a short text, so opening has to fail on the content and
        // not on a missing file.
        out << "Standard Jet DB, not ours";
    }
    platform::ui::ScopedMessageAnswers answers;
    SteelUpd f;
    EXPECT_FALSE(f.prepare());
    EXPECT_EQ(answers.texts(), QStringList{GlobalText(11)});
    f.START();   // shows nothing, returns at once
    EXPECT_FALSE(f.isVisible());
}

// This test stands outside the fixture: it brings its own folders and must close the store itself
// at the end, while they still exist.
TEST(SteelUpdWalk, SteelUpdateFromTheQuantitiesMenu)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    // The last project is written before the main window is built, because the window opens it on
    // construction; the check on Project.Path confirms that.
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    mwt::Messages messages;
    // AddNewSlabRecord is given only a name and works on the current project, so it has to wait
    // until the window has opened A.prj.
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    WalkQuantities(main, QString::fromStdString(a));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
    CloseIronMdb();
}

} // namespace
