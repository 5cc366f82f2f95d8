/*
 * Drives a built UI scene through UiDriver as a player or a script would, and checks what the UI
 * did and how much game time it took. A test builds nodes from indented scene text, calls the
 * driver directly or passes a script line to Run, then compares the refusal text, the events in
 * UiSinkRecorder or the transcript. Waiting means stepping frames through the replaceable
 * StepFrame hook, while ClickShut lets the driver ask how long the game's click window stays shut.
 * Both hooks belong to the driver, so a lambda over a test's locals must not be called once those
 * are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTween.h"
#include "tests/support/LookupAuditFixture.h"
#include "tests/support/UiSinkRecorder.h"

namespace plat::test {
namespace {

// Gives the tests one open form, IT_00100, whose buttons are each unclickable for a different
// reason except BU_00101, plus IT_20200, a blocking form of greater depth that starts inactive.
// Several tests rely on BU_00101 being clickable and BU_00103 being disabled, so changing this
// scene changes their meaning.
class UiDriving : public LookupAuditTest {
protected:
    void SetUp() override {
        LookupAuditTest::SetUp();
        // Indentation makes the tree, and a line starting with + adds a component to the node
        // above it. IT_00110 counts as closed because it is moved 500 to the side, and IT_00120 as
        // transparent because its alpha is 0; both are still active nodes.
        ASSERT_TRUE(
            Build("panel IT_00100 depth=1\n"
                  "  button BU_00101\n"
                  "    +collider\n"
                  "  widget WI_00100 active=false\n"
                  "    button BU_00102\n"
                  "      +collider\n"
                  "  button BU_00103 isEnabled=false\n"
                  "    +collider\n"
                  "  button BU_00104\n"
                  "    +collider enabled=false\n"
                  "  widget WI_00105\n"
                  "  panel IT_00110 pos=500,0,0\n"
                  "    button BU_00111\n"
                  "      +collider\n"
                  "  panel IT_00120 alpha=0\n"
                  "    button BU_00121\n"
                  "      +collider\n"
                  "panel IT_20200 depth=50 blocking=true active=false\n"
                  "  button BU_20201\n"
                  "    +collider\n"));
    }
    // Runs a script line; its result and the game time it took, in ms.
    std::pair<UiDriver::Result, int64_t> RunTimed(const std::string& line) {
        // This is the game clock, which moves with stepped frames and not with real time, so the
        // bounds in the tests hold on a slow machine. The division drops part milliseconds: three
        // frames of about 33.3 ms can read as 99.
        const int64_t t0 = H().clock().micros();
        auto r = Driver().Run(line);
        return {r, (H().clock().micros() - t0) / 1000};
    }
};

TEST_F(UiDriving, ClickRefusesWhatAPlayerCouldNotClick) {
    UiSinkRecorder sink;
    struct Case {
        const char* name;
        bool coverShown;
        const char* why;  // "" when the click goes through
    } cases[] = {
        {"BU_00101", false, ""},
        {"BU_00102", false, "BU_00102 is inactive (WI_00100 is off)"},
        {"BU_00103", false, "BU_00103 is disabled"},
        {"BU_00104", false, "BU_00104 has its collider off"},
        {"WI_00105", false, "WI_00105 has nothing to click"},
        {"BU_00111", false, "BU_00111 is hidden (IT_00110 is closed)"},
        {"BU_00121", false, "BU_00121 is hidden (IT_00120 is transparent)"},
        {"BU_00101", true, "BU_00101 is covered by IT_20200"},
        {"BU_20201", true, ""},  // the cover's own button
        {"IT_00100/BU_00101", false, ""},
    };
    for (const auto& c : cases) {
        // Set on every turn, because the cover from one case would otherwise still lie over the
        // buttons of the next.
        E().find<Node>("IT_20200")->setActive(c.coverShown);
        sink.Events.clear();
        auto r = Driver().Click(c.name);
        EXPECT_EQ(r.why, c.why) << c.name;
        EXPECT_EQ(static_cast<bool>(r), std::string(c.why).empty()) << c.name;
        // A click that goes through records two events, the press and the click. A refused one
        // must record none, which shows that the refusal comes before any input is sent.
        EXPECT_EQ(sink.Events.size(), r ? 2u : 0u) << c.name;
    }
    auto r = Driver().Click("BU_0010");
    EXPECT_FALSE(r);
    // BU_0010 is the beginning of several names in the scene. Names have to match in full, so it
    // finds nothing and the near ones are only suggested.
    EXPECT_NE(r.why.find("no object named BU_0010 (nearest: BU_00101"), std::string::npos) << r.why;
    EXPECT_EQ(Driver().Transcript().back(), "refused click BU_0010: " + r.why);
}

// "NAME#N" is the N-th active node of that name in the order made (a list's rows top
// down; a hidden row does not count), also as a path's first part; past the active
// ones, or with an N that is no count from 1, refused with why.
TEST_F(UiDriving, NumberedNamesPickTheNthActiveRow) {
    // The hidden row is made second, between "first" and "second". If hidden rows were counted,
    // WI_00301#2 would land on it and the expected texts would shift by one.
    std::string rows = "panel IT_00300\n";
    for (const char* row : {"first", "hidden", "second", "third"})
        rows += std::string("  widget WI_00301") + (std::string(row) == "hidden" ? " active=false" : "") +
                "\n    label LA_00301 text=" + row + "\n    button BU_00301\n      +collider\n";
    ASSERT_TRUE(Build(rows));
    UiSinkRecorder sink;
    struct Case {
        const char* name;
        const char* text;  // the row's label, nullptr when refused
        const char* why;
    } cases[] = {
        {"WI_00301", "first", ""},
        {"WI_00301#1", "first", ""},
        {"WI_00301#2", "second", ""},
        {"WI_00301#3", "third", ""},
        {"WI_00301#4", nullptr, "no active WI_00301#4/BU_00301 (3 active WI_00301/BU_00301)"},
        {"WI_00301#0", nullptr, "WI_00301#0/BU_00301: N in NAME#N counts from 1"},
        {"WI_00301#2x", nullptr, "WI_00301#2x/BU_00301: N in NAME#N counts from 1"},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        // Text returns an empty optional when the name resolves to nothing, and "(none)" stands in
        // for that. Reading the label and clicking the button through the same row prefix shows
        // that both calls pick the same row.
        const auto text = Driver().Text(name + "/LA_00301");
        EXPECT_EQ(text.value_or("(none)"), c.text ? c.text : "(none)") << name;
        sink.Events.clear();
        const auto r = Driver().Click(name + "/BU_00301");
        EXPECT_EQ(r.why, c.why) << name;
        EXPECT_EQ(sink.Events.size(), r ? 2u : 0u) << name;
    }
    Node* third = Driver().Find("WI_00301#3");
    ASSERT_TRUE(third);
    third->setActive(false);
    // Numbers are worked out anew at each lookup and not tied to a node: with two active rows
    // left, #3 finds nothing while #2 still works.
    EXPECT_FALSE(Driver().Find("WI_00301#3")) << "the row hidden, two are left";
    EXPECT_TRUE(Driver().Shown("WI_00301#2/BU_00301"));
}

// A script's click waits, on frames, for a target that is not clickable yet,
// and gives up at its bound with the reason it was not.
TEST_F(UiDriving, ClickWaitsForItsTargetWithinItsBound) {
    UiSinkRecorder sink;
    Node* later = Build("widget WI_00900 active=false\n  button BU_00901\n    +collider\n");
    ASSERT_TRUE(later);
    struct Case {
        const char* line;
        int readyAfter;  // frames until the target can be clicked (-1 never)
        std::function<void(bool)> make;
        const char* why;       // the refusal's start ("" when it clicks)
        int64_t minMs, maxMs;  // the wait on the clock
    };
    auto enable = [&](bool on) { E().find<Node>("BU_00103")->getComponent<UiButton>()->clickable = on; };
    auto show = [&](bool on) { later->setActive(on); };
    // Five frames of about 33.3 ms take 166 or 167 ms. A click that gives up notices only at the
    // end of a frame, so it may overrun its bound by up to one frame: 500 becomes at most 534. The
    // exact time waited therefore varies, and the expected text stops after its first digit.
    const Case cases[] = {
        {"click BU_00103 1000", 5, enable, "", 166, 167},
        {"click BU_00901 1000", 3, show, "", 99, 100},  // made active
        {"click BU_00103", 0, enable, "", 0, 0},        // ready at once: no frame
        {"click BU_00103 500", -1, enable, "BU_00103 is disabled (waited 5", 500, 534},
        {"click BU_00901 200", -1, show, "BU_00901 is inactive (WI_00900 is off) (waited 2", 200, 234},
        {"click BU_00999 200", -1, show, "no object named BU_00999 (nearest: ", 200, 234},
        {"click BU_00103 0", -1, enable, "BU_00103 is disabled", 0, 0},  // no wait at all
    };
    // Kept so that the wrapper below can still run the real frame, and so that it can be put back
    // after the loop.
    auto step = Driver().StepFrame;
    for (const auto& c : cases) {
        // Makes the target unclickable again, as the case before may have left it ready.
        c.make(false);
        int frames = 0;
        Driver().StepFrame = [&] {
            step();
            // The target changes after the real step, so the driver can first see it ready once
            // frame number readyAfter has run.
            if (++frames == c.readyAfter) c.make(true);
        };
        if (c.readyAfter == 0) c.make(true);
        sink.Events.clear();
        const auto [r, ms] = RunTimed(c.line);
        // rfind with position 0 tests for a prefix. An empty why matches any text, so the next
        // line is what catches an unexpected refusal.
        EXPECT_EQ(r.why.rfind(c.why, 0), 0u) << c.line << ": " << r.why;
        EXPECT_EQ(bool(r), !*c.why) << c.line;
        EXPECT_GE(ms, c.minMs) << c.line;
        EXPECT_LE(ms, c.maxMs) << c.line;
        EXPECT_EQ(sink.Events.size(), r ? 2u : 0u) << c.line;
    }
    // The wrapper refers to frames and c, which end with each turn of the loop, so it must not
    // stay installed.
    Driver().StepFrame = step;
    enable(true);
}

// A click waits while the game says its click window is shut; one the game
// drops anyway is made again once the window opens, within the same bound.
TEST_F(UiDriving, AClickWaitsForTheGamesClickWindow) {
    // The game's side: drops a click less than `window` ms after the last one it took.
    struct Window : UiSinkRecorder {
        UiDriver* driver = nullptr;
        const Clock* clock = nullptr;
        // The far negative start leaves the window open for the first click even when the clock is
        // near 0.
        int64_t window = 400, last = -1000000;
        // Milliseconds until the window opens, 0 when it is open. With a window of 400, a click
        // taken at 1000 and the clock at 1150, it gives 250.
        int shut() const { return int(std::max<int64_t>(0, window - (clock->micros() / 1000 - last))); }
        void onButtonClick(UiButton& b, const std::string& name) override {
            if (const int left = shut()) {
                Events.push_back("dropped " + name);
                // Tells the driver how long to hold off before it tries again. A dropped click
                // leaves last alone, so repeated attempts do not push the opening further away.
                driver->ClickDropped(left);
                return;
            }
            last = clock->micros() / 1000;
            UiSinkRecorder::onButtonClick(b, name);
        }
    };
    struct Case {
        int64_t window;
        bool asked;  // the driver asks the game whether its window is open
        const char* line;
        const char* why;                  // "" when the second click goes through
        std::vector<std::string> events;  // of the second click
        int64_t minMs, maxMs;
        const char* last;  // the driver's last transcript line when it went through
    } cases[] = {
        {400,
         false,
         "click BU_00101",
         "",
         {"press BU_00101", "dropped BU_00101", "press BU_00101", "click BU_00101"},
         400,
         434,
         "click BU_00101 (again after a dropped click)"},
        {400,
         false,
         "click BU_00101 300",
         "the game dropped the click (waited 3",
         {"press BU_00101", "dropped BU_00101"},
         300,
         334,
         ""},
        {400, true, "click BU_00101", "", {"press BU_00101", "click BU_00101"}, 399, 434, "click BU_00101"},
        {400, true, "click BU_00101 300", "the game's click window is shut for ", {}, 300, 334, ""},
        {0, false, "click BU_00101", "", {"press BU_00101", "click BU_00101"}, 0, 0, "click BU_00101"},
    };
    for (const auto& c : cases) {
        Window sink;
        sink.driver = &Driver();
        sink.clock = &H().clock();
        sink.window = c.window;
        Driver().ClickShut = nullptr;
        // The asked cases may measure 399 ms: shut() drops the part milliseconds from both clock
        // readings, so 400 counted ones can be slightly less on the clock.
        if (c.asked) Driver().ClickShut = [&](const std::string&) { return sink.shut(); };
        // This first click is the one that starts the window. The bound of 0 keeps it from
        // waiting, so the timed click below comes right after it.
        ASSERT_TRUE(Driver().Run("click BU_00101 0"));
        sink.Events.clear();
        const auto [r, ms] = RunTimed(c.line);
        EXPECT_EQ(r.why.rfind(c.why, 0), 0u) << c.line << ": " << r.why;
        EXPECT_EQ(bool(r), !*c.why) << c.line;
        EXPECT_EQ(sink.Events, c.events) << c.line;
        EXPECT_GE(ms, c.minMs) << c.line;
        EXPECT_LE(ms, c.maxMs) << c.line;
        if (r) {
            EXPECT_EQ(Driver().Transcript().back(), c.last);
        }
        // Moves the clock past the longest window in the table before the next case starts.
        H().clock().advanceMs(1000);
    }
    Driver().ClickShut = nullptr;
}

// A waiting click and a swipe wait until no form is still opening or closing,
// and a swipe also for the game's click window.
TEST_F(UiDriving, ClickAndSwipeWaitForFormsToSettle) {
    UiSinkRecorder sink;
    // The duration is 0.2 seconds, which is where the 200 ms in the table comes from. The form is
    // at scale 0 until the tween has run.
    Node* form = Build("panel IT_00950 scale=0,0,0\n  +tweenScale from=0,0,0 to=1,1,1 duration=0.2\n");
    ASSERT_TRUE(form);
    auto* tween = form->getComponent<UiTweenScale>();
    struct Case {
        const char* line;
        bool opening;  // IT_00950 starts its opening tween first
        int shutMs;    // what the game says of its click window
        int64_t minMs, maxMs;
    } cases[] = {
        {"click BU_00101", true, 0, 200, 234},
        {"swipe 400 300 200 310", true, 0, 200 + 66, 234 + 100},  // the swipe's own three frames
        {"swipe 400 300 200 310", false, 300, 300 + 66, 334 + 100},
        {"click BU_00101", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        if (c.opening) {
            // Rewinds before playing: the tween stands at its end after an earlier case, and
            // playing forward from there would leave nothing to wait for.
            tween->resetToBeginning();
            tween->Play(true);
        }
        // A fixed point on the game clock, so the answer given by the hook shrinks as the driver
        // steps frames and reaches 0 after shutMs.
        const int64_t until = H().clock().micros() / 1000 + c.shutMs;
        Driver().ClickShut = [&](const std::string&) {
            return int(std::max<int64_t>(0, until - H().clock().micros() / 1000));
        };
        const int64_t t0 = H().clock().micros();
        ASSERT_TRUE(Driver().Run(c.line)) << c.line;
        const int64_t ms = (H().clock().micros() - t0) / 1000;
        EXPECT_GE(ms, c.minMs) << c.line;
        EXPECT_LE(ms, c.maxMs) << c.line;
        // A finished tween switches itself off, so this shows that the action did not return while
        // the form was still moving.
        EXPECT_FALSE(tween->enabled()) << c.line;
    }
    Driver().ClickShut = nullptr;
}

TEST_F(UiDriving, HoldPressesWaitsThenReleases) {
    UiSinkRecorder sink;
    // The pointer elsewhere before; at the press it is on the button (the middle of the screen).
    E().input().injectPointerMove(1, 1);
    // Lets frames take in the move before the hold. Without a known position elsewhere, finding
    // the pointer on the button would not prove that the driver moved it.
    Driver().Wait(50);
    Vec3 atPress{-1, -1, 0};
    // The position is read inside the press handler, because afterwards it would not show where
    // the pointer was when the press arrived.
    E().find<Node>("BU_00101")->getComponent<UiButton>()->OnPress.Add([&](UiButton&) {
        atPress = E().input().pointerPosition();
    });
    int64_t t0 = H().clock().micros();
    ASSERT_TRUE(Driver().Hold("BU_00101", 600));
    EXPECT_GE(H().clock().micros() - t0, 600000);
    // A long hold is still one press and one click; the 600 ms do not turn it into repeated
    // clicks.
    EXPECT_EQ(sink.Events, (std::vector<std::string>{"press BU_00101", "click BU_00101"}));
    EXPECT_EQ(atPress.x, E().device().screenWidth / 2.0f);
    EXPECT_EQ(atPress.y, E().device().screenHeight / 2.0f);
    EXPECT_FALSE(Driver().Hold("BU_00103", 600));
}

TEST_F(UiDriving, TypeKeepsTheLimitInUtf16Units) {
    Node* p = Build("panel IT_2\n  input ED_00201 limit=4\n    +collider\n  input ED_00202\n    +collider\n");
    ASSERT_TRUE(p);
    auto* in = p->findChild("ED_00201")->getComponent<UiInput>();
    int changes = 0, submits = 0;
    in->OnChange.Add([&](UiInput&) { ++changes; });
    in->OnSubmit.Add([&](UiInput&) { ++submits; });
    const std::string smile = "\xF0\x9F\x98\x80";
    struct Case {
        std::string typed, kept;
    } cases[] = {
        {"abcdef", "abcd"},
        {"abc" + smile, "abc"},  // the emoji counts 2 and does not fit
        {"ab" + smile, "ab" + smile},
        {smile + smile + smile, smile + smile},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\xB9\x95\xE5\xA4\x96",
         "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\xB9\x95"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Driver().Type("ED_00201", c.typed));
        EXPECT_EQ(Driver().Text("ED_00201"), c.kept) << c.typed;
    }
    // Each of the five calls replaces the text, which is why Text equals kept alone, and raises
    // one change and one submit however many characters were typed or cut off.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(submits, 5);
    ASSERT_TRUE(Driver().Type("ED_00202", "no limit " + smile));
    EXPECT_EQ(Driver().Text("ED_00202"), "no limit " + smile);
    EXPECT_FALSE(Driver().Type("BU_00101", "x"));
}

TEST_F(UiDriving, SelectWritesThePopupLabel) {
    // The items are split at |, and the label path is relative to the popup: one level up, then
    // the neighbour LA_00310.
    Node* p = Build(
        "panel IT_3\n"
        "  popup PL_00301 items=\"level|last activity|bonus total\" label=../LA_00310\n"
        "  label LA_00310\n");
    ASSERT_TRUE(p);
    std::vector<std::string> seen;
    p->findChild("LA_00310")->getComponent<UiLabel>()->OnChange.Add([&](UiLabel& l) {
        seen.push_back(l.getText());
    });
    ASSERT_TRUE(Driver().Select("PL_00301", 1));
    EXPECT_EQ(Driver().Text("LA_00310"), "last activity");
    EXPECT_EQ(p->findChild("PL_00301")->getComponent<UiPopupList>()->getIndex(), 1);
    // Indexes count from 0, so with three items 2 is the last and 3 is refused. The label's single
    // recorded change shows that the refusal wrote nothing.
    auto r = Driver().Select("PL_00301", 3);
    EXPECT_EQ(r.why, "PL_00301 has 3 items");
    EXPECT_EQ(seen, std::vector<std::string>{"last activity"});
}

TEST_F(UiDriving, DragMovesTheViewAndCentresTheNearestChild) {
    struct Case {
        const char* movement;
        float dx, dy;
        const char* centred;
        float viewY;
    } cases[] = {
        {"vertical", 0, 180, "WI_3", 200},  // content up by 180: the third row is nearest
        {"vertical", 40, 60, "WI_2", 100},  // x ignored on a vertical view
        {"horizontal", 0, 180, "WI_1", 0},  // y ignored: stays on the first row
    };
    int i = 0;
    for (const auto& c : cases) {
        // The forms of earlier cases stay in the scene, so each scroll view gets its own name;
        // with a shared one the driver could drag the wrong view.
        std::string sv = "SV_0" + std::to_string(++i);
        Node* p =
            Build("panel IT_S" + std::to_string(i) + "\n  scrollview " + sv + " movement=" + c.movement +
                  "\n    +panel\n    +center\n    grid G cellHeight=100 arrangement=vertical\n"
                  "      widget WI_1\n      widget WI_2\n      widget WI_3\n");
        ASSERT_TRUE(p);
        H().frame();  // start: the grid lays out its rows
        Node* view = p->findChild(sv);
        std::vector<std::string> centred;
        view->getComponent<UiCenterOnChild>()->OnCenter.Add([&](Node* n) { centred.push_back(n->name()); });
        ASSERT_TRUE(Driver().Drag(sv, c.dx, c.dy));
        EXPECT_EQ(centred, std::vector<std::string>{c.centred}) << c.movement << c.dy;
        EXPECT_EQ(view->localPosition().y, c.viewY) << c.movement << c.dy;
        // The clip offset moves against the view by the same amount, which keeps the visible
        // window in place while the content slides under it. Changing one without the other would
        // show the wrong rows.
        EXPECT_EQ(view->getComponent<UiPanel>()->vClipOffset.y, -c.viewY);
        view->getComponent<UiScrollView>()->resetPosition();
        EXPECT_EQ(view->localPosition(), (Vec3{}));
        EXPECT_EQ(view->getComponent<UiPanel>()->vClipOffset, (Vec2{}));
    }
}

TEST_F(UiDriving, AStripReportsItsCentredChildOnceWhenFirstShownThenAfterEachDrag) {
    struct Case {
        const char* what;
        const char* clip;     // the view's clip offset in the scene
        const char* before;   // centred by code while the strip is closed ("": nothing)
        const char* laidOut;  // reported the first frame the strip shows ("": nothing)
        float dy;
        const char* dragged;
    } cases[] = {
        {"first", "0,0", "", "WI_1", 100, "WI_2"},       // clip on the first row
        {"middle", "0,-100", "", "WI_2", -100, "WI_1"},  // clip on the second row
        {"centred before", "0,0", "WI_3", "", 0, "WI_3"},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string sv = "SV_1" + std::to_string(++i);
        // An x scale of 0 is what makes the form closed here. Its nodes stay active and the grid
        // still lays out its rows, but no centred child may be reported yet.
        Node* p = Build("panel IT_L" + std::to_string(i) + " scale=0,1,1\n  scrollview " + sv +
                        " movement=vertical\n    +panel clip=" + c.clip +
                        "\n    +center\n    grid G cellHeight=100 arrangement=vertical\n"
                        "      widget WI_1\n      widget WI_2\n      widget WI_3\n");
        ASSERT_TRUE(p);
        Node* view = p->findChild(sv);
        auto* centre = view->getComponent<UiCenterOnChild>();
        std::vector<std::string> said;
        centre->OnCenter.Add([&](Node* n) { said.push_back(n->name()); });
        std::vector<std::string> want;
        H().frame();  // start: the grid lays out its rows; the closed strip reports nothing
        H().frame();
        if (*c.before) {
            // Centring by code reports at once, even in a closed form, and uses up the first
            // report: laidOut is empty for this case.
            centre->centerOn(view->findChild("G")->findChild(c.before));
            want.push_back(c.before);
        }
        EXPECT_EQ(said, want) << c.what;
        p->setLocalScale({1, 1, 1});
        H().frame();
        if (*c.laidOut) want.push_back(c.laidOut);
        EXPECT_EQ(said, want) << c.what;
        // Further frames, and the strip closed and shown again, report nothing.
        H().frame();
        p->setLocalScale({0, 1, 1});
        H().frame();
        p->setLocalScale({1, 1, 1});
        H().frame();
        EXPECT_EQ(said, want) << c.what;
        ASSERT_TRUE(Driver().Drag(sv, 0, c.dy));
        want.push_back(c.dragged);
        EXPECT_EQ(said, want) << c.what;
        // A copy of the strip (at the dragged place) is laid out anew when it first shows.
        Node* copy = E().instantiate(*view, p);
        std::vector<std::string> copySaid;
        copy->getComponent<UiCenterOnChild>()->OnCenter.Add([&](Node* n) { copySaid.push_back(n->name()); });
        H().frame();
        EXPECT_EQ(copySaid, std::vector<std::string>{c.dragged}) << c.what;
        EXPECT_EQ(said, want) << c.what;
        p->setActive(false);
    }
}

TEST_F(UiDriving, ScreenShowsOpenFormsTheirLabelsAndButtons) {
    Node* p = Build(
        "panel IT_00400\n"
        "  label LA_00401 text=\"[ff0000]Cash[-] 100\"\n"
        "  label LA_00402 text=hidden active=false\n"
        "  button BU_00401\n"
        "    +collider\n"
        "    label LA_00403 text=OK\n"
        "  widget WI_00401P\n"
        "    label LA_00404 text=template\n"
        "  toggle BU_00402 value=true\n"
        "  input ED_00401 value=abc\n"
        "panel IT_00500 scale=0,1,1\n"
        "  label LA_00501 text=closed\n");
    ASSERT_TRUE(p);
    std::string screen = Driver().Screen();
    // The lines are searched for as one block, so nothing may stand between them. That also proves
    // that the inactive LA_00402 and the whole WI_00401P branch are left out, as they would appear
    // inside it. Colour tags are removed from the text, and a label inside a button is indented
    // below it.
    EXPECT_NE(screen.find("[IT_00400]\n"
                          "  LA_00401 \"Cash 100\"\n"
                          "  BU_00401 button\n"
                          "    LA_00403 \"OK\"\n"
                          "  BU_00402 toggle(on)\n"
                          "  ED_00401 input \"abc\"\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("IT_00500"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("template"), std::string::npos) << screen;
    EXPECT_TRUE(Driver().Shown("LA_00401"));
    EXPECT_FALSE(Driver().Shown("LA_00404"));
    EXPECT_FALSE(Driver().Shown("LA_00501"));
    // Active looks only at whether nodes are switched on, and Shown also at whether the form can
    // be seen. A form closed by its scale is therefore active but not shown.
    EXPECT_TRUE(Driver().Active("LA_00501"));
}

TEST_F(UiDriving, SwipePressesAndReleasesAtScreenPointsFromTheBottom) {
    // What the game's pointer poll sees after each frame.
    std::vector<std::string> seen;
    auto step = Driver().StepFrame;
    Driver().StepFrame = [&] {
        // The real frame runs first, so the entry describes the pointer as game code sees it in
        // that frame.
        step();
        const Input& in = E().input();
        const Vec3 p = in.mousePosition();
        // Down and up are true only in the frame where they happen. "held" is simply what remains
        // when neither is true.
        seen.push_back(std::string(in.pointerDown() ? "down "
                                   : in.pointerUp() ? "up "
                                                    : "held ") +
                       std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    };
    const float h = float(E().device().screenHeight), w = float(E().device().screenWidth);
    ASSERT_TRUE(Driver().Run("swipe 400 300 200 310"));
    // The press is at the start point, the move and the release each take a further frame at the
    // end point, and y is passed on as given, counted from the bottom.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 400,300", "held 200,310", "up 200,310"}));
    EXPECT_EQ(Driver().Transcript().back(), "swipe 400,300 -> 200,310");

    seen.clear();
    // The start point is valid, and each end point leaves the screen by a different edge: left,
    // right, top and bottom.
    for (auto [x, y] : {std::pair{-1.f, 10.f}, {w + 1, 10.f}, {10.f, h + 1}, {10.f, -1.f}})
        EXPECT_EQ(Driver().Swipe(10, 10, x, y).why, "a point lies off the screen") << x << "," << y;
    // A refused swipe must not run a frame, or the pointer could be left pressed halfway.
    EXPECT_TRUE(seen.empty());
}

TEST_F(UiDriving, ScriptRunsLinesAndStopsAtTheFirstRefusal) {
    UiSinkRecorder sink;
    int64_t t0 = H().clock().micros();
    // The comment line ends in a carriage return and another line is empty; both are passed over
    // without counting as unknown actions.
    auto r = Driver().runScript(
        "# a comment\r\n"
        "click BU_00101\n"
        "\n"
        "wait 100\n"
        "hold BU_00101 600\n"
        "screen\n"
        "click BU_00103\n"
        "click BU_00101\n");
    // The disabled button was waited for up to the click's default bound.
    EXPECT_EQ(r.why.rfind("BU_00103 is disabled (waited ", 0), 0u) << r.why;
    // 100 ms of waiting and 600 of holding make 700000 microseconds, to which the full default
    // bound of the refused click is added.
    EXPECT_GE(H().clock().micros() - t0, 700000 + int64_t(UiDriver::kClickWaitMs) * 1000);
    // One pair comes from the click and one from the hold. A third would mean that the script went
    // on after the refusal.
    EXPECT_EQ(sink.Events, (std::vector<std::string>{"press BU_00101", "click BU_00101", "press BU_00101",
                                                     "click BU_00101"}));
    auto& tr = Driver().Transcript();
    // Stops the test here if the transcript is too short, since the next line reads the entry
    // before the last, which is the output of the screen action.
    ASSERT_GE(tr.size(), 2u);
    EXPECT_EQ(tr[tr.size() - 2].rfind("[IT_00100]\n", 0), 0u) << tr[tr.size() - 2];
    EXPECT_EQ(tr.back(), "refused click BU_00103: " + r.why);

    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"wait soon", "expected: wait MS"},
        {"hold BU_00101", "expected: hold NAME MS"},
        {"drag SV_1 3", "expected: drag NAME DX DY"},
        {"click", "expected: click NAME [MS]"},
        {"click BU_00101 soon", "expected: click NAME [MS]"},
        {"click BU_00101 -1", "expected: click NAME [MS]"},
        {"jump BU_00101", "unknown action jump"},
        {"swipe 1 2 3", "expected: swipe X0 Y0 X1 Y1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Driver().Run(c.line).why, c.why) << c.line;
}

}  // namespace
}  // namespace plat::test
