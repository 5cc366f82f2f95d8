/*
 * Shows the prizes of a group battle: the table drawn from the battle's reward text and, when its
 * spec_no is not 0, a special item. On_Visible does the full draw while _bRefresh is false, and
 * after that it only sets the item's icon again. The battle is fetched anew from GBattle on each
 * call, and without one nothing is drawn.
 */
#include "groups/zrFormGroupBattleReward.h"

#include "core/CommonForms.h"
#include "core/zrPayload.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrItemManager.h"
#include "standings/zrBattleManager.h"

using namespace zrGroupSteps;

namespace {

namespace C = Common;

constexpr int32_t kMsgSpecial = 448;
constexpr int32_t kSpecialBase = 7900, kSpecialNone = 7901;

zrRewardDesc Desc() {
    zrRewardDesc d;
    d.stKey = "reward";
    d.stHeadTpl = "PN_18311P";
    d.iHeadLabel = 18311;
    d.stItemTpl = "PN_18312P";
    d.iIcon = 18313;
    d.iItemLabel = 18312;
    d.fFirstY = -25;
    d.eHeader = zrRewardDesc::Header::Places;
    d.iMenu = C::ZR_FORM_GROUP_BATTLE_MENU;
    return d;
}

int32_t Spec_No(const nlohmann::json& g) {
    return zrPayload::Int<int32_t>(g, "spec_no", zrPayload::NUMBER).value_or(0);
}

}  // namespace

zrFormGroupBattleReward::zrFormGroupBattleReward()
    : zrFormRewardTable(C::ZR_FORM_GROUP_BATTLE_REWARD, Desc()) {}

int32_t zrFormGroupBattleReward::Special_Item() {
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    const plat::Json* info = zrReach::Group() ? zrReach::Group()->Get_GroupInfo() : nullptr;
    // The item follows the logo only when both the player's group name and the group info are
    // there; with icon 5 the result is 7905.
    if (!d || d->stGroupName.empty() || !info) return kSpecialNone;
    return kSpecialBase + zrPayload::Int<int32_t>(*info, "icon", zrPayload::NUMBER).value_or(0);
}

void zrFormGroupBattleReward::_Set_Special() {
    auto* im = zrReach::Item();
    if (im) im->Set_ItemIcon(Find_Sprite(18301), Special_Item(), 0);
}

void zrFormGroupBattleReward::On_Visible() {
    if (!_bRefresh) {
        _Refresh_Info();
        return;
    }
    if (const nlohmann::json* g = GBattle(); g && Spec_No(*g) == 1) _Set_Special();
}

void zrFormGroupBattleReward::_Refresh_Info() {
    const nlohmann::json* g = GBattle();
    if (!g || !_Templates()) return;
    // The table widget 18310 sits at y 210 when there is no special item and at 15 when widget
    // 18301 needs the room above it.
    float offset = 210;
    if (Spec_No(*g) != 0) {
        _Set_Special();
        Set_Active("widget", 18301, true);
        Set_Active("widget", 18310, true);
        Set_Field(18302, zrFormSteps::Message(kMsgSpecial));
        offset = 15;
    } else {
        Set_Active("widget", 18301, false);
    }
    if (auto* w = Find_Widget(18310)) w->node()->setLocalPosition({0, offset, 0});
    _Draw_Text(zrPayload::Text(*g, "reward").value_or(""));
}
