#pragma once

// Boat physics on a flat sea. A ShipController sits on a hull's object next to its Rigidbody.
// In every physics step it runs, while switched on: the input handler's step, each engine's step
// in list order, then the rudders and the thrusters. Whether on or off it then applies the
// water's forces to the hull:
//   - heave, pitch and roll pulled back toward floating level at `restHeight` above the water,
//   - forward drag, and a much stronger lateral drag, so the hull goes where it points,
//   - yaw damping,
//   - the rudders' side force, growing with the square of the forward speed.
// The hull floats without gravity: the heave spring holds it at its waterline.
//
// The water's coefficients are accelerations (per unit of mass or inertia), so they carry over
// between hulls of any mass. Positive yaw turns the bow from +z toward +x (to starboard); a
// rudder turned to a negative angle pushes the stern to port and the bow to starboard.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/sim/physics.h"

namespace platform {

class ShipController;

// The six control values; the game's input handler sets them in its step.
class ShipInput {
 public:
    virtual ~ShipInput() = default;
    virtual void Initialize(ShipController&) {}
    virtual void Step() {}

    float bowThruster = 0;
    float sternThruster = 0;
    float rudder = 0;
    float leftThrottle = 0;
    float rightThrottle = 0;
    float throttle = 0;
};

// A propulsion unit; the game's engines push the hull through the controller's body.
class ShipEngine {
 public:
    virtual ~ShipEngine() = default;
    virtual void Initialize(ShipController&) {}
    virtual void Step() = 0;
};

struct ShipRudder {
    Object* rudderObject = nullptr;  // turned about its own up axis to show the angle (optional)
    Vec3 localPosition;              // where its side force acts, hull space
    float maxAngle = 45.0f;          // degrees
    float rotationSpeed = 20.0f;     // degrees per second
    float angle = 0.0f;              // current, degrees
};

struct ShipThruster {
    enum class Mapping { Bow, Stern };
    Mapping mapping = Mapping::Bow;
    Vec3 localPosition;
    float maxThrust = 1000.0f;
    float responseRate = 2.0f;  // share of full thrust gained per second
    float thrust = 0.0f;        // current, along the hull's right axis
};

struct Hydrodynamics {
    float restHeight = 1.12f;        // the hull's origin above the water when it floats level
    float heaveStiffness = 4.0f;     // 1/s^2
    float heaveDamping = 2.5f;       // 1/s
    float levelStiffness = 6.0f;     // pitch and roll, 1/s^2
    float levelDamping = 3.0f;       // 1/s
    float forwardDrag = 0.02f;       // quadratic, 1/unit
    float forwardLinearDrag = 0.05f; // 1/s: the hull comes to rest
    float lateralDrag = 0.5f;        // quadratic, 1/unit
    float lateralLinearDrag = 2.0f;  // 1/s
    float yawDamping = 0.8f;         // 1/s
    float yawDampingPerSpeed = 0.05f;// 1/unit: steadier turns at speed
    float rudderLift = 0.004f;       // side acceleration per (forward speed)^2 at 90 degrees, 1/unit
};

class ShipController : public Component, public StepController {
 public:
    std::vector<std::unique_ptr<ShipEngine>> engines;
    std::vector<ShipRudder> rudders;
    std::vector<ShipThruster> thrusters;
    std::unique_ptr<ShipInput> input;
    Object* waterSurface = nullptr;  // its y is the water height; none: the hull floats at y 0
    Hydrodynamics hydro;

    Rigidbody* body() const { return body_; }
    // The hull's velocity along its own forward axis (negative astern).
    float forwardSpeed() const;
    bool hasWaterSurface() const { return waterSurface != nullptr; }
    float waterHeight(const Vec3& worldPoint) const;
    // The fixed time of the step running (or of the last one).
    float stepTime() const { return stepTime_; }

    // Switched off, no input, engine, rudder or thruster step runs; the water still acts.
    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }

    template <class T>
    T* engine(size_t i) const {
        return i < engines.size() ? dynamic_cast<T*>(engines[i].get()) : nullptr;
    }

    void Awake() override;
    void Start() override;  // gives the input handler and every engine their reference to it
    void OnEnable() override;
    void OnDisable() override;
    ~ShipController() override;
    void physicsStep(double dt) override;

 private:
    void initialize();
    void stepRudders(float dt);
    void stepThrusters(float dt);
    void applyWater(float dt);

    Rigidbody* body_ = nullptr;
    bool on_ = true;
    bool initialized_ = false;
    bool registered_ = false;
    float stepTime_ = 0.02f;
};

}  // namespace platform
