// The drawing sheet editor as the user meets it: opened from the main window on a project, its drawing area,
// keys and coordinate boxes feeding a waiting command, the rubber band leaving no trace, print screen to a
// bitmap file (and a failed save reported), and the walk of the engineer's road.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/walk_sheets.h"
#include "tests/forms/walk_support.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/Transforms.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Errors.h"
#include "platform/Units.h"
#include "app/forms/MdiQEZ.h"
#include "sheets/CommandLoop.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/forms/Graphics.h"

#include <fstream>
#include <QDir>
#include <QFileInfo>
#include "platform/PainterPrinter.h"
#include "platform/ui/SystemPrinter.h"
#include "state/Project.h"
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace mwt;

namespace {

// Binary mode keeps the line endings as they stand on disk. A file that can't be opened gives an
// empty string, because iterators over a failed stream are equal at once.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The main window is declared last, so it is destroyed first, while both temporary folders still
// exist. Declare an instance at the top of a test: the editor pointer, the responders and the
// paths used there all depend on it.
struct EditorOnProject {
    ProgramFolder program;
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    EditorOnProject()
    {
        // The project must exist and be recorded as the last one before the main window is
        // constructed. The walk test expects state::Project.Path to name it as soon as
        // construction is over, with no project chosen by hand.
        project = program.makeProject(projects.path(), "S.prj", "", 1, "Sheets");
        program.writeLastProject(projects.path(), "S.prj");
        main = std::make_unique<app::forms::MdiQEZ>();
    }
    ~EditorOnProject()
    {
        // The editor goes first, while the main window that opened it is still alive. A test may
        // have closed it already, hence the check for null.
        if (auto* g = sheets::forms::Graphics::Loaded()) g->close();
        main->close();   // the program's end: files closed, settings kept
        QApplication::processEvents();
        // processEvents() alone does not carry out deleteLater() requests when no event loop is
        // running, so they are sent explicitly. Otherwise windows waiting for deletion could last
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Tests register handlers under (3, 2) that capture their own locals by reference. The
        // command table outlives the test, so an entry left there could be called later with
        // references to dead variables.
        sheets::EditorCommands().remove(3, 2);
    }
    // Goes through the main window's menu as the user does, and returns null if no editor came up,
    // so callers assert the result. It can be called again after the editor was closed, and the
    // new pointer then replaces the old one.
    sheets::forms::Graphics* open()
    {
        main->MenuClick(QStringLiteral("menu0"), 5);
        QApplication::processEvents();
        return sheets::forms::Graphics::Loaded();
    }
};

} // namespace

TEST(SheetEditorWalk, OpensZoomsTakesATypedCornerAndCloses)
{
    walk::AnswerMessages messages;   // the walk's steps fail on a message they did not expect
    EditorOnProject e;
    // The walk works on the project the main window has taken up, so a wrong path here would make
    // its later failures misleading.
    ASSERT_EQ(state::Project.Path, e.project);
    WalkSheets(*e.main, QString::fromStdString(e.project));
}

