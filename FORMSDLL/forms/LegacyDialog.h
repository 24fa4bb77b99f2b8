#pragma once
// The frame every dialog of the library shares: placement and sizes in twips, the Esc key pressing the form's
// cancel button (when it has one), and a key preview that sees every key before the focused control.
#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QPushButton;
class QKeyEvent;

namespace formsdll::forms {

int Px(double twips);   // twips to pixels (horizontal)
int Py(double twips);   // twips to pixels (vertical)
double Tx(int pixels);  // pixels to twips
double Ty(int pixels);

class LegacyDialog : public QDialog {
    Q_OBJECT
public:
    explicit LegacyDialog(const QString& formName, QWidget* parent = nullptr);

    // The button that Esc presses; without one Esc does nothing (the close box still closes).
    void setCancelButton(QPushButton* b) { cancel_ = b; }
    // Places a child at left, top with width and height, all in twips.
    static void placeTwips(QWidget* w, double left, double top, double width, double height);
    void moveTwips(double left, double top);
    void resizeTwips(double width, double height);
    // Shows the dialog modally and returns when it has closed.
    void runModal();

protected:
    // Sees every key of the dialog and its controls first; true when it handled the key.
    virtual bool previewKey(QKeyEvent*) { return false; }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QPointer<QPushButton> cancel_;
};

} // namespace formsdll::forms
