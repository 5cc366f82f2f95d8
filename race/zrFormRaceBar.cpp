/*
 * Drives the gauges from the data of one boid, the one in the slot On_Visible stores. Fixed_Update
 * picks a new needle target every sixth step, and the steps between only move the drawn values
 * toward their targets. _bMove is the shared switch for the last stretch: _Refresh_State sets it
 * once, after which the energy goes to the slider and the comfort zone starts to travel. Server
 * messages write into the same boid data that the refresh steps read, so they need no drawing of
 * their own.
 */
#include "race/zrFormRaceBar.h"

#include <algorithm>
#include <string>

#include "core/CommonMessages.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiManager.h"
#include "race/zrControlManager.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceMsg.h"
#include "race/zrRaceTutorial.h"
#include "ui/zrFormSteps.h"

namespace {

// Falls back to a default-built setting, so callers always get a valid reference.
const zrSetting& Setting() {
    static const zrSetting kDefault;
    auto* s = zrReach::Setting();
    return s ? *s : kDefault;
}
float Ratio(float a, float b) {
    // Capped at 1 but not from below. A divisor of zero or less counts as a full ratio, which also
    // avoids the division.
    return b > 0 ? std::min(a / b, 1.0f) : 1.0f;
}
// The three bands of a gap rule: closer than d0, in the zone d0..d1, farther.
float Gap_Rot(float g, const float d[2], float fClose, float fZone, float fFarDiv, float fFar,
              float fFarBase) {
    // With the front rule and d = {4, 6}: g = 2 gives 0.5 * 55 + 75 = 102.5, g = 5 gives 0.5 * -50
    // + 75 = 50, and g = 12 gives 12 / 24 * -100 + 25 = -25.
    const float d0 = d[0], d1 = d[1];
    if (g < d0) return Ratio(d0 - g, d0) * fClose + fZone;
    // Equal thresholds need their own case: Ratio would return 1 for a zone of zero width and
    // swing the needle the full -50.
    if (g <= d1) return (d1 > d0 ? Ratio(g - d0, d1 - d0) : 0.0f) * -50 + fZone;
    return Ratio(g, fFarDiv * d1) * fFar + fFarBase;
}
// Moves cur toward tar by step without passing it.
float Toward(float cur, float tar, float step) {
    return cur < tar ? std::min(cur + step, tar) : std::max(cur - step, tar);
}
std::string Name_Of(const zrRaceData* d, int32_t iLoc) {
    // A slot outside the record yields an empty name, so the mismatch log can be built from
    // whatever slot the message carried.
    if (!d || iLoc < 0 || iLoc >= zrRaceData::MAX) return "";
    return d->HorseData[size_t(iLoc)].stHorseName;
}

}  // namespace

float zrFormRaceBar::Cal_FirstRot(float s, float o) {
    // At s == o the needle stands at 115. Above it rises to 130 at an excess of 0.15 and stays
    // there; below it falls by up to 50, so 0.125 under gives 90 and 0.25 under gives 65.
    if (s > o) return Ratio(s - o, 0.15f) * 15 + 115;
    if (s >= o - 0.25f) return std::min((o - s) * 4, 1.0f) * -50 + 115;
    return (s > 0 ? std::min((o - 0.25f) / s, 1.0f) : 1.0f) * -70 + 65;
}
float zrFormRaceBar::Cal_FrontRot(float g, const float d[2]) {
    return Gap_Rot(g, d, 55, 75, 4, -100, 25);
}
float zrFormRaceBar::Cal_MiddleRot(float g, const float d[2]) {
    return Gap_Rot(g, d, 75, 35, 3, -90, -15);
}
float zrFormRaceBar::Cal_BehindRot(float g, const float d[2]) {
    return Gap_Rot(g, d, 100, -5, 2, -20, -55);
}

float zrFormRaceBar::Target_Rot(uint32_t iStyle, float fSpeed, float fGap, const zrSetting& s,
                                float fOrgRot) {
    // A gap under 1, such as that of a runner level with the leader, is treated as 1.
    const float g = std::max(fGap, 1.0f);
    float r = fOrgRot;
    switch (iStyle) {
        case 0:
            r = Cal_FirstRot(fSpeed, s.fOverSpeed);
            break;
        case 1:
            r = Cal_FrontRot(g, s.fRt1Dist);
            break;
        case 2:
            r = Cal_MiddleRot(g, s.fRt2Dist);
            break;
        case 3:
            r = Cal_BehindRot(g, s.fRt3Dist);
            break;
        default:
            break;
    }
    // The floor bites for the middle style: its far band can reach -90 - 15 = -105, which becomes
    // -75. It applies to fOrgRot as well.
    return std::max(r, MIN_ROT);
}

