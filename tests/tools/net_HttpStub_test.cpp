/*
 * Sends one table of requests to a loopback HTTP stub and checks status, body and the request log:
 * scripted answers come in turn, files come from the content folder, and paths that lead out of it
 * get 404. The rows share the stub's state, so their order matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "tests/platform/io/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tools/server/HttpStub.h"

namespace {

using plat::test::fetch;

}  // namespace

TEST(HttpStub, SequencesFilesAndLog) {
    plat_test::TempDir dir;
    plat::Files content(dir.path() / "content");
    ASSERT_TRUE(content.writeText("zrPatch.php", R"({"Patch":[]})"));
    // Lies one level above the served folder, where both dot-dot targets point; its one-letter
    // text makes a leak easy to recognise.
    ASSERT_TRUE(plat::Files::writeAtomic(dir.path() / "secret.txt", std::vector<uint8_t>{'s'}));

    zrtools::HttpStub web;
    ASSERT_TRUE(web.start());
    web.setContentFolder(content.root());
    web.routeSequence("/node.php", {{.status = 500}, {.body = "nodes"}});
    plat::HttpClient http;

    struct Case {
        std::string target;
        int status;
        const char* body;
    } cases[] = {
        {"/node.php", 500, ""},
        {"/node.php", 200, "nodes"},
        {"/node.php", 200, "nodes"},  // the last answer repeats
        {"/zrPatch.php?p=1_2", 200, R"({"Patch":[]})"},
        {"/../secret.txt", 404, nullptr},
        {"/%2e%2e/secret.txt", 404, nullptr},
        {"/nothing", 404, nullptr},
    };
    for (const auto& c : cases) {
        auto r = fetch(http, web.url(c.target));
        ASSERT_TRUE(r->done()) << c.target;
        EXPECT_EQ(r->status(), c.status) << c.target;
        // A null body leaves the text unchecked, while an empty one, as for the 500, demands an
        // empty answer.
        if (c.body) {
            EXPECT_EQ(r->text(), c.body) << c.target;
        }
        EXPECT_NE(r->text(), "s") << "served from outside the folder: " << c.target;
    }
    auto log = web.requests();
    ASSERT_EQ(log.size(), std::size(cases));
    EXPECT_EQ(log[3].path, "/zrPatch.php");
    EXPECT_EQ(log[3].query, "p=1_2");
    EXPECT_EQ(log[3].status, 200);
    EXPECT_EQ(log[0].status, 500);
}
