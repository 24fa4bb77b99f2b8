/*
 * Designs reinforced concrete column groups, stores the results in a file of fixed-length records
 * and writes a calculation sheet for a group. A run reads a group, tries its section, enlarges the
 * section and tries again while it is too small, then saves sheet and record. Rectangles with a
 * moment or a long length go through strain-compatibility analysis of bar layers, and other
 * accepted cases through an axial formula. Tie spacing and bar lengths come in a second pass over
 * the saved records, because they need the chosen bar diameter. The interaction diagram reuses the
 * same section analysis. Loads in the record are in ton and ton.m, while strengths are worked out
 * in kg and kg.cm.
 */
#include "columns/ColumnDesign.h"

#include "columns/ColumnFiles.h"
#include "columns/ColumnTies.h"
#include "columns/Grouping.h"

#include "beams/SheetFormat.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "quantities/SteelQuantities.h"
#include "columns/ColumnLoads.h"
#include "columns/SectionDimensions.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "shell/Prompts.h"
#include "structure/ColumnSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

using shell::LoadFormPrompts;

namespace columns {

namespace {

constexpr double Pi = 3.14159265359;
constexpr int DesignPromptStart = 1353;   // DesignPrompt(k) is line 1353 + k of GNRL
// Bounds the repeat of design and enlargement in DesignGroup, so a section that keeps growing
// without passing still ends with a message.
constexpr int MaxAttempts = 200;
constexpr int TieSpacingsLine = 1491;      // GNRL: a minimum tie spacing above the maximum
constexpr std::size_t GroupNameLength = 20;   // the group record's name field
constexpr int BadShapeLine = 1401;         // GNRL: a group's shape is none of 1..7 (the name follows)
constexpr int GroupsUnreadableLine = 1402; // GNRL: the group file cannot be read (the path follows)
// Ties of one column: more than this is no column (a kilometre at 1 mm); the count stays a whole number in range.
constexpr double MaxTieCount = 1.0e6;

enum Prompt {
    PMissingData = 1, PSlender, PNoDiameter, PCannotGrow, PNoConvergence, PUnstable, PEmptyCatalogue, PLayers,
    PUnsafeName, PSheetFailed, PSteelSmall, PSteelLarge, PTooManyPoints, PQuantitiesFailed, PNoRealRoot
};

std::string Name(const ColumnGroupRecord& g) { return platform::Trim(g.GroupName); }

// A stored b of 0 beside a positive a means a square section, so 40 by 0 is worked as 40 by 40.
float UsedB(const ColumnGroupRecord& g) { return (g.DimB == 0 && g.DimA > 0) ? g.DimA : g.DimB; }

} // namespace

std::string DesignPrompt(int k)
{
    state::PromptArray p = LoadFormPrompts("GNRL", DesignPromptStart + k, 1);
    // The text sits at index 1 of the loaded array. When that line did not load the result is
    // empty, and the callers still show the group name they append.
    return p.size() > 1 ? p[1] : std::string();
}

// The ratio of stress block depth to neutral axis depth, falling by 0.05 for each 70 kg/cm2 of fc
// above 280: fc = 350 gives 0.80. The floor of 0.65 is reached at fc = 560.
double Beta1(double fc)
{
    double b = fc <= 280 ? 0.85 : 0.85 - 0.05 * (fc - 280) / 70;
    return b < 0.65 ? 0.65 : b;
}

// Turns a layout such as "4,2,4" into one count per bar layer. Position matters, because
// MakeBarLayers places the layers in this order, so a piece that cannot be used is kept as 0
// instead of being dropped. Blank text gives an empty list, and a trailing comma adds one more
// layer.
std::vector<int> SplitBarCounts(const std::string& text)
{
    std::vector<int> out;
    std::string t = platform::Trim(text);
    if (t.empty()) return out;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = t.find(',', from);
        std::string piece = t.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        double v = platform::Val(piece);
        // The range is tested before the cast so that a huge number cannot overflow the int:
        // "4,2000,4" gives 4, 0, 4. A fraction is cut off, not rounded.
        out.push_back(v > 0 && v < 1000 ? static_cast<int>(v) : 0);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// Spreads the layers evenly between the two covers, so h, cover and the materials must be set in
// the section beforehand. With h = 60, cover = 5 and three layers the spacing is 25 and the depths
// are 5, 30 and 55. A refused layout leaves the section untouched.
bool MakeBarLayers(BarSection& s, const std::string& barCounts, double oneBarArea)
{
    std::vector<int> counts = SplitBarCounts(barCounts);
    const int n = static_cast<int>(counts.size());
    // Two layers are the least that define a spacing, since n - 1 is the divisor below. The upper
    // bound keeps the writes inside the fixed arrays of the section.
    if (n < 2 || n > MaxBarLayers) return false;
    s.n = n;
    const double spacing = (s.h - 2 * s.cover) / (n - 1);
    for (int i = 0; i < n; ++i) {
        s.y[std::size_t(i)] = s.cover + i * spacing;
        s.A[std::size_t(i)] = counts[std::size_t(i)] * oneBarArea;
    }
    return true;
}

// Finds the stress in each layer from a straight strain line that is 0.003 at the compression face
// and zero at depth c. Compression is positive. The sums are the axial force and the moment about
// mid-depth, ready to be added to the concrete's share. c must not be 0, as it is a divisor.
SteelForces CalcSteelForces(const BarSection& s, double c)
{
    SteelForces f;
    for (int i = 0; i < s.n; ++i) {
        const std::size_t k = std::size_t(i);
        // With c = 30 a layer at depth 5 has strain 0.003 * 25 / 30 = 0.0025 in compression, and a
        // layer at 55 has -0.0025 in tension. The limits that follow hold the stress at yield in
        // either direction.
        double fs = (c - s.y[k]) * 0.003 / c * s.Es;
        if (fs > s.fy) fs = s.fy;
        else if (fs < -s.fy) fs = -s.fy;
        // The callers count the concrete block over its gross area, so a compressed bar gives back
        // the 0.85 fc of the concrete it displaces. This comes after the yield limit, which makes
        // fy - 0.85 fc the largest compressive contribution.
        if (fs > 0) fs -= 0.85 * s.fc;
        f.fs[k] = fs;
        f.SumF += fs * s.A[k];
        f.SumM += fs * s.A[k] * (s.h / 2 - s.y[k]);
    }
    return f;
}

// The state where the concrete crushes just as the far steel yields. It is the starting depth of
// the eccentricity search, and its eccentricity eb divides sections ruled by tension from those
// ruled by compression.
BalancedPoint CalcBalancedPoint(const BarSection& s)
{
    BalancedPoint p;
    // For fy = 4200 this is 6100 / 10300 = 0.592 of the effective depth, so d = 55 gives cb of
    // about 32.6 cm.
    p.cb = 6100.0 / (6100.0 + s.fy) * s.d();
    SteelForces f = CalcSteelForces(s, p.cb);
    p.ab = s.beta1() * p.cb;
    p.Pnb = 0.85 * s.fc * s.b * p.ab + f.SumF;
    p.Mnb = 0.85 * s.fc * s.b * p.ab * (s.h - p.ab) / 2 + f.SumM;
    p.eb = p.Pnb != 0 ? p.Mnb / p.Pnb : 0;
    return p;
}

// Strength without a moment. Steel is counted at fy - 0.85 fc because the concrete term covers the
// whole b * h, including the area the bars occupy.
double CalcPlainAxialStrength(double fc, double fy, double b, double h, double As)
{
    return (fy - 0.85 * fc) * As + 0.85 * fc * b * h;
}

// Bending strength at zero axial load, from the first and last layers alone; layers between them
// are ignored. Force balance and the strain line together give a quadratic for the stress in the
// first layer. Mn0 is left as it was when the result is false.
bool CalcPureBendingStrength(const BarSection& s, double& Mn0)
{
    if (s.n < 2 || s.fy <= 0) return false;
    const double A1 = s.A[0], An = s.A[std::size_t(s.n - 1)];
    const double y1 = s.y[0], yn = s.y[std::size_t(s.n - 1)];
    if (A1 <= 0 || s.b <= 0 || s.fc <= 0) return false;
    // With x = fs1 / fy the balance reads x^2 - 2Kx + Q = 0, so K is half the sum of the roots and
    // Q is their product.
    const double K = (An / A1 + 6100 / s.fy) / 2;
    const double Q = (An / A1 - s.beta1() * 0.85 * s.fc * s.b * y1 / (s.fy * A1)) * 6100 / s.fy;
    const double disc = K * K - Q;
    if (disc < 0) return false;
    // The smaller root is the physical one: the larger puts fs1 above 6100, which would need a
    // negative neutral axis depth.
    double fs1 = s.fy * (K - std::sqrt(disc));
    if (fs1 > s.fy) fs1 = s.fy;
    // Ap is the part of the far steel that the compressed bars balance. T is the remainder, also
    // an area in cm2 despite its name, and the concrete block of depth a balances it.
    const double Ap = fs1 * A1 / s.fy;
    const double Cs = s.fy * Ap;
    const double T = An - Ap;
    const double a = s.fy * T / (0.85 * s.fc * s.b);
    // Moment as two couples: concrete against the remaining tension steel with lever yn - a/2, and
    // steel against steel with lever yn - y1.
    Mn0 = s.fy * T * (yn - a / 2) + (yn - y1) * Cs;
    return true;
}

// Walks the neutral axis away from the balanced depth in steps of h / N until Mn / Pn meets the
// target eccentricity. When a whole walk finds no match, the tolerance is widened and the walk
// starts again from cb. Mode 1 takes phi from the applied load Pu in ton, and mode 2 from the
// strength found. Without convergence the result stays at its defaults, so callers must test
// converged before using the strengths.
EccentricityPoint AnalyseAtEccentricity(int mode, const BarSection& s, const BalancedPoint& bp, double Pu,
                                        double eTarget, SearchTuning& tuning)
{
    EccentricityPoint r;
    const double entryTolerance = tuning.IterationTolerance;
    // A step count of 1 or less falls back to 100, which for h = 60 moves the axis 0.6 cm at a
    // time.
    const int N = tuning.IterationSteps > 1 ? tuning.IterationSteps : 100;
    double tol = tuning.IterationTolerance;
    // The relative error below divides by eTarget, so a zero target, meaning pure axial load, must
    // be handled by the caller and comes back here as not converged.
    if (eTarget == 0 || s.h <= 0) return r;
    const double beta = s.beta1();
    while (tol <= MaxSearchTolerance + 1e-12 && !r.converged) {
        double eRun = eTarget;
        double c = bp.cb;
        for (int k = 1; k <= N - 1; ++k) {
            // A larger eccentricity than the balanced one needs a shallower compression zone, so c
            // shrinks; a smaller one makes it grow. The first step goes by the target, later ones
            // by the eccentricity just computed.
            if (eRun >= bp.eb) c -= s.h / N;
            else c += s.h / N;
            if (c <= 0) break;   // the neutral axis cannot leave the section's face
            const double a = beta * c;
            SteelForces f = CalcSteelForces(s, c);
            const double Pn = 0.85 * s.fc * s.b * a + f.SumF;
            const double Mn = 0.85 * s.fc * s.b * a * (s.h - a) / 2 + f.SumM;
            if (Pn == 0) break;
            const double e = Mn / Pn;
            // The error is relative: with a tolerance of 0.01 a target of 20 cm accepts
            // eccentricities between 19.8 and 20.2.
            const double F = (e - eTarget) / eTarget;
            if (std::fabs(F) < tol) {
                r.converged = true;
                r.Pn = Pn;
                r.Mn = Mn;
                r.e = e;
                break;
            }
            eRun = e;
        }
        // Widens by 0.005 and cuts to three decimals, so 0.01 becomes 0.015 and then 0.02. The
        // 1e-9 keeps a product such as 14.9999999999 from being cut down to 14.
        if (!r.converged) tol = std::floor((tol + 0.005) * 1000 + 1e-9) / 1000;
    }
    tuning.IterationTolerance = entryTolerance;
    if (!r.converged) return r;
    // phi falls in a straight line from 0.9 at zero axial load to 0.7 at this limit, so a load of
    // half the limit gives 0.8.
    const double lim = std::min(0.7 * bp.Pnb, 0.1 * s.fc * s.b * s.h);
    double phi = mode == 1 ? 0.9 - 0.2 * (Pu * 1000) / lim : 0.9 - 0.2 * (0.7 * r.Pn) / lim;
    // Written as a negated comparison so that a NaN, from zero load over a zero limit, also ends
    // at 0.7.
    if (!(phi >= 0.7)) phi = 0.7;
    r.phi = phi;
    r.phiPn = phi * r.Pn;
    r.phiMn = phi * r.Mn;
    return r;
}

namespace {

struct Nominal {
    double Pn = 0, Mn = 0;
};
// Nominal strengths in kg and kg.cm for one neutral axis depth, by the same sums as the search
// loop. c must be above 0, because the steel strains divide by it.
Nominal NominalAt(const BarSection& s, double c)
{
    const double a = s.beta1() * c;
    const SteelForces f = CalcSteelForces(s, c);
    return {0.85 * s.fc * s.b * a + f.SumF, 0.85 * s.fc * s.b * a * (s.h - a) / 2 + f.SumM};
}

} // namespace

// Design strength along the line of constant eccentricity eT, with the axial part held at cap
// (kg). It first finds the point where that cap, or full compression, starts to rule. A line that
// reaches this flat top is answered directly, and the others go to the stepwise search.
EccentricityPoint DesignStrengthAtEccentricity(const BarSection& s, const BalancedPoint& bp, double Pu, double eT,
                                               double cap, SearchTuning& tuning)
{
    EccentricityPoint r;
    // The limit below needs a positive eccentricity and real dimensions. Other input goes straight
    // to the search, which reports a zero eccentricity or a zero depth as not converged.
    if (!(eT > 0) || s.h <= 0 || s.fc <= 0 || s.b <= 0) return AnalyseAtEccentricity(1, s, bp, Pu, eT, tuning);
    const double lim = std::min(0.7 * bp.Pnb, 0.1 * s.fc * s.b * s.h);
    double phi = 0.9 - 0.2 * (Pu * 1000) / lim;   // mode 1: phi follows the load alone
    if (!(phi >= 0.7)) phi = 0.7;
    // The axial limit: where phi Pn reaches the cap on the way to the full depth in compression, or that depth.
    const int N = tuning.IterationSteps > 1 ? tuning.IterationSteps : 100;
    // At this depth the stress block covers the whole section: beta1 = 0.85 and h = 60 give 70.6
    // cm.
    const double cTop = s.h / s.beta1();
    double cLimit = cTop, limit = phi * NominalAt(s, cTop).Pn;
    if (limit > cap) {
        // Bisection for the depth where phi Pn meets the cap. lo stays below the cap and hi at or
        // above it, so hi is the depth kept. phi does not change with c here, so it can stay
        // outside the loop.
        double lo = s.h / N, hi = cTop;
        // If the shallowest depth tried already reaches the cap, both ends coincide and the loop
        // is skipped.
        if (!(phi * NominalAt(s, lo).Pn < cap)) hi = lo;
        for (int k = 0; k < 200 && hi - lo > 1e-9 * s.h; ++k) {
            const double mid = (lo + hi) / 2;
            (phi * NominalAt(s, mid).Pn < cap ? lo : hi) = mid;
        }
        cLimit = hi;
        limit = cap;
    }
    const Nominal atLimit = NominalAt(s, cLimit);
    // A target no larger than the eccentricity at the limit point meets the flat top before the
    // curve. The axial strength is then the limit itself and the moment follows from eT: 100000 kg
    // at 5 cm gives 500000 kg.cm, or 5 ton.m.
    if (atLimit.Pn > 0 && eT <= atLimit.Mn / atLimit.Pn && limit > 0) {
        r.converged = true;
        r.phi = phi;
        r.phiPn = limit;
        r.phiMn = limit * eT;
        r.Pn = limit / phi;
        r.Mn = r.Pn * eT;
        r.e = eT;
        return r;
    }
    r = AnalyseAtEccentricity(1, s, bp, Pu, eT, tuning);
    if (r.converged && r.phiPn > cap && r.phiPn > 0) {
        // A point found just short of the target may lie above the cap: hold it there along its ray.
        const double k = std::max(cap, 0.0) / r.phiPn;
        r.phiPn *= k;
        r.phiMn *= k;
    }
    return r;
}

// ---- calculation sheet text ----

std::string SheetText::N(double v) { return platform::Str(static_cast<float>(v)) + " "; }
std::string SheetText::F(double v) { return beams::FormatNo(static_cast<float>(v), "###.## "); }

// Steel areas to the hundredth of a cm2: a sum of bar areas in single precision (8.999999) reads as 9.00.
static std::string SteelAreaText(double v) { return SheetText::F(std::round(v * 100.0) / 100.0); }

// Moves to a column counted from 1, so tab(3) leaves two blanks. If the open line has already
// passed the column, it is closed and a new one is started: after 12 characters, tab(10) begins
// the next line with nine blanks.
SheetText& SheetText::tab(int column)
{
    const std::size_t want = column > 1 ? std::size_t(column - 1) : 0;
    if (open_ && cur_.size() > want) end();
    if (cur_.size() < want) cur_.append(want - cur_.size(), ' ');
    open_ = true;
    return *this;
}

SheetText& SheetText::text(const std::string& t)
{
    cur_ += t;
    open_ = true;
    return *this;
}

SheetText& SheetText::num(double v) { return text(N(v)); }
SheetText& SheetText::fmt(double v) { return text(F(v)); }

// Closes the current line even when it is empty, which then stands as a blank line.
SheetText& SheetText::end()
{
    lines_.push_back(cur_);
    cur_.clear();
    open_ = false;
    return *this;
}

// Writes one complete line from column 3. An unfinished line longer than two characters is closed
// first, while one holding just two blanks is continued.
SheetText& SheetText::line(std::initializer_list<std::string> items)
{
    tab(3);
    for (const std::string& s : items) cur_ += s;
    return end();
}

std::string SheetText::str() const
{
    std::string out;
    for (const std::string& l : lines_) out += l + "\r\n";
    // A line not yet closed is added without a line break, so text in progress is not lost.
    if (open_) out += cur_;
    return out;
}

std::string ShapeTypeText(int shape)
{
    switch (shape) {
    case 1: return "Rectangle";
    case 2: return "Circle";
    case 3: return "Tee";
    case 4: return "L";
    // Shapes outside 1 to 4 have no label here, and the sheet then shows an empty type.
    default: return "";
    }
}

namespace {

void WriteShapeLines(const ColumnGroupRecord& g, SheetText& sh)
{
    static const char* labels[] = {"a = ", "b = ", "c = ", "d = ", "e = "};
    const int s = g.shape();
    // The shape indexes the table of dimension counts, so a value outside 1 to 7 prints no
    // dimensions instead of reading past the table.
    int m = (s >= 1 && s <= 7) ? SectionDimCounts[std::size_t(s)] : 0;
    sh.line({"Type: ", ShapeTypeText(s)});
    for (int k = 1; k <= m; ++k) {
        float v = g.dim(k);
        // The sheet shows the width used in the calculation, so a square stored with b = 0 prints
        // b equal to a.
        if (k == 2 && s == 1) v = UsedB(g);
        sh.line({labels[k - 1], SheetText::N(v), " cm"});
    }
}

// The settings hold phi as a percentage, so 70 becomes 0.7.
float Phi(const structure::ColumnSettingsRecord& st, int s) { return structure::UsedPhi(st, s) / 100.0f; }

} // namespace

// Adds 5 cm to dimension a, leaving b as it is. The change is made on a copy and taken over only
// if the area really rises, so a refused growth leaves the record unchanged and a caller does not
// repeat the design on an equal section.
bool GrowSection(ColumnGroupRecord& g)
{
    const int s = g.shape();
    if (g.DimA + 5 > MaxGrownDimension) return false;
    ColumnGroupRecord t = g;
    t.DimA += 5;
    // With a = 60, c = 20 and e = 20 the tee becomes a = 65 and c = 22.5, and 2 * 22.5 + 20 is
    // still 65.
    if (s == 3) t.DimC += 2.5f;                   // a tee keeps a = 2c + e
    float a0 = 0, m0 = 0, a1 = 0, m1 = 0;
    GetSectionAreaAndMinDim(int16_t(s), g.DimA, g.DimB, g.DimC, g.DimD, g.DimE, a0, m0);
    GetSectionAreaAndMinDim(int16_t(s), t.DimA, t.DimB, t.DimC, t.DimD, t.DimE, a1, m1);
    if (!(a1 > a0)) return false;
    g.DimA = t.DimA;
    g.DimC = t.DimC;
    return true;
}

namespace {

// Asks for a larger section; a section that cannot grow stops the group with a message.
void Enlarge(ColumnGroupRecord& g, DesignState& st, DesignContext& ctx)
{
    if (GrowSection(g)) {
        // This flag, not DesignResult, is what makes DesignGroup run another attempt.
        st.EnlargeSection = 1;
        return;
    }
    st.EnlargeSection = 0;
    st.DesignResult = 1;
    ctx.tell(DesignPrompt(PCannotGrow) + " " + Name(g));
}

// Picks a catalogue diameter for nb bars that must supply area As, starting from d0. Outputs are
// cleared first, and an index still 0 afterwards means no choice was made; a bar count of 0 ends
// the same way. The user has been told before false is returned, so callers just leave the group
// undesigned.
bool ChooseBars(ColumnGroupRecord& g, int nb, float As, float d0, DesignContext& ctx, float& Asp, float& db)
{
    if (ctx.bars.empty()) {
        ctx.tell(DesignPrompt(PEmptyCatalogue));
        return false;
    }
    int index = 0;
    Asp = 0;
    db = 0;
    if (nb > 0) beams::SelectDiameterForArea(nb, As, d0, ctx.bars, Asp, db, index);
    if (index == 0 || db <= 0) {
        ctx.tell(DesignPrompt(PNoDiameter) + " " + Name(g));
        return false;
    }
    return true;
}

} // namespace

namespace {

// The axial design's denominator k fc (1 - rho) + rho fy times psi, and its phi, as the axial design takes them.
double AxialDenominator(const ColumnGroupRecord& g, float& phi)
{
    const auto& set = g.GroupSettings;
    const int s = g.shape();
    // The clamp keeps the index inside the seven-shape settings arrays for whatever shape number
    // the record holds.
    const std::size_t si = std::size_t(std::clamp(s, 1, 7) - 1);
    phi = Phi(set, s);
    const float rhoMin = set.MinPercArea[si] / 100.0f;
    // The setting is the percentage taken away for minimum eccentricity, so 20 gives psi = 0.8.
    const float psi = 1 - set.RedFactor[si] / 100.0f;
    const float k = set.MaxConcStress;
    const double fc = set.Fc, fy = set.Fy[0];
    // Strength per cm2 of gross section before phi. With k = 0.85, fc = 250, a steel ratio of
    // 0.01, fy = 4200 and psi = 0.8 it is (210.4 + 42) * 0.8, about 201.9 kg/cm2.
    return (k * fc * (1 - rhoMin) + rhoMin * fy) * psi;
}

} // namespace

double AxialRequiredArea(const ColumnGroupRecord& g)
{
    float phi = 0;
    const double denom = AxialDenominator(g, phi);
    const double P = double(g.Pu) * 1000;
    return denom > 0 ? (P / phi) / denom : 0;
}

// The inverse of AxialRequiredArea, in kg: put the required area in and Pu * 1000 comes back. Both
// must keep sharing one denominator, or the area check and the strength cap in the bending design
// would disagree.
double AxialCapacity(const ColumnGroupRecord& g, double Ac)
{
    float phi = 0;
    const double denom = AxialDenominator(g, phi);
    return denom > 0 ? Ac * denom * phi : 0;
}

// Design for axial load at the minimum steel ratio. DesignResult starts at 1 and becomes 0 only at
// the end, so an early return leaves the group undesigned. The shape must be within 1 to 7,
// because shape - 1 indexes the settings.
void DesignAxialSection(ColumnGroupRecord& g, DesignState& st, DesignContext& ctx, SheetText& sh)
{
    st.DesignResult = 1;
    const auto& set = g.GroupSettings;
    const int s = g.shape();
    const std::size_t si = std::size_t(s - 1);
    float Ac = 0, minDim = 0;
    GetSectionAreaAndMinDim(int16_t(s), g.DimA, s == 1 ? UsedB(g) : g.DimB, g.DimC, g.DimD, g.DimE, Ac, minDim);
    const double P = double(g.Pu) * 1000;
    const float phi = Phi(set, s);
    const float rhoMin = set.MinPercArea[si] / 100.0f;
    const float psi = 1 - set.RedFactor[si] / 100.0f;
    const double Areq = AxialRequiredArea(g);
    st.EnlargeSection = 0;
    // Too small a section ends this attempt before bars are chosen. Result 2 with EnlargeSection
    // set asks for a retry on the enlarged section, and a section that cannot grow ends as result
    // 1.
    if (Ac < Areq) {
        st.DesignResult = 2;
        Enlarge(g, st, ctx);
        if (!st.EnlargeSection) st.DesignResult = 1;
        return;
    }
    sh.empty();
    sh.line({"Ast% min=", SheetText::N(rhoMin)});
    sh.line({"Strength reduction factor=", SheetText::N(phi)});
    sh.line({"Reduction factor due to min eccentricity", SheetText::N(psi)});
    sh.line({"(Pu /", SheetText::N(phi), ")=AC*(", SheetText::N(psi), " * ((.85* Fc * (1 - Ast%) +Ast% * FY!)))"});
    // The required area is cut to whole cm2 for display; the unrounded value goes into the record.
    sh.line({"Required cross section area=", SheetText::N(std::floor(float(Areq))), ">  The final cross sectional area=",
             SheetText::N(Ac)});
    sh.empty();
    sh.line({"PD=(Pu / PHI) / 1000 =", SheetText::F(P / phi / 1000), ">  Pu= ", SheetText::F(P / 1000), "ton"});
    sh.empty();
    int nb = 0;
    // A circle takes its bar count from the minimum setting. Other shapes add up their layout text
    // and fall back to the minimum when the sum is 0.
    if (s == 2) nb = set.MinbarsQnt[1];
    else {
        nb = structure::SumBarCounts(set.Bars[si]);
        if (nb == 0) nb = set.MinbarsQnt[si];
    }
    sh.line({"FINAL CROSS SECTION"});
    WriteShapeLines(g, sh);
    // The ratio applies to the area provided, not the area required, so an enlarged section also
    // gets more steel: 900 cm2 at 0.01 asks for 9 cm2.
    const float As = rhoMin * Ac;
    sh.line({"Required steel area = AST=ROW% * AC "});
    sh.line({"AST=", SheetText::N(rhoMin), "*", SheetText::N(Ac), "=", SheetText::N(As)});
    float Asp = 0, db = 0;
    if (!ChooseBars(g, nb, As, set.MinbarsDiam[si], ctx, Asp, db)) return;   // undesigned, told
    g.SteelArea = Asp;
    g.RequiredSteelArea = As;
    g.RequiredArea = static_cast<float>(Areq);
    g.MainBarDiameter = db;
    g.MainBarCount = static_cast<float>(nb);
    sh.line({"FINAL STEEL BARS "});
    sh.line({"QUANTITY=", SheetText::N(nb), " DIAMETER=", SheetText::N(db)});
    sh.empty();
    sh.line({"FINAL STEEL AREA =", SteelAreaText(Asp), "cm2"});
    // Set after the result fields are filled. SetUpDiagram relies on it: a nonzero value means the
    // stored steel area and bar diameter are design results.
    g.Designed = -1;
    st.DesignResult = 0;
}

// Design of a rectangle for Pu (ton) with Mu (ton.m). For a long column Mu is already magnified,
// and deltaB and Pc carry the magnifier and the buckling load. A short column passes 0 for both,
// which switches off the two checks that use them. Steel stays at the minimum ratio, so missing
// strength is made up by a larger section, not by more bars.
void DesignBendingSection(ColumnGroupRecord& g, float Mu, float deltaB, float Pc, DesignState& st,
                          DesignContext& ctx, SheetText& sh)
{
    st.DesignResult = 1;
    if (g.shape() != 1) return;
    const auto& set = g.GroupSettings;
    BarSection sec;
    sec.h = g.DimA;
    sec.b = UsedB(g);
    sec.cover = set.StlCover;
    sec.fc = set.Fc;
    sec.fy = set.Fy[0];
    const float Pu = g.Pu;
    float Ac = 0, minDim = 0;
    GetSectionAreaAndMinDim(1, g.DimA, float(sec.b), 0, 0, 0, Ac, minDim);
    std::vector<int> counts = SplitBarCounts(set.Bars[0]);
    int nb = 0;
    for (int c : counts) nb += c;
    const float rhoMin = set.MinPercArea[0] / 100.0f;
    const float phiS = Phi(set, 1);
    sh.line({"Ast%min=", SheetText::N(rhoMin)});
    sh.line({"Strength reduction factor=", SheetText::N(phiS)});
    const double Pnc = Pu / 0.7, Mnc = Mu / 0.7, Pneq = Pnc + 10 * Mnc;
    sh.line({"Pnc=Pu/0.7=", SheetText::F(Pnc), " ton"});
    sh.line({"Mnc=Mu/0.7=", SheetText::F(Mnc), " ton.m"});
    sh.line({"Pneq=Pnc+10*Mnc= ", SheetText::F(Pneq), " ton"});
    const float As = rhoMin * float(sec.b) * float(sec.h);
    sh.line({"h=", SheetText::N(sec.h), "d=", SheetText::N(sec.d())});
    // Refused here, before the bars are chosen, because the result of MakeBarLayers below is not
    // tested and its layer limits are the same.
    if (counts.size() < 2 || counts.size() > std::size_t(MaxBarLayers)) {
        ctx.tell(DesignPrompt(PLayers) + " " + Name(g));
        return;
    }
    if (!(Pu > 0)) {
        ctx.tell(DesignPrompt(PMissingData) + Name(g));
        return;
    }
    float Asp = 0, db = 0;
    if (!ChooseBars(g, nb, As, set.MinbarsDiam[0], ctx, Asp, db)) return;
    // The layers use the diameter just chosen, so strength is checked with the bars actually
    // provided and not with the theoretical area.
    MakeBarLayers(sec, set.Bars[0], beams::CalcBarsArea(1, db));
    const BalancedPoint bp = CalcBalancedPoint(sec);
    // Eccentricity in cm from ton.m and ton: 10 ton.m with 50 ton gives 20 cm. The check for a
    // positive Pu above protects this division.
    const double eT = 100.0 * Mu / Pu;
    // A moment never lets a section carry more axial load than the axial design grants it without one.
    const double cap = AxialCapacity(g, Ac);
    const bool axialTooSmall = Ac < AxialRequiredArea(g);
    EccentricityPoint at = DesignStrengthAtEccentricity(sec, bp, Pu, eT, cap, ctx.tuning);
    if (!at.converged) {
        ctx.tell(DesignPrompt(PNoConvergence) + " " + Name(g));
        return;
    }
    st.StrengthCheckFailed = 0;
    st.MomentCheckFailed = 0;
    st.EnlargeSection = 0;
    bool grow = false;
    // Long columns are first checked with the moment before magnification. The divisor 100000
    // turns kg.cm into ton.m, and the negated test makes a NaN strength count as failed.
    if (deltaB >= 1) {
        if (!(Mu / deltaB <= at.phiMn / 100000 && Pu * 1000.0 <= at.phiPn)) {
            st.MomentCheckFailed = 1;
            st.FailedMoment = Mu;
            st.DesignResult = 2;
            grow = true;
        }
    }
    // The full, magnified moment must also fit, and the gross area must satisfy the axial formula
    // even when the bending strength is sufficient.
    if (!(Pu * 1000.0 <= at.phiPn && Mu * 100000.0 <= at.phiMn) || axialTooSmall) {
        st.StrengthCheckFailed = 1;
        st.DesignResult = 2;
        grow = true;
    }
    // A load at or above phi Pc asks for a larger section too, here with the phi found for this
    // load. It leaves DesignResult alone, so the retry rests on EnlargeSection.
    if (Pc != 0 && Pu / (at.phi * Pc) >= 1) grow = true;
    if (grow) {
        const int code = st.DesignResult;
        Enlarge(g, st, ctx);
        if (st.EnlargeSection) st.DesignResult = code;
        return;
    }
    sh.line({"FINAL COLUMN CROSS SECTION "});
    sh.line({"Type: ", "Rectangle"});
    sh.line({"a = ", SheetText::N(sec.h), " cm"});
    sh.line({"b = ", SheetText::N(sec.b), " cm"});
    sh.line({"CROSS SECTION AREA=", SheetText::N(Ac), "cm2"});
    sh.empty();
    sh.line({"cb = (6100 / (6100 + FY)) *(A-cover)= ", SheetText::F(bp.cb), "cm"});
    sh.line({"Pnb = (0.85 * Fc * B  * ab + SUM1)=", SheetText::F(bp.Pnb / 1000), "ton  "});
    sh.line({"Mnb = (0.85 * Fc * B  * ab * (A - ab) / 2 + SUM2= ", SheetText::F(bp.Mnb / 100000), "ton.m"});
    sh.line({"eb = Mnb / Pnb=", SheetText::F(bp.eb), "cm"});
    sh.empty();
    sh.tab(3).text("PD=").fmt(at.phiPn / 1000).text(" ton").text("  MD=").fmt(at.phiMn / 100000).text(" ton.m").end();
    sh.empty();
    sh.line({"REQUIRED STEEL AREA =Ro*Area=", SteelAreaText(As), " cm2"});
    sh.line({"FINAL STEEL BARS "});
    sh.line({"QUANTITY=", SheetText::N(nb), " DIAMETER=", SheetText::N(db)});
    sh.empty();
    sh.line({"FINAL STEEL AREA =", SteelAreaText(Asp), "cm2"});
    // Strengths are stored in kg and kg.cm, although the loads in the same record are in ton and
    // ton.m.
    g.Pd = static_cast<float>(at.phiPn);
    g.Md = static_cast<float>(at.phiMn);
    g.SteelArea = Asp;
    g.RequiredSteelArea = As;
    g.RequiredArea = Ac;
    g.MainBarDiameter = db;
    g.MainBarCount = static_cast<float>(nb);
    g.Designed = -1;
    st.DesignResult = 0;
}

// Classifies a rectangle as short or long and, for a long one, works out the buckling load and the
// magnified moment. A short column returns early with its own moment, leaving the magnifier fields
// at their defaults. The caller must look at tooSlender and unstable before using Mu.
Slenderness WorkOutSlenderness(const ColumnGroupRecord& g)
{
    Slenderness r;
    const auto& set = g.GroupSettings;
    const float a = g.DimA, b = UsedB(g), L = g.Length;
    const float K = set.KFactor;
    const float Bd = structure::UsedBd(set);
    const int braced = structure::UsedBraced(set);
    const float phiS = Phi(set, 1);
    // Cm weighs the ratio of the end moments: 4 and 10 ton.m give 0.6 + 0.5 * 0.4 = 0.8, with a
    // floor of 0.4. A zero maximum moment takes 1.1, the value for equal end moments, and so
    // avoids a division by zero.
    if (g.LateralLoad == 1) r.Cm = 1.0;
    else if (g.MuxMax == 0) r.Cm = 1.1;
    else {
        r.Cm = 0.6 + 0.5 * g.MuxMin / g.MuxMax;
        if (r.Cm < 0.4) r.Cm = 0.4;
    }
    r.Ec = 15100 * std::sqrt(double(set.Fc));
    r.Ix = double(b) * a * a * a / 12;
    r.Iy = double(a) * b * b * b / 12;
    // The letters cross over: rx and Iy both depend on side b cubed or linear, while ry and Ix
    // belong to side a. That is why Pcx below is computed from EIy and Pcy from EIx.
    r.rx = 0.3 * b;
    r.ry = 0.3 * a;
    r.klrx = r.rx > 0 ? K * L / r.rx : 0;
    r.klry = r.ry > 0 ? K * L / r.ry : 0;
    r.tooSlender = r.klry > 100 || (braced == 1 && r.klrx > 100);
    if (braced == 1) {
        r.klr = r.klry;
        // End moments of 4 and 10 ton.m give a limit of 34 - 4.8 = 29.2. Without a moment the
        // ratio is undefined, and 22 is used as for an unbraced column.
        r.limit = g.MuxMax == 0 ? 22 : 34 - 12.0 * g.MuxMin / g.MuxMax;
    } else {
        r.klr = std::max(r.klrx, r.klry);
        r.limit = 22;
    }
    // Compared in single precision, so a tiny rounding difference in double precision does not
    // turn a column that sits exactly on the limit into a long one.
    r.longColumn = float(r.klr) > float(r.limit);
    r.Mu = g.MuxMax;
    if (!r.longColumn) return r;
    r.EIy = r.Ec * r.Iy / 2.5 / (1 + Bd);
    r.EIx = r.Ec * r.Ix / 2.5 / (1 + Bd);
    const double kl = double(K) * L;
    // Divided by 1000 to give ton, the unit of g.Pu in the stability test and the magnifier.
    r.Pcx = kl > 0 ? Pi * Pi * r.EIy / (kl * kl) / 1000 : 0;
    r.Pcy = kl > 0 ? Pi * Pi * r.EIx / (kl * kl) / 1000 : 0;
    r.Pc = braced == 1 ? r.Pcy : std::min(r.Pcx, r.Pcy);
    // A load at or above phi*Pc has no finite positive magnifier: the column is unstable.
    if (!(r.Pc > 0) || !(g.Pu < phiS * r.Pc) || !(g.Pu > 0)) {
        r.unstable = true;
        return r;
    }
    // With Cm = 0.8, Pu = 100 and phi Pc = 400 the magnifier is 0.8 / 0.75 = 1.07. It is not
    // allowed below 1, so slenderness cannot reduce the moment.
    r.deltaB = r.Cm / (1 - g.Pu / (phiS * r.Pc));
    if (r.deltaB < 1) r.deltaB = 1;
    r.e = 100.0 * g.MuxMax / g.Pu;
    // The least eccentricity allowed, 2.7 cm for a = 40. It gives a long column a design moment
    // even when none was entered.
    if (1.5 + 0.03 * a > r.e) r.e = 1.5 + 0.03 * a;
    r.Mu = g.Pu * r.e / 100 * r.deltaB;
    return r;
}

// One attempt at one group: checks the loads and slenderness, writes the sheet heading and sends
// the group to the bending or the axial design. DesignResult ends as 0 for designed, 1 for
// undesigned, 2 for missing loads or a section too small, and 3 for too slender. hasSheet turns
// true once those first checks pass, so a later failure still leaves a sheet to save.
void DesignGroupOnce(ColumnGroupRecord& g, DesignState& st, DesignContext& ctx, SheetText& sh, bool& hasSheet)
{
    hasSheet = false;
    st = DesignState{};
    st.DesignResult = 1;
    // Old results are cleared first so that a failed attempt does not keep them. UpdateGroupDetail
    // also depends on this, as it fills in Pd only while Pd and Md are both 0.
    g.RequiredArea = g.RequiredSteelArea = g.Pd = g.Md = 0;
    g.Designed = 0;
    const auto& set = g.GroupSettings;
    const int s = g.shape();
    const float L = g.Length;
    const float fc = set.Fc, fy = set.Fy[0];
    const int braced = structure::UsedBraced(set);
    const std::string name = Name(g);
    if (g.MuxMax == 0 && g.Pu == 0) {
        st.DesignResult = 2;
        return;
    }
    if (!(g.Pu > 0)) {   // an eccentricity needs an axial load: the load data are not complete
        st.DesignResult = 2;
        return;
    }
    Slenderness sl;
    if (s == 1) {
        sl = WorkOutSlenderness(g);
        if (sl.tooSlender) {
            ctx.tell("(K*L/r) > 100\n" + DesignPrompt(PSlender) + " " + name);
            st.DesignResult = 3;
            return;
        }
    }
    hasSheet = true;
    sh.tab(10).text("COLUMN DESIGN").end();
    sh.tab(10).text(name).end();
    sh.line({"Fc=", SheetText::N(fc), "kg/cm^2"});
    sh.line({"Fy=", SheetText::N(fy), "kg/cm^2"});
    sh.line({"Pu=", SheetText::N(g.Pu), "ton"});
    sh.line({"Steel cover", SheetText::N(set.StlCover), "cm"});
    sh.line({"Column dimension"});
    WriteShapeLines(g, sh);
    sh.line({"Column height=", SheetText::N(L), " cm"});
    sh.line({braced == 1 ? " BRACED COLUMN " : " UNBRACED COLUMN"});
    sh.tab(3);
    if (s == 1) {
        sh.line({"CALCULATIONS ....."});
        sh.line({"=================="});
        sh.line({"check (Kl/r)"});
        sh.line({"According  to  ACI code, columns classified as long if"});
        sh.line({"(KL/r)>=34-12(M2b/M1b)  for braced column"});
        sh.line({"(KL/r)>=22              for unbraced column"});
        sh.line({"rx=", SheetText::N(sl.rx), " ry=", SheetText::N(sl.ry)});
        sh.line({"kl/rx=", SheetText::N(sl.klrx), " kl/ry=", SheetText::N(sl.klry)});
        sh.line({"cm=", SheetText::N(sl.Cm), "  Bd=", SheetText::N(structure::UsedBd(set))});
        const std::string lim = braced == 1 ? SheetText::N(sl.limit) : std::string("22");
        if (sl.longColumn) {
            sh.line({"kl/r=", SheetText::N(sl.klr), ">", lim});
            sh.empty();
        } else {
            sh.line({"kl/r=", SheetText::N(sl.klr), "<=", lim});
            sh.empty();
            sh.line({"So that this column behaves as SHORT COLUMN"});
        }
    }
    // Tested before the short cases, because a long rectangle without an entered moment still
    // needs the bending design for its minimum eccentricity.
    if (sl.longColumn) {
        sh.line({"So that this column behaves as LONG COLUMN"});
        sh.empty();
        sh.line({"calculate magnification factor (delta b)"});
        sh.empty();
        sh.line({"Ec  = 15100 * Sqr(Fc)=", SheetText::N(sl.Ec), " kg/cm2"});
        if (braced != 1) {
            sh.line({"EIy = (Ec * IY / 2.5) / (1 + BdFactor!)=", SheetText::N(sl.EIy)});
            sh.line({"Pcx  = PI ^ 2 * EIy / (KFactor  * ColLen) ^ 2=", SheetText::N(sl.Pcx), "ton"});
            sh.line({"EIx = (Ec * IX / 2.5) / (1 + Bd )=", SheetText::N(sl.EIx)});
            sh.line({"Pcy  = PI ^ 2 * EIx / (KFactor! * ColLen) ^ 2=", SheetText::N(sl.Pcy), "ton"});
        } else {
            sh.line({"EIx  = (Ec * IX / 2.5) / (1 + BdFactor )=", SheetText::N(sl.EIx)});
        }
        // An unstable column ends as result 1 without asking for a larger section, so DesignGroup
        // does not retry it and the run goes on to the next group.
        if (sl.unstable) {
            ctx.tell(DesignPrompt(PUnstable) + " " + name);
            st.DesignResult = 1;
            return;
        }
        sh.line({"e = MU / Pu =", SheetText::N(sl.e), " cm"});
        sh.line({"If e < (1.5 + 0.03 * a) Then e = (1.5 + 0.03 * a)"});
        sh.line({"e=", SheetText::N(sl.e), " cm"});
        sh.line({"Pc = (3.14) ^ 2 * EI/ (K * L) ^ 2=", SheetText::F(sl.Pc), " ton"});
        sh.line({"DeltB = CmFactor  / (1 - Pu / (PHI * Pc))=", SheetText::F(sl.deltaB)});
        if (g.MuxMin != 0) sh.line({"Muxmin = Muxmin * DeltB=", SheetText::F(g.MuxMin * sl.deltaB), " ton.m"});
        sh.line({"Muxmax =Muxmax * DeltB=", SheetText::F(sl.Mu), " ton.m"});
        DesignBendingSection(g, float(sl.Mu), float(sl.deltaB), float(sl.Pc), st, ctx, sh);
    } else if (s == 1 && g.MuxMax != 0) {
        DesignBendingSection(g, g.MuxMax, 0, 0, st, ctx, sh);
    } else if (s >= 1 && s <= 4) {
        DesignAxialSection(g, st, ctx, sh);
    } else {
        st.DesignResult = 1;
    }
}

// Repeats the attempt while a larger section is asked for. The dimensions grow in g itself, so the
// caller receives the final section, or the last one tried when the design fails.
DesignState DesignGroup(ColumnGroupRecord& g, DesignContext& ctx, SheetText& sheet, bool& hasSheet)
{
    DesignState st;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // Each attempt starts an empty sheet, so the text of rejected sections does not pile up in
        // the saved one.
        sheet = SheetText();
        DesignGroupOnce(g, st, ctx, sheet, hasSheet);
        if (st.DesignResult == 0 || st.EnlargeSection != 1) return st;
    }
    st.DesignResult = 1;
    ctx.tell(DesignPrompt(PCannotGrow) + " " + Name(g));
    return st;
}

// ---- ties and lengths ----

bool UpdateGroupDetail(ColumnGroupRecord& g, bool necks, float neckAnchorLength)
{
    const auto& set = g.GroupSettings;
    const int s = g.shape();
    if (s < 1 || s > 7) return false;   // the settings hold seven shapes
    const std::size_t si = std::size_t(s - 1);
    float Ac = 0, tmin = 0;
    GetSectionAreaAndMinDim(int16_t(s), g.DimA, s == 1 ? UsedB(g) : g.DimB, g.DimC, g.DimD, g.DimE, Ac, tmin);
    // Limits of 48 tie diameters and 16 main bar diameters, divided by 10 to go from mm to cm.
    // Ties of 8, bars of 16 and a least side of 30 cm give 38.4, 25.6 and 30, so 25.6 rules unless
    // the setting below is smaller.
    const double s1 = 48.0 * set.SDiam[si] / 10, s2 = 16.0 * g.MainBarDiameter / 10;
    double sp = tmin;
    // A diameter of 0 (no tie or no bar chosen) gives no spacing rule of its own.
    if (s1 > 0) sp = std::min(sp, s1);
    if (s2 > 0) sp = std::min(sp, s2);
    if (sp > set.SSpacing[si][0] && set.SSpacing[si][0] > 0) sp = set.SSpacing[si][0];
    if (g.MuxMax == 0) {
        const double fc = set.Fc, fy = set.Fy[0];
        const double P = ((Ac - g.SteelArea) * set.MaxConcStress * fc + fy * g.SteelArea) * (1 - set.RedFactor[si] / 100.0);
        const double phiP = P * structure::UsedPhi(set, s) / 100.0;
        // Fills in the axial strength from the steel actually chosen, but leaves values already
        // stored by a bending design. A long column without an entered moment is such a case.
        if (g.Pd == 0 && g.Md == 0) {
            g.Pd = static_cast<float>(phiP);
            g.Md = 0;
        }
    }
    g.MainBarCount = static_cast<float>(RoundHalfEven(g.MainBarCount));
    g.MainBarLength = g.Length + (necks ? neckAnchorLength : set.AnchorLen) + set.UpperDevLen;
    g.MainSteelType = quantities::GetSteelKind(set.Fy[0]);
    g.StirrupSteelType = quantities::GetSteelKind(set.Fy[1]);
    if (!(sp > 0)) return true;   // no usable spacing: the ties stay as stored
    // One tie per spacing plus the one at the start: 300 / 25.6 + 1 = 12.7 gives 13. The clamp
    // comes before the rounding so that a minute spacing cannot overflow the whole number.
    long nt = RoundHalfEven(std::clamp(g.Length / sp + 1, 0.0, MaxTieCount));
    if (set.UpperDevLen > 0) ++nt;
    // A rectangle with a side wider than the link width setting gets two ties at each level, which
    // doubles the count.
    const int factor = (s == 1 && (g.DimA > set.WidthLnk[0] || g.DimB > set.WidthLnk[0])) ? 2 : 1;
    // Number of different tie forms in the section: one for rectangle and circle, three for shape
    // 7 and two for the others.
    const int kinds = s <= 2 ? 1 : (s == 7 ? 3 : 2);
    for (int k = 0; k < kinds; ++k) {
        g.StirrupCount[std::size_t(k)] = static_cast<float>(nt * factor);
        g.StirrupSpacing[std::size_t(k)] = static_cast<float>(sp);
        g.StirrupDiameter[std::size_t(k)] = set.SDiam[si];
    }
    g.StirrupKinds = int16_t(kinds);
    return true;
}

// ---- files and paths ----

bool IsSafeGroupName(const std::string& name) { return platform::IsUsableName(name, GroupNameLength); }

std::string GroupSheetPath(const std::string& projectFolder, const std::string& slabName,
                           const std::string& groupName, bool necks)
{
    // The group name becomes part of a file name, so an unusable one gives an empty path.
    if (!IsSafeGroupName(groupName)) return {};
    const std::string g = "ClGrp_" + platform::Trim(groupName);
    const std::string name = necks ? "Ft" + g + ".Analy" : beams::CalculationSheetName(slabName, g, ".Analy");
    return platform::JoinPath(platform::JoinPath(projectFolder, state::Program.TmpDirName), name);
}

bool GetGroup(const std::string& path, int recordNo, ColumnGroupRecord& g) { return ReadGroup(path, recordNo, g) == GroupRead::Read; }

// Reads one fixed-length record, counted from 1, so record 3 starts after two record lengths. g
// changes only when the result is Read.
GroupRead ReadGroup(const std::string& path, int recordNo, ColumnGroupRecord& g)
{
    if (recordNo < 1) return GroupRead::NoGroup;
    // A file there that does not open (no leave to read it) or a folder in its place is not "no group".
    if (platform::FolderExists(path)) return GroupRead::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return platform::FileExists(path) ? GroupRead::Unreadable : GroupRead::NoGroup;
    // Zero-filled beforehand, so a last record cut short is decoded with zeros in its missing
    // tail. A position past the end yields no bytes and counts as no group.
    std::vector<uint8_t> bytes(ColumnGroupRecordLength, 0);
    in.seekg(std::streamoff(recordNo - 1) * ColumnGroupRecordLength);
    in.read(reinterpret_cast<char*>(bytes.data()), ColumnGroupRecordLength);
    if (in.bad()) return GroupRead::Unreadable;
    if (in.gcount() <= 0) return GroupRead::NoGroup;
    g = ColumnGroupRecord::decode(platform::Record(std::move(bytes)));
    return GroupRead::Read;
}

// Overwrites one record in place, creating the file if needed. The stream is flushed before its
// state is returned, so a failed write shows in the result.
bool PutGroup(const std::string& path, int recordNo, const ColumnGroupRecord& g)
{
    if (recordNo < 1) return false;
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!io) {
        // Opening for both reading and writing does not create a file. Append mode creates it
        // without cutting existing content, and it is then reopened for positioned writing.
        std::ofstream make(path, std::ios::binary | std::ios::app);
        if (!make) return false;
        make.close();
        io.open(path, std::ios::binary | std::ios::in | std::ios::out);
        if (!io) return false;
    }
    platform::Record rec(ColumnGroupRecordLength);
    io.seekg(std::streamoff(recordNo - 1) * ColumnGroupRecordLength);
    // The old bytes are loaded first so that parts of the record that encode does not set keep
    // their content.
    io.read(reinterpret_cast<char*>(rec.bytes().data()), ColumnGroupRecordLength);
    // Reading a new record at the end of the file sets the end and fail flags, and the write below
    // would be refused unless they are cleared.
    io.clear();
    g.encode(rec);
    io.seekp(std::streamoff(recordNo - 1) * ColumnGroupRecordLength);
    io.write(reinterpret_cast<const char*>(rec.bytes().data()), ColumnGroupRecordLength);
    io.flush();
    return bool(io);
}

