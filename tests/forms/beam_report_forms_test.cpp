// The beam report window with real widgets offscreen, on a temporary project holding a two-span beam that is
// analysed, designed and shear-designed: the walk from the Reports menu, the document opened by readers that
// are not ours, the printed report as a PDF, the pictures of a beam of a slab other than the current one, and
// OK without a section.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/project_fixture.h"
#include "tests/engine/report_picture_fit.h"
#include "tests/forms/report_tools.h"
#include "tests/forms/walk_beam_report.h"

#include "beams/CaseFiles.h"
#include "beams/SheetFormat.h"
#include "beams/ShearDesign.h"
#include "beams/forms/BmDesign.h"
#include "beams/forms/BmRipRpt.h"
#include "platform/PainterPrinter.h"
#include "platform/Text.h"
#include "platform/ui/SystemPrinter.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "app/forms/MdiQEZ.h"
#include "shell/rtf/RtfDocument.h"
#include "structure/BeamStructures.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Spans of the given lengths between 30 cm hinged supports from x = 100; 25 x 60; 20 kg/cm on every span.
structure::BeamRecord Beam(const std::string& name, const std::vector<float>& spans)
{
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = name;
    b.Kind = 1;
    b.LoadMode = 1;
    b.ConcreteStrength = 250;
    b.SteelStrength(1) = 3600;
    b.SteelStrength(2) = 2400;
    b.Settings = structure::BeamFactoryDefaults(1);
    b.JointCount = static_cast<int16_t>(spans.size() + 1);
    float x = 100;
    for (int j = 1; j <= b.JointCount; ++j) {
        b.JointCoords(j, 1) = x;
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
        if (j > static_cast<int>(spans.size())) break;
        const float L = spans[static_cast<std::size_t>(j - 1)];
        b.SpanLength(j) = L;
        b.SpanLine(j, 1) = x + 15;
        b.SpanLine(j, 3) = x + L - 15;
        b.SectionType(j) = 1;
        b.SectionDims(j, 2) = 25;
        b.SectionDims(j, 4) = 60;
        b.SpanLoadKinds(j, structure::SlotUniform) = structure::LoadUniform;
        b.SpanLoads(j, structure::SlotUniform, structure::LoadTotal) = 20;
        x += L;
    }
    return b;
}

using reporttools::RunTool;
using reporttools::Tool;

QImage PictureAt(const shell::rtf::Document& doc, int n)
{
    int k = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture() && k++ == n) return r.picture->toImage().convertToFormat(QImage::Format_RGB32);
    return {};
}

class BeamReportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mwt::OpenProjectOnGround(program, projects, a, main);
        if (HasFatalFailure()) return;
        state::Project.BeamNo = 1;
        app::ProjectData d = app::ProjectDataFromGlobals();
        d.ProjectTitleLines[2] = "TOWER {A}";
        ASSERT_TRUE(app::WriteProjectData(state::Project.Path, d));
    }
    void TearDown() override
    {
        platform::ui::SetPrinterResponder(nullptr);
        main.reset();
    }

    // The beam of the current slab's record 1 analysed and designed in the editor run unshown, then its
    // stirrups designed and its sheet given the shear section.
    void prepareBeam(const structure::BeamRecord& b)
    {
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, state::Project.SlabNo, 1, b));
        {
            beams::forms::BmDesign w;
            ASSERT_TRUE(w.START());
            w.Connect();
            w.cont_ast_Click();
            ASSERT_EQ(w.lastDesign().status, beams::DesignStatus::Designed);
        }
        beams::shear::ShearSettings settings;
        for (int i = 1; i < b.JointCount; ++i)
            ASSERT_TRUE(beams::shear::DesignBeamStirrups(state::Project.Path, state::Project.SlabNo, state::Project.SlabName, 1, i, 8, settings,
                                                         {}, "limit", "spacing"));
        structure::BeamRecord rec;
        ASSERT_TRUE(structure::ReadStructure(state::Project.Path, state::Project.SlabNo, 1, rec));
        ASSERT_GT(rec.StirrupDiameter(1, 1), 0);
        ASSERT_TRUE(beams::shear::WriteShearSheetSection(state::Project.Path, state::Project.SlabName, rec, 1,
                                                         shell::LoadFormPrompts("GNRL", 654, 22)));
    }
    std::string sheetPath(const std::string& beam) const
    {
        return beams::CalculationSheetPath(state::Project.Path, state::Project.SlabName, beam, ".Analy");
    }

    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string a;
    std::unique_ptr<app::forms::MdiQEZ> main;
    mwt::Messages messages;
};

} // namespace

TEST_F(BeamReportWindow, WalkFromTheReportsMenuWritesTheWholeReportAndChangesNoProjectFile)
{
    prepareBeam(Beam("B1", {500, 400}));
    std::string sheet;
    ASSERT_TRUE(platform::ReadWholeFile(sheetPath("B1"), sheet));
    ASSERT_NE(sheet.find("\r\n^\r\n"), std::string::npos);
    WalkBeamReport(*main, QString::fromStdString(a));

    // The sheet's shear section is in the report, as the sheet holds it, without the sheet's section markers.
    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(beams::report::RtfReportPath(state::Project.Path, "GROUND", "B1"), doc));
    const QString text = doc.plainText();
    EXPECT_FALSE(text.contains(QStringLiteral("\n^\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOWER {A}")));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

