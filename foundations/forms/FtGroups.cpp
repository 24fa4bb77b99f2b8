/*
 * Runs the modal window in which a slab's footing groups are created, chosen, edited, designed and
 * deleted. The project's files hold the data: a panel fills its boxes from the chosen group's
 * record when it opens, and a save reads the record again first. selectedGroupNo_ carries the
 * chosen record number between commands, while panelsGroupNo_ tells whose data the open panels
 * show, so that choosing another group closes them. The constructor builds the widgets with the
 * panels hidden; prepare() must then succeed and fill the list before the window runs, which
 * START() sees to.
 */
#include "foundations/forms/FtGroups.h"

#include "BASEDLL/Formatting.h"
#include "columns/ColumnFiles.h"
#include "shell/CoveringHost.h"
#include "columns/ColumnShapes.h"
#include "columns/forms/SlcClGrp.h"
#include "details/FootingSection.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/FootingPictures.h"
#include "platform/Files.h"
#include <algorithm>
#include <cmath>
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "quantities/SteelQuantities.h"
#include "columns/ColumnLoads.h"
#include "structure/ElementLists.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "structure/forms/FtSeting.h"
#include "shell/forms/Opndiams.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTabWidget>
#include <QVBoxLayout>

using shell::LoadFormPrompts;
using shell::forms::GlobalText;

namespace foundations::forms {

using namespace foundations;

namespace {
constexpr int DesignDoneLine = 1444, QuantitiesDoneLine = 1445; // GNRL: what the status line says when done
constexpr int TypedMainDataLine = 1710;   // GNRL: typed main data would be replaced by the record (a question)
} // namespace

namespace {

constexpr int PromptStart = 1071;
constexpr int PromptCount = 70;
constexpr int ExtraPromptStart = 1283;   // the window's own further messages
constexpr int ExtraPromptCount = 6;
constexpr int MorePromptStart = 1440;    // ... and further headings
constexpr int MorePromptCount = 2;
constexpr int LayerPromptStart = 1292;   // ... and the combined bar table's layers (prompts 79, 80)
constexpr int LayerPromptCount = 2;

// The leading number of a box: blanks ignored, digits with at most one point; 0 when none.
float LeadingNumber(const QString& text)
{
    // "1 200" gives 1200 and "12.5.3" gives 12.5, since the scan stops at the second point. Empty
    // text, a lone point or a leading minus sign gives 0, so callers can't tell a blank box from a
    // typed zero.
    QString s = text;
    s.remove(' ');
    int i = 0;
    bool point = false;
    while (i < s.size() && (s[i].isDigit() || (s[i] == '.' && !point))) {
        if (s[i] == '.') point = true;
        ++i;
    }
    return s.left(i).toFloat();
}

// Seven significant digits hide the noise of a float widened to double: 0.1f shows as 0.1, and 40
// shows without decimals.
QString Plain(double v) { return QString::number(v, 'g', 7); }

// The DF the footing's drawing stands on, as the drawing takes it (DrawnNeckHeight): a linked neck group's own
// length, whose starter bars were designed for it, else the group's DF. The group's DF is a copy taken when the
// neck was linked and goes stale when the necks change. `fromNeck` tells whether a neck group gave it.
float DrawnDF(const FootingGroupRecord& g, bool& fromNeck)
{
    // The second slot is read for a combined footing alone; for the other types it keeps its
    // default and is not chosen below.
    details::FootingColumn col[2];
    const int columns = g.type() == 2 ? 2 : 1;
    for (int k = 0; k < columns; ++k) details::ReadFootingColumn(state::Project.Path, g, k + 1, col[k]);
    // A combined footing stands on its first linked column's neck.
    const details::FootingColumn& c = col[0].link > 0 || columns == 1 ? col[0] : col[1];
    // A link by itself is not enough: the neck's height must also be positive and finite before
    // the DF boxes are locked as coming from the neck.
    fromNeck = c.link > 0 && c.neckHeight > 0 && std::isfinite(c.neckHeight);
    return details::DrawnNeckHeight(c, g.FootingDF);
}

} // namespace

FtGroups::FtGroups(QWidget* parent) : QDialog(parent)
{
    setObjectName("FtGroups");
    setModal(true);
    // The texts must be loaded before any widget is made, because the labels, buttons and tabs
    // below take theirs through prompt().
    prompts_ = LoadFormPrompts("GNRL", PromptStart, PromptCount);
    // The extra blocks are appended in a fixed order, and that order gives their numbers: after 1
    // to 70 come 71 to 76, then 77 and 78, then 79 and 80. So prompt(73) is the third extra line,
    // 1285. Inserting a block earlier would shift the later captions.
    const state::PromptArray extra = LoadFormPrompts("GNRL", ExtraPromptStart, ExtraPromptCount);
    for (int i = 1; i <= ExtraPromptCount && i < static_cast<int>(extra.size()); ++i) prompts_.push_back(extra[i]);
    const state::PromptArray more = LoadFormPrompts("GNRL", MorePromptStart, MorePromptCount);
    for (int i = 1; i <= MorePromptCount && i < static_cast<int>(more.size()); ++i) prompts_.push_back(more[i]);
    const state::PromptArray layers = LoadFormPrompts("GNRL", LayerPromptStart, LayerPromptCount);
    for (int i = 1; i <= LayerPromptCount && i < static_cast<int>(layers.size()); ++i) prompts_.push_back(layers[i]);
    setWindowTitle(prompt(1));

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    left->addWidget(new QLabel(prompt(3), this));
    list_ = new QListWidget(this);
    list_->setObjectName("Grp_List");
    list_->installEventFilter(this);
    // Clearing the list or losing the current row reports -1, which must not count as a choice.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) selectGroup(r);
    });
    left->addWidget(list_);
    optNew_ = new QCheckBox(prompt(4), this);
    optNew_->setObjectName("optnew");
    // Uses clicked rather than toggled: setNewMode() sets this box itself, and a toggled signal
    // would call it again from inside.
    connect(optNew_, &QCheckBox::clicked, this, [this](bool on) { setNewMode(on); });
    left->addWidget(optNew_);
    nameFrame_ = new QWidget(this);
    auto* nf = new QVBoxLayout(nameFrame_);
    nf->addWidget(new QLabel(prompt(5), nameFrame_));
    newName_ = new QLineEdit(nameFrame_);
    newName_->setObjectName("NewGrpName");
    newName_->setMaxLength(20);
    newName_->installEventFilter(this);
    nf->addWidget(newName_);
    for (int i = 0; i < 5; ++i) {
        typeOpt_[i] = new QRadioButton(prompt(46 + i), nameFrame_);
        typeOpt_[i]->setObjectName(QString("TypeOpt%1").arg(i));
        // Also runs when showGroupState() ticks the option of the chosen group, so newGroupType_
        // follows the selection as well as the user's click. prepareFromNecks() reads it.
        connect(typeOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) newGroupType_ = i + 1;
        });
        nf->addWidget(typeOpt_[i]);
    }
    left->addWidget(nameFrame_);
    designed_ = new QCheckBox(prompt(7), this);
    designed_->setObjectName("DSGNCheck1");
    // This box and the next one only report the record's state. Ignoring mouse and focus keeps the
    // user from changing them without the greyed look of a disabled box.
    designed_->setAttribute(Qt::WA_TransparentForMouseEvents);
    designed_->setFocusPolicy(Qt::NoFocus);
    located_ = new QCheckBox(prompt(8), this);
    located_->setObjectName("LocatedChk");
    located_->setAttribute(Qt::WA_TransparentForMouseEvents);
    located_->setFocusPolicy(Qt::NoFocus);
    sheetName_ = new QLabel(this);
    sheetName_->setObjectName("ShtLbl2");
    left->addWidget(designed_);
    left->addWidget(located_);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(prompt(9), this));
    sheetRow->addWidget(sheetName_);
    left->addLayout(sheetRow);

    auto* cmds = new QGridLayout;
    left->addLayout(cmds);
    // Auto default is switched off because Enter in a dialog would otherwise press a button, while
    // here Enter moves between boxes or creates a group.
    auto button = [this](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto tick = [this](const char* name) {
        auto* c = new QCheckBox(prompt(15), this);
        c->setObjectName(name);
        return c;
    };
    cmds->addWidget(button(prompt(10), "CmdMainData", [this] { showMainData(); }), 0, 0);
    cmds->addWidget(button(prompt(11), "CmdSetting", [this] { openSettings(); }), 0, 1);
    cmds->addWidget(button(prompt(12), "CmdDsgn", [this] { design(); }), 1, 0);
    // Ticked, the command beside it works on all groups instead of the chosen one. The quantities
    // and delete commands have a tick of their own.
    cmds->addWidget(designAll_ = tick("DsgnAllChk"), 1, 1);
    cmds->addWidget(button(prompt(13), "CmdResults", [this] { showResults(); }), 2, 0);
    cmds->addWidget(button(prompt(14), "CmdSaveQnt", [this] { saveQuantities(); }), 3, 0);
    cmds->addWidget(quantitiesAll_ = tick("SvQntAllChk"), 3, 1);
    cmds->addWidget(button(GlobalText(38), "CmdDel", [this] { deleteGroups(); }), 4, 0);
    cmds->addWidget(deleteAll_ = tick("DelAllChk"), 4, 1);
    cmds->addWidget(button(prompt(2), "PrepFromGroupsCmd", [this] { prepareFromNecks(); }), 5, 0, 1, 2);
    cmds->addWidget(button(GlobalText(41), "exitm", [this] { done(0); }), 6, 0);
    // The line that says a command is done stands under the commands: beside the panels it would take their room.
    auto* doneLine = new QLabel(this);
    doneLine->setObjectName("DoneLbl");
    doneLine->setWordWrap(true);
    left->addWidget(doneLine);

    // The panels scroll when the screen is too small to show them whole.
    panelsArea_ = new QScrollArea(this);
    panelsArea_->setObjectName("PanelsArea");
    // Lets the host widget follow the width and height of the area; scroll bars appear once its
    // contents need more room than that.
    panelsArea_->setWidgetResizable(true);
    panelsArea_->setFrameShape(QFrame::NoFrame);
    panelsHost_ = new QWidget(panelsArea_);
    auto* panels = new QVBoxLayout(panelsHost_);
    panels->setContentsMargins(0, 0, 0, 0);
    panelsArea_->setWidget(panelsHost_);
    top->addWidget(panelsArea_, 1);
    // The main, results and description widgets must all exist before the first panel is shown:
    // showMainData() also fills the layer labels of the results page and borrows the column
    // description.
    buildMainPanel();
    buildColumnPanel();
    buildResultsPanel();
    buildColumnDescription();
    panels->addWidget(mainPanel_);
    panels->addWidget(columnPanel_);
    panels->addWidget(resultsPanel_);
    panels->addStretch();
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
    resize(900, 620);
}

// Numbers start at 1, slot 0 is not handed out, and a number outside the loaded range gives an
// empty text instead of reading past the array.
QString FtGroups::prompt(int i) const
{
    if (i < 1 || i >= static_cast<int>(prompts_.size())) return {};
    return platform::ToUnicode(prompts_[static_cast<std::size_t>(i)]);
}

void FtGroups::tell(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly, windowTitle(), this); }

