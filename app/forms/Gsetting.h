#pragma once
// The software settings form: the company lines of the report headers and the start face, the language of the
// texts, the accuracy digit, the round-steel length, the calculation code and the logo of the start face. Save
// writes SWC; every way of leaving reads SWC again, so unsaved changes are dropped. A saved change of language
// reloads the main window's texts. PicView is its logo picker.
#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;
namespace formsdll::forms {
class DriveList;
class FolderList;
}
namespace structure::forms {
class NumberBox;
}

namespace app::forms {

// The language chosen in the software settings form, and the picture path handed to the logo picker and back.
inline std::string ChosenLanguageName;
inline std::string PickedPicturePath;

class Gsetting : public QDialog {
    Q_OBJECT
public:
    explicit Gsetting(QWidget* parent = nullptr);
    // Fills the fields from SWC and shows the form modally.
    void START();
    // What START does before showing the form.
    void fillFields();

    void csave();      // save, then leave
    void exitm();      // leave without saving
    void Slctpict();   // choose the logo
    void Clrpict();    // clear the logo

protected:
    void done(int r) override;
    void changeEvent(QEvent* e) override;

private:
    void unload();
    QString prompt(int k) const;

    std::vector<std::string> prompts_;
    std::string languageOnEntry_;
    bool unloaded_ = false;
    QWidget* frmMain_ = nullptr;
    std::array<QLabel*, 7> lbl_{};
    std::array<QLineEdit*, 4> company_{};   // TXT1..TXT3
    structure::forms::NumberBox* accuracy_ = nullptr;   // TXT5
    structure::forms::NumberBox* steel_ = nullptr;      // TXT6
    std::array<QRadioButton*, 4> language_{};       // LngOpt1..3
    QLabel* languageNote_ = nullptr;                // why a language cannot be chosen
    std::array<QRadioButton*, 3> code_{};           // OptCode1..2
    QLabel* logo_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
};

// The logo picker: a place list, a folder list and a list of the picture files with a preview. OK returns the
// chosen file's path in PickedPicturePath; Cancel leaves it as it was.
class PicView : public QDialog {
    Q_OBJECT
public:
    explicit PicView(QWidget* parent = nullptr);
    void showFile(const QString& name);   // a click on a file name
    void CmdOk();
    static const QStringList& PicturePatterns();

private:
    void fillFiles(const QString& folder);
    formsdll::forms::DriveList* drives_ = nullptr;   // Drive1
    formsdll::forms::FolderList* folders_ = nullptr; // Dir1
    QListWidget* files_ = nullptr;            // File1
    QLabel* preview_ = nullptr;               // open
    QLabel* path_ = nullptr;                  // Label1
};

} // namespace app::forms
