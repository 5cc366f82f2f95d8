// The object manager's side of the start road, the account screens and the
// texture code: the environment their managers and forms run on, filled from
// the managers of this object manager and the entry component.
#include <string>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "social/zrFriendManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrFormPatch.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartEnv.h"
#include "startup/zrStartManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrTextureEnv.h"
#include "ui/zrTextureManager.h"

void zrObjectManager::Set_Http(plat::HttpClient* http) {
    _Http = http;
    _Bind_Env();
}

// The part the start road, the account screens and the texture code share:
// the engine, the HTTP client, the profile, the message texts and the wait
// box. The debug-log switch stays each environment's own.
void zrObjectManager::_Bind_Client(zrClientEnv& c, plat::Engine* engine) {
    c.engine = engine;
    c.http = _Http;
    c.profile = _Profile.get();
    c.GetMessage = [this](int32_t iMsg) {
        return _MessageManager ? _MessageManager->Get_Message(iMsg) : std::string();
    };
    c.ShowWait = [this](int32_t iMsg) {
        if (_MessageManager) _MessageManager->Show_Wait(iMsg);
    };
    c.CloseWait = [this] {
        if (_MessageManager) _MessageManager->Close_Wait();
    };
}

// Every action looks its manager up at the call, so a manager put in a list
// place later (tests) is the one reached.
void zrObjectManager::_Bind_Env() {
    if (!_StartEnv) _StartEnv = std::make_unique<zrStartEnv>();
    zrStartEnv& e = *_StartEnv;
    _Bind_Client(e, e.engine ? e.engine : plat::Engine::current());
    e.setting = Get_Setting();
    e.files = _FileManager;
    e.ShowMessage = [this](int32_t iMsg, bool bExit, zrDelegate cb) {
        if (!_MessageManager) return;
        if (bExit)
            _MessageManager->Show_Message(0, iMsg, true);
        else
            _MessageManager->Show_Message(0, iMsg, std::move(cb));
    };
    e.ShowText = [this](const std::string& str, zrDelegate cb) {
        if (_MessageManager) _MessageManager->Show_Message(0, str, std::move(cb));
    };
    e.AddCallBack = [this](int32_t iMs, zrDelegate d) {
        if (_CBManager) _CBManager->Add_CallBack(iMs, std::move(d));
    };
    e.Login = [](double fSeconds) {
        if (zrMain* m = zrMain::Get_Instance()) m->invoke("Login", fSeconds);
    };
    e.OpenUrl = [this](const std::string& url) {
        if (OpenUrlHook) OpenUrlHook(url);
    };
    e.Exit = [this] { Exit(); };
    e.InfoReport = [](const std::string& str) { Url_Log(str); };
    e.SystemMemoryMB = [] {
        plat::Engine* eng = plat::Engine::current();
        return eng ? int32_t(eng->device().systemMemoryMB) : 0;
    };
    e.GraphicsMemoryMB = [] {
        plat::Engine* eng = plat::Engine::current();
        return eng ? int32_t(eng->device().graphicsMemoryMB) : 0;
    };
    e.LoadMessage = [this] {
        if (_MessageManager) _MessageManager->Load_Message(false);
    };
    e.LoadEmoji = [this] {
        if (_EmojiManager) _EmojiManager->Load_Emoji();
    };
    e.CreateTex = [this] {
        if (_TextureManager) _TextureManager->Create_Tex();
    };
    e.LogOn = [] { return zrMain::Get_Log(); };

    if (_StartManager) {
        _StartManager->Set_Env(&e);
        _StartManager->Set_PatchManager(_PatchManager);
    }
    if (_PatchManager) {
        _PatchManager->Set_Env(&e);
        _PatchManager->Set_StartManager(_StartManager);
    }
    if (_Current.load() == this) {
        _Bind_AccountEnv();
        _Bind_TextureEnv();
    }
}

// The account screens' environment is one per run: the running object
// manager fills what only it knows; the rest reaches its managers already.
void zrObjectManager::_Bind_AccountEnv() {
    zrAccountEnv& a = zrAccountEnv::Get();
    _Bind_Client(a, _StartEnv ? _StartEnv->engine : plat::Engine::current());
    a.InheritFB = [this] {
        const zrSetting* s = Get_Setting();
        return s && s->bInFB;
    };
    a.Tutorial = [this] { return _TutorialManager && _TutorialManager->Get_Tutorial(); };
    a.RefreshFBFriendList = [this] {
        if (_FriendManager) _FriendManager->Refresh_FBFriendList();
    };
    a.CheckTexture = [this](int32_t iFormID, plat::UiTexture* Tex) {
        zrIFormBase* f = _GUIManager ? _GUIManager->Get_Form(iFormID) : nullptr;
        return f && f->Check_Texture(Tex);
    };
    a.CharData = [this] {
        zrAccountChar c;
        const zrCharData* d = _CharManager ? _CharManager->Get_PData() : nullptr;
        if (!d) return c;
        c.stName = d->stName;
        c.iLevel = d->iLevel;
        c.iPoints = int64_t(d->iPoint) + d->iFreePoint;
        c.iCash = _CharManager->Get_Cash();
        c.iUserID = d->iUserID;
        return c;
    };
}

// The texture code's environment is one per run too.
void zrObjectManager::_Bind_TextureEnv() {
    zrTextureEnv& t = zrTextureEnv::Get();
    _Bind_Client(t, _StartEnv ? _StartEnv->engine : plat::Engine::current());
    t.LogOn = [this] { return Get_Debug(); };
    t.setting = Get_Setting();
    t.files = _FileManager;
    t.Mode = [this] { return Get_Mode(); };
    t.HorseEQ = [this](const zrHorseData& d) {
        return _ChItemManager ? _ChItemManager->Get_HorseEQ(d.id) : d.ItemEQ;
    };
}

// Leaves nothing of this object manager in the run's account and texture
// environments.
void zrObjectManager::_Unbind_Env() {
    if (zrTextureEnv& t = zrTextureEnv::Get(); t.profile == _Profile.get()) t = zrTextureEnv();
    zrAccountEnv& a = zrAccountEnv::Get();
    if (a.profile != _Profile.get()) return;
    // The shared part as before any filling; the debug-log switch stays.
    auto logOn = std::move(a.LogOn);
    static_cast<zrClientEnv&>(a) = zrAccountEnv::Defaults();
    a.LogOn = std::move(logOn);
    a.InheritFB = nullptr;
    a.Tutorial = nullptr;
    a.CheckTexture = nullptr;
    a.CharData = nullptr;
}

void zrObjectManager::Start_Patch() {
    if (!_PatchManager) return;
    if (zrFormPatch* f = _PatchManager->Get_Form()) f->Ref_ServerList();
    _PatchManager->Start_Patch();
}
