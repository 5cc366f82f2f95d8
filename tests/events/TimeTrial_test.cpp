// The time-trial board and the prize wheel on the booted interface scene.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "events/zrFormRoulette.h"
#include "events/zrFormTRaceMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrItemManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/Harness.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using J = nlohmann::json;

// 2026-03-05 10:05:59 at UTC+8.
constexpr int64_t kMorning = 1'772'676'359;

// Feeds the board with replies as if from the server and reads the rows it builds. Row and Record
// return the node of a built row; labels and buttons are then looked up beneath it, since the rows
// repeat the same names.
class TrialTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        // An ASSERT inside the helper leaves the helper alone; the wrapper makes a failure there
        // end SetUp too.
        ASSERT_NO_FATAL_FAILURE(Load_Courses());
        // A fixed clock at second 59, so that one more second reaches the next minute.
        Set_Clock(kMorning);
        Take();
    }
    zrFormTRaceMenu& Board() { return *static_cast<zrFormTRaceMenu*>(Form(C::ZR_FORM_TRACE_MENU)); }
    // at() throws for a row that was not built, so a short list fails the test instead of reading
    // past the end.
    plat::Node* Row(size_t i) { return Board().Get_TRaceList().at(i).Get_Object(); }
    plat::Node* Record(size_t i) { return Board().Get_TRecordList().at(i).Get_Object(); }
    // Wraps the rows in the "tr_list" object of the reply. The ASSERT returns from this helper
    // only, so the calling test carries on.
    void Courses(const J& list, int32_t da1 = 0) {
        ASSERT_TRUE(Recv(C::ZRS_TRACE_LIST, da1, J{{"tr_list", list}}.dump()));
    }
    // The defaults describe a course that exists in the loaded table (map 2, way 1) and has a time
    // of its own, which is what makes its wheel button clickable.
    static J Course(int32_t id, int64_t ne, int64_t re = 1, int32_t map = 2, int32_t way = 1) {
        return {{"id", id}, {"map_no", map}, {"way_no", way}, {"ne_time", ne}, {"re_time", re}};
    }
};

// Target times are in milliseconds and cut to whole seconds. Up to 60 s they are shown as seconds
// (60999 gives "60 s"); 61000 is the first tested value with minutes, and 125500 gives 125 s, so
// "2 min 5 s". A "re_time" of 0 turns the wheel button off.
TEST_F(TrialTest, CourseRowsShowDistanceNameTargetAndTheWheelButton) {
    struct Case {
        int64_t ne, re;
        const char* target;
        bool wheel;
    } cases[] = {{59999, 1, "59 s", true},
                 {60000, 0, "60 s", false},
                 {60999, 83456, "60 s", true},
                 {61000, 0, "1 min 1 s", false},
                 {125500, 7, "2 min 5 s", true}};
    J list = J::array();
    for (size_t i = 0; i < std::size(cases); ++i)
        list.push_back(Course(int32_t(i + 1), cases[i].ne, cases[i].re));
    Courses(list);
    ASSERT_EQ(Board().Get_TRaceList().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        plat::Node* r = Row(i);
        EXPECT_EQ(r->name(), "PN_19911");
        EXPECT_TRUE(r->activeSelf());
        // Rows go down by 85 from 216: 216, 131, 46 and so on.
        EXPECT_FLOAT_EQ(r->localPosition().y, 216 - 85 * float(i));
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19911, r), std::to_string(i + 1));
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19912, r), "1600m");
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19913, r), "Mile course");
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19914, r), cases[i].target) << cases[i].ne;
        EXPECT_EQ(Board().Find_Button(19911, r)->clickable, cases[i].wheel) << cases[i].re;
    }
    EXPECT_TRUE(Errors.empty());
}

