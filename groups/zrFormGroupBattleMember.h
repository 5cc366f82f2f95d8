// The group battle sign-up (form 18200): the group's members with their level,
// bonus, position, last activity and sign-up mark (139 at most every 20 device
// seconds, rows from 140), the signed-up count against the battle's member
// limit and the minutes to the start. Only the leader switches a sign-up (141,
// answered by 142); the server's switches (143) count only while the page shows.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleMember : public zrIFormBase {
public:
    // The most members shown.
    static constexpr size_t MAX_ROWS = 200;
    static constexpr int32_t LIST_POLL_SEC = 20;

    zrFormGroupBattleMember() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_MEMBER) {}

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    // Whole minutes to the start for d = start_sec - now: d / 60 above -60, else 0.
    static int64_t Minutes_Left(int64_t d) { return d > -60 ? d / 60 : 0; }

    const std::vector<zrJObject>& Get_List() const { return _List; }
    int32_t Get_SelID() const { return _iSelID; }

    // ---- public for tests ----
    void _Refresh_Time();
    void _On_Enter(plat::UiButton* Button);

private:
    void _Recv_Member(const std::string* StrJson);
    void _Refresh_Num();
    void _Recv_Select(int32_t iCode, uint16_t usData);
    void _Recv_IntSelect(int32_t iCharID, uint16_t usData);
    void _Del_List();
    void _Set_Data(const nlohmann::json& j, plat::Node* d);
    void _Set_Signup(bool bSign, plat::Node* d);
    // Writes the flag a switch leads to (1 when usData was 0) into the member's entry.
    void _Switch(zrJObject* o, uint16_t usData);
    zrJObject* _Find_Object(int32_t iCharID);
    zrJObject* _Find_Object(const plat::Node* obj);

    int32_t _iSelID = 0;
    int32_t _iSecond = 0;
    plat::Handle<plat::Node> _WI18211;
    std::vector<zrJObject> _List;
};
