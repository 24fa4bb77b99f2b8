// The labels of the beam windows' pictures on real beams: a three-span beam with a cantilever and two close
// joints, several loads on one span, diagram peaks next to the supports. Through the beam editor window opened
// from Beams/Ribs > Analysis and design (the structure, the four result pictures and the two design pictures)
// and the long-time deflection window opened from its menu item (its static system and its rows of results),
// no two texts of one picture print over each other and every text lies inside its picture; the values printed
// are those of a hand calculation. The pictures are saved as test artifacts.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/project_fixture.h"
#include "tests/forms/shear_beam_support.h"

#include "beams/LabelledPicture.h"
#include "beams/forms/BmDesign.h"
#include "beams/forms/LDefCalc.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"
#include "structure/forms/Stdesign.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "platform/Text.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <map>
#include <sstream>

namespace {

using beams::forms::BmDesign;
using structure::BeamRecord;

QString Artifact(const std::string& name)
{
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    return QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + QString::fromStdString(name);
}

// What is wrong with the texts of one picture of the given size: every pair that overlaps and every text that
// leaves the picture. A text printed twice on the same spot shows as one.
std::vector<std::string> LabelFaults(const std::vector<beams::PictureText>& all, QSize size)
{
    std::vector<beams::PictureText> texts;
    for (const beams::PictureText& t : all) {
        const bool again = std::any_of(texts.begin(), texts.end(), [&](const beams::PictureText& u) {
            return u.text == t.text && std::abs(u.box.left - t.box.left) < 1e-3 &&
                   std::abs(u.box.top - t.box.top) < 1e-3;
        });
        if (!again) texts.push_back(t);
    }
    auto where = [](const beams::PictureText& t) {
        std::ostringstream s;
        s << "\"" << t.text << "\" (" << t.box.left << ", " << t.box.top << ")-(" << t.box.right << ", "
          << t.box.bottom << ")";
        return s.str();
    };
    std::vector<std::string> faults;
    const drawing::LabelBox picture{0, 0, double(size.width()), double(size.height())};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].box.inside(picture)) faults.push_back(where(texts[i]) + " leaves the picture");
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].box.overlaps(texts[j].box)) faults.push_back(where(texts[j]) + " over " + where(texts[i]));
    }
    return faults;
}

// The part of the image that holds its texts, three times its size, with every text's box outlined in light
// red, to look at.
QImage WithBoxes(const QImage& image, const std::vector<beams::PictureText>& texts)
{
    QRectF used;
    for (const beams::PictureText& t : texts) used |= QRectF(t.box.left, t.box.top, t.box.width(), t.box.height());
    const QRect part = used.toAlignedRect().adjusted(-10, -10, 10, 10).intersected(image.rect());
    const int k = 3;
    QImage img = image.copy(part).convertToFormat(QImage::Format_RGB32).scaled(part.size() * k);
    QPainter p(&img);
    p.setPen(QColor(255, 150, 150));
    for (const beams::PictureText& t : texts)
        p.drawRect(QRectF(k * (t.box.left - part.left()), k * (t.box.top - part.top()), k * t.box.width() - 1,
                          k * t.box.height() - 1));
    return img;
}

