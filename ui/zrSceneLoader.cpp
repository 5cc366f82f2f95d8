/*
 * Replaces the running scene and puts the managers back to work around it. Load_Course and
 * Load_Interface share _Begin, then start a routine; course loads, and interface loads after a
 * race, pass through the Loading scene first, whose routine queues the next one on the callback
 * list. Once the target scene has arrived, the mode is set, managers are reloaded, music starts
 * and the hooks open forms or the race map. _bEnd, _bForm and _fProgress tie the routines to
 * Update, which moves the loading slider meanwhile.
 */
#include "ui/zrSceneLoader.h"

#include <exception>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrCacheManager.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneFile.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"
#include "ui/zrUiChar.h"
#include "ui/zrUiEvent.h"
#include "ui/zrUiRace.h"
#include "ui/zrUiTutorial.h"

namespace {
// The object manager's, which logs its time while debug logging is on.
void Unload_Assets() {
    if (auto* om = zrObjectManager::Get_Current())
        om->Unload_Assets();
    else if (auto* e = plat::Engine::current())
        e->resources().unloadUnused();
}
}  // namespace

bool zrSceneLoader::Build_Into(plat::Engine* engine, const char* stName, const char* stMarker,
                               const char* stWhat) {
    if (!engine) return false;
    // The marker panel makes repeated calls harmless: once it exists the scene is not built a
    // second time.
    if (engine->find<plat::UiPanel>(stMarker)) return true;
    plat::SceneDoc doc;
    plat::SceneError err;
    std::vector<plat::Node*> built;
    const std::string path = engine->assetsRoot() + "/scenes/" + stName + ".scene";
    // Building is tried only after the file was read, so err holds the reason of whichever step
    // failed.
    if (!plat::loadSceneFile(path, doc, err) || !plat::buildScene(*engine, doc, nullptr, false, built, err)) {
        zrObjectManager::Error_Log(std::string(stWhat) + " not built: " + err.text());
        return false;
    }
    return true;
}

const char* zrSceneLoader::Get_CourseScene(int32_t iMapNo) {
    return iMapNo >= 1 && iMapNo <= 3 ? "ShaTinCourse" : "NakayamaCourse";
}

void zrSceneLoader::Create() {
    // Remembered because a course switches sleeping off; Load_Interface puts this value back.
    if (auto* e = plat::Engine::current()) _iSleep = e->app().sleepTimeout;
    // Unset services go to their owners in the object manager's list.
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    auto* gui = om->Get_GUIManager();
    // Each default fills only an empty hook, so one assigned before Create is kept.
    if (gui && !Hooks.LoadingReLoad)
        Hooks.LoadingReLoad = [gui] {
            // Looked up on every call instead of being captured. The result becomes _bForm in
            // _Begin, and a false one keeps the slider silent for the whole load.
            auto* f = gui->Get_Form(Common::ZR_FORM_LOADING);
            if (f) f->ReLoad();
            return f != nullptr;
        };
    if (gui && !Hooks.LoadingSlider)
        Hooks.LoadingSlider = [gui](float v) {
            if (auto* f = gui->Get_Form(Common::ZR_FORM_LOADING)) f->Set_Slider(Common::ZR_FORM_LOADING, v);
        };
    if (gui && !Hooks.OpenInterface)
        Hooks.OpenInterface = [gui] {
            gui->Display(Common::ZR_FORM_MENU, true);
            gui->Display(Common::ZR_FORM_MAIN_TOP, true);
            gui->Display(Common::ZR_FORM_MAIN_MAP, true);
            gui->Add_CloseList(Common::ZR_FORM_MAIN_MAP);
        };
    if (gui && !Hooks.LoadLuckyDraw) Hooks.LoadLuckyDraw = [] { zrFormSteps::Load_LuckyDraw(); };
    if (!Hooks.Resize)
        Hooks.Resize = [] {
            const zrProfile* p = zrFormSteps::Profile();
            return p && p->Get_Resize();
        };
    if (auto* race = zrReach::Face<zrUiRace>()) {
        // The raw pointer is captured, so the race object has to outlive these hooks.
        if (!Hooks.CreateMap) Hooks.CreateMap = [race] { race->Create_Map(); };
        if (!Hooks.ReleaseRace) Hooks.ReleaseRace = [race] { race->Release(); };
    }
}

void zrSceneLoader::_Step(const char* step) {
    if (StepHook) StepHook(step);
}

void zrSceneLoader::_Slider(float f) {
    if (_bForm && Hooks.LoadingSlider) Hooks.LoadingSlider(f);
}

void zrSceneLoader::_Start(plat::Routine r) {
    // No owner: the routine must outlive the scene it replaces.
    if (auto* e = plat::Engine::current()) e->startRoutine(std::move(r));
}

