// The bar arrangement: bar counts and diameters of every span and interior support, position by position, from
// the steel areas the flexural design stored in the beam record.
#include "beams/BarDetailing.h"
#include "beams/SectionDesign.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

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
        // The minimum bars of a span searched only for the compression steel of a joint beside it: no diameter
        // below theirs, no fewer of them (m0).
        float leastDiameter = 0;
    };
    struct DiameterGroup {
        EntryKey key;
        float need = 0;
        int least = 1;
        float maxDiameter = 0;
        bool credited = false;   // its area is counted over supports: a new diameter never gives less
        float minDiameter = 0;   // the settings' least diameter for it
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

    // After run(): every place that fills layers (the bottom bars of a span, the top bars over a support) and every
    // group whose diameter alone may change is searched in turn over all the arrangements the settings allow (each
    // listed diameter from the settings' least to their largest, the bars split between the first layer and the
    // second in every way, a second diameter behind), seeing every bar that shares its stretches; a place takes
    // the one that is strong enough at the depth its bars give, then crowds least, then lacks least compression
    // steel at that depth (a span's design top bars add what it asks, a support's the bottom bars of the spans
    // beside it), then the fewest layers, then in one layer the smaller diameter (and the fewer bars), in two the
    // fewer bars (and the smaller diameter), and the rounds go on while any place changes. True when anything
    // changed.
    bool fit(const SectionModel& model)
    {
        const ArrangedBars before = out_.bars;
        for (int round = 0; round < MaxSearchRounds; ++round) {
            bool moved = false;
            for (const Place& p : places_) moved |= searchPlace(p, model);
            for (const DiameterGroup& g : groups_) moved |= searchGroup(g, model);
            if (!moved) break;
        }
        // The areas carried over the supports and in the spans follow the bent-up bars chosen.
        for (int sp = 1; sp <= n_; ++sp) {
            const std::size_t k = static_cast<std::size_t>(sp);
            if (!(bentArea0_[k] > 0)) continue;
            const float now = F(barsArea(sp, 4));
            addOverEnds(sp, continuousEnds(sp, set().CutNegativeBars[static_cast<std::size_t>(row(sp))]),
                        F(static_cast<double>(now) - bentArea0_[k]));
            out_.spanArea(sp) = now;
            bentArea0_[k] = now;
        }
        noteShortfalls();
        tidyLists();
        return !(out_.bars.count == before.count && out_.bars.diameter == before.diameter);
    }

    // The calculation code the design used (the depth the bars give is checked by it).
    void setCalculationCode(int code) { code_ = code; }

    // The bars of a detailing of the arrangement, laid in a beam with their frame: which bottom entries lie anchored
    // across each joint, as SumProvidedSteel counts the bars there. The detailing lays an entry's bars on the same
    // stretches whatever their count and diameter, and a second layer on those of its first (and the other way
    // round), so this answers for every arrangement of the same entries.
    void setLaidBars(const BeamRecord& framed, const std::vector<BarRecord>& bars)
    {
        for (auto& keys : acrossBottom_) keys.clear();
        for (const BarRecord& bar : bars) {
            if (bar.Position != 5 && bar.Position != 6) continue;
            BeamRecord one = framed;
            SumProvidedSteel(one, {bar});
            const EntryKey k = EntryOf(bar);
            for (int j = 1; j <= n_ + 1; ++j) {
                if (!(one.JointSteelProvided(j, 2) > 0)) continue;
                auto& keys = acrossBottom_[static_cast<std::size_t>(j)];
                for (EntryKey e : {k, EntryKey{k.index, k.position == 5 ? 6 : 5}})
                    if (std::find(keys.begin(), keys.end(), e) == keys.end()) keys.push_back(e);
            }
        }
    }

    const Arrangement& result() const { return out_; }

private:
    static constexpr int MaxSearchRounds = 20;

    // How an arrangement of a place or group ranks: less is better.
    struct Score {
        double shortfall = 0;   // cm² the tension steel lacks at the depth its bars give, over every place
        double excess = 0;      // cm the bars exceed their layers' room where the place's bars lie
        // cm² a span's compression steel lacks at the depth its bottom bars give, and a support's at the depth its
        // top bars give: after the room, as the design top bars (a support's: the spans' bottom bars) are searched
        // for it in their turn.
        double compShortfall = 0;
        int layers = 0, bars = 0;
        float largest = 0;
        int behind = 0;   // bars in the second layer: fewer keep the depth
        float first = 0;
        bool operator<(const Score& o) const
        {
            if (std::fabs(shortfall - o.shortfall) > 1e-6) return shortfall < o.shortfall;
            if (std::fabs(excess - o.excess) > 1e-9) return excess < o.excess;
            if (std::fabs(compShortfall - o.compShortfall) > 1e-6) return compShortfall < o.compShortfall;
            if (layers != o.layers) return layers < o.layers;
            // In one layer the smallest diameter that holds the area, as the filling raises it only where the bars
            // do not fit; in two the fewest bars, as the filling keeps the largest diameter in front.
            if (layers == 1 && largest != o.largest) return largest < o.largest;
            if (bars != o.bars) return bars < o.bars;
            if (largest != o.largest) return largest < o.largest;
            if (behind != o.behind) return behind < o.behind;
            return first < o.first;
        }
    };

    // The listed diameters from dmin to dmax (as SelectBarsForArea reads the bounds).
    std::vector<int> diameterRange(float dmin, float dmax) const
    {
        const auto find = [this](float d) {
            for (int i = 1; i <= list_.count(); ++i)
                if (list_.diameter(i) == d) return i;
            return 0;
        };
        int low = find(dmin), high = find(dmax);
        if (low == 0) low = 1;
        if (high == 0) high = list_.count();
        std::vector<int> out;
        for (int i = low; i <= high; ++i)
            if (list_.area(i) > 0.0f) out.push_back(i);
        return out;
    }
    // The fewest bars of one area that carry an area, at least `least` of them (as SelectBarsForArea counts).
    static int countFor(float a, float area, int least)
    {
        int n = std::max(1, least);
        while (static_cast<float>(n * static_cast<double>(a)) < area && n < MaxBarsInPlace) ++n;
        return n;
    }
    static constexpr int MaxBarsInPlace = 60;

    void put(EntryKey k, int count, float diameter)
    {
        out_.bars.count(k.index, k.position) = static_cast<int16_t>(count);
        out_.bars.diameter(k.index, k.position) = count > 0 ? diameter : 0.0f;
    }

    // Every arrangement of a place: c1 bars of one diameter in the first layer (at least the place's least, or
    // none where its bars may leave the first layer), the rest, when they do not carry the area, as bars of one
    // diameter in the second; a few bars more behind where the depth they give asks for more steel.
    bool searchPlace(const Place& p, const SectionModel& model)
    {
        const EntryKey k1{p.index, p.p1}, k2{p.index, p.p2};
        const int c1Now = out_.bars.count(k1.index, k1.position), c2Now = out_.bars.count(k2.index, k2.position);
        const float d1Now = out_.bars.diameter(k1.index, k1.position), d2Now = out_.bars.diameter(k2.index, k2.position);
        const SectionModel::Along along = model.along({k1, k2});
        const auto scoreOf = [&](int c1, float d1, int c2, float d2, std::pair<double, double> lacks, double excess) {
            Score s;
            s.shortfall = lacks.first;
            s.compShortfall = lacks.second;
            s.excess = excess;
            s.layers = c2 > 0 ? 2 : 1;
            s.bars = c1 + c2;
            s.largest = std::max(c1 > 0 ? d1 : 0.0f, c2 > 0 ? d2 : 0.0f);
            s.behind = c2;
            s.first = c1 > 0 ? d1 : 0.0f;
            return s;
        };
        put(k1, c1Now, d1Now);
        put(k2, c2Now, d2Now);
        // What the places lack, worked out whole once; each arrangement works out again only the parts it changes.
        std::vector<Lack> lacks(lackCount());
        for (std::size_t k = 0; k < lacks.size(); ++k) lacks[k] = lackAt(k);
        const std::vector<std::size_t> changing = lacksOf(p);
        const auto shortfallsNow = [&] {
            for (std::size_t k : changing) lacks[k] = lackAt(k);
            return Sum(lacks);
        };
        Score best = scoreOf(c1Now, d1Now, c2Now, d2Now, Sum(lacks), model.excessAlong(out_.bars, along));
        int bc1 = c1Now, bc2 = c2Now;
        float bd1 = d1Now, bd2 = d2Now;
        bool found = false;
        // An arrangement is scored only as far as it takes to know it ranks below the best (as Score orders them):
        // one that lacks more steel is not summed for its crowding, one as strong not past the crowding of the best.
        const auto consider = [&](int c1, float d1, int c2, float d2) {
            put(k1, c1, d1);
            put(k2, c2, d2);
            const std::pair<double, double> lacking = shortfallsNow();
            const bool apart = std::fabs(lacking.first - best.shortfall) > 1e-6;
            if (apart && !(lacking.first < best.shortfall)) return;
            const double beyond = best.excess + 1e-9;
            double excess = model.excessAlong(out_.bars, along, apart ? std::numeric_limits<double>::infinity() : beyond);
            if (!apart && excess > beyond) {
                if (excess - best.excess > 1e-9) return;
                excess = model.excessAlong(out_.bars, along);
            }
            const Score s = scoreOf(c1, d1, c2, d2, lacking, excess);
            if (s < best) {
                best = s;
                bc1 = c1;
                bd1 = d1;
                bc2 = c2;
                bd2 = d2;
                found = true;
            }
        };
        std::vector<int> range = diameterRange(p.x.minCalc, p.x.maxCalc);
        if (p.leastDiameter > 0)
            range.erase(std::remove_if(range.begin(), range.end(), [&](int i) { return list_.diameter(i) < p.leastDiameter; }),
                        range.end());
        const float need = needOf(p);
        // The bottom bars of a span run on across a joint beside it that needs compression steel: they may be more
        // than the span asks, as many as alone would give the joint's.
        const double across = p.p1 == 6 ? compressionBeside(p.index) : 0.0;
        if (!p.cornersStay && !(need > 0)) consider(0, 0.0f, 0, 0.0f);
        const float R = std::max(need, 0.0f);
        const auto behind = [&](int c1, float d1, float rest) {
            for (int i2 : range) {
                const int least = countFor(list_.area(i2), rest, 1);
                for (int c2 = least; c2 <= least + ExtraBarsBehind && c2 <= MaxBarsInPlace; ++c2)
                    consider(c1, d1, c2, list_.diameter(i2));
            }
        };
        // A support's own bars leave the first layer whole only where not even the least of them fit beside
        // what it holds.
        if (!p.cornersStay && R > 0 && !range.empty()) {
            put(k1, 0, 0.0f);
            put(k2, 0, 0.0f);
            const double without = model.excessAlong(out_.bars, {k1});
            put(k1, std::max(1, p.m0), list_.diameter(range.front()));
            if (model.excessAlong(out_.bars, {k1}) > without + 1e-9) behind(0, 0.0f, R);
        }
        for (int i1 : range) {
            const float a1 = list_.area(i1), d1 = list_.diameter(i1);
            const int all = countFor(a1, R, p.m0);
            for (int c1 = std::max(1, p.m0); c1 <= all; ++c1) {
                if (c1 == all) consider(c1, d1, 0, 0.0f);
                else behind(c1, d1, F(static_cast<double>(R) - c1 * static_cast<double>(a1)));
            }
            if (across > 0)
                for (int c1 = all + 1; c1 <= std::max(all, countFor(a1, F(across), 1)); ++c1) consider(c1, d1, 0, 0.0f);
        }
        put(k1, bc1, bd1);
        put(k2, bc2, bd2);
        return found;
    }
    static constexpr int ExtraBarsBehind = 4;

    // Every listed diameter of a group, the fewest bars of it that carry its area (design top bars never less than
    // they were given credit for over the supports). Bent-up bars give the span's bottom and the supports' top
    // steel: with each of their arrangements those places are searched again, and the whole is ranked.
    bool searchGroup(const DiameterGroup& g, const SectionModel& model)
    {
        const int c0 = out_.bars.count(g.key.index, g.key.position);
        const float d0 = out_.bars.diameter(g.key.index, g.key.position);
        if (c0 <= 0 || !model.reaches(g.key)) return false;
        float need = g.credited ? std::max(g.need, F(barsArea(g.key.index, g.key.position))) : g.need;
        // A span's design top bars carry its compression steel at the depth its bottom bars give now.
        if (g.key.position == 3) need = std::max(need, F(compressionAtDepth(g.key.index)));
        std::vector<const Place*> fed;
        if (g.key.position == 4)
            for (const Place& p : places_)
                if (feeds(g.key.index, p)) fed.push_back(&p);
        const auto score = [&] {
            Score s;
            const auto [tension, compression] = shortfalls();
            s.shortfall = tension;
            s.compShortfall = compression;
            std::vector<EntryKey> keys{g.key};
            s.bars = out_.bars.count(g.key.index, g.key.position);
            s.largest = s.first = out_.bars.diameter(g.key.index, g.key.position);
            s.layers = 1;
            for (const Place* p : fed) {
                keys.push_back({p->index, p->p1});
                keys.push_back({p->index, p->p2});
                const int c1 = out_.bars.count(p->index, p->p1), c2 = out_.bars.count(p->index, p->p2);
                s.bars += c1 + c2;
                if (c2 > 0) s.layers = 2;
                if (c1 > 0) s.largest = std::max(s.largest, out_.bars.diameter(p->index, p->p1));
                if (c2 > 0) s.largest = std::max(s.largest, out_.bars.diameter(p->index, p->p2));
            }
            s.excess = model.excessAlong(out_.bars, keys);
            return s;
        };
        const ArrangedBars start = out_.bars;
        Score best = score();
        ArrangedBars chosen = start;
        for (int i : diameterRange(g.minDiameter, g.maxDiameter)) {
            const int c = countFor(list_.area(i), need, g.least);
            if (c == c0 && list_.diameter(i) == d0) continue;
            out_.bars = start;
            put(g.key, c, list_.diameter(i));
            for (const Place* p : fed) searchPlace(*p, model);
            const Score s = score();
            if (s < best) {
                best = s;
                chosen = out_.bars;
            }
        }
        out_.bars = chosen;
        return !(chosen.count == start.count && chosen.diameter == start.diameter);
    }

    // ---- the steel a place needs ---------------------------------------------------------------------------------
    // Whether the bent-up bars of span s were given credit in what a place needs: the span's own bottom, the
    // supports its bent-up bars run over.
    bool feeds(int s, const Place& p) const
    {
        if (!(bentArea0_[static_cast<std::size_t>(s)] > 0)) return false;
        if (p.p1 == 6) return p.index == s;
        if (interior(p.index)) {
            const int ends = continuousEnds(s, set().CutNegativeBars[static_cast<std::size_t>(row(s))]);
            return (p.index == s && (ends & 1) != 0) || (p.index == s + 1 && (ends & 2) != 0);
        }
        const int span = p.index == 0 ? 1 : n_;
        return span == s && !bentStayDown(s);
    }
    // What the bent-up bars give now beyond what they were first given credit for, where the place counts them.
    double bentChange(const Place& p) const
    {
        double d = 0;
        for (int s = 1; s <= n_; ++s)
            if (feeds(s, p)) d += barsArea(s, 4) - bentArea0_[static_cast<std::size_t>(s)];
        return d;
    }
    // The area the place's own bars carry now: what the design asks beyond the other bars that count there.
    float needOf(const Place& p) const
    {
        if (p.p1 == 6) return std::max(0.1f, F(required_[static_cast<std::size_t>(p.index)] - barsArea(p.index, 4)));
        if (interior(p.index)) {
            const double carried = out_.supportArea(p.index) + bentChange(p);
            const double beyond = std::max(0.0, beam_.JointSteelRequired(p.index, 1) - carried);
            return F(beyond + makeUpArea_[static_cast<std::size_t>(p.index)]);
        }
        return F(p.R - bentChange(p));
    }
    double ownArea(const Place& p) const { return barsArea(p.index, p.p1) + barsArea(p.index, p.p2); }

    // ---- the depth the bars give ---------------------------------------------------------------------------------
    // The tension steel at the design section of a place (the middle of a span for its bottom bars, over a
    // joint for its top bars): its area, the part of it in the second layer, and the largest diameter of
    // each layer.
    struct Tension {
        double area = 0, second = 0;
        float largest1 = 0, largest2 = 0;
        void add(int count, float diameter, double a, bool back)
        {
            if (count <= 0) return;
            area += a;
            if (back) {
                second += a;
                largest2 = std::max(largest2, diameter);
            } else {
                largest1 = std::max(largest1, diameter);
            }
        }
    };
    double barsArea(int i, int p) const { return out_.bars.count(i, p) * static_cast<double>(oneBarArea(out_.bars.diameter(i, p))); }
    Tension tensionOf(const Place& p) const
    {
        Tension t;
        const int i = p.index;
        if (p.p1 == 6) {
            t.add(out_.bars.count(i, 6), out_.bars.diameter(i, 6), barsArea(i, 6), false);
            t.add(out_.bars.count(i, 4), out_.bars.diameter(i, 4), barsArea(i, 4), false);
            t.add(out_.bars.count(i, 5), out_.bars.diameter(i, 5), barsArea(i, 5), true);
            return t;
        }
        if (!interior(i)) {
            // Over an end joint (index 0 for the first): the top bars and bent-up bars of its span that run over it
            // (as stepEndSupport counts them), in the first layer, and its own bars.
            const int s = i == 0 ? 1 : n_;
            t.add(out_.bars.count(s, 3), out_.bars.diameter(s, 3), barsArea(s, 3), false);
            if (!bentStayDown(s)) t.add(out_.bars.count(s, 4), out_.bars.diameter(s, 4), barsArea(s, 4), false);
            t.add(out_.bars.count(i, 2), out_.bars.diameter(i, 2), barsArea(i, 2), false);
            t.add(out_.bars.count(i, 1), out_.bars.diameter(i, 1), barsArea(i, 1), true);
            return t;
        }
        // Over the joint: what the other bars carry over it (as the arrangement counts them) in the first layer.
        t.area = out_.supportArea(i) + bentChange(p);
        for (int s : {i - 1, i}) {
            if (s < 1 || s > n_) continue;
            if (spanTopBarsReach(s, i)) t.largest1 = std::max(t.largest1, out_.bars.count(s, 3) > 0 ? out_.bars.diameter(s, 3) : 0.0f);
            if (!bentStayDown(s)) t.largest1 = std::max(t.largest1, out_.bars.count(s, 4) > 0 ? out_.bars.diameter(s, 4) : 0.0f);
        }
        t.add(out_.bars.count(i, 2), out_.bars.diameter(i, 2), barsArea(i, 2), false);
        t.add(out_.bars.count(i, 1), out_.bars.diameter(i, 1), barsArea(i, 1), true);
        return t;
    }
    // The steel the place's section needs at the depth its bars give, what it has, and that depth (cm); where the
    // design gave a span's section compression steel, the compression steel it needs at that depth and what its
    // top bars along the span give.
    struct DepthCheck {
        double required = 0, provided = 0, depth = 0;
        double compRequired = 0, compProvided = 0;
        static bool less(double need, double has) { return std::floor(need * 100.0 + 0.5) > std::floor(has * 100.0 + 0.5); }   // to the hundredth
        bool short_() const { return less(required, provided); }
        bool compShort() const { return less(compRequired, compProvided); }
    };
    // The centroid of tension steel with a second layer, from the tension face: the first layer at the cover, the
    // second SecondLayerOffset behind it.
    static double centroidOf(const Tension& t, float minDist, double c0)
    {
        const double c = c0 + SecondLayerOffset(t.largest1, t.largest2, minDist);
        return ((t.area - t.second) * c0 + t.second * c) / t.area;
    }
    // The joint of a place over a support (index 0 stands for the first).
    static int jointOf(const Place& p) { return p.index == 0 ? 1 : p.index; }
    DepthCheck depthCheck(const Place& p) const
    {
        const bool span = p.p1 == 6;
        if (span && governing_[static_cast<std::size_t>(p.index)] != 3) return {};
        const Tension t = tensionOf(p);
        const double stored = span ? beam_.SpanSteelRequired(p.index, 1) : beam_.JointSteelRequired(jointOf(p), 1);
        const double c0 = set().cover(k_, structure::CoverBottom);
        // An end support's area is the filling's own to meet; its depth is checked where a second layer holds steel.
        if (!span && !interior(p.index) && !(t.second > 0)) return {};
        if (!(t.second > 0) || !(t.area > 0)) return {stored, t.area, p.x.h - c0};
        const double centroid = centroidOf(t, p.x.minDist, c0);
        const SteelAtDepth need = requiredAtDepth(span ? 0 : jointOf(p), span ? p.index : 0, centroid, stored);
        DepthCheck out{need.tension, t.area, p.x.h - centroid};
        // A shallower d asks more of the compression steel too: a span's comes from its top bars along it
        // (position 3, as the design top bars were chosen for it).
        if (span && beam_.SpanSteelRequired(p.index, 2) > 0) {
            out.compRequired = need.compression;
            out.compProvided = barsArea(p.index, 3);
        }
        return out;
    }
    // RequiredSteelAtDepth of the beam. A search changes the bars of one place at a time, and every other place
    // asks again for the depth it asked for before: the last answer of each joint and span is kept, for inputs the
    // same to the bit.
    SteelAtDepth requiredAtDepth(int joint, int span, double centroid, double stored) const
    {
        const std::size_t at = joint > 0 ? static_cast<std::size_t>(joint)
                                         : span > 0 ? static_cast<std::size_t>(structure::MaxBeamJoints + 1 + span) : depthAsked_.size();
        if (at >= depthAsked_.size()) return RequiredSteelAtDepth(beam_, code_, joint, span, centroid, stored);
        DepthAsked& d = depthAsked_[at];
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        if (!d.known || d.code != code_ || d.centroid != bits(centroid) || d.stored != bits(stored)) {
            d = {true, code_, bits(centroid), bits(stored), RequiredSteelAtDepth(beam_, code_, joint, span, centroid, stored)};
        }
        return d.need;
    }
    // The compression steel span s needs at the depth its bottom bars give (0 where it needs none there).
    double compressionAtDepth(int s) const
    {
        for (const Place& p : places_)
            if (p.p1 == 6 && p.index == s) return depthCheck(p).compRequired;
        return 0;
    }
    // The compression steel joint j needs at its bottom (where the design gave it some) at the depth its top bars
    // give, the design's own figure where they stand in one layer, what the bottom bars anchored across it give
    // (as SumProvidedSteel counts them), and that depth.
    DepthCheck jointCompression(int j) const
    {
        if (!compressionJoint(j)) return {};
        DepthCheck out;
        float b = 0, h = 0;
        SectionSize(beam_, std::min(j, n_), b, h);
        const double c0 = set().cover(k_, structure::CoverBottom);
        out.compRequired = beam_.JointSteelRequired(j, 2);
        out.depth = h - c0;
        if (const Place* over = placeOver(j)) {
            const Place& p = *over;
            const Tension t = tensionOf(p);
            if (t.second > 0 && t.area > 0) {
                const double centroid = centroidOf(t, p.x.minDist, c0);
                out.compRequired = requiredAtDepth(j, 0, centroid, beam_.JointSteelRequired(j, 1)).compression;
                out.depth = p.x.h - centroid;
            }
        }
        for (EntryKey k : acrossBottom_[static_cast<std::size_t>(j)])
            out.compProvided += CalcBarsArea(out_.bars.count(k.index, k.position), out_.bars.diameter(k.index, k.position));
        return out;
    }
    // The first place over joint j (its top bars), none where no place is.
    const Place* placeOver(int j) const
    {
        for (const Place& p : places_)
            if (p.p1 != 6 && jointOf(p) == j) return &p;
        return nullptr;
    }
    // The most compression steel a joint beside span s needs (0 where neither needs any).
    double compressionBeside(int s) const
    {
        return std::max(jointCompression(s).compRequired, jointCompression(s + 1).compRequired);
    }
    // What the places lack: the tension steel (what the design asks of each place and what the depth its bars
    // give asks) and, apart, the compression steel the depth asks of the spans' top bars and of the bottom bars
    // anchored across the supports (cm²).
    std::pair<double, double> shortfalls() const
    {
        lacks_.resize(lackCount());
        for (std::size_t k = 0; k < lacks_.size(); ++k) lacks_[k] = lackAt(k);
        return Sum(lacks_);
    }
    // What the places lack, part by part in the order shortfalls() sums them: each place's own steel beside what the
    // design asks of it, then each place's at the depth its bars give (tension and compression), then each joint's
    // compression steel. A part adds where it lacks.
    struct Lack {
        bool tension = false, compression = false;
        double t = 0, c = 0;
    };
    std::size_t lackCount() const { return 2 * places_.size() + static_cast<std::size_t>(n_ + 1); }
    Lack lackAt(std::size_t k) const
    {
        const std::size_t m = places_.size();
        if (k < m) {
            const double own = ownArea(places_[k]), need = needOf(places_[k]);
            return {need - own > 1e-4, false, need - own, 0};
        }
        const DepthCheck c = k < 2 * m ? depthCheck(places_[k - m]) : jointCompression(static_cast<int>(k - 2 * m) + 1);
        return {k < 2 * m && c.short_(), c.compShort(), c.required - c.provided, c.compRequired - c.compProvided};
    }
    static std::pair<double, double> Sum(const std::vector<Lack>& parts)
    {
        double tension = 0, compression = 0;
        for (const Lack& l : parts) {
            if (l.tension) tension += l.t;
            if (l.compression) compression += l.c;
        }
        return {tension, compression};
    }
    // The parts a search of place p changes: those that read the bars of its two entries (a place's own bars, the
    // tension steel over a joint or in a span, the bottom bars anchored across a joint). Every other part reads bars
    // the search leaves as they are.
    std::vector<std::size_t> lacksOf(const Place& p) const
    {
        const std::size_t m = places_.size();
        const EntryKey k1{p.index, p.p1}, k2{p.index, p.p2};
        const auto either = [&](const auto& reads) { return reads(k1) || reads(k2); };
        // ownArea(q), and tensionOf(q): a span's bottom rows, or the rows over a joint (the other bars it counts
        // there are the spans' top and bent-up bars, which no place's search changes).
        const auto own = [&](const Place& q) {
            return either([&](EntryKey k) { return k.index == q.index && (k.position == q.p1 || k.position == q.p2); });
        };
        const auto tension = [&](const Place& q) {
            return either([&](EntryKey k) {
                return k.index == q.index &&
                       (q.p1 == 6 ? k.position == 6 || k.position == 5 : k.position == 2 || k.position == 1);
            });
        };
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < m; ++i)
            if (own(places_[i])) out.push_back(i);
        for (std::size_t i = 0; i < m; ++i)
            if (tension(places_[i])) out.push_back(m + i);
        for (int j = 1; j <= n_ + 1; ++j) {
            const Place* over = placeOver(j);
            bool reads = over && tension(*over);
            for (EntryKey e : acrossBottom_[static_cast<std::size_t>(j)]) reads = reads || e == k1 || e == k2;
            if (reads) out.push_back(2 * m + static_cast<std::size_t>(j - 1));
        }
        return out;
    }
    void noteShortfalls()
    {
        out_.depthShortfalls.clear();
        for (const Place& p : places_) {
            const DepthCheck c = depthCheck(p);
            const bool joint = p.p1 != 6;
            const int index = joint ? jointOf(p) : p.index;
            if (c.short_()) out_.depthShortfalls.push_back({joint, index, F(c.required), F(c.provided), F(c.depth)});
            if (c.compShort())
                out_.depthShortfalls.push_back({joint, index, F(c.compRequired), F(c.compProvided), F(c.depth), true});
        }
        for (int j = 1; j <= n_ + 1; ++j) {
            const DepthCheck c = jointCompression(j);
            if (c.compShort()) out_.depthShortfalls.push_back({true, j, F(c.compRequired), F(c.compProvided), F(c.depth), true});
        }
    }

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
        // The few diameters of a beam are asked for over and over: the last answer for each is kept.
        const auto bits = std::bit_cast<std::uint32_t>(d);
        AreaOf& kept = areas_[(bits * 0x9E3779B1u) >> 28];
        if (kept.known && kept.bits == bits) return kept.area;
        float area = 0.0f;
        for (int i = 1; i <= list_.count(); ++i)
            if (list_.diameter(i) == d) {
                area = list_.area(i);
                break;
            }
        kept = {true, bits, area};
        return area;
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

    // The interior joints the continuous top bars of span s cross (as continuousEnds counts them): each is crossed
    // by the bars of the span before it, which lap with the next span's past the joint; the first span laid
    // crosses its left joint as well, a cantilever's span lays none.
    int continuousTopEnds(int s) const
    {
        if (n_ == 1) return 0;
        const int first = kind(1) == structure::JointFree ? 2 : 1;
        const int last = kind(n_ + 1) == structure::JointFree ? n_ - 1 : n_;
        if (s < first || s > last) return 0;
        return (s == first && s > 1 ? 1 : 0) + (s < n_ ? 2 : 0);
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
            // Beside a joint that needs compression steel they run on across it: they may grow for it.
            if (compressionJoint(s) || compressionJoint(s + 1)) places_.push_back({s, 6, 5, required_[s], c, true, x, x.md});
            return;
        }
        if (governing_[s] != 3) return;
        const float Ab = bentBarArea(s, x);
        if (!(Ab > 0)) return;
        float dmin = x.minCalcNeg, d = 0, A = 0;
        int c = 0;
        if (!select(1, dmin, x.maxCalc, Ab, c, d, A, s)) return;
        // A catalogue lists each diameter once, in order: growing takes no more steps than it has entries. A damaged
        // one (an entry repeated, out of order or no number) would otherwise step round it for ever.
        int steps = 0;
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
            if (grow != 1 || next == d || ++steps > list_.count()) break;
            dmin = next;
            if (!select(1, dmin, x.maxCalc, Ab, c, d, A, s)) break;
        }
        out_.spanArea(s) = F(out_.bars.count(s, 4) * static_cast<double>(oneBarArea(out_.bars.diameter(s, 4))));
        addOverEnds(s, continuousEnds(s, x.cut), out_.spanArea(s));
        // Another arrangement of them gives the supports and the span what it gives (needOf follows it).
        bentArea0_[static_cast<std::size_t>(s)] = out_.spanArea(s);
        groups_.push_back({{s, 4}, Ab, 1, x.maxCalc, false, x.minCalcNeg});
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
        // No more steps than the catalogue has entries, as in stepMinimumOrBent.
        int steps = 0;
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
                if (next != d && ++steps <= list_.count()) {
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
        // No more steps than the catalogue has entries, as in stepMinimumOrBent.
        int steps = 0;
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
                if (next != d && ++steps <= list_.count()) {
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
    bool compressionJoint(int j) const
    {
        return j >= 1 && j <= n_ + 1 && beam_.JointSteelRequired(j, 2) > 0 && kind(j) != structure::JointFree;
    }
    int row(int s) const { return SettingsRow(beam_.SectionType(s)); }
    bool bentStayDown(int s) const { return set().CutNegativeBars[static_cast<std::size_t>(row(s))] != 0; }

    // Whether the top bars along span s (position 3) run over its end joint j.
    bool spanTopBarsReach(int s, int j) const
    {
        if (set().ContinuousSteel[static_cast<std::size_t>(k_ - 1)] != 0) {
            // They run on: one pair through the joint, the lap past it.
            const int ends = continuousTopEnds(s);
            return j == s + 1 ? (ends & 2) != 0 : (ends & 1) != 0;
        }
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
        groups_.push_back({{s, 3}, std::max(req, A), k_ == 1 ? 2 : 1, x.maxCalc, true, x.minCalc});
        spanTop_[s] = A;
        if (x.cont == 0) return;
        const int ends = continuousEnds(s);
        addOverEnds(s, continuousTopEnds(s), A);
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
        addOverEnds(s, continuousTopEnds(s), added);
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
    std::array<float, 33> bentArea0_{};   // the bent-up bars' area each span was first given credit for
    std::array<std::vector<EntryKey>, 33> acrossBottom_{};   // the bottom entries anchored across each joint
    int code_ = 1;
    struct DepthAsked {
        bool known = false;
        int code = 0;
        std::uint64_t centroid = 0, stored = 0;
        SteelAtDepth need;
    };
    mutable std::array<DepthAsked, 2 * (structure::MaxBeamJoints + 1)> depthAsked_{};
    struct AreaOf {
        bool known = false;
        std::uint32_t bits = 0;
        float area = 0;
    };
    mutable std::array<AreaOf, 16> areas_{};   // by the top 4 bits of a Fibonacci hash
    mutable std::vector<Lack> lacks_;          // shortfalls()' parts, kept for their room
};

} // namespace

Arrangement ArrangeBeamIron(const structure::BeamRecord& beam, const BarList& catalogue)
{
    return Arranger(beam, catalogue).run();
}

namespace {

// The arrangement laid out, its crowded sections remedied as far as the settings allow, laid out again, and the
// layers still crowded.
DetailingResult Fitted(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep, int code)
{
    Arranger arranger(beam, catalogue);
    arranger.setCalculationCode(code);
    const Arrangement first = arranger.run();
    DetailingResult r = DetailBeam(beam, first, roundStep);
    if (first.catalogueEmpty) return r;
    structure::BeamRecord framed = beam;
    framed.DetailFrame = r.frame;
    arranger.setLaidBars(framed, r.bars);
    if (arranger.fit(SectionModel(framed, r.bars))) r = DetailBeam(beam, arranger.result(), roundStep);
    r.arrangement.depthShortfalls = arranger.result().depthShortfalls;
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

SettingsThatFit SettingsThatWouldFit(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep, int code)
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
        ++out.trials;
        const DetailingResult r = Fitted(b, catalogue, roundStep, code);
        return r.misfits.empty() && r.arrangement.depthShortfalls.empty();
    };
    const auto withGap = [&](float g) {
        return buildable([g](structure::BeamSettingsRecord& s, std::size_t r) { s.MinBarGap[r] = std::min(s.MinBarGap[r], g); });
    };
    // Each setting is halved towards the one that builds (a smaller gap, a larger diameter only ever leaves the
    // detailing more room), so a refusal is told after a few trial detailings, not one for every value.
    // The largest clear distance, in tenths of a centimetre, that lets every layer hold its bars.
    // A stored gap that is no number, or wider than any section (a damaged setting), is read as at most 10 m.
    const auto tenths = [](float v) {
        const double cm = std::isfinite(v) ? std::clamp(static_cast<double>(v), 0.0, 1000.0) : v > 0 ? 1000.0 : 0.0;
        return static_cast<int>(std::floor(cm * 10.0 + 1e-6));
    };
    const auto largestGap = [&](const std::function<bool(float)>& builds) {
        int low = tenths(SettingsThatFit::SmallestGap), high = tenths(out.nowMinGap) - 1;
        if (high < low || !builds(static_cast<float>(low) / 10.0f)) return 0.0f;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (builds(static_cast<float>(mid) / 10.0f)) low = mid;
            else high = mid - 1;
        }
        return static_cast<float>(low) / 10.0f;
    };
    out.minGap = largestGap(withGap);
    // The least larger diameter of the catalogue that lets them.
    std::vector<float> larger;
    for (int i = 1; i <= catalogue.count(); ++i)
        if (catalogue.diameter(i) > out.nowMaxDiameter) larger.push_back(catalogue.diameter(i));
    std::sort(larger.begin(), larger.end());
    const auto withDiameter = [&](float d) {
        return buildable([d](structure::BeamSettingsRecord& s, std::size_t r) { s.MaxFillDiameter[r] = d; });
    };
    if (!larger.empty() && withDiameter(larger.back())) {
        std::size_t low = 0, high = larger.size() - 1;
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            if (withDiameter(larger[mid])) high = mid;
            else low = mid + 1;
        }
        out.maxDiameter = larger[low];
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

DetailingResult DetailBeamFitted(const structure::BeamRecord& beam, const BarList& catalogue, int roundStep,
                                 int calculationCode)
{
    DetailingResult r = Fitted(beam, catalogue, roundStep, calculationCode);
    if (!r.misfits.empty() || !r.arrangement.depthShortfalls.empty())
        r.settingsThatFit = SettingsThatWouldFit(beam, catalogue, roundStep, calculationCode);
    return r;
}

} // namespace beams