BeamRecord EmptyBeam(int loadMode)
{
    BeamRecord b;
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

// Supports of 30 cm at 100, 550, 650 (a short span between two close joints) and 1100, a cantilever to a free
// end at 1250; 25 x 60. Span 1 carries a uniform load, a triangle and two point loads close together, the short
// span a uniform load, span 3 a uniform load, the cantilever a uniform load and a point load near its end, and
// the free end a force. Load mode 1: totals; else the live and dead parts apart.
BeamRecord ContinuousBeam(int loadMode)
{
    BeamRecord b = EmptyBeam(loadMode);
    const float xs[] = {100, 550, 650, 1100, 1250};
    b.JointCount = 5;
    for (int j = 1; j <= 5; ++j) {
        b.JointCoords(j, 1) = xs[j - 1];
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = j == 5 ? structure::JointFree : structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = j == 5 ? 0 : 30;
        b.JointName(j) = "C-" + std::to_string(j);
    }
    for (int i = 1; i <= 4; ++i) {
        b.SpanLength(i) = xs[i] - xs[i - 1];
        b.SpanLine(i, 1) = xs[i - 1] + 15;
        b.SpanLine(i, 3) = xs[i] - (i == 4 ? 0 : 15);
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 60;
    }
    auto load = [&](int span, int slot, int kind, float value, float position = 0) {
        b.SpanLoadKinds(span, slot) = static_cast<int16_t>(kind);
        b.SpanLoadPositions(span, slot) = position;
        if (loadMode == 1) {
            b.SpanLoads(span, slot, structure::LoadTotal) = value;
        } else {
            b.SpanLoads(span, slot, structure::LoadDead) = 0.6f * value;
            b.SpanLoads(span, slot, structure::LoadLive) = 0.4f * value;
        }
    };
    using namespace structure;
    load(1, SlotUniform, LoadUniform, 25);
    load(1, SlotTriangle, LoadTriangle, 15, 300);
    load(1, SlotPoint1, LoadPoint, 4000, 150);
    load(1, SlotPoint2, LoadPoint, 6500, 185);
    load(2, SlotUniform, LoadUniform, 25);
    load(3, SlotUniform, LoadUniform, 30);
    load(4, SlotUniform, LoadUniform, 25);
    load(4, SlotPoint1, LoadPoint, 3000, 130);
    b.JointLoadKind(5) = 1;
    b.JointLoad(5) = 1500;
    return b;
}

// The beam as the analysis, the design and the detailing leave it for the long-time deflection check: supports
// at 100, 550, 650 and 1100, the largest deflection of the short span next to its left support.
BeamRecord DeflectionBeam()
{
    BeamRecord b = sheartest::AnalysedBeam();
    const float xs[] = {100, 550, 650, 1100};
    b.JointCount = 4;
    for (int j = 1; j <= 4; ++j) {
        b.JointCoords(j, 1) = xs[j - 1];
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = j == 1 ? structure::FixityFixed : structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
        b.JointSteelProvided(j, 1) = j == 1 || j == 4 ? 2.26f : 6.0f;
        b.JointSteelProvided(j, 2) = 3.0f;
        b.JointDeadMoments(j, 2) = j == 1 || j == 4 ? 300000 : 700000;
        b.JointLiveMoments(j, 2) = j == 1 || j == 4 ? 500000 : 1200000;
        b.JointMoments(j, 2) = b.JointLiveMoments(j, 2);
    }
    const float peak[] = {210, 20, 230};
    for (int i = 1; i <= 3; ++i) {
        b.SpanLength(i) = xs[i] - xs[i - 1];
        b.SpanLine(i, 1) = xs[i - 1] + 15;
        b.SpanLine(i, 3) = xs[i] - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 50;
        b.SpanShears(i, 1) = 12000;
        b.SpanShears(i, 2) = 11000;
        b.SpanShears(i, 3) = 1;
        b.SpanSteelProvided(i, 1) = 8.0f;
        b.SpanSteelProvided(i, 2) = 2.26f;
        b.SpanDeadMoments(i, 2) = i == 2 ? -40000 : -400000;
        b.SpanLiveMoments(i, 2) = i == 2 ? -70000 : -700000;
        b.SpanMoments(i, 2) = b.SpanLiveMoments(i, 2);
        b.SpanDeadDeflections(i, 2) = i == 2 ? -0.2f : -3;
        b.SpanLiveDeflections(i, 2) = i == 2 ? -0.4f : -5;
        b.SpanDeflections3(i, 1) = peak[i - 1];
        b.SpanDeflections3(i, 2) = i == 2 ? -0.4f : -5;
    }
    return b;
}

// A 20 x 60 web: a cantilever of 165 to a free end before spans of 420, 680, 240 and 500 on supports 30 wide
// (joints at 100, 265, 685, 1365, 1605, 2105). The short span between the long ones deflects under the dead load
// a hair more than under the whole load: its live-load deflection is a small negative figure.
BeamRecord CantileverDeflectionBeam()
{
    BeamRecord b = sheartest::AnalysedBeam();
    const float xs[] = {100, 265, 685, 1365, 1605, 2105};
    b.JointCount = 6;
    for (int j = 1; j <= 6; ++j) {
        b.JointCoords(j, 1) = xs[j - 1];
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = j == 1 ? structure::JointFree : structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = j == 1 ? 0 : 30;
        b.JointName(j) = std::string(1, static_cast<char>('A' + j - 2));
        b.JointSteelProvided(j, 1) = j <= 2 ? 3.0f : 6.0f;
        b.JointSteelProvided(j, 2) = 3.0f;
        b.JointDeadMoments(j, 2) = j == 1 || j == 6 ? 0 : 600000;
        b.JointLiveMoments(j, 2) = j == 1 || j == 6 ? 0 : 900000;
        b.JointMoments(j, 2) = b.JointLiveMoments(j, 2);
    }
    const float peak[] = {0, 200, 340, 120, 240};
    const float dead[] = {-1.2f, -2, -6, -0.10f, -3}, total[] = {-2, -3.5f, -9, -0.09f, -5};
    for (int i = 1; i <= 5; ++i) {
        b.SpanLength(i) = xs[i] - xs[i - 1];
        b.SpanLine(i, 1) = xs[i - 1] + (i == 1 ? 0 : 15);
        b.SpanLine(i, 3) = xs[i] - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 20;
        b.SectionDims(i, 4) = 60;
        b.SpanShears(i, 1) = 9000;
        b.SpanShears(i, 2) = 8000;
        b.SpanShears(i, 3) = 1;
        b.SpanSteelProvided(i, 1) = i == 1 ? 2.26f : 6.0f;
        b.SpanSteelProvided(i, 2) = 2.26f;
        b.SpanDeadMoments(i, 2) = i == 1 ? 200000 : -300000;
        b.SpanLiveMoments(i, 2) = i == 1 ? 300000 : -500000;
        b.SpanMoments(i, 2) = b.SpanLiveMoments(i, 2);
        b.SpanDeadDeflections(i, 2) = dead[i - 1];
        b.SpanLiveDeflections(i, 2) = total[i - 1];
        b.SpanDeflections3(i, 1) = peak[i - 1];
        b.SpanDeflections3(i, 2) = total[i - 1];
    }
    return b;
}

// The runs of the beam's line in a results picture, left to right: the pixels of its colour along the row that
// holds most of them, a mark of another colour across the line (a member's point of largest deflection) taken
// as a part of it.
std::vector<std::pair<int, int>> LineRuns(const QImage& image, QColor colour, QColor mark)
{
    int best = -1, most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
        if (count > most) {
            most = count;
            best = y;
        }
    }
    std::vector<std::pair<int, int>> runs;
    if (best < 0) return runs;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, best);
        if (c != colour && c != mark) continue;
        if (!runs.empty() && runs.back().second >= x - 1) runs.back().second = x;
        else runs.push_back({x, x});
    }
    return runs;
}

