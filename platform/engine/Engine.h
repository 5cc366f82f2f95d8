// The engine: owns the scene graph and its registry, the clock, input,
// device facts, step routines and delayed calls, and runs the frame loop.
//
// Frame loop, in this order every frame:
//   1. SceneActivation  pending scene loads advance; a finished load replaces the scene
//   2. Focus            injected focus changes reach OnFocus
//   3. InputLatch       injected pointer/key events become this frame's input state
//   4. FixedStep        0..N fixed steps (FixedUpdate, then FixedStep hooks, per step)
//   5. Start            Start of components not started yet
//   6. UiEvents         hook slot for the UI toolkit
//   7. Update           Update of every active component
//   8. HttpPump         hook slot for the I/O layer
//   9. Routines         suspended step routines whose condition holds resume
//                       (never in the frame in which they began to wait)
//  10. DelayedCalls     due delayed named calls run (due time <= frame time;
//                       calls asked during this pass wait for the next frame)
//  11. EndOfFrame       hooks, then the deferred destroys
// Hooks of a phase run after the engine's own work of that phase (EndOfFrame
// excepted), in the order they were added. Components made during a frame
// get Start in the next start phase; no FixedUpdate or Update before it.
// Game time advances by the clock's delta, at most maxDeltaTime per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Device.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneFile.h"

namespace plat {

class Resources;

// Length of one fixed step in seconds: the one place that defines it.
inline constexpr double kDefaultFixedStep = 0.02;
inline constexpr int kDefaultFrameRate = 30;

enum class Phase {
    SceneActivation,
    Focus,
    InputLatch,
    FixedStep,
    Start,
    UiEvents,
    Update,
    HttpPump,
    Routines,
    DelayedCalls,
    EndOfFrame,
};
inline constexpr int kPhaseCount = 11;
const char* phaseName(Phase p);

struct EngineConfig {
    std::shared_ptr<Clock> clock;  // default: a RealClock
    DeviceProfile device;
    std::string assetsRoot = "assets";
    std::string persistentDataPath;  // default: "<assetsRoot>/../data"
    double fixedStep = kDefaultFixedStep;
    // A frame moves game time by at most this much; bounds the fixed steps
    // per frame to maxDeltaTime / fixedStep (16 at the defaults).
    double maxDeltaTime = 1.0 / 3.0;
    uint32_t randomSeed = 12345;
};

// An operation that finishes over frames (scene loads; I/O requests derive
// from it too). Awaitable by step routines.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    void setProgress(float p) { progress_ = p; }
    void finish() { progress_ = 1, done_ = true; }
    void fail(const std::string& error) { error_ = error, failed_ = true, done_ = true; }

private:
    bool done_ = false, failed_ = false;
    float progress_ = 0;
    std::string error_;
};

class SceneLoad : public AsyncOperation {
public:
    explicit SceneLoad(std::string name) : scene(std::move(name)) {}
    const std::string scene;
    int stage = 0;
};

using HookId = uint64_t;

