// The three design-settings forms driven through their real widgets: first-open files, save and reload, the
// Default and Exit buttons, refused input, and the per-element modes on beam and group records.
#include "../engine/TestSupport.h"
#include "support/TestHost.h"
#include "tests/forms/qezforms_support.h"

#include "platform/Paths.h"
#include "platform/Record.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "structure/BeamRecord.h"
#include "structure/BeamSettings.h"
#include "structure/ColumnSettings.h"
#include "structure/FootingSettings.h"
#include "structure/forms/Bmseting.h"
#include "structure/forms/Clseting.h"
#include "structure/forms/FtSeting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace structure::forms;
using testsupport::TempFolder;

namespace {

// Sends one key press per character straight to the widget, so its own key filter decides what is
// kept, as it does for a user. The key code is 0 and just the text is set, so a filter has the
// character itself to go by. setText does not pass through this path, which is why the tests use
// it to plant values that typing could not produce.
void TypeText(QWidget* w, const QString& text)
{
    w->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// The box is cleared first because typed characters are inserted into whatever text is already
// there.
void Replace(NumberBox* box, const QString& text)
{
    box->clear();
    TypeText(box, text);
}

// Fixture with a fresh temporary folder for each test, so a settings file is absent until a form's
// prepare or the test itself writes it. The forms find their paths, calculation code and captions
// through the global state objects, so SetUp must have run before a form is built.
class SettingsForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        state::Program.Path = folder_.path();
        state::Project.Path = folder_.path() + "/proj";
        QDir().mkpath(QString::fromStdString(state::Project.Path));
        state::Project.SlabNo = 1;
        state::Settings.CalculationCode = 1;
        // Prompt texts named after their line, so every caption can be traced on a screenshot.
        std::string gnrl;
        for (int line = 1; line <= 1070; ++line) gnrl += "T" + std::to_string(line) + "\r\n";
        QDir().mkpath(QString::fromStdString(folder_.path() + "/ENGLISH"));
        folder_.write("ENGLISH/EGNRL.TXT", gnrl);
        // A hundred empty strings make indices 0 to 99 valid to read; the few captions given after
        // this get a visible text.
        state::Prompts.Global.assign(100, std::string());
        state::Prompts.Global[41] = "Exit";
        for (int k = 71; k <= 75; ++k) state::Prompts.Global[k] = "G" + std::to_string(k);
    }
    // The message responder, the bearing capacity reader and the calculation code outlive the
    // fixture, so they are put back here. Without this a test that chose code 2 would pass it on
    // to the tests after it.
    void TearDown() override
    {
        platform::ui::SetMessageResponder(nullptr);
        FtSeting::SetProjectBearingCapacityReader(nullptr);
        state::Settings.CalculationCode = 1;
    }
    std::string general() const { return state::Program.GeneralPath(); }
    std::string file(const std::string& name) const { return folder_.read(name); }

    TempFolder folder_;
};

