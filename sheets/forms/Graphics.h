#pragma once
// The drawing sheet editor: a modeless window of the main window that shows the current sheet, runs one
// command at a time from its menus and toolbars and feeds the commands' point input from the drawing area,
// the keys, the coordinate boxes and the tool buttons. The engine parts live in sheets/ (command loop, point
// input, view window, settings); this window only shows, collects and hands on.
#include "sheets/CommandLoop.h"
#include "sheets/Digitizer.h"
#include "sheets/PointInput.h"
#include "state/Prompts.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QEventLoop;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace drawing::forms {
class SheetPictureWidget;
}

namespace sheets::forms {

// The point input's wait in the running program: a nested event loop that ends when an event is posted, with
// a short timer for the tablet. It never busy-waits; give() ends a wait for good (window or program closing).
class WindowWaiter : public sheets::InputWaiter {
public:
    bool wait(sheets::EventQueue& queue) override;
    void give();
    void renew() { given_ = false; }
    // Called by the timer while a point is awaited (the tablet reads its port here).
    std::function<void()> tabletPoll;

private:
    bool given_ = false;
    QEventLoop* loop_ = nullptr;
};

class Graphics : public QWidget, public sheets::LoopHost, public sheets::PointInputView {
    Q_OBJECT
public:
    explicit Graphics(QWidget* mainWindow);
    ~Graphics() override;

    // The one loaded editor, or null.
    static Graphics* Loaded();

    // Lays the window out, reads the settings and shows the first screen.
    void START();
    // Sheet / new when no sheet is current.
    void StartSheet();
    sheets::CommandLoop& loop() { return loop_; }

    // The Util menu (items as the menu numbers them: 2 redraw, 3 clear, 4 zoom window, 5 dynamic zoom, 6 find
    // frame, 8 print screen, 11 text sizes, 15 colours, 17 fonts).
    void UtilMenu(int item);
    // Print screen: 1 printer, 2 bitmap file.
    void PrintWindowArea(int target);

    drawing::forms::SheetPictureWidget* picture() const { return picture_; }
    QAction* menuAction(const QString& name) const;   // "Menu2_3", "SMenu0_3", "Menu20_1" ...
    QToolButton* toolButton(int code) const;          // tool strip button "S<code>"
    QToolButton* topButton(const QString& key) const; // "S74", "S8", "ZOOMW" ...
    QLineEdit* coordinateBox(int i) const;            // 0 LBX, 1 LBY, 2 LBL, 3 LBANG
    QLabel* areaLabel() const { return area_; }
    QLabel* statusLine(int i) const { return i == 1 ? lin1_ : lin2_; }
    QComboBox* modeBox() const { return modes_; }
    bool started() const { return loop_.started(); }
    bool closing() const { return closing_; }

    // The pick list of up to 15 texts (elements 1..15; the empty ones are left out, and the position counts the
    // texts shown). With no text nothing is shown: selection 0, not cancelled.
    void PickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled);
    // ShowStatusLines, ShowToolButtons, HideToolButtons and SetToolButtonState of the commands.
    void ShowStatusLines(const std::string& line1, const std::string& line2, int rightAligned = -1);
    void ShowToolButtons(const std::string& codeList);
    void HideToolButtons();
    void SetToolButtonState(int code, int state);
    // The first print label beside the drawing; an empty text clears it.
    void ShowPrintLabel(const std::string& text);

    // LoopHost.
    void showMenuFunc() override;
    void closeMarkedFiles() override;
    void chkZoomOrFrame() override;
    void showStatusLines(const std::string& l1, const std::string& l2) override { ShowStatusLines(l1, l2); }
    void clearStatusLines() override;
    void printProj() override;
    void arrowPointer() override;
    void exitEditor() override;

    // PointInputView.
    void drawBand(int mode, float ax, float ay, float x, float y) override;
    void trackCursor(int type, float x, float y) override;
    void hideCursor() override;
    void showReadout(const sheets::Readout& r) override;

