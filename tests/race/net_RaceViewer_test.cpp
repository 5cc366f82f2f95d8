// The wait, result and spectator forms in the first course, the game server on
// loopback: the countdown to a server race's start, the result rows by place,
// the spectator display's top five, clock, viewpoints and exit, and the
// spectator's start and late join.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrServerManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceResult.h"
#include "race/zrFormRaceViewer.h"
#include "race/zrFormRaceViewerStart.h"
#include "race/zrFormRaceWait.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/race/RaceListener.h"
#include "tests/race/RaceSceneFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;
using Runner = zrFormRaceViewer::Runner;

// A path that can't be opened gives an empty string and no error, because the stream iterators
// then start at their end. The failure only shows in whatever the caller does with the text.
std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

using Listener = zr::test::RaceListener;

TEST(RaceWait, CountdownEndsTheLeadEarlyIn64Bits) {
    struct Case {
        int64_t now;
        int32_t st, server;
        int64_t end;
    };
    // The end is now plus the seconds to the start in ms, less a lead of 600 ms: 1000 + (175 -
    // 100) * 1000 - 600. A start already past counts as 0 seconds ahead, so 90 against 100 gives
    // 1000 - 600 = 400. In the third case the difference is 4294967295, which overflows unless the
    // values are widened before the subtraction.
    for (Case c : {Case{1000, 175, 100, 1000 + 75000 - 600}, Case{1000, 90, 100, 400},
                   Case{5, INT32_MAX, INT32_MIN, 5 + 4294967295LL * 1000 - 600}}) {
        SCOPED_TRACE(c.st);
        EXPECT_EQ(zrFormRaceWait::End_Tick(c.now, c.st, c.server), c.end);
    }
    struct Shown {
        int64_t left;
        int32_t sec, hund;
    };
    // Seconds are taken within the minute: 74400 ms is 74 s, shown as 14, and the other 400 ms are
    // 40 hundredths. A negative time left gives 0 and 0, so the label can't show negative digits.
    for (Shown s : {Shown{74400, 14, 40}, Shown{61230, 1, 23}, Shown{0, 0, 0}, Shown{-600, 0, 0}}) {
        EXPECT_EQ(zrFormRaceWait::Seconds_Of(s.left), s.sec) << s.left;
        EXPECT_EQ(zrFormRaceWait::Hundredths_Of(s.left), s.hund) << s.left;
    }
}

TEST(RaceViewer, RankListFillsUpWithTheFarthestRunnersWhileFewHaveFinished) {
    // Slots 0..9; finished ones are also flagged in the flock.
    std::vector<Runner> field;
    const float dist[10] = {900, 1200, 1190, 950, 1200, 1100, 1020, 1150, 800, 1200};
    for (int32_t k = 0; k < 10; ++k) field.push_back({k, dist[k], false});
    // Rewrites the flag of each runner from the given order, so a finisher of one case doesn't
    // carry over into the next. The order is handed back for the call to Rank_List.
    auto finished = [&](std::vector<uint32_t> order) {
        for (auto& r : field)
            r.bFinish = std::find(order.begin(), order.end(), uint32_t(r.iSlot)) != order.end();
        return order;
    };
    struct Case {
        std::vector<uint32_t> order;
        std::vector<int32_t> top5;
    };
    for (const Case& c : {
             // Nobody home: farthest first, equal distances in slot order.
             Case{{}, {1, 4, 9, 2, 7}},
             // Three finished: those in order, then the two farthest still running.
             Case{{4, 1, 9}, {4, 1, 9, 2, 7}},
             // Seven finished: only the first five finishers.
             Case{{4, 1, 9, 2, 7, 5, 6}, {4, 1, 9, 2, 7}},
         }) {
        SCOPED_TRACE(c.order.size());
        const auto order = finished(c.order);
        auto list = zrFormRaceViewer::Rank_List(order, field);
        // Only the head of the list is compared, so Rank_List is free to return more than five
        // places. A list that is too short still fails, as it is not padded.
        list.resize(std::min<size_t>(list.size(), 5));
        EXPECT_EQ(list, c.top5);
    }
}

// Fixture that loads the course through the scene loader and keeps raw pointers to its forms.
// Enter sets them from the map manager, so after Leave they must not be used until Enter has run
// again.
class RaceForms : public zr::test::RaceSceneTest {
protected:
    static constexpr int32_t kRaceNo = 78;

