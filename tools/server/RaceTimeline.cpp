/*
 * Plays a race to clients on its own thread: ready, start, position packets, places, finish and
 * exit. attach() hooks both relay nodes, and the first login for the race calls start(), which
 * launches run(); later logins go to lateLogin(). run() sends either recorded packets or ones
 * computed from runner speeds and the course line. mu_ guards the options and results, threadMu_
 * the thread handle, and the shared door cuts handlers off from a timeline that is stopping.
 */
#include "tools/server/RaceTimeline.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <tuple>

#include "core/CommonMessages.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"
#include "tools/server/LocalServer.h"

namespace zrtools {

namespace {

namespace C = Common;

// v must point to a value of exactly four bytes; callers pass int32_t and float.
void put(std::string& out, const void* v) {
    char b[4];
    std::memcpy(b, v, 4);  // the wire is little-endian, like every host we build for
    out.append(b, 4);
}

// Point and unit direction at race distance s along the line; marks[i] is the
// race distance of point i (empty: the lengths along the line).
void along(const std::vector<std::array<float, 2>>& path, const std::vector<float>& marks, float s, float& x,
           float& y, float& dx, float& dy) {
    // Without at least two points the line is the x axis: s = 30 gives (30, 0) with direction (1,
    // 0).
    x = s, y = 0, dx = 1, dy = 0;
    if (path.size() < 2) return;
    float at = marks.size() == path.size() ? marks[0] : 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const float ex = path[i][0] - path[i - 1][0], ey = path[i][1] - path[i - 1][1];
        const float len = std::sqrt(ex * ex + ey * ey);
        // Repeated points would divide by zero below, so they are skipped without moving the start
        // mark.
        if (len <= 0) continue;
        const float next = marks.size() == path.size() ? marks[i] : at + len;
        dx = ex / len, dy = ey / len;
        // The last segment also takes distances beyond its end, where the clamp holds t at 1. With
        // marks 0, 100 and 200, s = 150 falls in the second segment at t = 0.5.
        if (s <= next || i + 1 == path.size()) {
            const float t = next > at ? std::clamp((s - at) / (next - at), 0.0f, 1.0f) : 1.0f;
            x = path[i - 1][0] + ex * t, y = path[i - 1][1] + ey * t;
            return;
        }
        at = next;
    }
}

// Seven minutes of fixed steps: no race lasts longer.
constexpr int64_t kLongestSteps = 420 * 1000 / RaceTimeline::kStepMs;

// Race time runs 1.4 times as fast as the fixed steps: 1000 ms of steps are reported as 1400.
int32_t raceClock(int64_t steps) {
    return int32_t(float(steps * RaceTimeline::kStepMs) * 1.4f);
}

}  // namespace

// The handlers share ownership of the door, so it outlives this object and they can still lock it
// and find self null.
RaceTimeline::RaceTimeline(LocalServer& server) : server_(server), door_(std::make_shared<Door>()) {
    door_->self = this;
}

RaceTimeline::~RaceTimeline() {
    stop();
}

// run() copies the options when it begins, so later changes leave its packets alone. The race
// number checked at login, the nodes switch and the rider checked in lateLogin() are read live.
void RaceTimeline::setOptions(RaceTimelineOptions o) {
    std::lock_guard<std::mutex> l(mu_);
    o_ = std::move(o);
}

// Speeds are distances per fixed step. A slot without a configured speed gets 0.5 less 0.01 per
// slot: slot 2 moves 0.48 a step, or 24 after 50 steps.
float RaceTimeline::runnerDistance(const RaceTimelineOptions& o, int k, int64_t steps) {
    const float v = size_t(k) < o.speeds.size() ? o.speeds[size_t(k)] : 0.5f - 0.01f * float(k);
    return v * float(steps);
}

