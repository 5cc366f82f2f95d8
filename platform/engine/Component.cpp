/*
 * Ties a component to its node and its engine. Name and active state come from the node, delayed
 * calls and routines are passed to the engine with this component as their owner, and the table of
 * named callables is kept here. Without an engine, starting something logs an error and fails,
 * while cancelling does nothing.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace plat {

namespace {
// name() returns a reference, so the empty name of an unattached component needs an object that
// outlives the call.
const std::string kNoName;
}

// Any of the three flags means the engine may still list this component, so it is told before the
// memory goes.
Component::~Component() {
    if ((listed_ || ready_ || inLive_) && engine()) engine()->forgetLive(this);
}

Handle<Node> Component::nodeHandle() const {
    return Handle<Node>(node_);
}

const std::string& Component::name() const {
    return node_ ? node_->name() : kNoName;
}

void Component::setName(const std::string& name) {
    if (node_) node_->setName(name);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && node_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag is set before refreshActive, so isActiveAndEnabled already gives the new answer
    // during that call.
    enabled_ = on;
    if (node_) node_->refreshActive();
}

bool Component::setProperty(const std::string& key, const std::string& value, std::string& error) {
    (void)value;
    error = "unknown property '" + key + "'";
    return false;
}

// Replaces the function of a known name, so each name stays in the table once.
void Component::registerCallable(const std::string& method, std::function<void(Component&)> fn) {
    for (auto& [n, f] : callables_)
        if (n == method) {
            f = std::move(fn);
            return;
        }
    callables_.emplace_back(method, std::move(fn));
}

bool Component::hasCallable(const std::string& method) const {
    for (auto& [n, f] : callables_)
        if (n == method) return true;
    return false;
}

// The function is copied before the call because registering from inside it could reallocate
// callables_ or replace the very function being run.
bool Component::callNow(const std::string& method) {
    for (auto& [n, f] : callables_)
        if (n == method) {
            auto fn = f;  // the call may register more names
            fn(*this);
            return true;
        }
    return false;
}

bool Component::invoke(const std::string& method, double delaySeconds) {
    if (!engine()) {
        logError("invoke " + method + ": component is not in an engine");
        return false;
    }
    return engine()->invoke(*this, method, delaySeconds);
}

void Component::cancelInvoke(const std::string& method) {
    if (engine()) engine()->cancelInvoke(*this, method);
}

bool Component::isInvoking(const std::string& method) const {
    return engine() && engine()->isInvoking(*this, method);
}

RoutineId Component::startRoutine(Routine r) {
    if (!engine()) {
        logError("startRoutine: component is not in an engine");
        return 0;
    }
    return engine()->startRoutine(std::move(r), this);
}

void Component::stopRoutine(RoutineId id) {
    if (engine()) engine()->stopRoutine(id);
}

void Component::stopAllRoutines() {
    if (engine()) engine()->stopRoutinesOf(this);
}

}  // namespace plat
