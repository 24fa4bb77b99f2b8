// The software settings form opened from the Settings menu: save, leave without saving, the language reload
// and the logo picker.
#include "platform/Text.h"
#include "shell/forms/FormServices.h"
#include "app/forms/Gsetting.h"
#include "app/forms/MdiQEZ.h"
#include "structure/forms/SettingsWidgets.h"
#include "tests/forms/mainwindow_support.h"
#include "state/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using app::forms::MdiQEZ;

using namespace mwt;

namespace {

// Sends real key events, so what the box accepts is decided key by key as for a user; setText
// would skip a validator. The old value is removed first, otherwise it would take up room in a box
// of limited length.
void TypeInto(QLineEdit* box, const QString& keys)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
}

// Reads the file from disk at each call, so it shows what was really written. Indexes are file
// lines less one: 0 to 2 company lines, 3 language, 4 and 5 the two numbers, 6 the calculation
// code, 7 the logo path. Trimming keeps padding out of the comparisons.
std::vector<std::string> SwcLines(const ProgramFolder& p)
{
    std::vector<std::string> lines = Lines(p.dir.read("GENERAL/SWC"));
    for (std::string& l : lines) l = platform::Trim(l);
    return lines;
}

// Declare it before MdiQEZ: the window reads these files as it starts, and the reverse order of
// destruction then ends the window before its folder.
struct SettingsSession {
    ProgramFolder program;
    SettingsSession()
    {
        fs::create_directories(program.path("GENERAL"));
        // The tests lean on these values: code 1 is what leaving must restore, and the empty
        // eighth line means no logo at first.
        program.dir.write("GENERAL/SWC", "Old Co\r\nOld Street\r\n111\r\nENGLISH\r\n2\r\n5\r\n1\r\n\r\n");
        // The Arabic menu texts differ from the English ones in the menu bar's first caption only.
        fs::create_directories(program.path("ARABIC"));
        std::string gnrl = program.dir.read("ENGLISH/EGNRL.TXT");
        const std::size_t line3 = gnrl.find("&Project\r\n");
        // Replaces the 8 characters of "&Project" and leaves the line end alone. Captions are
        // found by line number, so the line count must not change.
        gnrl.replace(line3, 8, "ARABIC-PROJECT");
        // This file is what makes Arabic count as installed; with no such file for Hebrew, the
        // form has one language to offer and one to refuse.
        program.dir.write("ARABIC/AGNRL.TXT", gnrl);
    }
};

} // namespace

