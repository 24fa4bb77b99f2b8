#include "tests/forms/walk_quantity_reports.h"

#include "platform/Paths.h"
#include "quantities/SteelQuantities.h"
#include "shell/ElementLists.h"
#include "shell/forms/MdiQEZ.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers the printer-or-file dialog with a file of that name (replacing it) and closes the viewer after it.
void AnswerFile(const char* name, bool* viewerShown)
{
    qft::OnDialog(QStringLiteral("FilePrtr"), [name](QDialog* d) {
        qft::ClickBox(qft::Child<QRadioButton>(d, "FIL"));
        auto* append = qft::Child<QCheckBox>(d, "ApndChk");
        if (append && append->isChecked()) qft::ClickBox(append);
        qft::Child<QLineEdit>(d, "FILNAM")->setText(QString::fromLatin1(name));
        QTest::mouseClick(qft::Child<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    qft::OnDialog(QStringLiteral("FILASHWF"), [viewerShown](QDialog* d) {
        *viewerShown = true;
        qft::Shot(d, QStringLiteral("walk_steel_report_viewer"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

QString ReadText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

} // namespace

void WalkQuantityReports(MdiQEZ& main, const QString& projectFolder)
{
    int16_t slabCount = 0;
    ElementList slabs;
    ListSlabs(slabCount, slabs);
    ASSERT_FALSE(slabs.empty()) << "the walk needs a slab";
    const QString extraFile = projectFolder + QStringLiteral("/STEELX.TXT");
    const QString summaryFile = projectFolder + QStringLiteral("/STEELS.TXT");
    QFile::remove(extraFile);
    QFile::remove(summaryFile);
    {
        // One extra item and two rows of the first slab's general items, so that both reports print.
        quantities::IronStore store(projectFolder.toStdString());
        ASSERT_TRUE(store.ok());
        auto make = [](int kind, int slab, int element, int bar, float qty, float dia, float len, const char* text) {
            quantities::SteelRow r;
            r.MainKey = quantities::IronMainKey(kind, slab, element, bar, 0);
            r.SubBuildNo = static_cast<int16_t>(kind);
            r.CielIndex = static_cast<int16_t>(slab);
            r.BeamIndex = static_cast<int16_t>(element);
            r.IronIndex = bar;
            r.General = static_cast<int16_t>(slab == 0 ? 1 : 2);
            r.Quantity = qty;
            r.IronType = 2;
            r.Diameter = dia;
            r.Length = len;
            r.Shape = 1;
            r.Description = text;
            return r;
        };
        ASSERT_TRUE(store.upsert(make(0, 0, 0, 901, 4, 12, 350, "Walk report bars")));
        ASSERT_TRUE(store.upsert(make(0, slabs[0].RecordNo, 0, 902, 2, 12, 341, "Walk slab a")));
        ASSERT_TRUE(store.upsert(make(0, slabs[0].RecordNo, 0, 903, 3, 12, 350, "Walk slab b")));
    }
    bool walked = false, extraViewer = false, summaryViewer = false;
    qft::OnDialog(QStringLiteral("SteelQnt"), [&](QDialog* d) {
        auto* tabs = qft::Child<QTabWidget>(d, "SSTab1");
        // Extra items, detailed schedule.
        tabs->setCurrentIndex(0);
        auto* extra = qft::Child<QCheckBox>(d, "ExtraChk_1");
        if (!extra->isChecked()) qft::ClickBox(extra);
        qft::ClickBox(qft::Child<QRadioButton>(d, "FRMOPT_1"));
        qft::Shot(d, QStringLiteral("walk_steel_reports"));
        AnswerFile("STEELX.TXT", &extraViewer);
        QTest::mouseClick(qft::Child<QPushButton>(d, "MainOk"), Qt::LeftButton);
        // The first slab's general items, summary, lengths rounded up to 10 cm.
        tabs->setCurrentIndex(1);
        auto* general = qft::Child<QCheckBox>(d, "CielChk_1");
        if (!general->isChecked()) qft::ClickBox(general);
        qft::ClickBox(qft::Child<QRadioButton>(d, "FRMOPT_2"));
        auto* step = qft::Child<QLineEdit>(d, "RoundupTxt");
        step->selectAll();
        QTest::keyClicks(step, QStringLiteral("10"));
        qft::Shot(d, QStringLiteral("walk_steel_reports_slab"));
        AnswerFile("STEELS.TXT", &summaryViewer);
        QTest::mouseClick(qft::Child<QPushButton>(d, "MainOk"), Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "MainExit"), Qt::LeftButton);
        walked = true;
    });
    QAction* item = main.menuItem(QStringLiteral("Menu6"), 1);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(walked);
    EXPECT_TRUE(extraViewer);
    EXPECT_TRUE(summaryViewer);

    // The extra items: the walk's row with its weight, 4 x 0.89 x 350 / 100 = 12.46 with the factory
    // catalogue's 0.89 kg/m, cut to 12.4.
    const QString extraText = ReadText(extraFile);
    EXPECT_TRUE(extraText.contains(QStringLiteral("@0:  901 @1:Walk report bars     ")));
    EXPECT_TRUE(extraText.contains(QStringLiteral("@4:   12.0 @5:  350.0 @6:  12.4@7:"))) << extraText.toStdString();
    // The slab summary: 341 and 350 both fall on 350 with a step of 10: one line of 5 bars, 5 x 0.89 x 350 / 100
    // = 15.575, cut to 15.5.
    const QString summaryText = ReadText(summaryFile);
    EXPECT_TRUE(summaryText.contains(QStringLiteral("@3:     5  @4:   12.0 @5:  350.0 @6:  15.5@7:")))
        << summaryText.toStdString();
    EXPECT_FALSE(summaryText.contains(QStringLiteral("341.0")));
}
