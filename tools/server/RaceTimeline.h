// The local game server's race: per race number, ZRS_RACE_READY, ZRS_RACE_START
// after a delay, then position packets ZRS_BOID_POSITION (one per 12 fixed steps of
// 20 ms, running count) on TCP and on both relay nodes, a ZRS_RACE_RESULT for each
// place as it is decided, ZRS_RACE_FINISH after the last and ZRS_RACE_EXIT at the end;
// with a rider slot, the player's runner messages along the way (riderMessages). A node
// login after the start gets, once per character on TCP, ZRS_RACE_ALREADY_START (the
// rider, da1 = milliseconds since the start) or ZRS_RACE_VIEW_ALREADY_START (anyone else). Started when a
// relay node receives the node login ZRC_NODE_LOGIN for the race, or by a test.
//
//   zrtools::RaceTimeline race(local);          // local: a started LocalServer
//   race.setOptions({.raceNo = 77, .intervalMs = 20});
//   race.attach();                              // starts on the first node login for race 77
//   race.start();                               // or at once
//   race.waitFinished();
//
// The packets come from a race_sim --packets file (ZRS_BOID_POSITION messages back to
// back; places then from its --result text) or from simple runners moving
// along a centre line at constant speeds. Thread-safe.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/server/WireMessage.h"

namespace zrtools {

class LocalServer;

struct RaceTimelineOptions {
    int32_t raceNo = 0;
    int runners = 12;
    int startDelayMs = 3000;  // 901 to 902
    int intervalMs = 240;     // between two position packets (12 steps of 20 ms)
    int exitDelayMs = 1000;   // last place to 999
    bool nodes = true;        // also from both relay nodes
    // Played as they are (race_sim --packets); empty: simple runners.
    std::vector<Message> packets;
    // {"loc":[...],"time":[...]} of race_sim --result: the places of played packets.
    std::string resultText;
    // Simple runners: the course-plane centre line they follow (runner k at k
    // metres to its left); empty: a straight line along +x from the origin.
    std::vector<std::array<float, 2>> path;
    // Race distance of each point of path (same size); empty: lengths along it.
    std::vector<float> pathDistances;
    float totalDistance = 1200;  // metres to the finish
    std::vector<float> speeds;   // metres per fixed step by slot; empty: 0.5 - 0.01 k
    // The player's slot (-1: none): its own messages along the race (riderMessages).
    int riderSlot = -1;
    std::vector<int32_t> charIds;  // the hosts' character ids by slot (the whip and the push)
};

class RaceTimeline {
public:
    static constexpr int kStepsPerPacket = 12;
    static constexpr int kStepMs = 20;

    explicit RaceTimeline(LocalServer& server);
    ~RaceTimeline();
    RaceTimeline(const RaceTimeline&) = delete;
    RaceTimeline& operator=(const RaceTimeline&) = delete;

    void setOptions(RaceTimelineOptions o);
    // Both relay nodes start the race at the first node login (ZRC_NODE_LOGIN) for its number.
    void attach();
    // Starts the timeline now; false when it already runs or ran, or was stopped.
    bool start();
    // Ends the timeline and detaches it from the relay nodes.
    void stop();
    bool waitFinished(int timeoutMs = 30000) const;
    bool started() const { return started_.load(); }
    size_t packetsSent() const { return packetsSent_.load(); }
    // The places sent so far, first place first: the runner's slot and its time.
    struct Place {
        int slot = 0;
        int32_t time = 0;
    };
    std::vector<Place> places() const;

    // The ZRS_BOID_POSITION payload of simple runners after `steps` fixed steps.
    static std::string runnerPayload(const RaceTimelineOptions& o, int64_t steps);
    // What the server sends besides the positions after position packet `packet`
    // (0 the first) when o.riderSlot is set: the rider's abilities (909) with the
    // first; its gauges (1017) and every runner's speed and stamina (1023) with each
    // fourth; with the fifth a whip and a push by character id (1002, 1020: the
    // first two other hosts of charIds) and by slot flags (1018, 1019: the rider's
    // next two slots). TCP only.
    static std::vector<Message> riderMessages(const RaceTimelineOptions& o, int64_t packet);
    // Runner k's distance after `steps` fixed steps.
    static float runnerDistance(const RaceTimelineOptions& o, int k, int64_t steps);
    // Simple runners along a course layout: path and pathDistances from the
    // sector centres of its strip, totalDistance its race length. The catalogue
    // is tables/zrPathInfo.json and the strip resources/<path_name>.bytes under
    // assets. False (o unchanged) with the reason when either is missing.
    static bool followLayout(RaceTimelineOptions& o, const std::filesystem::path& assets, int32_t mapNo,
                             int32_t wayNo, std::string* error = nullptr);

private:
    void run();
    // A node login of `charId` while the timeline runs: the late start, once per character.
    void lateLogin(int32_t charId);
    // Sends on TCP and, when enabled, on both relay nodes; false once stopped.
    bool sendAll(const Message& m);
    bool pause(int ms);

    // What the relay nodes' handlers reach the timeline through; cleared by stop.
    struct Door {
        std::mutex mu;
        RaceTimeline* self = nullptr;
    };

    LocalServer& server_;
    RaceTimelineOptions o_;
    std::shared_ptr<Door> door_;
    std::mutex threadMu_;  // the thread is started on a relay node's thread
    std::thread thread_;
    std::atomic<bool> started_{false};
    std::atomic<bool> stop_{false};
    std::atomic<size_t> packetsSent_{0};
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    bool finished_ = false;
    std::chrono::steady_clock::time_point startedAt_{};  // when ZRS_RACE_START went; unset before
    std::set<int32_t> told_;                             // the characters given a late start
    std::vector<Place> places_;
};

}  // namespace zrtools
