#pragma once
// The projects-folder form: a place list and a folder list to choose the folder that holds the projects, or a
// new folder typed into the text box. Its answer is ProjectChoice with ProjectChoiceAccepted 1 after OK.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace formsdll::forms {
class DriveList;
class FolderList;
}

namespace shell::forms {

class Openlib : public QDialog {
    Q_OBJECT
public:
    // startFolder: the folder the list shows first (the projects folder, or the program folder when none).
    explicit Openlib(const QString& startFolder, QWidget* parent = nullptr);
    void ok();
    void cmdExit();

private:
    formsdll::forms::DriveList* drives_ = nullptr;    // drvList
    formsdll::forms::FolderList* folders_ = nullptr;  // dirList
    QCheckBox* newFolder_ = nullptr;           // ChkLIB
    QLineEdit* text_ = nullptr;                // TXTLIB
    bool newFlag_ = false;
};

} // namespace shell::forms
