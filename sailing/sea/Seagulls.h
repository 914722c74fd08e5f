#pragma once

// Seven gull flocks, each shown only while the player's boat is within 450 units of its anchor,
// looked at every 5 s.
//
// Bound by the scene: `p` (the flocks p0 .. p6), `d` (their anchors d0 .. d6).

#include <array>

#include "platform/core/object.h"

namespace game {

class Seagulls : public platform::Component {
 public:
    static constexpr float kRange = 450;

    platform::Object* Player = nullptr;
    std::array<platform::Object*, 7> p{};
    std::array<platform::Object*, 7> d{};
    std::array<float, 7> Distance{};  // Distance1 .. Distance7, to d0 .. d6

    void Start() override;
    void check();
    platform::Routine CheckPort();
};

}  // namespace game
