#include "drawing/LabelPlacer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace drawing {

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

// Boxes at the same place, but for a tenth of their size (the same value of a joint drawn from both sides).
bool Same(const LabelBox* a, std::size_t count, const std::vector<LabelBox>& b)
{
    if (count != b.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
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

// A side nearer zero than this is at zero: no picture is measured that finely, and the sums and parts of such
// values (a hair, a rounding's allowance) would fall below what a double holds in full, where the processor works
// on them a hundred times slower.
constexpr double NearZero = 1e-200;
double NearZeroIsZero(double v) { return std::fabs(v) < NearZero ? 0.0 : v; }
LabelBox NearZeroIsZero(const LabelBox& b)
{
    return {NearZeroIsZero(b.left), NearZeroIsZero(b.top), NearZeroIsZero(b.right), NearZeroIsZero(b.bottom)};
}
// Into a vector of the caller's, kept between labels.
void NearZeroIsZero(const std::vector<LabelBox>& boxes, std::vector<LabelBox>& out)
{
    out.clear();
    for (const LabelBox& b : boxes) out.push_back(NearZeroIsZero(b));
}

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

// The cells a box covers, x0..x1 and y0..y1; false far out. A box whose sides stand the wrong way round (a gap
// far below zero) overlaps the boxes that span it from its right side to its left: the cells between are its own.
bool CellsOf(const LabelBox& b, double cell, std::int64_t& x0, std::int64_t& x1, std::int64_t& y0, std::int64_t& y1)
{
    if (!(cell > 0) || !CellOf(b.left, cell, x0) || !CellOf(b.right, cell, x1) || !CellOf(b.top, cell, y0) ||
        !CellOf(b.bottom, cell, y1))
        return false;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return true;
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(x))) << 32) |
           static_cast<std::uint32_t>(static_cast<std::int32_t>(y));
}

// A box covering more cells than this is looked at every time instead.
constexpr std::int64_t MaxCellsOfABox = 64;
// How many comparisons of a sort count as one box looked at.
constexpr double ComparisonsOfALook = 8;
// The boxes and cells keeping a label looks at for a box that holds it, before it files the label's box itself.
constexpr long LooksOfKeeping = 64;
// How often the window of placed boxes looked at grows (four times each) before it takes in all of them.
constexpr int MaxWindowGrowths = 16;
// The work (boxes and cells looked at, steps tried) a label adds to what the searches may do, for each doubling of
// the labels kept, and the work kept for later labels, in labels' shares.
constexpr double WorkOfALabel = 192;
constexpr double LabelsOfWorkKept = 64;
// Rows and columns a 12th of a middling box's shorter side, cut into cells as long, at most this many
// rows across the picture and cells along it.
constexpr double RowsOfASide = 12, CellsOfASide = 12, MaxBands = 2048, MaxCells = 1024;
// A box reaching over more of them (words of 64 cells in all its rows) is left out of them, as a box that blocks
// nothing: the rows only ever tell where no place can be.
constexpr std::int64_t MaxWordsOfABox = 256;
// A label whose boxes hold more than this (rows times their words) is looked for without the rows.
constexpr std::int64_t MaxWordsOfALook = 1024;
// How far inside a row a box must reach to count in it, and a row inside a box to count as held by it, in rows:
// far more than a rounding, so that a box counted in a row surely overlaps a box that holds the row.
constexpr double BandMargin = 1e-6;

} // namespace

void* NodeBlocks::take(std::size_t size)
{
    if (free_) {
        void* node = free_;
        free_ = *static_cast<void**>(node);
        return node;
    }
    if (left_ == 0) {
        // Blocks of a hundred and more nodes, the same size as the nodes asked for first; no set asks for another.
        size_ = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
        const std::size_t count = std::max<std::size_t>(128, 16 * blocks_.size() * blocks_.size());
        blocks_.push_back(std::make_unique<std::byte[]>(size_ * count));
        next_ = blocks_.back().get();
        left_ = count;
    }
    void* node = next_;
    next_ += size_;
    --left_;
    return node;
}

void NodeBlocks::give(void* node)
{
    *static_cast<void**>(node) = free_;
    free_ = node;
}

void LabelPlacer::setPicture(const LabelBox& picture)
{
    picture_ = NearZeroIsZero(picture);
    bounded_ = Finite(picture);
    // Made again for the new picture when the cells are.
    clearBands();
}

void LabelPlacer::clear()
{
    labels_.clear();
    released_ = 0;
    placed_.clear();
    asked_.clear();
    owner_.clear();
    alive_.clear();
    cell_ = 0;
    indexedAt_ = 0;
    for (auto& c : cells_) c.clear();
    for (auto& w : wide_) w.clear();
    stays_.clear();
    extent_ = {};
    byKey_.clear();
    for (auto& e : edges_) e.clear();
    edgesUpTo_ = 0;
    seen_.clear();
    visit_ = 0;
    holder_.clear();
    held_.clear();
    work_ = FirstWork;
    done_ = 0;
    clearBands();
    bandsWanted_ = false;
}

void LabelPlacer::reset()
{
    clear();
    picture_ = {};
    bounded_ = false;
    searching_ = false;
    looks_ = 0;
    last_ = {};
}

