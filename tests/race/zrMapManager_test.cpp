// The race map manager: quality mode, course builder, runner copies and
// jockey sets, the race forms of each role, the start of the runners.
#include "race/zrMapManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrProfile.h"
#include "platform/engine/Engine.h"
#include "race/zrCameraManager.h"
#include "race/zrModelSet.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceSite.h"
#include "tests/core/MainBootFixture.h"
#include "tests/race/RaceListener.h"
#include "tests/support/ErrorLines.h"
#include "ui/zrIFormBase.h"

namespace {

// Smaller than the controller's scene: no gate, camera or jockey animators, because these tests
// look only at which nodes are copied, kept and shown.
const char* kRunner =
    "node Runner tag=ModelSet pos=2,0,10\n"
    "  node horse\n"
    "  node pos_number active=false\n"
    "    +animator\n"
    "  node jockey_set_male_low active=false\n"
    "  node jockey_set_male_mid active=false\n"
    "  node jockey_set_female_low active=false\n"
    "  node jockey_set_female_mid active=false\n";

using Listener = zr::test::RaceListener;

// Builds no scene in SetUp. A test that needs runners builds kRunner itself, and the others use
// the case without a template.
class MapManager : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        race = om->Get_RaceManager();
    }
    // bServer is the opposite of the flag stored in the race data, so the default is a client
    // race.
    std::shared_ptr<zrRaceData> Make_Race(int16_t iRunners, bool bServer = false) {
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 8;
        r->RaceInfo->iSignMax = iRunners;
        r->RaceInfo->bClServer = !bServer;
        r->RaceInfo->iMapNo = 2;
        race->Set_RaceData(r);
        return r;
    }
    // Changes a copy of the current device and sets it back, so its other properties stay as they
    // were. It must come before Create_Model for the mode to follow it.
    void Set_Memory(int s, int g) {
        auto d = h->engine().device();
        d.systemMemoryMB = s;
        d.graphicsMemoryMB = g;
        h->engine().setDevice(d);
    }
    // The runner objects of the scene, in slot order.
    std::vector<plat::Node*> Runners(zrMapManager& m) {
        std::vector<plat::Node*> out;
        for (size_t k = 0; k < m.Get_ModelSetCount(); ++k)
            out.push_back(m.Get_ModelSet(int32_t(k))->Get_Owner().get());
        return out;
    }
    static bool Has(plat::Node* n, const char* child) { return n->findChild(child) != nullptr; }
    static bool Shown(plat::Node* n, const char* child) {
        // A missing child counts as not shown; use Has to tell removed from hidden.
        auto* c = n->findChild(child);
        return c && c->activeSelf();
    }
    zr::test::ErrorLines errors;
    zrRaceManager* race = nullptr;
};

TEST(MapManagerQuality, ModeByMemory) {
    struct Case {
        int s, g, mode;
    };
    // 1000 + 24 gives mode 1 and 1000 + 23 mode 0, so the lower step lies at a sum of 1,024. The
    // upper step is not a sum: 1536 with no graphics memory gives 2, while 1535 + 512 stays at 1.
    for (auto c : {Case{1000, 24, 1}, Case{1536, 0, 2}, Case{900, 100, 0}, Case{1535, 512, 1},
                   Case{1000, 23, 0}, Case{3072, 512, 2}})
        EXPECT_EQ(zrMapManager::Cal_QMode(c.s, c.g), c.mode) << c.s << "+" << c.g;
}

TEST_F(MapManager, FormsInEventOrderForEachRole) {
    using V = std::vector<int32_t>;
    struct Case {
        bool bViewer;
        bool bFPS;
        V ids;
    };
    // The order of the ids is part of the check. A spectator gets a shorter list, and the FPS
    // form, when switched on, comes first.
    const Case cases[] = {
        {false, false, {30100, 30800, 30200, 31100, 30400, 30500, 30600, 30700, 30900}},
        {true, false, {30000, 31000, 30600, 30700, 30900}},
        {true, true, {Common::ZR_FORM_FPS, 30000, 31000, 30600, 30700, 30900}},
    };
    for (const auto& c : cases) {
        // Role and profile are set before Create_Interface, which picks the forms from them.
        race->Set_Viewer(c.bViewer);
        om->Get_Profile()->Set_FPS(c.bFPS);
        zrMapManager m;
        m.Create_Interface();
        V ids;
        for (auto* f : m.Get_FormList()) ids.push_back(f->Get_FormID());
        EXPECT_EQ(ids, c.ids) << "viewer " << c.bViewer << " fps " << c.bFPS;
    }
}

TEST_F(MapManager, BuilderByMapNumber) {
    for (int32_t map : {0, 1, 2, 3, 4, 9}) {
        zrMapManager m;
        m.Create_Model(map);
        const bool first = dynamic_cast<zrRaceShaTin*>(m.Get_RaceSite()) != nullptr;
        const bool second = dynamic_cast<zrRaceNakayama*>(m.Get_RaceSite()) != nullptr;
        // Maps 1 to 3 get the first builder and the other numbers tried, 0 included, the second.
        // The inequality below also catches a missing builder, as both casts would then be false.
        EXPECT_EQ(first, map >= 1 && map <= 3) << map;
        EXPECT_NE(first, second) << map;
    }
    EXPECT_TRUE(errors.has("Find ModelSet == null")) << "no runner template in this scene";
}

