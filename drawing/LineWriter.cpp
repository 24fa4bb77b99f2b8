#include "drawing/LineWriter.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace drawing {

namespace {

// Device coordinate to 26.6 fixed point, cut toward zero as the painter does.
inline int Fixed6(double v) { return static_cast<int>(v * 64.0); }

// a / b in 16.16 fixed point (|a| < |b| along the stepped axis, so the result fits).
inline int64_t Ratio16(int64_t a, int64_t b) { return a * 65536 / b; }

// A clipped line in 26.6 fixed point on (major, minor) coordinates: u runs along the longer axis from the line's
// lower end, v along the other; vinc is v's step for one whole u, in 16.16.
struct Steps {
    bool vertical = false, backwards = false;
    int u1 = 0, v1 = 0, u2 = 0, v2 = 0;
    int64_t vinc = 0;
};

// False for a line of no length in fixed point.
bool StepsOf(double rx1, double ry1, double rx2, double ry2, Steps& s)
{
    const int x1 = Fixed6(rx1), y1 = Fixed6(ry1), x2 = Fixed6(rx2), y2 = Fixed6(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    s.vertical = dx < dy;
    if (!s.vertical && dx == 0) return false;
    s.u1 = s.vertical ? y1 : x1;
    s.v1 = s.vertical ? x1 : y1;
    s.u2 = s.vertical ? y2 : x2;
    s.v2 = s.vertical ? x2 : y2;
    s.backwards = s.u1 > s.u2;
    if (s.backwards) {
        std::swap(s.u1, s.u2);
        std::swap(s.v1, s.v2);
    }
    s.vinc = Ratio16(s.v2 - s.v1, s.u2 - s.u1);
    return true;
}

} // namespace

LineWriter::LineWriter(uint32_t* pixels, int pixelsPerLine, int width, int height)
    : pixels_(pixels), ppl_(pixelsPerLine), width_(width), height_(height)
{
    xmin_ = -1.0;
    xmax_ = width_ + 1.0;
    ymin_ = -1.0;
    ymax_ = height_ + 1.0;
}

void LineWriter::begin()
{
    lastX_ = lastY_ = NoPixel;
    lastDir_ = NoDirection;
    lastAxisAligned_ = false;
}

// Cuts the line to the rough clip rectangle; true when nothing of it is left. A cut end forgets the last pixel.
bool LineWriter::clip(double& x1, double& y1, double& x2, double& y2)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return true;
    // One axis at a time: a along it is kept within [lo, hi], b moves with it; false when the line lies beyond.
    auto cut = [this](double& a1, double& b1, double& a2, double& b2, double lo, double hi) {
        if (a1 < lo) {
            if (a2 <= lo) return false;
            b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
            a1 = lo;
        } else if (a1 > hi) {
            if (a2 >= hi) return false;
            b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
            a1 = hi;
        }
        if (a2 < lo) {
            lastX_ = NoPixel;
            b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
            a2 = lo;
        } else if (a2 > hi) {
            lastX_ = NoPixel;
            b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
            a2 = hi;
        }
        return true;
    };
    if (cut(x1, y1, x2, y2, xmin_, xmax_) && cut(y1, x1, y2, x2, ymin_, ymax_)) return false;
    lastX_ = NoPixel;
    return true;
}

