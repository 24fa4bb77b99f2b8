// The result pictures of a beam, drawn through the recording surface from tables the engine computes for beams
// worked by hand: stations under the beam, label texts and anchors, the reaction strip, the rib's dead/live
// split, the envelope rules as small synthetic envelopes, the guards, and that drawing changes no file.
#include "beams_fixture.h"

#include "beams/CaseFiles.h"
#include "beams/Diagrams.h"
#include "drawing/RecordingSurface.h"

#include <cmath>
#include <fstream>
#include <iterator>

using namespace beamtest;
using drawing::RecordingSurface;
using Op = RecordingSurface::Op;

namespace {

// Nominal metrics of the recording surface for the diagrams' Courier New 8.25: em = 11 px, 5.5 px a character,
// 13.75 px a line.
constexpr double Em = 8.25 * 96 / 72;
constexpr double CharW = 0.5 * Em;
constexpr double H = 1.25 * Em;

struct Label {
    std::string text;
    double x, y;
    platform::Color colour;
    double angle;
    double size;
};

std::vector<Label> Labels(const RecordingSurface& s, bool rotated)
{
    std::vector<Label> out;
    for (const auto& c : s.calls())
        if (c.op == Op::Text && (c.font.angleDegrees != 0) == rotated)
            out.push_back({c.text, c.points[0].x, c.points[0].y, c.pen.color, c.font.angleDegrees, c.font.sizePoints});
    return out;
}

std::vector<std::string> Texts(const std::vector<Label>& labels)
{
    std::vector<std::string> t;
    for (const auto& l : labels) t.push_back(l.text);
    return t;
}

const Label* Find(const std::vector<Label>& labels, const std::string& text, int nth = 1)
{
    for (const auto& l : labels)
        if (l.text == text && --nth == 0) return &l;
    return nullptr;
}

std::vector<RecordingSurface::Call> Lines(const RecordingSurface& s, platform::Color colour)
{
    std::vector<RecordingSurface::Call> out;
    for (const auto& c : s.calls())
        if (c.op == Op::Polyline && c.pen.color == colour) out.push_back(c);
    return out;
}

constexpr platform::Color Black = platform::RGB(0, 0, 0), DarkBlue = platform::RGB(0, 0, 128), LightBlue = platform::RGB(0, 0, 255),
                    Magenta = platform::RGB(128, 0, 128), DarkCyan = platform::RGB(0, 128, 128), DarkRed = platform::RGB(128, 0, 0),
                    DarkGreen = platform::RGB(0, 128, 0);

// The editor's normal view: world 0..2500 x 0..300 on a picture of 1000 x 300 pixels, 2.5 cm a pixel.
beams::EditorView NormalView()
{
    beams::EditorView v;
    v.WorldLength = 2500;
    v.setFullWindow();
    v.setNormal(1000, 300);
    return v;
}

// Picture y of a value in a diagram whose window runs from lo to hi over a picture `height` high.
double PictureY(double v, double lo, double hi, double height) { return height - (v - lo) * height / (hi - lo); }

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

class BeamDiagrams : public BeamProject {
protected:
    beams::EditorView view = NormalView();
    RecordingSurface mom, shr, strip, defl;
    // Pixel x of a beam x (cm from the first joint) in the structure picture: joints start at x = 100.
    static double StructureX(double x) { return (100 + x) / 2.5; }
};

TEST_F(BeamDiagrams, TwoSpansUnderUniformLoadShearsAndReactionStrip)
{
    // Two spans of 420 cm on three hinged supports, w = 20 kg/cm: end shears 3wL/8 = 3150, 5wL/8 = 5250 either
    // side of the middle support; zero shear at 3L/8 = 157.5 and 262.5 cm; reactions 3.15, 10.5, 3.15 t.
    BeamRecord b = MakeBeam({420, 420});
    AddUniform(b, 1, 20);
    AddUniform(b, 2, 20);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const BeamRecord r = stored();
    beams::DrawCaseShearDiagram(view, r, engine.shearTable(), {&shr, 70}, {&strip, 25});

    // Window: values -5250..5250, margin 0.3 of 10500 each way, 70 pixels high.
    auto Y = [](double v) { return PictureY(v, -5250 - 3150, 5250 + 3150, 70); };
    const auto labels = Labels(shr, false);
    EXPECT_EQ(Texts(labels), (std::vector<std::string>{"3.15", "-5.25", "5.25", "-3.15"}));
    ASSERT_EQ(labels.size(), 4u);
    // The first station's shear at its top-left corner, not centred.
    EXPECT_NEAR(labels[0].x, StructureX(0), 1e-3);
    EXPECT_NEAR(labels[0].y, Y(3150), 1e-3);
    // End of span 1 (x = 420) centred under the middle joint as the structure picture shows it; its line ends
    // below the picture's bottom, so it stands on the bottom instead.
    EXPECT_NEAR(labels[1].x + 5 * CharW / 2, StructureX(420), 1e-3);
    EXPECT_GT(Y(-5250) + H, 70);
    EXPECT_NEAR(labels[1].y, 70 - H, 1e-3);
    // Over the second station of span 2 (x = 425, shear 5250 - 20 * 5), held at the picture's top.
    EXPECT_NEAR(labels[2].x + 4 * CharW / 2, StructureX(425), 1e-3);
    EXPECT_LT(Y(5150) - H, 0);
    EXPECT_NEAR(labels[2].y, 0, 1e-3);
    EXPECT_NEAR(labels[3].x + 5 * CharW / 2, StructureX(840), 1e-3);

    // Zero crossings at the first station past them, upright and untrimmed.
    const auto upright = Labels(shr, true);
    ASSERT_EQ(Texts(upright), (std::vector<std::string>{" 160", " 265"}));
    EXPECT_NEAR(upright[0].x, StructureX(160) - H / 2, 1e-3);
    EXPECT_NEAR(upright[0].y, Y(0) - H / 3, 1e-3);
    EXPECT_EQ(upright[0].angle, 90);
    EXPECT_EQ(upright[0].colour, DarkBlue);

    // The reaction strip: right shear less left shear at every joint, at y = 10.
    const auto reactions = Labels(strip, false);
    EXPECT_EQ(Texts(reactions), (std::vector<std::string>{"3.15", "10.5", "3.15"}));
    for (const auto& l : reactions) EXPECT_EQ(l.y, 10);
    // Centred by the untrimmed text (its leading blank counts).
    EXPECT_NEAR(reactions[1].x, StructureX(420) - 5 * CharW / 2, 1e-3);
    const auto base = Lines(strip, DarkBlue);
    ASSERT_GE(base.size(), 1u);
    EXPECT_NEAR(base[0].points[0].y, 25.0 / 3, 1e-6);
    EXPECT_NEAR(base[0].points[1].x, StructureX(840), 1e-3);

    // The view is given back to the structure picture.
    EXPECT_EQ(view.ViewLeft, 0);
    EXPECT_EQ(view.ViewRight, 1000);
    EXPECT_EQ(view.ViewBottom, 300);
    EXPECT_FLOAT_EQ(view.ViewScaleX, 2.5f);
    EXPECT_FLOAT_EQ(view.BeamXToScreen(520), 208);
}

TEST_F(BeamDiagrams, TwoSpansMomentsLieUnderTheBeam)
{
    // Same beam as above: support moment wL²/8 = 441000 kg.cm (label -4.41), largest sagging moment
    // 9wL²/128 = 248062.5 at 3L/8 = 157.5; the stations at 155 and 160 both carry 248000 (label 2.48).
    const double w = 20, L = 420;
    BeamRecord b = MakeBeam({420, 420});
    AddUniform(b, 1, 20);
    AddUniform(b, 2, 20);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const auto& t = engine.momentTable();
    beams::DrawCaseMomentDiagram(view, stored(), t, {&mom, 75});
    double ymin = 0, ymax = 0;
    for (int j = 1; j <= t.count(); ++j) ymin = std::min<double>(ymin, t.at(j, 2)), ymax = std::max<double>(ymax, t.at(j, 2));
    EXPECT_NEAR(ymax, w * L * L / 8, 20);
    const double spread = std::abs(ymin) + ymax;
    auto Y = [&](double v) { return PictureY(v, ymin - 0.3 * spread, ymax + 0.3 * spread, 75); };

    const auto labels = Labels(mom, false);
    // Joint labels (the middle joint twice), peaks, and the span numbers 1 and 2.
    EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0", "2.48", "-4.41", "1", "-4.41", "2.48", "2", "0"}));
    const Label* one = Find(labels, "1");
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->x, StructureX(L / 2), 1e-3);
    EXPECT_NEAR(one->y, Y(ymax) - H, 1e-3);
    EXPECT_EQ(one->colour, LightBlue);
    EXPECT_NEAR(Find(labels, "2")->x, StructureX(L + L / 2), 1e-3);
    // The support moment is drawn above the base line, its label one line over the curve's point.
    const Label* support = Find(labels, "-4.41");
    EXPECT_NEAR(support->x + 5 * CharW / 2, StructureX(L), 1e-3);
    EXPECT_NEAR(support->y, Y(ymax) - H, 0.05);
    // The peak: a black vertical from the base line to the curve at the peak station, the label at its foot.
    int peak = 0;
    for (int j = 1; j <= t.count() && !peak; ++j)
        if (t.at(j, 3) == 1 && t.at(j, 6) != 1) peak = j;
    ASSERT_GT(peak, 0);
    EXPECT_TRUE(t.at(peak, 7) == 155 || t.at(peak, 7) == 160) << t.at(peak, 7);
    const Label* sag = Find(labels, "2.48");
    EXPECT_NEAR(sag->x + 4 * CharW / 2, StructureX(t.at(peak, 1)), 1e-3);
    EXPECT_NEAR(sag->y, Y(t.at(peak, 2)), 1e-3);
    bool vertical = false;
    for (const auto& c : Lines(mom, Black))
        vertical = vertical || (std::abs(c.points[0].x - StructureX(t.at(peak, 1))) < 1e-3 &&
                                std::abs(c.points[0].y - Y(0)) < 1e-3 && std::abs(c.points[1].y - Y(t.at(peak, 2))) < 1e-3);
    EXPECT_TRUE(vertical);
    // Position labels: the peak's, and the zero points of the sagging moment (3L/4 = 315 and L/4 = 105).
    const auto upright = Labels(mom, true);
    ASSERT_EQ(upright.size(), 4u);
    EXPECT_EQ(upright[0].text, " " + std::to_string(int(t.at(peak, 7))));
    EXPECT_EQ(upright[1].text, " 315");
    EXPECT_EQ(upright[2].text, " 105");
    EXPECT_TRUE(upright[3].text == " 260" || upright[3].text == " 265") << upright[3].text;   // 5L/8 = 262.5
    EXPECT_NEAR(upright[1].x, StructureX(315) - H / 2, 1e-3);
    // The magenta curve runs through every station; its first point lies under the first joint.
    const auto curve = Lines(mom, Magenta);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(static_cast<int>(curve[1].points.size()), t.count());
    EXPECT_NEAR(curve[1].points.front().x, StructureX(0), 1e-3);
    EXPECT_NEAR(curve[1].points.back().x, StructureX(840), 1e-3);
}

