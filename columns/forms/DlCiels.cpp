/*
 * Offers the slabs of the project as a check list and hands the record numbers of the ticked ones
 * to TakeLoadsDown. START runs prepare and opens the window only when that returns true, so the
 * list must be filled before the dialog is shown. prepare builds slabs_ and the list lines in the
 * same order, and ok relies on this pairing to get from a ticked line to its slab. The status text
 * is switched whenever the dialog gains or loses activation.
 */
#include "columns/forms/DlCiels.h"

#include "columns/ColumnTexts.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/forms/WindowState.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"
#include "structure/forms/StructureFormSupport.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using shell::forms::GlobalText;
using shell::forms::SetStatusLabels;

namespace columns::forms {

namespace {
constexpr int PromptStart = 416;
constexpr int PromptCount = 15;
} // namespace

DlCiels::DlCiels(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlCiels"));
    setModal(true);
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    const auto P = [this](int k) { return structure::forms::Prompt(prompts_, k); };
    auto* root = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CIELLING_Panel"));
    root->addWidget(panel);
    auto* outer = new QVBoxLayout(panel);
    QLabel* title = structure::forms::NamedLabel(panel, "Label4", P(1));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    outer->addWidget(title);
    auto* listPanel = new QWidget(panel);
    listPanel->setObjectName(QStringLiteral("ciellist_panel"));
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // The caption widths 22, 22, 10 and 8 add up to 62 characters. The list below is sized for 64
    // in a fixed font, so the captions can stand over the fields of each line.
    listLayout->addWidget(structure::forms::ColumnHeader(
        listPanel, {{"Label2", P(3), 22}, {"Label3", P(4), 22}, {"Label5", P(5), 10}, {"Label6", P(11), 8}}));
    list_ = new QListWidget(listPanel);
    list_->setObjectName(QStringLiteral("ciel_List1"));
    list_->setFont(structure::forms::FixedFont());
    list_->setMinimumWidth(structure::forms::ListWidthFor(list_, 64));
    listLayout->addWidget(list_);
    outer->addWidget(listPanel);
    allSlabsChk_ = new QCheckBox(P(12), panel);
    allSlabsChk_->setObjectName(QStringLiteral("AllSlabsChk"));
    outer->addWidget(allSlabsChk_);
    auto* current = new QHBoxLayout;
    current->addWidget(structure::forms::NamedLabel(panel, "Label1", P(13)));
    currentSlab_ = structure::forms::NamedLabel(panel, "Label7", QString());
    current->addWidget(currentSlab_);
    current->addStretch();
    outer->addLayout(current);
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(GlobalText(35, "OK"), panel);
    okButton->setObjectName(QStringLiteral("OKCIEL"));
    auto* exitButton = new QPushButton(GlobalText(41, "Exit"), panel);
    exitButton->setObjectName(QStringLiteral("EXCIEL"));
    buttons->addWidget(okButton);
    buttons->addWidget(exitButton);
    buttons->addStretch();
    outer->addLayout(buttons);
    // clicked comes from the user's click and not from setChecked, so setAllSlabs can set the same
    // box without being called again.
    connect(allSlabsChk_, &QCheckBox::clicked, this, [this](bool on) { setAllSlabs(on); });
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        SetStatusLabels(shell::forms::MainWindowState.Tag);
        reject();
    });
    shell::forms::SetControlFonts(this);
    SetStatusLabels(prompts_.size() > 1 ? prompts_[1] : "DlCiels");
}

// Activating the dialog shows its status text, leaving it the main window's tag.
void DlCiels::changeEvent(QEvent* e)
{
    // The event comes both on gaining and on losing activation, so isActiveWindow has to tell the
    // two apart.
    if (e->type() == QEvent::ActivationChange)
        SetStatusLabels(isActiveWindow() ? (prompts_.size() > 1 ? prompts_[1] : std::string("DlCiels")) : shell::forms::MainWindowState.Tag);
    QDialog::changeEvent(e);
}

void DlCiels::START()
{
    if (!prepare()) return;
    exec();
}

// The order of the checks decides which message the user sees. With one slab that has no columns,
// the missing columns are reported; with one slab that has columns, the lack of slabs is.
bool DlCiels::prepare()
{
    auto refuse = [this](const QString& text) {
        platform::ui::MsgBox(text, platform::ui::OkOnly, QString(), this);
        return false;
    };
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) return refuse(GlobalText(78, "No slab is chosen."));
    try {
        int16_t f = 0, len = 0, count = 0;
        shell::OpenSlabsFile(f, state::Project.Path, len, count);
        // The slabs file is needed here only for its record count, so it is closed before the
        // columns are looked at.
        platform::Close(f);
        if (count == 0) return refuse(GlobalText(70, "There are not enough slabs in this project for this command."));
        std::string path = columns::CurrentColumnsPath(0);
        if (path.empty() || columns::ColumnRecordCount(path) == 0)
            return refuse(GlobalText(108, "The current slab has no columns."));
        if (count < 2) return refuse(GlobalText(70, "There are not enough slabs in this project for this command."));
        slabs_ = columns::LoadsDownSlabs();
    } catch (const std::exception& e) {
        // A failed read counts as a refusal. The list is rebuilt only after this block, so its
        // lines are still the earlier ones.
        return refuse(platform::ToUnicode(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()));
    }
    list_->clear();
    for (const auto& s : slabs_) {
        auto* item = new QListWidgetItem(platform::ToUnicode(s.line), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so the state is set even
        // though nothing is ticked yet.
        item->setCheckState(Qt::Unchecked);
    }
    currentSlab_->setText(platform::ToUnicode(platform::Trim(state::Project.SlabName)));
    return true;
}

// While all slabs are chosen the list is disabled, so single ticks cannot drift away from the box.
// Earlier single ticks are not remembered: switching the box off clears every line.
void DlCiels::setAllSlabs(bool on)
{
    allSlabsChk_->setChecked(on);
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    list_->setEnabled(!on);
}

// With nothing ticked this returns without a message and the dialog stays open.
void DlCiels::ok()
{
    std::vector<int> chosen;
    for (int i = 0; i < list_->count() && static_cast<std::size_t>(i) < slabs_.size(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) chosen.push_back(slabs_[static_cast<std::size_t>(i)].recordNo);
    if (chosen.empty()) return;
    try {
        columns::TakeLoadsDown(chosen);
    } catch (const std::exception& e) {
        platform::ui::MsgBox(platform::ToUnicode(columns::ColumnText(columns::TxtFileError)) + "\n" + QString::fromLocal8Bit(e.what()),
                   platform::ui::OkOnly, QString(), this);
        // The ticks are left as they were, so the user can press OK again.
        return;
    }
    constexpr int LoadsDownDoneLine = 1443; // GNRL
    shell::forms::TellDone(this, LoadsDownDoneLine);
}

} // namespace columns::forms
