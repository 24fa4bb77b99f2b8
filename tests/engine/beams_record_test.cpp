// The beam record layout: fields at their stored offsets, whole-record round trips and the joint/span clearing.
#include "structure/BeamRecord.h"

#include <gtest/gtest.h>

#include <cstring>

using structure::BeamRecord;

namespace {

// Copies the bytes out because a float at a packed offset such as 137 or 1463 is not aligned for a
// direct read. There is no bounds check, so the caller must know that off + 4 fits in the record.
float F32At(const platform::Record& r, std::size_t off)
{
    float v;
    std::memcpy(&v, r.bytes().data() + off, 4);
    return v;
}

int16_t I16At(const platform::Record& r, std::size_t off)
{
    int16_t v;
    std::memcpy(&v, r.bytes().data() + off, 2);
    return v;
}

} // namespace

// Fields go in through the accessors and come out as raw bytes, so a wrong offset shared by encode
// and decode cannot cancel itself out.
TEST(BeamRecordLayout, FieldsSitAtTheirOffsets)
{
    BeamRecord b;
    b.Flag = "1";
    b.Name = "BEAM-7";
    b.JointCount = 4;
    b.SpanLoads(2, 3, 1) = 11.5f;     // span 2, slot 3, total part
    b.SpanLoads(2, 3, 3) = 7.25f;     // the dead part of the same slot
    b.SpanLoads(30, 4, 3) = 3.0f;     // the last element of the array
    b.SpanLoadKinds(5, 2) = 1;
    b.SectionDims(4, 3) = 55;
    b.JointMoments(31, 3) = 123456;
    b.JointName(1) = "C-1";
    b.JointName(31) = "LASTJOINT!";
    b.Analysed = -1;
    b.SectionLabel(31) = "S31";
    b.Settings.MaxStructureLength = 3100;
    b.DetailFrame[0] = 901;
    b.DetailFrame[5] = -0.7f;
    const platform::Record r = b.toRecord();

    // Must stop the test on failure, since the raw reads below rely on this length.
    ASSERT_EQ(r.size(), 16699u);
    EXPECT_EQ(r.bytes()[0], '1');
    EXPECT_EQ(r.rawText(1, 20), "BEAM-7              ");
    EXPECT_EQ(I16At(r, 63), 4);
    // The first index runs fastest: 1463 + 4 * (1 + 30 * 2) = 1707. One part takes 30 spans * 4
    // slots * 4 bytes = 480, so the dead part lies 960 further on.
    EXPECT_EQ(F32At(r, 1463 + 4 * ((2 - 1) + 30 * (3 - 1))), 11.5f);
    EXPECT_EQ(F32At(r, 1463 + 960 + 4 * ((2 - 1) + 30 * (3 - 1))), 7.25f);
    EXPECT_EQ(F32At(r, 2899), 3.0f);                          // ends just before the load kinds
    // Here the slot is not reduced by 1, because this array also stores a column 0: 2903 + 2 * (4
    // + 60) = 3031.
    EXPECT_EQ(I16At(r, 2903 + 2 * ((5 - 1) + 30 * 2)), 1);
    EXPECT_EQ(F32At(r, 137 + 4 * ((4 - 1) + 30 * 3)), 55.0f);
    EXPECT_EQ(F32At(r, 11615 + 4 * ((31 - 1) + 31 * 3)), 123456.0f);
    EXPECT_EQ(r.rawText(13413, 10), "C-1       ");
    EXPECT_EQ(r.rawText(13713, 10), "LASTJOINT!");                // joint 31: bytes 13713..13722
    EXPECT_EQ(I16At(r, 14467), -1);
    EXPECT_EQ(r.rawText(15363 + 20 * 30, 20), "S31                 ");
    EXPECT_EQ(F32At(r, 16587), 3100.0f);                        // the settings copy starts at 15983
    EXPECT_EQ(F32At(r, 16675), 901.0f);
    // The sixth element ends at 16695 + 4 = 16699, exactly the record length.
    EXPECT_EQ(F32At(r, 16695), -0.7f);
}

TEST(BeamRecordLayout, EveryByteSurvivesAReadModifyWrite)
{
    platform::Record original(16699);
    // Bytes stay within 32..121. A NaN needs a top byte of 127 or 255, so no four of them can form
    // one.
    for (std::size_t i = 0; i < original.size(); ++i)
        original.bytes()[i] = static_cast<uint8_t>(32 + (i * 7) % 90); // no float NaN patterns
    BeamRecord b = BeamRecord::decode(original);
    platform::Record copy = original;
    b.encode(copy);
    EXPECT_EQ(copy.bytes(), original.bytes());

    b.JointCount = 3;
    b.encode(copy);
    EXPECT_EQ(I16At(copy, 63), 3);
    // Putting the two old bytes back must restore the whole record, which proves that the changed
    // count touched nothing else.
    copy.setI16(63, I16At(original, 63));
    EXPECT_EQ(copy.bytes(), original.bytes());
    EXPECT_EQ(BeamRecord::decode(b.toRecord()), b);
}

