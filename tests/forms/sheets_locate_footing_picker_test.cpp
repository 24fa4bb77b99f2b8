// The footing group picker of Locate / Footing section on a temporary project with the program's English texts
// and pictures: the page shown per footing kind, the read-only values, the name box and what OK, Enter and
// Cancel hand back. A screenshot of each kind's page.
#include "../engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/window_checks.h"

#include "foundations/FootingGroups.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "sheets/locate/forms/SlcFtGrp.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

class FootingPickerForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        state::Program.Path = program_.path();
        QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
        QDir().mkpath(QString::fromStdString(state::Program.Path + "/ENGLISH"));
        QDir().mkpath(QString::fromStdString(state::Program.Path + "/Pictures"));
        for (const char* f : {"EGNRL.TXT", "EGLBLPRM.TXT"})
            QFile::copy((QString::fromUtf8(VELQO_SOURCE_DIR) + QStringLiteral("/data/ENGLISH/")) + f,
                        QString::fromStdString(state::Program.Path + "/ENGLISH/" + f));
        for (const char* f : {"FootingTypes.txt", "ColumnShapes.txt"})
            QFile::copy((QString::fromUtf8(VELQO_SOURCE_DIR) + QStringLiteral("/data/Pictures/")) + f,
                        QString::fromStdString(state::Program.Path + "/Pictures/" + f));
        state::Settings.LanguageName = "English";
        state::Settings.NonEnglishLanguage = 0;
        state::Project.Path = projects_.path() + "/HOUSE.prj";
        QDir().mkpath(QString::fromStdString(state::Project.Path));
        state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
        int r = 0;
        for (int16_t type : {1, 2, 3}) {
            foundations::FootingGroupRecord g;
            g.UsedFlag = "1";
            g.GroupName = "FT" + std::to_string(type);
            g.FootingType = type;
            g.DesignedFlag = -1;
            g.Repetitions = 2;
            g.Pu = 95;
            g.FootingDF = 150;
            g.FootingH = 50;
            g.FootingA = 220;
            g.FootingB = 180;
            g.Footingd = 42;
            g.ColumnShapes = {1, 2};
            g.ColumnDimA = {30, 40};
            g.ColumnDimB = {50, 0};
            if (type == 1) {
                g.SectionLabel = "STORED";
                g.LocatedFlag = 1;
                g.SheetName = "PLAN-2";
            }
            ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, ++r, g));
            pick.groups.push_back({static_cast<int16_t>(r), g.name()});
        }
        pick.fontSlot = 1;
        pick.scale = 25;
        pick.position = 1;
    }
    void TearDown() override { platform::CloseAll(); }

    TempFolder program_, projects_;
    sheets::locate::GroupPick pick;
};

TEST_F(FootingPickerForm, EachKindShowsOnlyItsPageReadOnly)
{
    sheets::locate::forms::SlcFtGrp form(pick);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.list()->count(), 3);
    EXPECT_FALSE(form.scaleBox()->isEnabled());
    EXPECT_EQ(form.scaleBox()->text(), "25");
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        form.selectPosition(type);
        QApplication::processEvents();
        for (int page = 0; page < 5; ++page) EXPECT_EQ(form.tabs()->isTabVisible(page), page == type - 1);
        EXPECT_EQ(form.tabs()->currentIndex(), type - 1);
        QLineEdit* repetitions = form.valueBox(type, 1);
        ASSERT_NE(repetitions, nullptr);
        EXPECT_EQ(repetitions->text(), "2");
        EXPECT_FALSE(repetitions->isEnabled());
        EXPECT_EQ(form.columnValue(1, 1)->text(), "30");
        qft::Shot(&form, QString("footing_picker_kind%1").arg(type));
    }
    // Column 2 of the combined footing: a circle, one value.
    form.selectPosition(2);
    EXPECT_EQ(form.columnValue(2, 1)->text(), "40");
    EXPECT_TRUE(form.columnValue(2, 2)->isHidden());
    // The located state and the default name.
    form.selectPosition(1);
    EXPECT_TRUE(form.locatedBox()->isChecked());
    EXPECT_EQ(form.sheetLabel()->text(), "PLAN-2");
    EXPECT_EQ(form.nameBox()->text(), "STORED");
    form.nameBox()->setText("typed");
    form.selectPosition(3);
    EXPECT_FALSE(form.locatedBox()->isChecked());
    EXPECT_EQ(form.nameBox()->text(), "Footing CR.S/FT3");
}

TEST_F(FootingPickerForm, EnterInTheNameBoxAcceptsAndEscCancels)
{
    {
        sheets::locate::forms::SlcFtGrp form(pick);
        form.show();
        form.selectPosition(2);
        form.nameBox()->setText("  SEC 2 ");
        form.nameBox()->setFocus();
        QTest::keyClick(form.nameBox(), Qt::Key_Return);
        EXPECT_TRUE(form.accepted());
        EXPECT_EQ(pick.position, 2);
        EXPECT_EQ(pick.label, "SEC 2");
        EXPECT_EQ(pick.scale, 25);
    }
    {
        pick.label.clear();
        sheets::locate::forms::SlcFtGrp form(pick);
        form.show();
        form.selectPosition(3);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.accepted());
        EXPECT_EQ(pick.position, 3);
        EXPECT_EQ(pick.label, "Footing CR.S/FT3");
    }
    sheets::locate::GroupPick none;
    EXPECT_FALSE(sheets::locate::forms::SlcFtGrp::START(none));
}

} // namespace

