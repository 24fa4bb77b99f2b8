/*
 * Drives one beam through the deflection window and then the shear design window, checking the
 * widgets, the stored beam record and the calculation sheet on disk after the clicks. Both parts
 * work on structure 1 of the slab that state::Project names, and the sheet is found from the slab
 * and beam names. The deflection window is not modal, so its checks simply follow the menu click.
 * The dialogs of the second part are checked in callbacks, each registered before the call that
 * opens its dialog.
 */
#include "tests/forms/walk_shear.h"

#include "beams/SheetFormat.h"
#include "beams/forms/LDefCalc.h"
#include "beams/forms/Sheardsn.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "structure/BeamStructures.h"
#include "structure/forms/SettingsWidgets.h"
#include "structure/forms/Stdesign.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A sheet that cannot be opened comes back as an empty array, so a missing file fails the caller's
// text check instead of stopping here.
QByteArray SheetOf(const QString& projectFolder, const structure::BeamRecord& rec)
{
    QFile f(projectFolder + "/TMPDIR/" +
            QString::fromStdString(beams::CalculationSheetName(state::Project.SlabName, rec.Name, ".Analy")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Save(QWidget* w, const char* name)
{
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    w->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + QLatin1String(name));
}

} // namespace

void WalkShear(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    const std::string project = projectFolder.toStdString();
    structure::BeamRecord beam;
    // Read before either window runs; afterwards this copy serves only to name the sheet.
    ASSERT_TRUE(structure::ReadStructure(project, state::Project.SlabNo, 1, beam));

    // 1. The long-time deflection check from the Beam menu.
    walk::Click(main, "Menu3", 5);
    QApplication::processEvents();
    // The guarded pointer turns null when the window is destroyed, which the last check of this
    // part relies on.
    QPointer<beams::forms::LDefCalc> ldef = main.findChild<beams::forms::LDefCalc*>();
    ASSERT_TRUE(ldef);
    EXPECT_TRUE(ldef->isVisible());
    EXPECT_FALSE(ldef->isModal());
    ASSERT_GT(ldef->structureList()->count(), 0);
    EXPECT_EQ(ldef->chosenRecord(), 1);
    EXPECT_EQ(ldef->lastRun().result.status, beams::ldef::DeflectionStatus::Done);
    ASSERT_TRUE(ldef->okButton()->isEnabled());
    ldef->okButton()->click();
    EXPECT_EQ(ldef->lastRun().result.status, beams::ldef::DeflectionStatus::Done);
    EXPECT_TRUE(ldef->lastRun().sheetWritten);
    EXPECT_TRUE(SheetOf(projectFolder, beam).contains("^ ^\r\nLONG TIME DEFLECTION ...\r\n"));
    // Every figure of the results reads as a number: its zero before the point, no sign on a zero.
    for (const beams::PictureText& t : ldef->resultTexts()) {
        const QString f = QString::fromStdString(t.text).trimmed();
        bool number = false;
        const double v = f.toDouble(&number);
        // Labels and other words are skipped. ".5" parses and fails the first check; "-0.00"
        // parses to a zero that still carries its sign and fails the second.
        if (!number) continue;
        EXPECT_FALSE(f.startsWith('.') || f.startsWith(QStringLiteral("-."))) << t.text;
        EXPECT_FALSE(f.startsWith('-') && v == 0) << t.text;
    }
    Save(ldef, "ldefcalc_walk.png");
    ldef->findChild<QPushButton*>(QStringLiteral("exitm"))->click();
    QApplication::processEvents();
    // processEvents alone does not carry out deferred deletions, so they are sent here before the
    // pointer is tested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ldef);

    // 2. The shear design from the structure manager.
    bool managerSeen = false, shearSeen = false;
    // A failed ASSERT in a callback leaves only that callback, and a dialog that never opens runs
    // none of its checks; the two flags tested at the end catch the latter.
    qft::OnDialog("STDESIGN", [&](QDialog* d) {
        managerSeen = true;
        auto* manager = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(manager, nullptr);
        ASSERT_GT(manager->structureList()->count(), 0);
        manager->structureList()->setCurrentRow(0);
        manager->selectStructure(0);
        ASSERT_TRUE(manager->option(structure::forms::Stdesign::Shear)->isEnabled());
        manager->chooseOption(structure::forms::Stdesign::Shear);
        qft::OnDialog("sheardsn", [&](QDialog* s) {
            shearSeen = true;
            auto* shear = qobject_cast<beams::forms::Sheardsn*>(s);
            ASSERT_NE(shear, nullptr);
            EXPECT_TRUE(shear->resultsPanel()->isVisible());
            shear->back();
            EXPECT_TRUE(shear->optionsPanel()->isVisible());
            shear->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
            const structure::BeamRecord& rec = shear->record();
            for (int i = 1; i <= rec.spanCount(); ++i) EXPECT_GT(rec.StirrupDiameter(i, 1), 0) << "span " << i;
            const QByteArray sheet = SheetOf(projectFolder, rec);
            // The caret must stand alone on its line, at the start of the sheet or after a line
            // end, so the "^ ^" line of the deflection section does not match.
            EXPECT_TRUE(sheet.startsWith("^\r\n") || sheet.contains("\r\n^\r\n"));
            Save(shear, "sheardsn_walk.png");
            // A diameter typed in the table without Enter and taken by OK: the span is designed with it, and the
            // record and the sheet show it.
            shear->diameterBox(1)->setFocus();
            // Ctrl+A selects the old value so that the typed digits replace it. click() moves no
            // focus, so the box has not lost it either when the button's handler runs.
            QTest::keyClick(shear->diameterBox(1), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(shear->diameterBox(1), QStringLiteral("10"));
            shear->findChild<QPushButton*>(QStringLiteral("CmdExt2"))->click();
            // Read back from the project's files, so the check covers what was stored and not just
            // what the window holds.
            structure::BeamRecord taken;
            ASSERT_TRUE(structure::ReadStructure(project, state::Project.SlabNo, 1, taken));
            EXPECT_FLOAT_EQ(taken.StirrupDiameter(1, 1), 10);
            EXPECT_EQ(shear->result(), QDialog::Accepted);
            EXPECT_NE(SheetOf(projectFolder, taken).indexOf("    10        "), -1);
        });
        manager->ok();
        d->done(0);
    });
    walk::Click(main, "Menu3", 4);
    QApplication::processEvents();
    EXPECT_TRUE(managerSeen);
    EXPECT_TRUE(shearSeen);
}
