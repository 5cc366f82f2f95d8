/*
 * Builds the reward page from JSON text held in the server settings. On_Visible starts the build
 * until one succeeds; _Refresh_Info then adds a heading row per placing range and _Dup_Item the
 * item rows below it, with the running y passed between them. ReLoad must first find both row
 * templates, and it clears the flag so that a new interface is filled again.
 */
#include "groups/zrFormTeamReward.h"

#include "core/zrPayload.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrItemData.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {
constexpr int32_t kMsgOne = 428, kMsgRange = 420;
// An item count with this value is shown as 1.
constexpr int32_t kUnique = 255;
}  // namespace

void zrFormTeamReward::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _bRefresh = false;
    _PN22511 = {};
    _PN22512 = {};
    plat::Node* panel = Get_FormNode();
    if (!panel) return;
    for (auto [name, h] : {std::pair{"PN_22511P", &_PN22511}, std::pair{"PN_22512P", &_PN22512}}) {
        auto n = zrObjectManager::FindEx(name, plat::Handle<plat::Node>(panel));
        auto* s = n ? n->getComponent<plat::UiSprite>() : nullptr;
        // A template that is not found leaves its handle empty, and _Refresh_Info then builds
        // nothing.
        if (!s) continue;
        *h = plat::Handle<plat::UiSprite>(s);
        n->setActive(false);
    }
}

void zrFormTeamReward::On_Visible() {
    if (!_bRefresh) _Refresh_Info();
}

// Turns escaped text such as {\"n1\":1} into {"n1":1}, which parses as JSON. Real line breaks are
// left in.
std::string zrFormTeamReward::Clean(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The length check covers a backslash at the very end, which is dropped alone.
        if (i + 1 < text.size() && text[i + 1] == 'n') ++i;
    }
    return out;
}

void zrFormTeamReward::_Refresh_Info() {
    plat::UiSprite* range = _PN22511.get();
    if (!range || !_PN22512.get()) return;
    const std::string text = Clean(Setting().stTeReward);
    auto j = zrPayload::Parse(text);
    const plat::Json* reward = j && j->is_object() ? zrPayload::Array(*j, "reward") : nullptr;
    if (!reward) {
        zrObjectManager::Error_Log(text + " reward error");
        return;
    }
    // Set only once the reward array is found, so a bad setting is tried, and logged, again the
    // next time the page shows.
    _bRefresh = true;
    float y = -30;
    for (const plat::Json& r : *reward) {
        if (!r.is_object()) continue;
        plat::Node* row = Duplicate(range->node(), 0, y);
        if (!row) continue;
        row->setName("PN_22511");
        row->setActive(true);
        const int32_t n1 = zrPayload::Int<int32_t>(r, "n1", zrPayload::NUMBER).value_or(0);
        const int32_t n2 = zrPayload::Int<int32_t>(r, "n2", zrPayload::NUMBER).value_or(0);
        Set_Field(22511,
                  n1 == n2 ? zrStallText::Fill(zrFormSteps::Message(kMsgOne), {n1})
                           : zrStallText::Fill(zrFormSteps::Message(kMsgRange), {n1, n2}),
                  row);
        // With two items, a heading at -30 puts them at -55 and -151; _Dup_Item returns -247 and
        // the next heading goes to -272.
        y = _Dup_Item(y - 25, r) - 25;
    }
}

float zrFormTeamReward::_Dup_Item(float y, const plat::Json& range) {
    const plat::Json* items = zrPayload::Array(range, "item");
    if (!items) {
        zrObjectManager::Error_Log("Dup_Item Array == null");
        return y;
    }
    auto* im = zrReach::Item();
    for (const plat::Json& it : *items) {
        if (!it.is_object()) continue;
        // Relies on _Refresh_Info having checked that _PN22512 is set.
        plat::Node* row = Duplicate(_PN22512.get()->node(), 0, y);
        if (!row) continue;
        // y moves only after a copy exists, so skipped entries leave no gap.
        y -= 96;
        row->setName("PN_22512");
        row->setActive(true);
        const int32_t no = zrPayload::Int<int32_t>(it, "item_no", zrPayload::NUMBER).value_or(0);
        const int32_t cnt = zrPayload::Int<int32_t>(it, "cnt", zrPayload::NUMBER).value_or(0);
        if (im) im->Set_ItemIcon(Find_Sprite(22513, row), no, 0);
        auto data = im ? im->Get_ItemData(no) : nullptr;
        Set_Field(22512,
                  data ? zrStallText::Fill_Text("{0} x {1}",
                                                {data->stName, std::to_string(cnt == kUnique ? 1 : cnt)})
                       : std::string(),
                  row);
    }
    return y;
}
