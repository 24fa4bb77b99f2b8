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
    // The places the layer filling serves (bottom bars of a span, top bars over a support), and the groups whose
    // diameter alone may change (bent-up bars, design top bars of a span, top bars over an end joint).
    struct Place {
        int index = 0, p1 = 0, p2 = 0;
        float R = 0;
        int m0 = 1;
        bool cornersStay = false;
        SpanSection x;
    };
    struct DiameterGroup {
        EntryKey key;
        float need = 0;
        int least = 1;
        float maxDiameter = 0;
        bool credited = false;   // its area is counted over supports: a new diameter never gives less
    };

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
        stepEndSupport(1);
        stepEndSupport(n_ + 1);
        // Make-up minimum top bars that no step lays: those of span 1 of a beam of several spans (no support bar
        // step reads index 1); those of a later span go with the bars of the support with the same number.
        if (n_ > 1 && makeUpCount_[1] > 0) out_.spansMissingTopMinimum.push_back(1);
        tidyLists();
        return out_;
    }

    // After run(): the remedies for the sections of the model whose layers are crowded, while they make the
    // crowding less (the sum of what every crowded layer lacks at every section): first the places that fill
    // layers are filled again seeing every bar that shares their stretches (a larger diameter, then the second
    // layer), then a larger diameter of the groups that keep their layer. True when anything changed.
    bool fit(const SectionModel& model)
    {
        double best = model.excess(out_.bars);
        bool changed = false;
        // Each place filled again in its turn with every bar of the beam in view (the first filling saw only the
        // place itself), kept where it crowds no more than before.
        for (const Place& p : places_) {
            const Arrangement saved = out_;
            refill(p, model);
            const double e = model.excess(out_.bars);
            if (e <= best + 1e-9) {
                changed |= !(out_.bars.count == saved.bars.count && out_.bars.diameter == saved.bars.diameter);
                best = e;
            } else {
                out_ = saved;
            }
        }
        for (int round = 0; round < MaxFitRounds && best > 0; ++round) {
            const std::vector<EntryKey> keys = model.crowdedEntries(out_.bars);
            bool improved = false;
            for (std::size_t k = 0; !improved && k < keys.size(); ++k)
                for (const Place& p : places_) {
                    if (p.index != keys[k].index || (p.p1 != keys[k].position && p.p2 != keys[k].position)) continue;
                    const Arrangement saved = out_;
                    refill(p, model);
                    const double e = model.excess(out_.bars);
                    if (e < best - 1e-9) {
                        best = e;
                        improved = true;
                        break;
                    }
                    out_ = saved;
                }
            for (std::size_t k = 0; !improved && k < keys.size(); ++k)
                for (const DiameterGroup& g : groups_)
                    if (g.key == keys[k] && growDiameter(g, model, best)) {
                        improved = true;
                        break;
                    }
            if (!improved) break;
            changed = true;
        }
        tidyLists();
        return changed;
    }

    const Arrangement& result() const { return out_; }

