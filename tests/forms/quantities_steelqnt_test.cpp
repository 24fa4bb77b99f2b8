// The steel quantity report window driven through its widgets: each tab to a text file, the element lists and
// their all-elements boxes, a project without slabs, a report file that cannot be opened; and the walk from the
// main window's Quantities menu.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_quantity_reports.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "foundations/FootingGroupRecord.h"
#include "foundations/FootingGroups.h"
#include "platform/Files.h"
#include "platform/ui/Dialogs.h"
#include "quantities/SteelQuantities.h"
#include "quantities/forms/SteelQnt.h"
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
#include "state/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

using shell::forms::GnrlText;

using namespace quantities;
using quantities::forms::SteelQnt;

namespace {

void AnswerFile(const char* name, int* viewers)
{
    qft::OnDialog(QStringLiteral("FilePrtr"), [name](QDialog* d) {
        qft::ClickBox(qft::Child<QRadioButton>(d, "FIL"));
        auto* append = qft::Child<QCheckBox>(d, "ApndChk");
        if (append->isChecked()) qft::ClickBox(append);
        qft::Child<QLineEdit>(d, "FILNAM")->setText(QString::fromLatin1(name));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    if (viewers)
        qft::OnDialog(QStringLiteral("FILESHWF"), [viewers](QDialog* d) {
            ++*viewers;
            QTest::keyClick(d, Qt::Key_Escape);
        });
}

// A straight bar's steel row (type 2) of an element, keyed as the bar runs store theirs.
SteelRow BarRow(int kind, int slab, int element, int bar, float qty, float dia, float len, const char* text)
{
    SteelRow r;
    r.MainKey = IronMainKey(kind, slab, element, bar, 0);
    r.SubBuildNo = static_cast<int16_t>(kind);
    r.CielIndex = static_cast<int16_t>(slab);
    r.BeamIndex = static_cast<int16_t>(element);
    r.IronIndex = bar;
    r.Quantity = qty;
    r.IronType = 2;
    r.Diameter = dia;
    r.Length = len;
    r.Description = text;
    return r;
}

class SteelQntForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        CloseIronMdb();
        state::Project.Path = projects.path() + "/HOUSE.prj";
        std::filesystem::create_directories(state::Project.Path);
        std::filesystem::create_directories(state::Program.GeneralPath());
        ASSERT_TRUE(tables::EnsureReferenceTables(state::Program.GeneralPath()));
        state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
        state::Project.SheetNo = 1;
        state::Project.BarMarkNumbering = 2;
        state::Settings.PrintFileMode = 2;
    }
    void TearDown() override
    {
        CloseIronMdb();
        platform::CloseAll();
    }
    void withSlabs()
    {
        for (const char* s : {"GROUND", "FIRST"}) ASSERT_EQ(app::AddNewSlabRecord(s), app::NewSlabResult::Added);
        for (const char* b : {"B1", "B2", "B3"})
            ASSERT_TRUE(structure::CreateStructure(state::Project.Path, 1, b, structure::SlabMaterials{250, 4100, 2400},
                                                   structure::SettingsForNewBeam(state::Program.GeneralPath(), 1))
                            .written);
    }
    void put(int kind, int slab, int element, int bar, float qty, float dia, float len)
    {
        IronStore s(state::Project.Path);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.upsert(BarRow(kind, slab, element, bar, qty, dia, len, " ")));
    }
    std::string text(const char* name) const
    {
        std::ifstream in(state::Project.Path + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
};

TEST_F(SteelQntForm, EachTabAndFormWritesItsFile)
{
    withSlabs();
    put(0, 0, 0, 1, 4, 12, 350);     // extra item
    put(1, 1, 2, 2, 2, 16, 500);     // beam B2 of GROUND
    put(1, 1, 1, 3, 1, 16, 500);     // beam B1
    put(3, -10, 1, 4, 6, 12, 200);   // footing group 1 (no group file: its list is empty)
    put(0, -10, 3, 5, 3, 8, 100);    // foundation general items
    SteelQnt f;
    ASSERT_TRUE(f.prepare());
    auto* tabs = qft::Child<QTabWidget>(&f, "SSTab1");
    f.show();
    struct Case {
        int tab;
        int form;
        const char* file;
        const char* expected;   // a line part the report must hold (a line's start after its line end)
        const char* absent;     // and one it must not
    } cases[] = {
        {0, 1, "X1.TXT", "\r\n    1 Extra items of the p", "\r\n    2 "},
        {0, 2, "X2.TXT", "     4     12.0   350.0   12.4\r\n", "\r\n    2 "},
        // Beams ticked, only B2 chosen in the list.
        {1, 1, "S1.TXT", "\r\n    2 B2 ", "\r\n    1 B1 "},
        {2, 1, "F1.TXT", "\r\n    5 General items", "\r\n    4 "},
    };
    int viewers = 0;
    for (const Case& c : cases) {
        tabs->setCurrentIndex(c.tab);
        qft::ClickBox(qft::Child<QRadioButton>(&f, c.form == 1 ? "FRMOPT_1" : "FRMOPT_2"));
        if (c.tab == 1) {
            auto* beams = qft::Child<QCheckBox>(&f, "CielChk_2");
            if (!beams->isChecked()) qft::ClickBox(beams);
            auto* list = qft::Child<QListWidget>(&f, "StrucList");
            ASSERT_EQ(list->count(), 3);
            EXPECT_TRUE(list->isVisible());
            list->clearSelection();
            list->item(1)->setSelected(true);
            qft::Shot(&f, QStringLiteral("SteelQnt_slab"));
        }
        if (c.tab == 0) qft::Shot(&f, QStringLiteral("SteelQnt_extra"));
        if (c.tab == 2) qft::Shot(&f, QStringLiteral("SteelQnt_foundation"));
        AnswerFile(c.file, &viewers);
        f.mainOk();
        const std::string t = text(c.file);
        EXPECT_NE(t.find(c.expected), std::string::npos) << c.file << "\n" << t;
        EXPECT_EQ(t.find(c.absent), std::string::npos) << c.file;
    }
    EXPECT_EQ(viewers, 4);
    EXPECT_EQ(f.lastRequest().mode, 3);
    EXPECT_EQ(f.lastRequest().filters[1], 1);
    f.close();
}

// Designed groups of a group file, one record each, so that the window lists them.
void WriteGroups(const std::string& path, std::size_t length, const std::vector<platform::Record>& records)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const platform::Record& r : records) {
        ASSERT_EQ(r.size(), length);
        out.write(reinterpret_cast<const char*>(r.bytes().data()), static_cast<std::streamsize>(r.size()));
    }
}

