// The beam editor window over the editor model, the engine, the diagrams and the design pictures.
#include "beams/forms/BmDesign.h"

#include "beams/BarsCommand.h"
#include "beams/DesignPictures.h"
#include "beams/Diagrams.h"
#include "beams/EditorCaptions.h"
#include "beams/LabelledPicture.h"
#include "beams/PromptText.h"
#include "beams/StructurePicture.h"
#include "drawing/PainterSurface.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "sheets/locate/PlacedMarks.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "shell/forms/FormServices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace beams::forms {

using beams::PanelFocus;

namespace {

QString U(const std::string& s) { return platform::ToUnicode(s); }

constexpr int CaseButtonLine = 1492; // the case dialog's three buttons, in order

// The lookup tolerates any index: one that is negative or past the end gives an empty string, as
// does a line of blanks. Callers rely on that, since applyCaptions takes an empty text to mean
// that the built-in caption stays.
std::string Prompt(const state::PromptArray& p, int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < p.size() ? platform::Trim(p[static_cast<std::size_t>(k)]) : std::string();
}

// One of the ten section pictures of a rectangular span (a null icon when the picture is missing).
QIcon SectionPicture(int k)
{
    // The buffer holds the name with room to spare: k = 7 gives SEC07.png, nine characters and the
    // terminator.
    char name[16];
    std::snprintf(name, sizeof name, "SEC%02d.png", k);
    const std::string file = platform::ResolvePath(state::Program.DriversPath() + "/BEAMSECT/" + name);
    QPixmap pm;
    if (platform::FileExists(file) && pm.load(QString::fromStdString(file))) return QIcon(pm);
    return QIcon();
}

// The structure picture's pointer: DRIVERS/cur.png, a cross when it is missing.
QCursor PictureCursor()
{
    const std::string file = platform::ResolvePath(state::Program.DriversPath() + "/cur.png");
    QPixmap pm;
    // The hot spot is the middle of the picture, so a 32 by 32 pixel image points with its pixel
    // (16, 16).
    if (platform::FileExists(file) && pm.load(QString::fromStdString(file))) return QCursor(pm, pm.width() / 2, pm.height() / 2);
    return QCursor(Qt::CrossCursor);
}

} // namespace

// A picture box that keeps its drawing in an image: drawn into whether the window is shown or not.
class PictureBox : public QWidget {
public:
    // Mouse tracking makes move events arrive with no button held, which the running coordinate
    // and the snap marker need. The opaque-paint attribute tells Qt not to clear the background,
    // so paintEvent has to cover the whole rectangle itself.
    explicit PictureBox(const QString& name, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A small surface exists from the start, so surface() and image() have something to refer
        // to before layoutWindow gives the real size.
        surface_ = std::make_unique<beams::LabelledPicture>(QSize(100, 50));
    }
    // The reference lasts until setPictureSize changes the size, which replaces the surface.
    // Whoever keeps its address, as the editor does through setPicture, must be given the new one
    // then.
    drawing::PainterSurface& surface() { return *surface_; }
    QImage image() const { return surface_->imageRef(); }
    const std::vector<beams::PictureText>& texts() const { return surface_->texts(); }
    // Both sides are raised to at least one pixel. The same size keeps the drawing and its
    // recorded texts; a different size starts an empty surface, so the caller has to draw the
    // picture again.
    void setPictureSize(QSize s)
    {
        if (s.width() < 1) s.setWidth(1);
        if (s.height() < 1) s.setHeight(1);
        if (s != surface_->imageRef().size()) surface_ = std::make_unique<beams::LabelledPicture>(s);
        resize(s);
    }
    QSize pictureSize() const { return surface_->imageRef().size(); }
    // The snap marker drawn over the picture at pixel (x, y); negative: none.
    void setMarker(QPointF p)
    {
        // The marker is kept apart from the image and painted over it in paintEvent. Moving it
        // therefore needs a repaint but no redrawing, and the image handed out by image() does not
        // contain it.
        marker_ = p;
        update();
    }
    std::function<void(QMouseEvent*)> onPress, onMove;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The white fill covers any part of the widget that the image does not reach, since Qt
        // leaves the old pixels there.
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, surface_->imageRef());
        // The sign of x alone decides whether a marker is shown. The cross has arms of 6 pixels:
        // at x = 100 its horizontal line runs from 94 to 106.
        if (marker_.x() >= 0) {
            p.setPen(QPen(Qt::darkMagenta, 1));
            p.drawLine(QPointF(marker_.x() - 6, marker_.y()), QPointF(marker_.x() + 6, marker_.y()));
            p.drawLine(QPointF(marker_.x(), marker_.y() - 6), QPointF(marker_.x(), marker_.y() + 6));
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (onPress) onPress(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (onMove) onMove(e);
    }

private:
    std::unique_ptr<beams::LabelledPicture> surface_;
    QPointF marker_{-1, -1};
};

// Carries the editor model's requests back to the window, so the model needs no knowledge of
// widgets. It holds a plain reference to the window that owns it and must not outlive it.
class BmDesign::Sink : public beams::EditorSink {
public:
    explicit Sink(BmDesign& w) : w_(w) {}
    void beep() override { QApplication::beep(); }
    void message(int line, const std::string& detail) override { w_.message(line, detail); }
    // A request to bring the pointer to a box is met by giving that box the keyboard focus; the
    // mouse pointer itself stays where it is.
    void pointerTo(Box box) override { focus(box); }
    void focus(Box box) override
    {
        switch (box) {
        case Box::JointName: w_.focusBox(PanelFocus::JointName); break;
        // Both requests end at the first box of the section panel, which focusBox picks by the
        // current span shape.
        case Box::SpanPanel:
        case Box::SectionFirstBox: w_.focusBox(PanelFocus::SectionFirstBox); break;
        case Box::LoadValue: w_.focusBox(PanelFocus::LoadValue); break;
        }
    }
    void boxesChanged() override { w_.showBoxes(); }

private:
    BmDesign& w_;
};

// The order matters: the prompts are loaded before the captions that come from them, and the
// widgets are built before applyCaptions looks them up by object name. No editor or engine exists
// until START has run, which is why the handlers test for them.
BmDesign::BmDesign(QWidget* parent) : QDialog(parent), sink_(std::make_unique<Sink>(*this))
{
    setObjectName(QStringLiteral("BmDesign"));
    setWindowTitle(QStringLiteral("Beam Design"));
    prompts_ = beams::LoadBeamPrompts();
    buildWindow();
    applyCaptions();
    // 1200 x 760 fits a 1280 x 800 screen with the window's frame; a smaller screen takes a smaller window (the
    // pictures and panels are laid out for the size).
    QSize size(1200, 760);
    // The margins leave room for the window frame. With 1366 x 728 available the limit is 1350 x
    // 688, so the window becomes 1200 x 688.
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() - QSize(16, 40));
    resize(size);
    // The layout is done here and not left to the resize event, which may come only when the
    // window is shown. START reads the size of the structure picture before that.
    layoutWindow(size.width(), size.height());
}

// Covers a window that is destroyed without passing through done. After done the call finds
// nothing left to close.
BmDesign::~BmDesign() { closeFiles(); }

// Builds a line edit for numbers and hooks it to eventFilter, which gives it the select-on-focus
// and Enter behaviour. A maxLength of 0 leaves Qt's own limit. The pattern also accepts an empty
// box, a lone point or a lone minus while typing, so the text is read through BoxValue. The
// validator does not check text set by setText.
QLineEdit* BmDesign::numberBox(const char* name, QWidget* parent, int maxLength, bool signedValue, QString text)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    // Digits with one point (and a leading minus where the value has a sign): typed or pasted alike.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(signedValue ? QStringLiteral("-?[0-9]*\\.?[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*")), e));
    e->setText(text);
    e->installEventFilter(this);
    return e;
}

