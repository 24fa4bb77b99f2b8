/*
 * Turns image geometry into sheet item records and back into point lists, and searches those lists
 * for the point nearest a query. The Store functions share one path: Prepare fills the global
 * buffer SheetItem, the function adds its geometry, and Finish writes the buffer to the file.
 * Reading goes the other way, from a record through ItemPoints or ItemOutline to the search.
 * Because the buffer is shared, a read between Prepare and Finish would destroy the item being
 * built.
 */
#include "sheets/ImageItems.h"

#include "BASEDLL/BaseCls.h"

#include <algorithm>
#include <cmath>

using basedll::BaseCls;

namespace sheets {

bool ThreePointArc(BaseCls& geo, float x1, float y1, float x2, float y2, float x3, float y3, ArcValues& arc)
{
    if ((x1 == x2 && y1 == y2) || (x2 == x3 && y2 == y3)) return false;
    float cx = 0, cy = 0, a1 = 0, a2 = 0, a3 = 0;
    int16_t dir = 0;
    const float r = geo.RADCEN(x1, y1, x2, y2, x3, y3, cx, cy, a1, a2, a3, dir);
    // Written as a negation so that a radius that is not a number is refused along with zero and
    // negative ones.
    if (!(r > 0)) return false;
    // The plain difference fails when the arc passes the zero angle. With a1 = 350, a3 = 20 and
    // dir = 1 it is -330, whose sign disagrees with dir, so it becomes (360 - 330) * 1 = 30.
    double sweep = static_cast<double>(a3) - a1;
    if (sweep * dir < 0) sweep = (360 - std::fabs(sweep)) * dir;
    arc.x[0] = x1;
    arc.y[0] = y1;
    arc.x[1] = x2;
    arc.y[1] = y2;
    arc.x[2] = x3;
    arc.y[2] = y3;
    arc.radius = r;
    arc.angle1 = a1;
    arc.angle2 = a2;
    arc.sweep = static_cast<float>(sweep);
    arc.cx = cx;
    arc.cy = cy;
    return true;
}

namespace {

// Returns a reference to the global buffer, with only the style and sub-kind set. A target below 2
// counts as a new item. An overwrite does not set the kind, so the target must already be an image
// item.
sheets::records::SheetItemRecord& Prepare(records::SheetItemFile& file, long target, int16_t subKind, const ImageStyle& style)
{
    if (target >= 2) {
        // The old record is loaded first, so fields that the caller does not set keep their stored
        // values.
        file.read(target);
    } else {
        // A new item starts from an empty buffer, so nothing of an item read before is carried into it.
        records::NewSheetItem();
        records::SheetItem.kind = sheets::records::KindImage;
    }
    records::SheetItem.flag = '1';
    records::SheetItem.subtype = subKind;
    records::SheetItem.pen = style.pen;
    records::SheetItem.lineType = style.lineType;
    records::SheetItem.width = style.width;
    return records::SheetItem;
}

// Must get the same target as Prepare, or the buffer of one record would be written over another.
long Finish(records::SheetItemFile& file, long target)
{
    if (target >= 2) {
        file.write(target);
        return target;
    }
    return file.append();
}

} // namespace

long StorePolyline(records::SheetItemFile& file, const ImagePoints& pts, const ImageStyle& style, long target)
{
    if (pts.size() < 2) return 0;
    sheets::records::SheetItemRecord& it = Prepare(file, target, 1, style);
    // Points past the limit are dropped without a message: a list of 75 stores its first 70.
    const int n = static_cast<int>(std::min<std::size_t>(pts.size(), MaxPolylinePoints));
    it.pointCount = static_cast<int16_t>(n);
    // The record's arrays are used from index 1, the list from 0.
    for (int i = 1; i <= n; ++i) {
        it.x[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(i - 1)].x;
        it.y[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(i - 1)].y;
    }
    return Finish(file, target);
}

long StoreCircle(records::SheetItemFile& file, int16_t subKind, float cx, float cy, float radius, const ImageStyle& style,
                 long target)
{
    sheets::records::SheetItemRecord& it = Prepare(file, target, subKind, style);
    it.x[1] = radius;
    it.x[2] = cx;
    it.y[2] = cy;
    return Finish(file, target);
}

long StoreArc(records::SheetItemFile& file, const ArcValues& a, const ImageStyle& style, long target)
{
    sheets::records::SheetItemRecord& it = Prepare(file, target, 5, style);
    for (int i = 0; i < 3; ++i) {
        it.x[static_cast<std::size_t>(i + 1)] = a.x[i];
        it.y[static_cast<std::size_t>(i + 1)] = a.y[i];
    }
    it.x[4] = a.radius;
    it.y[4] = a.angle1;
    it.x[5] = a.angle2;
    it.y[5] = a.sweep;
    it.x[6] = a.cx;
    it.y[6] = a.cy;
    return Finish(file, target);
}

long StorePoint(records::SheetItemFile& file, float x, float y, const ImageStyle& style, long target)
{
    sheets::records::SheetItemRecord& it = Prepare(file, target, 6, style);
    it.x[1] = x;
    it.y[1] = y;
    return Finish(file, target);
}

ImagePoints ItemOutline(BaseCls& geo, const sheets::records::SheetItemRecord& it)
{
    ImagePoints out;
    basedll::PointList list(80);
    int16_t n = 0;
    try {
        if (it.subtype == 3 || it.subtype == 4) {
            geo.SavCCIRCLE(it.x[2], it.y[2], it.x[1], 0, basedll::Variant(), 0, list, n);
        } else if (it.subtype == 5) {
            float x1 = it.x[1], y1 = it.y[1];
            geo.SavARC3P(x1, y1, it.x[2], it.y[2], it.x[3], it.y[3], 0, basedll::Variant(), 0, list, n);
        }
    } catch (const platform::RuntimeError&) {
        // An arc whose stored points give more chords than the list holds is no outline.
        n = 0;
    }
    for (int i = 1; i <= n; ++i) out.push_back({list(i, 1), list(i, 2)});
    return out;
}

ImagePoints ItemPoints(BaseCls& geo, const sheets::records::SheetItemRecord& it)
{
    ImagePoints out;
    switch (it.subtype) {
    case 1:
    case 2: {
        // The count comes from the file, so it is bounded before it serves as an index: -3 gives
        // no points and 100 gives 70.
        const int n = std::min<int>(std::max<int>(it.pointCount, 0), MaxPolylinePoints);
        for (int i = 1; i <= n; ++i) out.push_back({it.x[static_cast<std::size_t>(i)], it.y[static_cast<std::size_t>(i)]});
        break;
    }
    case 6:
        out.push_back({it.x[1], it.y[1]});
        out.push_back({it.x[1], it.y[1]});
        break;
    case 3:
    case 4:
    case 5: out = ItemOutline(geo, it); break;
    default: break;
    }
    return out;
}

namespace {

// Carries the best candidate through the passes of one search. Each pass offers its points through
// scan or take, and best shrinks with every success, so later passes must beat earlier ones.
struct Best {
    BaseCls& geo;
    float qx, qy;
    int mode;
    float best;
    NearestImage r;