TEST_F(BeamDiagrams, SimpleSpanWithPointLoad)
{
    // 600 cm simply supported, P = 6000 kg at 200 cm: M = P a b / L = 800000 kg.cm (8 t.m) under the load;
    // reactions 4000 and 2000 kg.
    BeamRecord b = MakeBeam({600});
    AddPoint(b, 1, 1, 6000, 200);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const BeamRecord r = stored();
    beams::DrawCaseMomentDiagram(view, r, engine.momentTable(), {&mom, 75});
    // One span: margin 0.5; values -800000..0 give a window of -1200000..400000: base line at y 18.75, the
    // peak at y 56.25.
    const auto labels = Labels(mom, false);
    EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0", "8", "1", "0"}));
    const Label* peak = Find(labels, "8");
    EXPECT_NEAR(peak->x + CharW / 2, StructureX(200), 1e-3);
    EXPECT_NEAR(peak->y, 56.25, 1e-3);
    // The span number over the first quarter of the only span, one line above value 0 (the largest).
    const Label* one = Find(labels, "1");
    EXPECT_NEAR(one->x, StructureX(150), 1e-3);
    EXPECT_NEAR(one->y, 18.75 - H, 1e-3);
    const auto base = Lines(mom, DarkBlue);
    ASSERT_EQ(base.size(), 1u);
    EXPECT_NEAR(base[0].points[0].y, 18.75, 1e-3);
    EXPECT_EQ(Texts(Labels(mom, true)), (std::vector<std::string>{" 200"}));

    beams::DrawCaseShearDiagram(view, r, engine.shearTable(), {&shr, 70}, {&strip, 25});
    EXPECT_EQ(Texts(Labels(strip, false)), (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(Texts(Labels(shr, false)), (std::vector<std::string>{"4", "-2"}));
}

TEST_F(BeamDiagrams, CantileverMomentsShearsAndTipDeflection)
{
    // Cantilever of 300 cm fixed at joint 1, w = 10 kg/cm: wL²/2 = 450000 kg.cm hogging at the support (label
    // -4.5), shear wL = 3000 (label 3), tip deflection wL⁴/(8EI) = 0.9 (I = 25 x 60³ / 12), shown as .9.
    BeamRecord b = MakeBeam({300});
    b.SupportFixity(1) = structure::FixityFixed;
    b.JointKind(2) = structure::JointFree;
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const BeamRecord r = stored();
    beams::DrawCaseMomentDiagram(view, r, engine.momentTable(), {&mom, 75});
    const auto m = Labels(mom, false);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front().text, "-4.5");
    EXPECT_EQ(m.back().text, "0");
    beams::DrawCaseShearDiagram(view, r, engine.shearTable(), {&shr, 70}, {&strip, 25});
    EXPECT_EQ(Labels(shr, false).front().text, "3");
    EXPECT_EQ(Texts(Labels(strip, false)), (std::vector<std::string>{"3", "0"}));

    const double I = 25.0 * 60 * 60 * 60 / 12, tip = 10 * std::pow(300.0, 4) / (8 * 25000.0 * I);
    ASSERT_NEAR(tip, 0.9, 1e-9);
    const auto& d = engine.deflectionTable();
    beams::DrawCaseDeflectionDiagram(view, r, d, {&defl, 60});
    // The peak is the free end's joint station: only the joint marks and labels, no upright position label.
    EXPECT_EQ(Texts(Labels(defl, false)), (std::vector<std::string>{"0", ".9"}));
    EXPECT_TRUE(Labels(defl, true).empty());
    // The deflection curve has no end verticals; the joint mark at the tip goes from the base line down.
    auto Y = [](double v) { return PictureY(v, -0.9 - 0.45, 0.45, 60); };
    const auto marks = Lines(defl, Black);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0].points[0].x, StructureX(300), 1e-3);
    EXPECT_NEAR(marks[0].points[0].y, Y(0), 1e-3);
    EXPECT_NEAR(marks[0].points[1].y, Y(-tip), 1e-3);
    EXPECT_EQ(Lines(defl, Magenta).size(), 1u);
}

