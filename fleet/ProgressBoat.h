#pragma once

// A further set of the five stat-bar captions, put in the player's language at hub start
// (languages 2..8; English keeps the scene's captions).
//
// Bound in the scene: the labels cat1..cat5 (speed, capacity, length, weight, earnings).

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class ProgressBoat : public platform::Component {
 public:
    platform::Text* cat1 = nullptr;
    platform::Text* cat2 = nullptr;
    platform::Text* cat3 = nullptr;
    platform::Text* cat4 = nullptr;
    platform::Text* cat5 = nullptr;

    void Start() override;
};

}  // namespace game
