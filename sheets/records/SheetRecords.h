#pragma once
// The records of drawing sheets and title-block definitions as the drawing kernel reads them: the items of a
// sheet file <sheet>.Sht (847 bytes, record 1 the sheet's windows, items from record 2) and the elements of a
// title-block definition <name>.TIT (605 bytes). Encoding starts from the record as read, so bytes the kernel
// does not name are kept.
#include "platform/Record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace sheets::records {

constexpr int SheetItemRecordLength = 847;
constexpr int TitleBlockRecordLength = 605;
constexpr int MaxItemPoints = 70;

// Where the fields of a sheet item record lie (byte offsets; the flag is byte 0). Every reader and writer of the
// record takes them from here.
namespace ItemField {
constexpr std::size_t Kind = 1, Subtype = 3, PointCount = 15, FontSlot = 17, Pen = 19, Width = 23, LineType = 27;
constexpr std::size_t Values = 29;                         // values 1..4, 4 bytes each
constexpr std::size_t X = 45, Y = X + 4 * MaxItemPoints;   // points 1..70, 4 bytes each
constexpr std::size_t Name1 = Y + 4 * MaxItemPoints, NameWidth = 80;
constexpr std::size_t Name2 = Name1 + NameWidth, Name3 = Name2 + NameWidth;
constexpr std::size_t LastValue = Name3 + NameWidth;
static_assert(LastValue + 2 == SheetItemRecordLength);
} // namespace ItemField

// The same for an element of a title-block definition.
namespace TitleField {
constexpr std::size_t PointCount = 11, FontSlot = 13, Pen = 15, Width = 17, A2 = 21, A3 = 25, A4 = 29;
constexpr std::size_t X = 33, Y = X + 4 * MaxItemPoints;   // points 1..70, 4 bytes each
constexpr std::size_t Text = Y + 4 * MaxItemPoints, TextWidth = 10;
constexpr std::size_t Type = Text + TextWidth;
static_assert(Type + 2 == TitleBlockRecordLength);
} // namespace TitleField

// Item kinds of a sheet file, as stored in an item's kind field. Kinds 10 and up are the placed details; a
// column-neck section (18) is placed by no command, is plotted like a column section in its neck form and is
// not redrawn on screen.
enum ItemKind : int16_t {
    KindImage = 3,
    KindText = 4,
    KindNote = 5,
    KindSymbol = 6,
    KindNorthArrow = 7,
    KindTitleBlock = 8,
    KindBeamElevation = 10,
    KindBeamSection = 11,
    KindMainRibSection = 14,
    KindColumnSection = 16,
    KindFootingSection = 17,
    KindNeckSection = 18,
};
// Kinds 10, 11, 14, 16, 17 and 18: the items whose X(6) onward hold a detail's placement.
constexpr bool IsLocatedDetailKind(int16_t kind)
{
    return kind == KindBeamElevation || kind == KindBeamSection || kind == KindMainRibSection ||
           kind == KindColumnSection || kind == KindFootingSection || kind == KindNeckSection;
}

