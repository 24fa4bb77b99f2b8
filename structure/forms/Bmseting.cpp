/*
 * A dialog for the beam design settings, used both for the program-wide settings file and for the
 * copy held inside one beam's record. The constructor builds the pages once and ties each number
 * box to a member of BeamSettingsRecord through fields_; the check boxes are carried over by hand
 * in showRecord() and collect(). prepare() loads the chosen target, sets the captions and picks a
 * page, and save() gathers the controls into a fresh record and writes it to the same target. Page
 * and tab choices only change what is visible, so values on hidden pages are loaded and saved too.
 * Save writes only if loading succeeded.
 */
#include "structure/forms/Bmseting.h"
#include "structure/forms/StructureFormSupport.h"

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "structure/BeamRecord.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace structure::forms {


namespace {
// Prompt numbers in this form count within this block of 60, and those in use run from 1 to 59. A
// few captions come from the global prompts or the message lines instead.
constexpr int PromptStart = 681;
constexpr int PromptCount = 60;
// Place of the beam's kind, an i16, within the whole beam record; loadBeam() reads it to choose
// the page shown first.
constexpr std::size_t BeamKindOffset = 61;
// Wide upper limits for boxes with no tighter one of their own: 99 is the most a two-digit count
// box can hold.
constexpr double AnyCount = 99;
constexpr double AnyValue = 99999;

// BoxName("MINUPSQ", 3) gives MINUPSQ_3. Whether the index starts at 0 or 1 is up to the caller,
// and both occur below.
QString BoxName(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }

// Slab 4 gives BEAMS.4. The path is worked out at each call, so it follows the project and slab
// that are current at that moment.
std::string BeamFilePath()
{
    return platform::JoinPath(state::Project.Path, "BEAMS." + std::to_string(state::Project.SlabNo));
}
} // namespace

Bmseting::Bmseting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BMSETING"));
    setProperty("helpContext", 31);
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);

    auto* root = new QVBoxLayout(this);
    kindTabs_ = new QTabBar(this);
    kindTabs_->setObjectName(QStringLiteral("MTabStrip"));
    // The tabs start without text; setCaptions() fills them each time the dialog is prepared.
    for (int i = 0; i < 4; ++i) kindTabs_->addTab(QString());
    root->addWidget(kindTabs_);

    // The pages scroll inside the form, so a larger page never pushes the buttons off the screen.
    auto* pages = new QWidget(this);
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    // Filling page: section-type frames beside the structure-kind frame.
    filling_ = new QWidget(pages);
    filling_->setObjectName(QStringLiteral("frmfilling"));
    auto* fillingLayout = new QVBoxLayout(filling_);
    innerTabs_ = new QTabBar(filling_);
    innerTabs_->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 4; ++i) innerTabs_->addTab(QString());
    fillingLayout->addWidget(innerTabs_);
    auto* fillingRow = new QHBoxLayout;
    sectionStack_ = new QStackedWidget(filling_);
    // The order of building is the order in the stack: frame k is section type k + 1.
    // selectInnerTab() and revealBox() both rely on it, just as they rely on kind frame g
    // belonging to page g + 1.
    for (int k = 0; k < 7; ++k) buildSectionFrame(k, sectionStack_);
    kindStack_ = new QStackedWidget(filling_);
    for (int g = 0; g < 3; ++g) buildKindFrame(g, kindStack_);
    fillingRow->addWidget(sectionStack_);
    fillingRow->addWidget(kindStack_, 0, Qt::AlignTop);
    fillingLayout->addLayout(fillingRow);
    pagesLayout->addWidget(filling_);
    pagesLayout->addWidget(buildGeneralPages());
    pagesLayout->addStretch();
    root->addWidget(ScrollingBody(pages, this), 1);

    auto* bottom = new QHBoxLayout;
    auto* maxLenLabel = new QLabel(this);
    maxLenLabel->setObjectName(QStringLiteral("MaxLenLbl"));
    promptLabels_.emplace_back(maxLenLabel, 50);
    bottom->addWidget(maxLenLabel);
    NumberBox* maxLen = box(QStringLiteral("MaxLenTxt"), DigitsPoint, 6);
    // This box sits below the pages, not in one of them, so it stays visible whichever tab is
    // chosen.
    fields_.add(MemberField(maxLen, &BeamSettingsRecord::MaxStructureLength, 0, AnyValue));
    bottom->addWidget(maxLen);
    bottom->addStretch();
    buttons_ = AddSettingsButtons(this, bottom, QStringLiteral("savebmseting"), [this] { fillDefaults(); },
                                  [this] { return save(); });
    root->addLayout(bottom);
    // tabBarClicked comes only from the user's clicks, not from setCurrentIndex(), so choosing a
    // page in code does not come back here. A click beside the tabs gives index -1 and is ignored.
    connect(kindTabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) selectKindPage(index + 1);
    });
    connect(innerTabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) selectInnerTab(index + 1);
    });
    // A box may lie on a page that is hidden at the moment, so the field set is handed a way to
    // bring that page forward.
    fields_.setReveal([this](NumberBox* b) { revealBox(b); });
}

