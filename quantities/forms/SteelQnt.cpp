/*
 * Runs the modal window where the user ticks families of steel on three tabs (extra items, slab,
 * foundation) and prints their quantities or writes them to a file. START has prepare open the
 * store, read the diameter table and fill the lists, and shows the window only when that worked.
 * On OK, mainOk turns each tab with a ticked family into a request, and runReport asks for the
 * output target and passes all requests to one report run. The store stays open from prepare until
 * done. Tab index t stands for report mode t + 1 throughout.
 */
#include "quantities/forms/SteelQnt.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/fonts/FontDatabase.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SystemPrinter.h"
#include "quantities/forms/SteelForms.h"
#include "quantities/report/BarSketch.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Printing.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using shell::forms::GlobalText;
using shell::forms::MainWindowState;

namespace quantities::forms {

using namespace quantities;
using namespace quantities::report;

namespace {

constexpr int HelpContext = 72;
// The report window's own lines of block GNRL.
constexpr int NotWeighedLine = 1381, NoSlabLine = 1382, FileNotOpenedLine = 1383;
constexpr int NotShownLine = 1408;
constexpr int HoldsLine = 1410, NeckListLine = 1411, RoundupLine = 1415;

// Asks for a block of one line, which is read from slot 1 because these arrays count from 1; hence
// the test for a size above 1. Without that slot the text is empty, and the caption or message
// that uses it is blank.
std::string GnrlLine(int line)
{
    state::PromptArray p = shell::LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? platform::Trim(p[1]) : std::string();
}

QCheckBox* Box(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(name);
    return b;
}

// The heading of an element list.
QLabel* Head(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QListWidget* List(QWidget* parent, const char* name, bool multi)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    // With MultiSelection a plain click toggles one item and leaves the others alone, as the
    // element lists need; the slab list is single because a request carries one slab.
    l->setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

QString SteelQnt::P(int k) const { return SteelPrompt(prompts_, k); }

SteelQnt::SteelQnt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SteelQnt"));
    setModal(true);
    setProperty("helpContext", HelpContext);
    drawing::Drawing.textSizeFactor = 1.0f;
    // The prompts must be in before the title and build(), since each P(k) reads them; the fonts
    // and the panel colours come after build(), when the controls exist.
    prompts_ = LoadSteelPrompts();
    setWindowTitle(P(6));
    build();
    shell::forms::SetControlFonts(this);
    shell::forms::PlaceChildForm(this);
    // The choices sit on a light panel, as the tabs do.
    SetLightPanel(mainPnl_);
}

SteelQnt::~SteelQnt()
{
    // Only fonts that prepare() loaded are released; a window whose prepare() stopped earlier has
    // none to close.
    if (fontsLoaded_) drawing::fonts::CloseVectorFonts();
}

void SteelQnt::build()
{
    auto* root = new QVBoxLayout(this);
    mainPnl_ = new QWidget(this);
    mainPnl_->setObjectName(QStringLiteral("MainPnl"));
    root->addWidget(mainPnl_);
    auto* layout = new QVBoxLayout(mainPnl_);
    tabs_ = new QTabWidget(mainPnl_);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(tabs_);

    // Extra items.
    auto* extra = new QWidget(tabs_);
    auto* extraLayout = new QVBoxLayout(extra);
    for (int i = 1; i <= 4; ++i) {
        extraChk_[i] = Box(extra, QStringLiteral("ExtraChk_%1").arg(i), P(28 + i));
        extraLayout->addWidget(extraChk_[i]);
    }
    extraLayout->addStretch();
    tabs_->addTab(extra, P(26));

    // Slab.
    static const int cielCaptions[7] = {0, 34, 33, 36, 30, 31, 32};
    auto* slab = new QWidget(tabs_);
    auto* slabLayout = new QHBoxLayout(slab);
    auto* cielCol = new QVBoxLayout;
    cielList_ = List(slab, "CielList", false);
    cielCol->addWidget(Head(slab, "CielListHead", P(27)));
    cielCol->addWidget(cielList_);
    slabLayout->addLayout(cielCol);
    auto* boxes = new QVBoxLayout;
    for (int i = 1; i <= 6; ++i) {
        cielChk_[i] = Box(slab, QStringLiteral("CielChk_%1").arg(i), P(cielCaptions[i]));
        boxes->addWidget(cielChk_[i]);
    }
    boxes->addStretch();
    slabLayout->addLayout(boxes);
    auto* strucCol = new QVBoxLayout;
    allStruc_ = Box(slab, QStringLiteral("AllStrucchk"), P(12));
    strucList_ = List(slab, "StrucList", true);
    strucHead_ = Head(slab, "StrucListHead", P(33));
    strucCol->addWidget(strucHead_);
    strucCol->addWidget(allStruc_);
    strucCol->addWidget(strucList_);
    slabLayout->addLayout(strucCol);
    auto* colCol = new QVBoxLayout;
    allCols_ = Box(slab, QStringLiteral("AllColsGroupschk"), P(53));
    lstCol_ = List(slab, "LstCol", true);
    colHead_ = Head(slab, "LstColHead", P(30));
    colCol->addWidget(colHead_);
    colCol->addWidget(allCols_);
    colCol->addWidget(lstCol_);
    slabLayout->addLayout(colCol);
    tabs_->addTab(slab, P(27));

    // Foundation.
    static const int footCaptions[4] = {0, 34, 35, 30};
    auto* foot = new QWidget(tabs_);
    auto* footLayout = new QHBoxLayout(foot);
    auto* fboxes = new QVBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        footChk_[i] = Box(foot, QStringLiteral("FootChk_%1").arg(i), P(footCaptions[i]));
        fboxes->addWidget(footChk_[i]);
    }
    fboxes->addStretch();
    footLayout->addLayout(fboxes);
    auto* footCol = new QVBoxLayout;
    allFoots_ = Box(foot, QStringLiteral("AllFootsGroupschk"), P(53));
    lstFoot_ = List(foot, "LstFoot", true);
    footHead_ = Head(foot, "LstFootHead", P(35));
    footCol->addWidget(footHead_);
    footCol->addWidget(allFoots_);
    footCol->addWidget(lstFoot_);
    footLayout->addLayout(footCol);
    auto* neckCol = new QVBoxLayout;
    allFCols_ = Box(foot, QStringLiteral("AllFColsGroupschk"), P(53));
    lstFCol_ = List(foot, "LstFCol", true);
    fcolHead_ = Head(foot, "LstFColHead", platform::ToUnicode(GnrlLine(NeckListLine)));
    neckCol->addWidget(fcolHead_);
    neckCol->addWidget(allFCols_);
    neckCol->addWidget(lstFCol_);
    footLayout->addLayout(neckCol);
    tabs_->addTab(foot, P(28));

