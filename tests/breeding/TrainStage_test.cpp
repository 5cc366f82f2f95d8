// The training stage of the interface scene: the scene each item plays, what each
// state shows and sounds, the runs' tweens on the virtual clock (whatever the time
// scale), the starting gate and the standing pose on its ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrTrainManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CameraPath.h"
#include "platform/engine/Node.h"
#include "platform/media/MaterialAsset.h"
#include "platform/media/Renderer.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrCBManager.h"

namespace {

using V = std::vector<std::string>;

// Plays the training scenes on the real stage nodes and checks what is visible, animated, moving
// and heard. Set_Train switches to a state, Run or Coarse then moves the virtual clock, and the
// tests read the nodes, animators and event log. The states follow one another on the same two
// horses, so each switch must also undo what the previous one left: position, props, camera and
// tweens. SetUp reloads the manager first and drops the events of that, so the log starts empty.
class TrainStageTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Train = OM->Get_TrainManager();
        ASSERT_NE(Train, nullptr);
        Train->ReLoad();
        ASSERT_NE(Train->Get_Horse1(), nullptr);
        ASSERT_NE(Train->Get_Horse2(), nullptr);
        Take();
    }
    // Searches below the given node, which matters because both horses have parts with the same
    // names, such as "horse_high".
    plat::Node* Under(plat::Node* n, const char* name) {
        return zrObjectManager::FindEx(name, n->handle()).get();
    }
    plat::Animator* Anim(plat::Node* n, const char* name) {
        return Under(n, name)->getComponent<plat::Animator>();
    }
    // Frames of stepUs game time each, with the delayed callbacks.
    void Run(int64_t ms, int64_t stepUs = 10000) {
        const int64_t stepMs = stepUs / 1000;
        for (int64_t t = 0; t < ms; t += stepMs) {
            // The last step is cut to what remains, so the total is exactly ms even when it is no
            // multiple of the step.
            H().advance(std::min(stepMs, ms - t), stepUs);
            // Delayed callbacks run only when they are pumped here; advancing the clock alone
            // would leave the starting gate open.
            OM->Get_CBManager()->Fixed_Update();
        }
    }
    // Up to a moment of seconds in the longest frames: a once tween's end value
    // does not depend on the frames it took to get there.
    void Coarse(int64_t ms) { Run(ms, H().maxFrameMicros()); }
    zrTrainManager* Train = nullptr;
};

// In the exercise groups the last two digits choose the scene: 8106 gives 6 and 8203 gives 3.
// Numbers outside 1 to 6, such as 8150 and 8000, fall to scene 7, and so do the items from 8401
// on, whatever their ending.
TEST_F(TrainStageTest, ItemsPlayTheirScenes) {
    struct Case {
        int32_t item, state;
    } cases[] = {{8001, 1}, {8106, 6}, {8203, 3}, {8304, 4}, {8102, 2}, {8305, 5}, {8007, 7},
                 {8150, 7}, {8000, 7}, {8401, 7}, {8403, 7}, {8506, 7}, {8451, 7}};
    for (const auto& c : cases) EXPECT_EQ(zrTrainManager::Get_Scene(c.item), c.state) << c.item;
}

