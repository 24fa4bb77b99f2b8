// Plotdata: the plotter model choice (mode 3) and the page table of the paper sizes (mode 2).
#include "plot/forms/PlotForms.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "plot/PlotterFile.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "tables/forms/InputTableWidget.h"
#include "tables/forms/ReferenceTableForm.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using shell::forms::GlobalText;
using shell::forms::UnloadChildForm;

namespace plot::forms {

namespace {
constexpr int FirstLine = 186;   // the form's prompt k is GNRL line 185 + k
constexpr int ExtraLine = 1421;
constexpr int ModelsUnreadableLine = 1587;   // GNRL: the list of plotter models cannot be read
} // namespace

// Turns a GNRL line number into an index of the block that holds it: 193 is 193 - 185 = 8 in
// prompts_, and 1422 is 1422 - 1420 = 2 in extra_. A line outside the loaded blocks gives an empty
// text.
QString Plotdata::prompt(int line) const
{
    const std::vector<std::string>& p = line >= ExtraLine ? extra_ : prompts_;
    const int k = line - (line >= ExtraLine ? ExtraLine - 1 : FirstLine - 1);
    return k >= 1 && k < static_cast<int>(p.size()) ? platform::ToUnicode(p[static_cast<std::size_t>(k)]) : QString();
}

// Builds the controls of both modes and reads the plotter configuration. START then decides
// whether the model lists or the page table is shown, so it has to be called before the dialog
// runs.
Plotdata::Plotdata(QWidget* parent) : QDialog(parent), state_(std::make_unique<tables::InputTableState>())
{
    setObjectName("Plotdata");
    setProperty("tag", "plotdata");
    setProperty("helpContext", 83);
    // Print passes this path on for its report file.
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", FirstLine, 30);
    extra_ = shell::LoadFormPrompts("GNRL", ExtraLine, 6);
    shell::forms::SetStatusLabels("plotdata");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shell::forms::TableFileCommands commands = shell::forms::AddTableFileCommands(this, layout);
    // The handlers go in the order save, print, an entry that does nothing on this form, delete
    // and exit.
    shell::forms::ConnectTableFileCommands(commands, this,
                             {[this] { Save(); }, [this] { Print(); }, [] {}, [this] { Delete(); }, [this] { Exit(); }});
    shell::forms::EnableFileCommands(commands, 0);
    menuBar_ = commands.menuBar;
    toolbar_ = commands.toolbar;

    frmMain_ = new QGroupBox(this);
    frmMain_->setObjectName("FrmMain");
    auto* frm = new QVBoxLayout(frmMain_);
    tabs_ = new QTabWidget(frmMain_);
    tabs_->setObjectName("SSTab1");
    tabs_->setMinimumWidth(400);
    // Created without a parent; addTab below hands the ownership to the tab widget. The first tab
    // stands for level 1, the second for level 2.
    list1_ = new QListWidget;
    list1_->setObjectName("List1");
    list2_ = new QListWidget;
    list2_->setObjectName("List2");
    tabs_->addTab(list1_, QString());
    tabs_->addTab(list2_, QString());
    frm->addWidget(tabs_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(frmMain_);
    ok->setObjectName("CmdOk");
    auto* exit = new QPushButton(frmMain_);
    exit->setObjectName("CmdExit");
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    frm->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { CmdOk(); });
    connect(exit, &QPushButton::clicked, this, [this] { CmdExit(); });
    frmMain_->hide();
    layout->addWidget(frmMain_, 0, Qt::AlignCenter);

    grid_ = new tables::forms::InputTableWidget(*state_, this, 80, 20);
    // Escape in the grid takes the same way out as the exit command, including the question about
    // unsaved changes.
    grid_->hooks().escape = [this] { Exit(); };
    layout->addWidget(grid_);

    // A file that is missing or short is not reported here: the form works on the defaults and what was read.
    int16_t okRead = 0;
    shell::ReadPlotterConfig(state::Program.GeneralDirName, config_, okRead);
    shell::forms::SetControlFonts(this);
}

Plotdata::~Plotdata() = default;

void Plotdata::txtbox_keydown(int key, int shift) { grid_->keyDown(key, shift); }

// Mode 2 shows the page table and mode 3 the model choice; another mode leaves the form as the
// constructor built it.
void Plotdata::START(int16_t& TI8A1)
{
    mode_ = TI8A1;
    if (mode_ == 2) {
        SetUpTable();
        return;
    }
    if (mode_ != 3) return;
    // In this mode the form is left through its own two buttons, so the table's file commands are
    // switched off.
    toolbar_->setEnabled(false);
    menuBar_->setEnabled(false);
    frmMain_->setTitle(prompt(193));
    // The buttons are found by the object names given in the constructor, and the result is used
    // unchecked, so a name must be changed in both places.
    findChild<QPushButton*>("CmdOk")->setText(GlobalText(35, "OK"));
    findChild<QPushButton*>("CmdExit")->setText(GlobalText(41, "Exit"));
    tabs_->setTabText(0, prompt(191));
    tabs_->setTabText(1, prompt(192));
    const QFont listFont(QStringLiteral("MS Sans Serif"), 9);
    // The models are shipped data: a list that cannot be read is said, and the choice offers no model.
    plot::PlotterModelLists lists;
    if (!plot::ReadPlotterModels(state::Program.DriversPath(), lists))
        platform::ui::MsgBox(platform::ToUnicode(platform::Trim(shell::PromptLine("GNRL", ModelsUnreadableLine)) + " " +
                                                 platform::JoinPath(state::Program.DriversPath(), plot::PlotterModelsFileName)),
                             platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), this);
    for (int level = 1; level <= 2; ++level) {
        QListWidget* list = models(level);
        list->setFont(listFont);
        for (const std::string& m : lists.of(level)) list->addItem(platform::ToUnicode(m));
    }
    // This is a reference into config_, so the correction changes the configuration in memory: a
    // stored 0 becomes 2, and the second tab opens. Row 12 lies beyond the 11 rows that the page
    // table edits.
    float& level = config_.PageTableA[12][1];
    if (level < 1 || level > 2) level = 2;
    for (int l = 1; l <= 2; ++l) {
        if (level != static_cast<float>(l)) continue;
        tabs_->setCurrentIndex(l - 1);
        const int at = platform::Trim(config_.PlotterOutputDevice).empty() ? (l == 1 ? 0 : -1)
                                                                     : plot::FindPlotterModel(lists.of(l), config_.PlotterOutputDevice);
        // An empty model preselects the first entry of the first list.
        const int select = platform::Trim(config_.PlotterOutputDevice).empty() ? 0 : at;
        // A negative index means the configured model is not in this list. The selection is then
        // cleared, and CmdOk does nothing until the user picks a model.
        if (select >= 0) models(l)->setCurrentRow(select);
        else models(l)->setCurrentRow(-1);
    }
    frmMain_->show();
    grid_->hide();
    adjustSize();
}

