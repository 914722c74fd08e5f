#pragma once

// What the empty-tank panel (FuelManager) and the repair panel (DamagePanel) share: each holds
// the boat while it is up (the player's ship controller off, "stopfinish" 1, the HUD hidden), and
// the boat sails again only when no stop panel holds it any more: then the controller is on,
// "stopfinish" 0, and the HUD shows a second later. The HUD's visibility is set, not flipped, so
// two panels up at once cannot leave it out of step.
//
// A panel closed for a rewarded video keeps holding the boat until the reward has arrived.

#include "platform/core/ui.h"

namespace game {

class StopPanel : public platform::Component {
 public:
    platform::Canvas* CanvasObject = nullptr;  // the sea HUD
    int afisat = 0;                            // "shown": 1 while the panel is up
    bool holdsBoat() const { return holding; }

    void Awake() override;

 protected:
    void holdBoat(platform::Object* player);
    void releaseBoat(platform::Object* player);

 private:
    platform::Routine CanvasShow();
    bool holding = false;
};

// Whether any stop panel of the scene holds the boat.
bool boatHeld(platform::World& world);

}  // namespace game
