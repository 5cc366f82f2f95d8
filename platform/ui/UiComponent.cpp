/*
 * Lets a component describe its properties once, in Props, and uses that both to load a scene
 * value and to dump the current ones. A PropIO built on a list writes each property into it; one
 * built on a key and value offers the pair to the properties until one matches. setProperty and
 * dumpProperties pick the mode, and setProperty turns what the PropIO recorded into its result.
 * Separately, uiResolve walks a path from node to node.
 */
#include "platform/ui/UiComponent.h"

#include <sstream>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiText.h"

namespace plat {

// A key is taken once: after a match, later properties with the same key are passed over. As Props
// overrides call the base first, the base's property wins.
bool PropIO::Match(const char* key) {
    if (!_Key || handled_ || *_Key != key) return false;
    handled_ = true;
    return true;
}

void PropIO::Fail(const char* key, const char* what) {
    _Error = std::string("bad value for ") + key + " (" + what + "): " + *_Value;
}

void PropIO::Int(const char* key, int& v) {
    if (_Out) return Put(key, std::to_string(v));
    if (Match(key) && !prop::toInt(*_Value, v)) Fail(key, "integer");
}

void PropIO::Float(const char* key, float& v) {
    if (_Out) return Put(key, prop::fromFloat(v));
    if (Match(key) && !prop::toFloat(*_Value, v)) Fail(key, "number");
}

void PropIO::Bool(const char* key, bool& v) {
    if (_Out) return Put(key, prop::fromBool(v));
    if (Match(key) && !prop::toBool(*_Value, v)) Fail(key, "true or false");
}

void PropIO::Str(const char* key, std::string& v) {
    if (_Out) return Put(key, v);
    if (Match(key)) v = *_Value;
}

void PropIO::V2(const char* key, Vec2& v) {
    if (_Out) return Put(key, prop::fromFloat(v.x) + "," + prop::fromFloat(v.y));
    if (!Match(key)) return;
    Vec3 t;
    size_t commas = std::count(_Value->begin(), _Value->end(), ',');
    // toVec3 wants three numbers, so "3,4" is read as "3,4,0". "3,4,9" is accepted too and its
    // third number dropped.
    if (commas == 1 && prop::toVec3(*_Value + ",0", t)) {
        v = {t.x, t.y};
    } else if (commas == 2 && prop::toVec3(*_Value, t)) {
        v = {t.x, t.y};
    } else {
        Fail(key, "x,y");
    }
}

void PropIO::V3(const char* key, Vec3& v) {
    if (_Out) return Put(key, prop::fromVec3(v));
    if (Match(key) && !prop::toVec3(*_Value, v)) Fail(key, "x,y,z");
}

void PropIO::Colour(const char* key, uint32_t& v) {
    if (_Out) return Put(key, formatColour(v));
    if (Match(key) && !parseColour(*_Value, v)) Fail(key, "rrggbb or rrggbbaa");
}

void PropIO::List(const char* key, std::vector<std::string>& v, char sep) {
    if (_Out) {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += (i ? std::string(1, sep) : "") + v[i];
        return Put(key, s);
    }
    if (!Match(key)) return;
    v.clear();
    if (_Value->empty()) return;
    std::string item;
    std::istringstream in(*_Value);
    while (std::getline(in, item, sep)) v.push_back(item);
    // getline yields no item after a final separator, so it is added here: "a,b," gives "a", "b"
    // and "". An empty value has already returned as an empty list.
    if (_Value->back() == sep) v.push_back("");
}

void PropIO::EnumIndex(const char* key, int& v, std::initializer_list<const char*> names) {
    if (_Out) {
        int i = 0;
        // The value is the position in names; one outside the list is written as a plain number.
        for (const char* n : names)
            if (i++ == v) return Put(key, n);
        return Put(key, std::to_string(v));
    }
    if (!Match(key)) return;
    int i = 0;
    for (const char* n : names) {
        if (*_Value == n) {
            v = i;
            return;
        }
        ++i;
    }
    // The error lists the accepted names joined by slashes, such as "click/manual".
    std::string all;
    for (const char* n : names) all += (all.empty() ? "" : "/") + std::string(n);
    Fail(key, all.c_str());
}

void UiComponent::Props(PropIO& io) {
    bool on = enabled();
    io.Bool("enabled", on);
    // Handled here means that "enabled" itself matched, because this runs before the derived class
    // offers its keys. Calling it later in an override would break that.
    if (io.Loading() && io.Handled() && io.Error().empty()) setEnabled(on);
}

bool UiComponent::setProperty(const std::string& key, const std::string& value, std::string& error) {
    PropIO io(key, value);
    Props(io);
    if (!io.Handled()) {
        error = "unknown property " + key + " of " + kind();
        return false;
    }
    if (!io.Error().empty()) {
        error = io.Error();
        return false;
    }
    return true;
}

void UiComponent::dumpProperties(PropertyList& out) const {
    PropertyList mine, base;
    PropIO io(mine);
    // Props takes references it can write to, as it also loads, hence the cast; in this mode the
    // values are put into the list.
    const_cast<UiComponent*>(this)->Props(io);
    // A new component of the same kind supplies the defaults, and pairs equal to its own are left
    // out. If none can be made, base stays empty and every property is written.
    auto fresh = ComponentKinds::make(kind());
    if (auto* f = dynamic_cast<UiComponent*>(fresh.get())) {
        PropIO bio(base);
        f->Props(bio);
    }
    for (auto& kv : mine)
        if (std::find(base.begin(), base.end(), kv) == base.end()) out.push_back(kv);
}

Node* uiResolve(Node* from, const std::string& path) {
    if (!from) return nullptr;
    if (path.empty()) return from;
    Node* at = from;
    size_t i = 0;
    if (path[0] == '/') {
        size_t end = path.find('/', 1);
        // For "/Root/a", end is 5, so first is "Root" and the walk goes on from index 6. "/Root"
        // alone returns the found node.
        std::string first = path.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        Engine* e = from->engine();
        at = e ? e->find<Node>(first) : nullptr;
        if (!at || end == std::string::npos) return at;
        i = end + 1;
    }
    // The bound includes path.size() so that a trailing slash ends in an empty segment, which like
    // "." stays on the node. A step that finds nothing ends the walk with nullptr.
    while (at && i <= path.size()) {
        size_t end = path.find('/', i);
        std::string seg = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (seg == "..") {
            at = at->parent();
        } else if (!seg.empty() && seg != ".") {
            at = at->findChild(seg);
        }
        if (end == std::string::npos) break;
        i = end + 1;
    }
    return at;
}

}  // namespace plat
