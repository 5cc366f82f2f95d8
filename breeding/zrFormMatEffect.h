// The foal birth effect (9600): the opening clip of WI_09600, the new foal
// with its improvement marks, and closing by the button once the clip ended
// (the closing clip, then the gift list asked for a second later). Without
// WI_09600 the form waits to be closed at once and its button closes it.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiClipPlayer;
}

class zrFormMatEffect : public zrIFormBase {
public:
    static constexpr int32_t GIFT_MS = 1000;

    zrFormMatEffect() : zrIFormBase(Common::ZR_FORM_MAT_EFFECT) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // 0 opening clip, 1 waiting to be closed, 2 closing clip.
    int32_t Get_State() const { return _iState; }

private:
    plat::UiClipPlayer* _Player() const;
    void _Set_Data(const std::string& StrJson);
    void _Queue_Gift();

    int32_t _iState = 0;
    bool _bClosed = false;
    plat::Handle<plat::Node> _Ani;
};
