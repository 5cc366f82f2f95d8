// Course sector strips from the command line.
//   racetool walk MAP WAY [--frame N]   runs the preview tool along the layout's
//       strip on a virtual clock and prints every fixed step
//       ("step K sector I x=.. y=.. yaw=.."), then "end sector I x=.. y=..".
//   racetool check-track                checks every layout of the catalogue
//       (assets/tables/zrPathInfo.json) against its strip in assets/resources
//       (the start at least 1 m inside its sector among them).
//   racetool boid-curve MAP WAY STYLE [options]   runs one boid of that running
//       style from gate slot 0 along the first straight of the layout, without
//       steering, and prints every step as CSV (distance, speed, energy,
//       penalty, flags). Options: --power P --temper T --cur-speed C
//       --min-speed M --max-speed X --energy E (abilities), --player (the
//       player's speed rules), --seed N (engine random seed), --steps N.
//   racetool path-walk SCENE PATH [--angle A]   builds the scene file and walks
//       a node along the path named PATH one unit a fixed step (the followPath
//       preview), printing the preview's console lines and every step
//       ("step K dist=.. t=.. x=.. y=.. z=.. yaw=.."), then "end dist=..".
//   racetool strip SCENE RAIL1 RAIL2 [--steps N] [--start S]   builds the scene
//       file and prints the sector strip drawn between the two rail paths (the
//       sectorStrip overlay, one line a sector) and "sectors N"; rails of
//       different point counts print the count error and exit 1.
// The assets folder is $ZR_ROOT/assets, else ./assets. Exit 0 when all is well,
// 1 when a check fails or the walk cannot start, 2 for a bad command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneFile.h"
#include "platform/ui/UiKinds.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrFollowPath.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"
#include "race/zrTrackManager.h"
#include "race/zsPathDefinition.h"
#include "tools/content/ContentGen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMinBeyondFinish = 12;  // sectors past the finish the flock needs
constexpr int kSlots = 12;

fs::path Assets() {
    const char* root = std::getenv("ZR_ROOT");
    return fs::path(root && *root ? root : ".") / "assets";
}

std::string Read_Text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

int Usage() {
    std::fprintf(stderr,
                 "usage: racetool walk MAP WAY [--frame N]\n       racetool check-track\n"
                 "       racetool boid-curve MAP WAY STYLE [--power P] [--temper T] [--cur-speed C]\n"
                 "           [--min-speed M] [--max-speed X] [--energy E] [--player] [--seed N] [--steps N]\n"
                 "       racetool path-walk SCENE PATH [--angle A]\n"
                 "       racetool strip SCENE RAIL1 RAIL2 [--steps N] [--start S]\n");
    return 2;
}

struct Checker {
    int failures = 0;
    std::string layout;
    void Fail(const std::string& why) {
        ++failures;
        std::printf("FAIL %s: %s\n", layout.c_str(), why.c_str());
    }
};

double Len(const float* p, int a, int b) {
    return std::hypot(double(p[2 * a]) - p[2 * b], double(p[2 * a + 1]) - p[2 * b + 1]);
}

// Course distance of a point in sector s: the sector's distance plus the point's
// distance from the rear edge.
double Course_Distance(const zrMapSector& m, int s, float x, float y) {
    const float* p = m.Get_Point(s);
    return m.Get_Sector(s)->Get_Distance() + zrSector::Point_ToLineDistance(x, y, p[4], p[5], p[6], p[7]);
}

void Check_Strip(Checker& c, const zrMapSector& m) {
    const int n = int(m.Get_NumSector());
    if (n == 0) return c.Fail("empty strip");
    double acc = m.Get_Sector(0)->Get_Distance();
    for (int i = 0; i < n; ++i) {
        const float* p = m.Get_Point(i);
        const zrSector& s = *m.Get_Sector(i);
        if (std::fabs(acc - s.Get_Distance()) > 1e-3)
            return c.Fail("sector " + std::to_string(i) + " distance " + std::to_string(s.Get_Distance()) +
                          " but the rail so far is " + std::to_string(acc));
        acc += Len(p, 1, 3);
        if (Len(p, 1, 3) < 2.0) return c.Fail("sector " + std::to_string(i) + " shorter than 2 m");
        if (i + 1 < n) {
            const float* q = m.Get_Point(i + 1);
            for (int k = 0; k < 4; ++k)
                if (std::fabs(p[k] - q[4 + k]) > 1e-3)
                    return c.Fail("edge between sectors " + std::to_string(i) + " and " +
                                  std::to_string(i + 1) + " is broken");
        }
        const auto& ctr = s.Get_SectorCenter();
        if (m.Get_SectorID(ctr[0], ctr[1]) < 0)
            return c.Fail("centre of sector " + std::to_string(i) + " not found");
        if (m.Get_SectorID(i, ctr[0], ctr[1]) != i)
            return c.Fail("local lookup misses the centre of sector " + std::to_string(i));
    }
}

