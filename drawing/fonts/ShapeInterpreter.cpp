#include "drawing/fonts/ShapeInterpreter.h"

#include "drawing/DisplayList.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "platform/Numbers.h"
#include "drawing/Pens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drawing::fonts {

namespace {

constexpr int MaxProgramLength = 4000;
constexpr int MaxStack = 16;
constexpr int MaxSubshapeDepth = 16;   // a subshape calling itself ends here
// All the commands one character may run, its subshapes included: a program that calls a subshape many times
// at every depth would otherwise take 2000^16 steps. A real character runs a few hundred.
constexpr long MaxCharacterWork = 200000;
constexpr float DegToRad = 0.017453292f;

// What a program does, in font units, for replaying it on another text: the displacements it hands to
// MoveAndStroke, its scale changes and its position stack (a slot per depth and level, resolved at decoding,
// so a replay needs no bookkeeping of its own).
struct GlyphOp {
    enum Kind : uint8_t { Stroke, Push, Pop, ScaleDown, ScaleUp };
    Kind kind = Stroke;
    uint8_t penState = 0;
    uint16_t slot = 0;
    float a = 0, b = 0;   // Stroke: the displacement; ScaleDown/ScaleUp: the factor
};
using GlyphOps = std::vector<GlyphOp>;

// Routes the interpreter's output: to the target, or into a decoded program.
void Emit(TextContext& ctx, GlyphOps* rec, float dx, float dy, int penState)
{
    if (rec) rec->push_back({GlyphOp::Stroke, static_cast<uint8_t>(penState), 0, dx, dy});
    else MoveAndStroke(ctx, dx, dy, penState);
}

void ArcChords(TextContext& ctx, GlyphOps* rec, int penState, float radius, int direction, float& startAngle,
               float& endAngle);

struct Run {
    TextContext& ctx;
    const std::string& prog;
    int length;
    int depth;
    long& work;
    std::size_t pos = 0;
    int penState = 1;
    std::vector<std::pair<float, float>> stack;
    GlyphOps* rec = nullptr;

