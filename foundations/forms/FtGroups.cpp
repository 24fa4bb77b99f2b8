#include "foundations/forms/FtGroups.h"

#include "columns/ColumnFiles.h"
#include "columns/forms/SlcClGrp.h"
#include "foundations/FootingDriver.h"
#include "foundations/FootingGroupCommands.h"
#include "foundations/FootingPictures.h"
#include "platform/Files.h"
#include <algorithm>
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "quantities/SteelQuantities.h"
#include "shell/ColumnLoads.h"
#include "shell/ElementLists.h"
#include "shell/Globals.h"
#include "shell/Openers.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "shell/forms/MdiQEZ.h"
#include "structure/forms/FtSeting.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

namespace foundationforms {

using namespace foundations;

namespace {

constexpr int PromptStart = 1071;
constexpr int PromptCount = 70;
constexpr int ExtraPromptStart = 1283;   // the window's own further messages
constexpr int ExtraPromptCount = 6;

// The leading number of a box: blanks ignored, digits with at most one point; 0 when none.
float LeadingNumber(const QString& text)
{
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

QString Plain(double v) { return QString::number(v, 'g', 7); }

// The footing picture of a group: 1 isolated, 2 combined, 3 pile with a cap, 6 pile without; 0 none.
int PictureOf(const FootingGroupRecord& g)
{
    switch (g.type()) {
    case 1: return 1;
    case 2: return 2;
    case 3: return PileTypeOf(g) == 1 ? 3 : PileTypeOf(g) == 2 ? 6 : 0;
    default: return 0;
    }
}

void ShowPicture(QLabel* l, const FootingGroupRecord& g)
{
    const int k = PictureOf(g);
    l->setPixmap(QPixmap::fromImage(FootingTypePicture(k, QSize(170, 170))));
    l->setProperty("picture", k);
}

} // namespace

FtGroups::FtGroups(QWidget* parent) : QDialog(parent)
{
    setObjectName("FtGroups");
    setModal(true);
    prompts_ = LoadFormPrompts("GNRL", PromptStart, PromptCount);
    const PromptArray extra = LoadFormPrompts("GNRL", ExtraPromptStart, ExtraPromptCount);
    for (int i = 1; i <= ExtraPromptCount && i < static_cast<int>(extra.size()); ++i) prompts_.push_back(extra[i]);
    setWindowTitle(prompt(1));

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    left->addWidget(new QLabel(prompt(3), this));
    list_ = new QListWidget(this);
    list_->setObjectName("Grp_List");
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) selectGroup(r);
    });
    left->addWidget(list_);
    optNew_ = new QCheckBox(prompt(4), this);
    optNew_->setObjectName("optnew");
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
        connect(typeOpt_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) newGroupType_ = i + 1;
        });
        nf->addWidget(typeOpt_[i]);
    }
    left->addWidget(nameFrame_);
    designed_ = new QCheckBox(prompt(7), this);
    designed_->setObjectName("DSGNCheck1");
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
    cmds->addWidget(designAll_ = tick("DsgnAllChk"), 1, 1);
    cmds->addWidget(button(prompt(13), "CmdResults", [this] { showResults(); }), 2, 0);
    cmds->addWidget(button(prompt(14), "CmdSaveQnt", [this] { saveQuantities(); }), 3, 0);
    cmds->addWidget(quantitiesAll_ = tick("SvQntAllChk"), 3, 1);
    cmds->addWidget(button(GlobalText(38), "CmdDel", [this] { deleteGroups(); }), 4, 0);
    cmds->addWidget(deleteAll_ = tick("DelAllChk"), 4, 1);
    cmds->addWidget(button(prompt(2), "PrepFromGroupsCmd", [this] { prepareFromNecks(); }), 5, 0, 1, 2);
    cmds->addWidget(button(GlobalText(41), "exitm", [this] { done(0); }), 6, 0);

    auto* panels = new QVBoxLayout;
    top->addLayout(panels, 1);
    buildMainPanel();
    buildColumnPanel();
    buildResultsPanel();
    panels->addWidget(mainPanel_);
    panels->addWidget(columnPanel_);
    panels->addWidget(resultsPanel_);
    panels->addStretch();
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
    resize(900, 620);
}