TEST_F(BeamReportWindow, OtherReadersOpenTheDocumentAndThePrintedReport)
{
    prepareBeam(Beam("B1", {500, 400}));
    WalkBeamReport(*main, QString::fromStdString(a));
    const std::string rtfPath = beams::report::RtfReportPath(state::Project.Path, "GROUND", "B1");
    const QString in = QString::fromStdString(rtfPath);
    std::string sheet;
    ASSERT_TRUE(platform::ReadWholeFile(sheetPath("B1"), sheet));
    // The sheet's first line that is not blank (its blanks at both ends cut: readers may drop them).
    QString firstSheetLine;
    for (const QString& l : QString::fromLatin1(sheet.c_str()).split("\r\n"))
        if (!l.trimmed().isEmpty()) {
            firstSheetLine = l.trimmed();
            break;
        }
    ASSERT_FALSE(firstSheetLine.isEmpty());
    // The six pictures, the steel areas among them (drawn 30.2 cm wide), fit between the margins.
    EXPECT_EQ(picturefit::ExpectRtfPicturesFit(rtfPath), 6);

    const QString unrtf = Tool("unrtf");
    if (!unrtf.isEmpty()) {
        const QString txt = RunTool(unrtf, {"--text", in});
        EXPECT_TRUE(txt.contains("General data")) << txt.left(400).toStdString();
        EXPECT_TRUE(txt.contains("Calculation sheet ..."));
        EXPECT_TRUE(txt.contains(firstSheetLine));
        const QString html = RunTool(unrtf, {"--html", in});
        EXPECT_TRUE(html.contains("Shear reinforcement"));
        EXPECT_TRUE(html.contains("TOWER {A}"));
    }

    QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) office = Tool("libreoffice");
    if (!office.isEmpty()) {
        const QString outDir = QString::fromStdString(projects.path());
        const QString profile = "-env:UserInstallation=file://" + outDir + "/lo-profile";
        RunTool(office, {profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", outDir, in});
        const std::string txt = projects.read("GROUND_B1.txt");
        EXPECT_NE(txt.find("Bending moments (t.m)"), std::string::npos);
        EXPECT_NE(txt.find("Calculation sheet ..."), std::string::npos);
        EXPECT_NE(txt.find(firstSheetLine.toStdString()), std::string::npos);
        RunTool(office, {profile, "--headless", "--convert-to", "pdf", "--outdir", outDir, in});
        ASSERT_EQ(projects.read("GROUND_B1.pdf").substr(0, 4), "%PDF");
        EXPECT_GE(picturefit::ExpectPdfImagesFit(QString::fromStdString(projects.file("GROUND_B1.pdf")), outDir + "/fit"), 6);
        const QString images = Tool("pdfimages");
        if (!images.isEmpty()) {
            const QString list = RunTool(images, {"-list", QString::fromStdString(projects.file("GROUND_B1.pdf"))});
            // Header (2 lines) and a line per picture: six pictures (a reader may add a mask per picture).
            EXPECT_GE(list.split('\n', Qt::SkipEmptyParts).size() - 2, 6) << list.toStdString();
        }
    }

    // The printed report, to a PDF file.
    const std::string pdfPath = projects.file("printed.pdf");
    platform::ui::SetPrinterResponder([&](const platform::ui::ReportPrinterRequest&) -> std::unique_ptr<platform::Printer> {
        return std::make_unique<platform::PdfPrinter>(pdfPath);
    });
    beams::forms::BmRipRpt w;
    ASSERT_TRUE(w.prepare());
    w.tick(8, true);
    w.setToFile(false);
    w.ok();
    const QString pdftotext = Tool("pdftotext");
    if (!pdftotext.isEmpty()) {
        const QString txt = RunTool(pdftotext, {"-layout", QString::fromStdString(pdfPath), "-"});
        EXPECT_TRUE(txt.contains("General data")) << txt.left(400).toStdString();
        EXPECT_TRUE(txt.contains("Shear reinforcement"));
        EXPECT_TRUE(txt.contains("Calculation sheet ..."));
        EXPECT_TRUE(txt.contains(firstSheetLine));
        // Pages: title and general data, group B, group C, then the sheet (at least one page).
        EXPECT_GE(txt.count('\f'), 4);
    }
    const QString images = QStandardPaths::findExecutable("pdfimages");
    if (!images.isEmpty()) {
        const QString list = RunTool(images, {"-list", QString::fromStdString(pdfPath)});
        EXPECT_GE(list.split('\n', Qt::SkipEmptyParts).size() - 2, 6) << list.toStdString();
    }
}

TEST_F(BeamReportWindow, APictureOfABeamOfAnotherSlabShowsThatBeam)
{
    // GROUND (current) holds a two-span beam B1, FIRST a three-span beam K1 in the same record number.
    prepareBeam(Beam("B1", {500, 400}));
    ASSERT_EQ(app::AddNewSlabRecord("FIRST"), app::NewSlabResult::Added);
    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 2;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 2, 1, Beam("K1", {300, 300, 300})));
    // The structure pictures of both beams, each taken with its slab current.
    auto structureOf = [] {
        auto source = beams::forms::NewEditorPictureSource();
        EXPECT_TRUE(source->start());
        return beams::report::TakeReportPicture(source->picture(beams::report::EditorPicture::Structure))
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage expected = structureOf();
    state::Project.SlabName = "GROUND";
    state::Project.SlabNo = 1;
    ASSERT_TRUE(expected != structureOf());
    state::Project.BeamNo = 1;
    state::Project.BeamName = "B1";

    beams::forms::BmRipRpt w;
    ASSERT_TRUE(w.prepare());
    EXPECT_EQ(w.slabCombo()->currentText(), "GROUND");
    w.slabCombo()->setCurrentIndex(1);
    w.chooseSlab(1);
    ASSERT_EQ(w.beamCombo()->currentText(), "K1");
    w.tick(3, true);
    qft::OnDialog("frmEdit", [](QDialog* e) { e->reject(); });
    w.ok();
    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(beams::report::RtfReportPath(state::Project.Path, "FIRST", "K1"), doc));
    const QImage got = PictureAt(doc, 0);
    ASSERT_FALSE(got.isNull());
    EXPECT_TRUE(got == expected);
    // The current slab and beam are as they were.
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "GROUND");
    EXPECT_EQ(state::Project.SlabNo, 1);
    EXPECT_EQ(state::Project.BeamNo, 1);
    EXPECT_EQ(state::Project.BeamName, "B1");
    // The identification block names the chosen slab and beam.
    EXPECT_TRUE(doc.plainText().contains(QRegularExpression("Slab +FIRST")));
    EXPECT_TRUE(doc.plainText().contains(QRegularExpression("Beam +K1")));
}

