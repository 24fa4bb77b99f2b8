// The field input page driven through its fields.
#include "FORMSDLL/FORMSClS.h"
#include "platform/Errors.h"
#include "platform/ui/Dialogs.h"
#include "tests/forms/qezforms_support.h"
#include "state/Prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using formsdll::CreateFORMSClS;

namespace {

// Holds the arguments of one CLS_GRP_UT02 call and, after run, what came back in them. Element 0
// of the arrays is a filler, so the first added field is element 1. add pushes to all five arrays
// at once, which keeps their indexes in step with n. flag starts at -1, a value neither OK (1) nor
// Cancel (0) leaves behind.
struct Request {
    int16_t flag = -1, n = 0;
    state::PromptArray labels{""}, texts{""}, templates{""}, extra{""};
    formsdll::SingleArray values{0};
    state::PromptArray prompts = qft::Prompts();
    void add(const std::string& label, const std::string& tpl, float value, const std::string& text = "")
    {
        ++n;
        labels.push_back(label);
        templates.push_back(tpl);
        values.push_back(value);
        texts.push_back(text);
        extra.push_back("");
    }
    void run(formsdll::FORMSClS& f) { f.CLS_GRP_UT02(flag, n, labels, values, texts, templates, extra, prompts); }
};

// Boxes count from 0 but the request's arrays from 1: Box(d, 0) edits values[1] or texts[1].
QLineEdit* Box(QDialog* d, int i) { return qft::Child<QLineEdit>(d, QStringLiteral("Text1_%1").arg(i).toLatin1()); }

} // namespace

TEST(QezFormsFieldPage, ShowsValuesByTemplateAndReturnsTheEditsOnOk)
{
    auto forms = CreateFORMSClS();
    Request r;
    // The width part 04.1 gives a field of 4 + 1 + 1 = 6 characters with one decimal, so 12
    // appears as "12.0" behind two blanks.
    r.add("Text height", "1,04.1,@1:0,@2:9999.9", 12.0f);
    r.add("Wide value", "1,04.1,@1:0,@2:99999", 12345.0f);
    r.add("Note", "0,30.0,@1:0,@2:0", 0, " a b ");
    r.add("Angle", "1,03.2,@1:0,@2:360", 2.567f);
    QStringList shown;
    QString typed;
    // The handler has to be in place before run opens the page; shown and typed are filled in it
    // and checked once run has returned.
    qft::OnDialog("GRP_UT02", [&](QDialog* d) {
        for (int i = 0; i < 4; ++i) shown << Box(d, i)->text();
        // Rows beyond the request still exist as widgets and are only hidden, so the lookup
        // succeeds for a fifth box.
        EXPECT_FALSE(Box(d, 4)->isVisible());
        qft::Shot(d, "GRP_UT02");
        QLineEdit* first = Box(d, 0);
        first->setFocus();
        QTest::keyClicks(first, "12.53");   // the first key replaces; no digit after the one decimal
        typed = first->text();
        QTest::mouseClick(qft::Child<QPushButton>(d, "Ok"), Qt::LeftButton);
    });
    r.run(*forms);
    EXPECT_EQ(shown, (QStringList{"  12.0", "12345.0", " a b ", "  2.56"}));
    EXPECT_EQ(typed, "12.5");
    EXPECT_EQ(r.flag, 1);
    EXPECT_FLOAT_EQ(r.values[1], 12.5f);
    EXPECT_FLOAT_EQ(r.values[2], 12345.0f);   // a value wider than its field comes back whole
    EXPECT_EQ(r.texts[3], " a b ");            // text returned character for character
    EXPECT_FLOAT_EQ(r.values[4], 2.56f);       // more decimals than the template: cut to them
}

