#pragma once
// Helpers of the dialog-library tests: a prompt array, answering a modal dialog through its real widgets while
// the member waits for it, and screenshots into the artifacts folder.
#include "FORMSDLL/FORMSClS.h"
#include "state/Prompts.h"
#include "tests/forms/window_checks.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qft {

// Prompt k reads "P<k>", except the texts a test looks for.
inline state::PromptArray Prompts()
{
    state::PromptArray p(121);
    for (int k = 1; k <= 120; ++k) p[k] = "P" + std::to_string(k);
    p[12] = "This is the open project";
    p[28] = "Below the minimum:";
    p[29] = "Above the maximum:";
    p[31] = "Delete the project?";
    p[35] = "OK";
    p[36] = "Cancel";
    p[56] = "No printer is installed";
    return p;
}

// Runs `action` on the modal dialog named `formName` once it is shown. A dialog the action leaves open is closed
// after a while, and the test fails, so a broken test never hangs the run. The wait for the dialog is long: under
// the sanitizers on a loaded machine a step of the walk before a dialog (a placement, a question, a redraw) takes
// seconds, and a dialog that comes after the handler gave up would stay open with nobody to answer it.
inline void OnDialog(const QString& formName, std::function<void(QDialog*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QDeadlineTimer deadline(60000);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        QWidget* w = QApplication::activeModalWidget();
        auto* d = qobject_cast<QDialog*>(w);
        if (d && d->objectName() == formName && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            QPointer<QDialog> guard(d);
            // Focus moves, and the checks made when a field is left, need the dialog to be the active window.
            QApplication::setActiveWindow(d);
            action(d);
            if (guard && guard->isVisible()) {
                QTimer::singleShot(3000, guard, [guard] {
                    if (guard && guard->isVisible()) {
                        ADD_FAILURE() << "dialog left open: " << guard->objectName().toStdString();
                        guard->done(0);
                    }
                });
            }
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog never shown: " << formName.toStdString();
            if (d) d->done(0);
        }
    });
    timer->start();
}

template <class T> T* Child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << "no control " << name;
    return c;
}

// Clicks an option button or check box on its indicator (a click beside its text does not count).
inline void ClickBox(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// The screenshots of the form tests: <name>.png among the test artifacts (VELQO_ARTIFACT_DIR).
inline void Shot(QWidget* w, const QString& name)
{
    // A test that watches its windows has each picture's window checked against the work area too.
    if (wincheck::FitWatcher* watcher = wincheck::FitWatcher::Current()) watcher->check(w->window());
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    w->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + name + ".png");
}

// The same for a form that is not shown yet: shown first, with its events let through.
inline void ShowAndShot(QWidget* w, const QString& name)
{
    w->show();
    QApplication::processEvents();
    Shot(w, name);
}

} // namespace qft
