// Scene loading: map number to course scene, the order of a load's steps,
// the progress cap on the way to a course, the tutorial branch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SoundSceneFixture.h"
#include "core/CommonConst.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrCBManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrSoundManager.h"

namespace {

class SceneLoaderTest : public SoundSceneFixture {
protected:
    void SetUp() override {
        SoundSceneFixture::SetUp();
        sl = om->Get_SceneLoader();
        // Collects the loader's own steps and the hook calls in one list, so their order relative
        // to each other can be compared. At an arrival it also notes how many slider values had
        // been set by then.
        sl->StepHook = [this](const std::string& s) {
            steps.push_back(s);
            if (s == "course arrived" || s == "interface arrived") arrivedAt = sliders.size();
        };
        // The scene name is added to the step because the form is bound again in each scene: a
        // course load binds it three times.
        sl->Hooks.LoadingReLoad = [this] {
            steps.push_back("form bound in " + h.engine().sceneName());
            return true;
        };
        sl->Hooks.LoadingSlider = [this](float f) { sliders.push_back(f); };
        sl->Hooks.CreateMap = [this] {
            // The mode is part of the text so that a map created before the switch to mode 3 would
            // show up as a different step.
            steps.push_back("create map in mode " + std::to_string(om->Get_Mode()));
        };
        sl->Hooks.OpenInterface = [this] { steps.push_back("open 200 300 1600"); };
        sl->Hooks.ReleaseRace = [this] { steps.push_back("release race"); };
        sl->Hooks.LoadLuckyDraw = [this] { steps.push_back("load lucky draw"); };
        sl->Create();
        om->Set_Mode(2);
    }
    bool Has(const std::string& s) const { return std::find(steps.begin(), steps.end(), s) != steps.end(); }
    // Gives steps.size() for a step that did not happen. A range that starts there is empty, so
    // callers wait for their last step before they use positions.
    size_t At(const std::string& s) const { return std::find(steps.begin(), steps.end(), s) - steps.begin(); }

    zrSceneLoader* sl = nullptr;
    std::vector<std::string> steps;
    std::vector<float> sliders;
    size_t arrivedAt = 0;  // slider values set up to the arrival step
};

// Maps 1 to 3 share one course, and other numbers fall back to the second one, including zero,
// negative and unknown values.
TEST(SceneLoaderMap, MapNumberPicksTheCourse) {
    struct Case {
        int map;
        const char* scene;
    } cases[] = {{1, "ShaTinCourse"},   {2, "ShaTinCourse"},    {3, "ShaTinCourse"},   {0, "NakayamaCourse"},
                 {4, "NakayamaCourse"}, {99, "NakayamaCourse"}, {-1, "NakayamaCourse"}};
    for (const auto& c : cases) EXPECT_STREQ(zrSceneLoader::Get_CourseScene(c.map), c.scene) << c.map;
}

TEST_F(SceneLoaderTest, CourseLoadStepsInOrder) {
    int dropped = 0;
    // This callback and the wait box below are left over from before the load. The loader must
    // drop both at its start, so neither reaches into the new scene.
    om->Get_CBManager()->Add_CallBack(50, [&] { ++dropped; });
    om->Get_MessageManager()->Show_Wait(1);
    sl->Load_Course(2);
    EXPECT_TRUE(sl->Is_Loading());
    // Mode 99 stands for the whole load and is replaced by 3 once the course has arrived.
    EXPECT_EQ(om->Get_Mode(), 99);
    EXPECT_FALSE(om->Get_MessageManager()->Is_Message());
    ASSERT_TRUE(h.runUntil([&] { return !sl->Is_Loading(); }, 200));
    EXPECT_EQ(h.engine().sceneName(), "ShaTinCourse");
    EXPECT_EQ(dropped, 0);
    // The form is bound before the first scene change, when the scene name is still empty, and
    // again after each arrival. Mode 3 comes before the managers are reloaded, and both come
    // before the music and the map.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "callbacks cleared", "wait closed", "mode 99", "caches released", "form bound in ",
                         "loading form", "scene Loading", "form bound in Loading", "Loading arrived",
                         "scene ShaTinCourse", "form bound in ShaTinCourse", "course arrived", "mode 3",
                         "managers reloaded", "music 4", "create map in mode 3", "race map"}));
    EXPECT_EQ(h.engine().app().sleepTimeout, plat::Application::kNeverSleep);
}