// Takes the model from the tab that is showing; a selection left on the other tab does not count.
void Plotdata::CmdOk()
{
    const int level = tabs_->currentIndex() + 1;
    QListWidget* list = models(level);
    QListWidgetItem* item = list->currentItem();
    // Without a selected model nothing is written and the form stays open.
    if (!item || !item->isSelected()) return;
    plot::ChoosePlotterModel(config_, level, platform::FromUnicode(item->text()));
    // On failure the form stays open with the choice kept in config_, so the user can press OK
    // again.
    if (!plot::WritePlotterConfig(state::Program.GeneralPath(), config_)) {
        platform::ui::MsgBox(prompt(1422), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), this);
        return;
    }
    // Set before unloading, so that an Exit call arriving while the form closes goes straight to
    // reject instead of asking or unloading again.
    closing_ = true;
    UnloadChildForm(this);
}

// Leaves without writing, so the model and level in the file stay as they were.
void Plotdata::CmdExit()
{
    closing_ = true;
    UnloadChildForm(this);
}

// Fills the whole table state from config_ and shows the grid. START calls it on opening and
// Delete calls it again, so it must not rely on values left from before.
void Plotdata::SetUpTable()
{
    tables::InputTableState& s = *state_;
    tables::InputTable& t = grid_->engine();
    // The arrays are sized before the lines below write to them by index. Rows and columns count
    // from 1.
    t.DimTableArrays(11, 5);
    s.ColCount = 5;
    s.RowCount = 11;
    s.VisibleCols = 5;
    s.VisibleRows = 11;
    s.LinesPerRow = 1;
    s.RowLabelMode = 1;
    s.ShowTitles = 1;
    s.TitleLineCount = 3;
    s.WidthFormatCount = s.FlagFormatCount = 1;
    s.FirstDataLine = 5;
    s.LabelX = 0;
    s.CellsX = 20;
    s.CellIndent = 0;
    s.TitleIndent = 0;
    for (std::size_t c = 1; c <= 5; ++c) {
        s.ColWidths[c] = 10;
        s.ColLengths[c] = 8;
        s.ColEnabled[c] = 1;
    }
    s.RowFormats[1] = "111111111103.2,03.2,03.2,03.2,03.2,";
    s.RowLimits[1] = "@1:0@2:999999@3:0@4:999999@5:0@6:999999@7:0@8:999999@9:0@10:999999@11:";
    s.TitleLines[1] = platform::FromUnicode(prompt(200));
    s.TitleLines[2] = platform::FromUnicode(prompt(201));
    s.TitleLines[3] = platform::FromUnicode(prompt(203));
    // The labels follow the last title line: row 1 uses prompt 204 and row 11 uses prompt 214.
    for (int r = 1; r <= 11; ++r) s.RowLabels[static_cast<std::size_t>(r)] = platform::FromUnicode(prompt(203 + r));
    s.TableTitle = platform::LTrim(platform::FromUnicode(prompt(197))) + platform::FromUnicode(prompt(config_.PlotterValues[4] == 1.0f ? 198 : 199));
    s.TableFooter.clear();
    s.CurRow = 1;
    s.CurCol = 1;
    // With the values above this is 5 + (11 - 1) * 1 = 15. It must be worked out after the first
    // line, the visible rows and the lines per row are set.
    s.LastDataLine = static_cast<int16_t>(s.FirstDataLine + (s.VisibleRows - 1) * s.LinesPerRow);
    s.CursorX = s.CellsX;
    s.CurLine = s.FirstDataLine;
    const auto& table = plot::SelectedPageTable(config_);
    // Save puts the values through the same rounding on the way back, so a table that is opened
    // and saved unchanged keeps its values.
    for (std::size_t r = 1; r <= 11; ++r)
        for (std::size_t c = 1; c <= 5; ++c)
            s.cell(static_cast<int>(r), static_cast<int>(c)) = tables::CellValue::Sng(plot::RoundHundredths(table[r][c]));
    frmMain_->hide();
    grid_->show();
    // Comes after the state is complete, since the engine starts from the sizes, titles and cells
    // set above.
    t.InitInputTable();
    // The names are compared with their case, so both spellings of the save, print and delete
    // actions are listed.
    for (QAction* a : findChildren<QAction*>()) {
        const QString key = a->objectName();
        if (key == "SAVE" || key == "CPRINT" || key == "CDELETE" || key == "save" || key == "cprint" || key == "cdelete")
            a->setEnabled(true);
        if (key == "COPY") a->setEnabled(false);
    }
    grid_->refresh();
    // The image covers the grid alone, so the heights of the toolbar and the menu bar are added to
    // it.
    resize(grid_->image().width(), grid_->image().height() + toolbar_->sizeHint().height() + menuBar_->sizeHint().height());
}

