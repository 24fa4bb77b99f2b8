/*
 * Builds and runs the footing settings dialog, which edits either the program-wide footing record
 * or the copy kept for one footing group. The constructor lays out five tabs for footing kinds and
 * a general tab, and registers number boxes in a field table that moves values between controls
 * and a record. prepare() must run before the form is used: it fixes the mode and default bearing
 * capacity, sets captions and loads a record into the controls. Saving goes the other way, through
 * collect(), onto a freshly read record. Whether loading succeeded decides if Save writes
 * anything.
 */
#include "structure/forms/FtSeting.h"
#include "structure/forms/StructureFormSupport.h"
#include "foundations/FootingGroups.h"

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "structure/ColumnSettings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace structure::forms {

namespace {
using structure::FootingOnPiles;
using structure::FootingStrap;
// Numbers passed to label() and to P() in setCaptions() pick from the texts loaded with these two
// values; the highest one used is 68, so a new caption must stay within the 70 loaded.
constexpr int PromptStart = 1001;
constexpr int PromptCount = 70;
// Upper bound for boxes where the length is the real limit: they take at most four or five
// characters, so even a full 99999 is still accepted.
constexpr double AnyValue = 99999;

QString Name(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }

// Holds the one reader shared by all instances of the form. Being a function-local static, it is
// constructed on first use, so it can be set before any form exists. Until then it is empty, and
// prepare() uses 0 instead of calling it.
std::function<float()>& BearingReader()
{
    static std::function<float()> reader;
    return reader;
}

// A binding of a box to element j of the pile row of PileCapData.
NumberField<FootingSettingsRecord> PileField(NumberBox* box, int j, double max)
{
    // Elements 4 and 7 are bound as whole numbers, matching their digits-only boxes. Elements 2 to
    // 7 are bound this way; 1 and 8 come from radio buttons in collect().
    NumberField<FootingSettingsRecord> f;
    f.box = box;
    f.integer = j == 4 || j == 7;
    f.max = max;
    f.get = [j](const FootingSettingsRecord& r) { return double(r.pileCap(j)); };
    f.set = [j](FootingSettingsRecord& r, double v) { r.setPileCap(j, float(v)); };
    return f;
}
} // namespace

// The reader is called once in each prepare(), so a changed project value reaches the form the
// next time it is prepared, not while it is open.
void FtSeting::SetProjectBearingCapacityReader(std::function<float()> reader) { BearingReader() = std::move(reader); }

FtSeting::FtSeting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FtSeting"));
    setProperty("helpContext", 51);
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    auto* root = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    for (int k = 1; k <= 5; ++k) tabs_->addTab(buildKindTab(k), QString());
    tabs_->addTab(buildGeneralTab(), QString());
    // An empty seventh page, index 6. It gets no caption, and prepare() hides it.
    tabs_->addTab(new QWidget(tabs_), QString());
    // The tabs scroll inside the form, so it never grows past its screen and its buttons stay reachable.
    root->addWidget(ScrollingBody(tabs_, this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons_ = AddSettingsButtons(this, buttons, QStringLiteral("saveFtSeting"), [this] { fillDefaults(); },
                                  [this] { return save(); });
    root->addLayout(buttons);
    // Connected after the tabs are added, so adding them does not touch kind_. Tabs 0 to 4 give
    // kinds 1 to 5; moving to the general tab keeps the last kind.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab >= 0 && tab <= 4) kind_ = tab + 1;
    });
}

void FtSeting::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FitToScreen(this, true);
}

// The dialog is only the first parent: the layout a box is put into later moves it to the widget
// that layout manages.
NumberBox* FtSeting::box(const QString& name, const QString& allowed, int maxLength)
{
    auto* b = new NumberBox(name, allowed, maxLength, this);
    b->setSelectAllOnFocus(true);
    b->setMinimumWidth(70);
    b->setMaximumWidth(90);
    return b;
}

// Creates the label without text and remembers its prompt number; setCaptions() fills in the text
// on every prepare(). A label made another way would stay blank unless captioned separately.
QLabel* FtSeting::label(const QString& name, int prompt, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    promptLabels_.emplace_back(l, prompt);
    return l;
}