    uint8_t next() { return pos < prog.size() ? static_cast<uint8_t>(prog[pos++]) : (++pos, uint8_t{0}); }
    int nextSigned() { return SignedByte(next()); }
};

int RunProgram(TextContext& ctx, int code, int depth, long& work, GlyphOps* rec);

void BulgeOrLine(Run& r, int dx, int dy, int bulge)
{
    if (bulge == 0 || (dx == 0 && dy == 0)) {
        Emit(r.ctx, r.rec, static_cast<float>(dx), static_cast<float>(dy), r.penState);
        return;
    }
    float radius = 0, start = 0, end = 0;
    int direction = 1;
    BulgeToArc(static_cast<float>(dx), static_cast<float>(dy), bulge, radius, direction, start, end);
    ArcChords(r.ctx, r.rec, r.penState, radius, direction, start, end);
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

int RunProgram(TextContext& ctx, int code, int depth, long& work, GlyphOps* rec)
{
    const ShapeProgramTable& table = ctx.programs ? *ctx.programs : Programs();
    if (code < 0 || code > 255) return 0;
    const int length = table.lengths[static_cast<std::size_t>(code)];
    if (length <= 0) return length;
    if (length > MaxProgramLength) return 0;
    Run r{ctx, table.programs[static_cast<std::size_t>(code)], length, depth, work, 0, 1, {}, rec};
    for (int counter = 1; counter <= length; ++counter) {
        if (++work > MaxCharacterWork) return length;
        const uint8_t b = r.next();
        if (b >> 4) {
            float dx = 0, dy = 0;
            VectorDirection(b, dx, dy);
            Emit(ctx, rec, dx, dy, r.penState);
            continue;
        }
        switch (b) {
        case 0: return length;
        case 1: r.penState = 1; break;
        case 2: r.penState = 0; break;
        case 3: {
            const int n = r.next();
            if (n != 0) {
                if (rec) {
                    rec->push_back({GlyphOp::ScaleDown, 0, 0, static_cast<float>(n), 0});
                } else {
                    ctx.scaleX /= static_cast<float>(n);
                    ctx.scaleY /= static_cast<float>(n);
                }
            }
            break;
        }
        case 4: {
            const int n = r.next();
            if (rec) {
                rec->push_back({GlyphOp::ScaleUp, 0, 0, static_cast<float>(n), 0});
            } else {
                ctx.scaleX *= static_cast<float>(n);
                ctx.scaleY *= static_cast<float>(n);
            }
            break;
        }
        case 5:
            if (static_cast<int>(r.stack.size()) < MaxStack) {
                if (rec)
                    rec->push_back({GlyphOp::Push, 0, static_cast<uint16_t>(depth * MaxStack + r.stack.size()), 0, 0});
                r.stack.emplace_back(ctx.x, ctx.y);
            }
            break;
        case 6:
            if (!r.stack.empty()) {
                if (rec) {
                    rec->push_back({GlyphOp::Pop, 0, static_cast<uint16_t>(depth * MaxStack + r.stack.size() - 1), 0, 0});
                    r.stack.pop_back();
                    break;
                }
                ctx.x = r.stack.back().first;
                ctx.y = r.stack.back().second;
                r.stack.pop_back();
                TextStroke(ctx, 0);
            }
            break;
        case 7: {
            const int c = r.next();
            if (depth < MaxSubshapeDepth && work < MaxCharacterWork) RunProgram(ctx, c, depth + 1, work, rec);
            break;
        }
        case 8: {
            const int dx = r.nextSigned(), dy = r.nextSigned();
            if (dx != 0 || dy != 0) Emit(ctx, rec, static_cast<float>(dx), static_cast<float>(dy), r.penState);
            break;
        }
        case 9:
            for (int guard = 0; guard < MaxProgramLength && ++work <= MaxCharacterWork; ++guard) {
                const int dx = r.nextSigned(), dy = r.nextSigned();
                if (dx == 0 && dy == 0) break;
                Emit(ctx, rec, static_cast<float>(dx), static_cast<float>(dy), r.penState);
            }
            break;
        case 10: {
            const float radius = r.next();
            int direction = 1, s = 0, n = 0;
            OctantParts(r.next(), direction, s, n);
            float start = 45.0f * static_cast<float>(s);
            float end = 45.0f * static_cast<float>(s + n * direction);
            ArcChords(ctx, rec, r.penState, radius, direction, start, end);
            break;
        }
        case 11: {
            const float so = r.next(), eo = r.next();
            const int rh = r.next(), rl = r.next();
            int direction = 1, s = 0, n = 0;
            OctantParts(r.next(), direction, s, n);
            float start = 45.0f * (static_cast<float>(s) + so / 256.0f);
            float end = 45.0f * (static_cast<float>(s + n * direction - 1) + eo / 256.0f);
            ArcChords(ctx, rec, r.penState, static_cast<float>(256 * rh + rl), direction, start, end);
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

// The turn of a text's strokes: its scales, oblique angle and rotation. Two texts of the same turn move by the
// same world displacements for the same font units (compared bit for bit).
struct Turn {
    float v[6] = {};
    static Turn Of(const TextContext& ctx)
    {
        return {{ctx.scaleX, ctx.scaleY, ctx.sinOblique, ctx.cosOblique, ctx.sinRotation, ctx.cosRotation}};
    }
    bool operator==(const Turn& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};

// A decoded program in the world displacements of one turn: the strokes replay by adding them up.
struct PlacedGlyph {
    int turn = 0;
    GlyphOps ops;
};

// The decoded programs of one table, by the vertical flag (code 14 reads differently) and character code.
struct DecodedGlyph {
    bool decoded = false;
    bool scales = false;   // changes the text's scale: replayed in font units only
    int length = 0;
    GlyphOps ops;
    unsigned long turnsEra = 0;   // the era of the turns its placed programs were made in
    std::vector<PlacedGlyph> placed;
};

// The turns texts were drawn in, numbered. A sheet uses a handful; when a run has used many, the numbers and
// every placed program start afresh (a new era), so that the kept strokes stay few.
constexpr std::size_t MaxTurns = 64;
struct Turns {
    unsigned long era = 1;
    std::vector<Turn> known;
    Turn last;
    int lastNumber = -1;

    int number(const Turn& t)
    {
        if (lastNumber >= 0 && t == last) return lastNumber;
        int n = -1;
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i] == t) n = static_cast<int>(i);
        if (n < 0) {
            if (known.size() >= MaxTurns) {
                known.clear();
                ++era;
            }
            known.push_back(t);
            n = static_cast<int>(known.size()) - 1;
        }
        last = t;
        lastNumber = n;
        return n;
    }
};

Turns& KnownTurns()
{
    static Turns turns;
    return turns;
}
struct DecodedTable {
    unsigned long serial = 0;
    std::array<std::array<DecodedGlyph, 256>, 2> glyphs;
};

std::vector<std::unique_ptr<DecodedTable>>& DecodedTables()
{
    static std::vector<std::unique_ptr<DecodedTable>> tables;
    return tables;
}

DecodedTable& DecodedFor(unsigned long serial)
{
    auto& tables = DecodedTables();
    for (auto& t : tables)
        if (t->serial == serial) return *t;
    tables.push_back(std::make_unique<DecodedTable>());
    tables.back()->serial = serial;
    return *tables.back();
}

int Replay(TextContext& ctx, const DecodedGlyph& g)
{
    struct Point {
        float x, y;
    };
    Point saved[(MaxSubshapeDepth + 1) * MaxStack];   // a slot is only read after its push wrote it
    for (const GlyphOp& op : g.ops) {
        switch (op.kind) {
        case GlyphOp::Stroke: MoveAndStroke(ctx, op.a, op.b, op.penState); break;
        case GlyphOp::Push: saved[op.slot] = {ctx.x, ctx.y}; break;
        case GlyphOp::Pop:
            ctx.x = saved[op.slot].x;
            ctx.y = saved[op.slot].y;
            TextStroke(ctx, 0);
            break;
        case GlyphOp::ScaleDown:
            ctx.scaleX /= op.a;
            ctx.scaleY /= op.a;
            break;
        case GlyphOp::ScaleUp:
            ctx.scaleX *= op.a;
            ctx.scaleY *= op.a;
            break;
        }
    }
    return g.length;
}

// A displacement in font units as the text's strokes take it in world units: leaned by the oblique angle,
// scaled and turned. Everything that moves a text's current point goes through here, so that a placed
// program moves it exactly as running the program does.
inline void TurnDisplacement(const TextContext& ctx, float& dx, float& dy)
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
}

const GlyphOps& PlacedFor(const TextContext& ctx, DecodedGlyph& g)
{
    Turns& turns = KnownTurns();
    const int turn = turns.number(Turn::Of(ctx));
    if (g.turnsEra != turns.era) {
        g.placed.clear();
        g.turnsEra = turns.era;
    }
    for (const PlacedGlyph& p : g.placed)
        if (p.turn == turn) return p.ops;
    PlacedGlyph p;
    p.turn = turn;
    p.ops = g.ops;
    for (GlyphOp& op : p.ops)
        if (op.kind == GlyphOp::Stroke) TurnDisplacement(ctx, op.a, op.b);
    g.placed.push_back(std::move(p));
    return g.placed.back().ops;
}

// Replays a placed program: the current point moves by sums only. Into a text's path the strokes go as
// TextStroke takes them, in a loop of their own.
int ReplayPlaced(TextContext& ctx, const GlyphOps& ops, int length)
{
    struct Point {
        float x, y;
    };
    Point saved[(MaxSubshapeDepth + 1) * MaxStack];   // a slot is only read after its push wrote it
    if (!ctx.path) {
        for (const GlyphOp& op : ops) {
            switch (op.kind) {
            case GlyphOp::Stroke:
                ctx.x += op.a;
                ctx.y += op.b;
                TextStroke(ctx, static_cast<int16_t>(op.penState));
                break;
            case GlyphOp::Push: saved[op.slot] = {ctx.x, ctx.y}; break;
            case GlyphOp::Pop:
                ctx.x = saved[op.slot].x;
                ctx.y = saved[op.slot].y;
                TextStroke(ctx, 0);
                break;
            default: break;   // never placed
            }
        }
        return length;
    }
    const bool extents = ctx.recordExtents;
    const bool keep = ctx.surface || ctx.listed;
    std::vector<drawing::PathStep>& path = *ctx.path;
    // Room for a step per operation, written in place; what is left over goes at the end.
    const std::size_t had = path.size();
    if (keep) path.resize(had + ops.size());
    drawing::PathStep* out = keep ? path.data() + had : nullptr;
    float x = ctx.x, y = ctx.y;
    auto stroke = [&](bool down) {
        if (extents) drawing::ExtendExtents(x, y);
        if (out) *out++ = {{x, y}, down};
    };
    for (const GlyphOp& op : ops) {
        switch (op.kind) {
        case GlyphOp::Stroke:
            x += op.a;
            y += op.b;
            stroke(op.penState != 0);
            break;
        case GlyphOp::Push: saved[op.slot] = {x, y}; break;
        case GlyphOp::Pop:
            x = saved[op.slot].x;
            y = saved[op.slot].y;
            stroke(false);
            break;
        default: break;   // never placed
        }
    }
    if (out) path.resize(static_cast<std::size_t>(out - path.data()));
    ctx.x = x;
    ctx.y = y;
    return length;
}

void ArcChords(TextContext& ctx, GlyphOps* rec, int penState, float radius, int direction, float& startAngle,
               float& endAngle)
{
    if (endAngle < 0) endAngle += 360.0f;
    if (endAngle <= startAngle) endAngle += 360.0f;
    float sweep = endAngle - startAngle;
    const float chord = 2.0f * radius * DegToRad;
    const float phi = (startAngle + 91.0f * static_cast<float>(direction)) * DegToRad;
    double m = 0;
    if (direction > 0) {
        m = platform::RoundHalfEven(sweep / 2.0 - 1.5);
    } else {
        if (sweep == 360.0f) sweep = 0;
        m = platform::RoundHalfEven(179.5 - sweep / 2.0);
    }
    if (m < 0) return;
    float c = std::cos(phi), s = std::sin(phi);
    const float turnC = 0.9993908f, turnS = 0.0348995f * static_cast<float>(direction);
    for (long i = 0; i <= static_cast<long>(m); ++i) {
        Emit(ctx, rec, chord * c, chord * s, penState);
        const float nc = c * turnC - s * turnS;
        s = s * turnC + c * turnS;
        c = nc;
    }
}

} // namespace

void ForgetDecodedGlyphs() { DecodedTables().clear(); }

int RunShapeProgram(TextContext& ctx, int code)
{
    long work = 0;
    const ShapeProgramTable& table = ctx.programs ? *ctx.programs : Programs();
    if (table.serial == 0 || code < 0 || code > 255) return RunProgram(ctx, code, 0, work, nullptr);
    DecodedGlyph& g = DecodedFor(table.serial).glyphs[ctx.vertical == 0 ? 0 : 1][static_cast<std::size_t>(code)];
    if (!g.decoded) {
        // Decoding touches nothing of the text: the program runs into the list instead of onto the target.
        TextContext scratch = ctx;
        g.length = RunProgram(scratch, code, 0, work, &g.ops);
        g.decoded = true;
        for (const GlyphOp& op : g.ops)
            if (op.kind == GlyphOp::ScaleDown || op.kind == GlyphOp::ScaleUp) g.scales = true;
    }
    // A program that changes the scale turns each stroke by the scale of its moment; every other one is placed
    // once per turn of the texts it is drawn in.
    if (g.scales) return Replay(ctx, g);
    return ReplayPlaced(ctx, PlacedFor(ctx, g), g.length);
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
    TurnDisplacement(ctx, dx, dy);
    ctx.x += dx;
    ctx.y += dy;
    TextStroke(ctx, static_cast<int16_t>(penState));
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

void TextStroke(TextContext& ctx, int16_t penDown)
{
    if (!ctx.path) {
        DrawFontStroke(ctx.lineWidth, ctx.x, ctx.y, penDown, 0, ctx.pen, ctx.drawMode, ctx.surface, ctx.listed);
        return;
    }
    // As DrawFontStroke does it, the surface's and the display list's part kept for the end of the text (the pen
    // is checked once, when the text starts).
    if (ctx.recordExtents) drawing::ExtendExtents(ctx.x, ctx.y);
    if (!ctx.surface && !ctx.listed) return;
    ctx.path->push_back({{ctx.x, ctx.y}, penDown != 0});
}

void DrawFontStroke(float lineWidth, float x, float y, int16_t penDown, int16_t dash, int32_t& pen, int16_t drawMode,
                    drawing::DrawSurface* surface, bool listed)
{
    drawing::ChkColorIndex(pen);
    if (drawing::Drawing.recordExtents == 1) drawing::ExtendExtents(x, y);
    const int16_t lineType = dash == 0 ? 1 : static_cast<int16_t>(dash + 1);
    if (surface) {
        drawing::ApplyPen(*surface, pen, drawMode, lineType, lineWidth);
        // A pen-up stroke only moves the current point: nothing is put on a page.
        if (penDown != 0) surface->lineTo({x, y});
        else surface->moveTo({x, y});
    }
    if (listed && drawing::IsDisplayListRecording())
        drawing::RecordVertex(1, penDown, x, y, pen, lineType, lineWidth);
}

} // namespace drawing::fonts
