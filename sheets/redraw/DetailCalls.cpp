#include "sheets/redraw/DetailCalls.h"

#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/FootingSection.h"
#include "details/MainRipSection.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

namespace sheets::locate {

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

template <class Args, class Draw>
void Section(drw::DrawSurface& surface, SectionCall& c, Draw draw)
{
    Args a = ArgsOf<Args>(c);
    draw(surface, a);
    Back(a, c);
}

} // namespace

int16_t ItemWhole(float stored)
{
    return std::isfinite(stored) && std::fabs(stored) <= 32767.0f ? rt::CIntClamped(stored) : int16_t(0);
}

int32_t ItemWholeNumber(float stored)
{
    // Beyond 2^31 no float is a whole int32; a mark that large is no mark.
    return std::isfinite(stored) && std::fabs(stored) < 2147483520.0f ? rt::CLngClamped(stored) : 0;
}

SectionCall SectionCallOf(const drw::SheetItem& item)
{
    const drw::SectionView placed(item);
    SectionCall c;
    c.x = placed.originX();
    c.y = placed.originY();
    c.slab = rt::Trim(item.name2);
    c.element = rt::Trim(item.name1);
    c.index = ItemWhole(placed.index());
    c.label = rt::Trim(item.name3);
    c.cut = placed.location();
    c.height = placed.outHeight();
    c.width = placed.outWidth();
    c.scale = placed.scale();
    c.fontSlot = item.fontSlot;
    return c;
}

GeneratorStandIns& StandInGenerators()
{
    static GeneratorStandIns standIns;
    return standIns;
}

// The call's point already lies the elevation's drop below the item's first point.
void GenerateBeamElevation(drw::DrawSurface& surface, ElevationCall& c)
{
    if (const auto& s = StandInGenerators().beamElevation) return s(surface, c);
    details::DrawBeamElevation(surface, c.x, c.y, c.slab, c.beam, c.scale, c.fontSlot);
}

void GenerateBeamSection(drw::DrawSurface& surface, SectionCall& c)
{
    if (const auto& s = StandInGenerators().beamSection) return s(surface, c);
    Section<details::SectionArgs>(surface, c, [](drw::DrawSurface& sf, details::SectionArgs& a) {
        details::DrawBeamSection(sf, a);
    });
}

void GenerateColumnSection(drw::DrawSurface& surface, SectionCall& c)
{
    if (const auto& s = StandInGenerators().columnSection) return s(surface, c);
    Section<details::ColumnSectionArgs>(surface, c, [](drw::DrawSurface& sf, details::ColumnSectionArgs& a) {
        details::DrawColumnSection(sf, a);
    });
}

void GenerateFootingSection(drw::DrawSurface& surface, SectionCall& c)
{
    if (const auto& s = StandInGenerators().footingSection) return s(surface, c);
    Section<details::SectionArgs>(surface, c, [](drw::DrawSurface& sf, details::SectionArgs& a) {
        details::DrawFootingSection(sf, a);
    });
}

void GenerateMainRibSection(drw::DrawSurface& surface, MainRibCall& c)
{
    if (const auto& s = StandInGenerators().mainRibSection) return s(surface, c);
    details::DrawMainRipSection(surface, c.x, c.y, c.slab, c.label, c.p1, c.p2, c.p3, c.fontSlot,
                                static_cast<int32_t>(std::lround(c.w1)), static_cast<int32_t>(std::lround(c.w2)),
                                static_cast<int32_t>(std::lround(c.w3)), c.w4);
}

} // namespace sheets::locate
