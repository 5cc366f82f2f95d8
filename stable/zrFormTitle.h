// The title page (form 6200): the titles the player has earned, asked from
// the server at most once every 180 device seconds, in a scroll view that
// centres one row at a time; the centred title is shown in the info panel and
// is the one the select button asks the server to put in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrFormTitle : public zrIFormBase {
public:
    static constexpr int32_t LIST_SECONDS = 180;
    // The most titles shown.
    static constexpr size_t MAX_ROWS = 100;
    static constexpr float ROW_STEP = 50;

    zrFormTitle() : zrIFormBase(Common::ZR_FORM_TITLE) {}

    bool On_Escape() override;
    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // A bonus value's text: "" for 0.
    static std::string Bonus(int32_t v) { return v == 0 ? std::string() : std::to_string(v); }
    // The literal "\n" sequences of a description as line breaks.

    int32_t Get_TitleNo() const { return _iTitleNo; }
    const std::vector<zrObject>& Get_List() const { return _List; }

    // ---- public for tests ----
    // The scroll view's centring report.
    void _CB_Center(plat::Node* obj);

private:
    void _Del_List();
    void _Recv_TitleList(const std::string* StrJson);
    void _Set_Data(int32_t iTitleNo, plat::Node* d);
    void _Display_Info(int32_t iTitleNo);
    int32_t _Find_TitleNo(const plat::Node* obj) const;
    void _On_Select();
    void _Refresh_Select(int32_t id);
    void _Recv_TitleSelect(int32_t iCode);

    int32_t _iSecond = 0;
    int32_t _iTitleNo = 0;
    plat::Handle<plat::Node> _WI6201;
    std::vector<zrObject> _List;
};
