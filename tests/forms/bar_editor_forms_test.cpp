// The bar editor offscreen with real widgets, on a project with one slab and an analysed, designed and detailed
// beam of two spans: the one-bar dialog's typing rules, the edit modes driven by synthetic mouse events, and the
// road from the structure manager through the bar editor to the shear design.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/project_fixture.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/shear_beam_support.h"
#include "tests/forms/walk_bar_editor.h"

#include "beams/BarRecord.h"
#include "beams/BarUtils.h"
#include "beams/forms/IrnChang.h"
#include "tables/ReferenceRecords.h"
#include "shell/forms/Opndiams.h"
#include "platform/Paths.h"
#include "app/NewSlab.h"
#include "shell/Prompts.h"
#include "app/forms/MdiQEZ.h"
#include "structure/BeamStructures.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QIcon>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using beams::BarRecord;

float Area(int n, float d) { return static_cast<float>(n * M_PI * (d / 10.0) * (d / 10.0) / 4.0); }

BarRecord Bar(float x1, float x2, float y, int position, int count, float d)
{
    BarRecord b;
    b.Flag = '1';
    b.Origin = 1;
    b.BarClass = 2;
    b.BarSpan = 1;
    b.Position = static_cast<int16_t>(position);
    b.BarCount = static_cast<int16_t>(count);
    b.BarDiameter = d;
    b.BarLength = (x2 - x1) * 50;
    b.PointCount = 2;
    b.PointX(1) = x1;
    b.PointX(2) = x2;
    b.PointY(1) = b.PointY(2) = y;
    return b;
}

class BarEditorForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        mwt::OpenProjectOnGround(program, projects, project, main);
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(project + "/TMPDIR");
        // The vector fonts the build compiled, so the picture shows its texts.
        const std::filesystem::path built = std::filesystem::path(VELQO_ARTIFACT_DIR).parent_path() / "bin" / "DRIVERS";
        for (const char* f : {"QEZFONT.SHX", "NASEK1.SHX", "COMPLEX.SHX"})
            if (std::filesystem::exists(built / f))
                std::filesystem::copy_file(built / f, std::filesystem::path(state::Program.Path) / "DRIVERS" / f,
                                           std::filesystem::copy_options::overwrite_existing);
        structure::BeamRecord b = sheartest::AnalysedBeam();
        // Joints at 100, 600, 1100 cm: units 1, 11 and 21 of the bar drawing; the top face at 6.
        b.DetailFrame = {22, 8, 50, 50, 1, 6};
        for (int i = 1; i <= 2; ++i) b.SpanSteelRequired(i, 1) = 5;
        ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
        state::Project.BeamNo = 1;
        state::Project.BeamName = "B1";
        // Two bottom bars over both spans and one top bar over joint 2.
        std::ofstream out(project + "/I_B1.1", std::ios::binary);
        for (const BarRecord& r : {Bar(0.7f, 21.3f, 5.1f, 5, 3, 12), Bar(0.7f, 21.3f, 5.2f, 6, 2, 16),
                                   Bar(8, 14, 5.85f, 1, 2, 12)}) {
            const platform::Record rec = r.toRecord();
            out.write(reinterpret_cast<const char*>(rec.bytes().data()), static_cast<std::streamsize>(rec.size()));
        }
    }
    void TearDown() override { main.reset(); }

    std::vector<BarRecord> bars() const
    {
        std::ifstream in(project + "/I_B1.1", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<BarRecord> out;
        for (std::size_t off = 0; off + 335 <= bytes.size(); off += 335)
            out.push_back(BarRecord::decode(platform::Record(std::vector<uint8_t>(bytes.begin() + static_cast<long>(off),
                                                                            bytes.begin() + static_cast<long>(off + 335)))));
        return out;
    }
    structure::BeamRecord beam() const
    {
        structure::BeamRecord r;
        EXPECT_TRUE(structure::ReadStructure(project, 1, 1, r));
        return r;
    }
    void click(beams::forms::IrnChang& e, float x, float y, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = e.toWidget(x, y).toPoint();
        QTest::mouseMove(e.picture(), p);
        QTest::mouseClick(e.picture(), button, {}, p);
    }

    mwt::ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    mwt::Messages messages;
};

