#include "details/DetailContext.h"

#include "details/DetailText.h"


namespace details {

DetailContext DetailContext::On(const drawing::DrawContext& draw)
{
    DetailContext c;
    c.surface = draw.surface;
    c.table = draw.attributes;
    c.draw = draw;
    c.fontSlot = 1;
    c.labels = std::make_shared<DetailLabels>();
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
