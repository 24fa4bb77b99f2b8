#pragma once
// The bar editor: the elevation of the current beam with every bar of its bar file, six edit modes (move,
// change count / diameter / length, change a section's length, copy, delete with undo, unite) run by the
// pointer, and two leave buttons (back, or on to the shear design). Every change is written to the bar file
// at once and the provided areas of the beam record are summed again. The edit steps are driven by the
// window's events (one pending event at a time); nothing waits in a nested loop.
//
// Irn_chg1 is the one-bar dialog: count, diameter, length (and spacing), the live area, the count kept to the
// initial area when the diameter changes. Enter in a box never closes it (it has no default button).
#include "beams/BarEditor.h"

#include <QCursor>
#include <QDialog>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace drawing {
class PainterSurface;
}

namespace beams::forms {

class Irn_chg1 : public QDialog {
    Q_OBJECT
public:
    // Fields 1..count (3 or 4): values, captions and templates; accepted() then holds the values typed.
    Irn_chg1(int fieldCount, const std::array<float, 4>& values, const std::array<std::string, 4>& labels,
             const std::array<std::string, 4>& templates, QWidget* parent = nullptr);
    std::array<float, 4> values() const;
    QLineEdit* box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }   // 0-based
    QLabel* areaLabel() const { return area_; }
    QPushButton* okButton() const { return ok_; }
    // OK: a value outside its box's limits, or one no bar can have (fewer than 1 bar, a diameter below 2 mm, no
    // length or spacing), is told and refused; the dialog stays open on that box with every typed value kept.
    void pressOk();
    // The first box (0-based) whose value OK refuses, with the message that says why; -1 when none.
    int refusedBox(std::string& why) const;
    void pickDiameter();   // double click in the diameter box: the bar-diameter picker

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void diameterChanged();
    void updateArea();
    int fields_;
    std::array<beams::bareditor::FieldTemplate, 4> templates_;
    std::array<QLineEdit*, 4> boxes_{};
    std::array<bool, 4> replace_{};
    QLabel* area_ = nullptr;
    QPushButton* ok_ = nullptr;
    float initialArea_ = 0;
    bool filling_ = true;
};

class BarPicture;

class IrnChang : public QDialog {
    Q_OBJECT
public:
    explicit IrnChang(QWidget* parent = nullptr);
    ~IrnChang() override;

    // Prepares the window on the current slab and beam; false when the beam cannot be found (the window is then
    // not shown and GoToShearDesign() stays false).
    bool START();
    // The whole command: START, then shown modally. True when left by the shear-design button.
    static bool Open(QWidget* parent);
    bool GoToShearDesign() const { return goToShear_; }

    // The controls and what they do.
    void chooseMode(int mode);              // 1..6 from the mode list
    void pointGiven(float xWorld, float yWorld, int key);   // a click (32), Enter (13) or Esc (27) on the picture
    void pointerMoved(float xWorld, float yWorld);
    void undoLast();                        // tool S7
    void leaveBack();                       // gotostrucdsgn
    void leaveToShear();                    // SSCommand1
    void endStep();                         // Esc: the step ends, the window stays
    void startZoomWindow();                 // S86: two corners pick a new window; Enter the whole beam
    void stopButton();                      // S40: ends a waiting step, else only asks the next one to stop
    // The font picker: the non-empty names among names[1..15] offered in a list with wfont preselected; wfont
    // becomes the chosen position among those names (0 when there is none); erri 0. chfont is not used.
    void GetWorkingFontName(int chfont, const std::array<std::string, 16>& names, int& wfont, int& erri);
    // drawing::Redraw.stopRequest: 1 when another mode was chosen while a step waited (that mode then runs), 2 stop.
    int stopRequest() const { return stopRequest_; }
    bool zooming() const { return zoomStage_ > 0; }

