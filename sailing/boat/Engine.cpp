#include "sailing/boat/Engine.h"

#include <algorithm>
#include <cmath>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/InputHandler.h"

namespace game {

float speedRatio(float v, float maxSpeed) { return maxSpeed != 0 ? v / maxSpeed : 0.0f; }

float Engine::RPM() const { return std::clamp(rpm, minRPM, std::max(minRPM, maxRPM)); }

float Engine::Input() {
    platform::ShipInput* in = sc ? sc->input.get() : nullptr;
    if (!in) return 0;
    switch (inputMapping) {
        case 0:
            if (in->throttle == 0) return in->leftThrottle;
            in->leftThrottle = 0;
            return in->throttle;
        case 1:
            if (in->throttle == 0) return in->rightThrottle;
            in->rightThrottle = 0;
            return in->throttle;
        default: return in->throttle;
    }
}

platform::Vec3 Engine::WorldPosition() const {
    return sc ? sc->transform().transformPoint(thrustPosition) : thrustPosition;
}

platform::Vec3 Engine::WorldDirection() const {
    if (rudderTransform) return rudderTransform->transform.forward();
    return sc ? sc->transform().forward() : platform::Vec3{0, 0, 1};
}

float Engine::targetRPM(float u, float v) const {
    if (!submerged) return maxRPM;
    return maxRPM * (std::fabs(u) * (0.7f + 0.3f * speedRatio(v, maxSpeed)));
}

float Engine::thrustFor(float u, float v) const {
    if (!submerged || maxRPM == 0 || maxSpeed == 0 || !(RPM() > minRPM) || u == 0) return 0;
    const float s = u >= 0 ? 1.0f : -1.0f;
    float t = s * (rpm / maxRPM) * thrustCurve.evaluate(std::fabs(v) / maxSpeed) * maxThrust;
    if (s != 1.0f) t *= reverseThrustCoefficient;
    return t;
}

void Engine::Step() {
    if (!sc) return;
    platform::World& world = sc->world();
    platform::Rigidbody* body = sc->body();
    const float dt = sc->stepTime();

    // 1. A stop asked for by the trips: the last thrust once more, then still water.
    if (keys::get(world.store, keys::cursastop) != 0) {
        if (body) {
            body->addForceAtPosition(WorldDirection() * thrust, WorldPosition());
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        rpm = 0;
        // The lever comes back with the stop: a player who sails on starts from a standstill
        // rather than at the throttle the arrival found.
        if (auto* handler = dynamic_cast<InputHandler*>(sc->input.get())) handler->ReleaseThrottle();
        keys::set(world.store, keys::cursastop, 0);
        return;
    }

    // 2..4. Engine speed toward its target.
    const float v = sc->forwardSpeed();
    const float u = Input();
    rpm = platform::smoothDamp(rpm, targetRPM(u, v), spinVelocity, spinUpTime, dt);
    rpm = std::clamp(rpm, minRPM, std::max(minRPM, maxRPM));

    // 5. The propeller drives while it is in the water.
    const platform::Vec3 at = WorldPosition();
    submerged = !sc->hasWaterSurface() || at.y <= sc->waterHeight(at);

    // 6..8. Thrust, doubled by the boost, pushed at the thrust point.
    thrust = thrustFor(u, v);
    if (keys::get(world.store, keys::boostactive) == 1) thrust = 2 * thrust;
    if (body) body->addForceAtPosition(WorldDirection() * thrust, at);

    // 9. Propeller.
    if (propellerTransform) {
        const float a = dt * rpm * propellerRpmRatio * 6.0012f;
        propellerTransform->transform.rotate({0, 0, rotationDirection == RotationDirection::Right ? -a : a});
    }

    // 10. Sound.
    if (audioSource) {
        const float k = maxRPM != 0 ? std::clamp((RPM() - minRPM) / maxRPM, 0.0f, 1.0f) : 0.0f;
        audioSource->pitch = pitch + k * pitchRange;
        audioSource->volume = keys::get(world.store, keys::paused) != 0 ? 0.1f : volume + k * volumeRange;
    }
}

}  // namespace game
