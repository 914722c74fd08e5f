#pragma once

// One button that cycles the seven sea cameras "cam1" .. "cam7", showing the camera's number.
//
// Bound by the scene: `nrcamera`, `click`. The own object carries an AudioSource. Button:
// "ChangeCamera.ChangeCam".

#include <array>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class ChangeCamera : public platform::Component {
 public:
    std::array<platform::Object*, 7> cam{};  // cam1 .. cam7, looked up by name at start
    platform::Text* nrcamera = nullptr;
    platform::AudioSource* source = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    int camera = 1;

    void Start() override;
    void ChangeCam();
};

}  // namespace game
