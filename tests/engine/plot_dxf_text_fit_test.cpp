// DXF texts that a reader draws as wide as we do. A reader seldom holds our font and writes our TEXT entities in
// one of its own, often wider, so that a figure ran into the label after it. Each text is written fitted (72 = 5)
// between its start and the point where our own font ends it; ezdxf reads that without an error and LibreCAD
// draws the text ending there.
#include "fonts_test_support.h"
#include "outside_tools.h"

#include "drawing/MeasuringSurface.h"
#include "plot/PlotDevice.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using drawing::Extents;

using namespace plot;

namespace {

class DxfTextFit : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        ASSERT_TRUE(drawing::fonts::LoadVectorFonts());
    }
};

PlotContext Context(float plotScale)
{
    PlotContext c;
    c.PlotKind = PlotDxf;
    c.PlotScale = plotScale;
    c.DeviceUnitsPerCm = plotScale;
    c.DxfUnitDivisor = 1;
    c.PlotWindow = {-1e6f, -1e6f, 1e6f, 1e6f};
    FillDxfLineTypeNames(c);
    std::array<std::string, 51> layers;
    for (int r = 2; r <= 46; ++r) layers[static_cast<std::size_t>(r)] = "L" + std::to_string(r);
    FillDxfLayerNames(c, layers);
    c.PlotAttributeRow = 20;
    c.PlotPen = 3;
    return c;
}

// The box of a text's strokes as our font draws it from (0, 0), unturned (sheet cm).
Extents OwnInk(const std::string& text, float height, float width, int16_t slot)
{
    Extents ink;
    drawing::MeasuringSurface surface(&ink);
    std::string font;
    drawing::fonts::DrawShxText(text, 0, 0, font, height, width, 0, 0, 1, 0, slot, 0.1f, &surface, false, false);
    return ink;
}

// The group values of the first TEXT entity of a file's entities, by group code.
std::map<int, std::string> FirstText(const std::string& entities)
{
    std::map<int, std::string> g;
    std::istringstream in(entities);
    std::string code, value;
    bool inText = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int c = std::stoi(code);
        if (c == 0) {
            if (inText) break;
            inText = value == "TEXT";
            continue;
        }
        if (inText) g[c] = value;
    }
    return g;
}

PlotTextRequest Request(const std::string& text, float x, float y, float height, float width, float angle, int16_t slot)
{
    PlotTextRequest t;
    t.text = text;
    t.x = x;
    t.y = y;
    t.height = height;
    t.width = width;
    t.angle = angle;
    t.fontSlot = slot;
    return t;
}

} // namespace

