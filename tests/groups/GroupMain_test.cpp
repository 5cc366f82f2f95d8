// The group pager at 1280 x 720 (s = 1.6): the press band, the swipe length,
// the 400 ms lock, slides under the blank cover with their page calls, the
// forms over which it takes nothing, the markers and the page it keeps.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonForms.h"
#include "groups/zrFormGroupMain.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// A page that counts its view calls.
class GroupMainTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Pager = static_cast<zrFormGroupMain*>(GUI->Get_Form(C::ZR_FORM_GROUP_MAIN));
        Show(C::ZR_FORM_GROUP_MAIN, true);
        H().advance(500);
        Take();
    }
    // A press at (x0, y) and a release at (x1, y), then time for a slide to end.
    bool Swipe(float x0, float x1, float y = 400, int ms = 700) {
        const bool took = Pager->On_MouseDown(x0, y);
        Pager->On_MouseUp(x1, y);
        H().advance(ms);
        return took;
    }
    float X(int32_t form) { return GUI->Get_Form(form)->Get_FormNode()->localPosition().x; }
    bool Marker(int32_t id) { return Pager->Find_Button(id)->node()->activeSelf(); }
    zrFormGroupMain* Pager = nullptr;
};

TEST_F(GroupMainTest, PressesOnlyInTheBand) {
    struct Case {
        float y;
        bool took;
    } cases[] = {{250, false}, {271, false}, {272, true},  {300, true},
                 {700, true},  {1088, true}, {1089, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Pager->On_MouseDown(640, c.y), c.took) << c.y;
        Pager->On_MouseUp(640, c.y);
        H().advance(450);  // a release far from the last press takes the lock
    }
}

TEST_F(GroupMainTest, SwipesSlideUnderTheCoverAndTakeTheLock) {
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_INFO));
    EXPECT_FALSE(Marker(11201));
    EXPECT_TRUE(Marker(11202));

    // Too short: nothing moves and no lock is taken.
    EXPECT_TRUE(Swipe(600, 473));
    EXPECT_EQ(Pager->Get_Mode(), 0);
    // Right on page 0: nothing moves, the lock is taken all the same.
    Swipe(400, 600, 400, 0);
    EXPECT_EQ(Pager->Get_Mode(), 0);
    EXPECT_FALSE(GUI->Check_SkipTick(0)) << "the 400 ms lock";
    H().advance(450);

    // Left by 128: the roster slides in over 0.3 s under the cover.
    Pager->On_MouseDown(600, 400);
    Pager->On_MouseUp(472, 400);
    EXPECT_EQ(Pager->Get_Mode(), 1);
    EXPECT_TRUE(Pager->Is_Moving());
    H().advance(150);
    EXPECT_TRUE(Open(C::ZR_FORM_BLANK));
    EXPECT_LT(X(C::ZR_FORM_GROUP_INFO), 0);
    EXPECT_GT(X(C::ZR_FORM_GROUP_INFO), -500);
    EXPECT_FALSE(Pager->On_MouseDown(600, 400)) << "no swipe during a slide";
    H().advance(250);
    EXPECT_FALSE(Pager->Is_Moving());
    EXPECT_FLOAT_EQ(X(C::ZR_FORM_GROUP_INFO), -500);
    EXPECT_FLOAT_EQ(X(C::ZR_FORM_GROUP_MEMBER), 0);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_MEMBER));
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_INFO));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_BLANK));
    EXPECT_TRUE(Marker(11201));
    EXPECT_TRUE(Marker(11202));

    Swipe(400, 200);
    EXPECT_EQ(Pager->Get_Mode(), 2);
    EXPECT_TRUE(Marker(11201));
    EXPECT_FALSE(Marker(11202));
    Swipe(400, 200);
    EXPECT_EQ(Pager->Get_Mode(), 2) << "no page after the last";

    // Right slides back.
    Swipe(300, 500);
    EXPECT_EQ(Pager->Get_Mode(), 1);
    EXPECT_FLOAT_EQ(X(C::ZR_FORM_GROUP_NOTE), 500);
    EXPECT_FLOAT_EQ(X(C::ZR_FORM_GROUP_MEMBER), 0);
}

TEST_F(GroupMainTest, NothingOverBoxesAndTheListedForms) {
    for (int32_t id : {C::ZR_FORM_CONFIRM, C::ZR_FORM_HELP, C::ZR_FORM_GROUP_AIM, C::ZR_FORM_GROUP_INVITE}) {
        Show(id, true);
        EXPECT_FALSE(Pager->On_MouseDown(600, 400)) << id;
        Show(id, false);
    }
    OM->Get_MessageManager()->Show_MessageEx(0, 307);
    EXPECT_FALSE(Pager->On_MouseDown(600, 400));
    Pager->On_MouseUp(400, 400);
    EXPECT_EQ(Pager->Get_Mode(), 0);
}

TEST_F(GroupMainTest, ThePageOutlivesClosingButNotAnInterfaceLoad) {
    Swipe(600, 400);
    Swipe(600, 400);
    ASSERT_EQ(Pager->Get_Mode(), 2);
    Show(C::ZR_FORM_GROUP_MAIN, false);
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_NOTE));
    Show(C::ZR_FORM_GROUP_MAIN, true);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_NOTE));
    EXPECT_FALSE(Marker(11202));
    Pager->ReLoad();
    EXPECT_EQ(Pager->Get_Mode(), 0);
}

}  // namespace
