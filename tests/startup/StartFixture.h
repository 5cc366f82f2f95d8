// Fixture of the start-road tests: the lookup-audit engine with the start
// screens of the first scene, an object manager for logging and the clock, a
// fresh documents folder with its profile and settings, the start and patch
// managers on one environment that records boxes, waits and the login
// hand-over, and mode-0 click routing (start manager, then patch manager).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/zrConvert.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/io/Http.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEvents.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartManager.h"
#include "tests/support/LookupAuditFixture.h"
#include "ui/zrIFormBase.h"

namespace zr::test {

// A deployment whose loopback addresses on port from point at port to.
inline zrDeploy Deploy_On(int from, int to) {
    zrDeploy d = *zrDeploy::Get();
    const std::string a = "127.0.0.1:" + std::to_string(from) + "/",
                      b = "127.0.0.1:" + std::to_string(to) + "/";
    for (std::string* s :
         {&d.ZR_LOG_URL,       &d.ZR_NODE_URL,         &d.ZR_INHERIT_URL,       &d.ZR_IP_DL_URL,
          &d.ZR_IP_LIST_URL,   &d.ZRE_LOG_URL,         &d.ZRE_NODE_URL,         &d.ZRE_INHERIT_URL,
          &d.ZRE_IP_DL_URL,    &d.ZRE_IP_LIST_URL,     &d.ZRE_TRAIL_DL_URL,     &d.ZR_TEST_LOG_URL,
          &d.ZR_TEST_NODE_URL, &d.ZR_TEST_INHERIT_URL, &d.ZR_TEST_DL_URL,       &d.ZR_TEST_LIST_URL,
          &d.ZR_TRAIL_LOG_URL, &d.ZR_TRAIL_NODE_URL,   &d.ZR_TRAIL_INHERIT_URL, &d.ZR_TRAIL_DL_URL,
          &d.stWebHost}) {
        auto p = s->find(a);
        if (p != std::string::npos) s->replace(p, a.size(), b);
    }
    return d;
}

class StartFixture : public plat::test::LookupAuditTest, public plat::UiEntrySink {
protected:
    struct Box {
        int32_t iMsg;  // 0 for a ready text
        std::string stText;
        bool bExit;
        zrDelegate cb;
    };
    struct Pending {
        int64_t iDueUs;
        zrDelegate d;
    };

    StartFixture() {
        Root = std::filesystem::path(H().tempDir()) / "start";
        std::filesystem::create_directories(Root / "app" / "files");
        Files = std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID,
                                                (Root / "app" / "files").string());
        Profile.Set_FileManager(Files.get());
        plat::DeviceProfile dev;
        dev.uniqueId = "dev-0001";
        Profile.Set_Device(dev);
        Profile.Load();
        zrConvert::Bind(&Profile, &Setting);

        Http = std::make_unique<plat::HttpClient>();
        Http->attach(E());
        Env.engine = &E();
        Env.http = Http.get();
        Env.profile = &Profile;
        Env.setting = &Setting;
        Env.files = Files.get();
        Env.ShowMessage = [this](int32_t m, bool bExit, zrDelegate cb) {
            Boxes.push_back({m, "", bExit, cb});
        };
        Env.ShowText = [this](const std::string& s, zrDelegate cb) { Boxes.push_back({0, s, false, cb}); };
        Env.GetMessage = [](int32_t m) {
            return m == 506 ? std::string("{0} files ({1} MB)") : "msg" + std::to_string(m);
        };
        Env.ShowWait = [this](int32_t m) { Waits.push_back(m), bWaiting = true; };
        Env.CloseWait = [this] { bWaiting = false; };
        Env.AddCallBack = [this](int32_t ms, zrDelegate d) {
            Later.push_back({H().clock().micros() + int64_t(ms) * 1000, std::move(d)});
        };
        Env.Login = [this](double s) { LoginDelays.push_back(s); };
        Env.OpenUrl = [this](const std::string& u) { Urls.push_back(u); };
        Env.Exit = [this] { ++iExits; };
        Env.LoadMessage = [this] { ++iLoadMessage; };
        E().addHook(plat::Phase::EndOfFrame, [this] { Run_Later(); });

