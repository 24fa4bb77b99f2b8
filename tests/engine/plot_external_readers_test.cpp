// Our plot files opened by readers that are not ours: hp2xx for HP-GL at levels 1 and 2, ezdxf's strict
// reader and audit for DXF, LibreCAD's dxf2pdf and pdftoppm for a rendered DXF page. The test script installs
// all of them; a missing program is a failure, not a skip.
#include "plot_test_support.h"
#include "outside_tools.h"

#include "plot/DetailPlotPrimitives.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Project.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>

using namespace plot;

namespace {

using outside::RunProgram;
using outside::ToolRun;
using outside::InkShare;
using outside::RenderedDxfInkShare;

// Share of pixels that are not near white.

class PlotReaders : public PlotTest {
protected:
    // A sheet with the frame (pen 4), a solid square in pen 3, a dashed diagonal in pen 7 and two texts.
    void MakeFixture()
    {
        sheets::records::SheetItemRecord square = Polyline({{3, 3}, {12, 3}, {12, 12}, {3, 12}, {3, 3}}, 3, 0.5f, 1);
        sheets::records::SheetItemRecord diagonal = Polyline({{3, 3}, {25, 18}}, 7, 0.25f, 2);
        MakeSheet({square, diagonal, Text("AB", 14, 4, 1), Text("CD", 14, 8, 9)}, {2, 7, 9}, "Sheet1", 0);
        // Row 2 draws the frame in pen 4.
        drawing::AttributeTable t{};
        sheets::GeneralValues g{};
        int16_t nf = 1;
        std::string n = "Sheet1";
        sheets::ReadDrawAttributes(state::Project.Path, n, nf, t, g);
        t[2][2] = 4;
        ASSERT_TRUE(sheets::SaveDrawAttributes(state::Project.Path, n, t, g));
    }
    std::string PlotHpglFile(int level, std::vector<std::string>* messages = nullptr)
    {
        shell::PlotterConfig cfg;
        cfg.setDefaults();
        int16_t ok = 0;
        shell::ReadPlotterConfig(state::Program.GeneralDirName, cfg, ok);
        cfg.PageTableA[12][1] = static_cast<float>(level);
        EXPECT_TRUE(WritePlotterConfig(state::Program.Path + "/GENERAL", cfg));
        ScriptedPlotUi ui;
        ui.picks = {1, 5};
        const std::string name = "L" + std::to_string(level) + ".PLT";
        ui.texts = {name};
        int kind = PlotHpgl;
        EXPECT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        if (messages) *messages = ui.messages;
        return state::Project.Path + "/" + name;
    }
    std::string PlotDxfFile(int textMode = 1)
    {
        ScriptedPlotUi ui;
        ui.picks = {1, textMode};
        int kind = PlotDxf;
        EXPECT_TRUE(PlotSheet(sheets::InputMode::Draw, kind, ui).plotted);
        return state::Project.Path + "/Sheet1.DXF";
    }
};

} // namespace

TEST_F(PlotReaders, HpglAtBothLevelsReadsWithoutUnexpectedEventsAndWithThePensWritten)
{
    MakeFixture();
    for (int level : {1, 2}) {
        const std::string file = PlotHpglFile(level);
        const QString png = QString::fromStdString(state::Project.Path + "/hp" + std::to_string(level) + ".png");
        const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QRegularExpression("Unexpected event\\(s\\):\\s+0\\b"))) << r.out.toStdString();
        // hp2xx does not know HP-GL/2's BP (begin plot) and ignores that one command at level 2.
        const QRegularExpressionMatch ignored = QRegularExpression("HPGL command\\(s\\) ignored:\\s+(\\d+)").match(r.out);
        ASSERT_TRUE(ignored.hasMatch()) << r.out.toStdString();
        EXPECT_LE(ignored.captured(1).toInt(), level == 1 ? 0 : 1) << r.out.toStdString();
        const QRegularExpressionMatch m = QRegularExpression("Pens used:([ 0-9]*)").match(r.out);
        ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
        QStringList pens = m.captured(1).split(' ', Qt::SkipEmptyParts);
        pens.sort();
        EXPECT_EQ(pens, (QStringList{"3", "4", "7"})) << "level " << level;
        EXPECT_GT(InkShare(QImage(png)), 0.001) << "level " << level;
    }
}

