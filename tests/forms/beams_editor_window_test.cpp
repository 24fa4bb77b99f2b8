// The beam editor window with real widgets offscreen: the walk from the main window, a beam with several load
// cases answered through the case dialog, the window run without being shown, and the panels it shows.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/project_fixture.h"
#include "tests/forms/walk_beam_editor.h"

#include "beams/BarsCommand.h"
#include "shell/CoveringHost.h"
#include "beams/CaseFiles.h"
#include "beams/forms/BmDesign.h"
#include "platform/Files.h"
#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"
#include "state/Project.h"
#include "state/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QComboBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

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
        mwt::OpenProjectOnGround(program, projects, a, main);
        if (HasFatalFailure()) return;
        state::Project.BeamNo = 1;
        state::Project.BeamName = "B1";
        state::Settings.BeamSnapOn = 0;
        state::Settings.BeamSnapSpacing = 50;
    }
    void TearDown() override { main.reset(); }

    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string a;
    std::unique_ptr<app::forms::MdiQEZ> main;
    mwt::Messages messages;
};

// Line n of the shipped English GNRL prompts.
QString ShippedGnrl(int line)
{
    std::ifstream in(std::filesystem::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / "EGNRL.TXT", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (int n = 1; n < line; ++n) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return {};
        start = end + 2;
    }
    return QString::fromLatin1(text.substr(start, text.find("\r\n", start) - start));
}

// The caption of a control: its own text for an option, else the nearest label left of it in its grid row.
QString CaptionOf(QWidget* w)
{
    if (auto* option = qobject_cast<QRadioButton*>(w)) return option->text();
    for (QGridLayout* grid : w->parentWidget()->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(w);
        if (index < 0) continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (auto* label = qobject_cast<QLabel*>(item->widget())) return label->text();
    }
    return {};
}

} // namespace

TEST_F(BeamEditorWindow, WalkFromTheBeamMenuEntersAnalysesAndDesignsATwoSpanBeam)
{
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, EmptyBeam(1)));
    WalkBeamEditor(*main, QString::fromStdString(a));
}

TEST_F(BeamEditorWindow, CaseDialogDesignsTheCaseChosenAndClosingDeletesTheCaseFiles)
{
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ThreeSpans(2, 20, 10)));
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    // A beam with several load cases is not analysed when the window opens.
    EXPECT_FALSE(w.diagramsShown());
    std::vector<int> asked;
    // Case 2: next; case 3: design this case.
    qft::OnDialog("CaseDialog", [&](QDialog* d) {
        asked.push_back(2);
        // The captions come from the prompt file.
        EXPECT_EQ(qft::Child<QPushButton>(d, "NextCase")->text(), QStringLiteral("&Next case"));
        EXPECT_EQ(qft::Child<QPushButton>(d, "DesignCase")->text(), QStringLiteral("&Design this case"));
        EXPECT_EQ(qft::Child<QPushButton>(d, "FinishCases")->text(), QStringLiteral("&Finish all cases"));
        // The title names the case shown: the dead load first, then the live load on each span.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Load case 2: dead load only"));
        EXPECT_EQ(qft::Child<QLabel>(d, "CaseTitle")->text(), d->windowTitle());
        qft::OnDialog("CaseDialog", [&](QDialog* d2) {
            asked.push_back(3);
            EXPECT_EQ(d2->windowTitle(), QStringLiteral("Load case 3: live load on span 1"));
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
        EXPECT_TRUE(std::filesystem::exists(beams::CaseFilePath(state::Project.Path, f)));
    w.findChild<QPushButton*>(QStringLiteral("EXITAST"))->click();
    for (auto f : {beams::CaseFile::Loads, beams::CaseFile::Moments, beams::CaseFile::Shears,
                   beams::CaseFile::Deflections})
        EXPECT_FALSE(std::filesystem::exists(beams::CaseFilePath(state::Project.Path, f)));
}

TEST_F(BeamEditorWindow, RunsUnshownAndDrawsEveryPicture)
{
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ThreeSpans(1, 20, 0)));
    beams::forms::BmDesign w;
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
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, rec));
    EXPECT_EQ(rec.Analysed, -1);
}

TEST_F(BeamEditorWindow, AnEditHidesTheDiagramsAndTheFullViewDrawsNoneForIt)
{
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ThreeSpans(1, 20, 0)));
    beams::forms::BmDesign w;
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
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ThreeSpans(1, 20, 0)));
    beams::forms::BmDesign w;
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

