// The rewarded-video ad manager on the platform's advertising service: one
// video is loaded per run; the server's offer (message 59) makes it ready; a
// video watched to the end delivers the gift through the gift form.
//
// The provider choice (rotation of ad types from the settings) lives here as
// statics taking the object manager; the ad manager is appended to the
// object manager's list the first time a provider is asked for.
// Main thread only: the service reports on the main queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/zrIAdsManager.h"

class zrObjectManager;

class zrAdMobManager : public zrIAdsManager {
public:
    zrAdMobManager() = default;
    ~zrAdMobManager() override;

    void Create() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    void Show(int32_t iDelay) override;
    bool Get_Ready() override;

    void _Show();
    void _On_VideoRewarded();
    void _OnVideoClosed();
    void _Get_Gift();

    bool Get_Init() const { return _bInit; }
    bool Get_Gift() const { return _bGift; }

    // ---- provider choice of one object manager ----
    // The provider to use now, or null; creates and appends the ad manager
    // unless ads are off (-1) or type 1 is set.
    static zrIAdsManager* Get_AdsManager(zrObjectManager* om);
    // The provider for one ad type.
    static zrIAdsManager* Get_AdsType(zrObjectManager* om, int32_t iAdsType);
    // Ends the current offer, moves the rotation on, hides the gift box.
    static void Ads_Clear(zrObjectManager* om);
    // The ad manager in om's list, or null.
    static zrAdMobManager* Find(zrObjectManager* om);

    int32_t Get_AdsIndex() const { return _iAdsIndex; }

private:
    bool _bInit = false;
    bool _bGift = false;
    bool _bVideo = false;  // the service's rewarded video is set up

    // Rotation state (kept by the ad manager: without it no provider exists).
    int32_t _iAdsIndex = 0;
    bool _bAdsList = false;
    std::vector<std::string> _AdsList;
};
