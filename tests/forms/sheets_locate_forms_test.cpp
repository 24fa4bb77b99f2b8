// The beam and section picker of the Locate commands on a temporary project with the program's English texts:
// the list, the indicators of the whole-beam mode, the default label and the refusals of the section mode.
#include "../engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/window_checks.h"

#include "app/NewSlab.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "sheets/locate/forms/SlctBmCr.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "structure/BeamStructures.h"
#include "structure/ElementLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using shell::LoadFormPrompts;
using testsupport::TempFolder;

namespace {

class LocatePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        state::Program.Path = program_.path();
        QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
        QDir().mkpath(QString::fromStdString(state::Program.Path + "/ENGLISH"));
        for (const char* f : {"EGNRL.TXT", "EGLBLPRM.TXT", "EGRPUTIL.TXT"})
            QFile::copy((QString::fromUtf8(VELQO_SOURCE_DIR) + QStringLiteral("/data/ENGLISH/")) + f,
                        QString::fromStdString(state::Program.Path + "/ENGLISH/" + f));
        state::Settings.LanguageName = "English";
        state::Settings.NonEnglishLanguage = 0;
        state::Project.Path = projects_.path() + "/HOUSE.prj";
        QDir().mkpath(QString::fromStdString(state::Project.Path));
        state::Prompts.Global = LoadFormPrompts("GLBLPRM", 49, 120);
        ASSERT_EQ(app::AddNewSlabRecord("GROUND"), app::NewSlabResult::Added);
        state::Project.SlabName = "GROUND";
        // Record 1 deleted, then B1 (not placed, one span) and R2 (a rib, analysed, placed on SH2, two spans).
        writeBeam(1, "OLD", 2, 1, "0");
        writeBeam(2, "B1", 1, 1);
        structure::BeamRecord r2 = Beam("R2", 2, 2);
        r2.Analysed = -1;
        r2.Located = -1;
        r2.LocatedSheet = "SH2";
        r2.SectionSheetNo(2) = 4;
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 3, r2));
        pick.slabName = "GROUND";
        int16_t n = 0;
        std::string slab = "GROUND";
        structure::ListSlabBeams(slab, n, pick.beams);
        ASSERT_EQ(n, 2);
    }
    void TearDown() override { platform::CloseAll(); }

    static structure::BeamRecord Beam(const std::string& name, int spans, int16_t kind)
    {
        structure::BeamRecord b;
        b.Flag = "1";
        b.Name = name;
        b.Kind = kind;
        b.JointCount = static_cast<int16_t>(spans + 1);
        for (int j = 1; j <= spans + 1; ++j) {
            b.JointCoords(j, 1) = 500.0f * static_cast<float>(j - 1);
            b.JointKind(j) = structure::JointSupport;
            b.SupportWidth(j) = 30;
        }
        for (int s = 1; s <= spans; ++s) {
            b.SpanLength(s) = 500;
            b.SectionType(s) = 1;
            b.SectionDims(s, 2) = 25;
            b.SectionDims(s, 4) = 50;
        }
        return b;
    }
    void writeBeam(int record, const std::string& name, int spans, int16_t kind, const char* flag = "1")
    {
        structure::BeamRecord b = Beam(name, spans, kind);
        b.Flag = flag;
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, record, b));
    }

    TempFolder program_, projects_;
    sheets::locate::BeamPick pick;
};

} // namespace

TEST_F(LocatePicker, WholeBeamModeShowsWhatIsKnownOfTheRowsOwnRecord)
{
    pick.mode = 1;
    pick.position = 2;
    pick.scale = 50;
    sheets::locate::forms::SlctBmCr form(pick);
    qft::ShowAndShot(&form, "locate_beam_picker");
    EXPECT_EQ(form.list()->count(), 2);
    EXPECT_EQ(form.list()->currentRow(), 1);
    EXPECT_TRUE(form.analysedCheck()->isChecked());
    EXPECT_TRUE(form.elevationCheck()->isChecked());
    EXPECT_TRUE(form.sectionsCheck()->isChecked());
    EXPECT_EQ(form.sheetLabel()->text(), "SH2");
    // B1 lies in record 2: the first row shows it, not the deleted record 1.
    form.list()->setCurrentRow(0);
    EXPECT_FALSE(form.elevationCheck()->isChecked());
    EXPECT_EQ(pick.position, 1);
    form.box(3)->setText("25");
    form.clickOk();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(pick.scale, 25);
}

