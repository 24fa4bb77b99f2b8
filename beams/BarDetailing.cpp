// The detailing run: the arranged bars laid out position by position as polylines of the beam's bar drawing, and
// the bar records written from them.
#include "beams/BarDetailing.h"

#include "platform/Numbers.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>

namespace beams {

namespace {

using structure::BeamRecord;

constexpr float DrawingScale = 50.0f;
constexpr float Margin = 1.0f;
constexpr float RowUnit = 1.0f;
constexpr float RowGap = 1.0f;
constexpr double Pi = 3.14159265359;

float F(double v) { return static_cast<float>(v); }

struct Pt {
    float x = 0, y = 0;
};

class Detailer {
public:
    Detailer(const BeamRecord& beam, const Arrangement& arrangement, int roundStep)
        : beam_(beam), arr_(arrangement), roundStep_(roundStep)
    {
        out_.arrangement = arrangement;
    }

    DetailingResult run()
    {
        setUp();
        if (n_ == 1) {
            detailSingleSpan();
        } else if (n_ > 1) {
            detailSpans();
        }
        keepInsideFrame();
        storeDrawingFrame();
        return out_;
    }

private:
    // ---- set-up -------------------------------------------------------------------------------------------------
    int jointKind(int j) const { return beam_.JointKind(j); }
    float L(int s) const { return beam_.SpanLength(s); }
    float z1(int s) const { return beam_.MomentSignPoints(s, 1); }
    float z2(int s) const { return beam_.MomentSignPoints(s, 2); }

    void setUp()
    {
        n_ = std::clamp<int>(beam_.JointCount - 1, 0, structure::MaxBeamSpans);
        k_ = std::clamp<int>(beam_.Kind, 1, 3);
        markUsedPositions();
        float total = 0, hl = 0, hr = 0;
        GetBeamLength(beam_, total, hl, hr);
        totalSpan_ = total / DrawingScale;
        hL_ = hl / DrawingScale;
        hR_ = hr / DrawingScale;
        X_[1] = Margin;
        float maxDepth = 0;
        for (int j = 1; j <= n_; ++j) X_[j + 1] = F(static_cast<double>(X_[j]) + L(j) / static_cast<double>(DrawingScale));
        for (int s = 1; s <= n_; ++s) {
            const int t = beam_.SectionType(s);
            depth_[s] = (t == 2 || t == 3 || t == 5) ? beam_.SectionDims(s, 3) : beam_.SectionDims(s, 4);
            depthCm_[s] = depth_[s];
            maxDepth = std::max(maxDepth, depth_[s]);
        }
        for (int s = 1; s <= n_; ++s) depth_[s] = depth_[s] / DrawingScale;
        maxDepth_ = maxDepth / DrawingScale;
        frameTop_ = F(maxDepth_ + 1.0 * RowUnit + (usedCount_ + 1) * 1.5 * RowUnit + 4.2 * RowUnit);
        referenceLevel_ = F(frameTop_ - 0.7 * RowUnit);
        const bool firstFree = jointKind(1) == structure::JointFree;
        const bool lastFree = n_ > 0 && jointKind(n_ + 1) == structure::JointFree;
        endCase_ = firstFree ? (lastFree ? 4 : 2) : (lastFree ? 3 : 1);
        firstRow_ = F(referenceLevel_ - (maxDepth_ + 1.0 * RowUnit));
        const structure::BeamSettingsRecord& st = beam_.Settings;
        angleHeight_ = st.BendAngleHeight[k_ - 1];
        continuousTop_ = st.ContinuousSteel[k_ - 1];
        cL_ = st.cover(k_, 1);
        cR_ = st.cover(k_, 2);
        cT_ = st.cover(k_, 3);
        cB_ = st.cover(k_, 4);
        Ld_ = st.MinDevelopmentLength > 0 ? st.MinDevelopmentLength : 30.0f;
        eL_ = eR_ = 0;
        bendAngle_ = 45;
    }

    bool endTopBars(int p) const { return n_ > 0 && (arr_.bars.count(0, p) > 0 || arr_.bars.count(n_ + 1, p) > 0); }

    void markUsedPositions()
    {
        usedCount_ = 0;
        for (int p = 1; p <= 7; ++p) {
            used_[p] = 0;
            bool any = (p == 1 || p == 2) && endTopBars(p);
            for (int s = 1; s <= n_ && !any; ++s) any = arr_.bars.count(s, p) > 0;
            if (any) {
                used_[p] = 1;
                ++usedCount_;
            }
        }
    }

    int checkPositionRow(int p) const
    {
        for (int s = 1; s <= n_; ++s)
            if (arr_.bars.count(s, p) > 0) return 1;
        return 0;
    }

    int countBentBarSpans() const
    {
        int c = 0;
        for (int s = 1; s <= n_; ++s)
            if (arr_.bars.count(s, 4) > 0) ++c;
        return c;
    }

    // ---- shared steps -------------------------------------------------------------------------------------------
    bool fetch()
    {
        found_ = 0;
        if (arr_.bars.count(span_, position_) == 0) return false;
        barCount_ = arr_.bars.count(span_, position_);
        barDiameter_ = arr_.bars.diameter(span_, position_);
        found_ = 1;
        return true;
    }

    void loadSpanSettings()
    {
        const int r = std::clamp<int>(beam_.SectionType(span_), 1, 7) - 1;
        eL_ = beam_.Settings.EndBendLeft[static_cast<std::size_t>(r)] / DrawingScale;
        eR_ = beam_.Settings.EndBendRight[static_cast<std::size_t>(r)] / DrawingScale;
        // The angle is chosen on the depth in cm, as the arrangement and the shear design choose it: the depth in
        // drawing units times the scale need not give the same number back.
        bendAngle_ = depthCm_[span_] <= angleHeight_ ? 45.0f : 60.0f;
    }

