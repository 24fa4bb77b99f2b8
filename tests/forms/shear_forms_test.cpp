// The shear design and long-time deflection windows offscreen with real widgets, on a project with one slab and
// an analysed, detailed beam of two spans.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/project_fixture.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/shear_beam_support.h"

#include "beams/ShearDesign.h"
#include "beams/SheetFormat.h"
#include "beams/forms/LDefCalc.h"
#include "beams/forms/Sheardsn.h"
#include "tables/ReferenceRecords.h"
#include "tests/forms/bar_picker_support.h"
#include "details/BeamElevation.h"
#include "app/NewSlab.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"
#include "structure/forms/SettingsWidgets.h"

#include "platform/Paths.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "platform/Text.h"
#include "shell/Prompts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using structure::BeamRecord;

class ShearForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        mwt::OpenProjectOnGround(program, projects, project, main);
        if (HasFatalFailure()) return;
        state::Settings.CalculationCode = 1;
        std::filesystem::create_directories(project + "/TMPDIR");
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, sheartest::AnalysedBeam()));
        state::Project.BeamNo = 1;
    }
    void TearDown() override { main.reset(); }

    BeamRecord stored(int slab = 1) const
    {
        BeamRecord r;
        EXPECT_TRUE(structure::ReadStructure(project, slab, 1, r));
        return r;
    }
    std::string sheet() const
    {
        testsupport::TempFolder unused;
        std::string bytes;
        platform::ReadWholeFile(project + "/TMPDIR/GROUND_B1.Analy", bytes);
        return bytes;
    }
    static void save(QWidget* w, const char* name)
    {
        QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
        w->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/" + QLatin1String(name));
    }

    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    mwt::Messages messages;
};

