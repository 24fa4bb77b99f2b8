// Section design of both codes against the code formulas worked by hand, capacities, and the design step of an
// analysed beam.
#include "beams_fixture.h"

#include "beams/SectionDesign.h"
#include "platform/Paths.h"

#include <cmath>

using namespace beamtest;
using beams::DesignBasis;

namespace {

// Rectangle 25 x 60, covers 5 (d = 55, d' = 5), fc 250, fy 3600, φ 0.9, FacRmax 0.5, a span of a continuous beam.
BeamRecord Section(int type = 1)
{
    BeamRecord r = MakeBeam({400, 400});
    r.SectionType(1) = static_cast<int16_t>(type);
    return r;
}

DesignBasis Basis(int code = 1, double fc = 250, double fy = 3600)
{
    DesignBasis b;
    b.code = code;
    b.fc = fc;
    b.fy = fy;
    b.topCover = 5;
    b.bottomCover = 5;
    b.facRmax = 0.5;
    b.facRmin = code == 1 ? 14.06 : 0.15;
    b.phi = 0.9;
    b.ldfact = 1.0;
    b.spanCount = 2;
    b.restrainedCount = 3;
    return b;
}

} // namespace

TEST(BeamSectionDesign, Code1RectangleSinglyReinforced)
{
    const BeamRecord r = Section();
    const auto res = beams::DesignSectionSingly(r, Basis(), 0, 1, 2000000, beams::FlangeInCompression, beams::InSpan,
                                                false);
    // ρ = (0.85 fc / fy)(1 − √(1 − 2M / (φ·0.85·fc·b·d²))), As = ρ b d, a = As fy / (0.85 fc b).
    const double rho = 0.85 * 250 / 3600 * (1 - std::sqrt(1 - 2 * 2000000.0 / (0.9 * 0.85 * 250 * 25 * 55 * 55)));
    ASSERT_TRUE(res.designed);
    EXPECT_FALSE(res.fails);
    EXPECT_NEAR(res.ratio, rho, 1e-9);
    EXPECT_NEAR(res.As, rho * 25 * 55, 1e-6);
    EXPECT_NEAR(res.As, 12.13, 0.01);
    EXPECT_NEAR(res.depth, rho * 25 * 55 * 3600 / (0.85 * 250 * 25), 1e-6);
    EXPECT_NEAR(res.rhoMin, 14.06 / 3600, 1e-12);

    // The strength factor of the settings enters the formula (2/(φ·0.85), not a fixed 2.61).
    DesignBasis b8 = Basis();
    b8.phi = 0.8;
    const auto res8 = beams::DesignSectionSingly(r, b8, 0, 1, 2000000, 1, beams::InSpan, false);
    const double rho8 = 0.85 * 250 / 3600 * (1 - std::sqrt(1 - 2 * 2000000.0 / (0.8 * 0.85 * 250 * 25 * 55 * 55)));
    EXPECT_NEAR(res8.ratio, rho8, 1e-9);

    // No moment: the minimum steel, or nothing when the minimum is skipped.
    const auto minimum = beams::DesignSectionSingly(r, Basis(), 0, 1, 0, 1, beams::InSpan, false);
    EXPECT_NEAR(minimum.As, 14.06 / 3600 * 25 * 55, 1e-6);
    EXPECT_NEAR(minimum.depth, 14.06 * 55 / (0.85 * 250), 1e-6);
    const auto none = beams::DesignSectionSingly(r, Basis(), 1, 1, 0, 2, beams::AtSupport, true);
    EXPECT_EQ(none.As, 0);
    EXPECT_EQ(none.depth, 0);
}

TEST(BeamSectionDesign, Code1CompressionSteel)
{
    const BeamRecord r = Section();
    const auto res = beams::DesignSectionFlexure(r, Basis(), 0, 1, 4000000, 33.49, 1, beams::InSpan);
    // cmax = 0.5·6100 d/(6100 + fy); C = 0.85 fc b β1 cmax; M1 = φ C (d − β1 cmax/2); T2 = (M − M1)/(φ(d − d')).
    const double cmax = 0.5 * 6100 * 55 / 9700.0, C = 0.85 * 250 * 25 * 0.85 * cmax;
    const double M1 = 0.9 * C * (55 - 0.85 * cmax / 2);
    const double T2 = (4000000 - M1) / (0.9 * 50);
    const double strain = 0.003 * (cmax - 5) / cmax;
    ASSERT_GE(strain, 3600 / 2040000.0); // the compression steel yields
    const double AsComp = T2 / (3600 - 0.85 * 250);
    EXPECT_NEAR(res.AsComp, AsComp, 1e-6);
    EXPECT_NEAR(res.As, C / 3600 + AsComp, 1e-6);
    EXPECT_NEAR(res.AsComp, 4.27, 0.01);
    EXPECT_NEAR(res.As, 25.96, 0.01);
    EXPECT_NEAR(res.depth, 14.70, 0.01);
    EXPECT_NEAR(res.ratio, res.As / (25 * 55), 1e-9);
}

