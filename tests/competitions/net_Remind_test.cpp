// Loopback with the local game server's world: the ride reminder sent after
// login is prompted once inside its window on the virtual clock, the confirm
// fetches the race data and the course starts loading with the player's slot;
// a maintenance notice's button logs out.
#include <gtest/gtest.h>

#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "race/zrRaceManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/RacesPart.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;
using zrtools::RacesPart;

class RemindNet : public zr::test::StableNetFixture {};

TEST_F(RemindNet, ReminderPromptsRaceDataAndCourseLoad) {
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* sm = OM->Get_SMatchManager();
    auto* mm = OM->Get_MessageManager();
    // The first login's wait box waits for screens this world does not serve.
    mm->Close_Wait();
    auto* srv = OM->Get_ServerManager();
    ASSERT_TRUE(Run([&] { return sm->Get_RaceInfo(RacesPart::kRideRace) != nullptr; }));
    const int64_t S = sm->Get_RaceInfo(RacesPart::kRideRace)->iStSec;
    EXPECT_EQ(S, World.anchor() + 45);
    EXPECT_TRUE(OM->Get_RemindManager()->Check_Signup(RacesPart::kRideRace));

    // Game time only: the prompt comes from the per-second check.
    ASSERT_TRUE(H->runUntil([&] { return mm->Is_Message2(); }, 60 * 60));
    const int64_t at = srv->Get_Second();
    EXPECT_GT(at, S - 36);
    EXPECT_LT(at, S - 10);
    EXPECT_NE(mm->Get_Text().find("your horse Blue Wind"), std::string::npos) << mm->Get_Text();

    Local.tcp.clearLog();
    mm->Answer_Message2(20301);
    auto req = Local.tcp.waitForType(C::ZRC_MATCH_GET_DATA);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, RacesPart::kRideRace);
    EXPECT_EQ(req->data, 0);
    ASSERT_TRUE(Run([&] { return OM->Get_GUIManager()->Get_Form(C::ZR_FORM_LOADING)->Get_Active(); }));
    EXPECT_EQ(OM->Get_RaceManager()->Get_RaceLoc(), 0);
    EXPECT_EQ(OM->Get_RaceManager()->Get_RaceNo(), RacesPart::kRideRace);
    EXPECT_FALSE(OM->Get_RaceManager()->Get_Viewer());
    // One prompt a reminder, whatever follows.
    EXPECT_EQ(OM->Get_RemindManager()->Get_RList()[0].iRun, 1);
}

TEST_F(RemindNet, MaintenanceButtonLogsOut) {
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* mm = OM->Get_MessageManager();
    bool quit = false;
    OM->QuitHook = [&] { quit = true; };
    ASSERT_TRUE(World.push(C::ZRS_MAINTAIN, 21));
    ASSERT_TRUE(Run([&] { return mm->Is_Message1(); }));
    Local.tcp.clearLog();
    mm->Answer_Message1(20100);
    EXPECT_TRUE(Local.tcp.waitForType(C::ZRC_CHAR_LOGOUT));
    EXPECT_TRUE(quit);
    // One logout: the item read sent after the press is the marker that no second one came.
    OM->Get_SocketManager()->Send(C::ZRC_CHAR_ITEM, 0, 0);
    ASSERT_TRUE(Run([&] { return Local.tcp.countOfType(C::ZRC_CHAR_ITEM) > 0; }));
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_CHAR_LOGOUT), 1u);
}

}  // namespace
