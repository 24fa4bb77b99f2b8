// The column groups window with its real widgets on a temporary project: new group, main data saved and
// refused, design of all groups with one that stops the run, results shown and corrected, moving back from an
// undesigned group, the diagram, quantities and deletes; and the groups part of the engineer's road.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_column_groups.h"
#include "tests/forms/walk_columns.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "columns/InteractionDiagram.h"
#include "columns/forms/ClGroups.h"
#include "tables/ReferenceRecords.h"
#include "tests/forms/bar_picker_support.h"
#include "sheets/records/SheetRecords.h"
#include "columns/Grouping.h"
#include "platform/Text.h"
#include "shell/forms/FormServices.h"
#include "platform/Files.h"
#include "quantities/SteelQuantities.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "app/forms/MdiQEZ.h"
#include "structure/ColumnSettings.h"
#include "structure/forms/Clseting.h"
#include "structure/SlabRecord.h"
#include "tables/ReferenceRecords.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include <fstream>
#include <iostream>
#include <tuple>

using app::AddNewSlabRecord;
using app::NewSlabResult;
using shell::LoadFormPrompts;

using namespace mwt;
using columns::ColumnGroupRecord;

namespace {

// Writes a bar catalogue of eight records. With d as the diameter in mm, dividing by 400 (4 times
// 100) gives the area in cm², and Area[n - 1] holds the area of n bars together. For d = 20 and n
// = 3 that is 3.1416 * 400 / 400 * 3 = 9.42.
void WriteCatalogue(const std::string& path)
{
    std::string bytes;
    for (float d : {10.f, 12.f, 14.f, 16.f, 18.f, 20.f, 22.f, 25.f}) {
        tables::RoundBarRecord r;
        r.Diameter = d;
        for (int n = 1; n <= 9; ++n) r.Area[std::size_t(n - 1)] = float(3.14159265 * d * d / 400 * n);
        // Encoded records are joined with no header or separator, so a record's place in the file
        // follows from its order in the diameter list and the record size alone.
        platform::Record rec = r.Encode();
        bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
    }
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the caller goes on to open a window that may read it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Googletest builds a new fixture object for each test, so the two temporary folders start afresh.
// The state::Project and state::Prompts globals are not rebuilt that way, which is why SetUp fills
// them and TearDown clears the project path again.
class ColumnGroupsForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
                 fs::copy_options::recursive);
        // This has to come before the catalogue is written: an output stream does not create a
        // missing folder, it just fails to open and writes nothing.
        fs::create_directories(program.path("GENERAL"));
        WriteCatalogue(program.general("ROUNDBAR.DAT"));
        structure::WriteProgramColumnSettings(program.path("GENERAL"), structure::ColumnFactoryDefaults(1));
        // A project is a folder here, not a single file, even though its name ends in .prj. The
        // slab list, group file, sheets and TMPDIR used by the tests are found under this path.
        state::Project.Path = projects.path() + "/TOWER.prj";
        fs::create_directories(state::Project.Path);
        int16_t erri = 0;
        // The list gets 121 empty entries so that index 120, the last prompt asked for in the next
        // call, exists. Tests compare messages with these prompts, for example GlobalText(78).
        state::Prompts.Global.assign(121, std::string());
        shell::ReadPrompts(state::Settings.LanguageName, "GLBLPRM", 49, 120, state::Prompts.Global, erri);
        std::string bytes;
        for (const char* n : {"GROUND", "FIRST"}) {
            // Two slabs are written in order, so GROUND is record 1 and FIRST is record 2. The
            // current slab set below has to agree with that order in both its name and its number.
            structure::SlabRecord s;
            s.Flag = '1';
            s.Name = n;
            s.FloorHeight = 310;
            s.Repetitions = 1;
            const platform::Record r = s.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        std::ofstream(state::Project.Path + "/CIELS.DAT", std::ios::binary) << bytes;
        state::Project.SlabName = "GROUND";
        // Number 1 is more than a list position: it is the suffix of the group file in
        // groupsPath() and the middle part of the ElementKey(2, 1, g) keys that the quantity
        // checks look up.
        state::Project.SlabNo = 1;
        quantities::CloseIronMdb();
    }
    // Runs before the fixture's members are destroyed, so the quantities store and open files are
    // closed while the temporary folders still exist. Clearing the path last keeps a later test
    // from using a folder that is gone.
    void TearDown() override
    {
        quantities::CloseIronMdb();
        platform::CloseAll();
        state::Project.Path.clear();
    }
    // Builds a group that is ready to design when Pu is above zero. Shape 1 is a rectangle with
    // sides a and b; shape 2 is a circle, for which the tests pass b as 0. A caller that wants a
    // refused group passes Pu = 0.
    static ColumnGroupRecord Group(const std::string& name, int shape, float a, float b, float Pu, float M = 0)
    {
        ColumnGroupRecord g;
        g.Flag = "1";
        g.GroupName = name;
        // The reset comes before the dimensions, loads and settings are filled in, so it cannot
        // wipe them. The flag and name are set before it, and the tests rely on the name still
        // being there afterwards.
        columns::ResetGroupRecord(g);
        g.GroupSettings = structure::ColumnFactoryDefaults(1);
        g.Shape = int16_t(shape);
        g.DimA = a;
        g.DimB = b;
        g.Length = 300;
        g.Pu = Pu;
        g.MuxMax = M;
        // Half of M keeps MuxMin at or below MuxMax, which the main data panel demands on saving.
        // M = 6 gives 6 and 3; the default M = 0 gives 0 for both.
        g.MuxMin = M / 2;
        // Two columns per group is the factor behind the expected bar quantities: the quantities
        // test multiplies the bars of one column by 2.
        g.ColumnCount = 2;
        return g;
    }
    // Built from the current project path at every call, so it is meaningful only between SetUp
    // and TearDown. The suffix 1 is the number of the current slab, GROUND.
    std::string groupsPath() const { return state::Project.Path + "/COLSGRP.1"; }
    // Replaces the whole group file. A group's record number is its place in the vector counted
    // from 1, and the tests use that number as the selected record and in the quantity keys.
    void writeGroups(const std::vector<ColumnGroupRecord>& gs) const
    {
        std::string bytes;
        for (const auto& g : gs) {
            const platform::Record r = g.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        std::ofstream(groupsPath(), std::ios::binary) << bytes;
    }
    template <class T> static T* C(QWidget* w, const char* name) { return qft::Child<T>(w, name); }
    // Sends a mouse press and release through Qt's event handling instead of calling a slot, so
    // the button's own wiring is part of what is tested.
    static void Click(QWidget* w, const char* name) { QTest::mouseClick(C<QPushButton>(w, name), Qt::LeftButton); }

    ProgramFolder program;
    testsupport::TempFolder projects;
};

TEST_F(ColumnGroupsForm, WithoutACurrentSlabTheWindowTellsAndDoesNotShow)
{
    Messages messages;
    // SetUp has already chosen GROUND, so both the name and the number are cleared to get the
    // state of a project with no current slab.
    state::Project.SlabName = "";
    state::Project.SlabNo = 0;
    columns::forms::ClGroups form;
    int16_t erri = 0;
    form.START(erri, 0);
    EXPECT_EQ(erri, 1);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], shell::forms::GlobalText(78));
}