    void clearPoints()
    {
        count_ = 0;
        for (int k = 0; k <= 16; ++k) {
            P_[k] = {};
            code_[k] = 0;
            len_[k] = 0;
            to_[k] = 0;
        }
    }

    void add(float x, float y, int code)
    {
        if (count_ >= MaxBarPoints) return;
        ++count_;
        P_[count_] = {x, y};
        code_[count_] = code;
    }

    float measure(int a, int b) const
    {
        const double dx = static_cast<double>(P_[a].x) - P_[b].x, dy = static_cast<double>(P_[a].y) - P_[b].y;
        const float d = F(std::sqrt(dx * dx * 2500.0 + dy * dy * 2500.0));
        return shell::RoundUpToStep(1.0f, d);
    }

    void run(int k, int a, int b) { value(k, measure(a, b), b); }
    void value(int k, float length, int to)
    {
        len_[k] = length;
        to_[k] = static_cast<float>(to);
    }

    void writeBar(int barClass, int barSpan)
    {
        if (count_ == 0) return;
        const int endCode = (eL_ > 0 && eR_ > 0) ? 3 : (eL_ > 0 ? 1 : (eR_ > 0 ? 2 : 0));
        static const int shapes123[] = {1, 2, 3, 4}, shapes4[] = {12, 13, 14, 15}, shapes567[] = {1, 9, 10, 11};
        const int shape = position_ <= 3 ? shapes123[endCode] : (position_ == 4 ? shapes4[endCode] : shapes567[endCode]);

        // Every record is appended to the new file: it starts from zero bytes.
        BarRecord bar;
        bar.BarClass = static_cast<int16_t>(barClass);
        bar.BarSpan = static_cast<int16_t>(barSpan);
        bar.BarSpacing = 0;
        int count = barCount_;
        if (k_ == 3) {
            const float b = beam_.SectionDims(span_, 2);
            float s = F(std::floor(static_cast<double>(b) / count));
            const float maxS = beam_.Settings.MaxStirrupSpacing[6], minS = beam_.Settings.MinStirrupSpacing[6];
            if (s > maxS) s = maxS;
            if (s < minS) s = minS;
            if (s > 0) {
                bar.BarSpacing = s;
                count = platform::CIntClamped(static_cast<double>(b) / s);
            } else {
                out_.spreadSpacingMissing = true;   // kept as a group rather than divided by a spacing of 0
            }
        }
        bar.PointCount = static_cast<int16_t>(count_);
        for (int k = 1; k <= count_; ++k) {
            bar.PointX(k) = P_[k].x;
            bar.PointY(k) = P_[k].y;
            bar.PointCodes(k) = static_cast<int16_t>(code_[k]);
            bar.PointValues(k, 2) = to_[k];
            bar.PointValues(k, 1) = RoundedUpValue(len_[k]);
        }
        bar.BarNumber = 0;
        bar.BarCount = static_cast<int16_t>(count);
        bar.BarDiameter = barDiameter_;
        bar.BarSets = 1;
        float length = F(static_cast<double>(CalcPolylineLength(bar)) * DrawingScale);
        RoundUpValue(length);
        if (n_ > 1) length = shell::RoundUpToStep(static_cast<float>(roundStep_), length);
        bar.BarLength = length;
        MergeStraightFigures(bar);
        FitSegmentFigures(bar);
        bar.Position = static_cast<int16_t>(position_);
        bar.Layer = static_cast<int16_t>(layer_);
        bar.BarShape = static_cast<int16_t>(shape);
        bar.Origin = OriginDetailing;
        bar.Flag = '1';
        out_.bars.push_back(bar);
    }

    float rightLap(int j) const
    {
        float r = 0;
        LargerOf(F(L(j + 1) / 4.0), F(static_cast<double>(Ld_) + z1(j + 1)), r);
        return r / DrawingScale;
    }
    // Without a zero-moment point near the joint (span j - 1 is in hogging to its end, or in sagging) the lap is
    // the least one, as on the right: a lap of the whole span and the development length past it would reach over
    // the next joint, where the bars of three spans would then lie side by side.
    float leftLap(int j) const
    {
        float r = 0;
        if (z2(j - 1) == 0.0f) LargerOf(F(L(j - 1) / 4.0), Ld_, r);
        else LargerOf(F(L(j - 1) / 4.0), F(static_cast<double>(L(j - 1)) - z2(j - 1) + Ld_), r);
        return r / DrawingScale;
    }

    // How far into span j (cm from its left joint's axis) the lap of the top bars that run on lies: the bars of the
    // span before end past it, the span's own begin there. It lies clear of the bars over both joints, so that one
    // pair of top bars crosses each support and the lap lies where only the top bars do; a span too short for that
    // laps in its middle.
    float lapStart(int j) const
    {
        constexpr double Clear = 5.0;   // cm between a lap and the ends of the support bars, so no cut meets both
        double r = L(j) / 3.0, l = L(j) / 3.0;
        if (z1(j) != 0.0f) r = std::max(r, static_cast<double>(Ld_) + z1(j));
        if (z2(j) != 0.0f) l = std::max(l, static_cast<double>(L(j)) - z2(j) + Ld_);
        if (r + Clear + Ld_ + Clear <= L(j) - l) return F(r + Clear);
        return F(std::max(0.0, (static_cast<double>(L(j)) - Ld_) / 2.0));
    }

