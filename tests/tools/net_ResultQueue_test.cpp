// The stable world's result queue on loopback: a client race's end announces its rider,
// the request is answered once with the horse's new record and cleared after, results
// left from before are announced at login.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/ResultQueuePart.h"

namespace {

namespace C = Common;
using zrtools::Message;
using zrtools::StableWorld;

constexpr int64_t kNow = 1'800'000'000;

class ResultQueue : public ::testing::Test {
protected:
    void Open(const std::string& world = StableWorld::defaultWorld()) {
        Line.world.setClock([] { return kNow; });
        ASSERT_NO_FATAL_FAILURE(Line.open(world));
    }
    // The types of an answer, in order.
    static std::vector<uint16_t> Types(const std::vector<Message>& got) {
        std::vector<uint16_t> t;
        for (const auto& m : got) t.push_back(m.type);
        return t;
    }
    zr::test::WorldLine Line;
};

const Message kRaceEnd = {
    .type = C::ZRC_CL_RACE_END, .da1 = 70002, .payload = R"({"loc":[3,0,1],"time":[1,2,3]})"};

TEST_F(ResultQueue, ARaceEndAnnouncesTheRiderWhoseRecordIsAnsweredOnce) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Message id = Line.reply(kRaceEnd, C::ZRS_RACE_HRESULT_ID);
    EXPECT_EQ(id.da1, 1);  // the first race horse of the world
    // A second race before the fetch keeps one entry, with both races in the record.
    EXPECT_EQ(Line.reply(kRaceEnd, C::ZRS_RACE_HRESULT_ID).da1, 1);
    EXPECT_EQ(Line.world.resultQueue().waiting(), std::vector<int32_t>{1});

    const Message data = Line.reply({.type = C::ZRC_RACE_HRESULT_DATA, .da1 = 1}, C::ZRS_RACE_HRESULT_DATA);
    EXPECT_EQ(data.da1, 1);
    const auto h = plat::parseJson(data.payload);
    ASSERT_TRUE(h && h->is_object()) << data.payload;
    EXPECT_EQ((*h)["id"], 1);
    EXPECT_EQ((*h)["num_race"], 2);
    EXPECT_EQ((*h)["score"], 72 + 2);
    EXPECT_EQ((*h)["work_time"], kNow - 3600);  // times absolute, as the lists send them
    EXPECT_TRUE(h->contains("st_weight"));
    // The record took the result too: the list sends the same horse.
    EXPECT_NE(Line.world.raceParts().front().payload.find("\"num_race\":2"), std::string::npos);

    // Fetched: asking again, or for a horse that never raced, clears it.
    for (int32_t horse : {1, 2, 99}) {
        const Message again =
            Line.reply({.type = C::ZRC_RACE_HRESULT_DATA, .da1 = horse}, C::ZRS_RACE_HRESULT_CLEAR);
        EXPECT_EQ(again.da1, horse);
        EXPECT_TRUE(again.payload.empty());
    }
    EXPECT_TRUE(Line.world.resultQueue().waiting().empty());
}

TEST_F(ResultQueue, LoginAnnouncesWaitingResultsAndAGoneHorseIsCleared) {
    ASSERT_NO_FATAL_FAILURE(Open(StableWorld::resultsWorld()));  // 3 and 77, a horse gone
    const std::string login = zrtools::encode({.type = C::ZRC_CHAR_LOGIN});
    ASSERT_TRUE(Line.tcp.writeAll(login.data(), login.size()));
    // The announcements follow the record in the login's answer; the gone horse's request is the marker.
    auto got = Line.ask({.type = C::ZRC_RACE_HRESULT_DATA, .da1 = 77}, C::ZRS_RACE_HRESULT_CLEAR);
    ASSERT_GE(got.size(), 4u);
    const auto types = Types(got);
    EXPECT_NE(std::find(types.begin(), types.end() - 3, C::ZRS_CHAR_DATA), types.end() - 3);
    got.erase(got.begin(), got.end() - 3);
    ASSERT_EQ(Types(got), (std::vector<uint16_t>{C::ZRS_RACE_HRESULT_ID, C::ZRS_RACE_HRESULT_ID,
                                                 C::ZRS_RACE_HRESULT_CLEAR}));
    EXPECT_EQ(got[0].da1, 3);
    EXPECT_EQ(got[1].da1, 77);
    EXPECT_EQ(got[2].da1, 77);
    const Message data = Line.reply({.type = C::ZRC_RACE_HRESULT_DATA, .da1 = 3}, C::ZRS_RACE_HRESULT_DATA);
    EXPECT_NE(data.payload.find("\"horse_name\":\"Night Bell\""), std::string::npos) << data.payload;
    EXPECT_TRUE(Line.world.resultQueue().waiting().empty());
}

TEST_F(ResultQueue, BadWaitingListsAreRefusedAndAStableWithoutHorsesAnnouncesNothing) {
    for (const char* bad : {R"({"hresult": 3})", R"({"hresult": ["3"]})", R"({"hresult": [{"id": 3}]})"}) {
        StableWorld w;
        std::string why;
        EXPECT_FALSE(w.load(bad, &why)) << bad;
        EXPECT_NE(why.find("hresult"), std::string::npos) << why;
    }
    plat::Json w = plat::Json::parse(StableWorld::defaultWorld());
    w["rhorse"] = plat::Json::array();
    ASSERT_NO_FATAL_FAILURE(Open(w.dump()));
    const std::string wire = zrtools::encode(kRaceEnd);
    ASSERT_TRUE(Line.tcp.writeAll(wire.data(), wire.size()));
    // The marker's answer comes first: the race end announced nothing.
    const auto got = Line.ask({.type = C::ZRC_RACE_HRESULT_DATA, .da1 = 1}, C::ZRS_RACE_HRESULT_CLEAR);
    EXPECT_EQ(Types(got), std::vector<uint16_t>{C::ZRS_RACE_HRESULT_CLEAR});
}

}  // namespace
