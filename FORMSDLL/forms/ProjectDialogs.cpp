// The project dialogs: open or delete a project folder, make a new one, pick one to copy data from.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/ProjectFolders.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/FolderLists.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>

namespace formsdll::forms {

// Lets the user open or delete a project, name a new one or pick a folder to copy from, and
// returns the choice as text with a flag. Each Start function first puts the prompts and the
// folder into the shared state behind Lib(), because the dialog constructors read both from there.
// While the dialog runs, Lib().ProjectDialogFlag goes from 0 to 1 only when a choice is accepted;
// afterwards the Start function copies the flag and the text to the caller. Cancel empties the
// text, so callers have to look at the flag before they use it. The button helper in front is
// shared with the library's other dialogs.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, bool isDefault)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes buttons in a dialog auto-default, so a focused Cancel would take over Enter.
    // Turning it off keeps Enter on the button marked as default.
    b->setAutoDefault(isDefault);
    b->setDefault(isDefault);
    return b;
}

namespace {

// Joins with exactly one slash: "/data" and "job" give "/data/job", and the root "/" gives "/job"
// rather than "//job".
QString JoinShown(const QString& folder, const QString& name)
{
    return (folder.endsWith('/') ? folder : folder + "/") + name;
}

// ---------------------------------------------------------------------------------------------------------------
class OpenProjectDialog : public LegacyDialog {
public:
    // Mode 2 deletes projects and keeps the dialog open for more; any other mode returns the
    // selected name and closes. The current project's name is used to preselect its row and to
    // refuse its deletion.
    OpenProjectDialog(int mode, const std::string& current) : LegacyDialog("OpenProj"), mode_(mode), current_(current)
    {
        setFont(LegacyFont("MS Sans Serif", 8.25, true));
        setWindowTitle(Prompt(mode == 1 ? 42 : 43));
        list_ = new QListWidget(this);
        list_->setObjectName("DIRLIST");
        ok_ = MakeButton(this, "ok", Prompt(35), true);
        auto* cancel = MakeButton(this, "cmdExit", Prompt(36));
        setCancelButton(cancel);
        connect(ok_, &QPushButton::clicked, this, [this] { accept_(); });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept_(); });
        // Clearing chosen_ matters in delete mode, where an earlier attempt leaves its name there.
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().ProjectDialogFlag = 0;
            chosen_.clear();
            done(0);
        });
        // OK follows the selection, so it cannot be pressed while no row is selected.
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ok_->setEnabled(hasSelection()); });
        chosen_.clear();
        Lib().ProjectDialogFlag = 0;
        // A reference, so the shared folder itself is trimmed and given its closing slash, and the
        // later listing and deleting work on the same text. An empty folder stays empty; adding a
        // slash would turn it into the root.
        std::string& folder = Lib().DialogFolder;
        folder = platform::Trim(folder);
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += "/";
        // Needs ok_ and the cleaned folder, both ready by now. The layout comes after the title is
        // set, because it measures the title.
        fill(true);
        layoutForm();
    }
    const std::string& chosen() const { return chosen_; }

