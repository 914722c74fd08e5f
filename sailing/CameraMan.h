#pragma once

// A camera button over the children of its own object.
//
// Bound by the scene: `number`, `click`. The own object carries an AudioSource. Button:
// "CameraMan.ChangeCamera".

#include <memory>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace game {

class CameraMan : public platform::Component {
 public:
    static inline int i = 0;  // the shown child, shared by every instance
    int int2 = 1;
    platform::Text* number = nullptr;
    platform::AudioSource* source = nullptr;
    std::shared_ptr<platform::AudioClip> click;

    void Start() override;
    void ChangeCamera();
};

}  // namespace game
