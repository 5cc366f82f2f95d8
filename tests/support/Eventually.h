// Waiting on real work (threads, sockets) without a tight timing assumption.
#pragma once

#include <functional>

namespace plat::test {

// Polls cond every 2 ms until it holds, for at most `seconds` of real time
// (an upper bound only); cond's last answer.
bool Eventually(const std::function<bool()>& cond, double seconds = 5);

}  // namespace plat::test
