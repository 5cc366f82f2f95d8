/*
 * Plays one race in fixed steps without a scene and judges the text such a run leaves behind. Load
 * builds the engine, strip and flock from the options, and must return true before Run, which
 * dereferences them. Each step of Run feeds the scripted inputs due, advances the flock, records
 * new finishers, then appends the optional packet and trace line. Check shares no state with a
 * Race: it reloads the layout named in the trace's first line and replays the rules over the text.
 */
#include "tools/sim/zrRaceSim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "core/CommonMessages.h"
#include "core/zrConvert.h"
#include "core/zrFileManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "race/zrControlManager.h"
#include "race/zrRaceClock.h"
#include "tools/server/WireMessage.h"

namespace fs = std::filesystem;

namespace zrsim {

namespace {

// A file that can't be opened gives an empty string, so the failure shows up in whatever parses
// the text. Binary mode keeps the bytes unchanged.
std::string Read_Text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool Is_Input(int64_t id) {
    return id == Common::ZRI_BOID_HIT || id == Common::ZRI_BOID_MOVE_LEFT ||
           id == Common::ZRI_BOID_MOVE_RIGHT || id == Common::ZRI_BOID_MOVE_FORWARD ||
           id == Common::ZRI_BOID_MOVE_DOWNWARD;
}

// Milliseconds of race clock, kept in the int range.
int32_t Clamp_Ms(double ms) {
    // The negated test also catches NaN, which would fail a plain comparison with zero and reach
    // the cast.
    if (!(ms > 0)) return 0;
    // The limit is tested as a double before the cast, because converting an out-of-range double
    // to int is undefined.
    return ms >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                             : int32_t(ms);
}

const double kStepMs = plat::kDefaultFixedStep * 1000;

// Milliseconds since the start after `step` fixed steps.
int64_t Step_Ms(int64_t step) {
    // Multiplying the step count, rather than summing rounded steps, keeps rounding error from
    // building up over a long race.
    return std::llround(double(step) * kStepMs);
}

}  // namespace

// All or nothing: one bad entry rejects the whole list. A null why is allowed and only loses the
// reason.
std::optional<std::vector<Input>> Parse_Inputs(const std::string& text, std::string* why) {
    auto fail = [why](const std::string& w) -> std::optional<std::vector<Input>> {
        if (why) *why = w;
        return std::nullopt;
    };
    auto j = zrPayload::Parse(text, why);
    if (!j) return fail(why && !why->empty() ? *why : "inputs do not parse");
    const plat::Json* a = zrPayload::Array(*j, "inputs");
    if (!a) return fail("no inputs array");
    std::vector<Input> out;
    for (const plat::Json& e : *a) {
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !e[1].is_number_integer())
            return fail("an input is not [step, id]");
        const int64_t step = e[0].get<int64_t>(), id = e[1].get<int64_t>();
        // Step 0 is refused because Run counts from 1. Checking the id while it is still 64 bits
        // wide means the narrowing below can't turn a large number into a valid input.
        if (step < 1 || !Is_Input(id))
            return fail("input step " + std::to_string(step) + " id " + std::to_string(id));
        out.push_back({step, uint16_t(id)});
    }
    // Run walks the list once with a forward index, so the steps must ascend. The stable sort
    // keeps inputs of the same step in the order they were written.
    std::stable_sort(out.begin(), out.end(), [](const Input& x, const Input& y) { return x.step < y.step; });
    return out;
}

Race::Race(std::string assetsRoot) : _Assets(std::move(assetsRoot)) {}

Race::~Race() {
    // Member order alone would destroy _Race before _Flock. Dropping the flock here ends it while
    // the race data, strip, settings and engine all still exist.
    _Flock.reset();
}

