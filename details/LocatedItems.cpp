#include "details/LocatedItems.h"

#include "details/BeamElevation.h"
#include "details/BeamSection.h"
#include "details/ColumnSection.h"
#include "details/DevicePrimitives.h"
#include "details/FootingSection.h"
#include "details/MainRibSection.h"
#include "drawing/AttributeRows.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Openers.h"
#include "structure/BeamStructures.h"
#include "structure/ElementLists.h"

#include <algorithm>
#include <cmath>

namespace details {

int16_t ItemWhole(float stored)
{
    return std::isfinite(stored) && std::fabs(stored) <= 32767.0f ? platform::CIntClamped(stored) : int16_t(0);
}

int32_t ItemWholeNumber(float stored)
{
    // Beyond 2^31 no float is a whole int32; a mark that large is no mark.
    return std::isfinite(stored) && std::fabs(stored) < 2147483520.0f ? platform::CLngClamped(stored) : 0;
}

namespace {

// Each kind's part of the table: its reading, its drawing and its store step on the kind's call.
using Item = sheets::records::SheetItemRecord;
using Context = drawing::DrawContext;

void ReadElevation(const Item& item, LocatedCall& c) { c.elevation = ElevationCallOf(item); }
void ReadSection(const Item& item, LocatedCall& c) { c.section = SectionCallOf(item); }
void ReadColumn(const Item& item, LocatedCall& c) { c.column = ColumnCallOf(item); }
void ReadMainRib(const Item& item, LocatedCall& c) { c.mainRib = MainRibCallOf(item); }

void ElevationOnScreen(const Context& draw, LocatedCall& c) { DrawBeamElevation(draw, c.elevation); }
void ElevationOnPlot(const Context& draw, LocatedCall& c) { DrawBeamElevationPlot(draw, c.elevation); }
void BeamSection(const Context& draw, LocatedCall& c) { DrawBeamSection(draw, c.section); }
void MainRib(const Context& draw, LocatedCall& c) { DrawMainRipSection(draw, c.mainRib); }
void Column(const Context& draw, LocatedCall& c) { DrawColumnSection(draw, c.column); }
void Footing(const Context& draw, LocatedCall& c) { DrawFootingSection(draw, c.section); }

bool StoreMeshRow(const LocatedCall& c) { return StoreBeamSectionRecords(c.section, PlacedSectionRecords::MeshRow); }

// An elevation placed stores each span's section as a sheet would show it, laid out at the elevation's placing
// point (ElevationOffsetY above its reference point) at the sections' default scale: the stirrups in the beam's
// bar file and a rib's mesh row. The first span that cannot be stored ends it, told by its step: the spans after
// it go to the same files, which would be told again.
bool StoreElevationSections(const LocatedCall& c)
{
    const ElevationCall& e = c.elevation;
    std::string slab = platform::Trim(e.slab), beam = platform::Trim(e.beam);
    if (!platform::IsUsableName(beam, 20)) return true;   // never made into a file name; nothing to store
    int16_t recordNo = 0;
    structure::FindBeamIndex(slab, beam, recordNo);
    const int16_t slabNo = recordNo > 0 ? shell::FindSlabNo(slab) : int16_t(0);
    structure::BeamRecord rec;
    // The open project's folder, as a store step's blank context takes it.
    if (slabNo <= 0 || !structure::ReadStructure(Context{}.project.folder, slabNo, recordNo, rec)) return true;
    for (int i = 1; i <= rec.spanCount(); ++i) {
        SectionArgs a;
        a.originX = e.x;
        a.originY = e.y + ElevationOffsetY;
        a.slabName = slab;
        a.elementName = beam;
        a.index = static_cast<int16_t>(i);
        a.outHeight = 10;
        a.outWidth = 10;
        a.scale = 20;
        a.fontSlot = e.fontSlot;
        if (!StoreBeamSectionRecords(a, PlacedSectionRecords::StirrupsAndMeshRow)) return false;
    }
    return true;
}

bool StoreRibStirrup(const LocatedCall& c) { return StoreMainRibSectionBars(c.mainRib); }
bool StorePileStirrup(const LocatedCall& c) { return StoreFootingSectionRecords(c.section); }

} // namespace

const std::vector<LocatedKind>& LocatedKinds()
{
    using R = OutlinePenRule;
    namespace records = sheets::records;
    namespace row = drawing::AttrRow;
    // Elevations map all their points, main-rib sections five, the other sections ten: the plot device keeps no
    // more for them. A column neck is drawn by the column section in its neck form, like the neck a footing
    // draws.
    static const std::vector<LocatedKind> kinds{
        {records::KindBeamElevation, row::ElevationOutline, row::BeamElevations, R::ItemFirst, true, records::MaxItemPoints,
         false, &ReadElevation, &ElevationOnScreen, &ElevationOnPlot, &StoreElevationSections},
        {records::KindBeamSection, row::SectionOutline, row::SectionConcrete, R::ItemFirst, false, 10, true, &ReadSection,
         &BeamSection, &BeamSection, &StoreMeshRow},
        {records::KindMainRibSection, row::SectionOutline, row::SectionConcrete, R::ItemFirst, false, 5, true, &ReadMainRib,
         &MainRib, &MainRib, &StoreRibStirrup},
        {records::KindColumnSection, row::ColumnOutline, row::ColumnConcrete, R::ItemFirst, false, 10, true, &ReadColumn,
         &Column, &Column, nullptr},
        {records::KindFootingSection, row::FootingOutline, row::FootingConcrete, R::CallerOnly, false, 10, true,
         &ReadSection, &Footing, &Footing, &StorePileStirrup},
        {records::KindNeckSection, row::ColumnOutline, row::ColumnConcrete, R::ItemFirst, false, 10, true, &ReadColumn,
         &Column, &Column, nullptr},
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

SectionArgs SectionCallOf(const sheets::records::SheetItemRecord& item)
{
    const sheets::records::SectionView placed(item);
    SectionArgs c;
    c.originX = placed.originX();
    c.originY = placed.originY();
    c.slabName = platform::Trim(item.name2);
    c.elementName = platform::Trim(item.name1);
    c.index = ItemWhole(placed.index());
    c.label = platform::Trim(item.name3);
    c.cutPosition = placed.location();
    c.outHeight = placed.outHeight();
    c.outWidth = placed.outWidth();
    c.scale = placed.scale();
    c.fontSlot = item.fontSlot;
    return c;
}

ColumnSectionArgs ColumnCallOf(const sheets::records::SheetItemRecord& item)
{
    ColumnSectionArgs c;
    static_cast<SectionArgs&>(c) = SectionCallOf(item);
    c.neckFlag = sheets::records::SectionView(item).neck() ? 1 : 0;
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
    c.height = placed.outHeight();
    c.width = placed.outWidth();
    c.scale = placed.scale();
    c.fontSlot = item.fontSlot;
    c.topBarMark = ItemWholeNumber(placed.ribBar(1));
    c.bottomBarMark = ItemWholeNumber(placed.ribBar(2));
    c.stirrupMark = ItemWholeNumber(placed.ribBar(3));
    c.meshMark = ItemWholeNumber(placed.mesh());
    return c;
}

LocatedCall LocatedCallOf(const sheets::records::SheetItemRecord& item)
{
    LocatedCall c;
    c.kind = item.kind;
    if (const LocatedKind* k = LocatedKindOf(item.kind)) k->read(item, c);
    return c;
}

const SectionArgs* SectionOf(const LocatedCall& c)
{
    switch (c.kind) {
    case sheets::records::KindBeamSection:
    case sheets::records::KindFootingSection: return &c.section;
    case sheets::records::KindColumnSection:
    case sheets::records::KindNeckSection: return &c.column;
    default: return nullptr;
    }
}

SectionArgs* SectionOf(LocatedCall& c) { return const_cast<SectionArgs*>(SectionOf(static_cast<const LocatedCall&>(c))); }

void DrawLocatedOutline(drawing::DrawSurface& surface, const sheets::records::SheetItemRecord& item, int limit, int32_t pen,
                        int16_t lineType, float width)
{
    const int n = std::min({static_cast<int>(item.pointCount), limit, sheets::records::MaxItemPoints});
    std::vector<drawing::PointW> pts;
    for (int i = 1; i <= n; ++i) pts.push_back({item.x[i], item.y[i]});
    DrawPolylineOnDevice(surface, pts, 0, pen, lineType, width);
}

} // namespace details
