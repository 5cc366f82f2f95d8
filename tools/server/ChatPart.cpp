/*
 * Plays the other side of the chat: it serves fixed histories, records what the player sends and
 * answers each accepted line with a scripted one. speaker() gives all lines the same shape, and
 * the callers then set the group or title. mu_ covers the recorded lines and the turn counter; it
 * is not recursive, so a handler must let go of it before calling chatSpeaker().
 */
#include "tools/server/ChatPart.h"

#include <string>

namespace zrtools {

namespace {

namespace C = Common;

constexpr int64_t kFirstSecond = 1'800'000'000;

// The time follows from the id, one minute for each, so sorting by id and by time gives the same
// order: id 10 lies 600 s after kFirstSecond.
plat::Json speaker(int64_t id, int64_t charID, const std::string& name, const std::string& msg) {
    return {{"id", id},
            {"char_id", charID},
            {"name", name},
            {"group", ""},
            {"g_id", 0},
            {"fb", ""},
            {"pa_shirt", 3},
            {"level", 10},
            {"title_no", 0},
            {"msg", msg},
            {"second", kFirstSecond + id * 60}};
}

}  // namespace

plat::Json ChatPart::chatWorld() {
    plat::Json list = plat::Json::array();
    for (int64_t id = 1; id <= 60; ++id) {
        // The riders repeat in a cycle of five, 600 to 604, so each has several lines in the
        // history.
        plat::Json m = speaker(id, 600 + id % 5, "Rider " + std::to_string(600 + id % 5),
                               "World line " + std::to_string(id));
        // Character 0 with no name marks a system post. The doubled backslash puts a backslash and
        // an n into the text, not a line break.
        if (id == 10) m = speaker(id, 0, "", "Welcome to the world channel.\\nBe kind.");
        if (id % 7 == 0) {
            m["group"] = "Meadow";
            m["g_id"] = 77;
        }
        list.push_back(std::move(m));
    }
    return list;
}

plat::Json ChatPart::chatGroup() {
    plat::Json list = plat::Json::array();
    for (int64_t id = 1; id <= 5; ++id) {
        plat::Json m =
            speaker(id, 700 + id, "Member " + std::to_string(id), "Group line " + std::to_string(id));
        m["group"] = "Meadow";
        m["g_id"] = 77;
        list.push_back(std::move(m));
    }
    return list;
}

plat::Json ChatPart::groupAnswer(int64_t id) {
    plat::Json m = speaker(id, 701, "Member 1", "Count me in!");
    m["group"] = "Meadow";
    m["g_id"] = 77;
    return m;
}

plat::Json ChatPart::chatSpeaker() {
    int turn;
    {
        std::lock_guard lk(mu_);
        // Only the turn is taken under the lock; the line is built from the local copy, so two
        // threads never get the same id.
        turn = next_++;
    }
    // Starts at 100, above the history's ids 1 to 60. Turn 0 is the system post, turn 1 Cleo with
    // id 101, turn 2 the rider with id 102, then it starts over.
    const int64_t id = 100 + turn;
    switch (turn % 3) {
        case 0:
            return speaker(id, 0, "", "The autumn cup opens tonight.\\nGood luck!");
        case 1: {
            plat::Json m = speaker(id, 90001, "Cleo", "Nice run!\\nSee you at the track.");
            m["fb"] = "90001";
            m["title_no"] = 1000;
            return m;
        }
        default:
            return speaker(id, 612, "Rider 612", "Anyone up for a race?");
    }
}

bool ChatPart::pushChat(bool bGroup, const plat::Json& line) {
    return core_.push(bGroup ? C::ZRS_CHAT_GROUP : C::ZRS_CHAT_WORLD, 0, line.dump());
}

// Sends the message only; whether later world lines are dropped depends on the "ban_speak"
// setting.
bool ChatPart::pushBan(int32_t iSec) {
    return core_.push(C::ZRS_CHAT_BAN_SPEAK, iSec);
}

std::vector<std::string> ChatPart::chatSent(bool bGroup) const {
    std::lock_guard lk(mu_);
    return bGroup ? groupSent_ : worldSent_;
}

void ChatPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_CHAT_WORLD_ALL, [](const Message&, int) {
        return Reply::of(
            {{.type = C::ZRS_CHAT_WORLD_ALL, .da1 = 1, .payload = plat::Json{{"chat", chatWorld()}}.dump()}});
    });
    srv.onMessage(C::ZRC_CHAT_GROUP_ALL, [this](const Message&, int) {
        const bool grouped =
            core_.with([](const Record& r) { return !r.player.value("group_name", std::string()).empty(); });
        // A player without a group still gets a full reply, with [] as the list.
        plat::Json list = grouped ? chatGroup() : plat::Json::array();
        return Reply::of({{.type = C::ZRS_CHAT_GROUP_ALL,
                           .da1 = 1,
                           .payload = plat::Json{{"chat", std::move(list)}}.dump()}});
    });
    srv.onMessage(C::ZRC_CHAT_WORLD, [this](const Message& m, int) {
        // A player under a ban (the ban_speak setting, seconds) is told so again; the line is dropped.
        if (const int64_t ban = core_.setting("ban_speak", 0); ban > 0)
            return Reply::of({{.type = C::ZRS_CHAT_BAN_SPEAK, .da1 = static_cast<int32_t>(ban)}});
        {
            // The lock ends with this block, because chatSpeaker() below takes mu_ again and would
            // otherwise deadlock.
            std::lock_guard lk(mu_);
            worldSent_.push_back(m.payload);
        }
        return Reply::of({{.type = C::ZRS_CHAT_WORLD, .payload = chatSpeaker().dump()}});
    });
    srv.onMessage(C::ZRC_CHAT_GROUP, [this](const Message& m, int) {
        int64_t id;
        {
            std::lock_guard lk(mu_);
            groupSent_.push_back(m.payload);
            // The size is read under the same lock as the append, so each recorded line has its
            // own answer id: the first gets 201.
            id = 200 + int64_t(groupSent_.size());
        }
        return Reply::of({{.type = C::ZRS_CHAT_GROUP, .payload = groupAnswer(id).dump()}});
    });
}

}  // namespace zrtools
