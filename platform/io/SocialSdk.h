// The social-login SDK, recorded and scriptable: initialise, log in (read or publish
// permissions), log out, the access token's user id, graph GET and POST, and the
// app-request dialog. Every callback gets a SocialResult (error text, cancelled flag,
// raw text) on the main queue, never inside the call.
//
// Scripting: queueResult(key, result) answers the next call with that key, in order:
// "login", "appRequest", "graph GET <path>", "graph POST <path>" (path as the game passes
// it). Unscripted calls succeed: login gives the configured user, graph calls "{}", the
// app request {"request":"1","to":"10002"} (one friend invited).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/io/MainQueue.h"

namespace plat {

struct SocialResult {
    std::string error{};  // empty on success
    bool cancelled = false;
    std::string rawText{};
};

struct AppRequest {
    std::string message{};
    std::vector<std::string> to{};
    std::string filter{};  // e.g. "app_non_users"
    std::vector<std::string> excludeIds{};
    int maxRecipients = 0;
    std::string data{};
    std::string title{};
};

class SocialSdk {
public:
    using Callback = std::function<void(const SocialResult&)>;

    explicit SocialSdk(MainQueue& queue) : queue_(queue) {}

    // Game side.
    bool isInitialized() const { return initialized_; }
    void init(std::function<void()> done);
    bool isLoggedIn() const { return loggedIn_; }
    // User id of the current access token; "" when there is none.
    std::string tokenUserId() const { return loggedIn_ ? userId_ : std::string(); }
    void logInWithReadPermissions(const std::vector<std::string>& permissions, Callback cb);
    void logInWithPublishPermissions(const std::vector<std::string>& permissions);
    void logOut();
    // form: text fields; picture: optional image bytes (a photo post).
    void graphRequest(const std::string& path, bool post, Callback cb,
                      const std::map<std::string, std::string>& form = {},
                      const std::vector<uint8_t>& picture = {});
    void appRequest(const AppRequest& request, Callback cb);

    // Test side.
    void setUser(std::string id, std::string name) { userId_ = std::move(id), userName_ = std::move(name); }
    void queueResult(const std::string& key, SocialResult r) { scripted_[key].push_back(std::move(r)); }
    const std::vector<ServiceCall>& calls() const { return calls_; }
    const AppRequest& lastAppRequest() const { return lastRequest_; }

private:
    bool takeScripted(const std::string& key, SocialResult& out);
    void deliver(Callback cb, SocialResult r);

    MainQueue& queue_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string userId_ = "10001";
    std::string userName_ = "Local Player";
    std::map<std::string, std::deque<SocialResult>> scripted_;
    std::vector<ServiceCall> calls_;
    AppRequest lastRequest_;
};

}  // namespace plat
