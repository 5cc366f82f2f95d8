/*
 * Showing the frame opens just the menu page, while hiding it closes all three derby pages,
 * whichever the player has moved to by then.
 */
#include "competitions/zrFormDerbyTitle.h"

#include "core/CommonForms.h"
#include "ui/zrFormSteps.h"

void zrFormDerbyTitle::On_Visible() {
    zrIFormBase::On_Visible();
    Play(true, Common::ZR_FORM_DERBY_MENU, false, true);
}

void zrFormDerbyTitle::On_Invisible() {
    for (int32_t id :
         {Common::ZR_FORM_DERBY_MENU, Common::ZR_FORM_DERBY_REWARD, Common::ZR_FORM_DERBY_RECORD})
        Play(false, id, false, true);
}

bool zrFormDerbyTitle::On_Escape() {
    return Escape_Close(true);
}
