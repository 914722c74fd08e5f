#pragma once

// Per-layer far-clip distances for the own object's camera, set when it starts (0 = the
// camera's far plane).

#include <array>

#include "platform/core/object.h"

namespace game {

class CamCulling : public platform::Component {
 public:
    std::array<float, 32> distances{};
    void Start() override;
};

}  // namespace game
