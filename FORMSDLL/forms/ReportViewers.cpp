// The report viewers: the column report viewer (tagged cells shown as columns under fixed head lines), the same
// viewer showing whole lines, and the plain 16 x 78 viewer.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/ReportLines.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Units.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <cmath>
#include <filesystem>
#include <optional>

namespace formsdll::forms {

namespace {

// The caption names the report shown: its file name, without the folder.
QString ViewerCaption(const std::string& report)
{
    // A path that ends in a separator has no file name part, so the whole text of report becomes
    // the title rather than an empty one.
    const std::string name = std::filesystem::path(platform::NativePath(report)).filename().string();
    return Uni(name.empty() ? report : name);
}

// Text in black or white, whichever stands out from the back colour.
QColor InkOn(const QColor& paper)
{
    // Weighted brightness from 0 to 255, split at 128: yellow (255, 255, 0) gives about 226 and
    // gets black ink, pure blue gives about 29 and gets white.
    const double luma = 0.299 * paper.red() + 0.587 * paper.green() + 0.114 * paper.blue();
    return luma >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

// Falls back to 1024 pixels when Qt reports no primary screen, so the viewers still get a width.
double ScreenWidthTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return Tx(s ? s->geometry().width() : 1024);
}

// An empty result marks a key that moves nothing; both previewKey methods test for it before they
// use the value.
std::optional<ViewerKey> NavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up: return ViewerKey::Up;
    case Qt::Key_Down: return ViewerKey::Down;
    case Qt::Key_PageUp: return ViewerKey::PageUp;
    case Qt::Key_PageDown: return ViewerKey::PageDown;
    case Qt::Key_Home: return ViewerKey::Home;
    case Qt::Key_End: return ViewerKey::End;
    case Qt::Key_Left: return ViewerKey::Left;
    case Qt::Key_Right: return ViewerKey::Right;
    default: return std::nullopt;
    }
}
// Home and End count as vertical too, so they go with the vertical bar like the line and page
// keys.
bool IsVertical(ViewerKey k) { return k != ViewerKey::Left && k != ViewerKey::Right; }

// The keys both viewers treat alike: Tab and Enter do nothing, Esc closes. True when the key was one of them.
bool CommonViewerKey(QKeyEvent* k, QDialog* viewer)
{
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
    if (k->key() != Qt::Key_Escape) return false;
    viewer->done(0);
    return true;
}

// A navigation key held with Alt, or with Shift and Ctrl together, only moves the focus (Right still moves).
bool MovesTheView(QKeyEvent* k, ViewerKey nav)
{
    const auto mods = k->modifiers();
    // Alt+Down and Ctrl+Shift+Down give false, Shift+Down or Ctrl+Down gives true, and Right gives
    // true whatever is held.
    const bool held = (mods & Qt::AltModifier) || ((mods & Qt::ShiftModifier) && (mods & Qt::ControlModifier));
    return !held || nav == ViewerKey::Right;
}

// Rows of text in a fixed-pitch font, drawn from a first row and a first column.
class TextPane : public QWidget {
public:
    TextPane(QWidget* parent, const QColor& ink, const QColor& paper) : QWidget(parent), ink_(ink), paper_(paper)
    {
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        // With this attribute Qt does not clear the widget before painting, so paintEvent has to
        // fill the whole rectangle itself or old text would remain.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setRows(std::vector<QString> rows) { rows_ = std::move(rows); update(); }
    // Both values count from 0. firstRow must not be negative, because paintEvent uses it directly
    // as an index into rows_.
    void setOrigin(long firstRow, long firstColumn)
    {
        firstRow_ = firstRow;
        firstColumn_ = firstColumn;
        update();
    }
    const std::vector<QString>& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), paper_);
        p.setFont(font());
        p.setPen(ink_);
        const QFontMetrics fm(font());
        const int h = fm.height();
        // Rows are drawn until one would start below the widget, so the last may be cut off: with
        // a height of 100 and rows of 16, seven are drawn, at 0 to 96. A row shorter than
        // firstColumn_ yields empty text.
        for (long r = firstRow_, y = 0; r < static_cast<long>(rows_.size()) && y < height(); ++r, y += h)
            p.drawText(0, static_cast<int>(y) + fm.ascent(), rows_[r].mid(static_cast<int>(firstColumn_)));
    }

