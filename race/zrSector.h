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
    bool Get_InSector(float x, float z) const {
        const float* P = _Point.data();
        float u[8];
        for (int k = 0; k < 4; ++k) u[2 * k] = P[2 * k] - x, u[2 * k + 1] = P[2 * k + 1] - z;
        const float a = u[4] * u[7] - u[5] * u[6];  // u2 x u3
        const float b = u[0] * u[5] - u[1] * u[4];  // u0 x u2
        const float c = u[6] * u[3] - u[7] * u[2];  // u3 x u1
        const float d = u[2] * u[1] - u[3] * u[0];  // u1 x u0
        return a >= 0 && b >= 0 && c >= 0 && d >= 0;
    }
    // Get_InSector's rear (u2 x u3) and front (u1 x u0) tests alone, for a point whose
    // other signs are known (Cross_ProductSign over the same corners rounds the same).
    bool Get_InRear(float x, float z) const {
        const float* P = _Point.data();
        return (P[4] - x) * (P[7] - z) - (P[5] - z) * (P[6] - x) >= 0;
    }
    bool Get_InFront(float x, float z) const {
        const float* P = _Point.data();
        return (P[2] - x) * (P[1] - z) - (P[3] - z) * (P[0] - x) >= 0;
    }
    // Point_ToLineDistance from the inner rail (1-3), the outer rail (0-2) and
    // the rear edge (2-3), with the line's terms worked out at load.
    float Inner_Distance(float x, float z) const { return _Inner.Distance(x, z); }
    float Outer_Distance(float x, float z) const { return _Outer.Distance(x, z); }
    float Rear_Distance(float x, float z) const { return _Rear.Distance(x, z); }
    // Distance to the inner rail over the centre's distance to it (0 for a sector
    // whose centre lies on the rail).
    float Inner_Ratio(float x, float z) const { return Inner_RatioOf(_Inner.Distance(x, z)); }
    bool Get_IsInner(float x, float z) const { return Get_IsInnerOf(Inner_Distance(x, z)); }
    bool Get_IsOuter(float x, float z) const { return Inner_Ratio(x, z) > 0.5f; }
    // Unit rear-edge vector (outer to inner) times sin(angle); zero within ratio 0.15 of the rail.
    std::array<float, 2> Attract_ToEdgeForce(const std::array<float, 2>& pos) const {
        return Attract_ToEdgeForceOf(Inner_Distance(pos[0], pos[1]));
    }
    // The same from an Inner_Distance already measured.
    float Inner_RatioOf(float d) const {
        if (!(_fCenterRail > 0) || !std::isfinite(d)) return 0;
        return d / _fCenterRail;
    }
    bool Get_IsInnerOf(float d) const {  // 0.1 < ratio < 0.5
        const float r = Inner_RatioOf(d);
        return r > 0.1f && r < 0.5f;
    }
    std::array<float, 2> Attract_ToEdgeForceOf(float d) const {
        if (Inner_RatioOf(d) < 0.15f) return {0, 0};
        return _EdgeForce;
    }
    // Sign of (p1 - t) x (p2 - t): 1, -1 or 0.
    static int Cross_ProductSign(float test_x, float test_y, float x1, float y1, float x2, float y2) {
        const float s = Cross_Product(test_x, test_y, x1, y1, x2, y2);
        return s > 0 ? 1 : s < 0 ? -1 : 0;
    }
    // (p1 - t) x (p2 - t), whose sign that is.
    static float Cross_Product(float test_x, float test_y, float x1, float y1, float x2, float y2) {
        return (x1 - test_x) * (y2 - test_y) - (y1 - test_y) * (x2 - test_x);
    }
    // The same with p1, p2 taken from the corner values: x1, y1, x2, y2 are indices 0..7 into
    // the corner array (0 for an index outside it).
    int Cross_ProductSign(float test_x, float test_y, int x1, int y1, int x2, int y2) const;
    // Distance from (p, q) to the line through (x1, y1) and (x2, y2).
    static float Point_ToLineDistance(float p, float q, float x1, float y1, float x2, float y2) {
        if (x2 == x1) return std::fabs(x1 - p);
        const float m = (y2 - y1) / (x2 - x1);
        return std::fabs(m * p - q + (y1 - m * x1)) / std::sqrt(m * m + 1);
    }

    // The terms of Point_ToLineDistance that depend on the line alone, so that
    // Distance(p, q) rounds exactly as Point_ToLineDistance(p, q, x1, y1, x2, y2).
    struct Line_Terms {
        bool bVertical = true;
        float x = 0, m = 0, c = 0, den = 1;
        void Set(float x1, float y1, float x2, float y2) {
            bVertical = x2 == x1;
            x = x1;
            m = 0, c = 0, den = 1;
            if (bVertical) return;
            m = (y2 - y1) / (x2 - x1);
            c = y1 - m * x1;
            den = std::sqrt(m * m + 1);
        }
        float Distance(float p, float q) const {
            if (bVertical) return std::fabs(x - p);
            return std::fabs(m * p - q + c) / den;
        }
        // Distance(p, q) < w. A numerator of at least w * den (exact in double) makes
        // the rounded quotient at least w, so those points are out before the division.
        bool Within(float p, float q, float w) const {
            if (bVertical) return std::fabs(x - p) < w;
            const float a = std::fabs(m * p - q + c);
            if (double(a) >= double(w) * double(den)) return false;
            return a / den < w;
        }
    };

    struct Line {
        float x1, z1, x2, z2;
        bool bInner;  // the inner rail (drawn green; the rest red)
    };
    // The outline and inner rail as debug lines at height 0.
    std::vector<Line> Draw_Line() const;

private:
    // The lines' terms and the centre's distance to the inner rail, worked out once at load.
    void _Cache_Rail();

    Line_Terms _Inner, _Outer, _Rear;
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
