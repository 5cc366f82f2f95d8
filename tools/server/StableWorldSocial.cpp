// The world's mail: the social side's handlers, paying claimed gifts into the record,
// the inventory and the race horses, and answering result mails from the world's races.
#include <charconv>
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Gives the mail side its access to the world through a set of hooks that read the clock, pay out
// cash, items and horses, and fetch race results. The hooks are filled in first and then moved
// into social_ together with the server. They capture this, so the world must outlive them. Those
// that touch the record directly lock mu_ themselves.
int64_t idOf(const plat::Json& j) {
    return j.is_object() ? j.value("id", int64_t(0)) : 0;
}

}  // namespace

void StableWorld::attachSocial(GameServer& srv) {
    SocialWorld::Hooks h;
    h.now = [this] {
        std::lock_guard lk(mu_);
        return now();
    };
    h.credit = [this](int64_t cash, int64_t point) { return credit(cash, point); };
    h.addItem = [this](int32_t no, int32_t cnt) {
        std::lock_guard lk(mu_);
        int64_t top = 0;
        for (auto& it : rec_.item) {
            top = std::max(top, idOf(it));
            if (it.value("item_no", 0) == no) {
                // An item already held gains count on its row. The highest id gathered so far then
                // goes unused, as it matters only for a new row.
                it["cnt"] = it.value("cnt", 0) + cnt;
                return;
            }
        }
        // With ids 3 and 9 present the new row gets 10; an empty inventory starts at 1.
        rec_.item.push_back({{"id", top + 1},
                             {"item_no", no},
                             {"cnt", cnt},
                             {"status", 0},
                             {"star", 0},
                             {"max_star", 5},
                             {"horse_id", 0}});
    };
    h.addHorse = [this](const std::string& name, int32_t skin) {
        std::lock_guard lk(mu_);
        int64_t top = 0;
        for (const auto& r : rec_.rhorse) top = std::max(top, idOf(r));
        // Both horse lists are searched, so the new id is free in either.
        for (const auto& b : rec_.bhorse) top = std::max(top, idOf(b));
        // Copying the first race horse brings along the keys not set below. With no race horse the
        // new row has only those set here.
        plat::Json foal = rec_.rhorse.empty() ? plat::Json::object() : rec_.rhorse[0];
        foal["id"] = top + 1;
        foal["horse_name"] = name;
        foal["skin"] = skin;
        foal["age"] = 24;
        foal["level"] = 0;
        rec_.rhorse.push_back(foal);
        // The record keeps the plain row; the stamped one goes into the message only.
        return Message{.type = 553, .payload = plat::Json{{"add_rhorse", {stamped(foal, now())}}}.dump()};
    };
    h.result = [this](uint16_t request, int32_t no) {
        if (request == Common::ZRC_BET_RESULT_MAIL) {
            // The bet record without the clock's pushes before it.
            Message m = WorldCore::result(Common::ZRS_BET_RESULT, 1, no).back();
            m.type = Common::ZRS_BET_RESULT_MAIL;
            return m;
        }
        // The reply number is the request number plus one. back() needs at least one message, and
        // the last one is the result.
        return result(uint16_t(request + 1), 0, no).back();
    };
    social_.attach(srv, std::move(h));
}

}  // namespace zrtools