// Makes a box that eventFilter() recognises by its "keys" property, which lists the characters it
// accepts. A box made without this helper gets neither the key check nor the select-all on entry.
QLineEdit* FtGroups::box(QWidget* parent, const char* name, const char* keys, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setProperty("keys", QString::fromLatin1(keys));
    // The longest text stops typing only: a value the window fills in may be longer.
    b->setProperty("longest", maxLength);
    b->installEventFilter(this);
    return b;
}

// Handles the keys of the list, the name box and the numeric boxes in one place. Returning true
// swallows the event; whatever isn't handled goes on to the dialog at the end.
bool FtGroups::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == newName_ && enter) {
            createGroup();
            return true;
        }
        if (watched == list_ && enter) {
            if (list_->currentRow() >= 0) selectGroup(list_->currentRow());
            return true;
        }
        if (watched == this && k->key() == Qt::Key_Escape) {
            done(0);
            return true;
        }
        const QVariant keys = watched->property("keys");
        // Keys that carry no text, such as the arrows, and Backspace skip the check and reach the
        // box, so moving and erasing still work.
        if (keys.isValid() && !k->text().isEmpty() && k->key() != Qt::Key_Backspace) {
            // The main data order is tried first, then the bar table's. Boxes in neither, such as
            // the column dimensions, pass the focus to the next widget; a main data box with no
            // successor keeps it.
            if (enter) {
                auto* from = qobject_cast<QLineEdit*>(watched);
                if (QLineEdit* next = nextMainBox(from)) next->setFocus();
                else if (QLineEdit* r = nextResultBox(from)) r->setFocus();
                else if (!mainBoxIndex(watched)) focusNextChild();
                return true;
            }
            const QString c = k->text().trimmed();
            // A space is let through and ignored when the box is read.
            if (!c.isEmpty() && !keys.toString().contains(c)) return true;
            auto* b = qobject_cast<QLineEdit*>(watched);
            const int longest = watched->property("longest").toInt();
            // Selected text is about to be replaced, so it doesn't count. In a full box of 5
            // characters with 2 selected, 5 - 2 = 3 is below the limit and the key goes through.
            if (b && longest > 0 && b->text().size() - b->selectedText().size() >= longest) return true;
        }
    }
    if (e->type() == QEvent::FocusIn && watched->property("keys").isValid()) {
        // The whole text is selected on entry, once the click that gave the focus has been handled.
        if (auto* b = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, b, [b] { b->selectAll(); });
    }
    // Only boxes that the results table marks with "diameter" open the bar list on a double click;
    // elsewhere the double click keeps its usual effect.
    if (e->type() == QEvent::MouseButtonDblClick && watched->property("diameter").toBool()) {
        if (auto* b = qobject_cast<QLineEdit*>(watched); b && b->isEnabled()) {
            pickDiameter(b);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Checks that a slab is chosen and that the slabs file has records, with a message for each
// failure. On success it fills the list; on failure the list is left alone and the window must not
// be run.
bool FtGroups::prepare()
{
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        platform::ui::MsgBox(GlobalText(78), platform::ui::OkOnly, windowTitle(), this);
        return false;
    }
    int16_t f = 0, len = 0, count = 0;
    // The file is opened just for its record count and closed at once, before either outcome.
    shell::OpenSlabsFile(f, state::Project.Path, len, count);
    platform::Close(f);
    if (count == 0) {
        platform::ui::MsgBox(GlobalText(70), platform::ui::OkOnly, windowTitle(), this);
        return false;
    }
    fillGroupList();
    return true;
}

// Blocks until the window is closed. After a refusal in prepare() it returns without showing
// anything.
void FtGroups::START()
{
    if (prepare()) exec();
}

void FtGroups::fillGroupList()
{
    // Clearing the list and setting its row would each signal a change and select a group halfway
    // through. Signals are held back and selectGroup(0) is called once the list is complete.
    const QSignalBlocker block(list_);
    list_->clear();
    const auto groups = ListLiveFootingGroups(state::Project.Path);
    // With no records at all the window goes straight to naming a new group. A file that has
    // records but yields no entries takes the other path and ends with an empty list and group
    // number 0.
    if (FootingGroupCount(state::Project.Path) == 0) {
        optNew_->setChecked(true);
        setNewMode(true);
        selectedGroupNo_ = 0;
        return;
    }
    // Stays set once groups have been found. Until then setNewMode() doesn't move the focus to the
    // name box.
    groupsListed_ = true;
    if (optNew_->isChecked()) {
        optNew_->setChecked(false);
        setNewMode(false);
    }
    for (const FootingGroupEntry& g : groups) {
        auto* item = new QListWidgetItem(platform::ToUnicode(g.name), list_);
        // The record number travels with the row. Commands take it from here and not from the
        // row's position, so the list may leave out records or order them differently.
        item->setData(Qt::UserRole, g.recordNo);
    }
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
        selectGroup(0);
    } else {
        selectedGroupNo_ = 0;
    }
}

// Copies the current row's record number into selectedGroupNo_. When it returns false the old
// number stays in place, so callers must stop and not go on with it.
bool FtGroups::getSelectedGroup()
{
    QListWidgetItem* item = list_->currentItem();
    if (list_->count() == 0 || !item) return false;
    selectedGroupNo_ = item->data(Qt::UserRole).toInt();
    return true;
}

// The common way to choose a group, used by the list's signal, by Enter, by the previous and next
// buttons and after a refresh. A row outside the list is ignored.
void FtGroups::selectGroup(int row)
{
    if (row < 0 || row >= list_->count()) return;
    // Moving the row here would signal and call this method a second time, so the signal is held
    // back.
    if (list_->currentRow() != row) {
        const QSignalBlocker block(list_);
        list_->setCurrentRow(row);
    }
    if (getSelectedGroup()) showGroupState();
    // The panels show one group: another group's open panel closes.
    if (selectedGroupNo_ != panelsGroupNo_) hidePanels();
}

// Hides without saving or asking; the text stays in the boxes until a panel is filled again.
void FtGroups::hidePanels()
{
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
}

// Enlarges the window for the panel just shown, then keeps it on the screen. It must run after the
// panel's show(), because a hidden panel adds nothing to the size measured here.
void FtGroups::fitToWorkArea()
{
    QScreen* sc = screen();
    if (!sc && workArea_.isNull()) return;
    // A work area set beforehand takes precedence over the one the screen reports.
    const QRect work = workArea_.isNull() ? sc->availableGeometry() : workArea_;
    // Window sizes exclude the frame and title bar but the work area must hold both, so their
    // share is taken off the maximum.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize most(work.width() - frame.width(), work.height() - frame.height());
    setMaximumSize(most);
    // What the open panel needs: the list column beside it, the panels' own size with room for a scroll bar.
    panelsHost_->adjustSize();
    const QSize inner = panelsHost_->sizeHint();
    const QMargins m = layout()->contentsMargins();
    const int bar = panelsArea_->verticalScrollBar()->sizeHint().width();
    // Whatever the panel area doesn't use belongs to the list side: a window of 900 with a panel
    // area of 620 keeps 280 for it.
    const int leftWidth = std::max(0, width() - panelsArea_->width());
    QSize want(leftWidth + inner.width() + bar, inner.height() + m.top() + m.bottom());
    // Grown first, limited last, so the screen wins. Wanting 1100 x 700 in a 900 x 620 window with
    // at most 1024 x 740 gives 1024 x 700, and a small panel doesn't shrink the window.
    want = want.expandedTo(size()).boundedTo(most);
    resize(want);
    // Kept within the work area.
    QRect g = frameGeometry();
    // The right and bottom edges are corrected before the left and top ones. If both can't fit,
    // the later corrections win and the title bar stays reachable.
    if (g.right() > work.right()) g.moveRight(work.right());
    if (g.bottom() > work.bottom()) g.moveBottom(work.bottom());
    if (g.left() < work.left()) g.moveLeft(work.left());
    if (g.top() < work.top()) g.moveTop(work.top());
    if (g.topLeft() != frameGeometry().topLeft()) move(g.topLeft());
}

// Refreshes the designed and located ticks, the sheet name and the type option from the record. If
// the record can't be read, the earlier state stays on display.
void FtGroups::showGroupState()
{
    FootingGroupRecord g;
    if (!ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    newGroupType_ = g.type();
    designed_->setChecked(g.DesignedFlag == -1);
    located_->setChecked(g.LocatedFlag != 0);
    sheetName_->setText(g.LocatedFlag != 0 ? platform::ToUnicode(platform::Trim(g.SheetName)) : QString());
    // A type outside 1 to 5 has no option to tick, so the previous tick remains.
    if (newGroupType_ >= 1 && newGroupType_ <= 5) typeOpt_[static_cast<std::size_t>(newGroupType_ - 1)]->setChecked(true);
}

// Turns the naming of a new group on or off. Turning it on proposes a name, turning it off empties
// the name box.
void FtGroups::setNewMode(bool on)
{
    // Needed for calls from code; after a user's click the box already agrees.
    if (optNew_->isChecked() != on) optNew_->setChecked(on);
    nameFrame_->setEnabled(on);
    newName_->setEnabled(on);
    // The last two types are listed but stay disabled, so only the first three can be picked for a
    // new group.
    for (int i = 0; i < 5; ++i) typeOpt_[i]->setEnabled(on && i < 3);
    if (on) {
        // The proposal is built from the last listed group alone, passed with its record number
        // and an empty name. An empty list passes nothing.
        std::vector<FootingGroupEntry> shown;
        if (list_->count() > 0) shown.push_back({list_->item(list_->count() - 1)->data(Qt::UserRole).toInt(), {}});
        newName_->setText(QString::fromStdString(ProposedFootingGroupName(shown)));
        if (groupsListed_) newName_->setFocus();
    } else {
        newName_->clear();
    }
}

// Runs on Enter in the name box. Without new-group mode or with a blank name it does nothing;
// refusals are told and leave the typed name in place for correction.
void FtGroups::createGroup()
{
    if (!optNew_->isChecked() || newName_->text().trimmed().isEmpty()) return;
    int type = 0;
    for (int i = 0; i < 5; ++i)
        if (typeOpt_[i]->isChecked()) {
            type = i + 1;
            break;
        }
    // Every status but Created returns from the switch, so the refresh below runs only when a
    // record was written. If no type is ticked, 0 is passed.
    const NewFootingResult r = NewFootingGroup(state::Project.Path, state::Program.GeneralPath(), platform::FromUnicode(newName_->text()), type);
    switch (r.status) {
    case NewFootingStatus::Empty: return;
    case NewFootingStatus::Duplicate: tell(prompt(39)); return;
    case NewFootingStatus::BadName: tell(prompt(75)); return;
    case NewFootingStatus::WriteFailed: tell(GlobalText(11)); return;
    case NewFootingStatus::Created: break;
    }
    // The refresh leaves new-group mode and selects the first row, so the new group is then looked
    // up by its record number.
    fillGroupList();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toInt() == r.recordNo) selectGroup(i);
    // New-group mode comes back on, with the next proposed name, so that several groups can be
    // entered in a row.
    optNew_->setChecked(true);
    setNewMode(true);
}

