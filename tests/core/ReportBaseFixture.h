// Fixture of the report-address tests: a deployment whose address sets each
// have a log base of their own (so a wrong choice shows), an object manager,
// and the report addresses as they leave.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"

namespace zr::test {

inline const char* const kRegion0Base = "http://region0.test/log/";
inline const char* const kRegionBase = "http://region1.test/log/";
inline const char* const kTestBase = "http://test-set.test/log/";
inline const char* const kTrialBase = "http://trial-set.test/log/";

// A query value of a report address ("<none>" when the key is missing).
inline std::string Query_Value(const std::string& url, const std::string& key) {
    size_t p = url.find("&" + key + "=");
    if (p == std::string::npos) return "<none>";
    p += key.size() + 2;
    return url.substr(p, url.find('&', p) - p);
}

class ReportBaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved = *zrDeploy::Get();
        zrDeploy d = saved;
        d.ZR_LOG_URL = kRegion0Base;
        d.ZRE_LOG_URL = kRegionBase;
        d.ZR_TEST_LOG_URL = kTestBase;
        d.ZR_TRAIL_LOG_URL = kTrialBase;
        d.ZR_DEBUG_HOST = "default-host.test";
        zrDeploy::Use(d);
        zrObjectManager::Set_ThreadName("Main");
        zrObjectManager::Tap.Report = [this](const std::string& u) { seen.push_back(u); };
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(::testing::TempDir() + "zrLog_report_base.txt");
    }
    void TearDown() override {
        om.reset();
        zrObjectManager::Tap = {};
        zrDeploy::Use(saved);
    }

    zrDeploy saved;
    std::vector<std::string> seen;  // main thread only
    std::unique_ptr<zrObjectManager> om;
};

}  // namespace zr::test
