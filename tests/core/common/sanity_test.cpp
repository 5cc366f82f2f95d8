#include <gtest/gtest.h>

// The build and test runner are wired up.
TEST(Build, Runs) {
    EXPECT_EQ(1 + 1, 2);
}
