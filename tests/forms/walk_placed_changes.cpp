#include "tests/forms/walk_placed_changes.h"

#include "tests/forms/walk_sheets.h"
#include "tests/forms/walk_support.h"

#include "app/forms/MdiQEZ.h"
#include "beams/BarRecord.h"
#include "beams/forms/IrnChang.h"
#include "beams/forms/Sheardsn.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "sheets/EditorState.h"
#include "sheets/forms/Graphics.h"
#include "shell/Prompts.h"
#include "state/Project.h"
#include "structure/BeamStructures.h"
#include "structure/forms/SettingsWidgets.h"
#include "structure/forms/Stdesign.h"
#include "tests/forms/qezforms_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Rows = std::multimap<int32_t, ScheduledBar>;

std::vector<beams::BarRecord> BarsOnDisk()
{
    std::string bytes;
    const std::string path =
        state::Project.Path + "/" + beams::BeamBarFileName(state::Project.BeamName, state::Project.SlabNo);
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    std::vector<beams::BarRecord> bars;
    for (std::size_t off = 0; off + beams::BarRecordLength <= bytes.size(); off += beams::BarRecordLength)
        bars.push_back(beams::BarRecord::decode(platform::Record(
            std::vector<uint8_t>(bytes.begin() + static_cast<long>(off),
                                 bytes.begin() + static_cast<long>(off + beams::BarRecordLength)))));
    return bars;
}

structure::BeamRecord WalkBeam()
{
    structure::BeamRecord rec;
    EXPECT_TRUE(structure::ReadStructure(state::Project.Path, state::Project.SlabNo, 1, rec));
    return rec;
}

// The question before the bar editor or the shear design changes a beam shown on sheets, naming them.
QString ChangeQuestion()
{
    return platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1627, 1).at(1) + " " + SheetsShowingBeams());
}

bool HasPair(const Rows& rows, int32_t mark, const ScheduledBar& bar)
{
    const auto [from, to] = rows.equal_range(mark);
    return std::any_of(from, to, [&bar](const auto& r) { return r.second == bar; });
}

// The marks the DXF file's texts open with, as a stirrup label opens with its mark: "(n) ...".
std::set<std::string> LabelMarks(const std::string& dxf)
{
    std::set<std::string> marks;
    for (const std::string& t : walk::DxfTexts(dxf))
        if (const std::string m = walk::OpeningMark(t); !m.empty()) marks.insert(m);
    return marks;
}

// Opens the structure manager from the Beam menu on B1 and chooses `option` by its button and OK; `inside` works
// the window the option opens (named `form`), which must open. The question naming the sheets is answered Yes.
void ThroughManager(app::forms::MdiQEZ& main, int option, const QString& form, std::function<void(QDialog*)> inside)
{
    walk::AnswerWith yes(platform::ui::AnsYes);
    bool manager = false, opened = false;
    qft::OnDialog("STDESIGN", [&](QDialog* d) {
        manager = true;
        auto* m = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(m, nullptr);
        ASSERT_GT(m->structureList()->count(), 0);
        m->structureList()->setCurrentRow(0);
        m->selectStructure(0);
        ASSERT_TRUE(m->option(option)->isEnabled());
        qft::OnDialog(form, [&](QDialog* w) {
            opened = true;
            inside(w);
        });
        m->option(option)->click();
        qft::Child<QPushButton>(d, "okm")->click();
        QApplication::processEvents();
        d->done(0);
    });
    walk::Click(main, "Menu3", 4);
    QApplication::processEvents();
    EXPECT_TRUE(manager);
    EXPECT_TRUE(opened) << form.toStdString();
}

} // namespace

std::map<std::string, Rows> RowsOfSheets(const SecondSheet& s)
{
    return {{s.first, SheetRows(s.first)}, {s.second, SheetRows(s.second)}};
}

