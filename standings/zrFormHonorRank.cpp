/*
 * Asks the server for the honor titles, draws the reply as tinted cells copied from one hidden
 * template, and claims the reward once the grid is full. A showing leads to _Ask, the reply comes
 * back through On_RecvMsg, and _Check_List may then send the claim, whose success starts another
 * _Ask. _iSecond spaces the requests made by showings, and _bClaimed carries a successful claim
 * over to the next grid reply. ReLoad has to find the template first, since without it a reply
 * draws no cells.
 */
#include "standings/zrFormHonorRank.h"

#include <utility>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/media/Color.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiWidget.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;
constexpr int32_t kSoundReward = 7;

}  // namespace

// Expects i from 0 up. Cells 0 to 4 get the first colour and 5 to 9 the second; cell 20 is back at
// the first, as 20 / 5 = 4 and 4 % 4 = 0.
zrFormHonorRank::Tint zrFormHonorRank::Cell_Tint(int32_t i) {
    static constexpr Tint tints[] = {
        {0.1529f, 0.9647f, 1}, {0.3568f, 1, 0.1529f}, {1, 0.7647f, 0}, {0.847f, 0.03529f, 1}};
    return tints[(i / 5) % 4];
}

bool zrFormHonorRank::Complete(const nlohmann::json& Ary) {
    if (!Ary.is_array() || Ary.empty()) return false;
    for (const auto& e : Ary)
        if (!e.is_object() || zrPayload::Int<int32_t>(e, "get").value_or(0) == 0) return false;
    return true;
}

void zrFormHonorRank::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSecond = 0;
    _bClaimed = false;
    _Del_List();
    _WI19611P = zrObjectManager::FindEx("WI_19611P", plat::Handle<Node>(Get_FormNode()));
    if (auto* t = _WI19611P.get()) t->setActive(false);
}

void zrFormHonorRank::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormHonorRank::_Ask() {
    // The time is taken at sending, so a reply that fails or is lost still holds back the next
    // showing's request.
    _iSecond = zrObjectManager::Get_Second();
    _Del_List();
    zrFormSteps::Send(Common::ZRC_HONOR_RANK, 0, 0);
}

void zrFormHonorRank::On_Visible() {
    if (zrObjectManager::Get_Second() > _iSecond + LIST_SECONDS) _Ask();
}

bool zrFormHonorRank::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_HONOR_GET_ITEM) {
        _Recv_GetItem(dwDa1);
        return true;
    }
    if (usType == Common::ZRS_HONOR_RANK) {
        _Recv_HonorRank(StrJson);
        return true;
    }
    return false;
}

void zrFormHonorRank::_Recv_HonorRank(const std::string* StrJson) {
    if (!StrJson) return;
    // The flag is used up before the text is parsed, so an unreadable reply spends it too.
    const bool after_claim = std::exchange(_bClaimed, false);
    auto j = zrPayload::Object(*StrJson, "Recv_HonorRank");
    if (!j) return;
    _Del_List();
    const plat::Json* ar = zrPayload::Array(*j, "honor_rank");
    if (!ar || ar->empty()) return;
    Node* tpl = _WI19611P.get();
    const int32_t n = int32_t(zrRowCap::Rows(ar->size(), MAX_CELLS, "Recv_HonorRank"));
    for (int32_t i = 0; i < n; ++i) {
        const plat::Json& e = (*ar)[size_t(i)];
        // A skipped entry leaves a gap in the grid, because i is the place in the reply and not a
        // count of drawn cells.
        if (!tpl || !e.is_object()) continue;
        Node* cell = Duplicate(tpl, Cell_X(i), Cell_Y(i));
        if (!cell) continue;
        cell->setName("WI_19611");
        cell->setActive(true);
        _List.emplace_back(zrPayload::Int<int32_t>(e, "sp_race").value_or(0), cell);
        _Set_Data(i, e, cell);
    }
    // The check covers the whole reply, including titles past MAX_CELLS that get no cell.
    if (!after_claim) _Check_List(*ar);
}

void zrFormHonorRank::_Set_Data(int32_t index, const nlohmann::json& j, Node* d) {
    Set_Field(19611, plat::escapeMarkup(zrPayload::Text(j, "name").value_or("")), d);
    Set_Sprite(19611, "n100" + std::to_string(index % 5 + 1), d);
    if (auto* w = d->getComponent<plat::UiWidget>())
        w->alpha = zrPayload::Int<int32_t>(j, "get").value_or(0) == 1 ? 1.0f : 0.35f;
    if (auto* s = Find_Sprite(19612, d)) {
        const Tint t = Cell_Tint(index);
        // Packed with red in the top byte and a fixed full alpha in the lowest.
        s->dwColour = uint32_t(plat::Color::ToByte(t.r)) << 24 | uint32_t(plat::Color::ToByte(t.g)) << 16 |
                      uint32_t(plat::Color::ToByte(t.b)) << 8 | 0xffu;
    }
}

void zrFormHonorRank::_Check_List(const nlohmann::json& Ary) {
    if (!Complete(Ary)) return;
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(Common::ZRC_HONOR_GET_ITEM, 0, 0);
}

void zrFormHonorRank::_Recv_GetItem(int32_t iCode) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    Play(true, Common::ZR_FORM_HONOR_ITEM, false, true);
    zrFormSteps::Play_Sound(kSoundReward);
    // Set before asking again: the grid that comes back is still complete and would otherwise send
    // claim after claim.
    _bClaimed = true;
    _Ask();
}

bool zrFormHonorRank::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != Common::ZR_FORM_HONOR_RANK) return false;
    Play(false, false, true);
    Play(true, Common::ZR_FORM_HONOR_MENU, false, true);
    return true;
}