    // Report form, round-up step, all kinds, OK and Exit.
    auto* bottom = new QGridLayout;
    auto* frmtLbl = new QLabel(P(48), mainPnl_);
    frmtLbl->setObjectName(QStringLiteral("frmtLbl_0"));
    bottom->addWidget(frmtLbl, 0, 0);
    for (int i = 1; i <= 2; ++i) {
        frmOpt_[i] = new QRadioButton(P(48 + i), mainPnl_);
        frmOpt_[i]->setObjectName(QStringLiteral("FRMOPT_%1").arg(i));
        bottom->addWidget(frmOpt_[i], 0, i);
        // Choosing one button also switches the other off, so both send toggled; only the one
        // going on may set the form. The connection has to stand before button 1 is checked below,
        // as that check is what sets reportForm_ to 1.
        connect(frmOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) reportForm_ = i;
        });
    }
    frmOpt_[1]->setChecked(true);
    allItems_ = Box(mainPnl_, QStringLiteral("AllItemschk"), P(10));
    bottom->addWidget(allItems_, 1, 0);
    roundupTxt_ = new QLineEdit(QStringLiteral("0"), mainPnl_);
    roundupTxt_->setObjectName(QStringLiteral("RoundupTxt"));
    roundupTxt_->setMaxLength(3);
    // Digits, points and blanks only, at most three characters: "2.5" fits, a minus sign cannot be
    // typed.
    roundupTxt_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9. ]*")), roundupTxt_));
    // The step box has a caption of its own; beside "All kinds" alone it read as that box's value.
    auto* roundupLbl = new QLabel(platform::ToUnicode(GnrlLine(RoundupLine)), mainPnl_);
    roundupLbl->setObjectName(QStringLiteral("RoundupLbl"));
    roundupLbl->setBuddy(roundupTxt_);
    bottom->addWidget(roundupLbl, 2, 0);
    bottom->addWidget(roundupTxt_, 2, 1);
    mainOkBtn_ = new QPushButton(GlobalText(35, "OK"), mainPnl_);
    mainOkBtn_->setObjectName(QStringLiteral("MainOk"));
    mainOkBtn_->setAutoDefault(false);
    mainExitBtn_ = new QPushButton(GlobalText(41, "Exit"), mainPnl_);
    mainExitBtn_->setObjectName(QStringLiteral("MainExit"));
    mainExitBtn_->setAutoDefault(false);
    bottom->addWidget(mainOkBtn_, 3, 1);
    bottom->addWidget(mainExitBtn_, 3, 2);
    layout->addLayout(bottom);

    // One family is ticked on each tab from the start, so OK in an untouched window asks for three
    // reports: extra items, slab and foundation.
    extraChk_[1]->setChecked(true);
    cielChk_[1]->setChecked(true);
    footChk_[1]->setChecked(true);
    // The element lists show while their family is ticked.
    followFamilies();

    // Connected last, so adding the tabs above does not run chooseTab. The boxes below use
    // clicked, which setChecked does not send: code that changes a tick must call followFamilies
    // or familyClicked itself to bring the lists into line.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int t) { chooseTab(t); });
    // Row -1 means that no row is current and is ignored, so the chosen slab stays as it was.
    connect(cielList_, &QListWidget::currentRowChanged, this, [this](int r) { if (r >= 0) chooseSlab(r); });
    connect(cielChk_[2], &QCheckBox::clicked, this, [this] { familyClicked(cielChk_[2], strucList_, allStruc_, strucHead_); });
    connect(cielChk_[4], &QCheckBox::clicked, this, [this] { familyClicked(cielChk_[4], lstCol_, allCols_, colHead_); });
    connect(footChk_[2], &QCheckBox::clicked, this, [this] { familyClicked(footChk_[2], lstFoot_, allFoots_, footHead_); });
    connect(footChk_[3], &QCheckBox::clicked, this, [this] { familyClicked(footChk_[3], lstFCol_, allFCols_, fcolHead_); });
    connect(allStruc_, &QCheckBox::clicked, this, [this] { allClicked(allStruc_, strucList_); });
    connect(allCols_, &QCheckBox::clicked, this, [this] { allClicked(allCols_, lstCol_); });
    connect(allFoots_, &QCheckBox::clicked, this, [this] { allClicked(allFoots_, lstFoot_); });
    connect(allFCols_, &QCheckBox::clicked, this, [this] { allClicked(allFCols_, lstFCol_); });
    connect(allItems_, &QCheckBox::clicked, this, [this] { allItemsClicked(); });
    connect(mainOkBtn_, &QPushButton::clicked, this, [this] { mainOk(); });
    connect(mainExitBtn_, &QPushButton::clicked, this, [this] { reject(); });
}

