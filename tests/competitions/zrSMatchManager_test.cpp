// Race messages that arrive after the race scene was left stop at the race
// list manager; in the race mode they pass on.
#include "competitions/zrSMatchManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;

// {"s_race":[...]} from (race number, level, finished) triples.
struct R {
    int no, level;
    bool finish = false;
    // Get_RDList leaves out a race of kind 3, while the full list and the highest race number
    // include it.
    int type = 0;
};
// Writes the races in the order given, since several tests check that the manager keeps the order
// of arrival. An empty vector gives an empty array.
std::string Races(const std::vector<R>& rs) {
    std::string s = "{\"s_race\":[";
    for (size_t i = 0; i < rs.size(); ++i) {
        if (i) s += ",";
        s += "{\"no\":" + std::to_string(rs[i].no) + ",\"lv\":" + std::to_string(rs[i].level) +
             ",\"f\":" + (rs[i].finish ? "true" : "false") + ",\"t\":" + std::to_string(rs[i].type) + "}";
    }
    return s + "]}";
}

// Reduces a list to its race numbers in list order, so a comparison checks order and duplicates as
// well as content.
std::vector<int> Numbers(const zrSMatchManager::RaceList& l) {
    std::vector<int> out;
    for (auto& r : l) out.push_back(r->iRaceNo);
    return out;
}

class SMatchLateRace : public zr::test::MainBootFixture {};

// A true result means the message ends at this manager. In mode 3, the race, the same ids return
// false and go on to the race code.
TEST_F(SMatchLateRace, RaceMessagesOutsideTheRaceModeAreSwallowed) {
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    auto* sm = om->Get_SMatchManager();
    const std::string text = "{}";
    for (int mode : {0, 2, 3, 99}) {
        om->Set_Mode(mode);
        for (uint16_t t : {901, 902, 903, 909, 1002, 1017, 1018, 1019, 1020, 1023})
            EXPECT_EQ(sm->On_RecvMsg(t, 0, 0, &text), mode != 3) << t << " mode " << mode;
        // These ids are not held back in any of the modes tried, so the filter goes by single ids
        // and not by a whole range.
        for (uint16_t t : {900, 904, 999, 1012, 1021})
            EXPECT_FALSE(sm->On_RecvMsg(t, 0, 0, &text)) << t << " mode " << mode;
    }
}

class SMatchLookup : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        om->Set_Mode(2);
        sm = om->Get_SMatchManager();
    }
    void List(int level, const std::string& text) {
        ASSERT_TRUE(sm->On_RecvMsg(C::ZRS_RACE_LIST, level, 0, &text));
    }
    zrSMatchManager* sm = nullptr;
};

TEST_F(SMatchLookup, ReadsTheHeaderKeysTheListUses) {
    List(2, Races({{7, 2}}));
    auto r = sm->Get_RaceInfo(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iLevel, 2);
}

TEST_F(SMatchLookup, ALevelListReplacesOnlyItsLevel) {
    List(1, Races({{10, 1}, {11, 3}, {12, 2}, {13, 3}}));
    auto kept = sm->Get_RaceInfo(12);
    // Races 11 and 13 go, because their own level is 3, although they came in the list for level
    // 1. Races 10 and 12 stay in place and the new ones follow in order of arrival: 10, 12, 31,
    // 30.
    List(3, Races({{31, 3}, {30, 3}}));
    EXPECT_EQ(Numbers(sm->Get_List()), (std::vector<int>{10, 12, 31, 30}));
    EXPECT_EQ(sm->Get_RaceInfo(12), kept) << "headers of other levels are the same objects";
    EXPECT_EQ(sm->Get_RaceInfo(11), nullptr);
}

TEST_F(SMatchLookup, EmptyOrMissingListEmptiesTheLevelAndRefreshes) {
    List(5, Races({{50, 5}}));
    // An empty array, a missing key and a key of the wrong type all count as "no races". Level 4
    // is filled again each time, so each text has something to remove, and race 50 shows that
    // level 5 is untouched.
    for (const char* text : {"{\"s_race\":[]}", "{}", "{\"s_race\":5}"}) {
        List(4, Races({{40, 4}}));
        zr::test::ErrorLines errors;
        List(4, text);
        EXPECT_EQ(Numbers(sm->Get_List()), std::vector<int>{50}) << text;
        // In local hour 5 the error line is not required, so the test gives the same result at any
        // time of day.
        if (zrObjectManager::Get_LocalTime().iHour != 5) {
            EXPECT_TRUE(errors.has("Recv_RaceList error Level=4"));
        }
    }
}

TEST_F(SMatchLookup, MalformedPayloadChangesNothing) {
    List(4, Races({{40, 4}}));
    // Here the root is not a JSON object at all, and the level keeps its races. That differs from
    // "{}", which is a valid answer and empties it.
    for (const char* text : {"not json", "[1,2]", "\"s\"", ""}) {
        zr::test::ErrorLines errors;
        List(4, text);
        EXPECT_EQ(Numbers(sm->Get_List()), std::vector<int>{40}) << text;
    }
    EXPECT_TRUE(sm->On_RecvMsg(C::ZRS_RACE_LIST, 4, 0, nullptr));
    EXPECT_EQ(Numbers(sm->Get_List()), std::vector<int>{40});
}