// Runs before the routine starts, and the order matters: clearing the callback list drops what
// earlier scenes queued, including the continuation of an earlier load, while the continuation of
// this load is added later and survives. Mode 99 then holds until the target scene sets its own.
void zrSceneLoader::_Begin(bool bCourse) {
    _bEnd = false;
    _bLoading = true;
    _fProgress = 0;
    _bCourse = bCourse;
    auto* om = zrObjectManager::Get_Current();
    if (bCourse) _UnLoad_Assert();
    if (om && om->Get_CBManager()) om->Get_CBManager()->Clear();
    _Step("callbacks cleared");
    if (om && om->Get_MessageManager()) om->Get_MessageManager()->Close_Wait();
    _Step("wait closed");
    if (om) om->Set_Mode(99);
    _Step("mode 99");
    if (om && om->Get_CacheManager()) om->Get_CacheManager()->Realse_Texture(true);
    _Step("caches released");
    _bForm = Hooks.LoadingReLoad && Hooks.LoadingReLoad();
    _Slider(_fProgress);
    _Step("loading form");
}

void zrSceneLoader::Load_Course(int32_t iMapNo) {
    // Stored first, because _Load_Course reads it only after the Loading scene has come and gone.
    _iMapNo = iMapNo;
    _Begin(true);
    _Start(_Load_Loading(true));
}

void zrSceneLoader::Load_Interface(bool bRace) {
    if (auto* e = plat::Engine::current()) e->app().sleepTimeout = _iSleep;
    _Begin(false);
    // Only the way back from a race takes the detour through the Loading scene; otherwise the
    // interface is loaded directly.
    _Start(bRace ? _Load_Loading(false) : _Load_Interface());
}

plat::Routine zrSceneLoader::_Load_Loading(bool bCourse) {
    _UnLoad_Assert();
    auto* e = plat::Engine::current();
    if (!e) co_return;
    auto op = e->loadScene(SCENE_LOADING);
    _Step("scene Loading");
    co_await op;
    if (_bForm) {
        // The scene has changed since _Begin, so the form binds its panel again before the slider
        // is set.
        if (Hooks.LoadingReLoad) Hooks.LoadingReLoad();
        _Slider(0.1f);
    }
    Unload_Assets();
    _Step("Loading arrived");
    if (auto* om = zrObjectManager::Get_Current(); om && om->Get_CBManager()) {
        // Queued after _Begin cleared the list, so it is not lost. The lambda holds this, so the
        // loader must still exist when it runs.
        if (bCourse)
            om->Get_CBManager()->Add_CallBack(300, [this] { _Load_CBCourse(); });
        else
            om->Get_CBManager()->Add_CallBack(300, [this] { _Load_CBInterface(); });
    } else {
        // Without the callback list the continuation runs at once.
        bCourse ? _Load_CBCourse() : _Load_CBInterface();
    }
}

void zrSceneLoader::_Load_CBCourse() {
    _Start(_Load_Course());
}
void zrSceneLoader::_Load_CBInterface() {
    _Start(_Load_Interface());
}

plat::Routine zrSceneLoader::_Load_Course() {
    _UnLoad_Assert();
    auto* e = plat::Engine::current();
    if (!e) co_return;
    e->app().sleepTimeout = plat::Application::kNeverSleep;
    auto op = e->loadScene(Get_CourseScene(_iMapNo));
    _Step(_iMapNo >= 1 && _iMapNo <= 3 ? "scene ShaTinCourse" : "scene NakayamaCourse");
    co_await op;
    // Set before the slider goes to 1: Update stops once _bEnd is true and cannot pull the slider
    // back to its 0.9 cap.
    _bEnd = true;
    _bLoading = false;
    _fProgress = 1;
    if (_bForm) {
        if (Hooks.LoadingReLoad) Hooks.LoadingReLoad();
        _Slider(1);
    }
    _Step("course arrived");
    int64_t t0 = zrFormSteps::Tick_Count();
    Unload_Assets();
    auto* om = zrObjectManager::Get_Current();
    if (om) om->Set_Mode(3);
    _Step("mode 3");
    if (om) om->ReLoad();
    _Step("managers reloaded");
    // Follows the reload, since the sound manager finds its audio sources in its ReLoad and
    // refuses music until it has bound them.
    if (om && om->Get_SoundManager()) om->Get_SoundManager()->Play_Music(4, true);
    _Step("music 4");
    if (Hooks.CreateMap) Hooks.CreateMap();
    _Step("race map");
    if (om && om->Get_Debug())
        zrObjectManager::Log("Create ShaTinCourse model tick = " +
                             std::to_string(zrFormSteps::Tick_Count() - t0));
}