TEST_F(ColumnGroupsForm, NewGroupMainDataSavedAndRefused)
{
    Messages messages;
    columns::forms::ClGroups form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    // An empty file ticks the new-group box with the first proposed name.
    EXPECT_TRUE(C<QCheckBox>(&form, "optnew")->isChecked());
    auto* name = C<QLineEdit>(&form, "NewGrpName");
    EXPECT_EQ(name->text(), "Gr-C1");
    // Return in the name box creates the group and at once proposes the next free name, so the box
    // moves from Gr-C1 to Gr-C2 while the list gains one row.
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(form.groupList()->count(), 1);
    EXPECT_EQ(name->text(), "Gr-C2");
    // The same name again, in other letters: refused with prompt 39.
    name->setText("gr-c1");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form.groupList()->count(), 1);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0].toStdString(), LoadFormPrompts("GNRL", 964, 1)[1]);
    // A name that would leave the work folder is refused.
    name->setText("A/../B");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form.groupList()->count(), 1);
    EXPECT_EQ(messages.texts.size(), 2);
    std::vector<ColumnGroupRecord> gs = columns::ReadGroups(groupsPath());
    ASSERT_EQ(gs.size(), 1u);
    // The window showed Gr-C1 but the file holds GR-C1: names are stored in capitals, which fits
    // the refusal of gr-c1 above as the same name.
    EXPECT_EQ(platform::Trim(gs[0].GroupName), "GR-C1");
    // A new group starts with its own copy of the column settings, here with the values that SetUp
    // wrote as the program defaults.
    EXPECT_EQ(gs[0].GroupSettings.Fc, structure::ColumnFactoryDefaults(1).Fc);

    // Main data: a rectangle 40 x 30, with MuxMin above MuxMax first (refused), then right.
    Click(&form, "CmdMainData");
    EXPECT_EQ(form.panels()->currentWidget()->objectName(), "MainDataPnl");
    // Fills a box by object name. Boxes 3 and 4 are MuxMax and MuxMin, so the first filling, 2 and
    // 3, breaks the rule that the minimum may not exceed the maximum.
    auto txt = [&](const char* n, const char* v) { C<QLineEdit>(&form, n)->setText(QString::fromLatin1(v)); };
    txt("MainDTxt_1", "300");
    txt("MainDTxt_2", "80");
    txt("MainDTxt_3", "2");
    txt("MainDTxt_4", "3");
    txt("ShpTxt_1", "40");
    txt("ShpTxt_2", "30");
    auto* combo = C<QComboBox>(&form, "Combo1");
    // Member names are compared without regard to case. c1 and C2 are added, C1 is the first one
    // again and is dropped, so the list holds two and the column count box follows with 2. They
    // are later saved as C1,C2.
    for (const char* m : {"c1", "C2", "C1"}) {
        combo->setEditText(QString::fromLatin1(m));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(C<QLineEdit>(&form, "MainDTxt_0")->text(), "2");
    qft::Shot(&form, "column_groups_main_data");
    Click(&form, "SvMainData");
    EXPECT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(messages.texts.back().toStdString(), LoadFormPrompts("GNRL", 965, 1)[1]);
    EXPECT_EQ(columns::ReadGroups(groupsPath())[0].Pu, 0);   // nothing saved
    // With the minimum at 1 and the maximum still at 2 the same data is accepted. The other boxes
    // were not refilled, so this also shows that a refused save leaves what was typed in the
    // panel.
    txt("MainDTxt_4", "1");
    Click(&form, "SvMainData");
    EXPECT_EQ(form.panels()->currentIndex(), 0);
    gs = columns::ReadGroups(groupsPath());
    EXPECT_EQ(gs[0].Shape, 1);
    EXPECT_EQ(gs[0].DimA, 40);
    EXPECT_EQ(gs[0].DimB, 30);
    EXPECT_EQ(gs[0].Pu, 80);
    EXPECT_EQ(gs[0].MuxMax, 2);
    EXPECT_EQ(gs[0].MuxMin, 1);
    EXPECT_EQ(gs[0].ColumnCount, 2);
    EXPECT_EQ(platform::Trim(gs[0].MemberNames), "C1,C2");
    // Saving main data leaves the group undesigned, since results belong to the loads and
    // dimensions they were computed from.
    EXPECT_EQ(gs[0].Designed, 0);
}

