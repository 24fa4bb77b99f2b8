// The slab list, slab data and beam structure manager driven through their widgets on a temporary project,
// with the program's English texts; dialogs are answered through the platform hooks.
#include "../engine/TestSupport.h"
#include "../engine/structure_test_support.h"
#include "support/TestHost.h"
#include "tests/forms/qezforms_support.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "structure/BeamSettings.h"
#include "structure/BeamStructures.h"
#include "structure/SlabFiles.h"
#include "structure/Slabs.h"
#include "shell/Openers.h"
#include "structure/forms/Ciel.h"
#include "structure/forms/Cieldata.h"
#include "structure/forms/Stdesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <deque>

using namespace structure::forms;
using testsupport::TempFolder;

namespace {

// Answers input boxes from a queue (an empty queue cancels) and keeps the message texts.
class Answers {
public:
    // The responder is a single program-wide hook holding a pointer to this object, so keep one
    // Answers alive at a time: a second one takes over the first one's inputs, and its destructor
    // leaves no responder at all.
    explicit Answers(std::deque<QString> inputs = {}) : inputs_(std::move(inputs))
    {
        platform::ui::SetInputResponder([this](const platform::ui::InputRequest&, bool& ok) {
            ok = !inputs_.empty();
            if (!ok) return QString();
            QString s = inputs_.front();
            inputs_.pop_front();
            return s;
        });
    }
    // Clears the hook before inputs_ goes away, because the installed lambda still points into
    // this object.
    ~Answers() { platform::ui::SetInputResponder(nullptr); }
    const QStringList& messages() const { return messages_.texts(); }
    // Changes the answer for the message boxes that follow, so one test can refuse a question and
    // then accept it.
    void answerMessages(int a) { messages_.setAnswer(a); }

private:
    std::deque<QString> inputs_;
    // Messages are recorded from construction on and answered OK by default, so a confirmation
    // goes ahead unless a test says otherwise. The texts add up over the object's life; a test
    // that compares the full list needs a fresh Answers for each step.
    platform::ui::ScopedMessageAnswers messages_{platform::ui::AnsOk};
};

// The forms work on the global Program, Project, Settings and Prompts, so the fixture rebuilds all
// of these on two temporary folders for each test. Tests count on the slabs GROUND, FIRST and ROOF
// having the numbers 1, 2 and 3.
class StructureForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        state::Program.Path = program_.path();
        QDir().mkpath(QString::fromStdString(state::Program.GeneralPath()));
        QDir().mkpath(QString::fromStdString(state::Program.Path + "/ENGLISH"));
        // The text files have to be in the program folder before the prompts are loaded further
        // down, as the expected messages are taken from the same texts.
        for (const char* f : {"EGNRL.TXT", "EGLBLPRM.TXT"})
            QFile::copy((QString::fromUtf8(VELQO_SOURCE_DIR) + QStringLiteral("/data/ENGLISH/")) + f,
                        QString::fromStdString(state::Program.Path + "/ENGLISH/" + f));
        state::Settings.LanguageName = "English";
        state::Settings.CalculationCode = 1;
        state::Project.Path = projects_.path() + "/HOUSE.prj";
        QDir().mkpath(QString::fromStdString(state::Project.Path));
        // G() reads from this table, so its index counts within the loaded block and is not a line
        // of the file.
        state::Prompts.Global = shell::LoadFormPrompts("GLBLPRM", 49, 120);
        state::Project.SlabName.clear();
        state::Project.SlabNo = 0;
        // The order fixes the slab numbers. A failed assertion here is fatal, so the test body
        // does not run on a half-made project.
        for (const char* s : {"GROUND", "FIRST", "ROOF"}) ASSERT_EQ(app::AddNewSlabRecord(s), app::NewSlabResult::Added);
    }
    void TearDown() override
    {
        // The hooks and the row picker are static; left in place they would reach the next test,
        // and hooks that capture a test's locals would dangle.
        Stdesign::SetHooks({});
        Cieldata::SetRowPicker(nullptr);
        // Runs before the TempFolder members are destroyed, so files are closed while their
        // folders still exist.
        platform::CloseAll();
    }
    static QString G(int k) { return QString::fromStdString(platform::Trim(state::Prompts.Global[static_cast<std::size_t>(k)])); }
    // Loads one single text by its line number. The returned list is counted from 1, hence the
    // index [1] for a list of one.
    static QString Gnrl(int line) { return QString::fromStdString(platform::Trim(shell::LoadFormPrompts("GNRL", line, 1)[1])); }

    TempFolder program_, projects_;
};

