// The first run's device-key report, sent by HTTP GET to the local log service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "platform/io/Http.h"
#include "tests/support/Eventually.h"
#include "tools/server/HttpStub.h"

namespace fs = std::filesystem;

namespace {

// Runs a profile's first load against an empty file directory and follows its report from the
// sender callback through the HTTP client to the stub, where the decoded query must match the
// profile's own values.
TEST(ProfileReport, DeviceKeyReportArrivesIntact) {
    zrtools::HttpStub web;
    ASSERT_TRUE(web.start());
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    fs::path root = fs::temp_directory_path() / ("zrprofnet_" + std::to_string(::getpid()));
    fs::create_directories(root / "files");
    {
        // Point the region log service at the stub for this test only.
        std::ofstream(root / "deploy.json") << "{\"ZRE_LOG_URL\":\"" << web.url("/log/") << "\"}";
    }
    ASSERT_TRUE(zrDeploy::Load((root / "deploy.json").string()));

    zrFileManager fm(zrFileManager::Platform::ANDROID, (root / "files").string());
    plat::DeviceProfile device;
    // Unescaped, & would split the value, # would end the query and + could decode as a space; the
    // last two bytes are one UTF-8 character.
    device.uniqueId = "a b&c#d+e=f\xC3\xA9";
    plat::HttpClient http;
    zrProfile p;
    p.Set_FileManager(&fm);
    p.Set_Device(device);
    p.Set_ReportSender([&](const std::string& url) { http.fire(url); });
    // Load triggers the report, so the file manager, device and sender must be set before it.
    p.Load();

    plat::test::Eventually([&] {
        http.pump();
        return web.requestCount() >= 1;
    });
    http.pump();
    // Deploy settings outlive the test, so the stub's address must not stay in them.
    zrDeploy::Load_Default();
    fs::remove_all(root);

    auto reqs = web.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].path, "/log/unique");
    // A missing or repeated key yields a marker text that fails the comparison.
    auto one = [&](const char* key) {
        auto r = reqs[0].params.equal_range(key);
        return std::distance(r.first, r.second) == 1 ? r.first->second : std::string("<missing or repeated>");
    };
    EXPECT_EQ(one("device"), p.Get_DeviceKey());
    EXPECT_EQ(one("unique"), device.uniqueId);
    EXPECT_EQ(one("ver"), "7.0.9");
}

}  // namespace
