// The world's events: the event side's handlers, paying claimed rewards into the record.
#include <charconv>
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// A balance of the record, stored as a number or as decimal text.
int64_t balance(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (!it->is_string()) return 0;
    const std::string s = it->get<std::string>();
    int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

void StableWorld::attachEvents(GameServer& srv) {
    events_.attach(srv, [this](int64_t cash, int64_t point) {
        std::lock_guard lk(mu_);
        char_["cash"] = std::to_string(balance(char_, "cash") + cash);
        char_["point"] = balance(char_, "point") + point;
        return balanceText();
    });
}

}  // namespace zrtools
