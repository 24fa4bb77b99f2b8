// The layers a beam's bars form in its cross-sections, section by section along the beam.
#include "beams/BarLayers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace beams {

namespace {

using structure::BeamRecord;

float F(double v) { return static_cast<float>(v); }

constexpr int RowCount = 6;   // SectionRow values 0..5

// The room of one row of a span's section.
struct Room {
    float width = 0, coverL = 0, coverR = 0, minGap = 0;
};

// Bars counted in one row at one section.
struct RowBars {
    int bars = 0;
    double sumMm = 0;
    std::vector<std::pair<int, float>> groups;
    void add(int count, float diameter, bool withGroup = true)
    {
        if (count <= 0) return;
        bars += count;
        sumMm += static_cast<double>(count) * diameter;
        if (withGroup) groups.emplace_back(count, diameter);
    }
};
using SectionRows = std::array<RowBars, RowCount>;

// The row behind a first row, where the bars that lap with its own stand when it cannot hold both side by side.
SectionRow RowBehind(SectionRow first)
{
    return first == SectionRow::Top ? SectionRow::SecondTop : first == SectionRow::Bottom ? SectionRow::SecondBottom : SectionRow::None;
}

// How far the bars exceed the room of their row, cm (0 when they fit): the rule of LayerTooTight.
double Excess(const RowBars& r, const Room& room)
{
    if (r.bars <= 0) return 0;
    if (!LayerTooTight(r.bars, r.sumMm, room.width, room.coverL, room.coverR, room.minGap)) return 0;
    const double clear = (static_cast<double>(room.width) - room.coverL - room.coverR) - (16.0 + r.sumMm) / 10.0;
    const double gaps = r.bars > 1 ? r.bars - 1 : 1;
    return std::max(1e-6, room.minGap * gaps - clear);
}

// The sections of a beam at which the bars' stretches begin or end, with the spans each one cuts.
class Sections {
public:
    struct Run {
        int id = 0;   // the caller's: a record or an entry
        int positionClass = 0;
        float from = 0, to = 0;
        int lap = 0;   // the span of a straight span bar that laps with the next span's (positions 3, 6), else 0
    };
    struct Cut {
        float x = 0;
        std::vector<int> spans;                            // the spans whose section it is (two at a joint)
        std::vector<std::size_t> runs;                     // the runs the cut meets
    };

    Sections(const BeamRecord& beam, std::vector<Run> runs) : runs_(std::move(runs))
    {
        n_ = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
        if (n_ < 1) return;
        for (int s = 1; s <= n_; ++s) types_[static_cast<std::size_t>(s)] = std::clamp<int>(beam.SectionType(s), 1, 7);
        const float scale = beam.DetailFrame[2];
        for (int j = 1; j <= n_ + 1; ++j)
            jx_[static_cast<std::size_t>(j)] = F(static_cast<double>(F(static_cast<double>(beam.DetailFrame[4]) * scale)) +
                                                 beam.JointCoords(j, 1) - beam.JointCoords(1, 1));
        for (int s = 1; s <= n_; ++s) rooms_[static_cast<std::size_t>(s)] = roomsOf(beam, s);
        std::vector<float> xs;
        for (const Run& r : runs_) {
            xs.push_back(r.from);
            xs.push_back(r.to);
        }
        for (int j = 1; j <= n_ + 1; ++j) xs.push_back(jx_[static_cast<std::size_t>(j)]);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        for (float x : xs) {
            Cut c;
            c.x = x;
            c.spans = spansAt(x);
            // A bar counts once at a cut, at the first of its stretches that holds it (as PositionAtCut).
            for (std::size_t i = 0; i < runs_.size(); ++i) {
                if (!(runs_[i].from <= x && x <= runs_[i].to)) continue;
                const bool counted = std::any_of(c.runs.begin(), c.runs.end(), [&](std::size_t k) { return runs_[k].id == runs_[i].id; });
                if (!counted) c.runs.push_back(i);
            }
            if (!c.runs.empty()) cuts_.push_back(std::move(c));
        }
    }

    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<Cut>& cuts() const { return cuts_; }
    int spans() const { return n_; }
    float jointX(int j) const { return jx_[static_cast<std::size_t>(j)]; }
    const Room& room(int span, SectionRow row) const
    {
        return rooms_[static_cast<std::size_t>(span)][static_cast<std::size_t>(row)];
    }
    int type(int span) const { return types_[static_cast<std::size_t>(span)]; }

