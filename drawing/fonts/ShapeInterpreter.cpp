#include "drawing/fonts/ShapeInterpreter.h"

#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "drawing/Targets.h"
#include "platform/Numbers.h"
#include "drawing/Pens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vfont {

namespace {

constexpr int MaxProgramLength = 4000;
constexpr int MaxStack = 16;
constexpr int MaxSubshapeDepth = 16;   // a subshape calling itself ends here
// All the commands one character may run, its subshapes included: a program that calls a subshape many times
// at every depth would otherwise take 2000^16 steps. A real character runs a few hundred.
constexpr long MaxCharacterWork = 200000;
constexpr float DegToRad = 0.017453292f;

struct Run {
    TextContext& ctx;
    const std::string& prog;
    int length;
    int depth;
    long& work;
    std::size_t pos = 0;
    int penState = 1;
    std::vector<std::pair<float, float>> stack;

    uint8_t next() { return pos < prog.size() ? static_cast<uint8_t>(prog[pos++]) : (++pos, uint8_t{0}); }
    int nextSigned() { return SignedByte(next()); }
};

int RunProgram(TextContext& ctx, int code, int depth, long& work);

void BulgeOrLine(Run& r, int dx, int dy, int bulge)
{
    if (bulge == 0 || (dx == 0 && dy == 0)) {
        MoveAndStroke(r.ctx, static_cast<float>(dx), static_cast<float>(dy), r.penState);
        return;
    }
    float radius = 0, start = 0, end = 0;
    int direction = 1;
    BulgeToArc(static_cast<float>(dx), static_cast<float>(dy), bulge, radius, direction, start, end);
    DrawOctantArc(r.ctx, r.penState, radius, direction, start, end);
}

void OctantParts(uint8_t o, int& direction, int& s, int& n)
{
    direction = SignedByte(o) <= 0 ? -1 : 1;
    s = (o & 0x70) / 16;
    if (s == 0) s = 8;
    n = o & 7;
    if (n == 0) n = 8;
}

// Passes over the command after a code 14 with its operands.
void SkipCommand(Run& r)
{
    const uint8_t c = r.next();
    if (c >> 4) return;   // a vector byte has no operands
    switch (c) {
    case 3:
    case 4:
    case 7: r.next(); break;
    case 8:
    case 10:
        r.next();
        r.next();
        break;
    case 9:
        for (int guard = 0; guard < MaxProgramLength; ++guard) {
            const uint8_t a = r.next(), b = r.next();
            if (a == 0 && b == 0) break;
        }
        break;
    case 11:
        for (int i = 0; i < 5; ++i) r.next();
        break;
    case 12:
        for (int i = 0; i < 3; ++i) r.next();
        break;
    case 13:
        for (int guard = 0; guard < MaxProgramLength; ++guard) {
            const uint8_t a = r.next(), b = r.next();
            if (a == 0 && b == 0) break;
            r.next();
        }
        break;
    default: break;
    }
}

int RunProgram(TextContext& ctx, int code, int depth, long& work)
{
    const ShapeProgramTable& table = ctx.programs ? *ctx.programs : Programs();
    if (code < 0 || code > 255) return 0;
    const int length = table.lengths[static_cast<std::size_t>(code)];
    if (length <= 0) return length;
    if (length > MaxProgramLength) return 0;
    Run r{ctx, table.programs[static_cast<std::size_t>(code)], length, depth, work, 0, 1, {}};
    for (int counter = 1; counter <= length; ++counter) {
        if (++work > MaxCharacterWork) return length;
        const uint8_t b = r.next();
        if (b >> 4) {
            float dx = 0, dy = 0;
            VectorDirection(b, dx, dy);
            MoveAndStroke(ctx, dx, dy, r.penState);
            continue;
        }
        switch (b) {
        case 0: return length;
        case 1: r.penState = 1; break;
        case 2: r.penState = 0; break;
        case 3: {
            const int n = r.next();
            if (n != 0) {
                ctx.scaleX /= static_cast<float>(n);
                ctx.scaleY /= static_cast<float>(n);
            }
            break;
        }
        case 4: {
            const int n = r.next();
            ctx.scaleX *= static_cast<float>(n);
            ctx.scaleY *= static_cast<float>(n);
            break;
        }
        case 5:
            if (static_cast<int>(r.stack.size()) < MaxStack) r.stack.emplace_back(ctx.x, ctx.y);
            break;
        case 6:
            if (!r.stack.empty()) {
                ctx.x = r.stack.back().first;
                ctx.y = r.stack.back().second;
                r.stack.pop_back();
                DrawFontStroke(ctx.lineWidth, ctx.x, ctx.y, 0, 0, ctx.pen, ctx.drawMode, ctx.target);
            }
            break;
        case 7: {
            const int c = r.next();
            if (depth < MaxSubshapeDepth && work < MaxCharacterWork) RunProgram(ctx, c, depth + 1, work);
            break;
        }
        case 8: {
            const int dx = r.nextSigned(), dy = r.nextSigned();
            if (dx != 0 || dy != 0)
                MoveAndStroke(ctx, static_cast<float>(dx), static_cast<float>(dy), r.penState);
            break;
        }
        case 9:
            for (int guard = 0; guard < MaxProgramLength && ++work <= MaxCharacterWork; ++guard) {
                const int dx = r.nextSigned(), dy = r.nextSigned();
                if (dx == 0 && dy == 0) break;
                MoveAndStroke(ctx, static_cast<float>(dx), static_cast<float>(dy), r.penState);
            }
            break;
        case 10: {
            const float radius = r.next();
            int direction = 1, s = 0, n = 0;
            OctantParts(r.next(), direction, s, n);
            float start = 45.0f * static_cast<float>(s);
            float end = 45.0f * static_cast<float>(s + n * direction);
            DrawOctantArc(ctx, r.penState, radius, direction, start, end);
            break;
        }
        case 11: {
            const float so = r.next(), eo = r.next();
            const int rh = r.next(), rl = r.next();
            int direction = 1, s = 0, n = 0;
            OctantParts(r.next(), direction, s, n);
            float start = 45.0f * (static_cast<float>(s) + so / 256.0f);
            float end = 45.0f * (static_cast<float>(s + n * direction - 1) + eo / 256.0f);
            DrawOctantArc(ctx, r.penState, static_cast<float>(256 * rh + rl), direction, start, end);
            break;
        }
        case 12: {
            const int dx = r.nextSigned(), dy = r.nextSigned(), bulge = r.nextSigned();
            BulgeOrLine(r, dx, dy, bulge);
            break;
        }
        case 13:
            for (int guard = 0; guard < MaxProgramLength && ++work <= MaxCharacterWork; ++guard) {
                const int dx = r.nextSigned(), dy = r.nextSigned();
                if (dx == 0 && dy == 0) break;
                BulgeOrLine(r, dx, dy, r.nextSigned());
            }
            break;
        case 14:
            if (ctx.vertical == 0) SkipCommand(r);
            break;
        default: break;   // 15: nothing
        }
    }
    return length;
}

} // namespace

