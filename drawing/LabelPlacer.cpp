#include "drawing/LabelPlacer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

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

namespace {

bool Finite(const LabelBox& b)
{
    return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom) &&
           std::isfinite(b.width()) && std::isfinite(b.height());
}

// The cell of a coordinate; false far out, where a cell number would not fit.
bool CellOf(double v, double cell, std::int64_t& c)
{
    const double q = std::floor(v / cell);
    if (!(q >= -1e9 && q <= 1e9)) return false;
    c = static_cast<std::int64_t>(q);
    return true;
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(x))) << 32) |
           static_cast<std::uint32_t>(static_cast<std::int32_t>(y));
}

// A box covering more cells than this is looked at every time instead.
constexpr std::int64_t MaxCellsOfABox = 64;
// Steps found free of every box across the way but refused when checked (a rounding apart) before a side is
// given up: the work for one label stays bounded.
constexpr int MaxRefusedSteps = 64;
// How often the window of placed boxes looked at grows (four times each) before it takes in all of them.
constexpr int MaxWindowGrowths = 16;

} // namespace

void LabelPlacer::setPicture(const LabelBox& picture)
{
    picture_ = picture;
    bounded_ = Finite(picture);
}

void LabelPlacer::clear()
{
    labels_.clear();
    released_ = 0;
    placed_.clear();
    owner_.clear();
    cell_ = 0;
    indexedAt_ = 0;
    cells_.clear();
    wide_.clear();
    extent_ = {};
    byKey_.clear();
    seen_.clear();
    visit_ = 0;
}

template <class Visit> void LabelPlacer::visitNear(const LabelBox& r, Visit visit) const
{
    auto kept = [&](std::uint32_t i) { return labels_[owner_[i]].kept; };
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const bool inCells = cell_ > 0 && CellOf(r.left, cell_, x0) && CellOf(r.right, cell_, x1) &&
                         CellOf(r.top, cell_, y0) && CellOf(r.bottom, cell_, y1);
    // A region of more cells than hold boxes: every box, once each, is less work.
    if (!inCells || static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
                        static_cast<double>(cells_.size())) {
        for (std::uint32_t i = 0; i < placed_.size(); ++i)
            if (kept(i) && !visit(i)) return;
        return;
    }
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        visit_ = 1;
    }
    auto once = [&](std::uint32_t i) {
        if (seen_[i] == visit_ || !kept(i)) return true;
        seen_[i] = visit_;
        return visit(i);
    };
    for (std::uint32_t i : wide_)
        if (!once(i)) return;
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) {
            const auto c = cells_.find(CellKey(x, y));
            if (c == cells_.end()) continue;
            for (std::uint32_t i : c->second)
                if (!once(i)) return;
        }
}

void LabelPlacer::index(std::size_t i)
{
    const LabelBox& b = placed_[i];
    const auto id = static_cast<std::uint32_t>(i);
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (cell_ <= 0 || !CellOf(b.left, cell_, x0) || !CellOf(b.right, cell_, x1) || !CellOf(b.top, cell_, y0) ||
        !CellOf(b.bottom, cell_, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsOfABox) {
        wide_.push_back(id);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) cells_[CellKey(x, y)].push_back(id);
}

void LabelPlacer::rebuildIndex()
{
    // Released labels go for good; the others keep their order.
    std::vector<Label> kept;
    kept.reserve(labels_.size() - released_);
    for (Label& l : labels_)
        if (l.kept) kept.push_back(std::move(l));
    labels_ = std::move(kept);
    released_ = 0;
    placed_.clear();
    owner_.clear();
    byKey_.clear();
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        for (const LabelBox& b : labels_[k].placed) {
            placed_.push_back(b);
            owner_.push_back(k);
        }
        if (!labels_[k].key.empty()) byKey_[labels_[k].key].push_back(k);
    }
    // Cells twice the size of a middling box: most boxes cover one to four of them.
    std::vector<double> sizes;
    sizes.reserve(placed_.size());
    for (const LabelBox& b : placed_) sizes.push_back(std::max(b.width(), b.height()));
    double cell = 0;
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
        cell = 2 * sizes[sizes.size() / 2];
    }
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
    cell_ = cell;
    cells_.clear();
    wide_.clear();
    seen_.assign(placed_.size(), 0u);
    visit_ = 0;
    extent_ = placed_.empty() ? LabelBox{} : Union(placed_);
    for (std::size_t i = 0; i < placed_.size(); ++i) index(i);
    indexedAt_ = placed_.size();
}

void LabelPlacer::keep(std::size_t label)
{
    for (const LabelBox& b : labels_[label].placed) {
        if (placed_.empty()) extent_ = b;
        extent_.left = std::min(extent_.left, b.left);
        extent_.top = std::min(extent_.top, b.top);
        extent_.right = std::max(extent_.right, b.right);
        extent_.bottom = std::max(extent_.bottom, b.bottom);
        placed_.push_back(b);
        owner_.push_back(label);
        seen_.push_back(0u);
        index(placed_.size() - 1);
    }
    if (!labels_[label].key.empty()) byKey_[labels_[label].key].push_back(label);
    // The cells are sized again as the boxes double, so that they stay near the size of a box.
    if (placed_.size() >= 32 && placed_.size() >= 2 * indexedAt_) rebuildIndex();
}

