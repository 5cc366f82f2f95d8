// The members of the throttled list family: one descriptor each and their rows.
#include <cstdio>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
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

// Builds the sprite name from the row's skin number: skin 12 gives "icon_12".
std::string Icon(const J& j) {
    return "icon_" + std::to_string(zrPayload::IntOr(j, "skin"));
}
// A missing battle counts as type 0, so the tests against 1 below treat it like the other types.
int32_t Type(const J* b) {
    return b ? zrPayload::IntOr(*b, "type") : 0;
}

}  // namespace

// The base class gets all that differs between the lists through this descriptor. Members left out
// keep their defaults, and those named must stay in the order in which the struct declares them,
// or the initializer does not compile.
zrFormCrownRank::zrFormCrownRank()
    : zrFormStandingList(C::ZR_FORM_CROWN_RANK, zrStandingDesc{.usRequest = C::ZRC_CROWN_RANK,
                                                               .usReply = C::ZRS_CROWN_RANK,
                                                               .stArray = "crown_rank",
                                                               .stID = "h_id",
                                                               .stTemplate = "WI_04611P",
                                                               .stScroll = "SV_04610",
                                                               .fStep = 90,
                                                               .iThrottle = 60,
                                                               .eWhen = W::CrownRaces,
                                                               .iMenu = C::ZR_FORM_CROWN_MENU}) {}

// Fills one row under node d. Names go through escapeMarkup so that brackets inside them are not
// read as label markup, such as the colour tags that the record rows use.
void zrFormCrownRank::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    // Sprites and fields are numbered apart: sprite 4612 shows the rank while field 4612 holds
    // h_name, and sprite 4611 is the icon while field 4611 is the rank number.
    Set_Sprite(4612, Rank_Sprite(iRank), d);
    Set_Field(4611, iRank, d);
    Set_Field(4612, plat::escapeMarkup(zrPayload::TextOr(j, "h_name")), d);
    Set_Field(4613, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    Set_Field(4614, zrPayload::IntOr(j, "pt"), d);
    Set_Sprite(4611, Icon(j), d);
}

zrFormCrownRecord::zrFormCrownRecord()
    : zrFormStandingList(C::ZR_FORM_CROWN_RECORD, zrStandingDesc{.usRequest = C::ZRC_CROWN_RECORD,
                                                                 .usReply = C::ZRS_CROWN_RECORD,
                                                                 .stArray = "crown_record",
                                                                 .stID = "id",
                                                                 .stTemplate = "WI_04811P",
                                                                 .fStep = 150,
                                                                 .iThrottle = 600,
                                                                 .iMenu = C::ZR_FORM_CROWN_MENU}) {}

// The rank is unused, because a record row is told apart by its race and date.
void zrFormCrownRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    Set_Field(4811, zrFormSteps::Message(zrPayload::IntOr(j, "sp_race")), d);
    Set_Field(4812, Date_Text(zrPayload::TextOr(j, "created_at")), d);
    // The names are escaped before they are filled in, so the colour tags of the pattern itself
    // still work. The colour covers only horse_name, as [-] ends it before the second name.
    Set_Field(
        4813,
        zrStallText::Fill_Text("[00ffff]{0}[-] {1}", {plat::escapeMarkup(zrPayload::TextOr(j, "horse_name")),
                                                      plat::escapeMarkup(zrPayload::TextOr(j, "name"))}),
        d);
    Set_Sprite(4812, Icon(j), d);
    // The order of the keys decides the field: "mark" goes to 4815, "win1" to 4816 and so on up to
    // "num_race" in 4819. A key added here also needs the loop bound raised and a field with the
    // next number.
    const char* keys[] = {"mark", "win1", "win2", "win3", "num_race"};
    for (int k = 0; k < 5; ++k) Set_Field(4815 + k, zrPayload::IntOr(j, keys[k]), d);
}

// No scroll view and no eWhen are named here, so both stay at the descriptor's defaults, as in the
// crown record.
zrFormHonorRecord::zrFormHonorRecord()
    : zrFormStandingList(C::ZR_FORM_HONOR_RECORD, zrStandingDesc{.usRequest = C::ZRC_HONOR_RECORD,
                                                                 .usReply = C::ZRS_HONOR_RECORD,
                                                                 .stArray = "honor_record",
                                                                 .stID = "id",
                                                                 .stTemplate = "WI_19511P",
                                                                 .fStep = 150,
                                                                 .iThrottle = 600,
                                                                 .iMenu = C::ZR_FORM_HONOR_MENU}) {}

void zrFormHonorRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    Set_Field(19511, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    Set_Field(19512, Date_Text(zrPayload::TextOr(j, "created_at")), d);
    Set_Field(19513,
              zrStallText::Fill("[00ffff]{0}[-]", plat::escapeMarkup(zrPayload::TextOr(j, "horse_name"))), d);
    Set_Sprite(19512, Icon(j), d);
    Set_Field(19515, zrPayload::IntOr(j, "re_loc"), d);
    // A reply without a readable re_time is formatted as time 0.
    Set_Field(19516, Race_Time(zrPayload::Int64(j, "re_time").value_or(0)), d);
    // The distance comes last because it alone needs the race manager, and the early return would
    // skip anything placed after it. If the manager or the path is absent, field 19517 keeps the
    // text it already had.
    auto* rm = zrReach::Race();
    if (!rm) return;
    // The row holds only the map and way numbers, so the length is looked up in the path list: a
    // total distance of 1200 is shown as "1200M".
    if (auto p =
            rm->Get_PathList().Get_PathInfo(zrPayload::IntOr(j, "map_no"), zrPayload::IntOr(j, "way_no")))
        Set_Field(19517, zrStallText::Fill("{0}M", {int64_t(p->iTotalDistance)}), d);
}