TEST_F(ShearForms, OptionsFirstThenDesignEditAndGoOnToTheLongTimeDeflection)
{
    beams::forms::Sheardsn form(main.get());
    ASSERT_TRUE(form.START(1, true)); // the beam editor's analysis asked for the long-time deflection check
    form.show();
    EXPECT_TRUE(form.optionsPanel()->isVisible());
    EXPECT_FALSE(form.resultsPanel()->isVisible());
    EXPECT_EQ(form.shearOption(), 2);
    form.findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    ASSERT_TRUE(form.resultsPanel()->isVisible());
    // Span 1: Vu = 12000 -> Vn = 14117.6 below Vc + vmin·b·h = 9935.5 + 4375: minimum stirrups at the largest
    // spacing of the factory settings.
    const BeamRecord r = stored();
    const double bd = 25 * (50 - r.Settings.cover(1, structure::CoverTop));
    EXPECT_NEAR(r.ShearStress(1), 12000 / 0.85 / bd, 1e-3);
    EXPECT_EQ(form.valueLabel(1, 1)->text().trimmed(), QString::number(std::trunc(12000 / 0.85 / bd * 10) / 10, 'f', 1));
    EXPECT_EQ(form.diameterBox(1)->text(), QString::number(r.StirrupDiameter(1, 1)));
    EXPECT_TRUE(form.bentCountBox(1)->isHidden()) << "option 2: bent bars do not count";
    EXPECT_EQ(sheet().rfind("^\r\n", 0), 0u);

    // A spacing typed and confirmed is stored at once, held to the settings' range and recounted.
    form.spacingBox(2)->setFocus();
    form.spacingBox(2)->setText(QStringLiteral("12"));
    QTest::keyClick(form.spacingBox(2), Qt::Key_Return);
    const float smin = r.Settings.MinStirrupSpacing[0];
    const float s = std::max(12.0f, smin);
    EXPECT_FLOAT_EQ(stored().StirrupSpacing(2, 1), s);
    EXPECT_EQ(stored().StirrupLegs(2, 1), static_cast<int>(std::floor(470 / s)) + 1);
    EXPECT_FLOAT_EQ(stored().StirrupDiameter(1, 1), r.StirrupDiameter(1, 1)) << "the other span untouched";

    // A diameter typed for span 1 designs that span with it and refreshes the table and the sheet.
    form.diameterBox(1)->setText(QStringLiteral("12"));
    QTest::keyClick(form.diameterBox(1), Qt::Key_Return);
    EXPECT_FLOAT_EQ(stored().StirrupDiameter(1, 1), 12);
    EXPECT_EQ(form.diameterBox(1)->text(), QStringLiteral("12"));
    EXPECT_NE(sheet().find("    12"), std::string::npos);
    // A diameter picked from the catalogue by a double click does the same; Cancel changes nothing.
    ASSERT_TRUE(tables::EnsureReferenceTables(state::Program.GeneralPath()));
    barpicker::AnswerDiameterPicker("14");
    QTest::mouseDClick(form.diameterBox(1), Qt::LeftButton);
    EXPECT_EQ(form.diameterBox(1)->text(), QStringLiteral("14"));
    EXPECT_FLOAT_EQ(stored().StirrupDiameter(1, 1), 14);
    barpicker::AnswerDiameterPicker("");
    QTest::mouseDClick(form.diameterBox(1), Qt::LeftButton);
    EXPECT_FLOAT_EQ(stored().StirrupDiameter(1, 1), 14);

    // Back, bent bars counted, OK: the bent-bar rows come up; the boxes are not made again.
    auto* firstBox = form.diameterBox(1);
    form.back();
    form.chooseOption(0);
    form.findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    EXPECT_EQ(form.diameterBox(1), firstBox);
    EXPECT_TRUE(form.diameterBox(1)->isVisible());
    EXPECT_TRUE(form.valueLabel(1, 2)->isVisible());
    EXPECT_FALSE(form.bentCountBox(1)->isHidden());
    save(&form, "sheardsn_form.png");

    // OK of the results panel goes on to the long-time deflection check when it is due.
    EXPECT_TRUE(form.longDeflectionDue());
    bool seen = false;
    qft::OnDialog("LDefCalc", [&seen](QDialog* d) {
        seen = true;
        auto* l = qobject_cast<beams::forms::LDefCalc*>(d);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isModal());
        EXPECT_EQ(l->chosenRecord(), 1);
        EXPECT_EQ(l->lastRun().result.status, beams::ldef::DeflectionStatus::Done);
        l->findChild<QPushButton*>(QStringLiteral("exitm"))->click();
    });
    form.findChild<QPushButton*>(QStringLiteral("CmdExt2"))->click();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(form.longDeflectionDue());
    // The shear section is kept and the long-time deflection section follows it.
    const std::string text = sheet();
    EXPECT_EQ(text.rfind("^\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n^ ^\r\nLONG TIME DEFLECTION ...\r\n"), std::string::npos);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

