// The group search (form 12700): the group list the group manager holds
// (asked for only while it holds none), a search by group name, and the way to
// a group's card, which a search hit opens in its apply mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

class zrFormGroupSearch : public zrIFormBase {
public:
    // The most groups a search shows.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_STEP = 96;

    zrFormGroupSearch() : zrIFormBase(Common::ZR_FORM_GROUP_SEARCH) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrObject>& Get_List() const { return _GroupList; }

private:
    void _Refresh_List();
    void _Set_Data(plat::Node* row, const plat::Json& j);
    void _Del_GroupList();
    int32_t _Find_Index(const plat::Node* obj) const;
    void _On_Apply(plat::UiButton* Button);
    void _On_Search();
    void _Recv_GroupSearch(int32_t iCode, const std::string* StrJson);
    void _Recv_GroupApply(int32_t iCode);

    plat::Handle<plat::Node> _WI12701P;
    std::vector<zrObject> _GroupList;
};
