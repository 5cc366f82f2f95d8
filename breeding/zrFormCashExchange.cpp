/*
 * Keeps one amount, _NumPoint, in step with a slider, two buttons and two labels, and sends it
 * once the player confirms. A drag turns the slider's position into an amount, while the buttons
 * change the amount first and then move the slider to match. That second path raises _bSkipCal, so
 * the slider's handler does not compute the amount again. The reply either shows an error and
 * leaves the form open, or updates the character and closes it.
 */
#include "breeding/zrFormCashExchange.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/ui/UiSlider.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

}  // namespace

int32_t zrFormCashExchange::_Points() const {
    auto* ch = zrReach::Char();
    return ch ? ch->Get_Point() : 0;
}

void zrFormCashExchange::On_Visible() {
    zrIFormBase::On_Visible();
    if (const zrSetting* set = zrReach::Setting()) _iPtCash = set->iPtCash;
    plat::UiSlider* s = Find_Slider(15901);
    // The handler is added once for a given slider; adding it at every opening would run it
    // several times per move.
    if (s && (_Slider.get() != s || _iHandler == 0)) {
        _Slider = plat::Handle<plat::UiSlider>(s);
        _iHandler = s->OnChange.Add([this](plat::UiProgressBar&) { On_SliderChange(); });
    }
    _NumPoint = 1;
    _bSkipCal = false;
    const int32_t p = _Points();
    // The handler this move fires writes the labels; they are written here too in
    // case the slider already stood there.
    if (s) s->setValue(p > 0 ? float(_NumPoint) / float(p) : 0.f);
    // The handler may have rounded the amount down to 0. With 25 points, 1/25 as a float lies just
    // below 0.04, and 25 times that truncates to 0.
    _NumPoint = 1;
    _Write();
}

void zrFormCashExchange::On_SliderChange() {
    if (_bSkipCal) {
        _bSkipCal = false;
        return;
    }
    plat::UiSlider* s = _Slider.get();
    if (!s) return;
    // The cast drops the fraction: the middle of 101 points gives 50.
    _NumPoint = int32_t(double(s->getValue()) * double(_Points()));
    _Write();
}

void zrFormCashExchange::_Write() {
    Set_Field(15901, _NumPoint);
    Set_Field(15902, Get_Cash());
}

void zrFormCashExchange::_Move_Slider() {
    const int32_t p = _Points();
    // Without the flag the handler would recompute the amount from a rounded position and could
    // undo the button's step.
    _bSkipCal = true;
    if (plat::UiSlider* s = _Slider.get()) s->setValue(p > 0 ? float(double(_NumPoint) / double(p)) : 0.f);
    // An unmoved slider fires nothing: the next drag must count.
    _bSkipCal = false;
}

void zrFormCashExchange::_Minus() {
    if (_NumPoint <= 0) return;
    --_NumPoint;
    _Write();
    _Move_Slider();
}

void zrFormCashExchange::_Plus() {
    const int32_t p = _Points();
    // Stops at the points owned, and also pulls the amount down to them if they have shrunk. With
    // 10 points, 8 becomes 9, and 9 or 10 gives 10.
    _NumPoint = _NumPoint >= p - 1 ? p : _NumPoint + 1;
    _Write();
    _Move_Slider();
}

void zrFormCashExchange::_Exchange() {
    if (_Points() < _NumPoint) {
        zrFormSteps::Show_MessageEx(0, 139);
        return;
    }
    if (_NumPoint == 0) {
        zrFormSteps::Show_MessageEx(0, 229);
        return;
    }
    auto* m = zrReach::Message();
    if (!m) return;
    // The confirmation runs later, so it carries its own copy of the amount and needs nothing from
    // the form.
    const int32_t num = _NumPoint;
    m->Show_Message(1, zrStallText::Fill(zrFormSteps::Message(230), {int64_t(num), Get_Cash()}), [num] {
        if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
        zrFormSteps::Send(C::ZRC_CASH_EXCHANGE, num, 0);
    });
}

bool zrFormCashExchange::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                    const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_CASH_EXCHANGE) return false;
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    // A code other than 0 is itself the number of the message to show.
    if (dwDa1 != 0) {
        if (m) m->Show_Message(0, dwDa1, false);
        return true;
    }
    if (auto* ch = zrReach::Char(); ch && StrJson) ch->Set_CPJson(StrJson);
    Play(false, false, true);
    return true;
}

void zrFormCashExchange::_Close() {
    Play(false, false, true);
}

bool zrFormCashExchange::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 15901:
            _Minus();
            return true;
        case 15902:
            _Plus();
            return true;
        case 15903:
            _Exchange();
            return true;
        case 15904:
            _Close();
            return true;
        default:
            return false;
    }
}

bool zrFormCashExchange::On_Escape() {
    return Escape_Close(true, [this] { _Close(); });
}
