/*
 * Runs a small state machine per layer, driven by named triggers and clip lengths. setController
 * parses a text into layers, the setters store parameters, and Update turns set triggers into
 * state changes and sends finished one-shots back to the layer's first state. play and Update both
 * change state through enter, which stamps the start time that Update measures against. Parameters
 * outlive a change of controller, and state changes are logged with the frame number.
 */
#include "platform/engine/Animator.h"

#include <cmath>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace plat {

// 32-bit FNV-1a over a path such as Base.Idle. Bytes are taken as unsigned so that values above
// 127 are not sign-extended into the hash, and the unsigned product may wrap.
int32_t stateHash(std::string_view fullPath) {
    uint32_t h = 2166136261u;
    for (unsigned char c : fullPath) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t b = 0;
    // Empty pieces are kept: "a,,b" gives three pieces and an empty text gives one. That is how
    // setController comes to refuse a stray separator.
    for (;;) {
        size_t e = s.find(sep, b);
        out.push_back(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) return out;
        b = e + 1;
    }
}

const char* kindName(Animator::ParamKind k) {
    switch (k) {
        case Animator::ParamKind::Int:
            return "int";
        case Animator::ParamKind::Float:
            return "float";
        case Animator::ParamKind::Bool:
            return "bool";
        default:
            return "trigger";
    }
}

}  // namespace

// Reads text such as Base:Idle,Hit/0.5@hit: layer Base with Idle as its first state and Hit as a
// one-shot of 0.5 seconds started by the trigger hit. Semicolons separate layers, and an empty
// text removes them all.
bool Animator::setController(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Built aside and moved in at the end, so a bad text leaves the running controller as it was.
    std::vector<Layer> layers;
    if (!text.empty()) {
        for (const std::string& lt : split(text, ';')) {
            const size_t colon = lt.find(':');
            if (colon == std::string::npos || colon == 0) return fail("layer without a name: '" + lt + "'");
            Layer l;
            l.name = lt.substr(0, colon);
            for (const std::string& st : split(lt.substr(colon + 1), ',')) {
                State s;
                std::string rest = st;
                // The trigger is cut from the end first, then the length, so that only the plain
                // name remains in rest.
                if (size_t at = rest.find('@'); at != std::string::npos) {
                    s.trigger = rest.substr(at + 1);
                    rest.resize(at);
                    if (s.trigger.empty()) return fail("empty trigger in '" + st + "'");
                }
                if (size_t sl = rest.find('/'); sl != std::string::npos) {
                    float len = 0;
                    if (!prop::toFloat(rest.substr(sl + 1), len) || len < 0)
                        return fail("bad clip length in '" + st + "'");
                    s.clipSeconds = len;
                    rest.resize(sl);
                }
                if (rest.empty()) return fail("state without a name in layer '" + l.name + "'");
                // Without a positive length, Update would send the one-shot back to the first
                // state on its next run.
                if (!s.trigger.empty() && s.clipSeconds <= 0)
                    return fail("one-shot state '" + rest + "' needs a clip length");
                s.name = rest;
                l.states.push_back(std::move(s));
            }
            layers.push_back(std::move(l));
        }
    }
    const int64_t now = engine() ? engine()->timeMicros() : 0;
    for (auto& l : layers) l.enteredMicros = now;
    layers_ = std::move(layers);
    controller_ = text;
    return true;
}

bool Animator::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "controller") return setController(value, &error);
    return Component::setProperty(key, value, error);
}

void Animator::dumpProperties(PropertyList& out) const {
    // Writes the text as it was given, which setProperty can read back; parameter values are not
    // written.
    if (!controller_.empty()) out.emplace_back("controller", controller_);
}

// The first use creates the parameter and fixes its kind. A later call with another kind gets a
// warning and null, so the setters leave the value alone.
Animator::Param* Animator::param(const std::string& name, ParamKind kind) {
    auto [it, added] = params_.try_emplace(name);
    if (added) it->second.kind = kind;
    if (it->second.kind != kind) {
        logWarning("Animator " + this->name() + ": parameter " + name + " is " + kindName(it->second.kind) +
                   ", not " + kindName(kind));
        return nullptr;
    }
    return &it->second;
}