TEST_F(PlotReaders, DxfPassesEzdxfStrictReadingAndAuditWithTheEntitiesWritten)
{
    MakeFixture();
    const std::string file = PlotDxfFile();
    const ToolRun r = outside::EzdxfAuditAndCounts(QString::fromStdString(file));
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    const std::string out = r.out.toStdString();
    EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
    PlotContext names;
    std::array<std::string, 51> prompts;
    for (int row = 2; row <= 46; ++row) prompts[row] = shell::LoadFormPrompts("GRPPLTR", row + 124, 1)[1];
    FillDxfLayerNames(names, prompts);
    const std::string frame = names.DxfLayerNames[2], images = names.DxfLayerNames[9], texts = names.DxfLayerNames[7];
    // Debian's python3 carries the python3-ezdxf package.
    // The frame and the two image items are one polyline each (the square is one stroke), two texts.
    EXPECT_NE(out.find("count " + frame + " POLYLINE 1"), std::string::npos) << out;
    EXPECT_NE(out.find("count " + images + " POLYLINE 2"), std::string::npos) << out;
    EXPECT_NE(out.find("count " + texts + "_T TEXT 2"), std::string::npos) << out;
    for (const std::string& l : {frame, frame + "_T", images, texts + "_T"})
        EXPECT_NE(out.find(" " + l), std::string::npos) << l << "\n" << out;
    for (const char* lt : {"CONTINUOUS", "DOT", "DASHED", "CENTER", "HIDDEN", "PHANTOM"})
        EXPECT_NE(out.find(lt), std::string::npos) << lt;
    EXPECT_NE(out.find("QEZFONT"), std::string::npos) << out;
    EXPECT_NE(out.find("ROMANS"), std::string::npos) << out;
}

TEST_F(PlotReaders, DxfRenderedByLibreCadIsNotBlank)
{
    MakeFixture();
    const std::string file = PlotDxfFile();
    EXPECT_GT(RenderedDxfInkShare(QString::fromStdString(file), QString::fromStdString(state::Project.Path)), 0.0005);
}

// A bar dot is a filled circle. In DXF LibreCAD shows it as a filled disc: rendered, twelve filled dots carry many
// times the ink of the same twelve circles hollow (a ring's thin line only), and ezdxf reads both without an error.
TEST_F(PlotReaders, DxfFilledDotsShowFilledInLibreCadAndPassEzdxf)
{
    auto plotDots = [](bool filled, const std::string& name) {
        PlotContext c;
        c.PlotKind = PlotDxf;
        c.PlotScale = 1;
        c.DeviceUnitsPerCm = 1;
        c.PlotWindow = {0, 0, 200, 150};
        c.DxfUnitDivisor = 1;
        FillDxfLineTypeNames(c);
        std::array<std::string, 51> layers;
        for (int r = 2; r <= 46; ++r) layers[static_cast<std::size_t>(r)] = "L" + std::to_string(r);
        FillDxfLayerNames(c, layers);
        c.PlotAttributeRow = 9;
        c.PlotPen = 7;
        c.PlotLineType = 1;
        PlotDevice d(c);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) PlotCircle(d, 20.0f + 40 * i, 20.0f + 40 * j, 15, 0.1f, filled ? 1 : 0);
        const std::string path = state::Project.Path + "/" + name + ".dxf";
        std::ofstream out(path, std::ios::binary);
        out << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" << d.dxfEntities() << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        return path;
    };
    const std::string filled = plotDots(true, "filled"), hollow = plotDots(false, "hollow");
    const QString folder = QString::fromStdString(state::Project.Path);
    QDir().mkpath(folder + "/f");
    QDir().mkpath(folder + "/h");
    const double filledInk = RenderedDxfInkShare(QString::fromStdString(filled), folder + "/f");
    const double hollowInk = RenderedDxfInkShare(QString::fromStdString(hollow), folder + "/h");
    ASSERT_GT(hollowInk, 0);
    EXPECT_GT(filledInk, 4 * hollowInk) << filledInk << " against " << hollowInk;

    const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors), "solids", len(doc.modelspace().query("SOLID")))
)PY";
    const ToolRun r = RunProgram("/usr/bin/python3", {"-c", script, QString::fromStdString(filled)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression("errors 0 solids [1-9]"))) << r.out.toStdString();
}

