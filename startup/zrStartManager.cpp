#include "startup/zrStartManager.h"

namespace {
// Built-in hosts until the deployment settings provide them.
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr const char* kDefaultNode1 = "127.0.0.1";
constexpr const char* kDefaultNode2 = "127.0.0.1";
}  // namespace

zrStartManager::zrStartManager()
    : _stHost(kDefaultHost), _stNodeIP1(kDefaultNode1), _stNodeIP2(kDefaultNode2) {}
