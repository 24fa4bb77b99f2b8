// Sheet item kinds, the named attribute rows and the typed views of a placed detail's item: the kinds are the
// numbers a sheet file stores, a view reads and writes exactly the bytes its field has in the 847-byte record,
// and a row's name governs the row its caption in the plotter prompts says.
#include "drawing/AttributeRows.h"
#include "sheets/records/SheetRecords.h"
#include "platform/Record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace sheets::records;

namespace {

// A live record of the kind whose every byte is set (printable, so each Single in it is a finite number), so a
// write that lands one byte off, or a field the decoder drops, shows in the bytes.
platform::Record FilledRecord(int16_t kind)
{
    platform::Record rec(SheetItemRecordLength);
    // The step 7 and the modulus 93 have no common factor, so the pattern repeats only after 93
    // bytes and neighbouring bytes differ. Values run from 0x21 to 0x7D: byte 65 gets 0x21 + 455 %
    // 93 = 0x74. A Single is infinite or NaN only with 0x7F or 0xFF as its top byte, which the
    // fill cannot give.
    for (std::size_t i = 0; i < rec.size(); ++i) rec.bytes()[i] = static_cast<uint8_t>(0x21 + (i * 7) % 0x5D);
    // The flag and the numbers at bytes 1 and 15 go in after the fill, which would otherwise
    // overwrite them.
    rec.setFlag('1');
    rec.setI16(1, kind);
    // The fill alone would leave 0x342D, that is 13357, in bytes 15 and 16.
    rec.setI16(15, 5);
    return rec;
}

// X(i) lies at byte 45 + 4 (i - 1) of the record, Y(i) at byte 325 + 4 (i - 1).
constexpr std::size_t XAt(int i) { return 45 + 4 * static_cast<std::size_t>(i - 1); }
// Slots count from 1, and i = 0 would give the four bytes before the array. The Y array starts 280
// bytes after the X array, which leaves room for 70 Singles: X(6) is at 65, X(12) at 89, Y(1) at
// 325.
constexpr std::size_t YAt(int i) { return 325 + 4 * static_cast<std::size_t>(i - 1); }

// Returns the offsets at which two records differ. Only the common length is compared, so a
// difference in length alone gives an empty set; the callers pass a record and a re-encoded copy
// of it.
std::set<std::size_t> ChangedBytes(const platform::Record& a, const platform::Record& b)
{
    std::set<std::size_t> out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a.bytes()[i] != b.bytes()[i]) out.insert(i);
    return out;
}

// Expands X slot numbers to the four byte offsets each Single takes, so {6} gives 65, 66, 67 and
// 68. Y slots are not covered.
std::set<std::size_t> BytesOfSlots(std::initializer_list<int> slots)
{
    std::set<std::size_t> out;
    for (int i : slots)
        for (std::size_t k = 0; k < 4; ++k) out.insert(XAt(i) + k);
    return out;
}

} // namespace

TEST(SheetItemKinds, EachKindIsStoredAsItsNumberAndOnlyThePlacedDetailsAreLocated)
{
    // The stored number is a literal of its own and not taken from the enumerator, so renumbering
    // a kind fails here instead of silently changing what sheet files mean.
    struct Case {
        ItemKind kind;
        int16_t stored;
        bool located;
    };
    const std::vector<Case> cases{
        {KindImage, 3, false},          {KindText, 4, false},           {KindNote, 5, false},
        {KindSymbol, 6, false},         {KindNorthArrow, 7, false},     {KindTitleBlock, 8, false},
        {KindBeamElevation, 10, true},  {KindBeamSection, 11, true},    {KindMainRibSection, 14, true},
        {KindColumnSection, 16, true},  {KindFootingSection, 17, true}, {KindNeckSection, 18, true},
    };
    for (const Case& c : cases) {
        SheetItemRecord it;
        it.flag = '1';
        it.kind = c.kind;
        platform::Record rec(SheetItemRecordLength);
        EncodeSheetItem(it, rec);
        // Bytes 1 and 2, little-endian.
        EXPECT_EQ(rec.bytes()[1], static_cast<uint8_t>(c.stored)) << c.stored;
        // The kinds listed are all below 256, so the high byte has to be zero; a kind written with
        // its bytes swapped would show up here.
        EXPECT_EQ(rec.bytes()[2], 0) << c.stored;
        EXPECT_EQ(DecodeSheetItem(rec).kind, c.kind) << c.stored;
        EXPECT_EQ(IsLocatedDetailKind(c.stored), c.located) << c.stored;
    }
    // Numbers no item kind has are no placed details either.
    for (int16_t other : {0, 1, 2, 9, 12, 13, 15, 19, -11}) EXPECT_FALSE(IsLocatedDetailKind(other)) << other;
}