TEST_F(StructureForms, SlabListSelectsCopiesAndDeletes)
{
    // With no current slab, prepare() has to choose one itself; the checks below expect the first,
    // GROUND.
    state::Project.SlabNo = 0;
    Ciel form;
    ASSERT_TRUE(form.prepare());
    ASSERT_EQ(form.list()->count(), 3);
    EXPECT_EQ(state::Project.SlabNo, 1);
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "GROUND");
    qft::ShowAndShot(&form, "slab_list");
    // Every head of the list reads whole: none is shortened ("Floor height" takes two lines, "Repetitions" the room
    // after it), and each is as wide as its words.
    for (const char* name : {"Label2", "Label3", "Label5", "Label6"}) {
        auto* head = form.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(head, nullptr) << name;
        // 0x2026 is the ellipsis character, the mark of a shortened text.
        EXPECT_FALSE(head->text().contains(QChar(0x2026))) << name << " " << head->text().toStdString();
        int widest = 0;
        // Measured word by word because a head may wrap between words: the whole text may be wider
        // than the label, but no single word may be.
        for (const QString& word : head->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, head->fontMetrics().horizontalAdvance(word));
        EXPECT_LE(widest, head->width()) << name;
    }

    form.selectLine(1);
    EXPECT_EQ(state::Project.SlabNo, 2);
    // The current name is kept padded with blanks, which is why the other checks trim it before
    // comparing.
    EXPECT_EQ(state::Project.SlabName, "FIRST               ");

    {
        // One ok() uses up all three inputs, as a refused name is asked for again. "ground"
        // matches GROUND despite its case, "up/per" has a character that is not allowed, and "
        // upper  " is trimmed and turned into UPPER.
        Answers answers({"ground", "up/per", "  upper  "});
        form.chooseMode(Ciel::SaveAs);
        form.ok();
        EXPECT_EQ(answers.messages(), (QStringList{Gnrl(431), Gnrl(429)}));
    }
    // The copy goes to the end of the list as number 4 and becomes the current slab.
    EXPECT_EQ(form.list()->count(), 4);
    EXPECT_EQ(state::Project.SlabNo, 4);
    EXPECT_EQ(platform::Trim(state::Project.SlabName), "UPPER");

    {
        Answers answers;
        form.selectLine(1);
        // Taken before the delete, since deleting changes the current slab and with it the name
        // the question has to show.
        const QString chosen = QString::fromStdString(platform::Trim(state::Project.SlabName));
        form.chooseMode(Ciel::Delete);
        // The first ok() is answered with Cancel and must leave all four slabs. The mode stays on
        // Delete, so the second ok() asks again without choosing it anew.
        answers.answerMessages(platform::ui::AnsCancel);
        form.ok();
        EXPECT_EQ(form.list()->count(), 4);
        answers.answerMessages(platform::ui::AnsOk);
        form.ok();
        // The question names the slab.
        EXPECT_EQ(answers.messages().back(), G(31) + "\n" + chosen);
    }
    ASSERT_EQ(form.list()->count(), 3);
    // Slab 2 is gone, so the current slab falls back to 1 and the later ones move up: ROOF from 3
    // to 2, UPPER from 4 to 3. The vector counts from 0, so slab 2 is slabs[1].
    EXPECT_EQ(state::Project.SlabNo, 1);
    const auto slabs = structure::ReadSlabs(state::Project.Path);
    ASSERT_EQ(slabs.size(), 3u);
    EXPECT_EQ(platform::Trim(slabs[1].Name), "ROOF");
    EXPECT_EQ(platform::Trim(slabs[2].Name), "UPPER");
}

TEST_F(StructureForms, SlabListWithoutSlabsSaysSoAndIsNotShown)
{
    // The slab file is removed after SetUp has filled it, so prepare() meets a project without any
    // slab list and must return false.
    ASSERT_TRUE(platform::RemoveFile(state::Project.Path + "/CIELS.DAT"));
    Answers answers;
    Ciel form;
    EXPECT_FALSE(form.prepare());
    EXPECT_EQ(answers.messages(), QStringList{G(70)});
    EXPECT_EQ(state::Project.SlabNo, 0);
}