private:
    // A current row alone is not enough, since a list can have a current row that is not selected.
    bool hasSelection() const { return list_->currentItem() && list_->currentItem()->isSelected(); }

    // Reads the folder again and refills the list, showing each name without its last four
    // characters: "HOUSE.prj" appears as "HOUSE". With selectCurrent the row of the current
    // project is selected, compared without regard to case.
    void fill(bool selectCurrent)
    {
        list_->clear();
        int remembered = -1;
        for (const std::string& name : ListProjectFolders(Lib().DialogFolder)) {
            list_->addItem(QString::fromStdString(name.substr(0, name.size() - 4)));
            if (selectCurrent && platform::UCase(name) == platform::UCase(current_)) remembered = list_->count() - 1;
        }
        // Falls back to the first row when the current project is not listed. An empty list gets
        // no selection, which leaves OK disabled.
        if (list_->count() > 0) list_->setCurrentRow(remembered >= 0 ? remembered : 0);
        ok_->setEnabled(hasSelection());
    }

    void layoutForm()
    {
        QFontMetrics fm(list_->font());
        // Wide enough for its caption in the title bar (with room for the bar's buttons), as for the names.
        const int captionWidth = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + 120;
        // The widest of three needs wins: twenty digits, 2010 twips, or the caption less the two
        // side margins of 225 twips, which the window adds back.
        const int w = std::max({fm.horizontalAdvance("12345678901234567890"), Px(2010), captionWidth - 2 * Px(225)});
        // Room for eight rows plus 6 pixels.
        const int h = fm.height() * 8 + 6;
        list_->setGeometry(Px(225), Py(75), w, h);
        const int top = list_->geometry().bottom() + Py(120);
        ok_->setGeometry(Px(150), top, Px(1000), Py(370));
        // Cancel is found by its object name, so this must stay the same as the name given in the
        // constructor; otherwise the search returns null and the call fails.
        findChild<QPushButton*>("cmdExit")->setGeometry(Px(1395), top, Px(1000), Py(370));
        setFixedSize(std::max(list_->geometry().right() + Px(225), Px(2685)), top + Py(370) + Py(200));
    }

    // Runs for OK and for a double click on a row. The shown name gets its ".prj" back first,
    // since the list displays it without one.
    void accept_()
    {
        if (!hasSelection()) return;   // nothing chosen: nothing to open or delete
        chosen_ = list_->currentItem()->text().toStdString() + ".prj";
        if (mode_ != 2) {
            Lib().ProjectDialogFlag = 1;
            done(1);
            return;
        }
        // The project now in use is refused, whatever the case of its letters, and the dialog
        // stays open.
        if (platform::UCase(chosen_) == platform::UCase(current_)) {
            platform::ui::MsgBox(Prompt(12), platform::ui::OkOnly, QString(), this);
            return;
        }
        // Any answer but Yes ends here with nothing deleted.
        if (platform::ui::MsgBox(Prompt(31), platform::ui::YesNo | platform::ui::Question, QString::fromStdString(chosen_) + ": " + Prompt(80), this) != platform::ui::AnsYes)
            return;
        // The listed name of the entry on disk: its ".prj" in the case it has there.
        std::string onDisk = chosen_;
        // The rebuilt name always ends in a small ".prj", but a folder may be stored as
        // "HOUSE.PRJ". On a file system that tells case apart only the stored form finds it.
        for (const std::string& name : ListProjectFolders(Lib().DialogFolder))
            if (platform::UCase(name) == platform::UCase(chosen_)) onDisk = name;
        if (DeleteProjectFolderSafely(Lib().DialogFolder, onDisk) == DeleteResult::UnsafeName) {
            platform::ui::MsgBox(UnsafeNameMessage(), platform::ui::OkOnly, QString(), this);
            return;
        }
        // The list is read again, so a folder that could not be removed stays in it.
        fill(false);
    }

    int mode_;
    std::string current_;
    std::string chosen_;
    QListWidget* list_;
    QPushButton* ok_;
};

// ---------------------------------------------------------------------------------------------------------------
// Characters a project name may not hold (a blank included).
bool RefusedInProjectName(QChar c)
{
    static const QString refused = QStringLiteral(".,;:?<>{}[]()\\/|=+*&^%#@!~`' ");
    return refused.contains(c);
}

