/*
 * Keeps the scene tree and calls component hooks as nodes change activity, parent or components.
 * setActive and setParent end in refreshActive, which walks the subtree and runs the hooks that
 * are due, then lets the engine update its live list. Only local position, rotation and scale are
 * stored; world values are worked out through the parent chain at each call. Persistence and the
 * choice of root list belong to the root of a tree.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace plat {

namespace {
// A hook that throws is logged; the engine goes on.
template <class F>
void guardedHook(const char* what, Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        logError(std::string(what) + " of '" + c->name() + "' failed: " + ex.what());
    } catch (...) {
        logError(std::string(what) + " of '" + c->name() + "' failed");
    }
}

// A zero scale can't be undone, so that axis gives 0 instead of infinity or NaN.
float safeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
Vec3 divide(const Vec3& a, const Vec3& b) {
    return {safeDiv(a.x, b.x), safeDiv(a.y, b.y), safeDiv(a.z, b.z)};
}
}  // namespace

// Awake / OnEnable / OnDisable for one component after a change of `active`,
// then the engine's live list catches up with it.
void Node::refreshComponent(Engine& e, Component* c, bool active) {
    runActiveHooks(e, c, active);
    e.noteLive(c);
}

void Node::runActiveHooks(Engine& e, Component* c, bool active) {
    if (c->isDestroyed()) return;
    if (active && !c->awoken_) {
        // Set before the call, so a refresh from inside Awake can't run it a second time.
        c->awoken_ = true;
        guardedHook("Awake", c, [c] { c->Awake(); });
        // Awake may destroy its own component, which must then get neither a queued start nor
        // OnEnable.
        if (c->isDestroyed()) return;
        e.queueStart(c);
    }
    // Read after Awake, which may have changed it. A disabled component on an active node still
    // gets Awake, but no OnEnable. enabledCalled_ pairs the two hooks, so a refresh without a
    // change calls neither.
    bool on = active && c->enabled();
    if (on && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        guardedHook("OnEnable", c, [c] { c->OnEnable(); });
    } else if (!on && c->enabledCalled_) {
        c->enabledCalled_ = false;
        guardedHook("OnDisable", c, [c] { c->OnDisable(); });
    }
}

Node::~Node() = default;

// One inactive, asset or destroyed node on the way up makes the whole branch below it inactive. A
// root also needs an engine.
bool Node::activeInHierarchy() const {
    if (!activeSelf_ || asset_ || isDestroyed()) return false;
    return parent_ ? parent_->activeInHierarchy() : engine() != nullptr;
}

void Node::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive();
}

void Node::refreshActive() {
    Engine* e = engine();
    if (!e || isDestroyed()) return;
    // Shared pointers keep the nodes alive while hooks change the tree. The list grows as it is
    // indexed, so parents come before their children.
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.push_back(std::static_pointer_cast<Node>(shared_from_this()));
    for (size_t i = 0; i < nodes.size(); ++i)
        for (auto& ch : nodes[i]->children_) nodes.push_back(ch);
    if (e->awakeSuspended_ > 0) {
        // No hooks while a build runs; what was live may still stop being so.
        for (auto& n : nodes)
            for (auto& c : n->components_) e->noteLive(c.get());
        return;
    }
    for (auto& n : nodes) {
        if (n->isDestroyed()) continue;
        // Worked out for each node in turn, because an earlier hook may have switched it. The
        // component list is copied since hooks may attach more.
        bool active = n->activeInHierarchy();
        auto comps = n->components_;
        for (auto& c : comps) refreshComponent(*e, c.get(), active);
    }
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::persistent() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->persistent_;
}

void Node::setPersistent(bool on) {
    Node* r = root();
    if (r->persistent_ == on) return;
    r->persistent_ = on;
    Engine* e = engine();
    if (!e || r->asset_) return;
    auto& from = on ? e->sceneRoots_ : e->persistentRoots_;
    auto& to = on ? e->persistentRoots_ : e->sceneRoots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == r) {
            // Added to the new list before it is erased from the old one, so the node never loses
            // its last owner.
            to.push_back(*it);
            from.erase(it);
            break;
        }
}

bool Node::isAsset() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->asset_;
}

int Node::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return int(i);
        return -1;
    }
    if (!engine()) return -1;
    const auto& list = persistent_ ? engine()->persistentRoots_ : engine()->sceneRoots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

// Each part between slashes is matched among direct children only, so "a/b" finds b right under a.
// Of several live children with one name the first wins.
Node* Node::findChild(const std::string& path) const {
    if (path.empty()) return nullptr;
    const Node* cur = this;
    size_t pos = 0;
    while (cur) {
        size_t slash = path.find('/', pos);
        std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->isDestroyed() && ch->name() == seg) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return const_cast<Node*>(cur);
}

// A node counts as its own child here, so setParent also refuses to put a node under itself.
bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_ || isDestroyed()) return;
    Engine* e = engine();
    if (!e) return;
    if (parent && parent->isChildOf(this)) {
        logError("setParent: '" + parent->name() + "' is under '" + name() + "'");
        return;
    }
    // The world values depend on the old parent, so they must be read before detach. The shared
    // pointer from detach then holds the node until its new owner takes it.
    Vec3 wp = position(), ws = lossyScale();
    Quat wr = rotation();
    auto self = e->detach(this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
        persistent_ = false;
    } else {
        e->adoptRoot(self);
    }
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3.
        localScale_ = parent ? divide(ws, parent->lossyScale()) : ws;
    }
    refreshActive();
}

Vec3 Node::position() const {
    return parent_ ? parent_->transformPoint(localPos_) : localPos_;
}

void Node::setPosition(const Vec3& p) {
    localPos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Node::rotation() const {
    return parent_ ? (parent_->rotation() * localRot_).normalized() : localRot_;
}

void Node::setRotation(const Quat& q) {
    localRot_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

// Scales multiply axis by axis and ignore rotation, so uneven scales above a rotated node give
// only an approximation.
Vec3 Node::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Node::transformPoint(const Vec3& local) const {
    return position() + rotation() * Vec3::scale(lossyScale(), local);
}

// Undoes transformPoint in reverse order: move, rotate, scale. For an unrotated node at x 10 with
// scale 2, local 3 becomes 16, and (16 - 10) / 2 gives 3 again.
Vec3 Node::inverseTransformPoint(const Vec3& world) const {
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Node::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the node's own position gives no direction, so the rotation stays.
    if (d.length() == 0) return;
    setRotation(Quat::lookRotation(d, up));
}

Component* Node::attach(std::shared_ptr<Component> c) {
    if (!c || c->node_ || isDestroyed()) return nullptr;
    c->node_ = this;
    components_.push_back(c);
    Engine* e = engine();
    if (e) {
        e->registerObject(c.get());
        // While awakes are suspended the component is attached and registered without hooks; a
        // later refresh has to run them.
        if (e->awakeSuspended_ == 0) refreshComponent(*e, c.get(), activeInHierarchy());
    }
    return c.get();
}

}  // namespace plat
