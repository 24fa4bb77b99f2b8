#pragma once
// The drawing picture of a window: a widget that shows a persistent image surface (what is drawn stays until
// cleared) and reports mouse positions in screen units (twips). The sheet editor makes it the sheet picture and
// hands its surface to the editor's session; other windows (bar editor, diagrams) hand it to what they draw.
#include "drawing/PainterSurface.h"

#include <QLineF>
#include <QWidget>
#include <memory>
#include <vector>

namespace drawing::forms {

class SheetPictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit SheetPictureWidget(QWidget* parent = nullptr);
    ~SheetPictureWidget() override;

    PainterSurface& surface() { return *surface_; }
    // Makes this picture the sheet picture: keeps drawing::SheetView.viewport to its size in twips.
    void makeSheetPicture();

    // Lines painted above the picture (the sheet editor's cursor), in pixels; they never touch the image.
    void setOverlayLines(const std::vector<QLineF>& lines, QColor color);
    const std::vector<QLineF>& overlayLines() const { return overlay_; }

signals:
    void mousePressed(QPointF twips, Qt::MouseButton button);
    void mouseMoved(QPointF twips);
    // Arrow keys, Page Up/Down, Home, End, Insert, Escape, Enter, space and F2 pressed on the picture (Tab is
    // swallowed, so it never leaves the picture).
    void keyPressed(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void updateViewport();
    std::unique_ptr<PainterSurface> surface_;
    bool isSheetPicture_ = false;
    std::vector<QLineF> overlay_;
    QColor overlayColor_;
};

} // namespace drawing::forms
