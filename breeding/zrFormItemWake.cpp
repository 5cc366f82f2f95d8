#include "breeding/zrFormItemWake.h"

#include <algorithm>

#include "breeding/zrFormItemStone.h"
#include "breeding/zrItemLines.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemData.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kSoundWait = 21;
constexpr int32_t kHelpMode = 6;
constexpr int32_t kMarks = 6413;  // small crystal marks 6413..6417, 6418 the sixth
constexpr int32_t kSixth = 6418;
constexpr int32_t kFlashStar = 6430;  // + star level 1..5
constexpr int32_t kFlashCrystal = 6441;
constexpr int32_t kIndicator = 6421;
constexpr int32_t kRateMark = 6429;

// The six stats the form shows, in its label order: current label, label after
// the next star, its marker.
struct Shown {
    int16_t zrItemAbility::*stat;
    int32_t now, after, marker;
};
constexpr Shown kShown[] = {
    {&zrItemAbility::iTemper, 6402, 6403, 6423}, {&zrItemAbility::iGrass, 6404, 6405, 6424},
    {&zrItemAbility::iSpeed, 6406, 6407, 6425},  {&zrItemAbility::iMud, 6408, 6409, 6426},
    {&zrItemAbility::iEnergy, 6410, 6411, 6427}, {&zrItemAbility::iPower, 6412, 6413, 6428}};