void ClickButton(QWidget* w, const char* name)
{
    auto* b = qft::Child<QAbstractButton>(w, name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Beams/Ribs > Analysis and design, the first beam of the slab edited: use works the beam editor as a user does
// and leaves it by its own buttons; a case dialog of the analysis is finished at once.
void InBeamEditor(app::forms::MdiQEZ& main, const std::function<void(BmDesign&)>& use)
{
    bool opened = false;
    qft::OnDialog("STDESIGN", [&](QDialog* d) {
        auto* form = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(form, nullptr);
        ASSERT_GT(form->structureList()->count(), 0);
        form->structureList()->setCurrentRow(0);
        form->selectStructure(0);
        qft::OnDialog("BmDesign", [&](QDialog* e) {
            opened = true;
            auto* w = qobject_cast<BmDesign*>(e);
            ASSERT_NE(w, nullptr);
            use(*w);
            if (e->isVisible()) e->done(0);   // a failed step: the window must not hold the test
        });
        form->option(structure::forms::Stdesign::Edit)->click();
        ClickButton(d, "okm");
        QApplication::processEvents();
        d->done(0);
    });
    main.MenuClick(QStringLiteral("Menu3"), 4);
    QApplication::processEvents();
    EXPECT_TRUE(opened);
}

// How many labels of a picture read as v, to the hundredth the pictures round to and by size (the sign follows
// each picture's own convention). A value printed twice on one spot (a joint's value drawn from both its spans)
// is one label.
int Shown(const std::vector<beams::PictureText>& texts, double v)
{
    std::vector<const beams::PictureText*> seen;
    for (const beams::PictureText& t : texts) {
        const std::string s = platform::Trim(t.text);
        char* end = nullptr;
        const double x = std::strtod(s.c_str(), &end);
        if (s.empty() || !end || *end != '\0' || std::abs(std::abs(x) - std::abs(v)) > 0.011) continue;
        const bool again = std::any_of(seen.begin(), seen.end(), [&](const beams::PictureText* u) {
            return u->text == t.text && std::abs(u->box.left - t.box.left) < 1e-3 && std::abs(u->box.top - t.box.top) < 1e-3;
        });
        if (!again) seen.push_back(&t);
    }
    return static_cast<int>(seen.size());
}

// Supports of 30 cm at 100, 550, 650 and 1100, hinged: spans of 450, 100 and 450 cm, 25 x 60, all under a
// uniform 2.5 t/m (25 kg/cm). Symmetric, so the moments over the two inner supports are equal.
BeamRecord ShortMiddleSpanBeam()
{
    BeamRecord b = EmptyBeam(1);
    const float xs[] = {100, 550, 650, 1100};
    b.JointCount = 4;
    for (int j = 1; j <= 4; ++j) {
        b.JointCoords(j, 1) = xs[j - 1];
        b.JointCoords(j, 2) = 150;
        b.JointKind(j) = structure::JointSupport;
        b.SupportFixity(j) = structure::FixityHinged;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
    }
    for (int i = 1; i <= 3; ++i) {
        b.SpanLength(i) = xs[i] - xs[i - 1];
        b.SpanLine(i, 1) = xs[i - 1] + 15;
        b.SpanLine(i, 3) = xs[i] - 15;
        b.SectionType(i) = 1;
        b.SectionDims(i, 2) = 25;
        b.SectionDims(i, 4) = 60;
        b.SpanLoadKinds(i, structure::SlotUniform) = structure::LoadUniform;
        b.SpanLoads(i, structure::SlotUniform, structure::LoadTotal) = 25;
    }
    return b;
}

} // namespace

class BeamLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        mwt::OpenProjectOnGround(program, projects, project, main);
        if (HasFatalFailure()) return;
        state::Project.BeamNo = 1;
        state::Project.BeamName = "B1";
        state::Settings.BeamSnapOn = 0;
        state::Settings.BeamSnapSpacing = 50;
    }
    void TearDown() override { main.reset(); }

    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    mwt::Messages messages;
};

