#pragma once

// The repair panel: every 5 real seconds (not while the game stands still) it checks the hull;
// at 4 or less, with no trip menu or pirate attack up, it stops the boat under the panel: repair
// for cash (10,000, or 5,000 with the repair business "biz14"), or by a rewarded video, whose
// reward mends the hull; the boat then sails on at the next check.

#include "frontend/DamageSlide.h"
#include "platform/core/audio.h"
#include "sailing/boat/StopPanel.h"

namespace game {

class DamagePanel : public StopPanel {
 public:
    platform::Object* damagemenu = nullptr;
    DamageSlide* damageBar = nullptr;
    platform::Text* price = nullptr;

    void Awake() override;
    void Start() override;
    void RepairCash();
    void RepairWatchAd();

 private:
    platform::Routine CheckDamage();
    int32_t condition() const;
};

}  // namespace game
