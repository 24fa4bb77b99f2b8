#include "tests/forms/walk_footings.h"

#include "columns/ColumnDesign.h"
#include "columns/ColumnFiles.h"
#include "foundations/FootingGroups.h"
#include "details/DetailText.h"
#include "details/FootingSection.h"
#include "sheets/locate/LocateServices.h"
#include "tests/engine/details_drawing_check.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/plot_pieces.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/RecordingSurface.h"
#include "sheets/records/SheetFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

void Type(QDialog* d, const char* name, const char* text)
{
    auto* b = qft::Child<QLineEdit>(d, name);
    b->selectAll();
    QTest::keyClicks(b, QString::fromLatin1(text));
}

void Click(QDialog* d, const char* name) { QTest::mouseClick(qft::Child<QPushButton>(d, name), Qt::LeftButton); }

// The walk's footing as a sheet shows it, read as a fixer reads it (the sheet's redraw at 1:40 at (20, 200)): no
// text of the detail over another or over a mark's ring, or touching one, and a row of bar dots for each layer that holds the
// bars of that layer. The isolated footing's legged bars lie in one layer (one row of every bar along Y); a
// loop crosses the section twice (two rows of them). Starters linked to a neck group add up to its bars' length.
void CheckFootingDrawing(int group)
{
    foundations::FootingGroupRecord g;
    ASSERT_TRUE(foundations::ReadFootingGroup(state::Project.Path, group, g));
    details::LocatedCall call;
    call.kind = sheets::records::KindFootingSection;
    details::SectionArgs& c = call.section;
    c.originX = 20;
    c.originY = 200;
    c.slabName = platform::Trim(state::Project.SlabName);
    c.elementName = g.name();
    c.index = static_cast<int16_t>(group);
    c.label = "FOOTING " + g.name();
    c.scale = 40;
    c.fontSlot = 1;
    const std::vector<drawing::PointW> outline = sheets::locate::MeasuredSectionOutline(call);
    ASSERT_FALSE(outline.empty());
    drawing::LabelBox frame{c.originX, c.originY, c.originX, c.originY};
    for (const drawing::PointW& p : outline) {
        frame.left = std::min(frame.left, c.originX + p.x);
        frame.right = std::max(frame.right, c.originX + p.x);
        frame.top = std::min(frame.top, c.originY + p.y);
        frame.bottom = std::max(frame.bottom, c.originY + p.y);
    }
    drawcheck::Rec drawn;
    details::DrawFootingSection(drawing::EditorValuesOn(drawn), c);
    // The texts the section drew with this text.
    const auto drawnTexts = [&drawn](const std::string& text) {
        std::size_t n = 0;
        for (const drawcheck::PlacedText& t : drawcheck::TextsOf(drawn.calls())) n += t.text == text;
        return n;
    };
    std::string faults;
    // The plan's figures, the column's chains and the bar sketches stand close: none may even touch another.
    for (const std::string& f : drawcheck::CheckTexts(drawn.calls(), frame, 0.04)) faults += "\n  " + f;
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
        EXPECT_GT(drawnTexts(platform::NumText(upright)), 0u) << g.name();
        EXPECT_GT(drawnTexts(platform::NumText(neck.MainBarLength - upright)), 0u) << g.name();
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

void WalkFootings(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QString::fromStdString(state::Project.Path), projectFolder);
    ASSERT_FALSE(platform::Trim(state::Project.SlabName).empty()) << "the walk needs a current slab";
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


namespace {

using Call = drawing::RecordingSurface::Call;
using Op = drawing::RecordingSurface::Op;

// A located item as its plot draws it, with each bar mark read as a fixer reads it: the number in its ring and the
// label that follows.
struct PlottedItem {
    sheets::records::SheetItemRecord item;
    std::vector<Call> calls;
    std::vector<std::pair<std::string, std::string>> marks;   // number, label
};

PlottedItem Plotted(const sheets::records::SheetItemRecord& it)
{
    PlottedItem p{it, {}, {}};
    drawing::RecordingSurface plotted;
    details::PlotLocatedDetail(it, drawing::EditorValuesOn(plotted));
    p.calls = plotted.calls();
    for (std::size_t i = 0; i < p.calls.size(); ++i) {
        if (p.calls[i].op != Op::MarkCircle || p.calls[i].filled) continue;
        std::vector<std::string> next;
        for (std::size_t k = i + 1; k < p.calls.size() && next.size() < 2; ++k)
            if (p.calls[k].op == Op::VectorText) next.push_back(p.calls[k].text);
        if (next.size() == 2) p.marks.push_back({next[0], next[1]});
    }
    return p;
}

// The bar a label names: its kind and diameter (from the count's end to a blank or '@') and its length after
// "L=" (-1 when the label gives none, as a beam section's labels).
std::pair<std::string, int> BarOf(const std::string& label)
{
    std::size_t i = 0;
    while (i < label.size() && label[i] >= '0' && label[i] <= '9') ++i;
    const std::size_t end = label.find_first_of(" @", i);
    const std::size_t at = label.find("L=");
    return {label.substr(i, end == std::string::npos ? std::string::npos : end - i),
            at == std::string::npos ? -1 : std::atoi(label.c_str() + at + 2)};
}

bool Vertical(const std::vector<Call>& calls, const std::string& text)
{
    for (const Call& c : calls)
        if (c.op == Op::VectorText && c.text == text && std::fabs(c.angle - 90) < 1e-3) return true;
    return false;
}

int Texts(const std::vector<Call>& calls, const std::string& text)
{
    int n = 0;
    for (const Call& c : calls) n += c.op == Op::VectorText && c.text == text;
    return n;
}

std::set<int> MarksOfRows(int type, int recordNo)
{
    std::set<int> marks;
    quantities::IronStore store(state::Project.Path);
    for (const quantities::SteelRow& r : store.rowsOfElement(quantities::ElementKey(type, -10, recordNo)))
        marks.insert(r.IronIndex);
    return marks;
}

// A text as both files can hold it: its digits, letters and signs; the diameter's sign (a code-page letter in the
// drawing, a code of its own in a DXF file) left out.
std::string Readable(const std::string& text)
{
    std::string out;
    for (const char ch : text)
        if ((ch >= '0' && ch <= '9') || ch == '=' || ch == '@' || ch == 'L' || ch == ':' || ch == '/' || ch == ' ') out += ch;
    return out;
}

int FootingRecord(const std::string& name)
{
    for (int r = 1; r <= foundations::FootingGroupCount(state::Project.Path); ++r) {
        foundations::FootingGroupRecord g;
        if (foundations::ReadFootingGroup(state::Project.Path, r, g) && platform::EqualsNoCase(g.name(), name)) return r;
    }
    return 0;
}

} // namespace

void CheckPlacedFootings(const std::string& sheet)
{
    std::vector<PlottedItem> items;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet))
        if (it.isLive() && it.kind >= 10 && it.kind <= 17) items.push_back(Plotted(it));

    // No mark 0 and no mark naming two bars, over every located item of the sheet (beam, columns, footings): a
    // mark's labels give one kind and diameter, and one length where they give one.
    std::map<std::string, std::pair<std::string, int>> named;
    for (const PlottedItem& p : items)
        for (const auto& [number, label] : p.marks) {
            EXPECT_NE(number, "0") << platform::Trim(p.item.name1) << ": " << label;
            const auto bar = BarOf(label);
            auto [at, fresh] = named.insert({number, bar});
            if (fresh) continue;
            EXPECT_EQ(at->second.first, bar.first) << "mark " << number << " names two bars: " << label;
            if (at->second.second < 0) at->second.second = bar.second;
            else if (bar.second >= 0) { EXPECT_EQ(at->second.second, bar.second) << "mark " << number << " names two bars: " << label; }
        }

    const auto necks = columns::ReadGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}));
    int footings = 0;
    for (const PlottedItem& p : items) {
        if (p.item.kind != 17) continue;
        ++footings;
        const int r = FootingRecord(platform::Trim(p.item.name1));
        foundations::FootingGroupRecord g;
        ASSERT_TRUE(r > 0 && foundations::ReadFootingGroup(state::Project.Path, r, g)) << p.item.name1;
        SCOPED_TRACE(g.name());
        const float scale = p.item.x[10];
        ASSERT_GT(scale, 0);

        // The marks drawn are the group's own, whose rows are in the quantities, and its neck group's.
        const std::set<int> own = MarksOfRows(3, r);
        std::set<int> drawn;
        for (std::size_t k = 0; k < g.BarCounts.size(); ++k)
            if (g.BarCounts[k] > 0) { EXPECT_TRUE(own.count(g.BarMarkNos[k])) << "set " << k + 1 << " has no row"; }
        std::set<int> allowed = own;
        if (g.NeckGroupNos[0] > 0)
            for (int m : MarksOfRows(2, g.NeckGroupNos[0])) allowed.insert(m);
        for (const auto& m : p.marks) drawn.insert(std::atoi(m.first.c_str()));
        for (int m : own) EXPECT_TRUE(drawn.count(m)) << "mark " << m << " is not drawn";
        for (int m : drawn) EXPECT_TRUE(allowed.count(m)) << "mark " << m << " is not the group's";

        // The DF figure of the height chain, upright: F1's own 150, the others their neck group's 120 (the necks'
        // height typed in the necks table), never the 300 the columns stand.
        EXPECT_TRUE(Vertical(p.calls, g.NeckGroupNos[0] > 0 ? "120" : "150"));
        EXPECT_FALSE(Vertical(p.calls, "300"));
        if (g.NeckGroupNos[0] > 0) {
            ASSERT_GE(g.NeckGroupNos[0], 1);
            ASSERT_LE(g.NeckGroupNos[0], static_cast<int>(necks.size()));
            const columns::ColumnGroupRecord& neck = necks[static_cast<std::size_t>(g.NeckGroupNos[0] - 1)];
            // The neck group's main bars: the neck 120 high, the program's development length 100 above it and
            // the starter's foot 30 in the footing: 120 + 100 + 30 = 250. Each starter's sketch prints the
            // upright 120 + 100 = 220 and the foot 30 beside "8Φ14 L=250" (the neck group's 8 bars of 14):
            // 220 + 30 = 250, its printed L. One starter sketch a column: two on F2, one on F3.
            EXPECT_FLOAT_EQ(neck.Length, 120);
            EXPECT_FLOAT_EQ(neck.MainBarLength, 250);
            const int starters = g.type() == 2 ? 2 : 1;
            int labels = 0;
            for (const auto& [number, label] : p.marks)
                if (label.size() > 6 && label.compare(label.size() - 6, 6, " L=250") == 0 && BarOf(label).first.size() == 3 &&
                    BarOf(label).first.compare(1, 2, "14") == 0)
                    ++labels;
            EXPECT_EQ(labels, starters);
            EXPECT_EQ(Texts(p.calls, "220"), starters);
            EXPECT_GE(Texts(p.calls, "30"), starters);
            if (g.type() == 2) {
                // The combined outline: column 1's stub stands from the footing top to the ground, 120 / 20 = 6.
                int outlines = 0;
                for (const Call& c : p.calls)
                    if (c.op == Op::Polyline && c.points.size() == 13) {
                        ++outlines;
                        EXPECT_NEAR(c.points[3].y - c.points[2].y, 120 / scale, 1e-3);
                    }
                EXPECT_EQ(outlines, 1);
            }
        } else {
            // F1 on its own column: the outline's stub 150 / 20 = 7.5 high.
            int outlines = 0;
            for (const Call& c : p.calls)
                if (c.op == Op::Polyline && c.points.size() == 9 && std::fabs(c.points[0].x - c.points[8].x) < 1e-4 &&
                    std::fabs(c.points[0].y - c.points[8].y) < 1e-4) {
                    ++outlines;
                    EXPECT_NEAR(c.points[3].y - c.points[2].y, 150 / scale, 1e-3);
                }
            EXPECT_EQ(outlines, 1);
        }

        // Dots a row: the bars of one layer, never the two layers' stored count in one row.
        //  F1, 200 x 200, cover 7: 17 bars at 11 over 200 - 14 = 186 (186 / 11 = 16.9: 16 gaps), legged bars in
        //      one layer: one row of 17.
        //  F2, 440 long: the bars across at 20, 22 a layer (21 gaps x 20 = 420 within 440 - 14 = 426), two
        //      layers: two rows of 22 (44 stored).
        //  F3, the pile cap 100 wide: 5 bars at 21 each way (100 - 14 = 86, 86 / 21 = 4.1: 4 gaps), a row of 5
        //      for each set.
        std::map<long, int> rows;
        for (const Call& c : p.calls)
            if (c.op == Op::MarkCircle && c.filled) ++rows[std::lround(c.points[0].y * 1000)];
        std::multiset<int> counts;
        for (const auto& [y, n] : rows) counts.insert(n);
        const int layer = g.type() == 1 ? 17 : g.type() == 2 ? 22 : 5;
        EXPECT_EQ(static_cast<int>(counts.count(layer)), g.type() == 1 ? 1 : 2);
        EXPECT_LE(*counts.rbegin(), layer);
        if (g.type() == 2) { EXPECT_EQ(g.BarCounts[1], 44); }
    }
    EXPECT_EQ(footings, 3);
}

