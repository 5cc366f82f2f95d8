// The personal battle menu (form 17100): the running battle's banner,
// description and event-over mark, the player's standing (123 at most once a
// minute of device time, drawn from 124), the enter button while the battle's
// hours run, and the ways to its reward, rank, record and target forms.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/CommonForms.h"
#include "standings/zrFormBannerMenu.h"

class zrFormBattleMenu : public zrFormBannerMenu {
public:
    static constexpr int32_t CHAR_POLL_SEC = 60;

    zrFormBattleMenu() : zrFormBannerMenu(Common::ZR_FORM_BATTLE_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Whether the races may be entered at server second iNow: strictly inside
    // start_sec..end_sec, and the UTC+8 hour within start_hour..end_hour
    // (both included) or end_hour 24.
    static bool Is_Open(const nlohmann::json& b, int64_t iNow);
    // The description: "\n" as line breaks, then {0} start_hour and {1}
    // end_hour filled (no arguments at end_hour 24; "{{" and "}}" become single
    // braces). A text whose placeholders cannot be filled is shown unfilled.
    static std::string Description(const nlohmann::json& b);
    // Fills a text the way the description is filled; none when a placeholder
    // has no argument or a brace stands alone.
    static std::optional<std::string> Format(const std::string& fmt, std::initializer_list<int64_t> args);

    // ---- public for tests ----
    void _Refresh_Info(const nlohmann::json& b);
    void _Refresh_Button(const nlohmann::json& b);

private:
    void _Recv_Data(const std::string* StrJson);
    void _Enter();
};
