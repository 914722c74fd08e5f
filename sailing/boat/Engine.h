#pragma once

// One propulsion unit of the player boat: turns the throttle into engine speed and thrust on the
// hull, spins the propeller and drives the engine sound. A plain record in the ship controller's
// engine list; the controller runs Step() once per physics step, after the input handler.
//
// Store rules it reads in every step: "cursastop" (stop the boat now, consumed by the first
// engine that steps), "boostactive" (exactly 1 doubles the thrust) and "paused" (quiet engine).
//
// The propeller drives while it is in the water: at or below the water height (with no water
// surface set it always drives). Out of the water it races to maxRPM with no thrust.

#include <string>

#include "platform/core/audio.h"
#include "platform/core/curves.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/sim/ship.h"

namespace game {

class Engine : public platform::ShipEngine {
 public:
    enum class RotationDirection { Left = 0, Right = 1 };

    std::string name = "Engine";
    int inputMapping = 2;  // 0 left throttle, 1 right throttle, 2 throttle (3, 4 act as 2)
    float minRPM = 800;
    float maxRPM = 6000;
    float maxThrust = 5000;
    float spinUpTime = 2;
    platform::Vec3 thrustPosition;  // hull space
    float reverseThrustCoefficient = 0.3f;
    float maxSpeed = 20;
    platform::AnimationCurve thrustCurve{{0, 1}, {0.5f, 0.95f}, {1, 0}};
    platform::Object* rudderTransform = nullptr;     // when set, the thrust points along its forward axis
    platform::Object* propellerTransform = nullptr;
    float propellerRpmRatio = 0.1f;
    RotationDirection rotationDirection = RotationDirection::Right;
    platform::AudioSource* audioSource = nullptr;
    float volume = 0.2f;
    float pitch = 0.5f;
    float volumeRange = 0.8f;
    float pitchRange = 1.0f;

    float rpm = 0;

    void Initialize(platform::ShipController& controller) override { sc = &controller; }
    void Step() override;

    float RPM() const;
    float Input();  // mapping 0 and 1 clear the side throttle when the main one is set
    platform::Vec3 WorldPosition() const;
    platform::Vec3 WorldDirection() const;

    // The drive state and thrust of the last step, boost included.
    bool isSubmerged() const { return submerged; }
    float lastThrust() const { return thrust; }
    // The target of the rpm smoothing for an input and hull speed (see Step).
    float targetRPM(float u, float v) const;
    // Thrust for an input and hull speed at the current rpm, before the boost.
    float thrustFor(float u, float v) const;

 private:
    bool submerged = false;
    float thrust = 0;
    float spinVelocity = 0;
    platform::ShipController* sc = nullptr;
};

// The speed ratio v / maxSpeed, 0 when maxSpeed is 0.
float speedRatio(float v, float maxSpeed);

}  // namespace game
