/*
 * Converts sheet items and title-block elements between structs and fixed-length byte records.
 * Offsets count from 0, and each decoder and its encoder must use the same ones, or stored
 * drawings are misread. The point loops run over all 70 places whatever pointCount says, and
 * element 0 of the arrays is never stored.
 */
#include "drawing/SheetRecords.h"

namespace drw {

SheetItem DecodeSheetItem(const rt::Record& in)
{
    // Works on a copy brought to full length, so every offset below lies inside the record and the
    // caller's record keeps its size.
    rt::Record rec = in;
    rec.resize(SheetItemRecordLength);
    SheetItem s;
    s.flag = rec.flag();
    s.kind = rec.i16(1);
    s.subtype = rec.i16(3);
    s.pointCount = rec.i16(15);
    s.pen = rec.i32(19);
    s.width = rec.f32(23);
    s.lineType = rec.i16(27);
    for (int i = 1; i <= 4; ++i) s.value[i] = rec.f32(29 + 4 * (i - 1));
    for (int i = 1; i <= MaxItemPoints; ++i) {
        // The x values fill bytes 45 to 324 and the y values 325 to 604, so point 70 has its y at
        // 601, just before name1 at 605.
        s.x[i] = rec.f32(45 + 4 * (i - 1));
        s.y[i] = rec.f32(325 + 4 * (i - 1));
    }
    s.name1 = rec.rawText(605, 80);
    s.name2 = rec.rawText(685, 80);
    s.name3 = rec.rawText(765, 80);
    s.lastValue = rec.i16(845);
    return s;
}

// Bytes 5 to 14 and 17 to 18 are not written and keep what the record held. fontSlot is neither
// written here nor read by the decoder above.
void EncodeSheetItem(const SheetItem& s, rt::Record& rec)
{
    rec.resize(SheetItemRecordLength);
    rec.setFlag(s.flag);
    rec.setI16(1, s.kind);
    rec.setI16(3, s.subtype);
    rec.setI16(15, s.pointCount);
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

void SetSheetItemPoint(rt::Record& rec, int i, float x, float y)
{
    // An index outside 1..70 returns before the resize, leaving the record untouched. Point 3 goes
    // to bytes 53 and 333.
    if (i < 1 || i > MaxItemPoints) return;
    rec.resize(SheetItemRecordLength);
    rec.setF32(45 + 4 * (i - 1), x);
    rec.setF32(325 + 4 * (i - 1), y);
}

TitleBlockElement DecodeTitleBlockElement(const rt::Record& in)
{
    rt::Record rec = in;
    rec.resize(TitleBlockRecordLength);
    TitleBlockElement e;
    e.flag = rec.flag();
    e.pointCount = rec.i16(11);
    e.fontSlot = rec.i16(13);
    // The pen takes 2 bytes here, against 4 in a sheet item.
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

void EncodeTitleBlockElement(const TitleBlockElement& e, rt::Record& rec)
{
    // Bytes 1 to 10 are not written; the type in bytes 603 and 604 ends the record.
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

} // namespace drw
