#pragma once

// A port whose moored boats are thinned out and whose first moored boat is moved to one of three
// berths on each approach; looked at every 5 s.
//
// Bound by the scene: the fields of PortApproach, `barca1` .. `barca6`, the berths x1 .. z3.

#include <array>

#include "sailing/sea/portApproach.h"

namespace game {

class PortManager : public PortApproach {
 public:
    float x1 = 0, z1 = 0, x2 = 0, z2 = 0, x3 = 0, z3 = 0;
    std::array<platform::Object*, 6> barca{};  // barca1 .. barca6 (barca4 stays as it is)

 protected:
    double period() const override { return 5; }
    void arrange() override;
};

}  // namespace game
