#pragma once

// A background boat that sails to a random point near one of six waypoints, a new one every 80
// to 120 s. It leaves the stored boat model alone: that belongs to the player's boat.
//
// It shares the sea with the player's boat: it holds its way while that boat lies close ahead of
// it, and it stands aside, out of that boat's lane, while it lies close ahead of the player's
// boat, so a meeting ends with the two apart rather than pressed together.
//
// Bound by the scene: `barca` (the boat, with a NavMeshAgent), `pos` (waypoints pos1 .. pos6).

#include <array>

#include "sailing/sea/roaming.h"

namespace game {

class AutoBoats : public Roaming {
 public:
    AutoBoats() : Roaming(80, 120) {}
    std::array<platform::Object*, 6> pos{};  // pos1 .. pos6
    platform::Object* barca = nullptr;       // "boat"
    int pozitie = 0;                         // "position": the waypoint drawn last, 1..6

    void Start() override;
    void Update() override;
    platform::Routine CheckBoats() { return CheckLoop(); }

    static constexpr float kLookAhead = 120;  // how far ahead a boat watches for the other
    static constexpr float kLane = 30;        // half the width of a boat's lane

 protected:
    void MoveNow() override;

 private:
    platform::Object* player_ = nullptr;
    float cruise_ = 0;  // the agent's own speed, taken at start
};

}  // namespace game
