// The team ranking (22400, page 2 of the team menu): asks 174 when more than
// 60 s passed since its last request and shows 175's teams in order as rows
// copied from WI_22401P, with place marks and faces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormTeamRank : public zrIFormBase {
public:
    // The most ranked teams shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr int32_t kAskSecs = 60;

    zrFormTeamRank() : zrIFormBase(Common::ZR_FORM_TEAM_RANK) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    void _Recv_TeamRank(const std::string* StrJson);
    void _Set_Data(int32_t iRank, const plat::Json& j, plat::Node* d);
    void _Del_List();

    int32_t _iSecond = 0;
    plat::Handle<plat::Node> _WI22401;
    std::vector<zrObject> _List;
};
