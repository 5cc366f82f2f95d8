// The head-up display of a ridden race in the course scenes: the top bar
// (strip, posts and marker, rank and distance left, clock, camera distance,
// leave and test buttons), the gauges (needle, final stamina, the server's
// runner values) and the effects (last-400 banner, pace-penalty mark). The
// lookup audit fails any test on a widget the forms miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceBar.h"
#include "race/zrFormRaceEffect.h"
#include "race/zrFormRaceTop.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "race/zrPathMove.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceManager.h"
#include "tests/race/RaceListener.h"
#include "tests/ui/FormFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrSoundManager.h"

namespace {

namespace C = Common;

using Listener = zr::test::RaceListener;

class RaceHud : public zr::test::FormFixture {
protected:
    static constexpr int32_t kRaceNo = 5, kLoc = 3;

    RaceHud() { zrPathDefinition::Register_Kind(); }
    void SetUp() override {
        FormFixture::SetUp();
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
        const auto rows = zrcontent::Json::parse(
            std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
    }
    void TearDown() override {
        OM->Set_Mode(2);
        OM->Get_RaceManager()->Release();
        FormFixture::TearDown();
    }
    // Loads the course scene and builds a 12-runner race of map and way
    // ridden from slot kLoc, until the intro has ended.
    zrMapManager* Enter(const char* scene, bool bClient, int16_t iMapNo = 1, int16_t iWayNo = 5) {
        if (!H().boot(scene)) {
            ADD_FAILURE() << scene << " does not build";
            return nullptr;
        }
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = kRaceNo;
        r->RaceInfo->iSignMax = 12;
        r->RaceInfo->bClServer = bClient;
        r->RaceInfo->iMapNo = iMapNo;
        r->RaceInfo->iWayNo = iWayNo;
        for (int k = 0; k < zrRaceData::MAX; ++k)
            r->HorseData[size_t(k)].stHorseName = "H" + std::to_string(k);
        race = OM->Get_RaceManager();
        race->Set_RaceData(r);
        race->Set_Viewer(false);
        race->Set_RaceLoc(kLoc);
        OM->Set_Mode(3);
        race->Create_Map();
        map = race->Get_MapManager();
        if (!map) return nullptr;
        H().advance(250);
        top = dynamic_cast<zrFormRaceTop*>(map->Get_Form(C::ZR_FORM_RACE_TOP));
        bar = dynamic_cast<zrFormRaceBar*>(map->Get_Form(C::ZR_FORM_RACE_BAR));
        effect = dynamic_cast<zrFormRaceEffect*>(map->Get_Form(C::ZR_FORM_RACE_EFFECT));
        listener = static_cast<Listener*>(map->Add_Form(std::make_unique<Listener>()));
        EXPECT_TRUE(top && bar && effect);
        return map;
    }
    // Fixed steps of the race scene (no entry component runs them here).
    void Steps(int n) {
        for (int k = 0; k < n; ++k) {
            H().advance(20);
            race->Fixed_Update();
        }
    }
    plat::Node* Node(const char* name) { return zrObjectManager::Find<plat::Node>(name).get(); }
    bool Active(const char* name) {
        auto* n = Node(name);
        return n && n->activeSelf();
    }
    std::string Text(const char* name) {
        auto* n = Node(name);
        auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr;
        return l ? l->getText() : "<none>";
    }
    zrAiBoid* Me() { return race->Get_ControlManager()->Get_AiManager()->Get_Boid(kLoc); }

    zrRaceManager* race = nullptr;
    zrMapManager* map = nullptr;
    zrFormRaceTop* top = nullptr;
    zrFormRaceBar* bar = nullptr;
    zrFormRaceEffect* effect = nullptr;
    Listener* listener = nullptr;
};

// A whole client race ridden to the player's finish in each course: every
// step of the three forms runs against the scene's widgets.
TEST_F(RaceHud, AClientRaceRunsTheWholeDisplayInBothCourses) {
    const std::pair<const char*, std::pair<int16_t, int16_t>> courses[] = {{"ShaTinCourse", {1, 5}},
                                                                           {"NakayamaCourse", {4, 1}}};
    for (const auto& [scene, layout] : courses) {
        SCOPED_TRACE(scene);
        ASSERT_NE(Enter(scene, true, layout.first, layout.second), nullptr);
        zrControlManager* c = race->Get_ControlManager();
        EXPECT_EQ(top->Get_Strip().Get_TotalDistance(), c->Get_TotalDistance());
        EXPECT_GT(top->Get_Strip().Get_TotalDistance(), 0);
        EXPECT_EQ(Text("LA_30102"), "12");
        race->On_Action(C::ZRA_RF_RACE_START, 0, nullptr);
        for (int k = 0; k < 6000 && !c->Get_EndTick(); ++k) Steps(1);
        ASSERT_NE(c->Get_EndTick(), 0) << "the player did not finish";
        EXPECT_TRUE(top->Get_Last400());
        EXPECT_TRUE(top->Get_EndPlace());
        EXPECT_EQ(listener->count(C::ZRA_RF_RACE_LAST_400), 1);
        EXPECT_TRUE(effect->Get_Last400());
        EXPECT_TRUE(Active("WI_30501"));
        EXPECT_GT(top->Get_Time(), 0);
        EXPECT_EQ(Text("LA_30103"), zrRaceClock::Text(top->Get_Time()));
        const int rank = std::atoi(Text("LA_30101").c_str());
        EXPECT_TRUE(rank >= 1 && rank <= 12) << Text("LA_30101");
        // The last stretch: camera switch and stick knob hidden, gauges on the final stamina.
        EXPECT_FALSE(Active("BU_30102"));
        EXPECT_FALSE(Active("WI_30108"));
        EXPECT_TRUE(bar->Get_Move());
        EXPECT_GE(bar->Get_CurRot(), zrFormRaceBar::MIN_ROT);
        const float fill = Node("PN_30806")->getComponent<plat::UiSprite>()->fill;
        EXPECT_TRUE(fill >= 0 && fill <= 1) << fill;
        OM->Set_Mode(2);
        race->Release();
    }
}

TEST(RaceClockText, MinutesSecondsHundredths) {
    EXPECT_EQ(zrRaceClock::Text(zrRaceClock::Time(10000, 0)), "00:14:00");
    EXPECT_EQ(zrRaceClock::Text(83456), "01:23:45");
    EXPECT_EQ(zrRaceClock::Text(-5), "00:00:00");
}

// A 1,700 m race: the marker starts at 1,600 and each one reads 200 m less,
// the one placed at 1,580 m empty; the finish label shows 20 m before the end.
TEST_F(RaceHud, TheDistanceMarkerOfA1700mRace) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    top->_Init_Dist(1700);
    EXPECT_EQ(top->Get_Strip().Get_AllDist(), 1600);
    std::vector<std::pair<int, std::string>> placed;
    int32_t dis = top->Get_Strip().Get_DisDist();
    for (int d = 1; d <= 1700; ++d) {
        top->_Refresh_Line(float(d));
        if (top->Get_Strip().Get_DisDist() != dis) {
            dis = top->Get_Strip().Get_DisDist();
            placed.emplace_back(d, Text("LA_30106"));
            EXPECT_EQ(Node("LA_30106")->localPosition().x, -150.0f);
        }
        if (d == 1600 || d == 1601) {
            EXPECT_EQ(top->Get_EndPlace(), d == 1601);
        }
        if (d == 1679 || d == 1680) {
            EXPECT_EQ(top->Get_Strip().Get_EndLine(), d == 1680);
        }
    }
    const std::vector<std::pair<int, std::string>> expected{{180, "1400m"}, {380, "1200m"}, {580, "1000m"},
                                                            {780, "800m"},  {980, "600m"},  {1180, "400m"},
                                                            {1380, "200m"}, {1580, ""}};
    EXPECT_EQ(placed, expected);
    EXPECT_TRUE(top->Get_Strip().Get_EndLine());
    EXPECT_TRUE(Active("LA_30115"));
    EXPECT_FALSE(Active("PN_30102"));
    EXPECT_FALSE(Active("PN_30104"));
}

// 400 m left raises nothing; 399 raises 103 once, with the fade of sound 13.
TEST_F(RaceHud, TheLast400IsRaisedOnceBelow400mLeft) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    top->_Init_Dist(1700);
    auto* snd = OM->Get_SoundManager();
    snd->ReLoad();  // the course's race sounds
    const size_t tasks = snd->Get_TaskList().size();
    top->_Show_Rank(4, 1300.0f);
    EXPECT_EQ(Text("LA_30105"), "400");
    EXPECT_EQ(Text("LA_30101"), "4");
    EXPECT_EQ(listener->count(C::ZRA_RF_RACE_LAST_400), 0);
    EXPECT_FALSE(Active("WI_30501"));
    for (float d : {1301.5f, 1350.0f, 1800.0f}) top->_Show_Rank(4, d);
    EXPECT_EQ(Text("LA_30105"), "0");
    EXPECT_EQ(listener->count(C::ZRA_RF_RACE_LAST_400), 1);
    ASSERT_EQ(snd->Get_TaskList().size(), tasks + 1);
    const zrSoundTask& fade = snd->Get_TaskList().back();
    const float v = OM->Get_Profile()->Get_SoundVolume();
    EXPECT_EQ(fade.index, 13);
    EXPECT_FLOAT_EQ(fade.fStart, 0.2f * v);
    EXPECT_FLOAT_EQ(fade.fEnd, 1.1f * v);
    EXPECT_FLOAT_EQ(fade.fStep, 0.02f);
    EXPECT_TRUE(effect->Get_Last400());
    EXPECT_TRUE(Active("WI_30501"));
}

