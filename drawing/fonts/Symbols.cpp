/*
 * Keeps symbols as files of fixed-length records and draws them. Record 1 is a header whose third
 * point is the base point; the records after it are polylines, points, circles or arcs, and texts,
 * told apart by kinds 1 to 4. The record functions read and write single elements, and the drawing
 * functions load a whole file at once through ReadSymbol. DrawSymbolAt puts the elements through a
 * Placement straight onto a surface. BuildSymbolImage puts them through the same Placement into
 * SYM.INT as screen vertices, and DrawSymbolImage then shifts those to the cursor, so the image
 * must be built before it can be dragged.
 */
#include "drawing/fonts/Symbols.h"

#include "drawing/AttributeRows.h"
#include "drawing/PictureFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "drawing/Transforms.h"
#include "drawing/fonts/VectorText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "drawing/Pens.h"
#include "state/Program.h"

#include <algorithm>
#include <cmath>
#include <utility>

using drawing::PointW;

namespace drawing::fonts {

namespace {

constexpr double Pi = 3.14159265359;

// Record offsets of a symbol element.
constexpr int OffKind = 1, OffSubKind = 3, OffCount = 15, OffPen = 19, OffWidth = 23, OffLineType = 27,
              OffCharWidth = 29, OffCharHeight = 33, OffSlant = 37, OffAngle = 41, OffX = 45, OffY = 325,
              OffText = 605, OffFrame = 685;

// A counterclockwise turn about the origin, in the single precision of the program's geometry object.
struct Turn {
    // The cosine and sine start as the identity, and an angle of exactly 0 leaves them so with the
    // flag off. Unturned points then pass through apply bit for bit, with no rounding.
    float c = 1, s = 0;
    bool on = false;
    // Takes degrees. An angle of 90 gives c near 0 and s = 1, which sends (1, 0) to (0, 1).
    explicit Turn(float degrees)
    {
        if (degrees == 0) return;
        const float a = static_cast<float>(degrees * Pi / 180.0);
        c = static_cast<float>(std::cos(a));
        s = static_cast<float>(std::sin(a));
        on = true;
    }
    // Both results are worked out from the old x and y before either is overwritten; writing x
    // first would spoil y. The products run in double and are rounded to float once.
    void apply(float& x, float& y) const
    {
        if (!on) return;
        const float nx = static_cast<float>(static_cast<double>(x) * c - static_cast<double>(y) * s);
        const float ny = static_cast<float>(static_cast<double>(x) * s + static_cast<double>(y) * c);
        x = nx;
        y = ny;
    }
};

// The placement of a symbol: scale (overall, then per axis), turn, move the base point onto the insertion point.
struct Placement {
    float a = 1, sx = 1, sy = 1;
    Turn turn{0};
    float moveX = 0, moveY = 0;

    // The move is found by sending the base point through the same scale and turn as every other
    // point, so the base lands on the insertion point. With base (10, 0), overall 2, axis scales
    // 1, rotation 90 and insertion (100, 50), the base becomes (20, 0), then (0, 20), and the move
    // is (100, 30). Scale and turn are not undone by the move, so the order scale, turn, move must
    // hold here and in operator().
    Placement(float overall, float scaleX, float scaleY, float rotation, float ix, float iy, float bx, float by)
        : a(overall), sx(scaleX), sy(scaleY), turn(rotation)
    {
        float bxs = bx, bys = by;
        scale(bxs, bys);
        turn.apply(bxs, bys);
        moveX = ix - bxs;
        moveY = iy - bys;
    }
    // Separate from the turn because text frames need points that are scaled but not yet turned.
    // Callers that use it must finish with place(), not operator(), or the scale counts twice.
    void scale(float& x, float& y) const
    {
        x = x * a;
        x = x * sx;
        y = y * a;
        y = y * sy;
    }
    // An already scaled point: turned and moved.
    PointW place(float x, float y) const
    {
        turn.apply(x, y);
        return {x + moveX, y + moveY};
    }
    PointW operator()(float x, float y) const
    {
        scale(x, y);
        return place(x, y);
    }
};

// The count comes from the file and may exceed the text: "abc" with 2 gives "ab", with 9 gives
// "abc", and with 0 or less gives nothing.
std::string FirstChars(const std::string& text, int c)
{
    if (c <= 0) return {};
    return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(c), text.size()));
}

int RoundEven(float v) { return static_cast<int>(platform::CIntClamped(v)); }

void RefreshPicture(drawing::DrawSurface* picture)
{
    if (picture) picture->refresh();
}

// The elements of a symbol file, record 1 first; none when the name is unsafe or the file is missing.
std::vector<SymbolElement> ReadSymbol(const std::string& name)
{
    const std::string path = SymbolFilePath(name);
    // Tested before OpenSymbolFile, which throws on a name that gives no path; here such a name
    // simply yields no elements.
    if (path.empty() || !platform::FileExists(path)) return {};
    int fileNo = 0, len = 0;
    long count = 0;
    OpenSymbolFile(fileNo, name, len, count);
    platform::ScopedFile closer(fileNo);
    std::vector<SymbolElement> out;
    // Records count from 1 but the vector from 0, so the header is element 0 and record r is
    // element r - 1. The drawing loops start at index 1 to pass over the header.
    for (long r = 1; r <= count; ++r) out.push_back(DecodeSymbolElement(platform::GetRecord(fileNo, r)));
    return out;
}

