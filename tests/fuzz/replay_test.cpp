// Every input kept under tests/fuzz/corpus/<target>/ (the starting inputs, and each input that once crashed or hung a
// reader) runs through its fuzz target as an ordinary test, so a mended fault stays mended.
#include "tests/fuzz/fuzz_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Target = int (*)(const uint8_t*, std::size_t);

void ReplayCorpus(const char* name, Target target)
{
    const fs::path folder = fs::path(VELQO_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') inputs.push_back(e.path());
    ASSERT_FALSE(inputs.empty()) << "no kept inputs in " << folder;
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.filename().string());
        std::ifstream in(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An input that once hung a reader must end: a reader that hangs again runs into the test run's time
        // limit for a test. How fast it ends is for the benchmarks to say; a busy machine must not fail it.
        EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

} // namespace

#define VELQO_FUZZ_TARGET(target, corpus) \
    TEST(FuzzReplay, target) { ReplayCorpus(#corpus, &fuzz::target); }
#include "tests/fuzz/targets.def"
#undef VELQO_FUZZ_TARGET
