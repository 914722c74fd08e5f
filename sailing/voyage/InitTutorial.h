#pragma once

// The first voyage of a new game ("tutorial" 0): six panels walk the player from the choice of
// controls to the job board, through navigation and a free speed boost, to a parking pose at the
// destination, where the trip component finishes the trip and its objectives panel completes the
// tutorial. With "tutorial" 1 the component does nothing.
//
// Bound in the scene: the panels choosecontrol (animated), throtletut, hand (animated), info2,
// navpanel, doublepanel and areapanel; the HUD's boost button buttonspeed (with an image), the
// steering wheel rudder and the arrows rightarrow and leftarrow; the eleven panel texts; the HUD
// canvas; the clip click, played on the component's own audio source.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "common/ports.h"
#include "platform/core/audio.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

// Where the parking panel puts the boat for a destination port; nullopt outside 1..15.
std::optional<DockPose> parkingPose(int32_t cursa);

// The panel texts of a language 1..8; null for any other (the scene's texts stay).
struct TutorialTexts {
    std::string_view control, throtle, cursewelcome, cursainfo, navtext, navinfo, dirtext, postext, doubletext,
        parktext, parkinfo;
};
const TutorialTexts* tutorialTexts(int32_t language);

class InitTutorial : public platform::Component {
 public:
    platform::Object* choosecontrol = nullptr;
    platform::Object* throtletut = nullptr;  // the throttle hint
    platform::Object* hand = nullptr;
    platform::Object* info2 = nullptr;       // welcome
    platform::Object* navpanel = nullptr;
    platform::Object* doublepanel = nullptr; // speed boost
    platform::Object* areapanel = nullptr;   // parking
    platform::Object* buttonspeed = nullptr;
    platform::Object* rudder = nullptr;
    platform::Object* rightarrow = nullptr;
    platform::Object* leftarrow = nullptr;
    platform::Text* control = nullptr;
    platform::Text* throtle = nullptr;
    platform::Text* cursewelcome = nullptr;
    platform::Text* cursainfo = nullptr;
    platform::Text* navtext = nullptr;
    platform::Text* navinfo = nullptr;
    platform::Text* dirtext = nullptr;
    platform::Text* postext = nullptr;
    platform::Text* doubletext = nullptr;
    platform::Text* parktext = nullptr;
    platform::Text* parkinfo = nullptr;
    platform::Canvas* CanvasObject = nullptr;
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // own
    platform::Object* barcamea = nullptr;     // "the boat" (tag "Player")
    int aratat2 = 0;  // "shown": the navigation panel was shown
    int aratat = 0;   // the speed-boost panel was shown

    InitTutorial();
    void Start() override;

    void Touch();      // arrows
    void Rudder();     // the wheel
    void Clatinare();  // "tilting"
    void HideHand();
    void HideCursaInfo();
    void HideNavigation();
    void HideSpeed();
    void HideArea();

    platform::Routine ShowInfo();         // 4 s after the throttle hint: the welcome panel
    platform::Routine CheckCursaLuata();  // "trip taken?" every second: the navigation panel
    platform::Routine doublespeed();      // 15 s later: the free boost
    platform::Routine DesignArea();       // 20 s later: parking at the destination
    platform::Routine Freeze();           // 3 s after parking: freeze

 private:
    void chooseControl(int32_t controltype, bool arrows, bool wheel);
    void play();
    void toggleHud();
    bool up(const platform::Object* panel) const;  // the panel is open (its buttons act)
};

}  // namespace game
