/*
 * Turns a JSON offer into at most five portrait buttons and hands the picked jockey number to the
 * GUI manager. On_Action fills _Jockey, a tap sets _index and the two prices, and the confirm
 * button checks the prices against the player's balances before _Send passes the number on. _index
 * points into _Jockey, with -1 for no choice. The page has to be visible before its offer arrives,
 * because opening it clears the labels and hides the grid.
 */
#include "stable/zrFormJockeySelect.h"

#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrJockeyManager.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr int32_t kConfirmType = 7;

// Portrait sprites are named by the jockey number padded to four digits, so 7 becomes 0007.
std::string Four(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

}  // namespace

std::string zrFormJockeySelect::Modifier(int32_t v) {
    if (v == 0) return {};
    // Both ends are open: -3 and everything below share the first colour, 4 and everything above
    // the last. A minus sign comes from to_string but no plus is added, so -2 gives [00ffff]-2 and
    // 2 gives [ff5500]2.
    const char* c = v <= -3   ? "[ff00ff]"
                    : v == -2 ? "[00ffff]"
                    : v == -1 ? "[00ff00]"
                    : v == 1  ? "[ff1100]"
                    : v == 2  ? "[ff5500]"
                    : v == 3  ? "[ff9900]"
                              : "[ffff00]";
    return c + std::to_string(v);
}

void zrFormJockeySelect::On_Visible() {
    zrIFormBase::On_Visible();
    _Clear();
}

// _Jockey and the prices keep their values here; with _index at -1 neither _Confirm nor _Send gets
// as far as using them.
void zrFormJockeySelect::_Clear() {
    _index = -1;
    // Ids count separately for each kind of widget: label 15001 holds the name, sprite 15001 is a
    // rating marker and button 15001 confirms.
    for (int32_t id = 15001; id <= 15012; ++id) Set_Field(id, "");
    for (int32_t id = 15001; id <= 15004; ++id) {
        if (auto* s = Find_Sprite(id)) s->dwColour = COLOUR_WHITE;
        Set_Active("sprite", id, false);
    }
    Set_Active("grid", 15001, false);
    for (int32_t id = 15011; id <= 15015; ++id) Set_Active("sprite", id, false);
}

void zrFormJockeySelect::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == Common::ZRA_RF_MATCH_JOCKEY) _Show_Offer(dwDa1, str);
}

