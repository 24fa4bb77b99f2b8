/*
 * Edits the stored steel rows of one element in a dialog that swaps three panels: element choice,
 * row list and row fields. prepare() opens the store and fills the choice lists; mainOk() turns
 * the choices into element_, and fillRowList() reads that element's lines and keys into list_.
 * update() and newRow() fill the fields and set editKind_, which tells save() whether to change
 * the row of rowKey_ or to add one to element_. Leaving the fields reads the list again. done()
 * stores the list position and closes the store.
 */
#include "quantities/forms/SteelUpd.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "quantities/forms/SteelForms.h"
#include "state/Project.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/WindowState.h"

#include <QEvent>

#include <algorithm>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using shell::forms::GlobalText;

namespace quantities::forms {

using namespace quantities;

namespace {

constexpr int HelpContext = 71;

// The list lines and their headings are laid out by character count, so they need a font in which
// all characters are equally wide.
QFont TableFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

// The least width is that of the given number of M's plus 30 pixels: 22 characters of 8 pixels
// give 22 * 8 + 30 = 206.
QListWidget* NamedList(QWidget* parent, const char* name, int characters)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(TableFont());
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QString(characters, QLatin1Char('M'))) + 30);
    return l;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed in a
    // list would then reach the dialog and click one.
    b->setAutoDefault(false);
    return b;
}

// keys is a pattern for the whole text, or null when anything may be typed. It limits the
// characters and not the form of a number: "[0-9. ]*" lets 1.2.3 and blanks through, so the typed
// text still has to be tested on saving.
QLineEdit* NamedBox(QWidget* parent, const char* name, int maxLength, const char* keys)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    if (keys) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(keys)), e));
    return e;
}

std::string Typed(const QLineEdit* e) { return platform::FromUnicode(e->text()); }

// The rows' names in the list, the first one chosen without telling the window.
void ShowRows(QListWidget* list, const shell::ElementList& rows, int& chosen)
{
    ShowElementNames(list, rows);
    // Set after the names are in, so that a row signal sent while the list is being filled cannot
    // leave an old or empty choice behind. An empty list gives -1, which mainOk() reads as record
    // 0.
    chosen = rows.empty() ? -1 : 0;
    const QSignalBlocker b(list);
    if (!rows.empty()) list->setCurrentRow(0);
}

} // namespace

QString SteelUpd::P(int k) const { return SteelPrompt(prompts_, k); }

// Builds the panels only; the store is opened by prepare(), so the lists are still empty when this
// returns.
SteelUpd::SteelUpd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SteelUpd"));
    setModal(true);
    setProperty("helpContext", HelpContext);
    // Loaded before anything else that has a caption, because P() reads from prompts_ and the
    // build methods call it for nearly all their texts.
    prompts_ = LoadSteelPrompts();
    setWindowTitle(P(5));
    // Kept from an earlier window by done(). It may lie past the end of the list shown this time;
    // fillRowList() tests it against the row count.
    listPos_ = ReadListPosition(state::Project.Path);
    // Messages of the store go to a box over this window while it exists.
    messages_ = std::make_unique<shell::ScopedMessages>([this](const std::string& t) {
        platform::ui::MsgBox(platform::ToUnicode(t), platform::ui::OkOnly | platform::ui::Exclamation, windowTitle(), this);
    });

    auto* root = new QVBoxLayout(this);
    buildElementPanel();
    buildListPanel();
    buildFieldPanel();
    root->addWidget(mainPnl_);
    root->addWidget(qntFrame_);
    root->addWidget(frm1_);
    showPanel(mainPnl_);
    shell::forms::SetControlFonts(this);
    shell::forms::PlaceChildForm(this);
    // The list and field panels sit on a light panel, as the tabs of the element panel do.
    for (QWidget* panel : {qntFrame_, frm1_}) SetLightPanel(panel);
}

SteelUpd::~SteelUpd() = default;

