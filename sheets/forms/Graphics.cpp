/*
 * Builds the sheet editor's window, feeds mouse, keyboard, toolbar and tablet input to the point
 * input as events, and hands menu choices to the command loop. A command waits for points in
 * WindowWaiter::wait, a nested event loop that ends when an event is posted or the wait is given
 * up. The shared state is sheets::Editor, drawing::SheetView, drawing::Redraw and the point input,
 * which START connects to this window and unload disconnects. The window can be closed while a
 * command still runs inside it: closeEvent then hides it, and unload follows once the loop has
 * returned.
 */
#include "sheets/forms/Graphics.h"
#include "sheets/KeptPicture.h"

#include "drawing/DisplayList.h"
#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SystemPrinter.h"
#include "drawing/Pens.h"
#include "app/GnSubs.h"
#include "shell/Printing.h"
#include "app/ProjectRecord.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "shell/DeviceConfig.h"
#include "sheets/EditorSettings.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/View.h"
#include "sheets/forms/SerialDigitizer.h"
#include "structure/forms/Ciel.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

using drawing::PenColors;
using shell::LoadFormPrompts;
using shell::forms::MainWindowState;

namespace sheets::forms {

using namespace sheets;

namespace {

// The open editor window, set by the constructor and cleared by unload. As a QPointer it also
// turns null when Qt deletes the widget.
QPointer<Graphics> g_editor;

QString U(const std::string& s) { return platform::ToUnicode(s); }

// An index outside the loaded prompts gives an empty text, so a short prompt list does no harm to
// the callers.
std::string GraphicsPrompt(int k)
{
    return k >= 0 && k < static_cast<int>(state::Prompts.Graphics.size()) ? state::Prompts.Graphics[static_cast<std::size_t>(k)]
                                                                    : std::string();
}

// Entry index of the mode box and input mode; the last three entries have no name.
constexpr InputMode ModeOfEntry[8] = {InputMode::Draw, InputMode::Change, InputMode::Delete, InputMode::ViewOnly,
                                      InputMode::Library, static_cast<InputMode>(6), static_cast<InputMode>(7),
                                      static_cast<InputMode>(8)};

// A mode that is not in the table selects entry 0, Draw.
int EntryOfMode(InputMode mode)
{
    for (int i = 0; i < 8; ++i)
        if (ModeOfEntry[i] == mode) return i;
    return 0;
}

// The picture of a tool button: DRIVERS/TOOLS/S<code>.bmp of the program folder, else its code drawn.
QIcon ToolIcon(const QString& key)
{
    const std::string file = platform::ResolvePath(state::Program.DriversPath() + "/TOOLS/" + key.toStdString() + ".bmp");
    QPixmap pm;
    if (platform::FileExists(file) && pm.load(QString::fromStdString(file))) return QIcon(pm);
    pm = QPixmap(24, 24);
    pm.fill(Qt::lightGray);
    QPainter p(&pm);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    // The leading letter is dropped: S74 is drawn as 74.
    p.drawText(pm.rect(), Qt::AlignCenter, key.mid(1));
    return QIcon(pm);
}

QCursor EditorCursor()
{
    const std::string file = platform::ResolvePath(state::Program.DriversPath() + "/CUR1.ico");
    QPixmap pm;
    // The hot spot is the middle of the image, so the pointer position is its centre.
    if (platform::FileExists(file) && pm.load(QString::fromStdString(file))) return QCursor(pm, pm.width() / 2, pm.height() / 2);
    return QCursor(Qt::CrossCursor);
}

// The red part is in the lowest byte, then green, then blue: 0x0000FF gives pure red. A pen number
// outside 1 to 255 takes the colour of pen 7.
QColor PenColor(int pen)
{
    const platform::Color c = PenColors[static_cast<std::size_t>(pen >= 1 && pen <= 255 ? pen : 7)];
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

// --- the wait of the point input ------------------------------------------------------------------------------

bool WindowWaiter::wait(EventQueue& queue)
{
    // Once the wait was given up, further waits return at once, so a command that asks for another
    // point cannot block again.
    if (given_) return false;
    QEventLoop loop;
    loop_ = &loop;
    // The callback refers to the local loop, so it has to be removed from the queue before this
    // function returns.
    queue.onPost = [&loop] { loop.exit(0); };
    QTimer tablet;
    tablet.setInterval(50);
    // The tablet is polled from a timer, every 50 ms and just while a command waits. The function
    // is tested again at each tick, because closeTablet can clear it during the wait.
    QObject::connect(&tablet, &QTimer::timeout, [this] {
        if (tabletPoll) tabletPoll();
    });
    if (tabletPoll) tablet.start();
    loop.exec();
    queue.onPost = nullptr;
    loop_ = nullptr;
    // An empty queue after the loop: the wait was given up, or the program is quitting.
    return !given_ && !queue.empty();
}

// Sets the flag first and then ends a loop that is running, so wait returns false even if an event
// is still in the queue.
void WindowWaiter::give()
{
    given_ = true;
    if (loop_) loop_->exit(1);
}

// --- the window -----------------------------------------------------------------------------------------------

Graphics* Graphics::Loaded() { return g_editor.data(); }

// Creates the widgets and connections but leaves the window hidden; START loads the settings,
// connects the point input and shows it.
Graphics::Graphics(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("Graphics"));
    g_editor = this;
    loop_.setStarted(false);
    sheets::Editor.loaded = true;
    // Loaded before the menus and toolbars are built, because their texts and tips come from it
    // through grp.
    grputil_ = LoadFormPrompts("GRPUTIL", 1, 330);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    v->setMenuBar(menuBar_);
    buildMenus();

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    toolbar2_ = new QToolBar(this);
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setIconSize(QSize(20, 20));
    top->addWidget(toolbar2_);
    coords_ = new QWidget(this);
    coords_->setObjectName(QStringLiteral("Panel3D1"));
    top->addWidget(coords_);
    top->addStretch(1);
    v->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    toolbar3_ = new QToolBar(this);
    toolbar3_->setObjectName(QStringLiteral("Toolbar3"));
    toolbar3_->setOrientation(Qt::Vertical);
    toolbar3_->setFixedWidth(std::max(36, platform::TwipsToPixelsX(1065) / 2));
    middle->addWidget(toolbar3_);
    picture_ = new drawing::forms::SheetPictureWidget(this);
    picture_->setObjectName(QStringLiteral("MGRPPICBOX"));
    picture_->setFocusPolicy(Qt::StrongFocus);
    picture_->setMinimumSize(200, 150);
    middle->addWidget(picture_, 1);
    auto* printPanel = new QWidget(this);
    printPanel->setObjectName(QStringLiteral("PRINTPNL"));
    auto* pv = new QVBoxLayout(printPanel);
    pv->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < 11; ++i) {
        printLabels_[i] = new QLabel(printPanel);
        printLabels_[i]->setObjectName(QStringLiteral("PRINTLBL_%1").arg(i));
        pv->addWidget(printLabels_[i]);
    }
    pv->addStretch(1);
    printPanel->setFixedWidth(110);
    middle->addWidget(printPanel);
    v->addLayout(middle, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PNL1"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 1, 2, 1);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lin1_ = new QLabel(panel);
    lin1_->setObjectName(QStringLiteral("LIN1"));
    lin2_ = new QLabel(panel);
    lin2_->setObjectName(QStringLiteral("LIN2"));
    lblMenu_ = new QLabel(panel);
    lblMenu_->setObjectName(QStringLiteral("LBL_MENU"));
    lblMenuItem_ = new QLabel(panel);
    lblMenuItem_->setObjectName(QStringLiteral("LBL_MenuItem"));
    for (QLabel* l : {lin1_, lin2_}) l->setFont(fixed);
    grid->addWidget(lin1_, 0, 0);
    grid->addWidget(lin2_, 1, 0);
    grid->addWidget(lblMenu_, 0, 1);
    grid->addWidget(lblMenuItem_, 1, 1);
    grid->setColumnStretch(0, 1);
    v->addWidget(panel);
    // Comes after both toolbars and the coordinate panel exist, since it fills all three.
    buildToolbars();

    connect(picture_, &drawing::forms::SheetPictureWidget::mousePressed, this, [this](QPointF t, Qt::MouseButton b) {
        pointerX_ = static_cast<float>(t.x());
        pointerY_ = static_cast<float>(t.y());
        // Mouse buttons are sent as the key codes of Enter (right), Escape (middle) and Space (the
        // others), so the point input treats a click and a key press alike.
        postPress(b == Qt::RightButton ? 13 : b == Qt::MiddleButton ? 27 : 32);
    });
    connect(picture_, &drawing::forms::SheetPictureWidget::mouseMoved, this,
            [this](QPointF t) { pointerMoved(static_cast<float>(t.x()), static_cast<float>(t.y())); });
    connect(picture_, &drawing::forms::SheetPictureWidget::keyPressed, this, [this](int key) { pictureKey(key); });
    // The filter is on the application and not just on this window: it has to see the main window
    // close, dialogs open and close, and F2 in child widgets.
    qApp->installEventFilter(this);
    hide();
}

// The filter goes first, so no event reaches a half-destroyed window. destroying_ is set before
// unload, which then skips hide and deleteLater on an object already being destroyed.
Graphics::~Graphics()
{
    qApp->removeEventFilter(this);
    destroying_ = true;
    if (!unloaded_) unload();
    if (sheets::Editor.picture == &picture_->surface()) sheets::Editor.picture = nullptr;
}

// Lines count from 1; anything outside the loaded range gives an empty text.
std::string Graphics::grp(int line) const
{
    return line >= 1 && line < static_cast<int>(grputil_.size()) ? grputil_[static_cast<std::size_t>(line)] : std::string();
}

void Graphics::buildMenus()
{
    // The number after the underscore in the name is read back by enableMenus as the item's index,
    // so name and index must agree. Group 0 means the item is not a command of the loop, and the
    // caller connects it.
    auto add = [this](QMenu* menu, const QString& name, int line, int group, int index) {
        QAction* a = menu->addAction(U(grp(line)));
        a->setObjectName(name);
        actions_[name] = a;
        if (group != 0) connect(a, &QAction::triggered, this, [this, group, index] { menuClick(group, index); });
        return a;
    };
    auto separator = [this](QMenu* menu, const QString& name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(name);
        actions_[name] = a;
    };
    QMenu* select = menuBar_->addMenu(U(grp(111)));
    select->setObjectName(QStringLiteral("SMenu"));
    add(select, "SMenu0_0", 145, -1, 0);
    add(select, "SMenu0_1", 113, -1, 1);
    separator(select, "SMenu0_2");
    add(select, "SMenu0_3", 306, -1, 3);

    QMenu* sheet = menuBar_->addMenu(U(grp(113)));
    sheet->setObjectName(QStringLiteral("Menu0_0"));
    add(sheet, "Menu1_0", 300, 1, 0);
    separator(sheet, "Menu1_1");
    add(sheet, "Menu1_2", 302, 1, 2);
    add(sheet, "Menu1_3", 303, 1, 3);
    add(sheet, "Menu1_4", 304, 1, 4);

    QMenu* util = menuBar_->addMenu(U(grp(114)));
    util->setObjectName(QStringLiteral("Menu0_1"));
    const std::pair<int, int> utilItems[] = {{2, 7}, {3, 208}, {4, 4}, {5, 5}, {6, 217}};
    // Names count from 0 and Util items from 1: item 2 is Menu2_1.
    for (auto [item, line] : utilItems) {
        QAction* a = add(util, QStringLiteral("Menu2_%1").arg(item - 1), line, 0, 0);
        connect(a, &QAction::triggered, this, [this, item] { UtilMenu(item); });
    }
    QMenu* print = util->addMenu(U(grp(73)));
    print->setObjectName(QStringLiteral("Menu2_7"));
    const state::PromptArray printTargets = LoadFormPrompts("GLBLPRM", 102, 2);
    for (int i = 0; i < 2; ++i) {
        QAction* a = print->addAction(U(printTargets.size() > std::size_t(i + 1) ? printTargets[std::size_t(i + 1)] : ""));
        a->setObjectName(QStringLiteral("Menu20_%1").arg(i));
        actions_[a->objectName()] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            // UtilMenu makes the same test, but menu.item is written before it is called. Without
            // the test here, a click during another Util item would change the value that item may
            // still read.
            if (!loop_.started() || utilBusy_) return;
            sheets::Editor.menu.item = static_cast<int16_t>(i + 1);
            UtilMenu(8);
        });
    }
    separator(util, "Menu2_8");
    const std::pair<int, int> settingsItems[] = {{11, 112}, {15, 218}, {17, 219}};
    for (auto [item, line] : settingsItems) {
        if (item == 15) separator(util, "Menu2_12");
        QAction* a = add(util, QStringLiteral("Menu2_%1").arg(item - 1), line, 0, 0);
        connect(a, &QAction::triggered, this, [this, item] { UtilMenu(item); });
    }

