#include "details/LocatedItems.h"

#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/DevicePrimitives.h"
#include "details/FootingSection.h"
#include "details/MainRibSection.h"
#include "drawing/AttributeRows.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace details {

namespace {

template <class Args>
Args ArgsOf(const SectionCall& c)
{
    Args a;
    a.originX = c.x;
    a.originY = c.y;
    a.slabName = c.slab;
    a.elementName = c.element;
    a.index = c.index;
    a.label = c.label;
    a.cutPosition = c.cut;
    a.outHeight = c.height;
    a.outWidth = c.width;
    a.scale = c.scale;
    a.fontSlot = c.fontSlot;
    return a;
}

template <class Args>
void Back(const Args& a, SectionCall& c)
{
    c.slab = a.slabName;
    c.element = a.elementName;
    c.index = a.index;
    c.label = a.label;
    c.cut = a.cutPosition;
    c.height = a.outHeight;
    c.width = a.outWidth;
    c.scale = a.scale;
    c.fontSlot = a.fontSlot;
}

} // namespace

int16_t ItemWhole(float stored)
{
    return std::isfinite(stored) && std::fabs(stored) <= 32767.0f ? platform::CIntClamped(stored) : int16_t(0);
}

int32_t ItemWholeNumber(float stored)
{
    // Beyond 2^31 no float is a whole int32; a mark that large is no mark.
    return std::isfinite(stored) && std::fabs(stored) < 2147483520.0f ? platform::CLngClamped(stored) : 0;
}

const std::vector<LocatedKind>& LocatedKinds()
{
    using R = OutlinePenRule;
    // Elevations map all their points, main-rib sections five, the other sections ten: the plot device keeps no
    // more for them.
    static const std::vector<LocatedKind> kinds{
        {sheets::records::KindBeamElevation, drawing::AttrRow::ElevationOutline, drawing::AttrRow::BeamElevations, R::ItemFirst, true,
         sheets::records::MaxItemPoints, false},
        {sheets::records::KindBeamSection, drawing::AttrRow::SectionOutline, drawing::AttrRow::SectionConcrete, R::ItemFirst, false, 10, true},
        {sheets::records::KindMainRibSection, drawing::AttrRow::SectionOutline, drawing::AttrRow::SectionConcrete, R::ItemFirst, false, 5, true},
        {sheets::records::KindColumnSection, drawing::AttrRow::ColumnOutline, drawing::AttrRow::ColumnConcrete, R::ItemFirst, false, 10, true},
        {sheets::records::KindFootingSection, drawing::AttrRow::FootingOutline, drawing::AttrRow::FootingConcrete, R::CallerOnly, false, 10, true},
        {sheets::records::KindNeckSection, drawing::AttrRow::ColumnOutline, drawing::AttrRow::ColumnConcrete, R::ItemFirst, false, 10, true},
    };
    return kinds;
}