    // The bars of the runs of a cut in every row of a span's section, as the lookup counts them: each in the row
    // its position class takes, but where the bars of two spans lap in the first top or bottom row and that row
    // cannot hold them side by side, the later span's bars (the continuation, its end cranked) stand behind the
    // others, in the second row. `runRows`, when given, gets the row of each run of the cut.
    template <class Lookup>
    void rowsAt(const Cut& c, int span, const Lookup& bars, SectionRows& rows, bool withGroups,
                std::vector<SectionRow>* runRows = nullptr) const
    {
        const int t = type(span);
        // The lapping spans of each first row, and what the row holds.
        struct Lap {
            int low = 0, high = 0;
        } laps[RowCount];
        for (RowBars& r : rows) {
            r.bars = 0;
            r.sumMm = 0;
            r.groups.clear();
        }
        for (std::size_t i : c.runs) {
            const Run& run = runs_[i];
            const SectionRow row = RowOfPosition(t, run.positionClass);
            if (row == SectionRow::None) continue;
            const auto [count, diameter] = bars(run.id);
            rows[static_cast<std::size_t>(row)].add(count, diameter, false);
            if (run.lap > 0 && count > 0 && RowBehind(row) != SectionRow::None) {
                Lap& l = laps[static_cast<std::size_t>(row)];
                l.low = l.low == 0 ? run.lap : std::min(l.low, run.lap);
                l.high = std::max(l.high, run.lap);
            }
        }
        int behind[RowCount] = {};   // the span whose bars stand behind, per first row
        bool moved = false;
        for (SectionRow first : {SectionRow::Top, SectionRow::Bottom}) {
            const Lap& l = laps[static_cast<std::size_t>(first)];
            if (l.low == l.high) continue;
            if (Excess(rows[static_cast<std::size_t>(first)], room(span, first)) <= 0) continue;
            behind[static_cast<std::size_t>(first)] = l.high;
            moved = true;
        }
        if (!moved && !withGroups && !runRows) return;
        for (RowBars& r : rows) {
            r.bars = 0;
            r.sumMm = 0;
            r.groups.clear();
        }
        if (runRows) runRows->assign(c.runs.size(), SectionRow::None);
        for (std::size_t k = 0; k < c.runs.size(); ++k) {
            const Run& run = runs_[c.runs[k]];
            SectionRow row = RowOfPosition(t, run.positionClass);
            if (row == SectionRow::None) continue;
            if (run.lap > 0 && behind[static_cast<std::size_t>(row)] == run.lap) row = RowBehind(row);
            const auto [count, diameter] = bars(run.id);
            rows[static_cast<std::size_t>(row)].add(count, diameter, withGroups);
            if (runRows) (*runRows)[k] = row;
        }
    }

private:
    std::array<Room, RowCount> roomsOf(const BeamRecord& beam, int s) const
    {
        const structure::BeamSettingsRecord& st = beam.Settings;
        const int k = std::clamp<int>(beam.Kind, 1, 3);
        const int t = type(s);
        Room web;
        web.width = beam.SectionDims(s, 2);
        web.coverL = st.cover(k, 1);
        web.coverR = st.cover(k, 2);
        web.minGap = st.MinBarGap[static_cast<std::size_t>(t - 1)];
        std::array<Room, RowCount> r;
        r.fill(web);
        // A T or L section lays its flange's top bars across the flange.
        if (t == 2 || t == 3) r[static_cast<std::size_t>(SectionRow::Flange)].width = beam.SectionDims(s, 1);
        return r;
    }

    std::vector<int> spansAt(float x) const
    {
        if (x < jx_[1]) return {1};
        if (x > jx_[static_cast<std::size_t>(n_ + 1)]) return {n_};
        for (int j = 1; j <= n_ + 1; ++j)
            if (x == jx_[static_cast<std::size_t>(j)]) {
                std::vector<int> s;
                if (j > 1) s.push_back(j - 1);
                if (j <= n_) s.push_back(j);
                return s;
            }
        for (int s = 1; s <= n_; ++s)
            if (x < jx_[static_cast<std::size_t>(s + 1)]) return {s};
        return {n_};
    }

