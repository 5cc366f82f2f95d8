// Replays the race reader fuzz corpus (and cut copies of each seed) through the
// same code the libFuzzer target runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/FuzzRace.h"
#include "tests/support/ErrorLines.h"

namespace {

TEST(RaceFuzz, ReplaysCorpus) {
    const char* root = std::getenv("ZR_ROOT");
    const auto dir = std::filesystem::path(root ? root : ".") / "tests/fuzz/corpus/race";
    zr::test::ErrorLines quiet;  // broken seeds log; the lines are not checked here
    size_t seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
        ++seeds;
        for (size_t n = b.size(); n > 0; n = n * 3 / 4) race_fuzz::Run_One(b.data(), n);
    }
    EXPECT_GT(seeds, 0u) << "corpus not found in " << dir;
}

}  // namespace
