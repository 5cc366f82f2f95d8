// Deployment override and content files made for a local server's ports.
#include "tools/server/LocalContent.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "tests/platform/io/TempDir.h"
#include "tests/support/Harness.h"

namespace {

// The bytes come through unconverted, so a comparison sees the file exactly as written. A file
// that can't be opened gives an empty string instead of an exception.
std::string readText(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Near misses of the stub base stay out; only addresses under it move.
const char* kBase = R"({
  "_comment": "http://127.0.0.1:8081/comment/",
  "ZRE_IP_LIST_URL": "http://127.0.0.1:8081/list/",
  "stWebHost": "http://127.0.0.1:8081/",
  "ZR_LONGER_PORT": "http://127.0.0.1:80810/",
  "ZR_SECURE": "https://127.0.0.1:8081/",
  "ZR_ELSEWHERE": "http://127.0.0.2:8081/",
  "ZR_SECURITY1": "localsigning1",
  "ZR_DEBUG_PORT": 8080
})";

TEST(DeployOverride, MovesStubAddressesAndNamesThePorts) {
    struct Case {
        const char* host;
        const char* base;  // stub base in the override
    } cases[] = {
        {"127.0.0.1", "http://127.0.0.1:4100/"},
        {"::1", "http://[::1]:4100/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        zrtools::LocalPorts p{.host = c.host, .tcp = 4101, .http = 4100, .udp1 = 4102, .udp2 = 4103};
        std::string text, err;
        ASSERT_TRUE(zrtools::deployOverride(kBase, p, text, &err)) << err;
        auto j = plat::parseJson(text);
        ASSERT_TRUE(j && j->is_object()) << text;
        // The whole object is compared, so a key that should have stayed out fails the test as
        // surely as a wrong value. The base's _comment is missing here although its text starts
        // with the stub base.
        const plat::Json want = {
            {"ZRE_IP_LIST_URL", std::string(c.base) + "list/"},
            {"stWebHost", c.base},
            {"ZR_DEBUG_HOST", c.host},
            {"ZR_DEBUG_PORT", 4101},
            {"ZR_NODE_HOST1", c.host},
            {"ZR_NODE_PORT1", 4102},
            {"ZR_NODE_HOST2", c.host},
            {"ZR_NODE_PORT2", 4103},
            {"ZR_TRAIL_HOST", c.host},
        };
        EXPECT_EQ(*j, want) << text;
    }
}

TEST(DeployOverride, RefusesBasesWithoutStubAddresses) {
    // In turn: empty text, text that is not JSON, JSON that is not an object, and an object whose
    // one address uses another scheme and so leaves nothing to move.
    const char* bases[] = {"", "not json", "[]", R"({"ZR_SECURE": "https://127.0.0.1:8081/"})"};
    for (const char* b : bases) {
        // The marker shows that a refusal leaves the caller's text alone instead of clearing it.
        std::string text = "untouched", err;
        EXPECT_FALSE(zrtools::deployOverride(b, {}, text, &err)) << b;
        EXPECT_FALSE(err.empty()) << b;
        EXPECT_EQ(text, "untouched") << b;
    }
}

TEST(DeployOverride, WritesTheFileWholeOrReportsWhy) {
    plat_test::TempDir dir;
    const auto base = dir.path() / "base.json";
    ASSERT_TRUE(plat::Files::writeAtomic(
        base, std::span(reinterpret_cast<const uint8_t*>(kBase), std::char_traits<char>::length(kBase))));
    // The out folder does not exist yet, so the write has to create it.
    const auto out = dir.path() / "out" / "deploy.json";
    zrtools::LocalPorts p{.tcp = 1, .http = 2, .udp1 = 3, .udp2 = 4};
    std::string err;
    ASSERT_TRUE(zrtools::writeDeployOverride(p, base, out, &err)) << err;
    auto j = plat::parseJson(readText(out));
    ASSERT_TRUE(j);
    // No host was given, so the address shows the default one with HTTP port 2.
    EXPECT_EQ((*j)["stWebHost"], "http://127.0.0.1:2/");
    // Nothing but the file is left beside it.
    size_t n = 0;
    // Each entry found adds one, so a temporary file left behind by the write would make this 2.
    for (auto& e : std::filesystem::directory_iterator(out.parent_path())) n += e.exists();
    EXPECT_EQ(n, 1u);

    // A missing base and a target under a plain file fail with the path named.
    err.clear();
    // The error text is cleared before each failing call; otherwise a message from an earlier call
    // could satisfy the search.
    EXPECT_FALSE(zrtools::writeDeployOverride(p, dir.path() / "nope.json", out, &err));
    EXPECT_NE(err.find("nope.json"), std::string::npos) << err;
    err.clear();
    // The base is a plain file, so no folder can be made at its path to hold the target.
    EXPECT_FALSE(zrtools::writeDeployOverride(p, base, base / "deploy.json", &err));
    EXPECT_NE(err.find("base.json"), std::string::npos) << err;
}

TEST(ContentGen, NodeListNamesBothRelayPorts) {
    const std::string textures = plat::test::repoRoot() + "/assets/textures";
    struct Case {
        // 0 means that no second port is given.
        int port2;
        const char* list;
    } cases[] = {
        // The first port stands for both unless a second is given.
        {0, R"({"node":[{"ip1":"127.0.0.1","port1":8083,"ip2":"127.0.0.1","port2":8083}]})"},
        {9000, R"({"node":[{"ip1":"127.0.0.1","port1":8083,"ip2":"127.0.0.1","port2":9000}]})"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps a list written by the previous one from being read as
        // this one's.
        plat_test::TempDir dir;
        zrcontent::Options o;
        o.nodePort2 = c.port2;
        std::string err;
        ASSERT_TRUE(zrcontent::Write_Content(dir.path(), textures, o, &err)) << err;
        // The match is byte for byte, key order and spacing included, and both copies of the list
        // have to carry it.
        EXPECT_EQ(readText(dir.path() / "nodelist"), c.list);
        EXPECT_EQ(readText(dir.path() / "test" / "nodelist"), c.list);
    }
}

TEST(ContentGen, WriteFailuresAreReported) {
    plat_test::TempDir dir;
    const auto file = dir.path() / "plain";
    ASSERT_TRUE(plat::Files::writeAtomic(file, std::vector<uint8_t>{'x'}));
    // This folder can be entered, but a file sits where its patch folder has to go, so the failure
    // comes further down than for a target beneath a plain file.
    ASSERT_TRUE(plat::Files::writeAtomic(dir.path() / "blocked" / "patch", std::vector<uint8_t>{'x'}));
    const std::string textures = plat::test::repoRoot() + "/assets/textures";
    struct Case {
        std::filesystem::path out, textures;
        const char* named;  // part of the error text
    } cases[] = {
        {file / "content", textures, "plain"},
        {dir.path() / "blocked", textures, "blocked/patch/"},
        {dir.path() / "content", dir.path() / "no-textures", "no-textures"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(zrcontent::Write_Content(c.out, c.textures, {}, &err)) << c.out;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
}

}  // namespace