// The lookup matches both the object name and the type T, so a widget of another class under the
// same name counts as not found, and the failure prints the name that was asked for.
template <class T> T* Child(QWidget* form, const char* name)
{
    T* w = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

TEST_F(SettingsForms, BeamSettingsFirstOpenWritesTheFactoryFileAndExitKeepsIt)
{
    Bmseting form;
    form.prepare(EditProgramBeamSettings);
    // Opening the form with no file present has already written one; these bytes are kept to
    // compare with after Exit.
    const std::string written = file("GENERAL/BMSETING.DAT");
    ASSERT_EQ(written.size(), 692u);
    EXPECT_EQ(Child<NumberBox>(&form, "FacRminTxt")->text(), "14.01");
    EXPECT_EQ(Child<NumberBox>(&form, "THIKTXT_1")->text(), "16");   // kind 1, simply supported
    qft::ShowAndShot(&form, "bmseting_beams");

    // The typed 9 must go back to 5 through Default, and leaving by Exit must leave the file byte
    // for byte as the first open wrote it.
    Replace(Child<NumberBox>(&form, "MINDIST_0"), "9");
    Child<QPushButton>(&form, "DefCmd")->click();
    EXPECT_EQ(Child<NumberBox>(&form, "MINDIST_0")->text(), "5");
    Child<QPushButton>(&form, "exitm")->click();
    EXPECT_EQ(file("GENERAL/BMSETING.DAT"), written);
}

TEST_F(SettingsForms, BeamSettingsSaveAndReloadAndRefuseABadBox)
{
    {
        Bmseting form;
        form.prepare(EditProgramBeamSettings);
        NumberBox* gap = Child<NumberBox>(&form, "MINDIST_0");
        Replace(gap, "a7 .5x");   // letters dropped, the blank passes the filter
        EXPECT_EQ(gap->text(), "7 .5");
        Replace(gap, "7.5");
        Child<QCheckBox>(&form, "RedMomChk")->setChecked(true);
        Replace(Child<NumberBox>(&form, "SDIAMTXT_5"), "10");
        // Collects the texts of messages raised while it is in scope, so an empty list means that
        // the save went through without a complaint.
        platform::ui::ScopedMessageAnswers answers;
        Child<QPushButton>(&form, "savebmseting")->click();
        EXPECT_TRUE(answers.texts().isEmpty());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The values are read back with the record reader instead of a form, so the checks see what is
    // in the file. A ticked box is stored as -1, not 1, and the number ending a box name is here
    // the array index: MINDIST_0 is MinBarGap[0].
    structure::BeamSettingsRecord s;
    ASSERT_TRUE(structure::ReadProgramBeamSettings(general(), s));
    EXPECT_FLOAT_EQ(s.MinBarGap[0], 7.5f);
    EXPECT_EQ(s.ReduceMoment, -1);
    EXPECT_FLOAT_EQ(s.StirrupBarDiameter[5], 10.0f);

    Bmseting again;
    again.prepare(EditProgramBeamSettings);
    EXPECT_EQ(Child<NumberBox>(&again, "MINDIST_0")->text(), "7.5");
    // Each refused save below must leave the file equal to these bytes.
    const std::string before = file("GENERAL/BMSETING.DAT");
    // An empty box, a lone point and a number with two points are the three texts that do not
    // parse. They are set directly, and page 1 is chosen before each save, so that arriving on
    // page 2 can come from the refusal alone.
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral("1.2.3")}) {
        Child<NumberBox>(&again, "DSTXT_6")->setText(bad);   // cover of ribs, top
        again.selectKindPage(1);
        platform::ui::ScopedMessageAnswers answers;
        EXPECT_FALSE(again.save()) << bad.toStdString();
        EXPECT_EQ(answers.texts().size(), 1);
        EXPECT_EQ(again.kindPage(), 2);   // the page of the refused box comes to the front
    }
    // The cover is made valid again so that the next box is the one reason left for a refusal;
    // 100000 is above 32767, the largest signed 16-bit value.
    Child<NumberBox>(&again, "DSTXT_6")->setText("3.5");
    Child<NumberBox>(&again, "MINUPSQ_0")->setText("100000");   // would not fit a 16-bit field
    platform::ui::ScopedMessageAnswers answers;
    EXPECT_FALSE(again.save());
    EXPECT_EQ(file("GENERAL/BMSETING.DAT"), before);
}

TEST_F(SettingsForms, BeamSettingsPagesFollowTheStructureKindAndCodeTwoHidesItsFields)
{
    // The code must be set before prepare, which creates the file with the defaults of that code:
    // FacRminTxt starts at 0.15 here, against 14.01 under code 1.
    state::Settings.CalculationCode = 2;
    Bmseting form;
    form.prepare(EditProgramBeamSettings);
    EXPECT_EQ(Child<NumberBox>(&form, "FacRminTxt")->text(), "0.15");
    EXPECT_EQ(Child<QLabel>(&form, "FacRminLbl")->text(), "T735");   // prompt 55 of the form
    // On page 2 the inner tabs 2 and 4 show section types 5 and 6. Asking for tab 3 there changes
    // nothing, so the form stays on tab 2.
    form.selectKindPage(2);
    EXPECT_EQ(form.innerTab(), 2);
    EXPECT_EQ(form.shownSectionType(), 5);
    form.selectInnerTab(3);
    EXPECT_EQ(form.innerTab(), 2);
    form.selectInnerTab(4);
    EXPECT_EQ(form.shownSectionType(), 6);
    // The same inner tab stands for another section on another page: tab 2 is type 5 on page 2 but
    // type 7 on page 3.
    form.selectKindPage(3);
    form.selectInnerTab(2);
    EXPECT_EQ(form.shownSectionType(), 7);
    form.selectKindPage(4);
    // isHidden reads the widget's own flag and so works before the form is shown, when isVisible
    // would be false for both boxes.
    EXPECT_TRUE(Child<QWidget>(&form, "MomFiTxt")->isHidden());
    EXPECT_FALSE(Child<QWidget>(&form, "ShearFiTxt")->isHidden());
    qft::ShowAndShot(&form, "bmseting_general_code2");
    // Hidden boxes are still saved with what they hold.
    platform::ui::ScopedMessageAnswers answers;
    EXPECT_TRUE(form.save());
}

