/*
 * Runs a prize box through the states in _iState: 0 dropping, 1 shaking, 2 opening, 3 and 4
 * showing the prizes, 5 resting, 6 closing. Update moves on only while the box clip is stopped; a
 * tap on the box sets 2 and Close sets 6. The draw result comes in separately through On_Action
 * and fills _iMode and _Prizes, which later pick the clips, the sound and whether one card turns
 * or the result form opens. The result therefore has to be in before the box is tapped.
 */
#include "events/zrLuckyReveal.h"

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "events/zrFormTutorial.h"
#include "events/zrLuckyShared.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSprite.h"
#include "social/zrMailManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int32_t kSoundOpen1 = 27;
constexpr int32_t kSoundOpen10 = 28;
// Milliseconds. Close queues both the gift check and the tutorial step, and the shorter tutorial
// delay makes that step come due first.
constexpr int32_t kGiftDelay = 1000, kTutorialDelay = 500, kMsgDelay = 1000, kMsgCloseDelay = 300;

// Without a callback manager the call is dropped, not run at once.
void Later(int32_t ms, zrDelegate d) {
    if (auto* cb = zrReach::CB()) cb->Add_CallBack(ms, std::move(d));
}

}  // namespace

// The fields are positional: the clip names run drop, shake, open10, open1, out10, out1, so the
// ten-draw clip stands before the single one. Here a ten-draw opens with treasure_ani02 and a
// single draw with treasure_ani02a. A form keeps only a reference to its row, so the row has to
// outlive the form.
const zrLuckyReveal::Param zrLuckyReveal::HORSE = {C::ZR_FORM_LUCKY_HORSE,
                                                   C::ZRA_RF_LUCKY_HORSE_DATA,
                                                   C::ZRA_RF_LUCKY_HORSE_OPEN,
                                                   "horse",
                                                   false,
                                                   "treasure_drop_ani02",
                                                   "treasure_vibrate_ani02",
                                                   "treasure_ani02",
                                                   "treasure_ani02a",
                                                   "treasure_ani02_out",
                                                   "treasure_ani02a_out",
                                                   true};
const zrLuckyReveal::Param zrLuckyReveal::PITEM = {C::ZR_FORM_LUCKY_PITEM,
                                                   C::ZRA_RF_LUCKY_PITEM_DATA,
                                                   C::ZRA_RF_LUCKY_PITEM_OPEN,
                                                   "pitem",
                                                   false,
                                                   "treasure_drop_ani",
                                                   "treasure_vibrate_ani",
                                                   "treasure_ani01",
                                                   "treasure_ani01a",
                                                   "treasure_ani01_out",
                                                   "treasure_ani01a_out",
                                                   false};
const zrLuckyReveal::Param zrLuckyReveal::CITEM = {C::ZR_FORM_LUCKY_CITEM,
                                                   C::ZRA_RF_LUCKY_CITEM_DATA,
                                                   C::ZRA_RF_LUCKY_CITEM_OPEN,
                                                   "citem",
                                                   true,
                                                   "treasure_drop_ani03",
                                                   "treasure_vibrate_ani03",
                                                   "treasure_ani03",
                                                   "treasure_ani03a",
                                                   "treasure_ani03_out",
                                                   "treasure_ani03a_out",
                                                   false};

// The message test comes first and outranks the others. The item bound is exclusive: without a
// message, item 8000 gives rare_01 and 8001 gives rare_02.
std::string zrLuckyReveal::Rarity(const plat::Json& j, bool bHorse) {
    if (zrLucky::Int64Or(j, "msg") != 0) return "rare_03";
    if (bHorse ? zrLucky::Int64Or(j, "sex") != 0 : zrLucky::Int64Or(j, "item_no") > 8000) return "rare_02";
    return "rare_01";
}

// Cards are numbered from the form id: on form 3800, card 1 is WI_03801 and card 10 is WI_03810.
// Callers test the result for null.
plat::Node* zrLuckyReveal::_Card(int32_t n) {
    return Find_Object(Get_FormNode(), zrLucky::Id_Name("WI_", _Id(n)));
}

void zrLuckyReveal::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Prizes = plat::Json::array();
    _iMode = 0;
    _iState = 0;
    plat::Node* box = Find_Object(Get_FormNode(), zrLucky::Id_Name("WI_", _P.iFormID));
    // With no box widget or clip player this handle stays empty, and then Update, the box tap and
    // Close all return without doing anything.
    _Ani = plat::Handle<plat::UiClipPlayer>(box ? box->getComponent<plat::UiClipPlayer>() : nullptr);
}