bool LabelPlacer::isFree(const std::vector<LabelBox>& boxes, double dx, double dy) const
{
    for (const LabelBox& b : boxes) {
        const LabelBox m = b.moved(dx, dy);
        bool free = true;
        visitNear(m, [&](std::uint32_t i) {
            free = !m.overlaps(placed_[i]);
            return free;
        });
        if (!free) return false;
    }
    return true;
}

const LabelPlacer::Label* LabelPlacer::find(const std::vector<LabelBox>& boxes, const std::string* key) const
{
    if (key && key->empty()) return nullptr;
    if (key) {
        const auto k = byKey_.find(*key);
        if (k == byKey_.end()) return nullptr;
        for (std::size_t i : k->second)
            if (labels_[i].kept && Same(labels_[i].asked, boxes)) return &labels_[i];
        return nullptr;
    }
    for (const Label& l : labels_)
        if (l.kept && Same(l.asked, boxes)) return &l;
    return nullptr;
}

bool LabelPlacer::nearestStep(const std::vector<LabelBox>& boxes, LabelOffset start, bool alongX, int own,
                              double hair, double limit, const std::vector<LabelBox>& asked, double& step) const
{
    if (placed_.empty()) return false;
    const std::vector<LabelBox> moved = Moved(boxes, start.dx, start.dy);
    // The window that holds every placed box, and the one looked at first: a few of the label's own size.
    double all = 0;
    for (const LabelBox& m : moved)
        all = std::max({all, alongX ? m.right - extent_.left : m.bottom - extent_.top,
                        alongX ? extent_.right - m.left : extent_.bottom - m.top});
    const LabelBox u = Union(moved);
    double window = 4 * std::max(alongX ? u.width() : u.height(), hair);
    if (!(window > 0) || !std::isfinite(window)) window = all;

    struct Blocked {
        double lo, hi;   // the steps that overlap a placed box, both ends free
    };
    std::vector<Blocked> blocked, runs;
    for (int round = 0;; ++round) {
        // The last window holds every placed box, or every step shorter than the limit.
        if (window >= all || round >= MaxWindowGrowths) window = all;
        const bool whole = window >= all, last = whole || window / 2 >= limit;
        // Every placed box that overlaps a step of at most the window, and lies across the label's way.
        blocked.clear();
        for (const LabelBox& m : moved) {
            const LabelBox region = alongX ? LabelBox{m.left - window, m.top, m.right + window, m.bottom}
                                           : LabelBox{m.left, m.top - window, m.right, m.bottom + window};
            visitNear(region, [&](std::uint32_t i) {
                const LabelBox& p = placed_[i];
                if (alongX ? (p.top < m.bottom && m.top < p.bottom) : (p.left < m.right && m.left < p.right))
                    blocked.push_back(alongX ? Blocked{p.left - m.right, p.right - m.left}
                                             : Blocked{p.top - m.bottom, p.bottom - m.top});
                return true;
            });
        }
        // A step to a box's edge (a hair beyond it) is known free or not only within half the window: a box
        // outside it ends no nearer than the window's edge.
        const double reach = whole ? std::numeric_limits<double>::infinity() : window / 2;
        auto usable = [&](double d) { return d != 0 && std::fabs(d) <= reach && std::fabs(d) < limit; };
        auto tryStep = [&](double d, int& refused) {
            const double dx = start.dx + (alongX ? d : 0), dy = start.dy + (alongX ? 0 : d);
            if (!inPicture(asked, dx, dy, hair)) return false;
            if (isFree(boxes, dx, dy)) return true;
            ++refused;
            return false;
        };
        // The free stretches between the blocked steps (those that only touch a box are free), nearest first on
        // each side. In a stretch the step goes a hair beyond the box that ends it; a stretch narrower than that
        // (down to a place between two boxes that fits the label exactly) takes its middle.
        std::sort(blocked.begin(), blocked.end(), [](const Blocked& a, const Blocked& b) { return a.lo < b.lo; });
        runs.clear();
        for (const Blocked& b : blocked) {
            if (!(b.lo < b.hi)) continue;
            if (runs.empty() || b.lo >= runs.back().hi) runs.push_back(b);
            else runs.back().hi = std::max(runs.back().hi, b.hi);
        }
        const double inf = std::numeric_limits<double>::infinity();
        auto freeStretch = [&](std::size_t k) {   // k in 0 .. runs.size()
            return Blocked{k == 0 ? -inf : runs[k - 1].hi, k == runs.size() ? inf : runs[k].lo};
        };
        // Tries the steps of one stretch on one side (+1 or -1), nearest first.
        auto tryStretch = [&](const Blocked& g, int side, int& refused, double& found) {
            double candidates[3];
            int n = 0;
            const double fromLo = g.lo + hair, fromHi = g.hi - hair;
            if (fromLo <= g.hi) candidates[n++] = fromLo;
            if (fromHi >= g.lo) candidates[n++] = fromHi;
            if (n == 0) candidates[n++] = (g.lo + g.hi) / 2;
            if (n == 2 && (candidates[0] - candidates[1]) * side > 0) std::swap(candidates[0], candidates[1]);
            for (int i = 0; i < n; ++i) {
                const double d = candidates[i];
                if (!(d * side > 0) || !usable(d)) continue;
                if (tryStep(d, refused)) {
                    found = d;
                    return true;
                }
            }
            return false;
        };
        bool upFound = false, downFound = false;
        double up = 0, down = 0;
        {
            int refused = 0;
            for (std::size_t k = 0; k <= runs.size() && refused <= MaxRefusedSteps; ++k) {
                const Blocked g = freeStretch(k);
                if (g.hi <= 0) continue;
                if (g.lo > reach || g.lo >= limit) break;
                if ((upFound = tryStretch(g, 1, refused, up))) break;
            }
        }
        {
            int refused = 0;
            for (std::size_t k = runs.size() + 1; k-- > 0 && refused <= MaxRefusedSteps;) {
                const Blocked g = freeStretch(k);
                if (g.lo >= 0) continue;
                if (-g.hi > reach || -g.hi >= limit) break;
                if ((downFound = tryStretch(g, -1, refused, down))) break;
            }
        }
        if (upFound && downFound) {
            // The nearer; its own side when both are as near.
            if (std::fabs(up + down) > 1e-9) step = up < -down ? up : down;
            else step = own > 0 ? up : down;
            return true;
        }
        if (upFound || downFound) {
            step = upFound ? up : down;
            return true;
        }
        if (last) return false;
        window *= 4;
    }
}

