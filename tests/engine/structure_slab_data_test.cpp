// The slab data values that do not come from the record: defaults, ranges, grades and the flange width.
#include "structure/SlabData.h"

#include <gtest/gtest.h>

using structure::SlabRecord;

using namespace structure;

TEST(SlabData, NeverEnteredCrossRibShowsTheUsualRibOthersKeepTheirs)
{
    SlabRecord s;
    s.RibTotalLength = 0;
    s.RibWidth = 33;
    s.RibStirrupType = 2;
    const SlabRecord d = WithCrossRibDefaults(s);
    // A 20 cm rib with 2 bars of 12 mm top and bottom, 600 cm long, and 8 mm stirrups every 30 cm.
    EXPECT_EQ(d.RibWidth, 20);
    EXPECT_EQ(d.TopBarCount, 2);
    EXPECT_EQ(d.TopBarDiameter, 12);
    EXPECT_EQ(d.BottomBarCount, 2);
    EXPECT_EQ(d.BottomBarDiameter, 12);
    EXPECT_EQ(d.MainBarLength, 600);
    EXPECT_EQ(d.RibStirrupDiameter, 8);
    EXPECT_EQ(d.RibStirrupSpacing, 30);
    EXPECT_EQ(d.RibTotalLength, 0);
    EXPECT_EQ(d.RibStirrupType, 2) << "the stirrup type is not a default";

    s.RibTotalLength = 450;
    s.TopBarDiameter = 16;
    const SlabRecord kept = WithCrossRibDefaults(s);
    EXPECT_EQ(kept.RibWidth, 33);
    EXPECT_EQ(kept.TopBarDiameter, 16);
    EXPECT_EQ(kept.MainBarLength, 0);
}

TEST(SlabData, GradesAndTheGradeOfAStoredZeroFollowTheCalculationCode)
{
    struct Case {
        SlabMaterial material;
        int code;
        std::array<int16_t, 3> grades;
        int16_t forZero;
    };
    const Case cases[] = {
        {SlabMaterial::Concrete, 1, {200, 250, 300}, 250},
        {SlabMaterial::MainSteel, 1, {2400, 3600, 4300}, 3600},
        {SlabMaterial::StirrupSteel, 1, {2400, 3600, 4300}, 2400},
        {SlabMaterial::Concrete, 2, {105, 160, 215}, 160},
        {SlabMaterial::MainSteel, 2, {1900, 3500, 4350}, 3500},
        {SlabMaterial::StirrupSteel, 2, {1900, 3500, 4350}, 1900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.material) * 10 + c.code);
        EXPECT_EQ(SlabGrades(c.material, c.code), c.grades);
        EXPECT_EQ(SlabGradeOrDefault(c.material, 0, c.code), c.forZero);
        EXPECT_EQ(SlabGradeOrDefault(c.material, 4100, c.code), 4100) << "a stored grade stays, listed or not";
    }
}

TEST(SlabData, RangesAndFlangeWidth)
{
    EXPECT_EQ(DefaultSlabRepetitions, 1);
    EXPECT_FLOAT_EQ(DefaultSlabLoadFactor, 1.5f);
    // Repetitions are a count of two digits; the load factor must be above 0.
    EXPECT_EQ(SlabRepetitionsRange.minimum, 1);
    EXPECT_EQ(SlabRepetitionsRange.maximum, 99);
    EXPECT_TRUE(SlabRepetitionsRange.integer);
    EXPECT_GT(SlabLoadFactorRange.minimum, 0);
    EXPECT_FALSE(SlabLoadFactorRange.integer);
    EXPECT_TRUE(SlabGradeRange.integer);
    EXPECT_EQ(SlabGradeRange.maximum, 32767) << "a grade is stored as a 2-byte integer";
    const SlabFieldRange bars = SlabFloatFieldRange(&SlabRecord::TopBarCount);
    EXPECT_TRUE(bars.integer);
    EXPECT_EQ(bars.maximum, 999);
    const SlabFieldRange length = SlabFloatFieldRange(&SlabRecord::RibTotalLength);
    EXPECT_FALSE(length.integer);
    EXPECT_GE(length.maximum, 10000) << "a 100 m rib fits";
    // A 40 cm block beside a 12 cm rib: the T-section's flange is 52 cm wide.
    EXPECT_DOUBLE_EQ(FlangeWidth(40, 12), 52);
    EXPECT_DOUBLE_EQ(FlangeWidth(0, 0), 0);
}
