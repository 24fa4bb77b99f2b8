// Defcolor and Drawinfo: the drawing-attribute tables.
#include "plot/forms/PlotForms.h"

#include "drawing/DefaultAttributes.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "sheets/DrawAttributes.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "app/GnSubs.h"
#include "app/ProjectRecord.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "tables/forms/InputTableWidget.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace plot::forms {

namespace {

// The sheets of a project folder: its .sht files without the extension, sorted.
std::vector<std::string> SheetFiles(const std::string& folder)
{
    std::vector<std::string> names;
    // The pattern ends in .sht, so cutting four characters leaves the bare name: plan.sht becomes
    // plan.
    for (const std::string& f : platform::ListFiles(folder, "*.sht")) names.push_back(f.substr(0, f.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}

// The drawing option picker over a list of names; empty when cancelled.
std::string PickName(const std::vector<std::string>& names, const std::string& title)
{
    if (names.empty()) return {};
    // At most 50 names are offered, taken from the front of the list. The limit is applied before
    // the narrowing to int16_t, so a long list cannot turn the count negative.
    int16_t flag = 0, chosen = 1, count = static_cast<int16_t>(std::min<std::size_t>(names.size(), 50));
    std::string heading = title;
    // The prompt arrays are copied and resized to the sizes handed to the picker; the program's
    // shared prompts keep their own length.
    state::PromptArray graphics = state::Prompts.Graphics;
    graphics.resize(41);
    // The picker counts options from 1 while names counts from 0, hence the spare element 0. Three
    // names give four elements, with names[0] in options[1]; the return below shifts the choice
    // back.
    state::PromptArray options(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) options[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i - 1)];
    state::PromptArray prompts = state::Prompts.Global;
    prompts.resize(121);
    shell::forms::FormsObject().CLS_GRP_UT07(flag, chosen, count, heading, graphics, options, prompts);
    // A flag of 27 counts as a cancel, and so does a choice outside 1..count, which would index
    // past the names.
    if (flag == 27 || chosen < 1 || chosen > count) return {};
    return names[static_cast<std::size_t>(chosen - 1)];
}

std::string GraphicsText(int k)
{
    // Element 0 is treated as unused. A number outside the loaded prompts gives an empty text, so
    // callers need no check of their own.
    return k >= 1 && k < static_cast<int>(state::Prompts.Graphics.size()) ? state::Prompts.Graphics[static_cast<std::size_t>(k)] : std::string();
}

} // namespace

// Builds the window, the commands and an empty grid. The rows arrive later through
// SetUpAttributeTable, which must run before the table is shown or saved, because storedRows_ is
// empty until then.
AttributeTableForm::AttributeTableForm(bool perSheet, QWidget* parent)
    : QDialog(parent), perSheet_(perSheet), state_(std::make_unique<tables::InputTableState>())
{
    const char* name = perSheet ? "Drawinfo" : "Defcolor";
    setObjectName(name);
    setProperty("tag", name);
    setWindowTitle(platform::ToUnicode(state::Program.Title));
    if (perSheet) state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GRPPLTR", 2, 120);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shell::forms::TableFileCommands commands = shell::forms::AddTableFileCommands(this, layout);
    // Only the first and last commands do something here; the three between them are given empty
    // handlers. Save's result is dropped, since it reports its own failure.
    shell::forms::ConnectTableFileCommands(commands, this, {[this] { Save(); }, [] {}, [] {}, [] {}, [this] { Exit(); }});
    shell::forms::EnableFileCommands(commands, 0);
    grid_ = new tables::forms::InputTableWidget(*state_, this, 80, 22);
    layout->addWidget(grid_);
    tables::forms::InputTableWidget::Hooks& hooks = grid_->hooks();
    hooks.escape = [this] { Exit(); };
    hooks.afterMove = [this](int key, int shift) {
        static const std::string fill = "ADEFLQRST";
        // The test for key < 128 keeps larger codes away from the cast to char. Without it a code
        // such as 321 would normally narrow to 65 and pass for the letter A.
        const bool command = shift == 2 && (key == 36 || key == 35 || (key < 128 && fill.find(static_cast<char>(key)) != std::string::npos));
        if (command && tables::IsNumberKind(grid_->engine().GetCellInputKind(state_->CurRow, state_->CurCol)))
            grid_->engine().DrawTableRows();
        // The frame colour depends on the current cell, so it is set again after a move as well as
        // after a commit.
        markPenCell();
    };
    hooks.afterCommit = [this] { markPenCell(); };
    // Mouse presses go to the cell editor and not to the dialog, so the form has to watch the
    // editor to open the pen picker.
    grid_->editor()->installEventFilter(this);
    shell::forms::SetStatusLabels(name);
    // The layout has no margins, so the picture of the grid plus the heights of toolbar and menu
    // bar make up the whole window.
    resize(grid_->image().width(), grid_->image().height() + commands.toolbar->sizeHint().height() +
                                       commands.menuBar->sizeHint().height());
}

AttributeTableForm::~AttributeTableForm() = default;

QString AttributeTableForm::promptText(int line) const
{
    const int k = line - 1;
    return k >= 1 && k < static_cast<int>(prompts_.size()) ? platform::ToUnicode(prompts_[static_cast<std::size_t>(k)]) : QString();
}

// Shows the form modally and returns once it is closed. The table is set up before exec, so the
// window never appears with an empty grid.
void AttributeTableForm::START()
{
    if (!perSheet_) {
        SetUpAttributeTable();
        exec();
        return;
    }
    const std::vector<std::string> sheets = SheetFiles(state::Project.Path);
    // A project folder without sheets is answered with a message, and a cancelled sheet choice
    // with silence; in both cases exec is not reached.
    if (sheets.empty()) {
        platform::ui::MsgBox(platform::ToUnicode(GraphicsText(1)), platform::ui::OkOnly, platform::ToUnicode(state::Program.Title), this);
        return;
    }
    const std::string chosen = PickName(sheets, GraphicsText(14));
    if (chosen.empty()) return;
    SetUpAttributeTable(chosen);
    exec();
}

// Works in three stages: read a set into a local table, map its rows to grid rows, then fill the
// grid state and start the engine. The sheet's name matters only for a per-sheet form.
void AttributeTableForm::SetUpAttributeTable(const std::string& sheetName)
{
    drawing::AttributeTable table{};
    if (!perSheet_) {
        try {
            // When the default set cannot be read, the factory values take its place, so the form
            // still opens with a full table.
            drawing::LoadDefaultDrawAttributes(table);
        } catch (const platform::RuntimeError&) {
            drawing::FactoryDrawAttributes(table);
        }
    } else {
        sheet_ = platform::Trim(sheetName);
        // The general values: the project's view window, unless the sheet's stored set says otherwise.
        general_ = {};
        try {
            app::ProjectData d = app::ProjectDataFromGlobals();
            int16_t found = 0;
            app::ReadProjectData(found, state::Project.Path, d, 1);
            // Elements 5..8 of ViewWindow become general values 1..4. If no project record is
            // found, the four values stay at zero.
            if (found) for (int i = 1; i <= 4; ++i) general_[static_cast<std::size_t>(i)] = d.ViewWindow[static_cast<std::size_t>(4 + i)];
        } catch (const std::exception&) {
            platform::ui::MsgBox(shell::forms::GnrlText(1409), platform::ui::OkOnly | platform::ui::Exclamation, platform::ToUnicode(state::Program.Title), this);
        }
        // Kept aside because reading a set may overwrite general_, and a set taken from another
        // project must not bring its own window along.
        const auto projectWindow = general_;
        // A sheet without a set starts from the program's default set, so it plots once saved.
        sheets::AttributeStartValues(table);
        // Starts as not found, so the sheet's own set counts as read only when the call clears the
        // value to 0.
        int16_t notFound = 1;
        std::string name = sheet_;
        sheets::ReadDrawAttributes(state::Project.Path, name, notFound, table, general_);
        int16_t unusable = 1;
        // The source project is consulted only when the sheet has no set of its own. unusable
        // starts at 1, so the picker below opens only if the check sets it to 0.
        if (notFound != 0) app::CheckSourceProject(unusable);
        if (notFound != 0 && unusable == 0) {
            const std::string picked = PickName(SheetFiles(state::Project.DataSourcePath), platform::FromUnicode(promptText(66)));
            if (!picked.empty()) {
                std::string other = picked;
                sheets::ReadDrawAttributes(state::Project.DataSourcePath, other, notFound, table, general_);
                // The attributes come from the other project's sheet, but the view window stays
                // that of the current project.
                general_ = projectWindow;
            }
        }
    }

    // The grid shows every row but the spare ones; the set keeps all its rows in their places.
    loaded_ = table;
    // Element 0 is a placeholder that lets grid row g be looked up at index g. If stored row 3
    // were spare, the list would run 0, 1, 2, 4 and grid row 3 would stand for stored row 4.
    storedRows_.assign(1, 0);
    for (int r = 1; r <= sheets::AttributeTableRows; ++r)
        if (!sheets::IsSpareAttributeRow(r)) storedRows_.push_back(r);
    const int shown = static_cast<int>(storedRows_.size()) - 1;

    tables::InputTableState& s = *state_;
    tables::InputTable& t = grid_->engine();
    // The arrays are dimensioned before the loops below write to them by row and column.
    t.DimTableArrays(shown, 9);
    s.ColCount = 9;
    s.RowCount = static_cast<int16_t>(shown);
    s.VisibleCols = 9;
    s.VisibleRows = 14;
    s.LinesPerRow = 1;
    s.RowLabelMode = 1;
    s.ShowTitles = 1;
    s.TitleLineCount = 4;
    s.WidthFormatCount = s.FlagFormatCount = static_cast<int16_t>(shown);
    s.FirstDataLine = 6;
    s.LabelX = 0;
    s.CellsX = 30;
    s.CellIndent = 0;
    s.TitleIndent = 0;
    // Each column is a character wider than its widest head, so the heads stand apart.
    static const int widths[10] = {0, 6, 4, 6, 5, 4, 5, 6, 6, 5};
    // Each length is smaller than the width of its column: column 1 has length 5 in width 6,
    // column 4 length 1 in width 5.
    static const int lengths[10] = {0, 5, 3, 5, 1, 1, 3, 5, 4, 4};
    for (std::size_t c = 1; c <= 9; ++c) {
        s.ColWidths[c] = static_cast<int16_t>(widths[c]);
        s.ColLengths[c] = static_cast<int16_t>(lengths[c]);
        s.ColEnabled[c] = 1;
    }
    if (s.TitleLines.size() < 6) s.TitleLines.resize(6);
    for (int i = 1; i <= 4; ++i) s.TitleLines[static_cast<std::size_t>(i)] = platform::FromUnicode(promptText(3 + i));
    s.TableTitle = platform::FromUnicode(promptText(9)) + (perSheet_ ? "--" + sheet_ : std::string());
    // The window is captioned with the table's title, and the sheet's name for a sheet's set.
    setWindowTitle(promptText(9).trimmed() + (perSheet_ ? QStringLiteral(" - ") + platform::ToUnicode(sheet_) : QString()));
    for (int g = 1; g <= shown; ++g) {
        const int r = storedRows_[static_cast<std::size_t>(g)];
        const std::size_t row = static_cast<std::size_t>(g), stored = static_cast<std::size_t>(r);
        s.RowFormats[row] = sheets::AttributeRowFormat(r, perSheet_);
        s.RowLimits[row] = sheets::AttributeRowLimits(r);
        std::string caption = r == 1 && !perSheet_ ? "01-" : platform::FromUnicode(promptText(r + 11));
        const char pad = r == 1 && !perSheet_ ? '-' : '.';
        // Resizing both pads and cuts, so a label is 30 characters long whatever its prompt: "01-"
        // gains 27 dashes. The 30 matches CellsX, where the cells start.
        caption.resize(30, pad);
        s.RowLabels[row] = caption;
        for (int c = 1; c <= 9; ++c) s.cell(g, c) = tables::CellValue::Sng(table[stored][static_cast<std::size_t>(c)]);
    }
    s.CurRow = 1;
    s.CurCol = 1;
    s.TopRow = 1;
    s.LastDataLine = static_cast<int16_t>(s.FirstDataLine + (s.VisibleRows - 1) * s.LinesPerRow);
    s.CursorX = s.CellsX;
    s.CurLine = s.FirstDataLine;
    // Filling the cells is not an edit; a nonzero value here would be passed to the save question
    // when the form closes.
    s.Modified = 0;
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == "SAVE" || a->objectName() == "save") a->setEnabled(true);
    // The engine is started after the state is complete. The frame is marked next, and since the
    // current row is 1 it begins in the plain colour.
    t.InitInputTable();
    markPenCell();
    grid_->refresh();
}

