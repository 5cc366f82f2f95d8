// The client executable's command line, where it finds its assets, how its
// exit code and summary tell the end of a script, and the lookup audit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/zrClientOptions.h"
#include "app/zrClientRun.h"
#include "platform/ui/LookupAudit.h"
#include "platform/ui/UiDriver.h"
#include "tests/app/ClientProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using zr::test::Lines;
using zr::test::Run_Client;

// A fresh folder under the test's temporary folder.
fs::path Fresh(const std::string& name) {
    const fs::path p = fs::path(::testing::TempDir()) / ("client-" + name);
    // Whatever an earlier call left under the same name goes first, so old output or documents
    // cannot satisfy a check. Two callers that need their files at the same time must use
    // different names.
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Each row is parsed into a fresh zrClientOptions, so nothing carries over from the row before.
// Failing rows pin the exact error text, good rows look at the parsed fields.
TEST(ClientOptions, ParseTable) {
    struct Case {
        std::vector<const char*> args;
        const char* error;  // "" when the line is good
        // Called only when the parse succeeded, so the failing rows leave it null.
        std::function<bool(const zrClientOptions&)> check;
    };
    // Local times are expected as seconds after midnight: 10:15 is 36000 + 900 = 36900, and
    // 23:59:58 is two seconds short of 86400. 24:00 is refused although 00:00:00 is taken, and
    // 9:15 is refused for its single hour digit.
    const Case cases[] = {
        {{},
         "",
         [](auto& o) {
             return !o.bHelp && !o.bAudit && !o.bQuiet && o.fSeconds == 30 && o.stAssets.empty();
         }},
        {{"--help"}, "", [](auto& o) { return o.bHelp; }},
        {{"--list-forms"}, "", [](auto& o) { return o.bListForms && !o.bListHandled; }},
        {{"--list-handled"}, "", [](auto& o) { return o.bListHandled && !o.bListForms; }},
        {{"--assets", "/a", "--documents", "d", "--deploy", "f.json", "--script", "s.txt", "--server", "h:9",
          "--login", "--seconds", "2.5", "--audit", "--quiet"},
         "",
         [](auto& o) {
             return o.stAssets == "/a" && o.stDocuments == "d" && o.stDeploy == "f.json" &&
                    o.stScript == "s.txt" && o.stServer == "h:9" && o.bLogin && o.fSeconds == 2.5 &&
                    o.bAudit && o.bQuiet;
         }},
        {{"--bogus"}, "unknown option --bogus", nullptr},
        {{"-h"}, "unknown option -h", nullptr},
        {{"--login", "extra"}, "unknown option extra", nullptr},
        {{"--script"}, "option --script needs a value", nullptr},
        {{"--assets", ""}, "option --assets needs a value", nullptr},
        {{"--seconds", "0"}, "--seconds 0: not a number of seconds above 0 and at most 1000000", nullptr},
        {{"--seconds", "5s"}, "--seconds 5s: not a number of seconds above 0 and at most 1000000", nullptr},
        {{"--seconds", "1e9"}, "--seconds 1e9: not a number of seconds above 0 and at most 1000000", nullptr},
        {{"--server", "localhost"}, "--server localhost: not HOST:PORT", nullptr},
        {{"--server", "h:70000"}, "--server h:70000: not HOST:PORT", nullptr},
        {{"--local-time", "10:15"}, "", [](auto& o) { return o.iLocalTime == 10 * 3600 + 15 * 60; }},
        {{"--local-time", "23:59:58"}, "", [](auto& o) { return o.iLocalTime == 86398; }},
        {{"--local-time", "00:00:00"}, "", [](auto& o) { return o.iLocalTime == 0; }},
        {{"--local-time", "24:00"}, "--local-time 24:00: not HH:MM or HH:MM:SS", nullptr},
        {{"--local-time", "9:15"}, "--local-time 9:15: not HH:MM or HH:MM:SS", nullptr},
        {{"--local-time", "10:60"}, "--local-time 10:60: not HH:MM or HH:MM:SS", nullptr},
        {{"--local-time", "10:15:5x"}, "--local-time 10:15:5x: not HH:MM or HH:MM:SS", nullptr},
        {{"--local-time", "+1:15"}, "--local-time +1:15: not HH:MM or HH:MM:SS", nullptr},
    };
    for (const auto& c : cases) {
        // The first argument is the program's own name, as in main, so the row without arguments
        // still passes a count of 1.
        std::vector<const char*> argv{"zrclient"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        zrClientOptions o;
        std::string err;
        const bool ok = zrClient_Parse(int(argv.size()), argv.data(), o, err);
        const std::string line = c.args.empty() ? "(none)" : c.args[0];
        // *c.error is the first character of the text, which is zero for an empty string: a row
        // with no error text expects the parse to return true.
        EXPECT_EQ(ok, !*c.error) << line;
        EXPECT_EQ(err, c.error) << line;
        if (ok && c.check) {
            EXPECT_TRUE(c.check(o)) << line;
        }
    }
}

// The offset is the wanted local time less the UTC time of day, brought into the range above
// -43200 and up to 43200 seconds. At kNow the UTC time of day is 50300 seconds, so 10:15 (36900)
// gives -13400. 01:58:20 (7100) gives -43200, which is the same clock time as +43200, and the
// positive one is expected.
TEST(ClientOptions, LocalTimeIsATimeZoneWithinHalfADay) {
    // 2026-12-28 13:58:20 UTC.
    constexpr int64_t kNow = 1798466300;
    const struct {
        int local;
        int offset;
    } cases[] = {
        {13 * 3600 + 58 * 60 + 20, 0},      // UTC itself
        {14 * 3600 + 58 * 60 + 20, 3600},   // an hour east
        {10 * 3600 + 15 * 60, -13400},      // a few hours west
        {1 * 3600 + 58 * 60 + 20, 43200},   // half a day east, not west
        {1 * 3600 + 58 * 60 + 21, -43199},  // a second more is west
        {23 * 3600 + 59 * 60 + 59, 36099},  // the day's last second
    };
    for (const auto& c : cases) {
        const int off = zrClient_Utc_Offset(c.local, kNow);
        EXPECT_EQ(off, c.offset) << c.local;
        // Checks the offset without the table: UTC plus the offset must show the asked time of
        // day. The added 86400 keeps the result from being negative, since % takes the sign of its
        // left side.
        EXPECT_EQ(((kNow + off) % 86400 + 86400) % 86400, c.local) << c.local;
    }
}

TEST(ClientOptions, UsageHasOneLinePerOption) {
    const auto lines = Lines(zrClient_Usage());
    for (const char* opt : {"--assets DIR", "--documents DIR", "--deploy FILE", "--script FILE",
                            "--server HOST:PORT", "--login", "--seconds N", "--local-time HH:MM[:SS]",
                            "--audit", "--quiet", "--help", "--list-forms", "--list-handled"}) {
        // An option counts only at the start of a line, after two spaces and with a space behind
        // it, so a mention inside another option's description does not raise n.
        int n = 0;
        for (const auto& l : lines)
            if (l.rfind(std::string("  ") + opt + " ", 0) == 0) ++n;
        EXPECT_EQ(n, 1) << opt;
    }
}

// Candidates are tried in order and the first one holding scenes/Start.scene wins. A failure
// returns an empty path, and its text lists the places tried in the order given. A folder that has
// the scene but another name than assets gets an error of its own, and a trailing slash is dropped
// from the result.
TEST(ClientOptions, AssetsAreTheFirstCandidateHoldingTheFirstScene) {
    const fs::path root = Fresh("assets");
    // Both kinds of folder get a scenes folder, so the empty one differs by the scene file alone.
    // The temporary stream closes at the end of its statement, which puts the file on disk before
    // the search.
    auto make = [&](const fs::path& dir, bool bScene) {
        fs::create_directories(dir / "scenes");
        if (bScene) std::ofstream(dir / "scenes" / "Start.scene") << "\n";
        return dir.string();
    };
    const std::string good = make(root / "tree" / "assets", true);
    const std::string empty = make(root / "empty" / "assets", false);
    const std::string named = make(root / "data", true);
    const std::string missing = (root / "missing" / "assets").string();
    struct Case {
        std::vector<std::string> candidates;
        std::string found;
        std::string error;
    };
    const Case cases[] = {
        {{missing, empty, good}, good, ""},
        {{good, missing}, good, ""},
        {{missing, empty},
         "",
         "no assets folder (one holding scenes/Start.scene) in " + missing + ", " + empty},
        {{named}, "", "the assets folder " + named + " must be named assets"},
        {{good + "/"}, good, ""},
        {{}, "", "no assets folder (one holding scenes/Start.scene) in no place"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(zrClient_Find_Assets(c.candidates, err), c.found) << c.error;
        EXPECT_EQ(err, c.error);
    }
}

TEST(ClientOptions, AssetsAreLookedForBesideTheExecutableThenInTheSourceTree) {
    const char* old = std::getenv("ZR_ROOT");
    // The value is copied because the setenv and unsetenv calls below may invalidate the pointer
    // from getenv. Afterwards old is only compared with null, to tell an unset variable from an
    // empty one.
    const std::string saved = old ? old : "";
    // A ZR_ROOT from the developer's shell would add a candidate and break the count of three, so
    // it is cleared here and put back at the end.
    unsetenv("ZR_ROOT");
    // A folder given by the user is the only candidate: neither the executable's folder nor the
    // source tree is a fallback for it.
    EXPECT_EQ(zrClient_Assets_Candidates("/given", "/opt/zr/bin"), std::vector<std::string>{"/given"});
    const std::string tree = (fs::path(plat::test::repoRoot()) / "assets").string();
    auto c = zrClient_Assets_Candidates("", "/opt/zr/bin");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "/opt/zr/bin/assets");
    EXPECT_EQ(c[1], "/opt/zr/assets");
    // Compares what the two paths lead to on disk, so a candidate spelled differently from tree
    // still passes.
    EXPECT_TRUE(fs::equivalent(c[2], tree)) << c[2];
    setenv("ZR_ROOT", "/root-env", 1);
    c = zrClient_Assets_Candidates("", "/opt/zr/bin");
    // ZR_ROOT adds one place in front of the others instead of replacing them.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], "/root-env/assets");
    if (old)
        setenv("ZR_ROOT", saved.c_str(), 1);
    else
        unsetenv("ZR_ROOT");
}

// The executable itself, run from a folder that holds no assets.
TEST(ClientExecutable, CommandLineFromAnotherFolder) {
    const fs::path cwd = Fresh("cwd");
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* out;  // in standard output
        const char* err;  // in standard error
    };
    const std::string nowhere = (cwd / "nowhere").string();
    const fs::path bad = cwd / "bad" / "assets";
    fs::create_directories(bad / "scenes");
    // The search only needs the file to exist, so this folder is accepted and the failure comes
    // later, when the scene is read. That is why its row expects exit code 3, while a bad command
    // line or a missing folder gives 2.
    std::ofstream(bad / "scenes" / "Start.scene") << "{ not a scene\n";
    const Case cases[] = {
        {{"--help"}, 0, "  --assets DIR ", ""},
        // The lists need no assets: printed from another folder, the map's line whole.
        {{"--list-forms"}, 0, "\n1600 zrFormMainMap\n", ""},
        {{"--list-handled"}, 0, "\n802 ZRS_EVENT_LIST\n", ""},
        {{"--frobnicate"}, 2, "", "zrclient: unknown option --frobnicate\nusage: zrclient"},
        {{"--seconds"}, 2, "", "zrclient: option --seconds needs a value\nusage: zrclient"},
        {{"--assets", nowhere}, 2, "", "zrclient: no assets folder (one holding scenes/Start.scene) in "},
        {{"--assets", bad.string(), "--documents", (cwd / "docs").string()},
         3,
         "",
         "zrclient: cannot boot the first scene: "},
    };
    for (const auto& c : cases) {
        const auto r = Run_Client(c.args, cwd);
        EXPECT_EQ(r.iExit, c.exit) << c.args[0];
        // An empty text is found in any string, so "" in a row means that the stream is not
        // checked, not that it must be empty.
        EXPECT_NE(r.stOut.find(c.out), std::string::npos) << c.args[0] << ": " << r.stOut;
        EXPECT_NE(r.stErr.find(c.err), std::string::npos) << c.args[0] << ": " << r.stErr;
    }
    // The row above stops before the list of places, because the folder's path differs between
    // machines. This run checks that the path is named.
    EXPECT_NE(Run_Client({"--assets", nowhere}, cwd).stErr.find(nowhere), std::string::npos);
}

TEST(ClientExecutable, FindsItsAssetsFromAnotherFolder) {
    const fs::path cwd = Fresh("road");
    // The script is passed as plain s.txt and so is found relative to cwd, the folder the client
    // process changes to before it starts.
    std::ofstream(cwd / "s.txt") << "waitfor BU_00001\nquit\n";
    const auto r =
        Run_Client({"--documents", (cwd / "docs").string(), "--script", "s.txt", "--seconds", "60"}, cwd);
    EXPECT_EQ(r.iExit, 0) << r.stOut << r.stErr;
    const auto lines = Lines(r.stOut);
    ASSERT_FALSE(lines.empty());
    // The comma after the path makes the whole folder name count, so a longer name that begins the
    // same way would fail. The path is normalized first, because the client is expected to print
    // it without parent-folder parts.
    EXPECT_EQ(
        lines[0].rfind("client: assets " +
                           (fs::path(plat::test::repoRoot()) / "assets").lexically_normal().string() + ",",
                       0),
        0u)
        << lines[0];
    // The newlines on both sides make this match a whole transcript line.
    EXPECT_NE(r.stOut.find("\nopened 0 zrFormStart\n"), std::string::npos) << r.stOut;
    EXPECT_EQ(lines.back().rfind("summary: ", 0), 0u);
    EXPECT_NE(lines.back().find(", script complete"), std::string::npos) << lines.back();
    // The working folder still has no assets folder, so the client did not make one there to run
    // from.
    EXPECT_FALSE(fs::exists(cwd / "assets"));
}

// A deployment error and the run's log lines are said once: the transcript
// shows what the client's console echo would repeat.
TEST(ClientExecutable, EachErrorIsSaidOnce) {
    const fs::path cwd = Fresh("once");
    std::ofstream(cwd / "d.json") << R"({"ZR_DEBUG_HOTS": "h"})";
    const auto bad = Run_Client({"--deploy", "d.json"}, cwd);
    EXPECT_EQ(bad.iExit, 2);
    EXPECT_EQ(bad.stOut, "");
    // One line naming the file, the key and the keys that are allowed.
    ASSERT_EQ(Lines(bad.stErr).size(), 1u) << bad.stErr;
    // The quoted key is the misspelt one from the file. The two names with a space in front come
    // from the list of allowed keys.
    for (const char* part : {"deployment file d.json", "\"ZR_DEBUG_HOTS\"", " ZR_DEBUG_HOST ", " stAdUnitId"})
        EXPECT_NE(bad.stErr.find(part), std::string::npos) << part << ": " << bad.stErr;

    // A login to a closed port: connection and error lines in the transcript only.
    const auto r = Run_Client(
        {"--documents", (cwd / "docs").string(), "--login", "--server", "127.0.0.1:1", "--seconds", "1.5"},
        cwd);
    // A refused connection does not fail the run: with no script to complete, it ends after its
    // 1.5 seconds with exit code 0.
    EXPECT_EQ(r.iExit, 0) << r.stErr;
    int said = 0;
    for (const auto& l : Lines(r.stOut))
        for (const char* prefix : {"error: ", "connection: "})
            if (l.rfind(prefix, 0) == 0) {
                ++said;
                // The prefix is cut off before the search, since a console echo could carry the
                // same text without it.
                EXPECT_EQ(r.stErr.find(l.substr(std::string(prefix).size())), std::string::npos) << l;
            }
    // Without this the loop would also pass on a transcript that has no error or connection line
    // at all.
    EXPECT_GT(said, 0) << r.stOut;
    EXPECT_EQ(r.stErr, "");
}

// SIGINT or SIGTERM: the run stops at once, says its summary and exits 128 + the signal.
TEST(ClientExecutable, ASignalStopsTheRunWithItsSummary) {
    for (int sig : {SIGINT, SIGTERM}) {
        const char* name = sig == SIGINT ? "SIGINT" : "SIGTERM";
        SCOPED_TRACE(name);
        const fs::path cwd = Fresh(std::string("signal-") + name);
        std::ofstream(cwd / "s.txt") << "waitfor BU_00001\nwait 600000\nquit\n";
        // Started without waiting for its end, since the signal has to arrive while it runs. The
        // run may last 1000 seconds and the script waits 600, so neither limit is near when the
        // signal is sent.
        const pid_t pid = zr::test::Start_Client(
            {"--documents", (cwd / "docs").string(), "--script", "s.txt", "--seconds", "1000"}, cwd);
        ASSERT_GT(pid, 0);
        // The signal comes once the long wait has begun.
        const bool waiting = plat::test::Eventually(
            [&] { return zr::test::Read_All(cwd / "client.out").find("> wait 600000") != std::string::npos; },
            120);
        // Signal and wait come before the check of waiting, so a client that never reached its
        // long wait is still stopped and reaped, and its output can be shown in the failure.
        kill(pid, sig);
        const auto r = zr::test::Wait_Client(pid, cwd);
        ASSERT_TRUE(waiting) << r.stOut;
        // With the usual signal numbers this is 130 for SIGINT and 143 for SIGTERM.
        EXPECT_EQ(r.iExit, 128 + sig);
        const auto lines = Lines(r.stOut);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("summary: ", 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find(
                      std::string("script line 2 (wait 600000) failed: cut short: stopped by ") + name),
                  std::string::npos)
            << lines.back();
    }
}

// Runs of the client in this process (so the audit can be read) on the
// start screens: no game server is needed for them.
class ClientRunning : public ::testing::Test {
protected:
    // A run sets the audit to its own bAudit, and the instance is shared by the whole process. It
    // is switched on again here so that later tests record their lookups.
    void TearDown() override { plat::LookupAudit::Instance().setEnabled(true); }
    // The exit code; the transcript's last line in `summary`.
    int Run(const std::string& script, zrClientOptions o = {}) {
        // The folder is named after the running test and wiped on each call, so a test that calls
        // Run in a loop never sees the documents of the run before.
        const fs::path dir = Fresh(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::ofstream(dir / "s.txt") << script;
        o.stDocuments = (dir / "docs").string();
        o.stScript = (dir / "s.txt").string();
        ::testing::internal::CaptureStdout();
        const int rc = zrClient_Run(o, "");
        // Reading the captured text also ends the capture, which has to happen before the next
        // call of Run starts another one.
        const auto lines = Lines(::testing::internal::GetCapturedStdout());
        summary = lines.empty() ? "" : lines.back();
        return rc;
    }
    std::string summary;
};

TEST_F(ClientRunning, ExitCodeSaysWhetherTheScriptReachedItsEnd) {
    struct Case {
        const char* script;
        double seconds;
        int exit;
        const char* end;  // the summary's end
    };
    const Case cases[] = {
        {"waitfor BU_00001\n# done\nquit\n", 30, 0, ", script complete"},
        {"waitfor BU_00001 20000\n", 30, 0, ", script complete"},
        {"\nwaitfor NO_SUCH_NODE 100\nquit\n", 30, 1,
         ", script line 2 (waitfor NO_SUCH_NODE 100) failed: NO_SUCH_NODE did not show within 100 ms"},
        {"click NO_SUCH_BUTTON 100\n", 30, 1,
         ", script line 1 (click NO_SUCH_BUTTON 100) failed: no object named NO_SUCH_BUTTON"},
        // A click waits for its target up to its bound (10000 ms by default), or the run's end.
        {"click NO_SUCH_BUTTON 4000\n", 0.3, 1, "; cut short: the run ended after its seconds"},
        // The run's seconds end a wait or a hold: the quit is never reached.
        {"wait 400\nquit\n", 0.1, 1,
         ", script line 1 (wait 400) failed: cut short: the run ended after its seconds"},
        {"wait 4000\nquit\n", 0.3, 1,
         ", script line 1 (wait 4000) failed: cut short: the run ended after its seconds"},
        {"waitfor BU_00001\nhold BU_00001 4000\nquit\n", 0.3, 1,
         ", script line 2 (hold BU_00001 4000) failed: cut short: the run ended after its seconds"},
        {"waitfor NO_SUCH_NODE 5000\n", 0.1, 1,
         "failed: NO_SUCH_NODE did not show before the end: the run ended after its seconds"},
        {"leave\n", 30, 1, ", script line 1 (leave) failed: leave: no race is shown"},
        {"waitfor BU_00001\nwaitgone BU_00001 100\n", 30, 1,
         ", script line 2 (waitgone BU_00001 100) failed: BU_00001 still shows after 100 ms"},
        {"waitgone NO_SUCH_NODE\nquit\n", 30, 0, ", script complete"},
        {"waitsaid 100 no such line\n", 30, 1,
         ", script line 1 (waitsaid 100 no such line) failed: no line \"no such line\" within 100 ms"},
        {"waitsaid 0 mode\n", 30, 1, "failed: expected: waitsaid MS TEXT"},
    };
    for (const auto& c : cases) {
        zrClientOptions o;
        o.fSeconds = c.seconds;
        // The summary is printed even in a quiet run, and the checks below rely on it.
        o.bQuiet = true;
        EXPECT_EQ(Run(c.script, o), c.exit) << c.script;
        EXPECT_EQ(summary.rfind("summary: ", 0), 0u) << summary;
        EXPECT_NE(summary.find(c.end), std::string::npos) << summary;
        // A cut wait ran fewer frames than its milliseconds would take.
        if (std::string(c.script).find(" 4000\n") != std::string::npos) {
            // "summary: " is 9 characters long, and stol reads the frame count behind it up to the
            // first character that is no digit. At 33 ms a frame, 4000 ms take 4000 / 33 = 121
            // frames in whole numbers, while these rows are cut after 0.3 seconds. The click, wait
            // and hold rows ending in 4000 all come through here.
            EXPECT_LT(std::stol(summary.substr(9)), 4000 / 33) << summary;
        }
    }
}

// The help's script verbs are the ones the script reader takes: each runs
// as a line of its own without being an unknown action; others are refused.
TEST_F(ClientRunning, HelpListsTheVerbsTheScriptReaderTakes) {
    const auto lines = Lines(zrClient_Usage());
    auto at = std::find(lines.begin(), lines.end(), "script verbs:");
    ASSERT_NE(at, lines.end());
    std::set<std::string> help;
    // Starts on the line after the heading and ends at the first line not indented by four spaces.
    // The verb runs from column 4 to the next space. A line with no further space gives npos - 4,
    // still longer than any line, so substr takes the rest.
    for (++at; at != lines.end() && at->rfind("    ", 0) == 0; ++at)
        help.insert(at->substr(4, at->find(' ', 4) - 4));
    // The verbs come from two tables, the UI driver's and the client's own. As sets they compare
    // without regard to order, and a verb missing on either side fails the test.
    std::set<std::string> reader;
    for (const auto& v : plat::UiDriver::Verbs()) reader.insert(v.name);
    for (const auto& v : zrClient_Verbs()) reader.insert(v.name);
    EXPECT_EQ(help, reader);
    for (const std::string& verb : help) {
        SCOPED_TRACE(verb);
        zrClientOptions o;
        // Verbs run here without their arguments, so many may fail or wait. The short bound ends
        // them, and the exit code is ignored because only the unknown action text matters.
        o.fSeconds = 0.3;
        o.bQuiet = true;
        Run(verb + "\n", o);
        EXPECT_EQ(summary.find("unknown action"), std::string::npos) << summary;
    }
    // The opposite case: a verb in neither table must produce the very text whose absence the loop
    // checked, otherwise that check would prove nothing.
    zrClientOptions o;
    o.bQuiet = true;
    EXPECT_EQ(Run("jump BU_00001\n", o), 1);
    EXPECT_NE(summary.find("failed: unknown action jump"), std::string::npos) << summary;
}

TEST_F(ClientRunning, LookupAuditIsOffUnlessAsked) {
    auto& audit = plat::LookupAudit::Instance();
    EXPECT_TRUE(audit.isEnabled());  // tests record every lookup
    // The run without the audit comes first, so lookups recorded by the other run cannot be in the
    // total that has to be 0.
    for (bool bAudit : {false, true}) {
        zrClientOptions o;
        o.bAudit = bAudit;
        o.bQuiet = true;
        EXPECT_EQ(Run("waitfor BU_00001\nwait 300\nquit\n", o), 0) << summary;
        // The setting outlasts the run, which lets the test read it here.
        EXPECT_EQ(audit.isEnabled(), bAudit);
        if (bAudit) {
            EXPECT_GT(audit.Total(), 0u);
            // The number in the summary has to be the audit's own total. The two can be compared
            // because the client ran inside the test's process.
            EXPECT_NE(summary.find(", lookups " + std::to_string(audit.Total()) + " ("), std::string::npos)
                << summary;
        } else {
            EXPECT_EQ(audit.Total(), 0u);
            EXPECT_EQ(summary.find("lookups"), std::string::npos) << summary;
        }
    }
}

}  // namespace