void SteelQnt::tell(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly | platform::ui::Exclamation, windowTitle(), this); }

// Returns false with the store released and closed_ set when the store does not open or the
// diameter table has no rows. The store must come first, as runReport does nothing without it.
bool SteelQnt::prepare()
{
    store_ = std::make_unique<IronStore>(state::Project.Path);
    // No message here: the store's constructor has already told the user why it could not open.
    if (!store_->ok()) {
        store_.reset();
        closed_ = true;
        return false;
    }
    bool fileEmpty = false;
    catalogue_ = LoadDiameterTable(state::Program.GeneralPath(), &fileEmpty);
    // An empty table file is reported, yet the window is given up only when the catalogue itself
    // has no rows.
    if (fileEmpty) tell(GlobalText(4));
    if (catalogue_.rows.empty()) {
        store_.reset();
        closed_ = true;
        return false;
    }
    fontsLoaded_ = drawing::fonts::LoadVectorFonts();
    int16_t fontCount = 0;
    drawing::fonts::ReadFontList(drawing::Fonts.slotNames, fontCount);

    int16_t n = 0;
    slabs_.clear();
    structure::ListSlabs(n, slabs_);
    ShowElementNames(cielList_, slabs_);
    if (!slabs_.empty()) {
        // setCurrentRow sends its signal only when the row changes, so the direct call makes sure
        // that selectedSlab_ and both element lists are set; a second run merely fills them again.
        cielList_->setCurrentRow(0);
        chooseSlab(0);
    }
    std::string none;
    footingGroups_.clear();
    structure::ListFootingGroups(n, footingGroups_);
    fillList(lstFoot_, footingGroups_);
    neckGroups_.clear();
    // The column necks belong to no listed slab, so the name is empty and the last argument is 1;
    // chooseSlab passes a slab name and 0 for ordinary column groups. These two foundation lists
    // are filled once and do not follow the slab.
    structure::ListColumnGroups(none, n, neckGroups_, 1);
    fillList(lstFCol_, neckGroups_);
    return true;
}

