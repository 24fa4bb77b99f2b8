/*
 * Shows the groups behind a list of record numbers and returns the chosen one through the
 * reference arguments of START. The constructor fills the list with names and shows the starting
 * group; every later choice goes through selectPosition to showGroup, which reads the record again
 * from the file the caller holds open. Positions count from 1, while list rows and records_ count
 * from 0. The answer is gathered in position_, title_, scale_ and accepted_, which START copies
 * out once the dialog has closed.
 */
#include "columns/forms/SlcClGrp.h"

#include "columns/ColumnShapes.h"
#include "columns/GroupPicker.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "structure/forms/StructureFormSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using shell::forms::GlobalText;

namespace columns::forms {

namespace {
QString U(const std::string& s) { return platform::ToUnicode(s); }
} // namespace

// The position and scale are written back after Cancel too, so a caller must test the returned
// value before acting on them.
bool SlcClGrp::START(int16_t& TFromNonGrp_Grp, int16_t& TOpn2, int16_t& TLstGroupIdx, std::string& TcrosName,
                     float& Tscle, int16_t& TWFONT, int16_t& NoItems1, const std::vector<int16_t>& GroupsIdxes1,
                     QWidget* parent)
{
    if (NoItems1 <= 0) return false;
    std::vector<int16_t> records;
    // Both the given count and the vector's size limit the loop. A count of 5 with a vector of 4
    // elements takes elements 1 to 3.
    for (int i = 1; i <= NoItems1 && static_cast<std::size_t>(i) < GroupsIdxes1.size(); ++i)
        records.push_back(GroupsIdxes1[static_cast<std::size_t>(i)]);
    SlcClGrp picker(TFromNonGrp_Grp, TOpn2, records, TLstGroupIdx, Tscle, TWFONT, parent);
    bool shownAny = picker.position() >= 1;
    picker.exec();
    TLstGroupIdx = static_cast<int16_t>(picker.position());
    // When no line was ever chosen the caller's title is left alone; otherwise the empty title box
    // would overwrite it.
    if (shownAny || picker.position() >= 1) TcrosName = picker.title();
    Tscle = picker.scale();
    return picker.accepted();
}

SlcClGrp::SlcClGrp(int mode, int fileNo, const std::vector<int16_t>& records, int position, float scale, int language,
                   QWidget* parent)
    : QDialog(parent), mode_(mode), fileNo_(fileNo), records_(records), language_(language), scale_(scale)
{
    setObjectName(QStringLiteral("SlcClGrp"));
    setModal(true);
    setWindowTitle(shell::forms::GnrlText(1518));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(structure::forms::NamedLabel(this, "SlctLbl", GlobalText(103, "Choose a group:")));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setFont(structure::forms::FixedFont());
    list_->setMinimumWidth(structure::forms::ListWidthFor(list_, 22));
    left->addWidget(list_);
    root->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(structure::forms::NamedLabel(this, "Lbl_0", GlobalText(102, "Columns: ")));
    for (int k = 0; k < 3; ++k) {
        lblCols_[k] = structure::forms::NamedLabel(this, "", QString());
        lblCols_[k]->setObjectName(QStringLiteral("LblCols_%1").arg(k));
        lblCols_[k]->setMinimumWidth(structure::forms::ListWidthFor(list_, 40));
        right->addWidget(lblCols_[k]);
    }
    frmName_ = new QWidget(this);
    frmName_->setObjectName(QStringLiteral("FrmName"));
    auto* name = new QGridLayout(frmName_);
    name->addWidget(structure::forms::NamedLabel(frmName_, "Lbl_1", GlobalText(96, "Title")), 0, 0);
    txt_[1] = new QLineEdit(frmName_);
    txt_[1]->setObjectName(QStringLiteral("TXT_1"));
    txt_[1]->setMaxLength(70);
    name->addWidget(txt_[1], 0, 1);
    name->addWidget(structure::forms::NamedLabel(frmName_, "Lbl_2", GlobalText(98, "Scale")), 1, 0);
    txt_[2] = new QLineEdit(frmName_);
    txt_[2]->setObjectName(QStringLiteral("TXT_2"));
    txt_[2]->setMaxLength(7);
    txt_[2]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[.0-9]*")), txt_[2]));
    // The scale is only displayed. OK reads it back from this text, so the returned value has
    // passed through NumText and Val.
    txt_[2]->setEnabled(false);
    txt_[2]->setText(U(platform::NumText(scale)));
    name->addWidget(txt_[2], 1, 1);
    // The captions are looked up by object name because no pointers to them are kept. The buddy
    // link lets a caption's shortcut key move the focus to its field.
    for (int k = 1; k <= 2; ++k)
        if (auto* caption = frmName_->findChild<QLabel*>(QStringLiteral("Lbl_%1").arg(k))) caption->setBuddy(txt_[k]);
    locatedChk_ = new QCheckBox(GlobalText(104, "Section on sheet"), frmName_);
    locatedChk_->setObjectName(QStringLiteral("LocatedChk"));
    locatedChk_->setEnabled(false);
    name->addWidget(locatedChk_, 2, 0);
    auto* sheet = new QHBoxLayout;
    sheet->addWidget(structure::forms::NamedLabel(frmName_, "ShtLbl1", GlobalText(86, "Sheet")));
    shtLbl2_ = structure::forms::NamedLabel(frmName_, "ShtLbl2", QString());
    sheet->addWidget(shtLbl2_);
    name->addLayout(sheet, 2, 1);
    right->addWidget(frmName_);

    frmShp_ = new QWidget(this);
    frmShp_->setObjectName(QStringLiteral("FrmShp"));
    auto* shp = new QHBoxLayout(frmShp_);
    image1_ = new QLabel(frmShp_);
    image1_->setObjectName(QStringLiteral("Image1"));
    // The size matches the 130 by 130 picture that showGroup draws.
    image1_->setFixedSize(130, 130);
    shp->addWidget(image1_);
    auto* dims = new QGridLayout;
    for (int k = 1; k <= 5; ++k) {
        // The letters run from a for k = 1 to e for k = 5.
        shpLbl1_[k] = structure::forms::NamedLabel(frmShp_, "", QString(QChar('a' + k - 1)));
        shpLbl1_[k]->setObjectName(QStringLiteral("ShpLbl1_%1").arg(k));
        shpLbl2_[k] = structure::forms::NamedLabel(frmShp_, "", QString());
        shpLbl2_[k]->setObjectName(QStringLiteral("ShpLbl2_%1").arg(k));
        dims->addWidget(shpLbl1_[k], k - 1, 0);
        dims->addWidget(shpLbl2_[k], k - 1, 1);
    }
    shp->addLayout(dims);
    shp->addStretch();
    right->addWidget(frmShp_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(GlobalText(35, "OK"), this);
    ok_->setObjectName(QStringLiteral("CMD_OK"));
    cancel_ = new QPushButton(GlobalText(36, "Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CMD_CNCL"));
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    right->addLayout(buttons);
    right->addStretch();
    root->addLayout(right);

    connect(ok_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelClicked(); });
    // Row -1 means that no line is current and is skipped; row 0 becomes position 1.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) selectPosition(row + 1);
    });
    for (QLineEdit* t : {txt_[1], txt_[2]}) {
        connect(t, &QLineEdit::returnPressed, this, [this] { okClicked(); });
        t->installEventFilter(this);
    }
    ok_->installEventFilter(this);
    cancel_->installEventFilter(this);
    // An auto-default button would also be pressed by Enter in a text field, after returnPressed
    // has already called okClicked.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    shell::forms::SetControlFonts(this);

    // The offered groups, then the first one shown.
    for (int16_t rec : records_) {
        std::string name;
        try {
            name = columns::ColumnGroupRecord::decode(platform::GetRecord(fileNo_, rec)).GroupName;
        } catch (const std::exception&) {
            // An unreadable record still gets a line, with an empty name, so that line k keeps
            // standing for records_[k - 1].
            name.clear();
        }
        list_->addItem(U(platform::Trim(name)));
    }
    // The frame also holds the sheet check box and sheet name, so these too are hidden outside
    // mode 2. title_ is filled in either mode.
    frmName_->setVisible(mode_ == 2);
    if (position >= 1 && position <= list_->count()) {
        // The signal is blocked so that the group is read once, by the direct call below, and not
        // a second time through currentRowChanged. A starting position outside the list leaves
        // position_ at 0 and shows no group.
        QSignalBlocker block(list_);
        list_->setCurrentRow(position - 1);
        block.unblock();
        selectPosition(position);
    }
}