TEST_F(BarEditorForms, OneBarDialogKeepsTheCountToTheAreaAndGatesOk)
{
    beams::forms::Irn_chg1 d(3, {4, 14, 350, 0}, {"n", "d", "L", ""},
                          {"1,04.0,@1:1,@2:9999", "1,03.0,@1:2,@2:999", "1,05.1,@1:.1,@2:99999.9", ""});
    d.show();
    EXPECT_EQ(d.box(2)->text(), QStringLiteral("  350.0"));
    EXPECT_EQ(d.areaLabel()->text().trimmed(), QStringLiteral("6.15"));
    d.box(1)->setFocus();
    QTest::keyClick(d.box(1), Qt::Key_1);   // the first key empties the box
    EXPECT_EQ(d.box(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(d.box(0)->text().trimmed(), QStringLiteral("784"));
    QTest::keyClick(d.box(1), Qt::Key_6);
    EXPECT_EQ(d.box(0)->text().trimmed(), QStringLiteral("4"));
    QTest::keyClick(d.box(1), Qt::Key_Period);   // no decimals in a diameter
    QTest::keyClick(d.box(1), Qt::Key_A);
    EXPECT_EQ(d.box(1)->text(), QStringLiteral("16"));
    EXPECT_EQ(d.areaLabel()->text().trimmed(), QStringLiteral("8.04"));
    d.box(2)->setText(QStringLiteral("0"));
    d.pressOk();
    EXPECT_TRUE(d.isVisible()) << "a length of 0 keeps the dialog open";
    EXPECT_EQ(messages.texts.size(), 1) << "and says why";
    messages.texts.clear();
    d.box(2)->setText(QStringLiteral("420"));
    d.pressOk();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.values()[0], 4);
    EXPECT_EQ(d.values()[1], 16);
    EXPECT_EQ(d.values()[2], 420);

    // A double click in the diameter box offers the catalogue; 20 mm keeps the count to the initial area:
    // 6.158 / 3.142 -> 2 bars.
    ASSERT_TRUE(tables::EnsureReferenceTables(state::Program.GeneralPath()));
    beams::forms::Irn_chg1 p(3, {4, 14, 350, 0}, {"n", "d", "L", ""},
                          {"1,04.0,@1:1,@2:9999", "1,03.0,@1:2,@2:999", "1,05.1,@1:.1,@2:99999.9", ""});
    p.show();
    QTimer::singleShot(0, [] {
        auto* picker = dynamic_cast<shell::forms::Opndiams*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        const auto found = picker->list()->findItems(QStringLiteral("20"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        picker->list()->setCurrentItem(found.front());
        QTest::keyClick(picker->list(), Qt::Key_Return);
    });
    QTest::mouseDClick(p.box(1), Qt::LeftButton);
    EXPECT_EQ(p.box(1)->text().trimmed(), QStringLiteral("20"));
    EXPECT_EQ(p.box(0)->text().trimmed(), QStringLiteral("2"));
}

// A value the one-bar dialog refuses is told with its limit; the dialog stays open on the refused box, its text
// selected for the next value, and the values typed in the other boxes stay. Enter in a box never closes it.
TEST_F(BarEditorForms, ARefusedValueKeepsTheDialogOpenOnItsBoxWithTheOtherValues)
{
    const std::array<std::string, 4> change = {"1,04.0,@1:1,@2:9999", "1,03.0,@1:2,@2:999", "1,05.1,@1:.1,@2:99999.9",
                                               "1,02.0,@1:5,@2:99"};
    const std::array<std::string, 4> unite = {"1,04.0,@1:1,@2:9999", "1,03.2,@1:.1,@2:999.99", "1,05.1,@1:.1,@2:99999.9",
                                              "1,02.0,@1:5,@2:99"};
    const QString less = QString::fromLatin1(state::Prompts.Global[28].c_str());
    ASSERT_FALSE(less.trimmed().isEmpty());
    const struct {
        const char* what;
        const std::array<std::string, 4>* templates;
        int box;
        const char* typed;
        const char* limit;   // as the message ends
    } cases[] = {
        {"no bar", &change, 0, "0", " 1"},
        {"a diameter under its minimum", &change, 1, "1", " 2"},
        {"no length", &change, 2, "0", " .1"},
        {"a spacing under its minimum", &change, 3, "3", " 5"},
        {"a diameter no bar has, though its template allows it", &unite, 1, "1.5", " 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.texts.clear();
        beams::forms::Irn_chg1 d(4, {4, 14, 350, 20}, {"n", "d", "L", "s"}, *c.templates);
        d.show();
        QApplication::setActiveWindow(&d);
        // Values typed in every box, then the refused one.
        const char* good[4] = {"6", "16", "420", "25"};
        for (int i : {1, 0, 2, 3}) {   // the diameter first: a typed diameter sets the count
            d.box(i)->setFocus();
            QTest::keyClicks(d.box(i), QString::fromLatin1(i == c.box ? c.typed : good[i]));
            QTest::keyClick(d.box(i), Qt::Key_Return);   // Enter: the dialog stays
            ASSERT_TRUE(d.isVisible()) << "Enter in box " << i << " closed the dialog";
        }
        messages.texts.clear();   // the limit message of leaving the box
        d.okButton()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts.front(), less + QString::fromLatin1(c.limit));
        EXPECT_EQ(QApplication::focusWidget(), d.box(c.box));
        EXPECT_EQ(d.box(c.box)->selectedText(), d.box(c.box)->text());
        for (int i = 0; i < 4; ++i)
            if (i != c.box) { EXPECT_EQ(d.box(i)->text().trimmed(), QString::fromLatin1(good[i])) << i; }
        // A right value typed over it is taken.
        QTest::keyClicks(d.box(c.box), QString::fromLatin1(good[c.box]));
        d.okButton()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(d.values()[static_cast<std::size_t>(c.box)], std::stof(good[c.box]));
    }
}

// The bar editor's captions against what their boxes set: the four tool-strip boxes (typed X, Y, length and
// angle of a point) each beside the caption of its value, and each box of the one-bar dialog beside the caption
// of the bar field it shows and writes.
TEST_F(BarEditorForms, CaptionsNameTheValuesTheirBoxesSet)
{
    {
        std::vector<BarRecord> all = bars();
        all[0].BarSpacing = 20;   // a spread bar: the dialog has its spacing row too
        std::ofstream out(project + "/I_B1.1", std::ios::binary | std::ios::trunc);
        for (const BarRecord& r : all) {
            const platform::Record rec = r.toRecord();
            out.write(reinterpret_cast<const char*>(rec.bytes().data()), static_cast<std::streamsize>(rec.size()));
        }
    }
    const auto shipped = [](const char* file, int line) {
        std::ifstream in(std::filesystem::path(VELQO_SOURCE_DIR) / "data" / "ENGLISH" / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), l;
        std::size_t at = 0;
        for (int n = 1; n < line && at != std::string::npos; ++n) at = text.find("\r\n", at) + 2;
        return QString::fromLatin1(text.substr(at, text.find("\r\n", at) - at)).trimmed();
    };
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    const struct {
        const char* box;
        int line;   // EGRPUTIL line
        const char* keyword;
    } strip[] = {{"LBX", 313, "X"}, {"LBY", 314, "Y"}, {"LBL", 315, "length"}, {"LBANG", 316, "angle"}};
    for (const auto& r : strip) {
        SCOPED_TRACE(r.box);
        auto* box = e.findChild<QLineEdit*>(QLatin1String(r.box));
        auto* caption = e.findChild<QLabel*>(QLatin1String(r.box) + QStringLiteral("Caption"));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->buddy(), box);
        EXPECT_EQ(caption->text(), shipped("EGRPUTIL.TXT", r.line));
        EXPECT_TRUE(caption->text().contains(QLatin1String(r.keyword), Qt::CaseInsensitive)) << caption->text().toStdString();
        EXPECT_TRUE(caption->isVisible());
        // Just left of its box, on its row.
        EXPECT_LE(caption->geometry().right(), box->geometry().left());
        EXPECT_GT(caption->geometry().right(), box->geometry().left() - 20);
        EXPECT_NEAR(caption->geometry().center().y(), box->geometry().center().y(), 4);
        EXPECT_GE(box->width(), 64) << "too narrow for a coordinate";
    }
    EXPECT_LE(e.frameGeometry().width(), 1280) << "the editor no longer fits the work area";
    e.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/bar_editor_tool_strip.png");

    // The one-bar dialog: caption beside each box, the box showing the bar's field; distinct values typed are
    // written to the fields the captions name.
    const BarRecord before = bars()[0];
    e.chooseMode(2);
    bool seen = false;
    qft::OnDialog("irn_chg1", [&](QDialog* d) {
        seen = true;
        auto* dlg = qobject_cast<beams::forms::Irn_chg1*>(d);
        auto* grid = qobject_cast<QGridLayout*>(dlg->layout());
        ASSERT_NE(grid, nullptr);
        const struct {
            int box;
            int line;   // EGLBLPRM line (element k is line 48 + k)
            const char* keyword;
            float shown;
            const char* typed;
        } rows[] = {{1, 48 + 71, "diameter", before.BarDiameter, "20"}, {0, 48 + 72, "bars", float(before.BarCount), "5"},
                    {2, 48 + 6, "length", before.BarLength, "432.5"}, {3, 48 + 76, "spacing", before.BarSpacing, "17"}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.box);
            int row = 0, column = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(dlg->box(r.box)), &row, &column, &rs, &cs);
            auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), shipped("EGLBLPRM.TXT", r.line));
            EXPECT_TRUE(caption->text().contains(QLatin1String(r.keyword), Qt::CaseInsensitive));
            EXPECT_FLOAT_EQ(dlg->box(r.box)->text().toFloat(), r.shown) << "the box shows another field";
        }
        for (const auto& r : rows) {   // the diameter first: it sets the count
            dlg->box(r.box)->setFocus();
            QTest::keyClicks(dlg->box(r.box), QString::fromLatin1(r.typed));
        }
        dlg->box(0)->setFocus();
        ASSERT_EQ(dlg->box(0)->text(), QStringLiteral("5"));
        qft::Shot(dlg, QStringLiteral("bar_editor_one_bar_dialog"));
        dlg->pressOk();
    });
    click(e, 11, 5.1f);
    ASSERT_TRUE(seen);
    const BarRecord after = bars()[0];
    EXPECT_EQ(after.BarCount, 5);
    EXPECT_FLOAT_EQ(after.BarDiameter, 20);
    EXPECT_FLOAT_EQ(after.BarLength, 432.5f);
    EXPECT_FLOAT_EQ(after.BarSpacing, 17);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

