// The symbol picker GRP_UT10: its preview geometry, and the dialog over a small library (preselection, the
// sorted position, search, the factor and angle boxes, Enter on OK, Cancel).
#include "tests/forms/qezforms_support.h"
#include "support/TestHost.h"
#include "tests/forms/window_checks.h"

#include "FORMSDLL/SymbolPreview.h"
#include "drawing/fonts/Symbols.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Builds small symbols as library records and checks what the picker makes of them, first as
// picture geometry and then through the real dialog. The geometry test hands the records straight
// to SymbolPreview. The dialog tests write them as .Sym files into a temporary folder, queue an
// action for GRP_UT10 and only then make the call that opens it: the action drives the widgets
// while that call runs, and the returned arguments are checked after it. Record points and symbol
// names both count from 1, so slot 0 carries no point and no symbol.
platform::Record Rec(char flag, int16_t kind, std::vector<std::pair<float, float>> pts, int16_t sub = 0, int32_t pen = 4)
{
    drawing::fonts::SymbolElement e;
    e.flag = flag;
    e.kind = kind;
    e.subKind = sub;
    e.pen = pen;
    e.lineType = 1;
    e.pointCount = static_cast<int16_t>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        e.x[i + 1] = pts[i].first;
        e.y[i + 1] = pts[i].second;
    }
    platform::Record r(drawing::fonts::SymbolRecordLength);
    drawing::fonts::EncodeSymbolElement(e, r);
    return r;
}

// A 4 x 2 window with the insertion point at (1, 1).
std::vector<platform::Record> Symbol(std::vector<platform::Record> elements)
{
    // The header must be record 0, since the preview takes its window from there. Its three points
    // are the two window corners and then the insertion point.
    std::vector<platform::Record> out{Rec('1', 1, {{0, 0}, {4, 2}, {1, 1}})};
    for (auto& e : elements) out.push_back(std::move(e));
    return out;
}

// Records are joined without a separator or a count, so the file is as long as its records
// together. ASSERT_TRUE needs a function returning void, and a failed write ends only this helper,
// not its caller.
void WriteLibrarySymbol(const std::string& folder, const std::string& name, const std::vector<platform::Record>& recs)
{
    std::string bytes;
    for (const platform::Record& r : recs) bytes.append(r.bytes().begin(), r.bytes().end());
    ASSERT_TRUE(platform::WriteFileAtomic(folder + "/" + name + ".Sym", bytes));
}

} // namespace

TEST(SymbolPickerPreview, TheInsertionPointLandsOnTheCentreAndTheSymbolTurnsAndScales)
{
    // In the circle record the fifth pair carries the radius in its x: 0.5 world units, which at
    // 100 picture units each gives the 50 expected below.
    const auto recs = Symbol({Rec('1', 1, {{1, 1}, {3, 1}}), Rec('1', 3, {{0, 0}, {0, 0}, {0, 0}, {2, 2}, {0.5f, 0}}, 3),
                              Rec('0', 1, {{0, 0}, {4, 2}}), Rec('1', 2, {{1, 2}})});
    const struct {
        double h, v, r;
        double endX, endY, radius, dotX, dotY;
    } cases[] = {
        {1, 1, 0, 1050, 850, 50, 850, 750},    // 1 world unit is 100 picture units; y runs downwards
        {2, 1, 0, 1250, 850, 100, 850, 750},
        {1, 1, 90, 850, 650, 50, 750, 850},    // (3, 1) turned about (1, 1) by 90 is (1, 3)
        {1, 3, 90, 850, 650, 50, 550, 850},
    };
    // The last case fixes the order of the steps: scale first, then turn. The dot (1, 2) lies 1
    // above the insertion point, v = 3 makes that 3, and the turn by 90 lays it to the left, at
    // 850 - 300 = 550. Turning first would leave v nothing to stretch and give 750.
    for (const auto& c : cases) {
        formsdll::PreviewView v;
        v.dxy = 0.01;
        v.h = c.h;
        v.v = c.v;
        v.r = c.r;
        const auto prims = formsdll::SymbolPreview(recs, v);
        ASSERT_EQ(prims.size(), 3u);   // the deleted polyline is left out
        ASSERT_EQ(prims[0].kind, 1);
        EXPECT_NEAR(prims[0].points[0].x, 850, 1e-6);
        EXPECT_NEAR(prims[0].points[0].y, 850, 1e-6);
        EXPECT_NEAR(prims[0].points[1].x, c.endX, 1e-6);
        EXPECT_NEAR(prims[0].points[1].y, c.endY, 1e-6);
        EXPECT_EQ(prims[1].kind, 3);
        // The radius follows h alone: 0.5 x 2 x 100 = 100 when h is 2, but still 50 when v is 3.
        EXPECT_NEAR(prims[1].radius, c.radius, 1e-6);
        EXPECT_EQ(prims[2].kind, 2);
        EXPECT_NEAR(prims[2].points[0].x, c.dotX, 1e-6);
        EXPECT_NEAR(prims[2].points[0].y, c.dotY, 1e-6);
    }
    // An arc through three points: every point of its polyline lies on the circle through them.
    const auto arc = formsdll::SymbolPreview(Symbol({Rec('1', 3, {{0, 1}, {1, 2}, {2, 1}}, 5)}), {1, 0.01, 1, 1, 0});
    // The three points (0, 1), (1, 2) and (2, 1) lie on a circle of radius 1 about (1, 1). That
    // centre is also the insertion point, hence 850 and 100 in the distance check.
    ASSERT_EQ(arc.size(), 1u);
    for (const auto& p : arc[0].points) EXPECT_NEAR(std::hypot(p.x - 850, p.y - 850), 100, 1e-6);
    EXPECT_NEAR(arc[0].points.front().x, 750, 1e-6);
    EXPECT_NEAR(arc[0].points.back().x, 950, 1e-6);
    // Nothing for a dead header, a window under 1 wide or high, or an all-zero window.
    auto dead = Symbol({Rec('1', 2, {{1, 1}})});
    // The dot behind the header stays live, so an empty result can only come from the header's
    // flag.
    dead[0].setFlag('0');
    EXPECT_TRUE(formsdll::SymbolPreview(dead, {}).empty());
    // One short side is enough: this window is 0.5 wide but 3 high.
    std::vector<platform::Record> thin{Rec('1', 1, {{0, 0}, {0.5f, 3}, {0, 0}}), Rec('1', 2, {{0, 0}})};
    EXPECT_TRUE(formsdll::SymbolPreview(thin, {}).empty());
    std::vector<platform::Record> zero{Rec('1', 1, {{0, 0}, {0, 0}, {0, 0}}), Rec('1', 2, {{0, 0}})};
    EXPECT_TRUE(formsdll::SymbolPreview(zero, {}).empty());
}