    void spanRange(int& first, int& last) const
    {
        first = (endCase_ == 2 || endCase_ == 4) ? 2 : 1;
        last = (endCase_ == 3 || endCase_ == 4) ? n_ - 1 : n_;
    }

    // x values at the beam's outer ends: the face of the end support set in by the cover, or the cantilever's tip
    // set in by the cover (the half support width is 0 at a free end).
    float xs() const { return F(static_cast<double>(X_[1]) - hL_ + cL_ / 50.0); }
    float xe() const { return F(static_cast<double>(X_[n_ + 1]) + hR_ - cR_ / 50.0); }

    // ---- bar drawing rows ---------------------------------------------------------------------------------------
    void lower(double by) { row_ = F(row_ - by); }

    // ---- multi-span order ---------------------------------------------------------------------------------------
    void detailSpans()
    {
        row_ = firstRow_;
        if (used_[1]) {
            position_ = 1;
            layer_ = 2;
            supportTopBars(1);
        }
        if (used_[2]) {
            position_ = 2;
            layer_ = 1;
            supportTopBars(2);
        }
        if (used_[3]) {
            position_ = 3;
            layer_ = 0;
            if (continuousTop_ == 1) continuousTopBars();
            else spanTopBars();
        }
        position_ = 7;
        if (checkPositionRow(7) > 0) {
            lower((RowGap + 0.2) * RowUnit);
            layer_ = 0;
            flangeTopBars();
        }
        position_ = 4;
        layer_ = 0;
        if (used_[4]) {
            bentBars();
            const int spans = countBentBarSpans();
            if (spans > 0) {
                lower(2.0 * maxDepth_);
                if (spans > 1) lower(RowGap * RowUnit);
            }
        } else {
            lower(2.0 * RowGap * RowUnit);
        }
        row5Drawn_ = 0;
        if (used_[5]) {
            position_ = 5;
            layer_ = 2;
            if (checkPositionRow(5) > 0) {
                row5Drawn_ = 1;
                lower(RowGap * RowUnit);
            }
            bottomSpanBars();
        }
        if (used_[6]) {
            position_ = 6;
            layer_ = 1;
            lower(row5Drawn_ == 1 ? 1.5 * RowUnit + 0.2 * RowUnit : RowGap * RowUnit);
            bottomSpanBars();
        }
    }

    // Top bars over an end joint (positions 1 and 2): from the beam's end, with the end bend of the settings there,
    // over the joint and into the span as far as bars over an interior support reach.
    void endSupportTopBars(int joint, float y0)
    {
        clearPoints();
        span_ = joint == 1 ? 0 : n_ + 1;
        if (!fetch()) return;
        span_ = joint == 1 ? 1 : n_;
        loadSpanSettings();
        if (joint == 1) {
            eR_ = 0;
            float R = F(L(1) / 3.0);
            if (z1(1) != 0.0f) LargerOf(F(L(1) / 3.0), F(static_cast<double>(Ld_) + z1(1)), R);
            const float xe0 = F(static_cast<double>(X_[1]) + R / 50.0);
            if (eL_ > 0) {
                add(xs(), F(static_cast<double>(y0) - eL_), 1);
                add(xs(), y0, 3);
                add(X_[1], y0, 13);
                add(xe0, y0, 8);
                value(1, F(eL_ * 50.0), 2);
                run(2, 2, 4);
            } else {
                add(xs(), y0, 3);
                add(X_[1], y0, 13);
                add(xe0, y0, 8);
                run(1, 1, 3);
            }
        } else {
            eL_ = 0;
            float Lr = F(L(n_) / 3.0);
            if (z2(n_) != 0.0f) LargerOf(F(L(n_) / 3.0), F(static_cast<double>(L(n_)) - z2(n_) + Ld_), Lr);
            add(F(static_cast<double>(X_[n_ + 1]) - Lr / 50.0), y0, 3);
            add(X_[n_ + 1], y0, 13);
            add(xe(), y0, 8);
            run(1, 1, 3);
            if (eR_ > 0) {
                add(xe(), F(static_cast<double>(y0) - eR_), 9);
                value(3, F(eR_ * 50.0), 4);
            }
        }
        writeBar(ClassSupport, joint);
    }