// Unlike the crown lists, this one also names a row tap and a picture, both numbered 17411. The
// picture is filled through _Set_Picture at the end of each row.
zrFormBattleRank::zrFormBattleRank()
    : zrFormStandingList(C::ZR_FORM_BATTLE_RANK, zrStandingDesc{.usRequest = C::ZRC_BATTLE_RANK,
                                                                .usReply = C::ZRS_BATTLE_RANK,
                                                                .stArray = "battle_rank",
                                                                .stID = "char_id",
                                                                .stTemplate = "WI_17411P",
                                                                .stScroll = "SV_17410",
                                                                .fStep = 90,
                                                                .iThrottle = 60,
                                                                .eWhen = W::Battle,
                                                                .iMenu = C::ZR_FORM_BATTLE_MENU,
                                                                .iRowTap = 17411,
                                                                .iPicture = 17411}) {}

// The request carries the type of the battle passed in, or 0 when there is none.
int32_t zrFormBattleRank::_Request_Da1(const J* b) const {
    return Type(b);
}

// Exactly one of the two widgets is active: type 1 shows 17400, and any other type, or no battle,
// shows 17410.
void zrFormBattleRank::_On_Shown(const J* b) {
    Set_Active("widget", 17400, Type(b) == 1);
    Set_Active("widget", 17410, Type(b) != 1);
}

// The two sprites depend on the battle and not on the row, so they are set once on the template
// instead of in _Set_Data. With no battle the template stays as it was, whereas _On_Shown falls
// back to type 0.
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
    Set_Field(17412, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    Set_Field(17413, zrPayload::IntOr(j, "level"), d);
    Set_Field(17414, zrPayload::IntOr(j, "ba"), d);
    _Set_Picture(j, d);
}

zrFormBattleRecord::zrFormBattleRecord()
    : zrFormStandingList(C::ZR_FORM_BATTLE_RECORD, zrStandingDesc{.usRequest = C::ZRC_BATTLE_RECORD,
                                                                  .usReply = C::ZRS_BATTLE_RECORD,
                                                                  .stArray = "battle_record",
                                                                  .stID = "char_id",
                                                                  .stTemplate = "WI_17611P",
                                                                  .stScroll = "SV_17610",
                                                                  .fStep = 150,
                                                                  .iThrottle = 600,
                                                                  .eWhen = W::Battle,
                                                                  .iMenu = C::ZR_FORM_BATTLE_MENU,
                                                                  .iRowTap = 17611,
                                                                  .iPicture = 17611}) {}

// Ignores the battle passed in and sends the type that _On_Shown stored, so the request matches
// the layout on screen. _On_Shown therefore has to run before the request is made.
int32_t zrFormBattleRecord::_Request_Da1(const J* b) const {
    return (void)b, _iType;
}

// Stores the type once for the request, the template and the rows. If each of them read the battle
// again, a change of battle in between could mix two layouts.
void zrFormBattleRecord::_On_Shown(const J* b) {
    _iType = Type(b);
    Set_Active("widget", 17600, _iType == 1);
    Set_Active("widget", 17610, _iType != 1);
}

// Works from the stored type, so unlike the battle rank it needs no battle at this point.
void zrFormBattleRecord::_Before_Rows() {
    plat::Node* t = _Template();
    if (!t) return;
    Set_Active("sprite", 17601, _iType == 1, t);
    Set_Active("sprite", 17602, _iType != 1, t);
}

void zrFormBattleRecord::_Set_Data(int32_t iRank, const J& j, plat::Node* d) {
    (void)iRank;
    // The two layouts read different keys: type 1 rows carry title_no, the others carry style.
    // Everything after this branch is common to both.
    if (_iType == 1) {
        const int32_t no = zrPayload::IntOr(j, "title_no");
        char pic[24];
        // Pads to at least four digits without cutting longer numbers: 7 gives "n0007" and 12345
        // gives "n12345". The buffer has room for any 32-bit value.
        std::snprintf(pic, sizeof pic, "n%04d", no);
        Set_Sprite(17611, pic, d);
        auto* tm = zrReach::Title();
        // Without a title manager the label is set to empty text, so no earlier title is left in
        // the row.
        Set_Field(17611, tm ? tm->Get_Name(no) : std::string(), d);
    } else {
        Set_Sprite(17611, "n1000", d);
        // Style names sit in the message table from 500 upward: style 3 reads message 503.
        Set_Field(17611, zrFormSteps::Message(zrPayload::IntOr(j, "style") + 500), d);
    }
    Set_Field(17612, Date_Text(zrPayload::TextOr(j, "created_at")), d);
    Set_Field(17613, plat::escapeMarkup(zrPayload::TextOr(j, "name")), d);
    Set_Field(17614, zrPayload::IntOr(j, "ba"), d);
    Set_Field(17615, zrPayload::IntOr(j, "win1"), d);
    Set_Field(17616, zrPayload::IntOr(j, "win2"), d);
    Set_Field(17617, zrPayload::IntOr(j, "win3"), d);
    _Set_Picture(j, d);
}