void SteelQnt::START()
{
    if (!prepare()) return;
    exec();
}

void SteelQnt::done(int r)
{
    // Released as the dialog ends, by whichever way, and not only when the window object is
    // destroyed. From then on runReport returns at once, so another showing needs prepare() again,
    // which START does.
    store_.reset();
    QDialog::done(r);
}

void SteelQnt::fillList(QListWidget* list, const shell::ElementList& rows)
{
    ShowElementNames(list, rows);
    // Signals stay blocked while the items are selected one by one. NoUpdate moves the current row
    // without touching the selection.
    const QSignalBlocker b(list);
    if (list->count() > 0) {
        // Every element is chosen at first: a report of the family leaves none out unless the user says so.
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(true);
    }
}

// reportMode_ still names the tab being left until it is set further down. Going from the slab tab
// to the foundation, it is 2, so left is 1 and the slab boxes are cleared.
void SteelQnt::chooseTab(int tab)
{
    if (allItems_->isChecked()) {
        // setChecked does not send clicked, so allItemsClicked does not run; the boxes it had
        // ticked and locked are released by hand below.
        allItems_->setChecked(false);
        // As its click for the tab being left: every box there unticked and enabled. The other tabs keep their
        // ticks, which count too.
        const int left = reportMode_ - 1;
        const auto clear = [](auto& boxes) {
            for (auto* b : boxes) if (b) { b->setChecked(false); b->setEnabled(true); }
        };
        if (left == 0) clear(extraChk_);
        if (left == 1) clear(cielChk_);
        if (left == 2) clear(footChk_);
        followFamilies();
    }
    reportMode_ = tab + 1;
    // The slab tab starts on the first slab; coming back to it keeps the slab and elements chosen there.
    if (tab == 1 && cielList_->count() > 0 && selectedSlab_ < 0) {
        cielList_->setCurrentRow(0);
        chooseSlab(0);
        cielList_->item(0)->setSelected(true);
    }
}

