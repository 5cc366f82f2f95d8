// A training the stable world takes (631 -> 632(0)) is followed by 569 with the horse's
// training record as the world now keeps it; a refused one sends no 569.
#include <gtest/gtest.h>

#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"

namespace {

namespace C = Common;
using zrtools::Message;

const Message kTrain = {.type = C::ZRC_TRAIN_EXEC, .da1 = 2, .payload = R"({"train":[8101,0,0,0,0]})"};

TEST(TrainingRecord, ATakenTrainingSendsTheHorsesRecordAfterTheResult) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    const std::vector<Message> got = line.ask(kTrain, C::ZRS_HORSE_TRAIN);
    ASSERT_GE(got.size(), 2u);
    const Message& result = got[got.size() - 2];
    ASSERT_EQ(result.type, C::ZRS_TRAIN_EXEC);
    ASSERT_EQ(result.da1, 0);
    EXPECT_EQ(got.back().da1, 2);
    const plat::Json shown = plat::Json::parse(result.payload);
    const plat::Json rec = plat::Json::parse(got.back().payload);
    EXPECT_EQ(rec.value("train", 0.0), 1.0);
    const struct {
        const char *record, *result;
    } same[] = {{"tr_speed", "hs"}, {"tr_energy", "he"}, {"tr_power", "hp"}, {"tr_temper", "ht"},
                {"tr_grass", "hg"}, {"tr_mud", "hm"},    {"weight", "hw"}};
    for (const auto& s : same)
        EXPECT_DOUBLE_EQ(rec.value(s.record, -1.0), shown.value(s.result, -2.0)) << s.record;

    // Trained now: refused, and the answer to a later request comes with no 569 before it.
    std::vector<Message> again = line.ask(kTrain, C::ZRS_TRAIN_EXEC);
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again.back().da1, 0);
    for (const Message& m : line.ask({.type = C::ZRC_WPOINT_VALUE}, C::ZRS_WPOINT_VALUE))
        EXPECT_NE(m.type, C::ZRS_HORSE_TRAIN);
}

}  // namespace
