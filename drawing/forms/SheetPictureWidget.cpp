#include "drawing/forms/SheetPictureWidget.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/Targets.h"
#include "platform/Units.h"
#include "plot/Pens.h"

#include <QMouseEvent>
#include <QPainter>

namespace drw {

SheetPictureWidget::SheetPictureWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    surface_ = std::make_unique<PainterSurface>(QSize(qMax(1, width()), qMax(1, height())));
    const rt::Color back = PenColors[ScreenBackPen >= 1 && ScreenBackPen <= 255 ? ScreenBackPen : 255];
    surface_->setBackColor(PenColors[255] == 0 && back == 0 ? rt::RGB(255, 255, 255) : back);
    surface_->clear();
    surface_->setRefreshCallback([this] { update(); });
}

SheetPictureWidget::~SheetPictureWidget()
{
    if (SheetPicture() == surface_.get()) SetSheetPicture(nullptr);
}

void SheetPictureWidget::makeSheetPicture()
{
    isSheetPicture_ = true;
    SetSheetPicture(surface_.get());
    updateViewport();
}

void SheetPictureWidget::updateViewport()
{
    if (!isSheetPicture_) return;
    ViewportRect = {0, 0, static_cast<float>(rt::PixelsToTwipsX(width())),
                    static_cast<float>(rt::PixelsToTwipsY(height()))};
}

void SheetPictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_->imageRef());
}

void SheetPictureWidget::resizeEvent(QResizeEvent*)
{
    surface_->resize(size());
    updateViewport();
}

void SheetPictureWidget::mousePressEvent(QMouseEvent* e)
{
    emit mousePressed(QPointF(rt::PixelsToTwipsX(e->position().x()), rt::PixelsToTwipsY(e->position().y())),
                      e->button());
}

void SheetPictureWidget::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved(QPointF(rt::PixelsToTwipsX(e->position().x()), rt::PixelsToTwipsY(e->position().y())));
}

} // namespace drw
