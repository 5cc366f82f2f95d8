/*
 * Shows an eight-slot wheel whose result is known before it turns. A roulette message fills the
 * slots and stores the winning one, then opens the form; button 17701 starts a rotation towards
 * that result. Fixed_Update keeps lengthening the running tween, which slows the wheel. When the
 * tween finishes, widget 17713 is shown, and a delayed callback plays the closing clips and sends
 * the roulette id. _TwRot links these steps: while it is empty, Fixed_Update does nothing.
 */
#include "events/zrFormRoulette.h"

#include <algorithm>

#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrItemManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace S = zrFormSteps;
namespace C = Common;
using plat::Node;

namespace {

constexpr int32_t kSlots = 8;
constexpr float kSpinSeconds = 0.5f;
constexpr float kAddStart = 0.1f;
constexpr float kAddGrowth = 0.0022f;
// Growing by a growing step each 0.02 s fixed step, the duration would outrun the
// progress (a linear tween then creeps toward about 63% of its turn and never ends);
// held at this length the spin still slows for the first second and ends in about 7 s.
constexpr float kMaxSpinSeconds = 10.f;
constexpr int32_t kHideMs = 1200;
constexpr int32_t kItemFreeCash = 100, kItemCash = 103;

}  // namespace

std::string zrFormRoulette::Count_Text(int32_t iItemNo, int64_t iCount) {
    // Counts of the two cash items go through Get_NumStr, those of other items are plain digits.
    if (iItemNo == kItemFreeCash || iItemNo == kItemCash) return zrConvert::Get_NumStr(iCount);
    return std::to_string(iCount);
}

plat::Node* zrFormRoulette::Wheel_Part(int32_t iFID) {
    auto* w = Get_FormNode() ? Find_Widget(iFID) : nullptr;
    return w ? w->node() : nullptr;
}

plat::UiClipPlayer* zrFormRoulette::_Clips(const std::string& stName) {
    Node* panel = Get_FormNode();
    // An empty name means the form's own panel.
    Node* n = stName.empty() ? panel : Find_Object(panel, stName);
    return n ? n->getComponent<plat::UiClipPlayer>() : nullptr;
}

void zrFormRoulette::On_Visible() {
    zrIFormBase::On_Visible();
    _Kill_Tween();
    _fAdd = kAddStart;
    _bStart = false;
    for (int32_t id = 17711; id <= 17718; ++id) Set_Active("sprite", id, false);
    _Reset();
    _Ani = plat::Handle<plat::UiClipPlayer>(_Clips("WI_17714"));
}

void zrFormRoulette::_Reset() {
    // Hidden and rewound here, so that _On_Finish can show it afresh after the next spin.
    Set_Active("widget", 17713, false);
    if (Node* fx = Wheel_Part(17713))
        for (const char* name : {"effect1", "effect2"})
            if (Node* s = Find_Object(fx, name))
                if (auto* a = s->getComponent<plat::UiSpriteAnimation>()) a->Restart();
    if (Node* wheel = Wheel_Part(17711)) wheel->setLocalEulerAngles({0, 0, 0});
}

void zrFormRoulette::_Kill_Tween() {
    if (auto* t = _TwRot.get())
        if (auto* e = t->engine()) e->destroy(t);
    // Emptying the handle also ends the stretching in Fixed_Update.
    _TwRot = {};
}

void zrFormRoulette::On_Invisible() {
    _Kill_Tween();
    Set_Active("widget", 17713, false);
}

bool zrFormRoulette::On_Escape() {
    // The back key is taken and the wheel stays.
    return Get_Active() && !S::Tutorial_Runs();
}

void zrFormRoulette::Fixed_Update() {
    auto* t = _TwRot.get();
    if (!t) return;
    // From 0.5 s, the first steps give 0.6, 0.7022 and 0.8066 s; the cap of 10 s is reached at the
    // 59th step.
    t->duration = std::min(t->duration + _fAdd, kMaxSpinSeconds);
    _fAdd += kAddGrowth;
}

bool zrFormRoulette::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 17701) return false;
    _On_Start();
    return true;
}

