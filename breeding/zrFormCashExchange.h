// The cash exchange (form 15900): points (paid plus free) turned into cash at
// the server's rate "pt_cash"; the amount is picked with slider 15901 and the
// minus and plus buttons, confirmed (230) and sent as 361. Amounts of cash are
// 64-bit, so a large number of points never wraps.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiSlider;
}

class zrFormCashExchange : public zrIFormBase {
public:
    zrFormCashExchange() : zrIFormBase(Common::ZR_FORM_CASH_EXCHANGE) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_NumPoint() const { return _NumPoint; }
    int64_t Get_Cash() const { return int64_t(_NumPoint) * _iPtCash; }
    // The slider's change handler.
    void On_SliderChange();

private:
    int32_t _Points() const;
    void _Write();
    // Moves the slider to the amount without recomputing it.
    void _Move_Slider();
    void _Minus();
    void _Plus();
    void _Exchange();
    void _Close();

    int32_t _NumPoint = 0;
    int32_t _iPtCash = 400;
    bool _bSkipCal = false;
    plat::Handle<plat::UiSlider> _Slider;
    int _iHandler = 0;  // the change handler's id on _Slider, 0 when none
};