// The flock branches on the bend angle at 0.05 (straight), 0.2, 0.3 and 0.4.
void Check_Bends(Checker& c, const zrMapSector& m) {
    float lo = 1e9f, hi = 0;
    for (uint32_t i = 0; i < m.Get_NumSector(); ++i)
        lo = std::min(lo, m.Get_Angle(i)), hi = std::max(hi, m.Get_Angle(i));
    if (lo > 0.05f) c.Fail("no straight sector");
    if (hi < 0.3f) c.Fail("bends never reach 0.3 (highest " + std::to_string(hi) + ")");
}

void Check_Layout(Checker& c, const zrMapSector& m, const zrPathInfo& info) {
    const int n = int(m.Get_NumSector());
    const float sx = info.StartPos[0], sy = info.StartPos[1];
    const int start = m.Get_SectorID(sx, sy);
    if (start < 0) return c.Fail("start sector not found");
    for (int k = 1; k < kSlots; ++k)
        if (m.Get_SectorID(start, sx + float(k) * info.fStartNextX, sy + float(k) * info.fStartNextY) < 0)
            return c.Fail("gate slot " + std::to_string(k) + " off the strip");
    // The flock's zero of race distance is measured at its first step: a start on
    // a sector edge crosses it at once and puts every distance a sector ahead.
    {
        const float* p = m.Get_Point(start);
        const float rear = zrSector::Point_ToLineDistance(sx, sy, p[4], p[5], p[6], p[7]);
        const float front = zrSector::Point_ToLineDistance(sx, sy, p[0], p[1], p[2], p[3]);
        if (rear < 1 || front < 1) return c.Fail("start within 1 m of its sector's edge");
    }
    const float* fwd = m.Get_Forward(start);
    if (std::fabs(fwd[1]) > 1e-4) return c.Fail("start sector not along x");
    const float fx = info.FinishPos[0];
    if (fx == 0) return c.Fail("finish x is 0: nobody would finish");
    const double goal = Course_Distance(m, start, sx, sy) + info.iTotalDistance;
    int fin = -1;
    for (int i = start; i < n; ++i)
        if (m.Get_Sector(i)->Get_Distance() <= goal &&
            (i + 1 == n || goal < m.Get_Sector(i + 1)->Get_Distance()))
            fin = i;
    if (fin < 0 || m.Get_Sector(fin)->Get_Distance() > goal)
        return c.Fail("race distance runs past the strip");
    const float* f = m.Get_Forward(fin);
    if (std::fabs(f[1]) > 1e-4 || (fx > 0) != (f[0] > 0))
        return c.Fail("finish sector " + std::to_string(fin) + " does not run along x towards the finish");
    if (m.Get_SectorID(fin, fx, info.FinishPos[1]) < 0)
        return c.Fail("finish x " + std::to_string(fx) + " not in sector " + std::to_string(fin) +
                      " at the race distance");
    const double at = Course_Distance(m, fin, fx, info.FinishPos[1]);
    if (std::fabs(at - goal) > 0.5)
        return c.Fail("finish line at " + std::to_string(at - goal) + " m from the race distance");
    if (n - 1 - fin < kMinBeyondFinish)
        return c.Fail(std::to_string(n - 1 - fin) + " sectors beyond the finish, fewer than 12");
}

int Check_Track() {
    zrPathList list;
    if (!list.Load_Text(Read_Text(Assets() / "tables" / "zrPathInfo.json"))) {
        std::printf("FAIL no catalogue in %s\n", (Assets() / "tables" / "zrPathInfo.json").c_str());
        return 1;
    }
    const zrFileManager files(zrFileManager::Platform::IOS, ".", "", (Assets() / "resources").string());
    Checker c;
    for (const auto& info : list.Get_List()) {
        c.layout = "map " + std::to_string(info->iMapNo) + " way " + std::to_string(info->iWayNo) + " (" +
                   info->stPathName + ")";
        const int before = c.failures;
        auto bytes = files.Read_Resource(info->stPathName);
        if (!bytes) {
            c.Fail("no strip");
            continue;
        }
        zrMapSector m;
        m.Set_Data(&*bytes);
        Check_Strip(c, m);
        if (c.failures == before) Check_Bends(c, m);
        if (c.failures == before) Check_Layout(c, m, *info);
        if (c.failures == before)
            std::printf("ok %s: %u sectors, %d m\n", c.layout.c_str(), m.Get_NumSector(),
                        info->iTotalDistance);
    }
    return c.failures ? 1 : 0;
}

