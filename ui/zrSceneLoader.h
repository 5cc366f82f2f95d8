// Scene loading: the interface, loading and course scenes, with the steps
// around each load (mode 99, callbacks dropped, caches emptied, progress
// shown, managers re-bound, the scene's music).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/zrIManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace plat {
class AssetBundle;
class Engine;
}  // namespace plat

class zrSceneLoader : public zrIManager {
public:
    static constexpr const char* SCENE_INTERFACE = "Interface";
    static constexpr const char* SCENE_LOADING = "Loading";

    void Create() override;
    // Moves the shown progress on while a load runs.
    void Update() override;

    // True while a scene loads; input handlers do nothing meanwhile.
    bool Is_Loading() const { return _bLoading; }
    void Set_Loading(bool b) { _bLoading = b; }
    float Get_Progress() const { return _fProgress; }
    int32_t Get_MapNo() const { return _iMapNo; }

    // Course scene of a map number: maps 1-3 "ShaTinCourse", any other "NakayamaCourse".
    static const char* Get_CourseScene(int32_t iMapNo);

    // Builds assets/scenes/NAME.scene into the running scene unless its panel
    // stMarker is already there; a failure is logged with stWhat.
    static bool Build_Into(plat::Engine* engine, const char* stName, const char* stMarker,
                           const char* stWhat);

    void Load_Course(int32_t iMapNo);
    void Load_Interface(bool bRace);

    // Services of neighbouring parts that this loader drives; unset ones are
    // skipped. Set by whoever owns them (the GUI manager, race manager, ...).
    struct zrLoadHooks {
        // The loading form: bind its panel in the current scene (false when
        // there is no such form), and set its slider.
        std::function<bool()> LoadingReLoad;
        std::function<void(float)> LoadingSlider;
        // Opens forms 200, 300 and 1600 and puts 1600 in the close list.
        std::function<void()> OpenInterface;
        std::function<void()> CreateMap;    // race map, cameras and controls
        std::function<void()> ReleaseRace;  // drops them after leaving a race
        std::function<void()> LoadLuckyDraw;
        // Low-memory flag of the profile.
        std::function<bool()> Resize;
    } Hooks;

    // Sees every step of a load by name (tests, diagnostics).
    std::function<void(const std::string& stStep)> StepHook;

private:
    void _Begin(bool bCourse);
    void _Step(const char* step);
    void _UnLoad_Assert();
    void _Load_Assert();
    void _Load_CBCourse();
    void _Load_CBInterface();
    void _Tutorial_Check();
    plat::Routine _Load_Loading(bool bCourse);
    plat::Routine _Load_Course();
    plat::Routine _Load_Interface();
    void _Start(plat::Routine r);
    void _Slider(float f);

    int32_t _iSleep = 0;
    int32_t _iMapNo = 0;
    bool _bEnd = false;
    bool _bLoading = false;
    bool _bCourse = false;
    bool _bForm = false;  // a loading form was bound at the start of the load
    float _fProgress = 0;
    plat::Handle<plat::AssetBundle> _Asset;
};
