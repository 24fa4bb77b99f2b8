// The columns table window: start panel, grid with shape tabs, copy panel, and the File commands.
#include "columns/forms/Columns.h"

#include "columns/ColumnShapes.h"
#include "columns/ColumnTexts.h"
#include "columns/ColumnsPrint.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/WindowState.h"
#include "state/Project.h"
#include "shell/Host.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "structure/forms/StructureFormSupport.h"
#include "tables/forms/ReferenceTableForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

using shell::forms::GlobalText;
using shell::forms::MainWindowState;
using shell::forms::SetStatusLabels;

namespace columns::forms {

namespace {

// Runs a modal window that edits the columns of the current slab, or its column necks when
// forFootsCols_ is 1. START calls prepare, which checks the slab and counts its records, and then
// the start panel takes a row count. From there okm calls openGrid, which copies the records of
// the file at columnsPath() into state_, the table state shared by the grid, the shape tabs and
// Save. Save turns the cells back into records, writes them and loads the file again. Each way out
// of a shown grid first goes through querySave, and closing_ keeps an agreed exit from asking
// twice.
constexpr int PromptStart = 901;
constexpr int PromptCount = 24;
// openGrid hands this string and the next to the table engine as the format and limits of row kind
// 1. Both describe the ten columns set up there, so a change to the column layout has to be
// matched in them.
constexpr const char* FormatString = "1111111111011111111106.0,01.0,04.1,05.2,03.2,03.1,03.1,03.1,03.1,03.1";
constexpr const char* LimitsString = "@1:0@2:0@3:1@4:5@5:0@6:9999.9@7:0@8:99999.99@9:0@10:999.99@11:0@12:999.9@13:0@14:999.9"
                                     "@15:0@16:999.9@17:0@18:999.9@19:0@20:999.9@21:";

QString U(const std::string& s) { return platform::ToUnicode(s); }

// Sets the on-screen width and the text length of table column c and enables it. The calls in
// openGrid give a width at least one place larger than the length, such as 9 and 8 for column 4,
// so neighbouring columns do not touch.
void SetColumn(tables::InputTableState& s, int c, int width, int length)
{
    s.ColWidths[static_cast<std::size_t>(c)] = static_cast<int16_t>(width);
    s.ColLengths[static_cast<std::size_t>(c)] = static_cast<int16_t>(length);
    s.ColEnabled[static_cast<std::size_t>(c)] = 1;
}

} // namespace

Columns::Columns(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Columns"));
    setModal(true);
    state::Project.FormPath = state::Project.Path;
    // The loaded lines are indexed from 1, so P(4) is the fourth line of this block. openGrid
    // takes the table title from index 1 and the title lines from 6 to 8, and Save uses 9, so
    // inserting a prompt shifts all of these.
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    const auto P = [this](int k) { return structure::forms::Prompt(prompts_, k); };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    commands_ = shell::forms::AddTableFileCommands(this, root);
    shell::forms::ConnectTableFileCommands(commands_, this,
                             {[this] { Save(); }, [this] { Print(); }, [this] { Copy(); }, [this] { Delete(); },
                              [this] { Exit(); }});
    selection_ = commands_.menuBar->addAction(U(columns::ColumnText(columns::TxtSelectionMenu)));
    selection_->setObjectName(QStringLiteral("SBMENU_1"));
    connect(selection_, &QAction::triggered, this, [this] { Selection(); });

    // The grid and the shape tabs under it.
    grid_ = new tables::forms::InputTableWidget(state_, this, 70, 17);
    root->addWidget(grid_);
    grid_->setObjectName(QStringLiteral("Pict1"));
    grid_->hooks().escape = [this] { Exit(); };
    // Neither the key nor the shift state matters here: after a move the current row may be
    // another one, so the tab and picture are taken from it afresh.
    grid_->hooks().afterMove = [this](int key, int shift) {
        (void)shift;
        (void)key;
        followShapeTab();
    };
    // A commit can change the shape cell without leaving the row, so the move hook alone would
    // leave an outdated picture.
    grid_->hooks().afterCommit = [this] { followShapeTab(); };
    pictdown_ = new QWidget(this);
    pictdown_->setObjectName(QStringLiteral("Pictdown"));
    auto* down = new QHBoxLayout(pictdown_);
    tabStrip_ = new QTabBar(pictdown_);
    tabStrip_->setObjectName(QStringLiteral("TabStrip1"));
    tabStrip_->setIconSize(QSize(56, 56));
    for (int shape = 1; shape <= 4; ++shape)
        tabStrip_->addTab(QIcon(QPixmap::fromImage(columns::ColumnShapePicture(shape, QSize(56, 56)))), QString::number(shape));
    down->addWidget(tabStrip_);
    shapePicture_ = new QLabel(pictdown_);
    shapePicture_->setObjectName(QStringLiteral("ShapePicture"));
    shapePicture_->setFixedSize(110, 110);
    down->addWidget(shapePicture_);
    down->addStretch();
    root->addWidget(pictdown_);
    pictdown_->hide();
    // tabBarClicked comes only from the user, also for a tab that is already current, and not from
    // the setCurrentIndex calls below. Its index is -1 for a click beside the tabs. Index 0 stands
    // for shape 1, hence the + 1.
    connect(tabStrip_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) clickShapeTab(index + 1);
    });

    // The start panel.
    frmMain_ = new QWidget(this);
    frmMain_->setObjectName(QStringLiteral("FrmMain"));
    auto* start = new QVBoxLayout(frmMain_);
    mOpt_[1] = new QRadioButton(P(4), frmMain_);
    mOpt_[1]->setObjectName(QStringLiteral("MOpt_1"));
    mOpt_[2] = new QRadioButton(P(5), frmMain_);
    mOpt_[2]->setObjectName(QStringLiteral("MOpt_2"));
    start->addWidget(mOpt_[1]);
    start->addWidget(mOpt_[2]);
    auto* countRow = new QHBoxLayout;
    lblNoClos_[0] = structure::forms::NamedLabel(frmMain_, "LblNoClos_0", P(2));
    noColsTxt_ = new QLineEdit(frmMain_);
    noColsTxt_->setObjectName(QStringLiteral("NoColsTxt"));
    noColsTxt_->setMaxLength(3);
    // Up to three digits give 0 to 999. The empty text is accepted as well, and okm reads it as 0
    // and refuses it.
    noColsTxt_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), noColsTxt_));
    noColsTxt_->setFixedWidth(60);
    lblNoClos_[1] = structure::forms::NamedLabel(frmMain_, "LblNoClos_1", P(3));
    countRow->addWidget(lblNoClos_[0]);
    countRow->addWidget(noColsTxt_);
    countRow->addWidget(lblNoClos_[1]);
    countRow->addStretch();
    start->addLayout(countRow);
    auto* buttons = new QHBoxLayout;
    okm_ = new QPushButton(GlobalText(35, "OK"), frmMain_);
    okm_->setObjectName(QStringLiteral("okm"));
    exitm_ = new QPushButton(GlobalText(41, "Exit"), frmMain_);
    exitm_->setObjectName(QStringLiteral("exitm"));
    buttons->addWidget(okm_);
    buttons->addWidget(exitm_);
    buttons->addStretch();
    start->addLayout(buttons);
    start->addStretch();
    root->addWidget(frmMain_);
    // toggled fires for the button going off as well as for the one going on, so only the newly
    // checked one acts.
    connect(mOpt_[1], &QRadioButton::toggled, this, [this](bool on) { if (on) chooseOption(1); });
    connect(mOpt_[2], &QRadioButton::toggled, this, [this](bool on) { if (on) chooseOption(2); });
    connect(okm_, &QPushButton::clicked, this, [this] { okm(); });
    connect(exitm_, &QPushButton::clicked, this, [this] { exitm(); });
    connect(noColsTxt_, &QLineEdit::returnPressed, this, [this] { okm(); });
    noColsTxt_->installEventFilter(this);

    // The copy panel.
    copyPnl_ = new QWidget(this);
    copyPnl_->setObjectName(QStringLiteral("CopyPnl"));
    auto* copy = new QVBoxLayout(copyPnl_);
    copy->addWidget(structure::forms::ColumnHeader(copyPnl_, {{"Label2", P(10), 23}, {"Label3", P(11), 33}, {"Label5", P(12), 14}}));
    cielList_ = new QListWidget(copyPnl_);
    cielList_->setObjectName(QStringLiteral("ciel_List"));
    cielList_->setFont(structure::forms::FixedFont());
    cielList_->setMinimumWidth(structure::forms::ListWidthFor(cielList_, 66));
    cielList_->setMaximumHeight(140);
    copy->addWidget(cielList_);
    copy->addWidget(structure::forms::ColumnHeader(copyPnl_, {{"LblCol_1", P(10), 11}, {"LblCol_2", P(13), 4}, {"LblCol_3", P(14), 6},
                                                            {"LblCol_4", P(15), 7}, {"LblCol_5", " a", 5}, {"LblCol_6", " b", 5},
                                                            {"LblCol_7", " c", 5}, {"LblCol_8", " d", 5}, {"LblCol_9", " e", 5}}));
    colsList_ = new QListWidget(copyPnl_);
    colsList_->setObjectName(QStringLiteral("ColsList"));
    colsList_->setFont(structure::forms::FixedFont());
    colsList_->setMinimumWidth(structure::forms::ListWidthFor(colsList_, 66));
    copy->addWidget(colsList_);
    auto* copyRow = new QHBoxLayout;
    allColsChk_ = new QCheckBox(P(16), copyPnl_);
    allColsChk_->setObjectName(QStringLiteral("AllColsChk"));
    lblNoCols_ = structure::forms::NamedLabel(copyPnl_, "LblNoCols", QString());
    lblNoCols_->setMinimumWidth(structure::forms::ListWidthFor(colsList_, 14));
    auto* okCopyButton = new QPushButton(GlobalText(35, "OK"), copyPnl_);
    okCopyButton->setObjectName(QStringLiteral("OkCopy"));
    auto* cnclCopyButton = new QPushButton(GlobalText(36, "Cancel"), copyPnl_);
    cnclCopyButton->setObjectName(QStringLiteral("CnclCopy"));
    copyRow->addWidget(allColsChk_);
    copyRow->addWidget(lblNoCols_);
    copyRow->addStretch();
    copyRow->addWidget(okCopyButton);
    copyRow->addWidget(cnclCopyButton);
    copy->addLayout(copyRow);
    root->addWidget(copyPnl_);
    copyPnl_->hide();
    connect(cielList_, &QListWidget::currentRowChanged, this, [this](int row) { chooseCopySlab(row); });
    // clicked, unlike toggled, is not sent by setChecked. chooseCopySlab can therefore clear this
    // box without starting a pass over the column list.
    connect(allColsChk_, &QCheckBox::clicked, this, [this](bool on) { setAllColumns(on); });
    connect(okCopyButton, &QPushButton::clicked, this, [this] { okCopy(); });
    connect(cnclCopyButton, &QPushButton::clicked, this, [this] { cancelCopy(); });

    // Load: the File commands off, then Copy and Delete on.
    setCommands(false, false, true, true);
    shell::forms::SetControlFonts(this);
    SetStatusLabels("Columns");
    resize(grid_->image().width() + 20, grid_->image().height() + 260);
}