// The number in the total cell of the first file line that starts with the label given: the 22 characters after
// the label's field of 44.
QString TotalAfter(const std::string& text, const std::string& label)
{
    std::size_t at = text.find("\r\n" + label);
    if (at == std::string::npos) return QStringLiteral("(no line)");
    return QString::fromLatin1(text.substr(at + 2 + 44, 22)).trimmed();
}

// The families ticked, the lists left as the window fills them: every slab, footing and neck group is in the
// report, and one OK reports the extra items, the slab and the foundation together. Totals worked by hand from
// the factory bar catalogue.
TEST_F(SteelQntForm, DefaultSelectionsReportEveryElementOfEveryTickedTab)
{
    withSlabs();
    std::vector<platform::Record> columns, necks, footings;
    for (const char* name : {"C1", "C2"}) {
        columns::ColumnGroupRecord g;
        g.Flag = "1";
        g.GroupName = name;
        g.Designed = -1;
        columns.push_back(g.toRecord());
        g.GroupName = name[1] == '1' ? "N1" : "N2";
        necks.push_back(g.toRecord());
    }
    for (const char* name : {"F1", "F2"}) {
        foundations::FootingGroupRecord g;
        g.UsedFlag = "1";
        g.GroupName = name;
        g.DesignedFlag = -1;
        footings.push_back(g.toRecord());
    }
    WriteGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{1, false}), 2857, columns);
    WriteGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{1, true}), 2857, necks);
    WriteGroups(foundations::FootingGroupsPath(state::Project.Path), foundations::FootingGroupLength, footings);
    put(0, 0, 0, 1, 2, 8, 100);       // an extra item
    put(1, 1, 1, 2, 2, 16, 500);      // beams B1, B2, B3 of GROUND
    put(1, 1, 2, 3, 3, 12, 400);
    put(1, 1, 3, 4, 4, 8, 300);
    put(2, 1, 1, 5, 4, 16, 350);      // column groups C1, C2
    put(2, 1, 2, 6, 6, 12, 350);
    put(3, -10, 1, 7, 10, 12, 200);   // footing groups F1, F2
    put(3, -10, 2, 8, 8, 16, 250);
    put(2, -10, 1, 9, 4, 12, 150);    // neck groups N1, N2
    put(2, -10, 2, 10, 4, 16, 150);

    SteelQnt f;
    ASSERT_TRUE(f.prepare());
    f.show();
    auto* tabs = qft::Child<QTabWidget>(&f, "SSTab1");
    tabs->setCurrentIndex(1);
    qft::ClickBox(qft::Child<QCheckBox>(&f, "CielChk_2"));
    qft::ClickBox(qft::Child<QCheckBox>(&f, "CielChk_4"));
    // Each list under its heading, every row chosen.
    const struct {
        const char* list;
        const char* head;
        int rows;
        int line;   // GNRL line of the heading
    } lists[] = {{"StrucList", "StrucListHead", 3, 783}, {"LstCol", "LstColHead", 2, 780},
                 {"LstFoot", "LstFootHead", 2, 785}, {"LstFCol", "LstFColHead", 2, 1411}};
    qft::Shot(&f, QStringLiteral("SteelQnt_slab_defaults"));
    tabs->setCurrentIndex(2);
    qft::ClickBox(qft::Child<QCheckBox>(&f, "FootChk_2"));
    qft::ClickBox(qft::Child<QCheckBox>(&f, "FootChk_3"));
    qft::Shot(&f, QStringLiteral("SteelQnt_foundation_defaults"));
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        auto* list = qft::Child<QListWidget>(&f, l.list);
        EXPECT_EQ(list->count(), l.rows);
        EXPECT_EQ(list->selectedItems().size(), l.rows);
        EXPECT_EQ(qft::Child<QLabel>(&f, l.head)->text(), GnrlText(l.line));
        EXPECT_FALSE(GnrlText(l.line).isEmpty());
    }
    // The round-up box has its own caption.
    auto* step = qft::Child<QLabel>(&f, "RoundupLbl");
    EXPECT_EQ(step->buddy(), qft::Child<QLineEdit>(&f, "RoundupTxt"));
    EXPECT_EQ(step->text(), GnrlText(1415));
    EXPECT_TRUE(step->text().contains(QStringLiteral("(cm)")));
    int viewers = 0;
    AnswerFile("ALL.TXT", &viewers);
    f.mainOk();
    EXPECT_EQ(viewers, 1);
    ASSERT_EQ(f.lastRequests().size(), 3u);
    const std::string t = text("ALL.TXT");
    // Factory catalogue: 8 mm 0.40, 12 mm 0.89, 16 mm 1.58 kg/m; weight = count x kg/m x length / 100.
    float kg8 = 0, kg12 = 0, kg16 = 0;
    for (const tables::RoundBarRecord& r : tables::FactoryRoundBars()) {
        if (r.Diameter == 8) kg8 = r.Weight;
        if (r.Diameter == 12) kg12 = r.Weight;
        if (r.Diameter == 16) kg16 = r.Weight;
    }
    ASSERT_FLOAT_EQ(kg8, 0.40f);
    ASSERT_FLOAT_EQ(kg12, 0.89f);
    ASSERT_FLOAT_EQ(kg16, 1.58f);
    // Extra: 2 x 0.40 x 1 = 0.8. Slab: B1 15.8 + B2 10.68 + B3 4.8 + C1 22.12 + C2 18.69 = 72.09. Foundation:
    // F1 17.8 + F2 31.6 + N1 5.34 + N2 9.48 = 64.22. Totals print cut to one decimal.
    EXPECT_EQ(TotalAfter(t, "Total General items"), QStringLiteral("0.8"));
    EXPECT_EQ(TotalAfter(t, "Total  GROUND"), QStringLiteral("72.0"));
    EXPECT_EQ(TotalAfter(t, "Total Foundation"), QStringLiteral("64.2"));
    EXPECT_NEAR(f.lastResult().total, 0.8 + 72.09 + 64.22, 1e-3);
    // Each report says what it holds.
    const std::string holds = GnrlText(1410).toStdString();
    EXPECT_NE(t.find("\r\n" + holds + " Extra items of the project\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\r\n" + std::string(holds.size() + 1, ' ') + "Beams: B1, B2, B3\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Column groups: C1, C2\r\n"), std::string::npos);
    EXPECT_NE(t.find("Footing groups: F1, F2\r\n"), std::string::npos);
    EXPECT_NE(t.find("Column groups: N1, N2\r\n"), std::string::npos);
    // Every bar mark is in it.
    for (int bar = 1; bar <= 10; ++bar) {
        char mark[16];
        std::snprintf(mark, sizeof mark, "\r\n %4d ", bar);
        EXPECT_NE(t.find(mark), std::string::npos) << bar;
    }
    f.close();
}

