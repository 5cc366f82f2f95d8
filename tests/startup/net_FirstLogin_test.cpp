// The first login into the interface against the local game server's world:
// wait box 19 shows once the interface opens and closes on the event list, and
// the main map opens, whether the race list reply (502) is dispatched while
// the interface scene loads (mode 99) or after the map has opened.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSocketManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/support/Eventually.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;

class FirstLogin : public zr::test::StableNetFixture {
protected:
    bool Map_Shows() {
        auto* f = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIN_MAP);
        return OM->Get_Mode() == 2 && f && f->Get_Active();
    }
};

TEST_F(FirstLogin, WaitBoxClosesAndTheMapOpensWhicheverWayTheRaceListFalls) {
    for (const bool bDuringLoad : {true, false}) {
        SCOPED_TRACE(bDuringLoad ? "502 while the interface loads" : "502 after the map opened");
        if (!bDuringLoad) {
            TearDown();
            SetUp();
        }
        // The race list is answered by the test, at the moment it chooses.
        std::atomic<int> asked{0};
        Local.tcp.onMessage(C::ZRC_RACE_LIST, [&](const zrtools::Message&, int) {
            ++asked;
            return zrtools::Reply{};
        });
        auto* sm = OM->Get_SMatchManager();
        auto* mm = OM->Get_MessageManager();
        const std::string list = plat::dumpJson(plat::Json{{"s_race", World.races(0)}});
        auto deliver = [&] {
            Local.tcp.send({.type = C::ZRS_RACE_LIST, .da1 = 0, .payload = list});
            // The main thread's dispatch step, at this point of the road.
            EXPECT_TRUE(plat::test::Eventually([&] {
                OM->Get_SocketManager()->Receive();
                return !sm->Get_List().empty();
            }));
        };
        int iModeAt502 = -1;
        bool bWait19 = false;
        OM->Get_SceneLoader()->StepHook = [&](const std::string& st) {
            if (st == "wait 19") bWait19 = true;  // the box was asked for
            if (bDuringLoad && st == "scene Interface" && iModeAt502 < 0) {
                ASSERT_TRUE(plat::test::Eventually([&] { return asked > 0; }));
                iModeAt502 = OM->Get_Mode();
                deliver();
            }
        };
        Profile.Set_DeviceKey("DK1");
        Parts = zrLoginSetup::Install(*OM, &Profile, "127.0.0.1", Local.tcp.port());
        zrMain::Get_Instance()->Login();
        ASSERT_TRUE(Run([&] { return Map_Shows() && bWait19 && !mm->Is_Wait(); }, 5))
            << "mode " << OM->Get_Mode() << " wait " << mm->Is_Wait() << " map " << Map_Shows() << " wait 19 "
            << bWait19;
        if (bDuringLoad) {
            EXPECT_EQ(iModeAt502, 99);
        } else {
            ASSERT_TRUE(H->settle([&] { return asked > 0; }));
            iModeAt502 = OM->Get_Mode();
            deliver();
            EXPECT_EQ(iModeAt502, 2);
            EXPECT_TRUE(Map_Shows());
            EXPECT_FALSE(mm->Is_Wait());
        }
        EXPECT_EQ(sm->Get_List().size(), World.races(0).size());
        OM->Get_SceneLoader()->StepHook = nullptr;
    }
}

}  // namespace
