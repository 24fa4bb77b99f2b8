// The foundation report window from the Reports menu: footing groups of every type designed by the footing
// design on a temporary project, their previews, the RTF report opened in the editor and read by unrtf and
// LibreOffice, and the printed report as a PDF read by pdftotext.
#include "tests/engine/foundations_fixture.h"
#include "tests/engine/report_picture_fit.h"
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/report_tools.h"
#include "tests/forms/walk_foundation_report.h"

#include "foundations/FootingDriver.h"
#include "foundations/FootingGroups.h"
#include "foundations/forms/FtRpt.h"
#include "foundations/report/FootingReport.h"
#include "platform/Errors.h"
#include "platform/PainterPrinter.h"
#include "platform/ui/SystemPrinter.h"
#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>

using app::forms::MdiQEZ;

using namespace foundations;

namespace {

using footingtest::Catalogue;

FootingGroupRecord Group(const std::string& name, int type, float pileType = 1)
{
    FootingGroupRecord g = FootingGroupRecord::decode(platform::Record(FootingGroupLength));
    g.UsedFlag = "1";
    g.GroupName = name;
    g.FootingType = static_cast<int16_t>(type);
    g.Repetitions = 2;
    ClearFootingGroup(g);
    g.Settings = footingtest::Settings(pileType);
    for (std::size_t k = 0; k < 2; ++k) {
        g.ColumnShapes[k] = static_cast<int16_t>(k == 0 ? 1 : 2);
        g.ColumnDimA[k] = 40;
        g.ColumnDimB[k] = 40;
    }
    g.Pu = 150;
    return g;
}

// Four designed groups: isolated, combined, pile with cap and pile without cap.
void MakeDesignedGroups(const std::string& project)
{
    FootingGroupRecord comb = Group("COMB", 2);
    comb.Pu = 60;
    comb.MuxPu2 = 90;
    comb.Cx1 = 50;
    comb.Cx2 = 450;
    comb.Settings.BearingCapacity = 2;
    std::vector<FootingGroupRecord> groups{Group("ISO", 1), comb, Group("PILECAP", 3, 1), Group("PILE", 3, 2)};
    std::string bytes;
    for (const auto& g : groups) {
        const platform::Record r = g.toRecord();
        bytes.append(r.bytes().begin(), r.bytes().end());
    }
    std::filesystem::create_directories(project + "/TMPDIR");
    std::ofstream(project + "/FootsGRP.Dat", std::ios::binary) << bytes;
    const FootingDriverResult r = DesignFootingGroups(project, 1, 0, Catalogue(), 0);
    ASSERT_EQ(r.result, 0) << r.message;
    ASSERT_EQ(r.designed, 4);
}

// The current slab GROUND of the open project, and the four designed groups.
void GroundWithDesignedGroups()
{
    ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    MakeDesignedGroups(state::Project.Path);
}

using reporttools::RunTool;
using reporttools::Tool;

struct Project {
    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string path;
    Project()
    {
        std::filesystem::copy(std::filesystem::path(VELQO_SOURCE_DIR) / "data" / "Pictures",
                              std::filesystem::path(program.path()) / "Pictures",
                              std::filesystem::copy_options::recursive);
        path = program.makeProject(projects.path(), "F.prj", "", 1, "Footings");
        program.writeLastProject(projects.path(), "F.prj");
    }
};

// The report window opened on GROUND's four designed groups of a fresh project; beforeOpening runs once the
// groups are designed, before the window is built.
struct ReportOnDesignedGroups {
    Project p;
    MdiQEZ main;
    mwt::Messages messages;
    std::unique_ptr<foundations::forms::FtRpt> window;
    void open(const std::function<void()>& beforeOpening = {})
    {
        p.program.closeProjectData.timer.stop();
        ASSERT_NO_FATAL_FAILURE(GroundWithDesignedGroups());
        if (beforeOpening) beforeOpening();
        window = std::make_unique<foundations::forms::FtRpt>(&main);
        window->listReportGroups();
        window->show();
    }
};

} // namespace

