// The column group report window with its real widgets: the slab and neck modes from the Reports menu, the list
// of live groups with the preview of the chosen group, the "all" box, a group that is not designed, a report
// file that cannot be written, and the report of a group designed on the engineer's road, read by outside
// readers as RTF and printed to a PDF file with sections 3 and 4 on one page.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/project_fixture.h"
#include "tests/engine/report_picture_fit.h"
#include "tests/forms/report_tools.h"
#include "tests/forms/walk_column_groups.h"
#include "tests/forms/walk_column_report.h"
#include "tests/forms/walk_columns.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "columns/forms/ClGrpRpt.h"
#include "columns/report/ColumnReport.h"
#include "platform/PainterPrinter.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/SystemPrinter.h"
#include "quantities/SteelQuantities.h"
#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "structure/ColumnSettings.h"
#include "tables/ReferenceRecords.h"
#include "state/Project.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace mwt;
using columns::ColumnGroupRecord;

namespace {

using reporttools::RunTool;
using reporttools::Tool;

void WriteCatalogue(const std::string& path)
{
    std::string bytes;
    for (float d : {10.f, 12.f, 14.f, 16.f, 18.f, 20.f, 22.f, 25.f}) {
        tables::RoundBarRecord r;
        r.Diameter = d;
        for (int n = 1; n <= 9; ++n) r.Area[std::size_t(n - 1)] = float(3.14159265 * d * d / 400 * n);
        platform::Record rec = r.Encode();
        bytes.append(reinterpret_cast<const char*>(rec.bytes().data()), rec.size());
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the catalogue is complete when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds one group record in memory; nothing is written until writeGroups. C, D and E are filled
// whatever the shape, so a circle also carries dimensions that the window has to hide by shape,
// not because they are zero.
ColumnGroupRecord Group(const std::string& name, int shape, float a, float b, bool designed, bool live = true)
{
    ColumnGroupRecord g;
    g.Flag = live ? "1" : "0";
    g.GroupName = name;
    // The reset comes before the settings, the dimensions, Designed and Pd, so the values given
    // here have the last word. Flag and name are set before it, and the tests rely on both still
    // being there afterwards.
    columns::ResetGroupRecord(g);
    g.GroupSettings = structure::ColumnFactoryDefaults(1);
    g.Shape = int16_t(shape);
    g.DimA = a;
    g.DimB = b;
    g.DimC = 15;
    g.DimD = 20;
    g.DimE = 10;
    // Designed holds -1 for yes and 0 for no, not 1 and 0.
    g.Designed = designed ? -1 : 0;
    g.Pd = 150000;
    return g;
}

// Keeps a main window open on a temporary project for the length of one test. The tests write
// group files straight into the project folder and then open the report window from the menu or
// directly.
class ColumnReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures are in place before the project is opened, so whatever is read from that
        // folder during opening or reporting finds them.
        fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
                 fs::copy_options::recursive);
        mwt::OpenProjectOnGround(program, projects, a, main);
    }
    void TearDown() override
    {
        // The responder is shared by the whole process, so it is cleared here. The main window
        // then goes while the temporary folders and the message collector still exist, since those
        // members are destroyed after TearDown.
        platform::ui::SetPrinterResponder(nullptr);
        main.reset();
        quantities::CloseIronMdb();
    }
    // Replaces the file with the given records back to back. A group's record number is therefore
    // its place counted from 1, and a group that is not live still takes up a number.
    void writeGroups(const std::string& path, const std::vector<ColumnGroupRecord>& gs)
    {
        std::string bytes;
        for (const auto& g : gs) {
            const platform::Record r = g.toRecord();
            bytes.append(r.bytes().begin(), r.bytes().end());
        }
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string a;
    std::unique_ptr<app::forms::MdiQEZ> main;
    // Collects the texts the program would show, in order. The tests clear texts before a step
    // when they want to check that step's messages alone.
    Messages messages;
};

} // namespace