// Asks before deleting, and Cancel leaves everything as it was. The caption of the all box loses
// its shortcut mark before it is used in the question.
void FtGroups::deleteGroups()
{
    if (list_->count() == 0) return;
    // The question names what it deletes: the chosen group, or all of them.
    const QString what = deleteAll_->isChecked() ? deleteAll_->text().remove(QLatin1Char('&'))
                         : list_->currentItem()     ? list_->currentItem()->text().trimmed()
                                                    : QString();
    if (platform::ui::MsgBox(GlobalText(31) + (what.isEmpty() ? QString() : QStringLiteral("\n") + what), platform::ui::OkCancel | platform::ui::Exclamation,
                   QString::fromStdString(state::Program.Title), this) != platform::ui::AnsOk)
        return;
    if (deleteAll_->isChecked()) {
        if (!DeleteAllFootingGroups(state::Project.Path)) tell(GlobalText(11));
    } else {
        if (!getSelectedGroup()) return;
        if (!DeleteFootingGroupAt(state::Project.Path, selectedGroupNo_)) tell(GlobalText(11));
    }
    // Hidden here because the refresh can't be relied on for it: with no group left, selectGroup()
    // isn't run and a panel of a deleted group would stay open.
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
    fillGroupList();
}

// Builds the footing groups from the slab's neck groups in place of the existing ones. Without
// neck groups it says so and changes nothing; existing groups are given up only after the question
// is accepted.
void FtGroups::prepareFromNecks()
{
    std::string slab = state::Project.SlabName;
    int16_t count = 0;
    shell::ElementList necks;
    {
        int16_t f = 0, len = 0;
        shell::OpenColumnGroupsFile(f, state::Project.Path, slab, len, count, 1);
        platform::Close(f);
    }
    if (count == 0) {
        tell(prompt(55));
        return;
    }
    // Every group goes: ask first, as the delete does.
    if (FootingGroupCount(state::Project.Path) > 0 &&
        platform::ui::MsgBox(prompt(73), platform::ui::OkCancel | platform::ui::Exclamation, QString::fromStdString(state::Program.Title), this) != platform::ui::AnsOk)
        return;
    // The type handed over is the one last ticked or, failing that, the type of the group last
    // selected.
    const FootingPrepareResult r = PrepareFootingGroups(state::Project.Path, state::Program.GeneralPath(), newGroupType_);
    if (!r.ok) tell(GlobalText(11));
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
    // Also runs after a failure, so the list shows what the file now holds.
    fillGroupList();
}

// Opens the settings of the chosen group. If the parent isn't the main window, or its menu item
// isn't found, the title is left without the item's caption.
void FtGroups::openSettings()
{
    if (!getSelectedGroup()) return;
    structure::forms::FtSeting form(this);
    QString item;
    // The caption of the Foundation menu's settings item, as the menu gives it to the same form.
    if (auto* m = dynamic_cast<shell::forms::MainWindowHost*>(parentWidget()))
        if (QAction* a = m->menuItem(QStringLiteral("Menu5"), 0)) item = a->text().remove('&');
    form.setWindowTitle(GlobalText(22) + item);
    form.START(2, selectedGroupNo_);
}