// Kinds count from 1, while record arrays and control names count from 0, hence i and ki. The tab
// for footings on piles gets pile and cap boxes in place of the bar shape options, and its
// barShape_ entries are never assigned here, so other methods test for null before using them.
QWidget* FtSeting::buildKindTab(int k)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* grid = new QGridLayout;
    const int i = k - 1;
    const auto ki = static_cast<std::size_t>(i);
    using R = FootingSettingsRecord;
    int row = 0;
    // Takes row by reference and advances it once per label and box pair, whichever grid is
    // passed. Code that switches to another grid must therefore reset row and restore it
    // afterwards.
    const auto line = [&](const QString& labelName, int prompt, NumberBox* b, QGridLayout* g, QWidget* parent) {
        g->addWidget(label(labelName, prompt, parent), row, 0);
        g->addWidget(b, row++, 1);
    };
    if (k == FootingOnPiles) grid->addWidget(label(QStringLiteral("pilemLbL_0"), 54, page), row++, 0, 1, 2);
    NumberBox* count = box(Name("MinbarsQntTxt", i), DigitsOnly, 2);
    line(Name("MinbarsQntLBL", i), 14, count, grid, page);
    fields_.add(ElementField(count, &R::MinBarsQnt, ki, 0, 99));
    NumberBox* diameter = box(Name("MinbarsDiamTxt", i), DigitsPoint, 4);
    line(Name("MinbarsDiamLBL", i), 15, diameter, grid, page);
    AttachDiameterPicker(diameter, false);
    fields_.add(ElementField(diameter, &R::MinBarsDiam, ki, 0, AnyValue));
    NumberBox* depth = box(Name("MinDepthTxt", i), DigitsPoint, 4);
    line(Name("MinDepthLBL", i), k == FootingOnPiles ? 59 : 16, depth, grid, page);
    fields_.add(ElementField(depth, &R::MinDepth, ki, 0, AnyValue));
    NumberBox* area = box(Name("MinPercAreaTxt", i), DigitsPoint, 4);
    line(Name("MinPercAreaLBL", i), 17, area, grid, page);
    fields_.add(ElementField(area, &R::MinPercArea, ki, 0, 100));
    layout->addLayout(grid);

    if (k != FootingOnPiles) {
        auto* shapes = new QGroupBox(page);
        shapes->setObjectName(Name("BarShapePnl", i));
        auto* shapeLayout = new QVBoxLayout(shapes);
        shapeLayout->addWidget(label(Name("BarShapeLBL", i), 20, shapes));
        // The group makes the three options exclusive, and showRecord() also reaches it through
        // group() to clear a selection.
        auto* group = new QButtonGroup(shapes);
        for (int o = 0; o < 3; ++o) {
            auto* option = new QRadioButton(shapes);
            option->setObjectName(QStringLiteral("BarShpOpt%1_%2").arg(o + 1).arg(i));
            group->addButton(option);
            shapeLayout->addWidget(option);
            barShape_[ki][std::size_t(o)] = option;
        }
        barShape_[ki][2]->hide();   // mixed bars are kept when stored but not offered
        shapeLayout->addStretch();
        layout->addWidget(shapes, 0, Qt::AlignTop);
    } else {
        // Pile diameter and cover, then the pile stirrups, stirrup type, pile type and the cap.
        NumberBox* pileDiameter = box(QStringLiteral("pileTxt_4"), DigitsPoint, 4);
        line(QStringLiteral("pileLbL_4"), 64, pileDiameter, grid, page);
        fields_.add(PileField(pileDiameter, 6, AnyValue));
        NumberBox* lowerCover = box(QStringLiteral("pileTxt_5"), DigitsOnly, 4);
        line(QStringLiteral("pileLbL_5"), 65, lowerCover, grid, page);
        fields_.add(PileField(lowerCover, 7, 32767));
    }
    if (k == FootingOnPiles || k == FootingStrap) {
        auto* stirrups = new QGridLayout;
        // The stirrup grid counts its own rows from 0 through the same variable. The left grid's
        // count is put back after this block, so that its stretch row lands below its last line.
        int saved = row;
        row = 0;
        stirrups->addWidget(label(Name("SLbl", i), 25, page), row++, 0, 1, 2);
        NumberBox* sd = box(Name("SDIAMTXT", i), DigitsPoint, 4);
        line(Name("SDIAMLBL", i), 27, sd, stirrups, page);
        AttachDiameterPicker(sd, false);
        fields_.add(ElementField(sd, &R::StirrupDiam, ki, 0, AnyValue));
        if (k == FootingStrap) {
            NumberBox* width = box(QStringLiteral("WIDTHLNKTXT_4"), DigitsPoint, 4);
            line(QStringLiteral("WIDTHLNKLBL_4"), 28, width, stirrups, page);
            fields_.add(ElementField(width, &R::DoubleStirrupWidth, ki, 0, AnyValue));
        }
        NumberBox* minSpacing = box(Name("MinSpcTXT", i), DigitsPoint, 5);
        line(Name("MinSpcLBL", i), 29, minSpacing, stirrups, page);
        fields_.add(ElementField(minSpacing, &R::StirrupMinSpacing, ki, 0, AnyValue));
        NumberBox* maxSpacing = box(Name("MaxSpcTXT", i), DigitsPoint, 5);
        line(Name("MaxSpcLBL", i), 30, maxSpacing, stirrups, page);
        fields_.add(ElementField(maxSpacing, &R::StirrupMaxSpacing, ki, 0, AnyValue));
        if (k == FootingOnPiles) {
            // Both pairs of options have the page as parent, so each needs its own button group;
            // without it, choosing a pile type would clear the stirrup type. The two options share
            // one row, which is why row advances after the loop.
            const auto pair = [&](const char* optionName, std::array<QRadioButton*, 2>& options, QLabel* heading) {
                stirrups->addWidget(heading, row++, 0, 1, 2);
                auto* group = new QButtonGroup(page);
                for (int o = 0; o < 2; ++o) {
                    options[std::size_t(o)] = new QRadioButton(page);
                    options[std::size_t(o)]->setObjectName(Name(optionName, o + 1));
                    group->addButton(options[std::size_t(o)]);
                    stirrups->addWidget(options[std::size_t(o)], row, o);
                }
                ++row;
            };
            pair("StirrupTypeOpt", pileStirrups_, label(QStringLiteral("SLbl_3"), 66, page));
            pair("PileTypeOpt", pileType_, label(QStringLiteral("pilemLbL_1"), 55, page));
            stirrups->addWidget(label(QStringLiteral("pilemLbL_2"), 56, page), row++, 0, 1, 2);
            struct Cap {
                int index;
                const QString* allowed;
                int maxLength;
                int j;
                double max;
            };
            // Box index, allowed characters, length, pile element and maximum. The element is the
            // index plus 2 and the caption prompt is 60 plus the index: box 2 edits element 4
            // under prompt 62. The boxes pileTxt_4 and pileTxt_5 above continue the same pattern
            // with elements 6 and 7.
            for (const Cap& c : {Cap{0, &DigitsPoint, 4, 2, AnyValue}, Cap{1, &DigitsPoint, 4, 3, AnyValue},
                                 Cap{2, &DigitsOnly, 2, 4, 99}, Cap{3, &DigitsPoint, 4, 5, AnyValue}}) {
                NumberBox* b = box(Name("pileTxt", c.index), *c.allowed, c.maxLength);
                line(Name("pileLbL", c.index), 60 + c.index, b, stirrups, page);
                fields_.add(PileField(b, c.j, c.max));
                if (c.index == 3) AttachDiameterPicker(b, false);
            }
        }
        stirrups->setRowStretch(row, 1);
        layout->addLayout(stirrups);
        row = saved;
    }
    grid->setRowStretch(row, 1);
    layout->addStretch();
    return page;
}

