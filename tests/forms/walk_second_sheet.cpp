#include "tests/forms/walk_second_sheet.h"

#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_plotting.h"
#include "tests/forms/walk_sheets.h"
#include "tests/forms/walk_support.h"

#include "app/forms/MdiQEZ.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/RecordingSurface.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "quantities/SteelQuantities.h"
#include "quantities/forms/SteelForms.h"
#include "quantities/report/SteelReport.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/SheetOperations.h"
#include "sheets/forms/Graphics.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/records/SheetRecords.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"
#include "structure/ElementLists.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

using shell::FindSlabNo;

using namespace mwt;

namespace {

using Bar = ScheduledBar;

// The texts of the sheet's beam elevations, as their plot on that sheet draws them.
std::vector<std::string> ElevationTexts(const std::string& sheet)
{
    std::vector<std::string> texts;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
        if (!it.isLive() || it.kind != sheets::records::KindBeamElevation) continue;
        drawing::RecordingSurface plotted;
        drawing::DrawContext on = drawing::EditorValuesOn(plotted);
        on.sheet = sheet;
        details::PlotLocatedDetail(it, on);
        for (const drawing::RecordingSurface::Call& c : plotted.calls())
            if (c.op == drawing::RecordingSurface::Op::VectorText) texts.push_back(c.text);
    }
    return texts;
}

// Each mark names one row of the sheet's schedule, and each mark its beam details draw is one of them.
void ExpectMarksInSchedule(const std::string& sheet)
{
    SCOPED_TRACE("sheet " + sheet);
    const std::multimap<int32_t, Bar> rows = SheetRows(sheet);
    for (auto at = rows.begin(); at != rows.end(); at = rows.upper_bound(at->first))
        EXPECT_EQ(rows.count(at->first), 1u) << "mark " << at->first << " names " << rows.count(at->first) << " rows";
    const std::multiset<std::string> drawn = BeamMarksOnSheet(sheet);
    EXPECT_FALSE(drawn.empty()) << "the beam is on the sheet";
    EXPECT_EQ(drawn.count("0"), 0u);
    for (const std::string& m : std::set<std::string>(drawn.begin(), drawn.end()))
        EXPECT_EQ(rows.count(std::stoi(m)), 1u) << "mark " << m << " drawn without its row in the sheet's schedule";
}

// Answers the plot menu's sheet picker with the sheet named (its file among the project's), then the pickers
// after it as AnswerPlotPickers does.
void PickSheetToPlot(const std::string& sheet, std::vector<int> then)
{
    qft::OnDialog("GRP_UT07", [sheet, then](QDialog* d) {
        const QString name = QString::fromStdString(sheet);
        QRadioButton* named = nullptr;
        QStringList offered;
        for (QRadioButton* b : d->findChildren<QRadioButton*>()) {
            const QString text = b->text().remove(QLatin1Char('&')).trimmed();
            offered << text;
            if (!named && (text.compare(name, Qt::CaseInsensitive) == 0 || text.startsWith(name + ".", Qt::CaseInsensitive)))
                named = b;
        }
        EXPECT_NE(named, nullptr) << "the plot's sheet picker does not offer " << sheet << ": "
                                  << offered.join(QStringLiteral(" | ")).toStdString();
        if (named) qft::ClickBox(named);
        AnswerPlotPickers(then);
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
    });
}

// The schedule of the slab's beams, run into a text file of the project: its weight total and its rows.
std::pair<float, int> BeamSchedule()
{
    using namespace quantities::report;
    std::string slab = state::Project.SlabName;
    ReportRequest rq;
    rq.mode = SlabLevel;
    rq.form = DetailedSchedule;
    rq.slabNo = FindSlabNo(slab);
    rq.slabName = platform::Trim(state::Project.SlabName);
    rq.filters[2] = 1;   // the slab's beams, all of them
    rq.beams.all = true;
    ReportContext cx;
    cx.prompts = quantities::forms::LoadSteelPrompts();
    cx.projectFolder = state::Project.Path;
    const std::string path = state::Project.Path + "/WALKBEAMS.TXT";
    platform::RemoveFile(path);
    quantities::IronStore store(state::Project.Path);
    EXPECT_TRUE(store.ok());
    ReportResult r;
    const int fileNo = platform::FreeFile();
    platform::OpenOutput(fileNo, path);
    {
        ReportOutput out(fileNo);
        r = RunQuantityReport(store, LoadDiameterTable(state::Program.GeneralPath()), rq, cx, out);
    }
    platform::Close(fileNo);
    platform::RemoveFile(path);
    return {r.total, r.rows};
}

} // namespace

std::multimap<int32_t, ScheduledBar> SheetRows(const std::string& sheet, const std::string& element)
{
    std::multimap<int32_t, Bar> rows;
    const long sheetNo = sheets::FindSheetEntry(state::Project.Path, platform::Trim(sheet));
    EXPECT_GT(sheetNo, 0) << sheet;
    quantities::IronStore store(state::Project.Path);
    for (const quantities::SteelRow& r : element.empty() ? store.allRows() : store.rowsOfElement(element))
        if (r.ShtIndx == sheetNo)
            rows.emplace(r.IronIndex, Bar{static_cast<int>(r.Diameter), std::lround(r.Length * 10),
                                          std::lround(r.Quantity * 100), static_cast<int>(r.Shape)});
    return rows;
}