        Start.Set_Env(&Env);
        Patch.Set_Env(&Env);
        Start.Set_PatchManager(&Patch);
        Patch.Set_StartManager(&Start);
        plat::uiSetEntrySink(this);
    }

    ~StartFixture() override {
        plat::uiSetEntrySink(nullptr);
        Http->cancelAll();
        Http->detach();
        zrConvert::Bind(nullptr, nullptr);
        zrDeploy::Load_Default();
        OM.reset();
        zrObjectManager::Tap = {};
    }

    // Runs both managers' Create (which build the start screens).
    void Launch() {
        Patch.Create();
        Start.Create();
    }

    void Run_Later() {
        const int64_t now = H().clock().micros();
        for (size_t i = 0; i < Later.size();) {
            if (Later[i].iDueUs <= now) {
                auto d = std::move(Later[i].d);
                Later.erase(Later.begin() + static_cast<long>(i));
                if (d) d();
            } else {
                ++i;
            }
        }
    }

    // Closes the newest box: runs its callback.
    void Close_Box() {
        ASSERT_FALSE(Boxes.empty());
        auto cb = Boxes.back().cb;
        if (cb) cb();
    }

    // Frames with game time moving, until pred holds or 60 s of game time pass.
    bool Until(const std::function<bool()>& pred) { return H().roadUntil(pred, H().framesFor(60)); }

    // Mode-0 routing of a click: start manager, then patch manager.
    void onButtonClick(plat::UiButton& b, const std::string& name) override {
        if (name.size() < 4) return;
        int32_t id = 0;
        try {
            id = std::stoi(name.substr(3));
        } catch (...) {
            return;
        }
        bool bSound = false;
        if (!Start.On_ButtonClick(&b, id, bSound)) Patch.On_ButtonClick(&b, id, bSound);
    }
    void onButtonPress(plat::UiButton&) override {}
    void onTweenPlay(plat::UiPlayTween&) override {}

    std::vector<int32_t> Box_Numbers() const {
        std::vector<int32_t> v;
        for (auto& b : Boxes) v.push_back(b.iMsg);
        return v;
    }
    bool Logged_Error(const std::string& prefix) const {
        for (auto& e : Errors)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::filesystem::path Docs() const { return Files->Get_Path(); }

    // The running object manager, with the log lines tapped from its construction on.
    std::unique_ptr<zrObjectManager> Make_OM() {
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            (std::string(type) == "ERROR" ? Errors : Logs).push_back(s);
        };
        auto om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(::testing::TempDir() + "zrLog_start.txt");
        om->TickHook = [this] { return H().clock().micros() / 1000; };
        return om;
    }
    // A fresh manager at its list place of the running object manager, which owns it.
    template <class T>
    T& Place(int iSlot) {
        auto m = std::make_unique<T>();
        T& r = *m;
        OM->Replace_Manager(iSlot, std::move(m));
        return r;
    }

    std::vector<std::string> Errors, Logs;
    std::unique_ptr<zrObjectManager> OM = Make_OM();
    std::filesystem::path Root;
    std::unique_ptr<zrFileManager> Files;
    zrProfile Profile;
    zrSetting Setting;
    std::unique_ptr<plat::HttpClient> Http;
    zrStartEnv Env;
    // The object manager's, so that its forms are the ones the id lookup reaches.
    zrPatchManager& Patch = Place<zrPatchManager>(zrObjectManager::SLOT_Patch);
    zrStartManager& Start = Place<zrStartManager>(zrObjectManager::SLOT_Start);
    std::vector<Box> Boxes;
    std::vector<int32_t> Waits;
    bool bWaiting = false;
    std::vector<Pending> Later;
    std::vector<double> LoginDelays;
    std::vector<std::string> Urls;
    int iExits = 0, iLoadMessage = 0;
};

}  // namespace zr::test
