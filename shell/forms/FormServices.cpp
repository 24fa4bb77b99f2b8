/*
 * Fits forms and pickers onto the screen and gives them shared fonts, icons, captions, File
 * commands, status text and progress display. The main window is reached through one pointer, and
 * the status and progress functions return early while it is null. Placement first works out the
 * room for a window's frame, then clamps the framed rectangle to the work area and moves the
 * window. A table form calls AddTableFileCommands before ConnectTableFileCommands, which links
 * handlers to the actions made there. On leaving a table, QuerySaveTable turns the user's answer
 * into a code its caller acts on.
 */
#include "shell/forms/FormServices.h"

#include "FORMSDLL/DialogLibrary.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/WindowState.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <map>

namespace shell::forms {

namespace {
// Held but not owned: nothing here deletes it. It must be set back to null before the window goes,
// since its users test it only against null.
MainWindowHost* g_main = nullptr;
}

MainWindowHost* MainWindow() { return g_main; }
void SetMainWindow(MainWindowHost* window) { g_main = window; }

QMargins WindowFrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    const QMargins reported(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
    // A frameless window or a widget inside another gets no frame later, so what is reported now
    // is final.
    if ((window->windowFlags() & Qt::FramelessWindowHint) || !window->isWindow()) return reported;
    // A frame reported thinner than the style's title bar and border is one the window system has not put round
    // the window yet (or a platform that draws none): their room is kept all the same.
    const int border = std::max(1, window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window));
    const int title = std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                               window->fontMetrics().height() + 8);
    // Each side takes the larger of the two figures. With nothing reported yet, a border of 4 and
    // a title of 30 give 4 left, 34 top, 4 right and 4 bottom.
    return QMargins(std::max(reported.left(), border), std::max(reported.top(), title + border),
                    std::max(reported.right(), border), std::max(reported.bottom(), border));
}

namespace {

// The screen a window goes on: the one holding `near` (a point in global coordinates), else its own.
QScreen* ScreenOf(const QWidget* window, const QPoint* near = nullptr)
{
    // A point that lies on no screen gives null here and falls through to the window's own screen.
    if (near)
        if (QScreen* s = QGuiApplication::screenAt(*near)) return s;
    if (QScreen* s = window->screen()) return s;
    return QGuiApplication::primaryScreen();
}

// Moves the window so that its frame, the given margins round it, stands with its top-left corner at `frameAt`.
void MoveFrameTo(QWidget* window, QPoint frameAt, const QMargins& m)
{
    // A move places the frame the window system reports (none before the window is framed).
    const QPoint reported = window->geometry().topLeft() - window->frameGeometry().topLeft();
    // Example with a margin of 4 left and 34 top and a target of (100, 100): an unframed window
    // reports no offset and moves to (104, 134), leaving room for the frame to come; one already
    // framed by that much moves to (100, 100), as move places the frame itself.
    window->move(frameAt + QPoint(m.left(), m.top()) - reported);
}

QPoint ClampedFrame(QRect frame, const QRect& work)
{
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow; a frame wider than the area therefore lands on its left edge. The + 1 is there
    // because QRect::right is the last column inside. For an area of columns 0 to 1919, a frame
    // 300 wide at 1800 is moved to 1620.
    const int x = std::clamp(frame.left(), work.left(), std::max(work.left(), work.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), work.top(), std::max(work.top(), work.bottom() + 1 - frame.height()));
    return {x, y};
}

} // namespace

void KeepWindowOnScreen(QWidget* window)
{
    if (!window) return;
    QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QMargins m = WindowFrameMargins(window);
    // The margins are added to the client area instead of asking for frameGeometry, so that a
    // window not framed yet is judged with its future title bar.
    const QRect frame = window->geometry().marginsAdded(m);
    const QPoint at = ClampedFrame(frame, screen->availableGeometry());
    if (at != frame.topLeft()) MoveFrameTo(window, at, m);
}

