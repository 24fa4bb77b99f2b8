// The graphics services the sheet commands share, on the real dialogs: the option picker with its index rules,
// the printer set-up, the column of labels of the sheet editor, and turned text on a picture.
#include "drawing/forms/GraphicsDialogs.h"
#include "state/Prompts.h"
#include "shell/forms/DialogWrappers.h"
#include "tests/forms/qezforms_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(GraphicsServices, PopupListShowsButtonsUpToFifteenAndAListBeyond)
{
    state::Prompts.Global = qft::Prompts();
    state::Prompts.Graphics.assign(41, std::string());
    for (int count : {15, 16}) {
        std::vector<std::string> options{""};
        for (int i = 1; i <= count; ++i) options.push_back("Option " + std::to_string(i));
        int16_t result = -1, index = 40;   // beyond the options: starts on the last
        bool list = false, buttons = false;
        qft::OnDialog("GRP_UT07", [&](QDialog* d) {
            list = qft::Child<QListWidget>(d, "List1")->isVisible();
            auto* last = d->findChild<QRadioButton*>(QStringLiteral("OPT%1").arg(count - 1));
            buttons = last && last->isVisible();
            QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
        });
        drawing::forms::PickFromPopupList(result, index, static_cast<int16_t>(count), options, "Pick");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(list, count > 15) << count;
        EXPECT_EQ(buttons, count <= 15) << count;
        if (count <= 15) { EXPECT_EQ(index, count); }
    }
    // Esc: 27 and the index as it was; no option at all: nothing asked, result untouched.
    std::vector<std::string> options{"", "A", "B"};
    int16_t result = 0, index = 2;
    qft::OnDialog("GRP_UT07", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    drawing::forms::PickFromPopupList(result, index, 2, options, "Pick");
    EXPECT_EQ(result, 27);
    EXPECT_EQ(index, 2);
    result = 5;
    drawing::forms::PickFromPopupList(result, index, 0, options, "Pick");
    EXPECT_EQ(result, 5);
}

TEST(GraphicsServices, PrinterSetupCancelledIsAnError)
{
    qft::OnDialog("PrinterSetup", [](QDialog* d) { d->reject(); });
    int16_t error = 0;
    drawing::forms::PrinterSetup(error);
    EXPECT_EQ(error, 1);
}

TEST(GraphicsServices, PrintLabelsStandOneBelowTheOtherInTheirColours)
{
    QWidget panel;
    panel.resize(300, 300);
    drawing::forms::SetPrintLabelPanel(&panel);
    const int32_t red = 0x0000FF, blue = 0xFF0000;   // stored with red in the low byte
    drawing::forms::ShowPrintLabels(2, {"", "Sheet 1", "Pens"}, 1, {0, red, blue});
    auto* first = panel.findChild<QLabel*>("PRINTLBL_0");
    auto* second = panel.findChild<QLabel*>("PRINTLBL_1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), "Sheet 1");
    EXPECT_EQ(first->y(), 0);
    EXPECT_EQ(second->y(), first->y() + first->height());
    EXPECT_EQ(first->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(second->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // No count: nothing changes.
    drawing::forms::ShowPrintLabels(0, {"", "Other"}, 0, {});
    EXPECT_EQ(first->text(), "Sheet 1");
    drawing::forms::SetPrintLabelPanel(nullptr);
}

// Turned text: at 0 degrees the ink lies right of and below the reference point, at 90 degrees above it and to
// its right (the text runs upwards), in the colour given.
TEST(GraphicsServices, DrawTextWithFontTurnsAboutItsReferencePoint)
{
    struct Case {
        int16_t angle;
        QRect inkInside;    // where the ink must lie
        QRect noInk;        // where none may be
    };
    const Case cases[] = {
        {0, QRect(100, 100, 200, 40), QRect(0, 0, 400, 95)},
        {90, QRect(100, 0, 40, 101), QRect(0, 105, 400, 295)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            shell::forms::DrawTextWithFont(p, "HHHH", 100.4f, 99.6f, 30, 0x0000FF, c.angle);
        }
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor px = image.pixelColor(x, y);
                if (px == Qt::white) continue;
                EXPECT_GT(px.red(), px.blue());   // red ink (the colour's low byte)
                if (c.inkInside.contains(x, y)) ++inside;
                if (c.noInk.contains(x, y)) ++outside;
            }
        }
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
    }
}