TEST_F(BeamEditorWindow, TypedPlacementWithEnterAndCtrlEnter)
{
    // Supports 30 wide at the given x (hinged), a 30 cm support chosen; the distance typed into lbllen.
    struct Row {
        std::vector<float> joints;
        const char* typed;
        bool ctrl;
        std::vector<float> after;   // joint x after the key
        bool refused;               // a message and no change
    };
    const Row rows[] = {
        // Face to face to the right: 500 + 15 + 400 + 15.
        {{100, 500}, "400", false, {100, 500, 930}, false},
        // To the left past x = 100: the structure moves right by 180 and the new joint lands at 100.
        {{100, 500}, "150", true, {100, 280, 680}, false},
        // To the left with room: 700 - 15 - 150 - 15.
        {{700, 1100}, "150", true, {520, 700, 1100}, false},
        // Nothing for 0 or a negative distance, and a message says why.
        {{100, 500}, "0", false, {100, 500}, true},
        {{100, 500}, "-40", false, {100, 500}, true},
        // No room to move the structure right: refused with a message instead of a joint at 100.
        {{100, 2400}, "2400", true, {100, 2400}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.typed << (r.ctrl ? " Ctrl+Enter" : " Enter"));
        structure::BeamRecord b = EmptyBeam(1);
        b.JointCount = static_cast<int16_t>(r.joints.size());
        for (std::size_t j = 0; j < r.joints.size(); ++j) {
            const int jj = static_cast<int>(j) + 1;
            b.JointCoords(jj, 1) = r.joints[j];
            b.JointCoords(jj, 2) = 150;
            b.JointKind(jj) = structure::JointSupport;
            b.SupportFixity(jj) = structure::FixityHinged;
            b.SupportWidth(jj) = 30;
        }
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
        messages.texts.clear();
        beams::forms::BmDesign w;
        ASSERT_TRUE(w.START());
        w.show();
        QApplication::setActiveWindow(&w);
        auto* width = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        width->setText(QStringLiteral("30"));
        auto* len = w.findChild<QLineEdit*>(QStringLiteral("lbllen"));
        len->setFocus();
        len->setText(QString::fromLatin1(r.typed));
        QTest::keyClick(len, Qt::Key_Return, r.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        structure::BeamRecord rec;
        ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, rec));
        ASSERT_EQ(rec.JointCount, static_cast<int>(r.after.size()));
        for (std::size_t j = 0; j < r.after.size(); ++j) EXPECT_EQ(rec.JointCoords(static_cast<int>(j) + 1, 1), r.after[j]);
        EXPECT_EQ(!messages.texts.isEmpty(), r.refused);
        w.grfexit();
    }
}

TEST_F(BeamEditorWindow, PageDownFillsThePositionAndEnterPlacesTheLoadFromTheFace)
{
    // One span of 600 between 40 cm supports at 100 and 700; a right click selects the span for a concentrated
    // load of 3 t; Page Down then offers 1, 290, 560 and Enter adds the load at the left face + 290.
    structure::BeamRecord b = EmptyBeam(1);
    b.JointCount = 2;
    for (int j = 1; j <= 2; ++j) {
        b.JointCoords(j, 1) = 100 + 600.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 40;
    }
    b.SpanLength(1) = 600;
    b.SpanLine(1, 1) = 120;
    b.SpanLine(1, 3) = 680;
    b.SectionType(1) = 1;
    b.SectionDims(1, 2) = 25;
    b.SectionDims(1, 4) = 60;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    w.show();
    QApplication::setActiveWindow(&w);
    w.setTab(3);
    w.chooseLoadKind(beams::KindPoint);
    w.findChild<QLineEdit*>(QStringLiteral("lvtxt(1)"))->setText(QStringLiteral("3"));
    w.pressPicture(w.editor()->view.BeamXToScreen(300), w.editor()->view.BeamAxisScreenY, 2);
    ASSERT_EQ(w.editor()->state.SelectedSpan, 1);
    auto* len = w.findChild<QLineEdit*>(QStringLiteral("lbllen"));
    len->setFocus();
    QStringList shown;
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(len, Qt::Key_PageDown);
        shown << len->text();
    }
    EXPECT_EQ(shown, (QStringList{"1", "290", "560", "1"}));
    QTest::keyClick(len, Qt::Key_PageDown);   // 290
    QTest::keyClick(len, Qt::Key_Return);
    structure::BeamRecord rec;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, rec));
    std::vector<float> positions;
    for (int slot : {1, 2})
        if (rec.SpanLoadKinds(1, slot) == structure::LoadPoint) positions.push_back(rec.SpanLoadPositions(1, slot));
    std::sort(positions.begin(), positions.end());
    // The position from the joint centre: 120 + 290 - 100 = 310.
    EXPECT_EQ(positions, (std::vector<float>{310}));
    EXPECT_EQ(rec.SpanLoads(1, 1, structure::LoadTotal), 3000);
    w.grfexit();
}