void PlaceBeside(QWidget* window, const QWidget* box)
{
    // A box inside the window itself is refused, as the window cannot stand beside its own
    // content.
    if (!window || !box || box->window() == window) return;
    const QRect b(box->mapToGlobal(QPoint(0, 0)), box->size());
    // The centre decides the screen, so a box lying across two screens takes the one that holds
    // its middle.
    const QPoint centre = b.center();
    QScreen* screen = ScreenOf(window, &centre);
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    const QMargins m = WindowFrameMargins(window);
    const QSize frame = window->size().grownBy(m);
    // Free pixels between box and frame. A box 80 wide at column 100 ends at 179, so the frame
    // starts at 184 and columns 180 to 183 stay clear.
    constexpr int Gap = 4;
    // The picker's list starts level with the box; its title bar stands above.
    QPoint at(b.right() + 1 + Gap, b.top() - m.top());
    // No room on the right: the frame goes to the left with the same gap. For a box at 1800 and a
    // frame 300 wide that is 1496, whose last column is 1795. The clamp below still applies if the
    // left has no room either.
    if (at.x() + frame.width() - 1 > work.right()) at.setX(b.left() - Gap - frame.width());
    MoveFrameTo(window, ClampedFrame(QRect(at, frame), work), m);
}

void PlaceChildForm(QWidget* form)
{
    if (!form) return;
    const int top = platform::TwipsToPixelsY(630);
    QPoint origin(0, 0);
    // The width is tried in three steps: the stored width in twips, the main window's own width,
    // then the width the form already has. Zero or less counts as not set. The height has only the
    // stored figure and the form's own.
    int width = platform::TwipsToPixelsX(MainWindowState.Width);
    if (MainWindowHost* main = MainWindow()) {
        origin = main->geometry().topLeft();
        if (width <= 0) width = main->width();
    }
    int height = platform::TwipsToPixelsY(MainWindowState.WorkAreaHeight);
    if (width <= 0) width = form->width();
    if (height <= 0) height = form->height();
    form->setGeometry(origin.x(), origin.y() + top, width, height);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, QColor(platform::ColorRed(MainWindowState.BackColor), platform::ColorGreen(MainWindowState.BackColor), platform::ColorBlue(MainWindowState.BackColor)));
    form->setPalette(pal);
    // Without this a form placed inside another widget would not paint its background from the
    // palette.
    form->setAutoFillBackground(true);
}

namespace {

// The first match wins, so order matters: text edits, trees and lists are scroll areas too and
// must be tested before QAbstractScrollArea, or they would be taken for picture boxes and keep
// their fonts. A controlKind property overrides the widget's class.
QString KindOf(const QWidget* w)
{
    QVariant k = w->property("controlKind");
    if (k.isValid()) return k.toString();
    if (qobject_cast<const QProgressBar*>(w)) return "ProgressBar";
    if (qobject_cast<const QScrollBar*>(w)) return "VScrollBar";
    if (qobject_cast<const QToolBar*>(w)) return "Toolbar";
    if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w)) return "Menu";
    if (qobject_cast<const QTabBar*>(w)) return "TabStrip";
    if (qobject_cast<const QTextEdit*>(w)) return "RichTextBox";
    if (qobject_cast<const QTreeView*>(w)) return "DirListBox";
    if (qobject_cast<const QListView*>(w)) return "ListBox";
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)) return "TextBox";
    if (qobject_cast<const QComboBox*>(w)) return "ComboBox";
    if (qobject_cast<const QPushButton*>(w)) return "CommandButton";
    if (qobject_cast<const QAbstractScrollArea*>(w)) return "PictureBox";
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->pixmap().isNull()) return "Image";
    return "Label";
}

} // namespace

void SetControlFonts(QWidget* form)
{
    if (!form) return;
    static const QStringList unchanged = {"Image", "Menu", "ImageList", "ProgressBar", "VScrollBar", "HScrollBar",
                                          "Toolbar", "Shape", "Line", "Graph", "SSTab", "TabStrip", "ClrCntrl1",
                                          "SSRibbon", "PictureBox", "RichTextBox"};
    static const QStringList sans = {"ComboBox", "TextBox", "CommandButton", "SSCommand", "SSCheck"};
    static const QStringList folders = {"DriveListBox", "DirListBox", "FileListBox"};
    const bool english = platform::UCase(platform::Trim(state::Settings.LanguageName)) == "ENGLISH";
    const QString table = platform::ToUnicode(MainWindowState.TableFontName);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // The inner parts of a composite control (a list's viewport, a combo box's field) follow the control.
        bool part = false;
        // Climbs from the control to the form. A combo box on the way, or a scroll area without a
        // controlKind, makes the control an inner part. A scroll area that names its kind does
        // not, so controls placed in a marked picture box still get their own fonts.
        for (QWidget* a = w->parentWidget(); a && a != form; a = a->parentWidget())
            if ((qobject_cast<QAbstractScrollArea*>(a) && !a->property("controlKind").isValid()) || qobject_cast<QComboBox*>(a))
                part = true;
        if (part) continue;
        const QString kind = KindOf(w);
        if (unchanged.contains(kind)) continue;
        if (kind == "ListBox") w->setFont(formsdll::LegacyFont(table, 9, false));
        else if (sans.contains(kind)) w->setFont(formsdll::LegacyFont("Ms Sans Serif", 9, false));
        else if (folders.contains(kind)) w->setFont(formsdll::LegacyFont("Ms Sans Serif", 8, true));
        else if (english) w->setFont(formsdll::LegacyFont("Courier New", 9, false));
        else w->setFont(formsdll::LegacyFont(table, 8, false));
    }
}