TEST_F(BeamDiagrams, LabelRounding)
{
    struct Case {
        double v;
        const char* text;
    } forces[] = {{12.34567, "12.34"}, {-5, "-5"}, {1.236, "1.23"}, {-1.234, "-1.24"}, {0.45, ".45"},
                  {-8.12345, "-8.13"}, {-0.04, "-.04"}, {0, "0"}};
    for (const Case& c : forces) EXPECT_EQ(beams::ForceLabel(c.v), c.text) << c.v;
    Case deflections[] = {{-3.456, "-3.46"}, {-1.234, "-1.23"}, {0.5, ".5"}, {0, "0"}, {1.0051, "1.01"}, {1.0049, "1"}};
    for (const Case& c : deflections) EXPECT_EQ(beams::DeflectionLabel(c.v), c.text) << c.v;
}

namespace {

// A synthetic shear table of one span from x = 0 to `length` every 5 cm with shear f(x); span markers as the
// engine writes them (first and last station of the span, the minimum at the last station).
beams::StationTable OneSpanShears(double length, double v0, double v1)
{
    beams::StationTable t;
    const int n = static_cast<int>(length / 5) + 1;
    for (int j = 1; j <= n; ++j) {
        const double x = 5.0 * (j - 1);
        std::array<float, 8> row{};
        row[0] = static_cast<float>(x);
        row[1] = static_cast<float>(v0 + (v1 - v0) * x / length);
        row[2] = j == n ? 1.0f : 0.0f;
        row[4] = 1;
        row[5] = (j == 1 || j == n) ? 1.0f : 0.0f;
        row[6] = static_cast<float>(x);
        t.rows.push_back(row);
    }
    return t;
}

} // namespace

