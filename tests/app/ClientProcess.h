// Runs the built client executable as a user would: from a folder of the
// test's choosing, with the test process's own ZR_ROOT and ZR_PERSISTENT_PATH
// left out of its environment.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace zr::test {

struct ClientRun {
    int iExit = -1;  // exit code, or -1 when it did not exit normally
    std::string stOut, stErr;
};

inline std::string Read_All(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Starts the client from cwd, its output in cwd/client.out and client.err;
// the process id, or -1.
inline pid_t Start_Client(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    const std::string out = (cwd / "client.out").string(), err = (cwd / "client.err").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ZR_ROOT=", 8) && std::strncmp(*e, "ZR_PERSISTENT_PATH=", 19)) env.push_back(*e);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = ZR_CLIENT_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string dir = cwd.string();

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fo < 0 || fe < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(fo, 1);
        dup2(fe, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Waits for a client Start_Client began from cwd to end.
inline ClientRun Wait_Client(pid_t pid, const std::filesystem::path& cwd) {
    ClientRun r;
    if (pid < 0) return r;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.iExit = WEXITSTATUS(status);
    r.stOut = Read_All(cwd / "client.out");
    r.stErr = Read_All(cwd / "client.err");
    return r;
}

inline ClientRun Run_Client(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    return Wait_Client(Start_Client(args, cwd), cwd);
}

// The lines of `text`.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return out;
}

}  // namespace zr::test