TEST(MainWindowSettings, SaveWritesTheSettingsAndAnotherLanguageReloadsTheMenus)
{
    SettingsSession s;
    MdiQEZ main;
    ASSERT_EQ(main.menuItem("menu0", 0)->text(), "&Project");
    QString title, label1, saveCaption;
    // Each flag starts as the opposite of what is expected below, so a form that never opened
    // fails the test.
    bool englishOn = false, arabicOffered = false, hebrewOffered = true;
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        title = d->windowTitle();
        // Arabic prompt files are in the program folder, Hebrew ones are not.
        arabicOffered = qft::Child<QRadioButton>(d, "LngOpt2")->isEnabled();
        hebrewOffered = qft::Child<QRadioButton>(d, "LngOpt3")->isEnabled();
        // The language that cannot be chosen looks so (greyed, not in the panel's ordinary text colour) and says
        // why, on itself and under the languages; the one that can carries no such note.
        const QRadioButton* hebrew = qft::Child<QRadioButton>(d, "LngOpt3");
        EXPECT_NE(hebrew->palette().color(QPalette::Disabled, QPalette::WindowText),
                  hebrew->palette().color(QPalette::Active, QPalette::WindowText));
        const QString why = "Not installed: its prompt files are not in the program folder.";
        EXPECT_EQ(hebrew->toolTip(), why);
        EXPECT_TRUE(qft::Child<QRadioButton>(d, "LngOpt2")->toolTip().isEmpty());
        // isVisibleTo asks about the note relative to the dialog, whatever the state of the
        // windows above it.
        EXPECT_TRUE(qft::Child<QLabel>(d, "LngNote")->isVisibleTo(d));
        EXPECT_EQ(qft::Child<QLabel>(d, "LngNote")->text(), why);
        label1 = qft::Child<QLabel>(d, "LBL1")->text();
        saveCaption = qft::Child<QPushButton>(d, "csave")->text();
        // Must be read before the click on LngOpt2 below, which moves the choice away from
        // English.
        englishOn = qft::Child<QRadioButton>(d, "LngOpt1")->isChecked();
        qft::Shot(d, "Gsetting");
        qft::Child<QLineEdit>(d, "TXT1")->setText("ACME Engineering");
        qft::ClickBox(qft::Child<QRadioButton>(d, "LngOpt2"));
        // The number boxes take digits only, one and two of them.
        TypeInto(qft::Child<QLineEdit>(d, "TXT5"), "a-7.9");
        TypeInto(qft::Child<QLineEdit>(d, "TXT6"), "x1.25");
        // Of "a-7.9" the letter, the sign and the point are refused, 7 fills the box and 9 finds
        // no room. Of "x1.25" the digits 1 and 2 are taken and 5 is left over.
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TXT5")->text(), "7");
        EXPECT_EQ(qft::Child<QLineEdit>(d, "TXT6")->text(), "12");
        qft::ClickBox(qft::Child<QRadioButton>(d, "OptCode2"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "csave"), Qt::LeftButton);
    });
    // The handler has to be registered before this call, which opens the form; the captured values
    // are read once it returns.
    main.MenuClick("Menu7", 0);
    EXPECT_EQ(title, "Settings: Software");
    EXPECT_EQ(label1, "Company");
    EXPECT_EQ(saveCaption, "Save");
    EXPECT_TRUE(englishOn);
    EXPECT_TRUE(arabicOffered);
    EXPECT_FALSE(hebrewOffered);
    const std::vector<std::string> swc = SwcLines(s.program);
    // Stops the test here if the file is short, since the indexed reads below have no bounds
    // check.
    ASSERT_GE(swc.size(), 8u);
    EXPECT_EQ(swc[0], "ACME Engineering");
    // The second company line was not touched in the form, so it must come through the rewrite
    // unchanged.
    EXPECT_EQ(swc[1], "Old Street");
    EXPECT_EQ(swc[3], "ARABIC");
    EXPECT_EQ(swc[4], "7");
    EXPECT_EQ(swc[5], "12");
    EXPECT_EQ(swc[6], "2");
    EXPECT_EQ(state::Settings.LanguageName, "ARABIC");
    EXPECT_EQ(state::Settings.CalculationCode, 2);
    EXPECT_EQ(platform::CurrentCodePage(), platform::CodePageForLanguage("ARABIC"));
    EXPECT_TRUE(fs::is_directory(s.program.path("ARABIC")));
    EXPECT_EQ(main.menuItem("menu0", 0)->text(), "ARABIC-PROJECT");
    // Every company line shows on the start face after the save, not only the first.
    EXPECT_EQ(main.face()->companyLabel()->text().toStdString(), "ACME Engineering\nOld Street\n" + swc[2]);
    EXPECT_EQ(main.statusLabel("workingfrm")->text(), "MDIQEZ");
}

TEST(MainWindowSettings, LeavingWithoutSavingDropsEveryChangeAndWritesNothing)
{
    SettingsSession s;
    MdiQEZ main;
    const std::string before = s.program.dir.read("GENERAL/SWC");
    // Starts at 0, which is neither code, so the 2 expected below can come only from the click.
    int16_t codeWhileOpen = 0;
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        qft::Child<QLineEdit>(d, "TXT1")->setText("Changed");
        qft::ClickBox(qft::Child<QRadioButton>(d, "OptCode2"));
        codeWhileOpen = state::Settings.CalculationCode;   // a code click takes effect at once
        qft::ClickBox(qft::Child<QRadioButton>(d, "LngOpt3"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    main.MenuClick("Menu7", 0);
    EXPECT_EQ(codeWhileOpen, 2);
    // The click had already changed the shared setting from 1 to 2, so leaving has to put the old
    // value back, not merely skip the write.
    EXPECT_EQ(state::Settings.CalculationCode, 1);
    EXPECT_EQ(platform::ToUnicode(state::Settings.CompanyName), "Old Co");
    EXPECT_EQ(state::Settings.LanguageName, "ENGLISH");
    EXPECT_EQ(s.program.dir.read("GENERAL/SWC"), before);
    EXPECT_EQ(main.menuItem("menu0", 0)->text(), "&Project");

    // Closing the window the same way.
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        qft::ClickBox(qft::Child<QRadioButton>(d, "OptCode2"));
        // Goes through the window's close instead of the exitm button; the code must again return
        // from 2 to 1.
        d->close();
    });
    main.MenuClick("Menu7", 0);
    EXPECT_EQ(state::Settings.CalculationCode, 1);
    EXPECT_EQ(s.program.dir.read("GENERAL/SWC"), before);
}