void LabelPlacer::reserve(std::size_t labels)
{
    const std::size_t boxes = 2 * labels;
    labels_.reserve(labels);
    placed_.reserve(boxes);
    asked_.reserve(boxes);
    owner_.reserve(boxes);
    alive_.reserve(boxes);
    stays_.reserve(boxes);
    seen_.reserve(boxes);
    holder_.reserve(boxes);
}

template <class Visit> bool LabelPlacer::visitNear(const LabelBox& r, Visit visit, int among) const
{
    auto kept = [&](std::uint32_t i) { return alive_[i] != 0; };
    // Every box and cell looked at is work: of the search in hand, or of the few looks keeping a label may take.
    auto spend = [&] {
        ++done_;
        return searching_ ? --work_ > 0 : looks_-- > 0;
    };
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const bool inCells = CellsOf(r, cell_, x0, x1, y0, y1);
    // A region of more cells than there are boxes: every box, once each, is less work.
    if (!inCells || static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
                        static_cast<double>(placed_.size())) {
        for (std::uint32_t i = 0; i < placed_.size(); ++i) {
            if (holder_[i] != Indexed || !((among >> stays_[i]) & 1)) continue;
            if (!spend()) return false;
            if (kept(i) && !visit(i)) return true;
        }
        return true;
    }
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        visit_ = 1;
    }
    bool out = false;
    auto once = [&](std::uint32_t i) {
        if (seen_[i] == visit_ || !kept(i)) return true;
        seen_[i] = visit_;
        if (!spend()) return !(out = true);
        return visit(i);
    };
    for (int k = 0; k < 2; ++k) {
        if (!((among >> k) & 1)) continue;
        for (std::uint32_t i : wide_[k])
            if (!once(i)) return !out;
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                if (!spend()) return false;
                const CellLists& cells = cells_[k];
                for (std::uint32_t l = cells.first(CellKey(x, y)); l != CellLists::None; l = cells.next(l))
                    if (!once(cells.box(l))) return !out;
            }
    }
    return true;
}

void LabelPlacer::index(std::size_t i)
{
    const LabelBox& b = placed_[i];
    const auto id = static_cast<std::uint32_t>(i);
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const int k = stays_[i];
    if (!CellsOf(b, cell_, x0, x1, y0, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsOfABox) {
        wide_[k].push_back(id);
        return;
    }
    done_ += static_cast<std::uint64_t>((x1 - x0 + 1) * (y1 - y0 + 1));
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) cells_[k].add(CellKey(x, y), id);
}

void LabelPlacer::CellLists::clear()
{
    if (used_ > 0) std::fill(slots_.begin(), slots_.end(), Slot{});
    links_.clear();
    used_ = 0;
}

std::size_t LabelPlacer::CellLists::slotOf(std::uint64_t cell) const
{
    // Fibonacci hashing spreads neighbouring cells over the table; the next free or matching slot after it.
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[at].first != None && slots_[at].cell != cell) at = (at + 1) & mask;
    return at;
}

std::uint32_t LabelPlacer::CellLists::first(std::uint64_t cell) const
{
    return used_ == 0 ? None : slots_[slotOf(cell)].first;
}

void LabelPlacer::CellLists::add(std::uint64_t cell, std::uint32_t box)
{
    if (2 * (used_ + 1) > slots_.size()) {
        // Twice the slots: the cells in use are placed again, each keeping its list.
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& o : old)
            if (o.first != None) slots_[slotOf(o.cell)] = o;
    }
    const auto link = static_cast<std::uint32_t>(links_.size());
    links_.push_back({box, None});
    Slot& s = slots_[slotOf(cell)];
    if (s.first == None) {
        s = {cell, link, link};
        ++used_;
    } else {
        links_[s.last].next = link;
        s.last = link;
    }
}

void LabelPlacer::rebuildIndex()
{
    // Released labels go for good; the others keep their order, and their boxes move down in place.
    // With none released the labels, boxes and edges stand as they are: only the cells are made anew.
    if (released_ > 0) {
        std::size_t to = 0, box = 0;
        for (std::size_t k = 0; k < labels_.size(); ++k) {
            Label& l = labels_[k];
            if (!l.kept) continue;
            for (std::size_t i = 0; i < l.boxCount; ++i) {
                placed_[box + i] = placed_[l.firstBox + i];
                asked_[box + i] = asked_[l.firstBox + i];
            }
            l.firstBox = box;
            box += l.boxCount;
            if (to != k) labels_[to] = std::move(l);
            ++to;
        }
        labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(to), labels_.end());
        placed_.resize(box);
        asked_.resize(box);
        released_ = 0;
        owner_.clear();
        alive_.clear();
        stays_.clear();
        byKey_.clear();
        for (auto& e : edges_) e.clear();
        edgesUpTo_ = 0;
        for (std::size_t k = 0; k < labels_.size(); ++k) {
            for (std::size_t i = 0; i < labels_[k].boxCount; ++i) {
                owner_.push_back(k);
                alive_.push_back(1);
                stays_.push_back(labels_[k].stays ? 1 : 0);
            }
            if (!labels_[k].key.empty()) byKey_[labels_[k].key].push_back(k);
        }
    }
    done_ += labels_.size() + placed_.size();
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
    for (auto& c : cells_) c.clear();
    for (auto& w : wide_) w.clear();
    seen_.assign(placed_.size(), 0u);
    visit_ = 0;
    extent_ = placed_.empty() ? LabelBox{} : Union(placed_);
    holder_.assign(placed_.size(), Pending);
    held_.clear();
    for (std::size_t i = 0; i < placed_.size(); ++i) file(i);
    indexedAt_ = placed_.size();
    if (bandsWanted_) rebuildBands();
}