TEST_F(LocatePicker, SectionModeOffersTheDefaultLabelAndRefusesWhatCannotBePlaced)
{
    pick.mode = 2;
    pick.position = 1;
    pick.span = 1;
    pick.scale = 20;
    pick.label = "TYPED";
    pick.fontSlot = 1;
    platform::ui::ScopedMessageAnswers messages(platform::ui::AnsOk);
    sheets::locate::forms::SlctBmCr form(pick);
    form.show();
    QApplication::processEvents();
    // The label offered: the pair's mark of the section's cut (the sheet holds no section yet), then the kind word
    // and the beam's name.
    const std::string beamWord = platform::Trim(state::Prompts.Global[93]);
    EXPECT_EQ(platform::FromUnicode(form.box(1)->text()), "1-1 " + beamWord + " B1");
    // B1's elevation is not placed.
    form.clickOk();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.list()->setCurrentRow(1);
    EXPECT_EQ(platform::FromUnicode(form.box(1)->text()), "1-1 " + platform::Trim(state::Prompts.Global[94]) + " R2");
    for (const char* span : {"0", "3"}) {
        form.box(0)->setText(span);
        form.clickOk();
        EXPECT_NE(form.result(), QDialog::Accepted) << span;
    }
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_EQ(platform::FromUnicode(messages.texts().back()), platform::Trim(LoadFormPrompts("GNRL", 1192, 1)[1]));
    form.box(0)->setText("2");
    form.box(2)->setText("120.5");
    qft::Shot(&form, "locate_section_picker");
    form.clickOk();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(pick.position, 2);
    EXPECT_EQ(pick.span, 2);
    EXPECT_FLOAT_EQ(pick.location, 120.5f);
}

// Caption against field: each caption of the picker labels the box beside it, and that box shows and sets the
// field its caption names (span, title, cut, scale of a section; the scale of a whole beam). The picker fits a
// 1280 x 800 work area in both modes.
TEST_F(LocatePicker, CaptionsNameTheFieldsTheirBoxesSetAndThePickerFits)
{
    const auto gnrl = [](int line) { return QString::fromStdString(platform::Trim(LoadFormPrompts("GNRL", line, 1)[1])); };
    const auto global = [](int k) { return QString::fromStdString(platform::Trim(state::Prompts.Global[static_cast<std::size_t>(k)])); };
    platform::ui::ScopedMessageAnswers messages(platform::ui::AnsOk);
    pick.mode = 2;
    pick.position = 2;   // R2: two spans, its elevation placed
    pick.span = 2;
    pick.location = 125;
    pick.scale = 30;
    pick.fontSlot = 1;
    struct Row {
        const char* caption;
        QString text;        // the prompt line the caption shows
        const char* keyword; // a word of the field it names
        int box;
        QString shown;       // the field's value as the picker opens
        const char* typed;
    };
    {
        sheets::locate::forms::SlctBmCr form(pick);
        form.show();
        QApplication::processEvents();
        const Row rows[] = {
            {"LblSpan", gnrl(1197), "span", 0, "2", "1"},
            {"LblTitle", global(96), "title", 1, QString::fromStdString(pick.label), "CUT A"},
            {"LblCut", gnrl(1198), "cut", 2, "125", "80.5"},
            {"LblScale", global(98), "scale", 3, "30", "40"},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.caption);
            auto* caption = form.findChild<QLabel*>(QLatin1String(r.caption));
            wincheck::ExpectCaptionOf(&form, caption, form.box(r.box), r.text);
            EXPECT_TRUE(r.text.contains(QLatin1String(r.keyword), Qt::CaseInsensitive));
            EXPECT_EQ(form.box(r.box)->text(), r.shown) << "the box shows another field";
            form.box(r.box)->setText(QLatin1String(r.typed));
        }
        wincheck::ExpectFitsWorkArea(&form);
        EXPECT_EQ(form.windowTitle(), "Beam or rib section");   // the Locate menu item that opens it
        qft::Shot(&form, "locate_section_picker_captions");
        form.clickOk();
        ASSERT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(pick.span, 1);
    EXPECT_EQ(pick.label, "CUT A");
    EXPECT_FLOAT_EQ(pick.location, 80.5f);
    EXPECT_FLOAT_EQ(pick.scale, 40);

    // A whole beam: only the scale is typed.
    pick.mode = 1;
    sheets::locate::forms::SlctBmCr form(pick);
    form.show();
    QApplication::processEvents();
    wincheck::ExpectCaptionOf(&form, form.findChild<QLabel*>("LblScale"), form.box(3), global(98));
    EXPECT_EQ(form.box(3)->text(), "40");
    form.box(3)->setText("15");
    wincheck::ExpectFitsWorkArea(&form);
    EXPECT_EQ(form.windowTitle(), "Beam elevation");
    form.clickOk();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(pick.scale, 15);
}
