// GRP_UT10: the symbol picker. The library's names in a sorted list with a search box, a preview of the selected
// symbol drawn from its file, and the horizontal and vertical factors and the rotation as scroll bars and boxes.
// OK (a click, or Enter) returns the chosen name, its place in the sorted list and the three values; Cancel, Esc
// and the close box return nothing and leave the caller's values as they were.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/SymbolPreview.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Errors.h"
#include "platform/Text.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace formsdll::forms {

namespace {

// Red sits in the lowest byte and blue in the third: 255 is pure red, 16711680 (0xFF0000) pure
// blue.
QColor ColourOfLong(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Types 2 to 5 have their own pattern; any other number, 0 and 1 included, draws a solid line.
Qt::PenStyle StyleOfLineType(int16_t t)
{
    switch (t) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// The preview picture: primitives in twips, painted scaled to pixels.
class PreviewPicture : public QWidget {
public:
    // Qt leaves the old pixels in place for an opaque widget, so paintEvent must fill the
    // background first.
    explicit PreviewPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    // Public data that the dialog replaces directly; nothing is repainted until it also calls
    // update().
    std::vector<PreviewPrimitive> primitives;
    LongArray colours;   // pens 1..255
    // Pen numbers index the array directly, so slot 0 is not used. Pen 0, a negative pen or one
    // past the end is drawn black.
    QColor colourOf(int32_t pen) const
    {
        return pen >= 1 && pen < static_cast<int32_t>(colours.size()) ? ColourOfLong(colours[static_cast<std::size_t>(pen)])
                                                                    : QColor(Qt::black);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Pen 255 doubles as the background colour, so anything drawn with that pen cannot be
        // seen.
        p.fillRect(rect(), colourOf(255));
        p.setRenderHint(QPainter::Antialiasing, false);
        // Pixels per twip for each axis. At 15 twips a pixel, an x of 1500 lands on pixel 100.
        const double kx = width() / Tx(width()), ky = height() / Ty(height());
        auto at = [&](const PreviewPoint& q) { return QPointF(q.x * kx, q.y * ky); };
        for (const PreviewPrimitive& e : primitives) {
            // Kind 1 is a polyline, 2 a point and 3 a circle; other kinds draw nothing. Points
            // take a solid pen whatever their line type, and every outline is one pixel wide.
            p.setPen(QPen(colourOf(e.pen), 1, e.kind == 2 ? Qt::SolidLine : StyleOfLineType(e.lineType)));
            if (e.kind == 1) {
                QPolygonF line;
                // Polyline corners are rounded to whole twips before scaling; points and circle
                // centres are scaled as they are.
                for (const PreviewPoint& q : e.points) line << QPointF(std::round(q.x) * kx, std::round(q.y) * ky);
                p.drawPolyline(line);
            } else if (e.kind == 2) {
                // Kinds 2 and 3 read the first point without a check, so whoever builds such a
                // primitive must give it at least one.
                p.drawPoint(at(e.points[0]));
            } else if (e.kind == 3) {
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at(e.points[0]), e.radius * kx, e.radius * ky);
            }
        }
    }
};

// Lets the user pick a symbol and its factors. h_, v_ and r_ hold the values in force; bars and
// boxes are two views of them, and each handler updates the other side. The dialog starts from
// copies and the caller reads the results after runModal, so cancelling needs no undo.
class SymbolPickerDialog : public LegacyDialog {
public:
    SymbolPickerDialog(float ss3, float dxy, const std::vector<std::string>& names, const std::string& start,
                       float h, float v, float r, const LongArray& colours)
        : LegacyDialog("GRP_UT10"), ss3_(ss3), dxy_(dxy)
    {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        // Stays 0 unless choose() sets it to 1, so every way of closing without a choice leaves 0.
        Lib().DialogFlag = 0;
        if (!Lib().PickerCaption.empty()) setWindowTitle(Uni(platform::Trim(Lib().PickerCaption)));
        // The caption serves one opening only; clearing it keeps the next picker from showing an
        // old title.
        Lib().PickerCaption.clear();
        auto* panel = new QFrame(this);
        panel->setObjectName("PNL4");
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        placeTwips(panel, 90, 45, 3975, 3855);
        list_ = new QListWidget(panel);
        list_->setObjectName("List");
        placeTwips(list_, 135, 120, 1890, 1500);
        picture_ = new PreviewPicture(panel);
        picture_->setObjectName("PICBOX");
        picture_->colours = colours;
        placeTwips(picture_, 2130, 120, 1700, 1700);
        auto* find = new QLabel(LibraryText(1199, "Search"), panel);
        find->setObjectName("Lblfind");
        placeTwips(find, 75, 1785, 900, 270);
        search_ = new QLineEdit(panel);
        search_->setObjectName("Txtfind");
        search_->setMaxLength(7);
        placeTwips(search_, 1005, 1800, 1005, 270);
        // The captions of the horizontal and vertical factors and of the angle (GNRL 1200..1202).
        const char* labels[3] = {"H", "V", "R"};
        const char* bars[3] = {"Hsize", "Vsize", "RSIZE"};
        const char* boxes[3] = {"TXT1", "TXT2", "TXT3"};
        const double labelTops[3] = {2190, 2505, 2805}, barTops[3] = {2205, 2535, 2850}, boxTops[3] = {2220, 2520, 2820};
        for (int k = 0; k < 3; ++k) {
            auto* l = new QLabel(LibraryText(1200 + k, labels[k]), panel);
            l->setObjectName(QStringLiteral("LB%1").arg(k + 1));
            placeTwips(l, 150, labelTops[k], 300, 255);
            bar_[k] = new QScrollBar(Qt::Horizontal, panel);
            bar_[k]->setObjectName(QString::fromLatin1(bars[k]));
            // Bars hold whole numbers, so factors are kept in hundredths and the angle in tenths:
            // 1 to 3000 means 0.01 to 30, and 0 to 3600 means 0 to 360 degrees.
            bar_[k]->setRange(k == 2 ? 0 : 1, k == 2 ? 3600 : 3000);
            bar_[k]->setSingleStep(1);
            bar_[k]->setPageStep(1);
            placeTwips(bar_[k], 495, barTops[k], 2385, 210);
            box_[k] = new QLineEdit(panel);
            box_[k]->setObjectName(QString::fromLatin1(boxes[k]));
            box_[k]->setMaxLength(7);
            // Allows digits and dots but no minus sign. Text with several dots passes as well, so
            // the number is worked out only when the box is left.
            box_[k]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), box_[k]));
            placeTwips(box_[k], 3000, boxTops[k], 735, 270);
            l->setBuddy(box_[k]);
        }
        find->setBuddy(search_);
        ok_ = MakeButton(panel, "CMD_OK", Prompt(35), true);
        placeTwips(ok_, 825, 3285, 1000, 375);
        cancel_ = MakeButton(panel, "CMD_CNCL", Prompt(36));
        placeTwips(cancel_, 2040, 3285, 1000, 375);
        setCancelButton(cancel_);
        SetDialogFonts(this);
        resizeTwips(4125, 3990);
        moveTwips(1650, 1380);