    std::vector<Run> runs_;
    std::vector<Cut> cuts_;
    int n_ = 0;
    std::array<float, 33> jx_{};
    std::array<int, 32> types_{};
    std::array<std::array<Room, RowCount>, 32> rooms_{};
};

constexpr std::array<SectionRow, 5> Rows{SectionRow::SecondTop, SectionRow::Top, SectionRow::Bottom,
                                         SectionRow::SecondBottom, SectionRow::Flange};

bool Usable(const BarRecord& bar)
{
    // Spread bars lie at a spacing of their own, not side by side at a clear distance.
    return bar.isLive() && bar.Origin != OriginSection && bar.PointCount > 0 && !(bar.BarSpacing > 0);
}

// The span whose bars lap with the neighbouring spans' where they meet: a span's straight top bars along it
// (position 3) and its bottom bars (position 6); 0 for every other bar.
int LapSpan(int barClass, int position, int span)
{
    return barClass == ClassSpan && (position == 3 || position == 6) && span >= 1 ? span : 0;
}

} // namespace

float SecondLayerOffset(float largestFirstMm, float largestSecondMm, float minGap)
{
    const double larger = std::max(largestFirstMm, largestSecondMm) / 10.0;
    return F(largestFirstMm / 20.0 + std::max(static_cast<double>(minGap), larger) + largestSecondMm / 20.0);
}

std::vector<BarRun> BarRuns(const BarRecord& bar, float scale)
{
    std::vector<BarRun> out;
    if (bar.Position < 1 || bar.Position > 7) return out;
    const int n = std::min<int>(bar.PointCount, MaxBarPoints);
    if (n <= 0) return out;
    // As the section drawing reads a bar: its first and last point bound it, a reversed bar is met by no cut.
    const float xa = bar.PointX(1) * scale, xb = bar.PointX(n) * scale;
    if (!(xa <= xb)) return out;
    if (bar.Position != 4) {
        out.push_back({xa, xb, bar.Position});
        return out;
    }
    int k = 0;
    for (int i = 1; i <= n && k == 0; ++i)
        if (bar.PointCodes(i) == 4) k = i;
    if (k == 0) {
        out.push_back({xa, xb, 4});
        return out;
    }
    // A bend whose points stop early is read up to the bar's last point, never past it.
    auto at = [&](int i) { return bar.PointX(std::min(i, n)) * scale; };
    const float p1 = at(k), p2 = at(k + 1), p3 = at(k + 2), p4 = at(k + 3);
    auto push = [&](float a, float b, int cls) {
        a = std::max(a, xa);
        b = std::min(b, xb);
        if (a <= b) out.push_back({a, b, cls});
    };
    push(p2, p3, 4);
    // A cut bar lies between its bends alone: its ends are no top parts.
    if (!(p2 <= xa && p1 <= p3)) push(xa, p1, 3);
    if (!(p2 <= p4 && xb <= p3)) push(p4, xb, 3);
    return out;
}

int PositionAtCut(const BarRecord& bar, float scale, float cut)
{
    for (const BarRun& r : BarRuns(bar, scale))
        if (r.from <= cut && cut <= r.to) return r.positionClass;
    return 0;
}

SectionRow RowOfPosition(int sectionType, int positionClass)
{
    switch (positionClass) {
    case 1: return SectionRow::SecondTop;
    case 2:
    case 3: return SectionRow::Top;
    case 4:
    case 6: return SectionRow::Bottom;
    case 5: return SectionRow::SecondBottom;
    case 7:
        if (sectionType == 1 || sectionType == 4) return SectionRow::Bottom;
        if (sectionType == 2 || sectionType == 3) return SectionRow::Flange;
        return SectionRow::Top;
    default: return SectionRow::None;
    }
}

