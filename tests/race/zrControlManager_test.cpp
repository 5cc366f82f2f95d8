// The race controller on the booted first scene with the shipped course
// catalogue: set-up, start and gate, tilt steering on the virtual clock, the
// last stretch, finishes and their sounds, a spectator's result, the end of a
// client race, the race messages and the binary positions.
#include "race/zrControlManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrPathList.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceManager.h"
#include "startup/zrLoginManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/race/RaceListener.h"
#include "tests/support/ErrorLines.h"
#include "tools/content/ContentGen.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"

namespace {

// Returns the file's bytes unchanged, since binary mode keeps line ends as they are. A file that
// cannot be opened gives an empty string with no error here, so a wrong path shows up only when
// the text is used.
std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The Runner node is the template that gets copied once per runner, found by its ModelSet tag.
// StartingGate carries the animator whose "start" trigger the gate test looks for. The number
// plate and all four jockey sets begin inactive.
const char* kScene =
    "node StartingGate pos=0,0,10\n"
    "  +animator controller=\"Base Layer:closed,open/1@start\"\n"
    "node Start pos=0,0,10\n"
    "node MainCamera\n"
    "node Runner tag=ModelSet pos=2,0,10\n"
    "  node horse\n"
    "  node \"Camera Path6\" pos=0,3,-6\n"
    "    +cameraPath duration=3\n"
    "    +pathAnimator target=MainCamera\n"
    "    node p0 pos=0,3,-6\n"
    "    node p1 pos=6,3,0\n"
    "  node pos_number active=false\n"
    "    +animator\n"
    "  node jockey_set_male_low active=false\n"
    "    +animator controller=\"Base "
    "Layer:run,whip1/0.5@whip1,whip2/0.5@whip2,whip3/0.5@whip3,whip4/0.5@whip4\"\n"
    "  node jockey_set_male_mid active=false\n"
    "    +animator controller=\"Base "
    "Layer:run,whip1/0.5@whip1,whip2/0.5@whip2,whip3/0.5@whip3,whip4/0.5@whip4\"\n"
    "  node jockey_set_female_low active=false\n"
    "    +animator controller=\"Base "
    "Layer:run,whip1/0.5@whip1,whip2/0.5@whip2,whip3/0.5@whip3,whip4/0.5@whip4\"\n"
    "  node jockey_set_female_mid active=false\n"
    "    +animator controller=\"Base "
    "Layer:run,whip1/0.5@whip1,whip2/0.5@whip2,whip3/0.5@whip3,whip4/0.5@whip4\"\n";

using Listener = zr::test::RaceListener;

// Sounds played, in order.
class Sounds : public zrSoundManager {
public:
    // Does not call the base class, so nothing is really played and a test can compare the indices
    // alone.
    void Play_Sound(int32_t index) override { played.push_back(index); }
    std::vector<int32_t> played;
};

// Boots the main scene, extends the course catalogue, swaps in the recording sound manager and
// builds the scene. Each test then calls Enter to create the race; the tests about a running race
// also start it, by RACE_START, by Start or by message 902.
class Control : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        race = om->Get_RaceManager();
        const std::string text = Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json");
        zrcontent::Json rows = zrcontent::Json::parse(text);
        // A copy of the first row under map 9 way 1 with the path name Path9_1. It lets one test
        // enter a course that the catalogue lists but for which no flock comes up. The table has
        // to be written before Load_PathInfo reads it again.
        zrcontent::Json lost = rows[0];
        lost["map_no"] = 9, lost["way_no"] = 1, lost["path_name"] = "Path9_1";
        rows.push_back(lost);
        ASSERT_TRUE(om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(race->Load_PathInfo());
        auto snd = std::make_unique<Sounds>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The object manager owns the recorder from then on.
        sounds = snd.get();
        om->Replace_Manager(zrObjectManager::SLOT_Sound, std::move(snd));
        h->build(kScene);
    }
    // Enters a race of n runners on map 1 way 5 (1,200 m) with the player at slot loc.
    zrControlManager* Enter(int16_t n, bool bClient, bool bViewer = false, int16_t map = 1, int16_t way = 5,
                            int32_t loc = 0) {
        // The race data, the viewer flag and the player's slot are all set before Create_Map,
        // which builds the managers from them. bClient selects a race run by the client; false
        // means the server drives it.
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 7;
        r->RaceInfo->bClServer = bClient;
        r->RaceInfo->iSignMax = n;
        r->RaceInfo->iMapNo = map;
        r->RaceInfo->iWayNo = way;
        // Host ids run from 1001 in slot order, so slot 5 is 1006. The push message in
        // RaceMessages relies on this to find its runner.
        for (int k = 0; k < zrRaceData::MAX; ++k) r->HostData[size_t(k)].iHostID = 1001 + k;
        race->Set_RaceData(r);
        race->Set_Viewer(bViewer);
        race->Set_RaceLoc(loc);
        om->Set_Mode(3);
        race->Create_Map();
        // The map manager owns the listener form and the fixture keeps only a borrowed pointer. A
        // second Enter in the same test replaces it with the form of the new race.
        if (auto* m = race->Get_MapManager())
            listener = static_cast<Listener*>(m->Add_Form(std::make_unique<Listener>()));
        return race->Get_ControlManager();
    }
    // Null when the course has no flock, as on map 9 way 1, so tests on that course must not go
    // through it.
    zrAiFlock* Flock(zrControlManager* c) { return c->Get_AiManager()->Get_AiFlock(); }
    zrModelSet* Set(int k) { return race->Get_MapManager()->Get_ModelSet(k); }