TEST(SheetEditor, DrawingAreaKeysAndBoxesFeedAWaitingCommand)
{
    EditorOnProject e;
    // A General command (images) that keeps every answer until Escape.
    struct Answer {
        int key, tool;
        float x, y;
    };
    // Filled by the handler while the driver's steps run, and read only after the command has
    // ended.
    std::vector<Answer> answers;
    std::vector<std::string> statusSeen;
    // The second number is one above the menu item's index: (3, 2) is performed by Menu3_1, and
    // removing (3, 4) disables Menu3_3.
    sheets::EditorCommands().add(3, 2, [&](sheets::CommandContext&) {
        sheets::Editor.commandActive = 1;
        sheets::ShowToolButtons("20,07,");
        for (;;) {
            // A fresh request each round, so that no key, tool or point of the previous answer is
            // taken for a new one.
            sheets::PointRequest q;
            q.pointX = 50;
            q.pointY = 50;
            q.rubberBandMode = 1;
            sheets::GetGraphicPoint(q);
            // The wait can end through a stop request as well as through a key. Without the first
            // test the loop would go back to waiting although the editor wants the command gone.
            // Leaving before the push_back also keeps the final Escape out of the answers.
            if (drawing::Redraw.stopRequest > 0 || q.keyCode == 27) break;
            answers.push_back({q.keyCode, q.toolCode, q.pointX, q.pointY});
        }
        sheets::ResetGraphicInput();
    });
    // An item whose command is taken out of the table (notes) shows disabled.
    sheets::EditorCommands().remove(3, 4);
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    g->show();
    QAction* images = g->menuAction("Menu3_1");
    QApplication::processEvents();
    // Items whose commands are not registered stay disabled; Select / exit and the Util items are there.
    for (QMenu* m : g->findChildren<QMenu*>()) emit m->aboutToShow();
    // The states are read after aboutToShow was emitted for each menu by hand, as no menu is
    // really opened here.
    EXPECT_TRUE(images->isEnabled());
    EXPECT_FALSE(g->menuAction("Menu3_3")->isEnabled());
    EXPECT_TRUE(g->menuAction("Menu3_2")->isEnabled()) << "General / Text is registered";
    EXPECT_TRUE(g->menuAction("Menu1_2")->isEnabled()) << "the Sheet menu's commands are registered";
    EXPECT_TRUE(g->menuAction("Menu6_7")->isEnabled()) << "the plot outputs are registered";
    EXPECT_TRUE(g->menuAction("SMenu0_3")->isEnabled());
    EXPECT_TRUE(g->menuAction("Menu2_3")->isEnabled());

    drawing::forms::SheetPictureWidget* picture = g->picture();
    const QPoint at(100, 80);
    // The expected world point follows the same path as a mouse position: pixels to twips, then
    // twips to world units through the current view. It is computed before the command starts and
    // holds only while the view stays unchanged.
    const float wx = drawing::ScreenToWorldX(static_cast<float>(platform::PixelsToTwipsX(at.x())));
    const float wy = drawing::ScreenToWorldY(static_cast<float>(platform::PixelsToTwipsY(at.y())));
    // These are captured inside the steps because they are true only while the command waits; by
    // the time trigger() returns, the buttons are hidden again.
    bool toolsShown = false, letterSwallowed = false;
    QString xShown;
    sheetwalk::WaitingDriver driver({
        [&] {
            // Tools 20 and 7 come from the handler's list "20,07,"; 45 is not in it and stands for
            // the buttons that must stay hidden.
            toolsShown = g->toolButton(20)->isVisible() && g->toolButton(7)->isVisible() && !g->toolButton(45)->isVisible();
            QTest::mouseMove(picture, at);
        },
        [&] {
            // Read one step after the mouse move, when the move has been handled and the box shows
            // the pointer's position.
            xShown = g->coordinateBox(0)->text();
            QDir().mkpath(VELQO_ARTIFACT_DIR);
            // The picture is kept for a person to look at; its content and the success of the save
            // are not checked.
            g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_command.png");
        },
        [&] { QTest::mouseClick(picture, Qt::RightButton, {}, at); },        // a point with key 13
        [&] { QTest::mouseDClick(picture, Qt::LeftButton, {}, at); },        // a double click is a left press
        [&] { QTest::keyClick(picture, Qt::Key_Right); },                  // the pointer one step right
        [&] { QTest::keyClick(picture, Qt::Key_Space); },                  // space gives the point, key 32
        [&] { g->toolButton(20)->click(); },                               // a tool answer
        [&] {
            // Typing "12a.5" key by key must leave "12.5", the letter being refused. Return in the
            // box then gives the point of both boxes, with key code 0 and not the 13 that a right
            // click gives.
            QLineEdit* x = g->coordinateBox(0);
            x->setFocus();
            x->clear();
            QTest::keyClicks(x, "12a.5");
            letterSwallowed = x->text() == "12.5";
            g->coordinateBox(1)->setText("7");
            QTest::keyClick(x, Qt::Key_Return);                            // typed point (12.5, 7)
        },
        [&] { QTest::keyClick(g->coordinateBox(1), Qt::Key_Escape); },     // Escape in a box ends the command
    });
    // This call returns only when the command has ended, so all the steps above run inside it. If
    // the last step did not send Escape, the handler would go on waiting.
    images->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(toolsShown);
    EXPECT_TRUE(letterSwallowed);
    EXPECT_EQ(xShown, QString::fromStdString(sheets::FixedDecimals(wx, 3)));
    // Nine steps give five answers: right click, double click, Space, tool 20 and the typed point.
    // The mouse move, the reading of the box and the Right arrow don't complete a point, and
    // Escape is not recorded.
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].key, 13);
    EXPECT_NEAR(answers[0].x, wx, 1e-3);
    EXPECT_NEAR(answers[0].y, wy, 1e-3);
    EXPECT_EQ(answers[1].key, 32);
    // Space after the Right arrow: the pointer moved 100 twips, that is 100 x drawing::SheetView.scale in the world.
    EXPECT_EQ(answers[2].key, 32);
    EXPECT_NEAR(answers[2].x - wx, 100 * drawing::SheetView.scale, 1e-3);
    EXPECT_EQ(answers[3].tool, 20);
    EXPECT_EQ(answers[4].key, 0);
    // Typed numbers reach the command without passing through the screen, so they are compared as
    // equal floats, not with the 1e-3 allowed for pointer positions.
    EXPECT_FLOAT_EQ(answers[4].x, 12.5f);
    EXPECT_FLOAT_EQ(answers[4].y, 7);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    QApplication::processEvents();
    EXPECT_FALSE(g->toolButton(20)->isVisible());
    // The command asked for rubber band mode 1, so a line left in the overlay would show that its
    // band outlived it.
    EXPECT_TRUE(picture->overlayLines().empty());
}