private:
    QColor ink_, paper_;
    std::vector<QString> rows_;
    long firstRow_ = 0;
    long firstColumn_ = 0;
};

// Loads the whole report once into two panes and afterwards only shifts their origins. The body
// follows both bars, the head lines follow the horizontal one alone. Keys change view_ first and
// position() carries that to the bars; a bar moved directly writes its value back into view_, so
// both ways continue from the same place.
class ColumnViewerDialog : public LegacyDialog {
public:
    ColumnViewerDialog(bool cells, const std::string& folder, const std::string& report, int headLines, int top,
                       int available)
        : LegacyDialog(cells ? "FILASHWF" : "FILESHWF"), H_(std::max(headLines, 0))
    {
        setWindowTitle(ViewerCaption(report));
        setFont(LegacyFont("FIXEDSYS", 9, false));
        moveTwips(0, top);
        // The height never falls below 600 twips: an available height of 900 leaves 505 after the
        // deduction and is raised to 600.
        resizeTwips(ScreenWidthTwips(), std::max(available - 395, 600));
        const QFontMetrics fm(font());
        const double h = fm.height(), w = fm.horizontalAdvance('W');
        // Rounded to the nearest whole row, not down, so the last row counted may be partly
        // hidden: 600 pixels at 16 a row is 37.5 and counts as 38.
        const long R = std::lround(std::nearbyint(height() / h));
        const long C = std::lround(std::nearbyint(width() / w));
        head_ = new TextPane(this, Qt::black, Qt::white);
        head_->setObjectName("Picture3");
        body_ = new TextPane(this, Qt::black, Qt::white);
        body_->setObjectName("Picture2");
        head_->setFont(font());
        body_->setFont(font());
        // The bars are created after the panes because Qt stacks later children on top; the body
        // reaches the window's edges and would otherwise cover them.
        vbar_ = new QScrollBar(Qt::Vertical, this);
        vbar_->setObjectName("VScroll1");
        hbar_ = new QScrollBar(Qt::Horizontal, this);
        hbar_->setObjectName("HScroll1");
        vbar_->hide();
        hbar_->hide();

        // The copy stays open for the life of the dialog and is closed in the destructor.
        copy_ = CopyReportToLineFile(folder, report);
        view_.N = copy_.lineCount;
        view_.L = copy_.longestLine;
        view_.C = C;
        // One row fewer than fits below the head lines: 38 rows with 3 head lines give 34. A
        // report no longer than that sets P to its own line count, which also keeps the vertical
        // bar hidden.
        view_.P = H_ == 0 ? R - 1 : R - H_ - 1;
        if (view_.N <= view_.P) view_.P = view_.N;
        std::vector<QString> headRows, bodyRows;
        for (long i = 1; i <= view_.N; ++i) {
            // i counts report lines from 1 while the vector counts from 0. The first H_ lines go
            // to the head pane and the rest to the body, so row 0 of the body is report line H_ +
            // 1.
            const std::string& s = copy_.lines[i - 1];
            QString shown = Uni(cells ? CellsOfTaggedLine(s) : s);
            (i <= H_ ? headRows : bodyRows).push_back(shown);
        }
        // Capped at the rows that fit the window, so a large head count cannot make the head pane
        // taller than about the window itself.
        const int headHeight = static_cast<int>(std::min<long>(H_, R) * h);
        head_->setGeometry(0, 0, width(), headHeight);
        head_->setVisible(H_ > 0);
        body_->setGeometry(0, headHeight, width(), height() - headHeight);
        head_->setRows(std::move(headRows));
        body_->setRows(std::move(bodyRows));
        const int thick = Py(220);
        if (view_.L > view_.C) {
            hbar_->setGeometry(0, height() - thick, width() - static_cast<int>(w), thick);
            // The range runs two columns past the longest line's end: 132 characters in a window
            // of 100 columns give 0 to 34.
            hbar_->setRange(0, static_cast<int>(view_.L - view_.C + 2));
            hbar_->setSingleStep(10);
            hbar_->setPageStep(static_cast<int>(view_.C));
            hbar_->show();
        }
        // The bar is shown when body lines lie below the page (without head lines: N >= R).
        if (view_.N - H_ > view_.P) {
            // Its whole thickness inside the window's right edge.
            vbar_->setGeometry(width() - std::max(thick, static_cast<int>(1.8 * w)), headHeight, thick,
                               static_cast<int>(view_.P * h));
            vbar_->setRange(0, static_cast<int>(view_.N - view_.P));
            vbar_->setSingleStep(1);
            vbar_->setPageStep(static_cast<int>(view_.P));
            vbar_->show();
        }
        // Connected after the ranges are set, so setting up the bars does not run the handlers.
        // Writing view_.T here lets the next key start from where the bar was dragged.
        connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
            view_.T = v;
            body_->setOrigin(view_.T, view_.U);
        });
        // The head pane moves sideways with the body so that its headings stay above their
        // columns; its first row stays 0.
        connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
            view_.U = v;
            body_->setOrigin(view_.T, view_.U);
            head_->setOrigin(0, view_.U);
        });
        vbar_->installEventFilter(this);
        hbar_->installEventFilter(this);
    }
    ~ColumnViewerDialog() override { CloseReportCopy(copy_); }

