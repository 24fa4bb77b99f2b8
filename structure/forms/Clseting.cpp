/*
 * Edits one ColumnSettingsRecord: the program-wide settings in mode 1, or the copy kept inside a
 * column group record in mode 2. The constructor builds the widgets and ties the number boxes to
 * record members through fields_, while bar lists, radio choices and grades are moved by hand.
 * prepare must run before the form is shown: it sets the captions, loads the record and sets
 * loaded_, without which save writes nothing. showRecord carries a record to the widgets and
 * collect brings it back, so a value added to one needs its partner in the other.
 */
#include "structure/forms/Clseting.h"
#include "structure/forms/StructureFormSupport.h"


#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace structure::forms {

namespace {
constexpr int PromptStart = 851;
// The highest number this form asks of its own prompt block is 43, for GLbl_5, so the 50 loaded
// cover it.
constexpr int PromptCount = 50;
// Upper bound for boxes with no tighter limit. Those boxes take at most five characters, so 99999
// is also the largest number that fits in them.
constexpr double AnyValue = 99999;

// Joins a base name and an index: "MLBL1" with 3 gives "MLBL1_3".
QString Name(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }
} // namespace

// Builds widgets only. Labels, tabs and buttons get their texts later from setCaptions, and values
// come from prepare.
Clseting::Clseting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Clseting"));
    setProperty("helpContext", 41);
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);

    auto* root = new QVBoxLayout(this);
    mainTabs_ = new QTabBar(this);
    mainTabs_->setObjectName(QStringLiteral("MTabStrip"));
    mainTabs_->addTab(QString());
    mainTabs_->addTab(QString());
    root->addWidget(mainTabs_);
    pages_ = new QStackedWidget(this);

    auto* shapesPage = new QWidget(pages_);
    auto* shapesLayout = new QVBoxLayout(shapesPage);
    auto* heading = new QLabel(shapesPage);
    heading->setObjectName(QStringLiteral("LBLFrm1"));
    // Labels are queued here with their prompt number, and setCaptions walks the list to fill them
    // in.
    promptLabels_.emplace_back(heading, 6);
    shapesLayout->addWidget(heading);
    shapeTabs_ = new QTabBar(shapesPage);
    shapeTabs_->setObjectName(QStringLiteral("TabStrip1"));
    for (int s = 1; s <= 7; ++s) shapeTabs_->addTab(QString::number(s));
    shapesLayout->addWidget(shapeTabs_);
    shapeStack_ = new QStackedWidget(shapesPage);
    // Frames are added in order, so the stack index is always the shape number less one.
    // selectShape and the reveal callback both count on that.
    for (int k = 0; k < 7; ++k) buildShapeFrame(k, shapeStack_);
    shapesLayout->addWidget(shapeStack_);
    // The shapes page must go in first: selectMainTab shows page tab - 1, and the reveal callback
    // takes widget 0 for the shapes.
    pages_->addWidget(shapesPage);
    pages_->addWidget(buildGeneralPage());
    // The pages scroll inside the form, so it never grows past its screen and its buttons stay reachable.
    root->addWidget(ScrollingBody(pages_, this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons_ = AddSettingsButtons(this, buttons, QStringLiteral("saveClseting"), [this] { fillDefaults(); },
                                  [this] { return save(); });
    root->addLayout(buttons);
    // Qt passes -1 when the click lands beside the tabs, hence the test. Tab indexes start at 0,
    // while selectMainTab and selectShape count from 1.
    connect(mainTabs_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0) selectMainTab(i + 1);
    });
    connect(shapeTabs_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0) selectShape(i + 1);
    });
    // Brings the page that holds a given box to the front. The shape is chosen first, because
    // selectMainTab(1) shows whatever shape_ holds: a box in frame 3 sets shape_ to 4, then the
    // first tab opens on shape 4.
    fields_.setReveal([this](NumberBox* b) {
        const bool onShapes = pages_->widget(0)->isAncestorOf(b);
        if (onShapes)
            for (int k = 0; k < 7; ++k)
                if (shapeStack_->widget(k)->isAncestorOf(b)) selectShape(k + 1);
        selectMainTab(onShapes ? 1 : 2);
    });
}

