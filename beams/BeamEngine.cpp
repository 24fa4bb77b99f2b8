/*
 * Analyses one stored beam and puts the results back into its record. The record is read, turned
 * into a model, checked and factored once; after that a single load case is solved, or a run of
 * generated cases whose envelope or picked case becomes the beam's result. The solver hands over
 * station tables, and the free functions here turn their marked rows into the design values of the
 * record. The members for solution, tables and sheet path hold the last solved case, so anything
 * that shows or writes a case must run before the next solve. A record must have been read before
 * one is written, because writing compares with the bytes last read.
 */
#include "beams/BeamEngine.h"

#include "beams/CalcSheets.h"
#include "beams/PromptText.h"
#include "beams/SheetFormat.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Host.h"
#include "shell/Prompts.h"
#include "state/Prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace beams {

using structure::BeamRecord;

namespace {

// Turns a number counted from 1 into a vector index. The argument must be at least 1, as 0 would
// wrap to a huge unsigned value.
std::size_t ix(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// A kind outside 1 to 3 counts as 1, so the result can always index the settings kept per kind.
int KindOf(const BeamRecord& rec) { return rec.Kind >= 1 && rec.Kind <= 3 ? rec.Kind : 1; }

// Every fixity other than fixed counts as hinged here, an unset value included.
bool IsHingedEndSupport(const BeamRecord& rec, int j)
{
    return rec.JointKind(j) == structure::JointSupport && rec.SupportFixity(j) != structure::FixityFixed;
}

// Design moments at the joints and at a quarter of the support width either side; a hinged end support takes at
// least k·w·L² (hogging) from the uniform load of its span.
void CalcJointMoments(BeamRecord& rec, const CaseSolution& sol)
{
    const int n = rec.spanCount();
    for (int i = 1; i <= n; ++i) {
        const SpanLoadSet loads = SpanLoadsOf(rec, i);
        const auto& f = sol.endForces[ix(i)];
        // M(x) is the moment at x from the left joint of span i, from that span's own end forces
        // and loads.
        auto M = [&](double x) { return static_cast<float>(SpanMomentAt(loads, f[0], f[1], x)); };
        // Column 1 of a joint lies on its left side, 2 at the joint, 3 on its right side. With
        // both supports 40 wide and a span of 500, joint i gets column 3 at x = 10 and joint i + 1
        // gets column 1 at x = 490. Column 2 comes from the span to the right, so the last joint,
        // which has none, takes it from the last span.
        rec.JointMoments(i, 2) = M(0);
        rec.JointMoments(i, 3) = M(rec.SupportWidth(i) / 4.0);
        rec.JointMoments(i + 1, 1) = M(rec.SpanLength(i) - rec.SupportWidth(i + 1) / 4.0);
        if (i == n) rec.JointMoments(i + 1, 2) = M(rec.SpanLength(i));
    }
    if (n < 1) return;
    const double k = rec.Settings.EndSupportMomentFactor;
    // With one span both pairs name span 1, so each of its ends is tested against the same load
    // and length.
    for (const auto& [joint, span] : {std::pair{1, 1}, std::pair{n + 1, n}}) {
        if (!IsHingedEndSupport(rec, joint)) continue;
        const double w = SpanLoadsOf(rec, span).w;
        const double L = rec.SpanLength(span);
        const double mmin = L * L * w * k;
        // Also passes over a NaN, which fails every comparison.
        if (!(mmin > 0)) continue;
        // Sizes are compared without sign, but the minimum is stored positive. With L = 400, w = 2
        // and k = 0.05 the minimum is 16000, and a stored -500 becomes +16000. The outer column at
        // the beam's end, which no span fills, is raised as well.
        for (int c = 1; c <= 3; ++c)
            if (std::abs(rec.JointMoments(joint, c)) < mmin) rec.JointMoments(joint, c) = static_cast<float>(mmin);
    }
}

// Shear at the two critical sections of each span and the end shears.
void CalcSpanDesignShears(BeamRecord& rec, const CaseSolution& sol, int code)
{
    const int kind = KindOf(rec);
    const double cover = rec.Settings.cover(kind, structure::CoverBottom);
    const double f = rec.Settings.ShearControlDepth;
    const bool fromFace = rec.Settings.ReduceShear == -1;
    for (int i = 1; i <= rec.spanCount(); ++i) {
        const auto& ef = sol.endForces[ix(i)];
        const SpanLoadSet loads = SpanLoadsOf(rec, i);
        // Column 1 keeps the larger end shear of the span, without sign.
        float end = std::abs(ef[0]);
        if (std::abs(ef[2]) > end) end = std::abs(ef[2]);
        rec.SpanShears(i, 1) = end;
        const int t = rec.SectionType(i);
        double h = 0;
        if (t == 2 || t == 3 || t == 5) h = rec.SectionDims(i, 3);
        else if (t == 1 || t == 4 || t == 6 || t == 7) h = rec.SectionDims(i, 4);
        const double d = h - cover;
        const double L = rec.SpanLength(i), wl = rec.SupportWidth(i), wr = rec.SupportWidth(i + 1);
        double xl, xr;
        // Code 1 measures f·d from the support faces; otherwise the distance is d, from the faces
        // or from the joints. For L = 500, both widths 40, d = 45 and f = 0.5 the sections lie at
        // 42.5 and 457.5 under code 1, at 65 and 435 from the faces, and at 45 and 455 from the
        // joints.
        if (code == 1) {
            xl = wl / 2 + f * d;
            xr = L - wr / 2 - f * d;
        } else if (fromFace) {
            xl = wl / 2 + d;
            xr = L - wr / 2 - d;
        } else {
            xl = d;
            xr = L - d;
        }
        const double vl = std::abs(SpanShearAt(loads, ef[0], xl)), vr = std::abs(SpanShearAt(loads, ef[0], xr));
        rec.SpanShears(i, 2) = static_cast<float>(vl);
        // Column 3 tells which section governs: 1 left, 2 right. Equal shears count as left.
        rec.SpanShears(i, 3) = 1;
        if (vr > vl) {
            rec.SpanShears(i, 2) = static_cast<float>(vr);
            rec.SpanShears(i, 3) = 2;
        }
    }
}

// The end case of each span for the minimum depth: 1 cantilever, 2 simply supported, 3 one end continuous,
// 4 both ends continuous.
int EndCase(const BeamRecord& rec, int s)
{
    const int n = rec.spanCount();
    auto free = [&](int j) { return rec.JointKind(j) == structure::JointFree; };
    auto held = [&](int j) { return rec.SupportFixity(j) == structure::FixityFixed; };
    // The first span is tested before the last, so a one-span beam is settled entirely in this
    // branch. A three-span beam with hinged supports throughout gives 3, 4, 3; fixing joint 1
    // turns the first 3 into 4.
    if (s == 1) {
        if (free(1) || free(2)) return 1;
        if (held(1) && held(2)) return 4;
        if (held(1) || held(2)) return n > 1 ? 4 : 3;
        return n == 1 ? 2 : 3;
    }
    if (s == n) {
        if (free(n + 1)) return 1;
        if (held(n + 1)) return 4;
        return 3;
    }
    return 4;
}

// Takes the depth from the same columns as the shear calculation; a new section type has to be
// added in both places. An unknown type gives 0, which the depth check then treats as too shallow.
double SectionDepth(const BeamRecord& rec, int s)
{
    const int t = rec.SectionType(s);
    if (t == 2 || t == 3 || t == 5) return rec.SectionDims(s, 3);
    if (t == 1 || t == 4 || t == 6 || t == 7) return rec.SectionDims(s, 4);
    return 0;
}

// Rows above n keep what they held.
void CopyRows(structure::Table2<float, 1, 30, 1, 3>& to, const structure::Table2<float, 1, 30, 1, 3>& from, int n)
{
    for (int s = 1; s <= n; ++s)
        for (int k = 1; k <= 3; ++k) to(s, k) = from(s, k);
}

// Column 0 is not copied, although the table has one.
void CopyJointRows(structure::Table2<float, 1, 31, 0, 3>& to, const structure::Table2<float, 1, 31, 0, 3>& from,
                   int joints)
{
    for (int j = 1; j <= joints; ++j)
        for (int k = 1; k <= 3; ++k) to(j, k) = from(j, k);
}

// The part-0 loads of a generated case: D = dead part, L = live part.
void SetCaseLoads(BeamRecord& rec, double fD, double fL, const std::function<int(int)>& spanRule)
{
    // spanRule(span): 0 dead only unfactored, 1 dead factored, 2 dead and live factored.
    for (int s = 1; s <= rec.spanCount(); ++s) {
        // The dead and live parts are input and the total is what the case puts on the span. With
        // D = 2, L = 1, fD = 1.4 and fL = 1.7, rule 0 gives 2, rule 1 gives 2.8 and rule 2 gives
        // 4.5. Rules 0 and 1 also clear the live part, so this must work on a copy of the beam, or
        // the next case would find no live load.
        const int rule = spanRule(s);
        for (int k = 1; k <= 4; ++k) {
            if (rec.SpanLoadKinds(s, k) == structure::LoadNone) continue;
            const double D = rec.SpanLoads(s, k, structure::LoadDead);
            const double L = rec.SpanLoads(s, k, structure::LoadLive);
            double v = rule == 0 ? D : D * fD;
            if (rule == 2) v += L * fL;
            else rec.SpanLoads(s, k, structure::LoadLive) = 0;
            rec.SpanLoads(s, k, structure::LoadTotal) = static_cast<float>(v);
        }
    }
}

// Brings the two point loads of each span into order by their case values (the first slot first, left to right).
void OrderPointLoads(BeamRecord& rec)
{
    for (int s = 1; s <= rec.spanCount(); ++s) {
        // Spans with fewer than two point loads in the first two slots need no ordering.
        if (rec.SpanLoadKinds(s, 1) != structure::LoadPoint || rec.SpanLoadKinds(s, 2) != structure::LoadPoint)
            continue;
        const float p1 = rec.SpanLoads(s, 1, structure::LoadTotal), p2 = rec.SpanLoads(s, 2, structure::LoadTotal);
        auto swapSlots = [&] {
            for (int c = 1; c <= 3; ++c) std::swap(rec.SpanLoads(s, 1, c), rec.SpanLoads(s, 2, c));
            std::swap(rec.SpanLoadPositions(s, 1), rec.SpanLoadPositions(s, 2));
        };
        // A lone load in slot 2 moves to slot 1 and slot 2 is emptied. Two loads at 300 and 120
        // change places, while two at the same position, or two of value 0, stay as they are.
        if (p1 == 0 && p2 != 0) {
            swapSlots();
            for (int c = 1; c <= 3; ++c) rec.SpanLoads(s, 2, c) = 0;
            rec.SpanLoadPositions(s, 2) = 0;
            rec.SpanLoadKinds(s, 2) = structure::LoadNone;
        } else if (p1 != 0 && p2 != 0 && rec.SpanLoadPositions(s, 2) < rec.SpanLoadPositions(s, 1)) {
            swapSlots();
        }
    }
}

// The envelope of a run's station tables gathered case by case: the largest positive and the smallest
// non-positive value of each station over the cases.
struct Envelope {
    // Stays -1 until the first table arrives, which makes applying an empty envelope do nothing.
    int firstCount = -1;
    // Both curves start at 0, so the high one never falls below 0 and the low one never rises
    // above it. A station with 3, -2 and 5 over the cases ends with 5 and -2; one with 3 and 5
    // ends with 5 and 0.
    std::vector<float> hi = std::vector<float>(MaxStations, 0.0f), lo = std::vector<float>(MaxStations, 0.0f);

    void add(const StationTable& t)
    {
        // Cuts a longer table to the size of the two arrays.
        const int n = std::min(t.count(), MaxStations);
        if (firstCount < 0) firstCount = n;
        for (int p = 1; p <= n; ++p) {
            const float v = t.at(p, 2);
            float& h = hi[ix(p)];
            float& l = lo[ix(p)];
            if (v > h) h = v;
            if (v <= 0 && v < l) l = v;
        }
    }
    // Onto the last case's curve: the smallest value in column 2, the largest in column 8, the columns between
    // cleared.
    void applyTo(CaseCurve& env) const
    {
        // The columns cleared here are written again by MarkEnvelope, which has to run afterwards
        // and finds its values in column 2.
        for (int p = 1; p <= std::max(firstCount, 0); ++p) {
            env.at(p, 1) = 0;
            env.at(p, 2) = lo[ix(p)];
            env.at(p, 3) = env.at(p, 4) = env.at(p, 6) = 0;
            env.at(p, 8) = hi[ix(p)];
        }
    }
};

} // namespace

state::PromptArray LoadBeamPrompts() { return shell::LoadFormPrompts("GNRL", 504, 140); }

std::string LoadCaseTitle(int caseNumber, int spanCount, const state::PromptArray& prompts)
{
    // A prompt number outside the array gives an empty text instead of reading past its end.
    auto text = [&](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < prompts.size() ? platform::Trim(prompts[static_cast<std::size_t>(k)])
                                                                      : std::string();
    };
    // For three spans case 2 is dead load, 3 to 5 are spans 1 to 3, 6 is spans 1 and 2, 7 is spans
    // 2 and 3, and 8 is all spans. For two spans there are no pairs, so case 5 is already all
    // spans. This numbering has to match the order in which runCases solves its cases.
    const int n = spanCount;
    const int c = caseNumber;
    std::string what;
    // The run's order: dead load, live load on each span, on each pair of spans (three spans or more), on all.
    if (c == 2) {
        what = text(76);
    } else if (c >= 3 && c <= n + 2) {
        what = text(77) + " " + std::to_string(c - 2);
    } else if (n >= 3 && c >= n + 3 && c <= 2 * n + 1) {
        const int p = c - n - 2;
        what = text(78) + " " + std::to_string(p) + ", " + std::to_string(p + 1);
    } else {
        what = text(79);
    }
    return text(75) + " " + std::to_string(c) + ": " + what;
}

// ---------------------------------------------------------------------------------------------------------------
// Record-level steps

StationTable StoreCaseMoments(BeamRecord& rec, const CaseSolution& sol, std::vector<float>* spanMidX)
{
    // Everything is cleared first because the steps below store a value only where a mark is
    // found; a span without one would otherwise keep the figures of an earlier analysis. The dead
    // and live tables are filled again only at the end of a run of several cases.
    const int n = rec.spanCount();
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= 3; ++k) {
            rec.SpanMoments(i, k) = 0;
            rec.SpanDeadMoments(i, k) = 0;
            rec.SpanLiveMoments(i, k) = 0;
            if (k <= 2) {
                rec.MomentSignPoints(i, k) = 0;
                rec.MomentSignPoints2(i, k) = 0;
            }
        }
    for (int j = 1; j <= n + 1; ++j)
        for (int k = 1; k <= 3; ++k) {
            rec.JointMoments(j, k) = 0;
            rec.JointDeadMoments(j, k) = 0;
            rec.JointLiveMoments(j, k) = 0;
        }
    std::vector<float> minPos;
    StationTable t = CalcMomentOrdinates(rec, sol, spanMidX, &minPos);
    // A negative entry means the span has no such position, and the 0 set above stays. This has to
    // come before StoreMomentMarks, which sorts the zero points by this position.
    for (int i = 1; i <= n; ++i)
        if (minPos[ix(i)] >= 0) rec.SpanMoments(i, 1) = minPos[ix(i)];
    CalcJointMoments(rec, sol);
    StoreMomentMarks(rec, t);
    return t;
}

