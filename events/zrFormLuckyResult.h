// The ten-draw result (form 15200): ten cards turned one by one, the first
// 2,000 ms after the opening and each next one when the last card's
// "card_open" has ended. A prize with "msg" 1 pauses the turning and shows its
// message until button 15202. Each turn raises the pool's open code with the
// card number, so the reveal form beneath turns its card too.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiAnimation.h"
#include "ui/zrIFormBase.h"

class zrFormLuckyResult : public zrIFormBase {
public:
    zrFormLuckyResult() : zrIFormBase(Common::ZR_FORM_LUCKY_RESULT) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Update() override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_State() const { return _iState; }
    bool Get_Stop() const { return _bStop; }
    const plat::Json& Get_Prizes(int32_t iMode) const;

private:
    void _Recv(int32_t iMode, const std::string* StrJson);
    void _Set_Card(const plat::Json& j, plat::Node* frame);
    int64_t _Get_Msg(int32_t n);
    void _Show_Msg();
    void _Play_MsgOff();
    void _On_Close();
    void _Reset();

    int32_t _iMode = 0;   // 0 horses, 1 point items, 2 cash items
    int32_t _iState = 0;  // cards turned
    int64_t _iTick = 0;
    bool _bStop = false;
    bool _bShowMsg = false;
    plat::Handle<plat::UiClipPlayer> _Ani;
    plat::Json _Json;  // the prize of the message
    plat::Json _Arrays[3] = {plat::Json::array(), plat::Json::array(), plat::Json::array()};
};
