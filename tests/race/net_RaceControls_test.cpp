// The player's race controls in a course scene against the local game server
// on loopback: the control buttons (local notices to the flock in every race,
// throttled reports in a server race), tilt mode, the last-stretch switch,
// the whip effect, the link-drop button, the tilt arrows, the drag stick, and
// the start timing game with its grades, reports, start bonus, go signal and
// late start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiKinds.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceArrow.h"
#include "race/zrFormRaceButton.h"
#include "race/zrFormRaceStart.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrPathList.h"
#include "race/zrRaceStick.h"
#include "tests/race/RaceListener.h"
#include "tests/race/RaceSceneFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrSoundManager.h"

namespace {

namespace C = Common;

// Reads the whole file as raw bytes. A path that cannot be opened gives an empty string rather
// than an error, so a missing table shows up later, at the JSON parse.
std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Sounds played, in order.
class Sounds : public zrSoundManager {
public:
    // Records the index and does not call the base class, so a test can count the sounds the game
    // asked for without playing them.
    void Play_Sound(int32_t index) override { played.push_back(index); }
    int count(int32_t s) const { return int(std::count(played.begin(), played.end(), s)); }
    std::vector<int32_t> played;
};

using Listener = zr::test::RaceListener;

// One race message as the server got it.
struct Got {
    uint16_t type;
    int32_t da1;
    uint16_t data;
    // Compares member by member, so an EXPECT_EQ on two vectors of Got checks order and count as
    // well as contents.
    bool operator==(const Got&) const = default;
};
// gtest finds this operator through the argument's namespace and uses it to print the fields when
// a comparison fails.
std::ostream& operator<<(std::ostream& o, const Got& g) {
    return o << "{" << g.type << ", " << g.da1 << ", " << g.data << "}";
}

class RaceControls : public zr::test::RaceSceneTest {
protected:
    // The player rides slot 5. Reports that carry the slot are expected to hold 5, and the other
    // eleven runners serve as the comparison for the start bonus.
    static constexpr int32_t kRaceNo = 77, kLoc = 5;

