#pragma once

// Slides the hub's right menu and button group in when the hub starts, and opens and closes the
// boat list panel.
//
// Bound in the scene: buttons and menuright (animated by "open"), changeboat (the boat list
// panel, animated by "open"), statsplay and statsboatlist (the stat panels of the boat-select
// panel and of the boat list) and the click clip. The click plays on the audio source of this
// component's own object. A missing animator skips that slide.

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

class ChangeBoatMenu;

class InitAnims : public platform::Component {
 public:
    platform::Object* buttons = nullptr;
    platform::Object* menuright = nullptr;
    platform::Object* changeboat = nullptr;
    platform::Object* statsplay = nullptr;
    platform::Object* statsboatlist = nullptr;
    // The list's tabs: the list opens with the caption and highlight of the stored category,
    // which a mode pick may have changed since a tab was last pressed.
    ChangeBoatMenu* tabs = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // own: taken from this object at start
    int apasat = 0;  // "pressed": the list's state, 0 closed, 1 open (not a timed debounce)

    InitAnims();
    void Start() override;

    void ChangeBoat();  // open the boat list
    void BackMenu();    // close it

    platform::Routine resetapasat();    // 2 s, then the hub's shared debounce key is cleared
    platform::Routine AnimatieCB();     // "animation, change boat": 0.45 s, then the list slides in
    platform::Routine AnimatiiMeniu();  // "menu animations": 0.45 s, then the button group and right menu slide back
};

}  // namespace game
