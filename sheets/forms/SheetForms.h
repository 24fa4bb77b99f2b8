#pragma once
// The Sheet menu's windows: shtdata (the current sheet's entry in the sheet index), the sheet picker, and the
// Sheet menu's new, copy and delete. Each is opened by a plain function, so the main window's menus and the sheet
// editor's menus start them alike.
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace structure::forms {
class NumberBox;
}

namespace sheets::forms {

// shtdata: the current sheet's entry in the sheet index (sizes, margins, orientation, titles) with the paper
// picker of the plotter's page table.
class shtdata : public QDialog {
public:
    explicit shtdata(QWidget* parent = nullptr);
    void START();
    void LoadSheetEntry();
    void Shtselect();        // the paper picker
    bool saveshtdata();      // save, then close; false when a box holds no number or the index cannot be written
    void exitm();
    bool changed() const { return changed_; }
    int16_t orientation() const { return orientation_; }

private:
    QString prompt(int line) const;   // GRPUTIL line
    std::vector<std::string> prompts_;
    std::array<structure::forms::NumberBox*, 6> boxes_{};
    std::array<QLineEdit*, 7> titles_{};
    std::array<QRadioButton*, 3> orient_{};
    QTabWidget* tabs_ = nullptr;
    int16_t orientation_ = 2, storedOrientation_ = 0;
    std::array<float, 6> shown_{};
    bool changed_ = false;
};

// Opens the sheet data of the current sheet (Sheet menu item 1). True when a save changed the sheet's size.
bool OpenSheetData(QWidget* parent);
// Lets the user pick one sheet of the project's index; empty after Cancel or when there is none.
std::string SelectSheet(QWidget* parent = nullptr);
// Sheet menu: new (asks a name, makes it current, opens the sheet data), copy and delete. Names typed by the
// user that could leave the project folder are refused with a message. Each returns the sheet it worked on.
std::string NewSheetCommand(QWidget* parent);
std::string CopySheetCommand(QWidget* parent);
std::string DeleteSheetCommand(QWidget* parent);

// Redraws the open sheet editor's picture from the stored sheet (nothing without an open editor).
void RedrawLoadedEditor();

// Registers the commands above in the sheet editor's command table: Sheet items 1, 3, 4, 5 and Select / sheet.
void InstallSheetMenuCommands();

} // namespace sheets::forms
