/*
 * Runs the modal window in which the column groups of one slab, or the neck columns of its
 * footings, are formed, edited, designed, drawn and deleted. One dialog holds four stacked panels.
 * A command first turns the list's current row into a record number, then reads that record afresh
 * from the group file, changes it and writes it back, so the file holds the state and the window
 * only shows it. prepare must succeed before the commands are used, because it sets the slab
 * number, the column or neck choice and the run settings on which the file path and the design
 * depend. Design works on the file through run_, after which the window rereads the record.
 */
#include "columns/forms/ClGroups.h"

#include "beams/BarUtils.h"
#include "beams/SheetFormat.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnShapes.h"
#include "columns/Grouping.h"
#include "columns/InteractionDiagram.h"
#include "drawing/PainterSurface.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "columns/ColumnGroupQuantities.h"
#include "quantities/SteelQuantities.h"
#include "columns/ColumnLoads.h"
#include "columns/SectionDimensions.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "shell/forms/FormServices.h"
#include "structure/FootingSettings.h"
#include "structure/PlacedItems.h"
#include "structure/forms/Clseting.h"
#include "structure/forms/StructureFormSupport.h"
#include "state/Prompts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

using shell::LoadFormPrompts;
using shell::forms::GlobalText;
using shell::forms::SetStatusLabels;

namespace columns::forms {

using columns::ColumnGroupRecord;

namespace {
constexpr int DesignDoneLine = 1444, QuantitiesDoneLine = 1445; // GNRL: what the status line says when done
} // namespace

namespace {

// Records and prompts hold std::string while Qt's controls hold QString: U converts towards the
// controls, B back from them. Comparisons and lengths of names are therefore taken on the
// std::string side.
QString U(const std::string& s) { return platform::ToUnicode(s); }
std::string B(const QString& s) { return platform::FromUnicode(s); }
std::string Num(float v) { return platform::NumText(v); }

// GNRL lines of the diagram panel: the two head lines of the point table, the eccentricity box's caption and
// the captions of the added point's Pn and Mn.
constexpr int PointHeadLine = 1412, EccentricityCaptionLine = 1414, AddedPointLine = 1416;
// Fetches one GNRL line. The text sits at index 1 of the loaded array, so a shorter array means
// the line was not found and gives an empty string. Only the right end is trimmed, since leading
// blanks place the point table's heads over their columns.
std::string GnrlLine(int line)
{
    const state::PromptArray p = LoadFormPrompts("GNRL", line, 1);
    return p.size() > 1 ? platform::RTrim(p[1]) : std::string();
}

// Reads a box as a number through platform::Val, narrowed to the float that the record fields use.
// The boxes' validators limit the characters and not the form of the number, so the text is
// converted here and not checked.
float Val(QLineEdit* e) { return static_cast<float>(platform::Val(B(e->text()))); }

// Auto-default is off because a QDialog otherwise lets Enter press a button. Several boxes here
// take Enter as their own command, such as adding a member or an eccentricity, and that must not
// also fire a button.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// Makes an edit box whose whole text must match the pattern: "[12]?" takes 1, 2 or nothing, and
// "[.0-9]*" takes digits and points. An empty pattern sets no validator, so only maxLength limits
// the text. The validator is a child of the box and is deleted with it.
QLineEdit* Box(QWidget* parent, const QString& name, const char* allowed, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (allowed && *allowed)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(allowed)), e));
    return e;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The Hourglass while a design runs.
struct Hourglass {
    // The override cursor is a stack in Qt, so each set needs its restore. Tying the pair to a
    // scope restores the cursor on a normal end, an early return and an exception alike.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// The values are the pages' positions in panels_, so they must follow the order of the addWidget
// calls in the constructor: main, main data, results, diagram. showPanel passes them on as plain
// indexes.
enum Panel { MainPanel = 0, MainDataPanel = 1, ResultsPanel = 2, GraphPanel = 3 };

} // namespace