// The box starts as a child of the form, and the layout it is put in moves it to its own page. The
// reveal callback needs that move, as it finds the page by ancestry.
NumberBox* Clseting::box(const QString& name, const QString& allowed, int maxLength)
{
    auto* b = new NumberBox(name, allowed, maxLength, this);
    b->setSelectAllOnFocus(true);
    b->setMaximumWidth(120);
    return b;
}

// Builds the frame of shape k + 1 and ties its boxes to element k of the per-shape arrays. Frame 1
// is the circular section, which hides two inputs and adds a second spacing and the hoop choice.
void Clseting::buildShapeFrame(int k, QStackedWidget* stack)
{
    auto* frame = new QWidget(stack);
    frame->setObjectName(Name("FrmMAINSTL", k));
    auto* grid = new QGridLayout(frame);
    const auto i = static_cast<std::size_t>(k);
    const bool circular = k == 1;
    int row = 0;
    // Puts the label in the current row without moving on. The box added beside it advances row,
    // so the label has to come first.
    const auto label = [&](const char* name, int prompt) {
        auto* l = new QLabel(frame);
        l->setObjectName(Name(name, k));
        promptLabels_.emplace_back(l, prompt);
        grid->addWidget(l, row, 0);
        return l;
    };
    using R = ColumnSettingsRecord;
    // One line of the frame: a label, its box, and the per-shape float array the box edits.
    // allowed points to one of the shared character sets, and picker adds the diameter chooser.
    struct Row {
        const char* labelName;
        int prompt;
        const char* boxName;
        std::array<float, 7> R::*member;
        const QString* allowed;
        int maxLength;
        double max;
        bool picker;
    };
    label("MLBL1", 8);
    NumberBox* count = box(Name("MinbarsQntTxt", k), DigitsOnly, 2);
    grid->addWidget(count, row++, 1);
    fields_.add(ElementField(count, &R::MinbarsQnt, i, 0, 99));
    const Row upper[] = {
        {"MLBL2", 9, "MinbarsDiamTxt", &R::MinbarsDiam, &DigitsPoint, 4, AnyValue, true},
        {"MLBL3", 10, "PHItxt", &R::Phi, &DigitsPoint, 4, 100, false},
        {"MLBL4", 11, "RedFactortxt", &R::RedFactor, &DigitsPoint, 4, 100, false},
        {"MLBL5", 12, "MinPercAreaTxt", &R::MinPercArea, &DigitsPoint, 4, 100, false},
    };
    const Row ties[] = {
        {"SLbl1", 14, "SDIAMTXT", &R::SDiam, &DigitsPoint, 4, AnyValue, true},
        {"SLbl2", 15, "WIDTHLNK", &R::WidthLnk, &DigitsPoint, 4, AnyValue, false},
    };
    // Generic because the two tables differ in length, four rows and two.
    const auto addRows = [&](const auto& rows) {
        for (const Row& r : rows) {
            QLabel* l = label(r.labelName, r.prompt);
            NumberBox* b = box(Name(r.boxName, k), *r.allowed, r.maxLength);
            grid->addWidget(b, row++, 1);
            fields_.add(ElementField(b, r.member, i, 0, r.max));
            if (r.picker) AttachDiameterPicker(b, false);
            // The circular section has no double ties.
            if (circular && r.member == &R::WidthLnk) {
                // Hiding does not untie the box from fields_, so the member is still loaded and
                // stored with the rest.
                l->hide();
                b->hide();
            }
        }
    };
    addRows(upper);
    label("SLbl0", 7);
    // The heading has no box beside it to advance the row, so it is done by hand.
    ++row;
    addRows(ties);
    label("SLbl3", 16);
    NumberBox* maxSpacing = box(Name("SSPCTXT", k), DigitsPoint, 5);
    grid->addWidget(maxSpacing, row++, 1);
    // SSpacing has a second index after the shape, so the field gets its own accessors instead of
    // ElementField. They capture i by value because they are called long after this method has
    // returned.
    NumberField<R> f;
    f.box = maxSpacing;
    f.max = AnyValue;
    f.get = [i](const R& r) { return double(r.SSpacing[i][0]); };
    f.set = [i](R& r, double v) { r.SSpacing[i][0] = float(v); };
    fields_.add(f);
    // Only this pass fills hoop_, so setCaptions, showRecord and collect may run only after the
    // frames are built. The second spacing goes to SSpacing[1][1], beside the [1][0] tied above.
    if (circular) {
        label("SLbl4", 17);
        NumberBox* minSpacing = box(QStringLiteral("MSSPCTXT_1"), DigitsPoint, 5);
        grid->addWidget(minSpacing, row++, 1);
        NumberField<R> m;
        m.box = minSpacing;
        m.max = AnyValue;
        m.get = [](const R& r) { return double(r.SSpacing[1][1]); };
        m.set = [](R& r, double v) { r.SSpacing[1][1] = float(v); };
        fields_.add(m);
        label("SLbl5", 34);
        auto* hoopRow = new QHBoxLayout;
        auto* group = new QButtonGroup(frame);
        for (int h = 0; h < 2; ++h) {
            hoop_[std::size_t(h)] = new QRadioButton(frame);
            hoop_[std::size_t(h)]->setObjectName(Name("StirupTypeOpt", h + 1));
            group->addButton(hoop_[std::size_t(h)]);
            hoopRow->addWidget(hoop_[std::size_t(h)]);
        }
        grid->addLayout(hoopRow, row++, 1);
    }
    QLabel* barsLabel = label("SLbl6", 13);
    // The bar list is text, so it stays out of fields_; showRecord and collect move it. The length
    // limit is the width of the record field, so what is typed fits when saved.
    bars_[i] = box(Name("BarsTxt", k), DigitsComma, static_cast<int>(structure::ColumnBarsWidth));
    grid->addWidget(bars_[i], row++, 1);
    if (circular) {   // the circular section starts from its minimum bar count
        barsLabel->hide();
        bars_[i]->hide();
    }
    // The empty last row takes the spare height and keeps the inputs together at the top.
    grid->setRowStretch(row, 1);
    stack->addWidget(frame);
}

