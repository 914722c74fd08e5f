/*
 * Does the angle arithmetic of the camera rigs, in degrees.
 */
#include "sailing/cameras/cameraKit.h"

#include <algorithm>
#include <cmath>

namespace game {

float ClampAngle(float angle, float min, float max) {
    // Only one turn is taken off: 370 becomes 10, but 730 becomes 370 before the clamp.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

platform::Vec3 lookAngles(const platform::Vec3& from, const platform::Vec3& to) {
    const platform::Vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A target one unit up and one along x gives pitch -45 and yaw 90.
    return {-std::atan2(d.y, flat) * 57.29578f, std::atan2(d.x, d.z) * 57.29578f, 0};
}

float lerpAngle(float a, float b, float t) {
    // From 350 to 10, -340 becomes 20; the result is not wrapped, so t = 1 gives 370.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return a + delta * t;
}

}  // namespace game
