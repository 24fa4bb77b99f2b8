#pragma once
// The plain-text window in which calculation sheets and report notes are read and lightly edited: the
// file named by EditorFilePath is shown whole, may be changed, and is saved back under the same name.
#include <QDialog>
#include <QString>
#include <map>
#include <string>

class QAction;
class QPlainTextEdit;
class QToolBar;

namespace shell::forms {

// The file the plain-text editor shows next (set by its callers before EditAsc::START).
inline std::string EditorFilePath;

class EditAsc : public QDialog {
    Q_OBJECT
public:
    // Shows the file named by EditorFilePath (which need not exist) modally; returns when the window closes.
    static void START();
    // The same for a path of the caller's (EditorFilePath is set to it first).
    static void START(const std::string& path);

    explicit EditAsc(QWidget* parent = nullptr);

    // Takes the path, enables the commands of a shown file and reads the file into the text box.
    void showFile(const std::string& path);
    // The Save command: writes the text box's content and one line end. False when nothing was written.
    bool save();

    const std::string& filePath() const { return path_; }
    QPlainTextEdit* textBox() const { return text_; }
    // Commands by toolbar key: "new", "open", "print", "delete", "save", "saveas", "exit". The menu item and
    // the toolbar button of a command are one action.
    QAction* command(const QString& key) const;

private:
    void buildWindow();
    std::string path_;
    bool readFailed_ = false;  // an existing file could not be read: saving would replace it with nothing
    QPlainTextEdit* text_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::map<QString, QAction*> commands_;
};

} // namespace shell::forms