// Builds the second page: single-value settings, the braced choice and the three grade groups. The
// float members are not per shape, so MemberField ties them without an index.
QWidget* Clseting::buildGeneralPage()
{
    auto* page = new QWidget(pages_);
    auto* layout = new QHBoxLayout(page);
    auto* values = new QGridLayout;
    int row = 0;
    using R = ColumnSettingsRecord;
    struct Row {
        const char* labelName;
        int prompt;
        const char* boxName;
        float R::*member;
        int maxLength;
    };
    const Row rows[] = {
        {"AnchorlenLbl", 18, "AnchorlenTxt", &R::AnchorLen, 4},
        {"StlCoverLbl", 19, "StlCoverTxt", &R::StlCover, 4},
        {"LoadIncrLbl", 20, "LoadIncrTxt", &R::LoadIncr, 4},
        {"UpperDevLenLbl", 21, "UpperDevLenTxt", &R::UpperDevLen, 5},
        {"MaxConcStressLbl", 22, "MaxConcStressTxt", &R::MaxConcStress, 5},
        {"GLbl_1", 39, "GTxt_1", &R::MinBarsDist, 5},
        {"GLbl_2", 40, "GTxt_2", &R::Bd, 5},
        {"GLbl_3", 41, "GTxt_3", &R::Cm, 5},
        {"GLbl_4", 42, "GTxt_4", &R::KFactor, 5},
        {"GLbl_5", 43, "GTxt_5", &R::Emin, 5},
    };
    for (const Row& r : rows) {
        auto* l = new QLabel(page);
        l->setObjectName(QLatin1String(r.labelName));
        promptLabels_.emplace_back(l, r.prompt);
        NumberBox* b = box(QLatin1String(r.boxName), DigitsPoint, r.maxLength);
        values->addWidget(l, row, 0);
        values->addWidget(b, row++, 1);
        fields_.add(MemberField(b, r.member, 0, AnyValue));
        if (r.member == &R::Cm) {   // loaded and saved, never shown
            l->hide();
            b->hide();
        }
    }
    auto* bracedRow = new QHBoxLayout;
    auto* bracedGroup = new QButtonGroup(page);
    for (int h = 0; h < 2; ++h) {
        braced_[std::size_t(h)] = new QRadioButton(page);
        braced_[std::size_t(h)]->setObjectName(Name("BracedOpt", h + 1));
        bracedGroup->addButton(braced_[std::size_t(h)]);
        bracedRow->addWidget(braced_[std::size_t(h)]);
    }
    values->addLayout(bracedRow, row++, 0, 1, 2);
    values->setRowStretch(row, 1);
    layout->addLayout(values);

    auto* materials = new QVBoxLayout;
    const char* prefixes[3][2] = {{"conctype", "conctype_txt"}, {"mainstltype", "mainsteel_txt"},
                                  {"stirupstype", "stirupssteel_txt"}};
    // The order is fixed: group 0 is stored in Fc, group 1 in Fy[0] and group 2 in Fy[1].
    // showRecord, collect and setCaptions use the same indexes.
    for (std::size_t g = 0; g < 3; ++g) {
        grades_[g] = new GradeGroup(QLatin1String(prefixes[g][0]), QLatin1String(prefixes[g][1]), page);
        materials->addWidget(grades_[g]);
    }
    materials->addStretch();
    layout->addLayout(materials);
    return page;
}

