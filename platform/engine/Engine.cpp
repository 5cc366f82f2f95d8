/*
 * Drives a game as a repeated sequence of phases, with the clock's delta turned into game time
 * first and each phase then working on state held in the engine. Objects enter through an id
 * registry and a name index, both in creation order, and leave through destroy paths that call the
 * component callbacks, stop routines and cancel delayed calls before ownership is dropped.
 * Components move from a ready set, where they wait for Start, to a lazily maintained live list
 * that the Update, FixedUpdate and OnFocus passes snapshot. Callbacks may change these collections
 * at any point, so loops work on copies, ids or sequence numbers and look entries up again before
 * use. Exceptions from callbacks are logged and the frame goes on.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/Animator.h"
#include "platform/engine/CameraPath.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/EntryPlaceholder.h"
#include "platform/engine/FrameRateCounter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneFile.h"

namespace plat {

namespace {
// Engines in order of construction: the constructor appends, the destructor removes, and current()
// reads the back. The function-local static is built on first use, so an engine made during static
// initialization finds it ready.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> v;
    return v;
}

// Runs f and turns an exception into a log line, so one failing callback does not stop the loop
// around it. The name is passed as a finished string, so it stays usable even if f destroys the
// object it belongs to.
template <class F>
void guarded(const char* what, const std::string& who, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        logError(std::string(what) + " of '" + who + "' failed: " + ex.what());
    } catch (...) {
        logError(std::string(what) + " of '" + who + "' failed");
    }
}

// As guarded, naming the component only when the call failed (a component
// its own call destroyed has no node to name).
template <class F>
void guardedOn(const char* what, const Component& c, F&& f) {
    auto who = [&c] { return c.isDestroyed() ? std::string("(destroyed)") : c.name(); };
    try {
        f();
    } catch (const std::exception& ex) {
        logError(std::string(what) + " of '" + who() + "' failed: " + ex.what());
    } catch (...) {
        logError(std::string(what) + " of '" + who() + "' failed");
    }
}

bool idLess(const Component* x, uint64_t id) {
    return x->id() < id;
}

// Needs v sorted by id, since it uses a binary search. The pointer is compared as well, so a
// component absent from v leaves it unchanged.
void eraseById(std::vector<Component*>& v, Component* c) {
    auto at = std::lower_bound(v.begin(), v.end(), c->id(), idLess);
    if (at != v.end() && *at == c) v.erase(at);
}
}  // namespace

const char* phaseName(Phase p) {
    // The order must match the enumerators of Phase, because the enum value is the index.
    static const char* names[kPhaseCount] = {"SceneActivation", "Focus",        "InputLatch", "FixedStep",
                                             "Start",           "UiEvents",     "Update",     "HttpPump",
                                             "Routines",        "DelayedCalls", "EndOfFrame"};
    int i = int(p);
    return i >= 0 && i < kPhaseCount ? names[i] : "?";
}

Engine::Engine(EngineConfig cfg)
    : clock_(cfg.clock ? cfg.clock : std::make_shared<RealClock>()),
      device_(cfg.device),
      random_(cfg.randomSeed),
      resources_(std::make_unique<Resources>(*this)),
      assetsRoot_(cfg.assetsRoot) {
    // Times are kept in whole microseconds, so 0.02 s becomes 20000. The floor of 1 keeps later
    // divisions and remainders by stepUs_ away from zero.
    stepUs_ = std::max<int64_t>(1, std::llround(cfg.fixedStep * 1e6));
    // Not below one step, so the number of fixed steps allowed in a frame is at least 1.
    maxDeltaUs_ = std::max<int64_t>(stepUs_, std::llround(cfg.maxDeltaTime * 1e6));
    app_.persistentDataPath = cfg.persistentDataPath.empty() ? "data" : cfg.persistentDataPath;
    app_.dataPath = assetsRoot_;
    input_.setScreenHeight(float(device_.screenHeight));
    // The first frame's delta is measured from here, so time spent between construction and that
    // frame counts, up to the cap.
    startUs_ = lastClockUs_ = clock_->micros();
    liveEngines().push_back(this);
    // The first scene's entry component until the game registers its own.
    if (!ComponentKinds::has("entry")) ComponentKinds::add<EntryPlaceholder>("entry");
    // A kind already registered under one of these names is kept, so a game can supply its own
    // before making the engine, and a second engine does not register them twice.
    if (!ComponentKinds::has("animator")) ComponentKinds::add<Animator>("animator");
    if (!ComponentKinds::has("cameraPath")) ComponentKinds::add<CameraPath>("cameraPath");
    if (!ComponentKinds::has("pathAnimator")) ComponentKinds::add<CameraPathAnimator>("pathAnimator");
    if (!ComponentKinds::has("fpsCounter")) ComponentKinds::add<FrameRateCounter>("fpsCounter");
}

Engine::~Engine() {
    tearingDown_ = true;
    // Every object gets its OnDestroy, persistent ones last.
    auto scene = sceneRoots_;
    // Walks a copy, because destroyNow takes the node out of sceneRoots_ while the loop runs.
    for (auto& n : scene) destroyNow(n.get());
    auto keep = persistentRoots_;
    for (auto& n : keep) destroyNow(n.get());
    auto assets = assets_;
    for (auto& a : assets) destroyImmediate(a.get());
    // Routines whose owners were destroyed above were already asked to stop; this frees the
    // coroutine frames still held in the list.
    for (auto& r : routines_) r.h.destroy();
    routines_.clear();
    // The flags must agree with the lists emptied below: a component held elsewhere may outlive
    // this engine and would otherwise claim a place in lists that are gone.
    for (Component* c : live_) c->listed_ = c->inLive_ = false;
    for (Component* c : livePending_) c->listed_ = c->inLive_ = false;
    for (auto& [seq, c] : ready_) c->ready_ = false;
    live_.clear();
    livePending_.clear();
    liveN_ = 0;
    liveFixed_.clear();
    liveUpdate_.clear();
    ready_.clear();
    // What outlives the engine (held elsewhere, never destroyed) no longer names it.
    for (auto& [id, o] : registry_) o->engine_ = nullptr;
    auto& v = liveEngines();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Engine* Engine::current() {
    auto& v = liveEngines();
    return v.empty() ? nullptr : v.back();
}

int Engine::maxFixedStepsPerFrame() const {
    // Integer division drops a partial step: 333333 / 20000 gives 16 at the defaults.
    return int(maxDeltaUs_ / stepUs_);
}

void Engine::setDevice(const DeviceProfile& d) {
    device_ = d;
    input_.setScreenHeight(float(d.screenHeight));
}

// ---------------------------------------------------------------- registry

void Engine::registerObject(Object* o) {
    // Ids only rise and are not reused, so the registry's id order is creation order. The name
    // must be set before this call, because the object is indexed under it here.
    o->engine_ = this;
    o->id_ = nextId_++;
    registry_[o->id_] = o;
    indexName(o, o->name());
}

void Engine::unregisterObject(Object* o) {
    // A second call finds nothing to erase and does nothing. The object must still have the name
    // it was indexed under, or its entry in byName_ would stay behind.
    if (registry_.erase(o->id_)) unindexName(o, o->name());
}

// A miss returns a shared empty list instead of adding an entry, which lets the lookup stay const
// and return a reference.
const std::vector<Object*>& Engine::named(const std::string& name) const {
    static const std::vector<Object*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

namespace {

bool idBefore(const Object* a, uint64_t id) {
    return a->id() < id;
}

}  // namespace

// A newly registered object has the highest id and is appended. A renamed one may be older and
// goes to its sorted place: id 5 joining a list of 3 and 9 lands between them.
void Engine::indexName(Object* o, const std::string& name) {
    auto& v = byName_[name];
    if (v.empty() || v.back()->id() < o->id())
        v.push_back(o);
    else
        v.insert(std::lower_bound(v.begin(), v.end(), o->id(), idBefore), o);
}

void Engine::unindexName(Object* o, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& v = it->second;
    auto at = std::lower_bound(v.begin(), v.end(), o->id(), idBefore);
    if (at != v.end() && *at == o) v.erase(at);
    // Empty lists are dropped so names no longer used do not pile up; this also ends the life of a
    // reference that named() gave out for that name.
    if (v.empty()) byName_.erase(it);
}

// Expects the new name to be in place already, with the old one passed in. Components answer to
// their node's name, so a node's registered components have to change lists too, or lookups by the
// new name would miss them.
void Engine::renamed(Object* o, const std::string& before) {
    if (!registry_.count(o->id_)) return;
    unindexName(o, before);
    indexName(o, o->name());
    if (auto* n = dynamic_cast<Node*>(o))
        for (auto& c : n->components_)
            if (registry_.count(c->id_)) {
                unindexName(c.get(), before);
                indexName(c.get(), c->name());
            }
}

void Object::setName(const std::string& name) {
    if (name == name_) return;
    std::string before = std::move(name_);
    name_ = name;
    // Destroyed objects have already left the index, so only the string changes for them.
    if (engine_ && !destroyed_) engine_->renamed(this, before);
}

// Ownership goes to the parent's child list or to the scene roots, and the caller gets a plain
// pointer. A null or destroyed parent makes the node a scene root.
Node* Engine::createNode(const std::string& name, Node* parent) {
    auto n = std::make_shared<Node>();
    // Set directly and before registration, since registerObject indexes the node by its name.
    n->name_ = name;
    registerObject(n.get());
    if (parent && !parent->isDestroyed()) {
        n->parent_ = parent;
        parent->children_.push_back(n);
    } else {
        sceneRoots_.push_back(n);
    }
    return n.get();
}

void Engine::adoptRoot(std::shared_ptr<Node> n) {
    n->parent_ = nullptr;
    (n->persistent_ ? persistentRoots_ : sceneRoots_).push_back(std::move(n));
}

// Hands the owning pointer to the caller, who decides whether the node lives on or dies. A node
// with a parent is looked for in that parent's list alone; one without is looked for among the
// persistent roots, the scene roots and then the assets. Null when it is in none of them.
std::shared_ptr<Node> Engine::detach(Node* n) {
    auto take = [n](auto& list) -> std::shared_ptr<Node> {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == n) {
                // The trip through Object lets one lambda serve both the node lists and assets_,
                // whose elements are Object pointers.
                auto sp = std::static_pointer_cast<Node>(std::shared_ptr<Object>(*it));
                list.erase(it);
                return sp;
            }
        return nullptr;
    };
    if (n->parent_) {
        auto sp = take(n->parent_->children_);
        n->parent_ = nullptr;
        return sp;
    }
    if (auto sp = take(persistentRoots_)) return sp;
    if (auto sp = take(sceneRoots_)) return sp;
    return take(assets_);
}

Node* Engine::instantiate(const Node& original, Node* parent) {
    if (original.isDestroyed()) return nullptr;
    // Held up while the tree is half built. Activation is refreshed from the root once the whole
    // copy exists, and only when no enclosing build still holds the counter.
    ++awakeSuspended_;
    std::function<Node*(const Node&, Node*)> copy = [&](const Node& src, Node* under) -> Node* {
        Node* d = createNode(src.name(), under);
        d->activeSelf_ = src.activeSelf_;
        d->tag_ = src.tag_;
        d->layer_ = src.layer_;
        d->localPos_ = src.localPos_;
        d->localRot_ = src.localRot_;
        d->localScale_ = src.localScale_;
        for (auto& c : src.components_) {
            // Destroyed components and, below, destroyed children are left out, so a copy can be
            // smaller than its source.
            if (c->isDestroyed()) continue;
            if (auto cc = c->clone())
                d->attach(std::move(cc));
            else
                logWarning("instantiate: a component of '" + src.name() + "' cannot be cloned");
        }
        auto kids = src.children_;
        for (auto& ch : kids)
            if (!ch->isDestroyed()) copy(*ch, d);
        return d;
    };
    Node* root = copy(original, parent && !parent->isDestroyed() ? parent : nullptr);
    --awakeSuspended_;
    if (awakeSuspended_ == 0) root->refreshActive();
    return root;
}

// Scans the registry in id order, so among several active matches the one created first wins. The
// cost grows with the number of registered objects, not with the number of tagged nodes.
Node* Engine::findWithTag(const std::string& tag) const {
    for (auto& [id, o] : registry_)
        if (auto* n = dynamic_cast<Node*>(o); n && n->tag_ == tag && n->activeInHierarchy()) return n;
    return nullptr;
}

std::vector<Node*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<Node*> out;
    for (auto& [id, o] : registry_)
        if (auto* n = dynamic_cast<Node*>(o); n && n->tag_ == tag && n->activeInHierarchy()) out.push_back(n);
    return out;
}

std::vector<Node*> Engine::roots() const {
    std::vector<Node*> out;
    for (auto& n : persistentRoots_) out.push_back(n.get());
    for (auto& n : sceneRoots_) out.push_back(n.get());
    return out;
}

// ----------------------------------------------------------------- destroy

void Engine::destroy(Object* o) {
    // Null, already destroyed, already queued and foreign objects are ignored, so asking twice in
    // a frame queues the object once.
    if (!o || o->destroyed_ || o->destroyPending_ || o->engine_ != this) return;
    o->destroyPending_ = true;
    // Queued as a handle, so an object destroyed by other means before the frame ends is skipped
    // when the queue is run.
    destroyQueue_.push_back(Handle<Object>(o));
}

// Nodes and components go to their own paths. What remains has no callbacks to run and is
// unregistered and dropped from assets_, with keep holding it until the function returns.
void Engine::destroyImmediate(Object* o) {
    if (!o || o->destroyed_ || o->engine_ != this) return;
    if (auto* n = dynamic_cast<Node*>(o)) return destroyNow(n);
    if (auto* c = dynamic_cast<Component*>(o)) return destroyNow(c);
    auto keep = o->shared_from_this();
    o->destroyed_ = true;
    unregisterObject(o);
    stopRoutinesOf(o);
    assets_.erase(std::remove(assets_.begin(), assets_.end(), keep), assets_.end());
}

// The callbacks run first, while the component is still registered and not marked destroyed. After
// that it leaves the live lists, the registry, the routines, the delayed calls and finally its
// node.
void Engine::destroyNow(Component* c) {
    if (c->destroyed_) return;
    auto keep = c->shared_from_this();
    if (c->enabledCalled_) {
        // Cleared before the call, so a destroy or disable made from inside OnDisable does not
        // find it still set.
        c->enabledCalled_ = false;
        guarded("OnDisable", c->name(), [&] { c->OnDisable(); });
    }
    // A component that did not wake gets no OnDestroy, keeping the two callbacks paired.
    if (c->awoken_) guarded("OnDestroy", c->name(), [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    noteLive(c);
    unregisterObject(c);
    stopRoutinesOf(c);
    // The braces make an empty method name, which matches all of this component's calls.
    cancelInvoke(*c, {});
    if (Node* n = c->node_) {
        auto& v = n->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
    }
}

// Works in two passes over the whole subtree: first the callbacks, then the marking and
// unregistering. An OnDestroy can therefore still reach other nodes of the subtree that a single
// pass would already have torn down.
void Engine::destroyNow(Node* n) {
    if (n->destroyed_) return;
    auto keep = n->shared_from_this();
    std::vector<std::shared_ptr<Node>> nodes{std::static_pointer_cast<Node>(keep)};
    // The vector grows as it is walked, giving breadth-first order: a root with children A and B,
    // where A has child C, is handled as root, A, B, C. The index stays valid when the vector
    // reallocates, and the shared pointers keep the nodes alive throughout.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (auto& ch : nodes[i]->children_) nodes.push_back(ch);
    for (auto& x : nodes) {
        // Copied because a callback may remove components from this node, which would invalidate
        // iteration over its own list.
        auto comps = x->components_;
        for (auto& c : comps) {
            if (c->destroyed_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guarded("OnDisable", x->name(), [&] { c->OnDisable(); });
            }
            if (c->awoken_) guarded("OnDestroy", x->name(), [&] { c->OnDestroy(); });
        }
    }
    for (auto& x : nodes) {
        for (auto& c : x->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            noteLive(c.get());
            unregisterObject(c.get());
            stopRoutinesOf(c.get());
            cancelInvoke(*c, {});
        }
        x->destroyed_ = true;
        unregisterObject(x.get());
        stopRoutinesOf(x.get());
    }
    // Only the top node is unlinked; its descendants stay in their parents' lists and are freed
    // with it unless held elsewhere.
    detach(n);
}

void Engine::endOfFrame() {
    // An OnDestroy may queue further destroys, which land in the fresh queue and are handled in
    // the next round of the same frame. The bound of 64 stops an endless chain; what is left waits
    // for the next frame's end.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        auto q = std::move(destroyQueue_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before
        // callbacks append to it.
        destroyQueue_.clear();
        for (auto& h : q)
            if (Object* o = h.get()) destroyImmediate(o);
    }
}

// -------------------------------------------------------------- frame loop

HookId Engine::addHook(Phase p, std::function<void()> fn) {
    // Hook ids are unique across phases, which is why removeHook can search all lists with the id
    // alone.
    HookId id = nextHook_++;
    hooks_[int(p)].push_back({id, std::move(fn)});
    return id;
}

void Engine::removeHook(HookId id) {
    for (auto& list : hooks_)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }),
                   list.end());
}

// Takes the ids first and looks each one up again. A hook removed by an earlier one is skipped,
// and one added during the run waits for the phase's next run.
void Engine::runHooks(Phase p) {
    auto& list = hooks_[int(p)];
    if (list.empty()) return;
    std::vector<HookId> ids;
    for (auto& h : list) ids.push_back(h.id);
    for (HookId id : ids) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; });
        if (it == list.end()) continue;
        // Copied because the hook may remove itself or add others, either of which can move or
        // destroy the stored function while it runs.
        auto fn = it->fn;
        guarded("hook", phaseName(p), fn);
    }
}

// Derives two separate states from the flags: live (started and on) and ready (queued for Start
// and on). It acts only on a change, so repeated calls are harmless.
void Engine::noteLive(Component* c) {
    bool on = c->isActiveAndEnabled();
    bool live = c->started_ && on;
    if (live != c->listed_) {
        // The lists catch up when the next pass begins (syncLive): a component
        // that goes off and on between two passes keeps its place.
        c->listed_ = live;
        liveDirty_ = true;
        if (live) {
            ++liveN_;
            // inLive_ says the pointer sits in live_ or livePending_, while listed_ says it should
            // count. A component switched off and on again between passes still has inLive_ set
            // and is not added a second time.
            if (!c->inLive_) {
                c->inLive_ = true;
                livePending_.push_back(c);
            }
        } else {
            --liveN_;
            // A pass's snapshot may still hold it.
            if (passDepth_ > 0) passKeep_.push_back(c->shared_from_this());
        }
    }
    // A startSeq_ of 0 means the component was not queued for Start yet. Going inactive removes it
    // from ready_, but it keeps its number and so its place in the order when it returns.
    bool ready = c->startSeq_ != 0 && !c->started_ && on;
    if (ready != c->ready_) {
        c->ready_ = ready;
        if (ready)
            ready_.emplace(c->startSeq_, c);
        else
            ready_.erase(c->startSeq_);
    }
}

// Removes the pointer at once instead of waiting for syncLive, which would otherwise read a freed
// component.
void Engine::forgetLive(Component* c) {
    if (c->inLive_) {
        eraseById(live_, c);
        livePending_.erase(std::remove(livePending_.begin(), livePending_.end(), c), livePending_.end());
        c->inLive_ = false;
    }
    eraseById(liveFixed_, c);
    eraseById(liveUpdate_, c);
    if (c->listed_) --liveN_;
    if (c->ready_) ready_.erase(c->startSeq_);
    c->listed_ = c->ready_ = false;
    // Nulled, not erased: running passes hold indices into this buffer, and eachLive skips null
    // entries.
    std::replace(passBuf_.begin(), passBuf_.end(), c, static_cast<Component*>(nullptr));
}

// Brings the live list up to date: the stale leave, the pending join in
// creation order; its parts are taken again from it.
void Engine::syncLive() {
    if (!liveDirty_) return;
    liveDirty_ = false;
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](Component* c) {
                                   if (c->listed_) return false;
                                   c->inLive_ = false;
                                   return true;
                               }),
                live_.end());
    // Joined in the order they became live, so they need sorting by id; the merge below requires
    // both halves sorted.
    std::sort(livePending_.begin(), livePending_.end(),
              [](const Component* a, const Component* b) { return a->id() < b->id(); });
    const size_t mid = live_.size();
    for (Component* c : livePending_)
        if (c->listed_)
            live_.push_back(c);
        else
            c->inLive_ = false;
    livePending_.clear();
    // With live ids 2, 5, 9 and pending 7, 3, the tail is 3, 7 and the result 2, 3, 5, 7, 9. The
    // sorted order is also what the binary search in eraseById depends on.
    std::inplace_merge(live_.begin(), live_.begin() + std::ptrdiff_t(mid), live_.end(),
                       [](const Component* a, const Component* b) { return a->id() < b->id(); });
    liveFixed_.clear();
    liveUpdate_.clear();
    // Rebuilt from the merged list, so both parts keep id order and contain no component already
    // known to lack that step.
    for (Component* c : live_) {
        if (!c->noFixedUpdate_) liveFixed_.push_back(c);
        if (!c->noUpdate_) liveUpdate_.push_back(c);
    }
}

// Calls f on each component of the live list as it stands when the pass
// begins, skipping those that stopped being live or were destroyed since
// (the list is up to date whenever a pass looks at it).
template <class F>
void Engine::eachLive(const char* what, std::vector<Component*>& list, bool Component::*none, F&& f) {
    syncLive();
    // Each pass owns the stretch from base to end. A nested pass appends after it and shrinks back
    // to its own base, leaving this stretch in place.
    size_t base = passBuf_.size();
    passBuf_.insert(passBuf_.end(), list.begin(), list.end());
    size_t end = passBuf_.size();
    ++passDepth_;
    bool drop = false;
    for (size_t i = base; i < end; ++i) {
        // Read by index, since a nested pass may reallocate the buffer.
        Component* c = passBuf_[i];
        if (!c || !c->listed_ || c->isDestroyed()) continue;
        guardedOn(what, *c, [&] { f(*c); });
        // Read again: a component freed by its own call reads null here.
        if (Component* d = passBuf_[i]; none && d && d->*none) drop = true;
    }
    // Removal waits until the walk is over. The list is changed directly, without marking it
    // dirty, because its remaining order is unaffected.
    if (drop)
        list.erase(std::remove_if(list.begin(), list.end(), [none](Component* c) { return c->*none; }),
                   list.end());
    passBuf_.resize(base);
    // Components that stopped being live during a pass are released when the outermost pass ends,
    // as outer snapshots may still point to them.
    if (--passDepth_ == 0) passKeep_.clear();
}

void Engine::frame() {
    ++frameCount_;
    int64_t now = clock_->micros();
    // A clock that went backwards gives 0, and a long stall is cut to the cap: 2 s at the defaults
    // counts as 333333 microseconds. The excess is lost, not carried over, because lastClockUs_
    // moves to now regardless.
    int64_t d = std::clamp<int64_t>(now - lastClockUs_, 0, maxDeltaUs_);
    lastClockUs_ = now;
    unscaledUs_ = d;
    // The plain integer delta is kept at scale 1, avoiding a trip through double. At 0.5, a delta
    // of 20000 becomes 10000.
    if (timeScale_ != 1) d = std::llround(double(d) * timeScale_);
    deltaUs_ = d;
    timeUs_ += d;

    // The phase is recorded before its work starts, since invoke() reads it to decide whether a
    // call may still run in this frame.
    enter(Phase::SceneActivation);
    activateScenes();
    runHooks(Phase::SceneActivation);

    enter(Phase::Focus);
    applyFocus();
    runHooks(Phase::Focus);

    enter(Phase::InputLatch);
    input_.latch();
    runHooks(Phase::InputLatch);

    enter(Phase::FixedStep);
    fixedSteps();

    enter(Phase::Start);
    startComponents();
    runHooks(Phase::Start);

    enter(Phase::UiEvents);
    runHooks(Phase::UiEvents);

    enter(Phase::Update);
    updateComponents();
    runHooks(Phase::Update);

    enter(Phase::HttpPump);
    runHooks(Phase::HttpPump);

    enter(Phase::Routines);
    resumeRoutines();
    runHooks(Phase::Routines);

    enter(Phase::DelayedCalls);
    runDelayedCalls();
    runHooks(Phase::DelayedCalls);

    enter(Phase::EndOfFrame);
    runHooks(Phase::EndOfFrame);
    endOfFrame();
}

// Paces from the start of each frame: at 30 frames per second the slot is 33333 microseconds, so a
// frame that took 10000 is followed by a sleep of 23333. An overlong frame gets no sleep, and
// later ones are not shortened to catch up. Time and the quit request are checked between frames.
void Engine::run(double seconds) {
    int64_t end = clock_->micros() + std::llround(seconds * 1e6);
    while (!app_.quitRequested && clock_->micros() < end) {
        int64_t start = clock_->micros();
        frame();
        int fps = app_.targetFrameRate > 0 ? app_.targetFrameRate : kDefaultFrameRate;
        int64_t next = start + 1000000 / fps;
        int64_t now = clock_->micros();
        if (next > now) clock_->sleepMicros(next - now);
    }
}

void Engine::applyFocus() {
    // Taken out first, so a focus change injected from OnFocus is delivered in the next frame.
    auto pending = std::move(pendingFocus_);
    pendingFocus_.clear();
    for (bool f : pending) {
        // Repeats are dropped but real flips are all delivered: while focused, the queue false,
        // false, true produces two notifications.
        if (f == app_.focused) continue;
        app_.focused = f;
        eachLive("OnFocus", live_, nullptr, [f](Component& c) { c.OnFocus(f); });
    }
}

// Lets fixed time catch up with game time. With a step of 20000 and fixedUs_ at 0, game time 30000
// runs one step and leaves 10000 for later. At game time 350000 the 16 allowed steps reach 320000;
// the remaining 30000 is reduced to 10000 by setting fixedUs_ to 340000.
void Engine::fixedSteps() {
    int n = 0, max = maxFixedStepsPerFrame();
    while (fixedUs_ + stepUs_ <= timeUs_ && n < max) {
        // Advanced before the callbacks, so fixedTime() read inside FixedUpdate already includes
        // the current step.
        fixedUs_ += stepUs_;
        ++fixedCount_;
        ++n;
        inFixed_ = true;
        eachLive("FixedUpdate", liveFixed_, &Component::noFixedUpdate_,
                 [](Component& c) { c.FixedUpdate(); });
        runHooks(Phase::FixedStep);
        inFixed_ = false;
    }
    // Backlog beyond the bound is dropped, keeping the phase of the steps.
    if (fixedUs_ + stepUs_ <= timeUs_) fixedUs_ = timeUs_ - (timeUs_ - fixedUs_) % stepUs_;
}

void Engine::startComponents() {
    // In the order they woke, each if still ready when its turn comes; those
    // that wake during this pass wait for the next one.
    const uint64_t limit = nextStartSeq_;
    // A sequence-number cursor is used instead of an iterator, because Start may add or remove
    // entries of ready_. Entries at or above the limit were queued during this pass.
    uint64_t from = 0;
    for (;;) {
        auto it = ready_.lower_bound(from);
        if (it == ready_.end() || it->first >= limit) break;
        from = it->first + 1;
        Component* c = it->second;
        auto keep = c->shared_from_this();
        // Set before Start is called, which moves the component from the ready set to the live
        // list. A Start that throws is therefore not repeated, and the component can get its
        // Update in this same frame.
        c->started_ = true;
        noteLive(c);
        guarded("Start", c->name(), [&] { c->Start(); });
    }
}

void Engine::updateComponents() {
    eachLive("Update", liveUpdate_, &Component::noUpdate_, [](Component& c) { c.Update(); });
}

// ------------------------------------------------------------ named calls

bool Engine::invoke(Component& c, const std::string& method, double delaySeconds) {
    if (c.isDestroyed()) return false;
    // Checked when the call is asked for, so a misspelt method is reported here and not only after
    // the delay.
    if (!c.hasCallable(method)) {
        logError("invoke: '" + c.name() + "' has no method '" + method + "'");
        return false;
    }
    // Due times are in game time, so a positive delay stands still while the time scale is 0. Zero
    // and negative delays are due at once.
    int64_t due = timeUs_ + (delaySeconds > 0 ? std::llround(delaySeconds * 1e6) : 0);
    // Asked after this frame's delayed-call pass: at the earliest in the next frame.
    bool late = phase_ == Phase::DelayedCalls || phase_ == Phase::EndOfFrame;
    // The frame number blocks the call in that frame alone. The phase stays EndOfFrame between
    // frames, so calls asked there are marked too, yet are eligible in the next frame because its
    // count is higher. The value -1 matches no frame.
    calls_.push_back({nextCall_++, due, Handle<Component>(&c), method, late ? frameCount_ : -1});
    return true;
}

void Engine::cancelInvoke(const Component& c, const std::string& method) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& k) {
                                    Component* t = k.target.get();
                                    // Calls whose target is gone are swept out along the way,
                                    // subject to the same method filter.
                                    return (!t || t == &c) && (method.empty() || k.method == method);
                                }),
                 calls_.end());
}

bool Engine::isInvoking(const Component& c, const std::string& method) const {
    for (auto& k : calls_)
        if (k.target.get() == &c && (method.empty() || k.method == method)) return true;
    return false;
}

void Engine::runDelayedCalls() {
    // Works on a copy of the due calls, so calls added by the callbacks are not picked up in this
    // pass.
    std::vector<Call> due;
    for (auto& k : calls_)
        if (k.dueUs <= timeUs_ && k.notInFrame != frameCount_) due.push_back(k);
    // Earlier due times go first, and equal ones run in the order they were asked for.
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.dueUs != b.dueUs ? a.dueUs < b.dueUs : a.seq < b.seq;
    });
    for (auto& k : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& x) { return x.seq == k.seq; });
        if (it == calls_.end()) continue;  // cancelled meanwhile
        // Removed before it runs, so the method can ask for itself again and isInvoking() no
        // longer reports this call from inside it.
        calls_.erase(it);
        Component* t = k.target.get();
        if (!t) continue;
        guarded("delayed call", t->name() + "." + k.method, [&] { t->callNow(k.method); });
    }
}

// ------------------------------------------------------------------ scenes

bool Engine::replaceScene(const SceneDoc& doc, const std::string& name, std::string* error) {
    // Noted before building, so the old roots can be told apart from those the build adds.
    auto old = sceneRoots_;
    std::vector<Node*> built;
    SceneError err;
    ++awakeSuspended_;
    bool ok = buildScene(*this, doc, nullptr, false, built, err);
    --awakeSuspended_;
    if (!ok) {
        logError("scene " + name + ": " + err.text());
        if (error) *error = err.text();
        return false;
    }
    // The old scene goes only once the new one was built, so a document that fails to build leaves
    // the old roots standing. Persistent roots are not in this list and survive.
    for (auto& n : old) destroyNow(n.get());
    sceneName_ = name;
    sceneSettings_ = doc.settings;
    // The new nodes are refreshed after the old scene is gone and the name and settings are in
    // place, so code run by that refresh sees the new scene's values. The check in the loop skips
    // nodes destroyed by an earlier refresh.
    if (awakeSuspended_ == 0)
        for (Node* n : built)
            if (!n->isDestroyed()) n->refreshActive();
    return true;
}

std::string Engine::sceneSetting(const std::string& key) const {
    // A linear search; a key set to an empty string looks the same to the caller as one that is
    // not set.
    for (auto& [k, v] : sceneSettings_)
        if (k == key) return v;
    return {};
}

void Engine::setSceneSetting(const std::string& key, const std::string& value) {
    for (auto& [k, v] : sceneSettings_)
        if (k == key) {
            v = value;
            return;
        }
    sceneSettings_.emplace_back(key, value);
}

std::string Engine::scenePath(const std::string& name) const {
    // With the root "assets" and the name "menu" this gives "assets/scenes/menu.scene".
    return assetsRoot_ + "/scenes/" + name + ".scene";
}

bool Engine::bootScene(const std::string& name, std::string* error) {
    SceneDoc doc;
    SceneError err;
    // The file is read into a local document first, so a read failure returns before the current
    // scene is touched.
    if (!loadSceneFile(scenePath(name), doc, err)) {
        logError("scene " + name + ": " + err.text());
        if (error) *error = err.text();
        return false;
    }
    return replaceScene(doc, name, error);
}

std::shared_ptr<SceneLoad> Engine::loadScene(const std::string& name) {
    auto op = std::make_shared<SceneLoad>(name);
    // Loads queue up and are served in order; the engine and the caller share the operation, so
    // the caller can watch it after it leaves the queue.
    loads_.push_back(op);
    return op;
}

// Moves the front load on by one stage per frame: reading in one frame, replacing in the next. Two
// loads asked together thus take four frames, and the first scene is in place before the second
// file is read.
void Engine::activateScenes() {
    if (loads_.empty()) return;
    auto op = loads_.front();
    if (op->stage == 0) {
        pendingDoc_ = SceneDoc{};
        SceneError err;
        if (!loadSceneFile(scenePath(op->scene), pendingDoc_, err)) {
            logError("scene " + op->scene + ": " + err.text());
            op->fail(err.text());
            // The failed load leaves the queue, and the next one begins in the following frame.
            loads_.erase(loads_.begin());
            return;
        }
        op->stage = 1;
        op->setProgress(0.9f);
        return;
    }
    // Taken off the queue before the replacement, so callbacks that run during it see isLoading()
    // as false unless another load waits. The local op keeps the operation alive.
    loads_.erase(loads_.begin());
    std::string error;
    if (replaceScene(pendingDoc_, op->scene, &error))
        op->finish();
    else
        op->fail(error);
    // Releases the parsed document, which has no use once the scene is built or has failed.
    pendingDoc_ = SceneDoc{};
}

}  // namespace plat