int Walk(int map, int way, int frame) {
    std::error_code ec;
    const fs::path docs = fs::temp_directory_path() / ("racetool-" + std::to_string(::getpid()));
    fs::create_directories(docs, ec);
    zrcontent::Json rows =
        zrcontent::Json::parse(Read_Text(Assets() / "tables" / "zrPathInfo.json"), nullptr, false);
    if (rows.is_discarded()) rows = zrcontent::Json::array();
    zrcontent::Write(docs / zrPathList::FILE_NAME, zrcontent::Make_Table(rows));
    auto clock = std::make_shared<plat::VirtualClock>();
    plat::EngineConfig cfg;
    cfg.clock = clock;
    cfg.assetsRoot = Assets().string();
    cfg.persistentDataPath = docs.string();
    int rc = 1;
    {
        plat::Engine e(cfg);
        plat::Node* n = e.createNode("Runner");
        n->setActive(false);
        auto* t = n->addComponent<zrTrackManager>();
        t->MapNo = map, t->WayNo = way, t->Frame = frame;
        int64_t step = 0;
        e.addHook(plat::Phase::FixedStep, [&] {
            if (!t->started() || !t->Get_Moving()) return;
            ++step;
            const auto p = t->Get_Position();
            std::printf("step %lld sector %u x=%.3f y=%.3f yaw=%.2f\n", static_cast<long long>(step),
                        t->Get_Index() - 1, p[0], p[1], t->Get_Yaw());
        });
        n->setActive(true);  // wakes the tool: catalogue, layout, strip
        if (t->Get_Moving()) {
            const int64_t stepUs = e.fixedStepMicros();
            const int64_t limit = int64_t(t->Get_MapSector().Get_NumSector() + 2) * frame + 10;
            for (int64_t i = 0; i < limit && t->Get_Moving(); ++i) {
                clock->advanceMicros(stepUs);
                e.frame();
            }
            const auto p = t->Get_Position();
            std::printf("end sector %u x=%.3f y=%.3f\n", t->Get_MapSector().Get_NumSector() - 1, p[0], p[1]);
            rc = t->Get_Moving() ? 1 : 0;
        }
    }
    fs::remove_all(docs, ec);
    return rc;
}

struct CurveArgs {
    int map = 0, way = 0;
    uint32_t style = 0;
    float power = 0.5f, temper = 0.7f, cur = 0.4f, min = 0.59f, max = 0.7f;
    float energy = -1;  // -1: the gate's 0.8 x race length
    bool player = false;
    uint32_t seed = 1;
    int steps = 100000;
};

// Race distance of a point in sector s from the start point in sector s0.
float Race_Distance(const zrMapSector& m, int s, float x, float y, int s0, float x0, float y0) {
    auto rear = [&m](int i, float px, float py) {
        const float* p = m.Get_Point(i);
        return zrSector::Point_ToLineDistance(px, py, p[4], p[5], p[6], p[7]);
    };
    return m.Get_Sector(s)->Get_Distance() + rear(s, x, y) - m.Get_Sector(s0)->Get_Distance() -
           rear(s0, x0, y0);
}

