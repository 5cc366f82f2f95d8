/*
 * Stores the latest personal and group battle replies and answers queries straight from the stored
 * JSON. A reply is parsed, replaces the one held and is then announced to the forms, which can
 * fetch the new entries through the getters. The getters return pointers into the stored reply, so
 * they hold only until the next good reply of the same kind.
 */
#include "standings/zrBattleManager.h"

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

// The object of a reply; none (with a line) for a text that is no object.
std::optional<nlohmann::json> Read(const std::string& text, const char* func) {
    auto j = zrPayload::Parse(text);
    // A bad text yields none, and both receivers then return early, so the previous reply stays in
    // force and no refresh goes out. The log line carries at most the first 200 bytes.
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(func) + " error json=" + text.substr(0, 200));
        return std::nullopt;
    }
    return j;
}

int32_t Type_Of(const nlohmann::json& e) {
    return zrPayload::Int<int32_t>(e, "type").value_or(0);
}

// The first element of list[key] that pick accepts, or null.
template <class F>
const nlohmann::json* First(const std::optional<nlohmann::json>& list, const char* key, F pick) {
    // Covers the time before the first reply; a reply without the array gives null as well.
    if (!list) return nullptr;
    const nlohmann::json* arr = zrPayload::Array(*list, key);
    if (!arr) return nullptr;
    // The elements are passed on unchecked and may be any JSON value, so a pick that reads keys
    // has to test for an object first.
    for (const auto& e : *arr)
        if (pick(e)) return &e;
    return nullptr;
}

}  // namespace

bool zrBattleManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    // A known message counts as taken even when its text is missing or unreadable; the result says
    // nothing about success.
    switch (usType) {
        case C::ZRS_GROUP_BATTLE_LIST:
            _Recv_GroupBattle(StrJson);
            return true;
        case C::ZRS_BATTLE_LIST:
            _Recv_BattleList(StrJson);
            return true;
        default:
            return false;
    }
}

void zrBattleManager::_Recv_BattleList(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = Read(*StrJson, "Recv_BattleList");
    if (!j) return;
    // Stored before the broadcast, so a form that reads the list while refreshing gets the new
    // one.
    _BattleList = std::move(j);
    zrFormSteps::Broadcast(C::ZRA_RF_BATTLE_LIST);
}

void zrBattleManager::_Recv_GroupBattle(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = Read(*StrJson, "Recv_GroupBattle");
    if (!j) return;
    _GroupBList = std::move(j);
    zrFormSteps::Broadcast(C::ZRA_RF_GROUP_BATTLE_LIST);
}

const nlohmann::json* zrBattleManager::Current() {
    auto* bm = zrReach::Battle();
    return bm ? bm->Get_Battle() : nullptr;
}

const nlohmann::json* zrBattleManager::Get_Battle() const {
    // Only the first entry is ever the running battle.
    const nlohmann::json* e = First(_BattleList, "battle_list", [](const auto&) { return true; });
    // A first entry that is no object gives null; the search does not move on to the second.
    return e && e->is_object() ? e : nullptr;
}

const nlohmann::json* zrBattleManager::Get_Battle(int32_t iType) const {
    return First(_BattleList, "battle_list",
                 [iType](const auto& e) { return e.is_object() && Type_Of(e) == iType; });
}

const nlohmann::json* zrBattleManager::Get_GBattle() const {
    // With types 1, 3, 3 the second entry is returned and the third is never reached.
    return First(_GroupBList, "gb_list", [](const auto& e) { return e.is_object() && Type_Of(e) == 3; });
}