TEST_F(BarEditorForms, MoveCopyDeleteAndUndoByTheMouse)
{
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    e.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/bar_editor.png");

    // Move: pick the top bar, drag sideways and down, drop; only its height changes.
    e.chooseMode(1);
    click(e, 11, 5.85f);
    ASSERT_EQ(e.line1()->text(), QStringLiteral("Pick the point to copy the bar to"));
    QTest::mouseMove(e.picture(), e.toWidget(16, 5.35f).toPoint());
    e.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/bar_editor_drag.png");
    click(e, 16, 5.35f);
    auto b = bars();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NEAR(b[2].PointX(1), 8, 1e-4);
    EXPECT_NEAR(b[2].PointX(2), 14, 1e-4);
    const float dy = b[2].PointY(1) - 5.85f;
    EXPECT_NEAR(dy, -0.5f, 0.05f);
    EXPECT_NEAR(b[2].PointY(2), 5.85f + dy, 1e-4);
    EXPECT_EQ(b[2].BarLength, 300);

    // Copy: the bottom bar copied upwards is appended and the provided bottom steel grows by its area.
    e.chooseMode(4);
    click(e, 11, 5.1f);
    click(e, 11, 5.4f);
    b = bars();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[3].BarCount, 3);
    EXPECT_FLOAT_EQ(b[3].BarDiameter, 12);
    EXPECT_NEAR(beam().SpanSteelProvided(1, 1), 2 * Area(3, 12) + Area(2, 16), 1e-3);

    // Delete the copy and the 16 mm bar, then take both back in reverse order.
    e.chooseMode(5);
    click(e, 5, b[3].PointY(1));
    click(e, 5, 5.2f);
    b = bars();
    EXPECT_EQ(b[3].Flag, '0');
    EXPECT_EQ(b[1].Flag, '0');
    EXPECT_NEAR(beam().SpanSteelProvided(1, 1), Area(3, 12), 1e-3);
    e.undoLast();
    EXPECT_EQ(bars()[1].Flag, '1');
    EXPECT_EQ(bars()[3].Flag, '0');
    e.undoLast();
    EXPECT_EQ(bars()[3].Flag, '1');
    e.undoLast();   // nothing left to take back
    EXPECT_NEAR(beam().SpanSteelProvided(1, 1), 2 * Area(3, 12) + Area(2, 16), 1e-3);

    // Esc ends the step; a leave button while a step runs only ends it.
    QTest::keyClick(e.picture(), Qt::Key_Escape);
    EXPECT_FALSE(e.stepActive());
    e.chooseMode(5);
    e.backButton()->click();
    EXPECT_FALSE(e.stepActive());
    EXPECT_TRUE(e.isVisible());
    e.backButton()->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.GoToShearDesign());
}

