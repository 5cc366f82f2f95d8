// Animator parameters and the scene-declared controller on the virtual clock.
#include "platform/engine/Animator.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneFile.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;

namespace {

// Layers are separated by ";", a layer's name ends at ":" and its states are separated by ",". The
// first state is the one the layer rests in. "whip1/0.5@whip1" is a one-shot state with a clip of
// 0.5 s, started by the trigger named after "@".
const char* kScene =
    "node Jockey\n"
    "  +animator controller=\"Base Layer:run,whip1/0.5@whip1,whip2/0.5@whip2;Face:still,blink/0.1@blink\"\n";

// Gives null when the scene text yields no root, so the tests assert the result before using it.
Animator* Build(Harness& h) {
    auto roots = h.build(kScene);
    return roots.empty() ? nullptr : roots[0]->getComponent<Animator>();
}

// FNV-1a starts from 2166136261, so the empty text hashes to that start value itself. The casts
// turn the unsigned 32-bit constants into the signed type the hashes are kept in.
TEST(Animator, StateHashIsFnv1aOfTheFullPath) {
    EXPECT_EQ(stateHash(""), int32_t(2166136261u));
    EXPECT_EQ(stateHash("a"), int32_t(0xe40c292cu));
    EXPECT_NE(stateHash("Base Layer.whip1"), stateHash("Base Layer.whip2"));
}

// The frame that consumes the trigger enters whip1 at clip time 0. Four more frames of 0.1 s reach
// 0.4 s, and the fifth reaches 0.5 s, where the layer falls back to run.
TEST(Animator, TriggerPlaysOneShotUntilItsClipEnds) {
    Harness h;
    h.setFrameMicros(100000);  // 0.1 s frames
    Animator* a = Build(h);
    ASSERT_TRUE(a);
    h.frame();
    const int32_t run = stateHash("Base Layer.run"), whip1 = stateHash("Base Layer.whip1");
    EXPECT_EQ(a->currentStateHash(0), run);
    a->setTrigger("whip1");
    EXPECT_EQ(a->currentStateHash(0), run) << "the trigger acts in the animator's next update";
    h.frame();
    EXPECT_EQ(a->currentStateHash(0), whip1);
    EXPECT_FALSE(a->isTriggerSet("whip1")) << "consumed";
    EXPECT_EQ(a->currentStateName(1), "Face.still") << "other layers keep their state";
    h.frame(4);  // 0.4 s in the clip
    EXPECT_EQ(a->currentStateHash(0), whip1);
    h.frame();  // 0.5 s: the clip has ended
    EXPECT_EQ(a->currentStateHash(0), run);
    EXPECT_EQ(a->currentStateHash(7), 0) << "no such layer";
}

TEST(Animator, ParametersKeepTheirKindAndAreLogged) {
    Harness h;
    Animator* a = Build(h);
    ASSERT_TRUE(a);
    h.frame();
    // Drops earlier entries, so that log()[0] below is the first j_run call.
    a->clearLog();
    a->setFloat("j_run", 3);
    a->setInteger("lap", 2);
    a->setBool("action", true);
    // j_run became a float with its first set, so this call leaves it at 3 and adds no log entry,
    // and getInteger reads 0 instead of a converted 3.
    a->setInteger("j_run", 7);  // another kind: refused
    a->setTrigger("whip2");
    EXPECT_EQ(a->getFloat("j_run"), 3.0f);
    EXPECT_EQ(a->getInteger("j_run"), 0);
    EXPECT_EQ(a->getInteger("lap"), 2);
    EXPECT_TRUE(a->getBool("action"));
    EXPECT_EQ(a->getFloat("never"), 0.0f);
    a->resetTrigger("whip2");
    h.frame();
    EXPECT_EQ(a->currentStateName(0), "Base Layer.run") << "a reset trigger starts nothing";
    std::vector<std::string> texts;
    for (auto& e : a->log()) texts.push_back(e.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"float j_run=3", "int lap=2", "bool action=true", "trigger whip2"}));
    // One frame had run when the setters were called, hence 1, although another has run since.
    EXPECT_EQ(a->log()[0].frame, 1);
}

TEST(Animator, ControllerTextIsCheckedAndDumpedBack) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"Base Layer:idle", true},
        {"", true},
        {"Base Layer:idle,hit/0.3@hit;Top:a", true},
        {"no layer name", false},
        {":idle", false},
        {"L:idle,hit@hit", false},  // a one-shot needs a clip length
        {"L:idle,hit/x@hit", false},
        {"L:idle,/1", false},
        {"L:idle,hit/1@", false},
    };
    for (const Case& c : cases) {
        Animator a;
        std::string error;
        EXPECT_EQ(a.setController(c.text, &error), c.ok) << c.text << " " << error;
    }
    Harness h;
    auto roots = h.build(kScene);
    ASSERT_FALSE(roots.empty());
    // The text has to survive the way from component to capture to dump. The search covers just
    // its beginning.
    const std::string dump = dumpScene(captureScene(roots));
    EXPECT_NE(dump.find("controller=\"Base Layer:run,whip1/0.5@whip1"), std::string::npos) << dump;
}

}  // namespace