namespace {

// Where a box lies in the rows (k 0) or columns (k 1): across them, and along them.
struct BandView {
    double acrossLo, acrossHi, alongLo, alongHi;
};
BandView ViewOf(const LabelBox& b, int k)
{
    return k == 0 ? BandView{b.top, b.bottom, b.left, b.right} : BandView{b.left, b.right, b.top, b.bottom};
}

// The rows from first to last (inclusive) that the span lo..hi reaches into (inward: that lie inside it), by more
// than the margin; none when last < first.
void BandsOf(double lo, double hi, double origin, double size, std::size_t count, bool inward, std::int64_t& first,
             std::int64_t& last)
{
    const double top = static_cast<double>(count);
    const double a = std::clamp((lo - origin) / size, -1.0, top + 1), b = std::clamp((hi - origin) / size, -1.0, top + 1);
    first = static_cast<std::int64_t>(inward ? std::ceil(a + BandMargin) : std::floor(a + BandMargin));
    last = static_cast<std::int64_t>(inward ? std::floor(b - BandMargin) : std::ceil(b - BandMargin)) - 1;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(count) - 1);
}

} // namespace

void LabelPlacer::clearBands()
{
    for (int k = 0; k < 2; ++k) {
        bands_[k].clear();
        bandCount_[k] = bandCells_[k] = bandWords_[k] = 0;
        bandSize_[k] = cellSize_[k] = 0;
    }
}

void LabelPlacer::rebuildBands()
{
    clearBands();
    if (!bounded_ || placed_.empty() || !(picture_.width() > 0) || !(picture_.height() > 0)) return;
    std::vector<double> sides;
    sides.reserve(placed_.size());
    for (const LabelBox& b : placed_) sides.push_back(std::min(std::fabs(b.width()), std::fabs(b.height())));
    std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2), sides.end());
    const double side = sides[sides.size() / 2];
    // k 0: rows across y, cells along x; k 1: columns across x, cells along y.
    const double across[2] = {picture_.height(), picture_.width()}, along[2] = {picture_.width(), picture_.height()};
    for (int k = 0; k < 2; ++k) {
        const double band = std::max(side / RowsOfASide, across[k] / MaxBands);
        const double cell = std::max(side / CellsOfASide, along[k] / MaxCells);
        if (!(band > 0) || !std::isfinite(band) || !(cell > 0) || !std::isfinite(cell)) {
            clearBands();
            return;
        }
        bandSize_[k] = band;
        cellSize_[k] = cell;
        bandCount_[k] = static_cast<std::size_t>(std::ceil(across[k] / band));
        bandCells_[k] = static_cast<std::size_t>(std::ceil(along[k] / cell));
        bandWords_[k] = (bandCells_[k] + 63) / 64;
        bands_[k].assign(bandCount_[k] * bandWords_[k], 0);
        done_ += bands_[k].size();
    }
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (alive_[i]) band(i);
}

void LabelPlacer::band(std::size_t i)
{
    if (!(bandSize_[0] > 0)) return;
    for (int k = 0; k < 2; ++k) {
        const BandView v = ViewOf(placed_[i], k);
        // A box the wrong way round blocks only what spans it: left out, as a box that blocks nothing.
        if (!(v.acrossLo <= v.acrossHi) || !(v.alongLo <= v.alongHi)) continue;
        std::int64_t first = 0, last = -1, from = 0, to = -1;
        BandsOf(v.acrossLo, v.acrossHi, k == 0 ? picture_.top : picture_.left, bandSize_[k], bandCount_[k], false, first, last);
        BandsOf(v.alongLo, v.alongHi, k == 0 ? picture_.left : picture_.top, cellSize_[k], bandCells_[k], true, from, to);
        if (first > last || from > to || (last - first + 1) * (to / 64 - from / 64 + 1) > MaxWordsOfABox) continue;
        for (std::int64_t r = first; r <= last; ++r) {
            std::uint64_t* row = bands_[k].data() + static_cast<std::size_t>(r) * bandWords_[k];
            for (std::int64_t w = from / 64; w <= to / 64; ++w) {
                ++done_;
                const int lo = w == from / 64 ? static_cast<int>(from % 64) : 0;
                const int hi = w == to / 64 ? static_cast<int>(to % 64) : 63;
                row[w] |= (hi == 63 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (hi + 1)) - 1)) & (~std::uint64_t{0} << lo);
            }
        }
    }
}

