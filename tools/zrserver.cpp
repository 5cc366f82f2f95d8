// The local game server as a program: TCP game server, HTTP stub and two UDP relay nodes
// on loopback, until SIGINT or SIGTERM.
//
//   zrserver [--host H] [--tcp-port N] [--http-port N] [--udp-port N] [--udp-port2 N]
//            [--content DIR | --make-content DIR [--textures DIR]]
//            [--deploy-out FILE [--deploy-base FILE]] [--world FILE] [--script FILE]
//            [--settings JSON] [--reply-lost TYPE] [--race N [--race-packets FILE [--race-result FILE]]
//            [--race-course MAP WAY] [--race-speeds V,V,..] [--race-runners N]
//            [--race-start-delay MS] [--race-rider N SLOT]] [--print-ports] [--quiet]
//
// --race N runs the race timeline of race number N (RaceTimeline.h) from the first node
// login 1051 for it; --race again adds another race, its own timeline started by its own
// login, so one run can play several races. The --race-* options apply to every race:
// simple runners (along a straight line, or the strip of --race-course's layout, at
// --race-speeds metres per fixed step by slot, --race-runners of them; 902 --race-start-delay after 901), or
// the 1012 packets of a race_sim
// --packets file with the places of its --result file. --race-rider N SLOT gives race N
// a player at SLOT: its runner's messages come along (RaceTimeline::riderMessages).
// --settings replaces the world's settings, sent as message 50 first in the login reply.
// --reply-lost TYPE loses the reply of the first TYPE request with the line
// (GameServer::Fault::ReplyLostOnce): the client's reconnect and relogin run.
// --world serves the stable world of a JSON file (StableWorld.h): login, player record and
// horse lists. --script takes a JSON file of scripted TCP replies and HTTP routes
// (ServerScript.h); its rule for a message type wins over the world's.
// --make-content writes the content for the ports in use into DIR and serves it, with a
// default world in DIR/world.json;
// --deploy-out writes a deployment override pointing a client at this server
// (LocalContent.h). Ports default to ephemeral ones; --print-ports writes them as one
// JSON line on stdout ({"http":..,"tcp":..,"udp1":..,"udp2":..}) once everything
// listens and the files asked for are written.
#include <signal.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "tools/content/ContentGen.h"
#include "tools/server/LocalContent.h"
#include "tools/server/LocalServer.h"
#include "tools/server/RaceTimeline.h"
#include "tools/server/ServerRacePart.h"
#include "tools/server/ServerScript.h"
#include "tools/server/StableWorld.h"

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: zrserver [--host H] [--tcp-port N] [--http-port N] [--udp-port N] [--udp-port2 N]\n"
        "                [--content DIR | --make-content DIR [--textures DIR]]\n"
        "                [--deploy-out FILE [--deploy-base FILE]] [--world FILE] [--script FILE]\n"
        "                [--settings JSON] [--reply-lost TYPE] [--race N [--race-packets FILE [--race-result "
        "FILE]]\n"
        "                [--race-course MAP WAY] [--race-speeds V,V,..] [--race-runners N]\n"
        "                [--race-start-delay MS] [--race-rider N SLOT]] [--print-ports] [--quiet]\n"
        "  --content DIR       serve the files of DIR over HTTP\n"
        "  --make-content DIR  write the content for the ports in use into DIR and serve it,\n"
        "                      with a default stable world in DIR/world.json\n"
        "  --textures DIR      layer pictures of that content (default assets/textures)\n"
        "  --deploy-out FILE   write a deployment override naming this server's ports (zrclient --deploy)\n"
        "  --deploy-base FILE  default deployment it is made from (default assets/config/deploy.json)\n"
        "  --world FILE|NAME   serve the stable world of FILE (login, player record, horse lists)\n"
        "                      or of a seed world NAME:\n");
    for (const auto& seed : zrtools::StableWorld::seeds())
        std::fprintf(stderr, "                        %-14s %s\n", seed.name, seed.about);
    std::fprintf(
        stderr,
        "  --script FILE       scripted TCP replies and HTTP routes (JSON); wins over the world\n"
        "  --settings JSON     the world's settings, sent as 50 in the login reply ({\"node_enable\":1})\n"
        "  --reply-lost TYPE   the first request of TYPE is handled and the line drops before its\n"
        "                      reply, so the client reconnects and logs in again (repeatable)\n"
        "  --race N            run race N's timeline from its first node login (repeatable)\n"
        "  --race-packets FILE its position packets (race_sim --packets); default simple runners\n"
        "  --race-result FILE  the places of those packets (race_sim --result)\n"
        "  --race-course M W   simple runners follow the strip of layout M W (assets beside --textures)\n"
        "  --race-speeds LIST  simple runners' metres per fixed step by slot (default 0.5 - 0.01 slot)\n"
        "  --race-runners N    simple runners of a race, 1 to 12 (default 12: the race's places)\n"
        "  --race-start-delay MS  from a race's ready (901) to its start (902) (default 3000)\n"
        "  --race-rider N SLOT race N's player rides SLOT: its abilities, gauges, whips and pushes\n"
        "  --print-ports       print the ports as one JSON line once everything is ready\n"
        "  --quiet             no request log on stderr\n"
        "Ports default to ephemeral ones.\n");
}