zrCharData* Char() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}
int32_t Stones() {
    zrCharData* d = Char();
    return d ? d->iStone : 0;
}
using zrItemLines::Owned;
std::shared_ptr<const zrItemStar> Star_Row(int32_t iItemNo) {
    auto* m = zrReach::Item();
    return m ? m->Get_ItemStar(iItemNo) : nullptr;
}
Node* Blank_Node() {
    auto* gui = zrReach::GUI();
    zrIFormBase* f = gui ? gui->Get_Form(C::ZR_FORM_BLANK) : nullptr;
    return f ? f->Get_FormNode() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- table rules

int32_t zrFormItemWake::Cost(const zrItemStar& s, int32_t iLevel) {
    const int32_t m[] = {s.iM1, s.iM2, s.iM3, s.iM4, s.iM5};
    return m[std::clamp(iLevel, 0, 4)];
}

const zrItemAbility& zrFormItemWake::Gain(const zrItemStar& s, int32_t iLevel) {
    const zrItemAbility* ab[] = {&s.Ab1, &s.Ab2, &s.Ab3, &s.Ab4, &s.Ab5};
    return *ab[std::clamp(iLevel, 0, 4)];
}

int32_t zrFormItemWake::Stone_Bonus(const zrItemStar& s, int32_t iStar) {
    if (iStar <= 5) return s.iStarRate1;
    return iStar <= 11 ? s.iStarRate2 : s.iStarRate3;
}

std::string zrFormItemWake::Rate_Text(const zrItemStar& s, int32_t iStar, bool bStone) {
    const int64_t r = s.Get_Rate(iStar);
    if (!bStone) return zrStallText::Fill("{0}%", {r});
    return zrStallText::Fill("{0}% - {1}%", {r, r + Stone_Bonus(s, iStar)});
}

// ---------------------------------------------------------------- binding, opening, closing

void zrFormItemWake::ReLoad() {
    zrIFormBase::ReLoad();
    _bWaiting = false;
    _Wait = {};
    _Alpha = {};
    Node* form = Get_FormNode();
    _BU6406 = form ? zrObjectManager::FindEx("BU_06404", plat::Handle<Node>(form)) : plat::Handle<Node>();
}

void zrFormItemWake::On_Visible() {
    zrIFormBase::On_Visible();
    _iCount = 0;
    _iItemNo = 0;
    _Clear();
    _bUseStone = false;
    _bBtnStone = false;
    if (auto* old = _Alpha.get())
        if (auto* e = old->engine()) e->destroyImmediate(old);
    _Alpha = {};
    if (auto* s = Find_Sprite(kIndicator)) {
        auto* t = s->node()->addComponent<plat::UiTweenAlpha>();
        t->from = 1;
        t->fTo = 0;
        t->duration = FADE_SEC;
        t->setFactor(1);  // the switch starts off: the indicator hidden
        _Alpha = plat::Handle<plat::UiTweenAlpha>(t);
    }
}

void zrFormItemWake::On_Invisible() {
    if (auto* t = _Alpha.get())
        if (auto* e = t->engine()) e->destroy(t);
    _Alpha = {};
}

void zrFormItemWake::_Clear() {
    Set_Active("widget", 6401, false);
    Set_Active("sprite", kRateMark, false);
    Set_Active("sprite", 6402, false);
    // Nothing chosen: no cost and no level, so an attempt stops at the checks.
    _iMoney = 0;
    _iLevel = 0;
    _iMaxLevel = 0;
    _bBtnStone = false;
    _Set_StoneButton(false);
    for (int32_t id : {6408, 6415, 6416}) Set_Field(id, std::string());
    for (int32_t id = kMarks; id <= kSixth; ++id) Set_Sprite(id, "power_blank_s");
    Set_Field(6417, Stones());
}

// ---------------------------------------------------------------- the item

void zrFormItemWake::_Refresh_WakeItem(int32_t iItemNo, bool bFull) {
    _iItemNo = 0;
    if (iItemNo == 0) {
        _Clear();
        return;
    }
    _iItemNo = iItemNo;
    zrPItemData* item = Owned(iItemNo);
    auto* m = zrReach::Item();
    auto row = m ? m->Get_ItemData(iItemNo) : nullptr;
    auto star = Star_Row(iItemNo);
    if (!item || !row || !star) {
        if (bFull) _Clear();
        return;
    }
    if (auto* s = Find_Sprite(6402)) {
        m->Set_ItemIcon(s, iItemNo, 0);
        s->node()->setActive(true);
    }
    Set_Active("widget", 6401, true);
    Set_Field(6401, row->stName);
    Set_Field(6414, int32_t(item->iCnt));
    for (const Shown& x : kShown) Set_Field(x.now, int32_t(item->Ab.*x.stat));

    _iMaxLevel = item->iMaxStar;
    _iLevel = item->iStar / C::ZR_STAR_CRYSTAL;
    zrItemAbility gain;
    if (_iLevel < _iMaxLevel) {
        if (_iLevel >= C::ZR_MAX_STAR)
            zrObjectManager::Error_Log("Refresh_WakeItem level=" + std::to_string(_iLevel) + " error");
        gain = Gain(*star, _iLevel);
        _iMoney = Cost(*star, _iLevel);
        Set_Field(6416, _iMoney);
    }
    for (const Shown& x : kShown) {
        const bool up = gain.*x.stat > 0;
        if (up) Set_Field(x.after, int32_t(item->Ab.*x.stat) + gain.*x.stat);
        Set_Active("label", x.after, up);
        Set_Active("sprite", x.marker, up);
    }
    _Ref_Stone();

    for (int32_t k = 0; k < C::ZR_MAX_STAR; ++k) {
        Set_Active("sprite", 6403 + k, false);
        if (bFull) {
            Set_Active("sprite", 6408 + k, false);
            Set_Active("sprite", kFlashStar + 1 + k, false);
        }
    }
    const int32_t shown = std::min<int32_t>(std::max(_iLevel, _iMaxLevel), C::ZR_MAX_STAR);
    for (int32_t k = 0; k < shown; ++k) {
        const bool on = k < _iLevel;
        if (!on && k >= _iMaxLevel) continue;
        Set_Sprite(6403 + k, on ? "star_s" : "star_blank_s");
        Set_Active("sprite", 6403 + k, true);
        if (bFull) {
            Set_Sprite(6408 + k, on ? "star_l" : "star_blank_l");
            Set_Active("sprite", 6408 + k, true);
        }
    }
    if (bFull) {
        const int32_t c = item->iStar % C::ZR_STAR_CRYSTAL;
        for (int32_t i = 0; i < 5; ++i)
            if (auto* s = Find_Sprite(kMarks + i)) {
                s->node()->setLocalScale({1, 1, 1});
                s->sprite = i < c ? "power_s" : "power_blank_s";
            }
    }
}

// ---------------------------------------------------------------- the stone switch and the rate

void zrFormItemWake::_Set_StoneButton(bool bOn) {
    if (Node* n = _BU6406.get()) {
        if (auto* b = n->getComponent<plat::UiButton>()) b->clickable = bOn;
        if (auto* t = n->getComponent<plat::UiToggle>()) t->setEnabled(bOn);
    }
    Set_Active("sprite", kIndicator, bOn);
}

void zrFormItemWake::_Ref_Stone() {
    _bBtnStone = _iLevel < _iMaxLevel && Stones() >= 1;
    _Set_StoneButton(_bBtnStone);
    _Ref_Rate();
}

void zrFormItemWake::_Ref_Rate() {
    if (_iLevel >= _iMaxLevel) {
        Set_Field(6415, std::string());
        Set_Field(6416, std::string());
        Set_Active("sprite", kRateMark, false);
        return;
    }
    zrPItemData* item = Owned(_iItemNo);
    auto star = Star_Row(_iItemNo);
    if (!Find_Sprite(kIndicator) || !item || !star) return;
    Set_Active("sprite", kRateMark, true);
    Set_Field(6415, Rate_Text(*star, item->iStar, _Stone()));
}

void zrFormItemWake::_Flip_Stone() {
    _bUseStone = !_bUseStone;
    if (auto* t = _Alpha.get()) t->Play(!_bUseStone);
    _Ref_Rate();
}

// ---------------------------------------------------------------- an attempt

void zrFormItemWake::_On_Wake() {
    const zrPItemData* item = _iItemNo ? Owned(_iItemNo) : nullptr;
    zrCharManager* cm = zrReach::Char();
    int32_t iFail = 0;
    if (_iItemNo == 0)
        iFail = 187;
    else if (!item)
        iFail = 191;
    else if (item->iCnt < 2)
        iFail = 190;
    else if ((cm ? cm->Get_Cash() : 0) < _iMoney)
        iFail = 166;
    else if (_iLevel >= _iMaxLevel)
        iFail = 188;
    if (iFail) {
        zrFormSteps::Show_MessageEx(0, iFail);
        return;
    }
    if (auto* m = zrReach::Message())
        m->Show_Message(1, _Stone() ? 186 : 185, zrDelegate([this] { _CB_Wake(); }));
}

void zrFormItemWake::_CB_Wake() {
    _bSendStone = _Stone();
    _Start_Wait();
}

void zrFormItemWake::_Start_Wait() {
    zrFormSteps::Play_Sound(kSoundWait);
    _iCount = 0;
    _bWaiting = true;
    // The cover and the animation show without the cover's opening hooks.
    if (Node* blank = Blank_Node()) {
        blank->setActive(true);
        blank->setLocalScale({1, 1, 1});
    }
    Node* form = Get_FormNode();
    auto pn = form ? zrObjectManager::FindEx("PN_06422", plat::Handle<Node>(form)) : plat::Handle<Node>();
    if (Node* n = pn.get()) n->setActive(true);
    auto* t = pn.get() ? pn.get()->getComponent<plat::UiTweenWidth>() : nullptr;
    _Wait = plat::Handle<plat::UiTweenWidth>(t);
    if (!t) {
        // Without the animation nothing would ever send: the request goes at once.
        zrObjectManager::Error_Log("PN_06422 tween == null");
        _Send_Wake();
        return;
    }
    t->Play(true);
    t->resetToBeginning();
    _Hook_Wait(t);
}

void zrFormItemWake::_Hook_Wait(plat::UiTweenWidth* t) {
    _iWaitHook = t->OnFinished.Add([this](plat::UiTween&) { _On_WaitCycle(); }, true);
}

void zrFormItemWake::_On_WaitCycle() {
    if (!_bWaiting) return;
    if (_iCount == 1) _Send_Wake();
    if (auto* t = _Wait.get()) {
        t->Play(true);
        t->resetToBeginning();
        _Hook_Wait(t);
    }
    ++_iCount;
}

void zrFormItemWake::_Send_Wake() {
    zrFormSteps::Send(C::ZRC_ITEM_WAKE, _iItemNo, _bSendStone ? 1 : 0);
}

void zrFormItemWake::_Stop_Wait() {
    _bWaiting = false;
    if (auto* t = _Wait.get()) {
        t->OnFinished.Remove(_iWaitHook);
        t->setEnabled(false);
    }
    if (Node* blank = Blank_Node()) blank->setActive(false);
    if (Node* form = Get_FormNode())
        if (Node* n = zrObjectManager::FindEx("PN_06422", plat::Handle<Node>(form)).get())
            n->setActive(false);
}

// A relogin drops what was on the way: the form goes back to idle, crystals as they were.
void zrFormItemWake::On_ReLogin() {
    if (_bWaiting) _Stop_Wait();
}

void zrFormItemWake::_Recv_Wake(int32_t iCode, uint16_t usData, const std::string* StrJson) {
    _Stop_Wait();
    if (StrJson) {
        auto j = zrPayload::Parse(*StrJson);
        if (j && j->is_object()) {
            zrFormItemStone::Take_Totals(*j, false);
            if (zrPItemData* item = Owned(_iItemNo)) {
                if (auto cnt = zrPayload::Int<int16_t>(*j, "cnt", zrPayload::NUMBER)) item->iCnt = *cnt;
                Set_Field(6414, int32_t(item->iCnt));
            }
            Set_Field(6417, Stones());
            _Ref_Stone();
        } else {
            zrObjectManager::Error_Log("Recv_WakeItem json error");
        }
    }
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    _iResult = usData;
    Play(true, C::ZR_FORM_ITEM_WAKE_RESULT, true, true);
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_WAKE_ITEM_RES, _iResult, nullptr);
}

