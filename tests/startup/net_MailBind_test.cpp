// E-mail binding against the local game server and e-mail inheritance against
// the HTTP stub: reply codes, what leaves the client, what the profile keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Md5.h"
#include "tests/startup/AccountNetFixture.h"

using zr::test::AccountNetTest;
using zrtools::Reply;

namespace {

namespace C = Common;

class NetMailBind : public AccountNetTest {};

// Both tests pass this digest where a password would go, then look for the same string in the
// payload or query, the log and the profile text.
const std::string kDigest = plat::md5Hex("secret1");

TEST_F(NetMailBind, BindingRepliesOverLoopback) {
    // One row per reply: code is what the server sends back in da1, iBind and stEmail are the
    // profile values expected afterwards. The third row starts from bind state 3 to show that a
    // refusal sets it back to 0.
    struct Case {
        int32_t code;
        int32_t iBindBefore;
        int32_t iBind;
        const char* stEmail;
        std::vector<std::string> events;
    } cases[] = {
        {0, 0, 2, "Ann.B@Example.com", {"close wait", "open 5200", "close 5400", "advisor 124"}},
        {5, 0, 0, "", {"close wait", "msg 5"}},
        {5, 3, 0, "", {"close wait", "msg 5"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        profile.Set_Bind(c.iBindBefore);
        profile.Set_FB("99");
        profile.Set_Email("old@x.yz");
        Events.clear();
        srv.clearLog();
        srv.onMessage(54, Reply::of({{.type = 55, .da1 = c.code}}));
        email.Bind_Email("Ann.B@Example.com", kDigest);
        auto got = srv.waitForType(54);
        ASSERT_TRUE(got);
        // The address exactly as typed; the digest, never the password.
        EXPECT_EQ(got->payload, R"({"Email":"Ann.B@Example.com","Password":")" + kDigest + R"("})");
        // Waits for the row's last event only; the comparison after it then covers the order and
        // any extra event before it.
        ASSERT_TRUE(Run([&] { return Has(c.events.back()); }));
        EXPECT_EQ(Events, c.events);
        EXPECT_EQ(profile.Get_Bind(), c.iBind);
        EXPECT_EQ(profile.Get_Email(), c.stEmail);
        EXPECT_EQ(profile.Get_FB(), "99");
        EXPECT_TRUE(Logged("Bind email code = " + std::to_string(c.code)));
        EXPECT_FALSE(Logged(kDigest));
    }
    // The saved profile holds the address but not the digest.
    profile.Set_Bind(0);
    Events.clear();
    email.Bind_Email("Ann.B@Example.com", kDigest);
    // The server still answers with the last row's code 5, hence "msg 5" as the sign that the
    // reply was handled.
    ASSERT_TRUE(Run([&] { return Has("msg 5"); }));
    EXPECT_EQ(profile.To_Text().find(kDigest), std::string::npos);

    // Bound by e-mail already: nothing leaves, the marker after it arrives alone.
    profile.Set_Bind(2);
    // Drops the earlier type 54 requests, which Types() would otherwise list beside the marker.
    srv.clearLog();
    email.Bind_Email("c@d.ef", kDigest);
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Types(), std::vector<uint16_t>{C::ZRC_LIFT_MARK});
}

TEST_F(NetMailBind, InheritanceByEmail) {
    auto d = zrDeploy::Get();
    const std::string addr = "ann.b@example.com";
    const std::string sig = plat::md5Hex(d->ZR_SECURITY1 + d->stSignSepEmail + addr + d->stSignSep2 +
                                         d->ZR_SECURITY2 + d->stSignSep3 + addr);
    // With equal separators a request signed with the social one would carry the same signature,
    // and the query check below could not tell them apart.
    ASSERT_NE(d->stSignSepEmail, d->stSignSepFB);
    // Rows that fail expect the seeds set in the loop ("55", "4", 0), so the profile stays as it
    // was. The second row's reply has no FB, and the seeded "55" must become empty.
    struct Case {
        const char* what;
        zrtools::HttpRoute reply;
        int32_t iMsg;
        const char* stFB;
        const char* stUID;
        int32_t iBind;
    } cases[] = {
        {"found with a social id",
         {.body = R"({"code":1,"uid":123,"SerID":3,"DeviceKey":"dk","FB":"777"})"},
         118,
         "777",
         "123",
         2},
        {"found without a social id", {.body = R"({"code":1,"uid":9})"}, 118, "", "9", 2},
        {"code 0", {.body = R"({"code":0})"}, 0, "55", "4", 0},
        {"service error", {.status = 503}, 101, "55", "4", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile.Set_Bind(0);
        profile.Set_FB("55");
        profile.Set_UID("4");
        profile.Set_Email("");
        Events.clear();
        web.clearLog();
        web.route("/inherit/email", c.reply);
        email.Inherit_Email(addr, kDigest);
        ASSERT_TRUE(Run([&] { return Has("msg " + std::to_string(c.iMsg)); }));
        ASSERT_EQ(web.requestCount(), 1u);
        EXPECT_EQ(web.requests()[0].query, "id=" + addr + "&p=" + kDigest + "&m=" + sig);
        EXPECT_EQ(profile.Get_FB(), c.stFB);
        EXPECT_EQ(profile.Get_UID(), c.stUID);
        EXPECT_EQ(profile.Get_Bind(), c.iBind);
        EXPECT_EQ(profile.Get_Email(), c.iMsg == 118 ? addr : "");
        EXPECT_EQ(Has("close start 20500"), c.iMsg == 118);
        EXPECT_FALSE(Logged(kDigest));
        EXPECT_FALSE(Logged(sig));
    }
    // Missing arguments or a profile bound by e-mail: no request.
    web.clearLog();
    // The last row left the bind state at 0, so these two calls are stopped by their empty
    // argument alone; the third has both arguments and is stopped by state 2.
    email.Inherit_Email("", kDigest);
    email.Inherit_Email(addr, "");
    profile.Set_Bind(2);
    email.Inherit_Email(addr, kDigest);
    ASSERT_NO_FATAL_FAILURE(Web_Idle());
    EXPECT_EQ(web.requestCount(), 0u);
}

}  // namespace
