/*
 * Checks applyScript from both ends. Malformed scripts must return false and fill in a reason,
 * while a good one must shape what a running LocalServer sends to a real TCP client and a real
 * HTTP client. One script configures both sides of the same server.
 */
#include <gtest/gtest.h>

#include "platform/io/Http.h"
#include "platform/io/Socket.h"
#include "tests/support/Eventually.h"
#include "tools/server/ServerScript.h"

TEST(ServerScript, BadScriptsAreRefusedWithAReason) {
    struct Case {
        const char* script;
        // Only a fragment of the message is matched, so the wording around it can change freely.
        const char* errorHas;
    } cases[] = {
        {"{", "not JSON"},
        {"[]", "object"},
        {R"({"tcp":{"abc":{}}})", "not a message type"},
        {R"({"tcp":{"70000":{}}})", "not a message type"},
        {R"({"tcp":{"1":{"reply":{}}}})", "array"},
        {R"({"tcp":{"1":{"reply":[{"type":"x"}]}}})", "integer"},
        {R"({"tcp":{"1":{"reply":[{"type":65536}]}}})", "range"},
        {R"({"tcp":{"1":{"chunk":-1}}})", "negative"},
        {R"({"http":{"nopath":{}}})", "start with /"},
        {R"({"http":{"/a":{"status":42}}})", "status"},
    };
    for (const auto& c : cases) {
        // A new server for each script, so nothing applied by one case can carry over into the
        // next.
        zrtools::LocalServer server;
        std::string err;
        EXPECT_FALSE(zrtools::applyScript(server, c.script, &err)) << c.script;
        EXPECT_NE(err.find(c.errorHas), std::string::npos) << c.script << " -> " << err;
    }
}

TEST(ServerScript, ScriptedRepliesAndRoutes) {
    zrtools::LocalServer server;
    ASSERT_TRUE(server.start());
    std::string err;
    // The key "1" under "tcp" is the request type that sets off the reply. An HTTP "body" may be
    // an object or a plain string.
    ASSERT_TRUE(zrtools::applyScript(server, R"({
        "tcp": {"1": {"reply": [{"type": 2, "da1": -3, "data": 85, "payload": {"id": 5}}], "chunk": 3}},
        "http": {"/zrServer.php": {"body": {"list": []}}, "/down": {"status": 503, "body": "busy"}}
    })",
                                     &err))
        << err;

    plat::TcpSocket s;
    ASSERT_TRUE(s.connect("127.0.0.1", server.tcp.port(), 5000));
    std::string login = zrtools::encode({.type = 1, .payload = "{}"});
    ASSERT_TRUE(s.writeAll(login.data(), login.size()));
    uint8_t head[zrtools::kHeadSize];
    // The head has a fixed size and must be read first, because it holds the payload's length.
    // readExact also gathers a message that arrives in pieces.
    ASSERT_TRUE(s.readExact(head, sizeof(head)));
    zrtools::Message m;
    // readHead fills the fields of m but only returns the payload length, here 8 for {"id":5}; the
    // payload is read separately.
    uint16_t len = zrtools::readHead(head, m);
    std::string payload(len, '\0');
    ASSERT_TRUE(s.readExact(payload.data(), len));
    EXPECT_EQ(m.type, 2);
    EXPECT_EQ(m.da1, -3);
    EXPECT_EQ(m.data, 85);
    EXPECT_EQ(payload, R"({"id":5})");

    plat::HttpClient http;
    auto a = http.get(server.http.url("/zrServer.php"));
    auto b = http.get(server.http.url("/down"));
    // The requests finish only while the client is pumped, so the condition pumps before it looks
    // at both.
    plat::test::Eventually(
        [&] {
            http.pump();
            return a->done() && b->done();
        },
        10);
    // An object body comes back as compact JSON text, whereas the string body below comes back
    // without its quotes.
    EXPECT_EQ(a->text(), R"({"list":[]})");
    EXPECT_EQ(b->status(), 503);
    EXPECT_EQ(b->text(), "busy");
}