    // Top bars over the supports (positions 1 and 2), one group per support: the interior ones, and the end
    // joints that need them.
    void supportTopBars(int p)
    {
        lower(p == 2 ? 1.2 * RowUnit : 1.5 * RowUnit);
        const float y0 = row_;
        endSupportTopBars(1, y0);
        for (int j = 2; j <= n_; ++j) {
            clearPoints();
            span_ = j;
            if (!fetch()) continue;
            loadSpanSettings();
            if (jointKind(j - 1) == structure::JointFree) {
                // Case A: the span to the left is a cantilever; the bar covers it and laps into span j.
                float R = 0;
                LargerOf(F(L(j) / 3.0), F(static_cast<double>(Ld_) + z1(j)), R);
                bool toEnd = false;
                if (R > L(j)) {
                    if (j == n_) {
                        R = F(static_cast<double>(L(j)) - cR_);
                        toEnd = true;
                    } else {
                        R = F(static_cast<double>(L(j)) + Ld_);
                    }
                }
                const float xs0 = F(static_cast<double>(X_[j - 1]) + cL_ / 50.0);
                const float xe0 = F(static_cast<double>(X_[j]) + R / 50.0);
                if (eL_ > 0) {
                    add(xs0, F(static_cast<double>(y0) - eL_), 1);
                    add(xs0, y0, 3);
                    add(X_[j], y0, 13);
                    add(xe0, y0, 8);
                    value(1, F(eL_ * 50.0), 2);
                    run(2, 2, 4);
                } else {
                    add(xs0, y0, 3);
                    add(X_[j], y0, 13);
                    add(xe0, y0, 8);
                    run(1, 1, 3);
                }
                if (toEnd) {
                    const int last = count_;
                    add(xe0, F(static_cast<double>(y0) - eR_), 9);
                    value(last, F(eR_ * 50.0), count_);
                }
            } else if (jointKind(j + 1) == structure::JointFree) {
                // Case B: the span to the right is a cantilever; the bar covers it and laps into span j - 1.
                float Lr = F(L(j - 1) / 3.0);
                if (z2(j - 1) != 0.0f) LargerOf(F(L(j - 1) / 3.0), F(static_cast<double>(L(j - 1)) - z2(j - 1) + Ld_), Lr);
                const float xs0 = F(static_cast<double>(X_[j]) - Lr / 50.0);
                const float xe0 = F(static_cast<double>(X_[j + 1]) - cR_ / 50.0);
                add(xs0, y0, 3);
                add(X_[j], y0, 13);
                add(xe0, y0, 8);
                run(1, 1, 3);
                if (eR_ > 0) {
                    add(xe0, F(static_cast<double>(y0) - eR_), 9);
                    value(3, F(eR_ * 50.0), 4);
                }
            } else {
                // Case C: both neighbours supported: a straight bar.
                eL_ = 0;
                eR_ = 0;
                float Lr = F(L(j - 1) / 3.0);
                if (z2(j - 1) != 0.0f) LargerOf(F(L(j - 1) / 3.0), F(static_cast<double>(L(j - 1)) - z2(j - 1) + Ld_), Lr);
                float R = F(L(j) / 3.0);
                if (z1(j) != 0.0f) LargerOf(F(L(j) / 3.0), F(static_cast<double>(Ld_) + z1(j)), R);
                add(F(static_cast<double>(X_[j]) - Lr / 50.0), y0, 3);
                add(X_[j], y0, 13);
                add(F(static_cast<double>(X_[j]) + R / 50.0), y0, 8);
                // One straight run, one figure: the parts left and right of the support together (the right part
                // alone had none, so the figure read as the bar's length).
                run(1, 1, 3);
            }
            writeBar(ClassSupport, j);
        }
        endSupportTopBars(n_ + 1, y0);
    }

    // Top bars along the spans between their zero-moment points (position 3, not continuous).
    void spanTopBars()
    {
        lower(1.5 * RowUnit);
        const float y = row_;
        for (int s = 1; s <= n_; ++s) {
            clearPoints();
            span_ = s;
            if (!fetch()) continue;
            loadSpanSettings();
            if (s == 1) {
                if (jointKind(1) == structure::JointFree) continue;
                const float A = xs();
                const float E = z2(1) == 0.0f ? F(static_cast<double>(X_[2]) - Ld_ / 50.0)
                                              : F(static_cast<double>(X_[1]) + (static_cast<double>(z2(1)) + Ld_) / 50.0);
                if (eL_ > 0) {
                    add(A, F(static_cast<double>(y) - eL_), 1);
                    add(A, y, 3);
                    add(X_[1], y, 11);
                    add(E, y, 8);
                    value(1, F(eL_ * 50.0), 2);
                    run(2, 2, 4);
                } else {
                    add(A, y, 3);
                    add(X_[1], y, 11);
                    add(E, y, 8);
                    run(1, 1, 3);
                }
            } else if (s == n_) {
                if (jointKind(n_ + 1) == structure::JointFree) continue;
                const float A = z1(s) == 0.0f ? F(static_cast<double>(X_[s]) + Ld_ / 50.0)
                                              : F(static_cast<double>(X_[s]) + (static_cast<double>(z1(s)) - Ld_) / 50.0);
                const float D = xe();
                add(A, y, 3);
                add(X_[n_ + 1], y, 12);
                add(D, y, 8);
                run(1, 1, 3);
                if (eR_ > 0) {
                    add(D, F(static_cast<double>(y) - eR_), 9);
                    value(3, F(eR_ * 50.0), 4);
                }
            } else {
                const float A = z1(s) == 0.0f ? F(static_cast<double>(X_[s]) + Ld_ / 50.0)
                                              : F(static_cast<double>(X_[s]) + (static_cast<double>(z1(s)) - Ld_) / 50.0);
                const float B = z2(s) == 0.0f ? F(static_cast<double>(X_[s + 1]) - Ld_ / 50.0)
                                              : F(static_cast<double>(X_[s]) + (static_cast<double>(z2(s)) + Ld_) / 50.0);
                add(A, y, 3);
                add(B, y, 8);
                run(1, 1, 2);
            }
            writeBar(ClassSpan, s);
        }
    }