// Searches the row map backwards. Starting at 1 skips the placeholder, so a stored row of 0 is not
// mistaken for a match.
int AttributeTableForm::shownRow(int storedRow) const
{
    for (std::size_t g = 1; g < storedRows_.size(); ++g)
        if (storedRows_[g] == storedRow) return static_cast<int>(g);
    return 0;
}

bool AttributeTableForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid_->editor() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        const bool handled = QDialog::eventFilter(o, e);
        // The picker runs modally inside the filter, after the base class has seen the event. The
        // base class's answer is passed on, so opening the picker does not itself swallow the
        // click.
        PickPenForCell();
        return handled;
    }
    return QDialog::eventFilter(o, e);
}

// The editor's frame turns red on the cells where a click opens the pen picker.
void AttributeTableForm::markPenCell()
{
    auto* frame = grid_->canvas()->findChild<QFrame*>();
    if (!frame) return;
    const int col = state_->CurCol;
    // Columns 2 and 3 form one pen and width pair, 6 and 7 the other. Row 1 has no pen cells.
    // PickPenForCell repeats this test, so the two must be changed together.
    const bool pen = state_->CurRow != 1 && (col == 2 || col == 3 || col == 6 || col == 7);
    frame->setStyleSheet(pen ? "QFrame { border: 1px solid rgb(255,0,0); background: transparent; }"
                             : "QFrame { border: 1px solid rgb(128,128,0); background: transparent; }");
}