// Runs at each prepare, since the grade choices and their captions depend on the calculation code
// in force at that moment.
void Clseting::setCaptions()
{
    const auto P = [this](int k) { return PromptText(prompts_, k); };
    const bool code2 = state::Settings.CalculationCode == 2;
    setWindowTitle(P(1));
    mainTabs_->setTabText(0, P(2));
    mainTabs_->setTabText(1, P(3));
    buttons_.defaults->setText(P(4));
    buttons_.save->setText(P(5));
    buttons_.exit->setText(PromptText(state::Prompts.Global, 41));
    for (auto& [label, prompt] : promptLabels_) label->setText(P(prompt));
    hoop_[0]->setText(P(35));
    hoop_[1]->setText(P(36));
    braced_[0]->setText(P(37));
    braced_[1]->setText(P(38));

    const auto numbers = [](const std::array<int16_t, 3>& v) {
        return std::array<QString, 3>{QString::number(v[0]), QString::number(v[1]), QString::number(v[2])};
    };
    const auto concrete = structure::ConcreteGradeChoices(state::Settings.CalculationCode);
    const auto steel = structure::SteelGradeChoices(state::Settings.CalculationCode);
    // Concrete captions come from prompts 28 to 31 under code 2 and from 23 to 26 otherwise. The
    // first three run downwards, for example 30, 29, 28, followed by the fourth choice.
    grades_[0]->setChoices(concrete, code2 ? std::array<QString, 4>{P(30), P(29), P(28), P(31)}
                                           : std::array<QString, 4>{P(26), P(25), P(24), P(23)});
    // The three preset steel grades are captioned with their own numbers; only the fourth choice
    // needs a prompt. Outside code 2 that is prompt 23, shared with the fourth concrete choice.
    const auto steelNames = numbers(steel);
    const QString freeSteel = code2 ? P(32) : P(23);
    for (std::size_t g = 1; g < 3; ++g)
        grades_[g]->setChoices(steel, {steelNames[0], steelNames[1], steelNames[2], freeSteel});
    // Headings are global prompts 73, 74 and 75 for groups 0, 1 and 2.
    for (std::size_t g = 0; g < 3; ++g) grades_[g]->setHeading(PromptText(state::Prompts.Global, 73 + static_cast<int>(g)));
}

// Footing columns share one file per project, while other columns have one per slab: slab 3 uses
// COLSGRP.3.
std::string Clseting::groupFilePath() const
{
    if (forFootingColumns_ != 0) return platform::JoinPath(state::Project.Path, "FCOLSGRP.DAT");
    return platform::JoinPath(state::Project.Path, "COLSGRP." + std::to_string(state::Project.SlabNo));
}

