#pragma once
// Message boxes, input boxes and file choosers of the forms. Every form asks through here, so a test can
// install a responder that answers instead of a person (and records what was asked).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform::ui {

// Buttons and answers as fixed numbers (OK 1, Cancel 2, Yes 6, No 7 ...), which callers compare and store.
constexpr int OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
// Added to the buttons: the second or third button is the default one (Enter at once chooses it).
constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
constexpr int NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int AnsOk = 1, AnsCancel = 2, AnsAbort = 3, AnsRetry = 4, AnsIgnore = 5, AnsYes = 6, AnsNo = 7;

struct MessageRequest {
    QString text;
    QString title;
    int buttons = OkOnly;   // buttons + icon
};
struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
    int maxLength = 0;   // characters the box takes (0: no limit)
};
struct FileRequest {
    bool save = false;
    bool folder = false;
    QString title;
    QString startFolder;
    QString filter;   // "Text (*.txt)|*.txt|All (*.*)|*.*" or Qt form
};

// Shows a message box; returns one of the Ans values.
int MsgBox(const QString& text, int buttons = OkOnly, const QString& title = QString(), QWidget* parent = nullptr);
// Asks for a line of text; an empty string when cancelled (ok tells the two apart).
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 bool* ok = nullptr, QWidget* parent = nullptr);
// The same with a box that takes at most maxLength characters (the field the answer is stored in): what cannot
// be kept cannot be typed, instead of being cut silently afterwards.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok, QWidget* parent,
                 int maxLength);
// Asks for a file (or folder) path; empty when cancelled.
QString ChooseFile(const FileRequest& request, QWidget* parent = nullptr);

// Test hooks: a responder answers instead of the real dialog. Pass nullptr to restore the real dialogs.
using MessageResponder = std::function<int(const MessageRequest&)>;
using InputResponder = std::function<QString(const InputRequest&, bool& ok)>;
using FileResponder = std::function<QString(const FileRequest&)>;
void SetMessageResponder(MessageResponder r);
void SetInputResponder(InputResponder r);
void SetFileResponder(FileResponder r);

// A scoped responder that answers every message box with a fixed answer and keeps the texts it was shown.
class ScopedMessageAnswers {
public:
    explicit ScopedMessageAnswers(int answer = AnsOk);
    ~ScopedMessageAnswers();
    const QStringList& texts() const { return texts_; }
    void setAnswer(int a) { answer_ = a; }
private:
    int answer_;
    QStringList texts_;
};

} // namespace platform::ui