// A command that fails with a run-time error is not left half-active: the user is told, and the tool buttons,
// the corner and the status lines are those between commands; the next command runs.
TEST(SheetEditor, ACommandThatFailsEndsWhole)
{
    EditorOnProject e;
    Messages messages;
    int runs = 0;
    sheets::EditorCommands().add(3, 2, [&](sheets::CommandContext&) {
        ++runs;
        sheets::Editor.commandActive = 1;
        sheets::ShowToolButtons("20,07,");
        sheets::ShowStatusLines("half", "way");
        // The handler throws with the command active, the buttons shown and both status lines
        // written, and tidies nothing itself. Everything checked below must therefore be restored
        // by the code that runs the commands.
        throw platform::RuntimeError(platform::ErrInvalidCall, "Invalid procedure call or argument");
    });
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    g->show();
    QApplication::processEvents();
    auto* corner = g->findChild<QLabel*>(QStringLiteral("LBL_MENU"));
    auto* cornerItem = g->findChild<QLabel*>(QStringLiteral("LBL_MenuItem"));
    auto* line1 = g->findChild<QLabel*>(QStringLiteral("LIN1"));
    ASSERT_TRUE(corner && cornerItem && line1);
    // The texts between commands are taken before the first run, so the test compares against the
    // editor's real idle state and not against fixed wording.
    const QString between = corner->text(), idle = line1->text();
    EXPECT_FALSE(between.isEmpty());
    // The second round shows that the first failure left nothing behind that blocks a command, and
    // that each failure is reported exactly once.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        g->menuAction("Menu3_1")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(runs, attempt) << "the next command runs";
        ASSERT_EQ(messages.texts.size(), attempt);
        EXPECT_EQ(messages.texts.back(), QStringLiteral("Invalid procedure call or argument"));
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        EXPECT_FALSE(g->toolButton(20)->isVisible());
        EXPECT_EQ(corner->text(), between);
        EXPECT_TRUE(cornerItem->text().trimmed().isEmpty()) << cornerItem->text().toStdString();
        EXPECT_EQ(line1->text(), idle);
    }
}