    zr::test::ErrorLines errors;
    zrRaceManager* race = nullptr;
    Sounds* sounds = nullptr;
    Listener* listener = nullptr;
};

TEST_F(Control, CreateSetsUpFlockGateAndRunners) {
    auto* c = Enter(12, true, false, 1, 5, 3);
    ASSERT_NE(c, nullptr);
    zrAiFlock* f = Flock(c);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Get_NumBoid(), 12u);
    EXPECT_EQ(c->Get_TotalDistance(), 1200);
    // Slot 3 is the player's, so it is the one runner not steered by the AI.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(f->Get_Boid(k)->Get_AiBoid(), k != 3) << k;
    ASSERT_TRUE(c->Get_Gate().Get_Gate());
    // A turn of 90 degrees about the vertical axis brings the forward vector from +z to +x, hence
    // x = 1.
    EXPECT_NEAR(c->Get_Gate().Get_Gate()->forward().x, 1, 1e-5);  // g_r 90
    EXPECT_FALSE(c->Get_Started());
    // Models stand on their runners from the start.
    const auto p = Set(3)->Get_Owner()->position();
    // The flock works in a plane: its Y is the world's z, and height is not part of it.
    EXPECT_FLOAT_EQ(p.x, f->Get_Boid(3)->Get_PosX());
    EXPECT_FLOAT_EQ(p.z, f->Get_Boid(3)->Get_PosY());
}

// Covers the gate from before the start until it is hidden, and checks that a second Start cannot
// restart the clock.
TEST_F(Control, StartsOnceAndHidesTheGate) {
    auto* c = Enter(8, true);
    auto* gate = c->Get_Gate().Get_Gate().get();
    auto* anim = gate->getComponent<plat::Animator>();
    c->Fixed_Update();  // nothing before the start
    EXPECT_FALSE(Flock(c)->Get_Start());
    h->clock().advanceMs(500);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    const int64_t t0 = c->Get_StartTick();
    EXPECT_TRUE(c->Get_Started());
    EXPECT_TRUE(anim->isTriggerSet("start"));
    EXPECT_TRUE(Flock(c)->Get_Start());
    h->clock().advanceMs(100);
    // This call comes 100 ms after the real start. If it were accepted, the start tick would move
    // and every later race time would be short.
    c->Start(0);
    EXPECT_EQ(c->Get_StartTick(), t0);
    h->clock().advanceMs(1000);
    // Race time runs at 1.4 times the clock: 100 + 1,000 = 1,100 ms since the start gives 1,100 *
    // 1.4 = 1,540.
    EXPECT_EQ(c->Get_RaceTime(), 1540);  // 1,100 ms
    // Brings the time since the start to exactly 15,000 ms. The gate still stands there and goes
    // at 15,001, so the limit itself does not count as passed.
    h->clock().advanceMs(15000 - 1100);
    c->Fixed_Update();
    EXPECT_TRUE(gate->activeSelf());
    h->clock().advanceMs(1);
    c->Fixed_Update();
    EXPECT_FALSE(gate->activeSelf());
}