plat::Routine zrSceneLoader::_Load_Interface() {
    auto* e = plat::Engine::current();
    if (!e) co_return;
    auto op = e->loadScene(SCENE_INTERFACE);
    _Step("scene Interface");
    // Polled instead of awaited so that _fProgress follows the real load. Update adds 0.04 on top,
    // and rewriting the value each frame keeps those steps from piling up: at 0.5 the slider shows
    // about 0.54.
    while (!op->isDone()) {
        _fProgress = op->progress();
        co_await plat::NextFrame{};
    }
    _bEnd = true;
    _bLoading = false;
    _fProgress = 0.98f;
    _Slider(0.98f);
    _Step("interface arrived");
    Unload_Assets();
    auto* om = zrObjectManager::Get_Current();
    if (om) om->Set_Mode(2);
    _Step("mode 2");
    _Load_Assert();
    _Step("equipment");
    if (om) om->ReLoad();
    _Step("managers reloaded");
    if (om && om->Get_SoundManager()) om->Get_SoundManager()->Play_Music(1, true);
    _Step("music 1");
    if (Hooks.OpenInterface) Hooks.OpenInterface();
    _Step("interface forms");
    // Must precede Set_First(false), because the check reads that flag to decide on wait box 19.
    _Tutorial_Check();
    if (om) om->Set_First(false);
    if (Hooks.ReleaseRace) Hooks.ReleaseRace();
    _Step("race released");
}

// Picks what greets the player once the interface is open: the tutorial while its state is below
// the maximum, otherwise wait box 19 and the lucky draw, each under its own conditions.
void zrSceneLoader::_Tutorial_Check() {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    int32_t s = 0;
    if (auto* ch = zrReach::Face<zrUiChar>()) s = ch->Get_View().iTuState;
    auto* tu = zrReach::Face<zrUiTutorial>();
    int32_t max = tu ? tu->Get_MaxState() : 0;
    // tu is used unchecked inside: a null tu leaves max at 0, and a state of 0 or more is not
    // below that.
    if (s < max) {
        if (tu->Get_BGNo(s) || tu->Get_PanelNo(s) || tu->Get_MsgNo(s) || tu->Get_Action(s)) {
            if (auto* cb = om->Get_CBManager()) cb->Add_CallBack(100, [tu] { tu->Show_Tutorial(); });
            _Step("tutorial scheduled");
        }
        // An unfinished tutorial ends the check even when its state has nothing to show, so
        // neither the wait box nor the lucky draw appears.
        return;
    }
    // Box 19 waits for the event list, which the server may have sent already.
    auto* ev = zrReach::Face<zrUiEvent>();
    if (om->Get_First() && om->Get_MessageManager() && !(ev && ev->Get_ListIn())) {
        om->Get_MessageManager()->Show_Wait(19);
        _Step("wait 19");
    }
    // The lucky draw is left out when the profile's low-memory flag is set.
    if (!(Hooks.Resize && Hooks.Resize()) && Hooks.LoadLuckyDraw) {
        Hooks.LoadLuckyDraw();
    }
}

void zrSceneLoader::Update() {
    if (_bEnd || !_bForm) return;
    _fProgress += 0.04f;
    // A course load has no real progress to show, so the steps stop short of the end: 22 calls
    // reach 0.88, and the 23rd would give 0.92 but is held at 0.9 until the scene arrives.
    if (_bCourse && _fProgress > 0.9f) _fProgress = 0.9f;
    _Slider(_fProgress);
}

void zrSceneLoader::_UnLoad_Assert() {
    if (auto* a = _Asset.get()) a->unload();
    _Asset.reset();
}

void zrSceneLoader::_Load_Assert() {
    auto* e = plat::Engine::current();
    if (!e) return;
    // Removes the atlases of the previous equipment before the bundle is loaded again. n = 3 looks
    // for "eq-3000_atlas" and n = 11 for "eq-11000_atlas"; number 8 is left alone.
    for (int n = 0; n <= 11; ++n) {
        if (n == 8) continue;
        auto* atlas = e->find<plat::UiAtlas>("eq-" + std::to_string(n) + "000_atlas");
        // Destroying the node takes its other components along; an atlas without a node is
        // destroyed by itself.
        if (atlas) e->destroyImmediate(atlas->node() ? static_cast<plat::Object*>(atlas->node()) : atlas);
    }
    _UnLoad_Assert();
    Unload_Assets();
    std::string path =
        Common::Get_DocumentPath("AssetBundles/" + Common::Get_Platform() + "/equipment" + ".tpl");
    auto* bundle = e->resources().loadBundle(path);
    if (!bundle) {
        zrObjectManager::Error_Log("Load asset error " + path);
        return;
    }
    // Held so that _UnLoad_Assert can unload the bundle at the next load.
    _Asset = plat::Handle<plat::AssetBundle>(bundle);
    plat::Node* tpl = bundle->load("equipment");
    plat::Node* root = e->find<plat::Node>("UI Root");
    // The copy becomes a sibling of "UI Root", not its child.
    if (tpl && root) e->instantiate(*tpl, root->parent());
}