QString FtGroups::prompt(int i) const
{
    if (i < 1 || i >= static_cast<int>(prompts_.size())) return {};
    return rt::ToUnicode(prompts_[static_cast<std::size_t>(i)]);
}

void FtGroups::tell(const QString& text) { ui::MsgBox(text, ui::OkOnly, windowTitle(), this); }

QLineEdit* FtGroups::box(QWidget* parent, const char* name, const char* keys, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setProperty("keys", QString::fromLatin1(keys));
    b->setMaxLength(maxLength);
    b->installEventFilter(this);
    return b;
}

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
        if (keys.isValid() && !k->text().isEmpty() && k->key() != Qt::Key_Backspace) {
            if (enter) {
                focusNextChild();
                return true;
            }
            const QString c = k->text().trimmed();
            // A space is let through and ignored when the box is read.
            if (!c.isEmpty() && !keys.toString().contains(c)) return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

bool FtGroups::prepare()
{
    if (rt::Trim(CurrentSlabName).empty() || CurrentSlabNo == 0) {
        ui::MsgBox(GlobalText(78), ui::OkOnly, windowTitle(), this);
        return false;
    }
    int16_t f = 0, len = 0, count = 0;
    OpenSlabsFile(f, ProjectPath, len, count);
    rt::Close(f);
    if (count == 0) {
        ui::MsgBox(GlobalText(70), ui::OkOnly, windowTitle(), this);
        return false;
    }
    fillGroupList();
    return true;
}

void FtGroups::START()
{
    if (prepare()) exec();
}

void FtGroups::fillGroupList()
{
    const QSignalBlocker block(list_);
    list_->clear();
    const auto groups = ListLiveFootingGroups(ProjectPath);
    if (FootingGroupCount(ProjectPath) == 0) {
        optNew_->setChecked(true);
        setNewMode(true);
        selectedGroupNo_ = 0;
        return;
    }
    groupsListed_ = true;
    if (optNew_->isChecked()) {
        optNew_->setChecked(false);
        setNewMode(false);
    }
    for (const FootingGroupEntry& g : groups) {
        auto* item = new QListWidgetItem(rt::ToUnicode(g.name), list_);
        item->setData(Qt::UserRole, g.recordNo);
    }
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
        selectGroup(0);
    } else {
        selectedGroupNo_ = 0;
    }
}

bool FtGroups::getSelectedGroup()
{
    QListWidgetItem* item = list_->currentItem();
    if (list_->count() == 0 || !item) return false;
    selectedGroupNo_ = item->data(Qt::UserRole).toInt();
    return true;
}

void FtGroups::selectGroup(int row)
{
    if (row < 0 || row >= list_->count()) return;
    if (list_->currentRow() != row) {
        const QSignalBlocker block(list_);
        list_->setCurrentRow(row);
    }
    if (getSelectedGroup()) showGroupState();
}

void FtGroups::showGroupState()
{
    FootingGroupRecord g;
    if (!ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
    newGroupType_ = g.type();
    designed_->setChecked(g.DesignedFlag == -1);
    located_->setChecked(g.LocatedFlag != 0);
    sheetName_->setText(g.LocatedFlag != 0 ? rt::ToUnicode(rt::Trim(g.SheetName)) : QString());
    if (newGroupType_ >= 1 && newGroupType_ <= 5) typeOpt_[static_cast<std::size_t>(newGroupType_ - 1)]->setChecked(true);
}

void FtGroups::setNewMode(bool on)
{
    if (optNew_->isChecked() != on) optNew_->setChecked(on);
    nameFrame_->setEnabled(on);
    newName_->setEnabled(on);
    for (int i = 0; i < 5; ++i) typeOpt_[i]->setEnabled(on && i < 3);
    if (on) {
        std::vector<FootingGroupEntry> shown;
        if (list_->count() > 0) shown.push_back({list_->item(list_->count() - 1)->data(Qt::UserRole).toInt(), {}});
        newName_->setText(QString::fromStdString(ProposedFootingGroupName(shown)));
        if (groupsListed_) newName_->setFocus();
    } else {
        newName_->clear();
    }
}

void FtGroups::createGroup()
{
    if (!optNew_->isChecked() || newName_->text().trimmed().isEmpty()) return;
    int type = 0;
    for (int i = 0; i < 5; ++i)
        if (typeOpt_[i]->isChecked()) {
            type = i + 1;
            break;
        }
    const NewFootingResult r = NewFootingGroup(ProjectPath, GeneralPath(), rt::FromUnicode(newName_->text()), type);
    switch (r.status) {
    case NewFootingStatus::Empty: return;
    case NewFootingStatus::Duplicate: tell(prompt(39)); return;
    case NewFootingStatus::BadName: tell(prompt(75)); return;
    case NewFootingStatus::WriteFailed: tell(GlobalText(11)); return;
    case NewFootingStatus::Created: break;
    }
    fillGroupList();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toInt() == r.recordNo) selectGroup(i);
    optNew_->setChecked(true);
    setNewMode(true);
}

