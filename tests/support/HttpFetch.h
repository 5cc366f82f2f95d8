// A blocking GET for tests without an engine: pumps the client until the
// request ends, 10 s at the most. And the wait for a client with an engine
// to have nothing in flight.
#pragma once

#include <memory>
#include <string>

#include "platform/io/Http.h"
#include "tests/support/Eventually.h"
#include "tests/support/Harness.h"

namespace plat::test {

inline std::shared_ptr<HttpRequest> fetch(HttpClient& http, const std::string& url) {
    auto r = http.get(url);
    Eventually(
        [&] {
            http.pump();
            return r->done();
        },
        10);
    return r;
}

// Frames without game time until `http` (pumped by h's engine) has nothing in
// flight: every request it started has reached its server, and the routines
// awaiting one have taken the result (a frame pumps before it resumes them).
inline bool httpIdle(Harness& h, HttpClient& http, double seconds = kRealWorkSec) {
    return h.settle([&] { return http.active() == 0; }, seconds);
}

}  // namespace plat::test
