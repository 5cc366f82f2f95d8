/*
 * Decodes one binary course record into a sector and prepares the terms its geometry queries use.
 * Set_Data fills the fields and ends with _Cache_Rail, whose line terms, centre distance and edge
 * force the header's distance and force queries read instead of the corners. A change to the
 * corners, centre or angle needs that step again.
 */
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

}  // namespace

bool zrSector::Set_Data(const std::vector<uint8_t>& data, size_t offset) {
    // The first test keeps the unsigned subtraction from wrapping when offset lies past the end.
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
    const float* P = _Point.data();
    _Inner.Set(P[2], P[3], P[6], P[7]);
    _Outer.Set(P[0], P[1], P[4], P[5]);
    _Rear.Set(P[4], P[5], P[6], P[7]);
    _fCenterRail = _Inner.Distance(_Center[0], _Center[1]);
    _EdgeForce = {0, 0};
    const float vx = _Point[6] - _Point[4], vy = _Point[7] - _Point[5];
    const float len = std::sqrt(vx * vx + vy * vy);
    // A rear edge from (0,0) to (3,4) has length 5, so an angle of pi/2 gives the force (0.6,
    // 0.8). A zero-length edge keeps the zero force instead of dividing by zero.
    if (len > 0) {
        const float s = std::sin(_fAngle);
        _EdgeForce = {vx / len * s, vy / len * s};
    }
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
