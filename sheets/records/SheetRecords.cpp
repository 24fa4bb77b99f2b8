/*
 * Translates sheet items and title-block elements between record bytes and structs, and packs
 * whole sheets of items for walking. Items come either one by one through the decoder or through a
 * packed store, whose add() trims trailing zero points and whose Unpacker rebuilds each item in a
 * reused record. Both ways read the same offsets, so a layout change has to reach the decoder,
 * add() and the encoder together. One file-level store hands its memory from one walk to the next.
 */
#include "sheets/records/SheetRecords.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace sheets::records {

namespace {

// Little-endian fields straight from the bytes of a record known to be long enough: a redraw decodes every
// item of a sheet, 144 numbers each.
int16_t I16At(const uint8_t* b, std::size_t off) { return static_cast<int16_t>(b[off] | (b[off + 1] << 8)); }

uint32_t U32At(const uint8_t* b, std::size_t off)
{
    // Each byte is widened to 32 unsigned bits first, so shifting a high byte by 24 cannot run
    // into the sign bit of an int.
    return static_cast<uint32_t>(b[off]) | (static_cast<uint32_t>(b[off + 1]) << 8) |
           (static_cast<uint32_t>(b[off + 2]) << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

float F32At(const uint8_t* b, std::size_t off)
{
    const uint32_t u = U32At(b, off);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&f, &u, 4);
    return f;
}

// A name field as stored, zero bytes read as blanks (names are mostly written blank-padded: no zeros).
std::string RawTextAt(const uint8_t* b, std::size_t off, std::size_t width)
{
    std::string s(reinterpret_cast<const char*>(b + off), width);
    if (std::memchr(s.data(), 0, width))
        for (char& c : s)
            if (c == '\0') c = ' ';
    return s;
}

using Points = std::array<float, MaxItemPoints + 1>;

// The point arrays of a record, points 1..70 of 4 bytes from xAt and from yAt.
void SetPoints(platform::Record& rec, std::size_t xAt, std::size_t yAt, const Points& x, const Points& y)
{
    // Points count from 1 but their bytes from 0: point 70 lies 276 bytes after the start of its
    // array.
    for (std::size_t i = 1; i <= MaxItemPoints; ++i) {
        rec.setF32(xAt + 4 * (i - 1), x[i]);
        rec.setF32(yAt + 4 * (i - 1), y[i]);
    }
}

} // namespace

SheetItemRecord DecodeSheetItem(const platform::Record& in)
{
    // Only a short record is copied to be completed with zeros.
    if (in.size() < static_cast<std::size_t>(SheetItemRecordLength)) {
        // The byte decoder below checks no length, so the record must be full before its bytes are
        // passed. The result holds copies, so the padded record may go afterwards.
        platform::Record padded = in;
        padded.resize(SheetItemRecordLength);
        return DecodeSheetItem(padded.bytes().data());
    }
    return DecodeSheetItem(in.bytes().data());
}

// The caller guarantees 847 readable bytes at b. They need no alignment, since numbers are built
// from bytes or copied with memcpy.
SheetItemRecord DecodeSheetItem(const uint8_t* b, bool names)
{
    namespace f = ItemField;
    SheetItemRecord s;
    s.flag = static_cast<char>(b[0]);
    s.kind = I16At(b, f::Kind);
    s.subtype = I16At(b, f::Subtype);
    s.pointCount = I16At(b, f::PointCount);
    s.fontSlot = I16At(b, f::FontSlot);
    s.pen = static_cast<int32_t>(U32At(b, f::Pen));
    s.width = F32At(b, f::Width);
    s.lineType = I16At(b, f::LineType);
    if constexpr (std::endian::native == std::endian::little) {
        // The stored floats are the machine's own: the value and point arrays are copied as they lie.
        std::memcpy(&s.value[1], b + f::Values, 4 * 4);
        // Copying starts at element 1; element 0 stays zero from the struct's initialiser.
        std::memcpy(&s.x[1], b + f::X, 4 * MaxItemPoints);
        std::memcpy(&s.y[1], b + f::Y, 4 * MaxItemPoints);
    } else {
        for (std::size_t i = 1; i <= 4; ++i) s.value[i] = F32At(b, f::Values + 4 * (i - 1));
        for (std::size_t i = 1; i <= MaxItemPoints; ++i) {
            s.x[i] = F32At(b, f::X + 4 * (i - 1));
            s.y[i] = F32At(b, f::Y + 4 * (i - 1));
        }
    }
    if (names) {
        s.name1 = RawTextAt(b, f::Name1, f::NameWidth);
        s.name2 = RawTextAt(b, f::Name2, f::NameWidth);
        s.name3 = RawTextAt(b, f::Name3, f::NameWidth);
    }
    s.lastValue = I16At(b, f::LastValue);
    return s;
}

void PackedSheetItems::clear()
{
    // Clearing a vector keeps its capacity, which is what lets a later read reuse the memory.
    kinds_.clear();
    heads_.clear();
    points_.clear();
    names_.clear();
}

namespace {
// Holds the spare memory between walks. No lock guards it, so walks have to begin and end on one
// thread.
PackedSheetItems g_keptItems;
} // namespace

// The swap leaves an empty store behind, so a walk begun inside this one cannot get the same
// memory.
KeptSheetItems::KeptSheetItems() { std::swap(items_, g_keptItems); }

KeptSheetItems::~KeptSheetItems()
{
    // Emptied before it is given back, so the next walk starts with no items. After nested walks
    // the inner store is returned first; the outer one then takes its place, and the inner memory
    // is freed with items_.
    items_.clear();
    std::swap(items_, g_keptItems);
}

void PackedSheetItems::add(const uint8_t* b, bool names)
{
    namespace f = ItemField;
    // The last point of each array whose bits are not all zero (a zero's bits are zero in either byte order):
    // four points at a time over the long run of unused points most items end in, then point by point.
    auto used = [b](std::size_t at) {
        // With six points used, n falls from 70 in steps of 4 to 10, finds points 7 to 10 zero,
        // and stops at 6. An all-zero array leaves the block loop at 2, and the single steps
        // finish it. A negative zero has its sign bit set, so it counts as used and is kept.
        std::size_t n = MaxItemPoints;
        for (; n >= 4; n -= 4) {
            uint64_t lo, hi;
            std::memcpy(&lo, b + at + 4 * (n - 4), 8);
            std::memcpy(&hi, b + at + 4 * (n - 2), 8);
            if ((lo | hi) != 0) break;
        }
        while (n > 0 && U32At(b, at + 4 * (n - 1)) == 0) --n;
        return n;
    };
    // x and y are trimmed separately, because a point may be zero in one and not in the other. The
    // stored point count plays no part, so values beyond it survive.
    const std::size_t nx = used(f::X), ny = used(f::Y);
    Head h;
    h.pen = static_cast<int32_t>(U32At(b, f::Pen));
    h.width = F32At(b, f::Width);
    for (std::size_t i = 0; i < 4; ++i) h.value[i] = F32At(b, f::Values + 4 * i);
    // Positions are kept instead of pointers, since the vectors may move when they grow.
    h.points = static_cast<uint32_t>(points_.size());
    h.names = static_cast<uint32_t>(names_.size());
    h.subtype = I16At(b, f::Subtype);
    h.pointCount = I16At(b, f::PointCount);
    h.fontSlot = I16At(b, f::FontSlot);
    h.lineType = I16At(b, f::LineType);
    h.lastValue = I16At(b, f::LastValue);
    // At most 70, so a byte is enough.
    h.nx = static_cast<uint8_t>(nx);
    h.ny = static_cast<uint8_t>(ny);
    h.flag = static_cast<char>(b[0]);
    h.named = names;
    const std::size_t p = points_.size();
    points_.resize(p + nx + ny);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(points_.data() + p, b + f::X, 4 * nx);
        std::memcpy(points_.data() + p + nx, b + f::Y, 4 * ny);
    } else {
        for (std::size_t i = 0; i < nx; ++i) points_[p + i] = F32At(b, f::X + 4 * i);
        for (std::size_t i = 0; i < ny; ++i) points_[p + nx + i] = F32At(b, f::Y + 4 * i);
    }
    if (names) {
        const auto* text = reinterpret_cast<const char*>(b + f::Name1);
        const std::size_t at = names_.size();
        names_.insert(names_.end(), text, text + 3 * f::NameWidth);
        // Zero bytes read as blanks, as the decoder reads them.
        std::replace(names_.begin() + static_cast<std::ptrdiff_t>(at), names_.end(), '\0', ' ');
    }
    // kinds_ and heads_ grow together: index i must mean the same item in both.
    kinds_.push_back(I16At(b, f::Kind));
    heads_.push_back(h);
}

