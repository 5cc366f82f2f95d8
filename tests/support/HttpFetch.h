// A blocking GET for tests without an engine: pumps the client until the
// request ends, 10 s at the most.
#pragma once

#include <memory>
#include <string>

#include "platform/io/Http.h"
#include "tests/support/Eventually.h"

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

}  // namespace plat::test
