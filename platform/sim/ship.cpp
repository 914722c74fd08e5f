/*
 * Turns the control values and the hull's present motion into forces on its Rigidbody, once per
 * physics step while the component is registered. Inputs are read after the handler's step, so
 * rudders and thrusters react to them in the same step. Their angles and thrusts persist between
 * steps and change at a limited rate; the water pass then uses the rudder angles just reached.
 * Without a body the forces here are skipped, though rudders still turn.
 */
#include "platform/sim/ship.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace platform {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// Returns the target itself once within maxDelta, so it cannot overshoot: from 10 toward 0 by 4 it
// goes 6, 2, 0.
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void ShipController::Awake() { body_ = object().get<Rigidbody>(); }

void ShipController::Start() { initialize(); }

void ShipController::initialize() {
    if (initialized_) return;
    // Set before the calls, so a nested call returns at once; engines added afterwards get no
    // Initialize from here.
    initialized_ = true;
    if (input) input->Initialize(*this);
    for (auto& e : engines)
        if (e) e->Initialize(*this);
}

void ShipController::OnEnable() {
    if (!body_) body_ = object().get<Rigidbody>();
    world().physics.addController(this);
    registered_ = true;
}

void ShipController::OnDisable() {
    world().physics.removeController(this);
    registered_ = false;
}

ShipController::~ShipController() {
    if (registered_) world().physics.removeController(this);
}

float ShipController::forwardSpeed() const {
    if (!body_) return 0.0f;
    return Vec3::dot(body_->velocity(), transform().forward());
}

float ShipController::waterHeight(const Vec3&) const {
    return waterSurface ? waterSurface->transform.position().y : 0.0f;
}

void ShipController::physicsStep(double dt) {
    stepTime_ = float(dt);
    if (!body_) body_ = object().get<Rigidbody>();
    // Covers a step that comes before Start, so no input or engine is stepped uninitialized.
    initialize();
    if (on_) {
        if (input) input->Step();
        for (auto& e : engines)
            if (e) e->Step();
        stepRudders(float(dt));
        stepThrusters(float(dt));
    }
    applyWater(float(dt));
}

void ShipController::stepRudders(float dt) {
    const float wanted = input ? input->rudder : 0.0f;
    for (auto& r : rudders) {
        // At 20 degrees per second, a 0.02 s step turns the rudder by at most 0.4 degrees.
        r.angle = moveTowards(r.angle, -wanted * r.maxAngle, r.rotationSpeed * dt);
        if (r.rudderObject) r.rudderObject->transform.setLocalEulerAngles({0, r.angle, 0});
    }
}

void ShipController::stepThrusters(float dt) {
    if (!body_) return;
    const Transform& t = transform();
    for (auto& th : thrusters) {
        const float value = input ? (th.mapping == ShipThruster::Mapping::Bow ? input->bowThruster : input->sternThruster)
                                  : 0.0f;
        // The rate scales with maxThrust: 1000 at 2 per second changes by at most 40 in 0.02 s, so
        // full thrust takes 0.5 s.
        th.thrust = moveTowards(th.thrust, th.maxThrust * value, th.maxThrust * th.responseRate * dt);
        body_->addForceAtPosition(t.right() * th.thrust, t.transformPoint(th.localPosition));
    }
}

void ShipController::applyWater(float dt) {
    if (!body_) return;
    const Transform& t = transform();
    const Quat rot = t.rotation();
    const Vec3 fwd = rot.rotate({0, 0, 1});
    const Vec3 right = rot.rotate({1, 0, 0});
    const Vec3 up = rot.rotate({0, 1, 0});
    const Vec3 v = body_->velocity();
    const Vec3 w = body_->angularVelocity();
    const float m = body_->mass;
    const Hydrodynamics& h = hydro;

    // Heave toward the waterline.
    const float rest = waterHeight(t.position()) + h.restHeight;
    // Gravity is not balanced here: with it on, the default stiffness would let the hull settle
    // about 2.45 units low (9.81 / 4).
    const float heave = h.heaveStiffness * (rest - t.position().y) - h.heaveDamping * v.y;
    // Drag along and across the hull (level components only).
    const float vf = Vec3::dot(v, fwd);
    const float vl = Vec3::dot(v, right);
    // v * |v| keeps the sign, so drag opposes motion astern too: at 10 ahead the defaults give -(2
    // + 0.5) = -2.5.
    const float af = -(h.forwardDrag * vf * std::fabs(vf) + h.forwardLinearDrag * vf);
    const float al = -(h.lateralDrag * vl * std::fabs(vl) + h.lateralLinearDrag * vl);
    body_->addForce((fwd * af + right * al) * m + Vec3{0, heave * m, 0});

    // Pitch and roll back to level, yaw damped; as angular accelerations, turned into torques
    // through the hull's own inertia.
    const Vec3 tilt = Vec3::cross(up, {0, 1, 0});  // axis toward level, length sin(angle)
    Vec3 alpha = tilt * h.levelStiffness - Vec3{w.x, 0, w.z} * h.levelDamping;
    // Tilt and its damping have no y part, so this sets yaw alone.
    alpha.y = -(h.yawDamping + h.yawDampingPerSpeed * std::fabs(vf)) * w.y;
    // The principal moments belong to the hull's axes, so scaling happens there before turning
    // back to world axes.
    const Vec3 local = rot.inverse().rotate(alpha);
    const Vec3 inertia = body_->localInertia();
    body_->addTorque(rot.rotate({local.x * inertia.x, local.y * inertia.y, local.z * inertia.z}));

    // Rudders: a side force at each, with the speed squared; astern it reverses with the flow.
    for (const auto& r : rudders) {
        const float side = h.rudderLift * vf * std::fabs(vf) * std::sin(r.angle * kDeg);
        body_->addForceAtPosition(right * (side * m), t.transformPoint(r.localPosition));
    }
    (void)dt;
}

}  // namespace platform