    void SetUp() override {
        plat::uiRegisterKinds();  // the course scenes hold the race forms' panels
        RaceSceneTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on to use om after a failed boot.
        if (HasFatalFailure()) return;
        const auto rows =
            zrcontent::Json::parse(Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json"));
        // The catalogue has to be stored before Load_PathInfo below is asked to load it.
        ASSERT_TRUE(om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(race->Load_PathInfo());
        auto snd = std::make_unique<Sounds>();
        // The raw pointer is taken before the move, because the object manager owns the sounds
        // from then on. It stays usable as long as that manager keeps them in the slot.
        sounds = snd.get();
        om->Replace_Manager(zrObjectManager::SLOT_Sound, std::move(snd));
        // One fixed step per frame.
        h->setFrameMicros(int64_t(plat::kDefaultFixedStep * 1e6));
    }

    // Loads the first course with a 1,200 m race ridden from slot kLoc, until
    // the intro has ended.
    void Enter(bool bServer, bool bTilt = false) {
        // The tilt choice is made before the course loads, so the race forms come up with it
        // already in place.
        om->Get_Profile()->Set_Acceleration(bTilt);
        auto r = Make_Race(kRaceNo, bServer);
        r->RaceInfo->iWayNo = 5;
        // Slot k gets host 1001 + k, so the player's slot 5 is host 1006 and no two runners share
        // an id.
        for (int k = 0; k < zrRaceData::MAX; ++k) r->HostData[size_t(k)].iHostID = 1001 + k;
        race->Set_RaceData(r);
        race->Set_Viewer(false);
        race->Set_RaceLoc(kLoc);
        om->Get_SceneLoader()->Load_Course(1);
        // Both conditions are needed: the pointers below come from the map manager, and the tests
        // act on a race scene in mode 3.
        ASSERT_TRUE(h->runUntil([&] { return om->Get_Mode() == 3 && race->Get_MapManager(); }));
        h->advance(300);
        mm = race->Get_MapManager();
        // The map manager takes ownership of the listener. The cast back holds because the form
        // handed in is a Listener. Each Enter loads a new scene, so this pointer and those below
        // are fetched again every time.
        listener = static_cast<Listener*>(mm->Add_Form(std::make_unique<Listener>()));
        buttons = dynamic_cast<zrFormRaceButton*>(mm->Get_Form(C::ZR_FORM_RACE_BUTTON));
        start = dynamic_cast<zrFormRaceStart*>(mm->Get_Form(C::ZR_FORM_RACE_START));
        arrows = dynamic_cast<zrFormRaceArrow*>(mm->Get_Form(C::ZR_FORM_RACE_ARROW));
        // dynamic_cast gives null for a form that is absent and for one of another type, so this
        // line catches both before a test dereferences them.
        ASSERT_TRUE(buttons && start && arrows);
        // Drops what the server received while the course was loading, so the first Reports()
        // holds what the test itself caused.
        srv.clearLog();
    }
    // Walks from the race manager on each call instead of keeping a pointer, since tests that
    // release the race and enter again get another flock.
    zrAiFlock* Flock() { return race->Get_ControlManager()->Get_AiManager()->Get_AiFlock(); }
    zrAiBoid* Me() { return Flock()->Get_Boid(kLoc); }
    bool Click(int32_t id) {
        bool bSound = false;
        // The click goes straight to the race manager with no form, which skips pointer handling.
        // The result tells whether the id was taken; the sound flag is discarded.
        return race->On_ButtonClick(nullptr, id, bSound);
    }
    // The race messages the server got, once the marker sent last has arrived.
    std::vector<Got> Reports() {
        // The marker carries its own number: the game sends 7 too, when it leaves a race.
        const int32_t mark = ++marker;
        // The marker is queued behind everything the game has sent so far. On one ordered
        // connection, its arrival means the earlier messages have arrived too.
        sock->Send(C::ZRC_CHAR_ITEM, mark, 0);
        sock->Thread_Flush(false);
        EXPECT_TRUE(srv.waitUntil([&](const auto& log) {
            return std::any_of(log.begin(), log.end(), [&](const auto& r) {
                return r.message.type == C::ZRC_CHAR_ITEM && r.message.da1 == mark;
            });
        }));
        // The marker's type 7 is not in this set, so it does not appear in the result. Other
        // traffic, such as connection messages, is dropped the same way.
        static const std::set<uint16_t> kinds{1001, 1004, 1006, 1008, 1010, 1013, 1022};
        std::vector<Got> out;
        for (auto& m : srv.received())
            if (kinds.count(m.message.type)) out.push_back({m.message.type, m.message.da1, m.message.data});
        // Emptying the log makes each call return what came since the previous one, which lets a
        // test check its presses in stages.
        srv.clearLog();
        return out;
    }
    // Gives null when no node has that name. Shown() checks for it, while tests that dereference
    // the result directly rely on the node being there.
    plat::Node* Node(const char* name) { return zrObjectManager::Find<plat::Node>(name).get(); }
    bool Shown(const char* name) {
        plat::Node* n = Node(name);
        // The scale test rejects a node that is active but still growing or shrunk away: at scale
        // 0.5 it is not shown. Callers therefore advance time before asking.
        return n && n->activeInHierarchy() && n->localScale().x > 0.99f;
    }

    // Incremented before use, so the first marker is 9001. The count runs on through the whole
    // test, so an old marker cannot satisfy a new wait.
    int32_t marker = 9000;
    Sounds* sounds = nullptr;
    zrMapManager* mm = nullptr;
    Listener* listener = nullptr;
    zrFormRaceButton* buttons = nullptr;
    zrFormRaceStart* start = nullptr;
    zrFormRaceArrow* arrows = nullptr;
};

// The notices a press left on the player's boid, read from what each one sets.
struct Notices {
    bool bHit = false;
    int32_t iDir = 0;  // 1 left, 2 right
    int32_t iGr = 0;   // -1 a push, +1 an ease
};
Notices Read_Notices(zrAiBoid* b, float fGrBefore) {
    Notices n;
    n.bHit = b->Get_Hit();
    n.iDir = b->Get_ControlDir();
    // The difference is rounded to a whole number, so float error does not matter: a distance
    // going from 0 to about -1 reads as -1, one push.
    n.iGr = int32_t(std::lround(b->Get_BoidData().fGrDist - fGrBefore));
    return n;
}

TEST_F(RaceControls, EveryButtonNoticesTheFlockAndReportsOnlyInAServerRace) {
    struct Case {
        int32_t id;
        bool bHit;
        int32_t iDir, iGr;
        std::vector<uint16_t> reports;
        bool bPush;
    };
    // A combined button leaves the notices of both its parts and reports both in the listed order.
    // For example, 30405 sets direction 2 and shifts the distance by -1, and sends 1006 before
    // 1008.
    const Case cases[] = {
        {30401, false, 2, 0, {1006}, false},       {30411, false, 2, 0, {1006}, false},
        {30402, false, 1, 0, {1004}, false},       {30412, false, 1, 0, {1004}, false},
        {30403, false, 0, -1, {1008}, true},       {30414, false, 0, -1, {1008}, true},
        {30404, false, 0, 1, {1010}, false},       {30405, false, 2, -1, {1006, 1008}, true},
        {30406, false, 1, -1, {1004, 1008}, true}, {30407, false, 2, 1, {1006, 1010}, false},
        {30408, false, 1, 1, {1004, 1010}, false}, {30413, true, 0, 0, {1001}, false},
        {30417, true, 0, 0, {1001}, false},        {30415, true, 2, 0, {1001, 1006}, false},
        {30416, true, 1, 0, {1001, 1004}, false},
    };
    // In the client pass nothing is added to want, so the final comparison demands that the server
    // got no control report at all.
    for (bool bServer : {true, false}) {
        SCOPED_TRACE(bServer ? "server race" : "client race");
        Enter(bServer);
        ASSERT_FALSE(HasFatalFailure());
        zrAiBoid* me = Me();
        // Checked up front so that a runner boxed in on one side fails here with its reason, not
        // further down as a puzzling wrong direction.
        ASSERT_GT(Flock()->Get_LeftDist(kLoc), 8) << "room on the left";
        ASSERT_GT(Flock()->Get_RightDist(kLoc), 0.8f) << "room on the right";
        std::vector<Got> want;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            // The three values are cleared for every case, otherwise a direction or hit left by
            // the previous button would pass for this one's. Starting the distance at 0 also
            // matches the 0 given to Read_Notices and keeps it far from its floor of -8.
            me->Set_ControlDir(0);
            me->Set_Hit(false);
            me->Get_BoidData().fGrDist = 0;
            // The push count adds up over the race, so each case compares against its value just
            // before the click.
            const int32_t pushes = mm->Get_ModelSet(kLoc)->Get_PushCount();
            EXPECT_TRUE(Click(c.id));
            const Notices n = Read_Notices(me, 0);
            EXPECT_EQ(n.bHit, c.bHit);
            EXPECT_EQ(n.iDir, c.iDir);
            EXPECT_EQ(n.iGr, c.iGr);
            EXPECT_EQ(mm->Get_ModelSet(kLoc)->Get_PushCount() - pushes, c.bPush ? 1 : 0);
            if (bServer)
                for (uint16_t t : c.reports) want.push_back({t, kRaceNo, uint16_t(kLoc)});
            // Moves the clock past the report window so the next case's reports are not throttled
            // away. No frame runs here, so the flock takes no step between cases.
            h->clock().advanceMs(zrFormRaceButton::LIMIT_MS);
        }
        EXPECT_FALSE(Click(30409)) << "not a race button";
        EXPECT_EQ(Reports(), want);
        // Enter waits for mode 3, so the mode is moved off it before the next pass; otherwise that
        // wait could be met by the race being left.
        om->Set_Mode(2);
        race->Release();
    }
}

TEST_F(RaceControls, AServerRaceReportsAtMostOnePressPer220Ms) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    const float gr = Me()->Get_BoidData().fGrDist;
    // Two pushes 100 ms apart: both reach the flock, the first alone is reported.
    Click(30403);
    h->clock().advanceMs(100);
    Click(30403);
    // Both pushes count, down to the floor of -8: from 0 the distance becomes -2, and from -7 it
    // becomes -8, not -9.
    EXPECT_EQ(Me()->Get_BoidData().fGrDist, std::max(gr - 2, -8.0f));
    EXPECT_EQ(Reports(), (std::vector<Got>{{1008, kRaceNo, kLoc}}));
    // Whip and right: both reports in one window, which then holds until 220 ms.
    h->clock().advanceMs(220);
    // This press comes 320 ms after the reported one, so a new window opens with it. The throttle
    // counts presses, not messages, which is why 1001 and 1006 both go out.
    Click(30415);
    h->clock().advanceMs(219);
    // At 219 ms the window is still closed and this press goes unreported. It must not restart the
    // window, or the press 1 ms later would be held back as well.
    Click(30401);
    h->clock().advanceMs(1);
    Click(30402);
    EXPECT_EQ(Reports(),
              (std::vector<Got>{{1001, kRaceNo, kLoc}, {1006, kRaceNo, kLoc}, {1004, kRaceNo, kLoc}}));
}

// A press reads the race manager's record as it is then: one that a match-data
// reply put in the race's place reports under its own number, or not at all.
TEST_F(RaceControls, APressReportsUnderTheRaceRecordHeldAtThePress) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* what;
        bool bServer;
        int32_t iRaceNo;
        std::vector<Got> want;
    } cases[] = {
        {"a server race in its place", true, 78, {{1001, 78, kLoc}}},
        {"a client race in its place", false, 79, {}},
        {"the first race back", true, kRaceNo, {{1001, kRaceNo, kLoc}}},
    };
    // The scene stays the server race that Enter loaded; the record alone changes. The last case
    // is a new record that bears number 77 again, not the object Enter made.
    for (const auto& c : cases) {
        race->Set_RaceData(Make_Race(c.iRaceNo, c.bServer));
        // Opens the report window, so an empty result in the client case comes from the record and
        // not from the throttle.
        h->clock().advanceMs(zrFormRaceButton::LIMIT_MS);
        EXPECT_TRUE(Click(30413));
        EXPECT_EQ(Reports(), c.want) << c.what;
    }
}

