/*
 * Builds the prize table of one race out of two hidden template rows. An action stores the race
 * number, showing the form removes the old rows and sends the request, and the reply is parsed and
 * drawn from top to bottom. The number therefore has to arrive before the form is shown. ReLoad
 * has to find both templates first, or replies are taken without being drawn.
 */
#include "competitions/zrFormMatchReward.h"

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;

// The prize groups in the order drawn, with the header's message and its {0}.
struct Group {
    // Name of the array in the reply that holds this group's items.
    const char* key;
    int32_t iMsg;
    // 0 means that the header message is used as it is, with nothing filled in.
    int64_t iPlace;
};
constexpr Group kGroups[] = {{"p1", 428, 1}, {"p2", 428, 2}, {"p3", 428, 3}, {"pa", 478, 0}};

}  // namespace

void zrFormMatchReward::ReLoad() {
    zrIFormBase::ReLoad();
    _List.clear();
    _PN14901 = nullptr, _PN14902 = nullptr;
    plat::Node* form = Get_FormNode();
    // Without a form node both templates stay null, which On_RecvMsg checks before drawing.
    if (!form) return;
    _PN14901 = zrObjectManager::FindEx("PN_14901P", plat::Handle<plat::Node>(form));
    _PN14902 = zrObjectManager::FindEx("PN_14902P", plat::Handle<plat::Node>(form));
    // The templates stay hidden and each copy is switched on by itself in _Draw.
    if (auto* n = _PN14901.get()) n->setActive(false);
    if (auto* n = _PN14902.get()) n->setActive(false);
}

void zrFormMatchReward::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // Just stored here; On_Visible does the asking.
    if (iTypeID == C::ZRA_RF_RACE_NO) _iRaceNo = dwDa1;
}

void zrFormMatchReward::_Del_List() {
    for (auto& o : _List)
        if (plat::Node* n = o.Get_Object()) {
            // Hidden first, so the row is out of view even when its node has no engine to destroy
            // it.
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    _List.clear();
}

void zrFormMatchReward::On_Visible() {
    zrIFormBase::On_Visible();
    _Del_List();
    zrFormSteps::Send(C::ZRC_MATCH_REWARD, _iRaceNo, 0);
}

bool zrFormMatchReward::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_MATCH_REWARD) return false;
    // A reply for a race other than the one asked last is dropped, yet still counts as handled.
    if (StrJson && !StrJson->empty() && dwDa1 == _iRaceNo && _PN14901 && _PN14902) _Draw(*StrJson);
    return true;
}

void zrFormMatchReward::_Draw(const std::string& StrJson) {
    std::string why;
    auto j = zrPayload::Parse(StrJson, &why);
    if (!j || !j->is_object()) {
        // A bad reply leaves the rows on screen alone. The reason is empty when the text parsed
        // but was not an object, hence the fallback wording.
        zrObjectManager::Error_Log("Recv_MatchReward RaceNo=" + std::to_string(_iRaceNo) +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    // Done after the parse succeeded, so a repeated reply replaces the rows and does not add to
    // them.
    _Del_List();
    auto* im = zrReach::Item();
    // Running height, going down. A group with two items has its header at -25 and items at -49
    // and -153; the next group starts at -257 - 38 = -295.
    float y = FIRST_Y;
    for (const Group& g : kGroups) {
        if (plat::Node* h = Duplicate(_PN14901.get(), 0, y)) {
            h->setName("PN_14901");
            h->setActive(true);
            const std::string msg = zrFormSteps::Message(g.iMsg);
            Set_Field(14901, g.iPlace ? zrStallText::Fill(msg, {g.iPlace}) : msg, h);
            _List.emplace_back(0, h);
        }
        y -= HEADER_STEP;
        const plat::Json* items = zrPayload::Array(*j, g.key);
        // A missing array gives a header with no rows under it.
        for (size_t k = 0; items && k < items->size(); ++k) {
            const plat::Json& e = (*items)[k];
            const int32_t no = zrPayload::Int<int32_t>(e, "i").value_or(0);
            const int64_t cnt = zrPayload::Int64(e, "c").value_or(0);
            plat::Node* row = Duplicate(_PN14902.get(), 0, y);
            // Moved on before the null check, so a failed copy leaves a gap and the rows below
            // keep their places.
            y -= ITEM_STEP;
            if (!row) continue;
            row->setName("PN_14902");
            row->setActive(true);
            if (im) im->Set_ItemIcon(Find_Sprite(14901, row), no, 0);
            auto data = im ? im->Get_ItemData(no) : nullptr;
            // An item without data keeps its row, with an empty text.
            Set_Field(14902, data ? data->stName + " x " + std::to_string(cnt) : std::string(), row);
            _List.emplace_back(no, row);
        }
        y -= GROUP_STEP;
    }
}

bool zrFormMatchReward::On_Escape() {
    return Escape_Close(true);
}

bool zrFormMatchReward::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 14900 && iFID != 14901) return false;
    Play(false, false, true);
    return true;
}
