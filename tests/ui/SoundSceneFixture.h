// An engine on the virtual clock with an object manager driven by it: the
// manager fan-outs run in the engine's fixed-step and update phases, and the
// object manager's tick clock is the engine's game time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "platform/io/AudioSource.h"
#include "platform/ui/UiKinds.h"
#include "race/zrPathMove.h"
#include "tests/support/Harness.h"

class SoundSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::uiRegisterKinds();
        plat::AudioSource::registerKind();
        zrPathDefinition::Register_Kind();  // the course scenes' view paths
        plat::AudioSource::clearLog();
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") errors.push_back(s);
        };
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(h.tempDir() + "/zrLog.txt");
        om->TickHook = [this] { return h.engine().timeMicros() / 1000; };
        h.engine().addHook(plat::Phase::FixedStep, [this] { om->Fixed_Update(); });
        h.engine().addHook(plat::Phase::Update, [this] { om->Update(); });
    }
    void TearDown() override {
        zrObjectManager::Tap = {};
        om.reset();
    }
    bool Logged(const std::string& s) const {
        for (const auto& e : errors)
            if (e == s) return true;
        return false;
    }

    plat::test::Harness h;
    std::unique_ptr<zrObjectManager> om;
    std::vector<std::string> errors;
};