namespace {

// Writes to a temporary file and renames it over the target, so a failed write leaves the previous
// sheet in place. The inner block closes the stream before the rename, which Windows needs.
bool WriteSheet(const std::string& path, const SheetText& sheet)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        std::string text = sheet.str();
        out.write(text.data(), std::streamsize(text.size()));
        if (!out) return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace

// Runs the design over one record or the whole file, saving each group before the next is read. An
// unusable name is told and skipped, while a read or write failure ends the run. Outcome codes 2
// and 3 stop at that record and report it in stopRecord.
RunOutcome DesignColumnGroups(DesignRun& run, bool allGroups, int selectedRecord)
{
    RunOutcome out;
    const int count = GroupRecordCount(run.groupsPath);
    if (count == 0) {
        // A group file that is there but cannot be read (a folder in its place, say) is not "no groups".
        std::error_code ec;
        const auto kind = std::filesystem::status(platform::ResolvePath(run.groupsPath), ec).type();
        if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
            out.readFailed = out.groupsUnreadable = true;
            const state::PromptArray p = LoadFormPrompts("GNRL", GroupsUnreadableLine, 1);
            run.ctx.tell((p.size() > 1 ? platform::RTrim(p[1]) : std::string()) + " " + run.groupsPath);
        }
        return out;
    }
    // A project that cannot be written (a CD, a read-only share) takes no design: told once, nothing is changed.
    if (!platform::CanWrite(run.projectFolder)) {
        run.ctx.tell(shell::ProjectWriteRefusal(run.projectFolder));
        return out;
    }
    const int first = allGroups ? 1 : selectedRecord;
    const int last = allGroups ? count : selectedRecord;
    if (first < 1 || last > count) return out;
    for (int i = first; i <= last; ++i) {
        ColumnGroupRecord g;
        if (!GetGroup(run.groupsPath, i, g)) {
            out.readFailed = true;
            return out;
        }
        if (!g.isLive()) continue;
        SheetText sheet;
        bool hasSheet = false;
        std::string path;
        if (!IsSafeGroupName(g.GroupName)) {
            run.ctx.tell(DesignPrompt(PUnsafeName) + " " + Name(g));
            continue;
        }
        path = GroupSheetPath(run.projectFolder, run.slabName, g.GroupName, run.necks);
        // The ties are spaced by the maximum alone; a minimum above it is a slip in the settings worth telling.
        if (const int s = g.shape(); s >= 1 && s <= 7) {
            const auto& sp = g.GroupSettings.SSpacing[std::size_t(s - 1)];
            if (sp[0] > 0 && sp[1] > sp[0]) {
                const state::PromptArray p = LoadFormPrompts("GNRL", TieSpacingsLine, 1);
                run.ctx.tell((p.size() > 1 ? p[1] : std::string()) + " " + Name(g));
            }
        }
        DesignState st = DesignGroup(g, run.ctx, sheet, hasSheet);
        run.lastState = st;
        // A design whose sheet is not on disk cannot be shown or printed: the group stays undesigned, told by name.
        const bool sheetFailed = hasSheet && !WriteSheet(path, sheet);
        if (sheetFailed) {
            g.Designed = 0;
            run.ctx.tell(DesignPrompt(PSheetFailed) + " " + Name(g));
        }
        // Saved even when the design failed, so the file shows the group as undesigned, with
        // cleared results and any enlarged dimensions.
        if (!PutGroup(run.groupsPath, i, g)) {
            out.readFailed = true;
            return out;
        }
        if (st.DesignResult == 0 && !sheetFailed) ++out.designed;
        out.lastCode = st.DesignResult;
        // Missing loads, and a group too slender, need new input, so the run ends here. The tie
        // update after the loop is then skipped for the groups already designed as well.
        if (st.DesignResult == 2 || st.DesignResult == 3) {
            out.stopRecord = i;
            return out;
        }
    }
    if (out.lastCode == 1) out.lastCode = 0;   // an undesigned group (told) does not stop the run
    // Runs after the loop because it reads the records back from the file and needs the bar
    // diameters saved there.
    UpdateGroupDetails(run, allGroups, selectedRecord);
    return out;
}

