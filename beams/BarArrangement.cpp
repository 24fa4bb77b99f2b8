// The bar arrangement: bar counts and diameters of every span and interior support, position by position, from
// the steel areas the flexural design stored in the beam record.
#include "beams/BarDetailing.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace beams {

namespace {

using structure::BeamRecord;

constexpr double Pi = 3.14159265359;

enum class Purpose { SpanTop, BottomWithBent, Bottom, Support };

float F(double v) { return static_cast<float>(v); }

// The span's section, its settings row and the minimum bars of a purpose.
struct SpanSection {
    int t = 1;
    float b = 0, h = 0;
    float minDist = 0, minCalc = 0, minCalcNeg = 0, maxCalc = 0;
    float coverL = 0, coverR = 0, coverU = 0, coverD = 0;
    int cont = 0;
    int mq = 0;
    float md = 0;
    float minLen = 0, minArea = 0;
    int cut = 0;
    float theta = 45, r = 0;   // bend angle (degrees) and horizontal run of an incline (cm)
};

int SettingsRow(int t) { return std::clamp(t, 1, 7) - 1; }

// The width across which the bars of a layer are spread, and the depth. Bars lie in the web: a flanged section
// (types 2, 3, 5) spreads them over its web width dim2.
void SectionSize(const BeamRecord& beam, int s, float& b, float& h)
{
    const int t = beam.SectionType(s);
    b = beam.SectionDims(s, 2);
    h = (t == 2 || t == 3 || t == 5) ? beam.SectionDims(s, 3) : beam.SectionDims(s, 4);
}

// Horizontal run (cm) of an incline of a bent-up bar in a section of depth h.
void BentGeometry(float h, float angleHeight, float coverU, float coverD, float& theta, float& run)
{
    theta = angleHeight >= h ? 45.0f : 60.0f;
    const double rad = theta * Pi / 180.0;
    const double li = (static_cast<double>(h) - (static_cast<double>(coverU) + coverD)) / std::sin(rad);
    run = F(li * std::cos(rad));
}

class Arranger {
public:
    Arranger(const BeamRecord& beam, const BarList& list) : beam_(beam), list_(list)
    {
        n_ = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
        k_ = std::clamp<int>(beam.Kind, 1, 3);
    }

    Arrangement run()
    {
        if (list_.empty()) {
            out_.catalogueEmpty = true;
            return out_;
        }
        for (int s = 1; s <= n_; ++s) stepBottomRequirement(s);
        for (int s = 1; s <= n_; ++s) stepMinimumOrBent(s);
        for (int s = 1; s <= n_; ++s)
            if (done_[s] != 1) stepBottomBars(s);
        for (int s = 1; s <= n_; ++s) stepDesignTop(s);
        for (int s = 1; s <= n_; ++s) stepMinimumTop(s);
        for (int s = 1; s <= n_; ++s) stepFlange(s);
        for (int j = 2; j <= n_; ++j) stepSupport(j);
        findMisfits();
        // Make-up minimum top bars that no step lays: those of span 1 (no support bar step reads index 1) and those
        // overwritten by the bars of the support with the same number.
        for (int s = 1; s <= n_; ++s) {
            if (makeUpCount_[s] <= 0) continue;
            if (s == 1 || supportFilled_[s]) out_.spansMissingTopMinimum.push_back(s);
        }
        std::sort(out_.spansWithoutDiameter.begin(), out_.spansWithoutDiameter.end());
        out_.spansWithoutDiameter.erase(std::unique(out_.spansWithoutDiameter.begin(), out_.spansWithoutDiameter.end()),
                                        out_.spansWithoutDiameter.end());
        return out_;
    }

private:
    const structure::BeamSettingsRecord& set() const { return beam_.Settings; }
    int kind(int j) const { return (j >= 1 && j <= structure::MaxBeamJoints) ? beam_.JointKind(j) : 0; }
    bool leftCantilever(int s) const { return s == 1 && kind(1) == structure::JointFree; }
    bool rightCantilever(int s) const { return s == n_ && kind(n_ + 1) == structure::JointFree; }

