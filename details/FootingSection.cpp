#include "details/FootingSection.h"

#include "details/ColumnSection.h"
#include "details/DetailText.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/FontSlots.h"
#include "drawing/MeasuringSurface.h"
#include "sheets/records/SheetRecords.h"
#include "foundations/FootingGroups.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "shell/Openers.h"
#include "shell/Prompts.h"
#include "shell/SmallCalcs.h"

#include <algorithm>
#include <cmath>

using drawing::Extents;

namespace details {

namespace {
// The room kept clear round each text of a footing, as a part of its height: the plan's figures, the column's
// chains and the bar sketches stand close, and two figures that touch read as one.
constexpr float FootingTextClearance = 0.15f;
constexpr int StirrupNotStoredLine = 1659;   // GNRL

// A footing is measured in a context of its own, with text sizes and scale at factor 1 and, when none is set,
// the default font slot 1; the measuring surface sizes the ticks' room at 1 while it measures the footing and is
// handed back as it came, so the ticks and texts drawn after it keep their sizes.
class MeasuringValues {
public:
    explicit MeasuringValues(const drawing::DrawContext& draw, bool measuring)
        : own(draw), active_(measuring), tickSize_(draw.out().tickSizeFactor())
    {
        if (!active_) return;
        if (own.fontSlot == 0) own.fontSlot = 1;
        own.textSizeFactor = 1;
        own.drawScaleFactor = 1;
        own.out().setTickSizeFactor(1);
    }
    ~MeasuringValues()
    {
        if (active_) own.out().setTickSizeFactor(tickSize_);
    }
    MeasuringValues(const MeasuringValues&) = delete;
    MeasuringValues& operator=(const MeasuringValues&) = delete;

