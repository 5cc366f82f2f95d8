// Stand-in for the game's entry component in the first scene (kind
// "entry"). It counts the engine's calls so a boot can be checked and shown.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace plat {

class EntryPlaceholder : public Cloneable<EntryPlaceholder> {
public:
    int mainMode = 0;
    int awakeCalls = 0, startCalls = 0, destroyCalls = 0, focusCalls = 0;
    int64_t updateCalls = 0, fixedCalls = 0;

    std::string kind() const override { return "entry"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

    void Awake() override;
    void Start() override { ++startCalls; }
    void Update() override { ++updateCalls; }
    void FixedUpdate() override { ++fixedCalls; }
    void OnFocus(bool) override { ++focusCalls; }
    void OnDestroy() override { ++destroyCalls; }
};

}  // namespace plat