// Each column converts a raw value. 83456 ms becomes 01:23:45, with hundredths cut from 456 ms,
// and 5009 ms shows :00 because 9 ms is less than a hundredth. Ages are in months: 36 gives "3
// years" without a month part, 40 adds "4 months". Rank counts from 0, so 4 is place 5, and the
// date loses its leading zeros and its time of day.
TEST_F(TrialTest, RecordRowsShowTimeAgePlaceDateAndIcon) {
    const J rec = {{{"id", 5},
                    {"map_no", 4},
                    {"way_no", 2},
                    {"h_name", "Clock Runner"},
                    {"rank", 0},
                    {"skin", 3},
                    {"created_at", "2026-03-05 10:20:30"},
                    {"age", 36},
                    {"re_time", 83456}},
                   {{"id", 6},
                    {"map_no", 2},
                    {"way_no", 1},
                    {"h_name", "Late"},
                    {"rank", 4},
                    {"skin", 5},
                    {"created_at", "2026-11-20 08:00:00"},
                    {"age", 40},
                    {"re_time", 5009}}};
    ASSERT_TRUE(Recv(C::ZRS_TRACE_RECORD, 0, J{{"tr_record", rec}}.dump()));
    ASSERT_EQ(Board().Get_TRecordList().size(), 2u);
    struct Case {
        const char *time, *age, *place, *date, *icon, *course;
    } cases[] = {{"01:23:45", "3 years", "1", "2026-3-5", "icon_3", "Long course"},
                 {"00:05:00", "3 years 4 months", "5", "2026-11-20", "icon_5", "Mile course"}};
    for (size_t i = 0; i < 2; ++i) {
        plat::Node* r = Record(i);
        const auto& c = cases[i];
        // Record rows are taller than course rows: the second lies at 216 - 156 = 60.
        EXPECT_FLOAT_EQ(r->localPosition().y, 216 - 156 * float(i));
        EXPECT_EQ(r->name(), "PN_19921");
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19927, r), c.time);
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19925, r), c.age);
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19926, r), c.place);
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19923, r), c.date);
        EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19921, r), c.course);
        EXPECT_EQ(Board().Find_Sprite(19922, r)->sprite, c.icon);
    }
    EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19924, Record(0)), "Clock Runner");
    EXPECT_TRUE(Errors.empty());
}

// The reply's first value switches both labels, on with 1 and off again with 0. The text has the
// day before the month: 5 March is "5 / 3".
TEST_F(TrialTest, DateLabelsFollowDa1) {
    Courses(J::array({Course(1, 1000)}), 1);
    EXPECT_TRUE(Shown(&Board(), "label", 19901));
    EXPECT_TRUE(Shown(&Board(), "label", 19902));
    EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19901), "5 / 3");
    Courses(J::array({Course(1, 1000)}), 0);
    EXPECT_FALSE(Shown(&Board(), "label", 19901));
    EXPECT_FALSE(Shown(&Board(), "label", 19902));
}

// The cases build on each other, so their order matters. 10:05:59 asks, 10:06:00 has another
// minute and asks again, 11:06:00 has minute 6 as before and does not, and neither does 11:06:29.
// The hour plays no part.
TEST_F(TrialTest, OnlyTheMinuteOfTheServerClockDecidesAnotherRequest) {
    // The board asks for its course list and its records together, in this order.
    const V pair = {"send 853/0/0", "send 855/0/0"};
    struct Case {
        const char* name;
        int64_t second;
        bool asks;
    } cases[] = {{"NextSecondNextMinute", kMorning + 1, true},
                 {"SameMinuteAnHourLater", kMorning + 1 + 3600, false},
                 {"SameMinuteAgain", kMorning + 30 + 3600, false}};
    Board().On_Visible();
    EXPECT_EQ(Take(), pair);
    for (const auto& c : cases) {
        Set_Clock(c.second);
        Board().On_Visible();
        EXPECT_EQ(Take(), c.asks ? pair : V{}) << c.name;
    }
}

// Follows a claim through its three outcomes: a press without a row, a refusal and an acceptance.
TEST_F(TrialTest, ClaimSendsTheRowIdAndTheReplyDecides) {
    Show(C::ZR_FORM_TRACE_MENU, true);
    EXPECT_EQ(Take(), (V{"send 853/0/0", "send 855/0/0"}));
    Courses(J::array({Course(11, 83000), Course(12, 90000)}));
    // A press outside any row names no id.
    EXPECT_TRUE(Press(&Board(), nullptr, 19911));
    EXPECT_TRUE(Logged_Error("On_Roulete id == 0"));
    EXPECT_TRUE(Take().empty());

    // The second row carries id 12, and that id, not the row's index, goes into the request.
    EXPECT_TRUE(Press(&Board(), Board().Find_Button(19911, Row(1)), 19911));
    EXPECT_EQ(Take(), V{"send 857/12/0"});
    EXPECT_TRUE(Msg().Is_Wait());

    // A refusal shows its message and keeps the board.
    ASSERT_TRUE(Recv(C::ZRS_TRACE_ROULETTE, 4, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Msg().Is_Message());
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_TRACE_MENU));
    // The refused board keeps its minute, so the clock rule for further requests still holds.
    EXPECT_NE(Board().Get_Minute(), -1);

    ASSERT_TRUE(Recv(C::ZRS_TRACE_ROULETTE, 0, nullptr));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_TRACE_MENU));
    EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP));
    // -1 equals no minute of a clock, so the closed board has no earlier request to compare with.
    EXPECT_EQ(Board().Get_Minute(), -1);
}