const LocatedKind* LocatedKindOf(int16_t kind)
{
    for (const LocatedKind& k : LocatedKinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

ElevationCall ElevationCallOf(const sheets::records::SheetItemRecord& item)
{
    const sheets::records::ElevationView placed(item);
    return {placed.originX(), placed.originY() - ElevationOffsetY, platform::Trim(item.name2), platform::Trim(item.name1),
            placed.scale(), item.fontSlot};
}

SectionCall SectionCallOf(const sheets::records::SheetItemRecord& item)
{
    const sheets::records::SectionView placed(item);
    SectionCall c;
    c.x = placed.originX();
    c.y = placed.originY();
    c.slab = platform::Trim(item.name2);
    c.element = platform::Trim(item.name1);
    c.index = ItemWhole(placed.index());
    c.label = platform::Trim(item.name3);
    c.cut = placed.location();
    c.height = placed.outHeight();
    c.width = placed.outWidth();
    c.scale = placed.scale();
    c.fontSlot = item.fontSlot;
    c.neckFlag = placed.neck() ? 1 : 0;
    return c;
}

MainRibCall MainRibCallOf(const sheets::records::SheetItemRecord& item)
{
    const sheets::records::MainRibView placed(item);
    MainRibCall c;
    c.x = placed.originX();
    c.y = placed.originY();
    c.slab = platform::Trim(item.name2);
    c.label = platform::Trim(item.name3);
    c.p1 = placed.outHeight();
    c.p2 = placed.outWidth();
    c.p3 = placed.scale();
    c.fontSlot = item.fontSlot;
    c.w1 = placed.ribBar(1);
    c.w2 = placed.ribBar(2);
    c.w3 = placed.ribBar(3);
    c.w4 = ItemWholeNumber(placed.mesh());
    return c;
}

LocatedCall LocatedCallOf(const sheets::records::SheetItemRecord& item)
{
    LocatedCall c;
    c.kind = item.kind;
    switch (item.kind) {
    case sheets::records::KindBeamElevation: c.elevation = ElevationCallOf(item); break;
    case sheets::records::KindMainRibSection: c.mainRib = MainRibCallOf(item); break;
    case sheets::records::KindBeamSection:
    case sheets::records::KindColumnSection:
    case sheets::records::KindNeckSection:
    case sheets::records::KindFootingSection: c.section = SectionCallOf(item); break;
    default: break;
    }
    return c;
}

void DrawElevationCall(const drawing::DrawContext& draw, ElevationCall& c)
{
    DrawBeamElevation(draw, c.x, c.y, c.slab, c.beam, c.scale, c.fontSlot);
}

void PlotElevationCall(const drawing::DrawContext& draw, ElevationCall& c)
{
    DrawBeamElevationPlot(draw, c.x, c.y, c.slab, c.beam, c.fontSlot);
}

void DrawBeamSectionCall(const drawing::DrawContext& draw, SectionCall& c)
{
    SectionArgs a = ArgsOf<SectionArgs>(c);
    DrawBeamSection(draw, a);
    Back(a, c);
}

void DrawColumnSectionCall(const drawing::DrawContext& draw, SectionCall& c)
{
    ColumnSectionArgs a = ArgsOf<ColumnSectionArgs>(c);
    a.neckFlag = c.neckFlag;
    DrawColumnSection(draw, a);
    Back(a, c);
}

void DrawFootingSectionCall(const drawing::DrawContext& draw, SectionCall& c)
{
    SectionArgs a = ArgsOf<SectionArgs>(c);
    DrawFootingSection(draw, a);
    Back(a, c);
}

void DrawMainRibCall(const drawing::DrawContext& draw, MainRibCall& c)
{
    DrawMainRipSection(draw, c.x, c.y, c.slab, c.label, c.p1, c.p2, c.p3, c.fontSlot, ItemWholeNumber(c.w1),
                       ItemWholeNumber(c.w2), ItemWholeNumber(c.w3), c.w4);
}

bool StoreBeamSectionCall(const SectionCall& c, PlacedSectionRecords what)
{
    return StoreBeamSectionRecords(ArgsOf<SectionArgs>(c), what);
}

void StoreFootingSectionCall(const SectionCall& c) { StoreFootingSectionRecords(ArgsOf<SectionArgs>(c)); }

void StoreMainRibCall(const MainRibCall& c) { StoreMainRibSectionBars(c.slab, c.x, c.y, c.p3, ItemWholeNumber(c.w3)); }

void DrawLocatedOutline(drawing::DrawSurface& surface, const sheets::records::SheetItemRecord& item, int limit, int32_t pen,
                        int16_t lineType, float width)
{
    const int n = std::min({static_cast<int>(item.pointCount), limit, sheets::records::MaxItemPoints});
    std::vector<drawing::PointW> pts;
    for (int i = 1; i <= n; ++i) pts.push_back({item.x[i], item.y[i]});
    DrawPolylineOnDevice(surface, pts, 0, pen, lineType, width);
}

} // namespace details