TEST_F(Control, StartWithTheServersElapsedTime) {
    auto* c = Enter(8, false);
    h->clock().advanceMs(10000);
    c->Start(3000);
    // The 3,000 ms passed to Start are taken as already run, so the race time is 3,000 * 1.4 =
    // 4,200 at once. The 10,000 ms that the clock advanced before the start add nothing.
    EXPECT_EQ(c->Get_RaceTime(), 4200);
}

TEST_F(Control, TiltIntervalsOnTheVirtualClock) {
    auto* c = Enter(12, true);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    zrAiBoid* me = Flock(c)->Get_Boid(0);
    const zrSetting& s = *om->Get_Setting();
    // Each value lies just to one side of its threshold in the settings, so the test follows the
    // settings if they change. calm stays just under the push threshold, so a call with it is
    // neither a push nor an ease and raises ARROW_NONE.
    const float left = -s.fAcceX - 0.1f, push = s.fAcceY1 + 0.1f, ease = s.fAcceY2 - 0.1f,
                calm = s.fAcceY1 - 0.01f;
    struct Step {
        int64_t ms;  // advance first
        float x, y;
    };
    // Left at 0 and 299 ms steers once, again at 300 once more.
    int steered = 0;
    for (Step st : {Step{0, left, calm}, Step{299, left, calm}, Step{1, left, calm}}) {
        h->clock().advanceMs(st.ms);
        // Cleared before each call, so that a 1 afterwards can come only from this call and not
        // from an earlier one. With calls at 0, 299 and 300 ms, the first and the last steer.
        me->Set_ControlDir(0);
        c->On_Acceleration(st.x, st.y);
        steered += me->Get_ControlDir() == 1;
    }
    EXPECT_EQ(steered, 2);
    EXPECT_EQ(listener->count(Common::ZRA_RF_ARROW_NONE), 3);
    // Forward twice within 400 ms pushes once and raises 69 once.
    const int pushes = Set(0)->Get_PushCount();
    c->On_Acceleration(0, push);
    // The second push comes at 399 ms and is dropped; one more millisecond completes the interval
    // of 400 and the third goes through. The count on the model set shows that the runner was
    // really pushed, not just the arrow raised.
    h->clock().advanceMs(399);
    c->On_Acceleration(0, push);
    EXPECT_EQ(listener->count(Common::ZRA_RF_ARROW_FORWARD), 1);
    EXPECT_EQ(Set(0)->Get_PushCount(), pushes + 1);
    h->clock().advanceMs(1);
    c->On_Acceleration(0, push);
    EXPECT_EQ(listener->count(Common::ZRA_RF_ARROW_FORWARD), 2);
    // Easing: once per 400 ms, never in the last stretch.
    c->On_Acceleration(0, ease);
    // Same tick as the call before it, so only one arrow is raised. The first ease passes although
    // a push was accepted on this very tick, so easing and pushing keep separate intervals.
    c->On_Acceleration(0, ease);
    EXPECT_EQ(listener->count(Common::ZRA_RF_ARROW_DOWNWARD), 1);
    // The course is 1,200 long and its last stretch is 400, so the runner is put at 801, just
    // beyond the border at 800. Set_Position then has to run for Get_LastDist to show it.
    me->Set_Distance(float(c->Get_TotalDistance() - 399));
    c->Set_Position(false);
    ASSERT_TRUE(c->Get_LastDist());
    // Far more than the 400 ms interval, so that only the last stretch can be what holds the ease
    // back.
    h->clock().advanceMs(1000);
    c->On_Acceleration(0, ease);
    EXPECT_EQ(listener->count(Common::ZRA_RF_ARROW_DOWNWARD), 1);
    // Switched off in the profile: nothing at all.
    om->Get_Profile()->Set_Acceleration(false);
    const size_t before = listener->got.size();
    c->On_Acceleration(left, push);
    EXPECT_EQ(listener->got.size(), before);
}

