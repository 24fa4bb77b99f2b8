#pragma once
// The records of drawing sheets and title-block definitions as the drawing kernel reads them: the items of a
// sheet file <sheet>.Sht (847 bytes, record 1 the sheet's windows, items from record 2) and the elements of a
// title-block definition <name>.TIT (605 bytes). Encoding starts from the record as read, so bytes the kernel
// does not name are kept.
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <string>

namespace drw {

constexpr int SheetItemRecordLength = 847;
constexpr int TitleBlockRecordLength = 605;
constexpr int MaxItemPoints = 70;

// Item kinds of a sheet file.
constexpr int16_t KindImage = 3, KindText = 4, KindNote = 5, KindSymbol = 6, KindNorthArrow = 7, KindTitleBlock = 8,
                  KindBeamElevation = 10, KindBeamSection = 11, KindMainRibSection = 14, KindColumnSection = 16,
                  KindFootingSection = 17;

struct SheetItem {
    char flag = ' ';
    int16_t kind = 0;
    int16_t subtype = 0;
    int16_t pointCount = 0;
    int16_t fontSlot = 0;                   // located details: the font slot of the detail's texts
    int32_t pen = 0;
    float width = 0;
    int16_t lineType = 0;
    std::array<float, 5> value{};           // values 1..4 (element 0 unused)
    std::array<float, MaxItemPoints + 1> x{};  // points 1..70
    std::array<float, MaxItemPoints + 1> y{};
    std::string name1, name2, name3;        // 80 characters as stored (zero bytes read as blanks)
    int16_t lastValue = 0;                  // texts: circle flag; notes: folder flag
    bool isLive() const { return flag == '1'; }
};

SheetItem DecodeSheetItem(const rt::Record& rec);
// The same from the bytes of one whole record (SheetItemRecordLength of them), as a block read of a sheet holds them;
// without names, the three names are left empty (a walk that never looks at them saves 240 bytes of text an item).
SheetItem DecodeSheetItem(const uint8_t* recordBytes, bool names = true);
// Writes the item's fields over a record (a blank one for a new item).
void EncodeSheetItem(const SheetItem& item, rt::Record& rec);
// Point i (1..70) of a sheet item record alone.
void SetSheetItemPoint(rt::Record& rec, int i, float x, float y);

struct TitleBlockElement {
    char flag = ' ';
    int16_t pointCount = 0;
    int16_t fontSlot = 0;
    int16_t pen = 0;
    float width = 0;
    float a2 = 0, a3 = 0, a4 = 0;
    std::array<float, MaxItemPoints + 1> x{};
    std::array<float, MaxItemPoints + 1> y{};
    std::string text;      // 10 characters as stored
    int16_t type = 0;      // 1, 3, 4 polyline; 2 field place; 5 symbol; 6 fixed text
    bool isLive() const { return flag == '1'; }
};

TitleBlockElement DecodeTitleBlockElement(const rt::Record& rec);
void EncodeTitleBlockElement(const TitleBlockElement& e, rt::Record& rec);

} // namespace drw
