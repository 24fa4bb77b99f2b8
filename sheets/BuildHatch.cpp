#include "sheets/BuildHatch.h"

#include "BASEDLL/BaseCls.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "state/Program.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace sheets {

namespace {

constexpr double Pi = 3.14159265359;
// Distance from every edge beyond which a dot between a scanline's crossings is inside without a test: well
// above the inside test's own slack (its tenths rounding of the crossing distances).
constexpr double InsideMargin = 0.25;

// Sine and cosine of an angle in degrees; exact at multiples of 90, where the rounded value of pi would leave
// a residue of 1e-13 that moves the scan's far end by as much and can lose or double the last line.
void SinCosDeg(double deg, double& s, double& c)
{
    if (std::fmod(deg, 90.0) == 0.0) {
        const long long q = (static_cast<long long>(deg / 90.0) % 4 + 4) % 4;
        static constexpr double S[4] = {0, 1, 0, -1}, C[4] = {1, 0, -1, 0};
        s = S[q];
        c = C[q];
        return;
    }
    const double r = deg * Pi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

double SlopeDeg(double deg)
{
    if (deg == 180.0 || deg == 360.0 || deg == 0.0) return 0.0;
    return std::tan(deg * Pi / 180.0);
}

struct Rotated {
    std::vector<double> u, v;
    double vmin = 9.999999E37, vmax = -9.999999999E37;
};

Rotated Rotate(const std::vector<HatchPoint>& pts, int n, double s, double c)
{
    Rotated r;
    r.u.resize(static_cast<std::size_t>(n) + 1);
    r.v.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n - 1; ++i) {
        const double x = pts[static_cast<std::size_t>(i)].x, y = pts[static_cast<std::size_t>(i)].y;
        r.u[static_cast<std::size_t>(i)] = x * c + y * s;
        r.v[static_cast<std::size_t>(i)] = -x * s + y * c;
        r.vmin = std::min(r.vmin, r.v[static_cast<std::size_t>(i)]);
        r.vmax = std::max(r.vmax, r.v[static_cast<std::size_t>(i)]);
    }
    return r;
}

} // namespace

