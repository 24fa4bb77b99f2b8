/*
 * Drives the report window through handlers that run when each window appears, then judges the
 * result twice: by the text the editor showed and by reading the written file back from disk. The
 * flags and the editor text are set inside the handlers and checked after the menu click, so a
 * window that never opens fails the walk.
 */
#include "tests/forms/walk_foundation_report.h"

#include "foundations/FootingGroups.h"
#include "foundations/report/FootingReport.h"
#include "platform/Paths.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "shell/rtf/RtfDocument.h"
#include "tests/forms/qezforms_support.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void WalkFoundationReport(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    foundations::FootingGroupRecord first;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, first));
    ASSERT_NE(first.DesignedFlag, 0) << "the walk needs a designed first footing group";
    const std::string rtfPath = foundations::report::ReportRtfPath(state::Project.Path, first.name());
    // A report left by an earlier run would let the load below succeed even if nothing was written
    // now.
    platform::RemoveFile(rtfPath);

    bool shown = false, editorShown = false;
    QString editorText;
    // Registered before the menu click that opens the window; the editor's handler is likewise
    // nested ahead of CmdOK.
    qft::OnDialog("FtRpt", [&](QDialog* d) {
        shown = true;
        auto* list = qft::Child<QListWidget>(d, "Grp_List");
        EXPECT_GE(list->count(), 1);
        list->setCurrentRow(0);
        qft::ClickBox(qft::Child<QCheckBox>(d, "Chk_6"));
        // Ticking Chk_6 both ticks and locks the five section boxes, so each must be checked and
        // disabled.
        for (int i = 1; i <= 5; ++i) {
            auto* c = qft::Child<QCheckBox>(d, QStringLiteral("Chk_%1").arg(i).toLatin1().constData());
            EXPECT_TRUE(c->isChecked()) << i;
            EXPECT_FALSE(c->isEnabled()) << i;
        }
        EXPECT_TRUE(qft::Child<QRadioButton>(d, "OptPrint_1")->isChecked());
        qft::OnDialog("frmEdit", [&](QDialog* e) {
            editorShown = true;
            // The text is copied out before the editor closes; without a txtEdit widget it stays
            // empty.
            editorText = e->findChild<QWidget*>("txtEdit") ? e->findChild<QWidget*>("txtEdit")->property("plainText").toString()
                                                           : QString();
            e->done(0);
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "CmdOK"), Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "Cmdexit"), Qt::LeftButton);
    });
    walk::Click(main, "Menu8", 3);
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(editorText.contains(QString::fromStdString(first.name()))) << editorText.left(200).toStdString();

    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(platform::ResolvePath(rtfPath), doc)) << rtfPath;
    const QString text = doc.plainText();
    EXPECT_TRUE(text.contains(QString::fromStdString(first.name())));
    // Pictures are runs inside paragraphs, so every run is tested and counted.
    int pictures = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs) pictures += r.isPicture() ? 1 : 0;
    EXPECT_GE(pictures, 2) << "the sketch in the dimensions and in the reinforcement";
}