TEST(SheetEditor, RubberBandDrawnTwiceLeavesEveryPixel)
{
    EditorOnProject e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    // A deep copy is needed, since imageRef() gives access to the picture's own image, which the
    // next calls draw on.
    const QImage before = g->picture()->surface().imageRef().copy();
    for (int mode : {1, 2, 3}) {
        // The first call must change the picture, or a band that draws nothing would pass. The
        // second call erases it, which works only with the same mode and the same corners.
        g->drawBand(mode, 1500, 1500, 4000, 3300);
        EXPECT_NE(g->picture()->surface().imageRef(), before) << mode;
        g->drawBand(mode, 1500, 1500, 4000, 3300);
        EXPECT_EQ(g->picture()->surface().imageRef(), before) << mode;
    }
}

TEST(SheetEditor, PrintScreenToABitmapAndAFailedSaveIsReported)
{
    EditorOnProject e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    Messages messages;
    const QString good = QString::fromStdString(e.projects.file("screen.bmp"));
    const QString bad = QString::fromStdString(e.projects.file("missing/folder/screen.bmp"));
    QString answer = good;
    // The responder reads answer by reference, so assigning a new path below changes the reply
    // without installing it again.
    platform::ui::SetFileResponder([&](const platform::ui::FileRequest& r) {
        EXPECT_TRUE(r.save);
        return answer;
    });
    // Return at the window pick, with no corner given, takes the whole drawing area; the saved
    // size is compared with the picture's size below.
    auto printScreenWholeArea = [&] {
        sheetwalk::WaitingDriver driver({[&] { QTest::keyClick(g->picture(), Qt::Key_Return); }});
        g->menuAction("Menu20_1")->trigger();
        EXPECT_TRUE(driver.done());
    };
    printScreenWholeArea();
    QImage saved(good, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), g->picture()->size());
    EXPECT_TRUE(messages.texts.isEmpty());
    // A name typed without the bitmap's ending gets it; one with it (in any case) keeps its own.
    for (const char* typed : {"noending", "shot.png", "UPPER.BMP"}) {
        answer = QString::fromStdString(e.projects.file(typed));
        printScreenWholeArea();
        // "noending" becomes "noending.bmp" and "shot.png" becomes "shot.png.bmp", as a foreign
        // ending is kept as part of the name. "UPPER.BMP" already has the ending and stays as it
        // is.
        const QString expected = answer.endsWith(".BMP") ? answer : answer + ".bmp";
        EXPECT_FALSE(QImage(expected, "BMP").isNull()) << typed;
        // When an ending was added, no file may exist under the name as typed. For "UPPER.BMP"
        // both names are the same, so the first part is false and the check passes.
        EXPECT_FALSE(answer != expected && QFile::exists(answer)) << typed;
    }
    EXPECT_TRUE(messages.texts.isEmpty());

    // The folders in this path don't exist, so the file can't be created. The message count was
    // zero until now, so exactly one message belongs to this save.
    answer = bad;
    printScreenWholeArea();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("The picture could not be saved to this file."));

    // Escape at the window pick: nothing saved, nothing said.
    answer = QString::fromStdString(e.projects.file("never.bmp"));
    sheetwalk::WaitingDriver driver({[&] { QTest::keyClick(g->picture(), Qt::Key_Escape); }});
    g->menuAction("Menu20_1")->trigger();
    EXPECT_FALSE(QFile::exists(answer));
    // The one message is still that of the failed save above; cancelling adds none.
    EXPECT_EQ(messages.texts.size(), 1);
    // The responder holds references to locals of this test and must not stay installed after
    // them.
    platform::ui::SetFileResponder(nullptr);
}