// Reads the marks of the table: column 2 is the value, 3 marks the extreme, 4 a zero point, 5 is
// the span, 6 marks a span end and 7 is the position within the span.
void StoreMomentMarks(BeamRecord& rec, const StationTable& t)
{
    const int n = t.count();
    for (int j = 1; j <= n; ++j) {
        // Rows that name no valid span are passed over, since the number indexes the tables of the
        // record.
        const int s = static_cast<int>(t.at(j, 5));
        if (s < 1 || s > structure::MaxBeamSpans) continue;
        // Zero points at span ends, in the first two rows and in the last row are left out. With
        // the extreme at 250, zeros at 60 and 430 go to slots 1 and 2; when several fall on one
        // side, the last one stays.
        if (t.at(j, 4) == 1 && t.at(j, 6) != 1 && j > 2 && j != n) {
            if (t.at(j, 7) <= rec.SpanMoments(s, 1)) rec.MomentSignPoints(s, 1) = t.at(j, 7);
            else rec.MomentSignPoints(s, 2) = t.at(j, 7);
        }
        if (t.at(j, 3) == 1 && t.at(j, 6) != 1) rec.SpanMoments(s, 2) = t.at(j, 2);
    }
}

StationTable StoreCaseShears(BeamRecord& rec, const CaseSolution& sol, int code)
{
    const int n = rec.spanCount();
    StationTable t = CalcShearOrdinates(rec, sol);
    CalcSpanDesignShears(rec, sol, code);
    // One entry per joint, holding the shear on its left and on its right side. The case shears
    // cleared in the same loop are filled from the dead load case at the end of a run.
    const auto sides = JointSideShears(t, n);
    for (int j = 1; j <= n + 1; ++j) {
        rec.SupportShears(j, 1) = sides[ix(j)][0];
        rec.SupportShears(j, 2) = sides[ix(j)][1];
        rec.CaseSupportShears(j, 1) = 0;
        rec.CaseSupportShears(j, 2) = 0;
    }
    return t;
}