// The arguments are stored before loading because copyPlace and groupFilePath read them. shape_
// falls back to 1 and loadGroup may replace it, so the tab is selected last. A mode other than 1
// or 2 loads nothing and leaves Save only closing the form.
void Clseting::prepare(int mode, int groupRecordNo, int forFootingColumns)
{
    mode_ = mode;
    groupRecordNo_ = groupRecordNo;
    forFootingColumns_ = forFootingColumns;
    shape_ = 1;
    setCaptions();
    loaded_ = false;
    if (mode_ == 1) loaded_ = loadProgram();
    else if (mode_ == 2) loaded_ = loadGroup();
    selectMainTab(1);
}

void Clseting::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FitToScreen(this, true);
}

void Clseting::START(int mode, int groupRecordNo, int forFootingColumns)
{
    prepare(mode, groupRecordNo, forFootingColumns);
    exec();
}

// A stirrup type or braced value of 2 checks the second button; anything else checks the first, so
// one of each pair is always chosen.
void Clseting::showRecord(const ColumnSettingsRecord& s)
{
    fields_.show(s);
    hoop_[structure::UsedStirupType(s) == 2 ? 1 : 0]->setChecked(true);
    for (std::size_t k = 0; k < 7; ++k) bars_[k]->setText(platform::ToUnicode(s.Bars[k]));
    braced_[structure::UsedBraced(s) == 2 ? 1 : 0]->setChecked(true);
    grades_[0]->showValue(s.Fc);
    grades_[1]->showValue(s.Fy[0]);
    grades_[2]->showValue(s.Fy[1]);
}

// Reads the form into s and returns false once an input is refused. By then s may already hold
// some new values, so callers must not write it after a false.
bool Clseting::collect(ColumnSettingsRecord& s)
{
    if (!fields_.store(s, this)) return false;
    int16_t grade[3] = {};
    for (std::size_t g = 0; g < 3; ++g) {
        if (!grades_[g]->value(grade[g])) {
            // The grade groups are on the second page, so it is opened before the message points
            // at the box. The upper limit 32767 is the largest int16_t, the type the grades are
            // stored in.
            selectMainTab(2);
            RefuseBox(grades_[g]->freeBox(), true, 1, 32767, this);
            return false;
        }
    }
    // Index 1 is the circular section, the only shape with hoop buttons on the form.
    s.StirupType[1] = hoop_[0]->isChecked() ? 1 : 2;
    for (std::size_t k = 0; k < 7; ++k) s.Bars[k] = platform::FixedWidth(platform::FromUnicode(bars_[k]->text()), structure::ColumnBarsWidth);
    s.Braced = braced_[0]->isChecked() ? 1 : 2;
    s.Fc = grade[0];
    s.Fy = {grade[1], grade[2]};
    // The same mark loadGroup puts on a copy it has just filled with factory values.
    s.Flag = "1";
    return true;
}

// Changes only what is shown; the file keeps its values until Save.
void Clseting::fillDefaults()
{
    // The hidden bars box of the circular section has no default and keeps its text.
    const QString circularBars = bars_[1]->text();
    showRecord(structure::ColumnFactoryDefaults(state::Settings.CalculationCode));
    // showRecord has just overwritten the seven bar boxes, so the text read beforehand is put
    // back.
    bars_[1]->setText(circularBars);
}