bool parsePort(const char* text, uint16_t& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    out = static_cast<uint16_t>(v);
    return true;
}

// A positive int.
bool parseInt(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && end != text && !*end && out > 0 && out <= INT32_MAX;
}

// Comma-separated finite non-negative floats.
bool parseSpeeds(const char* text, std::vector<float>& out) {
    out.clear();
    for (const char* p = text;; ++p) {
        char* end = nullptr;
        const float f = std::strtof(p, &end);
        if (end == p || !std::isfinite(f) || f < 0) return false;
        out.push_back(f);
        if (*end == 0) return true;
        if (*end != ',') return false;
        p = end;
    }
}

}  // namespace

int main(int argc, char** argv) {
    zrtools::LocalServerOptions o;
    bool printPorts = false;
    bool quiet = false;
    std::string scriptFile;
    std::string worldFile;
    std::string racePackets, raceResult, settings;
    long raceMap = 0, raceWay = 0, raceRunners = 12, raceStartDelay = 3000;
    std::vector<long> raceNos, lostTypes;
    std::map<long, long> raceRiders;
    std::vector<float> raceSpeeds;
    zrtools::LocalContentOptions content;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        bool ok = true;
        if (a == "--print-ports") {
            printPorts = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--host" && (v = value())) {
            o.host = v;
        } else if (a == "--world" && (v = value())) {
            worldFile = v;
        } else if (a == "--script" && (v = value())) {
            scriptFile = v;
        } else if (a == "--content" && (v = value())) {
            o.contentFolder = v;
        } else if (a == "--make-content" && (v = value())) {
            content.contentOut = v;
        } else if (a == "--textures" && (v = value())) {
            content.textures = v;
        } else if (a == "--deploy-out" && (v = value())) {
            content.deployOut = v;
        } else if (a == "--deploy-base" && (v = value())) {
            content.deployBase = v;
        } else if (a == "--race" && (v = value())) {
            long n = 0;
            ok = parseInt(v, n) && n > 0;
            raceNos.push_back(n);
        } else if (a == "--reply-lost" && (v = value())) {
            long t = 0;
            ok = parseInt(v, t) && t <= 65535;
            lostTypes.push_back(t);
        } else if (a == "--race-rider" && (v = value())) {
            const char* w = value();
            long n = 0, slot = 0;
            ok = w && parseInt(v, n) && parseInt(w, slot) && slot >= 0 && slot < 12;
            raceRiders[n] = slot;
        } else if (a == "--race-packets" && (v = value())) {
            racePackets = v;
        } else if (a == "--race-result" && (v = value())) {
            raceResult = v;
        } else if (a == "--race-course" && (v = value())) {
            const char* w = value();
            ok = w && parseInt(v, raceMap) && parseInt(w, raceWay);
        } else if (a == "--race-runners" && (v = value())) {
            ok = parseInt(v, raceRunners) && raceRunners >= 1 && raceRunners <= 12;
        } else if (a == "--race-start-delay" && (v = value())) {
            ok = parseInt(v, raceStartDelay) && raceStartDelay >= 0 && raceStartDelay <= 600000;
        } else if (a == "--race-speeds" && (v = value())) {
            ok = parseSpeeds(v, raceSpeeds);
        } else if (a == "--settings" && (v = value())) {
            settings = v;
        } else if (a == "--tcp-port" && (v = value())) {
            ok = parsePort(v, o.tcpPort);
        } else if (a == "--http-port" && (v = value())) {
            ok = parsePort(v, o.httpPort);
        } else if (a == "--udp-port" && (v = value())) {
            ok = parsePort(v, o.udpPort1);
        } else if (a == "--udp-port2" && (v = value())) {
            ok = parsePort(v, o.udpPort2);
        } else {
            ok = false;
        }
        if (!ok) {
            usage();
            return 2;
        }
    }

    // Signals are taken by sigwait below, never by the server threads.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    static std::mutex outMu;
    if (!quiet)
        o.logger = [](const std::string& line) {
            std::lock_guard lk(outMu);
            std::fprintf(stderr, "%s\n", line.c_str());
        };
    zrtools::StableWorld world;  // outlives the server that calls it
    zrtools::LocalServer server;
    std::vector<std::unique_ptr<zrtools::RaceTimeline>> races;
    std::string error;
    if (!server.start(o, &error)) {
        std::fprintf(stderr, "zrserver: cannot listen on %s\n", error.c_str());
        return 1;
    }
    if (!content.contentOut.empty()) {
        const std::string text = zrtools::StableWorld::defaultWorld();
        if (!plat::Files::writeAtomic(content.contentOut / "world.json",
                                      {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &error)) {
            std::fprintf(stderr, "zrserver: cannot write world.json: %s\n", error.c_str());
            return 1;
        }
    }
    if (!worldFile.empty()) {
        std::optional<std::string> text;
        const auto& seeds = zrtools::StableWorld::seeds();
        const auto seed =
            std::find_if(seeds.begin(), seeds.end(), [&](const auto& w) { return worldFile == w.name; });
        if (seed != seeds.end()) {
            text = seed->make();
        } else if (auto bytes = plat::Files::readAll(worldFile, &error)) {
            text.emplace(bytes->begin(), bytes->end());
        }
        if (!text || !world.load(*text, &error)) {
            std::fprintf(stderr, "zrserver: world %s: %s\n", worldFile.c_str(), error.c_str());
            return 1;
        }
        if (!settings.empty() && !world.setSettings(settings, &error)) {
            std::fprintf(stderr, "zrserver: --settings: %s\n", error.c_str());
            return 1;
        }
        world.attach(server.tcp);
        world.attachWeb(server.http);
    } else if (!settings.empty()) {
        std::fprintf(stderr, "zrserver: --settings needs --world\n");
        return 2;
    }
    if (!scriptFile.empty()) {
        auto text = plat::Files::readAll(scriptFile, &error);
        if (!text || !zrtools::applyScript(server, std::string(text->begin(), text->end()), &error)) {
            std::fprintf(stderr, "zrserver: script %s: %s\n", scriptFile.c_str(), error.c_str());
            return 1;
        }
    }
    for (long t : lostTypes) server.tcp.setFault(uint16_t(t), zrtools::GameServer::Fault::ReplyLostOnce);
    if (!zrtools::applyLocalContent(server, content, &error)) {
        std::fprintf(stderr, "zrserver: %s\n", error.c_str());
        return 1;
    }
    if (!raceNos.empty()) {
        zrtools::RaceTimelineOptions ro;
        for (const auto& [file, out] : {std::pair{racePackets, 0}, std::pair{raceResult, 1}}) {
            if (file.empty()) continue;
            auto text = plat::Files::readAll(file, &error);
            if (!text) {
                std::fprintf(stderr, "zrserver: race file %s: %s\n", file.c_str(), error.c_str());
                return 1;
            }
            const std::string bytes(text->begin(), text->end());
            if (out == 0)
                ro.packets = zrtools::decodeAll(bytes, &error);
            else
                ro.resultText = bytes;
        }
        if (raceMap > 0 && !zrtools::RaceTimeline::followLayout(ro, content.textures.parent_path(),
                                                                int32_t(raceMap), int32_t(raceWay), &error)) {
            std::fprintf(stderr, "zrserver: --race-course: %s\n", error.c_str());
            return 1;
        }
        ro.speeds = raceSpeeds;
        ro.runners = int(raceRunners);
        ro.startDelayMs = int(raceStartDelay);
        const auto raceFile = zrcontent::Race_File(true);
        for (const auto& host : raceFile["data"]["r_host"]) ro.charIds.push_back(host.value("char_id", 0));
        for (long n : raceNos) {
            ro.raceNo = int32_t(n);
            const auto rider = raceRiders.find(n);
            ro.riderSlot = rider == raceRiders.end() ? -1 : int(rider->second);
            races.push_back(std::make_unique<zrtools::RaceTimeline>(server));
            races.back()->setOptions(ro);
            races.back()->attach();
            // The world answers the result of a race the server plays from its places, with
            // the runners of the generated server race file (every --race's layout).
            world.serverRace().play(ro.raceNo, zrcontent::Race_File(true)["data"],
                                    [t = races.back().get()] { return t->places(); });
        }
    }
    if (printPorts) {
        std::lock_guard lk(outMu);
        std::printf("%s\n", server.portsJson().c_str());
        std::fflush(stdout);
    }
    int sig = 0;
    sigwait(&set, &sig);
    // The timelines' threads send through the server's sockets: join them before it closes them.
    for (auto& r : races) r->stop();
    server.stop();
    return 0;
}