// The corners of a text's box: from origin O, length L along the text angle, height H across it.
std::array<PointW, 4> TextBox(PointW o, double length, double height, float angleDegrees)
{
    // The corners run origin, end of the base line, the corner above that, the corner above the
    // origin. Origin (0, 0), length 10, height 2 and angle 90 give (0, 0), (0, 10), (-2, 10) and
    // (-2, 0). A negative length lays the box out to the left of the origin.
    PointW c2{o.x + length, o.y}, c3{o.x + length, o.y + height}, c4{o.x, o.y + height};
    if (angleDegrees != 0) {
        const double phi = angleDegrees * Pi / 180.0, c = std::cos(phi), s = std::sin(phi);
        c2 = {o.x + length * c, o.y + length * s};
        c4 = {o.x - height * s, o.y + height * c};
        c3 = {c2.x - height * s, c2.y + height * c};
    }
    return {o, c2, c3, c4};
}

} // namespace

// The stored count is whatever the file holds, so it is clamped to 0 through MaxSymbolPoints
// before it bounds a loop over the point arrays. Drawing code must loop to points(), not to
// pointCount.
int SymbolElement::points() const
{
    return pointCount < 0 ? 0 : (pointCount > MaxSymbolPoints ? MaxSymbolPoints : pointCount);
}

SymbolElement DecodeSymbolElement(const platform::Record& rec)
{
    SymbolElement e;
    // A record too short for the layout yields a default element, so no field is read beyond its
    // end.
    if (rec.size() < static_cast<std::size_t>(SymbolRecordLength)) return e;
    e.flag = rec.flag();
    e.kind = rec.i16(OffKind);
    e.subKind = rec.i16(OffSubKind);
    e.pointCount = rec.i16(OffCount);
    e.pen = rec.i32(OffPen);
    e.width = rec.f32(OffWidth);
    e.lineType = rec.i16(OffLineType);
    e.charWidth = rec.f32(OffCharWidth);
    e.charHeight = rec.f32(OffCharHeight);
    e.slant = rec.f32(OffSlant);
    e.angle = rec.f32(OffAngle);
    // Points are numbered from 1 in the arrays, so point i sits 4 * (i - 1) bytes into its column.
    // Seventy x values fill bytes 45 to 324 and seventy y values bytes 325 to 604, and the text
    // follows at 605. Changing MaxSymbolPoints would make the columns overlap unless the offsets
    // moved too.
    for (int i = 1; i <= MaxSymbolPoints; ++i) {
        e.x[static_cast<std::size_t>(i)] = rec.f32(OffX + 4 * (i - 1));
        e.y[static_cast<std::size_t>(i)] = rec.f32(OffY + 4 * (i - 1));
    }
    e.text = rec.rawText(OffText, 80);
    e.frame = rec.i16(OffFrame);
    return e;
}

// Writes just the fields it knows. Bytes between them, such as offsets 5 to 14, keep what the
// record held before, which is why PutSymbolElement starts from the stored record. The offsets
// must match DecodeSymbolElement field for field.
void EncodeSymbolElement(const SymbolElement& e, platform::Record& rec)
{
    if (rec.size() < static_cast<std::size_t>(SymbolRecordLength)) rec.resize(SymbolRecordLength);
    rec.setFlag(e.flag);
    rec.setI16(OffKind, e.kind);
    rec.setI16(OffSubKind, e.subKind);
    rec.setI16(OffCount, e.pointCount);
    rec.setI32(OffPen, e.pen);
    rec.setF32(OffWidth, e.width);
    rec.setI16(OffLineType, e.lineType);
    rec.setF32(OffCharWidth, e.charWidth);
    rec.setF32(OffCharHeight, e.charHeight);
    rec.setF32(OffSlant, e.slant);
    rec.setF32(OffAngle, e.angle);
    for (int i = 1; i <= MaxSymbolPoints; ++i) {
        rec.setF32(OffX + 4 * (i - 1), e.x[static_cast<std::size_t>(i)]);
        rec.setF32(OffY + 4 * (i - 1), e.y[static_cast<std::size_t>(i)]);
    }
    rec.setText(OffText, 80, e.text);
    rec.setI16(OffFrame, e.frame);
}

// An empty result means the name cannot be used as a file name. Callers must test for it before
// opening or deleting anything.
std::string SymbolFilePath(const std::string& name)
{
    if (!platform::IsUsableName(name, std::string::npos)) return {};
    return platform::ResolvePath(state::Program.SymbolsPath + "/" + name + ".Sym");
}

// A file number of 0 or less is replaced by a free one, while a positive number is reused after
// closing whatever it had open. The file stays open on return, so the caller has to close it. The
// name is checked first, so a bad one throws before any open file is disturbed.
long OpenSymbolFile(int& fileNo, const std::string& name, int& recordLength, long& recordCount)
{
    const std::string path = SymbolFilePath(name);
    if (path.empty()) throw platform::RuntimeError(platform::ErrBadFileName, "Bad symbol name: " + name);
    if (fileNo <= 0) fileNo = platform::FreeFile();
    platform::Close(fileNo);
    recordLength = SymbolRecordLength;
    platform::OpenRandom(fileNo, path, recordLength);
    recordCount = platform::RecordCount(fileNo);
    return recordCount;
}

