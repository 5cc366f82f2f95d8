// A whole client race in the live client against the local game server: the
// race file, the engine's generator seeded just before the course is set up,
// the start by code 102 and one fixed step per frame give the result the
// headless race runner gives for the same seed and inputs, sent once when the
// client leaves (655, or 661 in the tutorial).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "events/zrTutorialManager.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrPathList.h"
#include "tests/race/RaceSceneFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/sim/zrRaceSim.h"

namespace {

std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name) {
    return Read(plat::test::repoRoot() + "/tests/tools/race_sim/" + name);
}

class ClientRaceResult : public zr::test::RaceSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(ClientRaceResult, TheResultSentIsTheRaceRunnersResult) {
    const bool bTutorial = GetParam();
    // The shipped race file on a 2,400 m layout, the player on slot 3: several
    // runners are still running 5 s after the player's finish.
    const int map = 2, way = 8, player = 3;
    const uint32_t seed = 5;
    plat::Json file = *zrPayload::Parse(Fixture("race.json"));
    file["info"]["m"] = map, file["info"]["w"] = way;
    const std::string raceText = file.dump(), abText = Fixture("boid_ab_2400.json");
    std::string why;
    const auto inputs = zrsim::Parse_Inputs(Fixture("inputs.json"), &why);
    ASSERT_TRUE(inputs) << why;

    zrsim::Options o;
    o.map = map, o.way = way, o.seed = seed, o.player = player, o.inputs = *inputs;
    o.raceText = raceText, o.boidAbText = abText;
    o.end = zrsim::Options::End::Exit;
    zrsim::Result want;
    {
        // Its own engine is the current one while it lives: gone before the client's race.
        zrsim::Race sim(plat::test::repoRoot() + "/assets");
        ASSERT_TRUE(sim.Load(o, why)) << why;
        want = sim.Run(nullptr);
    }
    ASSERT_EQ(plat::Engine::current(), &h->engine());
    EXPECT_FALSE(want.allFinished) << "some runners are timed by what they had left";

    // The shipped layout catalogue, as the content download stores it.
    const auto rows = zrcontent::Json::parse(Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json"));
    ASSERT_TRUE(om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
    ASSERT_TRUE(race->Load_PathInfo());
    // Steering by the buttons' path alone: the headless device's level tilt would
    // steer the player too.
    om->Get_Profile()->Set_Acceleration(false);
    h->setFrameMicros(int64_t(plat::kDefaultFixedStep * 1e6));
    {
        om->Get_TutorialManager()->Set_Tutorial(bTutorial);
        auto r = std::make_shared<zrRaceData>();
        r->Set_Info(zrPayload::Member(file, "info"));
        const std::string runners = zrPayload::Member(file, "data")->dump();
        r->Set_Data(&runners, "test");
        r->Set_BoidAb(*zrPayload::Array(*zrPayload::Parse(abText), "boid_ab"));
        r->RaceInfo->bClServer = true;
        race->Set_RaceData(r);
        race->Set_Viewer(false);
        race->Set_RaceLoc(player);
        om->Set_Mode(3);
        h->engine().random().seed(seed);
        race->Create_Map();
        auto* c = race->Get_ControlManager();
        ASSERT_NE(c, nullptr);
        race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
        const int64_t before = h->engine().fixedStepCount();
        size_t next = 0;
        int64_t step = 0;
        while (om->Get_Mode() == 3 && step < want.steps + 10) {
            ++step;
            // Steering reaches the flock as the buttons' does, before the step it acts in.
            for (; next < inputs->size() && (*inputs)[next].step <= step; ++next)
                c->Get_AiManager()->On_RecvMsg((*inputs)[next].id, player, 0, nullptr);
            h->frame();
        }
        EXPECT_EQ(h->engine().fixedStepCount() - before, step) << "one fixed step per frame";
        EXPECT_EQ(step, want.steps);
        EXPECT_TRUE(race->Get_Result());
        const uint16_t type = bTutorial ? Common::ZRC_TU_RACE_END : Common::ZRC_CL_RACE_END;
        sock->Thread_Flush(false);
        ASSERT_TRUE(srv.waitForType(type).has_value());
        std::vector<std::string> sent;
        for (auto& m : srv.received())
            if (m.message.type == Common::ZRC_CL_RACE_END || m.message.type == Common::ZRC_TU_RACE_END) {
                EXPECT_EQ(m.message.type, type);
                EXPECT_EQ(m.message.da1, r->Get_RaceNo());
                sent.push_back(m.message.payload);
            }
        EXPECT_EQ(sent, std::vector<std::string>{want.race.To_String()});
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndTutorial, ClientRaceResult, testing::Bool(),
                         [](const auto& info) { return info.param ? "Tutorial" : "Plain"; });

}  // namespace