TEST_F(TrainStageTest, EachStateShowsItsSceneHorseJockeyAndSound) {
    struct Case {
        int32_t state;
        const char* pose;
        float y;
        bool belt, jockey;
        const char* jstate;
        float jride;
        bool tween1;
        float z;  // where horse 1 ends up
        bool horse2;
        int sound;
    } cases[] = {
        {1, "horse_run", 0, true, true, "jockey_ride", 1, true, 53, false, 32},
        {2, "horse_run", 0, true, true, "jockey_ride", 1, true, 50, false, 32},
        {3, "horse_run", 0, true, true, "jockey_ride", 1, true, 53, true, 32},
        {4, "horse_run", 0, true, true, "jockey_ride", 1, true, 50, false, 32},
        {5, "horse_swim", 0.12f, false, false, "", 0, false, 0, false, 34},
        {6, "horse_walk", 0, true, true, "jockey_sit", 0, true, 16, false, 33},
        {7, "horse_eat", 0, false, false, "", 0, false, 0, false, 35},
    };
    plat::Node* h1 = Train->Get_Horse1();
    plat::Node* h2 = Train->Get_Horse2();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Called without clearing the stage between cases. State 4 must hide the second horse that
        // state 3 showed, and state 5 must start from z 0 although state 4 ended at 50.
        Train->Set_Train(c.state, false);
        EXPECT_EQ(Take(), V{"sound " + std::to_string(c.sound)});
        EXPECT_TRUE(h1->activeSelf());
        EXPECT_EQ(Train->Get_Pose(), c.pose);
        EXPECT_EQ(Anim(h1, "horse_high")->currentStateName(0), std::string("Base Layer.") + c.pose);
        EXPECT_FLOAT_EQ(h1->localPosition().y, c.y);
        EXPECT_EQ(Under(h1, "belt01")->activeSelf(), c.belt);
        EXPECT_TRUE(Under(h1, "horse_shadow")->activeSelf());
        EXPECT_FALSE(Under(h1, "stage")->activeSelf());
        plat::Node* j = Under(h1, "jockey_male_mid");
        EXPECT_EQ(j->activeSelf(), c.jockey);
        if (c.jockey) {
            EXPECT_EQ(j->getComponent<plat::Animator>()->currentStateName(0),
                      std::string("Base Layer.") + c.jstate);
        }
        // A ride value of 0 in the table means that it is not checked, as for the sitting jockey
        // of state 6.
        if (c.jride > 0) {
            EXPECT_FLOAT_EQ(j->getComponent<plat::Animator>()->getFloat("j_ride"), c.jride);
        }
        EXPECT_EQ(Train->Get_TweenPos1() != nullptr, c.tween1);
        EXPECT_EQ(h2->activeSelf(), c.horse2);
        // States count from 1 and sets from 0, so state 3 shows set 2 and no other.
        for (int k = 0; k < zrTrainManager::NUM_TRAIN; ++k)
            EXPECT_EQ(Train->Get_Train(k)->activeSelf(), k == c.state - 1) << "set " << k + 1;
        for (int k = 0; k < zrTrainManager::NUM_CAMERA; ++k)
            EXPECT_EQ(Train->Get_Camera(k)->activeSelf(), k == c.state - 1) << "rig " << k + 1;
        auto* path = plat::CameraPathAnimator::find(E(), "PA_5000" + std::to_string(c.state));
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->isPlaying());
        // Longer than the first horse's run, so its tween has ended and released itself by the
        // checks below. States 5 and 7 have no tween and stay at z 0.
        Coarse(5100);  // only the ends are checked
        EXPECT_FLOAT_EQ(h1->localPosition().z, c.z);
        EXPECT_EQ(Train->Get_TweenPos1(), nullptr);  // gone once finished
    }
    Train->Set_Train(8, false);  // no such state: the stage stays clear
    EXPECT_FALSE(h1->activeSelf());
    EXPECT_EQ(Take(), V{});
}

TEST_F(TrainStageTest, HorseTwoFinishesByItsDrawnDurationWhateverTheTimeScale) {
    plat::Node* h1 = Train->Get_Horse1();
    plat::Node* h2 = Train->Get_Horse2();
    // At a quarter of the speed, a tween on scaled time would need about 19.7 s for a run of 4.925
    // s, and the checks at the drawn end would fail.
    E().setTimeScale(0.25);  // the stage's tweens run on the clock itself
    for (int k : {1, 5}) {
        SCOPED_TRACE(k);
        // Fixes the next draw, which sets the run's length: 1 gives 4800 + 125 = 4925 ms and 5
        // gives 5425 ms, the two ends of the range.
        E().random().Script({k});
        Train->Set_Train(3, false);
        const int64_t ms = 4800 + 125 * k;
        // Stops 50 ms before the drawn end; the 100 ms that follow cross it in short frames, so
        // the end is pinned down from both sides.
        Coarse(ms - 50);
        EXPECT_LT(h2->localPosition().z, 53);
        Run(100);  // fine across the drawn end
        EXPECT_FLOAT_EQ(h2->localPosition().z, 53);
        EXPECT_FLOAT_EQ(h2->localPosition().x, -1);
        EXPECT_EQ(Anim(h2, "horse_high")->getFloat("h_run"), 2);
        EXPECT_EQ(Anim(h2, "jockey_male_mid")->getFloat("j_ride"), 2);
    }
    // Drawn by the engine's generator: always within 4.925 .. 5.425 s.
    Train->Set_Train(3, false);
    // 4900 ms is just below the shortest draw, and with the next 550 the total of 5450 ms is just
    // above the longest, so the checks hold for any number drawn.
    Coarse(4900);
    EXPECT_LT(h1->localPosition().z, 53);
    EXPECT_LT(h2->localPosition().z, 53);
    Run(550);
    EXPECT_FLOAT_EQ(h2->localPosition().z, 53);
    EXPECT_FLOAT_EQ(h1->localPosition().z, 53);
    E().setTimeScale(1);
}