NumberBox* Bmseting::box(const QString& name, const QString& allowed, int maxLength)
{
    // The dialog is only the first parent. Adding the box to a frame's grid makes that frame its
    // parent, which is what the isAncestorOf() tests in revealBox() depend on.
    auto* b = new NumberBox(name, allowed, maxLength, this);
    b->setMaximumWidth(70);
    return b;
}

// Check boxes are not registered in fields_. A new one has to be added to both showRecord() and
// collect(), or its setting is neither shown nor saved.
QCheckBox* Bmseting::check(const QString& name)
{
    auto* c = new QCheckBox(this);
    c->setObjectName(name);
    return c;
}

// Builds the frame of one section type. All seven frames have the same rows and differ only in k,
// which is both the suffix of the object names and the index into the per-section arrays of the
// settings record.
void Bmseting::buildSectionFrame(int k, QStackedWidget* stack)
{
    auto* frame = new QWidget(stack);
    frame->setObjectName(BoxName("FrmMAINSTL", k));
    auto* grid = new QGridLayout(frame);
    const auto i = static_cast<std::size_t>(k);
    int row = 0;
    // These two headings come from the global prompts and are set once here, so they are not in
    // promptLabels_ and setCaptions() leaves them alone.
    auto* headQ = new QLabel(frame);
    auto* headD = new QLabel(frame);
    headQ->setText(PromptText(state::Prompts.Global, 72));
    headD->setText(PromptText(state::Prompts.Global, 71));
    grid->addWidget(headQ, row, 1);
    grid->addWidget(headD, row, 2);
    ++row;
    const auto label = [&](int prompt) {
        auto* l = new QLabel(frame);
        // Prompts 10 to 21 give label numbers 0 to 11, and prompt 29 takes the next one, 12.
        // Prompt 9 ignores this index and gets the LblS name.
        const int index = prompt == 29 ? 12 : prompt - 10;
        l->setObjectName(prompt == 9 ? BoxName("LblS", k) : QStringLiteral("MLBL%1_%2").arg(index).arg(k));
        promptLabels_.emplace_back(l, prompt);
        grid->addWidget(l, row, 0);
    };
    const auto put = [&](NumberBox* b, int column, bool picker, bool pickerOnEnter) {
        grid->addWidget(b, row, column);
        if (picker) AttachDiameterPicker(b, pickerOnEnter);
    };
    using R = BeamSettingsRecord;
    // Pointers to members let one loop bind three count and diameter pairs; element i of each
    // array belongs to this frame's section type.
    struct Pair {
        const char* countName;
        std::array<int16_t, 7> R::*count;
        const char* diameterName;
        std::array<float, 7> R::*diameter;
        int prompt;
        bool pickerOnEnter;
    };
    // Cantilever boxes had no key filter; they take the same keys as the other bar boxes.
    for (const Pair& p : {Pair{"MINUPSQ", &R::MinTopBarCount, "MINUPSD", &R::MinTopBarDiameter, 10, true},
                          Pair{"MINDNSQ", &R::MinBottomBarCount, "MINDNSD", &R::MinBottomBarDiameter, 11, true},
                          Pair{"MINDNSQC", &R::MinCantileverBarCount, "MINDNSDC", &R::MinCantileverBarDiameter, 29, false}}) {
        label(p.prompt);
        NumberBox* q = box(BoxName(p.countName, k), DigitsOnly, 2);
        NumberBox* d = box(BoxName(p.diameterName, k), DigitsPoint, 5);
        put(q, 1, false, false);
        put(d, 2, true, p.pickerOnEnter);
        fields_.add(ElementField(q, p.count, i, 0, AnyCount));
        fields_.add(ElementField(d, p.diameter, i, 0, AnyValue));
        ++row;
    }
    // One row of the table below describes one number box. An entry with prompt 0 gets no label
    // and no new row: LIRONENDBR goes into column 2 beside LIRONENDBL in column 1.
    struct Single {
        const char* name;
        std::array<float, 7> R::*member;
        const QString* allowed;
        int maxLength;
        double max;
        int prompt;   // 0: same row as the one before
        int column;
        bool picker;
        bool pickerOnEnter;
    };
    // One caption per row, in the order of the prompts: the stirrup diameter row has its own label (prompt 9),
    // the twelve row labels MLBL(0..11) are prompts 10..21.
    const Single singles[] = {
        {"MINDIST", &R::MinBarGap, &DigitsPoint, 4, AnyValue, 12, 1, false, false},
        {"MINAREA", &R::NegativeSteelPercent, &DigitsPoint, 4, 100, 13, 1, false, false},
        {"MINLNGTV", &R::MinNegativeLength, &DigitsPoint, 4, AnyValue, 14, 1, false, false},
        {"MINDCALCNGTV", &R::MinNegativeFillDiameter, &DigitsOnly, 5, AnyValue, 15, 1, true, false},
        {"LIRONENDBL", &R::EndBendLeft, &DigitsPoint, 3, AnyValue, 16, 1, false, false},
        {"LIRONENDBR", &R::EndBendRight, &DigitsPoint, 3, AnyValue, 0, 2, false, false},
        {"MINDCALC", &R::MinFillDiameter, &DigitsPoint, 2, AnyValue, 17, 1, true, true},
        {"MAXDCALC", &R::MaxFillDiameter, &DigitsPoint, 2, AnyValue, 18, 1, true, true},
        {"SDIAMTXT", &R::StirrupBarDiameter, &DigitsPoint, 5, AnyValue, 9, 1, true, true},
        {"SSPCTXT", &R::MaxStirrupSpacing, &DigitsPoint, 5, AnyValue, 19, 1, false, false},
        {"MinSSPCTXT", &R::MinStirrupSpacing, &DigitsPoint, 5, AnyValue, 20, 1, false, false},
        {"WIDTHLNK", &R::DoubleStirrupWidth, &DigitsPoint, 4, AnyValue, 21, 1, false, false},
    };
    // The loop above already left row on an unused line, so the first entry must not advance it.
    // The headings take row 0 and the pairs rows 1 to 3, so MINDIST lands on row 4, MINAREA on 5,
    // its check box on 6 and MINLNGTV on 7.
    bool first = true;
    for (const Single& s : singles) {
        if (s.prompt != 0) {
            if (!first) ++row;
            first = false;
            label(s.prompt);
        }
        NumberBox* b = box(BoxName(s.name, k), *s.allowed, s.maxLength);
        put(b, s.column, s.picker, s.pickerOnEnter);
        fields_.add(ElementField(b, s.member, i, 0, s.max));
        if (s.prompt == 13) {   // the cut check box belongs to the negative-steel rows
            ++row;
            cutNegative_[i] = check(BoxName("CutNgtvBarsChk", k));
            grid->addWidget(cutNegative_[i], row, 0, 1, 3);
        }
    }
    grid->setRowStretch(row + 1, 1);
    stack->addWidget(frame);
}

