// HTTP GET over libcurl's multi interface, driven by pump() once per frame on the main
// thread (attach() makes it the engine's HTTP-pump phase hook). Nothing blocks: a request
// object fills in as frames pass and is awaitable by step routines (`co_await request;`).
//
//   plat::HttpClient http;
//   auto r = http.get(url);                      // body in memory
//   auto d = http.download(url, path, size);     // body to a file (temporary, then renamed)
//   http.fire(url);                              // result ignored
//   ... each frame: http.pump();  r->done(), r->progress(), r->status(), r->text(), r->error()
//
// A request fails (error() set) on a transport failure, a time-out, a body over the cap,
// or an HTTP status of 400 or more (the body is still kept).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace plat {

class HttpRequest : public AsyncOperation {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return isDone(); }
    bool ok() const { return isDone() && !failed(); }
    int status() const { return status_; }                       // 0 until a response head arrived
    const std::vector<uint8_t>& bytes() const { return body_; }  // empty for downloads
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    uint64_t received() const { return received_; }  // body bytes so far
    int64_t expected() const { return expected_; }   // total body bytes, -1 when unknown
    const std::filesystem::path& file() const { return file_; }

private:
    friend class HttpClient;
    std::string url_;
    int status_ = 0;
    std::vector<uint8_t> body_;
    uint64_t received_ = 0;
    int64_t expected_ = -1;
    std::filesystem::path file_;
};

struct HttpOptions {
    long connectTimeoutMs = 15000;
    // A transfer slower than 1 byte/s for this long is abandoned.
    long stallTimeoutSec = 30;
    // Whole request; 0: no limit beyond the stall rule.
    long totalTimeoutMs = 0;
    // Largest body kept in memory by get().
    size_t maxBodyBytes = 64u << 20;
    std::string userAgent = "zrclient";
};

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url);
    // expectedSize (if known, e.g. from a patch list) gives progress when the server sends
    // no length. Folders of `file` are created.
    std::shared_ptr<HttpRequest> download(const std::string& url, const std::filesystem::path& file,
                                          uint64_t expectedSize = 0);
    void fire(const std::string& url);

    // Drives every transfer and finishes those that completed. Main thread.
    void pump();
    size_t active() const;
    // Fails every unfinished request with "cancelled".
    void cancelAll();

    // pump() as the engine's HttpPump hook, until detach() or destruction.
    void attach(Engine& engine);
    void detach();

    // Percent-encoding of a query value: everything outside A-Z a-z 0-9 - . _ ~ becomes %XX.
    static std::string encodeQueryValue(std::string_view value);

private:
    struct Transfer;
    std::shared_ptr<HttpRequest> start(const std::string& url, std::unique_ptr<Transfer> t);
    void finish(Transfer* t, int curlCode);
    static size_t onBody(char* data, size_t size, size_t n, void* user);

    HttpOptions options_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    Engine* engine_ = nullptr;
    HookId hook_ = 0;
};

}  // namespace plat