TEST(ControlRules, LastStretchAndFinishSound) {
    struct Case {
        int32_t D;
        int32_t L;
    };
    // The pairs sit on both sides of the steps: the length is 400 below 1,500, 600 from there, and
    // 800 from 2,400.
    for (auto c : {Case{1499, 400}, Case{1500, 600}, Case{2399, 600}, Case{2400, 800}}) {
        EXPECT_EQ(zrControlManager::Last_Length(c.D), c.L) << c.D;
        // The border is outside the stretch. For 1,499 it lies at 1,499 - 400 = 1,099: a distance
        // of 1,099 is not in it, 1,100.5 is.
        EXPECT_FALSE(zrControlManager::In_LastStretch(c.D, float(c.D - c.L))) << c.D;
        EXPECT_TRUE(zrControlManager::In_LastStretch(c.D, float(c.D - c.L) + 1.5f)) << c.D;
    }
    // The index is the place counted from 0: the winner gets 14, second and third 15, and later
    // places 16.
    const int32_t sound[] = {14, 15, 15, 16, 16, 16};
    for (size_t p = 0; p < 6; ++p) EXPECT_EQ(zrControlManager::Finish_Sound(p), sound[p]) << p;
}

TEST_F(Control, ClientRaceRecordsPlacesFinishesAndLeaves) {
    auto* c = Enter(8, true);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    zrRaceData* d = race->Get_RaceData();
    // Steps the race until the player's finish sets the end tick; 20000 is only a bound that keeps
    // a stuck race from running on.
    ASSERT_TRUE(h->runUntil([&] { return c->Get_EndTick() != 0; }, 20000));
    // The player's own place was recorded in the same step, with code 104.
    const auto& ranks = Flock(c)->Get_RankList();
    // The rank list holds slot numbers in finishing order, so the index at which slot 0 stands is
    // the player's place. The assertion below guards the accesses with place that follow.
    size_t place = 0;
    while (place < ranks.size() && ranks[place] != 0) ++place;
    ASSERT_LT(place, ranks.size());
    EXPECT_EQ(d->ResLoc[place], 0);
    EXPECT_GT(d->ResTime[place], 0);
    // One RACE_RESULT is raised per runner in the rank list, so the count has to match its size at
    // this moment.
    EXPECT_EQ(listener->count(Common::ZRA_RF_RACE_RESULT), int(ranks.size()));
    EXPECT_EQ(sounds->played.back(), zrControlManager::Finish_Sound(place));
    EXPECT_TRUE(race->Get_CameraManager()->Get_End());
    // Equal times are allowed, because runners may finish in the same step.
    for (size_t p = 1; p < ranks.size(); ++p) EXPECT_LE(d->ResTime[p - 1], d->ResTime[p]);
    // Left 5 s after the finish.
    const int64_t end = c->Get_EndTick();
    ASSERT_TRUE(h->runUntil([&] { return om->Get_TickCount() - end >= 5000; }, 400));
    EXPECT_FALSE(errors.has("Check_AiHit"));  // 8 runners: no missing-runner lines
    EXPECT_TRUE(h->runUntil([&] { return race->Get_Result(); }, 10));
}

// A spectator has no runner of their own to finish, so the end tick is set by the number of
// finishers: still 0 after the third, set once the fourth is in.
TEST_F(Control, SpectatorResultAtTheFourthFinisher) {
    auto* c = Enter(12, true, true);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    const auto& ranks = Flock(c)->Get_RankList();
    ASSERT_TRUE(h->runUntil([&] { return ranks.size() >= 3; }, 20000));
    EXPECT_EQ(c->Get_EndTick(), 0);
    ASSERT_TRUE(h->runUntil([&] { return c->Get_EndTick() != 0; }, 2000));
    // At least four rather than exactly four, since several runners can finish in one step.
    EXPECT_GE(ranks.size(), 4u);
    EXPECT_FALSE(race->Get_CameraManager()->Get_End());
    const int64_t end = c->Get_EndTick();
    ASSERT_TRUE(h->runUntil([&] { return c->Get_RaceExit(); }, 400));
    // The exit needs more than 5,000 ms after the end tick; exactly 5,000 is not enough.
    EXPECT_GT(om->Get_TickCount() - end, 5000);
}