PlacedChange WalkShearOfPlacedBeam(app::forms::MdiQEZ& main, const SecondSheet& s)
{
    PlacedChange c;
    c.what = "span 1's stirrups designed again";
    c.before = RowsOfSheets(s);
    const qsizetype shownBefore = walk::Messages().texts.size();
    const structure::BeamRecord was = WalkBeam();
    // Span 1's stirrups (Ø10 since the walk's shear design) carry marks of their own: no other span's set has
    // their diameter, so no other span's stirrups share their rows.
    const float old = was.StirrupDiameter(1, 1);
    EXPECT_FLOAT_EQ(old, 10);
    for (int set = 1; set <= 2; ++set)
        if (was.StirrupDiameter(1, set) > 0 && was.StirrupCount(1, set) > 0) c.changed.insert(was.StirrupCount(1, set));
    EXPECT_FALSE(c.changed.empty()) << "span 1's stirrups carry no mark";
    for (int span = 2; span <= was.spanCount(); ++span)
        for (int set = 1; set <= 2; ++set) {
            EXPECT_NE(was.StirrupDiameter(span, set), old) << "span " << span << " set " << set;
            EXPECT_EQ(c.changed.count(was.StirrupCount(span, set)), 0u) << "span " << span << " set " << set;
        }
    const float typed = 12;
    c.madeRows = c.changed.size();
    c.madeAnew = [typed](const ScheduledBar& b) { return std::get<0>(b) == typed && std::get<2>(b) > 0; };

    {
        walk::StepMessages step(QStringLiteral("Beam / Shear design of the placed beam"), {ChangeQuestion()});
        const qsizetype asked = walk::Messages().texts.count(ChangeQuestion());
        ThroughManager(main, structure::forms::Stdesign::Shear, QStringLiteral("sheardsn"), [&](QDialog* d) {
            auto* shear = qobject_cast<beams::forms::Sheardsn*>(d);
            ASSERT_NE(shear, nullptr);
            EXPECT_TRUE(shear->resultsPanel()->isVisible());
            QLineEdit* box = shear->diameterBox(1);
            EXPECT_EQ(box->text().trimmed(), QStringLiteral("10"));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QStringLiteral("12"));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_FLOAT_EQ(shear->record().StirrupDiameter(1, 1), typed);
            EXPECT_EQ(shear->diameterBox(1)->text().trimmed(), QStringLiteral("12"));
            QTest::mouseClick(qft::Child<QPushButton>(d, "CmdExit"), Qt::LeftButton);
        });
        EXPECT_EQ(walk::Messages().texts.count(ChangeQuestion()) - asked, 1);
    }
    // The record in place holds the new stirrups and their new marks.
    const structure::BeamRecord now = WalkBeam();
    EXPECT_FLOAT_EQ(now.StirrupDiameter(1, 1), typed);
    for (int set = 1; set <= 2; ++set)
        if (now.StirrupDiameter(1, set) > 0) {
            EXPECT_EQ(c.changed.count(now.StirrupCount(1, set)), 0u) << "set " << set;
        }
    c.shown = walk::Messages().texts.mid(shownBefore);
    return c;
}