TEST(WalkFoundationReport, AllSectionsToAnRtfFileFromTheReportsMenu)
{
    Project p;
    MdiQEZ main;
    ASSERT_EQ(state::Project.Path, p.path);
    mwt::Messages messages;
    p.program.closeProjectData.timer.stop();
    ASSERT_NO_FATAL_FAILURE(GroundWithDesignedGroups());
    WalkFoundationReport(main, QString::fromStdString(p.path));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

// Without a current slab the window is not built: the message asks for a slab.
TEST(FoundationReportWindow, NoCurrentSlabGivesTheMessageAndNoWindow)
{
    Project p;
    MdiQEZ main;
    mwt::Messages messages;
    p.program.closeProjectData.timer.stop();
    state::Project.SlabName = "   ";
    state::Project.SlabNo = 1;
    main.MenuClick(QStringLiteral("Menu8"), 3);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0].toStdString(), state::Prompts.Global[78]);
}

// Each type: the preview, the RTF report (opened in the editor, read by unrtf and LibreOffice) and the printed
// report as a PDF (read by pdftotext).
TEST(FoundationReportWindow, EveryTypeToRtfAndPdfReadByOutsideReaders)
{
    ReportOnDesignedGroups r;
    ASSERT_NO_FATAL_FAILURE(r.open());
    auto& w = *r.window;
    auto& messages = r.messages;
    const Project& p = r.p;
    auto* list = qft::Child<QListWidget>(&w, "Grp_List");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("ISO").leftJustified(20));
    qft::ClickBox(qft::Child<QCheckBox>(&w, "Chk_6"));
    const char* names[4] = {"ISO", "COMB", "PILECAP", "PILE"};
    QStringList rtfFiles, pdfFiles;
    for (int row = 0; row < 4; ++row) {
        list->setCurrentRow(row);
        EXPECT_EQ(w.groupRecNo(), row + 1);
        EXPECT_EQ(w.groupName(), names[row]);
        EXPECT_EQ(qft::Child<QLabel>(&w, "ClShpLbl_7")->isVisibleTo(&w), row == 1) << row;
        qft::Shot(&w, QStringLiteral("foundation_report_%1").arg(names[row]));

        bool editor = false;
        qft::OnDialog("frmEdit", [&, row](QDialog* e) {
            editor = true;
            if (row == 0) qft::Shot(e, QStringLiteral("foundation_report_rtf_in_editor"));
            e->done(0);
        });
        qft::Child<QRadioButton>(&w, "OptPrint_1")->setChecked(true);
        QTest::mouseClick(qft::Child<QPushButton>(&w, "CmdOK"), Qt::LeftButton);
        EXPECT_TRUE(editor) << names[row];
        const std::string rtfPath = platform::ResolvePath(report::ReportRtfPath(state::Project.Path, names[row]));
        ASSERT_TRUE(platform::FileExists(rtfPath)) << rtfPath;
        EXPECT_GE(picturefit::ExpectRtfPicturesFit(rtfPath), 2) << names[row];
        rtfFiles << QString::fromStdString(rtfPath);

        const std::string pdf = p.projects.file(std::string(names[row]) + ".pdf");
        platform::ui::SetPrinterResponder([pdf](const platform::ui::ReportPrinterRequest&) -> std::unique_ptr<platform::Printer> {
            return std::make_unique<platform::PdfPrinter>(pdf);
        });
        qft::Child<QRadioButton>(&w, "OptPrint_2")->setChecked(true);
        QTest::mouseClick(qft::Child<QPushButton>(&w, "CmdOK"), Qt::LeftButton);
        platform::ui::SetPrinterResponder(nullptr);
        ASSERT_TRUE(platform::FileExists(pdf)) << pdf;
        pdfFiles << QString::fromStdString(pdf);
        QDir().mkpath(VELQO_ARTIFACT_DIR);
        QFile::remove((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/foundation_report_%1.pdf")).arg(names[row]));
        QFile::copy(QString::fromStdString(pdf), (QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/foundation_report_%1.pdf")).arg(names[row]));
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();

    const QString unrtf = Tool("unrtf"), pdftotext = Tool("pdftotext");
    QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) office = Tool("soffice");
    ASSERT_FALSE(unrtf.isEmpty() || pdftotext.isEmpty() || office.isEmpty());
    const QString outDir = QString::fromStdString(p.projects.file("out"));
    QDir().mkpath(outDir);   // unrtf leaves the pictures it meets in its working folder
    const QString profile = "-env:UserInstallation=file://" + outDir + "/profile";
    RunTool(office, QStringList{profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outDir} + rtfFiles);
    RunTool(office, QStringList{profile, "--headless", "--convert-to", "pdf", "--outdir", outDir} + rtfFiles);
    for (int row = 0; row < 4; ++row) {
        const QString name = QString::fromLatin1(names[row]);
        const QString viaUnrtf = RunTool(unrtf, {"--text", rtfFiles[row]}, outDir);
        EXPECT_TRUE(viaUnrtf.contains("FOOTING GROUP - DIMENSIONS AND LOADS")) << names[row];
        QFile txt(outDir + "/FtGrp_" + name + ".txt");
        ASSERT_TRUE(txt.open(QIODevice::ReadOnly)) << names[row];
        const QString text = QString::fromUtf8(txt.readAll());
        EXPECT_TRUE(text.contains("FOOTING GROUP - REINFORCEMENT")) << names[row];
        EXPECT_TRUE(text.contains(name + " - ")) << names[row];
        EXPECT_GT(QFileInfo(outDir + "/FtGrp_" + name + ".pdf").size(), 1000) << names[row];
        EXPECT_GE(picturefit::ExpectPdfImagesFit(outDir + "/FtGrp_" + name + ".pdf", outDir + "/fit" + name), 2)
            << names[row];
        const QString printed = RunTool(pdftotext, {"-layout", pdfFiles[row], "-"});
        EXPECT_TRUE(printed.contains("FOOTING GROUP - DIMENSIONS AND LOADS")) << names[row];
        EXPECT_TRUE(printed.contains("FOOTING GROUP - REINFORCEMENT")) << names[row];
        EXPECT_TRUE(printed.contains("Calculation sheet ...")) << names[row];
    }
}

namespace {

// Closes the editor whenever it opens and notes that it did.
struct EditorWatch {
    QTimer timer;
    bool opened = false;
    EditorWatch()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("frmEdit")) return;
            opened = true;
            d->done(0);
        });
        timer.start(5);
    }
};

