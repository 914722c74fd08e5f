#pragma once

// Sharing a screenshot. `Share` is the hub's share button: its first press ever gives 100,000 cash
// once, its image shows whether that gift was taken, and it honours the hub's press debounce.
// `ShareBtn` is a plain share button: no gift, no image change, no debounce.
//
// Both capture the frame as drawn at the end of the frame, save it as "shared img.png" in the
// game's private cache folder and hand it to the share sheet. A screen that cannot be captured, a
// failed encode or write, opens no share sheet; a gift already granted stays.
//
// Bound in the scene: click (on this object's AudioSource), sharebutton (the button's image).
// Buttons: ShareNow.

#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

inline constexpr const char* kShareFile = "shared img.png";
inline constexpr const char* kShareSubject = "Tap to share";
inline constexpr const char* kShareMessage = "Tidemoor - Play now!";

// The capture and the share both buttons make. False when nothing was shared.
bool shareScreenshot(platform::World& world, const std::string& message);

class Share : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;
    std::string shareMessage;
    platform::Image* sharebutton = nullptr;

    Share();
    void Start() override;
    void ShareNow();

 private:
    platform::Routine TakeSSAndShare();
    platform::Routine resetapasare();  // ends the press debounce
};

class ShareBtn : public platform::Component {
 public:
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;
    std::string shareMessage;

    ShareBtn();
    void Start() override;
    void ShareNow();

 private:
    platform::Routine TakeSSAndShare();
};

}  // namespace game