// One class serves two dialogs built from the same drive, folder and file lists. The path label
// and the name field exist only in the new project dialog and stay null in the other, so shared
// code tests new_ or the pointer before using them.
class FolderPickDialog : public LegacyDialog {
public:
    // newProject: the new project dialog (path label and a name field); else the copy-from dialog.
    explicit FolderPickDialog(bool newProject) : LegacyDialog(newProject ? "NEWPROJ" : "copyfdir"), new_(newProject)
    {
        setFont(LegacyFont("MS Sans Serif", 8.25, true));
        drives_ = new DriveList(this);
        drives_->setObjectName("drvList");
        folders_ = new FolderList(this);
        folders_->setObjectName("dirList");
        files_ = new FileList(this);
        files_->setObjectName("filList");
        auto* ok = MakeButton(this, "ok", Prompt(35), true);
        auto* cancel = MakeButton(this, "cmdExit", Prompt(36));
        setCancelButton(cancel);
        if (new_) {
            setWindowTitle(Prompt(18));
            files_->setEnabled(false);
            auto* label2 = new QLabel(Prompt(52), this);
            label2->setObjectName("Label2");
            pathLabel_ = new QLabel(this);
            pathLabel_->setObjectName("Label1");
            auto* label3 = new QLabel(Prompt(19), this);
            label3->setObjectName("Label3");
            name_ = new QLineEdit(this);
            name_->setObjectName("PRJText");
            // The box holds no more than a project name may have, so nothing typed is dropped later.
            name_->setMaxLength(state::ProjectNameWidth);
            name_->installEventFilter(this);
            placeTwips(drives_, 45, 75, 2805, 315);
            placeTwips(folders_, 45, 660, 2835, 1440);
            placeTwips(files_, 3120, 390, 2280, 1650);
            placeTwips(label2, 90, 2205, 780, 240);
            placeTwips(pathLabel_, 945, 2205, 4470, 240);
            placeTwips(label3, 90, 2475, 3975, 240);
            placeTwips(name_, 495, 2745, 4875, 330);
            placeTwips(ok, 1470, 3360, 1000, 375);
            placeTwips(cancel, 2895, 3360, 1000, 375);
            resizeTwips(5835, 3900);
            // The label shows the folder the new project will be placed in, so it follows each
            // change of path.
            connect(folders_, &FolderList::pathChanged, this, [this](const QString& p) { pathLabel_->setText(p); });
            connect(folders_, &QListWidget::itemClicked, this, [this] { pathLabel_->setText(folders_->path()); });
        } else {
            setWindowTitle(Prompt(34));
            placeTwips(files_, 120, 120, 2250, 2175);
            placeTwips(drives_, 2505, 135, 2670, 315);
            placeTwips(folders_, 2505, 720, 2700, 1605);
            placeTwips(ok, 1575, 2910, 1000, 375);
            placeTwips(cancel, 3015, 2910, 1000, 375);
            resizeTwips(5565, 3510);
        }
        SetDialogFonts(this);
        ConnectFolderLists(drives_, folders_, files_);
        Lib().ProjectDialogFlag = 0;
        // Starts one level above the current folder, or at the root when there is no parent.
        const QString start = QString::fromStdString(ParentFolder(Lib().DialogFolder));
        if (folders_->setPath(start.isEmpty() ? QStringLiteral("/") : start)) {
            // The file list and the label are filled only if the start folder could be entered.
            files_->setPath(folders_->path());
            if (pathLabel_) pathLabel_->setText(folders_->path());
        }
        drives_->setDriveOf(folders_->path());

        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().ProjectDialogFlag = 0;
            result_.clear();
            done(0);
        });
    }
    const std::string& result() const { return result_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // In the copy-from dialog name_ is null and no event source equals it, so this test fails
        // there.
        if (o == name_ && e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            // Returning true swallows the key, so the character never reaches the field.
            // Backspace, Enter and the like carry no printable character and pass through.
            if (t.size() == 1 && t[0].isPrint() && RefusedInProjectName(t[0])) return true;
        }
        return LegacyDialog::eventFilter(o, e);
    }

private:
    // Accepts the folder and closes with flag 1, unless the new name is refused, in which case the
    // dialog stays open with the text still in the field.
    void accept_()
    {
        // A highlighted folder is the chosen one, as when the list loses the focus.
        if (folders_->highlightedPath() != folders_->path()) folders_->setPath(folders_->highlightedPath());
        if (new_) {
            // Blanks at the ends are removed before the check. An empty name is not checked and
            // yields the folder with a closing slash: "/data" becomes "/data/".
            const QString name = name_->text().trimmed();
            // The name is joined to the folder: it may not lead anywhere else (pasted text passes the key filter).
            if (!name.isEmpty() && !platform::IsPlainName(name.toStdString())) {
                platform::ui::MsgBox(UnsafeNameMessage(), platform::ui::OkOnly, QString(), this);
                return;
            }
            result_ = (JoinShown(folders_->path(), name)).toStdString();
        } else {
            // The copy-from dialog returns the folder path alone, with nothing appended.
            result_ = folders_->path().toStdString();
        }
        Lib().ProjectDialogFlag = 1;
        done(1);
    }

    bool new_;
    DriveList* drives_;
    FolderList* folders_;
    FileList* files_;
    QLabel* pathLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    std::string result_;
};

} // namespace

// COPFF works both ways: it brings in the current project's name and takes back the chosen one, or
// an empty text on Cancel. The dialog keeps its own copy of the incoming name, so overwriting
// COPFF afterwards is harmless to it.
void StartOpenProject(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL, int16_t& MnuItm)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    Lib().DialogFolder = MT;
    OpenProjectDialog dlg(MnuItm, COPFF);
    dlg.runModal();
    COPFF = dlg.chosen();
    BFROM = Lib().ProjectDialogFlag;
}

// COPFF is output only here: the full path of the new project, folder and name joined, or empty
// after Cancel. Only the path is returned; these dialogs do not create the folder.
void StartNewProject(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    Lib().DialogFolder = MT;
    FolderPickDialog dlg(true);
    dlg.runModal();
    COPFF = dlg.result();
    BFROM = Lib().ProjectDialogFlag;
}

// Runs the same steps as the new project dialog, but COPFF receives the picked folder itself.
void StartCopyFromProject(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    Lib().DialogFolder = MT;
    FolderPickDialog dlg(false);
    dlg.runModal();
    COPFF = dlg.result();
    BFROM = Lib().ProjectDialogFlag;
}

} // namespace formsdll::forms