bool AttributeTableForm::penCellMarked() const
{
    auto* frame = grid_->canvas()->findChild<QFrame*>();
    // The state is read back from the style sheet, so this text has to match the red written by
    // markPenCell.
    return frame && frame->styleSheet().contains("255,0,0");
}

void AttributeTableForm::PickPenForCell()
{
    tables::InputTableState& s = *state_;
    const int col = s.CurCol, row = s.CurRow;
    if (row == 1 || !(col == 2 || col == 3 || col == 6 || col == 7)) return;
    // Either cell of a pair leads to both: column 3 gives pen column 2 and width column 3, column
    // 7 gives 6 and 7.
    const int penCol = col <= 3 ? 2 : 6, widthCol = penCol + 1;
    // Cells hold floating-point numbers, so the pen is rounded to the nearest whole number instead
    // of being cut off.
    int32_t pen = static_cast<int32_t>(std::lround(s.cell(row, penCol).toNumber()));
    float width = static_cast<float>(s.cell(row, widthCol).toNumber());
    if (!PickPenColor(3, width, pen, this)) return;
    s.cell(row, penCol) = tables::CellValue::Sng(static_cast<float>(pen));
    s.cell(row, widthCol) = tables::CellValue::Sng(width);
    // The editor is hidden, the row redrawn and the editor shown again so that it takes up the new
    // value. Save stores the editor's text into the cell, and a stale text would undo the pick.
    grid_->showEditor(false);
    grid_->engine().DrawTableRow();
    grid_->engine().ShowCellEditor();
    s.Modified = 1;
    grid_->refresh();
}

