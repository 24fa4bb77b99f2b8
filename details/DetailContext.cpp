#include "details/DetailContext.h"

#include "details/DetailText.h"

#include <memory>
#include <vector>

namespace details {

namespace {

// The labels of drawings that are done, emptied, for the drawings after them: a sheet of thousands of details grows
// a placer's tables a few times rather than once for every detail. Each thread keeps its own; a few are enough for
// a drawing inside another.
constexpr std::size_t LabelsKept = 4;
struct SpareLabels {
    std::vector<std::unique_ptr<DetailLabels>> spare;
    ~SpareLabels();
};
thread_local bool spareGone = false;   // the thread's spares were destroyed as it ended
thread_local SpareLabels spares;
SpareLabels::~SpareLabels() { spareGone = true; }

void GiveBack(DetailLabels* labels)
{
    if (spareGone || spares.spare.size() >= LabelsKept) {
        delete labels;
        return;
    }
    labels->reset();
    spares.spare.emplace_back(labels);
}

std::shared_ptr<DetailLabels> FreshLabels()
{
    std::unique_ptr<DetailLabels> labels;
    if (!spareGone && !spares.spare.empty()) {
        labels = std::move(spares.spare.back());
        spares.spare.pop_back();
    } else {
        labels = std::make_unique<DetailLabels>();
    }
    return std::shared_ptr<DetailLabels>(labels.release(), GiveBack);
}

} // namespace

DetailContext DetailContext::On(const drawing::DrawContext& draw)
{
    DetailContext c;
    c.surface = draw.surface;
    c.table = draw.attributes;
    c.draw = draw;
    c.fontSlot = 1;
    c.labels = FreshLabels();
    return c;
}

DetailContext DetailContext::Inside(const DetailContext& outer, const drawing::DrawContext& draw)
{
    DetailContext c = On(draw);
    c.labels = outer.labels;
    return c;
}

float DetailContext::cell(int r, int column) const
{
    if (r < 1 || r > 50 || column < 0 || column > 9) return 0;
    return (*table)[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)];
}

MeasureScope::MeasureScope(const DetailContext& ctx) : box_(ctx.surface->measuredBox())
{
    if (box_) box_->reset();
}

void MeasureScope::measuredSize(float margin, float& height, float& width) const
{
    if (!box_ || box_->isEmpty()) {
        height = 0;
        width = 0;
        return;
    }
    height = box_->ymax - box_->ymin + margin;
    width = box_->xmax - box_->xmin + margin;
}

} // namespace details