TEST(SheetEditor, ClosingTheWindowWhileACommandWaitsAsksThenEndsTheCommand)
{
    EditorOnProject e;
    Messages messages;
    messages.answer = platform::ui::AnsYes;   // the user confirms closing in the middle of the command
    int runs = 0;
    sheets::EditorCommands().add(3, 2, [&](sheets::CommandContext&) {
        ++runs;
        // The handler never clears this flag itself. The zero expected at the end shows that the
        // editor resets it once the command has returned.
        sheets::Editor.commandActive = 1;
        for (;;) {
            sheets::PointRequest q;
            sheets::GetGraphicPoint(q);
            if (drawing::Redraw.stopRequest > 0 || q.keyCode == 27) break;
        }
    });
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    sheetwalk::WaitingDriver driver({[&] {
        // The user closes the window from its title bar.
        g->close();
    }});
    g->menuAction("Menu3_1")->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(runs, 1);
    QApplication::processEvents();
    // Exactly one question: the close that was confirmed must not ask again when the command has
    // unwound and the window really goes.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
}

TEST(SheetEditor, PrintScreenToThePrinterAndAFailedPrintIsReported)
{
    EditorOnProject e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    Messages messages;
    std::string pdf = e.projects.file("screen.pdf");
    // A new printer is made for each request from the current value of pdf, so changing the path
    // is enough to turn the second print into a failing one.
    platform::ui::SetPrinterResponder([&](const platform::ui::ReportPrinterRequest&) -> std::unique_ptr<platform::Printer> {
        return std::make_unique<platform::PdfPrinter>(pdf);
    });
    auto printWholeArea = [&] {
        sheetwalk::WaitingDriver driver({[&] { QTest::keyClick(g->picture(), Qt::Key_Return); }});
        g->menuAction("Menu20_0")->trigger();
        EXPECT_TRUE(driver.done());
    };
    printWholeArea();
    // QFileInfo gives size 0 for a file that doesn't exist, so this covers both a missing and an
    // empty file.
    EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);
    EXPECT_TRUE(messages.texts.isEmpty());

    pdf = e.projects.file("no/such/folder/screen.pdf");
    printWholeArea();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("The picture could not be printed."));
    platform::ui::SetPrinterResponder(nullptr);
}

TEST(SheetEditor, TheProgramEndingWhileACommandWaitsUnwindsTheCommandFirst)
{
    EditorOnProject e;
    int ended = 0;
    sheets::EditorCommands().add(3, 2, [&](sheets::CommandContext&) {
        sheets::Editor.commandActive = 1;
        for (;;) {
            sheets::PointRequest q;
            sheets::GetGraphicPoint(q);
            if (drawing::Redraw.stopRequest > 0 || q.keyCode == 27) break;
        }
        // Reached only when the loop is left normally, so a count of 1 shows that the handler ran
        // to its end and was not abandoned in its wait.
        ++ended;
    });
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    // The editor is destroyed during this test. The guarded pointer turns null then, while g would
    // be left dangling and must not be used after the close.
    QPointer<sheets::forms::Graphics> guard(g);
    Messages messages;
    // Closes the main window, not the editor, from within the command's own wait. The handler is
    // still on the stack below this call, so the editor must outlive it.
    sheetwalk::WaitingDriver driver({[&] { e.main->close(); }});
    g->menuAction("Menu3_1")->trigger();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(ended, 1);
    QApplication::processEvents();
    // The editor's deletion may be deferred, so it is forced here before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(sheets::Editor.loaded, 0);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
}

