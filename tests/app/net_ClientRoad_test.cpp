// The client executable on the whole road against the local game server,
// run from a folder that holds no assets: the transcript names screens,
// boxes, messages and modes, and ends with the run's summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/zrDeploy.h"
#include "tests/app/ClientProcess.h"
#include "tests/support/Harness.h"
#include "tools/server/LocalContent.h"
#include "tools/server/LocalServer.h"
#include "tools/server/ServerScript.h"

namespace {

namespace fs = std::filesystem;
using zr::test::Lines;

// The first login answered with creation state 3, then accepted.
constexpr const char* kServer = R"({"tcp": {
  "1": {"reply": [{"type": 101, "da1": 3}, {"type": 2, "da1": 0, "payload": "1001"}]},
  "3": {"reply": [{"type": 4, "da1": 0}]}}})";

// Start, terms, patching with one failed download answered in its box,
// the interface, a page switch and back.
constexpr const char* kScript = R"(waitfor BU_00001
wait 500
click BU_00001
waitfor BU_20601
wait 500
click BU_20601
wait 500
click BU_20600
waitfor BU_00105
wait 500
click BU_00105
waitfor BU_20100
wait 500
click BU_20100
waitfor IT_01600 15000
wait 500
click BU_00202
wait 600
click BU_00200
wait 600
quit
)";

TEST(ClientRoad, TranscriptOfAFreshStartIntoTheMainMap) {
    const fs::path dir = fs::path(::testing::TempDir()) / "client-road";
    fs::remove_all(dir);
    fs::create_directories(dir);
    zrtools::LocalServer server;
    std::string err;
    ASSERT_TRUE(server.start({}, &err)) << err;
    ASSERT_TRUE(zrtools::applyScript(server, kServer, &err)) << err;
    zrtools::LocalContentOptions content;
    content.contentOut = dir / "content";
    content.textures = plat::test::repoRoot() + "/assets/textures";
    content.deployOut = dir / "deploy.json";
    content.deployBase = zrDeploy::Default_Path();
    ASSERT_TRUE(zrtools::applyLocalContent(server, content, &err)) << err;
    // The first patch file fails once; the box's OK fetches it again.
    auto list = nlohmann::json::parse(std::ifstream(dir / "content" / "patch" / "zrPatch.php"));
    const std::string first = list["Patch"][0]["name"].get<std::string>();
    server.http.routeSequence(
        "/patch/" + first,
        {{.status = 500}, {.body = zr::test::Read_All(dir / "content" / "patch" / first)}});
    std::ofstream(dir / "play.txt") << kScript;

    const auto r =
        zr::test::Run_Client({"--documents", (dir / "docs").string(), "--deploy",
                              (dir / "deploy.json").string(), "--script", "play.txt", "--seconds", "60"},
                             dir);
    ASSERT_EQ(r.iExit, 0) << r.stOut << r.stErr;
    const auto lines = Lines(r.stOut);
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    for (const char* l :
         {"mode 0 start", "opened 0 zrFormStart", "opened 20600 zrFormStartLicense", "opened 100 zrFormPatch",
          "-> 1 ZRC_CHAR_LOGIN", "<- 101 ZRS_CHAR_CREATE_STATE", "mode 1 creation", "<- 2 ZRS_CHAR_LOGIN",
          "mode 99 loading", "-> 851 ZRC_CUP_LIST", "-> 8005 ZRC_MAIN_MODE", "mode 2 interface",
          "opened 1600 zrFormMainMap", "opened 3000 zrFormMarketMenu", "closed 1600 zrFormMainMap",
          "closed 0 zrFormStart"})
        EXPECT_TRUE(has(l)) << l << "\n" << r.stOut;
    // The box with its text and its one button.
    auto box = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("opened 20100 zrFormMessage1 \"", 0) == 0;
    });
    ASSERT_NE(box, lines.end()) << r.stOut;
    EXPECT_GT(box->size(), std::string("opened 20100 zrFormMessage1 \"\" [BU_20100]").size()) << *box;
    EXPECT_EQ(box->substr(box->size() - 11), " [BU_20100]") << *box;
    EXPECT_LT(box - lines.begin(),
              std::find(lines.begin(), lines.end(), "-> 1 ZRC_CHAR_LOGIN") - lines.begin());

    // The summary counts what the transcript shows.
    const auto count = [&](const char* prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    EXPECT_EQ(last.rfind("summary: ", 0), 0u) << last;
    EXPECT_NE(
        last.find(" s, messages " + std::to_string(count("-> ")) + " sent " + std::to_string(count("<- ")) +
                  " received, " + std::to_string(count("error: ")) + " errors, script complete"),
        std::string::npos)
        << last;
}

}  // namespace
