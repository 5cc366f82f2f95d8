// Holds on the virtual clock: the 500 ms threshold, the 25 px slop, moves
// swallowed while pending, release clearing, the back key, the mode gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundSceneFixture.h"
#include "platform/engine/Engine.h"
#include "ui/zrMouseManager.h"

namespace {

class MouseManagerTest : public SoundSceneFixture {
protected:
    void SetUp() override {
        SoundSceneFixture::SetUp();
        mm = om->Get_MouseManager();
        // Records the node name and the number handed over, for example "BU_01606:1606", so a test
        // can check both the button and the parsing of its digits.
        mm->HoldHandler = [this](plat::Node* b, int32_t id) {
            holds.push_back(b->name() + ":" + std::to_string(id));
            return true;
        };
        mm->EscapeHandler = [this] { ++escapes; };
        // Holds are reported in mode 2, so the other tests would see none without this.
        om->Set_Mode(2);
        btn = h.engine().createNode("BU_01606");
    }
    // Presses btn at (x, yTop) the way the entry component reports it: the
    // pointer goes down in a frame, then the press is reported.
    void Press(plat::Node* b, float x = 100, float y = 200) {
        // The frame must run between the injection and the report, so that the pointer is already
        // down at the press position when the manager stores the button.
        h.engine().input().injectPointerDown(x, y);
        h.frame();
        mm->On_ButtonPress(b);
    }