    // Top bars of the spans that run on over the supports and lap (position 3, continuous).
    void continuousTopBars()
    {
        lower(1.5 * RowUnit);
        bool stagger = false;
        int F0 = 0, G = 0;
        spanRange(F0, G);
        for (int j = F0; j <= G; ++j) {
            clearPoints();
            span_ = j;
            if (!fetch()) continue;
            loadSpanSettings();
            const float y = F(static_cast<double>(row_) - (stagger ? RowGap : 0.0f));
            const bool first = j == F0;
            bool endLeft = false, endRight = false;
            float xL = 0, xR = 0;
            if (first) {
                endLeft = true;
                xL = (endCase_ == 1 || endCase_ == 3) ? xs() : F(static_cast<double>(X_[1]) + cL_ / 50.0);
            } else {
                // A later span's bars begin where the lap past its left joint lies (that joint is crossed by the
                // bars of the span before).
                xL = F(static_cast<double>(X_[j]) + lapStart(j) / 50.0);
            }
            if (j == n_ && (endCase_ == 1 || endCase_ == 2)) {
                endRight = true;
                xR = xe();
            } else if (j == n_ - 1 && (endCase_ == 3 || endCase_ == 4)) {
                endRight = true;
                xR = F(static_cast<double>(X_[n_ + 1]) - cR_ / 50.0);
            } else {
                xR = F(static_cast<double>(X_[j + 1]) + (static_cast<double>(lapStart(j + 1)) + Ld_) / 50.0);
            }
            const bool bendL = endLeft && eL_ > 0, bendR = endRight && eR_ > 0;
            if (bendL) add(xL, F(static_cast<double>(y) - eL_), 1);
            const int m = count_ + 1;
            add(xL, y, 3);
            if (first) add(X_[j], y, 11);
            add(X_[j + 1], y, 12);
            add(xR, y, 8);
            const int z = count_;
            if (bendR) add(xR, F(static_cast<double>(y) - eR_), 9);
            if (bendL) value(1, F(eL_ * 50.0), 2);
            if (bendR) value(z, F(eR_ * 50.0), z + 1);
            if (first) {
                run(m, m, m + 3);
                if (endCase_ == 4) run(m + 2, m + 2, m + 3);
            } else {
                run(m, m, z);   // one straight run, one figure
            }
            writeBar(ClassSpan, j);
            stagger = !stagger;
        }
    }

    // The shape of a bent-up or cut bar of span S into B1..B6; returns true for a cut bar.
    bool layBentBarShape(int S, float y0)
    {
        const int r = std::clamp<int>(beam_.SectionType(S), 1, 7) - 1;
        const int c = beam_.Settings.CutNegativeBars[static_cast<std::size_t>(r)];
        const double Ls = L(S);
        if (c != 0) {
            const double a = S == 1 ? 0.1 * Ls : 0.15 * Ls;
            const double b = S == n_ ? 0.1 * Ls : 0.15 * Ls;
            const float y = F(static_cast<double>(y0) - maxDepth_);
            B_[1] = B_[2] = {F(X_[S] + a / 50.0), y};
            B_[3] = B_[4] = {F(X_[S + 1] - b / 50.0), y};
            return true;
        }
        const double a = std::max(Ls / 5.0, static_cast<double>(z1(S)) - Ld_);
        double b = 0;
        if (z2(S) == 0.0f) b = Ls / 5.0;
        else b = std::max(Ls / 5.0, Ls - (static_cast<double>(Ld_) + z2(S)));
        const float h = F(static_cast<double>(depth_[S]) - (static_cast<double>(cT_) + cB_) / 50.0);
        const double rad = bendAngle_ * Pi / 180.0;
        const float rr = F(h * std::cos(rad) / std::sin(rad));
        B_[1] = {X_[S], y0};
        B_[2] = {F(X_[S] + a / 50.0), y0};
        B_[3] = {F(static_cast<double>(B_[2].x) + rr), F(static_cast<double>(y0) - h)};
        B_[5] = {F(X_[S + 1] - b / 50.0), y0};
        B_[4] = {F(static_cast<double>(B_[5].x) - rr), F(static_cast<double>(y0) - h)};
        B_[6] = {X_[S + 1], y0};
        return false;
    }

    void storeCutBar()
    {
        clearPoints();
        for (int k = 1; k <= 4; ++k) add(B_[k].x, B_[k].y, 3 + k);
        run(1, 1, 2);
        run(2, 2, 3);
        run(3, 3, 4);
    }

    void addShape(int from)
    {
        static const int codes[] = {0, 111, 4, 5, 6, 7, 112};
        for (int k = from; k <= 6; ++k) add(B_[k].x, B_[k].y, codes[k]);
    }

    // Bent-up bars of the spans (position 4).
    void bentBars()
    {
        lower(1.5 * RowUnit);
        lower(1.0 * RowUnit);
        bool stagger = false;
        int F0 = 0, G = 0;
        spanRange(F0, G);
        for (int S = F0; S <= G; ++S) {
            clearPoints();
            span_ = S;
            if (!fetch()) continue;
            loadSpanSettings();
            const float d = stagger ? F(RowGap * RowUnit + static_cast<double>(maxDepth_)) : 0.0f;
            const float y0 = F(static_cast<double>(row_) - d);
            if (layBentBarShape(S, y0)) {
                storeCutBar();
            } else {
                bool endLeft = false, endRight = false;
                float xL = 0, xR = 0;
                int startCode = 23, endCode = 28;
                if (S == F0 && (endCase_ == 1 || endCase_ == 3)) {
                    xL = xs();
                    startCode = 3;
                    endLeft = true;
                } else if (S == F0) {
                    xL = F(static_cast<double>(X_[1]) + cL_ / 50.0);
                    endLeft = true;
                } else {
                    xL = F(static_cast<double>(X_[S]) - leftLap(S));
                }
                if (S == G && (endCase_ == 1 || endCase_ == 2)) {
                    xR = xe();
                    endCode = 8;
                    endRight = true;
                } else if (S == G) {
                    xR = F(static_cast<double>(X_[n_ + 1]) - cR_ / 50.0);
                    endRight = true;
                } else {
                    xR = F(static_cast<double>(X_[S + 1]) + rightLap(S));
                }
                const bool bendL = endLeft && eL_ > 0, bendR = endRight && eR_ > 0;
                if (bendL) add(xL, F(static_cast<double>(y0) - eL_), 1);
                const int s = count_ + 1;
                add(xL, y0, startCode);
                addShape(1);
                add(xR, y0, endCode);
                if (bendR) add(xR, F(static_cast<double>(y0) - eR_), 9);
                if (bendL) value(1, F(eL_ * 50.0), 2);
                // The straight run from the bar's start (a lap into the previous span included) to the first bend
                // is one part with one figure: two figures on one straight line read as two bars. Every part is
                // figured once, so the figures add up to the bar.
                run(s, s, s + 2);
                run(s + 2, s + 2, s + 3);
                run(s + 3, s + 3, s + 4);
                run(s + 4, s + 4, s + 5);
                run(s + 5, s + 5, s + 7);
                if (bendR) value(s + 7, F(eR_ * 50.0), s + 8);
            }
            writeBar(ClassSpan, S);
            stagger = !stagger;
        }
    }