TEST_F(BarEditorForms, ChangeAndUniteThroughTheOneBarDialog)
{
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    // Change: 3 bars of 12 mm become 4 of 14 mm.
    e.chooseMode(2);
    qft::OnDialog("irn_chg1", [](QDialog* d) {
        auto* dlg = qobject_cast<beams::forms::Irn_chg1*>(d);
        dlg->box(0)->setText(QStringLiteral("4"));
        dlg->box(1)->setText(QStringLiteral("14"));
        dlg->box(0)->setText(QStringLiteral("4"));
        dlg->pressOk();
    });
    click(e, 11, 5.1f);
    auto b = bars();
    EXPECT_EQ(b[0].BarCount, 4);
    EXPECT_FLOAT_EQ(b[0].BarDiameter, 14);
    EXPECT_NEAR(beam().SpanSteelProvided(2, 1), Area(4, 14) + Area(2, 16), 1e-3);

    // Unite: 4 of 14 mm into 2 of 16 mm gives ceil((6.158 + 4.021) / 2.011) = 6 bars of 16 mm.
    e.chooseMode(6);
    int offered = 0;
    qft::OnDialog("irn_chg1", [&offered](QDialog* d) {
        auto* dlg = qobject_cast<beams::forms::Irn_chg1*>(d);
        offered = dlg->box(0)->text().trimmed().toInt();
        dlg->pressOk();
    });
    click(e, 11, 5.1f);
    EXPECT_EQ(e.line1()->text(), QStringLiteral("Pick the bar to join it with"));
    click(e, 11, 5.1f);   // the first bar again: ignored
    EXPECT_EQ(e.line1()->text(), QStringLiteral("Pick the bar to join it with"));
    click(e, 11, 5.2f);
    EXPECT_EQ(offered, 6);
    b = bars();
    EXPECT_EQ(b[0].Flag, '0');
    EXPECT_EQ(b[1].BarCount, 6);
    EXPECT_NEAR(beam().SpanSteelProvided(1, 1), Area(6, 16), 1e-3);
}

