// The stable world's series races on loopback: the runner rows of a crown or honor race's card.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/SeriesPart.h"

namespace {

namespace C = Common;

// A series race's card asks for its runners (505): one 506 a slot, named by the series;
// a race after the last of a series has none (a marker's answer follows the rows).
TEST(StableWorldSeries, RacesHaveRunnerRows) {
    zr::test::WorldLine Line;
    ASSERT_NO_FATAL_FAILURE(Line.open());
    const struct {
        int32_t race;
        size_t rows;
        const char* first;
    } cases[] = {{zrtools::SeriesPart::kCrownRace, 12, "Crown runner 1"},
                 {zrtools::SeriesPart::kCrownRace + 4, 12, "Crown runner 401"},
                 {zrtools::SeriesPart::kHonorRace + 2, 12, "Honor runner 201"},
                 {zrtools::SeriesPart::kCrownRace + 5, 0, ""},
                 {zrtools::SeriesPart::kHonorRace + 5, 0, ""}};
    for (const auto& c : cases) {
        const std::string wire = zrtools::encode({.type = C::ZRC_MATCH_INFO, .da1 = c.race});
        ASSERT_TRUE(Line.tcp.writeAll(wire.data(), wire.size()));
        auto got = Line.ask({.type = C::ZRC_RACE_HRESULT_DATA, .da1 = 99}, C::ZRS_RACE_HRESULT_CLEAR);
        got.pop_back();
        ASSERT_EQ(got.size(), c.rows) << c.race;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].type, C::ZRS_MATCH_INFO);
            EXPECT_EQ(got[k].da1, c.race);
            EXPECT_EQ(got[k].data, k);
            const auto j = plat::parseJson(got[k].payload);
            ASSERT_TRUE(j && j->is_object()) << got[k].payload;
            EXPECT_EQ((*j)["sign"], 12);
            if (k == 0) {
                EXPECT_EQ((*j)["h_name"], c.first);
            }
        }
    }
}

}  // namespace