int Boid_Curve(const CurveArgs& a) {
    zrPathList list;
    if (!list.Load_Text(Read_Text(Assets() / "tables" / "zrPathInfo.json"))) {
        std::fprintf(stderr, "no catalogue in %s\n", (Assets() / "tables" / "zrPathInfo.json").c_str());
        return 1;
    }
    auto info = list.Get_PathInfo(a.map, a.way);
    if (!info) {
        std::fprintf(stderr, "no layout for map %d way %d\n", a.map, a.way);
        return 1;
    }
    const zrFileManager files(zrFileManager::Platform::IOS, ".", "", (Assets() / "resources").string());
    auto bytes = files.Read_Resource(info->stPathName);
    if (!bytes) {
        std::fprintf(stderr, "no strip %s\n", info->stPathName.c_str());
        return 1;
    }
    zrMapSector strip;
    strip.Set_Data(&*bytes);

    std::error_code ec;
    const fs::path docs = fs::temp_directory_path() / ("racetool-" + std::to_string(::getpid()));
    fs::create_directories(docs, ec);
    int rc = 0;
    {
        plat::EngineConfig cfg;
        cfg.clock = std::make_shared<plat::VirtualClock>();
        cfg.assetsRoot = Assets().string();
        cfg.persistentDataPath = docs.string();
        cfg.randomSeed = a.seed;
        plat::Engine e(cfg);  // the engine draws of the boid come from its seeded generator

        zrAiFlock flock(info, &strip);
        flock.Create_Boid(1);
        zrAiBoid& b = *flock.Get_Boid(0);
        zrAiBoidData& d = b.Get_BoidData();
        b.Set_AiBoid(!a.player);
        b.Set_Power(a.power);
        b.Set_Temper(a.temper);
        d.Set_CurSpeed(a.cur);
        d.Set_MinSpeed(a.min);
        d.Set_MaxSpeed(a.max);
        if (a.energy >= 0) b.Set_MaxEnergy(a.energy);
        b.Set_RunType(a.style);

        const int s0 = int(b.Get_SID());
        const float x0 = b.Get_PosX(), y0 = b.Get_PosY();
        if (strip.Get_SectorID(x0, y0) < 0) {
            std::fprintf(stderr, "gate slot 0 is off the strip\n");
            rc = 1;
        }
        std::printf(
            "step,sector,x,y,distance,speed,max_speed,energy,penalty,penalty_type,begin_speed,"
            "start_section,slow_down,speed_up,ai_hit\n");
        for (int step = 1; rc == 0 && step <= a.steps; ++step) {
            b.Change_PastPosition();
            b.Change_Velocity({0, 0});
            b.Change_Position1();
            const int s = strip.Get_SectorID(int64_t(b.Get_SID()), b.Get_PosX(), b.Get_PosY());
            if (s < 0 || strip.Get_Angle(s) > 0.05f) break;  // off the strip or into the first bend
            b.Set_SID(uint32_t(s));
            b.Set_Distance(Race_Distance(strip, s, b.Get_PosX(), b.Get_PosY(), s0, x0, y0));
            std::printf("%d,%d,%.3f,%.3f,%.3f,%.6f,%.6f,%.4f,%.4f,%d,%d,%d,%d,%d,%d\n", step, s, b.Get_PosX(),
                        b.Get_PosY(), b.Get_Distance(), d.Get_CurSpeed(), b._Cal_MaxSpeed(),
                        d.Get_CurEnergy(), b.Get_RSub(), b.Get_RSubType(), b.Get_BeginSpeed() ? 1 : 0,
                        b.Get_StSection() ? 1 : 0, b.Get_SlowDown(), b.Get_SpeedUp() ? 1 : 0,
                        b.Get_AiHit() ? 1 : 0);
        }
    }
    fs::remove_all(docs, ec);
    return rc;
}

// The options of boid-curve after MAP WAY STYLE; false for anything unknown.
bool Curve_Options(const std::vector<std::string>& a, CurveArgs& c) {
    try {
        c.map = std::stoi(a.at(1));
        c.way = std::stoi(a.at(2));
        const int style = std::stoi(a.at(3));
        if (style < 0) return false;
        c.style = uint32_t(style);
        for (size_t i = 4; i < a.size(); ++i) {
            const std::string& o = a[i];
            if (o == "--player") {
                c.player = true;
                continue;
            }
            if (i + 1 >= a.size()) return false;
            const std::string& v = a[++i];
            if (o == "--power")
                c.power = std::stof(v);
            else if (o == "--temper")
                c.temper = std::stof(v);
            else if (o == "--cur-speed")
                c.cur = std::stof(v);
            else if (o == "--min-speed")
                c.min = std::stof(v);
            else if (o == "--max-speed")
                c.max = std::stof(v);
            else if (o == "--energy")
                c.energy = std::stof(v);
            else if (o == "--seed")
                c.seed = uint32_t(std::stoul(v));
            else if (o == "--steps")
                c.steps = std::stoi(v);
            else
                return false;
        }
    } catch (...) {
        return false;
    }
    return c.steps >= 1;
}

// An engine on a virtual clock with the scene file built into it, the
// authoring kinds registered and the console on stdout; null when the file
// does not read or build (the reason on stderr).
struct SceneTool {
    std::shared_ptr<plat::VirtualClock> clock = std::make_shared<plat::VirtualClock>();
    std::unique_ptr<plat::Engine> engine;

