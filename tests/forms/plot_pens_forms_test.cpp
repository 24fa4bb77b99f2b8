// The pen picker, the pen editor and the line-type picker with their real widgets.
#include "FORMSDLL/FORMSClS.h"
#include "platform/Files.h"
#include "drawing/Pens.h"
#include "plot/forms/PlotForms.h"
#include "shell/forms/DialogWrappers.h"
#include "tests/forms/mainwindow_support.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace mwt;

namespace {

// Clicks the palette in the middle of a cell (column 1..24, row 1..11).
void ClickCell(QWidget* palette, int column, int row)
{
    // Cells are 13 pixels wide and 11 high, and the offsets 6 and 5 land in their middle. Cell
    // (10, 6) gives x = 13 * 9 + 6 = 123 and y = 11 * 5 + 5 = 60.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(13 * (column - 1) + 6, 11 * (row - 1) + 5));
}

// Samples pixel (1, 1), just inside the top left corner. The line-type tests compare it with dark
// blue to find the highlighted picture, so the sample has to stay on the background and off the
// line drawn in the picture.
QColor CentreLeft(QWidget* w)
{
    return w->grab().toImage().pixelColor(1, 1);
}

// The GENERAL folder has to be there before the pen table is loaded, because loading also writes
// the default table into it. The tests that use this folder therefore start from the same default
// pens.
struct PenFolder {
    ProgramFolder program;
    PenFolder()
    {
        fs::create_directories(program.path("GENERAL"));
        drawing::LoadPenTable();   // writes the default table
    }
};

} // namespace

TEST(PenPicker, PaletteClickAndWidthComeBackOnOkOnly)
{
    PenFolder f;
    // One run of the picker: what it is opened with, what the user does, and what the caller's
    // variables hold afterwards. A null width and an empty one differ: null leaves the box
    // untouched, while an empty text is really entered and read as 0.
    struct Case {
        int16_t mode;
        int32_t startPen;
        int column, row;        // cell clicked
        const char* width;      // typed into the width box (nullptr: the box is left alone)
        bool ok;
        int32_t pen;            // expected afterwards
        float lineWidth;
        int selectedAtStart;    // the row shown current when the picker opens
    } cases[] = {
        {3, 0, 10, 6, "0.5", true, 100, 0.5f, 1},      // pen 0 opens on pen 1; cell (10, 6) is pen 100
        {3, 300, 1, 1, "0.7", false, 250, 0.3f, 250},   // Cancel: only the range correction stays
        {2, 7, 16, 1, nullptr, true, 7, 0.3f, 7},       // right of the greys gives pen 7; mode 2 keeps the width
        {1, 12, 24, 11, "1.2", true, 12, 1.2f, 12},     // mode 1 returns only the width
        {3, 40, 15, 1, "", true, 255, 0.0f, 40},         // an empty width reads as 0
    };
    for (const Case& c : cases) {
        // Pen and width carry values both in and out, so they are set afresh for each case. A
        // width of 0.3 afterwards means the picker left it alone.
        int32_t pen = c.startPen;
        float width = 0.3f;
        // Row numbers in the table start at 1, so -1 cannot match and a picker that never opened
        // shows up as a failure.
        int shownAtStart = -1;
        bool widthEnabled = true;
        qft::OnDialog("PenClrW", [&](QDialog* d) {
            auto* list = qft::Child<QListWidget>(d, "List1");
            // List rows count from 0 and pens from 1, so row 0 is pen 1 and pen 250 is found on
            // row 249.
            shownAtStart = list->currentRow() + 1;
            widthEnabled = qft::Child<QLineEdit>(d, "TxtPenpw")->isEnabled();
            ClickCell(qft::Child<QWidget>(d, "Frm1"), c.column, c.row);
            if (c.width) {
                auto* box = qft::Child<QLineEdit>(d, "TxtPenpw");
                box->selectAll();
                box->setText(QString::fromLatin1(c.width));
            }
            if (c.mode == 3 && c.ok && c.startPen == 0) qft::Shot(d, "plot_pen_picker");
            QTest::mouseClick(qft::Child<QPushButton>(d, c.ok ? "Save" : "cmdExit"), Qt::LeftButton);
        });
        // The handler above runs inside this call, so the captured values are ready to check when
        // it returns.
        const bool accepted = plot::forms::PickPenColor(c.mode, width, pen);
        EXPECT_EQ(accepted, c.ok) << c.mode << "/" << c.startPen;
        EXPECT_EQ(shownAtStart, c.selectedAtStart) << c.startPen;
        // Mode 2 is the one mode in the table with the width box disabled, which goes with its
        // width coming back unchanged.
        EXPECT_EQ(widthEnabled, c.mode != 2);
        EXPECT_EQ(pen, c.pen) << c.mode << "/" << c.startPen;
        EXPECT_FLOAT_EQ(width, c.lineWidth) << c.mode << "/" << c.startPen;
    }
}