QWidget* FtSeting::buildGeneralTab()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* design = new QGroupBox(page);
    design->setObjectName(QStringLiteral("DsgnFrm"));
    auto* grid = new QGridLayout(design);
    using R = FootingSettingsRecord;
    struct Row {
        int index;
        float R::*member;
        int maxLength;
        double max;
    };
    // The field is registered even for the hidden row, so its value still passes from the record
    // to the box and back on save. Leaving it out of fields_ would not be the same as hiding it.
    const auto add = [&](QGridLayout* g, QWidget* parent, const QString& labelName, int prompt, int index,
                         NumberField<R> f, int row) {
        QLabel* l = label(labelName, prompt, parent);
        NumberBox* b = f.box;
        g->addWidget(l, row, 0);
        g->addWidget(b, row, 1);
        fields_.add(std::move(f));
        if (index == 4) {   // the upper development length is kept and saved, not shown
            l->hide();
            b->hide();
        }
    };
    int row = 0;
    {
        NumberBox* steelCover = box(QStringLiteral("GTxt_1"), DigitsPoint, 4);
        add(grid, design, QStringLiteral("GLbl_1"), 34, 1, MemberField(steelCover, &R::SteelCover, 0, AnyValue), row++);
        for (int a = 0; a < 2; ++a) {
            NumberBox* anchor = box(Name("GTxt", 2 + a), DigitsPoint, 4);
            add(grid, design, Name("GLbl", 2 + a), 35 + a, 2 + a,
                ElementField(anchor, &R::AnchorLength, std::size_t(a), 0, AnyValue), row++);
        }
    }
    // The caption prompt follows the box index, as 33 plus the index: box 5 uses prompt 38. The
    // cover and anchor length rows above fit the same rule with indexes 1 to 3.
    const Row rows[] = {
        {4, &R::UpperDevLength, 5, AnyValue}, {5, &R::FoundationDepth, 5, AnyValue}, {6, &R::MaxConcStress, 5, AnyValue},
        {7, &R::MinBarsDistance, 5, AnyValue}, {8, &R::LoadFactor, 5, AnyValue},
    };
    for (const Row& r : rows) {
        NumberBox* b = box(Name("GTxt", r.index), DigitsPoint, r.maxLength);
        add(grid, design, Name("GLbl", r.index), 33 + r.index, r.index, MemberField(b, r.member, 0, r.max), row++);
    }
    grid->setRowStretch(row, 1);
    layout->addWidget(design, 0, Qt::AlignTop);

    auto* panel = new QGroupBox(page);
    panel->setObjectName(QStringLiteral("ConStlPnl"));
    auto* panelLayout = new QVBoxLayout(panel);
    auto* soil = new QGridLayout;
    NumberBox* bearing = box(QStringLiteral("GTxt_0"), DigitsPoint, 5);
    soil->addWidget(label(QStringLiteral("TGLbl_0"), 32, panel), 0, 0);
    soil->addWidget(bearing, 0, 1);
    soil->addWidget(label(QStringLiteral("TGLbl_1"), 33, panel), 0, 2);
    fields_.add(MemberField(bearing, &R::BearingCapacity, 0, AnyValue));
    NumberBox* friction = box(QStringLiteral("GTxt_9"), DigitsPoint, 5);
    soil->addWidget(label(QStringLiteral("TGLbl_2"), 31, panel), 1, 0);
    soil->addWidget(friction, 1, 1);
    fields_.add(MemberField(friction, &R::SurfaceFriction, 0, AnyValue));
    panelLayout->addLayout(soil);
    auto* grades = new QHBoxLayout;
    const char* names[3][2] = {{"conctype", "conctype_txt"}, {"mainstltype", "mainsteel_txt"},
                               {"stirupstype", "stirupssteel_txt"}};
    // The order is fixed by the other methods: 0 is concrete, 1 takes SteelFy[0] and 2 takes
    // SteelFy[1].
    for (std::size_t g = 0; g < 3; ++g) {
        grades_[g] = new GradeGroup(QLatin1String(names[g][0]), QLatin1String(names[g][1]), panel);
        grades->addWidget(grades_[g]);
    }
    panelLayout->addLayout(grades);
    layout->addWidget(panel, 0, Qt::AlignTop);
    return page;
}