// Builds the three tabs. Option numbers start at 1, so element 0 of the button and caption arrays
// stays unused.
void SteelUpd::buildElementPanel()
{
    mainPnl_ = new QWidget(this);
    mainPnl_->setObjectName(QStringLiteral("MainPnl"));
    auto* layout = new QVBoxLayout(mainPnl_);
    tabs_ = new QTabWidget(mainPnl_);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(tabs_);

    // Extra items.
    auto* extra = new QWidget(tabs_);
    auto* extraLayout = new QVBoxLayout(extra);
    for (int i = 1; i <= 4; ++i) {
        // Radio buttons exclude each other within one parent. Each tab's buttons hang on that
        // tab's own page, so the three tabs keep independent choices.
        extraOpt_[i] = new QRadioButton(P(28 + i), extra);
        extraOpt_[i]->setObjectName(QStringLiteral("Extraopt_%1").arg(i));
        extraLayout->addWidget(extraOpt_[i]);
        // A change of choice toggles two buttons, the one going off and the one coming on; just
        // the latter may set the choice.
        connect(extraOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) extraChoice_ = i;
        });
    }
    extraLayout->addStretch();
    tabs_->addTab(extra, P(26));

    // Slab.
    auto* slab = new QWidget(tabs_);
    auto* slabLayout = new QHBoxLayout(slab);
    cielList_ = NamedList(slab, "CielList", 22);
    slabLayout->addWidget(cielList_);
    auto* options = new QVBoxLayout;
    // Prompt number of each option's caption, by option: option 2 shows prompt 33 and option 4
    // prompt 30. The order of the options is not that of the prompts, so a new option needs its
    // entry here.
    const int captions[7] = {0, 34, 33, 36, 30, 31, 32};
    for (int i = 1; i <= 6; ++i) {
        cielOpt_[i] = new QRadioButton(P(captions[i]), slab);
        cielOpt_[i]->setObjectName(QStringLiteral("Cielopt_%1").arg(i));
        options->addWidget(cielOpt_[i]);
        connect(cielOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            slabChoice_ = i;
            // Option 2 needs a row of strucList_ and option 4 a row of lstCol_, as mainOk() reads
            // them; the other options take the whole slab and show neither list.
            strucList_->setVisible(i == 2);
            lstCol_->setVisible(i == 4);
        });
    }
    options->addStretch();
    slabLayout->addLayout(options);
    strucList_ = NamedList(slab, "StrucList", 22);
    lstCol_ = NamedList(slab, "LSTCol", 22);
    slabLayout->addWidget(strucList_);
    slabLayout->addWidget(lstCol_);
    strucList_->setVisible(false);
    lstCol_->setVisible(false);
    tabs_->addTab(slab, P(27));

    // Foundation.
    auto* foot = new QWidget(tabs_);
    auto* footLayout = new QHBoxLayout(foot);
    auto* footOptions = new QVBoxLayout;
    const int footCaptions[4] = {0, 34, 35, 30};
    for (int i = 1; i <= 3; ++i) {
        footOpt_[i] = new QRadioButton(P(footCaptions[i]), foot);
        footOpt_[i]->setObjectName(QStringLiteral("Footopt_%1").arg(i));
        footOptions->addWidget(footOpt_[i]);
        connect(footOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            // Same scheme as on the slab tab: option 2 goes with lstFoot_, option 3 with lstFCol_,
            // and option 1 needs no list.
            foundationChoice_ = i;
            lstFoot_->setVisible(i == 2);
            lstFCol_->setVisible(i == 3);
        });
    }
    footOptions->addStretch();
    footLayout->addLayout(footOptions);
    lstFoot_ = NamedList(foot, "LSTFoot", 22);
    lstFCol_ = NamedList(foot, "LSTFCol", 22);
    footLayout->addWidget(lstFoot_);
    footLayout->addWidget(lstFCol_);
    lstFoot_->setVisible(false);
    lstFCol_->setVisible(false);
    tabs_->addTab(foot, P(28));

    // Checked only now because the toggled handlers use the side lists, which are created after
    // the buttons are connected; checking a button earlier would reach lists that do not exist
    // yet. The handlers also set the three choices to 1.
    extraOpt_[1]->setChecked(true);
    cielOpt_[1]->setChecked(true);
    footOpt_[1]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    mainOk_ = NamedButton(mainPnl_, "MainOk", GlobalText(35));
    mainExit_ = NamedButton(mainPnl_, "MainExit", GlobalText(41));
    buttons->addStretch();
    buttons->addWidget(mainOk_);
    buttons->addWidget(mainExit_);
    layout->addLayout(buttons);

    // Connected after the tabs are added: the first addTab() makes its page current and would
    // otherwise run chooseTab() while the panel is still being built.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { chooseTab(tab); });
    connect(cielList_, &QListWidget::currentRowChanged, this, [this](int row) { chooseSlab(row); });
    for (QListWidget* l : {strucList_, lstCol_, lstFoot_, lstFCol_})
        connect(l, &QListWidget::currentRowChanged, this, [this, l](int row) { chooseListRow(l, row); });
    connect(mainOk_, &QPushButton::clicked, this, [this] { mainOk(); });
    connect(mainExit_, &QPushButton::clicked, this, [this] { reject(); });
}