float zrFormRaceBar::Final_Energy(float fEnergy, float fFMaxEnergy, int32_t iSpHit, int32_t iMaxSpHit) {
    float a = fFMaxEnergy > 0 ? fEnergy / fFMaxEnergy : 0;
    // Hits weigh 2% when the runner opened with fewer than six, otherwise 4%. Energy 30 of 60 with
    // 1 of 4 hits left gives 0.5 * 0.98 + 0.25 * 0.02 = 0.495. With none at opening the blend is
    // skipped, and with it a division by zero.
    if (iMaxSpHit >= 1) {
        const float w = float(iSpHit) / float(iMaxSpHit);
        a = iMaxSpHit < 6 ? a * 0.98f + w * 0.02f : a * 0.96f + w * 0.04f;
    }
    return std::clamp(a, 0.0f, 1.0f);
}

bool zrFormRaceBar::_Check_Float(float a, float b) {
    return std::abs(a - b) < SPEED_STEP;
}

// Looked up anew on each call instead of being kept. Any missing link gives null, so every caller
// has to test the result.
zrAiBoid* zrFormRaceBar::_Boid() const {
    auto* race = zrReach::Race();
    auto* c = race ? race->Get_ControlManager() : nullptr;
    auto* ai = c ? c->Get_AiManager() : nullptr;
    return ai ? ai->Get_Boid(_iLoc) : nullptr;
}

void zrFormRaceBar::ReLoad() {
    // In other modes even the base reload is skipped.
    if (zrFormSteps::Mode() != 3) return;
    zrIFormBase::ReLoad();
    auto ani = zrObjectManager::Find<plat::Node>("WI_30800");
    _Ani = plat::Handle<plat::UiClipPlayer>(ani ? ani->getComponent<plat::UiClipPlayer>() : nullptr);
}

void zrFormRaceBar::On_Visible() {
    Set_Slider(30802, 1);
    auto* r = zrReach::Race();
    _iLoc = r ? r->Get_RaceLoc() : 0;
    _iCount = 0;
    // Clearing _bSend allows one slot-mismatch log per opening.
    _bMove = _bSend = false;
    zrAiBoid* b = _Boid();
    if (!b) {
        zrObjectManager::Error_Log("Get_Boid Bar RaceNo=" + std::to_string(r ? r->Get_RaceNo() : 0) +
                                   " index=" + std::to_string(_iLoc) + " null");
    } else {
        const zrAiBoidData& d = b->Get_BoidData();
        // The hit count at opening is the divisor for the hits left in Final_Energy, so it is
        // taken here and not updated later.
        _iMaxSpHit = d.iSpHit;
        // A full gauge stands for 104% of the maximum speed; a runner exactly at its maximum fills
        // about 0.96.
        _fTarSpeed = d.Get_MaxSpeed() > 0 ? d.Get_CurSpeed() / (d.Get_MaxSpeed() * 1.04f) : 0;
    }
    _Refresh_Data();
}

void zrFormRaceBar::_Turn(int32_t iFID, float fDeg) {
    if (auto* s = Find_Sprite(iFID)) s->node()->setLocalEulerAngles({0, 0, fDeg});
}

void zrFormRaceBar::_Refresh_Data() {
    zrAiBoid* b = _Boid();
    // Without a boid the form is laid out as for style 0.
    const uint32_t style = b ? b->Get_BoidData().Get_RunType() : 0;
    for (uint32_t k = 0; k < 4; ++k)
        if (auto* s = Find_Sprite(30801 + int32_t(k))) s->dwColour = k == style ? 0x00ff00ff : 0xffffffff;
    // For styles 1 and 2 and the fallback these are the midpoints of the comfort bands in the
    // rules above: 75 to 25 gives 50, 35 to -15 gives 10, and -5 to -55 gives -30. A style above 3
    // also gets -30.
    _fOrgRot = style == 0 ? MAX_ROT : style == 1 ? 50 : style == 2 ? 10 : -30;
    // Current and target start equal, so the needle rests until _Refresh_State sets another
    // target.
    _fCurRot = _fTarRot = _fCurRange = _fOrgRot;
    _Turn(30805, _fOrgRot);
    _Turn(30808, _fOrgRot);
}

void zrFormRaceBar::Fixed_Update() {
    auto* r = zrReach::Race();
    if (!r || r->Get_Viewer()) return;
    // The count starts at 0, so the first step already sets a target. State goes first so that a
    // switch of _bMove takes effect for energy and range in the same step.
    if (_iCount % 6 == 0) _Refresh_State();
    _Refresh_Speed();
    _Refresh_Energy();
    _Refresh_Rot();
    _Refresh_Range();
    ++_iCount;
}

void zrFormRaceBar::_Refresh_State() {
    zrAiBoid* b = _Boid();
    auto* tu = zrReach::Face<zrRaceTutorial>();
    // While a tutorial face exists and its Get_StRace is false, neither the target nor the
    // last-stretch switch is touched.
    if (!Find_Sprite(30808) || !b || (tu && !tu->Get_StRace())) return;
    auto* race = zrReach::Race();
    auto* c = race ? race->Get_ControlManager() : nullptr;
    if (!_bMove && c && c->Get_LastDist()) {
        if (auto* a = _Ani.get()) a->Play("hp_bar_change_ani");
        // The energy at this moment becomes the reference, so the final gauge starts from a ratio
        // of 1 however much was spent before.
        _fFMaxEnergy = b->Get_BoidData().Get_CurEnergy();
        _bMove = true;
    }
    const zrAiBoidData& d = b->Get_BoidData();
    _fTarRot = Target_Rot(d.Get_RunType(), d.Get_CurSpeed(), b->Get_BetweenDistance(), Setting(), _fOrgRot);
}