protected:
    // Every key ends here with true. A key that is not for navigation only hands the focus back to
    // the bar used last; with last_ still 0 it does nothing.
    bool previewKey(QKeyEvent* k) override
    {
        if (CommonViewerKey(k, this)) return true;
        const auto nav = NavigationKey(k->key());
        if (!nav) {
            focusBar(last_);
            return true;
        }
        const int dir = IsVertical(*nav) ? 1 : 2;
        // In an active window, focusing a visible bar runs eventFilter, which sets last_. A held
        // key that does not move the view therefore still leaves the focus on the new bar.
        focusBar(dir);
        if (MovesTheView(k, *nav)) {
            last_ = dir;
            if (view_.apply(*nav)) position();
        }
        focusBar(last_);
        return true;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && (o == vbar_ || o == hbar_)) last_ = o == vbar_ ? 1 : 2;
        return LegacyDialog::eventFilter(o, e);
    }

private:
    void focusBar(int dir)
    {
        // A hidden bar is passed over, so the focus stays where it was when the report fits in
        // that direction.
        QScrollBar* b = dir == 1 ? vbar_ : dir == 2 ? hbar_ : nullptr;
        if (b && b->isVisible()) b->setFocus();
    }
    void position()
    {
        // setValue runs the bar's handler, which writes the value, limited to the bar's range,
        // back into view_.
        if (vbar_->isVisible()) vbar_->setValue(static_cast<int>(view_.T));
        if (hbar_->isVisible()) hbar_->setValue(static_cast<int>(view_.U));
        // Needed besides the handlers: a hidden bar, or one whose value did not change, sends no
        // signal.
        body_->setOrigin(view_.T, view_.U);
        head_->setOrigin(0, view_.U);
    }

    long H_;
    ReportCopy copy_;
    ColumnView view_;
    TextPane* head_;
    TextPane* body_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    int last_ = 0;   // last direction: 0 none, 1 vertical, 2 horizontal
};

// The plain viewer: the 16 lines in view are read from the line file again after every move.
class PlainViewerDialog : public LegacyDialog {
public:
    PlainViewerDialog(const std::string& folder, const std::string& report, int top, int available, platform::Color back)
        : LegacyDialog("Fileshow")
    {
        setWindowTitle(ViewerCaption(report));
        setFont(LegacyFont("FIXEDSYS", 9, false));
        moveTwips(0, top);
        resizeTwips(ScreenWidthTwips(), std::max(available - 395, 600));
        const QColor paper(platform::ColorRed(back), platform::ColorGreen(back), platform::ColorBlue(back));
        pane_ = new TextPane(this, InkOn(paper), paper);
        pane_->setObjectName("Fileshow");
        pane_->setFont(font());
        pane_->setGeometry(rect());
        // Row height in pixels, which places and sizes the bars below; it must be known before
        // they are laid out.
        lh_ = QFontMetrics(font()).height();
        vbar_ = new QScrollBar(Qt::Vertical, this);
        vbar_->setObjectName("VScroll1");
        hbar_ = new QScrollBar(Qt::Horizontal, this);
        hbar_->setObjectName("HScroll1");
        vbar_->hide();
        hbar_->hide();
        copy_ = CopyReportToLineFile(folder, report);
        copy_.lines.clear();   // the view reads its lines from the file after every move
        view_.N = copy_.lineCount;
        view_.L = copy_.longestLine;
        // The page is 16 lines, or the whole report when it is shorter; in that case P equals N
        // and the vertical bar stays hidden.
        view_.P = view_.N <= 16 ? view_.N : 16;
        draw();
        if (view_.L > PlainView::Columns) {
            hbar_->setGeometry(0, static_cast<int>(Py(500) + lh_ * (view_.P + 1)), width() - Px(350), Py(220));
            // Lines and columns count from 1 in this viewer, unlike the column viewer, whose bars
            // start at 0.
            hbar_->setRange(1, static_cast<int>(view_.L));
            hbar_->setPageStep(PlainView::Columns);
            hbar_->setValue(1);
            hbar_->show();
        }
        if (view_.P < view_.N) {
            vbar_->setGeometry(width() - Px(300), Py(250), Px(220), static_cast<int>(Py(50) + lh_ * view_.P));
            vbar_->setRange(1, static_cast<int>(view_.N));
            vbar_->setPageStep(static_cast<int>(view_.P));
            vbar_->setValue(1);
            vbar_->show();
        }
        connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
            // busy_ drops the changes that draw() makes itself. A change is also dropped while the
            // other bar is the one used last.
            if (busy_ || last_ == 2) return;
            if (view_.stepVertical(v)) draw();
        });
        connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
            if (busy_ || last_ == 1) return;
            if (view_.stepHorizontal(v)) draw();
        });
        vbar_->installEventFilter(this);
        hbar_->installEventFilter(this);
    }
    ~PlainViewerDialog() override { CloseReportCopy(copy_); }