void SteelQnt::chooseSlab(int row)
{
    if (row < 0 || row >= static_cast<int>(slabs_.size())) return;
    // The row indexes slabs_, and collectTab later takes the slab's number and name from there;
    // the list must therefore keep the order of slabs_.
    selectedSlab_ = row;
    std::string name = slabs_[static_cast<std::size_t>(row)].Name;
    int16_t n = 0;
    structures_.clear();
    structure::ListSlabBeams(name, n, structures_);
    fillList(strucList_, structures_);
    // The new slab's beams are all selected one by one, so the "all" box goes off and the list is
    // opened for changes.
    if (!structures_.empty()) allStruc_->setChecked(false);
    strucList_->setEnabled(true);
    // Each lister gets a fresh copy of the name, so the second is not affected by anything the
    // first did to it, and the name in slabs_ stays as loaded.
    name = slabs_[static_cast<std::size_t>(row)].Name;
    columnGroups_.clear();
    structure::ListColumnGroups(name, n, columnGroups_, 0);
    fillList(lstCol_, columnGroups_);
}

void SteelQnt::followFamilies()
{
    familyClicked(cielChk_[2], strucList_, allStruc_, strucHead_);
    familyClicked(cielChk_[4], lstCol_, allCols_, colHead_);
    familyClicked(footChk_[2], lstFoot_, allFoots_, footHead_);
    familyClicked(footChk_[3], lstFCol_, allFCols_, fcolHead_);
}

// Shows or hides an element list together with its heading and its "all" box. The "all" tick is
// dropped either way, because collectTab reads that box even while it is hidden, and the list is
// enabled since a ticked box had locked it. The items stay selected as they were.
void SteelQnt::familyClicked(QCheckBox* box, QListWidget* list, QCheckBox* all, QLabel* head)
{
    const bool on = box->isChecked();
    list->setVisible(on);
    all->setVisible(on);
    head->setVisible(on);
    all->setChecked(false);
    list->setEnabled(true);
}

// Ticking selects every item and locks the list. Unticking opens it with only the first item
// selected, so the family is not left without an element: with five groups, a tick gives five
// selected, and the next click leaves one.
void SteelQnt::allClicked(QCheckBox* all, QListWidget* list)
{
    const bool on = all->isChecked();
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(on);
    if (!on && list->count() > 0) {
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        list->item(0)->setSelected(true);
    }
    list->setEnabled(!on);
}

// Acts on the tab in front only. A tick checks and locks each family box there; removing it
// unticks and unlocks them all, including those the user had ticked beforehand, so that tab asks
// for no report until a box is ticked again.
void SteelQnt::allItemsClicked()
{
    const bool on = allItems_->isChecked();
    const int tab = tabs_->currentIndex();
    auto apply = [on](QCheckBox* b) {
        if (!b) return;
        b->setChecked(on);
        b->setEnabled(!on);
    };
    if (tab == 0) for (auto* b : extraChk_) apply(b);
    if (tab == 1) for (auto* b : cielChk_) apply(b);
    if (tab == 2) for (auto* b : footChk_) apply(b);
    // The element lists follow their family boxes.
    followFamilies();
}

ElementChoice SteelQnt::choice(const shell::ElementList& rows, QListWidget* list, QCheckBox* all) const
{
    ElementChoice c;
    c.list = rows;
    c.all = all->isChecked();
    // chosen runs parallel to list: entry i tells whether element i is selected. The loop stops at
    // the shorter of the widget and the rows, so neither is read past its end.
    for (int i = 0; i < list->count() && i < static_cast<int>(rows.size()); ++i) c.chosen.push_back(list->item(i)->isSelected());
    return c;
}

