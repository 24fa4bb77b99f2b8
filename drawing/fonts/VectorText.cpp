#include "drawing/fonts/VectorText.h"

#include "drawing/DrawingGlobals.h"
#include "drawing/DrawingHooks.h"
#include "drawing/fonts/FontDatabase.h"
#include "drawing/fonts/ShapeInterpreter.h"
#include "drawing/DisplayList.h"
#include "drawing/Pens.h"
#include "drawing/Primitives.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "state/Program.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

using drawing::PointW;

namespace drawing::fonts {

namespace {

unsigned CodeAt(const std::string& text, int position)   // 1-based
{
    return static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
}

bool IsBreaking(int c)
{
    return c != 32 && ((c >= 43 && c <= 62) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122));
}

bool EndsWithJoiner(int c)
{
    return c == 200 || (c >= 202 && c <= 206) || (c >= 211 && c <= 214) || (c >= 216 && c <= 219) ||
           (c >= 221 && c <= 223) || c == 225 || (c >= 227 && c <= 229) || c == 237;
}

} // namespace

std::string FontPath(const std::string& fontName)
{
    const std::string name = platform::Trim(fontName);
    if (!platform::IsPlainName(name)) return {};
    return state::Program.DriversPath() + "/" + name + ".SHX";
}

bool RunsRightToLeft(const std::string& fontName)
{
    return platform::UCase(platform::Trim(fontName)) + ".SHX" == ArabicFontFile;
}

bool SlotRunsRightToLeft(int16_t slot)
{
    const int16_t s = slot < 1 ? 1 : (slot > 15 ? 15 : slot);
    return RunsRightToLeft(drawing::Fonts.slotNames[static_cast<std::size_t>(s)]);
}