int RunShapeProgram(TextContext& ctx, int code)
{
    long work = 0;
    return RunProgram(ctx, code, 0, work);
}

int SignedByte(uint8_t b) { return b < 128 ? b : b - 256; }

void VectorDirection(uint8_t vectorByte, float& dx, float& dy)
{
    static const char* T = "23444443210000012344";
    const int n = vectorByte >> 4, d = vectorByte & 0x0F;
    // T(i) is the i-th character (from 1); its code less 50 is -2..2 half steps.
    dx = static_cast<float>(T[d + 4] - 50) * static_cast<float>(n) / 2.0f;
    dy = static_cast<float>(T[d] - 50) * static_cast<float>(n) / 2.0f;
}

void MoveAndStroke(TextContext& ctx, float dx, float dy, int penState)
{
    dx = dx + dy * ctx.sinOblique;
    dy = dy * ctx.cosOblique;
    dx = dx * ctx.scaleX;
    dy = dy * ctx.scaleY;
    if (std::fabs(static_cast<float>(1.0f - ctx.cosRotation)) > 0.0001f) {
        const float len = std::sqrt(dx * dx + dy * dy);
        // A zero displacement stays zero (it has no direction to turn).
        if (len > 0) {
            const float ux = dx / len, uy = dy / len;
            dx = len * (ctx.cosRotation * ux - ctx.sinRotation * uy);
            dy = len * (ctx.sinRotation * ux + ctx.cosRotation * uy);
        }
    }
    ctx.x += dx;
    ctx.y += dy;
    DrawFontStroke(ctx.lineWidth, ctx.x, ctx.y, static_cast<int16_t>(penState), 0, ctx.pen, ctx.drawMode, ctx.target);
}