// The request of one tab's level from its ticks; filters stay 0 when nothing there is ticked.
void SteelQnt::collectTab(int tab)
{
    // Starting from an empty request keeps the ticks of the tab handled before out of this one.
    request_ = ReportRequest{};
    request_.mode = tab + 1;
    request_.form = reportForm_;
    if (tab == 0) for (int i = 1; i <= 4; ++i) request_.filters[static_cast<std::size_t>(i)] = extraChk_[i]->isChecked() ? 1 : 0;
    if (tab == 1) for (int i = 1; i <= 6; ++i) request_.filters[static_cast<std::size_t>(i)] = cielChk_[i]->isChecked() ? 1 : 0;
    if (tab == 2) for (int i = 1; i <= 3; ++i) request_.filters[static_cast<std::size_t>(i)] = footChk_[i]->isChecked() ? 1 : 0;
    request_.roundup = static_cast<float>(platform::Val(platform::FromUnicode(roundupTxt_->text())));
    if (request_.roundup < 0) request_.roundup = 0;
    // Without a chosen slab the number and name keep their defaults; runReport drops a slab
    // request whose number is not above 0.
    if (selectedSlab_ >= 0 && selectedSlab_ < static_cast<int>(slabs_.size())) {
        request_.slabNo = slabs_[static_cast<std::size_t>(selectedSlab_)].RecordNo;
        request_.slabName = slabs_[static_cast<std::size_t>(selectedSlab_)].Name;
    }
    request_.beams = choice(structures_, strucList_, allStruc_);
    request_.columnGroups = choice(columnGroups_, lstCol_, allCols_);
    request_.footingGroups = choice(footingGroups_, lstFoot_, allFoots_);
    request_.neckGroups = choice(neckGroups_, lstFCol_, allFCols_);
}

void SteelQnt::mainOk()
{
    // The ticks of every tab count, not only those of the tab in front: one report per level with a ticked
    // family, in tab order.
    reportMode_ = tabs_->currentIndex() + 1;
    // Each tab is collected in turn, and one whose filters are all 0 is skipped. With ticks on the
    // first and last tab only, requests_ holds modes 1 and 3, in that order.
    requests_.clear();
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        collectTab(tab);
        bool any = false;
        for (int f : request_.filters) any = any || f != 0;
        if (any) requests_.push_back(request_);
    }
    if (requests_.empty()) return;
    // The loop leaves request_ at the last tab, ticked or not, so it is set back to the last
    // request that counts: with ticks on the first two tabs only, that is the slab's and not the
    // empty foundation one.
    request_ = requests_.back();
    mainPnl_->hide();
    runReport();
    mainPnl_->show();
}

