// The plain-text editor: reading and saving a file whole, in the current code page, without growing it
// by a line end at every save, and without writing over a file it could not read.
#include "shell/forms/EditAsc.h"

#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "tests/engine/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using shell::forms::EditAsc;

namespace {

void Screenshot(QWidget& w, const QString& name)
{
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    w.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name);
}

} // namespace

TEST(EditAsc, MissingFileOpensEmptyAndSaveMakesIt)
{
    testsupport::TempFolder tmp;
    EditAsc w;
    w.showFile(tmp.file("B1_B2.Analy"));
    EXPECT_EQ(w.windowTitle(), "EditAscii");
    EXPECT_TRUE(w.textBox()->toPlainText().isEmpty());
    w.textBox()->setPlainText("line one\nline two");
    ASSERT_TRUE(w.save());
    EXPECT_EQ(tmp.read("B1_B2.Analy"), "line one\r\nline two\r\n");
}

TEST(EditAsc, CommandsOfAShownFile)
{
    testsupport::TempFolder tmp;
    EditAsc w;
    w.showFile(tmp.file("Report.txt"));
    for (const char* key : {"new", "open", "print", "delete", "saveas"}) EXPECT_FALSE(w.command(key)->isEnabled()) << key;
    for (const char* key : {"save", "exit"}) EXPECT_TRUE(w.command(key)->isEnabled()) << key;
    EXPECT_EQ(w.command("saveas")->toolTip(), "Save as");
}

TEST(EditAsc, ReadingAndSavingLeavesAFileAsItWas)
{
    testsupport::TempFolder tmp;
    const char* files[] = {"a\r\nb\r\n", "a\r\nb", "a\r\n\r\n\r\n", "", "\r\n", "only"};
    for (const char* content : files) {
        tmp.write("f.txt", content);
        {
            EditAsc w;
            w.showFile(tmp.file("f.txt"));
            ASSERT_TRUE(w.save());
        }
        const std::string once = tmp.read("f.txt");
        // After the first save the file ends in one line end more than the text, and stays so.
        for (int n = 0; n < 3; ++n) {
            EditAsc w;
            w.showFile(tmp.file("f.txt"));
            ASSERT_TRUE(w.save());
        }
        EXPECT_EQ(tmp.read("f.txt"), once) << content;
        EXPECT_TRUE(once.size() >= 2 && once.substr(once.size() - 2) == "\r\n") << content;
    }
    // A file that already ends in a line end is saved unchanged.
    tmp.write("g.txt", "x\r\ny\r\n");
    EditAsc w;
    w.showFile(tmp.file("g.txt"));
    EXPECT_EQ(w.textBox()->toPlainText(), "x\ny");
    ASSERT_TRUE(w.save());
    EXPECT_EQ(tmp.read("g.txt"), "x\r\ny\r\n");
}

TEST(EditAsc, TextInTheCurrentCodePage)
{
    testsupport::TempFolder tmp;
    platform::SetCurrentCodePage(1255);
    tmp.write("notes.txt", "\xf9\xec\xe5\xed 12\r\n");
    {
        EditAsc w;
        w.showFile(tmp.file("notes.txt"));
        EXPECT_EQ(w.textBox()->toPlainText(), QString::fromUtf8("שלום 12"));
        w.textBox()->setPlainText(QString::fromUtf8("שלום 13"));
        EXPECT_TRUE(w.save());
    }
    platform::SetCurrentCodePage(1252);
    EXPECT_EQ(tmp.read("notes.txt"), "\xf9\xec\xe5\xed 13\r\n");
}

TEST(EditAsc, DoesNotWriteOverAFileItCouldNotRead)
{
    testsupport::TempFolder tmp;
    QDir(QString::fromStdString(tmp.path())).mkdir("sheet.Analy");  // a folder where a file was expected
    platform::ui::ScopedMessageAnswers answers;
    EditAsc w;
    w.showFile(tmp.file("sheet.Analy"));
    EXPECT_TRUE(w.textBox()->toPlainText().isEmpty());
    EXPECT_FALSE(w.save());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(tmp.file("sheet.Analy"))).isDir());

    // A file that cannot be written: the message, and the text stays in the box.
    EditAsc w2;
    w2.showFile(tmp.file("no-folder/x.txt"));
    w2.textBox()->setPlainText("keep me");
    EXPECT_FALSE(w2.save());
    EXPECT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(w2.textBox()->toPlainText(), "keep me");
}

TEST(EditAsc, StartShowsEditorFilePathModally)
{
    testsupport::TempFolder tmp;
    tmp.write("ClGrpRp.txt", "first\r\n");
    shell::forms::EditorFilePath = tmp.file("ClGrpRp.txt");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<EditAsc*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->filePath(), shell::forms::EditorFilePath);
        EXPECT_TRUE(w->textBox()->isVisible());
        EXPECT_EQ(w->textBox()->toPlainText(), "first");
        w->textBox()->appendPlainText("second");
        Screenshot(*w, "editasc.png");
        w->command("save")->trigger();
        w->command("exit")->trigger();
    });
    EditAsc::START();
    EXPECT_TRUE(seen);
    EXPECT_EQ(tmp.read("ClGrpRp.txt"), "first\r\nsecond\r\n");

    // Exit without saving drops the edits without a question.
    platform::ui::ScopedMessageAnswers answers;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<EditAsc*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->textBox()->setPlainText("changed");
        w->command("exit")->trigger();
    });
    EditAsc::START(tmp.file("ClGrpRp.txt"));
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(tmp.read("ClGrpRp.txt"), "first\r\nsecond\r\n");
}
