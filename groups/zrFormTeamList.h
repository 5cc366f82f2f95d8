// The team race list (22300, page 1 of the team menu): asks 172 when more than
// 90 s passed since its last request and shows 173's entries as rows copied
// from WI_22301P.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormTeamList : public zrIFormBase {
public:
    // The most teams shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr int32_t kAskSecs = 90;

    zrFormTeamList() : zrIFormBase(Common::ZR_FORM_TEAM_LIST) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrObject>& Get_List() const { return _List; }

private:
    void _Recv_TeamList(const std::string* StrJson);
    void _Set_Data(const plat::Json& j, plat::Node* d);
    void _Del_List();

    int32_t _iSecond = 0;
    plat::Handle<plat::Node> _WI22301;
    std::vector<zrObject> _List;
};