TEST_F(ColumnGroupsForm, DesignAllStopsAtAGroupWithoutLoadThenResultsAreShownCorrectedAndMovedBack)
{
    Messages messages;
    // G3 has Pu = 0, which the design refuses. G4 could be designed but stands after it, so
    // finding G4 still undesigned proves that the run stopped instead of skipping G3.
    writeGroups({Group("G1", 2, 40, 0, 100), Group("G2", 1, 40, 30, 60, 6), Group("G3", 2, 40, 0, 0),
                 Group("G4", 2, 40, 0, 90)});
    columns::forms::ClGroups form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    ASSERT_EQ(form.groupList()->count(), 4);
    C<QCheckBox>(&form, "DsgnAllChk")->setChecked(true);
    Click(&form, "CmdDsgn");
    // The run stops at G3: it is selected, told and its main data open; G1 and G2 keep their results.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QString::fromStdString(columns::DesignPrompt(1)))) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains("G3"));
    EXPECT_EQ(form.selectedRecord(), 3);
    EXPECT_EQ(form.panels()->currentWidget()->objectName(), "MainDataPnl");
    std::vector<ColumnGroupRecord> gs = columns::ReadGroups(groupsPath());
    // Designed holds -1 for yes and 0 for no. The first two are already in the file although the
    // run was broken off, so results are saved group by group and not at the end.
    EXPECT_EQ(gs[0].Designed, -1);
    EXPECT_EQ(gs[1].Designed, -1);
    EXPECT_EQ(gs[2].Designed, 0);
    EXPECT_EQ(gs[3].Designed, 0);
    // The slab and group names become part of this file name, which is why a group name with path
    // characters in it has to be refused when the group is created.
    EXPECT_TRUE(fs::exists(state::Project.Path + "/TMPDIR/GROUND_ClGrp_G2.Analy"));
    Click(&form, "ExitMainData");

    // Results of G2 (a rectangle with a moment): Pd and Md shown.
    form.clickList(1);
    EXPECT_TRUE(C<QCheckBox>(&form, "DSGNCheck1")->isChecked());
    Click(&form, "CmdResults");
    ASSERT_TRUE(form.resultsShown());
    EXPECT_EQ(form.panels()->currentWidget()->objectName(), "ResultsPnl");
    EXPECT_TRUE(C<QLabel>(&form, "RLbl_3")->isVisibleTo(&form));
    // The label shows the stored Pd divided by 1000 and cut, not rounded, to two decimals. A Pd of
    // 123456 gives floor(12345.6) / 100 = 123.45.
    EXPECT_NEAR(C<QLabel>(&form, "RLbl_2")->text().toDouble(), std::floor(double(gs[1].Pd) / 10) / 100, 1e-6);
    qft::Shot(&form, "column_groups_results");
    // Next is G3, undesigned: told, and back to G2.
    messages.texts.clear();
    Click(&form, "CmdMovGrpRes_2");
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(form.selectedRecord(), 2);
    EXPECT_TRUE(form.resultsShown());
    // Previous is G1 (a circle): Md hidden. Correct its main bars and save.
    Click(&form, "CmdMovGrpRes_1");
    EXPECT_EQ(form.selectedRecord(), 1);
    // isVisibleTo asks whether the label would show if the form does, so the check sees the
    // label's own hidden state and does not depend on the window really being on screen.
    EXPECT_FALSE(C<QLabel>(&form, "RLbl_3")->isVisibleTo(&form));
    C<QLineEdit>(&form, "MstRTxt_1")->setText("8");
    // The main bars' diameter is picked from the catalogue by a double click; Cancel leaves the box.
    ASSERT_TRUE(tables::EnsureReferenceTables(state::Program.GeneralPath()));
    // The answer has to be arranged before the double click, because the click is what opens the
    // picker. An empty answer stands for Cancel.
    barpicker::AnswerDiameterPicker("18");
    QTest::mouseDClick(C<QLineEdit>(&form, "MstRTxt_2"), Qt::LeftButton);
    EXPECT_EQ(C<QLineEdit>(&form, "MstRTxt_2")->text(), "18");
    barpicker::AnswerDiameterPicker("");
    QTest::mouseDClick(C<QLineEdit>(&form, "MstRTxt_2"), Qt::LeftButton);
    EXPECT_EQ(C<QLineEdit>(&form, "MstRTxt_2")->text(), "18");
    // Two stirrup kinds open the second row, whose box 2 is saved at index 1. Index 2, the third
    // kind, must stay 0 because it is not in use.
    C<QLineEdit>(&form, "StirStRTxt_2")->setText("2");
    C<QLineEdit>(&form, "StirQntRTxt_2")->setText("5");
    Click(&form, "SvResults");
    gs = columns::ReadGroups(groupsPath());
    EXPECT_EQ(gs[0].MainBarCount, 8);
    EXPECT_FLOAT_EQ(gs[0].MainBarDiameter, 18);
    EXPECT_EQ(gs[0].StirrupKinds, 2);
    EXPECT_EQ(gs[0].StirrupCount[1], 5);
    EXPECT_EQ(gs[0].StirrupCount[2], 0);
    // First item: previous does nothing.
    Click(&form, "CmdResults");
    Click(&form, "CmdMovGrpRes_1");
    EXPECT_EQ(form.selectedRecord(), 1);
    Click(&form, "ExitResults");

    // The diagram of G2.
    form.clickList(1);
    Click(&form, "CmdGraph");
    EXPECT_EQ(form.panels()->currentWidget()->objectName(), "GraphPnl");
    gs = columns::ReadGroups(groupsPath());
    // Opening the diagram computes ten points and saves them to the group file without a separate
    // save button, so the file and the list must both show ten.
    EXPECT_EQ(gs[1].DiagramCount, 10);
    EXPECT_EQ(C<QListWidget>(&form, "ListEPnMn")->count(), 10);
    // Rows count from 0, so item 9 is the tenth and last point; it carries dashes in place of a
    // number. The column checks below use item 1, which has a number in each column.
    EXPECT_TRUE(C<QListWidget>(&form, "ListEPnMn")->item(9)->text().contains(" ---"));
    EXPECT_FALSE(form.diagramImage().isNull());
    // The point table is headed: each head and unit ends over the last character of its column in the lines
    // ("01-" number, e to column 6, Pn to 13, Mn to 19), and the eccentricity box is captioned.
    {
        const QStringList head = C<QLabel>(&form, "ListEPnMnHead")->text().split(QLatin1Char('\n'));
        ASSERT_EQ(head.size(), 2);
        EXPECT_EQ(head[0], shell::forms::GnrlText(1412, false).trimmed());
        const QString line = C<QListWidget>(&form, "ListEPnMn")->item(1)->text();
        ASSERT_EQ(line.size(), 20) << line.toStdString();
        const struct {
            int row;
            const char* word;
            int last;   // column of its last character
        } heads[] = {{0, "e", 6}, {0, "Pn", 13}, {0, "Mn", 19}, {1, "cm", 6}, {1, "t", 13}, {1, "t.m", 19}};
        for (const auto& h : heads) {
            // The pattern accepts a word only when no letter, digit or dot touches it. Without
            // that, the unit t would also be found inside t.m, and e inside a longer word.
            const int at = head[h.row].indexOf(QRegularExpression(QStringLiteral("(?<![\\w.])") +
                                                                 QRegularExpression::escape(QLatin1String(h.word)) +
                                                                 QStringLiteral("(?![\\w.])")));
            ASSERT_GE(at, 0) << h.word;
            // The last character is the start plus the length minus 1: Mn starting at column 18
            // ends at 18 + 2 - 1 = 19, the last column of a line of 20 characters.
            EXPECT_EQ(at + int(qstrlen(h.word)) - 1, h.last) << h.word;
            EXPECT_NE(line[h.last], QLatin1Char(' ')) << h.word << ": no value ends under it";
        }
        auto* caption = C<QLabel>(&form, "TxtECaption");
        EXPECT_EQ(caption->buddy(), C<QLineEdit>(&form, "TxtE"));
        EXPECT_TRUE(caption->text().contains(QStringLiteral("Eccentricity e (cm)")));
        EXPECT_TRUE(caption->isVisible());
    }
    // Typing 1000 adds the pure-bending point as number 11; its Pn and Mn show beside their captions, which
    // show only with a value.
    EXPECT_FALSE(C<QLabel>(&form, "GraphCaption_3")->isVisible());
    auto* e = C<QLineEdit>(&form, "TxtE");
    e->setText("1000");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(columns::ReadGroups(groupsPath())[1].DiagramCount, 11);
    for (int k = 3; k <= 4; ++k) {
        auto* caption = C<QLabel>(&form, QStringLiteral("GraphCaption_%1").arg(k).toLatin1().constData());
        EXPECT_TRUE(caption->isVisible());
        // The captions are prompts 1416 and 1417, since k runs over 3 and 4, the same numbers that
        // end the label names.
        EXPECT_EQ(caption->text(), shell::forms::GnrlText(1413 + k));
        EXPECT_TRUE(caption->text().startsWith(k == 3 ? QStringLiteral("Pn (t)") : QStringLiteral("Mn (t.m)")));
        EXPECT_FALSE(C<QLabel>(&form, QStringLiteral("GraphLbl_%1").arg(k).toLatin1().constData())->text().isEmpty());
    }
    // Pure bending: no axial strength; the moment the list's point 11 shows.
    EXPECT_EQ(C<QLabel>(&form, "GraphLbl_3")->text().trimmed(), QStringLiteral("0.00"));
    // Cutting the first 15 characters drops the point number, e and Pn, which ends at column 13,
    // and leaves Mn. Item 10 is the eleventh point, the one just added.
    EXPECT_EQ(C<QLabel>(&form, "GraphLbl_4")->text().trimmed(),
              C<QListWidget>(&form, "ListEPnMn")->item(10)->text().mid(15).trimmed());
    form.diagramImage().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/column_groups_diagram_picture.png");
    qft::Shot(&form, "column_groups_diagram");
    Click(&form, "ExitGraph");
    qft::Shot(&form, "column_groups_main");
}

