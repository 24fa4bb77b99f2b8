#pragma once
#include <functional>
// The services every form of the program uses to fit into the main window and behave alike: placement in the
// work area, fonts by control kind and language, the status panel, the files a form keeps open, the File menu
// and toolbar of the table forms with their save question, and the progress bar. Without a main window (a form
// shown on its own, as in tests) the status and progress services do nothing.
#include "platform/Files.h"

#include <QIcon>
#include <QMargins>
#include <QString>

#include <cstdint>
#include <string>

class QAction;
class QBoxLayout;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

#include "shell/forms/MainWindowHost.h"

namespace shell::forms {

// Places a child form over the main window's work area: left 0, top 630 twips below the window's top, the
// window's width and MainWindowState.WorkAreaHeight high, on MainWindowState.BackColor.
void PlaceChildForm(QWidget* form);

// The room a window's frame takes round it: as the window system reports it, and at least the style's title bar
// and border (before the window is framed, as it first shows, nothing is reported), so that a window placed now
// keeps its title bar on the screen when the frame comes.
QMargins WindowFrameMargins(const QWidget* window);
// Moves a window, as little as it can, so that its frame lies on the work area of its screen (its top-left
// corner at least, for a window larger than the area).
void KeepWindowOnScreen(QWidget* window);
// Places a small window (a picker) beside the box that opens it: to its right, its client area's top level with
// the box's (its title bar above), else to its left, kept on the box's screen. Without a box it stays where it is.
void PlaceBeside(QWidget* window, const QWidget* box);

// Sets the font name, size and bold of every control of the form by its kind: lists MainWindowState.TableFontName 9; edits,
// combo boxes and buttons "Ms Sans Serif" 9; drive, folder and file lists "Ms Sans Serif" 8 bold; pictures,
// scroll bars, tool bars, menus, progress bars, tab strips and rich-text boxes unchanged; any other control
// (labels, frames, option buttons, check boxes) "Courier New" 9 in English, MainWindowState.TableFontName 8 in other languages.
// A widget may name its kind in the "controlKind" property ("ListBox", "TextBox", "CommandButton",
// "DirListBox", "FileListBox", "DriveListBox", "PictureBox", "Label", ...).
void SetControlFonts(QWidget* form);

// Shows the active form's tag and the current slab and beam (state::Project.SlabName, state::Project.BeamName) in the status
// panel. The slab and beam arguments are not used: the panel always shows the current ones.
void SetStatusLabels(const std::string& tag, const std::string& slabText = {}, const std::string& beamText = {});

// Closes a child form, then shows the main window's tag in the status panel.
void UnloadChildForm(QWidget* form);

// The files a form opens are marked in its open-files flags and closed together as it unloads.
inline void MarkFileOpen(int fileNo, platform::OpenFileFlags& flags) { flags.mark(fileNo); }
inline void CloseMarkedFiles(platform::OpenFileFlags& flags) { flags.closeMarked(); }

// The main window's image list: "save", "print", "copy", "cdelete", "cexit", "Ltriangl", "Mtriangl",
// "Rtriangl", "lt"; images 1..5 are the toolbar pictures of the table forms. An unknown key gives a null icon.
QIcon MainImage(const QString& key);
QIcon MainImage(int index);

// The File menu (SBMENU) with SAVE, CPRINT, COPY, CDELETE, CEXIT and the toolbar (Toolbar1) with the buttons
// "save", "cprint", "copy", "cdelete", "exit" of a table form. A menu item and its button share the handler
// the form connects to the item's and the button's triggered signals.
struct TableFileCommands {
    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QToolBar* toolbar = nullptr;
    QAction* save = nullptr;
    QAction* print = nullptr;
    QAction* copy = nullptr;
    QAction* remove = nullptr;
    QAction* exit = nullptr;
    QAction* saveButton = nullptr;
    QAction* printButton = nullptr;
    QAction* copyButton = nullptr;
    QAction* removeButton = nullptr;
    QAction* exitButton = nullptr;
};
// Builds the menu bar into the form's layout (as its menu bar) and the toolbar as the layout's first row, with
// captions and images set (SetFileMenuCaptions).
TableFileCommands AddTableFileCommands(QWidget* form, QBoxLayout* layout);
// Captions: File = prompt 46, Save 37, Print 40, Copy 39, Delete 38, Exit 41; then the toolbar's images and
// tool tips (SetToolbarButtons).
void SetFileMenuCaptions(TableFileCommands& c);
// What the File commands of a table form run; Exit also runs from the toolbar's exit button.
struct TableFileHandlers {
    std::function<void()> save, print, copy, remove, exit;
};
void ConnectTableFileCommands(TableFileCommands& c, QObject* context, const TableFileHandlers& run);
void SetToolbarButtons(TableFileCommands& c);
// Save, print, copy and delete on when flag is 1, off otherwise; Exit stays on.
void EnableFileCommands(TableFileCommands& c, int flag);

// When changed is 1, asks "save the changes?" (Yes, No, Cancel: answers 6, 7, 2); Yes or No clear the flag.
// The answer is 0 when nothing was asked.
int AskSaveChanges(int16_t& changed);
// What happens to an edited table as the user leaves it: 0 go on (nothing to save, or No: the table picture is
// hidden and the edits dropped), 1 stay (Cancel), 2 save first (Yes). A hidden table picture gives 0 at once.
int QuerySaveTable(QWidget* tablePicture, int16_t& changed);

// The progress bar of the status panel. A maximum of 0 or less becomes 1, one below the minimum becomes the
// minimum + 1 (the caller's variable takes the corrected value). The bar shows while an operation runs and
// hides when its value reaches the maximum.
void SetProgressRange(int16_t minimum, int16_t& maximum);
void SetProgressValue(int16_t value);
// One step of an operation that reports its progress from minimum to maximum: a value inside shows the bar at
// that value; the minimum (the operation starting or ended) and the maximum hide it.
void ShowProgress(int minimum, int maximum, int value);

// A caption of a form opened from a menu: prompt k of state::Prompts.Global followed directly by the menu item's
// caption without its access-key marks, with no blank at either end.
QString MenuFormCaption(int prompt, const QString& itemCaption);

// The form's status line ("DoneLbl", made at the foot of its layout the first time): says what a command has just
// finished, so that a run that shows nothing else is not taken for one that did nothing. The text is GNRL line
// `gnrlLine`.
void TellDone(QWidget* form, int gnrlLine);
// Line n of prompt block GNRL in the current language as Unicode, trimmed unless asked otherwise (a prefix
// keeps its closing blank).
QString GnrlText(int line, bool trimmed = true);
// state::Prompts.Global[k] as Unicode; empty when the array does not reach it.
QString GlobalText(int k);
// The same, with an English text for a prompt line that is missing or blank.
QString GlobalText(int k, const char* fallback);

} // namespace shell::forms