// Since every tab's ticks count, leaving a tab takes nothing from the others: the slab chosen stays chosen when
// the user comes back to its tab, and leaving a tab whose boxes "All kinds" ticked unticks that tab's boxes only.
TEST_F(SteelQntForm, LeavingATabKeepsWhatTheOtherTabsHold)
{
    withSlabs();
    SteelQnt f;
    ASSERT_TRUE(f.prepare());
    f.show();
    auto* tabs = qft::Child<QTabWidget>(&f, "SSTab1");
    tabs->setCurrentIndex(1);
    qft::Child<QListWidget>(&f, "CielList")->setCurrentRow(1);   // FIRST
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(qft::Child<QListWidget>(&f, "CielList")->currentRow(), 1);
    // All kinds on the extra items tab, then away: the extra boxes are unticked, the others keep their ticks.
    tabs->setCurrentIndex(0);
    qft::ClickBox(qft::Child<QCheckBox>(&f, "AllItemschk"));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(qft::Child<QCheckBox>(&f, QStringLiteral("ExtraChk_%1").arg(i).toLatin1().constData())->isChecked());
    tabs->setCurrentIndex(2);
    for (int i = 1; i <= 4; ++i) {
        auto* b = qft::Child<QCheckBox>(&f, QStringLiteral("ExtraChk_%1").arg(i).toLatin1().constData());
        EXPECT_FALSE(b->isChecked()) << i;
        EXPECT_TRUE(b->isEnabled()) << i;
    }
    EXPECT_TRUE(qft::Child<QCheckBox>(&f, "CielChk_1")->isChecked());
    EXPECT_TRUE(qft::Child<QCheckBox>(&f, "FootChk_1")->isChecked());
    // OK from the foundation tab reports the slab chosen on the slab tab.
    int viewers = 0;
    AnswerFile("KEPT.TXT", &viewers);
    f.mainOk();
    EXPECT_EQ(viewers, 1);
    ASSERT_EQ(f.lastRequests().size(), 2u);
    EXPECT_EQ(f.lastRequests()[0].mode, 2);
    EXPECT_EQ(f.lastRequests()[0].slabName, "FIRST");
    EXPECT_EQ(f.lastRequests()[1].mode, 3);
    f.close();
}

