// The group battle's three list pages: one descriptor each and their rows.
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrPayload.h"
#include "groups/zrFormGroupBattleRank.h"
#include "groups/zrFormGroupBattleRecord.h"
#include "groups/zrFormGroupBattleResult.h"
#include "groups/zrGroupManager.h"
#include "platform/ui/UiText.h"
#include "social/zrFace.h"

namespace {

namespace C = Common;
using J = nlohmann::json;

// Fills the descriptor that the shared list form works from: the request and its reply, the array
// and id keys, the row template with its scroll view, the distance between rows and the least
// number of seconds between requests. iPicture is the id of the picture texture in a row; 0 serves
// the lists without one, as on the rank and record pages.
zrStandingDesc Desc(uint16_t req, uint16_t rep, const char* ar, const char* id, const char* tpl,
                    const char* sv, float step, int32_t thr, int32_t pic = 0) {
    // The rest keeps the list defaults: first row at 210, shown always, rows no buttons.
    return {.usRequest = req,
            .usReply = rep,
            .stArray = ar,
            .stID = id,
            .stTemplate = tpl,
            .stScroll = sv,
            .fStep = step,
            .iThrottle = thr,
            .iMenu = C::ZR_FORM_GROUP_BATTLE_MENU,
            .iPicture = pic};
}

}  // namespace

// Each row stands for a group, so rows are identified by g_id, where the other two lists use
// char_id.
zrFormGroupBattleRank::zrFormGroupBattleRank()
    : zrFormStandingList(C::ZR_FORM_GROUP_BATTLE_RANK,
                         Desc(C::ZRC_GROUP_BATTLE_RANK, C::ZRS_GROUP_BATTLE_RANK, "gb_rank", "g_id",
                              "WI_18511P", "SV_18510", 120, 60)) {}

void zrFormGroupBattleRank::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    // The badge and the place number share the id 18511; one is looked up as a sprite, the other
    // as a field, both inside row d.
    Set_Sprite(18511, Rank_Sprite(iRank), d);
    Set_Field(18511, iRank, d);
    Set_Field(18512, plat::escapeMarkup(zrPayload::TextOr(j, "group_name")), d);
    const char* keys[] = {"ba", "ba_win1", "ba_win2", "ba_win3", "ba_race"};
    // The order of the keys decides the column: k = 1 writes ba_win1 into 18515 and k = 4 writes
    // ba_race into 18518.
    for (int k = 0; k < 5; ++k) Set_Field(18514 + k, zrPayload::IntOr(j, keys[k]), d);
    zrGroupManager::Set_Logo(Find_Sprite(18512, d), zrPayload::IntOr(j, "icon"));
}

zrFormGroupBattleRecord::zrFormGroupBattleRecord()
    : zrFormStandingList(C::ZR_FORM_GROUP_BATTLE_RECORD,
                         Desc(C::ZRC_GROUP_BATTLE_RECORD, C::ZRS_GROUP_BATTLE_RECORD, "gb_record", "char_id",
                              "WI_18611P", "SV_18610", 150, 600)) {}

void zrFormGroupBattleRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    zrGroupManager::Set_Logo(Find_Sprite(18612, d), zrPayload::IntOr(j, "icon"));
    Set_Field(18611, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    Set_Field(18612, Date_Text(zrPayload::TextOr(j, "created_at")), d);
    Set_Field(18613, plat::escapeMarkup(zrPayload::TextOr(j, "group_name")), d);
    // These entries name the counters without the ba_ prefix of the rank rows, so the two key
    // lists cannot be shared.
    const char* keys[] = {"ba", "win1", "win2", "win3", "race"};
    for (int k = 0; k < 5; ++k) Set_Field(18615 + k, zrPayload::IntOr(j, keys[k]), d);
}

// The last argument is the picture id and must stay equal to the texture that _Set_Data paints
// with the face.
zrFormGroupBattleResult::zrFormGroupBattleResult()
    : zrFormStandingList(C::ZR_FORM_GROUP_BATTLE_RESULT,
                         Desc(C::ZRC_GROUP_BATTLE_RESULT, C::ZRS_GROUP_BATTLE_RESULT, "gb_result", "char_id",
                              "WI_18411P", "SV_18400", 95, 20, 18411)) {}

void zrFormGroupBattleResult::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    Set_Field(18411, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    Set_Field(18412, zrPayload::IntOr(j, "level"), d);
    Set_Field(18413, zrPayload::IntOr(j, "ba3"), d);
    zrFace::Paint(Find_Texture(18411, d), zrPayload::TextOr(j, "fb"), zrPayload::IntOr(j, "pa_shirt"));
}
