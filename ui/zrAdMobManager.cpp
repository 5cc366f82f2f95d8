/*
 * Links the advertising service's close and reward events to the server's gift offer and picks the
 * ad provider from the settings. Create registers the callbacks and starts the load; On_RecvMsg
 * stores the offer that Get_Ready tests before a video is shown. A reward event only sets _bGift;
 * the close event that follows reads it and queues _Get_Gift, so the reward has to be reported
 * before the close. _Get_Gift hands the gift to the GUI and ends the offer through Ads_Clear,
 * which also advances the rotation that Get_AdsManager reads.
 */
#include "ui/zrAdMobManager.h"

#include <memory>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "platform/io/Services.h"
#include "ui/zrCBManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

// Gift delivery waits this long after the video closed.
constexpr int32_t kGiftDelayMs = 500;

const zrSetting* Setting_Of(zrObjectManager* om) {
    auto* s = om ? om->Get_ServerManager() : nullptr;
    return s ? &s->Get_Setting() : nullptr;
}

// Whole-text integer with optional surrounding spaces; anything else is 0.
int32_t Parse_Type(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    // Cannot be npos here, because b has already found a character. For " 2 " b is 1 and e is 2,
    // which leaves "2".
    size_t e = s.find_last_not_of(" \t") + 1;
    return zrPayload::Decimal<int32_t>(std::string_view(s).substr(b, e - b)).value_or(0);
}

// Keeps empty pieces, so "1,,2" gives three entries and the middle one later parses as type 0. An
// empty text gives an empty list, which Get_AdsManager takes as no rotation.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(',', start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

const char* Bool_Text(bool b) {
    return b ? "True" : "False";
}

// Service events reach the manager only while it lives.
std::shared_ptr<zrAdMobManager*> g_Target;

}  // namespace

zrAdMobManager::~zrAdMobManager() {
    // A later manager may have replaced the target in its own Create, so it is nulled only while
    // it still points here.
    if (g_Target && *g_Target == this) *g_Target = nullptr;
}

void zrAdMobManager::Create() {
    if (_bInit) return;
    _bInit = true;
    auto& ads = plat::Services::get().ads;
    // A fresh cell replaces the old one, so the weak pointers in callbacks registered by an
    // earlier manager expire and those callbacks do nothing.
    g_Target = std::make_shared<zrAdMobManager*>(this);
    std::weak_ptr<zrAdMobManager*> target = g_Target;
    ads.onClosed = [target] {
        if (auto t = target.lock(); t && *t) (*t)->_OnVideoClosed();
    };
    ads.onRewarded = [target] {
        if (auto t = target.lock(); t && *t) (*t)->_On_VideoRewarded();
    };
    // Says only that the callbacks are registered; whether a video has arrived is asked of
    // isLoaded in Get_Ready.
    _bVideo = true;
    auto deploy = zrDeploy::Get();
    ads.load(deploy ? deploy->stAdUnitId : std::string());
}

bool zrAdMobManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)StrJson;
    if (usType == Common::ZRS_ADS_DATA) {
        _iCnt = dwDa1;
        _iMode = usData;
        // A reward flagged under the previous offer must not count for this one at the next close.
        _bGift = false;
    }
    return false;  // others may read the offer too
}

bool zrAdMobManager::Get_Ready() {
    return _iMode != 0 && _iCnt != 0 && _bVideo && plat::Services::get().ads.isLoaded();
}

// Zero shows the video within this call. Other delays go through the callback queue, so a scene
// load that clears the queue also cancels the show.
void zrAdMobManager::Show(int32_t iDelay) {
    if (iDelay == 0) {
        _Show();
        return;
    }
    auto* om = zrObjectManager::Get_Current();
    auto* cb = om ? om->Get_CBManager() : nullptr;
    if (cb) cb->Add_CallBack(iDelay, [this] { _Show(); });
}

void zrAdMobManager::_Show() {
    // Tests the setup only, not the offer or the loaded state; those belong to Get_Ready.
    if (_bVideo) plat::Services::get().ads.show();
}

void zrAdMobManager::_On_VideoRewarded() {
    _bGift = true;
}

