#pragma once

// The shallow-water warning, on the player's boat: entering shallows (a trigger tagged
// "Terrain") takes 10 off the hull, sounds the alarm (again after 7 s) and shows the banner for
// 14 s; further entries meanwhile are ignored.

#include <memory>
#include <string_view>

#include "platform/core/audio.h"
#include "platform/sim/physics.h"
#include "platform/core/ui.h"

namespace game {

// The banner's caption in a language; null where the scene's own text stays (1, 0, others).
const std::string_view* shallowWaterCaption(int32_t language);

class WLWarning : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> warning;
    int verificat = 0;  // "checked": 1 while a warning runs
    platform::Object* wlevel = nullptr;
    platform::Text* warningtext = nullptr;
    platform::Object* dmanager = nullptr;  // the boat, whose DamageManager takes the hit

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

 private:
    platform::Routine BannerOff();
    platform::Routine SecondAlarm();
    platform::AudioSource* source = nullptr;
};

}  // namespace game
