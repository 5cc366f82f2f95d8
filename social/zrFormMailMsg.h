// The letter reading popup (form 20700), filled by zrMailManager::Show_Message:
// delete (20701) closes it and raises code 10 for the letter page; 20702 and
// 20703 close it.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMailMsg : public zrIFormBase {
public:
    zrFormMailMsg() : zrIFormBase(Common::ZR_FORM_MAIL_MSG) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
};