TEST_F(BeamLabels, NoTwoTextsOfAPicturePrintOverEachOtherAndEveryOneStaysInside)
{
    struct Picture {
        std::string name;
        QImage image;
        std::vector<beams::PictureText> texts;
    };
    std::vector<Picture> pictures;
    auto fromEditor = [&](const std::string& prefix, BmDesign& w) {
        using P = BmDesign::Picture;
        const std::pair<const char*, P> which[] = {{"structure", P::Structure},  {"moments", P::Moments},
                                                   {"shears", P::Shears},        {"reactions", P::Reactions},
                                                   {"deflections", P::Deflections}};
        for (const auto& [name, p] : which) {
            const int k = static_cast<int>(p) - 1;
            pictures.push_back({prefix + " " + name, k < 0 ? w.structureImage() : w.diagramImage(k), w.pictureTexts(p)});
        }
    };

    // One load case: the case diagrams after Analyse and, after Design, the design pictures.
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ContinuousBeam(1)));
    InBeamEditor(*main, [&](BmDesign& w) {
        ClickButton(&w, "Command3D3");
        ASSERT_TRUE(w.diagramsShown());
        fromEditor("one case", w);
        w.grab().save(Artifact("beam_labels_editor.png"));
        ClickButton(&w, "cont_ast");
        ASSERT_EQ(w.lastDesign().status, beams::DesignStatus::Designed);
        pictures.push_back({"design moments", w.momentPictureImage(), w.pictureTexts(BmDesign::Picture::DesignMoments)});
        pictures.push_back({"design steel", w.steelPictureImage(), w.pictureTexts(BmDesign::Picture::DesignSteel)});
        w.grab().save(Artifact("beam_labels_design.png"));
        ClickButton(&w, "EXITAST");
    });
    // Dead and live loads apart, a rib: the envelopes and the reactions split into their parts.
    BeamRecord rib = ContinuousBeam(2);
    rib.Kind = 2;
    rib.Settings = structure::BeamFactoryDefaults(2);
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, rib));
    InBeamEditor(*main, [&](BmDesign& w) {
        qft::OnDialog("CaseDialog", [](QDialog* d) { qft::Child<QPushButton>(d, "FinishCases")->click(); });
        ClickButton(&w, "Command3D3");
        ASSERT_TRUE(w.diagramsShown());
        fromEditor("envelopes", w);
        w.grab().save(Artifact("beam_labels_envelopes.png"));
        ClickButton(&w, "grfexit");
    });
    // Joints added one by one, close together, by clicks in the structure picture.
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, EmptyBeam(1)));
    InBeamEditor(*main, [&](BmDesign& w) {
        w.setTab(1);
        w.chooseJointKind(structure::JointSupport);
        w.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("30"));
        QWidget* pic = qft::Child<QWidget>(&w, "maingrp");
        const auto& v = w.editor()->view;
        for (float x : {100.0f, 160.0f, 200.0f, 600.0f})
            QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(qRound(v.BeamXToScreen(x)), qRound(v.BeamAxisScreenY)));
        EXPECT_EQ(w.beam().JointCount, 4);
        pictures.push_back({"joints clicked", w.structureImage(), w.pictureTexts(BmDesign::Picture::Structure)});
        ClickButton(&w, "grfexit");
    });
    // The long-time deflection window on the beam as its check finds it.
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, DeflectionBeam()));
    {
        main->MenuClick(QStringLiteral("Menu3"), 5);
        auto* l = main->findChild<beams::forms::LDefCalc*>();
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->lastRun().result.status, beams::ldef::DeflectionStatus::Done);
        pictures.push_back({"deflection rows", l->resultsPicture()->pixmap().toImage(), l->resultTexts()});
        // Rows that moved still print the values worked by hand: L/360 of the 450 and 100 cm spans (1.25, 0.28),
        // and of the gross 25 x 50 section Ig = 25 x 50^3 / 12 = 2.604e5 cm4 and Mcr = 2 sqrt(250) Ig / 25 =
        // 3.294e5 kg.cm, each at the three joints that are not hinged ends and on the three members.
        const auto& rows = l->resultTexts();
        EXPECT_EQ(Shown(rows, 450.0 / 360), 2);
        EXPECT_EQ(Shown(rows, 100.0 / 360), 1);
        EXPECT_EQ(Shown(rows, 25.0 * 50 * 50 * 50 / 12 / 1e5), 6);
        EXPECT_EQ(Shown(rows, 2 * std::sqrt(250.0) * (25.0 * 50 * 50 * 50 / 12) / 25 / 1e5), 6);
        pictures.push_back({"deflection system", l->systemPicture()->pixmap().toImage(), l->systemTexts()});
        l->grab().save(Artifact("beam_labels_long_deflection.png"));
        l->close();
    }

    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.image.isNull());
        EXPECT_FALSE(p.texts.empty());
        std::string file = "beam_labels_" + p.name + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        WithBoxes(p.image, p.texts).save(Artifact(file));
        for (const std::string& f : LabelFaults(p.texts, p.image.size())) ADD_FAILURE() << f;
    }
}

