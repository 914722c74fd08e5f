#pragma once

// Shows the cross-promotion popup when its scene starts. Nothing to bind.

#include "platform/core/object.h"

namespace game {

class ShowPromoPopup : public platform::Component {
 public:
    void Start() override;
};

}  // namespace game