TEST_F(ShearForms, StartModeTwoShowsStoredValuesAndOneLoadCaseHasNoDeflectionButton)
{
    BeamRecord r = sheartest::AnalysedBeam();
    r.LoadMode = 1;
    r.StirrupDiameter(1, 1) = 10;
    r.StirrupSpacing(1, 1) = 17.5f;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, r));
    platform::WriteFileAtomic(project + "/TMPDIR/GROUND_B1.Analy", "design\r\n^\r\nold\r\n^ ^\r\nlong\r\n");
    beams::forms::Sheardsn form(main.get());
    ASSERT_TRUE(form.START(2));
    EXPECT_FALSE(form.optionsPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.diameterBox(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(form.spacingBox(1)->text(), QStringLiteral("17.5"));
    EXPECT_EQ(form.valueLabel(4, 1)->text(), QStringLiteral(" *****  ")) << "a field of 8";
    EXPECT_FALSE(form.deflectionButton()->isEnabled());
    // Opening already rewrites the shear section and drops the long-time deflection section after it.
    const std::string text = sheet();
    EXPECT_EQ(text.rfind("design\r\n^\r\n", 0), 0u);
    EXPECT_EQ(text.find("long"), std::string::npos);
    EXPECT_EQ(text.find("old"), std::string::npos);
}

TEST_F(ShearForms, LongTimeDeflectionFromTheMenuKeepsItsSlab)
{
    main->MenuClick(QStringLiteral("Menu3"), 5);
    QPointer<beams::forms::LDefCalc> form = main->findChild<beams::forms::LDefCalc*>();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->lastRun().result.status, beams::ldef::DeflectionStatus::Done);
    EXPECT_EQ(form->percentBox()->text(), QStringLiteral("60"));
    save(form, "ldefcalc_form.png");

    // Another slab becomes current elsewhere; OK still works on the window's own slab.
    ASSERT_EQ(app::AddNewSlabRecord("UPPER"), app::NewSlabResult::Added);
    BeamRecord other = sheartest::AnalysedBeam();
    other.SustainedLoadPercent = 33;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 2, 1, other));
    state::Project.SlabName = "UPPER";
    state::Project.SlabNo = 2;
    form->percentBox()->setText(QStringLiteral("100"));
    form->monthsBox()->setText(QStringLiteral("12"));
    form->okButton()->click();
    EXPECT_FLOAT_EQ(stored(1).SustainedLoadPercent, 100);
    EXPECT_FLOAT_EQ(stored(1).DeflectionMonths, 12);
    EXPECT_FLOAT_EQ(stored(2).SustainedLoadPercent, 33);
    EXPECT_NE(sheet().find("Sustained live load %     = 100 %"), std::string::npos);

    // A months value of 0 makes OK do nothing.
    form->monthsBox()->setText(QStringLiteral("0"));
    form->okButton()->click();
    EXPECT_FLOAT_EQ(stored(1).DeflectionMonths, 12);
    QTest::keyClick(form, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

TEST_F(ShearForms, LongTimeDeflectionMessages)
{
    // A section without tension steel: its message, and the sheet keeps what it had.
    BeamRecord r = sheartest::AnalysedBeam();
    r.SpanSteelProvided(2, 1) = 0;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, r));
    platform::WriteFileAtomic(project + "/TMPDIR/GROUND_B1.Analy", "design\r\n");
    main->MenuClick(QStringLiteral("Menu3"), 5);
    QPointer<beams::forms::LDefCalc> form = main->findChild<beams::forms::LDefCalc*>();
    ASSERT_TRUE(form);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Check AST for Member # 2")});
    EXPECT_EQ(sheet(), "design\r\n");
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No current slab: the message and no window.
    messages.texts.clear();
    state::Project.SlabName.clear();
    state::Project.SlabNo = 0;
    main->MenuClick(QStringLiteral("Menu3"), 5);
    EXPECT_EQ(main->findChild<beams::forms::LDefCalc*>(), nullptr);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QString::fromStdString(state::Prompts.Global[78]));
}

} // namespace