HatchResult BuildHatch(const std::vector<HatchPoint>& boundary, float hatchAngleIn, float alignAngleIn,
                       float dotSpacing, float lineSpacing, int16_t outputMode, float drawingScale,
                       const HatchSink& sink)
{
    HatchResult result;
    // The distinct boundary, 1-based: consecutive repeats dropped, at most 200 points.
    std::vector<HatchPoint> pts(1);
    pts.reserve(boundary.size() + 1);
    for (const HatchPoint& p : boundary) {
        if (pts.size() > 1 && p.x == pts.back().x && p.y == pts.back().y) continue;
        pts.push_back(p);
    }
    // At most 200 corners and the closing point: a longer boundary is cut after its 200th corner and closed.
    if (static_cast<int>(pts.size()) - 1 > MaxHatchBoundaryPoints + 1) {
        pts.resize(static_cast<std::size_t>(MaxHatchBoundaryPoints) + 1);
        pts.push_back(pts[1]);
    }
    const int n = static_cast<int>(pts.size()) - 1;
    if (n <= 2) return result;
    // A spacing that cannot advance the scan would never end it; nothing is made.
    if (!(lineSpacing > 0) || (outputMode != 1 && !(dotSpacing > 0))) return result;
    result.built = true;

    double hatchAngle = hatchAngleIn, alignAngle = alignAngleIn;
    if (hatchAngle < 0) hatchAngle += 360;
    if (alignAngle < 0) alignAngle += 360;
    if (hatchAngle == 270) hatchAngle = 90;
    if (alignAngle == 270) alignAngle = 90;

    // Scan angle: start on the side of the boundary nearer to its first point.
    double phi = hatchAngle, sn = 0, cs = 1;
    SinCosDeg(phi, sn, cs);
    Rotated r = Rotate(pts, n, sn, cs);
    const double d1 = std::fabs(r.v[1] - r.vmin), d2 = std::fabs(r.v[1] - r.vmax);
    if (d2 < d1) {
        phi += 180;
        SinCosDeg(phi, sn, cs);
        r = Rotate(pts, n, sn, cs);
    }
    r.u[static_cast<std::size_t>(n)] = r.u[1];
    r.v[static_cast<std::size_t>(n)] = r.v[1];

    const double tau = drawingScale > 1 ? 0.05 : 0.01;
    // The end of the scan is compared with a tolerance far below any spacing a drawing uses, so the rounding of
    // the repeated additions neither adds a line on the far edge nor loses the pulled-back last one.
    const double endTol = 1e-9 * std::max({1.0, std::fabs(r.vmin), std::fabs(r.vmax)});

    // The inside test of the dots works on the distinct boundary as the geometry library takes it.
    basedll::PointList poly(n);
    for (int i = 1; i <= n; ++i) poly.set(i, pts[static_cast<std::size_t>(i)].x, pts[static_cast<std::size_t>(i)].y);
    std::unique_ptr<basedll::BaseCls> ownGeometry;
    basedll::BaseCls* geo = state::Program.Geometry.get();
    if (outputMode != 1 && !geo) {
        ownGeometry = basedll::CreateBaseCls();
        geo = ownGeometry.get();
    }

    const bool lineMode = outputMode == 1;
    {
        // Room for the records expected (a few segments a scanline; the area over a dot's cell), so a long run does not copy
        // its records again and again while they grow.
        double area = 0;
        for (int i = 1; i + 1 <= n; ++i)
            area += static_cast<double>(pts[static_cast<std::size_t>(i)].x) * pts[static_cast<std::size_t>(i) + 1].y -
                    static_cast<double>(pts[static_cast<std::size_t>(i) + 1].x) * pts[static_cast<std::size_t>(i)].y;
        const double expected =
            lineMode ? (r.vmax - r.vmin) / lineSpacing * 4 : std::fabs(area) / 2 / (static_cast<double>(lineSpacing) * dotSpacing);
        if (std::isfinite(expected)) result.records.reserve(static_cast<std::size_t>(std::min(expected * 1.1 + 64, 8e6)));
    }
    // The scan's polygon closes back to the first point; the inside test works on the boundary as given, so the
    // two agree only for a closed boundary.
    const bool fastInside = pts[static_cast<std::size_t>(n)].x == pts[1].x && pts[static_cast<std::size_t>(n)].y == pts[1].y;
    const double p = dotSpacing;
    int32_t L = 1, G = 1;
    long C = 1;
    bool reverse = false, lastLine = false;
    double X0 = 0, Y0 = 0;
    double v = r.vmin + tau;
    std::vector<double> cross;
    cross.reserve(MaxHatchCrossings);
    const double fx1 = pts[1].x, fy1 = pts[1].y;
    auto stop = [&] { return sink.stopRequested && sink.stopRequested(); };

    for (;;) {
        if (lastLine) return result;
        double D = r.vmax - v;
        if (std::fabs(D) <= endTol) D = 0;
        if (D == 0 || (D < 0 && -D <= tau)) {
            v -= tau;
            lastLine = true;
        } else if (D < 0) {
            return result;
        }

        // Crossings, largest u first. An edge counts when the scanline lies in [min, max): a scanline through a
        // vertex then meets exactly one of the vertex's edges where the outline passes on, both or none where
        // it turns back, so the crossings always pair off as the inside of the outline.
        cross.clear();
        bool capped = false;
        for (int i = 1; i <= n - 1; ++i) {
            const double vi = r.v[static_cast<std::size_t>(i)], vj = r.v[static_cast<std::size_t>(i) + 1];
            const double lo = std::min(vi, vj), hi = std::max(vi, vj);
            if (!(lo <= v && v < hi)) continue;
            if (static_cast<int>(cross.size()) >= MaxHatchCrossings) {
                capped = true;
                break;
            }
            const double ui = r.u[static_cast<std::size_t>(i)], uj = r.u[static_cast<std::size_t>(i) + 1];
            const double u = ui - (vi - v) * (ui - uj) / (vi - vj);
            auto at = cross.end();
            while (at != cross.begin() && *(at - 1) < u) --at;
            cross.insert(at, u);
        }
        const int m = static_cast<int>(cross.size());
        double lastS[2] = {0, 0}, lastE[2] = {0, 0};
        for (int k = 0; k + 1 < m; k += 2) {
            const double uHigh = cross[static_cast<std::size_t>(k)], uLow = cross[static_cast<std::size_t>(k) + 1];
            double sx = cross[static_cast<std::size_t>(k)] * cs - v * sn;
            double sy = cross[static_cast<std::size_t>(k)] * sn + v * cs;
            double ex = cross[static_cast<std::size_t>(k) + 1] * cs - v * sn;
            double ey = cross[static_cast<std::size_t>(k) + 1] * sn + v * cs;
            if (C == 1 && std::hypot(ex - fx1, ey - fy1) < std::hypot(sx - fx1, sy - fy1)) reverse = true;
            if (reverse) {
                std::swap(sx, ex);
                std::swap(sy, ey);
            }
            if (C == 1) {
                X0 = sx;
                Y0 = sy;
            }
            if (lineMode) {
                if (sink.segment) sink.segment(sx, sy, ex, ey);
            } else {
                if (C >= 2 && alignAngle <= 360 && !(hatchAngle == 90 && alignAngle == 90)) {
                    // Move the start onto the lattice line through the reference point.
                    double m1 = 0, b1 = 0, m2 = 0, b2 = 0;
                    if (hatchAngle != 90) {
                        m1 = SlopeDeg(hatchAngle);
                        b1 = sy - m1 * sx;
                    }
                    if (alignAngle != 90) {
                        m2 = SlopeDeg(alignAngle);
                        b2 = Y0 - m2 * X0;
                    }
                    double XI = 0, YI = 0;
                    if (hatchAngle != 90 && alignAngle != 90) {
                        XI = m1 != m2 ? (b2 - b1) / (m1 - m2) : 0;
                        YI = m2 * XI + b2;
                    } else if (hatchAngle == 90) {
                        XI = sx;
                        YI = m2 * sx + b2;
                    } else {
                        XI = X0;
                        YI = m1 * X0 + b1;
                    }
                    const double dS = std::hypot(XI - sx, YI - sy), dE = std::hypot(XI - ex, YI - ey);
                    const double kk = std::floor(dS / p);
                    double shift = (dS - kk * p) - kk * 0.05;
                    const double xmin = std::min(sx, ex), xmax = std::max(sx, ex);
                    const double ymin = std::min(sy, ey), ymax = std::max(sy, ey);
                    bool outside = XI > xmax || XI < xmin || YI > ymax || std::floor(ymin) > std::floor(YI);
                    if (outside && std::floor(xmax) >= XI && std::floor(xmin) <= std::floor(XI) &&
                        std::floor(ymax) >= std::floor(YI) && std::floor(ymin) <= std::floor(YI))
                        outside = false;
                    if (outside && (XI - xmax > 0.05 || XI < xmin || YI > ymax || YI - ymin > 0.05)) {
                        if (dS < dE && dS >= 0.05) shift = p - shift;
                        if (dS == dE) shift = 0;
                    }
                    if (hatchAngle != 90) {
                        if (sx > ex) shift = -shift;
                        else if (sx == ex) shift = 0;
                        const double nx = sx + shift / std::sqrt(m1 * m1 + 1);
                        sy = m1 * nx + b1;
                        sx = nx;
                    } else {
                        if (sy > ey) shift = -shift;
                        else if (sy == ey) shift = 0;
                        sx = XI;
                        sy = sy + shift;
                    }
                }
                // Dots along the segment, each 0.001 closer than the pitch, kept when inside the boundary.
                int K = 0;
                const double len = std::hypot(ex - sx, ey - sy);
                // Where the inside test's answer is known beforehand: strictly between the scanline's two
                // crossings of this segment (inside by the crossing parity) and more than a margin away from every
                // edge, the test answers inside, since its vertical crossings then pair off around the dot with
                // no rounding near it. Only dots near an edge or outside that stretch are tested.
                std::vector<std::pair<double, double>> near;
                const bool knowable = fastInside && !capped;
                if (knowable && len > 0) {
                    for (int i = 1; i <= n - 1; ++i) {
                        const double vi = r.v[static_cast<std::size_t>(i)], vj = r.v[static_cast<std::size_t>(i) + 1];
                        const double ui = r.u[static_cast<std::size_t>(i)], uj = r.u[static_cast<std::size_t>(i) + 1];
                        if (std::max(vi, vj) < v - InsideMargin || std::min(vi, vj) > v + InsideMargin) continue;
                        // The edge's part within the band about the scanline, widened by the margin along it.
                        double t0 = 0, t1 = 1;
                        if (vi != vj) {
                            double ta = (v - InsideMargin - vi) / (vj - vi), tb = (v + InsideMargin - vi) / (vj - vi);
                            if (ta > tb) std::swap(ta, tb);
                            t0 = std::max(0.0, ta);
                            t1 = std::min(1.0, tb);
                        }
                        const double ua = ui + (uj - ui) * t0, ub = ui + (uj - ui) * t1;
                        const double a = std::min(ua, ub) - InsideMargin, b = std::max(ua, ub) + InsideMargin;
                        if (b >= uLow && a <= uHigh) near.emplace_back(a, b);
                    }
                }
                auto knownInside = [&](float fx, float fy) {
                    if (!knowable) return false;
                    const double u = fx * cs + fy * sn, vv = -fx * sn + fy * cs;
                    if (std::fabs(vv - v) > 0.01 || !(u > uLow && u < uHigh)) return false;
                    for (const auto& [a, b] : near)
                        if (u >= a && u <= b) return false;
                    return true;
                };
                if (len > 0) {
                    const double count = platform::RoundHalfEven(len / p + 1);
                    const double stepX = (ex - sx) * (p - 0.001) / len, stepY = (ey - sy) * (p - 0.001) / len;
                    double px = sx, py = sy;
                    for (double j = 0; j < count; ++j) {
                        const float fx = static_cast<float>(px), fy = static_cast<float>(py);
                        int16_t inout = 1;
                        if (!knownInside(fx, fy)) geo->InOrOutPolygon(static_cast<int16_t>(n), fx, fy, poly, inout, 0, 0.01);
                        if (sink.dotTested) sink.dotTested(fx, fy, inout == 1);
                        if (inout == 1) {
                            if (sink.dot) sink.dot(fx, fy);
                            if (K + 1 > 30) {
                                K = 0;
                                ++G;
                            }
                            ++K;
                            HatchRecord rec;
                            rec.line = static_cast<int16_t>(L);
                            rec.group = G;
                            rec.x1 = fx;
                            rec.y1 = fy;
                            result.records.push_back(rec);
                        }
                        px += stepX;
                        py += stepY;
                        if (stop()) {
                            result.stopped = true;
                            return result;
                        }
                    }
                }
                if (stop()) {
                    result.stopped = true;
                    return result;
                }
            }
            lastS[0] = sx;
            lastS[1] = sy;
            lastE[0] = ex;
            lastE[1] = ey;
            if (m > 2) {
                ++G;
                if (lineMode) result.records.push_back({static_cast<int16_t>(L), G, static_cast<float>(sx),
                                                        static_cast<float>(sy), ex, ey});
                ++L;
            }
        }
        if (stop()) {
            result.stopped = true;
            return result;
        }
        ++G;
        if (lineMode && m == 2)
            result.records.push_back({static_cast<int16_t>(L), G, static_cast<float>(lastS[0]),
                                      static_cast<float>(lastS[1]), lastE[0], lastE[1]});
        ++L;
        if (C == 1) v -= tau;
        v += lineSpacing;
        ++C;
    }
}

