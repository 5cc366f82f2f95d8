// The stable world's mating log (782 -> 783) is the loaded world's "mat_log", and a
// refused world leaves the log and the taken stud offers as they were; a public stud
// offer the player cannot pay is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"
#include "tools/server/StudPart.h"

namespace {

namespace C = Common;
using zrtools::Message;

class StudLog : public ::testing::Test {
protected:
    // The test loads its own worlds over the default one.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Line.open()); }
    // The names of the log rows 783 sends for a breeding horse.
    std::vector<std::string> Names(int32_t horse) {
        const std::vector<Message> got = Line.ask({.type = C::ZRC_MAT_LOG, .da1 = horse}, C::ZRS_MAT_LOG);
        std::vector<std::string> names;
        if (got.empty()) return names;
        const plat::Json text = plat::Json::parse(got.back().payload);
        for (const auto& r : text["log"]) names.push_back(r.value("name", ""));
        return names;
    }
    zr::test::WorldLine Line;
};

TEST_F(StudLog, TheLoadedLogAndARefusedWorldChangesNothing) {
    using V = std::vector<std::string>;
    ASSERT_TRUE(Line.world.load(R"({"bhorse":[{"id":11}]})"));
    EXPECT_EQ(Names(11), (V{"Little Oak", "Oak Song"}));  // the default log
    ASSERT_TRUE(Line.world.load(R"({"bhorse":[{"id":11}],"mat_log":[{"name":"Pale Moon"}]})"));
    EXPECT_EQ(Names(11), V{"Pale Moon"});
    EXPECT_EQ(Names(12), V{});  // no such horse
    ASSERT_EQ(Line.world.stud().offerStud(11, R"({"day":3})"), 0);
    ASSERT_EQ(Line.world.stud().studOffers().size(), 1u);

    const struct {
        const char* world;
        const char* why;  // what the refusal names
    } refused[] = {
        {R"({"bhorse":[{"id":11}],"mat_log":{}})", "mat_log"},
        // A good log in a world another key spoils: nothing of it is taken.
        {R"({"bhorse":[{"id":11}],"mat_log":[{"name":"Dark Sky"}],"taken_names":"Rider"})", "taken_names"},
    };
    for (const auto& r : refused) {
        std::string why;
        EXPECT_FALSE(Line.world.load(r.world, &why)) << r.world;
        EXPECT_NE(why.find(r.why), std::string::npos) << why;
        EXPECT_EQ(Names(11), V{"Pale Moon"}) << r.world;
        EXPECT_EQ(Line.world.stud().studOffers().size(), 1u) << r.world;
    }
    ASSERT_TRUE(Line.world.load(R"({"bhorse":[{"id":11}]})"));
    EXPECT_TRUE(Line.world.stud().studOffers().empty());  // a new world starts without offers
}

TEST_F(StudLog, APublicOfferThePlayerCannotPayIsRefusedAndTakesNothing) {
    ASSERT_TRUE(Line.world.setSettings(R"({"se_price":1000})"));
    const std::string was = Line.world.charText();
    const Message m =
        Line.reply({.type = C::ZRC_MAT_SEED, .da1 = 11, .payload = R"({"p":true,"day":1})"}, C::ZRS_MAT_SEED);
    EXPECT_EQ(m.da1, zrtools::StudPart::kShortPoint);
    EXPECT_EQ(Line.world.charText(), was);
    EXPECT_TRUE(Line.world.stud().studOffers().empty());
    // To friends alone it costs nothing and is taken.
    EXPECT_EQ(
        Line.reply({.type = C::ZRC_MAT_SEED, .da1 = 11, .payload = R"({"f":true,"day":1})"}, C::ZRS_MAT_SEED)
            .da1,
        0);
    EXPECT_EQ(Line.world.stud().studOffers().size(), 1u);
}

}  // namespace
