/*
 * Edits the stored record of the project's current slab: general data, material grades and four
 * tabs for filling, cross rib, mesh and solid slab. The constructor ties most number boxes to
 * SlabRecord members in fields_, so one table serves both showing and storing; texts, grades,
 * choices, repetitions and load factor are handled beside it. loadSlab finds the record by
 * state::Project.SlabName and showSlab fills the form. save reads the file again, checks the
 * entries and writes the record back once all have passed. Two buttons copy a reference table's
 * record into the boxes, where it stays unsaved until save runs.
 */
#include "structure/forms/Cieldata.h"

#include "structure/SlabData.h"
#include "tables/ReferenceRecords.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Settings.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "structure/Slabs.h"
#include "structure/forms/StructureFormSupport.h"

#include "platform/Files.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace structure::forms {


namespace {
constexpr int PromptStart = 432;
constexpr int PromptCount = 50;
constexpr int CentimetreLine = 1481; // GNRL lines of the unit labels
constexpr int MetreLine = 1482;
constexpr int MeshSheetsLine = 1448;  // GNRL: the caption of the mesh sheet count

// Holds the one picker shared by all instances of the form, made on first use. While it is empty,
// PickRow uses the built-in dialog.
Cieldata::RowPicker& Picker()
{
    static Cieldata::RowPicker picker;
    return picker;
}

// Returns the chosen row counted from 0, or -1 after a cancel. The first row is selected from the
// start, so OK pressed at once gives 0; a double click counts as OK.
int DefaultRowPicker(const QStringList& rows, const QString& title, QWidget* parent)
{
    QDialog d(parent);
    d.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&d);
    auto* list = new QListWidget(&d);
    list->setFont(FixedFont());
    list->addItems(rows);
    list->setCurrentRow(0);
    list->setMinimumWidth(ListWidthFor(list, 72));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    return d.exec() == QDialog::Accepted ? list->currentRow() : -1;
}

// A picker that has been set replaces the dialog and must keep its contract: a row from 0, or a
// negative number for no choice.
int PickRow(const QStringList& rows, QWidget* parent)
{
    return Picker() ? Picker()(rows, ProgramTitle(), parent) : DefaultRowPicker(rows, ProgramTitle(), parent);
}

// A value as signed number text, padded or cut to a width.
std::string Column(double v, std::size_t width) { return platform::FixedWidth(platform::Str(v), width); }

// The live records of a reference table; empty when the table is missing or has none.
std::vector<platform::Record> ReadTable(bool (*open)(int16_t&, const std::string&, int16_t&, int16_t&))
{
    // This list stays empty when the table cannot be opened, which the caller treats like a table
    // without records.
    std::vector<platform::Record> recs;
    int16_t f = 0, len = 0, count = 0;
    if (!open(f, state::Program.GeneralPath(), len, count)) return recs;
    platform::ScopedFile file(f);   // closed also when a read raises
    // Records are numbered from 1, and each one is taken, live or not. A row shown to the user
    // therefore has the same index as its record here, and the caller has to test isLive() itself.
    for (int i = 1; i <= count; ++i) recs.push_back(platform::GetRecord(f, i));
    file.close();
    return recs;
}

using structure::SlabMaterial;

} // namespace

// Takes effect for every instance of the form, and an empty picker brings the built-in dialog
// back.
void Cieldata::SetRowPicker(RowPicker picker) { Picker() = std::move(picker); }

// The box is created as a child of the dialog; the layout it is later added to moves it to its own
// page. Selecting all on focus lets typing replace the old value.
NumberBox* Cieldata::box(const char* name, const QString& allowed, int maxLength)
{
    auto* b = new NumberBox(QString::fromLatin1(name), allowed, maxLength, this);
    b->setSelectAllOnFocus(true);
    b->setMaximumWidth(80);
    return b;
}

// Ties a box to a float member of the record. The limits and the whole-number rule are looked up
// by the member itself, so they need not be repeated where the box is made.
void Cieldata::bindStrict(NumberBox* b, float SlabRecord::*member)
{
    const structure::SlabFieldRange range = structure::SlabFloatFieldRange(member);
    auto f = structure::forms::MemberField(b, member, range.minimum, range.maximum);
    f.integer = range.integer;
    fields_.add(std::move(f));
}

