#pragma once
// Checks the windows share: a caption labels the control beside it (its buddy, on the same line to its left) and
// shows its whole text; a window fits a 1280 x 800 work area with every visible control inside it.
#include <QAbstractScrollArea>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace wincheck {

constexpr int WorkWidth = 1280, WorkHeight = 800;

// The rectangle of a widget in the coordinates of the window.
inline QRect InWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The caption names the box: it is the box's buddy, it stands left of the box on the box's line, it shows the
// expected text, and it is wide enough for all of that text.
inline void ExpectCaptionOf(const QWidget* window, const QLabel* caption, const QWidget* box, const QString& text)
{
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(box, nullptr);
    SCOPED_TRACE(caption->objectName().toStdString() + " / " + box->objectName().toStdString());
    EXPECT_FALSE(text.trimmed().isEmpty()) << "a caption without a text";
    EXPECT_EQ(caption->text(), text);
    EXPECT_EQ(caption->buddy(), box);
    const QRect c = InWindow(caption, window), b = InWindow(box, window);
    EXPECT_LE(c.right(), b.left()) << "the caption stands left of its box";
    EXPECT_GE(c.center().y(), b.top()) << "on the box's line";
    EXPECT_LE(c.center().y(), b.bottom()) << "on the box's line";
    const int needed = caption->fontMetrics().horizontalAdvance(caption->text());
    EXPECT_GE(caption->contentsRect().width(), needed) << "the caption is cut";
}

// The main window, the forms placed over its work area (PlaceChildForm: the main window's width, below its menu)
// and the report viewers that span the screen take their size from the screen: the main window fills the screen
// it starts on with its title bar (a test of the walk checks that). Of them only what they need at least is asked.
inline bool SizedFromTheScreen(const QWidget* window)
{
    if (qobject_cast<const QMainWindow*>(window)) return true;
    if (const QScreen* screen = window->screen(); screen && window->width() == screen->availableGeometry().width())
        return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && window->width() == main->width()) return true;
    return false;
}

// What keeps a window from fitting the work area, or an empty text: its laid-out size (its own, or more when its
// layout or size hint asks for more) beyond 1280 x 800 less the frame, or a visible control that does not lie wholly
// inside it, or a form body that has to scroll sideways to show its page. Controls inside a scrolled area are the
// area's to show and are not asked.
inline QString FitProblem(QWidget* window)
{
    QSize s = SizedFromTheScreen(window) ? QSize(0, 0) : window->size();
    if (window->layout()) s = s.expandedTo(window->layout()->totalMinimumSize());
    s = s.expandedTo(window->minimumSizeHint());
    if (s.width() > WorkWidth - 16 || s.height() > WorkHeight - 40)
        return QStringLiteral("%1 x %2 laid out").arg(s.width()).arg(s.height());
    // A form's body that scrolls sideways (its page wider than the room it has) cuts its page's right side; a tall
    // page may scroll down, its buttons staying in reach.
    for (QScrollArea* area : window->findChildren<QScrollArea*>())
        if (area->window() == window && area->isVisibleTo(window) && area->widgetResizable() &&
            area->horizontalScrollBar()->isVisible())
            return QStringLiteral("the page of %1 is cut on the right: %2 of %3 shown")
                .arg(area->objectName())
                .arg(area->viewport()->width())
                .arg(area->widget() ? area->widget()->minimumSizeHint().width() : 0);
    const QRect whole(QPoint(0, 0), window->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A window's own controls: those of the windows it owns are theirs.
        if (w->window() != window || !w->isVisibleTo(window)) continue;
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != window && !scrolled; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
                scrolled = true;
        if (scrolled) continue;
        const QRect r = InWindow(w, window);
        if (!whole.contains(r))
            return QStringLiteral("%1 %2 at %3,%4 %5 x %6 lies outside the window %7 x %8")
                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                .arg(window->width()).arg(window->height());
    }
    return {};
}

// The window with everything it holds laid out fits the work area (less its frame), and each visible control
// lies wholly inside the window.
inline void ExpectFitsWorkArea(QWidget* window)
{
    QApplication::processEvents();
    EXPECT_EQ(FitProblem(window), QString()) << window->objectName().toStdString();
}

// Checks every window shown, as it is shown and again whenever a test takes its picture (qft::Shot): the windows
// seen are named in `seen`, what did not fit in `problems` ("name: why"). Popups, menus and tooltips are not windows
// here. The form tests' program keeps one for every test (form_test_main.cpp): a test whose windows do not fit
// fails.
class FitWatcher : public QObject {
public:
    FitWatcher()
    {
        qApp->installEventFilter(this);
        Current() = this;
    }
    ~FitWatcher() override
    {
        qApp->removeEventFilter(this);
        Current() = nullptr;
    }
    FitWatcher(const FitWatcher&) = delete;
    FitWatcher& operator=(const FitWatcher&) = delete;

    static FitWatcher*& Current()
    {
        static FitWatcher* current = nullptr;
        return current;
    }
    void check(QWidget* window)
    {
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Window && type != Qt::Dialog) return;
        const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                            : window->objectName();
        if (!seen.contains(name)) seen << name;
        const QString problem = FitProblem(window);
        const QString at = QStringLiteral(" (at %1,%2 %3 x %4)").arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height());
        if (!problem.isEmpty() && !problems.contains(name + ": " + problem + at)) problems << name + ": " + problem + at;
    }

    QStringList seen, problems;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once the window has taken its place and size (a form fits itself to the screen as it shows): the check
        // waits for the events queued by the show; a window gone by then is not checked.
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
                QTimer::singleShot(0, w, [this, w] {
                    if (w->isVisible()) check(w);
                });
        return false;
    }
};

} // namespace wincheck
