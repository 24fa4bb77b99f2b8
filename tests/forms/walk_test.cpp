// The end-to-end walk: the real main window on a fresh program folder, a new user's road through every enabled
// menu item. Each step is a function of its area (tests/forms/walk_<area>.h); a new area adds its step below,
// before the last one. At the end no enabled menu item may be left that no step went through.
#include "shell/Prompts.h"
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_bar_editor.h"
#include "tests/forms/walk_beam_editor.h"
#include "tests/forms/walk_beam_report.h"
#include "tests/forms/walk_beams_preview.h"
#include "tests/forms/walk_column_groups.h"
#include "tests/forms/walk_column_report.h"
#include "tests/forms/walk_columns.h"
#include "tests/forms/walk_footings.h"
#include "tests/forms/walk_foundation_report.h"
#include "tests/forms/walk_plot.h"
#include "tests/forms/walk_placed_changes.h"
#include "tests/forms/walk_plotting.h"
#include "tests/forms/walk_quantities.h"
#include "tests/forms/walk_quantity_reports.h"
#include "tests/forms/walk_second_sheet.h"
#include "tests/forms/walk_shear.h"
#include "tests/forms/walk_sheets.h"
#include "tests/forms/walk_shell.h"
#include "tests/forms/walk_support.h"

#include "app/forms/MdiQEZ.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "platform/Text.h"
#include "state/Project.h"
#include "tests/forms/window_checks.h"

#include <iostream>

using namespace mwt;