// An unreadable reply must leave the shown rows alone, whereas a readable one always replaces
// them, even with a course that can't be found or with none.
TEST_F(TrialTest, BadPayloadsAndUnknownCoursesChangeOnlyWhatTheyMust) {
    Courses(J::array({Course(1, 1000)}));
    plat::Node* kept = Row(0);
    // The first text does not parse; the second does, but is an array where an object is expected.
    for (const char* bad : {"{not json", "[1,2]"}) {
        ASSERT_TRUE(Recv(C::ZRS_TRACE_LIST, 0, bad));
        ASSERT_TRUE(Recv(C::ZRS_TRACE_RECORD, 0, bad));
    }
    ASSERT_EQ(Board().Get_TRaceList().size(), 1u);
    // The same node as before, so the list was not rebuilt with equal contents.
    EXPECT_EQ(Row(0), kept);
    // Two bad texts for each of two replies make four errors.
    EXPECT_EQ(Errors.size(), 4u);

    Errors.clear();
    Courses(J::array({Course(1, 1000, 1, 9, 9)}));
    EXPECT_EQ(Errors, V{"Get_PathInfo error MapNo=9 WayNo=9"});
    // The row is still made; its target stays empty because the path lookup failed.
    EXPECT_EQ(Label(C::ZR_FORM_TRACE_MENU, 19914, Row(0)), "");
    // A list without courses leaves no rows.
    Courses(J::array());
    EXPECT_TRUE(Board().Get_TRaceList().empty());
}

// Runs the wheel with scripted random values, so a spin's end angle can be computed beforehand.
// Offer delivers the prizes and the result, Spin presses the button, and the tween that Get_Tween
// returns exists until the wheel has stopped.
class WheelTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        // The forms' fixed step, as the object manager runs it in the game.
        H().engine().addHook(plat::Phase::FixedStep, [this] { GUI->Fixed_Update(); });
        Take();
    }
    zrFormRoulette& Wheel() { return *static_cast<zrFormRoulette*>(Form(C::ZR_FORM_ROULETTE)); }
    // The first slot holds the item and count under test. The other seven hold item 1001 with
    // their own slot number as the count, so a label read from the wrong slot shows up.
    static J Data(int32_t result, int32_t item = 103, int64_t cnt = 1500000) {
        J w = {{"id", 71}, {"result", result}};
        for (int k = 1; k <= 8; ++k) {
            w["item_no" + std::to_string(k)] = k == 1 ? item : 1001;
            w["cnt" + std::to_string(k)] = k == 1 ? cnt : k;
        }
        return w;
    }
    bool Offer(const J& w, int32_t da1 = 1) { return Recv(C::ZRS_ROULETTE_DATA, da1, w.dump()); }
    // The value is queued before the press, since the press draws the offset.
    void Spin(int r) {
        H().engine().random().Script({r});
        Press(&Wheel(), nullptr, 17701);
    }
    // Needs a turn in progress; after the stop there is no tween to read.
    float End_Z() { return Wheel().Get_Tween()->vTo.z; }
};

// The end angle is -(1800 + 45 * result + r): result 7 with offset 19 gives -(1800 + 315 + 19) =
// -2134. A negative offset shortens the turn, so 0 with -20 gives -1780. Result 9 has no slot but
// follows the same formula.
TEST_F(WheelTest, TheSpinEndsFiveTurnsPlusTheSlotAndTheOffset) {
    struct Case {
        int32_t result, r;
        float z;
    } cases[] = {{0, -20, -1780}, {7, 19, -2134}, {3, 0, -1935}, {9, 0, -2205}};
    for (const auto& c : cases) {
        // A new offer makes the wheel ready again even though the previous turn has not finished.
        ASSERT_TRUE(Offer(Data(c.result)));
        Spin(c.r);
        ASSERT_NE(Wheel().Get_Tween(), nullptr);
        EXPECT_FLOAT_EQ(End_Z(), c.z) << c.result << " " << c.r;
        EXPECT_FLOAT_EQ(zrFormRoulette::End_Angle(c.result, c.r), c.z);
        EXPECT_FLOAT_EQ(Wheel().Get_Tween()->duration, 0.5f);
    }
}

