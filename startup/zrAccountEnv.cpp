#include "startup/zrAccountEnv.h"

#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Node.h"
#include "startup/zrEmailManager.h"
#include "startup/zrFBManager.h"
#include "startup/zrLoginManager.h"
#include "startup/zrStartManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"

// The running object manager's managers, looked up at every call.
zrAccountEnv zrAccountEnv::Defaults() {
    zrAccountEnv e;
    e.Send = [](uint16_t t, int32_t d1, uint16_t d, const std::string* s) {
        auto* om = zrObjectManager::Get_Current();
        auto* sock = om ? om->Get_SocketManager() : nullptr;
        if (!sock) return;
        if (s)
            sock->Send(t, d1, d, *s);
        else
            sock->Send(t, d1, d);
    };
    e.ShowMessage = [](int32_t n) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_MessageManager())
            om->Get_MessageManager()->Show_Message(0, n, false);
    };
    e.ShowMessageEx = [](int32_t n) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_MessageManager())
            om->Get_MessageManager()->Show_MessageEx(0, n);
    };
    e.ShowWait = [](int32_t n) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_MessageManager())
            om->Get_MessageManager()->Show_Wait(n);
    };
    e.CloseWait = [] {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_MessageManager())
            om->Get_MessageManager()->Close_Wait();
    };
    e.Display = [](int32_t f, bool b) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_GUIManager())
            om->Get_GUIManager()->Display(f, b);
    };
    e.AddCloseList = [](int32_t f) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_GUIManager())
            om->Get_GUIManager()->Add_CloseList(f);
    };
    e.Action = [](int32_t t, int32_t v) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_GUIManager())
            om->Get_GUIManager()->On_Action(t, v, nullptr);
    };
    e.FormActive = [](int32_t f, const std::string& w, bool b) {
        auto* om = zrObjectManager::Get_Current();
        zrIFormBase* form = om && om->Get_GUIManager() ? om->Get_GUIManager()->Get_Form(f) : nullptr;
        plat::Node* panel = form ? form->Get_FormNode() : nullptr;
        if (!panel) return;
        plat::Node* n = w.empty() ? panel : zrObjectManager::FindEx(w, plat::Handle<plat::Node>(panel)).get();
        if (n) n->setActive(b);
    };
    e.RefreshStartForm = [] {
        auto* om = zrObjectManager::Get_Current();
        auto* sm = om ? om->Get_StartManager() : nullptr;
        if (auto* f = sm ? sm->Get_Form(0) : nullptr) f->Refresh();
    };
    e.CloseStartForm = [](int32_t id) {
        auto* om = zrObjectManager::Get_Current();
        auto* sm = om ? om->Get_StartManager() : nullptr;
        if (auto* f = sm ? sm->Get_Form(id) : nullptr) f->Play(false, false, true);
    };
    e.AdoptInherit = [] {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_StartManager())
            om->Get_StartManager()->Inherit();
    };
    e.DeviceLogin = [] {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_LoginManager())
            om->Get_LoginManager()->LoginEx();
    };
    e.PlaySound = [](int32_t n) {
        if (auto* om = zrObjectManager::Get_Current(); om && om->Get_SoundManager())
            om->Get_SoundManager()->Play_Sound(n);
    };
    e.LogOn = [] {
        auto* om = zrObjectManager::Get_Current();
        return om && om->Get_Debug();
    };
    return e;
}

zrAccountEnv& zrAccountEnv::Get() {
    static zrAccountEnv env = Defaults();
    return env;
}

zrFBManager* zrAccountEnv::FB() const {
    if (fb) return fb;
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_FBManager() : nullptr;
}

zrEmailManager* zrAccountEnv::Email() const {
    if (email) return email;
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_EmailManager() : nullptr;
}

int32_t zrAccountEnv::Get_Mode() const {
    if (Mode) return Mode();
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_Mode() : 0;
}
