#include "FORMSDLL/forms/LegacyDialog.h"

#include "platform/Units.h"

#include <QKeyEvent>
#include <QPushButton>

namespace formsdll::forms {

int Px(double twips) { return platform::TwipsToPixelsX(twips); }
int Py(double twips) { return platform::TwipsToPixelsY(twips); }
double Tx(int pixels) { return platform::PixelsToTwipsX(pixels); }
double Ty(int pixels) { return platform::PixelsToTwipsY(pixels); }

LegacyDialog::LegacyDialog(const QString& formName, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void LegacyDialog::placeTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(Px(left), Py(top), Px(width), Py(height));
}

void LegacyDialog::moveTwips(double left, double top) { move(Px(left), Py(top)); }

void LegacyDialog::resizeTwips(double width, double height) { setFixedSize(Px(width), Py(height)); }

void LegacyDialog::runModal()
{
    exec();
}

void LegacyDialog::showEvent(QShowEvent* e)
{
    for (QWidget* w : findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
    QDialog::showEvent(e);
}

bool LegacyDialog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only the control that holds the focus sees the key first; its parents get it again by propagation.
        if (static_cast<QWidget*>(o)->hasFocus() && previewKey(k)) return true;
    }
    return QDialog::eventFilter(o, e);
}

void LegacyDialog::keyPressEvent(QKeyEvent* e)
{
    // A key sent to the dialog itself (or passed on by a control that left it alone) is previewed here.
    if (previewKey(e)) return;
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (cancel_ && cancel_->isVisible() && cancel_->isEnabled()) cancel_->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace formsdll::forms
