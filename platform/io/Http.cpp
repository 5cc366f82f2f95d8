/*
 * Runs HTTP GET transfers over one libcurl multi handle. get() and download() build a Transfer and
 * pass it to start(), which sets up an easy handle and adds it to the multi handle. pump() then
 * moves the data, with libcurl calling onBody() from inside it, and passes completed handles to
 * finish(). transfers_ owns the running Transfers, and each shares its request object with the
 * caller. A download goes to a .part file that finish() renames on success.
 */
#include "platform/io/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace plat {

namespace fs = std::filesystem;

// State of one running request. libcurl keeps raw pointers to it, so it must stay at one address
// until its easy handle is cleaned up.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    // Shared with the caller, so the transfer can go on after the caller drops its copy, as fire()
    // does.
    std::shared_ptr<HttpRequest> request;
    bool toFile = false;
    // Fallback total for progress; 0 means unknown.
    uint64_t expectedSize = 0;
    fs::path part;  // download target while it runs
    std::FILE* out = nullptr;
    // Set by get(); onBody() does not check it for downloads.
    size_t maxBody = 0;
    std::string failure;  // set by the write callback
    char curlError[CURL_ERROR_SIZE] = {0};
    bool headSeen = false;
};

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Write callback, run by libcurl during pump(). Returning anything other than the chunk length
// makes libcurl abort the transfer.
size_t HttpClient::onBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t len = size * n;
    HttpRequest& r = *t->request;
    // Status and length are known once the first body bytes arrive, so they are read here and not
    // again for later chunks.
    if (!t->headSeen) {
        t->headSeen = true;
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        r.status_ = static_cast<int>(code);
        curl_off_t length = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The server's length wins over the caller's hint. With a hint of 5000, a reported 1200
        // gives 1200, and no reported length gives 5000; with neither, the total is -1.
        r.expected_ = length >= 0 ? static_cast<int64_t>(length)
                                  : (t->expectedSize ? static_cast<int64_t>(t->expectedSize) : -1);
    }
    if (t->toFile) {
        if (std::fwrite(data, 1, len, t->out) != len) {
            t->failure = "cannot write " + t->part.string();
            return 0;
        }
    } else {
        // Checked before appending, so the body never passes the cap: with a cap of 100 and 90
        // bytes held, a chunk of 20 fails and the 90 stay.
        if (r.body_.size() + len > t->maxBody) {
            t->failure = "response larger than " + std::to_string(t->maxBody) + " bytes";
            return 0;
        }
        r.body_.insert(r.body_.end(), data, data + len);
    }
    r.received_ += len;
    // Held at 0.999 while the transfer runs: 750 of 1000 bytes gives 0.75, but 1000 of 1000 still
    // gives 0.999 because finish() has yet to run. An unknown total leaves progress alone, and
    // also avoids a division by zero.
    if (r.expected_ > 0)
        r.setProgress(std::min(0.999f, static_cast<float>(static_cast<double>(r.received_) / r.expected_)));
    return len;
}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {
    globalInit();
    multi_ = curl_multi_init();
}

// The hook goes first so that pump() is not called again, then the easy handles leave the multi
// handle before it is freed.
HttpClient::~HttpClient() {
    detach();
    cancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url) {
    auto t = std::make_unique<Transfer>();
    t->maxBody = options_.maxBodyBytes;
    return start(url, std::move(t));
}

std::shared_ptr<HttpRequest> HttpClient::download(const std::string& url, const fs::path& file,
                                                  uint64_t expectedSize) {
    auto t = std::make_unique<Transfer>();
    t->toFile = true;
    t->expectedSize = expectedSize;
    t->part = file;
    t->part += ".part";
    // Created here rather than in start() because finish() needs file_ as the rename target, and a
    // failed open needs a request to report through.
    auto request = std::make_shared<HttpRequest>(url);
    request->file_ = file;
    std::error_code ec;
    // The error code is not examined: if the folder is missing, the fopen below fails and reports
    // it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    t->out = std::fopen(t->part.c_str(), "wb");
    if (!t->out) {
        request->fail("cannot create " + t->part.string());
        return request;
    }
    t->request = request;
    return start(url, std::move(t));
}

