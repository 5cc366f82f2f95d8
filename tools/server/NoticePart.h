// The stable world's notices:
//
//   61 -> 62 the setting "banner" (an object: "b1", "b2", "b1_link", "b2_link", "str");
//         no reply without it; then 64 with the setting "maintain_mess" (the notice
//         text) and 63 with the setting "maintain" (the message number of the notice
//         that ends the app) when the settings hold them
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include "tools/server/WorldCore.h"

namespace zrtools {

class NoticePart : public WorldPart {
public:
    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
};

}  // namespace zrtools
