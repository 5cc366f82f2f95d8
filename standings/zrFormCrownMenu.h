// The crown series menu (form 4500): the series text, the leading horse as a
// 3D icon (asked with 865 at most once a minute of device time, drawn from
// 866 through the icon camera "CA_08004" and the object tagged "Horse_RT"),
// and the ways to the series' reward, record, rank and race list forms.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class Camera;
class Node;
}  // namespace plat

class zrFormCrownMenu : public zrIFormBase {
public:
    static constexpr int32_t FIRST_POLL_SEC = 60;

    zrFormCrownMenu() : zrIFormBase(Common::ZR_FORM_CROWN_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Invisible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // ---- public for tests ----
    void _Refresh_State();

private:
    void _Recv_First(const std::string* StrJson);
    void _On_List();
    void _Open(int32_t iFormID);

    int32_t _iSecond = 0;
    plat::Handle<plat::Camera> _Camera;
    plat::Handle<plat::Node> _HorseRT;
};