void DrawOctantArc(TextContext& ctx, int penState, float radius, int direction, float& startAngle, float& endAngle)
{
    if (endAngle < 0) endAngle += 360.0f;
    if (endAngle <= startAngle) endAngle += 360.0f;
    float sweep = endAngle - startAngle;
    const float chord = 2.0f * radius * DegToRad;
    const float phi = (startAngle + 91.0f * static_cast<float>(direction)) * DegToRad;
    double m = 0;
    if (direction > 0) {
        m = rt::RoundHalfEven(sweep / 2.0 - 1.5);
    } else {
        if (sweep == 360.0f) sweep = 0;
        m = rt::RoundHalfEven(179.5 - sweep / 2.0);
    }
    if (m < 0) return;
    float c = std::cos(phi), s = std::sin(phi);
    const float turnC = 0.9993908f, turnS = 0.0348995f * static_cast<float>(direction);
    for (long i = 0; i <= static_cast<long>(m); ++i) {
        MoveAndStroke(ctx, chord * c, chord * s, penState);
        const float nc = c * turnC - s * turnS;
        s = s * turnC + c * turnS;
        c = nc;
    }
}

void BulgeToArc(float dx, float dy, int bulge, float& radius, int& direction, float& startAngle, float& endAngle)
{
    direction = bulge > 0 ? 1 : -1;
    const double chord = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const double g = std::acos(1.0 - std::fabs(static_cast<double>(bulge)) / 127.0);
    radius = chord > 0 && std::sin(g) > 0 ? static_cast<float>((chord / 2.0) / std::sin(g)) : 0.0f;
    double h = chord > 0 ? std::asin(std::clamp(dy / chord, -1.0, 1.0)) * 57.29577951308232 : 0.0;
    if (dx < 0) h = 180.0 - h;
    const double gDeg = g * 57.29577951308232;
    startAngle = static_cast<float>(direction * (90.0 - gDeg) + h + 180.0);
    endAngle = static_cast<float>(startAngle + 2.0 * gDeg * direction);
}

void DrawFontStroke(float lineWidth, float x, float y, int16_t penDown, int16_t dash, int32_t& pen, int16_t drawMode,
                    int16_t target)
{
    plt::ChkColorIndex(pen);
    if (RecordExtents == 1) drw::ExtendExtents(x, y);
    if (target < 0 || target > drw::TargetPrinterPage) return;
    drw::DrawSurface* surface = target == drw::TargetSheetPicture ? drw::SheetPicture() : drw::TargetSurface(target);
    const int16_t lineType = dash == 0 ? 1 : static_cast<int16_t>(dash + 1);
    if (surface) {
        drw::ApplyPen(*surface, pen, drawMode, lineType, lineWidth);
        // A pen-up stroke only moves the current point: nothing is put on a page.
        if (penDown != 0) surface->lineTo({x, y});
        else surface->moveTo({x, y});
    }
    if (target == drw::TargetSheetPicture && drw::IsDisplayListRecording())
        drw::RecordVertex(1, penDown, x, y, pen, lineType, lineWidth);
}

} // namespace vfont