// Builds the messages that accompany one position packet for the rider's own slot. Packet 0 brings
// the rider's data, every fourth packet from 0 the bars and speeds, and packet 4 also the hits and
// pushes. It depends on its arguments alone, and an out-of-range rider slot or a negative packet
// gives an empty list.
std::vector<Message> RaceTimeline::riderMessages(const RaceTimelineOptions& o, int64_t packet) {
    std::vector<Message> out;
    const int n = o.runners, rider = o.riderSlot;
    if (rider < 0 || rider >= n || packet < 0) return out;
    // Metres per second of slot k (50 fixed steps a second).
    auto speed = [&](int k) { return runnerDistance(o, k, 50); };
    auto num = [](float v) { return std::to_string(v); };
    const uint16_t slot = uint16_t(rider);
    if (packet == 0)
        out.push_back({.type = C::ZRS_RACE_BOID_DATA,
                       .data = slot,
                       .da1 = o.raceNo,
                       .payload = "{\"power\":80,\"temper\":60,\"cur_s\":" + num(speed(rider)) +
                                  ",\"min_s\":" + num(speed(rider) * 0.5f) +
                                  ",\"max_s\":" + num(speed(rider) * 1.25f) + ",\"max_e\":100}"});
    if (packet % 4 == 0) {
        // Falls by one per packet and stays at 0 from packet 100 on; packet 40 shows 60.
        const float stamina = std::max(0.0f, 100.0f - float(packet));
        out.push_back(
            {.type = C::ZRS_BOID_BAR,
             .data = slot,
             .da1 = o.raceNo,
             .payload = "{\"c_sp\":" + num(speed(rider)) + ",\"c_shit\":3,\"c_en\":" + num(stamina) + "}"});
        std::string s, e;
        for (int k = 0; k < n; ++k) {
            s += (k ? "," : "") + num(speed(k));
            e += (k ? "," : "") + num(stamina);
        }
        out.push_back(
            {.type = C::ZRS_BOID_SPEED, .da1 = o.raceNo, .payload = "{\"s\":[" + s + "],\"e\":[" + e + "]}"});
    }
    if (packet == 4) {
        std::vector<int32_t> others;
        for (size_t k = 0; k < o.charIds.size() && k < size_t(n); ++k)
            if (int(k) != rider) others.push_back(o.charIds[k]);
        // The hit and the push name two different entries, so both are left out unless two other
        // ids are known.
        if (others.size() >= 2) {
            out.push_back({.type = C::ZRS_BOID_HIT, .da1 = others[0]});
            out.push_back({.type = C::ZRS_BOID_PUSH, .da1 = others[1]});
        }
        // Flags the slot after the rider as hit and the one after that as pushed, wrapping at the
        // end. With five runners and the rider in slot 3, slot 4 is hit and slot 0 pushed.
        for (const auto& [type, key, at] :
             {std::tuple{C::ZRS_BOID_AI_HIT, "hit", 1}, std::tuple{C::ZRS_BOID_AI_PUSH, "push", 2}}) {
            std::string flags;
            for (int k = 0; k < n; ++k)
                flags += std::string(k ? "," : "") + (k == (rider + at) % n ? "1" : "0");
            out.push_back({.type = uint16_t(type),
                           .da1 = o.raceNo,
                           .payload = std::string("{\"") + key + "\":[" + flags + "]}"});
        }
    }
    return out;
}