// The second point stands where our font ends the text, along the text's angle: past the last stroke by less than
// one character's width, in device units (the sheet's cm times the plot scale).
TEST_F(DxfTextFit, ATextIsFittedToEndWhereOurFontEndsIt)
{
    const std::string text = "@17 L=151";
    const float h = 0.25f, w = 0.2f, scale = 400;
    const Extents ink = OwnInk(text, h, w, 1);
    ASSERT_FALSE(ink.isEmpty());
    for (float angle : {0.0f, 90.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        PlotContext c = Context(scale);
        PlotDevice d(c);
        d.DxfText(Request(text, 1000, 2000, h, w, angle, 1));
        const std::map<int, std::string> g = FirstText(d.dxfEntities());
        ASSERT_EQ(g.count(72), 1u) << d.dxfEntities();
        EXPECT_EQ(std::stoi(g.at(72)), 5);
        EXPECT_EQ(g.count(73), 0u);   // on the base line
        EXPECT_EQ(std::stod(g.at(10)), 1000);
        EXPECT_EQ(std::stod(g.at(20)), 2000);
        const double dx = std::stod(g.at(11)) - 1000, dy = std::stod(g.at(21)) - 2000;
        const double a = angle * 3.14159265358979 / 180.0;
        const double along = dx * std::cos(a) + dy * std::sin(a), across = -dx * std::sin(a) + dy * std::cos(a);
        EXPECT_NEAR(across, 0, 1e-2);
        EXPECT_GE(along, ink.xmax * scale - 1e-2);
        EXPECT_LE(along, (ink.xmax + w) * scale);
        EXPECT_EQ(g.at(1), text);
        EXPECT_EQ(std::stod(g.at(40)), h * scale);
    }
    // A right-to-left text runs to the left of its point: written as before, unfitted.
    PlotContext c = Context(scale);
    PlotDevice d(c);
    d.DxfText(Request("\xe0\xe1", 1000, 2000, h, w, 0, 2));
    EXPECT_EQ(FirstText(d.dxfEntities()).count(72), 0u) << d.dxfEntities();
}

// Read by the readers: ezdxf's strict reader and audit find no error and see a fitted text between our points;
// LibreCAD draws it from its start to where our font ends it. Two upright ticks below the text, at the text's
// start and at our end, give the picture's scale.
TEST_F(DxfTextFit, ReadersDrawTheTextAsWideAsWeDo)
{
    const std::string text = "@17 L=151";
    const float h = 2, w = 1.6f, x0 = 10, y0 = 10;
    PlotContext c = Context(1);
    PlotDevice d(c);
    d.DxfText(Request(text, x0, y0, h, w, 0, 1));
    const std::map<int, std::string> g = FirstText(d.dxfEntities());
    ASSERT_EQ(g.count(11), 1u);
    const float end = std::stof(g.at(11));
    ASSERT_GT(end, x0 + 4 * w);
    d.PlotPolyline(0.1f, {{x0, y0 - 6}, {x0, y0 - 3}}, 3, 1);
    d.PlotPolyline(0.1f, {{end, y0 - 6}, {end, y0 - 3}}, 3, 1);
    const QString folder = QString::fromStdString(state::Project.Path);
    const std::string path = state::Project.Path + "/fit.dxf";
    std::ofstream(path, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" << d.dxfEntities()
                                          << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

    const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for e in doc.modelspace().query("TEXT"):
    kind, p1, p2 = e.get_placement()
    print("text %s %.3f %.3f %.3f" % (kind.name, p1.x, p2.x, p2.y))
)PY";
    const outside::ToolRun r = outside::RunProgram("/usr/bin/python3", {"-c", script, QString::fromStdString(path)});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("errors 0")) << r.out.toStdString();
    char want[80];
    std::snprintf(want, sizeof want, "text FIT %.3f %.3f %.3f", x0, end, y0);
    EXPECT_TRUE(r.out.contains(want)) << r.out.toStdString() << " / " << want;

    const QString pdf = folder + "/fit.pdf";
    const outside::ToolRun l = outside::RunProgram("librecad", {"dxf2pdf", "-o", pdf, QString::fromStdString(path)}, 180000);
    ASSERT_EQ(l.code, 0) << l.out.toStdString();
    const outside::ToolRun p = outside::RunProgram("pdftoppm", {"-png", "-r", "300", "-singlefile", pdf, folder + "/fit"});
    ASSERT_EQ(p.code, 0) << p.out.toStdString();
    const QImage img(folder + "/fit.png");
    ASSERT_FALSE(img.isNull());
    // The inked columns of the rows that hold only the ticks, and of those that hold only the text.
    auto inked = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return c.red() < 200 || c.green() < 200 || c.blue() < 200;
    };
    std::vector<int> inkRows;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (inked(x, y)) {
                inkRows.push_back(y);
                break;
            }
    ASSERT_FALSE(inkRows.empty());
    // Rows from the top: the text first, then (after a gap of the 1 cm between them) the ticks.
    int gapAt = -1;
    for (std::size_t i = 1; i < inkRows.size(); ++i)
        if (inkRows[i] - inkRows[i - 1] > 2) gapAt = static_cast<int>(i);
    ASSERT_GT(gapAt, 0) << "text and ticks run together";
    auto columns = [&](int fromRow, int toRow, int& left, int& right) {
        left = img.width();
        right = -1;
        for (int y = fromRow; y <= toRow; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (inked(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
    };
    int textLeft = 0, textRight = 0, tickLeft = 0, tickRight = 0;
    columns(inkRows.front(), inkRows[static_cast<std::size_t>(gapAt) - 1], textLeft, textRight);
    columns(inkRows[static_cast<std::size_t>(gapAt)], inkRows.back(), tickLeft, tickRight);
    const double span = tickRight - tickLeft;
    ASSERT_GT(span, 150) << "the picture is too small to judge";
    // The text starts at the first tick and ends at the second, within a twentieth of its length (the reader's
    // own glyphs stand a little in from their cells).
    EXPECT_NEAR(textLeft, tickLeft, span / 20);
    EXPECT_NEAR(textRight, tickRight, span / 20);
}
