/*
 * Lets the user pick one footing group from a list and edit its name, while a tabbed page shows
 * its values, column shapes and dimensions for reading only. The constructor builds the pages
 * once; after that a row change goes through selectPosition, where logic_ takes the group, to
 * showGroup, which fills the widgets from logic_.view(). OK and Enter hand the name to
 * logic_.accept, Cancel and Escape call logic_.cancel, and accepted_ carries the outcome to START.
 * Pages, boxes and positions count from 1 but list rows, tab indexes and columns from 0, hence the
 * shifts by one.
 */
#include "sheets/locate/forms/SlcFtGrp.h"

#include "columns/ColumnShapes.h"
#include "foundations/FootingPictures.h"
#include "platform/Text.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using state::PromptArray;

using shell::LoadFormPrompts;
using shell::forms::GlobalText;

namespace sheets::locate::forms {

namespace {

constexpr int FirstPrompt = 1071;   // GNRL 1071..1140
constexpr int DefaultNameLine = 1376, CodedDefaultNameLine = 1377;

QString Text(const std::string& s) { return platform::ToUnicode(s); }

constexpr int UnitLine = 1196;      // "(cm)", read on its own
constexpr int BlindingLine = 1586;  // the isolated and combined footings' d: the blinding's projection

// "Pu (t) :" of column k: the column's number goes before the separator.
QString OfColumn(const std::string& caption, int k)
{
    // Trimmed before the test, so that a trailing blank does not hide the colon, and again after
    // the cut: "Pu (t) :" with k = 2 becomes "Pu (t)" and then "Pu (t) (2) :".
    std::string c = platform::Trim(caption);
    const bool colon = !c.empty() && c.back() == ':';
    if (colon) c = platform::Trim(c.substr(0, c.size() - 1));
    return Text(c + " (" + std::to_string(k) + ")" + (colon ? " :" : ""));
}

std::string Gnrl(const PromptArray& p, int line, int first = FirstPrompt)
{
    const std::size_t k = static_cast<std::size_t>(line - first + 1);
    return k < p.size() ? p[k] : std::string();
}

// For lines outside the block 1071..1140 that the constructor loads in one go; empty when the line
// did not come.
std::string GnrlLine(int line)
{
    const PromptArray p = LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? platform::Trim(p[1]) : std::string();
}

// The fixed captions of the value boxes of each page (1-based); the prompt-captioned ones are set below.
const char* const IsoCaptions[13] = {"", "", "", "", "DF :", "H  :", "A  :", "B  :", "d  :", "Cx :", "Cy :", "", ""};
const char* const CombCaptions[13] = {"", "", "", "", "DF :", "H  :", "A  :", "B  :", "d  :", "Cx (1) :", "Cx (2) :",
                                      "Cy (1) :", "Cy (2) :"};
const char* const PileCaptions[13] = {"", "", "", "", "DF :", "d  :", "L  :", "H  :", "B  :", "", "", "", ""};

} // namespace

SlcFtGrp::SlcFtGrp(sheets::locate::GroupPick& pick, QWidget* parent)
    : QDialog(parent), pick_(pick), logic_(pick, GnrlLine(DefaultNameLine), GnrlLine(CodedDefaultNameLine))
{
    setObjectName("SlcFtGrp");
    setModal(true);
    // CustomizeWindowHint with only a title leaves out the system menu and the close button, so
    // the user leaves by OK, Cancel, Enter or Escape.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    const PromptArray prompts = LoadFormPrompts("GNRL", FirstPrompt, 70);
    // The caption names what the picker picks: the footing groups.
    setWindowTitle(Text(platform::Trim(Gnrl(prompts, FirstPrompt))));
    const PromptArray units = LoadFormPrompts("GNRL", UnitLine, 1);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* select = new QLabel(GlobalText(103), this);
    select->setObjectName("SlctLbl");
    left->addWidget(select);
    list_ = new QListWidget(this);
    list_->setObjectName("List");
    list_->setMinimumWidth(150);
    left->addWidget(list_);
    located_ = new QCheckBox(GlobalText(104), this);
    located_->setObjectName("LocatedChk");
    // Disabled because it only reports: showGroup ticks it from the view.
    located_->setEnabled(false);
    left->addWidget(located_);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(GlobalText(86), this));
    sheet_ = new QLabel(this);
    sheet_->setObjectName("ShtLbl2");
    sheetRow->addWidget(sheet_, 1);
    left->addLayout(sheetRow);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    auto* boxes = new QGridLayout;
    right->addLayout(boxes);
    name_ = new QLineEdit(this);
    name_->setObjectName("TXT1");
    name_->setMaxLength(70);
    scale_ = new QLineEdit(this);
    scale_->setObjectName("TXT2");
    scale_->setMaxLength(7);
    scale_->setEnabled(false);   // footings take the command's scale
    auto* nameLabel = new QLabel(GlobalText(96), this);
    nameLabel->setObjectName("LblName");
    nameLabel->setBuddy(name_);
    auto* scaleLabel = new QLabel(GlobalText(98), this);
    scaleLabel->setObjectName("LblScale");
    scaleLabel->setBuddy(scale_);
    boxes->addWidget(nameLabel, 0, 0);
    boxes->addWidget(name_, 0, 1);
    boxes->addWidget(scaleLabel, 1, 0);
    boxes->addWidget(scale_, 1, 1);
    // eventFilter selects a box's text when it gets the focus and takes Enter as OK; the value
    // boxes of the pages are disabled and need neither.
    for (QLineEdit* e : {name_, scale_}) e->installEventFilter(this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    right->addWidget(tabs_);
    const char* const* captions[4] = {nullptr, IsoCaptions, CombCaptions, PileCaptions};
    const char* names[4] = {"", "Iso", "Comb", "Pile"};
    // Added in order of type, so the tab of page k has index k - 1; showGroup relies on this.
    // Pages 4 and 5 get a caption but no boxes.
    for (int page = 1; page <= 5; ++page) {
        pages_[static_cast<std::size_t>(page)] = new QWidget(tabs_);
        tabs_->addTab(pages_[static_cast<std::size_t>(page)], Text(Gnrl(prompts, 1115 + page)));
    }
    for (int type = 1; type <= 3; ++type) {
        QWidget* page = pages_[static_cast<std::size_t>(type)];
        auto* pl = new QHBoxLayout(page);
        auto* grid = new QGridLayout;
        pl->addLayout(grid);
        int row = 0;
        // The caption decides whether a box exists. Later assignments override earlier ones, so
        // the order counts: box 2 of page 2 first takes the plain prompt 1091 and then the same
        // prompt with "(1)". Box 3 of pages 1 and 3 stays empty and is skipped; row advances only
        // for boxes made, so box 4 moves up and leaves no gap.
        for (int b = 1; b <= 12; ++b) {
            QString caption = captions[type][b];
            if (b == 1) caption = Text(Gnrl(prompts, 1089));
            if (b == 2) caption = Text(Gnrl(prompts, 1091));
            if (type == 1 && b == 11) caption = Text(Gnrl(prompts, 1093));
            if (type == 1 && b == 12) caption = Text(Gnrl(prompts, 1108));
            if (type == 2 && b == 2) caption = OfColumn(Gnrl(prompts, 1091), 1);
            if (type == 2 && b == 3) caption = OfColumn(Gnrl(prompts, 1091), 2);
            // Box 8 of these pages holds the blinding's projection (10 once designed), not a depth.
            if ((type == 1 || type == 2) && b == 8) caption = Text(GnrlLine(BlindingLine));
            if (caption.isEmpty()) continue;   // no such box on this page
            auto* l = new QLabel(caption, page);
            l->setObjectName(QString("%1Lbl%2").arg(names[type]).arg(b));
            auto* e = new QLineEdit(page);
            e->setObjectName(QString("%1Txt%2").arg(names[type]).arg(b));
            e->setEnabled(false);
            l->setBuddy(e);
            // Label, box and unit are stored under the same two indexes and always together:
            // showGroup tests only the box for null before it uses all three.
            labels_[static_cast<std::size_t>(type)][static_cast<std::size_t>(b)] = l;
            boxes_[static_cast<std::size_t>(type)][static_cast<std::size_t>(b)] = e;
            grid->addWidget(l, row, 0);
            grid->addWidget(e, row, 1);
            // Lengths are in cm; the isolated page's moments carry their unit in their captions.
            const bool length = b >= 4 && !(type == 1 && b >= 11);
            // A box without a unit still gets an empty label, so that showGroup can show or hide
            // it like the others.
            auto* unit = new QLabel(length ? Text(platform::Trim(Gnrl(units, UnitLine, UnitLine))) : QString(), page);
            unit->setObjectName(QString("%1Unit%2").arg(names[type]).arg(b));
            units_[static_cast<std::size_t>(type)][static_cast<std::size_t>(b)] = unit;
            grid->addWidget(unit, row, 2);
            ++row;
        }
        // Exists on page 1 alone, as icon2_ does on page 2; showGroup touches each only for its
        // own type.
        if (type == 1) {
            loadType_ = new QCheckBox(Text(Gnrl(prompts, 1107)), page);
            loadType_->setObjectName("LoadTypeChk");
            loadType_->setEnabled(false);
            grid->addWidget(loadType_, row, 0, 1, 3);
        }
        auto* pics = new QVBoxLayout;
        pl->addLayout(pics);
        sketch_[static_cast<std::size_t>(type)] = new QLabel(page);
        sketch_[static_cast<std::size_t>(type)]->setObjectName(QString("ImagePic%1").arg(type));
        sketch_[static_cast<std::size_t>(type)]->setFixedSize(200, 150);
        pics->addWidget(sketch_[static_cast<std::size_t>(type)]);
        auto* icons = new QHBoxLayout;
        pics->addLayout(icons);
        icon1_[static_cast<std::size_t>(type)] = new QLabel(page);
        icon1_[static_cast<std::size_t>(type)]->setObjectName(QString("ImagePicCol1_%1").arg(type));
        icon1_[static_cast<std::size_t>(type)]->setFixedSize(48, 48);
        icons->addWidget(icon1_[static_cast<std::size_t>(type)]);
        if (type == 2) {
            icon2_ = new QLabel(page);
            icon2_->setObjectName("ImagePicCol2");
            icon2_->setFixedSize(48, 48);
            icons->addWidget(icon2_);
        }
    }

    // One panel serves pages 1 to 3: it starts below the tabs, and showGroup moves it onto the
    // page it shows.
    dims_ = new QWidget(this);
    dims_->setObjectName("FtClDescripPnl");
    auto* dl = new QGridLayout(dims_);
    const char* letters[6] = {"", "a", "b", "c", "d", "e"};
    for (int j = 1; j <= 5; ++j) {
        headers_[static_cast<std::size_t>(j)] = new QLabel(letters[j], dims_);
        dl->addWidget(headers_[static_cast<std::size_t>(j)], 0, j);
    }
    dl->addWidget(new QLabel("(1)", dims_), 1, 0);
    row2_ = new QLabel("(2)", dims_);
    dl->addWidget(row2_, 2, 0);
    for (int c = 0; c < 2; ++c)
        for (int j = 1; j <= 5; ++j) {
            auto* v = new QLabel(dims_);
            // Numbered through both rows: the third value of the second column is 1 * 5 + 3,
            // ClshpTxtLbl8.
            v->setObjectName(QString("ClshpTxtLbl%1").arg(c * 5 + j));
            dimValues_[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] = v;
            dl->addWidget(v, c + 1, j);
        }
    right->addWidget(dims_);

    auto* buttons = new QHBoxLayout;
    right->addLayout(buttons);
    auto* ok = new QPushButton(GlobalText(35), this);
    ok->setObjectName("CMD_OK");
    auto* cancel = new QPushButton(GlobalText(36), this);
    cancel->setObjectName("CMD_CNCL");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClicked(); });

    scale_->setText(Text(sheets::locate::PlainValue(pick_.scale)));
    for (const auto& g : pick_.groups) list_->addItem(Text(platform::Trim(g.Name)));
    // Connected after the list is filled, so filling it cannot start a selection. Row -1, which Qt
    // sends when no row is current, is passed over.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) selectPosition(row + 1);
    });
    // Setting the row fires the signal just connected, and this shows the first group. With a
    // position outside the list nothing is selected until the user picks a row.
    if (pick_.position >= 1 && pick_.position <= list_->count()) list_->setCurrentRow(pick_.position - 1);
}

