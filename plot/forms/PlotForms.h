#pragma once
// The plot settings forms: the print styles of reports (Prntdata), the plotter model and page tables
// (Plotdata), the drawing-attribute tables (Defcolor, Drawinfo), the pen editor and pen picker (Pens,
// PenClrW), the sheet data (shtdata) and the sheet picker. Each is opened by a plain function, so the main
// window's menus and the sheet editor's menus start them alike.
#include "plot/PrinterItemRecord.h"
#include "shell/DeviceConfig.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QGroupBox;
class QMenuBar;
class QToolBar;
namespace settingsforms {
class NumberBox;
}
namespace tables {
struct InputTableState;
}
namespace tables::forms {
class InputTableWidget;
}

namespace plotforms {

// Print styles 1..4 (page header) and 6..8 (report tables), the lines per page and the logo lines. Save writes
// all twelve records of PRINTER.DAT and reads them again into the program's print styles.
class Prntdata : public QDialog {
public:
    explicit Prntdata(QWidget* parent = nullptr);
    void FillItemData(int Tbind);
    void FillPrtFonts();
    // Writes PRINTER.DAT from the form's copy; false (and a message) when it cannot be written.
    bool SavePrinterConfig();
    void csave();   // take the page set-up, save, close
    void exitm();   // close without saving
    int currentEntry() const { return current_; }
    const PrinterItems& items() const { return items_; }

private:
    QString prompt(int line) const;   // GNRL line
    void sizeTyped();
    PrinterItems items_;
    int current_ = 1;
    bool filling_ = false;
    std::vector<std::string> prompts_;
    std::vector<std::string> extra_;
    QTabWidget* tabs_ = nullptr;
    std::array<QRadioButton*, 5> tit_{};
    std::array<QRadioButton*, 4> tbl_{};
    settingsforms::NumberBox* logo_ = nullptr;    // TXT0
    settingsforms::NumberBox* lines_ = nullptr;   // TXT1
    QScrollBar* logoBar_ = nullptr;
    QScrollBar* linesBar_ = nullptr;
    QListWidget* fonts_ = nullptr;
    std::array<QCheckBox*, 4> chk_{};
    settingsforms::NumberBox* size_ = nullptr;
    QScrollBar* sizeBar_ = nullptr;
};

// The plotter configuration: mode 3 the model choice, mode 2 the page table of the selected paper sizes.
class Plotdata : public QDialog {
public:
    explicit Plotdata(QWidget* parent = nullptr);
    ~Plotdata() override;
    void START(int16_t& TI8A1);
    void txtbox_keydown(int key, int shift);
    void CmdOk();
    void CmdExit();
    bool Save();
    void Print();
    void Delete();
    void Exit();
    PlotterConfig& config() { return config_; }
    tables::forms::InputTableWidget& grid() { return *grid_; }
    tables::InputTableState& state() { return *state_; }
    QListWidget* models(int level) const { return level == 1 ? list1_ : list2_; }
    QTabWidget* tabs() const { return tabs_; }

protected:
    void reject() override { Exit(); }

private:
    void SetUpTable();
    QString prompt(int line) const;
    std::vector<std::string> prompts_;
    std::vector<std::string> extra_;
    PlotterConfig config_;
    int mode_ = 0;
    bool closing_ = false;
    std::unique_ptr<tables::InputTableState> state_;
    tables::forms::InputTableWidget* grid_ = nullptr;
    QGroupBox* frmMain_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
};

// Setting -> Printer: shows Prntdata modally, then reads the print styles again.
void OpenPrinterSettings(QWidget* parent, const QString& caption = QString());
// Setting -> plotter -> Config (mode 3) and pages data (mode 2).
void OpenPlotterSettings(int16_t mode, QWidget* parent, const QString& caption = QString());

} // namespace plotforms
