// The members of the throttled list family: one descriptor each and their rows.
#include <cstdio>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/ui/UiText.h"
#include "race/zrRaceManager.h"
#include "stable/zrPathList.h"
#include "stable/zrStallText.h"
#include "stable/zrTitleManager.h"
#include "standings/zrFormBattleRank.h"
#include "standings/zrFormBattleRecord.h"
#include "standings/zrFormCrownRank.h"
#include "standings/zrFormCrownRecord.h"
#include "standings/zrFormHonorRecord.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using J = nlohmann::json;
using W = zrStandingDesc::When;

int32_t Int(const J& j, const char* k) {
    return zrPayload::Int<int32_t>(j, k).value_or(0);
}
std::string Text(const J& j, const char* k) {
    return zrPayload::Text(j, k).value_or("");
}
std::string Icon(const J& j) {
    return "icon_" + std::to_string(Int(j, "skin"));
}
int32_t Type(const J* b) {
    return b ? Int(*b, "type") : 0;
}

zrStandingDesc Desc(uint16_t req, uint16_t rep, const char* ar, const char* id, const char* tpl,
                    const char* sv, float step, int32_t thr, W when, int32_t menu, int32_t tap = 0,
                    int32_t pic = 0) {
    zrStandingDesc d;
    d.usRequest = req;
    d.usReply = rep;
    d.stArray = ar;
    d.stID = id;
    d.stTemplate = tpl;
    d.stScroll = sv;
    d.fFirstY = 210;
    d.fStep = step;
    d.iThrottle = thr;
    d.eWhen = when;
    d.iMenu = menu;
    d.iRowTap = tap;
    d.iPicture = pic;
    return d;
}

}  // namespace

zrFormCrownRank::zrFormCrownRank()
    : zrFormStandingList(C::ZR_FORM_CROWN_RANK,
                         Desc(C::ZRC_CROWN_RANK, C::ZRS_CROWN_RANK, "crown_rank", "h_id", "WI_04611P",
                              "SV_04610", 90, 60, W::CrownRaces, C::ZR_FORM_CROWN_MENU)) {}

void zrFormCrownRank::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    Set_Sprite(4612, Rank_Sprite(iRank), d);
    Set_Field(4611, iRank, d);
    Set_Field(4612, plat::escapeMarkup(Text(j, "h_name")), d);
    Set_Field(4613, plat::escapeMarkup(Text(j, "name")), d);
    Set_Field(4614, Int(j, "pt"), d);
    Set_Sprite(4611, Icon(j), d);
}

zrFormCrownRecord::zrFormCrownRecord()
    : zrFormStandingList(C::ZR_FORM_CROWN_RECORD,
                         Desc(C::ZRC_CROWN_RECORD, C::ZRS_CROWN_RECORD, "crown_record", "id", "WI_04811P",
                              nullptr, 150, 600, W::Always, C::ZR_FORM_CROWN_MENU)) {}

void zrFormCrownRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    Set_Field(4811, zrFormSteps::Message(Int(j, "sp_race")), d);
    Set_Field(4812, Date_Text(Text(j, "created_at")), d);
    Set_Field(4813,
              zrStallText::Fill_Text("[00ffff]{0}[-] {1}", {plat::escapeMarkup(Text(j, "horse_name")),
                                                            plat::escapeMarkup(Text(j, "name"))}),
              d);
    Set_Sprite(4812, Icon(j), d);
    const char* keys[] = {"mark", "win1", "win2", "win3", "num_race"};
    for (int k = 0; k < 5; ++k) Set_Field(4815 + k, Int(j, keys[k]), d);
}

zrFormHonorRecord::zrFormHonorRecord()
    : zrFormStandingList(C::ZR_FORM_HONOR_RECORD,
                         Desc(C::ZRC_HONOR_RECORD, C::ZRS_HONOR_RECORD, "honor_record", "id", "WI_19511P",
                              nullptr, 150, 600, W::Always, C::ZR_FORM_HONOR_MENU)) {}

void zrFormHonorRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    Set_Field(19511, plat::escapeMarkup(Text(j, "name")), d);
    Set_Field(19512, Date_Text(Text(j, "created_at")), d);
    Set_Field(19513, zrStallText::Fill("[00ffff]{0}[-]", plat::escapeMarkup(Text(j, "horse_name"))), d);
    Set_Sprite(19512, Icon(j), d);
    Set_Field(19515, Int(j, "re_loc"), d);
    Set_Field(19516, Race_Time(zrPayload::Int64(j, "re_time").value_or(0)), d);
    auto* om = zrObjectManager::Get_Current();
    auto* rm = om ? om->Get_RaceManager() : nullptr;
    if (!rm) return;
    if (auto p = rm->Get_PathList().Get_PathInfo(Int(j, "map_no"), Int(j, "way_no")))
        Set_Field(19517, zrStallText::Fill("{0}M", {int64_t(p->iTotalDistance)}), d);
}

zrFormBattleRank::zrFormBattleRank()
    : zrFormStandingList(C::ZR_FORM_BATTLE_RANK,
                         Desc(C::ZRC_BATTLE_RANK, C::ZRS_BATTLE_RANK, "battle_rank", "char_id", "WI_17411P",
                              "SV_17410", 90, 60, W::Battle, C::ZR_FORM_BATTLE_MENU, 17411, 17411)) {}

int32_t zrFormBattleRank::_Request_Da1(const J* b) const {
    return Type(b);
}

void zrFormBattleRank::_On_Shown(const J* b) {
    Set_Active("widget", 17400, Type(b) == 1);
    Set_Active("widget", 17410, Type(b) != 1);
}

void zrFormBattleRank::_Before_Rows() {
    const J* b = _Battle();
    plat::Node* t = _Template();
    if (!b || !t) return;
    Set_Active("sprite", 17401, Type(b) == 1, t);
    Set_Active("sprite", 17402, Type(b) != 1, t);
}

void zrFormBattleRank::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    Set_Sprite(17411, Rank_Sprite(iRank), d);
    Set_Field(17411, iRank, d);
    Set_Field(17412, plat::escapeMarkup(Text(j, "name")), d);
    Set_Field(17413, Int(j, "level"), d);
    Set_Field(17414, Int(j, "ba"), d);
    _Set_Picture(j, d);
}

zrFormBattleRecord::zrFormBattleRecord()
    : zrFormStandingList(
          C::ZR_FORM_BATTLE_RECORD,
          Desc(C::ZRC_BATTLE_RECORD, C::ZRS_BATTLE_RECORD, "battle_record", "char_id", "WI_17611P",
               "SV_17610", 150, 600, W::Battle, C::ZR_FORM_BATTLE_MENU, 17611, 17611)) {}

int32_t zrFormBattleRecord::_Request_Da1(const J* b) const {
    return (void)b, _iType;
}

void zrFormBattleRecord::_On_Shown(const J* b) {
    _iType = Type(b);
    Set_Active("widget", 17600, _iType == 1);
    Set_Active("widget", 17610, _iType != 1);
}

void zrFormBattleRecord::_Before_Rows() {
    plat::Node* t = _Template();
    if (!t) return;
    Set_Active("sprite", 17601, _iType == 1, t);
    Set_Active("sprite", 17602, _iType != 1, t);
}

void zrFormBattleRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    if (_iType == 1) {
        const int32_t no = Int(j, "title_no");
        char pic[24];
        std::snprintf(pic, sizeof pic, "n%04d", no);
        Set_Sprite(17611, pic, d);
        auto* om = zrObjectManager::Get_Current();
        auto* tm = om ? om->Get_TitleManager() : nullptr;
        Set_Field(17611, tm ? tm->Get_Name(no) : std::string(), d);
    } else {
        Set_Sprite(17611, "n1000", d);
        Set_Field(17611, zrFormSteps::Message(Int(j, "style") + 500), d);
    }
    Set_Field(17612, Date_Text(Text(j, "created_at")), d);
    Set_Field(17613, plat::escapeMarkup(Text(j, "name")), d);
    Set_Field(17614, Int(j, "ba"), d);
    Set_Field(17615, Int(j, "win1"), d);
    Set_Field(17616, Int(j, "win2"), d);
    Set_Field(17617, Int(j, "win3"), d);
    _Set_Picture(j, d);
}
