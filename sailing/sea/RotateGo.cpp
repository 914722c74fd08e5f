/*
 * Start draws an index once, and Update looks up its rate and scales it by the frame's time, so
 * the turning speed does not follow the frame rate.
 */
#include "sailing/sea/RotateGo.h"

#include <array>

#include "platform/core/world.h"

namespace game {

float rotateGoRate(int random) {
    constexpr std::array<float, 4> kRates{50, 75, 90, 30};
    return random >= 0 && random < 4 ? kRates[size_t(random)] : 0;
}

void RotateGo::Start() { random = world().random.range(0, 4); }

void RotateGo::Update() { transform().rotate({0, rotateGoRate(random) * float(world().time.deltaTime), 0}); }

}  // namespace game