std::string TmpHatchPath(const std::string& projectPath) { return platform::JoinPath(projectPath, "TmpHatch"); }

namespace {

template <typename T> void AppendNumber(std::string& out, T value)
{
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void AppendInt(std::string& out, long long value)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

} // namespace

bool WriteTmpHatch(const std::string& path, const std::vector<HatchRecord>& records, int16_t outputMode)
{
    std::string text;
    text.reserve(records.size() * (outputMode == 1 ? 96 : 48));
    for (const HatchRecord& r : records) {
        AppendInt(text, r.line);
        text += ',';
        AppendInt(text, r.group);
        text += ",1,";
        AppendNumber(text, r.x1);
        text += ',';
        AppendNumber(text, r.y1);
        if (outputMode == 1) {
            text += ',';
            AppendNumber(text, r.x2);
            text += ',';
            AppendNumber(text, r.y2);
        }
        text += ",0\r\n";
    }
    // A scratch file read back at once and then deleted: written beside its place and renamed, but not forced to
    // the disk.
    const std::string target = platform::ResolvePath(path);
    const std::string temporary = platform::TemporaryPathFor(target);
    std::FILE* fp = std::fopen(temporary.c_str(), "wb");
    if (!fp) return false;
    bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    ok = std::fclose(fp) == 0 && ok;
    if (ok && platform::RenameFile(temporary, target)) return true;
    platform::RemoveFile(temporary);
    return false;
}

std::vector<HatchRecord> ReadTmpHatch(const std::string& path, int16_t outputMode)
{
    std::vector<HatchRecord> out;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return out;
    const std::size_t want = outputMode == 1 ? 8 : 6;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<double> f;
        std::size_t a = 0;
        bool ok = true;
        while (a <= line.size()) {
            std::size_t b = line.find(',', a);
            if (b == std::string_view::npos) b = line.size();
            std::string_view field = line.substr(a, b - a);
            while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
            double value = 0;
            auto res = std::from_chars(field.data(), field.data() + field.size(), value);
            if (res.ec != std::errc() || res.ptr != field.data() + field.size()) ok = false;
            f.push_back(value);
            a = b + 1;
        }
        if (!ok || f.size() != want) continue;
        HatchRecord r;
        r.line = static_cast<int16_t>(f[0]);
        r.group = static_cast<int32_t>(f[1]);
        r.x1 = static_cast<float>(f[3]);
        r.y1 = static_cast<float>(f[4]);
        if (outputMode == 1) {
            r.x2 = f[5];
            r.y2 = f[6];
        }
        out.push_back(r);
    }
    return out;
}

} // namespace sheets
