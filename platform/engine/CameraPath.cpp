/*
 * Moves a target node along a polyline made of a path node's children. play starts a run and
 * places the target at its beginning; on later frames Update passes the frame's game time to
 * advance, which steps over path ends, hands the run on or finishes it, and place writes the
 * resulting pose. Time is kept in whole microseconds, and steppedFrame_ holds an animator to one
 * step a frame even when a run reaches it through another animator.
 */
#include "platform/engine/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace plat {

namespace {
// Bounds the path changes of one frame, so a chain that loops on itself cannot hang.
constexpr int kMaxHandoversPerFrame = 64;
}  // namespace

bool CameraPath::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "duration") {
        float d = 0;
        if (!prop::toFloat(value, d) || d < 0)
            return error = "expected seconds >= 0, got '" + value + "'", false;
        duration_ = d;
        return true;
    }
    // nextPath looks at the handle first, so an older one must go or it would hide the new name.
    if (key == "next") return nextName_ = value, next_.reset(), true;
    return Component::setProperty(key, value, error);
}

void CameraPath::dumpProperties(PropertyList& out) const {
    out.emplace_back("duration", prop::fromFloat(float(duration_)));
    if (!nextName_.empty()) out.emplace_back("next", nextName_);
}

// Drops the name too, so that nextPath cannot fall back to an old name once the handle is empty.
void CameraPath::setNextPath(CameraPath* next) {
    nextName_.clear();
    next_ = next ? Handle<Node>(next->node()) : Handle<Node>();
}

CameraPath* CameraPath::nextPath() const {
    if (Node* n = next_.get()) return n->getComponent<CameraPath>();
    if (!nextName_.empty() && engine()) return find(*engine(), nextName_);
    return nullptr;
}

size_t CameraPath::waypointCount() const {
    return node() ? node()->childCount() : 0;
}

// acc[i] is the distance along the polyline to waypoint i. With waypoints at x = 0, 3 and 10, acc
// is {0, 3, 10}; fraction 0.5 gives at = 5, which picks segment 1 and t = (5 - 3) / 7, about 0.29.
CameraPath::Pose CameraPath::poseAt(double fraction) const {
    Node* n = node();
    if (!n) return {};
    if (n->childCount() == 0) return {n->position(), n->rotation()};
    std::vector<double> acc{0};
    for (size_t i = 1; i < n->childCount(); ++i)
        acc.push_back(acc.back() + Vec3::distance(n->child(i - 1)->position(), n->child(i)->position()));
    const double total = acc.back();
    const double at = std::clamp(fraction, 0.0, 1.0) * total;
    size_t i = 0;
    while (i + 2 < acc.size() && acc[i + 1] < at) ++i;
    Node* a = n->child(i);
    Node* b = n->child(std::min(i + 1, n->childCount() - 1));
    const double seg = acc[std::min(i + 1, acc.size() - 1)] - acc[i];
    // A segment of no length (a single waypoint, or two at one place) would divide by zero; it
    // gives its start, or its end once the fraction reaches 1.
    const float t = seg > 0 ? float((at - acc[i]) / seg) : (fraction >= 1 ? 1.0f : 0.0f);
    return {Vec3::lerp(a->position(), b->position(), t), Quat::slerp(a->rotation(), b->rotation(), t)};
}

CameraPath* CameraPath::find(Engine& e, const std::string& nodeName) {
    Node* n = e.find<Node>(nodeName);
    return n ? n->getComponent<CameraPath>() : nullptr;
}

bool CameraPathAnimator::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "target") return target_ = value, true;
    return Component::setProperty(key, value, error);
}

void CameraPathAnimator::dumpProperties(PropertyList& out) const {
    if (!target_.empty()) out.emplace_back("target", target_);
}

CameraPath* CameraPathAnimator::path() const {
    return node() ? node()->getComponent<CameraPath>() : nullptr;
}

CameraPath* CameraPathAnimator::currentPath() const {
    Node* n = playing_ ? current_.get() : nullptr;
    return n ? n->getComponent<CameraPath>() : nullptr;
}

CameraPathAnimator* CameraPathAnimator::find(Engine& e, const std::string& nodeName) {
    Node* n = e.find<Node>(nodeName);
    return n ? n->getComponent<CameraPathAnimator>() : nullptr;
}

void CameraPathAnimator::start(CameraPath& p, int64_t elapsedUs) {
    playing_ = true;
    current_ = Handle<Node>(p.node());
    elapsedUs_ = elapsedUs;
    // A run that carries on along the next path keeps the node already found; play and a handover
    // empty the handle first, so they look the name up again.
    if (!targetNode_ && !target_.empty() && engine())
        targetNode_ = Handle<Node>(engine()->find<Node>(target_));
    steppedFrame_ = engine() ? engine()->frameCount() : -1;
}

void CameraPathAnimator::play() {
    CameraPath* p = path();
    if (!p) {
        logWarning("CameraPathAnimator " + name() + ": no path on its node");
        return;
    }
    targetNode_.reset();
    start(*p, 0);
    place();  // the run moves from the next frame on
}

void CameraPathAnimator::place() {
    CameraPath* p = currentPath();
    Node* t = targetNode_.get();
    if (!p || !t) return;
    const double d = p->duration();
    const CameraPath::Pose pose = p->poseAt(d > 0 ? double(elapsedUs_) / 1e6 / d : 1.0);
    t->setPosition(pose.position);
    t->setRotation(pose.rotation);
}

void CameraPathAnimator::finish() {
    playing_ = false;
    // Works on a copy, since a listener may add or clear listeners, or call play, while the loop
    // runs.
    auto ls = listeners_;
    for (auto& fn : ls)
        if (fn) fn();
}

void CameraPathAnimator::Update() {
    if (!playing_ || !engine() || steppedFrame_ == engine()->frameCount()) return;
    advance(std::llround(engine()->deltaTime() * 1e6), 0);
}

void CameraPathAnimator::advance(int64_t dtMicros, int hops) {
    if (engine()) steppedFrame_ = engine()->frameCount();
    elapsedUs_ += dtMicros;
    // Each pass deals with one path end: 0.99 s on a 1 s path plus a 0.03 s frame leaves 0.02 s
    // for the next path.
    for (;; ++hops) {
        CameraPath* p = currentPath();
        if (!p) return void(playing_ = false);  // its path node is gone
        const int64_t length = std::llround(p->duration() * 1e6);
        if (elapsedUs_ < length) break;
        CameraPath* next = p->nextPath();
        // At the cap the run ends here as if no path followed; a loop of zero-second paths uses up
        // no time and would never leave.
        if (!next || hops >= kMaxHandoversPerFrame) {
            elapsedUs_ = length;
            place();
            finish();
            return;
        }
        const int64_t left = elapsedUs_ - length;
        CameraPathAnimator* other = next->node()->getComponent<CameraPathAnimator>();
        // The other animator moves its own target, so this one leaves its node at the path's end
        // and stops without calling finish. Passing hops on keeps one cap for the whole chain.
        if (other && other != this) {
            elapsedUs_ = length;
            place();
            playing_ = false;
            other->targetNode_.reset();
            other->start(*next, 0);
            other->advance(left, hops + 1);
            return;
        }
        start(*next, left);
    }
    place();
}

}  // namespace plat