    void SetUp() override {
        plat::uiRegisterKinds();
        RaceSceneTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure is
        // checked here before om and race are used.
        if (HasFatalFailure()) return;
        const auto rows =
            zrcontent::Json::parse(Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json"));
        // The table has to be written under this name before Load_PathInfo is called on the next
        // step.
        ASSERT_TRUE(om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(race->Load_PathInfo());
        // One frame lasts exactly one default fixed step, given in microseconds.
        h->setFrameMicros(int64_t(plat::kDefaultFixedStep * 1e6));
    }
    // The first course with a 1,200 m server race of 12, ridden from iLoc or
    // watched, until the intro has ended; the start iAhead server seconds on.
    void Enter(bool bViewer, int32_t iLoc = 0, int32_t iAhead = 60) {
        auto r = Make_Race(kRaceNo, true);
        r->RaceInfo->iWayNo = 5;
        // The start is relative to the server's clock, so iAhead can be compared directly with the
        // countdown. A value set below that clock is a start already past.
        r->RaceInfo->iStSec = om->Get_ServerManager()->Get_Second() + iAhead;
        for (int k = 0; k < zrRaceData::MAX; ++k) {
            // Slot k gets host 1001 + k and the name "Horse k + 1", so slot 3 is Horse 4 in the
            // checks of the tests.
            r->HostData[size_t(k)].iHostID = 1001 + k;
            r->HorseData[size_t(k)].stHorseName = "Horse " + std::to_string(k + 1);
        }
        race->Set_RaceData(r);
        // The spectator flag and the own slot are set before the course loads, because the forms
        // are created during the load: the last check of this method expects the viewer form only
        // when the flag is set.
        race->Set_Viewer(bViewer);
        race->Set_RaceLoc(iLoc);
        om->Get_SceneLoader()->Load_Course(1);
        ASSERT_TRUE(h->runUntil([&] { return om->Get_Mode() == 3 && race->Get_MapManager(); }));
        h->advance(300);
        mm = race->Get_MapManager();
        // The map manager takes ownership of the listener; the pointer kept here is for reading
        // its counts and is good only as long as the form lives.
        listener = static_cast<Listener*>(mm->Add_Form(std::make_unique<Listener>()));
        // The casts give null for a form that is absent or of another type, which the two ASSERTs
        // below turn into a failure. An ASSERT returns from Enter only, so each test checks
        // HasFatalFailure after calling it.
        wait = dynamic_cast<zrFormRaceWait*>(mm->Get_Form(C::ZR_FORM_RACE_WAIT));
        result = dynamic_cast<zrFormRaceResult*>(mm->Get_Form(C::ZR_FORM_RACE_RESULT));
        viewer = dynamic_cast<zrFormRaceViewer*>(mm->Get_Form(C::ZR_FORM_RACE_VIEWER));
        ASSERT_TRUE(wait && result);
        ASSERT_EQ(viewer != nullptr, bViewer);
    }
    // Puts the mode back and releases the race, so that a test can call Enter a second time.
    void Leave() {
        om->Set_Mode(2);
        race->Release();
    }
    zrAiFlock* Flock() { return race->Get_ControlManager()->Get_AiManager()->Get_AiFlock(); }
    // Widgets of the race forms' panels (the rider's and the spectator's share
    // ids); a missing one fails the test at once.
    plat::Node* Under(int32_t iForm, const std::string& name) {
        auto panel = zrObjectManager::Find<plat::Node>("IT_" + std::to_string(iForm));
        plat::Node* n = zrObjectManager::FindEx(name, panel).get();
        // Throws because the ASSERT macros need a function that returns void. The search starts at
        // the form's own panel, so an id shared by two forms can't give the wrong widget.
        if (!n) throw std::runtime_error(name + " not in IT_" + std::to_string(iForm));
        return n;
    }
    std::string Text(int32_t iForm, const std::string& name) {
        auto* n = Under(iForm, name);
        auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr;
        return l ? l->getText() : "<none>";
    }
    plat::UiSprite* Sprite(int32_t iForm, const std::string& name) {
        auto* n = Under(iForm, name);
        return n ? n->getComponent<plat::UiSprite>() : nullptr;
    }
    // Sends the id straight to the race's handler without a widget or a pointer event. The result
    // tells whether the id was handled; the sound flag is dropped.
    bool Click(int32_t id) {
        bool bSound = false;
        return race->On_ButtonClick(nullptr, id, bSound);
    }
    // The spectator display's fixed steps, by hand: the flock stays as set.
    void Steps(int n) {
        for (int k = 0; k < n; ++k) viewer->Fixed_Update();
    }
    // Slots beyond the end of the vector keep their distance, so {800} moves slot 0 and leaves the
    // other eleven where they were.
    void Set_Distances(const std::vector<float>& d) {
        for (size_t k = 0; k < d.size(); ++k) Flock()->Get_Boid(int64_t(k))->Set_Distance(d[k]);
    }

    zrMapManager* mm = nullptr;
    Listener* listener = nullptr;
    zrFormRaceWait* wait = nullptr;
    zrFormRaceResult* result = nullptr;
    zrFormRaceViewer* viewer = nullptr;
};

TEST_F(RaceForms, WaitCountsDownToTheStartAndClosesWhenItIsPast) {
    Enter(false, 0, 75);
    ASSERT_FALSE(HasFatalFailure());
    // Opened with the start 75 server seconds ahead: 74,400 ms remain.
    wait->Play(true, false, true);
    // 75 s are 75000 ms, less the lead of 600 ms. The labels then show 74400 ms as 14 seconds
    // within the minute and 40 hundredths.
    EXPECT_EQ(wait->Get_RaceTick() - om->Get_TickCount(), 74400);
    EXPECT_EQ(Text(30600, "LA_30601"), "14");
    EXPECT_EQ(Text(30600, "LA_30602"), "40");
    EXPECT_EQ(Sprite(30600, "PN_30601")->sprite, "path1_5");
    EXPECT_TRUE(Sprite(30600, "PN_30601")->isValid());
    EXPECT_TRUE(Under(30600, "WI_30610")->activeSelf()) << "a rider gets a tip";
    h->advance(500);
    EXPECT_TRUE(wait->Get_Active());
    EXPECT_FALSE(wait->Get_End());
    // Ready (101) closes it at once and shows 0.
    race->On_Action(C::ZRA_RF_RACE_READY, 0, nullptr);
    // The end flag is set within the call, but the form may stay active while it closes, so
    // Get_Active is checked only after some more time.
    EXPECT_TRUE(wait->Get_End());
    EXPECT_EQ(Text(30600, "LA_30601"), "0");
    h->advance(300);
    EXPECT_FALSE(wait->Get_Active());

    // A start already past: the form closes itself on its next frame.
    race->Get_RaceData()->RaceInfo->iStSec = om->Get_ServerManager()->Get_Second() - 10;
    // With the start 10 s past, End_Tick counts 0 seconds ahead and gives a tick 600 ms before
    // now. Play leaves the end flag clear, and the next frame sets it.
    wait->Play(true, false, true);
    EXPECT_FALSE(wait->Get_End());
    h->frame();
    EXPECT_TRUE(wait->Get_End());
    h->advance(300);
    EXPECT_FALSE(wait->Get_Active());
    Leave();
}

TEST_F(RaceForms, ResultRowsFollowThePlacesWithTheRidersOwnBar) {
    for (bool bViewer : {false, true}) {
        SCOPED_TRACE(bViewer ? "spectator" : "rider");
        Enter(bViewer, 3);
        ASSERT_FALSE(HasFatalFailure());
        zrRaceData* d = race->Get_RaceData();
        // The index is the place and ResLoc holds the slot that took it: slot 7 came first in
        // 61000 ms, and slot 3, the rider's own, second.
        d->ResLoc[0] = 7, d->ResTime[0] = 61000;
        d->ResLoc[1] = 3, d->ResTime[1] = 62000;
        d->ResLoc[2] = 12, d->ResTime[2] = 63000;  // no such slot: the place stays as it is
        result->Refresh();
        EXPECT_TRUE(result->Get_Rows().empty()) << "nothing before the start";
        EXPECT_FALSE(Under(30700, "PN_30702")->activeSelf());
        race->Get_ControlManager()->Start(0);
        result->Refresh();
        using Row = zrFormRaceResult::Row;
        // Slot 7 is drawn as number 8 and 61000 ms as 01:01:00. The last field marks the own row;
        // a spectator has none, although Enter was given slot 3 in both rounds.
        EXPECT_EQ(result->Get_Rows(), (std::vector<Row>{{0, "num_8", "Horse 8", "01:01:00", false},
                                                        {1, "num_4", "Horse 4", "01:02:00", !bViewer}}));
        EXPECT_TRUE(Under(30700, "PN_30702")->activeSelf());
        EXPECT_EQ(Sprite(30700, "PN_30702")->sprite, "num_4");
        EXPECT_TRUE(Sprite(30700, "PN_30702")->isValid());
        EXPECT_EQ(Text(30700, "LA_30703"), "Horse 4");
        EXPECT_EQ(Text(30700, "LA_30704"), "01:02:00");
        EXPECT_EQ(Sprite(30700, "PN_30732")->sprite, bViewer ? "race_result_bar" : "race_result_bar_select");
        EXPECT_TRUE(Sprite(30700, "PN_30732")->isValid());
        EXPECT_EQ(Sprite(30700, "PN_30731")->sprite, "race_result_bar");
        // The third place names slot 12, while slots run from 0 to 11, so its panel stays hidden
        // and its name empty.
        EXPECT_FALSE(Under(30700, "PN_30703")->activeSelf());
        EXPECT_EQ(Text(30700, "LA_30705"), "");
        // A result recorded (104) draws the new place.
        d->ResLoc[3] = 0, d->ResTime[3] = 64990;
        // The action alone redraws the rows, without a call to Refresh. The fourth place appears
        // although the third is empty, so a skipped place doesn't end the list; 64990 ms read
        // 01:04:99.
        race->On_Action(C::ZRA_RF_RACE_RESULT, 0, nullptr);
        EXPECT_EQ(Text(30700, "LA_30708"), "01:04:99");
        Leave();
    }
}

TEST_F(RaceForms, SpectatorSeesTheTopFiveTheClockAndTheLast400) {
    // Host ids start at 1001, so 1005 is the host of slot 4. The id is set before Enter because
    // the mark is checked as soon as the course has opened.
    om->Get_CharManager()->Get_PData()->iCharID = 1005;  // the spectator owns slot 4
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Under(30000, "PN_30023")->activeSelf()) << "the own horse's mark";
    EXPECT_FALSE(Under(30000, "PN_30015")->activeSelf());
    EXPECT_EQ(Text(30000, "LA_30005"), "1200");
    EXPECT_TRUE(Sprite(30000, "PN_30000")->isValid());
    // Started 10 s ago: the clock reads 14 s of race time.
    race->Get_ControlManager()->Start(10000);
    // By distance the order is slot 3 (130), 4 (125), 1 (120), 0 (100), 2 (90). The leader has
    // 1200 - 130 = 1070 m left, and slot 3 is shown as number 4.
    Set_Distances({100, 120, 90, 130, 125, 80, 70, 60, 50, 40, 30, 20});
    Steps(1);
    EXPECT_EQ(viewer->Get_Top(), (std::vector<int32_t>{3, 4, 1, 0, 2}));
    EXPECT_EQ(Text(30000, "LA_30021"), "4");
    EXPECT_EQ(Text(30000, "LA_30031"), "Horse 4");
    EXPECT_EQ(Sprite(30000, "PN_30005")->dwColour, zrFormRaceViewer::Slot_Color(3));
    EXPECT_EQ(Sprite(30000, "PN_30005")->dwColour, 0xcb70ffffu);
    EXPECT_EQ(Text(30000, "LA_30005"), "1070");
    // The top five move only every 20th step; the clock runs.
    Set_Distances({200, 120, 90, 130, 125});
    // Slot 0 now leads with 200 m, but the first step has just ranked the field. Nineteen more
    // steps keep the old order, and the twentieth takes the new one.
    Steps(19);
    EXPECT_EQ(viewer->Get_Top(), (std::vector<int32_t>{3, 4, 1, 0, 2}));
    Steps(1);
    EXPECT_EQ(viewer->Get_Top(), (std::vector<int32_t>{0, 3, 4, 1, 2}));
    // Calling Fixed_Update by hand doesn't move the harness clock, which is why the reading can be
    // compared exactly.
    EXPECT_EQ(Text(30000, "LA_30003"), "00:14:00");
    // 400 m left does not raise 103; 399 does, once; under 150 the clock goes.
    Set_Distances({800});
    Steps(1);
    EXPECT_EQ(listener->count(C::ZRA_RF_RACE_LAST_400), 0);
    Set_Distances({801});
    // Two steps at 399 m left, yet a count of 1: the action is raised on crossing the line and not
    // repeated on the steps that follow.
    Steps(2);
    EXPECT_EQ(listener->count(C::ZRA_RF_RACE_LAST_400), 1);
    EXPECT_TRUE(viewer->Get_Last400());
    EXPECT_NE(Text(30000, "LA_30003"), "");
    Set_Distances({1051});
    // 1200 - 1051 leaves 149 m, just below the limit, so the clock's text is emptied while the
    // distance goes on.
    Steps(1);
    EXPECT_TRUE(viewer->Get_Last150());
    EXPECT_EQ(Text(30000, "LA_30003"), "");
    EXPECT_EQ(Text(30000, "LA_30005"), "149");
    Leave();
}

TEST_F(RaceForms, LateJoinKeepsTheClockEmptyButTheRestRuns) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    const std::string none;
    ASSERT_TRUE(race->On_RecvMsg(C::ZRS_RACE_VIEW_ALREADY_START, kRaceNo, 0, &none));
    EXPECT_TRUE(viewer->Get_SkipTime());
    EXPECT_TRUE(race->Get_ControlManager()->Get_Started());
    EXPECT_TRUE(mm->Get_Start()) << "the runners run";
    viewer->Play(true, false, true);  // opening again keeps the late join
    // Slot 1 leads with 500 m, so 700 m are left. The first step ranks the field at once; the
    // change below to slot 0 with 900 m needs the full 20 steps.
    Set_Distances({300, 500});
    Steps(1);
    EXPECT_EQ(Text(30000, "LA_30003"), "");
    EXPECT_EQ(Text(30000, "LA_30005"), "700");
    EXPECT_EQ(viewer->Get_Top().front(), 1);
    Set_Distances({900, 500});
    Steps(20);
    EXPECT_EQ(Text(30000, "LA_30003"), "");
    EXPECT_EQ(Text(30000, "LA_30005"), "300");
    EXPECT_EQ(viewer->Get_Top().front(), 0);
    Leave();
}

