// Course sector strips from the command line.
//   racetool walk MAP WAY [--frame N]   runs the preview tool along the layout's
//       strip on a virtual clock and prints every fixed step
//       ("step K sector I x=.. y=.. yaw=.."), then "end sector I x=.. y=..".
//   racetool check-track                checks every layout of the catalogue
//       (assets/tables/zrPathInfo.json) against its strip in assets/resources.
// The assets folder is $ZR_ROOT/assets, else ./assets. Exit 0 when all is well,
// 1 when a check fails or the walk cannot start, 2 for a bad command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "race/zrMapSector.h"
#include "race/zrPathList.h"
#include "race/zrTrackManager.h"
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
    std::fprintf(stderr, "usage: racetool walk MAP WAY [--frame N]\n       racetool check-track\n");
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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 1 && a[0] == "check-track") return Check_Track();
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