private:
    static constexpr int MaxFitRounds = 200;

    void tidyLists()
    {
        std::sort(out_.spansWithoutDiameter.begin(), out_.spansWithoutDiameter.end());
        out_.spansWithoutDiameter.erase(std::unique(out_.spansWithoutDiameter.begin(), out_.spansWithoutDiameter.end()),
                                        out_.spansWithoutDiameter.end());
    }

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
        groups_.push_back({{s, 4}, Ab, 1, x.maxCalc, true});
    }

    using Check = std::function<int(int index)>;   // 1 when the layer at the index is too tight

    // Bars of the first layer at (i, p1) one at a time while they fit, growing the diameter; the rest in the
    // second layer at (i, p2). Returns the area of the first-layer bars.
    // A support's own bars stay out of the first layer when even the first m0 of them do not fit beside what it
    // holds (a larger diameter cannot help them); a span's corner bars (cornersStay) take their places whatever.
    float fillLayers(int i, float R, int m0, int p1, Check check1, int p2, Check check2, const SpanSection& x,
                     bool cornersStay)
    {
        int c = 0;
        float d = 0, A = 0;
        if (!select(m0, x.minCalc, x.maxCalc, R, c, d, A, i)) return 0.0f;
        if (!cornersStay) {
            out_.bars.count(i, p1) = static_cast<int16_t>(m0);
            out_.bars.diameter(i, p1) = d;
            if (check1(i)) {
                out_.bars.count(i, p1) = 0;
                out_.bars.diameter(i, p1) = 0;
                fillSecond(i, R, p2, check2, x);
                return 0.0f;
            }
        }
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

    void stepBottomBars(int s)
    {
        float R = F(static_cast<double>(required_[s]) - out_.spanArea(s));
        if (R <= 0) R = 0.1f;
        const SpanSection x = load(s, Purpose::Bottom);
        const int m0 = k_ == 1 ? 2 : 1;
        fillLayers(
            s, R, m0, 6,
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
            x, true);
        places_.push_back({s, 6, 5, R, m0, true, x});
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
        groups_.push_back({{s, 3}, req, k_ == 1 ? 2 : 1, x.maxCalc, true});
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
            // They are laid as the bars of support s (none for span 1): only that joint carries them.
            if (s >= 2) {
                makeUpArea_[s] = A;
                out_.supportArea(s) = F(static_cast<double>(out_.supportArea(s)) + A);
            }
            return;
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
        const SpanSection x = load(j, Purpose::Support);
        const int m0 = k_ == 1 ? (x.cont != 0 ? 1 : 2) : 1;
        // Make-up top bars of span j lie where the support's bars lie: the support's bars, when they take their
        // place, carry their area too. Without bars of its own the support keeps them, free to move behind.
        const float makeUp = makeUpArea_[j];
        if (!(R > 0)) {
            if (makeUp > 0) places_.push_back({j, 2, 1, makeUp, k_ == 1 ? 2 : 1, false, x});
            return;
        }
        places_.push_back({j, 2, 1, F(static_cast<double>(R) + makeUp), m0, false, x});
        // Every bar that lies over the support counts: the top bars and bent-up bars of both spans as well.
        const Check first = [this](int i) { return topTight(i); };
        const Check second = [this](int i) { return secondTopTight(i); };
        if (first(j)) {
            fillSecond(j, R, 1, second, x);   // the first layer (and a make-up entry in it) stays
            return;
        }
        fillLayers(j, F(static_cast<double>(R) + makeUp), m0, 2, first, 1, second, x, false);
    }

    // The top bars over an end joint: what the design asks there beyond the top bars and bent-up bars of its span
    // that run over it (a rib's end support, which lays no top bars of its own, among them).
    void stepEndSupport(int j)
    {
        if (n_ < 1 || kind(j) == structure::JointFree) return;
        const float req = beam_.JointSteelRequired(j, 1);
        if (!(req > 0)) return;
        const int s = j == 1 ? 1 : n_;
        float carried = CalcBarsArea(out_.bars.count(s, 3), out_.bars.diameter(s, 3));
        if (!bentStayDown(s)) carried = F(static_cast<double>(carried) + CalcBarsArea(out_.bars.count(s, 4), out_.bars.diameter(s, 4)));
        // As the bar editor compares them: to the hundredth.
        const auto hundredths = [](float v) { return std::floor((static_cast<double>(v) + 0.005) * 100.0); };
        if (!(hundredths(req) > hundredths(carried))) return;
        const float R = F(static_cast<double>(req) - carried);
        const SpanSection x = load(s, Purpose::Support);
        const int i = j == 1 ? 0 : j;
        int c = 0;
        float d = 0, A = 0;
        if (!select(1, x.minCalc, x.maxCalc, R, c, d, A, j)) return;
        // In the first layer to begin with; the sections decide (fit).
        out_.bars.count(i, 2) = static_cast<int16_t>(c);
        out_.bars.diameter(i, 2) = d;
        places_.push_back({i, 2, 1, R, 1, false, x});
    }

    // A place filled again with the checks of the model: every bar that shares the stretches of its layers counts.
    void refill(const Place& p, const SectionModel& model)
    {
        for (int q : {p.p1, p.p2}) {
            out_.bars.count(p.index, q) = 0;
            out_.bars.diameter(p.index, q) = 0;
        }
        const Check first = [this, &model, &p](int i) { return model.crowdedAlong(out_.bars, {i, p.p1}) ? 1 : 0; };
        const Check second = [this, &model, &p](int i) { return model.crowdedAlong(out_.bars, {i, p.p2}) ? 1 : 0; };
        if (!p.cornersStay && first(p.index)) {
            fillSecond(p.index, p.R, p.p2, second, p.x);
            return;
        }
        fillLayers(p.index, p.R, p.m0, p.p1, first, p.p2, second, p.x, p.cornersStay);
    }

    // The group's area in the larger listed diameter (up to the settings' largest) that leaves the least crowding;
    // false when none leaves less than `best`.
    bool growDiameter(const DiameterGroup& g, const SectionModel& model, double& best)
    {
        const int c0 = out_.bars.count(g.key.index, g.key.position);
        const float d0 = out_.bars.diameter(g.key.index, g.key.position);
        if (c0 <= 0) return false;
        const float need = g.credited ? std::max(g.need, CalcBarsArea(c0, d0)) : g.need;
        int bestCount = c0;
        float bestDiameter = d0;
        double least = best;
        for (int i = 1; i <= list_.count(); ++i) {
            const float d = list_.diameter(i);
            if (!(d > d0) || d > g.maxDiameter) continue;
            int c = 0, index = 0;
            float dd = 0, A = 0;
            SelectBarsForArea(g.least, d, d, list_, A, c, dd, need, index);
            if (index == 0 || c <= 0) continue;
            out_.bars.count(g.key.index, g.key.position) = static_cast<int16_t>(c);
            out_.bars.diameter(g.key.index, g.key.position) = dd;
            const double e = model.excess(out_.bars);
            if (e < least - 1e-9) {
                least = e;
                bestCount = c;
                bestDiameter = dd;
            }
        }
        out_.bars.count(g.key.index, g.key.position) = static_cast<int16_t>(bestCount);
        out_.bars.diameter(g.key.index, g.key.position) = bestDiameter;
        if (bestCount == c0 && bestDiameter == d0) return false;
        best = least;
        return true;
    }

    const BeamRecord& beam_;
    const BarList& list_;
    int n_ = 0, k_ = 1;
    Arrangement out_;
    std::array<float, 32> required_{};
    std::array<int, 32> governing_{};
    std::array<int, 32> done_{};
    std::array<float, 33> spanTop_{};
    std::array<int, 32> makeUpCount_{};
    std::array<float, 33> makeUpArea_{};
    std::vector<Place> places_;
    std::vector<DiameterGroup> groups_;
};

} // namespace