void SetStatusLabels(const std::string& tag, const std::string&, const std::string&)
{
    MainWindowHost* main = MainWindow();
    if (!main) return;
    main->statusLabel("workingfrm")->setText(platform::ToUnicode(tag));
    main->statusLabel("CLbl")->setText(platform::ToUnicode(state::Project.SlabName));
    main->statusLabel("SLbl")->setText(platform::ToUnicode(state::Project.BeamName));
}

void UnloadChildForm(QWidget* form)
{
    // A null form is allowed: the status panel is refreshed all the same.
    if (form) form->close();
    SetStatusLabels(MainWindowState.Tag);
}

QIcon MainImage(const QString& key)
{
    // Filled at the first call and kept for the rest of the run. That call needs a running
    // QApplication, for its style and for the pixmaps drawn below.
    static std::map<QString, QIcon> images;
    if (images.empty()) {
        QStyle* s = QApplication::style();
        images["save"] = s->standardIcon(QStyle::SP_DialogSaveButton);
        images["print"] = s->standardIcon(QStyle::SP_FileDialogDetailedView);
        images["copy"] = s->standardIcon(QStyle::SP_FileDialogNewFolder);
        images["cdelete"] = s->standardIcon(QStyle::SP_TrashIcon);
        images["cexit"] = s->standardIcon(QStyle::SP_DialogCloseButton);
        // The triangles of the slab sketches: left, middle and right supports, and a load arrow.
        auto triangle = [](const QPolygonF& shape) {
            QPixmap p(16, 16);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.setBrush(QColor(0, 0, 128));
            g.setPen(Qt::NoPen);
            g.drawPolygon(shape);
            return QIcon(p);
        };
        // y grows downwards, so each support has its base at 15 and its tip at 1, above the left
        // end, the middle or the right end of the base.
        images["Ltriangl"] = triangle(QPolygonF({{1, 15}, {15, 15}, {1, 1}}));
        images["Mtriangl"] = triangle(QPolygonF({{1, 15}, {15, 15}, {8, 1}}));
        images["Rtriangl"] = triangle(QPolygonF({{1, 15}, {15, 15}, {15, 1}}));
        // A downward arrow: the tip is at (8, 15), the head spans x 2 to 14 at y 5, and the shaft
        // is 4 wide up to y 1.
        images["lt"] = triangle(QPolygonF({{8, 15}, {2, 5}, {6, 5}, {6, 1}, {10, 1}, {10, 5}, {14, 5}}));
    }
    auto it = images.find(key);
    return it == images.end() ? QIcon() : it->second;
}

QIcon MainImage(int index)
{
    // Index 1 is "save" and index 9 "lt". The first five must stay in the button order of
    // SetToolbarButtons, and the bound below must follow the length of this list.
    static const char* keys[] = {"save", "print", "copy", "cdelete", "cexit", "Ltriangl", "Mtriangl", "Rtriangl", "lt"};
    if (index < 1 || index > 9) return QIcon();
    return MainImage(QString::fromLatin1(keys[index - 1]));
}

QString GnrlText(int line, bool trimmed)
{
    const std::string text = PromptLine("GNRL", line);
    return platform::ToUnicode(trimmed ? platform::Trim(text) : text);
}

QString GlobalText(int k)
{
    // Usable prompts start at 1: element 0 is refused just like an index past the end.
    if (k < 1 || k >= static_cast<int>(state::Prompts.Global.size())) return QString();
    return platform::ToUnicode(state::Prompts.Global[static_cast<std::size_t>(k)]);
}

