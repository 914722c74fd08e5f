#include "sailing/boat/EngineSmoke.h"

#include <array>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace game {

std::optional<float> exhaustDivisor(int32_t vapor) {
    constexpr std::array<float, 14> kDivisors{1500, 1500, 2200, 2000, 1500, 500, 1500,
                                              1500, 500,  1500, 500,  250,  1000, 3000};
    if (vapor < 1 || vapor > 14) return std::nullopt;
    return kDivisors[size_t(vapor - 1)];
}

void EngineSmoke::Awake() { registerRoutine("Emission", &EngineSmoke::Emission); }

void EngineSmoke::Start() {
    player = playerBoat(world());
    exhaust = object().get<platform::ParticleSystem>();
    startRoutine("Emission");
}

platform::Routine EngineSmoke::Emission() {
    co_await wait(0.2);
    const auto divisor = exhaustDivisor(keys::get(world().store, keys::vapor));
    if (Engine* e = firstEngine(player); e && exhaust && divisor) exhaust->emissionRate = e->RPM() / *divisor * exhaustRate;
    startRoutine("Emission");
}

void Spuma::Awake() { registerRoutine("Emission", &Spuma::Emission); }

void Spuma::Start() {
    player = playerBoat(world());
    foam = object().get<platform::ParticleSystem>();
    startRoutine("Emission");
}

platform::Routine Spuma::Emission() {
    co_await wait(0.2);
    if (Engine* e = firstEngine(player); e && foam) foam->emissionRate = e->RPM() / 800.0f * foamRate;
    startRoutine("Emission");
}

}  // namespace game
