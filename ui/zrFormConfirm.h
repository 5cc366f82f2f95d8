// Shared confirm box (form 3500) for paid actions: a title picture naming
// the kind of action, the cost in points and in cash, a text, and the
// caller's confirm and cancel callbacks. Callers fill it with Display, then
// open it with Play forward, without child tweens, with tween.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "ui/zrIFormBase.h"

class zrFormConfirm : public zrIFormBase {
public:
    zrFormConfirm() : zrIFormBase(Common::ZR_FORM_CONFIRM) {}

    // Title sprite of a kind 0..13; empty for kinds 10 and 13 (which show
    // PN_03502 instead) and for kinds outside 0..13.
    static const char* Get_Title(int32_t iType);
    // Fills the box (it does not open it); str null for the default text,
    // message 1001 + iType.
    void Display(int32_t iType, int32_t iCash, int32_t iPoint, zrDelegate Confirm, zrDelegate Cancel,
                 const std::optional<std::string>& str = std::nullopt);

    void On_Visible() override {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Closes the box and runs the cancel callback, with sound 1; not while
    // the tutorial runs.
    bool On_Escape() override;

private:
    void _Close();
    zrDelegate _Cancel;
    zrDelegate _Confirm;
};