// Ends the race with all runners still on the course and checks the times worked out for them.
TEST_F(Control, EndOfAClientRaceTimesTheRunnersLeft) {
    auto* c = Enter(8, true);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    h->clock().advanceMs(1000);
    for (int k = 0; k < 8; ++k) Flock(c)->Get_Boid(k)->Set_Distance(float(c->Get_TotalDistance() - 150));
    c->Cal_ClEnd();
    zrRaceData* d = race->Get_RaceData();
    // The race time after 1,000 ms is 1,400. Each runner has 150 left, which adds 9,000, or 60 per
    // unit of distance, so all eight get 10,400. Places 8 to 11 have no runner and keep 0.
    for (int p = 0; p < 8; ++p) EXPECT_EQ(d->ResTime[size_t(p)], 9000 + 1400) << p;
    for (int p = 8; p < 12; ++p) EXPECT_EQ(d->ResTime[size_t(p)], 0) << p;
}

// Uses the extra catalogue row from SetUp, for which no flock exists. The controller must survive
// its updates without one.
TEST_F(Control, WithoutAFlockTheRaceIsLeftWithoutAResult) {
    auto* c = Enter(8, true, false, 9, 1);
    EXPECT_EQ(c->Get_AiManager()->Get_AiFlock(), nullptr);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    // Drops the lines logged during set-up, so that the count below covers the two updates alone.
    // The second update must not repeat the message.
    errors.lines.clear();
    c->Fixed_Update();
    c->Fixed_Update();
    EXPECT_EQ(
        std::count_if(errors.lines.begin(), errors.lines.end(),
                      [](const std::string& l) { return l.find("without a flock") != std::string::npos; }),
        1);
    EXPECT_FALSE(c->Get_RaceExit());  // no result is sent
}

TEST_F(Control, RaceMessages) {
    auto* c = Enter(12, false, false, 1, 5, 2);
    zrAiBoid* me = Flock(c)->Get_Boid(2);
    zrAiBoid* other = Flock(c)->Get_Boid(5);
    // Kept to show that none of the refused messages changes the player's data; speed below does
    // the same for another runner.
    const float power = me->Get_BoidData().Get_Power();
    struct Case {
        uint16_t type;
        int32_t da1;
        uint16_t data;
        std::string text;
        const char* line;
    };
    // The race is number 7, the player's slot 2 and the field 12, and each row breaks one of these
    // or the payload. 1e300 and 1e99 are valid JSON numbers but exceed the range of a float. In
    // the last row slot 5 has a good speed ahead of the bad one in slot 10, so the array must be
    // checked in full before any speed is applied.
    const Case cases[] = {
        {909, 8, 2, R"({"power":3})", "Recv_BoidData RaceNo=8, 7 error"},
        {909, 7, 4, R"({"power":3})", "Recv_BoidData Loc=4, 2 error"},
        {909, 7, 2, R"({"power":1e300})", "Recv_BoidData power not finite"},
        {909, 7, 2, R"({"power":)", "Recv_BoidData parse error"},
        {1002, 55, 0, "", "Find index CharID=55  RaceNo=7 error"},
        {1020, 56, 0, "", "Push find index CharID=56 RaceNo=7 error"},
        {1018, 0, 0, R"({"hit":[1,0]})", "Recv_AiHit NumBoid=2, 12 error"},
        {1019, 0, 0, R"({"push":[]})", "Recv_AiPush NumBoid=0, 12 error"},
        {1023, 0, 0, R"({"s":[1,1,1,1,1,1,1,1,1,1,1]})", "Recv_Speed NumBoid=11, 12 error"},
        {1023, 0, 0, R"({"s":[1,1,1,1,1,1,1,1,1,1,1e99,1]})", "Recv_Speed s not finite"},
    };
    const float speed = other->Get_BoidData().fCurSpeed;
    for (const Case& k : cases) {
        errors.lines.clear();
        // A refused message still returns true: it belongs to this controller even though its
        // content is rejected. False is kept for types it does not handle, as with 1017 below.
        EXPECT_TRUE(c->On_RecvMsg(k.type, k.da1, k.data, &k.text)) << k.type;
        EXPECT_TRUE(errors.has(k.line)) << k.type << " " << k.text;
    }
    EXPECT_EQ(me->Get_BoidData().Get_Power(), power);
    EXPECT_EQ(other->Get_BoidData().fCurSpeed, speed);
    // The good ones.
    const std::string ab = R"({"power":0.7,"temper":2,"cur_s":0.3,"min_s":0.2,"max_s":0.5,"max_e":80})";
    c->On_RecvMsg(909, 7, 2, &ab);
    EXPECT_FLOAT_EQ(me->Get_BoidData().Get_Power(), 0.7f);
    EXPECT_FLOAT_EQ(me->Get_BoidData().Get_MaxEnergy(), 80);
    const std::string hits = R"({"hit":[0,0,0,0,0,1,0,0,0,0,0,0]})";
    c->On_RecvMsg(1018, 0, 0, &hits);
    EXPECT_EQ(Set(5)->Get_WipeCount(), 1);
    // 1006 is the host id of slot 5, since the ids start at 1001.
    c->On_RecvMsg(1020, 1006, 0, nullptr);
    EXPECT_EQ(Set(5)->Get_PushCount(), 1);
    // The two arrays are judged apart: the twelve speeds are applied, while the energy list with
    // its single entry is reported and refused.
    const std::string sp = R"({"s":[0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4],"e":[50]})";
    errors.lines.clear();
    c->On_RecvMsg(1023, 0, 0, &sp);
    EXPECT_FLOAT_EQ(other->Get_BoidData().fCurSpeed, 0.4f);
    EXPECT_NE(me->Get_BoidData().fCurSpeed, 0.4f);  // the player's own is kept
    EXPECT_TRUE(errors.has("Recv_Speed NumBoid=1, 12 error"));
    const std::string none;
    EXPECT_FALSE(c->On_RecvMsg(1017, 0, 0, &none));
    // In a server race the ready and start signals come as messages: 901 raises RACE_READY for the
    // forms and 902 starts the controller.
    race->On_RecvMsg(901, 0, 0, &none);
    EXPECT_EQ(listener->count(Common::ZRA_RF_RACE_READY), 1);
    race->On_RecvMsg(902, 0, 0, &none);
    EXPECT_TRUE(c->Get_Started());
}