// Depends on the current calculation code for the grade choices as well as the texts, so it runs
// on every prepare() and not once in the constructor.
void FtSeting::setCaptions()
{
    const auto P = [this](int k) { return PromptText(prompts_, k); };
    const bool code2 = state::Settings.CalculationCode == 2;
    setWindowTitle(P(1));
    // Kind tabs use prompts 2 to 6; the general tab takes 8, not 7.
    for (int t = 0; t < 5; ++t) tabs_->setTabText(t, P(2 + t));
    tabs_->setTabText(5, P(8));
    buttons_.defaults->setText(P(9));
    buttons_.save->setText(P(10));
    buttons_.exit->setText(PromptText(state::Prompts.Global, 41));
    for (auto& [l, prompt] : promptLabels_) l->setText(P(prompt));
    for (auto& options : barShape_)
        for (std::size_t o = 0; o < 3; ++o)
            if (options[o]) options[o]->setText(P(21 + static_cast<int>(o)));
    pileType_[0]->setText(P(57));
    pileType_[1]->setText(P(58));
    pileStirrups_[0]->setText(P(67));
    pileStirrups_[1]->setText(P(68));

    const auto steel = structure::SteelGradeChoices(state::Settings.CalculationCode);
    grades_[0]->setChoices(structure::ConcreteGradeChoices(state::Settings.CalculationCode),
                           code2 ? std::array<QString, 4>{P(50), P(49), P(48), P(51)}
                                 : std::array<QString, 4>{P(46), P(45), P(44), P(43)});
    // The first three steel options show the grade numbers themselves, while the fourth has a
    // prompt text. Both steel groups offer the same choices.
    for (std::size_t g = 1; g < 3; ++g)
        grades_[g]->setChoices(steel, {QString::number(steel[0]), QString::number(steel[1]), QString::number(steel[2]),
                                       code2 ? P(52) : P(43)});
    for (std::size_t g = 0; g < 3; ++g) grades_[g]->setHeading(PromptText(state::Prompts.Global, 73 + static_cast<int>(g)));
}

