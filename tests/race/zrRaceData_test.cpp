// The race record: header, runner slots and results from JSON, the result text,
// host lookup and the running style with the "other" item.
#include "race/zrRaceData.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ErrorLines.h"

namespace {

// Fills race records from JSON and checks the fields, the result text, host lookup and running
// style, along with the error lines written on the way. Seq makes the long arrays by repeating an
// item and putting its number, counted from 1, in place of each '#'. In the table of Set_Data
// cases a record is first filled with marker values, so a check can tell a field left alone from
// one that was reset or read. Captures start after that filling and cover only the call under
// test.
std::string Seq(const std::string& item, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        std::string e = item;
        // Ends because the digits put in never contain a '#'. For the eleventh item "1#00" becomes
        // 11100, and for the fifth "900#" becomes 9005.
        for (size_t at; (at = e.find('#')) != std::string::npos;) e.replace(at, 1, std::to_string(i + 1));
        s += (i ? "," : "") + e;
    }
    return s + "]";
}

TEST(zrRaceData, NewRecord) {
    zrRaceData r;
    EXPECT_EQ(r.Get_RaceNo(), 0);
    // Both lists always show twelve places, zeros included, even before any result is known.
    EXPECT_EQ(r.To_String(), "{\"loc\":[0,0,0,0,0,0,0,0,0,0,0,0],\"time\":[0,0,0,0,0,0,0,0,0,0,0,0]}");
    EXPECT_TRUE(r.RaceInfo->stRaceName.empty());
    r.RaceInfo.reset();
    EXPECT_EQ(r.Get_RaceNo(), 0) << "no header";
}

