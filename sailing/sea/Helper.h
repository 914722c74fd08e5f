#pragma once

// The HUD arrow that points to the running trip's destination, turned every 0.1 s of play and
// hidden while no trip runs.
//
// Bound by the scene: `arrow`, `arroww`, `d` (the destination markers d1 .. d15 by port number).

#include <array>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace game {

// The arrow's local Euler angles for a destination at `local` in the boat's own frame.
platform::Vec3 arrowAngles(const platform::Vec3& local);

class Helper : public platform::Component {
 public:
    platform::Object* arrow = nullptr;
    platform::Object* arroww = nullptr;
    std::array<platform::Object*, 15> d{};
    platform::Object* player = nullptr;

    void Start() override;
    void point();
    platform::Routine HelperZone();
};

}  // namespace game
