// Both course scenes hold what the race scene looks up: every race form of
// either role binds its panel and opens and closes, the runner template gives
// twelve runners, the scene names its skybox material, and the weather
// switches the skybox and the rain objects; the rider's intro hands over to the
// chase camera and the finish path plays under the player's runner; a
// spectator's dummy follows the field along its view path and rejoins the
// leader after a snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "platform/engine/CameraPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/media/MaterialAsset.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceButton.h"
#include "race/zrFormRaceResult.h"
#include "race/zrFormRaceStart.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrPathList.h"
#include "race/zrPathMove.h"
#include "race/zrRaceDummy.h"
#include "race/zrRaceManager.h"
#include "tests/ui/FormFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/RaceTimeline.h"
#include "ui/zrIFormBase.h"

namespace {

using zr::test::FormFixture;

class RaceScene : public FormFixture {
protected:
    RaceScene() { zrPathDefinition::Register_Kind(); }  // the view paths
    // Loads the course scene and builds a race of 12 runners in it (on the
    // layout of map and way when the catalogue is loaded).
    zrMapManager* Enter(const char* scene, bool bViewer, int16_t iWeather, int16_t map = 0, int16_t way = 0) {
        if (!H().boot(scene)) {
            ADD_FAILURE() << scene << " does not build";
            return nullptr;
        }
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 5;
        r->RaceInfo->iSignMax = 12;
        r->RaceInfo->bClServer = false;  // a server race
        r->RaceInfo->iWeather = iWeather;
        r->RaceInfo->iMapNo = map;
        r->RaceInfo->iWayNo = way;
        auto* race = OM->Get_RaceManager();
        race->Set_RaceData(r);
        race->Set_Viewer(bViewer);
        race->Set_RaceLoc(0);
        OM->Set_Mode(3);
        race->Create_Map();
        return race->Get_MapManager();
    }
    bool Active(const char* name) {
        auto n = zrObjectManager::Find<plat::Node>(name);
        return n && n->activeSelf();
    }
};

TEST_F(RaceScene, EveryRaceFormBindsAndOpensInBothCourses) {
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        for (bool bViewer : {false, true}) {
            SCOPED_TRACE(std::string(scene) + (bViewer ? " spectator" : " rider"));
            zrMapManager* m = Enter(scene, bViewer, 0);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->Get_ModelSetCount(), 12u);
            EXPECT_EQ(m->Get_FormList().size(), bViewer ? 5u : 9u);
            // The intro has ended: the start forms of a server race are open (a
            // spectator's: the viewer and the wait form).
            H().advance(250);
            std::set<int32_t> open;
            for (auto* f : m->Get_FormList())
                if (f->Get_Active()) open.insert(f->Get_FormID());
            const std::set<int32_t> expected =
                bViewer ? std::set<int32_t>{30000, 30600} : std::set<int32_t>{30100, 30500, 30600};
            EXPECT_EQ(open, expected);
            for (auto* f : m->Get_FormList()) {
                const int32_t id = f->Get_FormID();
                ASSERT_NE(f->Get_FormPanel(), nullptr) << "IT_" << id << " not bound";
                m->Display(id, false);
                H().advance(250);
                EXPECT_FALSE(f->Get_Active()) << id << " did not close";
                m->Display(id, true);
                H().advance(250);
                EXPECT_TRUE(f->Get_Active()) << id << " did not open";
            }
            OM->Set_Mode(2);
            OM->Get_RaceManager()->Release();
        }
    }
}