bool AttributeTableForm::Save()
{
    if (!grid_->gridVisible()) return false;
    // Text still in the editor is not yet in the cell, so it is stored first. If the engine
    // refuses it, nothing is written.
    if (grid_->editorVisible() && !grid_->engine().StoreCellText()) return false;
    drawing::AttributeTable table = loaded_;
    for (int g = 1; g < static_cast<int>(storedRows_.size()); ++g)
        for (int c = 1; c <= 9; ++c)
            table[static_cast<std::size_t>(storedRows_[static_cast<std::size_t>(g)])][static_cast<std::size_t>(c)] =
                static_cast<float>(state_->cell(g, c).toNumber());
    // Applied to the copy before writing, so the locked rows are saved in their fixed form
    // whatever the grid holds.
    sheets::ForceLockedRows(table);
    bool ok = true;
    if (!perSheet_) {
        try {
            drawing::SaveDefaultDrawAttributes(table);
        } catch (const platform::RuntimeError&) {
            ok = false;
        }
    } else {
        std::string name = sheet_;
        sheets::GeneralValues g{};
        for (std::size_t i = 1; i <= 4; ++i) g[i] = general_[i];
        ok = sheets::SaveDrawAttributes(state::Project.Path, name, table, g);
    }
    // After a failed write loaded_ and Modified stay as they were, so the edits still count as
    // unsaved and Exit keeps the form open.
    if (!ok) {
        const state::PromptArray text = shell::LoadFormPrompts("GNRL", 1422, 1);
        platform::ui::MsgBox(platform::ToUnicode(text.size() > 1 ? text[1] : std::string()), platform::ui::OkOnly | platform::ui::Critical,
                   platform::ToUnicode(state::Program.Title), this);
        return false;
    }
    // The locked draw flags show as stored.
    for (int g = 1; g < static_cast<int>(storedRows_.size()); ++g)
        if (sheets::IsLockedAttributeRow(storedRows_[static_cast<std::size_t>(g)])) state_->cell(g, 1) = tables::CellValue::Sng(1);
    // The saved set becomes the base for the next save, since the form may stay open after this.
    loaded_ = table;
    grid_->engine().DrawTableRows();
    if (grid_->editorVisible()) grid_->focusEditor();
    state_->Modified = 0;
    return true;
}

