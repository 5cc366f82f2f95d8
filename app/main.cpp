// The client executable: the engine headless on the real clock at 30 frames
// per second, the game-server connection on the deployment's host, and an
// optional script of UI-driver lines. Prints a transcript (screens opened,
// message boxes with their texts, connection events) and writes zrLog.txt in
// the documents folder.
//
//   zrclient [--documents DIR] [--deploy FILE] [--script FILE]
//            [--server HOST:PORT] [--login] [--seconds N]
//
// Script lines: those of the UI driver (click NAME, type NAME TEXT, wait MS,
// screen, ...) plus "waitfor NAME [MS]" (frames until the node shows, 10 s by
// default) and "quit". Without --login the run is a player's: the start
// screens, the checks, terms and patching, then the login; --login starts at
// the login hand-over (connect and log in at once). --server names the game
// server until the server list names one. The run ends at "quit", when the
// app quits, or after --seconds (default 30).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/zrDeploy.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Thread.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiKinds.h"
#include "startup/zrFormPatch.h"
#include "startup/zrLoginSetup.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

void Usage() {
    std::fprintf(
        stderr,
        "usage: zrclient [--documents DIR] [--deploy FILE] [--script FILE] [--server HOST:PORT] [--login] "
        "[--seconds N]\n");
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Watches what the player would notice and writes it to the transcript.
class Transcript {
public:
    void Frame(zrObjectManager& om) {
        if (om.Get_Mode() != _iMode) {
            _iMode = om.Get_Mode();
            Say("mode " + std::to_string(_iMode));
        }
        // Start screens (modes 0 and 1): the start manager's forms and the patch form.
        std::vector<zrIFormBase*> start;
        if (auto* sm = om.Get_StartManager())
            for (int32_t id : {0, 20500, 20400, 21300, 20600, 20900})
                if (auto* f = sm->Get_Form(id)) start.push_back(f);
        if (auto* pm = om.Get_PatchManager(); pm && pm->Get_Form()) start.push_back(pm->Get_Form());
        Watch(start, _StartShown);
        if (auto* gui = om.Get_GUIManager()) Watch(gui->Get_FormList(), _Shown);
        if (auto* msg = om.Get_MessageManager()) {
            const bool box = msg->Is_Message1() || msg->Is_Message2();
            if (box && (!_bBox || msg->Get_Text() != _stBox)) Say("message box: " + msg->Get_Text());
            const bool wait = msg->Is_Wait();
            if (wait && !_bWait) Say("wait box: " + msg->Get_WaitText());
            _bBox = box, _bWait = wait, _stBox = box ? msg->Get_Text() : std::string();
        }
    }
    // Says which of the forms opened or closed since the last frame.
    static void Watch(const std::vector<zrIFormBase*>& forms, std::vector<bool>& shown) {
        shown.resize(forms.size(), false);
        for (size_t i = 0; i < forms.size(); ++i) {
            const bool on = forms[i]->Get_FormPanel() && forms[i]->Get_Active();
            if (on != shown[i]) Say(std::string(on ? "screen opened " : "screen closed ") + Name(forms[i]));
            shown[i] = on;
        }
    }
    static std::string Name(const zrIFormBase* f) {
        char b[16];
        std::snprintf(b, sizeof b, "IT_%05d", f->Get_FormID());
        return b;
    }

private:
    int _iMode = -1;
    std::vector<bool> _Shown;
    std::vector<bool> _StartShown;
    bool _bBox = false, _bWait = false;
    std::string _stBox;
};

bool Is_Connection_Line(const std::string& s) {
    for (const char* k :
         {"Connect", "Close socket", "Socket error", "Receive error", "Flush error", "ReLogin"})
        if (s.find(k) != std::string::npos) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string documents = "build/play-data", deploy, scriptFile, server;
    bool bLogin = false;
    double seconds = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--login")
            bLogin = true;
        else if (a == "--documents" && (v = value()))
            documents = v;
        else if (a == "--deploy" && (v = value()))
            deploy = v;
        else if (a == "--script" && (v = value()))
            scriptFile = v;
        else if (a == "--server" && (v = value()))
            server = v;
        else if (a == "--seconds" && (v = value()))
            seconds = std::atof(v);
        else {
            Usage();
            return 2;
        }
    }

    std::string err;
    if (!deploy.empty() && !zrDeploy::Load(deploy, &err)) {
        std::fprintf(stderr, "zrclient: deployment file %s: %s\n", deploy.c_str(), err.c_str());
        return 2;
    }
    if (!zrDeploy::Get()) zrDeploy::Load_Default(&err);
    std::string host = zrDeploy::Get() ? zrDeploy::Get()->ZR_DEBUG_HOST : "127.0.0.1";
    int port = zrDeploy::Get() ? zrDeploy::Get()->ZR_DEBUG_PORT : 0;
    if (!server.empty()) {
        const auto colon = server.rfind(':');
        if (colon == std::string::npos) {
            Usage();
            return 2;
        }
        host = server.substr(0, colon);
        port = std::atoi(server.c_str() + colon + 1);
    }
    std::string script;
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        if (!in) {
            std::fprintf(stderr, "zrclient: cannot read script %s\n", scriptFile.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        script = ss.str();
    }

    std::error_code ec;
    std::filesystem::create_directories(documents + "/files", ec);
    if (ec) {
        std::fprintf(stderr, "zrclient: cannot make the documents folder %s: %s\n", documents.c_str(),
                     ec.message().c_str());
        return 2;
    }
    setenv("ZR_PERSISTENT_PATH", (documents + "/files").c_str(), 0);
    plat::setCurrentThreadName("Main");
    zrMain::Register();
    plat::Ui_RegisterKinds();
    zrObjectManager::LogHook = [](const char* type, const std::string& s) {
        if (Is_Connection_Line(s))
            Say(std::string("connection: ") + s);
        else if (std::strcmp(type, "ERROR") == 0)
            Say("error: " + s);
    };
    int rc = 0;
    {
        plat::EngineConfig cfg;
        cfg.assetsRoot = "assets";
        cfg.persistentDataPath = documents;
        plat::Engine engine(cfg);
        if (!engine.bootScene("Start", &err)) {
            std::fprintf(stderr, "zrclient: cannot boot the first scene: %s\n", err.c_str());
            return 1;
        }
        zrObjectManager* om = zrMain::Get_ObjMgr();
        if (!zrMain::Get_Instance() || !om) {
            std::fprintf(stderr, "zrclient: the first scene has no entry component\n");
            return 1;
        }
        // The run's own profile logs in; the address holds until the server list names one.
        zrLoginSetup::Install(*om, nullptr, host, port);
        Say("client: server " + host + ":" + std::to_string(port) + ", documents " + documents);

        Transcript tr;
        const auto start = std::chrono::steady_clock::now();
        const auto frameLen = std::chrono::microseconds(1000000 / 30);
        bool bQuit = false;
        auto step = [&] {
            const auto t = std::chrono::steady_clock::now();
            engine.frame();
            tr.Frame(*om);
            if (engine.app().quitRequested) bQuit = true;
            std::this_thread::sleep_until(t + frameLen);
        };
        auto over = [&] {
            return bQuit ||
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds;
        };
        step();
        if (bLogin) zrMain::Get_Instance()->Login();

        plat::UiDriver driver(engine);
        driver.StepFrame = step;
        std::istringstream lines(script);
        std::string line;
        while (!over() && std::getline(lines, line)) {
            std::istringstream words(line);
            std::string cmd, name;
            words >> cmd;
            if (cmd.empty() || cmd[0] == '#') continue;
            Say("> " + line);
            if (cmd == "quit") {
                bQuit = true;
                break;
            }
            if (cmd == "waitfor") {
                int ms = 10000;
                words >> name >> ms;
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
                while (!over() && !driver.Shown(name) && std::chrono::steady_clock::now() < end) step();
                if (!driver.Shown(name)) {
                    Say("script: " + name + " did not show");
                    rc = 1;
                    break;
                }
                continue;
            }
            auto r = driver.Run(line);
            if (!r) {
                Say("script: " + r.stWhy);
                rc = 1;
                break;
            }
            if (cmd == "screen") Say(driver.Screen());
        }
        if (script.empty())
            while (!over()) step();
        if (bQuit && !engine.app().quitRequested) om->Exit();
        Say("client: ran " + std::to_string(engine.frameCount()) + " frames, mode " +
            std::to_string(om->Get_Mode()));
    }
    zrMain::Release_All();
    zrObjectManager::LogHook = nullptr;
    return rc;
}