TEST_F(RaceControls, TiltModeKeepsOnlyTheTiltWhip) {
    for (bool bTilt : {true, false}) {
        SCOPED_TRACE(bTilt ? "tilt" : "buttons");
        Enter(false, bTilt);
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& c : zrFormRaceButton::Commands()) {
            const std::string name = "BU_" + std::to_string(c.iID);
            // The two sides are equal in two ways: in tilt mode 30417 is active and the others are
            // not, and in button mode it is the reverse.
            EXPECT_EQ(Node(name.c_str())->activeSelf(), bTilt == (c.iID == 30417)) << name;
        }
        om->Set_Mode(2);
        race->Release();
    }
}

TEST_F(RaceControls, TheLastStretchSwapsTheButtonSetsOnce) {
    Enter(false);
    ASSERT_FALSE(HasFatalFailure());
    race->On_Action(C::ZRA_RF_RACE_START, 0, nullptr);
    h->frame();
    EXPECT_TRUE(Shown("WI_30401"));
    EXPECT_FALSE(Shown("WI_30402"));
    auto* c = race->Get_ControlManager();
    // Moves the player by hand instead of running the whole race: with a total of 1200 the runner
    // is put at 801. Set_Position is then called directly so the control manager takes up the new
    // distance.
    Me()->Set_Distance(float(c->Get_TotalDistance() - 399));
    c->Set_Position(false);
    h->advance(500);
    ASSERT_TRUE(c->Get_LastDist());
    EXPECT_TRUE(buttons->Get_Skip());
    EXPECT_EQ(listener->count(C::ZRA_RF_LAST_DIST), 1);
    EXPECT_FALSE(Shown("WI_30401"));
    EXPECT_TRUE(Shown("WI_30402"));
    // The search starts at the player's own model, because other runners' models may hold a node
    // of the same name.
    auto marker = zrObjectManager::FindEx("pos_number", mm->Get_ModelSet(kLoc)->Get_Owner());
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->activeSelf());
    // The player is still inside the last stretch during this time, so a switch that fired on
    // every step would raise the count above 1.
    h->advance(500);
    EXPECT_EQ(listener->count(C::ZRA_RF_LAST_DIST), 1) << "once a race";
}