// The reference returned is to the unpacker's own record, which the next call overwrites.
const SheetItemRecord& PackedSheetItems::Unpacker::at(const PackedSheetItems& store, std::size_t i)
{
    const Head& h = store.heads_[i];
    SheetItemRecord& s = item_;
    s.flag = h.flag;
    s.kind = store.kinds_[i];
    s.subtype = h.subtype;
    s.pointCount = h.pointCount;
    s.fontSlot = h.fontSlot;
    s.pen = h.pen;
    s.width = h.width;
    s.lineType = h.lineType;
    std::copy(h.value.begin(), h.value.end(), s.value.begin() + 1);
    const float* p = store.points_.data() + h.points;
    std::copy(p, p + h.nx, s.x.begin() + 1);
    // If the item before had 10 x values and this one has 6, elements 7 to 10 are zeroed. Those
    // above are zero already, so the whole array need not be cleared.
    if (nx_ > h.nx) std::fill(s.x.begin() + 1 + h.nx, s.x.begin() + 1 + nx_, 0.0f);
    std::copy(p + h.nx, p + h.nx + h.ny, s.y.begin() + 1);
    if (ny_ > h.ny) std::fill(s.y.begin() + 1 + h.ny, s.y.begin() + 1 + ny_, 0.0f);
    // Remembered for the next call, which clears by these counts.
    nx_ = h.nx;
    ny_ = h.ny;
    if (h.named) {
        const char* n = store.names_.data() + h.names;
        constexpr std::size_t w = ItemField::NameWidth;
        s.name1.assign(n, w);
        s.name2.assign(n + w, w);
        s.name3.assign(n + 2 * w, w);
    } else {
        // Without this, an item stored without names would show those of the item before.
        s.name1.clear();
        s.name2.clear();
        s.name3.clear();
    }
    s.lastValue = h.lastValue;
    return s;
}