TEST_F(SettingsForms, BeamSettingsOfOneBeamAreWrittenIntoItsRecordOnly)
{
    // The file is built from two whole records end to end, so record n starts at (n - 1) times
    // this length and the second beam begins exactly one length in.
    const int beamLength = structure::BeamRecordLength;
    platform::Record first(beamLength), second(beamLength);
    first.setFlag('1');
    second.setFlag('1');
    second.setText(1, 20, "RIB 1");
    second.setI16(61, 2);   // a rib
    structure::BeamSettingsRecord ribSettings = structure::BeamFactoryDefaults(1);
    ribSettings.MinBarGap[4] = 4.0f;
    ribSettings.encode(second, structure::BeamRecordSettingsOffset);
    // This marker would be lost if saving the settings wrote past the end of their copy or rebuilt
    // the record from the settings alone.
    second.setF32(16675, 123.0f);   // a field after the settings copy
    std::string bytes(first.bytes().begin(), first.bytes().end());
    bytes.append(second.bytes().begin(), second.bytes().end());
    folder_.write("proj/BEAMS.1", bytes);

    {
        Bmseting form;
        // The 2 is a record number counted from 1. The kind stored in that record, also 2, is what
        // brings page 2 to the front.
        form.prepare(EditBeamCopy, 2);
        EXPECT_EQ(form.kindPage(), 2);
        EXPECT_EQ(form.shownSectionType(), 5);
        NumberBox* gap = Child<NumberBox>(&form, "MINDIST_4");
        EXPECT_EQ(gap->text(), "4");
        Replace(gap, "6");
        Replace(Child<NumberBox>(&form, "MINDIST_0"), "8");   // another kind's page is saved as well
        EXPECT_TRUE(form.save());
    }
    const std::string after = file("proj/BEAMS.1");
    // The equal size is asserted first because the cuts at one record length below rely on it.
    ASSERT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after.substr(0, beamLength), bytes.substr(0, beamLength));   // the first beam is untouched
    platform::Record back(std::vector<uint8_t>(after.begin() + beamLength, after.end()));
    auto s = structure::BeamSettingsRecord::decode(back, structure::BeamRecordSettingsOffset);
    EXPECT_FLOAT_EQ(s.MinBarGap[4], 6.0f);
    EXPECT_FLOAT_EQ(s.MinBarGap[0], 8.0f);
    EXPECT_FLOAT_EQ(back.f32(16675), 123.0f);
    EXPECT_EQ(back.text(1, 20), "RIB 1");

    // A beam whose copy was never filled gets the factory settings at once.
    {
        Bmseting form;
        // No settings were put into the first record. The form is left by Exit without a save, so
        // the defaults found afterwards must have been written by prepare.
        form.prepare(EditBeamCopy, 1);
        Child<QPushButton>(&form, "exitm")->click();
    }
    const std::string filled = file("proj/BEAMS.1");
    platform::Record firstBack(std::vector<uint8_t>(filled.begin(), filled.begin() + beamLength));
    EXPECT_EQ(structure::BeamSettingsRecord::decode(firstBack, structure::BeamRecordSettingsOffset),
              structure::BeamFactoryDefaults(1));

    // A record that does not exist: a message, nothing written, Save only closes.
    platform::ui::ScopedMessageAnswers answers;
    // The collector is created before the form because the message comes from prepare. The file
    // holds two records, so number 7 lies beyond its end.
    Bmseting missing;
    missing.prepare(EditBeamCopy, 7);
    EXPECT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(missing.save());
    EXPECT_EQ(file("proj/BEAMS.1"), filled);
}