TEST_F(StructureForms, SlabDataRefusesBadBoxesAndSavesGoodOnes)
{
    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 2;
    Cieldata form;
    ASSERT_TRUE(form.prepare());
    qft::ShowAndShot(&form, "slab_data");
    form.tabs()->setCurrentIndex(1);
    qft::ShowAndShot(&form, "slab_data_cross_rib");
    form.tabs()->setCurrentIndex(0);

    EXPECT_TRUE(form.concrete()->option(2)->isChecked());              // 250 under code 1
    EXPECT_TRUE(form.mainSteel()->option(4)->isChecked());             // 4100 is no standard grade
    EXPECT_EQ(form.mainSteel()->freeBox()->text(), "4100");
    // Reads the whole slab file, so that a comparison catches any change made by a refused save,
    // not just one in the fields under test.
    const auto bytes = [] {
        std::string b;
        platform::ReadWholeFile(state::Project.Path + "/CIELS.DAT", b);
        return b;
    };
    // Taken before any box is edited; each refused save below is held against this copy.
    const std::string stored = bytes();

    auto* blockWidth = form.findChild<QLineEdit*>("BTXT");
    auto* repetitions = form.findChild<QLineEdit*>("NoReptTxt");
    auto* loadFactor = form.findChild<QLineEdit*>("LfTxt");
    auto* ribLength = form.findChild<QLineEdit*>("Txt_8");
    ASSERT_TRUE(blockWidth && repetitions && loadFactor && ribLength);
    {
        // Each save fails for one reason and gives one message: an empty width, then a malformed
        // number, then, with the width put right, a steel grade of 99999. Three messages in all
        // show that no refusal is reported twice.
        Answers answers;
        blockWidth->setText("");
        EXPECT_FALSE(form.save());
        blockWidth->setText("4..0");
        EXPECT_FALSE(form.save());
        blockWidth->setText("45");
        form.mainSteel()->freeBox()->setText("99999");
        EXPECT_FALSE(form.save());
        EXPECT_EQ(answers.messages().size(), 3);
        EXPECT_EQ(bytes(), stored);
    }
    // The steel box is made valid again, so that each refusal in the loop below can come only from
    // the box it changes.
    form.mainSteel()->freeBox()->setText("4200");
    // A floor height or a thickness of 0 is refused with the range message, the box pointed out and nothing written.
    struct Refusal {
        const char* box;
        const char* typed;
    };
    // "0.00" is there to show that the value is judged and not the typed text. An empty floor
    // height gets the same range message.
    for (const Refusal r : {Refusal{"LEVELTXT", "0"}, Refusal{"HEIGHTTXT", "0"}, Refusal{"HEIGHTTXT", "0.00"},
                            Refusal{"LEVELTXT", ""}}) {
        auto* box = form.findChild<QLineEdit*>(r.box);
        ASSERT_NE(box, nullptr) << r.box;
        // Kept and put back at the end of the round; otherwise the bad value would still be there
        // in the next round and the wrong box could cause the refusal.
        const QString kept = box->text();
        Answers answers;
        box->setText(QString::fromLatin1(r.typed));
        EXPECT_FALSE(form.save()) << r.box << " " << r.typed;
        // The text has a placeholder that arg() fills with the allowed range.
        EXPECT_EQ(answers.messages(), QStringList{Gnrl(1487).arg("0.01 - 99999")}) << r.box << " " << r.typed;
        EXPECT_EQ(bytes(), stored) << r.box;
        box->setText(kept);
    }
    // Option 3 stands for 300 under code 1, one step above the 250 found ticked at the start; the
    // saved record is checked for it below.
    form.concrete()->selectOption(3);
    // Unlike the block width, these two boxes may be left empty: save() puts in 1 repetition and a
    // load factor of 1.5, shows them in the boxes and stores them.
    repetitions->setText("");
    loadFactor->setText("");
    ribLength->setText("550");
    ASSERT_TRUE(form.save());
    EXPECT_EQ(repetitions->text(), "1");
    EXPECT_EQ(loadFactor->text(), "1.5");
    // Read back from the file and not from the form, at index 1 for slab 2.
    const structure::SlabRecord s = structure::ReadSlabs(state::Project.Path)[1];
    EXPECT_EQ(s.FillingW, 45.0f);
    EXPECT_EQ(s.SteelStrengths[1], 4200);
    EXPECT_EQ(s.ConcreteStrength, 300);
    EXPECT_EQ(s.Repetitions, 1);
    EXPECT_EQ(s.LoadFactor, 1.5f);
    EXPECT_EQ(s.MainBarLength, 550.0f);
    EXPECT_EQ(platform::Trim(s.Name), "FIRST");
    // Slabs 1 and 3 were made in the same way by SetUp, so a save of slab 2 that strayed into just
    // one of them would break this match.
    EXPECT_EQ(structure::ReadSlabs(state::Project.Path)[0].FillingW, structure::ReadSlabs(state::Project.Path)[2].FillingW);
}

