#pragma once

// A port whose moored boats are only thinned out on each approach; looked at every 3 s.
//
// Bound by the scene: the fields of PortApproach and `barca2` .. `barca8`.

#include <array>

#include "sailing/sea/portApproach.h"

namespace game {

class PortManager2 : public PortApproach {
 public:
    std::array<platform::Object*, 7> barca{};  // barca2 .. barca8 (barca6 stays as it is)

    platform::Object* boat(int n) const { return n >= 2 && n <= 8 ? barca[size_t(n - 2)] : nullptr; }

 protected:
    double period() const override { return 3; }
    void arrange() override;
};

}  // namespace game
