// The AI manager on the booted first scene: a course loads its strip and
// flock (and a spectator's dummy), a missing layout or strip leaves every
// relay inert, pauses reach the flock, positions and inputs reach the boids.
#include "race/zrAiManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"
#include "tools/content/ContentGen.h"

namespace {

// A file that cannot be opened reads as an empty string, because the stream iterators then meet
// the end at once.
std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class AiManager : public zr::test::MainBootFixture {
protected:
    // Boot_Main can fail inside the helper, and a fatal assertion there would return from the
    // helper alone. The wrapper stops SetUp as well, so the steps below never use a null race
    // manager.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        race = om->Get_RaceManager();
        ASSERT_NE(race, nullptr);
        // The shipped catalogue as the data table the creation manager loads.
        const std::string text = Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json");
        // One more layout, map 9 way 1, whose sector asset does not exist.
        zrcontent::Json rows = zrcontent::Json::parse(text);
        zrcontent::Json lost = rows[0];
        lost["map_no"] = 9, lost["way_no"] = 1, lost["path_name"] = "Path9_1";
        rows.push_back(lost);
        // The table has to be written before Load_PathInfo, which makes the extra layout known to
        // the tests.
        ASSERT_TRUE(om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(race->Load_PathInfo());
    }
    // Has to run before Load_Map: the runner count given here is the flock size the tests expect
    // back, and the viewer flag decides whether a dummy is wanted.
    void Race_Of(int16_t n, bool viewer) {
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iSignMax = n;
        race->Set_RaceData(r);
        race->Set_Viewer(viewer);
    }

    zrRaceManager* race = nullptr;
    zr::test::ErrorLines errors;
};

TEST_F(AiManager, LoadsTheCourseAndTheFlock) {
    struct Case {
        const char* name;
        int16_t runners;
        bool viewer;
        bool ok, dummy;
    } cases[] = {
        {"a rider's race", 12, false, true, false},
        {"a spectator's race", 12, true, true, true},
        {"a spectator's race of five: flock, no dummy", 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race_Of(c.runners, c.viewer);
        zrAiManager ai;
        EXPECT_EQ(ai.Load_Map(2, 1), c.ok);
        ASSERT_NE(ai.Get_AiFlock(), nullptr);
        // The flock has its full size even where Load_Map returns false: the five-runner spectator
        // race fails on the dummy alone, after flock and strip are in place.
        EXPECT_EQ(ai.Get_AiFlock()->Get_NumBoid(), uint32_t(c.runners));
        EXPECT_GT(ai.Get_MapSector().Get_NumSector(), 0u);
        EXPECT_EQ(ai.Get_RaceDummy() != nullptr, c.dummy);
        if (c.dummy) {
            // The dummy starts beside the sixth boid, index 5. Five runners give indices 0 to 4,
            // so that race has no boid to place it by.
            EXPECT_EQ(ai.Get_RaceDummy()->Get_X(), ai.Get_Boid(5)->Get_PosX());
        }
        // The error lines are not emptied between cases, so the one case that logs this has to
        // stay last.
        EXPECT_EQ(errors.has("Load_Map Get_Boid == null"), c.runners < 6 && c.viewer);
    }
}

TEST_F(AiManager, MissingLayoutOrStripLeavesEveryRelayInert) {
    Race_Of(12, false);
    zrAiManager lost;
    // Map 9 way 1 has a catalogue row and fails at its asset, while 9/9 below fails earlier, at
    // the row lookup. Both have to end without a flock.
    EXPECT_FALSE(lost.Load_Map(9, 1));
    EXPECT_TRUE(errors.has("Load Path9_1 error"));
    EXPECT_EQ(lost.Get_AiFlock(), nullptr);
    zrAiManager ai;
    EXPECT_FALSE(ai.Load_Map(9, 9));
    EXPECT_TRUE(errors.has("Get_PathInfo error MapNo=9 WayNo=9"));
    EXPECT_EQ(ai.Get_AiFlock(), nullptr);
    const float p[2] = {1, 2};
    ai.Set_Position(0, p);
    ai.Set_NextVelocity(0, p);
    ai.Set_Start();
    ai.Fixed_Update();
    EXPECT_EQ(ai.Get_Boid(0), nullptr);
    EXPECT_FALSE(ai.On_RecvMsg(Common::ZRI_BOID_HIT, 0, 0, nullptr));
    EXPECT_TRUE(errors.has("Set_Position Get_Boid == null"));
    EXPECT_FALSE(ai._Check_Finish());
}

TEST_F(AiManager, PausesAndRelays) {
    Race_Of(12, false);
    zrAiManager ai;
    ai.Set_Push(true);  // before the flock: only remembered
    ASSERT_TRUE(ai.Load_Map(2, 1));
    EXPECT_TRUE(ai.Get_Push());
    EXPECT_FALSE(ai.Get_AiFlock()->Get_Push()) << "a flock created later starts unpaused";
    // The manager and the flock each keep a pause flag. The call made before loading set just the
    // manager's, so it is repeated here to reach the flock.
    ai.Set_Push(true);
    EXPECT_TRUE(ai.Get_AiFlock()->Get_Push());
    ai.Set_Start();
    // Read after Set_Start, so that a difference found later can come from Fixed_Update alone.
    const float before = ai.Get_Boid(0)->Get_PosX();
    ai.Fixed_Update();
    EXPECT_EQ(ai.Get_Boid(0)->Get_PosX(), before);
    ai.Set_Push(false);
    ai.Fixed_Update();
    EXPECT_NE(ai.Get_Boid(0)->Get_PosX(), before);

    const size_t lines = errors.lines.size();
    ai.Set_Position(3, nullptr);  // an absent array: nothing, no log
    EXPECT_EQ(errors.lines.size(), lines);
    const float p[2] = {150, -170};
    ai.Set_Position(3, p);
    // A relayed position arrives as the boid's next position, whereas the velocity below is read
    // back from the current one.
    EXPECT_EQ(ai.Get_Boid(3)->Get_NextPosition(), (zrAiBoid::Vec2{150, -170}));
    ai.Set_Velocity(3, p);
    EXPECT_EQ(ai.Get_Boid(3)->Get_Velocity(), (zrAiBoid::Vec2{150, -170}));
    // Twelve runners have indices 0 to 11, so 12 is the first one out of range.
    ai.Set_NextPosition(12, p);
    EXPECT_TRUE(errors.has("Set_NextPosition Get_Boid == null"));
    ai.Get_Boid(4)->Set_AiBoid(false);
    // The second argument selects the boid. The same message returned false on the manager without
    // a flock.
    EXPECT_TRUE(ai.On_RecvMsg(Common::ZRI_BOID_HIT, 4, 0, nullptr));
    EXPECT_TRUE(ai.Get_Boid(4)->Get_Hit());
}

}  // namespace
