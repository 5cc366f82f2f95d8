/*
 * Turns ten drawn prizes face up in sequence. On_Action takes a pool's prize list, sets _iMode and
 * paints the card faces, while On_Visible rewinds the cards and starts the clock. Update does the
 * turning: _iState is the next card's index, _Ani holds the clip it waits for, and _bStop holds it
 * while a prize message is pending or open. A message goes from _Get_Msg, which stores the prize
 * in _Json, through a delayed _Show_Msg to _Play_MsgOff.
 */
#include "events/zrFormLuckyResult.h"

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "events/zrLuckyReveal.h"
#include "events/zrLuckyShared.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "stable/zrItemManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

// Milliseconds: the wait before the first card, from a turn to its message, and from this form's
// closing to the reveal form's.
constexpr int32_t kFirstDelay = 2000, kMsgDelay = 300, kCloseDelay = 200;
constexpr int32_t kSoundMsg = 30;
// This table and the two below are indexed by _iMode, so their order has to stay horses, point
// items, cash items.
constexpr const char* kKeys[3] = {"horse", "pitem", "citem"};
constexpr int32_t kOpenCodes[3] = {C::ZRA_RF_LUCKY_HORSE_OPEN, C::ZRA_RF_LUCKY_PITEM_OPEN,
                                   C::ZRA_RF_LUCKY_CITEM_OPEN};
constexpr int32_t kReveals[3] = {C::ZR_FORM_LUCKY_HORSE, C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_CITEM};

std::string Card_Name(int32_t k) {
    return "WI_" + std::to_string(15201 + k);
}

}  // namespace

const plat::Json& zrFormLuckyResult::Get_Prizes(int32_t iMode) const {
    // An index outside 0 to 2 falls back to the horse list.
    return _Arrays[iMode >= 0 && iMode < 3 ? iMode : 0];
}

void zrFormLuckyResult::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iMode = 0;
    _iState = 0;
    _Json = plat::Json();
    for (auto& a : _Arrays) a = plat::Json::array();
    _bStop = false;
    _bShowMsg = false;
}

// Opens over a reveal form: the lucky-draw menu's background stays.
void zrFormLuckyResult::On_Visible() {
    // The prize lists and _iMode are left as they are, so data that came in before the opening
    // survives it.
    _Json = plat::Json();
    _iState = 0;
    _iTick = zrReach::OM() ? zrReach::OM()->Get_TickCount() : 0;
    _Reset();
    // Update needs a clip to wait on before any card has turned; the first card's player, on which
    // _Reset has just played card_reset, serves for that.
    plat::Node* first = Find_Object(Get_FormNode(), Card_Name(0));
    _Ani = plat::Handle<plat::UiClipPlayer>(first ? first->getComponent<plat::UiClipPlayer>() : nullptr);
}

void zrFormLuckyResult::_Reset() {
    for (int32_t k = 0; k < 10; ++k) {
        plat::Node* card = Find_Object(Get_FormNode(), Card_Name(k));
        if (!card) continue;
        if (auto* t = card->getComponent<plat::UiTweenScale>()) {
            t->setEnabled(true);
            t->resetToBeginning();
            t->Play(true);
        }
        if (auto* c = card->getComponent<plat::UiClipPlayer>()) c->Play("card_reset");
        if (plat::Node* e = Find_Object(card, "effect"))
            if (auto* s = e->getComponent<plat::UiSpriteAnimation>()) s->Restart();
    }
}

void zrFormLuckyResult::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1;
    if (iTypeID == C::ZRA_RF_LUCKY_HORSE_DATA)
        _Recv(0, str);
    else if (iTypeID == C::ZRA_RF_LUCKY_PITEM_DATA)
        _Recv(1, str);
    else if (iTypeID == C::ZRA_RF_LUCKY_CITEM_DATA)
        _Recv(2, str);
}

void zrFormLuckyResult::_Recv(int32_t iMode, const std::string* StrJson) {
    // Set before the cards are painted, because _Set_Card reads it to choose between horse and
    // item pictures.
    _iMode = iMode;
    Set_Sprite(15202, iMode == 0 ? "treasure_title_02" : "treasure_title_01");
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) return;
    const plat::Json* a = zrPayload::Member(*j, kKeys[iMode]);
    // A reply without the pool's array empties the list, so prizes of an earlier draw are not
    // carried over.
    _Arrays[iMode] = a && a->is_array() ? *a : plat::Json::array();
    const plat::Json& arr = _Arrays[iMode];
    for (size_t k = 0; k < arr.size() && k < 10; ++k) {
        plat::Node* card = Find_Object(Get_FormNode(), Card_Name(int32_t(k)));
        plat::Node* frame = card ? Find_Object(card, "card_frame") : nullptr;
        if (frame) _Set_Card(arr[k], frame);
    }
}

