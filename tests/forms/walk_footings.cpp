#include "tests/forms/walk_footings.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "foundations/FootingGroups.h"
#include "details/DetailText.h"
#include "sheets/locate/LocateServices.h"
#include "tests/engine/details_drawing_check.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/qezforms_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <map>

namespace {

void Type(QDialog* d, const char* name, const char* text)
{
    auto* b = qft::Child<QLineEdit>(d, name);
    b->selectAll();
    QTest::keyClicks(b, QString::fromLatin1(text));
}

void Click(QDialog* d, const char* name) { QTest::mouseClick(qft::Child<QPushButton>(d, name), Qt::LeftButton); }

// The walk's footing as a sheet shows it, read as a fixer reads it (the sheet's redraw at 1:40 at (20, 200)): no
// text of the detail over another or over a mark's ring, and a row of bar dots for each layer that holds the
// bars of that layer. The isolated footing's legged bars lie in one layer (one row of every bar along Y); a
// loop crosses the section twice (two rows of them). Starters linked to a neck group add up to its bars' length.
void CheckFootingDrawing(int group)
{
    foundations::FootingGroupRecord g;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, group, g));
    sheets::locate::SectionCall c;
    c.x = 20;
    c.y = 200;
    c.slab = rt::Trim(state::Project.SlabName);
    c.element = g.name();
    c.index = static_cast<int16_t>(group);
    c.label = "FOOTING " + g.name();
    c.scale = 40;
    c.fontSlot = 1;
    const std::vector<drw::PointW> outline = sheets::locate::MeasuredSectionOutline(sheets::locate::GenerateFootingSection, c);
    ASSERT_FALSE(outline.empty());
    drw::LabelBox frame{c.x, c.y, c.x, c.y};
    for (const drw::PointW& p : outline) {
        frame.left = std::min(frame.left, c.x + p.x);
        frame.right = std::max(frame.right, c.x + p.x);
        frame.top = std::min(frame.top, c.y + p.y);
        frame.bottom = std::max(frame.bottom, c.y + p.y);
    }
    drawcheck::Rec drawn;
    details::ScopedTextLog log;
    sheets::locate::GenerateFootingSection(drawn, c);
    std::string faults;
    for (const std::string& f : drawcheck::CheckTexts(drawn.calls(), frame)) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << g.name() << ":" << faults;

    std::map<double, int> rows;
    for (const drawcheck::Rec::Call& call : drawn.calls())
        if (call.op == drawcheck::Rec::Op::MarkCircle && call.filled) ++rows[std::round(call.points[0].y * 1000) / 1000];
    const int shape = g.Settings.BarShape[0] == 0 ? 1 : g.Settings.BarShape[0];
    if (g.type() == foundations::IsolatedFooting && (shape == 1 || shape == 2)) {
        EXPECT_EQ(rows.size(), shape == 1 ? 1u : 2u) << g.name();
        for (const auto& [y, n] : rows) EXPECT_EQ(n, g.BarCounts[1]) << g.name() << " row at " << y;
    }
    if (g.NeckGroupNos[0] > 0) {
        columns::ColumnGroupRecord neck;
        ASSERT_TRUE(columns::GetGroup(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}),
                                      g.NeckGroupNos[0], neck));
        // The sketch beside the section: the foot and the neck with the development length above it.
        const float upright = neck.Length + neck.GroupSettings.UpperDevLen;
        EXPECT_FALSE(log.find(rt::NumText(upright)).empty()) << g.name();
        EXPECT_FALSE(log.find(rt::NumText(neck.MainBarLength - upright)).empty()) << g.name();
    }
}

} // namespace

void WalkFootings(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    ASSERT_FALSE(rt::Trim(state::Project.SlabName).empty()) << "the walk needs a current slab";
    bool shown = false;
    qft::OnDialog("FtGroups", [&](QDialog* d) {
        shown = true;
        // No group yet: the window is in new-group mode with a proposed name.
        auto* name = qft::Child<QLineEdit>(d, "NewGrpName");
        EXPECT_EQ(name->text(), "Gr-Ft1");
        name->selectAll();
        QTest::keyClicks(name, "f1");
        QTest::keyClick(name, Qt::Key_Return);
        auto* list = qft::Child<QListWidget>(d, "Grp_List");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text().trimmed(), "F1");

        qft::OnDialog("FtSeting", [](QDialog* s) { s->done(0); });
        Click(d, "CmdSetting");

        Click(d, "CmdMainData");
        Click(d, "CmdColData1");
        qft::Child<QComboBox>(d, "TabStrip1")->setCurrentIndex(0);
        Type(d, "ShpTxt1", "40");
        Type(d, "ShpTxt2", "40");
        Click(d, "SvColsData");
        Type(d, "IsoTxt2", "150");
        Type(d, "IsoTxt4", "150");
        Type(d, "IsoTxt5", "");
        Click(d, "SvMainData");
        qft::Shot(d, "walk_footings_main_data");
        Click(d, "ExitMainData");

        Click(d, "CmdDsgn");
        Click(d, "CmdResults");
        EXPECT_TRUE(d->findChild<QWidget*>("ResultsPnl")->isVisible());
        qft::Shot(d, "walk_footings_results");
        Click(d, "CmdSaveQnt");
        Click(d, "exitm");
    });
    walk::Click(main, "Menu5", 4);
    QApplication::processEvents();
    EXPECT_TRUE(shown);

    foundations::FootingGroupRecord g;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, 1, g));
    EXPECT_EQ(g.name(), "F1");
    EXPECT_EQ(g.ColumnShapes[0], 1);
    EXPECT_FLOAT_EQ(g.ColumnDimA[0], 40);
    EXPECT_FLOAT_EQ(g.Pu, 150);
    EXPECT_FLOAT_EQ(g.FootingDF, 150);
    EXPECT_EQ(g.DesignedFlag, -1);
    quantities::IronStore store(state::Project.Path);
    const auto rows = store.rowsOfElement(quantities::ElementKey(3, -10, 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].IronIndex, g.BarMarkNos[0]);
    EXPECT_FLOAT_EQ(rows[0].Quantity, static_cast<float>(g.BarCounts[0]));
    CheckFootingDrawing(1);
}
