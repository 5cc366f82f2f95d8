// Fixture of the login tests: an object manager whose login, socket and
// message places hold a login manager and an unconnected socket manager, with a fixed device and every error
// line kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "startup/zrLoginManager.h"
#include "ui/zrMessageManager.h"

namespace zr::test {

// Counts the login fan-outs.
struct LoginCounter : zrIManager {
    void On_Login() override { ++iLogin; }
    void On_ReLogin() override { ++iReLogin; }
    int iLogin = 0, iReLogin = 0;
};

class LoginTest : public ::testing::Test {
protected:
    LoginTest() {
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") Errors.push_back(s);
        };
        OM = std::make_unique<zrObjectManager>();
        OM->Set_LogPath(::testing::TempDir() + "zrLog_login.txt");
        auto lm = std::make_unique<zrLoginManager>();
        auto sm = std::make_unique<zrSocketManager>();
        auto ct = std::make_unique<LoginCounter>();
        Login = lm.get(), Socket = sm.get(), Counter = ct.get();
        OM->Replace_Manager(zrObjectManager::SLOT_Login, std::move(lm));
        OM->Replace_Manager(zrObjectManager::SLOT_Socket, std::move(sm));
        OM->Replace_Manager(zrObjectManager::SLOT_Tutorial, std::move(ct));
        Login->Set_Profile(&Profile);
        plat::DeviceProfile d;
        d.uniqueId = "SN-1";
        d.model = "Phone X";
        d.systemMemoryMB = 2048;
        d.graphicsMemoryMB = 1024;
        d.screenHeight = 720;
        d.screenWidth = 1280;
        d.processorType = "ARMv8";
        d.processorCount = 8;
        d.graphicsDeviceName = "GPU";
        Login->Set_Device(d);
        Socket->Set_Host("127.0.0.1", 1);  // nothing listens there
    }
    ~LoginTest() override {
        OM.reset();
        zrObjectManager::Tap = {};
    }
    bool Recv(uint16_t type, int32_t da1, const std::string* text) {
        return OM->On_RecvMsg(type, da1, 0, text);
    }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }
    // The plain box shows message iCode in style 0.
    bool Shows(int32_t iCode) {
        return Msg().Is_Message1() && Msg().Get_Style1() == 0 && Msg().Get_Text() == Msg().Get_Message(iCode);
    }
    // OK on the plain box.
    void Answer() { Msg().Answer_Message1(20100); }
    bool Has_Error(const std::string& s) const {
        for (auto& e : Errors)
            if (e == s) return true;
        return false;
    }

    std::unique_ptr<zrObjectManager> OM;
    zrProfile Profile;
    zrLoginManager* Login = nullptr;
    zrSocketManager* Socket = nullptr;
    LoginCounter* Counter = nullptr;
    std::vector<std::string> Errors;
};

}  // namespace zr::test