void StoreDeflectionMarks(BeamRecord& rec, const StationTable& t)
{
    const int n = t.count();
    for (int j = 1; j <= n; ++j) {
        const int s = static_cast<int>(t.at(j, 5));
        if (s < 1 || s > structure::MaxBeamSpans) continue;
        // The position of the extreme is stored only inside the span, but its value also at a span
        // end, such as the tip of a cantilever. A zero point must lie more than 5 from the start
        // of the span to be stored.
        if (t.at(j, 3) == 1 && t.at(j, 6) != 1) rec.SpanDeflections3(s, 1) = t.at(j, 7);
        if (t.at(j, 4) == 1 && t.at(j, 6) != 1 && t.at(j, 7) > 5 && j != n) rec.SpanDeflections(s, 1) = t.at(j, 7);
        if (t.at(j, 3) == 1) rec.SpanDeflections3(s, 2) = t.at(j, 2);
    }
}

std::vector<std::string> ShallowSpans(const BeamRecord& rec, const StationTable& t)
{
    std::vector<std::string> lines;
    const int kind = KindOf(rec);
    for (int j = 1; j <= t.count(); ++j) {
        // Only rows marked as an extreme lead to a test, so a span without such a row is not
        // tested.
        if (t.at(j, 3) != 1) continue;
        const int s = static_cast<int>(t.at(j, 5));
        if (s < 1 || s > rec.spanCount()) continue;
        const double r = rec.Settings.minThicknessRatio(kind, EndCase(rec, s));
        if (!(r > 0)) continue; // no requirement can be derived from a ratio of 0
        // The required depth is the span length divided by the ratio: 600 with a ratio of 20 needs
        // 30, so a depth of 25 gives a line and one of 30 does not.
        const double h = SectionDepth(rec, s), minDepth = rec.SpanLength(s) / r;
        if (h < minDepth)
            lines.push_back("\r" + platform::Str(static_cast<float>(s)) + "  (" + FormatNo(static_cast<float>(h), "###.##") +
                            " < " + FormatNo(static_cast<float>(minDepth), "###.##") + ")");
    }
    return lines;
}

