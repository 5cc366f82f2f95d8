#include "breeding/zrFormItemWakeResult.h"

#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {
constexpr int32_t kSoundSuccess = 22;
constexpr int32_t kSoundFail = 23;
}  // namespace

// Each opening hooks the end of PN_14101's tween once.
void zrFormItemWakeResult::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* old = _Tween.get()) old->OnFinished.Remove(_iHook);
    plat::Node* form = Get_FormNode();
    plat::Node* n =
        form ? zrObjectManager::FindEx("PN_14101", plat::Handle<plat::Node>(form)).get() : nullptr;
    auto* t = n ? n->getComponent<plat::UiTweenPosition>() : nullptr;
    _Tween = plat::Handle<plat::UiTweenPosition>(t);
    if (!t) {
        zrObjectManager::Error_Log("PN_14101 tween == null");
        return;
    }
    _iHook = t->OnFinished.Add([this](plat::UiTween&) { _On_End(); }, true);
}

void zrFormItemWakeResult::_On_End() {
    Play(false, true, true);
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_WAKE_ITEM_END, 0, nullptr);
}

void zrFormItemWakeResult::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID != Common::ZRA_RF_WAKE_ITEM_RES) return;
    Set_Sprite(14101, dwDa1 != 0 ? "success" : "fail");
    zrFormSteps::Play_Sound(dwDa1 != 0 ? kSoundSuccess : kSoundFail);
}