TEST_F(BeamEditorWindow, PointerShowsCoordinateAndTheDistanceAClickWouldGive)
{
    // Supports 30 wide at 100 and 500, a 30 cm support chosen; snap off (whole centimetres).
    structure::BeamRecord b = EmptyBeam(1);
    b.JointCount = 2;
    for (int j = 1; j <= 2; ++j) {
        b.JointCoords(j, 1) = 100 + 400.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
    }
    b.SpanLength(1) = 400;
    b.SpanLine(1, 1) = 115;
    b.SpanLine(1, 3) = 485;
    b.SectionType(1) = 1;
    b.SectionDims(1, 2) = 25;
    b.SectionDims(1, 4) = 60;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    w.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("30"));
    struct Row {
        int tab;
        float x;
        const char* distance;
    };
    const Row rows[] = {
        {1, 930, "400"},   // 930 - 500 - 15 - 15
        {1, 0, "130"},     // |0 - 100 - 15 - 15| on the left side
        {3, 300, "185"},   // from the span's left face at 115
    };
    for (const Row& r : rows) {
        w.setTab(r.tab);
        const auto& v = w.editor()->view;
        w.movePointer(v.BeamXToScreen(r.x), v.BeamAxisScreenY);
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("lbllen"))->text(), QString::fromLatin1(r.distance)) << r.x;
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("lblx"))->text().toFloat(), r.x);
    }
}

TEST_F(BeamEditorWindow, StartRefusalsSpansTabWithoutSpansEscapeAndTheWayBack)
{
    // No current slab: the general prompt 78 and no window.
    state::Project.SlabName = "  ";
    {
        beams::forms::BmDesign w;
        EXPECT_FALSE(w.START());
        EXPECT_EQ(messages.texts.size(), 1);
    }
    state::Project.SlabName = "GROUND";
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, EmptyBeam(1)));
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    w.show();
    // The spans tab of a beam without spans: a message and the joints tab comes back.
    messages.texts.clear();
    w.setTab(2);
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
    // Escape closes the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());

    // The design of a beam that is not analysed sends the user back to the structure; the modes stay three.
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ThreeSpans(1, 20, 0)));
    beams::forms::BmDesign w2;
    ASSERT_TRUE(w2.START());
    messages.texts.clear();
    w2.cont_ast_Click();
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_FALSE(w2.designPanelShown());
    EXPECT_EQ(w2.findChild<QComboBox*>(QStringLiteral("MODECombo"))->count(), 3);
    // After an analysis the design panel opens, and the way back leaves the structure panel as it was.
    w2.Connect();
    w2.cont_ast_Click();
    ASSERT_TRUE(w2.designPanelShown());
    w2.findChild<QPushButton*>(QStringLiteral("gotostrucdsgn"))->click();
    EXPECT_FALSE(w2.designPanelShown());
    EXPECT_TRUE(w2.diagramsShown());
    EXPECT_EQ(w2.beam().Analysed, -1);
}

TEST_F(BeamEditorWindow, TheWayOnToTheBarsRunsAfterTheWindowHasGone)
{
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ThreeSpans(1, 20, 0)));
    bool barEditorCalled = false, windowAlive = true;
    // The bar editor of the host, as the test answers it; every other window stays the host's it covers.
    shell::CoveringHost barEditor;
    barEditor.onOpenBarEditor = [&] {
        barEditorCalled = true;
        windowAlive = false;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("BmDesign")) windowAlive = true;
        return false;
    };
    qft::OnDialog("BmDesign", [](QDialog* d) {
        auto* w = qobject_cast<beams::forms::BmDesign*>(d);
        ASSERT_NE(w, nullptr);
        w->Connect();
        w->cont_ast_Click();
        ASSERT_TRUE(w->designPanelShown());
        w->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
    });
    beams::forms::OpenBeamEditor(main.get());
    EXPECT_TRUE(barEditorCalled) << messages.texts.join(" / ").toStdString();
    EXPECT_FALSE(windowAlive);
}