std::vector<int> PositionsAtCut(const BeamRecord& beam, const std::vector<BarRecord>& bars, int span, float cut)
{
    const float scale = beam.DetailFrame[2];
    std::vector<int> out(bars.size(), 0);
    for (std::size_t i = 0; i < bars.size(); ++i) out[i] = PositionAtCut(bars[i], scale, cut);
    if (span < 1 || span >= beam.JointCount || span > structure::MaxBeamSpans || beam.Kind == 3) return out;
    const int t = std::clamp<int>(beam.SectionType(span), 1, 7);
    const int k = std::clamp<int>(beam.Kind, 1, 3);
    const Room room{beam.SectionDims(span, 2), beam.Settings.cover(k, 1), beam.Settings.cover(k, 2),
                    beam.Settings.MinBarGap[static_cast<std::size_t>(t - 1)]};
    SectionRows rows;
    int low[RowCount] = {}, high[RowCount] = {};
    std::vector<int> lapOf(bars.size(), 0);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (out[i] == 0 || !Usable(bars[i])) continue;
        const SectionRow row = RowOfPosition(t, out[i]);
        if (row == SectionRow::None) continue;
        const std::size_t r = static_cast<std::size_t>(row);
        rows[r].add(bars[i].BarCount, bars[i].BarDiameter, false);
        const int lap = out[i] == bars[i].Position ? LapSpan(bars[i].BarClass, bars[i].Position, bars[i].BarSpan) : 0;
        if (lap > 0 && bars[i].BarCount > 0 && RowBehind(row) != SectionRow::None) {
            lapOf[i] = lap;
            low[r] = low[r] == 0 ? lap : std::min(low[r], lap);
            high[r] = std::max(high[r], lap);
        }
    }
    for (SectionRow first : {SectionRow::Top, SectionRow::Bottom}) {
        const std::size_t r = static_cast<std::size_t>(first);
        if (low[r] == high[r] || Excess(rows[r], room) <= 0) continue;
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (lapOf[i] == high[r] && RowOfPosition(t, out[i]) == first) out[i] = first == SectionRow::Top ? 1 : 5;
    }
    return out;
}

EntryKey EntryOf(const BarRecord& bar)
{
    if (bar.BarClass == ClassSupport) return {bar.BarSpan == 1 ? 0 : bar.BarSpan, bar.Position};
    return {bar.BarSpan, bar.Position};
}

std::vector<LayerMisfit> CrowdedLayers(const BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    std::vector<LayerMisfit> out;
    if (beam.Kind == 3) return out;   // the third kind spreads its bars at a spacing
    std::vector<Sections::Run> runs;
    const float scale = beam.DetailFrame[2];
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!Usable(bars[i])) continue;
        const int lap = LapSpan(bars[i].BarClass, bars[i].Position, bars[i].BarSpan);
        for (const BarRun& r : BarRuns(bars[i], scale))
            runs.push_back({static_cast<int>(i), r.positionClass, r.from, r.to, r.positionClass == bars[i].Position ? lap : 0});
    }
    const Sections sections(beam, std::move(runs));
    if (sections.spans() < 1) return out;
    const auto lookup = [&](int id) {
        const BarRecord& b = bars[static_cast<std::size_t>(id)];
        return std::pair<int, float>(b.BarCount, b.BarDiameter);
    };
    // The rows of every cut, in each span whose section it is.
    std::vector<std::vector<SectionRows>> rowsOfCut(sections.cuts().size());
    for (std::size_t ci = 0; ci < sections.cuts().size(); ++ci) {
        const Sections::Cut& c = sections.cuts()[ci];
        rowsOfCut[ci].resize(c.spans.size());
        for (std::size_t si = 0; si < c.spans.size(); ++si) sections.rowsAt(c, c.spans[si], lookup, rowsOfCut[ci][si], true);
    }
    struct Stretch {
        float from = 0, to = 0, worstX = 0, worstFromJoint = 0;
        double worst = -1;
        LayerMisfit m;
        bool open = false;
    };
    std::vector<std::pair<float, LayerMisfit>> found;   // stretch start, misfit
    for (SectionRow row : Rows) {
        Stretch st;
        auto close = [&] {
            if (!st.open) return;
            LayerMisfit m = st.m;
            // The stretch is named by its most crowded section: the joint nearest to it, and how far from it.
            float best = -1;
            for (int j = 1; j <= sections.spans() + 1; ++j) {
                const float d = std::fabs(sections.jointX(j) - st.worstX);
                if (best < 0 || d < best) {
                    best = d;
                    m.joint = j;
                }
            }
            m.distance = best;
            m.atSupport = beam.JointKind(m.joint) != structure::JointFree && best <= beam.SupportWidth(m.joint) / 2.0f;
            found.emplace_back(st.from, m);
            st = Stretch();
        };
        for (std::size_t ci = 0; ci < sections.cuts().size(); ++ci) {
            const Sections::Cut& c = sections.cuts()[ci];
            bool crowded = false;
            for (std::size_t si = 0; si < c.spans.size(); ++si) {
                const int s = c.spans[si];
                const RowBars& r = rowsOfCut[ci][si][static_cast<std::size_t>(row)];
                const Room& room = sections.room(s, row);
                const double e = Excess(r, room);
                if (e <= 0) continue;
                crowded = true;
                if (!st.open) {
                    st.open = true;
                    st.from = c.x;
                }
                // Of sections equally crowded, the one nearest to a joint names the stretch.
                float fromJoint = -1;
                for (int j = 1; j <= sections.spans() + 1; ++j) {
                    const float d = std::fabs(sections.jointX(j) - c.x);
                    if (fromJoint < 0 || d < fromJoint) fromJoint = d;
                }
                if (e > st.worst + 1e-6 || (e > st.worst - 1e-6 && fromJoint < st.worstFromJoint)) {
                    st.worst = e;
                    st.worstX = c.x;
                    st.worstFromJoint = fromJoint;
                    LayerMisfit& m = st.m;
                    m.span = s;
                    m.top = row == SectionRow::Top || row == SectionRow::SecondTop || row == SectionRow::Flange;
                    m.layer = row == SectionRow::SecondTop || row == SectionRow::SecondBottom ? 2 : 1;
                    m.groups = r.groups;
                    m.bars = r.bars;
                    m.minGap = room.minGap;
                    m.needed = F(r.sumMm / 10.0 + std::max(r.bars - 1, 1) * static_cast<double>(room.minGap));
                    m.available = F(static_cast<double>(room.width) - room.coverL - room.coverR - 1.6);
                    const double clear = (static_cast<double>(m.available) - r.sumMm / 10.0) / std::max(r.bars - 1, 1);
                    m.gapThatFits = clear > 0 ? F(std::floor(clear * 10.0 + 1e-6) / 10.0) : 0.0f;
                }
            }
            if (crowded) st.to = c.x;
            else close();
        }
        close();
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const auto row = [](const LayerMisfit& m) {
            return m.top ? (m.layer == 1 ? 0 : 1) : (m.layer == 1 ? 3 : 4);
        };
        return row(a.second) < row(b.second);
    });
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