// The start game, the control buttons and the arrows find every widget, clip
// and tween they use in both courses (the audit fails on any miss): the game
// from its beginning through a tap to the go signal, the last-stretch swap of
// the button sets, and both arrows.
TEST_F(RaceScene, RaceControlsFindTheirWidgetsInBothCourses) {
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        SCOPED_TRACE(scene);
        zrMapManager* m = Enter(scene, false, 0);
        ASSERT_NE(m, nullptr);
        H().advance(250);
        auto* race = OM->Get_RaceManager();
        auto* start = dynamic_cast<zrFormRaceStart*>(m->Get_Form(Common::ZR_FORM_RACE_START));
        auto* buttons = dynamic_cast<zrFormRaceButton*>(m->Get_Form(Common::ZR_FORM_RACE_BUTTON));
        ASSERT_TRUE(start && buttons);
        // No entry component here: the race forms' fixed steps are run by hand.
        auto steps = [&](int n) {
            for (int k = 0; k < n; ++k) {
                H().advance(20);
                m->Fixed_Update();
            }
        };
        race->On_Action(Common::ZRA_RF_RACE_READY, 0, nullptr);
        steps(10);
        bool bSound = false;
        EXPECT_TRUE(start->On_ButtonClick(nullptr, 30201, bSound));
        EXPECT_NE(start->Get_Grade(), 0);
        steps(150);
        EXPECT_TRUE(start->Get_Go());
        EXPECT_TRUE(buttons->Get_Active());
        EXPECT_TRUE(Active("WI_30101"));
        buttons->Display_Hit(true);
        H().advance(300);
        EXPECT_EQ(zrObjectManager::Find<plat::Node>("WI_30401")->localScale().x, 0.0f);
        EXPECT_EQ(zrObjectManager::Find<plat::Node>("WI_30402")->localScale().x, 1.0f);
        auto clips = zrObjectManager::Find<plat::Node>("PN_30420");
        ASSERT_TRUE(clips);
        auto* player = clips->getComponent<plat::UiClipPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->findClip("whip_effect_reset"), nullptr);
        EXPECT_NE(player->findClip("whip_effect"), nullptr);
        m->Display(Common::ZR_FORM_RACE_ARROW, true);
        race->On_Action(Common::ZRA_RF_ARROW_FORWARD, 0, nullptr);
        EXPECT_TRUE(Active("WI_31101"));
        race->On_Action(Common::ZRA_RF_ARROW_DOWNWARD, 0, nullptr);
        EXPECT_TRUE(Active("WI_31102"));
        EXPECT_FALSE(Active("WI_31101"));
        OM->Set_Mode(2);
        race->Release();
    }
}

// The wait, result and spectator forms find every widget they use in both
// courses (the audit fails on any miss): the spectator display through its
// strip, rank and clock steps and its viewpoints, the spectator start, a full
// result table and the rider's wait with its tip.
TEST_F(RaceScene, WaitResultAndSpectatorFormsFindTheirWidgetsInBothCourses) {
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        for (bool bViewer : {true, false}) {
            SCOPED_TRACE(std::string(scene) + (bViewer ? " spectator" : " rider"));
            zrMapManager* m = Enter(scene, bViewer, 0);
            ASSERT_NE(m, nullptr);
            H().advance(250);
            auto* race = OM->Get_RaceManager();
            race->Get_ControlManager()->Start(0);
            if (bViewer) {
                for (int k = 0; k < 45; ++k) m->Get_Form(Common::ZR_FORM_RACE_VIEWER)->Fixed_Update();
                bool bSound = false;
                for (int k = 0; k < 3; ++k) EXPECT_TRUE(race->On_ButtonClick(nullptr, 30002, bSound));
                race->On_Action(Common::ZRA_RF_RACE_READY, 0, nullptr);
            } else {
                m->Display(Common::ZR_FORM_RACE_WAIT, true);
            }
            zrRaceData* d = race->Get_RaceData();
            for (int i = 0; i < zrRaceData::MAX; ++i) {
                d->ResLoc[size_t(i)] = int16_t(11 - i);
                d->ResTime[size_t(i)] = 60000 + 100 * i;
            }
            m->Display(Common::ZR_FORM_RACE_RESULT, true);
            H().advance(250);
            auto* result = dynamic_cast<zrFormRaceResult*>(m->Get_Form(Common::ZR_FORM_RACE_RESULT));
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->Get_Rows().size(), 12u);
            OM->Set_Mode(2);
            race->Release();
        }
    }
}

TEST_F(RaceScene, RiderCamerasRunThroughTheCourse) {
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        SCOPED_TRACE(scene);
        zrMapManager* m = Enter(scene, false, 0);
        ASSERT_NE(m, nullptr);
        zrCameraManager* cm = OM->Get_RaceManager()->Get_CameraManager();
        H().advance(250);  // the intro has ended: the chase follows the player's runner
        ASSERT_TRUE(cm->Get_Camera()->_Camera);
        EXPECT_EQ(cm->Get_Camera()->_Target.get(), m->Get_ModelSet(0)->Get_Owner().get());
        cm->Play_End();
        auto p6 = zrObjectManager::FindEx("Camera Path6", m->Get_ModelSet(0)->Get_Owner());
        ASSERT_TRUE(p6);
        auto* a = p6->getComponent<plat::CameraPathAnimator>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isPlaying());
    }
}

