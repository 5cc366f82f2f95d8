// The entry component: lives for the whole run in the first scene, holds the
// object manager and the two worker threads, and routes clicks, presses,
// tween plays and the back key by mode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Thread.h"
#include "platform/ui/UiEvents.h"

class zrObjectManager;
namespace plat {
class HttpClient;
}

class zrMain : public plat::Cloneable<zrMain>, public plat::UiEntrySink {
public:
    zrMain();
    zrMain(const zrMain& o);
    ~zrMain() override;

    // Registers this component as the scene kind "entry" (the first scene's entry node).
    static void Register();

    // Start variant: 0 normal, 1 connects at once. Set in the scene.
    int32_t MainMode = 0;

    static zrMain* Get_Instance() { return _Instance; }
    static zrObjectManager* Get_ObjMgr() { return _ObjectManager.get(); }
    static plat::Thread* Get_ReadThread() { return _ReadThread.get(); }
    static plat::Thread* Get_WriteThread() { return _WriteThread.get(); }
    int32_t Get_MainMode() const { return MainMode; }
    // Debug display on: debug lines are written.
    static bool Get_Log();
    // Ends the run: stops the threads and drops the object manager (process end, tests).
    static void Release_All();

    // Delayed named calls.
    void Login();
    void Load_Interface();
    void Start_Race();
    // No login could be made: message 112 with the attempt number; its OK
    // tries Login again.
    void Connect_Failed();

    // Input bound in the scene.
    void On_ButtonClick(plat::UiButton& button, const std::string& name);
    void On_ButtonPress(plat::UiButton& button);
    void On_TweenPlay(plat::UiPlayTween& trigger);
    // The toolkit's entry sink.
    void onButtonClick(plat::UiButton& button, const std::string& name) override {
        On_ButtonClick(button, name);
    }
    void onButtonPress(plat::UiButton& button) override { On_ButtonPress(button); }
    void onTweenPlay(plat::UiPlayTween& trigger) override { On_TweenPlay(trigger); }
    void On_Invoke();
    void On_Escape();
    // The click routing behind On_ButtonClick (Button may be null).
    void Route_Click(plat::UiButton* Button, const std::string& str);
    // Number after "BU_" (else "WI_") in a widget name, 0 when there is none.
    static int32_t Get_ClickID(const std::string& str);
    // Click ids that skip the 400 ms click window (selection forms).
    static bool Is_ClickExempt(int32_t iID);
    // Ms until a click on widget `str` is taken rather than dropped (0: now):
    // the click window's rest, and in the interface the action lock's.
    int32_t Get_ClickShutMs(const std::string& str) const;

    int32_t Get_Count() const { return _iCount; }
    int32_t Get_FocusSec() const { return _iFocusSec; }

    std::string kind() const override { return "entry"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(plat::PropertyList& out) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnFocus(bool bFocus) override;
    void OnDestroy() override;

private:
    int64_t _Watch() const;  // ms since the component was made
    static void _Stop_Threads();

    int64_t _iWatchStart = 0;  // engine clock micros at creation
    int64_t _iClickTick = 0;
    int32_t _iFocusSec = 0;
    int32_t _iCount = 0;

    static zrMain* _Instance;
    static std::unique_ptr<plat::Thread> _ReadThread;
    static std::unique_ptr<plat::Thread> _WriteThread;
    static std::unique_ptr<zrObjectManager> _ObjectManager;
    std::unique_ptr<plat::HttpClient> _Http;  // the object manager's HTTP client, pumped every frame
};