TEST_F(SceneLoaderTest, TheCourseWaitsThreeHundredMillisecondsAfterTheLoadingScene) {
    sl->Load_Course(7);
    ASSERT_TRUE(h.runUntil([&] { return Has("Loading arrived"); }, 100));
    // Timing starts at the arrival of the Loading scene, not at the call to Load_Course, so the
    // time spent loading that scene is not counted. Map 7 is outside 1 to 3 and leads to the
    // fallback course.
    int64_t t0 = h.engine().timeMicros();
    ASSERT_TRUE(h.runUntil([&] { return Has("scene NakayamaCourse"); }, 100));
    int64_t waited = (h.engine().timeMicros() - t0) / 1000;
    EXPECT_GE(waited, 299);  // tick readings are whole milliseconds
    EXPECT_LT(waited, 400);
    ASSERT_TRUE(h.runUntil([&] { return !sl->Is_Loading(); }, 100));
    EXPECT_EQ(h.engine().sceneName(), "NakayamaCourse");
}

TEST_F(SceneLoaderTest, CourseProgressStaysAtMostPointNineUntilTheSceneArrives) {
    h.setFrameMicros(5000);  // many frames: the animation meets the cap
    sl->Load_Course(1);
    ASSERT_TRUE(h.runUntil([&] { return !sl->Is_Loading(); }, 400));
    // Makes sure that there are enough values to judge the animation, and keeps the subtraction
    // below from wrapping round at zero.
    ASSERT_GT(arrivedAt, 30u);
    // With arrivedAt at 40, for example, values 0 to 38 must stay within the cap and value 39 must
    // be the full 1.
    size_t last = arrivedAt - 1;  // the value set as the course arrived
    for (size_t i = 0; i < last; ++i) EXPECT_LE(sliders[i], 0.9f) << i;
    // The cap must also be reached: without this check a bar that stopped at 0.5 would pass.
    EXPECT_FLOAT_EQ(*std::max_element(sliders.begin(), sliders.begin() + long(last)), 0.9f);
    EXPECT_FLOAT_EQ(sliders[last], 1.0f);
    h.frame(5);
    EXPECT_FLOAT_EQ(sliders.back(), 1.0f);  // frozen once done
}

TEST_F(SceneLoaderTest, InterfaceLoadAfterCreationSkipsTheLoadingScene) {
    h.engine().app().sleepTimeout = 120;
    // Create remembers the sleep timeout it finds, here 120. The value is then changed, so the
    // check after Load_Interface proves that the remembered one is put back.
    sl->Create();
    h.engine().app().sleepTimeout = -1;
    // Marks the first load, which adds the step "wait 19". The load must clear the mark again.
    om->Set_First(true);
    sl->Load_Interface(false);
    EXPECT_EQ(h.engine().app().sleepTimeout, 120);
    ASSERT_TRUE(h.runUntil([&] { return Has("race released"); }, 200));
    EXPECT_FALSE(Has("scene Loading"));
    EXPECT_FALSE(sl->Is_Loading());
    EXPECT_EQ(om->Get_Mode(), 2);
    EXPECT_FALSE(om->Get_First());
    // No tutorial table: the finished-tutorial branch (wait 19 on the first
    // load, the lucky-draw panels).
    std::vector<std::string> tail(steps.begin() + long(At("interface arrived")), steps.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"interface arrived", "mode 2", "equipment", "managers reloaded",
                                              "music 1", "open 200 300 1600", "interface forms", "wait 19",
                                              "load lucky draw", "release race", "race released"}));
    // The equipment file does not exist in this test. The failure is logged and the remaining
    // steps still run.
    EXPECT_TRUE(Logged("Load asset error " + Common::Get_DocumentPath("AssetBundles/Android/equipment.tpl")));
}

