// Personal and group battles: the last 122 and 132 replies, kept whole. The
// running personal battle is the first entry of "battle_list"; the group
// battle the first entry of type 3 of "gb_list".
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "competitions/zrCompetitionsFaces.h"
#include "core/zrIManager.h"
#include "ui/zrUiBattle.h"

class zrBattleManager : public zrIManager, public zrUiBattle, public zrCompetitionsBattle {
public:
    // 122 and 132; nothing else.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // The running object manager's battle (Get_Battle), or null.
    static const nlohmann::json* Current();
    // First entry of the last battle list, or null.
    const nlohmann::json* Get_Battle() const override;
    // First entry of the last battle list of that "type" (missing: 0), or null.
    const nlohmann::json* Get_Battle(int32_t iType) const;
    // First group battle of type 3 of the last group-battle list, or null.
    const nlohmann::json* Get_GBattle() const override;

    // The player's points in the running personal battle (the battle menu's 124).
    int32_t iPT = 0;

private:
    void _Recv_BattleList(const std::string* StrJson);
    void _Recv_GroupBattle(const std::string* StrJson);

    std::optional<nlohmann::json> _BattleList;
    std::optional<nlohmann::json> _GroupBList;
};