TEST_F(RaceHud, TheClockReads001400TenSecondsAfterTheStart) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    race->On_Action(C::ZRA_RF_RACE_START, 0, nullptr);
    H().advance(10000);
    top->_Refresh_Time();
    EXPECT_EQ(Text("LA_30103"), "00:14:00");
    EXPECT_EQ(top->Get_Time(), 14000);
}

// From choice 1, the camera button steps 2, 0, 1: distances 80, 0, 30 with
// the matching indicator highlighted.
TEST_F(RaceHud, TheCameraButtonCyclesTheChaseDistance) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    zrFollowCamera* cam = race->Get_CameraManager()->Get_Camera();
    auto alpha = [&](const char* n) { return Node(n)->getComponent<plat::UiSprite>()->alpha; };
    EXPECT_EQ(alpha("PN_30132"), 1.0f);
    const std::pair<float, const char*> steps[] = {{80, "PN_30133"}, {0, "PN_30131"}, {30, "PN_30132"}};
    for (const auto& [dist, lit] : steps) {
        bool bSound = false;
        EXPECT_TRUE(race->On_ButtonClick(nullptr, 30102, bSound));
        EXPECT_FALSE(bSound);  // the click sound plays
        EXPECT_EQ(cam->_fDistance, dist);
        for (const char* n : {"PN_30131", "PN_30132", "PN_30133"})
            EXPECT_EQ(alpha(n), n == std::string(lit) ? 1.0f : 0.3f) << dist << " " << n;
    }
    // The last stretch puts the camera close and hides the stick.
    race->On_Action(C::ZRA_RF_LAST_DIST, 0, nullptr);
    EXPECT_EQ(cam->_fDistance, 0.0f);
    EXPECT_FALSE(Active("WI_30108"));
}