// Opens over the lucky-draw menu: the menu's background stays.
void zrLuckyReveal::On_Visible() {
    // Only the state restarts here. _iMode and _Prizes are left alone, so a result received before
    // the form is shown is kept.
    _iState = 0;
    if (auto* a = _Ani.get()) a->Play(_P.drop);
    for (int32_t n = 1; n <= 10; ++n) {
        plat::Node* card = _Card(n);
        if (!card) continue;
        if (auto* c = card->getComponent<plat::UiClipPlayer>()) c->Play("card_reset");
        if (plat::Node* e = Find_Object(card, "effect"))
            if (auto* s = e->getComponent<plat::UiSpriteAnimation>()) s->Restart();
    }
    // The close button stays hidden until _Play_Open shows it, which happens only for a single
    // draw without a prize message.
    Set_Active("button", _Id(2), false);
}

void zrLuckyReveal::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == _P.iData)
        _Recv_Data(str);
    else if (iTypeID == _P.iOpen)
        _Recv_Open(dwDa1);
}

// Takes the draw result: mode, new balances and prizes. Text that does not parse to an object is
// logged and leaves the previous mode and prizes in place.
void zrLuckyReveal::_Recv_Data(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("LuckyReveal Recv_Data error " + *StrJson);
        return;
    }
    _iMode = int32_t(zrLucky::Int64Or(*j, "mode"));
    if (auto* ch = zrReach::Char()) {
        if (_P.bCash) {
            const plat::Json* c = zrPayload::Member(*j, "cash");
            // The cash balance is expected as a decimal string, not a JSON number. Any other form
            // is logged and the old balance kept, but the free cash and the prizes are still
            // taken.
            auto cash = c && c->is_string() ? zrPayload::Decimal64(c->get<std::string>()) : std::nullopt;
            if (cash)
                ch->Set_Cash(*cash, false);
            else
                zrObjectManager::Error_Log("LuckyReveal cash error " +
                                           (c ? c->dump() : std::string("(none)")));
            ch->Set_FreeCash(int32_t(zrLucky::Int64Or(*j, "free_cash")), true);
        } else {
            ch->Set_Point(int32_t(zrLucky::Int64Or(*j, "point")), false);
            ch->Set_FreePoint(int32_t(zrLucky::Int64Or(*j, "free_point")), true);
        }
    }
    const plat::Json* a = zrPayload::Member(*j, _P.key);
    if (!a || !a->is_array()) {
        // Dropping the old prizes matters: _Play_Open then takes its empty branch and does not
        // show a card from an earlier draw.
        _Prizes = plat::Json::array();
        return;
    }
    _Prizes = *a;
    // Index 0 goes to card 1. The form has ten cards, so prizes past the tenth stay in _Prizes but
    // are not drawn.
    for (size_t k = 0; k < _Prizes.size() && k < 10; ++k) {
        plat::Node* card = _Card(int32_t(k) + 1);
        plat::Node* frame = card ? Find_Object(card, "card_frame") : nullptr;
        if (frame) _Set_Data(_Prizes[k], frame);
    }
    // Only a single draw (mode 0) fills the separate picture and name of its one prize below.
    if (_iMode != 0 || _Prizes.empty()) return;
    const plat::Json& first = _Prizes[0];
    if (_P.bHorse) {
        Set_Sprite(_Id(1), "icon_" + std::to_string(zrLucky::Int64Or(first, "skin")));
        const plat::Json* name = zrPayload::Member(first, "name");
        Set_Field(_Id(1), name && name->is_string() ? name->get<std::string>() : std::string());
        return;
    }
    auto* im = zrReach::Item();
    if (!im) return;
    const int32_t no = int32_t(zrLucky::Int64Or(first, "item_no"));
    im->Set_ItemIcon(Find_Sprite(_Id(1)), no, 0);
    if (auto d = im->Get_ItemData(no)) Set_Field(_Id(1), d->stName);
}