// Closes whatever prepare marked when the window goes away without an exit command, for instance
// after prepare returned false. After a normal exit this is a repeated call.
Columns::~Columns() { openFiles_.closeMarked(); }

// Finds an action by its object name, such as "SBMENU_1"; the result is null when no child action
// has that name.
QAction* Columns::action(const char* key) const { return findChild<QAction*>(QString::fromLatin1(key)); }

bool Columns::gridShown() const { return grid_->gridVisible(); }

void Columns::message(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly, QString(), this); }

// Sets each menu action together with its toolbar button, since they are enabled separately. With
// the grid open Save, Print and Delete are on and Copy is off; after Selection or Delete only Copy
// is on.
void Columns::setCommands(bool save, bool print, bool copy, bool remove)
{
    commands_.save->setEnabled(save);
    commands_.saveButton->setEnabled(save);
    commands_.print->setEnabled(print);
    commands_.printButton->setEnabled(print);
    commands_.copy->setEnabled(copy);
    commands_.copyButton->setEnabled(copy);
    commands_.remove->setEnabled(remove);
    commands_.removeButton->setEnabled(remove);
}

// Worked out anew on each call from the current slab and forFootsCols_, so prepare must set that
// field first. An empty result means the slab is not in the project, which prepare reports.
std::string Columns::columnsPath() const { return columns::CurrentColumnsPath(forFootsCols_); }

