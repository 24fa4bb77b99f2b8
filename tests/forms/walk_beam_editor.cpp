#include "tests/forms/walk_beam_editor.h"

#include "beams/BarsCommand.h"
#include "beams/forms/BmDesign.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "structure/BeamStructures.h"
#include "structure/forms/Stdesign.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

int InkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xffffff) != 0xffffff;
    return n;
}

void Type(QWidget* w, const char* name, const QString& text, bool enter, Qt::KeyboardModifiers mods = {})
{
    auto* e = qft::Child<QLineEdit>(w, name);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    if (enter) QTest::keyClick(e, Qt::Key_Return, mods);
}

void ClickTab(QWidget* w, int index)
{
    auto* tabs = qft::Child<QTabWidget>(w, "SSTab1");
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void Click(QWidget* w, const char* name)
{
    auto* b = qft::Child<QAbstractButton>(w, name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace

void WalkBeamEditor(app::forms::MdiQEZ& main, const QString& projectFolder, int loadMode)
{
    (void)projectFolder;
    bool editorOpened = false;
    bool toBars = false;
    bool barEditorOpened = false;
    const QString artifacts = QString::fromUtf8(VELQO_ARTIFACT_DIR);
    QDir().mkpath(artifacts);
    qft::OnDialog("STDESIGN", [&](QDialog* d) {
        auto* form = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(form, nullptr);
        ASSERT_GT(form->structureList()->count(), 0);
        form->structureList()->setCurrentRow(0);
        form->selectStructure(0);
        qft::OnDialog("BmDesign", [&](QDialog* e) {
            editorOpened = true;
            auto* w = qobject_cast<beams::forms::BmDesign*>(e);
            ASSERT_NE(w, nullptr);
            // Snap on, step 50: a click near x = 100 lands on 100.
            Type(w, "SNPXTXT", QStringLiteral("50"), false);
            if (!qft::Child<QToolButton>(w, "snap")->isChecked()) Click(w, "snap");
            // The first support, 30 wide, by a click on the structure picture.
            Type(w, "Text2", QStringLiteral("30"), false);
            QWidget* pic = qft::Child<QWidget>(w, "maingrp");
            const auto& v = w->editor()->view;
            QTest::mouseClick(pic, Qt::LeftButton, {},
                              QPoint(qRound(v.BeamXToScreen(104)), qRound(v.BeamAxisScreenY)));
            ASSERT_EQ(w->beam().JointCount, 1);
            EXPECT_EQ(w->beam().JointCoords(1, 1), 100);
            // Two more at 370 cm clear from face to face: 500 and 900.
            Type(w, "lbllen", QStringLiteral("370"), true);
            Type(w, "lbllen", QStringLiteral("370"), true);
            ASSERT_EQ(w->beam().JointCount, 3);
            EXPECT_EQ(w->beam().JointCoords(2, 1), 500);
            EXPECT_EQ(w->beam().JointCoords(3, 1), 900);
            // A 25 x 60 section on every span.
            ClickTab(w, 1);
            Type(w, "hrctbtxt", QStringLiteral("25"), true);
            Type(w, "hrcthtxt", QStringLiteral("60"), false);
            Click(w, "ChkSALL");
            EXPECT_EQ(w->beam().SpanLength(1), 400);
            EXPECT_EQ(w->beam().SpanLength(2), 400);
            EXPECT_EQ(w->beam().SectionDims(2, 2), 25);
            EXPECT_EQ(w->beam().SectionDims(2, 4), 60);
            // 2 t/m on every span; with dead and live loads apart, 0.8 t/m live and 1.2 t/m dead.
            ClickTab(w, 2);
            const bool split = loadMode > 1;
            Type(w, "lvtxt(1)", split ? QStringLiteral("0.8") : QStringLiteral("2"), false);
            if (split) Type(w, "lvtxt(2)", QStringLiteral("1.2"), false);
            Click(w, "ChkLall");
            for (int span : {1, 2}) {
                if (split) {
                    EXPECT_FLOAT_EQ(w->beam().SpanLoads(span, structure::SlotUniform, structure::LoadLive), 8);
                    EXPECT_FLOAT_EQ(w->beam().SpanLoads(span, structure::SlotUniform, structure::LoadDead), 12);
                } else {
                    EXPECT_EQ(w->beam().SpanLoads(span, structure::SlotUniform, structure::LoadTotal), 20);
                }
            }
            // Analyse: the diagrams of the case appear under the structure.
            Click(w, "Command3D3");
            EXPECT_EQ(w->beam().Analysed, -1);
            EXPECT_TRUE(w->diagramsShown());
            for (int k = 0; k < 4; ++k) EXPECT_GT(InkPixels(w->diagramImage(k)), 20) << "diagram " << k;
            w->grab().save(artifacts + "/beam_editor_walk_structure.png");
            // Design: the design panel with its two pictures.
            Click(w, "cont_ast");
            EXPECT_TRUE(w->designPanelShown());
            EXPECT_GT(InkPixels(w->momentPictureImage()), 50);
            EXPECT_GT(InkPixels(w->steelPictureImage()), 50);
            w->grab().save(artifacts + "/beam_editor_walk_design.png");
            // Two equal spans of 400 under w kg/cm: the middle support moment is wL^2/8. Apart, both spans fully
            // loaded give the largest: w = 1.4 x 12 + 1.7 x 8 = 30.4 with the factory load factors.
            const double wu = split ? 1.4 * 12 + 1.7 * 8 : 20.0;
            ASSERT_GE(w->lastDesign().jointMoment.size(), 2u);
            EXPECT_NEAR(w->lastDesign().jointMoment[1], wu * 400 * 400 / 8, wu * 400 * 400 / 8 * 0.01);
            toBars = beams::BarsCommandAvailable();
            // The way on: the detailing, then the bar editor, which this walk leaves at once.
            if (toBars) qft::OnDialog("irnchang", [&](QDialog* bars) { barEditorOpened = true; bars->done(0); });
            Click(w, toBars ? "SSCommand1" : "EXITAST");
        });
        form->option(structure::forms::Stdesign::Edit)->click();
        // The way its loads are given is chosen before the beam has joints: nothing to convert yet.
        if (loadMode > 1) {
            qft::ClickBox(form->loadModeOption(loadMode));
            EXPECT_TRUE(form->loadModeOption(loadMode)->isChecked());
        }
        auto* ok = qft::Child<QPushButton>(d, "okm");
        ASSERT_NE(ok, nullptr);
        ok->click();
        QApplication::processEvents();
        d->done(0);
    });
    walk::Click(main, "Menu3", 4);
    QApplication::processEvents();
    EXPECT_TRUE(editorOpened);
    EXPECT_EQ(barEditorOpened, toBars);
    structure::BeamRecord rec;
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, state::Project.SlabNo, 1, rec));
    EXPECT_EQ(rec.Analysed, -1);
    EXPECT_EQ(rec.JointCount, 3);
    EXPECT_EQ(rec.LoadMode, loadMode);
}
