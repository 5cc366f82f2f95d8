#include "race/zrSector.h"

#include <cmath>
#include <cstring>

namespace {

float Read_Float(const std::vector<uint8_t>& d, size_t at) {
    const uint32_t u =
        uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

float Cross(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

}  // namespace

bool zrSector::Set_Data(const std::vector<uint8_t>& data, size_t offset) {
    if (offset > data.size() || data.size() - offset < RECORD) return false;
    auto f = [&](size_t field) { return Read_Float(data, offset + field * 4); };
    for (size_t i = 0; i < 8; ++i) _Point[i] = f(i);
    _Center = {f(8), f(9)};
    _Center2 = {f(10), f(11)};
    _Forward = {f(12), f(13)};
    _fDistance = f(14);
    _fAngle = f(15);
    _fHeight = f(18);
    _Cache_Rail();
    return true;
}

void zrSector::_Cache_Rail() {
    const float x1 = _Point[2], y1 = _Point[3], x2 = _Point[6], y2 = _Point[7];
    _bRailVertical = x2 == x1;
    _fRailX = x1;
    if (!_bRailVertical) {
        _fRailM = (y2 - y1) / (x2 - x1);
        _fRailC = y1 - _fRailM * x1;
        _fRailDen = std::sqrt(_fRailM * _fRailM + 1);
    }
    _fCenterRail = _Rail_Distance(_Center[0], _Center[1]);
    _EdgeForce = {0, 0};
    const float vx = _Point[6] - _Point[4], vy = _Point[7] - _Point[5];
    const float len = std::sqrt(vx * vx + vy * vy);
    if (len > 0) {
        const float s = std::sin(_fAngle);
        _EdgeForce = {vx / len * s, vy / len * s};
    }
}

bool zrSector::Get_InSector(float x, float z) const {
    float u[8];
    for (int k = 0; k < 4; ++k) u[2 * k] = _Point[2 * k] - x, u[2 * k + 1] = _Point[2 * k + 1] - z;
    const float a = Cross(u[4], u[5], u[6], u[7]);  // u2 x u3
    const float b = Cross(u[0], u[1], u[4], u[5]);  // u0 x u2
    const float c = Cross(u[6], u[7], u[2], u[3]);  // u3 x u1
    const float d = Cross(u[2], u[3], u[0], u[1]);  // u1 x u0
    return a >= 0 && b >= 0 && c >= 0 && d >= 0;
}

float zrSector::Point_ToLineDistance(float p, float q, float x1, float y1, float x2, float y2) {
    if (x2 == x1) return std::fabs(x1 - p);
    const float m = (y2 - y1) / (x2 - x1);
    return std::fabs(m * p - q + (y1 - m * x1)) / std::sqrt(m * m + 1);
}

float zrSector::Inner_Ratio(float x, float z) const {
    const float d = _Rail_Distance(x, z);
    if (!(_fCenterRail > 0) || !std::isfinite(d)) return 0;
    return d / _fCenterRail;
}

bool zrSector::Get_IsInner(float x, float z) const {
    const float r = Inner_Ratio(x, z);
    return r > 0.1f && r < 0.5f;
}

bool zrSector::Get_IsOuter(float x, float z) const {
    return Inner_Ratio(x, z) > 0.5f;
}

std::array<float, 2> zrSector::Attract_ToEdgeForce(const std::array<float, 2>& pos) const {
    if (Inner_Ratio(pos[0], pos[1]) < 0.15f) return {0, 0};
    return _EdgeForce;
}

int zrSector::Cross_ProductSign(float test_x, float test_y, float x1, float y1, float x2, float y2) {
    const float s = (x1 - test_x) * (y2 - test_y) - (y1 - test_y) * (x2 - test_x);
    return s > 0 ? 1 : s < 0 ? -1 : 0;
}

int zrSector::Cross_ProductSign(float test_x, float test_y, int x1, int y1, int x2, int y2) const {
    auto at = [this](int i) { return i >= 0 && i < 8 ? _Point[size_t(i)] : 0.0f; };
    return Cross_ProductSign(test_x, test_y, at(x1), at(y1), at(x2), at(y2));
}

std::vector<zrSector::Line> zrSector::Draw_Line() const {
    auto c = [this](int k, int axis) { return _Point[size_t(2 * k + axis)]; };
    auto line = [&](int a, int b, bool inner) { return Line{c(a, 0), c(a, 1), c(b, 0), c(b, 1), inner}; };
    return {line(0, 1, false), line(2, 3, false), line(1, 2, false), line(2, 0, false), line(3, 1, true)};
}