    // The screen of the sheet: the kept bitmap while it shows the sheet as its file stands, else a full redraw
    // (kept as DRAW.BMP).
    void FirstScreen();
    // The picture as it stands kept as DRAW.BMP, and noted as made from the sheet's file as it stands and from the
    // sources it was drawn from.
    void keepPicture();
    // A full redraw that F2 and the stop button can stop.
    void RedrawSheet();
    // Draws the sheet afresh when what its placed items draw from (sheets::PlacedItemSources) changed since the
    // picture was drawn, by another window (a beam detailed again, a group designed) or another program; nothing
    // while a command, a redraw or a menu action runs. True when it drew.
    bool redrawIfSourcesChanged();

    // Closes the window so that another may open (the beam-structure manager): asked first; false when the
    // user keeps it.
    bool closeForAnotherWindow();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildToolbars();
    void enableMenus();
    void menuClick(int group, int index);
    void toolbar2Click(const QString& key);
    void modeChosen(int index);
    void pressPickKindButtons();
    void lightMode();
    void postPress(int keyCode);
    void pointerMoved(float x, float y);
    void pictureKey(int key);
    void boxEnter(int box);
    void unload();
    void trackDialog(QObject* watched, int type);
    void comeBack();
    std::string drawnSources_;       // what the picture's placed items were drawn from
    bool sourcesCheckPending_ = false;
    void checkSourcesWhenIdle();
    QElapsedTimer dialogClosed_;
    bool busy() const;
    bool askClose(int line);
    static constexpr int CloseWhileBusyLine = 1532, CloseForManagerLine = 1533;   // GNRL
    std::vector<QPointer<QDialog>> openedHere_;
    void settingsNotSaved();
    void interactive(const std::function<void()>& run);
    std::string grp(int line) const;
    void openTablet();
    void closeTablet();

    sheets::CommandLoop loop_{*this};
    WindowWaiter waiter_;
    // The digitising tablet: its serial line, the decoder, and the time of the last poll (a long pause between
    // polls means no point was awaited meanwhile, and what came in then is dropped).
    std::unique_ptr<sheets::DigitizerPort> tabletPort_;
    sheets::Digitizer tablet_;
    QElapsedTimer tabletPolled_;
    state::PromptArray grputil_;   // element k = GRPUTIL line k
    QMenuBar* menuBar_ = nullptr;
    std::map<QString, QAction*> actions_;
    QToolBar* toolbar2_ = nullptr;
    QToolBar* toolbar3_ = nullptr;
    std::map<QString, QToolButton*> top_;
    std::map<int, QToolButton*> tools_;
    std::map<int, QAction*> toolActions_;
    QComboBox* modes_ = nullptr;
    QWidget* coords_ = nullptr;
    QLineEdit* boxes_[4] = {};
    QLabel* area_ = nullptr;
    QLabel* lin1_ = nullptr;
    QLabel* lin2_ = nullptr;
    QLabel* lblMenu_ = nullptr;
    QLabel* lblMenuItem_ = nullptr;
    QLabel* printLabels_[11] = {};
    drawing::forms::SheetPictureWidget* picture_ = nullptr;
    float pointerX_ = 0, pointerY_ = 0;
    int utilBusy_ = 0;
    bool closing_ = false;
    bool unloaded_ = false;
    bool fontsOpened_ = false;
    bool forceClose_ = false;
    bool destroying_ = false;
    bool resizePending_ = false;
    bool refitWhenIdle_ = false;

    friend void CloseSheetEditor();
};

// The main window's Graphics item: shows the loaded editor, or loads and starts it; then starts the sheet.
void OpenSheetEditor(QWidget* mainWindow, const QString& caption);
// Closes a loaded editor (the beam-structure manager does before it changes the structures).
void CloseSheetEditor();
// The same, asked first (the main menu's Beams/Ribs > Analysis and design): true when no editor is loaded or the
// user let it close; false when the editor stays, in front.
bool CloseSheetEditorFor();

} // namespace sheets::forms
