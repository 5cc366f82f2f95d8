/*
 * Runs the reveal of one reward from the box to the claim. On_Action stores mode and value first;
 * On_Visible fills the texts from them, starts the clips and books the two callbacks that bring in
 * the button and then enable it. A press starts the exit clip and the claim, and the hook set in
 * ReLoad closes the popup when that clip ends. The collider of BU_06001 is the shared state that
 * tells whether a press counts.
 */
#include "social/zrFormFriendGift.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "social/zrMailManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kMsgPoints = 125;  // a video reward of another kind
constexpr int32_t kMsgCash = 267;    // a video reward of kind 1
constexpr int32_t kButtonTick = 2100;
constexpr int32_t kFinishTick = 2500;
constexpr int32_t kGiftTick = 1000;

// The reward display of a mode: 1, 2, or 3 for every other mode.
std::string Display_No(int32_t iMode) {
    return iMode == 0 ? "1" : iMode == 1 ? "2" : "3";
}

}  // namespace

void zrFormFriendGift::ReLoad() {
    zrIFormBase::ReLoad();
    if (!Get_FormPanel()) return;
    // The exit clips end the display: the popup closes when one has played.
    for (const char* n : {"WI_06011", "WI_06012", "WI_06013"})
        if (auto* clips = _Clips(n))
            clips->OnDone.Set([this](const std::string& clip) {
                // The prefix test takes item_out_ani01 to item_out_ani03 alike and passes over the
                // reset clips on the same players. Get_Active keeps a clip that ends after an
                // escape from closing the popup a second time.
                if (clip.rfind("item_out_ani", 0) == 0 && Get_Active()) Play(false, false, false);
            });
}

plat::UiClipPlayer* zrFormFriendGift::_Clips(const std::string& stName) {
    Node* n = zrObjectManager::FindEx(stName, plat::Handle<Node>(Get_FormNode())).get();
    if (!n) {
        // A name not found under the form is looked up through the engine, so names used here
        // should not also belong to an object elsewhere.
        auto* e = plat::Engine::current();
        n = e ? e->find<Node>(stName) : nullptr;
    }
    return n ? n->getComponent<plat::UiClipPlayer>() : nullptr;
}

void zrFormFriendGift::_Play(const std::string& stName, const std::string& stClip) {
    auto* clips = _Clips(stName);
    if (!clips) return;
    clips->setEnabled(true);
    clips->Play(stClip, true, true);
}

void zrFormFriendGift::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID != C::ZRA_RF_GIFT_MODE) return;
    _iMode = dwDa1;
    // Without a text the value stays as it was; a text that does not read as a number gives 0.
    if (str) _iValue = zrPayload::Decimal<int32_t>(*str).value_or(0);
}

void zrFormFriendGift::_Set_Data() {
    switch (_iMode) {
        case 2: {
            auto* im = zrReach::Item();
            if (!im) return;
            if (auto d = im->Get_ItemData(_iValue)) Set_Field(6001, d->stName);
            if (auto* s = Find_Sprite(6003)) im->Set_ItemIcon(s, _iValue, 0);
            return;
        }
        // Mode 1 takes message 125 and mode 0 message 267, each filled with the count.
        case 1:
            Set_Field(6001, zrStallText::Fill(zrFormSteps::Message(kMsgPoints), {_iValue}));
            return;
        case 0:
            Set_Field(6001, zrStallText::Fill(zrFormSteps::Message(kMsgCash), {_iValue}));
            return;
        default:
            return;
    }
}

void zrFormFriendGift::On_Visible() {
    zrIFormBase::On_Visible();
    _Set_Data();
    _Set_Collider(false);
    if (Node* b = _Find_Transform("BU_06001")) b->setActive(false);  // hidden until its tween
    if (auto* cb = zrReach::CB()) {
        cb->Add_CallBack(kButtonTick, [this] { _CB_Button(); });
        cb->Add_CallBack(kFinishTick, [this] { _CB_Finish(); });
    }
    _Play("WI_06001", "gift_box_ani_in01");
    for (int32_t id : {6011, 6012, 6013}) Set_Active("widget", id, false);
    // The mode picks both the object and the clip: mode 0 plays item_reset_ani01 on WI_06011, mode
    // 2 plays item_reset_ani03 on WI_06013.
    const std::string k = Display_No(_iMode);
    _Play("WI_0601" + k, "item_reset_ani0" + k);
    _Play("giftbox", "gift_box_open");
}

void zrFormFriendGift::_CB_Button() {
    if (Node* b = _Find_Transform("BU_06001")) Play_Object(b, true, true);
}

void zrFormFriendGift::_CB_Finish() {
    _Set_Collider(true);
}

bool zrFormFriendGift::Get_Collider() const {
    auto* self = const_cast<zrFormFriendGift*>(this);
    Node* b = Get_FormNode() ? self->_Find_Transform("BU_06001") : nullptr;
    auto* c = b ? b->getComponent<plat::UiCollider>() : nullptr;
    return c && c->enabled();
}

void zrFormFriendGift::_Set_Collider(bool bActive) {
    Node* b = _Find_Transform("BU_06001");
    if (auto* c = b ? b->getComponent<plat::UiCollider>() : nullptr) c->setEnabled(bActive);
}

bool zrFormFriendGift::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 6001) return false;
    // Callers other than a tap (the tutorial) reach the handler too: the collider decides.
    if (!Get_Collider()) return true;
    // Switched off before anything else, so a second press during the exit clip ends at the check
    // above and the claim goes out once.
    _Set_Collider(false);
    _Play_Out();
    return true;
}

void zrFormFriendGift::_Play_Out() {
    const std::string k = Display_No(_iMode);
    _Play("WI_0601" + k, "item_out_ani0" + k);
    if (_iMode != 0 && _iMode != 1) {
        // The callback captures nothing of the popup, since the exit clip may have closed it
        // before the second is over.
        if (auto* cb = zrReach::CB())
            cb->Add_CallBack(kGiftTick, [] {
                if (auto* mail = zrReach::Mail()) mail->Check_Gift();
            });
        return;
    }
    zrFormSteps::Send(C::ZRC_ADS_GET);
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_ADS_RESET, 0, nullptr);
}

bool zrFormFriendGift::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}