// Designs the chosen group, or all of them when the box is ticked, and reports one result at the
// end.
void FtGroups::design()
{
    const bool all = designAll_->isChecked();
    if (!all && !getSelectedGroup()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string message;
    // The callback overwrites the text, so of several messages the last one is told.
    const FootingDriverResult r = DesignFootingGroups(all ? 1 : 0, selectedGroupNo_,
                                                      [&](const std::string& t) { message = t; });
    // Restored before any message box opens, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    // A message from the callback goes before the one in the result, and the done line appears
    // only when both are empty.
    if (!message.empty()) tell(platform::ToUnicode(message));
    else if (!r.message.empty()) tell(platform::ToUnicode(r.message));
    else shell::forms::TellDone(this, DesignDoneLine);
    // The design may have changed the record, so the designed tick is read again.
    if (list_->currentRow() >= 0) showGroupState();
}

// Saves the bar quantities of a range of record numbers: 1 to the record count for all groups, or
// the chosen number as both ends for a single one.
void FtGroups::saveQuantities()
{
    if (list_->count() == 0) return;
    int first = 1, last = FootingGroupCount(state::Project.Path);
    if (!quantitiesAll_->isChecked()) {
        if (!getSelectedGroup()) return;
        first = last = selectedGroupNo_;
    }
    FootingQuantitiesResult r;
    {
        // The inner block limits how long messages are sent to this window: the redirection ends
        // with the block, before the result is reported below.
        shell::ScopedMessages messages([this](const std::string& t) { tell(platform::ToUnicode(t)); });
        r = SaveFootingGroupsQuantities(state::Project.Path, first, last);
    }
    if (r.status == FootingQuantitiesStatus::NotDesigned)
        tell(prompt(41) + " " + QString::number(r.group));
    else if (r.status == FootingQuantitiesStatus::Failed)
        tell(prompt(74) + " " + QString::number(r.group));
    else
        shell::forms::TellDone(this, QuantitiesDoneLine);
}

// ---------------------------------------------------------------------------------------------------------------
// Main data

// A box shown or hidden with its label.
void FtGroups::setShown(QLineEdit* b, bool on)
{
    b->setVisible(on);
    // Labels are found through their buddy, so a box whose label has no buddy set would vanish and
    // leave its caption standing.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == b) l->setVisible(on);
}

// Builds a tab for each footing type, with the bearing, friction and command widgets beneath.
// Values are not filled in here but in showMainData().
void FtGroups::buildMainPanel()
{
    mainPanel_ = new QWidget(this);
    mainPanel_->setObjectName("MainDataPnl");
    auto* v = new QVBoxLayout(mainPanel_);
    v->addWidget(new QLabel(prompt(10), mainPanel_));
    mainName_ = new QLabel(mainPanel_);
    mainName_->setObjectName("GrpNameLbl2");
    v->addWidget(mainName_);
    mainTabs_ = new QTabWidget(mainPanel_);
    mainTabs_->setObjectName("SSTab1");
    auto* mainRow = new QHBoxLayout;
    v->addLayout(mainRow);
    mainRow->addWidget(mainTabs_, 1);
    mainPicture_ = picture(mainPanel_, "ImagePic", "ImagePicCol1", "ImagePicCol2", mainIcon1_, mainIcon2_);
    mainRow->addWidget(mainPicture_, 0, Qt::AlignTop);
    const char* num = "0123456789";
    const char* real = ".0123456789";
    struct Field {
        int index;
        QString label;
        const char* keys;
        int longest;
    };
    // Makes a page from a field list. The index decides the array slot and the object name, while
    // the position in the list decides the row, so the isolated page shows 1, 2, 11, 12 and then
    // 4. Slots without a field stay null, as 0 does on all pages and 3 on the pile page.
    auto page = [&](const char* prefix, std::array<QLineEdit*, 13>& boxes, const std::vector<Field>& fields) {
        auto* w = new QWidget(mainTabs_);
        auto* g = new QGridLayout(w);
        int row = 0;
        for (const Field& f : fields) {
            boxes[static_cast<std::size_t>(f.index)] =
                box(w, QString("%1%2").arg(prefix).arg(f.index).toLatin1().constData(), f.keys, f.longest);
            auto* label = new QLabel(f.label, w);
            label->setBuddy(boxes[static_cast<std::size_t>(f.index)]);
            g->addWidget(label, row, 0);
            g->addWidget(boxes[static_cast<std::size_t>(f.index)], row, 1);
            ++row;
        }
        return w;
    };
    QWidget* isoPage = page("IsoTxt", iso_,
                            {{1, prompt(19), num, 5}, {2, prompt(21), real, 8}, {11, prompt(23), real, 5},
                             {12, prompt(38), real, 5}, {4, "DF :", real, 5}, {5, "H  :", real, 5},
                             {6, "A  :", real, 5}, {7, "B  :", real, 5}, {8, "d  :", real, 5}, {9, "Cx :", real, 5},
                             {10, "Cy :", real, 5}});
    loadTypeChk_ = new QCheckBox(prompt(37), isoPage);
    loadTypeChk_->setObjectName("LoadTypeChk");
    // The eleven fields above take rows 0 to 10; adding a field means moving this box down.
    static_cast<QGridLayout*>(isoPage->layout())->addWidget(loadTypeChk_, 11, 0, 1, 2);
    // Reacts to toggled, so the Cx and Cy boxes follow the tick when code sets it from a record as
    // well as when the user clicks.
    connect(loadTypeChk_, &QCheckBox::toggled, this, [this](bool on) {
        setShown(iso_[9], on);
        setShown(iso_[10], on);
    });
    QWidget* combPage = page("CombTxt", comb_,
                             {{1, prompt(19), num, 5}, {2, prompt(21) + " (1)", real, 8},
                              {3, prompt(21) + " (2)", real, 8}, {9, "Cx (1)", real, 5}, {10, "Cx (2)", real, 5},
                              {4, "DF :", real, 5}, {5, "H  :", real, 5}, {6, "A  :", real, 5}, {7, "B  :", real, 5},
                              {8, "d  :", real, 5}, {11, "Cy (1)", real, 5}, {12, "Cy (2)", real, 5}});
    comb_[11]->setEnabled(false);
    comb_[12]->setEnabled(false);
    setShown(comb_[11], false);   // the Cy row is kept but never shown
    setShown(comb_[12], false);
    QWidget* pilePage = page("PileTxt", pile_,
                             {{1, prompt(19), num, 5}, {2, prompt(21), real, 8}, {5, "d  :", real, 5},
                              {4, "DF :", real, 5}, {6, "L  :", real, 7}, {7, "H  :", real, 5}, {8, "B  :", real, 5}});
    mainTabs_->addTab(isoPage, prompt(46));
    mainTabs_->addTab(combPage, prompt(47));
    mainTabs_->addTab(pilePage, prompt(48));
    // Types 4 and 5 have no fields, but their empty pages keep the rule that a type's tab is its
    // number minus one.
    mainTabs_->addTab(new QWidget(mainTabs_), prompt(49));
    mainTabs_->addTab(new QWidget(mainTabs_), prompt(50));

    auto* bc = new QGridLayout;
    v->addLayout(bc);
    // Both boxes stand outside the tabs because they belong to the group's settings and serve all
    // types; friction is shown for piles only.
    bearing_ = box(mainPanel_, "GTxt0", real, 5);
    friction_ = box(mainPanel_, "GTxt1", real, 5);
    auto* bearingLabel = new QLabel(prompt(62) + " (" + prompt(61) + ")", mainPanel_);
    bearingLabel->setBuddy(bearing_);
    bc->addWidget(bearingLabel, 0, 0);
    bc->addWidget(bearing_, 0, 1);
    auto* frictionLabel = new QLabel(prompt(63), mainPanel_);
    frictionLabel->setBuddy(friction_);
    bc->addWidget(frictionLabel, 1, 0);
    bc->addWidget(friction_, 1, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    auto add = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, mainPanel_);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    add(GlobalText(37), "SvMainData", [this] { saveMainData(); });
    add(prompt(16), "CmdMovGrpData1", [this] { moveMainData(1); });
    add(prompt(17), "CmdMovGrpData2", [this] { moveMainData(2); });
    add(prompt(51), "CmdColData1", [this] { showColumnData(1); });
    colData2_ = add(prompt(52), "CmdColData2", [this] { showColumnData(2); });
    add(GlobalText(41), "ExitMainData", [this] { mainPanel_->hide(); });
}

// Fills the page of the group's type from its record and opens the panel. The order matters: the
// second column's widgets, the column descriptions and the boxes first, then the snapshot of what
// was shown, and the resizing last.
void FtGroups::showMainData()
{
    if (!getSelectedGroup()) return;
    FootingGroupRecord g;
    if (FootingGroupCount(state::Project.Path) == 0 || !ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    const int t = g.type();
    mainName_->setText(platform::ToUnicode(g.name()));
    for (int i = 0; i < 5; ++i) mainTabs_->setTabVisible(i, i == t - 1);
    if (t >= 1 && t <= 5) mainTabs_->setCurrentIndex(t - 1);
    // Must run before describeColumn(): for a combined footing it shows all five values of column
    // 2, and describeColumn() then hides those the shape doesn't use.
    showSecondColumnControls(t);
    FootingPictureState pic;
    if (t == 1) pic = {1, describeColumn(g, t, 1), 0};
    else if (t == 2) {
        for (int i = 1; i <= 3; ++i) combLayers_[static_cast<std::size_t>(i)]->setText(QString::number(FootingBarLayers(g, i)));
        // Column 1 goes first so that its dimension count is up to date when column 2 decides
        // which shared letters to show.
        const int s1 = describeColumn(g, t, 1);
        pic = {2, s1, describeColumn(g, t, 2)};
    } else if (t == 3) {
        describeColumn(g, t, 1);   // the pile page has no column icon
        // A pile of type 1 has picture 3, type 2 has picture 6 and others have none.
        pic.picture = PileTypeOf(g) == 1 ? 3 : PileTypeOf(g) == 2 ? 6 : 0;
    }
    showPicture(mainPicture_, mainIcon1_, mainIcon2_, pic);
    placeColumnDescription(mainTabs_);
    bearing_->setText(Plain(g.Settings.BearingCapacity));
    friction_->setText(Plain(g.Settings.SurfaceFriction));
    setShown(friction_, t == 3);
    auto set = [](QLineEdit* b, double v) { b->setText(Plain(v)); };
    // The DF the drawing stands on; a linked neck group's length is changed in the neck group, so the box only
    // shows it then (saving stores it as the group's DF).
    bool dfFromNeck = false;
    const float df = DrawnDF(g, dfFromNeck);
    if (t == 1) {
        set(iso_[1], g.Repetitions);
        set(iso_[2], g.Pu);
        set(iso_[4], df);
        iso_[4]->setReadOnly(dfFromNeck);
        set(iso_[5], g.FootingH);
        set(iso_[6], g.FootingA);
        set(iso_[7], g.FootingB);
        set(iso_[8], g.Footingd);
        set(iso_[9], g.Cx1);
        set(iso_[10], g.Cy1);
        set(iso_[11], g.MuxPu2);
        set(iso_[12], g.Muy);
        // Changing the tick already shows or hides Cx and Cy, but an unchanged tick sends no
        // signal. The two calls below cover that case.
        loadTypeChk_->setChecked(g.LoadType != 1);
        setShown(iso_[9], g.LoadType != 1);
        setShown(iso_[10], g.LoadType != 1);
        // Length, width and d appear once the record has a length or a width, and they can't be
        // typed over here.
        const bool dims = g.FootingA != 0 || g.FootingB != 0;
        for (int i = 6; i <= 8; ++i) setShown(iso_[i], dims);
        for (int i = 6; i <= 8; ++i) iso_[i]->setReadOnly(true);
    } else if (t == 2) {
        // The position in this array is the number of the box, so its order must match the field
        // list of the combined page. MuxPu2 holds the second column's load here; on the isolated
        // page the same field fills box 11.
        const float v[13] = {0, float(g.Repetitions), g.Pu, g.MuxPu2, df, g.FootingH, g.FootingA, g.FootingB,
                             g.Footingd, g.Cx1, g.Cx2, g.Cy1, g.Cy2};
        for (int i = 1; i <= 12; ++i) set(comb_[i], v[i]);
        comb_[4]->setReadOnly(dfFromNeck);
        const bool dims = g.FootingA != 0 || g.FootingB != 0;
        for (int i = 6; i <= 8; ++i) {
            setShown(comb_[i], dims);
            comb_[i]->setReadOnly(true);
        }
    } else if (t == 3) {
        const int q = PileTypeOf(g);
        set(pile_[1], g.Repetitions);
        set(pile_[2], g.Pu);
        set(pile_[4], df);
        pile_[4]->setReadOnly(dfFromNeck);
        set(pile_[5], g.Footingd);
        set(pile_[6], g.FootingA);
        set(pile_[7], g.FootingH);
        set(pile_[8], g.FootingB);
        // The pile length appears once it is known. The cap's depth and width also need pile type
        // 1, the type with a cap.
        setShown(pile_[6], g.FootingA != 0);
        setShown(pile_[7], q == 1 && g.FootingA != 0);
        setShown(pile_[8], q == 1 && g.FootingA != 0);
    }
    // Taken after the last box is filled; any earlier and the window's own values would count as
    // typed by the user.
    noteMainShown();
    // The main and results panels take turns. The column panel isn't touched, so it can stay open
    // beside the main data.
    resultsPanel_->hide();
    panelsGroupNo_ = selectedGroupNo_;
    mainPanel_->show();
    fitToWorkArea();
}

// Remembers the text of the main data boxes as the state to compare with. showMainData() calls it
// after filling them, saveMainData() after a successful save.
void FtGroups::noteMainShown()
{
    shownMain_.clear();
    // Slots for which a page has no box are null and must be skipped.
    for (const auto* page : {&iso_, &comb_, &pile_})
        for (const QLineEdit* b : *page)
            if (b) shownMain_[b] = b->text();
    for (const QLineEdit* b : {bearing_, friction_}) shownMain_[b] = b->text();
}

// Names the visible boxes whose text differs from the snapshot. The comparison is on text, so
// changing 40 to 40.0 counts as typed even though the number is the same.
QStringList FtGroups::typedMainFields() const
{
    QStringList typed;
    // With the panel closed nothing counts as typed, whatever text its boxes still hold.
    if (!mainPanel_->isVisible()) return typed;
    const int page = mainTabs_->currentIndex();
    const std::array<QLineEdit*, 13>* boxes = page == 0 ? &iso_ : page == 1 ? &comb_ : page == 2 ? &pile_ : nullptr;
    std::vector<const QLineEdit*> shown;
    if (boxes)
        for (const QLineEdit* b : *boxes)
            if (b && !b->isHidden()) shown.push_back(b);
    shown.push_back(bearing_);
    if (!friction_->isHidden()) shown.push_back(friction_);
    // Named in the order the page shows them, top down.
    std::stable_sort(shown.begin(), shown.end(), [this](const QLineEdit* a, const QLineEdit* b) {
        return a->mapTo(mainPanel_, QPoint(0, 0)).y() < b->mapTo(mainPanel_, QPoint(0, 0)).y();
    });
    const QList<QLabel*> labels = mainPanel_->findChildren<QLabel*>();
    for (const QLineEdit* b : shown) {
        const auto was = shownMain_.find(b);
        if (was == shownMain_.end() || was->second == b->text()) continue;
        // The object name serves when no label belongs to the box. Colons and blanks at the end
        // are cut afterwards, so "DF :" is listed as "DF".
        QString name = QString::fromLatin1(b->objectName().toLatin1());
        for (const QLabel* l : labels)
            if (l->buddy() == b) name = l->text();
        while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
        typed << name.simplified();
    }
    return typed;
}

// Returns true when nothing was typed or the user agrees to lose it. Callers that show the record
// again ask here before they change anything, so that No leaves both the record and the boxes
// alone.
bool FtGroups::mayDiscardTypedMain()
{
    const QStringList typed = typedMainFields();
    if (typed.isEmpty()) return true;
    const QString text = platform::ToUnicode(platform::Trim(shell::PromptLine("GNRL", TypedMainDataLine))) + QStringLiteral("\n") +
                         typed.join(QStringLiteral(", "));
    // The second button, No, is the default, so a hasty Enter keeps the typed values.
    return platform::ui::MsgBox(text, platform::ui::YesNo | platform::ui::Question | platform::ui::DefaultButton2,
                                windowTitle(), this) == platform::ui::AnsYes;
}

// Collects the boxes of the group's type and hands them to SaveFootingMainData(), which judges
// them. The record is read here for its type alone; the boxes of the other pages hold older values
// and must not be used.
void FtGroups::saveMainData()
{
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    const int t = g.type();
    FootingMainData m;
    auto n = [](QLineEdit* b) { return LeadingNumber(b->text()); };
    m.bearing = n(bearing_);
    m.friction = n(friction_);
    if (t == 1) {
        m.repetitions = n(iso_[1]);
        m.Pu = n(iso_[2]);
        m.DF = n(iso_[4]);
        m.H = n(iso_[5]);
        m.A = n(iso_[6]);
        m.B = n(iso_[7]);
        m.d = n(iso_[8]);
        m.Cx1 = n(iso_[9]);
        m.Cy1 = n(iso_[10]);
        m.MuxPu2 = n(iso_[11]);
        m.Muy = n(iso_[12]);
        // The tick stands for a load type other than 1, the reverse of how showMainData() sets it.
        m.eccentric = loadTypeChk_->isChecked();
        // Tells the save whether the user could see the size boxes, since a hidden box still has
        // text that would read as a number.
        m.dimsShown = !iso_[6]->isHidden();
    } else if (t == 2) {
        m.repetitions = n(comb_[1]);
        m.Pu = n(comb_[2]);
        m.MuxPu2 = n(comb_[3]);
        m.DF = n(comb_[4]);
        m.H = n(comb_[5]);
        m.A = n(comb_[6]);
        m.B = n(comb_[7]);
        m.d = n(comb_[8]);
        m.Cx1 = n(comb_[9]);
        m.Cx2 = n(comb_[10]);
        m.Cy1 = n(comb_[11]);
        m.Cy2 = n(comb_[12]);
        m.dimsShown = !comb_[6]->isHidden();
    } else if (t == 3) {
        m.repetitions = n(pile_[1]);
        m.Pu = n(pile_[2]);
        m.DF = n(pile_[4]);
        m.d = n(pile_[5]);
        m.A = n(pile_[6]);
        m.H = n(pile_[7]);
        m.B = n(pile_[8]);
        m.dimsShown = !pile_[8]->isHidden();
    }
    switch (SaveFootingMainData(state::Project.Path, selectedGroupNo_, m)) {
    // The saved text becomes the new snapshot and no longer counts as typed. After a refusal the
    // old snapshot stays, so the entries are still asked about.
    case MainSaveStatus::Saved: noteMainShown(); break;
    case MainSaveStatus::Incomplete: tell(prompt(40)); break;
    case MainSaveStatus::NotSuitable: tell(prompt(71)); break;
    case MainSaveStatus::Cx1NotBelowCx2: tell(prompt(72)); break;
    case MainSaveStatus::Failed: tell(GlobalText(11)); break;
    }
}

// Goes to the previous group for 1 and to the next for 2, and does nothing at either end of the
// list. Choosing the other group closes the panels, and showMainData() opens this one again with
// the new values.
void FtGroups::moveMainData(int d)
{
    const int row = list_->currentRow();
    if (d == 1 && row > 0) selectGroup(row - 1);
    else if (d == 2 && row >= 0 && row < list_->count() - 1) selectGroup(row + 1);
    else return;
    showMainData();
}

// The page (1..3) and index of a main data box, or 0 when it is not one; GTxt(0) and GTxt(1) are -1 and -2.
int FtGroups::mainBoxIndex(QObject* w) const
{
    if (w == bearing_) return -1;
    if (w == friction_) return -2;
    // The same number is returned for all three pages, so callers must take the page from the
    // current tab.
    for (int i = 1; i <= 12; ++i)
        if (w == iso_[i] || w == comb_[i] || w == pile_[i]) return i;
    return 0;
}

// Enter in a main data box: the next box of the page's order (boxes hidden or disabled are passed over).
QLineEdit* FtGroups::nextMainBox(QLineEdit* from) const
{
    const int i = mainBoxIndex(from);
    if (i == 0) return nullptr;
    const int page = mainTabs_->currentIndex() + 1;
    // Tests isHidden() and the enabled state, so a box switched off on its own is passed over, and
    // null slots are turned down as well.
    auto usable = [](QLineEdit* b) { return b && !b->isHidden() && b->isEnabled(); };
    auto first = [&]() -> QLineEdit* { return page == 1 ? iso_[1] : page == 2 ? comb_[1] : page == 3 ? pile_[1] : nullptr; };
    // Bearing leads to friction where that is shown, otherwise back to the top of the page;
    // friction leads there too, which closes the round.
    if (i == -1) return usable(friction_) ? friction_ : first();
    if (i == -2) return first();
    // The full round on this page is 1, 2, 11, 12, 4, 5, 6, 7, 8, 9, 10 and then bearing. Without
    // sizes, 5 goes on to 9, or to bearing when the load isn't eccentric.
    if (page == 1) {
        switch (i) {
        case 2: return iso_[11];
        case 12: return iso_[4];
        case 5: return usable(iso_[6]) ? iso_[6] : usable(iso_[9]) ? iso_[9] : bearing_;
        case 8: return usable(iso_[9]) ? iso_[9] : bearing_;
        case 10: return bearing_;
        default: return i < 12 ? iso_[static_cast<std::size_t>(i + 1)] : nullptr;
        }
    }
    // The round here is 1, 2, 3, 9, 10, 4, 5, 6, 7, 8 and then bearing. Boxes 11 and 12 are
    // disabled, so 10 goes on to 4, and without sizes 5 goes to bearing.
    if (page == 2) {
        switch (i) {
        case 3: return comb_[9];
        case 10: return usable(comb_[11]) ? comb_[11] : comb_[4];
        case 12: return comb_[4];
        case 5: return usable(comb_[6]) ? comb_[6] : bearing_;
        case 8: return bearing_;
        default: return i < 12 ? comb_[static_cast<std::size_t>(i + 1)] : nullptr;
        }
    }
    if (page == 3) {
        if (i == 8) return pile_[1];
        // Looks for the next usable box up to 8, leaving out 3, which this page doesn't have. With
        // the cap boxes hidden, Enter in 6 finds none and the focus stays.
        for (int k = i + 1; k <= i + 6 && k <= 8; ++k)
            if (k != 3 && usable(pile_[static_cast<std::size_t>(k)])) return pile_[static_cast<std::size_t>(k)];
        return from;   // the focus stays
    }
    return from;
}

// ---------------------------------------------------------------------------------------------------------------
// Column data

void FtGroups::buildColumnPanel()
{
    // One panel serves both columns of a group. columnIndex_, set by showColumnData(), decides
    // which one its boxes and commands apply to.
    columnPanel_ = new QWidget(this);
    columnPanel_->setObjectName("ColsDataPnl");
    auto* g = new QGridLayout(columnPanel_);
    columnTitle_ = new QLabel(columnPanel_);
    columnTitle_->setObjectName("GrpNameLbl0");
    g->addWidget(columnTitle_, 0, 0, 1, 2);
    shapeBox_ = new QComboBox(columnPanel_);
    shapeBox_->setObjectName("TabStrip1");
    // Only the sections a footing is designed for: the designs refuse the others.
    for (int s = 1; s <= FootingColumnShapes; ++s)
        shapeBox_->addItem(QString::number(s) + " " + platform::ToUnicode(ColumnShapeName(s)));
    g->addWidget(shapeBox_, 1, 0, 1, 2);
    const char* letters = "abcde";
    for (int i = 0; i < 5; ++i) {
        dims_[i] = box(columnPanel_, QString("ShpTxt%1").arg(i + 1).toLatin1().constData(), ".0123456789", 7);
        g->addWidget(new QLabel(QString(QChar(letters[i])) + " (cm)", columnPanel_), 2 + i, 0);
        g->addWidget(dims_[i], 2 + i, 1);
    }
    // The list position plus one is the shape number, and as many boxes stay visible as that shape
    // has dimensions.
    connect(shapeBox_, &QComboBox::currentIndexChanged, this, [this](int idx) {
        const int n = ColumnShapeDimCount(idx + 1);
        for (int i = 0; i < 5; ++i) dims_[i]->setVisible(i < n);
    });
    auto* row = new QHBoxLayout;
    g->addLayout(row, 8, 0, 1, 2);
    auto add = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, columnPanel_);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    add(prompt(53), "CmdSlcClGrp", [this] { linkNeckGroup(); });
    add(prompt(54), "CmdClrClGrp", [this] { unlinkNeckGroup(); });
    saveColumn_ = add(GlobalText(37), "SvColsData", [this] { saveColumnData(); });
    add(GlobalText(41), "ExitColsData", [this] { columnPanel_->hide(); });
}

// Shows column 1 unless k is 2. A column linked to a neck group takes its section from there, so
// its boxes are locked and the save button is hidden.
void FtGroups::showColumnData(int k)
{
    columnIndex_ = k == 2 ? 2 : 1;
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    const std::size_t i = static_cast<std::size_t>(columnIndex_ - 1);
    const bool linked = g.NeckGroupNos[i] != 0;
    const ColumnSection c = ReadColumnShape(state::Project.Path, g, columnIndex_);
    columnTitle_->setText(platform::ToUnicode(g.name()) + QString(" (%1)").arg(columnIndex_) +
                          (linked ? QString(" - %1").arg(g.NeckGroupNos[i]) : QString()));
    // A stored section the list does not offer selects nothing: it must be chosen again before it is saved.
    const int shape = c.shape == 0 ? 1 : c.shape;
    shapeBox_->setCurrentIndex(shape <= FootingColumnShapes ? shape - 1 : -1);
    const int n = ColumnShapeDimCount(shape);
    // Visibility is set here as well, because choosing the shape that was already chosen sends no
    // signal. The five texts are all written, so a shape with more dimensions shows the stored
    // values.
    for (int d = 0; d < 5; ++d) {
        dims_[d]->setText(Plain(c.dims[d]));
        dims_[d]->setVisible(d < n);
        dims_[d]->setEnabled(!linked);
    }
    shapeBox_->setEnabled(!linked);
    saveColumn_->setVisible(!linked);
    resultsPanel_->hide();
    panelsGroupNo_ = selectedGroupNo_;
    columnPanel_->show();
    fitToWorkArea();
}

// Stores the typed section in the group's own fields after checking it. Dimensions that don't pass
// are told and the panel stays open.
void FtGroups::saveColumnData()
{
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    const std::size_t i = static_cast<std::size_t>(columnIndex_ - 1);
    // The record may have gained a link since the panel was filled; the neck group's section then
    // applies and the typed one is dropped.
    if (g.NeckGroupNos[i] > 0) {
        columnPanel_->hide();
        return;
    }
    const int s = shapeBox_->currentIndex() + 1;
    const int n = ColumnShapeDimCount(s);
    // The check counts dimensions from 1, so slot 0 is left at zero and box k - 1 goes into slot
    // k.
    std::array<float, 6> d{};
    for (int k = 1; k <= n && k <= 5; ++k) d[static_cast<std::size_t>(k)] = LeadingNumber(dims_[k - 1]->text());
    int16_t err = 0;
    columns::ChkSectionDims(static_cast<int16_t>(s), d, err);
    if (err != 0) {
        tell(prompt(40));
        return;
    }
    g.ColumnShapes[i] = static_cast<int16_t>(s);
    // Only the dimensions the shape uses are replaced: with two of them, A and B change while C, D
    // and E keep their stored values.
    float* fields[5] = {&g.ColumnDimA[i], &g.ColumnDimB[i], &g.ColumnDimC[i], &g.ColumnDimD[i], &g.ColumnDimE[i]};
    for (int k = 1; k <= n && k <= 5; ++k) *fields[k - 1] = d[static_cast<std::size_t>(k)];
    if (!WriteFootingGroup(state::Project.Path, selectedGroupNo_, g)) tell(GlobalText(11));
    showColumnOnMainPage(g, columnIndex_);
    columnPanel_->hide();
}

// The main page's description and icon of column k after its section changed; typed boxes are left alone.
void FtGroups::showColumnOnMainPage(const FootingGroupRecord& g, int k)
{
    // Works from the record passed in and doesn't refill the page, so unsaved entries in the main
    // data boxes survive a change of section.
    const int t = g.type();
    if (t < 1 || t > 3 || (k == 2 && t != 2)) return;
    const int shape = describeColumn(g, t, k);
    // The current picture and icon shapes are read back from the properties that showPicture() and
    // PlaceIcon() leave on the labels. That way the other column keeps its icon.
    FootingPictureState pic{mainPicture_->property("picture").toInt(), mainIcon1_->property("shape").toInt(),
                            mainIcon2_->property("shape").toInt()};
    (k == 1 ? pic.shape1 : pic.shape2) = t == 3 ? 0 : shape;
    showPicture(mainPicture_, mainIcon1_, mainIcon2_, pic);
}

// Lets the user choose a neck group for the current column, then stores the link together with
// that neck's length and load. Cancelling changes no record, and the column panel is refreshed in
// either case.
void FtGroups::linkNeckGroup()
{
    std::string slab = state::Project.SlabName;
    int16_t count = 0;
    shell::ElementList necks;
    structure::ListColumnGroups(slab, count, necks, 1);
    if (count == 0 || selectedGroupNo_ < 1) return;
    // Linking shows the main page from the record again: values typed there and not saved are asked about first.
    if (!mayDiscardTypedMain()) return;
    constexpr int MaxOffered = 100;
    // More than 100 neck groups are cut to the first 100 and the user is told, so later ones can't
    // be linked from here.
    if (necks.size() > MaxOffered) {
        necks.resize(MaxOffered);
        tell(prompt(76));
    }
    // Positions from the chooser count from 1, so a dummy 0 fills the front: position 3 reads
    // offered[3], the record number of the third row.
    std::vector<int16_t> offered(1, 0);
    for (const shell::ElementRow& r : necks) offered.push_back(r.RecordNo);
    int16_t noItems = static_cast<int16_t>(necks.size());
    int16_t fileNo = 0, len = 0, recs = 0;
    // The file stays open while the chooser runs and is closed right after it, whether or not a
    // choice was made.
    shell::OpenColumnGroupsFile(fileNo, state::Project.Path, slab, len, recs, 1);
    int16_t mode = 1, position = 1, font = 0;
    std::string title;
    float scale = 0;
    const bool accepted = columns::forms::SlcClGrp::START(mode, fileNo, position, title, scale, font, noItems, offered, this);
    platform::Close(fileNo);
    if (accepted && position > 0 && position <= noItems) {
        const int r = offered[static_cast<std::size_t>(position)];
        // The groups are read afresh, and record r is element r - 1. The range check below keeps a
        // number that is no longer in the file from being used.
        const auto groups = columns::ReadGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}));
        FootingGroupRecord g;
        if (r >= 1 && r <= static_cast<int>(groups.size()) && ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) {
            const auto& neck = groups[static_cast<std::size_t>(r - 1)];
            g.NeckGroupNos[static_cast<std::size_t>(columnIndex_ - 1)] = static_cast<int16_t>(r);
            // A copy of the neck's length as it is now; drawings and boxes ask the linked neck
            // itself through DrawnDF().
            g.FootingDF = neck.Length;
            // In a combined footing the second column's load is kept in MuxPu2, so the load has to
            // follow the column being linked.
            if (g.type() == 2 && columnIndex_ == 2) g.MuxPu2 = neck.Pu;
            else g.Pu = neck.Pu;
            if (!WriteFootingGroup(state::Project.Path, selectedGroupNo_, g)) tell(GlobalText(11));
            if (mainPanel_->isVisible()) showMainData();
        }
    }
    showColumnData(columnIndex_);
}

