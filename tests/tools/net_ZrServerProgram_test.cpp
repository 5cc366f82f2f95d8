/*
 * Runs the built zrserver program as a child process and judges it from outside: the ports line on
 * its stdout, the error line on its stderr, its exit code, and its answers over TCP, UDP and HTTP.
 * A test starts a Program, reads one line with readLine and, when the server is meant to serve,
 * parses that line as JSON to learn which ports to connect to. Serving runs end through
 * finish(SIGTERM) and must exit with 0; runs with unusable options end by themselves, so they use
 * finish(0) and compare the code. Each test skips when the program has not been built.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrDeploy.h"
#include "platform/io/Files.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "platform/io/Socket.h"
#include "tests/platform/io/TempDir.h"
#include "tests/support/Eventually.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/WireRead.h"
#include "tools/server/WireMessage.h"

// POSIX leaves this declaration to the program; posix_spawn gets it so that the child inherits the
// test's environment.
extern char** environ;

namespace {

// The program sits beside the test folder of the build tree.
std::filesystem::path programPath() {
    // The link names the running test binary, so the result does not depend on the working
    // directory. The two parent_path calls drop the file name and its folder: build/tests/t leads
    // to build/tools/zrserver.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "zrserver";
}

// One line from fd within timeoutMs.
std::string readLine(int fd, int timeoutMs) {
    // Reads one byte at a time so that nothing after the newline is taken from the pipe. On a
    // timeout, end of file or read error the text gathered so far is returned, possibly empty, so
    // callers must check the content.
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop look at the deadline again; a timeout and an
        // interrupted poll are both simply retried.
        if (::poll(&p, 1, 100) <= 0) continue;
        char c;
        // Once the child is gone, poll reports the hang-up and read returns 0, which ends the wait
        // well before the deadline.
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

// zrserver run with the given options, stdout and stderr on pipes.
class Program {
public:
    // The arguments are taken by value because argv points into their buffers, which must stay
    // alive and writable until posix_spawn returns. If a pipe or the spawn fails, pid_ stays 0 and
    // started() tells the test.
    explicit Program(std::vector<std::string> args) {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        // These actions run in the child in the order they are added: the write ends become its
        // stdout and stderr, then its copies of the read ends are closed.
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_adddup2(&fa, err[1], 2);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addclose(&fa, err[0]);
        std::string path = programPath().string();
        std::vector<char*> argv{path.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number instead of setting errno, and pid_ cannot be relied
        // on after a failure, hence the reset to 0.
        if (posix_spawn(&pid_, path.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        ::close(err[1]);
        // The parent's write ends are closed by now; if they stayed open, readLine would never see
        // end of file after the child exits.
        out_ = out[0];
        err_ = err[0];
    }
    // Covers tests that leave early through an ASSERT: the child is killed and reaped, so no
    // server outlives its test. After a successful finish pid_ is 0 and only the pipes are closed.
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }
    bool started() const { return pid_ > 0; }
    int out() const { return out_; }
    int err() const { return err_; }
    // Sends sig (0: none) and waits up to 30 s for the exit; -1 if it does not end.
    int finish(int sig) {
        if (sig) ::kill(pid_, sig);
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so the condition can be
        // polled. On a timeout pid_ is kept, and the destructor then kills the child.
        if (!plat::test::Eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 30)) return -1;
        // The child is reaped and the system may reuse its number, so the destructor must not
        // signal it.
        pid_ = 0;
        // A death by signal is given as shells do it: an unhandled SIGTERM (15) yields 143, so
        // expecting 0 proves that the server caught the signal and ended in order.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    // 0 means there is no child left to signal or wait for.
    pid_t pid_ = 0;
    int out_ = -1, err_ = -1;
};

}  // namespace

TEST(ZrServerProgram, PrintsPortsAnswersAndStopsOnSigterm) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    Program run({"--print-ports", "--quiet"});
    ASSERT_TRUE(run.started());

    std::string line = readLine(run.out(), 20000);
    auto ports = plat::parseJson(line);
    // Failures are gathered in ok rather than asserted, so the SIGTERM check at the end runs even
    // when the ports line or the connection is bad.
    bool ok = ports && ports->contains("tcp") && ports->contains("http") && ports->contains("udp1");
    if (ok) {
        plat::TcpSocket s;
        ok = s.connect("127.0.0.1", (*ports)["tcp"].get<uint16_t>(), 5000);
        EXPECT_TRUE(ok) << plat::socketError();
        std::string ping = zrtools::encode({.type = Common::ZRC_LIFT_MARK});
        uint8_t head[16] = {};
        // Only the 16 bytes of the head are read, since the type alone shows that the request was
        // answered.
        if (ok) ok = s.writeAll(ping.data(), ping.size()) && s.readExact(head, 16);
        EXPECT_TRUE(ok);
        zrtools::Message m;
        zrtools::readHead(head, m);
        EXPECT_EQ(m.type, Common::ZRS_LIFT_MARK);
    } else {
        ADD_FAILURE() << "no ports line: " << line;
    }
    int rc = run.finish(SIGTERM);
    ASSERT_NE(rc, -1) << "zrserver did not stop on SIGTERM";
    EXPECT_EQ(rc, 0);
}

// The way a play script runs it: default textures and deployment from the
// working directory, a fresh content folder and deployment file.
TEST(ZrServerProgram, MakesContentAndDeploymentForItsPorts) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    plat_test::TempDir dir;
    const auto deploy = dir.path() / "deploy.json";
    Program run({"--make-content", (dir.path() / "content").string(), "--deploy-out", deploy.string(),
                 "--print-ports", "--quiet"});
    ASSERT_TRUE(run.started());
    std::string line = readLine(run.out(), 30000);
    auto ports = plat::parseJson(line);
    ASSERT_TRUE(ports && ports->contains("tcp"))
        << "no ports line: " << line << " / " << readLine(run.err(), 100);

    // Written before the ports line.
    std::string err;
    // Loading the written file replaces the deployment that zrDeploy::Get returns, so the checks
    // below see it as a client would.
    ASSERT_TRUE(zrDeploy::Load(deploy.string(), &err)) << err;
    auto d = zrDeploy::Get();
    EXPECT_EQ(d->ZR_DEBUG_PORT, (*ports)["tcp"].get<int>());
    EXPECT_EQ(d->ZR_NODE_PORT2, (*ports)["udp2"].get<int>());
    std::shared_ptr<plat::HttpRequest> r;
    {
        // Closed before the stop, so no kept-alive connection holds the stub.
        plat::HttpClient http;
        // The address comes from the written file, so an answer also proves that the file points
        // at this run's HTTP port.
        r = plat::test::fetch(http, d->ZRE_IP_LIST_URL + "zrServer.php");
    }
    // Goes back to the default deployment before the next ASSERT can leave the test, so that later
    // tests do not see this run's ports.
    zrDeploy::Load_Default();
    ASSERT_TRUE(r->done() && r->error().empty()) << r->error();
    auto list = plat::parseJson(r->text());
    ASSERT_TRUE(list) << r->text();
    EXPECT_EQ((*list)["ser_list"][0]["port"], (*ports)["tcp"]);
    EXPECT_EQ(run.finish(SIGTERM), 0);
}

TEST(ZrServerProgram, FileFailuresExitWithOne) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    plat_test::TempDir dir;
    // A regular file: no folder or file can be made below it, which forces the write failures in
    // the first and third case.
    const auto plain = dir.path() / "plain";
    ASSERT_TRUE(plat::Files::writeAtomic(plain, std::vector<uint8_t>{'x'}));
    struct Case {
        std::vector<std::string> args;
        const char* named;  // in the error line
    } cases[] = {
        {{"--make-content", (plain / "content").string()}, "plain"},
        {{"--make-content", (dir.path() / "c").string(), "--textures", (dir.path() / "none").string()},
         "none"},
        {{"--deploy-out", (plain / "deploy.json").string()}, "plain"},
        {{"--deploy-out", (dir.path() / "d.json").string(), "--deploy-base",
          (dir.path() / "gone.json").string()},
         "gone.json"},
    };
    // The error line must name the path at fault, so each case looks for a part of that path in
    // it.
    for (auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        c.args.push_back("--quiet");
        Program run(c.args);
        ASSERT_TRUE(run.started());
        std::string line = readLine(run.err(), 20000);
        EXPECT_EQ(run.finish(0), 1);
        EXPECT_TRUE(line.starts_with("zrserver: ")) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
    }
    // Only the last case names d.json; a missing base must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "d.json"));
}

namespace {

// One message from the socket: head, then its payload.
bool readMessage(plat::TcpSocket& s, zrtools::Message& m) {
    // The head gives the payload length as 16 bits, so a payload has at most 65535 bytes. False
    // means the stream ended or failed before the message was complete.
    uint8_t head[zrtools::kHeadSize] = {};
    if (!s.readExact(head, sizeof head)) return false;
    const uint16_t n = zrtools::readHead(head, m);
    m.payload.assign(n, '\0');
    return n == 0 || s.readExact(m.payload.data(), n);
}

}  // namespace

// The way scripts/play runs it: the world that --make-content wrote answers the
// login with the record and the race-horse list in parts.
TEST(ZrServerProgram, ServesTheWorldItWrote) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    plat_test::TempDir dir;
    const auto content = dir.path() / "content";
    // The world file lies inside the content folder made by the same run, so the content has to be
    // written before the world is read.
    Program run({"--make-content", content.string(), "--world", (content / "world.json").string(),
                 "--print-ports", "--quiet"});
    ASSERT_TRUE(run.started());
    auto ports = plat::parseJson(readLine(run.out(), 30000));
    ASSERT_TRUE(ports && ports->contains("tcp")) << readLine(run.err(), 100);
    plat::TcpSocket s;
    ASSERT_TRUE(s.connect("127.0.0.1", (*ports)["tcp"].get<uint16_t>(), 5000)) << plat::socketError();
    // Both requests go out in one write, so the server has to separate them by their heads.
    std::string out = zrtools::encode({.type = 1, .payload = "{}"}) + zrtools::encode({.type = 551});
    ASSERT_TRUE(s.writeAll(out.data(), out.size()));
    std::vector<uint16_t> types;
    std::vector<int32_t> flags;
    zrtools::Message m;
    // Stops at the third 552, or earlier if the connection fails; the comparisons below then show
    // how far the answers came.
    while (flags.size() < 3 && readMessage(s, m)) {
        types.push_back(m.type);
        if (m.type == 552) flags.push_back(m.da1);
        if (m.type == 6) {
            auto c = plat::parseJson(m.payload);
            ASSERT_TRUE(c) << m.payload;
            EXPECT_EQ((*c)["level"], 12);
        }
    }
    EXPECT_EQ(types, (std::vector<uint16_t>{101, 2, 6, 351, 752, 754, 552, 552, 552}));
    EXPECT_EQ(flags, (std::vector<int32_t>{0, 1, 2}));
    s.close();
    EXPECT_EQ(run.finish(SIGTERM), 0);
}

TEST(ZrServerProgram, WorldFailuresExitWithOne) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    plat_test::TempDir dir;
    const auto bad = dir.path() / "bad.json";
    // This is valid JSON but an array, so the refusal comes from its content, while gone.json
    // covers a file that is not there.
    ASSERT_TRUE(plat::Files::writeAtomic(bad, std::vector<uint8_t>{'[', '1', ']'}));
    for (const auto& f : {bad, dir.path() / "gone.json"}) {
        Program run({"--world", f.string(), "--quiet"});
        ASSERT_TRUE(run.started());
        std::string line = readLine(run.err(), 20000);
        EXPECT_EQ(run.finish(0), 1);
        EXPECT_TRUE(line.starts_with("zrserver: world ")) << line;
        EXPECT_NE(line.find(f.filename().string()), std::string::npos) << line;
    }
}

// The race and settings options refuse what they cannot use before serving.
TEST(ZrServerProgram, RaceAndSettingsFailures) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    plat_test::TempDir dir;
    const auto world = dir.path() / "world.json";
    // An empty object, so that the case using it fails on its --settings value and not on the
    // world.
    ASSERT_TRUE(plat::Files::writeAtomic(world, std::vector<uint8_t>{'{', '}'}));
    // Code 2 goes with a command line that is malformed or lacks a needed option, code 1 with
    // well-formed options whose values cannot be used. For --reply-lost, 65536 is the first number
    // that no longer fits in 16 bits.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* named;  // in the first error line
    } cases[] = {
        {{"--race", "5", "--race-course", "1", "4"}, 1, "no layout for map 1 way 4"},
        {{"--race", "5", "--race-course", "1"}, 2, "usage"},
        {{"--race", "5", "--race-speeds", "1,x"}, 2, "usage"},
        {{"--race", "5", "--race-speeds", "1,-2"}, 2, "usage"},
        {{"--settings", "{\"node_enable\":1}"}, 2, "--settings needs --world"},
        {{"--world", world.string(), "--settings", "[1]"}, 1, "--settings"},
        {{"--reply-lost", "x"}, 2, "usage"},
        {{"--reply-lost", "65536"}, 2, "usage"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
        c.args.push_back("--quiet");
        Program run(c.args);
        ASSERT_TRUE(run.started());
        std::string line = readLine(run.err(), 20000);
        EXPECT_EQ(run.finish(0), c.code);
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
    }
}

// --race twice: each race's timeline starts at its own node login, one after the
// other in the same run, and sends only its own race number.
TEST(ZrServerProgram, PlaysEachRaceFromItsOwnLogin) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    // Builds twelve speeds, \"300,300,...\", as many as the 904 messages counted for each race
    // below.
    std::string speeds = "300";
    for (int k = 1; k < 12; ++k) speeds += ",300";
    Program run({"--print-ports", "--quiet", "--race", "41", "--race", "42", "--race-speeds", speeds});
    ASSERT_TRUE(run.started());
    auto ports = plat::parseJson(readLine(run.out(), 20000));
    ASSERT_TRUE(ports && ports->contains("udp1"));
    // Both logins use this one socket, so a late message from race 42 would turn up among those of
    // race 41 and fail the da1 check.
    plat::UdpSocket u;
    ASSERT_TRUE(u.connect("127.0.0.1", (*ports)["udp1"].get<uint16_t>()));
    // The second race first, then the first: the messages of one race until its 999.
    for (int32_t race : {42, 41}) {
        SCOPED_TRACE(race);
        const std::string login = zrtools::encode({.type = 1051, .da1 = race});
        ASSERT_EQ(u.send(login.data(), login.size()), long(login.size()));
        std::vector<zrtools::Message> got;
        ASSERT_TRUE(zr::test::ReadWireUntil(u, 999, got, 20));
        EXPECT_EQ(got.front().type, 901);
        size_t results = 0;
        for (const auto& m : got) {
            EXPECT_EQ(m.da1, race) << "type " << m.type;
            // The comparison adds 1 for a 904 and 0 for any other type.
            results += m.type == 904;
        }
        EXPECT_EQ(results, 12u);
    }
    EXPECT_EQ(run.finish(SIGTERM), 0);
}
