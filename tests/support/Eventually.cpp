/*
 * Polls a condition against a steady-clock deadline, then asks once more after it, so work that
 * finishes during the last sleep still counts and a zero bound still gets one check.
 */
#include "tests/support/Eventually.h"

#include <chrono>
#include <thread>

namespace plat::test {

bool Eventually(const std::function<bool()>& cond, double seconds) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return cond();
}

}  // namespace plat::test