TEST(BeamSectionDesign, Code2Rectangle)
{
    const BeamRecord r = Section();
    const auto res = beams::DesignSectionSingly(r, Basis(2, 100, 3000), 0, 1, 2000000, 1, beams::InSpan, false);
    // ξ = 1 − √(1 − 2M/(fc b d²)); As = M / (fy d (1 − ξ/2)); a = ξ d.
    const double xi = 1 - std::sqrt(1 - 2 * 2000000.0 / (100 * 25 * 55 * 55));
    EXPECT_NEAR(res.As, 2000000 / (3000 * 55 * (1 - xi / 2)), 1e-6);
    EXPECT_NEAR(res.As, 14.38, 0.01);
    EXPECT_NEAR(res.depth, 17.25, 0.01);
    EXPECT_EQ(res.rhoMax, 0);
    EXPECT_NEAR(res.rhoMin, 0.0015, 1e-12);
}

TEST(BeamSectionDesign, CapacitiesOfBothCodes)
{
    const BeamRecord r = Section();
    const auto c1 = beams::CalcMomentCapacity(r, Basis(), 1, 1);
    const double rhoMax = 0.5 * 0.85 * 0.85 * (250 / 3600.0) * 6100 / 9700;
    EXPECT_NEAR(c1.capacity, 0.9 * rhoMax * 25 * 55 * 55 * 3600 * (1 - rhoMax * 3600 / 425) / 100000, 1e-6);
    EXPECT_NEAR(c1.capacity, 33.49, 0.01);
    EXPECT_EQ(c1.depth, -100000);
    const auto c2 = beams::CalcMomentCapacity(r, Basis(2, 100, 3000), 1, 1);
    EXPECT_NEAR(c2.capacity, 0.375 * 100 * 25 * 55 * 55 / 100000, 1e-9);
    // No section chosen: nothing computed.
    BeamRecord none = Section(0);
    EXPECT_FALSE(beams::CalcMomentCapacity(none, Basis(), 1, 1).computed);
}

TEST(BeamSectionDesign, SectionFedItsCapacityReachesItsLimits)
{
    const BeamRecord r = Section();
    // Code 1: the capacity moment needs exactly the maximum steel ratio and no compression steel.
    const DesignBasis b1 = Basis();
    const double cap1 = beams::CalcMomentCapacity(r, b1, 1, 1).capacity;
    const auto s1 = beams::DesignSectionSingly(r, b1, 0, 1, cap1 * 100000, 1, beams::InSpan, false);
    EXPECT_NEAR(s1.ratio, s1.rhoMax, 1e-9);
    const auto f1 = beams::DesignSectionFlexure(r, b1, 0, 1, cap1 * 100000, cap1, 1, beams::InSpan);
    EXPECT_NEAR(f1.AsComp, 0, 1e-6);
    EXPECT_NEAR(f1.As, s1.As, 1e-6);
    // Code 2: the block reaches half the depth, and both routines give the same steel.
    const DesignBasis b2 = Basis(2, 100, 3000);
    const double cap2 = beams::CalcMomentCapacity(r, b2, 1, 1).capacity;
    const auto s2 = beams::DesignSectionSingly(r, b2, 0, 1, cap2 * 100000, 1, beams::InSpan, false);
    EXPECT_NEAR(s2.depth, 27.5, 1e-6);
    const auto f2 = beams::DesignSectionFlexure(r, b2, 0, 1, cap2 * 100000, cap2, 1, beams::InSpan);
    EXPECT_NEAR(f2.AsComp, 0, 1e-6);
    EXPECT_NEAR(f2.As, s2.As, 1e-6);
    EXPECT_NEAR(f2.depth, 27.5, 1e-6);
}

