// The team info page (22200): name, points and members of the player's team
// with online marks (155 -> 156, at most every 30 s and after each new record),
// and the leader's invite (157), removal (166) and disband (169) and a
// member's leave (164).
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTeamInfo : public zrIFormBase {
public:
    static constexpr int32_t kOnlineSecs = 90;

    zrFormTeamInfo() : zrIFormBase(Common::ZR_FORM_TEAM_INFO) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // 0 when the typed user id may be sent (as *pSend), else the message to show.
    static int32_t Invite_Rule(const std::string& text, int32_t* pSend);

private:
    int32_t _Get_Index(int32_t iCharID) const;
    void _Display_Info();
    void _On_Invite();
    void _On_Remove();
    void _On_Delete();
    void _On_Quit();
    void _Recv_TeamOnline(const std::string* StrJson);
    void _Recv_TeamInvite(int32_t iCode);
    void _Recv_TeamLeft(int32_t iCode);
    void _Recv_TeamRemove(int32_t iCode);
    void _Ask_Online();

    int32_t _iRemove = 0;
    int32_t _iSecond = 0;
};
