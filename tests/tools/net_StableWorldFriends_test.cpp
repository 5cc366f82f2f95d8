// The friend world on loopback: the friend gifts go to the mailbox with the gift
// effect after their reply, the social friend login is answered, and the setting
// "friend_news" brings the other players' news on the first friend points ask.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/FriendsPart.h"
#include "tools/server/StableWorld.h"

namespace {

namespace C = Common;
using zrtools::FriendsPart;
using zrtools::Message;
using Replies = std::vector<std::pair<uint16_t, int32_t>>;  // type, da1

// Asks each message in turn; its answer must be exactly the replies (a stray message
// of the step before shows in the next answer).
void Walk(zr::test::WorldLine& line, const std::vector<std::pair<Message, Replies>>& steps) {
    for (const auto& [ask, want] : steps) {
        SCOPED_TRACE(std::to_string(ask.type) + " " + ask.payload);
        std::vector<Message> got;
        ASSERT_NO_FATAL_FAILURE(got = line.ask(ask, want.back().first));
        Replies types;
        for (const auto& m : got) types.emplace_back(m.type, m.da1);
        EXPECT_EQ(types, want);
    }
}

// The gifts of the mailbox with that item number.
int Gifts(zr::test::WorldLine& line, int32_t item) {
    const auto list =
        plat::parseJson(line.reply({.type = C::ZRC_MAIL_GIFT_LIST}, C::ZRS_MAIL_GIFT_LIST).payload);
    int n = 0;
    if (list && list->is_object() && list->contains("message"))
        for (const auto& g : (*list)["message"]) n += g.value("p1", 0) == item && g.value("p2", 0) == 1;
    return n;
}

TEST(StableWorldFriends, FriendGiftsAreMailedWithTheirEffect) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(zrtools::StableWorld::friendWorld()));
    const int32_t give = FriendsPart::kGivePoints;
    ASSERT_EQ(FriendsPart::kStartPoints + 2 * give, FriendsPart::kThreshold);
    ASSERT_NO_FATAL_FAILURE(
        Walk(line, {
                       // Under the threshold: no gift, nothing mailed.
                       {{.type = C::ZRC_FRIEND_POINT_GIFT}, {{C::ZRS_FRIEND_POINT_GIFT, 0}}},
                       {{.type = C::ZRC_FRIEND_POINT_ADD, .da1 = 601},
                        {{C::ZRS_FRIEND_POINT_ADD, FriendsPart::kStartPoints + give}}},
                       {{.type = C::ZRC_FRIEND_POINT_ADD, .da1 = 603},
                        {{C::ZRS_FRIEND_POINT_ADD, FriendsPart::kThreshold}}},
                       {{.type = C::ZRC_FRIEND_POINT_GIFT},
                        {{C::ZRS_FRIEND_POINT_GIFT, FriendsPart::kGiftItem}, {C::ZRS_MAIL_GIFT_EFFECT, 0}}},
                       // Points spent: no second gift.
                       {{.type = C::ZRC_FRIEND_POINT_GIFT}, {{C::ZRS_FRIEND_POINT_GIFT, 0}}},
                       {{.type = C::ZRC_FB_FRIEND_CLUMP, .payload = R"({"to":["90011","90012"]})"},
                        {{C::ZRS_FB_FRIEND_CLUMP, 2},
                         {C::ZRS_FB_CLUMP_ITEM, FriendsPart::kClumpItem},
                         {C::ZRS_MAIL_GIFT_EFFECT, 0}}},
                       // Nobody invited: no reward.
                       {{.type = C::ZRC_FB_FRIEND_CLUMP, .payload = R"({"to":[]})"},
                        {{C::ZRS_FB_FRIEND_CLUMP, 0}, {C::ZRS_FB_CLUMP_ITEM, 0}}},
                       {{.type = C::ZRC_FB_LOGIN, .payload = "10001"}, {{C::ZRS_FB_LOGIN, 0}}},
                       {{.type = C::ZRC_FB_LOGIN}, {{C::ZRS_FB_LOGIN, FriendsPart::kRefused}}},
                   }));
    EXPECT_EQ(Gifts(line, FriendsPart::kGiftItem), 1);
    EXPECT_EQ(Gifts(line, FriendsPart::kClumpItem), 1);
}

TEST(StableWorldFriends, NewsComeOnceOnTheFirstPointsAsk) {
    const Replies points{{C::ZRS_FRIEND_POINT, FriendsPart::kStartPoints}};
    const Replies news{{C::ZRS_FRIEND_POINT, FriendsPart::kStartPoints},
                       {C::ZRS_FRIEND_TARGET_DEL, FriendsPart::kLeaver},
                       {C::ZRS_FRIEND_REFRESH_CONFLIST, 0}};
    const struct {
        const char* settings;
        Replies first;
        bool news;
    } cases[] = {
        {"{}", points, false},
        {R"({"friend_news":0})", points, false},
        {R"({"friend_news":1})", news, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open(zrtools::StableWorld::friendWorld()));
        ASSERT_TRUE(line.world.setSettings(c.settings));
        const Message ask{.type = C::ZRC_FRIEND_POINT};
        // The second ask shows the news come once (and nothing after the first answer).
        ASSERT_NO_FATAL_FAILURE(Walk(line, {{ask, c.first}, {ask, points}}));
        bool leaver = false;
        for (const auto& f : line.world.friends().friends())
            leaver = leaver || f.value("fchar_id", 0) == FriendsPart::kLeaver;
        EXPECT_EQ(leaver, !c.news);
        const auto list = plat::parseJson(
            line.reply({.type = C::ZRC_FRIEND_CONFIRM_LIST}, C::ZRS_FRIEND_CONFIRM_LIST).payload);
        ASSERT_TRUE(list && list->contains("confirm_list"));
        bool asker = false;
        for (const auto& r : (*list)["confirm_list"])
            asker = asker || r.value("fchar_id", 0) == FriendsPart::kAsker;
        EXPECT_EQ(asker, c.news);
    }
}

}  // namespace