TEST_F(BeamDiagrams, ReactionsAfterTheCasesSplitForRibs)
{
    // A rib of one span: the shown case gives 30 t at both joints, the dead-load case 14 t; with fd = 1.4 and
    // fl = 1.6 each joint shows 10 (dead, dark green, y 4) and 10 (live, dark red, y 12). In a font of 6 points
    // (lines of 10 px, 4 px a character) the two rows, 8 px apart, would overlap by 2 px: in a strip 25 high
    // the live-load row goes down to 14; in one 22 high it can go no lower than 12 (a line from the bottom) and
    // the dead-load row goes up the 2 px still missing; in one 20 high the rows fill it, at 0 and 10.
    BeamRecord r = MakeBeam({400});
    r.Kind = 2;
    r.Settings.DeadLoadFactor[1] = 1.4f;
    r.Settings.LiveLoadFactor[1] = 1.6f;
    r.CaseSupportShears(1, 2) = 14000;
    r.CaseSupportShears(2, 1) = -14000;
    const beams::StationTable t = OneSpanShears(400, 30000, -30000);
    const double charW = 4;
    struct Rows {
        float height;
        double deadY, liveY;
    };
    for (const Rows& c : {Rows{25, 4, 14}, Rows{22, 2, 12}, Rows{20, 0, 10}}) {
        SCOPED_TRACE(c.height);
        strip.reset();
        EXPECT_EQ(beams::DrawCaseReactions(view, r, t, {&strip, c.height, {"Courier New", 6}}, 70), 26);
        const auto labels = Labels(strip, false);
        ASSERT_EQ(Texts(labels), (std::vector<std::string>{"10", "L.L", "10", "D.L", "10", "10"}));
        const double minus = charW;   // width of "-"
        EXPECT_NEAR(labels[0].x, StructureX(0) + minus, 1e-3);
        EXPECT_EQ(labels[0].y, c.liveY);
        EXPECT_EQ(labels[0].colour, DarkRed);
        EXPECT_EQ(labels[1].x, 0);
        EXPECT_EQ(labels[1].y, c.liveY);
        EXPECT_NEAR(labels[2].x, StructureX(0) + minus, 1e-3);
        EXPECT_EQ(labels[2].y, c.deadY);
        EXPECT_EQ(labels[2].colour, DarkGreen);
        EXPECT_EQ(labels[3].colour, DarkGreen);
        EXPECT_EQ(labels[3].y, c.deadY);
        // Joint 2: both centred on its station by the untrimmed text " 10".
        EXPECT_NEAR(labels[4].x, StructureX(400) - 3 * charW / 2, 1e-3);
        EXPECT_EQ(labels[4].colour, DarkRed);
        EXPECT_EQ(labels[4].y, c.liveY);
        EXPECT_EQ(labels[5].y, c.deadY);
        // Base line at an eighth of the height, ticks from 4 to 6.
        const auto base = Lines(strip, DarkBlue);
        ASSERT_EQ(base.size(), 2u);
        EXPECT_NEAR(base[0].points[0].y, c.height / 8.0, 1e-6);
        EXPECT_EQ(base[1].points[0].y, 4);
        EXPECT_EQ(base[1].points[1].y, 6);
    }

    // A beam (kind 1) shows the totals only, at y = 10, as the case's strip of the shear diagram does.
    struct Case {
        int kind;
        float fd, fl;
        int caption;
    } cases[] = {{1, 1.4f, 1.6f, 24}, {2, 0, 1.6f, 24}, {3, 1.4f, 0, 24}};
    for (const Case& c : cases) {
        strip.reset();
        r.Kind = static_cast<int16_t>(c.kind);
        r.Settings.DeadLoadFactor[1] = c.fd;
        r.Settings.LiveLoadFactor[1] = c.fl;
        EXPECT_EQ(beams::DrawCaseReactions(view, r, t, {&strip, 25}, 70), c.caption) << c.kind;
        const auto totals = Labels(strip, false);
        EXPECT_EQ(Texts(totals), (std::vector<std::string>{"30", "30"})) << c.kind;
        for (const auto& l : totals) EXPECT_EQ(l.y, 10);
    }
    RecordingSurface caseStrip;
    beams::DrawCaseShearDiagram(view, r, t, {&shr, 70}, {&caseStrip, 25});
    EXPECT_EQ(Texts(Labels(caseStrip, false)), (std::vector<std::string>{"30", "30"}));
}

