// The local game server's HTTP side (loopback): scripted routes and files from a content
// folder, each with a chosen status, delay and body, and a log of every request.
//
//   zrtools::HttpStub web;
//   web.start();                                        // 127.0.0.1, ephemeral port
//   web.route("/zrServer.php", {.body = R"({"list":[]})"});
//   web.route("/missing", {.status = 404});
//   web.route("/big.zip", {.body = data, .chunk = 4096});   // chunked transfer
//   web.setContentFolder("/tmp/content");               // GET /a/b.txt -> <folder>/a/b.txt
//   std::string url = web.url("/zrServer.php");          // "http://127.0.0.1:<port>/zrServer.php"
//   web.waitForRequests(1);  web.requests()[0].query    // "p=10_20"
//
//   web.routeSequence("/node.php", {{.status = 500}, {.body = "ok"}});  // fails once
//
// Routes match the path exactly (no query) for any method; a route wins over a file.
// Files are served only from inside the folder; anything else is 404. Thread-safe.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zrtools {

struct HttpRoute {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain";
    int delayMs = 0;       // wait before answering
    size_t chunk = 0;      // > 0: chunked transfer in pieces of this size
    int chunkPauseMs = 0;  // pause between pieces
    std::map<std::string, std::string> headers{};
};

struct HttpRequestLog {
    std::string method;
    std::string path;                                // decoded path without query
    std::string query;                               // raw query text after '?', as sent
    std::multimap<std::string, std::string> params;  // decoded query values
    int status = 0;
};

class HttpStub {
public:
    HttpStub();
    ~HttpStub();
    HttpStub(const HttpStub&) = delete;
    HttpStub& operator=(const HttpStub&) = delete;

    bool start(uint16_t port = 0, const std::string& host = "127.0.0.1");
    void stop();
    uint16_t port() const { return port_.load(); }
    std::string url(const std::string& path = "/") const;

    void route(const std::string& path, HttpRoute r);
    // Answers in turn: the first request gets the first, and so on; the last one repeats.
    void routeSequence(const std::string& path, std::vector<HttpRoute> answers);
    void removeRoute(const std::string& path);
    void setContentFolder(const std::filesystem::path& folder);
    // Applied to files served from the content folder.
    void setFileDelay(int delayMs) { fileDelayMs_ = delayMs; }

    std::vector<HttpRequestLog> requests() const;
    size_t requestCount() const;
    void clearLog();
    bool waitForRequests(size_t count, int timeoutMs = 5000) const;
    void setLogger(std::function<void(const std::string&)> logger);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<uint16_t> port_{0};
    std::atomic<int> fileDelayMs_{0};
    std::thread thread_;
};

}  // namespace zrtools
