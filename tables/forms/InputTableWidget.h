#pragma once
// The input table on screen: a picture that keeps what the grid drew into it, the floating cell editor, the row
// frame and the two scroll bars. It turns Qt's key and mouse events into the grid's events in the grid's order
// (key down, key press with the typed character, key up) and lets the hosting form add its own work at the
// points the table forms use.
#include "tables/InputTable.h"

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <functional>

class QFrame;
class QScrollBar;

namespace tables::forms {

// A surface that paints into an image with QPainter.
class ImageSurface : public GridSurface {
public:
    explicit ImageSurface(QImage& image, const QFont& font) : image_(image), font_(font) {}
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;
    double width() const override { return image_.width(); }
    void clear(platform::Color back) override;
    void fillRect(double x, double y, double w, double h, platform::Color color) override;
    void drawText(double x, double y, const std::string& text, platform::Color color) override;
    void drawLine(double x1, double y1, double x2, double y2, platform::Color color) override;

private:
    QImage& image_;
    QFont font_;
};

class InputTableWidget;

class CellEditor : public QLineEdit {
public:
    explicit CellEditor(InputTableWidget* owner);
protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Text an input method commits comes in as typed characters, one key each, so that it meets the same checks
    // as the keys (the field's width, a number row's characters) and the form's watch on them.
    void inputMethodEvent(QInputMethodEvent* e) override;
private:
    friend class InputTableWidget;
    InputTableWidget* owner_;
};

class InputTableWidget : public QWidget, public InputTableView {
public:
    // The work the hosting form adds at the table forms' hook points.
    struct Hooks {
        std::function<void()> afterCommit;                 // after a commit by mouse, key or column scroll
        std::function<int(int ch)> typedCharacter;         // may replace a typed character (0 drops it)
        std::function<void(int key, int shift)> afterMove; // after a key's move or command
        std::function<void()> escape;                      // Esc in the editor
        bool showOnly = false;                             // a table that only shows: Delete edits nothing
    };

    InputTableWidget(InputTableState& state, QWidget* parent = nullptr, int columns = 100, int lines = 26);
    ~InputTableWidget() override;
    InputTable& engine() { return engine_; }
    InputTableState& state() { return state_; }
    Hooks& hooks() { return hooks_; }
    QLineEdit* editor();
    QWidget* canvas() { return canvas_; }
    QImage& image() { return image_; }
    bool gridVisible() const { return gridVisible_; }
    void hideGrid();

    // The grid's key events (virtual-key codes), also public so a form can hand keys on (txtbox_keydown).
    void keyDown(int key, int shift);
    void keyPress(int ch);
    void keyUp(int key, int shift);

    // InputTableView
    GridSurface& surface() override { return surface_; }
    bool isFormVisible() const override;
    void showGrid() override;
    void placeEditor(double x, double y, double width, double height, platform::Color back) override;
    void showEditor(bool visible) override;
    bool editorVisible() const override;
    std::string editorText() const override;
    void setEditorText(const std::string& text) override;
    void focusEditor() override;
    void selectEditorText(int start, int length) override;
    void setEditorCaret(int position) override;
    int editorSelectionLength() const override;
    void deleteEditorSelection() override;
    void placeFrame(double x, double y, double width, double height) override;
    void hideFrame() override;
    void hideScrollBars() override;
    void setUpScrollBar(ScrollBarKind kind, double x, double y, double length, int minimum, int maximum) override;
    void setScrollValue(ScrollBarKind kind, int value) override;
    int scrollValue(ScrollBarKind kind) const override;
    bool scrollBarVisible(ScrollBarKind kind) const override;
    double scrollBarLeft(ScrollBarKind kind) const override;
    double scrollBarBottom(ScrollBarKind kind) const override;
    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    void refresh() override;

private:
    friend class CellEditor;
    void editorKeyPress(QKeyEvent* e);
    void editorChanged(const std::string& before);
    void canvasMouseDown(double x, double y);
    void lostFocus();

    InputTableState& state_;
    QFont font_;
    QImage image_;
    ImageSurface surface_;
    InputTable engine_;
    Hooks hooks_;
    QWidget* canvas_ = nullptr;
    CellEditor* editor_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QFrame* frame_ = nullptr;
    bool gridVisible_ = false;
    bool inMessage_ = false;
};

// The key code (tables/InputTable.h, keys) and shift state (1 Shift, 2 Ctrl, 4 Alt) that the table's key handlers
// (keyDown, keyUp) take, made from a Qt key event.
int TableKeyCode(int qtKey);
int TableShiftState(Qt::KeyboardModifiers modifiers);

} // namespace tables::forms