bool zrFormRoulette::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_ROULETTE_DATA) return false;
    _Recv_Roulette(StrJson, dwDa1);
    return true;
}

void zrFormRoulette::_Recv_Roulette(const std::string* StrJson, int32_t iCode) {
    if (!StrJson) return;
    auto* gui = zrReach::GUI();
    // Code 0 needs the consent of Check_PopForm to open the wheel; other codes skip that test.
    if (iCode == 0 && !(gui && gui->Check_PopForm())) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_Roulette error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // Filled before Play, so the form opens with its slots already painted.
    _Set_Data(*j);
    Play(true, false, true);
}

void zrFormRoulette::_Set_Data(const plat::Json& j) {
    auto* im = zrReach::Item();
    _iRouID = zrPayload::Int<int32_t>(j, "id").value_or(0);
    _iResult = zrPayload::Int<int32_t>(j, "result").value_or(0);
    for (int32_t k = 1; k <= kSlots; ++k) {
        const std::string n = std::to_string(k);
        const int32_t item = zrPayload::Int<int32_t>(j, ("item_no" + n).c_str()).value_or(0);
        const int64_t cnt = zrPayload::Int64(j, ("cnt" + n).c_str()).value_or(0);
        Set_Field(17700 + k, Count_Text(item, cnt));
        if (!im) continue;
        im->Set_ItemIcon(Find_Sprite(17700 + k), item, 0);
        // The result counts from 0 and the keys from 1: a result of 2 picks item_no3, whose icon
        // also goes to sprite 17720.
        if (k - 1 == _iResult) im->Set_ItemIcon(Find_Sprite(17720), item, 0);
    }
}

void zrFormRoulette::_On_Start() {
    Node* wheel = Wheel_Part(17711);
    // _bStart is cleared in On_Visible and not after the spin, so the wheel turns once per
    // opening.
    if (_bStart || !wheel) return;
    _Kill_Tween();
    if (auto* a = _Ani.get(); a && a->findClip("light_ani01")) a->Play("light_ani01");
    _fAdd = kAddStart;
    _bStart = true;
    auto* e = plat::Engine::current();
    // A random offset between -20 and 20 goes to End_Angle with the result; without an engine it
    // is 0.
    const int32_t r = e ? e->random().range(-20, 20) : 0;
    auto* om = zrObjectManager::Get_Current();
    _iTick = om ? om->Get_TickCount() : 0;
    wheel->setLocalEulerAngles({0, 0, 0});
    auto* t =
        plat::uiBegin<plat::UiTweenRotation>(wheel, kSpinSeconds, plat::Vec3{0, 0, End_Angle(_iResult, r)});
    if (!t) return;
    t->vFrom = {0, 0, 0};
    t->OnFinished.Set([this](plat::UiTween&) { _On_Finish(); });
    // From here Fixed_Update sees the tween and begins to stretch it.
    _TwRot = plat::Handle<plat::UiTweenRotation>(t);
}

void zrFormRoulette::_On_Finish() {
    _Kill_Tween();
    if (auto* a = _Ani.get()) a->Stop();
    auto* om = zrObjectManager::Get_Current();
    const int64_t now = om ? om->Get_TickCount() : 0;
    // Logs how many milliseconds the spin took, as the stretching makes that differ from the 0.5 s
    // it began with.
    zrObjectManager::Log("Tickcount = " + std::to_string(now - _iTick));
    if (auto* c = _Clips("WI_17720")) c->Play("item_reset_ani04", true, true);
    Set_Active("widget", 17713, true);
    // The result stays in view for 1,200 ms before the closing clips.
    if (auto* cb = om ? om->Get_CBManager() : nullptr) cb->Add_CallBack(kHideMs, [this] { _CB_PlayHide(); });
}

void zrFormRoulette::_CB_PlayHide() {
    if (auto* c = _Clips("")) c->Play("roulette_result_out_ani", true, true, true);
    if (auto* c = _Clips("WI_17720")) c->Play("item_out_ani04", true, true, true);
    // Sent as soon as the closing clips have been started, without waiting for their end.
    S::Send(C::ZRC_ROULETTE_ENTER, _iRouID);
}
