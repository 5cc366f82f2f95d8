/*
 * Fetches the team race list at intervals and shows it as rows copied from a hidden template.
 * Opening the page may send a request, and the reply replaces the rows held in _List. ReLoad must
 * have found the template first, or a reply clears the list and builds nothing.
 */
#include "groups/zrFormTeamList.h"

#include "core/CommonMessages.h"
#include "core/zrPayload.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "race/zrRaceManager.h"
#include "stable/zrStallText.h"
#include "ui/zrRowCap.h"

using namespace zrGroupSteps;

namespace {
namespace C = Common;
}

void zrFormTeamList::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _List.clear();
    _WI22301 = {};
    auto sv = zrObjectManager::Find("SV_22300");
    if (!sv) return;
    _WI22301 = zrObjectManager::FindEx("WI_22301P", sv);
    if (auto* t = _WI22301.get()) t->setActive(false);
}

void zrFormTeamList::On_Visible() {
    zrIFormBase::On_Visible();
    const int32_t now = zrObjectManager::Get_Second();
    // Within 90 seconds of the last request the page keeps the rows it has. Later than that they
    // are removed before the new request goes out.
    if (now <= _iSecond + kAskSecs) return;
    _Del_List();
    _iSecond = now;
    zrFormSteps::Send(C::ZRC_TEAM_LIST);
}

bool zrFormTeamList::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_TEAM_LIST) return false;
    _Recv_TeamList(StrJson);
    return true;
}

void zrFormTeamList::_Del_List() {
    for (auto& o : _List)
        if (auto* n = o.Get_Object()) {
            // A row is hidden before its engine is asked to destroy it, and an entry whose node is
            // gone is skipped.
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    _List.clear();
}

void zrFormTeamList::_Recv_TeamList(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_array()) {
        zrObjectManager::Error_Log("Recv_TeamList error : " + (j ? std::string("not an array") : why));
        return;
    }
    // A reply that fails to parse has returned by now with the old rows intact, while a valid but
    // empty array still clears them.
    _Del_List();
    plat::Node* tpl = _WI22301.get();
    if (j->empty() || !tpl) return;
    const size_t n = zrRowCap::Rows(j->size(), MAX_ROWS, "Recv_TeamList");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = (*j)[i];
        if (!e.is_object()) continue;
        // Rows go down by 24 from 200, so entry 0 is at 200 and entry 10 at -40. The conversion to
        // int32_t keeps the subtraction signed; in size_t it would wrap below zero.
        plat::Node* row = Duplicate(tpl, 0, float(200 - 24 * int32_t(i)));
        if (!row) continue;
        row->setName("WI_22301");
        row->setActive(true);
        _List.emplace_back(zrPayload::Int<int32_t>(e, "id", zrPayload::NUMBER).value_or(0), row);
        _Set_Data(e, row);
    }
}

void zrFormTeamList::_Set_Data(const plat::Json& j, plat::Node* d) {
    auto num = [&](const char* k) { return zrPayload::Int<int32_t>(j, k, zrPayload::NUMBER).value_or(0); };
    // The sprite name is built from the rank plus 46, so rank 1 becomes CO_0047.
    Set_Sprite(22301, zrStallText::Fill("CO_00{0}", {num("rank") + 46}), d);
    auto* rm = zrReach::Race();
    if (auto info = rm ? rm->Get_PathList().Get_PathInfo(num("map_no"), num("way_no")) : nullptr)
        Set_Field(22301, zrStallText::Fill("{0}M", {info->iTotalDistance}), d);
    Set_Field(22302, plat::escapeMarkup(zrPayload::Text(j, "name").value_or("")), d);
    Set_Field(22303, plat::escapeMarkup(zrPayload::Text(j, "horse_name").value_or("")), d);
}