void UpdateGroupDetails(DesignRun& run, bool allGroups, int selectedRecord)
{
    const int count = GroupRecordCount(run.groupsPath);
    if (count == 0) {
        run.ctx.tell(LoadFormPrompts("GNRL", 967, 1)[1]);
        return;
    }
    const int first = allGroups ? 1 : selectedRecord;
    const int last = allGroups ? count : selectedRecord;
    // The range is clamped to the records present, so a selected number outside the file updates
    // nothing.
    for (int i = std::max(first, 1); i <= std::min(last, count); ++i) {
        ColumnGroupRecord g;
        if (!GetGroup(run.groupsPath, i, g) || !g.isLive()) continue;
        if (!UpdateGroupDetail(g, run.necks, run.neckAnchorLength)) {
            const state::PromptArray p = LoadFormPrompts("GNRL", BadShapeLine, 1);
            run.ctx.tell((p.size() > 1 ? platform::RTrim(p[1]) : std::string()) + " " + Name(g));
            continue;
        }
        StoreSectionTies(g, run.necks);
        PutGroup(run.groupsPath, i, g);
    }
}

// ---- interaction diagram ----

namespace {

struct DiagramSetup {
    BarSection sec;
    BalancedPoint bp;
    double P0 = 0, phiS = 0.7;
};

// Prepares section, balanced point and axial strength for the diagram of a rectangle. An
// undesigned group is drawn with its minimum bar diameter and bar layout; these go into g itself,
// even if a later check refuses the section.
bool SetUpDiagram(ColumnGroupRecord& g, DesignContext& ctx, DiagramSetup& d)
{
    if (g.shape() != 1) return false;
    const auto& set = g.GroupSettings;
    d.sec.h = g.DimA;
    d.sec.b = g.DimB;
    d.sec.cover = set.StlCover;
    d.sec.fc = set.Fc;
    d.sec.fy = set.Fy[0];
    d.phiS = set.Phi[0] == 0 ? 0.7 : set.Phi[0] / 100.0;
    if (g.Designed == 0) {
        g.MainBarDiameter = set.MinbarsDiam[0];
    }
    const double A1 = beams::CalcBarsArea(1, g.MainBarDiameter);
    std::vector<int> counts = SplitBarCounts(set.Bars[0]);
    int nb = 0;
    for (int c : counts) nb += c;
    if (g.Designed == 0) g.SteelArea = static_cast<float>(nb * A1);
    const double As = g.SteelArea;
    if (d.sec.h <= 0 || d.sec.b <= 0 || d.sec.fc <= 0 || d.sec.fy <= 0) return false;
    // Steel must lie between the minimum setting and 8 percent of the section. For 40 by 60 cm, 24
    // cm2 is 1 percent and the upper end is 192 cm2.
    const double rho = As / (d.sec.h * d.sec.b);
    if (rho < set.MinPercArea[0] / 100.0) {
        ctx.tell(DesignPrompt(PSteelSmall));
        return false;
    }
    if (rho > 0.08) {
        ctx.tell(DesignPrompt(PSteelLarge));
        return false;
    }
    if (!MakeBarLayers(d.sec, set.Bars[0], A1)) {
        ctx.tell(DesignPrompt(PLayers) + " " + Name(g));
        return false;
    }
    d.bp = CalcBalancedPoint(d.sec);
    d.P0 = CalcPlainAxialStrength(d.sec.fc, d.sec.fy, d.sec.b, d.sec.h, As);
    return true;
}

// Computes one diagram point. Two values of e act as markers: exactly 0 means pure axial load and
// exactly 1000 means pure bending, each with its own formula, since the search cannot reach them.
// Failures are told here, so callers just return.
bool PointAt(const DiagramSetup& d, double e, DesignContext& ctx, double& Pn, double& Mn, double& eOut, double& phi)
{
    const double fc = d.sec.fc, b = d.sec.b, h = d.sec.h;
    const double lim = std::min(0.7 * d.bp.Pnb, 0.1 * fc * b * h);
    if (e == 0) {
        Pn = d.P0;
        Mn = 0;
        eOut = 0;
        phi = d.phiS;
        return true;
    }
    if (e == 1000) {
        double Mn0 = 0;
        if (!CalcPureBendingStrength(d.sec, Mn0)) {
            ctx.tell(DesignPrompt(PNoRealRoot));
            return false;
        }
        Pn = 0;
        Mn = Mn0;
        eOut = 1000;
        phi = 0.9;
        return true;
    }
    // The search takes its first step away from the balanced depth and could miss a target this
    // close to it, so the known balanced point is used directly.
    if (d.bp.eb != 0 && std::fabs(e - d.bp.eb) / d.bp.eb < ctx.tuning.IterationTolerance) {
        Pn = d.bp.Pnb;
        Mn = d.bp.Mnb;
        eOut = d.bp.eb;
        // lim is at most 0.7 Pnb, so for a positive Pnb the formula gives no more than 0.61 and
        // the floor of 0.7 is what counts.
        phi = std::max(0.7, 0.9 - 0.2 * d.bp.Pnb / lim);
        return true;
    }
    EccentricityPoint p = AnalyseAtEccentricity(2, d.sec, d.bp, 0, e, ctx.tuning);
    if (!p.converged) {
        ctx.tell(DesignPrompt(PNoConvergence));
        return false;
    }
    Pn = p.Pn;
    Mn = p.Mn;
    eOut = p.e;
    phi = p.phi;
    return true;
}

void StorePoint(ColumnGroupRecord& g, int k, const DiagramSetup& d, double Pn, double Mn, double e, double phi)
{
    const double fc = d.sec.fc, b = d.sec.b;
    // Stored without units, scaled by the width b: with fc = 250 and b = 40, a Pn of 200000 kg
    // becomes 0.5. A reader of the diagram must multiply by the same fc and b to get forces back.
    g.DiagramPn[std::size_t(k)] = static_cast<float>(Pn / (fc * b * b));
    g.DiagramMn[std::size_t(k)] = static_cast<float>(Mn / (fc * b * b * b));
    g.DiagramE[std::size_t(k)] = static_cast<float>(e);
    g.DiagramPhi[std::size_t(k)] = static_cast<float>(phi);
}

} // namespace