// A printer that refuses pictures: each picture raises a printer error. The texts it was given are kept
// outside it, since the window lets go of its printer once the report is printed.
class PictureRefusingPrinter : public platform::RecordingPrinter {
public:
    explicit PictureRefusingPrinter(std::vector<std::string>& texts) : texts_(texts) {}

protected:
    void deviceText(double x, double y, std::string_view text, int codePage, const platform::PrinterFont& font,
                    platform::Color color) override
    {
        texts_.emplace_back(text);
        platform::RecordingPrinter::deviceText(x, y, text, codePage, font, color);
    }
    void deviceImage(const QImage&, double, double, double, double) override
    {
        throw platform::RuntimeError(platform::ErrPrinter, "Printer error");
    }

private:
    std::vector<std::string>& texts_;
};

bool Printed(const std::vector<std::string>& texts, const std::string& piece)
{
    for (const std::string& t : texts)
        if (t.find(piece) != std::string::npos) return true;
    return false;
}

} // namespace

// A report file that cannot be written: the user is told, with the file, and Edit File then opens no report
// (neither a folder in the report's place nor the report of an earlier run).
TEST(FoundationReportWindow, ReportThatCannotBeSavedIsToldAndEditFileOpensNoStaleReport)
{
    enum Block { FolderInItsPlace, TemporaryBlocked, TemporaryFolderIsAFile };
    const struct {
        const char* what;
        Block block;
    } cases[] = {
        {"a folder where the report goes", FolderInItsPlace},
        {"an earlier report, its replacement cannot be written", TemporaryBlocked},
        {"the temporary folder is a file", TemporaryFolderIsAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportOnDesignedGroups r;
        ASSERT_NO_FATAL_FAILURE(r.open());
        auto& w = *r.window;
        auto& messages = r.messages;
        ASSERT_EQ(w.groupName(), "ISO");
        qft::ClickBox(qft::Child<QCheckBox>(&w, "Chk_6"));
        const std::filesystem::path tmp = std::filesystem::path(state::Project.Path) / "TMPDIR";
        const std::filesystem::path rtf = tmp / "FtGrp_ISO.rtf";
        auto* ok = qft::Child<QPushButton>(&w, "CmdOK");
        switch (c.block) {
        case FolderInItsPlace:
            std::filesystem::create_directories(rtf / "kept");
            break;
        case TemporaryBlocked: {
            EditorWatch first;
            QTest::mouseClick(ok, Qt::LeftButton);
            ASSERT_TRUE(first.opened);
            ASSERT_TRUE(std::filesystem::is_regular_file(rtf));
            std::filesystem::create_directories(rtf.string() + ".~tmp" + std::to_string(::getpid()) + "/kept");
            break;
        }
        case TemporaryFolderIsAFile:
            std::filesystem::remove_all(tmp);
            std::ofstream(tmp.string()) << "not a folder";
            break;
        }
        ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();

        EditorWatch editor;
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(messages.texts.size(), 2) << messages.texts.join("|").toStdString();
        // An earlier report is taken away so that Edit File cannot show it as the new one, and the user is told.
        EXPECT_TRUE(messages.texts[0].startsWith(c.block == TemporaryBlocked
                                                     ? "The foundation report could not be saved; the earlier report was removed "
                                                     : "The foundation report could not be saved: "))
            << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].endsWith("FtGrp_ISO.rtf"));
        EXPECT_EQ(messages.texts[1], "Sorry, no file is prepared yet !");
        QTest::mouseClick(qft::Child<QPushButton>(&w, "CmdViewRtfFile"), Qt::LeftButton);
        ASSERT_EQ(messages.texts.size(), 3);
        EXPECT_EQ(messages.texts[2], "Sorry, no file is prepared yet !");
        QTest::qWait(30);
        EXPECT_FALSE(editor.opened);
        EXPECT_FALSE(std::filesystem::is_regular_file(rtf));
        // What stood in the way is left as it was.
        if (c.block == FolderInItsPlace) {
            EXPECT_TRUE(std::filesystem::is_directory(rtf / "kept"));
        }
        if (c.block == TemporaryFolderIsAFile) {
            EXPECT_TRUE(std::filesystem::is_regular_file(tmp));
        }
    }
}

