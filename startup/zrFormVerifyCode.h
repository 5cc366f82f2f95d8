// Verify-code prompt (21200): a sum of two numbers from 1 to 9 that only the
// right answer closes. Nothing is sent to the server.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormVerifyCode : public zrIFormBase {
public:
    zrFormVerifyCode() : zrIFormBase(Common::ZR_FORM_VERIFY_CODE) {}

    // Draws a new question and empties the answer.
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    int32_t Get_Ran1() const { return _iRan1; }
    int32_t Get_Ran2() const { return _iRan2; }

private:
    int32_t _iRan1 = 0;
    int32_t _iRan2 = 0;
};