    void take(float x, float y, int pass, long record, const float* seg = nullptr)
    {
        const float d = static_cast<float>(std::hypot(static_cast<double>(x) - qx, static_cast<double>(y) - qy));
        // Equal distances lose here, which makes the order of the passes the tie-break; a distance
        // that is not a number is refused as well.
        if (!(d < best)) return;
        best = d;
        r.x = x;
        r.y = y;
        r.distance = d;
        r.pass = pass;
        r.record = record;
        if (seg)
            for (int i = 0; i < 4; ++i) r.seg[i] = seg[i];
    }
    void scan(const ImagePoints& p, int pass, long record)
    {
        if (mode == 2) {
            for (const PolygonPoint& v : p) take(v.x, v.y, pass, record);
            return;
        }
        // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty list from
        // wrapping round to a huge bound.
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            float fx = 0, fy = 0;
            int16_t k0 = 0;
            geo.VertPointOnline(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, qx, qy, fx, fy, k0);
            if (k0 != 1) continue;
            const float seg[4] = {p[i].x, p[i].y, p[i + 1].x, p[i + 1].y};
            take(fx, fy, pass, record, seg);
        }
    }
};

} // namespace

// Reads the whole file through the global buffer, so afterwards SheetItem no longer holds what the
// caller had in it. Read the found record again before using or changing it.
NearestImage FindNearestImagePoint(records::SheetItemFile& file, BaseCls& geo, float qx, float qy, int mode,
                                   float bestDistance, const ImagePoints* drawing)
{
    Best b{geo, qx, qy, mode, bestDistance, {}};
    // Preset to the query point, so a caller that snaps to the result keeps its own point when
    // nothing is found.
    b.r.x = qx;
    b.r.y = qy;
    if (mode != 2 && mode != 3) return b.r;
    // The items are copied because each read overwrites the one global buffer, while the passes
    // below need them all.
    std::vector<std::pair<long, sheets::records::SheetItemRecord>> items;
    const long n = file.recordCount();
    for (long rec = 2; rec <= n; ++rec) {
        file.read(rec);
        if (records::SheetItem.isLive() && records::SheetItem.kind == sheets::records::KindImage) items.emplace_back(rec, records::SheetItem);
    }
    for (const auto& [rec, it] : items)
        if ((it.subtype == 1 || it.subtype == 2) && it.pointCount != 0) b.scan(ItemPoints(geo, it), 1, rec);
    if (drawing && drawing->size() >= 2) b.scan(*drawing, 1, 0);
    if (mode == 2)
        for (const auto& [rec, it] : items)
            if (it.subtype == 6) b.take(it.x[1], it.y[1], 2, rec);
    for (const auto& [rec, it] : items) {
        if (it.subtype < 3 || it.subtype > 5) continue;
        b.scan(ItemOutline(geo, it), 3, rec);
        // In an arc record X(2), Y(2) is the middle point and not a centre, so arcs are left out
        // here.
        if (it.subtype != 5) b.take(it.x[2], it.y[2], 3, rec);
    }
    return b.r;
}

} // namespace sheets