// Builds the covers, thickness ratios, bend height and two check boxes of one structure kind. The
// frame is shown beside the section frames and stays the same while the inner tabs change.
void Bmseting::buildKindFrame(int g, QStackedWidget* stack)
{
    auto* frame = new QGroupBox(stack);
    frame->setObjectName(BoxName("GLFrm", g));
    auto* grid = new QGridLayout(frame);
    const auto gi = static_cast<std::size_t>(g);
    int row = 0;
    auto* coverHead = new QLabel(frame);
    promptLabels_.emplace_back(coverHead, 23);
    grid->addWidget(coverHead, row++, 0, 1, 2);
    for (int side = 1; side <= 4; ++side) {
        auto* l = new QLabel(frame);
        promptLabels_.emplace_back(l, 23 + side);
        // Box numbers run on across the frames, four to each: g = 1 and side = 3 give DSTXT_6,
        // bound to Cover[1][2]. The THIKTXT boxes below are numbered the same way.
        NumberBox* b = box(BoxName("DSTXT", 4 * g + side - 1), DigitsPoint, 6);
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row++, 1);
        // Cover takes two indices, so the getter and setter are written out instead of using
        // ElementField. They capture gi and side by value because they are called long after this
        // loop has ended.
        NumberField<BeamSettingsRecord> f;
        f.box = b;
        f.max = AnyValue;
        f.get = [gi, side](const BeamSettingsRecord& r) { return double(r.Cover[gi][std::size_t(side - 1)]); };
        f.set = [gi, side](BeamSettingsRecord& r, double v) { r.Cover[gi][std::size_t(side - 1)] = float(v); };
        fields_.add(f);
    }
    for (int c = 1; c <= 4; ++c) {
        auto* l = new QLabel(frame);
        promptLabels_.emplace_back(l, 29 + c);
        NumberBox* b = box(BoxName("THIKTXT", 4 * g + c - 1), DigitsPoint, 4);
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row++, 1);
        NumberField<BeamSettingsRecord> f;
        f.box = b;
        f.min = 1;   // a span / n ratio: n must leave a depth
        f.max = AnyValue;
        f.get = [gi, c](const BeamSettingsRecord& r) { return double(r.MinThicknessRatio[gi][std::size_t(c - 1)]); };
        f.set = [gi, c](BeamSettingsRecord& r, double v) { r.MinThicknessRatio[gi][std::size_t(c - 1)] = float(v); };
        fields_.add(f);
    }
    auto* angleLabel = new QLabel(frame);
    promptLabels_.emplace_back(angleLabel, 22);
    NumberBox* angle = box(BoxName("angleheight", g), DigitsPoint, 6);
    grid->addWidget(angleLabel, row, 0);
    grid->addWidget(angle, row++, 1);
    fields_.add(ElementField(angle, &BeamSettingsRecord::BendAngleHeight, gi, 0, AnyValue));
    continuousSteel_[gi] = check(BoxName("CONTBSTLCHK", g));
    // This caption comes from a message line and is set here once, while the caption of the
    // thickness check box below is filled by setCaptions().
    continuousSteel_[gi]->setText(MessageLine(1157));
    grid->addWidget(continuousSteel_[gi], row++, 0, 1, 2);
    checkThickness_[gi] = check(BoxName("MinthicknessChk", g));
    grid->addWidget(checkThickness_[gi], row++, 0, 1, 2);
    stack->addWidget(frame);
}