TEST_F(BeamDiagrams, UpliftIsSubtractedInTheStrip)
{
    // Three spans of 400 cm, only span 1 loaded with 10 kg/cm: the third support is pulled down by wL/10 = 400
    // kg and shows -.4; the last carries wL/60 = 66.7 kg (.06).
    BeamRecord b = MakeBeam({400, 400, 400});
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    beams::DrawCaseShearDiagram(view, stored(), engine.shearTable(), {&shr, 70}, {&strip, 25});
    const auto t = Texts(Labels(strip, false));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], beams::ForceLabel(10 * 400 * (0.5 - 1.0 / 15) / 1000));
    EXPECT_EQ(t[1], "2.6");
    EXPECT_EQ(t[2], "-.4");
    EXPECT_EQ(t[3], ".06");
}

TEST_F(BeamDiagrams, MomentEnvelopeRules)
{
    // Two spans of 20 cm, stations every 5 cm; columns: x, lower (sagging), peak, zero, span, span end, local x,
    // upper (hogging).
    BeamRecord r = MakeBeam({20, 20});
    const std::vector<std::array<float, 8>> rows = {
        {0, 0, 0, 0, 1, 1, 0, 0},             // 1  M7 at the first station: label only
        {5, -100000, 0, 1, 1, 0, 5, 0},       // 2  a sagging zone ending at station 2: no M4
        {10, -523456, 1, 0, 1, 0, 10, 50000}, // 3  peak: M3, M5 (5.24), M6 (.5, dark cyan)
        {15, 0, 0, 1, 1, 0, 15, 0},           // 4  M4
        {20, 0, 0, 0, 1, 1, 20, 321789},      // 5  M7 (-3.21)
        {20, 0, 0, 0, 2, 1, 0, 321789},       // 6  M1 (span 1), M7 again at the same x
        {25, 0, 0, 1, 2, 0, 5, 0},            // 7  M4; M8 stores only
        {30, -200000, 1, 0, 2, 0, 10, 0},     // 8  peak: M3, M5 (2); no M6 (upper 0)
        {35, 0, 0, 0, 2, 0, 15, 0},           // 9
        {40, 0, 0, 0, 2, 1, 20, 0},           // 10 M2 (span 2), M7 (0)
    };
    beams::StationTable a;
    a.rows = rows;
    // The full view of the 40-cm beam on a picture 90 px high, so that its labels have room to stand where the
    // rules put them.
    view.FitWorldToStructure(r);
    auto StructureX = [&](double x) { return view.BeamXToScreen(static_cast<float>(100 + x)); };
    beams::DrawMomentEnvelope(view, r, a, {&mom, 90});
    const auto labels = Labels(mom, false);
    EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0", "5.24", ".5", "-3.21", "1", "-3.21", "2", "2", "0"}));
    EXPECT_EQ(Texts(Labels(mom, true)), (std::vector<std::string>{" 10", " 15", " 5", " 10"}));
    // Window: values -523456..321789 over columns 2 and 8, margin 0.3.
    const double lo = -523456, hi = 321789, spread = -lo + hi;
    auto Y = [&](double v) { return PictureY(v, lo - 0.3 * spread, hi + 0.3 * spread, 90); };
    const Label* sag = Find(labels, "5.24");
    EXPECT_NEAR(sag->x, StructureX(10) - 4 * CharW / 2, 1e-3);
    EXPECT_NEAR(sag->y, Y(lo), 1e-3);
    const Label* hog = Find(labels, ".5");
    EXPECT_EQ(hog->colour, DarkCyan);
    EXPECT_EQ(hog->size, 8);
    EXPECT_NEAR(hog->y, Y(0), 1e-3);
    const Label* support = Find(labels, "-3.21");
    EXPECT_NEAR(support->y, Y(hi) - H, 1e-3);
    const Label* spanOne = Find(labels, "1");
    EXPECT_EQ(spanOne->colour, LightBlue);
    EXPECT_NEAR(spanOne->x, StructureX(10), 1e-3);   // the middle of span 1
    EXPECT_NEAR(spanOne->y, Y(hi) - H, 1e-3);
    // Verticals: black at the sagging peaks and at the span ends except the first station; dark cyan at the
    // hogging value of a peak.
    EXPECT_EQ(Lines(mom, Black).size(), 2u + 3u);
    ASSERT_EQ(Lines(mom, DarkCyan).size(), 1u);
    EXPECT_NEAR(Lines(mom, DarkCyan)[0].points[1].y, Y(50000), 1e-3);
    // Two olive curves, upper first; no magenta.
    const auto olive = Lines(mom, platform::RGB(128, 128, 0));
    ASSERT_EQ(olive.size(), 2u);
    EXPECT_NEAR(olive[0].points[4].y, Y(321789), 1e-3);
    EXPECT_TRUE(Lines(mom, Magenta).empty());
}