// Packs a symbol file: the header stays, and of the other records just the live ones of a kind
// other than kindToDrop. With kindToDrop 4, a header followed by a live text, a live polyline and
// a dead polyline shrinks to the header and the live polyline, which moves from record 3 to record
// 2. Record numbers held by a caller are therefore stale afterwards. The caller's name comes back
// trimmed.
void CopySymbolThroughTemp(std::string& name, int16_t kindToDrop)
{
    name = platform::Trim(name);
    if (name.empty()) return;
    const std::string path = SymbolFilePath(name);
    if (path.empty() || !platform::FileExists(path)) return;
    std::string bytes;
    long n = 0;
    {
        int fileNo = 0, len = 0;
        OpenSymbolFile(fileNo, name, len, n);
        // The inner block ends the file's scope, so it is closed before WriteFileAtomic replaces
        // it below. Everything to keep is already in memory by then.
        platform::ScopedFile closer(fileNo);
        if (n <= 0) return;
        for (long j = 1; j <= n; ++j) {
            const platform::Record rec = platform::GetRecord(fileNo, j);
            // The header keeps its place whatever it holds: without it the symbol has no base point.
            const bool keep = j == 1 || (rec.isLive() && DecodeSymbolElement(rec).kind != kindToDrop);
            if (keep) bytes.append(rec.bytes().begin(), rec.bytes().end());
        }
    }
    if (!platform::WriteFileAtomic(path, bytes)) throw platform::RuntimeError(platform::ErrDeviceIO, "Cannot rewrite " + path);
}

namespace {
// Writing refuses a count out of range, whereas reading clamps it in points(). This keeps such
// counts from being stored through these functions.
void RequirePointCount(const SymbolElement& e)
{
    if (e.pointCount < 0 || e.pointCount > MaxSymbolPoints)
        throw platform::RuntimeError(platform::ErrSubscript, "A symbol element holds at most 70 points");
}
} // namespace

long AppendSymbolElement(int fileNo, const SymbolElement& e)
{
    RequirePointCount(e);
    const long long length = platform::Lof(fileNo);
    // An empty file gets its first element at record 2, which leaves record 1 for the header.
    // Otherwise the element goes after the last whole record: a file of three records gives 4. The
    // division drops a partial record at the end, so the new one is written over it.
    const long n = length <= 0 ? 2 : static_cast<long>(length / SymbolRecordLength) + 1;
    platform::Record rec(SymbolRecordLength);
    EncodeSymbolElement(e, rec);
    platform::PutRecord(fileNo, n, rec);
    return n;
}

void PutSymbolElement(int fileNo, long n, const SymbolElement& e)
{
    RequirePointCount(e);
    if (n < 1) throw platform::RuntimeError(platform::ErrBadRecordNumber, "Bad symbol record number");
    // An existing record is read first so that the bytes no field covers survive the rewrite. A
    // number past the end starts from a blank record.
    platform::Record rec = n <= platform::RecordCount(fileNo) ? platform::GetRecord(fileNo, n) : platform::Record(SymbolRecordLength);
    EncodeSymbolElement(e, rec);
    platform::PutRecord(fileNo, n, rec);
}

SymbolElement GetSymbolElement(int fileNo, long n)
{
    // A number outside the file gives a default element and not an error, so callers can probe
    // without checking the count.
    if (n < 1 || n > platform::RecordCount(fileNo)) return SymbolElement{};
    return DecodeSymbolElement(platform::GetRecord(fileNo, n));
}

// Changes the flag byte alone. A dead element keeps its data and can be made live again, until
// CopySymbolThroughTemp leaves it out. A record number outside the file is ignored.
void SetSymbolElementLive(int fileNo, long n, bool live)
{
    if (n < 1 || n > platform::RecordCount(fileNo)) return;
    platform::Record rec = platform::GetRecord(fileNo, n);
    rec.setFlag(live ? '1' : '0');
    platform::PutRecord(fileNo, n, rec);
}

// Returns true when no such file is left, which includes one that was not there to begin with.
// False means an unusable name or a file that is still present.
bool DeleteSymbolFile(const std::string& name)
{
    const std::string path = SymbolFilePath(platform::Trim(name));
    if (path.empty()) return false;
    if (!platform::FileExists(path)) return true;
    platform::RemoveFile(path);
    return !platform::FileExists(path);
}

// Returns true when the header is live and has points, and sets the base point in that case alone.
// The name is trimmed for the caller even on failure.
bool CheckSymbolHeader(const std::string& symbolsFolder, std::string& name, float& baseX, float& baseY)
{
    name = platform::Trim(name);
    if (!platform::IsUsableName(name, std::string::npos)) return false;
    const std::string path = platform::ResolvePath(symbolsFolder + "/" + name + ".Sym");
    if (!platform::FileExists(path)) return false;
    const long long length = platform::FileLen(path);
    // A file of length 0 has no header to read, and this check removes it from the folder as a
    // side effect.
    if (length == 0) {
        platform::RemoveFile(path);
        return false;
    }
    const int f = platform::FreeFile();
    platform::OpenRandom(f, path, SymbolRecordLength);
    platform::ScopedFile closer(f);
    const SymbolElement head = DecodeSymbolElement(platform::GetRecord(f, 1));
    if (!head.isLive() || head.pointCount <= 0) return false;
    baseX = head.x[3];
    baseY = head.y[3];
    return true;
}