// Caption against field: on each kind's page every caption labels the box beside it, and that box shows the
// record field the caption names (each field holds a value of its own); the lengths carry the cm unit and the
// moments none beside them. The name box sets the section's title, the scale box shows the command's scale. The
// picker fits a 1280 x 800 work area on every page.
TEST_F(FootingPickerForm, CaptionsNameTheFieldsTheirBoxesShowAndThePickerFits)
{
    const auto gnrl = [](int line) { return QString::fromStdString(platform::Trim(shell::LoadFormPrompts("GNRL", line, 1)[1])); };
    const auto global = [](int k) { return QString::fromStdString(platform::Trim(state::Prompts.Global[static_cast<std::size_t>(k)])); };
    for (int16_t type : {1, 2, 3}) {
        foundations::FootingGroupRecord g;
        ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, type, g));
        g.Repetitions = 3;
        g.Pu = 91;
        g.MuxPu2 = 8.5f;
        g.Muy = 9.5f;
        g.FootingDF = 151;
        g.FootingH = 52;
        g.FootingA = 223;
        g.FootingB = 184;
        g.Footingd = 45;
        g.Cx1 = 6;
        g.Cy1 = 7;
        g.Cx2 = 16;
        g.Cy2 = 17;
        g.LoadType = 2;   // eccentric: the isolated page shows Cx and Cy
        ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, type, g));
    }
    struct Row {
        int box;
        QString caption;
        const char* shown;   // the value of the field the caption names
        bool cm;             // a length: the cm unit beside it
    };
    const QString reps = gnrl(1089), pu = gnrl(1091), mux = gnrl(1093), muy = gnrl(1108);
    // d of an isolated or combined footing is the blinding's projection (10 once designed), not a depth: its
    // caption says so; the pile page's d is the pile diameter its sketch names.
    const QString blinding = gnrl(1586);
    EXPECT_EQ(blinding, "Blinding d :");
    const std::vector<Row> pages[4] = {
        {},
        {{1, reps, "3", false}, {2, pu, "91", false}, {4, "DF :", "151", true}, {5, "H  :", "52", true},
         {6, "A  :", "223", true}, {7, "B  :", "184", true}, {8, blinding, "45", true}, {9, "Cx :", "6", true},
         {10, "Cy :", "7", true}, {11, mux, "8.5", false}, {12, muy, "9.5", false}},
        {{1, reps, "3", false}, {2, "Pu (t) (1) :", "91", false}, {3, "Pu (t) (2) :", "8.5", false},
         {4, "DF :", "151", true}, {5, "H  :", "52", true}, {6, "A  :", "223", true}, {7, "B  :", "184", true},
         {8, blinding, "45", true}, {9, "Cx (1) :", "6", true}, {10, "Cx (2) :", "16", true},
         {11, "Cy (1) :", "7", true}, {12, "Cy (2) :", "17", true}},
        {{1, reps, "3", false}, {2, pu, "91", false}, {4, "DF :", "151", true}, {5, "d  :", "45", true},
         {6, "L  :", " 223.0", true}, {7, "H  :", "52", true}, {8, "B  :", "184", true}},
    };
    const char* names[4] = {"", "Iso", "Comb", "Pile"};
    const QString cm = gnrl(1196);
    EXPECT_EQ(cm, "(cm)");
    sheets::locate::forms::SlcFtGrp form(pick);
    form.show();
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        form.selectPosition(type);
        QApplication::processEvents();
        for (const Row& r : pages[type]) {
            SCOPED_TRACE(r.box);
            QLineEdit* box = form.valueBox(type, r.box);
            auto* caption = form.findChild<QLabel*>(QStringLiteral("%1Lbl%2").arg(QLatin1String(names[type])).arg(r.box));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisible());
            wincheck::ExpectCaptionOf(&form, caption, box, r.caption);
            EXPECT_EQ(box->text(), QLatin1String(r.shown)) << "the box shows another field";
            auto* unit = form.findChild<QLabel*>(QStringLiteral("%1Unit%2").arg(QLatin1String(names[type])).arg(r.box));
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->text(), r.cm ? cm : QString());
        }

        wincheck::ExpectFitsWorkArea(&form);
        if (type == 1) qft::Shot(&form, "footing_picker_captions");
    }
    {
        // A centred load: Cx and Cy are hidden, each with its caption and its unit.
        foundations::FootingGroupRecord g;
        ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, g));
        g.LoadType = 1;
        ASSERT_TRUE(foundations::WriteFootingGroup(state::Project.Path, 1, g));
        form.selectPosition(2);
        form.selectPosition(1);
        QApplication::processEvents();
        for (const char* b : {"9", "10"}) {
            SCOPED_TRACE(b);
            EXPECT_FALSE(form.findChild<QLineEdit*>(QStringLiteral("IsoTxt") + b)->isVisible());
            EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("IsoLbl") + b)->isVisible());
            EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("IsoUnit") + b)->isVisible());
        }
    }
    wincheck::ExpectCaptionOf(&form, form.findChild<QLabel*>("LblName"), form.nameBox(), global(96));
    wincheck::ExpectCaptionOf(&form, form.findChild<QLabel*>("LblScale"), form.scaleBox(), global(98));
    EXPECT_EQ(form.scaleBox()->text(), "25");
    form.nameBox()->setText("PILES");
    form.nameBox()->setFocus();
    QTest::keyClick(form.nameBox(), Qt::Key_Return);
    EXPECT_TRUE(form.accepted());
    EXPECT_EQ(pick.label, "PILES");
    EXPECT_FLOAT_EQ(pick.scale, 25);
}