// The stages depend on each other: the layout names the strip, the race data gives the runner
// count, and the flock needs all of them. A false return can leave the object half loaded, with no
// flock for Run to use.
bool Race::Load(const Options& o, std::string& why) {
    _O = o;
    // On a repeated load the old flock goes first, while the engine it ran under is still there.
    _Flock.reset();
    _Engine.reset();
    plat::EngineConfig cfg;
    cfg.clock = std::make_shared<plat::VirtualClock>();
    cfg.assetsRoot = _Assets;
    cfg.persistentDataPath = (fs::temp_directory_path() / "race_sim").string();  // never written
    cfg.randomSeed = o.seed;
    _Engine = std::make_unique<plat::Engine>(cfg);
    if (!_List.Load_Text(Read_Text(fs::path(_Assets) / "tables" / "zrPathInfo.json"))) {
        why = "no layout catalogue";
        return false;
    }
    _Info = _List.Get_PathInfo(o.map, o.way);
    if (!_Info) {
        why = "no layout for map " + std::to_string(o.map) + " way " + std::to_string(o.way);
        return false;
    }
    const zrFileManager files(zrFileManager::Platform::IOS, ".", "",
                              (fs::path(_Assets) / "resources").string());
    auto bytes = files.Read_Resource(_Info->stPathName);
    if (!bytes) {
        why = "no strip " + _Info->stPathName;
        return false;
    }
    // The strip is given a pointer to these bytes, so they move into a member that lives beyond
    // this call.
    _Bytes = std::move(*bytes);
    _Strip.Set_Data(&_Bytes);
    if (!o.settingsText.empty()) {
        auto j = zrPayload::Parse(o.settingsText, &why);
        if (!j || !j->is_object()) {
            why = "settings: " + (why.empty() ? std::string("not an object") : why);
            return false;
        }
        _Setting.Set_Data(*j);
    }
    if (!o.raceText.empty()) {
        auto j = zrPayload::Parse(o.raceText, &why);
        const plat::Json* info = j ? zrPayload::Member(*j, "info") : nullptr;
        const plat::Json* data = j ? zrPayload::Member(*j, "data") : nullptr;
        if (!info || !data || !info->is_object() || !data->is_object()) {
            why = "race file: no info and data objects";
            return false;
        }
        _Race.Set_Info(info);
        // Set_Data takes text, so the parsed object is written back out as JSON.
        const std::string runners = data->dump();
        _Race.Set_Data(&runners, "race_sim");
    }
    if (!o.boidAbText.empty()) {
        auto j = zrPayload::Parse(o.boidAbText, &why);
        const plat::Json* a = j ? zrPayload::Array(*j, "boid_ab") : nullptr;
        if (!a) {
            why = "abilities: no boid_ab array";
            return false;
        }
        _Race.Set_BoidAb(*a);
    }
    _N = uint32_t(zrRaceData::Runners(_Race.RaceInfo ? _Race.RaceInfo->iSignMax : 0));
    // The slot can only be checked once the runner count is known. With 12 runners, slots 0 to 11
    // pass and 12 fails; a negative slot means no player and passes.
    if (o.player >= int(_N)) {
        why = "player slot " + std::to_string(o.player) + " outside the race";
        return false;
    }
    _Flock = std::make_unique<zrAiFlock>(_Info, &_Strip, &_Setting);
    _Flock->Create_Boid(_N);
    for (uint32_t k = 0; k < _N; ++k) {
        zrAiBoid& b = *_Flock->Get_Boid(k);
        const zrHorseData& h = _Race.HorseData[k];
        // Every slot but the player's is driven by the AI. With player -1 no slot matches, so all
        // of them are.
        b.Set_AiBoid(int(k) != o.player);
        b.Set_Client(true);
        b.Set_ComChar(h.bComChar);
        // The full horse record is applied only when abilities were supplied. Otherwise just the
        // run type is set, worked out from the horse's own type and its iOther item.
        if (!o.boidAbText.empty())
            b.Set_HorseData(h);
        else
            b.Set_RunType(uint32_t(zrRaceData::Ex_RunType(h.iRunType, h.ItemEQ.iOther)));
    }
    _Flock->Set_AIServer(true);
    if (o.startGap >= 0) {
        // The cap comes before the int cast, so a huge or infinite gap still converts to a defined
        // value. Fractions of the gap are dropped.
        const float b = zrConvert::Get_StartSP(int(std::min(o.startGap, 1e6)));
        for (uint32_t k = 0; k < _N; ++k)
            _Flock->Get_Boid(k)->Add_CurSpeed(int(k) == o.player ? b : b * 0.5f);
    }
    return true;
}