class Engine {
public:
    explicit Engine(EngineConfig cfg = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The most recently made engine that still exists (nullptr when none).
    static Engine* current();

    // --- time (all from the clock) ---
    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    double time() const { return timeUs_ / 1e6; }  // game time at this frame's start
    int64_t timeMicros() const { return timeUs_; }
    double deltaTime() const { return deltaUs_ / 1e6; }
    // Game time moves by the clock's delta times this scale (1 by default, 0 stops it);
    // the unscaled delta is what moved on the clock, for what runs regardless.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s > 0 ? s : 0; }
    double unscaledDeltaTime() const { return unscaledUs_ / 1e6; }
    double fixedTime() const { return fixedUs_ / 1e6; }
    double fixedDeltaTime() const { return stepUs_ / 1e6; }
    int64_t fixedStepMicros() const { return stepUs_; }
    int maxFixedStepsPerFrame() const;
    int64_t frameCount() const { return frameCount_; }
    int64_t fixedStepCount() const { return fixedCount_; }
    double realtimeSinceStartup() const { return (clock_->micros() - startUs_) / 1e6; }
    bool inFixedStep() const { return inFixed_; }
    Phase phase() const { return phase_; }

    // --- facts, settings, services ---
    const DeviceProfile& device() const { return device_; }
    void setDevice(const DeviceProfile& d);
    Application& app() { return app_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Resources& resources() { return *resources_; }
    const std::string& assetsRoot() const { return assetsRoot_; }

    // --- scene graph ---
    Node* createNode(const std::string& name, Node* parent = nullptr);
    // Deep clone keeping every node's own active flag. The clone is a scene
    // object (also when the original is an asset), under `parent` or a root.
    Node* instantiate(const Node& original, Node* parent = nullptr);
    void destroy(Object* o);  // at the end of this frame
    void destroy(const Handle<Node>& h) { destroy(h.get()); }
    void destroyImmediate(Object* o);

    // Registry, in creation order. find: first object of type T with that
    // exact name, active or not, in a scene or a loaded asset.
    template <class T>
    T* find(const std::string& name) const {
        for (Object* o : named(name))
            if (auto* p = dynamic_cast<T*>(o); p && !p->isDestroyed()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (auto& [id, o] : registry_)
            if (auto* p = dynamic_cast<T*>(o); p && !p->isDestroyed()) out.push_back(p);
        return out;
    }
    // Every registered object named exactly `name` (a component under its
    // node's name), active or not, in creation order; valid until the
    // registry or a name next changes.
    const std::vector<Object*>& named(const std::string& name) const;
    // Active scene nodes only.
    Node* findWithTag(const std::string& tag) const;
    std::vector<Node*> findAllWithTag(const std::string& tag) const;
    // Root nodes: persistent ones first, then the current scene's.
    std::vector<Node*> roots() const;
    size_t objectCount() const { return registry_.size(); }
    // Started, active and enabled components: what the frame passes walk.
    size_t liveCount() const { return liveN_; }

    // --- scenes (files "<assetsRoot>/scenes/<name>.scene") ---
    // Builds a scene at once (the first scene). False, with the reason logged
    // and in `error`, when the file is missing or malformed.
    bool bootScene(const std::string& name, std::string* error = nullptr);
    // Starts a load: the file is read at the next frame's activation phase,
    // the scene replaced at the one after; non-persistent roots are
    // destroyed. A failed load leaves the current scene and reports failed().
    std::shared_ptr<SceneLoad> loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // The current scene's settings (the "@scene" keys of its file, such as
    // `skybox`), replaced by every scene load; "" when unset. Code may change
    // them while the scene lasts.
    std::string sceneSetting(const std::string& key) const;
    void setSceneSetting(const std::string& key, const std::string& value);
    bool isLoading() const { return !loads_.empty(); }

    // --- frame loop ---
    // One frame at the clock's current time.
    void frame();
    // Frames on the clock, paced at the target frame rate, for `seconds`
    // (or until quit is asked).
    void run(double seconds);
    HookId addHook(Phase p, std::function<void()> fn);
    void removeHook(HookId id);
    void injectFocus(bool focus) { pendingFocus_.push_back(focus); }

    // --- step routines ---
    RoutineId startRoutine(Routine r, Object* owner = nullptr);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Object* owner);
    bool isRoutineRunning(RoutineId id) const;
    size_t routineCount() const { return routines_.size(); }

    // --- delayed named calls ---
    bool invoke(Component& c, const std::string& method, double delaySeconds);
    void cancelInvoke(const Component& c, const std::string& method);  // empty: all
    bool isInvoking(const Component& c, const std::string& method) const;

private:
    friend class Object;
    friend class Node;
    friend class Component;
    friend class SceneBuilder;
    friend class Resources;

    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        RoutineId id;
        Routine::handle_type h;
        Handle<Object> owner;
        bool hasOwner;
    };
    struct Call {
        uint64_t seq;
        int64_t dueUs;
        Handle<Component> target;
        std::string method;
        int64_t notInFrame;  // asked after that frame's pass: not run in it
    };

    void registerObject(Object* o);
    void unregisterObject(Object* o);
    // Upkeep of the index by name: `o` was renamed from `before` (a node
    // moves its components with it).
    void renamed(Object* o, const std::string& before);
    void indexName(Object* o, const std::string& name);
    void unindexName(Object* o, const std::string& name);
    void adoptRoot(std::shared_ptr<Node> n);
    std::shared_ptr<Node> detach(Node* n);  // from its parent or the roots
    void destroyNow(Node* n);
    void destroyNow(Component* c);
    void queueStart(Component* c) { c->startSeq_ = nextStartSeq_++; }
    // Upkeep of the live list and the ready set: called after anything that may
    // change whether `c` is started, awake, enabled, destroyed or active in
    // the hierarchy. Cheap when nothing changed.
    void noteLive(Component* c);
    void forgetLive(Component* c);  // a component that dies unlisted by a destroy
    void syncLive();
    // Calls f on each of `list` (live_ or one of its parts); with `none`,
    // drops from the list what f found to have the base's empty step.
    template <class F>
    void eachLive(const char* what, std::vector<Component*>& list, bool Component::*none, F&& f);
    void runHooks(Phase p);
    void enter(Phase p) { phase_ = p; }
    void activateScenes();
    void applyFocus();
    void fixedSteps();
    void startComponents();
    void updateComponents();
    void resumeRoutines();
    void runDelayedCalls();
    void endOfFrame();
    bool resumeOne(RoutineEntry& e);  // false when it ended
    bool isRunningNow(const RoutineEntry& e) const;
    bool replaceScene(const SceneDoc& doc, const std::string& name, std::string* error);
    std::string scenePath(const std::string& name) const;

    std::shared_ptr<Clock> clock_;
    DeviceProfile device_;
    Application app_;
    Random random_;
    Input input_;
    std::unique_ptr<Resources> resources_;
    std::string assetsRoot_;
    int64_t stepUs_, maxDeltaUs_;
    int64_t startUs_ = 0, lastClockUs_ = 0, timeUs_ = 0, deltaUs_ = 0, fixedUs_ = 0;
    int64_t unscaledUs_ = 0;
    double timeScale_ = 1;
    int64_t frameCount_ = 0, fixedCount_ = 0;
    bool inFixed_ = false;
    Phase phase_ = Phase::EndOfFrame;
    uint64_t nextId_ = 1;
    int awakeSuspended_ = 0;
    bool tearingDown_ = false;

    std::map<uint64_t, Object*> registry_;
    // The registry by name, each list in creation order (by id).
    std::unordered_map<std::string, std::vector<Object*>> byName_;
    std::vector<std::shared_ptr<Node>> persistentRoots_, sceneRoots_;
    std::vector<std::shared_ptr<Object>> assets_;  // asset roots kept alive
    std::string sceneName_;
    PropertyList sceneSettings_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    SceneDoc pendingDoc_;
    // Started, active and enabled components, by id (creation order): what
    // the FixedUpdate, Update and OnFocus passes walk.
    // Kept lazily: a component that stops being live stays until the next
    // pass begins, one that becomes live waits in livePending_ till then.
    std::vector<Component*> live_, livePending_;
    bool liveDirty_ = false;
    size_t liveN_ = 0;  // components live now
    // Of the live list, those whose FixedUpdate or Update is not known to be
    // the base's empty one: what those two passes walk (same order).
    std::vector<Component*> liveFixed_, liveUpdate_;
    // Awake, unstarted, active and enabled components, by the order they woke.
    std::map<uint64_t, Component*> ready_;
    uint64_t nextStartSeq_ = 1;
    // The passes' snapshots, stacked (a pass inside a pass appends its own),
    // and what left the list during a pass, kept alive until the outer one ends.
    std::vector<Component*> passBuf_;
    std::vector<std::shared_ptr<Object>> passKeep_;
    int passDepth_ = 0;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<bool> pendingFocus_;
    std::vector<Hook> hooks_[kPhaseCount];
    HookId nextHook_ = 1;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutine_ = 1, running_ = 0;
    std::vector<RoutineId> starting_;  // in their first run
    std::set<RoutineId> stopped_;      // stop asked while running
    std::vector<Call> calls_;
    uint64_t nextCall_ = 1;
};

}  // namespace plat
