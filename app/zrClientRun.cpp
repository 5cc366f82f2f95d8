/*
 * Takes one client session from its options to its exit code. It first settles the folders, the
 * deployment, the server and the script text, then boots the engine and plays the script line by
 * line, or just runs frames when there is none. The waits, the UI driver and the scriptless loop
 * share one step function and one test for the end, so a quit, a signal or the time limit stops
 * them alike. zrObjectManager::Tap is process-wide and its callbacks refer to locals of the run,
 * so they must be unhooked before those locals go.
 */
#include "app/zrClientRun.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/zrRaceEntry.h"
#include "app/zrTranscript.h"
#include "core/zrDeploy.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Thread.h"
#include "platform/io/Services.h"
#include "platform/ui/LookupAudit.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiKinds.h"
#include "startup/zrLoginSetup.h"

namespace fs = std::filesystem;

namespace {

// The signal that asked the run to stop (SIGINT, SIGTERM), 0 while none did.
volatile std::sig_atomic_t g_Signal = 0;
extern "C" void On_Stop_Signal(int sig) {
    // Stores the number and nothing else, as little more is allowed in a signal handler; the frame
    // loops poll it through over().
    g_Signal = sig;
}

// Catches SIGINT and SIGTERM for the run's lifetime; the old handlers come back after.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so a signal of an earlier run does not end this one
        // and a new one is not wiped.
        g_Signal = 0;
        struct sigaction sa = {};
        sa.sa_handler = On_Stop_Signal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &_Int);
        sigaction(SIGTERM, &sa, &_Term);
    }
    ~StopSignals() {
        sigaction(SIGINT, &_Int, nullptr);
        sigaction(SIGTERM, &_Term, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction _Int = {}, _Term = {};
};

int Fail(int code, const std::string& what) {
    std::fprintf(stderr, "zrclient: %s\n", what.c_str());
    return code;
}

// The misses of the lookup audit, one line each with how often, and the
// summary's count.
std::string Audit_Report(const zrTranscript& tr) {
    const auto& audit = plat::LookupAudit::Instance();
    // The ordered map merges repeated misses into one line and sorts them by kind, name and scope,
    // not by when they happened.
    std::map<std::tuple<std::string, std::string, std::string>, int> misses;
    for (const auto& r : audit.Misses()) ++misses[{r.kind, r.name, r.scope}];
    for (const auto& [k, n] : misses)
        tr.Say("audit: missed " + std::get<0>(k) + " " + std::get<1>(k) + " in " + std::get<2>(k) +
               (n > 1 ? " (" + std::to_string(n) + " times)" : ""));
    return ", lookups " + std::to_string(audit.Total()) + " (" + std::to_string(audit.missTotal()) +
           " missed)";
}

}  // namespace