TEST_F(SMatchLookup, LevelListKeepsThreeFinishedRaces) {
    std::vector<R> rs;
    // Gives races 110 down to 101; from i = 4 on they are finished, so 106 to 101 are.
    for (int i = 0; i < 10; ++i) rs.push_back({110 - i, 0, i >= 4});  // the six lowest finished
    rs.push_back({200, 0, false, 3});                                 // another kind: left out
    List(0, Races(rs));
    // Of the six finished races the three highest stay, 104 to 106, followed by the open ones, 107
    // to 110. The result is ascending although the races arrived in descending order.
    EXPECT_EQ(Numbers(sm->Get_RDList(0)), (std::vector<int>{104, 105, 106, 107, 108, 109, 110}));
    EXPECT_EQ(sm->Get_Level(), 0);
    EXPECT_EQ(sm->Get_List().size(), 11u);
    EXPECT_EQ(sm->Get_MaxRaceNo(0), 200);
    EXPECT_EQ(sm->Get_MaxRaceNo(6), 0);
    // Race 101 was trimmed from the level's list but is still known to the manager, which is
    // enough here.
    EXPECT_TRUE(sm->Check_Regular(101));
    EXPECT_FALSE(sm->Check_Regular(99));
}

TEST_F(SMatchLookup, NoRacesKeepsTheLevel) {
    EXPECT_TRUE(sm->Get_RDList(5).empty());
    // A request for a level without races returns an empty list and does not make that level the
    // current one.
    EXPECT_EQ(sm->Get_Level(), 0);
}

TEST_F(SMatchLookup, MatchCheckAppendsWithoutDuplicateTest) {
    List(2, Races({{20, 2}, {21, 2}}));
    // Makes level 2 the current level. The check message below is accepted only when its own level
    // matches.
    sm->Get_RDList(2);
    const std::string more = Races({{21, 2}, {22, 5}});
    EXPECT_TRUE(sm->On_RecvMsg(C::ZRS_MATCH_CHECK, 2, 0, &more));
    // Race 21 now appears twice, and race 22 is added although its header says level 5: the level
    // in the message decides, not the one in the entry.
    EXPECT_EQ(Numbers(sm->Get_List()), (std::vector<int>{20, 21, 21, 22}));
    EXPECT_TRUE(sm->On_RecvMsg(C::ZRS_MATCH_CHECK, 3, 0, &more)) << "another level is dropped";
    const std::string bad = "{";
    EXPECT_TRUE(sm->On_RecvMsg(C::ZRS_MATCH_CHECK, 2, 0, &bad));
    EXPECT_EQ(sm->Get_List().size(), 4u);
}

TEST_F(SMatchLookup, SwipeDecisions) {
    List(1, Races({{110, 1}, {101, 1}, {105, 1}, {90, 2}}));
    sm->Get_RDList(1);
    // A positive result is the neighbour to show. 0 means the list cannot answer, and min then
    // returns the race asked about. -1 means there is nothing to show. Before 105 comes 101;
    // before 101 the result is 0 with min 101, as race 90 belongs to level 2. Modes 7 and 12 give
    // 0 in both directions.
    struct Case {
        bool after;
        int mode, race, want, min;
    } cases[] = {
        {false, 1, 105, 101, 0}, {false, 1, 101, 0, 101}, {false, 1, 110, 105, 0}, {false, 1, 99, 0, 99},
        {false, 1, 103, -1, 0},  {true, 1, 110, -1, 0},   {true, 1, 105, 110, 0},  {true, 1, 101, 105, 0},
        {true, 1, 99, 0, 99},    {true, 1, 103, -1, 0},   {false, 7, 105, 0, 105}, {true, 7, 105, 0, 105},
        {true, 12, 110, 0, 110},
    };
    for (const auto& c : cases) {
        // Set back for each case, so a min left by the one before cannot pass for a result.
        int32_t min = 0;
        int32_t got = c.after ? sm->After_Race(c.mode, c.race, min) : sm->Before_Race(c.mode, c.race, min);
        EXPECT_EQ(got, c.want) << (c.after ? "after " : "before ") << c.race << " mode " << c.mode;
        EXPECT_EQ(min, c.min) << c.race;
    }
    // With a single race the same number is both the lowest and the highest: going back gives 0
    // with min 300, going forward gives -1.
    List(1, Races({{300, 1}}));
    int32_t min = 0;
    EXPECT_EQ(sm->Before_Race(1, 300, min), 0);
    EXPECT_EQ(min, 300);
    min = 0;
    EXPECT_EQ(sm->After_Race(1, 300, min), -1);
    EXPECT_EQ(min, 0);
}

TEST_F(SMatchLookup, LatePositionPacketsAreSwallowedOutsideTheRace) {
    const uint8_t data[4] = {};
    // The overload for binary packets follows the same rule as the text messages: handled outside
    // mode 3, passed on inside it.
    EXPECT_TRUE(sm->On_RecvMsg(C::ZRS_BOID_POSITION, 0, 0, 1, data, 4));
    EXPECT_FALSE(sm->On_RecvMsg(1013, 0, 0, 1, data, 4));
    om->Set_Mode(3);
    EXPECT_FALSE(sm->On_RecvMsg(C::ZRS_BOID_POSITION, 0, 0, 1, data, 4));
}

}  // namespace
