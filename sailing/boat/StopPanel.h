#pragma once

// What the empty-tank panel (FuelManager) and the repair panel (DamagePanel) share: each holds
// the boat while it is up (the player's ship controller off, "stopfinish" 1, the HUD hidden), and
// the boat sails again only when no stop panel holds it any more: then the controller is on,
// "stopfinish" 0, and the HUD shows a second later. The HUD's visibility is set, not flipped, so
// two panels up at once cannot leave it out of step.
//
// A panel closed for a rewarded video keeps holding the boat until the reward has arrived.

#include <cstdint>
#include <memory>

#include "platform/core/audio.h"
#include "platform/core/ui.h"

namespace game {

class StopPanel : public platform::Component {
 public:
    platform::Canvas* CanvasObject = nullptr;  // the sea HUD
    int afisat = 0;                            // "shown": 1 while the panel is up
    std::shared_ptr<platform::AudioClip> buysound, errorsound;
    int reclama = 0;    // "advert": the video button's debounce
    int cashpress = 0;  // the cash button's debounce
    bool holdsBoat() const { return holding; }

    void Awake() override;

 protected:
    void holdBoat(platform::Object* player);
    void releaseBoat(platform::Object* player);
    // The cash button: debounced for 3 s; pays `cost` with the purchase sound and takes the panel
    // down, or plays the error sound when the cash falls short. True when paid.
    bool payCash(int32_t cost);
    // The video button: debounced for 3 s and only online; takes the panel down. True when it runs.
    bool startVideo();
    void play(const std::shared_ptr<platform::AudioClip>& c);
    platform::AudioSource* source = nullptr;
    platform::Object* player = nullptr;

 private:
    platform::Routine CanvasShow();
    platform::Routine ResetCash();
    platform::Routine ResetReclama();
    bool holding = false;
};

// Whether any stop panel of the scene holds the boat.
bool boatHeld(platform::World& world);

}  // namespace game
