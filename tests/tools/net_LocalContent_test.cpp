// A local server on ephemeral ports with its content and deployment file:
// what a fresh client fetches names the ports actually in use.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/zrDeploy.h"
#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "tests/platform/io/TempDir.h"
#include "tests/support/Harness.h"
#include "tests/support/HttpFetch.h"
#include "tools/server/LocalContent.h"

namespace {

// A file that cannot be read gives empty text, which is not valid JSON, so the assert on the
// parsed result catches it.
std::string readText(const std::filesystem::path& p) {
    auto b = plat::Files::readAll(p);
    return b ? std::string(b->begin(), b->end()) : std::string();
}

using plat::test::fetch;

class LocalContent : public ::testing::Test {
protected:
    // Loading a deployment replaces the one the whole process uses, so the defaults are put back
    // for the tests that follow.
    void TearDown() override { zrDeploy::Load_Default(); }

    // The order is fixed: the ports are known only once the server has started, and
    // applyLocalContent needs them for the lists and the deployment file. A failure at either step
    // returns false with its reason in err.
    bool Start(std::string* err) {
        if (!server.start({}, err)) return false;
        o.contentOut = dir.path() / "content";
        o.textures = plat::test::repoRoot() + "/assets/textures";
        o.deployOut = dir.path() / "deploy.json";
        o.deployBase = zrDeploy::Default_Path();
        return zrtools::applyLocalContent(server, o, err);
    }

    // Declared first and so destroyed last: the folder outlives the server that serves from it.
    plat_test::TempDir dir;
    zrtools::LocalServer server;
    zrtools::LocalContentOptions o;
    plat::HttpClient http;
};

TEST_F(LocalContent, ServedListsNameTheListeningPorts) {
    std::string err;
    ASSERT_TRUE(Start(&err)) << err;
    struct Case {
        const char* path;
        std::function<void(const plat::Json&)> check;
    } cases[] = {
        {"/list/zrServer.php",
         [&](const plat::Json& j) {
             // A failed assert leaves only this lambda, before an empty list is indexed; the loop
             // below still goes on to the next case.
             ASSERT_EQ(j["ser_list"].size(), 1u);
             EXPECT_EQ(j["ser_list"][0]["ip"], "127.0.0.1");
             EXPECT_EQ(j["ser_list"][0]["port"], server.tcp.port());
         }},
        {"/test/nodelist",
         [&](const plat::Json& j) {
             EXPECT_EQ(j["node"][0]["port1"], server.node1.port());
             EXPECT_EQ(j["node"][0]["port2"], server.node2.port());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(http, server.http.url(c.path));
        ASSERT_TRUE(r->done() && r->error().empty()) << r->error();
        auto j = plat::parseJson(r->text());
        ASSERT_TRUE(j) << r->text();
        c.check(*j);
    }
    // Reports of a fresh client are answered, on the region and the test addresses.
    for (const char* path : {"/error?type=2&error=x", "/test/unique?device=d&unique=0"}) {
        auto r = fetch(http, server.http.url(path));
        EXPECT_TRUE(r->done() && r->error().empty() && r->text() == "ok") << path << " " << r->error();
    }
}

TEST_F(LocalContent, DeploymentFileLoadsAndLeadsToTheStub) {
    std::string err;
    ASSERT_TRUE(Start(&err)) << err;
    // The file is read back through the client's own loader, so the values below are those a
    // client started with it would use, not just the text that was written.
    ASSERT_TRUE(zrDeploy::Load(o.deployOut.string(), &err)) << err;
    auto d = zrDeploy::Get();
    EXPECT_EQ(d->ZR_DEBUG_HOST, "127.0.0.1");
    EXPECT_EQ(d->ZR_DEBUG_PORT, server.tcp.port());
    EXPECT_EQ(d->ZR_NODE_PORT1, server.node1.port());
    EXPECT_EQ(d->ZR_NODE_PORT2, server.node2.port());
    EXPECT_EQ(d->ZR_TRAIL_HOST, "127.0.0.1");

    // Every stub address of the defaults is named, and none is left on the default port.
    const std::string text = readText(o.deployOut);
    auto written = plat::parseJson(text);
    auto base = plat::parseJson(readText(o.deployBase));
    ASSERT_TRUE(written && base);
    EXPECT_EQ(text.find(":8081/"), std::string::npos) << text;
    // Walks the defaults rather than the written file, so a stub address added to the defaults but
    // not carried over fails here by its key.
    for (auto& [key, v] : base->items()) {
        // The type is tested before the text is taken, since get throws on a value that is not a
        // string. Keys with a leading underscore are passed over.
        if (!key.starts_with("_") && v.is_string() &&
            v.get<std::string>().starts_with(zrtools::kDefaultStubBase)) {
            EXPECT_TRUE(written->contains(key)) << key;
        }
    }
    EXPECT_EQ(d->stWebHost, server.http.url("/web/"));

    // The start road's first fetches through moved addresses.
    auto r = fetch(http, d->ZRE_IP_LIST_URL + "zrServer.php");
    // The loaded address is joined to the file name as it stands, so it must end with its slash.
    // This closes the chain: the deployment file leads to the list, and the list to the TCP port
    // in use.
    ASSERT_TRUE(r->done() && r->error().empty()) << r->error();
    auto list = plat::parseJson(r->text());
    ASSERT_TRUE(list) << r->text();
    EXPECT_EQ((*list)["ser_list"][0]["port"], server.tcp.port());
    r = fetch(http, d->ZR_TEST_DL_URL + "zrPatch.php");
    EXPECT_TRUE(r->done() && r->error().empty()) << r->error();
}

}  // namespace