// An empty text means the transfer has nothing to tell, and no box appears.
void Columns::showTransferMessage(const TransferResult& r)
{
    std::string text = TransferMessage(r);
    if (!text.empty()) message(U(text));
}

// exec blocks until the window is closed. When prepare returns false the user has already had a
// message and the window is not shown.
void Columns::START(int16_t ForFootsCols1)
{
    if (!prepare(ForFootsCols1)) return;
    exec();
}

// Runs the checks from the outside in: a chosen slab, a slabs file with records, a path for the
// columns file, then its record count. Each failure shows its own message and returns false, and
// the start panel is filled only after all have passed.
bool Columns::prepare(int16_t ForFootsCols1)
{
    // Any nonzero argument becomes 1, because later tests compare with exactly 1 or 0; -1, for
    // example, selects the necks.
    forFootsCols_ = ForFootsCols1 != 0 ? 1 : 0;
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        message(GlobalText(78, "No slab is chosen. Choose a slab first."));
        return false;
    }
    try {
        int16_t f = 0, len = 0, count = 0;
        shell::OpenSlabsFile(f, state::Project.Path, len, count);
        // Marked right after opening, so that closeMarked can close the file on the early returns
        // and at exit.
        openFiles_.mark(f);
        // Kept for Copy, which needs at least two slabs: one to copy from and the current one.
        slabCountOfCopy_ = count;
        if (count == 0) {
            openFiles_.closeMarked();
            message(GlobalText(70, "There are not enough slabs in this project for this command."));
            return false;
        }
        if (columnsPath().empty()) {
            message(U(columns::ColumnText(columns::TxtSlabNotInProject)));
            return false;
        }
        columnsCount_ = columns::ColumnRecordCount(columnsPath());
        // Necks that have no records yet are first made from the current slab. The count is then
        // read again, as the transfer may have written records; ordinary columns are left at zero
        // for the user to fill.
        if (forFootsCols_ == 1 && columnsCount_ == 0) {
            showTransferMessage(columns::NecksFromCurrentSlab());
            columnsCount_ = columns::ColumnRecordCount(columnsPath());
        }
    } catch (const std::exception& e) {
        message(U(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()));
        return false;
    }
    showStartPanel();
    return true;
}

