#pragma once
// Labels of one picture that must not print over each other. Every label placed is kept as a box; a new label
// whose box would cover one already placed moves by the smallest step that frees it: across its reading
// direction (a level text up or down, a turned text left or right), on its own side when both sides are as
// near, or along its line when that is a shorter step or no place across lies inside the picture. A label that
// cannot be freed keeps its place. A label outside the picture is first brought inside.
//
// The search is bounded: each label adds a share of work (growing with the logarithm of the labels kept) that the
// searches may spend, and what a label leaves unused stays for the labels after it. A label whose search reaches the
// bound takes the nearest free place found so far, or keeps its place when none was, so that labels crowding one
// place cost in step with their number; a few hundred labels never meet the bound. Once a label has found no place,
// the placer also keeps which cells of the picture's rows and columns are covered, so that a search starts past the
// cells where the label cannot stand and a search of a full picture ends at once. Everything a search does counts:
// the boxes and cells it looks at, the places it sorts, the steps it passes; keeping a label looks at no more than
// a few boxes, so that n labels of any boxes (huge, denormal, empty or the wrong way round) cost O(n log n).
//
// Boxes are in the caller's own units; which way y grows does not matter to the placer. A label made of several
// texts that belong together (a load's value and its letter) moves as one. Labels on one line keep a gap
// between them, so that two numbers never read as one.
//
//   drawing::LabelPlacer labels(drawing::LabelBox{0, 0, width, height});
//   const drawing::LabelOffset o = labels.place({drawing::TextBox(surface, at, text, font)}, rule);
//   surface.text({at.x + o.dx, at.y + o.dy}, text, font);
#include "drawing/DrawSurface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drawing {

struct LabelBox {
    double left = 0, top = 0, right = 0, bottom = 0;   // left <= right, top <= bottom

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // Boxes that only touch do not overlap.
    bool overlaps(const LabelBox& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool inside(const LabelBox& b) const
    {
        return left >= b.left && right <= b.right && top >= b.top && bottom <= b.bottom;
    }
    LabelBox moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

struct LabelOffset {
    double dx = 0, dy = 0;
};

// How a label may move.
struct LabelRule {
    bool turned = false;        // reads along y (a text turned by 90 degrees): it moves across along x
    int side = 1;               // its own side: +1 towards larger coordinates, -1 towards smaller
    bool across = true;         // it may move across its line
    bool slide = true;          // it may move along its line
    double gap = 0;             // the room kept free before and after it along its line
};

// The nodes of one ordered set, taken from blocks of many and given back into a list of free ones: a picture's
// thousands of edges cost a few allocations. A set made as a copy of another gets blocks of its own, so that no
// two sets share a list.
class NodeBlocks {
public:
    void* take(std::size_t size);
    void give(void* node);

private:
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    void* free_ = nullptr;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0, size_ = 0;
};

template <class T> struct EdgeNodes {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    std::shared_ptr<NodeBlocks> blocks = std::make_shared<NodeBlocks>();

    EdgeNodes() = default;
    template <class U> EdgeNodes(const EdgeNodes<U>& o) : blocks(o.blocks) {}
    EdgeNodes select_on_container_copy_construction() const { return {}; }
    T* allocate(std::size_t n)
    {
        if (n != 1 || !blocks) return std::allocator<T>().allocate(n);
        return static_cast<T*>(blocks->take(sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T)));
    }
    void deallocate(T* p, std::size_t n)
    {
        if (n != 1 || !blocks) std::allocator<T>().deallocate(p, n);
        else blocks->give(p);
    }
    template <class U> bool operator==(const EdgeNodes<U>& o) const { return blocks == o.blocks; }
};

class LabelPlacer {
public:
    LabelPlacer() = default;   // no picture edge
    explicit LabelPlacer(const LabelBox& picture) { setPicture(picture); }

    // A picture with an edge that is not a finite number has no edge.
    void setPicture(const LabelBox& picture);
    void setNoPicture() { bounded_ = false; }
    // Forgets every label (the picture was cleared).
    void clear();
    // As a placer freshly made with no picture edge, but keeping the room its tables have grown to: a placer made
    // again for each of many small pictures grows them once.
    void reset();
    // Room for so many labels of a box or two each, made at once rather than as they come.
    void reserve(std::size_t labels);