QString GlobalText(int k, const char* fallback)
{
    // Trimmed, unlike the overload above, so that a prompt of blanks gives way to the fallback.
    // MenuFormCaption needs the untrimmed text and uses the other one.
    QString text = GlobalText(k).trimmed();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

void TellDone(QWidget* form, int gnrlLine)
{
    if (!form) return;
    // Only direct children are searched, so a label of the same name deeper in the form is not
    // overwritten. Later calls find the label made here and just change its text.
    auto* line = form->findChild<QLabel*>(QStringLiteral("DoneLbl"), Qt::FindDirectChildrenOnly);
    if (!line) {
        line = new QLabel(form);
        line->setObjectName(QStringLiteral("DoneLbl"));
        if (auto* box = qobject_cast<QBoxLayout*>(form->layout())) box->addWidget(line);
        // A child added to a form that is already visible stays hidden until it is shown.
        line->show();
    }
    const state::PromptArray p = LoadFormPrompts("GNRL", gnrlLine, 1);
    // The loaded line is element 1; if the array is too short to hold it, the label is emptied.
    line->setText(platform::ToUnicode(platform::Trim(p.size() > 1 ? p[1] : std::string())));
}

QString MenuFormCaption(int prompt, const QString& itemCaption)
{
    QString item = itemCaption;
    // A doubled ampersand stands for a real one, so it is set aside before the single marks are
    // removed. "Cut && &Paste" ends as "Cut & Paste".
    item.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    item.remove(QLatin1Char('&'));
    item.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    // The prompt keeps the blank that joins it to the item; a caption itself starts and ends with no blank.
    return (GlobalText(prompt) + item).trimmed();
}

TableFileCommands AddTableFileCommands(QWidget* form, QBoxLayout* layout)
{
    TableFileCommands c;
    // The form owns the menu bar and the toolbar; the struct only borrows pointers, which are good
    // as long as the form lives.
    c.menuBar = new QMenuBar(form);
    c.fileMenu = c.menuBar->addMenu(QString());
    c.fileMenu->setObjectName("SBMENU");
    c.toolbar = new QToolBar(form);
    c.toolbar->setObjectName("Toolbar1");
    // The last two parameters are references to the struct's pointers, so each call fills in two
    // of its fields. The empty texts are replaced by SetFileMenuCaptions at the end.
    auto add = [&](const char* menuKey, const char* buttonKey, QAction*& item, QAction*& button) {
        item = c.fileMenu->addAction(QString());
        item->setObjectName(menuKey);
        button = c.toolbar->addAction(QString());
        button->setObjectName(buttonKey);
    };
    add("SAVE", "save", c.save, c.saveButton);
    add("CPRINT", "cprint", c.print, c.printButton);
    add("COPY", "copy", c.copy, c.copyButton);
    add("CDELETE", "cdelete", c.remove, c.removeButton);
    add("CEXIT", "exit", c.exit, c.exitButton);
    // Without a layout both bars are still made, and placing them is left to the caller.
    if (layout) {
        layout->setMenuBar(c.menuBar);
        layout->insertWidget(0, c.toolbar);
    }
    SetFileMenuCaptions(c);
    return c;
}

void SetFileMenuCaptions(TableFileCommands& c)
{
    // Only texts and icons of existing actions change from here on, so this may be run again, for
    // instance after the prompts have been loaded in another language.
    c.fileMenu->setTitle(GlobalText(46, "&File"));
    c.save->setText(GlobalText(37, "Save"));
    c.print->setText(GlobalText(40, "Print"));
    c.copy->setText(GlobalText(39, "Copy"));
    c.remove->setText(GlobalText(38, "Delete"));
    c.exit->setText(GlobalText(41, "Exit"));
    SetToolbarButtons(c);
}

void SetToolbarButtons(TableFileCommands& c)
{
    struct Button {
        QAction* action;
        int prompt;
        const char* fallback;
    };
    const Button buttons[] = {{c.saveButton, 37, "Save"},
                              {c.printButton, 40, "Print"},
                              {c.copyButton, 39, "Copy"},
                              {c.removeButton, 38, "Delete"},
                              {c.exitButton, 41, "Exit"}};
    // Images are handed out by counting, so the rows above must keep the order of images 1 to 5,
    // whatever their prompt numbers: print is second with prompt 40.
    int image = 1;
    for (const Button& b : buttons) {
        b.action->setIcon(MainImage(image++));
        b.action->setText(GlobalText(b.prompt, b.fallback));
        b.action->setToolTip(GlobalText(b.prompt, b.fallback));
    }
    c.toolbar->setVisible(true);
    c.toolbar->update();
}

void ConnectTableFileCommands(TableFileCommands& c, QObject* context, const TableFileHandlers& run)
{
    const std::pair<std::pair<QAction*, QAction*>, const std::function<void()>*> links[] = {
        {{c.save, c.saveButton}, &run.save},
        {{c.print, c.printButton}, &run.print},
        {{c.copy, c.copyButton}, &run.copy},
        {{c.remove, c.removeButton}, &run.remove},
        {{c.exit, c.exitButton}, &run.exit}};
    for (const auto& [actions, handler] : links) {
        // A command without a handler is skipped, and its menu item and button then do nothing
        // when clicked.
        if (!*handler) continue;
        // Copied, so the caller's struct may be a temporary. The connections end when context is
        // destroyed, which keeps a handler from running on a form that is gone. A second call for
        // the same commands would connect them twice and run each handler twice for one click.
        std::function<void()> f = *handler;
        QObject::connect(actions.first, &QAction::triggered, context, f);
        QObject::connect(actions.second, &QAction::triggered, context, f);
    }
}

void EnableFileCommands(TableFileCommands& c, int flag)
{
    const bool on = flag == 1;
    for (QAction* a : {c.save, c.print, c.copy, c.remove, c.saveButton, c.printButton, c.copyButton, c.removeButton})
        a->setEnabled(on);
    // Switched on whatever the flag is, so that the form can still be left.
    c.exit->setEnabled(true);
    c.exitButton->setEnabled(true);
}

int AskSaveChanges(int16_t& changed)
{
    if (changed != 1) return 0;
    int answer = platform::ui::MsgBox(GlobalText(33), platform::ui::YesNoCancel, GlobalText(32));
    // Yes clears the flag before anything has been saved, so the saving is up to the caller.
    // Cancel keeps it at 1, and the question comes again next time.
    if (answer == platform::ui::AnsYes || answer == platform::ui::AnsNo) changed = 0;
    return answer;
}

int QuerySaveTable(QWidget* tablePicture, int16_t& changed)
{
    if (!tablePicture || !tablePicture->isVisible()) return 0;
    switch (AskSaveChanges(changed)) {
    case platform::ui::AnsCancel:
        return 1;
    // The picture stays visible here, since the caller has yet to save the table.
    case platform::ui::AnsYes:
        return 2;
    case platform::ui::AnsNo:
        tablePicture->hide();
        return 0;
    default:
        return 0;
    }
}

void SetProgressRange(int16_t minimum, int16_t& maximum)
{
    // The caller's variable is corrected before the main window is looked for, so this happens
    // without one too. The order counts: a minimum of 5 with a maximum of 0 gives 1 first and then
    // 6.
    if (maximum <= 0) maximum = 1;
    if (maximum < minimum) maximum = static_cast<int16_t>(minimum + 1);
    MainWindowHost* main = MainWindow();
    if (!main) return;
    main->progressBar()->setRange(minimum, maximum);
    main->progressBar()->setValue(minimum);
    main->progressBar()->show();
}

void ShowProgress(int minimum, int maximum, int value)
{
    MainWindowHost* main = MainWindow();
    if (!main) return;
    QProgressBar* bar = main->progressBar();
    if (value <= minimum || value >= maximum) {
        bar->hide();
        return;
    }
    // The range is set only when it differs, because SetProgressRange also puts the bar back to
    // its minimum, which would make it jump at every step. Both limits and the value are narrowed
    // to 16 bits and have to fit.
    if (bar->minimum() != minimum || bar->maximum() != maximum) {
        int16_t top = static_cast<int16_t>(maximum);
        SetProgressRange(static_cast<int16_t>(minimum), top);
    }
    SetProgressValue(static_cast<int16_t>(value));
}

void SetProgressValue(int16_t value)
{
    MainWindowHost* main = MainWindow();
    if (!main) return;
    QProgressBar* bar = main->progressBar();
    bar->setValue(value);
    // Visibility follows the value passed in: with a maximum of 10, a 9 shows the bar, even one
    // that was hidden, and a 10 hides it.
    bar->setVisible(value < bar->maximum());
}

} // namespace shell::forms
