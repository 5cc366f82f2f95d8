#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/io/Json.h"
#include "platform/io/Socket.h"
#include "tools/server/WireMessage.h"

extern char** environ;

namespace {

// The program sits beside the test folder of the build tree.
std::filesystem::path programPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "zrserver";
}

// One line from fd within timeoutMs.
std::string readLine(int fd, int timeoutMs) {
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char c;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

}  // namespace

TEST(ZrServerProgram, PrintsPortsAnswersAndStopsOnSigterm) {
    auto exe = programPath();
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::string path = exe.string();
    char* argv[] = {path.data(), const_cast<char*>("--print-ports"), const_cast<char*>("--quiet"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);

    std::string line = readLine(out[0], 20000);
    ::close(out[0]);
    auto ports = plat::parseJson(line);
    bool ok = ports && ports->contains("tcp") && ports->contains("http") && ports->contains("udp1");
    if (ok) {
        plat::TcpSocket s;
        ok = s.connect("127.0.0.1", (*ports)["tcp"].get<uint16_t>(), 5000);
        EXPECT_TRUE(ok) << plat::socketError();
        std::string ping = zrtools::encode({.type = zrtools::kTypeKeepAlive});
        uint8_t head[16] = {};
        if (ok) ok = s.writeAll(ping.data(), ping.size()) && s.readExact(head, 16);
        EXPECT_TRUE(ok);
        zrtools::Message m;
        zrtools::readHead(head, m);
        EXPECT_EQ(m.type, zrtools::kTypeKeepAliveAnswer);
    } else {
        ADD_FAILURE() << "no ports line: " << line;
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 300 && done == 0; ++i) {
        done = ::waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "zrserver did not stop on SIGTERM";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
