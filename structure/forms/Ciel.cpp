/*
 * Lets the user pick, copy or delete a slab of the open project through one modal list and a set
 * of mode options. Filling the list reads the slab records afresh, leaves out those that are not
 * live and selects the current slab's line; the selection then writes SlabName and SlabNo in the
 * shared state::Project, and the OK action takes its slab from there. What OK does depends on
 * mode_, which the options set. After a copy or a delete the list is filled again so that lines,
 * name and number follow the stored records. prepare() must succeed before the form is shown,
 * because it makes the panel visible.
 */
#include "structure/forms/Ciel.h"

#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Prompts.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"
#include "structure/forms/StructureFormSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace structure::forms {

namespace {
constexpr int PromptStart = 416;
// Prompts are addressed by their place in this block; the highest one used below is 16, the
// message for a duplicate name.
constexpr int PromptCount = 16;
constexpr int NewNameLength = 10;
} // namespace

Ciel::Ciel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ciel"));
    setProperty("helpContext", 22);
    setModal(true);
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    const auto P = [this](int k) { return Prompt(prompts_, k); };

    auto* root = new QVBoxLayout(this);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("CIELLING_Panel"));
    panel_->setVisible(false);
    root->addWidget(panel_);
    auto* outer = new QVBoxLayout(panel_);
    auto* title = NamedLabel(panel_, "Label4", P(1));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    outer->addWidget(title);

    auto* body = new QHBoxLayout;
    auto* listPanel = new QWidget(panel_);
    listPanel->setObjectName(QStringLiteral("ciellist_panel"));
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(ColumnHeader(listPanel, {{"Label2", P(3), 22}, {"Label3", P(4), 22}, {"Label5", P(5), 10},
                                                   {"Label6", P(11), 8}}));
    list_ = new QListWidget(listPanel);
    list_->setObjectName(QStringLiteral("ciel_List1"));
    // The columns are made of blanks, so the lines stand under their headers only in a fixed font.
    // The header widths 22, 22, 10 and 8 add up to 62 characters, and the list is sized for 64.
    list_->setFont(FixedFont());
    list_->setMinimumWidth(ListWidthFor(list_, 64));
    listLayout->addWidget(list_);
    body->addWidget(listPanel, 1);

    auto* work = new QWidget(panel_);
    work->setObjectName(QStringLiteral("CIEL_WORK"));
    auto* workLayout = new QVBoxLayout(work);
    workLayout->addWidget(NamedLabel(work, "Label1", P(2)));
    // All five options are created so that the index equals the mode value; 3 and 4 have no mode
    // and stay hidden, and options_[0] stays null.
    for (int i = 1; i <= 5; ++i) {
        options_[i] = new QRadioButton(P(5 + i), work);
        options_[i]->setObjectName(QStringLiteral("cielotp_%1").arg(i));
        options_[i]->setVisible(i != 3 && i != 4);
        workLayout->addWidget(options_[i]);
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also comes from the button that is switched off; without the test that one
            // could overwrite the new mode.
            if (on) mode_ = i;
        });
    }
    workLayout->addStretch();
    okButton_ = new QPushButton(GlobalText(35), work);
    okButton_->setObjectName(QStringLiteral("OKCIEL"));
    exitButton_ = new QPushButton(GlobalText(41), work);
    exitButton_->setObjectName(QStringLiteral("EXCIEL"));
    workLayout->addWidget(okButton_);
    workLayout->addWidget(exitButton_);
    body->addWidget(work);
    outer->addLayout(body);

    options_[Select]->setChecked(true);
    // Both signals are needed: a click on the row that is already current raises no row change,
    // and moving with the keyboard raises no click.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { currentFromSelection(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int) { currentFromSelection(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { ok(); });
    connect(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
}

void Ciel::START()
{
    if (!prepare()) return;
    exec();
}

bool Ciel::prepare()
{
    if (!fillList()) return false;
    panel_->setVisible(true);
    return true;
}

// The result tells whether the project has slab records at all; prepare() passes a false on, so
// the form is not shown.
bool Ciel::fillList()
{
    const std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    if (slabs.empty()) {
        // Twenty blanks with number 0 stand for no current slab; ok() trims the name and does
        // nothing when it is blank.
        state::Project.SlabName = std::string(20, ' ');
        state::Project.SlabNo = 0;
        platform::ui::MsgBox(GlobalText(70), platform::ui::OkOnly, QString(), this);
        return false;
    }
    // A row change raised while the list is rebuilt would run currentFromSelection and could alter
    // SlabNo before the loop below has compared it.
    QSignalBlocker block(list_);
    list_->clear();
    int currentLine = -1;
    for (std::size_t i = 0; i < slabs.size(); ++i) {
        if (!slabs[i].isLive()) continue;
        // SlabNo counts all records from 1, a list row counts the live ones from 0. With records 1
        // and 3 live and 2 not, SlabNo 3 is met at i = 2, when the list holds one line, so its row
        // is 1.
        if (static_cast<int>(i) + 1 == state::Project.SlabNo) currentLine = list_->count();
        list_->addItem(platform::ToUnicode(structure::SlabListLine(slabs[i])));
    }
    block.unblock();
    if (list_->count() > 0) selectLine(currentLine < 0 ? 0 : currentLine);
    return true;
}

