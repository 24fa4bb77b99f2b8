// The beam editor window with real widgets offscreen: the walk from the main window, a beam with several load
// cases answered through the case dialog, the window run without being shown, and the panels it shows.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_beam_editor.h"

#include "beams/CaseFiles.h"
#include "beams/forms/BmDesign.h"
#include "platform/Files.h"
#include "shell/NewSlab.h"
#include "shell/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace {

int InkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xffffff) != 0xffffff;
    return n;
}

structure::BeamRecord EmptyBeam(int loadMode)
{
    structure::BeamRecord b;
    b.Flag = "1";
    b.Name = "B1";
    b.Kind = 1;
    b.LoadMode = static_cast<int16_t>(loadMode);
    b.ConcreteStrength = 250;
    b.SteelStrength(1) = 3600;
    b.SteelStrength(2) = 2400;
    b.Settings = structure::BeamFactoryDefaults(1);
    return b;
}

// Three spans of 400 between 30 cm hinged supports at 100, 500, 900, 1300; 25 x 60; w per span in kg/cm.
structure::BeamRecord ThreeSpans(int loadMode, float w, float live)
{
    structure::BeamRecord b = EmptyBeam(loadMode);
    b.JointCount = 4;
    for (int j = 1; j <= 4; ++j) {
        b.JointCoords(j, 1) = 100 + 400.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
    }
    for (int i = 1; i <= 3; ++i) {
        b.SpanLength(i) = 400;
        b.SpanLine(i, 1) = b.JointCoords(i, 1) + 15;
        b.SpanLine(i, 3) = b.JointCoords(i + 1, 1) - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 60;
        b.SpanLoadKinds(i, structure::SlotUniform) = structure::LoadUniform;
        if (loadMode == 1) {
            b.SpanLoads(i, structure::SlotUniform, structure::LoadTotal) = w;
        } else {
            b.SpanLoads(i, structure::SlotUniform, 2) = live;
            b.SpanLoads(i, structure::SlotUniform, 3) = w;
        }
    }
    return b;
}

class BeamEditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = program.makeProject(projects.path(), "A.prj", "", 1, "Tower A");
        program.writeLastProject(projects.path(), "A.prj");
        main = std::make_unique<MdiQEZ>();
        ASSERT_EQ(ProjectPath, a);
        program.closeProjectData.timer.stop();
        ASSERT_EQ(AddNewSlabRecord("GROUND"), NewSlabResult::Added);
        CurrentSlabName = "GROUND";
        CurrentSlabNo = 1;
        CurrentBeamNo = 1;
        BeamSnapOn = 0;
        BeamSnapSpacing = 50;
    }
    void TearDown() override { main.reset(); }

    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string a;
    std::unique_ptr<MdiQEZ> main;
    mwt::Messages messages;
};

} // namespace

TEST_F(BeamEditorWindow, WalkFromTheBeamMenuEntersAnalysesAndDesignsATwoSpanBeam)
{
    ASSERT_TRUE(structure::WriteStructure(ProjectPath, 1, 1, EmptyBeam(1)));
    WalkBeamEditor(*main, QString::fromStdString(a));
}

TEST_F(BeamEditorWindow, CaseDialogDesignsTheCaseChosenAndClosingDeletesTheCaseFiles)
{
    ASSERT_TRUE(structure::WriteStructure(ProjectPath, 1, 1, ThreeSpans(2, 20, 10)));
    beamsforms::BmDesign w;
    ASSERT_TRUE(w.START());
    // A beam with several load cases is not analysed when the window opens.
    EXPECT_FALSE(w.diagramsShown());
    std::vector<int> asked;
    // Case 2: next; case 3: design this case.
    qft::OnDialog("CaseDialog", [&](QDialog* d) {
        asked.push_back(2);
        qft::OnDialog("CaseDialog", [&](QDialog* d2) {
            asked.push_back(3);
            qft::Child<QPushButton>(d2, "DesignCase")->click();
        });
        qft::Child<QPushButton>(d, "NextCase")->click();
    });
    w.show();
    w.findChild<QPushButton*>(QStringLiteral("Command3D3"))->click();
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
    EXPECT_EQ(w.lastAnalysis().chosenCase, 3);
    EXPECT_TRUE(w.lastAnalysis().designed);
    EXPECT_TRUE(w.designPanelShown());
    EXPECT_GT(InkPixels(w.momentPictureImage()), 50);
    EXPECT_EQ(w.beam().Analysed, -1);
    for (auto f : {beams::CaseFile::Loads, beams::CaseFile::Moments, beams::CaseFile::Shears,
                   beams::CaseFile::Deflections})
        EXPECT_TRUE(std::filesystem::exists(beams::CaseFilePath(ProjectPath, f)));
    w.findChild<QPushButton*>(QStringLiteral("EXITAST"))->click();
    for (auto f : {beams::CaseFile::Loads, beams::CaseFile::Moments, beams::CaseFile::Shears,
                   beams::CaseFile::Deflections})
        EXPECT_FALSE(std::filesystem::exists(beams::CaseFilePath(ProjectPath, f)));
}

