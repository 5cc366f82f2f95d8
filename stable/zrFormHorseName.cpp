/*
 * Takes a typed horse name, refuses it with a numbered message or passes it on to the stored
 * callback. _On_Enter reads the edit box and lets Check_Name decide; a refusal leaves the dialog
 * open for another try.
 */
#include "stable/zrFormHorseName.h"

#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrProfile.h"
#include "platform/ui/UiInput.h"
#include "stable/zrCreateManager.h"
#include "ui/zrFormSteps.h"

int32_t zrFormHorseName::Check_Name(const std::string& str) {
    if (str.empty()) return 113;
    const int32_t n = zrCreateManager::Get_Length(str);
    // Length is what Get_Length counts, not the byte size of the string. A name of length 1 gets
    // the same message as one that is too long.
    if (n > zrConvert::Get_NameLimit() || n < 2) return 274;
    return zrCreateManager::Check_Char(str);
}

void zrFormHorseName::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // Limits typing in the box itself; Check_Name still tests the length against Get_NameLimit on
    // confirm.
    if (auto* in = Find_Edit(3901)) in->charLimit = zrProfile::Get_Region() != 0 ? 16 : 10;
}

void zrFormHorseName::_On_Enter() {
    auto* in = Find_Edit(3901);
    if (!in) return;
    const std::string name = in->getValue();
    if (const int32_t no = Check_Name(name); no != 0) {
        zrFormSteps::Show_MessageEx(0, no);
        return;
    }
    _Run("HorseName", _Delegate, name);
}

bool zrFormHorseName::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 3901:
            _On_Enter();
            return true;
        case 3902:
            _Cancel(bSound);
            return true;
        default:
            return false;
    }
}

void zrFormHorseName::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == Common::ZRA_RF_NAME_TITLE) Set_Sprite(3900, dwDa1 != 0 ? "Title_0097" : "Title_0062");
}
