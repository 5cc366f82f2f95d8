// Click routing of the entry component: the click window, exempt ranges, ids
// from widget names, routing by mode and the click sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrSoundManager.h"

namespace {

// Clicks and back keys are sent through the booted entry component, and what they reach is checked
// in order against this journal. The recording managers, the sound recorder and the dropped-click
// tap all append to it, so one list shows both who was asked and what followed. MainClick installs
// the recorders after the boot, and a test then sets the mode, moves the virtual clock and clicks
// by widget name. The journal outlives a single test, so it has to be cleared before each step
// that is compared.
std::vector<std::string> gJournal;

// Stands in for a manager: it notes the id it was offered before deciding, so managers that
// decline a click show up in the journal too.
struct ClickTaker : zrIManager {
    std::string name;
    bool take = false, setSound = false;
    explicit ClickTaker(std::string n) : name(std::move(n)) {}
    bool On_ButtonClick(plat::UiButton*, int32_t iID, bool& bSound) override {
        gJournal.push_back(name + ":" + std::to_string(iID));
        // The flag is raised only together with a taken click; the router then leaves out its own
        // click sound.
        if (take && setSound) bSound = true;
        return take;
    }
    // Takes the back key whatever the take flag says, so one entry names the manager it was routed
    // to.
    bool On_Escape() override {
        gJournal.push_back(name + ":escape");
        return true;
    }
};

// Replaces only the playing of a sound, so the click sound appears in the journal as "sound:2"
// after the manager that took the click.
struct SoundRecorder : zrSoundManager {
    void Play_Sound(int32_t iSound) override { gJournal.push_back("sound:" + std::to_string(iSound)); }
};

class MainClick : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        gJournal.clear();
        // A fatal failure inside Boot_Main returns only from Boot_Main. The wrapper also ends
        // SetUp, so the lines below never use a null om.
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        for (auto [slot, name] :
             std::vector<std::pair<int, const char*>>{{zrObjectManager::SLOT_Start, "start"},
                                                      {zrObjectManager::SLOT_Patch, "patch"},
                                                      {zrObjectManager::SLOT_Create, "create"},
                                                      {zrObjectManager::SLOT_Race, "race"},
                                                      {zrObjectManager::SLOT_GUI, "gui"}}) {
            auto t = std::make_unique<ClickTaker>(name);
            // The raw pointer is taken before ownership moves to the object manager; it is good
            // only while that manager stays in its slot.
            takers[name] = t.get();
            om->Replace_Manager(slot, std::move(t));
        }
        om->Replace_Manager(zrObjectManager::SLOT_Sound, std::make_unique<SoundRecorder>());
        // A click the window drops is reported with the ms until it opens.
        zrObjectManager::Tap.ClickDropped = [](const std::string& name, int iOpensInMs) {
            gJournal.push_back("dropped:" + name + " " + std::to_string(iOpensInMs));
        };
        // Drops whatever the boot and the swapping of managers have recorded.
        gJournal.clear();
        h->advance(1000);  // well past the click window of the component's creation
    }
    void TearDown() override {
        // The tap is static and would otherwise go on reporting into the next test. The base
        // TearDown is called by hand because this override replaces it.
        zrObjectManager::Tap = {};
        MainBootFixture::TearDown();
    }
    std::map<std::string, ClickTaker*> takers;
};

// One click and its expected journal. The names in takes are matched as substrings, so "gui start"
// arms two managers.
struct Step {
    int64_t waitMs;  // virtual time before the click
    int mode;
    const char* name;   // widget name clicked
    const char* takes;  // managers that take it ("" none)
    bool setSound;      // the taker plays its own sound
    std::vector<std::string> expect;
};

// Steps run in order on one clock, so a step's outcome depends on when the earlier clicks were
// accepted.
struct Scenario {
    const char* label;
    std::vector<Step> steps;
};