// A slot is 45 degrees wide, so an offset from -20 to 19 stays within 22.5 of its middle and can't
// reach a neighbour. The offsets are drawn unscripted here; over 300 spins both ends of the 40
// values are expected to appear.
TEST_F(WheelTest, TheOffsetStaysInsideHalfASlot) {
    int lo = 0, hi = 0;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(Offer(Data(0)));
        Press(&Wheel(), nullptr, 17701);
        // With result 0 the formula leaves -1800 - z as the offset; rounding removes the float
        // error.
        const int r = int(std::lround(-1800 - End_Z()));
        lo = std::min(lo, r), hi = std::max(hi, r);
    }
    EXPECT_EQ(lo, -20);
    EXPECT_EQ(hi, 19);
}

// Each fixed step lengthens the turn, first by 0.1 s and then by 0.0022 s more each time: 0.6,
// 0.7022, 0.8066 and so on. After 55 steps it is 0.5 + 5.5 + 3.267 = 9.267 s, and the formula
// would pass 10 s on step 59.
TEST_F(WheelTest, TheDurationGrowsByAGrowingStep) {
    ASSERT_TRUE(Offer(Data(2)));
    Spin(0);
    for (int n = 1; n <= 55; ++n) {
        // Called directly, so the duration grows while the turn itself makes no progress.
        Wheel().Fixed_Update();
        const double want = 0.5 + 0.1 * n + 0.0011 * n * (n - 1);
        EXPECT_NEAR(Wheel().Get_Tween()->duration, want, 1e-4) << n;
    }
    // Held at 10 s, so the turn always ends (unbounded it would stall near 63%).
    for (int n = 56; n <= 400; ++n) Wheel().Fixed_Update();
    EXPECT_FLOAT_EQ(Wheel().Get_Tween()->duration, 10.f);
}

// Here real frames run, so growth and turning work against each other as in the game. The stop has
// to come after more than 150 and fewer than 270 frames.
TEST_F(WheelTest, TheSpinEndsWithinItsBound) {
    ASSERT_TRUE(Offer(Data(7)));
    Spin(19);
    int64_t frames = 0;
    // The comma counts a frame on each check before looking at the tween.
    ASSERT_TRUE(H().runUntil([&] { return ++frames, Wheel().Get_Tween() == nullptr; }, 30 * 20));
    EXPECT_GT(frames, 30 * 5);
    EXPECT_LT(frames, 30 * 9);
}

// A second press during the turn must neither start a new tween nor draw another offset.
TEST_F(WheelTest, ADoublePressSpinsOnce) {
    ASSERT_TRUE(Offer(Data(1)));
    H().engine().random().Script({5, -7});
    Press(&Wheel(), nullptr, 17701);
    plat::UiTweenRotation* t = Wheel().Get_Tween();
    // Lengthens the turn before the second press; a restart would put the duration back to 0.5 and
    // fail the last check.
    Wheel().Fixed_Update();
    Press(&Wheel(), nullptr, 17701);
    EXPECT_EQ(Wheel().Get_Tween(), t);
    // From the first offset, 5: -(1800 + 45 + 5). The second, -7, would have given -1838.
    EXPECT_FLOAT_EQ(End_Z(), -1850);
    // One of the two scripted values is left, so the second press drew nothing.
    EXPECT_EQ(H().engine().random().Scripted(), 1u);
    EXPECT_GT(t->duration, 0.5f);
}

// Items 100 and 103 get the short form (1500000 as "1.5M"); 101 and 1001 keep all their digits.
// The label and the static function must agree.
TEST_F(WheelTest, CountsAreCompactOnlyForCashItems) {
    struct Case {
        int32_t item;
        int64_t cnt;
        const char* text;
    } cases[] = {{103, 1500000, "1.5M"},     {103, 50000, "50K"},    {100, 1500000, "1.5M"},
                 {1001, 1500000, "1500000"}, {1001, 50000, "50000"}, {101, 1500000, "1500000"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Offer(Data(0, c.item, c.cnt)));
        EXPECT_EQ(Label(C::ZR_FORM_ROULETTE, 17701), c.text) << c.item << " " << c.cnt;
        EXPECT_EQ(zrFormRoulette::Count_Text(c.item, c.cnt), c.text);
    }
    EXPECT_EQ(Label(C::ZR_FORM_ROULETTE, 17702), "2");
}

