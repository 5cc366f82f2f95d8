// The gift-code form (form 7800): the code typed in input 7801 goes to the
// server as typed (609) once it is longer than six UTF-16 units; the reply
// (610) reports the outcome. Close and the back key return to the personal menu.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormItemCode : public zrIFormBase {
public:
    static constexpr int32_t EDIT = 7801;
    static constexpr int32_t REDEEM_BUTTON = 7801;
    static constexpr int32_t CLOSE_BUTTON = 7800;
    static constexpr size_t MIN_UNITS = 7;  // shorter codes are refused locally

    zrFormItemCode() : zrIFormBase(Common::ZR_FORM_ITEM_CODE) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

private:
    void _Redeem();
    void _Recv_ItemCode(int32_t iCode);
    void _Close();
};
