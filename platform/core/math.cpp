/*
 * Builds, combines and applies quaternion rotations, and turns them back into Euler angles in
 * degrees. Euler input goes through axisAngle and the product, whose order eulerAngles() has to
 * mirror.
 */
#include "platform/core/math.h"

namespace platform {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

Quat Quat::axisAngle(const Vec3& axis, float degrees) {
    float len = axis.length();
    if (len == 0) return {};
    float half = degrees * kDeg * 0.5f;
    // Dividing by the length here lets the axis have any non-zero length; a zero axis has already
    // returned the identity.
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(float pitchX, float yawY, float rollZ) {
    // The rightmost factor acts on a vector first.
    return axisAngle({0, 1, 0}, yawY) * axisAngle({1, 0, 0}, pitchX) * axisAngle({0, 0, 1}, rollZ);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(const Vec3& v) const {
    Vec3 u{x, y, z};
    // A shorter form of q * v * inverse(q), which holds only for unit quaternions.
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): yaw about y, then pitch about x, then roll about z.
    auto wrap = [](float d) {
        // fmod keeps the sign, so -90 stays -90 and then becomes 270.
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinPitch = std::fmax(-1.0f, std::fmin(1.0f, sinPitch));
    float pitch = std::asin(sinPitch);
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {wrap(pitch / kDeg), wrap(yaw / kDeg), wrap(roll / kDeg)};
}

}  // namespace platform