TEST_F(SteelQntForm, AllStructuresSelectsAndLocksTheListAndUntickingLeavesTheFirstRow)
{
    withSlabs();
    SteelQnt f;
    ASSERT_TRUE(f.prepare());
    f.show();
    qft::Child<QTabWidget>(&f, "SSTab1")->setCurrentIndex(1);
    qft::ClickBox(qft::Child<QCheckBox>(&f, "CielChk_2"));
    auto* list = qft::Child<QListWidget>(&f, "StrucList");
    auto* all = qft::Child<QCheckBox>(&f, "AllStrucchk");
    qft::ClickBox(all);
    EXPECT_EQ(list->selectedItems().size(), 3);
    EXPECT_FALSE(list->isEnabled());
    qft::ClickBox(all);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 0);
    EXPECT_TRUE(list->isEnabled());
    // Choosing the other slab refills the lists (it has no beams).
    qft::Child<QListWidget>(&f, "CielList")->setCurrentRow(1);
    EXPECT_EQ(list->count(), 0);
    f.close();
}

TEST_F(SteelQntForm, ASlabReportWithoutSlabsAndAFileThatCannotBeOpenedAreTold)
{
    put(0, 0, 0, 1, 4, 12, 350);
    platform::ui::ScopedMessageAnswers answers;
    {
        SteelQnt f;
        ASSERT_TRUE(f.prepare());
        // Only the slab level asked for (the other tabs' ticks count too).
        qft::ClickBox(qft::Child<QCheckBox>(&f, "ExtraChk_1"));
        qft::ClickBox(qft::Child<QCheckBox>(&f, "FootChk_1"));
        qft::Child<QTabWidget>(&f, "SSTab1")->setCurrentIndex(1);
        f.mainOk();   // no slab: told, nothing asked
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts().front().contains(QStringLiteral("no slab")));
        // The extra items still report without slabs; a name that is a folder cannot be opened.
        std::filesystem::create_directories(state::Project.Path + "/BUSY.TXT");
        qft::Child<QTabWidget>(&f, "SSTab1")->setCurrentIndex(0);
        qft::ClickBox(qft::Child<QCheckBox>(&f, "ExtraChk_1"));
        AnswerFile("BUSY.TXT", nullptr);
        f.mainOk();
        ASSERT_EQ(answers.texts().size(), 2);
        EXPECT_TRUE(answers.texts().back().contains(QStringLiteral("could not be opened")));
    }
    // Without a bar catalogue the window does not come up.
    std::filesystem::remove(state::Program.GeneralPath() + "/ROUNDBAR.DAT");
    SteelQnt g;
    EXPECT_FALSE(g.prepare());
}