bool LabelPlacer::bandsReach(const LabelBox& m, const LabelBox& a, bool alongX, double& up, double& down) const
{
    if (!(bandSize_[0] > 0)) return false;
    const int k = alongX ? 0 : 1;
    const BandView v = ViewOf(m, k), asked = ViewOf(a, k);
    if (!(v.acrossLo <= v.acrossHi) || !(v.alongLo <= v.alongHi)) return false;
    const double size = cellSize_[k], origin = k == 0 ? picture_.left : picture_.top;
    const auto cells = static_cast<std::int64_t>(bandCells_[k]);
    // The cells a place of the box covers inside at least, whatever the rounding: a run of unmarked cells that long
    // may take it.
    const double length = (v.alongHi - v.alongLo) / size;
    if (!(length < static_cast<double>(cells) + 64)) return false;
    const auto needed = static_cast<std::int64_t>(std::floor(length - 1e-6));
    if (needed < 1) return false;
    std::int64_t first = 0, last = -1;
    BandsOf(v.acrossLo, v.acrossHi, k == 0 ? picture_.top : picture_.left, bandSize_[k], bandCount_[k], true, first, last);
    const std::size_t words = bandWords_[k];
    if (first > last || (last - first + 1) * static_cast<std::int64_t>(words) > MaxWordsOfALook) return false;
    marked_.assign(words, 0);
    for (std::int64_t r = first; r <= last; ++r) {
        const std::uint64_t* row = bands_[k].data() + static_cast<std::size_t>(r) * words;
        for (std::size_t w = 0; w < words; ++w) marked_[w] |= row[w];
    }
    const auto spentHere = static_cast<double>(static_cast<std::size_t>(last - first + 1) * words);
    done_ += static_cast<std::uint64_t>(spentHere);
    work_ -= spentHere;
    // Cells past the picture's edges are unmarked as far as the box may reach there: what its label's asked box
    // leaves of it.
    const auto beyond = [&](double d) { return static_cast<std::int64_t>(std::ceil(std::max(0.0, d) / size)) + 1; };
    const std::int64_t lowest = -beyond(asked.alongLo - v.alongLo), highest = cells + beyond(v.alongHi - asked.alongHi);
    // The next cell from i on (towards larger) that is marked (want) or unmarked (!want); end when none.
    const auto nextUp = [&](std::int64_t i, bool want, std::int64_t end) {
        while (i < end) {
            if (i < 0 || i >= cells) {
                if (!want) return i;
                i = i < 0 ? 0 : end;
                continue;
            }
            const std::uint64_t word = marked_[static_cast<std::size_t>(i / 64)];
            const std::uint64_t x = (want ? word : ~word) >> (i % 64);
            if (x) return std::min(end, i + std::countr_zero(x));
            i = (i / 64 + 1) * 64;
            if (!want && i >= cells) return std::min(end, std::max(i, cells));
        }
        return end;
    };
    const auto nextDown = [&](std::int64_t i, bool want, std::int64_t end) {   // the next from i down, above end
        while (i > end) {
            if (i < 0 || i >= cells) {
                if (!want) return i;
                i = i >= cells ? cells - 1 : end;
                continue;
            }
            const std::uint64_t word = marked_[static_cast<std::size_t>(i / 64)];
            const std::uint64_t x = (want ? word : ~word) << (63 - i % 64);
            if (x) return std::max(end, i - std::countl_zero(x));
            i = (i / 64) * 64 - 1;
            if (!want && i < 0) return std::max(end, i);
        }
        return end;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Up: the first run of unmarked cells, from the box's first cell on, as long as the box.
    up = inf;
    {
        const std::int64_t from = std::max(lowest, static_cast<std::int64_t>(std::floor((v.alongLo - origin) / size)) - 1);
        std::int64_t i = from;
        while (i < highest) {
            const std::int64_t a0 = nextUp(i, false, highest);
            if (a0 >= highest) break;
            const std::int64_t b0 = nextUp(a0, true, highest);
            done_ += 1;
            if (b0 - a0 >= needed) {
                up = std::max(0.0, static_cast<double>(a0 - 1) * size + origin - v.alongLo);
                break;
            }
            i = b0;
        }
    }
    down = inf;
    {
        const std::int64_t from = std::min(highest - 1, static_cast<std::int64_t>(std::ceil((v.alongHi - origin) / size)));
        std::int64_t i = from;
        while (i > lowest - 1) {
            const std::int64_t b0 = nextDown(i, false, lowest - 1);   // the run's last cell
            if (b0 <= lowest - 1) break;
            const std::int64_t a0 = nextDown(b0, true, lowest - 1);   // the marked cell below it
            done_ += 1;
            if (b0 - a0 >= needed) {
                down = std::max(0.0, v.alongHi - (static_cast<double>(b0 + 2) * size + origin));
                break;
            }
            i = a0;
        }
    }
    return true;
}

namespace {
bool Contains(const LabelBox& outer, const LabelBox& b)
{
    return outer.left <= b.left && b.right <= outer.right && outer.top <= b.top && b.bottom <= outer.bottom;
}
} // namespace

void LabelPlacer::file(std::size_t i)
{
    // A box inside a box of the cells blocks no place that box does not: a place that covers it covers that box
    // too. It is kept out of the cells (its edges stay steps), so that labels that found no place and stand on one
    // another, or on a wide label, cost nothing to look past.
    const LabelBox& b = placed_[i];
    std::uint32_t holder = Indexed;
    looks_ = LooksOfKeeping;
    visitNear(b, [&](std::uint32_t j) {
        if (!Contains(placed_[j], b)) return true;
        holder = j;
        return false;
    });
    holder_[i] = holder;
    if (holder == Indexed) index(i);
    else held_[holder].push_back(static_cast<std::uint32_t>(i));
}

void LabelPlacer::orderEdges() const
{
    for (std::size_t i = edgesUpTo_; i < placed_.size(); ++i) {
        if (!alive_[i]) continue;
        const LabelBox& b = placed_[i];
        const auto id = static_cast<std::uint32_t>(i);
        edges_[0].insert({b.left, id});
        edges_[1].insert({b.right, id});
        edges_[2].insert({b.top, id});
        edges_[3].insert({b.bottom, id});
    }
    edgesUpTo_ = placed_.size();
}

void LabelPlacer::keep(std::size_t label, const std::vector<LabelBox>& boxes, const std::vector<LabelBox>& asked)
{
    const LabelOffset o = labels_[label].offset;
    labels_[label].firstBox = placed_.size();
    labels_[label].boxCount = boxes.size();
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const LabelBox b = boxes[k].moved(o.dx, o.dy);
        asked_.push_back(asked[k]);
        ++done_;
        if (placed_.empty()) extent_ = b;
        extent_.left = std::min(extent_.left, b.left);
        extent_.top = std::min(extent_.top, b.top);
        extent_.right = std::max(extent_.right, b.right);
        extent_.bottom = std::max(extent_.bottom, b.bottom);
        placed_.push_back(b);
        owner_.push_back(label);
        alive_.push_back(1);
        stays_.push_back(labels_[label].stays ? 1 : 0);
        seen_.push_back(0u);
        holder_.push_back(Pending);
        file(placed_.size() - 1);
        band(placed_.size() - 1);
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
        // A look cut short by the search's bound has not found the place free.
        if (!visitNear(m, [&](std::uint32_t i) {
                free = !m.overlaps(placed_[i]);
                return free;
            }))
            return false;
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
            if (labels_[i].kept && Same(&asked_[labels_[i].firstBox], labels_[i].boxCount, boxes)) return &labels_[i];
        return nullptr;
    }
    for (const Label& l : labels_)
        if (l.kept && Same(&asked_[l.firstBox], l.boxCount, boxes)) return &l;
    return nullptr;
}