TEST_F(SettingsForms, DiameterPickerFillsTheBoxOnDoubleClickAndEnter)
{
    float offered = -1;
    TestHost host;
    // Stands in for the picker window: it notes the value the form offers and answers 16 as if the
    // user had chosen it.
    host.onPickBarDiameter = [&](float current, float& picked) {
        offered = current;
        picked = 16;
        return true;
    };
    Bmseting form;
    form.prepare(EditProgramBeamSettings);
    NumberBox* top = Child<NumberBox>(&form, "MINUPSD_0");
    // Return on a diameter box has to open the picker with the box's present value, 12, and be
    // used up there; passed on to the dialog it could press a default button and close the form.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(top, &enter);
    EXPECT_FLOAT_EQ(offered, 12.0f);
    EXPECT_EQ(top->text(), "16");
    EXPECT_NE(form.result(), QDialog::Accepted);   // Enter did not save and close
    // The hook would put 16 into any box wired to it, so the 8 still standing after the double
    // click shows that this one is not.
    NumberBox* stirrup = Child<NumberBox>(&form, "MinSSPCTXT_0");   // no picker on a spacing box
    emit stirrup->doubleClicked();
    EXPECT_EQ(stirrup->text(), "8");
}

TEST_F(SettingsForms, ColumnSettingsFirstOpenMaterialsAndShapeTwo)
{
    state::Settings.CalculationCode = 2;
    {
        Clseting form;
        form.prepare(1);
        const std::string written = file("GENERAL/COLSSET.DAT");
        ASSERT_EQ(written.size(), 406u);
        // The first byte is the copy's flag: '1' marks settings that are filled in, while a group
        // whose flag is '0' gets the defaults when it is opened.
        EXPECT_EQ(written[0], '1');
        EXPECT_EQ(form.concrete()->selectedOption(), 2);   // 160
        EXPECT_FALSE(form.concrete()->freeBox()->isEnabled());
        form.selectShape(2);
        EXPECT_TRUE(Child<QWidget>(&form, "WIDTHLNK_1")->isHidden());
        EXPECT_TRUE(Child<QWidget>(&form, "BarsTxt_1")->isHidden());
        EXPECT_EQ(Child<NumberBox>(&form, "MSSPCTXT_1")->text(), "3.5");
        qft::ShowAndShot(&form, "clseting_shape2");
        form.selectMainTab(2);
        qft::ShowAndShot(&form, "clseting_general");

        // This box belongs to the shape on display, so with shape 2 chosen it ends up in
        // SSpacing[1][1]: the first index is the shape less one, the second the number in the box
        // name. The stirrup type follows the same shape index.
        Replace(Child<NumberBox>(&form, "MSSPCTXT_1"), "4");
        Child<QRadioButton>(&form, "StirupTypeOpt_2")->setChecked(true);
        NumberBox* bars = Child<NumberBox>(&form, "BarsTxt_2");
        // The semicolon and the point are dropped while the digits close up, so "2,4;4." becomes
        // "2,44". In the record the text is padded with blanks to its fixed width, which the check
        // further down includes.
        Replace(bars, "2,4;4.");   // only digits and commas
        EXPECT_EQ(bars->text(), "2,44");
        // Option 4 is the free value. Choosing it empties the box, even when it was chosen
        // already, so the typed digits are not added to an older number.
        form.concrete()->selectOption(4);
        TypeText(form.concrete()->freeBox(), "18x0");
        EXPECT_EQ(form.concrete()->freeBox()->text(), "180");
        EXPECT_TRUE(form.save());
    }
    structure::ColumnSettingsRecord s;
    ASSERT_TRUE(structure::ReadProgramColumnSettings(general(), s));
    EXPECT_EQ(s.Fc, 180);
    EXPECT_FLOAT_EQ(s.SSpacing[1][1], 4.0f);
    EXPECT_EQ(s.StirupType[1], 2);
    EXPECT_EQ(s.Bars[2], "2,44           ");

    Clseting again;
    again.prepare(1);
    // 180 matches none of the fixed grades, so the form comes back on the free option with the
    // number in its box.
    EXPECT_EQ(again.concrete()->selectedOption(), 4);
    EXPECT_TRUE(again.concrete()->freeBox()->isEnabled());
    EXPECT_EQ(again.concrete()->freeBox()->text(), "180");
    // An emptied free value is refused rather than stored as a zero strength.
    again.concrete()->selectOption(4);
    const std::string before = file("GENERAL/COLSSET.DAT");
    platform::ui::ScopedMessageAnswers answers;
    EXPECT_FALSE(again.save());
    EXPECT_EQ(answers.texts().size(), 1);
    // As with the beam form, the refusal brings forward the tab that holds the refused value.
    EXPECT_EQ(again.mainTab(), 2);
    // 40000 is a well-formed number but above 32767, so it tests the range and not the parsing.
    again.concrete()->freeBox()->setText("40000");
    EXPECT_FALSE(again.save());
    EXPECT_EQ(file("GENERAL/COLSSET.DAT"), before);
}