PlacedChange WalkBarEditorOfPlacedBeam(app::forms::MdiQEZ& main, const SecondSheet& s)
{
    PlacedChange c;
    c.what = "a bar group's diameter changed in the bar editor";
    c.before = RowsOfSheets(s);
    const qsizetype shownBefore = walk::Messages().texts.size();

    // The group: a longitudinal bar of the detailing that has its mark, 3 Ø16 where the beam has one.
    const std::vector<beams::BarRecord> was = BarsOnDisk();
    long record = 0;
    auto candidate = [](const beams::BarRecord& b) {
        return b.isLive() && b.Origin == beams::OriginDetailing && b.BarNumber > 0 && b.PointCount >= 2 && b.BarSpacing == 0;
    };
    for (int pass = 0; pass < 3 && record == 0; ++pass)
        for (std::size_t r = 0; r < was.size() && record == 0; ++r) {
            const beams::BarRecord& b = was[r];
            if (candidate(b) && (pass == 2 || (b.BarDiameter == 16 && (pass == 1 || b.BarCount == 3))))
                record = static_cast<long>(r) + 1;
        }
    EXPECT_GT(record, 0) << "the beam has no longitudinal bar of the detailing with a mark";
    if (record == 0) return c;
    const beams::BarRecord group = was[static_cast<std::size_t>(record - 1)];
    const int count = group.BarCount, diameter = static_cast<int>(group.BarDiameter), larger = diameter + 2;
    c.changed = {group.BarNumber};
    c.madeRows = 1;
    // Its row, under its new mark: the new diameter, the same count, length and shape.
    const auto row = c.before.at(s.first).equal_range(group.BarNumber);
    EXPECT_EQ(std::distance(row.first, row.second), 1) << "mark " << group.BarNumber;
    if (row.first == row.second) return c;
    const ScheduledBar old = row.first->second;
    EXPECT_EQ(std::get<0>(old), diameter);
    EXPECT_EQ(std::get<2>(old), count * 100L);
    c.madeAnew = [old, larger](const ScheduledBar& b) {
        ScheduledBar expected = old;
        std::get<0>(expected) = larger;
        return b == expected;
    };

    {
        walk::StepMessages step(QStringLiteral("Beam / Bars of the placed beam changed"),
                                {ChangeQuestion(), platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1604, 1).at(1))});
        bool dialog = false;
        ThroughManager(main, structure::forms::Stdesign::BarsThenShear, QStringLiteral("irnchang"), [&](QDialog* d) {
            auto* editor = qobject_cast<beams::forms::IrnChang*>(d);
            ASSERT_NE(editor, nullptr);
            // Mode 2 (change count, diameter and length) from the mode list.
            editor->modeList()->setCurrentIndex(1);
            emit editor->modeList()->activated(1);
            EXPECT_EQ(editor->editMode(), 2);
            editor->picture()->image();   // lays the view out
            ASSERT_GE(editor->bars().size(), static_cast<std::size_t>(record));
            const beams::BarRecord& b = editor->bars()[static_cast<std::size_t>(record - 1)];
            EXPECT_EQ(b, group) << "the editor shows the bars in place";
            int seg = 1;   // the longest section, so the click cannot land nearer another bar's end
            float best = -1;
            for (int k = 1; k < b.PointCount; ++k) {
                const float l = std::hypot(b.PointX(k + 1) - b.PointX(k), b.PointY(k + 1) - b.PointY(k));
                if (l > best) {
                    best = l;
                    seg = k;
                }
            }
            qft::OnDialog("irn_chg1", [&](QDialog* one) {
                dialog = true;
                auto* values = qobject_cast<beams::forms::Irn_chg1*>(one);
                ASSERT_NE(values, nullptr);
                EXPECT_EQ(values->box(1)->text().trimmed().toDouble(), diameter) << "the dialog shows another bar";
                // The diameter one size up; the count the dialog keeps to the bars' area is typed back.
                for (auto [box, text] : {std::pair{1, QString::number(larger)}, std::pair{0, QString::number(count)}}) {
                    values->box(box)->setFocus();
                    QTest::keyClick(values->box(box), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(values->box(box), text);
                }
                QTest::mouseClick(values->okButton(), Qt::LeftButton);
            });
            const QPointF at = editor->toWidget((b.PointX(seg) + b.PointX(seg + 1)) / 2, (b.PointY(seg) + b.PointY(seg + 1)) / 2);
            QTest::mouseMove(editor->picture(), at.toPoint());
            QTest::mouseClick(editor->picture(), Qt::LeftButton, {}, at.toPoint());
            EXPECT_TRUE(dialog);
            // The first click ends the step; the second leaves the editor back to the manager.
            for (int i = 0; i < 2 && d->isVisible(); ++i) QTest::mouseClick(editor->backButton(), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
        });
    }
    // The bar file in place: the group has its new diameter and a new mark; every other bar is as it was.
    const std::vector<beams::BarRecord> now = BarsOnDisk();
    EXPECT_EQ(now.size(), was.size());
    for (std::size_t r = 0; r < std::min(now.size(), was.size()); ++r) {
        if (static_cast<long>(r) + 1 != record) {
            EXPECT_EQ(now[r], was[r]) << "bar record " << r + 1;
            continue;
        }
        EXPECT_FLOAT_EQ(now[r].BarDiameter, larger);
        EXPECT_EQ(now[r].BarCount, count);
        EXPECT_NE(now[r].BarNumber, group.BarNumber);
        EXPECT_GT(now[r].BarNumber, 0);
    }
    c.shown = walk::Messages().texts.mid(shownBefore);
    return c;
}

