// The stable world's login reply on loopback: a world with settings sends them
// as message 50 ahead of the login answers (how a script turns relay nodes on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/WorldLine.h"
#include "tools/server/StableWorld.h"

namespace {

// The types of the login reply; settings, when given, replace the world's.
std::vector<uint16_t> LoginReply(const std::string& world, std::string* first,
                                 const char* settings = nullptr) {
    zr::test::WorldLine line;
    line.open(world);
    if (settings) {
        EXPECT_TRUE(line.world.setSettings(settings));
    }
    const std::vector<zrtools::Message> got = line.ask({.type = 1}, 754);
    line.close();
    std::vector<uint16_t> types;
    for (const auto& m : got) types.push_back(m.type);
    if (first && !got.empty()) *first = got[0].payload;
    return types;
}

TEST(StableWorldSettings, SentFirstAtLogin) {
    std::string first;
    EXPECT_EQ(LoginReply(R"({"settings":{"node_enable":1}})", &first),
              (std::vector<uint16_t>{50, 101, 2, 6, 351, 752, 754}));
    EXPECT_EQ(first, R"({"node_enable":1})");
    EXPECT_EQ(LoginReply("{}", nullptr), (std::vector<uint16_t>{101, 2, 6, 351, 752, 754}));
    // zrserver --settings: they replace the world's own.
    EXPECT_EQ(LoginReply(R"({"settings":{"wait_sec":9}})", &first, R"({"node_enable":1})"),
              (std::vector<uint16_t>{50, 101, 2, 6, 351, 752, 754}));
    EXPECT_EQ(first, R"({"node_enable":1})");
}

TEST(StableWorldSettings, OnlyAnObjectReplacesThem) {
    zrtools::StableWorld w;
    ASSERT_TRUE(w.load(R"({"settings":{"node_enable":1}})"));
    for (const char* bad : {"[1]", "{", "7"}) {
        std::string why;
        EXPECT_FALSE(w.setSettings(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