// Returns to the start panel with option 2 chosen and the current count in the box. Option 1,
// which takes the columns from the beams, is hidden for necks.
void Columns::showStartPanel()
{
    copyPnl_->hide();
    mOpt_[1]->setVisible(forFootsCols_ == 0);
    startOption_ = 2;
    mOpt_[2]->setChecked(true);
    // setChecked sends no signal when the button is already checked, so the enabled state of the
    // count box is set here by a direct call.
    chooseOption(2);
    noColsTxt_->setText(QString::number(columnsCount_));
    frmMain_->show();
}

// Makes one start option current and allows typing a count only for option 2. The guard keeps
// option 1 unreachable for necks even if something other than the hidden button asks for it.
void Columns::chooseOption(int option)
{
    if (option == 1 && forFootsCols_ != 0) return;
    startOption_ = option;
    // Checking the button sends toggled, which calls this method again. The second call finds the
    // button checked, so the recursion ends there.
    if (!mOpt_[option]->isChecked()) mOpt_[option]->setChecked(true);
    noColsTxt_->setEnabled(option == 2);
    lblNoClos_[1]->setEnabled(option == 2);
}

// With option 1, OK only prepares the columns, shows the new count and switches to option 2, so a
// second OK is needed to open the grid. With option 2 it takes the count from the box and opens
// the grid.
void Columns::okm()
{
    if (startOption_ == 1) {
        try {
            showTransferMessage(columns::PrepareColumnsFromBeams());
            columnsCount_ = columns::ColumnRecordCount(columnsPath());
        } catch (const std::exception& e) {
            message(U(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()));
        }
        noColsTxt_->setText(QString::number(columnsCount_));
        chooseOption(2);
        return;
    }
    // toInt gives 0 for an empty box, so the test below covers both "0" and no text.
    columnsCount_ = noColsTxt_->text().toInt();
    if (columnsCount_ == 0) {
        // No table of no columns: say what the box takes, as the settings windows do.
        constexpr int WholeNumberLine = 1486; // GNRL
        message(U(platform::Trim(shell::PromptLine("GNRL", WholeNumberLine))).arg(QStringLiteral("1 - 999")));
        noColsTxt_->setFocus();
        noColsTxt_->selectAll();
        return;
    }
    pictdown_->hide();
    frmMain_->hide();
    openGrid();
}

