#pragma once

// The own object's camera culls layer 10 beyond 15 units and nothing else nearer than its far plane.

#include "platform/core/object.h"

namespace game {

class Others : public platform::Component {
 public:
    static constexpr int kLayer = 10;
    static constexpr float kDistance = 15;
    void Start() override;
};

}  // namespace game