TEST(MainWindowSettings, LogoIsPickedSavedShownAndCleared)
{
    SettingsSession s;
    QImage logo(90, 60, QImage::Format_RGB32);
    logo.fill(QColor(0, 160, 0));
    ASSERT_TRUE(logo.save(QString::fromStdString(s.program.path("Logo.BMP"))));
    // A file that is no picture, there to prove that the picker leaves it out: the list must hold
    // one entry, not two.
    s.program.dir.write("notes.txt", "not a picture");
    MdiQEZ main;
    QStringList offered;
    QString chosenLabel;
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        // Registered inside the outer handler because the picker opens from the Slctpict click
        // below, while the settings form is still up.
        qft::OnDialog("PicView", [&](QDialog* p) {
            auto* files = qft::Child<QListWidget>(p, "File1");
            for (int i = 0; i < files->count(); ++i) offered << files->item(i)->text();
            // In a lambda a failed ASSERT leaves the lambda, not the whole test; it still guards
            // the use of item 0 below.
            ASSERT_EQ(files->count(), 1);
            const QRect r = files->visualItemRect(files->item(0));
            // List items are not widgets, so the click goes to the viewport, whose coordinates
            // visualItemRect uses.
            QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            chosenLabel = qft::Child<QLabel>(p, "Label1")->text();
            qft::Shot(p, "PicView");
            QTest::mouseClick(qft::Child<QPushButton>(p, "CmdOk"), Qt::LeftButton);
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "Slctpict"), Qt::LeftButton);
        EXPECT_FALSE(qft::Child<QLabel>(d, "Logopic")->pixmap().isNull());
        QTest::mouseClick(qft::Child<QPushButton>(d, "csave"), Qt::LeftButton);
    });
    main.MenuClick("Menu7", 0);
    EXPECT_EQ(offered, QStringList{"Logo.BMP"});
    EXPECT_EQ(chosenLabel, QString::fromStdString(s.program.path("Logo.BMP")));
    EXPECT_EQ(SwcLines(s.program)[7], s.program.path("Logo.BMP"));
    // The face shows this 90 x 60 picture at its own size, without scaling.
    EXPECT_EQ(main.face()->logo()->size(), QSize(90, 60));

    // Clear takes the logo off the face at once; leaving without saving keeps the file's logo for the next start.
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        QTest::mouseClick(qft::Child<QPushButton>(d, "Clrpict"), Qt::LeftButton);
        // Checked while the form is still open, before leaving can restore anything.
        EXPECT_TRUE(main.face()->logo()->pixmap().isNull());
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    main.MenuClick("Menu7", 0);
    EXPECT_EQ(SwcLines(s.program)[7], s.program.path("Logo.BMP"));
    EXPECT_EQ(state::Settings.LogoPicturePath, s.program.path("Logo.BMP"));

    // The picker's Cancel keeps the former logo.
    qft::OnDialog("Gsetting", [&](QDialog* d) {
        qft::OnDialog("PicView", [](QDialog* p) {
            QTest::mouseClick(qft::Child<QPushButton>(p, "CmdCncl"), Qt::LeftButton);
        });
        QTest::mouseClick(qft::Child<QPushButton>(d, "Slctpict"), Qt::LeftButton);
        // Checked before exitm is clicked, so it is the picker's Cancel that kept the path and not
        // the undo on leaving the form.
        EXPECT_EQ(state::Settings.LogoPicturePath, s.program.path("Logo.BMP"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "exitm"), Qt::LeftButton);
    });
    main.MenuClick("Menu7", 0);
}