TEST_F(RaceControls, TheWhipEffectPlaysOnlyForAWhipThatStarted) {
    Enter(false);
    ASSERT_FALSE(HasFatalFailure());
    race->On_Action(C::ZRA_RF_RACE_START, 0, nullptr);
    h->advance(100);
    auto* clips = Node("PN_30420")->getComponent<plat::UiClipPlayer>();
    ASSERT_NE(clips, nullptr);
    zrModelSet* set = mm->Get_ModelSet(kLoc);
    // Taken before the first whip, so both checks below measure from the same base: one more after
    // the first press, and still one more after the second.
    const int32_t wipes = set->Get_WipeCount();
    Click(30417);
    EXPECT_EQ(set->Get_WipeCount(), wipes + 1);
    EXPECT_TRUE(clips->isPlaying("whip_effect"));
    EXPECT_EQ(sounds->count(11), 1);
    h->frame();
    // A second whip while the first plays: the flock hears it, no effect plays.
    clips->Stop();
    // Clearing the hit flag means that finding it set afterwards proves the second press reached
    // the flock.
    Me()->Set_Hit(false);
    Click(30417);
    EXPECT_TRUE(Me()->Get_Hit());
    EXPECT_EQ(set->Get_WipeCount(), wipes + 1);
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_EQ(sounds->count(11), 1);
}

