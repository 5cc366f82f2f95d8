// Interface of a rewarded-video ad provider: the offer the server made (amount
// and kind; 0 means none) and the three operations the main map uses.
#pragma once

#include <cstdint>

#include "core/zrIManager.h"

class zrIAdsManager : public zrIManager {
public:
    // Ends the offer: amount and kind back to 0.
    virtual void Clear() { _iCnt = 0, _iMode = 0; }
    // Shows the video, at once or iDelay ms later.
    virtual void Show(int32_t iDelay) { (void)iDelay; }
    // An offer stands and a video is ready to show.
    virtual bool Get_Ready() { return false; }

    int32_t Get_Cnt() const { return _iCnt; }
    int32_t Get_AdsMode() const { return _iMode; }

protected:
    int32_t _iCnt = 0;   // reward amount offered
    int32_t _iMode = 0;  // reward kind offered
};
