// Behaviour attached to a node. The engine calls the hooks:
//   Awake      once, when the component first is in an active hierarchy
//   OnEnable   after Awake and whenever it becomes active and enabled
//   Start      once, in the "start" phase of the first frame it is active
//              (no FixedUpdate or Update reaches it before Start)
//   FixedUpdate every fixed step, Update every frame, while active and enabled
//   OnFocus    when the app gains or loses the input focus
//   OnDisable  when it stops being active and enabled
//   OnDestroy  when destroyed (if it was ever awake)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace plat {

class Node;

// Ordered key/value text pairs of a component's properties (scene files).
using PropertyList = std::vector<std::pair<std::string, std::string>>;

class Component : public Object {
public:
    ~Component() override;
    Node* node() const { return node_; }
    Handle<Node> nodeHandle() const;
    // A component carries its node's name.
    const std::string& name() const override;
    void setName(const std::string& name) override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Deep-clone hook for Instantiate: a fresh copy of the component's own
    // fields (use plat::Cloneable<T> to get it for free).
    virtual std::shared_ptr<Component> clone() const = 0;

    // Scene-file support: the kind name under which the component is
    // registered (empty when it is not), one property set from its text, and
    // all properties in a stable order. setProperty returns false and fills
    // `error` for an unknown key or a bad value.
    virtual std::string kind() const { return {}; }
    virtual bool setProperty(const std::string& key, const std::string& value, std::string& error);
    virtual void dumpProperties(PropertyList& out) const { (void)out; }

    // Delayed named calls: the component registers the names it can be
    // called by; invoke runs the method `delaySeconds` of game time later,
    // in the "delayed calls" phase (delay 0: this frame's phase when asked
    // before it, else the next frame's). Unknown names are refused and logged.
    // The callable receives the component it is called on, so clones keep
    // working names: registerMethod("Login", &zrFoo::Login).
    void registerCallable(const std::string& method, std::function<void(Component&)> fn);
    template <class T>
    void registerMethod(const std::string& method, void (T::*fn)()) {
        registerCallable(method, [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
    }
    bool hasCallable(const std::string& method) const;
    bool invoke(const std::string& method, double delaySeconds);
    void cancelInvoke(const std::string& method = {});  // empty: all of this component
    bool isInvoking(const std::string& method) const;
    // Runs a registered method now; false when unknown.
    bool callNow(const std::string& method);

    // Step routines owned by this component; they end when it is destroyed.
    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base FixedUpdate and Update mark the component as having none, and
    // the engine stops calling them on it: an override never calls them.
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void Update() { noUpdate_ = true; }
    virtual void OnFocus(bool focus) { (void)focus; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    // Copies the enabled flag and the callable names; the copy is unattached.
    Component(const Component& o) : Object(o), enabled_(o.enabled_), callables_(o.callables_) {}

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    // The engine's upkeep: in its list of live components (started, active
    // and enabled), in its set of those ready to start, and the place in the
    // start order (0 until awake).
    bool listed_ = false;
    bool ready_ = false;
    bool inLive_ = false;  // in the live list or waiting to join it (maybe stale)
    bool noFixedUpdate_ = false;
    bool noUpdate_ = false;
    uint64_t startSeq_ = 0;
    std::vector<std::pair<std::string, std::function<void(Component&)>>> callables_;
};

// Gives a component class its clone hook: class Foo : public plat::Cloneable<Foo> {...}.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace plat
