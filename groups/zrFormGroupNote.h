// The notice page (form 11700, page 2 of the pager): the group's notice, asked
// once per group, which the leader rewrites (311).
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupNote : public zrIFormBase {
public:
    zrFormGroupNote() : zrIFormBase(Common::ZR_FORM_GROUP_NOTE) {}

    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::string& Get_Note() const { return _stNote; }

private:
    void _Refresh_Note();
    void _On_Enter();
    void _Recv_Change(int32_t iCode);

    std::string _stNote;
    std::string _stGroup;  // the group the notice belongs to
};
