// The reference table forms: load, set-up, the File commands and the question on leaving.
#include "tables/forms/ReferenceTableForm.h"

#include "shell/forms/FormServices.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Units.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Host.h"
#include "shell/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using shell::forms::GlobalText;

namespace tables::forms {

TablePrintServices& PrintServices()
{
    static TablePrintServices services;
    return services;
}

PrintChoice& CurrentPrintChoice()
{
    static PrintChoice choice;
    return choice;
}

namespace {

bool AskPrintFile(PrintChoice& choice)
{
    bool ok = false;
    QString name = platform::ui::InputBox(GlobalText(55, "File"), QApplication::applicationName(),
                                platform::ToUnicode(choice.fileName), &ok);
    if (!ok || name.trimmed().isEmpty()) return false;
    choice.target = 2;
    choice.fileName = platform::FromUnicode(name.trimmed()).substr(0, 32);
    return true;
}

constexpr platform::Color SketchColor = platform::RGB(128, 0, 0);

} // namespace

ReferenceTableForm::ReferenceTableForm(ReferenceTableKind kind, QWidget* parent)
    : QDialog(parent), kind_(kind), info_(InfoOf(kind))
{
    setObjectName(info_.name);
    prompts_ = shell::LoadFormPrompts("GNRL", info_.promptStart, info_.promptCount);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shell::forms::TableFileCommands commands = shell::forms::AddTableFileCommands(this, layout);
    shell::forms::ConnectTableFileCommands(commands, this,
                             {[this] { Save(); }, [this] { Print(); }, [] {}, [this] { Delete(); }, [this] { Exit(); }});
    toolbar_ = commands.toolbar;

    grid_ = new InputTableWidget(state_, this);
    layout->addWidget(grid_);
    InputTableWidget::Hooks& hooks = grid_->hooks();
    if (!info_.typingAllowed) {
        // A table that only shows its values: typed characters and Delete change nothing.
        hooks.typedCharacter = [](int) { return 0; };
        hooks.showOnly = true;
    }
    hooks.escape = [this] { Exit(); };
    if (kind_ == ReferenceTableKind::RoundBar) {
        hooks.afterCommit = [this] { areas_.RecomputeBarAreas(grid_->engine(), state_); };
        hooks.afterMove = [this](int key, int shift) {
            static const std::string commandKeys = "LDFESQTRA";
            bool command = shift == keys::CtrlMask &&
                           (key == keys::Home || key == keys::End || (key < 128 && commandKeys.find(static_cast<char>(key)) != std::string::npos));
            if (command && IsNumberKind(grid_->engine().GetCellInputKind(state_.CurRow, state_.CurCol)))
                areas_.RecomputeAllRows(grid_->engine(), state_);
        };
    }

    // Every command off; each table opens its own.
    for (const char* key : {"SAVE", "CPRINT", "COPY", "CDELETE", "save", "cprint", "copy", "cdelete"})
        action(key)->setEnabled(false);
    if (!info_.typingAllowed) {
        action("CPRINT")->setEnabled(true);
        action("cprint")->setEnabled(true);
    }
    SetUpTable();
    resize(grid_->image().width(), grid_->image().height() + toolbar_->sizeHint().height() + commands.menuBar->sizeHint().height());
}

ReferenceTableForm::~ReferenceTableForm() = default;

QAction* ReferenceTableForm::action(const char* key) const { return findChild<QAction*>(QString::fromLatin1(key)); }

int ReferenceTableForm::START() { return exec(); }

void ReferenceTableForm::SetUpTable()
{
    DefineTableColumns(kind_, grid_->engine(), state_);
    SetTableTexts(kind_, state_, prompts_, state::Project.UnitSystem);
    areas_.Reset(state_.RowCount);
    ReadTableFile(kind_, state_, state::Program.GeneralPath());
    if (kind_ == ReferenceTableKind::Spacing) {
        // The area columns are headed by the catalogue diameters whose bars give their areas.
        std::vector<float> diameters = SpacingColumnDiameters(state_, LoadBarDiameterList(state::Program.GeneralPath()).diameters);
        HeadSpacingColumns(state_, diameters, shell::PromptLine("GNRL", 1480));
    }
    if (kind_ == ReferenceTableKind::NetIron) {
        const std::string& footer = prompts_.size() > 5 ? prompts_[5] : std::string();
        state_.TableFooter = platform::Trim(footer).empty() ? "Welded: 1 = welded mesh, 0 = not welded" : footer;
    }
    grid_->engine().InitInputTable();
    if (info_.typingAllowed) enableCommands();
    if (kind_ == ReferenceTableKind::Filling) drawBlockSketch();
    grid_->refresh();
}

void ReferenceTableForm::enableCommands()
{
    for (const char* key : {"SAVE", "CPRINT", "COPY", "CDELETE", "save", "cprint", "copy", "cdelete"})
        action(key)->setEnabled(true);
    action("COPY")->setEnabled(false);
    action("CDELETE")->setEnabled(false);
    if (kind_ == ReferenceTableKind::NetIron) action("copy")->setEnabled(false);
}

// A block of the ribbed slab seen obliquely, with the letters of its three sizes, under the grid.
void ReferenceTableForm::drawBlockSketch()
{
    GridSurface& g = grid_->surface();
    double left = g.width() / 2;
    double top = grid_->scrollBarBottom(ScrollBarKind::Horizontal) + platform::TwipsToPixelsY(50);
    auto X = [&](double twips) { return left + platform::TwipsToPixelsX(twips); };
    auto Y = [&](double twips) { return top + platform::TwipsToPixelsY(twips); };
    g.fillRect(left, top, platform::TwipsToPixelsX(2520), platform::TwipsToPixelsY(1005), colors::Back);
    const double frontLeft = 450, frontTop = 300, frontW = 1530, frontH = 375;
    g.drawLine(X(frontLeft), Y(frontTop), X(frontLeft + frontW), Y(frontTop), SketchColor);
    g.drawLine(X(frontLeft), Y(frontTop + frontH), X(frontLeft + frontW), Y(frontTop + frontH), SketchColor);
    g.drawLine(X(frontLeft), Y(frontTop), X(frontLeft), Y(frontTop + frontH), SketchColor);
    g.drawLine(X(frontLeft + frontW), Y(frontTop), X(frontLeft + frontW), Y(frontTop + frontH), SketchColor);
    g.drawLine(X(465), Y(300), X(765), Y(105), SketchColor);
    g.drawLine(X(780), Y(105), X(2145), Y(105), SketchColor);
    g.drawLine(X(1980), Y(300), X(2160), Y(105), SketchColor);
    g.drawLine(X(1965), Y(660), X(2160), Y(465), SketchColor);
    g.drawLine(X(2145), Y(495), X(2145), Y(120), SketchColor);
    // The three letters centred in their label boxes.
    auto label = [&](const char* text, double boxLeft, double boxTop, double boxW, double boxH) {
        double w = g.textWidth(text), h = g.textHeight(text);
        double cx = X(boxLeft + boxW / 2), cy = Y(boxTop + boxH / 2);
        g.drawText(cx - w / 2, cy - h / 2, text, SketchColor);
    };
    label("L", 165, 105, 1245, 210);
    label("h", 195, 375, 720, 225);
    label("w", 765, 675, 885, 210);
}

bool ReferenceTableForm::Save()
{
    if (!grid_->gridVisible()) return false;
    // The editor's text first: a value outside its limits stops the save with the limit message.
    if (grid_->editorVisible()) {
        if (!grid_->engine().StoreCellText()) return false;
        if (grid_->hooks().afterCommit) grid_->hooks().afterCommit();
    }
    SaveResult result = SaveTableFile(kind_, state_, state::Program.GeneralPath());
    if (!result.ok) {
        platform::ui::MsgBox(shell::forms::GnrlText(1166), platform::ui::OkOnly | platform::ui::Critical,
                   QString(), this);
        return false;
    }
    state_.Modified = 0;
    if (info_.reloadAfterSave) SetUpTable();
    if (grid_->gridVisible()) grid_->focusEditor();
    return true;
}

void ReferenceTableForm::Print()
{
    PrintChoice choice = CurrentPrintChoice();
    TablePrintServices& services = PrintServices();
    bool accepted = services.chooseOutput ? services.chooseOutput(choice) : AskPrintFile(choice);
    if (!accepted) return;
    CurrentPrintChoice() = choice;
    if (choice.target == 1) {
        std::unique_ptr<TablePrinter> printer = services.openPrinter ? services.openPrinter() : nullptr;
        if (!printer) {
            platform::ui::MsgBox(GlobalText(56, "No printer is installed."), platform::ui::OkOnly, QString(), this);
            return;
        }
        PrintTableToPrinter(kind_, state_, state::Program.GeneralPath(), *printer);
        return;
    }
    std::string path = PrintTableToFile(kind_, state_, state::Program.GeneralPath(), state::Project.Path, choice.fileName, choice.fileMode != 2);
    if (path.empty()) {
        platform::ui::MsgBox(shell::forms::GnrlText(1163), platform::ui::OkOnly | platform::ui::Critical, QString(), this);
        return;
    }
    shell::TheMessages().showPrintFile(path, info_.viewerHeadLines);
}

void ReferenceTableForm::Delete()
{
    std::string path = platform::JoinPath(state::Program.GeneralPath(), info_.fileName);
    if (!platform::FileExists(path)) return;
    int answer = platform::ui::MsgBox(GlobalText(31, "Delete this table?"), platform::ui::YesNo | platform::ui::Critical | 256, GlobalText(30, "Delete"), this);
    if (answer != platform::ui::AnsYes) return;
    platform::RemoveFile(path);
    Exit();
}

int ReferenceTableForm::querySave()
{
    if (!grid_->gridVisible() || state_.Modified != 1) return 0;
    int answer = platform::ui::MsgBox(GlobalText(33, "The table was changed. Save it?"), platform::ui::YesNoCancel | platform::ui::Question,
                            GlobalText(32, "Save"), this);
    if (answer == platform::ui::AnsCancel) return 1;
    state_.Modified = 0;
    if (answer == platform::ui::AnsYes) {
        state_.Modified = 1; // kept until the save clears it, so a failed save still asks next time
        return 2;
    }
    grid_->hideGrid();
    return 0;
}

void ReferenceTableForm::Exit()
{
    if (!closing_) {
        int answer = querySave();
        if (answer == 1) return;
        if (answer == 2 && !Save()) return;
        closing_ = true;
    }
    QDialog::done(QDialog::Rejected);
}

// Closing by the window frame asks the same question as Exit.
void ReferenceTableForm::closeEvent(QCloseEvent* e)
{
    if (!closing_) {
        int answer = querySave();
        if (answer == 1 || (answer == 2 && !Save())) {
            e->ignore();
            return;
        }
        closing_ = true;
    }
    QDialog::closeEvent(e);
}

int OpenReferenceTable(ReferenceTableKind kind, const QString& menuCaption, QWidget* parent)
{
    ReferenceTableForm form(kind, parent);
    form.setWindowTitle(GlobalText(InfoOf(kind).captionPrompt, "") + menuCaption);
    return form.START();
}

} // namespace tables::forms
