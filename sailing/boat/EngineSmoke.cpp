/*
 * Scales a particle system's emission with the engine rpm, in a routine that waits, writes the
 * rate and starts itself again; subclasses supply the divisor and the rate.
 */
#include "sailing/boat/EngineSmoke.h"

#include <array>

#include "common/keys.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"

namespace game {

std::optional<float> exhaustDivisor(int32_t vapor) {
    constexpr std::array<float, 14> kDivisors{1500, 1500, 2200, 2000, 1500, 500, 1500,
                                              1500, 500,  1500, 500,  250,  1000, 3000};
    // Checked before the cast below, where a 0 would wrap to a huge index.
    if (vapor < 1 || vapor > 14) return std::nullopt;
    return kDivisors[size_t(vapor - 1)];
}

void RpmEmission::Awake() { registerRoutine("Emission", &RpmEmission::Emission); }

void RpmEmission::Start() {
    player = playerBoat(world());
    particles_ = object().get<platform::ParticleSystem>();
    startRoutine("Emission");
}

platform::Routine RpmEmission::Emission() {
    co_await wait(0.2);
    const auto by = divisor();
    // With 3000 rpm, model 6 and a rate of 10 this gives 3000 / 500 * 10 = 60.
    if (Engine* e = firstEngine(player); e && particles_ && by) particles_->emissionRate = e->RPM() / *by * rate();
    startRoutine("Emission");
}

std::optional<float> EngineSmoke::divisor() const { return exhaustDivisor(keys::get(world().store, keys::vapor)); }

}  // namespace game