TEST_F(SettingsForms, ColumnGroupWithAnUnsetCopyGetsTheDefaultsAtOnce)
{
    platform::Record group(structure::ColumnGroupRecordLength);
    group.setFlag('1');
    group.setI16(structure::ColumnGroupShapeOffset, 4);
    group.setText(structure::ColumnGroupSettingsOffset, 1, "0");
    // The spacings start at 203 within the copy, and the shape index runs fastest, seven to a
    // column. SSpacing[2][1] is therefore 1 × 7 + 2 = 9 floats in, or 28 + 8 = 36 bytes.
    group.setF32(structure::ColumnGroupSettingsOffset + 203 + 4 * 7 + 4 * 2, 9.0f);   // minimum spacing, shape 3
    folder_.write("proj/COLSGRP.1", std::string(group.bytes().begin(), group.bytes().end()));
    {
        Clseting form;
        form.prepare(2, 1, 0);
        EXPECT_EQ(form.currentShape(), 4);
        // Default followed by Exit saves nothing, so the filled copy checked below comes from
        // opening the group.
        Child<QPushButton>(&form, "DefCmd")->click();
        Child<QPushButton>(&form, "exitm")->click();
    }
    const std::string after = file("proj/COLSGRP.1");
    platform::Record back(std::vector<uint8_t>(after.begin(), after.end()));
    auto copy = structure::ColumnSettingsRecord::decode(back, structure::ColumnGroupSettingsOffset);
    EXPECT_EQ(copy.Flag, "1");
    // The default strength depends on the code: 250 under code 1, which SetUp chose, against 160
    // in the test with code 2.
    EXPECT_EQ(copy.Fc, 250);
    EXPECT_FLOAT_EQ(copy.SSpacing[2][1], 9.0f);   // not edited by the form: kept
    EXPECT_EQ(back.i16(structure::ColumnGroupShapeOffset), 4);
}

