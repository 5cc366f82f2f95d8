// The gift-box popup (form 6000): reveals a video reward (modes 0 and 1, the
// count) or an item reward (mode 2, the item number) set by code 42. The box
// opens, the button shows at 2,100 ms and takes a press from 2,500 ms; the
// press plays the reward's exit clip, whose end closes the popup, and claims
// the video reward (60) or asks the gift list again a second later.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiClipPlayer;
}

class zrFormFriendGift : public zrIFormBase {
public:
    zrFormFriendGift() : zrIFormBase(Common::ZR_FORM_FRIEND_GIFT) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_Value() const { return _iValue; }
    // Whether button 6001 takes presses now.
    bool Get_Collider() const;

private:
    void _CB_Button();
    void _CB_Finish();
    void _Set_Data();
    void _Set_Collider(bool bActive);
    void _Play_Out();
    // The clip player of the popup's object of that name, or null.
    plat::UiClipPlayer* _Clips(const std::string& stName);
    void _Play(const std::string& stName, const std::string& stClip);

    int32_t _iMode = 0;
    int32_t _iValue = 0;
};
