#include "tests/forms/walk_sheets.h"
#include "details/LocatedDetailPlot.h"
#include "drawing/RecordingSurface.h"
#include "tests/engine/details_drawing_check.h"

#include "sheets/records/SheetFiles.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/redraw/SheetRedraw.h"
#include "sheets/records/SheetRecords.h"
#include "drawing/Transforms.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "platform/Units.h"
#include "quantities/SteelQuantities.h"
#include "state/Project.h"
#include "app/forms/MdiQEZ.h"
#include "columns/ColumnFiles.h"
#include "columns/ColumnGroupRecord.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/qezforms_support.h"
#include "beams/forms/BmDesign.h"
#include "structure/forms/Stdesign.h"
#include "tests/forms/walk_footings.h"
#include "platform/Paths.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/PointInput.h"
#include "sheets/forms/Graphics.h"
#include "sheets/KeptPicture.h"
#include "sheets/SheetOperations.h"
#include "sheets/records/SheetFiles.h"
#include "state/Program.h"
#include "structure/ElementLists.h"
#include "structure/Slabs.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <deque>
#include <vector>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <map>
#include <set>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using shell::LoadFormPrompts;

namespace sheetwalk {

WaitingDriver::WaitingDriver(std::deque<std::function<void()>> steps, int limitMs)
    : steps_(std::move(steps)), timer_(new QTimer)
{
    timer_->setInterval(10);
    auto deadline = std::make_shared<QDeadlineTimer>(limitMs);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this, deadline] {
        if (steps_.empty()) return;
        if (deadline->hasExpired()) {
            timedOut_ = true;
            steps_.clear();
            if (auto* g = sheets::forms::Graphics::Loaded()) g->loop().stopKey();
            return;
        }
        if (!sheets::Input().running()) return;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
    });
    timer_->start();
}

WaitingDriver::~WaitingDriver() { delete timer_; }

} // namespace sheetwalk