// Removes the link and clears the column's own section, so the panel comes back unlocked, with
// shape 1 and zeros. The group's DF and load keep their values.
void FtGroups::unlinkNeckGroup()
{
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    if (!mayDiscardTypedMain()) return;
    const std::size_t i = static_cast<std::size_t>(columnIndex_ - 1);
    g.NeckGroupNos[i] = 0;
    g.ColumnShapes[i] = 0;
    g.ColumnDimA[i] = g.ColumnDimB[i] = g.ColumnDimC[i] = g.ColumnDimD[i] = g.ColumnDimE[i] = 0;
    if (!WriteFootingGroup(state::Project.Path, selectedGroupNo_, g)) tell(GlobalText(11));
    // Brings the description and icon up to date even when the boxes aren't refilled; the main
    // page is read again only if it is open.
    showColumnOnMainPage(g, columnIndex_);
    // The DF is the group's own again, to be typed.
    if (mainPanel_->isVisible()) showMainData();
    showColumnData(columnIndex_);
}

// ---------------------------------------------------------------------------------------------------------------
// Results

namespace {

// The columns of a results page's bar table: 2 isolated, 3 combined, 4 pile (the ties last).
int ResultColumns(int t) { return t == 1 ? 2 : t == 2 ? 3 : t == 3 ? 4 : 0; }

// A number in the field of a mask, cut to its decimals and right-aligned.
QString Masked(float v, const char* mask) { return platform::ToUnicode(basedll::FormatNumberByMask(basedll::Variant(v), mask)); }

} // namespace