// Bytes 5 to 14 belong to no field here and stay as they were in the record passed in. The names
// are written too, so an item decoded without them must not be encoded over a record whose names
// matter.
void EncodeSheetItem(const SheetItemRecord& s, platform::Record& rec)
{
    namespace f = ItemField;
    rec.resize(SheetItemRecordLength);
    rec.setFlag(s.flag);
    rec.setI16(f::Kind, s.kind);
    rec.setI16(f::Subtype, s.subtype);
    rec.setI16(f::PointCount, s.pointCount);
    rec.setI16(f::FontSlot, s.fontSlot);
    rec.setI32(f::Pen, s.pen);
    rec.setF32(f::Width, s.width);
    rec.setI16(f::LineType, s.lineType);
    for (std::size_t i = 1; i <= 4; ++i) rec.setF32(f::Values + 4 * (i - 1), s.value[i]);
    SetPoints(rec, f::X, f::Y, s.x, s.y);
    rec.setText(f::Name1, f::NameWidth, s.name1);
    rec.setText(f::Name2, f::NameWidth, s.name2);
    rec.setText(f::Name3, f::NameWidth, s.name3);
    rec.setI16(f::LastValue, s.lastValue);
}

void SetSheetItemPoint(platform::Record& rec, int i, float x, float y)
{
    // A point outside 1..70 would land on neighbouring fields; it is ignored and the record left
    // unchanged. Point 70 goes to bytes 321 and 601.
    if (i < 1 || i > MaxItemPoints) return;
    rec.resize(SheetItemRecordLength);
    const std::size_t k = static_cast<std::size_t>(i - 1);
    rec.setF32(ItemField::X + 4 * k, x);
    rec.setF32(ItemField::Y + 4 * k, y);
}

TitleBlockElement DecodeTitleBlockElement(const platform::Record& in)
{
    namespace f = TitleField;
    // Works on a copy, so setting the length to 605 does not alter the caller's record.
    platform::Record rec = in;
    rec.resize(TitleBlockRecordLength);
    TitleBlockElement e;
    e.flag = rec.flag();
    e.pointCount = rec.i16(f::PointCount);
    e.fontSlot = rec.i16(f::FontSlot);
    // The pen takes 16 bits here, against 32 in a sheet item.
    e.pen = rec.i16(f::Pen);
    e.width = rec.f32(f::Width);
    e.a2 = rec.f32(f::A2);
    e.a3 = rec.f32(f::A3);
    e.a4 = rec.f32(f::A4);
    for (std::size_t i = 1; i <= MaxItemPoints; ++i) {
        e.x[i] = rec.f32(f::X + 4 * (i - 1));
        e.y[i] = rec.f32(f::Y + 4 * (i - 1));
    }
    e.text = rec.rawText(f::Text, f::TextWidth);
    e.type = rec.i16(f::Type);
    return e;
}

// Bytes 1 to 10 are not written, so passing the record as read keeps them.
void EncodeTitleBlockElement(const TitleBlockElement& e, platform::Record& rec)
{
    namespace f = TitleField;
    rec.resize(TitleBlockRecordLength);
    rec.setFlag(e.flag);
    rec.setI16(f::PointCount, e.pointCount);
    rec.setI16(f::FontSlot, e.fontSlot);
    rec.setI16(f::Pen, e.pen);
    rec.setF32(f::Width, e.width);
    rec.setF32(f::A2, e.a2);
    rec.setF32(f::A3, e.a3);
    rec.setF32(f::A4, e.a4);
    SetPoints(rec, f::X, f::Y, e.x, e.y);
    rec.setText(f::Text, f::TextWidth, e.text);
    rec.setI16(f::Type, e.type);
}

} // namespace sheets::records
