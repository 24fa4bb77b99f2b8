// The project data form: load, fill, the File commands and the question on leaving.
#include "app/forms/Projdata.h"

#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"

#include "FORMSDLL/FORMSClS.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "app/GnSubs.h"
#include "shell/Prompts.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QLabel>
#include <QVBoxLayout>

namespace app::forms {

using shell::forms::FormsObject;
using shell::forms::GlobalText;
using shell::forms::GnrlText;

namespace {

constexpr int FieldFullLine = 1540;

const char* const RecordFile = "GEN.CST";

// The characters a text row's field holds (its format "10ww.d,"); 0 for a number row or no width.
int FieldWidth(int row)
{
    if (app::IsNumberRow(row)) return 0;
    const std::string& format = app::RowFormat(row);
    return format.size() > 3 ? static_cast<int>(platform::Val(format.substr(2, format.find('.') - 2))) : 0;
}

std::string AskSourceProject(const std::string& projectFolder)
{
    std::string folder = projectFolder, chosen;
    int16_t accepted = 0;
    try {
        FormsObject().copyfdirPROJECT(folder, chosen, accepted, state::Prompts.Global);
    } catch (const platform::RuntimeError&) {
        return {};
    }
    return accepted == 1 ? chosen : std::string();
}

bool AskPrintOutput()
{
    int16_t accepted = 0;
    try {
        FormsObject().FilePrinter(state::Settings.PrintTarget, state::Settings.PrintFileMode, state::Settings.PrintFileName, accepted, state::Prompts.Global);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    return accepted == 1;
}

void ShowPrintFile(const std::string& path)
{
    std::string folder = state::Project.Path, file = path;
    int16_t headLines = 0, keepUp = 0, down = 0;
    int32_t back = shell::forms::MainWindowState.BackColor;
    try {
        FormsObject().fileAshwfascii(folder, file, headLines, keepUp, down, back);
    } catch (const platform::RuntimeError&) {
        platform::ui::MsgBox(GnrlText(1408) + QStringLiteral(" ") + platform::ToUnicode(path), platform::ui::OkOnly | platform::ui::Exclamation);
    }
}

} // namespace

Projdata::Services& Projdata::services()
{
    static Services s;
    return s;
}

int Projdata::START(QWidget* parent)
{
    if (platform::Trim(state::Project.Path).empty()) return 0;
    Projdata form(parent);
    form.setWindowTitle(GlobalText(16, "Project data"));
    return form.exec();
}

// Load.
Projdata::Projdata(QWidget* parent) : QDialog(parent)
{
    setObjectName("Projdata");
    folder_ = state::Project.FormPath = state::Project.Path;
    platform::MakeFolders(state::Project.FormPath); // an existing folder is the usual case
    prompts_ = shell::LoadFormPrompts("GNRL", app::PromptStart, app::PromptCount);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shell::forms::TableFileCommands commands = shell::forms::AddTableFileCommands(this, layout);
    shell::forms::ConnectTableFileCommands(commands, this,
                             {[this] { Save(); }, [this] { Print(); }, [this] { Copy(); }, [this] { Delete(); }, [this] { Exit(); }});
    toolbar_ = commands.toolbar;

    grid_ = new tables::forms::InputTableWidget(state_, this);
    layout->addWidget(grid_);
    grid_->hooks().escape = [this] { Exit(); };
    grid_->editor()->installEventFilter(this);
    // A full field is told on a line of the form, not in a box: a box would take the keys typed after it (a
    // space would answer it before it was seen), while the line leaves every key to the table, which takes no
    // character beyond the field.
    fullNote_ = new QLabel(this);
    fullNote_->setObjectName("fieldFull");
    fullNote_->setFocusPolicy(Qt::NoFocus);
    fullNote_->setMinimumHeight(2 * fullNote_->fontMetrics().height() + 4);
    fullNote_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(fullNote_);
    grid_->hooks().afterMove = [this](int, int) { clearFullNoteOffRow(); };
    grid_->hooks().afterCommit = [this] { clearFullNoteOffRow(); };

    enableFileCommands(false);
    SetUnitsInForm();
    FillTable();
    resize(grid_->image().width(),
           grid_->image().height() + commands.menuBar->sizeHint().height() + fullNote_->minimumHeight());
}

Projdata::~Projdata() = default;

QAction* Projdata::action(const char* key) const { return findChild<QAction*>(QString::fromLatin1(key)); }

void Projdata::enableFileCommands(bool on)
{
    for (const char* key : {"SAVE", "CPRINT", "COPY", "CDELETE", "save", "cprint", "copy", "cdelete"})
        if (QAction* a = action(key)) a->setEnabled(on);
}

void Projdata::failure(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly | platform::ui::Critical, QString(), this); }

void Projdata::publishShared()
{
    state::Project.BarMarkNumbering = copy_.BarMarkNumbering;
    state::Project.ReportNote = copy_.ProjectReportNote;
    state::Project.SoilBearingCapacity = copy_.SoilBearingCapacity;
}

void Projdata::readRecord(bool currencyToProgram)
{
    ProjectData d = copy_;
    d.BarMarkNumbering = state::Project.BarMarkNumbering;
    d.ProjectReportNote = state::Project.ReportNote;
    d.SoilBearingCapacity = state::Project.SoilBearingCapacity;
    if (currencyToProgram) d.ProjectCurrency = state::Project.Currency;
    int16_t found = 0;
    try {
        ReadProjectData(found, folder_, d, 0);
    } catch (const platform::RuntimeError&) {
        // A record that cannot be read leaves the values as they were, as a project without one does.
        found = 0;
        d.ProjectDataSource = copy_.ProjectDataSource;
    }
    std::string formCurrency = copy_.ProjectCurrency;
    copy_ = d;
    if (currencyToProgram) {
        state::Project.Currency = d.ProjectCurrency;
        copy_.ProjectCurrency = formCurrency;
    }
    publishShared();
    found_ = found;
}

void Projdata::SetUnitsInForm()
{
    copy_.UnitSystem = 1;
    state::Project.DataSourcePath = state::Program.DefaultProjectPath();
    readRecord(true);
    if (found_ == 1) state::Project.DataSourcePath = copy_.ProjectDataSource;
}

void Projdata::FillTable()
{
    int16_t unitSystem = copy_.UnitSystem;
    copy_ = app::Defaults(state::Project.DataSourcePath);
    copy_.UnitSystem = unitSystem; // written back as read
    publishShared();

    // A project without a record takes the template's (the data-source project's) whole.
    int16_t noSource = 1;
    CheckSourceProject(noSource);
    const std::string source = platform::JoinPath(state::Project.DataSourcePath, RecordFile);
    const std::string target = platform::JoinPath(state::Project.Path, RecordFile);
    if (noSource != 1 && !platform::Trim(state::Project.Path).empty() && platform::FileExists(source) && platform::FileLen(platform::ResolvePath(target)) <= 0 &&
        !CopyProjectRecord(state::Project.DataSourcePath, state::Project.Path))
        failure(GnrlText(1159));

    readRecord(false);
    for (std::size_t k = 1; k <= 2; ++k)
        if (platform::Trim(copy_.ProjectDates[k]).empty()) copy_.ProjectDates[k] = app::TodayText();

    app::SetUpTable(grid_->engine(), state_, prompts_);
    app::PutValues(state_, copy_);
    state_.Modified = 0; // the table shows the record as stored
    grid_->engine().InitInputTable();
    grid_->refresh();
    enableFileCommands(true);
}

bool Projdata::Save()
{
    if (!grid_->gridVisible()) return false;
    // What was typed into the current cell counts; a value outside its limits stops the save with the message.
    if (grid_->editorVisible() && !grid_->engine().StoreCellText()) return false;
    // A text the record cannot hold (one that came in other than by typing) is not cut in silence: the save
    // stops on it, and the table keeps it.
    for (int r = 1; r <= app::RowCount; ++r) {
        const std::size_t width = StoredTextWidth(r);
        if (width > 0 && platform::RTrim(state_.cell(r, 1).toText()).size() > width) {
            tellFieldFull(r, static_cast<int>(width));
            return false;
        }
    }
    app::LimitBreach breach = app::FirstRowOutsideLimits(grid_->engine(), state_);
    if (breach.row != 0) {
        std::string label = state_.RowLabels[static_cast<std::size_t>(breach.row)];
        QString limit = platform::ToUnicode(platform::Str(breach.limit));
        QString text = breach.aboveMaximum ? GlobalText(29, "The value may not be more than")
                                           : GlobalText(28, "The value may not be less than");
        platform::ui::MsgBox(platform::ToUnicode(platform::RTrim(label.substr(0, label.find_last_not_of('.') + 1))) + ":\n" + text + limit,
                   platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    app::TakeValues(state_, copy_);
    publishShared();
    platform::MakeFolders(folder_);
    if (!WriteProjectData(folder_, copy_)) {
        failure(GnrlText(1160));
        return false;
    }
    readRecord(true);
    state_.Modified = 0;
    if (isVisible()) grid_->focusEditor();
    return true;
}

void Projdata::setProgress(int value)
{
    if (services().progress) services().progress(0, 6, value);
}

void Projdata::Print()
{
    setProgress(0);
    // The stored record is printed, not what the table shows.
    readRecord(true);
    bool accepted = services().chooseOutput ? services().chooseOutput() : AskPrintOutput();
    if (!accepted) return;
    auto progress = [this](int v) { setProgress(v); };
    if (state::Settings.PrintTarget == 1) {
        std::unique_ptr<app::ProjectDataPrinter> printer = services().openPrinter ? services().openPrinter() : nullptr;
        if (!printer) {
            platform::ui::MsgBox(GlobalText(56, "No printer is installed."), platform::ui::OkOnly, QString(), this);
            return;
        }
        try {
            app::PrintToPrinter(*printer, copy_, state_.RowLabels, state_.TableTitle, state::Settings.DateOrder, progress);
        } catch (const platform::RuntimeError& e) {
            failure(GnrlText(1161, false) + QString::fromStdString(e.what()));
        }
        setProgress(0);
        return;
    }
    if (!platform::IsUsableName(state::Settings.PrintFileName, std::string::npos)) {
        failure(GnrlText(1162));
        return;
    }
    std::string path = app::PrintToFile(folder_, state::Settings.PrintFileName, state::Settings.PrintFileMode != 2, copy_, state_.RowLabels,
                                             state_.TableTitle, progress);
    setProgress(0);
    if (path.empty()) {
        failure(GnrlText(1163));
        return;
    }
    if (services().showReport) services().showReport(path);
    else ShowPrintFile(path);
}

void Projdata::Copy()
{
    std::string chosen = services().chooseSourceProject ? services().chooseSourceProject(state::Project.Path)
                                                        : AskSourceProject(state::Project.Path);
    state::Settings.ProjectChoice = chosen;
    state::Settings.ProjectChoiceAccepted = chosen.empty() ? 0 : 1;
    if (platform::Trim(chosen).empty()) return;
    if (!platform::FileExists(platform::JoinPath(chosen, RecordFile))) return;
    if (!CopyProjectRecord(chosen, state::Project.Path)) {
        failure(GnrlText(1164));
        return;
    }
    FillTable();
    if (isVisible()) grid_->focusEditor();
}

void Projdata::Delete()
{
    const std::string path = platform::ResolvePath(platform::JoinPath(folder_, RecordFile));
    if (!platform::FileExists(path)) return;
    // The question names the project whose data it deletes.
    const QString project = platform::ToUnicode(platform::Trim(state::Project.FolderName));
    int answer = platform::ui::MsgBox(GlobalText(31, "Are you sure you want to delete it?") +
                                (project.isEmpty() ? QString() : QStringLiteral("\n") + project),
                            platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2, GlobalText(30, "Delete"), this);
    if (answer != platform::ui::AnsYes) return;
    if (!platform::RemoveFile(path)) {
        failure(GnrlText(1165));
        return;
    }
    state::Project.DataSourcePath = state::Program.DefaultProjectPath();
    FillTable();
    if (isVisible()) grid_->focusEditor();
}

int Projdata::querySave()
{
    if (!grid_->gridVisible() || state_.Modified != 1) return 0;
    int answer = platform::ui::MsgBox(GlobalText(33, "The table has changed. Do you want to save the changes?"),
                            platform::ui::YesNoCancel | platform::ui::Question, GlobalText(32, "Save changes"), this);
    if (answer == platform::ui::AnsCancel) return 1;
    if (answer == platform::ui::AnsYes) return 2; // the flag stays until the save clears it, so a failed save asks again
    state_.Modified = 0;
    grid_->hideGrid();
    return 0;
}

// The question and the save before the form goes; false when the user stays.
bool Projdata::leave()
{
    if (closing_) return true;
    int answer = querySave();
    if (answer == 1 || (answer == 2 && !Save())) return false;
    closing_ = true;
    // The program-wide values take the stored ones again.
    readRecord(true);
    state_.Modified = 0;
    return true;
}

void Projdata::Exit()
{
    if (leave()) QDialog::done(QDialog::Rejected);
}

// Closing by the window frame asks the same question as Exit.
void Projdata::closeEvent(QCloseEvent* e)
{
    if (!leave()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Projdata::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (grid_->gridVisible() && grid_->editorVisible()) grid_->focusEditor();
}

QString Projdata::fieldFullText(int row, int width) const
{
    const std::string label = state_.RowLabels[static_cast<std::size_t>(row)];
    return platform::ToUnicode(platform::RTrim(label.substr(0, label.find_last_not_of('.') + 1))) + ":\n" +
           GnrlText(FieldFullLine) + QStringLiteral(" ") + QString::number(width);
}

void Projdata::tellFieldFull(int row, int width)
{
    platform::ui::MsgBox(fieldFullText(row, width), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
}

void Projdata::clearFullNoteOffRow()
{
    if (toldFullRow_ != 0 && state_.CurRow != toldFullRow_) {
        toldFullRow_ = 0;
        fullNote_->clear();
    }
}

// A double click in the cell editor selects nothing: the caret stays where the user clicked.
bool Projdata::eventFilter(QObject* watched, QEvent* event)
{
    // A text longer than its field is not cut in silence: a character the field cannot take is refused and the
    // form's note line says why, while the cell is being typed in.
    if (watched == grid_->editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = state_.CurRow;
        clearFullNoteOffRow();
        const QString typed = key->text();
        const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 32 &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable && row >= 1 && row <= app::RowCount) {
            const int width = FieldWidth(row);
            QLineEdit* e = grid_->editor();
            const int kept = static_cast<int>(e->text().size()) - static_cast<int>(e->selectedText().size());
            // A key that starts typing in the cell replaces its text; only typing on in the cell can run over.
            if (width > 0 && kept >= width && state_.EditInPlace != 0) {
                toldFullRow_ = row;
                fullNote_->setText(fieldFullText(row, width));
                return true;
            }
            // A character the field takes again (room made in it): the note no longer holds.
            if (toldFullRow_ != 0) {
                toldFullRow_ = 0;
                fullNote_->clear();
            }
        }
    }
    if (watched == grid_->editor() && event->type() == QEvent::MouseButtonDblClick) {
        grid_->editor()->deselect();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app::forms
