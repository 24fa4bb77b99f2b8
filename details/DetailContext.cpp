#include "details/DetailContext.h"

#include "sheets/EditorState.h"

namespace details {

DetailContext DetailContext::Current()
{
    DetailContext c;
    c.target = DrawingTarget;
    c.purpose = DetailDrawContext;
    c.textWidth = sheets::GeneralTextSizes[2];
    c.textHeight = sheets::GeneralTextSizes[1];
    c.fontSlot = 1;
    return c;
}

MeasureScope::MeasureScope(const DetailContext& ctx)
{
    if (ctx.target == 0) {
        RecordExtents = 1;
        DrawnExtents.reset();
    }
}

MeasureScope::~MeasureScope() { RecordExtents = 0; }

void MeasureScope::measuredSize(float margin, float& height, float& width) const
{
    if (DrawnExtents.isEmpty()) {
        height = 0;
        width = 0;
        return;
    }
    height = DrawnExtents.ymax - DrawnExtents.ymin + margin;
    width = DrawnExtents.xmax - DrawnExtents.xmin + margin;
}

} // namespace details
