// Frames per real second while a flood of unknown messages is dispatched.
// BM_UnknownFlood: the local game server sends 50,000 text messages of three
// types no manager takes, all at once; the read thread takes them off the
// line and each frame dispatches what arrived, the error reports going to a
// loopback log service. Frames are paced at 30 per second as the game runs
// them (a frame that took longer starts the next at once). One run, on the
// real clock, until every message was dispatched or kCapSec passed.
// Counters: fps (frames per real second), max_frame_ms (the longest frame),
// slow_frames (frames longer than 1/30 s), dispatched, seconds, reports
// (requests the log service got) and log_lines (ERROR lines written).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Thread.h"
#include "platform/io/Http.h"
#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMessages = 50000;
constexpr double kCapSec = 60;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 30);

std::string flood() {
    std::string out;
    for (int i = 0; i < kMessages; ++i) {
        const std::string text = "{\"n\":" + std::to_string(i) + "}";
        auto h = zrTCPHead(uint16_t(60001 + i % 3), i, 0, 0, uint16_t(text.size())).Get_Byte();
        out.append(reinterpret_cast<const char*>(h.data()), h.size());
        out += text;
    }
    return out;
}

void BM_UnknownFlood(benchmark::State& state) {
    for (auto _ : state) {
        zrtools::GameServer srv;
        zrtools::HttpStub web;
        if (!srv.start() || !web.start()) {
            state.SkipWithError("no loopback server");
            return;
        }
        web.route("/log/error", {.body = "ok"});
        plat::EngineConfig cfg;
        cfg.clock = std::make_shared<plat::RealClock>();
        plat::Engine engine(cfg);
        plat::HttpClient http;
        http.attach(engine);
        zrObjectManager::Set_ThreadName("Main");
        std::atomic<long> lines{0};
        zrObjectManager::Tap.Line = [&](const char* type, const std::string&) {
            if (type[0] == 'E') ++lines;
        };
        {
            zrObjectManager om;
            const std::string log =
                (std::filesystem::temp_directory_path() / "zrLog_bench_flood.txt").string();
            om.Set_LogPath(log);
            om.Set_Http(&http);
            om.Set_LogUrl(web.url("/log/"));
            zrSocketManager* sm = om.Get_SocketManager();
            long dispatched = 0;
            sm->OnMessage = [&](bool bSent, const zrTCPHead&) { dispatched += !bSent; };
            sm->Set_Host("127.0.0.1", srv.port());
            if (!sm->Connect() || !srv.waitForConnections(1)) {
                state.SkipWithError("no connection");
                return;
            }
            plat::Thread reader("Read", [&](const plat::StopToken& s) { om.Thread_Read(s); });
            reader.start();
            const std::string bytes = flood();
            std::thread sender([&] { srv.sendRaw(bytes); });

            long frames = 0, slow = 0;
            double maxFrameMs = 0;
            const auto t0 = Clock::now();
            while (dispatched < kMessages &&
                   std::chrono::duration<double>(Clock::now() - t0).count() < kCapSec) {
                const auto f0 = Clock::now();
                engine.frame();
                om.Update();
                om.Link.Receive();
                om.Fixed_Update();
                ++frames;
                const auto took = Clock::now() - f0;
                maxFrameMs = std::max(maxFrameMs, std::chrono::duration<double, std::milli>(took).count());
                if (took > kFrame)
                    ++slow;
                else
                    std::this_thread::sleep_until(f0 + kFrame);
            }
            const double sec = std::chrono::duration<double>(Clock::now() - t0).count();
            state.counters["fps"] = double(frames) / sec;
            state.counters["max_frame_ms"] = maxFrameMs;
            state.counters["slow_frames"] = double(slow);
            state.counters["dispatched"] = double(dispatched);
            state.counters["seconds"] = sec;
            state.counters["reports"] = double(web.requestCount());
            state.counters["log_lines"] = double(lines.load());
            sm->Abort();
            srv.stop();
            sender.join();
            reader.stopAndJoin();
            http.cancelAll();
            std::filesystem::remove(log);
        }
        zrObjectManager::Tap = {};
    }
}
BENCHMARK(BM_UnknownFlood)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