// Each case plants one known Single at a literal offset, decodes the record and reads it back
// through the view's getter. The offsets are written out instead of computed with XAt, so a slip
// in that formula cannot hide a slip in a view.
TEST(SheetItemViews, EachPlacedKindReadsItsPlacementFromTheBytesOfItsSlots)
{
    // One getter per field, and the byte its Single starts at in the record.
    struct Case {
        int16_t kind;
        std::string field;
        std::function<float(const SheetItemRecord&)> get;
        std::size_t offset;
    };
    // Wraps a pointer to a getter into a function of the item, so the table can name the getter
    // alone. The item is const, so SectionView(it) deduces SectionView<const SheetItemRecord>, the
    // type the pointer belongs to.
    const auto sec = [](float (SectionView<const SheetItemRecord>::*f)() const) {
        return [f](const SheetItemRecord& it) { return (SectionView(it).*f)(); };
    };
    const auto rib = [](float (MainRibView<const SheetItemRecord>::*f)() const) {
        return [f](const SheetItemRecord& it) { return (MainRibView(it).*f)(); };
    };
    // The same slot means different things by kind: byte 65 is the scale of a beam elevation but
    // the height of a main rib section. Reading an item through the wrong view therefore gives a
    // plausible but wrong number.
    std::vector<Case> cases{
        {KindBeamElevation, "scale", [](const SheetItemRecord& it) { return ElevationView(it).scale(); }, 65},
        {KindBeamElevation, "origin x", [](const SheetItemRecord& it) { return ElevationView(it).originX(); }, 45},
        {KindBeamElevation, "origin y", [](const SheetItemRecord& it) { return ElevationView(it).originY(); }, 325},
        {KindMainRibSection, "height", rib(&MainRibView<const SheetItemRecord>::outHeight), 65},
        {KindMainRibSection, "width", rib(&MainRibView<const SheetItemRecord>::outWidth), 69},
        {KindMainRibSection, "scale", rib(&MainRibView<const SheetItemRecord>::scale), 73},
        {KindMainRibSection, "rib bar 1", [](const SheetItemRecord& it) { return MainRibView(it).ribBar(1); }, 77},
        {KindMainRibSection, "rib bar 2", [](const SheetItemRecord& it) { return MainRibView(it).ribBar(2); }, 81},
        {KindMainRibSection, "rib bar 3", [](const SheetItemRecord& it) { return MainRibView(it).ribBar(3); }, 85},
        {KindMainRibSection, "mesh", rib(&MainRibView<const SheetItemRecord>::mesh), 89},
    };
    // These four kinds share SectionView and so must agree on every offset. Their height is at 73,
    // two slots after a main rib section's, because index and location come first.
    for (int16_t kind : {KindBeamSection, KindColumnSection, KindFootingSection, KindNeckSection}) {
        cases.push_back({kind, "index", sec(&SectionView<const SheetItemRecord>::index), 65});
        cases.push_back({kind, "location", sec(&SectionView<const SheetItemRecord>::location), 69});
        cases.push_back({kind, "height", sec(&SectionView<const SheetItemRecord>::outHeight), 73});
        cases.push_back({kind, "width", sec(&SectionView<const SheetItemRecord>::outWidth), 77});
        cases.push_back({kind, "scale", sec(&SectionView<const SheetItemRecord>::scale), 81});
        cases.push_back({kind, "origin x", sec(&SectionView<const SheetItemRecord>::originX), 45});
    }
    for (const Case& c : cases) {
        platform::Record rec = FilledRecord(c.kind);
        // 123.25 is exact in binary, so it can be compared with ==. Its bytes are 00 80 F6 42, and
        // the fill contains neither 00 nor 80, so a getter that reads a neighbouring slot cannot
        // return it by chance.
        rec.setF32(c.offset, 123.25f);
        EXPECT_EQ(c.get(DecodeSheetItem(rec)), 123.25f) << c.kind << " " << c.field;
    }
}