TEST_F(ColumnReportWindow, NeckModeListsLiveGroupsPreviewsTheChosenOneAndTicksAll)
{
    // The middle record is not live, so list row and record number part ways: rows 0 and 1 must
    // stand for records 1 and 3.
    writeGroups(a + "/FCOLSGRP.DAT", {Group("N1", 3, 40, 60, true), Group("GONE", 1, 1, 1, true, false),
                                      Group("N3", 2, 32.5f, 0, false)});
    int help = 0;
    QString title;
    // The handler is registered before the menu click that opens the window. It writes to help and
    // title by reference, because the window is closed by the time those two are checked.
    qft::OnDialog("ClGrpRpt", [&](QDialog* d) {
        auto* w = qobject_cast<columns::forms::ClGrpRpt*>(d);
        ASSERT_NE(w, nullptr);
        help = d->property("helpContext").toInt();
        title = d->windowTitle();
        QListWidget* list = w->groupList();
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 1);
        EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 3);
        // The first group is chosen and shown at once: a tee, five rows.
        EXPECT_EQ(w->groupRecordNo(), 1);
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE(qft::Child<QLabel>(d, QStringLiteral("ClshpTxtLbl_%1").arg(k).toLatin1().constData())->isVisibleTo(d)) << k;
        EXPECT_EQ(qft::Child<QLabel>(d, "ClshpTxtLbl_1")->text(), "40");
        // Neck mode names the report with Ft and no slab name. In slab mode the same place holds
        // the slab, as in GROUND_ClGrp_G1.rtf.
        EXPECT_EQ(w->rtfFilePath(), a + "/TMPDIR/FtClGrp_N1.rtf");
        EXPECT_EQ(w->notesFilePath(), a + "/FClGrpRp.txt");
        EXPECT_EQ(qft::Child<QLabel>(d, "LblReptxt")->text().toStdString(), a + "/FClGrpRp.txt");
        QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
        d->grab().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/column_report_window_necks.png")));
        // A circle: the a row only, 32.5 as typed.
        list->setCurrentRow(1);
        EXPECT_EQ(w->groupRecordNo(), 3);
        EXPECT_EQ(qft::Child<QLabel>(d, "ClshpTxtLbl_1")->text(), "32.5");
        EXPECT_FALSE(qft::Child<QLabel>(d, "ClshpTxtLbl_2")->isVisibleTo(d));
        // "All" ticks and locks the five boxes; cleared, it frees them and clears the sections.
        auto* all = qft::Child<QCheckBox>(d, "Chk_6");
        QTest::mouseClick(all, Qt::LeftButton);
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(w->sections()[std::size_t(k)]) << k;
        EXPECT_FALSE(qft::Child<QCheckBox>(d, "Chk_3")->isEnabled());
        QTest::mouseClick(all, Qt::LeftButton);
        for (int k = 1; k <= 5; ++k) EXPECT_FALSE(w->sections()[std::size_t(k)]) << k;
        EXPECT_TRUE(qft::Child<QCheckBox>(d, "Chk_3")->isEnabled());
        // A group that is not designed: OK writes nothing and Edit File finds no report.
        QTest::mouseClick(all, Qt::LeftButton);
        // The third click on "All" has just ticked the five sections again, so the missing file is
        // due to the group having Designed 0 and not to an empty choice of sections.
        QTest::mouseClick(qft::Child<QPushButton>(d, "CmdOK"), Qt::LeftButton);
        EXPECT_FALSE(fs::exists(a + "/TMPDIR/FtClGrp_N3.rtf"));
        messages.texts.clear();
        QTest::mouseClick(qft::Child<QPushButton>(d, "CmdViewRtfFile"), Qt::LeftButton);
        EXPECT_EQ(messages.texts, QStringList{"Sorry, no file is prepared yet !"});
        QTest::mouseClick(qft::Child<QPushButton>(d, "Cmdexit"), Qt::LeftButton);
    });
    // If the window did not open, the handler would not run, and help would stay 0 and title
    // empty; the two checks below would then fail.
    main->MenuClick(QStringLiteral("Menu8"), 2);
    QApplication::processEvents();
    EXPECT_EQ(help, 93);
    EXPECT_EQ(title, "Column group report");
}