// The leave button only in a server race without a tutorial; the test
// buttons only with the debug display.
TEST_F(RaceHud, LeaveAndTestButtonsByRaceTutorialAndDebug) {
    struct Case {
        bool bClient, bTutorial, bDebug, bLeave;
    } cases[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.bClient) + std::to_string(k.bTutorial) + std::to_string(k.bDebug));
        OM->Get_TutorialManager()->Set_Tutorial(k.bTutorial);
        OM->Set_Debug(k.bDebug);
        ASSERT_NE(Enter("ShaTinCourse", k.bClient), nullptr);
        EXPECT_EQ(Active("BU_30101"), k.bLeave);
        for (int id = 30103; id <= 30110; ++id)
            EXPECT_EQ(Active(("BU_" + std::to_string(id)).c_str()), k.bDebug) << id;
        // The top bar takes every press before the other race forms.
        EXPECT_TRUE(map->On_MouseDown(10, 10));
        OM->Set_Mode(2);
        race->Release();
    }
    OM->Get_TutorialManager()->Set_Tutorial(false);
    OM->Set_Debug(false);
}

TEST_F(RaceHud, TheLeaveButtonLeavesForTheInterface) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    bool bSound = false;
    EXPECT_TRUE(race->On_ButtonClick(nullptr, 30101, bSound));
    EXPECT_TRUE(bSound);  // sound 1 instead of the click
    EXPECT_EQ(OM->Get_SoundManager()->Get_LastSound(), 1);
    EXPECT_EQ(OM->Get_Mode(), 99);
    EXPECT_EQ(OM->Get_SMatchManager()->_RaceResult.RaceInfo->iRaceNo, kRaceNo);
    const auto at = [&](const char* s) { return std::find(Logs.begin(), Logs.end(), s) - Logs.begin(); };
    EXPECT_LT(at("Start load interface"), at("Start load interface return"));
    EXPECT_LT(at("Start load interface return"), std::ptrdiff_t(Logs.size()));
}