    float oneBarArea(float d) const
    {
        for (int i = 1; i <= list_.count(); ++i)
            if (list_.diameter(i) == d) return list_.area(i);
        return 0.0f;
    }

    SpanSection load(int s, Purpose p) const
    {
        SpanSection x;
        x.t = std::clamp<int>(beam_.SectionType(s), 1, 7);
        const int r = SettingsRow(x.t);
        SectionSize(beam_, s, x.b, x.h);
        x.minDist = set().MinBarGap[r];
        x.minCalc = set().MinFillDiameter[r];
        x.minCalcNeg = set().MinNegativeFillDiameter[r];
        x.maxCalc = set().MaxFillDiameter[r];
        if (x.maxCalc == 0.0f && !list_.empty()) x.maxCalc = list_.diameter(list_.count());
        x.coverL = set().cover(k_, 1);
        x.coverR = set().cover(k_, 2);
        x.coverU = set().cover(k_, 3);
        x.coverD = set().cover(k_, 4);
        x.cont = set().ContinuousSteel[k_ - 1];
        switch (p) {
        case Purpose::SpanTop:
            x.mq = set().MinTopBarCount[r];
            x.md = set().MinTopBarDiameter[r];
            if (k_ == 1) x.mq = std::max(x.mq, 2);
            if ((k_ == 1 || k_ == 2) && x.b >= set().DoubleStirrupWidth[r]) x.mq = std::max(x.mq, 4);
            break;
        case Purpose::BottomWithBent:
            x.mq = set().MinBottomBarCount[r];
            x.md = set().MinBottomBarDiameter[r];
            x.minLen = set().MinNegativeLength[r];
            x.minArea = set().NegativeSteelPercent[r];
            x.cut = set().CutNegativeBars[r];
            break;
        case Purpose::Bottom:
            x.mq = set().MinBottomBarCount[r];
            x.md = set().MinBottomBarDiameter[r];
            if (k_ == 1) x.mq = std::max(x.mq, 2);
            break;
        case Purpose::Support:
            break;
        }
        BentGeometry(x.h, set().BendAngleHeight[k_ - 1], x.coverU, x.coverD, x.theta, x.r);
        return x;
    }

    // End-cantilever minimum bottom bars, without a raised count.
    void cantileverMinimum(int s, SpanSection& x) const
    {
        if (!leftCantilever(s) && !rightCantilever(s)) return;
        x.mq = set().MinCantileverBarCount[SettingsRow(x.t)];
        x.md = set().MinCantileverBarDiameter[SettingsRow(x.t)];
    }

    int continuousEnds(int s, int cut = 0) const
    {
        if (n_ == 1 || cut == 1) return 0;
        if (s == 1) return 2;
        if (s == n_) return 1;
        return 3;
    }

    void addOverEnds(int s, int ends, float a)
    {
        if (ends == 1 || ends == 3) out_.supportArea(s) = F(static_cast<double>(out_.supportArea(s)) + a);
        if (ends == 2 || ends == 3) out_.supportArea(s + 1) = F(static_cast<double>(out_.supportArea(s + 1)) + a);
    }

    // The share of the bottom steel that is bent up, 0 when the span takes none.
    float bentBarArea(int s, const SpanSection& x) const
    {
        if (x.minArea == 0.0f) return 0.0f;
        const float z1 = beam_.MomentSignPoints(s, 1), z2 = beam_.MomentSignPoints(s, 2);
        if (z2 != 0.0f && std::fabs((static_cast<double>(z1) + x.r) - (static_cast<double>(z2) - x.r)) < 100.0) return 0.0f;
        const float L = beam_.SpanLength(s);
        if (L < x.minLen) return 0.0f;
        if (kind(s) == structure::JointFree) return 0.0f;
        if (s == n_ && kind(n_ + 1) == structure::JointFree) return 0.0f;
        if (x.cut != 1) {
            // The legs of a bent-up bar must not cross in the span: bend-down and bend-up distances as the bar is
            // laid (cm from each joint) plus both inclines within the span length.
            const double Ld = set().MinDevelopmentLength > 0 ? set().MinDevelopmentLength : 30.0;
            const double a = std::max(L / 5.0, z1 - Ld);
            const double b = z2 == 0.0f ? L / 5.0 : std::max(L / 5.0, L - (Ld + z2));
            if (a + b + 2.0 * x.r > L) return 0.0f;
        }
        return F(x.minArea / 100.0 * required_[s]);
    }

