#pragma once

// Exhaust smoke and bow foam follow the engine rpm of the player's boat, every 0.2 s of game
// time. The smoke's divisor depends on the boat model shown ("vapor").

#include <optional>

#include "platform/core/render.h"

namespace game {

// The exhaust divisor of boat model N, nothing outside 1..14.
std::optional<float> exhaustDivisor(int32_t vapor);

// What the smoke and the foam share: the own object's particle system emits the engine rpm over a
// divisor, times a rate; with no divisor it keeps the emission it has.
class RpmEmission : public platform::Component {
 public:
    platform::Object* player = nullptr;

    void Awake() override;
    void Start() override;

 protected:
    virtual std::optional<float> divisor() const = 0;
    virtual float rate() const = 0;

 private:
    platform::Routine Emission();
    platform::ParticleSystem* particles_ = nullptr;
};

class EngineSmoke : public RpmEmission {
 public:
    float exhaustRate = 10;

 protected:
    std::optional<float> divisor() const override;
    float rate() const override { return exhaustRate; }
};

class Spuma : public RpmEmission {  // "foam"
 public:
    float foamRate = 10;

 protected:
    std::optional<float> divisor() const override { return 800.0f; }
    float rate() const override { return foamRate; }
};

}  // namespace game
