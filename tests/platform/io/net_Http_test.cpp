/*
 * Runs plat::HttpClient against a local HttpStub server, covering plain requests, downloads to
 * disk, limits, query encoding and use from an engine routine. Requests advance only while
 * something calls pump(), so most tests loop on it until done() and then read status, text or
 * error from the request. The engine test attaches the client instead and lets engine frames do
 * the pumping. Routes are set up on the stub before the request that needs them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "platform/io/Socket.h"
#include "tests/platform/io/TempDir.h"
#include "tests/support/Eventually.h"
#include "tests/support/Harness.h"
#include "tools/server/HttpStub.h"

namespace {

// Pumps until the request is done; a generous real-time bound.
bool pumpUntilDone(plat::HttpClient& http, const plat::HttpRequest& r, int timeoutMs = 10000) {
    // Polls because the answer arrives in real time. A false result means the bound ran out, so
    // callers assert on it before reading the outcome.
    return plat::test::Eventually(
        [&] {
            http.pump();
            return r.done();
        },
        timeoutMs / 1000.0);
}

// Port 0 lets the system pick a free port. The listener is gone on return, so a connection to that
// port finds nobody listening.
uint16_t freedPort() {
    plat::TcpListener l;
    l.listen("127.0.0.1", 0);
    return l.port();
}

// web is declared before http, so the client is destroyed first, while its server still exists.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(web.start()); }
    zrtools::HttpStub web;
    plat::HttpClient http;
};

}  // namespace

TEST_F(HttpTest, GetOutcomes) {
    web.route("/ok", {.body = "hello"});
    web.route("/missing", {.status = 404, .body = "nope"});
    web.route("/broken", {.status = 500});
    struct Case {
        std::string url;
        bool ok;
        int status;
        const char* text;
        const char* errorHas;
    } cases[] = {
        {web.url("/ok"), true, 200, "hello", ""},
        {web.url("/missing"), false, 404, "nope", "404"},
        {web.url("/broken"), false, 500, "", "500"},
        {"http://127.0.0.1:" + std::to_string(freedPort()) + "/x", false, 0, "", "onnect"},
    };
    for (const auto& c : cases) {
        auto r = http.get(c.url);
        ASSERT_TRUE(pumpUntilDone(http, *r)) << c.url;
        EXPECT_EQ(r->ok(), c.ok) << c.url;
        EXPECT_EQ(r->status(), c.status) << c.url;
        EXPECT_EQ(r->text(), c.text) << c.url;
        // An empty errorHas is found at position 0 of any string, so the success row passes this
        // check without saying anything about the error. "onnect" leaves out the first letter to
        // match either case.
        EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << c.url << ": " << r->error();
        if (c.ok) {
            EXPECT_EQ(r->progress(), 1.0f);
        }
    }
    // Failed requests must leave the active list as well as successful ones.
    EXPECT_EQ(http.active(), 0u);
}

TEST_F(HttpTest, RequestIsNotDoneBeforeTheServerAnswers) {
    // The 300 ms delay guarantees that the single pump below cannot already see the answer.
    web.route("/slow", {.body = "late", .delayMs = 300});
    auto r = http.get(web.url("/slow"));
    http.pump();
    EXPECT_FALSE(r->done());
    ASSERT_TRUE(pumpUntilDone(http, *r));
    EXPECT_EQ(r->text(), "late");
}

TEST_F(HttpTest, ChunkedDownloadReportsProgressAndWritesTheFile) {
    plat_test::TempDir dir;
    std::string body;
    // 8000 bytes go out as 8 chunks of 1000 with 40 ms pauses, which leaves time for pumps to see
    // fractions such as 0.125 or 0.5. The repeating alphabet exposes lost or swapped chunks.
    for (int i = 0; i < 8 * 1000; ++i) body += static_cast<char>('a' + i % 26);
    web.route("/Texture.zip", {.body = body, .chunk = 1000, .chunkPauseMs = 40});
    auto target = dir.path() / "sub" / "Texture.zip";
    // The "sub" folder does not exist yet, so the download has to create it. The last argument is
    // the expected size.
    auto r = http.download(web.url("/Texture.zip"), target, body.size());
    std::set<float> seen;
    float last = 0;
    plat::test::Eventually(
        [&] {
            http.pump();
            EXPECT_GE(r->progress(), last);  // never goes back
            last = r->progress();
            seen.insert(last);
            return r->done();
        },
        10);
    ASSERT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(r->progress(), 1.0f);
    EXPECT_EQ(r->received(), body.size());
    bool between = false;
    // Needs at least one value strictly between 0 and 1; a jump straight from 0 to 1 would fail.
    for (float p : seen) between |= p > 0 && p < 1;
    EXPECT_TRUE(between) << "no partial progress seen";
    EXPECT_EQ(plat::Files::readAll(target).value(), std::vector<uint8_t>(body.begin(), body.end()));
    // The ".part" file beside the target must be gone once the download has succeeded.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST_F(HttpTest, FailedDownloadLeavesNoFile) {
    plat_test::TempDir dir;
    auto target = dir.path() / "zrItemInfo.bytes";
    auto r = http.download(web.url("/zrItemInfo.bytes"), target);  // 404
    ASSERT_TRUE(pumpUntilDone(http, *r));
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(std::filesystem::exists(target));
    // A failure must clean up the partial file too, not only hold back the final name.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST_F(HttpTest, BodyOverTheCapFails) {
    // The cap of 100 bytes belongs to this client, so the fixture's http is left alone; the
    // 5000-byte body exceeds it fifty times.
    plat::HttpClient small({.maxBodyBytes = 100});
    web.route("/big", {.body = std::string(5000, 'x')});
    auto r = small.get(web.url("/big"));
    ASSERT_TRUE(pumpUntilDone(small, *r));
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("larger"), std::string::npos) << r->error();
}

TEST_F(HttpTest, FireAndForgetAndEncodedQuery) {
    // Holds characters that would split or end a query value if sent raw (space, &, =, /) and a
    // two-byte UTF-8 letter. The server must decode back exactly this string.
    std::string value = "Flush error : a b&c=d/\xC3\xA9~";
    // fire() gives no request to ask, so the loop below watches active() drop to 0.
    http.fire(web.url("/log.php") + "?type=1&msg=" + plat::HttpClient::encodeQueryValue(value));
    plat::test::Eventually(
        [&] {
            http.pump();
            return http.active() == 0;
        },
        10);
    ASSERT_TRUE(web.waitForRequests(1));
    auto req = web.requests()[0];
    EXPECT_EQ(req.path, "/log.php");
    ASSERT_EQ(req.params.count("msg"), 1u);
    EXPECT_EQ(req.params.find("msg")->second, value);
}

TEST(HttpEncode, QueryValues) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"}, {"a b", "a%20b"}, {"&=+?/#%", "%26%3D%2B%3F%2F%23%25"},
        {"\xC3\xA9", "%C3%A9"},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::HttpClient::encodeQueryValue(c.in), c.out) << c.in;
}

TEST(HttpEngine, PumpedByTheEngineAndAwaitedByARoutine) {
    zrtools::HttpStub web;
    ASSERT_TRUE(web.start());
    web.route("/zrServer.php", {.body = R"({"list":[]})"});
    plat::test::Harness h;
    plat::HttpClient http;
    http.attach(h.engine());
    std::string got;
    bool finished = false;
    // Arguments go into the routine's frame. url is taken by value because the string from
    // web.url() dies with the statement that starts the routine; http, got and finished are
    // references and must outlive it.
    auto routine = [](plat::HttpClient& http, std::string url, std::string& got,
                      bool& finished) -> plat::Routine {
        auto r = http.get(url);
        co_await r;
        got = r->text();
        finished = true;
    };
    h.engine().startRoutine(routine(http, web.url("/zrServer.php"), got, finished));
    // Nothing here calls pump(): if the engine did not do it, finished would stay false and this
    // would fail after 10 seconds.
    ASSERT_TRUE(h.settle([&] { return finished; }, 10));
    EXPECT_EQ(got, R"({"list":[]})");
    // Detached while both the engine and the client still exist.
    http.detach();
}

TEST_F(HttpTest, SilentServerEndsInATimeOut) {
    // The total limit of 200 ms runs out well before the 1500 ms answer, so the request must fail
    // on its own clock.
    plat::HttpClient impatient({.totalTimeoutMs = 200});
    web.route("/stuck", {.body = "never in time", .delayMs = 1500});
    auto r = impatient.get(web.url("/stuck"));
    ASSERT_TRUE(pumpUntilDone(impatient, *r));
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("imed out"), std::string::npos) << r->error();
}
