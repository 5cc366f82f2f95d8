// Three-member teams: the player's own team record as the server last sent it
// (151), and the monthly team season window of the settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/zrIManager.h"
#include "platform/io/Json.h"
#include "ui/zrUiTeam.h"

class zrSetting;

class zrTeamManager : public zrIManager, public zrUiTeam {
public:
    using zrIManager::On_RecvMsg;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // The player's team (keys team_name, id1..id3, m1..m3, p1..p3), or null.
    const plat::Json* Get_TeamInfo() const override { return _TInfo ? &*_TInfo : nullptr; }
    plat::Json* Get_TeamInfo() { return _TInfo ? &*_TInfo : nullptr; }
    void Clear() { _TInfo.reset(); }

    // True inside the season window, on the server date at UTC+8.
    bool Check_TeamRange() const;
    // The window test for a day of the month and an hour.
    static bool In_Range(const zrSetting& s, int32_t iDay, int32_t iHour);

private:
    void _Recv_TeamInfo(const std::string* StrJson);
    std::optional<plat::Json> _TInfo;
};