// Takes the slab from the text of the line: its first 20 characters are the name, so SlabListLine
// has to begin with it. The number is then looked up by name in a fresh read, because a row does
// not tell the record number.
void Ciel::currentFromSelection()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const std::string line = platform::FixedWidth(platform::Trim(platform::FromUnicode(item->text())), 20);
    state::Project.SlabName = platform::UCase(line);
    const std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    if (slabs.empty()) return;
    state::Project.SlabNo = static_cast<int16_t>(structure::FindSlab(slabs, state::Project.SlabName));
}

void Ciel::selectLine(int row)
{
    if (row < 0 || row >= list_->count()) return;
    // setCurrentRow raises no signal when the row is already current, so the slab is taken over by
    // a direct call as well.
    list_->setCurrentRow(row);
    currentFromSelection();
}

void Ciel::chooseMode(int mode)
{
    // isVisible() rejects the hidden options 3 and 4, and is also false for every option until the
    // dialog itself is on screen.
    if (mode >= 1 && mode <= 5 && options_[mode]->isVisible()) options_[mode]->setChecked(true);
}

void Ciel::ok()
{
    if (platform::Trim(state::Project.SlabName).empty()) return;
    switch (mode_) {
    case Select:
        accept();
        break;
    case SaveAs:
        saveAsNewSlab();
        break;
    case Delete:
        deleteCurrentSlab();
        break;
    default:
        break;
    }
}

// Asks for a name until a copy is made, the user cancels, the name is empty or the source slab is
// gone. A duplicate or otherwise refused name gives a message and asks again.
void Ciel::saveAsNewSlab()
{
    const std::string source = state::Project.SlabName;
    for (;;) {
        bool accepted = false;
        // The name box takes no more characters than a new name may have.
        const QString typed =
            platform::ui::InputBox(GlobalText(17), ProgramTitle(), GlobalText(14), &accepted, this, NewNameLength);
        if (!accepted) return;
        const std::string name = platform::Trim(platform::FromUnicode(typed));
        const structure::SlabCopyResult r = structure::CopySlab(state::Project.Path, source, name);
        if (!r.sourceFound || r.name == structure::NameCheck::Empty) return;
        if (r.name == structure::NameCheck::Duplicate) {
            platform::ui::MsgBox(Prompt(prompts_, 16), platform::ui::OkOnly, QString(), this);
            continue;
        }
        if (r.name != structure::NameCheck::Ok) {
            platform::ui::MsgBox(Prompt(prompts_, 14), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
            continue;
        }
        if (r.newSlabNo == 0) {
            // The slab list could not be written: nothing was made.
            platform::ui::MsgBox(MessageLine(1149), platform::ui::OkOnly | platform::ui::Critical, ProgramTitle(), this);
            return;
        }
        state::Project.SlabNo = static_cast<int16_t>(r.newSlabNo);
        // Here the new slab has its number, so a failed write is a warning and the form goes on to
        // show the copy.
        if (!r.written) platform::ui::MsgBox(MessageLine(1150), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
        fillList();
        // The copy is taken to be the last live line, which holds as long as CopySlab adds it at
        // the end.
        selectLine(list_->count() - 1);
        return;
    }
}

void Ciel::deleteCurrentSlab()
{
    if (platform::Trim(state::Project.SlabName).empty()) return;
    // The question names the slab it deletes.
    if (platform::ui::MsgBox(GlobalText(31) + QStringLiteral("\n") + platform::ToUnicode(platform::Trim(state::Project.SlabName)),
                   platform::ui::OkCancel | platform::ui::Exclamation, ProgramTitle(), this) != platform::ui::AnsOk)
        return;
    // The slab is deleted by name; SlabNo plays no part in finding it.
    const structure::SlabDeleteResult r = structure::DeleteSlab(state::Project.Path, state::Project.SlabName);
    if (!r.found) {
        platform::ui::MsgBox(GlobalText(69), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
        return;
    }
    if (r.deletedNo > 0 && !r.written) {
        // The list could not be rewritten (the slab is still there), or a file of it or of a later slab could
        // not be removed or renumbered.
        const bool listKept = structure::FindSlab(structure::ReadSlabs(state::Project.Path), state::Project.SlabName) != 0;
        platform::ui::MsgBox(MessageLine(listKept ? 1151 : 1152), platform::ui::OkOnly | platform::ui::Critical, ProgramTitle(), this);
        // While the slab is still listed nothing on the form has changed. Otherwise the record is
        // gone, and the list must be refreshed below in spite of the failure.
        if (listKept) return;
    }
    if (!r.sheetsKept.empty()) platform::ui::MsgBox(MessageWithNames(1661, r.sheetsKept), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
    if (r.remaining == 0) {
        // Emptied by hand, since fillList would add its own message about a project without slabs.
        list_->clear();
        state::Project.SlabName = std::string(20, ' ');
        state::Project.SlabNo = 0;
        return;
    }
    // Zero matches no record, so fillList falls back to the first line and not to a slab that now
    // has the deleted one's number.
    state::Project.SlabNo = 0;
    fillList();
}

} // namespace structure::forms
