#pragma once
// What a reader of a detail drawing needs from its texts, checked on what the detail handed a recording surface:
// no two texts of one detail print over each other, no text covers the ring of a bar mark (the mark's own number,
// centred in its ring, excepted), and every text lies inside the frame its placement was given; and no leader of
// one label crosses a leader of another, but where the bars' order forces it (a bar that stands between another
// label's bars on its row); and in a section no two bar dots touch, each dot has one leader of its own, and no
// leader runs over a dot but its own bar's, but along its row to a label beside the section.
//
// A text's box is the box of its strokes in the vector font it is drawn in: the text is stroked again, by the
// same vector-text module every surface uses, onto a surface that only widens a box.
#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/LabelPlacer.h"
#include "drawing/MeasuringSurface.h"
#include "drawing/RecordingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace drawcheck {

using Rec = drawing::RecordingSurface;

// Widens its box by the strokes of the vector texts it is given, and by nothing else of them (a measuring surface
// without the vector-text module would take the box of their characters' widths instead).
class InkSurface : public drawing::MeasuringSurface {
public:
    explicit InkSurface(drawing::Extents* box) : drawing::MeasuringSurface(box) {}
    void vectorText(drawing::ShxTextRequest& r) override { drawing::DrawSurface::vectorText(r); }
};

struct PlacedText {
    std::string text;
    drawing::PointW at;          // insertion point
    float angle = 0;
    drawing::LabelBox box;       // left..right along x, top..bottom along y (y up: top is the lower y)
    bool empty = true;       // nothing stroked (a blank)
    std::size_t call = 0;    // its place among the calls
};

struct Ring {
    drawing::PointW centre;
    double radius = 0;
    std::size_t number = 0;  // the call of the mark's number: the first text drawn after the ring (0: none)
};

inline PlacedText InkOf(const Rec::Call& c)
{
    PlacedText t;
    t.text = c.text;
    t.at = c.points.empty() ? drawing::PointW{} : c.points[0];
    t.angle = c.angle;
    drawing::Extents box;
    InkSurface ink(&box);
    drawing::ShxTextRequest r;
    r.text = c.text;
    r.x = static_cast<float>(t.at.x);
    r.y = static_cast<float>(t.at.y);
    r.height = c.height;
    r.width = c.width;
    r.rotation = c.angle;
    r.pen = c.textPen;
    r.fontSlot = c.fontSlot;
    r.strokeWidth = c.strokeWidth;
    ink.vectorText(r);
    if (!box.isEmpty()) {
        t.empty = false;
        t.box = {box.xmin, box.ymin, box.xmax, box.ymax};
    }
    return t;
}

inline std::vector<PlacedText> TextsOf(const std::vector<Rec::Call>& calls)
{
    std::vector<PlacedText> out;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == Rec::Op::VectorText) {
            PlacedText t = InkOf(calls[i]);
            t.call = i;
            if (!t.empty) out.push_back(t);
        }
    return out;
}

inline std::vector<Ring> RingsOf(const std::vector<Rec::Call>& calls)
{
    std::vector<Ring> out;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Rec::Call& c = calls[i];
        if (c.op != Rec::Op::MarkCircle || c.filled || c.points.empty()) continue;
        Ring r{c.points[0], std::fabs(c.radius), 0};
        for (std::size_t k = i + 1; k < calls.size() && r.number == 0; ++k)
            if (calls[k].op == Rec::Op::VectorText) r.number = k;
        out.push_back(r);
    }
    return out;
}

inline std::string Describe(const PlacedText& t)
{
    std::string shown;
    for (unsigned char ch : t.text) {
        if (ch >= 32 && ch < 127) shown += static_cast<char>(ch);
        else {
            char e[8];
            std::snprintf(e, sizeof e, "\\x%02x", ch);
            shown += e;
        }
    }
    char b[240];
    std::snprintf(b, sizeof b, "\"%s\" at (%.2f, %.2f) box x %.2f..%.2f y %.2f..%.2f", shown.c_str(), t.at.x, t.at.y,
                  t.box.left, t.box.right, t.box.top, t.box.bottom);
    return b;
}

// Boxes closer than this are taken as touching, not overlapping: a stroke's own width is not in the box.
constexpr double Slack = 0.01;

inline bool Overlap(const drawing::LabelBox& a, const drawing::LabelBox& b)
{
    return a.left < b.right - Slack && b.left < a.right - Slack && a.top < b.bottom - Slack && b.top < a.bottom - Slack;
}