// A shear run that drops the long-time deflection section of the sheet says so in the shear window, once; a run
// over a sheet without that section says nothing.
TEST_F(ShearForms, ARunThatRemovesTheLongTimeSectionSaysSo)
{
    const QString removed = platform::ToUnicode(shell::PromptLine("GNRL", 1495));
    EXPECT_TRUE(removed.contains(QStringLiteral("run the long-time deflection again"))) << removed.toStdString();
    struct Row {
        const char* what;
        const char* before;
        int said;
    };
    const Row rows[] = {
        {"a long-time section after the shear section", "design\r\n^\r\nold\r\n^ ^\r\nlong\r\n", 1},
        {"a shear section alone", "design\r\n^\r\nold\r\n", 0},
        {"no sheet yet", nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        messages.texts.clear();
        std::filesystem::remove(project + "/TMPDIR/GROUND_B1.Analy");
        if (r.before) platform::WriteFileAtomic(project + "/TMPDIR/GROUND_B1.Analy", r.before);
        beams::forms::Sheardsn form(main.get());
        ASSERT_TRUE(form.START(1));
        form.show();
        form.findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
        EXPECT_EQ(messages.texts.count(removed), r.said) << messages.texts.join("|").toStdString();
        EXPECT_EQ(sheet().find("long"), std::string::npos);
        // The same design again: the section is gone already, nothing more to say.
        form.diameterBox(1)->setText(QStringLiteral("12"));
        QTest::keyClick(form.diameterBox(1), Qt::Key_Return);
        EXPECT_EQ(messages.texts.count(removed), r.said);
    }
}

namespace {

// Line n of the shipped English prompt file, trimmed.
QString Shipped(const char* file, int line)
{
    std::ifstream in(std::filesystem::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    for (int n = 1; n < line && at != std::string::npos; ++n) at = text.find("\r\n", at) + 2;
    return QString::fromLatin1(text.substr(at, text.find("\r\n", at) - at)).trimmed();
}

// The vertical middle of a widget in the window's coordinates.
int MiddleY(QWidget* w, QWidget* window) { return w->mapTo(window, QPoint(0, w->height() / 2)).y(); }

// Stirrups typed in the table and taken by OK, without Enter. Span 2 carries Vu = 19500 kg on 25 x 50, code 1:
// Vn = 19500 / 0.85 = 22941.18, Vc = 0.53·sqrt(250)·25·50 = 10474.89, Vs = 12466.29 (above the minimum
// 3.5·25·50), so the span needs Vs / (fys·h) = 12466.29 / (2400·50) = 0.10389 cm²/cm: 8 mm stirrups (1.00531 cm²
// for two legs) at 9.7. 10 mm at 15 give 1.5708 / 15 = 0.1047 and are taken; 8 mm at 12 give 0.0838 and are
// refused with those figures, the window staying open.
TEST_F(ShearForms, StirrupsTypedInTheTableReachTheRecordTheSheetAndTheElevation)
{
    BeamRecord b = sheartest::AnalysedBeam();
    b.SpanShears(2, 1) = 19500;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    beams::forms::Sheardsn form(main.get());
    ASSERT_TRUE(form.START(1));
    form.show();
    form.findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    ASSERT_TRUE(form.resultsPanel()->isVisible());
    EXPECT_FLOAT_EQ(stored().StirrupDiameter(2, 1), 8);
    EXPECT_NEAR(stored().StirrupSpacing(2, 1), 1.005310 / 0.103886, 2e-3);
    EXPECT_EQ(form.spacingBox(2)->text(), QStringLiteral("9.6"));   // 9.677 as the table shows it

    auto type = [](QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    };
    QPushButton* ok = form.findChild<QPushButton*>(QStringLiteral("CmdExt2"));
    ASSERT_NE(ok, nullptr);

    // Too little steel: refused with the figures; nothing stored, the window stays.
    type(form.spacingBox(2), QStringLiteral("12"));
    messages.texts.clear();
    ok->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].endsWith(QStringLiteral(" 2: 8 @ 12.0 = 0.0838 < 0.1039"))) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("These stirrups give less steel"))) << messages.texts[0].toStdString();
    EXPECT_EQ(form.result(), 0);
    EXPECT_NEAR(stored().StirrupSpacing(2, 1), 9.677, 2e-3);

    // 10 mm at 15: taken by OK.
    type(form.diameterBox(2), QStringLiteral("10"));
    type(form.spacingBox(2), QStringLiteral("15"));
    messages.texts.clear();
    ok->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const BeamRecord r = stored();
    EXPECT_FLOAT_EQ(r.StirrupDiameter(2, 1), 10);
    EXPECT_FLOAT_EQ(r.StirrupSpacing(2, 1), 15);
    EXPECT_EQ(r.StirrupLegs(2, 1), 470 / 15 + 1);   // over the clear span of 470
    EXPECT_FLOAT_EQ(r.StirrupDiameter(1, 1), 8) << "span 1 as designed";
    // The sheet's row of span 2 and the elevation's stirrup text show them.
    const std::string sh = sheet();
    EXPECT_NE(sh.find("     2 "), std::string::npos);
    const std::size_t row = sh.find("\r\n", sh.find("---"));
    ASSERT_NE(row, std::string::npos);
    const std::string second = sh.substr(sh.find("\r\n", row + 2) + 2, sh.find("\r\n", sh.find("\r\n", row + 2) + 2) - sh.find("\r\n", row + 2) - 2);
    EXPECT_NE(second.find("    10        "), std::string::npos) << second;
    EXPECT_NE(second.find("15.0"), std::string::npos) << second;
    EXPECT_NE(details::StirrupSetText(r, 2, 1, '%').find("32%10@15"), std::string::npos) << details::StirrupSetText(r, 2, 1, '%');
}

} // namespace

