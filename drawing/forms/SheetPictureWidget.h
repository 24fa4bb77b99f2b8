#pragma once
// The drawing picture of a window: a widget that shows a persistent image surface (what is drawn stays until
// cleared) and reports mouse positions in screen units (twips). The sheet editor makes it the sheet picture;
// other windows (bar editor, diagrams) register it as their own target.
#include "drawing/PainterSurface.h"

#include <QWidget>
#include <memory>

namespace drw {

class SheetPictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit SheetPictureWidget(QWidget* parent = nullptr);
    ~SheetPictureWidget() override;

    PainterSurface& surface() { return *surface_; }
    // Makes this picture the sheet picture (target 1) and keeps ViewportRect to its size in twips.
    void makeSheetPicture();

signals:
    void mousePressed(QPointF twips, Qt::MouseButton button);
    void mouseMoved(QPointF twips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateViewport();
    std::unique_ptr<PainterSurface> surface_;
    bool isSheetPicture_ = false;
};

} // namespace drw