// Damaged group data in the window: stored diagram points beyond any section are told with the group's name
// instead of drawn; a folder in place of the group file is told as unreadable when designing, and only that.
TEST_F(ColumnGroupsForm, DamagedDiagramPointsAndAnUnreadableGroupFileAreTold)
{
    Messages messages;
    ColumnGroupRecord g = Group("G1", 1, 40, 30, 60, 6);
    g.DiagramCount = 10;
    // Ten plausible points, Pn falling from 1.0 to 0.1, are stored and then just the first is
    // spoiled. One bad point is enough for the window to list none of them.
    for (std::size_t k = 0; k < 10; ++k) {
        g.DiagramPn[k] = 1.0f - 0.1f * float(k);
        g.DiagramPhi[k] = 0.7f;
    }
    g.DiagramPn[0] = 1e9f;
    writeGroups({g});
    {
        // The inner block destroys this window before the group file is replaced below, so the
        // second half starts with a window that has not read the good file.
        columns::forms::ClGroups form;
        ASSERT_TRUE(form.prepare(0));
        form.show();
        form.clickList(0);
        C<QCheckBox>(&form, "GraphPnChk")->click();
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0].toStdString(),
                  platform::RTrim(LoadFormPrompts("GNRL", columns::DiagramOutOfRangeLine, 1)[1]) + " G1");
        EXPECT_EQ(C<QListWidget>(&form, "ListEPnMn")->count(), 0) << "nothing listed from the damaged points";
    }
    // The file goes first because a folder cannot be created where a file of the same name exists.
    // The path then exists but cannot be read as records.
    fs::remove(groupsPath());
    fs::create_directories(groupsPath());
    columns::forms::ClGroups form;
    form.prepare(0);
    form.show();
    // Opening the window on the unreadable file may have told something already; clearing here
    // makes the count below cover the design run alone.
    messages.texts.clear();
    C<QCheckBox>(&form, "DsgnAllChk")->setChecked(true);
    Click(&form, "CmdDsgn");
    ASSERT_EQ(messages.texts.size(), 1) << "told once, as unreadable";
    EXPECT_EQ(messages.texts[0].toStdString(),
              platform::RTrim(LoadFormPrompts("GNRL", 1402, 1)[1]) + " " + groupsPath());
}

