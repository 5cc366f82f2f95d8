// Runner model sets on a small runner object: seat default, gaits, whips and
// their one-second window, heading easing and the failed set.
#include "race/zrModelSet.h"

#include <gtest/gtest.h>

#include "core/zrHorseData.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/media/Renderer.h"
#include "race/zrRaceData.h"
#include "tests/support/Harness.h"

namespace {

// Builds a runner with a horse shadow and two jockey sets, drives its model set and reads the
// outcome from the animator's parameters and trigger log, the owner's yaw and the race record.
// Runners are made afresh for each test or case, and Create comes before the calls under test. The
// whip and push checks depend on how far the harness clock has moved, so frame counts matter.
// Set_Rotate takes radians and the yaw comes out as those degrees plus 180, hence the (yaw - 180)
// / kDeg in the heading test.
constexpr float kDeg = 57.2957f;

struct Runner {
    plat::test::Harness h;
    plat::Node* owner = nullptr;
    plat::Animator* ani = nullptr;
    zrRaceData rd;
    // Declared last, so it is destroyed before the race record and the harness that owns the scene
    // it was built on.
    std::unique_ptr<zrModelSet> set;
    Runner() {
        plat::RegisterMediaKinds();
        // At 100 ms a frame, a 0.3 s whip state spans three frames and a second spans ten.
        h.setFrameMicros(100'000);
        owner = h.build(
            "node Runner\n"
            "  node horse_shadow\n"
            "    +renderer material=shadow\n"
            "    +animatedTexture columns=4 rows=1 clips=0-3/1/loop\n"
            "  node jockey_set_male_mid active=false\n"
            "    +animator\n"
            "  node jockey_set_male_low\n"
            "    +animator controller=\"Base Layer:run,whip1/0.3@whip1,whip2/0.3@whip2,"
            "whip3/0.3@whip3,whip4/0.3@whip4\"\n")[0];
        ani = owner->findChild("jockey_set_male_low")->getComponent<plat::Animator>();
        set = std::make_unique<zrModelSet>(plat::Handle<plat::Node>(owner));
    }
    bool Create(int slot = 0) {
        // Slots count from 0 but the second argument counts from 1, so slot 11 is passed as 12.
        return set->Create(true, slot + 1, &rd.HorseData[size_t(slot)], &rd.HostData[size_t(slot)].Texture);
    }
    // The last whip triggered on the jockey, empty when none.
    std::string LastWhip() const {
        // The log is read from its newest entry back; 8 is the length of "trigger ", so "trigger
        // whip4" gives "whip4".
        for (auto it = ani->log().rbegin(); it != ani->log().rend(); ++it)
            if (it->text.rfind("trigger whip", 0) == 0) return it->text.substr(8);
        return {};
    }
    // Frames until the next device second begins.
    void NextSecond() {
        // Returning on the first frame of a new second leaves the rest of it for whips that must
        // fall in the same one.
        const int32_t s = zrObjectManager::Get_Second();
        h.runUntil([&] { return zrObjectManager::Get_Second() != s; });
    }
    float Yaw() const { return owner->eulerAngles().y; }
};

TEST(zrModelSet, SeatKeptOrDefaultedToTheGateCloth) {
    struct Case {
        int32_t seat;
        int slot;
        int32_t after;
    } cases[] = {{0, 0, 5981}, {0, 11, 5992}, {5004, 3, 5004}};
    // Seat 0 is replaced by 5981 plus the slot, so slot 11 gets 5992; a seat already set, such as
    // 5004, is kept.
    for (const Case& c : cases) {
        Runner r;
        r.rd.HorseData[size_t(c.slot)].ItemEQ.iSeat = c.seat;
        ASSERT_TRUE(r.Create(c.slot));
        EXPECT_EQ(r.rd.HorseData[size_t(c.slot)].ItemEQ.iSeat, c.after) << "slot " << c.slot;
    }
}

TEST(zrModelSet, CreateBindsTheJockeyOfItsSexAndDetailAndStartPlays) {
    Runner r;
    ASSERT_TRUE(r.Create());
    ASSERT_EQ(r.set->Get_JAni()->Get_Animator(), r.ani);  // the active low set, not the mid one
    const float wait = r.ani->getFloat("j_wait");
    // Either waiting pose is accepted, so the test does not depend on which one was picked.
    EXPECT_TRUE(wait == 1 || wait == 2);
    EXPECT_EQ(r.ani->getFloat("j_run"), 1);
    EXPECT_FALSE(r.ani->getBool("action"));
    auto* shadow = r.owner->findChild("horse_shadow")->getComponent<plat::AnimatedTextureObject>();
    EXPECT_FALSE(shadow->mActiveAnimation);
    r.set->Start();
    EXPECT_TRUE(r.ani->getBool("action"));
    EXPECT_TRUE(shadow->mActiveAnimation);
}

TEST(zrModelSet, FailedCreateIgnoresStartPushAndWhip) {
    Runner r;
    // The null horse makes Create fail. The calls below must then do nothing to the jockey, which
    // the empty log shows, yet the last-stretch flag is still set.
    EXPECT_FALSE(r.set->Create(true, 1, nullptr, &r.rd.HostData[0].Texture));
    r.set->Start();
    r.set->Push();
    EXPECT_FALSE(r.set->Wipe());
    r.set->Set_LastDist();
    EXPECT_TRUE(r.set->Get_LastDist());
    EXPECT_TRUE(r.ani->log().empty());
}

TEST(zrModelSet, WhipWindowOfOneSecond) {
    Runner r;
    ASSERT_TRUE(r.Create());
    r.NextSecond();
    // Second A: one whip, and one asked for while it plays (refused, not counted).
    ASSERT_TRUE(r.set->Wipe());
    EXPECT_NE(r.LastWhip(), "whip4");
    r.h.frame();  // the whip state is playing
    EXPECT_FALSE(r.set->Wipe());
    // Second B: one counted whip before it did not make whip4; two whips now.
    r.NextSecond();
    ASSERT_TRUE(r.set->Wipe());
    // Had the refused whip been counted, second A would hold two and this one would already be
    // whip4.
    EXPECT_NE(r.LastWhip(), "whip4");
    r.h.frame(5);  // the state ended
    ASSERT_TRUE(r.set->Wipe());
    // Second C: every whip is whip4.
    r.NextSecond();
    for (int k = 0; k < 2; ++k) {
        // Five frames are 500 ms, longer than the 0.3 s state but still inside the same second.
        if (k) r.h.frame(5);
        ASSERT_TRUE(r.set->Wipe());
        EXPECT_EQ(r.LastWhip(), "whip4");
    }
    // Second D follows a second of two whips again; second E one of none.
    r.NextSecond();
    ASSERT_TRUE(r.set->Wipe());
    EXPECT_EQ(r.LastWhip(), "whip4");
    r.NextSecond();
    r.NextSecond();
    ASSERT_TRUE(r.set->Wipe());
    EXPECT_NE(r.LastWhip(), "whip4");
    // The state id is the hash of layer and state name joined by a dot.
    EXPECT_EQ(zrModelSet::_iWipe4, plat::stateHash("Base Layer.whip4"));
}

TEST(zrModelSet, PushGaitEndsAfterTwoSecondsUnlessTheLastStretchBegan) {
    for (bool last : {false, true}) {
        Runner r;
        ASSERT_TRUE(r.Create());
        r.set->Push();
        const float fast = r.ani->getFloat("j_run");
        EXPECT_TRUE(fast == 3 || fast == 4);
        EXPECT_EQ(r.ani->getFloat(fast == 3 ? "run3_type" : "run4_type") >= 1, true);
        if (last) r.set->Set_LastDist();
        // Read again after Set_LastDist, so the check below compares with whatever gait that call
        // left.
        const float gait = r.ani->getFloat("j_run");
        r.h.advance(2000);
        r.set->Fixed_Update();
        EXPECT_EQ(r.ani->getFloat("j_run"), gait) << "not yet past 2000 ms";
        // One more frame makes 2100 ms; at exactly 2000 ms the push gait still holds.
        r.h.frame();
        r.set->Fixed_Update();
        const float after = r.ani->getFloat("j_run");
        if (last)
            EXPECT_TRUE(after == 3 || after == 4);
        else
            EXPECT_TRUE(after == 1 || (after == 2 && r.ani->getFloat("run2_type") == 1)) << after;
    }
}

TEST(zrModelSet, HeadingTurnsThroughThreeSixtyBySteps) {
    Runner r;
    ASSERT_TRUE(r.Create());
    r.owner->setEulerAngles({0, 40, 0});
    r.set->Fixed_Update();
    EXPECT_NEAR(r.Yaw(), 40, 1e-3) << "no heading given yet: the object keeps its own";
    // With true the yaw jumps at once, before any Fixed_Update; with false only the target
    // changes.
    r.set->Set_Rotate((350 - 180) / kDeg, true);
    EXPECT_NEAR(r.Yaw(), 350, 1e-2);
    // From 350 the short way to 5 is upwards, so the target is kept as 365 and not 5.
    r.set->Set_Rotate((5 - 180) / kDeg, false);
    EXPECT_NEAR(r.set->Get_TarRotate(), 365, 1e-2);
    float prev = r.Yaw();
    int steps = 0;
    bool wrapped = false;
    // The cap of 100 ends the loop if the heading never arrives, and the step count below then
    // fails.
    while (steps < 100 && !(r.Yaw() < 60 && std::abs(r.Yaw() - 5) < 0.6f)) {
        r.set->Fixed_Update();
        const float y = r.Yaw();
        // Across the wrap the yaw drops, so 359.6 to 0.2 counts as 0.2 + 360 - 359.6 = 0.6.
        const float moved = y < prev ? y + 360 - prev : y - prev;
        wrapped = wrapped || y < prev;
        EXPECT_NEAR(moved, 0.6f, 1e-2) << "step " << steps;
        prev = y;
        ++steps;
    }
    EXPECT_TRUE(wrapped);
    // 15 degrees at 0.6 a step take 25 steps; one either way allows for rounding.
    EXPECT_NEAR(steps, 25, 1);
    for (int k = 0; k < 5; ++k) r.set->Fixed_Update();  // stays within 0.6 of the target
    EXPECT_NEAR(r.Yaw(), 5, 0.6f);
    // A target below 0 is logged and kept.
    std::vector<std::string> errors;
    zrObjectManager::Tap.Line = [&](const char*, const std::string& l) { errors.push_back(l); };
    // -4 radians are about -229.2 degrees, and adding 180 gives a target near -49.2.
    r.set->Set_Rotate(-4, false);
    // The hook is shared and captures the local vector by reference, so it is cleared before that
    // vector goes away.
    zrObjectManager::Tap = {};
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Set_Rotate r=", 0), 0u);
    EXPECT_LT(r.set->Get_TarRotate(), 0);
}

}  // namespace