// Creates every widget once and connects it. The object names are more than labels: applyCaptions
// finds the widgets by them, so a renamed widget loses its caption. Sizes and places of the main
// parts are left to layoutWindow, while visibility by tab and mode is left to applyPanels.
void BmDesign::buildWindow()
{
    setWindowFlag(Qt::FramelessWindowHint, false);
    container_ = new QWidget(this);
    container_->setObjectName(QStringLiteral("CONTAINER"));

    // The tool strip.
    util_ = new QWidget(container_);
    util_->setObjectName(QStringLiteral("util"));
    auto* ul = new QHBoxLayout(util_);
    ul->setContentsMargins(2, 2, 2, 2);
    auto* snapLabel = new QLabel(QStringLiteral("Snap"), util_);
    snapLabel->setObjectName(QStringLiteral("SNPLBL"));
    snapBox_ = numberBox("SNPXTXT", util_, 4, false, QStringLiteral("50"));
    snapBox_->setMaximumWidth(50);
    snap_ = new QToolButton(util_);
    snap_->setObjectName(QStringLiteral("snap"));
    snap_->setCheckable(true);
    snap_->setText(QStringLiteral("#"));
    fullView_ = new QPushButton(QStringLiteral("Full"), util_);
    fullView_->setObjectName(QStringLiteral("Command3D1"));
    moveLeft_ = new QPushButton(QStringLiteral("<"), util_);
    moveLeft_->setObjectName(QStringLiteral("CmdmoveLft"));
    moveRight_ = new QPushButton(QStringLiteral(">"), util_);
    moveRight_->setObjectName(QStringLiteral("CmdmoveRt"));
    auto* xLabel = new QLabel(QStringLiteral("X"), util_);
    xLabel->setObjectName(QStringLiteral("LabelX"));
    coord_ = new QLineEdit(util_);
    coord_->setObjectName(QStringLiteral("lblx"));
    coord_->setReadOnly(true);
    coord_->setMaximumWidth(70);
    analyse_ = new QPushButton(QStringLiteral("Analyse"), util_);
    analyse_->setObjectName(QStringLiteral("Command3D3"));
    designButton_ = new QPushButton(QStringLiteral("Design"), util_);
    designButton_->setObjectName(QStringLiteral("cont_ast"));
    exit_ = new QPushButton(QStringLiteral("Exit"), util_);
    exit_->setObjectName(QStringLiteral("grfexit"));
    for (QWidget* w : std::initializer_list<QWidget*>{snapLabel, snapBox_, snap_, fullView_, moveLeft_, moveRight_,
                                                      xLabel, coord_})
        ul->addWidget(w);
    ul->addStretch(1);
    ul->addWidget(analyse_);
    ul->addWidget(designButton_);
    ul->addWidget(exit_);
    // In a dialog Qt would otherwise let Enter press one of these buttons while the user is typing
    // in a box.
    for (QPushButton* b : {fullView_, moveLeft_, moveRight_, analyse_, designButton_, exit_}) b->setAutoDefault(false);

    connect(snap_, &QToolButton::toggled, this, [this](bool on) {
        // The setting holds -1 for on and 0 for off, and START compares it with -1 when it sets
        // the button.
        state::Settings.BeamSnapOn = on ? -1 : 0;
        if (editor_) editor_->view.snapStepChanged();
    });
    connect(snapBox_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const float v = beams::BoxValue(platform::FromUnicode(t));
        // An empty box or a zero leaves the last positive step in force, so clearing the box to
        // type a new number does not set a step of 0.
        if (v > 0) state::Settings.BeamSnapSpacing = v;
        if (editor_) editor_->view.snapStepChanged();
    });
    connect(fullView_, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    connect(moveLeft_, &QPushButton::clicked, this, [this] {
        if (!editor_) return;
        editor_->moveLeft();
        afterEdit();
    });
    connect(moveRight_, &QPushButton::clicked, this, [this] {
        if (!editor_) return;
        editor_->moveRight();
        afterEdit();
    });
    connect(analyse_, &QPushButton::clicked, this, [this] { Connect(); });
    connect(designButton_, &QPushButton::clicked, this, [this] { cont_ast_Click(); });
    connect(exit_, &QPushButton::clicked, this, [this] { grfexit(); });

    // Mode and tabs.
    modeLabel_ = new QLabel(QStringLiteral("Mode"), container_);
    modeLabel_->setObjectName(QStringLiteral("model"));
    mode_ = new QComboBox(container_);
    mode_->setObjectName(QStringLiteral("MODECombo"));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so setMode
    // can set the combo without calling itself. Index 0 is mode 1.
    connect(mode_, &QComboBox::activated, this, [this](int i) { setMode(i + 1); });
    tabs_ = new QTabWidget(container_);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    jointPanel_ = new QWidget;
    jointPanel_->setObjectName(QStringLiteral("joint_panel"));
    spanPanel_ = new QWidget;
    spanPanel_->setObjectName(QStringLiteral("span_panel"));
    loadPanel_ = new QWidget;
    loadPanel_->setObjectName(QStringLiteral("load_panel"));
    tabs_->addTab(jointPanel_, QString());
    tabs_->addTab(spanPanel_, QString());
    tabs_->addTab(loadPanel_, QString());
    // A click beside the tabs reports index -1 and is dropped. The remaining indexes count from 0
    // while setTab counts from 1.
    connect(tabs_, &QTabWidget::tabBarClicked, this, [this](int i) {
        if (i >= 0) setTab(i + 1);
    });

    // Makes one button of a pick-one row. Auto-exclusive buttons form a group with those of the
    // same parent, so the joint, span and load rows do not release each other's choice as long as
    // each has its own panel as parent.
    auto ribbon = [](const QString& name, const QString& text, QWidget* parent) {
        auto* b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(text);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        return b;
    };

    // Joint panel.
    auto* jl = new QVBoxLayout(jointPanel_);
    auto* jk = new QHBoxLayout;
    const char* jointTexts[] = {"", "o", "^", "~"};
    for (int k = 1; k <= 3; ++k) {
        jointk_[k] = ribbon(QStringLiteral("jointk(%1)").arg(k), QString::fromLatin1(jointTexts[k]), jointPanel_);
        jk->addWidget(jointk_[k]);
        connect(jointk_[k], &QToolButton::clicked, this, [this, k] { chooseJointKind(k); });
    }
    // The button for kind 3 exists but is not offered. It has to stay in the array because
    // chooseJointKind accepts 3 and checks the button of the kind it is given.
    jointk_[3]->hide();
    jk->addStretch(1);
    jl->addLayout(jk);
    supPanel_ = new QGroupBox(jointPanel_);
    supPanel_->setObjectName(QStringLiteral("sup_Panel"));
    auto* sl = new QGridLayout(supPanel_);
    auto* l9 = new QLabel(QStringLiteral("Name"), supPanel_);
    l9->setObjectName(QStringLiteral("Label9"));
    text1_ = new QLineEdit(supPanel_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(10);
    text1_->installEventFilter(this);
    auto* l8 = new QLabel(QStringLiteral("Width"), supPanel_);
    l8->setObjectName(QStringLiteral("Label8"));
    text2_ = numberBox("Text2", supPanel_, 3, false, QStringLiteral("0"));
    sl->addWidget(l9, 0, 0);
    sl->addWidget(text1_, 0, 1);
    sl->addWidget(l8, 1, 0);
    sl->addWidget(text2_, 1, 1);
    for (int o = 1; o <= 2; ++o) {
        supk_[o] = new QRadioButton(supPanel_);
        supk_[o]->setObjectName(QStringLiteral("SUPK(%1)").arg(o));
        sl->addWidget(supk_[o], 2, o - 1);
        connect(supk_[o], &QRadioButton::clicked, this, [this, o] { chooseSupportOption(o); });
    }
    jl->addWidget(supPanel_);
    lengthLabel_ = new QLabel(QStringLiteral("Len"), jointPanel_);
    lengthLabel_->setObjectName(QStringLiteral("Lbllength"));
    // One distance box serves several panels: it starts here and applyPanels moves it to the panel
    // that needs it. It has a sign and no length limit of its own, since movePointer writes
    // computed distances into it as well.
    lbllen_ = numberBox("lbllen", jointPanel_, 0, true, QString());
    auto* lenRow = new QHBoxLayout;
    lenRow->addWidget(lengthLabel_);
    lenRow->addWidget(lbllen_);
    jl->addLayout(lenRow);
    chkJAll_ = new QCheckBox(jointPanel_);
    chkJAll_->setObjectName(QStringLiteral("ChkJALL"));
    cmdJChange_ = new QPushButton(jointPanel_);
    cmdJChange_->setObjectName(QStringLiteral("cmdjchange"));
    cmdJChange_->setAutoDefault(false);
    jl->addWidget(chkJAll_);
    jl->addWidget(cmdJChange_);
    jl->addStretch(1);
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The updating_ flag is set while showBoxes writes to the boxes. Without the test, text
        // coming from the model would be sent back to it as if the user had typed it.
        if (editor_ && !updating_) editor_->state.setJointName(platform::FromUnicode(t));
    });
    connect(text2_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (editor_ && !updating_) editor_->state.SupportWidthInput = beams::BoxValue(platform::FromUnicode(t));
    });
    connect(chkJAll_, &QCheckBox::clicked, this, [this](bool on) { checkAll(on); });
    connect(cmdJChange_, &QPushButton::clicked, this, [this] { changeJoints(); });

    // Span panel.
    auto* spl = new QVBoxLayout(spanPanel_);
    auto* sk = new QHBoxLayout;
    const char* shapeTexts[] = {"", "H", "T", "L", "V"};
    for (int k = 1; k <= 4; ++k) {
        spank_[k] = ribbon(QStringLiteral("spank(%1)").arg(k), QString::fromLatin1(shapeTexts[k]), spanPanel_);
        sk->addWidget(spank_[k]);
        connect(spank_[k], &QToolButton::clicked, this, [this, k] { chooseSpanShape(k); });
    }
    sk->addStretch(1);
    spl->addLayout(sk);
    const char* panelNames[] = {"", "HRECT_PANEL", "T_PANEL", "L_PANEL", "VRECT_PANEL"};
    // Panel and box positions are fixed by this table: the first index is the span shape 1 to 4,
    // the second the row. readBoxes and showBoxes address the boxes by the same pairs, and Enter
    // walks along the rows, so a change of order here must be made there too. A null name means
    // the panel has no such row.
    const char* boxNames[5][4] = {{},
                                  {"hrctbtxt", "hrcthtxt", nullptr, nullptr},
                                  {"THSMALTxt", "TBBIGTXT", "THBIGTXT", "TBSMALTXT"},
                                  {"LHSMALTXT", "LBBIGTXT", "LHBIGTXT", "LBSMALTXT"},
                                  {"vrctbtxt", "vrcthtxt", nullptr, nullptr}};
    const char* boxLabels[5][4] = {{}, {"b", "h", "", ""}, {"h", "B", "H", "b"}, {"h", "B", "H", "b"}, {"b", "h", "", ""}};
    for (int p = 1; p <= 4; ++p) {
        sectionPanels_[p] = new QGroupBox(spanPanel_);
        sectionPanels_[p]->setObjectName(QString::fromLatin1(panelNames[p]));
        auto* g = new QGridLayout(sectionPanels_[p]);
        for (int b = 0; b < 4; ++b) {
            if (!boxNames[p][b]) continue;
            g->addWidget(new QLabel(QString::fromLatin1(boxLabels[p][b]), sectionPanels_[p]), b, 0);
            sectionBoxes_[p][b] = numberBox(boxNames[p][b], sectionPanels_[p], 5, false, QStringLiteral("0"));
            g->addWidget(sectionBoxes_[p][b], b, 1);
            connect(sectionBoxes_[p][b], &QLineEdit::textChanged, this, [this] {
                if (!updating_) readBoxes();
            });
        }
        // The two rectangle panels also get a section picture and an UpD box. Their arrays have
        // two entries, so panel 1 maps to u = 0 and panel 4 to u = 1.
        if (p == 1 || p == 4) {
            const int u = p == 1 ? 0 : 1;
            shpImg_[u] = new QToolButton(sectionPanels_[p]);
            shpImg_[u]->setObjectName(QStringLiteral("ShpImg(%1)").arg(u));
            shpImg_[u]->setIconSize(QSize(36, 36));
            shpImg_[u]->setIcon(SectionPicture(1));
            g->addWidget(shpImg_[u], 0, 2, 2, 1);
            connect(shpImg_[u], &QToolButton::clicked, this, [this] { clickSectionPicture(); });
            auto* ul2 = new QLabel(QStringLiteral("UpD"), sectionPanels_[p]);
            ul2->setObjectName(QStringLiteral("UpDlbl(%1)").arg(u));
            g->addWidget(ul2, 2, 0);
            updBoxes_[u] = numberBox(u == 0 ? "UpDTxt(0)" : "UpDTxt(1)", sectionPanels_[p], 5, false, QStringLiteral("0"));
            g->addWidget(updBoxes_[u], 2, 1);
            connect(updBoxes_[u], &QLineEdit::textChanged, this, [this] {
                if (!updating_) readBoxes();
            });
        }
        spl->addWidget(sectionPanels_[p]);
    }
    // The chooser belongs to the container and not to the span panel, so it can float over the
    // other parts. No layout manages it: it is sized by adjustSize below and placed when
    // clickSectionPicture opens it.
    frmShapes_ = new QGroupBox(container_);
    frmShapes_->setObjectName(QStringLiteral("FrmShapes"));
    auto* fg = new QGridLayout(frmShapes_);
    for (int k = 1; k <= 10; ++k) {
        shImg_[k] = new QToolButton(frmShapes_);
        shImg_[k]->setObjectName(QStringLiteral("ShImg(%1)").arg(k));
        shImg_[k]->setCheckable(true);
        shImg_[k]->setAutoExclusive(true);
        shImg_[k]->setIconSize(QSize(36, 36));
        const QIcon icon = SectionPicture(k);
        if (icon.isNull()) shImg_[k]->setText(QString::number(k));
        shImg_[k]->setIcon(icon);
        // Two rows of five: k = 7 gives row 6 / 5 = 1 and column 6 % 5 = 1, the second place in
        // the second row.
        fg->addWidget(shImg_[k], (k - 1) / 5, (k - 1) % 5);
        connect(shImg_[k], &QToolButton::clicked, this, [this, k] { pickSectionPicture(k); });
    }
    frmShapes_->adjustSize();
    frmShapes_->hide();
    chngL_ = new QCheckBox(spanPanel_);
    chngL_->setObjectName(QStringLiteral("ChngLchk"));
    spnlLabel_ = new QLabel(QStringLiteral("Len"), spanPanel_);
    spnlLabel_->setObjectName(QStringLiteral("Spnllbl"));
    spnltxt_ = numberBox("Spnltxt", spanPanel_, 4, false, QStringLiteral("0"));
    auto* slRow = new QHBoxLayout;
    slRow->addWidget(chngL_);
    slRow->addWidget(spnlLabel_);
    slRow->addWidget(spnltxt_);
    spl->addLayout(slRow);
    chkSAll_ = new QCheckBox(spanPanel_);
    chkSAll_->setObjectName(QStringLiteral("ChkSALL"));
    cmdSChange_ = new QPushButton(spanPanel_);
    cmdSChange_->setObjectName(QStringLiteral("cmdSchange"));
    cmdSChange_->setAutoDefault(false);
    spl->addWidget(chkSAll_);
    spl->addWidget(cmdSChange_);
    spl->addStretch(1);
    connect(chkSAll_, &QCheckBox::clicked, this, [this](bool on) { checkAll(on); });
    connect(cmdSChange_, &QPushButton::clicked, this, [this] { changeSpans(); });

    // Load panel.
    auto* ll = new QVBoxLayout(loadPanel_);
    auto* lk = new QHBoxLayout;
    const char* loadTexts[] = {"", "P", "w", "/|"};
    for (int k = 1; k <= 3; ++k) {
        loadk_[k] = ribbon(QStringLiteral("loadk(%1)").arg(k), QString::fromLatin1(loadTexts[k]), loadPanel_);
        lk->addWidget(loadk_[k]);
        connect(loadk_[k], &QToolButton::clicked, this, [this, k] { chooseLoadKind(k); });
    }
    lk->addStretch(1);
    ll->addLayout(lk);
    lvPanel_ = new QWidget(loadPanel_);
    lvPanel_->setObjectName(QStringLiteral("LV_PANEL"));
    auto* lg = new QGridLayout(lvPanel_);
    const char* lvNames[] = {"Ton", "L", "D"};
    for (int k = 0; k <= 2; ++k) {
        lvlbl_[k] = new QLabel(QString::fromLatin1(lvNames[k]), lvPanel_);
        lvlbl_[k]->setObjectName(QStringLiteral("lvlbl(%1)").arg(k));
    }
    lg->addWidget(lvlbl_[0], 0, 0, 1, 2);
    for (int k = 1; k <= 2; ++k) {
        lvtxt_[k] = numberBox(k == 1 ? "lvtxt(1)" : "lvtxt(2)", lvPanel_, 6, true, QString());
        lg->addWidget(lvlbl_[k], k, 0);
        lg->addWidget(lvtxt_[k], k, 1);
        // The boxes are numbered 1 and 2 like their labels, while the values in the state start at
        // 0, hence k - 1.
        connect(lvtxt_[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
            if (editor_ && !updating_) editor_->state.LoadValue[k - 1] = beams::BoxValue(platform::FromUnicode(t));
        });
    }
    ll->addWidget(lvPanel_);
    chkLAll_ = new QCheckBox(loadPanel_);
    chkLAll_->setObjectName(QStringLiteral("ChkLall"));
    cmdLChange_ = new QPushButton(loadPanel_);
    cmdLChange_->setObjectName(QStringLiteral("CmdLchange"));
    cmdLChange_->setAutoDefault(false);
    ll->addWidget(chkLAll_);
    ll->addWidget(cmdLChange_);
    ll->addStretch(1);
    connect(chkLAll_, &QCheckBox::clicked, this, [this](bool on) { checkAll(on); });
    connect(cmdLChange_, &QPushButton::clicked, this, [this] { changeLoads(); });

    // The structure picture and the diagrams.
    maingrp_ = new PictureBox(QStringLiteral("maingrp"), container_);
    maingrp_->setCursor(PictureCursor());
    maingrp_->onPress = [this](QMouseEvent* e) {
        // The editor receives 2 for the right button and 1 for any other, so a middle click counts
        // as a left one.
        const int button = e->button() == Qt::RightButton ? 2 : 1;
        pressPicture(e->position().x(), e->position().y(), button);
    };
    maingrp_->onMove = [this](QMouseEvent* e) { movePointer(e->position().x(), e->position().y()); };
    // The order moments, shears, reactions, deflections is the index used throughout: by the
    // heights in layoutWindow, by pic[] in the drawing methods and by pictureTexts.
    const char* picNames[] = {"MOMPic", "SHRFPIC", "ReflecPic", "defl_picbox"};
    const char* labelNames[] = {"MOMLBL", "SHRFLBL", "Refleclbl", "defl_Lbl"};
    const char* labelTexts[] = {"B.M (ton.m)", "Sh. F (Ton)", "Re (ton)", "D.F (mm)"};
    for (int k = 0; k < 4; ++k) {
        diagrams_[k] = new PictureBox(QString::fromLatin1(picNames[k]), container_);
        // The caption is a child of its picture, so it moves and hides with it and lies over the
        // drawing without being part of the image.
        diagramLabels_[k] = new QLabel(QString::fromLatin1(labelTexts[k]), diagrams_[k]);
        diagramLabels_[k]->setObjectName(QString::fromLatin1(labelNames[k]));
        diagrams_[k]->hide();
    }

    // The design panel.
    astPanel_ = new QWidget(this);
    astPanel_->setObjectName(QStringLiteral("AST_Panel"));
    astPanel_->hide();
    label6_ = new QLabel(QStringLiteral("Max B.M (ton.m)"), astPanel_);
    label6_->setObjectName(QStringLiteral("Label6"));
    label5_ = new QLabel(QStringLiteral("MCD"), astPanel_);
    label5_->setObjectName(QStringLiteral("Label5"));
    label4_ = new QLabel(QStringLiteral("Ast (cm^2)"), astPanel_);
    label4_->setObjectName(QStringLiteral("Label4"));
    momMax_ = new PictureBox(QStringLiteral("MOMMAXPIC"), astPanel_);
    astPic_ = new PictureBox(QStringLiteral("ASTPICBOX"), astPanel_);
    gotoStruc_ = new QPushButton(astPanel_);
    gotoStruc_->setObjectName(QStringLiteral("gotostrucdsgn"));
    toBars_ = new QPushButton(astPanel_);
    toBars_->setObjectName(QStringLiteral("SSCommand1"));
    exitAst_ = new QPushButton(astPanel_);
    exitAst_->setObjectName(QStringLiteral("EXITAST"));
    for (QPushButton* b : {gotoStruc_, toBars_, exitAst_, cmdJChange_, cmdSChange_, cmdLChange_}) b->setAutoDefault(false);
    toBars_->setEnabled(beams::BarsCommandAvailable());
    connect(gotoStruc_, &QPushButton::clicked, this, [this] { gotostrucdsgn(); });
    connect(toBars_, &QPushButton::clicked, this, [this] { SSCommand1(); });
    connect(exitAst_, &QPushButton::clicked, this, [this] { EXITAST(); });
}

