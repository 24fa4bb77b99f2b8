// Where windows open: on the screen, their title bars included, and a picker beside the box that opens it. The
// forms come from the main window's menus, as a user opens them; the offscreen screen draws no frames, so a
// window's frame is the room the style gives a title bar and a border.
#include "tests/forms/mainwindow_support.h"

#include "app/forms/MdiQEZ.h"
#include "shell/forms/FormServices.h"
#include "structure/forms/SettingsWidgets.h"

#include <QDialog>
#include <QPushButton>
#include <QScreen>

using namespace mwt;

namespace {

// The window's frame, its title bar included, lies on its screen's work area; above the window stands at least
// a line of text's room for its title bar.
void ExpectOnScreen(QWidget* w)
{
    const QRect work = w->screen()->availableGeometry();
    const QRect frame = w->geometry().marginsAdded(shell::forms::WindowFrameMargins(w));
    EXPECT_TRUE(work.contains(frame)) << w->objectName().toStdString() << " frame " << frame.x() << "," << frame.y()
                                      << " " << frame.width() << " x " << frame.height();
    EXPECT_GE(w->geometry().top() - work.top(), w->fontMetrics().height())
        << w->objectName().toStdString() << ": no room for the title bar above " << w->geometry().top();
}

} // namespace

// The settings windows grow to their pages as they first show; they used to open with the title bar above the
// screen's top edge (the beam settings window is nearly as tall as the screen).
TEST(WindowPlace, SettingsWindowsOpenWithTheirTitleBarsOnTheScreen)
{
    ProgramFolder program;
    app::forms::MdiQEZ main;
    main.show();
    // A main window at the screen's top: a window centred over it would start above the screen.
    const QRect work = main.screen()->availableGeometry();
    main.setGeometry(work.left(), work.top() + 30, work.width(), 200);
    Messages messages;
    struct Opened {
        const char* menu;
        int item;
        const char* form;
        const char* exit;
    };
    for (const Opened& o : {Opened{"Menu3", 0, "BMSETING", "exitm"}, Opened{"Menu4", 0, "Clseting", "exitm"},
                            Opened{"Menu5", 0, "FtSeting", "exitm"}}) {
        SCOPED_TRACE(o.form);
        bool shown = false;
        qft::OnDialog(QString::fromLatin1(o.form), [&](QDialog* d) {
            shown = true;
            QApplication::processEvents();
            ExpectOnScreen(d);
            qft::Shot(d, QStringLiteral("window_place_%1").arg(QString::fromLatin1(o.form)));
            d->done(0);
        });
        main.MenuClick(QString::fromLatin1(o.menu), o.item);
        QApplication::processEvents();
        EXPECT_TRUE(shown);
    }
}

// A double-click in a bar diameter box of the beam settings opens the diameter picker beside that box (it opened
// near the screen's top-left corner, wherever the box was), and on the screen.
TEST(WindowPlace, TheDiameterPickerOpensBesideItsBox)
{
    ProgramFolder program;
    app::forms::MdiQEZ main;
    main.show();
    Messages messages;
    bool picked = false;
    qft::OnDialog(QStringLiteral("BMSETING"), [&](QDialog* d) {
        structure::forms::NumberBox* box = nullptr;
        for (auto* b : d->findChildren<structure::forms::NumberBox*>())
            if (b->objectName().startsWith(QStringLiteral("MINUPSD")) && b->isVisible()) {
                box = b;
                break;
            }
        ASSERT_NE(box, nullptr);
        const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
        qft::OnDialog(QStringLiteral("Opndiams"), [&](QDialog* p) {
            picked = true;
            QApplication::processEvents();
            const QRect frame = p->geometry().marginsAdded(shell::forms::WindowFrameMargins(p));
            EXPECT_TRUE(frame.left() > boxRect.right() || frame.right() < boxRect.left())
                << "beside the box, not over it: picker " << frame.left() << ".." << frame.right() << ", box "
                << boxRect.left() << ".." << boxRect.right();
            EXPECT_LE(std::min(std::abs(frame.left() - boxRect.right()), std::abs(boxRect.left() - frame.right())), 16)
                << "next to the box";
            const QRect client = p->geometry();
            EXPECT_TRUE(client.top() <= boxRect.bottom() && client.bottom() >= boxRect.top())
                << "level with the box: picker " << client.top() << ".." << client.bottom() << ", box " << boxRect.top()
                << ".." << boxRect.bottom();
            ExpectOnScreen(p);
            qft::Shot(p, QStringLiteral("window_place_diameter_picker"));
            p->reject();
        });
        QTest::mouseDClick(box, Qt::LeftButton);
        QApplication::processEvents();
        d->done(0);
    });
    main.MenuClick(QStringLiteral("Menu3"), 0);
    QApplication::processEvents();
    EXPECT_TRUE(picked) << messages.texts.join(" | ").toStdString();
}
