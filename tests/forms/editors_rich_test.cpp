// The rich-text editor: RTF in and out through the text box, its save rules (a failed or cancelled save
// never passes for a saved one), recent files, the font boxes and colours.
#include "shell/forms/FrmEdit.h"
#include "shell/forms/RtfTextDocument.h"

#include "platform/ui/Dialogs.h"
#include "state/Project.h"
#include "shell/rtf/RtfReader.h"
#include "shell/rtf/RtfWriter.h"
#include "tests/engine/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using TextRun = shell::rtf::Run;
using shell::forms::FrmEdit;

namespace {

QImage Picture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    img.setPixelColor(1, 1, Qt::blue);
    return img;
}

// A report as the report writers build it.
shell::rtf::Document Report()
{
    shell::rtf::Document d;
    shell::rtf::Builder b(d);
    b.reset("Courier New", 11, true);
    d.codePage = 1255;
    b.addHeaderLine("Project head", b.baseFormat());
    b.append("Beam report", 850.5, 15, true, true);
    b.append(QString::fromUtf8("שלום"), 850.5, 11, false, false);
    b.append(" and more", 850.5, 11, true, true);
    b.appendTabbedRow({"T12", "4", "3.50"}, {{2000, shell::rtf::TabKind::Left}, {4000, shell::rtf::TabKind::Right}}, 0, 10, false);
    b.appendImage(Picture(12, 8));
    b.endParagraph();
    b.endParagraph();
    b.pageBreak();
    b.append("Last", 0, 11, false, true);
    return d;
}

struct FileAnswers {
    QStringList asked;  // titles of the file dialogs shown
    QString answer;
    FileAnswers()
    {
        platform::ui::SetFileResponder([this](const platform::ui::FileRequest& r) {
            asked << r.title;
            return answer;
        });
    }
    ~FileAnswers() { platform::ui::SetFileResponder(nullptr); }
};

void Screenshot(QWidget& w, const QString& name)
{
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name);
}

void Type(FrmEdit& w, const QString& text)
{
    QTextCursor c = w.textBox()->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

} // namespace

TEST(RtfTextDocumentBridge, ReportSurvivesTheTextBox)
{
    const shell::rtf::Document report = Report();
    QTextDocument qt;
    shell::forms::ToTextDocument(report, qt);
    shell::rtf::Document back = shell::forms::FromTextDocument(qt, 1255);
    back.header = report.header;  // kept by the editor, not by the text box
    back.page = report.page;
    EXPECT_EQ(shell::rtf::Write(back), shell::rtf::Write(report));
    EXPECT_EQ(qt.blockCount(), static_cast<int>(report.paragraphs.size()));
}

