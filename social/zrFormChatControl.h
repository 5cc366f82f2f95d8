// The speaker popup (form 15800), opened from a face in the chat: a private
// message, a friend request, the speaker's card or a group invitation.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormChatControl : public zrIFormBase {
public:
    zrFormChatControl() : zrIFormBase(Common::ZR_FORM_CHAT_CONTROL) {}

    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_FCharID() const { return _iFCharID; }

private:
    int32_t _iMode = 0;  // 1: the speaker belongs to a group
    std::string _stFName;
    int32_t _iFCharID = 0;
};