void zrAdMobManager::_OnVideoClosed() {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    // The reset action below goes out on each close, rewarded or not; the gift follows
    // kGiftDelayMs later.
    if (_bGift)
        if (auto* cb = om->Get_CBManager()) cb->Add_CallBack(kGiftDelayMs, [this] { _Get_Gift(); });
    if (auto* gui = om->Get_GUIManager()) gui->On_Action(Common::ZRA_RF_ADS_RESET, 0, nullptr);
}

void zrAdMobManager::_Get_Gift() {
    auto* om = zrObjectManager::Get_Current();
    auto* gui = om ? om->Get_GUIManager() : nullptr;
    if (gui) {
        std::string stCnt = std::to_string(_iCnt);
        // Mode 1 is passed as 0 and other modes as 1, with the count as text: mode 1 and count 3
        // send 0 and "3".
        gui->On_Action(Common::ZRA_RF_GIFT_MODE, _iMode == 1 ? 0 : 1, &stCnt);
        if (auto* f = gui->Get_Form(Common::ZR_FORM_FRIEND_GIFT)) f->Play(true, false, true);
    }
    _bGift = false;
    // Comes last because the count and mode of the offer are read above. It runs even without a
    // GUI manager, so the offer ends either way.
    Ads_Clear(om);
}

// ---------------------------------------------------------------- provider choice

zrAdMobManager* zrAdMobManager::Find(zrObjectManager* om) {
    return om ? om->Get_AdMobManager() : nullptr;
}

// Type -1 gives null, and type 1 uses an ad manager only if one is already in the list. A
// non-empty rotation list then overrides the set type: with "1,2" and index 1 the type asked for
// is 2.
zrIAdsManager* zrAdMobManager::Get_AdsManager(zrObjectManager* om) {
    const zrSetting* set = Setting_Of(om);
    if (!om || !set) return nullptr;
    int32_t t = set->iAdsType;
    if (t == -1) return nullptr;
    zrAdMobManager* m = Find(om);
    if (t != 1 && !m) {
        auto made = std::make_unique<zrAdMobManager>();
        m = made.get();
        m->Create();
        om->Append_AdMobManager(std::move(made));
    }
    // Without the ad manager no type yields a provider.
    if (!m) return nullptr;
    // The list is split once per ad manager, so later changes to the setting do not reach an
    // existing rotation.
    if (!m->_bAdsList) {
        m->_AdsList = Split(set->stAdsList);
        m->_bAdsList = true;
    }
    if (m->_AdsList.empty()) return Get_AdsType(om, t);
    // Ads_Clear increments without a bound, so the wrap happens here: with three entries, index 3
    // goes back to 0.
    if (m->_iAdsIndex < 0 || m->_iAdsIndex >= int32_t(m->_AdsList.size())) m->_iAdsIndex = 0;
    return Get_AdsType(om, Parse_Type(m->_AdsList[size_t(m->_iAdsIndex)]));
}

// Type 2 returns the ad manager even when it is not ready, so the caller has to ask Get_Ready
// itself. Other types return it only when ready, otherwise null.
zrIAdsManager* zrAdMobManager::Get_AdsType(zrObjectManager* om, int32_t iAdsType) {
    zrAdMobManager* m = Find(om);
    // The type-2 slot has no provider in this client.
    zrIAdsManager* alt = nullptr;
    if (iAdsType == 2) {
        if (alt && om->Get_Debug())
            zrObjectManager::Log("AdsType=2 Ready=" + std::string(Bool_Text(alt->Get_Ready())));
        if (alt && alt->Get_Ready()) return alt;
        return m;
    }
    bool bReady = m && m->Get_Ready();
    if (m && om->Get_Debug())
        zrObjectManager::Log("AdsType=" + std::to_string(iAdsType) + " Ready=" + Bool_Text(bReady));
    return bReady ? m : alt;
}

void zrAdMobManager::Ads_Clear(zrObjectManager* om) {
    zrAdMobManager* m = Find(om);
    if (!m) return;
    m->Clear();
    ++m->_iAdsIndex;
    auto* gui = om->Get_GUIManager();
    if (auto* map = gui ? gui->Get_Form(Common::ZR_FORM_MAIN_MAP) : nullptr)
        map->Set_Active("button", 1606, false);
}
