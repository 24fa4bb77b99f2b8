/*
 * Puts questions to the user through Qt dialogs, or hands them to an installed responder. MsgBox,
 * InputBox and ChooseFile each test their own responder first, so it has to be installed before
 * the call it should answer. Button set, icon and default button arrive packed in one int, and
 * message answers leave as Ans numbers, not Qt values.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace platform::ui {

namespace {
// An empty function tests as false, which is what selects the real dialogs.
MessageResponder g_message;
InputResponder g_input;
FileResponder g_file;

QString QtFilter(const QString& filter)
{
    // "Text (*.txt)|*.txt|All|*.*" pairs become Qt's "Text (*.txt);;All (*.*)".
    if (!filter.contains('|')) return filter;
    QStringList parts = filter.split('|');
    QStringList out;
    // Steps through label and pattern pairs; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        QString pattern = parts[i + 1];
        // Qt separates patterns with blanks, so "Images|*.png;*.jpg" becomes "Images (*.png
        // *.jpg)".
        pattern.replace(';', ' ');
        out << (label.contains('(') ? label : label + " (" + pattern + ")");
    }
    return out.join(";;");
}
} // namespace

void SetMessageResponder(MessageResponder r) { g_message = std::move(r); }
void SetInputResponder(InputResponder r) { g_input = std::move(r); }
void SetFileResponder(FileResponder r) { g_file = std::move(r); }

int MsgBox(const QString& text, int buttons, const QString& title, QWidget* parent)
{
    MessageRequest req{text, title, buttons};
    if (g_message) return g_message(req);
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    // The icon sits in its own bits beside the button set. YesNo + Question + DefaultButton2 is
    // 292: masked with 0x70 it gives 32, masked with 7 it gives 4, and the 256 bit selects No as
    // default.
    int icon = buttons & 0x70;
    box.setIcon(icon == Critical ? QMessageBox::Critical
                : icon == Question ? QMessageBox::Question
                : icon == Exclamation ? QMessageBox::Warning
                : icon == Information ? QMessageBox::Information : QMessageBox::NoIcon);
    struct B { QMessageBox::StandardButton b; int answer; };
    // The order matters, because the default button is chosen by its index in this list and not by
    // its place on the screen.
    QList<B> list;
    switch (buttons & 7) {
    case OkCancel: list = {{QMessageBox::Ok, AnsOk}, {QMessageBox::Cancel, AnsCancel}}; break;
    case AbortRetryIgnore:
        list = {{QMessageBox::Abort, AnsAbort}, {QMessageBox::Retry, AnsRetry}, {QMessageBox::Ignore, AnsIgnore}};
        break;
    case YesNoCancel: list = {{QMessageBox::Yes, AnsYes}, {QMessageBox::No, AnsNo}, {QMessageBox::Cancel, AnsCancel}}; break;
    case YesNo: list = {{QMessageBox::Yes, AnsYes}, {QMessageBox::No, AnsNo}}; break;
    case RetryCancel: list = {{QMessageBox::Retry, AnsRetry}, {QMessageBox::Cancel, AnsCancel}}; break;
    default: list = {{QMessageBox::Ok, AnsOk}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : list) all |= b.b;
    box.setStandardButtons(all);
    const int defaultIndex = (buttons & DefaultButton3) ? 2 : ((buttons & DefaultButton2) ? 1 : 0);
    // A default beyond the list, such as DefaultButton3 with YesNo, is ignored and the choice is
    // left to Qt.
    if (defaultIndex < list.size()) box.setDefaultButton(list[defaultIndex].b);
    int r = box.exec();
    for (const B& b : list)
        if (r == b.b) return b.answer;
    // Reached when exec returns none of the listed buttons. A plain OK box still answers AnsOk;
    // other sets answer AnsCancel, even those without a Cancel button.
    return (buttons & 7) == OkOnly ? AnsOk : AnsCancel;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok, QWidget* parent)
{
    // The 0 stands for no length limit.
    return InputBox(prompt, title, defaultText, ok, parent, 0);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok, QWidget* parent,
                 int maxLength)
{
    bool accepted = false;
    QString r;
    if (g_input) {
        // accepted starts false, so a responder that never sets it counts as cancelled and its
        // text is discarded.
        r = g_input(InputRequest{prompt, title, defaultText, maxLength}, accepted);
        if (maxLength > 0) r = r.left(maxLength);   // an answer can hold no more than the box takes
    } else {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        // QInputDialog offers no length limit of its own, so the limit goes on the line edit found
        // among its children.
        if (maxLength > 0)
            if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(maxLength);
        accepted = dialog.exec() == QDialog::Accepted;
        r = dialog.textValue();
    }
    if (ok) *ok = accepted;
    return accepted ? r : QString();
}

QString ChooseFile(const FileRequest& request, QWidget* parent)
{
    if (g_file) return g_file(request);
    // folder is tested first and wins when save is also set; the filter is not used then.
    if (request.folder) return QFileDialog::getExistingDirectory(parent, request.title, request.startFolder);
    if (request.save)
        return QFileDialog::getSaveFileName(parent, request.title, request.startFolder, QtFilter(request.filter));
    return QFileDialog::getOpenFileName(parent, request.title, request.startFolder, QtFilter(request.filter));
}

ScopedMessageAnswers::ScopedMessageAnswers(int answer) : answer_(answer)
{
    // The responder keeps a pointer to this object, so the object must stay in place while
    // installed. answer_ is read at each call, so setAnswer takes effect from the next message
    // box.
    SetMessageResponder([this](const MessageRequest& r) {
        texts_ << r.text;
        return answer_;
    });
}

// Brings back the real message boxes, not a responder that was installed before this object.
ScopedMessageAnswers::~ScopedMessageAnswers() { SetMessageResponder(nullptr); }

} // namespace platform::ui