// Replaces the built-in texts with those of the prompt lists. A caption whose widget is not found
// or whose text is empty is skipped, so the widget keeps what buildWindow gave it. The kind of
// widget decides where the text goes: tool tip, label, button, group title or tab.
void BmDesign::applyCaptions()
{
    for (const beams::EditorCaption& c : beams::EditorCaptions()) {
        QString name = QString::fromLatin1(c.control);
        QWidget* w = findChild<QWidget*>(name);
        // Members of a control array carry their index in the object name, so loadk with index 2
        // is found as loadk(2) on this second try.
        if (!w) w = findChild<QWidget*>(name + QStringLiteral("(%1)").arg(c.index));
        if (!w) continue;
        std::string text;
        if (c.general) {
            const std::size_t k = static_cast<std::size_t>(c.line - 48);
            text = k < state::Prompts.Global.size() ? platform::Trim(state::Prompts.Global[k]) : std::string();
        } else {
            text = Prompt(prompts_, c.line - 503);
        }
        if (text.empty()) continue;
        const QString t = U(text);
        if (c.toolTip) {
            w->setToolTip(t);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(t);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(t);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(t);
        } else if (w == jointPanel_ || w == spanPanel_ || w == loadPanel_) {
            tabs_->setTabText(tabs_->indexOf(w), t);
        }
    }
    const std::string title = Prompt(prompts_, 1);
    if (!title.empty()) setWindowTitle(U(title));
}