TEST(zrRaceData, SetDataCases) {
    struct Case {
        const char* name;
        std::string json;
        // Set_Data puts this in its log lines, and it matters to the outcome: "Remind" logs
        // missing look data where "Match info" stays silent.
        std::string func;
        std::function<void(const zrRaceData&)> check;
        std::vector<std::string> logs;  // parts of the lines expected, in order
    };
    const std::string host = "{\"char_id\":#,\"name\":\"H#\",\"sex\":1}";
    const std::string horse = "{\"id\":#,\"skin\":3,\"tail\":2,\"other\":900#}";
    const Case cases[] = {
        {"five horses fill slots 0..4 only",
         "{\"type\":2,\"r_host\":" + Seq(host, 5) + ",\"r_horse\":" + Seq(horse, 5) + "}",
         "Match info",
         [](const zrRaceData& r) {
             EXPECT_EQ(r.RaceInfo->iType, 2);
             EXPECT_EQ(r.HostData[4].iHostID, 5);
             EXPECT_EQ(r.HostData[4].stHostName, "H5");
             EXPECT_EQ(r.HostData[4].Texture.iSex, 1);
             EXPECT_EQ(r.HorseData[4].id, 5);
             EXPECT_EQ(r.HorseData[4].ItemEQ.iOther, 9005);
             // Five entries leave slots 5 to 11 as they were; they are not cleared.
             EXPECT_EQ(r.HostData[5].iHostID, 77) << "untouched";
             EXPECT_EQ(r.HorseData[5].id, 77);
         },
         {}},
        {"empty r_host stops the runner read",
         "{\"r_host\":[],\"r_horse\":" + Seq(horse, 3) + "}",
         "Match info",
         [](const zrRaceData& r) {
             // The three horses are present in the text, yet none is read once r_host turns out
             // empty.
             EXPECT_EQ(r.HostData[0].iHostID, 77);
             EXPECT_EQ(r.HorseData[0].id, 77);
             // The loop presets the type to 5, so 0 shows that an absent key overwrites the old
             // value.
             EXPECT_EQ(r.RaceInfo->iType, 0) << "missing type resets it";
         },
         {}},
        {"r_host not an array stops too",
         "{\"r_host\":5,\"r_horse\":" + Seq(horse, 3) + "}",
         "Match info",
         [](const zrRaceData& r) { EXPECT_EQ(r.HorseData[0].id, 77); },
         {}},
        {"13 entries are cut to 12 with one line",
         "{\"res_loc\":" + Seq("#", 13) + ",\"res_time\":" + Seq("1#00", 13) +
             ",\"r_host\":" + Seq(host, 13) + ",\"r_horse\":" + Seq(horse, 13) + "}",
         "Match result",
         [](const zrRaceData& r) {
             // The values run from 1 to 13. The eleventh, 11, is still a slot; the twelfth is
             // refused, and the thirteenth is cut off before it could log a line of its own.
             EXPECT_EQ(r.ResLoc[10], 11);
             EXPECT_EQ(r.ResLoc[11], 0) << "12 names no slot";
             EXPECT_EQ(r.ResTime[10], 11100);
             EXPECT_EQ(r.ResTime[11], 0) << "its place stays empty";
             // Here 12 is a character id and not a slot number, so the twelfth runner is kept.
             EXPECT_EQ(r.HostData[11].iHostID, 12);
             EXPECT_EQ(r.HorseData[11].id, 12);
         },
         {"res_loc[11]=12 names no slot",
          "more than 12 entries: res_loc=13, res_time=13, r_host=13, r_horse=13"}},
        {"a res_loc of 12 or -1 is refused",
         "{\"res_loc\":[3,12,-1,2],\"res_time\":[5,6,7,8]}",
         "Match result",
         [](const zrRaceData& r) {
             EXPECT_EQ(r.ResLoc[0], 3);
             EXPECT_EQ(r.ResLoc[1], 0);
             // A refused place loses its time as well: the 6 and the 7 are dropped.
             EXPECT_EQ(r.ResTime[1], 0);
             EXPECT_EQ(r.ResTime[2], 0);
             // Later entries keep their own index and do not move up, so 2 and 8 stay in the
             // fourth place.
             EXPECT_EQ(r.ResLoc[3], 2);
             EXPECT_EQ(r.ResTime[3], 8);
         },
         {"res_loc[1]=12 names no slot", "res_loc[2]=-1 names no slot"}},
        {"numbers are cut to the field's width",
         "{\"type\":65538,\"rec_time\":4294967297,\"res_time\":[4294967298]}",
         "Match result",
         [](const zrRaceData& r) {
             // 65538 is 65536 + 2 and 4294967297 is 2^32 + 1; only the low part is left, giving 2
             // and 1.
             EXPECT_EQ(r.RaceInfo->iType, 2);
             EXPECT_EQ(r.RaceInfo->iRecTime, 1);
             EXPECT_EQ(r.ResTime[0], 2);
         },
         {}},
        {"look data missing is logged once for the reminder",
         "{\"r_horse\":[{\"id\":1},{\"id\":2}]}",
         "Remind",
         [](const zrRaceData& r) { EXPECT_EQ(r.HorseData[1].id, 2); },
         {"RaceNo=9 func=Remind string={\"r_horse\""}},
        {"not for other callers", "{\"r_horse\":[{\"id\":1}]}", "Match info", [](const zrRaceData&) {}, {}},
        {"text that does not parse changes nothing",
         "{\"type\":3,",
         "Gift result",
         [](const zrRaceData& r) { EXPECT_EQ(r.RaceInfo->iType, 5); },
         {"Set_Data Gift result parse error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zrRaceData r;
        // The reminder's line is expected to quote this number, though its JSON carries none.
        r.RaceInfo->iRaceNo = 9;
        r.RaceInfo->iType = 5;
        // 77 matches no id in the JSON and is not the default 0, so it marks a slot that was not
        // written.
        for (auto& h : r.HostData) h.iHostID = 77;
        for (auto& h : r.HorseData) h.id = 77;
        zr::test::ErrorLines errors;
        r.Set_Data(&c.json, c.func);
        c.check(r);
        // Must stop here on a mismatch, as the loop below indexes the captured lines by the
        // expected count.
        ASSERT_EQ(errors.lines.size(), c.logs.size()) << (errors.lines.empty() ? "" : errors.lines[0]);
        for (size_t i = 0; i < c.logs.size(); ++i)
            EXPECT_NE(errors.lines[i].find(c.logs[i]), std::string::npos) << errors.lines[i];
    }
    zr::test::ErrorLines errors;
    zrRaceData r;
    // A null text is logged and nothing is read; the record needs no preparation for it.
    r.Set_Data(nullptr, "Tutorial");
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Set_Data StrJson == null"});
}

TEST(zrRaceData, InfoFromAListObject) {
    auto j = plat::parseJson(
        "{\"t\":3,\"no\":123456,\"sp\":62,\"si\":2,\"s\":true,\"f\":false,\"a\":true,\"fe\":500,\"point\":7,"
        "\"reward\":9000,\"g\":4,\"m\":2,\"w\":8,\"up\":10,\"ma\":12,\"c\":1,\"name\":\"Cup\",\"lv\":3,"
        "\"te\":1,"
        "\"we\":1,\"h\":20,\"mi\":30,\"se\":1767225600,\"end_at\":\"E\",\"start_at\":\"S\",\"rec_time\":5}");
    ASSERT_TRUE(j);
    zrRaceData r;
    r.Set_Info(&*j);
    const zrRaceInfo& i = *r.RaceInfo;
    EXPECT_EQ(r.Get_RaceNo(), 123456);
    EXPECT_EQ(i.iType, 3);
    EXPECT_EQ(i.iSpRace, 62);
    EXPECT_EQ(i.iSpIndex, 2);
    // The object has no key for bClServer, so that flag reads as false.
    EXPECT_TRUE(i.bStart && i.bCreateAi && !i.bFinish && !i.bClServer);
    EXPECT_EQ(i.iFee + i.iPoint + i.iReward + i.iPrizeGID, 500 + 7 + 9000 + 4);
    // Several fields are packed into one number to compare them together: map 2 and way 8 give 2 *
    // 100 + 8 = 208.
    EXPECT_EQ(i.iMapNo * 100 + i.iWayNo, 208);
    EXPECT_EQ(i.iSignUp * 100 + i.iSignMax, 1012);
    EXPECT_EQ(i.iControl, 1);
    EXPECT_EQ(i.stRaceName, "Cup");
    // Level 3, terrain 1 and weather 1 give 300 + 10 + 1.
    EXPECT_EQ(i.iLevel * 100 + i.iTerrain * 10 + i.iWeather, 311);
    EXPECT_EQ(i.iHour * 100 + i.iMinute, 2030);
    EXPECT_EQ(i.iStSec, 1767225600);
    EXPECT_EQ(i.iRecTime, 0) << "record time comes only with Set_Data";
    EXPECT_EQ(i.stEndDate + i.stStartDate, "ES");
    // Null leaves the header as it was, whereas the empty object below resets it to defaults.
    r.Set_Info(nullptr);
    EXPECT_EQ(r.Get_RaceNo(), 123456);
    auto empty = plat::parseJson("{}");
    r.Set_Info(&*empty);
    EXPECT_EQ(r.Get_RaceNo(), 0);
    EXPECT_TRUE(r.RaceInfo->stRaceName.empty());
}

TEST(zrRaceData, ResultText) {
    zrRaceData r;
    // First and last places are filled, so a shifted or reversed list would show in the text.
    r.ResLoc[0] = 4;
    r.ResTime[0] = 98765;
    r.ResLoc[11] = 11;
    EXPECT_EQ(r.To_String(), "{\"loc\":[4,0,0,0,0,0,0,0,0,0,0,11],\"time\":[98765,0,0,0,0,0,0,0,0,0,0,0]}");
}

TEST(zrRaceData, FindIndexLogsOncePerRecord) {
    zr::test::ErrorLines errors;
    zrRaceData r;
    for (int k = 0; k < 12; ++k) r.HostData[size_t(k)].iHostID = 100 + k;
    // This replaces 107, which is why 105 appears twice in the logged list below.
    r.HostData[7].iHostID = 105;  // a repeated id: the first slot wins
    EXPECT_EQ(r.Find_Index(105, true), 5);
    // A silent miss must not use up the record's single line, since the next miss still has to
    // log.
    EXPECT_EQ(r.Find_Index(1, false), -1);
    EXPECT_TRUE(errors.lines.empty()) << "bDis false stays silent";
    EXPECT_EQ(r.Find_Index(1, true), -1);
    EXPECT_EQ(r.Find_Index(2, true), -1);
    // Only the miss for id 1 is logged; the one for id 2 comes after the record's line has been
    // written.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0],
              "Find_Index CharID=1 error 100, 101, 102, 103, 104, 105, 106, 105, 108, 109, 110, 111");
    // Its own first miss logs again, so the once-only mark belongs to the record and is not
    // shared.
    zrRaceData other;
    EXPECT_EQ(other.Find_Index(1, true), -1);
    EXPECT_EQ(errors.lines.size(), 2u) << "each record logs its own first miss";
}

// Item 0 returns the type untouched, even 5 or -2. With any other item in the table the result
// stays within 0 to 3: 5 with item 1 gives 3, and -1 with item 7 gives 0. Items 9001 to 9006 also
// shift the type, so 1 with 9002 gives 3 and 2 with 9004 gives 1. The largest int with 9003 must
// still give 3, so the shift may not wrap round to a negative number.
TEST(zrRaceData, RunTypeWithTheOtherItem) {
    const struct {
        int type;
        int32_t other;
        int expect;
    } cases[] = {
        {3, 9001, 3},          {0, 9006, 0}, {5, 0, 5},    {5, 1, 3},    {-2, 0, -2}, {1, 9002, 3},
        {1, 9003, 3},          {2, 9004, 1}, {2, 9005, 0}, {3, 9006, 0}, {-1, 7, 0},  {0, 9003, 3},
        {2147483647, 9003, 3},
    };
    for (auto& c : cases)
        EXPECT_EQ(zrRaceData::Ex_RunType(c.type, c.other), c.expect) << c.type << " " << c.other;
}

}  // namespace