void WalkSheets(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QDir::cleanPath(QString::fromStdString(state::Project.Path)), QDir::cleanPath(projectFolder));
    // The slab becomes ribbed for its main-rib section: the slab data's cross-rib and mesh tabs filled and saved.
    // A project without a slab (the editor's own walk) has no main rib to place.
    const bool slab = !platform::Trim(state::Project.SlabName).empty() && !structure::ReadSlabs(state::Project.Path).empty();
    if (slab) walk::ClickAndUse(main, "Menu2", 2, QStringLiteral("Cieldata"), [](QDialog* d) {
        const std::pair<const char*, const char*> boxes[] = {
            {"Txt_0", "1200"}, {"Txt_9", "20"}, {"Txt_1", "2"}, {"Txt_2", "12"}, {"Txt_3", "3"}, {"Txt_4", "14"},
            {"Txt_8", "600"},  {"Txt_6", "8"},  {"Txt_7", "20"}, {"NTxt_1", "8"}, {"NTxt_2", "20"},
            {"NTxt_3", "25"},  {"NTxt_4", "3"}, {"NTxt_5", "5"}};
        for (auto [name, text] : boxes) {
            auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(box) << name;
            box->setText(QString::fromLatin1(text));
        }
        auto* type = d->findChild<QRadioButton*>(QStringLiteral("Slaptype_1"));
        ASSERT_TRUE(type);
        type->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("savecielprop")), Qt::LeftButton);
    });
    walk::Click(main, "menu0", 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->isVisible());
    ASSERT_TRUE(g->started());
    walk::StepMessages zoom(QStringLiteral("Util / Zoom window"));
    drawing::forms::SheetPictureWidget* picture = g->picture();
    QDir().mkpath(VELQO_ARTIFACT_DIR);
    g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_open.png");

    // The first corner where the mouse clicks, the second typed: 20 to the right and 10 up from the first.
    const QPoint click(picture->width() / 4, picture->height() * 3 / 4);
    const float x1 = drawing::ScreenToWorldX(static_cast<float>(platform::PixelsToTwipsX(click.x())));
    const float y1 = drawing::ScreenToWorldY(static_cast<float>(platform::PixelsToTwipsY(click.y())));
    const QString typedX = QString::number(x1 + 20, 'f', 2), typedY = QString::number(y1 + 10, 'f', 2);
    sheetwalk::WaitingDriver driver({
        [=] { QTest::mouseMove(picture, click); },
        [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, click); },
        [=] {
            g->coordinateBox(0)->setFocus();
            g->coordinateBox(0)->setText(typedX);
            g->coordinateBox(1)->setText(typedY);
            QTest::keyClick(g->coordinateBox(0), Qt::Key_Return);
        },
    });
    g->menuAction(QStringLiteral("Menu2_3"))->trigger();   // Util / zoom window
    EXPECT_TRUE(driver.done());
    EXPECT_NEAR(drawing::SheetView.window.view.xmin, x1, 0.01);
    EXPECT_NEAR(drawing::SheetView.window.view.ymin, y1, 0.01);
    EXPECT_NEAR(drawing::SheetView.window.view.xmax, typedX.toFloat(), 0.01);
    EXPECT_NEAR(drawing::SheetView.window.view.ymax, typedY.toFloat(), 0.01);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    zoom.end();

    // General / Text: a text with a one-point leader, placed with a click and Enter (the right button); the box
    // then asks for the next text, a second one placed the same way; the third box is cancelled and the command
    // ends. Each box is in front with its field taking the keys, typed into where the focus is.
    {
        walk::StepMessages step(QStringLiteral("General / Text"));
        int asked = 0;
        std::function<void(QDialog*)> answer = [&asked, &answer](QDialog* box) {
            ++asked;
            QTest::qWait(100);
            auto* field = box->findChild<QLineEdit*>(QStringLiteral("txtinp"));
            ASSERT_TRUE(field);
            if (asked == 3) {
                QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("Exitinp")), Qt::LeftButton);
                return;
            }
            EXPECT_EQ(QApplication::activeWindow(), box) << "text box " << asked << " is not in front";
            EXPECT_EQ(QApplication::focusWidget(), field) << "text box " << asked << " does not take the keys";
            field->selectAll();
            QTest::keyClicks(field, asked == 1 ? QStringLiteral("WALK") : QStringLiteral("WALK TWO"));
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("okinp")), Qt::LeftButton);
            walk::WhenOpen(QStringLiteral("winput"), answer);
        };
        walk::WhenOpen(QStringLiteral("winput"), answer);
        const QPoint p(picture->width() / 2, picture->height() / 2), p2(picture->width() / 2, picture->height() * 2 / 3);
        sheetwalk::WaitingDriver text({[=] { QTest::mouseClick(picture, Qt::LeftButton, {}, p); },
                                       [=] { QTest::mouseClick(picture, Qt::RightButton, {}, p); },
                                       [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, p2); },
                                       [=] { QTest::mouseClick(picture, Qt::RightButton, {}, p2); }});
        g->menuAction(QStringLiteral("Menu3_2"))->trigger();
        EXPECT_TRUE(text.done());
        EXPECT_EQ(asked, 3);
        std::map<std::string, int> texts;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName))
            if (it.isLive() && it.kind == sheets::records::KindText) ++texts[platform::Trim(it.name1)];
        EXPECT_EQ(texts["WALK"], 1);
        EXPECT_EQ(texts["WALK TWO"], 1);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
    }

    // General / Notes: the general folder's shipped note, placed with a click; Escape, and the folder list
    // cancelled.
    if (platform::FileExists(platform::JoinPath(state::Program.GeneralPath(), "NOTES.NOT"))) {
        walk::StepMessages step(QStringLiteral("General / Notes"));
        g->loop().inputMode() = sheets::InputMode::Draw;
        int lists = 0;
        std::function<void(QDialog*)> answer = [&lists, &answer](QDialog* d) {
            ++lists;
            if (lists == 3) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CExit")), Qt::LeftButton);
                return;
            }
            // First the folder (the general one, the second choice), then the note (the first).
            const int choice = lists == 1 ? 2 : 1;
            if (auto* b = d->findChild<QRadioButton*>(QStringLiteral("OPT%1").arg(choice - 1)); b && b->isVisible())
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
            else if (auto* list = d->findChild<QListWidget*>(QStringLiteral("List1")))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(choice - 1)).center());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
            walk::WhenOpen(QStringLiteral("GRP_UT07"), answer);
        };
        walk::WhenOpen(QStringLiteral("GRP_UT07"), answer);
        const QPoint p(picture->width() / 4, picture->height() / 4);
        sheetwalk::WaitingDriver note({[=] { QTest::mouseClick(picture, Qt::LeftButton, {}, p); },
                                       [=] { QTest::keyClick(picture, Qt::Key_Escape); }});
        g->menuAction(QStringLiteral("Menu3_3"))->trigger();
        EXPECT_TRUE(note.done());
        EXPECT_EQ(lists, 3);
        int notes = 0;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName))
            if (it.isLive() && it.kind == sheets::records::KindNote && platform::Trim(it.name1) == "NOTES") ++notes;
        EXPECT_EQ(notes, 1);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
    }

    g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_walk.png");

    // General / images: two clicks and the right button (Enter) make a polyline item; Escape ends the command.
    walk::StepMessages images(QStringLiteral("General / Images"));
    const QPoint p1(picture->width() / 3, picture->height() / 2), p2(picture->width() / 2, picture->height() / 3);
    sheetwalk::WaitingDriver drawing({
        [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, p1); },
        [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, p2); },
        [=] { QTest::mouseClick(picture, Qt::RightButton, {}, p2); },
        [=] { QTest::keyClick(g->coordinateBox(1), Qt::Key_Escape); },
    });
    g->menuAction(QStringLiteral("Menu3_1"))->trigger();
    EXPECT_TRUE(drawing.done());
    int polylines = 0;
    sheets::redraw::ForEachSheetItem(sheets::records::KindImage, [&](const sheets::records::SheetItemRecord& it) {
        if (it.subtype == 1 && it.pointCount == 2) ++polylines;
        return true;
    });
    EXPECT_EQ(polylines, 1);
    EXPECT_EQ(sheets::Editor.commandActive, 0);
    images.end();
    // General / Symbols with the shipped library: the picker previews LEVEL, OK, each of two clicks places it,
    // Esc ends.
    {
        walk::StepMessages step(QStringLiteral("General / Symbols"));
        namespace fs = std::filesystem;
        fs::create_directories(state::Program.SymbolsPath);
        for (const auto& e : fs::directory_iterator(fs::path(VELQO_SOURCE_DIR) / "data" / "Symbols"))
            fs::copy_file(e.path(), fs::path(state::Program.SymbolsPath) / e.path().filename(),
                          fs::copy_options::overwrite_existing);
        g->loop().inputMode() = sheets::InputMode::Draw;
        QAction* symbols = g->menuAction(QStringLiteral("Menu3_4"));
        ASSERT_TRUE(symbols);
        EXPECT_TRUE(symbols->isEnabled());
        QString previewed;
        walk::WhenOpen("GRP_UT10", [&](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("Txtfind"), "lev");
            if (auto* list = d->findChild<QListWidget*>("List"); list && list->currentItem())
                previewed = list->currentItem()->text();
            walk::Shot(d, "symbol_picker_walk");
            QTest::mouseClick(d->findChild<QPushButton*>("CMD_OK"), Qt::LeftButton);
        });
        const QPoint place(picture->width() / 2, picture->height() / 2);
        QString label;
        sheetwalk::WaitingDriver placing({
            [=, &label] {
                if (auto* l = g->findChild<QLabel*>(QStringLiteral("PRINTLBL_0"))) label = l->text();
                QTest::mouseMove(picture, place);
            },
            [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, place); },
            [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, place + QPoint(40, 0)); },
            [=] { QTest::keyClick(picture, Qt::Key_Escape); },
        });
        symbols->trigger();
        EXPECT_TRUE(placing.done());
        EXPECT_EQ(previewed, "LEVEL");
        EXPECT_EQ(label, "Symbol: LEVEL");
        int placed = 0;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName))
            if (it.isLive() && it.kind == 6 && platform::Trim(it.name1) == "LEVEL") ++placed;
        EXPECT_EQ(placed, 2);   // one a click
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_symbols.png");
    }

    // Locate / Beam elevation, then Locate / Beam or rib section of its first span: the picker, OK, a click
    // places the detail, the picker comes again and Cancel ends the command. A project without beams (the
    // editor's own walk) has nothing to locate.
    int16_t beamCount = 0;
    {
        shell::ElementList beams;
        std::string slab = state::Project.SlabName;
        structure::ListSlabBeams(slab, beamCount, beams);
    }
    // The walk's beam is one the bar detailing refused: each placement asks first, and Yes places its best attempt.
    const QString refused = platform::ToUnicode(LoadFormPrompts("GNRL", 1603, 1).at(1));
    for (const char* item : {"Menu4_1", "Menu4_2"}) {
        if (beamCount == 0) break;
        SCOPED_TRACE(item);
        walk::StepMessages step(QString::fromLatin1(item), {refused});
        walk::AnswerTextWith yes(refused, platform::ui::AnsYes);
        g->loop().inputMode() = sheets::InputMode::Draw;
        QAction* locate = g->menuAction(QString::fromLatin1(item));
        ASSERT_TRUE(locate);
        EXPECT_TRUE(locate->isEnabled());
        int pickers = 0;
        walk::WhenOpen("SlctBmCr", [&](QDialog* d) {
            ++pickers;
            walk::Shot(d, QString::fromLatin1(item) == "Menu4_1" ? "locate_beam_picker" : "locate_section_picker");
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
        locate->trigger();
        EXPECT_TRUE(placing.done());
        EXPECT_EQ(pickers, 2);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
    }
    if (beamCount > 0) {
        int elevations = 0, sections = 0;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName)) {
            if (!it.isLive()) continue;
            if (it.kind == 10) ++elevations;
            if (it.kind == 11 && std::lround(it.x[6]) == 1) ++sections;
        }
        EXPECT_EQ(elevations, 1);
        EXPECT_EQ(sections, 1);
        g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_located_beam.png");
    }
    // Locate / Beam or rib section of the same span again: asked before any point is picked whether it replaces
    // the span's section; No brings the picker back, Cancel ends the command, and the sheet keeps what it held.
    if (beamCount > 0) {
        const QString replace = platform::ToUnicode(LoadFormPrompts("GNRL", 1680, 1).at(1));
        walk::StepMessages step(QStringLiteral("Menu4_2 again"), {refused, replace});
        walk::AnswerWith no(platform::ui::AnsNo);
        walk::AnswerTextWith yes(refused, platform::ui::AnsYes);
        const std::vector<sheets::records::SheetItemRecord> before = sheets::records::ReadSheetItems(state::Project.SheetName);
        const qsizetype shown = walk::Messages().texts.size();
        g->loop().inputMode() = sheets::InputMode::Draw;
        QAction* locate = g->menuAction(QStringLiteral("Menu4_2"));
        ASSERT_TRUE(locate);
        int pickers = 0;
        walk::WhenOpen("SlctBmCr", [&](QDialog* d) {
            ++pickers;
            QTest::mouseClick(d->findChild<QPushButton*>("CMD_OK"), Qt::LeftButton);
            walk::WhenOpen("SlctBmCr", [&](QDialog* again) {
                ++pickers;
                QTest::mouseClick(again->findChild<QPushButton*>("CMD_CNCL"), Qt::LeftButton);
            });
        });
        locate->trigger();
        EXPECT_EQ(pickers, 2);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        EXPECT_EQ(walk::Messages().texts.mid(shown), (QStringList{refused, replace}));
        const std::vector<sheets::records::SheetItemRecord> after = sheets::records::ReadSheetItems(state::Project.SheetName);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].isLive(), before[i].isLive()) << i;
            EXPECT_EQ(after[i].name3, before[i].name3) << i;
            EXPECT_EQ(after[i].x, before[i].x) << i;
        }
        // The placed elevation as a plot draws it: no text over another or over a mark ring, none touching another.
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName)) {
            if (!it.isLive() || it.kind != 10) continue;
            drawing::RecordingSurface plotted;
            details::PlotLocatedDetail(it, drawing::EditorValuesOn(plotted));
            std::size_t texts = 0;
            for (const drawing::RecordingSurface::Call& c : plotted.calls()) texts += c.op == drawing::RecordingSurface::Op::VectorText;
            EXPECT_GE(texts, 5u) << "the elevation draws its texts";
            std::string faults;
            for (const std::string& f : drawcheck::CheckTexts(plotted.calls(), {-1e6, -1e6, 1e6, 1e6}, 0.04))
                faults += "\n  " + f;
            EXPECT_TRUE(faults.empty()) << "the walk's elevation:" << faults;
        }
    }

    // Locate / Main rib, Column and Footing section are live; with designed column or footing groups in the
    // project, the group picker, OK, a click places the section, the picker again and Cancel ends the command.
    for (const char* item : {"Menu4_3", "Menu4_4", "Menu4_5"}) {
        QAction* a = g->menuAction(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
    }
    struct GroupStep {
        const char* item;
        const char* picker;
        int16_t kind;
        int count;
        std::string caption;
    };
    int16_t columnGroups = 0, footingGroups = 0;
    shell::ElementList columnList, footingList;
    {
        std::string slab = state::Project.SlabName;
        structure::ListColumnGroups(slab, columnGroups, columnList, 0);
        structure::ListFootingGroups(footingGroups, footingList);
    }
    // A group whose quantities were never saved would draw mark 0 on its bars: placing it asks to save them
    // first. The walk says Yes, and the placed group's rows are then in the quantities. Every footing group is
    // placed, each at a point of its own: the picker comes again after each and takes the next row; F2 and F3,
    // whose quantities were not saved, ask the question once each: F2's names the neck group it stands on too,
    // whose quantities were not saved either (its starters and ties), F3's only F3 (the neck group is saved then).
    const QString saveFirst = platform::ToUnicode(LoadFormPrompts("GNRL", 1566, 1).at(1));
    QString necksFirst;
    for (const columns::ColumnGroupRecord& n :
         columns::ReadGroups(columns::GroupsFilePath(state::Project.Path, columns::ColumnLevel{0, true})))
        if (n.isLive() && necksFirst.isEmpty())
            necksFirst = platform::ToUnicode(LoadFormPrompts("GNRL", 1569, 1).at(1) + " F2, " + platform::Trim(n.GroupName));
    for (const GroupStep& step : {GroupStep{"Menu4_4", "SlcClGrp", 16, columnGroups, "Column groups"},
                                  GroupStep{"Menu4_5", "SlcFtGrp", 17, footingGroups, "Footing groups"}}) {
        if (step.count == 0) continue;
        SCOPED_TRACE(step.item);
        walk::StepMessages messages(QString::fromLatin1(step.item), {saveFirst, necksFirst});
        const qsizetype asked = walk::Messages().texts.count(saveFirst);
        walk::AnswerWith yes(platform::ui::AnsYes);
        g->loop().inputMode() = sheets::InputMode::Draw;
        const int places = step.kind == 17 ? step.count : 1;
        int pickers = 0;
        std::vector<QString> dfShown;
        std::function<void(QDialog*)> pick = [&](QDialog* d) {
            ++pickers;
            if (pickers > places) {
                QTest::mouseClick(d->findChild<QPushButton*>("CMD_CNCL"), Qt::LeftButton);
                return;
            }
            // The caption names what the picker picks.
            EXPECT_EQ(d->windowTitle().toStdString(), step.caption);
            auto* list = d->findChild<QListWidget*>("List");
            if (list && list->count() >= pickers)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(pickers - 1)).center());
            // The footing picker shows the DF of the group's page (its tab is the page shown).
            if (step.kind == 17)
                for (const char* box : {"IsoTxt4", "CombTxt4", "PileTxt4"})
                    if (auto* df = d->findChild<QLineEdit*>(box); df && df->isVisibleTo(d) && df->parentWidget()->isVisible())
                        dfShown.push_back(df->text());
            walk::Shot(d, QString("locate_%1_%2").arg(step.picker).arg(pickers));
            QTest::mouseClick(d->findChild<QPushButton*>("CMD_OK"), Qt::LeftButton);
            walk::WhenOpen(step.picker, pick);
        };
        walk::WhenOpen(step.picker, pick);
        std::deque<std::function<void()>> clicks;
        for (int k = 0; k < places; ++k) {
            const QPoint place(picture->width() * (k + 1) / (places + 1), picture->height() * (step.kind == 17 ? 3 : 2) / 4);
            clicks.push_back([=] { QTest::mouseMove(picture, place); });
            clicks.push_back([=] { QTest::mouseClick(picture, Qt::LeftButton, {}, place); });
        }
        sheetwalk::WaitingDriver placing(clicks);
        g->menuAction(QString::fromLatin1(step.item))->trigger();
        EXPECT_TRUE(placing.done());
        EXPECT_EQ(pickers, places + 1);
        int placed = 0;
        std::vector<std::string> groups;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName))
            if (it.isLive() && it.kind == step.kind) {
                ++placed;
                groups.push_back(platform::Trim(it.name1));
            }
        EXPECT_EQ(placed, places);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        std::string slabName = state::Project.SlabName;
        const int slabNo = step.kind == 16 ? shell::FindSlabNo(slabName) : -10;
        for (const std::string& group : groups) {
            std::size_t rows = 0;
            for (const shell::ElementRow& r : step.kind == 16 ? columnList : footingList)
                if (platform::EqualsNoCase(platform::Trim(r.Name), group)) {
                    quantities::IronStore store(state::Project.Path);
                    rows = store.rowsOfElement(quantities::ElementKey(step.kind == 16 ? 2 : 3, slabNo, r.RecordNo)).size();
                }
            EXPECT_GT(rows, 0u) << group;
        }
        if (step.kind == 17 && places == 3) {
            // F1 has its own DF (150); F2 and F3 stand on the necks, 120 high. F1's quantities were saved in the
            // footing groups window; F2's (with its neck group's) and F3's only here, on the question.
            EXPECT_EQ(dfShown, (std::vector<QString>{"150", "120", "120"}));
            EXPECT_EQ(walk::Messages().texts.count(saveFirst) - asked, 1);
            EXPECT_EQ(walk::Messages().texts.count(necksFirst), 1);
            CheckPlacedFootings(state::Project.SheetName);
        }
    }

    // Locate / Main rib section: the label and scale dialog, OK, a click places the section of the current slab;
    // its three rib rows are in the quantities under the marks the item keeps.
    if (slab) {
        // The new slab's welded mesh has no sheets typed yet: the placement says it is not in the quantities.
        walk::StepMessages step(QStringLiteral("Locate / Main rib section"),
                                {QStringLiteral("Net NOT SAVED IN TABLE OF QUANTITIES")});
        g->loop().inputMode() = sheets::InputMode::Draw;
        int dialogs = 0;
        walk::WhenOpen(QStringLiteral("GRP_UT02"), [&](QDialog* d) {
            ++dialogs;
            walk::Shot(d, QStringLiteral("locate_main_rib_dialog"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Ok")), Qt::LeftButton);
        });
        const QPoint place(picture->width() / 4, picture->height() / 4);
        sheetwalk::WaitingDriver placing({
            [=] { QTest::mouseMove(picture, place); },
            [=] { QTest::mouseClick(picture, Qt::LeftButton, {}, place); },
        });
        g->menuAction(QStringLiteral("Menu4_3"))->trigger();
        EXPECT_TRUE(placing.done());
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        std::vector<sheets::records::SheetItemRecord> ribs;
        for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName))
            if (it.isLive() && it.kind == 14) ribs.push_back(it);
        ASSERT_EQ(ribs.size(), 1u);
        EXPECT_EQ(platform::Trim(ribs[0].name2), platform::Trim(state::Project.SlabName));
        quantities::IronStore store(state::Project.Path);
        const std::vector<quantities::SteelRow> rows = store.rowsOfElement(quantities::ElementKey(5, 1, 0));
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i].IronIndex, std::lround(ribs[0].x[9 + i])) << i;
        // Two T12 top bars x (1200 / 600 + 1) = 6; 1200 / 20 + 1 = 61 stirrups.
        EXPECT_FLOAT_EQ(rows[0].Quantity, 6);
        EXPECT_FLOAT_EQ(rows[2].Quantity, 61);
        // The new slab's welded mesh has no sheets typed yet: it counts no steel, so it has no row (the placement
        // says so) and the section shows its label without a mark.
        EXPECT_TRUE(store.rowsOfElement(quantities::ElementKey(4, 1, 0)).empty());
        EXPECT_EQ(std::lround(ribs[0].x[12]), 0);
        g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_located_main_rib.png");
    }

    // Select / exit: the editor closes and unloads, and keeps the last picture's display list for its next
    // opening (not on every redraw, so it is not there before).
    const std::string drawDat = (std::filesystem::path(state::Project.Path) / "DRAW.DAT").string();
    EXPECT_FALSE(platform::FileExists(drawDat));
    g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    EXPECT_EQ(sheets::Editor.loaded, 0);
    ASSERT_TRUE(platform::FileExists(drawDat));
    EXPECT_GT(std::filesystem::file_size(drawDat), 0u);
}

