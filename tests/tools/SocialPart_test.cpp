// The local game server's mail side: the gift list in the order its sort index
// names, with stamps written against the world's clock.
#include "tools/server/SocialPart.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/io/Json.h"

namespace {

TEST(SocialPart, TheGiftListFollowsItsSortIndex) {
    zrtools::WorldCore core;
    zrtools::SocialPart w(core);
    const int64_t t = 1'800'000'000;
    const struct {
        int32_t sort;
        std::vector<int> first;  // the leading ids
    } cases[] = {
        {0, {1, 6, 7, 8}},  // newest first
        {1, {5, 4, 3, 2}},  // oldest first
        {2, {6, 7, 8, 4}},  // by item number: the result mails (0), then the horse
        {9, {1, 6, 7, 8}},  // an index the server does not know: newest first
    };
    for (auto& c : cases) {
        auto j = plat::parseJson(w.giftText(c.sort, t));
        ASSERT_TRUE(j && (*j)["message"].is_array());
        const auto& g = (*j)["message"];
        ASSERT_EQ(g.size(), 8u);
        std::vector<int> ids;
        for (size_t i = 0; i < c.first.size(); ++i) ids.push_back(g[i]["id"].get<int>());
        EXPECT_EQ(ids, c.first) << c.sort;
        for (const auto& e : g) EXPECT_LE(e["created_at"].get<int64_t>(), t);
    }
}

}  // namespace
