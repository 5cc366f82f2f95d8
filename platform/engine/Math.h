// Small vector and rotation types of the scene graph.
#pragma once

#include <cmath>

namespace plat {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Zero stays zero.
    Vec3 normalized() const {
        float l = length();
        return l > 0 ? *this / l : Vec3{};
    }
    static Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
};

// Unit quaternion. Euler angles are degrees, applied z first, then x, then y
// (left-handed, y up, z forward).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, const Vec3& axis);
    static Quat euler(const Vec3& degrees);
    // Rotation whose forward (+z) looks along `forward`, with `up` as the up hint.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
    static Quat slerp(const Quat& a, const Quat& b, float t);
    static float angle(const Quat& a, const Quat& b);  // degrees

    Vec3 eulerAngles() const;  // each in [0, 360)
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
};

}  // namespace plat
