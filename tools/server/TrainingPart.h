// Training of the stable world's race horses with the content's training table:
//
//   631 (race horse in da1, {"train": five item numbers}) -> 632(0) with every total and the
//       result ({"mode", "hs".."hm", "hf", "hw", "ss".."sm", "s".."m", "f", "w"}): the items
//       taken (one unit each, 255 unlimited), their price spent, the effects (x tp_*/100) and
//       fatigue on the horse, which is then trained ("train" 1); 632 with the "refuse" code
//       for 631, kTrained for a trained horse without tp_debug, kNoItems without an item,
//       kShortCash when short, kUnknown for an unknown horse, item or request; after a
//       632(0), 569 (the horse in da1) with its {"train", "weight", "tr_speed".."tr_mud"}
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <string>

#include "tools/server/WorldCore.h"

namespace zrtools {

class TrainingPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;
    static constexpr int32_t kShortCash = 166;
    static constexpr int32_t kNoItems = 243;
    static constexpr int32_t kTrained = 246;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

private:
    Message trainReply(int32_t horse, const std::string& payload);
};

}  // namespace zrtools