    QMenu* general = menuBar_->addMenu(U(grp(120)));
    general->setObjectName(QStringLiteral("Menu0_2"));
    for (int i = 1; i <= 6; ++i) add(general, QStringLiteral("Menu3_%1").arg(i), 131 + i, 3, i);
    QMenu* locate = menuBar_->addMenu(U(grp(121)));
    locate->setObjectName(QStringLiteral("Menu0_3"));
    for (int i = 1; i <= 5; ++i) add(locate, QStringLiteral("Menu4_%1").arg(i), 145 + i, 4, i);
    QMenu* plot = menuBar_->addMenu(U(grp(123)));
    plot->setObjectName(QStringLiteral("Menu0_5"));
    const int plotLines[8] = {230, 231, 250, 251, 0, 237, 238, 239};
    // The fifth place is the separator, and the 0 in plotLines just fills it.
    for (int i = 0; i < 8; ++i) {
        if (i == 4) separator(plot, "Menu6_4");
        else add(plot, QStringLiteral("Menu6_%1").arg(i), plotLines[i], 6, i);
    }
    // The state is worked out each time a menu opens, so a command registered after the window was
    // built is enabled without further calls.
    for (QMenu* m : {select, sheet, util, general, locate, plot})
        connect(m, &QMenu::aboutToShow, this, [this] { enableMenus(); });
    enableMenus();
}

// An item is enabled when its command is registered (the commands of other parts register as they are built).
void Graphics::enableMenus()
{
    const CommandRegistry& r = EditorCommands();
    for (auto& [name, a] : actions_) {
        if (a->isSeparator()) continue;
        const QStringList parts = name.split('_');
        const int index = parts.value(1).toInt();
        // Names count from 0 and the registry from 1, so Menu3_2 asks for command (3, 3). Items
        // that match no test below stay enabled.
        bool on = true;
        // SMenu0_3 is enabled without asking the registry.
        if (parts[0] == "SMenu0") on = index == 3 || r.has(-1, index + 1);
        else if (parts[0] == "Menu1") on = r.has(1, index + 1);
        else if (parts[0] == "Menu3") on = r.has(3, index + 1);
        else if (parts[0] == "Menu4") on = r.has(4, index + 1);
        else if (parts[0] == "Menu6") on = r.has(6, index + 1);
        else if (name == "Menu2_14") on = r.has(2, 15);
        a->setEnabled(on);
    }
}

