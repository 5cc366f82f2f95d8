/*
 * Runs a small HTTP server that answers GET and POST from set routes first, then from files in a
 * folder, and otherwise with 404. Each request is logged before its answer is sent, and
 * waitForRequests() sleeps until that log is long enough. Routes, folder, log and logger are
 * shared between the server's threads and the callers under one mutex, which is released before
 * any file reading, logging or delay.
 */
#include "tools/server/HttpStub.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/io/Files.h"

namespace zrtools {

// mu guards the members below it except cv, which is signalled when log grows.
struct HttpStub::Impl {
    httplib::Server server;
    mutable std::mutex mu;
    mutable std::condition_variable cv;
    struct Answers {
        std::vector<HttpRoute> list;
        // Counts the requests served from this list and may run past its end; the handler limits
        // it when reading.
        size_t next = 0;
    };
    std::map<std::string, Answers> routes;
    std::filesystem::path folder;
    std::vector<HttpRequestLog> log;
    std::function<void(const std::string&)> logger;
};

namespace {

void pause(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The delay comes first, on the thread that serves the request. A chunk size of 0 sends the body
// whole.
void answer(const HttpRoute& r, httplib::Response& res) {
    pause(r.delayMs);
    res.status = r.status;
    for (const auto& [k, v] : r.headers) res.set_header(k, v);
    if (r.chunk == 0) {
        res.set_content(r.body, r.contentType);
        return;
    }
    // The provider runs after this function has returned, when r may be gone, so it shares
    // ownership of a copy of the body.
    auto body = std::make_shared<std::string>(r.body);
    size_t chunk = r.chunk;
    int pauseMs = r.chunkPauseMs;
    res.set_chunked_content_provider(r.contentType,
                                     [body, chunk, pauseMs](size_t offset, httplib::DataSink& sink) {
                                         if (offset >= body->size()) {
                                             sink.done();
                                             return true;
                                         }
                                         if (offset > 0) pause(pauseMs);
                                         // A body of 10 bytes with chunk 4 goes out as 4, 4 and 2,
                                         // with a pause before the second and third. At offset 10
                                         // the transfer is ended.
                                         size_t n = std::min(chunk, body->size() - offset);
                                         return sink.write(body->data() + offset, n);
                                     });
}

}  // namespace

HttpStub::HttpStub() : impl_(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        HttpRequestLog entry;
        entry.method = req.method;
        entry.path = req.path;
        size_t q = req.target.find('?');
        // Keeps the query as it was sent, still encoded.
        if (q != std::string::npos) entry.query = req.target.substr(q + 1);
        for (const auto& [k, v] : req.params) entry.params.emplace(k, v);

        HttpRoute route;
        bool found = false;
        std::filesystem::path folder;
        {
            std::lock_guard lk(impl_->mu);
            auto it = impl_->routes.find(req.path);
            if (it != impl_->routes.end() && !it->second.list.empty()) {
                auto& a = it->second;
                // The last answer repeats once the list is used up: with two answers, the third
                // request gets the second again. The route is copied, so it can be replaced while
                // this request is still being answered.
                route = a.list[std::min(a.next, a.list.size() - 1)];
                ++a.next;
                found = true;
            }
            folder = impl_->folder;
        }
        // Only reached without a route. The bare "/" is left out, and a name must pass isSafeName
        // before it is joined to the folder.
        if (!found && !folder.empty() && req.path.size() > 1) {
            std::string name = req.path.substr(1);
            if (plat::Files::isSafeName(name)) {
                auto bytes = plat::Files::readAll(folder / name);
                std::error_code ec;
                if (bytes && std::filesystem::is_regular_file(folder / name, ec)) {
                    route.body.assign(bytes->begin(), bytes->end());
                    route.contentType = "application/octet-stream";
                    route.delayMs = fileDelayMs_;
                    found = true;
                }
            }
        }
        if (!found) {
            route.status = 404;
            route.body = "not found";
        }
        entry.status = route.status;
        std::function<void(const std::string&)> logger;
        {
            std::lock_guard lk(impl_->mu);
            // Logged before the answer goes out, so a waiting caller may wake before the client
            // has its response.
            impl_->log.push_back(entry);
            logger = impl_->logger;
        }
        impl_->cv.notify_all();
        // Called on a copy and outside the lock, so a logger may itself use methods such as
        // requests() without blocking on mu.
        if (logger) logger("http: " + req.method + " " + req.target + " -> " + std::to_string(route.status));
        answer(route, res);
    };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    // One request per connection: an idle kept-alive connection would hold
    // its worker, and so stop(), for the whole keep-alive timeout.
    impl_->server.set_keep_alive_max_count(1);
}

HttpStub::~HttpStub() {
    stop();
}

// Returns true at once when already started, ignoring the new arguments. Port 0 takes any free
// port, which port_ then holds. The wait for the loop is limited to 5000 rounds of 1 ms.
bool HttpStub::start(uint16_t port, const std::string& host) {
    if (thread_.joinable()) return true;
    int bound = port == 0 ? impl_->server.bind_to_any_port(host)
                          : (impl_->server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return false;
    port_ = static_cast<uint16_t>(bound);
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() only takes effect once the loop runs.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// After the join the thread is no longer joinable, so a second call, such as the destructor's,
// does nothing.
void HttpStub::stop() {
    if (!thread_.joinable()) return;
    impl_->server.stop();
    thread_.join();
}

// Adds a missing leading slash: "a" and "/a" give the same address, and an empty path gives "/".
std::string HttpStub::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + (path.empty() || path[0] != '/' ? "/" : "") + path;
}

void HttpStub::route(const std::string& path, HttpRoute r) {
    routeSequence(path, {std::move(r)});
}

// Replaces earlier answers for the path and starts again from the first. An empty list acts as no
// route, so the folder is tried next.
void HttpStub::routeSequence(const std::string& path, std::vector<HttpRoute> answers) {
    std::lock_guard lk(impl_->mu);
    impl_->routes[path] = {std::move(answers), 0};
}

void HttpStub::removeRoute(const std::string& path) {
    std::lock_guard lk(impl_->mu);
    impl_->routes.erase(path);
}

void HttpStub::setContentFolder(const std::filesystem::path& folder) {
    std::lock_guard lk(impl_->mu);
    impl_->folder = folder;
}

std::vector<HttpRequestLog> HttpStub::requests() const {
    std::lock_guard lk(impl_->mu);
    return impl_->log;
}

size_t HttpStub::requestCount() const {
    std::lock_guard lk(impl_->mu);
    return impl_->log.size();
}

void HttpStub::clearLog() {
    std::lock_guard lk(impl_->mu);
    impl_->log.clear();
}

// count is the total in the log since the last clearLog(), not the number of new requests. It
// returns at once when that many are already there, and false when the time runs out first.
bool HttpStub::waitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lk(impl_->mu);
    return impl_->cv.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                              [&] { return impl_->log.size() >= count; });
}

void HttpStub::setLogger(std::function<void(const std::string&)> logger) {
    std::lock_guard lk(impl_->mu);
    impl_->logger = std::move(logger);
}

}  // namespace zrtools