TEST(PenPicker, ASecondPickerIsRefusedWhileOneIsOpen)
{
    PenFolder f;
    bool secondOpened = true;
    int32_t pen = 5;
    float width = 0.3f;
    qft::OnDialog("PenClrW", [&](QDialog* d) {
        int32_t p2 = 9;
        float w2 = 1;
        // Called from the first picker's handler, while that picker is still open. The refusal has
        // to come back at once with false and with p2 untouched; a second dialog here would have
        // no handler to close it.
        secondOpened = plot::forms::PickPenColor(3, w2, p2);
        EXPECT_EQ(p2, 9);
        QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    EXPECT_FALSE(plot::forms::PickPenColor(3, width, pen));
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(pen, 5);
}

TEST(PenEditor, OkStoresTheWidthsAndCancelDropsThem)
{
    PenFolder f;
    // Reads pen 5 from the file and not from the table in memory, so the checks show what was
    // really stored. The file is closed again before the editor is opened.
    auto width5 = [&] {
        int no = 0, len = 0;
        drawing::OpenPenFile(no, "GENERAL", len);
        const drawing::PenRecord p = drawing::DecodePenRecord(platform::GetRecord(no, 5));
        platform::Close(no);
        return p;
    };
    // Shows that the flag is not '1' beforehand, so the '1' found later must come from the save.
    EXPECT_NE(width5().flag, '1');
    // The order matters: the first pass saves 0.7, and the second types 0.9, cancels, and must
    // still find the 0.7 of the first.
    for (bool ok : {true, false}) {
        qft::OnDialog("Pens", [&](QDialog* d) {
            auto* list = qft::Child<QListWidget>(d, "List1");
            EXPECT_EQ(list->count(), 255);
            EXPECT_EQ(list->item(0)->text(), "   1   .254  ") << "one blank, the pen in 3, two blanks, the width in 5";
            // Row 4 is pen 5, the pen that width5 reads back.
            list->setCurrentRow(4);
            auto* box = qft::Child<QLineEdit>(d, "TxtPenpw");
            box->setText(ok ? "0.7" : "0.9");
            // The list row follows the typing at once, before Save or Cancel. The width loses its
            // leading zero and is set right in five places, so 0.7 becomes three blanks and
            // \".7\", followed by two blanks.
            EXPECT_EQ(list->item(4)->text(), ok ? "   5     .7  " : "   5     .9  ");
            if (ok) qft::Shot(d, "plot_pen_editor");
            QTest::mouseClick(qft::Child<QPushButton>(d, ok ? "Save" : "cmdExit"), Qt::LeftButton);
        });
        plot::forms::OpenPens(nullptr);
        const drawing::PenRecord p = width5();
        EXPECT_FLOAT_EQ(p.width, 0.7f) << (ok ? "saved" : "the cancelled edit is not stored");
        EXPECT_EQ(p.flag, '1');
        EXPECT_EQ(p.color, platform::RGB(0, 0, 255)) << "colours stay as stored";
        // PenWidths is indexed by the pen number itself, unlike the list rows. On the cancelled
        // pass this also shows that 0.9 did not stay behind in memory.
        EXPECT_FLOAT_EQ(drawing::PenWidths[5], 0.7f) << "the table is read again as the editor closes";
    }
}

// A width typed as 0 (or left without a number) is refused with the range message on the pen that has it; nothing is
// stored until it is mended.
TEST(PenEditor, ANoughtWidthIsRefusedOnItsPen)
{
    PenFolder f;
    auto record5 = [&] {
        int no = 0, len = 0;
        drawing::OpenPenFile(no, "GENERAL", len);
        const drawing::PenRecord p = drawing::DecodePenRecord(platform::GetRecord(no, 5));
        platform::Close(no);
        return p;
    };
    // The stored width before any typing, against which both refused inputs are measured.
    const drawing::PenRecord before = record5();
    for (const char* typed : {"0", ""}) {
        // Declared inside the loop so that each input counts its own messages and exactly one is
        // expected per pass.
        Messages messages;
        qft::OnDialog("Pens", [&](QDialog* d) {
            auto* list = qft::Child<QListWidget>(d, "List1");
            list->setCurrentRow(4);
            qft::Child<QLineEdit>(d, "TxtPenpw")->setText(QString::fromLatin1(typed));
            list->setCurrentRow(9);   // another pen chosen before the save: the refusal goes back to pen 5
            QTest::mouseClick(qft::Child<QPushButton>(d, "Save"), Qt::LeftButton);
            // A refused save must leave the dialog open, and that is why the handler then has to
            // leave through cmdExit: without it OpenPens would not return.
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(list->currentRow(), 4);
            QTest::mouseClick(qft::Child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
        });
        plot::forms::OpenPens(nullptr);
        ASSERT_EQ(messages.texts.size(), 1) << typed;
        EXPECT_EQ(messages.texts[0], QStringLiteral("Please enter a number in the range 0.01 - 99.")) << typed;
        EXPECT_FLOAT_EQ(record5().width, before.width) << typed;
    }
}

TEST(LineTypePicker, StartStyleClicksAndCancel)
{
    ProgramFolder program;
    auto forms = formsdll::CreateFORMSClS();
    state::PromptArray prompts = qft::Prompts();
    std::string folder = program.path(), language = "ENGLISH";
    // Pictures run from 0 to 6. A start outside that range highlights the nearest end, 9 on
    // picture 6 and -4 on picture 0, but OK without a click returns the start unchanged. Leaving
    // with Esc returns -1 even when a picture was clicked first.
    struct Case {
        int16_t start;
        int click;          // picture clicked, -1 none
        bool ok;            // OK, else Esc
        int highlighted;    // the picture on dark blue as the picker opens
        int16_t result;
    } cases[] = {{3, -1, true, 3, 3}, {9, -1, true, 6, 9}, {-4, -1, true, 0, -4},
                 {2, 5, true, 2, 5},  {3, 1, false, 3, -1}};
    for (const Case& c : cases) {
        int16_t style = c.start;
        // Stays -1 when no picture has the highlight colour, which no case expects.
        int shownSelected = -1;
        QString caption;
        qft::OnDialog("GRP_UT01", [&](QDialog* d) {
            for (int k = 0; k <= 6; ++k) {
                QWidget* pic = qft::Child<QWidget>(d, QStringLiteral("Picture1_%1").arg(k).toLatin1().constData());
                if (CentreLeft(pic) == QColor(0, 0, 128)) shownSelected = k;
            }
            caption = qft::Child<QLabel>(d, "Label1_3")->text();
            if (c.click >= 0) {
                QWidget* pic = qft::Child<QWidget>(d, QStringLiteral("Picture1_%1").arg(c.click).toLatin1().constData());
                QTest::mouseClick(pic, Qt::LeftButton);
                // The highlight has to move with the click itself, before OK is pressed.
                EXPECT_EQ(CentreLeft(pic), QColor(0, 0, 128));
                if (c.click == 5) qft::Shot(d, "plot_line_type_picker");
            }
            if (c.ok) QTest::mouseClick(qft::Child<QPushButton>(d, "Ok"), Qt::LeftButton);
            else QTest::keyClick(d, Qt::Key_Escape);
        });
        // The style goes in as the start value and comes back as the result through the same
        // variable. Prompts, folder and language are handed over here, while PickLineType further
        // down takes only the type.
        forms->CLS_GRP_UT01(style, prompts, folder, language);
        EXPECT_EQ(style, c.result) << c.start;
        EXPECT_EQ(shownSelected, c.highlighted) << c.start;
        EXPECT_EQ(caption, "Dash-dot") << "captions from the picker's own prompt block";
    }

    // The drawing commands number line types from 1: type 4 opens on picture 3; Cancel leaves the type.
    state::Prompts.Global = qft::Prompts();
    // PickLineType has no parameters for prompts, folder or language, so they are put into the
    // program state before it is called.
    state::Program.Path = program.path();
    state::Settings.LanguageName = "ENGLISH";
    int16_t type = 4;
    int opened = -1;
    qft::OnDialog("GRP_UT01", [&](QDialog* d) {
        for (int k = 0; k <= 6; ++k)
            if (CentreLeft(qft::Child<QWidget>(d, QStringLiteral("Picture1_%1").arg(k).toLatin1().constData())) == QColor(0, 0, 128)) opened = k;
        // Picture 0 is line type 1, one step the other way from type 4 opening on picture 3.
        QTest::mouseClick(qft::Child<QWidget>(d, "Picture1_0"), Qt::LeftButton);
        QTest::mouseClick(qft::Child<QPushButton>(d, "Ok"), Qt::LeftButton);
    });
    plot::forms::PickLineType(type);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(type, 1);
    // Esc made the picker itself return -1 above. The caller must not turn such a result into a
    // type, so the 1 chosen before has to survive.
    qft::OnDialog("GRP_UT01", [&](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "Cancel"), Qt::LeftButton); });
    plot::forms::PickLineType(type);
    EXPECT_EQ(type, 1);
}