        // The start values: a factor of 0 means 1, a negative angle counts by its size.
        // The bars round the factors to hundredths and the angle to tenths; a factor beyond the bar's 30 is kept
        // as given (the bar stands at its end).
        auto hundredths = [](float f) {
            return f > 30 ? f : std::max(static_cast<float>(std::lround(100 * f) / 100.0), 0.01f);
        };
        h_ = hundredths(h == 0 ? 1 : h);
        v_ = hundredths(v == 0 ? 1 : v);
        // -45.26 becomes 45.3.
        r_ = static_cast<float>(std::lround(10 * std::fabs(r)) / 10.0);
        busy_ = true;
        bar_[0]->setValue(static_cast<int>(std::lround(100 * std::min(h_, 30.0f))));
        bar_[1]->setValue(static_cast<int>(std::lround(100 * std::min(v_, 30.0f))));
        bar_[2]->setValue(static_cast<int>(std::lround(10 * r_)));
        showValue(0, h_);
        showValue(1, v_);
        showValue(2, r_);
        busy_ = false;
        // Connected only after the start values are in place. Otherwise setting a bar would run
        // barChanged, which would cut a factor above 30 down to the bar's end.
        for (int k = 0; k < 3; ++k)
            connect(bar_[k], &QScrollBar::valueChanged, this, [this, k](int value) { barChanged(k, value); });
        for (int k = 0; k < 3; ++k)
            connect(box_[k], &QLineEdit::editingFinished, this, [this, k] { boxLeft(k); });