QAction* Graphics::menuAction(const QString& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void Graphics::buildToolbars()
{
    modes_ = new QComboBox(toolbar2_);
    modes_->setObjectName(QStringLiteral("ModeOptions"));
    modes_->setMinimumWidth(platform::TwipsToPixelsX(1800));
    toolbar2_->addWidget(modes_);
    // The activated signal comes from a choice of the user and not from setCurrentIndex, so
    // lightMode can set the box without starting modeChosen again.
    connect(modes_, qOverload<int>(&QComboBox::activated), this, [this](int i) { modeChosen(i); });
    const std::pair<const char*, int> keys[] = {{"S74", 74}, {"S59", 59}, {"S8", 8},       {"S9", 9},
                                                {"S10", 10}, {"S40", 40}, {"ZOOMW", 3}, {"ZOOMD", 4},
                                                {"ZOOMALL", 6}};
    for (auto [key, tip] : keys) {
        auto* b = new QToolButton(toolbar2_);
        const QString k = QString::fromLatin1(key);
        b->setObjectName(k);
        b->setIcon(ToolIcon(k));
        b->setToolTip(U(grp(tip + 1)));
        // These five show a setting and stay pressed; the others just start an action.
        b->setCheckable(k == "S74" || k == "S59" || k == "S8" || k == "S9" || k == "S10");
        toolbar2_->addWidget(b);
        top_[k] = b;
        connect(b, &QToolButton::clicked, this, [this, k] { toolbar2Click(k); });
    }
    QWidget* coords = coords_;
    auto* h = new QHBoxLayout(coords);
    h->setContentsMargins(4, 0, 4, 0);
    const char* names[4] = {"LBX", "LBY", "LBL", "LBANG"};
    const int limits[4] = {12, 12, 13, 8};
    // The order matters: boxes 0 and 1 are X and Y, 2 and 3 length and angle. boxEnter and the Tab
    // key rely on these pairs.
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new QLineEdit(coords);
        boxes_[i]->setObjectName(QString::fromLatin1(names[i]));
        boxes_[i]->setMaxLength(limits[i]);
        boxes_[i]->setFixedWidth(72);
        boxes_[i]->setToolTip(U(grp(110 + 203 + i)));
        boxes_[i]->installEventFilter(this);
        h->addWidget(boxes_[i]);
    }
    area_ = new QLabel(coords);
    area_->setObjectName(QStringLiteral("LBAREA"));
    area_->setMinimumWidth(64);
    area_->setToolTip(U(grp(110 + 207)));
    h->addWidget(area_);

    const auto& codes = ToolButtonCodes();
    for (int i = 1; i <= 42; ++i) {
        const int code = codes[static_cast<std::size_t>(i)];
        auto* b = new QToolButton(toolbar3_);
        const QString key = QStringLiteral("S%1").arg(code);
        b->setObjectName(key);
        b->setIcon(ToolIcon(key));
        b->setToolTip(U(grp(code + 1)));
        b->setCheckable(true);
        b->setAutoRaise(true);
        // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so
        // the action is kept beside the button.
        QAction* a = toolbar3_->addWidget(b);
        a->setObjectName(key + "_action");
        tools_[code] = b;
        toolActions_[code] = a;
        connect(b, &QToolButton::clicked, this, [this, code, b] {
            // A click toggles a checkable button by itself. That is undone here, because the
            // pressed look is set by SetToolButtonState and not by the click.
            b->setChecked(false);
            InputEvent e;
            e.kind = EvTool;
            e.toolCode = code;
            PostInputEvent(e);
        });
    }
    HideToolButtons();
}

QToolButton* Graphics::toolButton(int code) const
{
    const auto it = tools_.find(code);
    return it == tools_.end() ? nullptr : it->second;
}

QToolButton* Graphics::topButton(const QString& key) const
{
    const auto it = top_.find(key);
    return it == top_.end() ? nullptr : it->second;
}

QLineEdit* Graphics::coordinateBox(int i) const { return i >= 0 && i < 4 ? boxes_[i] : nullptr; }

// --- start ----------------------------------------------------------------------------------------------------

void Graphics::START()
{
    // Remembers that the fonts were opened here, so unload closes them only in that case.
    if (drawing::fonts::LoadVectorFonts()) fontsOpened_ = true;
    utilBusy_ = 0;
    drawing::SheetView.backPen = 255;
    sheets::Editor.cursorPen = 7;
    // The project's units and windows.
    sheets::Editor.drawingScale = 1;
    // Set before the project record is read, so a project without a record starts with known
    // values.
    state::Project.LengthUnitFactor = 1;
    state::Project.UnitSystem = 1;
    if (!state::Project.Path.empty()) {
        int16_t found = 0;
        app::ProjectData d = app::ProjectDataFromGlobals();
        app::ReadProjectData(found, state::Project.Path, d, 0);
        if (found) {
            state::Project.UnitSystem = d.UnitSystem;
            // The record's array is used from index 1: 1 to 4 are the sheet rectangle, 5 to 8 the
            // view.
            drawing::SheetView.window.sheet = {d.ViewWindow[1], d.ViewWindow[2], d.ViewWindow[3], d.ViewWindow[4]};
            drawing::SheetView.window.view = {d.ViewWindow[5], d.ViewWindow[6], d.ViewWindow[7], d.ViewWindow[8]};
        }
    }
    LoadEditorSettings();
    openTablet();
    // Follows LoadEditorSettings, so that the loop starts in the mode the settings hold.
    loop_.inputMode() = sheets::Editor.inputMode;
    const state::PromptArray modeTexts = LoadFormPrompts("GRPUTIL", 64, 5);
    modes_->clear();
    for (int i = 1; i <= 5; ++i) modes_->addItem(U(modeTexts.size() > std::size_t(i) ? modeTexts[std::size_t(i)] : ""));
    lightMode();

    // Without a primary screen a size of 1024 by 768 is assumed.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    // The work area less the window's frame (16 x 40 allowed for its borders and title bar).
    resize(screen.width() - 16, std::max(400, screen.height() - 40));
    move(screen.topLeft());
    for (QLineEdit* b : boxes_) b->clear();
    area_->clear();
    Input().setView(this);
    Input().setWaiter(&waiter_);
    // Puts the window back to its idle look when the point input is reset. It captures this
    // window, so unload has to remove it.
    Input().onReset = [this] {
        arrowPointer();
        hideCursor();
        for (QLineEdit* b : boxes_) b->clear();
        area_->clear();
        ShowStatusLines(GraphicsPrompt(14), "");
        for (QLabel* l : printLabels_) l->clear();
        HideToolButtons();
    };
    waiter_.renew();
    ShowStatusLines(GraphicsPrompt(21), "");
    topButton("S74")->setChecked(sheets::Editor.snap.on == 1);
    topButton("S59")->setChecked(sheets::Editor.snap.toggleS59 == 1);
    // Brought into range first, because pressPickKindButtons leaves the buttons alone for a value
    // outside it.
    if (sheets::Editor.snap.pick < PointPick::FreePoint) sheets::Editor.snap.pick = PointPick::FreePoint;
    if (sheets::Editor.snap.pick > PointPick::NearestOnLine) sheets::Editor.snap.pick = PointPick::NearestOnLine;
    pressPickKindButtons();
    // When the back pen and pen 7 are both black, the background is made white; pen 7 could not be
    // seen on it otherwise.
    picture_->surface().setBackColor(PenColors[static_cast<std::size_t>(drawing::SheetView.backPen)] == 0 && PenColors[7] == 0
                                         ? platform::RGB(255, 255, 255)
                                         : PenColors[static_cast<std::size_t>(drawing::SheetView.backPen)]);
    show();
    picture_->makeSheetPicture();
    sheets::Editor.picture = &picture_->surface();
    // Delivers the pending show and resize events, so the picture made next has the size the
    // layout gave the widget.
    QCoreApplication::processEvents();
    picture_->makeSheetPicture();
    sheets::Editor.picture = &picture_->surface();
    printProj();
    FirstScreen();
    // Set last: until then menu choices, mode changes, Util items and resize events are ignored,
    // and printProj leaves drawnSources_ alone.
    loop_.setStarted(true);
}