TensionDepths ReadTensionDepths(const BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    TensionDepths out;
    const int n = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
    const float scale = beam.DetailFrame[2];
    if (n < 1 || !(scale > 0) || beam.Kind == 3) return out;
    const int k = std::clamp<int>(beam.Kind, 1, 3);
    // Joint j's axis in the frame of the bar drawing: the first at x = 1 unit.
    const auto axis = [&](int j) {
        return static_cast<double>(beam.DetailFrame[4]) * scale + beam.JointCoords(j, 1) - beam.JointCoords(1, 1);
    };
    const auto depthAt = [&](int span, double x, bool top) -> float {
        const int t = std::clamp<int>(beam.SectionType(span), 1, 7);
        const SectionRow first = top ? SectionRow::Top : SectionRow::Bottom;
        const SectionRow second = top ? SectionRow::SecondTop : SectionRow::SecondBottom;
        double a1 = 0, a2 = 0;
        float big1 = 0, big2 = 0;
        const std::vector<int> classes = PositionsAtCut(beam, bars, span, F(x));
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const BarRecord& b = bars[i];
            if (!Usable(b)) continue;
            const int cls = classes[i];
            if (cls == 0) continue;
            const SectionRow row = RowOfPosition(t, cls);
            const double area = CalcBarsArea(b.BarCount, b.BarDiameter);
            if (row == first) {
                a1 += area;
                big1 = std::max(big1, b.BarDiameter);
            } else if (row == second) {
                a2 += area;
                big2 = std::max(big2, b.BarDiameter);
            }
        }
        if (!(a2 > 0)) return 0.0f;
        const double c0 = beam.Settings.cover(k, top ? structure::CoverTop : structure::CoverBottom);
        const double c2 = c0 + SecondLayerOffset(big1, big2, beam.Settings.MinBarGap[static_cast<std::size_t>(t - 1)]);
        const double h = (t == 2 || t == 3 || t == 5) ? beam.SectionDims(span, 3) : beam.SectionDims(span, 4);
        return F(h - (a1 * c0 + a2 * c2) / (a1 + a2));
    };
    for (int j = 1; j <= n + 1; ++j) out.joint[static_cast<std::size_t>(j)] = depthAt(std::min(j, n), axis(j), true);
    for (int s = 1; s <= n; ++s) out.span[static_cast<std::size_t>(s)] = depthAt(s, axis(s) + beam.SpanMoments(s, 1), false);
    return out;
}