        // The list is kept in name order without regard to case, as the user reads it.
        QStringList sorted;
        // names[0] is a filler, so the symbols start at index 1.
        for (std::size_t i = 1; i < names.size(); ++i) sorted << Uni(names[i]);
        // A stable sort keeps names that differ only in case in the caller's order. After it, a
        // row number no longer matches the caller's numbering.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        list_->addItems(sorted);
        const QString wanted = Uni(platform::Trim(start)).trimmed();
        // The first match wins, without regard to case or outer blanks. If nothing matches, no row
        // is selected and the first preview() picks the top one.
        for (int i = 0; i < list_->count() && !wanted.isEmpty(); ++i) {
            if (list_->item(i)->text().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
                list_->setCurrentRow(i);
                break;
            }
        }
        connect(list_, &QListWidget::currentRowChanged, this, [this](int) { preview(); });
        // A click on the row that is already current does not change the row, so this second
        // signal is what redraws the picture then.
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { preview(); });
        connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { searchFor(t); });
        connect(ok_, &QPushButton::clicked, this, [this] { choose(); });
        connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
        // preview() returns at once until this is set, so it has to come before the first call.
        loaded_ = true;
        preview();
    }

    // Ask this first: the factors and the angle are filled in even when the dialog was cancelled,
    // while name and position are set only by choose().
    bool chosen() const { return chosen_; }
    int position() const { return position_; }
    std::string name() const { return name_; }
    float h() const { return h_; }
    float v() const { return v_; }
    float r() const { return r_; }

protected:
    bool previewKey(QKeyEvent* e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (!enter) return false;
        // Enter in one of the three boxes takes its value and moves on, from H to V to R and back
        // to H, so it does not close the dialog from there.
        for (int k = 0; k < 3; ++k) {
            if (box_[k]->hasFocus()) {
                boxLeft(k);
                box_[(k + 1) % 3]->setFocus();
                box_[(k + 1) % 3]->selectAll();
                return true;
            }
        }
        // Enter on Cancel cancels; Enter anywhere else accepts, on the OK button too.
        if (cancel_->hasFocus()) reject();
        else choose();
        return true;
    }

private:
    void showValue(int k, float value)
    {
        // Seven significant digits hide the error of the float: 0.1f shows as 0.1 and not
        // 0.100000001, and 1.50 shows as 1.5.
        box_[k]->setText(QString::number(static_cast<double>(value), 'g', 7));
    }
    void barChanged(int k, int value)
    {
        // Lets boxLeft set a bar without its rounded value coming back over the typed one.
        if (busy_) return;
        if (k == 2) {
            // A bar at 455 means 45.5 degrees, and a factor bar at 250 means 2.5.
            r_ = static_cast<float>(value / 10.0);
            showValue(2, r_);
        } else {
            const float f = std::max(static_cast<float>(value / 100.0), 0.01f);
            (k == 0 ? h_ : v_) = f;
            showValue(k, f);
        }
        preview();
    }
    // Leaving a box takes its value: factors at least 0.01, the angle within 0..360.
    void boxLeft(int k)
    {
        if (busy_) return;
        const double typed = platform::Val(Bytes(box_[k]->text()));
        if (k == 2) {
            r_ = static_cast<float>(std::clamp(typed, 0.0, 360.0));
            const int want = static_cast<int>(std::lround(10 * r_));
            // busy_ stays clear here, so moving the bar runs barChanged, which rounds r_ to the
            // bar's tenths and redraws: typing 45.26 moves the bar to 453 and r_ becomes 45.3.
            if (bar_[2]->value() != want) bar_[2]->setValue(want);
            showValue(2, r_);
        } else {
            float& f = k == 0 ? h_ : v_;
            f = static_cast<float>(std::max(typed, 0.01));
            // A typed 45.678 stays in f while the bar stops at 3000. The seven characters a box
            // allows keep 100 * f below the limit of int, even for 9999999.
            const int want = std::clamp(static_cast<int>(std::lround(100 * f)), 1, 3000);
            // Without the guard, barChanged would replace the typed factor by the bar's value,
            // 45.678 by 30.
            busy_ = true;
            bar_[k]->setValue(want);
            busy_ = false;
            showValue(k, f);
            preview();
        }
    }
    // Selects the first name in list order that begins with the text. Empty text or no match
    // leaves the selection alone; a new row runs preview() through currentRowChanged.
    void searchFor(const QString& text)
    {
        const QString t = text.trimmed();
        if (list_->count() == 0 || t.isEmpty()) return;
        for (int i = 0; i < list_->count(); ++i) {
            if (list_->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
                list_->setCurrentRow(i);
                return;
            }
        }
    }
    // Rebuilds the picture from the selected symbol's file with the values in force. It runs at
    // every change of row, factor or angle and reads the file anew each time.
    void preview()
    {
        if (!loaded_) return;
        // Cleared before anything can fail, so a symbol without a file shows an empty picture and
        // not the one before it.
        picture_->primitives.clear();
        if (list_->currentRow() < 0 && list_->count() > 0) {
            // Selecting a row would otherwise signal currentRowChanged and call this method again
            // from within itself.
            list_->blockSignals(true);
            list_->setCurrentRow(0);
            list_->blockSignals(false);
        }
        QListWidgetItem* item = list_->currentItem();
        const std::string name = item ? platform::Trim(Bytes(item->text())) : std::string();
        const std::string folder = Lib().DialogSymbolsFolder;
        // The name is tested before it becomes part of a path; "BOLT" then leads to BOLT.Sym in
        // the symbols folder.
        if (!name.empty() && platform::IsUsableName(name, std::string::npos) && platform::FileExists(platform::JoinPath(folder, name + ".Sym"))) {
            int fileNo = 0, length = 0;
            long count = 0;
            OpenSymbolFile(fileNo, folder, name, length, count);
            std::vector<platform::Record> records;
            // Records are numbered from 1. All are held in memory and the file is closed before
            // the drawing is worked out, so no file stays open between previews.
            for (long n = 1; n <= count; ++n) records.push_back(platform::GetRecord(fileNo, n));
            platform::Close(fileNo);
            PreviewView view;
            view.ss3 = ss3_;
            view.dxy = dxy_;
            view.h = h_;
            view.v = v_;
            view.r = r_;
            picture_->primitives = SymbolPreview(records, view);
        }
        picture_->update();
    }
    void choose()
    {
        // A box that still has the focus may hold text not yet taken over; without this the typed
        // value would be lost.
        for (int k = 0; k < 3; ++k)
            if (box_[k]->hasFocus()) boxLeft(k);
        QListWidgetItem* item = list_->currentItem();
        // With an empty list there is nothing to choose, and the dialog stays open.
        if (!item) return;
        chosen_ = true;
        Lib().DialogFlag = 1;
        // Counts from 1 in the sorted list, not in the order of the caller's names.
        position_ = list_->currentRow() + 1;
        name_ = Bytes(item->text());
        accept();
    }

    float ss3_, dxy_;
    QListWidget* list_ = nullptr;
    PreviewPicture* picture_ = nullptr;
    QLineEdit* search_ = nullptr;
    std::array<QScrollBar*, 3> bar_{};
    std::array<QLineEdit*, 3> box_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // busy_ mutes the bar and box handlers, loaded_ holds back previews while the window is being
    // built, and chosen_ records that a symbol was accepted.
    bool busy_ = false, loaded_ = false, chosen_ = false;
    float h_ = 1, v_ = 1, r_ = 0;
    int position_ = 0;
    std::string name_;
};

} // namespace