TEST_F(MapManager, RunnersAlongDepthWithTheirJockeySets) {
    h->build(kRunner);
    auto r = Make_Race(8);
    // Slots 2 and 3 become female. Slot 3 is also the player's, so the test sees a female set in
    // low and in mid detail.
    r->HostData[2].Texture.iSex = 1;
    r->HostData[3].Texture.iSex = 1;
    race->Set_RaceLoc(3);
    Set_Memory(1000, 24);  // mode 1: mid detail for the player's runner only
    zrMapManager m;
    m.Create_Model(1);
    EXPECT_EQ(m.Get_QMode(), 1);
    auto run = Runners(m);
    ASSERT_EQ(run.size(), 8u);
    for (size_t k = 0; k < run.size(); ++k) {
        SCOPED_TRACE(k);
        // The template stands at z = 10 and each slot moves one unit further, so runner 3 is at 13
        // while x stays 2.
        EXPECT_FLOAT_EQ(run[k]->localPosition().z, 10.0f + float(k));
        EXPECT_FLOAT_EQ(run[k]->localPosition().x, 2.0f);
        EXPECT_EQ(m.Get_ModelSet(int32_t(k))->Get_Number(), int32_t(k) + 1);
        EXPECT_EQ(Shown(run[k], "pos_number"), k == 3);
        const bool female = k == 2 || k == 3;
        const bool low = k != 3;
        EXPECT_EQ(m.Get_ModelSet(int32_t(k))->Get_Low(), low);
        // Slot 0 keeps jockey_set_male_low, slot 2 jockey_set_female_low and slot 3
        // jockey_set_female_mid. The other three sets must be gone from the copy, not just hidden,
        // and the kept one switched on, since the template has it inactive.
        const std::string keep =
            std::string("jockey_set_") + (female ? "female" : "male") + (low ? "_low" : "_mid");
        for (const char* set :
             {"jockey_set_male_low", "jockey_set_male_mid", "jockey_set_female_low", "jockey_set_female_mid"})
            EXPECT_EQ(Has(run[k], set), keep == set) << set;
        EXPECT_TRUE(Shown(run[k], keep.c_str()));
    }
    // The slot just past the end and a negative one give null, so callers can test the result
    // instead of the index.
    EXPECT_EQ(m.Get_ModelSet(8), nullptr);
    EXPECT_EQ(m.Get_ModelSet(-1), nullptr);

    m.Hide_PosNumber();
    EXPECT_FALSE(Shown(run[3], "pos_number"));
}

TEST_F(MapManager, QualityModesForAllRunners) {
    struct Case {
        int s, g;
        bool low;
    };
    // 900 + 100 is mode 0, with low detail for everyone; 2048 is mode 2, with mid detail for
    // everyone. Unlike mode 1, the player's slot makes no difference.
    for (auto c : {Case{900, 100, true}, Case{2048, 512, false}}) {
        h->build(kRunner);
        Make_Race(3);
        Set_Memory(c.s, c.g);
        zrMapManager m;
        m.Create_Model(4);
        ASSERT_EQ(Runners(m).size(), 3u);
        for (auto* n : Runners(m)) {
            EXPECT_EQ(Has(n, "jockey_set_male_low"), c.low) << c.s;
            EXPECT_EQ(Has(n, "jockey_set_male_mid"), !c.low) << c.s;
        }
        // The copies live in the scene and not in the local manager, so they are removed at once,
        // before the next round builds its own.
        for (auto* n : Runners(m)) h->engine().destroyImmediate(n);
    }
}

TEST_F(MapManager, RunnersStartOnceWithinNinetyMilliseconds) {
    h->build(kRunner);
    Make_Race(12);
    om->Set_Mode(3);
    race->Create_Map();
    zrMapManager& m = *race->Get_MapManager();
    ASSERT_EQ(m.Get_ModelSetCount(), 12u);
    auto started = [&] {
        int n = 0;
        // Get_Start adds as 0 or 1, which makes the sum the number of runners under way.
        for (int32_t k = 0; k < 12; ++k) n += m.Get_ModelSet(k)->Get_Start();
        return n;
    };
    EXPECT_EQ(started(), 0);
    // Some runners set off within the call and the rest wait for a delay of their own, so the
    // count here is neither 0 nor 12.
    m.Start();
    const int now = started();
    EXPECT_LT(now, 12) << "some wait for their delay";
    EXPECT_GT(now, 0);
    m.Start();  // once per race
    EXPECT_EQ(started(), now);
    h->advance(29);
    EXPECT_EQ(started(), now) << "no delay is below 30 ms";
    // 29 + 70 = 99 ms since the start, past the longest delay of 90, so all twelve must be
    // running.
    h->advance(70);
    EXPECT_EQ(started(), 12);
}

TEST_F(MapManager, StartFormsOpenedByTheRaceKind) {
    for (bool bServer : {false, true}) {
        Make_Race(12, bServer);
        race->Set_Viewer(false);
        zrMapManager m;
        m.Create_Interface();
        // Added before Display_Form, because that call raises the event and a later listener would
        // miss it.
        auto* l = static_cast<Listener*>(m.Add_Form(std::make_unique<Listener>()));
        m.Display_Form();
        // A client race is ready as soon as its forms are shown. In a server race nothing is
        // raised here; the ready signal comes by message instead.
        EXPECT_EQ(l->got, bServer ? std::vector<int32_t>{} : std::vector<int32_t>{Common::ZRA_RF_RACE_READY})
            << "server " << bServer;
    }
}

}  // namespace
