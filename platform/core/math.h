/*
 * Small value types for vectors, rotations and colours, copied freely and owning nothing. Vector
 * and colour arithmetic is inline, while the longer quaternion work is defined out of line.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    // Exact comparison of each component, with no tolerance, so results that differ by rounding
    // count as unequal.
    bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
    static float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: x cross y gives +z, y cross x gives -z.
    static Vec3 cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

// Unit quaternion. Euler angles are degrees, applied as roll (z), then pitch (x), then yaw (y),
// so that a positive yaw turns +z toward +x.
struct Quat {
    // The default is the identity, which leaves vectors unturned.
    float x = 0, y = 0, z = 0, w = 1;

    static Quat axisAngle(const Vec3& axis, float degrees);
    static Quat euler(float pitchX, float yawY, float rollZ);
    static Quat euler(const Vec3& e) { return euler(e.x, e.y, e.z); }
    Quat operator*(const Quat& o) const;
    Vec3 rotate(const Vec3& v) const;
    // The conjugate equals the inverse only at unit length; nothing here renormalises.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 eulerAngles() const;  // degrees, each in [0, 360)
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // t is not clamped: from 0 to 1, t = 1.5 gives 1.5. Alpha is blended like the other channels.
    static Color lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace platform