void Graphics::FirstScreen()
{
    if (state::Project.Path.empty()) return;
    // An error is shown to the user and goes no further, so the editor opens even if its sheet
    // cannot be drawn.
    try {
        sheets::ChkZoomOrFrame();
        // The kept picture only while it shows the sheet as its file stands: one kept before the program was
        // stopped, or made from other items, is drawn afresh (a display list kept with it is no surer).
        if (sheets::KeptPictureShowsSheet(state::Project.Path + "/DRAW.BMP")) {
            // Recorded for the loaded picture too. redrawIfSourcesChanged would otherwise take the
            // first check for a change and draw it all again.
            drawnSources_ = sheets::PlacedItemSources();
            drawing::LoadScreenBitmap(sheets::Editor.picture);
            return;
        }
        RedrawSheet();
        keepPicture();
    } catch (const std::exception& e) {
        platform::ui::MsgBox(QString::fromLocal8Bit(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, U(state::Program.Title), this);
    }
}

// The saved picture is noted together with the sources it was drawn from. If saving fails the note
// is dropped, so an older DRAW.BMP is not taken for the present sheet.
void Graphics::keepPicture()
{
    if (drawing::SaveScreenBitmap(sheets::Editor.picture)) sheets::NoteKeptPicture(drawnSources_);
    else sheets::ForgetKeptPicture();
}

void Graphics::RedrawSheet()
{
    sheets::Editor.drawingInProgress = true;
    // Clears the flag on an exception as well; while it is set, busy() is true and source checks
    // are refused.
    struct Done {
        ~Done() { sheets::Editor.drawingInProgress = false; }
    } done;
    // Taken before the items are read: a change made while they are drawn is seen by the next check.
    drawnSources_ = sheets::PlacedItemSources();
    sheets::redraw::RedrawAll(sheets::Editor.picture);
}

bool Graphics::redrawIfSourcesChanged()
{
    // Nothing is redrawn under a running command or Util item, which may have its own marks on the
    // picture.
    if (!loop_.started() || !isVisible() || closing_ || busy() || utilBusy_ || state::Project.Path.empty()) return false;
    if (sheets::PlacedItemSources() == drawnSources_) return false;
    try {
        sheets::ChkZoomOrFrame();
        drawing::ClearDrawingArea(sheets::Editor.picture);
        RedrawSheet();
        keepPicture();
    } catch (const std::exception& e) {
        platform::ui::MsgBox(QString::fromLocal8Bit(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, U(state::Program.Title), this);
    }
    // True means a redraw was tried, even one that ended in a message. RedrawSheet records the
    // sources before drawing, so a redraw that fails while drawing is not repeated at each
    // activation.
    return true;
}

void Graphics::checkSourcesWhenIdle()
{
    // Several events in a row lead to a single check.
    if (sourcesCheckPending_) return;
    sourcesCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so an event that arrives while the check runs, such as its
        // message box closing, can ask for another one.
        sourcesCheckPending_ = false;
        redrawIfSourcesChanged();
    });
}

void Graphics::StartSheet() { loop_.startSheet(); }

// --- menus ----------------------------------------------------------------------------------------------------