// Builds the four panels once and connects their controls; it reads no group. The group-dependent
// content comes later, from prepare and the show functions, so the window can be built before a
// slab is checked. Object names are set on the controls so that they can be found by name.
ClGroups::ClGroups(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClGroups"));
    setProperty("tag", QStringLiteral("ClGroups"));
    setModal(true);
    // These 50 prompts serve the whole window through W. They must be loaded before the first
    // control is made, because the captions below are taken from them.
    prompts_ = LoadFormPrompts("GNRL", 926, 50);
    state::Project.FormPath = state::Project.Path;
    auto* root = new QVBoxLayout(this);
    panels_ = new QStackedWidget(this);
    root->addWidget(panels_);

    // ---- main panel ----
    auto* mainPnl = new QWidget(panels_);
    mainPnl->setObjectName(QStringLiteral("MAIN_Panel2"));
    auto* mainLay = new QHBoxLayout(mainPnl);
    auto* left = new QVBoxLayout;
    auto* prep = Button(mainPnl, "PrepFromGroupsCmd", W(2));
    left->addWidget(prep);
    left->addWidget(Label(mainPnl, QStringLiteral("list2_Label"), W(3)));
    list_ = new QListWidget(mainPnl);
    list_->setObjectName(QStringLiteral("Grp_List"));
    list_->setFont(structure::forms::FixedFont());
    list_->setMinimumWidth(structure::forms::ListWidthFor(list_, 24));
    left->addWidget(list_);
    optNew_ = Check(mainPnl, QStringLiteral("optnew"), W(4));
    left->addWidget(optNew_);
    nameFrame_ = new QWidget(mainPnl);
    nameFrame_->setObjectName(QStringLiteral("Name_Frame"));
    auto* nameLay = new QVBoxLayout(nameFrame_);
    nameLay->addWidget(Label(nameFrame_, QStringLiteral("Name_FrameLbl"), W(5)));
    // The 20 characters equal the width of the blank name that fillList sets for an empty file.
    newName_ = Box(nameFrame_, QStringLiteral("NewGrpName"), "", 20);
    nameLay->addWidget(newName_);
    nameFrame_->setEnabled(false);
    left->addWidget(nameFrame_);
    mainLay->addLayout(left);

    auto* cmds = new QGridLayout;
    auto* cmdMain = Button(mainPnl, "CmdMainData", W(10));
    auto* cmdSet = Button(mainPnl, "CmdSetting", W(11));
    auto* cmdDsgn = Button(mainPnl, "CmdDsgn", W(12));
    dsgnAll_ = Check(mainPnl, QStringLiteral("DsgnAllChk"), W(15));
    auto* cmdRes = Button(mainPnl, "CmdResults", W(13));
    auto* cmdGraph = Button(mainPnl, "CmdGraph", DesignPromptText(16));
    auto* cmdQnt = Button(mainPnl, "CmdSaveQnt", W(14));
    qntAll_ = Check(mainPnl, QStringLiteral("SvQntAllChk"), W(15));
    auto* cmdDel = Button(mainPnl, "CmdDel", GlobalText(38, "Delete"));
    delAll_ = Check(mainPnl, QStringLiteral("DelAllChk"), W(15));
    // r runs down the grid: a command with an "all" check box beside it keeps the row for its
    // first addWidget and moves on with the second.
    int r = 0;
    cmds->addWidget(cmdMain, r++, 0);
    cmds->addWidget(cmdSet, r++, 0);
    cmds->addWidget(cmdDsgn, r, 0);
    cmds->addWidget(dsgnAll_, r++, 1);
    cmds->addWidget(cmdRes, r++, 0);
    cmds->addWidget(cmdGraph, r++, 0);
    cmds->addWidget(cmdQnt, r, 0);
    cmds->addWidget(qntAll_, r++, 1);
    cmds->addWidget(cmdDel, r, 0);
    cmds->addWidget(delAll_, r++, 1);
    designedChk_ = Check(mainPnl, QStringLiteral("DSGNCheck1"), W(7));
    // The two check boxes only show the record's state. Ignoring the mouse and refusing focus
    // keeps the user from changing them while they are still drawn as enabled.
    designedChk_->setAttribute(Qt::WA_TransparentForMouseEvents);
    designedChk_->setFocusPolicy(Qt::NoFocus);
    locatedChk_ = Check(mainPnl, QStringLiteral("LocatedChk"), W(8));
    locatedChk_->setAttribute(Qt::WA_TransparentForMouseEvents);
    locatedChk_->setFocusPolicy(Qt::NoFocus);
    cmds->addWidget(designedChk_, r++, 0);
    cmds->addWidget(locatedChk_, r++, 0);
    cmds->addWidget(Label(mainPnl, QStringLiteral("ShtLbl1"), W(9)), r, 0);
    sheetName_ = Label(mainPnl, QStringLiteral("ShtLbl2"), QString());
    cmds->addWidget(sheetName_, r++, 1);
    auto* exitButton = Button(mainPnl, "exitm", GlobalText(41, "Exit"));
    cmds->addWidget(exitButton, r++, 0);
    cmds->setRowStretch(r, 1);
    mainLay->addLayout(cmds);
    panels_->addWidget(mainPnl);

    connect(prep, &QPushButton::clicked, this, [this] { regroup(); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { clickList(list_->currentRow()); });
    // The clicked signal comes from the user and not from setChecked, so setNewGroup can set the
    // same box without calling itself again. The list's itemClicked likewise stays silent when
    // clickList sets the row.
    connect(optNew_, &QCheckBox::clicked, this, [this](bool on) { setNewGroup(on); });
    connect(newName_, &QLineEdit::returnPressed, this, [this] { enterNewGroupName(); });
    connect(cmdMain, &QPushButton::clicked, this, [this] { mainData(); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { settings(); });
    connect(cmdDsgn, &QPushButton::clicked, this, [this] { design(); });
    connect(cmdRes, &QPushButton::clicked, this, [this] { results(); });
    connect(cmdGraph, &QPushButton::clicked, this, [this] { graph(); });
    connect(cmdQnt, &QPushButton::clicked, this, [this] { saveQuantities(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { deleteGroups(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitm(); });

    // ---- main-data panel ----
    auto* dataPnl = new QWidget(panels_);
    dataPnl->setObjectName(QStringLiteral("MainDataPnl"));
    auto* dataLay = new QGridLayout(dataPnl);
    mainName_ = Label(dataPnl, QStringLiteral("GrpNameLbl_0"), QString());
    dataLay->addWidget(Label(dataPnl, QStringLiteral("MainDataCaption"), W(10)), 0, 0);
    dataLay->addWidget(mainName_, 0, 1);
    // Box 0 is the column count, box 1 the length, and boxes 2 to 4 are Pu, MuxMax and MuxMin, the
    // order that showMainData and saveMainData use. The last three have no validator, so a minus
    // sign can be typed.
    static const char* mainAllowed[5] = {"[0-9]*", "[.0-9]*", "", "", ""};
    static const int mainMax[5] = {3, 4, 6, 6, 6};
    static const int mainPrompt[5] = {19, 20, 21, 37, 36};
    for (int k = 0; k < 5; ++k) {
        mainLbl_[std::size_t(k)] = Label(dataPnl, QStringLiteral("MainDLbl_%1").arg(k), W(mainPrompt[k]));
        mainTxt_[std::size_t(k)] = Box(dataPnl, QStringLiteral("MainDTxt_%1").arg(k), mainAllowed[k], mainMax[k]);
        dataLay->addWidget(mainLbl_[std::size_t(k)], k + 1, 0);
        dataLay->addWidget(mainTxt_[std::size_t(k)], k + 1, 1);
    }
    tabs_ = new QTabBar(dataPnl);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->setIconSize(QSize(40, 40));
    // Tab index k - 1 stands for section kind k, which is why clicks pass i + 1 and saving uses
    // currentIndex() + 1. Only kinds 1 to 4 have a tab, although SectionDimCounts goes up to 7.
    for (int k = 1; k <= 4; ++k)   // the tabs show the section kinds' pictures
        tabs_->addTab(QIcon(QPixmap::fromImage(columns::ColumnShapePicture(k, QSize(40, 40)))), QString());
    dataLay->addWidget(tabs_, 6, 0, 1, 2);
    // Index 0 of the dimension arrays stays unused so that k matches the record's dimension
    // number: 1 is a, 5 is e. They take grid rows 7 to 11, below the tabs in row 6.
    for (int k = 1; k <= 5; ++k) {
        shpLbl_[std::size_t(k)] = Label(dataPnl, QStringLiteral("ShpLbl1_%1").arg(k), QString(QChar('a' + k - 1)));
        shpTxt_[std::size_t(k)] = Box(dataPnl, QStringLiteral("ShpTxt_%1").arg(k), "[.0-9]*", 5);
        dataLay->addWidget(shpLbl_[std::size_t(k)], 6 + k, 0);
        dataLay->addWidget(shpTxt_[std::size_t(k)], 6 + k, 1);
    }
    curvedFrame_ = new QWidget(dataPnl);
    curvedFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* curvedLay = new QHBoxLayout(curvedFrame_);
    auto* curvedGroup = new QButtonGroup(curvedFrame_);
    for (int k = 1; k <= 2; ++k) {
        curved_[std::size_t(k)] = new QRadioButton(W(44 + k), curvedFrame_);
        curved_[std::size_t(k)]->setObjectName(QStringLiteral("ColCurvedOpt_%1").arg(k));
        curvedGroup->addButton(curved_[std::size_t(k)]);
        curvedLay->addWidget(curved_[std::size_t(k)]);
    }
    dataLay->addWidget(curvedFrame_, 12, 0, 1, 2);
    lateral_ = Check(dataPnl, QStringLiteral("LateralLdChk"), W(47));
    dataLay->addWidget(lateral_, 13, 0, 1, 2);
    members_ = new QComboBox(dataPnl);
    members_->setObjectName(QStringLiteral("Combo1"));
    members_->setEditable(true);
    // With NoInsert the combo box does not add typed text by itself. enterMemberName does it,
    // after checking for duplicates, and keeps the column count in step.
    members_->setInsertPolicy(QComboBox::NoInsert);
    dataLay->addWidget(members_, 14, 0, 1, 2);
    auto* delCol = Button(dataPnl, "CmdDelCol", GlobalText(38, "Delete"));
    delAllCols_ = Check(dataPnl, QStringLiteral("DelAllColsChk"), W(18));
    dataLay->addWidget(delCol, 15, 0);
    dataLay->addWidget(delAllCols_, 15, 1);
    auto* svMain = Button(dataPnl, "SvMainData", GlobalText(37, "Save"));
    auto* exMain = Button(dataPnl, "ExitMainData", GlobalText(41, "Exit"));
    auto* prevData = Button(dataPnl, "CmdMovGrpData_1", W(16));
    auto* nextData = Button(dataPnl, "CmdMovGrpData_2", W(17));
    auto* dataButtons = new QHBoxLayout;
    for (QPushButton* b : {svMain, prevData, nextData, exMain}) dataButtons->addWidget(b);
    dataLay->addLayout(dataButtons, 16, 0, 1, 2);
    panels_->addWidget(dataPnl);
    // tabBarClicked reports the user's click and not setCurrentIndex, so showMainData sets the tab
    // and then calls clickShapeTab itself.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int i) { clickShapeTab(i + 1); });
    connect(members_->lineEdit(), &QLineEdit::returnPressed, this, [this] { enterMemberName(); });
    connect(delCol, &QPushButton::clicked, this, [this] { deleteMemberNames(); });
    connect(svMain, &QPushButton::clicked, this, [this] { saveMainData(); });
    connect(exMain, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(prevData, &QPushButton::clicked, this, [this] { moveMainData(1); });
    connect(nextData, &QPushButton::clicked, this, [this] { moveMainData(2); });

    // ---- results panel ----
    auto* resPnl = new QWidget(panels_);
    resPnl->setObjectName(QStringLiteral("ResultsPnl"));
    auto* resLay = new QGridLayout(resPnl);
    resName_ = Label(resPnl, QStringLiteral("GrpNameLbl_1"), QString());
    resLay->addWidget(Label(resPnl, QStringLiteral("ResultsCaption"), W(13)), 0, 0);
    resLay->addWidget(resName_, 0, 1, 1, 3);
    resPicture_ = Label(resPnl, QStringLiteral("ImagePicCol"), QString());
    resPicture_->setFixedSize(110, 110);
    resLay->addWidget(resPicture_, 1, 0, 5, 1);
    for (int k = 1; k <= 5; ++k) {
        resDimLetter_[std::size_t(k)] = Label(resPnl, QStringLiteral("ClShpLbl_%1").arg(k), QString(QChar('a' + k - 1)));
        resDim_[std::size_t(k)] = Label(resPnl, QStringLiteral("ClshpTxtLbl_%1").arg(k), QString());
        resLay->addWidget(resDimLetter_[std::size_t(k)], k, 1);
        resLay->addWidget(resDim_[std::size_t(k)], k, 2);
    }
    // Labels 0 and 1 are captions, 2 and 3 their values: 0 goes with 2 for Pd, 1 with 3 for Md.
    // The grid columns therefore run 0, 2, 1, 3.
    rLbl_[0] = Label(resPnl, QStringLiteral("RLbl_0"), W(27));
    rLbl_[1] = Label(resPnl, QStringLiteral("RLbl_1"), W(28));
    rLbl_[2] = Label(resPnl, QStringLiteral("RLbl_2"), QString());
    rLbl_[3] = Label(resPnl, QStringLiteral("RLbl_3"), QString());
    resLay->addWidget(rLbl_[0], 6, 0);
    resLay->addWidget(rLbl_[2], 6, 1);
    resLay->addWidget(rLbl_[1], 6, 2);
    resLay->addWidget(rLbl_[3], 6, 3);
    resLay->addWidget(Label(resPnl, QStringLiteral("RMLbl_1"), W(25)), 7, 0);
    static const int mstPrompt[5] = {29, 30, 32, 33, 31};
    static const char* mstAllowed[5] = {"[0-9]*", "[0-9]*", "[.0-9]*", "[.0-9]*", "[12]?"};
    static const int mstMax[5] = {4, 3, 5, 7, 1};
    for (int k = 0; k < 5; ++k) {
        resLay->addWidget(Label(resPnl, QStringLiteral("MstRLbl_%1").arg(k), W(mstPrompt[k])), 8, k);
        mstTxt_[std::size_t(k)] = Box(resPnl, QStringLiteral("MstRTxt_%1").arg(k), mstAllowed[k], mstMax[k]);
        resLay->addWidget(mstTxt_[std::size_t(k)], 9, k);
    }
    // The main bar number is shown but cannot be typed over; saveResults writes back the value
    // that showResults put here.
    mstTxt_[0]->setEnabled(false);
    resLay->addWidget(Label(resPnl, QStringLiteral("RMLbl_2"), W(26)), 10, 0);
    static const int stPrompt[3] = {31, 34, 35};
    static const char* stAllowed[3] = {"[12]?", "[.0-9]*", "[0-9]?"};
    for (int k = 0; k < 3; ++k) {
        resLay->addWidget(Label(resPnl, QStringLiteral("StirStRLbl_%1").arg(k), W(stPrompt[k])), 11, k);
        stirSt_[std::size_t(k)] = Box(resPnl, QStringLiteral("StirStRTxt_%1").arg(k), stAllowed[k], k == 1 ? 5 : 1);
        resLay->addWidget(stirSt_[std::size_t(k)], 12, k);
    }
    static const char* rowNames[4] = {"StirIdxRTxt", "StirQntRTxt", "StirDiamRTxt", "StirLenRTxt"};
    static const char* rowAllowed[4] = {"[0-9]*", "[0-9]*", "[.0-9]*", "[.0-9]*"};
    static const int rowMax[4] = {4, 3, 5, 7};
    static const int rowPrompt[4] = {29, 30, 32, 33};
    for (int c = 0; c < 4; ++c)
        resLay->addWidget(Label(resPnl, QStringLiteral("StirStRLbl_%1").arg(c + 3), W(rowPrompt[c])), 13, c);
    for (int k = 1; k <= 3; ++k)
        for (int c = 0; c < 4; ++c) {
            // Row k is stirrup kind k and is stored at index k - 1 of the record's arrays. Column
            // c is the bar number, count, diameter or length, in that order.
            stirRow_[std::size_t(k)][std::size_t(c)] =
                Box(resPnl, QStringLiteral("%1_%2").arg(QString::fromLatin1(rowNames[c])).arg(k), rowAllowed[c], rowMax[c]);
            resLay->addWidget(stirRow_[std::size_t(k)][std::size_t(c)], 13 + k, c);
        }
    auto* svRes = Button(resPnl, "SvResults", GlobalText(37, "Save"));
    auto* exRes = Button(resPnl, "ExitResults", GlobalText(41, "Exit"));
    auto* prevRes = Button(resPnl, "CmdMovGrpRes_1", W(16));
    auto* nextRes = Button(resPnl, "CmdMovGrpRes_2", W(17));
    auto* resGraph = Button(resPnl, "CmdGraph_1", DesignPromptText(16));
    auto* resButtons = new QHBoxLayout;
    for (QPushButton* b : {svRes, prevRes, nextRes, resGraph, exRes}) resButtons->addWidget(b);
    resLay->addLayout(resButtons, 17, 0, 1, 5);
    panels_->addWidget(resPnl);
    connect(svRes, &QPushButton::clicked, this, [this] { saveResults(); });
    connect(exRes, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(prevRes, &QPushButton::clicked, this, [this] { moveResults(1); });
    connect(nextRes, &QPushButton::clicked, this, [this] { moveResults(2); });
    connect(resGraph, &QPushButton::clicked, this, [this] { graph(); });
    // The four boxes are the diameters: of the main bars and of the three stirrup rows (column 2).
    // eventFilter opens the diameter choice on a double click in them.
    for (QLineEdit* e : {mstTxt_[2], stirRow_[1][2], stirRow_[2][2], stirRow_[3][2]}) e->installEventFilter(this);

    // ---- diagram panel ----
    auto* graphPnl = new QWidget(panels_);
    graphPnl->setObjectName(QStringLiteral("GraphPnl"));
    auto* graphLay = new QHBoxLayout(graphPnl);
    auto* graphLeft = new QVBoxLayout;
    graphName_ = Label(graphPnl, QStringLiteral("GrpNameLbl_2"), QString());
    graphLeft->addWidget(graphName_);
    diagram_ = Label(graphPnl, QStringLiteral("maingrp"), QString());
    // The same 420 x 420 is used for surface_ and for DiagramMapping in drawDiagram. The three
    // must change together, or the picture no longer fits the label or the mapping no longer fits
    // the picture.
    diagram_->setFixedSize(420, 420);
    graphLeft->addWidget(diagram_);
    graphLay->addLayout(graphLeft);
    auto* graphRight = new QVBoxLayout;
    graphPn_ = Check(graphPnl, QStringLiteral("GraphPnChk"), DesignPromptText(18));
    graphPd_ = Check(graphPnl, QStringLiteral("GraphPdChk"), DesignPromptText(19));
    graphPn_->setChecked(true);
    graphPd_->setChecked(true);
    graphRight->addWidget(graphPn_);
    graphRight->addWidget(graphPd_);
    // The eccentricity box says what it takes: Enter adds the point of that eccentricity.
    auto* eCaption = Label(graphPnl, QStringLiteral("TxtECaption"), U(GnrlLine(EccentricityCaptionLine)));
    eCaption->setWordWrap(true);
    graphRight->addWidget(eCaption);
    // This pattern alone allows a leading minus, so an eccentricity of either sign can be entered.
    txtE_ = Box(graphPnl, QStringLiteral("TxtE"), "-?[.0-9]*", 8);
    eCaption->setBuddy(txtE_);
    graphRight->addWidget(txtE_);
    for (int k = 3; k <= 4; ++k) {
        graphLbl_[std::size_t(k)] = Label(graphPnl, QStringLiteral("GraphLbl_%1").arg(k), QString());
        // The added point's Pn and Mn say what they are; the caption shows with its value.
        graphCaption_[std::size_t(k)] = Label(graphPnl, QStringLiteral("GraphCaption_%1").arg(k),
                                              U(GnrlLine(AddedPointLine + k - 3)));
        graphCaption_[std::size_t(k)]->setVisible(false);
        auto* row = new QHBoxLayout;
        row->addWidget(graphCaption_[std::size_t(k)]);
        row->addWidget(graphLbl_[std::size_t(k)], 1);
        graphRight->addLayout(row);
    }
    // The point table's column heads, in the list's fixed font so that they stand over their columns.
    auto* pointHead = Label(graphPnl, QStringLiteral("ListEPnMnHead"),
                            U(GnrlLine(PointHeadLine) + "\n" + GnrlLine(PointHeadLine + 1)));
    pointHead->setFont(structure::forms::FixedFont());
    pointHead->setIndent(0);
    graphRight->addWidget(pointHead);
    pointList_ = new QListWidget(graphPnl);
    pointList_->setObjectName(QStringLiteral("ListEPnMn"));
    pointList_->setFont(structure::forms::FixedFont());
    // The heads start where the lines' text does: past the list's frame and its items' margin.
    pointHead->setContentsMargins(pointList_->frameWidth() + pointList_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1,
                                  0, 0, 0);
    // The 24 is a width in characters, which fits because the list uses a fixed font.
    pointList_->setMinimumWidth(structure::forms::ListWidthFor(pointList_, 24));
    graphRight->addWidget(pointList_);
    auto* exGraph = Button(graphPnl, "ExitGraph", GlobalText(41, "Exit"));
    graphRight->addWidget(exGraph);
    graphLay->addLayout(graphRight);
    panels_->addWidget(graphPnl);
    connect(graphPn_, &QCheckBox::clicked, this, [this] { setCurves(graphPn_->isChecked(), graphPd_->isChecked()); });
    connect(graphPd_, &QCheckBox::clicked, this, [this] { setCurves(graphPn_->isChecked(), graphPd_->isChecked()); });
    connect(txtE_, &QLineEdit::returnPressed, this, [this] { enterEccentricity(); });
    connect(exGraph, &QPushButton::clicked, this, [this] { closePanel(); });

    // The picture is drawn off screen and copied into the label, so it exists without the window
    // being shown and diagramImage can hand it out.
    surface_ = std::make_unique<drawing::PainterSurface>(QSize(420, 420));
    shell::forms::SetControlFonts(this);
    SetStatusLabels("ClGroups");
}

// Gives the status labels back to the main window, whatever way this window ended.
ClGroups::~ClGroups() { SetStatusLabels(shell::forms::MainWindowState.Tag); }

// Text k of the window's own prompts, counted from 1. A k outside the loaded range gives an empty
// text, so a short prompt file leaves captions blank and does not read past the array.
QString ClGroups::W(int k) const
{
    return (k >= 1 && std::size_t(k) < prompts_.size()) ? U(prompts_[std::size_t(k)]) : QString();
}

// Takes its texts from the design's prompt list, which is numbered apart from the one behind W:
// DesignPromptText(16) and W(16) are different captions.
QString ClGroups::DesignPromptText(int k) { return U(columns::DesignPrompt(k)); }

void ClGroups::message(const QString& text) { platform::ui::MsgBox(text, platform::ui::OkOnly, QString(), this); }

// The path depends on both the slab number and the column or neck choice, so columns and necks of
// the same slab are told apart here. It is built anew on each call from members that prepare sets;
// before that it does not name the chosen slab's file.
std::string ClGroups::groupsPath() const
{
    return columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{slabNo_, forFootsCols_ != 0});
}

// Returns a reference to the surface's own image, which the next drawDiagram overwrites. A caller
// that needs to keep the picture must copy it.
const QImage& ClGroups::diagramImage() const { return surface_->imageRef(); }

// Enters the modal loop only when prepare succeeds. After a failed check the message has already
// been shown and the window never opens.
void ClGroups::START(int16_t& erri, int16_t ForFootsCols1)
{
    erri = 1;
    if (!prepare(ForFootsCols1)) return;
    exec();
}

// Does everything START needs short of showing the window, and returns false after telling the
// user why it cannot go on. The order matters: the column or neck choice comes first, then the
// slab number, since groupsPath needs both, and the list is filled last from that path.
bool ClGroups::prepare(int16_t ForFootsCols1)
{
    forFootsCols_ = ForFootsCols1 != 0 ? 1 : 0;
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        message(GlobalText(78, "No slab is chosen. Choose a slab first."));
        return false;
    }
    try {
        // The slabs file is opened only for its record count and closed before the count is
        // judged, so the early return leaves no file open.
        int16_t f = 0, len = 0, count = 0;
        shell::OpenSlabsFile(f, state::Project.Path, len, count);
        platform::Close(f);
        if (count == 0) {
            message(GlobalText(70, "There are no slabs."));
            return false;
        }
        // The anchor length applies to necks alone. It is cleared first so that a value from an
        // earlier call does not stay when columns are chosen or the footing settings cannot be
        // read.
        neckAnchorLength_ = 0;
        if (forFootsCols_) {
            structure::FootingSettingsRecord fs;
            if (structure::ReadProgramFootingSettings(state::Program.GeneralPath(), fs)) neckAnchorLength_ = fs.AnchorLength[0];
        }
        std::string name = state::Project.SlabName;
        // The record number is looked up by the slab's name, and this result, not Project.SlabNo,
        // goes into the group path and the quantities.
        slabNo_ = shell::FindSlabNo(name);
    } catch (const std::exception& e) {
        message(U(e.what()));
        return false;
    }
    // run_ carries what a design run needs beyond the records themselves. It is filled here once
    // per opening, so a change of slab, or of columns to necks, needs a new prepare before design
    // is called.
    run_.projectFolder = state::Project.Path;
    run_.slabName = platform::Trim(state::Project.SlabName);
    run_.necks = forFootsCols_ != 0;
    run_.neckAnchorLength = neckAnchorLength_;
    run_.groupsPath = groupsPath();
    run_.ctx.tuning = columns::SearchTuning{};
    // The design code reports through this callback and so needs no knowledge of the window. The
    // lambda holds this, which is sound as long as run_ stays a member and is not copied to
    // something that outlives the dialog.
    run_.ctx.message = [this](const std::string& t) { message(U(t)); };
    beams::ReadRoundBars(run_.ctx.bars);
    setCaptions();
    fillList();
    showPanel(MainPanel);
    return true;
}

void ClGroups::setCaptions()
{
    nameFrame_->setEnabled(false);
    // A title that the caller has already set is kept; the prompt text is only the default.
    if (windowTitle().isEmpty()) setWindowTitle(W(1));
}

void ClGroups::showPanel(int index) { panels_->setCurrentIndex(index); }

// Rebuilds the list from the file and selects the first live group. It is called after anything
// that may change which records exist, such as regrouping or a delete, because rows and record
// numbers need not agree.
void ClGroups::fillList()
{
    list_->clear();
    const std::vector<ColumnGroupRecord> groups = columns::ReadGroups(groupsPath());
    // No records at all: the window goes straight to naming a new group. A file whose records are
    // all deleted takes the other way, through the empty list below.
    if (groups.empty()) {
        optNew_->setChecked(true);
        setNewGroup(true);
        grpName_ = std::string(20, ' ');
        return;
    }
    optNew_->setChecked(false);
    setNewGroup(false);
    groupsListed_ = true;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Deleted records stay in the file and are only left out here. The item therefore carries
        // its 1-based record number: with record 2 of 3 deleted, rows 0 and 1 carry 1 and 3.
        // Commands must use this number and never the row.
        if (!groups[i].isLive()) continue;
        auto* item = new QListWidgetItem(U(groups[i].GroupName), list_);
        item->setData(Qt::UserRole, int(i + 1));
    }
    if (list_->count() == 0) {
        grpName_.clear();
        return;
    }
    // setCurrentRow sends no itemClicked, so clickList is called directly to load the group's
    // number and state.
    list_->setCurrentRow(0);
    clickList(0);
}

// Copies the current row's record number and trimmed name into grpIdxInFile_ and grpName_. With no
// current row it returns false and leaves both at their old values, so callers must stop on false
// and not go on with a stale number.
bool ClGroups::getSelectedGroup()
{
    noSelection_ = true;
    QListWidgetItem* item = list_->currentItem();
    if (list_->count() == 0 || !item) return false;
    grpIdxInFile_ = item->data(Qt::UserRole).toInt();
    grpName_ = platform::Trim(B(item->text()));
    noSelection_ = false;
    return true;
}

// Reads the record last chosen by getSelectedGroup, always from the file, so that changes by the
// design or the settings window are seen. An empty or missing group file is answered with false
// before any record is asked for.
bool ClGroups::readSelected(ColumnGroupRecord& g)
{
    if (columns::GroupRecordCount(groupsPath()) == 0) return false;
    return columns::GetGroup(groupsPath(), grpIdxInFile_, g);
}

// The single way to change the selection from code: it sets the row, then the record number, then
// the state boxes. A row out of range, such as the -1 of an empty list, is ignored.
void ClGroups::clickList(int row)
{
    if (row < 0 || row >= list_->count()) return;
    list_->setCurrentRow(row);
    if (getSelectedGroup()) showGroupState();
}

void ClGroups::showGroupState()
{
    ColumnGroupRecord g;
    if (!readSelected(g)) return;
    // The two flags are coded differently: Designed is -1 when true, Located is 1. A test for
    // nonzero or for 1 in both would not match what the rest of the window checks.
    designedChk_->setChecked(g.Designed == -1);
    locatedChk_->setChecked(g.Located == 1);
    sheetName_->setText(g.Located == 1 ? U(platform::Trim(g.SheetName)) : QString());
}

// Forms the groups anew from the columns, tells what came of it and rebuilds the list. An
// exception ends the command before the list is touched; a message in the result does not, because
// groups may have been written all the same.
void ClGroups::regroup()
{
    columns::GroupingResult r;
    try {
        r = columns::RegroupColumns(forFootsCols_);
    } catch (const std::exception& e) {
        message(U(e.what()));
        return;
    }
    const std::string text = columns::GroupingMessage(r);
    if (!text.empty()) message(U(text));
    fillList();
}

// Switches the name box on or off and proposes a name. Switching off also clears the box, so an
// unfinished name does not remain.
void ClGroups::setNewGroup(bool on)
{
    optNew_->setChecked(on);
    if (!on) {
        newName_->clear();
        nameFrame_->setEnabled(false);
        return;
    }
    nameFrame_->setEnabled(true);
    int next = 1;
    // The proposed number is one past the last listed record: if the last row carries record 4 the
    // name is Gr-C5, and with an empty list it is Gr-C1. It is only a proposal, since the record
    // number itself comes from the file's count.
    if (list_->count() > 0) next = list_->item(list_->count() - 1)->data(Qt::UserRole).toInt() + 1;
    newName_->setText(QStringLiteral("Gr-C%1").arg(next));
    // The focus goes to the box only once a filled group file has been listed, so opening the
    // window on an empty file does not move it.
    if (groupsListed_) newName_->setFocus();
}

// Checks the typed name and appends a record for it. Names are trimmed and upper-cased first, so
// the proposed Gr-C5 is stored as GR-C5 and names differing only in case count as equal. An empty
// name is ignored without a message.
void ClGroups::enterNewGroupName()
{
    const std::string name = platform::UCase(platform::Trim(B(newName_->text())));
    if (name.empty()) return;
    if (!columns::IsSafeGroupName(name)) {
        message(DesignPromptText(9) + QLatin1Char(' ') + U(name));
        return;
    }
    // Only listed groups are compared, so the name of a deleted group can be used again.
    for (int i = 0; i < list_->count(); ++i)
        if (platform::UCase(platform::Trim(B(list_->item(i)->text()))) == name) {
            message(W(39));
            return;
        }
    const std::string path = groupsPath();
    // The new record goes behind the last one and never into a deleted record's place, so the
    // numbers of the existing records stay valid.
    const int rec = columns::GroupRecordCount(path) + 1;
    ColumnGroupRecord g;
    g.Flag = "1";
    g.GroupName = name;
    columns::ResetGroupRecord(g);
    columns::CopyColumnSettingsToGroup(state::Program.GeneralPath(), g);
    if (!columns::PutGroup(path, rec, g)) {
        message(U(quantities::QuantityPrompt(quantities::MsgChangeFailed)));
        return;
    }
    // The list gets its item only after the write succeeded, with the number just written, so each
    // row keeps a record behind it. The box is then left ready with the next proposed name.
    auto* item = new QListWidgetItem(U(g.GroupName), list_);
    item->setData(Qt::UserRole, rec);
    clickList(list_->count() - 1);
    setNewGroup(true);
}

// ---- main data ----

void ClGroups::mainData()
{
    if (!getSelectedGroup()) return;
    showMainData();
}

// Fills the main-data panel from the record last selected. shapeDims_ must be set before
// clickShapeTab, which fills the dimension boxes from it. A record that cannot be read leaves the
// current panel showing.
void ClGroups::showMainData()
{
    shapeDims_ = {};
    ColumnGroupRecord g;
    if (!readSelected(g)) return;
    mainName_->setText(U(platform::Trim(g.GroupName)));
    for (int k = 1; k <= 5; ++k) shapeDims_[std::size_t(k)] = g.dim(k);
    const int shape = g.shape();
    tabs_->setCurrentIndex(shape >= 1 && shape <= 4 ? shape - 1 : 0);
    clickShapeTab(shape);
    const float values[5] = {float(g.ColumnCount), g.Length, g.Pu, g.MuxMax, g.MuxMin};
    for (int k = 0; k < 5; ++k) mainTxt_[std::size_t(k)]->setText(U(Num(values[k])));
    // Curvature and lateral load can be chosen for columns only; for necks the controls are hidden
    // but still carry the record's values, so saving writes them back.
    curvedFrame_->setVisible(forFootsCols_ == 0);
    lateral_->setVisible(forFootsCols_ == 0);
    curved_[std::size_t(g.curvatureOption() == 2 ? 2 : 1)]->setChecked(true);
    lateral_->setChecked(g.LateralLoad != 0);
    members_->clear();
    const std::string names = platform::Trim(g.MemberNames);
    if (!names.empty()) {
        // Splits the comma-separated member names. For "C1, C2" the first comma is at 2, giving
        // "C1"; from becomes 3, no further comma is found, and the rest is trimmed to "C2". The
        // last piece is added before the loop ends, so a single name without a comma works too.
        std::size_t from = 0;
        while (true) {
            std::size_t comma = names.find(',', from);
            members_->addItem(U(platform::Trim(names.substr(from, comma == std::string::npos ? std::string::npos : comma - from))));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    // The edit line is emptied because the box would otherwise show the first name as if it were
    // being typed.
    members_->setEditText(QString());
    showPanel(MainDataPanel);
}

// Shows as many dimension boxes as the section kind has: two for kind 1, one for kind 2, five for
// kind 3, four for kind 4. The boxes are refilled from shapeDims_, the stored values, and not from
// what was typed. Kinds below 1 are taken as 1, and those above 7 use the count of kind 1, which
// keeps the table index in range.
void ClGroups::clickShapeTab(int kind)
{
    if (kind < 1) kind = 1;
    const int m = SectionDimCounts[std::size_t(kind <= 7 ? kind : 1)];
    for (int k = 1; k <= 5; ++k) {
        const bool used = k <= m;
        shpTxt_[std::size_t(k)]->setVisible(used);
        shpLbl_[std::size_t(k)]->setVisible(used);
        if (used) shpTxt_[std::size_t(k)]->setText(U(Num(shapeDims_[std::size_t(k)])));
    }
    // Only kinds 1 and 2 show the MuxMax and MuxMin boxes.
    const bool moments = kind == 1 || kind == 2;
    for (int k = 3; k <= 4; ++k) {
        mainTxt_[std::size_t(k)]->setVisible(moments);
        mainLbl_[std::size_t(k)]->setVisible(moments);
    }
}

// Adds the typed name unless the list has it already, compared without regard to case or outer
// blanks. The count box is rewritten even for an empty entry, so Enter alone brings it back to the
// number of names.
void ClGroups::enterMemberName()
{
    const std::string typed = platform::UCase(platform::Trim(B(members_->currentText())));
    if (!typed.empty()) {
        bool found = false;
        for (int i = 0; i < members_->count(); ++i)
            if (platform::UCase(platform::Trim(B(members_->itemText(i)))) == typed) found = true;
        if (!found) members_->addItem(U(typed));
        members_->setEditText(QString());
    }
    mainTxt_[0]->setText(QString::number(members_->count()));
}

void ClGroups::deleteMemberNames()
{
    // Without the check box only the current name goes. When there is none the function ends early
    // and a count typed by hand stays as it is.
    if (delAllCols_->isChecked()) members_->clear();
    else if (members_->currentIndex() >= 0 && members_->count() > 0) members_->removeItem(members_->currentIndex());
    else return;
    members_->setEditText(QString());
    mainTxt_[0]->setText(QString::number(members_->count()));
}

// Checks the panel's values and writes them into a freshly read record, so fields that this panel
// does not show keep their stored values. The panel closes only on success; otherwise it stays
// open with what was typed.
bool ClGroups::saveMainData()
{
    ColumnGroupRecord g;
    if (!readSelected(g)) return false;
    const int kind = tabs_->currentIndex() + 1;
    std::array<float, 6> dims{};
    for (int k = 1; k <= SectionDimCounts[std::size_t(kind)]; ++k) dims[std::size_t(k)] = Val(shpTxt_[std::size_t(k)]);
    int16_t err = 0;
    ChkSectionDims(int16_t(kind), dims, err);
    // Besides bad dimensions, a zero length and a MuxMin above MuxMax are refused: 5 and -3 pass,
    // 5 and 7 do not. The check comes before the first change to g.
    if (err != 0 || Val(mainTxt_[1]) == 0 || Val(mainTxt_[4]) > Val(mainTxt_[3])) {
        message(W(40));
        return false;
    }
    g.Shape = int16_t(kind);
    // Only the dimensions the kind uses are set. For kind 2 that is a alone, and b to e keep what
    // the record held.
    for (int k = 1; k <= SectionDimCounts[std::size_t(kind)]; ++k) g.setDim(k, dims[std::size_t(k)]);
    g.ColumnCount = platform::CIntClamped(Val(mainTxt_[0]));
    g.Length = Val(mainTxt_[1]);
    g.Pu = Val(mainTxt_[2]);
    g.MuxMax = Val(mainTxt_[3]);
    g.MuxMin = Val(mainTxt_[4]);
    g.CurvatureOption = curved_[1]->isChecked() ? 1 : 2;
    g.LateralLoad = lateral_->isChecked() ? 1 : 0;
    std::string names;
    // Joins the names with commas, the form showMainData splits again, and keeps the text to the
    // width of the record's field.
    for (int i = 0; i < members_->count(); ++i) {
        if (i) names += ",";
        names += platform::UCase(platform::Trim(B(members_->itemText(i))));
    }
    g.MemberNames = names.substr(0, columns::MemberNamesWidth);
    if (!columns::PutGroup(groupsPath(), grpIdxInFile_, g)) {
        message(U(quantities::QuantityPrompt(quantities::MsgChangeFailed)));
        return false;
    }
    showPanel(MainPanel);
    return true;
}

// Moves one row up for direction 1 and one row down for any other value. At either end, or with
// nothing selected, nothing changes and moved is false, which the callers use to leave the panel
// as it is.
void ClGroups::moveSelection(int direction, bool& moved)
{
    moved = false;
    const int row = list_->currentRow();
    const int to = direction == 1 ? row - 1 : row + 1;
    if (row < 0 || to < 0 || to >= list_->count()) return;
    clickList(to);
    moved = true;
}

void ClGroups::moveMainData(int direction)
{
    bool moved = false;
    moveSelection(direction, moved);
    if (moved) showMainData();
}

// ---- design and results ----

void ClGroups::design()
{
    const bool all = dsgnAll_->isChecked();
    if (!all && !getSelectedGroup()) return;
    columns::RunOutcome out;
    {
        // The inner braces end the wait cursor before the outcome is reported below, so those
        // messages appear with the normal cursor.
        Hourglass wait;
        try {
            out = columns::DesignColumnGroups(run_, all, grpIdxInFile_);
        } catch (const std::exception& e) {
            message(U(e.what()));
            return;
        }
    }
    if (out.readFailed && !out.groupsUnreadable) message(U(quantities::QuantityPrompt(quantities::MsgChangeFailed)));
    // The run stopped at a group on code 2 or 3. The row with that record number is selected
    // first, because mainData opens whatever group is current; the user then lands on the data of
    // the group that stopped it. Code 2 also shows a message with the group's name.
    if (out.lastCode == 2 || out.lastCode == 3) {
        for (int i = 0; i < list_->count(); ++i)
            if (list_->item(i)->data(Qt::UserRole).toInt() == out.stopRecord) {
                clickList(i);
                if (out.lastCode == 2) message(DesignPromptText(1) + list_->item(i)->text());
                break;
            }
        mainData();
        return;
    }
    shell::forms::TellDone(this, DesignDoneLine);
    // The design has written to the file, so the state boxes are read again for the current row.
    if (getSelectedGroup()) showGroupState();
}

void ClGroups::results()
{
    if (!getSelectedGroup()) return;
    showResults();
}

// Fills the results panel, but only for a designed group. resultsShown_ tells moveResults whether
// it worked: it is cleared first, so an unreadable or undesigned record leaves it false, the
// latter with a message.
void ClGroups::showResults()
{
    resultsShown_ = false;
    ColumnGroupRecord g;
    if (!readSelected(g)) return;
    const std::string name = platform::Trim(g.GroupName);
    if (g.Designed != -1) {
        message(W(41) + QStringLiteral(" (") + U(name) + QStringLiteral(")"));
        return;
    }
    resultsShown_ = true;
    resName_->setText(U(name));
    // A shape of 0 means none was stored and is shown as kind 1.
    const int k = g.Shape == 0 ? 1 : g.Shape;
    resPicture_->setPixmap(QPixmap::fromImage(columns::ColumnShapePicture(k, QSize(110, 110))));
    const int m = (k >= 1 && k <= 7) ? SectionDimCounts[std::size_t(k)] : 0;
    for (int i = 1; i <= 5; ++i) {
        resDim_[std::size_t(i)]->setVisible(i <= m);
        resDimLetter_[std::size_t(i)]->setVisible(i <= m);
        resDim_[std::size_t(i)]->setText(i <= m ? U(Num(g.dim(i))) : QString());
    }
    // The stored force and moment are divided down for display, by 1000 and 100000, as from kg to
    // t and from kg cm to t m. A Pd of 125000 is shown as 125 and an Md of 1250000 as 12.5.
    rLbl_[2]->setText(U(platform::Trim(beams::FormatNo(g.Pd / 1000, "###.##"))));
    rLbl_[3]->setText(U(platform::Trim(beams::FormatNo(g.Md / 100000, "###.##"))));
    rLbl_[1]->setVisible(g.Md != 0);
    rLbl_[3]->setVisible(g.Md != 0);
    const float mst[5] = {float(g.MainBarNo), g.MainBarCount, g.MainBarDiameter, g.MainBarLength, float(g.MainSteelType)};
    for (int i = 0; i < 5; ++i) mstTxt_[std::size_t(i)]->setText(U(Num(mst[i])));
    stirSt_[0]->setText(U(Num(float(g.StirrupSteelType))));
    stirSt_[1]->setText(U(Num(g.StirrupSpacing[0])));
    stirSt_[2]->setText(U(Num(float(g.StirrupKinds))));
    // All three rows are zeroed first, so values of a previously shown group do not stay in the
    // rows this group does not use.
    for (int i = 1; i <= 3; ++i)
        for (int c = 0; c < 4; ++c) stirRow_[std::size_t(i)][std::size_t(c)]->setText(QStringLiteral("0"));
    // The clamp keeps a stored count outside 0..3 from running past the three rows of boxes.
    const int kinds = std::clamp<int>(g.StirrupKinds, 0, 3);
    for (int i = 1; i <= kinds; ++i) {
        const std::size_t j = std::size_t(i - 1);
        const float v[4] = {float(g.StirrupBarNo[j]), g.StirrupCount[j], g.StirrupDiameter[j], g.StirrupLength[j]};
        for (int c = 0; c < 4; ++c) stirRow_[std::size_t(i)][std::size_t(c)]->setText(U(Num(v[c])));
    }
    showPanel(ResultsPanel);
}

// Writes the edited reinforcement into a freshly read record and returns to the main panel.
// Nothing is recalculated: Pd, Md and the Designed flag remain as they were read.
void ClGroups::saveResults()
{
    ColumnGroupRecord g;
    if (!readSelected(g)) return;
    g.MainBarNo = platform::CIntClamped(Val(mstTxt_[0]));
    g.MainBarCount = Val(mstTxt_[1]);
    g.MainBarDiameter = Val(mstTxt_[2]);
    g.MainBarLength = Val(mstTxt_[3]);
    g.MainSteelType = platform::CIntClamped(Val(mstTxt_[4]));
    g.StirrupSteelType = platform::CIntClamped(Val(stirSt_[0]));
    // Only the first spacing has a box; any further entries keep their stored values.
    g.StirrupSpacing[0] = Val(stirSt_[1]);
    // Three rows of boxes: a larger count of kinds is kept to 3.
    const int n = std::clamp<int>(platform::CIntClamped(Val(stirSt_[2])), 0, 3);
    g.StirrupKinds = int16_t(n);
    // The arrays are emptied before the rows are copied, so a lower count also removes the old
    // kinds. With a count of 2, whatever stands in the third row is ignored and kind 3 is stored
    // as zeros.
    g.StirrupBarNo = {};
    g.StirrupCount = {};
    g.StirrupDiameter = {};
    g.StirrupLength = {};
    for (int k = 1; k <= n; ++k) {
        const std::size_t j = std::size_t(k - 1);
        g.StirrupBarNo[j] = platform::CIntClamped(Val(stirRow_[std::size_t(k)][0]));
        g.StirrupCount[j] = Val(stirRow_[std::size_t(k)][1]);
        g.StirrupDiameter[j] = Val(stirRow_[std::size_t(k)][2]);
        g.StirrupLength[j] = Val(stirRow_[std::size_t(k)][3]);
    }
    if (!columns::PutGroup(groupsPath(), grpIdxInFile_, g)) {
        message(U(quantities::QuantityPrompt(quantities::MsgChangeFailed)));
        return;
    }
    showPanel(MainPanel);
}

// Moves to the neighbouring group, and turns back when that one has no results. With groups A, B,
// C and only B undesigned, next from A selects B, shows its message, reverses and shows A again;
// it does not jump on to C.
void ClGroups::moveResults(int direction)
{
    bool moved = false;
    moveSelection(direction, moved);
    if (!moved) return;
    showResults();
    int dir = direction;
    while (!resultsShown_) {
        dir = dir == 1 ? 2 : 1;
        moveSelection(dir, moved);
        if (!moved) return;
        showResults();
    }
}

// ---- settings, quantities, deletes ----

void ClGroups::settings()
{
    if (!getSelectedGroup()) return;
    structure::forms::Clseting form(this);
    form.setWindowTitle(GlobalText(102, "Columns: ") + W(11));
    form.START(2, grpIdxInFile_, forFootsCols_);
}

// Saves the steel quantities of a range of records: from 1 to the file's record count with the
// check box set, otherwise the selected record alone as both ends of the range.
void ClGroups::saveQuantities()
{
    if (list_->count() == 0) return;
    int first = 1, last = columns::GroupRecordCount(groupsPath());
    if (!qntAll_->isChecked()) {
        if (!getSelectedGroup()) return;
        first = last = grpIdxInFile_;
    }
    columns::GroupQuantitiesOutcome out;
    try {
        out = columns::SaveColumnGroupsQuantities(state::Project.Path, slabNo_, forFootsCols_ != 0, neckAnchorLength_, first, last);
    } catch (const std::exception& e) {
        message(U(e.what()));
        return;
    }
    // The outcome carries record numbers, with 0 meaning no such record. An undesigned group is
    // reported by its number; for a failed one the record is read again to give its name.
    if (out.undesignedRecord) {
        message(W(41) + QStringLiteral("  ") + QString::number(out.undesignedRecord));
        return;
    }
    if (out.failedRecord) {
        ColumnGroupRecord g;
        columns::GetGroup(groupsPath(), out.failedRecord, g);
        message(DesignPromptText(14) + QLatin1Char(' ') + U(platform::Trim(g.GroupName)));
        return;
    }
    shell::forms::TellDone(this, QuantitiesDoneLine);
}

// Deletes the chosen group, or all of them, after a question. A single group is only marked,
// because removing its record would shift the numbers of the later ones, which list items and
// quantities refer to.
void ClGroups::deleteGroups()
{
    if (list_->count() == 0) return;
    // The question names what it deletes: the chosen group, or all of them.
    const QString what = delAll_->isChecked() ? delAll_->text().remove(QLatin1Char('&'))
                         : list_->currentItem()   ? list_->currentItem()->text().trimmed()
                                                  : QString();
    // Cancel is tested before anything is changed. The caption of the check box loses its
    // ampersand, which marks a shortcut key and would otherwise appear in the question.
    if (platform::ui::MsgBox(GlobalText(31, "Delete?") + (what.isEmpty() ? QString() : QStringLiteral("\n") + what), platform::ui::OkCancel | platform::ui::Exclamation,
                   U(state::Program.Title), this) == platform::ui::AnsCancel)
        return;
    if (delAll_->isChecked()) {
        deleteAll();
        return;
    }
    if (!getSelectedGroup()) return;
    const int rec = grpIdxInFile_;
    const std::string name = grpName_;
    list_->clear();
    ColumnGroupRecord g;
    if (!readSelected(g)) return;
    // The mark is written before the quantities and the placed drawings are removed. If the write
    // fails, the group still exists with all that belongs to it, and the list is rebuilt to show
    // it again.
    g.Flag = "0";
    if (!columns::PutGroup(groupsPath(), rec, g)) {
        message(U(quantities::QuantityPrompt(quantities::MsgChangeFailed)));
        fillList();
        return;
    }
    quantities::DelColsGrpIronQnt(state::Project.Path, slabNo_, int16_t(rec), forFootsCols_);
    // Columns and necks are placed on sheets under different kinds, so the kind must match the
    // level this window was opened for.
    const int16_t kind = forFootsCols_ ? columns::SheetKindNeckSection : columns::SheetKindColumnSection;
    structure::FreePlacedItems(state::Project.Path, platform::Trim(state::Project.SlabName), name, {kind});
    fillList();
}

// Removes the whole group file, unlike the single delete, so record numbers start again from 1.
// The error_code form does not throw, and a file that is already absent is no error.
void ClGroups::deleteAll()
{
    list_->clear();
    std::error_code ec;
    std::filesystem::remove(groupsPath(), ec);
    std::string slab = state::Project.SlabName;
    quantities::DelCielColsIronQnt(state::Project.Path, slab, forFootsCols_);
    const int16_t kind = forFootsCols_ ? columns::SheetKindNeckSection : columns::SheetKindColumnSection;
    structure::FreePlacedItems(state::Project.Path, platform::Trim(state::Project.SlabName), "", {kind});
}

// ---- interaction diagram ----

void ClGroups::graph()
{
    if (!getSelectedGroup()) return;
    ColumnGroupRecord g;
    if (!readSelected(g)) {
        message(U(LoadFormPrompts("GNRL", 967, 1)[1]));
        return;
    }
    if (g.shape() != 1) return;
    if (!columns::CalcInteractionPoints(g, run_.ctx)) return;
    if (!columns::PutGroup(groupsPath(), grpIdxInFile_, g)) {
        message(U(quantities::QuantityPrompt(quantities::MsgChangeFailed)));
        return;
    }
    drawDiagram();
    showPanel(GraphPanel);
}

// Redraws picture, caption and point list from the stored record without recalculating any points.
// It returns early, leaving the last picture, when there are no points or they are out of range.
void ClGroups::drawDiagram()
{
    ColumnGroupRecord g;
    if (!readSelected(g) || g.DiagramCount <= 0) return;
    if (!columns::DiagramValuesInRange(g)) {
        const state::PromptArray p = LoadFormPrompts("GNRL", columns::DiagramOutOfRangeLine, 1);
        message(U((p.size() > 1 ? platform::RTrim(p[1]) : std::string()) + " " + platform::Trim(g.GroupName)));
        return;
    }
    // The range depends on the group's points, so the mapping is set anew before each drawing;
    // clearing removes the previous group's curves.
    const columns::DiagramView v = columns::DiagramRange(g);
    surface_->setMapping(columns::DiagramMapping(v, 420, 420));
    surface_->clear();
    columns::DiagramOptions o;
    o.showPn = showPn_;
    o.showPd = showPd_;
    o.strengthCheckFailed = run_.lastState.StrengthCheckFailed == 1;
    o.momentCheckFailed = run_.lastState.MomentCheckFailed == 1;
    o.failedMoment = run_.lastState.FailedMoment;
    columns::DrawInteractionDiagram(*surface_, g, o);
    diagram_->setPixmap(QPixmap::fromImage(surface_->imageRef()));
    graphName_->setText(U(columns::DiagramCaption(g)));
    pointList_->clear();
    // The record has room for 20 points. The loop is held to that, since the count comes from the
    // file, and k counts from 1 for the line's number while j indexes the arrays.
    for (int k = 1; k <= std::min<int>(g.DiagramCount, 20); ++k) {
        const std::size_t j = std::size_t(k - 1);
        pointList_->addItem(U(columns::DiagramListLine(k, g.DiagramE[j], g.DiagramPn[j], g.DiagramMn[j],
                                                       g.GroupSettings.Fc, g.DimB)));
    }
}

// Adds one point of the typed eccentricity to the stored diagram and shows its Pn and Mn. On
// failure the box is emptied; on success its text stays beside the values that belong to it.
void ClGroups::enterEccentricity()
{
    const double e = platform::Val(B(txtE_->text()));
    ColumnGroupRecord g;
    bool added = false;
    if (getSelectedGroup() && readSelected(g) && g.shape() == 1) {
        for (int k = 3; k <= 4; ++k) {
            graphLbl_[std::size_t(k)]->clear();
            graphCaption_[std::size_t(k)]->setVisible(false);
        }
        // The point must be both calculated and stored: drawDiagram below reads the file again and
        // would miss a point held only in g.
        added = columns::AddInteractionPoint(g, e, run_.ctx) && columns::PutGroup(groupsPath(), grpIdxInFile_, g);
    }
    if (!added) {
        txtE_->clear();
        return;
    }
    // A new point is taken from the last place in the arrays. Its stored values have no dimension,
    // so they are multiplied back: with Pn 0.5, fc 250 and b 40, 0.5 * 250 * 1600 / 1000 gives 200
    // t; with Mn 0.1, 0.1 * 250 * 64000 / 100000 gives 16 t.m.
    const std::size_t j = std::size_t(g.DiagramCount - 1);
    const double fc = g.GroupSettings.Fc, b = g.DimB;
    graphLbl_[3]->setText(U(beams::FormatNo(float(g.DiagramPn[j] * fc * b * b / 1000), "###.##")));
    graphLbl_[4]->setText(U(beams::FormatNo(float(g.DiagramMn[j] * fc * b * b * b / 100000), "##.##")));
    for (int k = 3; k <= 4; ++k) graphCaption_[std::size_t(k)]->setVisible(true);
    drawDiagram();
}

// Keeps the choice of curves in members, so it also holds for the next group drawn. The check
// boxes are set as well for calls from code; setChecked sends no clicked signal, so this does not
// call itself.
void ClGroups::setCurves(bool nominal, bool design)
{
    showPn_ = nominal;
    showPd_ = design;
    graphPn_->setChecked(nominal);
    graphPd_->setChecked(design);
    drawDiagram();
}

void ClGroups::closePanel() { showPanel(MainPanel); }

// Closes the window once. processEvents can deliver another Escape or click on Exit while this
// runs, and closing_ makes that second call return at once. The window is hidden first so that it
// is gone from the screen before done ends the modal loop.
void ClGroups::exitm()
{
    if (closing_) return;
    closing_ = true;
    hide();
    QApplication::processEvents();
    done(0);
}

// Escape goes through exitm, as the Exit button does, and not through QDialog's own reject. Enter
// in the list acts like a click on the current row, for use after moving with the arrow keys.
void ClGroups::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        exitm();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && list_->hasFocus()) {
        clickList(list_->currentRow());
        return;
    }
    QDialog::keyPressEvent(e);
}

// The status labels follow the active window: this one's while it is in front, the main window's
// when it loses activation.
void ClGroups::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) SetStatusLabels(isActiveWindow() ? "ClGroups" : shell::forms::MainWindowState.Tag);
    QDialog::changeEvent(e);
}

// A double click in a diameter box opens the choice of bar diameters, starting from the box's
// value. A cancelled choice leaves the text alone. The event is consumed either way, so the box
// does not also select its text.
bool ClGroups::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box) {
            if (const std::optional<float> d = shell::forms::PickBarDiameter(Val(box))) box->setText(U(Num(*d)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace columns::forms