// ---------------------------------------------------------------- the outcome

void zrFormItemWake::_Apply_Result() {
    if (_iResult == 0) {
        _Ref_Rate();
        return;
    }
    zrPItemData* item = Owned(_iItemNo);
    auto star = Star_Row(_iItemNo);
    if (!item || !star) {
        zrObjectManager::Error_Log("Wake result item error no=" + std::to_string(_iItemNo));
        return;
    }
    _Add_Crystal(*item, *star);
    _Refresh_WakeItem(_iItemNo, false);
}

void zrFormItemWake::_Add_Crystal(zrPItemData& item, const zrItemStar& s) {
    const int32_t cap = _iMaxLevel * C::ZR_STAR_CRYSTAL;
    item.iStar = int16_t(std::min<int32_t>(item.iStar + 1, cap));
    const int32_t c = item.iStar % C::ZR_STAR_CRYSTAL;
    auto mark = [&](int32_t id, const char* name) {
        if (auto* sp = Find_Sprite(id)) {
            sp->sprite = name;
            sp->node()->setLocalScale({1, 1, 1});
        }
    };
    if (c > 0)
        for (int32_t id = kMarks; id <= kMarks - 1 + c; ++id) mark(id, "power_s");
    else
        mark(kSixth, "power_l");
    const int32_t level = item.iStar / C::ZR_STAR_CRYSTAL;
    if (level == _iLevel) return;
    item.Cal_Ability(&s);
    auto replay = [&](int32_t id) {
        if (auto* sp = Find_Sprite(id)) Play_Object(sp->node(), true, false, true);
    };
    if (level >= 1 && level <= C::ZR_MAX_STAR) replay(kFlashStar + level);
    for (int32_t id = kMarks; id <= kSixth; ++id) replay(id);
    for (int32_t id = kFlashCrystal; id < kFlashCrystal + 6; ++id) replay(id);
}