// Unlike param, this neither creates nor warns; the getters read a missing name or another kind as
// 0 or false.
const Animator::Param* Animator::find(const std::string& name, ParamKind kind) const {
    auto it = params_.find(name);
    return it == params_.end() || it->second.kind != kind ? nullptr : &it->second;
}

void Animator::note(std::string text) {
    log_.push_back({engine() ? engine()->frameCount() : 0, std::move(text)});
}

void Animator::setInteger(const std::string& name, int value) {
    // The comma joins both steps into one statement under the if, so a refused value is not logged
    // either.
    if (Param* p = param(name, ParamKind::Int))
        p->i = value, note("int " + name + "=" + std::to_string(value));
}

void Animator::setFloat(const std::string& name, float value) {
    if (Param* p = param(name, ParamKind::Float))
        p->f = value, note("float " + name + "=" + prop::fromFloat(value));
}

void Animator::setBool(const std::string& name, bool value) {
    if (Param* p = param(name, ParamKind::Bool))
        p->b = value, note("bool " + name + "=" + prop::fromBool(value));
}

void Animator::setTrigger(const std::string& name) {
    if (Param* p = param(name, ParamKind::Trigger)) p->b = true, note("trigger " + name);
}

void Animator::resetTrigger(const std::string& name) {
    if (Param* p = param(name, ParamKind::Trigger)) p->b = false;
}

int Animator::getInteger(const std::string& name) const {
    const Param* p = find(name, ParamKind::Int);
    return p ? p->i : 0;
}

float Animator::getFloat(const std::string& name) const {
    const Param* p = find(name, ParamKind::Float);
    return p ? p->f : 0.0f;
}

bool Animator::getBool(const std::string& name) const {
    const Param* p = find(name, ParamKind::Bool);
    return p && p->b;
}

bool Animator::isTriggerSet(const std::string& name) const {
    const Param* p = find(name, ParamKind::Trigger);
    return p && p->b;
}

std::string Animator::currentStateName(size_t layer) const {
    if (layer >= layers_.size() || layers_[layer].states.empty()) return {};
    const Layer& l = layers_[layer];
    return l.name + "." + l.states[l.current].name;
}

int32_t Animator::currentStateHash(size_t layer) const {
    const std::string n = currentStateName(layer);
    return n.empty() ? 0 : stateHash(n);
}

// The caller must pass a valid index. Entering the current state again restarts its clip time.
void Animator::enter(Layer& l, size_t state) {
    l.current = state;
    l.enteredMicros = engine() ? engine()->timeMicros() : 0;
    note("state " + l.name + "." + l.states[state].name);
}

bool Animator::play(const std::string& state, size_t layer) {
    if (layer >= layers_.size()) return false;
    Layer& l = layers_[layer];
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == state) return enter(l, i), true;
    return false;
}

void Animator::Update() {
    const int64_t now = engine() ? engine()->timeMicros() : 0;
    for (Layer& l : layers_) {
        if (l.states.empty()) continue;
        // A one-shot whose clip has run out returns to the default state.
        const State& cur = l.states[l.current];
        // Runs before the trigger scan, so a waiting trigger can start its state in the same
        // Update. Rounding matters because a float 0.7 lies just below 0.7: cutting off would give
        // 699999 microseconds, rounding gives 700000.
        if (!cur.trigger.empty() && now - l.enteredMicros >= std::llround(cur.clipSeconds * 1e6)) enter(l, 0);
        for (size_t i = 0; i < l.states.size(); ++i) {
            const std::string& t = l.states[i].trigger;
            if (t.empty()) continue;
            auto it = params_.find(t);
            if (it == params_.end() || it->second.kind != ParamKind::Trigger || !it->second.b) continue;
            // Parameters are shared by the layers, so once used here the trigger is not seen by a
            // later layer that listens for the same name.
            it->second.b = false;
            enter(l, i);
            // A layer takes one trigger per Update, the first in state order; its others stay set
            // for a later run.
            break;
        }
    }
}

}  // namespace plat