bool LabelPlacer::nearestStep(const std::vector<LabelBox>& boxes, LabelOffset start, bool alongX, int own,
                              double hair, double limit, const std::vector<LabelBox>& asked, double& step) const
{
    orderEdges();
    if (edges_[0].empty()) return false;
    Scratch& scratch = scratch_;
    // The streams' places in the edges are not kept past the search.
    struct Forget {
        Scratch& s;
        ~Forget()
        {
            for (Side* side : {&s.up, &s.down}) side->streams.clear(), side->foundAt.clear();
            s.streams.clear();
        }
    } forget{scratch};
    std::vector<LabelBox>& moved = scratch.moved;
    moved.clear();
    for (const LabelBox& b : boxes) moved.push_back(b.moved(start.dx, start.dy));
    auto movedUnion = [&](double dx, double dy) {
        LabelBox u = asked.front().moved(dx, dy);
        for (const LabelBox& b : asked) {
            const LabelBox m = b.moved(dx, dy);
            u.left = std::min(u.left, m.left);
            u.top = std::min(u.top, m.top);
            u.right = std::max(u.right, m.right);
            u.bottom = std::max(u.bottom, m.bottom);
        }
        return u;
    };
    // Across the way the label does not move: outside the picture there, no step on this axis helps.
    double skipUp = 0, skipDown = 0;
    if (bounded_) {
        const LabelBox u = movedUnion(start.dx, start.dy);
        if (alongX ? u.height() <= picture_.height() + hair && (u.top < picture_.top || u.bottom > picture_.bottom)
                   : u.width() <= picture_.width() + hair && (u.left < picture_.left || u.right > picture_.right))
            return false;
        // No place nearer than the rows allow: no box of the label stands free before it has passed the cells its
        // rows hold, and none at all where they hold the whole way.
        if (alongX ? u.width() <= picture_.width() + hair : u.height() <= picture_.height() + hair) {
            for (std::size_t b = 0; b < moved.size(); ++b) {
                double up = 0, down = 0;
                if (!bandsReach(moved[b], asked[b].moved(start.dx, start.dy), alongX, up, down)) continue;
                skipUp = std::max(skipUp, up);
                skipDown = std::max(skipDown, down);
            }
            if (std::isinf(skipUp) && std::isinf(skipDown)) return false;
        }
    }
    // The window that holds every placed box, and the one looked at first: a few of the label's own size.
    double all = 0;
    for (const LabelBox& m : moved)
        all = std::max({all, alongX ? m.right - extent_.left : m.bottom - extent_.top,
                        alongX ? extent_.right - m.left : extent_.bottom - m.top});
    const LabelBox um = Union(moved);
    const double first = 4 * std::max(alongX ? um.width() : um.height(), hair);

    // The steps are those of the label's boxes against every kept edge: one box's far side a hair beyond a kept
    // box's far edge, or its near side a hair short of a kept box's near edge. Each pairing of a box of the label
    // with a kind of edge gives the steps in order of the edges.
    std::vector<Stream>& streams = scratch.streams;
    streams.clear();
    for (std::size_t b = 0; b < moved.size(); ++b) {
        const LabelBox& m = moved[b];
        streams.push_back({&edges_[alongX ? 1 : 3], 0, alongX ? m.left : m.top, b, 0, {}, true});
        streams.push_back({&edges_[alongX ? 0 : 2], 0, alongX ? m.right : m.bottom, b, 1, {}, true});
    }
    // Worked out the same way as every step before, so that the same edge gives the same step to the last bit.
    auto value = [&](const Stream& s, double e) { return s.kind == 0 ? (e - s.edge) + hair : (e - s.edge) - hair; };
    const std::uint64_t boxesOfLabel = moved.size();
    auto keyOf = [&](const Stream& s, std::uint32_t placed) { return (placed * boxesOfLabel + s.box) * 2 + s.kind; };

    std::vector<Blocked>& blocked = scratch.blocked;
    auto gather = [&](Side& side) {
        // Every placed box that overlaps a step of the side of at most the window and lies across the label's way;
        // each is narrowed by far more than a rounding, so that a step it holds is surely not free.
        const double ahead = side.dir > 0 ? side.window : -side.skip, behind = side.dir > 0 ? -side.skip : side.window;
        blocked.clear();
        for (const LabelBox& m : moved) {
            const LabelBox region = alongX ? LabelBox{m.left - behind, m.top, m.right + ahead, m.bottom}
                                           : LabelBox{m.left, m.top - behind, m.right, m.bottom + ahead};
            if (spent()) return;
            visitNear(region, [&](std::uint32_t i) {
                const LabelBox& p = placed_[i];
                if (alongX ? (p.top < m.bottom && m.top < p.bottom) : (p.left < m.right && m.left < p.right)) {
                    const Blocked b = alongX ? Blocked{p.left - m.right, p.right - m.left}
                                             : Blocked{p.top - m.bottom, p.bottom - m.top};
                    const double tol = 1e-9 * (std::fabs(b.lo) + std::fabs(b.hi) + std::fabs(alongX ? m.left : m.top) +
                                               std::fabs(alongX ? m.right : m.bottom) + hair);
                    blocked.push_back({b.lo + tol, b.hi - tol});
                }
                return true;
            }, Placed);
        }
        // Sorting them is work of the search too: a comparison of two of them in hand costs a part of what looking
        // a box up in the cells does.
        const double sorting = static_cast<double>(blocked.size()) * std::log2(static_cast<double>(blocked.size()) + 1) /
                               ComparisonsOfALook;
        done_ += static_cast<std::uint64_t>(sorting);
        work_ -= sorting;
        std::sort(blocked.begin(), blocked.end(), [](const Blocked& a, const Blocked& b) { return a.lo < b.lo; });
        std::vector<Blocked>& runs = side.runs;
        runs.clear();
        for (const Blocked& b : blocked) {
            if (!(b.lo < b.hi)) continue;
            if (runs.empty() || b.lo >= runs.back().hi) runs.push_back(b);
            else runs.back().hi = std::max(runs.back().hi, b.hi);
        }
    };

    // Puts every stream of the side on its first step beyond t in its direction (at t too unless strict).
    auto seek = [&](Side& side, double t, bool strict) {
        const int dir = side.dir;
        for (Stream& s : side.streams) {
            const double guess = t + s.edge - (s.kind == 0 ? hair : -hair);
            const double slop = 1e-9 * (std::fabs(guess) + std::fabs(t) + std::fabs(s.edge) + hair) + 1e-300;
            auto beyond = [&](double v) { return strict ? v * dir > t * dir : v * dir >= t * dir; };
            // Edges of one value (labels that found no place stand on one another) are passed over at once.
            // Finding the first edge, and every edge passed over, is a step of the search.
            auto pass = [&] {
                ++done_;
                --work_;
            };
            pass();
            if (dir > 0) {
                s.at = s.edges->lower_bound({guess - slop, 0});
                while (s.at != s.edges->end() && !beyond(value(s, s.at->first))) {
                    pass();
                    s.at = s.edges->upper_bound({s.at->first, std::numeric_limits<std::uint32_t>::max()});
                }
                s.done = s.at == s.edges->end();
            } else {
                auto it = s.edges->upper_bound({guess + slop, std::numeric_limits<std::uint32_t>::max()});
                while (it != s.edges->begin() && !beyond(value(s, std::prev(it)->first))) {
                    pass();
                    it = s.edges->lower_bound({std::prev(it)->first, 0});
                }
                s.done = it == s.edges->begin();
                if (!s.done) s.at = std::prev(it);
            }
        }
    };
    // The smallest key among the steps of this value from the streams as they stand: of the edges of one value,
    // the first kept.
    auto keyAt = [&](int dir, const std::vector<Stream>& at, double d) {
        std::uint64_t key = std::numeric_limits<std::uint64_t>::max();
        for (Stream s : at)
            while (!s.done && value(s, s.at->first) == d) {
                ++done_;
                --work_;
                const auto first = s.edges->lower_bound({s.at->first, 0});
                key = std::min(key, keyOf(s, first->second));
                if (dir > 0) {
                    s.at = s.edges->upper_bound({s.at->first, std::numeric_limits<std::uint32_t>::max()});
                    s.done = s.at == s.edges->end();
                } else if (first == s.edges->begin()) {
                    s.done = true;
                } else {
                    s.at = std::prev(first);
                }
            }
        return key;
    };
    auto begin = [&](Side& side, int dir) {
        side.dir = dir;
        side.streams = streams;
        side.foundAt.clear();
        side.runs.clear();
        side.found = 0;
        side.growths = 0;
        side.have = side.over = side.foundKeyKnown = false;
        side.foundKey = 0;
        side.skip = dir > 0 ? skipUp : skipDown;
        if (std::isinf(side.skip)) {
            side.over = true;
            return;
        }
        side.window = side.skip + first;
        if (!(side.window > 0) || !std::isfinite(side.window) || side.window >= all) side.window = all;
        gather(side);
        if (side.skip > 0) seek(side, dir * side.skip, false);
        else seek(side, 0, true);
    };
    // Goes on along the steps of the side, nearest first, up to (not including) the reach; over once the side
    // has no more to give.
    auto look = [&](Side& side, double reach) {
        const int dir = side.dir;
        double& found = side.found;
        while (!side.over) {
            // Past the search's bound the label takes the nearest place found so far.
            ++done_;
            if (spent() || --work_ <= 0) {
                side.over = true;
                break;
            }
            const Stream* next = nullptr;
            for (const Stream& s : side.streams)
                if (!s.done && (!next || value(s, s.at->first) * dir < value(*next, next->at->first) * dir))
                    next = &s;
            if (!next) {
                side.over = true;
                break;
            }
            const double d = value(*next, next->at->first), a = d * dir;
            if (!(a < reach)) break;
            // Steps as near as the one found (but for a billionth) are told apart by the order they were kept in.
            if (side.have && a - found * dir > 1e-9) {
                side.over = true;
                break;
            }
            if (!side.have) {
                if (a > side.window && side.window < all) {
                    side.window = ++side.growths >= MaxWindowGrowths ? all : std::min(all, side.window * 4);
                    gather(side);
                    continue;
                }
                // A step within a box across the way: on past the boxes that hold it.
                auto r = std::lower_bound(side.runs.begin(), side.runs.end(), d,
                                          [](const Blocked& b, double v) { return b.lo < v; });
                if (r != side.runs.begin() && d < std::prev(r)->hi) {
                    seek(side, dir > 0 ? std::prev(r)->hi : std::prev(r)->lo, false);
                    continue;
                }
            }
            const double dx = start.dx + (alongX ? d : 0), dy = start.dy + (alongX ? 0 : d);
            if (inPicture(asked, dx, dy, hair) && isFree(boxes, dx, dy)) {
                if (!side.have) {
                    found = d;
                    side.foundAt = side.streams;
                    side.have = true;
                } else {
                    if (!side.foundKeyKnown) side.foundKey = keyAt(dir, side.foundAt, found);
                    side.foundKeyKnown = true;
                    const std::uint64_t key = keyAt(dir, side.streams, d);
                    if (key < side.foundKey) found = d, side.foundKey = key;
                }
            } else if (!side.have && bounded_) {
                // Beyond the picture's edge on this side every further step is too.
                const LabelBox u = movedUnion(dx, dy);
                const double w = alongX ? u.width() : u.height();
                const double room = (alongX ? picture_.width() : picture_.height()) + hair;
                const bool fits = w <= room && std::fabs(w - room) > 1e-9 * (1 + std::fabs(room));
                if (fits && (dir > 0 ? (alongX ? u.right > picture_.right : u.bottom > picture_.bottom)
                                     : (alongX ? u.left < picture_.left : u.top < picture_.top))) {
                    side.over = true;
                    break;
                }
            }
            seek(side, d, true);
        }
    };

    // Both sides are looked at within a reach that grows until the nearer free step lies well inside it: the far
    // side of a crowded line is never walked further than the near side's step, which it could not beat.
    Side& upSide = scratch.up;
    Side& downSide = scratch.down;
    begin(upSide, 1);
    begin(downSide, -1);
    double reach = first;
    if (!(reach > 0) || !std::isfinite(reach)) reach = limit;
    for (;;) {
        const double r = std::min(reach, limit);
        look(upSide, r);
        look(downSide, r);
        if (!(r < limit) || (upSide.over && downSide.over) || spent()) break;
        double nearest = std::numeric_limits<double>::infinity();
        if (upSide.have) nearest = upSide.found;
        if (downSide.have) nearest = std::min(nearest, -downSide.found);
        // Steps within a billionth of the nearest are told apart by their order: all of them must lie inside.
        if (nearest + 1e-6 * (1 + nearest) < r) break;
        // Past every placed box: the last look is the whole line.
        reach = reach * 4 < all ? reach * 4 : limit;
    }
    const bool upFound = upSide.have, downFound = downSide.have;
    const double up = upSide.found, down = downSide.found;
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
    return false;
}