std::set<int32_t> MarksBefore(const PlacedChange& c)
{
    std::set<int32_t> marks;
    for (const auto& [sheet, rows] : c.before)
        for (const auto& r : rows) marks.insert(r.first);
    return marks;
}

void CheckPlacedChange(app::forms::MdiQEZ& main, const SecondSheet& s, const PlacedChange& c,
                       const std::set<int32_t>& namedEarlier)
{
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.madeAnew);
    CheckBeamOnBothSheets(s);

    // Both sheets plotted to DXF: the marks their beam details draw are texts of their files.
    {
        walk::StepMessages step(QString::fromStdString("Both sheets plotted after " + c.what));
        walk::Click(main, "menu0", 5);
        QApplication::processEvents();
        sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
        ASSERT_TRUE(g && g->started());
        EXPECT_TRUE(platform::EqualsNoCase(platform::Trim(state::Project.SheetName), s.first));
        for (const std::string& sheet : {s.second, s.first}) {
            SCOPED_TRACE("sheet " + sheet);
            const std::string dxf = PlotSheetToDxf(*g, sheet);
            CheckBeamMarksPlotted(sheet, dxf);
            // No label of the plot opens with a changed bar's old mark.
            const std::set<std::string> labels = LabelMarks(dxf);
            for (int32_t m : c.changed) EXPECT_EQ(labels.count(std::to_string(m)), 0u) << "a label of the old mark " << m;
        }
        g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    }

    std::set<int32_t> markedBefore = MarksBefore(c);   // every mark of either sheet before the change
    markedBefore.insert(namedEarlier.begin(), namedEarlier.end());
    for (const std::string& sheet : {s.first, s.second}) {
        SCOPED_TRACE("sheet " + sheet);
        const Rows& before = c.before.at(sheet);
        const Rows after = SheetRows(sheet);
        const std::multiset<std::string> drawn = BeamMarksOnSheet(sheet);
        // A bar that did not change keeps its mark and its row; a changed bar's old mark names nothing now.
        for (const auto& [mark, bar] : before) {
            if (c.changed.count(mark)) {
                EXPECT_EQ(after.count(mark), 0u) << "the changed bar's old mark " << mark << " still names a row";
                EXPECT_EQ(drawn.count(std::to_string(mark)), 0u) << "the changed bar's old mark " << mark << " is drawn";
            } else {
                EXPECT_TRUE(HasPair(after, mark, bar)) << "mark " << mark << " lost its row (diameter " << std::get<0>(bar)
                                                       << ", count " << std::get<2>(bar) / 100.0 << ")";
            }
        }
        EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&c](const auto& r) { return c.changed.count(r.first) != 0; }))
            << "the changed bars had no row on the sheet";
        // The rows that came are the changed bars', under marks that named no bar before; none else came.
        std::size_t made = 0;
        for (const auto& [mark, bar] : after) {
            if (before.count(mark) && !c.changed.count(mark)) continue;
            ++made;
            EXPECT_EQ(markedBefore.count(mark), 0u) << "the new mark " << mark << " named another bar before the change";
            EXPECT_TRUE(c.madeAnew(bar)) << "mark " << mark << ": diameter " << std::get<0>(bar) << ", length "
                                         << std::get<1>(bar) / 10.0 << ", count " << std::get<2>(bar) / 100.0
                                         << ", shape " << std::get<3>(bar);
            if (sheet == s.first) {
                EXPECT_GT(drawn.count(std::to_string(mark)), 0u) << "the new mark " << mark << " is not drawn";
            }
        }
        EXPECT_EQ(made, c.madeRows);
    }
}