void zrFormItemWake::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    switch (iTypeID) {
        case C::ZRA_RF_WAKE_ITEM:
            _Refresh_WakeItem(dwDa1, true);
            break;
        case C::ZRA_RF_WAKE_ITEM_END:
            _Apply_Result();
            break;
        case C::ZRA_RF_STONE:
            Set_Field(6417, Stones());
            _Ref_Stone();
            break;
        default:
            break;
    }
}

bool zrFormItemWake::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    if (usType != C::ZRS_ITEM_WAKE) return false;
    _Recv_Wake(dwDa1, usData, StrJson);
    return true;
}

// ---------------------------------------------------------------- buttons and keys

void zrFormItemWake::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    zrFormSteps::Back_To_Menu(this);
}

bool zrFormItemWake::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    // Under the cover the key does nothing, as every button.
    if (!_bWaiting) _Close();
    return true;
}

bool zrFormItemWake::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID < 6400 || iFID > 6406) return false;
    if (_bWaiting) return true;
    switch (iFID) {
        case 6400:
            bSound = true;
            _Close();
            break;
        case 6401:
        case 6405:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            Play(true, C::ZR_FORM_ITEM_SELECT, false, true);
            break;
        case 6402:
            _On_Wake();
            break;
        case 6403:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            Play(true, C::ZR_FORM_ITEM_STONE, false, true);
            break;
        case 6404:
            _Flip_Stone();
            break;
        case 6406:
            if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HELP_MODE, kHelpMode, nullptr);
            Play(true, C::ZR_FORM_HELP, false, true);
            break;
        default:
            break;
    }
    return true;
}
