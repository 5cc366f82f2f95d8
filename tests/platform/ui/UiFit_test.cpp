// A sprite fitted to its label's printed text, and a scroll view's smooth move.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "tests/support/LookupAuditFixture.h"

namespace plat::test {
namespace {

class UiFit : public LookupAuditTest {};

TEST_F(UiFit, ABubbleFollowsItsLabelsLinesAndWrap) {
    Node* root = Build(
        "panel IT_1\n  sprite PN_1 height=7 fit=LA_1 fitPad=30\n    label LA_1 wrap=true width=100\n"
        "  sprite PN_2 height=7 fit=LA_9\n");
    ASSERT_TRUE(root);
    auto* s = root->findChild("PN_1")->getComponent<UiSprite>();
    auto* l = root->findChild("PN_1/LA_1")->getComponent<UiLabel>();
    const struct {
        const char* text;
        int height;
    } cases[] = {
        {"", 30},                 // no line printed
        {"short", 50},            // one line
        {"one\ntwo\nthree", 90},  // three lines
        {"fifteen glyphs!", 70},  // 10 px a glyph: wraps once at 100 px
        {"[ff0000]red[-]", 50},   // markup is not printed
    };
    for (const auto& c : cases) {
        l->setText(c.text);
        s->fitToText();
        EXPECT_EQ(s->height, c.height) << c.text;
    }
    // A sprite whose label is missing keeps its height.
    auto* lone = root->findChild("PN_2")->getComponent<UiSprite>();
    lone->fitToText();
    EXPECT_EQ(lone->height, 7);
}

TEST_F(UiFit, AScrollViewSpringsToItsTargetFrameByFrame) {
    Node* root = Build("panel IT_1\n  scrollview SV_1 pos=0,-287,0 movement=vertical\n    +panel clip=0,0\n");
    ASSERT_TRUE(root);
    Node* n = root->findChild("SV_1");
    auto* sv = n->getComponent<UiScrollView>();
    auto* p = n->getComponent<UiPanel>();
    sv->springTo({0, 713, 0}, 8);
    // Frames without game time move nothing.
    H().frame(0);
    EXPECT_FLOAT_EQ(n->localPosition().y, -287);
    // One step of dt moves by the distance times 1 - e^(-8 dt); the clip follows.
    sv->springStep(0.1f);
    const float y1 = -287 + 1000 * (1 - std::exp(-0.8f));
    EXPECT_NEAR(n->localPosition().y, y1, 0.01);
    EXPECT_NEAR(p->vClipOffset.y, -(y1 + 287), 0.01);
    H().advance(3000);
    EXPECT_FALSE(sv->isSpringing());
    EXPECT_FLOAT_EQ(n->localPosition().y, 713);
    EXPECT_FLOAT_EQ(p->vClipOffset.y, -1000);
    // A drag ends a move.
    sv->springTo({0, 0, 0}, 8);
    sv->Drag(0, 5);
    H().advance(500);
    EXPECT_FLOAT_EQ(n->localPosition().y, 718);
}

}  // namespace
}  // namespace plat::test
