#pragma once
#include <functional>

class QUrl;
// The main window: the menus in the user's language, the start face with the product name, the logo and the
// company lines, and the status panel (project folder, current slab and beam, active form, unit system, the
// progress bar). Building it runs the program's start-up; closing it runs the shut-down.
#include "shell/forms/MainWindowHost.h"
#include "state/Prompts.h"

#include <QMainWindow>
#include <QPixmap>
#include <QRect>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QFrame;

namespace app::forms {

// The start face: a blue gradient with the product's name, the user's logo and company lines. It keeps its
// drawing and paints it again from memory.
class StartFace : public QWidget {
    Q_OBJECT
public:
    explicit StartFace(QWidget* parent = nullptr);
    // Draws the whole face for the present size.
    void DrawFace();
    QLabel* logo() const { return logo_; }
    QLabel* companyLabel() const { return name_; }
    const QPixmap& picture() const { return face_; }
    // Where the title lines' ink lies on the face, shadows included.
    struct TitleLayout {
        QRect initials, version, longName;
    };
    const TitleLayout& titleLayout() const { return layout_; }
    // The logo picture from a file; false (and the logo stays as it was) when the file cannot be read.
    bool loadLogo(const std::string& path);
    void clearLogo();
    // The blue of band y (0, 2, 4 ...) of a face h pixels high.
    static int BandBlue(int bandIndex, int h);
signals:
    // A right click on the face or on the logo, at a point of the face.
    void popupRequested(const QPoint& facePoint);
protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
private:
    QPixmap face_;
    QLabel* logo_ = nullptr;   // Logopic
    QRect logoBox_;            // where the logo may lie: below the title lines, above the company lines
    TitleLayout layout_;
    QLabel* name_ = nullptr;   // LblName
};

class MdiQEZ : public shell::forms::MainWindowHost {
    Q_OBJECT
public:
    // Runs the start-up: settings, folders, last project, prompts, window geometry, face and status panel.
    explicit MdiQEZ(QWidget* parent = nullptr);
    ~MdiQEZ() override;

    // The GNRL prompts and the menu captions, then state::Prompts.Graphics and state::Prompts.Global, in LanguageName.
    void ReadAllPrompts();
    void SetMenuCaptions();
    void ShowProjectStatus();
    void BuildFace();

    // A click on item index of a menu: "menu0", "Menu1" .. "Menu9", "menu72".
    void MenuClick(const QString& menuName, int index) override;
    void Menu2_Click(int index) { MenuClick(QStringLiteral("Menu2"), index); }
    // The Project menu: 0 projects folder, 2 project data, 5 new, 6 open, 8 delete, 10 exit (the same
    // shut-down as closing the window).
    void Menu1_Click(int index) { MenuClick(QStringLiteral("Menu1"), index); }
    void chooseProjectsFolder();
    void newProject();
    void openProject();
    // Tells the steps that failed (app::TakeStepFailures), once, in one message under GNRL line headerLine: those
    // of the start or of a project's opening (StartFailuresLine), of a project that could not be made
    // (ProjectNotMadeLine), of the way out (ClosingFailuresLine). Nothing when none failed.
    static constexpr int StartFailuresLine = 1513, ProjectNotMadeLine = 1665, ClosingFailuresLine = 1668;
    void TellStepFailures(int headerLine = StartFailuresLine);
    void deleteProject();

    QAction* menuItem(const QString& menuName, int index) const override;
    int menuItemCount(const QString& menuName) const;
    QMenu* slabPopup() const { return slabPopup_; }
    QMdiArea* workArea() const { return mdi_; }
    StartFace* face() const { return face_; }
    QLabel* statusLabel(const char* name) const override; // "Project", "CLbl", "SLbl", "workingfrm", "PrjUnt"
    QProgressBar* progressBar() const override { return progress_; }

    // Element k of the main window's GNRL prompts (GNRL line k + 1).
    state::PromptArray GnrlPrompts;
    state::PromptArray MenuPromptWork;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void nameActiveWindow();   // the status panel's window name, for the window that became active
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildMenus();
    void buildStatusPanel();
    void load();
    void showSlabPopup(const QPoint& facePoint);

    QMdiArea* mdi_ = nullptr;
    StartFace* face_ = nullptr;
    QFrame* panel_ = nullptr;   // PrjFrame
    QProgressBar* progress_ = nullptr;
    QMenu* slabPopup_ = nullptr;
    std::map<QString, std::vector<QAction*>> items_;
    bool shutDown_ = false;
};

// Opens the help page (help-docs/index.html of the program folder) with the desktop's default handler, at the
// part of a help context when one is given ("#context-<n>"). When nothing can show it, a message says so and
// names the page.
void OpenHelpPage(int helpContext = 0);
// What opens a page: the desktop's handler unless replaced (tests); false when nothing could show it.
void SetHelpOpener(std::function<bool(const QUrl&)> opener);
// The help context of a window: its own "helpContext" property or that of the nearest window it sits in;
// the main window's 1111 when none has one.
int HelpContextOf(const QWidget* w);

// The main window as the program's own class, while it exists.
inline MdiQEZ* ProgramWindow() { return dynamic_cast<MdiQEZ*>(shell::forms::MainWindow()); }

} // namespace app::forms