// Places everything for a client area of W by H. At 1200 x 760 the structure picture is (1200 -
// 108) * 0.75 = 819 wide and (760 - 46) / 2 = 357 high; the diagrams start at y = 404 and end at
// 639, and the right-hand column starts at x = 933. The lower limits keep the parts usable in a
// very small window.
void BmDesign::layoutWindow(int W, int H)
{
    container_->setGeometry(0, 0, W, H);
    util_->setGeometry(90, 0, std::max(100, W - 90 - 10), 45);
    const int top = 45 + 1;
    const int mainW = static_cast<int>((W - 108) * 0.75);
    const int mainH = std::max(40, static_cast<int>((H - top) * 0.5));
    // This has to be compared before setPictureSize below, after which the old size is gone.
    const bool sizeChanged = maingrp_->pictureSize() != QSize(mainW, mainH);
    maingrp_->move(108, top);
    maingrp_->setPictureSize(QSize(mainW, mainH));
    const int heights[] = {75, 70, 30, 60};   // the reactions strip holds a rib's two rows of figures
    int y = top + mainH + 1;
    for (int k = 0; k < 4; ++k) {
        diagrams_[k]->move(108, y);
        diagrams_[k]->setPictureSize(QSize(mainW, heights[k]));
        diagramLabels_[k]->adjustSize();
        // The caption sits in the top right corner of its strip. Its width is known only after
        // adjustSize, and a later change of the text does not move it.
        diagramLabels_[k]->move(mainW - diagramLabels_[k]->width(), 0);
        y += heights[k];
    }
    const int px = 108 + mainW + 6;
    modeLabel_->setGeometry(px, top, 60, 24);
    mode_->setGeometry(px + 62, top, std::max(60, W - px - 70), 24);
    tabs_->setGeometry(px, top + 28, std::max(120, W - px - 6), std::max(200, H - top - 34));
    // The design panel.
    astPanel_->setGeometry(15, 15, W - 30, H - 30);
    const int pw = W - 60, ph = std::max(60, (H - 160) / 2);
    label6_->setGeometry(10, 4, pw / 2, 20);
    label5_->setGeometry(10 + pw / 2, 4, pw / 2 - 10, 20);
    momMax_->move(10, 26);
    momMax_->setPictureSize(QSize(pw, ph));
    label4_->setGeometry(10, 30 + ph, pw, 20);
    astPic_->move(10, 52 + ph);
    astPic_->setPictureSize(QSize(pw, ph));
    const int by = 60 + 2 * ph;
    gotoStruc_->setGeometry(10, by, 160, 30);
    toBars_->setGeometry(180, by, 160, 30);
    exitAst_->setGeometry(350, by, 160, 30);
    // A new size means a new surface, so the address the editor holds is no longer valid. The view
    // gets the new size and the editor the new surface before anything is drawn. The diagrams and
    // design pictures lost their drawings as well, and those on show are drawn again from the
    // results still held.
    if (editor_ && sizeChanged) {
        editor_->view.setPictureSize(static_cast<float>(mainW), static_cast<float>(mainH));
        editor_->view.setNormal();
        editor_->setPicture(&maingrp_->surface());
        editor_->RedrawStructure(5);
        maingrp_->update();
        if (diagramsShown()) drawDiagrams(false);
        if (astPanel_->isVisible()) drawDesignPictures();
    }
}

void BmDesign::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A minimised window reports a size that is of no use for the layout, and laying out for it
    // would throw the drawings away.
    if (!isMinimized()) layoutWindow(width(), height());
}

// Opens the two files, then builds the editor and the engine on them; it must return true before
// the window is run. Each failure closes whatever was opened, marks the window closed and returns
// false. Apart from a failed editor start, which shows no message here, the user is told why.
bool BmDesign::START()
{
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        messageText(Prompt(state::Prompts.Global, 78));
        closed_ = true;
        return false;
    }
    int16_t len = 0, count = 0;
    // A slabs file that opens but has no records is treated like one that does not open.
    if (!shell::OpenSlabsFile(slabsFileNo_, state::Project.Path, len, count) || count < 1) {
        closeFiles();
        messageText(Prompt(state::Prompts.Global, 70));
        closed_ = true;
        return false;
    }
    std::string slab = state::Project.SlabName;
    if (!shell::OpenBeamsFile(beamsFileNo_, state::Project.Path, slab, len, count)) {
        closeFiles();
        messageText(Prompt(state::Prompts.Global, 70));
        closed_ = true;
        return false;
    }
    editor_ = std::make_unique<beams::BeamEditor>(beamsFileNo_, state::Project.BeamNo, *sink_);
    const QSize ps = maingrp_->pictureSize();
    // The view's size and the drawing surface are set before start, so that the editor has both
    // from its first drawing on.
    editor_->view.setPictureSize(static_cast<float>(ps.width()), static_cast<float>(ps.height()));
    editor_->setPicture(&maingrp_->surface());
    if (!editor_->start(state::Project.SlabName)) {
        closeFiles();
        closed_ = true;
        return false;
    }
    beams::BeamJob job;
    job.beamsFileNo = beamsFileNo_;
    job.beamNo = state::Project.BeamNo;
    job.projectPath = state::Project.Path;
    job.slabName = state::Project.SlabName;
    job.calculationCode = state::Settings.CalculationCode;
    job.prompts = prompts_;
    // The hooks let the engine talk to the user and show progress without knowing the window. They
    // capture this window, so the engine must not call them after the window has gone.
    job.hooks.message = [this](const std::string& t) { messageText(t); };
    job.hooks.chooseCase = [this](int c) { return askCase(c); };
    job.hooks.caseSolved = [this](int, const structure::BeamRecord& caseBeam) { drawCaseDiagrams(caseBeam); };
    job.hooks.pickOption = [this](const std::string& t, const std::vector<std::string>& o, int d) {
        return pickOption(t, o, d);
    };
    engine_ = std::make_unique<beams::BeamEngine>(job);
    started_ = true;
    // The snap box shows the program's step.
    updating_ = true;
    // Writing the step into the box runs its handler, which stores the parsed value back in the
    // settings; the same holds for the snap button when its state changes.
    snapBox_->setText(U(platform::Trim(platform::Str(state::Settings.BeamSnapSpacing))));
    snap_->setChecked(state::Settings.BeamSnapOn == -1);
    updating_ = false;
    showStructurePanel();
    return true;
}

