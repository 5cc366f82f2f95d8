/*
 * Owns the horses and answers lookups by position, by id and relative to the selected id. Server
 * parts go through _Apply_Part or _Append_First, which parse the text before touching the list.
 * The selection is an id rather than a pointer, and removing horses does not reset it, so a
 * selected horse may be unlisted and lookups then give null. Returned pointers stay valid while
 * the list grows, but end when their horse is erased or the list is cleared.
 */
#include "stable/zrHorseList.h"

#include <algorithm>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"

int64_t zrHorseList::Server_Second() {
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_ServerManager() : nullptr) return sm->Get_Second();
    return zrObjectManager::Get_Second();
}

zrHorse* zrHorseList::Get_Horse(int32_t index) const {
    if (index < 0 || index >= Get_NumHorse()) return nullptr;
    return _List[static_cast<size_t>(index)].get();
}

zrHorse* zrHorseList::Get_Horse() const {
    return _iSelID == 0 ? nullptr : Get_HorseByID(_iSelID);
}

zrHorse* zrHorseList::Get_HorseByID(int32_t iHorID) const {
    int32_t i = Get_HorseIndex(iHorID);
    return i < 0 ? nullptr : _List[static_cast<size_t>(i)].get();
}

int32_t zrHorseList::Get_HorseIndex(int32_t iHorID) const {
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i]->Get_ID() == iHorID) return static_cast<int32_t>(i);
    return -1;
}

void zrHorseList::Del_Horse(int32_t id) {
    int32_t i = Get_HorseIndex(id);
    if (i >= 0) _List.erase(_List.begin() + i);
}

zrHorse* zrHorseList::Get_BeforeHorse() const {
    if (_iSelID == 0) return nullptr;
    int32_t i = Get_HorseIndex(_iSelID);
    return i > 0 ? Get_Horse(i - 1) : nullptr;
}

zrHorse* zrHorseList::Get_AfterHorse() const {
    if (_iSelID == 0) return nullptr;
    int32_t i = Get_HorseIndex(_iSelID);
    // The test for -1 matters: without it an unlisted selection would give index 0 and return the
    // first horse. Past the last horse, Get_Horse returns null.
    return i >= 0 ? Get_Horse(i + 1) : nullptr;
}

bool zrHorseList::Before_SelectID() {
    zrHorse* h = Get_BeforeHorse();
    if (!h) return false;
    _iSelID = h->Get_ID();
    return true;
}

bool zrHorseList::After_SelectID() {
    zrHorse* h = Get_AfterHorse();
    if (!h) return false;
    _iSelID = h->Get_ID();
    return true;
}

std::vector<zrHorse*> zrHorseList::Select_WareHorse() const {
    const int64_t now = Server_Second();
    std::vector<zrHorse*> out;
    // Widened to 64 bits before adding, so a large time cannot overflow. The comparison is strict:
    // a work time of 1000 qualifies from second 1301 on.
    for (const auto& h : _List)
        if (int64_t(h->Get_HorseData()->iWorkTime) + 300 < now) out.push_back(h.get());
    return out;
}

zrHorseList::ePart zrHorseList::_Apply_Part(int32_t iFlag, const std::string& StrJson, const char* key,
                                            const char* what) {
    auto j = zrPayload::Parse(StrJson);
    if (!j) {
        zrObjectManager::Error_Log(std::string(what) + " error json=" + StrJson.substr(0, 200));
        return ePart::NONE;
    }
    // Runs before the array is checked, so a first or whole part without horses leaves the list
    // empty, while parts 1 and 2 add to what is there.
    if (iFlag == 0 || iFlag == 3) _List.clear();
    const plat::Json* arr = zrPayload::Array(*j, key);
    if (!arr || arr->empty()) return ePart::EMPTY;
    for (const plat::Json& e : *arr) {
        if (!e.is_object()) continue;
        // An element without a usable id is looked up as id 0.
        const int32_t id = zrPayload::Int<int32_t>(e, "id", zrPayload::NUMBER).value_or(0);
        zrHorse* h = _Find_Horse(id);
        if (!h) {
            _List.push_back(std::make_unique<zrHorse>());
            h = _List.back().get();
        }
        h->Set_Data(e);
    }
    return ePart::FILLED;
}

zrHorse* zrHorseList::_Append_First(const std::string& StrJson, const char* key, const char* what) {
    auto j = zrPayload::Parse(StrJson);
    if (!j) {
        zrObjectManager::Error_Log(std::string(what) + " error json=" + StrJson.substr(0, 200));
        return nullptr;
    }
    const plat::Json* arr = zrPayload::Array(*j, key);
    // Only the first element is looked at; if it is not an object nothing is appended, even when
    // later ones are.
    if (!arr || arr->empty() || !(*arr)[0].is_object()) return nullptr;
    _List.push_back(std::make_unique<zrHorse>());
    zrHorse* h = _List.back().get();
    h->Set_Data((*arr)[0]);
    return h;
}
