#pragma once

// A background boat that sails to a random point near one of six waypoints, a new one every 80
// to 120 s. It leaves the stored boat model alone: that belongs to the player's boat.
//
// Bound by the scene: `barca` (the boat, with a NavMeshAgent), `pos` (waypoints pos1 .. pos6).

#include <array>

#include "sailing/roaming.h"

namespace game {

class AutoBoats : public Roaming {
 public:
    AutoBoats() : Roaming(80, 120) {}
    std::array<platform::Object*, 6> pos{};  // pos1 .. pos6
    platform::Object* barca = nullptr;       // "boat"
    int pozitie = 0;                         // "position": the waypoint drawn last, 1..6

    void Start() override;
    platform::Routine CheckBoats() { return CheckLoop(); }

 protected:
    void MoveNow() override;
};

}  // namespace game