void FtSeting::prepare(int mode, int groupRecordNo)
{
    mode_ = mode;
    groupRecordNo_ = groupRecordNo;
    // Worked out before loading, because loadProgram(), loadGroup(), fillDefaults() and save() all
    // pass this value on when they need default settings.
    bearingCapacity_ = structure::DefaultBearingCapacity(BearingReader() ? BearingReader()() : 0.0f);
    // Comes before loading so that the grade groups hold the choices of the current code when
    // showRecord() hands them values.
    setCaptions();
    loaded_ = false;
    // Any other mode leaves loaded_ false, so nothing is read and Save just closes the form.
    if (mode_ == 1) loaded_ = loadProgram();
    else if (mode_ == 2) loaded_ = loadGroup();
    tabs_->setTabVisible(6, false);
}

// The dialog opens even if loading failed; loaded_ then keeps Save from writing.
void FtSeting::START(int mode, int groupRecordNo)
{
    prepare(mode, groupRecordNo);
    exec();
}

void FtSeting::showRecord(const FootingSettingsRecord& s)
{
    fields_.show(s);
    for (int k = 1; k <= 5; ++k) {
        const auto ki = static_cast<std::size_t>(k - 1);
        if (!barShape_[ki][0]) continue;
        const int shape = structure::UsedBarShape(s, k);
        // A value outside 1..3 selects no option (and is kept on save).
        barShape_[ki][0]->group()->setExclusive(false);
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted around this loop. Otherwise the option of an earlier record could stay checked
        // when the new value matches none, and collect() would store it. The hidden third option
        // is set here too, which is how a stored 3 survives a save.
        for (std::size_t o = 0; o < 3; ++o) barShape_[ki][o]->setChecked(shape == static_cast<int>(o) + 1);
        barShape_[ki][0]->group()->setExclusive(true);
    }
    // Only 2 selects the second option; every other value shows as the first. Since collect()
    // writes 1 or 2 from these buttons, such a value is saved as 1.
    pileStirrups_[structure::UsedPileStirrupType(s) == 2 ? 1 : 0]->setChecked(true);
    pileType_[structure::UsedPileType(s) == 2 ? 1 : 0]->setChecked(true);
    grades_[0]->showValue(s.ConcreteFc);
    grades_[1]->showValue(s.SteelFy[0]);
    grades_[2]->showValue(s.SteelFy[1]);
}

// Works on a copy and assigns it to s at the very end, so a refused box leaves the caller's record
// unchanged. Fields with no control keep what s held, apart from those cleared on purpose at the
// start.
bool FtSeting::collect(FootingSettingsRecord& s)
{
    FootingSettingsRecord edited = s;
    // Elements 1 to 10 are cleared before the form's values go in: boxes fill 2 to 7 and the radio
    // buttons 1 and 8, so 9 and 10 are left at 0. This must stay ahead of fields_.store(), or it
    // would wipe the values just entered.
    for (int j = 1; j <= 10; ++j) edited.setPileCap(j, 0);
    edited.DoubleStirrupWidth[2] = 0;
    edited.DoubleStirrupWidth[4] = 0;
    if (!fields_.store(edited, this)) return false;
    int16_t grade[3] = {};
    for (std::size_t g = 0; g < 3; ++g) {
        if (!grades_[g]->value(grade[g])) {
            // The grade boxes sit on the general tab, which may not be the current one, so it is
            // brought forward before the refusal points at the box. The upper limit 32767 is the
            // largest value an int16_t grade can hold.
            tabs_->setCurrentIndex(5);
            RefuseBox(grades_[g]->freeBox(), true, 1, 32767, this);
            return false;
        }
    }
    for (int k = 1; k <= 5; ++k) {
        const auto ki = static_cast<std::size_t>(k - 1);
        if (!barShape_[ki][0]) continue;
        // With no option checked, BarShape keeps the value it had in the record. Option 0 stores
        // 1, option 2 stores 3.
        for (std::size_t o = 0; o < 3; ++o)
            if (barShape_[ki][o]->isChecked()) edited.BarShape[ki] = static_cast<int16_t>(o + 1);
    }
    edited.setPileCap(8, pileStirrups_[1]->isChecked() ? 2.0f : 1.0f);
    edited.setPileCap(1, pileType_[1]->isChecked() ? 2.0f : 1.0f);
    edited.ConcreteFc = grade[0];
    edited.SteelFy = {grade[1], grade[2]};
    edited.SettingsFlag.assign(1, '1');
    s = edited;
    return true;
}