// Builds a results page for each of the three designed types, from shared helpers for the bar
// table and the dimension rows. The array slots set here are the ones showResults(), saveResults()
// and nextResultBox() count on.
void FtGroups::buildResultsPanel()
{
    resultsPanel_ = new QWidget(this);
    resultsPanel_->setObjectName("ResultsPnl");
    auto* v = new QVBoxLayout(resultsPanel_);
    v->addWidget(new QLabel(prompt(13), resultsPanel_));
    resultsName_ = new QLabel(resultsPanel_);
    resultsName_->setObjectName("GrpNameLbl1");
    v->addWidget(resultsName_);
    resultsTabs_ = new QTabWidget(resultsPanel_);
    resultsTabs_->setObjectName("SSTabRslt");
    v->addWidget(resultsTabs_, 1);

    auto named = [](QLabel* l, const QString& name) {
        l->setObjectName(name);
        l->setMinimumWidth(48);
        return l;
    };
    auto value = [&](QWidget* page, const char* prefix, int i) { return named(new QLabel(page), QString("%1%2").arg(prefix).arg(i)); };

    // The bar table of a page: headings over its columns, six rows of boxes.
    const char* rowKeys[6] = {"0123456789", "0123456789", "0123456789", ".0123456789", "12", "0123456789"};
    // Taken together, these arrays describe the six table rows: mark, quantity, diameter, length,
    // steel type and spacing. Moving a row means changing all three and the row numbers used in
    // showResults() and saveResults().
    const int rowLongest[6] = {4, 3, 5, 7, 1, 7};
    const int rowPrompt[6] = {29, 30, 32, 33, 31, 34};
    auto barTable = [&](QWidget* page, QGridLayout* g, int row, int t, const QStringList& headings) {
        const int n = ResultColumns(t);
        const char* prefix = t == 1 ? "RTxtIso" : t == 2 ? "RTxtComb" : "RTxtPile";
        auto& boxes = rtxt_[static_cast<std::size_t>(t - 1)];
        // Slot 0 stays null because the boxes are numbered from 1.
        boxes.assign(static_cast<std::size_t>(6 * n + 1), nullptr);
        g->addWidget(new QLabel(prompt(25), page), row, 0);
        for (int c = 0; c < n; ++c) g->addWidget(new QLabel(headings.value(c), page), row, c + 1, Qt::AlignCenter);
        for (int r = 0; r < 6; ++r) {
            // A combined footing's quantity is that of one layer: its Layers row below tells how many.
            g->addWidget(new QLabel(prompt(t == 2 && r == 1 ? 79 : rowPrompt[r]), page), row + 1 + r, 0);
            for (int c = 0; c < n; ++c) {
                // Numbers run along the rows. With three columns, the steel row (r = 4) starts at
                // 4 * 3 + 0 + 1 = 13.
                const int k = r * n + c + 1;
                QLineEdit* b = box(page, QString("%1%2").arg(prefix).arg(k).toLatin1().constData(), rowKeys[r],
                                   rowLongest[r]);
                b->setMaximumWidth(70);
                boxes[static_cast<std::size_t>(k)] = b;
                g->addWidget(b, row + 1 + r, c + 1);
                if (r == 0) b->setEnabled(false);   // the mark numbers come from the quantities
                if (r == 2) b->setProperty("diameter", true);
                // The steel type: one box decides on the isolated and combined pages.
                if (r == 4 && t != 3 && c > 0) b->hide();
            }
        }
    };
    // Lays out headings with a value under each, five to a row. labels gives the slot for the
    // heading at the same position, so both lists must have the same length; the pile page passes
    // its own, smaller array.
    auto dimensions = [&](QWidget* page, QGridLayout* g, const char* prefix, const QStringList& heads,
                          const std::vector<int>& labels, std::array<QLabel*, 16>* into, std::array<QLabel*, 9>* intoPile) {
        // Five values a row, each under its heading; returns the first free row.
        g->addWidget(new QLabel(prompt(78), page), 0, 0);
        for (int i = 0; i < heads.size(); ++i) {
            const int row = 2 * (i / 5);
            auto* head = new QLabel(heads[i], page);
            g->addWidget(head, row, i % 5 + 1, Qt::AlignCenter);
            QLabel* l = value(page, prefix, labels[static_cast<std::size_t>(i)]);
            if (into) (*into)[static_cast<std::size_t>(labels[static_cast<std::size_t>(i)])] = l;
            if (intoPile) (*intoPile)[static_cast<std::size_t>(labels[static_cast<std::size_t>(i)])] = l;
            // The value remembers its heading, so that both can be hidden together when a footing
            // has no such value.
            l->setProperty("heading", QVariant::fromValue<QObject*>(head));
            g->addWidget(l, row + 1, i % 5 + 1, Qt::AlignCenter);
        }
        // Each group of five takes two rows: 7 headings give 2 * (11 / 5) = 4, and 5 headings give
        // 2 * (9 / 5) = 2.
        return 2 * ((static_cast<int>(heads.size()) + 4) / 5);
    };

    // Isolated.
    {
        auto* page = new QWidget(resultsTabs_);
        auto* g = new QGridLayout(page);
        const int r0 = dimensions(page, g, "RLblIso", {"DF", "H", "A", "B", "d", "Cx", "Cy"}, {7, 8, 9, 10, 11, 12, 13}, &rLblIso_, nullptr);
        // The headings are kept because they are shown and hidden with the values, depending on
        // the load type.
        cxCyHeadings_ = {qobject_cast<QLabel*>(rLblIso_[12]->property("heading").value<QObject*>()),
                         qobject_cast<QLabel*>(rLblIso_[13]->property("heading").value<QObject*>())};
        cxCyHeadings_[0]->setObjectName("RMLblIso18");
        cxCyHeadings_[1]->setObjectName("RMLblIso19");
        lTypeChkIso_ = new QCheckBox(prompt(37), page);
        lTypeChkIso_->setObjectName("LTypeChkIso");
        lTypeChkIso_->setAttribute(Qt::WA_TransparentForMouseEvents);
        lTypeChkIso_->setFocusPolicy(Qt::NoFocus);
        g->addWidget(lTypeChkIso_, r0, 0, 1, 4);
        g->addWidget(new QLabel(prompt(36) + " (" + prompt(61) + ")", page), r0 + 1, 0);
        // The four stresses take slots 3 to 6, the moments 1 and 2, and the required steel 14 and
        // 15.
        for (int i = 1; i <= 4; ++i) {
            g->addWidget(new QLabel(QString::number(i), page), r0 + 1, i, Qt::AlignCenter);
            g->addWidget(rLblIso_[static_cast<std::size_t>(i + 2)] = value(page, "RLblIso", i + 2), r0 + 2, i, Qt::AlignCenter);
        }
        g->addWidget(new QLabel("X", page), r0 + 3, 1, Qt::AlignCenter);
        g->addWidget(new QLabel("Y", page), r0 + 3, 2, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(22), page), r0 + 4, 0);
        g->addWidget(rLblIso_[1] = value(page, "RLblIso", 1), r0 + 4, 1, Qt::AlignCenter);
        g->addWidget(rLblIso_[2] = value(page, "RLblIso", 2), r0 + 4, 2, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(45), page), r0 + 5, 0);
        g->addWidget(rLblIso_[14] = value(page, "RLblIso", 14), r0 + 5, 1, Qt::AlignCenter);
        g->addWidget(rLblIso_[15] = value(page, "RLblIso", 15), r0 + 5, 2, Qt::AlignCenter);
        barTable(page, g, r0 + 6, 1, {"X", "Y"});
        resultsTabs_->addTab(page, prompt(46));
    }
    // Combined.
    {
        auto* page = new QWidget(resultsTabs_);
        auto* g = new QGridLayout(page);
        const int r0 = dimensions(page, g, "RLblComb", {"DF", "H", "A", "B", "d", "Cx1", "Cy1", "Cx2", "Cy2"},
                   {4, 5, 6, 7, 8, 12, 13, 14, 15}, &rLblComb_, nullptr);
        g->addWidget(new QLabel(prompt(36) + " (" + prompt(61) + ")", page), r0, 0);
        for (int i = 1; i <= 4; ++i) {
            g->addWidget(new QLabel(QString::number(i), page), r0, i, Qt::AlignCenter);
            g->addWidget(rmLblComb_[static_cast<std::size_t>(i + 23)] = value(page, "RMLblComb", i + 23), r0 + 1, i,
                         Qt::AlignCenter);
        }
        g->addWidget(new QLabel("X", page), r0 + 2, 1, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(77), page), r0 + 2, 2, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(56), page), r0 + 2, 3, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(22), page), r0 + 3, 0);
        for (int i = 1; i <= 3; ++i) g->addWidget(rLblComb_[static_cast<std::size_t>(i)] = value(page, "RLblComb", i), r0 + 3, i, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(45), page), r0 + 4, 0);
        for (int i = 1; i <= 3; ++i)
            g->addWidget(rLblComb_[static_cast<std::size_t>(i + 8)] = value(page, "RLblComb", i + 8), r0 + 4, i, Qt::AlignCenter);
        barTable(page, g, r0 + 5, 2, {"X", prompt(77), prompt(56)});
        // The bar table starts at r0 + 5 and fills seven rows, its headings and six rows of boxes,
        // so r0 + 12 is the first free one.
        g->addWidget(new QLabel(prompt(80), page), r0 + 12, 0);
        for (int i = 1; i <= 3; ++i)
            g->addWidget(combLayers_[static_cast<std::size_t>(i)] = value(page, "RLblCombLayers", i), r0 + 12, i,
                         Qt::AlignCenter);
        resultsTabs_->addTab(page, prompt(47));
    }
    // Pile: no moments and no stresses.
    {
        auto* page = new QWidget(resultsTabs_);
        auto* g = new QGridLayout(page);
        const int r0 = dimensions(page, g, "RLblPile", {"DF", "H", "L", "B", "d"}, {4, 5, 6, 7, 8}, nullptr, &rLblPile_);
        // Slots 5 and 7 are the cap's depth and width; their headings disappear with them for a
        // pile without a cap.
        pileCapHeadings_ = {qobject_cast<QLabel*>(rLblPile_[5]->property("heading").value<QObject*>()),
                            qobject_cast<QLabel*>(rLblPile_[7]->property("heading").value<QObject*>())};
        g->addWidget(new QLabel(prompt(57), page), r0, 1, 1, 2, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(58), page), r0, 3, Qt::AlignCenter);
        g->addWidget(new QLabel("X", page), r0 + 1, 1, Qt::AlignCenter);
        g->addWidget(new QLabel("Y", page), r0 + 1, 2, Qt::AlignCenter);
        g->addWidget(new QLabel(prompt(45), page), r0 + 2, 0);
        for (int i = 1; i <= 3; ++i) g->addWidget(rLblPile_[static_cast<std::size_t>(i)] = value(page, "RLblPile", i), r0 + 2, i, Qt::AlignCenter);
        barTable(page, g, r0 + 3, 3, {"X", "Y", prompt(58), prompt(59)});
        resultsTabs_->addTab(page, prompt(48));
    }
    resultsTabs_->addTab(new QWidget(resultsTabs_), prompt(49));
    resultsTabs_->addTab(new QWidget(resultsTabs_), prompt(50));
    // The picture and the column description sit beside the table of every page.
    for (int i = 0; i < 5; ++i) {
        QWidget* page = resultsTabs_->widget(i);
        // The two empty pages get a grid too, because the cast below takes for granted that every
        // page has one.
        if (!page->layout()) new QGridLayout(page);
        auto* g = static_cast<QGridLayout*>(page->layout());
        // Spare width goes to the column right of the picture, which holds nothing, so the table
        // isn't pulled apart.
        g->setColumnStretch(7, 1);
    }
    resultsPicture_ = picture(resultsPanel_, "ImagePicRslt", "ImagePicCol1Rslt", "ImagePicCol2Rslt", resultsIcon1_,
                              resultsIcon2_);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    auto add = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, resultsPanel_);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    add(GlobalText(37), "SvResults", [this] { saveResults(); });
    add(prompt(16), "CmdMovGrpRes1", [this] { moveResults(1); });
    add(prompt(17), "CmdMovGrpRes2", [this] { moveResults(2); });
    add(GlobalText(41), "ExitResults", [this] { resultsPanel_->hide(); });
}

