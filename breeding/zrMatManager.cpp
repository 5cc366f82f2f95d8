/*
 * Keeps three lists of offered horses, each filled from its own server reply, and answers lookups
 * over them and the breeding list by mode. A reply is routed by message type to _Recv_List, which
 * rebuilds one list and then tells the GUI. The lookups hand out plain pointers, while the lists
 * keep ownership of the offered horses.
 */
#include "breeding/zrMatManager.h"

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "stable/zrBHorseManager.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

zrHorse* Find(const zrMatManager::List& list, int32_t id) {
    for (const auto& h : list)
        if (h->Get_ID() == id) return h.get();
    return nullptr;
}

}  // namespace

bool zrMatManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    switch (usType) {
        case C::ZRS_MAT_SEED_PUBLIC:
            _Recv_List(_PList, "p_list", C::ZRA_RF_MAT_PLIST, StrJson);
            return true;
        case C::ZRS_MAT_SEED_FRIEND:
            _Recv_List(_FList, "f_list", C::ZRA_RF_MAT_FLIST, StrJson);
            return true;
        case C::ZRS_MAT_SEED_GROUP:
            _Recv_List(_GList, "g_list", C::ZRA_RF_MAT_GLIST, StrJson);
            return true;
        default:
            return false;
    }
}

// A text that does not parse is logged and changes nothing; otherwise the
// list takes the array under key (empty when it is missing) and the refresh
// code goes out.
void zrMatManager::_Recv_List(List& list, const char* key, int32_t iCode, const std::string* StrJson) {
    // A reply without text keeps the old list and sends no refresh.
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string("Recv_MatList ") + key +
                                   " error json=" + StrJson->substr(0, 200));
        return;
    }
    // Destroys the old horses: pointers got earlier from Get_HorseList or Get_Horse for this mode
    // are invalid from here on.
    list.clear();
    if (const plat::Json* a = zrPayload::Array(*j, key))
        for (const auto& e : *a) {
            if (!e.is_object()) continue;
            auto h = std::make_unique<zrHorse>();
            h->Set_Data(e);
            list.push_back(std::move(h));
        }
    // Goes out after the list is filled, and also when it ended up empty, so a form can replace
    // the pointers it held.
    if (auto* gui = zrReach::GUI()) gui->On_Action(iCode, 0, nullptr);
}

const zrMatManager::List* zrMatManager::_List(int32_t iMode) const {
    switch (iMode) {
        case 1:
            return &_PList;
        case 2:
            return &_FList;
        case 3:
            return &_GList;
        default:
            return nullptr;
    }
}

std::optional<zrMatManager::Horses> zrMatManager::Get_HorseList(int32_t iMode) const {
    Horses out;
    if (iMode == 0) {
        auto* bm = zrReach::BHorse();
        // No breeding horse at all gives nullopt, but a stable of mares only gives an empty list.
        // Modes 1 to 3 also answer an empty list when there are no offers.
        if (!bm || bm->Get_NumHorse() == 0) return std::nullopt;
        for (const auto& h : bm->Get_HorseList())
            if (h->Get_HorseData()->iSex == 0) out.push_back(h.get());
        return out;
    }
    const List* list = _List(iMode);
    if (!list) return std::nullopt;
    for (const auto& h : *list) out.push_back(h.get());
    return out;
}

zrHorse* zrMatManager::Get_Horse(int32_t iMode, int32_t iHorID) const {
    if (iMode == 0) {
        auto* bm = zrReach::BHorse();
        return bm ? bm->Get_HorseByID(iHorID) : nullptr;
    }
    const List* list = _List(iMode);
    return list ? Find(*list, iHorID) : nullptr;
}

zrHorse* zrMatManager::Get_Horse(int32_t iSelID) const {
    // The lowest mode wins: an id found in both the public and the group list gives the public
    // horse.
    for (int32_t mode = 0; mode <= 3; ++mode)
        if (zrHorse* h = Get_Horse(mode, iSelID)) return h;
    return nullptr;
}
