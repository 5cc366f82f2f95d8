/*
 * Shared base of the race list pages: it turns race notices into changes of the race record and
 * has the page redraw the row concerned. A notice first passes the type check and the page's own
 * _Holds, then updates the record, then reaches the derived class through _Draw_Notice, which
 * reads the new values. Rows live in _List, which pairs a race number with its node for lookups in
 * both directions.
 */
#include "competitions/zrFormRaceListPage.h"

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonMessages.h"
#include "core/zrReach.h"
#include "ui/zrGUIManager.h"

namespace C = Common;

bool zrFormRaceListPage::Race_Notice(uint16_t usType) {
    return usType == C::ZRS_MATCH_SIGNUP_NUM || usType == C::ZRS_MATCH_CREATE_AI ||
           usType == C::ZRS_MATCH_READY || usType == C::ZRS_MATCH_FINISH;
}

void zrFormRaceListPage::Refresh_Card(int32_t iRaceNo) {
    if (auto* card = zrReach::Form<zrFormMatchInfo>())
        if (card->Get_RaceNo() == iRaceNo) card->Refresh();
}

bool zrFormRaceListPage::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                    const std::string* StrJson) {
    (void)StrJson;
    if (!Race_Notice(usType) || !_Holds(dwDa1)) return false;
    auto* sm = zrReach::SMatch();
    auto r = sm ? sm->Get_RaceInfo(dwDa1) : nullptr;
    // A race the page holds but the manager has no record of ends here, and the notice is not
    // passed on.
    if (!r) return true;
    switch (usType) {
        case C::ZRS_MATCH_SIGNUP_NUM:
            r->iSignUp = int16_t(usData);
            _Draw_Notice(dwDa1, *r, true);
            // Returns before the card refresh, since a count notice redraws the row's count alone.
            return true;
        case C::ZRS_MATCH_CREATE_AI:
            r->bCreateAi = true;
            r->iSignUp = int16_t(usData);
            break;
        case C::ZRS_MATCH_READY:
            r->bStart = true;
            break;
        // Can only be the finish notice, as Race_Notice has let through no other type.
        default:
            r->bFinish = true;
            break;
    }
    _Draw_Notice(dwDa1, *r, false);
    Refresh_Card(dwDa1);
    return true;
}

plat::Node* zrFormRaceListPage::Get_Row(int32_t iRaceNo) const {
    for (const auto& o : _List)
        if (o.Get_ID() == iRaceNo) return o.Get_Object();
    return nullptr;
}

int32_t zrFormRaceListPage::_Index_Of(const plat::Node* row) const {
    // Callers may pass null and get -1, the same as for an unknown node.
    if (!row) return -1;
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i].Get_Object() == row) return int32_t(i);
    return -1;
}

void zrFormRaceListPage::_Del_List() {
    // The nodes are destroyed before the list is emptied, because the list is what leads to them.
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}
