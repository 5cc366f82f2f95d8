// The friend side's points, candidates, cards and invitations (FriendWorld.h).
#include <functional>
#include <string>

#include "tools/server/FriendWorld.h"

namespace zrtools {

namespace {

// The shirt comes from the last digit of the id, so 804 gets 14.
plat::Json candidate(int32_t id, const char* name, int32_t level, bool add) {
    return plat::Json{{"fchar_id", id}, {"fname", name},   {"ftitle", 0}, {"flevel", level},
                      {"add", add},     {"fupdated", 600}, {"ffb", ""},   {"fpa_shirt", 10 + id % 10}};
}

// Has no "fupdated", which is why 443 sends fb_ as it is while 403 passes rand_ through stamped().
plat::Json social(int32_t id, const char* name, int32_t level, const char* fbName, const char* fb, bool add) {
    return plat::Json{{"fchar_id", id},     {"fname", name}, {"flevel", level},
                      {"ffb_name", fbName}, {"ffb", fb},     {"add", add}};
}

int32_t idOf(const plat::Json& e) {
    return e.value("fchar_id", 0);
}

}  // namespace

// Takes no lock, so the caller holds mu_. The loop does not stop at a hit, so the last list wins:
// 603 is in fb_, but its friends_ entry is used while it has one. Entries need "fname" and
// "flevel", since [] on a const object has no fallback for a missing key; "ffb" may be absent.
plat::Json FriendWorld::card(int32_t iCharID) const {
    const plat::Json* p = nullptr;
    for (auto* l : {&rand_, &fb_, &friends_, &requests_})
        for (auto& e : *l)
            if (idOf(e) == iCharID) p = &e;
    if (!p) return nullptr;
    return plat::Json{{"id", iCharID},           {"name", (*p)["fname"]},
                      {"level", (*p)["flevel"]}, {"user_id", kUserBase + iCharID},
                      {"group_name", ""},        {"fb", p->value("ffb", "")}};
}

// Clears the "add" mark in both candidate lists, even if no server is attached and the result is
// false.
bool FriendWorld::pushInviteDelete(int32_t iCharID) {
    GameServer* srv;
    {
        std::lock_guard lk(mu_);
        // The pointer is copied under the lock and used after its release, so mu_ is not held
        // while sending.
        srv = server_;
        for (auto* l : {&rand_, &fb_})
            for (auto& e : *l)
                if (idOf(e) == iCharID) e["add"] = false;
    }
    return srv && srv->send({.type = 420, .da1 = iCharID});
}

int32_t FriendWorld::points() const {
    std::lock_guard lk(mu_);
    return points_;
}

int32_t FriendWorld::codeCount() const {
    std::lock_guard lk(mu_);
    return codes_;
}

void FriendWorld::attachSocial(GameServer& srv) {
    std::function<std::string(int32_t)> cards;
    {
        std::lock_guard lk(mu_);
        // Copied once, so a cards_ set after this call does not reach the handlers below.
        cards = cards_;
        // Each call resets both lists and drops the "add" marks gathered so far. 802, 601 and 603
        // start out already marked.
        rand_ = plat::Json::array({candidate(801, "Gus", 4, false), candidate(802, "Hana", 8, true),
                                   candidate(803, "Ivo", 11, false), candidate(804, "Jun", 6, false),
                                   candidate(601, "Ada", 12, true)});
        fb_ = plat::Json::array({social(811, "Kit", 5, "Kit F.", "90011", false),
                                 social(603, "Cleo", 20, "Cleo S.", kSocialID, true)});
    }
    // Friend points.
    srv.onMessage(581, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"frpoint_list", pointList_}};
        return Reply::of({{.type = 582, .da1 = points_, .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(583, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // Each request adds an entry and kGivePoints, also for a player already in the list.
        pointList_.push_back(m.da1);
        points_ += kGivePoints;
        return Reply::of({{.type = 584, .da1 = points_}});
    });
    srv.onMessage(585, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        // Exactly kThreshold points are enough. A request takes one threshold's worth and leaves
        // the rest for the next; below it, 0 goes out and the points stay.
        if (points_ < kThreshold) return Reply::of({{.type = 586, .da1 = 0}});
        points_ -= kThreshold;
        return Reply::of({{.type = 586, .da1 = kGiftItem}});
    });
    // Candidates and requests.
    srv.onMessage(403, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"rand_list", stamped(rand_)}};
        return Reply::of({{.type = 404, .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(443, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"fb_list", fb_}};
        return Reply::of({{.type = 444, .payload = plat::dumpJson(j)}});
    });
    // Marks the candidate as 405 does, but sends no message back and makes no check for friends.
    srv.onMessage(407, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        for (auto* l : {&rand_, &fb_})
            for (auto& e : *l)
                if (idOf(e) == m.da1) e["add"] = true;
        return Reply::of({});
    });
    srv.onMessage(405, [this, cards](const Message& m, int) {
        // cards is asked before mu_ is taken, so the callback may itself use methods that lock it.
        // A nonempty text ends the request here, with no "add" mark set; an empty one falls
        // through to the lists.
        if (cards && !cards(m.da1).empty())
            return Reply::of({{.type = 406, .payload = std::to_string(m.da1)}});
        std::lock_guard lk(mu_);
        bool isFriend = false;
        for (auto& e : friends_) isFriend = isFriend || idOf(e) == m.da1;
        // A request to a friend is the one refusal; any other player (a chat speaker too) is asked.
        if (isFriend) return Reply::of({{.type = 406, .da1 = kRefused}});
        // An id in neither list changes nothing and still gets the positive answer.
        for (auto* l : {&rand_, &fb_})
            for (auto& e : *l)
                if (idOf(e) == m.da1) e["add"] = true;
        return Reply::of({{.type = 406, .payload = std::to_string(m.da1)}});
    });
    srv.onMessage(422, [this, cards](const Message& m, int) {
        // cards gets da1 as received, before it is read as either kind of id.
        if (const std::string other = cards ? cards(m.da1) : ""; !other.empty())
            return Reply::of({{.type = 423, .payload = other}});
        std::lock_guard lk(mu_);
        // With data 1, da1 is the character id itself; otherwise it is the "user_id" that card()
        // builds by adding kUserBase, so the base is taken off again.
        const int32_t id = m.data == 1 ? m.da1 : m.da1 - kUserBase;
        plat::Json c = card(id);
        if (c.is_null()) return Reply::of({{.type = 423, .da1 = kRefused}});
        return Reply::of({{.type = 423, .payload = plat::dumpJson(c)}});
    });
    // Invitations.
    srv.onMessage(431, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"inv", plat::Json::array({{{"inv_num", 5}, {"item_no", 1001}, {"cnt", 1}},
                                                {{"inv_num", 10}, {"item_no", 6002}, {"cnt", 2}},
                                                {{"inv_num", 20}, {"item_no", 9001}, {"cnt", 1}}})}};
        return Reply::of({{.type = 432, .data = uint16_t(codes_), .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(433, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // The code must match exactly. A refusal still carries the current count in data, and a
        // repeated valid code counts again.
        if (m.payload != kKnownCode)
            return Reply::of({{.type = 434, .data = uint16_t(codes_), .da1 = kRefused}});
        ++codes_;
        return Reply::of({{.type = 434, .data = uint16_t(codes_)}});
    });
    srv.onMessage(435, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = 436, .data = uint16_t(codes_)}});
    });
    // A fixed reply needs no handler and no lock.
    srv.onMessage(447, Reply::of({{.type = 448, .da1 = kClumpCount}}));
    srv.onMessage(445, [](const Message& m, int) {
        auto j = plat::parseJson(m.payload);
        int32_t n = 0;
        // n is the length of "to", whatever its elements are: three entries give 3. Bad JSON or a
        // missing array gives 0, and 449 is sent all the same. The contains test comes first
        // because [] on a mutable object would insert the missing key.
        if (j && j->is_object() && j->contains("to") && (*j)["to"].is_array()) n = int32_t((*j)["to"].size());
        return Reply::of({{.type = 446, .da1 = n}, {.type = 449, .da1 = kClumpItem}});
    });
}

}  // namespace zrtools
