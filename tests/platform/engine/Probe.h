// Test component that records the engine's calls and runs a per-frame action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"

namespace plat::test {

// Hook overrides append "name.Hook" entries to the journal that log points to, so a test can
// compare a whole call sequence in order. Scene text reaches text and count through setProperty,
// and other keys fall through to Component.
class Probe : public Cloneable<Probe> {
public:
    std::vector<std::string>* log = nullptr;  // shared journal, may be null
    std::function<void(Probe&)> onUpdate;
    std::string text;
    int count = 0;

    std::string kind() const override { return "probe"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override {
        if (key == "text") return text = value, true;
        if (key == "count") {
            if (prop::toInt(value, count)) return true;
            error = "expected an integer, got '" + value + "'";
            return false;
        }
        return Component::setProperty(key, value, error);
    }
    // Default values are left out, so a probe written with text="" dumps no text property at all.
    void dumpProperties(PropertyList& out) const override {
        if (!text.empty()) out.emplace_back("text", text);
        if (count != 0) out.emplace_back("count", std::to_string(count));
    }

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override {
        note("Update");
        // The action runs from a local copy, so it may replace or clear onUpdate without
        // destroying the callable that is executing.
        if (auto f = onUpdate) f(*this);
    }
    void OnFocus(bool f) override { note(f ? "OnFocus(true)" : "OnFocus(false)"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    void note(const std::string& what) {
        // The name is read at the time of the call, so entries after a rename carry the new name.
        if (log) log->push_back(name() + "." + what);
    }
};

inline void registerProbeKind() {
    ComponentKinds::add<Probe>("probe");
}

}  // namespace plat::test
