// Kind name -> factory, for scene files ("label LA_00300 text=Hi" makes a
// node with a component of kind "label"). Registering a kind again replaces
// it. Process-wide; register from the main thread before loading scenes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace plat {

class ComponentKinds {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    static void add(const std::string& kind, Factory f);
    template <class T>
    static void add(const std::string& kind) {
        add(kind, [] { return std::make_shared<T>(); });
    }
    static bool has(const std::string& kind);
    // A new component of the kind, or nullptr when unknown.
    static std::shared_ptr<Component> make(const std::string& kind);
    static std::vector<std::string> names();  // sorted

    // Every kind with its factory, and putting such a set back in place of
    // the current one (tests undo what one test registered).
    using Registry = std::map<std::string, Factory>;
    static Registry snapshot();
    static void restore(Registry r);
};

// Property text helpers shared by components: false on a malformed value.
namespace prop {
bool toInt(const std::string& s, int& out);
bool toInt64(const std::string& s, int64_t& out);
bool toFloat(const std::string& s, float& out);
bool toBool(const std::string& s, bool& out);  // true/false/1/0
bool toVec3(const std::string& s, Vec3& out);  // "x,y,z"
std::string fromFloat(float f);                // shortest text that reads back the same
std::string fromBool(bool b);
std::string fromVec3(const Vec3& v);
}  // namespace prop

}  // namespace plat
