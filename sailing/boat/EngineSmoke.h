#pragma once

// Exhaust smoke and bow foam follow the engine rpm of the player's boat, every 0.2 s of game
// time. The smoke's divisor depends on the boat model shown ("vapor").

#include <optional>

#include "platform/core/render.h"

namespace game {

// The exhaust divisor of boat model N, nothing outside 1..14.
std::optional<float> exhaustDivisor(int32_t vapor);

class EngineSmoke : public platform::Component {
 public:
    float exhaustRate = 10;
    platform::Object* player = nullptr;
    platform::ParticleSystem* exhaust = nullptr;

    void Awake() override;
    void Start() override;

 private:
    platform::Routine Emission();
};

class Spuma : public platform::Component {  // "foam"
 public:
    float foamRate = 10;
    platform::Object* player = nullptr;
    platform::ParticleSystem* foam = nullptr;

    void Awake() override;
    void Start() override;

 private:
    platform::Routine Emission();
};

}  // namespace game