// No bar may be changed to count no steel: a count of 0 typed for a picked bar is told with its limit and refused,
// and the dialog given up leaves the bar file as it was (a bar of no count would have no row and no mark).
TEST_F(BarEditorForms, ACountOfNoBarsIsRefusedAndTheBarKept)
{
    std::ifstream in(project + "/I_B1.1", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    e.chooseMode(2);
    bool stayedOpen = false;
    qft::OnDialog("irn_chg1", [&](QDialog* d) {
        auto* dlg = qobject_cast<beams::forms::Irn_chg1*>(d);
        dlg->box(0)->setFocus();
        QTest::keyClicks(dlg->box(0), QStringLiteral("0"));
        messages.texts.clear();
        dlg->okButton()->click();
        stayedOpen = dlg->isVisible();
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts.front(), QString::fromLatin1(state::Prompts.Global[28].c_str()) + QStringLiteral(" 1"));
        dlg->reject();
    });
    click(e, 11, 5.1f);
    EXPECT_TRUE(stayedOpen);
    std::ifstream after(project + "/I_B1.1", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
    EXPECT_EQ(bars()[0].BarCount, 3);
}

TEST_F(BarEditorForms, SectionLengthByTheMouseAndTheZoomWindow)
{
    {
        std::vector<BarRecord> all = bars();
        all[2].PointCodes(2) = 8;
        std::ofstream out(project + "/I_B1.1", std::ios::binary | std::ios::trunc);
        for (const BarRecord& r : all) {
            const platform::Record rec = r.toRecord();
            out.write(reinterpret_cast<const char*>(rec.bytes().data()), static_cast<std::streamsize>(rec.size()));
        }
    }
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    // The top bar over joint 2 (8 .. 14 units, 300 cm): its only section gets 250 cm. Its codes are 0 and 8 at
    // the end: the end point moves to X(1) + 250 / 50 = 13 and the length follows.
    QStringList asked;
    platform::ui::SetInputResponder([&asked](const platform::ui::InputRequest& r, bool& ok) {
        asked << r.prompt << r.defaultText;
        ok = true;
        return asked.size() == 2 ? QStringLiteral("0") : QStringLiteral("250");   // 0 is asked again
    });
    e.chooseMode(3);
    EXPECT_EQ(e.line1()->text(), QStringLiteral("Pick the bar section whose length to change"));
    click(e, 11, 5.85f);
    platform::ui::SetInputResponder(nullptr);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0], QStringLiteral("Length of the section (cm)"));
    EXPECT_EQ(asked[1], QStringLiteral("300"));
    const BarRecord b = bars()[2];
    EXPECT_NEAR(b.PointX(2), 13, 1e-4);
    EXPECT_EQ(b.BarLength, 250);
    EXPECT_TRUE(e.stepActive()) << "the step goes on with the next pick";

    // Zoom window over the first span, then Enter (right button) back to the whole beam; the step goes on.
    const beams::forms::IrnChang& c = e;
    const float fullWidth = c.view().xmax - c.view().xmin;
    e.startZoomWindow();
    click(e, 2, 3);
    click(e, 2.2f, 3.2f);   // too close: both corners are picked again
    EXPECT_TRUE(e.zooming());
    click(e, 10, 7);
    EXPECT_TRUE(e.zooming());
    click(e, 2, 3);         // right-to-left and top-to-bottom give the same window
    EXPECT_FALSE(e.zooming());
    EXPECT_NEAR(c.view().xmin, 2, 0.1);
    EXPECT_NEAR(c.view().ymax, 7, 0.1);
    EXPECT_NEAR(c.view().xmax - c.view().xmin, 8, 0.1);
    e.picture()->image();
    e.startZoomWindow();
    click(e, 5, 5, Qt::RightButton);
    EXPECT_NEAR(c.view().xmax - c.view().xmin, fullWidth, 1e-3);
    EXPECT_EQ(e.line1()->text(), QStringLiteral("Pick the bar section whose length to change"));
}

TEST_F(BarEditorForms, TypedPointsAndTheCloseBoxDuringAStep)
{
    const std::vector<BarRecord> stored = bars();
    {
        beams::forms::IrnChang e;
        ASSERT_TRUE(e.START());
        e.show();
        e.picture()->image();
        // Typed X and Y are read in the editor's units at once, before any pointer has moved: the 16 mm bar at
        // (11, 5.2) is deleted by a typed point.
        e.chooseMode(5);
        auto* x = e.findChild<QLineEdit*>(QStringLiteral("LBX"));
        auto* y = e.findChild<QLineEdit*>(QStringLiteral("LBY"));
        ASSERT_TRUE(x && y);
        x->setText(QStringLiteral("11"));
        y->setText(QStringLiteral("5.2"));
        QTest::keyClick(y, Qt::Key_Return);
        EXPECT_EQ(bars()[1].Flag, '0');
        EXPECT_EQ(bars()[0].Flag, '1');
        // A move picked and being dragged when the window is closed by its close box: the step ends and the
        // bar file stays as last written.
        e.chooseMode(1);
        click(e, 11, 5.85f);
        ASSERT_EQ(e.line1()->text(), QStringLiteral("Pick the point to copy the bar to"));
        e.close();
        EXPECT_FALSE(e.stepActive());
        EXPECT_FALSE(e.GoToShearDesign());
    }
    const std::vector<BarRecord> after = bars();
    ASSERT_EQ(after.size(), stored.size());
    EXPECT_EQ(after[2], stored[2]) << "the dragged bar was not written";
    EXPECT_EQ(after[0], stored[0]);
}

TEST_F(BarEditorForms, PointerKeysGiveAPointAndAnotherModeReplacesTheStep)
{
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    e.chooseMode(1);
    click(e, 11, 5.85f);   // a move is being dragged ...
    e.chooseMode(5);       // ... when the delete is chosen: the drag is dropped, the delete waits
    EXPECT_EQ(e.editMode(), 5);
    EXPECT_EQ(e.line1()->text(), QStringLiteral("Pick the bar to delete"));
    // The pointer 10 key steps (100 twips each) left of the 16 mm bar's point at x = 16, then Space.
    const QPoint start = e.toWidget(16, 5.2f).toPoint() + QPoint(67, 0);
    QTest::mouseMove(e.picture(), start);
    e.picture()->setFocus();
    for (int i = 0; i < 10; ++i) QTest::keyClick(e.picture(), Qt::Key_Left);
    QTest::keyClick(e.picture(), Qt::Key_Space);
    EXPECT_EQ(bars()[1].Flag, '0');
    EXPECT_EQ(bars()[2].Flag, '1');
    EXPECT_NEAR(bars()[2].PointY(1), 5.85f, 1e-5) << "the dropped drag wrote nothing";
    QTest::keyClick(e.picture(), Qt::Key_F2);
    EXPECT_FALSE(e.stepActive());
}

