/*
 * Keeps the friend list and the open friend requests as JSON rows and answers the client's friend
 * messages from them. The constructor fills both lists, and attach() puts the handlers on the
 * server. A handler that reads or edits the rows does so under mu_, and the two push methods send
 * a message that no request asked for. A row's fupdated is stored as an age in seconds, and
 * stamped() turns it into a clock time on the way out. attach() also calls attachSocial(), which
 * fills the candidate lists.
 */
#include "tools/server/FriendsPart.h"

namespace zrtools {

namespace {

namespace C = Common;

// fupdated is an age here, 300 seconds, and not yet a time. The group name follows from the group
// number: 7 gives "Riders", 0 gives an empty name.
plat::Json person(int32_t id, const char* name, int32_t shirt, int32_t level, const char* fb, int32_t group) {
    return plat::Json{{"type", 1},       {"sec", 0},        {"ffb", fb},
                      {"fchar_id", id},  {"fg_id", group},  {"fgroup_name", group ? "Riders" : ""},
                      {"flevel", level}, {"fnum_zr", 40},   {"fpa_shirt", shirt},
                      {"fnum_win1", 6},  {"fupdated", 300}, {"title_no", 0},
                      {"fname", name},   {"ffb_name", ""}};
}

// A request row as the list sends it.
plat::Json request(const plat::Json& p) {
    return plat::Json{{"fchar_id", p["fchar_id"]}, {"fname", p["fname"]}, {"ftitle", 0},
                      {"flevel", p["flevel"]},     {"ffb", p["ffb"]},     {"fpa_shirt", p["fpa_shirt"]},
                      {"fupdated", p["fupdated"]}};
}

int32_t idOf(const plat::Json& e) {
    return e.value("fchar_id", 0);
}

}  // namespace

FriendsPart::FriendsPart(WorldCore& core) : WorldPart(core) {
    friends_ = plat::Json::array({person(601, "Ada", 12, 12, "", 0), person(602, "Bram", 14, 9, "", 7),
                                  person(603, "Cleo", 3, 20, kSocialID, 0)});
    requests_ = plat::Json::array({person(701, "Dana", 11, 5, "", 0), person(702, "Eli", 13, 6, "", 0),
                                   person(703, "Finn", 15, 7, "", 0)});
}

// Erasing moves the later rows down, so the loop ends at the first match. An id that is not on the
// list changes nothing.
void FriendsPart::dropFriend(int32_t iCharID) {
    for (size_t i = 0; i < friends_.size(); ++i)
        if (idOf(friends_[i]) == iCharID) {
            friends_.erase(i);
            return;
        }
}

plat::Json FriendsPart::newRequest() {
    return person(kAsker, "Gil", 16, 8, "", 0);
}

// Works on a copy, so the stored rows keep their ages and each call gives a fresh time. With the
// clock at 10000 a row of age 300 goes out as 9700, and a row without fupdated as 10000. It takes
// no lock itself: callers pass the member lists with mu_ held.
plat::Json FriendsPart::stamped(const plat::Json& list) const {
    const int64_t now = core_.now();
    plat::Json out = list;
    for (auto& e : out) e["fupdated"] = now - e.value("fupdated", 0);
    return out;
}

// The rows come out as stored, with fupdated still an age.
plat::Json FriendsPart::friends() const {
    std::lock_guard lk(mu_);
    return friends_;
}

plat::Json FriendsPart::requests() const {
    std::lock_guard lk(mu_);
    return requests_;
}

// Takes mu_ itself, and a std::mutex is not recursive, so the caller must not hold it.
plat::Json FriendsPart::profile(int32_t iCharID) const {
    std::lock_guard lk(mu_);
    const plat::Json* p = nullptr;
    // The search goes on after a match, so the last one wins: a request row would be taken over a
    // friend row with the same id. p points into the member lists, so the lock has to last until
    // the object is built.
    for (auto* l : {&friends_, &requests_})
        for (auto& e : *l)
            if (idOf(e) == iCharID) p = &e;
    if (!p) return nullptr;
    const int64_t now = core_.now();
    return plat::Json{
        {"name", (*p)["fname"]},
        {"level", (*p)["flevel"]},
        {"group_name", (*p)["fgroup_name"]},
        {"user_id", 100000 + iCharID},
        {"r_win", 3},
        {"num_zr", 40},
        {"num_zs", 12},
        {"num_h1", 6},
        {"b_win", 2},
        {"fb", (*p)["ffb"]},
        {"pa_shirt", (*p)["fpa_shirt"]},
        {"fupdated", now - 3600},
        {"c_h", plat::Json::array({
                    {{"name", "Spring Cup"},
                     {"map_no", 1},
                     {"way_no", 5},
                     {"horse_name", "Swift"},
                     {"re_loc", 1},
                     {"date", "2026-04-03 14:30:00"}},
                    {{"name", ""},
                     {"map_no", 2},
                     {"way_no", 9},
                     {"horse_name", "Swift"},
                     {"re_loc", 5},
                     {"date", "2026-04-02 10:00:00"}},
                    {{"name", ""},
                     {"map_no", 1},
                     {"way_no", 5},
                     {"horse_name", "Brook"},
                     {"re_loc", 3},
                     {"date", "2026-03-30 09:15:00"}},
                })},
    };
}

void FriendsPart::web(HttpStub& web) {
    for (const char* id : {kSocialID, kKitSocialID}) WorldCore::servePicture(web, id);
}

void FriendsPart::attach(GameServer& srv) {
    // The handlers keep this and run on the server's reader threads. The part must outlive them,
    // and two connections can call in at the same time.
    srv.onMessage(C::ZRC_FRIEND_LIST, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json j{{"friends_list", stamped(friends_)}};
        return Reply::of({{.type = C::ZRS_FRIEND_LIST, .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(C::ZRC_FRIEND_CONFIRM_LIST, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        plat::Json rows = plat::Json::array();
        // Stamping comes first, since request() copies fupdated as it finds it.
        for (auto& e : stamped(requests_)) rows.push_back(request(e));
        plat::Json j{{"confirm_list", rows}};
        return Reply::of({{.type = C::ZRS_FRIEND_CONFIRM_LIST, .payload = plat::dumpJson(j)}});
    });
    srv.onMessage(C::ZRC_FRIEND_CONFIRM_ADD, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        for (size_t i = 0; i < requests_.size(); ++i) {
            if (idOf(requests_[i]) != m.da1) continue;
            // Copied before the erase, which destroys the row at i.
            plat::Json f = requests_[i];
            requests_.erase(i);
            friends_.push_back(f);
            // Only the copy for the reply is stamped. If the stored friend held a clock time, the
            // next list would subtract it from the clock again and send a few hundred seconds
            // instead of a time.
            plat::Json one = stamped(plat::Json::array({f}))[0];
            return Reply::of({{.type = C::ZRS_FRIEND_CONFIRM_ADD},
                              {.type = C::ZRS_FRIEND_DATA, .payload = plat::dumpJson(one)}});
        }
        return Reply::of({{.type = C::ZRS_FRIEND_CONFIRM_ADD, .da1 = kRefused}});
    });
    srv.onMessage(C::ZRC_FRIEND_INVITE_DELETE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        for (size_t i = 0; i < requests_.size(); ++i)
            if (idOf(requests_[i]) == m.da1) {
                requests_.erase(i);
                break;
            }
        // The answer is 0 whether or not the id was an open request.
        return Reply::of({{.type = C::ZRS_FRIEND_INVITE_DELETE, .da1 = 0}});
    });
    srv.onMessage(C::ZRC_FRIEND_DEL, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        dropFriend(m.da1);
        return Reply::of({});
    });
    srv.onMessage(C::ZRC_FRIEND_INFO, [this](const Message& m, int) {
        // No lock is taken here because profile() takes it.
        plat::Json p = profile(m.da1);
        if (p.is_null()) return Reply::of({{.type = C::ZRS_FRIEND_INFO, .da1 = kRefused}});
        return Reply::of({{.type = C::ZRS_FRIEND_INFO, .data = m.data, .payload = plat::dumpJson(p)}});
    });
    attachSocial(srv);
    srv.onMessage(C::ZRC_FRIEND_MSG, Reply::of({}));
    srv.onMessage(C::ZRC_FB_FRIEND_DATA, Reply::of({}));
}

bool FriendsPart::pushRefresh() {
    return core_.push(C::ZRS_FRIEND_REFRESH_CONFLIST);
}

// The friend is gone before the message leaves, so a client that asks for the list on receiving it
// gets the shorter one. mu_ is released first, so the handlers do not wait for the send. The
// message goes out even for an id that was not on the list.
bool FriendsPart::pushTargetDel(int32_t iCharID) {
    {
        std::lock_guard lk(mu_);
        dropFriend(iCharID);
    }
    return core_.push(C::ZRS_FRIEND_TARGET_DEL, iCharID);
}

}  // namespace zrtools