std::multiset<std::string> BeamMarksOnSheet(const std::string& sheet)
{
    using Op = drawing::RecordingSurface::Op;
    std::multiset<std::string> marks;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(sheet)) {
        if (!it.isLive() || (it.kind != sheets::records::KindBeamElevation && it.kind != sheets::records::KindBeamSection))
            continue;
        drawing::RecordingSurface plotted;
        drawing::DrawContext on = drawing::EditorValuesOn(plotted);
        on.sheet = sheet;
        details::PlotLocatedDetail(it, on);
        const auto& calls = plotted.calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto& c = calls[i];
            if ((c.op == Op::MarkCircle || c.op == Op::Circle) && !c.filled)
                for (std::size_t k = i + 1; k < calls.size(); ++k)
                    if (calls[k].op == Op::VectorText) {
                        marks.insert(calls[k].text);
                        break;
                    }
            const std::size_t close = c.text.find(')');
            if (c.op == Op::VectorText && c.text.size() > 2 && c.text[0] == '(' && close != std::string::npos && close > 1 &&
                std::all_of(c.text.begin() + 1, c.text.begin() + static_cast<long>(close), [](char ch) { return ch >= '0' && ch <= '9'; }))
                marks.insert(c.text.substr(1, close - 1));
        }
    }
    return marks;
}