void Columns::exitm()
{
    // Set before done, so that a close event finds the exit already agreed and does not ask about
    // saving.
    closing_ = true;
    openFiles_.closeMarked();
    SetStatusLabels(MainWindowState.Tag);
    QDialog::done(QDialog::Rejected);
}

// Sizes the table for columnsCount_ rows, fills it from the columns file and puts the cursor on
// the first cell. okm calls it to open the grid and Save calls it to reload what was written, so
// anything in the cells that is not in the file is replaced.
void Columns::openGrid()
{
    if (columnsCount_ < 1) columnsCount_ = 1;
    tables::InputTable& t = grid_->engine();
    tables::InputTableState& s = state_;
    // The arrays must be sized before the cells are filled further down, because the cell indexes
    // run up to columnsCount_ and 10.
    t.DimTableArrays(columnsCount_, 10);
    s.ColCount = 10;
    s.RowCount = static_cast<int16_t>(columnsCount_);
    // At most ten rows are shown at once: 3 columns give 3 visible rows, 40 give 10.
    s.VisibleRows = static_cast<int16_t>(std::min(columnsCount_, 10));
    s.VisibleCols = 10;
    s.LinesPerRow = 1;
    s.FirstDataLine = 5;
    s.LabelX = 0;
    s.CellsX = 4;
    s.CellIndent = 0;
    s.TitleIndent = 0;
    s.RowLabelMode = -1;
    s.ShowTitles = 1;
    s.TitleLineCount = 3;
    s.WidthFormatCount = s.FlagFormatCount = 1;
    SetColumn(s, 1, 7, 6);
    SetColumn(s, 2, 3, 1);   // one place wider than the digit: its head stands apart from the next one
    SetColumn(s, 3, 7, 6);
    SetColumn(s, 4, 9, 8);
    SetColumn(s, 5, 7, 6);
    for (int c = 6; c <= 10; ++c) SetColumn(s, c, 6, 5);
    s.RowFormats[1] = FormatString;
    s.RowLimits[1] = LimitsString;
    s.TableTitle = prompts_.size() > 1 ? prompts_[1] : std::string();
    for (int k = 1; k <= 3; ++k) s.TitleLines[static_cast<std::size_t>(k)] = prompts_.size() > static_cast<std::size_t>(5 + k) ? prompts_[static_cast<std::size_t>(5 + k)] : "";
    // With ten visible rows this is 5 + 9 * 1 = 14, and with three it is 5 + 2 * 1 = 7. It depends
    // on FirstDataLine, VisibleRows and LinesPerRow, so it has to follow them.
    s.LastDataLine = static_cast<int16_t>(s.FirstDataLine + (s.VisibleRows - 1) * s.LinesPerRow);
    s.CursorX = s.CellsX;
    s.CurLine = s.FirstDataLine;
    s.CurRow = 1;
    s.CurCol = 1;
    std::vector<columns::ColumnRow> rows;
    try {
        rows = columns::LoadColumnRows(columnsPath(), columnsCount_, columns::DefaultColumnLength(forFootsCols_));
    } catch (const std::exception& e) {
        message(U(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()));
        // After a failed read the grid still opens, with default rows. The loop below indexes one
        // row per column, so the list must have columnsCount_ entries.
        rows.assign(static_cast<std::size_t>(columnsCount_), columns::ColumnRow{});
    }
    // Grid rows count from 1 and the vector from 0. Columns 1 to 5 hold name, shape, length, nd
    // and moment, and 6 to 10 hold dims[0] to dims[4]; rowsFromGrid reads the same order, so the
    // two must change together.
    for (int i = 1; i <= columnsCount_; ++i) {
        const columns::ColumnRow& r = rows[static_cast<std::size_t>(i - 1)];
        s.cell(i, 1) = tables::CellValue::Txt(r.name);
        s.cell(i, 2) = tables::CellValue::Sng(r.shape);
        s.cell(i, 3) = tables::CellValue::Sng(r.length);
        s.cell(i, 4) = tables::CellValue::Sng(r.nd);
        s.cell(i, 5) = tables::CellValue::Sng(r.moment);
        for (int k = 0; k < 5; ++k) s.cell(i, 6 + k) = tables::CellValue::Sng(r.dims[static_cast<std::size_t>(k)]);
    }
    // Filling the cells is not an edit by the user, so the table starts as unchanged and leaving
    // it at once asks nothing.
    s.Modified = 0;
    t.InitInputTable();
    setCommands(true, true, false, true);
    followShapeTab();
    pictdown_->show();
    grid_->refresh();
}