void Graphics::menuClick(int group, int index)
{
    if (!loop_.started()) return;
    try {
        loop_.menuClick(group, index);
    } catch (const std::exception& e) {
        // A command that threw did not get to clear the flag. Left set, it would keep the editor
        // busy and block the Util items that test it.
        sheets::Editor.commandActive = false;
        platform::ui::MsgBox(QString::fromLocal8Bit(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, U(state::Program.Title), this);
    }
    // If the window was closed while the command ran, closeEvent or exitEditor just hid it. The
    // unloading is done here, once the loop is no longer running.
    if (closing_ && !loop_.running()) unload();
}

void Graphics::showMenuFunc()
{
    const auto ep = [this](int k) { return U(grp(110 + k)).remove(QLatin1Char('&')); };
    using M = EditorMenu;
    const M g = sheets::Editor.menu.group;
    const int item = sheets::Editor.menu.item, sub = sheets::Editor.menu.subItem;
    if (g == M::General) lblMenu_->setText(ep(10));
    else if (g == M::Locate) lblMenu_->setText(ep(11));
    else if (g == M::Draw) lblMenu_->setText(ep(12));
    else if (g == M::Plot) lblMenu_->setText(ep(13));
    else return;
    QString text;
    if (g == M::General && sub == 1) {
        if (item == 1) text = ep(19);
        else if (item >= 2 && item <= 7) text = ep(20 + item);
        else if (item == 8) text = ep(30);
    } else if (g == M::General && sub == 2 && item >= 1 && item <= 3) {
        text = ep(30);
    } else if (g == M::Locate || g == M::Draw) {
        if (item == 1) text = ep(34);
        else if (item == 2) text = ep(35);
    } else if (g == M::Plot && item >= 1 && item <= 3) {
        text = ep(124 + item);
    }
    lblMenuItem_->setText(text);
}

void Graphics::closeMarkedFiles() { sheets::Editor.openFiles.closeMarked(); }

void Graphics::chkZoomOrFrame() { sheets::ChkZoomOrFrame(); }

void Graphics::clearStatusLines()
{
    lin1_->clear();
    lin2_->clear();
}

void Graphics::printProj()
{
    // Between commands: what a command placed or changed it drew itself.
    if (loop_.started() && !state::Project.Path.empty()) drawnSources_ = sheets::PlacedItemSources();
    if (refitWhenIdle_) {
        // The drawing area changed size while a command ran: fit the view to it now.
        refitWhenIdle_ = false;
        // Put off to the event loop, because the command loop may still be running at this point;
        // the test inside looks again.
        QTimer::singleShot(0, this, [this] {
            if (loop_.running() || sheets::Editor.commandActive) return;
            try {
                sheets::ChkZoomOrFrame();
                drawing::ClearDrawingArea(sheets::Editor.picture);
                drawing::ReplayDisplayList(sheets::Editor.picture);
            } catch (const std::exception&) {
                // Only the picture is fitted again here: nothing is lost, and the next redraw draws it again.
            }
        });
    }
    // Shows the last part of the project path: /data/P1 gives P1, and a path without a slash gives
    // an empty label.
    const std::string path = platform::NativePath(state::Project.Path);
    const std::size_t slash = path.find_last_of('/');
    lblMenu_->setText(slash == std::string::npos ? QString() : U(path.substr(slash + 1)));
    lblMenuItem_->setText(QStringLiteral("    "));
}

void Graphics::arrowPointer() { picture_->setCursor(Qt::ArrowCursor); }

void Graphics::openTablet()
{
    closeTablet();
    // Without a settings file no tablet was set up: the defaults' COM1 would hold a serial port (a plotter's,
    // say) that nothing uses.
    if (!platform::FileExists(platform::JoinPath(state::Program.GeneralPath(), "DIGITZER.DAT"))) return;
    shell::DigitizerConfig config;
    int16_t status = 0;
    shell::ReadDigitizerConfig(status, state::Program.GeneralDirName, config);
    // The port object is made once and used again when the tablet is reopened.
    if (!tabletPort_) tabletPort_ = std::make_unique<sheets::forms::SerialDigitizerPort>();
    const auto& t = config.DigitizerTexts;
    // A tablet that is not there or not usable is ignored without a message.
    if (tablet_.open(tabletPort_.get(), t[1], static_cast<int>(config.DigitizerValues[3]), t[2], t[3], t[4], t[5]) != 0)
        return;
    tabletPolled_.start();
    waiter_.tabletPoll = [this] {
        // Polls come every 50 ms during a wait, so a gap over 250 ms is taken as time without
        // polling. What the tablet sent meanwhile is discarded, or it would count as points for
        // the next command.
        if (tabletPolled_.isValid() && tabletPolled_.elapsed() > 250) tablet_.discardWaiting();
        tabletPolled_.restart();
        InputEvent e;
        if (tablet_.poll(e)) PostInputEvent(e);
    };
}

void Graphics::closeTablet()
{
    // The poll function goes before the port is closed, so a timer tick cannot read from a closed
    // port.
    waiter_.tabletPoll = nullptr;
    tablet_.close();
}

// Keeps the picture and hides the window but does not unload it: this can be called from inside
// the command loop, which has to return first.
void Graphics::exitEditor()
{
    closeTablet();
    keepPicture();
    closing_ = true;
    hide();
}

void Graphics::ShowStatusLines(const std::string& line1, const std::string& line2, int rightAligned)
{
    // A negative value leaves the direction to the language setting; 0 or more is used as given.
    const int rtl = rightAligned < 0 ? state::Settings.NonEnglishLanguage : rightAligned;
    lin1_->setText(U(StatusLineText(line1, rtl)));
    lin2_->setText(U(StatusLineText(line2, rtl)));
    // Painted at once, because the work that follows a status line may not return to the event
    // loop for a while.
    lin1_->repaint();
    lin2_->repaint();
}

void Graphics::ShowPrintLabel(const std::string& text) { printLabels_[0]->setText(platform::ToUnicode(text)); }

void Graphics::HideToolButtons()
{
    for (auto& [code, a] : toolActions_) {
        a->setEnabled(false);
        a->setVisible(false);
    }
}

void Graphics::ShowToolButtons(const std::string& codeList)
{
    // The list replaces the buttons shown before and does not add to them; an empty result leaves
    // the bar without buttons. Codes without a button are skipped.
    HideToolButtons();
    for (int code : ToolCodeList(codeList)) {
        const auto it = toolActions_.find(code);
        if (it == toolActions_.end()) continue;
        it->second->setEnabled(true);
        it->second->setVisible(true);
    }
    toolbar3_->setVisible(true);
}

void Graphics::SetToolButtonState(int code, int state)
{
    // isVisible is also false while the whole window is hidden, so a state set then is dropped.
    if (!toolbar3_->isVisible()) return;
    if (QToolButton* b = toolButton(code)) b->setChecked(state > 0);
}

// --- toolbars and the mode box ---------------------------------------------------------------------------------

void Graphics::pressPickKindButtons()
{
    // The three buttons act as one choice: setting each from the same value leaves exactly one
    // pressed.
    const PointPick pick = sheets::Editor.snap.pick;
    if (pick < PointPick::FreePoint || pick > PointPick::NearestOnLine) return;
    topButton("S8")->setChecked(pick == PointPick::FreePoint);
    topButton("S9")->setChecked(pick == PointPick::NearestPoint);
    topButton("S10")->setChecked(pick == PointPick::NearestOnLine);
}

void Graphics::lightMode() { modes_->setCurrentIndex(EntryOfMode(loop_.inputMode())); }

void Graphics::toolbar2Click(const QString& key)
{
    if (key == "S74") sheets::Editor.snap.on = sheets::Editor.snap.on == 0 ? 1 : 0;
    else if (key == "S59") sheets::Editor.snap.toggleS59 = sheets::Editor.snap.toggleS59 == 0 ? 1 : 0;
    else if (key == "S8" || key == "S9" || key == "S10") {
        // The number in the name less 7 gives the pick kind: S8 is 1, S9 is 2 and S10 is 3.
        sheets::Editor.snap.pick = static_cast<PointPick>(key.mid(1).toInt() - 7);   // S8, S9, S10
        PostInputEvent(InputEvent{EvPickKind});
        pressPickKindButtons();
    } else if (key == "S40") {
        // With no point input running there is no one to take an event, so a drawing in progress
        // is stopped through the shared flag. Otherwise the waiting input gets a cancel event.
        if (!Input().running()) drawing::Redraw.stopRequest = 2;
        else PostInputEvent(InputEvent{EvCancel});
    } else if (key == "ZOOMW") {
        if (!utilBusy_) UtilMenu(4);
    } else if (key == "ZOOMD") {
        if (!utilBusy_) UtilMenu(5);
    } else if (key == "ZOOMALL") {
        // The whole redraw is refused while one is in progress, because it would start a second
        // drawing inside the first.
        if (!sheets::Editor.drawingInProgress && !utilBusy_) UtilMenu(2);
    }
    // Set from the stored values after each click, which also corrects the toggling that Qt did by
    // itself.
    topButton("S74")->setChecked(sheets::Editor.snap.on == 1);
    topButton("S59")->setChecked(sheets::Editor.snap.toggleS59 == 1);
}

void Graphics::modeChosen(int index)
{
    if (!loop_.started()) return;
    // The table has eight entries, so an index outside 0 to 7 would read past it.
    if (index < 0 || index > 7) return;
    sheets::Editor.inputMode = ModeOfEntry[index];
    loop_.inputMode() = sheets::Editor.inputMode;
    lightMode();
    // A waiting command ends and starts again in the new mode.
    if (sheets::Editor.commandActive || Input().running()) Input().queue().post(InputEvent{EvSelectMenu});
}

// --- drawing-area and coordinate-box events ---------------------------------------------------------------------

void Graphics::postPress(int keyCode)
{
    // A key press carries the last pointer position, so Space or Enter picks where the pointer
    // stands.
    InputEvent e;
    e.kind = EvPoint;
    e.keyCode = keyCode;
    e.pointerX = pointerX_;
    e.pointerY = pointerY_;
    PostInputEvent(e);
}

void Graphics::pointerMoved(float x, float y)
{
    pointerX_ = x;
    pointerY_ = y;
    InputEvent e;
    e.kind = EvMove;
    e.pointerX = x;
    e.pointerY = y;
    PostInputEvent(e);
}

void Graphics::pictureKey(int key)
{
    // The pointer as the point input left it (snapped back onto the grid), else as the mouse left it.
    if (Input().running()) {
        pointerX_ = Input().pointerX();
        pointerY_ = Input().pointerY();
    }
    // The arrow keys and the four corner keys move the pointer by this step, by posting the same
    // event as a mouse move.
    const float s = static_cast<float>(sheets::Editor.keyStep);
    switch (key) {
    case Qt::Key_Escape: postPress(27); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: postPress(13); return;
    case Qt::Key_Space: postPress(32); return;
    // Screen Y grows downwards, so minus s means up: PageUp moves right and up, End left and down.
    case Qt::Key_PageUp: pointerMoved(pointerX_ + s, pointerY_ - s); return;
    case Qt::Key_PageDown: pointerMoved(pointerX_ + s, pointerY_ + s); return;
    case Qt::Key_End: pointerMoved(pointerX_ - s, pointerY_ + s); return;
    case Qt::Key_Home: pointerMoved(pointerX_ - s, pointerY_ - s); return;
    case Qt::Key_Left: pointerMoved(pointerX_ - s, pointerY_); return;
    case Qt::Key_Up: pointerMoved(pointerX_, pointerY_ - s); return;
    case Qt::Key_Right: pointerMoved(pointerX_ + s, pointerY_); return;
    case Qt::Key_Down: pointerMoved(pointerX_, pointerY_ + s); return;
    // Switches between a small and a large step; screen units are twips.
    case Qt::Key_Insert: sheets::Editor.keyStep = sheets::Editor.keyStep == 100 ? 1000 : 100; return;
    case Qt::Key_F2: loop_.stopKey(); return;
    default: return;
    }
}

// Enter in either box of a pair sends both values: in box 3, the angle, boxes 2 and 3 are read.
void Graphics::boxEnter(int box)
{
    InputEvent e;
    e.kind = EvTyped;
    const std::string t0 = platform::FromUnicode(boxes_[box < 2 ? 0 : 2]->text());
    const std::string t1 = platform::FromUnicode(boxes_[box < 2 ? 1 : 3]->text());
    // The factors are refreshed before the texts are read, so a change of the project's units
    // applies to this entry.
    SetUnitFactors(sheets::Editor.units, state::Project.UnitSystem, state::Project.LengthUnitFactor);
    if (box < 2) {
        TypedXY(t0, t1, e.typedX, e.typedY);
    } else {
        // Length and angle count from the last point, and both are stored there as well as turned
        // into a position.
        TypedLengthAngle(t0, t1, sheets::Editor.lastPoint.x, sheets::Editor.lastPoint.y, e.typedX, e.typedY, sheets::Editor.lastPoint.length, sheets::Editor.lastPoint.angle);
    }
    PostInputEvent(e);
}

bool Graphics::eventFilter(QObject* watched, QEvent* e)
{
    // The program ends with the main window: this window then closes whatever runs in it.
    if (e->type() == QEvent::Close && watched == parentWidget()) forceClose_ = true;
    // The filter sees the widgets of the whole program; trackDialog sorts out those that are
    // dialogs.
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && watched != this) trackDialog(watched, e->type());
    // Another window that closes may have changed what the placed items draw (a beam detailed again in the
    // beam windows), and so may anything done while this window was not the active one.
    if ((e->type() == QEvent::Hide && watched != this && qobject_cast<QDialog*>(watched)) ||
        (e->type() == QEvent::WindowActivate && watched == this))
        checkSourcesWhenIdle();
    // The window system may give the main window the focus after a dialog of ours closed, later than the window
    // was brought back: it is brought back again.
    if (e->type() == QEvent::WindowActivate && watched == parentWidget() && dialogClosed_.isValid() &&
        dialogClosed_.elapsed() < 1000)
        QTimer::singleShot(0, this, [this] { comeBack(); });
    // A new size of the drawing area: the view is fitted again and the picture rebuilt (by the waiting command
    // when there is one).
    if (e->type() == QEvent::Resize && watched == picture_ && loop_.started() && !resizePending_) {
        resizePending_ = true;
        QTimer::singleShot(0, this, [this] {
            resizePending_ = false;
            // The picture must not be rebuilt under a running command. The flag leaves the fitting
            // to printProj, which runs between commands.
            if (loop_.running() || sheets::Editor.commandActive || sheets::Editor.drawingInProgress || utilBusy_) {
                refitWhenIdle_ = true;
                return;
            }
            try {
                sheets::ChkZoomOrFrame();
                drawing::ClearDrawingArea(sheets::Editor.picture);
                drawing::ReplayDisplayList(sheets::Editor.picture);
            } catch (const std::exception&) {
                // Only the picture is fitted again here: nothing is lost, and the next redraw draws it again.
            }
        });
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(watched);
        // F2 anywhere in the window stops a redraw and ends a waiting command.
        if (k->key() == Qt::Key_F2 && w && (w == this || isAncestorOf(w))) {
            loop_.stopKey();
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (watched != boxes_[i]) continue;
            const int key = k->key();
            if (key == Qt::Key_Escape) {
                // Escape in a coordinate box does the same as Escape in the drawing area.
                postPress(27);
                return true;
            }
            // With no point input running the boxes take no typing: returning true swallows the
            // key, and just Left and Right go through.
            if (!Input().running()) return key != Qt::Key_Left && key != Qt::Key_Right;
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // Flipping the lowest bit gives the other box of the pair: 0 and 1, 2 and 3.
                boxes_[i ^ 1]->setFocus();
                boxes_[i ^ 1]->selectAll();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                boxEnter(i);
                return true;
            }
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
                key == Qt::Key_Home || key == Qt::Key_End)
                return false;
            const QString text = k->text();
            // Returning false lets the box have the key. Letters and other signs are swallowed,
            // which leaves numbers, blanks, a point and a minus.
            if (text.size() == 1 && QStringLiteral("-.0123456789 ").contains(text[0])) return false;
            return true;
        }
    }
    // Selected from the event loop and not at once, because the mouse press that brought the focus
    // would clear the selection again.
    if (e->type() == QEvent::FocusIn)
        for (QLineEdit* b : boxes_)
            if (watched == b) QTimer::singleShot(0, b, [b] { b->selectAll(); });
    return QWidget::eventFilter(watched, e);
}