bool BarsRefused(const BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    return beam.DetailFrame[2] > 0 && !CrowdedLayers(beam, bars).empty();
}

// --- the model of an arrangement ---------------------------------------------------------------------------------------

namespace {

// The entry whose bars lie where another's do: a second layer and its first.
EntryKey Sibling(EntryKey k)
{
    switch (k.position) {
    case 1: return {k.index, 2};
    case 2: return {k.index, 1};
    case 5: return {k.index, 6};
    case 6: return {k.index, 5};
    default: return {k.index, 0};
    }
}

} // namespace

struct SectionModel::Impl {
    std::vector<EntryKey> keys;   // by run id
    std::unique_ptr<Sections> sections;
    // Per key: the (cut, span) it lies in, and the rows it may take there (bit = row: a lapping bar's first row
    // and the one behind it).
    struct Where {
        std::size_t cut;
        int span;
        unsigned rows;
    };
    std::vector<std::pair<EntryKey, std::vector<Where>>> along;

    std::pair<int, float> bars(const ArrangedBars& a, int id) const
    {
        const EntryKey k = keys[static_cast<std::size_t>(id)];
        return {a.count(k.index, k.position), a.diameter(k.index, k.position)};
    }
    void rowsAt(const ArrangedBars& a, std::size_t cut, int span, SectionRows& rows,
                std::vector<SectionRow>* runRows = nullptr) const
    {
        const auto lookup = [&](int id) { return bars(a, id); };
        sections->rowsAt(sections->cuts()[cut], span, lookup, rows, false, runRows);
    }
    // The excess of the rows of a cut in a span's section, of those in the mask (bit = row).
    double excessAt(const ArrangedBars& a, std::size_t cut, int span, unsigned mask) const
    {
        SectionRows rows;
        rowsAt(a, cut, span, rows);
        double sum = 0;
        for (SectionRow row : Rows)
            if (mask & (1u << static_cast<unsigned>(row)))
                sum += Excess(rows[static_cast<std::size_t>(row)], sections->room(span, row));
        return sum;
    }
};

namespace {
unsigned Bit(SectionRow row) { return 1u << static_cast<unsigned>(row); }
} // namespace

SectionModel::SectionModel(const BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    auto impl = std::make_shared<Impl>();
    std::vector<Sections::Run> runs;
    if (beam.Kind != 3) {
        const float scale = beam.DetailFrame[2];
        // One id a bar: its entry, and its stretches.
        std::vector<std::pair<EntryKey, std::vector<BarRun>>> laid;
        std::vector<int> classes;
        for (const BarRecord& b : bars) {
            if (!Usable(b)) continue;
            const EntryKey k = EntryOf(b);
            if (k.index < 0 || k.index > 31 || k.position < 1 || k.position > 7) continue;
            laid.emplace_back(k, BarRuns(b, scale));
            classes.push_back(b.BarClass);
        }
        // A layer that holds no bars yet takes them on the stretches of its sibling.
        const std::size_t first = laid.size();
        for (std::size_t i = 0; i < first; ++i) {
            const EntryKey s = Sibling(laid[i].first);
            if (s.position == 0 || s == laid[i].first) continue;
            const bool has = std::any_of(laid.begin(), laid.begin() + static_cast<long>(first),
                                         [&](const auto& l) { return l.first == s; });
            if (has) continue;
            std::vector<BarRun> r = laid[i].second;
            for (BarRun& x : r) x.positionClass = s.position;
            laid.emplace_back(s, r);
            classes.push_back(classes[i]);
        }
        for (std::size_t i = 0; i < laid.size(); ++i) {
            const auto& [k, stretches] = laid[i];
            const int lap = LapSpan(classes[i], k.position, k.index);
            for (const BarRun& r : stretches)
                runs.push_back({static_cast<int>(impl->keys.size()), r.positionClass, r.from, r.to, r.positionClass == k.position ? lap : 0});
            impl->keys.push_back(k);
        }
    }
    impl->sections = std::make_unique<Sections>(beam, std::move(runs));
    const Sections& s = *impl->sections;
    for (std::size_t c = 0; c < s.cuts().size(); ++c)
        for (int span : s.cuts()[c].spans)
            for (std::size_t i : s.cuts()[c].runs) {
                const Sections::Run& run = s.runs()[i];
                const EntryKey k = impl->keys[static_cast<std::size_t>(run.id)];
                const SectionRow row = RowOfPosition(s.type(span), run.positionClass);
                if (row == SectionRow::None) continue;
                unsigned rows = Bit(row);
                if (run.lap > 0 && RowBehind(row) != SectionRow::None) rows |= Bit(RowBehind(row));
                auto it = std::find_if(impl->along.begin(), impl->along.end(), [&](const auto& a) { return a.first == k; });
                if (it == impl->along.end()) {
                    impl->along.push_back({k, {}});
                    it = impl->along.end() - 1;
                }
                it->second.push_back({c, span, rows});
            }
    impl_ = std::move(impl);
}