// A tutorial row with a panel schedules the tutorial, a row of zeros does nothing, and an empty
// table counts as finished. The lucky draw is loaded in the finished case alone, and not when
// Resize reports true.
TEST_F(SceneLoaderTest, InterfaceLoadFromARaceShowsTheLoadingSceneAndTheTutorialBranches) {
    struct Case {
        const char* name;
        const char* table;  // tutorial rows
        bool resize;
        std::vector<std::string> want;  // steps between "interface forms" and "release race"
    } cases[] = {
        {"step with a panel", R"([{"state":1,"panel":3}])", false, {"tutorial scheduled"}},
        {"all-zero row", R"([{"state":1,"bg":0,"panel":0,"tu":0,"a":0}])", false, {}},
        {"finished, low memory", "[]", true, {}},
        {"finished", "[]", false, {"load lucky draw"}},
    };
    for (const auto& c : cases) {
        // Steps of the previous case would satisfy the wait for "race released" at once, so the
        // list has to be emptied first.
        steps.clear();
        om->Get_TutorialManager()->Set_Table(nlohmann::json::parse(c.table));
        sl->Hooks.Resize = [&] { return c.resize; };
        sl->Load_Interface(true);
        ASSERT_TRUE(h.runUntil([&] { return Has("race released"); }, 200)) << c.name;
        EXPECT_TRUE(Has("scene Loading")) << c.name;
        // Starts one past "interface forms" and stops before "release race", so the slice holds
        // just the steps that the tutorial branch adds.
        size_t a = At("interface forms") + 1, b = At("release race");
        EXPECT_EQ(std::vector<std::string>(steps.begin() + long(a), steps.begin() + long(b)), c.want)
            << c.name;
    }
}

TEST_F(SceneLoaderTest, CourseLoadStartsTheRaceMusicFromTheCourseScene) {
    om->Get_SoundManager()->Set_Profile(nullptr);
    plat::AudioSource::clearLog();
    sl->Load_Course(3);
    ASSERT_TRUE(h.runUntil([&] { return Has("music 4"); }, 200));
    // The current music is counted from zero while steps and node names count from one: index 3
    // belongs to "music 4" and MU_00004.
    EXPECT_EQ(om->Get_SoundManager()->Get_CurrentMusic(), 3);
    auto* mu = h.engine().find<plat::AudioSource>("MU_00004");
    ASSERT_NE(mu, nullptr);
    EXPECT_TRUE(mu->isPlaying());
}

TEST_F(SceneLoaderTest, InterfaceLoadReplacesTheEquipmentBundleAndKeepsAtlasEight) {
    // Documents of this test only.
    std::string docs = h.tempDir() + "/files";
    // Must come before the path below is built from it. The setting is shared by the whole
    // program, so the test clears it again at its end.
    Common::Set_PersistentDataPath(docs);
    std::string path = Common::Get_DocumentPath("AssetBundles/Android/equipment.tpl");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "node equipment\n  node EQ_Item\n";
    // Atlases that outlive scene loads, and a UI root under a kept parent.
    for (int n = 0; n <= 11; ++n) {
        auto* a = h.engine().createNode("eq-" + std::to_string(n) + "000_atlas");
        // Persistent nodes are not removed by a scene change, so an atlas that is gone afterwards
        // was removed by the loader itself. Of the names eq-0000_atlas to eq-11000_atlas,
        // eq-8000_atlas alone may remain.
        a->setPersistent(true);
        a->addComponent<plat::UiAtlas>();
    }
    auto* top = h.engine().createNode("Top");
    // Keeps the UI root alive across the load, so the loader can find it and place the equipment
    // next to it.
    top->setPersistent(true);
    h.engine().createNode("UI Root", top);

    sl->Load_Interface(false);
    ASSERT_TRUE(h.runUntil([&] { return Has("race released"); }, 200));
    for (int n = 0; n <= 11; ++n)
        EXPECT_EQ(h.engine().find<plat::UiAtlas>("eq-" + std::to_string(n) + "000_atlas") != nullptr, n == 8)
            << n;
    EXPECT_FALSE(Logged("Load asset error " + path));
    // One instance of the template beside the UI root.
    int made = 0;
    // Looks for EQ_Item inside each child of Top. A total of 1 means that the template was placed
    // there, and placed once.
    for (size_t i = 0; i < top->childCount(); ++i) made += top->child(i)->findChild("EQ_Item") != nullptr;
    EXPECT_EQ(made, 1);
    Common::Set_PersistentDataPath("");
}

}  // namespace
