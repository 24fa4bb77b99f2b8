#pragma once
// What every step of the end-to-end walk uses: menu items clicked the way a user clicks them (their QAction
// triggered, so the walk knows which items it went through), the modal form an item opens handled while it is
// open, and a screenshot of each form. Steps of other areas are functions like
// `void WalkColumns(MdiQEZ& main, const QString& projectFolder)` in tests/forms/walk_<area>.h that use these.
#include "platform/ui/Dialogs.h"
#include "shell/forms/WindowState.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace walk {

// The texts of a DXF file's TEXT entities, in the order they are written.
inline std::vector<std::string> DxfTexts(const std::string& dxf)
{
    std::vector<std::string> texts;
    const std::string entity = "  0\r\nTEXT\r\n", value = "\r\n  1\r\n";
    for (std::size_t at = dxf.find(entity); at != std::string::npos; at = dxf.find(entity, at + 1)) {
        const std::size_t v = dxf.find(value, at);
        if (v == std::string::npos) break;
        const std::size_t from = v + value.size();
        texts.push_back(dxf.substr(from, dxf.find("\r\n", from) - from));
    }
    return texts;
}

// The mark a label opens with, as a stirrup label opens with its mark: "n" of "(n) ..."; empty for other texts.
inline std::string OpeningMark(const std::string& text)
{
    const std::size_t close = text.find(')');
    if (text.size() > 2 && text[0] == '(' && close != std::string::npos && close > 1) return text.substr(1, close - 1);
    return {};
}

// The menu items the walk has clicked, as (menu name, index).
inline std::set<std::pair<QString, int>>& WalkedItems()
{
    static std::set<std::pair<QString, int>> items;
    return items;
}

// The message boxes of the walk: every text shown is kept, and each is answered with `answer` (OK unless a
// step asks for another answer for a while), or with the answer a step gives its text for a while.
struct MessageLog {
    QStringList texts;
    int answer = platform::ui::AnsOk;
    QMap<QString, int> answerFor;
};
inline MessageLog& Messages()
{
    static MessageLog log;
    return log;
}
// Installs the walk's answers for the lifetime of the object.
struct AnswerMessages {
    AnswerMessages()
    {
        Messages() = MessageLog{};
        platform::ui::SetMessageResponder([](const platform::ui::MessageRequest& r) {
            Messages().texts << r.text;
            return Messages().answerFor.value(r.text, Messages().answer);
        });
    }
    ~AnswerMessages() { platform::ui::SetMessageResponder(nullptr); }
};
// Answers the message box of `text` with `answer` while it lives.
struct AnswerTextWith {
    QString text;
    AnswerTextWith(QString t, int answer) : text(std::move(t)) { Messages().answerFor.insert(text, answer); }
    ~AnswerTextWith() { Messages().answerFor.remove(text); }
};
// Answers message boxes with `answer` while it lives.
struct AnswerWith {
    int previous;
    explicit AnswerWith(int answer) : previous(Messages().answer) { Messages().answer = answer; }
    ~AnswerWith() { Messages().answer = previous; }
};

// The run-time errors a failed command shows in its message box ("Invalid procedure call or argument" and kin).
inline bool IsRuntimeErrorText(const QString& text)
{
    static const char* const starts[] = {
        "Invalid procedure call", "Overflow", "Subscript out of range", "Division by zero", "Bad file name or number",
        "File not found", "Bad file mode", "File already open", "Device I/O error", "Bad record length",
        "Input past end of file", "Bad record number", "Bad file name", "Too many files", "Permission denied",
        "Path/File access error", "Path not found", "Printer error", "Type mismatch", "Out of memory"};
    for (const char* s : starts)
        if (text.trimmed().startsWith(QLatin1String(s), Qt::CaseInsensitive)) return true;
    return false;
}

