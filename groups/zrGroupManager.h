// Groups: the group level table, the own group's info record as the server last
// sent it (patched in place by later replies), the last group list, the logo
// atlas, and the answers to invitations, logo changes and level-ups. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "groups/zrGroupData.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiSprite.h"
#include "social/zrSocialGroup.h"
#include "stable/zrStableGroup.h"

class zrGroupManager : public zrIManager, public zrStableGroup, public zrSocialGroup {
public:
    static constexpr int32_t MAX_LOGO = 27;
    static constexpr const char* LOGO_ATLAS = "community_logo_01_atlas";

    // Finds the logo atlas of the loaded interface.
    void ReLoad() override;
    // Rebuilds the level table from zrGroupInfo.bytes; a failure only logs.
    void Load_Group() override;
    // Takes 304, 308, 314, 316 and 342.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // The own group's info record (a JSON object), or null before the first 304.
    plat::Json* Get_GroupInfo() { return _GroupInfo ? &*_GroupInfo : nullptr; }
    // The array "group_list" of the last 314, or null.
    const plat::Json* Get_GroupList() const { return _GroupList ? &*_GroupList : nullptr; }
    plat::UiAtlas* Get_GroupIcon() const { return _GroupIcon.get(); }
    // The first row of that level in file order; null for 0 or none.
    const zrGroupData* Get_GroupData(int32_t iLevel) const;
    // The largest level of any row; 0 for an empty table.
    int32_t Get_MaxLevel() const;
    // The info record's level (0 without the key); 1 while no record is held.
    int32_t Get_Level() const;
    // The info record's item bonus; 0 without a record or the key.
    int32_t Get_ItemBonus() const;
    const std::vector<zrGroupData>& Get_DataList() const { return _DataList; }

    // "logo_0007" for logo 7.
    static std::string Logo_Name(int32_t iIcon);
    // Shows logo iIcon of the logo atlas on s; a number outside 1..27 shows no
    // sprite and logs one line.
    static void Set_Logo(plat::UiSprite* s, int32_t iIcon);
    // Set_Logo for the social pages (a face answers through the running manager).
    void Paint_Logo(plat::UiSprite* s, int32_t iIcon) const override { Set_Logo(s, iIcon); }

private:
    void _Recv_GroupInfo(const std::string* StrJson);
    void _Recv_GroupIcon(int32_t iCode);
    void _Recv_GroupList(const std::string* StrJson);
    void _Recv_LevelUp(int32_t iCode, const std::string* StrJson);

    plat::Handle<plat::UiAtlas> _GroupIcon;
    std::optional<plat::Json> _GroupInfo;
    std::optional<plat::Json> _GroupList;
    std::vector<zrGroupData> _DataList;
};
