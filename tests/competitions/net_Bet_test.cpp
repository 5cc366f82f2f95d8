// Loopback with the local game server's world: the bet list from the main
// map, a bet race's card in bet mode whose bet button the world's 516 opens,
// win stakes shown before the world's answer, a refusal past the limit that
// brings back the world's stakes, and the bet result after the race.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "competitions/zrBetManager.h"
#include "competitions/zrFormBetInfo.h"
#include "competitions/zrFormBetList.h"
#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/support/ErrorLines.h"
#include "tools/server/BetsPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using F = zrFormBetInfo;
using zrtools::BetsPart;

// Takes the bet result (887) when no form before it did, as the race card will.
struct ResultProbe : zrIFormBase {
    ResultProbe() : zrIFormBase(9991) {}
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t, const std::string* StrJson) override {
        if (usType != C::ZRS_BET_RESULT) return false;
        code = dwDa1;
        text = StrJson ? *StrJson : "";
        got = true;
        return true;
    }
    bool got = false;
    int32_t code = -1;
    std::string text;
};

class BetNet : public zr::test::StableNetFixture {};

TEST_F(BetNet, ListCardStakesRefusalAndResult) {
    auto clock = std::make_shared<std::atomic<int64_t>>(zr::test::kWorldNow);
    World.setClock([clock] { return clock->load(); });
    ASSERT_NO_FATAL_FAILURE(Login());
    zr::test::ErrorLines errors;
    auto* gui = OM->Get_GUIManager();
    auto* msg = OM->Get_MessageManager();
    auto* probe = static_cast<ResultProbe*>(gui->Add_Form(std::make_unique<ResultProbe>()));
    msg->Close_Wait();

    // Main map 1605 -> the bet list with the world's rows.
    bool b = false;
    ASSERT_TRUE(gui->Get_Form(C::ZR_FORM_MAIN_MAP)->On_ButtonClick(nullptr, 1605, b));
    auto* list = dynamic_cast<zrFormBetList*>(gui->Get_Form(C::ZR_FORM_BET_LIST));
    ASSERT_TRUE(Run([&] { return list->Get_Active() && list->Get_List().size() == 5; }))
        << list->Get_List().size() << " rows";
    EXPECT_TRUE(Local.tcp.waitUntil([](const auto& log) {
        bool list = false, mode = false;
        for (const auto& r : log) {
            list |= r.message.type == 871;
            mode |= r.message.type == 8005 && r.message.data == 2100;
        }
        return list && mode;
    }));
    const int32_t race = BetsPart::kBetSignup;
    plat::Node* row = nullptr;
    for (const auto& o : list->Get_List())
        if (o.Get_ID() == race) row = o.Get_Object();
    ASSERT_NE(row, nullptr);

    // The row's details: the card in bet mode, no bets before the field forms.
    ASSERT_TRUE(list->On_ButtonClick(list->Find_Button(13102, row), 13102, b));
    auto* card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
    ASSERT_TRUE(Run([&] { return card->Get_Active() && !card->Find_Label(13309)->getText().empty(); }));
    EXPECT_EQ(card->Get_Mode(), C::ZR_MODE_BET);
    EXPECT_EQ(card->Get_RaceNo(), race);
    EXPECT_FALSE(card->Find_Button(13307)->node()->activeSelf());

    // The world's clock forms the field: its 516 opens the bet button.
    clock->store(zr::test::kWorldNow + 300);
    EXPECT_EQ(World.bets().pushBetClock(), 1);
    auto* betButton = card->Find_Button(13307);
    ASSERT_TRUE(Run([&] { return betButton->node()->activeSelf() && betButton->clickable; }));
    EXPECT_TRUE(OM->Get_SMatchManager()->Get_RaceInfo(race)->bCreateAi);

    // The betting form, opened as the card's bet button does.
    auto* bet = dynamic_cast<F*>(gui->Get_Form(C::ZR_FORM_BET_INFO));
    bet->Set_RaceNo(race);
    card->Play(false, false, true);
    gui->Display(C::ZR_FORM_BET_INFO, true);
    ASSERT_TRUE(Run([&] { return bet->Get_LiCash() == 100000 && !msg->Is_Wait(); }));
    EXPECT_EQ(bet->Find_Label(12900)->getText(), "Bet runner 10");

    // A win stake on runner 1 shows before the answer.
    auto* chars = OM->Get_CharManager();
    const int64_t cash = chars->Get_Cash();
    ASSERT_TRUE(bet->On_ButtonClick(nullptr, 13204 + 1, b));
    EXPECT_EQ(bet->Find_Label(F::Win_Label(1))->iValue, 100);
    EXPECT_EQ(bet->Find_Label(13202)->getText(), "100");
    ASSERT_TRUE(Run([&] { return chars->Get_Cash() == cash - 100 && !msg->Is_Wait(); }))
        << "the world's new total";
    auto sent = Local.tcp.waitForType(876);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->da1, race);
    EXPECT_EQ(sent->payload, "{\"cash\":100,\"x\":1}");
    EXPECT_EQ(World.bets().betTotal(race), 100);

    // Stakes made elsewhere: the world refuses the next one with 224.
    World.bets().betStake(race, 0, 99950);
    ASSERT_TRUE(bet->On_ButtonClick(nullptr, 13204 + 2, b));
    EXPECT_EQ(bet->Find_Label(F::Win_Label(2))->iValue, 100);
    ASSERT_TRUE(Run([&] { return bet->Find_Label(F::Win_Label(0))->iValue == 99950 && !msg->Is_Wait(); }));
    EXPECT_TRUE(errors.has("Win CharID=")) << "the refusal is logged";
    EXPECT_EQ(bet->Find_Label(F::Win_Label(2))->iValue, 0) << "the world's stakes again";
    EXPECT_EQ(bet->Find_Label(F::Win_Label(1))->iValue, 100);
    EXPECT_EQ(bet->Get_SCash(), 100050);
    std::string limit = msg->Get_Message(224);
    limit.replace(limit.find("{0}"), 3, "100000");
    EXPECT_EQ(msg->Get_Text(), limit);

    // After the race: 886 -> 887 -> the bet result with the payout lines.
    clock->store(zr::test::kWorldNow + 1700);
    zrFormSteps::Send(C::ZRC_BET_RESULT, race, 0);
    auto* result = gui->Get_Form(C::ZR_FORM_MATCH_BET_RESULT);
    ASSERT_TRUE(Run([&] { return probe->got || result->Get_Active(); }));
    if (probe->got) {
        ASSERT_EQ(probe->code, 0);
        zrRaceData d;
        d.RaceInfo->iRaceNo = race;
        d.Set_Data(&probe->text, "Match bet Result");
        OM->Get_SMatchManager()->Set_RaceResult(d);
        gui->Display(C::ZR_FORM_MATCH_BET_RESULT, true);
        result->Set_Data(probe->text);
    }
    ASSERT_TRUE(Run([&] { return result->Get_Active(); }));
    auto text = [&](int id) { return result->Find_Label(id)->getText(); };
    EXPECT_EQ(text(13001), "2") << "runner 1 won";
    EXPECT_EQ(text(13002), "[ffff00]2[-] x [ff0000]100[-]");
    EXPECT_EQ(text(13006), "[ffff00]9[-] x [ff0000]0[-]");
    EXPECT_EQ(text(13003), zrConvert::Get_NumStr(100050));
    EXPECT_EQ(text(13007), "200");
    EXPECT_EQ(text(13011), "Bet runner 11");
}

}  // namespace
