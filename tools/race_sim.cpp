// A client race run headless on the client's race classes.
//   race_sim run --map M --way W [--race FILE] [--boid-ab FILE] [--settings FILE]
//       --seed N [--player SLOT|none] [--inputs FILE] [--start-gap G] [--end player|all|exit]
//       --trace FILE --result FILE [--packets FILE]
//     runs the race in fixed steps of the engine's step length and writes the
//     trace (a header, one line per step: x y distance place sector finished
//     per slot, an end line), the result payload {"loc":[..],"time":[..]} and,
//     when asked, the position messages (1012) a server would have sent.
//   race_sim check TRACE RESULT
//     exit 0 when the race kept its invariants, 3 when one broke, 4 when a
//     runner never finished.
// The assets folder is $ZR_ROOT/assets, else ./assets. Exit 1 for a file that
// cannot be read or written or a race that cannot load, 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/sim/zrRaceSim.h"

namespace fs = std::filesystem;

namespace {

std::string Assets() {
    const char* root = std::getenv("ZR_ROOT");
    return (fs::path(root && *root ? root : ".") / "assets").string();
}

bool Read(const std::string& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

bool Write(const std::string& p, const std::string& s) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << s;
    return bool(f);
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: race_sim run --map M --way W [--race FILE] [--boid-ab FILE] [--settings FILE] --seed N\n"
        "           [--player SLOT|none] [--inputs FILE] [--end player|all|exit] --trace FILE --result FILE\n"
        "           [--start-gap G] [--packets FILE]\n"
        "       race_sim check TRACE RESULT\n");
    return 2;
}

int Run(const std::vector<std::string>& a) {
    zrsim::Options o;
    std::string trace, result, packets;
    bool haveMap = false, haveWay = false, haveSeed = false;
    try {
        for (size_t i = 1; i < a.size(); ++i) {
            const std::string& k = a[i];
            if (i + 1 >= a.size()) return Usage();
            const std::string& v = a[++i];
            std::string* text = nullptr;
            if (k == "--map")
                o.map = std::stoi(v), haveMap = true;
            else if (k == "--way")
                o.way = std::stoi(v), haveWay = true;
            else if (k == "--seed")
                o.seed = uint32_t(std::stoul(v)), haveSeed = true;
            else if (k == "--player")
                o.player = v == "none" ? -1 : std::stoi(v);
            else if (k == "--end") {
                if (v == "player")
                    o.end = zrsim::Options::End::Player;
                else if (v == "exit")
                    o.end = zrsim::Options::End::Exit;
                else if (v == "all")
                    o.end = zrsim::Options::End::All;
                else
                    return Usage();
            } else if (k == "--trace")
                trace = v;
            else if (k == "--result")
                result = v;
            else if (k == "--packets")
                packets = v;
            else if (k == "--start-gap")
                o.startGap = std::stod(v);
            else if (k == "--race")
                text = &o.raceText;
            else if (k == "--boid-ab")
                text = &o.boidAbText;
            else if (k == "--settings")
                text = &o.settingsText;
            else if (k == "--inputs") {
                std::string t, why;
                if (!Read(v, t)) return std::fprintf(stderr, "cannot read %s\n", v.c_str()), 1;
                auto in = zrsim::Parse_Inputs(t, &why);
                if (!in) return std::fprintf(stderr, "%s: %s\n", v.c_str(), why.c_str()), 1;
                o.inputs = std::move(*in);
            } else
                return Usage();
            if (text && !Read(v, *text)) return std::fprintf(stderr, "cannot read %s\n", v.c_str()), 1;
        }
    } catch (const std::exception&) {
        return Usage();
    }
    if (!haveMap || !haveWay || !haveSeed || trace.empty() || result.empty() || o.player < -1) return Usage();
    std::string why;
    zrsim::Race race(Assets());
    if (!race.Load(o, why)) return std::fprintf(stderr, "%s\n", why.c_str()), 1;
    std::string t, p;
    const zrsim::Result r = race.Run(&t, packets.empty() ? nullptr : &p);
    if (!Write(trace, t) || !Write(result, r.race.To_String()) || (!packets.empty() && !Write(packets, p)))
        return std::fprintf(stderr, "cannot write the trace or the result\n"), 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (!a.empty() && a[0] == "run") return Run(a);
    if (a.size() == 3 && a[0] == "check") {
        std::string t, r, why;
        if (!Read(a[1], t) || !Read(a[2], r)) return std::fprintf(stderr, "cannot read the files\n"), 1;
        const int rc = zrsim::Check(Assets(), t, r, why);
        if (rc) std::fprintf(stderr, "%s\n", why.c_str());
        return rc;
    }
    return Usage();
}