// Puts three groups side by side in one holder. The load and design groups together form page 4,
// and selectKindPage() shows or hides them; the third group stays hidden.
QWidget* Bmseting::buildGeneralPages()
{
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);

    loads_ = new QGroupBox(holder);
    loads_->setObjectName(QStringLiteral("GNRLFrm"));
    auto* loadGrid = new QGridLayout(loads_);
    const auto headed = [&](QGridLayout* grid, const QString& name, int prompt, int row, int column) {
        auto* l = new QLabel(loads_);
        l->setObjectName(name);
        promptLabels_.emplace_back(l, prompt);
        grid->addWidget(l, row, column);
    };
    // The grid holds two blocks next to each other, columns 0 and 1 and columns 2 and 3, which is
    // why prompts 47 and 48 appear twice.
    headed(loadGrid, QStringLiteral("GLbl_4"), 46, 0, 1);
    headed(loadGrid, QStringLiteral("GLbl_0"), 47, 1, 0);
    headed(loadGrid, QStringLiteral("GLbl_1"), 48, 2, 0);
    headed(loadGrid, QStringLiteral("GLbl_5"), 49, 0, 3);
    headed(loadGrid, QStringLiteral("GLbl_3"), 47, 1, 2);
    headed(loadGrid, QStringLiteral("GLbl_2"), 48, 2, 2);
    for (int i = 1; i <= 2; ++i) {
        NumberBox* dead = box(BoxName("FACDEADL", i), DigitsPoint, 6);
        NumberBox* live = box(BoxName("FACDAYNL", i), DigitsPoint, 6);
        dead->setSelectAllOnFocus(true);
        live->setSelectAllOnFocus(true);
        // Column 2 * i - 1 gives 1 for the first block and 3 for the second, under headings 46 and
        // 49.
        loadGrid->addWidget(dead, 1, 2 * i - 1);
        loadGrid->addWidget(live, 2, 2 * i - 1);
        fields_.add(ElementField(dead, &BeamSettingsRecord::DeadLoadFactor, std::size_t(i - 1), 0, AnyValue));
        fields_.add(ElementField(live, &BeamSettingsRecord::LiveLoadFactor, std::size_t(i - 1), 0, AnyValue));
    }
    loadGrid->setRowStretch(3, 1);
    layout->addWidget(loads_, 0, Qt::AlignTop);

    design_ = new QGroupBox(holder);
    design_->setObjectName(QStringLiteral("DsgnFrm"));
    auto* grid = new QGridLayout(design_);
    int row = 0;
    const auto line = [&](const QString& labelName, int prompt, NumberBox* b, NumberField<BeamSettingsRecord> f) {
        auto* l = new QLabel(design_);
        l->setObjectName(labelName);
        // Prompt 0 leaves the label out of promptLabels_. FacRminLbl uses this because its text
        // depends on the calculation code, and setCaptions() looks it up by name.
        if (prompt > 0) promptLabels_.emplace_back(l, prompt);
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row++, 1);
        fields_.add(std::move(f));
    };
    const int deflPrompts[3] = {35, 36, 56};
    for (int i = 1; i <= 3; ++i) {
        NumberBox* b = box(BoxName("DeflTxt", i), DigitsOnly, 6);
        b->setSelectAllOnFocus(true);
        // The box takes six digits, so the upper bound of 32767 does real work: 40000 can be typed
        // but is out of range. The lower bound of 1 rules out zero.
        line(BoxName("DeflLbl", i), deflPrompts[i - 1], b,
             ElementField(b, &BeamSettingsRecord::DeflectionLimit, std::size_t(i - 1), 1, 32767));
    }
    using R = BeamSettingsRecord;
    // Every scalar has a lower bound of 0; the two phi factors are also capped at 1.
    struct Scalar {
        const char* boxName;
        const char* labelName;
        int prompt;
        float R::*member;
        double max;
    };
    // LdfactTxt and ShrContDpthTxt had no key filter; they take digits and the point like their neighbours.
    const Scalar scalars[] = {
        {"FacRmaxTxt", "RmaxLbl", 37, &R::MaxSteelRatioFactor, AnyValue},
        {"FacRminTxt", "FacRminLbl", 0, &R::MinSteelRatioFactor, AnyValue},
        {"EsupBmFacTxt", "EsupBmFacLbl", 39, &R::EndSupportMomentFactor, AnyValue},
        {"VsMinTxt", "VsMinLbl", 40, &R::MinShearStress, AnyValue},
        {"MomFiTxt", "MomFiLbl", 41, &R::MomentPhi, 1},
        {"ShearFiTxt", "ShearFiLbl", 42, &R::ShearPhi, 1},
        {"DevLenTxt", "DevLenLbl", 43, &R::MinDevelopmentLength, AnyValue},
        {"LdfactTxt", "LdFactLbl", 53, &R::CantileverSimpleLoadFactor, AnyValue},
        {"ShrContDpthTxt", "ShrContDpthLbl", 54, &R::ShearControlDepth, AnyValue},
    };
    for (const Scalar& s : scalars) {
        NumberBox* b = box(QLatin1String(s.boxName), DigitsPoint, 6);
        line(QLatin1String(s.labelName), s.prompt, b, MemberField(b, s.member, 0, s.max));
    }
    reduceMoment_ = check(QStringLiteral("RedMomChk"));
    reduceShear_ = check(QStringLiteral("RedShrChk"));
    grid->addWidget(reduceMoment_, row++, 0, 1, 2);
    grid->addWidget(reduceShear_, row++, 0, 1, 2);
    layout->addWidget(design_, 0, Qt::AlignTop);

    // The six L / n divisors are kept and saved but no page shows them.
    barSet_ = new QGroupBox(QStringLiteral("Bars"), holder);
    barSet_->setObjectName(QStringLiteral("BarSetFrm"));
    auto* barGrid = new QGridLayout(barSet_);
    for (int i = 1; i <= 6; ++i) {
        auto* l = new QLabel(QStringLiteral("%1 = L /").arg(i), barSet_);
        l->setObjectName(BoxName("LFacLbl", i));
        NumberBox* b = box(BoxName("LFacTxt", i), DigitsPoint, 6);
        barGrid->addWidget(l, i, 0);
        barGrid->addWidget(b, i, 1);
        // These boxes are registered like the visible ones, so the divisors survive a load and
        // save. The minimum of 1 keeps n in L / n from being zero.
        fields_.add(ElementField(b, &BeamSettingsRecord::BarCutOffDivisor, std::size_t(i - 1), 1, AnyValue));
    }
    layout->addWidget(barSet_);
    barSet_->hide();
    layout->addStretch();
    return holder;
}

