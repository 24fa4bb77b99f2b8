#pragma once
// What the footing drawers share: the marks along a stretch of paper; and, for the combined-footing and pile-cap
// drawers, the group and context they draw from, the row-bound line and text steps, the figures in the project's
// length mask, and the underlined title with its scale.
#include "BASEDLL/Formatting.h"
#include "details/DetailText.h"
#include "details/DevicePrimitives.h"
#include "details/FootingSection.h"
#include "drawing/AttributeRows.h"
#include "foundations/FootingGroups.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace details {

// No sheet is longer (cm of paper): a stored size beyond it draws no more marks than this holds.
constexpr double LongestPaper = 1000;

// The marks along a stretch of paper, one every `every`; none for a stretch that is not a number.
inline int MarksAlong(double length, double every)
{
    if (!(length > 0) || !std::isfinite(length)) return 0;
    return static_cast<int>(platform::RoundHalfEven(std::min(length, LongestPaper) / every));
}

struct FootingDrawer {
    using Points = std::vector<drawing::PointW>;

    FootingDrawer(const DetailContext& c, const FootingFile& f, SectionArgs& args)
        : file(f), a(args), g(f.group), ctx(c)
    {}

    const FootingFile& file;
    SectionArgs& a;
    foundations::FootingGroupRecord g;
    DetailContext ctx;

    float scale = 20;
    std::string mask;
    int16_t savedSlot = 1;
    bool rightToLeft = false;
    float X0 = 0, Y0 = 0;

    void lineRow(int16_t row) { SelectLineAttributes(ctx, row); }
    void line(const Points& pts)
    {
        DrawPolylineOnDevice(ctx.out(), pts, ctx.drawMode, ctx.pen, ctx.lineType, ctx.lineWidth);
    }
    // The plotter is commanded the context's pen with its line type as it stands (already the plotter's own).
    void sendPen()
    {
        SyncPlotState(ctx);
        ctx.out().commandPen(ctx.lineType, ctx.pen, ctx.lineWidth);
    }
    // Marks take row 40's pen, solid.
    void markPen()
    {
        SelectLineAttributes(ctx, drawing::AttrRow::FootingConcrete);
        ctx.lineType = 0;
        sendPen();
    }
    void text(const std::string& s, float x, float y, float angle, int16_t code, int16_t row)
    {
        PlaceDetailText(ctx, s, x, y, angle, code, row);
    }
    std::string figure(float v) const
    {
        std::string out;
        basedll::AppendNumberByMask(out, v, mask);
        return out;
    }
    // The label underlined in row 41, in the caller's font slot, and "1:" with the scale beside it (left of the
    // label when the detail reads right to left).
    void title()
    {
        const std::string label = platform::Trim(a.label);
        const float x = rightToLeft ? X0 + 1 : X0 - 1, y = a.originY - 0.6f;
        lineRow(drawing::AttrRow::FootingTitle);
        const float end = x + static_cast<float>(label.size()) * ctx.cell(drawing::AttrRow::FootingTitle, 8);
        line({{x, y - 0.2f}, {end, y - 0.2f}});
        ctx.fontSlot = savedSlot;
        text(label, x, y, 0, 1, drawing::AttrRow::FootingTitle);
        text("1:" + platform::NumText(scale), rightToLeft ? X0 - 1 : end + 1, y, 0, 1, drawing::AttrRow::FootingTitle);
        ctx.fontSlot = 1;
    }
};

} // namespace details