// One line of a painter call. Both axes are handled by one routine on (major, minor) coordinates: u runs along
// the longer axis, v along the other. Returns false when the line was too short to write a pixel (the next line
// then starts where this one started).
bool LineWriter::stroke(double rx1, double ry1, double rx2, double ry2)
{
    bool wrote = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
    Steps s;
    if (clip(rx1, ry1, rx2, ry2) || !StepsOf(rx1, ry1, rx2, ry2, s)) return true;
    const bool vertical = s.vertical, backwards = s.backwards;
    int u1 = s.u1, u2 = s.u2;
    const int64_t vinc = s.vinc;
    const Direction dir = vertical ? (backwards ? Up : Down) : (backwards ? Left : Right);
    const int axisDirs = vertical ? VerticalDirs : HorizontalDirs;

    int lastU = vertical ? lastY_ : lastX_, lastV = vertical ? lastX_ : lastY_;
    const int prevU = lastU, prevV = lastV;
    const bool hadLast = lastX_ != NoPixel;

    int64_t v = static_cast<int64_t>(s.v1) * 1024;
    // A line that goes back the way the last one came is lengthened by half a pixel where it starts; when that
    // rounds it onto the pixel before the last one written, it is taken back.
    const bool turnsBack = (lastDir_ ^ axisDirs) == dir;
    if (turnsBack && backwards) u2 += 32;
    if (turnsBack && !backwards) {
        u1 -= 32;
        v -= vinc >> 1;
    }
    int u = (u1 + 32) >> 6;
    int us = (u2 + 32) >> 6;
    if (turnsBack && !backwards && prevU == u + 1) ++u;
    if (u != us) {
        const int64_t roundUp = vinc > 0 ? 32 : 0;
        v += ((static_cast<int64_t>(u) * 64 + roundUp - u1) * vinc) >> 6;
        int firstU = u, firstV = static_cast<int>(v >> 16);
        lastU = us - 1;
        lastV = static_cast<int>((v + (us - u - 1) * vinc) >> 16);
        if (backwards) {
            std::swap(firstU, lastU);
            std::swap(firstV, lastV);
        }
        const bool axisAligned = std::llabs(vinc) < (1 << 14);
        if (hadLast) {
            if (firstU == prevU && firstV == prevV) {
                // The pixel the last line ended on: not again.
                if (backwards) {
                    --us;
                } else {
                    ++u;
                    v += vinc;
                }
            } else if (lastDir_ != dir &&
                       ((axisAligned && lastAxisAligned_ && prevU != firstU && prevV != firstV) ||
                        std::abs(prevU - firstU) > 1 || std::abs(prevV - firstV) > 1)) {
                // A corner left open between the two lines: one pixel more.
                if (backwards) {
                    ++us;
                } else {
                    --u;
                    v -= vinc;
                }
            } else if (lastDir_ == dir &&
                       (vertical ? std::abs(prevV - firstV) <= 1 && std::abs(prevU - firstU) > 1
                                 : std::abs(prevU - firstU) <= 1 && std::abs(prevV - firstV) > 1)) {
                // Going on the same way with a jump across the stepped axis: half a step over.
                v += vinc >> 1;
                lastV = static_cast<int>((backwards ? v : v + (us - u - 1) * vinc) >> 16);
            }
        }
        lastDir_ = dir;
        lastAxisAligned_ = axisAligned;
        if (vertical) {
            do {
                put(static_cast<int>(v >> 16), u);
                v += vinc;
            } while (++u < us);
        } else {
            do {
                put(u, static_cast<int>(v >> 16));
                v += vinc;
            } while (++u < us);
        }
        wrote = true;
    }
    lastX_ = vertical ? lastV : lastU;
    lastY_ = vertical ? lastU : lastV;
    return wrote;
}

// For a closed polyline: the direction and last pixel of its closing line, so that its first line meets it as
// it would meet a line before it.
void LineWriter::endOfClosed(double rx1, double ry1, double rx2, double ry2)
{
    lastX_ = lastY_ = NoPixel;
    Steps s;
    if (clip(rx1, ry1, rx2, ry2) || !StepsOf(rx1, ry1, rx2, ry2, s)) return;
    const bool vertical = s.vertical, backwards = s.backwards;
    const int64_t vinc = s.vinc;
    int64_t v = static_cast<int64_t>(s.v1) * 1024;
    const int u = (s.u1 + 32) >> 6;
    const int us = (s.u2 + 32) >> 6;
    if (u == us) return;
    const int64_t roundUp = vinc > 0 ? 32 : 0;
    v += ((static_cast<int64_t>(u) * 64 + roundUp - s.u1) * vinc) >> 6;
    int pu, pv;
    if (backwards) {
        pu = u;
        pv = static_cast<int>(v >> 16);
    } else {
        pu = us - 1;
        pv = static_cast<int>((v + (us - u - 1) * vinc) >> 16);
    }
    lastX_ = vertical ? pv : pu;
    lastY_ = vertical ? pu : pv;
    lastDir_ = vertical ? (backwards ? Up : Down) : (backwards ? Left : Right);
    lastAxisAligned_ = std::llabs(vinc) < (1 << 14);
}

void LineWriter::line(QPointF a, QPointF b)
{
    if (!pixels_) return;
    begin();
    if (a == b) {
        // A point: the pixel it rounds into (halves away from zero).
        const double px = std::round(a.x()), py = std::round(a.y());
        if (px >= 0 && py >= 0 && px < width_ && py < height_) put(static_cast<int>(px), static_cast<int>(py));
        return;
    }
    stroke(a.x(), a.y(), b.x(), b.y());
}

void LineWriter::polyline(const QPointF* points, int count)
{
    if (!pixels_ || count < 2) return;
    begin();
    const QPointF first = points[0];
    const QPointF last = points[count - 1];
    // Closed: the first line meets the last one as it meets any line before it.
    if (first == last && count > 2) endOfClosed(points[count - 2].x(), points[count - 2].y(), first.x(), first.y());
    QPointF at = first;
    for (int i = 1; i < count; ++i) {
        const QPointF to = points[i];
        const bool wrote = stroke(at.x(), at.y(), to.x(), to.y());
        // A point too close to write a pixel is passed over: the next line starts where this one did.
        if (wrote || i == 1 || i == count - 1) at = to;
    }
}

} // namespace drawing