void zrFormJockeySelect::_Show_Offer(int32_t iCode, const std::string* str) {
    if (!str) return;
    // A code other than 0 is shown as a message and the text is not parsed, so an earlier offer
    // stays as it was.
    if (iCode != 0) {
        zrFormSteps::Show_MessageEx(0, iCode);
        return;
    }
    std::string why;
    auto j = zrPayload::Parse(*str, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Jockey offer error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    const plat::Json* ar = zrPayload::Array(*j, "jockey");
    if (!ar) return;
    std::vector<int32_t> offer;
    for (size_t i = 0; i < ar->size(); ++i) {
        auto no = zrPayload::Int64Of(&(*ar)[i], "jockey");
        if (!no) continue;  // not a number: no portrait
        offer.push_back(static_cast<int32_t>(*no));
    }
    if (offer.size() > size_t(MAX_OFFER)) {
        // The page has five portraits; the ids after them belong to the markers.
        zrObjectManager::Error_Log("Jockey offer of " + std::to_string(offer.size()) + " shows the first " +
                                   std::to_string(MAX_OFFER));
        offer.resize(MAX_OFFER);
    }
    if (offer.empty()) return;
    _Jockey = std::move(offer);
    Set_Active("grid", 15001, true);
    for (size_t i = 0; i < _Jockey.size(); ++i) {
        const int32_t id = 15005 + int32_t(i);
        const std::string pic = Four(_Jockey[i]);
        if (auto* b = Find_Button(id))
            if (auto* s = b->node()->getComponent<plat::UiSprite>()) s->sprite = pic;
        Set_Sprite(id, pic);
    }
}

void zrFormJockeySelect::_Choose(int32_t i) {
    if (i < 0 || size_t(i) >= _Jockey.size()) return;
    _index = i;
    for (int32_t id = 15011; id <= 15015; ++id) Set_Active("sprite", id, false);
    Set_Active("sprite", 15011 + i, true);
    auto* om = zrObjectManager::Get_Current();
    auto* jm = om ? om->Get_JockeyManager() : nullptr;
    auto d = jm ? jm->Get_JockeyData(_Jockey[size_t(i)]) : nullptr;
    if (!d) return;
    // Kept for _Confirm, which compares them with the balances and passes them to the confirmation
    // box.
    _iCash = d->iPrice;
    _iPoint = d->iPoint;
    // A rating of 0 leaves its marker white; 2 takes the light colour and 3 the dark one.
    const int32_t r[4] = {d->iR1, d->iR2, d->iR3, d->iR4};
    for (int32_t k = 0; k < 4; ++k) {
        Set_Active("sprite", 15001 + k, true);
        if (auto* s = Find_Sprite(15001 + k)) s->dwColour = r[k] != 0 ? Rating_Colour(r[k]) : COLOUR_WHITE;
    }
    Set_Field(15001, d->stName);
    Set_Field(15002, Modifier(d->iATemper));
    Set_Field(15003, Modifier(d->iASpeed));
    Set_Field(15004, Modifier(d->iAEnergy));
    Set_Field(15005, Modifier(d->iAGrass));
    Set_Field(15006, Modifier(d->iAMud));
    Set_Field(15007, Modifier(d->iAPower));
    Set_Field(15008, int32_t(d->iDMin));
    Set_Field(15009, int32_t(d->iDMax));
    Set_Field(15010, d->stDesc);
    Set_Field(15011, d->iPrice);
    Set_Field(15012, d->iPoint);
}

void zrFormJockeySelect::_Send() {
    auto* om = zrObjectManager::Get_Current();
    if (!om || _index < 0 || size_t(_index) >= _Jockey.size()) return;
    // The form that takes the number shows the wait box with its request; when
    // none takes it (the race card was closed meanwhile) no box may be left.
    if (auto* gui = om->Get_GUIManager())
        gui->On_Action(Common::ZRA_RF_JOCKEY_NO, _Jockey[size_t(_index)], nullptr);
}

void zrFormJockeySelect::_Confirm() {
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    if (_index < 0) {
        zrFormSteps::Show_MessageEx(0, 167);
        return;
    }
    // Without a character manager the player counts as having too little cash, which also keeps
    // the point check below from using a null pointer.
    if (!cm || cm->Get_Cash() < _iCash) {
        zrFormSteps::Show_MessageEx(0, 166);
        return;
    }
    if (cm->Get_Point() < _iPoint) {
        zrFormSteps::Show_MessageEx(0, 139);
        return;
    }
    Play(false, false, true);
    // A jockey that costs neither cash nor points needs no confirmation.
    if (_iCash == 0 && _iPoint == 0) {
        _Send();
        return;
    }
    auto* conf = zrReach::Form<zrFormConfirm>();
    if (!conf) return;
    // The callback reads _index only when the player agrees, so the choice must not change while
    // the box is open.
    conf->Display(
        kConfirmType, _iCash, _iPoint, [this] { _Send(); }, nullptr);
    Play(true, conf, false);
}

bool zrFormJockeySelect::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == 15001) {
        _Confirm();
        return true;
    }
    // Buttons 15005 to 15009 stand for index 0 to 4; _Choose ignores one that lies beyond the
    // current offer.
    if (iFID >= 15005 && iFID <= 15009) {
        _Choose(iFID - 15005);
        return true;
    }
    return false;
}

bool zrFormJockeySelect::On_Escape() {
    // A running tutorial must not be left by the back key, so the key is reported as not handled.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}