inline drawing::LabelBox Widened(const drawing::LabelBox& b, double by)
{
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// The room between two boxes (0 when they touch or overlap).
inline double Gap(const drawing::LabelBox& a, const drawing::LabelBox& b)
{
    const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::hypot(dx, dy);
}

// The distance from a point to a box (0 inside).
inline double Distance(const drawing::LabelBox& b, drawing::PointW p)
{
    const double dx = p.x < b.left ? b.left - p.x : (p.x > b.right ? p.x - b.right : 0);
    const double dy = p.y < b.top ? b.top - p.y : (p.y > b.bottom ? p.y - b.bottom : 0);
    return std::hypot(dx, dy);
}

// The faults of one detail's texts, one line each; empty when none. frame: left, bottom, right, top in sheet cm
// (a LabelBox whose top is the lower y).
// apart: the room that must lie between two texts, and between a text and a ring (texts that touch read as one).
inline std::vector<std::string> CheckTexts(const std::vector<Rec::Call>& calls, const drawing::LabelBox& frame,
                                           double apart = 0)
{
    std::vector<std::string> faults;
    const std::vector<PlacedText> texts = TextsOf(calls);
    const std::vector<Ring> rings = RingsOf(calls);
    // The same text at the same point prints as one.
    auto same = [](const PlacedText& a, const PlacedText& b) {
        return a.text == b.text && std::fabs(a.at.x - b.at.x) < 1e-3 && std::fabs(a.at.y - b.at.y) < 1e-3 &&
               a.angle == b.angle;
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (!same(texts[i], texts[j]) && Overlap(texts[i].box, Widened(texts[j].box, apart)))
                faults.push_back("overlap: " + Describe(texts[i]) + " and " + Describe(texts[j]));
    for (const PlacedText& t : texts) {
        const drawing::PointW mid{(t.box.left + t.box.right) / 2, (t.box.top + t.box.bottom) / 2};
        for (const Ring& r : rings) {
            // The mark's own number, centred in its ring; any other text, a figure whose middle falls in the ring
            // included, covers it.
            if (t.call == r.number && std::hypot(mid.x - r.centre.x, mid.y - r.centre.y) < r.radius) continue;
            if (Distance(t.box, r.centre) < r.radius + (apart > 0 ? apart : -Slack)) {
                char b[80];
                std::snprintf(b, sizeof b, " covers the mark ring at (%.2f, %.2f) r %.2f", r.centre.x, r.centre.y, r.radius);
                faults.push_back("ring: " + Describe(t) + b);
            }
        }
        if (t.box.left < frame.left - Slack || t.box.right > frame.right + Slack || t.box.top < frame.top - Slack ||
            t.box.bottom > frame.bottom + Slack) {
            char b[120];
            std::snprintf(b, sizeof b, " outside the frame x %.2f..%.2f y %.2f..%.2f", frame.left, frame.right, frame.top,
                          frame.bottom);
            faults.push_back("frame: " + Describe(t) + b);
        }
    }
    return faults;
}

// Leaders: straight two-point lines drawn in fans, two or more meeting at one end where their label stands. A
// leader of one fan must not cross a leader of another: the reader would follow it to the wrong label.
inline std::vector<std::string> CheckLeaders(const std::vector<Rec::Call>& calls)
{
    struct Segment {
        drawing::PointW a, b;
    };
    std::vector<Segment> lines;
    for (const Rec::Call& c : calls)
        if (c.op == Rec::Op::Polyline && c.points.size() == 2) lines.push_back({c.points[0], c.points[1]});
    auto near = [](drawing::PointW p, drawing::PointW q) { return std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4; };
    // Fans by their common end.
    std::vector<std::pair<drawing::PointW, std::vector<Segment>>> fans;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const drawing::PointW end : {lines[i].a, lines[i].b}) {
            int meeting = 0;
            for (const Segment& l : lines) meeting += near(l.a, end) || near(l.b, end);
            if (meeting < 2) continue;
            auto fan = std::find_if(fans.begin(), fans.end(), [&](const auto& f) { return near(f.first, end); });
            if (fan == fans.end()) fan = fans.insert(fans.end(), {end, {}});
            fan->second.push_back(lines[i]);
        }
    auto cross = [](drawing::PointW p, drawing::PointW q, drawing::PointW r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // A proper crossing: each line's ends strictly on either side of the other.
    auto crosses = [&](const Segment& s, const Segment& t) {
        const double d1 = cross(s.a, s.b, t.a), d2 = cross(s.a, s.b, t.b);
        const double d3 = cross(t.a, t.b, s.a), d4 = cross(t.a, t.b, s.b);
        constexpr double eps = 1e-9;
        return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
    };
    // The bar end of a leader of a fan: the end away from the fan's meeting point.
    auto barOf = [&](const Segment& s, drawing::PointW meeting) { return near(s.a, meeting) ? s.b : s.a; };
    // A leader whose bar stands on a row between two bars of another fan must cross that fan to reach a label
    // outside the section: the bars stand where the design puts them, so that crossing is no fault.
    auto between = [&](drawing::PointW bar, const std::pair<drawing::PointW, std::vector<Segment>>& fan) {
        bool left = false, right = false;
        for (const Segment& l : fan.second) {
            const drawing::PointW b = barOf(l, fan.first);
            if (std::fabs(b.y - bar.y) > 1e-4) continue;
            left = left || b.x < bar.x - 1e-4;
            right = right || b.x > bar.x + 1e-4;
        }
        return left && right;
    };
    // Whether leader t of fan `mine` has to cross fan `other`: its bar stands between that fan's bars.
    auto forced = [&](const Segment& t, std::size_t mine, std::size_t other) {
        return between(barOf(t, fans[mine].first), fans[other]);
    };
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < fans.size(); ++i)
        for (std::size_t j = i + 1; j < fans.size(); ++j)
            for (const Segment& s : fans[i].second)
                for (const Segment& t : fans[j].second)
                    if (crosses(s, t) && !forced(t, j, i) && !forced(s, i, j)) {
                        char b[200];
                        std::snprintf(b, sizeof b, "leaders cross: (%.2f, %.2f)-(%.2f, %.2f) and (%.2f, %.2f)-(%.2f, %.2f)",
                                      s.a.x, s.a.y, s.b.x, s.b.y, t.a.x, t.a.y, t.b.x, t.b.y);
                        faults.push_back(b);
                    }
    return faults;
}

// A section's bar dots (filled circles) and its leaders: no two dots touch, each dot has one leader (oneLeaderEach:
// a section that labels every dot it draws), and no leader runs over a dot but its own bar's, but where the bars'
// order forces it: along its row to a label beside the section.
inline std::vector<std::string> CheckDots(const std::vector<Rec::Call>& calls, bool leadersToo = true, bool oneLeaderEach = true)
{
    struct Dot {
        drawing::PointW c;
        double r;
    };
    std::vector<Dot> dots;
    for (const Rec::Call& c : calls)
        if ((c.op == Rec::Op::MarkCircle || c.op == Rec::Op::Circle) && c.filled && !c.points.empty())
            dots.push_back({c.points[0], std::fabs(c.radius)});
    std::vector<std::string> faults;
    char b[200];
    for (std::size_t i = 0; i < dots.size(); ++i)
        for (std::size_t j = i + 1; j < dots.size(); ++j)
            if (std::hypot(dots[i].c.x - dots[j].c.x, dots[i].c.y - dots[j].c.y) < dots[i].r + dots[j].r) {
                std::snprintf(b, sizeof b, "dots touch: (%.3f, %.3f) r %.3f and (%.3f, %.3f) r %.3f", dots[i].c.x, dots[i].c.y,
                              dots[i].r, dots[j].c.x, dots[j].c.y, dots[j].r);
                faults.push_back(b);
            }
    auto onDot = [&](drawing::PointW p) {
        return std::any_of(dots.begin(), dots.end(), [&](const Dot& d) { return std::hypot(d.c.x - p.x, d.c.y - p.y) < 1e-4; });
    };
    // Each dot's leaders: one, where a reader follows it from the dot to its label.
    std::vector<int> leadersAt(dots.size(), 0);
    for (const Rec::Call& c : calls) {
        if (c.op != Rec::Op::Polyline || c.points.size() != 2) continue;
        for (std::size_t i = 0; i < dots.size(); ++i)
            if (std::hypot(dots[i].c.x - c.points[0].x, dots[i].c.y - c.points[0].y) < 1e-4 ||
                std::hypot(dots[i].c.x - c.points[1].x, dots[i].c.y - c.points[1].y) < 1e-4)
                ++leadersAt[i];
    }
    for (std::size_t i = 0; i < dots.size() && oneLeaderEach; ++i)
        if (leadersAt[i] != 1) {
            std::snprintf(b, sizeof b, "%d leaders at the dot (%.3f, %.3f)", leadersAt[i], dots[i].c.x, dots[i].c.y);
            faults.push_back(b);
        }
    for (const Rec::Call& c : calls) {
        if (!leadersToo) break;
        if (c.op != Rec::Op::Polyline || c.points.size() != 2) continue;
        // A leader starts on a dot.
        const drawing::PointW a = onDot(c.points[0]) ? c.points[0] : c.points[1], m = onDot(c.points[0]) ? c.points[1] : c.points[0];
        if (!onDot(a)) continue;
        const double dx = m.x - a.x, dy = m.y - a.y, len2 = dx * dx + dy * dy;
        // A label beside the section stands between its bars' row and the next row of dots: its leaders run
        // along their row, past the bars of the row that stand between them and the label, as the bars' order
        // forces them (rising more, they would cross the next row and its leaders).
        double nextRow = -1;
        for (const Dot& d : dots) {
            const double rise = (d.c.y - a.y) * (dy < 0 ? -1 : 1);
            if (rise > 1e-4 && (nextRow < 0 || rise < nextRow)) nextRow = rise;
        }
        const bool beside = nextRow > 0 && std::fabs(dy) < nextRow;
        for (const Dot& d : dots) {
            if (std::hypot(d.c.x - a.x, d.c.y - a.y) < 1e-4) continue;
            if (beside && std::fabs(d.c.y - a.y) < 1e-4) continue;
            const double t = len2 > 0 ? std::clamp(((d.c.x - a.x) * dx + (d.c.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
            if (std::hypot(a.x + t * dx - d.c.x, a.y + t * dy - d.c.y) < d.r) {
                std::snprintf(b, sizeof b, "leader over a dot: (%.3f, %.3f)-(%.3f, %.3f) over (%.3f, %.3f)", a.x, a.y, m.x, m.y,
                              d.c.x, d.c.y);
                faults.push_back(b);
            }
        }
    }
    return faults;
}

} // namespace drawcheck