void CheckFootingsPlotted(const std::string& sheet, const std::string& dxf, const std::string& hpgl)
{
    using namespace plotpieces;
    const std::vector<PlotPiece> pieces = DxfPieces(dxf), strokes = HpglStrokes(hpgl);
    const FileUnits inDxf = UnitsOfFrame(pieces), inHpgl = UnitsOfFrame(strokes);
    int footings = 0;
    // Every detail's plotted calls: another detail may print the same text at the same point.
    std::vector<PlottedItem> details;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet))
        if (it.isLive() && (it.kind == 10 || it.kind == 11 || it.kind == 14 || it.kind == 16 || it.kind == 17)) details.push_back(Plotted(it));
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
        if (!it.isLive() || it.kind != 17 || FootingRecord(platform::Trim(it.name1)) == 0) continue;
        const PlottedItem p = Plotted(it);
        SCOPED_TRACE(platform::Trim(it.name1));
        ++footings;
        // Each text of the detail is a text of the DXF file at its point, once for each detail that prints it
        // there; its marks' numbers among them.
        drawing::WorldRect box{1e9f, 1e9f, -1e9f, -1e9f};
        int texts = 0;
        for (const Call& c : p.calls) {
            for (const drawing::PointW& q : c.points) {
                box.xmin = std::min(box.xmin, static_cast<float>(q.x)), box.xmax = std::max(box.xmax, static_cast<float>(q.x));
                box.ymin = std::min(box.ymin, static_cast<float>(q.y)), box.ymax = std::max(box.ymax, static_cast<float>(q.y));
            }
            if (c.op != Op::VectorText || c.text.empty()) continue;
            ++texts;
            const auto [x, y] = inDxf(c.points[0].x, c.points[0].y);
            // Within 0.02 cm on the sheet both ways, as the DXF file's figures put it.
            int same = 0, drawnHere = 0;
            for (const PlottedItem& d : details)
                for (const Call& o : d.calls)
                    drawnHere += o.op == Op::VectorText && o.text == c.text && std::fabs(o.points[0].x - c.points[0].x) < 0.02 &&
                                 std::fabs(o.points[0].y - c.points[0].y) < 0.02;
            for (const PlotPiece& q : pieces)
                same += q.type == "TEXT" && q.points.size() == 1 && std::fabs(q.points[0].first - x) < inDxf.length(0.02) &&
                        std::fabs(q.points[0].second - y) < inDxf.length(0.02) && Readable(q.text) == Readable(c.text);
            EXPECT_EQ(same, drawnHere) << Readable(c.text) << " at " << c.points[0].x << ", " << c.points[0].y;

        }
        EXPECT_GT(texts, 20);
        // Its strokes are in the HP-GL file: the plotted items that drew within its box include it.
        EXPECT_FALSE(ItemsWithin(strokes, inHpgl, box).empty());
    }
    EXPECT_GE(footings, 3);
}

std::map<std::string, int> LengthLabelsOnSheet(const std::string& sheet, std::vector<std::vector<drawing::PointW>>* outlines)
{
    std::map<std::string, int> all, onFootings;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
        if (!it.isLive() || it.kind < 10 || it.kind > 17) continue;
        const PlottedItem p = Plotted(it);
        for (const Call& c : p.calls) {
            if (c.op == Op::Polyline && it.kind == 17 && outlines && c.points.size() >= 9 &&
                std::fabs(c.points.front().x - c.points.back().x) < 1e-4 && std::fabs(c.points.front().y - c.points.back().y) < 1e-4)
                outlines->push_back(c.points);
            if (c.op != Op::VectorText) continue;
            for (std::size_t at = c.text.find("L="); at != std::string::npos; at = c.text.find("L=", at + 2)) {
                const std::size_t end = c.text.find(' ', at);
                const std::string word = c.text.substr(at, end == std::string::npos ? std::string::npos : end - at);
                ++all[word];
                if (it.kind == 17) ++onFootings[word];
            }
        }
    }
    for (auto& [word, n] : onFootings) n = all[word];
    return onFootings;
}
