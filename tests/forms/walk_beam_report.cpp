/*
 * Runs the beam report from the menu to its RTF file, then checks the document as the editor
 * showed it and as it was stored. The old RTF file is removed first, so the one loaded at the end
 * must come from this run. Snapshots of the files listed by ReportTouchedFiles, taken before and
 * after, show whether the report altered them. The report window's handler registers the text
 * editor's handler before it presses OK, and both pass their findings on through captured locals.
 */
#include "tests/forms/walk_beam_report.h"

#include "beams/forms/BmRipRpt.h"
#include "beams/report/BeamReport.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "shell/forms/FrmEdit.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "shell/rtf/RtfDocument.h"
#include "structure/BeamStructures.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>

namespace {

// Creates the artifact folder on demand; mkpath also succeeds when the folder exists, so repeated
// calls do no harm.
void Save(QWidget* w, const char* name)
{
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    w->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + QLatin1String(name));
}

// Maps each path to the file's whole content. A file that does not exist gets a marker instead, so
// one that appears or vanishes between two snapshots shows up as a difference too.
std::map<std::string, std::string> Snapshot(const std::vector<std::string>& paths)
{
    std::map<std::string, std::string> out;
    for (const std::string& p : paths) {
        std::string bytes = "<missing>";
        if (platform::FileExists(p)) platform::ReadWholeFile(p, bytes);
        out[p] = bytes;
    }
    return out;
}

} // namespace

void WalkBeamReport(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    const std::string project = projectFolder.toStdString();
    const std::string slab = platform::Trim(state::Project.SlabName);
    // Copies, not references: the same fields of state::Project are compared with them at the end
    // of the walk.
    const int16_t slabNo = state::Project.SlabNo, beamNo = state::Project.BeamNo;
    const std::vector<std::string> names = structure::ListStructureNames(project, slabNo);
    ASSERT_FALSE(names.empty());
    const std::string beam = names.front();
    const std::vector<std::string> kept = beams::report::ReportTouchedFiles(project, slabNo, slab, beam);
    const auto before = Snapshot(kept);
    // Two missing files would compare equal, so the first path has to exist now for its later
    // comparison to prove anything.
    ASSERT_NE(before.at(kept.front()), "<missing>");
    const std::string rtfPath = beams::report::RtfReportPath(project, slab, beam);
    platform::RemoveFile(rtfPath);

    bool windowSeen = false, documentSeen = false;
    QString documentText;
    qft::OnDialog("BmRipRpt", [&](QDialog* d) {
        windowSeen = true;
        auto* w = qobject_cast<beams::forms::BmRipRpt*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->slabCombo()->currentText().toStdString(), slab);
        EXPECT_EQ(w->beamCombo()->currentText().toStdString(), beam);
        EXPECT_TRUE(w->fileOption()->isChecked());
        // Box 8 stands for all sections: one click on it must tick and disable boxes 1 to 7 and
        // set the entries of sections() with the same index.
        w->sectionBox(8)->click();
        for (int k = 1; k <= 7; ++k) {
            EXPECT_TRUE(w->sectionBox(k)->isChecked()) << k;
            EXPECT_FALSE(w->sectionBox(k)->isEnabled()) << k;
            EXPECT_TRUE(w->sections()[static_cast<std::size_t>(k)]) << k;
        }
        Save(w, "beam_report_window.png");
        qft::OnDialog("frmEdit", [&](QDialog* e) {
            documentSeen = true;
            auto* editor = qobject_cast<shell::forms::FrmEdit*>(e);
            ASSERT_NE(editor, nullptr);
            documentText = editor->textBox()->toPlainText();
            e->resize(900, 900);
            // Back to the top, so that the saved picture shows the start of the document wherever
            // the cursor stood. The text was read beforehand and does not depend on this.
            editor->textBox()->moveCursor(QTextCursor::Start);
            editor->textBox()->ensureCursorVisible();
            QApplication::processEvents();
            Save(e, "beam_report_document.png");
            e->reject();
        });
        w->okButton()->click();
        QApplication::processEvents();
        w->findChild<QPushButton*>(QStringLiteral("Cmdexit"))->click();
    });
    walk::Click(main, "Menu8", 0);
    QApplication::processEvents();
    EXPECT_TRUE(windowSeen);
    EXPECT_TRUE(documentSeen);

    // The document: the section titles, the sheet's lines, six pictures of the report sizes.
    EXPECT_TRUE(documentText.contains(QStringLiteral("Calculation sheet ...")));
    // Parsed afresh from the file on disk, independently of documentText, which came from the
    // editor's text box.
    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(rtfPath, doc));
    const QString text = doc.plainText();
    for (const char* title : {"Company", "General data", "Structure", "Bending moments (t.m)", "Shear forces (t)",
                              "Deflections (mm)", "Steel areas", "Shear reinforcement", "Calculation sheet ..."})
        EXPECT_TRUE(text.contains(QLatin1String(title))) << title;
    // Filled in document order, so the indexes below are the positions of the pictures in the
    // report.
    std::vector<QSize> sizes;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture()) sizes.push_back(QSize(r.picture->widthPx, r.picture->heightPx));
    // An ASSERT, because the checks below index up to sizes[5] and must not run on a shorter
    // vector.
    ASSERT_EQ(sizes.size(), 6u);
    // Incremented before use, so the six pictures are saved with the numbers 1 to 6.
    int n = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture())
                r.picture->toImage().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/beam_report_picture_%1.png")).arg(++n));
    for (int k : {0, 1, 2, 3}) EXPECT_EQ(sizes[static_cast<std::size_t>(k)], QSize(500, 107)) << k;
    // The fifth picture has no fixed size here; it only has to have an area.
    EXPECT_GT(sizes[4].width() * sizes[4].height(), 0);
    EXPECT_EQ(sizes[5], QSize(500, 227));

    // Nothing of the project changed.
    const auto after = Snapshot(kept);
    // Comparing inside EXPECT_TRUE keeps a failure message down to the path, where EXPECT_EQ would
    // print both files' contents.
    for (const std::string& p : kept) EXPECT_TRUE(before.at(p) == after.at(p)) << p;
    EXPECT_EQ(platform::Trim(state::Project.SlabName), slab);
    EXPECT_EQ(state::Project.SlabNo, slabNo);
    EXPECT_EQ(state::Project.BeamNo, beamNo);
}
