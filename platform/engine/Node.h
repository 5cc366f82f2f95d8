// A named object of the scene graph (a game object with its transform).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace plat {

class Node : public Object {
public:
    Node() = default;
    ~Node() override;

    Handle<Node> handle() { return Handle<Node>(this); }

    // Active flags: own flag, and own flag with every ancestor's (an asset
    // template is never active in the hierarchy).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Survives scene loads (applies to its root).
    bool persistent() const;
    void setPersistent(bool on);
    // Loaded asset (template, bundle content), not part of any scene.
    bool isAsset() const;

    // Hierarchy.
    Node* parent() const { return parent_; }
    Node* root();
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    // Direct child lookup by name or slash path ("a/b"), inactive ones included.
    Node* findChild(const std::string& path) const;
    // Moves under `parent` (nullptr: a root of its scene); keeps the world
    // position, rotation and scale when `keepWorld`.
    void setParent(Node* parent, bool keepWorld = true);
    bool isChildOf(const Node* ancestor) const;  // true for itself too

    // Transform. Rotations as quaternions or Euler degrees (see Quat).
    const Vec3& localPosition() const { return localPos_; }
    void setLocalPosition(const Vec3& p) { localPos_ = p; }
    const Quat& localRotation() const { return localRot_; }
    void setLocalRotation(const Quat& q) { localRot_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& e) { localRot_ = Quat::euler(e); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    void lookAt(const Vec3& target, const Vec3& up = {0, 1, 0});
    void lookAt(const Node& target, const Vec3& up = {0, 1, 0}) { lookAt(target.position(), up); }
    void translate(const Vec3& d) { localPos_ += d; }

    // Components. addComponent wakes the component at once when the node is
    // active in a live scene.
    template <class T, class... A>
    T* addComponent(A&&... a) {
        auto c = std::make_shared<T>(std::forward<A>(a)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::shared_ptr<Component> c);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !p->isDestroyed()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !p->isDestroyed()) out.push_back(p);
        return out;
    }
    // Depth-first, pre-order, itself first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* p = getComponent<T>()) return p;
        for (auto& ch : children_)
            if (auto* p = ch->getComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Component;
    friend class SceneBuilder;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (auto& c : components_)
                if (auto* p = dynamic_cast<T*>(c.get()); p && !p->isDestroyed()) out.push_back(p);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }
    // Runs Awake/OnEnable/OnDisable after the active state in the hierarchy changed.
    void refreshActive();
    static void refreshComponent(Engine& e, Component* c, bool active);
    static void runActiveHooks(Engine& e, Component* c, bool active);

    bool activeSelf_ = true;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool persistent_ = false;
    bool asset_ = false;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPos_;
    Quat localRot_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace plat