TEST(Walk, ANewUserGoesThroughEveryEnabledMenuItem)
{
    // The program folder holds what the program ships, so reports and plots have their pictures and fonts.
    ProgramFolder program{ProgramFolder::AllShipped{}};
    program.closeProjectData.timer.stop();   // the walk works the forms itself
    testsupport::TempFolder projects;
    walk::AnswerMessages messages;
    walk::WalkedItems().clear();
    // Every window the road opens is checked against a 1280 x 800 work area as it shows and as it is pictured.
    const wincheck::FitWatcher* windows = wincheck::FitWatcher::Current();
    ASSERT_NE(windows, nullptr);

    app::forms::MdiQEZ main;
    main.show();
    QApplication::processEvents();
    ASSERT_TRUE(state::Project.Path.empty());

    const QString project = walk::WalkNewProject(main, QString::fromStdString(projects.path()));
    ASSERT_FALSE(project.isEmpty());
    walk::WalkProjectMenu(main, project);
    walk::WalkSlabs(main, project);
    walk::WalkBeams(main, project);
    walk::WalkDesignSettings(main, project);
    walk::WalkSettingsMenu(main, project);
    walk::WalkHelp(main, project);
    // The beam B1 the manager made: entered with dead and live loads apart, analysed, designed and detailed;
    // its static system, its bars, its long-time deflection and stirrups, and its report.
    WalkBeamEditor(main, project, 3);
    WalkStructurePreview(main, project);
    WalkBarEditor(main, project);
    WalkShear(main, project);
    WalkBeamReport(main, project);
    // The columns under the beam's supports with its loads, their groups designed and reported.
    WalkColumns(main, project, true);
    WalkColumnGroups(main, project);
    WalkColumnReport(main, project);
    // The foundation: the columns as necks, their groups and report, then a footing group and its report.
    WalkNecks(main, project);
    // The necks' groups are designed and reported, their quantities left for the footing placed on them to save.
    WalkColumnGroups(main, project, true, false);
    WalkColumnReport(main, project, true);
    WalkFootings(main, project);
    WalkFoundationReport(main, project);
    // The steel quantities and their reports.
    WalkQuantities(main, project);
    {
        // The reports of the rows WalkQuantities entered, with the factory catalogue's weights: the extra item,
        // 14 bars of 16 mm, 600 long, at 1.58 kg/m: 14 x 1.58 x 6 = 132.72, cut to 132.7; the slab's item, 4 bars
        // of the 8 mm the row editor offers, 250 long, at 0.40 kg/m: 4 x 0.40 x 2.5 = 4.0.
        QuantityReportLines expected;
        // The text files hold plain lines, the steel kind whole in its cell.
        expected.extra = {QStringLiteral(" Walk extra bars      HT          14     16.0   600.0  132.7\r\n")};
        expected.summary = {QStringLiteral("     4      8.0   250.0    4.0\r\n")};
        WalkQuantityReports(main, project, expected);
    }
    // The drawing sheet, the printer and plotter settings, and the plot.
    WalkSheets(main, project);
    // The beam's elevation on a second sheet too: each sheet keeps its marks and its schedule, the cut marks name
    // the sheet the sections stand on, and the project's schedule counts each bar once.
    const SecondSheet second = WalkSecondSheet(main, project);
    CheckBeamOnBothSheets(second);
    // The beam, now on both sheets, detailed again: its new bars' marks reach both sheets with their rows.
    WalkDetailPlacedBeamAgain(main, project);
    CheckBeamOnBothSheets(second);
    // The beam on both sheets changed again, each change after the question that names them: span 1's stirrups
    // designed with another diameter, then a bar group's diameter changed in the bar editor. The bars that did not
    // change keep their marks on both sheets, the changed ones get new marks with their rows, and the project
    // counts each bar once.
    const PlacedChange stirrups = WalkShearOfPlacedBeam(main, second);
    CheckPlacedChange(main, second, stirrups);
    const PlacedChange bars = WalkBarEditorOfPlacedBeam(main, second);
    CheckPlacedChange(main, second, bars, MarksBefore(stirrups));
    WalkPlot(main, project);
    WalkPlotting(main, project);
    // Steps of further areas go here.
    walk::WalkProjectData(main, project);

    // Every enabled menu item was gone through (Exit comes last).
    QStringList missing = walk::ItemsNotWalked(main);
    missing.removeAll(QStringLiteral("Menu1(10) %1").arg(main.menuItem("Menu1", 10)->text()));
    EXPECT_TRUE(missing.isEmpty()) << "enabled menu items no step went through: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
    walk::WalkExit(main, project);
    EXPECT_TRUE(windows->problems.isEmpty()) << "windows that do not fit 1280 x 800:\n"
                                             << windows->problems.join('\n').toStdString();
    std::cout << "windows checked: " << windows->seen.join(' ').toStdString() << std::endl;
    // The large windows among them: the beam editor, the beam settings, the bar and sheet editors, the shear and
    // long-time deflection windows, the reports, the quantity schedules and their viewer.
    for (const char* name : {"BmDesign", "BMSETING", "irnchang", "Graphics", "sheardsn", "LDefCalc", "BmRipRpt",
                             "ClGrpRpt", "FtRpt", "SteelUpd", "SteelQnt", "FILESHWF", "Gsetting", "Columns", "FtGroups"})
        EXPECT_TRUE(windows->seen.contains(QString::fromLatin1(name))) << name << " was not checked";

    // Only the messages the walk called for were shown on the way: the delete question, the refused slab name, the
    // bar layers of the walk's beam that cannot hold their bars, the loads down from slabs refused in a project of one slab, the question before a
    // second section of a span is placed (answered No), the questions to
    // save the quantities of the footing groups placed before they were saved (F2's with its neck group's), the
    // main rib's mesh that is not in the quantities (the new slab's welded mesh has no sheets typed yet), and the
    // question before the placed beam is detailed again, after which the layers are told again.
    QStringList shown = walk::Messages().texts;
    const QString tooTight = QStringLiteral("These layers cannot hold their bars at the minimum clear distance");
    ASSERT_GE(shown.size(), 3) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown[2].startsWith(tooTight) && shown[2].contains(QStringLiteral("support 2 (C-2), top layer 1")))
        << shown.join(QStringLiteral(" | ")).toStdString();
    // By hand, at the factory gap of 5 cm in the 25 - 5 - 1.6 = 18.4 cm between the stirrups: section type 1 lays
    // four top bars of at least Ø12 along each span, and over C-2 both spans' bent-up bar (30 % of 4.83 cm², 1 Ø14)
    // rise beside them: 4.8 + 2.8 + 5 x 5 = 32.6 cm, (18.4 - 7.6) / 5 = 2.16 cm apart. Where the spans' top bars lap,
    // span 2's four stand behind span 1's and still need 4.8 + 3 x 5 = 19.8 cm. The largest gap that lets the layer
    // over C-2 hold its six bars is 2.1 cm (7.6 + 5 x 2.2 = 18.6 does not fit).
    for (const char* row : {"support 2 (C-2), top layer 1: 4 x 12 + 1 x 14 + 1 x 14 mm: 6 bars need 32.6 cm, there are 18.4 cm",
                            "top layer 2: 4 x 12 mm: 4 bars need 19.8 cm, there are 18.4 cm",
                            "a minimum clear distance between bars of 2.1 cm (now 5.0 cm)"})
        EXPECT_TRUE(shown[2].contains(QString::fromLatin1(row))) << row;
    const QString layers = shown[2];
    if (shown[2].startsWith(tooTight)) shown.removeAt(2);
    // The beam is refused: the bar editor says so each time it opens on it. Once the walk has deleted span 1's four
    // top bars, support 2 keeps only the two bent-up Ø14 (3.08 cm²) of the 4.83 it needs: told short.
    const QString refusedNote = platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1604, 1).at(1));
    const QString refusedQuestion = platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1603, 1).at(1));
    const QString lessSteel = QStringLiteral("The bars give less steel than the design needs:");
    QString shortSteel;
    for (const QString& t : shown)
        if (shortSteel.isEmpty() && t.startsWith(refusedNote) && t.contains(lessSteel)) shortSteel = t;
    EXPECT_TRUE(shortSteel.contains(QStringLiteral("Support 2 (C-2)")) && shortSteel.contains(QStringLiteral("3.08")) &&
                shortSteel.contains(QStringLiteral("4.83")))
        << shortSteel.toStdString();
    const QString saveFirst = QStringLiteral("The bars of this group carry no marks yet: save the group's quantities now, "
                                             "numbered on this sheet after the marks it already uses, and place its "
                                             "section? (No places nothing.)");
    const std::vector<columns::ColumnGroupRecord> necks =
        columns::ReadGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true}));
    ASSERT_FALSE(necks.empty());
    const QString necksFirst =
        QStringLiteral("The bars of this footing group or of the column necks it stands on (their starter bars and "
                       "ties) carry no marks yet: save their quantities now, numbered on this sheet after the marks it "
                       "already uses, and place the footing's section? (No places nothing.) Groups: F2, ") +
        QString::fromStdString(platform::Trim(necks[0].GroupName));
    const QString detailAgain =
        QStringLiteral("This beam is shown on drawing sheets: detailing it again makes new bars, which are numbered "
                       "again on the sheets, and its rows in the steel quantities are replaced by theirs. Go on? (No "
                       "leaves the bars, the sheets and the quantities as they are.) Sheets: ") +
        QString::fromStdString(SheetsShowingBeams());
    QStringList expected = {
        QStringLiteral("Are you sure you want to delete it?"),
        QStringLiteral("A slab name has at most 20 characters and may not contain \\ / : * ? \" < > |, two points in a row or "
                       "a point at either end."),
        refusedNote, refusedNote, shortSteel,
        QStringLiteral("There are not enough slabs in this project for this command."),
        // Locate / Beam elevation and section of the refused beam: asked first (Yes), then the section again.
        refusedQuestion, refusedQuestion, refusedQuestion,
        // Locate / Beam or rib section again on the span that has one: asked before a point is picked (No).
        QStringLiteral("This span of the beam already has a section on this sheet: the new one replaces it, and the "
                       "elevation's cut mark takes its title. Replace it? (No places nothing.)"),
        // Locate / Footing section on F2 (on the neck group, neither saved) and F3, whose quantities were not saved.
        necksFirst,
        saveFirst,
        QStringLiteral("Net NOT SAVED IN TABLE OF QUANTITIES"),
        // Beam / Analysis and design, Bars, on the beam the sheet shows.
        detailAgain,
        layers,
        refusedNote,
    };
    // Locate / Beam elevation on the second sheet, before the beam is detailed again: the question that names the
    // first sheet (after the refused beam's, when the detailing refused it).
    const qsizetype detailing = expected.indexOf(detailAgain);
    expected = expected.mid(0, detailing) + second.shown + expected.mid(detailing);
    // The placed beam's shear design and bar editor, each after its question naming the sheets; the bar editor,
    // opened on the refused beam, says so.
    const QString changePlaced = platform::ToUnicode(shell::LoadFormPrompts("GNRL", 1627, 1).at(1) + " ") +
                                 QString::fromStdString(SheetsShowingBeams());
    EXPECT_EQ(stirrups.shown, QStringList{changePlaced});
    EXPECT_EQ(bars.shown, (QStringList{changePlaced, refusedNote}));
    expected += QStringList{changePlaced, changePlaced, refusedNote};
    EXPECT_EQ(shown, expected) << walk::Messages().texts.join(QStringLiteral(" | ")).toStdString();
}