TEST(SheetEditor, ModeBoxToolbarButtonsAndTheSettingsKeptAtClose)
{
    EditorOnProject e;
    std::vector<sheets::InputMode> modes;
    sheets::EditorCommands().add(3, 2, [&](sheets::CommandContext& c) {
        // Each start of the command adds its mode, so the list also tells how often the handler
        // was run.
        modes.push_back(c.inputMode);
        sheets::Editor.commandActive = 1;
        for (;;) {
            sheets::PointRequest q;
            sheets::GetGraphicPoint(q);
            if (drawing::Redraw.stopRequest > 0 || q.keyCode == 27) break;
        }
    });
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->modeBox()->count(), 5);
    EXPECT_EQ(g->modeBox()->currentIndex(), 0);   // Draw
    // Choosing entry 1 (Change) while the command waits restarts it in the new mode; the stop button
    // then ends it as Escape.
    sheetwalk::WaitingDriver driver({[&] { emit g->modeBox()->activated(1); },
                                     [&] { g->topButton("S40")->click(); }});
    g->menuAction("Menu3_1")->trigger();
    EXPECT_TRUE(driver.done());
    // One trigger() gave two runs: the first in Draw, ended by the mode choice, the second in
    // Change, ended by the stop button.
    EXPECT_EQ(modes, (std::vector<sheets::InputMode>{sheets::InputMode::Draw, sheets::InputMode::Change}));
    EXPECT_EQ(sheets::Editor.inputMode, sheets::InputMode::Change);
    EXPECT_EQ(drawing::Redraw.stopRequest, 0);

    // With no point awaited the stop button stops a redraw instead.
    g->topButton("S40")->click();
    EXPECT_EQ(drawing::Redraw.stopRequest, 2);
    // No redraw is running to take up the request, so it is cleared by hand. Left at 2, it would
    // make the next command loop that tests stopRequest end at once.
    drawing::Redraw.stopRequest = 0;
    g->topButton("S74")->click();
    EXPECT_EQ(sheets::Editor.snap.on, 1);
    EXPECT_TRUE(g->topButton("S74")->isChecked());
    g->topButton("S9")->click();
    EXPECT_EQ(sheets::Editor.snap.pick, sheets::PointPick::NearestPoint);
    // Choosing S9 must also release S8, as only one way of picking a point is in force at a time.
    EXPECT_TRUE(g->topButton("S9")->isChecked());
    EXPECT_FALSE(g->topButton("S8")->isChecked());
    // Insert switches the arrow keys' step between 100 and 1000. The start value is set here so
    // that the result does not depend on earlier settings.
    sheets::Editor.keyStep = 100;
    QTest::keyClick(g->picture(), Qt::Key_Insert);
    EXPECT_EQ(sheets::Editor.keyStep, 1000);
    QTest::keyClick(g->picture(), Qt::Key_Insert);
    EXPECT_EQ(sheets::Editor.keyStep, 100);

    // Closing keeps the settings in PROJSET.DAT: input mode 4 on line 1, snap on line 6.
    g->close();
    QApplication::processEvents();
    const std::vector<std::string> lines = Lines(ReadAll(e.project + "/PROJSET.DAT"));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], " 4");
    EXPECT_EQ(lines[5], " 1");

    // A project folder where the settings cannot be written: the user is told.
    Messages messages;
    std::filesystem::remove(e.project + "/PROJSET.DAT");
    // A folder takes the place of the file, so opening that name for writing fails. The entry
    // inside keeps it from being removed as an empty folder.
    std::filesystem::create_directories(e.project + "/PROJSET.DAT/x");
    // The earlier pointer belongs to the editor that was closed, so it is replaced before use.
    g = e.open();
    ASSERT_TRUE(g);
    g->close();
    QApplication::processEvents();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("The sheet editor's settings could not be saved in the project folder."));
}

TEST(SheetEditor, AMenuChoiceDuringAZoomEndsTheZoomAndIsPerformed)
{
    EditorOnProject e;
    int runs = 0;
    sheets::EditorCommands().add(3, 2, [&](sheets::CommandContext&) { ++runs; });
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    // Taken by value: the view is compared after the abandoned zoom, and a reference would only
    // compare it with itself.
    const drawing::ViewWindows before = drawing::SheetView.window;
    // The second menu choice is made while the zoom waits for its window, so it arrives inside the
    // trigger() of the first.
    sheetwalk::WaitingDriver driver({[&] { g->menuAction("Menu3_1")->trigger(); }});
    g->menuAction("Menu2_3")->trigger();   // Util / zoom window
    EXPECT_TRUE(driver.done());
    QApplication::processEvents();
    // The chosen command runs once, after the zoom has given way. The stop request that ended the
    // zoom must be used up by then, or it would end the next command too.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(drawing::Redraw.stopRequest, 0);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    EXPECT_FLOAT_EQ(drawing::SheetView.window.view.xmax, before.view.xmax);
}