// Builds one record per grid row from the cells alone. Text still in the cell editor is not
// included, which is why Save stores it first.
std::vector<columns::ColumnRow> Columns::rowsFromGrid() const
{
    std::vector<columns::ColumnRow> rows;
    for (int i = 1; i <= state_.RowCount; ++i) {
        columns::ColumnRow r;
        r.name = state_.cell(i, 1).toText();
        r.shape = static_cast<float>(state_.cell(i, 2).toNumber());
        r.length = static_cast<float>(state_.cell(i, 3).toNumber());
        r.nd = static_cast<float>(state_.cell(i, 4).toNumber());
        r.moment = static_cast<float>(state_.cell(i, 5).toNumber());
        for (int k = 0; k < 5; ++k) r.dims[static_cast<std::size_t>(k)] = static_cast<float>(state_.cell(i, 6 + k).toNumber());
        rows.push_back(r);
    }
    return rows;
}

// Brings the tab and the large picture in line with the shape number in column 2 of the current
// row. Shape 3 selects tab index 2. For a number outside 1 to 4 the tab stays where it was, while
// the picture is still drawn from that number.
void Columns::followShapeTab()
{
    if (!grid_->gridVisible() || state_.CurRow < 1 || state_.CurRow > state_.RowCount) return;
    int shape = static_cast<int>(state_.cell(state_.CurRow, 2).toNumber());
    if (shape >= 1 && shape <= 4) {
        QSignalBlocker block(tabStrip_);
        tabStrip_->setCurrentIndex(shape - 1);
    }
    shapePicture_->setPixmap(QPixmap::fromImage(columns::ColumnShapePicture(shape, QSize(110, 110))));
}

// Writes the clicked shape into the current row as if it had been typed, marks the table as
// changed and redraws the row.
void Columns::clickShapeTab(int shape)
{
    if (!grid_->gridVisible() || shape < 1 || shape > 4) return;
    {
        QSignalBlocker block(tabStrip_);
        tabStrip_->setCurrentIndex(shape - 1);
    }
    // Pending text goes into its cell before the shape is written. If the editor stands on the
    // shape column, storing it later would put the old number back over the new one.
    if (grid_->editorVisible()) grid_->engine().StoreCellText();
    state_.cell(state_.CurRow, 2) = tables::CellValue::Sng(static_cast<float>(shape));
    state_.Modified = 1;
    // The editor is taken off before the row is drawn and put back afterwards, so that it shows
    // the new cell value.
    grid_->showEditor(false);
    grid_->engine().DrawTableRow();
    grid_->engine().ShowCellEditor();
    followShapeTab();
    grid_->refresh();
}

// Checks the grid, writes it to the columns file and reloads it. True means the records were
// written; Selection, Exit and closeEvent take false as a reason to stay. Incomplete rows stop the
// save before anything is written, and the user's cells remain as they are.
bool Columns::Save()
{
    if (!grid_->gridVisible()) return false;
    // StoreCellText can refuse the text in the editor, and then the save ends with the user still
    // in that cell.
    if (grid_->editorVisible() && !grid_->engine().StoreCellText()) return false;
    std::vector<columns::ColumnRow> rows = rowsFromGrid();
    if (columns::FirstIncompleteRow(rows) != 0) {
        message(structure::forms::Prompt(prompts_, 9));
        return false;
    }
    bool saved = false;
    try {
        int16_t count = static_cast<int16_t>(rows.size());
        shell::forms::SetProgressRange(0, count);
        saved = columns::SaveColumnRows(columnsPath(), rows);
        shell::forms::SetProgressValue(count);
    } catch (const std::exception&) {
        // An exception and a false result end in the same message, and the progress bar is set
        // back to 0 in both cases.
        saved = false;
    }
    shell::forms::SetProgressValue(0);
    if (!saved) {
        message(U(columns::ColumnText(columns::TxtSaveFailed)));
        return false;
    }
    state_.Modified = 0;
    // openGrid puts the cursor back on row 1, column 1, so the editor needs the focus again.
    openGrid();
    grid_->focusEditor();
    return true;
}