void PickSymbolFromList(int16_t& position, int16_t count, const std::string& list, std::string& name,
                        int16_t& result, float& scaleX, float& scaleY, float& rotation)
{
    // The result is 0 when a symbol was chosen and 27 when the list is empty, the picker was
    // declined or its answer is not in the list.
    result = 0;
    if (list.empty()) {
        position = 0;
        result = 27;
        return;
    }
    if (position <= 0) position = 1;
    // Entry 0 is a blank filler so that list positions count from 1. Each name in the list must be
    // closed by byte 1: "A", byte 1, "B", byte 1 with count 2 gives A at position 1 and B at
    // position 2.
    std::vector<std::string> names(1);
    std::size_t from = 0;
    for (int i = 1; i <= count; ++i) {
        const std::size_t end = list.find('\x01', from);
        if (end == std::string::npos) {
            // A list that ends early repeats its last name and starts again from the beginning.
            names.push_back(names.back());
            from = 0;
            continue;
        }
        names.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    const std::string wanted = platform::Trim(name);
    // A name that is found in the list overrides the position passed in. The position may thus
    // change even if the picker is then declined; name, scales and rotation do not.
    if (!wanted.empty()) {
        for (int i = 1; i <= count; ++i) {
            if (platform::EqualsNoCase(names[static_cast<std::size_t>(i)], wanted)) {
                position = static_cast<int16_t>(i);
                break;
            }
        }
    }
    SymbolPickRequest req;
    req.symbolsFolder = state::Program.SymbolsPath;
    req.position = position;
    req.name = wanted;
    req.scaleX = scaleX;
    req.scaleY = scaleY;
    req.rotation = rotation;
    req.names = names;
    if (!shell::ThePickers().pickSymbol(req)) {
        result = 27;
        return;
    }
    const std::string chosen = platform::Trim(req.name);
    // The answer is a name, so its position is looked up again, and the caller gets the list's own
    // spelling. The accepted scales and rotation are also kept in the LastSymbol variables. A name
    // listed twice resolves to its first position.
    for (int i = 1; i <= count && !chosen.empty(); ++i) {
        if (!platform::EqualsNoCase(names[static_cast<std::size_t>(i)], chosen)) continue;
        position = static_cast<int16_t>(i);
        name = names[static_cast<std::size_t>(i)];
        scaleX = LastSymbolScaleX = req.scaleX;
        scaleY = LastSymbolScaleY = req.scaleY;
        rotation = LastSymbolRotation = req.rotation;
        return;
    }
    result = 27;
}

// ---- drawing a placed symbol ------------------------------------------------------------------------------

void DrawSymbolAt(const drawing::DrawContext& on, int16_t onePen, int16_t drawMode, int32_t pen, const std::string& name,
                  float x, float y, float baseX, float baseY, float overall, float rotation, float scaleX, float scaleY,
                  int16_t leader, const std::array<float, 4>& leaderPoints)
{
    // Only an existing symbol is read: drawing never leaves a file behind.
    const std::vector<SymbolElement> elements = ReadSymbol(name);
    if (elements.empty()) return;
    const Placement place(overall, scaleX, scaleY, rotation, x, y, baseX, baseY);
    // The leader's two points are in the symbol's own units and go through the same placement as
    // the elements. The line uses the pen passed in, whatever onePen says.
    if (leader > 0) {
        int32_t p = pen;
        drawing::DrawPolylineW(on, {place(leaderPoints[0], leaderPoints[1]), place(leaderPoints[2], leaderPoints[3])},
                           drawMode, p, 4, 0.254f);
    }
    for (std::size_t r = 1; r < elements.size(); ++r) {
        const SymbolElement& e = elements[r];
        if (!e.isLive() || e.kind < 1 || e.kind > 4) continue;
        // With onePen 0 each element keeps its own pen; any other value draws the whole symbol
        // with the pen passed in.
        int32_t p = onePen == 0 ? e.pen : pen;
        const int n = e.points();
        switch (e.kind) {
        case 1: {
            if (n == 0) break;
            std::vector<PointW> pts;
            for (int i = 1; i <= n; ++i) pts.push_back(place(e.x[i], e.y[i]));
            drawing::DrawPolylineW(on, pts, drawMode, p, e.lineType, e.width);
            break;
        }
        case 2: {
            const PointW q = place(e.x[1], e.y[1]);
            drawing::DrawPointW(on, e.width, drawMode, p, 1, static_cast<float>(q.x), static_cast<float>(q.y));
            break;
        }
        case 3: {
            if (e.subKind == 0) break;
            // In a circle or arc element point 4 is the centre and points 1 to 3 lie on the curve.
            // Subkind 3 stores its radius in x[5], subkind 4 measures it from centre to point 1,
            // and subkind 5 is an arc through three points.
            const PointW c = place(e.x[4], e.y[4]), p1 = place(e.x[1], e.y[1]);
            if (e.subKind == 3 || e.subKind == 4) {
                // The stored radius is a length, so it is scaled but not moved: 5 with scaleX 2
                // and overall 3 gives 30, and scaleY has no part in it. The measured radius comes
                // from points already placed, so scaling it again would count twice.
                const float radius = e.subKind == 3 ? e.x[5] * scaleX * overall
                                                    : static_cast<float>(std::hypot(p1.x - c.x, p1.y - c.y));
                drawing::DrawCircleW(on, drawMode, p, e.lineType, static_cast<float>(c.x), static_cast<float>(c.y), radius,
                                 e.width, 0);
            } else if (e.subKind == 5) {
                const PointW p2 = place(e.x[2], e.y[2]), p3 = place(e.x[3], e.y[3]);
                drawing::DrawArc3P(on, e.width, drawMode, p, e.lineType, static_cast<float>(p1.x), static_cast<float>(p1.y),
                               static_cast<float>(p2.x), static_cast<float>(p2.y), static_cast<float>(p3.x),
                               static_cast<float>(p3.y));
            }
            break;
        }
        case 4: {
            // A text element uses the slots past its outline for other data: point 6 is the text's
            // origin, x[7] its character count and x[8] its font slot. Points 1 to n are the
            // outline drawn with it.
            const int c = RoundEven(e.x[7]);
            int16_t slot = static_cast<int16_t>(RoundEven(e.x[8]));
            const float wd = e.charWidth * scaleX, ht = e.charHeight * scaleY;
            std::vector<PointW> outline;
            for (int i = 1; i <= n; ++i) outline.push_back(place(e.x[i], e.y[i]));
            if (c > 0) {
                const PointW t = place(e.x[6], e.y[6]);
                // The editor's picture takes the text listed in the display list, recording as the editor does now;
                // any other surface gets its strokes as its context records.
                const bool listed = on.listed || !on.surface;
                drawing::fonts::DrawShxText(FirstChars(e.text, c), static_cast<float>(t.x), static_cast<float>(t.y),
                                   *on.fontName, ht * on.textSizeFactor * overall, wd * on.textSizeFactor * overall,
                                   e.angle + rotation, 0, p, drawMode, slot, e.width, on.surface, listed,
                                   listed ? std::nullopt : std::optional<bool>(on.recordExtents));
            }
            if (n != 0) {
                drawing::DrawPolylineW(on, outline, drawMode, p, 1, e.width);
                if (c > 0 && e.frame > 0) {
                    // The box is built from the scaled origin and turned by the element's own
                    // angle. The symbol's rotation is added last, by place.place on the centre.
                    // Passing the origin through operator() here would turn and move it twice.
                    float ox = e.x[6], oy = e.y[6];
                    place.scale(ox, oy);
                    const auto box = TextBox({ox, oy}, static_cast<double>(c) * wd * overall,
                                             static_cast<double>(ht) * overall, e.angle);
                    // The box is widened by half a character on each side. Ten characters 2 wide
                    // and 4 high from (0, 0), with overall 1 and no angle, fill (0, 0) to (20, 4);
                    // the corners become (-1, -2) and (21, 6), the centre (10, 2) and the radius
                    // about 23.4.
                    const PointW p1{box[0].x - wd / 2.0, box[0].y - ht / 2.0};
                    const PointW p3{box[2].x + wd / 2.0, box[2].y + ht / 2.0};
                    // The radius is the whole diagonal, as every text frame of the program draws it.
                    const float radius = static_cast<float>(std::hypot(p3.x - p1.x, p3.y - p1.y));
                    const PointW centre = place.place(static_cast<float>((p1.x + p3.x) / 2.0),
                                                      static_cast<float>((p1.y + p3.y) / 2.0));
                    drawing::DrawCircleW(on, drawMode, p, 1, static_cast<float>(centre.x), static_cast<float>(centre.y),
                                     radius, e.width, 0);
                }
            }
            break;
        }
        default: break;
        }
    }
    if (on.surface) on.surface->refresh();
}

bool CheckPlacedSymbol(const std::string& symbolsFolder, SymbolPlacement& s)
{
    // The check trims the name it is given, so it works on a copy and the placement's own name
    // stays as stored. The base point is written into the placement, where DrawPlacedSymbol takes
    // it from.
    std::string name = s.name;
    return CheckSymbolHeader(symbolsFolder, name, s.baseX, s.baseY);
}

void DrawPlacedSymbol(const drawing::DrawContext& on, const SymbolPlacement& s)
{
    DrawSymbolAt(on, s.penFlag, s.rasterMode, s.pen, s.name, s.x, s.y, s.baseX, s.baseY, s.sizeFactor, s.angle, s.scaleX,
                 s.scaleY, 0);
}

// ---- the definition view ----------------------------------------------------------------------------------

void DrawSymbolDefinition(drawing::DrawSurface* picture, std::string& name)
{
    // The fallback pen for elements whose own pen is 0 or less. This view draws in the symbol's
    // own coordinates, with no placement.
    const int32_t p0 = drawing::AttributePen(drawing::AttrRow::Symbols, 2);
    const std::vector<SymbolElement> elements = ReadSymbol(name);
    if (elements.empty()) return;
    for (std::size_t r = 1; r < elements.size(); ++r) {
        const SymbolElement& e = elements[r];
        if (!e.isLive() || e.kind < 1 || e.kind > 4) continue;
        int32_t p = e.pen > 0 ? e.pen : p0;
        const int n = e.points();
        std::vector<PointW> pts;
        for (int i = 1; i <= n; ++i) pts.push_back({e.x[i], e.y[i]});
        switch (e.kind) {
        case 1:
            if (n > 0) drawing::DrawPolylineW(drawing::EditorPictureContext(picture), pts, 0, p, e.lineType, e.width);
            break;
        case 2: drawing::DrawPointW(drawing::EditorPictureContext(picture), e.width, 0, p, e.lineType, e.x[1], e.y[1]); break;
        case 3:
            if (e.subKind == 3 || e.subKind == 4)
                drawing::DrawCircleW(drawing::EditorPictureContext(picture), 0, p, e.lineType, e.x[4], e.y[4], e.x[5], e.width,
                                 0);
            else if (e.subKind == 5)
                drawing::DrawArc3P(drawing::EditorPictureContext(picture), e.width, 0, p, e.lineType, e.x[1], e.y[1], e.x[2],
                               e.y[2], e.x[3], e.y[3]);
            break;
        case 4: {
            // Without outline points the whole element is skipped here, text and frame included;
            // DrawSymbolAt still draws the text in that case.
            if (n == 0) break;
            drawing::DrawPolylineW(drawing::EditorPictureContext(picture), pts, 0, p, e.lineType, e.width);
            const int c = RoundEven(e.x[7]);
            const float cw = e.charWidth, ch = e.charHeight;
            // A character counts as 0.76 of its width, so ten characters 2.5 wide at size factor 1
            // measure 19. A negative count is taken as 0.
            const double length = std::max(c, 0) * std::fabs(cw - 0.24f * cw) * drawing::Drawing.textSizeFactor;
            const auto box = TextBox({e.x[6], e.y[6]}, length, ch * drawing::Drawing.textSizeFactor, e.angle);
            int16_t slot = static_cast<int16_t>(RoundEven(e.x[8]));
            if (c > 0)
                drawing::fonts::DrawShxText(FirstChars(e.text, c), e.x[6], e.y[6], drawing::Fonts.currentName, ch * drawing::Drawing.textSizeFactor,
                                   cw * drawing::Drawing.textSizeFactor, e.angle, e.slant, p, 0, slot, e.width,
                                   picture, true);
            if (e.frame > 0) {
                const PointW p1{box[0].x - cw / 2.0, box[0].y - ch / 2.0};
                const PointW p3{box[2].x + cw / 2.0, box[2].y + ch / 2.0};
                drawing::DrawCircleW(drawing::EditorPictureContext(picture), 0, p, e.lineType,
                                 static_cast<float>((p1.x + p3.x) / 2),
                                 static_cast<float>((p1.y + p3.y) / 2),
                                 static_cast<float>(std::hypot(p3.x - p1.x, p3.y - p1.y)), 0.1f, 0);
            }
            break;
        }
        default: break;
        }
    }
    RefreshPicture(picture);
}

// ---- the drag image ---------------------------------------------------------------------------------------

ImageBlock DecodeImageBlock(const platform::Record& rec)
{
    // Each field is a column of its own with room for 100 vertices: pen states from 2, pens from
    // 202, widths from 602, line types from 1002, x from 1202 and y from 1602. Vertex 3 has its
    // pen state at 6 and its pen at 210. EncodeImageBlock must use the same offsets.
    ImageBlock b;
    if (rec.size() < static_cast<std::size_t>(ImageBlockLength)) return b;
    b.count = rec.i16(0);
    for (int i = 1; i <= ImageBlockVertices; ++i) {
        ImageBlock::Vertex& v = b.v[static_cast<std::size_t>(i)];
        v.penDown = rec.i16(2 + 2 * (i - 1));
        v.pen = rec.i32(202 + 4 * (i - 1));
        v.width = rec.f32(602 + 4 * (i - 1));
        v.lineType = rec.i16(1002 + 2 * (i - 1));
        v.x = rec.f32(1202 + 4 * (i - 1));
        v.y = rec.f32(1602 + 4 * (i - 1));
    }
    return b;
}

platform::Record EncodeImageBlock(const ImageBlock& b)
{
    platform::Record rec(ImageBlockLength);
    rec.setI16(0, b.count);
    for (int i = 1; i <= ImageBlockVertices; ++i) {
        const ImageBlock::Vertex& v = b.v[static_cast<std::size_t>(i)];
        rec.setI16(2 + 2 * (i - 1), v.penDown);
        rec.setI32(202 + 4 * (i - 1), v.pen);
        rec.setF32(602 + 4 * (i - 1), v.width);
        rec.setI16(1002 + 2 * (i - 1), v.lineType);
        rec.setF32(1202 + 4 * (i - 1), v.x);
        rec.setF32(1602 + 4 * (i - 1), v.y);
    }
    return rec;
}

namespace {

// Fills the blocks of SYM.INT, 99 vertices to a block.
class ImageWriter {
public:
    // Gathers vertices in one block in memory and writes it when full, so elements share blocks.
    // The last block reaches the file through finish(), which must follow the last element.
    ImageWriter(int fileNo, long block) : file_(fileNo), blockNo_(block) {}

    // One element's vertices in world units (or, with screen true, already in screen units).
    void element(const std::vector<PointW>& pts, int32_t pen, float width, int16_t lineType, bool screen = false)
    {
        // Pens are forced into 1 to 255: anything lower becomes 1, and anything higher becomes
        // 250.
        if (pen < 1) pen = 1;
        if (pen > 255) pen = 250;
        bool first = true;
        for (const PointW& q : pts) {
            if (pos_ < 99) {
                ++pos_;
            } else {
                // Vertex 100 finds the block full: the 99 before it are written and it becomes
                // vertex 1 of the next block. The first flag is left alone, so an element that
                // crosses the boundary stays one connected line.
                block_.count = 99;
                platform::PutRecord(file_, blockNo_, EncodeImageBlock(block_));
                ++blockNo_;
                block_ = ImageBlock{};
                pos_ = 1;
            }
            ImageBlock::Vertex& v = block_.v[static_cast<std::size_t>(pos_)];
            // Pen state 0 marks the start of an element, which is how DrawSymbolImage tells where
            // one line ends and the next begins.
            v.penDown = first ? 0 : 1;
            v.pen = pen;
            v.width = width;
            v.lineType = lineType;
            v.x = screen ? static_cast<float>(q.x) : drawing::WorldToScreenX(static_cast<float>(q.x));
            v.y = screen ? static_cast<float>(q.y) : drawing::WorldToScreenY(static_cast<float>(q.y));
            first = false;
        }
        // Kept current after every element, so that finish() can write a part-filled block with
        // the right count.
        block_.count = static_cast<int16_t>(pos_);
    }

    void finish() { platform::PutRecord(file_, blockNo_, EncodeImageBlock(block_)); }

private:
    int file_;
    long blockNo_;
    ImageBlock block_;
    int pos_ = 0;
};

// The 41 points of a circle at 9-degree steps from angle 0 round to 360.
std::vector<PointW> CirclePoints(PointW c, double radius)
{
    std::vector<PointW> pts;
    // Written this way round so that a NaN radius is refused along with 0 and negative ones. The
    // empty list then adds no vertices.
    if (!(radius > 0)) return pts;
    for (int k = 0; k <= 40; ++k) {
        const double a = k * 9.0 * Pi / 180.0;
        pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return pts;
}

} // namespace

void BuildSymbolImage(int& fileNo, float x, float y, float scaleX, float scaleY, float rotation, float overall,
                      const std::string& folder, std::string& name, int16_t& result)
{
    // The old image must be closed before its file is removed and a new one opened under the same
    // number variable.
    if (fileNo > 0) platform::Close(fileNo);
    // The result stays 1 unless a symbol was named and its file does not exist. An empty or blank
    // name also returns 1, with the image file open and nothing added to it.
    result = 1;
    platform::RemoveFile(platform::ResolvePath(folder + "/SYM.INT"));
    int len = 0;
    drawing::OpenSymbolImage(fileNo, folder, len);
    if (name.empty()) return;
    if (platform::Trim(name).empty()) {
        name.clear();
        return;
    }
    name = platform::Trim(name);
    const std::string path = SymbolFilePath(name);
    if (path.empty() || !platform::FileExists(path)) {
        result = 0;
        return;
    }
    const std::vector<SymbolElement> elements = ReadSymbol(name);
    if (elements.empty()) {
        // A symbol without records leaves the image closed, and DrawSymbolImage draws nothing from
        // a closed file.
        platform::Close(fileNo);
        return;
    }
    // The first block to write is the one after those already in the file: length 0 gives block 1,
    // two blocks give 3.
    const long block = static_cast<long>(platform::RoundHalfEven(static_cast<double>(platform::Lof(fileNo)) / ImageBlockLength + 1));
    ImageWriter out(fileNo, block);
    // The base point comes from this symbol's own header; without one the symbol is placed by its origin.
    const SymbolElement& head = elements.front();
    const bool hasHeader = head.isLive() && head.kind == 1 && head.pointCount > 0;
    const Placement place(overall, scaleX, scaleY, rotation, x, y, hasHeader ? head.x[3] : 0.0f,
                          hasHeader ? head.y[3] : 0.0f);
    // The reference vertex: the insertion point, never drawn.
    out.element({{x, y}}, hasHeader ? head.pen : 1, hasHeader ? head.width : 0, hasHeader ? head.lineType : 1);
    for (std::size_t r = 1; r < elements.size(); ++r) {
        const SymbolElement& e = elements[r];
        if (!e.isLive() || e.kind < 1 || e.kind > 4) continue;
        const int n = e.points();
        switch (e.kind) {
        case 1: {
            std::vector<PointW> pts;
            for (int i = 1; i <= n; ++i) pts.push_back(place(e.x[i], e.y[i]));
            out.element(pts, e.pen, e.width, e.lineType);
            break;
        }
        case 2: {
            const PointW q = place(e.x[1], e.y[1]);
            // A point becomes a short diagonal of one screen unit each way, because
            // DrawSymbolImage drops runs of fewer than two vertices. The offset is added after the
            // conversion, so its size does not depend on the zoom, and the screen flag stops a
            // second conversion.
            const float sx = drawing::WorldToScreenX(static_cast<float>(q.x)), sy = drawing::WorldToScreenY(static_cast<float>(q.y));
            out.element({{sx, sy}, {sx + 1, sy + 1}}, e.pen, e.width, e.lineType, true);
            break;
        }
        case 3: {
            const PointW c = place(e.x[4], e.y[4]), p1 = place(e.x[1], e.y[1]);
            if (e.subKind == 3 || e.subKind == 4) {
                const double radius = e.subKind == 3 ? e.x[5] * scaleX * overall : std::hypot(p1.x - c.x, p1.y - c.y);
                out.element(CirclePoints(c, radius), e.pen, e.width, e.lineType);
            } else if (e.subKind == 5) {
                out.element(drawing::ArcThroughThreePoints(p1, place(e.x[2], e.y[2]), place(e.x[3], e.y[3])), e.pen,
                            e.width, e.lineType);
            }
            break;
        }
        case 4: {
            std::vector<PointW> outline;
            for (int i = 1; i <= n; ++i) outline.push_back(place(e.x[i], e.y[i]));
            out.element(outline, e.pen, e.width, 1);
            const int c = RoundEven(e.x[7]);
            // The drag image shows a text as its outline and a plain box, not as strokes. Without
            // characters there is no box.
            if (FirstChars(e.text, c).empty()) break;
            const float wd = e.charWidth * scaleX, ht = e.charHeight * scaleY;
            // Five characters 2 wide, with both factors 1, give 10; in a right-to-left slot this
            // becomes -10, and the box extends left from the origin.
            double length = static_cast<double>(c) * wd * overall * drawing::Drawing.textSizeFactor;
            if (SlotRunsRightToLeft(static_cast<int16_t>(RoundEven(e.x[8])))) length = -length;   // a right-to-left font runs to the left
            float ox = e.x[6], oy = e.y[6];
            place.scale(ox, oy);
            const auto box = TextBox({ox, oy}, length, static_cast<double>(ht) * overall * drawing::Drawing.textSizeFactor, e.angle);
            std::vector<PointW> corners;
            // The first corner is repeated to close the box. The corners are already scaled, so
            // place.place just turns and moves them.
            for (int k : {0, 1, 2, 3, 0})
                corners.push_back(place.place(static_cast<float>(box[k].x), static_cast<float>(box[k].y)));
            out.element(corners, e.pen, e.width, 1);
            break;
        }
        default: break;
        }
    }
    out.finish();
}

void DrawSymbolImage(drawing::DrawSurface* picture, int fileNo, float cursorX, float cursorY, int16_t drawMode, int32_t pen,
                     int16_t onePen)
{
    drawing::DrawSurface* s = picture;
    if (!s || !platform::IsOpen(fileNo)) return;
    // The cursor is converted to screen units once, and the stored vertices are then shifted by
    // plain addition. The image can follow the cursor without the symbol being read or placed
    // again.
    const double sx = drawing::WorldToScreenX(cursorX), sy = drawing::WorldToScreenY(cursorY);
    long blocks = 0;
    try {
        blocks = static_cast<long>(platform::RoundHalfEven(static_cast<double>(platform::Lof(fileNo)) / ImageBlockLength));
    } catch (const platform::RuntimeError&) {
        return;
    }
    bool haveReference = false;
    double x0 = 0, y0 = 0;
    std::vector<QPointF> run;
    ImageBlock::Vertex style;
    auto flush = [&] {
        // A run needs two points to make a line; a shorter one is dropped. The run is cleared
        // either way, so each caller starts the next one afresh.
        if (run.size() >= 2) {
            int32_t p = style.pen;
            drawing::ChkColorIndex(p);
            drawing::ApplyPen(*s, p, drawMode, style.lineType, style.width);
            s->polylineScreen(run);
        }
        run.clear();
    };
    for (long b = 1; b <= blocks; ++b) {
        ImageBlock block;
        // A block that cannot be read is passed over and the rest of the image is still drawn.
        try {
            block = DecodeImageBlock(platform::GetRecord(fileNo, b));
        } catch (const platform::RuntimeError&) {
            continue;
        }
        // The count comes from the file and indexes the vertex array, so it is held within the
        // array's range.
        const int count = std::clamp<int>(block.count, 0, ImageBlockVertices);
        for (int i = 1; i <= count; ++i) {
            ImageBlock::Vertex v = block.v[static_cast<std::size_t>(i)];
            // Replaced before the styles are compared, so that differences between the stored pens
            // do not split a line that is drawn in one pen.
            if (onePen != 0) v.pen = pen;
            // The first vertex of the file is the insertion point. It is taken as the reference
            // for all the others and goes no further.
            if (!haveReference) {
                haveReference = true;
                x0 = v.x;
                y0 = v.y;
                continue;
            }
            // Moves the vertex by cursor minus reference: with the reference at (100, 100) and the
            // cursor at (300, 200), a vertex at (120, 90) is drawn at (320, 190).
            const QPointF q(v.x + sx - x0, v.y + sy - y0);
            if (v.penDown == 0) {
                flush();
                run.push_back(q);
                style = v;
                continue;
            }
            const bool sameStyle = v.pen == style.pen && v.lineType == style.lineType && v.width == style.width;
            // A change of style in mid-line draws what has been gathered and starts the next run
            // at its last point, so the line shows no gap. Each segment thus takes the style of
            // the vertex it ends at.
            if (!sameStyle && !run.empty()) {
                const QPointF last = run.back();
                flush();
                run.push_back(last);
            }
            if (run.empty()) run.push_back(q);   // a line with no start draws from its own point
            style = v;
            run.push_back(q);
        }
    }
    // The last line has no pen-up vertex after it to set it off, so it is drawn here.
    flush();
    s->refresh();
}

} // namespace drawing::fonts
