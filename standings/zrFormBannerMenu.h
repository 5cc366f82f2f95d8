// A battle's menu page: the banner picture of the running battle, a poll
// second, and the pages it opens in its own place.
#pragma once

#include <cstdint>

#include "standings/zrBattleBanner.h"
#include "ui/zrIFormBase.h"

class zrFormBannerMenu : public zrIFormBase {
public:
    using zrIFormBase::zrIFormBase;

    const zrBattleBanner& Get_Banner() const { return _Banner; }

protected:
    // Closes the menu and opens form iFormID in its place.
    void _Open(int32_t iFormID) {
        Play(false, false, true);
        Play(true, iFormID, false, true);
    }

    int32_t _iSecond = 0;  // device second of the last poll
    zrBattleBanner _Banner;
};
