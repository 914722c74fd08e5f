#pragma once

// How each hull answers the water: the drag and rudder figures that give a boat its cruising
// speed at full throttle and a turning circle of a few hull lengths. Pure, so tests reach it.

#include "platform/sim/ship.h"
#include "sailing/boat/Engine.h"

namespace game {

struct HullFigures {
    float mass;         // physics mass units
    float length;       // world units, bow to stern
    float beam;         // world units
    float cruiseSpeed;  // the steady speed at full throttle, world units per second
};

// The water's figures for a hull: the forward drag balances the engine's full-throttle thrust at
// the cruising speed; the rudder gives a circle of about four lengths there. The cruising speed
// must lie below the engine's maxSpeed (where its thrust curve ends).
platform::Hydrodynamics tuneHull(const HullFigures& hull, const Engine& engine);

// The engine's steady full-throttle thrust at speed v (rpm settled at its target).
float steadyThrust(const Engine& engine, float v);

}  // namespace game
