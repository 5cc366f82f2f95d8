// The prize wheel (form 17700): the server's 762 fills eight slots and names
// the winning one; one press of the spin button per opening turns the wheel
// five turns plus 45 degrees per slot index plus a random offset inside half a
// slot, slowing every fixed step, and once it rests the won item shows and,
// 1,200 ms later, the wheel leaves and 763 claims the spin.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiClipPlayer;
class UiTweenRotation;
}  // namespace plat

class zrFormRoulette : public zrIFormBase {
public:
    zrFormRoulette() : zrIFormBase(Common::ZR_FORM_ROULETTE) {}

    void On_Visible() override;
    void On_Invisible() override;
    bool On_Escape() override;
    void Fixed_Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The wheel's end angle about z for a slot index and a random offset.
    static float End_Angle(int32_t iResult, int32_t r) { return -1800.f - float(45 * iResult + r); }
    // A slot's count text: compact for free cash (100) and cash (103).
    static std::string Count_Text(int32_t iItemNo, int64_t iCount);

    int32_t Get_RouID() const { return _iRouID; }
    int32_t Get_Result() const { return _iResult; }
    float Get_Add() const { return _fAdd; }
    bool Get_Start() const { return _bStart; }
    plat::UiTweenRotation* Get_Tween() const { return _TwRot.get(); }
    // The node of widget iFID (17711 the wheel, 17713 the win effect), or null.
    plat::Node* Wheel_Part(int32_t iFID);

private:
    void _Recv_Roulette(const std::string* StrJson, int32_t iCode);
    void _Set_Data(const plat::Json& j);
    void _Reset();
    void _On_Start();
    void _On_Finish();
    void _CB_PlayHide();
    void _Kill_Tween();
    // The clip player of the object stName under the panel (the panel itself for "").
    plat::UiClipPlayer* _Clips(const std::string& stName);

    int32_t _iRouID = 0;
    int32_t _iResult = 0;
    int64_t _iTick = 0;
    float _fAdd = 0.1f;
    bool _bStart = false;
    plat::Handle<plat::UiClipPlayer> _Ani;
    plat::Handle<plat::UiTweenRotation> _TwRot;
};