TEST_F(BeamDiagrams, ShearEnvelopeRules)
{
    BeamRecord r = MakeBeam({20, 20});
    const std::vector<std::array<float, 8>> rows = {
        {0, 0, 0, 0, 1, 1, 0, 12345},       // 1  first label 12.34 (not centred); S1
        {5, 0, 0, 0, 1, 0, 5, 8000},        // 2
        {10, -3000, 0, 1, 1, 0, 10, 2000},  // 3  S3
        {15, -6000, 0, 0, 1, 0, 15, 0},     // 4  S6 (upper zero next to 2000)
        {20, -12345, 1, 0, 1, 1, 20, 0},    // 5  S5 (-12.35)
        {20, 0, 0, 0, 2, 1, 0, 9000},       // 6  S4 (9), the station right of the support
        {25, 0, 0, 0, 2, 0, 5, 5000},       // 7
        {30, -1000, 0, 0, 2, 0, 10, 0},     // 8  S6
        {35, -6000, 1, 0, 2, 0, 15, 0},     // 9  S5 (-6)
        {40, -7000, 0, 1, 2, 1, 20, 0},     // 10 S2; S3 not at the last row
    };
    beams::StationTable a;
    a.rows = rows;
    // The full view of the 40-cm beam, so that its labels have room to stand where the rules put them.
    view.FitWorldToStructure(r);
    auto StructureX = [&](double x) { return view.BeamXToScreen(static_cast<float>(100 + x)); };
    beams::DrawShearEnvelope(view, r, a, {&shr, 70});
    const auto labels = Labels(shr, false);
    EXPECT_EQ(Texts(labels), (std::vector<std::string>{"12.34", "-12.35", "9", "-6"}));
    EXPECT_EQ(Texts(Labels(shr, true)), (std::vector<std::string>{" 10", " 15", " 10"}));
    const double lo = -12345, hi = 12345, spread = -lo + hi;
    auto Y = [&](double v) { return PictureY(v, lo - 0.3 * spread, hi + 0.3 * spread, 70); };
    EXPECT_NEAR(labels[0].x, StructureX(0), 1e-3);
    EXPECT_NEAR(labels[0].y, Y(12345), 1e-3);
    EXPECT_NEAR(labels[2].x, StructureX(20) - CharW / 2, 1e-3);
    EXPECT_NEAR(labels[2].y, Y(9000) - H, 1e-3);
    // Its line would end below the picture's bottom: it stands on the bottom.
    EXPECT_GT(Y(-12345) + H, 70);
    EXPECT_NEAR(labels[1].y, 70 - H, 1e-3);
    // Magenta: the first station's vertical to the upper envelope and the last station's; the lower
    // envelope's first point.
    const auto magenta = Lines(shr, Magenta);
    ASSERT_EQ(magenta.size(), 2u);
    EXPECT_NEAR(magenta[0].points[1].y, Y(12345), 1e-3);
    EXPECT_NEAR(magenta[1].points[0].x, StructureX(40), 1e-3);
}

