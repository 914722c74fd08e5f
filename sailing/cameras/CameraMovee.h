#pragma once

// A camera rig that turns about its vertical axis at a fixed rate.

#include "sailing/sea/spin.h"

namespace game {

class CameraMovee : public Spin {};

}  // namespace game