// Holds the arguments of the picker call as members, so that a test changes the few it cares
// about, calls Pick and reads the results from the same members. SetUp runs anew for each test,
// with a new folder and the start values below.
class SymbolPickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path().toStdString();
        const auto cross = Symbol({Rec('1', 1, {{0, 0}, {4, 2}}, 0, 12), Rec('1', 1, {{0, 2}, {4, 0}}, 0, 12),
                                   Rec('1', 3, {{0, 0}, {0, 0}, {0, 0}, {2, 1}, {1, 0}}, 3, 9)});
        // The four files have the same drawing; only the names differ, in mixed case and out of
        // alphabetical order, so that sorting and case handling can be seen.
        for (const char* n : {"zeta", "Alpha", "NORTH1", "mid"}) WriteLibrarySymbol(folder, n, cross);
        names = {"", "zeta", "Alpha", "NORTH1", "mid"};
        pens.assign(256, 0);
        // The table is indexed by pen number: 12 is the pen of the two crossing lines and 9 that
        // of the circle.
        pens[12] = 0x0000FF;
        pens[9] = 0xFF0000;
        pens[255] = 0xFFFFFF;
    }
    // Opens the dialog once with the fixture's values. The action has to be queued before the
    // call, which comes back only when the dialog is done, so an action must end by closing it.
    // Lambdas may capture a test's locals by reference, because they run before Pick returns.
    void Pick(std::function<void(QDialog*)> action)
    {
        auto forms = formsdll::CreateFORMSClS();
        formsdll::PromptArray prompts = qft::Prompts();
        formsdll::SingleTable table(51, std::vector<float>(10));
        // The number of symbols, one less than names.size() because of the empty slot 0.
        int16_t n = 4;
        qft::OnDialog("GRP_UT10", std::move(action));
        forms->CLS_GRP_UT10(ss3, dxy, folder, flag, position, name, h, v, r, inch, n, names, table, prompts, pens);
    }
    static void Type(QLineEdit* box, const QString& text)
    {
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        // Real key events also pass through the box's own input handling, which setText would
        // partly bypass.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The folder and the symbols in it are deleted with this object, so it must live as long as
    // the dialog may read them.
    QTemporaryDir dir;
    std::string folder;
    formsdll::PromptArray names;
    formsdll::LongArray pens;
    float ss3 = 1, dxy = 0.01f, h = 2, v = 3, r = 45, inch = 0;
    // Start values that an accepted or cancelled dialog does not hand back: the flag returns as 1
    // or 0, and position 9 lies beyond the four symbols.
    int16_t flag = -1, position = 9;
    std::string name = "  north1 ";
};

