// One sector of a course strip: a quadrilateral of the course plane read from a
// 76-byte record (little-endian floats). Corners: 0 front outer, 1 front inner,
// 2 rear outer, 3 rear inner; the outline runs 0 -> 2 -> 3 -> 1; 1-3 is the
// inner rail, 2-3 the rear edge.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class zrSector {
public:
    static constexpr size_t RECORD = 76;

    // Reads the record at byte offset `offset`; false (nothing changed) when it
    // does not lie wholly inside data.
    bool Set_Data(const std::vector<uint8_t>& data, size_t offset);

    float Get_Angle() const { return _fAngle; }
    float Get_Height() const { return _fHeight; }
    float Get_Distance() const { return _fDistance; }
    const std::array<float, 8>& Get_Point() const { return _Point; }
    const std::array<float, 2>& Get_Forward() const { return _Forward; }
    const std::array<float, 2>& Get_SectorCenter() const { return _Center; }
    const std::array<float, 2>& Get_SectorCenter2() const { return _Center2; }

    // Inside the outline; points on an edge count as inside.
    bool Get_InSector(float x, float z) const;
    // Distance to the inner rail over the centre's distance to it (0 for a sector
    // whose centre lies on the rail).
    float Inner_Ratio(float x, float z) const;
    bool Get_IsInner(float x, float z) const;  // 0.1 < ratio < 0.5
    bool Get_IsOuter(float x, float z) const;  // ratio > 0.5
    // Unit rear-edge vector (outer to inner) times sin(angle); zero within ratio 0.15 of the rail.
    std::array<float, 2> Attract_ToEdgeForce(const std::array<float, 2>& pos) const;
    // Sign of (p1 - t) x (p2 - t): 1, -1 or 0.
    static int Cross_ProductSign(float test_x, float test_y, float x1, float y1, float x2, float y2);
    // The same with p1, p2 taken from the corner values: x1, y1, x2, y2 are indices 0..7 into
    // the corner array (0 for an index outside it).
    int Cross_ProductSign(float test_x, float test_y, int x1, int y1, int x2, int y2) const;
    // Distance from (p, q) to the line through (x1, y1) and (x2, y2).
    static float Point_ToLineDistance(float p, float q, float x1, float y1, float x2, float y2);

    struct Line {
        float x1, z1, x2, z2;
        bool bInner;  // the inner rail (drawn green; the rest red)
    };
    // The outline and inner rail as debug lines at height 0.
    std::vector<Line> Draw_Line() const;

private:
    // The inner rail's line (corners 1 and 3) and the centre's distance to it,
    // worked out once at load with the same operations Point_ToLineDistance does.
    void _Cache_Rail();
    float _Rail_Distance(float p, float q) const {
        if (_bRailVertical) return std::fabs(_fRailX - p);
        return std::fabs(_fRailM * p - q + _fRailC) / _fRailDen;
    }

    bool _bRailVertical = true;
    float _fRailX = 0, _fRailM = 0, _fRailC = 0, _fRailDen = 1;
    float _fCenterRail = 0;
    std::array<float, 2> _EdgeForce{};  // Attract_ToEdgeForce beyond the rail band
    float _fAngle = 0;
    float _fHeight = 0;
    float _fDistance = 0;
    std::array<float, 8> _Point{};
    std::array<float, 2> _Center{};
    std::array<float, 2> _Center2{};
    std::array<float, 2> _Forward{};
};