// --- cursor, rubber band and read-out --------------------------------------------------------------------------

void Graphics::drawBand(int mode, float ax, float ay, float x, float y)
{
    // Mode 1 is a line, 2 a rectangle and 3 a circle around the first point; with another mode
    // nothing is drawn.
    if (mode < 1 || mode > 3) return;
    drawing::PainterSurface& s = picture_->surface();
    drawing::Pen pen;
    pen.number = sheets::Editor.cursorPen;
    pen.color = PenColors[static_cast<std::size_t>(sheets::Editor.cursorPen >= 1 && sheets::Editor.cursorPen <= 255 ? sheets::Editor.cursorPen : 7)];
    pen.widthMm = 0.1f;
    pen.lineType = 1;
    // Both raster modes undo themselves: the same band drawn a second time restores the pixels
    // below it. Which one is used depends on the back pen.
    pen.mode = drawing::SheetView.backPen == 7 ? drawing::RasterMode::Xor : drawing::RasterMode::NotXor;
    s.setPen(pen);
    if (mode == 1) {
        s.polylineScreen({{ax, ay}, {x, y}});
    } else if (mode == 2) {
        s.polylineScreen({{ax, ay}, {ax, y}, {x, y}, {x, ay}, {ax, ay}});
    } else {
        double r = std::hypot(x - ax, y - ay);
        // A circle of radius 0 becomes a tiny one, so a band whose two points coincide still has a
        // valid radius.
        if (r <= 0) r = 0.001;
        s.circleScreen({ax, ay}, r, false);
    }
    s.refresh();
}

void Graphics::trackCursor(int type, float x, float y)
{
    const double px = platform::TwipsToPixelsX(x), py = platform::TwipsToPixelsY(y);
    // One unit is 12 twips in pixels. At 15 twips per pixel it is 0.8, so the 16 units of the
    // arrow's shaft are 12.8 pixels long.
    const double ux = 12.0 / platform::TwipsPerPixelX(), uy = 12.0 / platform::TwipsPerPixelY();
    std::vector<QLineF> lines;
    if (type == 2) {
        picture_->setCursor(Qt::CrossCursor);
    } else {
        picture_->setCursor(EditorCursor());
        if (type == 3 || type == 4) {
            lines.push_back(QLineF(px, py, px, py + 16 * uy));
            lines.push_back(QLineF(px + 12 * ux, py + 10 * uy, px, py));
            lines.push_back(QLineF(px + 10 * ux, py + 24 * uy, px, py));
            if (type == 4) lines.push_back(QLineF(px - 5 * ux, py + 5 * uy, px + 5 * ux, py - 5 * uy));
        } else {
            // The cross hair runs over the whole picture. Its lines are an overlay, so moving them
            // does not touch the drawing itself.
            lines.push_back(QLineF(0, py, picture_->width(), py));
            lines.push_back(QLineF(px, 0, px, picture_->height()));
        }
    }
    picture_->setOverlayLines(lines, PenColor(sheets::Editor.cursorPen));
}

void Graphics::hideCursor() { picture_->setOverlayLines({}, PenColor(sheets::Editor.cursorPen)); }

void Graphics::showReadout(const Readout& r)
{
    const std::string* texts[4] = {&r.x, &r.y, &r.length, &r.angle};
    // A box with the focus is left alone, or the moving pointer would overwrite what the user is
    // typing.
    for (int i = 0; i < 4; ++i)
        if (!boxes_[i]->hasFocus()) boxes_[i]->setText(QString::fromLatin1(texts[i]->c_str()));
    area_->setText(QString::fromLatin1(r.area.c_str()));
}

// --- Util menu -------------------------------------------------------------------------------------------------

