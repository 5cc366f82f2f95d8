// Fixture of the settings, help, FAQ, notice-screen and ad tests: the
// interface scene booted with every form made, a profile on a temporary
// folder, fresh platform services, and the frame wired to the GUI manager's
// update, the delayed callbacks and the services' main queue.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Services.h"
#include "startup/zrLoginManager.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrBGManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormBanner.h"
#include "ui/zrFormSetting.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSoundManager.h"

namespace zr::test {

class ScreensAdFixture : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        plat::Services::reset();
        Wire(*OM);
        Root = std::filesystem::path(H().tempDir()) / "screens";
        std::filesystem::create_directories(Root / "files");
        Files = std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID, (Root / "files").string());
        Prof = std::make_unique<zrProfile>();
        Prof->Set_FileManager(Files.get());
        Prof->Set_ReportSender([](const std::string&) {});
        Prof->Load();                                     // first run: a device key, saved
        OM->Get_LoginManager()->Set_Profile(Prof.get());  // the forms' running profile
        OM->Get_SoundManager()->Set_Profile(Prof.get());
        ASSERT_TRUE(H().boot("Interface"));
        GUI = OM->Get_GUIManager();
        OM->Get_BGManager()->Create();
        GUI->Create();
        H().engine().addHook(plat::Phase::Update, [this] { GUI->Update(); });
        H().engine().addHook(plat::Phase::FixedStep, [this] { OM->Get_CBManager()->Fixed_Update(); });
        plat::Services::get().queue.attach(H().engine());
        Sent();  // nothing from the set-up counts
    }
    void TearDown() override {
        plat::Services::get().queue.detach();
        FormFixture::TearDown();
    }

    // A connection (never connected: sends stay in its write buffer) and the
    // settings holder, where the list places do not have them yet.
    static void Wire(zrObjectManager& om) {
        if (!om.Get_SocketManager())
            om.Replace_Manager(zrObjectManager::SLOT_Socket, std::make_unique<zrSocketManager>());
        if (!om.Get_ServerManager())
            om.Replace_Manager(zrObjectManager::SLOT_Server, std::make_unique<zrServerManager>());
    }
    template <class T>
    T* Form(int id) {
        auto* f = dynamic_cast<T*>(GUI->Get_Form(id));
        EXPECT_NE(f, nullptr) << id;
        return f;
    }
    plat::Node* Node_Of(const std::string& name) { return H().engine().find<plat::Node>(name); }
    bool Active(const std::string& name) {
        auto* n = Node_Of(name);
        return n && n->activeSelf();
    }
    // Heads sent since the last call (type, 32-bit and 16-bit arguments).
    std::vector<zrTCPHead> Sent() {
        std::vector<zrTCPHead> out;
        auto* s = OM->Get_SocketManager();
        if (!s || !s->Get_WriteBuf().Copy_Buf()) return out;
        const uint8_t* p = s->Get_WriteBuf().Get_Buffer();
        int n = s->Get_WriteBuf().Get_Length();
        for (int i = 0; i + zrTCPHead::HEAD_SIZE <= n;) {
            zrTCPHead h;
            h.Set_Data(p + i, size_t(n - i));
            out.push_back(h);
            i += zrTCPHead::HEAD_SIZE + h.usLength;
        }
        return out;
    }
    // A banner message as the server sends it.
    void Receive_Banner(const std::string& json) {
        EXPECT_TRUE(OM->On_RecvMsg(Common::ZRS_BANNER_DATA, 0, 0, &json));
    }
    // Slashes escaped with a backslash each, as the server writes addresses.
    static std::string Escape(const std::string& url) {
        std::string out;
        for (char ch : url) out += ch == '/' ? std::string("\\/") : std::string(1, ch);
        return out;
    }
    // A profile read back from the file the form saved.
    zrProfile Saved() {
        zrProfile p;
        p.Set_FileManager(Files.get());
        p.Set_ReportSender([](const std::string&) {});
        p.Load();
        return p;
    }
    std::vector<std::string> Opened_Urls() const {
        std::vector<std::string> out;
        for (auto& c : plat::Services::get().system.calls())
            if (c.op == "openUrl") out.push_back(c.detail);
        return out;
    }

    zrGUIManager* GUI = nullptr;
    std::filesystem::path Root;
    std::unique_ptr<zrFileManager> Files;
    std::unique_ptr<zrProfile> Prof;
};

}  // namespace zr::test
