// Race form: the gauges of the player's own runner. A speed gauge, a stamina
// gauge that becomes the final-stamina gauge in the last stretch, the running
// style labels and a pace needle that swings against a comfort zone placed by
// the style. A client race reads the local flock; a server race follows the
// runner values the server sends (1017), stamina never rising through them.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiClipPlayer;
}
class zrAiBoid;
class zrSetting;

class zrFormRaceBar : public zrIFormBase {
public:
    static constexpr float MAX_ROT = 100;  // comfort zone in the last stretch
    static constexpr float MIN_ROT = -75;  // the needle's floor
    static constexpr float ROT_STEP = 0.7f;
    static constexpr float RANGE_STEP = 0.8f;
    static constexpr float SPEED_STEP = 0.0015f;

    zrFormRaceBar() : zrIFormBase(Common::ZR_FORM_RACE_BAR) {}

    void ReLoad() override;
    void On_Visible() override;
    void Fixed_Update() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Needle targets (degrees, before the floor): a front-runner by its speed
    // against fOverSpeed, the others by their gap behind the leader against
    // their style's two thresholds.
    static float Cal_FirstRot(float fSpeed, float fOverSpeed);
    static float Cal_FrontRot(float fGap, const float fDist[2]);
    static float Cal_MiddleRot(float fGap, const float fDist[2]);
    static float Cal_BehindRot(float fGap, const float fDist[2]);
    // The target of a runner of that style, with the floor; other styles keep fOrgRot.
    static float Target_Rot(uint32_t iStyle, float fSpeed, float fGap, const zrSetting& s, float fOrgRot);
    // The final-stamina value: a = stamina / reference, blended with the
    // whips left when the runner had any at opening.
    static float Final_Energy(float fEnergy, float fFMaxEnergy, int32_t iSpHit, int32_t iMaxSpHit);

    bool Get_Move() const { return _bMove; }
    float Get_CurRot() const { return _fCurRot; }
    float Get_TarRot() const { return _fTarRot; }
    float Get_OrgRot() const { return _fOrgRot; }
    float Get_CurRange() const { return _fCurRange; }
    float Get_TarSpeed() const { return _fTarSpeed; }
    float Get_FMaxEnergy() const { return _fFMaxEnergy; }
    int32_t Get_MaxSpHit() const { return _iMaxSpHit; }

    // ---- public for tests ----
    // True when |a - b| < 0.0015.
    static bool _Check_Float(float a, float b);
    void _Refresh_Data();
    void _Refresh_State();
    void _Refresh_Speed();
    void _Refresh_Energy();
    void _Refresh_Rot();
    void _Refresh_Range();
    void _Recv_BoidBar(int32_t iRaceNo, int32_t iLoc, const std::string* StrJson);

private:
    zrAiBoid* _Boid() const;
    void _Turn(int32_t iFID, float fDeg);

    int32_t _iCount = 0;
    bool _bMove = false;
    bool _bSend = false;
    int32_t _iMaxSpHit = 0;
    float _fCurRot = 0;
    float _fTarRot = 0;
    float _fOrgRot = MAX_ROT;
    float _fCurRange = 0;
    float _fTarSpeed = 0;
    float _fFMaxEnergy = 0;
    int32_t _iLoc = 0;
    plat::Handle<plat::UiClipPlayer> _Ani;
};
