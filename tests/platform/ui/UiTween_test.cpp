/*
 * Plays tween components on nodes built from short scene texts and checks the factor, the
 * direction, the enabled flag and the value written to the node or its widget. A typical test
 * builds a node, fetches its tween, starts it and advances the harness clock in milliseconds
 * before it looks at the result. Sample and resetToBeginning apply a value at once, with no clock
 * step. The first two tests also tie these values to uiIsClosed, which tells an open panel from a
 * closed one.
 */
#include "platform/ui/UiTween.h"

#include <gtest/gtest.h>

#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"
#include "tests/support/LookupAuditFixture.h"

namespace plat::test {
namespace {

class UiTweens : public LookupAuditTest {};

// The closed states a form's open test recognises, reached by playing the
// panel's tween forward (open) and back (closed).
TEST_F(UiTweens, ForwardOpensReverseReachesTheClosedStateExactly) {
    // Each tween drives one property, so the other two expected values stay at 0 for x and 1 for
    // scale and alpha. The position rows bracket the closed test: x at 500 or -500 counts as
    // closed, 499.9 to either side does not.
    struct Case {
        const char* tween;  // component line under the panel
        bool closedAfterReverse;
        float x, scaleX, alpha;  // state after the reverse play
    } cases[] = {
        {"+tweenAlpha from=0 to=1", true, 0, 1, 0},
        {"+tweenPosition from=500,0,0 to=0,0,0", true, 500, 1, 1},
        {"+tweenPosition from=-500,0,0 to=0,0,0", true, -500, 1, 1},
        {"+tweenPosition from=499.9,0,0 to=0,0,0", false, 499.9f, 1, 1},
        {"+tweenPosition from=-499.9,0,0 to=0,0,0", false, -499.9f, 1, 1},
        {"+tweenScale from=0,1,1 to=1,1,1", true, 0, 0, 1},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string name = "IT_0" + std::to_string(++i);
        Node* p = Build("panel " + name + "\n  " + c.tween + " duration=0.3\n");
        ASSERT_TRUE(p);
        // Asking for the base type lets one loop serve the alpha, position and scale tweens.
        auto* t = p->getComponent<UiTween>();
        t->playForward();
        // 500 ms outlasts the 0.3 s duration, so the play has ended: the factor is exactly 1 and
        // the tween has disabled itself.
        H().advance(500);
        EXPECT_FALSE(uiIsClosed(p)) << c.tween;
        EXPECT_EQ(t->getFactor(), 1) << c.tween;
        EXPECT_FALSE(t->enabled()) << c.tween;

        t->playReverse();
        H().advance(500);
        EXPECT_EQ(uiIsClosed(p), c.closedAfterReverse) << c.tween;
        EXPECT_EQ(p->localPosition().x, c.x) << c.tween;
        EXPECT_EQ(p->localScale().x, c.scaleX) << c.tween;
        EXPECT_EQ(p->getComponent<UiPanel>()->alpha, c.alpha) << c.tween;
    }
}

TEST_F(UiTweens, OpenTestLooksAtThePanelItself) {
    Node* holder = Build(
        "node Holder active=false\n"
        "  panel IT_1\n"
        "  panel IT_2 alpha=0\n"
        "  panel IT_3\n"
        "    +tweenAlpha from=0 to=1\n");
    ASSERT_TRUE(holder);
    Node* p1 = holder->findChild("IT_1");
    EXPECT_FALSE(uiIsClosed(p1));  // its own flag is on; the holder is not its business
    // IT_1 has no tween, so its own active flag alone decides here.
    p1->setActive(false);
    EXPECT_TRUE(uiIsClosed(p1));
    EXPECT_FALSE(uiIsClosed(holder->findChild("IT_2")));  // alpha 0 without an alpha tween
    auto* t = holder->findChild("IT_3")->getComponent<UiTweenAlpha>();
    // An alpha of 0.001 still counts as open; only the exact 0 sampled next closes the panel.
    t->Sample(0.001f);
    EXPECT_FALSE(uiIsClosed(t->node()));
    t->Sample(0);
    EXPECT_TRUE(uiIsClosed(t->node()));
}

TEST_F(UiTweens, ReversePlaysBackFromTheCurrentFactor) {
    Node* p = Build("widget W\n  +tweenPosition from=0,0,0 to=100,0,0 duration=1\n");
    ASSERT_TRUE(p);
    auto* t = p->getComponent<UiTweenPosition>();
    t->playForward();
    H().advance(500);
    EXPECT_NEAR(t->getFactor(), 0.5f, 1e-4);
    t->playReverse();
    // Half a second forward left the factor at 0.5; 250 ms back takes it to 0.25, which is x = 25.
    // The 300 ms after that would overshoot by 0.05, so the factor must stop at 0.
    H().advance(250);
    EXPECT_NEAR(p->localPosition().x, 25, 1e-2);
    EXPECT_TRUE(t->enabled());
    H().advance(300);
    EXPECT_EQ(p->localPosition().x, 0);
    EXPECT_FALSE(t->enabled());

    t->resetToBeginning();  // direction is reverse: the beginning is factor 1
    EXPECT_EQ(p->localPosition().x, 100);
    t->Sample(0.5f);  // applies without touching the play state
    EXPECT_EQ(p->localPosition().x, 50);
    EXPECT_EQ(t->getFactor(), 1);
    EXPECT_FALSE(t->enabled());
}

TEST_F(UiTweens, StylesAndDelay) {
    // With a duration of 1 s, 1250 ms is 1.25 plays: loop wraps to 0.25, while pingpong turns back
    // to 0.75 with direction -1. At 2250 ms pingpong has turned twice and climbs again at 0.25. A
    // delay of 0.5 s leaves 250 ms of play out of 750, and a tween still waiting counts as
    // enabled.
    struct Case {
        const char* props;
        int ms;
        float factor;
        int dir;
        bool playing;
    } cases[] = {
        {"style=once", 1250, 1, 1, false},
        {"style=loop", 1250, 0.25f, 1, true},
        {"style=pingpong", 1250, 0.75f, -1, true},
        {"style=pingpong", 2250, 0.25f, 1, true},
        {"delay=0.5", 400, 0, 1, true},
        {"delay=0.5", 750, 0.25f, 1, true},
        {"delay=0.5 enabled=true", 750, 0.25f, 1, true},  // plays from the scene, delay kept
    };
    int i = 0;
    for (const auto& c : cases) {
        Node* n = Build("widget W" + std::to_string(++i) +
                        " width=0\n  +tweenWidth from=0 to=100 duration=1 " + c.props + "\n");
        ASSERT_TRUE(n);
        auto* t = n->getComponent<UiTweenWidth>();
        t->playForward();
        H().advance(c.ms);
        EXPECT_NEAR(t->getFactor(), c.factor, 1e-3) << c.props << " " << c.ms;
        EXPECT_EQ(t->getDirection(), c.dir) << c.props << " " << c.ms;
        EXPECT_EQ(t->enabled(), c.playing) << c.props << " " << c.ms;
        // The width is an integer, so the expected value is rounded: factor 0.25 gives 25.
        EXPECT_EQ(n->getComponent<UiWidget>()->width, static_cast<int>(std::lround(c.factor * 100)));
    }
}

TEST_F(UiTweens, TimeScaleSlowsTweensUnlessIgnored) {
    Node* n = Build(
        "widget A width=0\n  +tweenWidth from=0 to=100 duration=1\n"
        "widget B width=0\n  +tweenWidth from=0 to=100 duration=1 ignoreTimeScale=true\n");
    ASSERT_TRUE(n);
    auto* scaled = n->getComponent<UiTweenWidth>();
    // Build returned A, so B is looked up by name.
    auto* free = H().engine().find<Node>("B")->getComponent<UiTweenWidth>();
    H().engine().setTimeScale(0.5);
    scaled->playForward();
    free->playForward();
    // At half speed 1000 ms counts as 500 ms for A, but as the full second for B.
    H().advance(1000);
    EXPECT_NEAR(scaled->getFactor(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(free->getFactor(), 1);
    H().engine().setTimeScale(1);
}

TEST_F(UiTweens, OneShotFinishListenersRunOnce) {
    Node* n = Build("widget W\n  +tweenAlpha from=1 to=0 duration=0.1\n");
    ASSERT_TRUE(n);
    auto* t = n->getComponent<UiTweenAlpha>();
    int once = 0, every = 0;
    // The second argument makes the listener one-shot. Three plays finish below, forward, reverse
    // and forward, so it counts 1 and the lasting listener 3.
    t->OnFinished.Add([&](UiTween&) { ++once; }, true);
    t->OnFinished.Add([&](UiTween&) { ++every; });
    t->playForward();
    H().advance(300);
    EXPECT_EQ(t->getValue(), 0);
    t->playReverse();
    H().advance(300);
    t->playForward();
    H().advance(300);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);

    // A listener may re-arm itself (a cycling wait animation does).
    int cycles = 0;
    // The function is named so that it can add itself again; it captures itself by reference and
    // must outlive the plays that call it.
    std::function<void(UiTween&)> again = [&](UiTween& tw) {
        if (++cycles < 3) {
            tw.OnFinished.Add(again, true);
            // The direction is set before the reset, because the beginning depends on it: forward
            // makes it factor 0. The finishes counted 1 and 2 start another play, the third does
            // not.
            tw.playForward();
            tw.resetToBeginning();
        }
    };
    t->OnFinished.Clear();
    t->OnFinished.Add(again, true);
    t->resetToBeginning();
    t->playForward();
    H().advance(1000);
    EXPECT_EQ(cycles, 3);
}

TEST_F(UiTweens, RunTimeTweenStartsFromTheCurrentValue) {
    Node* n = Build("panel IT_1 pos=0,-20,0\n");
    ASSERT_TRUE(n);
    // No play call follows: uiBegin itself starts the tween, taking the node's current position as
    // its start.
    auto* t = uiBegin<UiTweenPosition>(n, 0.3f, Vec3{-490, -20, 0});
    ASSERT_TRUE(t);
    bool done = false;
    t->OnFinished.Add([&](UiTween&) { done = true; }, true);
    EXPECT_EQ(t->vFrom, (Vec3{0, -20, 0}));
    H().advance(150);
    // Halfway through 0.3 s, x is near half of -490; the tolerance of 20 is about 12 ms of travel.
    EXPECT_NEAR(n->localPosition().x, -245, 20);
    EXPECT_FALSE(done);
    H().advance(200);
    EXPECT_TRUE(done);
    EXPECT_EQ(n->localPosition(), (Vec3{-490, -20, 0}));
    EXPECT_EQ(uiBegin<UiTweenPosition>(nullptr, 1, Vec3{}), nullptr);
}

}  // namespace
}  // namespace plat::test