Result Race::Run(std::string* trace, std::string* packets) {
    Result r;
    zrAiFlock& f = *_Flock;
    const float L = float(_Info->iTotalDistance);
    // Guarantees an end even if runners stall: a distance of 1000 allows 4000 steps, an average of
    // 0.25 per step.
    const int64_t maxSteps = int64_t(4 * L);
    char buf[160];
    if (trace) {
        std::snprintf(buf, sizeof buf, "race_sim map=%d way=%d runners=%u distance=%d seed=%u\n", _O.map,
                      _O.way, _N, _Info->iTotalDistance, _O.seed);
        *trace += buf;
    }
    f.Set_Start(true);
    // Both are forward-only cursors, one into the sorted inputs and one into the rank list, so
    // each input is delivered once and each finisher recorded once.
    size_t next = 0, recorded = 0;
    int64_t step = 0;
    // The step at which the player finished (or the flock stopped); 0 before.
    int64_t playerEnd = 0;
    // False under End::All even when a player is set, and under the other modes when there is
    // none; the race then runs until the flock stops or every runner is ranked.
    const bool bPlayer = _O.player >= 0 && _O.end != Options::End::All;
    auto done = [&] {
        // The delay must be exceeded, not just reached: with a delay of 5000 ms and a finish at
        // 60000 ms, a step landing on 65000 is followed by one more.
        if (_O.end == Options::End::Exit && bPlayer) {
            // The client ends when the flock stops, as when the player finishes.
            if (f.Get_Finish() && playerEnd == 0) playerEnd = step;
            // It leaves after the first step more than its exit delay past that end.
            return playerEnd != 0 && Step_Ms(step) - Step_Ms(playerEnd) > zrControlManager::EXIT_MS;
        }
        if (f.Get_Finish()) return true;
        if (bPlayer) return playerEnd != 0;
        return f.Get_RankList().size() >= _N;
    };
    while (step < maxSteps && !done()) {
        ++step;
        // Inputs go in before the flock moves, so they are in place for the step they name.
        // Without a player the cursor still advances and the inputs are dropped.
        for (; next < _O.inputs.size() && _O.inputs[next].step <= step; ++next)
            if (_O.player >= 0) f.On_RecvMsg(_O.inputs[next].id, _O.player, 0, nullptr);
        f.Flock_All();
        const int32_t now = zrRaceClock::Time(Step_Ms(step), 0);
        const auto& ranks = f.Get_RankList();
        // ResLoc maps a place to a slot. If the list grows from 2 to 4 entries in one step, places
        // 2 and 3 are filled with the same time.
        for (; recorded < ranks.size(); ++recorded) {
            r.race.ResLoc[recorded] = int16_t(ranks[recorded]);
            r.race.ResTime[recorded] = now;
            if (bPlayer && playerEnd == 0 && int(ranks[recorded]) == _O.player) playerEnd = step;
        }
        if (packets && step % f.Get_RSFPS() == 0) {
            zrtools::Message m;
            m.type = Common::ZRS_BOID_POSITION;
            m.da1 = _Race.Get_RaceNo();
            // Messages are numbered from 0: with 12 steps to a message, step 12 gives 0 and step
            // 24 gives 1.
            m.count = uint16_t(step / f.Get_RSFPS() - 1);
            // Copies exactly four raw bytes in the machine's byte order, so whatever is passed
            // must be four bytes wide.
            auto put = [&m](const void* v) { m.payload.append(static_cast<const char*>(v), 4); };
            const int32_t fps = f.Get_RSFPS(), reserved = 0;
            const float d0 = f.Get_Boid(0)->Get_Distance();
            // A 12-byte head comes before 16 bytes per runner, so 12 runners make a payload of 204
            // bytes.
            put(&fps), put(&reserved), put(&d0);
            for (uint32_t k = 0; k < _N; ++k) {
                zrAiBoid& b = *f.Get_Boid(k);
                const float v[4] = {b.Get_VelX(), b.Get_VelY(), b.Get_PosX(), b.Get_PosY()};
                for (const float& x : v) put(&x);
            }
            *packets += zrtools::encode(m);
        }
        if (trace) {
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(step));
            *trace += buf;
            for (uint32_t k = 0; k < _N; ++k) {
                const zrAiBoid& b = *f.Get_Boid(k);
                // Nine significant digits are enough to restore a float exactly. Check reads these
                // six fields in this order, so both must change together.
                std::snprintf(buf, sizeof buf, " %.9g %.9g %.9g %d %u %d", double(b.Get_PosX()),
                              double(b.Get_PosY()), double(b.Get_Distance()), b.Get_Rank(), b.Get_SID(),
                              b.Get_FinishRace() ? 1 : 0);
                *trace += buf;
            }
            *trace += '\n';
        }
    }
    r.steps = step;
    // Taken before Cal_EndRank, which also places runners that haven't finished; read later, the
    // list could look complete for a race that was cut short.
    r.allFinished = f.Get_RankList().size() >= _N;
    // The runners still running, placed by distance and timed by what they had left.
    f.Cal_EndRank();
    const auto& ranks = f.Get_RankList();
    const int32_t now = zrRaceClock::Time(Step_Ms(step), 0);
    // Starting at recorded leaves the real finish times untouched and estimates only the remaining
    // places.
    for (size_t p = recorded; p < ranks.size() && p < size_t(zrRaceData::MAX); ++p) {
        r.race.ResLoc[p] = int16_t(ranks[p]);
        // For example, 1200 ms left at a clock of 65000 gives 66200. The sum is made in double and
        // clamped so that it can't overflow.
        r.race.ResTime[p] = Clamp_Ms(
            double(zrRaceClock::Left_Time(_Info->iTotalDistance, f.Get_Boid(ranks[p])->Get_Distance())) +
            now);
    }
    r.collisionError = f.Get_CollError();
    if (trace) {
        std::snprintf(buf, sizeof buf, "end steps=%lld all_finished=%d collision_error=%d\n",
                      static_cast<long long>(step), r.allFinished ? 1 : 0, r.collisionError ? 1 : 0);
        *trace += buf;
    }
    return r;
}