// The window lasts 400 ms from the last accepted click and a dropped click does not restart it:
// after a click at 0, one at 399 is dropped with 1 ms left and one at 400 goes through. Exempt
// clicks skip the window but do restart it: with 2402 at 0 and 100, an ordinary click at 200 still
// has 300 ms to wait.
TEST_F(MainClick, RoutesByModeWithTheClickWindow) {
    // Names without a usable number reach no manager but restart the window as well. In the modes
    // with several managers the first taker ends the walk, and the click sound follows only a
    // taken click.
    const std::vector<Scenario> scenarios = {
        {"399 ms is dropped, 400 ms since the accepted one is routed",
         {{0, 2, "BU_00100", "gui", false, {"gui:100", "sound:2"}},
          {399, 2, "BU_00100", "gui", false, {"dropped:BU_00100 1"}},
          {1, 2, "BU_00100", "gui", false, {"gui:100", "sound:2"}}}},
        {"exempt range skips the window; an ordinary click after it is dropped",
         {{0, 2, "BU_02402", "gui", false, {"gui:2402", "sound:2"}},
          {100, 2, "BU_02402", "gui", false, {"gui:2402", "sound:2"}},
          {100, 2, "BU_00100", "gui", false, {"dropped:BU_00100 300"}}}},
        {"exempt range edges",
         {{0, 2, "BU_08800", "gui", false, {"gui:8800", "sound:2"}},
          {10, 2, "BU_08999", "gui", false, {"gui:8999", "sound:2"}},
          {10, 2, "BU_09000", "gui", false, {"dropped:BU_09000 390"}},
          {10, 2, "BU_15999", "gui", false, {"gui:15999", "sound:2"}},
          {10, 2, "BU_16000", "gui", false, {"dropped:BU_16000 390"}}}},
        {"WI_ widget id", {{0, 2, "WI_04901", "gui", false, {"gui:4901", "sound:2"}}}},
        {"non-number after BU_ goes nowhere but starts the window",
         {{0, 2, "BU_12x", "gui", false, {}},
          {100, 2, "BU_00100", "gui", false, {"dropped:BU_00100 300"}},
          {400, 2, "BU_abc", "gui", false, {}},
          {400, 2, "LA_00100", "gui", false, {}},
          {400, 2, "BU_00100", "gui", false, {"gui:100", "sound:2"}}}},
        {"mode 3: every click routed to the race, no window",
         {{0, 3, "BU_30401", "race", false, {"race:30401", "sound:2"}},
          {50, 3, "BU_30401", "race", false, {"race:30401", "sound:2"}},
          {50, 3, "BU_30402", "race", false, {"race:30402", "sound:2"}}}},
        {"mode 99 reaches nobody and plays nothing", {{0, 99, "BU_00100", "gui start", false, {}}}},
        {"a handler that sets the sound flag plays no click sound",
         {{0, 2, "BU_00100", "gui", true, {"gui:100"}}}},
        {"mode 0 falls through start, patch, GUI",
         {{0, 0, "BU_00005", "gui", false, {"start:5", "patch:5", "gui:5", "sound:2"}},
          {400, 0, "BU_00005", "patch gui", false, {"start:5", "patch:5", "sound:2"}},
          {400, 0, "BU_00005", "start gui", false, {"start:5", "sound:2"}}}},
        {"mode 1: creation, then GUI",
         {{0, 1, "BU_00401", "gui", false, {"create:401", "gui:401", "sound:2"}}}},
        {"a click nobody takes plays nothing",
         {{0, 0, "BU_00005", "", false, {"start:5", "patch:5", "gui:5"}}}},
    };
    for (const auto& sc : scenarios) {
        SCOPED_TRACE(sc.label);
        // Lets the window left by the previous scenario run out, or the first click here could be
        // dropped.
        h->advance(1000);
        for (size_t i = 0; i < sc.steps.size(); ++i) {
            const Step& s = sc.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (s.waitMs) h->clock().advanceMs(s.waitMs);
            std::string takes = s.takes;
            for (auto& [n, t] : takers) {
                // The substring test works because no manager's name is contained in another's.
                t->take = takes.find(n) != std::string::npos;
                t->setSound = s.setSound;
            }
            om->Set_Mode(s.mode);
            // Cleared after the mode change, so only the click itself is compared.
            gJournal.clear();
            // The window's rest, asked before the click, is what its drop reports.
            const int32_t shut = main->Get_ClickShutMs(s.name);
            main->Route_Click(nullptr, s.name);
            EXPECT_EQ(gJournal, s.expect);
            const bool dropped = !gJournal.empty() && gJournal[0].rfind("dropped:", 0) == 0;
            // Checked in both directions: a routed click, exempt and race clicks included, must
            // have reported no time left.
            EXPECT_EQ(shut > 0, dropped) << shut;
            if (dropped) {
                EXPECT_EQ(gJournal[0], "dropped:" + std::string(s.name) + " " + std::to_string(shut));
            }
        }
    }
}

