// The player's record and tutorial state, as both tutorial overlays read them.
#pragma once

#include <cstdint>

#include "core/zrReach.h"
#include "stable/zrCharManager.h"

namespace zrTutorialState {

// The player's record, or null.
inline zrCharData* Player() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}
// The player's tutorial state, 0 without a record.
inline int32_t State() {
    auto* cd = Player();
    return cd ? cd->iTuState : 0;
}

}  // namespace zrTutorialState