    float faceLeft(int j) const { return F(static_cast<double>(X_[j]) - (beam_.SupportWidth(j) / 2.0) / 50.0); }
    float faceRight(int j) const { return F(static_cast<double>(X_[j]) + (beam_.SupportWidth(j) / 2.0) / 50.0); }

    // Over an interior joint the design gave compression steel, the bottom bars of both spans run on across it, each
    // a development length past its axis (a centimetre more, so that the drawing's units never leave them short), so
    // that they are anchored there as compression steel; elsewhere they end at the support's far face.
    bool bottomRunsOn(int j) const { return j >= 2 && j <= n_ && beam_.JointSteelRequired(j, 2) > 0; }
    float bottomStart(int j) const
    {
        return bottomRunsOn(j) ? std::min(faceLeft(j), F(static_cast<double>(X_[j]) - (static_cast<double>(Ld_) + 1.0) / 50.0))
                               : faceLeft(j);
    }
    float bottomEnd(int j) const
    {
        return bottomRunsOn(j) ? std::max(faceRight(j), F(static_cast<double>(X_[j]) + (static_cast<double>(Ld_) + 1.0) / 50.0))
                               : faceRight(j);
    }

    // Bottom bars of the spans (positions 5 and 6).
    void bottomSpanBars()
    {
        bool stagger = false;
        int F0 = 0, G = 0;
        spanRange(F0, G);
        for (int s = F0; s <= G; ++s) {
            clearPoints();
            span_ = s;
            if (!fetch()) continue;
            loadSpanSettings();
            const float yb = F(static_cast<double>(row_) - (stagger ? RowGap * RowUnit : 0.0f));
            if (s == F0) {
                if (eL_ > 0) add(xs(), F(static_cast<double>(yb) + eL_), 2);
                const int a = count_ + 1;
                add(xs(), yb, 3);
                add(X_[F0], yb, 11);
                add(X_[F0 + 1], yb, 12);
                add(F0 == G ? xe() : bottomEnd(F0 + 1), yb, 8);
                const int z = count_;
                const bool bendR = F0 == G && eR_ > 0;
                if (bendR) add(xe(), F(static_cast<double>(yb) + eR_), 10);
                if (eL_ > 0) value(1, F(eL_ * 50.0), 2);
                run(a, a, z);
                if (bendR) value(z, F(eR_ * 50.0), z + 1);
                if (endCase_ == 4) run(a + 2, a + 2, z);
            } else if (s == G) {
                add(bottomStart(G), yb, 3);
                add(X_[G], yb, 11);
                add(X_[G + 1], yb, 12);
                add(xe(), yb, 8);
                if (eR_ > 0) add(xe(), F(static_cast<double>(yb) + eR_), 10);
                if (endCase_ == 1) {
                    run(1, 1, 4);
                } else {
                    run(1, 1, 2);
                    run(2, 2, 4);
                }
                if (eR_ > 0) value(4, F(eR_ * 50.0), 5);
            } else {
                add(bottomStart(s), yb, 3);
                add(X_[s], yb, 11);
                add(X_[s + 1], yb, 12);
                add(bottomEnd(s + 1), yb, 8);
                run(1, 1, 2);
                if (endCase_ == 1 || endCase_ == 2) {
                    run(2, 2, 4);
                } else {
                    run(2, 2, 3);
                    run(3, 3, 4);
                }
            }
            writeBar(ClassSpan, s);
            stagger = !stagger;
        }
    }

    // Top bars of flanged spans (position 7), lapping over the supports by the development length.
    void flangeTopBars()
    {
        bool stagger = false;
        for (int s = 1; s <= n_; ++s) {
            const float d = stagger ? RowGap * RowUnit : 0.0f;
            stagger = !stagger;
            clearPoints();
            span_ = s;
            if (!fetch()) continue;
            loadSpanSettings();
            const float yb = F(static_cast<double>(row_) - d);
            auto gL = [&](int j) { return F(static_cast<double>(X_[j]) - (beam_.SupportWidth(j) / 2.0 + Ld_) / 50.0); };
            auto gR = [&](int j) { return F(static_cast<double>(X_[j]) + (beam_.SupportWidth(j) / 2.0 + Ld_) / 50.0); };
            if (s == 1) {
                if (eL_ > 0) add(xs(), F(static_cast<double>(yb) + eL_), 2);
                const int a = count_ + 1;
                add(xs(), yb, 3);
                if (hL_ > 0) add(X_[1], yb, 11);
                add(X_[2], yb, 12);
                add(gR(2), yb, 8);
                if (eL_ > 0) value(1, F(eL_ * 50.0), 2);
                run(a, a, count_);
            } else if (s == n_) {
                add(gL(n_), yb, 3);
                add(X_[n_], yb, 11);
                if (hR_ > 0) add(X_[n_ + 1], yb, 12);
                add(xe(), yb, 8);
                const int z = count_;
                if (eR_ > 0) add(xe(), F(static_cast<double>(yb) + eR_), 10);
                run(1, 1, z);
                if (eR_ > 0) value(z, F(eR_ * 50.0), z + 1);
            } else {
                add(gL(s), yb, 3);
                add(X_[s], yb, 11);
                add(X_[s + 1], yb, 12);
                add(gR(s + 1), yb, 8);
                run(1, 1, 4);
            }
            writeBar(ClassSpan, s);
        }
    }

