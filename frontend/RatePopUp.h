#pragma once

// Asks the player to rate the game once at least two trips were finished since the prompt was
// last put off, unless the business tutorial's hint is due or the game was rated already.
//
// Bound in the scene: ratepanel (the prompt, inactive by default), its labels text (the
// question), latertext and ratetext (the two buttons' captions), set in the player's language
// at start, and the clip click; the click
// plays on this object's own AudioSource. Set by the scene: storePage, the game's store page.
// Buttons: Later, RateGame.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// The prompt is due: never rated, the business hint (biztut 2) not due, "ratelater" above 1.
constexpr bool rateDue(int32_t rated, int32_t biztut, int32_t ratelater) {
    return rated == 0 && biztut != 2 && ratelater > 1;
}

class RatePopUp : public platform::Component {
 public:
    platform::Object* ratepanel = nullptr;
    platform::Text* text = nullptr;
    platform::Text* latertext = nullptr;
    platform::Text* ratetext = nullptr;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    std::shared_ptr<platform::AudioClip> click;
    int apasat = 0;  // "pressed": 1 once either button was used; stays for the scene
    std::string storePage;

    void Start() override;
    void Later();
    void RateGame();

 private:
    void playClick();
};

}  // namespace game