void SteelUpd::buildListPanel()
{
    qntFrame_ = new QWidget(this);
    qntFrame_->setObjectName(QStringLiteral("QNTFRAME"));
    auto* layout = new QVBoxLayout(qntFrame_);
    // Column headings over the fixed columns of the list: widths in characters of the 87-character line. The
    // columns are narrower than their words, so the headings stand on two lines in turn: each starts over its
    // column and may run on over the next one, whose heading is on the other line. Every heading reads whole.
    auto* header = new QWidget(qntFrame_);
    const QFontMetrics fm(TableFont());
    // Characters per column, entry 0 unused; they add up to the 87 of the line. A change in the
    // line's columns has to be made here too, or the headings move away from their values.
    const int widths[14] = {0, 5, 3, 4, 4, 5, 4, 5, 7, 8, 9, 3, 5, 25};
    const int charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    int x = 4, right = 0;
    for (int i = 1; i <= 13; ++i) {
        auto* l = new QLabel(P(54 + i), header);
        l->setObjectName(QStringLiteral("Lbl1_%1").arg(i));
        l->setFont(TableFont());
        l->setToolTip(P(54 + i));
        // A heading may use its own column and the next one; the last has just its own. With
        // 8-pixel characters heading 1 gets (5 + 3) * 8 = 64 pixels from x = 4, and heading 2
        // starts at 4 + 5 * 8 = 44 on the lower line.
        const int room = (widths[i] + (i < 13 ? widths[i + 1] : 0)) * charWidth;
        // Odd headings go on the upper line, even ones on the lower. A heading longer than its
        // room widens its label to the text plus one character, so it is not cut.
        l->setGeometry(x, i % 2 == 1 ? 0 : fm.height(), std::max(room, fm.horizontalAdvance(P(54 + i)) + charWidth), fm.height());
        // The largest right edge is kept because a long heading can reach further than the one
        // after it.
        right = std::max(right, l->geometry().right());
        x += widths[i] * charWidth;
    }
    // The labels are placed by hand and not by a layout, so the header has no size of its own to
    // offer and would be squeezed without these two limits. The + 1 is there because
    // QRect::right() is the last pixel inside: x = 4 and width 64 give 67, and 68 pixels are
    // needed.
    header->setFixedHeight(2 * fm.height());
    header->setMinimumWidth(right + 1);
    layout->addWidget(header);
    auto* rule = new QLabel(P(54), qntFrame_);
    rule->setObjectName(QStringLiteral("LBL2"));
    rule->setFont(TableFont());
    layout->addWidget(rule);
    itemsList_ = NamedList(qntFrame_, "ItemsList", ListLineLength);
    layout->addWidget(itemsList_, 1);
    catDesc_ = new QLabel(qntFrame_);
    catDesc_->setObjectName(QStringLiteral("CatDEsc"));
    layout->addWidget(catDesc_);

    auto* buttons = new QHBoxLayout;
    upd_ = NamedButton(qntFrame_, "UPD", P(22));
    tnew_ = NamedButton(qntFrame_, "TNEW", P(23));
    delqnt_ = NamedButton(qntFrame_, "delqnt", P(20));
    delAll_ = NamedButton(qntFrame_, "QntDelall", P(21));
    qnCncl_ = NamedButton(qntFrame_, "QnCncl", GlobalText(41));
    for (QPushButton* b : {upd_, tnew_, delqnt_, delAll_, qnCncl_}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Also runs when fillRowList() sets the row, so listPos_ follows both the user and the
    // program; -1 stands for no row.
    connect(itemsList_, &QListWidget::currentRowChanged, this, [this](int row) {
        listPos_ = row < 0 ? -1 : row;
        catDesc_->clear();
    });
    connect(upd_, &QPushButton::clicked, this, [this] { update(); });
    connect(tnew_, &QPushButton::clicked, this, [this] { newRow(); });
    connect(delqnt_, &QPushButton::clicked, this, [this] { deleteRow(); });
    connect(delAll_, &QPushButton::clicked, this, [this] { deleteAll(); });
    connect(qnCncl_, &QPushButton::clicked, this, [this] { backToElements(); });
}

// The lengths given to the boxes limit typing; showFields() raises them for a stored value that is
// longer.
void SteelUpd::buildFieldPanel()
{
    frm1_ = new QWidget(this);
    frm1_->setObjectName(QStringLiteral("FRM1"));
    auto* grid = new QGridLayout(frm1_);
    sheetTxt_ = NamedBox(frm1_, "SheetTxt", 2, "[0-9 ]*");
    quantityTxt_ = NamedBox(frm1_, "QNTTXT_0", 10, "[0-9. ]*");
    diamTxt_ = NamedBox(frm1_, "DiamTxt", 5, "[0-9. ]*");
    lengthTxt_ = NamedBox(frm1_, "QNTTXT_1", 7, "[0-9. ]*");
    shapeTxt_ = NamedBox(frm1_, "ShpTxt", 2, "[0-9 ]*");
    descTxt_ = NamedBox(frm1_, "DescTxt", DescriptionWidth, nullptr);
    for (int i = 1; i <= 2; ++i) {
        ironTypeOpt_[i] = new QRadioButton(P(45 + i), frm1_);
        ironTypeOpt_[i]->setObjectName(QStringLiteral("IrnTypeOpt_%1").arg(i));
        // rowSteelType_ holds the type that typedFields() hands on; the buttons themselves are not
        // read on saving.
        connect(ironTypeOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) rowSteelType_ = static_cast<int16_t>(i);
        });
    }
    auto* types = new QHBoxLayout;
    types->addWidget(ironTypeOpt_[1]);
    types->addWidget(ironTypeOpt_[2]);
    int r = 0;
    // Adds one labelled line to the grid, with a widget or, when field is null, a layout, and
    // moves r to the next line.
    auto add = [&](const QString& label, QWidget* field, QLayout* fieldLayout = nullptr) {
        grid->addWidget(new QLabel(label, frm1_), r, 0);
        if (field) grid->addWidget(field, r, 1);
        else grid->addLayout(fieldLayout, r, 1);
        ++r;
    };
    add(P(24), sheetTxt_);
    add(P(16), quantityTxt_);
    add(P(18), nullptr, types);
    add(P(19), diamTxt_);
    add(P(17), lengthTxt_);
    add(P(15), shapeTxt_);
    add(P(14), descTxt_);
    auto* buttons = new QHBoxLayout;
    sv_ = NamedButton(frm1_, "SV", GlobalText(37));
    frm1Exit_ = NamedButton(frm1_, "FRM1EXIT", GlobalText(36));
    buttons->addStretch();
    buttons->addWidget(sv_);
    buttons->addWidget(frm1Exit_);
    grid->addLayout(buttons, r, 0, 1, 2);
    grid->setRowStretch(r + 1, 1);

    for (QWidget* w : std::initializer_list<QWidget*>{sheetTxt_, quantityTxt_, ironTypeOpt_[1], ironTypeOpt_[2],
                                                       diamTxt_, lengthTxt_, shapeTxt_, descTxt_})
        w->installEventFilter(this);
    connect(sv_, &QPushButton::clicked, this, [this] { save(); });
    connect(frm1Exit_, &QPushButton::clicked, this, [this] { leaveFields(); });
}

