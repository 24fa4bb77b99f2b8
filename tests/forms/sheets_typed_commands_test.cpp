// The sheet commands that ask for typed text, through the real window: the editor opened from the main menu, each
// command chosen from its menu, the program's own boxes, lists and pages answered by keys and clicks, points typed
// into the coordinate boxes. Each row places its item; the items then survive closing and reopening the editor,
// a redraw, and a plot to DXF and HP-GL.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/walk_sheets.h"
#include "tests/forms/walk_support.h"

#include "app/forms/MdiQEZ.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "plot/PlotSheet.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/GeneralCommands.h"
#include "sheets/PointInput.h"
#include "sheets/forms/Graphics.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <deque>
#include <functional>

using namespace mwt;

namespace {

// Answers the modal dialogs a command opens, in the order given: each step names the dialog it expects and works
// it. A dialog that is not the next one expected is named as a failure and closed, so nothing hangs.
class DialogScript {
public:
    using Step = std::pair<QString, std::function<void(QDialog*)>>;
    explicit DialogScript(std::deque<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
        timer_.start(5);
    }
    ~DialogScript()
    {
        EXPECT_TRUE(steps_.empty()) << "dialogs that never showed, the first: " << steps_.front().first.toStdString();
        EXPECT_TRUE(unexpected_.isEmpty()) << "dialogs not expected: " << unexpected_.join(' ').toStdString();
    }

private:
    void poll()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d == last_) return;
        if (steps_.empty() || d->objectName() != steps_.front().first) {
            unexpected_ << d->objectName();
            d->done(0);
            return;
        }
        last_ = d;
        auto step = std::move(steps_.front().second);
        steps_.pop_front();
        QApplication::setActiveWindow(d);
        step(d);
    }
    std::deque<Step> steps_;
    QStringList unexpected_;
    QPointer<QDialog> last_;
    QTimer timer_;
};

// The one-line box: its field cleared, the text typed key by key, OK. What the field held is kept in `shown`.
DialogScript::Step Type(const QString& text, QString* shown = nullptr)
{
    return {QStringLiteral("winput"), [text, shown](QDialog* d) {
                auto* field = d->findChild<QLineEdit*>(QStringLiteral("txtinp"));
                ASSERT_TRUE(field);
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, text);
                if (shown) *shown = field->text();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("okinp")), Qt::LeftButton);
            }};
}

DialogScript::Step CancelBox()
{
    return {QStringLiteral("winput"), [](QDialog* d) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Exitinp")), Qt::LeftButton);
            }};
}

// The field page: the values typed into its first boxes, then OK; no values: Cancel.
DialogScript::Step Fields(const QStringList& values)
{
    return {QStringLiteral("GRP_UT02"), [values](QDialog* d) {
                for (int i = 0; i < values.size(); ++i) {
                    auto* box = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
                    ASSERT_TRUE(box) << i;
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, values[i]);
                }
                QTest::mouseClick(d->findChild<QPushButton*>(values.isEmpty() ? QStringLiteral("Cancel")
                                                                              : QStringLiteral("Ok")),
                                  Qt::LeftButton);
            }};
}

// A click on a choice's round button, where a user clicks: the middle of a wide button with a short text is no
// part of it.
void ClickRadio(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    EXPECT_TRUE(b->isChecked()) << b->text().toStdString();
}

// An option list: choice n (from 1) then OK; 0 cancels it. `caption` receives the window's caption.
DialogScript::Step Choose(int n, QString* caption = nullptr)
{
    return {QStringLiteral("GRP_UT07"), [n, caption](QDialog* d) {
                if (caption) *caption = d->windowTitle();
                if (n == 0) {
                    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CExit")), Qt::LeftButton);
                    return;
                }
                if (auto* b = d->findChild<QRadioButton*>(QStringLiteral("OPT%1").arg(n - 1)); b && b->isVisible())
                    ClickRadio(b);
                else if (auto* list = d->findChild<QListWidget*>(QStringLiteral("List1")))
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->item(n - 1)).center());
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
            }};
}

// An option list: the choice that reads `text`, then OK.
DialogScript::Step ChooseText(const QString& text, QString* caption = nullptr)
{
    return {QStringLiteral("GRP_UT07"), [text, caption](QDialog* d) {
                if (caption) *caption = d->windowTitle();
                bool found = false;
                for (QRadioButton* b : d->findChildren<QRadioButton*>())
                    if (b->isVisible() && b->text().trimmed() == text) {
                        ClickRadio(b);
                        found = true;
                    }
                if (auto* list = d->findChild<QListWidget*>(QStringLiteral("List1")); list && list->isVisible())
                    for (int i = 0; i < list->count(); ++i)
                        if (list->item(i)->text().trimmed() == text) {
                            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                              list->visualItemRect(list->item(i)).center());
                            found = true;
                        }
                EXPECT_TRUE(found) << "no choice " << text.toStdString();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
            }};
}

