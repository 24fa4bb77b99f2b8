// The pickers, the input box and the user response, driven through their widgets.
#include "FORMSDLL/FORMSClS.h"
#include "platform/Errors.h"
#include "tests/forms/qezforms_support.h"
#include "state/Prompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using formsdll::CreateFORMSClS;
using formsdll::IntArray;

namespace {

// The tests open each modal picker through an object from `CreateFORMSClS`, work its real controls
// and then check the arguments the call wrote back. A form call does not return until its dialog
// closes, so a test first arms a handler with `qft::OnDialog`, whose timer finds the window by
// object name and runs the action while the call waits. Handlers capture the test's locals by
// reference, and what must be read from a live widget is copied out before the action closes the
// dialog. Caption, default and result arrays count from 1, with slot 0 as filler.
state::PromptArray Captions(std::initializer_list<const char*> texts)
{
    // The empty string takes slot 0, so the first caption lands at index 1 and an array for n
    // captions has n + 1 elements.
    state::PromptArray p{""};
    for (const char* t : texts) p.push_back(t);
    return p;
}

// Holds one full set of arguments for `GETWHICHOPTION`, so a test can change a single field, call
// `run` and read `chosen` and `flag` afterwards. `run` blocks while the dialog is open, so any
// handler must be armed before it.
struct OptionCall {
    // `chosen` and `flag` start at -1, which no case expects, so a call that failed to write them
    // would show up.
    int16_t n = 5, def = 3, chosen = -1, flag = -1, reserve = 1000;
    state::PromptArray caps = Captions({"One", "Two", "Three", "Four", "Five"});
    state::PromptArray prompts = qft::Prompts();
    void run(formsdll::FORMSClS& f) { f.GETWHICHOPTION(n, def, chosen, caps, flag, prompts, reserve); }
};

} // namespace

// Each case gives an action and the expected pair. The flag is 1 when the choice is accepted and 0
// when it is cancelled; a cancelled dialog hands back the default 3, whichever option was clicked
// meanwhile.
TEST(QezFormsPickers, OptionPickerReturnsTheChoiceAndTheDefaultOnCancel)
{
    auto forms = CreateFORMSClS();
    struct Case { const char* what; std::function<void(QDialog*)> act; int chosen; int flag; };
    const Case cases[] = {
        {"OK without a click", [](QDialog* d) {
             qft::Shot(d, "OPTFORM");
             QTest::mouseClick(qft::Child<QPushButton>(d, "OKOPT"), Qt::LeftButton);
         }, 3, 1},
        {"option 5 then Cancel", [](QDialog* d) {
             // Clicking option 5 first makes the case tell something: a dialog that returned the
             // current button would give 5, while the expected result is the default 3.
             qft::ClickBox(qft::Child<QRadioButton>(d, "Opt5"));
             QTest::mouseClick(qft::Child<QPushButton>(d, "EXOPT"), Qt::LeftButton);
         }, 3, 0},
        {"option 5 then Enter on it", [](QDialog* d) {
             auto* o = qft::Child<QRadioButton>(d, "Opt5");
             qft::ClickBox(o);
             o->setFocus();
             // Return goes to the option button itself, not to `OKOPT`, and must still accept the
             // dialog with 5.
             QTest::keyClick(o, Qt::Key_Return);
         }, 5, 1},
        {"option 2 then Esc", [](QDialog* d) {
             qft::ClickBox(qft::Child<QRadioButton>(d, "Opt2"));
             QTest::keyClick(d, Qt::Key_Escape);
         }, 3, 0},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no result of the case before can satisfy the checks.
        OptionCall call;
        QString okCaption;
        bool defaultOn = false;
        qft::OnDialog("OPTFORM", [&](QDialog* d) {
            okCaption = qft::Child<QPushButton>(d, "OKOPT")->text();
            // The default of 3 must already be checked as `Opt3` when the dialog appears, so this
            // is read before the action clicks anything.
            defaultOn = qft::Child<QRadioButton>(d, "Opt3")->isChecked();
            c.act(d);
        });
        call.run(*forms);
        EXPECT_EQ(call.chosen, c.chosen) << c.what;
        EXPECT_EQ(call.flag, c.flag) << c.what;
        EXPECT_EQ(okCaption, "OK");
        EXPECT_TRUE(defaultOn);
    }
    // Limits the caller must respect fail before any window opens.
    OptionCall tooMany;
    tooMany.n = 21;
    // No handler is armed here: the exception has to come instead of a dialog, since nothing would
    // answer one.
    EXPECT_THROW(tooMany.run(*forms), platform::RuntimeError);
    OptionCall badDefault;
    // The default is one past the last of the five options.
    badDefault.def = 6;
    EXPECT_THROW(badDefault.run(*forms), platform::RuntimeError);
}