// Shows the results of the chosen group if it is designed. resultsShown_ is cleared first and set
// only past the checks, and moveResults() depends on it to know whether a panel was really shown.
void FtGroups::showResults()
{
    resultsShown_ = false;
    if (!getSelectedGroup()) return;
    FootingGroupRecord g;
    if (FootingGroupCount(state::Project.Path) == 0 || !ReadFootingGroup(state::Project.Path, selectedGroupNo_, g)) return;
    if (g.DesignedFlag != -1) {
        tell(prompt(41) + " (" + platform::ToUnicode(g.name()) + ")");
        return;
    }
    resultsShown_ = true;
    // Kept apart from the selection, so that saving goes to the group whose values are on display.
    resultsGroup_ = selectedGroupNo_;
    resultsName_->setText(platform::ToUnicode(g.name()));
    const int t = g.type();
    for (int i = 0; i < 5; ++i) resultsTabs_->setTabVisible(i, i == t - 1);
    if (t >= 1 && t <= 5) resultsTabs_->setCurrentIndex(t - 1);
    showSecondColumnControls(t);
    auto plain = [](QLabel* l, float v) { l->setText(Plain(v)); };
    auto masked = [](QLabel* l, float v) { l->setText(Masked(v, "###.##")); };
    // Empties the value and hides it together with the heading stored on it.
    auto noValue = [](QLabel* l) {
        l->clear();
        l->hide();
        if (auto* h = qobject_cast<QLabel*>(l->property("heading").value<QObject*>())) h->hide();
    };
    FootingPictureState pic;
    bool dfFromNeck = false;   // the DF as the drawing takes it, as on the main page
    if (t == 1) {
        const float dims[4] = {DrawnDF(g, dfFromNeck), g.FootingH, g.FootingA, g.FootingB};
        for (int i = 0; i < 4; ++i) plain(rLblIso_[static_cast<std::size_t>(7 + i)], dims[i]);
        noValue(rLblIso_[11]);   // the design of a footing on soil gives no d
        const bool eccentric = g.LoadType != 1;
        rLblIso_[12]->setText(eccentric ? Plain(g.Cx1) : QString());
        rLblIso_[13]->setText(eccentric ? Plain(g.Cy1) : QString());
        lTypeChkIso_->setChecked(eccentric);
        // Values and headings change together; for a centric load the four labels disappear.
        for (QLabel* l : {rLblIso_[12], rLblIso_[13], cxCyHeadings_[0], cxCyHeadings_[1]}) l->setVisible(eccentric);
        for (int i = 0; i < 4; ++i) masked(rLblIso_[static_cast<std::size_t>(3 + i)], g.SoilStresses[static_cast<std::size_t>(i)]);
        masked(rLblIso_[1], g.MomentX);
        masked(rLblIso_[2], g.MomentY);
        masked(rLblIso_[14], g.AsRequired[0]);
        masked(rLblIso_[15], g.AsRequired[1]);
        pic = {1, describeColumn(g, t, 1), 0};
    } else if (t == 2) {
        const float dims[4] = {DrawnDF(g, dfFromNeck), g.FootingH, g.FootingA, g.FootingB};
        for (int i = 0; i < 4; ++i) plain(rLblComb_[static_cast<std::size_t>(4 + i)], dims[i]);
        noValue(rLblComb_[8]);
        plain(rLblComb_[12], g.Cx1);
        plain(rLblComb_[13], g.Cy1);
        plain(rLblComb_[14], g.Cx2);
        plain(rLblComb_[15], g.Cy2);
        for (int i = 0; i < 4; ++i)
            masked(rmLblComb_[static_cast<std::size_t>(24 + i)], g.SoilStresses[static_cast<std::size_t>(i)]);
        masked(rLblComb_[1], g.MomentX);
        masked(rLblComb_[2], g.MomentY);
        masked(rLblComb_[3], g.MomentYBetween);
        for (int i = 0; i < 3; ++i) masked(rLblComb_[static_cast<std::size_t>(9 + i)], g.AsRequired[static_cast<std::size_t>(i)]);
        for (int i = 1; i <= 3; ++i) combLayers_[static_cast<std::size_t>(i)]->setText(QString::number(FootingBarLayers(g, i)));
        const int s1 = describeColumn(g, t, 1);
        pic = {2, s1, describeColumn(g, t, 2)};
    } else if (t == 3) {
        const int p = PileTypeOf(g);
        plain(rLblPile_[4], DrawnDF(g, dfFromNeck));
        plain(rLblPile_[5], g.FootingH);
        rLblPile_[6]->setText(Masked(g.FootingA, "####.#"));
        plain(rLblPile_[7], g.FootingB);
        plain(rLblPile_[8], g.Footingd);
        // Only a pile of type 1 has a cap, so its depth, width and their headings are hidden
        // otherwise.
        for (QLabel* l : {rLblPile_[5], rLblPile_[7], pileCapHeadings_[0], pileCapHeadings_[1]}) l->setVisible(p == 1);
        for (int i = 0; i < 3; ++i)
            rLblPile_[static_cast<std::size_t>(1 + i)]->setText(Masked(g.AsRequired[static_cast<std::size_t>(i)], "###.##").trimmed());
        describeColumn(g, t, 1);   // the pile page has no column icon
        pic = {p == 1 ? 3 : p == 2 ? 6 : 0, 0, 0};
    }
    if (t >= 1 && t <= 3) {
        const int n = ResultColumns(t);
        const auto& b = rtxt_[static_cast<std::size_t>(t - 1)];
        // The same numbering as in the table's construction: row 1, column 0 of the pile page is
        // box 1 * 4 + 0 + 1 = 5.
        auto at = [&](int row, int c) { return b[static_cast<std::size_t>(row * n + c + 1)]; };
        for (int c = 0; c < n; ++c) {
            // The fourth pile column holds the ties, whose values come from the record's own tie
            // fields and not from the bar arrays.
            const bool tie = t == 3 && c == 3;
            at(0, c)->setText(QString::number(tie ? g.TieMarkNo : g.BarMarkNos[static_cast<std::size_t>(c)]));
            at(1, c)->setText(tie ? Plain(g.TieCount) : QString::number(FootingBarsPerLayer(g, c + 1)));
            at(2, c)->setText(Plain(tie ? g.TieDiameter : g.BarDiameters[static_cast<std::size_t>(c)]));
            at(3, c)->setText(Plain(tie ? g.TieLength : g.BarLengths[static_cast<std::size_t>(c)]));
            at(4, c)->setText(QString::number(tie ? g.TieSteelKind : g.BarSteelKind));
            at(5, c)->setText(Plain(tie ? g.TieSpacing : g.BarSpacings[static_cast<std::size_t>(c)]));
        }
    }
    showPicture(resultsPicture_, resultsIcon1_, resultsIcon2_, pic);
    placeColumnDescription(resultsTabs_);
    // Both other panels close, so the results stand alone and take the column description with
    // them.
    mainPanel_->hide();
    columnPanel_->hide();
    panelsGroupNo_ = selectedGroupNo_;
    resultsPanel_->show();
    fitToWorkArea();
}

// Sends the bar table back to the group on display. The record is read for its type, which fixes
// the table's width; types without a table are left alone.
void FtGroups::saveResults()
{
    FootingGroupRecord g;
    if (resultsGroup_ < 1 || !ReadFootingGroup(state::Project.Path, resultsGroup_, g)) return;
    const int t = g.type();
    if (t < 1 || t > 3) return;
    const int n = ResultColumns(t);
    const auto& b = rtxt_[static_cast<std::size_t>(t - 1)];
    auto at = [&](int row, int c) { return LeadingNumber(b[static_cast<std::size_t>(row * n + c + 1)]->text()); };
    FootingResultBars in;
    // Rows 1 to 5 are passed on. Row 0, the mark number, is not read, as the user can't change it.
    for (int c = 0; c < n; ++c) {
        const auto s = static_cast<std::size_t>(c);
        in.count[s] = at(1, c);
        in.diameter[s] = at(2, c);
        in.length[s] = at(3, c);
        in.steel[s] = at(4, c);
        in.spacing[s] = at(5, c);
    }
    if (!SaveFootingResults(state::Project.Path, resultsGroup_, in)) tell(GlobalText(11));
}

