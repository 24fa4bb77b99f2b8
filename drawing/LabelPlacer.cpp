#include "drawing/LabelPlacer.h"

#include <algorithm>
#include <cmath>

namespace drw {

namespace {

LabelBox Union(const std::vector<LabelBox>& boxes)
{
    LabelBox u = boxes.front();
    for (const LabelBox& b : boxes) {
        u.left = std::min(u.left, b.left);
        u.top = std::min(u.top, b.top);
        u.right = std::max(u.right, b.right);
        u.bottom = std::max(u.bottom, b.bottom);
    }
    return u;
}

std::vector<LabelBox> Moved(const std::vector<LabelBox>& boxes, double dx, double dy)
{
    std::vector<LabelBox> out;
    out.reserve(boxes.size());
    for (const LabelBox& b : boxes) out.push_back(b.moved(dx, dy));
    return out;
}

// Boxes at the same place, but for a tenth of their size (the same value of a joint drawn from both sides).
bool Same(const std::vector<LabelBox>& a, const std::vector<LabelBox>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const LabelBox &p = a[i], &q = b[i];
        const double tx = 0.1 * std::max(p.width(), p.height()), ty = tx;
        if (std::fabs(p.left - q.left) > tx || std::fabs(p.top - q.top) > ty || std::fabs(p.right - q.right) > tx ||
            std::fabs(p.bottom - q.bottom) > ty)
            return false;
    }
    return true;
}

// The shift that brings [lo, hi] inside [min, max]; none when it is longer than the room.
double Inward(double lo, double hi, double min, double max)
{
    if (hi - lo > max - min) return 0;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

} // namespace

bool LabelPlacer::inPicture(const std::vector<LabelBox>& boxes, double dx, double dy, double slack) const
{
    if (!bounded_) return true;
    // An edge is kept only along an axis the label can fit in at all; the slack takes the rounding of a box
    // that was moved, so that a label as high as the picture still counts as fitting.
    LabelBox u = boxes.front().moved(dx, dy);
    for (const LabelBox& b : boxes) {
        const LabelBox m = b.moved(dx, dy);
        u.left = std::min(u.left, m.left);
        u.top = std::min(u.top, m.top);
        u.right = std::max(u.right, m.right);
        u.bottom = std::max(u.bottom, m.bottom);
    }
    const bool alongX = u.width() <= picture_.width() + slack, alongY = u.height() <= picture_.height() + slack;
    if (alongX && (u.left < picture_.left || u.right > picture_.right)) return false;
    if (alongY && (u.top < picture_.top || u.bottom > picture_.bottom)) return false;
    return true;
}

bool LabelPlacer::isFree(const std::vector<LabelBox>& boxes, double dx, double dy) const
{
    // Most labels are one box: moved once, then against every placed one.
    if (boxes.size() == 1) {
        const LabelBox b = boxes.front().moved(dx, dy);
        for (const Label& l : labels_)
            for (const LabelBox& p : l.placed)
                if (b.overlaps(p)) return false;
        return true;
    }
    // Several boxes (a mark's ring and its label): each moved where it is checked, nothing is copied.
    for (const Label& l : labels_)
        for (const LabelBox& p : l.placed)
            for (const LabelBox& b : boxes)
                if (b.moved(dx, dy).overlaps(p)) return false;
    return true;
}

const LabelPlacer::Label* LabelPlacer::find(const std::vector<LabelBox>& boxes, const std::string* key) const
{
    if (key && key->empty()) return nullptr;
    for (const Label& l : labels_)
        if ((!key || l.key == *key) && Same(l.asked, boxes)) return &l;
    return nullptr;
}

LabelOffset LabelPlacer::place(const std::vector<LabelBox>& asked, const LabelRule& rule, const std::string& key)
{
    if (asked.empty()) return {};
    // Printed again: exactly where it went the first time.
    if (const Label* l = find(asked, &key))
        return {l->offset.dx + l->asked.front().left - asked.front().left,
                l->offset.dy + l->asked.front().top - asked.front().top};
    // The gap along the line goes with the label's boxes; the picture holds the texts themselves.
    std::vector<LabelBox> boxes = asked;
    for (LabelBox& b : boxes) {
        if (rule.turned) b.top -= rule.gap / 2, b.bottom += rule.gap / 2;
        else b.left -= rule.gap / 2, b.right += rule.gap / 2;
    }
    const LabelBox u = Union(asked);
    LabelOffset start;
    if (bounded_) {
        start.dx = Inward(u.left, u.right, picture_.left, picture_.right);
        start.dy = Inward(u.top, u.bottom, picture_.top, picture_.bottom);
    }
    auto offset = [&](double across, double along) {
        return rule.turned ? LabelOffset{start.dx + across, start.dy + along}
                           : LabelOffset{start.dx + along, start.dy + across};
    };
    // A step to a placed box's edge goes a hair further, so that rounding where the text is drawn leaves the
    // two apart.
    const double hair = 1e-4 * std::max(u.width(), u.height());
    auto tryAt = [&](const LabelOffset& o) {
        return inPicture(asked, o.dx, o.dy, hair) && isFree(boxes, o.dx, o.dy);
    };
    // The steps that bring one of its boxes next to a placed one, along one axis, nearest first (its own side
    // first when two are as near).
    const int own = rule.side < 0 ? -1 : 1;
    auto edgeSteps = [&](bool acrossAxis) {
        std::vector<double> steps;
        std::size_t placed = 0;
        for (const Label& l : labels_) placed += l.placed.size();
        steps.reserve(2 * placed * boxes.size());
        const bool alongX = rule.turned == acrossAxis;
        for (const Label& l : labels_)
            for (const LabelBox& p : l.placed)
                for (const LabelBox& b : boxes) {
                    const LabelBox m = b.moved(start.dx, start.dy);
                    steps.push_back((alongX ? p.right - m.left : p.bottom - m.top) + hair);
                    steps.push_back((alongX ? p.left - m.right : p.top - m.bottom) - hair);
                }
        std::stable_sort(steps.begin(), steps.end(), [own](double a, double b) {
            if (std::fabs(std::fabs(a) - std::fabs(b)) > 1e-9) return std::fabs(a) < std::fabs(b);
            return a * own > b * own;
        });
        return steps;
    };

    LabelOffset chosen = start;
    if (!tryAt(start)) {
        // The nearest free place across.
        double across = 0;
        bool acrossFree = false;
        if (rule.across) {
            for (double d : edgeSteps(true)) {
                if (d == 0) continue;
                if (tryAt(offset(d, 0))) {
                    across = d;
                    acrossFree = true;
                    break;
                }
            }
        }
        // The nearest free place along its line, taken when it is nearer than the one across (or the only one).
        double along = 0;
        bool alongFree = false;
        if (rule.slide) {
            for (double d : edgeSteps(false)) {
                if (d == 0 || (acrossFree && std::fabs(d) >= std::fabs(across))) continue;
                if (tryAt(offset(0, d))) {
                    along = d;
                    alongFree = true;
                    break;
                }
            }
        }
        if (alongFree) chosen = offset(0, along);
        else if (acrossFree) chosen = offset(across, 0);
    }
    labels_.push_back({key, asked, Moved(boxes, chosen.dx, chosen.dy), chosen});
    return chosen;
}

LabelOffset LabelPlacer::release(const std::vector<LabelBox>& boxes, const std::string& key)
{
    if (boxes.empty()) return {};
    const Label* l = find(boxes, key.empty() ? nullptr : &key);
    if (!l) return {};
    const LabelOffset o{l->offset.dx + l->asked.front().left - boxes.front().left,
                        l->offset.dy + l->asked.front().top - boxes.front().top};
    labels_.erase(labels_.begin() + (l - labels_.data()));
    return o;
}

std::vector<LabelBox> LabelPlacer::boxes() const
{
    std::vector<LabelBox> out;
    for (const Label& l : labels_) out.insert(out.end(), l.placed.begin(), l.placed.end());
    return out;
}

LabelBox TextBox(const DrawSurface& surface, PointW p, std::string_view text, const SurfaceFont& font)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {p.x, p.y, p.x, p.y};
    const std::size_t last = text.find_last_not_of(' ');
    const double lead = first > 0 ? surface.textExtent(text.substr(0, first), font).width() : 0.0;
    const QSizeF ink = surface.textExtent(text.substr(first, last - first + 1), font);
    if (std::fabs(font.angleDegrees - 90) < 1e-9) {
        // Reads upwards from p: the line's top faces left.
        return {p.x, p.y - lead - ink.width(), p.x + ink.height(), p.y - lead};
    }
    return {p.x + lead, p.y, p.x + lead + ink.width(), p.y + ink.height()};
}

} // namespace drw