// A 12-runner payload: runner k at (x0 + k, y0), velocity (1, 0), distance dist.
std::vector<uint8_t> Packet(float x0, float y0, float dist, int32_t fps = 6) {
    // The buffer starts as zeros, so bytes 4 to 7, which are not written below, stay 0.
    std::vector<uint8_t> d(zrBoidPos::Length(12));
    // Copies four bytes in the machine's own order, so v must be a 4-byte type; a plain double
    // literal would lose half its bytes.
    auto put = [&](size_t at, auto v) { std::memcpy(d.data() + at, &v, 4); };
    put(0, fps);
    put(8, dist);
    for (int k = 0; k < 12; ++k) {
        // Runner records follow a 12-byte head and take 16 bytes each: velocity x and y, then
        // position x and y. Runner 1 therefore begins at byte 28.
        put(12 + 16 * size_t(k), 1.0f);
        put(16 + 16 * size_t(k), 0.0f);
        put(20 + 16 * size_t(k), x0 + float(k));
        put(24 + 16 * size_t(k), y0);
    }
    return d;
}

TEST_F(Control, PositionsGlideOrSnap) {
    auto* c = Enter(12, false);
    zrAiFlock* f = Flock(c);
    zrAiBoid* b0 = f->Get_Boid(0);
    const float x = b0->Get_PosX(), y = b0->Get_PosY();
    // Five units off the current place is close enough to glide; the later packet at 30 units is
    // not.
    auto near = Packet(x + 5, y, 0);
    EXPECT_TRUE(c->On_RecvMsg(1012, 7, 0, 1, near.data(), uint16_t(near.size())));
    EXPECT_EQ(c->Get_Count(), -1);  // before the start: ignored
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    c->On_RecvMsg(1012, 7, 0, 1, near.data(), uint16_t(near.size()));
    EXPECT_EQ(c->Get_Count(), 1);
    EXPECT_EQ(f->Get_RSFPS(), 6);
    // The packet sets only the target; the runner itself has not moved yet when the call returns.
    EXPECT_FLOAT_EQ(b0->Get_NextPosition()[0], x + 5);
    EXPECT_FLOAT_EQ(b0->Get_PosX(), x);  // glides
    auto far = Packet(x + 30, y, 0);
    c->On_RecvMsg(1012, 7, 0, 2, far.data(), uint16_t(far.size()));
    EXPECT_FLOAT_EQ(b0->Get_PosX(), x + 30);  // snaps, every runner
    // Runner 11 is placed at x + 30 + 11 = x + 41. Its model has to stand there as well, within
    // the same call.
    EXPECT_FLOAT_EQ(f->Get_Boid(11)->Get_PosX(), x + 41);
    EXPECT_FLOAT_EQ(Set(11)->Get_Owner()->position().x, x + 41);
}