    bool select(int minCount, float dmin, float dmax, float area, int& c, float& d, float& A, int where)
    {
        int index = 0;
        SelectBarsForArea(minCount, dmin, dmax, list_, A, c, d, area, index);
        if (index == 0 || c <= 0) {
            out_.spansWithoutDiameter.push_back(where);
            return false;
        }
        return true;
    }

    void stepBottomRequirement(int s)
    {
        SpanSection x = load(s, Purpose::Bottom);
        cantileverMinimum(s, x);
        const float A1 = F(x.mq * static_cast<double>(oneBarArea(x.md)));
        const float A2 = beam_.SpanSteelRequired(s, 1);
        if (A2 > A1 && A2 > 0) {
            governing_[s] = 3;
            required_[s] = A2;
        } else if (A1 > 0) {
            governing_[s] = 2;
            required_[s] = A1;
        } else {
            governing_[s] = 0;
            required_[s] = 0;
        }
    }

    void stepMinimumOrBent(int s)
    {
        SpanSection x = load(s, Purpose::BottomWithBent);
        cantileverMinimum(s, x);
        if (governing_[s] == 2) {
            int c = x.mq;
            c = std::max(c, k_ == 1 ? 2 : 1);
            out_.bars.count(s, 6) = static_cast<int16_t>(c);
            out_.bars.diameter(s, 6) = x.md;
            out_.spanArea(s) = required_[s];
            done_[s] = 1;
            return;
        }
        if (governing_[s] != 3) return;
        const float Ab = bentBarArea(s, x);
        if (!(Ab > 0)) return;
        float dmin = x.minCalcNeg, d = 0, A = 0;
        int c = 0;
        if (!select(1, dmin, x.maxCalc, Ab, c, d, A, s)) return;
        for (;;) {
            out_.bars.count(s, 4) = static_cast<int16_t>(c);
            out_.bars.diameter(s, 4) = d;
            int tight = 0;
            CheckSupportLayerSpacing(tight, 1, s, out_.bars, x.b, x.coverL, x.coverR, x.minDist);
            // Bent up, they also lie in the top layer over both supports of the span, beside what is there.
            if (!tight && x.cut != 1) tight = topTight(s) | topTight(s + 1);
            if (!tight) break;
            float maxD = x.maxCalc, next = 0, area = 0, nextArea = 0;
            int grow = 0, index = 0;
            NextBarDiameter(maxD, d, next, area, nextArea, grow, index, list_);
            if (grow != 1 || next == d) break;
            dmin = next;
            if (!select(1, dmin, x.maxCalc, Ab, c, d, A, s)) break;
        }
        out_.spanArea(s) = F(out_.bars.count(s, 4) * static_cast<double>(oneBarArea(out_.bars.diameter(s, 4))));
        addOverEnds(s, continuousEnds(s, x.cut), out_.spanArea(s));
    }

    using Check = std::function<int(int index)>;   // 1 when the layer at the index is too tight