TEST_F(BeamEditorWindow, RunsUnshownAndDrawsEveryPicture)
{
    ASSERT_TRUE(structure::WriteStructure(ProjectPath, 1, 1, ThreeSpans(1, 20, 0)));
    beamsforms::BmDesign w;
    ASSERT_TRUE(w.START());
    EXPECT_FALSE(w.isVisible());
    EXPECT_GT(InkPixels(w.structureImage()), 50);
    w.Connect();
    EXPECT_EQ(w.beam().Analysed, -1);
    for (int k = 0; k < 4; ++k) EXPECT_GT(InkPixels(w.diagramImage(k)), 20) << "diagram " << k;
    w.cont_ast_Click();
    EXPECT_EQ(w.lastDesign().status, beams::DesignStatus::Designed);
    EXPECT_GT(InkPixels(w.momentPictureImage()), 50);
    EXPECT_GT(InkPixels(w.steelPictureImage()), 50);
    // Three equal spans of 400 under 20 kg/cm: interior support moments wL^2/10.
    ASSERT_EQ(w.lastDesign().jointMoment.size(), 4u);
    EXPECT_NEAR(w.lastDesign().jointMoment[1], 20.0 * 400 * 400 / 10, 20.0 * 400 * 400 / 10 * 0.01);
    EXPECT_NEAR(w.lastDesign().jointMoment[2], 20.0 * 400 * 400 / 10, 20.0 * 400 * 400 / 10 * 0.01);
    EXPECT_FALSE(w.isVisible());
    structure::BeamRecord rec;
    ASSERT_TRUE(structure::ReadStructure(ProjectPath, 1, 1, rec));
    EXPECT_EQ(rec.Analysed, -1);
}

TEST_F(BeamEditorWindow, AnEditHidesTheDiagramsAndTheFullViewDrawsNoneForIt)
{
    ASSERT_TRUE(structure::WriteStructure(ProjectPath, 1, 1, ThreeSpans(1, 20, 0)));
    beamsforms::BmDesign w;
    ASSERT_TRUE(w.START());
    // An analysed single-case beam is analysed again as the window opens.
    w.Connect();
    ASSERT_TRUE(w.diagramsShown());
    w.Command3D1_Click();
    EXPECT_TRUE(w.diagramsShown());
    // A load added: the beam is no longer analysed and its old diagrams go.
    w.setTab(3);
    w.chooseLoadKind(beams::KindPoint);
    w.findChild<QLineEdit*>(QStringLiteral("lvtxt(1)"))->setText(QStringLiteral("5"));
    const auto& v = w.editor()->view;
    w.pressPicture(v.BeamXToScreen(300), v.BeamAxisScreenY);
    EXPECT_EQ(w.beam().Analysed, 0);
    EXPECT_FALSE(w.diagramsShown());
    w.Command3D1_Click();
    EXPECT_FALSE(w.diagramsShown());
}

TEST_F(BeamEditorWindow, NumericBoxesRefuseTextAlsoWhenPastedAndSectionBoxesRefuseSigns)
{
    ASSERT_TRUE(structure::WriteStructure(ProjectPath, 1, 1, ThreeSpans(1, 20, 0)));
    beamsforms::BmDesign w;
    ASSERT_TRUE(w.START());
    struct Case {
        const char* box;
        const char* pasted;
        bool accepted;
    };
    const Case cases[] = {
        {"Text2", "3a", false},   {"Text2", "30", true},      {"hrctbtxt", "-25", false},
        {"hrctbtxt", "25.5", true}, {"lvtxt(1)", "-2.5", true}, {"lvtxt(1)", "2,5", false},
        {"lbllen", "1.2.3", false}, {"lbllen", "-40", true},    {"Spnltxt", "x", false},
    };
    for (const Case& c : cases) {
        auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(e, nullptr) << c.box;
        e->clear();
        e->insert(QString::fromLatin1(c.pasted));   // what a paste does
        EXPECT_EQ(e->text() == QString::fromLatin1(c.pasted), c.accepted) << c.box << " " << c.pasted;
    }
}