TEST_F(ColumnGroupsForm, QuantitiesNeedDesignedGroupsAndDeletesTakeRowsAndPlacedSections)
{
    Messages messages;
    writeGroups({Group("G1", 2, 40, 0, 100), Group("G2", 2, 40, 0, 120), Group("G3", 2, 45, 0, 150)});
    // A sheet with a placed section of G2 and one of G3 on this slab.
    {
        // Item 0 is left blank and items 1 and 2 are the placed sections. Each has its flag at
        // byte 0, its kind at byte 1, the group name in bytes 605 to 684 and the slab name from
        // 685, so a delete can match on both group and slab.
        std::vector<platform::Record> items(3, platform::Record(sheets::records::SheetItemRecordLength));
        for (std::size_t i = 1; i < 3; ++i) {
            items[i].setText(0, 1, "1");
            items[i].setI16(1, columns::SheetKindColumnSection);
            items[i].setText(605, 80, i == 1 ? "G2" : "G3");
            items[i].setText(685, 80, "GROUND");
        }
        std::string bytes;
        for (const auto& r : items) bytes.append(r.bytes().begin(), r.bytes().end());
        std::ofstream(state::Project.Path + "/S1.Sht", std::ios::binary) << bytes;
    }
    columns::forms::ClGroups form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    C<QCheckBox>(&form, "SvQntAllChk")->setChecked(true);
    Click(&form, "CmdSaveQnt");   // nothing designed yet: told, no rows
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].endsWith("  1"));
    {
        // The store is opened in a block of its own, so it is gone before the window writes again,
        // and each later check opens the store anew.
        quantities::IronStore s(state::Project.Path);
        EXPECT_EQ(s.rowCount(), 0);
    }
    C<QCheckBox>(&form, "DsgnAllChk")->setChecked(true);
    Click(&form, "CmdDsgn");
    // A run that ends without a message says it is done on the window's status line; so does a save.
    ASSERT_NE(form.findChild<QLabel*>("DoneLbl"), nullptr);
    EXPECT_EQ(form.findChild<QLabel*>("DoneLbl")->text(), QStringLiteral("The design is done."));
    // A collector that fails is reported with the group's name, not passed over.
    quantities::SetWriteFailureForTest([](const std::string& key) { return key.substr(0, 10) == "02.001.002"; });
    Click(&form, "CmdSaveQnt");
    quantities::SetWriteFailureForTest(nullptr);
    ASSERT_GE(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts.back().startsWith(QString::fromStdString(columns::DesignPrompt(14)))) << messages.texts.back().toStdString();
    EXPECT_TRUE(messages.texts.back().endsWith("G2"));
    messages.texts.clear();
    Click(&form, "CmdSaveQnt");
    EXPECT_EQ(messages.texts.size(), 0);
    EXPECT_EQ(form.findChild<QLabel*>("DoneLbl")->text(), QStringLiteral("The steel quantities are saved."));
    {
        quantities::IronStore s(state::Project.Path);
        for (int g = 1; g <= 3; ++g) {
            auto rows = s.rowsOfElement(quantities::ElementKey(2, 1, g));
            ASSERT_EQ(rows.size(), 2u) << g;
            // The first row is the main bars over the whole group: 2 columns times the bars of one
            // column, so a design with 6 bars must give 12.
            EXPECT_EQ(rows[0].Quantity, 2 * columns::ReadGroups(groupsPath())[std::size_t(g - 1)].MainBarCount);
        }
    }
    // Delete G2 (confirmed): its flag, rows and placed section go; G3 keeps its own.
    form.clickList(1);
    Click(&form, "CmdDel");
    EXPECT_EQ(form.groupList()->count(), 2);
    // Deleting one group clears its flag and leaves the record in the file. G3 therefore stays
    // record 3, and its quantity key (2, 1, 3) remains valid although the list now shows it as the
    // second row.
    EXPECT_EQ(columns::ReadGroups(groupsPath())[1].Flag, "0");
    {
        quantities::IronStore s(state::Project.Path);
        EXPECT_EQ(s.rowsOfElement(quantities::ElementKey(2, 1, 2)).size(), 0u);
        EXPECT_EQ(s.rowsOfElement(quantities::ElementKey(2, 1, 3)).size(), 2u);
    }
    std::ifstream sheet(state::Project.Path + "/S1.Sht", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(sheet)), std::istreambuf_iterator<char>());
    // Byte 0 of a sheet item is its flag, so these two offsets are the flags of items 1 and 2: the
    // section of G2 is switched off, that of G3 is still on.
    EXPECT_EQ(bytes[std::size_t(sheets::records::SheetItemRecordLength)], '0');
    EXPECT_EQ(bytes[std::size_t(2 * sheets::records::SheetItemRecordLength)], '1');
    // A cancelled delete of all changes nothing; a confirmed one removes the file, every row and section.
    messages.answer = platform::ui::AnsCancel;
    C<QCheckBox>(&form, "DelAllChk")->setChecked(true);
    Click(&form, "CmdDel");
    EXPECT_EQ(form.groupList()->count(), 2);
    messages.answer = platform::ui::AnsOk;
    Click(&form, "CmdDel");
    EXPECT_EQ(form.groupList()->count(), 0);
    EXPECT_FALSE(fs::exists(groupsPath()));
    quantities::IronStore s(state::Project.Path);
    EXPECT_EQ(s.rowCount(), 0);
}

