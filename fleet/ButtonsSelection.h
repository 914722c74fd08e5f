#pragma once

// The hub's play and home buttons. Play turns the boat on show into the boat in use and loads
// the sea behind the loading screen; home goes back to the title. When the hub starts it puts
// the game back at time scale 1 (the quest leaves at 1e-7) and gives the play button the
// sprite of the player's language.
//
// Bound by the scene: `playbtn` (object with an Image); `backmusic` (the object whose
// AudioSource plays the hub music); `loadingpanel` (object with an Animator, "open"); the tip
// panels `panel` .. `panel5` and the `rudder` (inactive objects); the clips `clicksound` and
// `maintheme`. The component's own object carries an AudioSource. Buttons:
// "ButtonsSelection.BackToPlay", "ButtonsSelection.HomeMenu".

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

// The play button's sprite for a language number; nullopt outside 1..8 (the scene's stays).
std::optional<std::string_view> playSpriteFor(int32_t language);

// The tip panel (0 = panel .. 4 = panel5) for a draw r of 0..6: panel2 (r 1 or 6) and panel3
// (r 2 or 5) come up twice as often as the others. -1 outside 0..6.
int launchTipPanel(int r);

class ButtonsSelection : public platform::Component {
 public:
    ButtonsSelection();

    platform::Object* playbtn = nullptr;
    platform::Object* backmusic = nullptr;
    platform::AudioSource* source2 = nullptr;  // the hub music's, taken at start; paused at launch
    platform::AudioSource* source = nullptr;   // this object's own, taken at start
    std::shared_ptr<platform::AudioClip> clicksound;
    std::shared_ptr<platform::AudioClip> maintheme;  // played over the loading screen
    platform::Object* loadingpanel = nullptr;
    platform::Object* panel = nullptr;
    platform::Object* panel2 = nullptr;
    platform::Object* panel3 = nullptr;
    platform::Object* panel4 = nullptr;
    platform::Object* panel5 = nullptr;
    platform::Object* rudder = nullptr;
    int apasat = 0;  // "pressed": this component's own debounce of both buttons

    void Start() override;

    void BackToPlay();
    void HomeMenu();

    platform::Routine ResetApasat();
    platform::Routine RudderStart();
    platform::Routine BackToPlayy();
    platform::Routine LoadMenu();

 private:
    platform::Routine leaveFor(std::string_view scene);
    void playOneShot(const std::shared_ptr<platform::AudioClip>& clip);
};

}  // namespace game