std::string DepthMessage(const std::vector<std::string>& lines)
{
    constexpr int HeadLine = 1484, AdviceLine = 1485; // GNRL
    std::string text = platform::Trim(shell::PromptLine("GNRL", HeadLine)) + "\n";
    for (const auto& l : lines) text += l;
    return text + "\n" + platform::Trim(shell::PromptLine("GNRL", AdviceLine));
}

std::vector<float> MarkEnvelope(CaseCurve& env, const BeamRecord& rec)
{
    const int spans = rec.spanCount();
    // One entry per span, as ix(spans + 1) equals spans. An entry of -1 means that no extreme was
    // found inside that span.
    std::vector<float> extremeAt(ix(spans + 1), -1.0f);
    const bool lastFree = spans >= 1 && rec.JointKind(spans + 1) == structure::JointFree;
    // Reads 0 outside the table, so the look at the neighbours below needs no test of its own at
    // the first and last station.
    auto value = [&](int p) { return p >= 1 && p <= MaxStations ? env.at(p, 2) : 0.0f; };
    int p = 0;
    double x0 = 0;
    // Numbers the stations on through all spans in steps of 5, with a joint between two spans
    // counted once in each. Spans of 500 and 400 take stations 1 to 101 and 102 to 182; station
    // 102 has 500 in column 1 and 0 in column 7. The values are already in the table by station
    // number, so this layout must agree with that of the case tables.
    for (int s = 1; s <= spans; ++s) {
        if (s > 1) x0 += rec.SpanLength(s - 1);
        const long D = static_cast<long>(platform::RoundHalfEven(rec.SpanLength(s)));
        double minimum = 10.0 * std::pow(double(ElasticModulus), 5);
        int minPoint = 0;
        for (long x = 0; x <= D && p < MaxStations; x += 5) {
            ++p;
            env.at(p, 7) = static_cast<float>(x);
            env.at(p, 5) = static_cast<float>(s);
            env.at(p, 1) = static_cast<float>(x0 + x);
            env.at(p, 4) = 0;
            // Looks for exact zeros, which the low curve has wherever no case goes negative. Of
            // -3, 0, 0, 0, -2 the first and the last zero are marked, the middle one is not; of
            // -3, 0, -2 the single zero is marked once. The test of the previous mark prevents two
            // marks side by side.
            if (p > 1 && env.at(p - 1, 4) != 1 && value(p) == 0 && (value(p - 1) != 0 || value(p + 1) != 0))
                env.at(p, 4) = 1;
            // A last span that ends in a free joint gets no zero points at all.
            if (s == spans && lastFree) env.at(p, 4) = 0;
            // The station at x = 0 cannot be the extreme, and of equal values the first is kept.
            if (x > 0 && value(p) < minimum) {
                minimum = value(p);
                minPoint = p;
            }
            env.at(p, 6) = (x == 0 || x >= rec.SpanLength(s)) ? 1.0f : 0.0f;
            env.at(p, 3) = 0;
        }
        // An extreme at a span end keeps its mark in column 3, but its position is not returned.
        if (minPoint > 0) {
            env.at(minPoint, 3) = 1;
            if (env.at(minPoint, 6) != 1) extremeAt[ix(s)] = env.at(minPoint, 7);
        }
    }
    return extremeAt;
}

