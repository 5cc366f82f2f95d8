// Camera paths: a path (kind "cameraPath") is a node whose child nodes, in
// child order, are its waypoints (world position and rotation); `duration`
// is the seconds a run along it takes. A path animator (kind "pathAnimator",
// usually on the path's own node) moves the node named by its `target`
// property along its path on the engine's game time, once per frame: at equal
// speed along the polyline, rotation blended between the waypoints.
//
// A path's next path (`setNextPath`, or the property `next` naming a node
// with a path) is where a run goes on when the path ends: the next path's own
// animator takes over the run (or, without one, the same animator carries on
// along it), time left over in the frame included. The finished event fires
// once, from the animator that ends the last path of the chain; an animator
// that handed its run on does not fire. `play` again restarts from the start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace plat {

class CameraPathAnimator;

class CameraPath : public Cloneable<CameraPath> {
public:
    std::string kind() const override { return "cameraPath"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    // Null clears it; the property names a node, resolved when a run needs it.
    void setNextPath(CameraPath* next);
    CameraPath* nextPath() const;

    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    size_t waypointCount() const;
    // Pose at a fraction 0..1 of the path (clamped); the node's own pose without waypoints.
    Pose poseAt(double fraction) const;

    // A path by its node's name, or the animator on the same node; null when none.
    static CameraPath* find(Engine& e, const std::string& nodeName);

private:
    double duration_ = 1;
    Handle<Node> next_;
    std::string nextName_;
};

class CameraPathAnimator : public Cloneable<CameraPathAnimator> {
public:
    std::string kind() const override { return "pathAnimator"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

    // The path it starts on: the path on its own node.
    CameraPath* path() const;
    // The node it moves, by name (found when a run starts; none moves nothing).
    const std::string& targetName() const { return target_; }
    void setTargetName(const std::string& name) { target_ = name; }

    // Starts a run at the start of its path (the target placed at once).
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // The path currently run (its own or a next path), null when not playing.
    CameraPath* currentPath() const;
    double elapsedOnPath() const { return double(elapsedUs_) / 1e6; }

    using Listener = std::function<void()>;
    // Called once when a run ends; listeners added during the event run from the next one.
    void addFinishedListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void clearFinishedListeners() { listeners_.clear(); }

    static CameraPathAnimator* find(Engine& e, const std::string& nodeName);

    void Update() override;

private:
    void start(CameraPath& p, int64_t elapsedUs);
    void advance(int64_t dtMicros, int hops);
    void place();
    void finish();

    std::string target_;
    bool playing_ = false;
    Handle<Node> current_;  // node of the path being run
    Handle<Node> targetNode_;
    int64_t elapsedUs_ = 0;
    int64_t steppedFrame_ = -1;  // frame of the last advance: one per frame, handovers included
    std::vector<Listener> listeners_;
};

}  // namespace plat
