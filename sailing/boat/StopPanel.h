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
#include <string>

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
    std::shared_ptr<platform::AudioClip> sound;  // the alarm as the panel comes up
    platform::Text* cashnr = nullptr;            // the player's cash, as the panel comes up
    std::string scor;                            // "score": that cash as shown
    platform::Object* nonet = nullptr;           // the no-signal notice, offline
    platform::Object* watchad = nullptr;         // the video button, online
    bool holdsBoat() const { return holding; }

    void Awake() override;

 protected:
    // One look at the panel's cause, `level` (the tank or the hull, 100 full): at 4 or less, with
    // no trip menu or pirate attack up, `menu` comes up over the held boat; once above 4 again
    // (a video's reward, even one pressed inside the debounce) it goes and the boat sails.
    void check(int32_t level, platform::Object* menu);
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