TEST_F(TrainStageTest, StartingGateOpensAndIsResetLater) {
    // Index 3 is the set of state 4. The two runs place the reset between 1.7 and 1.9 s after the
    // start.
    plat::Animator* gate = Anim(Train->Get_Train(3), "Starting_Gate");
    Train->Set_Train(4, false);
    EXPECT_TRUE(gate->getBool("start"));
    Run(1700);
    EXPECT_TRUE(gate->getBool("start"));
    Run(200);
    EXPECT_FALSE(gate->getBool("start"));
}

TEST_F(TrainStageTest, StandingPoseOnTheGroundOfItsKindThenCleared) {
    plat::Node* h1 = Train->Get_Horse1();
    // Starts from a running scene, so that there is a belt, a jockey, a camera and a tween for the
    // standing pose to clear away.
    Train->Set_Train(1, false);
    Take();
    auto* grass = Under(h1, "stage_grass")->getComponent<plat::Renderer>();
    struct Case {
        bool bRetire;
        const char* ground;
    } cases[] = {{false, "stage_01"}, {true, "stage_02"}, {false, "stage_01"}};
    // The first ground comes again at the end, to show that the choice follows the flag on each
    // call and does not stick at the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        Train->Set_Train(0, c.bRetire);
        EXPECT_TRUE(h1->activeSelf());
        EXPECT_FLOAT_EQ(h1->localPosition().z, 0);
        EXPECT_NEAR(h1->localEulerAngles().y, 250.0f, 0.01f);  // -110 degrees
        EXPECT_EQ(Anim(h1, "horse_high")->currentStateName(0), "Base Layer.horse_wait");
        EXPECT_TRUE(Under(h1, "stage")->activeSelf());
        for (const char* off : {"belt01", "jockey_male_mid", "horse_shadow"})
            EXPECT_FALSE(Under(h1, off)->activeSelf()) << off;
        EXPECT_FALSE(Train->Get_Horse2()->activeSelf());
        EXPECT_EQ(Train->Get_TweenPos1(), nullptr);
        EXPECT_TRUE(Train->Get_Train(7)->activeSelf());
        EXPECT_FALSE(Train->Get_Camera(0)->activeSelf());
        EXPECT_EQ(Train->Get_Ground(), c.ground);
        // The textures are compared, not the materials, as the renderer may hold its own copy.
        // Both null would also count as equal, hence the check just before.
        auto* want = plat::loadMaterial(E(), std::string("Train/") + c.ground);
        ASSERT_NE(want, nullptr);
        ASSERT_NE(grass->material()->mainTexture(), nullptr);
        EXPECT_EQ(grass->material()->mainTexture(), want->material->mainTexture());
    }
    EXPECT_EQ(Take(), V{});  // no sound
    // Clearing also forgets the name of the ground, not just the visible nodes.
    Train->Clear_Model();
    EXPECT_FALSE(h1->activeSelf());
    EXPECT_FALSE(Under(h1, "stage")->activeSelf());
    EXPECT_FALSE(Train->Get_Train(7)->activeSelf());
    EXPECT_EQ(Train->Get_Ground(), "");
}

TEST_F(TrainStageTest, MissingStageOnlyLogs) {
    // Without its tag the stage cannot be found, so the reload binds no nodes. Every call below
    // must then cope with empty references.
    E().findWithTag("Model3D")->setTag("Untagged");
    Train->ReLoad();
    EXPECT_TRUE(Logged_Error("Find Model3D error"));
    Train->Set_Train(3, false);  // nothing bound: nothing moves, only the sound
    Train->Clear_Model();
    Train->Create_Jockey();
    EXPECT_EQ(Train->Get_Horse1(), nullptr);
    EXPECT_EQ(Take(), V{"sound 32"});
}

}  // namespace