    // Bars of the first layer at (i, p1) one at a time while they fit, growing the diameter; the rest in the
    // second layer at (i, p2). Returns the area of the first-layer bars.
    float fillLayers(int i, float R, int m0, int p1, Check check1, int p2, Check check2, const SpanSection& x)
    {
        int c = 0;
        float d = 0, A = 0;
        if (!select(m0, x.minCalc, x.maxCalc, R, c, d, A, i)) return 0.0f;
        // The last diameter tried, with the bars of it that fitted: a larger one whose first bars already do not
        // fit beside what the layer holds gives way to it and the second layer.
        struct Tried {
            int c = 0, q = 0;
            float d = 0, A = 0;
        };
        Tried last;
        bool haveLast = false;
        for (;;) {
            out_.bars.count(i, p1) = static_cast<int16_t>(m0);
            out_.bars.diameter(i, p1) = d;
            if (haveLast && check1(i)) {
                c = last.c;
                d = last.d;
                A = last.A;
                out_.bars.count(i, p1) = static_cast<int16_t>(last.q);
                out_.bars.diameter(i, p1) = d;
                break;
            }
            bool refused = false;
            for (int bar = m0 + 1; bar <= c; ++bar) {
                out_.bars.count(i, p1) = static_cast<int16_t>(bar);
                if (check1(i)) {
                    out_.bars.count(i, p1) = static_cast<int16_t>(bar - 1);
                    refused = true;
                    break;
                }
            }
            if (refused && d != x.maxCalc) {
                float maxD = x.maxCalc, next = 0, area = 0, nextArea = 0;
                int grow = 0, index = 0;
                NextBarDiameter(maxD, d, next, area, nextArea, grow, index, list_);
                if (next != d) {
                    last = {c, out_.bars.count(i, p1), d, A};
                    haveLast = true;
                    if (!select(m0, next, next, R, c, d, A, i)) return 0.0f;
                    continue;
                }
            }
            break;
        }
        const float a = F(static_cast<double>(A) / c);
        const int q = out_.bars.count(i, p1);
        const float firstArea = F(q * static_cast<double>(a));
        if (q >= c) return firstArea;
        fillSecond(i, F(static_cast<double>(R) - firstArea), p2, check2, x);
        return firstArea;
    }

    void fillSecond(int i, float R2, int p2, Check check2, const SpanSection& x)
    {
        int c = 0;
        float d = 0, A = 0;
        if (!select(1, x.minCalc, x.maxCalc, R2, c, d, A, i)) return;
        for (;;) {
            out_.bars.count(i, p2) = 1;
            out_.bars.diameter(i, p2) = d;
            bool refused = false;
            for (int bar = 2; bar <= c; ++bar) {
                out_.bars.count(i, p2) = static_cast<int16_t>(bar);
                if (check2(i)) {
                    out_.bars.count(i, p2) = static_cast<int16_t>(bar - 1);
                    refused = true;
                    break;
                }
            }
            if (!refused) return;
            float maxD = x.maxCalc, next = 0, area = 0, nextArea = 0;
            int grow = 0, index = 0;
            if (d != x.maxCalc) {
                NextBarDiameter(maxD, d, next, area, nextArea, grow, index, list_);
                if (next != d) {
                    if (!select(1, next, next, R2, c, d, A, i)) return;
                    continue;
                }
            }
            // At the largest diameter the second layer takes all its bars regardless of spacing.
            if (!select(1, d, d, R2, c, d, A, i)) return;
            out_.bars.count(i, p2) = static_cast<int16_t>(c);
            out_.bars.diameter(i, p2) = d;
            return;
        }
    }

    // The layers as they stand at a section: what every bar that lies there takes of its width.
    struct Layer {
        int bars = 0;
        double sumMm = 0;
        void add(int count, float diameter)
        {
            if (count <= 0) return;
            bars += count;
            sumMm += static_cast<double>(count) * diameter;
        }
    };
    struct LayerRoom {
        float width = 0, coverL = 0, coverR = 0, minDist = 0;
    };

    bool interior(int j) const { return j >= 2 && j <= n_; }
    int row(int s) const { return SettingsRow(beam_.SectionType(s)); }
    bool bentStayDown(int s) const { return set().CutNegativeBars[static_cast<std::size_t>(row(s))] != 0; }

    // Whether the top bars along span s (position 3) run over its end joint j.
    bool spanTopBarsReach(int s, int j) const
    {
        if (set().ContinuousSteel[static_cast<std::size_t>(k_ - 1)] != 0) return true;   // they run on and lap there
        if ((s == 1 && kind(1) == structure::JointFree) || (s == n_ && kind(n_ + 1) == structure::JointFree)) return false;
        // Between the zero-moment points, each moved outwards by the development length.
        const double Ld = set().MinDevelopmentLength > 0 ? set().MinDevelopmentLength : 30.0;
        if (j == s) {
            const float z1 = beam_.MomentSignPoints(s, 1);
            return z1 != 0.0f && z1 < Ld;
        }
        const float z2 = beam_.MomentSignPoints(s, 2);
        return z2 != 0.0f && z2 + Ld > beam_.SpanLength(s);
    }