TEST_F(SymbolPickerDialogTest, PreselectsInAnyCaseAndEnterOnOkReturnsTheSortedPosition)
{
    QString selected, txt1, txt3;
    Pick([&](QDialog* d) {
        auto* list = qft::Child<QListWidget>(d, "List");
        // Without a current row this yields an empty text, so a missing preselection fails the
        // comparison below instead of dereferencing null.
        selected = list->currentItem() ? list->currentItem()->text() : QString();
        txt1 = qft::Child<QLineEdit>(d, "TXT1")->text();
        txt3 = qft::Child<QLineEdit>(d, "TXT3")->text();
        qft::Shot(d, "GRP_UT10");
        auto* ok = qft::Child<QPushButton>(d, "CMD_OK");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    EXPECT_EQ(selected, "NORTH1");
    EXPECT_EQ(txt1, "2");
    EXPECT_EQ(txt3, "45");
    EXPECT_EQ(flag, 1);
    // The order ignores case. Sorting by character code would put capitals first (Alpha, NORTH1,
    // mid, zeta) and give 2.
    EXPECT_EQ(position, 3);   // Alpha, mid, NORTH1, zeta
    EXPECT_EQ(name, "NORTH1");
    EXPECT_FLOAT_EQ(h, 2);
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_FLOAT_EQ(r, 45);
}

TEST_F(SymbolPickerDialogTest, SearchAndTheBoxesKeepTheirLimits)
{
    h = 0;
    r = -30;
    name = "";
    QString start1, start3, firstSelected, barH, barR;
    Pick([&](QDialog* d) {
        start1 = qft::Child<QLineEdit>(d, "TXT1")->text();
        start3 = qft::Child<QLineEdit>(d, "TXT3")->text();
        auto* list = qft::Child<QListWidget>(d, "List");
        firstSelected = list->currentItem() ? list->currentItem()->text() : QString();
        Type(qft::Child<QLineEdit>(d, "Txtfind"), "ZE");
        Type(qft::Child<QLineEdit>(d, "TXT1"), "0");
        QTest::keyClick(qft::Child<QLineEdit>(d, "TXT1"), Qt::Key_Return);   // on to TXT2
        Type(qft::Child<QLineEdit>(d, "TXT3"), "400");
        QTest::keyClick(qft::Child<QLineEdit>(d, "TXT3"), Qt::Key_Return);
        // The bars hold whole steps, hundredths for a factor and tenths for the angle: 0.01 is 1
        // and 360 is 3600. They are read here, while the dialog is still open.
        barH = QString::number(qft::Child<QScrollBar>(d, "Hsize")->value());
        barR = QString::number(qft::Child<QScrollBar>(d, "RSIZE")->value());
        QTest::mouseClick(qft::Child<QPushButton>(d, "CMD_OK"), Qt::LeftButton);
    });
    EXPECT_EQ(start1, "1");          // a start factor of 0 is 1
    EXPECT_EQ(start3, "30");         // a negative start angle counts by its size
    EXPECT_EQ(firstSelected, "Alpha");   // no name given: the first of the sorted list
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(name, "zeta");
    // zeta comes first in names but fourth in the sorted list, so 4 shows that the position counts
    // in sorted order.
    EXPECT_EQ(position, 4);
    EXPECT_FLOAT_EQ(h, 0.01f);
    EXPECT_FLOAT_EQ(r, 360);
    EXPECT_EQ(barH, "1");
    EXPECT_EQ(barR, "3600");
}

TEST_F(SymbolPickerDialogTest, AFactorBeyondTheBarIsKeptAndOthersComeBackInHundredths)
{
    h = 45;
    v = 1.237f;
    r = 12.34f;
    Pick([](QDialog* d) { QTest::mouseClick(qft::Child<QPushButton>(d, "CMD_OK"), Qt::LeftButton); });
    EXPECT_EQ(flag, 1);
    EXPECT_FLOAT_EQ(h, 45);
    // 1.237 is 123.7 hundredths, rounded to 124. The angle goes by tenths: 12.34 is 123.4 tenths,
    // rounded to 123, hence 12.3.
    EXPECT_FLOAT_EQ(v, 1.24f);
    EXPECT_FLOAT_EQ(r, 12.3f);
}

TEST_F(SymbolPickerDialogTest, CancelAndEscapeLeaveEveryValueUnchanged)
{
    for (bool escape : {false, true}) {
        // Only the flag is reset between the passes, as it is the one value a cancelled dialog
        // writes. The others must survive the first pass for the second to succeed.
        flag = -1;
        Pick([&](QDialog* d) {
            Type(qft::Child<QLineEdit>(d, "TXT1"), "7");
            qft::Child<QListWidget>(d, "List")->setCurrentRow(0);
            if (escape) QTest::keyClick(d, Qt::Key_Escape);
            else QTest::mouseClick(qft::Child<QPushButton>(d, "CMD_CNCL"), Qt::LeftButton);
        });
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(name, "  north1 ");
        EXPECT_EQ(position, 9);
        EXPECT_FLOAT_EQ(h, 2);
        EXPECT_FLOAT_EQ(v, 3);
        EXPECT_FLOAT_EQ(r, 45);
    }
}

TEST_F(SymbolPickerDialogTest, TheProgramsPickerPreviewsThroughTheDialog)
{
    // PickSymbolFromList with the dialog as the main window installs it: the caller's list order is kept, the
    // chosen name is found in it.
    TestHost host;
    // The dialog works on local copies, and the request is changed only after an accepted pick.
    // The dialog's own position is not passed back, because it counts in the sorted list and not
    // in the caller's.
    host.onPickSymbol = [this](drawing::fonts::SymbolPickRequest& req) {
        auto forms = formsdll::CreateFORMSClS();
        formsdll::PromptArray prompts = qft::Prompts();
        formsdll::SingleTable table(51, std::vector<float>(10));
        int16_t count = static_cast<int16_t>(req.names.size() - 1), f = 0, pos = req.position;
        float s = 1, d = 0.01f, hh = req.scaleX, vv = req.scaleY, rr = req.rotation, in = 0;
        std::string nm = req.name, fo = folder;
        forms->CLS_GRP_UT10(s, d, fo, f, pos, nm, hh, vv, rr, in, count, req.names, table, prompts, pens);
        if (f != 1) return false;
        req.name = nm;
        req.scaleX = hh;
        return true;
    };
    qft::OnDialog("GRP_UT10", [&](QDialog* dlg) {
        Type(qft::Child<QLineEdit>(dlg, "Txtfind"), "m");
        Type(qft::Child<QLineEdit>(dlg, "TXT1"), "1.5");
        QTest::mouseClick(qft::Child<QPushButton>(dlg, "CMD_OK"), Qt::LeftButton);
    });
    int16_t pos = 1, result = 0;
    std::string chosen = "zeta";
    float sx = 1, sy = 1, rot = 0;
    // Each name ends with \x01. The literal is split because a hex escape takes in the hex digits
    // after it: "\x01Alpha" would be read as \x01A followed by "lpha".
    drawing::fonts::PickSymbolFromList(pos, 4, std::string("zeta\x01" "Alpha\x01" "NORTH1\x01" "mid\x01"), chosen, result, sx, sy,
                            rot);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(chosen, "mid");
    // mid is second in the dialog's sorted list but fourth in the caller's.
    EXPECT_EQ(pos, 4);
    EXPECT_FLOAT_EQ(sx, 1.5f);
}

// Caption against field: Search labels the search box, which picks the symbol handed back; H, V and R label the
// boxes of the horizontal factor, the vertical factor and the angle, each shown from and handed back into its own
// argument. The picker fits a 1280 x 800 work area.
TEST_F(SymbolPickerDialogTest, CaptionsNameTheValuesTheirBoxesSetAndThePickerFits)
{
    h = 2;
    v = 3;
    r = 45;
    // The start values differ from row to row, and so do the typed ones, so a caption or box tied
    // to the wrong argument shows up as a wrong number.
    struct Row {
        const char* caption;
        const char* box;
        const char* text;
        const char* shown;
        const char* typed;
    } rows[] = {{"Lblfind", "Txtfind", "Search", "", "mi"},
                {"LB1", "TXT1", "H", "2", "1.5"},
                {"LB2", "TXT2", "V", "3", "2.5"},
                {"LB3", "TXT3", "R", "45", "90"}};
    Pick([&](QDialog* d) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.caption);
            auto* box = qft::Child<QLineEdit>(d, row.box);
            wincheck::ExpectCaptionOf(d, qft::Child<QLabel>(d, row.caption), box, QLatin1String(row.text));
            // Checked before typing into this box but after typing into the rows above, so it also
            // shows that those entries did not change this one.
            EXPECT_EQ(box->text(), QLatin1String(row.shown)) << "the box shows another value";
            Type(box, QLatin1String(row.typed));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        wincheck::ExpectFitsWorkArea(d);
        qft::Shot(d, "GRP_UT10_captions");
        QTest::mouseClick(qft::Child<QPushButton>(d, "CMD_OK"), Qt::LeftButton);
    });
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(name, "mid");
    EXPECT_FLOAT_EQ(h, 1.5f);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_FLOAT_EQ(r, 90);
}