// Builds the ten standard points: pure axial load, eight eccentricities from 0.25 to 2 times the
// balanced one, and pure bending. For eb = 20 cm the middle ones run 5, 10, up to 40.
bool CalcInteractionPoints(ColumnGroupRecord& g, DesignContext& ctx)
{
    DiagramSetup d;
    if (!SetUpDiagram(g, ctx, d)) return false;
    std::array<double, 10> es{};
    es[0] = 0;
    for (int k = 1; k <= 8; ++k) es[std::size_t(k)] = k * 0.25 * d.bp.eb;
    es[9] = 1000;
    // Points are gathered in a copy and taken over at the end, so a failed point leaves the
    // previous diagram whole.
    ColumnGroupRecord t = g;
    for (int k = 0; k < 10; ++k) {
        double Pn = 0, Mn = 0, e = 0, phi = 0;
        double target = es[std::size_t(k)];
        if (k == 4) target = d.bp.eb;
        if (!PointAt(d, target, ctx, Pn, Mn, e, phi)) return false;
        StorePoint(t, k, d, Pn, Mn, e, phi);
    }
    t.DiagramCount = 10;
    g = t;
    return true;
}

// Appends a point at a chosen eccentricity to the stored diagram, up to 20 in total. It goes to
// the end regardless of e, so the points are not in order of eccentricity, and the count rises
// only after the point has been stored.
bool AddInteractionPoint(ColumnGroupRecord& g, double e, DesignContext& ctx)
{
    DiagramSetup d;
    if (!SetUpDiagram(g, ctx, d)) return false;
    if (g.DiagramCount < 0) g.DiagramCount = 0;   // a damaged count holds no points; it indexes the store below
    if (g.DiagramCount + 1 > 20) {
        ctx.tell(DesignPrompt(PTooManyPoints));
        return false;
    }
    double Pn = 0, Mn = 0, eo = 0, phi = 0;
    if (!PointAt(d, e, ctx, Pn, Mn, eo, phi)) return false;
    StorePoint(g, g.DiagramCount, d, Pn, Mn, eo, phi);
    g.DiagramCount = int16_t(g.DiagramCount + 1);
    return true;
}

} // namespace columns