TEST_F(RaceForms, ViewpointButtonCyclesTheSpectatorCamera) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(viewer->Get_Index(), 1);
    auto* cam = race->Get_CameraManager()->Get_Viewer();
    ASSERT_NE(cam, nullptr);
    // The viewpoint starts at 1 and each click moves it on by one, wrapping after 2: 1, 2, 0, 1.
    // The camera has to hold the same index as the form after each click.
    for (int32_t v : {2, 0, 1}) {
        EXPECT_TRUE(Click(30002));
        EXPECT_EQ(viewer->Get_Index(), v);
        EXPECT_EQ(cam->_index, v);
        // Four sprites are checked against three viewpoints, so the fourth stays dim throughout.
        // The two colours differ in the lowest byte alone.
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(Sprite(30000, "PN_" + std::to_string(30031 + k))->dwColour,
                      k == v ? 0xffffffffu : 0xffffff4du)
                << v << " " << k;
    }
    Leave();
}

TEST_F(RaceForms, SpectatorTestButtonsShowOnlyWithTheDebugDisplay) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Under(30000, "BU_30008")->activeSelf());
    EXPECT_FALSE(Under(30000, "BU_30499")->activeSelf());
    Leave();
    // The debug switch is set while no course is loaded, so that the second Enter opens the forms
    // with it on.
    om->Set_Debug(true);
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Under(30000, "BU_30008")->activeSelf());
    EXPECT_TRUE(Click(30008));
    EXPECT_EQ(listener->count(C::ZRA_RF_RACE_READY), 1);
    // This button puts up the waiting text and drops the connection, so the checks look at both
    // the message manager and the socket.
    EXPECT_TRUE(Click(30499));
    EXPECT_EQ(om->Get_MessageManager()->Get_WaitText(), om->Get_MessageManager()->Get_Message(391));
    EXPECT_FALSE(sock->Check_Connect()) << "the link is dropped";
}