TEST_F(BarEditorForms, TheSnapGridMovesTheGivenPoint)
{
    // A grid of 100 cm = 2 units from the view's first corner (-3.2, -1.8): nodes at x = 10.8, 12.8 and
    // y = 4.2, 6.2. A click at (11, 5.4), nearest to the 16 mm bar (5.2), snaps to (10.8, 6.2), nearest to the top
    // bar (5.85).
    {
        std::ofstream snap(project + "/Snap.DAT", std::ios::binary);
        snap << " 100" << std::string(10, ' ') << " 100" << std::string(10, ' ') << " 0\r\n";
        ASSERT_TRUE(snap.good());
    }
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    EXPECT_FALSE(e.snapButton()->isChecked());
    e.snapButton()->click();
    e.chooseMode(5);
    click(e, 11, 5.4f);
    EXPECT_EQ(bars()[1].Flag, '1');
    EXPECT_EQ(bars()[2].Flag, '0');
    e.snapButton()->click();   // off again: the click stays where it is
    click(e, 11, 5.4f);
    EXPECT_EQ(bars()[1].Flag, '0');
    EXPECT_EQ(bars()[0].Flag, '1');
}

TEST_F(BarEditorForms, AnEmptyBarFileEndsTheStepWithAMessage)
{
    std::ofstream(project + "/I_B1.1", std::ios::binary | std::ios::trunc).close();
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.chooseMode(5);
    EXPECT_FALSE(e.stepActive());
    EXPECT_FALSE(e.line2()->text().isEmpty());
}

const QString NoBarText = QStringLiteral("There is no bar to pick here: this beam has no bar of its own.");

// Bars that came from the sections, not from the detailing, are not the editor's to pick: the step ends at once.
TEST_F(BarEditorForms, ABarFileWithoutDetailingBarsEndsTheStepWithTheNoBarMessage)
{
    {
        std::ofstream out(project + "/I_B1.1", std::ios::binary | std::ios::trunc);
        BarRecord r = Bar(0.7f, 21.3f, 5.1f, 5, 3, 12);
        r.Origin = beams::OriginSection;
        const platform::Record rec = r.toRecord();
        out.write(reinterpret_cast<const char*>(rec.bytes().data()), static_cast<std::streamsize>(rec.size()));
    }
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    for (int mode = 1; mode <= 6; ++mode) {
        e.chooseMode(mode);
        EXPECT_FALSE(e.stepActive()) << mode;
        EXPECT_EQ(e.line2()->text(), NoBarText) << mode;
    }
    EXPECT_EQ(bars()[0].Flag, '1');
}

// A pick beside the ends of every bar (x 0.3, left of the bars' first points at 0.7) finds no section under it:
// the window says so, nothing is written and the step keeps waiting for a pick.
TEST_F(BarEditorForms, APickThatFindsNoBarIsToldAndTheStepWaits)
{
    const std::vector<BarRecord> stored = bars();
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    ASSERT_TRUE(e.picture()->rect().contains(e.toWidget(0.3f, 5.1f).toPoint()));
    const struct {
        int mode;
        const char* waiting;   // the mode's pick prompt, still shown
    } cases[] = {
        {1, "Pick the bar to move"},
        {4, "Pick the bar to copy"},
        {5, "Pick the bar to delete"},
        {6, "Pick the first of two bars to join"},
    };
    for (const auto& c : cases) {
        e.chooseMode(c.mode);
        const QString prompt = e.line1()->text();
        click(e, 0.3f, 5.1f);
        EXPECT_EQ(e.line2()->text(), NoBarText) << c.mode;
        EXPECT_EQ(e.editMode(), c.mode);
        EXPECT_EQ(e.line1()->text(), prompt) << c.mode << ": no drag or second pick began";
        EXPECT_EQ(prompt, QString::fromLatin1(c.waiting));
        e.endStep();
    }
    const std::vector<BarRecord> after = bars();
    ASSERT_EQ(after.size(), stored.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], stored[i]) << i;

    // Every bar deleted in this step: a pick where they lay finds none left.
    e.chooseMode(5);
    click(e, 11, 5.85f);
    click(e, 11, 5.2f);
    click(e, 11, 5.1f);
    for (const BarRecord& b : bars()) ASSERT_EQ(b.Flag, '0');
    e.line2()->clear();
    click(e, 11, 5.1f);
    EXPECT_EQ(e.line2()->text(), NoBarText);
    EXPECT_EQ(e.editMode(), 5);
    e.undoLast();   // the last deletion is still taken back
    EXPECT_EQ(bars()[0].Flag, '1');
}

