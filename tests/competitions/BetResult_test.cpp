// The bet result: places with times and the own-runner mark, the payout
// lines and totals in their colours, and the result updates it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/zrFormMatchBetResult.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using R = zrFormMatchBetResult;

// Store puts a race result into the match manager, and the form picks it up when it is shown. The
// payout comes separately through Set_Data, and later result messages may replace the places while
// the form is open. The result is dropped on closing, so a test that wants another one stores it
// before showing the form again.
class BetResultTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Result = dynamic_cast<R*>(Form(C::ZR_FORM_MATCH_BET_RESULT));
        ASSERT_NE(Result, nullptr);
        // The own runner is the one whose host has this character id; Store gives 501 to the slot
        // it is asked to mark.
        OM->Get_CharManager()->Get_PData()->iCharID = 501;
    }
    // A race of 6 finishers: places run slots 4, 2, 0, 1, 3, 5; host ids 9000 + slot but own_slot's.
    void Store(int own_slot, int race = 61) {
        // All 12 slots get a host and a horse although 6 finish, so a later result can name a slot
        // such as 7 and still find its horse. With own_slot -1 no id matches and there is no own
        // runner.
        std::string hosts = "[", horses = "[";
        for (int s = 0; s < 12; ++s) {
            const int id = s == own_slot ? 501 : 9000 + s;
            hosts += std::string(s ? "," : "") + "{\"char_id\":" + std::to_string(id) + ",\"name\":\"O" +
                     std::to_string(s) + "\"}";
            horses += std::string(s ? "," : "") + "{\"horse_name\":\"H" + std::to_string(s) +
                      "\",\"run_type\":" + std::to_string(s % 4) + "}";
        }
        const std::string text =
            "{\"type\":1,\"res_loc\":[4,2,0,1,3,5],\"res_time\":[83456,84000,85010,86000,"
            "87000,88000],\"r_host\":" +
            hosts + "],\"r_horse\":" + horses + "]}";
        zrRaceData d;
        // The text has no race number, so it is set by hand; the form uses it to tell its own
        // race's updates from others.
        d.RaceInfo->iRaceNo = race;
        d.Set_Data(&text, "test");
        OM->Get_SMatchManager()->Set_RaceResult(d);
    }
    bool Has_Error(const std::string& part) const {
        for (const auto& e : Errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Text(int id) { return Label(C::ZR_FORM_MATCH_BET_RESULT, id); }
    bool Sprite_On(int id) { return Shown(Result, "sprite", id); }
    R* Result = nullptr;
};

TEST(BetResultText, TimesAndPayoutLines) {
    // 83456 ms is 1 min 23 s and 456 ms. The last pair is hundredths, cut off rather than rounded:
    // 45, not 46. Below 10 ms it stays 00.
    EXPECT_EQ(R::Time_Text(83456), "01:23:45");
    EXPECT_EQ(R::Time_Text(5), "00:00:00");
    // Amounts in thousands are shortened with K and smaller ones written out. The odds keep one
    // decimal unless it is zero, so 3.04 becomes 3.
    EXPECT_EQ(R::Payout_Line(2.5, 3000), "[ffff00]2.5[-] x [ff0000]3K[-]");
    EXPECT_EQ(R::Payout_Line(12, 500), "[ffff00]12[-] x [ff0000]500[-]");
    EXPECT_EQ(R::Payout_Line(3.04, 0), "[ffff00]3[-] x [ff0000]0[-]");
}

TEST_F(BetResultTest, PlacesWithTheOwnRunnerMarked) {
    Store(2);
    Show(C::ZR_FORM_MATCH_BET_RESULT, true);
    EXPECT_EQ(Take(), V{"send 8005/61/13000"});
    const int slots[] = {4, 2, 0, 1, 3, 5};
    for (int p = 0; p < 6; ++p) {
        EXPECT_TRUE(Sprite_On(13011 + p)) << p;
        // The number shown is the slot plus one: first place went to slot 4 and shows num_5.
        EXPECT_EQ(Result->Find_Sprite(13011 + p)->sprite, "num_" + std::to_string(slots[p] + 1));
        // The run type is the slot modulo 4, so slots 4 and 0 both give CO_0026 and slot 2 gives
        // CO_0028.
        EXPECT_EQ(Result->Find_Sprite(13031 + p)->sprite, "CO_00" + std::to_string(26 + slots[p] % 4));
        // Labels come three to a place, horse, owner and time, so their ids step by 3, while the
        // sprite ids step by 1. The two number ranges overlap, but labels and sprites are looked
        // up separately.
        EXPECT_EQ(Text(13011 + 3 * p), "H" + std::to_string(slots[p]));
        EXPECT_EQ(Text(13012 + 3 * p), "O" + std::to_string(slots[p]));
        // Slot 2 is the own runner and finished second, so the mark belongs to index 1.
        EXPECT_EQ(Sprite_On(13021 + p), p == 1) << "own mark at place " << p;
    }
    EXPECT_EQ(Text(13013), "01:23:45");
    // The form has eight places and this race six finishers; the last two must be blank.
    for (int p = 6; p < 8; ++p) {
        EXPECT_FALSE(Sprite_On(13011 + p));
        EXPECT_FALSE(Sprite_On(13031 + p));
        EXPECT_EQ(Text(13011 + 3 * p), "");
    }
    EXPECT_EQ(Text(13003), "0");
    EXPECT_FALSE(Sprite_On(13001)) << "no payout before Set_Data";

    Show(C::ZR_FORM_MATCH_BET_RESULT, false);
    Store(-1);
    Show(C::ZR_FORM_MATCH_BET_RESULT, true);
    for (int p = 0; p < 8; ++p) EXPECT_FALSE(Sprite_On(13021 + p)) << "no own runner, no mark";
}

TEST_F(BetResultTest, PayoutBlockInTheRunnersColours) {
    Store(-1);
    Show(C::ZR_FORM_MATCH_BET_RESULT, true);
    // r_sum arrives as a quoted string and b_sum as a number; both are read, giving 13.5K and 12K.
    Result->Set_Data(
        "{\"w_per\":2.5,\"win\":3000,\"q_per\":12,\"qin\":500,\"b_sum\":12000,\"r_sum\":\"13500\"}");
    EXPECT_EQ(Text(13002), "[ffff00]2.5[-] x [ff0000]3K[-]");
    EXPECT_EQ(Text(13006), "[ffff00]12[-] x [ff0000]500[-]");
    EXPECT_EQ(Text(13003), "12K");
    EXPECT_EQ(Text(13007), "13.5K");
    // The runners are named by slot plus one: the winner, slot 4, is 5 and the second, slot 2, is
    // 3.
    EXPECT_EQ(Text(13001), "5");
    EXPECT_EQ(Text(13004), "5");
    EXPECT_EQ(Text(13005), "3");
    // The colour table is indexed by the slot, 4, not by the displayed number 5.
    EXPECT_EQ(Result->Find_Sprite(13001)->dwColour, R::COLOURS[4]);
    EXPECT_EQ(Result->Find_Sprite(13002)->dwColour, 0x6c00d1ffu);
    EXPECT_EQ(Result->Find_Sprite(13003)->dwColour, 0x00a8bcffu);
    for (int id : {13001, 13002, 13004, 13005}) EXPECT_TRUE(Sprite_On(id)) << id;

    // The text breaks off after the first key: an error is logged and the earlier labels stay.
    Result->Set_Data("{\"w_per\":");
    EXPECT_TRUE(Has_Error("MatchBetResult Set_Data error"));
    EXPECT_EQ(Text(13003), "12K") << "a text that does not parse changes nothing";
}

TEST_F(BetResultTest, ResultUpdatesOfItsOwnRaceOnly) {
    Store(-1, 61);
    Show(C::ZR_FORM_MATCH_BET_RESULT, true);
    // This update brings places and times without hosts or horses, so the name H7 has to come from
    // the roster stored before.
    const std::string later = "{\"res_loc\":[7,4],\"res_time\":[70000,71000]}";
    // Recv reports the message as taken even though it concerns race 62 and the form shows 61.
    EXPECT_TRUE(Recv(C::ZRS_RACE_RESULT_EX, 62, later));
    EXPECT_EQ(Text(13011), "H4") << "another race changes nothing";
    EXPECT_TRUE(Recv(C::ZRS_RACE_RESULT_EX, 61, later));
    EXPECT_EQ(Text(13011), "H7");
    EXPECT_EQ(Text(13013), "01:10:00");
    Show(C::ZR_FORM_MATCH_BET_RESULT, false);
    EXPECT_EQ(Result->Get_Result(), nullptr) << "dropped when it closes";
}

}  // namespace