// Puts the window into its starting state: add mode, support joints, uniform loads, hinged
// supports, the joints tab. Both START and a design request on a beam that is not analysed come
// here. The state is set before setTab, because applyPanels works out what to show from it.
void BmDesign::showStructurePanel()
{
    editor_->view.setNormal();
    container_->show();
    astPanel_->hide();
    // The editing state.
    auto& st = editor_->state;
    st.EditMode = beams::ModeAdd;
    // The window can come here more than once, so the three modes are added only while the list is
    // empty. Prompts 3, 4 and 5 become modes 1, 2 and 3.
    if (mode_->count() == 0) {
        for (int k = 3; k <= 5; ++k) mode_->addItem(U(Prompt(prompts_, k)));
    }
    // Setting the index from code does not raise activated, so setMode does not run; the mode was
    // put into the state directly above.
    mode_->setCurrentIndex(0);
    st.JointKind = structure::JointSupport;
    st.LoadKind = beams::KindUniform;
    st.SupportOption = structure::FixityHinged;
    jointk_[2]->setChecked(true);
    loadk_[2]->setChecked(true);
    supk_[2]->setChecked(true);
    // The section shapes the structure kind offers.
    for (int k = 1; k <= 4; ++k) spank_[k]->setVisible(true);
    // Kind 2 leaves shapes 2 and 4 to choose from, kind 3 leaves shape 1 alone, and any other kind
    // keeps all four. The buttons were all shown first, so nothing hidden on an earlier visit
    // stays hidden.
    if (st.StructureKindCopy == 2) {
        spank_[1]->hide();
        spank_[3]->hide();
    } else if (st.StructureKindCopy == 3) {
        spank_[2]->hide();
        spank_[3]->hide();
        spank_[4]->hide();
    }
    if (st.SpanShape >= 1 && st.SpanShape <= 4) spank_[st.SpanShape]->setChecked(true);
    st.SectionImageIndex = 1;
    for (QToolButton* b : shpImg_) b->setIcon(SectionPicture(1));
    frmShapes_->hide();
    showBoxes();
    tabs_->setCurrentIndex(0);
    setTab(1);
    editor_->RedrawStructure(5);
    maingrp_->update();
    hideDiagrams();
    // A beam already marked as analysed gets its diagrams back by running the analysis again,
    // since the curves are taken from the engine. This happens for a load mode of 0 or 1; with
    // more load cases the user has to ask for it.
    if (st.LoadModeCopy <= 1 && editor_->beam().Analysed == -1) Connect();
}

// Brings the panels into line with the current tab, mode, kinds and load mode. PanelsFor decides
// what is visible and this method only carries it out, so a new rule belongs there. It has to run
// after every change of one of those values.
void BmDesign::applyPanels()
{
    if (!editor_) return;
    const auto& st = editor_->state;
    const beams::PanelVisibility v = beams::PanelsFor(
        {st.EditTab, st.EditMode, st.JointKind, st.SpanShape, st.LoadKind, st.LoadModeCopy});
    supPanel_->setVisible(v.supportPanel);
    lvPanel_->setVisible(v.loadValues);
    lvtxt_[2]->setVisible(v.secondLoadValue);
    lvlbl_[1]->setVisible(v.secondLoadValue);
    lvlbl_[2]->setVisible(v.secondLoadValue);
    // A unit line of 0 leaves the label as it was.
    if (v.unitLine) lvlbl_[0]->setText(U(Prompt(prompts_, v.unitLine - 503)));
    for (int p = 1; p <= 4; ++p) sectionPanels_[p]->setVisible(v.sectionPanel == p);
    QCheckBox* all = st.EditTab == 1 ? chkJAll_ : st.EditTab == 2 ? chkSAll_ : chkLAll_;
    QPushButton* change = st.EditTab == 1 ? cmdJChange_ : st.EditTab == 2 ? cmdSChange_ : cmdLChange_;
    // The box starts unchecked each time it is offered. Clearing it from code does not raise
    // clicked, so checkAll does not run.
    if (v.allCheck) all->setChecked(false);
    all->setVisible(v.allCheck);
    change->setVisible(v.changeButton);
    chngL_->setVisible(v.spanLength);
    spnlLabel_->setVisible(v.spanLength);
    spnltxt_->setVisible(v.spanLength);
    // The shared length box moves between the panels.
    auto place = [this](QWidget* panel) {
        // A box already on the right panel is left alone, which keeps its layout and focus
        // undisturbed.
        if (lbllen_->parentWidget() == panel) return;
        lengthLabel_->setParent(panel);
        lbllen_->setParent(panel);
        if (auto* box = qobject_cast<QBoxLayout*>(panel->layout())) {
            auto* row = new QHBoxLayout;
            row->addWidget(lengthLabel_);
            row->addWidget(lbllen_);
            // The last three items of both box layouts are the check box, the change button and
            // the stretch, so the row goes just above them. On the load panel with its five items
            // the first insertion is at 5 - 3 = 2, below the load values.
            box->insertLayout(std::max(0, box->count() - 3), row);
        } else if (auto* grid = qobject_cast<QGridLayout*>(panel->layout())) {
            grid->addWidget(lengthLabel_, 3, 0);
            grid->addWidget(lbllen_, 3, 1);
        }
        // Qt hides a widget when its parent changes, so both must be shown again.
        lengthLabel_->show();
        lbllen_->show();
    };
    switch (v.lengthBox) {
    case beams::LengthBoxPlace::JointPanel: place(jointPanel_); break;
    case beams::LengthBoxPlace::SupportPanel: place(supPanel_); break;
    case beams::LengthBoxPlace::LoadPanel: place(loadPanel_); break;
    default: break;
    }
    // The focus comes last because focusBox ignores a box that is hidden, and the box wanted may
    // have become visible only above.
    focusBox(v.focus);
}

void BmDesign::focusBox(PanelFocus f)
{
    QWidget* w = nullptr;
    switch (f) {
    case PanelFocus::JointName: w = text1_; break;
    case PanelFocus::LengthBox: w = lbllen_; break;
    case PanelFocus::SectionFirstBox: {
        const int s = editor_ ? editor_->state.SpanShape : 0;
        if (s >= 1 && s <= 4) w = sectionBoxes_[s][0];
        break;
    }
    case PanelFocus::LoadValue: w = lvtxt_[1]; break;
    default: break;
    }
    // Visibility is asked relative to the window, which gives the right answer before the window
    // itself is on the screen.
    if (w && w->isVisibleTo(this)) w->setFocus();
}

// Changes the editing tab. The spans tab needs at least two joints, that is one span; with fewer
// the user gets prompt 62 and is taken to the joints tab. Setting the tab index from code does not
// raise tabBarClicked, so the method is not entered again.
void BmDesign::setTab(int tab)
{
    if (!editor_ || tab < 1 || tab > 3) return;
    if (tab == 2 && editor_->beam().JointCount <= 1) {
        message(503 + 62);
        tabs_->setCurrentIndex(0);
        tab = 1;
    }
    editor_->state.EditTab = tab;
    if (tabs_->currentIndex() != tab - 1) tabs_->setCurrentIndex(tab - 1);
    applyPanels();
}

void BmDesign::setMode(int mode)
{
    if (!editor_ || mode < 1 || mode > 3) return;
    editor_->state.EditMode = mode;
    if (mode_->currentIndex() != mode - 1) mode_->setCurrentIndex(mode - 1);
    applyPanels();
}

// Stores the kind of joint to place and updates the panels. The button is checked here too,
// because the method is also called from code and not just by a click.
void BmDesign::chooseJointKind(int kind)
{
    if (!editor_ || kind < 1 || kind > 3) return;
    editor_->state.JointKind = kind;
    jointk_[kind]->setChecked(true);
    applyPanels();
    // A free joint chosen on an empty beam in add mode: the first joint at 100, then back to a support.
    if (kind == 1 && editor_->state.EditMode == beams::ModeAdd && editor_->beam().JointCount == 0) {
        editor_->placeAt(100);
        afterEdit();
        // This inner call has kind 2 and so cannot reach this branch again.
        chooseJointKind(2);
    }
}

void BmDesign::chooseSupportOption(int option)
{
    if (!editor_ || option < 1 || option > 2) return;
    editor_->state.SupportOption = option;
    supk_[option]->setChecked(true);
}

void BmDesign::chooseSpanShape(int shape)
{
    if (!editor_ || shape < 1 || shape > 4) return;
    // In delete mode the button shows the choice but the shape kept for new spans does not change.
    if (editor_->state.EditMode != beams::ModeDelete) editor_->state.SpanShape = shape;
    spank_[shape]->setChecked(true);
    applyPanels();
}

void BmDesign::chooseLoadKind(int kind)
{
    if (!editor_ || kind < 1 || kind > 3) return;
    editor_->state.LoadKind = kind;
    loadk_[kind]->setChecked(true);
    applyPanels();
}

void BmDesign::clickSectionPicture()
{
    if (!editor_) return;
    // A second click on the picture closes the chooser again.
    if (frmShapes_->isVisibleTo(container_)) {
        frmShapes_->hide();
        return;
    }
    frmShapes_->move(85, 181);
    frmShapes_->show();
    frmShapes_->raise();
    auto& st = editor_->state;
    // An index outside 1 to 10 would address a button that does not exist, so it falls back to the
    // first picture.
    if (st.SectionImageIndex < 1 || st.SectionImageIndex > 10) st.SectionImageIndex = 1;
    shImg_[st.SectionImageIndex]->setChecked(true);
}