TEST_F(RaceControls, TheLinkDropButtonShowsOnlyWithTheDebugDisplay) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    // The spectator display has a 30499 of its own: this one is the buttons'.
    auto drop = [&] { return zrIFormBase::Find_Object(Node("IT_30400"), "BU_30499"); };
    ASSERT_NE(drop(), nullptr);
    EXPECT_FALSE(drop()->activeSelf());
    om->Set_Mode(2);
    race->Release();
    // Switched on between the two races, so the second course loads with the debug display already
    // set.
    om->Set_Debug(true);
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(drop()->activeSelf());
    EXPECT_TRUE(Click(30499));
    EXPECT_EQ(om->Get_MessageManager()->Get_WaitText(), om->Get_MessageManager()->Get_Message(391));
    EXPECT_FALSE(sock->Check_Connect()) << "the link is dropped";
}

TEST_F(RaceControls, TiltArrowsFollowTheirCodes) {
    Enter(false, true);
    ASSERT_FALSE(HasFatalFailure());
    // The start game, which brings the control forms up, is not run in this test, so the arrow
    // form is made visible by hand.
    arrows->On_Visible();
    struct Step {
        int32_t code;
        bool bForward, bDownward;
    };
    // The order covers a switch in each direction without a 68 between them, then clearing, then
    // showing an arrow again from the cleared state.
    for (Step s : {Step{69, true, false}, Step{70, false, true}, Step{69, true, false},
                   Step{68, false, false}, Step{70, false, true}}) {
        SCOPED_TRACE(s.code);
        race->On_Action(s.code, 0, nullptr);
        EXPECT_EQ(Node("WI_31101")->activeSelf(), s.bForward);
        EXPECT_EQ(Node("WI_31102")->activeSelf(), s.bDownward);
    }
}