protected:
    bool previewKey(QKeyEvent* k) override
    {
        if (CommonViewerKey(k, this)) return true;
        const auto nav = NavigationKey(k->key());
        if (nav) {
            if (MovesTheView(k, *nav)) {
                // last_ is recorded even if apply reports no change, so the focus still goes to
                // the bar for that direction.
                last_ = IsVertical(*nav) ? 1 : 2;
                if (view_.apply(*nav)) draw();
            }
        }
        QScrollBar* b = last_ == 1 ? vbar_ : last_ == 2 ? hbar_ : nullptr;
        if (b && b->isVisible()) b->setFocus();
        return true;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && (o == vbar_ || o == hbar_)) {
            last_ = o == vbar_ ? 1 : 2;
            busy_ = false;
        }
        return LegacyDialog::eventFilter(o, e);
    }

private:
    void draw()
    {
        // Two empty rows above line T, then the lines in view from column U, 78 characters each.
        std::vector<QString> rows{QString(), QString()};
        // Each line is fetched by its number from the open line file, so copy_ must not be closed
        // while the dialog can still draw.
        for (long i = view_.T; i <= view_.bottom(); ++i) {
            const std::string s = platform::GetRecord(copy_.fileNo, i).rawText(0, LineRecordLength);
            rows.push_back(Uni(platform::Mid(s, view_.U, PlainView::Columns)).leftJustified(PlainView::Columns, ' '));
        }
        pane_->setRows(std::move(rows));
        // Without this guard, setting the bars to the new place would come back through their
        // handlers as another move.
        busy_ = true;
        if (vbar_->isVisible()) vbar_->setValue(static_cast<int>(view_.T));
        if (hbar_->isVisible()) hbar_->setValue(static_cast<int>(view_.U));
        busy_ = false;
    }

    ReportCopy copy_;
    PlainView view_;
    TextPane* pane_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    double lh_ = 16;
    bool busy_ = false;
    int last_ = 0;
};

} // namespace

// Kind 2 opens the plain viewer, 0 the column viewer with cells, and any other value the column
// viewer with whole lines. The head line count is used only by the column viewer and the back
// colour only by the plain one. The call returns when the viewer is closed, and the dialog's
// destructor then closes the line file.
void StartReportViewer(int kind, std::string& MT, std::string& SHOWASCIFILE1, int16_t headLines, int16_t KeepUpSpace1,
                       int16_t DownLocation1, int32_t FormBacColr1)
{
    if (kind == 2) {
        PlainViewerDialog dlg(MT, SHOWASCIFILE1, KeepUpSpace1, DownLocation1, FormBacColr1);
        dlg.runModal();
        return;
    }
    ColumnViewerDialog dlg(kind == 0, MT, SHOWASCIFILE1, headLines, KeepUpSpace1, DownLocation1);
    dlg.runModal();
}

} // namespace formsdll::forms
