// The derby prizes (form 18900): two tables, the heats' (813 for heat 3,
// usData 0) and the final's (usData 99), each asked once per interface load
// at the first showing and kept across loads; two tabs switch between them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyReward : public zrIFormBase {
public:
    zrFormDerbyReward() : zrIFormBase(Common::ZR_FORM_DERBY_REWARD) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_Mode() const { return _iMode; }
    size_t Get_Rows() const { return _List.size(); }

private:
    void _Recv_DerbyReward(uint16_t usData, const std::string* StrJson);
    void _Refresh_List(const std::optional<nlohmann::json>& j);
    void _Del_List();

    int32_t _iMode = 0;
    bool _bSend = false;
    std::optional<nlohmann::json> _Reward1, _Reward2;
    plat::Handle<plat::Node> _PN18911, _PN18912;
    std::vector<plat::Handle<plat::Node>> _List;
};
