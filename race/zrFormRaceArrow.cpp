/*
 * Shows at most one of two arrow widgets according to the refresh code received. On_Visible has to
 * run first, because it fills the two handles that _Show works through; until then a code has no
 * effect. Each state goes through _Show with both flags, so turning one arrow on also turns the
 * other off.
 */
#include "race/zrFormRaceArrow.h"

#include "core/CommonRefresh.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiWidget.h"

void zrFormRaceArrow::On_Visible() {
    auto* f = Find_Widget(31101);
    auto* d = Find_Widget(31102);
    _WI31101 = plat::Handle<plat::Node>(f ? f->node() : nullptr);
    _WI31102 = plat::Handle<plat::Node>(d ? d->node() : nullptr);
    _Set_None();
}

void zrFormRaceArrow::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    // Any other code matches none of the three and leaves the arrows as they are.
    if (iTypeID == Common::ZRA_RF_ARROW_NONE) _Set_None();
    if (iTypeID == Common::ZRA_RF_ARROW_FORWARD) _Set_Forward();
    if (iTypeID == Common::ZRA_RF_ARROW_DOWNWARD) _Set_Downward();
}

void zrFormRaceArrow::_Set_None() {
    _Show(false, false);
}
void zrFormRaceArrow::_Set_Forward() {
    _Show(true, false);
}
void zrFormRaceArrow::_Set_Downward() {
    _Show(false, true);
}

void zrFormRaceArrow::_Show(bool bForward, bool bDownward) {
    // A widget is switched only when its state differs.
    if (auto* n = _WI31101.get(); n && n->activeSelf() != bForward) n->setActive(bForward);
    if (auto* n = _WI31102.get(); n && n->activeSelf() != bDownward) n->setActive(bDownward);
}