    QComboBox* modeList() const { return modes_; }
    BarPicture* picture() const { return picture_; }
    QLabel* line1() const { return lin1_; }
    QLabel* line2() const { return lin2_; }
    QPushButton* shearButton() const { return toShear_; }
    QPushButton* backButton() const { return back_; }
    QToolButton* snapButton() const { return snap_; }
    QToolButton* auxButton() const { return aux_; }
    // The dragged bar's anchor (its first point moved with the pointer's height), while a move or copy drags.
    QPointF dragAnchor() const;
    int editMode() const { return mode_; }
    bool stepActive() const { return mode_ > 0; }
    const beams::bareditor::View& view() const { return view_; }
    const beams::bareditor::Elevation& elevation() const { return elevation_; }
    const std::vector<beams::BarRecord>& bars() const { return bars_; }
    // The picture point (widget pixels) of a world point, for tests and the pointer.
    QPointF toWidget(float x, float y) const;

    void keyPressEvent(QKeyEvent* e) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class BarPicture;
    void redraw();
    void prompt();
    void message(const std::string& text);
    void failed();
    void pick(float x, float y);
    void typedPoint(bool lengthAngle);
    void snapPoint(float& x, float& y) const;
    std::string editorPrompt(int k) const;

    std::vector<std::string> prompts_;      // EditorPrompts 1..210
    QComboBox* modes_ = nullptr;
    BarPicture* picture_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QLabel* lin1_ = nullptr;
    QLabel* lin2_ = nullptr;
    std::array<QLineEdit*, 4> coords_{};
    std::array<QLabel*, 4> coordCaptions_{};   // X, Y, length and angle: what each typed value is
    QToolButton* undo_ = nullptr;
    QToolButton* snap_ = nullptr;   // S74
    QToolButton* aux_ = nullptr;    // S59: shows the project's second toggle, changes nothing
    bool auxToggle_ = false;
    int stopRequest_ = 0;
    std::string areaWarning_;       // the area check last shown
    void checkAreas();
    float snapX_ = 200, snapY_ = 200, snapAngle_ = 0;
    QPushButton* back_ = nullptr;
    QPushButton* toShear_ = nullptr;

    bool goToShear_ = false;
    bool fontsOpened_ = false;
    int beamRecordNo_ = 0;
    int spanCount_ = 0;
    structure::BeamRecord beam_;
    std::vector<beams::BarRecord> bars_;
    beams::bareditor::View view_;
    beams::bareditor::Elevation elevation_;
    beams::bareditor::LabelMemory labelMemory_;   // the labels of the picture's last redraw
    float fullWindow_[4] = {0, 0, 0, 0};

    // The running step.
    int mode_ = 0;            // 0 idle, 1..6
    int stage_ = 0;           // 0 pick, 1 drag / second bar
    int pickMode_ = 3;
    beams::bareditor::Pick picked_;
    beams::bareditor::Pick firstPick_;   // the unite's first bar
    float dragStartY_ = 0, dragY_ = 0;
    beams::bareditor::UndoStack undoStack_;
    int zoomStage_ = 0;        // 1 first corner awaited, 2 second corner
    float zoomX_ = 0, zoomY_ = 0;
    float lastX_ = 0, lastY_ = 0;   // base of the readout's length and angle and of a typed length
};

// The editor picture: paints the elevation into an image of its own size (the view over the virtual canvas),
// the crosshair and the dragged bar as overlays, and posts its mouse and key events to the window.
class BarPicture : public QWidget {
    Q_OBJECT
public:
    explicit BarPicture(IrnChang* owner);
    void invalidate() { dirty_ = true; update(); }
    QImage image();
    int offsetX = 0, offsetY = 0;    // scroll position in pixels

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override { invalidate(); }

private:
    void render();
    IrnChang* owner_;
    QImage image_;
    bool dirty_ = true;
    QPoint pointer_{-1, -1};
    QCursor pickCursor_;
    int keyStep_ = 100;   // twips by which a pointer key moves the pointer
};

} // namespace beams::forms
