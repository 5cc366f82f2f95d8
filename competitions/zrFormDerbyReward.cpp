/*
 * Shows the derby's prize tables, one block for each of the first three places and one for places
 * 4 to 12. The first showing after a load sends the requests, _Recv_DerbyReward files each reply
 * by its usData, and _Refresh_List redraws the table of the chosen tab. The rows are copies of two
 * hidden templates; _List holds them so that _Del_List can remove them before the next drawing.
 */
#include "competitions/zrFormDerbyReward.h"

#include <set>

#include "competitions/zrCupManager.h"
#include "competitions/zrRewardTable.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using J = nlohmann::json;
using plat::Node;

constexpr float kFirstY = -20;
constexpr int32_t kMsgPlace = 428;
constexpr int32_t kMsgPlaces = 420;

zrRewardDesc Blocks() {
    zrRewardDesc d;
    d.stHeadTpl = "PN_18911P";
    d.iHeadLabel = 18911;
    d.stItemTpl = "PN_18912P";
    d.iIcon = 18913;
    d.iItemLabel = 18912;
    d.fFirstY = kFirstY;
    return d;
}

// One prize array as the item block the shared drawing reads.
J Block_Items(const J& j, const char* key) {
    // An entry {"i": 5, "c": 2} becomes {"item_no": 5, "cnt": 2}; a missing number reads as 0 and
    // an entry that is no object is skipped. A missing array gives null, which differs from an
    // empty one, whose block has an empty "item" list.
    const plat::Json* ar = j.is_object() ? zrPayload::Array(j, key) : nullptr;
    if (!ar) return J();
    J items = J::array();
    for (const plat::Json& it : *ar) {
        if (!it.is_object()) continue;
        items.push_back({{"item_no", zrPayload::Int<int32_t>(it, "i").value_or(0)},
                         {"cnt", zrPayload::Int<int32_t>(it, "c").value_or(0)}});
    }
    return J{{"item", std::move(items)}};
}

}  // namespace

void zrFormDerbyReward::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iMode = 0;
    // Lets the next showing ask again. The tables themselves are not cleared, so the tabs can draw
    // the old ones until the replies arrive.
    _bSend = false;
    _List.clear();
    plat::Handle<Node> host(Get_FormNode());
    _PN18911 = zrObjectManager::FindEx("PN_18911P", host);
    _PN18912 = zrObjectManager::FindEx("PN_18912P", host);
    // The templates stay hidden, and only their copies are switched on.
    if (auto* t = _PN18911.get()) t->setActive(false);
    if (auto* t = _PN18912.get()) t->setActive(false);
}

void zrFormDerbyReward::On_Visible() {
    zrIFormBase::On_Visible();
    if (_bSend) return;
    // Set before anything is sent, so later showings in the same load do not ask again, even if a
    // stage had no record.
    _bSend = true;
    auto* cups = zrReach::Cup();
    if (!cups) return;
    // Heat 3 is asked with usData 0 and the final with FINAL; _Recv_DerbyReward tells the replies
    // apart by that value.
    if (const zrRaceData* r = cups->Get_Derby(3))
        zrFormSteps::Send(C::ZRC_DERBY_REWARD, r->RaceInfo->iRaceNo, 0);
    if (const zrRaceData* r = cups->Get_Derby(zrCupManager::FINAL))
        zrFormSteps::Send(C::ZRC_DERBY_REWARD, r->RaceInfo->iRaceNo, zrCupManager::FINAL);
}

bool zrFormDerbyReward::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)dwDa1;
    if (usType != C::ZRS_DERBY_REWARD) return false;
    _Recv_DerbyReward(usData, StrJson);
    return true;
}

void zrFormDerbyReward::_Recv_DerbyReward(uint16_t usData, const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // A table that does not read keeps the one held.
        zrObjectManager::Error_Log("Recv_DerbyReward error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    (usData == zrCupManager::FINAL ? _Reward2 : _Reward1) = std::move(*j);
    // The chosen tab is redrawn whichever table came in, so a reply for the other tab does not
    // switch the view.
    _Refresh_List(_iMode == 0 ? _Reward1 : _Reward2);
}

void zrFormDerbyReward::_Del_List() {
    auto* e = plat::Engine::current();
    for (auto& h : _List)
        if (Node* n = h.get()) {
            // Switched off first because a destroyed node can still be among its parent's children
            // for a while and would show beside the new rows.
            n->setActive(false);
            if (e) e->destroy(n);
        }
    _List.clear();
}

void zrFormDerbyReward::_Refresh_List(const std::optional<J>& j) {
    // The old rows go before the check below, so a tab whose table has not arrived is empty and
    // does not show the other tab's prizes.
    _Del_List();
    Node* head = _PN18911.get();
    Node* item = _PN18912.get();
    if (!j || !head || !item) return;
    const zrRewardDesc d = Blocks();
    // Copies land beside their templates; those there now (destroyed ones included) are not ours.
    std::set<Node*> before;
    for (Node* p : {head->parent(), item->parent()})
        for (size_t i = 0; p && i < p->childCount(); ++i) before.insert(p->child(i));
    const struct {
        const char* key;
        std::string text;
    } blocks[] = {{"p1", zrStallText::Fill(zrFormSteps::Message(kMsgPlace), {1})},
                  {"p2", zrStallText::Fill(zrFormSteps::Message(kMsgPlace), {2})},
                  {"p3", zrStallText::Fill(zrFormSteps::Message(kMsgPlace), {3})},
                  {"pa", zrStallText::Fill(zrFormSteps::Message(kMsgPlaces), {4, 12})}};
    float y = kFirstY;
    for (const auto& b : blocks) {
        if (Node* h = Duplicate(head, 0, y)) {
            // The loop at the end accepts a heading by this name; under another one it would not
            // enter _List and would stay on screen after the next redraw.
            h->setName("PN_18911");
            h->setActive(true);
            Set_Field(18911, b.text, h);
        }
        y -= zrRewardBlocks::HEAD_STEP;
        const J e = Block_Items(*j, b.key);
        // A place without a prize array keeps its heading, and Dup_Item gets a null pointer for
        // it.
        zrRewardBlocks::Dup_Item(*this, d, item, y, e.is_null() ? nullptr : &e);
        y -= zrRewardBlocks::BLOCK_GAP;
    }
    // Whatever is new under the two parents since "before" was taken is a copy made here. Adding
    // to "seen" while looping keeps a copy from being listed twice when both templates share one
    // parent.
    std::set<Node*> seen = before;
    for (Node* p : {head->parent(), item->parent()})
        for (size_t i = 0; p && i < p->childCount(); ++i)
            if (Node* c = p->child(i);
                seen.insert(c).second && (c->name() == "PN_18911" || c->name() == "PN_18912"))
                _List.emplace_back(c);
}

bool zrFormDerbyReward::On_Escape() {
    return Escape_Close(true);
}

bool zrFormDerbyReward::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 18900:
            Play(false, false, true);
            Play(true, C::ZR_FORM_DERBY_MENU, false, true);
            return true;
        case 18901:
        case 18902:
            // 18901 gives mode 0, the heats, and 18902 gives mode 1, the final. Switching draws
            // from the held tables and sends nothing.
            _iMode = iFID - 18901;
            _Refresh_List(_iMode == 0 ? _Reward1 : _Reward2);
            return true;
        default:
            return false;
    }
}