TEST_F(RaceScene, EachCourseSceneHasItsSkyboxMaterial) {
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        ASSERT_TRUE(H().boot(scene)) << scene;
        const plat::Material* sky = plat::skybox(H().engine());
        ASSERT_NE(sky, nullptr) << scene;
        EXPECT_EQ(sky->name(), "Skyboxes/Sunny1 Skybox") << scene;
        ASSERT_NE(sky->mainTexture(), nullptr) << scene;
        EXPECT_GT(sky->mainTexture()->width(), 0) << scene;
    }
}

TEST_F(RaceScene, WeatherSetsTheSkyAndTheRain) {
    for (int16_t w : {0, 1, 2}) {
        ASSERT_NE(Enter("ShaTinCourse", false, w), nullptr);
        const plat::Material* sky = plat::skybox(H().engine());
        ASSERT_NE(sky, nullptr) << w;
        EXPECT_EQ(sky->name(), w == 0 ? "Skyboxes/Sunny1 Skybox" : "Skyboxes/Rainy1 Skybox") << w;
        EXPECT_NE(sky->mainTexture(), nullptr) << w;
        EXPECT_EQ(Active("flare"), w == 0) << w;
        EXPECT_EQ(Active("Rain1"), w != 0) << w;
        EXPECT_EQ(Active("Rain2"), w != 0) << w;
        OM->Set_Mode(2);
        OM->Get_RaceManager()->Release();
    }
}

// Every layout of the catalogue finds its view path in its course scene; with
// the layout's start offset a distance along it is the race distance, so the
// start and the finish lie on it.
TEST_F(RaceScene, EveryLayoutHasItsViewPathAlongTheCourse) {
    std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
    zrPathList list;
    ASSERT_TRUE(
        list.Load_Text(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>())));
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        ASSERT_TRUE(H().boot(scene)) << scene;
        for (const auto& info : list.Get_List()) {
            if ((info->iMapNo >= 1 && info->iMapNo <= 3) != (std::string(scene) == "ShaTinCourse")) continue;
            SCOPED_TRACE(std::string(scene) + " " + info->stViewName);
            const zrPathDefinition* path = zrRaceDummy::_Find_PathDefinition(info->stViewName);
            ASSERT_NE(path, nullptr);
            plat::Node carrier;
            zrPathMove move;
            ASSERT_TRUE(move.Create(info->fViewSt, path, &carrier));
            // The strip: 42.5 m before the start, the race, 97.5 m past the finish.
            const float strip = 40.0f + float(info->iTotalDistance) + 100.0f;
            EXPECT_GE(move.Total(), strip);
            EXPECT_LT(move.Total(), strip + 25);
            const plat::Vec3 start = move.Get_Position(0.001f);
            EXPECT_NEAR(start.x, info->StartPos[0], 0.5f);
            EXPECT_NEAR(start.z, info->StartPos[1], 1.01f);  // slot 0 runs 1 m off the inner rail
            const plat::Vec3 fin = move.Get_Position(float(info->iTotalDistance));
            EXPECT_NEAR(fin.x, info->FinishPos[0], 0.5f);
            EXPECT_NEAR(fin.z, 0.0f, 0.5f);
        }
    }
}

