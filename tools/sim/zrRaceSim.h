// A client race run headless on the client's own race classes (layout
// catalogue, sector strip, flock and boids), without an engine scene: fixed
// steps of the engine's step length, engine draws from one seeded generator,
// the player's inputs scripted by step. It writes a trace of every step and
// the result payload, and checks a trace and result against the race's
// invariants.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "race/zrAiFlock.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"
#include "race/zrRaceData.h"

namespace zrsim {

// One scripted input: at fixed step `step` (1-based) the player's boid gets `id`.
struct Input {
    int64_t step = 0;
    uint16_t id = 0;
};

// {"inputs": [[step, id], ...]}: ids are the player's race inputs (1003, 1005,
// 1007, 1009, 1011). Nothing, with the reason in why, for anything else.
std::optional<std::vector<Input>> Parse_Inputs(const std::string& text, std::string* why);

struct Options {
    int map = 0, way = 0;
    std::string raceText;      // race file: {"info", "data"}; empty: 12 default runners
    std::string boidAbText;    // {"boid_ab": [...]}; empty: the boid defaults
    std::string settingsText;  // settings record keys; empty: defaults
    uint32_t seed = 1;
    int player = -1;  // the player's slot; -1 none
    std::vector<Input> inputs;
    // The start timing game's gap; -1 none. Its bonus goes to the player's slot
    // and half of it to every other slot (with no player, half to every slot).
    double startGap = -1;
    // When the run stops: once every runner finished; once the player finished;
    // or when the live client leaves, 5,000 ms after the player's finish (the
    // controller's exit rule), the runners still running timed as it times them.
    enum class End { All, Player, Exit };
    End end = End::All;
    bool trace = true;
};

struct Result {
    int64_t steps = 0;
    bool allFinished = false;
    bool collisionError = false;
    zrRaceData race;  // ResLoc / ResTime filled
};

class Race {
public:
    // The catalogue and strips from assetsRoot (tables/, resources/).
    explicit Race(std::string assetsRoot);
    ~Race();
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;
    // Loads the layout, strip and runners; false with the reason in why.
    bool Load(const Options& o, std::string& why);
    // Runs to the end (at most 4 x race length steps); the trace text when
    // asked, and the position messages (1012) a server would have sent for this
    // race every 12 steps, head and payload back to back.
    Result Run(std::string* trace, std::string* packets = nullptr);

    zrAiFlock* Flock() { return _Flock.get(); }

private:
    std::string _Assets;
    Options _O;
    // Declared first, dropped last: the race's own engine on a virtual clock,
    // whose generator seeded with the race's seed gives every engine draw.
    std::unique_ptr<plat::Engine> _Engine;
    zrSetting _Setting;
    zrPathList _List;
    std::shared_ptr<const zrPathInfo> _Info;
    zrMapSector _Strip;
    std::vector<uint8_t> _Bytes;
    std::unique_ptr<zrAiFlock> _Flock;
    zrRaceData _Race;
    uint32_t _N = 0;
};

// Exit codes of check: 0 fine, 3 an invariant broke, 4 a runner never finished.
int Check(const std::string& assetsRoot, const std::string& trace, const std::string& result,
          std::string& why);

}  // namespace zrsim
