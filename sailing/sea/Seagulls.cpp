/*
 * Measures the boat's distance to each anchor in a routine that restarts itself, and switches the
 * flocks by it.
 */
#include "sailing/sea/Seagulls.h"

#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/sea/seaKit.h"

namespace game {

void Seagulls::Start() {
    Player = playerBoat(world());
    startRoutine(CheckPort());
}

void Seagulls::check() {
    // Looks again for a boat that was not there at Start.
    if (!Player) Player = playerBoat(world());
    for (size_t k = 0; k < p.size(); ++k) {
        if (!sea::distance(Player, d[k], Distance[k])) continue;
        // At exactly 450, or with no distance to be had, the flock stays as it is.
        if (Distance[k] > kRange) setActive(p[k], false);
        if (Distance[k] < kRange) setActive(p[k], true);
    }
}

platform::Routine Seagulls::CheckPort() {
    co_await wait(5);
    check();
    startRoutine(CheckPort());
}

}  // namespace game