    drawing::DrawContext own;

private:
    bool active_;
    float tickSize_;
};
} // namespace

void DrawFootingColumn(const DetailContext& footingCtx, const SectionArgs& footing, int16_t link, float x, float y,
                       float cutPosition, float tieDetailDX, float tieDetailDY)
{
    const drawing::DrawContext& draw = footingCtx.draw;
    ColumnSectionArgs c;
    c.originX = x;
    c.originY = y;
    c.slabName = footing.slabName;
    c.index = link;
    c.label = footing.label;
    c.cutPosition = cutPosition;
    c.scale = footing.scale;
    c.fontSlot = footing.fontSlot;
    c.neckFlag = 1;
    c.tieDetailDX = tieDetailDX;
    c.tieDetailDY = tieDetailDY;
    // Measuring, the column measures itself on a box of its own (it starts its box afresh and reports its own
    // size); what it drew is part of the footing's detail, so the footing's box takes it in.
    Extents* footingBox = draw.out().measuredBox();
    if (!footingBox) return DrawColumnSection(DetailContext::Inside(footingCtx, draw), c);
    Extents own;
    drawing::MeasuringSurface apart(&own);
    apart.setTickSizeFactor(draw.out().tickSizeFactor());
    DrawColumnSection(DetailContext::Inside(footingCtx, draw.on(apart)), c);
    if (!own.isEmpty()) {
        footingBox->extend(own.xmin, own.ymin);
        footingBox->extend(own.xmax, own.ymax);
    }
}

namespace {

// The group a names read from the project's FootsGRP.Dat into file.group, with the file open until guard closes
// it; scale 0 becomes 20. False for a group that cannot be read.
bool OpenFootingGroup(const std::string& project, SectionArgs& a, FootingFile& file, platform::ScopedFile& guard)
{
    if (platform::Trim(a.slabName).empty() || platform::Trim(a.elementName).empty()) return false;
    if (shell::FindSlabNo(a.slabName) == 0) return false;
    // The record must be one of the file's: a number beyond it would read a zero record as a group (and a
    // missing file is not made here).
    const int count = foundations::FootingGroupCount(project);
    if (a.index < 1 || a.index > count) return false;
    if (!shell::OpenFootingGroupsFile(file.fileNo, project, file.recordLength, file.recordCount)) return false;
    guard.reset(file.fileNo);
    if (file.recordCount <= 0 || a.index > file.recordCount) return false;
    file.group = foundations::FootingGroupRecord::decode(platform::GetRecord(file.fileNo, a.index));
    if (a.scale == 0) a.scale = 20;
    file.kind = file.group.FootingType;
    return true;
}

} // namespace

bool StoreFootingSectionRecords(SectionArgs a)
{
    // The open project's values, as the blank context of the layout takes them.
    const std::string project = drawing::DrawContext{}.project.folder;
    // A number that names no group has nothing to store, nor does its drawing draw anything.
    if (a.index < 1 || a.index > foundations::FootingGroupCount(project)) return true;
    FootingFile file;
    platform::ScopedFile guard;
    bool stored = false;
    try {
        // Only a pile cap records anything.
        stored = OpenFootingGroup(project, a, file, guard) && (file.kind != 3 || StorePileCapStirrup(file, a));
    } catch (const platform::RuntimeError&) {
        stored = false;
    }
    if (!stored)
        platform::TellUser(platform::Trim(shell::PromptLine("GNRL", StirrupNotStoredLine)) + " " +
                           platform::ResolvePath(platform::JoinPath(project, "FootsGRP.Dat")));
    return stored;
}

void DrawFootingSection(const drawing::DrawContext& draw, SectionArgs& a)
{
    DetailContext ctx = DetailContext::On(draw);
    if (ctx.measuring()) {
        if (!(a.originX > 0)) a.originX = 5;
        if (!(a.originY > 0)) a.originY = 5;
    }
    const MeasuringValues values(draw, ctx.measuring());
    drawing::DrawSurface& surface = draw.out();
    MeasureScope measure(ctx);
    // A detail that cannot be drawn measures nothing: a box of 0 x 0, not the empty box's huge size.
    auto nothing = [&] {
        if (ctx.measuring()) {
            a.outHeight = 0;
            a.outWidth = 0;
        }
    };
    FootingFile file;
    platform::ScopedFile guard;
    if (!OpenFootingGroup(draw.project.folder, a, file, guard)) return nothing();
    if (a.fontSlot == 0) a.fontSlot = values.own.fontSlot;
    if (ctx.labels) ctx.labels->keepClear(FootingTextClearance);
    switch (file.kind) {
    case 1: DrawIsolatedFootingSection(DetailContext::Inside(ctx, values.own), file, a); break;
    case 2: DrawCombinedFootingSection(DetailContext::Inside(ctx, values.own), file, a); break;
    case 3: DrawPileCapSection(DetailContext::Inside(ctx, values.own), file, a); break;
    default: break;
    }
    guard.close();
    if (const Extents* box = surface.measuredBox()) {
        if (box->isEmpty()) return nothing();
        a.outWidth = std::fabs(box->xmax - box->xmin) + 5;
        a.outHeight = std::fabs(box->ymax - box->ymin) + 3.5f;
    }
}


bool SaveDrawnFootingBar(int16_t fileNo, int16_t recordNo, int16_t count,
                         const std::vector<std::array<float, 2>>& points, const std::vector<int16_t>& codes,
                         const std::vector<std::array<float, 2>>& pairs, float scale, float length)
{
    if (recordNo < 1 || recordNo > platform::RecordCount(fileNo)) return false;
    // The record holds 50 points and codes and 20 label pairs.
    if (count < 0 || count > 50) return false;
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t nPairs = n < 20 ? n : 20;
    if (points.size() < n || codes.size() < n || pairs.size() < nPairs) return false;

    platform::Record rec = platform::GetRecord(fileNo, recordNo);
    foundations::FootingGroupRecord g = foundations::FootingGroupRecord::decode(rec);
    if (length < 0) {
        float sum = 0;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float dx = (points[i][0] - points[i + 1][0]) * scale;
            const float dy = (points[i][1] - points[i + 1][1]) * scale;
            sum += std::sqrt(dx * dx + dy * dy);
        }
        length = n > 0 ? shell::RoundUpToStep(1.0f, sum) : 0.0f;
    }
    g.TieLength = length;
    g.TieShapePointCount = count;
    for (std::size_t i = 0; i < n; ++i) {
        g.TieShapePoints[i] = points[i];
        g.TieShapeCodes[i] = codes[i];
        if (i < nPairs) g.TieShapeLabels[i] = pairs[i];
    }
    // Only the drawn bar's fields are written into the record as read, so no other byte (a text with zero bytes,
    // say) is rewritten.
    g.encodeTieShape(rec, n);
    platform::PutRecord(fileNo, recordNo, rec);
    return true;
}

} // namespace details
