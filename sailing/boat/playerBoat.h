#pragma once

// The player's boat as the sea's components reach it: the active object tagged "Player"
// (common/player.h), its ship controller and the first engine of its list. Each lookup gives null
// when the boat, the controller or the engine is missing, and the caller skips what needs it.

#include "common/player.h"
#include "platform/core/world.h"
#include "platform/sim/ship.h"
#include "sailing/boat/Engine.h"

namespace game {

inline platform::ShipController* shipOf(platform::Object* boat) {
    return boat ? boat->get<platform::ShipController>() : nullptr;
}

inline Engine* firstEngine(platform::Object* boat) {
    platform::ShipController* sc = shipOf(boat);
    return sc ? sc->engine<Engine>(0) : nullptr;
}

}  // namespace game
