/*
 * Fills an environment with small actions that forward to whichever managers are running and do
 * nothing when the one they need is absent. Get hands out a single shared instance, so what one
 * caller sets there is seen by all later ones. FB, Email and Get_Mode prefer a value set in the
 * environment over the running manager's.
 */
#include "startup/zrAccountEnv.h"

#include "core/zrObjectManager.h"
#include "core/zrReach.h"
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
        auto* sock = zrReach::Socket();
        if (!sock) return;
        // The pointer decides, not the content: empty text is still sent as text, and only null
        // takes the call without it.
        if (s)
            sock->Send(t, d1, d, *s);
        else
            sock->Send(t, d1, d);
    };
    e.ShowMessage = [](int32_t n) {
        if (auto* x = zrReach::Message()) x->Show_Message(0, n, false);
    };
    e.ShowMessageEx = [](int32_t n) {
        if (auto* x = zrReach::Message()) x->Show_MessageEx(0, n);
    };
    e.ShowWait = [](int32_t n) {
        if (auto* x = zrReach::Message()) x->Show_Wait(n);
    };
    e.CloseWait = [] {
        if (auto* x = zrReach::Message()) x->Close_Wait();
    };
    e.Display = [](int32_t f, bool b) {
        if (auto* x = zrReach::GUI()) x->Display(f, b);
    };
    e.AddCloseList = [](int32_t f) {
        if (auto* x = zrReach::GUI()) x->Add_CloseList(f);
    };
    e.Action = [](int32_t t, int32_t v) {
        if (auto* x = zrReach::GUI()) x->On_Action(t, v, nullptr);
    };
    e.FormActive = [](int32_t f, const std::string& w, bool b) {
        auto* gui = zrReach::GUI();
        zrIFormBase* form = gui ? gui->Get_Form(f) : nullptr;
        plat::Node* panel = form ? form->Get_FormNode() : nullptr;
        if (!panel) return;
        // The form's own panel stands in for an empty name; otherwise the search starts at that
        // panel.
        plat::Node* n = w.empty() ? panel : zrObjectManager::FindEx(w, plat::Handle<plat::Node>(panel)).get();
        if (n) n->setActive(b);
    };
    e.RefreshStartForm = [] {
        auto* sm = zrReach::Start();
        if (auto* f = sm ? sm->Get_Form(0) : nullptr) f->Refresh();
    };
    e.CloseStartForm = [](int32_t id) {
        auto* sm = zrReach::Start();
        if (auto* f = sm ? sm->Get_Form(id) : nullptr) f->Play(false, false, true);
    };
    e.AdoptInherit = [] {
        if (auto* x = zrReach::Start()) x->Inherit();
    };
    e.DeviceLogin = [] {
        if (auto* x = zrReach::Login()) x->LoginEx();
    };
    e.PlaySound = [](int32_t n) {
        if (auto* x = zrReach::Sound()) x->Play_Sound(n);
    };
    e.LogOn = [] { return zrReach::Debug(); };
    // Tutorial, CharData, InheritFB, Share and some others are still unset here. Calling an empty
    // std::function throws, so callers must test it first.
    return e;
}

zrAccountEnv& zrAccountEnv::Get() {
    // Built on the first call and returned by reference, so later changes last for the whole run.
    static zrAccountEnv env = Defaults();
    return env;
}

zrFBManager* zrAccountEnv::FB() const {
    return fb ? fb : zrReach::FB();
}

zrEmailManager* zrAccountEnv::Email() const {
    return email ? email : zrReach::Email();
}

int32_t zrAccountEnv::Get_Mode() const {
    // Defaults leaves Mode unset on purpose of this fallback; without an object manager the mode
    // is 0.
    if (Mode) return Mode();
    auto* om = zrReach::OM();
    return om ? om->Get_Mode() : 0;
}
