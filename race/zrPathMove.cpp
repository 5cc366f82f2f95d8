/*
 * Turns a node's children into Bezier control points and moves an object along the resulting curve
 * by distance. Create copies the points and measures the curve in small sub-steps. A request then
 * goes from distance to path time through that table, from path time to segment and fraction in
 * _Split, and from there to a position and heading. Create must succeed before anything can be
 * placed, and later changes to the path's nodes are not seen until it runs again.
 */
#include "race/zrPathMove.h"

#include <cmath>

#include "core/zrObjectManager.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

using plat::Vec3;

void zrPathDefinition::Register_Kind() {
    // The check makes repeated calls harmless to the registry: the kind is added once.
    if (!plat::ComponentKinds::has("pathDefinition"))
        plat::ComponentKinds::add<zrPathDefinition>("pathDefinition");
}

const zrPathDefinition* zrPathDefinition::Find(const std::string& Name) {
    auto* e = plat::Engine::current();
    if (!e || Name.empty()) return nullptr;
    for (auto* p : e->findAll<zrPathDefinition>())
        if (p->node() && p->node()->name() == Name) return p;
    return nullptr;
}

bool zrPathDefinition::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "steps") {
        if (plat::prop::toInt(value, Steps) && Steps > 0) return true;
        error = "expected a positive integer, got '" + value + "'";
        return false;
    }
    return Component::setProperty(key, value, error);
}

void zrPathDefinition::dumpProperties(plat::PropertyList& out) const {
    // Written only when it differs from the default of 40, so an untouched path dumps no property.
    if (Steps != 40) out.emplace_back("steps", std::to_string(Steps));
}

std::vector<zrFollowPoint> zrPathDefinition::Get_PointList() const {
    std::vector<zrFollowPoint> list;
    const plat::Node* n = node();
    if (!n) return list;
    for (size_t k = 0; k < n->childCount(); ++k) {
        const plat::Node* c = n->child(k);
        // An inactive child is left out entirely, so its neighbours become joined by one segment.
        if (!c->activeSelf()) continue;
        zrFollowPoint p;
        p.Point = c->position();
        if (const plat::Node* in = c->findChild("In")) p.In = in->position();
        if (const plat::Node* out = c->findChild("Out")) p.Out = out->position();
        p.bLine = c->findChild("Line") != nullptr;
        list.push_back(std::move(p));
    }
    return list;
}

// The factor 3 of the true derivative is left out because only the direction is used. At t = 0 the
// result is c0 - p0, the tangent leaving the first point; at t = 0.5 the weights are -0.25, -0.25,
// 0.25 and 0.25.
Vec3 zrPathDefinition::PathAlgorithm(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1,
                                     float t) {
    const float u = 1 - t;
    return p0 * (-u * u) + c0 * (u * (u - 2 * t)) + c1 * (t * (2 * u - t)) + p1 * (t * t);
}

// Cubic Bernstein weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec3 zrPathDefinition::_Get_Position(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1,
                                     float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p1 * (t * t * t);
}

bool zrPathMove::Create(float fSt, const zrPathDefinition* Path, plat::Node* Dummy) {
    if (!Path || !Dummy) {
        zrObjectManager::Error_Log("zrFollowPath create error");
        return false;
    }
    _Dummy = Dummy;
    _fStart = fSt;
    // The step and the Section size both follow from _iFrame, and _Find_Time turns a Section index
    // back into t with _fStep. Changing either value later without calling Create again would
    // break that match.
    _fStep = 1.0f / float(_iFrame);
    _List = Path->Get_PointList();
    for (auto& p : _List) {
        p.Section.assign(size_t(_iFrame), {});
    }
    _Cal_Length();
    return true;
}

// Fills each segment's running total and its sub-step table. The last point starts no segment, so
// its fTotal stays 0 and _Find_Time can never match it for a distance of 0 or more.
void zrPathMove::_Cal_Length() {
    float total = 0;
    for (size_t i = 0; i + 1 < _List.size(); ++i) {
        zrFollowPoint& a = _List[i];
        const zrFollowPoint& b = _List[i + 1];
        a.fLength = 0;
        Vec3 prev;
        size_t j = 0;
        for (float t = 0; t <= 1; t += _fStep) {
            const Vec3 at = _Get_Position(a.Point, a.Out, b.In, b.Point, t);
            // The first sample only sets prev; a length needs two samples.
            if (t > 0) {
                const float dx = at.x - prev.x, dz = at.z - prev.z;
                const float len = std::sqrt(dx * dx + dz * dz);
                a.fLength += len;
                // Section totals count from the start of the path, not of the segment, so
                // _Find_Time compares them with the distance directly. The bound on j keeps the
                // write inside the table however many samples the summed float t yields.
                if (j < a.Section.size()) a.Section[j] = {total + a.fLength, len};
                ++j;
            }
            prev = at;
        }
        total += a.fLength;
        a.fTotal = total;
    }
}