TEST(QezFormsFieldPage, CancelKeepsTheCallersValues)
{
    auto forms = CreateFORMSClS();
    Request r;
    r.add("Size", "1,04.1,@1:0,@2:9999.9", 7.5f);
    r.add("Name", "0,30.0,@1:0,@2:0", 0, "old");
    qft::OnDialog("GRP_UT02", [&](QDialog* d) {
        Box(d, 0)->setFocus();
        QTest::keyClicks(Box(d, 0), "99");
        // Escape leaves the page by the cancel path, after "99" has already replaced the shown
        // number.
        QTest::keyClick(Box(d, 0), Qt::Key_Escape);
    });
    r.run(*forms);
    EXPECT_EQ(r.flag, 0);
    EXPECT_FLOAT_EQ(r.values[1], 7.5f);
    EXPECT_EQ(r.texts[2], "old");
}

TEST(QezFormsFieldPage, LeavingANumberOutsideItsLimitsWarnsButKeepsIt)
{
    auto forms = CreateFORMSClS();
    Request r;
    r.add("Height", "1,04.1,@1:0,@2:9999.9", 1.0f);
    r.add("Ratio", "1,02.2,@1:0,@2:99.99", 1.0f);
    r.add("Code", "2,04.0,@1:5,@2:9", 0, "12");
    // Created before the page opens, because the limit warnings come up while the keys below are
    // being sent.
    platform::ui::ScopedMessageAnswers answers;
    int focusAfterUp = -1, focusAfterDown = -1;
    qft::OnDialog("GRP_UT02", [&](QDialog* d) {
        QLineEdit* a = Box(d, 0);
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Up);            // the first field keeps the focus
        focusAfterUp = d->focusWidget() == a ? 0 : -1;
        QTest::keyClicks(a, "-5");
        // Limits are checked on leaving a field, not per key: Tab here and Return below each
        // trigger one warning.
        QTest::keyClick(a, Qt::Key_Tab);
        QLineEdit* b = Box(d, 1);
        QTest::keyClicks(b, "120");
        QTest::keyClick(b, Qt::Key_Return);
        QLineEdit* c = Box(d, 2);
        QTest::keyClick(c, Qt::Key_Down);          // the last field keeps the focus
        focusAfterDown = d->focusWidget() == c ? 2 : -1;
        QTest::keyClicks(c, "3x");                 // a text of digits filters keys, checks no limits
        QTest::mouseClick(qft::Child<QPushButton>(d, "Ok"), Qt::LeftButton);
    });
    r.run(*forms);
    EXPECT_EQ(focusAfterUp, 0);
    EXPECT_EQ(focusAfterDown, 2);
    // Two messages, in the order the fields were left. The third field's 3 lies below its
    // template's minimum of 5 yet adds none, since its kind is 2.
    EXPECT_EQ(answers.texts(), (QStringList{"Below the minimum: 0", "Above the maximum: 99.99"}));
    EXPECT_EQ(r.flag, 1);
    EXPECT_FLOAT_EQ(r.values[1], -5.0f);
    EXPECT_FLOAT_EQ(r.values[2], 120.0f);
    EXPECT_EQ(r.texts[3], "3");
}

TEST(QezFormsFieldPage, TenFieldsUseEveryRowAndAnEleventhFails)
{
    auto forms = CreateFORMSClS();
    Request r;
    // Each value equals its field's number, so values[10] also shows that the last row maps to the
    // last element.
    for (int i = 1; i <= 10; ++i) r.add("Field " + std::to_string(i), "1,03.0,@1:0,@2:999", static_cast<float>(i));
    int visible = 0;
    qft::OnDialog("GRP_UT02", [&](QDialog* d) {
        for (int i = 0; i < 10; ++i) visible += Box(d, i)->isVisible() ? 1 : 0;
        qft::Shot(d, "GRP_UT02-ten");
        QTest::mouseClick(qft::Child<QPushButton>(d, "Ok"), Qt::LeftButton);
    });
    r.run(*forms);
    EXPECT_EQ(visible, 10);
    EXPECT_FLOAT_EQ(r.values[10], 10.0f);
    // The request keeps its ten fields, so this makes n 11. No handler is set for the second run:
    // the throw has to come before a page would wait for input.
    r.add("Eleventh", "1,03.0,@1:0,@2:999", 11);
    EXPECT_THROW(r.run(*forms), platform::RuntimeError);
}
