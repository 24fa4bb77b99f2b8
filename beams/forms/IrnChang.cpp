/*
 * Lets the user edit the reinforcement bars of one beam on a picture of its elevation: moving,
 * changing, reshaping, copying, removing and uniting them. Mouse clicks, keys and typed
 * coordinates all end in pointGiven, which runs the chosen mode as a small state machine on mode_
 * and stage_ (0 waits for a pick, 1 holds a picked bar). An edit goes to the bar file first;
 * redraw then reads the bars and the beam back and has BarPicture render them into a cached image,
 * over which drags and crosshairs are painted. Window and picture share view_, which render fits
 * to the widget and through which pointer positions become drawing coordinates. START has to
 * succeed before the window is shown, as Open arranges.
 */
#include "beams/forms/IrnChang.h"

#include "beams/BarDetailing.h"
#include "beams/BarUtils.h"
#include "drawing/DefaultAttributes.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/PainterSurface.h"
#include "drawing/RecordingSurface.h"
#include "drawing/GraphicsServices.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "drawing/Pens.h"
#include "sheets/EditorSettings.h"
#include "sheets/EditorState.h"
#include "BASEDLL/BaseCls.h"
#include "shell/forms/WindowState.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "shell/Prompts.h"
#include "structure/BeamStructures.h"
#include "shell/forms/Opndiams.h"
#include "FORMSDLL/FORMSClS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using shell::LoadFormPrompts;