    // Where a label of these boxes goes, as an offset from where it was asked for; the label is kept. The same
    // label asked for again at the same place (the same key, boxes apart by less than a tenth of their size)
    // goes exactly where it went the first time, so a text drawn twice still prints as one. A box that is not
    // finite (an overflowed size) is not a place: the label stays where it was asked for and is not kept.
    LabelOffset place(const std::vector<LabelBox>& boxes, const LabelRule& rule, const std::string& key = {});
    // What the last place() came to. A redraw that asks the same labels in the same order as an earlier one can
    // hand each label its outcome back (placeAsBefore): the label is kept where it went without its search, and the
    // placer stands as it stood after it, so the labels after it are placed as they would be.
    struct Outcome {
        LabelOffset chosen;
        bool stays = false;
        double work = 0;
        std::uint64_t done = 0;
        long looks = 0;
    };
    const Outcome& lastOutcome() const { return last_; }
    LabelOffset placeAsBefore(const std::vector<LabelBox>& boxes, const LabelRule& rule, const Outcome& before,
                              const std::string& key = {});
    // A label being erased, found by the boxes it was asked for with and its key: the offset that prints it
    // where it went (none: 0, 0); its place becomes free.
    LabelOffset release(const std::vector<LabelBox>& boxes, const std::string& key = {});

    // The boxes of every label kept, as placed, with the gaps they keep.
    std::vector<LabelBox> boxes() const;
    // The work done since the placer was made or cleared: boxes, cells and edges looked at, places sorted, steps
    // tried, boxes kept. It grows as n log n with the labels, whatever their boxes.
    std::uint64_t workDone() const { return done_; }

private:
    // Its boxes, as asked for and as placed, stand among every label's (asked_, placed_), so that keeping a label
    // makes no vectors of its own.
    struct Label {
        std::string key;
        LabelOffset offset;
        std::size_t firstBox = 0;   // where its boxes start among every placed (and asked) box
        std::size_t boxCount = 0;
        bool kept = true;           // false once released
        bool stays = false;         // found no free place and kept the one it was asked for, over others
    };
    // The boxes moved by (dx, dy): inside the picture (but for the slack), and clear of every label kept.
    LabelOffset placeLabel(const std::vector<LabelBox>& boxes, const LabelRule& rule, const std::string& key,
                           const Outcome* before);
    bool inPicture(const std::vector<LabelBox>& boxes, double dx, double dy, double slack) const;
    bool isFree(const std::vector<LabelBox>& boxes, double dx, double dy) const;
    // A label asked for at the same place, with this key (none: any).
    const Label* find(const std::vector<LabelBox>& boxes, const std::string* key) const;
    // The nearest step along one axis (x when alongX) that frees the boxes moved by start, among the steps that
    // bring one of them a hair beyond an edge of any kept box; only steps shorter than limit count.
    bool nearestStep(const std::vector<LabelBox>& boxes, LabelOffset start, bool alongX, int own, double hair,
                     double limit, const std::vector<LabelBox>& asked, double& step) const;

    // The placed boxes, found by the cells of a uniform grid they cover. Until there are enough boxes to size
    // the cells, and for a box that covers too many cells, a box is in a list looked at every time.
    // The label's boxes are its boxes moved by its offset; asked, those it was asked for.
    void keep(std::size_t label, const std::vector<LabelBox>& boxes, const std::vector<LabelBox>& asked);
    // Into the cells, or into the keeping of a box of the cells it lies inside.
    void file(std::size_t box);
    void index(std::size_t box);
    void rebuildIndex();
    // Calls visit(box) once for every kept box that may overlap the region, until visit answers false. False when
    // the search in hand reached its bound before every box was looked at.
    // Among the boxes of labels that found a free place (Placed), of those that kept theirs over others (Staying),
    // or both.
    static constexpr int Placed = 1, Staying = 2, Both = 3;
    template <class Visit> bool visitNear(const LabelBox& region, Visit visit, int among = Both) const;
    // The search in hand has done all the work it may.
    bool spent() const { return searching_ && work_ <= 0; }

    LabelBox picture_;
    bool bounded_ = false;
    std::vector<Label> labels_;
    std::size_t released_ = 0;
    std::vector<LabelBox> placed_;          // every placed box of a label kept or released
    std::vector<LabelBox> asked_;           // of each, the box its label was asked for
    std::vector<std::size_t> owner_;        // the label of each
    std::vector<std::uint8_t> alive_;       // of each: 1 while its label is kept
    double cell_ = 0;                       // 0: no grid yet
    std::size_t indexedAt_ = 0;             // the number of boxes when the grid was last sized
    // The cells and the boxes in none: [0] of the labels placed free, [1] of those that stay over others. A search
    // gathers what blocks its way from the first alone and tries each step against both, so that labels piling up
    // over a full picture do not make every later search pass them.
    // The boxes of each cell, in the order they were filed: an open-addressed table of the cells that hold any,
    // each with the first and last of its boxes in one list of links, so that filing the boxes of a picture and
    // sizing the cells again make no allocation once the table and the links have grown to the picture.
    class CellLists {
    public:
        static constexpr std::uint32_t None = 0xffffffffu;
        void clear();
        void add(std::uint64_t cell, std::uint32_t box);
        // The first link of a cell's boxes (None when it holds none); next(link) the one after it.
        std::uint32_t first(std::uint64_t cell) const;
        std::uint32_t box(std::uint32_t link) const { return links_[link].box; }
        std::uint32_t next(std::uint32_t link) const { return links_[link].next; }