    // ---- one span ---------------------------------------------------------------------------------------------------
    void detailSingleSpan()
    {
        row_ = F(firstRow_ - 1.5 * RowUnit);
        span_ = 1;
        layer_ = 2;
        position_ = 1;
        singleTop();
        layer_ = found_ ? 1 : 0;
        position_ = 2;
        singleTop();
        layer_ = 0;
        position_ = 3;
        singleTop();
        // Top bars over the end supports, each layer on a row of its own below the bars that run the whole span.
        for (int p : {1, 2}) {
            if (!endTopBars(p)) continue;
            lower(1.5 * RowUnit);
            layer_ = p == 1 ? 2 : 1;
            position_ = p;
            endSupportTopBars(1, row_);
            endSupportTopBars(2, row_);
            span_ = 1;
        }
        layer_ = 0;
        position_ = 7;
        singleBottom();
        layer_ = 0;
        position_ = 4;
        singleBent();
        if (countBentBarSpans() > 0) lower(maxDepth_);
        row5Drawn_ = 0;
        layer_ = 2;
        position_ = 5;
        singleBottom();
        layer_ = found_ ? 1 : 0;
        position_ = 6;
        singleBottom();
    }

    void singleStraight(float y, bool up)
    {
        const float A = xs(), D = xe();
        const float sign = up ? 1.0f : -1.0f;
        if (eL_ == 0 && eR_ == 0) {
            add(A, y, 3);
            add(X_[1], y, 11);
            add(X_[2], y, 12);
            add(D, y, 8);
            run(1, 1, 4);
            return;
        }
        int k = 1;
        if (eL_ > 0) {
            add(A, F(static_cast<double>(y) + sign * eL_), up ? 2 : 1);
            value(1, F(eL_ * 50.0), 2);
            k = 2;
        }
        add(A, y, 3);
        add(X_[1], y, 11);
        add(X_[2], y, 12);
        add(D, y, 8);
        run(k, k, k + 3);
        if (eR_ > 0) {
            add(D, F(static_cast<double>(y) + sign * eR_), up ? 10 : 9);
            value(k + 3, F(eR_ * 50.0), k + 4);
        }
    }

    void singleTop()
    {
        clearPoints();
        span_ = 1;
        if (!fetch()) return;
        lower(1.5 * RowUnit);
        loadSpanSettings();
        singleStraight(row_, false);
        writeBar(ClassSpan, 1);
    }

    void singleBottom()
    {
        clearPoints();
        span_ = 1;
        if (!fetch()) return;
        if (position_ == 5) {
            row5Drawn_ = 1;
            lower(0.9 * RowUnit);
        } else if (position_ == 6) {
            lower(row5Drawn_ == 1 ? 1.2 * RowUnit : 0.9 * RowUnit);
        } else {
            lower(1.5 * RowUnit);
        }
        loadSpanSettings();
        singleStraight(row_, true);
        writeBar(ClassSpan, 1);
    }

    void singleBent()
    {
        clearPoints();
        span_ = 1;
        if (!fetch()) return;
        lower(1.5 * RowUnit + 1.0 * RowUnit);
        loadSpanSettings();
        if (layBentBarShape(1, row_)) {
            storeCutBar();
            writeBar(ClassSpan, 1);
            return;
        }
        const float A = F(static_cast<double>(B_[1].x) - hL_ + cL_ / 50.0);
        const float E = F(static_cast<double>(B_[6].x) + hR_ - cR_ / 50.0);
        int k = 1;
        if (eL_ > 0) {
            add(A, F(static_cast<double>(B_[1].y) - eL_), 1);
            value(1, F(eL_ * 50.0), 2);
            k = 2;
        }
        add(A, B_[1].y, 3);
        addShape(1);
        add(E, B_[6].y, 8);
        run(k, k, k + 2);
        run(k + 2, k + 2, k + 3);
        run(k + 3, k + 3, k + 4);
        run(k + 4, k + 4, k + 5);
        run(k + 5, k + 5, k + 7);
        if (eR_ > 0) {
            add(E, F(static_cast<double>(B_[1].y) - eR_), 9);
            value(k + 7, F(eR_ * 50.0), k + 8);
        }
        writeBar(ClassSpan, 1);
    }

    // ---- the frame ----------------------------------------------------------------------------------------------
    // Rows of a deep beam with many positions can fall below the bottom of the drawing: then every bar and the
    // frame's top and reference level move up together, half a row unit clear of the bottom.
    void keepInsideFrame()
    {
        float lowest = 0;
        for (const BarRecord& b : out_.bars)
            for (int k = 1; k <= b.PointCount && k <= MaxBarPoints; ++k) lowest = std::min(lowest, b.PointY(k));
        if (!(lowest < 0)) return;
        const float shift = F(0.5 * RowUnit - lowest);
        for (BarRecord& b : out_.bars)
            for (int k = 1; k <= b.PointCount && k <= MaxBarPoints; ++k) b.PointY(k) = F(static_cast<double>(b.PointY(k)) + shift);
        frameTop_ = F(static_cast<double>(frameTop_) + shift);
        referenceLevel_ = F(static_cast<double>(referenceLevel_) + shift);
    }

