#include "tests/forms/walk_footings.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "foundations/FootingGroups.h"
#include "details/DetailText.h"
#include "drawing/DrawContextScope.h"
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
#include <QRadioButton>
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
    const drw::ScopedDetailDrawContext purpose(drw::DetailPurpose::SheetRedraw);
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

// Picks list row `row` of the neck group picker the column data's link button opens, and OK.
void LinkNeckGroup(QDialog* d, int row)
{
    bool picked = false;
    qft::OnDialog("SlcClGrp", [&picked, row](QDialog* p) {
        auto* list = qft::Child<QListWidget>(p, "List");
        ASSERT_GT(list->count(), row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        picked = list->currentRow() == row;
        Click(p, "CMD_OK");
    });
    Click(d, "CmdSlcClGrp");
    EXPECT_TRUE(picked);
}

// A new group of `type` (2 combined, 3 pile cap) named `name`: its columns linked to the walk's one neck group
// (the three necks are alike), the main data's boxes typed as given (box, text, ...), saved and designed.
void NewLinkedGroup(QDialog* d, int type, const char* name, const std::vector<const char*>& boxes)
{
    qft::ClickBox(qft::Child<QRadioButton>(d, QString("TypeOpt%1").arg(type - 1).toLatin1().constData()));
    auto* box = qft::Child<QLineEdit>(d, "NewGrpName");
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(name));
    QTest::keyClick(box, Qt::Key_Return);
    auto* list = qft::Child<QListWidget>(d, "Grp_List");
    ASSERT_EQ(list->currentItem() ? list->currentItem()->text().trimmed() : QString(), QString::fromLatin1(name).toUpper());
    Click(d, "CmdMainData");
    for (int k = 1; k <= (type == 2 ? 2 : 1); ++k) {
        Click(d, k == 1 ? "CmdColData1" : "CmdColData2");
        LinkNeckGroup(d, 0);
        Click(d, "ExitColsData");
    }
    for (std::size_t i = 0; i + 1 < boxes.size(); i += 2) Type(d, boxes[i], boxes[i + 1]);
    Click(d, "SvMainData");
    qft::Shot(d, QStringLiteral("walk_footings_main_data_%1").arg(QString::fromLatin1(name)));
    Click(d, "ExitMainData");
    Click(d, "CmdDsgn");
    Click(d, "CmdResults");
    qft::Shot(d, QStringLiteral("walk_footings_results_%1").arg(QString::fromLatin1(name)));
    Click(d, "ExitResults");
}

} // namespace

void WalkFootings(MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    ASSERT_FALSE(rt::Trim(state::Project.SlabName).empty()) << "the walk needs a current slab";
    const auto necks = columns::ReadGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}));
    const bool withNecks = !necks.empty();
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

        // With neck groups designed: a combined group F2 whose two columns stand on the neck group, and a pile
        // cap F3 on it, each column linked from the column data's neck group picker. Their quantities are left
        // unsaved: Locate asks for them.
        if (withNecks) {
            NewLinkedGroup(d, 2, "f2", {"CombTxt9", "40", "CombTxt10", "400"});
            NewLinkedGroup(d, 3, "f3", {});
        }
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

    // F2 and F3 stand on the neck group: each takes its DF (the necks' height typed in the necks table, 120) and
    // its load, is designed, and has no quantity rows yet.
    if (!withNecks) return;
    ASSERT_EQ(necks.size(), 1u);
    for (int r : {2, 3}) {
        foundations::FootingGroupRecord f;
        ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, r, f));
        SCOPED_TRACE(f.name());
        EXPECT_EQ(f.type(), r);
        EXPECT_EQ(f.NeckGroupNos[0], 1);
        EXPECT_EQ(f.NeckGroupNos[1], r == 2 ? 1 : 0);
        EXPECT_FLOAT_EQ(f.FootingDF, 120);
        EXPECT_FLOAT_EQ(f.Pu, necks[0].Pu);
        if (r == 2) {
            EXPECT_FLOAT_EQ(f.MuxPu2, necks[0].Pu);
            EXPECT_FLOAT_EQ(f.Cx1, 40);
            EXPECT_FLOAT_EQ(f.Cx2, 400);
        }
        EXPECT_EQ(f.DesignedFlag, -1);
        EXPECT_TRUE(store.rowsOfElement(quantities::ElementKey(3, -10, r)).empty());
    }
}
