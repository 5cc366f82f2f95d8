// Loopback with the local game server's world: the card asks for a race's
// runners (505) and the world's 506s fill the rows, the player's own runner
// shutting the sign-up button and the world's field count reaching the header.
#include <gtest/gtest.h>

#include <string>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/RacesPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zrtools::RacesPart;

class MatchInfoNet : public zr::test::StableNetFixture {};

TEST_F(MatchInfoNet, RunnersOfTheWorldFillTheRows) {
    ASSERT_NO_FATAL_FAILURE(Login());
    OM->Get_MessageManager()->Close_Wait();
    auto* sm = OM->Get_SMatchManager();
    const int32_t race = RacesPart::kRideRace;
    ASSERT_TRUE(Run([&] { return sm->Get_RaceInfo(race) != nullptr; }));
    auto* gui = OM->Get_GUIManager();
    auto* card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
    ASSERT_NE(card, nullptr);

    // What the regular race list does to open the card: the mode is the level the menu chose
    // (0, the card's own), since a code 13 here would make the list ask for level 0 again.
    zrFormSteps::Send(C::ZRC_MATCH_INFO, race, 0);
    gui->On_Action(C::ZRA_RF_RACE_NO, race, nullptr);
    gui->Display(C::ZR_FORM_MATCH_INFO, true);

    auto text = [&](int id, plat::Node* row = nullptr) {
        auto* l = card->Find_Label(id, row);
        return l ? l->getText() : std::string("<none>");
    };
    ASSERT_TRUE(Run([&] { return !text(13311).empty(); })) << "the sixth runner arrived";
    EXPECT_EQ(card->Get_RaceNo(), race);
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_EQ(text(13306 + slot), "Runner " + std::to_string(race % 100 * 10 + slot));
    EXPECT_EQ(text(13306 + 6), "");
    plat::Node* row4 = card->Get_List()[4].Get_Object();
    EXPECT_EQ(text(13318, row4), "[ff0000]5[-]") << "an owner of level 100 is red";
    EXPECT_EQ(text(13326, card->Get_List()[2].Get_Object()), "Owner 2");
    EXPECT_EQ(sm->Get_RaceInfo(race)->iSignUp, 6);
    EXPECT_EQ(text(13305).substr(8, 3), "06/");
    auto* signup = card->Find_Button(13302);
    ASSERT_NE(signup, nullptr);
    EXPECT_FALSE(signup->clickable) << "the player's own runner is in the race";
}

}  // namespace
