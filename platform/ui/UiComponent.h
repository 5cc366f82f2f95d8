// Shared base of the toolkit's components: one property table serves both
// scene-file loading and dumping, and listener lists that clones do not copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace plat {

class Node;

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

// Walks a component's properties: in load mode it sets the one named `key`
// from its text; in dump mode it appends every property as text.
class PropIO {
public:
    // Load mode.
    PropIO(const std::string& key, const std::string& value) : _Key(&key), _Value(&value) {}
    // Dump mode.
    explicit PropIO(PropertyList& out) : _Out(&out) {}

    void Int(const char* key, int& v);
    void Float(const char* key, float& v);
    void Bool(const char* key, bool& v);
    void Str(const char* key, std::string& v);
    void V2(const char* key, Vec2& v);
    void V3(const char* key, Vec3& v);
    void Colour(const char* key, uint32_t& v);
    // Items joined by `sep` (no escaping: items must not hold it).
    void List(const char* key, std::vector<std::string>& v, char sep = '|');
    // Enumerations by name: `names` is indexed by the value.
    template <class E>
    void Enum(const char* key, E& v, std::initializer_list<const char*> names) {
        int i = static_cast<int>(v);
        EnumIndex(key, i, names);
        v = static_cast<E>(i);
    }

    void EnumIndexPublic(const char* key, int& v, std::initializer_list<const char*> names) {
        EnumIndex(key, v, names);
    }

    // Load mode: reports the value of `key` as malformed.
    void Reject(const char* key, const char* what) { Fail(key, what); }

    bool Loading() const { return _Key != nullptr; }
    bool Handled() const { return handled_; }
    const std::string& Error() const { return _Error; }

private:
    void EnumIndex(const char* key, int& v, std::initializer_list<const char*> names);
    bool Match(const char* key);  // load mode and key matches; marks it handled
    void Put(const char* key, std::string text) { _Out->emplace_back(key, std::move(text)); }
    void Fail(const char* key, const char* what);

    const std::string* _Key = nullptr;
    const std::string* _Value = nullptr;
    PropertyList* _Out = nullptr;
    bool handled_ = false;
    std::string _Error;
};

// Listener list. Copies (clones) start empty: listeners are bound by code at
// run time. One-shot listeners are removed before they run.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;
    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }

    int Add(Fn fn, bool oneShot = false) {
        _List.push_back({++next_, oneShot, std::move(fn)});
        return next_;
    }
    // Replaces every listener with `fn` (none when empty).
    void Set(Fn fn) {
        _List.clear();
        if (fn) Add(std::move(fn));
    }
    void Remove(int id) {
        std::erase_if(_List, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _List.clear(); }
    size_t Count() const { return _List.size(); }

    void Fire(Args... args) {
        auto run = _List;  // listeners may add or remove while running
        std::erase_if(_List, [](const Entry& e) { return e.oneShot; });
        for (auto& e : run)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        bool oneShot;
        Fn fn;
    };
    std::vector<Entry> _List;
    int next_ = 0;
};

class UiComponent : public Component {
public:
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    // Writes only the properties that differ from a new component of the kind.
    void dumpProperties(PropertyList& out) const override;

protected:
    UiComponent() = default;
    UiComponent(const UiComponent&) = default;
    // Every property of the component, base classes first.
    virtual void Props(PropIO& io);
};

// Node at `path` from `from`: "" is `from` itself, segments split at "/",
// ".." goes to the parent; a path starting with "/" names a node anywhere
// (first of that name in the engine's registry) and then descends.
Node* uiResolve(Node* from, const std::string& path);

}  // namespace plat