void StoreEnvelopeMarks(BeamRecord& rec, const StationTable& a)
{
    const int n = a.count();
    // Column 1 of the span moments is not cleared: it holds the position of the extreme, which the
    // caller must have set, and decides the side of each zero point below.
    for (int k = 1; k <= rec.spanCount(); ++k) {
        rec.SpanMoments(k, 2) = rec.SpanMoments(k, 3) = 0;
        rec.MomentSignPoints(k, 1) = rec.MomentSignPoints(k, 2) = 0;
        rec.MomentSignPoints2(k, 1) = rec.MomentSignPoints2(k, 2) = 0;
    }
    for (int i = 1; i <= n; ++i) {
        const int span = static_cast<int>(a.at(i, 5));
        if (span < 1 || span > structure::MaxBeamSpans) continue;
        const int side = a.at(i, 7) > rec.SpanMoments(span, 1) ? 2 : 1;
        if (a.at(i, 4) == 1 && a.at(i, 6) != 1 && i > 2 && i != n) rec.MomentSignPoints(span, side) = a.at(i, 7);
        if (a.at(i, 3) == 1 && a.at(i, 6) != 1) {
            // Both curves are read at the station where the low curve has its extreme, so the
            // second value need not be the largest of the high curve.
            rec.SpanMoments(span, 2) = a.at(i, 2);
            rec.SpanMoments(span, 3) = a.at(i, 8);
        }
        // The zeros of the high curve have no marks of their own and are found here by comparing
        // neighbours. They go to the second set of points, while the marked zeros of the low curve
        // go to the first.
        if (i > 1 && i < n && a.at(i, 8) == 0 && (a.at(i - 1, 8) != 0 || a.at(i + 1, 8) != 0))
            rec.MomentSignPoints2(span, side) = a.at(i, 7);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The engine

BeamEngine::BeamEngine(BeamJob job) : job_(std::move(job)) {}

// Number 0 and numbers past the end give an empty text.
std::string BeamEngine::prompt(int k) const
{
    return k >= 1 && static_cast<std::size_t>(k) < job_.prompts.size() ? job_.prompts[static_cast<std::size_t>(k)]
                                                                        : std::string();
}

void BeamEngine::message(const std::string& text) const
{
    if (job_.hooks.message.ready()) job_.hooks.message(text);
    else shell::TellUser(text);
}

BeamRecord BeamEngine::readBeam()
{
    // The raw bytes are kept, because writeBeam encodes onto a copy of them and compares the
    // result with them.
    platform::GetRecord(job_.beamsFileNo, job_.beamNo, storedBytes_);
    return BeamRecord::decode(storedBytes_);
}

void BeamEngine::writeBeam(const BeamRecord& rec)
{
    platform::Record bytes = storedBytes_;
    rec.encode(bytes);
    // A record the command leaves as it read it is not written again.
    if (bytes.bytes() == storedBytes_.bytes()) return;
    platform::PutRecord(job_.beamsFileNo, job_.beamNo, bytes);
    // Replaced only after the write has returned, so after a failed write the comparison still
    // uses the bytes last known to be stored.
    storedBytes_ = std::move(bytes);
}

void BeamEngine::keepSheet(std::string text)
{
    // The path belongs to the last solved case and must be set before the text is handed over.
    sheetText_ = std::move(text);
    sheetTextPath_ = sheetPath_;
}

AnalysisOutcome BeamEngine::analyse()
{
    AnalysisOutcome out;
    // Empty means that no case was solved; solveCase gives it a value, so a run that stops earlier
    // leaves the answer open.
    longDeflection_.reset();
    try {
        BeamRecord rec = readBeam();
        out = analyseStored(rec);
    } catch (const std::exception& e) {
        message(e.what());
        out.status = AnalysisStatus::FileError;
    }
    // Also after a failure part way: a case solved before it has settled the answer.
    out.longDeflectionDue = longDeflection_;
    return out;
}

AnalysisOutcome BeamEngine::analyseStored(BeamRecord& rec)
{
    AnalysisOutcome out;
    // A beam without joints ends here with the default outcome and without a message.
    if (rec.JointCount == 0) return out;
    loadMode_ = rec.LoadMode == 0 ? 1 : rec.LoadMode;
    chosenCase_ = lastCase_ = 0;

    model_ = BuildBeamModel(rec);
    if (model_.check == ModelCheck::TooFewRestraints) {
        message(prompt(94));
        out.status = AnalysisStatus::TooFewRestraints;
        return out;
    }
    if (model_.check == ModelCheck::ZeroSpanData) {
        message(prompt(95) + platform::Str(static_cast<float>(model_.failedSpan)) + prompt(96));
        // The mark is taken back and stored, so that results of an earlier analysis no longer
        // count as valid for this beam.
        rec.Analysed = 0;
        writeBeam(rec);
        out.status = AnalysisStatus::BadSpanData;
        return out;
    }
    // The count stays a double until it has been compared, so a huge span length cannot overflow
    // an integer. The buffer is large enough for any double printed without decimals, which takes
    // up to 309 digits.
    const double stations = StationCount(rec);
    if (stations > MaxStations) {
        char needed[400];
        std::snprintf(needed, sizeof needed, "%.0f", stations);
        message(Replaced(GnrlLine(analysis_prompts::TooManyStations), {needed, std::to_string(MaxStations)}));
        rec.Analysed = 0;
        writeBeam(rec);
        out.status = AnalysisStatus::TooManyStations;
        return out;
    }
    OrderPointLoads(rec);
    // The factored model serves every case, as the cases differ in their loads and not in their
    // stiffness. Each solve then only needs new fixed-end forces.
    if (!AssembleAndFactor(model_)) {
        // Not reachable with positive span lengths and inertias, which the data check ensures.
        message(prompt(94));
        out.status = AnalysisStatus::TooFewRestraints;
        return out;
    }

    if (loadMode_ == 1) {
        if (!solveCase(rec, 0, 1)) {
            message(prompt(97));
            rec.Analysed = 0;
            writeBeam(rec);
            out.status = AnalysisStatus::NoLoads;
            return out;
        }
        writeBeam(rec);
        out.status = AnalysisStatus::Analysed;
        return out;
    }
    // Mode 2 lets the user choose after each case and mode 3 runs through. Any other value leaves
    // the default outcome.
    if (loadMode_ == 2 || loadMode_ == 3) runCases(rec, out);
    return out;
}

bool BeamEngine::solveCase(BeamRecord& rec, int caseNumber, int loadMode, CaseFileSet* files)
{
    if (files) {
        // A case without loads leaves the last solved case of the run in place (its sheet is still to be written).
        CaseSolution next;
        ComputeFixedEndForces(rec, model_, next);
        // Returns before the beam or any of the tables is touched, so they still belong to the
        // case solved before.
        if (next.loadedSpanCount == 0) return false;
        solution_ = std::move(next);
    } else {
        ComputeFixedEndForces(rec, model_, solution_);
        if (solution_.loadedSpanCount == 0) return false;
    }
    SolveCase(model_, solution_);
    sheetPath_ = CalculationSheetPath(job_.projectPath, job_.slabName, rec.Name, ".Analy1");
    // A run of several cases writes its sheet once at the end, from runCases.
    if (!files) keepSheet(WriteAnalysisSheet(sheetPath_, job_.slabName, rec, model_, solution_, job_.prompts));
    rec.Analysed = -1;
    moments_ = StoreCaseMoments(rec, solution_, &spanMidX_);
    shears_ = StoreCaseShears(rec, solution_, job_.calculationCode);
    deflections_ = CalcDeflectionOrdinates(rec, model_, solution_);
    longDeflection_ = false;
    StoreDeflectionMarks(rec, deflections_);
    // The depth check of a single case runs here; a multi-case run checks the case it shows at its end.
    depthCheck(rec, deflections_, loadMode == 1, false);
    if (files) {
        files->writeTable(CaseFile::Moments, caseNumber, moments_);
        files->writeTable(CaseFile::Shears, caseNumber, shears_);
        files->writeTable(CaseFile::Deflections, caseNumber, deflections_);
        rec.encode(caseLoads_); // every field is written: the buffer of the previous case serves again
        files->write(CaseFile::Loads, caseNumber, caseLoads_);
    }
    return true;
}

void BeamEngine::depthCheck(BeamRecord& rec, const StationTable& deflections, bool runCheck, bool raiseFlag)
{
    const int kind = KindOf(rec);
    // Comes before the test of runCheck, so a limit of 0 is reported on every call, also when the
    // depth itself is not checked.
    if (rec.Settings.DeflectionLimit[ix(kind)] == 0) message(prompt(87));
    if (!runCheck) return;
    const auto lines = ShallowSpans(rec, deflections);
    if (lines.empty()) return;
    // Raised before the setting is looked at: switching off the message does not hide the result
    // from the caller.
    if (raiseFlag) longDeflection_ = true;
    if (platform::CIntClamped(rec.Settings.CheckMinThickness[ix(kind)]) != 1) return;
    message(DepthMessage(lines));
}

void BeamEngine::runCases(BeamRecord& base, AnalysisOutcome& out)
{
    CaseFileSet files(job_.projectPath); // the files of an older run start empty
    const double fD = base.Settings.DeadLoadFactor[1], fL = base.Settings.LiveLoadFactor[1];
    const int n = base.spanCount();
    const int joints = n + 1;
    bool skipDialog = loadMode_ == 3;
    // runOne counts up before it solves, so the first case is number 2. Number 1 stays free for
    // the result that is shown at the end.
    int caseNumber = 1;
    int family = 0;
    BeamRecord deadCopy, fullCopy, lastCopy;
    bool haveFull = false;
    // What the envelope and the maxima of the run need, gathered case by case (in case order).
    Envelope momentEnv, shearEnv;
    // Rows and columns are used from 1, hence one more of each than the 31 joints and 30 spans.
    float jointMomentMax[32][4] = {}, supportShearMax[32][3] = {}, spanShearMax[31][4] = {};

    // The analysis sheet of the last solved case, written once (what a case-by-case writing leaves).
    auto writeLastSheet = [&] {
        if (lastCase_ > 0)
            keepSheet(WriteAnalysisSheet(sheetPath_, job_.slabName, lastCopy, model_, solution_, job_.prompts));
    };

    // Returns false when the run ends (a pick, or no loads at all).
    auto runOne = [&](const std::function<int(int)>& rule, int caseFamily) -> bool {
        // Each case starts from the entered loads, because SetCaseLoads overwrites the totals and
        // clears live parts.
        BeamRecord rec = base;
        SetCaseLoads(rec, fD, fL, rule);
        ++caseNumber;
        if (!solveCase(rec, caseNumber, loadMode_, &files)) {
            message(prompt(97));
            writeLastSheet();
            base.Analysed = 0;
            writeBeam(base);
            out.status = AnalysisStatus::NoLoads;
            return false;
        }
        lastCase_ = caseNumber;
        momentEnv.add(moments_);
        shearEnv.add(shears_);
        for (int j = 1; j <= joints; ++j) {
            for (int k = 1; k <= 3; ++k) jointMomentMax[j][k] = std::max(jointMomentMax[j][k], std::abs(rec.JointMoments(j, k)));
            for (int k = 1; k <= 2; ++k)
                supportShearMax[j][k] = std::max(supportShearMax[j][k], std::abs(rec.SupportShears(j, k)));
        }
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= 3; ++k) spanShearMax[i][k] = std::max(spanShearMax[i][k], std::abs(rec.SpanShears(i, k)));
        // Case 2 is the dead load case. It is solved first, so its copy exists whenever the run
        // gets as far as storing results.
        if (caseNumber == 2) deadCopy = rec;
        haveFull = caseFamily == 2;
        if (haveFull) fullCopy = rec;
        if (job_.hooks.caseSolved) job_.hooks.caseSolved(caseNumber, rec);
        lastCopy = std::move(rec);
        // 1 goes on, 2 picks this case and ends the run, 3 goes on without asking again. With no
        // chooser the run goes through all cases.
        int answer = 1;
        if (!skipDialog && job_.hooks.chooseCase) answer = job_.hooks.chooseCase(caseNumber);
        if (answer == 3) skipDialog = true;
        if (answer == 2) {
            chosenCase_ = caseNumber;
            family = caseFamily;
            return false;
        }
        return true;
    };

    // Three spans give 1 + 3 + 2 + 1 = 7 cases, numbered 2 to 8. With one span loaded the others
    // carry unfactored dead load; with a pair loaded the others carry factored dead load. The last
    // argument is the family stored with a picked case: 1 dead, 2 live on all spans, 3 live on
    // some.
    bool goOn = runOne([](int) { return 1; }, 1);
    for (int p = 1; goOn && p <= n; ++p) goOn = runOne([p](int s) { return s == p ? 2 : 0; }, 3);
    if (n >= 3)
        for (int p = 1; goOn && p <= n - 1; ++p) goOn = runOne([p](int s) { return s == p || s == p + 1 ? 2 : 1; }, 3);
    if (goOn) goOn = runOne([](int) { return 2; }, 2);
    // A pick also ends the loops but continues below; only the run without loads has already
    // stored its beam and returns.
    if (out.status == AnalysisStatus::NoLoads) return;

    // Record 1: the picked case, or the last case and the envelope. The run ends with the case it shows (a pick
    // ends it), so that case's records are the ones in memory.
    const BeamRecord& picked = lastCopy;
    files.write(CaseFile::Loads, 1, caseLoads_);
    // Results go into a copy of the beam as entered, so the factored totals of a case never reach
    // the stored record.
    BeamRecord rec = base;
    if (chosenCase_) {
        // The tables in memory are the picked case's, the last solved.
        files.writeTable(CaseFile::Moments, 1, moments_);
        files.writeTable(CaseFile::Shears, 1, shears_);
        CopyJointRows(rec.JointMoments, picked.JointMoments, joints);
        for (int j = 1; j <= joints; ++j)
            for (int k = 1; k <= 2; ++k) rec.SupportShears(j, k) = picked.SupportShears(j, k);
        for (int i = 1; i <= n; ++i) {
            for (int k = 1; k <= 3; ++k) rec.SpanShears(i, k) = picked.SpanShears(i, k);
            rec.SpanMoments(i, 1) = picked.SpanMoments(i, 1); // the picked case's extreme, not an older one
        }
        // Cleared here because StoreMomentMarks writes only the marks it finds. Column 1, set in
        // the loop above, must be in place before that call.
        for (int i = 1; i <= n; ++i) {
            rec.SpanMoments(i, 2) = rec.SpanMoments(i, 3) = 0;
            for (int k = 1; k <= 2; ++k) rec.MomentSignPoints(i, k) = rec.MomentSignPoints2(i, k) = 0;
        }
        StoreMomentMarks(rec, moments_);
    } else {
        // The table of the last case supplies the frame, and the envelope then replaces its
        // values. MarkEnvelope must follow, since it restores the position and mark columns.
        CaseCurve menv;
        menv.Flag = "1";
        menv.setTable(moments_);
        momentEnv.applyTo(menv);
        menv.Count = static_cast<int16_t>(momentEnv.firstCount);
        CaseCurve senv;
        senv.setTable(shears_);
        shearEnv.applyTo(senv);
        for (int j = 1; j <= joints; ++j) {
            for (int k = 1; k <= 3; ++k) rec.JointMoments(j, k) = jointMomentMax[j][k]; // hogging: positive
            for (int k = 1; k <= 2; ++k) rec.SupportShears(j, k) = supportShearMax[j][k];
        }
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= 3; ++k) rec.SpanShears(i, k) = spanShearMax[i][k];
        const std::vector<float> extremeAt = MarkEnvelope(menv, rec);
        // The shear curve needs the marks and positions written into it, not the returned
        // extremes.
        MarkEnvelope(senv, rec);
        // Turns the -1 of a span without an inner extreme into 0, and has to precede
        // StoreEnvelopeMarks, which sorts by it.
        for (int i = 1; i <= n; ++i) rec.SpanMoments(i, 1) = extremeAt[ix(i)] >= 0 ? extremeAt[ix(i)] : 0.0f;
        files.write(CaseFile::Moments, 1, menv.encodeMoment());
        files.write(CaseFile::Shears, 1, senv.encodeCurve());
        moments_ = menv.table();
        shears_ = senv.table();
        StoreEnvelopeMarks(rec, moments_);
    }
    rec.Analysed = -1;
    rec.CaseChosen = chosenCase_ ? -1 : 0;
    rec.ChosenCase = static_cast<int16_t>(chosenCase_ ? family : 0);
    for (int j = 1; j <= joints; ++j)
        for (int k = 1; k <= 2; ++k) rec.CaseSupportShears(j, k) = deadCopy.SupportShears(j, k);

    // The deflections of the shown case (the last solved, still in deflections_) go to the beam with its depth
    // check.
    const int shown = chosenCase_ ? chosenCase_ : lastCase_;
    longDeflection_ = false;
    StoreDeflectionMarks(rec, deflections_);
    depthCheck(rec, deflections_, true, loadMode_ > 1);

    CopyRows(rec.SpanDeadDeflections, deadCopy.SpanDeflections3, n);
    CopyRows(rec.SpanDeadMoments, deadCopy.SpanMoments, n);
    CopyJointRows(rec.JointDeadMoments, deadCopy.JointMoments, joints);
    // When a pick ends the run before the last case, the live tables are filled from an empty
    // record instead. Otherwise they take the results of the case with dead and live load on all
    // spans.
    const BeamRecord empty;
    const BeamRecord& full = haveFull ? fullCopy : empty;
    CopyRows(rec.SpanLiveDeflections, full.SpanDeflections3, n);
    CopyRows(rec.SpanLiveMoments, full.SpanMoments, n);
    CopyJointRows(rec.JointLiveMoments, full.JointMoments, joints);
    // The case files are closed and the beam is stored before the design of a picked case starts.
    files.close();
    writeLastSheet();
    writeBeam(rec);

    out.status = AnalysisStatus::Analysed;
    out.chosenCase = chosenCase_;
    out.lastCase = lastCase_;
    out.shownCase = shown;
    if (chosenCase_) {
        out.design = design();
        out.designed = true;
    }
}

void BeamEngine::close()
{
    try {
        // Asks the stored record for the load mode, so it also works when no analysis was run
        // through this object. A single-case beam has no case files to delete, and a failure is
        // reported instead of thrown.
        if (BeamRecord::storedLoadMode(job_.beamsFileNo, job_.beamNo) > 1 && !job_.projectPath.empty())
            DeleteCaseFiles(job_.projectPath);
    } catch (const std::exception& e) {
        message(e.what());
    }
}

} // namespace beams