TEST(BeamSectionDesign, FlangedSections)
{
    // T section B 100, bw 25, H 60, t 10, code 1, flange in compression.
    BeamRecord r = Section(2);
    r.SectionDims(1, 1) = 100;
    r.SectionDims(1, 2) = 25;
    r.SectionDims(1, 3) = 60;
    r.SectionDims(1, 4) = 10;
    const DesignBasis b = Basis();
    // The block stays in the flange: the rectangle formula on the flange width.
    const auto small = beams::DesignSectionSingly(r, b, 0, 1, 3000000, 1, beams::InSpan, false);
    const double rho = 0.85 * 250 / 3600 * (1 - std::sqrt(1 - 2 * 3000000.0 / (0.9 * 0.85 * 250 * 100 * 55 * 55)));
    EXPECT_NEAR(small.As, rho * 100 * 55, 1e-6);
    // Beyond the flange's own capacity: the overhangs and the web share the moment.
    const double Mf0 = 0.9 * 0.85 * 250 * 100 * 10 * (55 - 5);
    const double M = Mf0 * 1.3;
    const auto big = beams::DesignSectionSingly(r, b, 0, 1, M, 1, beams::InSpan, false);
    const double Cf = 0.85 * 250 * 75 * 10, Mf = 0.9 * Cf * 50;
    const double rhoW = 0.85 * 250 / 3600 * (1 - std::sqrt(1 - 2 * (M - Mf) / (0.9 * 0.85 * 250 * 25 * 55 * 55)));
    EXPECT_NEAR(big.As, Cf / 3600 + rhoW * 25 * 55, 1e-6);
    // Flange in tension: the web rectangle of the full height.
    const auto hog = beams::DesignSectionSingly(r, b, 0, 1, 2000000, 2, beams::InSpan, false);
    const auto rect = beams::DesignSectionSingly(Section(), b, 0, 1, 2000000, 1, beams::InSpan, false);
    EXPECT_NEAR(hog.As, rect.As, 1e-9);
    // Code 2 capacity of the flanged section with its flange in compression.
    const auto c2 = beams::CalcMomentCapacity(r, Basis(2, 100, 3000), 1, 1);
    EXPECT_NEAR(c2.capacity, 0.375 * 100 * (100 * 55 * 55 - 75 * 45 * 45) / 100000, 1e-9);
}

TEST(BeamSectionDesign, ImpossibleSectionsFailWithoutNaN)
{
    const BeamRecord r = Section();
    for (int code : {1, 2}) {
        const auto res = beams::DesignSectionSingly(r, Basis(code, 250, 3600), 0, 1, 90000000, 1, beams::InSpan,
                                                    false);
        EXPECT_TRUE(res.fails) << code;
        EXPECT_EQ(res.As, 0);
        EXPECT_FALSE(std::isnan(res.ratio));
    }
}

TEST(BeamSectionDesign, ConcreteBlockFactorFallsWithStrength)
{
    const BeamRecord r = Section();
    for (auto [fc, beta] : std::vector<std::pair<double, double>>{{280, 0.85}, {350, 0.80}, {560, 0.65}, {700, 0.65}}) {
        const auto res = beams::DesignSectionSingly(r, Basis(1, fc, 3600), 0, 1, 100000, 1, beams::InSpan, false);
        EXPECT_NEAR(res.rhoMax, 0.5 * 0.85 * beta * fc / 3600 * 6100 / 9700, 1e-9) << fc;
    }
}

TEST(BeamSectionDesign, DeterminateMembersTakeTheLoadFactor)
{
    const BeamRecord r = Section();
    DesignBasis single = Basis();
    single.spanCount = 1;
    single.restrainedCount = 2;
    single.ldfact = 1.2;
    const auto a = beams::DesignSectionSingly(r, single, 0, 1, 2000000, 1, beams::InSpan, false);
    const auto b = beams::DesignSectionSingly(r, Basis(), 0, 1, 2400000, 1, beams::InSpan, false);
    EXPECT_NEAR(a.As, b.As, 1e-9);
    // The root of a left cantilever (joint 2 with joint 1 free) on a longer beam.
    DesignBasis cant = Basis();
    cant.ldfact = 1.2;
    cant.firstJointFree = true;
    const auto root = beams::DesignSectionSingly(r, cant, 2, 1, 2000000, 2, beams::AtSupport, false);
    EXPECT_NEAR(root.As, b.As, 1e-9);
    const auto other = beams::DesignSectionSingly(r, cant, 3, 1, 2000000, 2, beams::AtSupport, false);
    EXPECT_LT(other.As, b.As);
}

class BeamDesignRun : public BeamProject {};