namespace {

// The filling tab's sketch: a block with its sides w, h and L, and the rib's T-section with b, H, Hc and the
// flange width Bf = w + b, labelled with the names the boxes beside it use.
class FillingSketch : public QWidget {
public:
    explicit FillingSketch(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("FillingSketch"));
        setMinimumSize(360, 130);
    }

protected:
    // Draws in fixed pixels that fit the minimum size set above and do not grow with the widget.
    // Each outline is drawn in blue before its labels, which need the black pen.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        const int top = 20;
        // The block, in a slanted view: front face w x h, depth L.
        const QRect front(20, top + 20, 90, 60);
        // The back edge lies 30 to the right of the front face and 20 above it: the face starts at
        // y = 40, the slanted top ends at y = 20.
        const QPoint d(30, -20);
        p.drawRect(front);
        p.drawPolygon(QPolygon({front.topLeft(), front.topLeft() + d, front.topRight() + d, front.topRight()}));
        p.drawPolygon(QPolygon({front.topRight(), front.topRight() + d, front.bottomRight() + d, front.bottomRight()}));
        p.setPen(Qt::black);
        p.drawText(QRect(front.left(), front.bottom() + 2, front.width(), 16), Qt::AlignHCenter, QStringLiteral("w"));
        p.drawText(QRect(front.left() - 16, front.top(), 14, front.height()), Qt::AlignVCenter, QStringLiteral("h"));
        p.drawText(front.bottomRight() + QPoint(d.x() / 2 + 6, d.y() / 2), QStringLiteral("L"));
        // The T-section: flange Bf wide and Hc thick on a rib b wide, H high overall.
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        const int x0 = 190, bf = 140, hc = 16, b = 36, h = 80;
        // Centres the rib under the flange: 190 + (140 - 36) / 2 = 242, so the rib runs from 242
        // to 278.
        const int ribLeft = x0 + (bf - b) / 2;
        // The outline goes round from the top left corner: the flange lies between y = 30 and y =
        // 46, and the foot of the rib is at y = 110.
        p.drawPolygon(QPolygon({{x0, top + 10}, {x0 + bf, top + 10}, {x0 + bf, top + 10 + hc}, {ribLeft + b, top + 10 + hc},
                                {ribLeft + b, top + 10 + h}, {ribLeft, top + 10 + h}, {ribLeft, top + 10 + hc},
                                {x0, top + 10 + hc}}));
        p.setPen(Qt::black);
        p.drawText(QRect(x0, top - 8, bf, 16), Qt::AlignHCenter, QStringLiteral("Bf = w + b"));
        p.drawText(QPoint(x0 + bf + 4, top + 10 + hc - 3), QStringLiteral("Hc"));
        p.drawText(QRect(ribLeft, top + 10 + h + 2, b, 16), Qt::AlignHCenter, QStringLiteral("b"));
        p.drawText(QPoint(x0 + bf + 4, top + 10 + h / 2 + 8), QStringLiteral("H"));
        // The measuring line for H, two pixels right of the flange, covers the full height from y
        // = 30 to y = 110.
        p.drawLine(x0 + bf + 2, top + 10, x0 + bf + 2, top + 10 + h);
    }
};

} // namespace

