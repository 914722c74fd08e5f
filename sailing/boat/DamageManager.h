#pragma once

// Hull condition of the boat in use ("damage<vaporr>", 100 intact). On the player's boat:
// collisions take 10 (land, "Terrain"), 15 (a port, "ports") or 30 (another boat, "boats"), at
// most one every 2 s; running into shallow water (WLWarning) takes 10. During a trip each of the
// first five hits also cuts the time bonus by 1000. The condition never falls below 0.

#include <memory>

#include "frontend/DamageSlide.h"
#include "platform/core/audio.h"
#include "platform/sim/physics.h"

namespace game {

// What a collision with an object of this tag costs; 0 for a tag that does not count.
int collisionDamage(std::string_view tag);

class DamageManager : public platform::Component {
 public:
    int currentDamage = 0;
    DamageSlide* damageBar = nullptr;
    platform::Object* sursasunet = nullptr;  // "sound source": carries the crash sound's source
    std::shared_ptr<platform::AudioClip> crashsound;
    int delaysunet = 0;  // "sound delay": 1 for 2 s after a hit

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(platform::Collision& collision) override;
    void LowWater();
    void TakeDamage(int damageamount);

 private:
    platform::Routine ResetDelay();
    void crash();
    platform::AudioSource* crashSource = nullptr;
};

}  // namespace game
