#pragma once

// The hub's quest button. Ten deliveries in a row open the ball quest: the button then shows the
// loading screen (the click and the loading panel at once, a tip and the panel's animation after
// a second, the rudder after two) and loads the quest scene in the background four seconds after
// the press. Below ten it does nothing. A press is taken once; a load the scenes refuse clears the
// latch and hides the loading screen again, so the player can retry.
//
// Bound by the scene: `click`, `loading` (the loading panel, animator "open"), `rudder`, the tip
// panels `panel`, `panel2` .. `panel5`. The component's own object carries an AudioSource.
// Button: "LoadQuest.LoadQuestt".

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

class LoadQuest : public platform::Component {
 public:
    LoadQuest();

    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;
    int apasat = 0;  // "pressed": the press latch
    platform::Object* loading = nullptr;
    platform::Object* rudder = nullptr;
    platform::Object* panel = nullptr;
    platform::Object* panel2 = nullptr;
    platform::Object* panel3 = nullptr;
    platform::Object* panel4 = nullptr;
    platform::Object* panel5 = nullptr;

    void Start() override;
    void LoadQuestt();

    platform::Routine rudderr();
    platform::Routine LoadMenu();
    platform::Routine load2();
};

}  // namespace game