int zrClient_Run(const zrClientOptions& o, const std::string& stExeDir) {
    std::string err;
    // The run says its own errors once: the log's console echo stays off
    // until the run returns.
    struct TapReset {
        // Covers the early returns below. It runs after tr is destroyed, so once Tap.Line refers
        // to tr the later exits clear Tap themselves.
        ~TapReset() { zrObjectManager::Tap = {}; }
    } tapReset;
    zrObjectManager::Tap.bMuteConsole = true;
    const std::string assets = zrClient_Find_Assets(zrClient_Assets_Candidates(o.stAssets, stExeDir), err);
    if (assets.empty()) return Fail(ZR_EXIT_USAGE, err);
    // Every reader of the game's tables and the default deployment looks under $ZR_ROOT/assets.
    setenv("ZR_ROOT", fs::path(assets).parent_path().c_str(), 1);

    const std::string documents = !o.stDocuments.empty()
                                      ? o.stDocuments
                                      : (fs::path(stExeDir.empty() ? "." : stExeDir) / "play-data").string();
    if (!o.stDeploy.empty() && !zrDeploy::Load(o.stDeploy, &err)) return Fail(ZR_EXIT_USAGE, err);
    if (!zrDeploy::Get()) zrDeploy::Load_Default(&err);
    std::string host = zrDeploy::Get() ? zrDeploy::Get()->ZR_DEBUG_HOST : "127.0.0.1";
    int port = zrDeploy::Get() ? zrDeploy::Get()->ZR_DEBUG_PORT : 0;
    if (!o.stServer.empty() && !zrClient_Split_Server(o.stServer, host, port))
        return Fail(ZR_EXIT_USAGE, "--server " + o.stServer + ": not HOST:PORT");

    std::string script;
    if (!o.stScript.empty()) {
        std::ifstream in(o.stScript);
        if (!in) return Fail(ZR_EXIT_USAGE, "cannot read script " + o.stScript);
        std::stringstream ss;
        ss << in.rdbuf();
        script = ss.str();
    }
    std::error_code ec;
    fs::create_directories(fs::path(documents) / "files", ec);
    if (ec) return Fail(ZR_EXIT_USAGE, "cannot make the documents folder " + documents + ": " + ec.message());

    setenv("ZR_PERSISTENT_PATH", (fs::path(documents) / "files").c_str(), 0);
    plat::setCurrentThreadName("Main");
    // A long run would keep every widget lookup; only --audit records them.
    plat::LookupAudit::Instance().Clear();
    plat::LookupAudit::Instance().setEnabled(o.bAudit);
    zrMain::Register();
    plat::uiRegisterKinds();  // with the media kinds the course scenes hold
    zrTranscript tr(o.bQuiet);
    // The transcript shows the lines the client would echo on its console.
    zrObjectManager::Tap.Line = [&tr](const char* type, const std::string& s) { tr.Log(type, s); };
    const StopSignals signals;
    int rc = ZR_EXIT_OK;
    std::string summary;
    {
        // The engine lives in this block so that on the normal path it is gone before Release_All
        // and the summary line; rc and summary are declared outside to outlast it.
        plat::EngineConfig cfg;
        cfg.assetsRoot = assets;
        cfg.persistentDataPath = documents;
        // With --local-time 09:00 at 06:00 UTC the offset is 32400 - 21600 = 10800 seconds.
        if (o.iLocalTime >= 0)
            cfg.device.utcOffsetSeconds =
                zrClient_Utc_Offset(o.iLocalTime, std::chrono::duration_cast<std::chrono::seconds>(
                                                      std::chrono::system_clock::now().time_since_epoch())
                                                      .count());
        plat::Engine engine(cfg);
        auto not_started = [](const std::string& why) {
            zrMain::Release_All();
            zrObjectManager::Tap = {};
            return Fail(ZR_EXIT_START, why);
        };
        if (!engine.bootScene("Start", &err)) return not_started("cannot boot the first scene: " + err);
        zrObjectManager* om = zrMain::Get_ObjMgr();
        if (!zrMain::Get_Instance() || !om) return not_started("the first scene has no entry component");
        // The platform services (store, ads, social) answer on the engine's frames; the
        // store keeps unfinished purchases in the documents folder across runs.
        plat::Services::get().queue.attach(engine);
        plat::Services::get().store.keepIn(documents);
        // The run's own profile logs in; the address holds until the server list names one.
        zrLoginSetup::Install(*om, nullptr, host, port);
        if (auto* sm = om->Get_SocketManager())
            sm->OnMessage = [&tr](bool bSent, const zrTCPHead& h) { tr.Message(bSent, h.usType); };
        tr.Say("client: assets " + assets + ", server " + host + ":" + std::to_string(port) + ", documents " +
               documents);

        // The clock for --seconds starts here, so the boot is not counted. It is a steady clock,
        // which a change of the system time does not move.
        const auto start = std::chrono::steady_clock::now();
        const auto frameLen = std::chrono::microseconds(1000000 / 30);
        bool bQuit = false;
        auto step = [&] {
            // The deadline counts from the start of this frame: 1000000 / 30 gives 33333
            // microseconds, so a frame that took 10 ms sleeps about 23 ms. A slower frame does not
            // sleep, and the lost time is not made up later.
            const auto t = std::chrono::steady_clock::now();
            engine.frame();
            tr.Frame(*om);
            if (engine.app().quitRequested) bQuit = true;
            std::this_thread::sleep_until(t + frameLen);
        };
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        auto over = [&] { return bQuit || g_Signal != 0 || elapsed() > o.fSeconds; };
        // Why the run is over: quit, a signal or its seconds.
        auto over_why = [&]() -> std::string {
            // Meant to be asked once over() is true: the last answer is what is left when neither
            // a quit nor a signal happened. A quit is named before a signal when both did.
            if (bQuit) return "the client quit";
            if (g_Signal != 0)
                return std::string("stopped by ") + (g_Signal == SIGINT ? "SIGINT" : "SIGTERM");
            return "the run ended after its seconds";
        };
        step();
        if (o.bLogin) zrMain::Get_Instance()->Login();

        plat::UiDriver driver(engine);
        // The driver gets the same step as the loops here, so frames it runs while waiting reach
        // the transcript too, and over lets it give up when the run ends.
        driver.StepFrame = step;
        driver.Stopped = over;
        // A waiting click waits for the game's click window; one it drops anyway is
        // said, and the driver makes it again.
        driver.ClickShut = [](const std::string& name) {
            const zrMain* m = zrMain::Get_Instance();
            return m ? int(m->Get_ClickShutMs(name)) : 0;
        };
        zrObjectManager::Tap.ClickDropped = [&driver, &tr](const std::string& name, int iOpensInMs) {
            tr.Say("dropped click " + name + ": the click window opens in " + std::to_string(iOpensInMs) +
                   " ms");
            driver.ClickDropped(iOpensInMs);
        };
        std::istringstream lines(script);
        std::string line, status = script.empty() ? "no script" : "script complete";
        int iLine = 0;
        bool bEnd = true;  // every line ran
        while (std::getline(lines, line)) {
            ++iLine;
            std::istringstream words(line);
            std::string cmd, name;
            words >> cmd;
            if (cmd.empty() || cmd[0] == '#') continue;
            const std::string at = "script line " + std::to_string(iLine) + " (" + line + ")";
            // A line left over when the run has ended counts as a failure, so a client that quits
            // by itself in mid-script gives ZR_EXIT_SCRIPT.
            if (over()) {
                status = at + " not reached: " + over_why();
                bEnd = false;
                break;
            }
            tr.Say("> " + line);
            if (cmd == "quit") {
                // bEnd stays true, so quit makes the script complete, and the lines after it are
                // not run.
                bQuit = true;
                break;
            }
            std::string why;
            if (cmd == "waitfor" || cmd == "waitgone") {
                // waitfor NAME [MS]: until it shows; waitgone NAME [MS]: until it does not.
                const bool bShow = cmd == "waitfor";
                // Without MS the second read fails at the end of the line and leaves the 10000 in
                // place.
                int ms = 10000;
                words >> name >> ms;
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
                auto done = [&] { return driver.Shown(name) == bShow; };
                while (!over() && !done() && std::chrono::steady_clock::now() < end) step();
                // The state is asked once more after the loop, so a widget that changes in the
                // last frame still counts, whichever limit ended the wait.
                if (!done())
                    why = name + (bShow ? " did not show " : " still shows ") +
                          (over() ? "before the end: " + over_why()
                                  : (bShow ? "within " : "after ") + std::to_string(ms) + " ms");
            } else if (cmd == "waitsaid") {
                // waitsaid MS TEXT: until a transcript line beginning with TEXT is said anew.
                int ms = 0;
                std::string text;
                words >> ms;
                std::getline(words, text);
                // getline takes the rest of the line with its separating space, and one space is
                // cut: "waitsaid 5000 client: assets" looks for "client: assets".
                if (!text.empty() && text[0] == ' ') text.erase(0, 1);
                if (text.empty() || ms <= 0) {
                    why = "expected: waitsaid MS TEXT";
                } else {
                    // Lines said earlier do not satisfy the wait: with 2 such lines counted here,
                    // it ends at the third.
                    const size_t before = tr.Said(text);
                    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
                    auto said = [&] { return tr.Said(text) > before; };
                    while (!over() && !said() && std::chrono::steady_clock::now() < end) step();
                    if (!said())
                        why = "no line \"" + text + "\" " +
                              (over() ? "before the end: " + over_why()
                                      : "within " + std::to_string(ms) + " ms");
                }
            } else if (cmd == "race") {
                // race FILE [view] [ahead S]
                std::string file, word;
                words >> file;
                bool bView = false;
                int32_t iAhead = -1;
                while (why.empty() && words >> word) {
                    if (word == "view") {
                        bView = true;
                    } else if (word == "ahead") {
                        int64_t s = -1;
                        if (!(words >> s) || s < 0 || s > 3600)
                            why = "race: ahead needs seconds 0..3600";
                        else
                            iAhead = int32_t(s);
                    } else {
                        why = "race: unknown word " + word;
                    }
                }
                std::ifstream in(file, std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
                // The iterators read the stream's buffer directly and leave the stream's state
                // alone, so !in here still tells whether the file opened.
                if (why.empty() && (file.empty() || !in))
                    why = "race: cannot read " + (file.empty() ? std::string("(no file)") : file);
                if (why.empty()) zrEnter_Race(*om, text, bView, why, iAhead);
            } else if (cmd == "leave") {
                zrLeave_Race(*om, why);
            } else if (auto r = driver.Run(line); !r) {
                // A click's wait ends with the run too.
                why = over() ? r.why + "; cut short: " + over_why() : r.why;
            } else if (cmd == "screen") {
                tr.Say(driver.Screen());
            } else if ((cmd == "wait" || cmd == "hold") && over()) {
                // The driver reported no failure, but a wait or hold that met the end of the run
                // may not have lasted its time, so the line fails.
                why = "cut short: " + over_why();
            }
            if (!why.empty()) {
                tr.Say("script: " + why);
                status = at + " failed: " + why;
                bEnd = false;
                break;
            }
        }
        if (!bEnd) rc = ZR_EXIT_SCRIPT;
        // An empty script file runs like no script, until over(); a file of comments is not empty
        // and ends at once.
        if (script.empty())
            while (!over()) step();
        if (g_Signal != 0) {
            // Replaces the script's code: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
            // If a script line was cut short, the status naming that line stays.
            rc = ZR_EXIT_SIGNAL + g_Signal;
            if (bEnd) status = over_why();
        }
        if (bQuit && !engine.app().quitRequested) om->Exit();
        // The message hook, the click hook and the service queue are tied to tr, driver and
        // engine, so they are let go while those still exist.
        if (auto* sm = om->Get_SocketManager()) sm->OnMessage = nullptr;
        zrObjectManager::Tap.ClickDropped = nullptr;
        plat::Services::get().queue.detach();
        const std::string audit = o.bAudit ? Audit_Report(tr) : "";
        summary = tr.Summary(engine.frameCount(), elapsed(), status) + audit;
    }
    zrMain::Release_All();
    // Cleared after Release_All, so a line logged during the release still reaches the transcript,
    // and before tr is destroyed.
    zrObjectManager::Tap = {};
    tr.Say_Summary(summary);
    return rc;
}
