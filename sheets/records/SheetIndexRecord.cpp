/*
 * Converts a sheet index entry between its stored bytes and a struct. Reading and writing share
 * one table of offsets, so a field moved there moves in both directions. toRecord() is encode()
 * over a new record, while encode() over a record read earlier changes it in place.
 */
#include "sheets/records/SheetIndexRecord.h"

namespace sheets::records {

namespace {
constexpr std::size_t OffName = 1, OffLength = 31, OffWidth = 35, OffA = 39, OffB = 43, OffC = 47, OffD = 51,
                      OffOrientation = 55, OffTitles = 57, TitleWidth = 30;
}

SheetIndexRecord SheetIndexRecord::decode(const platform::Record& in)
{
    // The copy lets a short record be lengthened before the fixed offsets are read, leaving the
    // caller's as it was.
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    SheetIndexRecord s;
    s.Flag = static_cast<char>(rec.u8(0));
    s.Name = rec.rawText(OffName, 30);
    s.SheetLength = rec.f32(OffLength);
    s.SheetWidth = rec.f32(OffWidth);
    s.MarginA = rec.f32(OffA);
    s.MarginB = rec.f32(OffB);
    s.MarginC = rec.f32(OffC);
    s.MarginD = rec.f32(OffD);
    s.Orientation = rec.i16(OffOrientation);
    // Title 7 starts at 57 + 30 * 6 = 237 and ends at byte 266, the record's last.
    for (std::size_t k = 1; k <= 7; ++k) s.Titles[k] = rec.rawText(OffTitles + TitleWidth * (k - 1), TitleWidth);
    return s;
}

void SheetIndexRecord::encode(platform::Record& rec) const
{
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(0, static_cast<uint8_t>(Flag));
    rec.setText(OffName, 30, Name);
    rec.setF32(OffLength, SheetLength);
    rec.setF32(OffWidth, SheetWidth);
    rec.setF32(OffA, MarginA);
    rec.setF32(OffB, MarginB);
    rec.setF32(OffC, MarginC);
    rec.setF32(OffD, MarginD);
    rec.setI16(OffOrientation, Orientation);
    for (std::size_t k = 1; k <= 7; ++k) rec.setText(OffTitles + TitleWidth * (k - 1), TitleWidth, Titles[k]);
}

platform::Record SheetIndexRecord::toRecord() const
{
    platform::Record rec(Length);
    encode(rec);
    return rec;
}

} // namespace sheets::records