void FtGroups::deleteGroups()
{
    if (list_->count() == 0) return;
    if (ui::MsgBox(GlobalText(31), ui::OkCancel | ui::Exclamation, QString::fromStdString(ProgramTitle), this) != ui::AnsOk)
        return;
    if (deleteAll_->isChecked()) {
        if (!DeleteAllFootingGroups(ProjectPath)) tell(GlobalText(11));
    } else {
        if (!getSelectedGroup()) return;
        DeleteFootingGroupAt(ProjectPath, selectedGroupNo_);
    }
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
    fillGroupList();
}

void FtGroups::prepareFromNecks()
{
    std::string slab = CurrentSlabName;
    int16_t count = 0;
    ElementList necks;
    {
        int16_t f = 0, len = 0;
        OpenColumnGroupsFile(f, ProjectPath, slab, len, count, 1);
        rt::Close(f);
    }
    if (count == 0) {
        tell(prompt(55));
        return;
    }
    // Every group goes: ask first, as the delete does.
    if (FootingGroupCount(ProjectPath) > 0 &&
        ui::MsgBox(prompt(73), ui::OkCancel | ui::Exclamation, QString::fromStdString(ProgramTitle), this) != ui::AnsOk)
        return;
    const FootingPrepareResult r = PrepareFootingGroups(ProjectPath, GeneralPath(), newGroupType_);
    if (!r.ok) tell(GlobalText(11));
    mainPanel_->hide();
    columnPanel_->hide();
    resultsPanel_->hide();
    fillGroupList();
}

void FtGroups::openSettings()
{
    if (!getSelectedGroup()) return;
    settingsforms::FtSeting form(this);
    QString item;
    // The caption of the Foundation menu's settings item, as the menu gives it to the same form.
    if (auto* m = dynamic_cast<MdiQEZ*>(parentWidget()))
        if (QAction* a = m->menuItem(QStringLiteral("Menu5"), 0)) item = a->text().remove('&');
    form.setWindowTitle(GlobalText(22) + item);
    form.START(2, selectedGroupNo_);
}

void FtGroups::design()
{
    const bool all = designAll_->isChecked();
    if (!all && !getSelectedGroup()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string message;
    const FootingDriverResult r = DesignFootingGroups(all ? 1 : 0, selectedGroupNo_,
                                                      [&](const std::string& t) { message = t; });
    QApplication::restoreOverrideCursor();
    if (!message.empty()) tell(rt::ToUnicode(message));
    else if (!r.message.empty()) tell(rt::ToUnicode(r.message));
    if (list_->currentRow() >= 0) showGroupState();
}

void FtGroups::saveQuantities()
{
    if (list_->count() == 0) return;
    int first = 1, last = FootingGroupCount(ProjectPath);
    if (!quantitiesAll_->isChecked()) {
        if (!getSelectedGroup()) return;
        first = last = selectedGroupNo_;
    }
    auto previous = quantities::MessageHandler();
    quantities::SetMessageHandler([this](const std::string& t) { tell(rt::ToUnicode(t)); });
    const FootingQuantitiesResult r = SaveFootingGroupsQuantities(ProjectPath, first, last);
    quantities::SetMessageHandler(previous);
    if (r.status == FootingQuantitiesStatus::NotDesigned)
        tell(prompt(41) + " " + QString::number(r.group));
    else if (r.status == FootingQuantitiesStatus::Failed)
        tell(prompt(74) + " " + QString::number(r.group));
}

// ---------------------------------------------------------------------------------------------------------------
// Main data

// A box shown or hidden with its label.
void FtGroups::setShown(QLineEdit* b, bool on)
{
    b->setVisible(on);
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == b) l->setVisible(on);
}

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
    mainPicture_ = new QLabel(mainPanel_);
    mainPicture_->setObjectName("ImagePic");
    mainRow->addWidget(mainPicture_);
    const char* num = "0123456789";
    const char* real = ".0123456789";
    struct Field {
        int index;
        QString label;
        const char* keys;
        int longest;
    };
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
    static_cast<QGridLayout*>(isoPage->layout())->addWidget(loadTypeChk_, 11, 0, 1, 2);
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
    mainTabs_->addTab(new QWidget(mainTabs_), prompt(49));
    mainTabs_->addTab(new QWidget(mainTabs_), prompt(50));

    auto* bc = new QGridLayout;
    v->addLayout(bc);
    bearing_ = box(mainPanel_, "GTxt0", real, 5);
    friction_ = box(mainPanel_, "GTxt1", real, 5);
    bc->addWidget(new QLabel(prompt(62) + " (" + prompt(61) + ")", mainPanel_), 0, 0);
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