// Serves the field boxes and the two steel type buttons: a double click in the diameter box opens
// the bar picker, focus selects a box's text, and Enter moves to the next field.
bool SteelUpd::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && watched == diamTxt_) {
        const float current = static_cast<float>(platform::Val(Typed(diamTxt_)));
        // Without a picked diameter the typed text stays. Returning true keeps the double click
        // from the box, which would select a word.
        if (const std::optional<float> d = shell::forms::PickBarDiameter(current)) diamTxt_->setText(platform::ToUnicode(platform::NumText(*d)));
        return true;
    }
    if (e->type() == QEvent::FocusIn) {
        // Queued because a mouse click gives the focus first and then places the cursor, which
        // would undo a selection made at once. The event itself goes on to the box.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QDialog::eventFilter(watched, e);
        // Enter moves on: sheet, quantity, steel type, diameter, length, shape (when it can be typed) or
        // description, then Save.
        QWidget* next = nullptr;
        // Enter in the quantity box goes to the checked steel type, or to the second button when
        // neither is checked, as can happen with a stored type other than 1 and 2.
        QRadioButton* type = ironTypeOpt_[1]->isChecked() ? ironTypeOpt_[1] : ironTypeOpt_[2];
        if (watched == sheetTxt_) next = quantityTxt_;
        else if (watched == quantityTxt_) next = type;
        else if (watched == ironTypeOpt_[1] || watched == ironTypeOpt_[2]) next = diamTxt_;
        else if (watched == diamTxt_) next = lengthTxt_;
        else if (watched == lengthTxt_) next = shapeTxt_->isEnabled() ? static_cast<QWidget*>(shapeTxt_) : descTxt_;
        else if (watched == shapeTxt_) next = descTxt_;
        else if (watched == descTxt_) next = sv_;
        if (next) {
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Shows the given panel and hides the other two; it neither loads nor clears what they hold.
void SteelUpd::showPanel(QWidget* panel)
{
    for (QWidget* p : {mainPnl_, qntFrame_, frm1_}) p->setVisible(p == panel);
}

// prompt is a number for QuantityPrompt(), such as MsgListCut, and not one for P().
void SteelUpd::message(int prompt)
{
    platform::ui::MsgBox(platform::ToUnicode(QuantityPrompt(prompt)), platform::ui::OkOnly | platform::ui::Exclamation, windowTitle(), this);
}

void SteelUpd::START()
{
    if (!prepare()) return;
    exec();
}

bool SteelUpd::prepare()
{
    store_ = std::make_unique<IronStore>(state::Project.Path);
    if (!store_->ok()) {
        store_.reset();
        // Marks the window as closed already, so that a later done() writes no list position and
        // leaves the status labels alone.
        closed_ = true;
        return false;
    }
    fillSlabLists();
    return true;
}

// Loads the slabs with the lists of the first one, and the footing and neck groups, which do not
// depend on a slab and so are read just here.
void SteelUpd::fillSlabLists()
{
    int16_t n = 0;
    slabs_.clear();
    structure::ListSlabs(n, slabs_);
    ShowElementNames(cielList_, slabs_);
    // Stays -1 when the project has no slab; mainOk() tests for that and tells the user.
    chosenSlab_ = -1;
    if (!slabs_.empty()) {
        cielList_->setCurrentRow(0);
        // setCurrentRow() sends no signal when row 0 is current already, so the slab's lists are
        // loaded by a direct call as well.
        chooseSlab(0);
    }
    std::string none;
    footingGroups_.clear();
    structure::ListFootingGroups(n, footingGroups_);
    neckGroups_.clear();
    // The last argument separates the two kinds: 1 here fills the neck groups, 0 in chooseSlab()
    // the column groups of a slab.
    structure::ListColumnGroups(none, n, neckGroups_, 1);
    ShowRows(lstFoot_, footingGroups_, chosenFooting_);
    ShowRows(lstFCol_, neckGroups_, chosenNeck_);
}

// May be called by the tab signal or directly. A direct call for another tab just switches to it,
// and the work is done in the call the signal makes; a tab number that does not exist changes
// nothing.
void SteelUpd::chooseTab(int tab)
{
    if (tabs_->currentIndex() != tab) {
        tabs_->setCurrentIndex(tab);   // comes back here through the signal
        return;
    }
    // Tabs count from 0 and modes from 1: tab 1, the slab, is mode 2. Coming to the slab tab
    // starts again at the first slab, which also resets its beam and column group choices.
    editMode_ = tab + 1;
    if (tab == 1 && cielList_->count() > 0) {
        cielList_->setCurrentRow(0);
        chooseSlab(0);
    }
}

// Works on the tab set by chooseTab(), so that has to come first. A number outside the tab's
// options is ignored; a valid one takes effect through the button's toggled handler.
void SteelUpd::chooseOption(int option)
{
    QRadioButton* b = nullptr;
    if (editMode_ == 1 && option >= 1 && option <= 4) b = extraOpt_[option];
    if (editMode_ == 2 && option >= 1 && option <= 6) b = cielOpt_[option];
    if (editMode_ == 3 && option >= 1 && option <= 3) b = footOpt_[option];
    if (b) b->setChecked(true);
}

// Makes a slab current and loads its beams and column groups, the first of each chosen. A row
// outside the list, such as the -1 of a list being emptied, leaves the earlier choice as it was.
void SteelUpd::chooseSlab(int row)
{
    if (row < 0 || row >= static_cast<int>(slabs_.size())) return;
    if (cielList_->currentRow() != row) {
        // Without the blocker the row change would call this method again and load the lists
        // twice.
        QSignalBlocker b(cielList_);
        cielList_->setCurrentRow(row);
    }
    chosenSlab_ = row;
    std::string name = slabs_[static_cast<std::size_t>(row)].Name;
    int16_t n = 0;
    structures_.clear();
    structure::ListSlabBeams(name, n, structures_);
    columnGroups_.clear();
    structure::ListColumnGroups(name, n, columnGroups_, 0);
    ShowRows(strucList_, structures_, chosenStructure_);
    ShowRows(lstCol_, columnGroups_, chosenColumnGroup_);
}

// Stores the row for whichever of the four side lists sent it. A -1 is stored too and later counts
// as nothing chosen.
void SteelUpd::chooseListRow(QListWidget* list, int row)
{
    if (list->currentRow() != row) {
        QSignalBlocker b(list);
        list->setCurrentRow(row);
    }
    if (list == strucList_) chosenStructure_ = row;
    else if (list == lstCol_) chosenColumnGroup_ = row;
    else if (list == lstFoot_) chosenFooting_ = row;
    else if (list == lstFCol_) chosenNeck_ = row;
}

// Turns the choices of the current tab into element_ and opens the row list. Extra items go with
// slab and record number 0; slab options other than 2 and 4 need the slab alone.
void SteelUpd::mainOk()
{
    // Gives the record number of the chosen row, or 0 when the row lies outside the list: with 3
    // rows, -1 and 3 both give 0. The tests below rely on 0 meaning that nothing is chosen.
    auto recordOf = [](const shell::ElementList& rows, int chosen) {
        return chosen >= 0 && chosen < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(chosen)].RecordNo
                                                                      : int16_t(0);
    };
    int option = extraChoice_, slabNo = 0, record = 0;
    if (editMode_ == 2) {
        option = slabChoice_;
        if (chosenSlab_ < 0) {   // no slab in the project
            platform::ui::MsgBox(GlobalText(70), platform::ui::OkOnly | platform::ui::Exclamation, windowTitle(), this);
            return;
        }
        slabNo = recordOf(slabs_, chosenSlab_);
        if (option == 2) record = recordOf(structures_, chosenStructure_);
        if (option == 4) record = recordOf(columnGroups_, chosenColumnGroup_);
        // The beam list shows structures by record order: its position is the record number.
        if ((option == 2 || option == 4) && record == 0) return;
    } else if (editMode_ == 3) {
        option = foundationChoice_;
        if (option == 2) record = recordOf(footingGroups_, chosenFooting_);
        if (option == 3) record = recordOf(neckGroups_, chosenNeck_);
        // Options 2 and 3 name a single group, so without one the window stays on this panel;
        // option 1 needs no record.
        if (option >= 2 && record == 0) return;
    }
    // Later steps still use the mode and option behind this element, in newRow() and save(), so
    // they must not change while the list or the fields are shown.
    element_ = ElementOfChoice(editMode_, option, slabNo, record);
    fillRowList();
    showPanel(qntFrame_);
}

// Reads the rows of element_ again and sets the buttons to match. Row n of the list belongs to
// list_.keys[n], on which update() and deleteRow() rely, so the lines must not be sorted or
// filtered in the list alone.
void SteelUpd::fillRowList()
{
    itemsList_->clear();
    list_ = RowList();
    if (store_) list_ = FillRowList(*store_, element_);
    {
        QSignalBlocker b(itemsList_);
        for (const std::string& line : list_.lines) itemsList_->addItem(platform::ToUnicode(line));
    }
    const int count = static_cast<int>(list_.keys.size());
    if (count > 0) {
        // A position outside the rows falls back to the first: with 3 rows, 0 to 2 are kept and 5
        // becomes 0.
        if (listPos_ > count - 1 || listPos_ < 0) listPos_ = 0;
        // Done after the blocker has gone, so the row handler runs and clears catDesc_.
        itemsList_->setCurrentRow(listPos_);
    }
    upd_->setEnabled(count > 0);
    delqnt_->setEnabled(count > 0);
    delAll_->setEnabled(count > 0);
    tnew_->setEnabled(true);
    if (list_.cut) message(MsgListCut);
}

void SteelUpd::showFields(const RowFields& f)
{
    // A stored value wider than its box is shown whole, so it is never cut by being shown.
    auto put = [](QLineEdit* box, int maxLength, const std::string& text) {
        // The limit has to be raised before the text is set, since setText() cuts to it. A stored
        // quantity of 12 characters raises the limit from 10 to 12, and the next short one brings
        // it back to 10.
        box->setMaxLength(std::max<int>(maxLength, static_cast<int>(text.size())));
        box->setText(platform::ToUnicode(text));
    };
    put(sheetTxt_, 2, f.sheet);
    put(quantityTxt_, 10, f.quantity);
    put(diamTxt_, 5, f.diameter);
    put(lengthTxt_, 7, f.length);
    put(shapeTxt_, 2, f.shape);
    put(descTxt_, DescriptionWidth, f.description);
    // Set directly because the buttons' signals are blocked below. A type other than 1 and 2 is
    // kept as it is until the user picks a button.
    rowSteelType_ = f.steelType;
    for (int i = 1; i <= 2; ++i) {
        QSignalBlocker b(ironTypeOpt_[i]);
        // An exclusive group does not let its checked button be unchecked, so exclusion is lifted
        // for the change; otherwise a row of neither type would still show the type of the row
        // before.
        ironTypeOpt_[i]->setAutoExclusive(false);
        ironTypeOpt_[i]->setChecked(f.steelType == i);
        ironTypeOpt_[i]->setAutoExclusive(true);
    }
}

RowFields SteelUpd::typedFields() const
{
    RowFields f;
    f.sheet = Typed(sheetTxt_);
    f.quantity = Typed(quantityTxt_);
    f.diameter = Typed(diamTxt_);
    f.length = Typed(lengthTxt_);
    f.shape = Typed(shapeTxt_);
    f.description = Typed(descTxt_);
    f.steelType = rowSteelType_;
    return f;
}

// Opens the chosen row in the fields. The name hides QWidget::update(), so a plain update() within
// this class does not repaint.
void SteelUpd::update()
{
    const int row = itemsList_->currentRow();
    if (row < 0 || row >= static_cast<int>(list_.keys.size()) || !store_) return;
    rowKey_ = list_.keys[static_cast<std::size_t>(row)];
    // The row is read back by its key: the list's columns show cut values.
    const std::optional<SteelRow> stored = store_->rowByKey(rowKey_);
    // The row is no longer in the store, so the list is read again and stays in view.
    if (!stored) {
        fillRowList();
        return;
    }
    editKind_ = 1;
    // Kept until saving, where SaveChangedRow() is given both these values and the typed ones.
    shown_ = FieldsOfRow(*stored);
    showFields(shown_);
    // Shape and sheet can be typed for a new row only; newRow() enables them again as needed.
    shapeTxt_->setEnabled(false);
    sheetTxt_->setEnabled(false);
    showPanel(frm1_);
    quantityTxt_->setFocus();
}

// Opens the fields for a row to be added. For column groups the sheet box is closed and the focus
// starts at the quantity instead.
void SteelUpd::newRow()
{
    editKind_ = 2;
    const bool groups = IsColumnGroupFamily(editMode_, editMode_ == 1 ? extraChoice_ : slabChoice_);
    shown_ = NewRowFields(groups, state::Project.SheetNo);
    showFields(shown_);
    shapeTxt_->setEnabled(true);
    sheetTxt_->setEnabled(!groups);
    showPanel(frm1_);
    if (sheetTxt_->isEnabled()) sheetTxt_->setFocus();
    else quantityTxt_->setFocus();
}

void SteelUpd::deleteRow()
{
    const int row = itemsList_->currentRow();
    if (row < 0 || row >= static_cast<int>(list_.keys.size()) || !store_) return;
    DeleteRows(*store_, {list_.keys[static_cast<std::size_t>(row)]});
    fillRowList();
}

// Deletes the rows whose keys are in list_ after a question whose default answer is No, then goes
// back to the element choice.
void SteelUpd::deleteAll()
{
    if (list_.keys.empty() || !store_) return;
    const int answer = platform::ui::MsgBox(GlobalText(31), platform::ui::YesNo | platform::ui::Critical | platform::ui::DefaultButton2, GlobalText(30), this);
    if (answer != platform::ui::AnsYes) return;
    DeleteRows(*store_, list_.keys);
    backToElements();
}

// The list is read again even though it is hidden now: after deleteAll() it would still hold the
// keys of deleted rows.
void SteelUpd::backToElements()
{
    showPanel(mainPnl_);
    fillRowList();
}

// Saves the typed fields and acts on the outcome. Saved and Gone return to the list; after the
// other outcomes the fields stay open with what was typed, so that it can be corrected.
void SteelUpd::save()
{
    if (!store_) return;
    // Stands when editKind_ is neither 1 nor 2, so that case is told as a failed save and not
    // passed over.
    SaveOutcome outcome = SaveOutcome::Failed;
    const RowFields typed = typedFields();
    if (editKind_ == 1) outcome = SaveChangedRow(*store_, rowKey_, shown_, typed);
    else if (editKind_ == 2) outcome = SaveNewRow(*store_, element_, static_cast<int16_t>(editMode_), typed);
    switch (outcome) {
    case SaveOutcome::Saved: leaveFields(); return;
    case SaveOutcome::NotANumber: message(MsgNotANumber); return;
    case SaveOutcome::NothingCounted: message(MsgNothingCounted); return;
    case SaveOutcome::KeyTooWide: return;   // told by the store
    case SaveOutcome::Failed: message(MsgSaveFailed); return;
    case SaveOutcome::Gone:
        // Nothing to save it into: the list shows the rows as they are.
        message(MsgRowGone);
        leaveFields();
        return;
    }
}

// Serves both a finished save and the exit button; on exit the typed values are dropped and the
// list shows what is stored.
void SteelUpd::leaveFields()
{
    showPanel(qntFrame_);
    fillRowList();
}

void SteelUpd::showEvent(QShowEvent* e)
{
    shell::forms::SetStatusLabels("SteelUpd");
    QDialog::showEvent(e);
}

// Accepting, rejecting and closing a QDialog all come through here, so the closing work is placed
// here; closed_ makes it run once.
void SteelUpd::done(int r)
{
    if (!closed_) {
        closed_ = true;
        // No chosen row is written as 0, so the next window starts at the first row.
        WriteListPosition(state::Project.Path, listPos_ < 0 ? 0 : listPos_);
        shell::forms::SetStatusLabels(shell::forms::MainWindowState.Tag);
        store_.reset();
    }
    QDialog::done(r);
}

} // namespace quantities::forms
