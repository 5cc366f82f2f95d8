/*
 * Filling the record sends a request under its event number; the answer with that number is passed
 * to the calendar form, as the record keeps no calendar itself.
 */
#include "events/zrEvType1.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "events/zrFormEvType1.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

void zrEvType1::Set_Data(const plat::Json& j) {
    zrIEvType::Set_Data(j);
    zrFormSteps::Send(Common::ZRC_EVENT_LOAD_DATA, _iEventNo);
}

bool zrEvType1::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType != Common::ZRS_EVENT_LOAD_DATA || dwDa1 != _iEventNo) return false;
    if (auto* f = zrReach::Form<zrFormEvType1>()) {
        f->Set_StrJson(StrJson);
        f->Play(true, false, true);
    }
    // Handled even without a form, so no later record is offered the answer.
    return true;
}
