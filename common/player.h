#pragma once

// The player's boat is the active object tagged "Player": every floor that reaches for it asks here.

#include <string_view>

#include "platform/core/world.h"

namespace game {

inline constexpr std::string_view kPlayerTag = "Player";

inline platform::Object* playerBoat(platform::World& world) { return world.findWithTag(kPlayerTag); }

inline bool isPlayerBoat(const platform::Object* o) { return o && o->tag() == kPlayerTag; }

}  // namespace game
