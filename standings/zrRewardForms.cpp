// The members of the reward table family.
#include <algorithm>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTexture.h"
#include "race/zrRaceInfo.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "standings/zrBattleManager.h"
#include "standings/zrCrownManager.h"
#include "standings/zrFormBattleReward.h"
#include "standings/zrFormBattleTarget.h"
#include "standings/zrFormCrownReward.h"
#include "standings/zrFormHonorReward.h"
#include "ui/zrFormSteps.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using J = nlohmann::json;
using H = zrRewardDesc::Header;

// Fills the descriptor from positional arguments. Several neighbours are plain numbers, so a
// swapped pair still compiles; the order is key, head template and label, item template, icon and
// label, first y, header style, menu.
zrRewardDesc Desc(const char* key, const char* head, int32_t headLabel, const char* item, int32_t icon,
                  int32_t itemLabel, float y, H h, int32_t menu) {
    zrRewardDesc d;
    d.stKey = key;
    d.stHeadTpl = head;
    d.iHeadLabel = headLabel;
    d.stItemTpl = item;
    d.iIcon = icon;
    d.iItemLabel = itemLabel;
    d.fFirstY = y;
    d.eHeader = h;
    // Tied to the header style, so of the forms here only the honor table has it set.
    d.bUnlimited = h == H::Honor;
    d.iMenu = menu;
    return d;
}

}  // namespace

zrFormCrownReward::zrFormCrownReward()
    : zrFormRewardTable(C::ZR_FORM_CROWN_REWARD, Desc("reward", "PN_04701P", 4701, "PN_04702P", 4703, 4702,
                                                      -20, H::Places, C::ZR_FORM_CROWN_MENU)) {}

// The crown table comes from the server and is asked for on each showing until _bRefresh is set by
// a usable reply.
void zrFormCrownReward::On_Visible() {
    auto* cm = zrReach::Crown();
    // With no crown races there is no race to name in the request, so none is sent.
    if (!cm || cm->Get_CrownList().empty() || _bRefresh) return;
    const auto& first = cm->Get_CrownList().front();
    // The first race's iSpRace selects the table; an empty entry or one without RaceInfo sends 0.
    zrFormSteps::Send(C::ZRC_CROWN_REWARD, first && first->RaceInfo ? first->RaceInfo->iSpRace : 0, 0);
}

bool zrFormCrownReward::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_CROWN_REWARD) return false;
    _Recv_CrownReward(StrJson);
    return true;
}