void FtGroups::showMainData()
{
    if (!getSelectedGroup()) return;
    FootingGroupRecord g;
    if (FootingGroupCount(ProjectPath) == 0 || !ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
    const int t = g.type();
    mainName_->setText(rt::ToUnicode(g.name()));
    for (int i = 0; i < 5; ++i) mainTabs_->setTabVisible(i, i == t - 1);
    if (t >= 1 && t <= 5) mainTabs_->setCurrentIndex(t - 1);
    colData2_->setVisible(t == 2);
    ShowPicture(mainPicture_, g);
    bearing_->setText(Plain(g.Settings.BearingCapacity));
    friction_->setText(Plain(g.Settings.SurfaceFriction));
    setShown(friction_, t == 3);
    auto set = [](QLineEdit* b, double v) { b->setText(Plain(v)); };
    if (t == 1) {
        set(iso_[1], g.Repetitions);
        set(iso_[2], g.Pu);
        set(iso_[4], g.FootingDF);
        set(iso_[5], g.FootingH);
        set(iso_[6], g.FootingA);
        set(iso_[7], g.FootingB);
        set(iso_[8], g.Footingd);
        set(iso_[9], g.Cx1);
        set(iso_[10], g.Cy1);
        set(iso_[11], g.MuxPu2);
        set(iso_[12], g.Muy);
        loadTypeChk_->setChecked(g.LoadType != 1);
        setShown(iso_[9], g.LoadType != 1);
        setShown(iso_[10], g.LoadType != 1);
        const bool dims = g.FootingA != 0 || g.FootingB != 0;
        for (int i = 6; i <= 8; ++i) setShown(iso_[i], dims);
        for (int i = 6; i <= 8; ++i) iso_[i]->setReadOnly(true);
    } else if (t == 2) {
        const float v[13] = {0, float(g.Repetitions), g.Pu, g.MuxPu2, g.FootingDF, g.FootingH, g.FootingA, g.FootingB,
                             g.Footingd, g.Cx1, g.Cx2, g.Cy1, g.Cy2};
        for (int i = 1; i <= 12; ++i) set(comb_[i], v[i]);
        const bool dims = g.FootingA != 0 || g.FootingB != 0;
        for (int i = 6; i <= 8; ++i) {
            setShown(comb_[i], dims);
            comb_[i]->setReadOnly(true);
        }
    } else if (t == 3) {
        const int q = PileTypeOf(g);
        set(pile_[1], g.Repetitions);
        set(pile_[2], g.Pu);
        set(pile_[4], g.FootingDF);
        set(pile_[5], g.Footingd);
        set(pile_[6], g.FootingA);
        set(pile_[7], g.FootingH);
        set(pile_[8], g.FootingB);
        setShown(pile_[6], g.FootingA != 0);
        setShown(pile_[7], q == 1 && g.FootingA != 0);
        setShown(pile_[8], q == 1 && g.FootingA != 0);
    }
    mainPanel_->show();
}

void FtGroups::saveMainData()
{
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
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
        m.eccentric = loadTypeChk_->isChecked();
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
    switch (SaveFootingMainData(ProjectPath, selectedGroupNo_, m)) {
    case MainSaveStatus::Saved: break;
    case MainSaveStatus::Incomplete: tell(prompt(40)); break;
    case MainSaveStatus::NotSuitable: tell(prompt(71)); break;
    case MainSaveStatus::Cx1NotBelowCx2: tell(prompt(72)); break;
    case MainSaveStatus::Failed: tell(GlobalText(11)); break;
    }
}

void FtGroups::moveMainData(int d)
{
    const int row = list_->currentRow();
    if (d == 1 && row > 0) selectGroup(row - 1);
    else if (d == 2 && row >= 0 && row < list_->count() - 1) selectGroup(row + 1);
    else return;
    showMainData();
}

// ---------------------------------------------------------------------------------------------------------------
// Column data

void FtGroups::buildColumnPanel()
{
    columnPanel_ = new QWidget(this);
    columnPanel_->setObjectName("ColsDataPnl");
    auto* g = new QGridLayout(columnPanel_);
    columnTitle_ = new QLabel(columnPanel_);
    columnTitle_->setObjectName("GrpNameLbl0");
    g->addWidget(columnTitle_, 0, 0, 1, 2);
    shapeBox_ = new QComboBox(columnPanel_);
    shapeBox_->setObjectName("TabStrip1");
    for (int s = 1; s <= 7; ++s) {
        const std::string name = ColumnShapeName(s);
        shapeBox_->addItem(name.empty() ? QString::number(s) : QString::number(s) + " " + rt::ToUnicode(name));
    }
    g->addWidget(shapeBox_, 1, 0, 1, 2);
    const char* letters = "abcde";
    for (int i = 0; i < 5; ++i) {
        dims_[i] = box(columnPanel_, QString("ShpTxt%1").arg(i + 1).toLatin1().constData(), ".0123456789", 7);
        g->addWidget(new QLabel(QString(QChar(letters[i])) + " (cm)", columnPanel_), 2 + i, 0);
        g->addWidget(dims_[i], 2 + i, 1);
    }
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

void FtGroups::showColumnData(int k)
{
    columnIndex_ = k == 2 ? 2 : 1;
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
    const std::size_t i = static_cast<std::size_t>(columnIndex_ - 1);
    const bool linked = g.NeckGroupNos[i] != 0;
    const ColumnSection c = ReadColumnShape(ProjectPath, g, columnIndex_);
    columnTitle_->setText(rt::ToUnicode(g.name()) + QString(" (%1)").arg(columnIndex_) +
                          (linked ? QString(" - %1").arg(g.NeckGroupNos[i]) : QString()));
    shapeBox_->setCurrentIndex(std::clamp(c.shape == 0 ? 1 : c.shape, 1, 7) - 1);
    const int n = ColumnShapeDimCount(shapeBox_->currentIndex() + 1);
    for (int d = 0; d < 5; ++d) {
        dims_[d]->setText(Plain(c.dims[d]));
        dims_[d]->setVisible(d < n);
        dims_[d]->setEnabled(!linked);
    }
    shapeBox_->setEnabled(!linked);
    saveColumn_->setVisible(!linked);
    columnPanel_->show();
}

void FtGroups::saveColumnData()
{
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
    const std::size_t i = static_cast<std::size_t>(columnIndex_ - 1);
    if (g.NeckGroupNos[i] > 0) {
        columnPanel_->hide();
        return;
    }
    const int s = shapeBox_->currentIndex() + 1;
    const int n = ColumnShapeDimCount(s);
    std::array<float, 6> d{};
    for (int k = 1; k <= n && k <= 5; ++k) d[static_cast<std::size_t>(k)] = LeadingNumber(dims_[k - 1]->text());
    int16_t err = 0;
    ChkSectionDims(static_cast<int16_t>(s), d, err);
    if (err != 0) {
        tell(prompt(40));
        return;
    }
    g.ColumnShapes[i] = static_cast<int16_t>(s);
    float* fields[5] = {&g.ColumnDimA[i], &g.ColumnDimB[i], &g.ColumnDimC[i], &g.ColumnDimD[i], &g.ColumnDimE[i]};
    for (int k = 1; k <= n && k <= 5; ++k) *fields[k - 1] = d[static_cast<std::size_t>(k)];
    if (!WriteFootingGroup(ProjectPath, selectedGroupNo_, g)) tell(GlobalText(11));
    columnPanel_->hide();
}

void FtGroups::linkNeckGroup()
{
    std::string slab = CurrentSlabName;
    int16_t count = 0;
    ElementList necks;
    ListColumnGroups(slab, count, necks, 1);
    if (count == 0 || selectedGroupNo_ < 1) return;
    constexpr int MaxOffered = 100;
    if (necks.size() > MaxOffered) {
        necks.resize(MaxOffered);
        tell(prompt(76));
    }
    std::vector<int16_t> offered(1, 0);
    for (const ElementRow& r : necks) offered.push_back(r.RecordNo);
    int16_t noItems = static_cast<int16_t>(necks.size());
    int16_t fileNo = 0, len = 0, recs = 0;
    OpenColumnGroupsFile(fileNo, ProjectPath, slab, len, recs, 1);
    int16_t mode = 1, position = 1, font = 0;
    std::string title;
    float scale = 0;
    DialogAccepted = 0;
    columnforms::SlcClGrp::START(mode, fileNo, position, title, scale, font, noItems, offered, this);
    rt::Close(fileNo);
    if (DialogAccepted != 0 && position > 0 && position <= noItems) {
        const int r = offered[static_cast<std::size_t>(position)];
        const auto groups = columns::ReadGroups(columns::GroupsFilePath(ProjectPath, columns::ColumnLevel{0, true}));
        FootingGroupRecord g;
        if (r >= 1 && r <= static_cast<int>(groups.size()) && ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) {
            const auto& neck = groups[static_cast<std::size_t>(r - 1)];
            g.NeckGroupNos[static_cast<std::size_t>(columnIndex_ - 1)] = static_cast<int16_t>(r);
            g.FootingDF = neck.Length;
            if (g.type() == 2 && columnIndex_ == 2) g.MuxPu2 = neck.Pu;
            else g.Pu = neck.Pu;
            if (!WriteFootingGroup(ProjectPath, selectedGroupNo_, g)) tell(GlobalText(11));
            if (mainPanel_->isVisible()) showMainData();
        }
    }
    showColumnData(columnIndex_);
}

void FtGroups::unlinkNeckGroup()
{
    FootingGroupRecord g;
    if (selectedGroupNo_ < 1 || !ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
    const std::size_t i = static_cast<std::size_t>(columnIndex_ - 1);
    g.NeckGroupNos[i] = 0;
    g.ColumnShapes[i] = 0;
    g.ColumnDimA[i] = g.ColumnDimB[i] = g.ColumnDimC[i] = g.ColumnDimD[i] = g.ColumnDimE[i] = 0;
    if (!WriteFootingGroup(ProjectPath, selectedGroupNo_, g)) tell(GlobalText(11));
    showColumnData(columnIndex_);
}

// ---------------------------------------------------------------------------------------------------------------
// Results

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
    auto* resultsRow = new QHBoxLayout;
    v->addLayout(resultsRow);
    resultsRow->addWidget(resultsTabs_, 1);
    resultsPicture_ = new QLabel(resultsPanel_);
    resultsPicture_->setObjectName("ImagePicRslt");
    resultsRow->addWidget(resultsPicture_);
    const char* rowKeys[5] = {"0123456789", "0123456789", ".0123456789", "12", "0123456789"};
    const int rowLongest[5] = {3, 5, 7, 1, 7};
    const int rowPrompt[5] = {30, 32, 33, 31, 34};
    for (int t = 1; t <= 5; ++t) {
        auto* w = new QWidget(resultsTabs_);
        auto* g = new QGridLayout(w);
        summary_[t - 1] = new QLabel(w);
        summary_[t - 1]->setObjectName(QString("Summary%1").arg(t));
        g->addWidget(summary_[t - 1], 0, 0, 1, 5);
        g->addWidget(new QLabel(prompt(25), w), 1, 0);
        const int columns = t == 1 ? 2 : t == 2 ? 3 : t == 3 ? 4 : 0;
        for (int c = 0; c < columns; ++c)
            g->addWidget(new QLabel(t == 3 && c >= 2 ? prompt(58 + c - 2) : QString("(%1)").arg(c + 1), w), 1, c + 1);
        for (int r = 0; r < 5 && columns > 0; ++r) {
            g->addWidget(new QLabel(prompt(rowPrompt[r]), w), r + 2, 0);
            for (int c = 0; c < columns; ++c) {
                QLineEdit* b = box(w, QString("RTxt%1_%2_%3").arg(t).arg(r).arg(c).toLatin1().constData(),
                                   rowKeys[r], rowLongest[r]);
                bars_[t - 1][r][c] = b;
                g->addWidget(b, r + 2, c + 1);
                // The steel type: one box decides on the isolated and combined pages.
                if (r == 3 && t != 3 && c > 0) b->hide();
            }
        }
        resultsTabs_->addTab(w, prompt(45 + t));
    }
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

void FtGroups::showResults()
{
    resultsShown_ = false;
    if (!getSelectedGroup()) return;
    FootingGroupRecord g;
    if (FootingGroupCount(ProjectPath) == 0 || !ReadFootingGroup(ProjectPath, selectedGroupNo_, g)) return;
    if (g.DesignedFlag != -1) {
        tell(prompt(41) + " (" + rt::ToUnicode(g.name()) + ")");
        return;
    }
    resultsShown_ = true;
    resultsGroup_ = selectedGroupNo_;
    resultsName_->setText(rt::ToUnicode(g.name()));
    ShowPicture(resultsPicture_, g);
    const int t = g.type();
    for (int i = 0; i < 5; ++i) resultsTabs_->setTabVisible(i, i == t - 1);
    if (t < 1 || t > 3) return;
    resultsTabs_->setCurrentIndex(t - 1);
    const auto& b = bars_[static_cast<std::size_t>(t - 1)];
    const int columns = t == 1 ? 2 : t == 2 ? 3 : 4;
    for (int c = 0; c < columns; ++c) {
        const bool tie = c == 3;
        b[0][c]->setText(tie ? Plain(g.TieCount) : QString::number(g.BarCounts[c]));
        b[1][c]->setText(Plain(tie ? g.TieDiameter : g.BarDiameters[c]));
        b[2][c]->setText(Plain(tie ? g.TieLength : g.BarLengths[c]));
        b[3][c]->setText(QString::number(tie ? g.TieSteelKind : g.BarSteelKind));
        b[4][c]->setText(Plain(tie ? g.TieSpacing : g.BarSpacings[c]));
    }
    QString s = QString("DF %1  H %2  A %3  B %4  d %5").arg(Plain(g.FootingDF), Plain(g.FootingH), Plain(g.FootingA),
                                                              Plain(g.FootingB), Plain(g.Footingd));
    if (t != 3)
        s += QString("   Mu %1 / %2   As %3 / %4").arg(QString::number(g.MomentX, 'f', 2), QString::number(g.MomentY, 'f', 2),
                                                     QString::number(g.AsRequired[0], 'f', 2),
                                                     QString::number(g.AsRequired[1], 'f', 2));
    summary_[static_cast<std::size_t>(t - 1)]->setText(s);
    resultsPanel_->show();
}

void FtGroups::saveResults()
{
    FootingGroupRecord g;
    if (resultsGroup_ < 1 || !ReadFootingGroup(ProjectPath, resultsGroup_, g)) return;
    const int t = g.type();
    if (t < 1 || t > 3) return;
    const auto& b = bars_[static_cast<std::size_t>(t - 1)];
    FootingResultBars in;
    const int columns = t == 1 ? 2 : t == 2 ? 3 : 4;
    for (int c = 0; c < columns; ++c) {
        in.count[c] = LeadingNumber(b[0][c]->text());
        in.diameter[c] = LeadingNumber(b[1][c]->text());
        in.length[c] = LeadingNumber(b[2][c]->text());
        in.steel[c] = LeadingNumber(b[3][c]->text());
        in.spacing[c] = LeadingNumber(b[4][c]->text());
    }
    if (!SaveFootingResults(ProjectPath, resultsGroup_, in)) tell(GlobalText(11));
}

void FtGroups::moveResults(int d)
{
    const int start = list_->currentRow();
    for (int turn = 0; turn < 2; ++turn) {
        const int row = list_->currentRow();
        if (d == 1 && row > 0) selectGroup(row - 1);
        else if (d == 2 && row >= 0 && row < list_->count() - 1) selectGroup(row + 1);
        else return;
        showResults();
        if (resultsShown_) return;
        d = d == 1 ? 2 : 1;   // turn back once onto the group shown before
    }
    if (list_->currentRow() != start && start >= 0) selectGroup(start);
}

} // namespace foundationforms