// Null for numbers out of range and for a box the page does not have, such as box 3 of page 3, so
// a caller has to test the result.
QLineEdit* SlcFtGrp::valueBox(int type, int box) const
{
    if (type < 1 || type > 3 || box < 1 || box > 12) return nullptr;
    return boxes_[static_cast<std::size_t>(type)][static_cast<std::size_t>(box)];
}

// Column and k both count from 1, but only the column is shifted: columnValue(2, 3) is
// dimValues_[1][3].
QLabel* SlcFtGrp::columnValue(int column, int k) const
{
    if (column < 1 || column > 2 || k < 1 || k > 5) return nullptr;
    return dimValues_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(k)];
}

void SlcFtGrp::selectPosition(int position)
{
    // When logic_ refuses the position the widgets keep what they show.
    if (!logic_.select(position)) return;
    if (list_->currentRow() != position - 1) {
        // Without the blocker, moving the row here would fire currentRowChanged and enter this
        // method a second time for the same position. A call that comes from the list finds the
        // row already right.
        const QSignalBlocker block(list_);
        list_->setCurrentRow(position - 1);
    }
    showGroup();
}

void SlcFtGrp::showGroup()
{
    const sheets::locate::FootingPickerView& v = logic_.view();
    name_->setText(Text(logic_.name()));
    located_->setChecked(v.located);
    sheet_->setText(Text(v.sheet));
    // Just the tab of the group's type stays visible. The current index is set afterwards, since
    // Qt moves to another tab by itself when the current one is hidden.
    for (int page = 1; page <= 5; ++page) tabs_->setTabVisible(page - 1, page == v.type);
    tabs_->setCurrentIndex(v.type - 1);
    if (v.type >= 1 && v.type <= 3) {
        const std::size_t t = static_cast<std::size_t>(v.type);
        // The view's values and visible flags are indexed by box number, so their entry 0 is not
        // read.
        for (int b = 1; b <= 12; ++b) {
            QLineEdit* e = boxes_[t][static_cast<std::size_t>(b)];
            if (!e) continue;
            e->setText(Text(v.values[static_cast<std::size_t>(b)]));
            e->setVisible(v.visible[static_cast<std::size_t>(b)]);
            labels_[t][static_cast<std::size_t>(b)]->setVisible(v.visible[static_cast<std::size_t>(b)]);
            units_[t][static_cast<std::size_t>(b)]->setVisible(v.visible[static_cast<std::size_t>(b)]);
        }
        if (v.type == 1) loadType_->setChecked(v.loadTypeTicked);
        if (v.sketch > 0)
            sketch_[t]->setPixmap(QPixmap::fromImage(foundations::FootingTypePicture(v.sketch, sketch_[t]->size())));
        icon1_[t]->setPixmap(QPixmap::fromImage(columns::ColumnShapePicture(v.columns[0].shape, QSize(48, 48))));
        if (v.type == 2)
            icon2_->setPixmap(QPixmap::fromImage(columns::ColumnShapePicture(v.columns[1].shape, QSize(48, 48))));
        // The dimensions panel stands on the page shown.
        auto* layout = qobject_cast<QHBoxLayout*>(pages_[t]->layout());
        // Moved only when the type has changed since the last group; a group of the same type
        // finds the panel in place.
        if (layout && dims_->parentWidget() != pages_[t]) {
            dims_->setParent(pages_[t]);
            layout->addWidget(dims_);
        }
        // Needed after a move too: QWidget::setParent hides the widget it moves.
        dims_->show();
    } else {
        dims_->hide();
    }
    // The letters head both rows, so their number comes from the view and not from one column's
    // count.
    for (int j = 1; j <= 5; ++j) headers_[static_cast<std::size_t>(j)]->setVisible(j <= v.headerCount);
    row2_->setVisible(v.secondColumn);
    for (int c = 0; c < 2; ++c)
        for (int j = 1; j <= 5; ++j) {
            QLabel* l = dimValues_[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)];
            const auto& col = v.columns[static_cast<std::size_t>(c)];
            // Each row is cut at its own count: with 2 dimensions in the first column and 4 in the
            // second, the first row shows a and b and the second a to d. The second row shows only
            // for a group with a second column. Labels count from 1 and dims from 0.
            const bool shown = (c == 0 || v.secondColumn) && j <= col.count;
            l->setText(shown ? Text(col.dims[static_cast<std::size_t>(j - 1)]) : QString());
            l->setVisible(shown);
        }
}

