// Another player's profile card (form 13800), filled from the profile that a
// lookup's reply broadcasts (refresh code 43): name, level, group, display
// user id, race record and portrait, with the friend and group invitations.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormCharInfo : public zrIFormBase {
public:
    static constexpr float GROUP_X_FRIEND = 105;  // beside the friend button
    static constexpr float GROUP_X_ALONE = 175;
    static constexpr float GROUP_Y = 130;

    zrFormCharInfo() : zrIFormBase(Common::ZR_FORM_CHAR_INFO) {}

    bool On_Escape() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_CharID() const { return _iCharID; }

private:
    void _Recv_CharInfo(const std::string* StrJson);
    void _On_Invite();

    int32_t _iMode = 0;
    int32_t _iCharID = 0;
};