TEST_F(ColumnGroupsForm, SettingsButtonEditsTheSelectedGroupsOwnCopy)
{
    Messages messages;
    writeGroups({Group("G1", 2, 40, 0, 100), Group("G2", 1, 40, 30, 60, 6)});
    columns::forms::ClGroups form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    form.clickList(1);
    bool shown = false;
    int shape = 0;
    // The handler is registered before the button is clicked because it has to work on the dialog
    // while that is open. It writes to shown and shape by reference, and those are checked once
    // the click has returned.
    qft::OnDialog("Clseting", [&](QDialog* d) {
        shown = true;
        shape = static_cast<structure::forms::Clseting*>(d)->currentShape();
        auto* cover = d->findChild<QLineEdit*>("StlCoverTxt");
        if (cover) cover->setText("4");
        QTest::mouseClick(d->findChild<QPushButton*>("saveClseting"), Qt::LeftButton);
        // If saving leaves the dialog open, it is closed through its exit button; otherwise the
        // click that opened it would not return.
        if (d->isVisible()) QTest::mouseClick(d->findChild<QPushButton*>("exitm"), Qt::LeftButton);
    });
    Click(&form, "CmdSetting");
    EXPECT_TRUE(shown);
    // The dialog opens on the shape of the selected group: G2 is a rectangle, shape 1, while G1 is
    // a circle.
    EXPECT_EQ(shape, 1);
    const std::vector<ColumnGroupRecord> gs = columns::ReadGroups(groupsPath());
    EXPECT_EQ(gs[1].GroupSettings.Flag, "1");
    EXPECT_EQ(gs[1].GroupSettings.StlCover, 4);
    // Everything but the settings copy is kept, and the other group is untouched.
    EXPECT_EQ(gs[1].Pu, 60);
    EXPECT_EQ(gs[1].MuxMax, 6);
    EXPECT_EQ(gs[0].GroupSettings.StlCover, structure::ColumnFactoryDefaults(1).StlCover);
}

TEST_F(ColumnGroupsForm, MenusOpenTheWindowWithCaptionAndHelp)
{
    ProgramFolder p2;
    testsupport::TempFolder projects2;
    const std::string a = p2.makeProject(projects2.path(), "A.prj", "", 1, "Tower A");
    // The last project has to be recorded before the main window is built, since the main window
    // opens that project as it starts.
    p2.writeLastProject(projects2.path(), "A.prj");
    app::forms::MdiQEZ main;
    Messages messages;
    // Stopped so that it cannot fire while the test lets Qt process events with a window open.
    p2.closeProjectData.timer.stop();
    ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
    // The menus open the groups window for the current slab, and without one it would only tell
    // and not show, so the slab just added is made current first.
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    // Each menu's window is captioned for its own menu: the column groups for columns, the neck groups for the
    // foundation.
    for (auto [menu, index, help, caption] : {std::tuple{"Menu4", 3, 44, "Columns: Groups data/design"},
                                              std::tuple{"Menu5", 2, 53, "Foundation Column neck groups"}}) {
        // Both start with values no menu should produce, so a menu that opens no window fails the
        // checks below instead of passing with the previous menu's caption.
        QString title;
        int shownHelp = 0;
        qft::OnDialog("ClGroups", [&](QDialog* d) {
            title = d->windowTitle();
            shownHelp = d->property("helpContext").toInt();
            QTest::mouseClick(d->findChild<QPushButton*>("exitm"), Qt::LeftButton);
        });
        main.MenuClick(QString::fromLatin1(menu), index);
        QApplication::processEvents();
        EXPECT_EQ(title, QString::fromLatin1(caption)) << menu;
        EXPECT_EQ(shownHelp, help) << menu;
    }
}

// A plain test without the fixture, so it builds the pictures, catalogue and settings itself, and
// the project is opened by the main window instead of being set in the globals.
TEST(ColumnGroupsWalk, GroupsDesignResultsAndQuantitiesFromTheMainWindowMenus)
{
    ProgramFolder program;
    fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
             fs::copy_options::recursive);
    fs::create_directories(program.path("GENERAL"));
    WriteCatalogue(program.general("ROUNDBAR.DAT"));
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    Messages messages;
    program.closeProjectData.timer.stop();
    ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
    ASSERT_EQ(AddNewSlabRecord("FIRST"), NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    // The settings are written only when the program folder has none, so a file already there is
    // kept.
    if (!fs::exists(program.general("COLSSET.DAT")))
        structure::WriteProgramColumnSettings(program.path("GENERAL"), structure::ColumnFactoryDefaults(1));
    WalkColumns(main, QString::fromStdString(a));
    WalkColumnGroups(main, QString::fromStdString(a));
    // Messages told during the walk go to the log and are not checked here, so a text by itself
    // does not fail this test.
    for (const QString& t : messages.texts) std::cout << t.toStdString() << "\n";
    // There is no TearDown here, so the store is closed by hand before the temporary project
    // folder goes.
    quantities::CloseIronMdb();
}

} // namespace