Cieldata::Cieldata(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Cieldata"));
    setProperty("helpContext", 23);
    setModal(true);
    state::Project.FormPath = state::Project.Path;
    prompts_ = shell::LoadFormPrompts("GNRL", PromptStart, PromptCount);
    // Only notes which prompt a widget shows; the text itself is set by setCaptions at the end of
    // the constructor. A widget that is not noted here must get its text when it is made.
    const auto caption = [this](QWidget* w, int prompt) { captioned_.emplace_back(w, prompt); return w; };
    const auto label = [&](QWidget* parent, const char* name, int prompt) {
        auto* l = NamedLabel(parent, name, QString());
        caption(l, prompt);
        return l;
    };
    const auto globalLabel = [](QWidget* parent, const char* name, int k) { return NamedLabel(parent, name, GlobalText(k)); };
    // The unit beside a box whose caption names none: the same caption stands for lengths in cm and in m.
    const auto unit = [](QWidget* parent, const char* name, int line) { return NamedLabel(parent, name, MessageLine(line)); };

    auto* root = new QVBoxLayout(this);
    main_ = new QWidget(this);
    main_->setObjectName(QStringLiteral("FRMMAIN"));
    // Stays hidden until prepare() has loaded a slab, so no empty boxes are shown.
    main_->setVisible(false);
    root->addWidget(main_);
    auto* mainLayout = new QVBoxLayout(main_);

    // General data.
    auto* general = new QGridLayout;
    description_ = new QLineEdit(main_);
    description_->setObjectName(QStringLiteral("C_DESCTXT"));
    description_->setMaxLength(30);
    floorHeight_ = box("LEVELTXT", DigitsPoint, 8);
    thickness_ = box("HEIGHTTXT", DigitsPoint, 6);
    repetitions_ = box("NoReptTxt", DigitsOnly, 2);
    loadFactor_ = box("LfTxt", DigitsPoint, 8);
    general->addWidget(label(main_, "C_DESCLBL", 38), 0, 0);
    general->addWidget(description_, 0, 1, 1, 3);
    general->addWidget(label(main_, "LEVELLBL", 37), 1, 0);
    general->addWidget(floorHeight_, 1, 1);
    general->addWidget(label(main_, "HEIGHTLBL", 36), 1, 2);
    general->addWidget(thickness_, 1, 3);
    general->addWidget(label(main_, "NoReptLbl", 28), 2, 0);
    general->addWidget(repetitions_, 2, 1);
    // Kept in a variable because the label gets the same tool tip as its box further down.
    auto* lfLabel = label(main_, "LfLbl", 44);
    general->addWidget(lfLabel, 2, 2);
    general->addWidget(loadFactor_, 2, 3);
    mainLayout->addLayout(general);
    // Repetitions and load factor are left out of fields_: save() gives them default values when
    // they are empty and reads them by hand.
    bindStrict(floorHeight_, &SlabRecord::FloorHeight);
    bindStrict(thickness_, &SlabRecord::Thickness);

    // Materials.
    auto* materials = new QWidget(main_);
    materials->setObjectName(QStringLiteral("cielprop_panel"));
    auto* materialsRow = new QHBoxLayout(materials);
    concrete_ = new GradeGroup(QStringLiteral("conctype"), QStringLiteral("conctype_txt"), materials);
    mainSteel_ = new GradeGroup(QStringLiteral("mainstltype"), QStringLiteral("mainsteel_txt"), materials);
    stirrupSteel_ = new GradeGroup(QStringLiteral("stirupstype"), QStringLiteral("stirupssteel_txt"), materials);
    concrete_->setObjectName(QStringLiteral("Frame3D1"));
    mainSteel_->setObjectName(QStringLiteral("Frame3D2"));
    stirrupSteel_->setObjectName(QStringLiteral("Frame3D3"));
    for (GradeGroup* g : {concrete_, mainSteel_, stirrupSteel_}) materialsRow->addWidget(g);
    mainLayout->addWidget(materials);

    tabs_ = new QTabWidget(main_);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    mainLayout->addWidget(tabs_);

    // Tab 0: filling blocks and ribs.
    auto* filling = new QWidget(tabs_);
    filling->setObjectName(QStringLiteral("frmfilling"));
    auto* fg = new QGridLayout(filling);
    fillingDescription_ = new QLineEdit(filling);
    fillingDescription_->setObjectName(QStringLiteral("F_DESCTXT"));
    fillingDescription_->setMaxLength(30);
    // The weight box is hidden but still bound, so the stored weight is shown into it and stored
    // from it. Its value changes when a block is taken from the filling table.
    weight_ = box("Weighttxt", DigitsPoint, 7);
    weight_->setVisible(false);
    // The object names do not follow the letters of the sketch: BTXT is bound to FillingW and WTXT
    // to RibB.
    blockW_ = box("BTXT", DigitsPoint, 6);
    blockH_ = box("HTXT", DigitsPoint, 6);
    blockL_ = box("LTXT", DigitsPoint, 6);
    ribB_ = box("WTXT", DigitsPoint, 6);
    coverHc_ = box("HcoverTXT", DigitsPoint, 4);
    auto* fselect = new QPushButton(GlobalText(44), filling);
    fselect->setObjectName(QStringLiteral("Fselect"));
    fg->addWidget(label(filling, "Label8", 14), 0, 0, 1, 2);
    fg->addWidget(label(filling, "F_DESCLBL", 5), 1, 0);
    fg->addWidget(fillingDescription_, 1, 1, 1, 2);
    fg->addWidget(fselect, 1, 3);
    fg->addWidget(label(filling, "BLBL", 6), 2, 0);
    fg->addWidget(blockW_, 2, 1);
    fg->addWidget(label(filling, "HLBL", 7), 3, 0);
    fg->addWidget(blockH_, 3, 1);
    fg->addWidget(label(filling, "LLBL", 8), 4, 0);
    fg->addWidget(blockL_, 4, 1);
    QLabel* weightLabel = label(filling, "Weightlbl", 9);
    weightLabel->setVisible(false);   // the weight box is hidden: so is its caption
    fg->addWidget(weightLabel, 5, 0);
    fg->addWidget(weight_, 5, 1);
    fg->addWidget(label(filling, "Label7", 13), 0, 2, 1, 2);
    fg->addWidget(label(filling, "WLbl", 11), 2, 2);
    fg->addWidget(ribB_, 2, 3);
    fg->addWidget(label(filling, "HcoverLBL", 10), 3, 2);
    fg->addWidget(coverHc_, 3, 3);
    fg->addWidget(label(filling, "Label5", 12), 5, 2, 1, 2);
    fg->addWidget(label(filling, "Label9", 15), 4, 2);
    // Holds a computed value that is shown but not stored; updateFlangeWidth fills it.
    flangeWidth_ = NamedLabel(filling, "BfTotLbl", QString());
    fg->addWidget(flangeWidth_, 4, 3);
    fg->addWidget(new FillingSketch(filling), 6, 0, 1, 4);
    fg->setRowStretch(7, 1);
    tabs_->addTab(filling, QString());
    for (auto [b, m] : {std::pair{weight_, &SlabRecord::FillingWeight}, {blockW_, &SlabRecord::FillingW},
                        {blockH_, &SlabRecord::FillingH}, {blockL_, &SlabRecord::FillingL}, {ribB_, &SlabRecord::RibB},
                        {coverHc_, &SlabRecord::CoverHc}})
        bindStrict(b, m);

    // Tab 1: cross rib.
    auto* cross = new QWidget(tabs_);
    auto* cg = new QGridLayout(cross);
    // The index is both the place in rib_ and the number in the box name, and the rows need not be
    // in that order. Index 5 has no box.
    const struct {
        int index;
        const char* name;
        QString allowed;
        int length;
        float SlabRecord::*member;
    } ribBoxes[] = {
        {0, "Txt_0", DigitsPoint, 7, &SlabRecord::RibTotalLength},
        {9, "Txt_9", DigitsPoint, 3, &SlabRecord::RibWidth},
        {1, "Txt_1", DigitsOnly, 3, &SlabRecord::TopBarCount},
        {2, "Txt_2", DigitsOnly, 3, &SlabRecord::TopBarDiameter},
        {3, "Txt_3", DigitsOnly, 3, &SlabRecord::BottomBarCount},
        {4, "Txt_4", DigitsOnly, 3, &SlabRecord::BottomBarDiameter},
        {8, "Txt_8", DigitsPoint, 4, &SlabRecord::MainBarLength},
        {6, "Txt_6", DigitsOnly, 3, &SlabRecord::RibStirrupDiameter},
        {7, "Txt_7", DigitsPoint, 3, &SlabRecord::RibStirrupSpacing},
    };
    for (const auto& r : ribBoxes) {
        rib_[static_cast<std::size_t>(r.index)] = box(r.name, r.allowed, r.length);
        bindStrict(rib_[static_cast<std::size_t>(r.index)], r.member);
    }
    cg->addWidget(label(cross, "MLbl_0", 23), 0, 0);
    cg->addWidget(rib_[0], 0, 1);
    cg->addWidget(label(cross, "MLbl_12", 20), 1, 0);
    cg->addWidget(rib_[9], 1, 1);
    cg->addWidget(unit(cross, "MUnit_9", CentimetreLine), 1, 2);
    cg->addWidget(label(cross, "MLbl_1", 24), 2, 0);
    // The button index is the value stored in RibStirrupType, so the two must not be swapped; the
    // captions run the other way, prompt 17 for type 1 and 16 for type 2.
    for (int i = 1; i <= 2; ++i) {
        stirrupType_[static_cast<std::size_t>(i)] = new QRadioButton(cross);
        stirrupType_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Slaptype_%1").arg(i));
        caption(stirrupType_[static_cast<std::size_t>(i)], i == 1 ? 17 : 16);
        cg->addWidget(stirrupType_[static_cast<std::size_t>(i)], 2, i);
    }
    cg->addWidget(globalLabel(cross, "MLbl_2", 74), 3, 0);
    cg->addWidget(globalLabel(cross, "MLbl_4", 72), 3, 1);
    cg->addWidget(globalLabel(cross, "MLbl_5", 71), 3, 2);
    cg->addWidget(label(cross, "MLbl_3", 25), 4, 0);
    cg->addWidget(rib_[1], 4, 1);
    cg->addWidget(rib_[2], 4, 2);
    cg->addWidget(label(cross, "MLbl_6", 26), 5, 0);
    cg->addWidget(rib_[3], 5, 1);
    cg->addWidget(rib_[4], 5, 2);
    cg->addWidget(label(cross, "MLbl_11", 19), 6, 0);
    cg->addWidget(rib_[8], 6, 1);
    cg->addWidget(unit(cross, "MUnit_8", CentimetreLine), 6, 2);
    cg->addWidget(globalLabel(cross, "MLbl_7", 75), 7, 0);
    cg->addWidget(globalLabel(cross, "MLbl_9", 71), 8, 0);
    cg->addWidget(rib_[6], 8, 1);
    cg->addWidget(globalLabel(cross, "MLbl_10", 76), 9, 0);
    cg->addWidget(rib_[7], 9, 1);
    cg->setRowStretch(10, 1);
    tabs_->addTab(cross, QString());

    // Tab 2: welded mesh.
    auto* meshTab = new QWidget(tabs_);
    auto* mg = new QGridLayout(meshTab);
    const char* meshNames[] = {"NTxt_0", "NTxt_1", "NTxt_2", "NTxt_3", "NTxt_4", "NTxt_5"};
    // The first two entries are fillers: the captions of rows 0 and 1 come from other sources in
    // the loop below.
    const int meshLabels[] = {0, 0, 22, 21, 20, 19};
    for (std::size_t i = 0; i < 6; ++i) {
        // Count and diameter are whole numbers; spacings, width and length may have a decimal
        // point.
        mesh_[i] = box(meshNames[i], i <= 1 ? DigitsOnly : DigitsPoint, 3);
        // The count is of mesh sheets, not of bars.
        QLabel* l = i == 0 ? NamedLabel(meshTab, "NLbl_0", MessageLine(MeshSheetsLine))
                  : i == 1 ? globalLabel(meshTab, "NLbl_1", 71)
                           : label(meshTab, QStringLiteral("NLbl_%1").arg(i).toLatin1().constData(), meshLabels[i]);
        mg->addWidget(l, static_cast<int>(i), 0);
        mg->addWidget(mesh_[i], static_cast<int>(i), 1);
        // Width and length of a sheet are entered in metres, unlike the lengths on the rib and
        // solid tabs, which are in centimetres.
        if (i >= 4) mg->addWidget(unit(meshTab, i == 4 ? "NUnit_4" : "NUnit_5", MetreLine), static_cast<int>(i), 2);
    }
    {
        // The count does not go through bindStrict, which takes float members and finds their
        // range; it brings its own limits.
        constexpr structure::SlabFieldRange count = structure::SlabMeshCountRange;
        fields_.add(structure::forms::MemberField(mesh_[0], &SlabRecord::MeshCount, count.minimum, count.maximum));
    }
    for (auto [i, m] : {std::pair{1, &SlabRecord::MeshDiameter}, {2, &SlabRecord::MeshSpacingX},
                        {3, &SlabRecord::MeshSpacingY}, {4, &SlabRecord::MeshWidth}, {5, &SlabRecord::MeshLength}})
        bindStrict(mesh_[static_cast<std::size_t>(i)], m);
    welded_ = new QCheckBox(meshTab);
    welded_->setObjectName(QStringLiteral("WeldidChk"));
    caption(welded_, 18);
    mg->addWidget(welded_, 6, 1);
    auto* nselect = new QPushButton(GlobalText(44), meshTab);
    nselect->setObjectName(QStringLiteral("Nselect"));
    mg->addWidget(nselect, 0, 2);
    mg->setRowStretch(7, 1);
    tabs_->addTab(meshTab, QString());

    // Tab 3: solid slab.
    auto* solidTab = new QWidget(tabs_);
    auto* sg = new QGridLayout(solidTab);
    sg->addWidget(label(solidTab, "SolidLbl_1", 30), 0, 0, 1, 2);
    // The solid boxes are numbered from 1 to match their object names.
    solid_[1] = box("SolidTxt_1", DigitsOnly, 2);
    solid_[2] = box("SolidTxt_2", DigitsPoint, 3);
    solid_[3] = box("SolidTxt_3", DigitsPoint, 5);
    sg->addWidget(globalLabel(solidTab, "SolidLbl_2", 71), 1, 0);
    sg->addWidget(solid_[1], 1, 1);
    sg->addWidget(label(solidTab, "SolidLbl_3", 27), 2, 0);
    sg->addWidget(solid_[2], 2, 1);
    sg->addWidget(label(solidTab, "SolidLbl_4", 19), 3, 0);
    sg->addWidget(solid_[3], 3, 1);
    sg->addWidget(unit(solidTab, "SolidUnit_3", CentimetreLine), 3, 2);
    sg->setRowStretch(4, 1);
    tabs_->addTab(solidTab, QString());
    bindStrict(solid_[1], &SlabRecord::SolidStirrupDiameter);
    bindStrict(solid_[2], &SlabRecord::SolidStirrupSpacing);
    bindStrict(solid_[3], &SlabRecord::SolidStirrupLength);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = new QPushButton(main_);
    saveButton->setObjectName(QStringLiteral("savecielprop"));
    caption(saveButton, 35);
    auto* exitButton = new QPushButton(GlobalText(41), main_);
    exitButton->setObjectName(QStringLiteral("exitm"));
    for (QPushButton* b : {saveButton, exitButton}) {
        // Push buttons in a QDialog are auto-default, so Enter typed in a number box could press
        // them. Turning this off keeps Enter from saving or leaving the form.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    mainLayout->addLayout(buttons);

    // These five boxes take a bar diameter. The picker is attached here, after the tabs are built,
    // because the boxes must exist by then.
    for (NumberBox* b : {rib_[2], rib_[4], rib_[6], mesh_[1], solid_[1]}) structure::forms::AttachDiameterPicker(b, true);
    // The flange width depends on these two boxes. textChanged also fires when the program changes
    // the text, so a block chosen from the table updates the width too.
    connect(blockW_, &QLineEdit::textChanged, this, [this] { updateFlangeWidth(); });
    connect(ribB_, &QLineEdit::textChanged, this, [this] { updateFlangeWidth(); });
    connect(fselect, &QPushButton::clicked, this, [this] { chooseFillingBlock(); });
    connect(nselect, &QPushButton::clicked, this, [this] { chooseMesh(); });
    connect(saveButton, &QPushButton::clicked, this, [this] {
        // The form closes after a successful save; a refused box or a failed write leaves it open
        // with the entries in place.
        if (save()) accept();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] { reject(); });
    // Must come after the tabs, the grade groups and all caption() calls, since it fills in what
    // they have set up.
    setCaptions();
    lfLabel->setToolTip(Prompt(prompts_, 45));
    loadFactor_->setToolTip(Prompt(prompts_, 45));
}

// Sets the noted captions and fits the grade groups to the calculation code in the settings. The
// code is read here, when the form is built.
void Cieldata::setCaptions()
{
    for (auto& [w, k] : captioned_) {
        const QString text = Prompt(prompts_, k);
        // QLabel and QAbstractButton share no setText, so the type is tried out; a noted widget of
        // another type would keep its text.
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    }
    const int tabPrompts[] = {2, 3, 4, 29};
    for (int i = 0; i < 4; ++i) tabs_->setTabText(i, Prompt(prompts_, tabPrompts[i]));
    // Code 2 has its own captions; any other value takes the first set.
    const bool second = state::Settings.CalculationCode == 2;
    // The captions stand in the order of the choices, so the prompt numbers run down: for the
    // first set 34, 33, 32 and then 31 for the last choice.
    const std::array<QString, 4> concreteCaptions = second
        ? std::array<QString, 4>{Prompt(prompts_, 41), Prompt(prompts_, 40), Prompt(prompts_, 39), Prompt(prompts_, 42)}
        : std::array<QString, 4>{Prompt(prompts_, 34), Prompt(prompts_, 33), Prompt(prompts_, 32), Prompt(prompts_, 31)};
    // Values and captions are matched by position, so the order that SlabGrades returns and the
    // order above must agree.
    concrete_->setChoices(structure::SlabGrades(SlabMaterial::Concrete, state::Settings.CalculationCode), concreteCaptions);
    const auto steel = structure::SlabGrades(SlabMaterial::MainSteel, state::Settings.CalculationCode);
    const QString other = Prompt(prompts_, second ? 43 : 31);
    // The first three choices are captioned with the grade itself, the fourth with a text. Both
    // steel groups use these captions although the stirrup grades come from their own list, so the
    // two lists must agree in the first three places.
    const std::array<QString, 4> steelCaptions{QString::number(steel[0]), QString::number(steel[1]),
                                               QString::number(steel[2]), other};
    mainSteel_->setChoices(steel, steelCaptions);
    stirrupSteel_->setChoices(structure::SlabGrades(SlabMaterial::StirrupSteel, state::Settings.CalculationCode), steelCaptions);
    concrete_->setHeading(GlobalText(73));
    mainSteel_->setHeading(GlobalText(74));
    stirrupSteel_->setHeading(GlobalText(75));
}

void Cieldata::START()
{
    if (!prepare()) return;
    exec();
}

// Loads first and shows the contents after that; on false the user has already been told why.
bool Cieldata::prepare()
{
    if (!loadSlab()) return false;
    // The caption names the slab the form edits.
    const QString slab = platform::ToUnicode(platform::Trim(state::Project.SlabName));
    // The test keeps a repeated call from adding the name twice: "Slab" becomes "Slab - A1", and
    // the next call for A1 leaves it so.
    if (!windowTitle().endsWith(slab)) setWindowTitle(windowTitle().isEmpty() ? slab : windowTitle() + " - " + slab);
    main_->setVisible(true);
    return true;
}

// Three things can stop the form, each with its message: no current slab, no slab records in the
// project, or a name that is not among them.
bool Cieldata::loadSlab()
{
    if (platform::Trim(state::Project.SlabName).empty() || state::Project.SlabNo == 0) {
        platform::ui::MsgBox(GlobalText(78), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
        return false;
    }
    const std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    if (slabs.empty()) {
        platform::ui::MsgBox(GlobalText(70), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
        return false;
    }
    // The record is found by name; SlabNo was only tested for zero. The result counts from 1,
    // hence the minus one when the vector is indexed.
    slabNo_ = structure::FindSlab(slabs, state::Project.SlabName);
    if (slabNo_ == 0) {
        platform::ui::MsgBox(GlobalText(69), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
        return false;
    }
    showSlab(slabs[static_cast<std::size_t>(slabNo_ - 1)]);
    return true;
}

void Cieldata::showSlab(const SlabRecord& stored)
{
    // The defaults go into a copy, so merely opening the form changes nothing in the file; they
    // are stored if the user saves.
    const SlabRecord s = structure::WithCrossRibDefaults(stored);
    description_->setText(platform::ToUnicode(s.Description));
    fillingDescription_->setText(platform::ToUnicode(s.FillingDescription));
    repetitions_->setNumber(s.Repetitions, true);
    loadFactor_->setNumber(s.LoadFactor, false);
    fields_.show(s);

    // The grades pass through SlabGradeOrDefault for the present calculation code. What the groups
    // show afterwards, not the number read from the file, is what save() writes.
    concrete_->showValue(structure::SlabGradeOrDefault(SlabMaterial::Concrete, s.ConcreteStrength, state::Settings.CalculationCode));
    // Of the steel strengths, index 1 belongs to the main bars and index 2 to the stirrups; this
    // form does not touch index 0.
    mainSteel_->showValue(structure::SlabGradeOrDefault(SlabMaterial::MainSteel, s.SteelStrengths[1], state::Settings.CalculationCode));
    stirrupSteel_->showValue(
        structure::SlabGradeOrDefault(SlabMaterial::StirrupSteel, s.SteelStrengths[2], state::Settings.CalculationCode));

    // Any stored value other than 2 selects type 1: a record with 0 shows type 1 and is saved with
    // 1.
    stirrupType_[s.RibStirrupType == 2 ? 2 : 1]->setChecked(true);
    // An exact comparison will do, because save() stores exactly 1 or 0.
    welded_->setChecked(s.MeshWelded == 1.0f);
    // Called directly because textChanged stays silent when the new numbers happen to equal the
    // old text.
    updateFlangeWidth();
}

// Works from the text as it stands, even half typed, without a range check; the check comes with
// save().
void Cieldata::updateFlangeWidth()
{
    const double bf = structure::FlangeWidth(platform::Val(platform::FromUnicode(blockW_->text())), platform::Val(platform::FromUnicode(ribB_->text())));
    flangeWidth_->setText(NumberText(bf, false));
}

// Checks and writes in one pass over a local copy of the record, so a refusal at any point leaves
// the file as it was. Returns true only after the record has been written.
bool Cieldata::save()
{
    if (platform::Trim(state::Project.SlabName).empty() || slabNo_ == 0) return false;
    // Empty boxes of the repetitions and the load factor take their usual values and show them.
    if (platform::Val(platform::FromUnicode(repetitions_->text())) == 0) repetitions_->setNumber(structure::DefaultSlabRepetitions, true);
    if (platform::Val(platform::FromUnicode(loadFactor_->text())) == 0) loadFactor_->setNumber(structure::DefaultSlabLoadFactor, false);

    // The slabs are read again, not taken from the time of loading, so the number and the rest of
    // the record are those now in the file.
    const std::vector<SlabRecord> slabs = structure::ReadSlabs(state::Project.Path);
    const int no = structure::FindSlab(slabs, state::Project.SlabName);
    if (no == 0) {
        platform::ui::MsgBox(GlobalText(69), platform::ui::OkOnly | platform::ui::Exclamation, ProgramTitle(), this);
        return false;
    }
    // Starting from the stored record keeps the members that have no box on this form.
    SlabRecord s = slabs[static_cast<std::size_t>(no - 1)];
    double v = 0;
    using structure::SlabFieldRange;
    // Reads one box into v, or points out the box with the limits it broke. v is shared, so it
    // must be used before the next read.
    const auto read = [&](NumberBox* b, const SlabFieldRange& r) {
        if (structure::forms::ReadBox(b, r.integer, r.minimum, r.maximum, v)) return true;
        structure::forms::RefuseBox(b, r.integer, r.minimum, r.maximum, this);
        return false;
    };
    if (!read(repetitions_, structure::SlabRepetitionsRange)) return false;
    // The range check comes first, which keeps the narrowing to 16 bits within limits.
    s.Repetitions = static_cast<int16_t>(v);
    if (!read(loadFactor_, structure::SlabLoadFactorRange)) return false;
    s.LoadFactor = static_cast<float>(v);
    // Each group writes its grade straight into s. When it has no valid value, the refusal goes to
    // its free entry box, with the range common to all grades.
    for (auto [g, out] : {std::pair{concrete_, &s.ConcreteStrength}, {mainSteel_, &s.SteelStrengths[1]},
                          {stirrupSteel_, &s.SteelStrengths[2]}}) {
        if (!g->value(*out)) {
            constexpr SlabFieldRange grade = structure::SlabGradeRange;
            structure::forms::RefuseBox(g->freeBox(), grade.integer, grade.minimum, grade.maximum, this);
            return false;
        }
    }
    // Stores the bound boxes of all the tabs, including those on tabs the user has not opened;
    // false ends the save before anything is written.
    if (!fields_.store(s, this)) return false;
    // Padded to 30 characters, the same limit that the entry box sets for typing.
    s.Description = platform::FixedWidth(platform::FromUnicode(description_->text()), 30);
    // Both this flag and Flag below are set on each save, whatever the record held before.
    s.FillingFlag = '1';
    s.FillingDescription = platform::FixedWidth(platform::FromUnicode(fillingDescription_->text()), 30);
    s.RibStirrupType = stirrupType_[1]->isChecked() ? 1 : 2;
    s.MeshWelded = welded_->isChecked() ? 1.0f : 0.0f;
    s.Flag = '1';
    // Written under the number found just now, not under slabNo_, which dates from loading.
    if (!structure::WriteSlab(state::Project.Path, no, s)) {
        platform::ui::MsgBox(MessageLine(1148), platform::ui::OkOnly | platform::ui::Critical, ProgramTitle(), this);
        return false;
    }
    // The shared copy is replaced after the write has succeeded, so a failed save does not leave
    // it ahead of the file.
    CurrentSlab = s;
    return true;
}

namespace {
// Shows the records of a reference table as rows and returns the live record chosen; nothing after a cancel or
// with an empty table (which is said).
std::optional<platform::Record> PickTableRecord(bool (*open)(int16_t&, const std::string&, int16_t&, int16_t&),
                                          const std::function<std::string(const platform::Record&, int)>& row,
                                          QWidget* parent)
{
    // All records come back, live or not, and each becomes one row so that the row picked is the
    // index of its record.
    const std::vector<platform::Record> recs = ReadTable(open);
    if (recs.empty()) {
        platform::ui::MsgBox(GlobalText(77), platform::ui::OkOnly, ProgramTitle(), parent);
        return std::nullopt;
    }
    QStringList rows;
    for (std::size_t i = 0; i < recs.size(); ++i)
        rows << platform::ToUnicode(row(recs[i], static_cast<int>(i) + 1));
    const int chosen = PickRow(rows, parent);
    // Nothing is returned for a cancel, for a row outside the table, which a replaced picker might
    // give, or for a record that is not live.
    if (chosen < 0 || chosen >= static_cast<int>(recs.size()) || !recs[static_cast<std::size_t>(chosen)].isLive())
        return std::nullopt;
    return recs[static_cast<std::size_t>(chosen)];
}
} // namespace

// Copies description, weight and the three block sizes from the chosen record. The rib width and
// Hc are not part of the table and keep their values.
void Cieldata::chooseFillingBlock()
{
    const auto r = PickTableRecord(
        &shell::OpenFillingFile,
        [](const platform::Record& r, int no) {
            // The row number comes first, so a record that is not live still shows as a numbered
            // line, though choosing it gives nothing.
            std::string row = platform::IntText(no) + " ";
            const tables::FillingRecord f = tables::FillingRecord::Decode(r);
            if (f.isLive())
                row += platform::FixedWidth(f.Description, tables::FillingRecord::DescriptionWidth) + " " + Column(f.Weight, 8) +
                       " " + Column(f.BlockWidth, 6) + " " + Column(f.BlockHeight, 6) + " " + Column(f.BlockLength, 6);
            return row;
        },
        this);
    // Without a choice the boxes keep what they held.
    if (!r) return;
    const tables::FillingRecord f = tables::FillingRecord::Decode(*r);
    fillingDescription_->setText(platform::ToUnicode(platform::FixedWidth(f.Description, tables::FillingRecord::DescriptionWidth)));
    weight_->setNumber(f.Weight, false);
    blockW_->setNumber(f.BlockWidth, false);
    blockH_->setNumber(f.BlockHeight, false);
    blockL_->setNumber(f.BlockLength, false);
}

// Fills the mesh boxes from the chosen record, except for the number of sheets, which belongs to
// the slab and not to the mesh.
void Cieldata::chooseMesh()
{
    const auto r = PickTableRecord(
        &shell::OpenNetIronFile,
        [](const platform::Record& r, int) {
            // Stays empty for a record that is not live; the blank line holds its place so the
            // rows below keep their index.
            std::string row;
            const tables::NetIronRecord m = tables::NetIronRecord::Decode(r);
            if (m.isLive())
                for (float v : {m.Diameter, m.SpacingX, m.SpacingY, m.SheetWidth, m.SheetLength, m.Welded})
                    row += " " + Column(v, 6);
            return row;
        },
        this);
    if (!r) return;
    const tables::NetIronRecord m = tables::NetIronRecord::Decode(*r);
    // The order must be that of boxes 1 to 5, diameter, both spacings, width and length; the loop
    // puts values[0] into mesh_[1], and mesh_[0] is left alone.
    const float values[] = {m.Diameter, m.SpacingX, m.SpacingY, m.SheetWidth, m.SheetLength};
    for (std::size_t i = 1; i <= 5; ++i) mesh_[i]->setNumber(values[i - 1], false);
    welded_->setChecked(m.Welded == 1.0f);
}

} // namespace structure::forms