    void storeDrawingFrame()
    {
        out_.frame[0] = F(static_cast<double>(hL_) + totalSpan_ + hR_ + Margin);
        out_.frame[1] = F(frameTop_ + 0.5 * RowUnit);
        out_.frame[2] = DrawingScale;
        out_.frame[3] = DrawingScale;
        out_.frame[4] = Margin;
        out_.frame[5] = referenceLevel_;
    }

    const BeamRecord& beam_;
    const Arrangement& arr_;
    int roundStep_ = 0;
    DetailingResult out_;

    int n_ = 0, k_ = 1;
    std::array<float, 33> X_{};
    std::array<float, 32> depth_{};
    std::array<float, 32> depthCm_{};   // the section depth in cm
    float maxDepth_ = 0, totalSpan_ = 0, hL_ = 0, hR_ = 0;
    int endCase_ = 1;
    std::array<int, 8> used_{};
    int usedCount_ = 0;
    float frameTop_ = 0, referenceLevel_ = 0, firstRow_ = 0, row_ = 0;
    float cL_ = 0, cR_ = 0, cT_ = 0, cB_ = 0, Ld_ = 30, angleHeight_ = 0;
    int continuousTop_ = 0;
    float eL_ = 0, eR_ = 0, bendAngle_ = 45;
    int span_ = 0, position_ = 0, layer_ = 0;
    int found_ = 0, barCount_ = 0;
    float barDiameter_ = 0;
    int row5Drawn_ = 0;
    // The working polyline (1-based).
    int count_ = 0;
    std::array<Pt, 17> P_{};
    std::array<int, 17> code_{};
    std::array<float, 17> len_{}, to_{};
    std::array<Pt, 7> B_{};   // BentBarShape B1..B6
};

} // namespace

namespace {

// The first points of a bar's figured parts, each part running to the point its figure names; empty when a part
// has no figure or does not run forward within the bar's points. With `emptyParts`, a part of no length (its
// points at one place, its figure 0: a bend point kept where no bend is, the ends of a cut bar) counts as figured.
std::vector<int> FiguredParts(const BarRecord& bar, int n, bool emptyParts = false)
{
    std::vector<int> parts;
    for (int k = 1; k < n;) {
        const int to = static_cast<int>(std::lround(bar.PointValues(k, 2)));
        if (to <= k || to > n) return {};
        if (bar.PointValues(k, 1) <= 0) {
            const bool empty = emptyParts && bar.PointValues(k, 1) == 0 && bar.PointX(k) == bar.PointX(to) &&
                               bar.PointY(k) == bar.PointY(to);
            if (!empty) return {};
        }
        parts.push_back(k);
        k = to;
    }
    return parts;
}

} // namespace

void FitSegmentFigures(BarRecord& bar)
{
    const int n = std::min<int>(bar.PointCount, MaxBarPoints);
    if (n < 2) return;
    const std::vector<int> parts = FiguredParts(bar, n, true);
    if (parts.empty()) return;
    float sum = 0;
    int longest = parts.front();
    for (int k : parts) {
        sum += bar.PointValues(k, 1);
        if (bar.PointValues(k, 1) > bar.PointValues(longest, 1)) longest = k;
    }
    if (!(bar.PointValues(longest, 1) > 0)) return;
    const float fitted = bar.PointValues(longest, 1) + (bar.BarLength - sum);
    if (fitted > 0) bar.PointValues(longest, 1) = fitted;
}

void MergeStraightFigures(BarRecord& bar)
{
    const int n = std::min<int>(bar.PointCount, MaxBarPoints);
    if (n < 3) return;
    std::vector<int> parts = FiguredParts(bar, n);
    if (parts.empty()) return;
    // Points a..b on one line, each further along it than the one before.
    auto straight = [&](int a, int b) {
        const double ux = static_cast<double>(bar.PointX(b)) - bar.PointX(a);
        const double uy = static_cast<double>(bar.PointY(b)) - bar.PointY(a);
        const double len = std::hypot(ux, uy);
        if (!(len > 0)) return false;
        double along = 0;
        for (int i = a + 1; i <= b; ++i) {
            const double vx = static_cast<double>(bar.PointX(i)) - bar.PointX(a);
            const double vy = static_cast<double>(bar.PointY(i)) - bar.PointY(a);
            if (std::fabs(ux * vy - uy * vx) / len > 1e-4) return false;
            const double t = (ux * vx + uy * vy) / len;
            if (t < along - 1e-6) return false;
            along = t;
        }
        return true;
    };
    for (std::size_t i = 0; i + 1 < parts.size();) {
        const int k = parts[i], j = parts[i + 1];
        const int to = static_cast<int>(std::lround(bar.PointValues(j, 2)));
        if (!straight(k, to)) {
            ++i;
            continue;
        }
        bar.PointValues(k, 1) += bar.PointValues(j, 1);
        bar.PointValues(k, 2) = static_cast<float>(to);
        bar.PointValues(j, 1) = 0;
        bar.PointValues(j, 2) = 0;
        parts.erase(parts.begin() + static_cast<long>(i) + 1);
    }
}

DetailingResult DetailBeam(const structure::BeamRecord& beam, const Arrangement& arrangement, int roundStep)
{
    return Detailer(beam, arrangement, roundStep).run();
}

} // namespace beams