TEST_F(RaceForms, SpectatorStartsFourSecondsAfterReadyAndLeavesByItsButton) {
    Enter(true);
    ASSERT_FALSE(HasFatalFailure());
    auto* start = mm->Get_Form(C::ZR_FORM_RACE_VIEWER_START);
    ASSERT_NE(start, nullptr);
    race->On_Action(C::ZRA_RF_RACE_READY, 0, nullptr);
    h->advance(300);
    EXPECT_TRUE(start->Get_Active());
    EXPECT_FALSE(wait->Get_Active());
    auto* c = race->Get_ControlManager();
    // Together with the 300 ms above this is 3.8 s after ready, just short of the four seconds, so
    // the race must not have started yet.
    h->advance(3500);
    EXPECT_FALSE(c->Get_Started());
    ASSERT_TRUE(h->runUntil([&] { return c->Get_Started(); }, 30));
    // The exit leaves through the map manager: 908.
    EXPECT_TRUE(Click(30001));
    EXPECT_EQ(om->Get_Mode(), 99);
    const auto got = Sent(908);
    // Other messages with the same id may have been sent, so the test looks for one with value 0
    // and no text instead of comparing the whole list.
    EXPECT_NE(std::find(got.begin(), got.end(), Msg{908, 0, ""}), got.end());
}

}  // namespace