// Returns true only when the file was written; Exit relies on this to keep the form open after a
// failed save.
bool Plotdata::Save()
{
    if (!grid_->gridVisible()) return false;
    // The cell being edited is not in the state yet. It is stored first, and if the engine refuses
    // the text the save stops before config_ is touched.
    if (grid_->editorVisible() && !grid_->engine().StoreCellText()) return false;
    // A reference, so the loop changes config_ itself, which is then written as a whole.
    auto& table = plot::SelectedPageTable(config_);
    for (std::size_t r = 1; r <= 11; ++r)
        for (std::size_t c = 1; c <= 5; ++c)
            table[r][c] = plot::RoundHundredths(static_cast<float>(state_->cell(static_cast<int>(r), static_cast<int>(c)).toNumber()));
    int16_t top = 15;
    shell::forms::SetProgressRange(0, top);
    shell::forms::SetProgressValue(15);
    const bool ok = plot::WritePlotterConfig(state::Program.GeneralPath(), config_);
    shell::forms::SetProgressValue(0);
    if (!ok) {
        platform::ui::MsgBox(prompt(1422), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), this);
        return false;
    }
    grid_->focusEditor();
    // Cleared only after a successful write; after a failure the edits still count as unsaved and
    // Exit asks about them.
    state_->Modified = 0;
    return true;
}

