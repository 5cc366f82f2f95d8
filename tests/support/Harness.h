// Test harness: an engine on a virtual clock with a device profile and a
// temporary persistent-data folder, and ways to run frames.
//
// Which wait serves which case:
// - runUntil: the game itself must move on (timers, tweens, polls); frames
//   move game time and the bound is a count of frames, never real time.
// - settle: real work (worker threads, sockets, HTTP) must finish; frames do
//   not move game time, so the game sees no extra seconds however slow or
//   fast the machine is; the bound is real time.
// - Eventually (Eventually.h): real work with no engine at all (a bare
//   client, a socket, a server); polls without frames.
// - roadUntil: game steps and socket or web replies interleave; frames move
//   game time with a millisecond of real time each for the threads, and game
//   time never runs more than kGameAhead times ahead of the real time the
//   wait took, so the threads' own real sleeps (a reconnect's 2 s) fit in any
//   game bound however cheap frames get. Two bounds apart: a count of frames
//   for the game, and real time (generous, kRealWorkSec) for the real work,
//   so a slow machine gets the same game seconds as a fast one and never
//   runs out of them first.
// A step that needs both waits for the real work with settle, then moves
// game time with runUntil, advance or frame, where the two can be told apart.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace plat::test {

// Real-time bound on real work in a wait that also moves game time: room for
// a sanitizer build on a busy machine, well inside ctest's limit.
inline constexpr double kRealWorkSec = 240;
// How far game time may run ahead of real time in roadUntil.
inline constexpr double kGameAhead = 10;

// Repository root: $ZR_ROOT, else the working directory.
std::string repoRoot();

class Harness {
public:
    struct Options {
        DeviceProfile device;
        double fixedStep = kDefaultFixedStep;
        uint32_t randomSeed = 1;
        std::string assetsRoot;  // default <repo>/assets
    };

    Harness();
    explicit Harness(Options o);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    VirtualClock& clock() { return *clock_; }
    const std::string& tempDir() const { return temp_; }

    // Builds a scene file at once; false (error logged) on failure.
    bool boot(const std::string& scene = "Start");
    // Builds scene-format text into the current scene (roots, or under
    // `parent`); adds a test failure naming the line on error.
    std::vector<Node*> build(const std::string& text, Node* parent = nullptr);

    // Game time per frame; default 1/30 s (33,333 us).
    void setFrameMicros(int64_t us) { frameUs_ = us; }
    int64_t frameMicros() const { return frameUs_; }
    // The longest frame that moves game time by all of its length: the
    // engine's cap, 1/3 s. A step for schedules of seconds or minutes that no
    // tween, per-frame count or short click window sees; cross the moment
    // a check is about in frames fine enough for its resolution.
    int64_t maxFrameMicros() const { return maxFrameUs_; }
    // n frames, each moving the clock by one frame length first.
    void frame(int n = 1);
    // Frames of stepUs each (0: the frame length) until `ms` of game time
    // passed; the last one may be shorter.
    void advance(int64_t ms, int64_t stepUs = 0);
    // Frames of stepUs each (0: the frame length) until pred holds (checked
    // before each frame); false after maxFrames.
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 3000, int64_t stepUs = 0);
    // Frames without moving game time until pred holds, waiting on real
    // work (threads, sockets); false after realTimeoutSec of real time.
    bool settle(const std::function<bool()>& pred, double realTimeoutSec = 5);
    // Frames of game time, each with a millisecond of real time for the
    // threads, until pred holds; false after maxFrames or realTimeoutSec of
    // real time. Only for roads where game steps and socket or web replies
    // interleave and neither wait above fits.
    bool roadUntil(const std::function<bool()>& pred, int maxFrames, double realTimeoutSec = kRealWorkSec);
    // Frames of the frame length that make gameSec of game time (at least one).
    int framesFor(double gameSec) const;

private:
    // The frame length for a step argument; a test failure past the cap.
    int64_t step(int64_t stepUs) const;

    std::shared_ptr<VirtualClock> clock_;
    std::unique_ptr<Engine> engine_;
    std::string temp_;
    int64_t frameUs_ = 1000000 / kDefaultFrameRate;
    int64_t maxFrameUs_ = 0;
};

}  // namespace plat::test
