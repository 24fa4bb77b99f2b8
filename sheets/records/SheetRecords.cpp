#include "sheets/records/SheetRecords.h"

#include <bit>
#include <cstring>

namespace sheets::records {

namespace {

// Little-endian fields straight from the bytes of a record known to be long enough: a redraw decodes every
// item of a sheet, 144 numbers each.
int16_t I16At(const uint8_t* b, std::size_t off) { return static_cast<int16_t>(b[off] | (b[off + 1] << 8)); }

uint32_t U32At(const uint8_t* b, std::size_t off)
{
    return static_cast<uint32_t>(b[off]) | (static_cast<uint32_t>(b[off + 1]) << 8) |
           (static_cast<uint32_t>(b[off + 2]) << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

float F32At(const uint8_t* b, std::size_t off)
{
    const uint32_t u = U32At(b, off);
    float f;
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

} // namespace

SheetItemRecord DecodeSheetItem(const platform::Record& in)
{
    // Only a short record is copied to be completed with zeros.
    if (in.size() < static_cast<std::size_t>(SheetItemRecordLength)) {
        platform::Record padded = in;
        padded.resize(SheetItemRecordLength);
        return DecodeSheetItem(padded.bytes().data());
    }
    return DecodeSheetItem(in.bytes().data());
}

SheetItemRecord DecodeSheetItem(const uint8_t* b, bool names)
{
    SheetItemRecord s;
    s.flag = static_cast<char>(b[0]);
    s.kind = I16At(b, 1);
    s.subtype = I16At(b, 3);
    s.pointCount = I16At(b, 15);
    s.fontSlot = I16At(b, 17);
    s.pen = static_cast<int32_t>(U32At(b, 19));
    s.width = F32At(b, 23);
    s.lineType = I16At(b, 27);
    if constexpr (std::endian::native == std::endian::little) {
        // The stored floats are the machine's own: the value and point arrays are copied as they lie.
        std::memcpy(&s.value[1], b + 29, 4 * 4);
        std::memcpy(&s.x[1], b + 45, 4 * MaxItemPoints);
        std::memcpy(&s.y[1], b + 325, 4 * MaxItemPoints);
    } else {
        for (std::size_t i = 1; i <= 4; ++i) s.value[i] = F32At(b, 29 + 4 * (i - 1));
        for (std::size_t i = 1; i <= MaxItemPoints; ++i) {
            s.x[i] = F32At(b, 45 + 4 * (i - 1));
            s.y[i] = F32At(b, 325 + 4 * (i - 1));
        }
    }
    if (names) {
        s.name1 = RawTextAt(b, 605, 80);
        s.name2 = RawTextAt(b, 685, 80);
        s.name3 = RawTextAt(b, 765, 80);
    }
    s.lastValue = I16At(b, 845);
    return s;
}

void EncodeSheetItem(const SheetItemRecord& s, platform::Record& rec)
{
    rec.resize(SheetItemRecordLength);
    rec.setFlag(s.flag);
    rec.setI16(1, s.kind);
    rec.setI16(3, s.subtype);
    rec.setI16(15, s.pointCount);
    rec.setI16(17, s.fontSlot);
    rec.setI32(19, s.pen);
    rec.setF32(23, s.width);
    rec.setI16(27, s.lineType);
    for (int i = 1; i <= 4; ++i) rec.setF32(29 + 4 * (i - 1), s.value[i]);
    for (int i = 1; i <= MaxItemPoints; ++i) {
        rec.setF32(45 + 4 * (i - 1), s.x[i]);
        rec.setF32(325 + 4 * (i - 1), s.y[i]);
    }
    rec.setText(605, 80, s.name1);
    rec.setText(685, 80, s.name2);
    rec.setText(765, 80, s.name3);
    rec.setI16(845, s.lastValue);
}

void SetSheetItemPoint(platform::Record& rec, int i, float x, float y)
{
    if (i < 1 || i > MaxItemPoints) return;
    rec.resize(SheetItemRecordLength);
    rec.setF32(45 + 4 * (i - 1), x);
    rec.setF32(325 + 4 * (i - 1), y);
}

TitleBlockElement DecodeTitleBlockElement(const platform::Record& in)
{
    platform::Record rec = in;
    rec.resize(TitleBlockRecordLength);
    TitleBlockElement e;
    e.flag = rec.flag();
    e.pointCount = rec.i16(11);
    e.fontSlot = rec.i16(13);
    e.pen = rec.i16(15);
    e.width = rec.f32(17);
    e.a2 = rec.f32(21);
    e.a3 = rec.f32(25);
    e.a4 = rec.f32(29);
    for (int i = 1; i <= MaxItemPoints; ++i) {
        e.x[i] = rec.f32(33 + 4 * (i - 1));
        e.y[i] = rec.f32(313 + 4 * (i - 1));
    }
    e.text = rec.rawText(593, 10);
    e.type = rec.i16(603);
    return e;
}

void EncodeTitleBlockElement(const TitleBlockElement& e, platform::Record& rec)
{
    rec.resize(TitleBlockRecordLength);
    rec.setFlag(e.flag);
    rec.setI16(11, e.pointCount);
    rec.setI16(13, e.fontSlot);
    rec.setI16(15, e.pen);
    rec.setF32(17, e.width);
    rec.setF32(21, e.a2);
    rec.setF32(25, e.a3);
    rec.setF32(29, e.a4);
    for (int i = 1; i <= MaxItemPoints; ++i) {
        rec.setF32(33 + 4 * (i - 1), e.x[i]);
        rec.setF32(313 + 4 * (i - 1), e.y[i]);
    }
    rec.setText(593, 10, e.text);
    rec.setI16(603, e.type);
}

} // namespace sheets::records
