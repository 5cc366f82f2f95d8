// The equipment of the stable world:
//
//   601 (item instance id, the race horse id as text) -> 602(0), the item on the horse and the
//        horse's other item of that type off; 602(kUnknown) for an unknown item or horse, an
//        item without a count, of no slot type or on another horse
//   603 (horse id, slot type in data) -> 604(0), every item of the type off the horse;
//        604(kUnknown) for an unknown horse
// The "refuse" rules of 601 and 603 refuse a horse with their code, nothing changed.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <string>

#include "tools/server/WorldCore.h"

namespace zrtools {

class EquipPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    // 602's and 604's codes, the world's inventory changed on 0.
    int32_t equip(int32_t item, const std::string& horseText);
    int32_t unequip(int32_t horse, int32_t type);
};

}  // namespace zrtools
