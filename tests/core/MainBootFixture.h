// Fixture of the entry-component tests: the first scene booted on the test
// harness, its entry component and object manager; all released after. The
// documents folder (profile, saved files) is the harness's own, so one test's
// saves are not the next one's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "tests/support/Harness.h"

namespace zr::test {

class MainBootFixture : public ::testing::Test {
protected:
    // Boots "Start" and runs its first frame.
    void Boot_Main() {
        zrMain::Register();
        h = std::make_unique<plat::test::Harness>();
        if (!_Swapped) {
            _Swapped = true;
            if (const char* p = std::getenv("ZR_PERSISTENT_PATH")) _OldPath = p;
        }
        setenv("ZR_PERSISTENT_PATH", (h->tempDir() + "/files").c_str(), 1);
        ASSERT_TRUE(h->boot("Start"));
        h->frame();
        main = zrMain::Get_Instance();
        ASSERT_NE(main, nullptr);
        om = zrMain::Get_ObjMgr();
    }
    void TearDown() override {
        h.reset();
        zrMain::Release_All();
        if (!_Swapped) return;
        if (_OldPath)
            setenv("ZR_PERSISTENT_PATH", _OldPath->c_str(), 1);
        else
            unsetenv("ZR_PERSISTENT_PATH");
    }

    std::unique_ptr<plat::test::Harness> h;
    zrMain* main = nullptr;
    zrObjectManager* om = nullptr;

private:
    bool _Swapped = false;
    std::optional<std::string> _OldPath;
};

}  // namespace zr::test
