/*
 * Shows a banner on one refresh code and, until then, judges pacing loss in windows of a few
 * seconds. Fixed_Update checks that the race qualifies and feeds the second and the step's loss to
 * _Step_Window, which sums them and calls _Display_Effect when a window ends. The banner sets
 * _bLast400, which ends the windows, and On_Visible does not clear it.
 */
#include "race/zrFormRaceEffect.h"

#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrRaceManager.h"

namespace {}  // namespace

std::string zrFormRaceEffect::Penalty_Sprite(float fSumSub) {
    // The negated test also sends a NaN sum to the empty result.
    if (!(fSumSub >= 5)) return "";
    return fSumSub < 10 ? "s04" : "s05";
}

zrAiBoid* zrFormRaceEffect::_Boid() const {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_ControlManager() : nullptr;
    auto* ai = c ? c->Get_AiManager() : nullptr;
    return ai ? ai->Get_Boid(_iRaceLoc) : nullptr;
}

void zrFormRaceEffect::On_Visible() {
    auto* r = zrReach::Race();
    _iRaceLoc = r ? r->Get_RaceLoc() : 0;
    if (!_Boid())
        zrObjectManager::Error_Log("Get_Boid Effect RaceNo=" + std::to_string(r ? r->Get_RaceNo() : 0) +
                                   " index=" + std::to_string(_iRaceLoc) + " null");
    auto* s = Find_Sprite(30502);
    _Sprite = plat::Handle<plat::Node>(s ? s->node() : nullptr);
    if (!s) zrObjectManager::Error_Log("Find_Sprite 30502 == nul6l");
}

void zrFormRaceEffect::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != Common::ZRA_RF_RACE_LAST_400) return;
    _bLast400 = true;
    Set_Active("widget", 30501, true);
}

void zrFormRaceEffect::Fixed_Update() {
    auto* r = zrReach::Race();
    if (!r || r->Get_Viewer() || _bLast400) return;
    auto* d = r->Get_RaceData();
    auto* c = r->Get_ControlManager();
    zrAiBoid* b = _Boid();
    if (!d || !d->RaceInfo || !d->RaceInfo->bClServer || !b || !c) return;
    // Steps failing one of these tests add nothing, but an open window keeps its start second.
    if (!c->Get_StartTick() || b->Get_StSection() || c->Get_LastDist()) return;
    _Step_Window(zrObjectManager::Get_Second(), b->Get_RSub());
}

void zrFormRaceEffect::_Step_Window(int32_t iNow, float fSub) {
    // Zero means no window is open yet. One opened at second 100 adds losses through 103; the
    // first step at 104 judges the sum and opens the next.
    if (_iSecond == 0) {
        _iSecond = iNow;
        _fSumSub = 0;
    } else if (iNow > _iSecond + 3) {
        _iSecond = iNow;
        _Display_Effect();
        _fSumSub = 0;
    } else {
        _fSumSub += fSub;
    }
}

void zrFormRaceEffect::_Display_Effect() {
    const std::string sp = Penalty_Sprite(_fSumSub);
    plat::Node* n = _Sprite.get();
    // An empty name means the loss stayed below 5, so no mark is played.
    if (sp.empty() || !n) return;
    if (auto* s = n->getComponent<plat::UiSprite>()) s->sprite = sp;
    Play_Object(n, true, true, true);
}
