#pragma once
// The rich-text editor in which the reports are read, formatted, printed and saved: RTF files (names
// ending in .rtf) and plain text (every other name). It also starts new documents, opens others, saves
// under another name and reopens the documents opened while it is open.
#include "shell/rtf/RtfDocument.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace shell::forms {

class FrmEdit : public QDialog {
    Q_OBJECT
public:
    // Shows the file modally (empty and untitled when it does not exist); returns when the window closes.
    static void START(const std::string& FileName1);

    // Seams until the shared printing and pen-colour services exist. The printer receives the document to
    // print (the selection, or everything when nothing is selected); the colour chooser gets the current
    // colour (none when the selection's colours are mixed) and returns the chosen one, none when cancelled.
    using PrintHandler = std::function<void(QTextDocument& toPrint)>;
    using ColourChooser = std::function<std::optional<QColor>(std::optional<QColor> start, QWidget* parent)>;
    static void SetPrintHandler(PrintHandler handler);      // nullptr: the default printer, no dialog
    static void SetColourChooser(ColourChooser chooser);    // nullptr: the standard colour dialog

    enum class SaveResult { Saved, Failed, Cancelled };

    explicit FrmEdit(QWidget* parent = nullptr);

    // Commands.
    void newDocument();
    void openCommand();
    SaveResult saveAs(bool withoutDialog = false);  // the toolbar's save passes true
    void printDocument();
    void cut();
    void copy();
    void paste();
    void fontColor();
    void backColor();
    void resetFontState();
    bool openDocument(const QString& path);  // false when nothing was loaded

    // State.
    const QString& documentPath() const { return documentPath_; }
    bool documentChanged() const { return documentChanged_; }
    QTextEdit* textBox() const { return txtEdit_; }
    QComboBox* fontNameBox() const { return combo1_; }
    QComboBox* fontSizeBox() const { return combo2_; }
    QAction* button(const QString& key) const;     // toolbar buttons by key ("new", "bold", "exit" ...)
    QAction* menuItem(const QString& name) const;  // menu items by name ("mnuFileItem2", "mnuEditItem0" ...)
    QStringList recentFiles() const;

public slots:
    void reject() override;  // closing by Esc, the close button or Exit asks about unsaved changes

private:
    void buildMenus();
    void buildToolbar();
    void fillFontBoxes();
    void setCaption(const QString& path);
    bool askToSaveFirst();  // the save question before New and Open; false ends the command
    bool saveDocument(const QString& path);
    void addRecentFile();
    void applyFontName(int index);
    void applySizeText(const QString& text);
    void applyStyle(const QString& key, bool on);
    void showSelectionFormat();
    int message(const QString& text, int buttons);

    QString documentPath_;
    bool documentChanged_ = false;
    int courierFontIndex_ = -1;
    bool updatingBoxes_ = false;
    std::vector<shell::rtf::Paragraph> header_;        // kept from the RTF file for its next save
    std::optional<shell::rtf::PageSetup> pageSetup_;

    QTextEdit* txtEdit_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentEntries_;
    std::map<QString, QAction*> buttons_;
    std::map<QString, QAction*> menuItems_;
};

} // namespace shell::forms