    private:
        struct Slot {
            std::uint64_t cell = 0;
            std::uint32_t first = None, last = None;
        };
        struct Link {
            std::uint32_t box, next;
        };
        std::size_t slotOf(std::uint64_t cell) const;
        std::vector<Slot> slots_;   // a power of two of them, at most half in use
        std::vector<Link> links_;
        std::size_t used_ = 0;
    };
    CellLists cells_[2];
    std::vector<std::uint32_t> wide_[2];
    std::vector<std::uint8_t> stays_;       // of each placed box: 1 when its label stays over others
    // Of each placed box: Indexed when it is in the cells (or wide_), else the box of the cells it lies inside.
    static constexpr std::uint32_t Indexed = 0xffffffffu, Pending = 0xfffffffeu;
    std::vector<std::uint32_t> holder_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> held_;
    LabelBox extent_;                       // holds every placed box
    std::unordered_map<std::string, std::vector<std::size_t>> byKey_;
    // The left, right, top and bottom edges of the kept boxes in order, each with its box. They are ordered only
    // when a search needs them: the boxes from edgesUpTo_ on wait, so that the labels of a picture that find their
    // places where they are asked (most of them) cost no ordering.
    using Edge = std::pair<double, std::uint32_t>;
    using Edges = std::set<Edge, std::less<Edge>, EdgeNodes<Edge>>;
    mutable Edges edges_[4];
    mutable std::size_t edgesUpTo_ = 0;
    void orderEdges() const;
    // Rows and columns of the picture, cut into cells, each cell marked when a kept box that reaches into the row
    // covers the whole cell. A box of a label holds whole rows (columns); where their cells are marked it cannot
    // stand, and a run of unmarked cells shorter than the box cannot take it: a search starts past the cells that
    // cannot take the label, and a search of a full picture ends at once instead of passing every box on its line.
    std::vector<std::uint64_t> bands_[2];   // [0]: rows, cells along x; [1]: columns, cells along y
    std::size_t bandCount_[2] = {0, 0}, bandCells_[2] = {0, 0}, bandWords_[2] = {0, 0};
    // Rows and cells a small part of a middling box, so that a box that reaches a little way into a label still
    // counts against it; 0: no rows.
    double bandSize_[2] = {0, 0}, cellSize_[2] = {0, 0};
    // The rows are made once a label found no place: a picture whose labels all find theirs never pays for them.
    bool bandsWanted_ = false;
    void rebuildBands();
    void clearBands();
    void band(std::size_t box);
    // How far the box m must move at least along the way (x when alongX), towards larger coordinates (up) and
    // smaller (down), to stand free while its label's asked box a stays in the picture; infinity: no place that
    // way. False when the rows cannot tell.
    bool bandsReach(const LabelBox& m, const LabelBox& a, bool alongX, double& up, double& down) const;
    mutable std::vector<std::uint64_t> marked_;   // the rows a box holds, merged
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t visit_ = 0;
    // The work the searches may still do, and whether one is in hand (only a search is bounded). A fresh placer
    // starts with enough to place a few hundred labels without a bound.
    static constexpr double FirstWork = 1 << 18;
    mutable double work_ = FirstWork;
    bool searching_ = false;
    mutable std::uint64_t done_ = 0;
    mutable long looks_ = 0;                // what keeping a label may still look at
    Outcome last_;

    // What a search works with (nearestStep): the steps of a box of the label against the kept edges of one kind,
    // in their order, the steps held by placed boxes, and the search on each side. Kept between searches so that
    // their vectors are made once for a picture.
    struct Stream {
        const Edges* edges;
        double shift;   // the step is the edge plus this
        double edge;    // the label's side it is measured from, for a first guess of where to look
        std::uint64_t box, kind;
        Edges::const_iterator at;
        bool done;
    };
    struct Blocked {
        double lo, hi;   // the steps that overlap a placed box, both ends free
    };
    // The search on one side, kept between looks of growing reach so that a longer look goes on where the last
    // one stopped.
    struct Side {
        int dir = 1;
        std::vector<Stream> streams, foundAt;
        std::vector<Blocked> runs;   // the steps held by placed boxes within the window, merged and in order
        double window = 0, found = 0;
        double skip = 0;   // no free step nearer than this
        int growths = 0;
        bool have = false, over = false, foundKeyKnown = false;
        std::uint64_t foundKey = 0;
    };
    struct Scratch {
        std::vector<LabelBox> moved, boxes, asked;
        std::vector<Stream> streams;
        std::vector<Blocked> blocked;
        Side up, down;
    };
    mutable Scratch scratch_;
};

// The box a text covers when drawn with its top-left corner at p in a picture laid out in pixels (y down), in
// the surface's own measure: leading and trailing blanks print nothing and are left out. A font turned by 90
// degrees reads upwards from p.
LabelBox TextBox(const DrawSurface& surface, PointW p, std::string_view text, const SurfaceFont& font);

} // namespace drawing