// The long-time deflection window opened from its menu item on a beam that starts with a cantilever: each
// member's column of figures stands over its own span of the results picture's beam line (it stood under the
// next span, and a short span's under its neighbour's), and every figure reads as a number: its zero before
// the point and no sign on a zero ("-.00" was printed for the short span's live-load deflection).
TEST_F(BeamLabels, EachSpansDeflectionFiguresStandOverThatSpanAndReadAsNumbers)
{
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, CantileverDeflectionBeam()));
    main->MenuClick(QStringLiteral("Menu3"), 5);
    auto* l = main->findChild<beams::forms::LDefCalc*>();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->lastRun().result.status, beams::ldef::DeflectionStatus::Done) << l->lastRun().result.message;
    l->grab().save(Artifact("long_deflection_cantilever_first.png"));
    const QImage image = l->resultsPicture()->pixmap().toImage();
    const std::vector<beams::PictureText>& texts = l->resultTexts();
    WithBoxes(image, texts).save(Artifact("long_deflection_cantilever_first_rows.png"));

    const auto runs = LineRuns(image, QColor(0, 0, 128), QColor(128, 0, 0));
    ASSERT_EQ(runs.size(), 5u) << "one run of the beam's line a span";
    // The figures by their rows: a member's eight figures stand on rows of their own (a joint's three stand
    // between them), five members to a row.
    std::map<long, std::vector<beams::PictureText>> rows;
    for (const beams::PictureText& t : texts)
        if (t.text.find('.') != std::string::npos && t.box.left > 0) rows[std::lround(t.box.top)].push_back(t);
    int memberRows = 0;
    for (auto& [top, row] : rows) {
        if (row.size() != 5) continue;
        ++memberRows;
        std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
        for (std::size_t k = 0; k < row.size(); ++k)
            EXPECT_TRUE(row[k].box.left >= runs[k].first - 1 && row[k].box.right <= runs[k].second + 1)
                << "member " << k + 1 << " \"" << row[k].text << "\" at " << row[k].box.left << ".." << row[k].box.right
                << " on the row at " << top << ", its span at " << runs[k].first << ".." << runs[k].second;
    }
    EXPECT_EQ(memberRows, 8);
    int figures = 0;
    for (const beams::PictureText& t : texts) {
        const std::string s = platform::Trim(t.text);
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0') continue;
        ++figures;
        EXPECT_FALSE(s[0] == '.' || s.rfind("-.", 0) == 0) << "\"" << s << "\" has no zero before its point";
        EXPECT_FALSE(s[0] == '-' && v == 0) << "\"" << s << "\" is a zero with a sign";
    }
    EXPECT_GE(figures, 5 * 8 + 4 * 3);
    EXPECT_GE(Shown(texts, 0.0), 1) << "the short span's small figures read 0.00";
    l->close();
}