double SectionModel::excess(const ArrangedBars& a) const
{
    double sum = 0;
    const Sections& s = *impl_->sections;
    unsigned all = 0;
    for (SectionRow row : Rows) all |= Bit(row);
    for (std::size_t c = 0; c < s.cuts().size(); ++c)
        for (int span : s.cuts()[c].spans) sum += impl_->excessAt(a, c, span, all);
    return sum;
}

bool SectionModel::crowdedAlong(const ArrangedBars& a, EntryKey key) const
{
    for (const auto& [k, where] : impl_->along) {
        if (!(k == key)) continue;
        for (const Impl::Where& w : where)
            if (impl_->excessAt(a, w.cut, w.span, w.rows) > 0) return true;
    }
    return false;
}

SectionModel::Along SectionModel::along(const std::vector<EntryKey>& keys) const
{
    // Each section once, with every row any of the entries may take there.
    std::vector<Impl::Where> at;
    for (const auto& [k, where] : impl_->along)
        if (std::find(keys.begin(), keys.end(), k) != keys.end()) at.insert(at.end(), where.begin(), where.end());
    std::sort(at.begin(), at.end(), [](const Impl::Where& x, const Impl::Where& y) {
        return x.cut != y.cut ? x.cut < y.cut : x.span < y.span;
    });
    Along out;
    for (std::size_t i = 0; i < at.size();) {
        unsigned rows = 0;
        std::size_t j = i;
        for (; j < at.size() && at[j].cut == at[i].cut && at[j].span == at[i].span; ++j) rows |= at[j].rows;
        out.at.push_back({at[i].cut, at[i].span, rows});
        i = j;
    }
    return out;
}

double SectionModel::excessAlong(const ArrangedBars& a, const Along& along, double stopAbove) const
{
    double sum = 0;
    for (const Along::At& at : along.at) {
        sum += impl_->excessAt(a, at.cut, at.span, at.rows);
        if (sum > stopAbove) break;
    }
    return sum;
}

double SectionModel::excessAlong(const ArrangedBars& a, const std::vector<EntryKey>& keys) const
{
    return excessAlong(a, along(keys));
}

bool SectionModel::reaches(EntryKey key) const
{
    return std::any_of(impl_->along.begin(), impl_->along.end(), [&](const auto& a) { return a.first == key; });
}

std::vector<EntryKey> SectionModel::crowdedEntries(const ArrangedBars& a) const
{
    std::vector<EntryKey> out;
    const Sections& s = *impl_->sections;
    SectionRows rows;
    std::vector<SectionRow> runRows;
    for (std::size_t c = 0; c < s.cuts().size(); ++c)
        for (int span : s.cuts()[c].spans) {
            impl_->rowsAt(a, c, span, rows, &runRows);
            for (SectionRow row : Rows) {
                if (Excess(rows[static_cast<std::size_t>(row)], s.room(span, row)) <= 0) continue;
                for (std::size_t r = 0; r < s.cuts()[c].runs.size(); ++r) {
                    if (runRows[r] != row) continue;
                    const Sections::Run& run = s.runs()[s.cuts()[c].runs[r]];
                    const EntryKey k = impl_->keys[static_cast<std::size_t>(run.id)];
                    if (a.count(k.index, k.position) <= 0) continue;
                    if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
                }
            }
        }
    return out;
}

} // namespace beams