TEST_F(RaceControls, TheStickWhipsOnAPressWithinHalfASecondOfItsRelease) {
    Enter(false);
    ASSERT_FALSE(HasFatalFailure());
    race->On_Action(C::ZRA_RF_RACE_START, 0, nullptr);
    auto* e = &h->engine();
    // The knob at the centre of the 480 x 800 space: the middle of the screen.
    h->build("node WI_30108\n  +tweenScale from=1,1,1 to=1.2,1.2,1 duration=0.1\n");
    // Taken from the device's real size, so the pointer lands on the knob at any resolution.
    const float cx = float(e->device().screenWidth) / 2, cy = float(e->device().screenHeight) / 2;
    for (int64_t gap : {400, 600}) {
        SCOPED_TRACE(gap);
        // A new stick for each gap, so a release from the previous round cannot count towards this
        // one's whip.
        zrRaceStick stick;
        stick.Create();
        ASSERT_NE(stick.Get_Stick(), nullptr);
        e->input().injectPointerDown(cx, cy);
        // The injected press has to pass through a frame before On_ButtonDown, so that the stick
        // finds the pointer already down.
        h->frame();
        stick.On_ButtonDown();
        EXPECT_TRUE(stick.Get_Pressed());
        e->input().injectPointerUp(cx, cy);
        h->frame();
        stick.On_ButtonUp();
        // Cleared after the first press and release, so a hit seen at the end can come from the
        // second press alone.
        Me()->Set_Hit(false);
        for (int64_t t = 0; t < gap; t += 20) {
            // The clock and the stick's fixed step advance together, 20 ms at a time: 20 steps for
            // the gap of 400 and 30 for the gap of 600.
            h->clock().advanceMs(20);
            stick.Fixed_Update();
        }
        e->input().injectPointerDown(cx, cy);
        h->frame();
        stick.On_ButtonDown();
        // The two gaps lie on either side of the half second: 400 ms gives a whip, 600 ms does
        // not.
        EXPECT_EQ(Me()->Get_Hit(), gap == 400);
        e->input().injectPointerUp(cx, cy);
        h->frame();
    }
}

TEST_F(RaceControls, TheStickPushesWhenPulledAndRepeatsSoonerWhenPulledFarther) {
    Enter(false);
    ASSERT_FALSE(HasFatalFailure());
    auto* e = &h->engine();
    h->build("node WI_30108\n");
    const float w = float(e->device().screenWidth), hh = float(e->device().screenHeight);
    zrRaceStick stick;
    stick.Create();
    // Grab the knob at the centre, then hold the pointer 30 or 90 units lower in the 480 x 800 space.
    for (float pull : {30.0f, 90.0f}) {
        SCOPED_TRACE(pull);
        e->input().injectPointerDown(w / 2, hh / 2);
        h->frame();
        stick.On_ButtonDown();
        // One fixed step with the pointer down lets the stick take hold of the touch. The id is
        // checked before the pull, since without a held touch the move below would have no effect.
        stick.Fixed_Update();
        ASSERT_EQ(stick.Get_TouchID(), 1);
        // Converts from the 800-unit height to screen pixels: a pull of 30 gives 430/800 of the
        // height, and a pull of 90 gives 490/800.
        e->input().injectPointerMove(w / 2, (400 + pull) / 800 * hh);
        h->frame();
        int pushes = 0;
        for (int k = 0; k < 40; ++k) {
            // Reset before every step, so a negative value marks a push made in that very step and
            // the floor of -8 is not reached.
            Me()->Get_BoidData().fGrDist = 0;
            stick.Fixed_Update();
            pushes += Me()->Get_BoidData().fGrDist < 0;
        }
        // dy 30 repeats every 8 steps, dy 90 every 2.
        EXPECT_EQ(pushes, pull < 50 ? 5 : 20);
        e->input().injectPointerUp(w / 2, hh / 2);
        h->frame();
        stick.On_ButtonUp();
        // The same stick is used for both pulls. Waiting past the half second keeps the next grab
        // from being taken as a whip.
        h->clock().advanceMs(600);
        stick.Fixed_Update();
    }
}

// ---------------------------------------------------------------- start game

