/*
 * Turns the 241 bytes of one slab record into typed fields and back again. One table of byte
 * offsets serves both directions, so decode() and encode() mirror each other only as long as a new
 * or moved field is changed in the table and in both lists together. Reading works on a private
 * copy, while writing lays the fields over the caller's record, and toRecord() does the same over
 * a newly made one. Field values are not judged here, so whether a slab is live or a number
 * sensible is left to the callers.
 */
#include "structure/SlabRecord.h"

namespace structure {

namespace {

// Each offset is the previous one plus the width of the previous field: 1 for a flag byte, 2 for
// an i16, 4 for an f32, and the full width for a text. Description at 1 is 30 wide, so FloorHeight
// starts at 31; the last f32 at 237 ends at 241, which is Length. The one gap is bytes 65 and 66,
// after Name (45 + 20). Shifting any offset makes existing files unreadable.
enum Offset : std::size_t {
    OffFlag = 0,
    OffDescription = 1,
    OffFloorHeight = 31,
    OffThickness = 35,
    OffRepetitions = 39,
    OffLoadFactor = 41,
    OffName = 45,
    OffConcrete = 67,
    OffSteel = 69,
    OffFillingFlag = 75,
    OffFillingDescription = 76,
    OffFillingWeight = 106,
    OffFillingW = 110,
    OffFillingH = 114,
    OffFillingL = 118,
    OffRibB = 122,
    OffCoverHc = 126,
    OffRibTotalLength = 130,
    OffRibWidth = 134,
    OffRibStirrupType = 138,
    OffTopBarCount = 140,
    OffTopBarDiameter = 144,
    OffBottomBarCount = 148,
    OffBottomBarDiameter = 152,
    OffMainBarLength = 156,
    OffRibSpare = 160,
    OffRibStirrupDiameter = 164,
    OffRibStirrupSpacing = 168,
    OffRibText = 172,
    OffMeshCount = 202,
    OffMeshFlag = 204,
    OffMeshDiameter = 205,
    OffMeshSpacingX = 209,
    OffMeshSpacingY = 213,
    OffMeshWidth = 217,
    OffMeshLength = 221,
    OffMeshWelded = 225,
    OffSolidDiameter = 229,
    OffSolidSpacing = 233,
    OffSolidLength = 237,
};

char FlagAt(const platform::Record& r, std::size_t off) { return static_cast<char>(r.u8(off)); }

} // namespace

SlabRecord SlabRecord::decode(const platform::Record& in)
{
    // The copy lets a short record be lengthened without changing the caller's. Without the resize
    // the later reads, which reach byte 240, would run past its end.
    platform::Record rec = in;
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    SlabRecord s;
    s.Flag = FlagAt(rec, OffFlag);
    s.Description = rec.rawText(OffDescription, 30);
    s.FloorHeight = rec.f32(OffFloorHeight);
    s.Thickness = rec.f32(OffThickness);
    s.Repetitions = rec.i16(OffRepetitions);
    s.LoadFactor = rec.f32(OffLoadFactor);
    s.Name = rec.rawText(OffName, 20);
    s.ConcreteStrength = rec.i16(OffConcrete);
    // Three i16 values side by side at 69, 71 and 73; the next field starts at 75.
    for (std::size_t i = 0; i < 3; ++i) s.SteelStrengths[i] = rec.i16(OffSteel + 2 * i);
    s.FillingFlag = FlagAt(rec, OffFillingFlag);
    s.FillingDescription = rec.rawText(OffFillingDescription, 30);
    s.FillingWeight = rec.f32(OffFillingWeight);
    s.FillingW = rec.f32(OffFillingW);
    s.FillingH = rec.f32(OffFillingH);
    s.FillingL = rec.f32(OffFillingL);
    s.RibB = rec.f32(OffRibB);
    s.CoverHc = rec.f32(OffCoverHc);
    s.RibTotalLength = rec.f32(OffRibTotalLength);
    s.RibWidth = rec.f32(OffRibWidth);
    s.RibStirrupType = rec.i16(OffRibStirrupType);
    s.TopBarCount = rec.f32(OffTopBarCount);
    s.TopBarDiameter = rec.f32(OffTopBarDiameter);
    s.BottomBarCount = rec.f32(OffBottomBarCount);
    s.BottomBarDiameter = rec.f32(OffBottomBarDiameter);
    s.MainBarLength = rec.f32(OffMainBarLength);
    s.RibSpare = rec.f32(OffRibSpare);
    s.RibStirrupDiameter = rec.f32(OffRibStirrupDiameter);
    s.RibStirrupSpacing = rec.f32(OffRibStirrupSpacing);
    s.RibText = rec.rawText(OffRibText, 30);
    s.MeshCount = rec.i16(OffMeshCount);
    s.MeshFlag = FlagAt(rec, OffMeshFlag);
    s.MeshDiameter = rec.f32(OffMeshDiameter);
    s.MeshSpacingX = rec.f32(OffMeshSpacingX);
    s.MeshSpacingY = rec.f32(OffMeshSpacingY);
    s.MeshWidth = rec.f32(OffMeshWidth);
    s.MeshLength = rec.f32(OffMeshLength);
    s.MeshWelded = rec.f32(OffMeshWelded);
    s.SolidStirrupDiameter = rec.f32(OffSolidDiameter);
    s.SolidStirrupSpacing = rec.f32(OffSolidSpacing);
    s.SolidStirrupLength = rec.f32(OffSolidLength);
    return s;
}

void SlabRecord::encode(platform::Record& rec) const
{
    // Only a short record is resized. A longer one keeps its length and its bytes from 241 on.
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    rec.setU8(OffFlag, static_cast<uint8_t>(Flag));
    rec.setText(OffDescription, 30, Description);
    rec.setF32(OffFloorHeight, FloorHeight);
    rec.setF32(OffThickness, Thickness);
    rec.setI16(OffRepetitions, Repetitions);
    rec.setF32(OffLoadFactor, LoadFactor);
    rec.setText(OffName, 20, Name);
    rec.setI16(OffConcrete, ConcreteStrength);
    for (std::size_t i = 0; i < 3; ++i) rec.setI16(OffSteel + 2 * i, SteelStrengths[i]);
    rec.setU8(OffFillingFlag, static_cast<uint8_t>(FillingFlag));
    rec.setText(OffFillingDescription, 30, FillingDescription);
    rec.setF32(OffFillingWeight, FillingWeight);
    rec.setF32(OffFillingW, FillingW);
    rec.setF32(OffFillingH, FillingH);
    rec.setF32(OffFillingL, FillingL);
    rec.setF32(OffRibB, RibB);
    rec.setF32(OffCoverHc, CoverHc);
    rec.setF32(OffRibTotalLength, RibTotalLength);
    rec.setF32(OffRibWidth, RibWidth);
    rec.setI16(OffRibStirrupType, RibStirrupType);
    rec.setF32(OffTopBarCount, TopBarCount);
    rec.setF32(OffTopBarDiameter, TopBarDiameter);
    rec.setF32(OffBottomBarCount, BottomBarCount);
    rec.setF32(OffBottomBarDiameter, BottomBarDiameter);
    rec.setF32(OffMainBarLength, MainBarLength);
    rec.setF32(OffRibSpare, RibSpare);
    rec.setF32(OffRibStirrupDiameter, RibStirrupDiameter);
    rec.setF32(OffRibStirrupSpacing, RibStirrupSpacing);
    rec.setText(OffRibText, 30, RibText);
    rec.setI16(OffMeshCount, MeshCount);
    rec.setU8(OffMeshFlag, static_cast<uint8_t>(MeshFlag));
    rec.setF32(OffMeshDiameter, MeshDiameter);
    rec.setF32(OffMeshSpacingX, MeshSpacingX);
    rec.setF32(OffMeshSpacingY, MeshSpacingY);
    rec.setF32(OffMeshWidth, MeshWidth);
    rec.setF32(OffMeshLength, MeshLength);
    rec.setF32(OffMeshWelded, MeshWelded);
    rec.setF32(OffSolidDiameter, SolidStirrupDiameter);
    rec.setF32(OffSolidSpacing, SolidStirrupSpacing);
    rec.setF32(OffSolidLength, SolidStirrupLength);
}

platform::Record SlabRecord::toRecord() const
{
    // There are no earlier bytes to preserve here, so bytes 65 and 66 stay as the Record
    // constructor leaves them. To keep those of a stored slab, call encode() on its own record
    // instead.
    platform::Record rec(Length);
    encode(rec);
    return rec;
}

} // namespace structure
