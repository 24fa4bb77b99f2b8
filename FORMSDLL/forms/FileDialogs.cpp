// Selecting a file or a folder with the place, folder and file lists.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/FolderLists.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Paths.h"
#include "state/Prompts.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace formsdll::forms {

namespace {

class SelectDialog : public LegacyDialog {
public:
    // selectFile: the file dialog (with a list of file types); else the folder dialog.
    SelectDialog(bool selectFile, const std::string& given)
        : LegacyDialog(selectFile ? "OPENFILE" : "PathSlct"), file_(selectFile)
    {
        setWindowTitle("Select File");
        setFont(LegacyFont("MS Sans Serif", 8.25, true));
        drives_ = new DriveList(this);
        drives_->setObjectName("drvList");
        folders_ = new FolderList(this);
        folders_->setObjectName("dirList");
        files_ = new FileList(this);
        files_->setObjectName("filList");
        auto* ok = MakeButton(this, "ok", Prompt(35), true);
        auto* cancel = MakeButton(this, "cmdExit", Prompt(36));
        // Esc closes the file dialog as Cancel does; the folder dialog has no cancel button.
        if (file_) setCancelButton(cancel);
        const double x = 300, y = 120;
        placeTwips(drives_, x + 75, y + 225, 2835, 315);
        placeTwips(folders_, x + 90, y + 570, 2805, 1830);
        placeTwips(files_, x + 3255, y + 195, 2355, 1845);
        placeTwips(ok, 1860, 3180, 1000, 375);
        placeTwips(cancel, 3540, 3180, 1000, 375);
        resizeTwips(6270, 3825);
        if (file_) {
            types_ = new QListWidget(this);
            types_->setObjectName("typelist");
            placeTwips(types_, x + 3255, y + 2460, 2220, 300);
            PromptArray patterns{"", "*.*", "*.DXF"};
            fillpattern(2, patterns);
            connect(types_, &QListWidget::itemClicked, this,
                    [this](QListWidgetItem* item) { files_->setPattern(item->text().trimmed()); });
        }
        SetDialogFonts(this);
        ConnectFolderLists(drives_, folders_, files_);
        Lib().DialogFlag = 0;
        QString start;
        if (file_) {
            // A file that does not exist is not preselected, and is not given back if the window is just closed.
            name_ = platform::FileExists(given) ? given : std::string();
            start = QString::fromStdString(Lib().DialogFolder);
        } else {
            name_ = given;
            start = QString::fromStdString(given);
        }
        if (!start.trimmed().isEmpty() && folders_->setPath(start)) files_->setPath(folders_->path());
        drives_->setDriveOf(folders_->path());
        if (file_ && !name_.empty()) {
            const QFileInfo fi(QString::fromStdString(platform::ResolvePath(name_)));
            if (fi.absolutePath() == folders_->path()) files_->selectFile(fi.fileName());
        }
        connect(ok, &QPushButton::clicked, this, [this] { accept_(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            Lib().DialogFlag = 0;
            name_.clear();
            done(0);
        });
    }

    // Entry i - 1 of the type list becomes element i of tp, for i = 1..count.
    void fillpattern(int count, const PromptArray& tp)
    {
        types_->clear();
        for (int i = 1; i <= count && i <= UBound(tp); ++i) types_->addItem(Uni(tp[i]));
    }

    const std::string& name() const { return name_; }

private:
    void accept_()
    {
        if (folders_->highlightedPath() != folders_->path()) folders_->setPath(folders_->highlightedPath());
        QString folder = folders_->path().trimmed();
        if (file_) {
            const QString file = files_->fileName();
            if (file.isEmpty()) return;   // no file chosen: the dialog stays open
            if (folder.endsWith('/')) folder.chop(1);
            name_ = (folder + "/" + file).toStdString();
        } else {
            // A folder comes back without a trailing separator; the root stays "/".
            if (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
            name_ = folder.toStdString();
        }
        Lib().DialogFlag = 1;
        done(1);
    }

    bool file_;
    DriveList* drives_;
    FolderList* folders_;
    FileList* files_;
    QListWidget* types_ = nullptr;
    std::string name_;
};

} // namespace

void StartSelectFile(std::string& MT, std::string& sfile1, int16_t& BFROM, PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    Lib().DialogFolder = MT;
    SelectDialog dlg(true, sfile1);
    dlg.runModal();
    sfile1 = dlg.name();
    BFROM = Lib().DialogFlag;
}

void StartSelectPath(std::string& MT, std::string& SPath1, int16_t& BFROM, PromptArray& PGNRL)
{
    CopyPromptArray(PGNRL, Lib().DialogPrompts);
    Lib().DialogFolder = MT;
    SelectDialog dlg(false, SPath1);
    dlg.runModal();
    SPath1 = dlg.name();
    BFROM = Lib().DialogFlag;
}

} // namespace formsdll::forms