// A spectator of a server race on map 1 way 5: the runners glide along the
// strip 1 m off its inner rail from position packets (the fastest, slot 0, leads), the
// dummy runs on its view path at their pace and stays with the leader; a packet
// far ahead snaps the field and puts the dummy on the leader's distance.
TEST_F(RaceScene, SpectatorDummyFollowsTheLeaderAndRejoinsItAfterASnap) {
    std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
    const auto rows = zrcontent::Json::parse(
        std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
    auto* race = OM->Get_RaceManager();
    ASSERT_TRUE(race->Load_PathInfo());
    ASSERT_NE(Enter("ShaTinCourse", true, 0, 1, 5), nullptr);
    zrControlManager* c = race->Get_ControlManager();
    ASSERT_NE(c, nullptr);
    zrAiManager* ai = c->Get_AiManager();
    zrAiFlock* flock = ai->Get_AiFlock();
    zrRaceDummy* d = ai->Get_RaceDummy();
    ASSERT_TRUE(flock && d && d->Get_Object() && d->_PathMove);
    plat::Node* dummy = d->Get_Object();
    auto on_path = [&] {
        const plat::Vec3 want = d->_PathMove->Get_Position(d->_fDist);
        return std::hypot(dummy->position().x - want.x, dummy->position().z - want.z);
    };
    auto apart = [&] {  // from the leader, in the course plane
        const zrAiBoid* l = flock->Get_R1Boid();
        return std::hypot(dummy->position().x - l->Get_PosX(), dummy->position().z - l->Get_PosY());
    };

    zrtools::RaceTimelineOptions o;
    o.runners = 12;
    // The runners' line: 1 m off the inner rail (where the gate's slot 0 stands
    // and a flock's leaders run), from the start sector on, in race distances.
    const zrMapSector& strip = ai->Get_MapSector();
    const zrPathInfo* info = d->Get_PathInfo();
    const int s0 = strip.Get_SectorID(info->StartPos[0], info->StartPos[1]);
    ASSERT_GE(s0, 0);
    for (uint32_t i = uint32_t(s0); i < strip.Get_NumSector(); ++i) {
        const float* p = strip.Get_Point(i);  // rear outer corner p[4], p[5]; rear inner p[6], p[7]
        const float w = std::hypot(p[4] - p[6], p[5] - p[7]);
        o.path.push_back({p[6] + (p[4] - p[6]) / w, p[7] + (p[5] - p[7]) / w});
        o.pathDistances.push_back(strip.Get_Sector(i)->Get_Distance() -
                                  strip.Get_Sector(uint32_t(s0))->Get_Distance());
    }
    uint16_t count = 0;
    auto send = [&](int64_t steps) {
        const std::string p = zrtools::RaceTimeline::runnerPayload(o, steps);
        c->On_RecvMsg(1012, 5, 0, count++, reinterpret_cast<const uint8_t*>(p.data()), uint16_t(p.size()));
    };
    race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    // One fixed step of the race a frame (this object manager is not the engine's).
    H().setFrameMicros(20000);
    auto step = [&] {
        H().frame();
        race->Fixed_Update();
    };
    const float start = d->_fDist;
    // 1,800 steps (36 s, 900 m of the 1,200): the straight, the bend, the back
    // straight and the far bend, the dummy within a few metres of the leader.
    float worst = 0;
    int64_t steps = 0;
    for (int k = 1; k <= 150; ++k) {
        send(steps + zrtools::RaceTimeline::kStepsPerPacket);
        for (int s = 0; s < zrtools::RaceTimeline::kStepsPerPacket; ++s) {
            step();
            ++steps;
            ASSERT_LT(on_path(), 1e-3) << "step " << steps;
        }
        worst = std::max(worst, apart());
    }
    EXPECT_GT(d->_fDist - start, 800);
    EXPECT_LT(worst, 4) << "the dummy strays from the leader";
    // 100 m ahead at once: the field snaps, the dummy is put on the leader.
    steps += 200;
    send(steps);
    EXPECT_EQ(d->_fDist, flock->Get_R1Boid()->Get_Distance());
    EXPECT_LT(on_path(), 1e-3);
    EXPECT_LT(apart(), 2);
    // And runs on from there at the field's pace (0.5 m a step).
    const float rejoined = d->_fDist;
    for (int k = 0; k < 5; ++k) {
        send(steps + zrtools::RaceTimeline::kStepsPerPacket);
        for (int s = 0; s < zrtools::RaceTimeline::kStepsPerPacket; ++s) step(), ++steps;
    }
    EXPECT_NEAR(d->_fDist - rejoined, 30, 1.5f);
    EXPECT_LT(on_path(), 1e-3);
    EXPECT_LT(apart(), 2);
    OM->Set_Mode(2);
    race->Release();
}

}  // namespace

namespace {

// The race atlases of both courses picture every layout of the catalogue
// ("path{map}_{way}") and hold the result badges and bars.
TEST_F(RaceScene, RaceFormAtlasPicturesEveryLayout) {
    std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
    zrPathList list;
    ASSERT_TRUE(
        list.Load_Text(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>())));
    for (const char* scene : {"ShaTinCourse", "NakayamaCourse"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(H().boot(scene));
        auto atlas = [](const char* name) {
            auto n = zrObjectManager::Find<plat::Node>(name);
            return n ? n->getComponent<plat::UiAtlas>() : nullptr;
        };
        auto* paths = atlas("race_path_atlas");
        auto* a = atlas("race_form_atlas");
        ASSERT_TRUE(paths && a);
        for (const auto& info : list.Get_List())
            EXPECT_TRUE(
                paths->Has("path" + std::to_string(info->iMapNo) + "_" + std::to_string(info->iWayNo)));
        for (int k = 1; k <= 12; ++k) EXPECT_TRUE(a->Has("num_" + std::to_string(k)));
        EXPECT_TRUE(a->Has("race_result_bar_select"));
    }
}

}  // namespace