TEST_F(BeamDesignRun, DesignUsesTheBeamsOwnSettingsInAFreshEngine)
{
    // A single simply supported span analysed in one engine and designed by another (a new window, the report).
    BeamRecord b = MakeBeam({500});
    b.Settings.Cover[0] = {2.5f, 2.5f, 4.0f, 6.0f};
    b.Settings.CantileverSimpleLoadFactor = 1.2f;
    AddUniform(b, 1, 60);
    store(b);
    ASSERT_EQ(beams::BeamEngine(job()).analyse().status, beams::AnalysisStatus::Analysed);
    const auto out = beams::BeamEngine(job()).design();
    ASSERT_EQ(out.status, beams::DesignStatus::Designed);
    const BeamRecord r = stored();
    // wL²/8 = 1875000 kg.cm at mid-span, times 1.2; d = 60 − 6.
    const double M = 1.2 * 60 * 500 * 500 / 8.0, d = 54;
    const double rho = 0.85 * 250 / 3600 * (1 - std::sqrt(1 - 2 * M / (0.9 * 0.85 * 250 * 25 * d * d)));
    ASSERT_GT(rho, b.Settings.MinSteelRatioFactor / 3600);
    EXPECT_NEAR(r.SpanSteelRequired(1, 1), rho * 25 * d, 1e-3);
    EXPECT_EQ(r.SpanSteelRequired(1, 2), 0);
    // The pinned end supports get no minimum steel.
    EXPECT_NEAR(r.JointSteelRequired(1, 1), 0, 1e-5);
    EXPECT_TRUE(platform::FileExists(folder.file("TMPDIR/S1_B1.Analy")));
    EXPECT_FALSE(platform::FileExists(folder.file("TMPDIR/S1_B1.Analy2")));
}

TEST_F(BeamDesignRun, ReducedMomentsTakeTheLargerFaceOfTheEnvelope)
{
    BeamRecord b = MakeBeam({400, 400});
    b.LoadMode = 3;
    b.Settings.ReduceMoment = -1;
    for (int j = 1; j <= 3; ++j) b.SupportWidth(j) = 40;
    AddUniform(b, 1, 10, structure::LoadDead);
    AddUniform(b, 2, 20, structure::LoadDead);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    ASSERT_EQ(engine.design().status, beams::DesignStatus::Designed);
    const BeamRecord r = stored();
    const float left = r.JointMoments(2, 1), right = r.JointMoments(2, 3);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    ASSERT_NE(left, right);
    const auto basis = beams::MakeDesignBasis(r, 1);
    const auto larger = beams::DesignSectionSingly(r, basis, 2, 1, std::max(left, right), 2, beams::AtSupport, false);
    EXPECT_NEAR(r.JointSteelRequired(2, 1), larger.As, 1e-4);
}

TEST_F(BeamDesignRun, OverCapacityAsksAndFollowsTheAnswer)
{
    // A 20 x 30 section cannot carry the support moment of two 600 cm spans under 40 kg/cm.
    BeamRecord b = MakeBeam({600, 600}, 20, 30);
    b.Settings.CheckMinThickness.fill(0.0f);
    AddUniform(b, 1, 40);
    AddUniform(b, 2, 40);
    store(b);
    ASSERT_EQ(beams::BeamEngine(job()).analyse().status, beams::AnalysisStatus::Analysed);
    messages.clear();

    option = 1; // back to the editor
    auto out = beams::BeamEngine(job()).design();
    EXPECT_EQ(out.status, beams::DesignStatus::BackToEditor);
    EXPECT_EQ(offered, (std::vector<std::string>{"P66", "P67"}));
    EXPECT_EQ(offeredDefault, 2);
    EXPECT_EQ(out.failingJoints, std::vector<int>{2});
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("P65 2 "), std::string::npos);
    EXPECT_EQ(out.longDeflectionDue, std::optional<bool>(false)); // the long-time deflection check is off
    BeamRecord r = stored();
    EXPECT_EQ(r.JointSteelRequired(2, 1), 0);
    EXPECT_GT(r.JointDesignValue(2), 0);

    option = 0; // cancelling the option dialog goes back too
    EXPECT_EQ(beams::BeamEngine(job()).design().status, beams::DesignStatus::BackToEditor);

    option = 2; // compression steel
    out = beams::BeamEngine(job()).design();
    EXPECT_EQ(out.status, beams::DesignStatus::Designed);
    EXPECT_TRUE(out.withCompressionSteel);
    EXPECT_FALSE(out.longDeflectionDue.has_value()); // a design leaves the analysis's answer alone
    r = stored();
    EXPECT_GT(r.JointSteelRequired(2, 2), 0);
    EXPECT_GT(r.JointSteelRequired(2, 1), r.JointSteelRequired(2, 2));

    // Off screen for the report: no dialog, the plain design.
    offered.clear();
    out = beams::BeamEngine(job()).design(beams::DesignMode::OffScreen);
    EXPECT_EQ(out.status, beams::DesignStatus::Designed);
    EXPECT_TRUE(offered.empty());
    EXPECT_FALSE(out.withCompressionSteel);
}

TEST_F(BeamDesignRun, NotAnalysedBeamIsNotDesigned)
{
    BeamRecord b = MakeBeam({400});
    AddUniform(b, 1, 10);
    store(b);
    const auto out = beams::BeamEngine(job()).design();
    EXPECT_EQ(out.status, beams::DesignStatus::NotAnalysed);
    EXPECT_EQ(messages, std::vector<std::string>{"P63"});
}