// The report is written but the viewer cannot show it: the user hears which file, and the file is kept.
TEST_F(SteelQntForm, AReportTheViewerCannotShowIsTold)
{
    put(0, 0, 0, 1, 4, 12, 350);
    std::filesystem::create_directories(state::Project.Path + "/TMP.REC");   // a folder where the viewer makes its line file
    platform::ui::ScopedMessageAnswers answers;
    SteelQnt f;
    ASSERT_TRUE(f.prepare());
    qft::Child<QTabWidget>(&f, "SSTab1")->setCurrentIndex(0);
    AnswerFile("EXTRA.TXT", nullptr);
    f.mainOk();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_FALSE(GnrlText(1408).isEmpty());
    EXPECT_EQ(answers.texts().front(), GnrlText(1408) + " " + QString::fromStdString(state::Project.Path + "/EXTRA.TXT"));
    EXPECT_FALSE(text("EXTRA.TXT").empty());
}

TEST(SteelQntWalk, SteelReportsFromTheQuantitiesMenu)
{
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    mwt::Messages messages;
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    {
        // One extra item and two rows of the first slab's general items, so that both reports print.
        IronStore store(a);
        ASSERT_TRUE(store.ok());
        auto make = [](int kind, int slab, int element, int bar, float qty, float dia, float len, const char* text) {
            SteelRow r = BarRow(kind, slab, element, bar, qty, dia, len, text);
            r.General = static_cast<int16_t>(slab == 0 ? 1 : 2);
            r.Shape = 1;
            return r;
        };
        ASSERT_TRUE(store.upsert(make(0, 0, 0, 901, 4, 12, 350, "Walk report bars")));
        ASSERT_TRUE(store.upsert(make(0, 1, 0, 902, 2, 12, 341, "Walk slab a")));
        ASSERT_TRUE(store.upsert(make(0, 1, 0, 903, 3, 12, 350, "Walk slab b")));
    }
    QuantityReportLines expected;
    // The extra item with its weight, 4 x 0.89 x 350 / 100 = 12.46 with the factory catalogue's 0.89 kg/m, cut
    // to 12.4.
    expected.extra = {QStringLiteral("\r\n  901 Walk report bars     "), QStringLiteral("   12.0   350.0   12.4\r\n")};
    // The slab summary: 341 and 350 both fall on 350 with a step of 10: one line of 5 bars, 5 x 0.89 x 350 / 100
    // = 15.575, cut to 15.5.
    expected.summary = {QStringLiteral("     5     12.0   350.0   15.5\r\n")};
    expected.notInSummary = {QStringLiteral("341.0")};
    WalkQuantityReports(main, QString::fromStdString(a), expected);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
    CloseIronMdb();
}

} // namespace