TEST_F(BeamEditorWindow, TheSectionPictureChosenGoesWithTheRectangle)
{
    // Two supports at 100 and 500: a wide rectangle 25 x 60 with the fourth section picture.
    structure::BeamRecord b = EmptyBeam(1);
    b.JointCount = 2;
    for (int j = 1; j <= 2; ++j) {
        b.JointCoords(j, 1) = 100 + 400.0f * (j - 1);
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
    }
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    w.show();
    w.setTab(2);
    auto* frame = w.findChild<QWidget*>(QStringLiteral("FrmShapes"));
    auto* current = w.findChild<QToolButton*>(QStringLiteral("ShpImg(0)"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->icon().isNull()) << "the section pictures are installed";
    current->click();
    EXPECT_TRUE(frame->isVisible());
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/beam_editor_section_pictures.png");
    w.findChild<QToolButton*>(QStringLiteral("ShImg(4)"))->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(w.editor()->state.SectionImageIndex, 4);
    w.findChild<QLineEdit*>(QStringLiteral("hrctbtxt"))->setText(QStringLiteral("25"));
    w.findChild<QLineEdit*>(QStringLiteral("hrcthtxt"))->setText(QStringLiteral("60"));
    const auto& v = w.editor()->view;
    w.pressPicture(v.BeamXToScreen(300), v.BeamAxisScreenY);
    structure::BeamRecord rec;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, rec));
    EXPECT_EQ(rec.SpanLength(1), 400);
    EXPECT_EQ(rec.SectionDims(1, 2), 25);
    EXPECT_EQ(rec.SectionDims(1, 4), 60);
    EXPECT_EQ(rec.RectShape(1), 4);
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/beam_editor_spans_tab.png");
}

TEST_F(BeamEditorWindow, TheFirstJointOfAnEmptyBeamComesAt100)
{
    // Enter in the width box with 30: the first support at x = 100, the focus back on the name box.
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, EmptyBeam(1)));
    {
        beams::forms::BmDesign w;
        ASSERT_TRUE(w.START());
        w.show();
        QApplication::setActiveWindow(&w);
        auto* width = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("0"));
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_EQ(w.beam().JointCount, 0) << "a width of 0 places nothing";
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("30"));
        QTest::keyClick(width, Qt::Key_Return);
        ASSERT_EQ(w.beam().JointCount, 1);
        EXPECT_EQ(w.beam().JointCoords(1, 1), 100);
        EXPECT_EQ(w.beam().SupportWidth(1), 30);
        EXPECT_EQ(w.beam().JointKind(1), structure::JointSupport);
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>(QStringLiteral("Text1")));
        w.grfexit();
    }
    // "Free joint" on an empty beam in add mode: a free joint at 100, and the choice goes back to a support.
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, EmptyBeam(1)));
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    w.findChild<QToolButton*>(QStringLiteral("jointk(1)"))->click();
    ASSERT_EQ(w.beam().JointCount, 1);
    EXPECT_EQ(w.beam().JointCoords(1, 1), 100);
    EXPECT_EQ(w.beam().JointKind(1), structure::JointFree);
    EXPECT_EQ(w.editor()->state.JointKind, structure::JointSupport);
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("jointk(2)"))->isChecked());
}