// The message boxes of one step: those shown while it lives must be among `expected`; a run-time error the step
// did not expect fails the walk and is named as such. The boxes are those Messages() keeps (AnswerMessages).
struct StepMessages {
    QString step;
    QStringList expected;
    qsizetype from;
    bool ended = false;
    explicit StepMessages(QString name, QStringList allowed = {})
        : step(std::move(name)), expected(std::move(allowed)), from(Messages().texts.size())
    {
    }
    ~StepMessages() { end(); }
    // The step is over: the boxes shown since it began are checked, later ones are not its own.
    void end()
    {
        const QStringList& texts = Messages().texts;
        if (ended) return;
        ended = true;
        for (qsizetype i = from; i < texts.size(); ++i) {
            if (expected.contains(texts[i])) continue;
            ADD_FAILURE() << (IsRuntimeErrorText(texts[i]) ? "run-time error" : "message") << " in step "
                          << step.toStdString() << ": " << texts[i].toStdString();
        }
    }
};

// Clicks item index of a menu as a user does (the item must be enabled) and returns when its command is done.
inline void Click(app::forms::MdiQEZ& main, const char* menu, int index)
{
    QAction* item = main.menuItem(QString::fromLatin1(menu), index);
    ASSERT_NE(item, nullptr) << menu << " " << index;
    ASSERT_TRUE(item->isEnabled()) << menu << " " << index << " is not enabled";
    WalkedItems().insert({QString::fromLatin1(menu), index});
    item->trigger();
    QApplication::processEvents();
}

// A screenshot of a form, saved as walk_<name>.png among the test artifacts.
inline void Shot(QWidget* form, const QString& name)
{
    QApplication::processEvents();
    qft::Shot(form, QStringLiteral("walk_") + name);
}

// Clicks an item whose command opens the modal form `formName`; `use` works the form while it is open (and
// should close it). A form that never opens, or that `use` leaves open, fails the walk instead of hanging it.
inline void ClickAndUse(app::forms::MdiQEZ& main, const char* menu, int index, const QString& formName,
                        std::function<void(QDialog*)> use)
{
    bool opened = false;
    qft::OnDialog(formName, [&opened, &main, use](QDialog* d) {
        opened = true;
        // The status panel shows a program form's own tag while it is open (the dialogs library's project
        // lists have none).
        if (d->objectName() != QLatin1String("OpenProj")) {
            EXPECT_NE(main.statusLabel("workingfrm")->text().toStdString(), shell::forms::MainWindowState.Tag) << d->objectName().toStdString();
        }
        // Every form's caption reads cleanly: no blank at either end.
        EXPECT_EQ(d->windowTitle().toStdString(), d->windowTitle().trimmed().toStdString());
        use(d);
    });
    Click(main, menu, index);
    EXPECT_TRUE(opened) << formName.toStdString() << " did not open from " << menu << " " << index;
    EXPECT_EQ(main.statusLabel("workingfrm")->text().toStdString(), shell::forms::MainWindowState.Tag);
}

// The same for a form opened by a button or a command inside another form.
inline void WhenOpen(const QString& formName, std::function<void(QDialog*)> use) { qft::OnDialog(formName, std::move(use)); }

// Every enabled item of the main window's menus that has a command and that no step clicked.
inline QStringList ItemsNotWalked(app::forms::MdiQEZ& main)
{
    QStringList missing;
    for (const char* menu : {"menu0", "Menu1", "Menu2", "Menu3", "Menu4", "Menu5", "Menu6", "Menu7", "Menu8", "Menu9",
                             "menu72"}) {
        const QString name = QString::fromLatin1(menu);
        for (int i = 0; i < main.menuItemCount(name); ++i) {
            QAction* item = main.menuItem(name, i);
            if (!item || !item->isEnabled() || !item->isVisible() || item->isSeparator() || item->menu()) continue;
            if (!WalkedItems().count({name, i})) missing << QStringLiteral("%1(%2) %3").arg(name).arg(i).arg(item->text());
        }
    }
    return missing;
}

} // namespace walk
