// Both course scenes hold what the race scene looks up: every race form of
// either role binds its panel and opens and closes, the runner template gives
// twelve runners, the scene names its skybox material, and the weather
// switches the skybox and the rain objects; the rider's intro hands over to the
// chase camera and the finish path plays under the player's runner.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/Common.h"
#include "platform/engine/CameraPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/media/MaterialAsset.h"
#include "platform/ui/UiAnimation.h"
#include "race/zrCameraManager.h"
#include "race/zrFormRaceButton.h"
#include "race/zrFormRaceStart.h"
#include "race/zrMapManager.h"
#include "race/zrModelSet.h"
#include "race/zrPathList.h"
#include "race/zrPathMove.h"
#include "race/zrRaceDummy.h"
#include "race/zrRaceManager.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrIFormBase.h"

namespace {

using zr::test::FormFixture;

class RaceScene : public FormFixture {
protected:
    RaceScene() { zrPathDefinition::Register_Kind(); }  // the view paths
    // Loads the course scene and builds a race of 12 runners in it.
    zrMapManager* Enter(const char* scene, bool bViewer, int16_t iWeather) {
        if (!H().boot(scene)) {
            ADD_FAILURE() << scene << " does not build";
            return nullptr;
        }
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 5;
        r->RaceInfo->iSignMax = 12;
        r->RaceInfo->bClServer = false;  // a server race
        r->RaceInfo->iWeather = iWeather;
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

// Every layout of the catalogue finds its view path in its course scene; a
// distance along it is the course distance, so the finish lies on it.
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
            // The strip: 40 m before the start, the race, 100 m past the finish.
            const float strip = 40.0f + float(info->iTotalDistance) + 100.0f;
            EXPECT_GE(move.Total(), strip);
            EXPECT_LT(move.Total(), strip + 25);
            const plat::Vec3 fin = move.Get_Position(40.0f + float(info->iTotalDistance));
            EXPECT_NEAR(fin.x, info->FinishPos[0], 0.5f);
            EXPECT_NEAR(fin.z, 0.0f, 0.5f);
        }
    }
}

}  // namespace