LabelOffset LabelPlacer::place(const std::vector<LabelBox>& given, const LabelRule& rule, const std::string& key)
{
    const LabelOffset o = placeLabel(given, rule, key, nullptr);
    last_.work = work_;
    last_.done = done_;
    last_.looks = looks_;
    return o;
}

LabelOffset LabelPlacer::placeAsBefore(const std::vector<LabelBox>& given, const LabelRule& rule, const Outcome& before,
                                       const std::string& key)
{
    const LabelOffset o = placeLabel(given, rule, key, &before);
    // The search left its counts of work; the rest of the placer is as the search left it.
    work_ = before.work;
    done_ = before.done;
    looks_ = before.looks;
    last_ = before;
    return o;
}

LabelOffset LabelPlacer::placeLabel(const std::vector<LabelBox>& given, const LabelRule& rule, const std::string& key,
                                    const Outcome* before)
{
    if (given.empty()) return {};
    std::vector<LabelBox>& asked = scratch_.asked;
    NearZeroIsZero(given, asked);
    // A box that is not a number (a size that overflowed) has no place: it would make every step after it
    // one too.
    for (const LabelBox& b : asked)
        if (!Finite(b)) return {};
    if (!std::isfinite(rule.gap)) return {};
    // Printed again: exactly where it went the first time.
    if (const Label* l = find(asked, &key))
        return {l->offset.dx + asked_[l->firstBox].left - asked.front().left,
                l->offset.dy + asked_[l->firstBox].top - asked.front().top};
    // The gap along the line goes with the label's boxes; the picture holds the texts themselves.
    std::vector<LabelBox>& boxes = scratch_.boxes;
    boxes = asked;
    for (LabelBox& b : boxes) {
        if (rule.turned) b.top -= rule.gap / 2, b.bottom += rule.gap / 2;
        else b.left -= rule.gap / 2, b.right += rule.gap / 2;
        if (!Finite(b)) return {};
        b = NearZeroIsZero(b);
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
    bool stays = false;
    // The label's share of the work the searches may do: what a label leaves unused stays for those after it (up to
    // a bound), so that a crowd costs in step with its labels and a few labels are looked for as far as they need.
    const double share = WorkOfALabel * (1 + std::log2(static_cast<double>(placed_.size()) + 2));
    if (work_ < share * LabelsOfWorkKept) work_ = std::min(work_ + share, share * LabelsOfWorkKept);
    struct Searching {
        bool& on;
        explicit Searching(bool& flag) : on(flag) { on = true; }
        ~Searching() { on = false; }
    };
    if (before) {
        chosen = before->chosen;
        stays = before->stays;
    } else if (Searching searching(searching_);
               !(inPicture(asked, start.dx, start.dy, hair) && isFree(boxes, start.dx, start.dy))) {
        // The nearest free place across; then the nearest along its line, taken when it is nearer than the one
        // across (or the only one).
        double across = 0, along = 0;
        const bool acrossFree =
            rule.across && nearestStep(boxes, start, rule.turned, own, hair,
                                       std::numeric_limits<double>::infinity(), asked, across);
        const bool alongFree =
            rule.slide && !spent() && nearestStep(boxes, start, !rule.turned, own, hair,
                                      acrossFree ? std::fabs(across) : std::numeric_limits<double>::infinity(),
                                      asked, along);
        if (alongFree) chosen = offset(0, along);
        else if (acrossFree) chosen = offset(across, 0);
        else stays = true;
    }
    if (stays && !bandsWanted_) {
        bandsWanted_ = true;
        rebuildBands();
    }
    labels_.push_back({key, chosen});
    labels_.back().stays = stays;
    last_.chosen = chosen;
    last_.stays = stays;
    keep(labels_.size() - 1, boxes, asked);
    return chosen;
}

LabelOffset LabelPlacer::release(const std::vector<LabelBox>& given, const std::string& key)
{
    if (given.empty()) return {};
    std::vector<LabelBox>& boxes = scratch_.asked;
    NearZeroIsZero(given, boxes);
    const Label* l = find(boxes, key.empty() ? nullptr : &key);
    if (!l) return {};
    const LabelOffset o{l->offset.dx + asked_[l->firstBox].left - boxes.front().left,
                        l->offset.dy + asked_[l->firstBox].top - boxes.front().top};
    const std::size_t k = static_cast<std::size_t>(l - labels_.data());
    labels_[k].kept = false;
    ++released_;
    // The rows keep no count of who covers them: they are made again with the cells.
    clearBands();
    for (std::size_t i = labels_[k].firstBox; i < labels_[k].firstBox + labels_[k].boxCount; ++i) alive_[i] = 0;
    for (std::size_t i = labels_[k].firstBox; i < labels_[k].firstBox + labels_[k].boxCount; ++i) {
        const LabelBox& b = placed_[i];
        const auto id = static_cast<std::uint32_t>(i);
        // A box whose edges still wait is left out when they are ordered.
        if (i < edgesUpTo_) {
            edges_[0].erase({b.left, id});
            edges_[1].erase({b.right, id});
            edges_[2].erase({b.top, id});
            edges_[3].erase({b.bottom, id});
        }
        // The boxes inside it find another that holds them, or go into the cells.
        const auto held = held_.find(id);
        if (held == held_.end()) continue;
        const std::vector<std::uint32_t> inside = std::move(held->second);
        held_.erase(held);
        for (std::uint32_t h : inside)
            if (labels_[owner_[h]].kept && holder_[h] == id) file(h);
    }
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
        if (l.kept)
            out.insert(out.end(), placed_.begin() + static_cast<std::ptrdiff_t>(l.firstBox),
                       placed_.begin() + static_cast<std::ptrdiff_t>(l.firstBox + l.boxCount));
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

} // namespace drawing