void SlcFtGrp::okClicked()
{
    // The name is read from the box now, as edits are not followed while the user types. accepted_
    // is set before the dialog closes because START returns it once exec ends.
    logic_.accept(platform::FromUnicode(name_->text()));
    accepted_ = true;
    accept();
}

// reject() below calls logic_.cancel again, as accepted_ is false by then, so cancel has to bear
// being called twice.
void SlcFtGrp::cancelClicked()
{
    logic_.cancel();
    accepted_ = false;
    reject();
}

// Overridden because Escape comes straight here without passing cancelClicked; logic_ would
// otherwise not learn of the cancel.
void SlcFtGrp::reject()
{
    if (!accepted_) logic_.cancel();
    QDialog::reject();
}

bool SlcFtGrp::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Delayed to the next turn of the event loop: a mouse click that gives the focus places the
    // cursor afterwards and would undo a selection made at once. With box as context the call is
    // dropped if the box is gone by then.
    if (box && e->type() == QEvent::FocusIn) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            okClicked();
            // Consumed here, or the key would go on to QDialog, whose own Enter handling presses a
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Blocks until the dialog closes. Without groups no dialog is made and the answer is the same as
// after Cancel.
bool SlcFtGrp::START(sheets::locate::GroupPick& pick, QWidget* parent)
{
    if (pick.groups.empty()) return false;
    SlcFtGrp form(pick, parent);
    form.exec();
    return form.accepted();
}
} // namespace sheets::locate::forms
