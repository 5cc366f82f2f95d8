// The stable world's login reply on loopback: a world with settings sends them
// as message 50 ahead of the login answers (how a script turns relay nodes on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Socket.h"
#include "tests/support/Eventually.h"
#include "tests/support/WireRead.h"
#include "tools/server/GameServer.h"
#include "tools/server/StableWorld.h"

namespace {

// The types of the login reply; settings, when given, replace the world's.
std::vector<uint16_t> LoginReply(const std::string& world, std::string* first,
                                 const char* settings = nullptr) {
    zrtools::StableWorld w;
    EXPECT_TRUE(w.load(world));
    if (settings) {
        EXPECT_TRUE(w.setSettings(settings));
    }
    zrtools::GameServer srv;
    EXPECT_TRUE(srv.start());
    w.attach(srv);
    plat::TcpSocket tcp;
    EXPECT_TRUE(tcp.connect("127.0.0.1", srv.port(), 2000));
    const std::string login = zrtools::encode({.type = 1});
    EXPECT_TRUE(tcp.writeAll(login.data(), login.size()));
    std::vector<zrtools::Message> got;
    EXPECT_TRUE(zr::test::ReadWireUntil(tcp, 754, got, 5));
    tcp.close();
    srv.stop();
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