// Stores the chosen section picture and closes the chooser. Only the two rectangle shapes have a
// button that shows it; for the other shapes the number is kept and no icon changes.
void BmDesign::pickSectionPicture(int k)
{
    if (!editor_ || k < 1 || k > 10) return;
    auto& st = editor_->state;
    st.SectionImageIndex = k;
    frmShapes_->hide();
    if (st.SpanShape == beams::ShapeWideRect) shpImg_[0]->setIcon(SectionPicture(k));
    else if (st.SpanShape == beams::ShapeNarrowRect) shpImg_[1]->setIcon(SectionPicture(k));
}

// Copies all the section boxes into the state in one go, whichever of them changed. A missing box
// reads as 0. Box [2][0] is the first row of the T panel, as laid out in buildWindow.
void BmDesign::readBoxes()
{
    if (!editor_) return;
    auto v = [](QLineEdit* e) { return e ? beams::BoxValue(platform::FromUnicode(e->text())) : 0.0f; };
    auto& b = editor_->state.boxes;
    b.hrctb = v(sectionBoxes_[1][0]);
    b.hrcth = v(sectionBoxes_[1][1]);
    b.vrctb = v(sectionBoxes_[4][0]);
    b.vrcth = v(sectionBoxes_[4][1]);
    b.THSMAL = v(sectionBoxes_[2][0]);
    b.TBBIG = v(sectionBoxes_[2][1]);
    b.THBIG = v(sectionBoxes_[2][2]);
    b.TBSMAL = v(sectionBoxes_[2][3]);
    b.LHSMAL = v(sectionBoxes_[3][0]);
    b.LBBIG = v(sectionBoxes_[3][1]);
    b.LHBIG = v(sectionBoxes_[3][2]);
    b.LBSMAL = v(sectionBoxes_[3][3]);
    b.UpD[0] = v(updBoxes_[0]);
    b.UpD[1] = v(updBoxes_[1]);
}

// Writes the model's values into the boxes, the reverse of readBoxes. The flag must stay set for
// the whole method: otherwise the first setText would call readBoxes, which would read the old
// text of the boxes not yet written and overwrite the very values about to be shown.
void BmDesign::showBoxes()
{
    if (!editor_) return;
    updating_ = true;
    const auto& st = editor_->state;
    auto put = [](QLineEdit* e, float x) {
        if (e) e->setText(U(platform::Trim(platform::Str(x))));
    };
    const auto& b = st.boxes;
    put(sectionBoxes_[1][0], b.hrctb);
    put(sectionBoxes_[1][1], b.hrcth);
    put(sectionBoxes_[4][0], b.vrctb);
    put(sectionBoxes_[4][1], b.vrcth);
    put(sectionBoxes_[2][0], b.THSMAL);
    put(sectionBoxes_[2][1], b.TBBIG);
    put(sectionBoxes_[2][2], b.THBIG);
    put(sectionBoxes_[2][3], b.TBSMAL);
    put(sectionBoxes_[3][0], b.LHSMAL);
    put(sectionBoxes_[3][1], b.LBBIG);
    put(sectionBoxes_[3][2], b.LHBIG);
    put(sectionBoxes_[3][3], b.LBSMAL);
    put(updBoxes_[0], b.UpD[0]);
    put(updBoxes_[1], b.UpD[1]);
    put(spnltxt_, st.SpanClearInput);
    text1_->setText(U(platform::Trim(st.JointNameText)));
    put(text2_, st.SupportWidthInput);
    if (st.SupportOption >= 1 && st.SupportOption <= 2) supk_[st.SupportOption]->setChecked(true);
    // The load values are taken from the model only while changing loads. In the other modes the
    // boxes keep what the user typed for the next load.
    if (st.EditMode == beams::ModeChange && st.EditTab == beams::TabLoads) {
        put(lvtxt_[1], st.LoadValue[0]);
        put(lvtxt_[2], st.LoadValue[1]);
    }
    if (st.EditTab == beams::TabSpans && st.SpanShape >= 1 && st.SpanShape <= 4) {
        spank_[st.SpanShape]->setChecked(true);
        for (int p = 1; p <= 4; ++p) sectionPanels_[p]->setVisible(p == st.SpanShape && st.EditMode != beams::ModeDelete);
    }
    updating_ = false;
}

// Hands the click to the editor in pixels; the editor does the conversion and decides what it
// means in the current tab and mode. Afterwards the picture is refreshed and diagrams that no
// longer apply are hidden.
void BmDesign::pressPicture(double X, double Y, int button)
{
    if (!editor_) return;
    editor_->pressAtPixel(static_cast<float>(X), static_cast<float>(Y), button);
    afterEdit();
}

// Follows the pointer: pixels become beam coordinates, these are snapped, and the snapped point
// goes back to pixels for the marker, so the marker shows the place after snapping. The distance
// box is then filled with what the user would have to type for that place, which replaces any text
// in it.
void BmDesign::movePointer(double X, double Y)
{
    if (!editor_) return;
    auto& v = editor_->view;
    float x = v.ScreenToBeamX(static_cast<float>(X)), y = v.ScreenToBeamY(static_cast<float>(Y));
    v.pointerSnap(x, y, state::Settings.BeamSnapSpacing, state::Settings.BeamSnapOn);
    maingrp_->setMarker(QPointF(v.BeamXToScreen(x), v.BeamYToScreen(y)));
    coord_->setText(U(platform::Trim(platform::Str(x))));
    const auto& b = editor_->beam();
    const auto& st = editor_->state;
    if (st.EditTab == beams::TabJoints) {
        int kind = 0, r = 0;
        beams::FindNearEndJoint(b, x, kind, r);
        // With no joint to measure from there is no distance, and the box shows 0.
        if (r == 0) {
            lbllen_->setText(QStringLiteral("0"));
            return;
        }
        // The length shown is the clear one, between support faces. With a joint at 100 of width
        // 30, a new support of width 30 and the pointer at 500, it is 500 - 100 - 15 - 15 = 370. A
        // joint found with another kind, or a free joint being placed, takes nothing off on its
        // side.
        const float a = (kind == 2 || kind == 3) ? b.SupportWidth(r) / 2 : 0;
        const float w = st.JointKind != 1 ? st.SupportWidthInput / 2 : 0;
        lbllen_->setText(U(platform::Trim(platform::Str(std::fabs(x - b.JointCoords(r, 1) - a - w)))));
    } else if (st.EditTab == beams::TabLoads && b.JointCount >= 2) {
        // Beyond the ends of the beam the box keeps its last value.
        if (x < b.JointCoords(1, 1) || x > b.JointCoords(b.JointCount, 1)) return;
        const int s = beams::FindSpanAt(b, x);
        // Loads are measured within their span: with SpanLine(s, 1) at 500 and the pointer at 620
        // the box shows 120.
        if (s) lbllen_->setText(U(platform::Trim(platform::Str(x - b.SpanLine(s, 1)))));
    }
}

// Takes the typed distance on the joints and loads tabs and passes on whether Ctrl was held. On
// the spans tab it edits nothing and just selects the text again.
void BmDesign::enterLength(bool ctrl)
{
    if (!editor_) return;
    const float d = beams::BoxValue(platform::FromUnicode(lbllen_->text()));
    const int tab = editor_->state.EditTab;
    if (tab == beams::TabJoints || tab == beams::TabLoads) {
        editor_->typeDistance(d, ctrl);
        afterEdit();
    }
    // The next value typed is the next length: the box keeps the focus with its text selected.
    lbllen_->setFocus();
    lbllen_->selectAll();
}

// Puts a ready-made load position for the selected span into the distance box, without placing the
// load. The counter is a member, so it lasts from one key press to the next. An empty answer
// leaves the box as it is.
void BmDesign::pageDown()
{
    if (!editor_ || editor_->state.EditTab != beams::TabLoads) return;
    const std::string t =
        beams::LoadPositionPreset(editor_->beam(), editor_->state.SelectedSpan, editor_->state.LoadKind, presetCounter_);
    if (!t.empty()) lbllen_->setText(U(t));
}

// Handles the "all" box of the current tab. In delete mode ticking it acts at once on all three
// tabs; in add mode it does so for spans and for loads other than point loads. In change mode it
// only records the choice, which the change button then applies. Setting the box from code does
// not raise clicked, so there is no loop.
void BmDesign::checkAll(bool on)
{
    if (!editor_) return;
    auto& st = editor_->state;
    switch (st.EditTab) {
    case beams::TabJoints:
        chkJAll_->setChecked(on);
        st.AllJoints = on;
        if (on && st.EditMode == beams::ModeDelete) editor_->checkAllJoints();
        break;
    case beams::TabSpans:
        chkSAll_->setChecked(on);
        st.AllSpans = on;
        if (on && st.EditMode != beams::ModeChange) {
            // The section sizes on the screen have to be in the state before the editor applies
            // them to the spans.
            readBoxes();
            editor_->checkAllSpans();
        }
        break;
    default:
        chkLAll_->setChecked(on);
        st.AllLoads = on;
        if (on && ((st.EditMode == beams::ModeAdd && st.LoadKind != beams::KindPoint) || st.EditMode == beams::ModeDelete))
            editor_->checkAllLoads();
        break;
    }
    afterEdit();
}

void BmDesign::changeJoints()
{
    if (!editor_) return;
    editor_->state.AllJoints = chkJAll_->isChecked();
    editor_->changeJoint();
    afterEdit();
}

// Gathers everything the editor needs before it is called. The span length box has no handler of
// its own, so its value reaches the state only here.
void BmDesign::changeSpans()
{
    if (!editor_) return;
    readBoxes();
    editor_->state.AllSpans = chkSAll_->isChecked();
    editor_->state.ChangeSpanLength = chngL_->isChecked();
    editor_->state.SpanClearInput = beams::BoxValue(platform::FromUnicode(spnltxt_->text()));
    editor_->changeSpan();
    afterEdit();
}

