#pragma once
// Checks the windows share: a caption labels the control beside it (its buddy, on the same line to its left) and
// shows its whole text; a window fits a 1280 x 800 work area with every visible control inside it.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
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

// The window with everything it holds laid out fits the work area (less its frame), and each visible control
// lies wholly inside the window.
inline void ExpectFitsWorkArea(QWidget* window)
{
    QApplication::processEvents();
    QSize s = window->size();
    if (window->layout()) s = s.expandedTo(window->layout()->totalMinimumSize());
    s = s.expandedTo(window->minimumSizeHint());
    EXPECT_LE(s.width(), WorkWidth - 16) << window->objectName().toStdString();
    EXPECT_LE(s.height(), WorkHeight - 40) << window->objectName().toStdString();
    const QRect whole(QPoint(0, 0), window->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        EXPECT_TRUE(whole.contains(InWindow(w, window)))
            << w->metaObject()->className() << " " << w->objectName().toStdString() << " lies outside the window";
    }
}

} // namespace wincheck
