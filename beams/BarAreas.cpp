// The steel that the bars of a beam provide, per span and joint.
#include "beams/BarDetailing.h"
#include "beams/BarLayers.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "state/Project.h"
#include "shell/Openers.h"

#include <algorithm>
#include <cmath>

namespace beams {

namespace {

using structure::BeamRecord;

// Narrows a double to float. The sums below work in double and round at each step, so the lengths
// and positions they compare are rounded alike.
float F(double v) { return static_cast<float>(v); }

// How far short of a free end's joint a bar may stop and still count there. With that joint at
// 100, a bar starting at 125 passes the test in the first span and at the joint.
constexpr float FreeEndAllowance = 30.0f;

} // namespace

// Adds the straight distances between neighbouring points; fewer than two points give 0. The
// points (0,0), (3,4), (3,10) give 5 + 6 = 11.
float CalcPolylineLength(int n, const float* x, const float* y)
{
    float length = 0;
    if (n < 2) return length;
    for (int i = 0; i + 1 < n; ++i) {
        const double dx = static_cast<double>(x[i]) - x[i + 1], dy = static_cast<double>(y[i]) - y[i + 1];
        const float sq = F(dx * dx + dy * dy);
        length = F(static_cast<double>(length) + std::sqrt(static_cast<double>(sq)));
    }
    return length;
}

float CalcPolylineLength(const BarRecord& bar)
{
    // The count comes from the record, so it is held to the point arrays' size before they are
    // read.
    const int n = std::clamp<int>(bar.PointCount, 0, MaxBarPoints);
    return CalcPolylineLength(n, bar.PointX.v.data(), bar.PointY.v.data());
}

// Fills the provided figures that SteelShortfalls compares with the required ones. The second
// index runs opposite ways: in a span 1 is bottom and 2 is top, over a joint 1 is top and 2 is
// bottom.
void SumProvidedSteel(BeamRecord& beam, const std::vector<BarRecord>& bars)
{
    const int n = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
    // Without a span the beam's figures stay as they were.
    if (n < 1) return;
    // The bars are added onto these figures, so a second call would double them without the reset.
    for (int s = 1; s <= n; ++s) beam.SpanSteelProvided(s, 1) = beam.SpanSteelProvided(s, 2) = 0;
    for (int j = 1; j <= n + 1; ++j) beam.JointSteelProvided(j, 1) = beam.JointSteelProvided(j, 2) = 0;
    const float scale = beam.DetailFrame[2];
    std::array<float, 33> jx{};
    // Joint positions in the measure of the scaled bar points. With a frame offset of 2, a scale
    // of 50 and a second joint 400 from the first, the joints lie at 100 and 500.
    for (int j = 1; j <= n + 1; ++j)
        jx[j] = F(static_cast<double>(F(static_cast<double>(beam.DetailFrame[4]) * scale)) + beam.JointCoords(j, 1) -
                  beam.JointCoords(1, 1));
    const bool firstFree = beam.JointKind(1) == structure::JointFree;
    const bool lastFree = beam.JointKind(n + 1) == structure::JointFree;
    auto z = [&](int s, int k) { return beam.MomentSignPoints(s, k); };
    const float Ld = beam.Settings.MinDevelopmentLength > 0 ? beam.Settings.MinDevelopmentLength : 30.0f;
    auto add = [](float& to, float a) { to = F(static_cast<double>(to) + a); };

    for (const BarRecord& bar : bars) {
        if (!bar.isLive() || bar.Origin == OriginSection || bar.PointCount <= 0) continue;
        const int last = std::min<int>(bar.PointCount, MaxBarPoints);
        const float a = CalcBarsArea(bar.BarCount, bar.BarDiameter);
        // The first and last points serve as the bar's left and right ends, so the tests below
        // rely on points that run from left to right.
        const float x1 = F(static_cast<double>(bar.PointX(1)) * scale);
        const float x2 = F(static_cast<double>(bar.PointX(last)) * scale);
        bool hasBend = false;
        float bendX = 0;
        for (int k = 1; k <= last; ++k)
            if (bar.PointCodes(k) == 4) {
                hasBend = true;
                bendX = F(static_cast<double>(bar.PointX(k)) * scale);
                break;
            }
        const int pos = bar.Position;
        // Spans and end joints go by the position of the whole bar; interior joints go by its
        // runs, each with a class of its own.
        const std::vector<BarRun> runs = BarRuns(bar, scale);

        for (int s = 1; s <= n; ++s) {
            const float xl = jx[s], xr = jx[s + 1];
            float el = xl, er = xr;
            if (s == 1 && firstFree) el = F(static_cast<double>(xl) + FreeEndAllowance);
            if (s == n && lastFree) er = F(static_cast<double>(xr) - FreeEndAllowance);
            // The sign points are measured from the span's left joint, and a second one of 0 means
            // the zone reaches the right joint. With the joint at 100, points 60 and 340 give a
            // zone from 160 to 440.
            const float zl = F(static_cast<double>(xl) + z(s, 1));
            const float zr = z(s, 2) == 0.0f ? xr : F(static_cast<double>(xl) + z(s, 2));
            const bool coversSpan = x1 <= el && x2 >= er;
            const bool coversZone = x1 <= zl && x2 >= zr;
            if (pos >= 1 && pos <= 3) {
                // In the first and last span a top bar must cover the whole span; in the others,
                // reaching from sign point to sign point is enough.
                if (coversSpan || (s != 1 && s != n && coversZone)) add(beam.SpanSteelProvided(s, 2), a);
            } else if (pos == 4) {
                // A bent-up bar is placed by its bend-down point; one without such a point counts in no span.
                if (!hasBend) continue;
                const int t = std::clamp<int>(beam.SectionType(s), 1, 7);
                if (beam.Settings.NegativeSteelPercent[static_cast<std::size_t>(t - 1)] == 0.0f) {
                    // With no bent-up share set for this section type, the bend point's place
                    // alone decides, whatever length the bar covers.
                    if (xl < bendX && bendX < xr) add(beam.SpanSteelProvided(s, 1), a);
                } else if (xl <= bendX && bendX <= xr) {
                    // The exact comparison holds when the bend is the bar's first point, as both
                    // values then come from the same product.
                    if (coversSpan || coversZone || bendX == x1) add(beam.SpanSteelProvided(s, 1), a);
                } else if (coversSpan || coversZone) {
                    // Bent down outside this span but running through it, the bar lies at the top
                    // here.
                    add(beam.SpanSteelProvided(s, 2), a);
                }
            } else if (pos == 5 || pos == 6) {
                if (coversSpan || coversZone) add(beam.SpanSteelProvided(s, 1), a);
            }
        }

        for (int j = 1; j <= n + 1; ++j) {
            bool crossed = false;
            if (j == 1) {
                // The comparison is strict: a bar that starts exactly at a supported end joint
                // does not count over it.
                crossed = x1 < (firstFree ? F(static_cast<double>(jx[1]) + FreeEndAllowance) : jx[1]);
            } else if (j == n + 1) {
                crossed = x2 > (lastFree ? F(static_cast<double>(jx[n + 1]) - FreeEndAllowance) : jx[n + 1]);
            } else {
                // Over an interior joint a bar counts where it is anchored across it: it lies on the joint's top
                // (or bottom) from a development length before the joint's axis to one past it.
                const float from = F(static_cast<double>(jx[j]) - Ld), to = F(static_cast<double>(jx[j]) + Ld);
                // With the joint at 500 and a length of 40, a single run must cover 460 to 540.
                // The breaks let a bar count once per joint, even if several runs qualify.
                for (const BarRun& r : runs) {
                    if (!(r.from <= from && r.to >= to)) continue;
                    if (r.positionClass >= 1 && r.positionClass <= 3) {
                        add(beam.JointSteelProvided(j, 1), a);
                        break;
                    }
                    if (r.positionClass == 5 || r.positionClass == 6) {
                        add(beam.JointSteelProvided(j, 2), a);
                        break;
                    }
                }
                // Interior joints are settled by the runs; the position test below is for the end
                // joints.
                continue;
            }
            if (!crossed) continue;
            // Over an end joint a bent-up bar (position 4) counts as top steel.
            if (pos >= 1 && pos <= 4) add(beam.JointSteelProvided(j, 1), a);
            else if (pos == 5 || pos == 6) add(beam.JointSteelProvided(j, 2), a);
        }
    }
}

std::vector<SteelShortfall> SteelShortfalls(const BeamRecord& beam)
{
    std::vector<SteelShortfall> out;
    const int n = std::clamp<int>(beam.JointCount - 1, 0, structure::MaxBeamSpans);
    // Compared as the figures print: to the hundredth.
    const auto hundredths = [](float v) { return std::fabs(std::floor((static_cast<double>(v) + 0.005) * 100.0)); };
    // A required 5.004 against a provided 4.996 is no shortfall, since both become 500.
    const auto shortOf = [&](float required, float provided) { return hundredths(required) > hundredths(provided); };
    auto joint = [&](int j, bool endJoint) {
        const float r1 = beam.JointSteelRequired(j, 1), p1 = beam.JointSteelProvided(j, 1);
        const float r2 = beam.JointSteelRequired(j, 2), p2 = beam.JointSteelProvided(j, 2);
        // The top steel over a hinged end is a nominal figure: it is shown, not claimed.
        if (r1 != 0 && shortOf(r1, p1) && !(endJoint && beam.SupportFixity(j) == structure::FixityHinged))
            out.push_back({true, j, true, r1, p1});
        if (r2 != 0 && shortOf(r2, p2)) out.push_back({true, j, false, r2, p2});
    };
    for (int i = 1; i <= n; ++i) {
        const float rb = beam.SpanSteelRequired(i, 1), pb = beam.SpanSteelProvided(i, 1);
        if (shortOf(rb, pb)) out.push_back({false, i, false, rb, pb});
        const float rt = beam.SpanSteelRequired(i, 2), pt = beam.SpanSteelProvided(i, 2);
        if (rt != 0 && shortOf(rt, pt)) out.push_back({false, i, true, rt, pt});
        // Each span reports its right joint, so joint 1 is added here and no joint appears twice.
        if (i == 1) joint(1, true);
        joint(i + 1, i == n);
    }
    return out;
}

// Recomputes one beam's provided steel from the bar file and stores it. An empty bar file or beams
// file counts as success and writes nothing; a record number out of range gives false.
bool CalcBeamIronAreas(int beamRecordNo)
{
    int barFile = 0, beamsFile = 0;
    long barCount = 0;
    try {
        if (!OpenBarFileOf(state::Project.SlabName, state::Project.BeamName, barFile, barCount)) return false;
        if (barCount <= 0) {
            platform::Close(barFile);
            return true;
        }
        std::vector<BarRecord> bars = ReadBars(barFile);
        platform::Close(barFile);
        // Zero marks the file as closed, so the handler below does not close it a second time.
        barFile = 0;
        int16_t no = 0, len = 0, count = 0;
        std::string slab = state::Project.SlabName;
        if (!shell::OpenBeamsFile(no, state::Project.Path, slab, len, count)) return false;
        beamsFile = no;
        if (count <= 0 || beamRecordNo < 1 || beamRecordNo > count) {
            platform::Close(beamsFile);
            return count <= 0;
        }
        platform::Record stored = platform::GetRecord(beamsFile, beamRecordNo);
        structure::CurrentBeam = BeamRecord::decode(stored);
        SumProvidedSteel(structure::CurrentBeam, bars);
        structure::CurrentBeam.encode(stored);
        platform::PutRecord(beamsFile, beamRecordNo, stored);
        // Read back so that the shared CurrentBeam holds the values as the file stores them.
        structure::CurrentBeam = BeamRecord::decode(platform::GetRecord(beamsFile, beamRecordNo));
        platform::Close(beamsFile);
        return true;
    } catch (const platform::RuntimeError&) {
        if (barFile > 0) platform::Close(barFile);
        if (beamsFile > 0) platform::Close(beamsFile);
        return false;
    }
}

} // namespace beams
