// What the race-horse and breeding-horse managers share: the owned list in the
// server's order (or sorted), the selected horse and its neighbours, lookups, and how
// a list part from the server is applied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "stable/zrHorse.h"

class zrHorseList : public zrIManager {
public:
    using List = std::vector<std::unique_ptr<zrHorse>>;

    int32_t Get_SelID() const { return _iSelID; }
    void Set_SelID(int32_t id) { _iSelID = id; }
    const List& Get_HorseList() const { return _List; }
    // By position; null out of range.
    zrHorse* Get_Horse(int32_t index) const;
    // The selected horse; null when none is selected or it is not listed.
    zrHorse* Get_Horse() const;
    zrHorse* Get_HorseByID(int32_t iHorID) const;
    int32_t Get_HorseIndex(int32_t iHorID) const;
    // Removes the first horse with that id; no refresh code.
    void Del_Horse(int32_t id);
    int32_t Get_NumHorse() const { return static_cast<int32_t>(_List.size()); }
    // Move the selection to the previous / next horse; false (unchanged) when
    // nothing is selected, it is not listed, or it is first / last.
    bool Before_SelectID();
    bool After_SelectID();
    zrHorse* Get_BeforeHorse() const;
    zrHorse* Get_AfterHorse() const;
    // Horses whose iWorkTime + 300 is below the server second, in list order.
    std::vector<zrHorse*> Select_WareHorse() const;

    // The server second (the server manager's clock; the device's without one).
    static int64_t Server_Second();

protected:
    enum class ePart { NONE, EMPTY, FILLED };
    // One list part (flag 0 first, 1 middle, 2 last, 3 whole) of a JSON text holding
    // the horse array under `key`: parses first, so a text that does not parse is
    // logged and changes nothing (NONE); then flags 0 and 3 empty the list; a missing
    // or empty array gives EMPTY; else each object element updates the horse of its
    // id in place or is appended (FILLED). Non-object elements are skipped.
    ePart _Apply_Part(int32_t iFlag, const std::string& StrJson, const char* key, const char* what);
    // The first object of the array under `key`, appended as a new horse (an id
    // already listed is listed twice); null when the text does not parse or the
    // array is missing or empty.
    zrHorse* _Append_First(const std::string& StrJson, const char* key, const char* what);
    zrHorse* _Find_Horse(int32_t id) const { return Get_HorseByID(id); }

    int32_t _iSelID = 0;
    List _List;
};
