/*
 * Produces the report of the first column group through the report window and checks it in three
 * places: the window's boxes, the text shown in the editor and the RTF file on disk. The file
 * paths are built beforehand from the slab, the group name and the necks flag, and the old RTF
 * file is removed so that a stale one cannot satisfy the checks. The editor's handler is
 * registered before OK is pressed, and the report window is left by its exit button afterwards.
 */
#include "tests/forms/walk_column_report.h"

#include "columns/ColumnFiles.h"
#include "columns/report/ColumnReport.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "shell/forms/FrmEdit.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "shell/rtf/RtfDocument.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <fstream>

void WalkColumnReport(app::forms::MdiQEZ& main, const QString& projectFolder, bool necks)
{
    const std::string project = projectFolder.toStdString();
    ASSERT_EQ(state::Project.Path, project);
    const std::string slab = platform::Trim(state::Project.SlabName);
    ASSERT_FALSE(slab.empty()) << "the walk needs a current slab";
    const std::vector<columns::ColumnGroupRecord> groups =
        columns::ReadGroups(columns::GroupsFilePath(project, columns::ColumnLevel{state::Project.SlabNo, necks}));
    ASSERT_FALSE(groups.empty());
    // The walk reports on an existing design and does not make one, so the group must have been
    // designed earlier.
    ASSERT_EQ(groups[0].Designed, -1) << "the walk needs the first group designed";
    const std::string group = platform::Trim(groups[0].GroupName);
    const std::string rtfPath = columns::report::GroupFilePath(project, slab, group, necks, ".rtf");
    const std::string sheetPath = columns::report::GroupFilePath(project, slab, group, necks, ".Analy");
    std::remove(platform::ResolvePath(rtfPath).c_str());

    bool windowSeen = false, documentSeen = false;
    QString documentText;
    qft::OnDialog("ClGrpRpt", [&](QDialog* d) {
        windowSeen = true;
        auto* list = qft::Child<QListWidget>(d, "Grp_List");
        EXPECT_GE(list->count(), 1);
        EXPECT_EQ(list->currentRow(), 0);
        // Both names are trimmed, so padding around them cannot cause a mismatch.
        EXPECT_EQ(platform::Trim(platform::FromUnicode(list->currentItem()->text())), group);
        EXPECT_TRUE(qft::Child<QRadioButton>(d, "OptPrint_1")->isChecked());
        // On the box itself: the window's width (a longer notes path makes it wider) moves the middle of the row.
        qft::ClickBox(qft::Child<QCheckBox>(d, "Chk_6"));
        for (int k = 1; k <= 5; ++k) {
            // The temporary byte array behind constData() lives until the end of this full
            // expression, which is long enough for the lookup.
            auto* box = qft::Child<QCheckBox>(d, QStringLiteral("Chk_%1").arg(k).toLatin1().constData());
            EXPECT_TRUE(box->isChecked()) << k;
            EXPECT_FALSE(box->isEnabled()) << k;
        }
        QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
        // The suffix keeps the foundation columns' pictures from overwriting those of the slab's
        // columns; the document picture below follows the same rule.
        d->grab().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/column_report_window%1.png")).arg(necks ? "_necks_walk" : ""));
        qft::OnDialog("frmEdit", [&, necks](QDialog* e) {
            documentSeen = true;
            // A plain test and not an ASSERT, so the dialog is still closed when the cast fails.
            // documentText then stays empty and the check after the menu click reports it.
            if (auto* editor = qobject_cast<shell::forms::FrmEdit*>(e)) {
                documentText = editor->textBox()->toPlainText();
                editor->textBox()->moveCursor(QTextCursor::Start);
                editor->textBox()->ensureCursorVisible();
            }
            e->resize(900, 1100);
            QApplication::processEvents();
            e->grab().save((QString::fromUtf8(VELQO_ARTIFACT_DIR) + QStringLiteral("/column_report_document%1.png")).arg(necks ? "_necks_walk" : ""));
            e->reject();
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "CmdOK"), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(qft::Child<QPushButton>(d, "Cmdexit"), Qt::LeftButton);
    });
    walk::Click(main, "Menu8", necks ? 2 : 1);
    QApplication::processEvents();
    EXPECT_TRUE(windowSeen);
    EXPECT_TRUE(documentSeen);
    EXPECT_TRUE(documentText.contains(QStringLiteral("Calculation sheet ...")));

    // The document: the section titles, the sheet's first line, the shape picture twice at its size.
    shell::rtf::Document doc;
    ASSERT_TRUE(shell::rtf::LoadFile(platform::ResolvePath(rtfPath), doc)) << rtfPath;
    const QString text = doc.plainText();
    for (const char* title : {"Company", "General data", "COLUMN GROUP - SECTION AND LOADS",
                              "COLUMN GROUP - REINFORCEMENT", "Bars per layer", "Calculation sheet ..."})
        EXPECT_TRUE(text.contains(QLatin1String(title))) << title;
    // Opened in binary mode, so a line ended by CR LF keeps its CR after getline has removed the
    // LF.
    std::ifstream in(platform::ResolvePath(sheetPath), std::ios::binary);
    std::string first;
    // Skips blank lines. The text is cut at the CR before trimming, so a line of spaces and a CR
    // counts as blank; without a CR, find gives npos and the whole line is taken. The loop ends
    // with the first line that has text, or when reading fails.
    while (std::getline(in, first) && platform::Trim(platform::RTrim(first.substr(0, first.find('\r')))).empty()) {
    }
    // The search worked on a copy, so the CR is still in the line and has to go before it is
    // looked up in the document's text.
    if (!first.empty() && first.back() == '\r') first.pop_back();
    // contains() is true for an empty string, so a missing sheet would pass the next check
    // unnoticed without this one.
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(text.contains(platform::ToUnicode(first))) << first;
    int pictures = 0;
    for (const shell::rtf::Paragraph& p : doc.paragraphs)
        for (const shell::rtf::Run& r : p.runs)
            if (r.isPicture()) {
                ++pictures;
                EXPECT_EQ(r.picture->shownWidth(), 735);
                EXPECT_EQ(r.picture->shownHeight(), 645);
            }
    // The size checks in the loop do not run on a document without pictures, so the count needs a
    // check of its own.
    EXPECT_EQ(pictures, 2);
}
