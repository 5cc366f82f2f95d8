/*
 * Handles the two buttons of the menu: 11002 opens the group search directly, while 11001 goes
 * through checks on the player's data before the create page opens.
 */
#include "groups/zrFormGroupMenu.h"

#include "core/CommonForms.h"
#include "groups/zrGroupSteps.h"
#include "stable/zrCharData.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {
constexpr int32_t kMsgInGroup = 307;
constexpr int32_t kMsgLevel = 308;
}  // namespace

bool zrFormGroupMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == 11002) {
        Open_Page(this, Common::ZR_FORM_GROUP_SEARCH);
        return true;
    }
    if (iFID == 11001) {
        _Create_Group();
        return true;
    }
    return false;
}

// Membership is tested before level, so a grouped player sees message 307 whatever the level. The
// required level itself is enough: if 20 is needed, 20 opens the page and 19 gets message 308.
void zrFormGroupMenu::_Create_Group() {
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    if (!d) {
        zrObjectManager::Error_Log("Get_PData error");
        return;
    }
    if (!d->stGroupName.empty()) {
        zrFormSteps::Show_MessageEx(0, kMsgInGroup);
        return;
    }
    const int32_t need = Setting().iGrNeLevel;
    if (d->iLevel >= need) {
        Open_Page(this, Common::ZR_FORM_GROUP_CREATE);
        return;
    }
    if (auto* m = zrReach::Message())
        m->Show_MessageEx(0, zrStallText::Fill(zrFormSteps::Message(kMsgLevel), {need}));
}
