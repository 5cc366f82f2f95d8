/*
 * Checks the triggers that start tweens and clips on a target node: which tweens they pick, which
 * way these run, and when the target is switched on or off around them. Scenes are built from text
 * and started by a direct Play or a simulated click; the test clock must then be advanced, since
 * tweens and clips move with game time. Where a sink recorder is used, it is made before the
 * clicks and keeps the reported UI events in order. One test lets handlers destroy the very nodes
 * that called them.
 */
#include "platform/ui/UiPlayTween.h"

#include <gtest/gtest.h>

#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTween.h"
#include "tests/support/LookupAuditFixture.h"
#include "tests/support/UiSinkRecorder.h"

namespace plat::test {
namespace {

class UiTriggers : public LookupAuditTest {};

TEST_F(UiTriggers, EnableThenPlayOnAnInactiveTarget) {
    struct Case {
        bool enableThenPlay;
        bool parentActive;
        int started;
        bool targetActiveAfter;
        bool open;  // scale x reached 1
    } cases[] = {
        {true, true, 1, true, true},
        {false, true, 0, false, false},
        {true, false, 0, true, false},  // switched on, but its parent keeps it hidden
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string id = std::to_string(++i);
        Node* root =
            Build("panel IT_" + id + "\n  node Holder active=" + (c.parentActive ? "true" : "false") +
                  "\n    panel IT_T active=false scale=0,0,0\n      +tweenScale from=0,0,0 to=1,1,1 "
                  "duration=0.2\n");
        ASSERT_TRUE(root);
        Node* target = root->findChild("Holder/IT_T");
        auto* trig = root->addComponent<UiPlayTween>();
        trig->Target = Handle<Node>(target);
        trig->enableThenPlay = c.enableThenPlay;
        // Play returns the number of tweens it started, so 0 shows that the target was not active
        // in the tree when they should have begun.
        EXPECT_EQ(trig->Play(true), c.started) << i;
        EXPECT_EQ(target->activeSelf(), c.targetActiveAfter) << i;
        H().advance(300);
        // The tween takes 0.2 s. After 300 ms the scale is 1 if it ran, and still the 0 from the
        // scene text if it never started.
        EXPECT_EQ(target->localScale().x == 1, c.open) << i;
    }
}

TEST_F(UiTriggers, ChildrenGroupResetAndDisable) {
    Node* root = Build(
        "panel IT_1\n"
        "  +playTween trigger=manual target=T\n"
        "  widget T\n"
        "    +tweenPosition from=0,0,0 to=100,0,0 duration=0.2\n"
        "    +tweenAlpha from=1 to=0 duration=0.2 group=1\n"
        "    widget Child\n"
        "      +tweenWidth from=0 to=50 duration=0.2\n"
        "    widget Off active=false\n"
        "      +tweenWidth from=0 to=50 duration=0.2\n");
    ASSERT_TRUE(root);
    auto* trig = root->getComponent<UiPlayTween>();
    EXPECT_EQ(trig->getTweens().size(), 1u);  // own group-0 tween only
    trig->includeChildren = true;
    EXPECT_EQ(trig->getTweens().size(), 2u);  // the inactive child is skipped
    trig->group = 1;
    // The alpha tween on T is the one match; the width tween on Child belongs to group 0 and drops
    // out.
    EXPECT_EQ(trig->getTweens().size(), 1u);
    trig->group = 0;

    int finished = 0;
    trig->OnFinished.Add([&](UiPlayTween&) { ++finished; });
    trig->eDisableWhen = UiDisableWhen::AfterReverse;
    trig->Play(true);
    H().advance(300);
    Node* t = root->findChild("T");
    EXPECT_EQ(t->localPosition().x, 100);
    EXPECT_TRUE(t->activeSelf());  // forward end does not disable
    EXPECT_EQ(finished, 1);

    // Without reset a forward play at the end finishes at once; with reset it
    // starts over from the beginning.
    trig->Play(true);
    H().frame();
    EXPECT_EQ(t->localPosition().x, 100);
    trig->resetOnPlay = true;
    trig->Play(true);
    H().frame();
    // One frame after a restart the tween is still near its start, so x is well below 50. Had it
    // gone on from the end, x would still be 100 as in the play before.
    EXPECT_LT(t->localPosition().x, 50);
    H().advance(300);

    trig->resetOnPlay = false;
    trig->Play(false);
    H().advance(300);
    EXPECT_EQ(t->localPosition().x, 0);
    EXPECT_FALSE(t->activeSelf());  // disabled after the reverse play
    // Four plays were made: forward, forward again at the end, forward with reset, and reverse.
    // Even the one with nothing left to move counts as finished.
    EXPECT_EQ(finished, 4);
}

TEST_F(UiTriggers, ToggleDirectionTurnsEachTweenRound) {
    Node* n = Build(
        "widget W\n  +tweenPosition from=0,0,0 to=10,0,0 duration=0.1\n  +playTween direction=toggle\n");
    ASSERT_TRUE(n);
    auto* trig = n->getComponent<UiPlayTween>();
    trig->Play(true);
    H().advance(200);
    EXPECT_EQ(n->localPosition().x, 0);  // made forward-facing: toggled to reverse first
    // The same call now goes the other way: the first play left the tween facing backward, so this
    // one turns it forward.
    trig->Play(true);
    H().advance(200);
    EXPECT_EQ(n->localPosition().x, 10);
}

TEST_F(UiTriggers, ClickRouteReachesTheSinkInComponentOrder) {
    UiSinkRecorder sink;
    Node* root = Build(
        "panel IT_1\n"
        "  button BU_00101\n"
        "    +collider\n"
        "    +playTween target=../IT_2 enableThenPlay=true\n"
        "  widget WI_02101\n"
        "    +collider\n"
        "    +playTween\n"
        "    +toggle\n"
        "  panel IT_2 active=false\n"
        "    +tweenAlpha from=0 to=1 duration=0.1\n");
    ASSERT_TRUE(root);
    int clicks = 0;
    root->findChild("BU_00101")->getComponent<UiButton>()->OnClick.Add([&](UiButton&) { ++clicks; });
    ASSERT_TRUE(Driver().Click("BU_00101")) << Driver().Transcript().back();
    ASSERT_TRUE(Driver().Click("WI_02101"));
    // The button stands before the trigger on BU_00101, so its press and click are reported ahead
    // of the tween. WI_02101 has no button and reports just its trigger; its toggle adds no event,
    // but the click does set its value to 1.
    std::vector<std::string> expect = {"press BU_00101", "click BU_00101", "tween BU_00101",
                                       "tween WI_02101"};
    EXPECT_EQ(sink.Events, expect);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(root->findChild("IT_2")->activeSelf());
    EXPECT_EQ(Driver().Value("WI_02101"), 1.f);

    // A code-made trigger plays silently.
    auto* quiet = root->addComponent<UiPlayTween>();
    quiet->Target = Handle<Node>(root->findChild("IT_2"));
    uiClick(*root);
    // Had the added trigger reported its play, there would be a fifth event.
    EXPECT_EQ(sink.Events.size(), expect.size());
}

// Handlers often close or destroy what they were called for.
TEST_F(UiTriggers, HandlersMayDestroyWhatCalledThem) {
    UiSinkRecorder sink;
    Node* root = Build(
        "panel IT_1\n"
        "  button BU_1\n"
        "    +collider\n"
        "    +playTween target=../W\n"
        "  button BU_2\n"
        "    +collider\n"
        "  widget W\n"
        "    +tweenAlpha from=1 to=0 duration=0.1\n"
        "  popup PL_1 items=a|b label=../LA_1\n"
        "  label LA_1\n");
    ASSERT_TRUE(root);
    Node* b1 = root->findChild("BU_1");
    b1->getComponent<UiButton>()->OnClick.Add([&](UiButton& b) { E().destroyImmediate(b.node()); });
    ASSERT_TRUE(Driver().Click("BU_1"));
    EXPECT_EQ(root->findChild("BU_1"), nullptr);
    // The click is missing from the log although its handler ran, so the sink hears of a click
    // after the handlers. Once they destroy the node, the route has to stop before both that
    // report and the trigger next in line.
    EXPECT_EQ(sink.Events, std::vector<std::string>{"press BU_1"});  // nothing after the destroy

    root->findChild("BU_2")->getComponent<UiButton>()->OnPress.Add(
        [&](UiButton& b) { E().destroyImmediate(b.node()); });
    // The handler destroys the button at the start of the hold, so the rest of the 600 ms and the
    // release must cope with a node that is gone. The event count stays at one because this press
    // is not reported either.
    EXPECT_TRUE(Driver().Hold("BU_2", 600));
    EXPECT_EQ(sink.Events.size(), 1u);

    Node* w = root->findChild("W");
    auto* t = w->getComponent<UiTweenAlpha>();
    // The tween goes with its node while its own end callback is running, so the code that called
    // the handler must not touch the tween afterwards.
    t->OnFinished.Add([&](UiTween& tw) { E().destroyImmediate(tw.node()); });
    t->playForward();
    H().advance(300);
    EXPECT_EQ(root->findChild("W"), nullptr);

    // Choosing item 1 writes "b" to the label, and the label's change handler destroys the popup
    // in the middle of that choice. The choice must still succeed, and the text stays because the
    // label is a separate node.
    root->findChild("LA_1")->getComponent<UiLabel>()->OnChange.Add(
        [&](UiLabel&) { E().destroyImmediate(root->findChild("PL_1")); });
    EXPECT_TRUE(Driver().Select("PL_1", 1));
    EXPECT_EQ(root->findChild("PL_1"), nullptr);
    EXPECT_EQ(Driver().Text("LA_1"), "b");
}

TEST_F(UiTriggers, ClipPlayerAndPlayAnimation) {
    Node* root = Build(
        "panel IT_1\n"
        "  playAnimation AN_00101 target=../Card clip=card_open enableThenPlay=true "
        "disableWhen=afterForward\n"
        "    +collider\n"
        "  widget Card active=false\n"
        "    +clips clips=card_reset:0.5,card_open:1.25\n");
    ASSERT_TRUE(root);
    Node* card = root->findChild("Card");
    auto* player = card->getComponent<UiClipPlayer>();
    auto* trig = root->findChild("AN_00101")->getComponent<UiPlayAnimation>();
    std::vector<std::string> done;
    player->OnDone.Add([&](const std::string& c) { done.push_back(c); });
    int finished = 0;
    trig->OnFinished.Add([&](UiPlayAnimation&) { ++finished; });

    ASSERT_TRUE(Driver().Click("AN_00101"));
    EXPECT_TRUE(card->activeSelf());
    EXPECT_TRUE(player->isPlaying("card_open"));
    EXPECT_FALSE(player->isPlaying("card_reset"));
    // card_open lasts 1.25 s, so it is still playing after 1200 ms and over after 1300 ms.
    H().advance(1200);
    EXPECT_TRUE(player->isPlaying());
    H().advance(100);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(card->activeSelf());  // disabled after the forward play
    EXPECT_EQ(done, std::vector<std::string>{"card_open"});
    EXPECT_EQ(finished, 1);

    // The trigger left the card switched off, so it is switched on again before the player is used
    // directly.
    card->setActive(true);
    EXPECT_FALSE(player->Play("no_such_clip"));
    EXPECT_TRUE(player->Play("card_reset", false));
    // Played backward, a clip starts at its end, so the time reads its full length at once.
    EXPECT_EQ(player->getTime(), 0.5f);
    H().advance(600);
    EXPECT_EQ(done.back(), "card_reset");
    EXPECT_EQ(finished, 1);  // the trigger waits for its own clip only
}

}  // namespace
}  // namespace plat::test