void Plotdata::Print()
{
    // The report shows the saved table, not edits still on the screen.
    int16_t okRead = 0;
    // This replaces config_ but not the cells of the grid, so edits on the screen survive printing
    // and a later Save still takes them.
    shell::ReadPlotterConfig(state::Program.GeneralDirName, config_, okRead);
    const plot::PageTableTexts texts = plot::PageTableReportTexts(config_, prompts_);
    tables::forms::TablePrintServices& services = tables::forms::PrintServices();
    tables::forms::PrintChoice choice = tables::forms::CurrentPrintChoice();
    if (!services.chooseOutput(choice)) return;
    // Kept only when the user confirmed the dialog, so the next print starts from the last choice
    // really used.
    tables::forms::CurrentPrintChoice() = choice;
    // Target 1 prints directly; any other target writes a report file and then shows it.
    if (choice.target == 1) {
        std::unique_ptr<tables::TablePrinter> printer = services.openPrinter();
        if (!printer) return;
        plot::PrintPageTableReport(config_, texts, *printer);
        return;
    }
    const std::string path = plot::WritePageTableReportFile(config_, texts, state::Project.FormPath, choice.fileName, choice.fileMode != 2);
    if (path.empty()) {
        platform::ui::MsgBox(prompt(1422), platform::ui::OkOnly | platform::ui::Critical, platform::ToUnicode(state::Program.Title), this);
        return;
    }
    shell::TheMessages().showPrintFile(path, plot::PageTableViewerHeadLines);
}

void Plotdata::Delete()
{
    const int answer = platform::ui::MsgBox(GlobalText(31, "Delete?"), platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2,
                                  GlobalText(30, "Delete"), this);
    if (answer != platform::ui::AnsYes) return;
    const std::string path = platform::JoinPath(state::Program.GeneralPath(), "Plotter.DAT");
    if (platform::FileExists(path)) platform::RemoveFile(path);
    // The grid is filled again from config_ and returns to its first cell, so edits not yet saved
    // are dropped.
    SetUpTable();
    grid_->focusEditor();
}

void Plotdata::Exit()
{
    // The form is already on its way out, so it only closes the dialog, with no second question.
    if (closing_) {
        QDialog::reject();
        return;
    }
    if (mode_ == 2) {
        // Answer 1 keeps the form open. Answer 2 saves first and also stays if that fails. Any
        // other answer leaves without saving.
        const int answer = shell::forms::QuerySaveTable(grid_->canvas(), state_->Modified);
        if (answer == 1) return;
        if (answer == 2 && !Save()) return;
    }
    state_->Modified = 0;
    closing_ = true;
    UnloadChildForm(this);
}

void OpenPlotterSettings(int16_t mode, QWidget* parent, const QString& caption)
{
    Plotdata form(parent);
    if (!caption.isEmpty()) form.setWindowTitle(caption);
    // START must come before exec, which blocks until the dialog closes; the form then ends with
    // this function.
    form.START(mode);
    form.exec();
}

} // namespace plot::forms
