#pragma once

// The player's boat as both sea scenes ("Ocean1" and "quest") build it: the 14 boat models with
// the boat builder that shows and dresses the one taken to sea, and each model's hull, body,
// engine, rudder and ship controller at that boat's speed and length.

#include <array>

#include "common/numbers.h"

namespace platform {
class World;
class Object;
}  // namespace platform

namespace game {
class Engine;
class InputHandler;
}  // namespace game

namespace scenes {

// The builder "LoadBoat", first in scene order so its creation step shows the boat in use before
// anything else of the scene wakes, and boat N's model "b<N>" (tag "Player", inactive until the
// builder shows it) at index N - 1.
std::array<platform::Object*, game::kBoatCount> buildBoats(platform::World& world);

// What boat N sails with: its engine (still to be given its sound and propeller) and its input
// handler (still to be given its sliders).
struct BoatHandling {
    game::Engine& engine;
    game::InputHandler& input;
    float length;  // metres = world units
};

// Boat N's model made to sail on `water`: body, hull shape, engine, rudder and ship controller.
BoatHandling fitHull(platform::Object& model, int n, platform::Object& water);

}  // namespace scenes