// Changes the controls and nothing else. It relies on bearingCapacity_, so prepare() must have run
// first.
void FtSeting::fillDefaults() { showRecord(structure::FootingFactoryDefaults(state::Settings.CalculationCode, bearingCapacity_)); }

// The settings file is ensured before it is read. On a RuntimeError the user sees the message and
// then the factory defaults, but the false result means that Save will close without writing them.
bool FtSeting::loadProgram()
{
    try {
        structure::EnsureFootingSettingsFile(state::Program.GeneralPath(), state::Settings.CalculationCode, bearingCapacity_);
        FootingSettingsRecord s;
        if (!structure::ReadProgramFootingSettings(state::Program.GeneralPath(), s) || s.isUnset()) {
            fillDefaults();   // shown only; the file keeps its record until Save
        } else {
            showRecord(s);
        }
        tabs_->setCurrentIndex(0);
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(QString::fromStdString(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        fillDefaults();
        return false;
    }
}

bool FtSeting::loadGroup()
{
    foundations::FootingGroupSettingsCopy copy;
    // With no project open there is no group file to look in, so the copy stays as constructed and
    // the found test below decides.
    if (!state::Project.Path.empty())
        copy = foundations::LoadFootingGroupSettings(state::Project.Path, groupRecordNo_, state::Settings.CalculationCode, bearingCapacity_);
    if (!copy.found) {
        platform::ui::MsgBox(MessageLine(1145), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    showRecord(copy.settings);
    // Only the group's own kind is edited here; the general tab stays.
    for (int t = 0; t < 5; ++t) tabs_->setTabVisible(t, t == copy.type - 1);
    // Types count from 1 and tabs from 0: a group of type 3 shows tab 2 and hides the other four
    // kinds.
    tabs_->setCurrentIndex(copy.type - 1);
    kind_ = copy.type;
    // The settings are already on screen by now, but returning false leaves loaded_ unset, so the
    // user can look at them and Save will not try to write.
    if (copy.writeFailed) {
        platform::ui::MsgBox(MessageLine(1146), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    return true;
}

bool FtSeting::writeGroup()
{
    // The copy as the file holds it now takes the form's values, so fields the form does not edit keep theirs.
    bool refused = false;
    // collect() runs inside the callback, on the record the save routine supplies, and returning
    // false from it reports that a box was refused.
    const structure::SaveCopyResult r =
        foundations::SaveFootingGroupSettings(state::Project.Path, groupRecordNo_, [&](FootingSettingsRecord& copy) {
            refused = !collect(copy);
            return !refused;
        });
    if (r == structure::SaveCopyResult::Written) return true;
    // Only a failed write gets a message here. Any other result that is not Written, returns false
    // without one, and the caller learns that the save did not happen.
    if (r == structure::SaveCopyResult::Failed)
        platform::ui::MsgBox(MessageLine(1146), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
    return false;
}

// The result tells the Save button's handler whether saving is finished: false stands for a
// refused box or a failed write, true for a completed write or for nothing to write.
bool FtSeting::save()
{
    if (!loaded_) return true;   // nothing was loaded: Save only closes
    if (mode_ == 2) return writeGroup();
    try {
        // The record starts from the factory defaults and is read from the file again before
        // collect() runs, so settings the form does not edit come from the file as it is now, not
        // from when the form was opened.
        FootingSettingsRecord s = structure::FootingFactoryDefaults(state::Settings.CalculationCode, bearingCapacity_);
        structure::ReadProgramFootingSettings(state::Program.GeneralPath(), s);
        if (!collect(s)) return false;
        structure::WriteProgramFootingSettings(state::Program.GeneralPath(), s);
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(QString::fromStdString(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
}

} // namespace structure::forms