// The payload is a 12-byte head (steps per packet, a zero, slot 0's distance) and then four floats
// per runner: velocity x and y, position x and y. Eight runners make 12 + 8 * 16 = 140 bytes.
std::string RaceTimeline::runnerPayload(const RaceTimelineOptions& o, int64_t steps) {
    std::string out;
    const int32_t fps = kStepsPerPacket, reserved = 0;
    const float d0 = runnerDistance(o, 0, steps);
    put(out, &fps), put(out, &reserved), put(out, &d0);
    for (int k = 0; k < o.runners; ++k) {
        // Runners stop 40 past the finish, so those already home stay near it while the others
        // arrive. The distance in the head is not capped.
        const float s = std::min(runnerDistance(o, k, steps), o.totalDistance + 40);
        // This has to match the fallback in runnerDistance(), or the velocity sent would disagree
        // with the change in position.
        const float v = size_t(k) < o.speeds.size() ? o.speeds[size_t(k)] : 0.5f - 0.01f * float(k);
        float x, y, dx, dy;
        along(o.path, o.pathDistances, s, x, y, dx, dy);
        // Slot k runs k metres to the left of the line.
        const float px = x - dy * float(k), py = y + dx * float(k);
        const float f[4] = {dx * v, dy * v, px, py};
        for (const float& e : f) put(out, &e);
    }
    return out;
}

// Replaces the course line and total distance with those of a stored layout. All checks come
// before the first write to o, so a failure leaves the options as they were.
bool RaceTimeline::followLayout(RaceTimelineOptions& o, const std::filesystem::path& assets, int32_t mapNo,
                                int32_t wayNo, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string why;
    const auto table = plat::Files::readAll(assets / "tables" / "zrPathInfo.json", &why);
    zrPathList list;
    if (!table || !list.Load_Text(std::string(table->begin(), table->end())))
        return fail("no course catalogue in " + (assets / "tables").string() +
                    (why.empty() ? "" : ": " + why));
    const auto info = list.Get_PathInfo(mapNo, wayNo);
    if (!info) return fail("no layout for map " + std::to_string(mapNo) + " way " + std::to_string(wayNo));
    const auto strip = plat::Files::readAll(assets / "resources" / (info->stPathName + ".bytes"), &why);
    if (!strip) return fail("no strip " + info->stPathName + ": " + why);
    zrMapSector sectors;
    sectors.Set_Data(&*strip);
    if (sectors.Get_NumSector() < 2) return fail("strip " + info->stPathName + " has fewer than two sectors");
    o.path.clear(), o.pathDistances.clear();
    for (uint32_t i = 0; i < sectors.Get_NumSector(); ++i) {
        const zrSector* sec = sectors.Get_Sector(i);
        o.path.push_back({sec->Get_SectorCenter()[0], sec->Get_SectorCenter()[1]});
        // The sector's own race distance is kept beside its centre, so along() places runners by
        // it and not by the length between centres.
        o.pathDistances.push_back(sec->Get_Distance());
    }
    o.totalDistance = float(info->iTotalDistance);
    return true;
}

void RaceTimeline::attach() {
    // The door's lock is held for the whole handler, so stop() cannot finish and let the timeline
    // go while a login is being handled.
    auto handler = [door = door_](const std::string& datagram) {
        std::lock_guard<std::mutex> hold(door->mu);
        RaceTimeline* self = door->self;
        if (!self) return std::vector<std::string>{};
        int32_t race;
        {
            // Released before the loop because lateLogin() locks mu_ itself and the mutex is not
            // recursive.
            std::lock_guard<std::mutex> l(self->mu_);
            race = self->o_.raceNo;
        }
        // start() returns true only for the login that launches the race; any other is treated as
        // late. The character id is split over two fields, high half in data: data 1 and count 2
        // give 65538.
        for (const Message& m : decodeAll(datagram))
            if (m.type == C::ZRC_NODE_LOGIN && m.da1 == race && !self->start())
                self->lateLogin(int32_t(uint32_t(m.data) << 16 | m.count));
        return std::vector<std::string>{};
    };
    server_.node1.onDatagram(handler);
    server_.node2.onDatagram(handler);
}

