// Animator component (kind "animator"): named parameters and a small state
// controller, stepped once per frame on the engine's game time.
//
// Parameters are int, float, bool or trigger; the first set of a name fixes
// its kind, and a set of another kind is refused with a console warning.
// A trigger stays set until a state consumes it (or resetTrigger).
//
// The controller is declared in the scene file as one property:
//   controller="Base Layer:idle,run,whip1/0.8@whip1;Face:blink/0.2@blink"
// Layers are separated by ';', each "layer name:state,state,...". A state is
// "name[/clip seconds][@trigger]"; a layer's first state is its default. A
// state with a trigger is a one-shot: in the animator's next update after the
// trigger is set, the layer enters it (consuming the trigger), and once its
// clip length has passed the layer returns to its default state. States
// without a trigger are entered only by `play`.
//
// A state is known by the hash of its full path "layer name.state name"
// (`stateHash`: 32-bit FNV-1a over the UTF-8 bytes, as a signed integer).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace plat {

int32_t stateHash(std::string_view fullPath);

class Animator : public Cloneable<Animator> {
public:
    enum class ParamKind { Int, Float, Bool, Trigger };
    struct State {
        std::string name;
        double clipSeconds = 0;  // 0: no end (not a one-shot)
        std::string trigger;     // empty: not trigger-started
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        size_t current = 0;
        int64_t enteredMicros = 0;  // game time the current state began
    };
    // One entry per parameter set or state change, for tests and transcripts.
    struct LogEntry {
        int64_t frame = 0;
        std::string text;  // "float j_run=3", "trigger whip1", "state Base Layer.whip1"
    };

    std::string kind() const override { return "animator"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

    // Parses a controller text (format above); false with the reason, nothing changed.
    bool setController(const std::string& text, std::string* error = nullptr);
    const std::string& controllerText() const { return controller_; }

    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setBool(const std::string& name, bool value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    // 0, 0 and false for a name never set (or of another kind).
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool getBool(const std::string& name) const;
    bool isTriggerSet(const std::string& name) const;

    size_t layerCount() const { return layers_.size(); }
    // Full-path hash / name of the layer's current state; 0 / "" for a layer that does not exist.
    int32_t currentStateHash(size_t layer) const;
    std::string currentStateName(size_t layer) const;
    // Enters a state by its name now; false when the layer has no such state.
    bool play(const std::string& state, size_t layer = 0);

    const std::vector<LogEntry>& log() const { return log_; }
    void clearLog() { log_.clear(); }

    void Update() override;

private:
    struct Param {
        ParamKind kind = ParamKind::Int;
        int i = 0;
        float f = 0;
        bool b = false;
    };
    Param* param(const std::string& name, ParamKind kind);
    const Param* find(const std::string& name, ParamKind kind) const;
    void enter(Layer& l, size_t state);
    void note(std::string text);

    std::string controller_;
    std::vector<Layer> layers_;
    std::map<std::string, Param> params_;
    std::vector<LogEntry> log_;
};

}  // namespace plat