// The symbol list: the symbol that reads `name`, then OK.
DialogScript::Step PickSymbol(const QString& name)
{
    return {QStringLiteral("GRP_UT10"), [name](QDialog* d) {
                auto* list = d->findChild<QListWidget*>(QStringLiteral("List"));
                ASSERT_TRUE(list);
                bool found = false;
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->text().trimmed() == name) {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                          list->visualItemRect(list->item(i)).center());
                        found = true;
                    }
                EXPECT_TRUE(found) << "no symbol " << name.toStdString();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CMD_OK")), Qt::LeftButton);
            }};
}

// The plain-text editor: the lines typed, saved, and the editor left.
DialogScript::Step WriteNote(const QString& text)
{
    return {QStringLiteral("EDITASC"), [text](QDialog* d) {
                QWidget* box = d->findChild<QWidget*>(QStringLiteral("TXTBOXSHOW"));
                ASSERT_TRUE(box);
                box->setFocus();
                QTest::keyClicks(box, text);
                d->findChild<QAction*>(QStringLiteral("save"))->trigger();
                d->findChild<QAction*>(QStringLiteral("exit"))->trigger();
            }};
}

std::string FileText(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

std::vector<drw::SheetItem> LiveItems(int16_t kind)
{
    std::vector<drw::SheetItem> out;
    for (const drw::SheetItem& it : drw::ReadSheetItems(state::Project.SheetName))
        if (it.isLive() && it.kind == kind) out.push_back(it);
    return out;
}

struct Editor {
    ProgramFolder program{ProgramFolder::AllShipped{}};
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<MdiQEZ> main;
    walk::AnswerMessages messages;
    Editor()
    {
        project = program.makeProject(projects.path(), "S.prj", "", 1, "Sheets");
        program.writeLastProject(projects.path(), "S.prj");
        main = std::make_unique<MdiQEZ>();
        main->show();
    }
    ~Editor()
    {
        if (auto* g = sheetsforms::Graphics::Loaded()) g->close();
        main->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editor from the main window's Graphics item.
    sheetsforms::Graphics* open()
    {
        walk::Click(*main, "menu0", 5);
        auto* g = sheetsforms::Graphics::Loaded();
        if (g) {
            g->show();
            QApplication::processEvents();
            for (QMenu* m : g->findChildren<QMenu*>()) emit m->aboutToShow();
        }
        return g;
    }
};

// The steps of one command: a point typed into the X and Y boxes and taken with Enter; the drawing area's keys
// and right button.
struct Keys {
    sheetsforms::Graphics* g;
    std::function<void()> point(double x, double y) const
    {
        auto* gg = g;
        return [gg, x, y] {
            gg->coordinateBox(0)->setFocus();
            gg->coordinateBox(0)->setText(QString::number(x, 'f', 3));
            gg->coordinateBox(1)->setText(QString::number(y, 'f', 3));
            QTest::keyClick(gg->coordinateBox(0), Qt::Key_Return);
        };
    }
    std::function<void()> key(Qt::Key k) const
    {
        auto* gg = g;
        return [gg, k] { QTest::keyClick(gg->picture(), k); };
    }
    std::function<void()> enter() const
    {
        auto* gg = g;
        return [gg] {
            QWidget* p = gg->picture();
            const QPoint c(p->width() / 2, p->height() / 2);
            QTest::mouseClick(p, Qt::RightButton, {}, c);
        };
    }
    std::function<void()> tool(int code) const
    {
        auto* gg = g;
        return [gg, code] { gg->toolButton(code)->click(); };
    }
};

void ChooseMode(sheetsforms::Graphics* g, int mode)
{
    static constexpr int entries[9] = {0, 3, 0, 2, 1, 4, 5, 6, 7};   // the mode box's entry of each input mode
    QComboBox* box = g->modeBox();
    box->setCurrentIndex(entries[mode]);
    emit box->activated(entries[mode]);
    QApplication::processEvents();
}

// One typed-text command: how it is run, what its dialogs are answered, and what it leaves on the sheet.
struct Row {
    const char* name;
    int mode;                   // the input mode chosen first
    const char* menu;           // the editor's menu item
    std::function<std::deque<DialogScript::Step>()> dialogs;
    std::function<std::deque<std::function<void()>>(const Keys&)> steps;
    // Checks the sheet (and the files the command wrote) after the command, and after the editor was reopened.
    std::function<void()> placed;
    // A text the plotted DXF file holds because of this row (empty: the geometry is checked by `placed`).
    std::string plotted;
};

} // namespace

TEST(SheetTypedCommands, EachPlacesItsItemWhichSurvivesReopeningRedrawAndPlot)
{
    Editor e;
    // Points are taken as typed (free points, no snap), whatever earlier tests left.
    sheets::Editor.snap.on = 0;
    sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
    sheetsforms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->started());
    const Keys k{g};
    const QString corner = g->findChild<QLabel*>(QStringLiteral("LBL_MENU"))->text();
    EXPECT_EQ(corner.toStdString(), "S.prj");
    // Points well inside the sheet, whatever its size.
    const float left = drw::SheetView.frame.left, bottom = drw::SheetView.frame.bottom;
    const std::string longText = std::string(40, 'L') + std::string(40, 'M');
    QString noteCaption;

    const std::vector<Row> rows = {
        {"text", 2, "Menu3_2",
         [] { return std::deque<DialogScript::Step>{Type("WALK TEXT"), CancelBox()}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 10, bottom + 10), k.enter(), k.key(Qt::Key_Escape)};
         },
         [] {
             int found = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindText))
                 if (rt::Trim(it.name1) == "WALK TEXT") ++found;
             EXPECT_EQ(found, 1);
         },
         "WALK TEXT"},
        // Eighty characters fill the box; the keys past them are not taken.
        {"long text", 2, "Menu3_2",
         [&] { return std::deque<DialogScript::Step>{Type(QString::fromStdString(longText + "XYZ")), CancelBox()}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 10, bottom + 14), k.enter(), k.key(Qt::Key_Escape)};
         },
         [&] {
             int found = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindText))
                 if (rt::Trim(it.name1) == longText) ++found;
             EXPECT_EQ(found, 1);
         },
         longText},
        // A 20 x 10 rectangle hatched with lines 1 apart at the 45 degrees typed into the angle box.
        {"hatch", 2, "Menu3_1",
         [] { return std::deque<DialogScript::Step>{Fields({"1"}), Type("45"), Fields({})}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{
                 k.tool(30), k.point(left + 40, bottom + 10), k.point(left + 60, bottom + 10),
                 k.point(left + 60, bottom + 20), k.point(left + 40, bottom + 20), k.enter(),
                 k.key(Qt::Key_Escape),   // no direction points: the angle from the box
                 k.key(Qt::Key_Escape)};  // the images command ends
         },
         [&] {
             // Lines x - y = c, 1 apart across the rectangle, c running over 20 + 10: 30 / sqrt 2, about 21.
             int lines = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindImage)) {
                 if (it.pointCount != 2 || it.x[1] < left + 39.9f || it.y[1] > bottom + 20.1f) continue;
                 ++lines;
                 const float dx = it.x[2] - it.x[1], dy = it.y[2] - it.y[1];
                 EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1e-3) << "not at 45 degrees";
                 EXPECT_GT(dx * dy, 0) << "not at 45 degrees";
                 for (int i = 1; i <= 2; ++i) {
                     EXPECT_GE(it.x[i], left + 40 - 1e-3);
                     EXPECT_LE(it.x[i], left + 60 + 1e-3);
                     EXPECT_GE(it.y[i], bottom + 10 - 1e-3);
                     EXPECT_LE(it.y[i], bottom + 20 + 1e-3);
                 }
             }
             EXPECT_GE(lines, 20);
             EXPECT_LE(lines, 22);
         },
         ""},
        // A polyline drawn, then turned a quarter about its first point by the angle typed and moved there.
        {"transform", 2, "Menu3_1",
         [] { return std::deque<DialogScript::Step>{Type("90")}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{
                 k.point(left + 70, bottom + 10), k.point(left + 80, bottom + 10), k.point(left + 80, bottom + 15),
                 k.enter(),
                 k.tool(11), k.point(left + 80, bottom + 15),   // the transform picks the polyline by a vertex
                 k.tool(55),                                     // moved, not copied
                 k.tool(25),                                     // turned by the angle typed
                 k.point(left + 90, bottom + 10),                // its first point goes here
                 k.key(Qt::Key_Escape), k.key(Qt::Key_Escape), k.key(Qt::Key_Escape)};
         },
         [&] {
             // (0, 0), (10, 0), (10, 5) from the first point turned a quarter counter-clockwise: (0, 0), (0, 10),
             // (-5, 10), from (90, 10).
             int found = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindImage)) {
                 if (it.pointCount != 3) continue;
                 ++found;
                 const float xs[4] = {0, 90, 90, 85}, ys[4] = {0, 10, 20, 20};
                 for (int i = 1; i <= 3; ++i) {
                     EXPECT_NEAR(it.x[i], left + xs[i], 1e-3) << i;
                     EXPECT_NEAR(it.y[i], bottom + ys[i], 1e-3) << i;
                 }
             }
             EXPECT_EQ(found, 1);
         },
         ""},
        // A note written in the editor under a typed name (input mode 5), then placed from the project's notes.
        {"note file", 5, "Menu3_3",
         [] { return std::deque<DialogScript::Step>{Choose(1), Type("WNOTE"), WriteNote("WALK NOTE LINE")}; },
         [](const Keys&) { return std::deque<std::function<void()>>{}; },
         [] { EXPECT_NE(FileText(state::Project.Path + "/WNOTE.NOT").find("WALK NOTE LINE"), std::string::npos); },
         ""},
        {"note", 2, "Menu3_3",
         [&] { return std::deque<DialogScript::Step>{Choose(1), ChooseText("WNOTE", &noteCaption), Choose(0)}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 10, bottom + 30), k.key(Qt::Key_Escape)};
         },
         [] {
             int found = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindNote))
                 if (rt::Trim(it.name1) == "WNOTE") ++found;
             EXPECT_EQ(found, 1);
         },
         "WALK NOTE LINE"},
        // A title block drawn in the title-block editor (input mode 5): its name typed, its frame by two corners,
        // then from its element menu a fixed text typed and placed; the menu and the name box are left.
        {"title block", 5, "Menu3_6",
         [] {
             return std::deque<DialogScript::Step>{Type("WTITLE"), Choose(2), Type("WALK TITLE"), CancelBox(),
                                                   Choose(0), CancelBox()};
         },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 100, bottom + 10), k.point(left + 160, bottom + 30),
                                                      k.point(left + 105, bottom + 20)};
         },
         [] {
             sheets::TitleBlockFile f;
             ASSERT_TRUE(f.open("WTITLE"));
             int frames = 0, texts = 0;
             for (long r = 1; r <= f.recordCount(); ++r) {
                 const drw::TitleBlockElement e = f.read(r);
                 if (!e.isLive()) continue;
                 if (e.type == 1) ++frames;
                 if (e.type == 6 && rt::Trim(e.text) == "WALK TITLE") ++texts;
             }
             EXPECT_EQ(frames, 1);
             EXPECT_EQ(texts, 1);
         },
         ""},
        // The block placed on the sheet (Title in input mode 2): chosen by name, put at the point typed.
        {"title", 2, "Menu3_6",
         [] { return std::deque<DialogScript::Step>{ChooseText("WTITLE"), Choose(0)}; },
         [&](const Keys& k) { return std::deque<std::function<void()>>{k.point(left + 100, bottom + 40)}; },
         [] {
             int found = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindTitleBlock))
                 if (rt::Trim(it.name1) == "WTITLE") ++found;
             EXPECT_EQ(found, 1);
         },
         "WALK TITLE"},
        // A symbol drawn in the symbol library editor (input mode 5): a new symbol named, its frame by two corners,
        // a text typed and put at one point; the drawing and the base point left with Esc, the name box and the
        // menu left.
        {"symbol library text", 5, "Menu3_4",
         [] {
             return std::deque<DialogScript::Step>{Choose(1), Type("WSYM"), Type("WSYM TEXT"), CancelBox(),
                                                   CancelBox(), Choose(0)};
         },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 100, bottom + 60), k.point(left + 130, bottom + 80),
                                                      k.tool(62), k.point(left + 105, bottom + 70), k.enter(),
                                                      k.key(Qt::Key_Escape), k.key(Qt::Key_Escape),
                                                      k.key(Qt::Key_Escape)};
         },
         [] { EXPECT_NE(FileText(sym::SymbolFilePath("WSYM")).find("WSYM TEXT"), std::string::npos); },
         ""},
        // The symbol placed on the sheet (Symbols in input mode 2).
        {"symbol", 2, "Menu3_4",
         [] { return std::deque<DialogScript::Step>{PickSymbol("WSYM")}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 100, bottom + 90), k.key(Qt::Key_Escape)};
         },
         [] {
             int found = 0;
             for (const drw::SheetItem& it : LiveItems(drw::KindSymbol))
                 if (rt::Trim(it.name1) == "WSYM") ++found;
             EXPECT_EQ(found, 1);
         },
         ""},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        walk::StepMessages messages(QString::fromLatin1(row.name));
        ChooseMode(g, row.mode);
        QAction* item = g->menuAction(QString::fromLatin1(row.menu));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled());
        {
            DialogScript dialogs(row.dialogs());
            sheetwalk::WaitingDriver driver(row.steps(k));
            item->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(driver.done());
        }
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        // The status corner is back to the project between commands (after Escape too), not the command's menu.
        EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("LBL_MENU"))->text(), corner);
        row.placed();
    }
    g->grab().save(QString(VELQO_ARTIFACT_DIR) + "/sheet_typed_commands.png");
    // The note picker's caption names what it picks.
    EXPECT_EQ(noteCaption.toStdString(), "Note files");

    // Closed and opened again: the items are read back from the sheet file; Util / Redraw all draws them.
    g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(sheetsforms::Graphics::Loaded(), nullptr);
    g = e.open();
    ASSERT_TRUE(g);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.placed();
    }
    {
        walk::StepMessages messages(QStringLiteral("Redraw all"));
        g->menuAction(QStringLiteral("Menu2_1"))->trigger();
        QApplication::processEvents();
    }
    g->grab().save(QString(VELQO_ARTIFACT_DIR) + "/sheet_typed_commands_redrawn.png");

    // Plot: the sheet's drawing attributes saved, then the sheet to DXF (texts as text entities) and to an HP-GL
    // file, each under the name the box offers, in the project folder.
    const std::string sheet = state::Project.SheetName;
    const std::string base = state::Project.Path + "/" + sheet;
    {
        walk::StepMessages messages(QStringLiteral("Plot / attributes"));
        DialogScript dialogs({Choose(1), {QStringLiteral("Drawinfo"), [](QDialog* d) {
                                              d->findChild<QAction*>("SAVE")->trigger();
                                              d->findChild<QAction*>("CEXIT")->trigger();
                                          }}});
        g->menuAction(QStringLiteral("Menu6_1"))->trigger();
        QApplication::processEvents();
    }
    ui::SetInputResponder([](const ui::InputRequest& r, bool& ok) {
        ok = true;
        return r.defaultText;
    });
    QString dxfCaption;
    {
        walk::StepMessages messages(QStringLiteral("Plot / DXF"));
        DialogScript dialogs({Choose(1), {QStringLiteral("GRP_UT07"), [&dxfCaption](QDialog* d) {
                                              // Each choice shows its whole text.
                                              for (QRadioButton* b : d->findChildren<QRadioButton*>()) {
                                                  if (!b->isVisible()) continue;
                                                  EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                                                  EXPECT_LE(b->geometry().right(), d->width()) << b->text().toStdString();
                                              }
                                              qft::Shot(d, "sheet_dxf_text_choice");
                                              Choose(1, &dxfCaption).second(d);
                                          }}});
        g->menuAction(QStringLiteral("Menu6_6"))->trigger();
        QApplication::processEvents();
    }
    {
        walk::StepMessages messages(QStringLiteral("Plot / plot file"));
        DialogScript dialogs({Choose(1), Choose(5)});
        g->menuAction(QStringLiteral("Menu6_5"))->trigger();
        QApplication::processEvents();
    }
    ui::SetInputResponder(nullptr);
    const std::string dxf = FileText(base + ".DXF"), hpgl = FileText(base + ".PLT");
    ASSERT_FALSE(dxf.empty()) << base << ".DXF";
    ASSERT_FALSE(hpgl.empty()) << base << ".PLT";
    for (const Row& row : rows) {
        if (row.plotted.empty()) continue;
        EXPECT_NE(dxf.find("\r\n" + row.plotted + "\r\n"), std::string::npos) << row.name;
    }
    // The DXF text choice is captioned by its heading; Select / sheet's list names what it picks.
    EXPECT_EQ(dxfCaption.toStdString(), "DXF texts");
    QString sheetCaption;
    {
        DialogScript dialogs({{QStringLiteral("LISTForm"), [&sheetCaption](QDialog* d) {
                                   sheetCaption = d->windowTitle();
                                   QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("EXLISTIN")),
                                                     Qt::LeftButton);
                               }}});
        g->menuAction(QStringLiteral("SMenu0_1"))->trigger();
        QApplication::processEvents();
    }
    EXPECT_EQ(sheetCaption.toStdString(), "Sheets");
    EXPECT_EQ(sheets::Editor.commandActive, 0);
}
