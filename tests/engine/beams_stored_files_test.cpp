// Every file a beam analysis and design leaves in the project (the beam record in BEAMS.1, the case files
// LdCases.dat and CasesT1..3.dat, the calculation sheets under the work folder) compared byte for byte with the
// copies kept in tests/engine/beam_stored_files/<run>/. The copies were made by an earlier version of the engine,
// so any change of layout, order or content in what is stored shows here. Binary files are kept compressed
// (<name>.qz, qCompress); the sheets are kept as text. VELQO_WRITE_GOLDEN=1 rewrites the copies.
#include "beams_fixture.h"

#include <QByteArray>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using structure::BeamRecord;

const std::string kGolden = std::string(VELQO_SOURCE_DIR) + "/tests/engine/beam_stored_files/";

std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

bool KeptAsText(const fs::path& rel) { return rel.extension().string().rfind(".Analy", 0) == 0; }

fs::path KeptName(const fs::path& rel) { return KeptAsText(rel) ? rel : fs::path(rel.string() + ".qz"); }

// Every regular file under the folder, relative to it.
std::set<std::string> FilesUnder(const fs::path& root)
{
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
    return out;
}

// A four-span beam fixed at its first joint with a cantilever at its end; dead and live loads of every kind,
// the two point loads of span 2 entered right to left.
BeamRecord PatternBeam(int loadMode)
{
    BeamRecord b = beamtest::MakeBeam({420, 515, 380, 160}, 30, 55);
    b.LoadMode = static_cast<int16_t>(loadMode);
    b.JointKind(5) = structure::JointFree;
    b.SupportFixity(1) = structure::FixityFixed;
    b.Settings.EndSupportMomentFactor = 1.0f / 24;
    const float dead[] = {22, 18.5f, 25, 12}, live[] = {9, 11, 7.5f, 4};
    for (int s = 1; s <= 4; ++s) {
        beamtest::AddUniform(b, s, dead[s - 1], structure::LoadDead);
        b.SpanLoads(s, structure::SlotUniform, structure::LoadLive) = live[s - 1];
    }
    beamtest::AddPoint(b, 2, structure::SlotPoint1, 2400, 380, structure::LoadDead);
    b.SpanLoads(2, structure::SlotPoint1, structure::LoadLive) = 1100;
    beamtest::AddPoint(b, 2, structure::SlotPoint2, 1500, 120, structure::LoadDead);
    b.SpanLoads(2, structure::SlotPoint2, structure::LoadLive) = 600;
    b.SpanLoadKinds(3, structure::SlotTriangle) = structure::LoadTriangle;
    b.SpanLoads(3, structure::SlotTriangle, structure::LoadDead) = 14;
    b.SpanLoads(3, structure::SlotTriangle, structure::LoadLive) = 6;
    b.SpanLoadPositions(3, structure::SlotTriangle) = 190;
    beamtest::AddPoint(b, 4, structure::SlotPoint1, 900, 160, structure::LoadDead);
    b.SpanLoads(4, structure::SlotPoint1, structure::LoadLive) = 450;
    return b;
}

BeamRecord SingleCaseBeam()
{
    BeamRecord b = beamtest::MakeBeam({450, 600, 350}, 25, 60);
    b.SupportFixity(4) = structure::FixityFixed;
    beamtest::AddUniform(b, 1, 35);
    beamtest::AddUniform(b, 2, 42);
    beamtest::AddPoint(b, 2, structure::SlotPoint1, 3200, 250);
    beamtest::AddUniform(b, 3, 28);
    b.SpanLoadKinds(3, structure::SlotTriangle) = structure::LoadTriangle;
    b.SpanLoads(3, structure::SlotTriangle, structure::LoadTotal) = 20;
    b.SpanLoadPositions(3, structure::SlotTriangle) = 175;
    return b;
}

class StoredFiles : public beamtest::BeamProject {
protected:
    // Compares (or with VELQO_WRITE_GOLDEN rewrites) every file of the project with the kept copies of a run.
    void compareWith(const std::string& run)
    {
        const fs::path kept = kGolden + run;
        const std::set<std::string> made = FilesUnder(folder.path());
        if (std::getenv("VELQO_WRITE_GOLDEN")) {
            fs::remove_all(kept);
            for (const auto& rel : made) {
                const std::string bytes = ReadBytes(fs::path(folder.path()) / rel);
                WriteBytes(kept / KeptName(rel),
                           KeptAsText(rel) ? bytes : qCompress(QByteArray::fromStdString(bytes), 9).toStdString());
            }
            return;
        }
        std::set<std::string> want;
        for (const auto& rel : FilesUnder(kept)) {
            const fs::path p(rel);
            want.insert(p.extension() == ".qz" ? (p.parent_path() / p.stem()).generic_string() : rel);
        }
        EXPECT_EQ(made, want) << "the run leaves other files than before";
        for (const auto& rel : made) {
            if (!want.count(rel)) continue;
            SCOPED_TRACE(rel);
            const std::string actual = ReadBytes(fs::path(folder.path()) / rel);
            std::string expected = ReadBytes(kept / KeptName(rel));
            if (!KeptAsText(rel)) expected = qUncompress(QByteArray::fromStdString(expected)).toStdString();
            ASSERT_EQ(actual.size(), expected.size());
            std::size_t first = 0;
            while (first < actual.size() && actual[first] == expected[first]) ++first;
            EXPECT_EQ(first, actual.size()) << "first differing byte at offset " << first;
        }
    }
};

TEST_F(StoredFiles, PatternRunToTheEnvelopeThenDesign)
{
    store(PatternBeam(3));
    beams::BeamEngine engine(job());
    const auto a = engine.analyse();
    ASSERT_EQ(a.status, beams::AnalysisStatus::Analysed);
    EXPECT_EQ(a.lastCase, 10); // 1 dead + 4 single spans + 3 adjacent pairs + 1 full, from case 2
    EXPECT_EQ(a.chosenCase, 0);
    EXPECT_EQ(engine.design().status, beams::DesignStatus::Designed);
    compareWith("pattern_envelope");
}

TEST_F(StoredFiles, PatternRunWithAPickedCaseDesignsIt)
{
    store(PatternBeam(2));
    beams::BeamJob j = job();
    int picks = 0;
    j.hooks.chooseCase = [&](int c) {
        asked.push_back(c);
        return c == 6 ? (++picks, 2) : 1;
    };
    beams::BeamEngine engine(j);
    const auto a = engine.analyse();
    ASSERT_EQ(a.status, beams::AnalysisStatus::Analysed);
    EXPECT_EQ(a.chosenCase, 6);
    EXPECT_TRUE(a.designed);
    EXPECT_EQ(picks, 1);
    compareWith("pattern_picked");
}

TEST_F(StoredFiles, SingleCaseAnalysisThenDesign)
{
    store(SingleCaseBeam());
    beams::BeamEngine engine(job());
    ASSERT_EQ(engine.analyse().status, beams::AnalysisStatus::Analysed);
    EXPECT_EQ(engine.design().status, beams::DesignStatus::Designed);
    compareWith("single_case");
}

} // namespace
