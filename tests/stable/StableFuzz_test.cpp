// Replays the stable fuzz corpus, every prefix of each seed and each seed with
// single bytes flipped through the stable managers' handlers, the code the
// libFuzzer target runs: every seed is taken and nothing fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "stable/zrRHorseManager.h"
#include "tests/fuzz/FuzzStable.h"

namespace {

std::filesystem::path corpus_dir() {
    const char* root = std::getenv("ZR_ROOT");
    return std::filesystem::path(root ? root : ".") / "tests/fuzz/corpus/stable";
}

TEST(StableFuzz, ReplaysCorpus) {
    size_t seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(corpus_dir())) {
        std::ifstream f(e.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        ASSERT_GE(bytes.size(), 2u) << e.path();
        EXPECT_TRUE(stable_fuzz::Run_One(bytes.data(), bytes.size())) << e.path();
        ++seeds;
        for (size_t n = 0; n < bytes.size(); ++n) stable_fuzz::Run_One(bytes.data(), n);
        for (size_t i = 2; i < bytes.size(); ++i) {
            auto flipped = bytes;
            flipped[i] ^= 0x5a;
            stable_fuzz::Run_One(flipped.data(), flipped.size());
        }
    }
    EXPECT_GT(seeds, 0u);
    // The lists stay whole: every listed horse has a record.
    auto* rm = zrObjectManager::Get_Current()->Get_RHorseManager();
    for (const auto& h : rm->Get_HorseList()) EXPECT_NE(h->Get_HorseData(), nullptr);
}

}  // namespace
