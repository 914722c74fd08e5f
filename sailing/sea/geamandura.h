#pragma once

// A buoy ("geamandura") whose bell rings when the player's boat hits it, at most once in 2 s.
//
// Bound by the scene: `sursasunet` (the object with the bell's AudioSource), `bell`.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/sim/physics.h"

namespace game {

class geamandura : public platform::Component {
 public:
    platform::AudioSource* source = nullptr;
    platform::Object* sursasunet = nullptr;  // "sound source"
    std::shared_ptr<platform::AudioClip> bell;
    int delaysunet = 0;  // "sound delay": 1 for 2 s after a ring

    void Start() override;
    void OnCollisionEnter(platform::Collision& c) override;
    // A collision with `other`: rings for the player's boat.
    void hitBy(const platform::Object* other);
    platform::Routine ResetSunet();
};

}  // namespace game