TEST_F(ColumnReportWindow, SlabModeNeedsGroupsAndReportsAFileThatCannotBeWritten)
{
    // No group file: the window does not open, and says nothing.
    {
        // This window lives in its own block, so it is gone before the group file is written and
        // cannot influence the one prepared next.
        columns::forms::ClGrpRpt none;
        EXPECT_FALSE(none.prepare(0));
        EXPECT_TRUE(messages.texts.isEmpty());
    }
    // Slab mode reads COLSGRP with the slab number as extension, here 1 for GROUND; neck mode
    // reads FCOLSGRP.DAT.
    writeGroups(a + "/COLSGRP.1", {Group("G1", 1, 40, 60, true)});
    columns::forms::ClGrpRpt w;
    ASSERT_TRUE(w.prepare(0));
    EXPECT_EQ(w.property("helpContext").toInt(), 92);
    EXPECT_EQ(w.rtfFilePath(), a + "/TMPDIR/GROUND_ClGrp_G1.rtf");
    EXPECT_EQ(w.sheetFilePath(), a + "/TMPDIR/GROUND_ClGrp_G1.Analy");
    // The report's place is taken by a folder with something in it: the failure is told, no editor opens.
    fs::create_directories(a + "/TMPDIR/GROUND_ClGrp_G1.rtf/x");
    bool editorOpened = false;
    // This handler is still waiting after the first ok(), which opens no editor, and serves the
    // second one. The third ok() gets a handler of its own.
    qft::OnDialog("frmEdit", [&](QDialog* e) {
        editorOpened = true;
        e->reject();
    });
    w.tick(1, true);
    messages.texts.clear();
    w.ok();
    EXPECT_FALSE(editorOpened);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("The report file could not be written:")) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains("GROUND_ClGrp_G1.rtf"));
    // An older report of the same name is replaced by the new one.
    fs::remove_all(a + "/TMPDIR/GROUND_ClGrp_G1.rtf");
    // The old text is a marker: if the new report were appended or not written at all, OLD REPORT
    // would still be found in the plain text.
    std::ofstream(a + "/TMPDIR/GROUND_ClGrp_G1.rtf") << "{\\rtf1 OLD REPORT}";
    messages.texts.clear();
    w.ok();
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(messages.texts.isEmpty());
    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(a + "/TMPDIR/GROUND_ClGrp_G1.rtf", doc));
    EXPECT_FALSE(doc.plainText().contains("OLD REPORT"));
    EXPECT_TRUE(doc.plainText().contains("Company"));
    // A notes file that cannot be read cuts section 2 short with a message naming it; section 3 still comes.
    fs::create_directories(a + "/ClGrpRp.txt");
    w.tick(1, false);
    w.tick(2, true);
    w.tick(3, true);
    messages.texts.clear();
    qft::OnDialog("frmEdit", [](QDialog* e) { e->reject(); });
    w.ok();
    EXPECT_EQ(messages.texts, QStringList{"This part of the report could not be completed: General data"});
    ASSERT_TRUE(shell::rtf::LoadFile(a + "/TMPDIR/GROUND_ClGrp_G1.rtf", doc));
    EXPECT_TRUE(doc.plainText().contains("COLUMN GROUP - SECTION AND LOADS"));
}