namespace {

// FontPath of the name asked for last (every text of a sheet asks for its slot's font).
const std::string& RememberedFontPath(const std::string& fontName)
{
    thread_local std::string name, program, drivers, path;
    thread_local bool known = false;
    if (!known || name != fontName || program != state::Program.Path || drivers != state::Program.DriversDirName) {
        path = FontPath(fontName);
        name = fontName;
        program = state::Program.Path;
        drivers = state::Program.DriversDirName;
        known = true;
    }
    return path;
}

// The strokes of a text as it was last stroked at one place, by everything that moves them (floats bit for
// bit): a detail's text is measured and then drawn where it was measured, and takes its strokes again instead
// of running its glyphs twice.
struct StrokedText {
    unsigned long serial = 0;   // the font programs' table (0: nothing kept)
    int above = 0, fmax = 0;
    bool arabic = false;
    int16_t vertical = 0;
    float height = 0, widthFactor = 0, oblique = 0, rotation = 0, x = 0, y = 0;
    std::string text;
    std::vector<drawing::PathStep> steps;
    float endX = 0, endY = 0;
    int count = 0;
    // The box of the steps, made when first asked for: a measured text widens its box, then the drawn one the
    // extents, by it in one go instead of point by point.
    Extents box;
    bool boxKnown = false;
    const Extents& stepBox()
    {
        if (!boxKnown) {
            box.reset();
            for (const drawing::PathStep& s : steps) box.extend(static_cast<float>(s.p.x), static_cast<float>(s.p.y));
            boxKnown = true;
        }
        return box;
    }
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

int ArabicJoinContext(const std::string& text, int position, int& previous, int& next)
{
    const int n = static_cast<int>(text.size());
    previous = -1;
    next = -1;
    if (position <= 1) return 1;
    previous = static_cast<int>(CodeAt(text, position - 1));
    if (position >= n) return 3;
    next = static_cast<int>(CodeAt(text, position + 1));
    if (previous == 32) return 1;
    if (next < 32 || next > 126) return 1;
    return 3;
}

int ArabicGlyphCode(const std::string& text, int position, int code)
{
    // Glyphs of the joining form (context 1) and the final form (context 3).
    static const std::map<int, std::pair<int, int>> table = {
        {181, {64, 64}},   {182, {35, 35}},   {193, {120, 120}}, {194, {95, 95}},   {195, {72, 72}},
        {196, {99, 99}},   {198, {122, 122}}, {199, {104, 104}}, {200, {102, 70}},  {201, {109, 109}},
        {202, {106, 74}},  {203, {101, 69}},  {204, {91, 123}},  {205, {112, 80}},  {206, {111, 79}},
        {207, {93, 93}},   {208, {96, 96}},   {209, {118, 118}}, {210, {210, 210}}, {211, {115, 83}},
        {212, {97, 65}},   {213, {119, 87}},  {214, {113, 81}},  {216, {39, 39}},   {217, {47, 47}},
        {218, {117, 85}},  {219, {121, 89}},  {221, {116, 84}},  {222, {114, 82}},  {223, {59, 58}},
        {225, {103, 71}},  {227, {108, 76}},  {228, {107, 75}},  {229, {105, 73}},  {230, {44, 44}},
        {236, {110, 78}},
    };
    int previous = -1, next = -1;
    const int context = ArabicJoinContext(text, position, previous, next);
    if (code == 237) {   // yeh: its final form depends on the letter before it
        if (context == 1) return 100;
        return EndsWithJoiner(previous) ? 90 : 68;
    }
    const auto it = table.find(code);
    if (it == table.end()) return code;
    return context == 1 ? it->second.first : it->second.second;
}

std::string PrepareRightToLeft(const std::string& text, bool arabic)
{
    std::string out = text;
    int runStart = 0, runEnd = 0;
    auto reverse = [&] {
        for (int k = 0; k <= runEnd - runStart; ++k)
            out[static_cast<std::size_t>(runStart - 1 + k)] = text[static_cast<std::size_t>(runEnd - 1 - k)];
        runStart = runEnd = 0;
    };
    const int n = static_cast<int>(text.size());
    for (int i = 1; i <= n; ++i) {
        const int byte = static_cast<int>(CodeAt(text, i));
        const int c = arabic ? ArabicGlyphCode(text, i, byte) : byte;
        const bool runChar = arabic ? (c == 46 || (c >= 48 && c <= 57)) : (c >= 224 && c <= 250);
        if (runChar) {
            if (runStart == 0) runStart = i;
            runEnd = i;
        } else if (IsBreaking(c) && runStart != 0) {
            reverse();
        }
    }
    if (runStart != 0) reverse();
    return out;
}

void ReverseHebrewRuns(std::string& text) { text = PrepareRightToLeft(text, false); }

void ReverseDigitRuns(std::string& text)
{
    const std::string prepared = PrepareRightToLeft(text, true);
    text = prepared;
    for (int i = 1; i <= static_cast<int>(prepared.size()); ++i)
        text[static_cast<std::size_t>(i - 1)] =
            static_cast<char>(ArabicGlyphCode(prepared, i, static_cast<int>(CodeAt(prepared, i))));
}

namespace {

// What a text is stroked from: the same values give the same strokes, float for float.
struct TextMaking {
    float lineWidth = 0;
    float height = 0, widthFactor = 0, oblique = 0, rotation = 0;
    int16_t vertical = 0;
    int above = 0, fmax = 0;
    bool arabic = false;
    bool shapesOnly = false;   // a shape file without font information
    float x = 0, y = 0;
};

TextContext ContextOf(const TextMaking& m, int32_t pen, int16_t drawMode, bool listed)
{
    TextContext ctx;
    ctx.lineWidth = m.lineWidth;
    ctx.pen = pen;
    ctx.drawMode = drawMode;
    ctx.listed = listed;
    ctx.vertical = m.vertical;
    ctx.scaleY = m.height / static_cast<float>(m.above);
    ctx.scaleX = ctx.scaleY * m.widthFactor;
    ctx.sinOblique = std::sin(m.oblique * 0.017453292f);
    ctx.cosOblique = std::cos(m.oblique * 0.017453292f);
    ctx.sinRotation = std::sin(m.rotation * 0.017453292f);
    ctx.cosRotation = std::cos(m.rotation * 0.017453292f);
    ctx.x = m.x;
    ctx.y = m.y;
    return ctx;
}

// Runs the text's characters from the context's point; returns the characters drawn.
int StrokeCharacters(TextContext& ctx, const TextMaking& m, const std::string& text)
{
    TextStroke(ctx, 0);
    int count = 0;
    if (m.shapesOnly) {
        // A shape file without font information: nothing of it is a character.
        RunShapeProgram(ctx, 0);
    } else if (!text.empty()) {
        const std::string copy = PrepareRightToLeft(text, m.arabic);
        for (int i = 1; i <= static_cast<int>(copy.size()); ++i) {
            int c = static_cast<int>(CodeAt(copy, i));
            if (m.arabic) c = ArabicGlyphCode(copy, i, c);
            else if (c >= 224 && c <= 250) c -= 96;
            if (c <= m.fmax && RunShapeProgram(ctx, c) > 0) ++count;
        }
    }
    return count;
}

// A text of the sheet picture as the display list keeps it: what it was stroked from, with its font's programs
// held, so that its strokes can be made again for a replay or for DRAW.DAT whatever fonts are open by then.
class ListedVectorText final : public drawing::ListedText {
public:
    ListedVectorText(std::shared_ptr<const ShapeProgramTable> programs, const TextMaking& making, std::string text)
        : programs_(std::move(programs)), making_(making), text_(std::move(text))
    {
    }
    void strokes(std::vector<drawing::PathStep>& out) const override
    {
        TextContext ctx = ContextOf(making_, 1, 0, true);
        ctx.programs = programs_.get();
        ctx.path = &out;
        ctx.recordExtents = false;   // made again, the strokes widen no extents
        StrokeCharacters(ctx, making_, text_);
    }

private:
    std::shared_ptr<const ShapeProgramTable> programs_;
    TextMaking making_;
    std::string text_;
};

} // namespace

int DrawVectorText(float lineWidth, const std::string& text, const std::string& fontPath, float height,
                   float widthFactor, float oblique, float rotation, int16_t vertical, float& x, float& y,
                   int32_t pen, int16_t drawMode, drawing::DrawSurface* surface, bool listed,
                   std::optional<bool> recordExtents)
{
    // Only a font not yet in memory is looked for on disk: a sheet's thousands of texts would otherwise ask the
    // file system about the same font file twice each.
    if (fontPath.empty() || (!VectorFontRemembered(fontPath) && !platform::FileExists(fontPath))) return -1;
    CurrentFont& font = Current();
    const std::size_t cut = fontPath.find_last_of("/\\");
    font.fileName = cut == std::string::npos ? fontPath : fontPath.substr(cut + 1);
    if (!SelectVectorFont(fontPath)) return 0;
    const bool arabic = platform::UCase(font.fileName) == ArabicFontFile;
    const int above = arabic ? ArabicAbove : font.above;
    if (above <= 0) return above;
    if (!UseFontPrograms()) return 0;

    TextMaking making;
    making.lineWidth = lineWidth;
    making.height = height;
    making.widthFactor = widthFactor;
    making.oblique = oblique;
    making.rotation = rotation;
    making.vertical = vertical;
    making.above = above;
    making.fmax = font.fmax;
    making.arabic = arabic;
    making.shapesOnly = font.fmin != 0;
    making.x = x;
    making.y = y;
    TextContext ctx = ContextOf(making, pen, drawMode, listed);
    if (recordExtents) ctx.recordExtents = *recordExtents;
    // The text's strokes go to their surface as one path; the pen is the same for all of them.
    drawing::ChkColorIndex(ctx.pen);
    // The last few texts keep their strokes (a text drawn while another is, which none does, keeps none). A
    // text whose strokes go nowhere but the extents keeps none either.
    thread_local std::array<StrokedText, 4> stroked;
    thread_local std::size_t nextStroked = 0;
    thread_local bool strokedInUse = false;
    const unsigned long serial = Programs().serial;
    const bool keep = surface || listed;
    StrokedText* kept = nullptr;
    bool again = false;
    if (!strokedInUse && keep && serial != 0 && font.fmin == 0) {
        for (StrokedText& s : stroked)
            if (s.serial == serial && s.above == above && s.fmax == font.fmax && s.arabic == arabic &&
                s.vertical == vertical && SameBits(s.height, height) && SameBits(s.widthFactor, widthFactor) &&
                SameBits(s.oblique, oblique) && SameBits(s.rotation, rotation) && SameBits(s.x, x) &&
                SameBits(s.y, y) && s.text == text) {
                kept = &s;
                again = true;
                break;
            }
        if (!kept) {
            kept = &stroked[nextStroked];
            nextStroked = (nextStroked + 1) % stroked.size();
            kept->serial = 0;
        }
    }
    std::vector<drawing::PathStep> own;
    std::vector<drawing::PathStep>& steps = kept ? kept->steps : own;
    struct InUse {
        bool& flag;
        bool was;
        ~InUse() { flag = was; }
    } inUse{strokedInUse, strokedInUse};
    strokedInUse = true;

    int count = 0;
    if (again) {
        // As stroking them widens the extents, point by point.
        if (ctx.recordExtents) drawing::Drawing.drawnExtents.take(kept->stepBox());
        count = kept->count;
        ctx.x = kept->endX;
        ctx.y = kept->endY;
    } else {
        steps.clear();
        ctx.surface = surface;
        ctx.path = &steps;
        count = StrokeCharacters(ctx, making, text);
        if (kept) {
            kept->above = above;
            kept->fmax = font.fmax;
            kept->arabic = arabic;
            kept->vertical = vertical;
            kept->height = height;
            kept->widthFactor = widthFactor;
            kept->oblique = oblique;
            kept->rotation = rotation;
            kept->x = x;
            kept->y = y;
            kept->text = text;
            kept->endX = ctx.x;
            kept->endY = ctx.y;
            kept->count = count;
            kept->boxKnown = false;
            kept->serial = serial;
        }
    }
    x = ctx.x;
    y = ctx.y;
    // The display list keeps what makes the strokes, not the strokes: they are made again when it is replayed or
    // written. A table it cannot hold (none the font database filled) leaves it the strokes themselves.
    if (listed && drawing::IsDisplayListRecording() && !steps.empty()) {
        if (std::shared_ptr<const ShapeProgramTable> held = HeldPrograms())
            drawing::RecordText(std::make_unique<ListedVectorText>(std::move(held), making, text), ctx.pen, lineWidth);
        else
            drawing::RecordSteps(steps, ctx.pen, 1, lineWidth);
    }
    drawing::DrawSurface* out = surface;
    if (out && !steps.empty()) {
        drawing::ApplyPen(*out, ctx.pen, drawMode, 1, lineWidth);
        // A measuring surface only widens its box by every step: by the steps' box, kept for the drawing after.
        Extents* measured = kept ? out->pathBox() : nullptr;
        if (measured) measured->take(kept->stepBox());
        else out->path(steps);
    }
    return count;
}

void DrawShxText(const std::string& text, float x, float y, std::string& fontName, float height, float width,
                 float rotation, float oblique, int32_t pen, int16_t drawMode, int16_t& slot, float lineWidth,
                 drawing::DrawSurface* surface, bool listed, std::optional<bool> recordExtents)
{
    if (text.empty() || height == 0 || width == 0) return;
    if (slot != -1) {
        if (slot < 1) slot = 1;
        if (slot > 15) slot = 15;
        fontName = drawing::Fonts.slotNames[static_cast<std::size_t>(slot)];
    }
    if (platform::Trim(fontName).empty()) return;
    float px = x, py = y;
    DrawVectorText(lineWidth, text, RememberedFontPath(fontName), height, width / height, oblique, rotation, 0, px, py, pen,
                   drawMode, surface, listed, recordExtents);
}

} // namespace drawing::fonts