// Copies the caller's data into the library and the dialog, runs the picker and hands back the
// result. BACKFLAG1 is set either way, to 1 after a choice and 0 otherwise; the other outputs
// change only after a choice.
void StartSymbolPicker(float& SS3, float& DXY, std::string& SYMDIR1, int16_t& BACKFLAG1, int16_t& GIPC91,
                       std::string& GC1, float& GSI11, float& GSI21, float& GROT1, float&, int16_t& NoItems1,
                       PromptArray& WLN1, SingleTable&, PromptArray& GLBGNRL1, LongArray& PenColor1)
{
    // The names the caller counts must be there; more pens than 255 or prompts than 120 are refused before any
    // window opens.
    RequireElement(UBound(WLN1), NoItems1);
    if (UBound(PenColor1) > 255) throw platform::RuntimeError(platform::ErrSubscript, "More than 255 pen colours");
    CopyPromptArray(GLBGNRL1, Lib().DialogPrompts);
    LongArray colours(256);
    // Slots keep their pen numbers, so 0 is skipped; a shorter array from the caller fills only
    // the slots it has.
    for (std::size_t i = 1; i < PenColor1.size() && i < colours.size(); ++i) colours[i] = PenColor1[i];
    // Must be set before the dialog is built, because its constructor already draws the first
    // preview from this folder.
    Lib().DialogSymbolsFolder = SYMDIR1;
    // Starts with one filler so that index i is the caller's item i; the dialog skips it.
    std::vector<std::string> names(1);
    for (int i = 1; i <= NoItems1; ++i) names.push_back(WLN1[static_cast<std::size_t>(i)]);
    SymbolPickerDialog d(SS3, DXY, names, GC1, GSI11, GSI21, GROT1, colours);
    d.runModal();
    BACKFLAG1 = d.chosen() ? 1 : 0;
    if (!d.chosen()) return;
    // Fits in 16 bits because the list holds no more than NoItems1 names, itself a 16-bit count.
    GIPC91 = static_cast<int16_t>(d.position());
    GC1 = d.name();
    GSI11 = d.h();
    GSI21 = d.v();
    GROT1 = d.r();
}

} // namespace formsdll::forms
