// A challenge race's data, as the challenge start (653, 657) and the tutorial
// race (660) send it: twelve hosts and horses, the player with the entered
// horse in kChallengeSlot; and the runners' abilities the challenge start sends
// after it (658).
#pragma once

#include <cstdint>

#include "platform/io/Json.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

inline constexpr int32_t kChallengeRace = 3501;  // the first of the challenge races
inline constexpr int kChallengeRaces = 6;
inline constexpr int32_t kChallengeSlot = 2;  // the player's slot in a challenge race
// The challenge race run before the login, with the first race horse: the gift list's
// challenge result mail names it.
inline constexpr int32_t kMailedChallenge = kChallengeRace + kChallengeRaces - 1;

// The index (0 ..) of a challenge race; -1 for any other race.
int challengeIndex(int32_t race);
// A challenge race's type ("t", "type") by index.
int challengeType(int k);
// The data of challenge race `race` for the player of rec riding `horse`; with the
// places and times when bResult.
plat::Json challengeData(const Record& rec, int32_t race, int32_t horse, bool bResult);
// The twelve runners' abilities ("boid_ab"): in kChallengeSlot the speeds and energy of
// `horse`'s record and its power and temper grades (1 .. 7) as shares, the rivals' a
// little apart by slot.
plat::Json challengeAbilities(const Record& rec, int32_t horse);

}  // namespace zrtools
