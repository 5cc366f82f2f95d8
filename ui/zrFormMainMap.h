// The home page (form 1600): a map with one button per feature, two cup
// countdowns, the battle, group-battle and derby signs, the chat corner and
// the gift box. While it shows it keeps the player's lists fresh by polling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiClipPlayer;
}

class zrFormMainMap : public zrIFormBase {
public:
    // Poll periods in device seconds.
    static constexpr int32_t CUP_POLL_SEC = 60;
    static constexpr int32_t BATTLE_POLL_SEC = 120;
    static constexpr int32_t WHEEL_POLL_SEC = 90;
    // The map may not scroll right of this local x.
    static constexpr float SCROLL_MAX_X = 240;

    zrFormMainMap() : zrIFormBase(Common::ZR_FORM_MAIN_MAP) {}

    void ReLoad() override;
    void On_Visible() override;
    void Refresh() override;
    void On_ReLogin() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // "hh:mm:ss" of a positive number of seconds; the hours are not capped.
    static std::string Format_Countdown(int32_t iRemain);
    // Cup starts in device seconds (0: none); shown at the next time refresh.
    void Set_CupTimes(int32_t iTime1, int32_t iTime2) { _iTime1 = iTime1, _iTime2 = iTime2; }
    int32_t Get_Second() const { return _iSecond; }
    int32_t Get_BatSec() const { return _iBatSec; }
    int32_t Get_RouSec() const { return _iRouSec; }
    bool Get_ShowGift() const { return _bShowGift; }

private:
    void _Refresh_Info();
    void _Refresh_Time();
    void _Refresh_Battle();
    void _Refresh_GBattle();
    void _Refresh_Derby();
    void _Show_GiftBox();
    void _On_GiftBox();
    bool _Check_PopForm();
    void _Page(int32_t iFormID);
    void _Open(int32_t iFormID);
    void _Load_Battle();
    void _Load_GroupBattle();
    void _Load_Derby();

    int32_t _iTime1 = 0;
    int32_t _iTime2 = 0;
    int32_t _iSecond = 0;
    int32_t _iRouSec = 0;
    int32_t _iBatSec = 0;
    int32_t _iAdsSec = 0;
    bool _bShowGift = true;
    plat::Handle<plat::UiClipPlayer> _AN1601;
    plat::Handle<plat::Node> _SV1600;
};