    zrMouseManager* mm = nullptr;
    plat::Node* btn = nullptr;
    std::vector<std::string> holds;
    int escapes = 0;
};

TEST_F(MouseManagerTest, HoldFiresAtTheFirstFixedStepPast500ms) {
    struct Case {
        int64_t ms;
        bool fires;
    } cases[] = {{500, false}, {501, true}};
    for (const auto& c : cases) {
        holds.clear();
        h.setFrameMicros(1000);  // 1 ms frames; fixed steps every 20 ms
        Press(btn);
        // No frame runs between the press and this reading, so it equals the time at which the
        // press was stored. The limit is strict: 500 ms is not enough, 501 is.
        int64_t pressed = om->Get_TickCount();
        // Call the fixed step at exact clock readings.
        om->TickHook = [&] { return pressed + c.ms; };
        mm->Fixed_Update();
        EXPECT_EQ(!holds.empty(), c.fires) << c.ms << " ms";
        // Puts the engine clock back before the next pass, because the hook above refers to locals
        // of this one.
        om->TickHook = [this] { return h.engine().timeMicros() / 1000; };
        // Releasing clears the stored press, so the next case starts with none.
        h.engine().input().injectPointerUp(100, 200);
        h.frame();
    }
}

// The hold is not due at 480 ms and has fired by 580 ms. A further two seconds with the pointer
// still down must not repeat it.
TEST_F(MouseManagerTest, OneHoldPerPressOnTheEngineClock) {
    Press(btn);
    h.advance(480);
    EXPECT_TRUE(holds.empty());
    h.advance(100);
    EXPECT_EQ(holds, std::vector<std::string>{"BU_01606:1606"});
    h.advance(2000);
    EXPECT_EQ(holds.size(), 1u);  // the button stays stored, no second hold
    EXPECT_EQ(mm->Get_PressBtn(), btn);
}

// The slop is measured on each axis, not as a distance: (25, 25) is about 35 pixels away and still
// keeps the hold, while 26 on one axis cancels it. The move that cancels is itself swallowed.
TEST_F(MouseManagerTest, MovesWithin25PixelsKeepTheHoldAndAreSwallowed) {
    struct Case {
        float dx, dy;
        bool keeps;
    } cases[] = {{25, 0, true},  {0, -25, true}, {25, 25, true},
                 {26, 0, false}, {0, 26, false}, {-26, -3, false}};
    for (const auto& c : cases) {
        Press(btn, 100, 200);
        ASSERT_TRUE(mm->Is_Pending());
        EXPECT_TRUE(mm->On_MouseMove(100 + c.dx, 200 + c.dy)) << c.dx << "," << c.dy;
        EXPECT_EQ(mm->Is_Pending(), c.keeps) << c.dx << "," << c.dy;
        // Once cancelled, later moves pass on.
        if (!c.keeps) {
            EXPECT_FALSE(mm->On_MouseMove(0, 0));
        }
        h.engine().input().injectPointerUp(0, 0);
        h.frame();
    }
}

TEST_F(MouseManagerTest, PendingHoldKeepsMovesFromManagersBehind) {
    // A manager after the pointer manager in the list only sees moves once
    // the hold is gone.
    struct Behind : zrIManager {
        int moves = 0;
        // Returns true as a manager that handles the move would, and counts how often it was
        // asked.
        bool On_MouseMove(float, float) override { return ++moves, true; }
    };
    auto* behind = static_cast<Behind*>(om->Add_Manager(std::make_unique<Behind>()));
    // Feeds the object manager from the injected input, so moves travel through the manager list
    // instead of being passed to the pointer manager directly. The screen height goes along
    // because fy is measured from the bottom.
    om->PointerSource = [this] {
        zrPointerState p;
        auto& in = h.engine().input();
        p.bHeld = in.pointerHeld();
        p.bPressed = in.pointerDown();
        p.bReleased = in.pointerUp();
        p.fx = in.mousePosition().x;
        p.fy = in.mousePosition().y;  // engine style, from the bottom
        p.fScreenHeight = float(h.engine().device().screenHeight);
        return p;
    };
    // Measured from the press, the three moves are 10, 40 and 50 pixels away in x. The first is
    // within the slop, the second cancels, and the third is the first one to reach the manager
    // behind.
    Press(btn, 100, 200);
    h.engine().input().injectPointerMove(110, 210);
    h.frame();
    EXPECT_EQ(behind->moves, 0);
    h.engine().input().injectPointerMove(140, 210);  // cancels, swallowed too
    h.frame();
    EXPECT_EQ(behind->moves, 0);
    h.engine().input().injectPointerMove(150, 210);
    h.frame();
    EXPECT_EQ(behind->moves, 1);
    h.advance(1000);
    EXPECT_TRUE(holds.empty());
}

TEST_F(MouseManagerTest, ReleaseClearsTheHoldAndTheBackKeyOfThatFrameIsIgnored) {
    Press(btn);
    h.engine().input().injectPointerUp(100, 200);
    h.engine().input().injectKeyDown(plat::Key::Back);
    h.frame();
    EXPECT_FALSE(mm->Is_Pending());
    EXPECT_EQ(mm->Get_PressBtn(), nullptr);
    EXPECT_EQ(escapes, 0);
    // The key is still down from the frame of the release, so it must go up and down again to
    // count as a new press.
    h.engine().input().injectKeyUp(plat::Key::Back);
    h.engine().input().injectKeyDown(plat::Key::Back);
    h.frame();
    EXPECT_EQ(escapes, 1);
    h.advance(1000);
    EXPECT_TRUE(holds.empty());
}

// A hold needs mode 2 and a name whose digits give a number other than zero. Both the BU_ and WI_
// prefixes are accepted, and leading zeros are dropped, so WI_01601 gives 1601.
TEST_F(MouseManagerTest, HoldsOutsideTheInterfaceModeAndWithoutANumberAreDropped) {
    struct Case {
        int mode;
        const char* name;
        const char* expect;  // "" when dropped
    } cases[] = {
        {2, "BU_01606", "BU_01606:1606"},
        {2, "WI_01601", "WI_01601:1601"},
        {0, "BU_01606", ""},
        {1, "BU_01606", ""},
        {3, "BU_01606", ""},
        {99, "BU_01606", ""},
        {2, "Button", ""},
        {2, "BU_abc", ""},
        {2, "BU_00000", ""},
    };
    for (const auto& c : cases) {
        holds.clear();
        om->Set_Mode(c.mode);
        auto* b = h.engine().createNode(c.name);
        Press(b);
        // 600 ms is past the threshold, so an empty list means the hold was dropped and not merely
        // still waiting.
        h.advance(600);
        std::vector<std::string> want;
        if (*c.expect) want.push_back(c.expect);
        EXPECT_EQ(holds, want) << c.mode << " " << c.name;
        h.engine().input().injectPointerUp(100, 200);
        h.frame();
    }
}

TEST_F(MouseManagerTest, PressWithoutAButtonIsLoggedAndLeavesNothingPending) {
    Press(btn);
    // The empty press follows a valid one on purpose: it must also cancel the hold that btn had
    // pending.
    mm->On_ButtonPress(nullptr);
    EXPECT_TRUE(Logged("On_ButtonPress Btn == null"));
    EXPECT_FALSE(mm->Is_Pending());
    h.advance(1000);
    EXPECT_TRUE(holds.empty());
}

}  // namespace
