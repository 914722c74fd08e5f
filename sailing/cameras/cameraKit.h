#pragma once

// Angle helpers the camera rigs share.

#include "platform/core/math.h"

namespace game {

// Wraps an angle below -360 or above 360 once, then clamps it to [min, max].
float ClampAngle(float angle, float min, float max);

// The Euler angles (pitch, yaw, 0) that look from `from` toward `to`.
platform::Vec3 lookAngles(const platform::Vec3& from, const platform::Vec3& to);

// From a toward b by t along the shorter way round, in degrees.
float lerpAngle(float a, float b, float t);

}  // namespace game
