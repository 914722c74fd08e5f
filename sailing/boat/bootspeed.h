#pragma once

// The speed-boost button: switches "boostactive", while which every engine doubles its thrust.
// It works once the tutorial has reached its boost step ("tutorialtry" 1) or is done
// ("tutorial" 1). White: off and available; grey: on, or not yet available.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/ui.h"

namespace game {

class bootspeed : public platform::Component {
 public:
    platform::Object* button = nullptr;
    std::shared_ptr<platform::AudioClip> sound;  // boost on
    std::shared_ptr<platform::AudioClip> click;  // boost off

    void Awake() override { registerMethod("DoubleSpeed", &bootspeed::DoubleSpeed); }
    void Start() override;
    void DoubleSpeed();

 private:
    platform::AudioSource* source = nullptr;
};

}  // namespace game