// With interface clicks at 0 and 450 ms and a race click at 300, the last one passes only if the
// race click did not restart the window; otherwise 250 ms would remain.
TEST_F(MainClick, RaceClicksLeaveTheWindowAlone) {
    om->Set_Mode(2);
    takers["gui"]->take = takers["race"]->take = true;
    main->Route_Click(nullptr, "BU_00100");
    om->Set_Mode(3);
    h->clock().advanceMs(300);
    main->Route_Click(nullptr, "BU_30401");
    om->Set_Mode(2);
    h->clock().advanceMs(150);  // 450 ms after the last accepted interface click
    gJournal.clear();
    main->Route_Click(nullptr, "BU_00100");
    EXPECT_EQ(gJournal, (std::vector<std::string>{"gui:100", "sound:2"}));
}

// The prefix may stand inside the name, and digits count up to the next prefix: "BU_1BU_2" gives
// 1. Zero means no id, also for a number too large for 32 bits. A bad number after BU_ is final,
// so "BU_x WI_5" does not fall back to 5.
TEST(MainClickId, NumberAfterThePrefix) {
    struct Case {
        const char* name;
        int32_t id;
    } cases[] = {
        {"BU_02402", 2402}, {"WI_04901", 4901},  {"BU_abc", 0},   {"BU_12x", 0}, {"LA_00100", 0},
        {"BU_", 0},         {"Row/BU_00007", 7}, {"BU_1BU_2", 1}, {"BU_-5", -5}, {"BU_99999999999", 0},
        {"BU_x WI_5", 0},   {"WI_15201", 15201}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(zrMain::Get_ClickID(c.name), c.id) << c.name;
}

// Both ends of a range belong to it: 2400 and 2499 are exempt, 2399 and 2500 are not. Checking the
// outer neighbours works because no two ranges touch.
TEST(MainClickId, ExemptRangesAndTheirEdges) {
    const int32_t ranges[][2] = {{2400, 2499},   {8800, 8999},   {9100, 9199},  {14000, 14099},
                                 {14200, 14299}, {15000, 15099}, {15900, 15999}};
    for (const auto& r : ranges) {
        EXPECT_FALSE(zrMain::Is_ClickExempt(r[0] - 1)) << r[0] - 1;
        EXPECT_TRUE(zrMain::Is_ClickExempt(r[0])) << r[0];
        EXPECT_TRUE(zrMain::Is_ClickExempt(r[1])) << r[1];
        EXPECT_FALSE(zrMain::Is_ClickExempt(r[1] + 1)) << r[1] + 1;
    }
}

// Modes 0 to 2 have their own receiver, while 3 and the unlisted 99 both go to the race. A running
// load or an open box keeps the key from all of them.
TEST_F(MainClick, BackKeyGoesByModeAndWaitsForLoadsAndBoxes) {
    struct Case {
        int mode;
        bool loading, box;
        const char* expect;  // "" nothing
    } cases[] = {
        {2, false, false, "gui:escape"},
        {1, false, false, "create:escape"},
        {0, false, false, "start:escape"},
        {3, false, false, "race:escape"},
        {99, false, false, "race:escape"},
        {2, true, false, ""},
        {2, false, true, ""},
    };
    for (const auto& c : cases) {
        om->Set_Mode(c.mode);
        // Set in every pass, so the loading case does not block the box case after it.
        om->Get_SceneLoader()->Set_Loading(c.loading);
        if (c.box)
            om->Get_MessageManager()->Show_Message(0, "box", nullptr);
        else {
            // No box, and no wait box of the start road's checks (no server here).
            om->Get_MessageManager()->Click_OK();
            om->Get_MessageManager()->Close_Wait();
        }
        gJournal.clear();
        main->On_Escape();
        std::vector<std::string> want;
        if (*c.expect) want.push_back(c.expect);
        EXPECT_EQ(gJournal, want) << "mode " << c.mode << " loading " << c.loading << " box " << c.box;
    }
}

}  // namespace
