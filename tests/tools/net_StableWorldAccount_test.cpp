// The stable world's account on loopback: the e-mail and social bindings answered with their code, and
// the login naming the user id, the import flag and the binding the world keeps; the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/WorldLine.h"
#include "tools/server/AccountPart.h"
#include "tools/server/StableWorld.h"

namespace {

using zrtools::Message;

namespace C = Common;

// The login's account messages (5, 364, 365) in the order they came; the inventory asked
// after the login is the marker that the whole reply came.
std::vector<Message> AccountAtLogin(zr::test::WorldLine& line) {
    const std::string wire =
        zrtools::encode({.type = C::ZRC_CHAR_LOGIN}) + zrtools::encode({.type = C::ZRC_CHAR_ITEM});
    std::vector<Message> got, out;
    if (!line.tcp.writeAll(wire.data(), wire.size()) ||
        !zr::test::ReadWireUntil(line.tcp, C::ZRS_CHAR_ITEM, got, 5))
        return out;
    for (const Message& m : got)
        if (m.type == C::ZRS_CHAR_UID || m.type == C::ZRS_CHAR_IMPORT || m.type == C::ZRS_CHAR_BIND_DATA)
            out.push_back(m);
    return out;
}

TEST(StableWorldAccount, TheBindingsAnswerTheirCode) {
    const int32_t refused = zrtools::AccountPart::kRefused;
    const struct {
        uint16_t type, reply;
        const char* text;
        int32_t code;
    } cases[] = {
        {C::ZRC_BIND_EMAIL, C::ZRS_BIND_EMAIL,
         R"({"Email":"rider@stable.test","Password":"0123456789abcdef0123456789abcdef"})", 0},
        {C::ZRC_BIND_EMAIL, C::ZRS_BIND_EMAIL,
         R"({"Email":"","Password":"0123456789abcdef0123456789abcdef"})", refused},
        {C::ZRC_BIND_EMAIL, C::ZRS_BIND_EMAIL, R"({"Email":"rider@stable.test"})", refused},
        {C::ZRC_BIND_EMAIL, C::ZRS_BIND_EMAIL, R"({"Email":7,"Password":"x"})", refused},
        {C::ZRC_BIND_EMAIL, C::ZRS_BIND_EMAIL, "not json", refused},
        // The social binding and the social login of a result post: the social id as text.
        {C::ZRC_BIND_FB, C::ZRS_BIND_FB, "10001", 0},
        {C::ZRC_BIND_FB, C::ZRS_BIND_FB, "", refused},
        {C::ZRC_FB_POST_LOGIN, C::ZRS_FB_POST_LOGIN, "10001", 0},
        {C::ZRC_FB_POST_LOGIN, C::ZRS_FB_POST_LOGIN, "", refused},
    };
    for (const auto& c : cases) {
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        const Message m = line.reply({.type = c.type, .payload = c.text}, c.reply);
        EXPECT_EQ(m.type, c.reply) << c.type << " " << c.text;
        EXPECT_EQ(m.da1, c.code) << c.type << " " << c.text;
    }
}

TEST(StableWorldAccount, TheLoginNamesTheUserImportAndBinding) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    EXPECT_TRUE(AccountAtLogin(line).empty());  // not without the setting
    ASSERT_TRUE(line.world.setSettings(R"({"account_login":1})"));
    std::vector<Message> first = AccountAtLogin(line);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].type, C::ZRS_CHAR_UID);
    EXPECT_EQ(first[0].da1, 1001);  // the default world's "user_id"
    EXPECT_EQ(first[1].da1, 1);     // importing until switched off
    EXPECT_EQ(first[2].da1, 0);
    EXPECT_EQ(first[2].payload, "");

    // Bound, the import switched off (no reply: the bind's answer after it is the marker).
    const std::string wire = zrtools::encode({.type = C::ZRC_CHAR_IMPORT, .da1 = 0}) +
                             zrtools::encode({.type = C::ZRC_BIND_EMAIL,
                                              .payload = R"({"Email":"Rider@Stable.test","Password":"d"})"});
    ASSERT_TRUE(line.tcp.writeAll(wire.data(), wire.size()));
    std::vector<Message> got;
    ASSERT_TRUE(zr::test::ReadWireUntil(line.tcp, C::ZRS_BIND_EMAIL, got, 5));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].da1, 0);

    std::vector<Message> again = AccountAtLogin(line);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].da1, 0);
    EXPECT_EQ(again[2].da1, 2);
    EXPECT_EQ(again[2].payload, "Rider@Stable.test");

    // Bound to a social id instead; a refused binding and the post's social login keep it.
    for (const Message& m :
         {Message{.type = C::ZRC_BIND_FB, .payload = "10001"}, Message{.type = C::ZRC_BIND_FB},
          Message{.type = C::ZRC_FB_POST_LOGIN, .payload = "20002"}})
        line.reply(m, m.type == C::ZRC_BIND_FB ? C::ZRS_BIND_FB : C::ZRS_FB_POST_LOGIN);
    std::vector<Message> social = AccountAtLogin(line);
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(social[2].da1, 1);
    EXPECT_EQ(social[2].payload, "10001");
}

}  // namespace

namespace {

// The banner asked for: its setting's object as it is, nothing without one; the maintenance
// notices after it when the settings hold them (the inventory asked after it is the marker).
TEST(StableWorldNotice, TheBannerAndTheMaintenanceNoticesAreTheSettings) {
    struct Sent {
        uint16_t type;
        int32_t da1;
        std::string payload;
        bool operator==(const Sent&) const = default;
    };
    const std::string banner = R"({"b1":"","str":"Spring\\nCup"})";
    const struct {
        std::string settings;
        std::vector<Sent> sent;
    } cases[] = {
        {R"({"banner":)" + banner + "}", {{C::ZRS_BANNER_DATA, 0, banner}}},
        {R"({"banner":"Spring"})", {}},
        {"{}", {}},
        {R"({"maintain_mess":"Closing at 16:00"})", {{C::ZRS_MAINTAIN_MESS, 0, "Closing at 16:00"}}},
        {R"({"maintain":21})", {{C::ZRS_MAINTAIN, 21, ""}}},
        {R"({"maintain":"21","maintain_mess":7})", {}},
        {R"({"banner":)" + banner + R"(,"maintain":12,"maintain_mess":""})",
         {{C::ZRS_BANNER_DATA, 0, banner}, {C::ZRS_MAINTAIN_MESS, 0, ""}, {C::ZRS_MAINTAIN, 12, ""}}},
    };
    for (const auto& c : cases) {
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        ASSERT_TRUE(line.world.setSettings(c.settings)) << c.settings;
        const std::string wire =
            zrtools::encode({.type = C::ZRC_BANNER_DATA}) + zrtools::encode({.type = C::ZRC_CHAR_ITEM});
        ASSERT_TRUE(line.tcp.writeAll(wire.data(), wire.size()));
        std::vector<Message> got;
        ASSERT_TRUE(zr::test::ReadWireUntil(line.tcp, C::ZRS_CHAR_ITEM, got, 5));
        std::vector<Sent> sent;
        for (size_t k = 0; k + 1 < got.size(); ++k) sent.push_back({got[k].type, got[k].da1, got[k].payload});
        EXPECT_EQ(sent, c.sent) << c.settings;
    }
}

}  // namespace
