// The component-kind registry is process-wide and tests register kinds (UI,
// view paths, probes) that scenes then build with. Every test starts with
// the kinds the process started with and its own are undone after it, so a
// test sees the same scenes alone and after any other test of its binary.
#include <gtest/gtest.h>

#include "platform/engine/ComponentKinds.h"

namespace {

class KindsReset : public ::testing::EmptyTestEventListener {
    // Runs before the fixture is made and after it is gone.
    void OnTestStart(const ::testing::TestInfo&) override { _Start = plat::ComponentKinds::snapshot(); }
    void OnTestEnd(const ::testing::TestInfo&) override { plat::ComponentKinds::restore(_Start); }

    plat::ComponentKinds::Registry _Start;
};

const bool g_Installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new KindsReset);
    return true;
}();

}  // namespace