// A section that fails while printing is named to the user, and the sections after it are still printed.
TEST(FoundationReportWindow, FailingSectionIsNamedAndTheNextSectionsStillPrint)
{
    ReportOnDesignedGroups r;
    ASSERT_NO_FATAL_FAILURE(r.open([] {
        std::ofstream(state::Project.Path + "/TMPDIR/FtGrp_ISO.Analy", std::ios::binary) << "SHEET LINE ONE\r\nSHEET LINE TWO\r\n";
    }));
    auto& w = *r.window;
    auto& messages = r.messages;
    ASSERT_EQ(w.groupName(), "ISO");
    qft::ClickBox(qft::Child<QCheckBox>(&w, "Chk_6"));
    std::vector<std::string> texts;
    platform::ui::SetPrinterResponder([&texts](const platform::ui::ReportPrinterRequest&) -> std::unique_ptr<platform::Printer> {
        return std::make_unique<PictureRefusingPrinter>(texts);
    });
    qft::Child<QRadioButton>(&w, "OptPrint_2")->setChecked(true);
    QTest::mouseClick(qft::Child<QPushButton>(&w, "CmdOK"), Qt::LeftButton);
    platform::ui::SetPrinterResponder(nullptr);

    // The dimensions and the reinforcement of an isolated footing each end with the footing's sketch.
    ASSERT_EQ(messages.texts.size(), 2) << messages.texts.join("|").toStdString();
    EXPECT_EQ(messages.texts[0], "This section of the report could not be written: Dimensions");
    EXPECT_EQ(messages.texts[1], "This section of the report could not be written: Reinforcement");
    EXPECT_TRUE(Printed(texts, "FOOTING GROUP - DIMENSIONS AND LOADS"));
    EXPECT_TRUE(Printed(texts, "FOOTING GROUP - REINFORCEMENT"));
    EXPECT_TRUE(Printed(texts, "SHEET LINE ONE"));
    EXPECT_TRUE(Printed(texts, "SHEET LINE TWO"));
}