// Runs at each prepare(), not just once, because some captions and the visibility of some boxes
// depend on the current calculation code.
void Bmseting::setCaptions()
{
    const auto P = [this](int k) { return PromptText(prompts_, k); };
    setWindowTitle(P(1));
    const int kindPrompts[4] = {2, 3, 58, 4};
    for (int i = 0; i < 4; ++i) kindTabs_->setTabText(i, P(kindPrompts[i]));
    for (int i = 0; i < 4; ++i) {
        // The captions are kept apart from the tabs because selectKindPage() blanks the tabs a
        // page does not offer and later needs the text again.
        innerCaptions_[std::size_t(i)] = P(5 + i);
        innerTabs_->setTabText(i, innerCaptions_[std::size_t(i)]);
    }
    for (auto& [label, prompt] : promptLabels_) label->setText(P(prompt));
    findChild<QLabel*>(QStringLiteral("FacRminLbl"))->setText(P(state::Settings.CalculationCode == 2 ? 55 : 38));
    design_->setTitle(P(34));
    reduceMoment_->setText(P(44));
    reduceShear_->setText(P(45));
    for (QCheckBox* c : checkThickness_) c->setText(P(57));
    for (QCheckBox* c : cutNegative_) c->setText(P(59));
    buttons_.defaults->setText(P(51));
    buttons_.save->setText(P(52));
    buttons_.exit->setText(PromptText(state::Prompts.Global, 41));

    const bool code2 = state::Settings.CalculationCode == 2;
    // Code 2 hides these three boxes with their labels. They stay in fields_, so their values are
    // still filled in by showRecord().
    for (const char* name : {"FacRmaxTxt", "RmaxLbl", "VsMinTxt", "VsMinLbl", "MomFiTxt", "MomFiLbl"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(!code2);
}

// Fills the dialog without opening it. Loading comes first because it sets beamKind_, and the
// captions come before the page choice because selectKindPage() blanks some of the tab texts that
// setCaptions() has just written. A target that is neither of the two known ones leaves loaded_
// false.
void Bmseting::prepare(int beamSettingsTarget, int beamRecordNo)
{
    target_ = beamSettingsTarget;
    beamRecordNo_ = beamRecordNo;
    loaded_ = false;
    if (target_ == EditProgramBeamSettings) loaded_ = loadProgram();
    else if (target_ == EditBeamCopy) loaded_ = loadBeam(beamRecordNo);
    setCaptions();
    int page = 1;
    // Only a beam copy opens on the page of its own kind; a beam of kind 1 and the program
    // settings open on page 1.
    if (target_ != EditProgramBeamSettings && (beamKind_ == 2 || beamKind_ == 3)) page = beamKind_;
    selectKindPage(page);
}

void Bmseting::START(int beamSettingsTarget, int beamRecordNo)
{
    prepare(beamSettingsTarget, beamRecordNo);
    exec();
}

void Bmseting::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // selectKindPage() skips the fitting while the dialog is hidden, so the first one happens
    // here.
    FitToScreen(this, true);
}

// The record stores its yes/no settings in different ways: 1 in the arrays, 1.0 for the thickness
// check, and any non-zero value for the two reductions. collect() has to write back forms that
// these tests recognise.
void Bmseting::showRecord(const BeamSettingsRecord& s)
{
    fields_.show(s);
    for (std::size_t k = 0; k < 7; ++k) cutNegative_[k]->setChecked(s.CutNegativeBars[k] == 1);
    for (std::size_t g = 0; g < 3; ++g) {
        continuousSteel_[g]->setChecked(s.ContinuousSteel[g] == 1);
        checkThickness_[g]->setChecked(s.CheckMinThickness[g] == 1.0f);
    }
    reduceMoment_->setChecked(s.ReduceMoment != 0);
    reduceShear_->setChecked(s.ReduceShear != 0);
}

// The number boxes go first, so a refused value ends the call before the check boxes are read.
// save() passes a fresh record, not the loaded one, so a setting without a control here would be
// saved with its default.
bool Bmseting::collect(BeamSettingsRecord& s)
{
    if (!fields_.store(s, this)) return false;
    for (std::size_t k = 0; k < 7; ++k) s.CutNegativeBars[k] = cutNegative_[k]->isChecked() ? 1 : 0;
    for (std::size_t g = 0; g < 3; ++g) {
        s.ContinuousSteel[g] = continuousSteel_[g]->isChecked() ? 1 : 0;
        s.CheckMinThickness[g] = checkThickness_[g]->isChecked() ? 1.0f : 0.0f;
    }
    // A checked reduction is written as -1, not 1; showRecord() accepts either.
    s.ReduceMoment = reduceMoment_->isChecked() ? -1 : 0;
    s.ReduceShear = reduceShear_->isChecked() ? -1 : 0;
    return true;
}

// Changes only the controls. Nothing reaches a file until Save, and loaded_ stays as it is.
void Bmseting::fillDefaults() { showRecord(structure::BeamFactoryDefaults(state::Settings.CalculationCode)); }

bool Bmseting::loadProgram()
{
    try {
        // A missing, damaged or blank file gets the factory settings at once (a damaged one is kept aside).
        structure::EnsureBeamSettingsFile(state::Program.GeneralPath(), state::Settings.CalculationCode);
        BeamSettingsRecord s;
        // If the file still cannot be read after the step above, the factory settings are shown
        // and loading counts as successful, so Save can write them.
        if (!structure::ReadProgramBeamSettings(state::Program.GeneralPath(), s)) s = structure::BeamFactoryDefaults(state::Settings.CalculationCode);
        showRecord(s);
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(QString::fromStdString(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        // The form shows usable values, but the false result keeps loaded_ off, so Save closes
        // without writing over the file that raised the error.
        fillDefaults();
        return false;
    }
}

// Loading and saving both take the place from here, so they address the same bytes of the same
// record. beamRecordNo_ must be set beforehand.
structure::SettingsCopyPlace Bmseting::copyPlace() const
{
    return {BeamFilePath(), structure::BeamRecordLength, beamRecordNo_, structure::BeamRecordSettingsOffset};
}

bool Bmseting::loadBeam(int beamRecordNo)
{
    beamRecordNo_ = beamRecordNo;
    if (state::Project.Path.empty() || state::Project.SlabNo < 1) {
        platform::ui::MsgBox(MessageLine(1141), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    // A beam whose copy was never filled gets the factory settings, written into it at once.
    const structure::SettingsCopy<BeamSettingsRecord> copy = structure::LoadSettingsCopy<BeamSettingsRecord>(
        copyPlace(),
        [](const platform::Record& beam, const BeamSettingsRecord& s) { return beam.flag() == '0' || s.isBlank(); },
        [](const BeamSettingsRecord&) { return structure::BeamFactoryDefaults(state::Settings.CalculationCode); });
    if (!copy.found) {
        platform::ui::MsgBox(MessageLine(1141), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    // The kind lies outside the settings block, so it is read from the beam record itself. A value
    // outside 1 to 3 counts as 1.
    const int16_t kind = copy.element.i16(BeamKindOffset);
    beamKind_ = kind >= 1 && kind <= 3 ? kind : 1;
    showRecord(copy.settings);
    // The settings are already on screen here, but returning false means that Save will only close
    // the form.
    if (copy.writeFailed) {
        platform::ui::MsgBox(MessageLine(1142), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    return true;
}

// Replaces the settings block of the beam with s and reports a failure itself, which is why save()
// calls it outside its try block.
bool Bmseting::writeBeam(const BeamSettingsRecord& s)
{
    // The rest of the beam record is written back as the file holds it now.
    const structure::SaveCopyResult r = structure::SaveSettingsCopy<BeamSettingsRecord>(copyPlace(), [&s](BeamSettingsRecord& copy) {
        copy = s;
        return true;
    });
    if (r == structure::SaveCopyResult::Written) return true;
    platform::ui::MsgBox(MessageLine(1142), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
    return false;
}

void Bmseting::writeProgram(const BeamSettingsRecord& s) { structure::WriteProgramBeamSettings(state::Program.GeneralPath(), s); }

// The result tells the button whether the save went through. It is false for a refused value or a
// failed write, so the user's entries are not lost in either case.
bool Bmseting::save()
{
    if (!loaded_) return true;   // nothing was loaded: Save only closes
    BeamSettingsRecord s;
    if (!collect(s)) return false;
    if (target_ == EditBeamCopy) return writeBeam(s);
    try {
        writeProgram(s);
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(QString::fromStdString(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    return true;
}

// Pages 1 to 3 share the filling widget and differ in the frames and tabs they offer; page 4
// replaces it with the load and design groups. kindPage_ is set before anything else because
// selectInnerTab() reads it.
void Bmseting::selectKindPage(int page)
{
    if (page < 1 || page > 4) return;
    kindPage_ = page;
    const QSignalBlocker block(kindTabs_);
    kindTabs_->setCurrentIndex(page - 1);
    loads_->hide();
    barSet_->hide();
    // Page 4 must leave here: kindStack_ has only three frames, for pages 1 to 3.
    if (page == 4) {
        filling_->hide();
        design_->show();
        loads_->show();
        if (isVisible()) FitToScreen(this);
        return;
    }
    design_->hide();
    filling_->show();
    kindStack_->setCurrentIndex(page - 1);
    for (int i = 1; i <= 4; ++i) {
        // The four inner tabs are never removed, only left blank where they do not apply: page 2
        // keeps tabs 2 and 4, page 3 keeps tab 1. selectInnerTab() redirects clicks on the blank
        // ones.
        bool captioned = page == 1 || (page == 2 && (i == 2 || i == 4)) || (page == 3 && i == 1);
        innerTabs_->setTabText(i - 1, captioned ? innerCaptions_[std::size_t(i - 1)] : QString());
    }
    selectInnerTab(page == 2 ? 2 : 1);
    if (isVisible()) FitToScreen(this);
}

// Maps a tab on the current page to a section type and shows its frame. A tab that the page does
// not offer falls back to one that it does, so clicking blank tab 3 on page 2 selects tab 2.
void Bmseting::selectInnerTab(int tab)
{
    if (tab < 1 || tab > 4 || kindPage_ == 4) return;
    // Ribs have only the tee and the narrow rectangle; solid structures only their one section type.
    if (kindPage_ == 2 && (tab == 1 || tab == 3)) tab = 2;
    if (kindPage_ == 3 && tab != 1) tab = 1;
    const QSignalBlocker block(innerTabs_);
    innerTabs_->setCurrentIndex(tab - 1);
    // Page 1 uses the tab number as the type, 1 to 4. On page 2, tab 2 is type 5 and tab 4 is type
    // 6; page 3 is type 7.
    int type = tab;
    if (kindPage_ == 2) type = tab == 2 ? 5 : 6;
    if (kindPage_ == 3) type = 7;
    sectionStack_->setCurrentIndex(type - 1);
}

int Bmseting::innerTab() const { return innerTabs_->currentIndex() + 1; }

// Page 4 shows no section frame, although the stack still holds its last index, so 0 is returned
// there.
int Bmseting::shownSectionType() const { return kindPage_ == 4 ? 0 : sectionStack_->currentIndex() + 1; }

// Does the mapping of selectInnerTab() backwards, from the frame that contains the box to a page
// and tab. The two must be changed together.
void Bmseting::revealBox(NumberBox* b)
{
    for (int k = 0; k < 7; ++k) {
        if (!sectionStack_->widget(k)->isAncestorOf(b)) continue;
        const int type = k + 1;
        if (type <= 4) {
            selectKindPage(1);
            selectInnerTab(type);
        } else if (type <= 6) {
            // The page has to be chosen before the tab, because selectKindPage() ends by selecting
            // that page's default tab.
            selectKindPage(2);
            selectInnerTab(type == 5 ? 2 : 4);
        } else {
            selectKindPage(3);
        }
        return;
    }
    // A kind frame is visible under every inner tab of its page, so choosing the page is enough.
    for (int g = 0; g < 3; ++g)
        if (kindStack_->widget(g)->isAncestorOf(b)) return selectKindPage(g + 1);
    if (design_->isAncestorOf(b) || loads_->isAncestorOf(b)) selectKindPage(4);
}

} // namespace structure::forms