TEST(RaceBarNeedle, TargetsByStyleWithTheFloor) {
    zrSetting s;
    s.fOverSpeed = 0.8f;
    s.fRt3Dist[0] = 10, s.fRt3Dist[1] = 30;
    s.fRt2Dist[0] = 7, s.fRt2Dist[1] = 28;
    struct Case {
        uint32_t style;
        float speed, gap, rot;
    } cases[] = {
        {3, 0, 20, -30},                         // a closer in its zone
        {3, 0, 100, -75},                        // far behind
        {0, 0.8f, 0, 115},                       // a front-runner at the over-speed
        {0, 0.7f, 0, 95},                        // 0.1 below it
        {0, 0.95f, 0, 130},                      // well above it
        {2, 0, 1000, -75},                       // -105 raised to the floor
        {2, 0, 0.2f, 35 + 75 * (7 - 1) / 7.0f},  // the gap counts at least 1
        {9, 0, 50, 42},                          // another style keeps the zone's angle
    };
    for (const auto& k : cases)
        EXPECT_NEAR(zrFormRaceBar::Target_Rot(k.style, k.speed, k.gap, s, 42), k.rot, 1e-3)
            << k.style << " " << k.speed << " " << k.gap;
}

TEST(RaceBarFinal, StaminaBlendedWithTheWhipsLeft) {
    struct Case {
        float energy, ref;
        int32_t left, at_open;
        float value;
    } cases[] = {
        {50, 100, 4, 8, 0.5f},   {50, 100, 2, 4, 0.5f},  {50, 100, 0, 0, 0.5f},
        {100, 100, 0, 8, 0.96f}, {150, 100, 8, 8, 1.0f}, {10, 0, 0, 0, 0.0f},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(zrFormRaceBar::Final_Energy(k.energy, k.ref, k.left, k.at_open), k.value, 1e-5)
            << k.energy << " " << k.left << "/" << k.at_open;
}

// 1017 for the player's slot sets speed and whips, and stamina only downward;
// another race is logged every time, another slot once; neither changes anything.
TEST_F(RaceHud, TheServersRunnerValuesMoveTheGauges) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    zrAiBoidData& d = Me()->Get_BoidData();
    d.Set_MaxSpeed(0.8f);
    d.fCurEnergy = 60;
    const std::string up = R"({"c_sp":0.5,"c_shit":3,"c_en":80})";
    EXPECT_TRUE(race->On_RecvMsg(C::ZRS_BOID_BAR, kRaceNo, kLoc, &up));
    EXPECT_EQ(d.fCurEnergy, 60.0f);
    EXPECT_EQ(d.fCurSpeed, 0.5f);
    EXPECT_EQ(d.iSpHit, 3);
    EXPECT_NEAR(bar->Get_TarSpeed(), 0.5f / (d.Get_MaxSpeed() * 1.04f), 1e-6);
    const std::string down = R"({"c_sp":0.6,"c_en":40})";
    EXPECT_TRUE(race->On_RecvMsg(C::ZRS_BOID_BAR, kRaceNo, kLoc, &down));
    EXPECT_EQ(d.fCurEnergy, 40.0f);
    EXPECT_EQ(d.iSpHit, 0);  // a missing key reads 0
    const std::string other = R"({"c_sp":0.1,"c_shit":9,"c_en":1})";
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(race->On_RecvMsg(C::ZRS_BOID_BAR, 9, kLoc, &other));
        EXPECT_TRUE(race->On_RecvMsg(C::ZRS_BOID_BAR, kRaceNo, 4, &other));
    }
    EXPECT_EQ(d.fCurSpeed, 0.6f);
    EXPECT_EQ(d.fCurEnergy, 40.0f);
    EXPECT_EQ(std::count(Errors.begin(), Errors.end(), "Recv_BoidData error RaceNo=9, 5"), 2);
    EXPECT_EQ(std::count(Errors.begin(), Errors.end(), "Recv_BoidData error iLoc=4 H4, 3 H3 RaceNo=5, 5"), 1);
}

