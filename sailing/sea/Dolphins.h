#pragma once

// A dolphin that swims to a random point near the component's own object every 2 to 5 s.
//
// Bound by the scene: `delfin` (the dolphin, with a NavMeshAgent).

#include "sailing/sea/roaming.h"

namespace game {

class Dolphins : public Roaming {
 public:
    Dolphins() : Roaming(2, 5) {}
    platform::Object* delfin = nullptr;  // "dolphin"

    void Start() override;
    platform::Routine CheckDolphins() { return CheckLoop(); }

 protected:
    void MoveNow() override;
};

}  // namespace game