void BmDesign::changeLoads()
{
    if (!editor_) return;
    editor_->state.AllLoads = chkLAll_->isChecked();
    // The distance box is read at this moment because its text can come from typing, from the
    // pointer or from the Page Down presets.
    editor_->state.LoadPositionInput = beams::BoxValue(platform::FromUnicode(lbllen_->text()));
    editor_->changeLoad();
    afterEdit();
}

// After an edit: the picture shows the change; a beam the edit left not analysed shows no diagrams.
void BmDesign::afterEdit()
{
    maingrp_->update();
    if (editor_ && editor_->beam().Analysed != -1) hideDiagrams();
}

void BmDesign::hideDiagrams()
{
    for (PictureBox* p : diagrams_) p->hide();
}

// The moment diagram answers for the others, as each method that shows diagrams shows it and
// hideDiagrams hides them all. The question is relative to the container, so the answer holds even
// when the window is not on the screen.
bool BmDesign::diagramsShown() const { return diagrams_[0]->isVisibleTo(container_); }
bool BmDesign::designPanelShown() const { return astPanel_->isVisibleTo(const_cast<BmDesign*>(this)); }
const structure::BeamRecord& BmDesign::beam() const
{
    // Without an editor the reference returned still needs an object that outlives the call, hence
    // the static empty record.
    static const structure::BeamRecord none;
    return editor_ ? editor_->beam() : none;
}

// Draws the four diagrams from the results the engine holds. With a load mode up to 1 these are
// the curves of the single case. Above 1 they are those of the chosen case if there is one,
// otherwise the envelopes. The flag passes the message function to the deflection drawing only
// straight after an analysis, so that a resize or a change of view does not bring messages up
// again.
void BmDesign::drawDiagrams(bool afterRun)
{
    (void)afterRun;
    if (!editor_ || !engine_) return;
    auto& view = editor_->view;
    const structure::BeamRecord& b = editor_->beam();
    beams::DiagramPicture pic[4];
    for (int k = 0; k < 4; ++k) {
        pic[k].surface = &diagrams_[k]->surface();
        pic[k].height = static_cast<float>(diagrams_[k]->pictureSize().height());
        diagrams_[k]->show();
    }
    auto msg = [this](const std::string& t) { messageText(t); };
    if (editor_->state.LoadModeCopy <= 1) {
        beams::DrawCaseMomentDiagram(view, b, engine_->momentTable(), pic[0]);
        beams::DrawCaseShearDiagram(view, b, engine_->shearTable(), pic[1], pic[2]);
        beams::DrawCaseDeflectionDiagram(view, b, engine_->deflectionTable(), pic[3], afterRun ? msg : beams::DiagramMessage{});
    } else {
        if (engine_->chosenCase() > 0) {
            beams::DrawChosenMomentDiagram(view, b, engine_->momentTable(), pic[0]);
            beams::DrawChosenShearDiagram(view, b, engine_->shearTable(), pic[1]);
        } else {
            beams::DrawMomentEnvelope(view, b, engine_->momentTable(), pic[0]);
            beams::DrawShearEnvelope(view, b, engine_->shearTable(), pic[1]);
        }
        const int shown = engine_->shownCase();
        // Reactions belong to one load case, so the shears of the case being shown are read back
        // from its file. If no case is shown, the engine's own shear table is used.
        const beams::StationTable shear =
            shown > 0 ? beams::ReadCaseCurve(state::Project.Path, beams::CaseFile::Shears, shown).table() : engine_->shearTable();
        const int caption = beams::DrawCaseReactions(view, b, shear, pic[2], pic[1].height);
        // A result of 0 means that no new caption is needed; otherwise it is the number of a
        // prompt.
        if (caption) diagramLabels_[2]->setText(U(Prompt(prompts_, caption)));
        beams::DrawChosenDeflectionDiagram(view, b, engine_->deflectionTable(), pic[3],
                                           afterRun ? msg : beams::DiagramMessage{});
    }
    // The view is shared with the structure picture and with pointer conversion, so it is put back
    // to normal after the diagrams have used it.
    view.setNormal();
    for (PictureBox* p : diagrams_) p->update();
}

// The case just solved while the analysis steps through the load cases: its structure and its three diagrams.
void BmDesign::drawCaseDiagrams(const structure::BeamRecord& caseBeam)
{
    // The engine calls this through a hook in the middle of its run, before Connect has an outcome
    // to work with.
    if (!editor_ || !engine_) return;
    auto& view = editor_->view;
    // The picture is drawn from the record of this case and not from the editor's own. Connect
    // reloads and redraws the editor's beam when the run is over, which replaces it.
    beams::StructurePicture(maingrp_->surface(), view, caseBeam, editor_->state.LoadModeCopy).RedrawStructure(5);
    beams::DiagramPicture pic[4];
    for (int k = 0; k < 4; ++k) {
        pic[k].surface = &diagrams_[k]->surface();
        pic[k].height = static_cast<float>(diagrams_[k]->pictureSize().height());
    }
    for (int k : {0, 1, 3}) diagrams_[k]->show();
    beams::DrawCaseMomentDiagram(view, caseBeam, engine_->momentTable(), pic[0]);
    beams::DrawCaseShearDiagram(view, caseBeam, engine_->shearTable(), pic[1]);
    beams::DrawCaseDeflectionDiagram(view, caseBeam, engine_->deflectionTable(), pic[3]);
    view.setNormal();
    maingrp_->update();
    for (PictureBox* p : diagrams_) p->update();
}

// Switches between the full and the normal view and redraws the structure at once. The diagrams
// follow under stricter conditions, as they must match both the beam and the new view.
void BmDesign::Command3D1_Click()
{
    if (!editor_) return;
    editor_->view.toggleFullView(editor_->beam());
    editor_->RedrawStructure(5);
    maingrp_->update();
    // Diagrams only from this window's own analysis of the beam as it stands.
    if (editor_->beam().Analysed != -1 || analysis_.status != beams::AnalysisStatus::Analysed) {
        if (editor_->beam().Analysed != -1) hideDiagrams();
        return;
    }
    // With several load cases the diagrams are redrawn only if they were already on show.
    if (editor_->state.LoadModeCopy > 1 && !diagramsShown()) return;
    drawDiagrams(false);
}

// Runs the analysis and shows its outcome. The record is reloaded before drawing, so the picture
// and diagrams show the beam as the run left it and not the copy from before. If the run went on
// to a design, its pictures cover the editor.
void BmDesign::Connect()
{
    if (!editor_ || !engine_) return;
    analysis_ = engine_->analyse();
    // The value is optional: a run that says nothing about it leaves the earlier answer standing.
    if (analysis_.longDeflectionDue) longDeflectionDue_ = *analysis_.longDeflectionDue;
    // Remembered so that closeFiles knows there is something for the engine to close.
    if (editor_->state.LoadModeCopy > 1) ranMultiCase_ = true;
    editor_->reload();
    editor_->RedrawStructure(5);
    maingrp_->update();
    if (analysis_.status == beams::AnalysisStatus::Analysed) {
        drawDiagrams(true);
        if (analysis_.designed) {
            design_ = analysis_.design;
            if (design_.status == beams::DesignStatus::Designed) drawDesignPictures();
        }
    } else {
        hideDiagrams();
    }
}

// Runs the design, reloads the beam, and lets the status choose the panel: the design pictures,
// the structure panel for a beam not yet analysed, or the spans tab when the user is sent back to
// edit. With any other status the window stays as it is.
void BmDesign::cont_ast_Click(beams::DesignMode mode)
{
    if (!editor_ || !engine_) return;
    design_ = engine_->design(mode);
    if (design_.longDeflectionDue) longDeflectionDue_ = *design_.longDeflectionDue;
    editor_->reload();
    switch (design_.status) {
    case beams::DesignStatus::Designed: drawDesignPictures(); break;
    case beams::DesignStatus::NotAnalysed: showStructurePanel(); break;
    case beams::DesignStatus::BackToEditor:
        astPanel_->hide();
        container_->show();
        setTab(2);
        break;
    default: break;
    }
}

// Swaps the editor for the design panel and draws both pictures from design_. Because that result
// is kept in the window, layoutWindow can call this again after a resize without a new design run.
void BmDesign::drawDesignPictures()
{
    container_->hide();
    astPanel_->show();
    astPanel_->raise();
    const structure::BeamRecord& b = editor_->beam();
    beams::DesignPictureFrame m{&momMax_->surface(), static_cast<double>(momMax_->pictureSize().width()),
                                static_cast<double>(momMax_->pictureSize().height())};
    const std::string caption = beams::DrawMomentPicture(m, b, design_, prompts_);
    if (!caption.empty()) label6_->setText(U(caption));
    beams::DesignPictureFrame s{&astPic_->surface(), static_cast<double>(astPic_->pictureSize().width()),
                                static_cast<double>(astPic_->pictureSize().height())};
    beams::DrawSteelPicture(s, b, design_, prompts_, state::Settings.CalculationCode);
    momMax_->update();
    astPic_->update();
}

// Leaves from the editor. Unlike EXITAST it keeps longDeflectionDue_ as it stands.
void BmDesign::grfexit() { done(0); }