void AttributeTableForm::Exit()
{
    // Once closing has begun the save question is not asked again. The window's close box and
    // Escape also arrive here, through the reject override.
    if (!closing_) {
        const int answer = shell::forms::QuerySaveTable(grid_->canvas(), state_->Modified);
        // Answer 1 keeps the form open. Answer 2 saves first and stays open if that fails; other
        // answers close without saving.
        if (answer == 1) return;
        if (answer == 2 && !Save()) return;
        closing_ = true;
    }
    state_->Modified = 0;
    shell::forms::SetStatusLabels(shell::forms::MainWindowState.Tag);
    done(QDialog::Rejected);
}

void AttributeTableForm::done(int r)
{
    // Set here too, for a close that does not pass through Exit.
    closing_ = true;
    QDialog::done(r);
    // The screen drawing takes the saved defaults from now on.
    if (!perSheet_) {
        // Runs however the form was closed. Without a save it reads the file's unchanged values
        // again.
        try {
            drawing::LoadDefaultDrawAttributes(drawing::Drawing.attributes);
        } catch (const platform::RuntimeError&) {
            // The screen keeps drawing with the values it had; the file was saved or left as it was.
        }
    }
}

void OpenDefcolor(QWidget* parent)
{
    // The form lives on the stack: START returns only after the modal window has closed, so it
    // outlasts its own event loop.
    AttributeTableForm form(false, parent);
    form.START();
}

void OpenDrawinfo(QWidget* parent)
{
    AttributeTableForm form(true, parent);
    form.START();
}

} // namespace plot::forms