TEST_F(PlotReaders, HpglLevelOneTakesPensAboveTheEightOfThePlotterOnItsPensAndSaysSo)
{
    // Pens 9, 12 and 16 on a level-1 plotter of eight pens become 1, 4 and 8; HP-GL/2 keeps them.
    MakeSheet({Polyline({{3, 3}, {12, 3}}, 9), Polyline({{3, 6}, {12, 6}}, 12), Polyline({{3, 9}, {12, 9}}, 16),
               Polyline({{3, 12}, {12, 12}}, 3)},
              {9}, "Sheet1", 0);
    const std::string notice = shell::LoadFormPrompts("GRPPLTR", 536, 1)[1];
    ASSERT_FALSE(platform::Trim(notice).empty());
    for (int level : {1, 2}) {
        std::vector<std::string> messages;
        const std::string file = PlotHpglFile(level, &messages);
        const QString png = QString::fromStdString(state::Project.Path + "/pens" + std::to_string(level) + ".png");
        const ToolRun r = RunProgram("hp2xx", {"-m", "png", "-f", png, QString::fromStdString(file)});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        const QRegularExpressionMatch m = QRegularExpression("Pens used:([ 0-9]*)").match(r.out);
        ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
        QStringList pens = m.captured(1).split(' ', Qt::SkipEmptyParts);
        std::sort(pens.begin(), pens.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        if (level == 1) {
            EXPECT_FALSE(r.out.contains("Illegal pen number")) << r.out.toStdString();
            EXPECT_EQ(pens, (QStringList{"1", "3", "4", "8"})) << r.out.toStdString();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], notice + " 8");
        } else {
            EXPECT_NE(ReadAll(file).find("SP 16 "), std::string::npos);
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(PlotReaders, DxfSignsReadAsDxfCodesAndNoPolylineRepeatsAVertex)
{
    // The bar sign, degree and plus-minus in texts; a dot and a polyline that gives a point twice.
    MakeSheet({Polyline({{3, 3}, {12, 3}, {12, 3}, {12, 12}, {3, 12}, {3, 3}}, 3), Polyline({{20, 15}, {20, 15}}, 3),
               Polyline({{3, 3}, {25, 18}}, 7, 0.25f, 2), Text("3\xb5" "12", 14, 4, 1), Text("45\xb0 \xb1" "2", 14, 8, 9)},
              {2, 7, 9}, "Sheet1", 0);
    const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for e in doc.modelspace():
    if e.dxftype() == "TEXT":
        plain = e.plain_text()
        print("text", e.dxf.text, "diameter" if "\u00d8" in plain else "", "degree" if "\u00b0" in plain else "",
              "plusminus" if "\u00b1" in plain else "", "micro" if "\u00b5" in plain else "")
    elif e.dxftype() == "POLYLINE":
        pts = [tuple(v.dxf.location)[:2] for v in e.vertices]
        print("polyline", len(pts), "zero", sum(1 for a, b in zip(pts, pts[1:]) if a == b))
)PY";
    for (int mode : {1, 2}) {
        const std::string file = PlotDxfFile(mode);
        const ToolRun r = RunProgram("/usr/bin/python3", {"-c", script, QString::fromStdString(file)});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        const std::string out = r.out.toStdString();
        EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
        EXPECT_NE(out.find("text 3%%c12 diameter"), std::string::npos) << out;
        EXPECT_NE(out.find("text 45%%d %%p2  degree plusminus"), std::string::npos) << out;
        EXPECT_EQ(out.find("micro"), std::string::npos) << out;
        // The frame, the outline, the dot (one vertex) and the diagonal; none with a zero-length segment.
        int polylines = 0;
        for (const QString& l : r.out.split('\n'))
            if (l.startsWith("polyline")) {
                ++polylines;
                EXPECT_TRUE(l.endsWith("zero 0")) << l.toStdString();
            }
        EXPECT_EQ(polylines, 4) << out;
        EXPECT_NE(out.find("polyline 5 zero 0"), std::string::npos) << out;
        EXPECT_NE(out.find("polyline 1 zero 0"), std::string::npos) << out;
    }
}
