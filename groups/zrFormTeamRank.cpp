/*
 * Requests the team ranking with a pause between requests and turns the reply into rows on screen.
 * On_Visible sends the request, On_RecvMsg passes the answer on, and the objects in it become
 * copies of the template that ReLoad found. ReLoad has to run first: without a template, a valid
 * reply only clears the rows.
 */
#include "groups/zrFormTeamRank.h"

#include "core/CommonMessages.h"
#include "core/zrPayload.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "social/zrFace.h"
#include "ui/zrRowCap.h"

using namespace zrGroupSteps;

namespace {
namespace C = Common;
}

void zrFormTeamRank::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // The entries are dropped without destroying their nodes, unlike in _Del_List. Emptying the
    // handle keeps a failed lookup from leaving the old template in use.
    _List.clear();
    _WI22401 = {};
    auto sv = zrObjectManager::Find("SV_22400");
    if (!sv) return;
    _WI22401 = zrObjectManager::FindEx("WI_22401P", sv);
    if (auto* t = _WI22401.get()) t->setActive(false);
}

void zrFormTeamRank::On_Visible() {
    zrIFormBase::On_Visible();
    const int32_t now = zrObjectManager::Get_Second();
    // After a request at second 1000, 1060 is still too early and 1061 asks again. The stamp is
    // set on sending, so an unanswered request counts too.
    if (now <= _iSecond + kAskSecs) return;
    _Del_List();
    _iSecond = now;
    zrFormSteps::Send(C::ZRC_TEAM_RANK);
}

bool zrFormTeamRank::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_TEAM_RANK) return false;
    _Recv_TeamRank(StrJson);
    return true;
}

void zrFormTeamRank::_Del_List() {
    for (auto& o : _List)
        if (auto* n = o.Get_Object()) {
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    _List.clear();
}

void zrFormTeamRank::_Recv_TeamRank(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_array()) {
        zrObjectManager::Error_Log("Recv_TeamRank error : " + (j ? std::string("not an array") : why));
        return;
    }
    // Reached only with a valid array, so a broken reply keeps the rows while an empty one clears
    // them.
    _Del_List();
    plat::Node* tpl = _WI22401.get();
    if (j->empty() || !tpl) return;
    const size_t n = zrRowCap::Rows(j->size(), MAX_ROWS, "Recv_TeamRank");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = (*j)[i];
        if (!e.is_object()) continue;
        // Rows sit at 185, 95, 5, -85 and so on; the signed cast keeps the negative ones from
        // wrapping. A skipped entry leaves a gap, and later teams keep their place number.
        plat::Node* row = Duplicate(tpl, 0, float(185 - 90 * int32_t(i)));
        if (!row) continue;
        row->setName("WI_22401");
        row->setActive(true);
        _List.emplace_back(zrPayload::Int<int32_t>(e, "id1", zrPayload::NUMBER).value_or(0), row);
        _Set_Data(int32_t(i) + 1, e, row);
    }
}

void zrFormTeamRank::_Set_Data(int32_t iRank, const plat::Json& j, plat::Node* d) {
    // Places 1 to 3 get p_1 to p_3, the others p_0.
    Set_Sprite(22401, iRank >= 1 && iRank <= 3 ? "p_" + std::to_string(iRank) : std::string("p_0"), d);
    Set_Field(22401, iRank, d);
    Set_Field(22402, plat::escapeMarkup(zrPayload::Text(j, "team_name").value_or("")), d);
    Set_Field(22403, zrPayload::Int<int32_t>(j, "point", zrPayload::NUMBER).value_or(0), d);
    // No picture query is answered here: a social picture shows only from the loader's cache.
    zrFace::Paint(Find_Texture(22401, d), zrPayload::Text(j, "fb").value_or(""),
                  zrPayload::Int<int32_t>(j, "pa_shirt", zrPayload::NUMBER).value_or(0));
}