TEST(BeamRecordLayout, ShortRecordReadsAsBlankAndGrowsWhenWritten)
{
    const BeamRecord b = BeamRecord::decode(platform::Record(100));
    EXPECT_EQ(b.JointCount, 0);
    // No joints gives 0 spans, not -1.
    EXPECT_EQ(b.spanCount(), 0);
    platform::Record small(10);
    b.encode(small);
    EXPECT_EQ(small.size(), 16699u);
}

TEST(BeamRecordLayout, OutOfRangeIndexIsRefusedNotWrittenElsewhere)
{
    BeamRecord b;
    EXPECT_THROW(b.SpanLength(31), std::out_of_range);
    EXPECT_THROW(b.JointCoords(0, 1), std::out_of_range);
    // Unchecked, slot 5 of part 1 would land on slot 1 of part 2, as both are 120 elements in.
    EXPECT_THROW(b.SpanLoads(1, 5, 1), std::out_of_range);
}

TEST(BeamRecordClearing, JointAndSpanEntriesAreEmptiedIndexZeroKept)
{
    BeamRecord b;
    for (int j = 1; j <= 31; ++j) {
        b.JointCoords(j, 0) = 5;
        b.JointCoords(j, 1) = 100.0f * j;
        b.JointKind(j) = 2;
        b.SupportFixity(j) = 1;
        b.SupportWidth(j) = 30;
        b.JointName(j) = "C-" + std::to_string(j);
        b.JointMoments(j, 0) = 9;
        b.JointMoments(j, 2) = 77;
        b.JointDeadMoments(j, 1) = 66;
        b.CaseSupportShears(j, 2) = 55;
        b.JointSteelRequired(j, 1) = 4;
        // Column 1 of this row belongs to the joint and column 2 to the span, so clearJoint may
        // empty only the first.
        b.JointDesignData(j, 1) = 0.01f;
        b.JointDesignData(j, 2) = 0.02f;
    }
    b.JointCount = 5;
    b.clearJoint(3);
    EXPECT_EQ(b.JointName(3), std::string(10, ' '));
    EXPECT_EQ(b.JointCoords(3, 1), 0);
    EXPECT_EQ(b.JointCoords(3, 0), 5);           // column 0 keeps its value
    EXPECT_EQ(b.JointMoments(3, 0), 9);
    EXPECT_EQ(b.JointMoments(3, 2), 0);
    EXPECT_EQ(b.JointDeadMoments(3, 1), 0);
    EXPECT_EQ(b.CaseSupportShears(3, 2), 0);
    EXPECT_EQ(b.JointDesignData(3, 1), 0);
    EXPECT_EQ(b.JointDesignData(3, 2), 0.02f);   // the span entry of the same row stays
    EXPECT_EQ(b.JointKind(2), 2);                // the neighbours are untouched
    // Clearing neither closes the gap nor lowers the count.
    EXPECT_EQ(b.JointCount, 5);

    for (int s = 1; s <= 30; ++s) {
        b.SectionType(s) = 1;
        b.SectionDims(s, 0) = 3;
        b.SectionDims(s, 2) = 25;
        b.SpanLoadKinds(s, 0) = 8;
        b.SpanLoadKinds(s, 3) = 2;
        b.SpanLoads(s, 3, 2) = 10;
        b.SpanLength(s) = 400;
        b.SpanLiveMoments(s, 3) = 12;
        b.StirrupCount(s, 2) = 6;
    }
    // The last valid span, so the clearing is tried at the upper bound of the arrays.
    b.clearSpan(30);
    EXPECT_EQ(b.SectionType(30), 0);
    EXPECT_EQ(b.SectionDims(30, 0), 3);
    EXPECT_EQ(b.SectionDims(30, 2), 0);
    EXPECT_EQ(b.SpanLoadKinds(30, 0), 8);
    EXPECT_EQ(b.SpanLoadKinds(30, 3), 0);
    EXPECT_EQ(b.SpanLoads(30, 3, 2), 0);
    EXPECT_EQ(b.SpanLength(30), 0);
    EXPECT_EQ(b.SpanLiveMoments(30, 3), 0);
    EXPECT_EQ(b.StirrupCount(30, 2), 0);
    EXPECT_EQ(b.SpanLength(29), 400);
}