// A round trip through getters and setters: a getter and setter that disagree on a slot, or an
// owned slot without a setter, leave a difference in the encoded bytes.
TEST(SheetItemViews, AViewWrittenWithWhatItReadGivesBackTheSameBytesForEveryPlacedKind)
{
    for (int16_t kind : {KindBeamElevation, KindBeamSection, KindMainRibSection, KindColumnSection,
                         KindFootingSection, KindNeckSection}) {
        const platform::Record stored = FilledRecord(kind);
        const SheetItemRecord read = DecodeSheetItem(stored);
        // The slots the kind's view owns are cleared and get their values back only through its writers.
        const int last = kind == KindBeamElevation ? 6 : kind == KindMainRibSection ? 12 : 10;
        // The copy carries over all that the view does not own, so any difference at the end comes
        // from the slots cleared next or from decoding and encoding.
        SheetItemRecord written = read;
        // The fill has no zero bytes, so a slot that stays cleared differs from the stored record
        // in all four bytes. If a view gains a slot, the last slot number above has to grow with
        // it, or the new slot passes untested.
        for (int i = 6; i <= last; ++i) written.x[static_cast<std::size_t>(i)] = 0;
        if (kind == KindBeamElevation) {
            ElevationView(written).setScale(ElevationView(read).scale());
        } else if (kind == KindMainRibSection) {
            // The const item gives a read-only view and the mutable copy a writable one. The views
            // refer to the items, so the setters work on written itself even though the view
            // object is const.
            const MainRibView from(read);
            const MainRibView to(written);
            to.setOutHeight(from.outHeight());
            to.setOutWidth(from.outWidth());
            to.setScale(from.scale());
            // Rib bars count from 1 and take slots 9 to 11, between the scale and the mesh. With a
            // RibBars below 3 a bar's slot would stay zero and fail the comparison.
            for (int b = 1; b <= from.RibBars; ++b) to.setRibBar(b, from.ribBar(b));
            to.setMesh(from.mesh());
        } else {
            const SectionView from(read);
            const SectionView to(written);
            to.setIndex(from.index());
            to.setLocation(from.location());
            to.setOutHeight(from.outHeight());
            to.setOutWidth(from.outWidth());
            to.setScale(from.scale());
        }
        // Encoding goes over a copy of the stored record, so bytes the encoder does not write
        // compare as equal.
        platform::Record out = stored;
        EncodeSheetItem(written, out);
        EXPECT_TRUE(ChangedBytes(stored, out).empty()) << "kind " << kind;
    }
}

// The round trip above would miss a getter and setter that share the same wrong slot; here the
// setters are held to literal offsets and values.
TEST(SheetItemViews, AWriteChangesOnlyTheBytesOfItsOwnSlots)
{
    struct Case {
        int16_t kind;
        std::function<void(SheetItemRecord&)> write;
        std::set<std::size_t> bytes;
        std::vector<std::pair<std::size_t, float>> expected;
    };
    const std::vector<Case> cases{
        {KindBeamElevation, [](SheetItemRecord& it) { ElevationView(it).setScale(75); }, BytesOfSlots({6}), {{65, 75.0f}}},
        {KindBeamSection,
         [](SheetItemRecord& it) {
             // Five different values, each exact as a Single, so two swapped setters show up as
             // wrong numbers at their offsets.
             const SectionView v(it);
             v.setIndex(3);
             v.setLocation(250);
             v.setOutHeight(12.5f);
             v.setOutWidth(8.25f);
             v.setScale(20);
         },
         BytesOfSlots({6, 7, 8, 9, 10}),
         {{65, 3.0f}, {69, 250.0f}, {73, 12.5f}, {77, 8.25f}, {81, 20.0f}}},
        {KindFootingSection, [](SheetItemRecord& it) { SectionView(it).setIndex(41); }, BytesOfSlots({6}), {{65, 41.0f}}},
        {KindMainRibSection,
         [](SheetItemRecord& it) {
             const MainRibView v(it);
             v.setOutHeight(7);
             v.setOutWidth(9);
             v.setScale(25);
             v.setRibBar(1, 101);
             v.setRibBar(2, 102);
             v.setRibBar(3, 103);
             v.setMesh(104);
         },
         BytesOfSlots({6, 7, 8, 9, 10, 11, 12}),
         {{65, 7.0f}, {69, 9.0f}, {73, 25.0f}, {77, 101.0f}, {81, 102.0f}, {85, 103.0f}, {89, 104.0f}}},
        {KindMainRibSection, [](SheetItemRecord& it) { MainRibView(it).setRibBar(2, 5); }, BytesOfSlots({10}),
         {{81, 5.0f}}},
    };
    for (const Case& c : cases) {
        const platform::Record stored = FilledRecord(c.kind);
        SheetItemRecord it = DecodeSheetItem(stored);
        c.write(it);
        platform::Record out = stored;
        EncodeSheetItem(it, out);
        const std::set<std::size_t> changed = ChangedBytes(stored, out);
        // The changed bytes need only be a subset of the allowed ones, since a new value may share
        // a byte with the fill. That the write took place at all is proved by the values compared
        // next.
        for (std::size_t b : changed) EXPECT_TRUE(c.bytes.count(b)) << "kind " << c.kind << " byte " << b;
        for (const auto& [offset, value] : c.expected) EXPECT_EQ(out.f32(offset), value) << c.kind << " @" << offset;
        // The outline's origin stays where it was.
        EXPECT_EQ(out.f32(XAt(1)), stored.f32(XAt(1)));
        EXPECT_EQ(out.f32(YAt(1)), stored.f32(YAt(1)));
    }
}

