// Replays the receive-path fuzz corpus (and simple mutations of it) through
// the split and dispatch, the same code the libFuzzer target runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/fuzz/FuzzReceive.h"

namespace {

// Broken inputs log a line each; thousands of them are muted here.
class MuteStderr {
public:
    MuteStderr() : _saved(dup(2)) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~MuteStderr() {
        dup2(_saved, 2);
        close(_saved);
    }

private:
    int _saved;
};

std::filesystem::path corpus_dir() {
    const char* root = std::getenv("ZR_ROOT");
    return std::filesystem::path(root ? root : ".") / "tests/fuzz/corpus/receive";
}

std::vector<uint8_t> read_all(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(TransportFuzz, ReplaysCorpus) {
    // Messages each seed must dispatch; -1: any number.
    const std::map<std::string, int> expect = {
        {"heads", 3},       {"texts", 3},        {"position", 2},     {"batch", 4},
        {"batch_empty", 1}, {"batch_nested", 2}, {"batch_broken", 2}, {"batch_cut", -1},
        {"batch_junk", 0},  {"batch_big", 0},    {"past_end", 1},     {"short_tail", 1},
    };
    MuteStderr mute;
    size_t seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(corpus_dir())) {
        const std::string name = e.path().filename().string();
        const auto bytes = read_all(e.path());
        const int n = transport_fuzz::Run_One(bytes.data(), bytes.size());
        auto it = expect.find(name);
        if (it != expect.end()) {
            ++seen;
            if (it->second >= 0) {
                EXPECT_EQ(n, it->second) << name;
            }
        }
        if (name == "batch_big") continue;  // megabytes per run: no mutations
        // Every truncation and a flipped byte at every offset.
        for (size_t cut = 0; cut < bytes.size(); ++cut) transport_fuzz::Run_One(bytes.data(), cut);
        for (size_t i = 0; i < bytes.size(); ++i) {
            auto m = bytes;
            m[i] ^= 0xFF;
            transport_fuzz::Run_One(m.data(), m.size());
        }
    }
    EXPECT_EQ(seen, expect.size());
}

}  // namespace
