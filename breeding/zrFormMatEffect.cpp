/*
 * Presents a newborn foal over an opening clip and lets the player dismiss it once that clip has
 * stopped. On_Visible starts the clip, resets the state and hides the marks, so the foal's data
 * has to come in through On_Action after it for the marks to show. Update polls the clip and moves
 * the state on, and the button starts the closing clip, whose end Update turns into the actual
 * hiding.
 */
#include "breeding/zrFormMatEffect.h"

#include "breeding/zrBreedingMail.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiAnimation.h"
#include "stable/zrHorse.h"
#include "stable/zrHorseDisplay.h"
#include "stable/zrStallText.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
namespace HD = zrHorseDisplay;

constexpr const char* kOpen = "bleeding_ani";
constexpr const char* kClose = "bleeding_ani_off";
// The improvement marks PN_09621.. in the order of these keys.
constexpr const char* kMarks[] = {"a_g", "a_m", "a_s", "a_p", "a_e", "a_t", "a_gn"};
constexpr int32_t kMark = 9621;

void Check_Gift() {
    if (auto* mail = zrReach::Face<zrBreedingMail>()) mail->Check_Gift();
}

}  // namespace

void zrFormMatEffect::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Ani = zrObjectManager::Find<plat::Node>("WI_09600");
}

// Looks the player up afresh on each call; null covers both a missing node and a node without the
// component, and callers treat the two alike.
plat::UiClipPlayer* zrFormMatEffect::_Player() const {
    plat::Node* n = _Ani.get();
    return n ? n->getComponent<plat::UiClipPlayer>() : nullptr;
}

void zrFormMatEffect::On_Visible() {
    zrIFormBase::On_Visible();
    auto* ani = _Player();
    // Update does nothing without a player, so state 0 would never end and the button would stay
    // dead; the form therefore starts at 1.
    _iState = ani ? 0 : 1;
    _bClosed = false;
    if (ani) ani->Play(kOpen, true, true);
    for (int32_t i = 0; i < 7; ++i) Set_Active("sprite", kMark + i, false);
}

void zrFormMatEffect::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1;
    if (iTypeID != C::ZRA_RF_MAT_DATA || !str) return;
    _Set_Data(*str);
}

void zrFormMatEffect::_Set_Data(const std::string& StrJson) {
    auto j = zrPayload::Parse(StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_MatEffect error json=" + StrJson.substr(0, 200));
        return;
    }
    // The foal is a local object that turns the payload into horse data for the display helpers; d
    // refers into it and is valid only in this call.
    zrHorse foal;
    foal.Set_Data(*j);
    const zrHorseData& d = *foal.Get_HorseData();
    Set_Field(9603, zrStallText::Fill_Text("{0} x {1}", {d.stParentM, d.stParentF}));
    Set_Sprite(9605, HD::Icon(d));
    Set_Sprite(9606, HD::Sex_Sprite(d.iSex == 0 ? 0 : 1));
    Set_Field(9604, HD::Growth(d));
    HD::Set_Style(*this, 9601, d.iRunType);
    HD::Set_Grades(*this, 9606, d);
    Set_Field(9613, HD::Grade(d.iLvWet));
    // Only the value 1 shows a mark, and a key that yields no number counts as 0. The key a_s has
    // index 2, so it drives sprite 9623.
    for (int32_t i = 0; i < 7; ++i)
        Set_Active("sprite", kMark + i, zrPayload::Int64(*j, kMarks[i]).value_or(0) == 1);
}

void zrFormMatEffect::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    auto* ani = _Player();
    if (!ani || ani->isPlaying()) return;
    // The state stays 2 after the clip ends, so _bClosed keeps later updates from hiding the form
    // again.
    if (_iState == 2 && !_bClosed) {
        _bClosed = true;
        Play(false, false, true);
    } else if (_iState == 0)
        _iState = 1;
}

void zrFormMatEffect::_Queue_Gift() {
    if (auto* cb = zrReach::CB()) cb->Add_CallBack(GIFT_MS, [] { Check_Gift(); });
}

bool zrFormMatEffect::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 9600) return false;
    // Clicks during the opening or closing clip are consumed without effect, so the closing clip
    // and the gift check are not started twice.
    if (_iState != 1) return true;
    if (auto* ani = _Player()) {
        _iState = 2;
        ani->Play(kClose, true, true);
    } else {
        _bClosed = true;
        Play(false, false, true);
    }
    // The delay runs from the click, not from the end of the clip, and the callback captures
    // nothing of this form.
    _Queue_Gift();
    return true;
}