struct SheetItemRecord {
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

// Typed views of a placed detail's item: the detail's placement as its kind keeps it in X(6) onward, while
// X(1..5), Y(1..5) stay the outline and X(1), Y(1) its origin. A view over a const item only reads; one over a
// non-const item also writes, into the same slots, so the stored bytes are those the item always had.
template <class Item>
class PlacedDetailView {
public:
    explicit PlacedDetailView(Item& item) : item_(item) {}
    float originX() const { return item_.x[1]; }
    float originY() const { return item_.y[1]; }

protected:
    float slot(int i) const { return item_.x[static_cast<std::size_t>(i)]; }
    void setSlot(int i, float v) const
        requires(!std::is_const_v<Item>)
    {
        item_.x[static_cast<std::size_t>(i)] = v;
    }
    Item& item_;
};

// A beam elevation (kind 10): X(6) the elevation's scale (0 means 50).
template <class Item>
class ElevationView : public PlacedDetailView<Item> {
public:
    explicit ElevationView(Item& item) : PlacedDetailView<Item>(item) {}
    float scale() const { return this->slot(6); }
    void setScale(float v) const { this->setSlot(6, v); }
};

// A beam or rib section (kind 11), a column or column-neck section (16, 18), a footing section (17): X(6) the
// span index or the group's record number (a whole number stored as a Single), X(7) the cut location the
// section command keeps, X(8), X(9) the output height and width, X(10) the scale.
template <class Item>
class SectionView : public PlacedDetailView<Item> {
public:
    explicit SectionView(Item& item) : PlacedDetailView<Item>(item) {}
    float index() const { return this->slot(6); }
    float location() const { return this->slot(7); }
    float outHeight() const { return this->slot(8); }
    float outWidth() const { return this->slot(9); }
    float scale() const { return this->slot(10); }
    // A column-neck section is drawn by the column section in its neck form.
    bool neck() const { return this->item_.kind == KindNeckSection; }
    void setIndex(float v) const { this->setSlot(6, v); }
    void setLocation(float v) const { this->setSlot(7, v); }
    void setOutHeight(float v) const { this->setSlot(8, v); }
    void setOutWidth(float v) const { this->setSlot(9, v); }
    void setScale(float v) const { this->setSlot(10, v); }
};

// A main-rib section (kind 14): X(6), X(7) the output height and width, X(8) the scale, X(9..11) the numbers of
// the three rib bars and X(12) the mesh number (whole numbers stored as Singles).
template <class Item>
class MainRibView : public PlacedDetailView<Item> {
public:
    static constexpr int RibBars = 3;
    explicit MainRibView(Item& item) : PlacedDetailView<Item>(item) {}
    float outHeight() const { return this->slot(6); }
    float outWidth() const { return this->slot(7); }
    float scale() const { return this->slot(8); }
    float ribBar(int i) const { return this->slot(8 + i); }   // i = 1..3
    float mesh() const { return this->slot(12); }
    void setOutHeight(float v) const { this->setSlot(6, v); }
    void setOutWidth(float v) const { this->setSlot(7, v); }
    void setScale(float v) const { this->setSlot(8, v); }
    void setRibBar(int i, float v) const { this->setSlot(8 + i, v); }
    void setMesh(float v) const { this->setSlot(12, v); }
};

SheetItemRecord DecodeSheetItem(const platform::Record& rec);
// The same from the bytes of one whole record (SheetItemRecordLength of them), as a block read of a sheet holds them;
// without names, the three names are left empty (a walk that never looks at them saves 240 bytes of text an item).
SheetItemRecord DecodeSheetItem(const uint8_t* recordBytes, bool names = true);
// The items of a sheet as a walk reads them, packed: each item's points only up to the last one that is not zero
// (an image holds six of its seventy) and its names only when it has them (no image has). An item comes out as
// the decoder gives it; a sheet of thousands of items is then a small part of the memory its decoded items take,
// written once a read instead of every item's 700 bytes. Adding keeps the memory taken before (a store read
// again and again allocates nothing new).
class PackedSheetItems {
public:
    // Drops the items, keeping their memory.
    void clear();
    void reserve(std::size_t items)
    {
        kinds_.reserve(items);
        heads_.reserve(items);
        // Room for a few points an item (what an image or a text holds): memory not filled is never touched.
        points_.reserve(items * 16);
    }
    // Appends the item held in the bytes of one whole record; its names are kept when names is true.
    void add(const uint8_t* recordBytes, bool names);
    std::size_t size() const { return kinds_.size(); }
    // The items' kinds in the order added.
    const std::vector<int16_t>& kinds() const { return kinds_; }
    // Calls fn for each item in the order added, until fn returns false; the item passed lives until fn returns.
    template <class Fn>
    void forEach(Fn&& fn) const
    {
        Unpacker item;
        for (std::size_t i = 0; i < kinds_.size(); ++i)
            if (!fn(item.at(*this, i))) break;
    }
    // The same for the items of one kind.
    template <class Fn>
    void forEach(int16_t kind, Fn&& fn) const
    {
        Unpacker item;
        for (std::size_t i = 0; i < kinds_.size(); ++i)
            if (kinds_[i] == kind && !fn(item.at(*this, i))) break;
    }

private:
    struct Head {
        int32_t pen;
        float width;
        std::array<float, 4> value;
        uint32_t points;   // where the item's points start in points_: nx x values, then ny y values
        uint32_t names;    // where its three names start in names_, when it has them
        int16_t subtype, pointCount, fontSlot, lineType, lastValue;
        uint8_t nx, ny;
        char flag;
        bool named;
    };
    // One item record filled from item to item: only the fields an item holds are written, and the points the item
    // before held beyond this one's are cleared.
    class Unpacker {
    public:
        const SheetItemRecord& at(const PackedSheetItems& store, std::size_t i);

    private:
        SheetItemRecord item_;
        int nx_ = 0, ny_ = 0;   // points of x and y that may be other than zero
    };
    std::vector<int16_t> kinds_;   // apart from the heads: a walk of one kind reads these and the heads of its items
    std::vector<Head> heads_;
    std::vector<float> points_;
    std::vector<char> names_;
};

// A store for one walk of a whole sheet (a redraw's or a plot's), taken from the memory the last walk gave back
// and given back, emptied, when it goes: walk after walk reads into memory already in use instead of taking the
// sheet's megabytes anew. A walk begun within another (from the events a redraw lets through) takes fresh memory.
class KeptSheetItems {
public:
    KeptSheetItems();
    ~KeptSheetItems();
    KeptSheetItems(const KeptSheetItems&) = delete;
    KeptSheetItems& operator=(const KeptSheetItems&) = delete;
    PackedSheetItems& items() { return items_; }

private:
    PackedSheetItems items_;
};

// Writes the item's fields over a record (a blank one for a new item).
void EncodeSheetItem(const SheetItemRecord& item, platform::Record& rec);
// Point i (1..70) of a sheet item record alone.
void SetSheetItemPoint(platform::Record& rec, int i, float x, float y);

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

TitleBlockElement DecodeTitleBlockElement(const platform::Record& rec);
void EncodeTitleBlockElement(const TitleBlockElement& e, platform::Record& rec);

} // namespace sheets::records
