// The calculation sheets: number and text masks, safe sheet names, the analysis sheet's layout and the merge.
#include "beams_fixture.h"

#include "BASEDLL/PromptFiles.h"
#include "beams/SheetFormat.h"
#include "platform/Paths.h"
#include "state/Prompts.h"

#include <sstream>

using namespace beamtest;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
        out.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return out;
}

} // namespace

TEST(BeamSheetFormat, NumbersAreCutNotRounded)
{
    struct Case {
        float v;
        const char* mask;
        const char* text;
    };
    const Case cases[] = {
        {1.235f, "#####.##    ", "    1.23    "},  // cut to two decimals
        {10.47f, "###.#", " 10.4"},
        {-0.25f, "##.##", " -.25"},                 // a lone minus sign stays before the point
        {0.25f, "##.##", " 0.25"},
        {0.0f, "#####.##   ", "    0.00   "},
        {3.0f, "##  ", " 3  "},
        {123456.0f, "##", "56"},                    // too wide: the right-most characters
        {25.0f, "", "25"},
        {-0.002f, "#####.#### ", "    -.0020 "},
        {2500.0f, " ####.##", " 2500.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(beams::FormatNo(c.v, c.mask), c.text) << c.v << " " << c.mask;
    EXPECT_EQ(beams::FormatSt("Slab", "\\     \\ "), "Slab    ");
    EXPECT_EQ(beams::FormatSt("A long caption", "  \\    \\"), "  A long");
    EXPECT_EQ(beams::FormatSt("x", "no field"), "x");
}

TEST(BeamSheetFormat, SheetNamesStayInTheWorkFolder)
{
    EXPECT_EQ(beams::CalculationSheetName(" GF ", "B1   ", ".Analy"), "GF_B1.Analy");
    for (const char* slab : {"../up", "a/b", "c:\\d", "..", "x\ty"}) {
        const std::string name = beams::CalculationSheetName(slab, "../../etc", ".Analy1");
        EXPECT_TRUE(platform::IsPlainName(name)) << name;
    }
    EXPECT_EQ(beams::CalculationSheetPath("/p", "S", "B", ".Analy"), "/p/TMPDIR/S_B.Analy");
}

class BeamSheets : public BeamProject {};

TEST_F(BeamSheets, AnalysisSheetLayout)
{
    BeamRecord b = MakeBeam({400, 400});
    AddUniform(b, 1, 20);
    AddUniform(b, 2, 20);
    AddPoint(b, 2, 1, 2500, 120);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const auto L = Lines(folder.read("TMPDIR/S1_B1.Analy1"));
    ASSERT_GE(L.size(), 45u);
    EXPECT_EQ(L[0], "");
    EXPECT_EQ(L[1], "P104");
    // Captions in a field of 20 and a blank from column 5; the names as stored (the beam's 20 characters).
    EXPECT_EQ(L[3], "    P110" + std::string(17, ' ') + "S1");
    EXPECT_EQ(L[4], "    P111" + std::string(17, ' ') + "B1" + std::string(18, ' '));
    EXPECT_EQ(L[5], "    P112" + std::string(17, ' ') + " 3");
    EXPECT_EQ(L[7], "    P114" + std::string(17, ' ') + " 3");
    // The modulus printed as a number (blank, digits, blank), the unit at the next 14-column zone (column 43).
    EXPECT_EQ(L[8], "    P115" + std::string(17, ' ') + " 25000 " + std::string(10, ' ') + "P116");
    // Span rows: number, length, section text, inertia printed as a number (25·60³/12 = 450000).
    EXPECT_EQ(L[14], "     1  400.0    R(25/60)" + std::string(13, ' ') + " 450000 ");
    // Load rows: uniform load in t/m, point loads in t with their positions; empty slots are blanks.
    const std::string b7(7, ' ');
    EXPECT_EQ(L[22], "     1    2.00 " + b7 + b7 + b7 + b7 + b7 + b7);
    EXPECT_EQ(L[23], "     2    2.00   2.50  120.0 " + b7 + b7 + b7 + b7);
    // Reactions of the hinged supports: joint 1 carries R1 in t and no moment. With w = 20 on both spans and
    // P = 2500 at a = 120 cm (b = 280) in span 2, three moments give Mb·4L = 2·wL³/4 + P·a·b·(L + b)/L,
    // and R1 = wL/2 − Mb/L.
    const auto& s = engine.lastSolution();
    const double Mb = s.endForces[1][1];
    const double wL = 20 * 400.0;
    const double MbHand = (2 * wL * 400 * 400 / 4 + 2500.0 * 120 * 280 * (400 + 280) / 400) / (4 * 400);
    EXPECT_NEAR(Mb, MbHand, 10);
    const double R1 = wL / 2 - MbHand / 400;
    std::ostringstream row;
    row << "     1  " << beams::FormatNo(static_cast<float>(std::floor(R1 / 1000 * 1000 + 0.5) / 1000), "#####.##    ")
        << "    0.00   ";
    const auto reactionHead = std::find(L.begin(), L.end(), "P135");
    ASSERT_NE(reactionHead, L.end());
    EXPECT_EQ(*(reactionHead + 4), row.str());
    EXPECT_EQ(L.back(), "");
}

TEST_F(BeamSheets, DesignMergesAnalysisAndDesignSheets)
{
    BeamRecord b = MakeBeam({400, 400});
    AddUniform(b, 1, 20);
    AddUniform(b, 2, 20);
    store(b);
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    ASSERT_EQ(engine.design().status, beams::DesignStatus::Designed);
    const std::string a1 = folder.read("TMPDIR/S1_B1.Analy1");
    const std::string all = folder.read("TMPDIR/S1_B1.Analy");
    ASSERT_EQ(all.substr(0, a1.size()), a1);
    const auto D = Lines(all.substr(a1.size()));
    EXPECT_FALSE(platform::FileExists(folder.file("TMPDIR/S1_B1.Analy2")));
    ASSERT_GE(D.size(), 18u);
    EXPECT_EQ(D[1], "P103");
    EXPECT_EQ(D[3], "    P105" + std::string(17, ' ') + "  250");
    EXPECT_EQ(D[9], "P71P70");
    // Hinged end joints have no support row; the middle joint has one.
    const auto head = std::find(D.begin(), D.end(), "P71P69");
    ASSERT_NE(head, D.end());
    EXPECT_EQ((head + 3)->substr(0, 7), "     2 ");
    EXPECT_EQ(*(head + 4), "");
    // The steel printed is the stored steel cut to its decimals.
    const BeamRecord r = stored();
    const float as = static_cast<float>(std::floor((r.JointSteelRequired(2, 1) + 0.005) * 100) / 100);
    EXPECT_NE((head + 3)->find(beams::FormatNo(as, " ####.#")), std::string::npos);
    // Designing again without a new analysis gives the same sheet.
    ASSERT_EQ(beams::BeamEngine(job()).design().status, beams::DesignStatus::Designed);
    EXPECT_EQ(folder.read("TMPDIR/S1_B1.Analy"), all);
}

// An analysis sheet with a line end of its own inside a line (a slab name holding a line feed) goes into the
// calculation sheet as a line-by-line copy gives it: that line end becomes a CR LF.
TEST_F(BeamSheets, ALineEndInsideAnAnalysisSheetLineIsCopiedAsALineEnd)
{
    BeamRecord b = MakeBeam({400});
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamJob j = job();
    j.slabName = "S\n1";
    beams::BeamEngine engine(j);
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    ASSERT_EQ(engine.design().status, beams::DesignStatus::Designed);
    const std::string analy1 = engine.analysisSheetPath();
    std::string a1, all;
    ASSERT_TRUE(platform::ReadWholeFile(analy1, a1));
    ASSERT_TRUE(platform::ReadWholeFile(analy1.substr(0, analy1.size() - 1), all));
    ASSERT_NE(a1.find("S\n1"), std::string::npos);
    std::string copy = a1;
    copy.replace(copy.find("S\n1"), 3, "S\r\n1");
    EXPECT_EQ(all.substr(0, copy.size()), copy);
    EXPECT_EQ(all.substr(copy.size(), 4), "\r\nP1"); // the design sheet follows: an empty line, then its title
}

TEST_F(BeamSheets, NamesFromUserTextCannotLeaveTheWorkFolder)
{
    BeamRecord b = MakeBeam({400});
    b.Name = "../../X";
    AddUniform(b, 1, 10);
    store(b);
    beams::BeamJob j = job();
    j.slabName = "..\\GF";
    beams::BeamEngine engine(j);
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    const std::string path = engine.analysisSheetPath();
    EXPECT_EQ(path.substr(0, folder.file("TMPDIR/").size()), folder.file("TMPDIR/"));
    EXPECT_TRUE(platform::IsPlainName(path.substr(folder.file("TMPDIR/").size())));
    EXPECT_TRUE(platform::FileExists(path));
}

TEST(BeamSheetTexts, DisplacementUnitsMatchTheModulus)
{
    // With E = 25000 (shown as x 10 kg/cm²), kg and cm the deflections come out in mm and the rotations in
    // tenths of a radian: the column heading says so.
    state::PromptArray p(141);
    ASSERT_EQ(basedll::ReadPromptLines(std::string(VELQO_SOURCE_DIR) + "/data", "English", "GNRL", 504, 140, p), 140);
    EXPECT_NE(p[129].find("mm"), std::string::npos);
    EXPECT_EQ(p[129].find("cm"), std::string::npos);
    EXPECT_NE(p[116].find("x 10"), std::string::npos);
}