void zrFormLuckyResult::_Set_Card(const plat::Json& j, plat::Node* frame) {
    if (plat::Node* back = Find_Object(frame, "card_back"))
        if (auto* s = back->getComponent<plat::UiSprite>()) s->sprite = zrLuckyReveal::Rarity(j, _iMode == 0);
    plat::Node* front = Find_Object(frame, "card_front");
    auto* fs = front ? front->getComponent<plat::UiSprite>() : nullptr;
    if (!fs) return;
    if (_iMode == 0) {
        fs->atlas = "horse_icon_atlas";
        fs->sprite = "icon_" + std::to_string(zrLucky::Int64Or(j, "skin"));
    } else if (auto* im = zrReach::Item()) {
        im->Set_ItemIcon(fs, int32_t(zrLucky::Int64Or(j, "item_no")), 0);
    }
}

// Besides returning the flag, this copies prize n into _Json, where the delayed _Show_Msg finds
// it. Past the end of the list it returns 0 and leaves _Json alone.
int64_t zrFormLuckyResult::_Get_Msg(int32_t n) {
    const plat::Json& arr = _Arrays[_iMode];
    if (n < 0 || size_t(n) >= arr.size()) return 0;
    _Json = arr[size_t(n)];
    return zrLucky::Int64Or(_Json, "msg");
}

void zrFormLuckyResult::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    const int64_t now = zrReach::OM() ? zrReach::OM()->Get_TickCount() : 0;
    plat::UiClipPlayer* a = _Ani.get();
    // A card turns when the first delay is over, cards are left, no message holds the turning and
    // the last clip has ended. Opened at tick 5000, the first turn comes at 7000 at the earliest.
    if (now < _iTick + kFirstDelay || _iState > 9 || _bStop || !a || a->isPlaying()) return;
    // n is the zero-based card while _iState already counts it: the first turn has n 0 and raises
    // the open code with 1, the tenth has n 9 and raises it with 10.
    const int32_t n = _iState++;
    plat::Node* card = Find_Object(Get_FormNode(), Card_Name(n));
    _Ani = plat::Handle<plat::UiClipPlayer>(card ? card->getComponent<plat::UiClipPlayer>() : nullptr);
    if (auto* c = _Ani.get()) c->Play("card_open");
    if (_Get_Msg(n) == 1) {
        // The hold is set at once and not in the callback, otherwise the next card could turn
        // within the 300 ms before the message shows.
        _bStop = true;
        if (auto* cb = zrReach::CB()) cb->Add_CallBack(kMsgDelay, [this] { _Show_Msg(); });
    }
    if (auto* gui = zrReach::GUI()) gui->On_Action(kOpenCodes[_iMode], _iState, nullptr);
}

void zrFormLuckyResult::_Show_Msg() {
    // Raised before the check below, so button 15202 can lift the hold even if there is no prize
    // to show.
    _bShowMsg = true;
    if (_Json.is_null() || !_Json.is_object()) return;
    zrFormSteps::Play_Sound(kSoundMsg);
    if (_iMode == 0) {
        const plat::Json* name = zrPayload::Member(_Json, "name");
        Set_Field(15200, name && name->is_string() ? name->get<std::string>() : std::string());
        if (auto* s = Find_Sprite(15200)) {
            s->atlas = "horse_icon_atlas";
            s->sprite = "icon_" + std::to_string(zrLucky::Int64Or(_Json, "skin"));
        }
    } else if (auto* im = zrReach::Item()) {
        const int32_t no = int32_t(zrLucky::Int64Or(_Json, "item_no"));
        if (auto d = im->Get_ItemData(no)) Set_Field(15200, d->stName);
        im->Set_ItemIcon(Find_Sprite(15200), no, 0);
    }
    if (plat::Node* p = Find_Object(Get_FormNode(), "IT_15201")) Play_Object(p, true, true);
}

void zrFormLuckyResult::_Play_MsgOff() {
    _bStop = false;
    if (plat::Node* p = Find_Object(Get_FormNode(), "IT_15201")) Play_Object(p, false, true);
}

void zrFormLuckyResult::_On_Close() {
    if (_iState < 10) return;
    Play(false, false, true);
    // The form number is taken now, so a reply that changes _iMode during the delay cannot make
    // the callback close another pool's form.
    const int32_t form = kReveals[_iMode];
    if (auto* cb = zrReach::CB())
        cb->Add_CallBack(kCloseDelay, [form] {
            auto* gui = zrReach::GUI();
            if (auto* r = gui ? gui->Get_Form<zrLuckyReveal>(form) : nullptr) r->Close();
        });
}

bool zrFormLuckyResult::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == 15201) {
        _On_Close();
        return true;
    }
    if (iFID == 15202) {
        if (_bShowMsg) _Play_MsgOff();
        return true;
    }
    return false;
}