TEST_F(BeamReportWindow, AMultiCaseBeamAsksForItsCaseAndLeavesNoCaseFiles)
{
    // Dead and live loads apart (load mode 2): the analysis goes through the load cases and asks after each;
    // the report answers "Design this case" at the first. The case files it writes are gone afterwards, the
    // beam record is as stored.
    structure::BeamRecord b = Beam("M1", {400, 400});
    b.LoadMode = 2;
    for (int i = 1; i <= 2; ++i) {
        b.SpanLoads(i, structure::SlotUniform, structure::LoadTotal) = 0;
        b.SpanLoads(i, structure::SlotUniform, 2) = 10;
        b.SpanLoads(i, structure::SlotUniform, 3) = 20;
    }
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    std::string beamsBefore;
    ASSERT_TRUE(platform::ReadWholeFile(structure::BeamsFilePath(state::Project.Path, 1), beamsBefore));

    beams::forms::BmRipRpt w;
    ASSERT_TRUE(w.prepare());
    w.tick(4, true);
    int asked = 0;
    qft::OnDialog("CaseDialog", [&](QDialog* d) {
        ++asked;
        qft::Child<QPushButton>(d, "DesignCase")->click();
    });
    qft::OnDialog("frmEdit", [](QDialog* e) { e->reject(); });
    w.ok();
    EXPECT_EQ(asked, 1);
    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(w.rtfFilePath(), doc));
    int pictures = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs) pictures += r.isPicture();
    EXPECT_EQ(pictures, 3);
    for (auto f : {beams::CaseFile::Loads, beams::CaseFile::Moments, beams::CaseFile::Shears,
                   beams::CaseFile::Deflections})
        EXPECT_FALSE(platform::FileExists(beams::CaseFilePath(state::Project.Path, f)));
    std::string beamsAfter;
    ASSERT_TRUE(platform::ReadWholeFile(structure::BeamsFilePath(state::Project.Path, 1), beamsAfter));
    EXPECT_TRUE(beamsAfter == beamsBefore);
    EXPECT_FALSE(platform::FileExists(beams::CalculationSheetPath(state::Project.Path, "GROUND", "M1", ".Analy1")));
}

TEST_F(BeamReportWindow, NoSectionForAFileIsRefusedAndNoFileIsWritten)
{
    prepareBeam(Beam("B1", {500, 400}));
    beams::forms::BmRipRpt w;
    ASSERT_TRUE(w.prepare());
    w.tick(8, true);
    w.tick(8, false);
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(w.sectionBox(k)->isEnabled());
    w.ok();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("No report section is chosen"));
    EXPECT_FALSE(platform::FileExists(w.rtfFilePath()));
    // The file button says so as long as no report was written.
    w.viewRtfFile();
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1], "Sorry, no file is prepared yet !");
}

TEST_F(BeamReportWindow, WithoutACurrentSlabTheWindowDoesNotOpen)
{
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
    beams::forms::BmRipRpt w;
    EXPECT_FALSE(w.prepare());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0].toStdString(), state::Prompts.Global[78]);
}