class StartGame : public RaceControls {
protected:
    // Begins the game and runs fixed steps until the marks stand at deg degrees.
    void Turn_To(int32_t deg) {
        race->On_Action(C::ZRA_RF_RACE_READY, 0, nullptr);
        plat::Node* m1 = Node("PN_30201");
        // The first mark's x follows a cosine with radius 81: it stands at -81 for 0 degrees, at
        // about -25 for 72 and at about -2.8 for 88, close to the middle.
        const float want = -81 * std::cos(float(deg) * 3.14159265f / 180);
        ASSERT_TRUE(h->runUntil([&] { return std::abs(m1->localPosition().x - want) < 0.01f; }, 60));
    }
    std::vector<float> Speeds() {
        // Copies the speeds of all twelve slots by value, so a set taken before the tap is not
        // changed by it.
        std::vector<float> v;
        for (int k = 0; k < 12; ++k) v.push_back(Flock()->Get_Boid(k)->Get_BoidData().fCurSpeed);
        return v;
    }
};

TEST_F(StartGame, TheTapGradesTheStartReportsItAndGivesTheBonus) {
    struct Case {
        int32_t deg;
        int32_t gap, grade;
        float bonus;
    };
    // The gaps equal twice the mark's distance from the middle, cut to a whole number: at 72
    // degrees, 2 x 25.03 gives 50. The first three bonuses fit 0.16 minus a thousandth of the gap,
    // so 50 gives 0.11. A gap of 162 would go negative and gets 0.05 instead.
    const Case cases[] = {
        {88, 5, 30208, 0.155f},
        {72, 50, 30209, 0.11f},
        {64, 71, 30210, 0.089f},
        {0, 162, 30211, 0.05f},
    };
    for (bool bServer : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (bServer ? "server " : "client ") << c.deg);
            Enter(bServer);
            ASSERT_FALSE(HasFatalFailure());
            // One runner close to its top speed: the bonus is capped there.
            Flock()->Get_Boid(0)->Get_BoidData().fCurSpeed =
                Flock()->Get_Boid(0)->Get_BoidData().Get_MaxSpeed() - 0.01f;
            // A failed assertion inside Turn_To returns from that helper alone; the wrapper stops
            // the test before it taps at the wrong angle.
            ASSERT_NO_FATAL_FAILURE(Turn_To(c.deg));
            const std::vector<float> before = Speeds();
            EXPECT_TRUE(Click(30201));
            EXPECT_EQ(int32_t(start->Get_Gap()), c.gap);
            EXPECT_EQ(start->Get_Grade(), c.grade);
            h->advance(400);
            EXPECT_TRUE(Shown(("PN_" + std::to_string(c.grade)).c_str()));
            // This node accompanies the best grade and stays inactive for the other three.
            EXPECT_EQ(Node("PN_30203")->activeSelf(), c.grade == 30208);
            std::vector<Got> want;
            // The 1022 goes out in both kinds of race, but for the best grade alone and ahead of
            // the 1013. The 1013 carries the gap where the control reports carry the race number.
            if (c.grade == 30208) want.push_back({1022, 0, 0});
            if (bServer) want.push_back({1013, c.gap, 0});
            EXPECT_EQ(Reports(), want);
            const std::vector<float> after = Speeds();
            for (int k = 0; k < 12; ++k) {
                const float max = Flock()->Get_Boid(k)->Get_BoidData().Get_MaxSpeed();
                // In a server race the client leaves the speeds alone. In a client race the player
                // gets the full bonus and each other runner half of it: 0.0775 for a tap worth
                // 0.155.
                const float b = bServer ? 0 : (k == kLoc ? c.bonus : c.bonus * 0.5f);
                EXPECT_NEAR(after[size_t(k)],
                            bServer ? before[size_t(k)] : std::min(before[size_t(k)] + b, max), 1e-5f)
                    << "slot " << k;
            }
            // A second tap is taken and changes nothing.
            EXPECT_TRUE(Click(30201));
            EXPECT_EQ(Reports(), std::vector<Got>{});
            // Exact equality is intended: a second bonus, however small, would show here.
            EXPECT_EQ(Speeds(), after);
            om->Set_Mode(2);
            race->Release();
        }
}