// A position outside 1 to the line count is ignored and the present choice stays.
void SlcClGrp::selectPosition(int position)
{
    if (position < 1 || position > list_->count()) return;
    // After a click the row is already right. When code calls this, the row is moved with signals
    // blocked, or the list would call back into this method.
    if (list_->currentRow() != position - 1) {
        QSignalBlocker block(list_);
        list_->setCurrentRow(position - 1);
    }
    position_ = position;
    showGroup();
}

// Needs position_ to be in range, which selectPosition and the constructor see to. Position 3
// reads records_[2].
void SlcClGrp::showGroup()
{
    int rec = records_[static_cast<std::size_t>(position_ - 1)];
    try {
        group_ = columns::ColumnGroupRecord::decode(platform::GetRecord(fileNo_, rec));
    } catch (const std::exception&) {
        // A default record replaces the unreadable one, so the previous group's data does not stay
        // on screen under the new name.
        group_ = columns::ColumnGroupRecord();
    }
    std::array<std::string, 3> lines = columns::SplitMemberNames(group_.MemberNames);
    for (int k = 0; k < 3; ++k) lblCols_[k]->setText(U(lines[static_cast<std::size_t>(k)]));
    std::string title = platform::Trim(group_.SectionTitle);
    // A group without a title gets one made from its position and the language. Choosing another
    // group refills the box, so a title typed before is dropped.
    if (title.empty()) title = columns::DefaultSectionTitle(position_, language_);
    title_ = title;
    txt_[1]->setText(U(title));
    bool located = group_.Located == 1;
    locatedChk_->setChecked(located);
    shtLbl2_->setText(located ? U(platform::Trim(group_.SheetName)) : QString());
    shownKind_ = group_.shape();
    image1_->setPixmap(QPixmap::fromImage(columns::ColumnShapePicture(shownKind_, QSize(130, 130))));
    int n = columns::ShownDimensionCount(shownKind_);
    // With two dimensions, a and b are shown while c, d and e are hidden and emptied.
    for (int k = 1; k <= 5; ++k) {
        shpLbl1_[k]->setVisible(k <= n);
        shpLbl2_[k]->setVisible(k <= n);
        shpLbl2_[k]->setText(k <= n ? U(platform::NumText(group_.dim(k))) : QString());
    }
}

