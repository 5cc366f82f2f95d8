// The first login into the interface against the local game server's world:
// wait box 19 shows once the interface opens and closes on the event list, and
// the main map opens, whether the race list reply (502) is dispatched while
// the interface scene loads (mode 99) or after the map has opened, and whatever
// order the login's whole answer arrives in at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSocketManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/support/Eventually.h"
#include "tools/server/RacesPart.h"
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
        const std::string list = plat::dumpJson(plat::Json{{"s_race", World.races().races(0)}});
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
        EXPECT_EQ(sm->Get_List().size(), World.races().races(0).size());
        OM->Get_SceneLoader()->StepHook = nullptr;
    }
}

// The server holds its whole answer to the login, the race list the client
// asks for next included, and sends it as one batch, so the client takes it
// all in one frame before any game time passes and long before the delayed
// interface load; the table moves the race list (and the creation state)
// about in that batch, and puts the event list in it too. Whatever the order,
// the main map opens and box 19 shows and closes (or, with the event list it
// waits for already in, never opens); a reminded race due at once puts its
// prompt over the map.
TEST_F(FirstLogin, TheWholeLoginAnswerAtOnceNeverStrandsThePlayer) {
    using Msgs = std::vector<zrtools::Message>;
    auto at = [](Msgs& v, uint16_t type) {
        return std::find_if(v.begin(), v.end(), [&](const zrtools::Message& m) { return m.type == type; });
    };
    struct Order {
        const char* name;
        std::function<void(Msgs&, zrtools::Message)> place;  // puts the race list into the answer
        bool bRemind;                                        // the reminded race starts in 20 s
        int iEvents = -1;  // the event list in the answer too: at this index (-1: not; 99: last)
    };
    const std::vector<Order> orders = {
        {"race list last", [](Msgs& v, zrtools::Message r) { v.push_back(std::move(r)); }, false},
        {"race list first", [](Msgs& v, zrtools::Message r) { v.insert(v.begin(), std::move(r)); }, false},
        {"race list before the creation state",
         [&](Msgs& v, zrtools::Message r) { v.insert(at(v, C::ZRS_CHAR_CREATE_STATE), std::move(r)); },
         false},
        {"race list after the creation state",
         [&](Msgs& v, zrtools::Message r) { v.insert(at(v, C::ZRS_CHAR_CREATE_STATE) + 1, std::move(r)); },
         false},
        {"creation state last, after the race list",
         [&](Msgs& v, zrtools::Message r) {
             auto cs = at(v, C::ZRS_CHAR_CREATE_STATE);
             zrtools::Message st = *cs;
             v.erase(cs);
             v.push_back(std::move(r));
             v.push_back(std::move(st));
         },
         false},
        {"race list last, reminded race due", [](Msgs& v, zrtools::Message r) { v.push_back(std::move(r)); },
         true},
        {"race list first, reminded race due",
         [](Msgs& v, zrtools::Message r) { v.insert(v.begin(), std::move(r)); }, true},
        // The event list box 19 waits for is already in before the box opens.
        {"event list last", [](Msgs& v, zrtools::Message r) { v.push_back(std::move(r)); }, false, 99},
        {"event list first", [](Msgs& v, zrtools::Message r) { v.push_back(std::move(r)); }, false, 0},
        {"event list first, reminded race due",
         [](Msgs& v, zrtools::Message r) { v.insert(v.begin(), std::move(r)); }, true, 0},
    };
    bool bFirst = true;
    for (const Order& o : orders) {
        SCOPED_TRACE(o.name);
        if (!bFirst) {
            TearDown();
            SetUp();
        }
        bFirst = false;
        if (o.bRemind) {
            ASSERT_TRUE(World.setSettings(R"({"race_lead":20})"));
        }
        const zrtools::Message list{
            .type = C::ZRS_RACE_LIST,
            .da1 = 0,
            .payload = plat::dumpJson(plat::Json{{"s_race", World.races().races(0)}})};
        auto login = Local.tcp.handler(C::ZRC_CHAR_LOGIN);
        ASSERT_TRUE(login);
        auto events = Local.tcp.handler(C::ZRC_EVENT_LIST);
        ASSERT_TRUE(events);
        const Msgs eventList = events({.type = C::ZRC_EVENT_LIST}, 1).messages;
        ASSERT_EQ(eventList.size(), 1u);
        Local.tcp.onMessage(C::ZRC_CHAR_LOGIN, [&, login](const zrtools::Message& m, int conn) {
            zrtools::Reply r = login(m, conn);
            o.place(r.messages, list);
            if (o.iEvents >= 0)
                r.messages.insert(r.messages.begin() + std::min<size_t>(size_t(o.iEvents), r.messages.size()),
                                  eventList[0]);
            r.batch = true;
            return r;
        });
        // Already in the batch: the client's own asks are not answered again.
        Local.tcp.onMessage(C::ZRC_RACE_LIST, zrtools::Reply{});
        if (o.iEvents >= 0) Local.tcp.onMessage(C::ZRC_EVENT_LIST, zrtools::Reply{});
        auto* mm = OM->Get_MessageManager();
        bool bWait19 = false;
        OM->Get_SceneLoader()->StepHook = [&](const std::string& st) {
            if (st == "wait 19") bWait19 = true;
        };
        Profile.Set_DeviceKey("DK1");
        Parts = zrLoginSetup::Install(*OM, &Profile, "127.0.0.1", Local.tcp.port());
        zrMain::Get_Instance()->Login();
        // The batch is in and dispatched in frames that move no game time.
        ASSERT_TRUE(H->settle([&] { return !OM->Get_SMatchManager()->Get_List().empty(); }));
        EXPECT_NE(OM->Get_Mode(), 2) << "the interface is still to load";
        // Box 19 waits for the event list; with the list already in it stays shut.
        const bool bBox = o.iEvents < 0;
        EXPECT_TRUE(Run([&] { return Map_Shows() && bWait19 == bBox && !mm->Is_Wait(); }, 5))
            << "mode " << OM->Get_Mode() << " wait " << mm->Is_Wait() << " map " << Map_Shows() << " wait 19 "
            << bWait19;
        if (o.bRemind) {
            EXPECT_TRUE(Run([&] { return mm->Is_Message2(); }, 5)) << "the reminder's prompt";
            EXPECT_TRUE(Map_Shows());
            EXPECT_FALSE(mm->Is_Wait());
        }
        EXPECT_EQ(OM->Get_SMatchManager()->Get_List().size(), World.races().races(0).size());
        OM->Get_SceneLoader()->StepHook = nullptr;
    }
}

}  // namespace