// Each box and option of the editor's panels is captioned by the prompt line that names what it sets, and sets
// that: every control is given a value of its own, the beam is edited through the real widgets, and the record
// shows each value in the field the caption names.
TEST_F(BeamEditorWindow, PanelCaptionsNameTheFieldsTheirControlsSet)
{
    structure::BeamRecord b = EmptyBeam(1);
    b.JointCount = 1;
    b.JointCoords(1, 1) = 100;
    b.JointCoords(1, 2) = 150;
    b.JointKind(1) = structure::JointSupport;
    b.SupportFixity(1) = structure::FixityHinged;
    b.SupportWidth(1) = 30;
    b.JointName(1) = "C-1";
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    messages.texts.clear();
    beams::forms::BmDesign w;
    ASSERT_TRUE(w.START());
    w.show();
    QApplication::setActiveWindow(&w);
    structure::BeamRecord rec;
    auto stored = [&] {
        EXPECT_TRUE(structure::ReadStructure(state::Project.Path, 1, 1, rec));
        return rec;
    };
    auto box = [&](const char* name) {
        auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    };
    auto typeInto = [&](const char* name, const char* text) {
        QLineEdit* e = box(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    };

    // Joints: name K7, width 38, fixed, 400 clear from the face of joint 1; then hinged, 300 clear further.
    struct JointRow {
        const char* control;
        int line;             // EGNRL line of its caption
        const char* keyword;  // a word of the field the line names
    };
    const JointRow jointRows[] = {
        {"Text1", 539, "name"},     {"Text2", 538, "width"},   {"SUPK(1)", 542, "fixed"},
        {"SUPK(2)", 541, "hinged"}, {"lbllen", 540, "length"},
    };
    for (const JointRow& r : jointRows) {
        SCOPED_TRACE(r.control);
        auto* c = w.findChild<QWidget*>(QString::fromLatin1(r.control));
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isVisible());
        const QString line = ShippedGnrl(r.line);
        EXPECT_EQ(CaptionOf(c), line);
        EXPECT_TRUE(line.contains(QLatin1String(r.keyword), Qt::CaseInsensitive)) << line.toStdString();
    }
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    w.findChild<QWidget*>(QStringLiteral("sup_Panel"))->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) +
                                                                   "/beam_editor_support_panel.png");
    typeInto("Text1", "K7");
    typeInto("Text2", "38");
    w.findChild<QRadioButton*>(QStringLiteral("SUPK(1)"))->click();
    typeInto("lbllen", "400");
    QTest::keyClick(box("lbllen"), Qt::Key_Return);
    // The next length goes where it belongs: the length box keeps the focus, its text selected.
    EXPECT_EQ(QApplication::focusWidget(), box("lbllen"));
    EXPECT_EQ(box("lbllen")->selectedText(), box("lbllen")->text());
    w.findChild<QRadioButton*>(QStringLiteral("SUPK(2)"))->click();
    box("lbllen")->setFocus();
    QTest::keyClicks(box("lbllen"), QStringLiteral("300"));
    QTest::keyClick(box("lbllen"), Qt::Key_Return);
    stored();
    ASSERT_EQ(rec.JointCount, 3);
    EXPECT_EQ(rec.JointName(2), "K7        ");
    EXPECT_EQ(rec.JointName(3), "K7        ");
    EXPECT_FLOAT_EQ(rec.SupportWidth(2), 38);
    EXPECT_EQ(rec.SupportFixity(2), structure::FixityFixed);
    EXPECT_EQ(rec.SupportFixity(3), structure::FixityHinged);
    EXPECT_FLOAT_EQ(rec.JointCoords(2, 1), 100 + 15 + 400 + 19);
    EXPECT_FLOAT_EQ(rec.JointCoords(3, 1), 534 + 19 + 300 + 19);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();

    // Spans: each section box beside its letter, and the letter's dimension in the record (B 1, b 2, H 3, h 4).
    struct SectionRow {
        int shape;
        const char* box;
        int line;   // 550 B, 551 b, 552 H, 553 h
        const char* value;
        int dim;
    };
    const SectionRow sectionRows[] = {
        {beams::ShapeWideRect, "hrctbtxt", 551, "25", 2}, {beams::ShapeWideRect, "hrcthtxt", 553, "61", 4},
        {beams::ShapeTee, "TBBIGTXT", 550, "120", 1},     {beams::ShapeTee, "TBSMALTXT", 551, "26", 2},
        {beams::ShapeTee, "THBIGTXT", 552, "62", 3},      {beams::ShapeTee, "THSMALTxt", 553, "12", 4},
    };
    w.setTab(2);
    const auto& v = w.editor()->view;
    for (int shape : {beams::ShapeWideRect, beams::ShapeTee}) {
        w.findChild<QToolButton*>(QStringLiteral("spank(%1)").arg(shape))->click();
        for (const SectionRow& r : sectionRows) {
            if (r.shape != shape) continue;
            SCOPED_TRACE(r.box);
            EXPECT_EQ(CaptionOf(box(r.box)), ShippedGnrl(r.line));
            typeInto(r.box, r.value);
        }
        const int span = shape == beams::ShapeWideRect ? 1 : 2;
        w.pressPicture(v.BeamXToScreen(shape == beams::ShapeWideRect ? 300 : 700), v.BeamAxisScreenY);
        stored();
        for (const SectionRow& r : sectionRows)
            if (r.shape == shape) { EXPECT_FLOAT_EQ(rec.SectionDims(span, r.dim), std::stof(r.value)) << r.box; }
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/beam_editor_captions.png");
}
