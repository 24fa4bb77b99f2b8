/*
 * Converts a beam structure between its in-memory fields and the fixed 16699-byte record on disk,
 * and empties the entries of a single joint or span. One layout function pairs the fields with
 * their offsets: given a Reader it fills the fields from the bytes, given a Writer it does the
 * reverse, so both directions share one set of offsets. The numeric paths go through a raw pointer
 * with no length check, so decode and encode bring the record to full length first and build the
 * visitor afterwards. The load mode can also be fetched by itself, without decoding the rest.
 */
#include "structure/BeamRecord.h"

#include "platform/Files.h"

#include <bit>
#include <cstring>

namespace structure {

namespace {

// Named because two places need it: the full layout and storedLoadMode, which must read the same
// two bytes.
constexpr std::size_t LoadModeOffset = 1457;

// The layout, written once: every field with its offset. Texts carry their width.
template <class Rec, class V> void visitBeam(Rec& r, V& v)
{
    // Rec is deduced as const when encoding and non-const when decoding, so one list serves both.
    // Offsets are explicit and nothing shifts by itself: a field must end where the next begins,
    // as the 30 floats of SpanLength run from 1337 to 1457.
    v.text(0, 1, r.Flag);
    v.text(1, 20, r.Name);
    v.text(21, 40, r.Header);
    v(61, r.Kind);
    v(63, r.JointCount);
    v(65, r.Spare1);
    v(67, r.ConcreteStrength);
    v(69, r.MinSteelRatio);
    v(73, r.MaxSteelRatio);
    v(77, r.SectionType);
    // The second index starts at 0, so 30 by 5 floats take 600 bytes and end at 737. Column 0
    // fills the first 120 bytes, which puts SectionDims(1, 1) at 257.
    v(137, r.SectionDims);
    v(737, r.SpanLine);
    v(1337, r.SpanLength);
    v(LoadModeOffset, r.LoadMode);
    v(1459, r.CaseChosen);
    v(1461, r.ChosenCase);
    v(1463, r.SpanLoads);
    v(2903, r.SpanLoadKinds);
    v(3203, r.SpanLoadPositions);
    v(3803, r.MomentSignPoints);
    v(4043, r.MomentSignPoints2);
    v(4283, r.SpanMoments);
    v(4643, r.SpanDeadMoments);
    v(5003, r.SpanLiveMoments);
    v(5363, r.SpanShears);
    v(5723, r.ShearStress);
    v(5843, r.ConcreteShearStress);
    v(5963, r.BentBarShearStress);
    v(6083, r.MaxStirrupStress);
    v(6203, r.BentBarCount);
    v(6263, r.BentBarDiameter);
    v(6383, r.StirrupLegs);
    v(6503, r.StirrupDiameter);
    v(6743, r.StirrupSpacing);
    v(6983, r.StirrupLength);
    v(7223, r.StirrupGroups);
    v(7343, r.StirrupCount);
    v(7463, r.SteelStrength);
    v(7467, r.SpanDeflections);
    v(7707, r.SpanDeflections3);
    v(8067, r.SpanDeadDeflections);
    v(8427, r.SpanLiveDeflections);
    v(8787, r.SustainedLoadPercent);
    v(8791, r.DeflectionMonths);
    v(8795, r.SpanDesignValue);
    v(8915, r.SpanSteelRequired);
    v(9275, r.SpanSteelProvided);
    v(9635, r.JointDesignData);
    v(9883, r.JointDesignData2);
    v(10131, r.Spare2);
    v(10251, r.JointCoords);
    v(10623, r.JointKind);
    v(10685, r.JointLoadKind);
    v(10747, r.JointLoad);
    v(10871, r.SupportShears);
    v(11243, r.CaseSupportShears);
    v(11615, r.JointMoments);
    v(12111, r.JointDeadMoments);
    v(12607, r.JointLiveMoments);
    v(13103, r.JointDesignValue);
    v(13227, r.SupportFixity);
    v(13289, r.SupportWidth);
    // 31 names of 10 characters take 310 bytes and end at 13723; the name of joint 2 starts at
    // 13423.
    v.texts(13413, 10, r.JointName);
    v(13723, r.JointSteelRequired);
    v(14095, r.JointSteelProvided);
    v(14467, r.Analysed);
    v(14469, r.Spare3);
    v(14471, r.Repetitions);
    v(14473, r.RectShape);
    v(14535, r.RectOffset);
    v(14659, r.Located);
    v.text(14661, 20, r.LocatedSheet);
    v(14681, r.SectionSheetNo);
    v.texts(14743, 20, r.SectionSheetName);
    v.texts(15363, 20, r.SectionLabel);
    // The settings have their own layout, counted from this base; their 692 bytes end at 16675,
    // where DetailFrame starts.
    v.settings(15983, r.Settings);
    v(16675, r.DetailFrame);
}

// The record is read and written whole at every command (thousands of fields), so the fields go straight to
// and from the bytes: little-endian, as the file stores them. Decode and encode check the record's length once.
void readValue(const uint8_t* b, int16_t& x) { x = static_cast<int16_t>(b[0] | (b[1] << 8)); }
void readValue(const uint8_t* b, float& x)
{
    // Each byte is widened to unsigned before shifting, because a top byte of 128 or more would
    // otherwise land in the sign bit of an int. Bytes 00 00 20 40 give 0x40200000, which is 2.5.
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    // Copies the bit pattern; a plain assignment would convert the integer's numeric value
    // instead.
    std::memcpy(&x, &u, 4);
}
void writeValue(uint8_t* b, int16_t x)
{
    // Taken as unsigned so that a negative number splits into its plain bits: -1 becomes 0xFFFF
    // and is stored as FF FF.
    const auto u = static_cast<uint16_t>(x);
    b[0] = static_cast<uint8_t>(u & 0xFF);
    b[1] = static_cast<uint8_t>(u >> 8);
}
void writeValue(uint8_t* b, float x)
{
    uint32_t u;
    std::memcpy(&u, &x, 4);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Bytes per element on disk, 2 for int16_t and 4 for float; it is both the stride of the element
// loops and the condition for the bulk copy.
template <class T> constexpr std::size_t width() { return sizeof(T) == 2 ? 2 : 4; }

class Reader {
public:
    // b_ points into the record's own buffer, so the record must outlive the reader and must not
    // be resized while the reader is in use.
    explicit Reader(const platform::Record& rec) : rec_(rec), b_(rec.bytes().data()) {}
    template <class T> void operator()(std::size_t off, T& x) const
    {
        // The branch is chosen at compile time by shape: the Table types expose v, std::array has
        // size(), and the rest are single values. The flat order of v is already the disk order,
        // so tables of one, two or three indices share this branch.
        if constexpr (requires { x.v; }) {
            using E = typename std::remove_reference_t<decltype(x.v[0])>;
            if constexpr (std::endian::native == std::endian::little && sizeof(E) == width<E>())
                std::memcpy(x.v.data(), b_ + off, sizeof(E) * x.v.size()); // the host's layout is the file's
            else
                for (std::size_t i = 0; i < x.v.size(); ++i) readValue(b_ + off + width<E>() * i, x.v[i]);
        } else if constexpr (requires { x.size(); }) {
            // The stride is fixed at 4 bytes, which suits float arrays. DetailFrame is the field
            // that comes here; its sixth float sits at 16675 + 4 * 5 = 16695.
            for (std::size_t i = 0; i < x.size(); ++i) readValue(b_ + off + 4 * i, x[i]);
        } else {
            readValue(b_ + off, x);
        }
    }
    void text(std::size_t off, std::size_t w, std::string& s) const { s = rec_.rawText(off, w); }
    template <class Tab> void texts(std::size_t off, std::size_t w, Tab& t) const
    {
        for (std::size_t i = 0; i < t.v.size(); ++i) t.v[i] = rec_.rawText(off + w * i, w);
    }
    void settings(std::size_t off, BeamSettingsRecord& s) const { s = BeamSettingsRecord::decode(rec_, off); }

private:
    const platform::Record& rec_;
    const uint8_t* b_;
};

// Mirror image of Reader. The branches and strides of the two must change together, or a field
// would not come back as it was written.
class Writer {
public:
    explicit Writer(platform::Record& rec) : rec_(rec), b_(rec.bytes().data()) {}
    template <class T> void operator()(std::size_t off, const T& x) const
    {
        if constexpr (requires { x.v; }) {
            using E = typename std::remove_cv_t<std::remove_reference_t<decltype(x.v[0])>>;
            if constexpr (std::endian::native == std::endian::little && sizeof(E) == width<E>())
                std::memcpy(b_ + off, x.v.data(), sizeof(E) * x.v.size());
            else
                for (std::size_t i = 0; i < x.v.size(); ++i) writeValue(b_ + off + width<E>() * i, x.v[i]);
        } else if constexpr (requires { x.size(); }) {
            for (std::size_t i = 0; i < x.size(); ++i) writeValue(b_ + off + 4 * i, x[i]);
        } else {
            writeValue(b_ + off, x);
        }
    }
    void text(std::size_t off, std::size_t w, const std::string& s) const { rec_.setText(off, w, s); }
    template <class Tab> void texts(std::size_t off, std::size_t w, const Tab& t) const
    {
        for (std::size_t i = 0; i < t.v.size(); ++i) rec_.setText(off + w * i, w, t.v[i]);
    }
    void settings(std::size_t off, const BeamSettingsRecord& s) const { s.encode(rec_, off); }

private:
    platform::Record& rec_;
    uint8_t* b_;
};

} // namespace

BeamRecord BeamRecord::decode(const platform::Record& rec)
{
    BeamRecord r;
    // A record of full length is read in place without a copy, and bytes past Length are ignored.
    if (rec.size() >= static_cast<std::size_t>(Length)) {
        Reader reader(rec);
        visitBeam(r, reader);
        return r;
    }
    platform::Record whole = rec; // a short record reads as if zero-filled
    // Resizing has to come before the Reader is built, since it may move the buffer whose address
    // the Reader keeps.
    whole.resize(Length);
    Reader reader(whole);
    visitBeam(r, reader);
    return r;
}

int16_t BeamRecord::storedLoadMode(int fileNo, long recordNo)
{
    uint8_t b[2];
    platform::GetRecordPart(fileNo, recordNo, LoadModeOffset, b, sizeof b);
    int16_t v = 0;
    readValue(b, v);
    return v;
}

void BeamRecord::encode(platform::Record& rec) const
{
    // Growing a short record first gives the Writer a valid pointer and room for the last field. A
    // longer record is not cut down.
    if (rec.size() < static_cast<std::size_t>(Length)) rec.resize(Length);
    Writer writer(rec);
    visitBeam(*this, writer);
}

platform::Record BeamRecord::toRecord() const
{
    platform::Record rec(static_cast<std::size_t>(Length));
    encode(rec);
    return rec;
}

void BeamRecord::clearJoint(int j)
{
    // An index outside 1..31 throws here, at the first access, before any entry has been changed.
    JointCoords(j, 1) = 0;
    JointCoords(j, 2) = 0;
    JointKind(j) = 0;
    JointLoadKind(j) = 0;
    JointLoad(j) = 0;
    for (int k : {1, 2}) {
        SupportShears(j, k) = 0;
        CaseSupportShears(j, k) = 0;
        JointSteelRequired(j, k) = 0;
        JointSteelProvided(j, k) = 0;
    }
    for (int k = 1; k <= 3; ++k) {
        JointMoments(j, k) = 0;
        JointDeadMoments(j, k) = 0;
        JointLiveMoments(j, k) = 0;
    }
    JointDesignValue(j) = 0;
    SupportFixity(j) = 0;
    SupportWidth(j) = 0;
    // Ten blanks, the full width of the name field on disk, rather than an empty string.
    JointName(j) = std::string(10, ' ');
    // Column 1 of these tables belongs to support j and column 2 to span j, so column 2 is left
    // for clearSpan.
    JointDesignData(j, 1) = 0;
    JointDesignData2(j, 1) = 0;
}

void BeamRecord::clearSpan(int s)
{
    // A number outside 1..30 throws here with nothing changed. The 31-row tables further down
    // would accept 31, so this access has to stay first.
    SectionType(s) = 0;
    for (int k = 1; k <= 4; ++k) {
        SectionDims(s, k) = 0;
        SpanLine(s, k) = 0;
        SpanLoadKinds(s, k) = 0;
        SpanLoadPositions(s, k) = 0;
        // Clears the total, live and dead parts of load slot k.
        for (int c = 1; c <= 3; ++c) SpanLoads(s, k, c) = 0;
    }
    SpanLength(s) = 0;
    for (int k = 1; k <= 2; ++k) {
        MomentSignPoints(s, k) = 0;
        MomentSignPoints2(s, k) = 0;
        StirrupLegs(s, k) = 0;
        StirrupDiameter(s, k) = 0;
        StirrupSpacing(s, k) = 0;
        StirrupLength(s, k) = 0;
        StirrupGroups(s, k) = 0;
        StirrupCount(s, k) = 0;
        SpanDeflections(s, k) = 0;
        SpanSteelRequired(s, k) = 0;
        SpanSteelProvided(s, k) = 0;
    }
    for (int k = 1; k <= 3; ++k) {
        SpanMoments(s, k) = 0;
        SpanDeadMoments(s, k) = 0;
        SpanLiveMoments(s, k) = 0;
        SpanShears(s, k) = 0;
        SpanDeflections3(s, k) = 0;
        SpanDeadDeflections(s, k) = 0;
        SpanLiveDeflections(s, k) = 0;
    }
    ShearStress(s) = 0;
    ConcreteShearStress(s) = 0;
    BentBarShearStress(s) = 0;
    MaxStirrupStress(s) = 0;
    BentBarCount(s) = 0;
    BentBarDiameter(s) = 0;
    SpanDesignValue(s) = 0;
    // Row s is shared with support s, whose values in column 1 must survive when the span alone is
    // emptied.
    JointDesignData(s, 2) = 0;
    JointDesignData2(s, 2) = 0;
    RectShape(s) = 0;
    RectOffset(s) = 0;
}

} // namespace structure
