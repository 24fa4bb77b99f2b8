/*
 * Shows an image that other code draws on and turns mouse and key input into signals. Drawing goes
 * to the surface, whose refresh callback asks Qt for a repaint; paintEvent then copies the image
 * and strokes the overlay lines over it. A widget made the sheet picture also writes its size to
 * the shared SheetView, again after each resize.
 */
#include "drawing/forms/SheetPictureWidget.h"

#include "drawing/DrawingGlobals.h"
#include "platform/Units.h"
#include "drawing/Pens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace drawing::forms {

SheetPictureWidget::SheetPictureWidget(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase an opaque widget before painting, so paintEvent has to cover it with the
    // image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    surface_ = std::make_unique<PainterSurface>(QSize(qMax(1, width()), qMax(1, height())));
    // A back pen outside 1..255 falls back to pen 255. If that pen and the chosen colour are both
    // 0, white is used and not black.
    const platform::Color back = PenColors[drawing::SheetView.backPen >= 1 && drawing::SheetView.backPen <= 255 ? drawing::SheetView.backPen : 255];
    surface_->setBackColor(PenColors[255] == 0 && back == 0 ? platform::RGB(255, 255, 255) : back);
    surface_->clear();
    surface_->setRefreshCallback([this] { update(); });
}

SheetPictureWidget::~SheetPictureWidget() = default;

void SheetPictureWidget::makeSheetPicture()
{
    isSheetPicture_ = true;
    updateViewport();
}

void SheetPictureWidget::updateViewport()
{
    // Other pictures must not overwrite the one viewport that all sheet drawing shares.
    if (!isSheetPicture_) return;
    drawing::SheetView.viewport = {0, 0, static_cast<float>(platform::PixelsToTwipsX(width())),
                    static_cast<float>(platform::PixelsToTwipsY(height()))};
}

void SheetPictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_->imageRef());
    if (!overlay_.empty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(overlayColor_, 1));
        p.drawLines(overlay_.data(), static_cast<int>(overlay_.size()));
    }
}

void SheetPictureWidget::setOverlayLines(const std::vector<QLineF>& lines, QColor color)
{
    // Unchanged lines cause no repaint, which matters when the cursor is set on every mouse move.
    if (lines == overlay_ && color == overlayColor_) return;
    overlay_ = lines;
    overlayColor_ = color;
    update();
}

void SheetPictureWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a left press.
    emit mousePressed(QPointF(platform::PixelsToTwipsX(e->position().x()), platform::PixelsToTwipsY(e->position().y())),
                      Qt::LeftButton);
}

void SheetPictureWidget::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        emit keyPressed(e->key());
        e->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        e->accept();
        return;
    default: QWidget::keyPressEvent(e);
    }
}

// Returning false makes Qt pass Tab on to keyPressEvent, which swallows it.
bool SheetPictureWidget::focusNextPrevChild(bool) { return false; }

void SheetPictureWidget::resizeEvent(QResizeEvent*)
{
    surface_->resize(size());
    updateViewport();
}

void SheetPictureWidget::mousePressEvent(QMouseEvent* e)
{
    emit mousePressed(QPointF(platform::PixelsToTwipsX(e->position().x()), platform::PixelsToTwipsY(e->position().y())),
                      e->button());
}

void SheetPictureWidget::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved(QPointF(platform::PixelsToTwipsX(e->position().x()), platform::PixelsToTwipsY(e->position().y())));
}

} // namespace drawing::forms