TEST(FrmEdit, LoadsAndSavesRtfWithoutADialogFromTheToolbar)
{
    testsupport::TempFolder tmp;
    const std::string path = tmp.file("B1.rtf");
    ASSERT_TRUE(shell::rtf::SaveFile(path, Report()));
    FileAnswers files;
    platform::ui::ScopedMessageAnswers answers;
    FrmEdit w;
    ASSERT_TRUE(w.openDocument(QString::fromStdString(path)));
    EXPECT_EQ(w.windowTitle(), "Text Editor: " + QString::fromStdString(path));
    EXPECT_FALSE(w.documentChanged());
    EXPECT_TRUE(w.textBox()->toPlainText().startsWith("Beam report\n" + QString::fromUtf8("שלום") + " and more"));
    EXPECT_EQ(w.recentFiles(), QStringList{QString::fromStdString(path)});
    w.resize(900, 500);
    w.show();
    Screenshot(w, "frmedit.png");

    Type(w, "!");
    EXPECT_TRUE(w.documentChanged());
    w.button("save")->trigger();
    EXPECT_TRUE(files.asked.isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_FALSE(w.documentChanged());

    shell::rtf::Document saved;
    ASSERT_TRUE(shell::rtf::LoadFile(path, saved));
    shell::rtf::Document expected = Report();
    expected.paragraphs.back().runs.back().text += "!";
    EXPECT_EQ(saved.plainText(), expected.plainText());
    ASSERT_EQ(saved.header.size(), 1u);  // the page header is kept
    EXPECT_TRUE(saved.paragraphs[1].runs[0].format.bold == false && saved.paragraphs[1].runs[1].format.bold);
    EXPECT_DOUBLE_EQ(saved.paragraphs[1].format.leftIndent, 851);
    EXPECT_TRUE(saved.paragraphs[5].format.pageBreakBefore);
    ASSERT_TRUE(saved.paragraphs[3].runs[0].isPicture());
    EXPECT_EQ(saved.paragraphs[3].runs[0].picture, expected.paragraphs[3].runs[0].picture);
    w.hide();
}

TEST(FrmEdit, WhenTheDialogIsShown)
{
    testsupport::TempFolder tmp;
    tmp.write("y.TXT", "plain\r\ntext");
    FileAnswers files;
    platform::ui::ScopedMessageAnswers answers;
    FrmEdit w;
    ASSERT_TRUE(w.openDocument(QString::fromStdString(tmp.file("y.TXT"))));
    EXPECT_EQ(w.textBox()->toPlainText(), "plain\ntext");

    // The toolbar's save writes a .TXT at once, as text.
    Type(w, "!");
    w.button("save")->trigger();
    EXPECT_TRUE(files.asked.isEmpty());
    EXPECT_EQ(tmp.read("y.TXT"), "plain\r\ntext!");

    // The menu's Save As always asks; a name with another ending is saved as plain text.
    files.answer = QString::fromStdString(tmp.file("notes.doc"));
    w.menuItem("mnuFileItem2")->trigger();
    EXPECT_EQ(files.asked.size(), 1);
    EXPECT_EQ(tmp.read("notes.doc"), "plain\r\ntext!");
    EXPECT_EQ(w.documentPath(), files.answer);
    // ... and every later save of it asks again.
    w.button("save")->trigger();
    EXPECT_EQ(files.asked.size(), 2);

    // New is untitled without a folder; its save asks for a name.
    w.newDocument();
    EXPECT_EQ(w.documentPath(), "Untitled");
    EXPECT_EQ(w.windowTitle(), "Text Editor: Untitled");
    files.answer.clear();
    w.button("save")->trigger();
    EXPECT_EQ(files.asked.size(), 3);
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST(FrmEdit, AFailedSaveIsNotTakenForASavedOne)
{
    testsupport::TempFolder tmp;
    QDir(QString::fromStdString(tmp.path())).mkdir("gone");
    const QString path = QString::fromStdString(tmp.file("gone/r.rtf"));
    ASSERT_TRUE(shell::rtf::SaveFile(path.toStdString(), Report()));
    FrmEdit w;
    ASSERT_TRUE(w.openDocument(path));
    Type(w, "edit");
    QDir(QString::fromStdString(tmp.file("gone"))).removeRecursively();

    platform::ui::ScopedMessageAnswers answers;
    EXPECT_EQ(w.saveAs(true), FrmEdit::SaveResult::Failed);
    EXPECT_EQ(answers.texts(), QStringList{"Error occurred while trying to close file, please retry."});
    EXPECT_TRUE(w.documentChanged());
    EXPECT_EQ(w.windowTitle(), "Text Editor: " + path);

    // Save As to a name that cannot be written keeps the old name too.
    FileAnswers files;
    files.answer = QString::fromStdString(tmp.file("missing/other.rtf"));
    EXPECT_EQ(w.saveAs(false), FrmEdit::SaveResult::Failed);
    EXPECT_EQ(w.documentPath(), path);
    EXPECT_TRUE(w.documentChanged());
}

TEST(FrmEdit, CancelledSavesKeepTheEdits)
{
    testsupport::TempFolder tmp;
    tmp.write("a.notes", "original");
    FileAnswers files;  // every dialog is cancelled
    FrmEdit w;
    ASSERT_TRUE(w.openDocument(QString::fromStdString(tmp.file("a.notes"))));
    w.show();
    Type(w, " edited");

    platform::ui::ScopedMessageAnswers answers(platform::ui::AnsYes);
    // New, Yes, then the save dialog is cancelled: the edits stay.
    w.menuItem("mnuFileItem0")->trigger();
    EXPECT_EQ(w.textBox()->toPlainText(), "original edited");
    EXPECT_EQ(files.asked.size(), 1);
    EXPECT_TRUE(w.documentChanged());
    // Open, Yes, cancelled: no open dialog follows, the edits stay.
    w.menuItem("mnuFileItem1")->trigger();
    EXPECT_EQ(files.asked.size(), 2);
    EXPECT_EQ(w.textBox()->toPlainText(), "original edited");

    // Closing, Yes, on a document whose save asks for a name, cancelled: the window stays open.
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(files.asked.size(), 3);

    // Cancel keeps it open; No closes it without saving.
    answers.setAnswer(platform::ui::AnsCancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    answers.setAnswer(platform::ui::AnsNo);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(tmp.read("a.notes"), "original");
}

TEST(FrmEdit, ClosingWithYesSavesAnRtfStraightAway)
{
    testsupport::TempFolder tmp;
    ASSERT_TRUE(shell::rtf::SaveFile(tmp.file("c.RTF"), Report()));
    FileAnswers files;
    platform::ui::ScopedMessageAnswers answers(platform::ui::AnsYes);
    FrmEdit w;
    ASSERT_TRUE(w.openDocument(QString::fromStdString(tmp.file("c.RTF"))));
    w.show();
    Type(w, "tail");
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(files.asked.isEmpty());
    shell::rtf::Document d;
    ASSERT_TRUE(shell::rtf::LoadFile(tmp.file("c.RTF"), d));
    EXPECT_TRUE(d.plainText().endsWith("Lasttail"));
}

TEST(FrmEdit, OpeningRulesAndRecentFiles)
{
    testsupport::TempFolder tmp;
    tmp.write("one.txt", "1");
    tmp.write("ONE.TXT", "2");
    tmp.write("bad.rtf", "this is not rtf");
    platform::ui::ScopedMessageAnswers answers;
    FrmEdit w;
    const QString one = QString::fromStdString(tmp.file("one.txt"));
    ASSERT_TRUE(w.openDocument(one));
    EXPECT_FALSE(w.openDocument(one));
    EXPECT_EQ(answers.texts(), QStringList{"This file already opened"});

    // A file that cannot be read leaves everything as it was.
    Type(w, "x");
    EXPECT_FALSE(w.openDocument(QString::fromStdString(tmp.file("bad.rtf"))));
    EXPECT_FALSE(w.openDocument(QString::fromStdString(tmp.file("nothing.rtf"))));
    EXPECT_EQ(answers.texts().count("Error encountered while trying to open file, please retry."), 2);
    EXPECT_EQ(w.textBox()->toPlainText(), "1x");
    EXPECT_EQ(w.documentPath(), one);
    EXPECT_EQ(w.recentFiles().size(), 1);

    // The same path again is listed once; a path that differs in case is another entry.
    const QString upper = QString::fromStdString(tmp.file("ONE.TXT"));
    ASSERT_TRUE(w.openDocument(upper));
    ASSERT_TRUE(w.openDocument(one));
    EXPECT_EQ(w.recentFiles(), (QStringList{one, upper}));

    // Choosing a recent entry opens it without a question, even with unsaved edits.
    Type(w, "y");
    const int asked = answers.texts().size();
    QAction* entry = w.findChild<QAction*>("mnuFileArray2");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(answers.texts().size(), asked);
    EXPECT_EQ(w.documentPath(), upper);
    EXPECT_EQ(w.textBox()->toPlainText(), "2");
}

TEST(FrmEdit, FontBoxesFollowTheSelection)
{
    testsupport::TempFolder tmp;
    tmp.write("sizes.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 nine\\b\\fs40 TWENTY\\par}");
    FrmEdit w;
    ASSERT_EQ(w.fontSizeBox()->count(), 65);
    EXPECT_EQ(w.fontSizeBox()->itemText(0), " 8");
    EXPECT_EQ(w.fontSizeBox()->itemText(64), " 72");
    EXPECT_EQ(w.fontNameBox()->currentText(), "Courier New");
    EXPECT_EQ(w.fontSizeBox()->currentText(), "9");
    ASSERT_TRUE(w.openDocument(QString::fromStdString(tmp.file("sizes.rtf"))));

    auto select = [&](int from, int to) {
        QTextCursor c = w.textBox()->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        w.textBox()->setTextCursor(c);
    };
    // All of the big run: its size and bold show.
    select(4, 10);
    EXPECT_EQ(w.fontSizeBox()->currentText(), "20");
    EXPECT_EQ(w.fontNameBox()->currentText(), "Arial");
    EXPECT_TRUE(w.button("bold")->isChecked());
    // A selection over both: size and bold are mixed and stay as they were shown; the font is shared.
    select(0, 10);
    EXPECT_EQ(w.fontSizeBox()->currentText(), "20");
    EXPECT_TRUE(w.button("bold")->isChecked());
    // The small run alone shows the digit 9.
    select(0, 4);
    EXPECT_EQ(w.fontSizeBox()->currentText(), "9");
    EXPECT_FALSE(w.button("bold")->isChecked());
    // Showing formats does not count as a change.
    EXPECT_FALSE(w.documentChanged());

    // Buttons and boxes act on the selection, and that is a change.
    w.button("italic")->trigger();
    w.fontSizeBox()->setEditText("14x");
    const QTextCharFormat f = w.textBox()->textCursor().charFormat();
    EXPECT_TRUE(f.fontItalic());
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_TRUE(w.documentChanged());
}

TEST(FrmEdit, ColoursClipboardAndPrint)
{
    FrmEdit w;
    Type(w, "colour me");
    QTextCursor c = w.textBox()->textCursor();
    c.setPosition(0);
    c.setPosition(6, QTextCursor::KeepAnchor);
    w.textBox()->setTextCursor(c);

    std::optional<QColor> offered;
    std::optional<QColor> pick = QColor(Qt::red);
    FrmEdit::SetColourChooser([&](std::optional<QColor> start, QWidget*) {
        offered = start;
        return pick;
    });
    w.fontColor();
    EXPECT_EQ(offered, QColor(Qt::black));
    EXPECT_EQ(w.textBox()->textCursor().charFormat().foreground().color(), QColor(Qt::red));
    pick.reset();  // cancelled: the colour stays
    w.fontColor();
    EXPECT_EQ(w.textBox()->textCursor().charFormat().foreground().color(), QColor(Qt::red));
    pick = QColor(Qt::cyan);
    w.backColor();
    EXPECT_EQ(w.textBox()->palette().color(QPalette::Base), QColor(Qt::cyan));
    FrmEdit::SetColourChooser(nullptr);

    QString printed;
    FrmEdit::SetPrintHandler([&](QTextDocument& d) { printed = d.toPlainText(); });
    w.printDocument();
    EXPECT_EQ(printed, "colour");
    c.clearSelection();
    w.textBox()->setTextCursor(c);
    w.printDocument();
    EXPECT_EQ(printed, "colour me");
    FrmEdit::SetPrintHandler(nullptr);

    QApplication::clipboard()->setText("old");
    w.button("copy")->trigger();  // nothing selected: the clipboard ends empty
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    c.setPosition(7);
    c.setPosition(9, QTextCursor::KeepAnchor);
    w.textBox()->setTextCursor(c);
    w.button("cut")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "me");
    EXPECT_EQ(w.textBox()->toPlainText(), "colour ");
    w.button("paste")->trigger();
    EXPECT_EQ(w.textBox()->toPlainText(), "colour me");
}

TEST(FrmEdit, StartWithAndWithoutAFile)
{
    testsupport::TempFolder tmp;
    state::Project.Path = tmp.path();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->windowTitle(), "Text Editor: ");
        EXPECT_EQ(w->documentPath(), QString::fromStdString(state::Project.Path) + "/Untitled");
        EXPECT_FALSE(w->documentChanged());
        w->button("exit")->trigger();
    });
    FrmEdit::START(tmp.file("none.rtf"));
    EXPECT_TRUE(seen);

    ASSERT_TRUE(shell::rtf::SaveFile(tmp.file("r.rtf"), Report()));
    seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->documentPath(), QString::fromStdString(tmp.file("r.rtf")));
        EXPECT_FALSE(w->documentChanged());
        w->close();
    });
    FrmEdit::START(tmp.file("r.rtf"));
    EXPECT_TRUE(seen);
    state::Project.Path.clear();
}
