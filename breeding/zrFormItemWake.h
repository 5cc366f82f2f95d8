// The star upgrade (6400): an owned item chosen in the item choice (14200),
// its cost, the gain of its next star and the success rate, an optional
// upgrade stone, and one attempt at a time. From the confirmation to the
// server's reply the player waits under the blank cover while the waiting
// animation cycles; the request goes out when it has finished its second
// cycle. An accepted reply opens the result pop-up (14100), whose end applies
// the outcome: a crystal, and on a new star level its bonus and flashes.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiTween.h"
#include "ui/zrIFormBase.h"

class zrItemAbility;
class zrItemStar;
class zrPItemData;

class zrFormItemWake : public zrIFormBase {
public:
    static constexpr float FADE_SEC = 0.15f;

    zrFormItemWake() : zrIFormBase(Common::ZR_FORM_ITEM_WAKE) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Invisible() override;
    void On_ReLogin() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The cash cost and the bonus gained by the next star of an item at a star
    // level below its highest; a level of 5 or more takes the fifth.
    static int32_t Cost(const zrItemStar& s, int32_t iLevel);
    static const zrItemAbility& Gain(const zrItemStar& s, int32_t iLevel);
    // The stone's bonus in percent points for an item holding iStar crystals.
    static int32_t Stone_Bonus(const zrItemStar& s, int32_t iStar);
    // The rate text of the next crystal, with the stone's range when bStone.
    static std::string Rate_Text(const zrItemStar& s, int32_t iStar, bool bStone);

    int32_t Get_ItemNo() const { return _iItemNo; }
    int32_t Get_Money() const { return _iMoney; }
    int32_t Get_Level() const { return _iLevel; }
    int32_t Get_MaxLevel() const { return _iMaxLevel; }
    int32_t Get_Count() const { return _iCount; }
    int32_t Get_Result() const { return _iResult; }
    bool Get_UseStone() const { return _bUseStone; }
    bool Get_BtnStone() const { return _bBtnStone; }
    // True from the confirmation until the reply (or a relogin).
    bool Get_Waiting() const { return _bWaiting; }

private:
    bool _Stone() const { return _bUseStone && _bBtnStone; }
    void _Clear();
    void _Refresh_WakeItem(int32_t iItemNo, bool bFull);
    void _Ref_Stone();
    void _Set_StoneButton(bool bOn);
    void _Ref_Rate();
    void _Flip_Stone();
    void _On_Wake();
    void _CB_Wake();
    void _Start_Wait();
    void _Hook_Wait(plat::UiTweenWidth* t);
    void _On_WaitCycle();
    void _Stop_Wait();
    void _Send_Wake();
    void _Recv_Wake(int32_t iCode, uint16_t usData, const std::string* StrJson);
    void _Apply_Result();
    void _Add_Crystal(zrPItemData& item, const zrItemStar& s);
    void _Close();

    int32_t _iCount = 0;
    int32_t _iItemNo = 0;
    int32_t _iMoney = 0;
    int32_t _iResult = 0;
    int32_t _iLevel = 0;
    int32_t _iMaxLevel = 0;
    bool _bUseStone = false;
    bool _bBtnStone = false;
    bool _bWaiting = false;
    bool _bSendStone = false;  // the stone the player confirmed
    int _iWaitHook = 0;
    plat::Handle<plat::UiTweenAlpha> _Alpha;
    plat::Handle<plat::UiTweenWidth> _Wait;
    plat::Handle<plat::Node> _BU6406;
};