void RaceTimeline::lateLogin(int32_t charId) {
    Message m;
    {
        std::lock_guard<std::mutex> l(mu_);
        // The insert comes last on purpose: a login before the start signal is not recorded and
        // can still be answered later. Once recorded, an id gets no second answer, even through
        // the other node.
        if (finished_ || stop_ || startedAt_ == std::chrono::steady_clock::time_point{} ||
            !told_.insert(charId).second)
            return;
        // The rider learns the milliseconds since the start, and any other character gets the
        // viewer's message with the race number.
        const bool rider = o_.riderSlot >= 0 && size_t(o_.riderSlot) < o_.charIds.size() &&
                           o_.charIds[size_t(o_.riderSlot)] == charId;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - startedAt_);
        m = rider ? Message{.type = C::ZRS_RACE_ALREADY_START, .da1 = int32_t(ms.count())}
                  : Message{.type = C::ZRS_RACE_VIEW_ALREADY_START, .da1 = o_.raceNo};
    }
    // Sent after mu_ is released, so a slow send does not hold up the race thread.
    server_.tcp.send(m);
}

// A timeline runs at most once: started_ is never reset, and after stop() no thread is launched.
// threadMu_ keeps this check and the thread's creation in one piece against stop().
bool RaceTimeline::start() {
    std::lock_guard<std::mutex> hold(threadMu_);
    if (stop_ || started_.exchange(true)) return false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// Ends the race early if need be and waits for its thread. The order matters: close the door, set
// stop_, take the thread handle, wake the waits, then join with no lock held, since run() needs
// mu_ to finish. A second call finds no thread to join.
void RaceTimeline::stop() {
    {
        // A handler running now finishes first; later ones find no timeline.
        std::lock_guard<std::mutex> hold(door_->mu);
        door_->self = nullptr;
    }
    std::thread t;
    {
        std::lock_guard<std::mutex> hold(threadMu_);
        {
            // stop_ is atomic, but setting it under mu_ keeps pause() from missing the wake-up
            // between testing it and going to sleep.
            std::lock_guard<std::mutex> l(mu_);
            stop_ = true;
        }
        t = std::move(thread_);
    }
    cv_.notify_all();
    if (t.joinable()) t.join();
}

// finished_ is also set when the race is cut short, so true means the thread's work is over, not
// that all runners were placed. If the race never started, this waits out the full timeout.
bool RaceTimeline::waitFinished(int timeoutMs) const {
    std::unique_lock<std::mutex> l(mu_);
    return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] { return finished_; });
}

std::vector<RaceTimeline::Place> RaceTimeline::places() const {
    std::lock_guard<std::mutex> l(mu_);
    return places_;
}

// Sleeps for the interval but returns false as soon as stop() is called; negative times count as
// 0.
bool RaceTimeline::pause(int ms) {
    std::unique_lock<std::mutex> l(mu_);
    cv_.wait_for(l, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return stop_.load(); });
    return !stop_;
}

// False means only that the timeline is stopping; the outcome of the sends is not reported. The
// nodes get the same message, encoded once, when the options ask for it.
bool RaceTimeline::sendAll(const Message& m) {
    if (stop_) return false;
    server_.tcp.send(m);
    bool nodes;
    {
        std::lock_guard<std::mutex> l(mu_);
        nodes = o_.nodes;
    }
    if (nodes) {
        const std::string bytes = encode(m);
        server_.node1.sendToLast(bytes);
        server_.node2.sendToLast(bytes);
    }
    return true;
}