TEST_F(BeamLabels, TheLabelsThatGaveWayStillPrintTheValuesOfAHandCalculation)
{
    // Spans L1 = 4.5, L2 = 1.0, L3 = 4.5 m under w = 2.5 t/m, the inner supports 1 m apart, so their values
    // stand next to each other. Three moments over the first inner support, with M equal over both:
    //   2 M (L1 + L2) + M L2 = -w (L1^3 + L2^3) / 4  ->  12 M = -57.578  ->  M = -4.798 t.m
    // End reaction R1 = w L1 / 2 + M / L1 = 5.625 - 1.066 = 4.559 t; inner reaction R2 = 5.625 + 1.066 + 1.25
    // = 7.941 t (2 x (4.559 + 7.941) = 25 = w x 10). Shears next to support 2: 4.559 - 11.25 = -6.691 t and
    // w L2 / 2 = 1.25 t. Largest span moment R1^2 / (2 w) = 4.156 t.m.
    const double M = 2.5 * (4.5 * 4.5 * 4.5 + 1) / 48, R1 = 5.625 - M / 4.5, R2 = 5.625 + M / 4.5 + 1.25;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, ShortMiddleSpanBeam()));
    InBeamEditor(*main, [&](BmDesign& w) {
        ClickButton(&w, "Command3D3");
        ASSERT_TRUE(w.diagramsShown());
        const auto moments = w.pictureTexts(BmDesign::Picture::Moments);
        const auto shears = w.pictureTexts(BmDesign::Picture::Shears);
        const auto reactions = w.pictureTexts(BmDesign::Picture::Reactions);
        struct Value {
            const char* what;
            const std::vector<beams::PictureText>& texts;
            double value;
            int times;
        };
        const Value values[] = {
            {"inner support moments", moments, M, 2},
            {"largest span moments", moments, R1 * R1 / 5, 2},
            {"end reactions", reactions, R1, 2},
            {"inner reactions", reactions, R2, 2},
            {"shear left of an inner support", shears, R1 - 11.25, 2},
            {"shear at both ends of the short span", shears, 1.25, 2},
        };
        for (const Value& v : values) {
            SCOPED_TRACE(v.what);
            EXPECT_EQ(Shown(v.texts, v.value), v.times) << v.value;
        }
        const std::pair<const char*, BmDesign::Picture> which[] = {
            {"structure", BmDesign::Picture::Structure}, {"moments", BmDesign::Picture::Moments},
            {"shears", BmDesign::Picture::Shears}, {"reactions", BmDesign::Picture::Reactions}};
        for (const auto& [name, p] : which) {
            SCOPED_TRACE(name);
            const QImage image = static_cast<int>(p) == 0 ? w.structureImage() : w.diagramImage(static_cast<int>(p) - 1);
            for (const std::string& f : LabelFaults(w.pictureTexts(p), image.size())) ADD_FAILURE() << f;
        }
        w.grab().save(Artifact("beam_labels_short_middle_span.png"));
        ClickButton(&w, "grfexit");
    });
}