// Stops at the first broken rule and puts it in why. The trace is checked before the result, so a
// bad trace hides any problem in the result.
int Check(const std::string& assetsRoot, const std::string& trace, const std::string& result,
          std::string& why) {
    std::istringstream in(trace);
    std::string line;
    int map = 0, way = 0, L = 0;
    unsigned n = 0, seed = 0;
    // All five numbers must be read, and the runner count is bounded here because it sizes the
    // vectors below.
    if (!std::getline(in, line) ||
        std::sscanf(line.c_str(), "race_sim map=%d way=%d runners=%u distance=%d seed=%u", &map, &way, &n, &L,
                    &seed) != 5 ||
        n == 0 || n > unsigned(zrRaceData::MAX)) {
        why = "not a race_sim trace";
        return 3;
    }
    zrPathList list;
    if (!list.Load_Text(Read_Text(fs::path(assetsRoot) / "tables" / "zrPathInfo.json"))) {
        why = "no layout catalogue";
        return 3;
    }
    auto info = list.Get_PathInfo(map, way);
    const zrFileManager files(zrFileManager::Platform::IOS, ".", "",
                              (fs::path(assetsRoot) / "resources").string());
    auto bytes = info ? files.Read_Resource(info->stPathName) : std::nullopt;
    if (!bytes) {
        why = "no layout or strip for the trace";
        return 3;
    }
    zrMapSector strip;
    strip.Set_Data(&*bytes);

    // The very low start lets any first distance pass the fall-back test.
    std::vector<double> last(n, -1e30);
    // Holds the step of each slot's first finish flag. Steps start at 1, so 0 can stand for not
    // finished.
    std::vector<int> finished(n, 0);
    int64_t steps = 0;
    bool ended = false, allFinished = false;
    // Reports the last step number accepted, so an out-of-order line is reported under the step
    // before it.
    auto broke = [&](const std::string& w) {
        why = "step " + std::to_string(steps) + ": " + w;
        return 3;
    };
    while (std::getline(in, line)) {
        if (line.rfind("end ", 0) == 0) {
            int af = 0, ce = 0;
            long long k = 0;
            if (std::sscanf(line.c_str(), "end steps=%lld all_finished=%d collision_error=%d", &k, &af,
                            &ce) != 3)
                return broke("bad end line");
            if (ce) return broke("a runner was lost off the strip (collision error)");
            allFinished = af != 0;
            ended = true;
            break;
        }
        std::istringstream ls(line);
        long long k = 0;
        // Rejects gaps, repeats, blank lines and a trace that doesn't start at step 1.
        if (!(ls >> k) || k != steps + 1) return broke("steps out of order");
        steps = k;
        std::vector<int> ranks;
        for (unsigned s = 0; s < n; ++s) {
            // Read as text because stream extraction into a double refuses nan and inf, while
            // strtod accepts them and lets the finite test name the slot.
            std::string fx, fy, fd;
            int rank = 0, fin = 0;
            unsigned sid = 0;
            if (!(ls >> fx >> fy >> fd >> rank >> sid >> fin)) return broke("short line");
            const double x = std::strtod(fx.c_str(), nullptr), y = std::strtod(fy.c_str(), nullptr),
                         d = std::strtod(fd.c_str(), nullptr);
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(d))
                return broke("slot " + std::to_string(s) + " not a number");
            // Allows one unit of backward drift from the previous step, not from the furthest
            // point: after 100, 99 passes and 98.9 fails.
            if (d < last[s] - 1) return broke("slot " + std::to_string(s) + " fell back");
            last[s] = d;
            const zrSector* sec = strip.Get_Sector(sid);
            if (!sec) return broke("slot " + std::to_string(s) + " in no sector");
            if (!sec->Get_InSector(float(x), float(y))) {
                const auto& P = sec->Get_Point();
                const float inner =
                    zrSector::Point_ToLineDistance(float(x), float(y), P[2], P[3], P[6], P[7]);
                const float outer =
                    zrSector::Point_ToLineDistance(float(x), float(y), P[0], P[1], P[4], P[5]);
                // The recorded sector may lag the position by one, so a runner listed in sector 7
                // may already stand in 8. The wider type keeps the addition from wrapping.
                const bool front = strip.Get_Sector(int64_t(sid) + 1) &&
                                   strip.Get_InSector(int64_t(sid) + 1, float(x), float(y));
                // A finished runner may run on past the strip's end (nothing corrects it there).
                const bool beyond =
                    fin && sid + 1 == strip.Get_NumSector() &&
                    zrSector::Cross_ProductSign(float(x), float(y), P[2], P[3], P[0], P[1]) < 0;
                // Being outside the sector is accepted within one unit of either side line, inside
                // the next sector, or past the end after finishing.
                if (!(inner <= 1 || outer <= 1 || front || beyond))
                    return broke("slot " + std::to_string(s) + " at " + fx + " " + fy + " outside sector " +
                                 std::to_string(sid));
            }
            ranks.push_back(rank);
            if (fin && !finished[s]) finished[s] = int(steps);
        }
        // Sorted places must read 1 to n: 2, 1, 3 passes, while 1, 1, 3 fails at its second entry.
        std::vector<int> sorted = ranks;
        std::sort(sorted.begin(), sorted.end());
        for (unsigned s = 0; s < n; ++s)
            if (sorted[s] != int(s + 1)) return broke("places are not a permutation");
    }
    if (!ended) return broke("no end line");
    // Needs a finish flag from every slot and the end line's own word, so a run stopped while
    // others were still racing gives 4.
    for (unsigned s = 0; s < n; ++s)
        if (!finished[s] || !allFinished) {
            why = "slot " + std::to_string(s) + " never finished";
            return 4;
        }
    // Works out to four steps per unit of distance, the same limit as Run: 1000 allows 4000.
    if (steps > int64_t(2 * L / 0.5)) return broke("the race took too long");

    auto j = zrPayload::Parse(result, &why);
    const plat::Json* loc = j ? zrPayload::Array(*j, "loc") : nullptr;
    const plat::Json* time = j ? zrPayload::Array(*j, "time") : nullptr;
    // Longer arrays are accepted, and entries past the runner count are not read.
    if (!loc || !time || loc->size() < n || time->size() < n) return broke("result lacks loc and time");
    std::vector<int> seen(n, 0);
    int64_t prev = 0;
    for (unsigned p = 0; p < n; ++p) {
        const plat::Json& l = (*loc)[p];
        const plat::Json& t = (*time)[p];
        if (!l.is_number_integer() || !t.is_number_integer()) return broke("result entries not integers");
        const int64_t s = l.get<int64_t>(), ms = t.get<int64_t>();
        // The range test must come first because the slot is then used as an index. The increment
        // marks the slot and catches a second appearance in one go.
        if (s < 0 || s >= int64_t(n) || seen[size_t(s)]++)
            return broke("loc is not a permutation of the slots");
        // Equal times are allowed, since runners finishing in the same step share one clock value.
        if (ms <= 0 || ms < prev) return broke("times not positive and non-decreasing");
        prev = ms;
    }
    return 0;
}

}  // namespace zrsim