namespace beams::forms {

using namespace beams;
using namespace beams::bareditor;

namespace {

// View works in twips on the picture side while Qt works in pixels, so each crossing between the
// two multiplies or divides by 15: a widget 800 pixels wide is 12000 twips.
constexpr int TwipsPerPixel = 15;
constexpr int EditorPromptStart = 111;   // EditorPrompts k = GRPUTIL line 110 + k
constexpr int EditorPromptCount = 210;
constexpr int NoBarLine = 442;           // GRPUTIL: no bar to pick
constexpr int UndoFullLine = 443;        // GRPUTIL: the undo list is full
constexpr int NotWrittenLine = 444;      // GRPUTIL: the bar file could not be written
constexpr int ModePromptLine = 444;      // GRPUTIL: mode k's pick prompt is line 444 + k
constexpr int UniteWithLine = 451, CopyToLine = 452, SectionLengthLine = 453; // GRPUTIL
constexpr int InitialLine = 454, QuantityLine = 455, DiamLine = 456, LengthLine = 457; // GRPUTIL: bar dialog

QString U(const std::string& s) { return platform::ToUnicode(s); }

// An index outside the loaded prompts gives an empty text, so a short or unloaded prompt table
// leaves a label blank instead of reading past the array.
std::string Global(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Global.size() ? state::Prompts.Global[static_cast<std::size_t>(k)]
                                                                         : std::string();
}
std::string Graphics(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < state::Prompts.Graphics.size()
               ? state::Prompts.Graphics[static_cast<std::size_t>(k)]
               : std::string();
}
// The loaded array is used from element 1, so even a single line needs a size of 2; anything
// shorter counts as no text.
std::string GrputilLine(int line)
{
    const state::PromptArray p = LoadFormPrompts("GRPUTIL", line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

// A table whose entries 1 to 255 are all zero is taken as not filled in. Pen 255, which render
// uses for the background, is then white and all other pens black, so the drawing stays visible.
// With a filled table the number is clamped, so pen 0 takes the colour of pen 1.
platform::Color PenColor(int n)
{
    bool table = false;
    for (int i = 1; i <= 255 && !table; ++i) table = drawing::PenColors[static_cast<std::size_t>(i)] != 0;
    if (!table) return n == 255 ? platform::RGB(255, 255, 255) : platform::RGB(0, 0, 0);
    return drawing::PenColors[static_cast<std::size_t>(std::clamp(n, 1, 255))];
}

// One non-zero value anywhere is enough for the drawing's own rows to be used. With all rows zero,
// DrawLabel would get a text size of 0 and draw nothing, so the factory rows step in. The table is
// static because a reference to it is returned.
const AttributeRows& Attributes()
{
    static drawing::AttributeTable factory;
    bool any = false;
    for (const auto& row : drawing::Drawing.attributes)
        for (float v : row) any = any || v != 0;
    if (any) return drawing::Drawing.attributes;
    drawing::FactoryDrawAttributes(factory);
    return factory;
}

// World (bar-drawing units) to the pixels of the picture widget.
class EditorMapping : public drawing::DeviceMapping {
public:
    EditorMapping(View v, int ox, int oy) : v_(v), ox_(ox), oy_(oy) {}
    QPointF worldToDevice(double x, double y) const override
    {
        // The position is rounded to a whole pixel before the scroll offset comes off, so
        // scrolling shifts the picture without changing how lines round. At 1507 twips and an
        // offset of 20 the result is round(100.47) - 20 = 80.
        View v = v_;
        return {std::round(v.xToPicture(static_cast<float>(x)) / TwipsPerPixel) - ox_,
                std::round(v.yToPicture(static_cast<float>(y)) / TwipsPerPixel) - oy_};
    }
    double worldLengthToDevice(double l) const override { return v_.lengthToPicture(static_cast<float>(l)) / TwipsPerPixel; }
    QPointF screenToDevice(double X, double Y) const override { return {X / TwipsPerPixel - ox_, Y / TwipsPerPixel - oy_}; }
    double screenLengthToDevice(double l) const override { return l / TwipsPerPixel; }

private:
    View v_;
    int ox_, oy_;
};

// The picture of a toolbar button: DRIVERS/BAREDIT/<key>.png of the program folder, else a text mark.
void SetToolPicture(QToolButton* b, const char* key, const QString& mark)
{
    const std::string file = platform::ResolvePath(state::Program.DriversPath() + "/BAREDIT/" + key + ".png");
    QPixmap pm;
    // A file that exists but cannot be loaded as a picture falls through to the text mark, just
    // like one that is absent.
    if (platform::FileExists(file) && pm.load(QString::fromStdString(file))) {
        b->setIcon(QIcon(pm));
        b->setIconSize(pm.size());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return;
    }
    b->setText(mark);
}

// The pointer of the picture while a point is awaited in pick modes 1 and 3: DRIVERS/CUR1.ico, else a cross.
QCursor PickCursor()
{
    const std::string file = platform::ResolvePath(state::Program.DriversPath() + "/CUR1.ico");
    QPixmap pm;
    // The hot spot is the middle of the picture: a 32 by 32 icon points with its pixel 16, 16.
    if (platform::FileExists(file) && pm.load(QString::fromStdString(file))) return QCursor(pm, pm.width() / 2, pm.height() / 2);
    return QCursor(Qt::CrossCursor);
}

// Text of the elevation in the vector font of slot 1 (the title in drawing::Fonts.defaultSlot), placed by its
// justification code from the character sizes of its attribute row.
void DrawLabel(drawing::DrawSurface& surface, const Label& l, const AttributeRows& at)
{
    // Columns 8 and 9 of the label's row hold the character width and height, both scaled by the
    // drawing's text factor. A size of zero or less means the label is left out.
    const float w = at[static_cast<std::size_t>(l.row)][8] * drawing::Drawing.textSizeFactor;
    const float h = at[static_cast<std::size_t>(l.row)][9] * drawing::Drawing.textSizeFactor;
    if (w <= 0 || h <= 0) return;
    const QPointF o = LabelOrigin(l.justification, l.x, l.y, l.rotation, l.text, w, h);
    const float x = static_cast<float>(o.x()), y = static_cast<float>(o.y());
    std::string font;
    // Row 15 is the title and follows the default font slot, raised to 1 if that is lower; labels
    // of other rows use slot 1.
    int16_t slot = static_cast<int16_t>(l.row == 15 ? std::max<int>(1, drawing::Fonts.defaultSlot) : 1);
    drawing::fonts::DrawShxText(l.text, x, y, font, h, w, l.rotation, 0, l.pen, 0, slot, 0.1f, &surface);
}

} // namespace

// ---- the one-bar dialog ----------------------------------------------------------------------------------

Irn_chg1::Irn_chg1(int fieldCount, const std::array<float, 4>& values, const std::array<std::string, 4>& labels,
                   const std::array<std::string, 4>& templates, QWidget* parent)
    : QDialog(parent), fields_(std::clamp(fieldCount, 3, 4))
{
    // The boxes stand in the order count, diameter, length, spacing, which values() and refusedBox
    // rely on. fields_ is 3 or 4, and with 3 there is no spacing box, so boxes_[3] must not be
    // touched.
    setObjectName(QStringLiteral("irn_chg1"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* grid = new QGridLayout(this);
    auto* initial = new QLabel(U(GrputilLine(InitialLine)), this);
    QFont uf = initial->font();
    uf.setUnderline(true);
    initial->setFont(uf);
    grid->addWidget(initial, 0, 2);
    // Each template is parsed with the kind of the one before it, so the fields have to be parsed
    // in order; the first starts from kind 1.
    int prevKind = 1;
    for (int i = 0; i < fields_; ++i) {
        templates_[static_cast<std::size_t>(i)] = ParseFieldTemplate(templates[static_cast<std::size_t>(i)], prevKind);
        const FieldTemplate& t = templates_[static_cast<std::size_t>(i)];
        prevKind = t.kind;
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Text1_%1").arg(i));
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(t.maxChars);
        e->setText(U(FixRightMargin(platform::Trim(Str(values[static_cast<std::size_t>(i)])), t.maxChars, t.decimals)));
        e->installEventFilter(this);
        boxes_[static_cast<std::size_t>(i)] = e;
        grid->addWidget(new QLabel(U(labels[static_cast<std::size_t>(i)]), this), i + 1, 0);
        grid->addWidget(e, i + 1, 1);
        // The third column keeps the value the dialog opened with, so the user can compare it with
        // what is typed beside it.
        grid->addWidget(new QLabel(U(Str(Val(e->text().toStdString()))), this), i + 1, 2);
        // Leaving a box only warns about a value outside its template's limits; the text stays as
        // typed. The refusal itself comes in pressOk through refusedBox.
        connect(e, &QLineEdit::editingFinished, this, [this, i] {
            const FieldTemplate& tt = templates_[static_cast<std::size_t>(i)];
            if (tt.kind != 1) return;
            const double v = Val(boxes_[static_cast<std::size_t>(i)]->text().toStdString());
            if (v < tt.minimum) platform::ui::MsgBox(U(Global(28) + Str(tt.minimum)), platform::ui::OkOnly, U(state::Program.Title), this);
            else if (v > tt.maximum) platform::ui::MsgBox(U(Global(29) + Str(tt.maximum)), platform::ui::OkOnly, U(state::Program.Title), this);
            if (i <= 1) updateArea();
        });
    }
    const int q0 = static_cast<int>(std::lrint(Val(boxes_[0]->text().toStdString())));
    const float d0 = static_cast<float>(Val(boxes_[1]->text().toStdString()));
    // The steel area at opening is the reference for the whole life of the dialog: diameterChanged
    // fits the count to it, not to the area last shown, so repeated diameter changes do not drift.
    // A count or diameter of 0 gives an area of 0.
    initialArea_ = (q0 != 0 && d0 != 0) ? CalcBarsArea(q0, d0) : 0.0f;
    grid->addWidget(new QLabel(U(Global(5)), this), 5, 0);
    area_ = new QLabel(this);
    area_->setObjectName(QStringLiteral("LBL4"));
    grid->addWidget(area_, 5, 1);
    grid->addWidget(new QLabel(U(AreaText(q0, d0)), this), 5, 2);
    // These two connections come after the boxes were filled, so the opening values do not trigger
    // a recalculation. A new diameter changes the count, whereas a new count changes only the area
    // shown.
    connect(boxes_[1], &QLineEdit::textChanged, this, [this] { diameterChanged(); });
    connect(boxes_[0], &QLineEdit::textChanged, this, [this] { updateArea(); });
    ok_ = new QPushButton(U(Global(35)), this);
    auto* cancel = new QPushButton(U(Global(36)), this);
    grid->addWidget(ok_, 6, 0);
    grid->addWidget(cancel, 6, 1);
    connect(ok_, &QPushButton::clicked, this, &Irn_chg1::pressOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No default button: Enter in a box (also the Enter that dismisses a limit message) must not press Cancel
    // and lose what was typed.
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    updateArea();
    // Cleared last: until then diameterChanged returns at once, so nothing done while the dialog
    // is built can alter the count.
    filling_ = false;
}

// Reads both boxes and writes only the label, so it can be called from the text signals of either
// box without setting off another change.
void Irn_chg1::updateArea()
{
    const int q = static_cast<int>(std::lrint(Val(boxes_[0]->text().toStdString())));
    const float d = static_cast<float>(Val(boxes_[1]->text().toStdString()));
    area_->setText(U(AreaText(q, d)));
}

// Keeps the steel area while the diameter changes by setting the count anew. For round bars, 4 of
// diameter 20 have the area of 4 x 400 / 256 = 6.25 bars of diameter 16; CountKeptToArea turns
// such a ratio into the count to show.
void Irn_chg1::diameterChanged()
{
    if (filling_) return;
    const float d = static_cast<float>(Val(boxes_[1]->text().toStdString()));
    // A box emptied during typing reads as no diameter; the count is then left alone until a
    // positive value stands there.
    if (d > 0) {
        // Blocks the count box's textChanged, which would otherwise run updateArea here and once
        // more at the end.
        const QSignalBlocker b(boxes_[0]);
        boxes_[0]->setText(U(Str(CountKeptToArea(initialArea_, d))));
    }
    updateArea();
}

// Gives the boxes overtype behaviour. replace_ is false when a box gains focus, and the first
// character typed then clears the old value before it is tested; later characters add to the text.
// With 12 in the box, typing 5 and then 0 gives 50, not 1250. Returning true swallows the event,
// false lets the box handle it.
bool Irn_chg1::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < fields_; ++i) {
        if (o != boxes_[static_cast<std::size_t>(i)]) continue;
        if (e->type() == QEvent::FocusIn) replace_[static_cast<std::size_t>(i)] = false;
        if (e->type() == QEvent::MouseButtonDblClick) {
            // The count box acts as after Enter; the diameter box offers the bar catalogue.
            if (i == 0) updateArea();
            if (i == 1) pickDiameter();
            // For count and diameter the double click is swallowed, so the box does not also
            // select text; length and spacing keep the usual behaviour.
            return i <= 1;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.isEmpty() || t[0].unicode() >= 128) return false;   // moves and editing keys
        const char c = static_cast<char>(t[0].unicode());
        // Enter, Backspace, Ctrl+C and Ctrl+V work on the value as it stands. Setting replace_
        // makes the next character continue that value instead of clearing it.
        if (c == 13 || c == 8 || c == 3 || c == 22) {
            replace_[static_cast<std::size_t>(i)] = true;
            return false;
        }
        QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
        if (!replace_[static_cast<std::size_t>(i)]) {
            box->clear();
            replace_[static_cast<std::size_t>(i)] = true;
        }
        // The template judges the text before the key together with the new character. A refused
        // key is swallowed here, but a value cleared just above stays cleared.
        return !KeyAccepted(platform::Trim(box->text().toStdString()), c, templates_[static_cast<std::size_t>(i)]);
    }
    return QDialog::eventFilter(o, e);
}

void Irn_chg1::pickDiameter()
{
    float current = static_cast<float>(Val(boxes_[1]->text().toStdString()));
    // An empty or zero diameter opens the choice at 8.
    if (current == 0) current = 8;
    const shell::forms::BarDiameterChoice c = shell::forms::PickBarDiameter(current, this, boxes_[1]);
    if (!c.accepted) return;
    boxes_[1]->setText(U(Str(c.diameter)));   // the count follows, kept to the initial area
}

// With three fields the fourth value stays 0, which is not a spacing to store; callers take the
// bar's own BarSpacing in that case.
std::array<float, 4> Irn_chg1::values() const
{
    std::array<float, 4> v{};
    for (int i = 0; i < fields_; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(Val(boxes_[static_cast<std::size_t>(i)]->text().toStdString()));
    return v;
}

// Checks the boxes from first to last and returns the index of the first refused one with its
// message in why, or -1 when all pass. Only after the single values pass does OneBarOkAllowed
// judge them together, and its refusal is reported on the count box.
int Irn_chg1::refusedBox(std::string& why) const
{
    const auto v = values();
    // What no bar can have, whatever a template allows: fewer than 1 bar, under 2 mm, no length, no spacing.
    const std::array<double, 4> least = {1, 2, 0, 0};
    for (int i = 0; i < fields_; ++i) {
        const std::size_t j = static_cast<std::size_t>(i);
        const FieldTemplate& t = templates_[j];
        if (t.kind != 1) continue;
        const double x = v[j];
        // The stricter of the template minimum and the fixed least value counts, and the message
        // names that one. With a template minimum of 0.1, a diameter of 1.5 passes the template
        // but is refused here with the limit 2.
        if (x < t.minimum || (j < 2 && x < least[j])) {
            why = Global(28) + Str(std::max(t.minimum, least[j]));
            return i;
        }
        if (x > t.maximum) {
            why = Global(29) + Str(t.maximum);
            return i;
        }
        // Length and spacing must be above zero, not merely at the template minimum. The message
        // names at least 0.1, because a stated limit of 0 would itself be refused.
        if (j >= 2 && !(x > 0)) {
            why = Global(28) + Str(std::max(t.minimum, 0.1));
            return i;
        }
    }
    if (!OneBarOkAllowed(v[0], v[1], v[2], v[3], fields_)) {
        why = Global(28) + Str(1);
        return 0;
    }
    return -1;
}

void Irn_chg1::pressOk()
{
    std::string why;
    const int refused = refusedBox(why);
    if (refused >= 0) {
        platform::ui::MsgBox(U(why), platform::ui::OkOnly, U(state::Program.Title), this);
        QLineEdit* box = boxes_[static_cast<std::size_t>(refused)];
        box->setFocus();
        box->selectAll();
        // Set by hand because a box that already has the focus gets no FocusIn event from
        // setFocus, and it is that event which normally resets the flag.
        replace_[static_cast<std::size_t>(refused)] = false;   // the next key typed replaces the refused value
        return;
    }
    accept();
}

// ---- the picture -----------------------------------------------------------------------------------------

BarPicture::BarPicture(IrnChang* owner) : QWidget(owner), owner_(owner)
{
    // Mouse tracking delivers moves without a pressed button, which the drag, the crosshair and
    // the coordinate readout depend on. Strong focus lets the picture take the pointer keys after
    // a click or by Tab.
    setObjectName(QStringLiteral("MGRPPICBOX"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 200);
    setCursor(Qt::CrossCursor);
    pickCursor_ = PickCursor();
}

// Renders only when marked dirty or when the widget's size has changed, so repaints for pointer
// movement reuse the finished image.
QImage BarPicture::image()
{
    if (dirty_ || image_.size() != size()) render();
    return image_;
}

// Draws the whole elevation into image_. It also updates the owner: the picture size and scale in
// view_, elevation_ and the label memory. Converting a pointer position after a resize therefore
// relies on a render having run for the new size.
void BarPicture::render()
{
    dirty_ = false;
    IrnChang& w = *owner_;
    w.view_.x1 = 0;
    w.view_.y1 = 0;
    w.view_.x2 = static_cast<float>(width() * TwipsPerPixel);
    w.view_.y2 = static_cast<float>(height() * TwipsPerPixel);
    CalcFitScale(w.view_);
    // The mapping copies the view, so it has to be made after CalcFitScale has set the scale;
    // later changes to view_ do not reach it.
    auto mapping = std::make_shared<EditorMapping>(w.view_, offsetX, offsetY);
    drawing::PainterSurface surface(size(), mapping);
    surface.setBackColor(PenColor(255));
    surface.clear();
    const AttributeRows& at = Attributes();
    const View view = w.view_;
    w.elevation_ = DrawBeamIron(
        surface, w.beam_, w.bars_, at, PenColor, [&at, &surface](const Label& l) { DrawLabel(surface, l, at); },
        [view](float x, float y) {
            View v = view;
            return QPointF(v.xToPicture(x), v.yToPicture(y));
        },
        drawing::Fonts.defaultSlot, Global, &w.labelMemory_);
    // The picked bar in pen 2 until the next redraw.
    if (w.picked_.record > 0 && w.stage_ == 1) {
        drawing::Pen p;
        p.number = 2;
        p.color = PenColor(2);
        surface.setPen(p);
        std::vector<drawing::PointW> pts;
        for (int k = 1; k <= w.picked_.bar.PointCount; ++k) pts.push_back({w.picked_.bar.PointX(k), w.picked_.bar.PointY(k)});
        surface.polyline(pts);
    }
    image_ = surface.image();
}

// Lays the moving parts over the cached image: first the dragged bar, then the crosshair. None of
// them enters image_, so a pointer move needs just update() and leaves no traces to erase.
void BarPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image());
    IrnChang& w = *owner_;
    // The dragged bar of a move or copy follows the pointer's height, drawn with the NOT-XOR pen so that it
    // shows on any colour below.
    if (w.stepActive() && w.stage_ == 1 && (w.mode_ == 1 || w.mode_ == 4)) {
        // Save and restore confine the raster operation to the dragged bar; the crosshair below
        // would otherwise be drawn with it too.
        p.save();
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        QPolygonF poly;
        // Only y is shifted, by the distance the pointer has moved since the bar was picked. With
        // a start at 120 and the pointer at 150, each point is drawn 30 higher in drawing units
        // and its x stays.
        for (int k = 1; k <= w.picked_.bar.PointCount; ++k)
            poly << w.toWidget(w.picked_.bar.PointX(k), w.picked_.bar.PointY(k) + (w.dragY_ - w.dragStartY_));
        p.drawPolyline(poly);
        // The anchor: the bar's first point at the dragged height, a rubber line from where it started.
        const QPointF a0 = w.toWidget(w.picked_.bar.PointX(1), w.picked_.bar.PointY(1));
        const QPointF a = w.toWidget(static_cast<float>(w.dragAnchor().x()), static_cast<float>(w.dragAnchor().y()));
        p.drawLine(a0, a);
        p.drawRect(QRectF(a.x() - 3, a.y() - 3, 6, 6));
        p.restore();
    }
    // The crosshair while a step or the zoom waits for a point: a full crosshair in pick mode 1 (and the zoom),
    // the system cross in mode 2, an arrow of three strokes in mode 3.
    if ((w.stepActive() || w.zooming()) && pointer_.x() >= 0) {
        const int kind = w.zooming() ? 1 : w.pickMode_;
        if (kind == 2) setCursor(Qt::CrossCursor);
        else setCursor(pickCursor_);
        p.setPen(QPen(QColor(0, 0, 0), 1, kind == 1 ? Qt::DotLine : Qt::SolidLine));
        // The arrow is measured in units of 12 twips, which is 0.8 pixel, so its upright stroke of
        // 16 units is 12.8 pixels long.
        const double u = 12.0 / TwipsPerPixel;
        const QPointF c = pointer_;
        if (kind == 1) {
            p.drawLine(QPointF(0, c.y()), QPointF(width(), c.y()));
            p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), height()));
        } else if (kind == 3) {
            p.drawLine(c, c + QPointF(0, 16 * u));
            p.drawLine(c + QPointF(12 * u, 10 * u), c);
            p.drawLine(c + QPointF(10 * u, 24 * u), c);
        }
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

// Turns a click into drawing coordinates and a key code for pointGiven: left gives 32, Ctrl with
// left 17, right 13, other buttons 27, the same codes the keyboard path uses. The scroll offset is
// added before scaling: pixel 100 with an offset of 20 is 120 x 15 = 1800 twips.
void BarPicture::mousePressEvent(QMouseEvent* e)
{
    View v = owner_->view_;
    const float x = v.xFromPicture(static_cast<float>((e->position().x() + offsetX) * TwipsPerPixel));
    const float y = v.yFromPicture(static_cast<float>((e->position().y() + offsetY) * TwipsPerPixel));
    int key = 27;
    if (e->button() == Qt::LeftButton) key = (e->modifiers() & Qt::ControlModifier) ? 17 : 32;
    else if (e->button() == Qt::RightButton) key = 13;
    owner_->pointGiven(x, y, key);
}

void BarPicture::mouseMoveEvent(QMouseEvent* e)
{
    // Kept in widget pixels without the scroll offset, as paintEvent draws the crosshair directly
    // on the widget. The keyboard path moves this same position on.
    pointer_ = e->position().toPoint();
    View v = owner_->view_;
    owner_->pointerMoved(v.xFromPicture(static_cast<float>((e->position().x() + offsetX) * TwipsPerPixel)),
                         v.yFromPicture(static_cast<float>((e->position().y() + offsetY) * TwipsPerPixel)));
    update();
}

void BarPicture::keyPressEvent(QKeyEvent* e)
{
    View v = owner_->view_;
    auto world = [&](QPointF p, float& x, float& y) {
        x = v.xFromPicture(static_cast<float>((p.x() + offsetX) * TwipsPerPixel));
        y = v.yFromPicture(static_cast<float>((p.y() + offsetY) * TwipsPerPixel));
    };
    // Pointer keys move the pointer by keyStep_ twips (Insert toggles 100 and 1000); Space and Enter give the
    // point there, Esc ends.
    const double step = keyStep_ / TwipsPerPixel;
    QPointF d;
    switch (e->key()) {
    case Qt::Key_Escape: owner_->pointGiven(0, 0, 27); return;
    case Qt::Key_Insert: keyStep_ = keyStep_ == 100 ? 1000 : 100; return;
    case Qt::Key_Left: d = {-step, 0}; break;
    case Qt::Key_Right: d = {step, 0}; break;
    case Qt::Key_Up: d = {0, -step}; break;
    case Qt::Key_Down: d = {0, step}; break;
    case Qt::Key_Home: d = {-step, -step}; break;
    case Qt::Key_End: d = {-step, step}; break;
    case Qt::Key_PageUp: d = {step, -step}; break;
    case Qt::Key_PageDown: d = {step, step}; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        float x = 0, y = 0;
        world(pointer_, x, y);
        owner_->pointGiven(x, y, e->key() == Qt::Key_Space ? 32 : 13);
        return;
    }
    // Handed to the window so that stopping a step or a zoom is handled in one place, whichever of
    // the two has the focus.
    case Qt::Key_F2: owner_->keyPressEvent(e); return;
    default: QWidget::keyPressEvent(e); return;
    }
    // A negative x means that no pointer position is known yet, so the first pointer key starts
    // from the middle of the picture.
    if (pointer_.x() < 0) pointer_ = rect().center();
    pointer_ += d.toPoint();
    float x = 0, y = 0;
    world(pointer_, x, y);
    // The owner goes first: it sets the dragged height that the repaint then draws.
    owner_->pointerMoved(x, y);
    update();
}

// ---- the window ------------------------------------------------------------------------------------------

IrnChang::IrnChang(QWidget* parent) : QDialog(parent)
{
    // Builds the widgets and their connections only. Prompts, tooltips, the beam and its bars are
    // filled in by START, so the window is not usable before that call.
    setObjectName(QStringLiteral("irnchang"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    modes_ = new QComboBox(this);
    modes_->setObjectName(QStringLiteral("ModeOptions"));
    modes_->setMinimumWidth(160);
    bar->addWidget(modes_);
    // The key does double duty as object name and picture file name, and START reads the number
    // after its S to find the tooltip. Renaming a button therefore changes its picture and its
    // tooltip.
    auto tool = [&](const char* key, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(key));
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    snap_ = tool("S74", QStringLiteral("#"));
    snap_->setCheckable(true);
    aux_ = tool("S59", QStringLiteral("+"));
    aux_->setCheckable(true);
    auto* zoom = tool("S86", QStringLiteral("[ ]"));
    auto* p1 = tool("S8", QStringLiteral("."));
    auto* p2 = tool("S9", QStringLiteral(":"));
    auto* p3 = tool("S10", QStringLiteral("/"));
    undo_ = tool("S7", QStringLiteral("<"));
    undo_->setEnabled(false);
    auto* stop = tool("S40", QStringLiteral("x"));
    // The pictures: S86 shows the zoom-window picture.
    for (QToolButton* b : {snap_, aux_, zoom, p1, p2, p3, undo_, stop}) {
        const std::string key = b == zoom ? "ZOOMW" : b->objectName().toStdString();
        // The mark is taken off the button and handed over, so that the button ends up with either
        // its picture or its mark, not both.
        const QString mark = b->text();
        b->setText(QString());
        SetToolPicture(b, key.c_str(), mark);
    }
    for (int i = 0; i < 4; ++i) {
        const char* name = std::array<const char*, 4>{"LBX", "LBY", "LBL", "LBANG"}[static_cast<std::size_t>(i)];
        auto* caption = new QLabel(this);
        caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
        coordCaptions_[static_cast<std::size_t>(i)] = caption;
        bar->addWidget(caption);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(90);
        e->setMinimumWidth(64);   // room for a coordinate beside its caption
        caption->setBuddy(e);
        coords_[static_cast<std::size_t>(i)] = e;
        bar->addWidget(e);
        // Enter in the first two boxes gives a point by X and Y, in the last two by length and
        // angle.
        connect(e, &QLineEdit::returnPressed, this, [this, i] { typedPoint(i >= 2); });
    }
    bar->addStretch();
    top->addLayout(bar);
    auto* middle = new QGridLayout;
    picture_ = new BarPicture(this);
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    vscroll_ = new QScrollBar(Qt::Vertical, this);
    middle->addWidget(picture_, 0, 0);
    middle->addWidget(vscroll_, 0, 1);
    middle->addWidget(hscroll_, 1, 0);
    top->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lin1_ = new QLabel(this);
    lin1_->setObjectName(QStringLiteral("LIN1"));
    lin2_ = new QLabel(this);
    lin2_->setObjectName(QStringLiteral("LIN2"));
    for (QLabel* l : {lin1_, lin2_}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        lines->addWidget(l);
    }
    bottom->addLayout(lines, 1);
    back_ = new QPushButton(this);
    back_->setObjectName(QStringLiteral("gotostrucdsgn"));
    toShear_ = new QPushButton(this);
    toShear_->setObjectName(QStringLiteral("SSCommand1"));
    bottom->addWidget(back_);
    bottom->addWidget(toShear_);
    top->addLayout(bottom);

    // The activated signal comes only from the user, so setCurrentIndex in chooseMode does not
    // call back here. It also comes when the current entry is chosen again, which restarts that
    // mode. List index 0 is mode 1.
    connect(modes_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { chooseMode(i + 1); });
    connect(back_, &QPushButton::clicked, this, &IrnChang::leaveBack);
    connect(toShear_, &QPushButton::clicked, this, &IrnChang::leaveToShear);
    connect(undo_, &QToolButton::clicked, this, &IrnChang::undoLast);
    connect(stop, &QToolButton::clicked, this, &IrnChang::stopButton);
    // The click has already toggled the checkable button; this sets it back, so the button goes on
    // showing the project's setting.
    connect(aux_, &QToolButton::clicked, this, [this] { aux_->setChecked(auxToggle_); });
    connect(p1, &QToolButton::clicked, this, [this] { pickMode_ = 1; });
    connect(p2, &QToolButton::clicked, this, [this] { pickMode_ = 2; });
    connect(p3, &QToolButton::clicked, this, [this] { pickMode_ = 3; });
    connect(zoom, &QToolButton::clicked, this, &IrnChang::startZoomWindow);
    // One scroll unit is half a pixel, so a value of 300 shifts the picture by 150 pixels. The
    // offset is part of the mapping used for the cached image, which is why the image has to be
    // rendered again and not merely repainted.
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int v) {
        picture_->offsetX = v / 2;
        picture_->invalidate();
    });
    connect(vscroll_, &QScrollBar::valueChanged, this, [this](int v) {
        picture_->offsetY = v / 2;
        picture_->invalidate();
    });
}

IrnChang::~IrnChang()
{
    // Closes the vector fonts only if START of this window loaded them.
    if (fontsOpened_) drawing::fonts::CloseVectorFonts();
}

std::string IrnChang::editorPrompt(int k) const
{
    return k >= 1 && static_cast<std::size_t>(k) < prompts_.size() ? prompts_[static_cast<std::size_t>(k)] : std::string();
}

// Loads the texts, the snap settings, the beam and its bars, and sets the opening view. Returns
// false when no slab or beam is named or the beam cannot be read, and the window must then not be
// run. A bar file that cannot be read is no failure: the beam opens without bars.
bool IrnChang::START()
{
    goToShear_ = false;
    if (!fontsOpened_ && drawing::fonts::LoadVectorFonts()) fontsOpened_ = true;
    prompts_ = LoadFormPrompts("GRPUTIL", EditorPromptStart, EditorPromptCount);
    setWindowTitle(U(editorPrompt(168)));
    modes_->clear();
    // The six entries must stay in this order, because list index plus 1 is used as the mode
    // number throughout.
    for (int k = 169; k <= 174; ++k) modes_->addItem(U(editorPrompt(k)));
    back_->setText(U(editorPrompt(166)));
    toShear_->setText(U(editorPrompt(167)));
    for (int i = 0; i < 4; ++i) {
        coords_[static_cast<std::size_t>(i)]->setToolTip(U(editorPrompt(203 + i)));
        coordCaptions_[static_cast<std::size_t>(i)]->setText(U(platform::Trim(editorPrompt(203 + i))));
    }
    // ToolPrompts: element n (GRPUTIL line n + 1) is the tooltip of button "S" followed by n.
    const state::PromptArray tools = LoadFormPrompts("GRPUTIL", 2, 100);
    for (QToolButton* b : findChildren<QToolButton*>()) {
        const QString key = b->objectName();
        bool number = false;
        // A name such as S74 gives 74. Names without a number after the S leave the flag false and
        // get no tooltip.
        const int n = key.startsWith(QLatin1Char('S')) ? key.mid(1).toInt(&number) : 0;
        if (number && n >= 1 && static_cast<std::size_t>(n) < tools.size()) b->setToolTip(U(tools[static_cast<std::size_t>(n)]));
    }
    // The project's snap toggle and grid (cm; 200 by 200 at 0 degrees unless Snap.DAT says otherwise).
    drawing::ReadProjSet();
    snap_->setChecked(drawing::ProjSet.snapToggle == 1);
    auxToggle_ = drawing::ProjSet.toggleS59 == 1;
    aux_->setChecked(auxToggle_);
    stopRequest_ = 0;
    areaWarning_.clear();
    // Set before the call so that these values stand wherever ReadSnapSettings does not replace
    // them.
    snapX_ = snapY_ = 200;
    snapAngle_ = 0;
    int16_t found = 0;
    sheets::ReadSnapSettings(state::Project.Path, found, snapX_, snapY_, snapAngle_);
    if (drawing::Fonts.slotNames[1].empty()) {
        drawing::Fonts.slotNames[1] = "QEZFONT";
        drawing::Fonts.slotNames[2] = "NASEK1";
        drawing::Fonts.slotNames[3] = "COMPLEX";
    }
    if (platform::Trim(state::Project.SlabName).empty() || platform::Trim(state::Project.BeamName).empty()) return false;
    beamRecordNo_ = structure::FindStructure(state::Project.Path, state::Project.SlabNo, state::Project.BeamName);
    if (beamRecordNo_ < 1 || !structure::ReadStructure(state::Project.Path, state::Project.SlabNo, beamRecordNo_, beam_)) return false;
    structure::CurrentBeam = beam_;
    spanCount_ = beam_.spanCount();
    if (!ReadBarFile(bars_)) bars_.clear();
    // The whole beam with a fifth of its width and height around it.
    elevation_ = ElevationLayout(beam_);
    float x0 = 1, y0 = 0, x1 = elevation_.width, y1 = elevation_.height + 1;
    // A beam without width would give an empty window; it gets 10 units instead, so with x0 at 1
    // the right edge is 11.
    if (x1 <= x0) x1 = x0 + 10;
    ReduceFromZoom(0.2f, x0, y0, x1, y1);
    // The opening window is kept in fullWindow_ as well, so that a right click during a zoom can
    // bring it back.
    view_.xmin = fullWindow_[0] = x0;
    view_.ymin = fullWindow_[1] = y0;
    view_.xmax = fullWindow_[2] = x1;
    view_.ymax = fullWindow_[3] = y1;
    hscroll_->setRange(0, ScrollMaximum(static_cast<float>(picture_->width() * TwipsPerPixel)) / 2);
    vscroll_->setRange(0, 32767);
    lin1_->setText(U(Graphics(21)));
    lin2_->clear();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // The work area less the window's frame (16 x 40 allowed for its borders and title bar).
        resize(std::max(800, r.width() - 16), std::max(560, r.height() - 40));
    }
    picture_->invalidate();
    checkAreas();
    return true;
}

void IrnChang::checkAreas()
{
    // A beam the detailing refused, and spans and joints whose provided steel is below the required steel, in a
    // box each time the list changes.
    std::string warning = RefusedNotice(beam_, bars_);
    if (const std::string area = AreaWarning(beam_); !area.empty()) warning += (warning.empty() ? "" : "\n") + area;
    if (warning == areaWarning_) return;
    // Remembered even when empty: an edit that changes nothing in the warnings opens no box, while
    // a warning that was cured and comes back is shown again.
    areaWarning_ = warning;
    if (!warning.empty()) platform::ui::MsgBox(U(warning), platform::ui::OkOnly, U(state::Program.Title), this);
}

// The first point of the picked bar at its dragged height; x is the bar's own, since a drag
// changes height only. Without a picked bar the result is 0, 0.
QPointF IrnChang::dragAnchor() const
{
    if (picked_.record == 0 || picked_.bar.PointCount < 1) return {};
    return {picked_.bar.PointX(1), picked_.bar.PointY(1) + (dragY_ - dragStartY_)};
}

void IrnChang::stopButton()
{
    if (stepActive() || zooming()) {
        // A point is awaited: the step (or the zoom) ends as by Esc; the window stays.
        zoomStage_ = 0;
        endStep();
        return;
    }
    // Idle, the button only leaves a request, which chooseMode clears when the next step starts.
    stopRequest_ = 2;
}

void IrnChang::GetWorkingFontName(int /*chfont*/, const std::array<std::string, 16>& names, int& wfont, int& erri)
{
    erri = 0;
    // Element 0 stays blank because the list is read from 1. Blank names are skipped, so wfont is
    // a position among the remaining names: with only names 1 and 3 filled, name 3 is position 2.
    state::PromptArray list(1);
    for (int i = 1; i <= 15; ++i)
        if (!names[static_cast<std::size_t>(i)].empty()) list.push_back(names[static_cast<std::size_t>(i)]);
    int16_t n = static_cast<int16_t>(list.size() - 1);
    if (n == 0) {
        wfont = 0;
        return;
    }
    if (!shell::forms::MainWindowState.Forms) return;
    int16_t answer = 0, position = static_cast<int16_t>(std::clamp(wfont, 1, static_cast<int>(n)));
    std::string title = Graphics(28);
    state::PromptArray heading(4);
    shell::forms::MainWindowState.Forms->CLS_GRP_UT07(answer, position, n, title, heading, list, state::Prompts.Global);
    // An answer of 27 leaves the caller's font as it was.
    if (answer != 27) wfont = position;
}

// Runs the window modally and returns true only if it was left by the shear design button; false
// covers both the other ways out and a beam that could not be opened.
bool IrnChang::Open(QWidget* parent)
{
    IrnChang form(parent);
    if (!form.START()) return false;
    form.exec();
    return form.GoToShearDesign();
}

// The way back from the pointer conversion in mousePressEvent. Unlike EditorMapping it does not
// round, so overlays may lie a fraction of a pixel beside the rendered bar.
QPointF IrnChang::toWidget(float x, float y) const
{
    View v = view_;
    return {v.xToPicture(x) / TwipsPerPixel - picture_->offsetX, v.yToPicture(y) / TwipsPerPixel - picture_->offsetY};
}

// Reads the files again instead of patching the lists in memory, so the picture shows what was
// really stored. If the beam cannot be read the previous one is kept, whereas unreadable bars
// leave an empty list.
void IrnChang::redraw()
{
    if (!ReadBarFile(bars_)) bars_.clear();
    structure::BeamRecord b;
    if (structure::ReadStructure(state::Project.Path, state::Project.SlabNo, beamRecordNo_, b)) beam_ = b;
    picture_->invalidate();
    checkAreas();
}

void IrnChang::message(const std::string& text) { lin2_->setText(U(text)); }

// After a failed write the bars are read back, so the picture does not show an edit that was not
// stored.
void IrnChang::failed()
{
    platform::ui::MsgBox(U(GrputilLine(NotWrittenLine)), platform::ui::OkOnly, U(state::Program.Title), this);
    redraw();
}

void IrnChang::prompt()
{
    if (mode_ == 6 && stage_ == 1) lin1_->setText(U(GrputilLine(UniteWithLine)));
    else if ((mode_ == 1 || mode_ == 4) && stage_ == 1) lin1_->setText(U(GrputilLine(CopyToLine)));
    else if (mode_ >= 1 && mode_ <= 6) lin1_->setText(U(GrputilLine(ModePromptLine + mode_)));
    else lin1_->clear();
    undo_->setEnabled(mode_ == 5);
}

// Starts a mode from a clean state, whatever was waiting before. The mode then stays active after
// each finished edit, so that bar after bar can be picked until the step is ended.
void IrnChang::chooseMode(int mode)
{
    if (mode < 1 || mode > 6) return;
    if (stepActive()) stopRequest_ = 1;   // the waiting step is cancelled; the chosen mode runs in its place
    endStep();
    stopRequest_ = 0;                     // a new step starts with no stop asked
    mode_ = mode;
    stage_ = 0;
    pickMode_ = 3;
    // Undo reaches only the removals made since the mode was chosen; choosing it again forgets the
    // earlier ones.
    undoStack_ = UndoStack();
    modes_->setCurrentIndex(mode - 1);
    lin2_->clear();
    // A bar file without a bar to pick ends the step at once, with a message.
    if (!std::any_of(bars_.begin(), bars_.end(), [](const BarRecord& b) { return b.isLive() && b.Origin == OriginDetailing; })) {
        // At least one live bar that comes from the detailing is needed; without one no step is
        // left waiting and the picture ignores points.
        mode_ = 0;
        lin1_->setText(U(Graphics(21)));
        message(GrputilLine(NoBarLine));
        return;
    }
    prompt();
    // Gives the picture the keyboard, so that pointer keys, Space and Esc work without clicking it
    // first.
    picture_->setFocus();
}

void IrnChang::endStep()
{
    // Read before the stage is reset: only a highlighted bar is part of the cached image and calls
    // for a new rendering. Otherwise a repaint is enough to remove the crosshair.
    const bool highlighted = stage_ == 1;
    mode_ = 0;
    stage_ = 0;
    picked_ = Pick();
    undo_->setEnabled(false);
    for (QLineEdit* e : coords_) e->clear();
    lin1_->setText(U(Graphics(21)));
    if (highlighted) picture_->invalidate();
    picture_->update();
}

void IrnChang::pointerMoved(float x, float y)
{
    if (!stepActive() && !zooming()) return;
    const bool band = stage_ == 1 && (mode_ == 1 || mode_ == 4);
    if (band) {
        // The bar follows from its first point: the readout shows that anchor, its base the anchor's start.
        dragY_ = y;
        const QPointF a = dragAnchor();
        x = static_cast<float>(a.x());
        y = static_cast<float>(a.y());
    }
    // Length and angle are measured from lastX_, lastY_: the last point given or, during a drag,
    // the first point of the picked bar.
    const Readout r = PointReadout(x, y, band, lastX_, lastY_);
    coords_[0]->setText(U(r.x));
    coords_[1]->setText(U(r.y));
    coords_[2]->setText(U(r.length));
    coords_[3]->setText(U(r.angle));
}

// A typed point enters pointGiven with the code of a left click, so it is snapped and handled like
// one. For length and angle the typed X and Y are overwritten by the point measured from lastX_,
// lastY_.
void IrnChang::typedPoint(bool lengthAngle)
{
    if (!stepActive() && !zooming()) return;
    // Typed X and Y are read in the editor's units (those of the readout) whether or not a point was awaited.
    float x = static_cast<float>(Val(coords_[0]->text().toStdString()));
    float y = static_cast<float>(Val(coords_[1]->text().toStdString()));
    if (lengthAngle)
        PointFromLengthAngle(lastX_, lastY_, static_cast<float>(Val(coords_[2]->text().toStdString())),
                             static_cast<float>(Val(coords_[3]->text().toStdString())), x, y);
    pointGiven(x, y, 32);
}

void IrnChang::pick(float x, float y)
{
    picked_ = GetNearestIron(bars_, pickMode_, x, y);
}

void IrnChang::startZoomWindow()
{
    // mode_ and stage_ are left alone, so a step that was waiting goes on once the zoom is done.
    zoomStage_ = 1;
    lin1_->setText(U(Graphics(9)));
    picture_->setFocus();
}

void IrnChang::snapPoint(float& x, float& y) const
{
    // The grid is laid in cm from the view window's first corner; a spacing of 0 or less does not snap.
    if (!snap_->isChecked() || !(snapX_ > 0) || !(snapY_ > 0)) return;
    // Converts the spacing to drawing units. With a spacing of 200 and a scale of 50 the grid step
    // is 4, and a point 9.5 units from the corner goes to round(2.375) x 4 = 8 units.
    const float gx = snapX_ / elevation_.hScale, gy = snapY_ / elevation_.vScale;
    if (state::Program.Geometry) {
        state::Program.Geometry->SNAP(x, y, view_.xmin, view_.ymin, gx, gy, snapAngle_);
    } else {
        x = view_.xmin + std::round((x - view_.xmin) / gx) * gx;
        y = view_.ymin + std::round((y - view_.ymin) / gy) * gy;
    }
}

// Takes every point and key. The code 32 gives a point, 13 does too but means the full view during
// a zoom, 27 goes back or ends, and 17 gives nothing. A zoom is served first; then a drop of a
// dragged bar; what remains is a pick for the current mode. Without a zoom or an active step the
// call does nothing.
void IrnChang::pointGiven(float x, float y, int key)
{
    if (key == 32 || key == 13) snapPoint(x, y);
    if (zoomStage_ > 0) {
        // The zoom window runs over any waiting step, which then goes on.
        if (key == 27 || key == 13) {
            // Enter or a right click ends the zoom with the full window and no scrolling; Esc ends
            // it with the view as it was.
            if (key == 13) {
                view_.xmin = fullWindow_[0];
                view_.ymin = fullWindow_[1];
                view_.xmax = fullWindow_[2];
                view_.ymax = fullWindow_[3];
                hscroll_->setValue(0);
                vscroll_->setValue(0);
            }
            zoomStage_ = 0;
        } else if (key == 32 && zoomStage_ == 1) {
            // The first corner becomes the base of the length and angle readout while the second
            // one is awaited.
            lastX_ = x;
            lastY_ = y;
            zoomX_ = x;
            zoomY_ = y;
            zoomStage_ = 2;
            return;
        } else if (key == 32) {
            float a, b, c, d;
            if (!ZoomCorners(zoomX_, zoomY_, x, y, a, b, c, d)) {
                zoomStage_ = 1;   // corners too close or in one line: pick again
                return;
            }
            view_.xmin = a;
            view_.ymin = b;
            view_.xmax = c;
            view_.ymax = d;
            zoomStage_ = 0;
        } else {
            return;
        }
        lin1_->setText(U(Graphics(21)));
        // Puts back the prompt of the step the zoom interrupted.
        if (stepActive()) prompt();
        picture_->invalidate();
        return;
    }
    if (!stepActive()) return;
    if (key == 27) {
        // Esc: the drag or the second pick is dropped; otherwise the step ends.
        if (stage_ == 1) {
            // The mode stays, so a first Esc goes back to picking a bar and a second one ends the
            // step.
            stage_ = 0;
            picked_ = Pick();
            prompt();
            picture_->invalidate();
            return;
        }
        endStep();
        return;
    }
    if (key == 17) return;   // Ctrl + left: nothing given
    const float k = elevation_.hScale;
    if (stage_ == 1 && (mode_ == 1 || mode_ == 4)) {
        // The drop of a dragged bar: only its height changes.
        BarRecord bar = picked_.bar;
        // The shift is the pointer's travel since the pick, not its absolute height, so it does
        // not matter where on the bar the user took hold.
        ShiftBar(bar, y - dragStartY_);
        bool ok = true;
        if (mode_ == 1) {
            ok = WriteBarRecord(picked_.record, bar, beamRecordNo_, false);
        } else {
            // A copy is added as a new live record and the original remains untouched, whereas a
            // move rewrites the picked record.
            bar.Flag = '1';
            bar.Origin = OriginDetailing;
            long rec = 0;
            ok = AppendBarRecord(bar, rec, beamRecordNo_);
        }
        // The drag is dropped before the result is looked at, so that it ends after a failed write
        // as well.
        stage_ = 0;
        picked_ = Pick();
        if (!ok) return failed();
        redraw();
        prompt();
        return;
    }
    // The drag switched pickMode_ to 1; a move goes back to 3 for its next pick.
    if (mode_ == 1) pickMode_ = 3;
    pick(x, y);
    // Record 0 means that no bar was found; the step goes on waiting for another point.
    if (picked_.record == 0) {
        message(GrputilLine(NoBarLine));
        return;
    }
    lastX_ = x;
    lastY_ = y;
    switch (mode_) {
    case 1:
    case 4:
        stage_ = 1;
        dragStartY_ = dragY_ = y;
        lastX_ = picked_.bar.PointX(1);   // the base of the drag's rubber line: the bar's first point
        lastY_ = picked_.bar.PointY(1);
        pickMode_ = 1;                    // the drag shows the full crosshair; the copy's next picks keep it
        picture_->invalidate();
        prompt();
        break;
    case 2: {
        // Stage 1 makes render highlight the bar while the dialog is open.
        stage_ = 1;
        picture_->invalidate();
        const BarRecord& b = picked_.bar;
        // The spacing box is offered only for a bar that has a spacing; otherwise the bar's own
        // value is passed on unchanged.
        const int fields = b.BarSpacing > 0 ? 4 : 3;
        Irn_chg1 d(fields, {static_cast<float>(b.BarCount), b.BarDiameter, b.BarLength, b.BarSpacing},
                   {Global(72), Global(71), Global(6), Global(76)},
                   {"1,04.0,@1:1,@2:9999", "1,03.0,@1:2,@2:999", "1,05.1,@1:.1,@2:99999.9", "1,02.0,@1:5,@2:99"}, this);
        const bool accepted = d.exec() == QDialog::Accepted;
        stage_ = 0;
        if (accepted) {
            const auto v = d.values();
            if (!ChangeBarValues(picked_.record, static_cast<int>(std::lrint(v[0])), v[1], v[2],
                                 fields == 4 ? v[3] : b.BarSpacing, beamRecordNo_))
                return failed();
        }
        picked_ = Pick();
        redraw();
        break;
    }
    case 3: {
        if (SectionKeepsLength(picked_.bar, picked_.index)) return;
        BarRecord bar = picked_.bar;
        const int j = picked_.index;
        // The present length of the section between points j and j + 1, scaled by k and rounded
        // up, is offered as the default. With differences of 3 and 4 and a k of 50, the length
        // before rounding is 250.
        const float l0 = RoundedUpValue(k * std::sqrt(std::pow(bar.PointX(j + 1) - bar.PointX(j), 2.0f) +
                                                      std::pow(bar.PointY(j + 1) - bar.PointY(j), 2.0f)));
        for (;;) {
            bool ok = false;
            const QString typed = platform::ui::InputBox(U(GrputilLine(SectionLengthLine)), U(state::Program.Title),
                                               U(platform::Trim(Str(l0))), &ok, this);
            if (!ok) break;
            const float len = static_cast<float>(Val(typed.toStdString()));
            // A length of 0 asks again; Cancel is the way out without a change.
            if (len == 0) continue;
            // Works on a copy of the bar. If ChangeSectionLength declines, nothing is written and
            // the stored bar stays as it was.
            if (ChangeSectionLength(bar, j, len, k, spanCount_, static_cast<float>(state::Settings.RoundSteelLength)) &&
                !WriteBarRecord(picked_.record, bar, beamRecordNo_, true))
                return failed();
            break;
        }
        picked_ = Pick();
        redraw();
        break;
    }
    case 5:
        // The record is put on the undo list before its flag is changed. With a full list the bar
        // is therefore not removed, rather than removed beyond the reach of undo.
        if (!undoStack_.push(picked_.record)) {
            message(GrputilLine(UndoFullLine));
            return;
        }
        if (!SetBarFlag(picked_.record, '0', beamRecordNo_)) return failed();
        picked_ = Pick();
        redraw();
        break;
    case 6:
        if (stage_ == 0) {
            stage_ = 1;
            // The first bar is kept apart because the next pick overwrites picked_.
            firstPick_ = picked_;
            picture_->invalidate();
            prompt();
            break;
        } else {
            const BarRecord& a = firstPick_.bar;
            const BarRecord& b = picked_.bar;
            // Picking the first bar again is ignored and the step waits for a different one.
            if (picked_.record == firstPick_.record) return;
            // Two bars of class 2 in positions 3 to 6 can be united only within one span:
            // positions 3 and 5 in spans 1 and 2 are ignored, while in the same span they go on to
            // the dialog.
            if (a.BarClass == 2 && b.BarClass == 2 && a.Position >= 3 && a.Position <= 6 && b.Position >= 3 &&
                b.Position <= 6 && a.BarSpan != b.BarSpan)
                return;
            // The dialog proposes a count worked out from both bars, with the diameter, length and
            // spacing of the second.
            const int n = UniteCount(a.BarCount, a.BarDiameter, b.BarCount, b.BarDiameter);
            const int fields = b.BarSpacing > 0 ? 4 : 3;
            Irn_chg1 d(fields, {static_cast<float>(n), b.BarDiameter, b.BarLength, b.BarSpacing},
                       {GrputilLine(QuantityLine), GrputilLine(DiamLine), GrputilLine(LengthLine), Global(76)},
                       {"1,04.0,@1:1,@2:9999", "1,03.2,@1:.1,@2:999.99", "1,05.1,@1:.1,@2:99999.9", "1,02.0,@1:5,@2:99"},
                       this);
            // Cancel keeps the first bar and stage 1, so another second bar can be picked at once.
            if (d.exec() != QDialog::Accepted) {
                picture_->invalidate();
                return;
            }
            const auto v = d.values();
            if (!UniteBars(firstPick_.record, picked_.record, static_cast<int>(std::lrint(v[0])), v[1], v[2],
                           fields == 4 ? v[3] : b.BarSpacing, beamRecordNo_))
                return failed();
            stage_ = 0;
            picked_ = firstPick_ = Pick();
            redraw();
            prompt();
        }
        break;
    default: break;
    }
}

// Makes the bar given back by the undo list live again by setting its flag to 1, the reverse of
// the removal in mode 5. A record number of 0 means that the list is empty.
void IrnChang::undoLast()
{
    if (mode_ != 5) return;
    const long r = undoStack_.pop();
    if (r == 0) return;
    if (!SetBarFlag(r, '1', beamRecordNo_)) return failed();
    redraw();
}

// While a step waits, the button only ends that step; it takes a second press to leave the window.
void IrnChang::leaveBack()
{
    if (stepActive()) {
        endStep();
        return;
    }
    goToShear_ = false;
    accept();
}

void IrnChang::leaveToShear()
{
    if (stepActive()) {
        endStep();
        return;
    }
    goToShear_ = true;
    accept();
}

void IrnChang::closeEvent(QCloseEvent* e)
{
    // A step that waits for a point ends cleanly: what was written stays, nothing more is written.
    endStep();
    // Closing by the title bar counts as going back, so Open returns false.
    goToShear_ = false;
    QDialog::closeEvent(e);
}

void IrnChang::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // The coordinates are placeholders: with code 27 the point is neither snapped nor used for
        // a pick.
        if (stepActive() || zooming()) pointGiven(0, 0, 27);
        return;   // Esc never closes the window
    }
    if (e->key() == Qt::Key_F2) {
        // F2 asks to stop: a waiting step (or zoom) ends and nothing more runs; idle, the request is kept for
        // the next step to clear.
        stopRequest_ = 2;
        if (stepActive() || zooming()) {
            zoomStage_ = 0;
            endStep();
            stopRequest_ = 0;
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace beams::forms