// Prints the records in the columns file, not the cells, so edits show up only after Save. Target
// 1 goes to the printer; any other target writes a file and opens it in the viewer.
void Columns::Print()
{
    if (!grid_->gridVisible()) return;
    tables::forms::PrintChoice choice = tables::forms::CurrentPrintChoice();
    tables::forms::TablePrintServices& services = tables::forms::PrintServices();
    if (!services.chooseOutput(choice)) return;
    // Remembered only once the user has accepted the choice, so a cancelled dialog leaves the
    // earlier one in place.
    tables::forms::CurrentPrintChoice() = choice;
    const std::string path = columnsPath();
    if (columns::ColumnRecordCount(path) == 0) {
        message(GlobalText(1, "There are no columns to print."));
        return;
    }
    columns::ColumnsPrintTexts texts = columns::ColumnsPrintHead(forFootsCols_, prompts_);
    if (choice.target == 1) {
        std::unique_ptr<tables::TablePrinter> printer = services.openPrinter();
        if (!printer) return;
        try {
            columns::PrintColumnsToPrinter(path, texts, *printer);
        } catch (const std::exception& e) {
            message(QString::fromLocal8Bit(e.what()));
        }
        return;
    }
    std::string out = columns::PrintColumnsToFile(path, texts, state::Project.Path, choice.fileName, choice.fileMode != 2);
    if (out.empty()) {
        message(U(columns::ColumnText(columns::TxtFileError)));
        return;
    }
    shell::TheMessages().showPrintFile(out, columns::ColumnsViewerHeadLines);
}

// Works only from the start panel. It replaces that panel with the list of slabs and chooses the
// first one.
void Columns::Copy()
{
    if (!frmMain_->isVisible()) return;
    if (slabCountOfCopy_ <= 1) {
        message(GlobalText(70, "There are not enough slabs in this project for this command."));
        return;
    }
    frmMain_->hide();
    copyPnl_->show();
    copySlabs_ = columns::CopyPanelSlabs();
    // Signals are held back while the list is rebuilt, so chooseCopySlab does not run on a
    // half-filled list.
    QSignalBlocker block(cielList_);
    cielList_->clear();
    for (const auto& s : copySlabs_) cielList_->addItem(U(s.line));
    block.unblock();
    if (cielList_->count() > 0) {
        cielList_->setCurrentRow(0);
        // Called directly so that the columns are filled even if row 0 was already current and
        // setCurrentRow sent no signal.
        chooseCopySlab(0);
    }
}