TEST_F(StructureForms, BeamManagerCreatesConvertsCopiesAndDeletes)
{
    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 2;
    Stdesign form;
    // Starts at the opposite of the expected result, so the check fails if START never sets it.
    // START gives 0 when the manager can open and 1 when it refuses.
    int16_t erri = 1;
    form.START(erri);
    ASSERT_EQ(erri, 0);
    // No structure yet: new-structure mode, options disabled.
    EXPECT_FALSE(form.option(Stdesign::Edit)->isEnabled());
    EXPECT_TRUE(form.nameBox()->isEnabled());

    {
        // "b*1" is refused for its character. " b1 " is trimmed and stored as B1, so the third
        // call meets an existing name. The call that succeeds adds no message, which leaves two.
        Answers answers;
        EXPECT_FALSE(form.createStructure("b*1"));
        ASSERT_TRUE(form.createStructure(" b1 "));
        EXPECT_FALSE(form.createStructure("B1"));
        EXPECT_EQ(answers.messages(), (QStringList{Gnrl(489), Gnrl(493)}));
    }
    ASSERT_TRUE(form.createStructure("b2"));
    EXPECT_EQ(form.structureList()->count(), 2);
    // A new structure becomes the current one, counted from 1 within the slab.
    EXPECT_EQ(state::Project.BeamNo, 2);
    EXPECT_TRUE(form.option(Stdesign::Edit)->isEnabled());
    EXPECT_FALSE(form.option(Stdesign::BarsThenShear)->isEnabled());
    EXPECT_FALSE(form.option(Stdesign::Shear)->isEnabled());

    // Give B1 three joints and a load, then split its loads.
    structure::BeamRecord rec;
    // The record is read, changed and written back whole, so the fields not set here keep what
    // createStructure gave them.
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 2, 1, rec));
    rec.JointCount = 3;
    // Three joints at 0, 500 and 900 make two spans of 500 and 400, set below to agree. Joints and
    // spans count from 1, the array from 0, hence xs[j - 1].
    const float xs[] = {0, 500, 900};
    for (int j = 1; j <= 3; ++j) {
        rec.JointCoords(j, 1) = xs[j - 1];
        rec.JointKind(j) = 2;
        rec.JointName(j) = "C-" + std::to_string(j);
    }
    rec.SpanLength(1) = 500;
    rec.SpanLength(2) = 400;
    rec.SpanLoads(1, 3, structure::LoadTotal) = 3000;
    // With equal factors for dead and live load, a total cannot be split into its two parts, so
    // load mode 2 is refused below and mode 1 stays ticked.
    rec.Settings.DeadLoadFactor[1] = 1.5f;
    rec.Settings.LiveLoadFactor[1] = 1.5f;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 2, 1, rec));
    // The record was written behind the form's back; selecting the line makes B1 the current
    // structure again after B2 was created.
    form.selectStructure(0);
    {
        Answers answers;
        form.chooseLoadMode(2);
        EXPECT_EQ(answers.messages(), QStringList{Gnrl(494)});
        EXPECT_TRUE(form.loadModeOption(1)->isChecked());
    }
    rec.Settings.DeadLoadFactor[1] = 1.4f;
    rec.Settings.LiveLoadFactor[1] = 1.7f;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 2, 1, rec));
    // The form is not told of the new factors and the line is not selected again, so success here
    // depends on the record being read from the file at this moment.
    form.chooseLoadMode(2);
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 2, 1, rec));
    EXPECT_EQ(rec.LoadMode, 2);
    // The figure fits a split where dead plus live is 2000 (3000 / 1.5) and 1.4 dead plus 1.7 live
    // is 3000: live = (3000 - 1.4 * 2000) / (1.7 - 1.4) = 666.67 and dead = 1333.33. Equal factors
    // would make that divisor zero.
    EXPECT_NEAR(rec.SpanLoads(1, 3, structure::LoadLive), 666.67, 0.01);

    // Load mode, repetitions and header change only under option 2.
    form.chooseOption(Stdesign::SaveAs);
    EXPECT_FALSE(form.repetitionsBox()->isEnabled());
    EXPECT_FALSE(form.loadModeOption(1)->isEnabled());
    form.chooseOption(Stdesign::Edit);
    form.repetitionsBox()->setText("3");
    form.enterRepetitions();
    form.headerBox()->setText("Axis A");
    form.chooseKind(2);
    {
        // Option 2 stores the choices, then opens the beam editor; none is installed here, and it says so, once
        // until the manager's windows are set again.
        TestHost host;
        form.ok();
        form.ok();
        // Two ok() calls give one notice. Setting the hooks again, even to empty ones, brings the
        // notice back, so the third call makes it two.
        EXPECT_EQ(host.told.size(), 1u);
        EXPECT_TRUE(host.toldEndingWith("beamEditor"));
        Stdesign::SetHooks(Stdesign::Hooks());
        form.ok();
        EXPECT_EQ(host.told.size(), 2u);
    }
    // The choices must be in the file although no editor opened, which shows that storing does not
    // wait for the editor.
    ASSERT_TRUE(structure::ReadStructure(state::Project.Path, 2, 1, rec));
    EXPECT_EQ(rec.Repetitions, 3);
    EXPECT_EQ(platform::Trim(rec.Header), "Axis A");
    EXPECT_EQ(rec.Kind, 2);
    qft::ShowAndShot(&form, "beam_manager");

    {
        // "b2" is taken, so the name is asked for a second time. The blank inside "b1 copy" is
        // kept, and the copy is added after B2, not next to B1.
        Answers answers({"b2", "b1 copy"});
        form.chooseOption(Stdesign::SaveAs);
        form.ok();
        EXPECT_EQ(answers.messages(), QStringList{Gnrl(493)});
    }
    EXPECT_EQ(structure::ListStructureNames(state::Project.Path, 2), (std::vector<std::string>{"B1", "B2", "B1 COPY"}));

    {
        Answers answers;
        form.selectStructure(1);
        form.chooseOption(Stdesign::Delete);
        form.ok();
    }
    EXPECT_EQ(structure::ListStructureNames(state::Project.Path, 2), (std::vector<std::string>{"B1", "B1 COPY"}));
    EXPECT_EQ(form.structureList()->currentRow(), 0);

    // Copy B1 and B1 COPY into ROOF from FIRST: first from the same slab (refused), then from ROOF's view.
    {
        Answers answers;
        form.chooseOption(Stdesign::CopyFromSlab);
        form.ok();
        // A child widget counts as not visible while its window is hidden, so either sign that the
        // panels were swapped is accepted.
        ASSERT_TRUE(form.copyPanel()->isVisible() || !form.mainPanel()->isVisible());
        form.selectSourceSlab(1);
        form.tickAll(true);
        form.copyTicked();
        EXPECT_EQ(answers.messages(), QStringList{Gnrl(1155)});
        form.selectSourceSlab(0);
        EXPECT_EQ(form.sourceStructureList()->count(), 0);
        qft::ShowAndShot(&form, "beam_manager_copy_panel");
        form.closeCopyPanel();
    }
}

