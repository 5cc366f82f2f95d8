// Fixture of the form tests: the lookup-audit fixture (engine on a virtual
// clock, UI kinds, a test failure for every undeclared lookup miss) plus an
// object manager whose tick count follows the virtual clock, in mode 2,
// with every logged line kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "tests/support/LookupAuditFixture.h"
#include "ui/zrGUIManager.h"

namespace zr::test {

class FormFixture : public plat::test::LookupAuditTest {
protected:
    FormFixture() {
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            (std::string(type) == "ERROR" ? Errors : Logs).push_back(s);
        };
        OM = std::make_unique<zrObjectManager>();
        OM->Set_LogPath(::testing::TempDir() + "zrLog_forms.txt");
        OM->TickHook = [this] { return H().clock().micros() / 1000; };
        OM->Set_Mode(2);
    }
    ~FormFixture() override {
        OM.reset();
        zrObjectManager::Tap = {};
    }
    // Boots the interface scene and makes the GUI manager's forms; the GUI
    // manager, or null (with a test failure) when the scene does not build.
    zrGUIManager* Boot_Interface() {
        if (!H().boot("Interface")) {
            ADD_FAILURE() << "the interface scene does not build";
            return nullptr;
        }
        zrGUIManager* gui = OM->Get_GUIManager();
        gui->Create();
        return gui;
    }
    bool Logged_Error(const std::string& line) const {
        for (auto& e : Errors)
            if (e == line) return true;
        return false;
    }

    std::unique_ptr<zrObjectManager> OM;
    std::vector<std::string> Errors, Logs;
};

}  // namespace zr::test
