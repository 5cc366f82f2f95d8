/*
 * Lists past derby winners by describing the request, reply and row template to zrFormStandingList
 * and filling in one row at a time in _Set_Data.
 */
#include "competitions/zrFormDerbyRecord.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using J = nlohmann::json;

zrStandingDesc Record_Desc() {
    zrStandingDesc d;
    d.usRequest = C::ZRC_DERBY_RECORD;
    d.usReply = C::ZRS_DERBY_RECORD;
    d.stArray = "derby_record";
    d.stID = "id";
    d.stTemplate = "WI_19011P";
    d.fFirstY = 195;
    d.fStep = 150;
    d.iThrottle = 600;
    d.iMenu = C::ZR_FORM_DERBY_MENU;
    return d;
}

}  // namespace

zrFormDerbyRecord::zrFormDerbyRecord() : zrFormStandingList(C::ZR_FORM_DERBY_RECORD, Record_Desc()) {}

bool zrFormDerbyRecord::On_Escape() {
    return Escape_Close(true);
}

// Fields are looked up under d, the row's own node, because the same numbers recur in each row.
// Horse and player names are escaped so that they cannot act as label markup.
void zrFormDerbyRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    Set_Field(18911, zrFormSteps::Message(zrPayload::IntOr(j, "sp_race")), d);
    Set_Sprite(18911, "icon_" + std::to_string(zrPayload::IntOr(j, "skin")), d);
    Set_Field(18912, Date_Text(zrPayload::TextOr(j, "created_at")), d);
    Set_Field(18913, plat::escapeMarkup(zrPayload::TextOr(j, "horse_name")), d);
    Set_Field(18914, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    // The record holds no distance, so it is looked up from the map and way numbers; if no path is
    // found, the field is left as it is.
    if (auto* rm = zrReach::Race())
        if (auto p =
                rm->Get_PathList().Get_PathInfo(zrPayload::IntOr(j, "map_no"), zrPayload::IntOr(j, "way_no")))
            Set_Field(18915, zrStallText::Fill("{0}M", {int64_t(p->iTotalDistance)}), d);
    // Map names are messages from 30 on, so map 2 shows message 32.
    Set_Field(18916, zrFormSteps::Message(zrPayload::IntOr(j, "map_no") + 30), d);
    Set_Field(18917, Race_Time(zrPayload::Int64(j, "re_time").value_or(0)), d);
}
