#pragma once

// Swaps the customise panel in for the hub view it was opened from (the play view or the boat
// list) and back. The panel's editors (hull colour, flag, painted name) open only while the
// hub's shared key "apasat" is 0, which an opening holds at 1 for 1.7 s.
//
// Bound by the scene: `customizemenu`, `playmenu`, `boatlistmenu` (objects with an Animator,
// "open"); the clip `click`. The component's own object carries an AudioSource. Buttons:
// "CustomizeMenu.ShowCustomizeFromPlay", ".ShowCustomizeFromList", ".HideCustomize".

#include <memory>

#include "platform/core/audio.h"
#include "platform/core/object.h"

namespace game {

class CustomizeMenu : public platform::Component {
 public:
    CustomizeMenu();

    platform::Object* customizemenu = nullptr;  // the customise panel
    platform::Object* playmenu = nullptr;       // the play view
    platform::Object* boatlistmenu = nullptr;   // the boat list view
    std::shared_ptr<platform::AudioClip> click;
    platform::AudioSource* source = nullptr;  // this object's own, taken at start
    int afisat = 0;  // "shown": the view the panel came from, 1 play view, 2 boat list
    int apasat = 0;  // "pressed": the panel's state, 0 closed, 1 open, 2 closing (1.8 s)

    void Start() override;

    void ShowCustomizeFromPlay();
    void ShowCustomizeFromList();
    void HideCustomize();

    platform::Routine resetapasat();
    platform::Routine ShowPlayMenu();
    platform::Routine ShowBoatListMenu();

 private:
    void playClick();
    // The panel takes the state opposite to the view's, so one leaves as the other arrives.
    void followOpposite(const platform::Object* view);
};

}  // namespace game
