// A fixture base with an assets folder of the test's own: the fixture points
// root() at it before the harness starts, and writes its files there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace plat::test {

class AssetFolder : public ::testing::Test {
protected:
    static std::string& root() {
        static std::string r;
        return r;
    }
    // Writes text to root()/rel, making its folders.
    static void write(const std::string& rel, const std::string& text) {
        auto p = std::filesystem::path(root()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

}  // namespace plat::test