// The title and scale are taken from the boxes and the title is trimmed. Nothing is written to the
// group file; the caller gets the values through START.
void SlcClGrp::okClicked()
{
    accepted_ = true;
    title_ = platform::Trim(platform::FromUnicode(txt_[1]->text()));
    scale_ = static_cast<float>(platform::Val(platform::FromUnicode(txt_[2]->text())));
    accept();
}

void SlcClGrp::cancelClicked()
{
    accepted_ = false;
    // The typed title is kept untrimmed, and START returns it although the answer is false.
    title_ = platform::FromUnicode(txt_[1]->text());
    reject();
}

bool SlcClGrp::eventFilter(QObject* watched, QEvent* e)
{
    // A text field selects its whole text when it gets the focus.
    if (e->type() == QEvent::FocusIn)
        for (QLineEdit* t : {txt_[1], txt_[2]})
            if (watched == t) QTimer::singleShot(0, t, [t] { t->selectAll(); });
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The filter sits on two buttons and two text fields, so a watched object that is not a
        // button here is a text field.
        bool button = watched == ok_ || watched == cancel_;
        if (button && (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Closes without changing the answer.
            title_ = platform::FromUnicode(txt_[1]->text());
            done(QDialog::Rejected);
            return true;
        }
        // Escape in a text field goes through cancelClicked instead of the dialog's own reject, so
        // the typed title is stored. Enter is left to returnPressed.
        if (!button && k->key() == Qt::Key_Escape) {
            cancelClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace columns::forms