// A snap holds the chase camera one step, a glide does not; the chase heading
// follows the player's runner; a spectator race carries the dummy.
TEST_F(Control, SnapHoldsTheChaseAndResetsTheDummy) {
    // Both roles run in one test, so Enter builds a fresh race the second time and all pointers
    // are fetched again inside the loop.
    for (bool bViewer : {false, true}) {
        SCOPED_TRACE(bViewer);
        auto* c = Enter(12, false, bViewer);
        zrAiFlock* f = Flock(c);
        zrFollowCamera* cam = race->Get_CameraManager()->Get_Camera();
        zrRaceDummy* d = c->Get_AiManager()->Get_RaceDummy();
        ASSERT_EQ(d != nullptr, bViewer);
        race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
        zrAiBoid* b0 = f->Get_Boid(0);
        const float x = b0->Get_PosX(), y = b0->Get_PosY();
        auto near = Packet(x + 5, y, 0);
        c->On_RecvMsg(1012, 7, 0, 1, near.data(), uint16_t(near.size()));
        EXPECT_FALSE(cam->_bForce);
        auto far = Packet(x + 30, y, 0);
        c->On_RecvMsg(1012, 7, 0, 2, far.data(), uint16_t(far.size()));
        EXPECT_TRUE(cam->_bForce);
        // Dividing by 0.0174532 turns the runner's direction from radians into degrees, to which
        // the camera's own offset is added.
        EXPECT_FLOAT_EQ(cam->_fy, b0->Get_Dir() / 0.0174532f + cam->_fOrgY);
    }
}

}  // namespace

namespace {

TEST_F(Control, ReconnectPausesAServerRaceAndTheReloginResumesIt) {
    auto* c = Enter(12, false);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    zrSocketManager* s = om->Get_SocketManager();
    // The hook must be in place once the race is entered; calling an empty std::function would
    // throw.
    ASSERT_TRUE(s->OnReloginWait);
    s->OnReloginWait();  // what the socket manager runs after a reconnect in a server race
    EXPECT_TRUE(om->Get_MessageManager()->Is_Wait());
    EXPECT_TRUE(c->Get_AiManager()->Get_Push());
    EXPECT_TRUE(Flock(c)->Get_Push());
    // The relogin answer has to undo both parts of the pause: the flock runs on and the waiting
    // message closes.
    om->Get_LoginManager()->On_RecvMsg(Common::ZRS_CHAR_RELOGIN, 0, 0, nullptr);
    EXPECT_FALSE(Flock(c)->Get_Push());
    EXPECT_FALSE(om->Get_MessageManager()->Is_Wait());
    // A refused race relogin leaves the race with its result to show.
    om->Get_LoginManager()->On_RecvMsg(Common::ZRS_RELOGIN_RACE, 5, 0, nullptr);
    EXPECT_TRUE(race->Get_Result());
    EXPECT_NE(om->Get_Mode(), 3);
}

TEST_F(Control, AClientRaceIsNotPaused) {
    auto* c = Enter(12, true);
    // The hook is run here as well, but a race computed by the client does not depend on the
    // connection and goes on.
    om->Get_SocketManager()->OnReloginWait();
    EXPECT_FALSE(c->Get_AiManager()->Get_Push());
}

}  // namespace

namespace {

TEST_F(Control, TestEndFinishesThePlayerOnce) {
    auto* c = Enter(8, true);
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    h->clock().advanceMs(700);
    c->Test_End();
    const int64_t end = c->Get_EndTick();
    EXPECT_NE(end, 0);
    EXPECT_TRUE(race->Get_CameraManager()->Get_End());
    h->clock().advanceMs(100);
    // Called 100 ms later, so a second finish would show as a later end tick.
    c->Test_End();
    EXPECT_EQ(c->Get_EndTick(), end);
    // Tilt is over once the player has finished.
    const size_t before = listener->got.size();
    c->On_Acceleration(0, 0);
    EXPECT_EQ(listener->got.size(), before);
}

}  // namespace