// Items 1 to 3 are `Chk1` to `Chk3`, and `Chk4`, one past n, is the box for all of them. OK writes
// 1 or 0 for each item from the boxes, while Cancel copies the defaults as they were given,
// including a value that is neither 0 nor 1.
TEST(QezFormsPickers, CheckListReturnsTicksAllAndTheDefaultsOnCancel)
{
    auto forms = CreateFORMSClS();
    struct Case { const char* what; std::function<void(QDialog*)> act; std::vector<int16_t> result; int flag; };
    const Case cases[] = {
        {"OK without changes", [](QDialog* d) {
             qft::Shot(d, "OPCHKFRM");
             QTest::mouseClick(qft::Child<QPushButton>(d, "OKCHK"), Qt::LeftButton);
         }, {1, 0, 0}, 1},
        {"Cancel after a change", [](QDialog* d) {
             qft::ClickBox(qft::Child<QCheckBox>(d, "Chk2"));
             // The tick on item 2 is dropped and the defaults come back. Item 3 returns its 2,
             // where OK without changes gives 0 for the same box.
             QTest::mouseClick(qft::Child<QPushButton>(d, "EXCHK"), Qt::LeftButton);
         }, {1, 0, 2}, 0},
        {"ALL ticked", [](QDialog* d) {
             qft::ClickBox(qft::Child<QCheckBox>(d, "Chk4"));
             // While the box for all is ticked, the separate item boxes cannot be changed.
             EXPECT_FALSE(qft::Child<QCheckBox>(d, "Chk1")->isEnabled());
             QTest::mouseClick(qft::Child<QPushButton>(d, "OKCHK"), Qt::LeftButton);
         }, {1, 1, 1}, 1},
        {"ALL ticked and cleared", [](QDialog* d) {
             qft::ClickBox(qft::Child<QCheckBox>(d, "Chk4"));
             // Clearing the box for all does not bring the earlier ticks back: item 1 had a
             // default of 1, yet the result is 0, 0, 0.
             qft::ClickBox(qft::Child<QCheckBox>(d, "Chk4"));
             QTest::mouseClick(qft::Child<QPushButton>(d, "OKCHK"), Qt::LeftButton);
         }, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        int16_t n = 3, flag = -1, reserve = 1000;
        // The 9s in `result` are neither a tick value nor a default, so each of the three items
        // must be overwritten to pass. Default 2 for item 3 separates a copied default from a tick
        // state.
        IntArray defaults{0, 1, 0, 2}, result{0, 9, 9, 9};
        state::PromptArray caps = Captions({"Slabs", "Beams", "Columns"}), prompts = qft::Prompts();
        QString allCaption;
        qft::OnDialog("OPCHKFRM", [&](QDialog* d) {
            allCaption = qft::Child<QCheckBox>(d, "Chk4")->text();
            EXPECT_TRUE(qft::Child<QCheckBox>(d, "Chk1")->isChecked());
            // A default of 2 shows as an unticked box.
            EXPECT_FALSE(qft::Child<QCheckBox>(d, "Chk3")->isChecked());
            c.act(d);
        });
        forms->GETWHICHITEMS(n, defaults, result, caps, flag, prompts, reserve);
        // Slot 0 is skipped, because the expected vectors list only items 1 to 3.
        EXPECT_EQ(std::vector<int16_t>(result.begin() + 1, result.end()), c.result) << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_EQ(allCaption, " ALL");
    }
    int16_t n = 3, flag = 0, reserve = 0;
    // With n = 3 the last index needed is 3, but `defaults` ends at index 2. `result` is long
    // enough, so the short array is the defaults.
    IntArray defaults{0, 1, 0}, result{0, 0, 0, 0};
    state::PromptArray caps = Captions({"a", "b", "c"}), prompts = qft::Prompts();
    EXPECT_THROW(forms->GETWHICHITEMS(n, defaults, result, caps, flag, prompts, reserve), platform::RuntimeError);
}

// List rows count from 0 and the arrays from 1, so row r stands for element r + 1. An accepted
// dialog leaves a single 1 at the chosen element, and a cancelled one leaves zeros, not the
// defaults.
TEST(QezFormsPickers, ListPickerReturnsTheSelectedRowAndNothingOnCancel)
{
    auto forms = CreateFORMSClS();
    formsdll::VariantTable rows{{}, {"", "1", "S1   slab one", ""}, {"", "2", "S2   slab two", ""},
                                {"", "3", "S3   slab three", ""}, {"", "4", "S4   slab four", ""}};
    state::PromptArray prompts = qft::Prompts();
    // The blanks around the title are there to be trimmed: the window caption is expected as
    // "Slabs".
    std::string title = "  Slabs  ";
    int16_t n = 4, flag = -1, reserve = 1000;
    float mainWidth = 12000;
    // Elements 2 and 4 are both marked as defaults. The list starts on the later one, element 4,
    // which is row 3.
    IntArray defaults{0, 0, 1, 0, 1}, result{0, 9, 9, 9, 9};
    int startRow = -1;
    QString caption;
    qft::OnDialog("LISTForm", [&](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "ListIN");
        // The row counts only if it is selected as well as current; otherwise the -1 makes the
        // later check fail.
        startRow = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
        caption = d->windowTitle();
        qft::Shot(d, "LISTForm");
        // Row 1 is element 2, hence the expected result 0, 0, 1, 0, 0.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    forms->GETITEMFROMLIST(n, rows, defaults, title, flag, result, prompts, reserve, mainWidth);
    EXPECT_EQ(startRow, 3);   // the last row whose default is 1
    EXPECT_EQ(caption, "Slabs");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(result, (IntArray{0, 0, 1, 0, 0}));

    qft::OnDialog("LISTForm", [&](QDialog* d) {
        qft::Child<QListWidget>(d, "ListIN")->setCurrentRow(0);
        QTest::mouseClick(qft::Child<QPushButton>(d, "EXLISTIN"), Qt::LeftButton);
    });
    // The 9s are put back because the first call left mostly zeros, which would hide a cancelled
    // call that wrote nothing.
    result = {0, 9, 9, 9, 9};
    forms->GETITEMFROMLIST(n, rows, defaults, title, flag, result, prompts, reserve, mainWidth);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(result, (IntArray{0, 0, 0, 0, 0}));

    // No rows: OK returns 1 and writes nothing.
    int16_t none = 0;
    // The array has only slot 0, so there is no element for a result, and the 7 must survive the
    // call. `rows` still holds four entries; the count of 0 is what makes the list empty.
    IntArray untouched{7};
    qft::OnDialog("LISTForm", [&](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton); });
    forms->GETITEMFROMLIST(none, rows, defaults, title, flag, untouched, prompts, reserve, mainWidth);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(untouched, IntArray{7});

    // Four rows need a result up to index 4, and this one ends at index 1.
    IntArray shortResult{0, 0};
    EXPECT_THROW(forms->GETITEMFROMLIST(n, rows, defaults, title, flag, shortResult, prompts, reserve, mainWidth),
                 platform::RuntimeError);
}

// The flag here runs differently from the other pickers: 0 means accepted and 27 means left with
// Esc. The option number is both input and output, and keeps its start value when the dialog is
// left without a choice.
TEST(QezFormsPickers, DrawingOptionPickerReturnsZeroOrTwentySeven)
{
    auto forms = CreateFORMSClS();
    state::PromptArray graphics(41);
    // With an empty heading the label shows this text; a heading such as "Pick" takes its place.
    graphics[3] = "Choose:";
    state::PromptArray prompts = qft::Prompts();
    // Runs one dialog with `count` generated captions and returns the flag and the option as a
    // pair. The flag starts at -1, so both 0 and 27 must be written by the call.
    auto run = [&](int count, int16_t start, std::string heading, std::function<void(QDialog*)> act) {
        state::PromptArray caps{""};
        for (int i = 1; i <= count; ++i) caps.push_back("Option " + std::to_string(i));
        int16_t flag = -1, gipc = start, n = static_cast<int16_t>(count);
        qft::OnDialog("GRP_UT07", act);
        forms->CLS_GRP_UT07(flag, gipc, n, heading, graphics, caps, prompts);
        return std::pair<int, int>{flag, gipc};
    };
    QString label;
    EXPECT_EQ(run(4, 2, "", [&](QDialog* d) {
                  label = qft::Child<QLabel>(d, "LBL")->text();
                  qft::Shot(d, "GRP_UT07");
                  // Button names count from 0 and options from 1, so `OPT3` is option 4, the
                  // expected result.
                  qft::ClickBox(qft::Child<QRadioButton>(d, "OPT3"));
                  QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
              }),
              (std::pair<int, int>{0, 4}));
    EXPECT_EQ(label, "Choose:");
    EXPECT_EQ(run(4, 2, "Pick", [&](QDialog* d) {
                  label = qft::Child<QLabel>(d, "LBL")->text();
                  QTest::keyClick(d, Qt::Key_Escape);
              }),
              (std::pair<int, int>{27, 2}));
    EXPECT_EQ(label, "Pick");
    // Enter on an option button accepts the start option.
    EXPECT_EQ(run(4, 2, "", [&](QDialog* d) {
                  // By the same count `OPT1` is option 2, which is the start value passed in.
                  auto* o = qft::Child<QRadioButton>(d, "OPT1");
                  o->setFocus();
                  QTest::keyClick(o, Qt::Key_Return);
              }),
              (std::pair<int, int>{0, 2}));
    // Sixteen options come as a list; OK with nothing selected gives option 1.
    bool listShown = false;
    EXPECT_EQ(run(16, 0, "", [&](QDialog* d) {
                  // Visibility has to be read while the dialog is open, since a closed dialog has
                  // no visible children.
                  listShown = qft::Child<QListWidget>(d, "List1")->isVisible();
                  QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
              }),
              (std::pair<int, int>{0, 1}));
    EXPECT_TRUE(listShown);
    // The close box: flag 0, the option as it stood.
    EXPECT_EQ(run(3, 3, "", [&](QDialog* d) { d->close(); }), (std::pair<int, int>{0, 3}));
}

TEST(QezFormsPickers, DrawingMessageAndListPickers)
{
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    int16_t flag = -1;
    std::string message = "Point outside the sheet";
    QString shown;
    qft::OnDialog("GRP_UT08", [&](QDialog* d) {
        shown = qft::Child<QLabel>(d, "LBL")->text();
        qft::Shot(d, "GRP_UT08");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    forms->CLS_GRP_UT08(flag, message, prompts);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(shown, "Point outside the sheet");

    // The three items sit at indexes 1 to 3, with an empty slot at each end.
    state::PromptArray items{"", "Red", "Green", "Blue", ""};
    int16_t n = 3, gipc = 0;
    std::string heading = "Colour", text = "unchanged";
    qft::OnDialog("GRP_UT09", [&](QDialog* d) {
        // A start value of 0 names no item, yet the first row is current, so OK alone returns item
        // 1 and its text.
        EXPECT_EQ(qft::Child<QListWidget>(d, "List")->currentRow(), 0);
        qft::Shot(d, "GRP_UT09");
        QTest::mouseClick(qft::Child<QPushButton>(d, "CMD_OK"), Qt::LeftButton);
    });
    forms->CLS_GRP_UT09(flag, n, heading, items, gipc, text, prompts);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(gipc, 1);
    EXPECT_EQ(text, "Red");

    // The start value 3 differs from the row selected next, which would give 1, so an unchanged 3
    // shows that Cancel ignored the selection.
    gipc = 3;
    qft::OnDialog("GRP_UT09", [&](QDialog* d) {
        qft::Child<QListWidget>(d, "List")->setCurrentRow(0);
        QTest::mouseClick(qft::Child<QPushButton>(d, "CMD_CNCL"), Qt::LeftButton);
    });
    forms->CLS_GRP_UT09(flag, n, heading, items, gipc, text, prompts);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(gipc, 3);
    EXPECT_EQ(text, "Red");
}

// The result is the number of the button pressed, counted from 1. Closing the window without a
// button gives 1, the same as pressing the first.
TEST(QezFormsPickers, UserResponseReturnsTheButtonPressed)
{
    auto forms = CreateFORMSClS();
    state::PromptArray caps{"", "Continue", "Skip", "Stop"};
    int16_t n = 3, selected = 0;
    float x = 7500, y = 1300;
    QStringList captions;
    qft::OnDialog("GetRespn", [&](QDialog* d) {
        for (int i = 1; i <= 3; ++i) captions << qft::Child<QPushButton>(d, QStringLiteral("Cmd%1").arg(i).toLatin1())->text();
        qft::Shot(d, "GetRespn");
        QTest::mouseClick(qft::Child<QPushButton>(d, "Cmd2"), Qt::LeftButton);
    });
    forms->GetUserResponse(n, selected, caps, x, y);
    EXPECT_EQ(captions, (QStringList{"Continue", "Skip", "Stop"}));
    EXPECT_EQ(selected, 2);
    // `selected` still holds 2 from the first call, so the 1 expected below must be written by
    // this one.
    qft::OnDialog("GetRespn", [&](QDialog* d) { d->close(); });
    forms->GetUserResponse(n, selected, caps, x, y);
    EXPECT_EQ(selected, 1);
    int16_t eleven = 11;
    EXPECT_THROW(forms->GetUserResponse(eleven, selected, caps, x, y), platform::RuntimeError);
}

// Mode 1 edits `number` and mode 0 edits `text`. Cancelling clears only the value being edited, to
// 0 or to an empty string, whereas the close box leaves both as they were; the flag is 0 in either
// case.
TEST(QezFormsPickers, InputBoxFiltersNumbersAndReturnsZeroOrEmptyOnCancel)
{
    auto forms = CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    // `number` and `text` go in, and `numberOut` and `textOut` are what the same variables must
    // hold afterwards, so each case also checks the value its mode does not edit.
    struct Case {
        int16_t mode; const char* fieldFormat; float number; const char* text;
        std::function<void(QDialog*, QLineEdit*)> act;
        int flag; float numberOut; const char* textOut;
    };
    // The inner lambda keeps only the pointer, which is valid because the keys are string
    // literals.
    auto typeAndOk = [](const char* keys) {
        return [keys](QDialog* d, QLineEdit* f) {
            QTest::keyClicks(f, keys);
            QTest::keyClick(f, Qt::Key_Return);
        };
    };
    // The field format gives the width before the point and the decimals after it. With "5.0" the
    // keys 3.5 lose their point and read 35; with "5.2" the keys 1.2.5 lose only the second point
    // and read 1.25.
    const Case cases[] = {
        {1, "10.2", 12.5f, "", typeAndOk("7"), 1, 7.0f, ""},                 // the first key replaces the value
        {1, "10.2", 12.5f, "", [](QDialog* d, QLineEdit*) { QTest::keyClick(d, Qt::Key_Escape); }, 0, 0.0f, ""},
        {1, "10.2", 0.0f, "", typeAndOk("1-2-"), 1, 1.0f, ""},              // a second "-" is refused; 1-2 reads 1
        {1, "5.0", 0.0f, "", typeAndOk("3.5"), 1, 35.0f, ""},               // no point without decimals
        {1, "5.2", 0.0f, "", typeAndOk("1.2.5"), 1, 1.25f, ""},             // one point only
        {1, "3.0", 0.0f, "", typeAndOk("12x345"), 1, 123.0f, ""},           // letters refused, 3 characters at most
        {1, "5.1", 0.0f, "", typeAndOk("45\b6"), 1, 46.0f, ""},             // Backspace edits
        {0, "128.0", 0.0f, "old", typeAndOk("new text"), 1, 0.0f, "new text"},
        {0, "4.0", 0.0f, "", typeAndOk("abcdef"), 1, 0.0f, "abcd"},
        // Pasted text is held to the stored length too (a slab name of 20, a project name of 50).
        {0, "20.0", 0.0f, "", [](QDialog* d, QLineEdit* f) {
             // `insert` puts the text in without key events, so the width itself must cut the 40
             // characters to 20.
             f->insert(QString(40, QLatin1Char('S')));
             QTest::mouseClick(qft::Child<QPushButton>(d, "okinp"), Qt::LeftButton);
         }, 1, 0.0f, "SSSSSSSSSSSSSSSSSSSS"},
        {0, "50.0", 0.0f, "", [](QDialog* d, QLineEdit* f) {
             f->insert(QString(260, QLatin1Char('P')));
             QTest::mouseClick(qft::Child<QPushButton>(d, "okinp"), Qt::LeftButton);
         }, 1, 0.0f, "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP"},
        {0, "20.0", 3.0f, "old", [](QDialog* d, QLineEdit*) {
             QTest::mouseClick(qft::Child<QPushButton>(d, "Exitinp"), Qt::LeftButton);
         }, 0, 3.0f, ""},
        {0, "20.0", 3.0f, "kept", [](QDialog* d, QLineEdit*) { d->close(); }, 0, 3.0f, "kept"},
    };
    // Counts across the cases, so only the first dialog is pictured.
    int shot = 0;
    for (const Case& c : cases) {
        int16_t mode = c.mode, flag = -1;
        // The line break splits the label: its second line is expected in `Lbl2`.
        std::string fieldFormat = c.fieldFormat, title = "Value", label = "Give the value\nin metres", text = c.text;
        float number = c.number;
        QString lbl2;
        qft::OnDialog("winput", [&](QDialog* d) {
            auto* field = qft::Child<QLineEdit>(d, "txtinp");
            lbl2 = qft::Child<QLabel>(d, "Lbl2")->text();
            if (shot++ == 0) qft::Shot(d, "winput");
            field->setFocus();
            c.act(d, field);
        });
        forms->inputboxW(mode, fieldFormat, title, label, flag, number, text, prompts);
        EXPECT_EQ(flag, c.flag) << c.fieldFormat << " " << c.text;
        EXPECT_FLOAT_EQ(number, c.numberOut) << c.fieldFormat;
        EXPECT_EQ(text, c.textOut) << c.fieldFormat;
        EXPECT_EQ(lbl2, "in metres");
    }
    int16_t mode = 1, flag = 0;
    // A format without the point and decimals is refused with an exception.
    std::string shortSpec = "5", title, label, text;
    float number = 0;
    EXPECT_THROW(forms->inputboxW(mode, shortSpec, title, label, flag, number, text, prompts), platform::RuntimeError);
}