void SteelQnt::runReport()
{
    // Cleared first, so that a run which stops early does not leave the result of the previous
    // report behind.
    result_ = ReportResult{};
    if (!store_) return;
    int16_t n = 0;
    slabs_.clear();
    structure::ListSlabs(n, slabs_);
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        if (it->mode == SlabLevel && (slabs_.empty() || it->slabNo <= 0)) {
            // Without a slab the slab level has nothing to hold and is left out; the user hears of it when it was
            // the tab in front or the only level asked for. The other levels still report.
            if (reportMode_ == SlabLevel || requests_.size() == 1) tell(platform::ToUnicode(GnrlLine(NoSlabLine)));
            // Erasing makes the iterator invalid, so the loop must end here. Nothing is missed, as
            // each tab gives at most one request and only one can be of the slab level.
            requests_.erase(it);
            break;
        }
    }
    if (requests_.empty()) return;
    int16_t accepted = 0;
    try {
        // The choice between printer and file is read only after this dialog was accepted; any
        // answer other than 1, or a runtime error, ends the run without output.
        shell::forms::FormsObject().FilePrinter(state::Settings.PrintTarget, state::Settings.PrintFileMode, state::Settings.PrintFileName, accepted, state::Prompts.Global);
    } catch (const platform::RuntimeError&) {
        return;
    }
    if (accepted != 1) return;

    ReportContext cx;
    cx.prompts = prompts_;
    cx.notWeighedText = GnrlLine(NotWeighedLine);
    cx.holdsText = GnrlLine(HoldsLine);
    // A line count that is not above 0 cannot divide pages, so 50 lines are used instead.
    cx.linesPerPage = shell::PrintLinesPerPage > 0 ? shell::PrintLinesPerPage : 50;
    cx.unitSystem = state::Project.UnitSystem;
    cx.nonEnglish = state::Settings.NonEnglishLanguage;
    cx.projectTitle = state::Project.TitleLines[1];
    cx.headerLines = {state::Project.HeaderLines[1], state::Project.HeaderLines[2], state::Project.HeaderLines[3]};
    cx.dateOrder = state::Settings.DateOrder;
    cx.projectFolder = state::Project.Path;
    if (shell::forms::MainWindowHost* m = shell::forms::MainWindow()) {
        if (QProgressBar* bar = m->progressBar()) {
            cx.progress = [bar](int lo, int hi, int v) {
                // Qt shows a busy bar for the range 0 to 0, so an empty range is widened by one:
                // lo 0 and hi 0 become 0 to 1. Without a main window or bar, no progress handler
                // is set.
                bar->setRange(lo, hi > lo ? hi : lo + 1);
                bar->setValue(v);
            };
        }
    }

    if (state::Settings.PrintTarget == 1) {
        platform::ui::ReportPrinterRequest rq;
        rq.documentName = P(1);
        rq.pdfFolder = platform::ToUnicode(state::Project.Path);
        std::unique_ptr<platform::Printer> printer = platform::ui::ChooseReportPrinter(rq, this);
        // No printer was chosen: nothing has been started yet, so there is nothing to undo.
        if (!printer) return;
        // The printer is declared before the objects that refer to it, so it is destroyed after
        // them. Only this branch hands a sketch source to the report; the file branch passes none.
        shell::ScopedCurrentPrinter current(*printer);
        FileSketchSource sketches(state::Project.Path);
        ReportOutput out(*printer);
        try {
            result_ = RunQuantityReports(*store_, catalogue_, requests_, cx, out, &sketches);
            // Ending the document stays inside the try, so a failure there also drops the document
            // below.
            shell::EndPrinterDoc(*printer);
        } catch (const std::exception& e) {
            // Drops the unfinished document before the message box waits for the user.
            printer->killDoc();
            tell(platform::ToUnicode(e.what()));
        }
        return;
    }

    const std::string path = shell::PrintFilePath(state::Project.Path, state::Settings.PrintFileName);
    // err starts as a failure and must be set to 0 by the open; a file number above 0 is required
    // as well before anything is written.
    int16_t fileNo = 0, err = 1;
    try {
        shell::OpenPrintFile(path, fileNo, state::Settings.PrintFileMode, err);
    } catch (const std::exception&) {
        err = 1;
    }
    if (err != 0 || fileNo <= 0) {
        tell(platform::ToUnicode(GnrlLine(FileNotOpenedLine)) + QStringLiteral(" ") + platform::ToUnicode(path));
        return;
    }
    try {
        ReportOutput out(fileNo);
        result_ = RunQuantityReports(*store_, catalogue_, requests_, cx, out);
        // Flushed inside the block, while the file number is still open; the output object is gone
        // by the time Close runs. Close stands after the try, so the file is closed after a failed
        // report too, and the viewer is still called for it.
        out.flush();
    } catch (const std::exception& e) {
        tell(platform::ToUnicode(e.what()));
    }
    platform::Close(fileNo);
    // The viewer gets local copies, so nothing it does to its arguments reaches the project folder
    // or the main window's state. After a failed report the head line count is that of the empty
    // result.
    std::string folder = state::Project.Path, file = path;
    int16_t head = static_cast<int16_t>(result_.viewerHeadLines), reserve = MainWindowState.WorkAreaReserve, height = MainWindowState.WorkAreaHeight;
    int32_t colour = MainWindowState.BackColor;
    try {
        // The file holds plain lines: the viewer shows them whole.
        shell::forms::FormsObject().fileshwfascii(folder, file, head, reserve, height, colour);
    } catch (const platform::RuntimeError&) {
        // The report file is already written and closed at this point; only showing it failed, so
        // the message gives its path.
        tell(platform::ToUnicode(GnrlLine(NotShownLine)) + QStringLiteral(" ") + platform::ToUnicode(path));
    }
}

} // namespace quantities::forms
