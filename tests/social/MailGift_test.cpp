// What the mail gift page and the invitation page serve for the rest of the
// client: result mails that become the result shown and open its form, the
// inventory asked again after claimed items, and the reward holds that open
// the item card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/zrSMatchManager.h"
#include "core/Common.h"
#include "core/zrSetting.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormMailGift.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

using C = Common;
using V = std::vector<std::string>;

class MailGiftTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Gift = static_cast<zrFormMailGift*>(GUI->Get_Form(C::ZR_FORM_MAIL_GIFT));
        Clump = static_cast<zrFormFriendClump*>(GUI->Get_Form(C::ZR_FORM_FRIEND_CLUMP));
        ASSERT_NE(Gift, nullptr);
        ASSERT_NE(Clump, nullptr);
    }
    const zrRaceData& Result() { return OM->Get_SMatchManager()->Get_RaceResult(); }
    bool Active(int32_t id) { return GUI->Get_Form(id)->Get_Active(); }
    // Sends and refresh codes so far, the background's code left out.
    V Record() {
        V out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0 || (e.rfind("rf ", 0) == 0 && e.rfind("rf 4/", 0) != 0))
                out.push_back(e);
        return out;
    }
    zrFormMailGift* Gift = nullptr;
    zrFormFriendClump* Clump = nullptr;
};

TEST_F(MailGiftTest, ResultMailsBecomeTheResultShownAndOpenItsForm) {
    const std::string race =
        R"({"type":3,"rec_time":65000,"res_loc":[2,0,1],"res_time":[61000,62000,63000]})";
    const struct {
        uint16_t type;
        int32_t form;
        bool clServer;
    } cases[] = {
        {C::ZRS_MATCH_RESULT_MAIL, C::ZR_FORM_MATCH_RESULT, false},
        {C::ZRS_CL_RACE_RESULT_MAIL, C::ZR_FORM_MATCH_RESULT, true},
        {C::ZRS_BET_RESULT_MAIL, C::ZR_FORM_MATCH_BET_RESULT, false},
    };
    for (auto& c : cases) {
        OM->Get_SMatchManager()->Set_RaceResult(zrRaceData());
        OM->Get_MessageManager()->Show_Wait(103);
        ASSERT_TRUE(Recv(c.type, 0, race));
        EXPECT_FALSE(OM->Get_MessageManager()->Is_Wait());
        EXPECT_EQ(Result().RaceInfo->iType, 3) << c.type;
        EXPECT_EQ(Result().ResLoc[0], 2) << c.type;
        EXPECT_EQ(Result().RaceInfo->bClServer, c.clServer) << c.type;
        H().advance(300);
        EXPECT_TRUE(Active(c.form)) << c.type;
        Show(c.form, false);
    }
    // A refusal shows its message and keeps the result it had.
    ASSERT_TRUE(Recv(C::ZRS_MATCH_RESULT_MAIL, 5, race.substr(0, 10)));
    EXPECT_TRUE(OM->Get_MessageManager()->Is_Message1());
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), zrFormSteps::Message(5));
    EXPECT_EQ(Result().RaceInfo->iType, 3);
    H().advance(300);
    EXPECT_FALSE(Active(C::ZR_FORM_MATCH_RESULT));
}

TEST_F(MailGiftTest, ClosingAfterClaimedItemsAsksTheInventoryOnce) {
    for (bool items : {false, true}) {
        Show(C::ZR_FORM_MAIL_GIFT, true);
        Gift->Set_RecvItem(items);
        Take();
        Show(C::ZR_FORM_MAIL_GIFT, false);
        EXPECT_EQ(Record(), items ? (V{"send 7/0/0", "rf 74/0"}) : V{}) << items;
        EXPECT_FALSE(Gift->Get_RecvItem());
    }
}

TEST_F(MailGiftTest, HoldingARewardOpensTheItemCardOfItsItem) {
    OM->Get_Setting()->iClItem = 9001;
    const std::string tiers =
        R"({"inv":[{"inv_num":5,"item_no":1001,"cnt":1},{"inv_num":10,"item_no":6002,"cnt":2}]})";
    ASSERT_TRUE(Recv(C::ZRS_INVITE_DATA, 0, &tiers, 12));
    EXPECT_EQ(Clump->Get_NumCode(), 12);
    Take();
    const struct {
        int32_t id;
        V want;
    } cases[] = {{6111, {"rf 12/9001"}}, {6112, {"rf 12/1001"}}, {6113, {"rf 12/6002"}}, {6114, {}}};
    for (auto& c : cases) {
        EXPECT_TRUE(Clump->On_ButtonHold(nullptr, c.id));
        EXPECT_EQ(Record(), c.want) << c.id;
        H().advance(300);
        EXPECT_EQ(Active(C::ZR_FORM_ITEM_SET), !c.want.empty()) << c.id;
        Show(C::ZR_FORM_ITEM_SET, false);
    }
    EXPECT_FALSE(Clump->On_ButtonHold(nullptr, 6115));
    // Tiers that do not parse keep the ones there were.
    const std::string broken = "{\"inv\":";
    Recv(C::ZRS_INVITE_DATA, 0, &broken, 3);
    EXPECT_EQ(Clump->Hold_Item(6113), 6002);
}

}  // namespace