// Dresses both sides of a card before it is turned: the back shows the rarity, the front the horse
// or item. A missing front still leaves the back set.
void zrLuckyReveal::_Set_Data(const plat::Json& j, plat::Node* frame) {
    if (plat::Node* back = Find_Object(frame, "card_back"))
        if (auto* s = back->getComponent<plat::UiSprite>()) s->sprite = Rarity(j, _P.bHorse);
    plat::Node* front = Find_Object(frame, "card_front");
    auto* fs = front ? front->getComponent<plat::UiSprite>() : nullptr;
    if (!fs) return;
    if (_P.bHorse) {
        fs->sprite = "icon_" + std::to_string(zrLucky::Int64Or(j, "skin"));
        if (plat::Node* mark = Find_Object(front, "icon01"))
            if (auto* m = mark->getComponent<plat::UiSprite>())
                m->sprite = zrLucky::Int64Or(j, "sex") != 0 ? "CO_0023" : "CO_0024";
        return;
    }
    if (auto* im = zrReach::Item()) im->Set_ItemIcon(fs, int32_t(zrLucky::Int64Or(j, "item_no")), 0);
}

void zrLuckyReveal::_Recv_Open(int32_t n) {
    if (plat::Node* card = _Card(n))
        if (auto* c = card->getComponent<plat::UiClipPlayer>()) c->Play("card_open");
}

// Each pass makes at most one state change, and none while a clip plays, so the open clip has to
// end before a card turns or the result form appears.
void zrLuckyReveal::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    plat::UiClipPlayer* a = _Ani.get();
    if (!a || a->isPlaying()) return;
    // States 1 and 5 have no case because they wait for input. A single draw goes 2, 3, 4, turning
    // its card on leaving 3; a ten-draw shows the result form on leaving 2 and passes through 3
    // and 4 with nothing more to do.
    switch (_iState) {
        case 0:
            a->Play(_P.shake);
            Set_Active("button", _Id(1), true);
            _iState = 1;
            break;
        case 2:
            if (_iMode != 0) Play(true, C::ZR_FORM_LUCKY_RESULT, false, true);
            _iState = 3;
            break;
        case 3:
            if (_iMode == 0) _Play_Open();
            _iState = 4;
            break;
        case 4:
            _iState = 5;
            break;
        case 6:
            // Reached only after the out clip has ended, so the form does not vanish in the middle
            // of it.
            Play(false, false, true);
            break;
        default:
            break;
    }
}

void zrLuckyReveal::_On_BoxClick() {
    plat::UiClipPlayer* a = _Ani.get();
    // A tap is accepted during the drop as well as the shake. From state 2 on it is ignored, so
    // the box opens once per showing.
    if (!a || _iState > 1) return;
    _iState = 2;
    a->Play(_iMode != 0 ? _P.open10 : _P.open1);
    zrFormSteps::Play_Sound(_iMode != 0 ? kSoundOpen10 : kSoundOpen1);
}

void zrLuckyReveal::_Play_Open() {
    // A single draw without its prize still gets its close button, or the
    // form could not be left.
    if (_Prizes.empty()) {
        Set_Active("button", _Id(2), true);
        return;
    }
    _Recv_Open(1);
    if (zrLucky::Int64Or(_Prizes[0], "msg") == 0)
        Set_Active("button", _Id(2), true);
    else
        Later(kMsgDelay, [this] { _Show_Msg(); });
}

void zrLuckyReveal::_Show_Msg() {
    if (plat::Node* p = Find_Object(Get_FormNode(), zrLucky::Id_Name("IT_", _Id(1))))
        Play_Object(p, true, true);
}

void zrLuckyReveal::Close() {
    // One close per opening: a second tap on the prize message, or the result
    // form's close after it, must not re-run the gift list and tutorial steps.
    plat::UiClipPlayer* a = _Ani.get();
    if (!a || _iState == 6) return;
    _iState = 6;
    a->Play(_iMode != 0 ? _P.out10 : _P.out1);
    // Captures nothing and looks the mail manager up when it fires, so it does not depend on this
    // form.
    Later(kGiftDelay, [] {
        if (auto* mm = zrReach::Mail()) mm->Check_Gift();
    });
    // Whether the tutorial runs is decided now, at closing, but its form is looked up only when
    // the delay ends.
    if (_P.bHorse && zrFormSteps::Tutorial_Runs()) {
        Later(kTutorialDelay, [] {
            auto* gui = zrReach::GUI();
            if (auto* t = gui ? gui->Get_Form<zrFormTutorial>() : nullptr) t->Set_Next();
        });
    }
}

bool zrLuckyReveal::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == _Id(1)) {
        _On_BoxClick();
        return true;
    }
    if (iFID == _Id(2)) {
        // On the horse form a tap before state 5 is consumed without closing.
        if (!_P.bHorse || _iState == 5) Close();
        return true;
    }
    if (iFID == _Id(3)) {
        Later(kMsgCloseDelay, [this] { Close(); });
        return true;
    }
    return false;
}