    // The first top layer over interior joint j: its support bars, the top bars of both spans that run over it and
    // the bent-up bars of both spans.
    Layer topLayer(int j) const
    {
        Layer l;
        l.add(out_.bars.count(j, 2), out_.bars.diameter(j, 2));
        for (int s : {j - 1, j}) {
            if (s < 1 || s > n_) continue;
            if (spanTopBarsReach(s, j)) l.add(out_.bars.count(s, 3), out_.bars.diameter(s, 3));
            if (!bentStayDown(s)) l.add(out_.bars.count(s, 4), out_.bars.diameter(s, 4));
        }
        return l;
    }
    Layer secondTopLayer(int j) const
    {
        Layer l;
        l.add(out_.bars.count(j, 1), out_.bars.diameter(j, 1));
        return l;
    }
    Layer bottomLayer(int s) const
    {
        Layer l;
        l.add(out_.bars.count(s, 6), out_.bars.diameter(s, 6));
        l.add(out_.bars.count(s, 4), out_.bars.diameter(s, 4));
        return l;
    }
    Layer secondBottomLayer(int s) const
    {
        Layer l;
        l.add(out_.bars.count(s, 5), out_.bars.diameter(s, 5));
        return l;
    }

    // Over a joint the narrower web and the larger minimum distance of the two spans govern.
    LayerRoom jointRoom(int j) const
    {
        const SpanSection a = load(j - 1, Purpose::Support), b = load(j, Purpose::Support);
        return {std::min(a.b, b.b), a.coverL, a.coverR, std::max(a.minDist, b.minDist)};
    }
    LayerRoom spanRoom(int s) const
    {
        const SpanSection x = load(s, Purpose::Support);
        return {x.b, x.coverL, x.coverR, x.minDist};
    }
    static int tooTight(const Layer& l, const LayerRoom& r)
    {
        return LayerTooTight(l.bars, l.sumMm, r.width, r.coverL, r.coverR, r.minDist);
    }
    int topTight(int j) const { return interior(j) ? tooTight(topLayer(j), jointRoom(j)) : 0; }
    int secondTopTight(int j) const { return interior(j) ? tooTight(secondTopLayer(j), jointRoom(j)) : 0; }

    void misfit(bool support, int index, int layer, const Layer& l, const LayerRoom& r)
    {
        if (!tooTight(l, r)) return;
        LayerMisfit m;
        m.support = support;
        m.index = index;
        m.layer = layer;
        m.bars = l.bars;
        m.needed = F(l.sumMm / 10.0 + std::max(l.bars - 1, 1) * static_cast<double>(r.minDist));
        m.available = F(static_cast<double>(r.width) - r.coverL - r.coverR - 1.6);
        out_.misfits.push_back(m);
    }

    void findMisfits()
    {
        for (int j = 2; j <= n_; ++j) {
            misfit(true, j, 1, topLayer(j), jointRoom(j));
            misfit(true, j, 2, secondTopLayer(j), jointRoom(j));
        }
        for (int s = 1; s <= n_; ++s) {
            misfit(false, s, 1, bottomLayer(s), spanRoom(s));
            misfit(false, s, 2, secondBottomLayer(s), spanRoom(s));
        }
    }

    void stepBottomBars(int s)
    {
        float R = F(static_cast<double>(required_[s]) - out_.spanArea(s));
        if (R <= 0) R = 0.1f;
        const SpanSection x = load(s, Purpose::Bottom);
        fillLayers(
            s, R, k_ == 1 ? 2 : 1, 6,
            [this, &x](int i) {
                int t = 0;
                CheckBottomLayerSpacing(t, i, out_.bars, x.b, x.coverL, x.coverR, x.minDist);
                return t;
            },
            5,
            [this, &x](int i) {
                int t = 0;
                CheckSecondBottomLayerSpacing(t, i, out_.bars, x.b, x.coverL, x.coverR, x.minDist);
                return t;
            },
            x);
        done_[s] = 1;
    }