std::string WalkBeamKey()
{
    std::string slab = state::Project.SlabName;
    return quantities::ElementKey(1, FindSlabNo(slab), 1);
}

std::string PlotSheetToDxf(sheets::forms::Graphics& g, const std::string& sheet)
{
    PickSheetToPlot(sheet, {});
    qft::OnDialog("Drawinfo", [](QDialog* d) {
        d->findChild<QAction*>("SAVE")->trigger();
        d->findChild<QAction*>("CEXIT")->trigger();
    });
    g.menuAction(QStringLiteral("Menu6_1"))->trigger();
    QApplication::processEvents();
    const std::string file = state::Project.Path + "/" + sheet + ".DXF";
    platform::RemoveFile(file);
    platform::ui::SetInputResponder([](const platform::ui::InputRequest& r, bool& ok) {
        ok = true;
        return r.defaultText;
    });
    PickSheetToPlot(sheet, {1});
    g.menuAction(QStringLiteral("Menu6_6"))->trigger();
    QApplication::processEvents();
    platform::ui::SetInputResponder(nullptr);
    std::string dxf;
    EXPECT_TRUE(platform::ReadWholeFile(file, dxf)) << file;
    EXPECT_FALSE(dxf.empty());
    return dxf;
}

SecondSheet WalkSecondSheet(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    SecondSheet s;
    s.first = platform::Trim(state::Project.SheetName);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(state::Project.Path)), QDir::cleanPath(projectFolder));
    const qsizetype shownBefore = walk::Messages().texts.size();
    walk::Click(main, "menu0", 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    EXPECT_TRUE(g && g->started());
    if (!g || !g->started()) return s;
    drawing::forms::SheetPictureWidget* picture = g->picture();
    for (QMenu* m : g->findChildren<QMenu*>()) emit m->aboutToShow();

    // Sheet / New: its name typed, its size typed and saved; it becomes the editor's sheet.
    {
        walk::StepMessages step(QStringLiteral("Sheet / New"));
        QAction* item = g->menuAction(QStringLiteral("Menu1_2"));
        EXPECT_TRUE(item->isEnabled());
        AnswerInputs({"SECOND"});
        bool sheetData = false;
        qft::OnDialog("shtdata", [&](QDialog* d) {
            sheetData = true;
            // An A1 sheet, lying as offered: the beam's elevation fits on it (not on the offered A4, where the click
            // would be refused as reaching past the frame).
            for (auto [box, text] : {std::pair{"TxtSHT0", "84.1"}, std::pair{"TxtSHT1", "59.4"}}) {
                auto* field = qft::Child<QLineEdit>(d, box);
                field->selectAll();
                field->setText(QString::fromLatin1(text));
            }
            QTest::mouseClick(qft::Child<QPushButton>(d, "saveshtdata"), Qt::LeftButton);
        });
        item->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(sheetData);
        s.second = platform::Trim(state::Project.SheetName);
        EXPECT_EQ(platform::UCase(s.second), "SECOND");
        EXPECT_GT(sheets::FindSheetEntry(state::Project.Path, s.second), 0);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
    }

    // Locate / Beam elevation of B1: asked first, naming the sheet that shows the beam (and, the detailing having
    // refused the beam, whether its best attempt is placed); Yes places it where the mouse clicks, and Cancel
    // ends the command at the picker that comes again. The first sheet's schedule stays as it was: the new sheet
    // holds no mark the beam's bars would have to leave.
    const std::multimap<int32_t, Bar> firstBefore = SheetRows(s.first);
    const QString another = platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1625, 1).at(1) + " " + s.first);
    const QString refused = platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1603, 1).at(1));
    {
        walk::StepMessages step(QStringLiteral("Beam elevation on a second sheet"), {refused, another});
        walk::AnswerWith yes(platform::ui::AnsYes);
        g->loop().inputMode() = sheets::InputMode::Draw;
        int pickers = 0;
        walk::WhenOpen("SlctBmCr", [&](QDialog* d) {
            ++pickers;
            QTest::mouseClick(d->findChild<QPushButton*>("CMD_OK"), Qt::LeftButton);
            walk::WhenOpen("SlctBmCr", [&](QDialog* again) {
                ++pickers;
                QTest::mouseClick(again->findChild<QPushButton*>("CMD_CNCL"), Qt::LeftButton);
            });
        });
        const QPoint place(picture->width() / 3, picture->height() / 3);
        sheetwalk::WaitingDriver placing({
            [=] { QTest::mouseMove(picture, place); },
            [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, place); },
        });
        g->menuAction(QStringLiteral("Menu4_1"))->trigger();
        EXPECT_TRUE(placing.done());
        EXPECT_EQ(pickers, 2);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        QStringList asked = walk::Messages().texts.mid(shownBefore);
        asked.removeAll(refused);
        EXPECT_EQ(asked, QStringList{another});
        int elevations = 0;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(s.second))
            elevations += it.isLive() && it.kind == sheets::records::KindBeamElevation;
        EXPECT_EQ(elevations, 1);
        EXPECT_EQ(SheetRows(s.first), firstBefore) << "the first sheet's schedule changed";
        QDir().mkpath(VELQO_ARTIFACT_DIR);
        g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_second_sheet.png");
    }

    // plot / attributes, then plot / DXF (text mode 1, the offered file name), of the new sheet and then of the
    // first one again, each chosen by its name among the sheets the pickers list: the marks their beam details
    // draw are texts of their files. The first sheet, plotted last, is the one the plot pickers offer next.
    for (const std::string& sheet : {s.second, s.first}) {
        walk::StepMessages step(QString::fromStdString(sheet + " plotted to DXF"));
        CheckBeamMarksPlotted(sheet, PlotSheetToDxf(*g, sheet));
    }

    // Select / Sheet: the first sheet is the editor's again (the walk plots it later), and Select / exit.
    {
        walk::StepMessages step(QStringLiteral("Select / Sheet"));
        bool picked = false;
        qft::OnDialog("LISTForm", [&](QDialog* d) {
            picked = true;
            auto* list = qft::Child<QListWidget>(d, "ListIN");
            const QList<QListWidgetItem*> found = list->findItems(QString::fromStdString(s.first), Qt::MatchContains);
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            QTest::mouseClick(qft::Child<QPushButton>(d, "OKLISTIN"), Qt::LeftButton);
        });
        g->menuAction(QStringLiteral("SMenu0_1"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(picked);
        EXPECT_TRUE(platform::EqualsNoCase(platform::Trim(state::Project.SheetName), s.first)) << state::Project.SheetName;
        g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    }
    s.shown = walk::Messages().texts.mid(shownBefore);
    return s;
}

void CheckBeamOnBothSheets(const SecondSheet& s)
{
    ASSERT_FALSE(s.first.empty());
    ASSERT_FALSE(s.second.empty());
    for (const std::string& sheet : {s.first, s.second}) ExpectMarksInSchedule(sheet);

    // The beam's bars carry one mark on every sheet that shows it: its rows on both schedules are the same bars
    // under the same marks, and the elevation on the second sheet draws marks the first one draws too.
    const std::multimap<int32_t, Bar> onFirst = SheetRows(s.first, WalkBeamKey()), onSecond = SheetRows(s.second, WalkBeamKey());
    EXPECT_FALSE(onFirst.empty());
    EXPECT_EQ(onSecond, onFirst) << "the beam's rows differ between the sheets";
    const std::multiset<std::string> drawnFirst = BeamMarksOnSheet(s.first), drawnSecond = BeamMarksOnSheet(s.second);
    for (const std::string& m : drawnSecond) EXPECT_EQ(drawnFirst.count(m) > 0, true) << "mark " << m << " of the second sheet only";

    // The elevation's cut marks: on the second sheet they name the first, where the sections stand; on the first
    // they name no other sheet.
    const std::string there = " (" + s.first + ")";
    std::vector<std::string> cutsThere;
    for (const std::string& t : ElevationTexts(s.second))
        if (t.size() > there.size() && platform::EqualsNoCase(t.substr(t.size() - there.size()), there)) cutsThere.push_back(t);
    EXPECT_FALSE(cutsThere.empty()) << "no cut mark of the second sheet names " << s.first;
    for (const std::string& t : cutsThere) EXPECT_NE(t.find('-'), std::string::npos) << t;
    for (const std::string& t : ElevationTexts(s.first))
        EXPECT_EQ(platform::UCase(t).find("(" + platform::UCase(s.second) + ")"), std::string::npos) << t;

    // The slab's beam schedule counts each bar once: its rows and weight are those of the beam rows of the first
    // sheet, which shows every bar the second one does (count x kg/m of the catalogue x length).
    std::string slab = state::Project.SlabName;
    const int slabNo = FindSlabNo(slab);
    const long firstNo = sheets::FindSheetEntry(state::Project.Path, s.first);
    const quantities::report::DiameterTable catalogue = quantities::report::LoadDiameterTable(state::Program.GeneralPath());
    double kg = 0;
    int rows = 0;
    quantities::IronStore store(state::Project.Path);
    for (const quantities::SteelRow& r : store.allRows()) {
        if (r.SubBuildNo != 1 || r.CielIndex != slabNo || r.ShtIndx != firstNo) continue;
        ++rows;
        float perMetre = 0, area = 0;
        if (catalogue.find(r.Diameter, perMetre, area)) kg += static_cast<double>(r.Quantity) * perMetre * r.Length / 100;
    }
    const auto [scheduled, scheduledRows] = BeamSchedule();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(scheduledRows, rows);
    EXPECT_NEAR(scheduled, kg, 0.01 * rows);
}
