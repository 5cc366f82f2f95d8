// The warehouse of the stable world: six pages of stored horses per mode (0 race, 1 breeding).
//
// The world's "rware" and "mware" hold up to six pages each of stored horses (whole horse
// objects, times relative like the lists'); the sizes are the record's "num_rware" / "num_mware".
//
//   621 (page in da1, mode in data) -> 622 with {"ware": [{"id", "n", "s", "i", "a", "r"}, ...]},
//       no text for an empty page
//   623 (horse id, mode, the page as text) -> 624(0), the horse moved onto that page;
//       624(kFull) when the warehouse is full, 624(kUnknown) for an unknown horse or page
//   625 (stored id, mode) -> 626(0), then 553 or 560 with the horse; 626(kUnknown) when not stored
//   627 (mode) -> 628(0, new size in data) and 16 with the totals after "ware_cash" (settings,
//       default 10000); 628(kAtMost) at "ware_max" (default 100)
//   629 (stored id) -> 630 with the whole horse object; no text for an unknown id
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "tools/server/WorldCore.h"

namespace zrtools {

class WarehousePart : public WorldPart {
public:
    static constexpr int kPages = 6;
    static constexpr int32_t kFull = 393;    // the warehouse is full
    static constexpr int32_t kAtMost = 398;  // the warehouse cannot grow further
    static constexpr int32_t kUnknown = 5;

    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;

    // Stored horses of a mode (0 race, 1 breeding) and page (0..5); null out of range.
    plat::Json warePage(int mode, int page) const;

private:
    using Ware = std::array<std::array<plat::Json, kPages>, 2>;  // mode, page: arrays of horses
    mutable std::mutex mu_;
    Ware ware_;
};

}  // namespace zrtools