    void stepDesignTop(int s)
    {
        const SpanSection x = load(s, Purpose::SpanTop);
        const float req = beam_.SpanSteelRequired(s, 2);
        if (req == 0.0f) return;
        int c = 0;
        float d = 0, A = 0;
        if (!select(k_ == 1 ? 2 : 1, x.minCalc, x.maxCalc, req, c, d, A, s)) return;
        out_.bars.count(s, 3) = static_cast<int16_t>(c);
        out_.bars.diameter(s, 3) = d;
        spanTop_[s] = A;
        if (x.cont == 0) return;
        const int ends = continuousEnds(s);
        addOverEnds(s, ends, A);
        if ((ends == 1 || ends == 3) && s > 1 && kind(s - 1) == structure::JointFree)
            spanTop_[s - 1] = F(static_cast<double>(spanTop_[s - 1]) + A);
        if (ends == 3 && kind(s + 2) == structure::JointFree) spanTop_[s + 1] = F(static_cast<double>(spanTop_[s + 1]) + A);
    }

    void stepMinimumTop(int s)
    {
        const SpanSection x = load(s, Purpose::SpanTop);
        int floor = 0;
        if (k_ == 1) floor = (x.t == 2 || x.t == 3) ? 4 : 2;
        const int m = std::max(x.mq, floor);
        const float Am = CalcBarsArea(m, x.md);
        if (!(spanTop_[s] < Am)) return;
        float added = 0;
        if (spanTop_[s] != 0.0f) {
            int c = 0;
            float d = 0, A = 0;
            if (!select(k_ == 1 ? 2 : 1, x.minCalc, x.maxCalc, F(static_cast<double>(Am) - spanTop_[s]), c, d, A, s)) return;
            out_.bars.count(s, 2) = static_cast<int16_t>(c);
            out_.bars.diameter(s, 2) = d;
            makeUpCount_[s] = c;
            added = A;
        } else {
            out_.bars.count(s, 3) = static_cast<int16_t>(m);
            out_.bars.diameter(s, 3) = x.md;
            added = Am;
        }
        if (x.cont == 0) return;
        const int ends = continuousEnds(s);
        if (ends == 1 && kind(n_ + 1) == structure::JointFree) return;
        if (ends == 2 && kind(1) == structure::JointFree) return;
        addOverEnds(s, ends, added);
    }

    void stepFlange(int s)
    {
        const int t = std::clamp<int>(beam_.SectionType(s), 1, 7);
        const float md = set().MinTopBarDiameter[SettingsRow(t)];
        if (k_ == 1 && (t == 2 || t == 3)) {
            out_.bars.count(s, 7) = 4;
            out_.bars.diameter(s, 7) = md;
        } else {
            out_.bars.count(s, 7) = 0;
            out_.bars.diameter(s, 7) = k_ == 1 ? 0.0f : md;
        }
    }

    void stepSupport(int j)
    {
        const float R = F(static_cast<double>(beam_.JointSteelRequired(j, 1)) - out_.supportArea(j));
        if (!(R > 0)) return;
        const SpanSection x = load(j, Purpose::Support);
        const int m0 = k_ == 1 ? (x.cont != 0 ? 1 : 2) : 1;
        // Every bar that lies over the support counts: the top bars and bent-up bars of both spans as well.
        const Check first = [this](int i) { return topTight(i); };
        const Check second = [this](int i) { return secondTopTight(i); };
        if (first(j)) {
            fillSecond(j, R, 1, second, x);   // the first layer (and a make-up entry in it) stays
            return;
        }
        supportBarArea_[j] = fillLayers(j, R, m0, 2, first, 1, second, x);
        supportFilled_[j] = true;
    }

    const BeamRecord& beam_;
    const BarList& list_;
    int n_ = 0, k_ = 1;
    Arrangement out_;
    std::array<float, 32> required_{};
    std::array<int, 32> governing_{};
    std::array<int, 32> done_{};
    std::array<float, 33> spanTop_{};
    std::array<float, 32> supportBarArea_{};
    std::array<int, 32> makeUpCount_{};
    std::array<bool, 32> supportFilled_{};
};

} // namespace

Arrangement ArrangeBeamIron(const structure::BeamRecord& beam, const BarList& catalogue)
{
    return Arranger(beam, catalogue).run();
}

} // namespace beams
