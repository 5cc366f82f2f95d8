/*
 * Turns five buttons into form numbers and sends them down one path: the press gate, a fresh close
 * list, the opening, then the report to the server. Button 201 also frees a group of forms after
 * its page is open.
 */
#include "ui/zrFormMenu.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrUiChar.h"

namespace {

constexpr int32_t kFormGroupMenu = 11000;
constexpr int32_t kFormGroupMain = 11200;
constexpr int32_t kUnloadDelayMs = 100;

}  // namespace

bool zrFormMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    auto* gui = zrReach::GUI();
    int32_t target = 0;
    switch (iFID) {
        case 200:
            target = Common::ZR_FORM_MAIN_MAP;
            break;
        case 201:
            target = 8000;
            break;
        case 202:
            target = 3000;
            break;
        case 203: {
            auto* ch = zrReach::Face<zrUiChar>();
            // Without a character, or with an empty group name, the press leads to 11000; a player
            // in a group gets 11200.
            target = !ch || ch->Get_View().stGroupName.empty() ? kFormGroupMenu : kFormGroupMain;
            break;
        }
        case 204:
            target = 5000;
            break;
        default:
            return false;
    }
    // The gate sits after the switch, so a foreign button never reaches it. A swallowed press
    // still returns true and goes no further.
    if (!gui || !gui->Check_SkipTick(SKIP_TICK_MS)) return true;
    // The group main page is the one target tested for being open already; the other targets are
    // opened again.
    if (target == kFormGroupMain)
        if (auto* f = gui->Get_Form(kFormGroupMain); f && f->Get_Active()) return true;
    gui->Clear_CloseList();
    Play(true, target, false, true);
    gui->Add_CloseList(target);
    // The form number travels in 16 bits; a new page needs a number of at most 65535.
    zrFormSteps::Send(Common::ZRC_MAIN_MODE, 0, uint16_t(target));
    if (iFID == 201) _Del_LuckyDraw();
    return true;
}

void zrFormMenu::_Del_LuckyDraw() {
    const zrProfile* prof = zrFormSteps::Profile();
    if (!prof || !prof->Get_Resize()) return;
    auto* gui = zrReach::GUI();
    zrIFormBase* draw = gui ? gui->Get_Form(3600) : nullptr;
    // An unbound 3600 ends the cleanup, even if one of the other four forms is loaded.
    if (!draw || !draw->Get_FormPanel()) return;
    for (int32_t id : {3600, 3700, 3800, 4000, 15200})
        if (auto* f = gui->Get_Form(id)) f->Delete();
    if (auto* cb = zrReach::CB())
        cb->Add_CallBack(kUnloadDelayMs, [] {
            // The manager is looked up when the delay ends, since it may have gone in the
            // meantime.
            if (auto* om = zrReach::OM()) om->Unload_Assets();
        });
}