float zrPathMove::_Dist_ToTime(float dist) const {
    const size_t n = _List.size();
    if (n < 2) return 0;
    // Past the end, T stays just below n - 1, the first value _Split refuses. With three points it
    // is about 1.999999: segment 1, almost at its end. A distance exactly equal to the length is
    // not caught here; _Find_Time's strict comparisons find nothing and give 0.
    if (dist > _List[n - 2].fTotal) return float(n) - 1.000001f;
    return _Find_Time(dist);
}

float zrPathMove::_Find_Time(float dist) const {
    const size_t n = _List.size();
    for (size_t i = 0; i < n; ++i) {
        const zrFollowPoint& p = _List[i];
        if (!(dist < p.fTotal)) continue;
        for (size_t j = 0; j < p.Section.size(); ++j) {
            const zrFollowSection& s = p.Section[j];
            if (!(dist < s.fTotal)) continue;
            // A sub-step of no length (samples on top of each other) counts as covered.
            const float within = s.fLength > 0 ? (dist - (s.fTotal - s.fLength)) / s.fLength : 1.0f;
            // Interpolates linearly inside the sub-step. If segment 1 has sub-step 10 running from
            // 30 to 32, a distance of 31 gives within = 0.5 and T = 1 + 0.025 * 10.5 = 1.2625.
            return float(i) + _fStep * (float(j) + within);
        }
    }
    return 0;
}

bool zrPathMove::_Locate(float fDist, int& i, float& t) const {
    const float d = _fStart + fDist;
    // Written as a negation so that a distance that is not a number is refused too.
    if (!(d >= 0)) return false;
    return _Split(_Dist_ToTime(d), i, t);
}

bool zrPathMove::_Split(float T, int& i, float& t) const {
    // Also refuses a time that is not a number (lengths that overflowed).
    if (!(T > 0) || !(T < float(_List.size()) - 1)) return false;
    // T lies strictly between 0 and n - 1 here, so i + 1 is a valid index for the callers.
    i = int(T);
    t = T - float(i);
    return true;
}

bool zrPathMove::Set_Time(float T) {
    int i = 0;
    float t = 0;
    plat::Node* dummy = _Dummy.get();
    if (!dummy || !_Split(T, i, t)) return false;
    // The heading comes from the curve and not from the object's movement, so it does not depend
    // on where the object stood before.
    Rotate3D(i, t);
    const zrFollowPoint& a = _List[size_t(i)];
    const zrFollowPoint& b = _List[size_t(i) + 1];
    dummy->setPosition(_Get_Position(a.Point, a.Out, b.In, b.Point, t));
    return true;
}

void zrPathMove::Set_Location(float fDist) {
    const float d = _fStart + fDist;
    if (!(d >= 0)) return;
    Set_Time(_Dist_ToTime(d));
}

Vec3 zrPathMove::Get_Position(float fDist) const {
    int i = 0;
    float t = 0;
    if (!_Locate(fDist, i, t)) return {};
    const zrFollowPoint& a = _List[size_t(i)];
    const zrFollowPoint& b = _List[size_t(i) + 1];
    return _Get_Position(a.Point, a.Out, b.In, b.Point, t);
}

void zrPathMove::Rotate3D(int i, float t) {
    plat::Node* dummy = _Dummy.get();
    if (!dummy || i < 0 || size_t(i) + 1 >= _List.size()) return;
    const zrFollowPoint& a = _List[size_t(i)];
    const zrFollowPoint& b = _List[size_t(i) + 1];
    const Vec3 d = _Curve_Algorithm(a.Point, a.Out, b.In, b.Point, t);
    // Heading 0 faces +z and 90 faces +x: a direction of (1, 0, 0) gives 90 plus _fAngle. The
    // height part of the direction is ignored.
    const float heading = std::atan2(d.x, d.z) * 57.29578f + _fAngle;
    // Keeps the object's own pitch and clears any roll.
    dummy->setEulerAngles({dummy->rotation().x, heading, 0});
}