namespace {

// Line n of the shipped English prompt file, trimmed.
QString ShippedGnrlLine(int line)
{
    // Binary mode keeps the carriage returns. On Windows a text stream would turn each line end
    // into a single newline and the search below would not find its two characters.
    std::ifstream in(fs::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / "EGNRL.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    for (int n = 1; n < line && at != std::string::npos; ++n) at = text.find("\r\n", at) + 2;
    return QString::fromLatin1(text.substr(at, text.find("\r\n", at) - at)).trimmed();
}

// The label beside a box in its grid: left of it (dr 0, dc -1) or above it (dr -1, dc 0), or a rows-up header.
QString GridCaption(QWidget* box, int dr, int dc)
{
    // The search goes through nested grids as well, and a grid that does not hold the box itself
    // is passed over. The first one with a label at the wanted offset decides.
    for (QGridLayout* grid : box->parentWidget()->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(box);
        if (index < 0) continue;
        int row = 0, column = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &row, &column, &rs, &cs);
        if (QLayoutItem* item = grid->itemAtPosition(row + dr, column + dc))
            if (auto* l = qobject_cast<QLabel*>(item->widget())) return l->text().trimmed();
    }
    // A readable text rather than an empty one, so a missing caption fails the comparison and
    // shows plainly in the test output.
    return QStringLiteral("(none)");
}

} // namespace

