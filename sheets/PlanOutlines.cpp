/*
 * Finds the plan point nearest to a probe by passing three record files through one running
 * minimum. Lines are read first, then single points when vertices are wanted, then circles and
 * arcs, which the geometry object turns into point lists. Candidates end in take, which writes
 * straight into the caller's variables, so the best distance from one file is the bar for the
 * next.
 */
#include "sheets/PlanOutlines.h"

#include "BASEDLL/BaseCls.h"
#include "drawing/PictureFiles.h"
#include "platform/Files.h"
#include "platform/Record.h"
#include "state/Program.h"

#include <cmath>
#include <memory>

using basedll::BaseCls;
using basedll::PointList;

namespace sheets {

namespace {

// Holds references to the caller's outputs, so it must not outlive the call, and best must hold a
// limit before the first candidate.
struct Search {
    BaseCls* geo;
    float px, py;
    float& best;
    int mode;
    float &sx1, &sy1, &sx2, &sy2, &snapX, &snapY;

    void take(float x, float y, const float* seg = nullptr)
    {
        const float d = static_cast<float>(std::hypot(static_cast<double>(x) - px, static_cast<double>(y) - py));
        // At equal distance the earlier candidate stays, and a NaN distance is turned away. With
        // best at 5, a candidate at 5 is ignored; one at 4 wins and lowers best to 4.
        if (!(d < best)) return;
        best = d;
        snapX = x;
        snapY = y;
        if (seg) {
            sx1 = seg[0];
            sy1 = seg[1];
            sx2 = seg[2];
            sy2 = seg[3];
        }
    }
    // A point list p(1..n): its vertices (mode 2) or the feet within its segments (mode 3).
    void scan(const PointList& p, int n)
    {
        if (mode == 2) {
            for (int i = 1; i <= n; ++i) take(p(i, 1), p(i, 2));
            return;
        }
        // n points make n - 1 segments: a single point gives none, and the last point is not
        // joined to the first.
        for (int i = 1; i + 1 <= n; ++i) {
            float fx = 0, fy = 0;
            int16_t k0 = 0;
            geo->VertPointOnline(p(i, 1), p(i, 2), p(i + 1, 1), p(i + 1, 2), px, py, fx, fy, k0);
            if (k0 != 1) continue;
            const float seg[4] = {p(i, 1), p(i, 2), p(i + 1, 1), p(i + 1, 2)};
            take(fx, fy, seg);
        }
    }
};

} // namespace

void ReadPlanGeometry(const std::string& folder, float probeX, float probeY, float& bestDistance, int pickMode,
                      float& segX1, float& segY1, float& segX2, float& segY2, float& snapX, float& snapY)
{
    std::unique_ptr<BaseCls> own;
    BaseCls* geo = state::Program.Geometry.get();
    if (!geo) {
        own = basedll::CreateBaseCls();
        geo = own.get();
    }
    Search s{geo, probeX, probeY, bestDistance, pickMode, segX1, segY1, segX2, segY2, snapX, snapY};
    PointList pts(75);

    {
        int no = 0, len = 0;
        const long n = drawing::OpenImgLines(no, folder, len);
        platform::ScopedFile f(no);
        for (long r = 1; r <= n; ++r) {
            const platform::Record rec = platform::GetRecord(no, r);
            if (!rec.isLive()) continue;
            int count = rec.i16(11);
            if (count <= 0) continue;
            // The x block at 21 holds 70 floats before the y block at 301: x 70 sits at 21 + 4 *
            // 69 = 297, and an x 71 would read the first y.
            if (count > 70) count = 70;
            for (int i = 1; i <= count; ++i)
                pts.set(i, rec.f32(21 + 4 * static_cast<std::size_t>(i - 1)), rec.f32(301 + 4 * static_cast<std::size_t>(i - 1)));
            s.scan(pts, count);
        }
    }
    if (pickMode == 2) {
        int no = 0, len = 0;
        const long n = drawing::OpenImgPoints(no, folder, len);
        platform::ScopedFile f(no);
        for (long r = 1; r <= n; ++r) {
            const platform::Record rec = platform::GetRecord(no, r);
            if (rec.isLive()) s.take(rec.f32(21), rec.f32(25));
        }
    }
    {
        int no = 0, len = 0;
        const long n = drawing::OpenImgCircles(no, folder, len);
        platform::ScopedFile f(no);
        for (long r = 1; r <= n; ++r) {
            const platform::Record rec = platform::GetRecord(no, r);
            if (!rec.isLive()) continue;
            const int16_t kind = rec.i16(53);
            int16_t count = 0;
            PointList outline(75);
            if (kind == 3 || kind == 4) {
                const float cx = rec.f32(21), cy = rec.f32(25), radius = rec.f32(55);
                geo->SavCCIRCLE(cx, cy, radius, 0, basedll::Variant(), 0, outline, count);
                s.scan(outline, count);
                // The centre is offered in either pick mode and brings no segment, so the segment
                // ends keep their earlier values when it wins.
                s.take(cx, cy);
            } else if (kind == 5) {
                float x1 = rec.f32(29), y1 = rec.f32(41);
                geo->SavARC3P(x1, y1, rec.f32(33), rec.f32(45), rec.f32(37), rec.f32(49), 0, basedll::Variant(), 0,
                              outline, count);
                s.scan(outline, count);
            }
        }
    }
}

} // namespace sheets