std::string SheetsShowingBeams()
{
    std::vector<std::string> showing;
    for (const std::string& sheet : sheets::LiveSheetNames(state::Project.Path)) {
        const std::vector<sheets::records::SheetItemRecord> items = sheets::records::ReadSheetItems(sheet);
        if (std::any_of(items.begin(), items.end(), [](const sheets::records::SheetItemRecord& it) {
                return it.isLive() && (it.kind == sheets::records::KindBeamElevation || it.kind == sheets::records::KindBeamSection);
            }))
            showing.push_back(platform::Trim(sheet));
    }
    std::sort(showing.begin(), showing.end());
    std::string names;
    for (const std::string& n : showing) names += (names.empty() ? "" : ", ") + n;
    return names;
}

void WalkDetailPlacedBeamAgain(app::forms::MdiQEZ& main, const QString& projectFolder)
{
    ASSERT_EQ(QDir::cleanPath(QString::fromStdString(state::Project.Path)), QDir::cleanPath(projectFolder));
    const std::string sheet = state::Project.SheetName;
    std::string slabName = state::Project.SlabName;
    const int16_t slabNo = shell::FindSlabNo(slabName);
    auto rowMarks = [slabNo] {
        std::set<std::string> marks;
        quantities::IronStore store(state::Project.Path);
        for (const quantities::SteelRow& r : store.rowsOfElement(quantities::ElementKey(1, slabNo, 1)))
            marks.insert(std::to_string(r.IronIndex));
        return marks;
    };
    const std::multiset<std::string> before = BeamMarksOnSheet(sheet);
    ASSERT_FALSE(before.empty()) << "the walk's beam is on the sheet";
    EXPECT_EQ(std::set<std::string>(before.begin(), before.end()), rowMarks());
    // The picture the editor kept when it closed (noted as showing the sheet), and the beam's files as they stand.
    namespace fs = std::filesystem;
    ASSERT_TRUE(platform::FileExists(state::Project.Path + "/DRAW.KEY"));
    const QImage keptBefore(QString::fromStdString(state::Project.Path + "/DRAW.BMP"));
    ASSERT_FALSE(keptBefore.isNull());
    std::map<std::string, std::string> beamFilesBefore;
    for (const auto& e : fs::directory_iterator(state::Project.Path)) {
        const std::string name = platform::UCase(e.path().filename().string());
        if (name.rfind("I_", 0) == 0 || name.rfind("BEAMS.", 0) == 0) {
            std::string bytes;
            ASSERT_TRUE(platform::ReadWholeFile(e.path().string(), bytes));
            beamFilesBefore[e.path().string()] = bytes;
        }
    }

    // The beam editor on B1 from the structure manager: analysed and designed again, then on to the bars. The
    // question names the sheets that show the beam; Yes goes on, and the bar editor is left at once.
    const QString question = platform::ToUnicode(LoadFormPrompts("GNRL", 1567, 1).at(1) + " " + SheetsShowingBeams());
    // The detailing tells again of the layers that cannot hold their bars, as it did the first time (the walk's
    // beam's support holds more than one layer can).
    QString layers;
    for (const QString& t : walk::Messages().texts)
        if (layers.isEmpty() && t.startsWith(QStringLiteral("These layers cannot hold their bars"))) layers = t;
    // The bar editor, opened on the beam the detailing refused, says so.
    const QString refusedNote = platform::ToUnicode(LoadFormPrompts("GNRL", 1604, 1).at(1));
    walk::StepMessages step(QStringLiteral("Beam / Bars of a placed beam"), {question, layers, refusedNote});
    const qsizetype asked = walk::Messages().texts.count(question);
    walk::AnswerWith yes(platform::ui::AnsYes);
    bool editor = false, barEditor = false;
    auto click = [](QWidget* w, const char* name) {
        auto* b = qft::Child<QAbstractButton>(w, name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    qft::OnDialog("STDESIGN", [&](QDialog* d) {
        auto* form = qobject_cast<structure::forms::Stdesign*>(d);
        ASSERT_NE(form, nullptr);
        form->structureList()->setCurrentRow(0);
        form->selectStructure(0);
        qft::OnDialog("BmDesign", [&](QDialog* e) {
            editor = true;
            click(e, "Command3D3");   // analyse
            click(e, "cont_ast");     // design
            qft::OnDialog("irnchang", [&](QDialog* bars) {
                barEditor = true;
                bars->done(0);
            });
            click(e, "SSCommand1");   // the bars
        });
        form->option(structure::forms::Stdesign::Edit)->click();
        qft::Child<QPushButton>(d, "okm")->click();
        QApplication::processEvents();
        d->done(0);
    });
    walk::Click(main, "Menu3", 4);
    QApplication::processEvents();
    EXPECT_TRUE(editor);
    EXPECT_TRUE(barEditor);
    EXPECT_EQ(walk::Messages().texts.count(question) - asked, 1);

    // The sheet shows the new bars' marks, which are the marks of the beam's rows, and none is 0.
    const std::multiset<std::string> after = BeamMarksOnSheet(sheet);
    EXPECT_EQ(after.count("0"), 0u);
    EXPECT_EQ(std::set<std::string>(after.begin(), after.end()), rowMarks());
    ASSERT_NE(after, before) << "detailed again, the beam's marks are new ones";

    // The editor opened now shows the new marks: its picture is the one a redraw of the sheet makes, not the one
    // it kept before the beam was detailed again.
    walk::StepMessages editorStep(QStringLiteral("Sheet editor after the beam was detailed again"));
    walk::Click(main, "menu0", 5);
    QApplication::processEvents();
    sheets::forms::Graphics* g = sheets::forms::Graphics::Loaded();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->started());
    const QImage& shown = g->picture()->surface().imageRef();
    const QImage opened = shown.copy();
    auto redrawAll = [g, &shown] {
        g->menuAction(QStringLiteral("Menu2_1"))->trigger();   // Util / Redraw all
        QApplication::processEvents();
        return shown.copy();
    };
    const QImage fresh = redrawAll();
    EXPECT_TRUE(opened == fresh) << "the editor opened on another picture than a redraw of the sheet makes";
    ASSERT_EQ(keptBefore.size(), fresh.size());
    EXPECT_FALSE(keptBefore.convertToFormat(fresh.format()) == fresh) << "the old marks' picture looks like the new";
    g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_editor_after_detailing_again.png");

    // The beam's files changed under the open editor (as another session of the program would change them): the
    // editor coming back to the front draws the sheet as they now stand, and again when they are put back.
    auto putFiles = [](const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : files) ASSERT_TRUE(platform::WriteFileAtomic(path, bytes, false)) << path;
    };
    auto comeBack = [&main, g, &shown] {
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        QApplication::setActiveWindow(g);
        QApplication::processEvents();
        return shown.copy();
    };
    std::map<std::string, std::string> beamFilesAfter;
    for (const auto& [path, bytes] : beamFilesBefore) {
        std::string now;
        if (platform::ReadWholeFile(path, now)) beamFilesAfter[path] = now;
    }
    putFiles(beamFilesBefore);
    const QImage backOnOld = comeBack();
    EXPECT_FALSE(backOnOld == fresh) << "the open editor kept the picture of files that changed";
    EXPECT_TRUE(backOnOld == redrawAll());
    putFiles(beamFilesAfter);
    const QImage backOnNew = comeBack();
    EXPECT_TRUE(backOnNew == fresh);
    EXPECT_TRUE(backOnNew == redrawAll());
    // Nothing changed since: coming back shows the same picture, and the picture kept on leaving is trusted.
    EXPECT_TRUE(comeBack() == fresh);
    g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    EXPECT_TRUE(sheets::KeptPictureShowsSheet(state::Project.Path + "/DRAW.BMP"));
}

void CheckBeamMarksPlotted(const std::string& sheet, const std::string& dxf)
{
    const std::multiset<std::string> drawn = BeamMarksOnSheet(sheet);
    if (drawn.empty()) return;   // no beam on the sheet
    std::multiset<std::string> texts;
    for (const std::string& t : walk::DxfTexts(dxf)) {
        texts.insert(t);
        if (const std::string m = walk::OpeningMark(t); !m.empty()) texts.insert(m);
    }
    EXPECT_EQ(texts.count("0"), 0u);
    for (const std::string& m : std::set<std::string>(drawn.begin(), drawn.end()))
        EXPECT_GE(texts.count(m), drawn.count(m)) << "mark " << m << " of the beam in the DXF file";
}