// The column groups window's captions against the fields they set: the main data boxes and options, and the
// design results' main-bar and stirrup boxes. Each field gets a value of its own; the panel shows it in the box
// the caption names, and a new value typed there is saved to that field.
TEST_F(ColumnGroupsForm, CaptionsNameTheFieldsTheirBoxesShowAndSave)
{
    Messages messages;
    ColumnGroupRecord g = Group("G1", 1, 45, 35, 75, 4);
    g.ColumnCount = 3;
    g.Length = 310;
    g.MuxMin = 2;
    g.CurvatureOption = 2;
    g.LateralLoad = 1;
    // The group is marked as designed with made-up results, so no design run is needed and the
    // result values can be chosen freely.
    g.Designed = -1;
    g.MainBarNo = 11;
    g.MainBarCount = 12;
    g.MainBarDiameter = 13;
    g.MainBarLength = 14;
    g.MainSteelType = 1;
    g.StirrupSteelType = 2;
    g.StirrupSpacing[0] = 17;
    g.StirrupKinds = 2;
    // The numbers encode their place: the tens digit is the stirrup kind plus 1 and the units
    // digit is the column plus 1. So 23 is the diameter, third column, of kind 1, and a swapped
    // box shows up at once.
    g.StirrupBarNo = {21, 31};
    g.StirrupCount = {22, 32};
    g.StirrupDiameter = {23, 33};
    g.StirrupLength = {24, 34};
    writeGroups({g});
    columns::forms::ClGroups form;
    ASSERT_TRUE(form.prepare(0));
    form.show();
    form.clickList(0);

    // Main data.
    Click(&form, "CmdMainData");
    struct Row {
        const char* box;
        int line;             // EGNRL line of its caption
        const char* keyword;  // a word of the field's meaning or unit
        const char* shown;
        const char* typed;
    };
    const Row mainRows[] = {
        {"MainDTxt_0", 944, "no. of columns", "3", "5"}, {"MainDTxt_1", 945, "length (cm)", "310", "320"},
        {"MainDTxt_2", 946, "pu (t)", "75", "76"},       {"MainDTxt_3", 962, "mu max", "4", "6"},
        {"MainDTxt_4", 961, "mu min", "2", "1"},
    };
    for (const Row& r : mainRows) {
        SCOPED_TRACE(r.box);
        auto* box = C<QLineEdit>(&form, r.box);
        EXPECT_EQ(GridCaption(box, 0, -1), ShippedGnrlLine(r.line));
        EXPECT_TRUE(ShippedGnrlLine(r.line).contains(QLatin1String(r.keyword), Qt::CaseInsensitive));
        EXPECT_EQ(box->text(), QLatin1String(r.shown)) << "the box shows another field";
        box->setText(QLatin1String(r.typed));
    }
    // The section's dimensions beside the letters of the section picture: a the depth, b the width.
    for (const auto& [box, letter, shown, typed] : {std::tuple{"ShpTxt_1", "a", "45", "46"}, std::tuple{"ShpTxt_2", "b", "35", "36"}}) {
        auto* e = C<QLineEdit>(&form, box);
        EXPECT_EQ(GridCaption(e, 0, -1), QLatin1String(letter));
        EXPECT_EQ(e->text(), QLatin1String(shown));
        e->setText(QLatin1String(typed));
    }
    const struct {
        const char* option;
        int line;
        const char* keyword;
        bool shown;
    } options[] = {{"ColCurvedOpt_1", 970, "single curvature", false}, {"ColCurvedOpt_2", 971, "double curvature", true}};
    for (const auto& o : options) {
        auto* b = C<QRadioButton>(&form, o.option);
        EXPECT_EQ(b->text(), ShippedGnrlLine(o.line));
        EXPECT_TRUE(b->text().contains(QLatin1String(o.keyword), Qt::CaseInsensitive));
        EXPECT_EQ(b->isChecked(), o.shown) << o.option;
    }
    auto* lateral = C<QCheckBox>(&form, "LateralLdChk");
    EXPECT_EQ(lateral->text(), ShippedGnrlLine(972));
    EXPECT_TRUE(lateral->isChecked());
    qft::Shot(&form, "column_groups_main_data_captions");
    // The saved record had option 2 and the lateral load on. Choosing option 1 and clicking the
    // ticked box once reverses both, so the save has to change both fields.
    C<QRadioButton>(&form, "ColCurvedOpt_1")->click();
    lateral->click();
    Click(&form, "SvMainData");
    std::vector<ColumnGroupRecord> gs = columns::ReadGroups(groupsPath());
    ASSERT_EQ(gs.size(), 1u);
    EXPECT_EQ(gs[0].ColumnCount, 5);
    EXPECT_FLOAT_EQ(gs[0].Length, 320);
    EXPECT_FLOAT_EQ(gs[0].Pu, 76);
    EXPECT_FLOAT_EQ(gs[0].MuxMax, 6);
    EXPECT_FLOAT_EQ(gs[0].MuxMin, 1);
    EXPECT_FLOAT_EQ(gs[0].DimA, 46);
    EXPECT_FLOAT_EQ(gs[0].DimB, 36);
    EXPECT_EQ(gs[0].CurvatureOption, 1);
    EXPECT_EQ(gs[0].LateralLoad, 0);

    // Design results: each box under the head of its column.
    gs[0].Designed = -1;   // a main-data save clears the design; the results are read as designed
    // Rewritten while the window is open. The results panel then opens, so the window takes the
    // group from the file when the button is clicked and not from an earlier copy.
    writeGroups(gs);
    Click(&form, "CmdResults");
    ASSERT_EQ(form.panels()->currentWidget()->objectName(), "ResultsPnl");
    // Main bars and stirrups share the caption steel type, so their values cross over, 1 to 2 and
    // 2 to 1. The number of stirrup sets stays 2, which keeps both stirrup rows in use.
    const Row resultRows[] = {
        {"MstRTxt_0", 954, "mark", "11", "41"},        {"MstRTxt_1", 955, "number", "12", "42"},
        {"MstRTxt_2", 957, "dia", "13", "43"},         {"MstRTxt_3", 958, "len", "14", "44"},
        {"MstRTxt_4", 956, "steel type", "1", "2"},    {"StirStRTxt_0", 956, "steel type", "2", "1"},
        {"StirStRTxt_1", 959, "spc", "17", "18"},      {"StirStRTxt_2", 960, "sets", "2", "2"},
    };
    for (const Row& r : resultRows) {
        SCOPED_TRACE(r.box);
        auto* box = C<QLineEdit>(&form, r.box);
        EXPECT_EQ(GridCaption(box, -1, 0), ShippedGnrlLine(r.line));
        EXPECT_TRUE(ShippedGnrlLine(r.line).contains(QLatin1String(r.keyword), Qt::CaseInsensitive));
        EXPECT_EQ(box->text(), QLatin1String(r.shown)) << "the box shows another field";
        // setText also works on a disabled box, so without this test the value 41 would be put
        // into the mark box that a user cannot edit.
        if (box->isEnabled()) box->setText(QLatin1String(r.typed));
    }
    // The stirrup rows under the heads mark, number, dia. and len.: row k is stirrup kind k.
    const char* rowNames[4] = {"StirIdxRTxt", "StirQntRTxt", "StirDiamRTxt", "StirLenRTxt"};
    const int heads[4] = {954, 955, 957, 958};
    for (int k = 1; k <= 2; ++k)
        for (int c = 0; c < 4; ++c) {
            auto* box = C<QLineEdit>(&form, QStringLiteral("%1_%2").arg(QLatin1String(rowNames[c])).arg(k).toLatin1().constData());
            // The heads stand above the first stirrup row only, so row k has to look k rows up for
            // its caption.
            EXPECT_EQ(GridCaption(box, -k, 0), ShippedGnrlLine(heads[c])) << rowNames[c] << k;
            EXPECT_EQ(box->text(), QString::number(10 * (k + 1) + c + 1)) << rowNames[c] << k;
            // New values run 60 to 63 for kind 1 and 70 to 73 for kind 2, in the order mark,
            // number, diameter, length. None repeats an old value, so a field left unsaved is
            // noticed below.
            box->setText(QString::number(50 + 10 * k + c));
        }
    qft::Shot(&form, "column_groups_results_captions");
    Click(&form, "SvResults");
    gs = columns::ReadGroups(groupsPath());
    EXPECT_EQ(gs[0].MainBarNo, 11) << "the mark box is shown, not edited";
    EXPECT_FLOAT_EQ(gs[0].MainBarCount, 42);
    EXPECT_FLOAT_EQ(gs[0].MainBarDiameter, 43);
    EXPECT_FLOAT_EQ(gs[0].MainBarLength, 44);
    EXPECT_EQ(gs[0].MainSteelType, 2);
    EXPECT_EQ(gs[0].StirrupSteelType, 1);
    EXPECT_FLOAT_EQ(gs[0].StirrupSpacing[0], 18);
    EXPECT_EQ(gs[0].StirrupKinds, 2);
    for (int k = 1; k <= 2; ++k) {
        const std::size_t j = std::size_t(k - 1);
        EXPECT_EQ(gs[0].StirrupBarNo[j], 50 + 10 * k);
        EXPECT_FLOAT_EQ(gs[0].StirrupCount[j], float(51 + 10 * k));
        EXPECT_FLOAT_EQ(gs[0].StirrupDiameter[j], float(52 + 10 * k));
        EXPECT_FLOAT_EQ(gs[0].StirrupLength[j], float(53 + 10 * k));
    }
    // Neither save nor either panel may have told anything; if one did, the joined texts are
    // printed with the failure.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}