void zrFormRaceBar::_Refresh_Speed() {
    zrAiBoid* b = _Boid();
    plat::UiSprite* s = Find_Sprite(30806);
    if (!b || !s) return;
    const zrAiBoidData& d = b->Get_BoidData();
    float fill = s->fill;
    auto* race = zrReach::Race();
    // A client race shows its speed directly. Otherwise the fill creeps toward the last target by
    // 0.0015 a step, so 0 to 0.96 takes about 640 steps, and a difference smaller than one step is
    // left alone.
    if (race && race->Is_ClientRace())
        fill = d.Get_MaxSpeed() > 0 ? d.Get_CurSpeed() / (d.Get_MaxSpeed() * 1.04f) : 0;
    else if (!_Check_Float(fill, _fTarSpeed))
        fill = Toward(fill, _fTarSpeed, SPEED_STEP);
    s->fill = std::clamp(fill, 0.0f, 1.0f);
}

void zrFormRaceBar::_Refresh_Energy() {
    zrAiBoid* b = _Boid();
    if (!b) return;
    const zrAiBoidData& d = b->Get_BoidData();
    if (!_bMove) {
        if (auto* s = Find_Sprite(30807))
            s->fill =
                d.Get_MaxEnergy() > 0 ? std::clamp(d.Get_CurEnergy() / d.Get_MaxEnergy(), 0.0f, 1.0f) : 0;
        return;
    }
    Set_Slider(30802, Final_Energy(d.Get_CurEnergy(), _fFMaxEnergy, d.iSpHit, _iMaxSpHit));
}

void zrFormRaceBar::_Refresh_Rot() {
    // Exact comparison works here because Toward returns the target itself on the final step
    // instead of a value near it.
    if (_fCurRot == _fTarRot) return;
    _fCurRot = Toward(_fCurRot, _fTarRot, ROT_STEP);
    _Turn(30808, _fCurRot);
}

void zrFormRaceBar::_Refresh_Range() {
    // Style 0 already starts at MAX_ROT and never moves. Style 1 travels from 50 to 100 in about
    // 63 steps of 0.8.
    if (!_bMove || _fCurRange == MAX_ROT) return;
    _fCurRange = Toward(_fCurRange, MAX_ROT, RANGE_STEP);
    _Turn(30805, _fCurRange);
}

bool zrFormRaceBar::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    // Here dwDa1 carries the race number and usData the slot. The message counts as handled even
    // when _Recv_BoidBar rejects its content.
    if (usType != Common::ZRS_BOID_BAR) return false;
    _Recv_BoidBar(dwDa1, usData, StrJson);
    return true;
}

void zrFormRaceBar::_Recv_BoidBar(int32_t iRaceNo, int32_t iLoc, const std::string* StrJson) {
    auto* r = zrReach::Race();
    const int32_t running = r ? r->Get_RaceNo() : 0;
    if (iRaceNo != running) {
        zrObjectManager::Error_Log("Recv_BoidData error RaceNo=" + std::to_string(iRaceNo) + ", " +
                                   std::to_string(running));
        return;
    }
    // Data for another slot must not reach this runner's gauges. Only the first such message is
    // logged, unlike a wrong race number, which is logged each time.
    if (iLoc != _iLoc) {
        if (_bSend) return;
        _bSend = true;
        const zrRaceData* d = r ? r->Get_RaceData() : nullptr;
        zrObjectManager::Error_Log("Recv_BoidData error iLoc=" + std::to_string(iLoc) + " " +
                                   Name_Of(d, iLoc) + ", " + std::to_string(_iLoc) + " " + Name_Of(d, _iLoc) +
                                   " RaceNo=" + std::to_string(iRaceNo) + ", " + std::to_string(running));
        return;
    }
    zrAiBoid* b = _Boid();
    auto v = zrRaceMsg::Read_BoidBar(StrJson);
    // A message that cannot be read is dropped whole, before any field is written.
    if (!b || !v) return;
    zrAiBoidData& d = b->Get_BoidData();
    d.Set_CurSpeed(v->fCurSpeed);
    d.iSpHit = v->iSpHit;
    // Speed and hits are taken as sent, but energy only downward: with 30 held, a sent 32 is
    // ignored and a sent 28 is stored.
    if (v->fCurEnergy < d.fCurEnergy) d.fCurEnergy = v->fCurEnergy;
    _fTarSpeed = d.Get_MaxSpeed() > 0 ? d.Get_CurSpeed() / (d.Get_MaxSpeed() * 1.04f) : 0;
}