// The won icon copies the sprite of slot 17701 + result. The first two slots hold different items,
// so the two icons differ and a copy that never changed would be noticed.
TEST_F(WheelTest, TheWonIconFollowsTheResultInsideTheWheelOnly) {
    ASSERT_TRUE(Offer(Data(0, 103, 10)));
    const std::string won = Wheel().Find_Sprite(17720)->sprite;
    EXPECT_EQ(won, Wheel().Find_Sprite(17701)->sprite);
    ASSERT_TRUE(Offer(Data(1)));
    const std::string second = Wheel().Find_Sprite(17720)->sprite;
    EXPECT_EQ(second, Wheel().Find_Sprite(17702)->sprite);
    EXPECT_NE(second, won);
    // A result outside 0..7 leaves the won icon and still spins to its angle.
    ASSERT_TRUE(Offer(Data(8, 103, 10)));
    EXPECT_EQ(Wheel().Find_Sprite(17720)->sprite, second);
    Spin(0);
    // Eight slots on from the start is a full turn: -(1800 + 360) = -2160.
    EXPECT_FLOAT_EQ(End_Z(), -2160);
}

// With a first value of 0 the offer does not open the wheel while a message is up; with 1 it opens
// all the same. Once the message is answered, 0 opens it too.
TEST_F(WheelTest, Da1OpensPastAMessageBoxZeroWaitsForAPopUpSlot) {
    Msg().Show_MessageEx(0, 4);
    ASSERT_TRUE(Msg().Is_Message());
    ASSERT_TRUE(Offer(Data(0), 0));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_ROULETTE));
    ASSERT_TRUE(Offer(Data(0), 1));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_ROULETTE));

    // Closed again first, so that the last check can be met only by the third offer.
    Show(C::ZR_FORM_ROULETTE, false);
    Msg().Answer_Message2(20300);
    H().advance(300);
    ASSERT_FALSE(Msg().Is_Message());
    ASSERT_TRUE(Offer(Data(0), 0));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_ROULETTE));
}

// After the stop the win is shown at once, but the claim waits between 1150 and 1250 ms. It
// carries the offer's id, 71, and not the result.
TEST_F(WheelTest, TheStopShowsTheWinAndClaimsItLater) {
    ASSERT_TRUE(Offer(Data(4)));
    H().advance(300);
    Take();
    Logs.clear();
    Spin(0);
    ASSERT_TRUE(H().runUntil([&] { return Wheel().Get_Tween() == nullptr; }, 30 * 120));
    EXPECT_TRUE(Wheel().Find_Widget(17713)->node()->activeSelf());
    EXPECT_TRUE(Wheel().Wheel_Part(17720)->activeSelf());
    // The wheel rests at its end angle (slot 4 under the pointer).
    EXPECT_NEAR(std::remainder(Wheel().Wheel_Part(17711)->localEulerAngles().z + 1980.0, 360.0), 0, 0.05);
    ASSERT_EQ(Logs.size(), 1u);
    EXPECT_EQ(Logs[0].rfind("Tickcount = ", 0), 0u);
    // The back key is taken and the wheel stays.
    EXPECT_TRUE(Wheel().On_Escape());
    Later(1150);
    EXPECT_TRUE(Take().empty());
    Later(100);
    EXPECT_EQ(Take(), V{"send 763/71/0"});
}

// The claim waits in the callback manager, so clearing that manager drops it for good. 1500 ms is
// longer than the claim's normal delay, which shows it was not merely late.
TEST_F(WheelTest, ASceneLoadBeforeTheClaimDropsIt) {
    ASSERT_TRUE(Offer(Data(4)));
    Take();
    Spin(0);
    ASSERT_TRUE(H().runUntil([&] { return Wheel().Get_Tween() == nullptr; }, 30 * 120));
    OM->Get_CBManager()->Clear();  // what every scene load does first
    Later(1500);
    EXPECT_TRUE(Take().empty());
}

// One text is cut off and the other is a bare number. Each logs an error, keeps the earlier result
// 2 and does not open the wheel, although the first value 1 would normally open it.
TEST_F(WheelTest, AnUnreadableOfferChangesNothingAnd764IsNobodys) {
    ASSERT_TRUE(Offer(Data(2)));
    H().advance(300);
    Show(C::ZR_FORM_ROULETTE, false);
    for (const char* bad : {"{\"id\":", "7"}) ASSERT_TRUE(Recv(C::ZRS_ROULETTE_DATA, 1, bad));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_ROULETTE));
    EXPECT_EQ(Wheel().Get_Result(), 2);
    EXPECT_EQ(Errors.size(), 2u);
    // Recv returns false because no form takes this code.
    EXPECT_FALSE(Recv(C::ZRS_ROULETTE_ENTER, 71, nullptr));
}

}  // namespace