LabelOffset LabelPlacer::place(const std::vector<LabelBox>& asked, const LabelRule& rule, const std::string& key)
{
    if (asked.empty()) return {};
    // A box that is not a number (a size that overflowed) has no place: it would make every step after it
    // one too.
    for (const LabelBox& b : asked)
        if (!Finite(b)) return {};
    if (!std::isfinite(rule.gap)) return {};
    // Printed again: exactly where it went the first time.
    if (const Label* l = find(asked, &key))
        return {l->offset.dx + l->asked.front().left - asked.front().left,
                l->offset.dy + l->asked.front().top - asked.front().top};
    // The gap along the line goes with the label's boxes; the picture holds the texts themselves.
    std::vector<LabelBox> boxes = asked;
    for (LabelBox& b : boxes) {
        if (rule.turned) b.top -= rule.gap / 2, b.bottom += rule.gap / 2;
        else b.left -= rule.gap / 2, b.right += rule.gap / 2;
        if (!Finite(b)) return {};
    }
    const LabelBox u = Union(asked);
    if (!Finite(u)) return {};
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
    const int own = rule.side < 0 ? -1 : 1;

    LabelOffset chosen = start;
    if (!(inPicture(asked, start.dx, start.dy, hair) && isFree(boxes, start.dx, start.dy))) {
        // The nearest free place across; then the nearest along its line, taken when it is nearer than the one
        // across (or the only one).
        double across = 0, along = 0;
        const bool acrossFree =
            rule.across && nearestStep(boxes, start, rule.turned, own, hair,
                                       std::numeric_limits<double>::infinity(), asked, across);
        const bool alongFree =
            rule.slide && nearestStep(boxes, start, !rule.turned, own, hair,
                                      acrossFree ? std::fabs(across) : std::numeric_limits<double>::infinity(),
                                      asked, along);
        if (alongFree) chosen = offset(0, along);
        else if (acrossFree) chosen = offset(across, 0);
    }
    labels_.push_back({key, asked, Moved(boxes, chosen.dx, chosen.dy), chosen});
    keep(labels_.size() - 1);
    return chosen;
}

LabelOffset LabelPlacer::release(const std::vector<LabelBox>& boxes, const std::string& key)
{
    if (boxes.empty()) return {};
    const Label* l = find(boxes, key.empty() ? nullptr : &key);
    if (!l) return {};
    const LabelOffset o{l->offset.dx + l->asked.front().left - boxes.front().left,
                        l->offset.dy + l->asked.front().top - boxes.front().top};
    const std::size_t k = static_cast<std::size_t>(l - labels_.data());
    labels_[k].kept = false;
    ++released_;
    if (!labels_[k].key.empty()) {
        auto& same = byKey_[labels_[k].key];
        same.erase(std::remove(same.begin(), same.end(), k), same.end());
    }
    // Released boxes are passed over where they lie until they are as many as the kept ones.
    if (released_ >= 32 && 2 * released_ >= labels_.size()) rebuildIndex();
    return o;
}

std::vector<LabelBox> LabelPlacer::boxes() const
{
    std::vector<LabelBox> out;
    for (const Label& l : labels_)
        if (l.kept) out.insert(out.end(), l.placed.begin(), l.placed.end());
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