TEST_F(StartGame, WithoutATapTheGoSignalComesAtThreeSecondsAndTheRaceASecondLater) {
    Enter(false, true);
    ASSERT_FALSE(HasFatalFailure());
    race->On_Action(C::ZRA_RF_RACE_READY, 0, nullptr);
    const std::vector<float> before = Speeds();
    // Stops 20 ms short of three seconds, and the next advance ends at 3040 ms, so the two groups
    // of checks close in on the go signal from both sides.
    h->advance(2980);
    EXPECT_TRUE(start->Get_Start());
    EXPECT_FALSE(start->Get_Go());
    h->advance(60);
    EXPECT_TRUE(start->Get_Go());
    EXPECT_FALSE(start->Get_Start());
    // Running out of time gives the same grade as the worst tap, 30211, but that tap earns 0.05
    // and this earns nothing.
    EXPECT_EQ(Speeds(), before) << "no bonus";
    h->advance(400);
    EXPECT_TRUE(Shown("PN_30211")) << "graded late";
    EXPECT_TRUE(Shown("PN_30207"));
    EXPECT_TRUE(Shown("WI_30204")) << "the go banner";
    EXPECT_FALSE(Node("WI_30201")->activeSelf());
    EXPECT_TRUE(Node("WI_30101")->activeSelf());
    EXPECT_TRUE(mm->Get_Form(C::ZR_FORM_RACE_BAR)->Get_Active());
    EXPECT_TRUE(buttons->Get_Active());
    EXPECT_TRUE(arrows->Get_Active()) << "tilt control is on";
    // At 3440 ms the controls are already up although the race has not begun. The 700 ms that
    // follow bring the time to 4140, past the start one second after the go signal.
    EXPECT_FALSE(race->Get_ControlManager()->Get_Started());
    h->advance(700);
    EXPECT_TRUE(race->Get_ControlManager()->Get_Started());
    EXPECT_EQ(Reports(), std::vector<Got>{});
}

TEST_F(StartGame, ATutorialHoldingTheRaceKeepsTheMarksTurning) {
    Enter(false);
    ASSERT_FALSE(HasFatalFailure());
    // Set after the course has loaded and before the start game begins, so the game runs with the
    // tutorial holding it.
    om->Get_TutorialManager()->Set_Tutorial(true);
    race->On_Action(C::ZRA_RF_RACE_READY, 0, nullptr);
    // Well past both the three seconds of the go signal and the race start a second later, so
    // neither has merely been delayed.
    h->advance(5000);
    EXPECT_TRUE(start->Get_Start());
    EXPECT_TRUE(start->Get_Rotate());
    EXPECT_FALSE(start->Get_Go());
    om->Get_TutorialManager()->Set_Tutorial(false);
}

TEST_F(StartGame, ALateStartCountsFromTheServersStart) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(srv.send({C::ZRS_RACE_ALREADY_START, 0, 2500}));
    auto* c = race->Get_ControlManager();
    // The test stands in for the read thread.
    ASSERT_TRUE(h->settle([&] {
        sock->Thread_Receive();
        return c->Get_Started();
    }));
    // The start is dated back by the 2500 ms in the message: received at tick 10000, it gives
    // 7500. The exact comparison relies on the clock standing still between the receipt and this
    // line.
    EXPECT_EQ(c->Get_StartTick(), om->Get_TickCount() - 2500);
    EXPECT_TRUE(mm->Get_Start()) << "the runners run";
    h->advance(400);
    // A late start skips the timing game, so its panels stay hidden while the bar and the buttons
    // come up as they do after a normal start.
    EXPECT_FALSE(Node("WI_30201")->activeSelf());
    EXPECT_FALSE(Node("WI_30203")->activeSelf());
    EXPECT_TRUE(mm->Get_Form(C::ZR_FORM_RACE_BAR)->Get_Active());
    EXPECT_TRUE(buttons->Get_Active());
    EXPECT_FALSE(arrows->Get_Active()) << "buttons, not tilt";
    EXPECT_FALSE(Shown("WI_30204")) << "no go banner";
}

}  // namespace