void zrFormCrownReward::_Recv_CrownReward(const std::string* StrJson) {
    // A second reply after the table has been drawn is ignored, so its blocks are not added twice.
    if (!StrJson || _bRefresh || !_Templates()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // Not drawn: the next showing asks again.
        zrObjectManager::Error_Log("Recv_CrownReward error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // Set before the array is looked up: a valid object without "reward" also ends the asking,
    // unlike a reply that fails to parse.
    _bRefresh = true;
    if (const plat::Json* ar = zrPayload::Array(*j, "reward")) {
        // Drawing works from the member, because the parsed reply j ends with this call.
        _Table = *ar;
        zrRewardBlocks::Draw(*this, _D, _Head.get(), _Item.get(), _Table);
    }
}

zrFormHonorReward::zrFormHonorReward()
    : zrFormRewardTable(C::ZR_FORM_HONOR_REWARD, Desc("reward", "PN_19401P", 19401, "PN_19402P", 19403, 19402,
                                                      -25, H::Honor, C::ZR_FORM_HONOR_MENU)) {}

// Needs no request: the table text is taken from the settings and drawn at the first showing that
// succeeds.
void zrFormHonorReward::On_Visible() {
    if (!_bRefresh) _Refresh_Info();
}

void zrFormHonorReward::_Refresh_Info() {
    if (!_Templates()) return;
    const zrSetting* st = zrReach::Setting();
    // Without settings an empty text is passed on, so _Draw_Text handles both cases.
    _Draw_Text(st ? st->stHonReward : std::string());
}

zrFormBattleReward::zrFormBattleReward()
    : zrFormRewardTable(C::ZR_FORM_BATTLE_REWARD, Desc("reward", "PN_17311P", 17311, "PN_17312P", 17313,
                                                       17312, -25, H::Places, C::ZR_FORM_BATTLE_MENU)) {}

void zrFormBattleReward::On_Visible() {
    const J* b = zrBattleManager::Current();
    if (!b) return;
    // The table is drawn once, while the two widgets below are set on each showing from the
    // battle's current type.
    if (!_bRefresh) _Refresh_Info();
    Set_Active("widget", 17320, zrPayload::IntOr(*b, "type") == 1);
    Set_Active("widget", 17330, zrPayload::IntOr(*b, "type") != 1);
}

void zrFormBattleReward::_Refresh_Info() {
    const J* b = zrBattleManager::Current();
    if (!b) return;
    const bool one = zrPayload::IntOr(*b, "type") == 1;
    // The item template gets the sprite for the battle type before _Draw_Text runs, so that what
    // is drawn from it already has the right one.
    if (plat::Node* t = _Item.get()) {
        Set_Active("sprite", 17320, one, t);
        Set_Active("sprite", 17330, !one, t);
    }
    // With a reward number the banner is shown and the table sits below it at y 15; without one
    // the banner is hidden and the table moves up by 195 to y 210.
    if (zrPayload::IntOr(*b, "rew_no") != 0) {
        _Banner.Set_Icon(*b, Find_Texture(17301, nullptr, true));
        Set_Active("widget", 17301, true);
        Set_Active("widget", 17310, true);
        if (auto* w = Find_Widget(17310)) w->node()->setLocalPosition({0, 15, 0});
    } else {
        Set_Active("widget", 17301, false);
        if (auto* w = Find_Widget(17310)) w->node()->setLocalPosition({0, 210, 0});
    }
    _Draw_Text(zrPayload::Text(*b, "reward").value_or(""));
}

zrFormBattleTarget::zrFormBattleTarget()
    : zrFormRewardTable(C::ZR_FORM_BATTLE_TARGET, Desc("target", "PN_17201P", 17202, "PN_17202P", 17203,
                                                       17203, 190, H::Points, C::ZR_FORM_BATTLE_MENU)) {}

void zrFormBattleTarget::On_Visible() {
    if (!_bRefresh) _Refresh_Info();
    // Both scroll views return to their start on each showing. Position and clip offset are reset
    // together, as a leftover offset would show a different part of the content.
    const struct {
        int32_t id;
        float y;
    } views[] = {{17200, -65}, {17201, -223}};
    for (const auto& v : views) {
        auto* sv = Find_ScrollView(v.id);
        if (!sv) continue;
        sv->node()->setLocalPosition({0, v.y, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
}

void zrFormBattleTarget::_Refresh_Info() {
    const J* b = zrBattleManager::Current();
    if (!b) return;
    const J* ar = nullptr;
    // The parsed array comes back through ar, so the text is not parsed twice; the reached target
    // is looked up only when drawing succeeded.
    if (_Draw_Text(zrPayload::Text(*b, "target").value_or(""), &ar) && ar) _Check_Target(*ar);
}

// Shows the first entry whose "n1" the player's points reach. With entries 500, 300, 100 and 350
// points, 500 is passed over and 300 is taken, so the result depends on the list running from high
// to low.
void zrFormBattleTarget::_Check_Target(const J& Ary) {
    auto* bm = zrReach::Battle();
    const int32_t pt = bm ? bm->iPT : 0;
    // No points, or no battle manager, hides the panel for the reached target.
    if (pt == 0) {
        Set_Active("panel", 17201, false);
        return;
    }
    for (const J& e : Ary) {
        if (!e.is_object() || zrPayload::IntOr(e, "n1") > pt) continue;
        Set_Active("panel", 17201, true);
        Set_Field(17221, zrStallText::Fill("{0} PT", {zrPayload::IntOr(e, "n1")}));
        _Dup_TargetItem(e);
        return;
    }
    // Reached when the points are below every entry.
    Set_Active("panel", 17201, false);
}

void zrFormBattleTarget::_Dup_TargetItem(const J& j) {
    plat::Node* tpl = zrObjectManager::FindEx("PN_17222P", plat::Handle<plat::Node>(Get_FormNode())).get();
    // Hidden before the array is checked, so that the bare template does not show even when there
    // are no items.
    if (tpl) tpl->setActive(false);
    const plat::Json* ar = zrPayload::Array(j, "item");
    if (!ar) {
        zrObjectManager::Error_Log("Dup_Item Array == null");
        return;
    }
    if (!tpl) return;
    auto* im = zrReach::Item();
    int32_t k = 0;
    const size_t n = zrRowCap::Rows(ar->size(), zrRewardBlocks::MAX_ITEMS, "Dup_TargetItem");
    for (size_t i = 0; i < n; ++i) {
        const J& it = (*ar)[i];
        if (!it.is_object()) continue;
        // k counts only the objects, so a skipped element leaves no gap: rows stand at y 20, -70,
        // -160.
        plat::Node* row = Duplicate(tpl, 0, 20 - 90.0f * float(k++));
        if (!row) continue;
        // Without the closing P, the copy is not taken for the template when that is searched by
        // name again.
        row->setName("PN_17222");
        row->setActive(true);
        const int32_t no = zrPayload::IntOr(it, "item_no");
        // Icon and text share the id 17223 and are told apart by component type; both are searched
        // inside this row, since every copy has the same ids.
        if (im) im->Set_ItemIcon(Find_Sprite(17223, row), no, 0);
        Set_Field(17223, zrRewardBlocks::Item_Text(no, zrPayload::IntOr(it, "cnt"), false), row);
    }
}
