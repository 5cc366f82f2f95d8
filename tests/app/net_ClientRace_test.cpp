// The client executable's race commands: a race file from the generated
// content is entered, its start tapped, and left again; the transcript shows
// the race mode, the course, the start's grade and go signal, the race forms
// as they open and close, and the return to the interface.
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

TEST(ClientRace, TranscriptOfARaceEnteredFromItsFileAndLeft) {
    const fs::path dir = fs::path(::testing::TempDir()) / "client-race";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "client.race") << zrcontent::Race_File(false).dump();
    std::ofstream(dir / "play.txt") << "race client.race\nwaitfor BU_30201 10000\nwait 300\nclick BU_30201\n"
                                       "waitfor IT_30400 6000\nwait 300\nleave\n"
                                       "waitfor IT_01600 15000\nwait 300\nquit\n";
    const auto r = zr::test::Run_Client(
        {"--documents", (dir / "docs").string(), "--script", "play.txt", "--seconds", "60"}, dir);
    ASSERT_EQ(r.iExit, 0) << r.stOut << r.stErr;
    const auto lines = Lines(r.stOut);
    // Index of the first line l after line `from`; lines.size() when there is none.
    auto at = [&](const std::string& l, long from = -1) {
        return std::find(lines.begin() + (from + 1), lines.end(), l) - lines.begin();
    };
    const long n = long(lines.size());
    const long race = at("mode 3 race"), leave = at("> leave");
    ASSERT_LT(race, n) << r.stOut;
    ASSERT_LT(leave, n) << r.stOut;
    for (const char* l :
         {"opened 30100 zrFormRaceTop", "opened 30200 zrFormRaceStart", "opened 30500 zrFormRaceEffect"}) {
        EXPECT_GT(at(l), race) << l << "\n" << r.stOut;
        EXPECT_LT(at(l), leave) << l << "\n" << r.stOut;
    }
    // The tap is graded, then the go signal opens the riding forms (tilt control:
    // the arrows too) before the leave.
    const long tap =
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& l) { return l.rfind("race start: tapped, gap ", 0) == 0; }) -
        lines.begin();
    EXPECT_GT(tap, race) << r.stOut;
    EXPECT_LT(tap, at("race start: go")) << r.stOut;
    for (const char* l :
         {"opened 30800 zrFormRaceBar", "opened 30400 zrFormRaceButton", "opened 31100 zrFormRaceArrow"}) {
        EXPECT_GT(at(l), at("race start: go")) << l << "\n" << r.stOut;
        EXPECT_LT(at(l), leave) << l << "\n" << r.stOut;
    }
    // Leaving: 908, the loading mode, the race forms gone with the course, then the
    // interface, its main map and the item refresh of the race manager's release.
    const long sent = at("-> 908 ZRC_RACE_LEAVE", leave), interface = at("mode 2 interface", leave);
    EXPECT_LT(sent, at("mode 99 loading", leave)) << r.stOut;
    EXPECT_LT(at("mode 99 loading", leave), interface) << r.stOut;
    for (const char* l : {"closed 30100 zrFormRaceTop", "closed 30200 zrFormRaceStart",
                          "closed 30400 zrFormRaceButton", "closed 30500 zrFormRaceEffect"})
        EXPECT_LT(at(l, leave), n) << l << "\n" << r.stOut;
    EXPECT_LT(at("opened 1600 zrFormMainMap", interface), n) << r.stOut;
    // The item refresh goes out in the frame that reaches the interface, before its forms.
    EXPECT_LT(at("-> 7 ZRC_CHAR_ITEM", sent), at("opened 1600 zrFormMainMap", interface)) << r.stOut;
}

}  // namespace