TEST_F(BeamDiagrams, EnvelopeExtremes)
{
    beams::StationTable a;
    const auto none = beams::GetEnvelopeExtremes(0, a);
    EXPECT_FLOAT_EQ(none.minX, 1.701412e20f);
    EXPECT_FLOAT_EQ(none.maxV, -1.701e20f);
    a.rows = {{0, -5, 0, 0, 1, 1, 0, 3}, {10, -2, 0, 0, 1, 1, 10, 9}};
    const auto e = beams::GetEnvelopeExtremes(2, a);
    EXPECT_EQ(e.minX, 0);
    EXPECT_EQ(e.maxX, 10);
    EXPECT_EQ(e.minV, -5);
    EXPECT_EQ(e.maxV, 9);
}

TEST_F(BeamDiagrams, DegenerateTablesDrawOnlyTheBaseLine)
{
    BeamRecord r = MakeBeam({400, 400});
    beams::StationTable zero = OneSpanShears(800, 0, 0);
    struct Case {
        const char* what;
        beams::StationTable t;
        float height;
    } cases[] = {
        {"all values zero", zero, 75},
        {"one station", beams::StationTable{{{{0, 5000, 1, 0, 1, 1, 0, 0}}}}, 75},
        {"no station", beams::StationTable{}, 75},
        {"a picture of no height", OneSpanShears(800, 3000, -3000), 0},
    };
    for (const Case& c : cases) {
        mom.reset();
        beams::DrawCaseMomentDiagram(view, r, c.t, {&mom, c.height});
        const auto drawn = mom.drawCalls();
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_EQ(drawn[0].pen.color, DarkBlue) << c.what;
        for (const auto& p : drawn[0].points) {
            EXPECT_TRUE(std::isfinite(p.x)) << c.what;
            EXPECT_TRUE(std::isfinite(p.y)) << c.what;
        }
        EXPECT_EQ(view.ViewRight, 1000) << c.what;
    }
    // All zero: the window runs from -m to 1 + m, so the base line lies m / (1 + 2m) of the height above the
    // bottom (m = 0.3 for two spans).
    mom.reset();
    beams::DrawCaseMomentDiagram(view, r, zero, {&mom, 75});
    EXPECT_NEAR(mom.drawCalls()[0].points[0].y, 75 - 75 * 0.3 / 1.6, 1e-4);

    // A beam without joints: the picture keeps what it shows and the view is not touched.
    r.JointCount = 0;
    mom.reset();
    view.ViewLeft = 17;
    beams::DrawCaseMomentDiagram(view, r, zero, {&mom, 75});
    beams::DrawMomentEnvelope(view, r, zero, {&mom, 75});
    EXPECT_TRUE(mom.calls().empty());
    EXPECT_EQ(view.ViewLeft, 17);
}

TEST_F(BeamDiagrams, DepthMessageOnlyThroughTheHookAndByLoadMode)
{
    // 500 cm simply supported with a depth of 30 cm where 31.25 is needed.
    BeamRecord b = MakeBeam({500}, 25, 30);
    AddUniform(b, 1, 1);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    ASSERT_EQ(messages.size(), 1u);
    BeamRecord r = stored();
    std::vector<std::string> shown;
    auto hook = [&](const std::string& t) { shown.push_back(t); };
    beams::DrawCaseDeflectionDiagram(view, r, engine.deflectionTable(), {&defl, 60}, hook);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], messages[0]);
    // Dead and live apart: the case diagram does not check, the chosen-case diagram does.
    r.LoadMode = 2;
    shown.clear();
    beams::DrawCaseDeflectionDiagram(view, r, engine.deflectionTable(), {&defl, 60}, hook);
    EXPECT_TRUE(shown.empty());
    beams::DrawChosenDeflectionDiagram(view, r, engine.deflectionTable(), {&defl, 60}, hook);
    EXPECT_EQ(shown.size(), 1u);
    // The beam's settings switch the message off.
    r.Settings.CheckMinThickness = {0, 0, 0};
    shown.clear();
    beams::DrawChosenDeflectionDiagram(view, r, engine.deflectionTable(), {&defl, 60}, hook);
    EXPECT_TRUE(shown.empty());
}