// The shear window's captions against what they set: each option's caption says whether the bent-up bars count
// and the design does as it says; each row label stands on the row of the boxes and values of the field it names,
// and the boxes show and write that field.
TEST_F(ShearForms, CaptionsNameTheOptionsAndFieldsTheirControlsSet)
{
    namespace sh = beams::shear;
    const struct {
        int option;
        int line;              // EGNRL
        const char* keyword;
        int code;              // the option value it sets
        bool bentCounted;
    } options[] = {{0, 656, "stirrups and bent bars", sh::OptionStirrupsAndBent, true},
                   {1, 657, "stirrups only", sh::OptionStirrupsOnly, false},
                   {2, 658, "bent bars only", sh::OptionBentOnly, true}};
    beams::forms::Sheardsn form(main.get());
    ASSERT_TRUE(form.START(1, false));
    form.show();
    for (const auto& o : options) {
        SCOPED_TRACE(o.line);
        QRadioButton* b = form.option(o.option);
        EXPECT_EQ(b->text(), Shipped("EGNRL.TXT", o.line));
        EXPECT_TRUE(b->text().contains(QLatin1String(o.keyword), Qt::CaseInsensitive)) << b->text().toStdString();
        form.chooseOption(o.option);
        EXPECT_EQ(form.shearOption(), o.code);
    }
    for (const auto& o : options) {
        if (o.option == 2) continue;   // hidden: no user reaches it
        SCOPED_TRACE(o.line);
        if (!form.optionsPanel()->isVisible()) form.back();
        form.option(o.option)->click();
        form.findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
        ASSERT_TRUE(form.resultsPanel()->isVisible());
        EXPECT_EQ(!form.bentCountBox(1)->isHidden(), o.bentCounted) << "the bent-bar rows follow the option";
    }

    // Rows: the label of each row on the row of its span boxes and values; each shows its stored field.
    const BeamRecord r = stored();
    const struct {
        const char* label;
        int line;
        const char* keyword;
        QWidget* control;
        QString shown;
    } rows[] = {
        {"VnLbl", 662, "Vu", form.valueLabel(1, 1), QString::fromStdString(beams::FormatNo(r.ShearStress(1), "####.#"))},
        {"VcLbl", 663, "Vc", form.valueLabel(2, 1), QString::fromStdString(beams::FormatNo(r.ConcreteShearStress(1), "####.#"))},
        {"StirupLbl1", 666, "stirrup dia", form.diameterBox(1), QString::number(r.StirrupDiameter(1, 1))},
        {"StirupLbl2", 667, "spacing", form.spacingBox(1), QString::fromStdString(platform::Trim(beams::FormatNo(r.StirrupSpacing(1, 1), "###.#")))},
        {"NgtvQntlbl", 668, "bent bars", form.bentCountBox(1), QString::number(r.BentBarCount(1))},
        {"NgtvDiamLbl", 669, "bent bar dia", form.bentCountBox(1) ? form.findChild<QWidget*>(QStringLiteral("NgtvDTxt_1")) : nullptr,
         QString::fromStdString(platform::Trim(beams::FormatNo(r.BentBarDiameter(1), "##")))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        auto* label = form.findChild<QLabel*>(QLatin1String(row.label));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(row.control, nullptr);
        EXPECT_EQ(label->text(), Shipped("EGNRL.TXT", row.line));
        EXPECT_TRUE(label->text().contains(QLatin1String(row.keyword), Qt::CaseInsensitive)) << label->text().toStdString();
        EXPECT_LE(std::abs(MiddleY(label, &form) - MiddleY(row.control, &form)), 4) << "the label is not on its row";
        QString shown = row.control->property("text").toString();
        EXPECT_EQ(shown.trimmed(), row.shown.trimmed()) << "the control shows another field";
    }
    // A spacing typed in its row is stored as the span's stirrup spacing.
    form.spacingBox(1)->setFocus();
    form.spacingBox(1)->setText(QStringLiteral("17"));
    QTest::keyClick(form.spacingBox(1), Qt::Key_Return);
    EXPECT_FLOAT_EQ(stored().StirrupSpacing(1, 1), std::max(17.0f, r.Settings.MinStirrupSpacing[0]));
    save(&form, "sheardsn_captions.png");
}

// The long-time deflection window's captions: the two boxes beside the captions of the record fields they show
// and write, and the beam's kind and load mode shown by the options captioned with them.
TEST_F(ShearForms, LongTimeDeflectionCaptionsNameTheFieldsTheirControlsShow)
{
    BeamRecord b = sheartest::AnalysedBeam();
    b.SustainedLoadPercent = 45;
    b.DeflectionMonths = 9;
    b.Kind = 2;   // a rib
    b.Repetitions = 3;
    b.Header = "HEAD TEXT";
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    main->MenuClick(QStringLiteral("Menu3"), 5);
    QPointer<beams::forms::LDefCalc> form = main->findChild<beams::forms::LDefCalc*>();
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>(QStringLiteral("InfoCmd"))->click();
    const auto captionLeftOf = [](QWidget* w) -> QString {
        for (QGridLayout* grid : w->parentWidget()->findChildren<QGridLayout*>()) {
            const int index = grid->indexOf(w);
            if (index < 0) continue;
            int row = 0, column = 0, rs = 0, cs = 0;
            grid->getItemPosition(index, &row, &column, &rs, &cs);
            if (QLayoutItem* item = grid->itemAtPosition(row, column - 1))
                if (auto* l = qobject_cast<QLabel*>(item->widget())) return l->text();
        }
        return {};
    };
    const struct {
        QLineEdit* box;
        int line;   // EGNRL
        const char* keyword;
        const char* shown;
        const char* typed;
    } boxes[] = {{form->percentBox(), 1224, "sustained live load (%)", "45", "70"},
                 {form->monthsBox(), 1225, "months", "9", "10"}};
    for (const auto& r : boxes) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(captionLeftOf(r.box).trimmed(), Shipped("EGNRL.TXT", r.line));
        EXPECT_TRUE(Shipped("EGNRL.TXT", r.line).contains(QLatin1String(r.keyword), Qt::CaseInsensitive));
        EXPECT_EQ(r.box->text(), QLatin1String(r.shown)) << "the box shows another field";
        r.box->setText(QLatin1String(r.typed));
    }
    form->okButton()->click();
    EXPECT_FLOAT_EQ(stored().SustainedLoadPercent, 70);
    EXPECT_FLOAT_EQ(stored().DeflectionMonths, 10);
    // Kind: beam, rib, solid slab (GLBLPRM elements 93, 94, 105); load mode 1..3 (EGNRL 500..502).
    const struct {
        const char* option;
        const char* file;
        int line;
        bool checked;
    } options[] = {{"OptType_1", "EGLBLPRM.TXT", 48 + 93, false},    {"OptType_2", "EGLBLPRM.TXT", 48 + 94, true},
                   {"OptType_3", "EGLBLPRM.TXT", 48 + 105, false},   {"LoadByOpt_1", "EGNRL.TXT", 500, false},
                   {"LoadByOpt_2", "EGNRL.TXT", 501, true},          {"LoadByOpt_3", "EGNRL.TXT", 502, false}};
    for (const auto& o : options) {
        SCOPED_TRACE(o.option);
        auto* b2 = form->findChild<QRadioButton*>(QLatin1String(o.option));
        ASSERT_NE(b2, nullptr);
        EXPECT_EQ(b2->text(), Shipped(o.file, o.line));
        EXPECT_EQ(b2->isChecked(), o.checked);
    }
    EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("OptType_2"))->text().contains(QStringLiteral("Rib")));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("strgrpidx"))->text(), QStringLiteral("3"));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("StHeadTxt"))->text().trimmed(), QStringLiteral("HEAD TEXT"));
    save(form, "ldefcalc_captions.png");
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}
