// Fixture of the entry-component tests: the first scene booted on the test
// harness, its entry component and object manager; all released after.
#pragma once

#include <gtest/gtest.h>

#include <memory>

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
        ASSERT_TRUE(h->boot("Start"));
        h->frame();
        main = zrMain::Get_Instance();
        ASSERT_NE(main, nullptr);
        om = zrMain::Get_ObjMgr();
    }
    void TearDown() override {
        h.reset();
        zrMain::Release_All();
    }

    std::unique_ptr<plat::test::Harness> h;
    zrMain* main = nullptr;
    zrObjectManager* om = nullptr;
};

}  // namespace zr::test
