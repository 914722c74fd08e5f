#pragma once

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// The camera button of the quest scene: switches between the two camera rigs.
class questcamera : public platform::Component {
 public:
    platform::Object* cam1 = nullptr;
    platform::Object* cam2 = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    int camset = 0;  // 0: cam1 in use, 1: cam2
    platform::AudioSource* source = nullptr;

    void Start() override;
    void ChangeCamera();
};

}  // namespace game
