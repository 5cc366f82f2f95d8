// The friend side's points, candidates, cards and invitations (FriendsPart.h).
#include <string>
#include <utility>
#include <vector>

#include "tools/server/FriendsPart.h"

namespace zrtools {

namespace {

namespace C = Common;

// The shirt comes from the last digit of the id: 801 gets 11 and 804 gets 14. fupdated is an age
// of 600 seconds, as in the friend rows.
plat::Json candidate(int32_t id, const char* name, int32_t level, bool add) {
    return plat::Json{{"fchar_id", id}, {"fname", name},   {"ftitle", 0}, {"flevel", level},
                      {"add", add},     {"fupdated", 600}, {"ffb", ""},   {"fpa_shirt", 10 + id % 10}};
}

// These rows carry no fupdated, so the handler that lists them sends them as they are; stamped()
// would add the current time to each.
plat::Json social(int32_t id, const char* name, int32_t level, const char* fbName, const char* fb, bool add) {
    return plat::Json{{"fchar_id", id},     {"fname", name}, {"flevel", level},
                      {"ffb_name", fbName}, {"ffb", fb},     {"add", add}};
}

int32_t idOf(const plat::Json& e) {
    return e.value("fchar_id", 0);
}

}  // namespace

// Looks through the candidates first and the friends and requests last, and the last match wins.
// For 601, which is both a candidate and a friend, the card is thus built from the friend row
// while the friend is on the list. The caller holds mu_, since p points into the lists.
plat::Json FriendsPart::card(int32_t iCharID) const {
    const plat::Json* p = nullptr;
    for (auto* l : {&rand_, &fb_, &friends_, &requests_})
        for (auto& e : *l)
            if (idOf(e) == iCharID) p = &e;
    if (!p) return nullptr;
    return plat::Json{{"id", iCharID},           {"name", (*p)["fname"]},
                      {"level", (*p)["flevel"]}, {"user_id", kUserBase + iCharID},
                      {"group_name", ""},        {"fb", p->value("ffb", "")}};
}

// The effect message is added behind the given ones, and only when the mail was taken, so the
// client sees the answer to its request first. Both callers come here without mu_.
std::vector<Message> FriendsPart::mailed(std::vector<Message> out, const char* title, int32_t item) {
    if (core_.mail(title, "A friend gift", item, 1)) out.push_back({.type = C::ZRS_MAIL_GIFT_EFFECT});
    return out;
}

// Clears the mark in both candidate lists before the push, so a list asked for in response already
// shows the player as open to a request. An id in neither list is still pushed.
bool FriendsPart::pushInviteDelete(int32_t iCharID) {
    {
        std::lock_guard lk(mu_);
        for (auto* l : {&rand_, &fb_})
            for (auto& e : *l)
                if (idOf(e) == iCharID) e["add"] = false;
    }
    return core_.push(C::ZRS_FRIEND_INVITE_DELETE, iCharID);
}

int32_t FriendsPart::points() const {
    std::lock_guard lk(mu_);
    return points_;
}

int32_t FriendsPart::codeCount() const {
    std::lock_guard lk(mu_);
    return codes_;
}

void FriendsPart::attachSocial(GameServer& srv) {
    {
        // The candidate lists are filled here and not in the constructor, so a second attach()
        // would reset their marks. 601 and 603 start as pending because they are friends already.
        std::lock_guard lk(mu_);
        rand_ = plat::Json::array({candidate(801, "Gus", 4, false), candidate(802, "Hana", 8, true),
                                   candidate(803, "Ivo", 11, false), candidate(804, "Jun", 6, false),
                                   candidate(601, "Ada", 12, true)});
        fb_ = plat::Json::array({social(811, "Kit", 5, "Kit F.", kKitSocialID, false),
                                 social(603, "Cleo", 20, "Cleo S.", kSocialID, true)});
    }
    // Friend points; with the setting "friend_news" the first ask also brings the news.
    srv.onMessage(C::ZRC_FRIEND_POINT, [this](const Message&, int) {
        const bool news = core_.setting("friend_news", 0) != 0;
        std::lock_guard lk(mu_);
        plat::Json j{{"frpoint_list", pointList_}};
        std::vector<Message> out{{.type = C::ZRS_FRIEND_POINT, .da1 = points_, .payload = plat::dumpJson(j)}};
        // newsSent_ belongs to the part and not to a connection, so the news comes once even if
        // the client reconnects. Both lists change under the same lock that builds the reply; a
        // client that reacts to the two extra messages by asking again finds the friend gone and
        // the new request present.
        if (news && !newsSent_) {
            newsSent_ = true;
            dropFriend(kLeaver);
            requests_.push_back(newRequest());
            out.push_back({.type = C::ZRS_FRIEND_TARGET_DEL, .da1 = kLeaver});
            out.push_back({.type = C::ZRS_FRIEND_REFRESH_CONFLIST});
        }
        return Reply::of(std::move(out));
    });
    srv.onMessage(C::ZRC_FRIEND_POINT_ADD, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        pointList_.push_back(m.da1);
        points_ += kGivePoints;
        return Reply::of({{.type = C::ZRS_FRIEND_POINT_ADD, .da1 = points_}});
    });
    srv.onMessage(C::ZRC_FRIEND_POINT_GIFT, [this](const Message&, int) {
        {
            std::lock_guard lk(mu_);
            // The check and the subtraction share one lock, so two requests at once cannot spend
            // the same points. From the start value of 90, two additions of 5 reach 100; the gift
            // then leaves 0, and a further request gets 0 as its item.
            if (points_ < kThreshold) return Reply::of({{.type = C::ZRS_FRIEND_POINT_GIFT, .da1 = 0}});
            points_ -= kThreshold;
        }
        // The lock has ended by now, so mailing does not hold up the other handlers.
        return Reply::of(
            mailed({{.type = C::ZRS_FRIEND_POINT_GIFT, .da1 = kGiftItem}}, "Friend points", kGiftItem));
    });
    // Candidates and requests.
    srv.onMessage(C::ZRC_FRIEND_INVITE_RAND_LIST, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"rand_list", stamped(rand_)}};
        return Reply::of({{.type = C::ZRS_FRIEND_INVITE_RAND_LIST, .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(C::ZRC_FB_FRIEND_INVITE_LIST, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"fb_list", fb_}};
        return Reply::of({{.type = C::ZRS_FB_FRIEND_INVITE_LIST, .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(C::ZRC_FRIEND_INVITE_NAME, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // Both lists are searched to the end, so a player who stood in both would be marked in
        // both. An id found in neither changes nothing.
        for (auto* l : {&rand_, &fb_})
            for (auto& e : *l)
                if (idOf(e) == m.da1) e["add"] = true;
        return Reply::of({});
    });
    srv.onMessage(C::ZRC_FRIEND_INVITE_ID, [this](const Message& m, int) {
        // A player with a card in the core is accepted before the friend check and without any
        // mark in the candidate lists.
        if (!core_.profileText(m.da1).empty())
            return Reply::of({{.type = C::ZRS_FRIEND_INVITE_ID, .payload = std::to_string(m.da1)}});
        std::lock_guard lk(mu_);
        bool isFriend = false;
        for (auto& e : friends_) isFriend = isFriend || idOf(e) == m.da1;
        // A request to a friend is the one refusal; any other player (a chat speaker too) is asked.
        if (isFriend) return Reply::of({{.type = C::ZRS_FRIEND_INVITE_ID, .da1 = kRefused}});
        // Reached by anyone who is not a friend. An id in neither list marks nothing and still
        // gets the accepting answer below.
        for (auto* l : {&rand_, &fb_})
            for (auto& e : *l)
                if (idOf(e) == m.da1) e["add"] = true;
        return Reply::of({{.type = C::ZRS_FRIEND_INVITE_ID, .payload = std::to_string(m.da1)}});
    });
    srv.onMessage(C::ZRC_FRIEND_SEARCH, [this](const Message& m, int) {
        // The core is asked with da1 as it came, before m.data decides whether that number is a
        // character id or a user id.
        if (const std::string other = core_.profileText(m.da1); !other.empty())
            return Reply::of({{.type = C::ZRS_FRIEND_SEARCH, .payload = other}});
        std::lock_guard lk(mu_);
        // With data 1 the number is a character id. Any other value makes it a user id, so 100801
        // becomes 801.
        const int32_t id = m.data == 1 ? m.da1 : m.da1 - kUserBase;
        plat::Json c = card(id);
        if (c.is_null()) return Reply::of({{.type = C::ZRS_FRIEND_SEARCH, .da1 = kRefused}});
        return Reply::of({{.type = C::ZRS_FRIEND_SEARCH, .payload = plat::dumpJson(c)}});
    });
    // Invitations.
    srv.onMessage(C::ZRC_INVITE_DATA, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"inv", plat::Json::array({{{"inv_num", 5}, {"item_no", 1001}, {"cnt", 1}},
                                                {{"inv_num", 10}, {"item_no", 6002}, {"cnt", 2}},
                                                {{"inv_num", 20}, {"item_no", 9001}, {"cnt", 1}}})}};
        // The count travels in the 16-bit data field, so only its low 16 bits are sent.
        return Reply::of(
            {{.type = C::ZRS_INVITE_DATA, .data = uint16_t(codes_), .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(C::ZRC_INVITE_ADD_CODE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // The comparison is exact, including case. A wrong code leaves the count alone and returns
        // it with the refusal; the known code raises it each time, from 12 to 13 on the first use.
        if (m.payload != kKnownCode)
            return Reply::of({{.type = C::ZRS_INVITE_ADD_CODE, .data = uint16_t(codes_), .da1 = kRefused}});
        ++codes_;
        return Reply::of({{.type = C::ZRS_INVITE_ADD_CODE, .data = uint16_t(codes_)}});
    });
    srv.onMessage(C::ZRC_INVITE_NUM_CODE, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        return Reply::of({{.type = C::ZRS_INVITE_NUM_CODE, .data = uint16_t(codes_)}});
    });
    srv.onMessage(C::ZRC_FB_CLUMP_NUM, Reply::of({{.type = C::ZRS_FB_CLUMP_NUM, .da1 = kClumpCount}}));
    srv.onMessage(C::ZRC_FB_FRIEND_CLUMP, [this](const Message& m, int) {
        auto j = plat::parseJson(m.payload);
        int32_t n = 0;
        // Each test guards the next one. Text that does not parse, a value that is no object and a
        // missing or non-array "to" all leave n at 0, the same as an empty array. Only the number
        // of entries matters; the ids are not looked up.
        if (j && j->is_object() && j->contains("to") && (*j)["to"].is_array()) n = int32_t((*j)["to"].size());
        if (n == 0)
            return Reply::of(
                {{.type = C::ZRS_FB_FRIEND_CLUMP, .da1 = 0}, {.type = C::ZRS_FB_CLUMP_ITEM, .da1 = 0}});
        // One item is given however many ids came: {"to": [811, 603]} answers with 2, then the
        // item, then the mail effect if the mail was taken.
        return Reply::of(mailed(
            {{.type = C::ZRS_FB_FRIEND_CLUMP, .da1 = n}, {.type = C::ZRS_FB_CLUMP_ITEM, .da1 = kClumpItem}},
            "Invitations", kClumpItem));
    });
    // The friend login of the social network: the social id as text.
    srv.onMessage(C::ZRC_FB_LOGIN, [](const Message& m, int) {
        // Any text that is not empty is accepted. The handler touches no state and needs no lock.
        return Reply::of({{.type = C::ZRS_FB_LOGIN, .da1 = m.payload.empty() ? kRefused : 0}});
    });
}

}  // namespace zrtools
