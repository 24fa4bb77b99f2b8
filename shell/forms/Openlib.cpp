/*
 * Builds a folder chooser whose answer travels through two shared settings, ProjectChoice and
 * ProjectChoiceAccepted, not through members of the dialog. The constructor resets both, wires the
 * drive list, folder list and text box together, and shows a start folder. OK stores a folder and
 * sets the flag to 1; leaving the form another way keeps or restores the reset state. The check
 * box decides whether OK reads the text box or the list, so a caller tests the flag before it uses
 * the path.
 */
#include "shell/forms/Openlib.h"

#include "FORMSDLL/forms/FolderLists.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"
#include "state/Settings.h"
#include "shell/forms/FormServices.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::forms {

Openlib::Openlib(const QString& startFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName("Openlib");
    setProperty("helpContext", 11);
    setWindowTitle(GlobalText(50).isEmpty() ? QStringLiteral("Open Library") : GlobalText(50));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    // Reset before the form is shown: Escape and the title bar's close button go through
    // QDialog::reject and not through cmdExit, so an answer left from an earlier use would
    // otherwise still read as accepted.
    state::Settings.ProjectChoice.clear();
    state::Settings.ProjectChoiceAccepted = 0;

    auto* layout = new QVBoxLayout(this);
    drives_ = new formsdll::forms::DriveList(this);
    drives_->setObjectName("drvList");
    folders_ = new formsdll::forms::FolderList(this);
    folders_->setObjectName("dirList");
    folders_->setMinimumHeight(180);
    newFolder_ = new QCheckBox(GlobalText(61).isEmpty() ? QStringLiteral("NEW") : GlobalText(61), this);
    newFolder_->setObjectName("ChkLIB");
    text_ = new QLineEdit(this);
    text_->setObjectName("TXTLIB");
    // No length limit: the box shows the list's path and a cut path would name another folder. The projects
    // folder is stored as free text, whatever its length.
    text_->setEnabled(false);
    auto* okButton = new QPushButton(GlobalText(35).isEmpty() ? QStringLiteral("Ok") : GlobalText(35), this);
    okButton->setObjectName("ok");
    okButton->setDefault(true);
    auto* cancel = new QPushButton(GlobalText(36).isEmpty() ? QStringLiteral("Cancel") : GlobalText(36), this);
    cancel->setObjectName("cmdExit");
    layout->addWidget(drives_);
    layout->addWidget(folders_);
    layout->addWidget(newFolder_);
    layout->addWidget(text_);
    auto* row = new QHBoxLayout;
    row->addWidget(okButton);
    row->addWidget(cancel);
    layout->addLayout(row);

    formsdll::forms::ConnectFolderLists(drives_, folders_, nullptr);
    connect(folders_, &formsdll::forms::FolderList::pathChanged, text_, &QLineEdit::setText);
    connect(newFolder_, &QCheckBox::toggled, this, [this](bool on) {
        newFlag_ = on;
        text_->setEnabled(on);
    });
    connect(okButton, &QPushButton::clicked, this, &Openlib::ok);
    connect(cancel, &QPushButton::clicked, this, &Openlib::cmdExit);

    QString start = startFolder;
    if (start.isEmpty() || !platform::FolderExists(start.toStdString())) start = QString::fromStdString(state::Program.Path);
    drives_->setDriveOf(start);
    folders_->setPath(start);
    // Read back from the list rather than copied from start, so the box agrees with whatever path
    // the list settled on.
    text_->setText(folders_->path());
    SetControlFonts(this);
    resize(360, 420);
}

// With the box ticked, a blank name returns before accept, which keeps the form open with the flag
// still 0. A relative name is joined to the list's folder: "Jobs" with the list at /data/projects
// gives /data/projects/Jobs. Unticked, the highlighted folder is taken and the text is ignored.
void Openlib::ok()
{
    if (newFlag_) {
        // The typed folder keeps its letter case: on this system another case names another folder.
        std::string typed = platform::Trim(text_->text().toStdString());
        if (typed.empty()) return;
        // A name without a folder is made in the folder the list shows.
        if (!QDir::isAbsolutePath(QString::fromStdString(typed)))
            typed = QDir(folders_->path()).filePath(QString::fromStdString(typed)).toStdString();
        platform::MakeFolders(typed);
        state::Settings.ProjectChoice = typed;
    } else {
        state::Settings.ProjectChoice = folders_->highlightedPath().toStdString();
    }
    state::Settings.ProjectChoiceAccepted = 1;
    accept();
}

void Openlib::cmdExit()
{
    state::Settings.ProjectChoiceAccepted = 0;
    state::Settings.ProjectChoice.clear();
    reject();
}

} // namespace shell::forms
