// The shop of the stable world; prices come off the record, free cash and points first:
//
//   701 -> 702 with five market horses (every row key and the 30 ancestor names), kept until
//       a refresh
//   703 -> 704(0) with every total after "m_refresh" points (default 2), then 702 with a new
//       offer of five; 704(kShortPoint) alone
//   705 (market id, currency mode in data, name) -> 706(0), the horse a race horse under that
//       name, and 707 with a new horse at its index and every total; 706(kNameTaken, data 0)
//       for a taken name, 706(kShortCash, data 1) when short, 706(kUnknown, data 1) for an
//       unknown horse or mode
//   353 -> 354 with defaultProducts(); 366 -> 367 {"type": 1}
//   355 (a store receipt naming its product in "Payload") -> 356(0) with every total and that
//       "TransactionID", the product's points credited once per "TransactionID"; 356(kUnknown)
//       for an unknown product; dropBeforeIapAnswer drops the line on the next 355s instead
//   369 -> 370 with defaultPackages(); 371 -> 372(0) then 16 with every total, 372(kShortPoint)
//       when short, 372(kUnknown) for an unknown package
//   361 (points) -> 362(0) with every total after points x "pt_cash" (400); 362(kShortPoint)
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class ShopPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;
    static constexpr int32_t kShortPoint = 139;
    static constexpr int32_t kShortCash = 166;
    static constexpr int32_t kNameTaken = 280;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    static plat::Json defaultProducts();
    static plat::Json defaultPackages();
    // The texts of every 355 received, in order.
    std::vector<std::string> receipts() const;
    // The next `times` receipts (355) close the line instead of being answered.
    void dropBeforeIapAnswer(int times);

private:
    Message marketList();
    std::vector<Message> marketRefresh();
    std::vector<Message> marketBuy(const Message& m);
    Reply receipt(const Message& m);

    mutable std::mutex mu_;
    std::vector<plat::Json> market_;
    int32_t marketSerial_ = 3000;
    std::vector<std::string> receipts_;
    std::vector<std::string> transactions_;
    int iapDrops_ = 0;
};

}  // namespace zrtools