TEST_F(BeamDiagrams, DrawingChangesNoRecordAndNoCaseFile)
{
    // A dead/live beam leaves its case files; drawing every picture from them writes nothing.
    BeamRecord b = MakeBeam({400, 400});
    b.LoadMode = 3;
    b.Kind = 2;
    for (int s : {1, 2}) {
        AddUniform(b, s, 10, structure::LoadDead);
        b.SpanLoads(s, structure::SlotUniform, structure::LoadLive) = 5;
    }
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const std::vector<std::string> files = {"BEAMS.1", "LdCases.dat", "CasesT1.dat", "CasesT2.dat", "CasesT3.dat"};
    platform::CloseAll();
    std::vector<std::string> before;
    for (const auto& f : files) before.push_back(FileBytes(folder.file(f)));
    const BeamRecord r = BeamRecord::decode([&] {
        const int no = platform::FreeFile();
        platform::OpenRandom(no, folder.file("BEAMS.1"), structure::BeamRecordLength);
        platform::Record rec = platform::GetRecord(no, 1);
        platform::Close(no);
        return rec;
    }());
    const std::string p = folder.path();
    using beams::CaseFile;
    const auto m1 = beams::ReadCaseCurve(p, CaseFile::Moments, 1).table();
    const auto s1 = beams::ReadCaseCurve(p, CaseFile::Shears, 1).table();
    const auto s5 = beams::ReadCaseCurve(p, CaseFile::Shears, 5).table();
    const auto d5 = beams::ReadCaseCurve(p, CaseFile::Deflections, 5).table();
    const auto m3 = beams::ReadCaseCurve(p, CaseFile::Moments, 3).table();
    beams::DrawMomentEnvelope(view, r, m1, {&mom, 75});
    beams::DrawShearEnvelope(view, r, s1, {&shr, 70});
    beams::DrawCaseReactions(view, r, s5, {&strip, 25}, 70);
    beams::DrawChosenDeflectionDiagram(view, r, d5, {&defl, 60});
    beams::DrawChosenMomentDiagram(view, r, m3, {&mom, 75});
    beams::DrawCaseShearDiagram(view, r, s5, {&shr, 70}, {&strip, 25});
    EXPECT_FALSE(mom.drawCalls().empty());
    EXPECT_FALSE(Labels(strip, false).empty());
    for (std::size_t k = 0; k < files.size(); ++k) EXPECT_EQ(FileBytes(folder.file(files[k])), before[k]) << files[k];
}

TEST_F(BeamDiagrams, EnvelopesOfADeadLivePatternRun)
{
    // Two spans of 400 cm, D = 10, L = 5 kg/cm, factors 1.4 and 1.7, envelope (load mode 3). The support moment
    // of the full load wF = 22.5 kg/cm is 2 wF L² / 16 = 450000 kg.cm (-4.5 at the support, twice: once for
    // each span end); the largest shear right of the middle support is wF L / 2 + Mb / L = 5625 kg (5.62).
    const double L = 400, D = 10, wD = 1.4 * D, wF = 1.4 * D + 1.7 * 5;
    BeamRecord b = MakeBeam({400, 400});
    b.LoadMode = 3;
    for (int s : {1, 2}) {
        AddUniform(b, s, 10, structure::LoadDead);
        b.SpanLoads(s, structure::SlotUniform, structure::LoadLive) = 5;
    }
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const BeamRecord r = stored();
    const auto m1 = beams::ReadCaseCurve(folder.path(), beams::CaseFile::Moments, 1).table();
    const auto s1 = beams::ReadCaseCurve(folder.path(), beams::CaseFile::Shears, 1).table();
    beams::DrawMomentEnvelope(view, r, m1, {&mom, 75});
    beams::DrawShearEnvelope(view, r, s1, {&shr, 70});

    const auto labels = Labels(mom, false);
    const Label* first = Find(labels, "-4.5");
    const Label* second = Find(labels, "-4.5", 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->x, second->x);
    EXPECT_NEAR(first->x + 4 * CharW / 2, StructureX(L), 1e-3);
    // The sagging peak of span 1: the worst of the dead load alone, span 1 alone with the full load, and both.
    auto Mb = [&](double w1, double w2) { return (w1 + w2) * L * L / 16; };
    auto sagging = [&](double w1, double w2) {
        const double R1 = w1 * L / 2 - Mb(w1, w2) / L;
        double m = 0;
        for (double x = 0; x <= L; x += 5) m = std::min(m, -(R1 * x - w1 * x * x / 2));
        return m;
    };
    const double peak = std::min({sagging(wD, wD), sagging(wF, D), sagging(wF, wF)});
    std::string expected = beams::ForceLabel(peak / 100000);
    ASSERT_EQ(expected.front(), '-');
    EXPECT_NE(Find(labels, expected.substr(1)), nullptr) << expected;
    // Span numbers over the middles of the spans.
    EXPECT_NEAR(Find(labels, "1")->x, StructureX(L / 2), 1e-3);
    EXPECT_NEAR(Find(labels, "2")->x, StructureX(L + L / 2), 1e-3);

    const auto shears = Labels(shr, false);
    const Label* right = Find(shears, "5.62");
    ASSERT_NE(right, nullptr) << ::testing::PrintToString(Texts(shears));
    EXPECT_NEAR(right->x + 4 * CharW / 2, StructureX(L), 1e-3);
}
