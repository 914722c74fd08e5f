#pragma once

// The exit panel: thanks the player in the chosen language and offers the maker's other app.
// The panel shows through its animator's "open"; apasat always says whether it is open, and the
// other-app button has a debounce of its own, so it also works while the panel is open.
//
// Bound in the scene: exitpanel (an object with an Animator), the label text and the clip impact;
// the sound plays on this object's own AudioSource. Set by the scene: otherAppPage, the store page
// of the other app. Buttons: ExitPanel, Resume, OpenVellomir.

#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

class ExitManager : public platform::Component {
 public:
    platform::Object* exitpanel = nullptr;
    platform::Text* text = nullptr;
    platform::AudioSource* source = nullptr;  // taken from this object at start
    std::shared_ptr<platform::AudioClip> impact;
    int apasat = 0;      // "pressed": 1 while the panel is open
    int apasatLink = 0;  // 1 for 2 s after the other-app button was used
    std::string otherAppPage;

    ExitManager();
    void Start() override;

    void ExitPanel();
    void Resume();
    void OpenVellomir();
    platform::Routine ResetApasare();  // "reset pressing": ends the other-app debounce after 2 s

 private:
    void playImpact();
    void setOpen(bool open);
};

}  // namespace game
