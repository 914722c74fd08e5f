#pragma once

// The boat lights' HUD button: the lights (the object tagged "luminibarca") start off; each
// press switches them, the button white while they are off and grey while on.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/ui.h"

namespace game {

class LightsManager : public platform::Component {
 public:
    platform::Object* button = nullptr;
    platform::Object* lumina = nullptr;  // "light": the boat lights
    std::shared_ptr<platform::AudioClip> click;
    int activated = 0;

    void Awake() override { registerMethod("LightOn", &LightsManager::LightOn); }
    void Start() override;
    void LightOn();

 private:
    platform::AudioSource* source = nullptr;
};

}  // namespace game
