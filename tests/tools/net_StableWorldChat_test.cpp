// The world's chat on loopback: each group line is recorded and a member answers it with a
// message id of its own; a world line under a ban is told the ban.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/ChatPart.h"

namespace {

namespace C = Common;

TEST(StableWorldChat, AGroupLineIsRecordedAndAMemberAnswers) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open(zrtools::StableWorld::groupBattleWorld()));
    const std::vector<std::string> sent = {"Who rides tonight?", "Me too"};
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i]);
        const zrtools::Message got =
            line.reply({.type = C::ZRC_CHAT_GROUP, .payload = sent[i]}, C::ZRS_CHAT_GROUP);
        const auto j = plat::parseJson(got.payload);
        ASSERT_TRUE(j && j->is_object()) << got.payload;
        EXPECT_EQ(j->value("id", int64_t(0)), int64_t(201 + i));
        EXPECT_EQ(j->value("name", ""), "Member 1");
        EXPECT_EQ(j->value("msg", ""), "Count me in!");
        EXPECT_NE(j->value("char_id", int64_t(0)), 0) << "a member, not a system post";
    }
    EXPECT_EQ(line.world.chat().chatSent(true), sent);
    EXPECT_TRUE(line.world.chat().chatSent(false).empty());
}

// A world line: answered by a speaker, or under the ban_speak setting by 691 with its
// seconds and dropped.
TEST(StableWorldChat, AWorldLineUnderABanIsToldTheBan) {
    struct Case {
        const char* settings;
        uint16_t want;
        int32_t da1;
        size_t kept;
    } cases[] = {
        {nullptr, C::ZRS_CHAT_WORLD, 0, 1},
        {R"({"ban_speak":600})", C::ZRS_CHAT_BAN_SPEAK, 600, 0},
        {R"({"ban_speak":0})", C::ZRS_CHAT_WORLD, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "none");
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        if (c.settings) {
            ASSERT_TRUE(line.world.setSettings(c.settings));
        }
        const auto got = line.ask({.type = C::ZRC_CHAT_WORLD, .payload = "Hello"}, c.want);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().da1, c.da1);
        EXPECT_EQ(got.back().type == C::ZRS_CHAT_BAN_SPEAK, c.want == C::ZRS_CHAT_BAN_SPEAK);
        EXPECT_EQ(line.world.chat().chatSent(false).size(), c.kept);
    }
}

}  // namespace
