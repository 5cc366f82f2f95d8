// A test whose console lines (the platform log sink) are collected while it runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace zr::test {

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        old = plat::setLogSink([this](plat::LogLevel, const std::string& s) { console.push_back(s); });
    }
    void TearDown() override { plat::setLogSink(old); }
    plat::LogSink old;
    std::vector<std::string> console;
};

}  // namespace zr::test
