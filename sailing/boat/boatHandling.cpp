#include "sailing/boat/boatHandling.h"

#include <algorithm>
#include <cmath>

namespace game {

float steadyThrust(const Engine& engine, float v) {
    if (engine.maxRPM == 0 || engine.maxSpeed == 0) return 0;
    const float target = engine.maxRPM * (0.7f + 0.3f * speedRatio(v, engine.maxSpeed));
    const float rpm = std::clamp(target, engine.minRPM, engine.maxRPM);
    return (rpm / engine.maxRPM) * engine.thrustCurve.evaluate(std::fabs(v) / engine.maxSpeed) * engine.maxThrust;
}

platform::Hydrodynamics tuneHull(const HullFigures& hull, const Engine& engine) {
    platform::Hydrodynamics h;
    const float v = std::max(1.0f, hull.cruiseSpeed);
    const float mass = std::max(1.0f, hull.mass);
    const float length = std::max(1.0f, hull.length);
    // Linear drag lets the hull come to rest within seconds once the engine stops; the
    // quadratic drag takes what the thrust has left at the cruising speed.
    // The linear part always leaves the quadratic part some of the thrust there, or a fast
    // hull would never reach its cruising speed at all.
    const float thrustAccel = steadyThrust(engine, v) / mass;
    h.forwardLinearDrag = std::min(0.15f, 0.9f * thrustAccel / v);
    h.forwardDrag = std::max(0.0005f, (thrustAccel - h.forwardLinearDrag * v) / (v * v));
    h.lateralDrag = 40.0f * h.forwardDrag;
    h.lateralLinearDrag = 2.0f;
    h.yawDamping = 0.3f;
    h.yawDampingPerSpeed = 0.05f;
    // Yaw rate from a rudder at the stern (half a length behind the centre, inertia of a box):
    // rate = 6 k v^2 sin(45) / (L (1 + (B/L)^2) damping); a circle of 4 L at v asks for rate v / 4L.
    const float shape = 1.0f + (hull.beam * hull.beam) / (length * length);
    const float damping = h.yawDamping + h.yawDampingPerSpeed * v;
    h.rudderLift = damping * shape / (4.0f * 6.0f * 0.70710678f * v);
    return h;
}

}  // namespace game