// "New beam" ticked and a name typed: OK makes the beam, as Enter in the name box does; OK with no name makes
// nothing and says nothing. Through the widgets, with an empty slab (the box comes ticked) and with a list.
TEST_F(StructureForms, BeamManagerOkMakesTheNewBeamOfTheTypedName)
{
    state::Project.SlabName = "ROOF";
    state::Project.SlabNo = 3;
    Stdesign form;
    int16_t erri = 1;
    form.START(erri);
    ASSERT_EQ(erri, 0);
    form.show();
    QApplication::processEvents();
    auto* newBeam = qft::Child<QCheckBox>(&form, "optnew");
    auto* ok = qft::Child<QPushButton>(&form, "okm");
    ASSERT_TRUE(newBeam->isChecked()) << "an empty slab starts with a new beam";
    Answers answers;
    // OK with an empty name box must do nothing; the message list checked at the end covers this
    // click as well.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(form.structureList()->count(), 0) << "no name, no beam";
    QTest::keyClicks(form.nameBox(), QStringLiteral("r1"));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(form.structureList()->count(), 1);
    EXPECT_EQ(form.structureList()->item(0)->text().trimmed(), "R1");
    // Making a beam unticks the box, so a second beam needs it ticked again first.
    EXPECT_FALSE(newBeam->isChecked());
    // FindStructure gives the place of the structure within the slab, counted from 1; a name that
    // is not there gives 0.
    EXPECT_EQ(structure::FindStructure(state::Project.Path, 3, "R1"), 1);

    // With beams listed: tick the box, type, OK.
    qft::ClickBox(newBeam);
    ASSERT_TRUE(newBeam->isChecked());
    QTest::keyClicks(form.nameBox(), QStringLiteral("R2"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(form.structureList()->count(), 2);
    EXPECT_EQ(structure::FindStructure(state::Project.Path, 3, "R2"), 2);
    EXPECT_EQ(state::Project.BeamNo, 2);
    EXPECT_TRUE(answers.messages().isEmpty()) << answers.messages().join(" | ").toStdString();
}

TEST_F(StructureForms, BeamManagerCopiesFromAnotherSlab)
{
    // GROUND gets A and B while ROOF has only A, so the copy meets one name that exists and one
    // that is new.
    ASSERT_TRUE(structure::CreateStructure(state::Project.Path, 1, "A", {}, structure::SettingsForNewBeam(state::Program.GeneralPath(), 1)).written);
    ASSERT_TRUE(structure::CreateStructure(state::Project.Path, 1, "B", {}, structure::SettingsForNewBeam(state::Program.GeneralPath(), 1)).written);
    ASSERT_TRUE(structure::CreateStructure(state::Project.Path, 3, "A", {}, structure::SettingsForNewBeam(state::Program.GeneralPath(), 1)).written);
    state::Project.SlabName = "ROOF";
    state::Project.SlabNo = 3;
    Stdesign form;
    int16_t erri = 1;
    form.START(erri);
    ASSERT_EQ(erri, 0);
    Answers answers;
    form.chooseOption(Stdesign::CopyFromSlab);
    form.ok();
    form.selectSourceSlab(0);
    ASSERT_EQ(form.sourceStructureList()->count(), 2);
    form.tickAll(true);
    form.copyTicked();
    // Without replacing, the existing A is passed over and only B is copied, hence the count of 1.
    EXPECT_EQ(answers.messages().back(), Gnrl(1156) + " 1");
    // The ticks are still set from the first copy. Now A and B both exist in ROOF and both are
    // replaced, which gives 2, and the list stays at two names instead of growing to four.
    form.setReplace(true);
    form.copyTicked();
    EXPECT_EQ(answers.messages().back(), Gnrl(1156) + " 2");
    form.closeCopyPanel();
    EXPECT_EQ(form.structureList()->count(), 2);
    EXPECT_EQ(structure::ListStructureNames(state::Project.Path, 3), (std::vector<std::string>{"A", "B"}));
}

TEST_F(StructureForms, BeamManagerNeedsACurrentSlab)
{
    Answers answers;
    state::Project.SlabName = "";
    state::Project.SlabNo = 0;
    Stdesign form;
    int16_t erri = 0;
    form.START(erri);
    EXPECT_EQ(erri, 1);
    // Number 2 is a real slab, but no slab is called GONE: a valid number alone is not enough, and
    // this case has its own message.
    state::Project.SlabName = "GONE";
    state::Project.SlabNo = 2;
    form.START(erri);
    EXPECT_EQ(erri, 1);
    EXPECT_EQ(answers.messages(), (QStringList{G(78), G(88)}));
}

} // namespace

TEST_F(StructureForms, BeamManagerComesBackAfterTheSettingsOfABeam)
{
    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 2;
    // Each settings window the manager opens is closed, saved or not; the manager must come back each time.
    int opened = 0;
    bool hiddenMeanwhile = false;
    StdesignHooks hooks;
    // Stands in for the settings window and returns at once, as if the user had closed it. It
    // notes whether the manager was hidden during the call; the second opening overwrites what the
    // first one noted.
    hooks.beamSettings = [&](QWidget* parent, int beamRecordNo) {
        ++opened;
        EXPECT_EQ(beamRecordNo, 1);
        hiddenMeanwhile = !parent->isVisible();
    };
    Stdesign::SetHooks(hooks);
    Stdesign form;
    int16_t erri = 1;
    form.START(erri);
    ASSERT_EQ(erri, 0);
    ASSERT_TRUE(form.createStructure("b1"));
    form.selectStructure(0);
    std::vector<bool> shownAfter;
    // Runs inside the loop of exec(). The first turn opens the settings; the second notes that the
    // manager is shown and opens them again; the third notes it once more and closes the manager.
    // That gives two openings and two entries in shownAfter.
    std::function<void()> step = [&] {
        if (!form.isVisible() || !form.isModal()) return;   // not shown yet: the next turn of the loop comes
        if (opened > 0) shownAfter.push_back(form.isVisible());
        if (opened < 2) {
            form.chooseOption(Stdesign::Settings);
            form.ok();
            // The next turn is queued and not called directly, so ok() can finish and the manager
            // can show itself before it is looked at.
            QTimer::singleShot(0, &form, step);
            return;
        }
        form.reject();
    };
    QTimer::singleShot(0, &form, step);
    QTimer::singleShot(5000, &form, [&] { form.reject(); });   // a manager that never comes back fails, not hangs
    form.exec();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(shownAfter, (std::vector<bool>{true, true}));
}

// On a full disk the slab list and the structure manager say that Save as or Delete failed, and the lists keep
// what the files still hold.
TEST_F(StructureForms, FailedSlabAndStructureWritesAreTold)
{
    Ciel slabs;
    ASSERT_TRUE(slabs.prepare());
    slabs.show();   // the mode options answer only while they can be seen
    QApplication::processEvents();
    {
        Answers answers({"UPPER"});
        // Declared after the answers and inside the block, so the limit is lifted at the closing
        // brace and the checks that follow read the files under normal conditions.
        testsupport::FileSizeLimit full(300);   // CIELS.DAT holds 723 bytes; a rewrite cannot be made
        slabs.selectLine(0);
        slabs.chooseMode(Ciel::SaveAs);
        slabs.ok();
        EXPECT_EQ(answers.messages(), (QStringList{Gnrl(1149)}));
    }
    EXPECT_EQ(slabs.list()->count(), 3);
    EXPECT_EQ(structure::ReadSlabs(state::Project.Path).size(), 3u);
    {
        Answers answers;
        testsupport::FileSizeLimit full(100);
        slabs.selectLine(1);
        const QString chosen = QString::fromStdString(platform::Trim(state::Project.SlabName));
        slabs.chooseMode(Ciel::Delete);
        slabs.ok();
        // The confirmation comes first and the failure after it: the write is tried only once the
        // user has agreed.
        EXPECT_EQ(answers.messages(), (QStringList{G(31) + "\n" + chosen, Gnrl(1151)}));
    }
    EXPECT_EQ(slabs.list()->count(), 3);
    EXPECT_EQ(structure::ReadSlabs(state::Project.Path).size(), 3u);

    state::Project.SlabName = "FIRST";
    state::Project.SlabNo = 2;
    Stdesign manager;
    int16_t erri = 1;
    manager.START(erri);
    ASSERT_EQ(erri, 0);
    ASSERT_TRUE(manager.createStructure("b1"));
    ASSERT_TRUE(manager.createStructure("b2"));
    {
        Answers answers;
        // The two beams were created before the limit was set. Under it the creation of B3 gives
        // one message, and the delete of B1 gives its question and then its failure.
        testsupport::FileSizeLimit full(1000);   // one beam record is 16699 bytes
        EXPECT_FALSE(manager.createStructure("b3"));
        manager.selectStructure(0);
        manager.chooseOption(Stdesign::Delete);
        manager.ok();
        EXPECT_EQ(answers.messages(), (QStringList{Gnrl(1147), G(31) + "\nB1", Gnrl(1153)}));
    }
    EXPECT_EQ(manager.structureList()->count(), 2);
    // B1 still holds the first place, so the failed delete moved nothing, and B3 is not found.
    EXPECT_EQ(structure::FindStructure(state::Project.Path, 2, "B1"), 1);
    EXPECT_EQ(structure::FindStructure(state::Project.Path, 2, "B3"), 0);
}

// A sheet or a bar file that cannot be changed does not stop a delete or a copy: the slab list and the structure
// manager name what kept its old contents.
TEST_F(StructureForms, SheetsAndBarFilesThatCannotBeChangedAreNamed)
{
    const auto settings = structure::SettingsForNewBeam(state::Program.GeneralPath(), 1);
    for (int slab : {2, 3}) ASSERT_TRUE(structure::CreateStructure(state::Project.Path, slab, "A", {}, settings).written);
    ASSERT_TRUE(structure::CreateStructure(state::Project.Path, 3, "B", {}, settings).written);
    ASSERT_TRUE(platform::WriteFileAtomic(state::Project.Path + "/I_A.3", "old bars"));
    // Writes a sheet file as one empty leading record followed by one record for each placed beam,
    // given as beam name and slab name.
    const auto sheet = [](const char* file, std::vector<std::pair<const char*, const char*>> placed) {
        std::vector<platform::Record> recs{platform::Record(sheets::records::SheetItemRecordLength)};
        for (const auto& [element, slab] : placed) recs.push_back(PlacedItem(sheets::records::KindBeamElevation, element, slab));
        ASSERT_TRUE(structure::WriteRecordFile(state::Project.Path + "/" + file, sheets::records::SheetItemRecordLength, recs));
    };
    // ONE holds beams touched by every step below: B of ROOF is deleted, A of ROOF is replaced,
    // and FIRST is deleted as a slab. TWO holds only B of ROOF.
    sheet("ONE.Sht", {{"A", "ROOF"}, {"B", "ROOF"}, {"A", "FIRST"}});
    sheet("TWO.Sht", {{"B", "ROOF"}});
    // Set only after the files exist, as it would also make their creation fail. TWO.Sht stays
    // writable, so a message naming ONE alone shows that only the sheets that failed are listed.
    platform::SetWriteFaultForTests([](const std::string& p) {
        const QString name = QFileInfo(QString::fromStdString(p)).fileName();
        return name == QLatin1String("ONE.Sht") || name == QLatin1String("I_A.3");
    });

    state::Project.SlabName = "ROOF";
    state::Project.SlabNo = 3;
    {
        Stdesign manager;
        int16_t erri = 1;
        manager.START(erri);
        ASSERT_EQ(erri, 0);
        Answers answers;
        manager.selectStructure(1);
        manager.chooseOption(Stdesign::Delete);
        manager.ok();
        EXPECT_EQ(answers.messages().back(), Gnrl(1662) + "\nONE");
        EXPECT_EQ(manager.structureList()->count(), 1);

        manager.chooseOption(Stdesign::CopyFromSlab);
        manager.ok();
        manager.selectSourceSlab(1);   // FIRST
        manager.tickAll(true);
        manager.setReplace(true);
        manager.copyTicked();
        // The delete above left its messages in the same list, so only the last three belong to
        // the copy: the beam whose bar file stayed, the sheet that stayed, and a count of 1, as
        // the copy itself went through.
        EXPECT_EQ(answers.messages().mid(answers.messages().size() - 3),
                  (QStringList{Gnrl(1663) + "\nA", Gnrl(1664) + "\nONE", Gnrl(1156) + " 1"}));
    }

    Ciel slabs;
    ASSERT_TRUE(slabs.prepare());
    slabs.show();   // the mode options answer only while they can be seen
    QApplication::processEvents();
    {
        Answers answers;
        slabs.selectLine(1);
        slabs.chooseMode(Ciel::Delete);
        slabs.ok();
        EXPECT_EQ(answers.messages(), (QStringList{G(31) + "\nFIRST", Gnrl(1661) + "\nONE"}));
    }
    // The fault is program-wide and would make writes fail in later tests if it were left set.
    platform::SetWriteFaultForTests(nullptr);
    EXPECT_EQ(slabs.list()->count(), 2);
    std::string roof = "ROOF";
    // With FIRST gone ROOF moves from number 3 to 2. Its beam B was deleted earlier, so A is the
    // only structure listed under the new number.
    EXPECT_EQ(shell::FindSlabNo(roof), 2);
    EXPECT_EQ(structure::ListStructureNames(state::Project.Path, 2), std::vector<std::string>{"A"});
}

// Save as asks for the new name in a box that takes no more characters than the name may have, so nothing
// typed is cut off silently afterwards.
TEST_F(StructureForms, SlabSaveAsNameBoxTakesOnlyWhatTheNameKeeps)
{
    Ciel slabs;
    ASSERT_TRUE(slabs.prepare());
    slabs.show();
    QApplication::processEvents();
    // Starts at -1, so a box that never opened cannot be mistaken for one with some limit.
    int asked = -1;
    // Installed directly and not through Answers, which ignores the request; this test needs the
    // length limit the request carries.
    platform::ui::SetInputResponder([&asked](const platform::ui::InputRequest& r, bool& ok) {
        asked = r.maxLength;
        ok = true;
        // Twelve characters, handed over without passing through a real box, so the limit of 10
        // does not stop them. The stored name is then cut to its first ten, BASEMENT-T.
        return QStringLiteral("BASEMENT-TWO");
    });
    platform::ui::ScopedMessageAnswers messages;
    slabs.selectLine(0);
    slabs.chooseMode(Ciel::SaveAs);
    slabs.ok();
    // The lambda refers to the local variable asked, so it must be removed before the test
    // returns.
    platform::ui::SetInputResponder(nullptr);
    EXPECT_EQ(asked, 10);
    const auto all = structure::ReadSlabs(state::Project.Path);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(platform::Trim(all[3].Name), "BASEMENT-T");
}
