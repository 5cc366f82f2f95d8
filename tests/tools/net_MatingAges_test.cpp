// A mating in the stable world (780) counts one mating more on both parents: 563 for the
// mare and then the sire, between the foal (781) and the totals (16); a refused mating sends
// no 563 and counts nothing.
#include <gtest/gtest.h>

#include <vector>

#include "core/CommonMessages.h"
#include "platform/io/Json.h"
#include "tests/tools/WorldLine.h"

namespace {

namespace C = Common;
using zrtools::Message;

// The 563 messages of one mating request, in the order they came.
std::vector<Message> Ages(zr::test::WorldLine& line, int32_t mare, const char* request) {
    std::vector<Message> ages;
    for (const Message& m :
         line.ask({.type = C::ZRC_MAT_DATA, .da1 = mare, .payload = request}, C::ZRS_CHAR_CASH_POINT))
        if (m.type == C::ZRS_BREED_HORSE_AGE) ages.push_back(m);
    return ages;
}

TEST(MatingAges, BothParentsCountOneMatingMoreEachTime) {
    const struct {
        const char* name;
        const char* request;
        int32_t sire, mode;
    } cases[] = {
        {"own stallion", R"({"mode":0,"sel_id":11})", 11, 0},
        {"public stud", R"({"mode":1,"sel_id":701})", 701, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zr::test::WorldLine line;
        ASSERT_NO_FATAL_FAILURE(line.open());
        const std::vector<Message> first = Ages(line, 12, c.request);
        ASSERT_EQ(first.size(), 2u);
        const std::vector<Message> again = Ages(line, 12, c.request);
        ASSERT_EQ(again.size(), 2u);
        const struct {
            int32_t id;
            int sex, mode;
        } parents[] = {{12, 1, 0}, {c.sire, 0, c.mode}};
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(first[i].da1, parents[i].id);
            EXPECT_EQ(again[i].da1, parents[i].id);
            const plat::Json was = plat::Json::parse(first[i].payload);
            const plat::Json now = plat::Json::parse(again[i].payload);
            EXPECT_EQ(now.value("num_mat", -1), was.value("num_mat", -1) + 1) << parents[i].id;
            EXPECT_EQ(now.value("age", -1), was.value("age", -2)) << parents[i].id;
            EXPECT_EQ(now.value("sex", -1), parents[i].sex) << parents[i].id;
            EXPECT_EQ(now.value("mode", -1), parents[i].mode) << parents[i].id;
        }
    }
}

TEST(MatingAges, ARefusedMatingCountsNothing) {
    zr::test::WorldLine line;
    ASSERT_NO_FATAL_FAILURE(line.open());
    const std::vector<Message> before = Ages(line, 12, R"({"mode":0,"sel_id":11})");
    ASSERT_EQ(before.size(), 2u);
    // An unknown sire: 781(kUnknown) alone; the marker after it is the next mating's own 563s.
    const std::vector<Message> refused = line.ask(
        {.type = C::ZRC_MAT_DATA, .da1 = 12, .payload = R"({"mode":1,"sel_id":999})"}, C::ZRS_MAT_DATA);
    ASSERT_FALSE(refused.empty());
    EXPECT_NE(refused.back().da1, 0);
    const std::vector<Message> after = Ages(line, 12, R"({"mode":0,"sel_id":11})");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(plat::Json::parse(after[0].payload).value("num_mat", -1),
              plat::Json::parse(before[0].payload).value("num_mat", -1) + 1);
}

}  // namespace