// Goes from an empty project to a printed report in one run. The order matters: slab and settings
// first, then the walks through columns, groups and report, and last the checks on the files those
// walks left behind.
TEST(ColumnReportWalk, ADesignedGroupReportedAsRtfAndPrintedFromTheReportsMenu)
{
    ProgramFolder program;
    fs::copy(fs::path(VELQO_SOURCE_DIR) / "data" / "Pictures", fs::path(program.path()) / "Pictures",
             fs::copy_options::recursive);
    fs::create_directories(program.path("GENERAL"));
    WriteCatalogue(program.general("ROUNDBAR.DAT"));
    testsupport::TempFolder projects;
    const std::string a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
    // The last project is noted before the main window is built, because the window opens that
    // project on its own; the check on Project.Path confirms it.
    program.writeLastProject(projects.path(), "A.prj");
    app::forms::MdiQEZ main;
    ASSERT_EQ(state::Project.Path, a);
    Messages messages;
    // The timer is stopped so that it cannot fire while the walks process events.
    program.closeProjectData.timer.stop();
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    // The factory settings are written when no program settings exist yet; a file that is already
    // there stays as it is.
    if (!fs::exists(program.general("COLSSET.DAT")))
        structure::WriteProgramColumnSettings(program.path("GENERAL"), structure::ColumnFactoryDefaults(1));
    // The three walks share the project folder and keep this order, since the report window does
    // not open without a group file and writes no report for a group that is not designed.
    WalkColumns(main, QString::fromStdString(a));
    WalkColumnGroups(main, QString::fromStdString(a));
    WalkColumnReport(main, QString::fromStdString(a));

    const std::vector<ColumnGroupRecord> groups = columns::ReadGroups(a + "/COLSGRP.1");
    ASSERT_FALSE(groups.empty());
    // The name is trimmed because it becomes part of a file name, where padding blanks would lead
    // to a different path.
    const std::string group = platform::Trim(groups[0].GroupName);
    const std::string rtfPath = columns::report::GroupFilePath(a, "GROUND", group, false, ".rtf");
    const QString in = QString::fromStdString(rtfPath);
    EXPECT_GE(picturefit::ExpectRtfPicturesFit(rtfPath), 1);

    // Outside readers open the RTF report.
    const QString unrtf = Tool("unrtf");
    // The outside readers are optional. On a machine without the tool its checks are passed over
    // and the test goes on.
    if (!unrtf.isEmpty()) {
        const QString txt = RunTool(unrtf, {"--text", in}, QString::fromStdString(projects.path()));
        EXPECT_TRUE(txt.contains("COLUMN GROUP - SECTION AND LOADS")) << txt.left(400).toStdString();
        EXPECT_TRUE(txt.contains("COLUMN GROUP - REINFORCEMENT"));
        EXPECT_TRUE(txt.contains("Calculation sheet ..."));
    }
    QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) office = Tool("libreoffice");
    if (!office.isEmpty()) {
        const QString outDir = QString::fromStdString(projects.path());
        // A profile inside the temporary folder keeps this run apart from a LibreOffice the user
        // may have open. The folder path starts with a slash, so the address comes out with three
        // slashes after "file:".
        const QString profile = "-env:UserInstallation=file://" + outDir + "/lo-profile";
        RunTool(office, {profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outDir, in});
        const std::string txt = projects.read("GROUND_ClGrp_" + group + ".txt");
        EXPECT_NE(txt.find("COLUMN GROUP - SECTION AND LOADS"), std::string::npos) << txt.substr(0, 400);
        EXPECT_NE(txt.find("Bars per layer"), std::string::npos);
        EXPECT_NE(txt.find("Calculation sheet ..."), std::string::npos);
    }

    // The printed report, to a PDF file: sections 3 and 4 on one page.
    const std::string pdfPath = projects.file("printed.pdf");
    // Stands in for the printer choice and hands back a printer that writes to the PDF file. It
    // holds pdfPath by reference, so it is cleared below while that string still exists.
    platform::ui::SetPrinterResponder([&](const platform::ui::ReportPrinterRequest&) -> std::unique_ptr<platform::Printer> {
        return std::make_unique<platform::PdfPrinter>(pdfPath);
    });
    {
        columns::forms::ClGrpRpt w;
        ASSERT_TRUE(w.prepare(0));
        // Number 6 is the "All" box, so the printed report has the five sections that pages are
        // checked for below.
        w.tick(6, true);
        qft::Child<QRadioButton>(&w, "OptPrint_2")->setChecked(true);
        w.ok();
    }
    platform::ui::SetPrinterResponder(nullptr);
    const QString pdftotext = Tool("pdftotext");
    if (!pdftotext.isEmpty()) {
        const QString txt = RunTool(pdftotext, {"-layout", QString::fromStdString(pdfPath), "-"});
        // pdftotext ends a page with a form feed, so the split gives one entry per page, with the
        // first page at index 0.
        const QStringList pages = txt.split('\f');
        // Stays -1 when no page holds both headings. The expected 1 means that sections 3 and 4
        // share the second page.
        int both = -1;
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains("COLUMN GROUP - SECTION AND LOADS") && pages[i].contains("COLUMN GROUP - REINFORCEMENT"))
                both = i;
        EXPECT_EQ(both, 1) << txt.left(2000).toStdString();
        EXPECT_TRUE(pages.value(0).contains("General data"));
        EXPECT_TRUE(txt.contains("Calculation sheet ..."));
    }
    for (const QString& t : messages.texts) std::cout << t.toStdString() << "\n";
    // There is no fixture here whose TearDown would close this database, so the test does it
    // itself.
    quantities::CloseIronMdb();
}
