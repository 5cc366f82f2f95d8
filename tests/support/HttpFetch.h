// A blocking GET for tests without an engine: pumps the client until the
// request ends, 10 s at the most.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/io/Http.h"

namespace plat::test {

inline std::shared_ptr<HttpRequest> fetch(HttpClient& http, const std::string& url) {
    auto r = http.get(url);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r->done() && std::chrono::steady_clock::now() < end) {
        http.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return r;
}

}  // namespace plat::test
