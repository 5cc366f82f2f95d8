// GoogleTest fixture that fails a test at teardown on every widget lookup
// miss the test did not declare with Expect_Miss, naming the nearest
// existing widget names. It owns a harness (virtual clock) with the UI kinds
// registered and a UI driver.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/ui/UiDriver.h"
#include "tests/support/Harness.h"

namespace plat::test {

class LookupAuditTest : public ::testing::Test {
protected:
    LookupAuditTest();
    ~LookupAuditTest() override;
    void SetUp() override;
    void TearDown() override;

    // Declares that a lookup of `name` may miss.
    void Expect_Miss(const std::string& name) { _Allowed.insert(name); }
    // Adds one failure per undeclared miss recorded so far, then forgets
    // the records. Runs at teardown.
    void Check_Misses();

    // Builds scene text (the scene-file format) as roots of the current
    // scene; the first root, or nullptr with a test failure on bad text.
    Node* Build(const std::string& text);
    // Builds assets/ui-test/<file>.
    Node* Load(const std::string& file);

    Harness& H() { return *_H; }
    Engine& E() { return _H->engine(); }
    UiDriver& Driver() { return *_Driver; }

private:
    std::unique_ptr<Harness> _H;
    std::unique_ptr<UiDriver> _Driver;
    std::set<std::string> _Allowed;
};

}  // namespace plat::test