// The delete mode takes back at most 100 deletions. With 101 bars (one a row, 0.04 apart, picked by typed world
// points), the 101st deletion in one step is refused with a message and deletes nothing; the list is whole:
// the undo takes back the 100th. Choosing the mode again starts a new list and deletes the last bar.
TEST_F(BarEditorForms, TheDeleteModeRefusesADeletionItCouldNotTakeBack)
{
    constexpr int Bars = 101;
    auto rowY = [](int i) { return 1.0f + 0.04f * static_cast<float>(i); };
    {
        std::ofstream out(project + "/I_B1.1", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < Bars; ++i) {
            const platform::Record rec = Bar(2, 9, rowY(i), 5, 1, 10).toRecord();
            out.write(reinterpret_cast<const char*>(rec.bytes().data()), static_cast<std::streamsize>(rec.size()));
        }
    }
    const QString full =
        QStringLiteral("At most 100 deletions can be taken back: leave the delete mode and choose it again to delete more.");
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.chooseMode(5);
    for (int i = 0; i < Bars - 1; ++i) e.pointGiven(5, rowY(i), 32);
    std::vector<BarRecord> b = bars();
    ASSERT_EQ(b.size(), std::size_t(Bars));
    for (int i = 0; i < Bars - 1; ++i) ASSERT_EQ(b[std::size_t(i)].Flag, '0') << i;
    EXPECT_TRUE(e.line2()->text().isEmpty()) << e.line2()->text().toStdString();

    e.pointGiven(5, rowY(Bars - 1), 32);
    EXPECT_EQ(e.line2()->text(), full);
    EXPECT_EQ(bars()[Bars - 1].Flag, '1') << "a deletion that could not be taken back is not made";
    EXPECT_EQ(e.editMode(), 5);
    e.undoLast();
    b = bars();
    EXPECT_EQ(b[Bars - 2].Flag, '1') << "the 100th deletion is on the list";
    EXPECT_EQ(b[Bars - 3].Flag, '0');
    e.pointGiven(5, rowY(Bars - 2), 32);   // the list has room again
    EXPECT_EQ(bars()[Bars - 2].Flag, '0');

    e.chooseMode(5);
    e.pointGiven(5, rowY(Bars - 1), 32);
    EXPECT_EQ(bars()[Bars - 1].Flag, '0');
    e.undoLast();
    e.undoLast();   // the new list held only that one
    b = bars();
    EXPECT_EQ(b[Bars - 1].Flag, '1');
    EXPECT_EQ(b[Bars - 2].Flag, '0');
}

TEST_F(BarEditorForms, ToolbarPicturesTogglesAndThePickPointer)
{
    // S59 shows the project's second toggle (line 7 of PROJSET.DAT) and a click changes nothing; S74 toggles.
    std::ofstream(project + "/PROJSET.DAT") << "2\r\n.12\r\n.15\r\n.2\r\n.15\r\n0\r\n1\r\n1\r\n";
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    for (const char* key : {"S74", "S59", "S86", "S8", "S9", "S10", "S7", "S40"}) {
        auto* b = e.findChild<QToolButton*>(QLatin1String(key));
        ASSERT_TRUE(b) << key;
        EXPECT_FALSE(b->icon().isNull()) << key << " has its picture";
        EXPECT_TRUE(b->text().isEmpty()) << key;
    }
    EXPECT_TRUE(e.auxButton()->isChecked());
    e.auxButton()->click();
    EXPECT_TRUE(e.auxButton()->isChecked());
    EXPECT_FALSE(e.snapButton()->isChecked());
    e.snapButton()->click();
    EXPECT_TRUE(e.snapButton()->isChecked());
    // While a point is awaited in pick mode 3 the picture shows the pointer picture; mode 2 the system cross.
    e.chooseMode(5);
    QTest::mouseMove(e.picture(), e.toWidget(11, 5).toPoint());
    e.picture()->repaint();
    EXPECT_EQ(e.picture()->cursor().shape(), Qt::BitmapCursor);
    e.findChild<QToolButton*>(QStringLiteral("S9"))->click();
    e.picture()->repaint();
    EXPECT_EQ(e.picture()->cursor().shape(), Qt::CrossCursor);
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    e.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/bar_editor_toolbar.png");
}

TEST_F(BarEditorForms, StopRequestsOfTheStopButtonF2AndAModeChosenMidStep)
{
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    auto* stop = e.findChild<QToolButton*>(QStringLiteral("S40"));
    ASSERT_TRUE(stop);
    auto choose = [&](int mode) { emit e.modeList()->activated(mode - 1); };
    struct Case {
        const char* what;
        std::function<void()> before;   // brings the window into its state
        std::function<void()> event;
        int stopRequest;                // drawing::Redraw.stopRequest afterwards
        int mode;                       // the step running afterwards (0 none)
    } cases[] = {
        {"S40 idle only asks to stop", [] {}, [&] { stop->click(); }, 2, 0},
        {"the next step clears the request", [&] { stop->click(); }, [&] { choose(5); }, 0, 5},
        {"S40 ends a waiting step, the window stays", [&] { choose(5); }, [&] { stop->click(); }, 0, 0},
        {"S40 ends a drag and its step", [&] { choose(1); click(e, 11, 5.85f); }, [&] { stop->click(); }, 0, 0},
        {"F2 idle asks to stop", [] {}, [&] { QTest::keyClick(&e, Qt::Key_F2); }, 2, 0},
        {"F2 on the picture ends the step; nothing more runs", [&] { choose(6); },
         [&] { QTest::keyClick(e.picture(), Qt::Key_F2); }, 0, 0},
        {"a mode chosen mid-step runs in its place", [&] { choose(1); click(e, 11, 5.85f); },
         [&] { choose(4); }, 0, 4},
        {"a mode chosen after F2 idle runs", [&] { QTest::keyClick(&e, Qt::Key_F2); }, [&] { choose(2); }, 0, 2},
    };
    for (const Case& c : cases) {
        e.endStep();
        c.before();
        c.event();
        EXPECT_EQ(e.stopRequest(), c.stopRequest) << c.what;
        EXPECT_EQ(e.editMode(), c.mode) << c.what;
        EXPECT_TRUE(e.isVisible()) << c.what;
    }
    // Nothing was written by the dropped drags.
    EXPECT_NEAR(bars()[2].PointY(1), 5.85f, 1e-5);
}

