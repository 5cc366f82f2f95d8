/*
 * Plays a market page out and its back target in, and vets the row index of a clicked button
 * before a page uses it on its offer.
 */
#include "breeding/zrFormMarketPage.h"

#include <string>

#include "core/CommonConst.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/ui/UiButton.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

bool zrFormMarketPage::On_Escape() {
    return Escape_Close(false, [this] { Back(); });
}

void zrFormMarketPage::Back() {
    const int32_t target = Back_Target();
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    Play(true, target, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(target);
}

plat::Node* zrFormMarketPage::Button_Row(plat::UiButton* Button) {
    // The row is taken to be the direct parent of the button's node; a button nested deeper would
    // match no row.
    return Button && Button->node() ? Button->node()->parent() : nullptr;
}

int zrFormMarketPage::Checked_Index(int index, const std::optional<plat::Json>& offer, const char* stAction) {
    if (index < 0) {
        zrObjectManager::Error_Log(std::string(stAction) + " index = -1");
        return -1;
    }
    // With 3 entries index 2 passes and 3 is refused; with no offer held every index is refused.
    if (!offer || size_t(index) >= offer->size()) {
        zrObjectManager::Error_Log(std::string(stAction) + " index > Array.Count");
        return -1;
    }
    return index;
}
