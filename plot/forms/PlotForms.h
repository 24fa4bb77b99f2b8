#pragma once
// The plot settings forms: the print styles of reports (Prntdata), the plotter model and page tables
// (Plotdata), the drawing-attribute tables (Defcolor, Drawinfo), the pen editor and pen picker (Pens,
// PenClrW). Each is opened by a plain function, so the main
// window's menus and the sheet editor's menus start them alike.
#include "shell/PrinterItemRecord.h"
#include "shell/DeviceConfig.h"
#include "drawing/DrawingGlobals.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QWidget>

#include "platform/Units.h"
#include <functional>

#include <array>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QGroupBox;
class QMenuBar;
class QToolBar;
namespace structure::forms {
class NumberBox;
}
namespace tables {
struct InputTableState;
}
namespace tables::forms {
class InputTableWidget;
}

namespace plot::forms {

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
    const shell::PrinterItems& items() const { return items_; }

private:
    QString prompt(int line) const;   // GNRL line
    void sizeTyped();
    shell::PrinterItems items_;
    int current_ = 1;
    bool filling_ = false;
    std::vector<std::string> prompts_;
    std::vector<std::string> extra_;
    QTabWidget* tabs_ = nullptr;
    std::array<QRadioButton*, 5> tit_{};
    std::array<QRadioButton*, 4> tbl_{};
    structure::forms::NumberBox* logo_ = nullptr;    // TXT0
    structure::forms::NumberBox* lines_ = nullptr;   // TXT1
    QScrollBar* logoBar_ = nullptr;
    QScrollBar* linesBar_ = nullptr;
    QListWidget* fonts_ = nullptr;
    std::array<QCheckBox*, 4> chk_{};
    structure::forms::NumberBox* size_ = nullptr;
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
    shell::PlotterConfig& config() { return config_; }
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
    shell::PlotterConfig config_;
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

} // namespace plot::forms

namespace plot::forms {

// The palette picture of the pen forms: 24 x 11 cells of 13 x 11 pixels filled with the pens' colours, a frame
// on the current pen's cell; a mouse press reports the pen of the cell under it.
class PalettePicture : public QWidget {
public:
    explicit PalettePicture(QWidget* parent = nullptr);
    void markPen(int16_t pen);
    std::function<void(int16_t pen)> penClicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int16_t marked_ = 1;
};

// A row of the pen list: " nnn  wwwww  " (the width without a zero before the point, its last five characters).
std::string FormatPenRow(int pen, float width);

// The common face of the pen editor and the pen picker.
class PenFormBase : public QDialog {
public:
    PenFormBase(const char* name, QWidget* parent);
    QListWidget* list() const { return list_; }
    PalettePicture* palette() const { return palette_; }
    QLineEdit* widthBox() const;
    // Makes a pen current as a click on its row does.
    void selectPen(int16_t pen);

protected:
    void FillPenList(const std::array<float, 256>& widths);
    virtual void penSelected() = 0;
    virtual void widthTyped(float w) = 0;
    void setPreview(platform::Color colour, float width, bool visible);
    QString prompt(int line) const;   // GRPUTIL line
    int16_t pen_ = 1;
    bool filling_ = false;
    QListWidget* list_ = nullptr;
    PalettePicture* palette_ = nullptr;
    QLabel* swatch_ = nullptr;
    QLabel* penNo_ = nullptr;
    structure::forms::NumberBox* width_ = nullptr;
    QWidget* preview_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    std::vector<std::string> prompts_;
};

// Pens: the pen editor. OK writes the widths to Pens.dat; every way of closing reloads the pen table.
class Pens : public PenFormBase {
public:
    explicit Pens(QWidget* parent = nullptr);
    void START();
    void Save();
    void cmdExit();

protected:
    void penSelected() override;
    void widthTyped(float w) override;
    void done(int r) override;

private:
    std::array<bool, 256> typed_{};   // pens whose width was typed here
};

// PenClrW: the pen picker. mode 1 returns the width, 2 the pen, 3 both; START answers true when OK closed it.
class PenClrW : public PenFormBase {
public:
    explicit PenClrW(QWidget* parent = nullptr);
    bool START(int16_t& Whitem1, float& Lwidth1, int32_t& clr1);
    void Save();
    void cmdExit();

protected:
    void penSelected() override;
    void widthTyped(float w) override;

private:
    int16_t mode_ = 3;
    float pickedWidth_ = 0;
    bool accepted_ = false;
};

// Opens the pen picker unless one is open already (then nothing happens and false comes back). On OK the chosen
// pen (brought into 1..255) and width are written back as the mode says and true comes back; on Cancel nothing
// changes.
bool PickPenColor(int16_t mode, float& width, int32_t& pen, QWidget* parent = nullptr);
// A colour for the rich-text editor chosen among the pens: the picker opens on the pen of `start` (pen 1 when
// none has it) and answers the chosen pen's colour, none when cancelled.
std::optional<QColor> ChooseColourAmongPens(std::optional<QColor> start, QWidget* parent = nullptr);
// The line-type picker for the drawing commands: types count from 1 here and from 0 in the picker; Cancel
// leaves the type as it was.
void PickLineType(int16_t& lineType);

// The pen editor from the sheet editor's plot menu.
void OpenPens(QWidget* parent);

} // namespace plot::forms

namespace plot::forms {

// Defcolor (the program's default drawing attributes, DefClr.dat) and Drawinfo (one sheet's set in the
// project's DrwPlot.INF): a 46-row table of nine columns on the grid engine. A click on a pen or width cell
// opens the pen picker for its pair.
class AttributeTableForm : public QDialog {
public:
    AttributeTableForm(bool perSheet, QWidget* parent = nullptr);
    ~AttributeTableForm() override;
    // Defcolor: sets up and shows. Drawinfo: the sheet choice first; nothing shows without a sheet.
    void START();
    // Sets the table up for a sheet (Drawinfo) or from DefClr.dat (Defcolor) without showing it.
    void SetUpAttributeTable(const std::string& sheetName = {});
    bool Save();
    void Exit();
    // The pen picker for the current cell (what a click on the cell editor does).
    void PickPenForCell();
    // True while the editor's frame shows the pen-cell colour (red).
    bool penCellMarked() const;
    tables::forms::InputTableWidget& grid() { return *grid_; }
    tables::InputTableState& state() { return *state_; }
    const std::string& sheetName() const { return sheet_; }
    // The grid row that shows a stored row of the set; 0 for a row the grid does not show (a spare row).
    int shownRow(int storedRow) const;

protected:
    void reject() override { Exit(); }
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString promptText(int line) const;   // GRPPLTR line
    void markPenCell();
    bool perSheet_;
    std::string sheet_;
    std::vector<std::string> prompts_;
    std::unique_ptr<tables::InputTableState> state_;
    tables::forms::InputTableWidget* grid_ = nullptr;
    std::array<float, 5> general_{};
    // The set as read: the rows the grid does not show are saved from it as they came.
    drawing::AttributeTable loaded_{};
    // The stored row of each grid row (element 0 unused).
    std::vector<int> storedRows_;
    bool closing_ = false;
};

// Util item 15 of the sheet editor.
void OpenDefcolor(QWidget* parent);
// Plot item 2 of the sheet editor.
void OpenDrawinfo(QWidget* parent);

} // namespace plot::forms

namespace plot::forms {

// Registers the plot settings in the sheet editor's command table: plot items 1 (pens) and 2 (the sheet's drawing
// attributes), Util item 15 (the default attributes).
void InstallPlotSheetCommands();

} // namespace plot::forms