// Returns true when Save may write. After a file error the defaults are shown but the result is
// false, so save leaves the file alone.
bool Clseting::loadProgram()
{
    try {
        structure::EnsureColumnSettingsFile(state::Program.GeneralPath(), state::Settings.CalculationCode);
        ColumnSettingsRecord s;
        if (!structure::ReadProgramColumnSettings(state::Program.GeneralPath(), s) || s.isUnset()) {
            fillDefaults();   // an unset record gets the defaults shown; they reach the file on Save
            return true;
        }
        showRecord(s);
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(QString::fromStdString(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        fillDefaults();
        return false;
    }
}

// Loading and saving both take their place from here, so they reach the same settings inside the
// same group record.
structure::SettingsCopyPlace Clseting::copyPlace() const
{
    return {groupFilePath(), structure::ColumnGroupRecordLength, groupRecordNo_, structure::ColumnGroupSettingsOffset};
}

bool Clseting::loadGroup()
{
    structure::SettingsCopy<ColumnSettingsRecord> copy;
    // The slab number matters only for files named after a slab, so footing columns pass without
    // one.
    if (!state::Project.Path.empty() && (forFootingColumns_ != 0 || state::Project.SlabNo >= 1)) {
        // A copy marked unset gets the factory settings, written into the group at once.
        copy = structure::LoadSettingsCopy<ColumnSettingsRecord>(
            copyPlace(), [](const platform::Record&, const ColumnSettingsRecord& c) { return c.isUnset(); },
            [](const ColumnSettingsRecord& c) {
                ColumnSettingsRecord filled = c;
                structure::ApplyColumnFactoryDefaults(filled, state::Settings.CalculationCode);
                filled.Flag = "1";
                return filled;
            });
    }
    if (!copy.found) {
        platform::ui::MsgBox(MessageLine(1143), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    const int16_t shape = copy.element.i16(structure::ColumnGroupShapeOffset);
    // The form opens on the shape stored in the group record. A number outside 1 to 7, such as 0
    // or 9, opens shape 1.
    shape_ = shape >= 1 && shape <= 7 ? shape : 1;
    showRecord(copy.settings);
    // The settings are already on screen here, but the false result keeps loaded_ false, so Save
    // will close without writing.
    if (copy.writeFailed) {
        platform::ui::MsgBox(MessageLine(1144), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
    return true;
}

bool Clseting::writeGroup()
{
    // The copy as the file holds it now takes the form's values, so fields the form does not edit keep theirs.
    bool refused = false;
    // The callback's false tells SaveSettingsCopy that the form was refused.
    const structure::SaveCopyResult r = structure::SaveSettingsCopy<ColumnSettingsRecord>(copyPlace(), [&](ColumnSettingsRecord& copy) {
        refused = !collect(copy);
        copy.Flag = "1";
        return !refused;
    });
    if (r == structure::SaveCopyResult::Written) return true;
    // Only a failed write is reported here. After a refusal the method just returns false, as
    // collect has already dealt with the input.
    if (r == structure::SaveCopyResult::Failed)
        platform::ui::MsgBox(MessageLine(1144), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
    return false;
}

// True lets the form close and false keeps it open for correction.
bool Clseting::save()
{
    if (!loaded_) return true;   // nothing was loaded: Save only closes
    if (mode_ == 2) return writeGroup();
    try {
        ColumnSettingsRecord s = structure::ColumnFactoryDefaults(state::Settings.CalculationCode);
        structure::ReadProgramColumnSettings(state::Program.GeneralPath(), s);   // fields the form does not edit keep their values
        // Collecting comes before the write, so a refused input leaves the file as it was.
        if (!collect(s)) return false;
        structure::WriteProgramColumnSettings(state::Program.GeneralPath(), s);
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(QString::fromStdString(e.what()), platform::ui::OkOnly | platform::ui::Exclamation, QString(), this);
        return false;
    }
}

// Tabs count from 1 and other numbers are ignored. Signals are blocked while the tab bar is set
// from code. Opening the first tab also applies shape_, which is how a shape set by loadGroup
// reaches the screen.
void Clseting::selectMainTab(int tab)
{
    if (tab < 1 || tab > 2) return;
    mainTab_ = tab;
    const QSignalBlocker block(mainTabs_);
    mainTabs_->setCurrentIndex(tab - 1);
    pages_->setCurrentIndex(tab - 1);
    if (tab == 1) selectShape(shape_);
}

// Remembers the shape, then moves the tab bar and the stack together: shape 3 is index 2 in both.
void Clseting::selectShape(int shape)
{
    if (shape < 1 || shape > 7) return;
    shape_ = shape;
    const QSignalBlocker block(shapeTabs_);
    shapeTabs_->setCurrentIndex(shape - 1);
    shapeStack_->setCurrentIndex(shape - 1);
}

} // namespace structure::forms