TEST(SheetEditor, FontsPickTheDefaultFontCountingTheNamesShown)
{
    EditorOnProject e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    // Slots 1 and 3 hold names and slot 2 is left empty, so a name's place in the list differs
    // from its slot number.
    drawing::Fonts.slotNames = {};
    drawing::Fonts.slotNames[1] = "QEZFONT";
    drawing::Fonts.slotNames[3] = "COMPLEX";
    drawing::Fonts.defaultSlot = 1;
    int shown = 0;
    qft::OnDialog("GRP_UT07", [&](QDialog* d) {
        shown = static_cast<int>(d->findChildren<QRadioButton*>().size());
        // The option buttons count from 0, so OPT1 is the second name shown, COMPLEX.
        qft::ClickBox(qft::Child<QRadioButton>(d, "OPT1"));
        QTest::mouseClick(qft::Child<QPushButton>(d, "OK"), Qt::LeftButton);
    });
    g->menuAction("Menu2_16")->trigger();
    EXPECT_EQ(shown, 2);
    // COMPLEX is the second name shown: the default font becomes 2 (the empty slot 2 is not counted).
    EXPECT_EQ(drawing::Fonts.defaultSlot, 2);
    EXPECT_EQ(drawing::Fonts.currentSlot, 2);

    // Leaving by Escape must keep both values chosen in the first round.
    qft::OnDialog("GRP_UT07", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    g->menuAction("Menu2_16")->trigger();
    EXPECT_EQ(drawing::Fonts.defaultSlot, 2);
    EXPECT_EQ(drawing::Fonts.currentSlot, 2);
}

TEST(SheetEditor, TextSizesAreEditedInTheFieldDialog)
{
    EditorOnProject e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    // The dialog's first field, Text1_0, edits entry 1 of this list, not entry 0.
    drawing::Fonts.generalTextSizes = {0, 0.12f, 0.15f};
    QStringList labels;
    qft::OnDialog("GRP_UT02", [&](QDialog* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) labels << l->text();
        QLineEdit* first = qft::Child<QLineEdit>(d, "Text1_0");
        first->setFocus();
        // The field is not cleared first, unlike the coordinate box in the earlier test. The
        // expected 0.3 holds only if the typed text replaces the old 0.12 and is not added to it.
        QTest::keyClicks(first, "0.3");
        QTest::mouseClick(qft::Child<QPushButton>(d, "Ok"), Qt::LeftButton);
    });
    g->menuAction("Menu2_10")->trigger();
    EXPECT_TRUE(labels.contains(QStringLiteral("Default character width (cm)")));
    EXPECT_FLOAT_EQ(drawing::Fonts.generalTextSizes[1], 0.3f);
    // The field that was not touched must come back unchanged when the dialog is accepted.
    EXPECT_FLOAT_EQ(drawing::Fonts.generalTextSizes[2], 0.15f);
}

TEST(SheetEditor, ANewSizeOfTheWindowFitsTheViewAgain)
{
    EditorOnProject e;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    // Only the width changes, so the ratio of width to height does too and the old scale can't
    // simply be kept.
    g->resize(g->width() / 2, g->height());
    QApplication::processEvents();
    QApplication::processEvents();
    // The view window fits the new drawing area: the larger of its width and height ratios.
    const float w = static_cast<float>(platform::PixelsToTwipsX(g->picture()->width()));
    const float h = static_cast<float>(platform::PixelsToTwipsY(g->picture()->height()));
    EXPECT_FLOAT_EQ(drawing::SheetView.viewport.right, w);
    EXPECT_FLOAT_EQ(drawing::SheetView.viewport.bottom, h);
    const drawing::WorldRect& v = drawing::SheetView.window.view;
    // The scale is world units per twip. A view of 200 by 100 on 1000 by 1000 twips gives the
    // ratios 0.2 and 0.1; at 0.1 its width would need 2000 twips, so 0.2 is the one at which both
    // sides fit.
    EXPECT_FLOAT_EQ(drawing::SheetView.scale, std::max((v.xmax - v.xmin) / w, (v.ymax - v.ymin) / h));
}