TEST_F(BarEditorForms, TheAreaCheckShowsABoxOncePerChangeOfItsResult)
{
    // Only the bottom of both spans is required (5 cm2); the stored beam provides 10.
    structure::BeamRecord b = beam();
    for (int i = 1; i <= 2; ++i) {
        b.SpanSteelProvided(i, 1) = 10;
        b.SpanSteelRequired(i, 2) = 0;
    }
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 2; ++k) b.JointSteelRequired(j, k) = 0;
    ASSERT_TRUE(structure::WriteStructure(state::Project.Path, 1, 1, b));
    // Each span in a sentence with its figures, as the drawing prints them.
    const QString spans = QStringLiteral("The bars give less steel than the design needs:\n"
                                         "Span 1: 3.39 cm\u00b2 of bottom steel lies along it, the design needs 5.00 cm\u00b2.\n"
                                         "Span 2: 3.39 cm\u00b2 of bottom steel lies along it, the design needs 5.00 cm\u00b2.");
    messages.texts.clear();
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    // Deleting the 2 bars of 16 leaves 3 of 12 in both spans: 3 x pi x 1.2^2 / 4 = 3.39 < 5.
    e.chooseMode(5);
    click(e, 5, 5.2f);
    ASSERT_EQ(bars()[1].Flag, '0');
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], spans);
    // Redraws with the same result show nothing more.
    for (int i = 0; i < 3; ++i) {
        e.picture()->invalidate();
        e.picture()->image();
    }
    click(e, 11, 5.85f);   // the top bar goes: the bottom check stays as it was
    EXPECT_EQ(messages.texts.size(), 1);
    // Taking both back gives 3.39 + 2 x pi x 1.6^2 / 4 = 7.41 >= 5: no box; deleting again shows it again.
    e.undoLast();
    e.undoLast();
    EXPECT_EQ(messages.texts.size(), 1);
    click(e, 5, 5.2f);
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1], spans);
}

TEST_F(BarEditorForms, ADraggedBarFollowsFromItsFirstPoint)
{
    beams::forms::IrnChang e;
    ASSERT_TRUE(e.START());
    e.show();
    e.picture()->image();
    // The top bar runs from (8, 5.85) to (14, 5.85); picked at x = 11, the pointer moves 0.5 down the page.
    e.chooseMode(1);
    click(e, 11, 5.85f);
    QTest::mouseMove(e.picture(), e.toWidget(16, 5.35f).toPoint());
    const QPointF a = e.dragAnchor();
    EXPECT_NEAR(a.x(), 8, 1e-5) << "the anchor keeps the first point's x";
    EXPECT_NEAR(a.y(), 5.35, 0.05);
    auto val = [&](const char* box) { return e.findChild<QLineEdit*>(QLatin1String(box))->text().toDouble(); };
    EXPECT_NEAR(val("LBX"), 8, 1e-3);
    EXPECT_NEAR(val("LBY"), a.y(), 1e-3);
    // From the first point straight down by 0.5: length 0.5, angle 270.
    EXPECT_NEAR(val("LBL"), 0.5, 0.05);
    EXPECT_NEAR(val("LBANG"), 270, 1e-2);
    QDir().mkpath(QString::fromUtf8(VELQO_ARTIFACT_DIR));
    e.grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/bar_editor_anchor.png");
    click(e, 16, 5.35f);
    EXPECT_NEAR(bars()[2].PointY(1), a.y(), 1e-4);
    EXPECT_NEAR(bars()[2].PointX(1), 8, 1e-5);
}

TEST_F(BarEditorForms, TheFontPickerOffersTheNamedSlots)
{
    beams::forms::IrnChang e;
    std::array<std::string, 16> names{};
    int wfont = 3, erri = 5;
    e.GetWorkingFontName(0, names, wfont, erri);
    EXPECT_EQ(wfont, 0) << "no names: nothing shown";
    EXPECT_EQ(erri, 0);
    names[1] = "QEZFONT";
    names[3] = "COMPLEX";
    names[6] = "ROMANS";
    QStringList offered;
    qft::OnDialog("GRP_UT07", [&](QDialog* d) {
        for (int i = 0; i < 4; ++i)   // the buttons OPT0, OPT1, ... in the order of the names
            if (auto* o = d->findChild<QRadioButton*>(QStringLiteral("OPT%1").arg(i))) offered << o->text();
        qft::ClickBox(qft::Child<QRadioButton>(d, "OPT2"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
    });
    wfont = 2;
    e.GetWorkingFontName(0, names, wfont, erri);
    EXPECT_EQ(offered, QStringList({"QEZFONT", "COMPLEX", "ROMANS"}));
    EXPECT_EQ(wfont, 3) << "the position among the names, not slot 6";
    qft::OnDialog("GRP_UT07", [&](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    e.GetWorkingFontName(0, names, wfont, erri);
    EXPECT_EQ(wfont, 3) << "cancelled: kept";
}

TEST_F(BarEditorForms, WalkFromTheStructureManagerThroughTheBarEditorToTheShearDesign)
{
    WalkBarEditor(*main, QString::fromStdString(project));
}

} // namespace