void RaceTimeline::run() {
    RaceTimelineOptions o;
    {
        std::lock_guard<std::mutex> l(mu_);
        o = o_;
    }
    // A place is recorded only after its message has gone out, so places() never runs ahead of
    // what was sent.
    auto place = [&](int rank, int index, int32_t time) {
        Message m{.type = C::ZRS_RACE_RESULT, .da1 = o.raceNo};
        m.payload = "{\"rank\":" + std::to_string(rank) + ",\"index\":" + std::to_string(index) +
                    ",\"time\":" + std::to_string(time) + "}";
        if (!sendAll(m)) return false;
        std::lock_guard<std::mutex> l(mu_);
        places_.push_back({index, time});
        return true;
    };
    // The rider's messages go over TCP alone, even when the nodes carry the rest.
    auto rider = [&](int64_t packet) {
        if (stop_) return false;
        for (const Message& m : riderMessages(o, packet)) server_.tcp.send(m);
        return true;
    };
    // From here on ok turns false once a stop is noticed, and each later step is skipped through
    // it.
    bool ok = sendAll({.type = C::ZRS_RACE_READY, .da1 = o.raceNo}) && pause(o.startDelayMs) &&
              sendAll({.type = C::ZRS_RACE_START, .da1 = o.raceNo});
    if (ok) {
        std::lock_guard<std::mutex> l(mu_);
        // Setting this after the start message is what lets lateLogin() begin answering.
        startedAt_ = std::chrono::steady_clock::now();
    }
    // Recorded packets are replayed unchanged at the configured interval, and the places then come
    // from the result text. Without a usable result the race still finishes, but with no places.
    if (ok && !o.packets.empty()) {
        int64_t packet = 0;
        for (Message m : o.packets) {
            if (!(ok = pause(o.intervalMs) && sendAll(m) && rider(packet++))) break;
            ++packetsSent_;
        }
        std::string error;
        auto j = plat::parseJson(o.resultText, &error);
        if (ok && j && j->is_object() && j->contains("loc") && j->contains("time")) {
            const auto& loc = (*j)["loc"];
            const auto& time = (*j)["time"];
            // Position in the arrays is the rank: "loc" [2, 0] with "time" [61000, 61500] puts
            // slot 2 first at 61000. The shorter array or the runner count ends the list, and
            // entries that are not integers are skipped.
            for (size_t p = 0; ok && p < loc.size() && p < time.size() && p < size_t(o.runners); ++p)
                if (loc[p].is_number_integer() && time[p].is_number_integer())
                    ok = place(int(p), loc[p].get<int>(), time[p].get<int32_t>());
        }
    } else if (ok) {
        std::vector<bool> done(size_t(o.runners), false);
        int placed = 0;
        uint16_t count = 0;
        // Starts one packet's worth of steps in, so the first packet already shows movement, and
        // ends once every runner is placed.
        for (int64_t steps = kStepsPerPacket; ok && placed < o.runners; steps += kStepsPerPacket) {
            Message m{.type = C::ZRS_BOID_POSITION, .da1 = o.raceNo, .count = count++};
            m.payload = runnerPayload(o, steps);
            if (!(ok = pause(o.intervalMs) && sendAll(m) && rider(count - 1))) break;
            ++packetsSent_;
            // Places in order of distance among the runners past the finish this packet.
            for (;;) {
                // Picks the farthest unplaced runner past the finish until none is left. Equal
                // distances go to the lower slot, and all who arrive within one packet get the
                // same time.
                int best = -1;
                for (int k = 0; k < o.runners; ++k)
                    if (!done[size_t(k)] && runnerDistance(o, k, steps) >= o.totalDistance &&
                        (best < 0 || runnerDistance(o, k, steps) > runnerDistance(o, best, steps)))
                        best = k;
                if (best < 0) break;
                done[size_t(best)] = true;
                if (!(ok = place(placed++, best, raceClock(steps)))) break;
            }
            // ok stays true here, so the finish message still goes out for a race with unplaced
            // runners.
            if (steps > kLongestSteps) break;  // runners that never arrive
        }
    }
    if (ok) ok = sendAll({.type = C::ZRS_RACE_FINISH, .da1 = o.raceNo});
    if (ok && pause(o.exitDelayMs)) sendAll({.type = C::ZRS_RACE_EXIT, .da1 = o.raceNo});
    // Reached on every path, including an early stop, so waitFinished() is always released.
    std::lock_guard<std::mutex> l(mu_);
    finished_ = true;
    cv_.notify_all();
}

}  // namespace zrtools
