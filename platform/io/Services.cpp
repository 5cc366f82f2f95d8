/*
 * Keeps the single Services instance, built on first get(); reset() replaces it, which invalidates
 * references obtained earlier.
 */
#include "platform/io/Services.h"

#include <memory>

namespace plat {

namespace {
std::unique_ptr<Services>& slot() {
    static std::unique_ptr<Services> s;
    return s;
}
}  // namespace

Services& Services::get() {
    if (!slot()) slot() = std::make_unique<Services>();
    return *slot();
}

void Services::reset() {
    slot() = std::make_unique<Services>();
}

}  // namespace plat
