#pragma once
// Answers the bar-diameter picker (shell::forms::Opndiams) through its list once a window opens it: a test of a box
// that picks its diameter from the catalogue sets the answer, then double-clicks the box.
#include "shell/forms/Opndiams.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace barpicker {

// The picker's answer, once it is shown: the diameter to choose, or Escape when empty.
inline void AnswerDiameterPicker(const QString& choice)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QDeadlineTimer deadline(8000);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* picker = dynamic_cast<shell::forms::Opndiams*>(QApplication::activeModalWidget());
        if (!picker) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "the diameter picker never opened";
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (choice.isEmpty()) {
            QTest::keyClick(picker, Qt::Key_Escape);
            return;
        }
        const auto found = picker->list()->findItems(choice, Qt::MatchExactly);
        if (found.isEmpty()) {
            ADD_FAILURE() << "no diameter " << choice.toStdString();
            picker->reject();
            return;
        }
        picker->list()->setCurrentItem(found[0]);
        QTest::keyClick(picker->list(), Qt::Key_Return);
    });
    timer->start();
}

} // namespace barpicker