void BmDesign::EXITAST()
{
    longDeflectionDue_ = false;
    hide();
    // Lets the hiding take effect on the screen before the window closes its files.
    QApplication::processEvents();
    done(0);
}

void BmDesign::gotostrucdsgn()
{
    longDeflectionDue_ = false;
    astPanel_->hide();
    container_->show();
}

// Leaves for the bars command without starting it: the choice is only noted here, and
// OpenBeamEditor acts on it once this window has been destroyed. longDeflectionDue_ is kept,
// because that command takes it.
void BmDesign::SSCommand1()
{
    if (!beams::BarsCommandAvailable()) return;
    wayOn_ = WayOn::Bars;
    done(0);
}

// The common way out, for Qt's own close and reject as well as for the buttons. The files are
// closed before the dialog ends, so the code that runs after exec finds them free.
void BmDesign::done(int r)
{
    closeFiles();
    shell::forms::SetStatusLabels(shell::forms::MainWindowState.Tag);
    QDialog::done(r);
}

// May be called any number of times and after a START that failed halfway: only file numbers above
// 0 are closed, and they are then set to 0. The engine is closed first, while the beams file it
// was given is still open.
void BmDesign::closeFiles()
{
    if (closed_ && slabsFileNo_ == 0 && beamsFileNo_ == 0) return;
    if (engine_ && ranMultiCase_) engine_->close();
    ranMultiCase_ = false;
    if (slabsFileNo_ > 0) platform::Close(slabsFileNo_);
    if (beamsFileNo_ > 0) platform::Close(beamsFileNo_);
    slabsFileNo_ = beamsFileNo_ = 0;
    closed_ = true;
}

void BmDesign::message(int gnrlLine, const std::string& detail)
{
    std::string text = gnrlLine > 503 && gnrlLine <= 643 ? Prompt(prompts_, gnrlLine - 503) : platform::Trim(GnrlLine(gnrlLine));
    if (!detail.empty()) text += " " + detail;
    messageText(text);
}

void BmDesign::messageText(const std::string& text)
{
    // Before the window is shown, as during START, the message gets no parent, since a hidden
    // window is no use for placing it.
    platform::ui::MsgBox(U(text), platform::ui::OkOnly, U(state::Program.Title), isVisible() ? this : nullptr);
}

// Asks what to do after a solved case and returns 1, 2 or 3 in the order of the buttons. Closing
// the dialog without pressing one leaves the starting value, so it counts as 1, the next case.
int BmDesign::askCase(int caseNo)
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("CaseDialog"));
    // The title names the case whose diagrams are shown; it is also written inside, and the dialog is wide
    // enough for it, so that no title bar cuts it short.
    const QString title = U(beams::LoadCaseTitle(caseNo, editor_ ? editor_->beam().spanCount() : 0, prompts_));
    d.setWindowTitle(title);
    auto* l = new QVBoxLayout(&d);
    auto* heading = new QLabel(title, &d);
    heading->setObjectName(QStringLiteral("CaseTitle"));
    l->addWidget(heading);
    d.setMinimumWidth(d.fontMetrics().horizontalAdvance(title) + 120);
    int answer = 1;
    const char* names[] = {"NextCase", "DesignCase", "FinishCases"};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(U(platform::Trim(GnrlLine(CaseButtonLine + k))), &d);
        b->setObjectName(QString::fromLatin1(names[k]));
        l->addWidget(b);
        // The button handler writes to a local variable by reference. That works because exec does
        // not return until the dialog is closed, and the handler cannot run after that.
        connect(b, &QPushButton::clicked, &d, [&d, &answer, k] {
            answer = k + 1;
            d.accept();
        });
    }
    d.exec();
    return answer;
}

// Offers the options as radio buttons and returns the chosen one counted from 1, or 0 when the
// user cancels or nothing is selected. The default counts from 1 as well; a value outside the list
// leaves all the buttons unselected.
int BmDesign::pickOption(const std::string& text, const std::vector<std::string>& options, int dflt)
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("PickOption"));
    d.setWindowTitle(windowTitle().isEmpty() ? U(state::Program.Title) : windowTitle());   // the beam window's own
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(U(text), &d));
    std::vector<QRadioButton*> radios;
    for (std::size_t k = 0; k < options.size(); ++k) {
        auto* r = new QRadioButton(U(options[k]), &d);
        r->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        r->setChecked(static_cast<int>(k + 1) == dflt);
        radios.push_back(r);
        l->addWidget(r);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    l->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return 0;
    for (std::size_t k = 0; k < radios.size(); ++k)
        if (radios[k]->isChecked()) return static_cast<int>(k + 1);
    return 0;
}

// The status panel shows the window's title with the current slab and beam while the window is active.
void BmDesign::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The flags keep a window that has not started, or has already closed its files, from touching
    // the status labels.
    if (e->type() == QEvent::ActivationChange && started_ && !closed_)
        shell::forms::SetStatusLabels(isActiveWindow() ? Prompt(prompts_, 1) : shell::forms::MainWindowState.Tag);
}

void BmDesign::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape takes the same way out as the Exit button.
        grfexit();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;   // Enter never closes the window
    QDialog::keyPressEvent(e);
}

// Gives the line edits their keyboard habits: the text is selected on entry, Page Down offers load
// positions in the distance box, and Enter moves on or carries out the entry. It sees the boxes
// made by numberBox and the name box, all of which install it.
bool BmDesign::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because a mouse click that
        // brings the focus would clear it right afterwards. With the box as context, the call is
        // dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (box == lbllen_ && k->key() == Qt::Key_PageDown) {
            pageDown();
            return true;
        }
        // Other keys go on to the box, so normal typing is not affected.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        const bool ctrl = (k->modifiers() & Qt::ControlModifier) != 0;
        if (box == lbllen_) {
            enterLength(ctrl);
            return true;
        }
        if (box == text1_) {
            text2_->setFocus();
        } else if (box == text2_) {
            const float w = beams::BoxValue(platform::FromUnicode(text2_->text()));
            if (editor_) editor_->state.SupportWidthInput = w;
            if (w > 0 && editor_) {
                // A positive support width leads on to the distance box, from which the next joint
                // is placed. On an empty beam there is nothing to measure from, so the first joint
                // goes to 100 at once and the focus returns to the name for the next one. A width
                // of 0 moves nowhere.
                if (editor_->beam().JointCount > 0) {
                    lbllen_->setFocus();
                } else {
                    editor_->placeAt(100);
                    afterEdit();
                    text1_->setFocus();
                }
            }
        } else if (box == lvtxt_[1]) {
            // The second load value is in use only with more than one load case.
            if (editor_ && editor_->state.LoadModeCopy > 1) lvtxt_[2]->setFocus();
        } else {
            // The section boxes: the next box of the same panel.
            for (int p = 1; p <= 4; ++p) {
                // The rectangle panels have two rows and the others four, and the step wraps
                // round: from row 1 of a rectangle, (1 + 1) % 2 = 0 leads back to the first box. A
                // box found in no panel keeps the focus.
                const int n = (p == 1 || p == 4) ? 2 : 4;
                for (int b = 0; b < n; ++b)
                    if (sectionBoxes_[p][b] == box) sectionBoxes_[p][(b + 1) % n]->setFocus();
            }
        }
        // Enter ends here even if it moved nothing, so the dialog does not get to see it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QImage BmDesign::structureImage() const { return maingrp_->image(); }
QImage BmDesign::diagramImage(int k) const { return k >= 0 && k < 4 ? diagrams_[k]->image() : QImage(); }
QImage BmDesign::momentPictureImage() const { return momMax_->image(); }
QImage BmDesign::steelPictureImage() const { return astPic_->image(); }

// Gives the texts recorded with a picture, so that they can be examined without reading pixels.
// The diagrams use the same order as in buildWindow.
std::vector<beams::PictureText> BmDesign::pictureTexts(Picture p) const
{
    const PictureBox* box = nullptr;
    switch (p) {
    case Picture::Structure: box = maingrp_; break;
    case Picture::Moments: box = diagrams_[0]; break;
    case Picture::Shears: box = diagrams_[1]; break;
    case Picture::Reactions: box = diagrams_[2]; break;
    case Picture::Deflections: box = diagrams_[3]; break;
    case Picture::DesignMoments: box = momMax_; break;
    case Picture::DesignSteel: box = astPic_; break;
    }
    return box ? box->texts() : std::vector<beams::PictureText>{};
}

// Runs the window from opening to closing and then any command it leads to. The inner block
// destroys the window before that command starts, so the two answers needed afterwards are copied
// out first. If START fails nothing further happens, as it has dealt with its own messages and
// files.
void OpenBeamEditor(QWidget* parent)
{
    BmDesign::WayOn way = BmDesign::WayOn::None;
    bool longDeflectionDue = false;
    {
        BmDesign w(parent);
        if (!w.START()) return;
        w.exec();
        way = w.wayOn();
        longDeflectionDue = w.longDeflectionDue();
    }
    // The way on runs here, after the window has gone. A beam placed on sheets gets its changed bars numbered there,
    // its rows with them, after each change (the detailing, the bar editor, the shear design) as one change.
    if (way == BmDesign::WayOn::Bars)
        beams::RunBarsCommand(longDeflectionDue, [](const std::function<bool()>& change) {
            sheets::locate::ChangePlacedBeam(state::Project.SlabName, state::Project.BeamName, change);
        });
}

} // namespace beams::forms