Arrangement ArrangeBeamIron(const structure::BeamRecord& beam, const BarList& catalogue)
{
    return Arranger(beam, catalogue).run();
}

namespace {

// The arrangement laid out, its crowded sections remedied as far as the settings allow, laid out again, and the
// layers still crowded.
DetailingResult Fitted(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep)
{
    Arranger arranger(beam, catalogue);
    const Arrangement first = arranger.run();
    DetailingResult r = DetailBeam(beam, first, roundStep);
    if (first.catalogueEmpty) return r;
    structure::BeamRecord framed = beam;
    framed.DetailFrame = r.frame;
    if (arranger.fit(SectionModel(framed, r.bars))) r = DetailBeam(beam, arranger.result(), roundStep);
    framed.DetailFrame = r.frame;
    r.misfits = CrowdedLayers(framed, r.bars);
    return r;
}

// The section types the beam's spans use (rows of its settings, 0-based).
std::vector<std::size_t> UsedRows(const structure::BeamRecord& beam)
{
    std::vector<std::size_t> rows;
    const int n = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
    for (int s = 1; s <= n; ++s) {
        const std::size_t r = static_cast<std::size_t>(SettingsRow(beam.SectionType(s)));
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
    }
    return rows;
}

SettingsThatFit SettingsThatWouldFit(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep)
{
    SettingsThatFit out;
    const std::vector<std::size_t> rows = UsedRows(beam);
    if (rows.empty() || catalogue.empty()) return out;
    const structure::BeamSettingsRecord& st = beam.Settings;
    for (std::size_t r : rows) {
        out.nowMinGap = std::max(out.nowMinGap, st.MinBarGap[r]);
        const float largest = st.MaxFillDiameter[r] == 0.0f ? catalogue.diameter(catalogue.count()) : st.MaxFillDiameter[r];
        out.nowMaxDiameter = out.nowMaxDiameter == 0 ? largest : std::min(out.nowMaxDiameter, largest);
        out.nowBentShare = std::max(out.nowBentShare, st.NegativeSteelPercent[r]);
    }
    const auto buildable = [&](const std::function<void(structure::BeamSettingsRecord&, std::size_t)>& change) {
        structure::BeamRecord b = beam;
        for (std::size_t r : rows) change(b.Settings, r);
        return Fitted(b, catalogue, roundStep).misfits.empty();
    };
    const auto withGap = [&](float g) {
        return buildable([g](structure::BeamSettingsRecord& s, std::size_t r) { s.MinBarGap[r] = std::min(s.MinBarGap[r], g); });
    };
    // The largest clear distance that lets every layer hold its bars: in half centimetres down, then in tenths.
    const auto tenths = [](float v) { return static_cast<int>(std::floor(static_cast<double>(v) * 10.0 + 1e-6)); };
    const auto largestGap = [&](const std::function<bool(float)>& builds) {
        const int now = tenths(out.nowMinGap), least = tenths(SettingsThatFit::SmallestGap);
        int found = 0;
        for (int g = (now - 1) / 5 * 5; g >= least; g -= 5)
            if (builds(static_cast<float>(g) / 10.0f)) {
                found = g;
                break;
            }
        if (found == 0) return 0.0f;
        for (int g = std::min(found + 4, now - 1); g > found; --g)
            if (builds(static_cast<float>(g) / 10.0f)) return static_cast<float>(g) / 10.0f;
        return static_cast<float>(found) / 10.0f;
    };
    out.minGap = largestGap(withGap);
    for (int i = 1; i <= catalogue.count(); ++i) {
        const float d = catalogue.diameter(i);
        if (!(d > out.nowMaxDiameter)) continue;
        if (buildable([d](structure::BeamSettingsRecord& s, std::size_t r) { s.MaxFillDiameter[r] = d; })) {
            out.maxDiameter = d;
            break;
        }
    }
    if (out.nowBentShare > 0)
        out.noBentBars = buildable([](structure::BeamSettingsRecord& s, std::size_t r) { s.NegativeSteelPercent[r] = 0; });
    // None on its own: no bent-up bars together with a smaller clear distance.
    if (!out.any() && out.nowBentShare > 0)
        out.gapWithoutBentBars = largestGap([&](float g) {
            return buildable([g](structure::BeamSettingsRecord& s, std::size_t r) {
                s.NegativeSteelPercent[r] = 0;
                s.MinBarGap[r] = std::min(s.MinBarGap[r], g);
            });
        });
    return out;
}

} // namespace

DetailingResult DetailBeamFitted(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep)
{
    DetailingResult r = Fitted(beam, catalogue, roundStep);
    if (!r.misfits.empty()) r.settingsThatFit = SettingsThatWouldFit(beam, catalogue, roundStep);
    return r;
}

} // namespace beams
