// The sheet commands that ask for typed text, through the real window: the editor opened from the main menu, each
// command chosen from its menu, the program's own boxes, lists and pages answered by keys and clicks, points typed
// into the coordinate boxes. Each row places its item; the items then survive closing and reopening the editor,
// a redraw, and a plot to DXF and HP-GL.
#include "tests/forms/mainwindow_support.h"
#include "tests/forms/qezforms_support.h"
#include "tests/forms/walk_sheets.h"
#include "tests/forms/walk_support.h"
#include "tests/forms/plot_pieces.h"

#include "app/forms/MdiQEZ.h"
#include "drawing/DrawingGlobals.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/records/SheetFiles.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/fonts/Symbols.h"
#include "drawing/DrawSurface.h"
#include "platform/Units.h"
#include "drawing/Transforms.h"
#include "drawing/forms/SheetPictureWidget.h"
#include "drawing/DisplayList.h"
#include "drawing/RecordingSurface.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "plot/PlotSheet.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"
#include "sheets/GeneralCommands.h"
#include "sheets/KeptPicture.h"
#include "sheets/PointInput.h"
#include "sheets/forms/Graphics.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <deque>
#include <map>
#include <set>
#include <functional>

using drawing::WorldRect;

using namespace mwt;
using namespace plotpieces;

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
        // The standard boxes (a message, the plot-file name) go by their class.
        const QString name = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName();
        if (steps_.empty() || name != steps_.front().first) {
            unexpected_ << name;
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

// The one-line box as a user meets it: it must be the window in front with its field taking the keys (after the
// editor had its moment to come back), and the keys go wherever the focus is. What the field offered on arrival
// is kept in `offered`.
DialogScript::Step TypeInFront(const QString& text, QString* offered = nullptr)
{
    return {QStringLiteral("winput"), [text, offered](QDialog* d) {
                QTest::qWait(150);
                auto* field = d->findChild<QLineEdit*>(QStringLiteral("txtinp"));
                ASSERT_TRUE(field);
                if (offered) *offered = field->text();
                EXPECT_EQ(QApplication::activeWindow(), d) << "the text box is not in front";
                EXPECT_EQ(QApplication::focusWidget(), field) << "the keys would not reach the text box";
                QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : field;
                QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(keys, Qt::Key_Delete);
                QTest::keyClicks(keys, text);
                QTest::keyClick(keys, Qt::Key_Return);
            }};
}

// A standard message box, answered with its default button; its text kept in `text`.
DialogScript::Step MessageBoxOk(QString* text = nullptr)
{
    return {QStringLiteral("QMessageBox"), [text](QDialog* d) {
                if (auto* box = qobject_cast<QMessageBox*>(d)) {
                    if (text) *text = box->text();
                    box->defaultButton() ? box->defaultButton()->click() : box->accept();
                }
            }};
}

// The plot-file name box (a standard input box): the name it offers is taken with OK and kept in `offered`.
DialogScript::Step TakeOfferedName(QString* offered)
{
    return {QStringLiteral("QInputDialog"), [offered](QDialog* d) {
                auto* box = qobject_cast<QInputDialog*>(d);
                ASSERT_TRUE(box);
                if (offered) *offered = box->textValue();
                auto* field = d->findChild<QLineEdit*>();
                ASSERT_TRUE(field);
                QTest::keyClick(field, Qt::Key_Return);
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

// The symbol list: the symbol that reads `name` at its own size, unturned (the factors and the angle typed, as the
// picker offers the last ones used), then OK.
DialogScript::Step PickSymbol(const QString& name)
{
    return {QStringLiteral("GRP_UT10"), [name](QDialog* d) {
                const char* boxes[3] = {"TXT1", "TXT2", "TXT3"};
                const char* values[3] = {"1", "1", "0"};
                for (int k = 0; k < 3; ++k) {
                    auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(boxes[k]));
                    ASSERT_TRUE(box) << boxes[k];
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, QString::fromLatin1(values[k]));
                    QTest::keyClick(box, Qt::Key_Return);
                }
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

std::vector<sheets::records::SheetItemRecord> LiveItems(int16_t kind)
{
    std::vector<sheets::records::SheetItemRecord> out;
    for (const sheets::records::SheetItemRecord& it : sheets::records::ReadSheetItems(state::Project.SheetName))
        if (it.isLive() && it.kind == kind) out.push_back(it);
    return out;
}

struct Editor {
    ProgramFolder program{ProgramFolder::AllShipped{}};
    testsupport::TempFolder projects;
    std::string project;
    std::unique_ptr<app::forms::MdiQEZ> main;
    walk::AnswerMessages messages;
    Editor()
    {
        project = program.makeProject(projects.path(), "S.prj", "", 1, "Sheets");
        program.writeLastProject(projects.path(), "S.prj");
        main = std::make_unique<app::forms::MdiQEZ>();
        main->show();
    }
    ~Editor()
    {
        if (auto* g = sheets::forms::Graphics::Loaded()) g->close();
        main->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editor from the main window's Graphics item.
    sheets::forms::Graphics* open()
    {
        walk::Click(*main, "menu0", 5);
        auto* g = sheets::forms::Graphics::Loaded();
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
    sheets::forms::Graphics* g;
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

void ChooseMode(sheets::forms::Graphics* g, int mode)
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
    // The messages the row brings up on purpose.
    std::function<QStringList()> messages = [] { return QStringList(); };
};

// How many times a text stands as a whole line of a file (a DXF text's value).
int Lines(const std::string& file, const std::string& text)
{
    int n = 0;
    const std::string line = "\r\n" + text + "\r\n";
    for (std::size_t at = file.find(line); at != std::string::npos; at = file.find(line, at + 1)) ++n;
    return n;
}

int TextItems(const std::string& text)
{
    int n = 0;
    for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindText))
        if (platform::Left(it.name1, platform::CIntClamped(it.x[7])) == text) ++n;
    return n;
}

// The drawn pieces of a plot file that stand more than once, word for word: a DXF file's entities (a polyline
// with its vertices as one) and an HP-GL file's strokes (a pen-up move and the pen-down run after it). An item
// plotted twice shows here, whatever it is.
std::vector<std::string> Repeated(const std::string& file, bool dxf)
{
    std::vector<std::string> pieces;
    if (dxf) {
        const std::string start = "\r\n  0\r\n";
        std::size_t at = file.find("ENTITIES");
        std::string piece;
        while (at != std::string::npos) {
            const std::size_t next = file.find(start, at + 1);
            std::string entity = file.substr(at, next == std::string::npos ? std::string::npos : next - at);
            const bool vertexOrEnd = entity.rfind(start + "VERTEX", 0) == 0 || entity.rfind(start + "SEQEND", 0) == 0;
            if (!vertexOrEnd && !piece.empty()) {
                pieces.push_back(piece);
                piece.clear();
            }
            piece += entity;
            at = next;
        }
        if (!piece.empty()) pieces.push_back(piece);
    } else {
        std::size_t at = file.find("PU");
        while (at != std::string::npos) {
            const std::size_t next = file.find("PU", at + 2);
            pieces.push_back(file.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next;
        }
    }
    std::map<std::string, int> seen;
    std::vector<std::string> twice;
    for (const std::string& p : pieces)
        if (p.find("PD") != std::string::npos || dxf)
            if (++seen[p] == 2) twice.push_back(p);
    return twice;
}


std::vector<drawing::PointW> PointsOf(const sheets::records::SheetItemRecord& it)
{
    std::vector<drawing::PointW> pts;
    for (int i = 1; i <= std::min<int>(it.pointCount, sheets::records::MaxItemPoints); ++i) pts.push_back({it.x[i], it.y[i]});
    return pts;
}

// The box round a placed item where it draws and nothing else of the test's sheet does. A symbol's: where its
// strokes fall when it is drawn alone (its size follows the sizes its library drawing was made with).
WorldRect BoxOf(const sheets::records::SheetItemRecord& it)
{
    switch (it.kind) {
    case sheets::records::KindText:
    case sheets::records::KindNote: return {it.x[6] - 0.5f, it.y[6] - 2, it.x[6] + 25, it.y[6] + 2};
    case sheets::records::KindSymbol:
    case sheets::records::KindNorthArrow: {
        drawing::RecordingSurface alone;
        {
            drawing::fonts::SymbolPlacement s = sheets::redraw::PlacementOfItem(it);
            if (drawing::fonts::CheckPlacedSymbol(state::Program.SymbolsPath, s)) drawing::fonts::DrawPlacedSymbol(drawing::EditorPictureContext(&alone), s);
        }
        WorldRect b{1e30f, 1e30f, -1e30f, -1e30f};
        for (const drawing::RecordingSurface::Call& c : alone.drawCalls())
            for (const drawing::PointW& p : c.points)
                b = {std::min(b.xmin, float(p.x)), std::min(b.ymin, float(p.y)), std::max(b.xmax, float(p.x)),
                     std::max(b.ymax, float(p.y))};
        return {b.xmin - 0.1f, b.ymin - 0.1f, b.xmax + 0.1f, b.ymax + 0.1f};
    }
    default: {
        WorldRect b{1e30f, 1e30f, -1e30f, -1e30f};
        for (const drawing::PointW& p : PointsOf(it))
            b = {std::min(b.xmin, float(p.x)), std::min(b.ymin, float(p.y)), std::max(b.xmax, float(p.x)),
                 std::max(b.ymax, float(p.y))};
        return {b.xmin - 0.01f, b.ymin - 0.01f, b.xmax + 0.01f, b.ymax + 0.01f};
    }
    }
}

// Each placed item once in each plot file, known by what is its own. In the DXF file a text by its value and
// point on the texts' layer; every line, hatch line and polyline (the turned one among them) and the title
// block's frame by their points, and each image item one polyline of the images' layer, nothing more there; a
// symbol by its strokes about its point, as many for each of the four; the north arrow by its five pieces (the
// library's NORTH1: its head's outline, its shaft and the three strokes of its "N"). In the HP-GL file the same
// points and counts, and one plotted item (the strokes between two "LO;") drawing in each item's box.
void PlottedOnce(const std::string& dxf, const std::string& hpgl, float left, float bottom)
{
    const std::vector<PlotPiece> pieces = DxfPieces(dxf), strokes = HpglStrokes(hpgl);
    const FileUnits inDxf = UnitsOfFrame(pieces), inHpgl = UnitsOfFrame(strokes);
    auto onLayer = [&](const std::string& layer) {
        return std::count_if(pieces.begin(), pieces.end(), [&](const PlotPiece& p) { return p.layer == layer; });
    };
    auto layerWithin = [&](const std::string& layer, WorldRect box) {
        const std::vector<const PlotPiece*> in = PiecesWithin(pieces, inDxf, box);
        return std::count_if(in.begin(), in.end(), [&](const PlotPiece* p) { return p->layer == layer; });
    };
    // The strokes of the one plotted item that draws in the box (0 when there is not exactly one).
    auto oneItem = [&](WorldRect box) -> long {
        const std::set<int> items = ItemsWithin(strokes, inHpgl, box);
        EXPECT_EQ(items.size(), 1u) << "plotted items drawing in the box";
        if (items.size() != 1) return 0;
        return std::count_if(strokes.begin(), strokes.end(), [&](const PlotPiece& s) { return s.item == *items.begin(); });
    };
    auto textsAt = [&](const std::string& layer, const std::string& value, float x, float y) {
        const auto [fx, fy] = inDxf(x, y);
        return std::count_if(pieces.begin(), pieces.end(), [&](const PlotPiece& p) {
            return p.type == "TEXT" && p.layer == layer && p.text == value && p.points.size() == 1 &&
                   std::fabs(p.points[0].first - fx) < 1e-3 && std::fabs(p.points[0].second - fy) < 1e-3;
        });
    };

    const std::vector<sheets::records::SheetItemRecord> texts = LiveItems(sheets::records::KindText);
    EXPECT_EQ(texts.size(), 4u);
    EXPECT_EQ(onLayer("TEXTS_T"), static_cast<long>(texts.size()));
    for (const sheets::records::SheetItemRecord& it : texts) {
        const std::string value = platform::Left(it.name1, platform::CIntClamped(it.x[7]));
        SCOPED_TRACE(value);
        EXPECT_EQ(textsAt("TEXTS_T", value, it.x[6], it.y[6]), 1);
        EXPECT_GT(oneItem(BoxOf(it)), 0);
    }

    const std::vector<sheets::records::SheetItemRecord> images = LiveItems(sheets::records::KindImage);
    EXPECT_EQ(onLayer("IMAGES"), static_cast<long>(images.size()));
    for (const sheets::records::SheetItemRecord& it : images) {
        SCOPED_TRACE(it.x[1]);
        EXPECT_EQ(PiecesAlong(pieces, inDxf, PointsOf(it)), 1);
        EXPECT_EQ(PiecesAlong(strokes, inHpgl, PointsOf(it)), 1);
    }
    // The hatch: its lines and nothing more in its rectangle; the polyline only where it was turned to.
    const WorldRect hatch{left + 40 - 0.01f, bottom + 10 - 0.01f, left + 60 + 0.01f, bottom + 20 + 0.01f};
    const long hatchLines = std::count_if(images.begin(), images.end(), [&](const sheets::records::SheetItemRecord& it) {
        return it.pointCount == 2 && it.x[1] >= hatch.xmin && it.x[1] <= hatch.xmax && it.y[1] <= hatch.ymax;
    });
    EXPECT_GE(hatchLines, 20);
    EXPECT_EQ(layerWithin("IMAGES", hatch), hatchLines);
    EXPECT_EQ(static_cast<long>(PiecesWithin(strokes, inHpgl, hatch).size()), hatchLines);
    const std::vector<drawing::PointW> drawn{{left + 70, bottom + 10}, {left + 80, bottom + 10}, {left + 80, bottom + 15}};
    EXPECT_EQ(PiecesAlong(pieces, inDxf, drawn), 0);
    EXPECT_EQ(PiecesAlong(strokes, inHpgl, drawn), 0);

    const std::vector<sheets::records::SheetItemRecord> notes = LiveItems(sheets::records::KindNote);
    ASSERT_EQ(notes.size(), 1u);
    {
        const std::vector<const PlotPiece*> in = PiecesWithin(pieces, inDxf, BoxOf(notes[0]));
        EXPECT_EQ(std::count_if(in.begin(), in.end(), [](const PlotPiece* p) {
                      return p->type == "TEXT" && p->layer == "NOTES_T" && p->text == "WALK NOTE LINE";
                  }),
                  1);
    }
    EXPECT_EQ(onLayer("NOTES_T"), 1);
    EXPECT_EQ(onLayer("NOTES"), layerWithin("NOTES", BoxOf(notes[0])));
    EXPECT_GT(oneItem(BoxOf(notes[0])), 0);

    const std::vector<sheets::records::SheetItemRecord> titles = LiveItems(sheets::records::KindTitleBlock);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(PiecesAlong(pieces, inDxf, PointsOf(titles[0])), 1) << "the title block's frame";
    EXPECT_EQ(PiecesAlong(strokes, inHpgl, PointsOf(titles[0])), 1) << "the title block's frame";
    EXPECT_EQ(onLayer("TITLE_BLOCK"), 1);   // the frame; the block's one text is a text of its own layer
    EXPECT_EQ(onLayer("TITLE_BLOCK_T"), 1);
    EXPECT_GT(oneItem(BoxOf(titles[0])), 1);

    const std::vector<sheets::records::SheetItemRecord> symbols = LiveItems(sheets::records::KindSymbol);
    ASSERT_EQ(symbols.size(), 4u);
    const long each = layerWithin("SYMBOLS", BoxOf(symbols[0]));
    EXPECT_GT(each, 0);
    EXPECT_EQ(onLayer("SYMBOLS"), 4 * each);
    for (const sheets::records::SheetItemRecord& it : symbols) {
        SCOPED_TRACE(it.x[1] - left);
        EXPECT_EQ(layerWithin("SYMBOLS", BoxOf(it)), each);
        EXPECT_EQ(oneItem(BoxOf(it)), each);
    }

    const std::vector<sheets::records::SheetItemRecord> arrows = LiveItems(sheets::records::KindNorthArrow);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(onLayer("NORTH_ARROWS"), 5);
    EXPECT_EQ(layerWithin("NORTH_ARROWS", BoxOf(arrows[0])), 5);
    EXPECT_EQ(oneItem(BoxOf(arrows[0])), 5);
}
} // namespace

TEST(SheetTypedCommands, EachPlacesItsItemWhichSurvivesReopeningRedrawAndPlot)
{
    Editor e;
    // Points are taken as typed (free points, no snap), whatever earlier tests left.
    sheets::Editor.snap.on = 0;
    sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->started());
    const Keys k{g};
    const QString corner = g->findChild<QLabel*>(QStringLiteral("LBL_MENU"))->text();
    EXPECT_EQ(corner.toStdString(), "S.prj");
    // Points well inside the sheet, whatever its size.
    const float left = drawing::SheetView.frame.left, bottom = drawing::SheetView.frame.bottom;
    const std::string longText = std::string(40, 'L') + std::string(40, 'M');
    const std::string tooLong = std::string(125, 'P') + std::string(125, 'Q');
    // The pixels of the picture that are not its background, over the box of a placed text.
    // The pixels of the picture that are not its background, over a box of the sheet.
    auto inkIn = [&](WorldRect box) {
        const QImage picture = g->picture()->surface().image();
        const int x1 = platform::TwipsToPixelsX(drawing::WorldToScreenX(box.xmin)) - 1, x2 = platform::TwipsToPixelsX(drawing::WorldToScreenX(box.xmax)) + 1;
        const int y1 = platform::TwipsToPixelsY(drawing::WorldToScreenY(box.ymax)) - 1, y2 = platform::TwipsToPixelsY(drawing::WorldToScreenY(box.ymin)) + 1;
        // The background: the colour most of the picture has.
        std::map<QRgb, int> colours;
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7) ++colours[picture.pixel(x, y)];
        QRgb back = 0;
        int most = -1;
        for (const auto& [c, count] : colours)
            if (count > most) {
                most = count;
                back = c;
            }
        int n = 0;
        for (int y = std::max(0, y1); y <= std::min(picture.height() - 1, y2); ++y)
            for (int x = std::max(0, x1); x <= std::min(picture.width() - 1, x2); ++x)
                if (picture.pixel(x, y) != back) ++n;
        return n;
    };
    // The same over the box of a placed text.
    auto ink = [&](const std::string& text) {
        for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindText)) {
            if (platform::Left(it.name1, platform::CIntClamped(it.x[7])) != text) continue;
            const float w = it.x[7] * it.value[1] * sheets::Editor.sheetTextScale, h = it.value[2] * sheets::Editor.sheetTextScale;
            return inkIn({it.x[6], it.y[6], it.x[6] + w, it.y[6] + h});
        }
        return 0;
    };
    QString noteCaption, refusal, offered[2];

    const std::vector<Row> rows = {
        // One OK places one text: placed with a point and Enter (the right button), then the box asks for the next.
        {"text", 2, "Menu3_2",
         [] { return std::deque<DialogScript::Step>{TypeInFront("WALK TEXT"), CancelBox()}; },
         [&](const Keys& k) { return std::deque<std::function<void()>>{k.point(left + 10, bottom + 10), k.enter()}; },
         [] { EXPECT_EQ(TextItems("WALK TEXT"), 1); },
         "WALK TEXT"},
        // Escape where the text is to be placed ends the command: no box again, nothing placed.
        {"text left with Escape", 2, "Menu3_2",
         [] { return std::deque<DialogScript::Step>{TypeInFront("ESCAPED TEXT")}; },
         [&](const Keys& k) { return std::deque<std::function<void()>>{k.key(Qt::Key_Escape)}; },
         [] { EXPECT_EQ(TextItems("ESCAPED TEXT"), 0); },
         ""},
        // The right button before any point ends it as well.
        {"text left with the right button", 2, "Menu3_2",
         [] { return std::deque<DialogScript::Step>{TypeInFront("UNPLACED TEXT")}; },
         [&](const Keys& k) { return std::deque<std::function<void()>>{k.enter()}; },
         [] { EXPECT_EQ(TextItems("UNPLACED TEXT"), 0); },
         ""},
        // A second and a third text in one run: each box in front, offering the text before it.
        {"second and third text", 2, "Menu3_2",
         [&] {
             return std::deque<DialogScript::Step>{TypeInFront("TEXT TWO"), TypeInFront("TEXT THREE", &offered[0]),
                                                   CancelBox()};
         },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 10, bottom + 18), k.enter(),
                                                      k.point(left + 10, bottom + 22), k.enter()};
         },
         [&] {
             EXPECT_EQ(TextItems("TEXT TWO"), 1);
             EXPECT_EQ(TextItems("TEXT THREE"), 1);
         },
         "TEXT TWO"},
        // A text longer than the item keeps is refused with the limit told (a real message box) and offered again
        // whole; eighty characters are kept whole. The text placed before stays in the picture meanwhile.
        {"too long text", 2, "Menu3_2",
         [&] {
             return std::deque<DialogScript::Step>{TypeInFront(QString::fromStdString(tooLong)), MessageBoxOk(&refusal),
                                                   TypeInFront(QString::fromStdString(longText), &offered[1]),
                                                   CancelBox()};
         },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 10, bottom + 14), k.enter()};
         },
         [&] { EXPECT_EQ(TextItems(longText), 1); },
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
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindImage)) {
                 if (it.pointCount != 2 || it.x[1] < left + 39.9f || it.x[1] > left + 60.1f || it.y[1] > bottom + 20.1f)
                     continue;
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
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindImage)) {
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
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindNote))
                 if (platform::Trim(it.name1) == "WNOTE") ++found;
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
                 const sheets::records::TitleBlockElement e = f.read(r);
                 if (!e.isLive()) continue;
                 if (e.type == 1) ++frames;
                 if (e.type == 6 && platform::Trim(e.text) == "WALK TITLE") ++texts;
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
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindTitleBlock))
                 if (platform::Trim(it.name1) == "WTITLE") ++found;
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
         [] { EXPECT_NE(FileText(drawing::fonts::SymbolFilePath("WSYM")).find("WSYM TEXT"), std::string::npos); },
         ""},
        // The symbol placed on the sheet (Symbols in input mode 2).
        {"symbol", 2, "Menu3_4",
         [] { return std::deque<DialogScript::Step>{PickSymbol("WSYM")}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 100, bottom + 90), k.key(Qt::Key_Escape)};
         },
         [] {
             int found = 0;
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindSymbol))
                 if (platform::Trim(it.name1) == "WSYM") ++found;
             EXPECT_GE(found, 1);
         },
         ""},
        // Many: three clicks, three symbols, each at its own point.
        {"symbols", 2, "Menu3_4",
         [] { return std::deque<DialogScript::Step>{PickSymbol("WSYM")}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 110, bottom + 90), k.point(left + 120, bottom + 90),
                                                      k.point(left + 130, bottom + 90), k.key(Qt::Key_Escape)};
         },
         [&] {
             std::map<float, int> at;
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindSymbol))
                 if (platform::Trim(it.name1) == "WSYM") ++at[it.x[1] - left];
             EXPECT_EQ(at.size(), 4u);
             for (float x : {100.0f, 110.0f, 120.0f, 130.0f}) {
                 int n = 0;
                 for (const auto& [ax, count] : at)
                     if (std::fabs(ax - x) < 1e-3f) n += count;
                 EXPECT_EQ(n, 1) << x;
             }
         },
         ""},
        // The north arrow of the library, at the point typed.
        {"north arrow", 2, "Menu3_5",
         [] { return std::deque<DialogScript::Step>{PickSymbol("NORTH1")}; },
         [&](const Keys& k) { return std::deque<std::function<void()>>{k.point(left + 150, bottom + 90)}; },
         [&] {
             const auto arrows = LiveItems(sheets::records::KindNorthArrow);
             ASSERT_EQ(arrows.size(), 1u);
             EXPECT_NEAR(arrows[0].x[1], left + 150, 1e-3);
         },
         ""},
        // An image: one line by two points, Enter, and the command left.
        {"image", 2, "Menu3_1",
         [] { return std::deque<DialogScript::Step>{}; },
         [&](const Keys& k) {
             return std::deque<std::function<void()>>{k.point(left + 140, bottom + 10), k.point(left + 150, bottom + 15),
                                                      k.enter(), k.key(Qt::Key_Escape)};
         },
         [&] {
             int found = 0;
             for (const sheets::records::SheetItemRecord& it : LiveItems(sheets::records::KindImage))
                 if (it.pointCount == 2 && std::fabs(it.x[1] - (left + 140)) < 1e-3f && std::fabs(it.y[2] - (bottom + 15)) < 1e-3f)
                     ++found;
             EXPECT_EQ(found, 1);
         },
         ""},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        walk::StepMessages messages(QString::fromLatin1(row.name), row.messages());
        ChooseMode(g, row.mode);
        QAction* item = g->menuAction(QString::fromLatin1(row.menu));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled());
        // The too-long text meets the real message box, in front of the editor as a user sees it.
        const bool realMessages = std::string(row.name) == "too long text";
        if (realMessages) platform::ui::SetMessageResponder(nullptr);
        const int inkBefore = ink("WALK TEXT");
        {
            DialogScript dialogs(row.dialogs());
            sheetwalk::WaitingDriver driver(row.steps(k));
            item->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(driver.done());
        }
        if (realMessages) {
            platform::ui::SetMessageResponder([](const platform::ui::MessageRequest& r) {
                walk::Messages().texts << r.text;
                return walk::Messages().answer;
            });
            // The text placed earlier is still in the picture after the message box.
            EXPECT_GT(inkBefore, 0);
            EXPECT_GE(ink("WALK TEXT"), inkBefore);
        }
        EXPECT_EQ(sheets::Editor.commandActive, 0);
        // The status corner is back to the project between commands (after Escape too), not the command's menu.
        EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("LBL_MENU"))->text(), corner);
        row.placed();
    }
    g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_typed_commands.png");
    // The note picker's caption names what it picks.
    EXPECT_EQ(noteCaption.toStdString(), "Note files");
    // Each later box offered the text before it, the whole too-long text included; the refusal told the limit and
    // the length typed.
    EXPECT_EQ(offered[0].toStdString(), "TEXT TWO");
    EXPECT_EQ(offered[1].toStdString(), tooLong);
    EXPECT_EQ(refusal.toStdString(), sheets::TooLongTextMessage(250, 80));

    // Closed and opened again: the items are read back from the sheet file; Util / Redraw all draws them.
    g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    g = e.open();
    ASSERT_TRUE(g);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.placed();
    }
    {
        // The whole sheet in view (Util / frame), then Util / Redraw all.
        walk::StepMessages messages(QStringLiteral("Redraw all"));
        g->menuAction(QStringLiteral("Menu2_5"))->trigger();
        QApplication::processEvents();
        g->menuAction(QStringLiteral("Menu2_1"))->trigger();
        QApplication::processEvents();
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.placed();
    }
    // Every item is in the picture Redraw all drew (but the hatch's stubs at its corners, shorter than a pixel).
    for (const int16_t kind : {sheets::records::KindText, sheets::records::KindNote, sheets::records::KindImage, sheets::records::KindSymbol, sheets::records::KindNorthArrow,
                               sheets::records::KindTitleBlock})
        for (const sheets::records::SheetItemRecord& it : LiveItems(kind)) {
            const WorldRect b = BoxOf(it);
            if (std::max(b.xmax - b.xmin, b.ymax - b.ymin) < 0.2f) continue;
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << it.x[1] << ", " << it.y[1]);
            EXPECT_GT(inkIn(BoxOf(it)), 0);
        }
    g->grab().save(QString::fromUtf8(VELQO_ARTIFACT_DIR) + "/sheet_typed_commands_redrawn.png");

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
    QString dxfCaption, dxfName, plotName;
    {
        walk::StepMessages messages(QStringLiteral("Plot / DXF"));
        DialogScript dialogs({Choose(1), TakeOfferedName(&dxfName), {QStringLiteral("GRP_UT07"), [&dxfCaption](QDialog* d) {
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
        DialogScript dialogs({Choose(1), TakeOfferedName(&plotName), Choose(5)});
        g->menuAction(QStringLiteral("Menu6_5"))->trigger();
        QApplication::processEvents();
    }
    EXPECT_EQ(QDir::cleanPath(dxfName).toStdString(), QDir::cleanPath(QString::fromStdString(base + ".DXF")).toStdString());
    EXPECT_EQ(QDir::cleanPath(plotName).toStdString(), QDir::cleanPath(QString::fromStdString(base + ".PLT")).toStdString());
    const std::string dxf = FileText(base + ".DXF"), hpgl = FileText(base + ".PLT");
    ASSERT_FALSE(dxf.empty()) << base << ".DXF";
    ASSERT_FALSE(hpgl.empty()) << base << ".PLT";
    for (const Row& row : rows) {
        if (row.plotted.empty()) continue;
        EXPECT_EQ(Lines(dxf, row.plotted), 1) << row.name;
    }
    // Texts that must not be there.
    EXPECT_EQ(Lines(dxf, "TEXT THREE"), 1);
    EXPECT_EQ(Lines(dxf, "ESCAPED TEXT"), 0);
    EXPECT_EQ(Lines(dxf, "UNPLACED TEXT"), 0);
    EXPECT_EQ(Lines(dxf, tooLong), 0);
    EXPECT_EQ(Lines(dxf, tooLong.substr(0, 80)), 0);
    // No item is plotted twice, in either file: no piece stands twice, word for word.
    for (const bool isDxf : {true, false}) {
        const std::vector<std::string> twice = Repeated(isDxf ? dxf : hpgl, isDxf);
        EXPECT_TRUE(twice.empty()) << (isDxf ? "DXF" : "HP-GL") << ": " << twice.size() << " pieces twice, the first: "
                                   << (twice.empty() ? std::string() : twice.front().substr(0, 300));
    }
    PlottedOnce(dxf, hpgl, left, bottom);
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

// The picture kept after the program was stopped (the sheet file then holds an item the picture never showed) is
// not shown when the editor opens again: the sheet is drawn afresh, the item with it. A picture of the sheet as it
// stands is shown as kept.
TEST(SheetTypedCommands, APictureKeptBeforeTheLastItemIsDrawnAfreshOnOpening)
{
    Editor e;
    sheets::Editor.snap.on = 0;
    sheets::Editor.snap.pick = sheets::PointPick::FreePoint;
    sheets::forms::Graphics* g = e.open();
    ASSERT_TRUE(g);
    const float left = drawing::SheetView.frame.left, bottom = drawing::SheetView.frame.bottom;
    auto close = [&] {
        g->menuAction(QStringLiteral("SMenu0_3"))->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(sheets::forms::Graphics::Loaded(), nullptr);
    };
    // The pixels of the picture that are not its background, over the text's box.
    auto ink = [&](const std::string& text) {
        const std::vector<sheets::records::SheetItemRecord> items = LiveItems(sheets::records::KindText);
        for (const sheets::records::SheetItemRecord& it : items) {
            if (platform::Left(it.name1, platform::CIntClamped(it.x[7])) != text) continue;
            const QImage picture = g->picture()->surface().image();
            const float w = it.x[7] * it.value[1] * sheets::Editor.sheetTextScale, h = it.value[2] * sheets::Editor.sheetTextScale;
            const int x1 = platform::TwipsToPixelsX(drawing::WorldToScreenX(it.x[6])) - 1, x2 = platform::TwipsToPixelsX(drawing::WorldToScreenX(it.x[6] + w)) + 1;
            const int y1 = platform::TwipsToPixelsY(drawing::WorldToScreenY(it.y[6] + h)) - 1, y2 = platform::TwipsToPixelsY(drawing::WorldToScreenY(it.y[6])) + 1;
            std::map<QRgb, int> colours;
            for (int y = 0; y < picture.height(); y += 7)
                for (int x = 0; x < picture.width(); x += 7) ++colours[picture.pixel(x, y)];
            QRgb back = 0;
            int most = -1;
            for (const auto& [c, count] : colours)
                if (count > most) {
                    most = count;
                    back = c;
                }
            int n = 0;
            for (int y = std::max(0, y1); y <= std::min(picture.height() - 1, y2); ++y)
                for (int x = std::max(0, x1); x <= std::min(picture.width() - 1, x2); ++x)
                    if (picture.pixel(x, y) != back) ++n;
            return n;
        }
        return -1;
    };
    // The picture kept before the text is placed: DRAW.BMP and its note, as the editor left them.
    close();
    const std::string bmp = state::Project.Path + "/DRAW.BMP", key = state::Project.Path + "/DRAW.KEY";
    std::string keptPicture, keptKey;
    ASSERT_TRUE(platform::ReadWholeFile(bmp, keptPicture));
    ASSERT_TRUE(platform::ReadWholeFile(key, keptKey));

    g = e.open();
    ASSERT_TRUE(g);
    const Keys k{g};
    {
        walk::StepMessages messages(QStringLiteral("text"));
        DialogScript dialogs({Type("AFTER THE PICTURE"), CancelBox()});
        sheetwalk::WaitingDriver driver({k.point(left + 20, bottom + 20), k.enter()});
        g->menuAction(QStringLiteral("Menu3_2"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(driver.done());
    }
    EXPECT_GT(ink("AFTER THE PICTURE"), 0);
    close();
    // Stopped before the picture was kept again: the older picture and its note are what the folder holds, and a
    // new run of the program has no picture of its own.
    const struct {
        const char* name;
        bool older;   // the picture's file older than the sheet file (else only its note tells)
    } cases[] = {{"note of other items", false}, {"older than the sheet", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::WriteFileAtomic(bmp, keptPicture, false));
        ASSERT_TRUE(platform::WriteFileAtomic(key, keptKey, false));
        if (c.older) {
            // The note names the sheet as it stands; only the picture's age tells.
            sheets::NoteKeptPicture();
            const std::filesystem::path sheetFile = state::Project.Path + "/" + state::Project.SheetName + ".Sht";
            std::filesystem::last_write_time(bmp, std::filesystem::last_write_time(sheetFile) - std::chrono::seconds(10));
        }
        drawing::ForgetDisplayList();
        g = e.open();
        ASSERT_TRUE(g);
        EXPECT_GT(ink("AFTER THE PICTURE"), 0) << "the picture kept before the text was shown";
        close();
    }
    // Closed as it should be, the picture kept shows the sheet and is shown as it was kept.
    std::error_code ec;
    const std::filesystem::file_time_type kept = std::filesystem::last_write_time(bmp, ec);
    ASSERT_FALSE(ec);
    g = e.open();
    ASSERT_TRUE(g);
    EXPECT_EQ(std::filesystem::last_write_time(bmp, ec), kept) << "drawn afresh though the picture showed the sheet";
    EXPECT_GT(ink("AFTER THE PICTURE"), 0);
    close();
}
