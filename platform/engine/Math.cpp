/*
 * Builds rotations from an axis and angle, Euler angles or a look direction, and combines, blends
 * and measures them. A product a * b applies b first, which is why euler multiplies y, x, z from
 * left to right. eulerAngles reads back the matrix entries of that same product, so the two must
 * keep one order.
 */
#include "platform/engine/Math.h"

#include <algorithm>

namespace plat {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// fmod keeps the sign, so -90 becomes 270. A tiny negative value plus 360 can round to exactly
// 360, which the last test turns into 0.
float wrap360(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

// The columns are the rotated axes. Each branch makes s four times one quaternion component,
// chosen so that the divisor stays away from zero. For the identity the trace is 3, s is 4 and w
// is 1.
Quat fromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                float m22) {
    Quat q;
    float tr = m00 + m11 + m22;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
    Vec3 a = axis.normalized();
    // Quaternions hold half the angle: 90 degrees about y gives y and w of about 0.707 each.
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(const Vec3& d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.length() == 0) return {};
    Vec3 r = Vec3::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis stands in: y, or x
    // when forward is itself close to y.
    if (r.length() < 1e-6f) r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f);
    r = r.normalized();
    Vec3 u = Vec3::cross(f, r);
    return fromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l == 0) return {};
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 q{x, y, z};
    // A shorter form of q * v * inverse(q), valid only for a unit quaternion.
    Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double m02 = 2 * (x * z + y * w), m12 = 2 * (y * z - x * w), m22 = 1 - 2 * (x * x + y * y);
    double m10 = 2 * (x * y + z * w), m11 = 1 - 2 * (x * x + z * z), m00 = 1 - 2 * (y * y + z * z);
    double m20 = 2 * (x * z - y * w);
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ax = std::asin(sx), ay, az;
    if (std::fabs(sx) < 0.9999999) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // At x = 90 or -90 the y and z turns share one axis and can't be told apart, so z is set
        // to 0 and y takes both: (90, 50, 20) reads back as about (90, 30, 0).
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    // Near the poles asin loses digits; the cosine side keeps them.
    double cx = std::sqrt(m10 * m10 + m11 * m11);
    ax = std::atan2(sx, cx);
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {wrap360(float(ax * kToDeg)), wrap360(float(ay * kToDeg)), wrap360(float(az * kToDeg))};
}

Quat Quat::slerp(const Quat& a, const Quat& b0, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (d < 0) {
        d = -d;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(th) is close to 0 and a poor divisor, so a normalized linear
    // blend is used.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(const Quat& a, const Quat& b) {
    // The relative rotation's half-angle from its vector and scalar parts.
    Quat r = a.inverse() * b;
    // atan2 stays accurate for small angles, where acos of a value near 1 does not. The absolute
    // value keeps the result within 180 degrees.
    double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return float(2.0 * std::atan2(v, std::fabs(double(r.w))) * 180.0 / 3.14159265358979323846);
}

}  // namespace plat