    bool Open(const std::string& file) {
        plat::uiRegisterKinds();
        zrMain::Register();
        zrFollowPath::Register_Kind();
        zsPathDefinition::Register_Kind();
        plat::setLogSink([](plat::LogLevel level, const std::string& line) {
            std::printf("%s%s\n", level == plat::LogLevel::Error ? "error: " : "", line.c_str());
        });
        plat::EngineConfig cfg;
        cfg.clock = clock;
        cfg.assetsRoot = Assets().string();
        engine = std::make_unique<plat::Engine>(cfg);
        plat::SceneDoc doc;
        plat::SceneError err;
        std::vector<plat::Node*> built;
        if (!plat::loadSceneFile(file, doc, err) ||
            !plat::buildScene(*engine, doc, nullptr, false, built, err)) {
            std::fprintf(stderr, "%s\n", err.text().c_str());
            return false;
        }
        return true;
    }
    void Step() {
        clock->advanceMicros(engine->fixedStepMicros());
        engine->frame();
    }
    ~SceneTool() {
        engine.reset();
        plat::setLogSink(nullptr);
    }
};

int Path_Walk(const std::string& file, const std::string& path, float angle) {
    SceneTool tool;
    if (!tool.Open(file)) return 1;
    plat::Node* n = tool.engine->createNode("Walker");
    n->setActive(false);
    auto* f = n->addComponent<zrFollowPath>();
    f->Path = path;
    f->Angle = angle;
    n->setActive(true);
    tool.Step();  // starts the preview: its table, or the missing path
    const float total = f->Get_PathMove().Total();
    if (f->Get_PathMove()._List.size() < 2) return 1;
    int64_t step = 0;
    auto print = [&] {
        const plat::Vec3 p = n->position();
        std::printf("step %lld dist=%s t=%s x=%.3f y=%.3f z=%.3f yaw=%.2f\n", static_cast<long long>(++step),
                    plat::prop::fromFloat(f->Get_Dist()).c_str(),
                    plat::prop::fromFloat(f->Get_Time()).c_str(), double(p.x), double(p.y), double(p.z),
                    double(n->eulerAngles().y));
    };
    // One unit a step: the walk ends within the path's length.
    for (double k = 0; k < double(total) + 2; ++k) {
        tool.Step();
        if (f->Get_Time() == 0) break;
        print();
    }
    std::printf("end dist=%s\n", plat::prop::fromFloat(f->Get_Dist()).c_str());
    return 0;
}

int Strip(const std::string& file, const std::string& rail1, const std::string& rail2, int steps, int start) {
    SceneTool tool;
    if (!tool.Open(file)) return 1;
    plat::Node* n = tool.engine->createNode("Strip");
    auto* s = n->addComponent<zsPathDefinition>();
    s->Path1 = rail1, s->Path2 = rail2, s->Steps = steps, s->Start = start;
    if (!zrPathDefinition::Find(rail1) || !zrPathDefinition::Find(rail2)) {
        std::fprintf(stderr, "no path %s\n", zrPathDefinition::Find(rail1) ? rail2.c_str() : rail1.c_str());
        return 1;
    }
    const auto sectors = s->Build_Sectors();
    if (sectors.empty()) return 1;
    std::fputs(s->Overlay().c_str(), stdout);
    std::printf("sectors %zu\n", sectors.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 1 && a[0] == "check-track") return Check_Track();
    if (a.size() >= 4 && a[0] == "boid-curve") {
        CurveArgs c;
        if (!Curve_Options(a, c)) return Usage();
        return Boid_Curve(c);
    }
    if ((a.size() == 3 || a.size() == 5) && a[0] == "path-walk") {
        float angle = 0;
        if (a.size() == 5 && (a[3] != "--angle" || !plat::prop::toFloat(a[4], angle))) return Usage();
        return Path_Walk(a[1], a[2], angle);
    }
    if (a.size() >= 4 && a[0] == "strip") {
        int steps = 20, start = 0;
        for (size_t i = 4; i < a.size(); i += 2) {
            int v = 0;
            if (i + 1 >= a.size() || !plat::prop::toInt(a[i + 1], v)) return Usage();
            if (a[i] == "--steps" && v >= 1 && v <= zsPathDefinition::MAX_STEPS)
                steps = v;
            else if (a[i] == "--start" && v >= 0)
                start = v;
            else
                return Usage();
        }
        return Strip(a[1], a[2], a[3], steps, start);
    }
    if ((a.size() == 3 || a.size() == 5) && a[0] == "walk") {
        int map = 0, way = 0, frame = 30;
        try {
            map = std::stoi(a[1]);
            way = std::stoi(a[2]);
            if (a.size() == 5) {
                if (a[3] != "--frame") return Usage();
                frame = std::stoi(a[4]);
            }
        } catch (...) {
            return Usage();
        }
        if (frame < 1) return Usage();
        return Walk(map, way, frame);
    }
    return Usage();
}