// Lists the columns of the chosen slab, all unticked. The old list and count are cleared before
// the checks, so row -1 or a slab with a blank name leaves the panel empty instead of showing
// another slab's columns.
void Columns::chooseCopySlab(int line)
{
    allColsChk_->setChecked(false);
    colsList_->clear();
    lblNoCols_->clear();
    if (line < 0 || static_cast<std::size_t>(line) >= copySlabs_.size()) return;
    if (platform::Trim(copySlabs_[static_cast<std::size_t>(line)].name).empty()) return;
    for (const std::string& l : columns::CopyPanelColumnLines(copySlabs_[static_cast<std::size_t>(line)].recordNo)) {
        auto* item = new QListWidgetItem(U(l), colsList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lblNoCols_->setText(U(columns::ColumnText(columns::TxtColumnsCount)) + " " + QString::number(colsList_->count()));
}

void Columns::setAllColumns(bool on)
{
    allColsChk_->setChecked(on);
    for (int i = 0; i < colsList_->count(); ++i) colsList_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    if (colsList_->count() > 0) colsList_->setCurrentRow(0);
}

// Copies the ticked columns into the current slab. Copying a slab onto itself or a failed write
// shows a message and keeps the panel open for another try; only a finished copy goes back to the
// start panel with the new count.
void Columns::okCopy()
{
    int line = cielList_->currentRow();
    if (line < 0 || static_cast<std::size_t>(line) >= copySlabs_.size()) return;
    const columns::SlabListItem& slab = copySlabs_[static_cast<std::size_t>(line)];
    if (platform::Trim(slab.name).empty()) return;
    std::vector<int> chosen;
    // List rows count from 0 and column numbers from 1, so ticks on the first and third lines give
    // 1 and 3.
    for (int i = 0; i < colsList_->count(); ++i)
        if (colsList_->item(i)->checkState() == Qt::Checked) chosen.push_back(i + 1);
    int written = 0;
    columns::CopyResult r = columns::CopyResult::NoSlab;
    try {
        r = columns::CopyColumnsFromSlab(slab.name, slab.recordNo, chosen, forFootsCols_, written);
    } catch (const std::exception& e) {
        message(U(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()));
        return;
    }
    if (r == columns::CopyResult::SameSlab) {
        message(U(columns::ColumnText(columns::TxtSameSlabCopy)));
        return;
    }
    if (r == columns::CopyResult::WriteFailed) {
        const state::PromptArray p = shell::LoadFormPrompts("GNRL", columns::CopyFailedLine, 1);
        message(U(p.size() > 1 ? platform::RTrim(p[1]) : std::string()));
        return;
    }
    if (r != columns::CopyResult::Copied) return;
    columnsCount_ = written;
    noColsTxt_->setText(QString::number(columnsCount_));
    copyPnl_->hide();
    frmMain_->show();
}

void Columns::cancelCopy()
{
    copyPnl_->hide();
    frmMain_->show();
}

// Asks first, with the second button, No, as the default, so that pressing Enter at once deletes
// nothing.
void Columns::Delete()
{
    // The question names the slab whose columns it deletes.
    int answer = platform::ui::MsgBox(GlobalText(31, "Delete?") + QStringLiteral("\n") + U(platform::Trim(state::Project.SlabName)),
                            platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2, GlobalText(30, "Delete"), this);
    if (answer != platform::ui::AnsYes) return;
    try {
        columns::DeleteLevelColumns(forFootsCols_);
    } catch (const std::exception& e) {
        message(U(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()));
    }
    columnsCount_ = 0;
    noColsTxt_->setText(QStringLiteral("0"));
    // Cleared so that leaving the window afterwards does not offer to save a table that has been
    // given up.
    state_.Modified = 0;
    hideGrid();
    setCommands(false, false, true, false);
    showStartPanel();
}

// The shape tabs act on the current grid row, so they are hidden together with the grid.
void Columns::hideGrid()
{
    grid_->hideGrid();
    pictdown_->hide();
}

// Returns what to do before leaving the grid: 1 means stay, 2 means save first, and other values
// mean go on without saving. Without a visible grid the answer is 0.
int Columns::querySave()
{
    if (!grid_->gridVisible()) return 0;
    // The text in the editor is stored before Modified is read, so the last edit counts in the
    // decision.
    if (grid_->editorVisible()) grid_->engine().StoreCellText();
    return shell::forms::QuerySaveTable(grid_, state_.Modified);
}

// Goes back from the grid to the start panel. If the user declines to save, the edits are dropped,
// since the next OK loads the rows from the file again.
void Columns::Selection()
{
    if (!grid_->gridVisible() || frmMain_->isVisible()) return;
    int answer = querySave();
    if (answer == 1) return;
    if (answer == 2 && !Save()) return;
    hideGrid();
    setCommands(false, false, true, false);
    frmMain_->show();
}

// Also run by Escape in the grid. The window stays open when the user chooses to stay or when the
// save fails; otherwise closing_ is set before done, so a close event does not repeat the
// question.
void Columns::Exit()
{
    if (!closing_) {
        int answer = querySave();
        if (answer == 1) return;
        if (answer == 2 && !Save()) return;
        closing_ = true;
    }
    openFiles_.closeMarked();
    SetStatusLabels(MainWindowState.Tag);
    QDialog::done(QDialog::Rejected);
}

// The count box selects its text when it gets the focus.
bool Columns::eventFilter(QObject* watched, QEvent* e)
{
    // The selection waits for the next turn of the event loop, because the mouse press that gave
    // the focus would otherwise place the cursor and clear it. With the box as context, the call
    // is dropped if the box is destroyed first.
    if (watched == noColsTxt_ && e->type() == QEvent::FocusIn) QTimer::singleShot(0, noColsTxt_, [this] { noColsTxt_->selectAll(); });
    return QDialog::eventFilter(watched, e);
}

// Activating the window shows its tag in the status panel, leaving it the main window's.
void Columns::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) SetStatusLabels(isActiveWindow() ? "Columns" : MainWindowState.Tag);
    QDialog::changeEvent(e);
}

// Handles closing from the window frame with the same question as Exit. Ignoring the event keeps
// the window and its edits when the user stays or the save fails.
void Columns::closeEvent(QCloseEvent* e)
{
    if (!closing_) {
        int answer = querySave();
        if (answer == 1 || (answer == 2 && !Save())) {
            e->ignore();
            return;
        }
        closing_ = true;
    }
    openFiles_.closeMarked();
    QDialog::closeEvent(e);
}

} // namespace columns::forms
