#pragma once

// Switches its wind turbine on when the scene starts. Bound by the scene: `eoliana`.

#include "platform/core/object.h"

namespace game {

class Eoliene : public platform::Component {
 public:
    platform::Object* eoliana = nullptr;  // "wind turbine"
    void Start() override;
};

}  // namespace game
