// The moment and steel pictures of the beam design panel, laid out in the user scale of the beam.
#include "beams/DesignPictures.h"

#include "beams/SheetFormat.h"
#include "beams/StructurePicture.h"
#include "drawing/LabelPlacer.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "state/Prompts.h"

#include <cmath>

namespace beams {

using structure::BeamRecord;

namespace {

std::string NumberText(double v) { return platform::Trim(platform::Str(v)); }

// k counts from 0. An index outside the array, negative ones included, gives an empty text, so a
// short prompt list still lets the picture be drawn.
std::string Prompt(const state::PromptArray& p, int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < p.size() ? platform::Trim(p[static_cast<std::size_t>(k)]) : std::string();
}

double At(const std::vector<double>& v, int k)
{
    return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? v[static_cast<std::size_t>(k - 1)] : 0.0;
}
// The caller's dflt decides what a missing flag means: the pass flags are read with 1 (passed),
// the designed flags with 0 (no steel area to draw).
int AtI(const std::vector<int>& v, int k, int dflt)
{
    return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? v[static_cast<std::size_t>(k - 1)] : dflt;
}

// The user scale (0, 0)-(L + x0 + 200, 100) on the picture.
struct Scale {
    // Both references are borrowed, so the frame and the beam must outlive the Scale.
    const DesignPictureFrame& f;
    const BeamRecord& b;
    int n = 0;
    double L = 0, x0 = 0, sx = 1, sy = 1, th = 0;

    // The labels printed so far: a text that would print over one of them moves by the smallest step that
    // frees it, away from the axis first, and stays inside the picture.
    mutable drawing::LabelPlacer labels;
    double axis = 0;   // user units