TEST(SheetItemViews, OnlyAColumnNeckSectionIsDrawnInItsNeckForm)
{
    for (const auto& [kind, neck] : std::vector<std::pair<int16_t, bool>>{{KindNeckSection, true},
                                                                          {KindColumnSection, false},
                                                                          {KindFootingSection, false},
                                                                          {KindBeamSection, false}}) {
        // The form follows from the kind stored in the record; the four records are otherwise
        // filled alike.
        SheetItemRecord it = DecodeSheetItem(FilledRecord(kind));
        EXPECT_EQ(SectionView(it).neck(), neck) << kind;
    }
}

// The plotter prompts caption row r on line r + 11; a name governs what its row's caption says.
TEST(AttributeRows, EachNamedRowIsTheRowItsCaptionDescribes)
{
    std::ifstream in(std::string(VELQO_SOURCE_DIR) + "/data/ENGLISH/EGRPPLTR.TXT", std::ios::binary);
    ASSERT_TRUE(in.good());
    // The empty first entry makes the index equal to the line number counted from 1, so row 1 is
    // found at lines[12].
    std::vector<std::string> lines{""};
    for (std::string l; std::getline(in, l);) {
        // The file is opened in binary mode, so getline leaves the carriage return of a CRLF
        // ending on the line.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    const std::vector<std::pair<int, std::string>> cases{
        {drawing::AttrRow::General, "General"},
        {drawing::AttrRow::SheetFrame, "Sheet frame"},
        {drawing::AttrRow::TitleBlocks, "Title block"},
        {drawing::AttrRow::FrameText, "Frame text line"},
        {drawing::AttrRow::Spare5, "Spare row 5"},
        {drawing::AttrRow::Spare6, "Spare row 6"},
        {drawing::AttrRow::Texts, "Texts"},
        {drawing::AttrRow::Symbols, "Symbols"},
        {drawing::AttrRow::Images, "Images"},
        {drawing::AttrRow::NorthArrow, "North arrows"},
        {drawing::AttrRow::Notes, "Notes"},
        {drawing::AttrRow::BeamElevations, "Beam elevations"},
        {drawing::AttrRow::SlabNameInTitles, "Slab name in beam titles"},
        {drawing::AttrRow::ElevationLabel, "Beam elevation: element 14"},
        {drawing::AttrRow::ElevationSectionLabels, "Beam elevation: element 25"},
        {drawing::AttrRow::ElevationBarLabels, "Beam elevation: bar labels"},
        {drawing::AttrRow::ElevationBars, "Beam elevation: bars"},
        {drawing::AttrRow::ElevationOutline, "Beam elevation outline"},
        {drawing::AttrRow::SectionConcrete, "Beam/rib section: element 26"},
        {drawing::AttrRow::SectionBarLabels, "Beam/rib section: element 31"},
        {drawing::AttrRow::SectionOutline, "Beam/rib section outline"},
        {drawing::AttrRow::ColumnConcrete, "Column section: element 33"},
        {drawing::AttrRow::ColumnBarLabels, "Column section: element 38"},
        {drawing::AttrRow::ColumnOutline, "Column section outline"},
        {drawing::AttrRow::FootingConcrete, "Footing section: element 40"},
        {drawing::AttrRow::FootingLabelLeaders, "Footing section: element 45"},
        {drawing::AttrRow::FootingOutline, "Footing section outline"},
    };
    for (const auto& [row, caption] : cases) {
        const std::size_t line = static_cast<std::size_t>(row) + 11;
        // Ends the test before the index below could run past the end of a file that is too short.
        ASSERT_LT(line, lines.size()) << row;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test:
        // the caption may go on after the expected words.
        EXPECT_EQ(lines[line].rfind(caption, 0), 0u) << "row " << row << " is captioned " << lines[line];
    }
}