// A window's pacing loss of 4 shows nothing, 7 "s04", 12 "s05", once the
// next window begins four whole seconds later.
TEST_F(RaceHud, ThePenaltyMarkByTheWindowsPacingLoss) {
    ASSERT_NE(Enter("ShaTinCourse", true), nullptr);
    plat::Node* mark = Node("PN_30502");
    auto* sp = mark->getComponent<plat::UiSprite>();
    const std::pair<float, const char*> cases[] = {{4, ""}, {7, "s04"}, {12, "s05"}};
    int32_t now = 1000;
    effect->_Step_Window(now, 0);
    for (const auto& [sum, shown] : cases) {
        SCOPED_TRACE(sum);
        sp->sprite.clear();
        mark->setLocalScale({0, 0, 0});
        for (int s = 1; s <= 3; ++s) effect->_Step_Window(now + s, sum / 3);
        EXPECT_NEAR(effect->Get_SumSub(), sum, 1e-4);
        now += 4;
        effect->_Step_Window(now, 99);  // the new window: shown, then emptied
        EXPECT_EQ(effect->Get_SumSub(), 0.0f);
        EXPECT_EQ(sp->sprite, shown);
        H().advance(500);
        EXPECT_EQ(mark->localScale().x, *shown ? 1.0f : 0.0f);
        EXPECT_TRUE(*shown == 0 || sp->isValid());
    }
}

// In a server race the speed fill moves 0.0015 a step toward the target the
// server's values give; the needle turns 0.7 degrees a step toward its target.
TEST_F(RaceHud, TheSpeedFillAndTheNeedleStepTowardTheirTargets) {
    ASSERT_NE(Enter("ShaTinCourse", false), nullptr);
    zrAiBoidData& d = Me()->Get_BoidData();
    d.Set_MaxSpeed(1 / 1.04f);
    const std::string v = R"({"c_sp":0.004})";
    ASSERT_TRUE(race->On_RecvMsg(C::ZRS_BOID_BAR, kRaceNo, kLoc, &v));
    auto* fill = Node("PN_30806")->getComponent<plat::UiSprite>();
    fill->fill = 0;
    std::vector<float> seen;
    for (int k = 0; k < 4; ++k) {
        bar->_Refresh_Speed();
        seen.push_back(fill->fill);
    }
    EXPECT_NEAR(seen[0], 0.0015f, 1e-6);
    EXPECT_NEAR(seen[1], 0.003f, 1e-6);
    EXPECT_EQ(seen[2], seen[1]);  // within 0.0015 of the target: it stays
    EXPECT_EQ(seen[3], seen[1]);
    d.iRunType = 3;
    bar->_Refresh_Data();
    EXPECT_EQ(bar->Get_CurRot(), -30.0f);
    bar->_Refresh_State();
    const float tar = bar->Get_TarRot();
    ASSERT_NE(tar, -30.0f);
    float cur = -30;
    for (int k = 0; k < 400; ++k) {
        bar->_Refresh_Rot();
        const float step = std::min(0.7f, std::abs(tar - cur));
        EXPECT_NEAR(std::abs(bar->Get_CurRot() - cur), step, 1e-4) << k;
        cur = bar->Get_CurRot();
    }
    EXPECT_EQ(cur, tar);
}

}  // namespace