void HttpClient::fire(const std::string& url) {
    get(url);
}

// Takes ownership of the Transfer. Failure is reported through the returned request, which is
// never null.
std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, std::unique_ptr<Transfer> t) {
    if (!t->request) t->request = std::make_shared<HttpRequest>(url);
    auto request = t->request;
    CURL* e = curl_easy_init();
    if (!e) {
        if (t->out) std::fclose(t->out);
        request->fail("cannot start a transfer");
        return request;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Applies to redirects too, so a server cannot redirect the transfer to another scheme such as
    // file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    // Together these two abandon a transfer that stays below 1 byte per second for stallTimeoutSec
    // seconds.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.stallTimeoutSec);
    if (options_.totalTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    // The raw pointer stays valid when t moves into transfers_, since moving a unique_ptr does not
    // move the object it owns.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Lets pump() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
    return request;
}

void HttpClient::pump() {
    auto* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    // One perform call can complete several transfers, so the message queue is drained.
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // The result is read before finish() runs, because removing the handle there invalidates
        // msg.
        if (t) finish(t, msg->data.result);
    }
}

// Settles the outcome, puts the file in place, completes the request and then destroys the
// Transfer. That order means a download that reports success already has its final file.
void HttpClient::finish(Transfer* t, int code) {
    HttpRequest& r = *t->request;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = static_cast<int>(status);
    std::string error;
    // The callback's own text comes first: a body over the cap also makes libcurl report a write
    // error, which would say less.
    if (!t->failure.empty()) {
        error = t->failure;
    } else if (code != CURLE_OK) {
        error = t->curlError[0] ? t->curlError : curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (status >= 400) {
        error = "HTTP " + std::to_string(status);
    }
    if (t->out) {
        // fclose flushes buffered data, so a full disk may show up only here. It must come before
        // the rename and counts as a write failure.
        bool closed = std::fclose(t->out) == 0;
        t->out = nullptr;
        std::error_code ec;
        if (error.empty() && !closed) error = "cannot write " + t->part.string();
        if (error.empty()) {
            fs::rename(t->part, r.file_, ec);
            if (ec) error = "cannot rename " + t->part.string() + ": " + ec.message();
        }
        // Also covers HTTP errors: the body of a 404 is discarded for a download, while get()
        // leaves it in the request.
        if (!error.empty()) fs::remove(t->part, ec);
    }
    // With no length announced, the bytes received become the total.
    if (r.expected_ < 0) r.expected_ = static_cast<int64_t>(r.received_);
    if (error.empty())
        r.finish();
    else
        r.fail(error);
    // The easy handle must leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    // Destroys the Transfer, so neither t nor r may be used after this.
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; }),
                     transfers_.end());
}

size_t HttpClient::active() const {
    return transfers_.size();
}

void HttpClient::cancelAll() {
    // Emptied before requests are failed, so the loop walks a private list that later changes to
    // transfers_ cannot disturb.
    auto list = std::move(transfers_);
    transfers_.clear();
    for (auto& t : list) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        if (t->out) {
            std::fclose(t->out);
            std::error_code ec;
            // A partial download is deleted; the target file itself has not been touched.
            fs::remove(t->part, ec);
        }
        if (!t->request->isDone()) t->request->fail("cancelled");
    }
}

void HttpClient::attach(Engine& engine) {
    // Keeps at most one hook registered per client.
    detach();
    engine_ = &engine;
    hook_ = engine.addHook(Phase::HttpPump, [this] { pump(); });
}

void HttpClient::detach() {
    // The stored pointer is used only if it is still the current engine, so an engine that is no
    // longer current is not called.
    if (engine_ && Engine::current() == engine_) engine_->removeHook(hook_);
    engine_ = nullptr;
    hook_ = 0;
}

std::string HttpClient::encodeQueryValue(std::string_view value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte becomes three characters.
    out.reserve(value.size() * 3);
    // Unsigned, so that bytes from 0x80 up give valid table indexes below.
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            // High four bits first: a space (0x20) becomes %20, and the byte 0xC3 becomes %C3.
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace plat
