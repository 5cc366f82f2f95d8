/*
 * Simulates a social SDK: each call is recorded, then answered from scripted_ or with a default
 * built here. Results are chosen during the call but reach the callback through the queue.
 */
#include "platform/io/SocialSdk.h"

#include "platform/io/Json.h"

namespace plat {

// Takes the oldest result queued under the key. A used-up key stays in the map with an empty list,
// hence both checks.
bool SocialSdk::takeScripted(const std::string& key, SocialResult& out) {
    auto it = scripted_.find(key);
    if (it == scripted_.end() || it->second.empty()) return false;
    out = std::move(it->second.front());
    it->second.pop_front();
    return true;
}

void SocialSdk::deliver(Callback cb, SocialResult r) {
    queue_.post([cb = std::move(cb), r = std::move(r)] {
        if (cb) cb(r);
    });
}

void SocialSdk::init(std::function<void()> done) {
    calls_.push_back({"init", ""});
    queue_.post([this, done = std::move(done)] {
        // Set when the queue runs, so isInitialized() stays false right after init().
        initialized_ = true;
        if (done) done();
    });
}

void SocialSdk::logInWithReadPermissions(const std::vector<std::string>& permissions, Callback cb) {
    std::string list;
    // The comma goes before later items only: "email" and "public_profile" give
    // "email,public_profile".
    for (const auto& p : permissions) list += (list.empty() ? "" : ",") + p;
    calls_.push_back({"login", list});
    SocialResult r;
    bool scripted = takeScripted("login", r);
    if (!scripted) {
        Json j;
        j["user_id"] = userId_;
        j["access_token"] = "local-token";
        j["granted_permissions"] = permissions;
        r.rawText = dumpJson(j);
    }
    // A login without error or cancel gives the token.
    bool success = r.error.empty() && !r.cancelled;
    queue_.post([this, success, cb = std::move(cb), r = std::move(r)] {
        // Login state changes just before the callback, which therefore already sees isLoggedIn()
        // as true.
        if (success) loggedIn_ = true;
        if (cb) cb(r);
    });
}

void SocialSdk::logInWithPublishPermissions(const std::vector<std::string>& permissions) {
    std::string list;
    for (const auto& p : permissions) list += (list.empty() ? "" : ",") + p;
    calls_.push_back({"loginPublish", list});
}

void SocialSdk::logOut() {
    calls_.push_back({"logout", ""});
    // Takes effect at once, unlike login, which waits for the queue.
    loggedIn_ = false;
}

void SocialSdk::graphRequest(const std::string& path, bool post, Callback cb,
                             const std::map<std::string, std::string>& form,
                             const std::vector<uint8_t>& picture) {
    // The lookup key leaves out form and picture: a GET of "me" looks for "graph GET me".
    std::string key = std::string("graph ") + (post ? "POST " : "GET ") + path;
    std::string detail = path;
    for (const auto& [k, v] : form) detail += " " + k + "=" + v;
    if (!picture.empty()) detail += " picture=" + std::to_string(picture.size()) + " bytes";
    calls_.push_back({post ? "graphPost" : "graphGet", detail});
    SocialResult r;
    // A scripted result is used even when logged out; the login check applies to default answers.
    if (!takeScripted(key, r)) {
        if (loggedIn_) {
            Json j = Json::object();
            // A GET asking for the name gets the configured user; other requests get {}.
            if (!post && path.find("fields=name") != std::string::npos) {
                j["name"] = userName_;
                j["id"] = userId_;
            }
            r.rawText = dumpJson(j);
        } else {
            r.error = "not logged in";
        }
    }
    deliver(std::move(cb), std::move(r));
}

void SocialSdk::appRequest(const AppRequest& request, Callback cb) {
    calls_.push_back({"appRequest", request.message});
    lastRequest_ = request;
    SocialResult r;
    if (!takeScripted("appRequest", r)) r.rawText = R"({"request":"1","to":"10002"})";
    deliver(std::move(cb), std::move(r));
}

}  // namespace plat
