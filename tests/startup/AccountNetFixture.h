// Fixture of the account tests on loopback: an engine on a virtual clock with
// the UI kinds, the local game server (TCP) reached through a real socket
// manager, the HTTP stub as inheritance service and picture host, the social
// recorder, a profile saved to a temporary folder, and an account environment
// whose boxes and forms write what they were asked into Events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrCacheManager.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "platform/io/Http.h"
#include "platform/io/Services.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrEmailManager.h"
#include "startup/zrFBManager.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/LookupAuditFixture.h"
#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"

namespace zr::test {

// Offers each received message to the social manager, then the e-mail manager.
class AccountRouter : public zrIManager {
public:
    std::vector<zrIManager*> list;
    bool On_RecvMsg(uint16_t t, int32_t d1, uint16_t d, const std::string* s) override {
        for (auto* m : list)
            if (m->On_RecvMsg(t, d1, d, s)) return true;
        return false;
    }
    using zrIManager::On_RecvMsg;
};

class AccountNetTest : public plat::test::LookupAuditTest {
protected:
    void SetUp() override {
        LookupAuditTest::SetUp();
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            Lines.push_back(std::string(type) + " " + s);
        };
        plat::Services::reset();
        plat::Services::get().queue.attach(E());
        http.attach(E());
        ASSERT_TRUE(srv.start());
        ASSERT_TRUE(web.start());
        zrDeploy d = *zrDeploy::Get();
        d.ZR_INHERIT_URL = d.ZRE_INHERIT_URL = d.ZR_TEST_INHERIT_URL = d.ZR_TRAIL_INHERIT_URL = web.url("/");
        d.stGraphUrl = web.url("/graph/");
        zrDeploy::Use(d);

        files = std::make_unique<zrFileManager>(zrFileManager::Platform::OTHER, H().tempDir() + "/data",
                                                H().tempDir());
        profile.Set_FileManager(files.get());

        router.list = {&fb, &email};
        sock.Set_Host("127.0.0.1", srv.port());
        sock.Set_Target(&router);
        ASSERT_TRUE(sock.Connect());

        env.engine = &E();
        env.http = &http;
        env.profile = &profile;
        env.fb = &fb;
        env.email = &email;
        env.Send = [this](uint16_t t, int32_t d1, uint16_t d, const std::string* s) {
            if (s)
                sock.Send(t, d1, d, *s);
            else
                sock.Send(t, d1, d);
            sock.Thread_Flush(false);
        };
        env.DeviceLogin = [this] { env.Send(1, 0, 0, nullptr); };
        env.ShowMessage = [this](int32_t n) { Events.push_back("msg " + std::to_string(n)); };
        env.ShowMessageEx = [this](int32_t n) { Events.push_back("advisor " + std::to_string(n)); };
        env.ShowWait = [this](int32_t n) { Events.push_back("wait " + std::to_string(n)); };
        env.CloseWait = [this] { Events.push_back("close wait"); };
        env.Display = [this](int32_t f, bool b) {
            Events.push_back((b ? "open " : "close ") + std::to_string(f));
        };
        env.RefreshStartForm = [this] { Events.push_back("refresh start"); };
        env.CloseStartForm = [this](int32_t f) { Events.push_back("close start " + std::to_string(f)); };
        env.RefreshFBFriendList = [this] { Events.push_back("friend refresh"); };
        env.Mode = [this] { return iMode; };
        fb.Set_Env(&env);
        email.Set_Env(&env);
    }
    void TearDown() override {
        sock.Abort();
        plat::Services::get().queue.detach();
        http.detach();
        // Idle keep-alive connections closed first, so the stub stops at once.
        env.http = nullptr;
        httpOwner.reset();
        srv.stop();
        web.stop();
        zrDeploy::Load_Default();
        zrObjectManager::Tap = {};
        LookupAuditTest::TearDown();
    }

    plat::SocialSdk& Sdk() { return plat::Services::get().social; }
    // Frames (no game time) until pred holds, reading what the server sent each frame.
    bool Run(const std::function<bool()>& pred) {
        return H().settle([&] {
            fb.Update();
            sock.Thread_Receive();
            sock.Receive();
            return pred();
        });
    }
    // Frames of the game loop as far as these managers take part: Update, then the engine.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            fb.Update();
            H().frame();
        }
    }
    bool Has(const std::string& e) const {
        return std::find(Events.begin(), Events.end(), e) != Events.end();
    }
    bool Logged(const std::string& part) const {
        for (auto& l : Lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The types the server received, in order.
    std::vector<uint16_t> Types() const {
        std::vector<uint16_t> out;
        for (auto& r : srv.received()) out.push_back(r.message.type);
        return out;
    }
    // A keep-alive sent now and waited for at the server: the line is flushed at
    // each send, so whatever went before it has arrived once it has.
    void Sent_Marker() {
        const size_t marks = srv.countOfType(Common::ZRC_LIFT_MARK);
        env.Send(Common::ZRC_LIFT_MARK, 0, 0, nullptr);
        ASSERT_TRUE(srv.waitUntil([&](const std::vector<zrtools::Received>& log) {
            size_t n = 0;
            for (const auto& r : log) n += r.message.type == Common::ZRC_LIFT_MARK;
            return n > marks;
        })) << "the marker did not arrive";
    }
    // Every web request the managers started has reached the stub.
    void Web_Idle() { ASSERT_TRUE(plat::test::httpIdle(H(), http)) << "a request still in flight"; }
    int SdkCalls(const std::string& op) const {
        auto& c = plat::Services::get().social.calls();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [&](auto& x) { return x.op == op; }));
    }

    zrtools::GameServer srv;
    zrtools::HttpStub web;
    std::unique_ptr<plat::HttpClient> httpOwner = std::make_unique<plat::HttpClient>();
    plat::HttpClient& http = *httpOwner;
    std::unique_ptr<zrFileManager> files;
    zrProfile profile;
    zrCacheManager cache;
    zrSocketManager sock;
    AccountRouter router;
    zrAccountEnv env;
    // Managers last: they go first, stopping their routines while the engine lives.
    zrFBManager fb;
    zrEmailManager email;
    int32_t iMode = 2;
    std::vector<std::string> Events, Lines;
};

}  // namespace zr::test