// Enter in a results box: the next box, except where the order steps over the hidden steel-type boxes or wraps
// from the last box to the first quantity.
QLineEdit* FtGroups::nextResultBox(QLineEdit* from) const
{
    // Finds the box among the three tables, which also tells the page. A box that is in none of
    // them gives null, and the caller then tries other rules.
    for (int t = 1; t <= 3; ++t) {
        const auto& b = rtxt_[static_cast<std::size_t>(t - 1)];
        for (std::size_t k = 1; k < b.size(); ++k) {
            if (b[k] != from) continue;
            struct Jump {
                int from, to;
            };
            // With two columns the steel row is 9 and a hidden 10, so 9 jumps to 11 and the last
            // box, 12, returns to 3. With three, 14 and 15 are hidden: 13 goes to 16 and 18 to 4.
            // The pile page hides none, so only 24 returns, to 5.
            const std::vector<Jump> jumps = t == 1   ? std::vector<Jump>{{9, 11}, {12, 3}}
                                            : t == 2 ? std::vector<Jump>{{13, 16}, {18, 4}}
                                                     : std::vector<Jump>{{24, 5}};
            int next = static_cast<int>(k) + 1;
            for (const Jump& j : jumps)
                if (j.from == static_cast<int>(k)) next = j.to;
            return next < static_cast<int>(b.size()) ? b[static_cast<std::size_t>(next)] : nullptr;
        }
    }
    return nullptr;
}

// Starts the bar list at the diameter now in the box. An accepted choice goes into the box alone;
// saveResults() is what stores it.
void FtGroups::pickDiameter(QLineEdit* b)
{
    const shell::forms::BarDiameterChoice c = shell::forms::PickBarDiameter(LeadingNumber(b->text()), this);
    if (c.accepted) b->setText(Plain(c.diameter));
}

// Steps to the neighbouring group's results, 1 for the previous and 2 for the next. A group that
// isn't designed gives a message, and the direction is then reversed to come back.
void FtGroups::moveResults(int d)
{
    const int start = list_->currentRow();
    // Example: row 1 is designed, row 2 isn't, and d is 2. The first turn selects row 2, which
    // shows nothing, so d becomes 1; the second turn selects row 1 again and its results reappear.
    for (int turn = 0; turn < 2; ++turn) {
        const int row = list_->currentRow();
        if (d == 1 && row > 0) selectGroup(row - 1);
        else if (d == 2 && row >= 0 && row < list_->count() - 1) selectGroup(row + 1);
        else return;
        showResults();
        if (resultsShown_) return;
        d = d == 1 ? 2 : 1;   // turn back once onto the group shown before
    }
    // Reached when neither turn showed results; the selection still ends where it began.
    if (list_->currentRow() != start && start >= 0) selectGroup(start);
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures and the column description

namespace {

// Where the column icons sit on a footing picture: the plan's columns, in the picture's 100 x 100 box.
constexpr double IsoColumn[2] = {50, 67};
constexpr double CombColumns[2][2] = {{26, 65}, {71, 65}};
// Picture positions are given in hundredths of this side, so changing it moves the icons along
// with the picture.
constexpr int PictureSide = 190;
constexpr QSize IconSize(40, 35);

// Puts a column icon centred on a picture position, or hides it for a shape of 0 or less. The
// shape is recorded in both cases, since showColumnOnMainPage() reads it back.
void PlaceIcon(QLabel* icon, int shape, const double at[2])
{
    if (shape <= 0) {
        icon->hide();
        icon->setProperty("shape", 0);
        return;
    }
    const double scale = PictureSide / 100.0;
    icon->setPixmap(QPixmap::fromImage(columns::ColumnShapePicture(shape, IconSize)));
    icon->setProperty("shape", shape);
    // The position is the icon's centre, so half its size comes off. For {26, 65} the point is
    // 49.4 and 123.5, and the 40 x 35 icon's corner lands at 29 and 106.
    icon->move(static_cast<int>(at[0] * scale - IconSize.width() / 2.0), static_cast<int>(at[1] * scale - IconSize.height() / 2.0));
    icon->show();
    icon->raise();
}

} // namespace

QLabel* FtGroups::picture(QWidget* parent, const char* name, const char* col1, const char* col2, QLabel*& icon1,
                          QLabel*& icon2)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(PictureSide, PictureSide);
    // The icons are children of the picture label, so their positions count from its corner and
    // they travel with it when it changes pages.
    icon1 = new QLabel(l);
    icon1->setObjectName(col1);
    icon1->setFixedSize(IconSize);
    icon1->setFrameShape(QFrame::Box);
    icon1->hide();
    icon2 = new QLabel(l);
    icon2->setObjectName(col2);
    icon2->setFixedSize(IconSize);
    icon2->setFrameShape(QFrame::Box);
    icon2->hide();
    return l;
}

// Sets the picture and its column icons together. The picture number is kept as a property for
// showColumnOnMainPage().
void FtGroups::showPicture(QLabel* picture, QLabel* icon1, QLabel* icon2, const FootingPictureState& s)
{
    picture->setPixmap(QPixmap::fromImage(FootingTypePicture(s.picture, QSize(PictureSide, PictureSide))));
    picture->setProperty("picture", s.picture);
    // Only the isolated and combined pictures, 1 and 2, carry icons. The first icon's place
    // depends on which of them is shown, and the second appears on the combined one alone.
    PlaceIcon(icon1, s.picture == 1 || s.picture == 2 ? s.shape1 : 0, s.picture == 2 ? CombColumns[0] : IsoColumn);
    PlaceIcon(icon2, s.picture == 2 ? s.shape2 : 0, CombColumns[1]);
}

// Builds one set of labels for both panels: a row of letters shared by the two columns, then a row
// of values for each column.
void FtGroups::buildColumnDescription()
{
    description_ = new QWidget(this);
    description_->setObjectName("FtClDescripPnl");
    auto* g = new QGridLayout(description_);
    g->setContentsMargins(0, 0, 0, 0);
    const char* letters = "abcde";
    for (int i = 1; i <= 5; ++i) {
        clShpLbl_[static_cast<std::size_t>(i)] = new QLabel(QString(QChar(letters[i - 1])), description_);
        g->addWidget(clShpLbl_[static_cast<std::size_t>(i)], 0, i, Qt::AlignCenter);
    }
    clShpLbl_[6] = new QLabel("(1)", description_);
    clShpLbl_[7] = new QLabel("(2)", description_);
    g->addWidget(clShpLbl_[6], 1, 0);
    g->addWidget(clShpLbl_[7], 2, 0);
    for (int i = 1; i <= 7; ++i) clShpLbl_[static_cast<std::size_t>(i)]->setObjectName(QString("ClShpLbl%1").arg(i));
    // Values 1 to 5 belong to column 1 and 6 to 10 to column 2. For i = 7 the grid place is row 2,
    // column 6 % 5 + 1 = 2, under the letter b.
    for (int i = 1; i <= 10; ++i) {
        auto* l = new QLabel(description_);
        l->setObjectName(QString("ClshpTxtLbl%1").arg(i));
        l->setMinimumWidth(36);
        l->setAlignment(Qt::AlignCenter);
        clShpTxtLbl_[static_cast<std::size_t>(i)] = l;
        g->addWidget(l, i <= 5 ? 1 : 2, (i - 1) % 5 + 1);
    }
    description_->hide();
}

// The row of column 2 exists only for a combined footing.
void FtGroups::showSecondColumnControls(int type)
{
    // Shows all five values of column 2 at once; the ones its shape doesn't use are hidden
    // afterwards by showColumnShapeLabels().
    const bool on = type == 2;
    colData2_->setVisible(on);
    clShpLbl_[7]->setVisible(on);
    for (int i = 6; i <= 10; ++i) clShpTxtLbl_[static_cast<std::size_t>(i)]->setVisible(on);
}

// The letters and values of the dimensions that column k's shape uses; a shape of 0 is shown (and returned) as 1.
int FtGroups::showColumnShapeLabels(int type, int k, int shape, const std::array<float, 5>& dims)
{
    // Offset into the value labels, so column 2 starts at 6. Only this column's values are cleared
    // below, but the letters are shared and hidden for both.
    const int o = k == 1 ? 0 : 5;
    if (shape == 0) shape = 1;
    for (int i = 1; i <= 5; ++i) {
        clShpLbl_[static_cast<std::size_t>(i)]->hide();
        clShpTxtLbl_[static_cast<std::size_t>(o + i)]->hide();
    }
    if (shape >= 1 && shape <= 7) {
        const int n = ColumnShapeDimCount(shape);
        for (int i = 1; i <= n; ++i) {
            clShpTxtLbl_[static_cast<std::size_t>(o + i)]->setText(Plain(dims[static_cast<std::size_t>(i - 1)]));
            clShpTxtLbl_[static_cast<std::size_t>(o + i)]->show();
            clShpLbl_[static_cast<std::size_t>(i)]->show();
        }
        // Remembered per column, because the shared letters depend on both counts. A shape outside
        // 1 to 7 leaves the earlier count standing.
        shownDimCounts_[static_cast<std::size_t>(k - 1)] = n;
    }
    // Describing column 2 has just hidden the letters of column 1. If column 1 uses 4 dimensions
    // and column 2 uses 2, the larger count brings a to d back.
    if (type == 2)
        for (int i = 1; i <= std::max(shownDimCounts_[0], shownDimCounts_[1]) && i <= 5; ++i)
            clShpLbl_[static_cast<std::size_t>(i)]->show();
    return shape;
}

// Column k of a group described (the linked neck group's section, else the group's own); returns the icon's shape.
int FtGroups::describeColumn(const FootingGroupRecord& g, int type, int k)
{
    // Goes through showColumnShapeLabels(), so it changes the labels as well as returning the
    // shape; the pile page calls it for the labels alone.
    const ColumnSection c = ReadColumnShape(state::Project.Path, g, k);
    std::array<float, 5> dims{};
    for (int i = 0; i < 5; ++i) dims[static_cast<std::size_t>(i)] = c.dims[static_cast<std::size_t>(i)];
    return showColumnShapeLabels(type, k, c.shape, dims);
}

// The description is lent to the active page of the panel being shown; the results page also takes its picture.
void FtGroups::placeColumnDescription(QTabWidget* tabs)
{
    // The current tab must be set beforehand, as both callers do, or the description would land on
    // another type's page.
    QWidget* page = tabs->currentWidget();
    if (!page) return;
    auto* g = qobject_cast<QGridLayout*>(page->layout());
    if (!g) g = new QGridLayout(page);
    // Far enough down to clear the longest page, whose last row is 16, and it also gives the
    // picture its span of rows 0 to 19.
    constexpr int Row = 20;
    if (tabs == resultsTabs_) {
        g->addWidget(resultsPicture_, 0, 6, Row, 1, Qt::AlignTop);
        resultsPicture_->show();
    }
    // Adding the widget moves it out of the page that held it before, so just one panel has it at
    // a time. It is shown again afterwards because changing parents hides a widget.
    g->addWidget(description_, Row, 0, 1, 6, Qt::AlignLeft);
    description_->show();
}

} // namespace foundations::forms