TEST_F(SettingsForms, FootingSettingsFirstOpenGradesAndFreeValues)
{
    // The reader is shared by all footing forms and must be in place before prepare. TearDown
    // removes it again.
    FtSeting::SetProjectBearingCapacityReader([] { return 0.0f; });
    {
        FtSeting form;
        form.prepare(1, 0);
        const std::string written = file("GENERAL/FOOTSSET.DAT");
        ASSERT_EQ(written.size(), 407u);
        EXPECT_EQ(form.concrete()->selectedOption(), 2);
        EXPECT_EQ(form.mainSteel()->selectedOption(), 3);
        EXPECT_EQ(form.stirrupSteel()->selectedOption(), 1);
        EXPECT_EQ(Child<NumberBox>(&form, "GTxt_0")->text(), "2.5");
        EXPECT_FALSE(form.tabs()->isTabVisible(6));
        form.tabs()->setCurrentIndex(2);
        qft::ShowAndShot(&form, "ftseting_piles");
        form.tabs()->setCurrentIndex(5);
        qft::ShowAndShot(&form, "ftseting_general");

        NumberBox* capBars = Child<NumberBox>(&form, "pileTxt_2");
        // This box takes whole numbers, so the point is dropped. Its number is not the element
        // number: pileTxt_2 is stored as pileCap(4).
        Replace(capBars, "6.");
        EXPECT_EQ(capBars->text(), "6");
        form.concrete()->selectOption(4);
        TypeText(form.concrete()->freeBox(), "275");
        EXPECT_TRUE(form.save());
    }
    structure::FootingSettingsRecord s;
    ASSERT_TRUE(structure::ReadProgramFootingSettings(general(), s));
    EXPECT_EQ(s.ConcreteFc, 275);
    EXPECT_FLOAT_EQ(s.pileCap(4), 6.0f);
    EXPECT_FLOAT_EQ(s.UpperDevLength, 150.0f);   // hidden, kept

    // Saving zeroes the unused pile elements and the pile double-stirrup width, and keeps a stored mixed shape.
    s.setPileCap(9, 5.0f);
    // These values are written to the file directly, so that any difference after the form has
    // saved without an edit is the form's own doing.
    s.DoubleStirrupWidth[2] = 7.0f;
    s.BarShape[0] = 3;
    structure::WriteProgramFootingSettings(general(), s);
    FtSeting again;
    again.prepare(1, 0);
    EXPECT_EQ(again.concrete()->selectedOption(), 4);
    EXPECT_EQ(again.concrete()->freeBox()->text(), "275");
    EXPECT_TRUE(again.save());
    ASSERT_TRUE(structure::ReadProgramFootingSettings(general(), s));
    EXPECT_EQ(s.ConcreteFc, 275);
    EXPECT_FLOAT_EQ(s.pileCap(9), 0.0f);
    EXPECT_FLOAT_EQ(s.DoubleStirrupWidth[2], 0.0f);
    EXPECT_EQ(s.BarShape[0], 3);
}

TEST_F(SettingsForms, FootingGroupOfOneKindShowsItsTabAndGetsDefaultsAtOnce)
{
    state::Settings.CalculationCode = 2;
    // This figure must turn up as BearingCapacity in the copy filled on opening, which shows that
    // the project's value is taken over.
    FtSeting::SetProjectBearingCapacityReader([] { return 1.75f; });
    platform::Record group(structure::FootingGroupRecordLength);
    group.setFlag('1');
    group.setI16(structure::FootingGroupTypeOffset, structure::FootingCombined);
    group.setText(structure::FootingGroupSettingsOffset, 1, "0");
    group.setF32(100, 42.0f);   // a group field before the copy
    std::string bytes(group.bytes().begin(), group.bytes().end());
    // Opening the second of two equal groups shows whether the form writes at the right place; a
    // slip to the first would change the leading bytes.
    bytes += bytes;   // two groups
    folder_.write("proj/FootsGRP.Dat", bytes);
    {
        FtSeting form;
        form.prepare(2, 2);
        EXPECT_EQ(form.tabs()->currentIndex(), 1);
        // Of the five tabs 0 to 4 just the one for the group's type may show, here tab 1 for a
        // combined footing; tab 5 stays available beside it.
        for (int t = 0; t < 5; ++t) EXPECT_EQ(form.tabs()->isTabVisible(t), t == 1) << t;
        EXPECT_TRUE(form.tabs()->isTabVisible(5));
        Child<QPushButton>(&form, "exitm")->click();
    }
    const std::string after = file("proj/FootsGRP.Dat");
    // 2502 bytes is the length of one group record, so this covers the whole first group and the
    // second starts right after it.
    EXPECT_EQ(after.substr(0, 2502), bytes.substr(0, 2502));
    platform::Record back(std::vector<uint8_t>(after.begin() + 2502, after.end()));
    auto copy = structure::FootingSettingsRecord::decode(back, structure::FootingGroupSettingsOffset);
    EXPECT_EQ(copy.SettingsFlag, "1");
    EXPECT_EQ(copy.ConcreteFc, 160);
    EXPECT_EQ(copy.SteelFy[1], 3500);
    EXPECT_FLOAT_EQ(copy.BearingCapacity, 1.75f);
    EXPECT_FLOAT_EQ(back.f32(100), 42.0f);
}
