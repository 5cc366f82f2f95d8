// Paths drawn as chains of cubic Bezier segments, and the walk of an object
// along one by distance.
//
// A path is a node with a zrPathDefinition (kind "pathDefinition"); its active
// children, in order, are the points (world positions). A point's children
// "In" and "Out" are its incoming and outgoing control points ((0, 0, 0) when
// missing); a child "Line" marks the point's segment as straight for the
// sector strip. Segment i runs from point i (control Out) to point i + 1
// (control In). A path position is a time T = i + t, t in 0..1 on segment i.
// Lengths are horizontal (x and z): heights never count.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace plat {
class Node;
}

struct zrFollowSection {
    float fTotal = 0;   // path length from the start to the end of this sub-step
    float fLength = 0;  // this sub-step's length
};

struct zrFollowPoint {
    plat::Vec3 In, Out, Point;
    float fTotal = 0;   // path length to the end of the segment starting here
    float fLength = 0;  // this segment's length
    bool bLine = false;
    std::vector<zrFollowSection> Section;
};

class zrPathDefinition : public plat::Cloneable<zrPathDefinition> {
public:
    int Steps = 40;  // line pieces per segment when the path is drawn

    static void Register_Kind();
    // The first path among all loaded objects (inactive ones included) whose
    // node is named Name; null when none.
    static const zrPathDefinition* Find(const std::string& Name);
    // The points of the active children, with their control points and marks
    // (no lengths).
    std::vector<zrFollowPoint> Get_PointList() const;
    // B'(t) / 3 and B(t) of one segment.
    static plat::Vec3 PathAlgorithm(const plat::Vec3& p0, const plat::Vec3& c0, const plat::Vec3& c1,
                                    const plat::Vec3& p1, float t);
    static plat::Vec3 _Get_Position(const plat::Vec3& p0, const plat::Vec3& c0, const plat::Vec3& c1,
                                    const plat::Vec3& p1, float t);

    std::string kind() const override { return "pathDefinition"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(plat::PropertyList& out) const override;
};

class zrPathMove {
public:
    float _fStep = 1.0f / 40;
    float _fAngle = 0;  // yaw offset in degrees added to the heading
    float _fStart = 0;  // distance added to every request
    int _iFrame = 40;   // sub-steps per segment
    plat::Handle<plat::Node> _Dummy;
    std::vector<zrFollowPoint> _List;

    // Reads the path and builds the arc-length table; a missing path or object
    // is logged and builds nothing.
    bool Create(float fSt, const zrPathDefinition* Path, plat::Node* Dummy);
    // Turns and places the object at _fStart + fDist; nothing at the very start,
    // exactly at the end or before the start.
    void Set_Location(float fDist);
    // The point Set_Location would use; (0, 0, 0) where it places nothing.
    plat::Vec3 Get_Position(float fDist) const;
    // Turns and places the object at path time T (segment floor(T)); false,
    // placing nothing, for T = 0, past the last segment or a time that is not
    // a number.
    bool Set_Time(float T);
    // Turns the object to the direction of segment i at t.
    void Rotate3D(int i, float t);
    float Total() const { return _List.size() < 2 ? 0 : _List[_List.size() - 2].fTotal; }

    // ---- public for tests ----
    // T of a distance: past the length n - 1.000001, nothing found 0.
    float _Dist_ToTime(float dist) const;
    // T of a distance without the end clamp: 0 past the length.
    float _Find_Time(float dist) const;
    void _Cal_Length();
    static plat::Vec3 _Get_Position(const plat::Vec3& p0, const plat::Vec3& c0, const plat::Vec3& c1,
                                    const plat::Vec3& p1, float t) {
        return zrPathDefinition::_Get_Position(p0, c0, c1, p1, t);
    }
    static plat::Vec3 _Curve_Algorithm(const plat::Vec3& p0, const plat::Vec3& c0, const plat::Vec3& c1,
                                       const plat::Vec3& p1, float t) {
        return zrPathDefinition::PathAlgorithm(p0, c0, c1, p1, t);
    }

private:
    // Where the distance lands: false when nothing is placed.
    bool _Locate(float fDist, int& i, float& t) const;
    // Segment and fraction of a time: false when nothing is placed there.
    bool _Split(float T, int& i, float& t) const;
};
