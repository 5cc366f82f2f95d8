/*
 * Draws a JSON prize table as one column of copied template nodes. ReLoad finds and hides the
 * header and item templates, and _Draw_Text then cleans and parses the nested text, keeps the
 * array in _Table and hands it to Draw. Draw moves a single y position down the column and shares
 * it with Dup_Item, so each block starts where the previous one ended. ReLoad has to run first,
 * because without both templates _Draw_Text returns false.
 */
#include "competitions/zrRewardTable.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrRowCap.h"

namespace {}  // namespace

// The two-character sequence goes first: dropping the backslashes before it would leave stray n
// letters in the JSON. Searching again from the erase position also catches sequences that stand
// back to back. Real line breaks stay.
std::string zrRewardBlocks::Clean(std::string s) {
    for (size_t p = s.find("\\n"); p != std::string::npos; p = s.find("\\n", p)) s.erase(p, 2);
    std::string out;
    for (char c : s)
        if (c != '\\') out += c;
    return out;
}

// Honor reads "n", Points reads "n1", and Places compares two bounds: 1 and 1 give the
// single-place message 428, 4 and 10 the range message 420.
std::string zrRewardBlocks::Header_Text(zrRewardDesc::Header h, const nlohmann::json& e) {
    using H = zrRewardDesc::Header;
    if (h == H::Honor) return zrStallText::Fill(zrFormSteps::Message(475), {zrPayload::IntOr(e, "n")});
    if (h == H::Points) return zrStallText::Fill("{0} PT", {zrPayload::IntOr(e, "n1")});
    const int32_t n1 = zrPayload::IntOr(e, "n1"), n2 = zrPayload::IntOr(e, "n2");
    return n1 == n2 ? zrStallText::Fill(zrFormSteps::Message(428), {n1})
                    : zrStallText::Fill(zrFormSteps::Message(420), {n1, n2});
}

std::string zrRewardBlocks::Item_Text(int32_t iItemNo, int32_t iCnt, bool bUnlimited) {
    auto* im = zrReach::Item();
    auto data = im ? im->Get_ItemData(iItemNo) : nullptr;
    if (!data) return {};
    return zrStallText::Fill_Text("{0} x {1}",
                                  {data->stName, std::to_string(bUnlimited && iCnt == 255 ? 1 : iCnt)});
}

// y belongs to the caller, so after the last row it stands where the next block continues.
void zrRewardBlocks::Dup_Item(zrIFormBase& f, const zrRewardDesc& d, plat::Node* Item, float& y,
                              const nlohmann::json* e) {
    if (!e) return;
    const plat::Json* ar = e->is_object() ? zrPayload::Array(*e, "item") : nullptr;
    if (!ar) {
        zrObjectManager::Error_Log("Dup_Item Array == null");
        return;
    }
    auto* im = zrReach::Item();
    const std::string name = std::string(d.stItemTpl).substr(0, std::string(d.stItemTpl).size() - 1);
    const size_t n = zrRowCap::Rows(ar->size(), MAX_ITEMS, "Dup_Item");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& it = (*ar)[i];
        if (!it.is_object() || !Item) continue;
        plat::Node* row = zrIFormBase::Duplicate(Item, 0, y);
        // Moved before the copy is checked, so a failed copy leaves an empty row and the later
        // rows keep their places. An entry that is no object takes no space.
        y -= ITEM_STEP;
        if (!row) continue;
        row->setName(name);
        row->setActive(true);
        const int32_t no = zrPayload::IntOr(it, "item_no");
        if (im) im->Set_ItemIcon(f.Find_Sprite(d.iIcon, row), no, 0);
        f.Set_Field(d.iItemLabel, Item_Text(no, zrPayload::IntOr(it, "cnt"), d.bUnlimited), row);
    }
}

// With a first y of -25 and two items, the header lies at -25, the items at -50 and -140, and the
// next header at -250.
void zrRewardBlocks::Draw(zrIFormBase& f, const zrRewardDesc& d, plat::Node* Head, plat::Node* Item,
                          const nlohmann::json& Ary) {
    if (!Ary.is_array() || !Head) return;
    const std::string name = std::string(d.stHeadTpl).substr(0, std::string(d.stHeadTpl).size() - 1);
    float y = d.fFirstY;
    const size_t n = zrRowCap::Rows(Ary.size(), MAX_BLOCKS, "Draw " + std::string(d.stKey));
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = Ary[i];
        if (!e.is_object()) continue;
        if (plat::Node* h = zrIFormBase::Duplicate(Head, 0, y)) {
            h->setName(name);
            h->setActive(true);
            f.Set_Field(d.iHeadLabel, Header_Text(d.eHeader, e), h);
        }
        y -= HEAD_STEP;
        Dup_Item(f, d, Item, y, &e);
        y -= BLOCK_GAP;
    }
}

void zrFormRewardTable::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _bRefresh = false;
    _Table = nullptr;
    plat::Handle<plat::Node> host(Get_FormNode());
    _Head = zrObjectManager::FindEx(_D.stHeadTpl, host);
    _Item = zrObjectManager::FindEx(_D.stItemTpl, host);
    if (auto* t = _Head.get()) t->setActive(false);
    if (auto* t = _Item.get()) t->setActive(false);
}

bool zrFormRewardTable::_Draw_Text(const std::string& stText, const nlohmann::json** Ary) {
    const std::string text = zrRewardBlocks::Clean(stText);
    auto j = zrPayload::Parse(text);
    const plat::Json* ar = j && j->is_object() ? zrPayload::Array(*j, _D.stKey) : nullptr;
    if (!ar) {
        zrObjectManager::Error_Log(zrStallText::Fill("{0} reward error", text));
        return false;
    }
    if (!_Templates()) return false;
    _bRefresh = true;
    // Copied because the parsed document ends with this call, while the pointer given out through
    // Ary must stay usable.
    _Table = *ar;
    zrRewardBlocks::Draw(*this, _D, _Head.get(), _Item.get(), _Table);
    if (Ary) *Ary = &_Table;
    return true;
}

bool zrFormRewardTable::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != Get_FormID()) return false;
    Play(false, false, true);
    Play(true, _D.iMenu, false, true);
    return true;
}
