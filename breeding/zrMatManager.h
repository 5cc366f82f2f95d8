// The candidate sires of a mating in four groups by mode: 0 the player's own
// stallions (computed from the breeding list at each call), 1 public, 2
// friends' and 3 group offers (each replaced whole by its server reply).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "stable/zrHorse.h"
#include "stable/zrStableMat.h"

class zrMatManager : public zrIManager, public zrStableMat {
public:
    using List = std::vector<std::unique_ptr<zrHorse>>;
    using Horses = std::vector<zrHorse*>;

    // Takes the offer lists 775, 777 and 779.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // Mode 0: the breeding list's males (none without any breeding horse);
    // 1..3: the offer list of that mode; any other mode: none.
    std::optional<Horses> Get_HorseList(int32_t iMode) const;
    // Mode 0: the breeding horse with that id, whatever its sex; 1..3: the
    // first horse of that list with that id; null otherwise.
    zrHorse* Get_Horse(int32_t iMode, int32_t iHorID) const;
    // The breeding list, then the public, friend and group offers; null when absent.
    zrHorse* Get_Horse(int32_t iSelID) const override;

    const List& Get_PList() const { return _PList; }
    const List& Get_FList() const { return _FList; }
    const List& Get_GList() const { return _GList; }

private:
    const List* _List(int32_t iMode) const;
    void _Recv_List(List& list, const char* key, int32_t iCode, const std::string* StrJson);

    List _PList;  // mode 1
    List _FList;  // mode 2
    List _GList;  // mode 3
};