    // sx and sy are user units per pixel. A beam of 1000 cm with its first joint at 100 gives W =
    // 1300; on a picture 650 pixels wide sx is 2, so user 400 lands on pixel 200. A picture
    // without width or height falls back to 1 instead of dividing by zero, and its labels are not
    // confined.
    Scale(const DesignPictureFrame& frame, const BeamRecord& beam, double axisY) : f(frame), b(beam), axis(axisY)
    {
        n = beam.spanCount();
        for (int i = 1; i <= n; ++i) L += beam.SpanLength(i);
        x0 = n >= 1 ? beam.JointCoords(1, 1) : 0;
        const double W = L + x0 + 200;
        sx = f.width > 0 && W > 0 ? W / f.width : 1;     // user units per pixel
        sy = f.height > 0 ? 100.0 / f.height : 1;
        // The pixel height of the font turned into user units, so that offsets such as 1.5 * th
        // follow the text on a picture of any height.
        th = f.surface ? f.surface->textExtent("1234ACFDET", f.font).height() * sy : 0;
        if (f.width > 0 && f.height > 0) labels.setPicture({0, 0, f.width, f.height});
    }
    double x(int j) const { return b.JointCoords(j, 1); }
    double tw(const std::string& t) const { return f.surface ? f.surface->textExtent(t, f.font).width() * sx : 0; }
    void pen(platform::Color c) const
    {
        drawing::Pen p;
        p.color = c;
        p.widthMm = 0.1f;
        f.surface->setPen(p);
    }
    void line(double xa, double ya, double xb, double yb, platform::Color c) const
    {
        pen(c);
        f.surface->polyline({{xa / sx, ya / sy}, {xb / sx, yb / sy}});
    }
    void print(const std::string& t, double xu, double yu, platform::Color c) const
    {
        pen(c);
        const std::string text = platform::Trim(t);
        const drawing::PointW at{xu / sx, yu / sy};
        const drawing::LabelBox box = drawing::TextBox(*f.surface, at, text, f.font);
        drawing::LabelRule rule;
        // 1 sends a label down and -1 up: a box whose middle is on or below the axis moves down,
        // away from it.
        rule.side = (box.top + box.bottom) / 2 >= axis / sy ? 1 : -1;
        rule.gap = f.surface->textExtent(" ", f.font).width();
        const drawing::LabelOffset o = labels.place({box}, rule, text);
        f.surface->text({at.x + o.dx, at.y + o.dy}, text, f.font);
    }
    // tw measures t as given while print trims it, so t must come without outer blanks to be truly
    // centred.
    void centred(const std::string& t, double xu, double yu, platform::Color c) const { print(t, xu - tw(t) / 2, yu, c); }
    // The joint ticks at axis height a: one line at a free end, the two support faces otherwise.
    void ticks(int j, double a) const
    {
        if (b.JointKind(j) == structure::JointFree) {
            line(x(j), a - th / 4, x(j), a + th / 4, PaletteColor(0));
        } else {
            const double w = b.SupportWidth(j);
            line(x(j) - w / 2, a - th / 4, x(j) - w / 2, a + th / 4, PaletteColor(0));
            line(x(j) + w / 2, a - th / 4, x(j) + w / 2, a + th / 4, PaletteColor(0));
        }
    }
    // Column 1 is the distance of the extreme moment from the span's left joint, column 2 its
    // value. A zero moment, or one at the far end of the span, does not count as a peak.
    bool spanPeak(int i) const { return b.SpanMoments(i, 2) != 0 && b.SpanMoments(i, 1) != b.SpanLength(i); }
    bool freeEnd(int j) const { return (j == 1 || j == n + 1) && b.JointKind(j) == structure::JointFree; }
    bool pinnedEnd(int j) const
    {
        return (j == 1 || j == n + 1) && b.JointKind(j) != structure::JointFree &&
               b.SupportFixity(j) != structure::FixityFixed;
    }
};

} // namespace

// Adding 0.0005 and then cutting to hundredths does not round to the nearest: 1234567 kg.cm is
// 12.34567, then 12.34617, and prints 12.34. The floor comes before the absolute value, so
// -1234567 goes down to -12.35 and prints 12.35.
std::string DesignMomentText(double kgcm) { return NumberText(std::abs(std::floor((kgcm / 100000 + 0.0005) * 100) / 100)); }
std::string DesignCapacityText(double tm) { return NumberText(std::abs(std::floor((tm + 0.0005) * 100) / 100)); }
// Half a hundredth is added here, so this one does round: 12.347 becomes 12.352 and prints 12.35.
std::string DesignSteelText(double cm2) { return NumberText(std::abs(std::floor((cm2 + 0.005) * 100) / 100)); }
std::string DesignRatioText(double ratio)
{
    // The ratio is cut to six decimals, then rounded to four, which is two decimals of a percent:
    // 0.0123456 becomes 0.012345, then 0.0123, and is formatted as 1.23.
    double r = std::floor(1e6 * ratio) / 1e6;
    r = std::floor((r + 0.00005) * 10000) / 10000;
    return platform::Trim(FormatNo(static_cast<float>(r * 100), "##.##"));
}
std::string DesignDepthText(double depth)
{
    return platform::Trim(FormatNo(static_cast<float>(std::floor(1e6 * depth) / 1e6), "##.#"));
}

std::string DrawMomentPicture(const DesignPictureFrame& f, const BeamRecord& beam, const DesignOutcome& outcome,
                              const state::PromptArray& prompts)
{
    // The caption is built before the surface is looked at, so a caller without a surface still
    // gets it.
    std::string caption = Prompt(prompts, 13);
    if (beam.Settings.ReduceMoment != 0) caption += " " + Prompt(prompts, 14);
    if (!f.surface) return caption;
    const double a = 50;
    const Scale s(f, beam, a);
    f.surface->clear();
    if (s.n < 1) {
        f.surface->refresh();
        return caption;
    }
    const double th = s.th;
    s.line(s.x0, a, s.x0 + s.L, a, PaletteColor(1));
    for (int i = 1; i <= s.n; ++i) {
        s.ticks(i, a);
        if (s.spanPeak(i)) {
            const double xp = s.x(i) + beam.SpanMoments(i, 1);
            s.line(xp, a - th / 4, xp, a + th / 4, PaletteColor(4));
            s.centred(NumberText(beam.SpanMoments(i, 1)), xp, a - 1.5 * th, PaletteColor(4));
            const double M = beam.SpanMoments(i, 2);
            // The position stands 1.5 th above the axis, so a positive moment goes one line
            // higher, at 2.5 th; other moments go below the axis.
            s.centred(DesignMomentText(M), xp, M > 0 ? a - 2.5 * th : a + th / 2, PaletteColor(0));
        }
    }
    for (int j = 1; j <= s.n + 1; ++j) {
        if (s.freeEnd(j)) continue;
        s.centred(DesignMomentText(At(outcome.jointMoment, j)), s.x(j), a - 1.5 * th, PaletteColor(0));
    }
    s.ticks(s.n + 1, a);
    // The capacities of the spans and joints the check looked at.
    if (!outcome.spanCapacity.empty()) {
        for (int i = 1; i <= s.n; ++i) {
            // An end span that runs out to a free end is a cantilever and gets no span capacity.
            if ((i == 1 && s.freeEnd(1)) || (i == s.n && s.freeEnd(s.n + 1))) continue;
            const platform::Color c = AtI(outcome.spanPass, i, 1) == 1 ? PaletteColor(1) : PaletteColor(12);
            // Without an inner peak the capacity goes to the span's right joint. The offset of 2.5
            // th keeps it one line below the joint capacities at 1.5 th.
            const double xc = s.spanPeak(i) ? s.x(i) + beam.SpanMoments(i, 1) : s.x(i + 1);
            s.centred(DesignCapacityText(At(outcome.spanCapacity, i)), xc, a + 2.5 * th, c);
        }
        for (int j = 1; j <= s.n + 1; ++j) {
            if (s.freeEnd(j) || s.pinnedEnd(j)) continue;
            const platform::Color c = AtI(outcome.jointPass, j, 1) == 1 ? PaletteColor(1) : PaletteColor(12);
            s.centred(DesignCapacityText(At(outcome.jointCapacity, j)), s.x(j), a + 1.5 * th, c);
        }
    }
    f.surface->refresh();
    return caption;
}

void DrawSteelPicture(const DesignPictureFrame& f, const BeamRecord& beam, const DesignOutcome& outcome,
                      const state::PromptArray& prompts, int calculationCode)
{
    if (!f.surface) return;
    // The axis sits a third of the way down because the ratio and depth rows need the space below
    // it, down to 8.5 th.
    const double a = 100.0 / 3;
    const Scale s(f, beam, a);
    f.surface->clear();
    if (s.n < 1) {
        f.surface->refresh();
        return;
    }
    const double th = s.th;
    const bool comp = outcome.withCompressionSteel;
    s.line(s.x0, a, s.x0 + s.L, a, PaletteColor(1));
    for (int i = 1; i <= s.n; ++i) {
        s.ticks(i, a);
        if (AtI(outcome.spanDesigned, i, 0) == 1) {
            const double xp = s.x(i) + beam.SpanMoments(i, 1);
            s.line(xp, a - th / 4, xp, a + th / 4, PaletteColor(4));
            const bool hogging = beam.SpanMoments(i, 2) > 0;
            const std::string as = DesignSteelText(At(outcome.spanAs, i));
            // Without compression steel the area goes above the axis for a positive moment and
            // below it otherwise. With it, the main area takes the lower place and the compression
            // area the upper one, shown just where the pass flag is 0.
            if (!comp) {
                s.centred(as, xp, hogging ? a - 1.5 * th : a + th / 2, PaletteColor(0));
            } else {
                s.centred(as, xp, a + th / 2, PaletteColor(0));
                if (AtI(outcome.spanPass, i, 1) == 0)
                    s.centred(DesignSteelText(At(outcome.spanAsComp, i)), xp, a - th, PaletteColor(0));
            }
        }
    }
    s.ticks(s.n + 1, a);
    for (int j = 1; j <= s.n + 1; ++j) {
        if (AtI(outcome.jointDesigned, j, 0) != 1) continue;
        s.centred(DesignSteelText(At(outcome.jointAs, j)), s.x(j), a - 1.5 * th, PaletteColor(0));
        // At a joint the sides are swapped against a span: main area above the axis, compression
        // area below.
        if (comp && AtI(outcome.jointPass, j, 1) == 0)
            s.centred(DesignSteelText(At(outcome.jointAsComp, j)), s.x(j), a + th / 2, PaletteColor(0));
    }
    // The span ratio lines.
    s.print(FormatSt(Prompt(prompts, 19), "\\       \\ ") + DesignRatioText(beam.MinSteelRatio), 0, a + 7.5 * th,
            PaletteColor(4));
    if (calculationCode == 1)
        s.print(FormatSt(Prompt(prompts, 20), "\\       \\ ") + DesignRatioText(beam.MaxSteelRatio), 0, a + 8.5 * th,
                PaletteColor(4));
    for (int i = 1; i <= s.n; ++i) {
        if ((i == 1 && s.freeEnd(1)) || (i == s.n && s.freeEnd(s.n + 1))) continue;
        const double xm = s.x(i) + beam.SpanLength(i) / 2;
        // The row headings are printed at x 0 inside the loop, so a beam with nothing but
        // cantilever spans shows none.
        s.print(FormatSt(Prompt(prompts, 17), "\\       \\"), 0, a + 3 * th, PaletteColor(1));
        s.centred(DesignRatioText(beam.JointDesignData(i, 2)), xm, a + 3 * th, PaletteColor(1));
        s.print(FormatSt(Prompt(prompts, 18), "\\       \\"), 0, a + 6 * th, PaletteColor(2));
        s.centred(DesignDepthText(beam.JointDesignData2(i, 2)), xm, a + 6.5 * th, PaletteColor(2));
    }
    // The support ratios.
    for (int j = 1; j <= s.n + 1; ++j) {
        if (s.freeEnd(j) || s.pinnedEnd(j)) continue;
        const std::string r = DesignRatioText(beam.JointDesignData(j, 1));
        const std::string d = DesignDepthText(beam.JointDesignData2(j, 1));
        // The first support's figures start at the joint and run right, away from the row headings
        // at the left edge.
        if (j == 1) {
            s.print(r, s.x(1), a + 2 * th, PaletteColor(1));
            s.print(d, s.x(1), a + 5.5 * th, PaletteColor(2));
        } else {
            s.centred(r, s.x(j), a + 2 * th, PaletteColor(1));
            s.centred(d, s.x(j), a + 5.5 * th, PaletteColor(2));
        }
    }
    f.surface->refresh();
}

} // namespace beams