void Graphics::UtilMenu(int item)
{
    if (!loop_.started() || utilBusy_) return;
    utilBusy_ = 1;
    // Releases the flag on each return below and after an exception. It is set meanwhile because
    // items 4, 5 and 8 wait for points in a nested event loop, where another Util item could be
    // chosen.
    struct Free {
        int& flag;
        ~Free() { flag = 0; }
    } free{utilBusy_};
    int16_t key = 0;
    try {
        switch (item) {
        case 2:
            // True means a waiting command has been told to do the redraw itself, so nothing more
            // is done here.
            if (PostRefreshRequest(drawing::RefreshRequest::RedrawAll)) return;
            sheets::ChkZoomOrFrame();
            // The kept file goes before the redraw, so a redraw that fails does not leave the old
            // picture behind.
            platform::RemoveFile(state::Project.Path + "/DRAW.BMP");
            drawing::ClearDrawingArea(sheets::Editor.picture);
            RedrawSheet();
            keepPicture();
            return;
        case 3:
            arrowPointer();
            if (PostRefreshRequest(drawing::RefreshRequest::Clear)) return;
            drawing::ClearDrawingArea(sheets::Editor.picture);
            return;
        case 4:
        case 5:
            if (PostRefreshRequest(item == 4 ? drawing::RefreshRequest::ZoomWindow : drawing::RefreshRequest::DynamicZoom)) return;
            sheets::ChkZoomOrFrame();
            drawing::CalcViewScale();
            // The shared view is passed itself and not a copy, since the save inside ZoomAndRedraw
            // stores the shared window.
            interactive([&] { ZoomAndRedraw(item == 4 ? 1 : 2, key, drawing::SheetView.window.view); });
            keepPicture();
            return;
        case 6:
            if (PostRefreshRequest(drawing::RefreshRequest::RedrawAll)) return;
            FindFrame();
            keepPicture();
            return;
        case 8:
            if (sheets::Editor.commandActive) return;
            // The print submenu wrote menu.item just before: 2 is the bitmap file, anything else
            // the printer.
            PrintWindowArea(sheets::Editor.menu.item == 2 ? 2 : 1);
            return;
        case 11: {
            if (sheets::Editor.commandActive || !MainWindowState.Forms) return;
            int16_t accepted = 0, count = 2;
            state::PromptArray labels(3), texts(3), templates(3), extra(3);
            labels[1] = grp(110 + 151);
            labels[2] = grp(110 + 152);
            templates[1] = templates[2] = "1,05.5,@1:.00001,@2:99999.99999";
            // The form's arrays are used from index 1, so place 0 is a filler here as in the
            // prompt arrays above.
            formsdll::SingleArray values{0, drawing::Fonts.generalTextSizes[1], drawing::Fonts.generalTextSizes[2]};
            MainWindowState.Forms->CLS_GRP_UT02(accepted, count, labels, values, texts, templates, extra, state::Prompts.Global);
            if (accepted == 1) {
                drawing::Fonts.generalTextSizes[1] = values[1];
                drawing::Fonts.generalTextSizes[2] = values[2];
            }
            sheets::Editor.commandActive = false;
            return;
        }
        case 15:
            if (sheets::Editor.commandActive) return;
            {
                // This command runs outside the loop, so it gets a context of its own with the
                // loop's present mode.
                CommandContext context{loop_.inputMode()};
                EditorCommands().run(2, 15, context);
            }
            sheets::Editor.commandActive = false;
            return;
        case 17: {
            if (sheets::Editor.commandActive) return;
            // The current slot goes back to the default first, so after a cancel both are equal.
            drawing::Fonts.currentSlot = drawing::Fonts.defaultSlot;
            int selection = drawing::Fonts.defaultSlot, cancelled = 1;
            PickFromItemMenu(drawing::Fonts.slotNames, selection, cancelled);
            // A selection of 0 is what PickFromItemMenu returns for a list without names, so it is
            // not taken as a slot.
            if (!cancelled && selection > 0) drawing::Fonts.currentSlot = drawing::Fonts.defaultSlot = static_cast<int16_t>(selection);
            sheets::Editor.commandActive = false;
            return;
        }
        default:
            if (!sheets::Editor.commandActive) ShowStatusLines(GraphicsPrompt(21), "");
            return;
        }
    } catch (const std::exception& e) {
        // Both flags are cleared, because the item may have failed while either was set and busy()
        // would stay true.
        sheets::Editor.commandActive = false;
        sheets::Editor.drawingInProgress = false;
        platform::ui::MsgBox(QString::fromLocal8Bit(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, U(state::Program.Title), this);
    }
}

// cancelled starts at 1 and is cleared when there is an answer, so a program without the forms
// counts as cancelled.
void Graphics::PickFromItemMenu(const std::array<std::string, 16>& items, int& selection, int& cancelled)
{
    cancelled = 1;
    // Place 0 is a filler, so the choices count from 1 and their number is the size less 1.
    state::PromptArray list(1);
    for (int i = 1; i <= 15; ++i)
        if (!items[static_cast<std::size_t>(i)].empty()) list.push_back(items[static_cast<std::size_t>(i)]);
    int16_t n = static_cast<int16_t>(list.size() - 1);
    // With no names there is nothing to ask: selection 0 comes back, and it is not a cancel.
    if (n == 0) {
        selection = 0;
        cancelled = 0;
        return;
    }
    if (!MainWindowState.Forms) return;
    // The starting entry is brought into 1..n, so an old selection beyond the list starts at the
    // last entry.
    int16_t answer = 0, start = static_cast<int16_t>(selection < 1 ? 1 : (selection > n ? n : selection));
    std::string title = GraphicsPrompt(28);
    state::PromptArray heading(4);
    MainWindowState.Forms->CLS_GRP_UT07(answer, start, n, title, heading, list, state::Prompts.Global);
    if (answer != 27) {
        selection = start;
        cancelled = 0;
    }
}

// A Util item's own point input: a menu choice made meanwhile ends it as it ends a command, and is then
// performed once the item is over.
void Graphics::interactive(const std::function<void()>& run)
{
    // While the flag is set, busy() is true and PostRefreshRequest posts to the waiting input
    // instead of refusing.
    sheets::Editor.commandActive = true;
    drawing::Redraw.stopRequest = 0;
    try {
        run();
    } catch (...) {
        // Cleared before the exception goes on, so the editor is usable again once the message was
        // shown.
        sheets::Editor.commandActive = false;
        throw;
    }
    sheets::Editor.commandActive = false;
    drawing::Redraw.stopRequest = 0;
    // Started from the event loop, so the Util item returns and frees utilBusy_ before the chosen
    // command runs.
    if (loop_.choicePending()) QTimer::singleShot(0, this, [this] { loop_.runFunction(); });
}

// --- print screen ------------------------------------------------------------------------------------------------

void Graphics::PrintWindowArea(int target)
{
    const state::PromptArray messages = LoadFormPrompts("GLBLPRM", 409, 2);
    // Message 1 tells of a failed save and message 2 of a failed print.
    auto fail = [&](int k) {
        platform::ui::MsgBox(U(messages.size() > std::size_t(k) ? messages[std::size_t(k)] : ""), platform::ui::OkOnly | platform::ui::Exclamation,
                   U(state::Program.Title), this);
    };
    int16_t key = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    interactive([&] { PickWindow(key, x1, y1, x2, y2); });
    if (key == 27) return;
    const QImage& whole = picture_->surface().imageRef();
    QImage shot;
    if (key == 13) {
        // A copy of its own, because a frame is drawn into the shot before printing and must not
        // appear in the editor.
        shot = whole.copy();
    } else {
        const int left = platform::TwipsToPixelsX(drawing::WorldToScreenX(x1)), right = platform::TwipsToPixelsX(drawing::WorldToScreenX(x2));
        // World Y grows upwards and screen Y downwards, so the larger y2 gives the top edge.
        const int top = platform::TwipsToPixelsY(drawing::WorldToScreenY(y2)), bottom = platform::TwipsToPixelsY(drawing::WorldToScreenY(y1));
        // At least one pixel each way, because a small window at a small scale can round to 0 and
        // a QImage of size 0 is null.
        QImage part(std::max(1, std::abs(right - left)), std::max(1, std::abs(bottom - top)), QImage::Format_RGB32);
        part.fill(Qt::white);
        QPainter p(&part);
        p.drawImage(0, 0, whole, std::min(left, right), std::min(top, bottom), part.width(), part.height());
        p.end();
        shot = part;
    }
    if (target != 1) {
        platform::ui::FileRequest request;
        request.save = true;
        request.filter = QStringLiteral("Bitmap Files (*.bmp)|*.bmp");
        request.startFolder = U(platform::NativePath(state::Project.Path));
        QString file = platform::ui::ChooseFile(request, this);
        // An existing extension is recognised in any case: PLAN.BMP stays as it is, while plan
        // becomes plan.bmp.
        if (file.isEmpty()) return;   // cancelled: no file, no message
        // The file is a bitmap whatever name was typed: its name says so.
        if (!file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) file += QStringLiteral(".bmp");
        if (!shot.save(file, "BMP")) fail(1);
        return;
    }
    platform::ui::ReportPrinterRequest request{QStringLiteral("Graphics"), U(platform::NativePath(state::Project.Path)), QString(),
                                     QString(), QSizeF()};
    std::unique_ptr<platform::Printer> printer = platform::ui::ChooseReportPrinter(request, this);
    if (!printer) return;
    try {
        platform::Printer& pr = *printer;
        // In orientation 1 two blank lines come before the header and the picture is centred. In
        // the other one it is moved 500 units down.
        double offset = 500;
        if (pr.orientation() == 1) {
            pr.printLine("");
            pr.printLine("");
            offset = 0;
        }
        int16_t lines = 0;
        shell::PrintPageHeader(pr, lines, 0, state::Project.TitleLines[1], state::Project.HeaderLines[1], state::Project.HeaderLines[2],
                          state::Project.HeaderLines[3], "Graphics", state::Settings.DateOrder);
        // The scale is set before the page sizes are read, so they and the constants below are all
        // in twips.
        pr.setScaleMode(platform::PrinterScale::Twips);
        const double left = pr.scaleLeft() + 400;
        // Width fills the page right of the margin and height follows the shot. With a shot of 800
        // by 600, a page of 11000 by 15000 and origin 0, left is 400, width 10600, height 10600 *
        // 0.75 - 150 = 7800 and top 7500 - 3900 = 3600, plus the offset.
        const double ratio = static_cast<double>(shot.height()) / std::max(1, shot.width());
        const double width = pr.scaleWidth() - left;
        const double height = width * ratio - 150;
        const double top = (pr.scaleHeight() - pr.scaleTop()) / 2 - height / 2 + offset;
        {
            // The block ends the painter before the shot is printed, so the image is no longer
            // being painted on.
            QPainter p(&shot);
            p.setPen(Qt::black);
            const int fx = std::max(1, shot.width() - platform::TwipsToPixelsX(75)), fy = std::max(1, shot.height() - platform::TwipsToPixelsY(75));
            p.drawRect(0, 0, fx, fy);
        }
        pr.paintPicture(shot, left, top, width, height);
        pr.endDoc();
    } catch (const std::exception&) {
        fail(2);
    }
}

// --- dialogs ---------------------------------------------------------------------------------------------------

// A dialog opened from this window (while it is the active window, or while a command of it runs) gives the
// window back when it closes: the dialogs of the program are children of the main window, which would otherwise
// come to the front in the middle of the command.
void Graphics::trackDialog(QObject* watched, int type)
{
    // Objects that are no dialogs, and dialogs embedded in another widget, are passed over.
    auto* d = qobject_cast<QDialog*>(watched);
    if (!d || !d->isWindow()) return;
    if (type == QEvent::Show) {
        if (!isVisible() || closing_) return;
        QWidget* active = QApplication::activeWindow();
        bool fromHere = active == this || loop_.running() || sheets::Editor.commandActive || Input().running();
        // A dialog opened from one of ours counts as ours too, so a chain of dialogs ends back at
        // this window.
        for (const QPointer<QDialog>& o : openedHere_)
            if (o && o == active) fromHere = true;
        if (fromHere) openedHere_.push_back(d);
        return;
    }
    bool ours = false;
    // Drops the closed dialog and, on the way, the entries whose dialogs were deleted.
    for (auto it = openedHere_.begin(); it != openedHere_.end();) {
        if (!*it || *it == d) {
            ours = ours || *it == d;
            it = openedHere_.erase(it);
        } else {
            ++it;
        }
    }
    if (!ours) return;
    // Starts the one second in which eventFilter brings this window back if the main window is
    // activated.
    dialogClosed_.start();
    QTimer::singleShot(0, this, [this] { comeBack(); });
}

void Graphics::comeBack()
{
    // This runs later from a timer, so the window may have been hidden or closed since it was
    // asked for.
    if (!isVisible() || closing_) return;
    // A dialog still open (one opened from the one that closed) keeps the front.
    for (const QPointer<QDialog>& o : openedHere_)
        if (o && o->isVisible()) return;
    raise();
    activateWindow();
}

// --- close ---------------------------------------------------------------------------------------------------

bool Graphics::busy() const
{
    // Covers commands of the loop, Util items that wait for points, the point input itself and a
    // redraw.
    return loop_.running() || sheets::Editor.commandActive || Input().running() || sheets::Editor.drawingInProgress;
}

bool Graphics::askClose(int line)
{
    const QString q = U(shell::PromptLine("GNRL", line));
    // The second button, No, is the default, so pressing Enter by habit does not close the window.
    return platform::ui::MsgBox(q, platform::ui::YesNo | platform::ui::Question | platform::ui::DefaultButton2, U(state::Program.Title), this) == platform::ui::AnsYes;
}

bool Graphics::closeForAnotherWindow()
{
    // True means the editor is closed or on its way out, and false that the user kept it; it is
    // then brought to the front.
    if (closing_) return true;
    if (!askClose(CloseForManagerLine)) {
        raise();
        activateWindow();
        return false;
    }
    // The user has agreed already, so closeEvent must not ask a second time.
    forceClose_ = true;
    close();
    return true;
}

void Graphics::closeEvent(QCloseEvent* e)
{
    if (!forceClose_ && !closing_ && busy()) {
        // The window's own close in the middle of a command: asked first; Yes ends the command and closes.
        if (!askClose(CloseWhileBusyLine)) {
            e->ignore();
            return;
        }
        forceClose_ = true;
    }
    if (!forceClose_ && !closing_) {
        // With nothing running, the loop itself is asked and can refuse the close.
        if (!loop_.queryClose()) {
            e->ignore();
            return;
        }
    } else if (loop_.running() || Input().running()) {
        // Closed by the program (its end, another window): let the waiting command and the loop unwind first.
        closing_ = true;
        // Stops a redraw and ends the wait for a point, so the command can return. The window is
        // just hidden, because the command's calls are still on the stack and use it.
        drawing::Redraw.stopRequest = 2;
        waiter_.give();
        e->accept();
        hide();
        return;
    }
    e->accept();
    closing_ = true;
    // When the loop is still running, the unloading is left to menuClick.
    if (!loop_.running()) unload();
}

void Graphics::settingsNotSaved()
{
    const state::PromptArray text = LoadFormPrompts("GLBLPRM", 412, 1);
    platform::ui::MsgBox(U(text.size() > 1 ? text[1] : ""), platform::ui::OkOnly | platform::ui::Exclamation, U(state::Program.Title), this);
}

void Graphics::unload()
{
    // Runs once, though closeEvent, menuClick and the destructor can each call it. The flag is set
    // before anything else, so events handled by the message box below cannot start it again.
    if (unloaded_) return;
    unloaded_ = true;
    loop_.setStarted(false);
    closeTablet();
    bool saved = true;
    try {
        sheets::Editor.openFiles.closeMarked();
        saved = state::Project.Path.empty() || WriteProjSet();
    } catch (...) {
        saved = false;
    }
    if (!saved) settingsNotSaved();
    if (fontsOpened_) drawing::fonts::CloseVectorFonts();
    fontsOpened_ = false;
    // The last redraw's list, for the next opening of the editor.
    drawing::KeepDisplayList();
    sheets::Editor.loaded = false;
    // The editor's picture goes with its window.
    if (sheets::Editor.picture == &picture_->surface()) sheets::Editor.picture = nullptr;
    // View and waiter are removed just when they are still this window's, so those of another
    // window would stay.
    if (Input().view() == this) Input().setView(nullptr);
    if (Input().waiter() == &waiter_) Input().setWaiter(nullptr);
    Input().onReset = nullptr;
    if (g_editor == this) g_editor = nullptr;
    // From the destructor the object is already going; otherwise Qt deletes it from the event
    // loop, after the calls now on the stack have returned.
    if (destroying_) return;
    hide();
    deleteLater();
}

// --- the main window's side ------------------------------------------------------------------------------------

void OpenSheetEditor(QWidget* mainWindow, const QString& caption)
{
    Graphics* g = Graphics::Loaded();
    if (g && g->closing()) return;   // still unwinding a command on its way out
    if (g) {
        g->show();
        g->raise();
        g->activateWindow();
    } else {
        // Flags left by an earlier editor window are cleared, or the new one would start out
        // stopped or busy.
        drawing::Redraw.stopRequest = 0;
        sheets::Editor.commandActive = false;
        g = new Graphics(mainWindow);
        g->setWindowTitle(shell::forms::MenuFormCaption(0, caption));
        g->START();
        g->activateWindow();
    }
    g->setProperty("helpContext", 6);
    // Runs for a new window and for one that was already open.
    g->StartSheet();
}

void CloseSheetEditor()
{
    if (Graphics* g = Graphics::Loaded()) {
        // Forced, so closeEvent puts no question to the user.
        g->forceClose_ = true;
        g->close();
    }
}

bool CloseSheetEditorFor()
{
    // True when no editor is open or it agreed to close, so the caller can go on; false when the
    // user kept it.
    Graphics* g = Graphics::Loaded();
    return !g || g->closeForAnotherWindow();
}

} // namespace sheets::forms
