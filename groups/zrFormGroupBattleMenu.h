// The group battle menu (form 18100): the battle's banner, description and
// ended mark, the group's standing (133 at most once a minute of device time,
// drawn from 134 whenever it arrives), the enter button inside the battle's
// days and hours, and the ways to the reward, result, rank, record and
// sign-up pages.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CommonForms.h"
#include "standings/zrBattleBanner.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleMenu : public zrIFormBase {
public:
    static constexpr int32_t LOC_POLL_SEC = 60;

    zrFormGroupBattleMenu() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Whether the races may be entered at server second iNow: strictly inside
    // start_sec..end_sec and start_hour <= the UTC+8 hour <= end_hour.
    static bool Is_Open(const nlohmann::json& g, int64_t iNow);
    // Whether the result button stands in place of the sign-up button.
    static bool Result_Shown(const nlohmann::json& g, int64_t iNow);
    // Whether the ended mark shows (server second past end_sec + 60).
    static bool Ended(const nlohmann::json& g, int64_t iNow);
    // "desc" with "\n" as line breaks, {0} start_hour and {1} end_hour filled;
    // a text whose placeholders cannot be filled is shown unfilled.
    static std::string Description(const nlohmann::json& g);

    const zrBattleBanner& Get_Banner() const { return _Banner; }

    // ---- public for tests ----
    void _On_Result();

private:
    void _Clear();
    void _Refresh_Info();
    void _Refresh_Button();
    void _Recv_GBLoc(const std::string* StrJson);
    void _Open(int32_t iFormID);
    void _Enter();

    int32_t _iSecond = 0;
    zrBattleBanner _Banner;
};
