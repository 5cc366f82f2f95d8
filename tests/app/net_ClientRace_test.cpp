// The client executable's race command: a race file from the generated
// content is entered, the transcript shows the race mode, the course and the
// race forms as they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/ClientProcess.h"
#include "tools/content/ContentGen.h"

namespace {

namespace fs = std::filesystem;
using zr::test::Lines;

TEST(ClientRace, TranscriptOfARaceEnteredFromItsFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "client-race";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "client.race") << zrcontent::Race_File(false).dump();
    std::ofstream(dir / "play.txt") << "race client.race\nwaitfor IT_30200 10000\nwait 300\nquit\n";
    const auto r = zr::test::Run_Client(
        {"--documents", (dir / "docs").string(), "--script", "play.txt", "--seconds", "60"}, dir);
    ASSERT_EQ(r.iExit, 0) << r.stOut << r.stErr;
    const auto lines = Lines(r.stOut);
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    const long n = long(lines.size());
    for (const char* l :
         {"> race client.race", "mode 99 loading", "mode 3 race", "opened 30100 zrFormRaceTop",
          "opened 30200 zrFormRaceStart", "opened 30500 zrFormRaceEffect"})
        EXPECT_LT(at(l), n) << l << "\n" << r.stOut;
    EXPECT_LT(at("mode 3 race"), at("opened 30100 zrFormRaceTop")) << r.stOut;
}

}  // namespace
